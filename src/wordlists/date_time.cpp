/*
 * Converts between time_t values and the day-count DateTime through proleptic Gregorian day
 * numbers counted from 1970-01-01, shifted by kEpochOffset to the 1899-12-30 origin. Local time
 * comes from localtime_r and mktime. NowTime reads a replaceable clock held in an atomic pointer,
 * and NowDateTime and TodayDateTime build on it.
 */
#include "wordlists/date_time.h"

#include <atomic>
#include <cmath>

namespace sonorith {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day last, so January and February belong to the
  // previous year.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<long>(yoe) + era * 400 + (month <= 2));
}

const long kEpochOffset = DaysFromCivil(1899, 12, 30);

std::atomic<NowSource> g_now_source{nullptr};

}  // namespace

DateTime EncodeDate(int year, int month, int day) {
  // Example: EncodeDate(1900, 1, 1) is two days after the 1899-12-30 origin, so it gives 2.
  return static_cast<DateTime>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               kEpochOffset);
}

DateTime DateTimeFromTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  DateTime date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  // A negative date keeps the time of day as a positive fraction taken away: day -1 at 06:00 gives
  // -1.25, and TimeFromDateTime reads it back through fabs.
  return date >= 0 ? date + seconds / 86400.0 : date - seconds / 86400.0;
}

std::time_t TimeFromDateTime(DateTime d) {
  const long days = WholeDays(d);
  int year, month, day;
  // Example: 2.5 gives days 2, which CivilFromDays turns into 1 January 1900, and 43200 seconds,
  // which is 12:00:00.
  CivilFromDays(days + kEpochOffset, year, month, day);
  long seconds = std::lround(std::fabs(d - static_cast<double>(days)) * 86400.0);
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = static_cast<int>(seconds / 3600);
  local.tm_min = static_cast<int>(seconds / 60 % 60);
  local.tm_sec = static_cast<int>(seconds % 60);
  // -1 lets mktime decide whether daylight saving applies to that local date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::time_t NowTime() {
  // The source is atomic, so a replacement set on one thread is seen by readers on others.
  const NowSource source = g_now_source.load();
  return source ? source() : std::time(nullptr);
}

DateTime NowDateTime() { return DateTimeFromTime(NowTime()); }

void SetNowSource(NowSource source) { g_now_source.store(source); }

DateTime TodayDateTime() { return static_cast<DateTime>(WholeDays(NowDateTime())); }

long WholeDays(DateTime d) { return static_cast<long>(std::trunc(d)); }

}  // namespace sonorith
