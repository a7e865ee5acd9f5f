/*
 * Reads minimal pairs from the lesson index files. Each .idx file of the Vowels and Consonants
 * folders is read line by line, the word before "=" is paired with each comma-separated similar
 * word after it, and the file's name gives the pair its sound. Words are reduced to a plain form
 * by WithoutSymbols and by cutting them at "+" or ".".
 */
#include "feedback/minimal_pairs.h"

#include <algorithm>
#include <cctype>

#include "utils/file_names.h"
#include "wordlists/index_file.h"
#include "wordlists/word_marks.h"

namespace sonorith {
namespace {

// A word of a line or of its similar-words list: marks removed, up to a note ("+") or
// an extension (".").
std::string PlainWord(const std::string& text) {
  std::string word = WithoutSymbols(text);
  const size_t end = word.find_first_of("+.");
  if (end != std::string::npos) word.resize(end);
  return word;
}

std::vector<std::string> SplitOnCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= makes a trailing comma or an empty text yield an empty last part: "seat,set," gives
  // seat, set and "". Empty parts are dropped by the caller.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<MinimalPair> MinimalPairsOfLines(const std::vector<std::string>& lines, const std::string& sound,
                                             bool vowel) {
  std::vector<MinimalPair> pairs;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == HIDDEN_SYM_STR[0]) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string head = line.substr(0, equals);
    // A leading "~" is dropped before the word's marks are removed.
    if (!head.empty() && head[0] == '~') head.erase(0, 1);
    const std::string first = PlainWord(head);
    if (first.empty()) continue;
    for (const std::string& similar : SplitOnCommas(line.substr(equals + 1))) {
      if (similar == "*") continue;
      const std::string second = PlainWord(similar);
      // A similar word equal to the line's word, ignoring case, would pair a word with itself.
      if (second.empty() || SameIgnoringCase(first, second)) continue;
      MinimalPair pair{first, second, sound, vowel};
      // The repeat check compares all four fields, and only among the pairs of this one call.
      if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
    }
  }
  return pairs;
}

std::string SoundOfIndexFile(const std::string& file_name) {
  std::string sound = FileNameOfPath(file_name);
  const size_t dot = sound.rfind('.');
  if (dot != std::string::npos) sound.resize(dot);
  const std::string prefix = "Consonant_";
  // The prefix is removed only when something follows it, so a bare "Consonant_" stays as it is.
  if (sound.size() > prefix.size() && SameIgnoringCase(sound.substr(0, prefix.size()), prefix))
    sound.erase(0, prefix.size());
  return sound;
}

std::vector<MinimalPair> MinimalPairsOfExercise(const std::string& exercise_folder) {
  std::vector<MinimalPair> pairs;
  for (const char* lesson : {"Vowels", "Consonants"}) {
    const std::string folder = FindFileNoCase(exercise_folder, lesson);
    if (folder.empty() || !DirectoryExists(folder)) continue;
    std::vector<std::string> files = ListFiles(folder, "*.idx");
    // Sorted so that the pairs come out in file name order.
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) {
      std::vector<std::string> lines;
      if (!ReadIndexFile(JoinPath(folder, name), lines)) continue;
      // lesson[0] == 'V' marks the pairs of the Vowels folder.
      for (MinimalPair& pair : MinimalPairsOfLines(lines, SoundOfIndexFile(name), lesson[0] == 'V'))
        pairs.push_back(std::move(pair));
    }
  }
  return pairs;
}

}  // namespace sonorith
