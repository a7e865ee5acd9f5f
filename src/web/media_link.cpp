/*
 * Decides whether a study-pane link names a media file. MediaLinkSource takes the single-quoted
 * name inside a script link when there is one, turns blanks into "%20", and tests the extension
 * that ExtensionOf finds.
 */
#include "web/media_link.h"

#include <array>

#include "utils/conversion.h"

namespace sonorith {
namespace {

// The extension of the last path segment (before any query or fragment), with its dot.
std::string_view ExtensionOf(std::string_view address) {
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  if (auto scheme = path.find("://"); scheme != std::string_view::npos) {
    // Skips the scheme and host, so a dot in a host name never counts as an extension.
    path.remove_prefix(scheme + 3);
    auto slash = path.find('/');
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);  // no host names
  }
  if (auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  auto dot = path.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

}  // namespace

std::optional<std::string> MediaLinkSource(std::string_view address) {
  std::string source(address);
  auto first = source.find('\'');
  if (first != std::string::npos) {
    auto last = source.rfind('\'');
    // With only one quote, first equals last and the source becomes empty. Example: "play('a
    // b.mp3')" gives "a b.mp3", then "a%20b.mp3", whose extension ".mp3" starts with ".mp".
    source = source.substr(first + 1, last > first ? last - first - 1 : 0);
  }
  source = ReplaceAll(source, " ", "%20");
  static constexpr std::array<std::string_view, 5> kMediaExtensions = {".mp", ".au", ".ra", ".rm", ".wm"};
  std::string_view extension = ExtensionOf(source);
  for (std::string_view media : kMediaExtensions)
    if (StartsWith(extension, media)) return source;
  return std::nullopt;
}

}  // namespace sonorith
