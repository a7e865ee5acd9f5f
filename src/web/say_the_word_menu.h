#pragma once
// The captions of the menu that pops up over a text selected in the study pane,
// rewritten with the selected word: say it, say it and add it, a separator, the
// eight dictionaries and the web search.
#include <array>
#include <string>
#include <string_view>

namespace sonorith {

inline constexpr size_t kSayTheWordItems = 12;
inline constexpr size_t kSayTheWordSeparator = 2;  // its caption stays empty

std::array<std::string, kSayTheWordItems> SayTheWordCaptions(std::string_view word);

}  // namespace sonorith
