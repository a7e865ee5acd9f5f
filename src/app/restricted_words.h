#pragma once
// The words of a chosen word-list file, which lesson lists are then limited to.
#include <string>
#include <vector>

namespace sonorith {

// The file as chosen at login: inside the exercise folder when it exists there,
// else the name as given.
std::string RestrictedWordListPath(const std::string& exercise_folder, const std::string& word_list_file);

// Reads the words character by character: a line feed or a tab ends a word, spaces
// and carriage returns are skipped (so files with CRLF line ends work), other
// characters are lower-cased; each finished non-empty word is cut before its first
// "+". A file that cannot be opened gives no words. Not sorted; duplicates kept.
std::vector<std::string> ReadRestrictedWords(const std::string& path);

}  // namespace sonorith
