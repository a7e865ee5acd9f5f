#pragma once
// Media links of the study pane: a link to a sound or video file (or a script
// link naming one in single quotes) is played by the study page's player instead
// of being opened as a page.
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

// The source to hand to the player, or none for an ordinary page. The quoted
// name (between the first and the last single quote) stands for the address when
// there is one; blanks become "%20". A media file is one whose file name has an
// extension beginning with ".mp", ".au", ".ra", ".rm" or ".wm".
std::optional<std::string> MediaLinkSource(std::string_view address);

}  // namespace sonorith
