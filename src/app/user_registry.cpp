#include "app/user_registry.h"

#include <unistd.h>

#include <cstdlib>

#include "app/profile.h"
#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

constexpr const char* kSection = "Sonorith";
constexpr const char* kLoginName = "Login Name";

// Quotes a path for the Exec key of a desktop entry: inside double quotes a
// quote, backquote, dollar sign and backslash are escaped, and "%" (which starts
// a field code) is doubled.
std::string QuoteExec(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// A line break or other control character cannot be written into an entry's line.
bool FitsOnALine(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  return true;
}

}  // namespace

UserRegistry::UserRegistry(std::string config_home) : config_home_(std::move(config_home)) {}

std::string UserRegistry::DefaultConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return JoinPath(home && *home ? home : "/tmp", ".config");
}

std::string UserRegistry::SettingsPath() const {
  return JoinPath(JoinPath(config_home_, "Sonorith"), "registry.data");
}

std::string UserRegistry::AutostartPath() const {
  return JoinPath(JoinPath(config_home_, "autostart"), "sonorith.desktop");
}

bool UserRegistry::ReadLoginName(std::string& name) const {
  Profile profile;
  if (LoadProfileFile(SettingsPath(), profile) != ReadStatus::kRead) return false;
  ProfileSection section;
  ProfileItem item;
  if (profile.GetSection(kSection, section) != 0 || section.GetItem(kLoginName, item) != 0) return false;
  name = item.GetValue();
  return true;
}

bool UserRegistry::WriteLoginName(const std::string& name) const {
  if (!MakeDirectories(FolderOfPath(SettingsPath()))) return false;
  // Keep whatever else the file holds; replace only the login name. A file that
  // cannot be read is left alone.
  Profile old;
  if (LoadProfileFile(SettingsPath(), old) == ReadStatus::kUnreadable) return false;
  Profile profile;
  ProfileSection section;
  bool written = false;
  for (int r = old.FirstSection(section); r == 0; r = old.NextSection(section)) {
    if (!written && section.GetName() == kSection) {
      section.SetItem(kLoginName, name);
      written = true;
    }
    profile.AddSection(section);
  }
  if (!written) {
    ProfileSection fresh(kSection);
    fresh.SetItem(kLoginName, name);
    profile.AddSection(fresh);
  }
  return profile.CreateForWriting(SettingsPath()) == 0 && profile.Save() == 0;
}

bool UserRegistry::SetStartWithDesktop(bool enable, const std::string& program_path) const {
  if (!enable) return ::unlink(AutostartPath().c_str()) == 0 || !FileExists(AutostartPath());
  if (!FitsOnALine(program_path) || !MakeDirectories(FolderOfPath(AutostartPath()))) return false;
  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Sonorith\n"
      "Comment=Practise your English pronunciation\n"
      "Exec=" +
      QuoteExec(program_path) +
      "\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n";
  return SaveFileAtomically(AutostartPath(), entry);
}

bool UserRegistry::StartsWithDesktop() const { return FileExists(AutostartPath()); }

}  // namespace sonorith
