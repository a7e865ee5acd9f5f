// Listing sound files straight from the sound directories: by letter, by mask,
// and by the file dates of the learner's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "word_list_fixture.h"
#include "wordlists/date_time.h"
#include "wordlists/word_list.h"

namespace sonorith {
namespace {

using testing::TempDir;
using Lines = std::vector<std::string>;

class DirectoryListingTest : public ::testing::Test {
 protected:
  DirectoryListingTest() { list_.SetSoundsDirectories({learning_.path(), samples_.path(), sounds_.path()}); }
  // A sound file whose date is noon of the day `days_ago` days before today.
  void WriteAged(const TempDir& dir, const std::string& name, int days_ago) {
    std::string path = dir.Write(name, "RIFF");
    ASSERT_TRUE(SetFileModificationTime(path, TimeFromDateTime(TodayDateTime() - days_ago + 0.5)));
  }

  TempDir learning_, samples_, sounds_;  // the last sound directory is never listed
  WordList list_;
};

TEST_F(DirectoryListingTest, MaskListsEveryDirectoryButTheLastIgnoringCase) {
  for (const char* name : {"think.wav", "Thigh.wav", "bath.wav", "detectx1.wav", "th[i]s.wav", "thin.txt"})
    learning_.Write(name, "RIFF");
  samples_.Write("THEN.WAV", "RIFF");
  sounds_.Write("that.wav", "RIFF");
  list_.ListDirectoryWords("th*.wav");
  EXPECT_EQ(list_.Items(),
            (Lines{"^this_th[i]s.wav-" + learning_.path(), "THEN.WAV", "Thigh.wav", "think.wav"}));
  EXPECT_EQ(list_.GetSearchMask(), "th*.wav");

  // Marker files of sound discs are never listed, whatever the mask.
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.FindWord("detectx1"), -1);
  EXPECT_EQ(list_.ItemCount(), 5);
}

TEST_F(DirectoryListingTest, ADirectoryListingMakesEverySoundCountAsPresent) {
  list_.SetWordsList({"cake.wav"});
  list_.CheckFileExist(true);
  EXPECT_FALSE(list_.IsFileExist("nowhere.wav"));
  list_.ListDirectoryWords("*.wav");
  EXPECT_TRUE(list_.IsFileExist("nowhere.wav"));
}

TEST_F(DirectoryListingTest, FilterWordsDoNotApplyToDirectoryListings) {
  learning_.Write("cake.wav", "RIFF");
  learning_.Write("bat.wav", "RIFF");
  list_.SetWords({"cake"});
  list_.ListDirectoryWords("*.wav");
  EXPECT_EQ(list_.Items(), (Lines{"bat.wav", "cake.wav"}));
}

TEST_F(DirectoryListingTest, DateRangeUsesWholeDaysInclusive) {
  for (int age : {0, 1, 2, 3, 7, 8}) WriteAged(learning_, "w" + std::to_string(age) + ".wav", age);
  list_.SetListByType(1);
  const DateTime today = TodayDateTime();
  struct Case {
    DateTime start, end;
    Lines items;
  };
  const Case cases[] = {
      {today, today, {"w0.wav"}},                                              // today
      {today - 2, today - 2, {"w2.wav"}},                                      // 2 days ago, that day only
      {today - 7, today, {"w0.wav", "w1.wav", "w2.wav", "w3.wav", "w7.wav"}},  // last 7 days: eight days
      {today - 2 + 0.9, today + 0.99, {"w0.wav", "w1.wav", "w2.wav"}},         // times of day do not count
      {today, today - 2, {}},                                                  // an empty range
  };
  for (const auto& c : cases) {
    list_.SetDates(c.start, c.end);
    list_.ListDirectoryWords("*.wav");
    EXPECT_EQ(list_.Items(), c.items) << c.start - today << ".." << c.end - today;
  }
}

TEST_F(DirectoryListingTest, ReviewListShowsWordsOnTheForgettingCurveDays) {
  for (int age : {-1, 0, 1, 2, 3, 4, 5, 6, 14, 15, 16, 30, 59, 60, 61, 365})
    WriteAged(learning_, "d" + std::to_string(age) + ".wav", age);
  list_.SetListByType(2);
  list_.ListDirectoryWords("*.wav");
  Lines items = list_.Items();
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (Lines{"d0.wav", "d1.wav", "d15.wav", "d2.wav", "d30.wav", "d5.wav", "d60.wav"}));
}

TEST_F(DirectoryListingTest, ListingByAlphabet) {
  for (const char* name :
       {"cake.wav", "Apple.wav", "dog.wav", "bo+a.wav", "an+t.wav", "detectx1.wav", "axe.wav"})
    learning_.Write(name, "RIFF");
  sounds_.Write("bat.wav", "RIFF");  // the last directory is not listed
  list_.ListWordsByAlphabet("A");
  EXPECT_EQ(list_.Items(), (Lines{"an+t.wav", "Apple.wav", "axe.wav", "cake.wav"}));
  EXPECT_EQ(list_.GetSearchMask(), "*A*.wav");

  list_.ListWordsByAlphabet("E");  // marker files are skipped
  EXPECT_EQ(list_.Items(), (Lines{"Apple.wav", "axe.wav", "cake.wav"}));

  // The word length counts up to the note or the extension.
  list_.SetWordMaxMinLength(3, 2);
  list_.ListWordsByAlphabet("A");
  EXPECT_EQ(list_.Items(), (Lines{"an+t.wav", "axe.wav"}));

  // Filter words apply to alphabet listings.
  list_.SetWordMaxMinLength(0, 0);
  list_.SetWords({"apple"});
  list_.ListWordsByAlphabet("A");
  EXPECT_EQ(list_.Items(), (Lines{"Apple.wav"}));
}

TEST(DateTime, CountsDaysFromTheEndOf1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2008, 6, 15), 39614);
  const DateTime noon = EncodeDate(2008, 6, 15) + 0.5;
  EXPECT_EQ(DateTimeFromTime(TimeFromDateTime(noon)), noon);
  EXPECT_EQ(WholeDays(noon), 39614);
  EXPECT_EQ(WholeDays(-1.25), -1);
  EXPECT_EQ(TodayDateTime(), WholeDays(NowDateTime()));
}

}  // namespace
}  // namespace sonorith
