/*
 * Reads every index file of the six lesson folders once and then answers from three maps: words
 * per list, lists per word and similar words per word. Each public query calls Load first, which
 * runs its body only once under a std::call_once flag; later calls only read the maps. Paths and
 * words are keyed in lower case, so queries ignore case.
 */
#include "web/lesson_words.h"

#include <algorithm>
#include <set>

#include "utils/conversion.h"
#include "utils/file_names.h"
#include "wordlists/index_file.h"
#include "wordlists/word_marks.h"

namespace sonorith {
namespace {

const char* const kLessonFolders[] = {"Vowels", "Consonants", "Silents", "Doubles", "TwoVowels", "Ends"};

// The word of an index line or of a similar word: marks removed, up to the extension.
std::string PlainWord(std::string text) {
  // Marks are removed, then everything from the first dot on is cut, so "cake.wav" becomes "cake".
  RemoveSymbols(text);
  const size_t dot = text.find('.');
  if (dot != std::string::npos) text.resize(dot);
  return text;
}

LessonWord WordOfLine(std::string line) {
  LessonWord word;
  // A leading hidden mark hides the word, and a '~' after it is dropped as well; only the first
  // byte of HIDDEN_SYM_STR is compared.
  if (!line.empty() && line[0] == HIDDEN_SYM_STR[0]) {
    word.hidden = true;
    line.erase(0, 1);
  }
  if (!line.empty() && line[0] == '~') line.erase(0, 1);
  const size_t equals = line.find('=');
  // Text after '=' is a comma list of similar words, with "*" and empty entries left out; the line
  // is cut at '=' before its own word is taken.
  if (equals != std::string::npos) {
    for (const std::string& similar : Split(line.substr(equals + 1), ',')) {
      std::string plain = PlainWord(similar);
      if (!plain.empty() && plain != "*") word.similar.push_back(plain);
    }
    line.resize(equals);
  }
  word.word = PlainWord(line);
  return word;
}

}  // namespace

LessonWords::LessonWords(std::string exercise_folder) : folder_(std::move(exercise_folder)) {}

void LessonWords::Load() const {
  std::call_once(loaded_, [this] {
    for (const char* lesson : kLessonFolders) {
      // A missing lesson folder is skipped, so an incomplete exercise folder still loads what it
      // has.
      const std::string folder = FindFileNoCase(folder_, lesson);
      if (folder.empty() || !DirectoryExists(folder)) continue;
      std::vector<std::string> files = ListFiles(folder, "*.idx");
      // Sorting makes lists and ListsShowing follow file-name order rather than the directory's
      // order.
      std::sort(files.begin(), files.end());
      for (const std::string& file : files) {
        std::vector<std::string> lines;
        // An unreadable index file is skipped and registers no list.
        if (!ReadIndexFile(JoinPath(folder, file), lines)) continue;
        const std::string relative = std::string(lesson) + "/" + file;
        // The list is registered once its file reads, even when no line yields a word, so WordsOf
        // then returns an empty list rather than none.
        std::vector<LessonWord>& words = lists_[ToLower(relative)];
        for (const std::string& line : lines) {
          LessonWord word = WordOfLine(line);
          if (word.word.empty()) continue;
          std::vector<std::string>& similar = similar_[ToLower(word.word)];
          for (const std::string& s : word.similar)
            if (std::find(similar.begin(), similar.end(), s) == similar.end()) similar.push_back(s);
          // Hidden lines still feed similar_, but only visible ones add the list to showing_; each
          // path is kept once per word.
          if (!word.hidden) {
            std::vector<std::string>& lists = showing_[ToLower(word.word)];
            if (std::find(lists.begin(), lists.end(), relative) == lists.end()) lists.push_back(relative);
          }
          words.push_back(std::move(word));
        }
      }
    }
  });
}

std::vector<LessonWord> LessonWords::WordsOf(std::string_view relative_path) const {
  Load();
  auto found = lists_.find(ToLower(relative_path));
  // Returns a copy, so the caller may keep it after this object is gone.
  return found == lists_.end() ? std::vector<LessonWord>() : found->second;
}

std::vector<std::string> LessonWords::ShownWords(std::string_view relative_path, size_t max_length) const {
  // Hidden words and words longer than max_length bytes are left out.
  std::vector<std::string> words;
  for (const LessonWord& word : WordsOf(relative_path))
    if (!word.hidden && word.word.size() <= max_length) words.push_back(word.word);
  return words;
}

bool LessonWords::Shows(std::string_view relative_path, std::string_view word) const {
  for (const std::string& list : ListsShowing(word))
    if (EqualsNoCase(list, relative_path)) return true;
  return false;
}

std::vector<std::string> LessonWords::ListsShowing(std::string_view word) const {
  Load();
  auto found = showing_.find(ToLower(word));
  return found == showing_.end() ? std::vector<std::string>() : found->second;
}

std::vector<std::string> LessonWords::SimilarTo(std::string_view word) const {
  Load();
  auto found = similar_.find(ToLower(word));
  return found == similar_.end() ? std::vector<std::string>() : found->second;
}

std::vector<std::string> LessonWords::AllWords() const {
  Load();
  // The set drops repeats across lists and hands the words back sorted.
  std::set<std::string> words;
  for (const auto& [path, list] : lists_) {
    for (const LessonWord& word : list) {
      words.insert(ToLower(word.word));
      for (const std::string& similar : word.similar) words.insert(ToLower(similar));
    }
  }
  return {words.begin(), words.end()};
}

}  // namespace sonorith
