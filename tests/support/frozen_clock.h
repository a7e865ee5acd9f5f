#pragma once
// Test helpers for dates: a frozen "now" for the word lists' day arithmetic,
// and a time zone of the test's choosing, both undone at the end of the scope.
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "wordlists/date_time.h"

namespace sonorith::testing {

inline std::time_t& FrozenNow() {
  static std::time_t now = 0;
  return now;
}

class FrozenClock {
 public:
  explicit FrozenClock(std::time_t now) {
    FrozenNow() = now;
    SetNowSource([] { return FrozenNow(); });
  }
  ~FrozenClock() { SetNowSource(nullptr); }
  FrozenClock(const FrozenClock&) = delete;
  FrozenClock& operator=(const FrozenClock&) = delete;
};

// Sets TZ (a POSIX rule such as "CET-1CEST,M3.5.0,M10.5.0/3" needs no time zone files).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = ::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// A local time; day may run past the month's end or below 1 (it is normalised).
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace sonorith::testing
