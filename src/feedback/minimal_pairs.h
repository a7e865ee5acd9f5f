#pragma once
// Minimal pairs from the lesson lists: a word line of a Vowels or Consonants index file
// names its similar words after "=" (s[i]t.wav=seat,set), each of which differs from
// the word in one sound.
#include <string>
#include <vector>

namespace sonorith {

struct MinimalPair {
  std::string first;   // the word of the line
  std::string second;  // one of its similar words
  std::string sound;   // the lesson's sound name (short_i_sound, b_sound)
  bool vowel = false;  // from the Vowels lessons, else from the Consonants ones
  bool operator==(const MinimalPair& o) const {
    return first == o.first && second == o.second && sound == o.sound && vowel == o.vowel;
  }
};

// The pairs of an index file's lines, in order: marks, notes ("+verb") and extensions
// are removed, hidden lines, the automatic search ("*") and pairs of a word with itself
// are left out, and a pair already listed is not listed again.
std::vector<MinimalPair> MinimalPairsOfLines(const std::vector<std::string>& lines, const std::string& sound,
                                             bool vowel);

// The lesson's sound name of an index file name: long_a_sound.idx -> long_a_sound,
// Consonant_b_sound.idx -> b_sound.
std::string SoundOfIndexFile(const std::string& file_name);

// Every pair of the "Vowels" and "Consonants" folders of an exercise folder (files in
// name order, folder names found ignoring case).
std::vector<MinimalPair> MinimalPairsOfExercise(const std::string& exercise_folder);

}  // namespace sonorith
