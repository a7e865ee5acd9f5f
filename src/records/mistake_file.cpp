#include "records/mistake_file.h"

#include <fstream>

#include "utils/file_names.h"

namespace sonorith {

std::string MistakeFilePath(const std::string& exe_dir, const std::string& user, MistakeRole role) {
  std::string name =
      user + (role == MistakeRole::kStudent ? "_mistakes_student.csv" : "_mistakes_teacher.csv");
  std::string found = FindFileNoCase(exe_dir, name);
  return found.empty() ? JoinPath(exe_dir, name) : found;
}

bool ReadMistakeFile(const std::string& path, MistakeTable& table) {
  if (path.empty() || DirectoryExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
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
  return true;
}

}  // namespace sonorith
