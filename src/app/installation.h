#pragma once
// Where the installation lives and where the learner's files go.
//
// The installation is the folder of the program file (the build lays one out),
// unless the environment variable SONORITH_HOME names another (tests), or the
// program was installed the way Linux software is, as <prefix>/bin/sonorith with
// its data in <prefix>/share/sonorith. The learner's files (users file, settings,
// the learners' folders, changed symbol tables, downloads) are written into the
// installation folder when it is a folder of its own that can be written, and
// otherwise into a per-user data folder laid out the same way.
#include <string>

namespace sonorith {

// The program path up to, not including, its last "/"; the current directory
// when the path holds no "/".
std::string ExeDirectoryFromProgramPath(const std::string& program_path, const std::string& current_dir);
std::string CurrentDirectory();

// The data folder below <prefix>/share of a program installed as <prefix>/bin/sonorith.
inline constexpr const char* kSystemDataFolder = "share/sonorith";

struct InstallationPlace {
  std::string folder;   // the installation: program data, read from
  bool system = false;  // installed under a prefix: never written into
};
// SONORITH_HOME when set and non-empty; else, for a program in a folder named "bin"
// beside ../share/sonorith, that folder (a system installation); else the program's folder.
InstallationPlace FindInstallation(const std::string& program_path);
// FindInstallation(program_path).folder.
std::string FindInstallationDirectory(const std::string& program_path);

// The per-user data folder: $XDG_DATA_HOME/Sonorith when that variable holds an
// absolute path, else <home>/.local/share/Sonorith; empty without either.
std::string UserDataFolder(const std::string& xdg_data_home, const std::string& home);

struct DataFolderChoice {
  std::string folder;   // where the learner's files go; empty when nowhere
  std::string problem;  // why there is no folder, as one line for the learner
};
// The installation folder itself when it is not a system installation and can be
// written; otherwise UserDataFolder(...), created (with its Sounds/Samples folder
// for downloads) when missing.
DataFolderChoice ChooseDataFolder(const InstallationPlace& place, const std::string& xdg_data_home,
                                  const std::string& home);
// The same with $XDG_DATA_HOME and $HOME (or the password database's home folder).
DataFolderChoice ChooseDataFolder(const InstallationPlace& place);

// The product site the web panes show. It is served by the program itself from
// the installation's "site" folder unless a setting points elsewhere.
inline constexpr const char* kDefaultSiteRoot = "sonorith://site/";
std::string SiteLinksBase(const std::string& site_root);
// The site root a setting names (with a final "/"); the offline site when empty.
std::string SiteRootSetting(const std::string& value);

}  // namespace sonorith
