#pragma once
// The online-resource buttons listed in the installation's DorvoWeb.img:
// each non-empty line is "icon file=Caption" (no "=": all icon, empty caption).
#include <string>
#include <vector>

namespace sonorith {

struct WebResourceButton {
  std::string icon;  // file name relative to the installation folder
  std::string caption;
};

// At most `limit` buttons; lines are read up to 255 characters; a missing file gives none.
std::vector<WebResourceButton> ReadWebResourceButtons(const std::string& path, size_t limit = 30);

}  // namespace sonorith
