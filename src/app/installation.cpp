/*
 * Works out where the installation and the learner's data folder are, from environment variables,
 * the program path and the file system. FindInstallation tries SONORITH_HOME first, then a
 * <prefix>/bin program with an existing <prefix>/share/sonorith, then the program's own folder.
 * ChooseDataFolder takes that result and either writes into the installation itself or creates a
 * per-user folder under XDG_DATA_HOME or HOME. Environment lookups turn an unset variable into an
 * empty string, so unset and empty are treated alike. The site helpers make a configured root end
 * in "/".
 */
#include "app/installation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// Keeps a lone "/", so "/opt/x//" becomes "/opt/x" while "/" stays "/" rather than becoming empty.
std::string WithoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// An unset variable and an empty one both give "", which every caller here treats as absent.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Without HOME it falls back to the password database entry of the effective user; empty when
// neither gives a folder.
std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = ::getpwuid(::geteuid())) return entry->pw_dir ? entry->pw_dir : "";
  return {};
}

// " (reason)" for a folder that could not be made or written: the reason the
// nearest existing folder on its path refuses writing; empty when it does not.
std::string WhyNotWritable(std::string folder) {
  while (!folder.empty() && folder != "/" && !DirectoryExists(folder)) folder = FolderOfPath(folder);
  // The loop above climbs to the nearest existing folder, e.g. from "/a/b/c" with only "/a"
  // present to "/a". When access succeeds, that folder is not the cause and no reason is added;
  // otherwise the errno that access set supplies the text.
  if (folder.empty() || ::access(folder.c_str(), W_OK) == 0) return {};
  return std::string(" (") + std::strerror(errno) + ")";
}

}  // namespace

// Falls back to "." when getcwd fails, for instance on a path longer than the 4096-byte buffer.
std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
  return ".";
}

// Examples: "sonorith" gives current_dir, "/sonorith" gives "/" (the slash at 0 would otherwise
// leave ""), and "/usr/bin/sonorith" gives "/usr/bin".
std::string ExeDirectoryFromProgramPath(const std::string& program_path, const std::string& current_dir) {
  auto slash = program_path.find_last_of('/');
  if (slash == std::string::npos) return current_dir;
  if (slash == 0) return "/";
  return program_path.substr(0, slash);
}

// A SONORITH_HOME value loses its trailing slashes and is never marked system. For
// "/usr/bin/sonorith" the shared folder is "/usr/share/sonorith", used only when it exists; an
// empty prefix is read as the root.
InstallationPlace FindInstallation(const std::string& program_path) {
  std::string home = Environment("SONORITH_HOME");
  if (!home.empty()) return {WithoutTrailingSlashes(home), false};
  std::string exe_dir = ExeDirectoryFromProgramPath(program_path, CurrentDirectory());
  if (FileNameOfPath(exe_dir) == "bin") {
    std::string prefix = FolderOfPath(exe_dir);
    std::string shared = JoinPath(prefix.empty() ? std::string("/") : prefix, kSystemDataFolder);
    if (DirectoryExists(shared)) return {shared, true};
  }
  return {exe_dir, false};
}

std::string FindInstallationDirectory(const std::string& program_path) {
  return FindInstallation(program_path).folder;
}

std::string UserDataFolder(const std::string& xdg_data_home, const std::string& home) {
  // The XDG base directory rules ignore a relative value.
  if (!xdg_data_home.empty() && xdg_data_home.front() == '/')
    return JoinPath(WithoutTrailingSlashes(xdg_data_home), "Sonorith");
  // With neither folder the result is empty, which ChooseDataFolder reports as a problem.
  if (home.empty()) return {};
  return JoinPath(JoinPath(WithoutTrailingSlashes(home), ".local/share"), "Sonorith");
}

DataFolderChoice ChooseDataFolder(const InstallationPlace& place, const std::string& xdg_data_home,
                                  const std::string& home) {
  // A system installation is never written into, even when it is writable; any other installation
  // must exist and pass the write check.
  if (!place.system && DirectoryExists(place.folder) && ::access(place.folder.c_str(), W_OK) == 0)
    return {place.folder, {}};
  std::string folder = UserDataFolder(xdg_data_home, home);
  // UserDataFolder returns empty only when neither variable gives a folder, which is what the
  // message says.
  if (folder.empty()) return {{}, "No folder for your files: neither XDG_DATA_HOME nor HOME is set."};
  // Downloaded sounds land in Sounds/Samples, which must be there beforehand.
  if (!MakeDirectories(JoinPath(folder, "Sounds/Samples")) || ::access(folder.c_str(), W_OK) != 0)
    return {{},
            "Your data folder " + folder + " cannot be created or written" + WhyNotWritable(folder) + "."};
  // Reached only after Sounds/Samples exists and the folder passes the write check.
  return {folder, {}};
}

DataFolderChoice ChooseDataFolder(const InstallationPlace& place) {
  return ChooseDataFolder(place, Environment("XDG_DATA_HOME"), HomeFolder());
}

// Examples: "" gives "Links/", and both "a/b" and "a/b/" give "a/b/Links/".
std::string SiteLinksBase(const std::string& site_root) {
  if (site_root.empty() || site_root.back() == '/') return site_root + "Links/";
  return site_root + "/Links/";
}

// Whitespace is trimmed first, so a blank setting gives the offline site.
std::string SiteRootSetting(const std::string& value) {
  std::string root = Trim(value);
  if (root.empty()) return kDefaultSiteRoot;
  if (root.back() != '/') root += '/';
  return root;
}

}  // namespace sonorith
