// Kept pronunciation scores: per word and day, saved atomically, read tolerantly.
#include "feedback/score_history.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "feedback/result_files.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Three scores for ship on one day fold into one entry: attempts 3, best the highest (82), last
// the latest (75), and Mean the total over the attempts, (60 + 82 + 75) / 3 = 217 / 3. Other days
// and other words get entries of their own.
TEST(ScoreHistory, CountsAttemptsBestLastAndMeanPerWordAndDay) {
  ScoreHistory history;
  EXPECT_TRUE(history.Add("2024-05-01", "ship", 60));
  EXPECT_TRUE(history.Add("2024-05-01", "ship", 82));
  EXPECT_TRUE(history.Add("2024-05-01", "ship", 75));
  EXPECT_TRUE(history.Add("2024-04-30", "sheep", 40));
  EXPECT_TRUE(history.Add("2024-05-02", "ship", 90));
  const WordDayScores* day = history.Find("2024-05-01", "ship");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->attempts, 3);
  EXPECT_EQ(day->best, 82);
  EXPECT_EQ(day->last, 75);
  EXPECT_DOUBLE_EQ(day->Mean(), 217.0 / 3);
  // Ship has entries on 2024-05-01 and 2024-05-02, and OfWord returns them in day order, so index
  // 1 is the later day.
  ASSERT_EQ(history.OfWord("ship").size(), 2u);
  EXPECT_EQ(history.OfWord("ship")[1].day, "2024-05-02");
  // Sorted by day, then word.
  EXPECT_EQ(history.entries().front().word, "sheep");
  // What cannot be kept is refused.
  EXPECT_FALSE(history.Add("2024-05-01", "ship", 101));
  // Scores outside 0 to 100 and days that are not real dates are refused, as 2024-02-30 is next.
  EXPECT_FALSE(history.Add("2024-05-01", "ship", -1));
  EXPECT_FALSE(history.Add("2024-02-30", "ship", 50));
  // A tab inside the word would split its saved line into extra fields, and an empty word has
  // nothing to key on, so both are refused.
  EXPECT_FALSE(history.Add("2024-05-01", "two\twords", 50));
  EXPECT_FALSE(history.Add("2024-05-01", "", 50));
  // Refused adds leave the existing entry as it was, still with three attempts.
  EXPECT_EQ(history.Find("2024-05-01", "ship")->attempts, 3);
}

// A saved line holds day, word, attempts, best, last and total, tab-separated, where the total is
// 82 + 75 = 157. The file opens with a '#' line, so the data line is looked for after a line feed.
TEST(ScoreHistory, SavesAndReadsBackTheDocumentedFormat) {
  TempDir dir;
  ScoreHistory history;
  history.Add("2024-05-01", "ship", 82);
  history.Add("2024-05-01", "ship", 75);
  const std::string path = ScoreHistoryPath(dir.path());
  ASSERT_TRUE(history.Save(path));
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("\n2024-05-01\tship\t2\t82\t75\t157\n"), std::string::npos) << text;
  EXPECT_EQ(text[0], '#');
  ScoreHistory again;
  // Load fills the history it is given, and the two adds come back as one entry.
  ASSERT_TRUE(ScoreHistory::Load(path, again));
  ASSERT_EQ(again.entries().size(), 1u);
  EXPECT_EQ(again.entries()[0].total, 157);
  // After Save the folder holds only the history file, so nothing written on the way is left
  // behind.
  EXPECT_EQ(ListDirectory(dir.path()).size(), 1u);  // no temporary file left
}

TEST(ScoreHistory, ReadingSkipsJunkAndMergesRepeats) {
  TempDir dir;
  const std::string path =
      dir.Write(kScoreHistoryFileName,
                "# comment\n"
                "2024-05-01\tship\t2\t82\t75\t157\n"
                "\n"
                "2024-05-01\tship\t1\t90\t90\t90\r\n"  // the same word and day again, with CRLF
                "2024-05-01\tsheep\t2\t82\t75\n"       // a field short
                "2024-05-01\tsheep\t2\t82\t75\t157\textra\n"
                "2024-13-01\tsheep\t1\t50\t50\t50\n"   // no such month
                "2024-05-01\tsheep\t0\t50\t50\t50\n"   // no attempts
                "2024-05-01\tsheep\t1\t150\t50\t50\n"  // best above 100
                "2024-05-01\tsheep\t1\t40\t50\t50\n"   // last above best
                "2024-05-01\tsheep\t1\t50\t50\t500\n"  // sum above 100 a try
                "2024-05-01\tsheep\t-1\t50\t50\t50\n"
                "2024-05-01\tsh\x01p\t1\t50\t50\t50\n"
                "\xff\xfe\x00\x01 binary junk\n" +
                    std::string(3000, 'x') + "\n" +
                    "2024-05-02\tcat\t1\t70\t70\t70");  // the last line needs no line feed
  // Of all those lines only the two ship lines and the final cat line are kept, and the two ship
  // lines merge into one entry.
  ScoreHistory history;
  ASSERT_TRUE(ScoreHistory::Load(path, history));
  ASSERT_EQ(history.entries().size(), 2u);
  const WordDayScores* ship = history.Find("2024-05-01", "ship");
  ASSERT_NE(ship, nullptr);
  // The merged ship entry: attempts 2 + 1 = 3, best the larger of 82 and 90, last from the later
  // line (90), and total 157 + 90 = 247.
  EXPECT_EQ(ship->attempts, 3);
  EXPECT_EQ(ship->best, 90);
  EXPECT_EQ(ship->last, 90);
  EXPECT_EQ(ship->total, 247);
  EXPECT_NE(history.Find("2024-05-02", "cat"), nullptr);
}

// RecordScore loads what is already saved, adds the score to the day DayText(when) gives and saves
// again, so two calls leave one entry with two attempts.
TEST(ScoreHistory, RecordScoreAddsToTodayAndNeverLosesAFileItCannotRead) {
  TempDir dir;
  const std::time_t when = 1714564800;  // 2024-05-01 12:00 UTC
  ASSERT_TRUE(RecordScore(dir.path(), "ship", 70, when));
  ASSERT_TRUE(RecordScore(dir.path(), "ship", 80, when));
  ScoreHistory history;
  ASSERT_TRUE(ScoreHistory::Load(ScoreHistoryPath(dir.path()), history));
  ASSERT_EQ(history.entries().size(), 1u);
  EXPECT_EQ(history.entries()[0].day, DayText(when));
  EXPECT_EQ(history.entries()[0].attempts, 2);

  // A file too large to be a score history is left alone rather than rewritten half.
  TempDir big;
  // The file is ten bytes over kMaxResultFileBytes, so RecordScore refuses it and the file keeps
  // its full size.
  const std::string huge(kMaxResultFileBytes + 10, '#');
  const std::string path = big.Write(kScoreHistoryFileName, huge);
  EXPECT_FALSE(RecordScore(big.path(), "ship", 70, when));
  EXPECT_EQ(ReadFile(path).size(), huge.size());
  // A folder that is not there: nothing written, no crash.
  EXPECT_FALSE(RecordScore(dir / "missing", "ship", 70, when));
}

// Only zero-padded year-month-day texts of real dates pass. 2024 and 2000 are leap years, 2023 and
// 1900 are not, April has 30 days, and year 0000 is refused.
TEST(ResultFiles, DaysAreRealDatesInOneForm) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (const Case c : {Case{"2024-05-01", true}, Case{"2024-02-29", true}, Case{"2023-02-29", false},
                       Case{"2000-02-29", true}, Case{"1900-02-29", false}, Case{"2024-04-31", false},
                       Case{"2024-5-01", false}, Case{"2024-05-01x", false}, Case{"abcd-ef-gh", false},
                       Case{"", false}, Case{"0000-01-01", false}}) {
    EXPECT_EQ(IsDayText(c.text), c.valid) << c.text;
  }
  // Whatever day DayText produces for time 0 is itself a valid day text.
  EXPECT_TRUE(IsDayText(DayText(0)));
}

}  // namespace
}  // namespace sonorith
