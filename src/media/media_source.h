#pragma once
// Where a media source given to a player is read from: a local file or an
// address. Sources come from the load dialogs (file names) and from links of the
// study pane (addresses, possibly relative to the page, possibly below the
// offline site the program serves itself, which the player reads as files).
#include <string>
#include <string_view>

namespace sonorith {

struct MediaLocation {
  enum class Kind { kNone, kFile, kAddress };
  Kind kind = Kind::kNone;
  std::string value;  // the local path or the address
};

// source: a file name or an address; page: the address of the page a link came
// from, or empty for a file name; site_root and site_folder: addresses starting
// with site_root are files below site_folder. A relative source is resolved
// against page. A site address leaving the site folder ("..") is refused (kNone),
// as is an empty source.
MediaLocation LocateMedia(std::string_view source, std::string_view page, std::string_view site_root,
                          std::string_view site_folder);

// True when path names something that is there but is no regular file (after
// links): a folder, a named pipe, a device. Opening a pipe or some devices for
// reading waits for a writer, so such a source never reaches the player.
bool IsSpecialFile(const std::string& path);

}  // namespace sonorith
