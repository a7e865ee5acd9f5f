/*
 * Decides whether a media source is a local file or an address, resolving a relative link against
 * its page first. Site addresses are mapped to paths below the site folder, with dot segments
 * worked out and refused when they climb above it. "file:" addresses lose their host part and are
 * percent-decoded. Anything else with a scheme stays an address. IsSpecialFile lets callers keep
 * folders, pipes and devices away from the player.
 */
#include "media/media_source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/percent_encoding.h"

namespace sonorith {
namespace {

using Kind = MediaLocation::Kind;

// The length of a leading scheme with its ":" ("http:"), else 0. A single letter
// before ":" is a drive, not a scheme.
size_t SchemeLength(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  size_t i = 1;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                             text[i] == '-' || text[i] == '.'))
    ++i;
  // The ":" must follow at least two characters; a text that is all scheme characters with no ":"
  // gives 0.
  return i > 1 && i < text.size() && text[i] == ':' ? i + 1 : 0;
}

std::string_view WithoutQuery(std::string_view address) {
  // With no "?" or "#", npos keeps the whole address.
  return address.substr(0, address.find_first_of("?#"));
}

// The path with "." and ".." segments worked out and empty segments dropped; none
// when ".." would climb above its start.
std::optional<std::string> NormalPath(std::string_view path) {
  // Example: "a/./b//../c" gives "a/c", and "../x" gives none.
  std::vector<std::string> segments;
  for (const std::string& segment : Split(path, '/')) {
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string joined;
  for (const std::string& segment : segments) joined += (joined.empty() ? "" : "/") + segment;
  return joined;
}

// A relative source as an absolute address, resolved against the page's address.
std::string Resolve(const std::string& source, std::string_view page) {
  std::string base(WithoutQuery(page));
  const size_t scheme = SchemeLength(base);
  // A "//host/..." source takes only the page's scheme.
  if (StartsWith(source, "//")) return base.substr(0, scheme) + source;
  if (StartsWith(source, "/")) {
    // Skips the "//" after the scheme so the next "/" found is the one that ends the host, not
    // part of "//".
    size_t host = StartsWith(std::string_view(base).substr(scheme), "//") ? scheme + 2 : scheme;
    size_t path = base.find('/', host);
    return (path == std::string::npos ? base : base.substr(0, path)) + source;
  }
  return base.substr(0, base.rfind('/') + 1) + source;
}

}  // namespace

MediaLocation LocateMedia(std::string_view source, std::string_view page, std::string_view site_root,
                          std::string_view site_folder) {
  std::string text = Trim(source);
  if (text.empty()) return {};
  if (SchemeLength(text) == 0) {
    // With no page, or a page that is itself not an address, a schemeless source is taken as a
    // file name.
    if (page.empty() || SchemeLength(page) == 0) return {Kind::kFile, text};
    // Recursion with an empty page cannot resolve a second time.
    return LocateMedia(Resolve(text, page), "", site_root, site_folder);
  }
  // The prefix test ignores case on both sides.
  if (!site_root.empty() && StartsWith(ToLower(text), ToLower(site_root))) {
    auto path =
        NormalPath(PercentDecode(WithoutQuery(std::string_view(text).substr(site_root.size())), false));
    // Refuses a climb above the folder, and also the site root itself, which normalises to an
    // empty path.
    if (!path || path->empty()) return {};
    return {Kind::kFile, JoinPath(std::string(site_folder), *path)};
  }
  if (StartsWith(ToLower(text), "file:")) {
    std::string_view rest = std::string_view(text).substr(5);
    if (StartsWith(rest, "//")) {
      rest.remove_prefix(2);
      rest.remove_prefix(std::min(rest.find('/'), rest.size()));  // the host ("", "localhost")
    }
    std::string path = PercentDecode(rest, false);
    if (path.empty()) return {};
    return {Kind::kFile, path};
  }
  return {Kind::kAddress, text};
}

bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // status follows links; any error, such as a missing path, gives false.
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace sonorith
