#pragma once
// Paths and file lookups. File names are matched without regard to case inside a
// directory, as the lesson data was made on a case-insensitive file system: every
// lookup of a sound, index or settings file goes through FindFileNoCase.
#include <ctime>
#include <string>
#include <vector>

namespace sonorith {

// Joins with "/"; an empty part adds nothing.
std::string JoinPath(const std::string& folder, const std::string& name);
std::string FolderOfPath(const std::string& path);  // "" when there is no "/"
std::string FileNameOfPath(const std::string& path);

bool FileExists(const std::string& path);  // a regular file (after symlinks)
bool DirectoryExists(const std::string& path);
bool MakeDirectory(const std::string& path);    // one level; true when it exists afterwards
bool MakeDirectories(const std::string& path);  // all levels
// Last-write time, or -1 when the file does not exist.
std::time_t FileModificationTime(const std::string& path);
bool SetFileModificationTime(const std::string& path, std::time_t when);

// Full path of the file in folder whose name equals name ignoring ASCII case
// (the exact name wins); empty when there is none. Directory listings are cached
// and refreshed when the folder changes.
std::string FindFileNoCase(const std::string& folder, const std::string& name);
// The first folder's regular file named name (ignoring case); empty folders are
// skipped; empty when none holds it.
std::string FindFileInFolders(const std::vector<std::string>& folders, const std::string& name);
// Like FindFileNoCase but resolves every component of a relative path below root.
std::string ResolvePathNoCase(const std::string& root, const std::string& relative);

// True when name matches a wildcard mask ("*" any run, "?" one character), ignoring case.
bool MatchesMask(const std::string& name, const std::string& mask);

struct DirEntry {
  std::string name;
  bool is_directory = false;
};
// Entries of a folder in the order the file system lists them, "." and ".." skipped.
std::vector<DirEntry> ListDirectory(const std::string& folder);
// Names of the regular files directly in folder matching mask, in file system order.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask);
// The same with each file's last-write time (links followed), read relative to
// the open folder rather than by full path.
struct FileTime {
  std::string name;
  std::time_t modified = 0;
};
std::vector<FileTime> ListFilesWithTimes(const std::string& folder, const std::string& mask);

}  // namespace sonorith
