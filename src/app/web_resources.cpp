/*
 * Reads the two online-resource files line by line through one shared reader: the button list,
 * which stops at a limit, and the name=template list with its hidden names.
 */
#include "app/web_resources.h"

#include <fstream>

#include <algorithm>

namespace sonorith {
namespace {

// Calls each(line) for every line of the file, cut to 255 characters and without
// its carriage return, until each returns false.
template <typename Each>
void ForEachShortLine(const std::string& path, Each each) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The cut comes before the carriage-return check, so a longer line loses its end, carriage
    // return included.
    if (line.size() > 255) line.resize(255);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!each(line)) return;
  }
}

}  // namespace

std::vector<WebResourceButton> ReadWebResourceButtons(const std::string& path, size_t limit) {
  std::vector<WebResourceButton> buttons;
  ForEachShortLine(path, [&](const std::string& line) {
    // Returning false stops the reading, so lines past the limit are never read; a limit of 0
    // gives no buttons.
    if (buttons.size() >= limit) return false;
    if (line.empty()) return true;
    auto eq = line.find('=');
    if (eq == std::string::npos)
      buttons.push_back({line, ""});
    else
      buttons.push_back({line.substr(0, eq), line.substr(eq + 1)});
    return true;
  });
  return buttons;
}

ResourceTemplates ReadResourceTemplates(const std::string& path) {
  ResourceTemplates result;
  ForEachShortLine(path, [&](const std::string& line) {
    auto eq = line.find('=');
    if (eq == std::string::npos) return true;
    std::string name = line.substr(0, eq);
    bool hidden = !name.empty() && name[0] == '*';
    // Example: "*dict=..." is stored as templates["dict"] but not listed; a name already listed
    // stays listed even if a later hidden line replaces its template.
    if (hidden) name.erase(0, 1);
    if (!hidden && std::find(result.listed.begin(), result.listed.end(), name) == result.listed.end())
      result.listed.push_back(name);
    result.templates[name] = line.substr(eq + 1);
    return true;
  });
  return result;
}

}  // namespace sonorith
