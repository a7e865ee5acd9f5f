#pragma once
// The model sounds of the lessons: the 26 letter names, the 21 vowels and the
// 24 consonants, in the orders every vowel- or consonant-indexed table uses.
//
//   family      sound name            file played by the lesson pages
//   letters     "alpha_a_sound"       "Alpha_A_Sound.wav"
//   vowels      "long_a_sound"        "long_a_sound.wav"
//   consonants  "consonant_ch_sound"  "Consonant_ch_sound.wav"
//
// A vowel or consonant member also names its lesson panel: "m_pl_" + member + "_sound".
// File names are matched ignoring case, so a sound name always names its file.
#include <string>

namespace sonorith {

constexpr int kLetterCount = 26;
constexpr int kVowelCount = 21;
constexpr int kConsonantCount = 24;

// Vowel members in vowel order (0 = long_a ... 20 = schwa).
extern const char* const kVowelMembers[kVowelCount];
// Consonant members in consonant order (0 = b ... 23 = zh); each is the consonant's APA name.
extern const char* const kConsonantMembers[kConsonantCount];

// Letters count from 0 = A; every function returns "" for an index out of range.
std::string AlphabetSoundName(int letter);  // "alpha_a_sound"
std::string AlphabetSoundFile(int letter);  // "Alpha_A_Sound.wav"

std::string VowelSoundName(int vowel);  // "long_a_sound"
std::string VowelSoundFile(int vowel);  // "long_a_sound.wav"
std::string VowelPanelName(int vowel);  // "m_pl_long_a_sound"

std::string ConsonantSoundName(int consonant);       // "consonant_ch_sound"
std::string ConsonantSoundFile(int consonant);       // "Consonant_ch_sound.wav"
std::string ConsonantPanelName(int consonant);       // "m_pl_ch_sound"
std::string ConsonantPanelSoundName(int consonant);  // "ch_sound": the panel name without "m_pl_"

// Position of a vowel in vowel order from its member ("long_a"), its sound name
// ("long_a_sound") or its panel name ("m_pl_long_a_sound"); -1 when it is none.
int VowelIndex(const std::string& name);
// Position of a consonant from its member ("ch"), panel sound name ("ch_sound"),
// panel name ("m_pl_ch_sound") or sound name ("consonant_ch_sound"); -1 when none.
int ConsonantIndex(const std::string& name);

// The file of a word list's own sound (what Space on a lesson list plays from the
// "Sounds" folder): the name + ".wav", with "consonant_" in front on a consonant
// list unless the name already starts with it, ignoring case. Consonant lists hold
// "consonant_b_sound" (similar lists "Consonant_b_sound", from their index files);
// a command may name the panel's "b_sound".
std::string ListSoundFile(const std::string& name, bool consonant_list);

// True for the sound name of a letter, vowel or consonant, ignoring case.
bool IsInventorySoundName(const std::string& name);

}  // namespace sonorith
