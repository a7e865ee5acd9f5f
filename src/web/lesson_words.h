#pragma once
// The words of the lesson lists, read from an exercise folder's index files: per
// list its words in file order (hidden or not, with their similar words), and per
// word the lists that show it. Read once, on first use; thread-safe afterwards.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

struct LessonWord {
  std::string word;                  // marks removed, a note kept ("cake", "read+past")
  bool hidden = false;               // shown only with "Display Hidden Words"
  std::vector<std::string> similar;  // the line's similar words (minimal pairs), "*" left out
};

class LessonWords {
 public:
  // exercise_folder: the folder holding "Vowels", "Consonants", ... (found ignoring case).
  explicit LessonWords(std::string exercise_folder);

  // The words of a list's index file (relative path, as LessonItem::index_file).
  std::vector<LessonWord> WordsOf(std::string_view relative_path) const;
  // The words a list shows without hidden words: not hidden, no longer than max_length.
  std::vector<std::string> ShownWords(std::string_view relative_path, size_t max_length = 20) const;
  // Whether the list shows the word (not hidden), compared ignoring case.
  bool Shows(std::string_view relative_path, std::string_view word) const;
  // The index files (relative paths) whose list shows the word, in folder and file order.
  std::vector<std::string> ListsShowing(std::string_view word) const;
  // The similar words the lists give for the word (every line of it, hidden or not).
  std::vector<std::string> SimilarTo(std::string_view word) const;
  // Every word of every list, hidden ones and similar words included, in lower case.
  std::vector<std::string> AllWords() const;

 private:
  void Load() const;

  std::string folder_;
  mutable std::once_flag loaded_;
  mutable std::map<std::string, std::vector<LessonWord>> lists_;     // lower-case relative path -> words
  mutable std::map<std::string, std::vector<std::string>> showing_;  // lower-case word -> relative paths
  mutable std::map<std::string, std::vector<std::string>> similar_;  // lower-case word -> similar words
};

}  // namespace sonorith
