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
// Today with a zero time of day.
DateTime TodayDateTime();
// The whole-day number: the value truncated towards zero.
long WholeDays(DateTime d);

}  // namespace sonorith
