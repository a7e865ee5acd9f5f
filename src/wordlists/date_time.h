#pragma once
// Dates of the learner's lists, as the original date type counts them: days since
// 30 December 1899 in local time, the fractional part being the time of day
// (noon of 1 January 1900 is 2.5). Comparisons use the whole-day number.
#include <ctime>

namespace sonorith {

using DateTime = double;

DateTime EncodeDate(int year, int month, int day);
// Local date and time of a file time.
DateTime DateTimeFromTime(std::time_t t);
std::time_t TimeFromDateTime(DateTime d);
DateTime NowDateTime();
// Where NowDateTime and TodayDateTime take the time from: the system clock, or
// a replacement (tests freeze the day so that midnight cannot pass mid-test).
using NowSource = std::time_t (*)();
void SetNowSource(NowSource source);  // nullptr: the system clock
// The current time from that source.
std::time_t NowTime();
// Today with a zero time of day.
DateTime TodayDateTime();
// The whole-day number: the value truncated towards zero.
long WholeDays(DateTime d);

}  // namespace sonorith
