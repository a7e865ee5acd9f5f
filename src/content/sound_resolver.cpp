/*
 * Locates the wave file a tip link plays. TreeSearch walks one folder tree depth first and
 * compares each file name, with its pattern marks removed, against the wanted name.
 * ResolveTipSound runs that search under the executable's Sounds folder, then tries a
 * case-insensitive lookup in each sound directory in turn.
 */
#include "content/sound_resolver.h"

#include <sys/stat.h>

#include <set>
#include <utility>

#include "utils/conversion.h"
#include "utils/file_names.h"
#include "wordlists/sound_lookup.h"

namespace sonorith {

namespace {

bool IsFileNameMark(char c) {
  switch (c) {
    case '[':
    case ']':
    case '(':
    case ')':
    case '@':
    case '{':
    case '}':
    case '$':
    case '%':
    case '#':
      return true;
    default:
      return false;
  }
}

// Rejects empty names and any "/", so a name is always a single path component.
bool UsableName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

class TreeSearch {
 public:
  explicit TreeSearch(std::string wanted) : wanted_(std::move(wanted)) {}

  std::string Search(const std::string& folder, int depth) {
    // A folder met again through a symbolic link is not searched twice, so a loop of links ends.
    struct stat st {};
    // stat follows links, so the device and inode identify the real folder; anything that is not a
    // directory ends this branch.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    // Beyond 64 levels a branch is abandoned even when there is no loop.
    if (!visited_.insert({st.st_dev, st.st_ino}).second || depth > kMaxDepth) return {};

    std::vector<DirEntry> entries = ListDirectory(folder);
    for (const DirEntry& e : entries)
      if (!e.is_directory && EqualsNoCase(FileNameWithoutMarks(e.name), wanted_)) {
        std::string path = JoinPath(folder, e.name);
        // A name match whose FileExists check fails does not end the search; the scan moves on to
        // the next entry.
        if (FileExists(path)) return path;
      }
    for (const DirEntry& e : entries)
      if (e.is_directory) {
        std::string found = Search(JoinPath(folder, e.name), depth + 1);
        if (!found.empty()) return found;
      }
    return {};
  }

 private:
  static constexpr int kMaxDepth = 64;
  std::string wanted_;
  std::set<std::pair<dev_t, ino_t>> visited_;
};

}  // namespace

std::string FileNameWithoutMarks(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name)
    if (!IsFileNameMark(c)) out += c;
  return out;
}

std::string FindSoundBelow(const std::string& folder, const std::string& name) {
  if (!UsableName(name)) return {};
  return TreeSearch(name + ".wav").Search(folder, 0);
}

std::string ResolveTipSound(const std::string& exe_directory, const std::string& name,
                            const std::vector<std::string>& sound_directories) {
  if (!UsableName(name)) return {};
  // A missing Sounds folder skips straight to the sound directories.
  std::string sounds = ResolvePathNoCase(exe_directory, "Sounds");
  if (!sounds.empty()) {
    std::string found = FindSoundBelow(sounds, name);
    if (!found.empty()) return found;
  }
  for (const std::string& dir : sound_directories) {
    std::string path = FindFileNoCase(dir, name + ".wav");
    if (!path.empty() && FileExists(path)) return path;
  }
  return {};
}

std::string ResolveTipSound(const std::string& exe_directory, const std::string& name,
                            const SoundLookup& lookup) {
  return ResolveTipSound(exe_directory, name, lookup.GetSoundsDirectories());
}

}  // namespace sonorith
