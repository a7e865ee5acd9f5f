#pragma once
// The online-resource buttons listed in the installation's DorvoWeb.img:
// each non-empty line is "icon file=Caption" (no "=": all icon, empty caption).
#include <map>
#include <string>
#include <vector>

namespace sonorith {

struct WebResourceButton {
  std::string icon;  // file name relative to the installation folder
  std::string caption;
};

// At most `limit` buttons; lines are read up to 255 characters; a missing file gives none.
std::vector<WebResourceButton> ReadWebResourceButtons(const std::string& path, size_t limit = 30);

// The online resources of Dorvoweb.inf: "name=template" lines. A name starting
// with "*" is usable by name but not listed; lines without "=" are ignored; a later
// line of the same name replaces the template. Listed names in file order.
struct ResourceTemplates {
  std::vector<std::string> listed;
  std::map<std::string, std::string> templates;
};
ResourceTemplates ReadResourceTemplates(const std::string& path);

}  // namespace sonorith
