// Which learning-list words each date-range label lists, and the review
// schedule, on files dated by the test in a zone with daylight-saving time.
#include "records/review_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "records/learning_list.h"

#include "support/frozen_clock.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "wordlists/word_list.h"

namespace sonorith {
namespace {

using testing::FrozenClock;
using testing::LocalTime;
using testing::ScopedTimeZone;
using testing::TempDir;

// Central Europe: summer time began on 31 March 2024 (a 23-hour day).
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets a fixed zone and clock so that "today" never depends on when the test runs. zone_ and
// clock_ are declared first, so they are constructed before the folders and the list and destroyed
// after them.
class LearningFolderDays : public ::testing::Test {
 protected:
  // "Today" is 20 April 2024 at noon; 61 days back lies before the clock change.
  LearningFolderDays() : zone_(kZone), clock_(LocalTime(2024, 4, 20, 12, 0)) {
    // learning_ comes first. A later test shows that the last folder given is never listed.
    list_.SetSoundsDirectories({learning_.path(), sounds_.path()});
  }

  // Two words per day: added just after midnight and at 23:59 of the day `ago` days before today.
  void AddWordsOfDay(int ago) {
    // The two files sit at 00:01 and 23:59 of the same day. Counting by elapsed hours instead of
    // calendar dates would split the pair, especially across the 23-hour day. When ago is -1 the
    // files are dated tomorrow.
    for (const auto& [suffix, hour, minute] : {std::tuple{"a", 0, 1}, std::tuple{"b", 23, 59}}) {
      const std::string path = learning_.Write(Name(ago, suffix), "RIFF");
      ASSERT_TRUE(SetFileModificationTime(path, LocalTime(2024, 4, 20 - ago, hour, minute)));
    }
  }
  static std::string Name(int ago, const char* suffix) { return "d" + std::to_string(ago) + suffix + ".wav"; }

  // The days (before today) whose words the list shows; both words of a day or neither.
  std::set<int> ListedDays() {
    // Relists the folder on each call, so the list reflects the current mode and dates.
    list_.ListDirectoryWords("*.wav");
    const std::vector<std::string> items = list_.Items();
    const std::set<std::string> listed(items.begin(), items.end());
    std::set<int> days;
    // The range covers tomorrow (-1) through the oldest day written (61).
    for (int ago = -1; ago <= 61; ++ago) {
      const bool a = listed.count(Name(ago, "a")) > 0;
      const bool b = listed.count(Name(ago, "b")) > 0;
      EXPECT_EQ(a, b) << "day " << ago << ": the time of day must not count";
      if (a) days.insert(ago);
    }
    return days;
  }

  ScopedTimeZone zone_;
  FrozenClock clock_;
  TempDir learning_, sounds_;
  WordList list_;
};

// The days listed must match kReviewDays, which are 0, 1, 2, 5, 15, 30 and 60.
TEST_F(LearningFolderDays, ReviewListShowsWordsOnlyOnTheForgettingCurveDays) {
  for (int ago = -1; ago <= 61; ++ago) AddWordsOfDay(ago);
  list_.SetListByType(kListForReview);
  EXPECT_EQ(ListedDays(), (std::set<int>{0, 1, 2, 5, 15, 30, 60}));
  EXPECT_EQ(std::set<int>(kReviewDays.begin(), kReviewDays.end()), (std::set<int>{0, 1, 2, 5, 15, 30, 60}));
}

// Only "all time" also lists tomorrow's words. The "last N days" labels include both ends of the
// range, so each lists N + 1 days.
TEST_F(LearningFolderDays, EachLabelListsItsDays) {
  for (int ago = -1; ago <= 61; ++ago) AddWordsOfDay(ago);
  auto days = [](int first, int last) {
    std::set<int> s;
    for (int d = first; d <= last; ++d) s.insert(d);
    return s;
  };
  struct Case {
    const char* label;
    std::set<int> days;
  };
  const Case cases[] = {
      {"all time", days(-1, 61)},
      {"words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)", {0, 1, 2, 5, 15, 30, 60}},
      {"today", {0}},
      {"yesterday", {1}},
      {"2 days ago", {2}},
      {"last 7 days", days(0, 7)},  // eight calendar days, today included
      {"last 14 days", days(0, 14)},
      {"last 30 days", days(0, 30)},
      {"last 60 days", days(0, 60)},
  };
  for (const auto& c : cases) {
    // Only the range labels carry dates. "all time" and the review label set just a mode.
    const DateRangeChoice choice = DateRangeOfLabel(c.label, TodayDateTime());
    ASSERT_TRUE(choice.known) << c.label;
    list_.SetListByType(choice.mode);
    // The dates are applied only for the range labels.
    if (choice.has_range) list_.SetDates(choice.start, choice.end);
    EXPECT_EQ(ListedDays(), c.days) << c.label;
  }
}

// One folder reading is shared by two lists with different masks. "d?a.wav" matches only the "a"
// file of single-digit days, so the week list gets days 0, 1, 3 and 5, and day 9 falls outside the
// week. The review list gets both files of days 0, 1 and 5, since days 3 and 9 are not review
// days.
TEST_F(LearningFolderDays, OneReadingOfTheFolderServesBothLists) {
  for (int ago : {0, 1, 3, 5, 9}) AddWordsOfDay(ago);
  const auto listings = WordList::ReadListedDirectories({learning_.path(), sounds_.path()}, "*.wav", true);
  ASSERT_EQ(listings.size(), 1u);  // the last directory is never listed
  WordList review;
  review.SetListByType(kListForReview);
  const DateRangeChoice week = DateRangeOfLabel("last 7 days", TodayDateTime());
  list_.SetListByType(week.mode);
  list_.SetDates(week.start, week.end);
  list_.ListDirectoryWordsFrom("d?a.wav", listings);  // the learning list's own mask
  review.ListDirectoryWordsFrom("*.wav", listings);
  EXPECT_EQ(list_.Items(), (std::vector<std::string>{"d0a.wav", "d1a.wav", "d3a.wav", "d5a.wav"}));
  EXPECT_EQ(review.Items(),
            (std::vector<std::string>{"d0a.wav", "d0b.wav", "d1a.wav", "d1b.wav", "d5a.wav", "d5b.wav"}));
}

// The dates 1850, the epoch, 2200 and tomorrow's midnight fall in neither the review days nor the
// last 60 days. kListAll still shows all four files.
TEST_F(LearningFolderDays, WordsDatedFarInThePastOrFutureAreNeverDue) {
  struct Dated {
    const char* name;
    std::time_t when;
  };
  const Dated files[] = {
      {"ancient.wav", LocalTime(1850, 3, 1, 12, 0)},
      {"epoch.wav", 0},
      {"future.wav", LocalTime(2200, 1, 1, 12, 0)},
      {"tomorrow.wav", LocalTime(2024, 4, 21, 0, 0)},
  };
  for (const auto& f : files) ASSERT_TRUE(SetFileModificationTime(learning_.Write(f.name, "RIFF"), f.when));
  list_.SetListByType(kListForReview);
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.ItemCount(), 0);
  const DateRangeChoice sixty = DateRangeOfLabel("last 60 days", TodayDateTime());
  list_.SetListByType(sixty.mode);
  list_.SetDates(sixty.start, sixty.end);
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.ItemCount(), 0);
  list_.SetListByType(kListAll);
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.ItemCount(), 4);
}

// The old copy is dated 8 April, 12 days back, which is not a review day. Adding the word again
// must set the copy's time to the frozen clock's noon, which makes it due today.
TEST_F(LearningFolderDays, ReAddingAWordDatesItToday) {
  // Added 12 days ago: due on no day near now; added again: due today.
  TempDir install;
  install.Write("Sounds/Samples/cake.wav", "model");
  const std::string copy = learning_.Write("cake.wav", "old");
  ASSERT_TRUE(SetFileModificationTime(copy, LocalTime(2024, 4, 8, 9, 0)));
  list_.SetListByType(kListForReview);
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.ItemCount(), 0);

  // The folder list passes the install tree third and the learning folder fourth. The install tree
  // holds the model file under Sounds/Samples.
  ASSERT_TRUE(AddWordFileToLearningList("cake.wav", {"", "", install.path(), learning_.path()}));
  EXPECT_EQ(FileModificationTime(copy), LocalTime(2024, 4, 20, 12, 0));
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.Items(), std::vector<std::string>{"cake.wav"});
}

// Ranges are given as whole days before today. DateTime values are plain day numbers, so
// subtracting whole days from today yields the expected start and end.
TEST(DateRangeLabels, NineLabelsInOrderAndTheirRanges) {
  const DateTime today = EncodeDate(2008, 6, 15);
  ASSERT_EQ(kDateRangeLabels.size(), 9u);
  EXPECT_STREQ(kDateRangeLabels[0], "all time");
  EXPECT_STREQ(kReviewLabel, kDateRangeLabels[1]);
  struct Case {
    const char* label;
    int mode;
    bool has_range;
    double start, end;  // days before today
  };
  const Case cases[] = {
      {"all time", kListAll, false, 0, 0},
      {"words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)", kListForReview, false, 0, 0},
      {"today", kListDateRange, true, 0, 0},
      {"yesterday", kListDateRange, true, 1, 1},
      {"2 days ago", kListDateRange, true, 2, 2},
      {"last 7 days", kListDateRange, true, 7, 0},
      {"last 14 days", kListDateRange, true, 14, 0},
      {"last 30 days", kListDateRange, true, 30, 0},
      {"last 60 days", kListDateRange, true, 60, 0},
  };
  for (const auto& c : cases) {
    // A time of day in "today" changes nothing.
    const DateRangeChoice choice = DateRangeOfLabel(c.label, today + 0.75);
    EXPECT_TRUE(choice.known) << c.label;
    EXPECT_EQ(choice.mode, c.mode) << c.label;
    EXPECT_EQ(choice.has_range, c.has_range) << c.label;
    if (c.has_range) {
      EXPECT_EQ(choice.start, today - c.start) << c.label;
      EXPECT_EQ(choice.end, today - c.end) << c.label;
    }
  }
  // Any other text: the date-range mode with the range left as it was.
  for (const char* other : {"", "All time", "last 8 days"}) {
    const DateRangeChoice choice = DateRangeOfLabel(other, today);
    EXPECT_FALSE(choice.known);
    EXPECT_EQ(choice.mode, kListDateRange);
    EXPECT_FALSE(choice.has_range);
  }
}

}  // namespace
}  // namespace sonorith
