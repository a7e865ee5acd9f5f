#pragma once
// What the web panes may open. Pages may lead only to the program's own site and
// to http(s) pages; local files, scripts in addresses, data and source views are
// refused unless the program itself navigates there. Downloads land only as plain
// ".wav" names in the sound tree.
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

inline constexpr std::string_view kSiteScheme = "sonorith";

enum class NavigationOrigin { kProgram, kPage };

// The scheme of an address in lower case ("" when it has none).
std::string SchemeOfAddress(std::string_view address);
// True when a pane may follow the navigation.
bool PaneMayNavigate(std::string_view address, NavigationOrigin origin);

// The address the Go button opens for the text of the address box: "http://" is
// put in front unless the text already names http, https or the program's site.
std::string AddressOfBoxText(std::string_view text);

// The file name a download of a sound is saved under, or none when the download
// is refused (not a ".wav", or not a plain file name).
std::optional<std::string> SoundDownloadName(std::string_view suggested);

}  // namespace sonorith
