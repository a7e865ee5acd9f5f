#pragma once
// The learner's mistake files beside their folder, one per role:
// <installation>/<user>_mistakes_student.csv and _mistakes_teacher.csv. A header
// line, then one "word,record text" line per word, in the table's order, lines
// ending in CR LF.
#include <istream>
#include <map>
#include <string>

namespace sonorith {

// Word -> record text (seven "0,"/"1," flags, then the comment in double quotes),
// in byte-wise order of the words.
using MistakeTable = std::map<std::string, std::string>;

enum class MistakeRole { kStudent, kTeacher };

// The header line the files start with (without its line break).
extern const char* const kMistakeFileHeader;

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
// The same from a stream holding the file's bytes.
void ReadMistakes(std::istream& in, MistakeTable& table);

// Whether an entry can be written so that reading gets it back: its word holds
// no "," and no line feed (a line is split at its first comma), and its record
// text is not empty (an empty one is never written).
bool IsWritableMistakeEntry(const std::string& word, const std::string& record);

// The file's bytes for the table: the header, then each writable entry as
// word + "," + record text, a line feed inside the record written as a blank.
std::string MistakeFileText(const MistakeTable& table);

// Replaces the file with the table's text atomically; false (the old file
// untouched) when it cannot be written.
bool SaveMistakeFile(const std::string& path, const MistakeTable& table);

}  // namespace sonorith
