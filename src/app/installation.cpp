#include "app/installation.h"

#include "utils/conversion.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace sonorith {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
  return ".";
}

std::string ExeDirectoryFromProgramPath(const std::string& program_path, const std::string& current_dir) {
  auto slash = program_path.find_last_of('/');
  if (slash == std::string::npos) return current_dir;
  if (slash == 0) return "/";
  return program_path.substr(0, slash);
}

std::string FindInstallationDirectory(const std::string& program_path) {
  const char* home = std::getenv("SONORITH_HOME");
  if (home && *home) {
    std::string dir = home;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
  return ExeDirectoryFromProgramPath(program_path, CurrentDirectory());
}

std::string SiteLinksBase(const std::string& site_root) {
  if (site_root.empty() || site_root.back() == '/') return site_root + "Links/";
  return site_root + "/Links/";
}

std::string SiteRootSetting(const std::string& value) {
  std::string root = Trim(value);
  if (root.empty()) return kDefaultSiteRoot;
  if (root.back() != '/') root += '/';
  return root;
}

}  // namespace sonorith
