/*
 * Path joining, stat-based tests, directory listings and case-insensitive lookups. FindFileNoCase
 * tries the exact name with stat, and only on a miss asks LookupInIndex. LookupInIndex keeps
 * per-folder maps from lower-cased to real names in g_indexes, guarded by g_index_mutex, and
 * rebuilds a map when the folder's modification time differs. ResolvePathNoCase and
 * FindFileInFolders are built on FindFileNoCase.
 */
#include "utils/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

#include <mutex>
#include <unordered_map>

#include "utils/conversion.h"

namespace sonorith {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  // A folder that already ends in "/" does not get a second one.
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOfPath(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileNameOfPath(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& path) {
  if (DirectoryExists(path)) return true;
  // A failed mkdir still counts as success when the folder exists afterwards, as when another
  // process made it in between.
  return ::mkdir(path.c_str(), 0777) == 0 || DirectoryExists(path);
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  std::string parent = FolderOfPath(path);
  // The recursion climbs until the parent is empty, as for the first level of a relative path or a
  // folder right under the root.
  if (!parent.empty() && parent != path && !MakeDirectories(parent)) return false;
  return MakeDirectory(path);
}

std::time_t FileModificationTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return st.st_mtime;
}

bool SetFileModificationTime(const std::string& path, std::time_t when) {
  struct utimbuf times {};
  times.actime = when;
  times.modtime = when;
  return ::utime(path.c_str(), &times) == 0;
}

std::vector<DirEntry> ListDirectory(const std::string& folder) {
  std::vector<DirEntry> entries;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return entries;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool is_dir = false;
    // Some file systems report no type, and links are resolved by stat, so a link to a folder
    // counts as a folder.
    if (e->d_type == DT_DIR) {
      is_dir = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      is_dir = DirectoryExists(JoinPath(folder, name));
    }
    entries.push_back({std::move(name), is_dir});
  }
  ::closedir(dir);
  return entries;
}

namespace {

// Lower-cased name -> real name for each folder seen, trusted only while the
// folder's modification time is unchanged and was already a second old when read.
struct FolderIndex {
  timespec mtime{};
  std::unordered_map<std::string, std::string> names;
};

std::mutex g_index_mutex;
std::unordered_map<std::string, FolderIndex> g_indexes;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string LookupInIndex(const std::string& folder, const std::string& name) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  std::string key = ToLower(name);
  {
    std::lock_guard<std::mutex> lock(g_index_mutex);
    auto it = g_indexes.find(folder);
    // The cached map is used only while the folder's time matches to the nanosecond; a name
    // missing from it is reported absent without a new listing.
    if (it != g_indexes.end() && SameTime(it->second.mtime, st.st_mtim)) {
      auto hit = it->second.names.find(key);
      return hit == it->second.names.end() ? std::string() : hit->second;
    }
  }
  FolderIndex index;
  index.mtime = st.st_mtim;
  std::string found;
  for (auto& e : ListDirectory(folder)) {
    std::string lower = ToLower(e.name);
    // When names differ only in case, the first one listed wins, both here and in the map, since
    // emplace keeps an existing key.
    if (found.empty() && lower == key) found = e.name;
    index.names.emplace(std::move(lower), e.name);
  }
  // A listing is stored only when the folder's time is at least two seconds behind the clock; a
  // folder changed just now is listed afresh on each lookup.
  bool stable = std::time(nullptr) - st.st_mtim.tv_sec >= 2;
  std::lock_guard<std::mutex> lock(g_index_mutex);
  if (stable) {
    // Past 256 folders, the whole cache is dropped rather than trimmed.
    if (g_indexes.size() > 256) g_indexes.clear();
    g_indexes[folder] = std::move(index);
  }
  return found;
}

}  // namespace

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  std::string exact = JoinPath(folder, name);
  struct stat st {};
  // The exact name costs one stat, and it also matches a folder.
  if (::stat(exact.c_str(), &st) == 0) return exact;
  // The index is keyed by "." for the current folder, while the result is joined with folder as it
  // was given.
  std::string real = LookupInIndex(folder.empty() ? "." : folder, name);
  return real.empty() ? std::string() : JoinPath(folder, real);
}

std::string FindFileInFolders(const std::vector<std::string>& folders, const std::string& name) {
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    std::string path = FindFileNoCase(folder, name);
    // FindFileNoCase can return a folder, and this check passes over it.
    if (!path.empty() && FileExists(path)) return path;
  }
  return {};
}

std::string ResolvePathNoCase(const std::string& root, const std::string& relative) {
  std::string path = root;
  for (const auto& part : Split(relative, '/')) {
    // Empty pieces from doubled or leading slashes and "." steps are skipped; every other piece
    // must exist, or the whole result is empty.
    if (part.empty() || part == ".") continue;
    std::string next = FindFileNoCase(path, part);
    if (next.empty()) return {};
    path = next;
  }
  return path;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  // Iterative wildcard match with backtracking to the last "*".
  size_t n = 0, m = 0, star = std::string::npos, mark = 0;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || lower(mask[m]) == lower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // star remembers the last "*", and mark remembers the name position where it started
      // absorbing characters.
      star = m++;
      mark = n;
    } else if (star != std::string::npos) {
      // On a mismatch, the last "*" takes one more character and matching restarts after it; with
      // "a*c" and "abxc", the star grows to "bx" before "c" matches.
      m = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    if (e->d_type == DT_DIR) continue;
    std::string name = e->d_name;
    if (name == "." || name == ".." || !MatchesMask(name, mask)) continue;
    // Entries of unknown type and links are checked with stat, so a link to a regular file is
    // listed.
    if (e->d_type != DT_REG && !FileExists(JoinPath(folder, name))) continue;
    names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

std::vector<FileTime> ListFilesWithTimes(const std::string& folder, const std::string& mask) {
  std::vector<FileTime> files;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return files;
  const int fd = ::dirfd(dir);
  while (dirent* e = ::readdir(dir)) {
    if (e->d_type == DT_DIR) continue;
    const char* name = e->d_name;
    if ((name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) || !MatchesMask(name, mask))
      continue;
    struct stat st {};
    // Flags 0 follows links, so a link counts by its target's type and time.
    if (::fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    files.push_back({name, st.st_mtime});
  }
  ::closedir(dir);
  return files;
}

}  // namespace sonorith
