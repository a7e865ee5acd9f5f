/*
 * Scans a category folder's index files for lines whose word is contained in the clicked word, or
 * whose basic letters match. Matches are collected with the sound name of their file, and
 * unreadable files are noted.
 */
#include "content/similar_words.h"

#include <algorithm>

#include "utils/conversion.h"
#include "utils/file_names.h"
#include "wordlists/index_file.h"
#include "wordlists/word_pattern.h"

namespace sonorith {

SimilarWords FindSimilarWords(const std::string& folder, const std::string& basic,
                              const std::string& marked) {
  SimilarWords found;
  if (folder.empty()) return found;
  // Cuts at the first "+" or ".", so "cake+x" becomes "cake".
  const std::string marked_word = marked.substr(0, marked.find_first_of("+."));
  std::vector<std::string> files = ListFiles(folder, "*.idx");
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    const std::string path = JoinPath(folder, file);
    std::vector<std::string> lines;
    if (!ReadIndexFile(path, lines)) {
      found.unreadable.push_back(path);
      continue;
    }
    // Drops the four characters of ".idx".
    const std::string sound = file.substr(0, file.size() - 4);
    for (std::string line : lines) {
      if (!line.empty() && line[0] == '|') line.erase(0, 1);
      const auto cut = line.find('+');
      // When the line has neither "+" nor ".", the whole line is the word.
      const std::string word = line.substr(0, cut != std::string::npos ? cut : line.find('.'));
      std::string line_basic = word;
      KeepBasicLetters(line_basic);
      // An empty word is excluded because find("") matches every string.
      if ((!word.empty() && marked_word.find(word) != std::string::npos) || EqualsNoCase(line_basic, basic)) {
        found.lines.push_back(line);
        found.sounds += sound + ",";
      }
    }
  }
  return found;
}

}  // namespace sonorith
