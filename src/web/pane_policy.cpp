/*
 * Decides what the web panes may open and what a sound download may be saved as. It checks the
 * scheme and the characters of the given text without parsing the rest of the address.
 */
#include "web/pane_policy.h"

#include <cctype>

#include "utils/conversion.h"

namespace sonorith {

// A scheme must start with a letter, followed only by letters, digits, "+", "-" or ".". "C:\x"
// gives "c"; ":x" and "1a:b" give "".
std::string SchemeOfAddress(std::string_view address) {
  size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string_view scheme = address.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (unsigned char c : scheme)
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  return ToLower(scheme);
}

bool PaneMayNavigate(std::string_view address, NavigationOrigin origin) {
  // Navigations started by the program itself pass without any check.
  if (origin == NavigationOrigin::kProgram) return true;
  const std::string scheme = SchemeOfAddress(address);
  if (scheme == kSiteScheme || scheme == "http" || scheme == "https") return true;
  return EqualsNoCase(address, "about:blank");
}

std::string AddressOfBoxText(std::string_view text) {
  std::string address = Trim(text);
  const std::string scheme = SchemeOfAddress(address);
  if (Contains(address, "http://") || scheme == "https" || scheme == kSiteScheme) return address;
  return "http://" + address;
}

std::optional<std::string> SoundDownloadName(std::string_view suggested) {
  std::string name(suggested);
  // A name must be 5 to 255 bytes and end in ".wav" in any case, so ".wav" alone (4 bytes) is
  // refused.
  if (name.size() <= 4 || name.size() > 255 || !EndsWith(ToLower(name), ".wav")) return std::nullopt;
  if (name.front() == '.' || Contains(name, "..")) return std::nullopt;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return std::nullopt;
  return name;
}

}  // namespace sonorith
