#pragma once
// Times shown by the players' control panels.
#include <cstdint>
#include <string>

namespace sonorith {

// Milliseconds as "m:ss" below an hour and "h:mm:ss" from an hour on; negative
// times read as 0.
std::string FormatMediaTime(int64_t ms);
// "position / length"; the length as "--:--" while it is not known (0 or less).
std::string FormatMediaProgress(int64_t position_ms, int64_t length_ms);

}  // namespace sonorith
