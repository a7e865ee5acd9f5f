/*
 * Maps a date-range label to a listing mode and, for the day-based labels, to a range of whole
 * days counted back from today. DateRangeOfLabel finds the label's index in kDateRangeLabels and
 * picks the mode from it. For indexes 2 to 8, kRanges supplies the day offsets.
 */
#include "records/review_schedule.h"

namespace sonorith {

const std::array<const char*, 9> kDateRangeLabels = {
    "all time",     "words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)",
    "today",        "yesterday",
    "2 days ago",   "last 7 days",
    "last 14 days", "last 30 days",
    "last 60 days",
};

const char* const kReviewLabel = kDateRangeLabels[1];

const std::array<int, 7> kReviewDays = {0, 1, 2, 5, 15, 30, 60};

DateRangeChoice DateRangeOfLabel(const std::string& label, DateTime today) {
  // Labels 2 to 8: the first and last day before today.
  struct Range {
    int first_ago, last_ago;
  };
  // kRanges[i - 2] belongs to label i: "last 7 days" is index 5 and gets {7, 0}.
  static const Range kRanges[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}, {14, 0}, {30, 0}, {60, 0}};
  const DateTime day = static_cast<DateTime>(WholeDays(today));
  DateRangeChoice choice;
  for (size_t i = 0; i < kDateRangeLabels.size(); ++i) {
    if (label != kDateRangeLabels[i]) continue;
    choice.known = true;
    if (i == 0) {
      choice.mode = kListAll;
    } else if (i == 1) {
      choice.mode = kListForReview;
    } else {
      choice.mode = kListDateRange;
      choice.has_range = true;
      // Example: with today's whole day at 100, "last 7 days" gives start 93 and end 100, and
      // "yesterday" gives 99 to 99.
      choice.start = day - kRanges[i - 2].first_ago;
      choice.end = day - kRanges[i - 2].last_ago;
    }
    return choice;
  }
  // No label matched, so known stays false and the defaults come back: mode 1 and no range.
  return choice;
}

}  // namespace sonorith
