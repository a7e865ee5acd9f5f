#pragma once
// Per-user values kept outside the installation: the last login name, and
// whether Sonorith starts with the desktop session (an XDG autostart entry).
// Both live below the user's configuration folder ($XDG_CONFIG_HOME or ~/.config).
#include <string>

namespace sonorith {

class UserRegistry {
 public:
  // config_home: the folder that holds "Sonorith/" and "autostart/".
  explicit UserRegistry(std::string config_home = DefaultConfigHome());
  static std::string DefaultConfigHome();

  // The login name written by the last login; false when none is stored.
  bool ReadLoginName(std::string& name) const;
  bool WriteLoginName(const std::string& name) const;

  // Writes (enable) or removes the autostart entry that starts program_path.
  bool SetStartWithDesktop(bool enable, const std::string& program_path) const;
  bool StartsWithDesktop() const;

  std::string SettingsPath() const;   // <config_home>/Sonorith/registry.data
  std::string AutostartPath() const;  // <config_home>/autostart/sonorith.desktop

 private:
  std::string config_home_;
};

}  // namespace sonorith
