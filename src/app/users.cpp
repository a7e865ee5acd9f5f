/*
 * Keeps users.data as a de-duplicated list of names and manages each user's copy of the exercises.
 * UserNameProblem checks a new name before PrepareUserFolder makes its folder. CheckExercise
 * compares the installation's exercise folder with the user's copy by their version files.
 * InstallExercise builds the copy in a temporary folder and renames it into place. UpgradeExercise
 * first moves the old copy into Backups, because InstallExercise refuses a target that exists, and
 * moves it back if installing fails.
 */
#include "app/users.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "utils/atomic_file.h"
#include "utils/conversion.h"
#include "utils/file_names.h"

namespace fs = std::filesystem;

namespace sonorith {
namespace {

// Line breaks become spaces and the ends are trimmed, so CRLF and LF files, or a trailing newline,
// compare equal; a file that cannot be opened reads as an empty string.
std::string ReadVersion(const std::string& folder) {
  std::ifstream in(FindFileNoCase(folder, "version"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Trim(ReplaceAll(ReplaceAll(text, "\r", " "), "\n", " "));
}

bool HasVersion(const std::string& folder) {
  std::string path = FindFileNoCase(folder, "version");
  return !path.empty() && FileExists(path);
}

// A name for a new folder that does not exist yet: base, base_2, base_3, ...
std::string FreshName(const std::string& base) {
  // Example: if Backups/Ex_Ver1 exists, Backups/Ex_Ver1_2 is tried next, then _3, and so on until
  // a name is free.
  if (!fs::exists(base)) return base;
  for (int i = 2;; ++i) {
    std::string candidate = base + "_" + std::to_string(i);
    if (!fs::exists(candidate)) return candidate;
  }
}

// Copies the folder tree from source into a new folder target as the learner's own,
// writable files: folders are made afresh and copied files get the owner's write
// permission, so a copy of a read-only installation can be edited and copied into.
void CopyAsOwnFiles(const std::string& source, const std::string& target, std::error_code& ec) {
  fs::create_directories(target, ec);
  for (auto it = fs::recursive_directory_iterator(source, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path to = fs::path(target) / fs::relative(it->path(), source, ec);
    if (ec) return;
    if (it->is_directory(ec)) {
      fs::create_directories(to, ec);
    } else if (!ec) {
      fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, ec);
      if (!ec) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
  }
}

}  // namespace

std::vector<std::string> ReadUsers(const std::string& path, ReadStatus* status) {
  ReadStatus ignored;
  ReadStatus& result = status ? *status : ignored;
  std::vector<std::string> users;
  // A folder at the path counts as unreadable rather than missing, so the caller will not write a
  // users file over it.
  if (DirectoryExists(path)) {
    result = ReadStatus::kUnreadable;
    return users;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result = FailedReadStatus(path);
    return users;
  }
  std::string line;
  std::unordered_set<std::string> seen;  // a long file must not take quadratic time
  while (std::getline(in, line)) {
    // Carriage returns and surrounding spaces are removed before the duplicate test, so "Ann\r"
    // and " Ann" both count as the first "Ann", which keeps its place.
    line = Trim(ReplaceAll(line, "\r", ""));
    if (line.empty() || !seen.insert(line).second) continue;
    users.push_back(line);
  }
  result = in.bad() ? ReadStatus::kUnreadable : ReadStatus::kRead;
  // A read error drops the names gathered so far, so a half-read list is never returned.
  if (in.bad()) users.clear();
  return users;
}

bool WriteUsers(const std::string& path, const std::string& first, const std::vector<std::string>& others) {
  std::vector<std::string> written;
  if (!first.empty()) written.push_back(first);
  // first is checked like the others, so it is written once even when others also holds it;
  // example: first "Bo", others {"Al", "Bo", ""} gives the lines Bo, Al.
  for (const auto& name : others)
    if (!name.empty() && std::find(written.begin(), written.end(), name) == written.end())
      written.push_back(name);
  std::string text;
  for (const auto& name : written) text += name + "\n";
  return SaveFileAtomically(path, text);
}

std::vector<std::string> RemoveUser(std::vector<std::string> users, const std::string& name) {
  users.erase(std::remove(users.begin(), users.end(), name), users.end());
  return users;
}

std::string UserNameProblem(const InstallationPaths& paths, const std::string& name,
                            const std::vector<std::string>& exercise_names) {
  const std::string refused = "\n\nThe name \"" + name +
                              "\" can not be used as a user name, because it would name a folder "
                              "outside your own. Please choose another name.";
  if (name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
    return refused;
  // Control characters (bytes below 32) are refused; the bytes of non-ASCII UTF-8 are all 128 or
  // more and pass.
  for (unsigned char c : name)
    if (c < 32) return refused;
  static const char* kReserved[] = {"Sounds", "Skins", "Backups", "site"};
  for (const char* reserved : kReserved)
    if (EqualsNoCase(name, reserved)) return refused;
  for (const auto& exercise : exercise_names)
    if (EqualsNoCase(name, exercise)) return refused;
  // Any file of the data folder or the installation (users.data, IPA.data, ...).
  for (const std::string* folder : {&paths.DataFolder(), &paths.Folder()}) {
    std::string existing = FindFileNoCase(*folder, name);
    // Only an existing file of that name is refused; a folder of that name is allowed.
    if (!existing.empty() && !DirectoryExists(existing)) return refused;
  }
  return {};
}

bool PrepareUserFolder(const InstallationPaths& paths, const std::string& user) {
  std::string folder = paths.UserFolder(user);
  return MakeDirectory(folder) && MakeDirectory(JoinPath(folder, "Sounds"));
}

std::vector<std::string> WordListChoices(const InstallationPaths& paths, const std::string& exercise) {
  std::vector<std::string> choices{"All"};
  if (exercise.empty()) return choices;
  // The data folder is searched only when Separate() is true; a folder not found gives an empty
  // entry, which is skipped below.
  std::vector<std::string> folders{FindFileNoCase(paths.Folder(), exercise)};
  if (paths.Separate()) folders.push_back(FindFileNoCase(paths.DataFolder(), exercise));
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    for (auto& name : ListFiles(folder, "*.lst"))
      if (std::find(choices.begin(), choices.end(), name) == choices.end()) choices.push_back(name);
  }
  return choices;
}

ExerciseState CheckExercise(const InstallationPaths& paths, const std::string& user,
                            const std::string& exercise) {
  // The installation folder is matched ignoring case, but the copy is looked up under exercise
  // exactly as given.
  std::string source = exercise.empty() ? std::string() : FindFileNoCase(paths.Folder(), exercise);
  if (source.empty() || !DirectoryExists(source)) return ExerciseState::kMissing;
  std::string copy = JoinPath(paths.UserFolder(user), exercise);
  if (!DirectoryExists(copy)) return ExerciseState::kNotInstalled;
  // If either side lacks a version file, the copy counts as installed and no upgrade is offered.
  if (HasVersion(source) && HasVersion(copy) && ReadVersion(source) != ReadVersion(copy))
    return ExerciseState::kNewVersion;
  return ExerciseState::kInstalled;
}

bool InstallExercise(const InstallationPaths& paths, const std::string& user, const std::string& exercise) {
  std::string source = FindFileNoCase(paths.Folder(), exercise);
  std::string target = JoinPath(paths.UserFolder(user), exercise);
  // Any existing entry at target stops the install; UpgradeExercise moves the old copy away first
  // for this reason.
  if (source.empty() || fs::exists(target)) return false;
  // Copy into a temporary folder first, so a failed copy never looks installed.
  std::string temp = target + ".installing";
  std::error_code ec;
  fs::remove_all(temp, ec);
  CopyAsOwnFiles(source, temp, ec);
  if (!ec) fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    return false;
  }
  return true;
}

bool UpgradeExercise(const InstallationPaths& paths, const std::string& user, const std::string& exercise) {
  std::string user_folder = paths.UserFolder(user);
  std::string current = JoinPath(user_folder, exercise);
  std::string backups = JoinPath(user_folder, "Backups");
  if (!MakeDirectory(backups)) return false;
  std::string version = ReadVersion(current);
  // Separators and spaces become underscores so the version fits in one file name; example:
  // version "2.1 beta" gives Backups/<exercise>_Ver2.1_beta.
  for (char& c : version)
    if (c == '/' || c == ' ' || c == '\\') c = '_';
  // FreshName keeps an earlier backup of the same version from being overwritten.
  std::string backup = FreshName(JoinPath(backups, exercise + "_Ver" + version));
  std::error_code ec;
  fs::rename(current, backup, ec);
  if (ec) return false;
  if (InstallExercise(paths, user, exercise)) return true;
  fs::rename(backup, current, ec);  // put the learner's copy back
  return false;
}

}  // namespace sonorith
