// The Find page's rules on texts: exact results, the download offer, the words
// in both lists, "Learn Words Above Only." and the page's messages.
#include "records/find_search.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sonorith {
namespace {

using Items = std::vector<std::string>;
using Pairs = std::vector<std::pair<int, int>>;

TEST(FindSearch, ExactResultsAndTheDownloadOffer) {
  EXPECT_EQ(SearchMask("th*"), "th*.wav");
  EXPECT_TRUE(HasExactResult({"cake.wav", "cat.wav"}, "cat"));
  EXPECT_FALSE(HasExactResult({"cake.wav", "cat.wav"}, "Cat"));  // exact text only
  EXPECT_FALSE(HasExactResult({"cake.wav"}, "ca*"));
  struct Case {
    Items results;
    std::string pattern;
    bool first_activation;
    bool offers;
  };
  const Case cases[] = {
      {{}, "zebra", false, true},               // a missing word: download it
      {{}, "zebra", true, false},               // never while starting up
      {{}, "", false, false},                   // nothing typed
      {{"zebras.wav"}, "zebra", false, false},  // something was found
  };
  for (const auto& c : cases)
    EXPECT_EQ(OffersDownload(c.results, c.pattern, c.first_activation), c.offers) << c.pattern;
  EXPECT_EQ(DownloadSoundAddress("sonorith://site/Links/", "zebra"),
            "sonorith://site/Links/DownloadSoundFile.php?word=zebra");
  EXPECT_EQ(DownloadSoundAddress("sonorith://site/Links/", "rock&roll's #1"),
            "sonorith://site/Links/DownloadSoundFile.php?word=rock%26roll%27s%20%231");
}

TEST(FindSearch, WordsInBothLists) {
  struct Case {
    const char* what;
    Items results, learning;
    Pairs both;  // (result index, learning index)
  };
  const Case cases[] = {
      {"none", {"a.wav", "b.wav"}, {"c.wav"}, {}},
      {"empty lists", {}, {"a.wav"}, {}},
      {"sorted lists", {"a.wav", "b.wav", "c.wav", "d.wav"}, {"b.wav", "d.wav"}, {{1, 0}, {3, 1}}},
      {"every one", {"a.wav", "b.wav"}, {"a.wav", "b.wav"}, {{0, 0}, {1, 1}}},
      // A learning word missing from the results starts the next scan from the top.
      {"reset after a miss", {"a.wav", "c.wav"}, {"c.wav", "x.wav", "a.wav"}, {{1, 0}, {0, 2}}},
      // The scan resumes where the last match was, so an earlier result is not found again.
      {"resume", {"a.wav", "c.wav"}, {"c.wav", "a.wav"}, {{1, 0}}},
      // Exact text: a different case is a different word.
      {"case", {"Cat.wav"}, {"cat.wav"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WordsInBothLists(c.results, c.learning), c.both) << c.what;
}

TEST(FindSearch, LearnWordsAboveOnly) {
  struct Case {
    bool checked, sound_1, sound_2, first_activation;
    bool uncheck, tell;
  };
  const Case cases[] = {
      // Switched on: both secondary directories go; tell unless both were in use.
      {true, true, true, false, true, false},
      {true, true, false, false, true, true},
      {true, false, false, false, true, true},
      {true, false, false, true, true, false},  // never told during start-up
      // Switched off: tell when neither secondary directory is in use.
      {false, false, false, false, false, true},
      {false, true, false, false, false, false},
      {false, false, false, true, false, false},
  };
  for (const auto& c : cases) {
    const LearnAboveOnlyStep step = LearnWordsAboveOnly(c.checked, c.sound_1, c.sound_2, c.first_activation);
    EXPECT_EQ(step.uncheck_secondary, c.uncheck);
    EXPECT_EQ(step.tell, c.tell) << c.checked << c.sound_1 << c.sound_2 << c.first_activation;
  }
}

TEST(FindSearch, Messages) {
  EXPECT_STREQ(kTypeAWordFirst, "\n\nType in a word first.");
  EXPECT_EQ(NotAddedMessage("zebra"), "\n\nThe word \"zebra\" has not been added to the your learning list.");
  EXPECT_EQ(
      NotAddedSaveAsMessage("ze*"),
      "\nThe word \"ze*\" has not been added to the your learning list. Please make sure that you save the "
      "sound file as \"ze*\"");
  EXPECT_STREQ(kDontShowTipAgain, "Don't show this tip any more.");
}

}  // namespace
}  // namespace sonorith
