/*
 * Builds the paths of a learner's word files under the installation folder, and gives no path for
 * a word that could name something outside the user folder.
 */
#include "audio/word_files.h"

#include "utils/file_names.h"

namespace sonorith {

bool IsSafeFileWord(const std::string& word) {
  // Rejects ".." anywhere in the word, so "a..b" fails as well.
  if (word.empty() || word.find("..") != std::string::npos) return false;
  for (char c : word) {
    unsigned char u = static_cast<unsigned char>(c);
    // Both separators, bytes below 0x20 and DEL are refused; every other byte, including non-ASCII
    // ones, passes.
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::string UserWordFilePath(const std::string& exe_dir, const std::string& user_name,
                             const std::string& word, const std::string& extension) {
  // An unsafe word gives the empty string, which both helpers below pass on unchanged.
  if (!IsSafeFileWord(word)) return {};
  return JoinPath(JoinPath(exe_dir, user_name), word + extension);
}

std::string WordRecordingPath(const std::string& exe_dir, const std::string& user_name,
                              const std::string& word) {
  return UserWordFilePath(exe_dir, user_name, word, ".wav");
}

std::string WordBreakFilePath(const std::string& exe_dir, const std::string& user_name,
                              const std::string& word) {
  return UserWordFilePath(exe_dir, user_name, word, ".brk");
}

std::string ScratchRecordingPath(const std::string& exe_dir) {
  return JoinPath(JoinPath(exe_dir, "Sounds"), "TempSound.wav");
}

}  // namespace sonorith
