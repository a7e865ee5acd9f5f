/*
 * Turns the learning list's item names into the text of a word-list file, saves that text through
 * SaveFileAtomically, and makes the default file name.
 */
#include "records/word_list_file.h"

#include "utils/atomic_file.h"

namespace sonorith {

std::string WordListFileText(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) {
    if (item.size() <= 4) continue;  // no word: the file holds no blank lines
    // Only the word is kept: "apple.wav" writes "apple".
    text.append(item, 0, item.size() - 4);
    text += "\r\n";
  }
  return text;
}

bool SaveWordListFile(const std::string& path, const std::vector<std::string>& items) {
  // An empty path fails before any write is tried.
  return !path.empty() && SaveFileAtomically(path, WordListFileText(items));
}

std::string DefaultWordListFileName(const std::string& user_name) { return user_name + ".lst"; }

}  // namespace sonorith
