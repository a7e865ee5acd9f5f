#pragma once
// The learner's mistake files beside their folder, one per role:
// <installation>/<user>_mistakes_student.csv and _mistakes_teacher.csv. A header
// line, then one "word,record text" line per word.
#include <map>
#include <string>

namespace sonorith {

// Word -> record text (seven "0,"/"1," flags, then the comment in double quotes).
using MistakeTable = std::map<std::string, std::string>;

enum class MistakeRole { kStudent, kTeacher };

// The role's file, found ignoring case; the name as built when there is none yet.
std::string MistakeFilePath(const std::string& exe_dir, const std::string& user, MistakeRole role);

// Adds the entries of a mistake file to table. The first line (the header) is
// skipped whatever it holds; every other line is split at its first "," into the
// word and the record text, a line without "," being both; a carriage return
// ending a line is dropped. A word already in the table, or met again, keeps its
// first record. Lines are read whole, however long: the program writes comments
// of any length, and a cut on reading would lose their end at the next save.
// False (table unchanged) when the file cannot be opened.
bool ReadMistakeFile(const std::string& path, MistakeTable& table);

}  // namespace sonorith
