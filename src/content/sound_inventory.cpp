/*
 * Builds the sound names and file names of the letter, vowel and consonant model sounds from their
 * position, and maps names back to positions. Every builder checks the index with InRange and
 * returns an empty string outside the range. The reverse lookups lower-case the name and strip the
 * known decorations before a linear search of the member tables.
 */
#include "content/sound_inventory.h"

#include "utils/conversion.h"

namespace sonorith {

const char* const kVowelMembers[kVowelCount] = {"long_a", "short_a", "ar",   "long_e",  "short_e",  "er",
                                                "long_i", "short_i", "ir",   "long_o",  "short_o",  "or",
                                                "long_u", "short_u", "ur",   "long_oo", "short_oo", "oor",
                                                "ow",     "oy",      "schwa"};

const char* const kConsonantMembers[kConsonantCount] = {"b", "d", "f",  "g",  "h",  "j",  "k",  "l",
                                                        "m", "n", "p",  "r",  "s",  "t",  "v",  "w",
                                                        "y", "z", "ch", "th", "dh", "ng", "sh", "zh"};

namespace {

// Rejects negatives and count itself, so the valid range is 0..count-1.
bool InRange(int index, int count) { return index >= 0 && index < count; }

// The member named by name, after stripping the given decorations; -1 when none.
int IndexOfMember(const char* const* members, int count, std::string name) {
  // Only the input is lowered, since the member tables are already lower case; "M_PL_Long_A_Sound"
  // becomes "long_a" and gives 0.
  name = ToLower(name);
  if (StartsWith(name, "m_pl_")) name.erase(0, 5);
  if (EndsWith(name, "_sound")) name.erase(name.size() - 6);
  for (int i = 0; i < count; ++i)
    if (name == members[i]) return i;
  return -1;
}

}  // namespace

std::string AlphabetSoundName(int letter) {
  if (!InRange(letter, kLetterCount)) return {};
  // 'a' + letter: 2 gives "alpha_c_sound". The file form below capitalises both "Alpha" and the
  // letter.
  return std::string("alpha_") + static_cast<char>('a' + letter) + "_sound";
}

std::string AlphabetSoundFile(int letter) {
  if (!InRange(letter, kLetterCount)) return {};
  return std::string("Alpha_") + static_cast<char>('A' + letter) + "_Sound.wav";
}

std::string VowelSoundName(int vowel) {
  return InRange(vowel, kVowelCount) ? std::string(kVowelMembers[vowel]) + "_sound" : std::string();
}

std::string VowelSoundFile(int vowel) {
  return InRange(vowel, kVowelCount) ? VowelSoundName(vowel) + ".wav" : std::string();
}

std::string VowelPanelName(int vowel) {
  return InRange(vowel, kVowelCount) ? "m_pl_" + VowelSoundName(vowel) : std::string();
}

std::string ConsonantPanelSoundName(int consonant) {
  return InRange(consonant, kConsonantCount) ? std::string(kConsonantMembers[consonant]) + "_sound"
                                             : std::string();
}

std::string ConsonantSoundName(int consonant) {
  return InRange(consonant, kConsonantCount) ? "consonant_" + ConsonantPanelSoundName(consonant)
                                             : std::string();
}

std::string ConsonantSoundFile(int consonant) {
  // Only the file name starts with a capital "Consonant_"; position 18 gives
  // "Consonant_ch_sound.wav".
  return InRange(consonant, kConsonantCount) ? "Consonant_" + ConsonantPanelSoundName(consonant) + ".wav"
                                             : std::string();
}

std::string ConsonantPanelName(int consonant) {
  return InRange(consonant, kConsonantCount) ? "m_pl_" + ConsonantPanelSoundName(consonant) : std::string();
}

int VowelIndex(const std::string& name) { return IndexOfMember(kVowelMembers, kVowelCount, name); }

int ConsonantIndex(const std::string& name) {
  std::string lower = ToLower(name);
  // The sound-name prefix is stripped here, and IndexOfMember then removes "m_pl_" and "_sound",
  // so "consonant_ch_sound" becomes "ch" and gives 18.
  if (StartsWith(lower, "consonant_")) lower.erase(0, 10);
  return IndexOfMember(kConsonantMembers, kConsonantCount, lower);
}

std::string ListSoundFile(const std::string& name, bool consonant_list) {
  // An empty name gives "" rather than ".wav".
  if (name.empty()) return {};
  bool prefixed = StartsWith(ToLower(name), "consonant_");
  // On a consonant list "b_sound" becomes "consonant_b_sound.wav", while "Consonant_b_sound" keeps
  // its case; on other lists the name is used as it stands.
  return (consonant_list && !prefixed ? "consonant_" : "") + name + ".wav";
}

bool IsInventorySoundName(const std::string& name) {
  // All generated names are lower case, so lowering the input makes the test ignore case. Panel
  // sound names such as "ch_sound" do not qualify.
  std::string lower = ToLower(name);
  for (int i = 0; i < kLetterCount; ++i)
    if (lower == AlphabetSoundName(i)) return true;
  for (int i = 0; i < kVowelCount; ++i)
    if (lower == VowelSoundName(i)) return true;
  for (int i = 0; i < kConsonantCount; ++i)
    if (lower == ConsonantSoundName(i)) return true;
  return false;
}

}  // namespace sonorith
