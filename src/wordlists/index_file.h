#pragma once
// Word index files (".idx"): plain 8-bit text, one word line per line.
//
// Reading rules: a line ends at a line feed; carriage returns, every other
// character with a code of 27 or less and every blank are dropped; a last line
// without a line feed is no word line, and neither are lines left empty. The
// bytes of such a last line are handed back as they stand, so that a list
// writing the file back keeps them.
#include <cstddef>
#include <string>
#include <vector>

namespace sonorith {

// The word lines of a file's bytes; the bytes after the last line feed go to
// unterminated when it is given (empty when the file ends with a line feed).
std::vector<std::string> SplitIndexLines(const char* data, size_t size, std::string* unterminated = nullptr);

// Reads an index file (found ignoring case); false when it cannot be read.
bool ReadIndexFile(const std::string& path, std::vector<std::string>& lines,
                   std::string* unterminated = nullptr);

// The existing file the path names, ignoring case in every component below "/"
// (or below the current folder for a relative path); empty when there is none.
std::string ResolveIndexFile(const std::string& path);

// Index file location of a lesson list: installation folder / user / exercise /
// relative path; empty when the relative path is empty.
std::string IndexFilePath(const std::string& exe_directory, const std::string& user_name,
                          const std::string& exercise_name, const std::string& relative_path);

// Relative index path of a lesson list box by its name ("m_lb_vwords_1", ...) and
// the text chosen for it: the panel name or sound name for the vowel and
// consonant lists ("m_pl_long_a_sound" or "long_a_sound"), the chosen letters or
// ending for the rule lists. Empty for every other list.
std::string LessonIndexRelativePath(const std::string& list_name, const std::string& chosen);

}  // namespace sonorith
