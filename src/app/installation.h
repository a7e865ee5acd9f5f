#pragma once
// Where the installation lives: the folder of the program file, unless the
// environment variable SONORITH_HOME names another (used by tests).
#include <string>

namespace sonorith {

// The program path up to, not including, its last "/"; the current directory
// when the path holds no "/".
std::string ExeDirectoryFromProgramPath(const std::string& program_path, const std::string& current_dir);
// SONORITH_HOME when set and non-empty, else ExeDirectoryFromProgramPath.
std::string FindInstallationDirectory(const std::string& program_path);
std::string CurrentDirectory();

// The product site the web panes show. It is served by the program itself from
// the installation's "site" folder unless a setting points elsewhere.
inline constexpr const char* kDefaultSiteRoot = "sonorith://site/";
std::string SiteLinksBase(const std::string& site_root);
// The site root a setting names (with a final "/"); the offline site when empty.
std::string SiteRootSetting(const std::string& value);

}  // namespace sonorith
