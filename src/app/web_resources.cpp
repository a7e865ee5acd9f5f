#include "app/web_resources.h"

#include <fstream>

namespace sonorith {

std::vector<WebResourceButton> ReadWebResourceButtons(const std::string& path, size_t limit) {
  std::vector<WebResourceButton> buttons;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (buttons.size() < limit && std::getline(in, line)) {
    if (line.size() > 255) line.resize(255);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos)
      buttons.push_back({line, ""});
    else
      buttons.push_back({line.substr(0, eq), line.substr(eq + 1)});
  }
  return buttons;
}

}  // namespace sonorith
