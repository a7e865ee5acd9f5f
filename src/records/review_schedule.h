#pragma once
// The date-range labels of the learning list and the review list: which words a
// label lists, as a listing mode of the word list and a range of whole days.
#include <array>
#include <string>

#include "wordlists/date_time.h"

namespace sonorith {

// Listing modes of a learner's list (WordList::SetListByType).
enum ListingMode { kListAll = 0, kListDateRange = 1, kListForReview = 2 };

// The nine labels, in the order the selectors offer them; both start on the first.
extern const std::array<const char*, 9> kDateRangeLabels;
extern const char* const kReviewLabel;  // the forgetting-curve label

struct DateRangeChoice {
  bool known = false;  // false: not one of the nine labels: mode 1 with the previous range
  int mode = kListDateRange;
  bool has_range = false;  // mode 1: start and end are set
  DateTime start = 0, end = 0;
};

// What a label lists, counted from today (a whole day): "all time" mode 0, the
// forgetting-curve label mode 2, "today", "yesterday", "2 days ago" that single
// day, "last N days" today - N to today; both ends inclusive.
DateRangeChoice DateRangeOfLabel(const std::string& label, DateTime today);

// Days after a word was added on which it is due for review.
extern const std::array<int, 7> kReviewDays;

}  // namespace sonorith
