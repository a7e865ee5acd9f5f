/*
 * Picks the chosen word-list file, looking inside the exercise folder first, and reads it into
 * lower-cased words that lesson lists are limited to.
 */
#include "app/restricted_words.h"

#include <cstdio>

#include "utils/file_names.h"

namespace sonorith {

std::string RestrictedWordListPath(const std::string& exercise_folder, const std::string& word_list_file) {
  std::string inside = FindFileNoCase(exercise_folder, word_list_file);
  if (!inside.empty() && FileExists(inside)) return inside;
  return word_list_file;
}

std::vector<std::string> ReadRestrictedWords(const std::string& path) {
  std::vector<std::string> words;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return words;
  std::string word;
  auto finish = [&] {
    // "Cat+s" gives "cat", and a word starting with "+" is still pushed, as an empty string.
    if (!word.empty()) words.push_back(word.substr(0, word.find('+')));
    word.clear();
  };
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n' || c == '\t') {
      finish();
    } else if (c != ' ' && c != '\r') {
      // Only ASCII A to Z are lower-cased (by adding 32); every other byte passes unchanged.
      word.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
  }
  finish();
  std::fclose(file);
  return words;
}

}  // namespace sonorith
