/*
 * Formats millisecond times for display, e.g. 3723000 as "1:02:03" and 65000 as "1:05".
 */
#include "media/media_time.h"

#include <cstdio>

namespace sonorith {

std::string FormatMediaTime(int64_t ms) {
  const long long seconds = ms <= 0 ? 0 : ms / 1000;
  // Whole seconds only; minutes are taken modulo 60 so the hour form stays two-digit.
  const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  char text[32];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
  return text;
}

std::string FormatMediaProgress(int64_t position_ms, int64_t length_ms) {
  return FormatMediaTime(position_ms) + " / " + (length_ms > 0 ? FormatMediaTime(length_ms) : "--:--");
}

}  // namespace sonorith
