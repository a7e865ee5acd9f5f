/*
 * Reads and writes a role's mistake CSV as a word-to-record map: MistakeFilePath picks the file,
 * ReadMistakes fills the map line by line, and MistakeFileText renders it back, skipping entries
 * that would not read back alike, before SaveFileAtomically replaces the file.
 */
#include "records/mistake_file.h"

#include <fstream>

#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith {

const char* const kMistakeFileHeader =
    "Word, Vowel, Consonants, Endings with Voice/Voiceless, Adding Extra Sounds, Missing Sounds, "
    "Wrong Stress, I Don't Know, Additional Comments";

std::string MistakeFilePath(const std::string& exe_dir, const std::string& user, MistakeRole role) {
  std::string name =
      user + (role == MistakeRole::kStudent ? "_mistakes_student.csv" : "_mistakes_teacher.csv");
  std::string found = FindFileNoCase(exe_dir, name);
  // An existing file whose name differs only in case is reused, so saving replaces it instead of
  // creating a second file.
  return found.empty() ? JoinPath(exe_dir, name) : found;
}

void ReadMistakes(std::istream& in, MistakeTable& table) {
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto comma = line.find(',');
    if (comma == std::string::npos)
      table.emplace(line, line);
    else
      table.emplace(line.substr(0, comma), line.substr(comma + 1));
  }
}

bool ReadMistakeFile(const std::string& path, MistakeTable& table) {
  // A folder at the path counts as no file, leaving the table unchanged.
  if (path.empty() || DirectoryExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  ReadMistakes(in, table);
  return true;
}

bool IsWritableMistakeEntry(const std::string& word, const std::string& record) {
  return !record.empty() && word.find_first_of(",\n") == std::string::npos;
}

std::string MistakeFileText(const MistakeTable& table) {
  std::string text = std::string(kMistakeFileHeader) + "\r\n";
  for (const auto& [word, record] : table) {
    if (!IsWritableMistakeEntry(word, record)) continue;
    text += word;
    text += ',';
    // A line feed would end the line early on reading, so it is written as a blank: a record
    // ending "a", line feed, "b " in quotes is saved with "a b " in quotes.
    for (char c : record) text += c == '\n' ? ' ' : c;
    text += "\r\n";
  }
  return text;
}

bool SaveMistakeFile(const std::string& path, const MistakeTable& table) {
  return SaveFileAtomically(path, MistakeFileText(table));
}

}  // namespace sonorith
