// The listening drill: seeded choices, right and wrong answers counted, confused pairs
// asked more often, and results kept per user across sessions.
#include "feedback/minimal_pair_drill.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// Five pairs, the fourth being the first pair's words swapped under another sound; the drill
// counts that as the same pair, which is why it holds four pairs and why the ship/sheep pair keeps
// index 0.
std::vector<MinimalPair> Pairs() {
  return {{"ship", "sheep", "short_i_sound", true},
          {"bat", "bet", "short_a_sound", true},
          {"think", "sink", "th_sound", false},
          {"sheep", "ship", "long_e_sound", true},  // the first pair asked the other way round
          {"van", "fan", "v_sound", false}};
}

// Asks up to count questions and stops early once Next gives none. Each answer is q.second, which
// the drill counts as right, so the words played depend only on the seed and on the drill's own
// choices.
std::vector<std::string> Played(MinimalPairDrill& drill, int count) {
  std::vector<std::string> words;
  MinimalPairDrill::Question q;
  for (int i = 0; i < count && drill.Next(q); ++i) {
    words.push_back(drill.PlayedWord(q));
    drill.Answer(q.second, "2024-05-01");
  }
  return words;
}

// Two drills with seed 42 must play the same 40 words, and seed 7 must differ. After the repeat is
// merged, four pairs of two words each give 8 distinct words.
TEST(MinimalPairDrill, ASeedGivesTheSameDrill) {
  MinimalPairDrill a(Pairs(), DrillResults(), 42), b(Pairs(), DrillResults(), 42),
      c(Pairs(), DrillResults(), 7);
  const std::vector<std::string> first = Played(a, 40);
  EXPECT_EQ(first, Played(b, 40));
  EXPECT_NE(first, Played(c, 40));
  // Both words of a pair get played.
  std::map<std::string, int> counts;
  for (const std::string& w : first) ++counts[w];
  EXPECT_EQ(counts.size(), 8u);
}

TEST(MinimalPairDrill, CountsRightAndWrongAnswers) {
  MinimalPairDrill drill(Pairs(), DrillResults(), 1);
  ASSERT_EQ(drill.pairs().size(), 4u);  // the reversed repeat is one pair
  MinimalPairDrill::Question q;
  // Answer before any Next returns false and counts nothing.
  EXPECT_FALSE(drill.Answer(false, "2024-05-01"));  // nothing asked yet
  EXPECT_EQ(drill.right() + drill.wrong(), 0);
  ASSERT_TRUE(drill.Next(q));
  EXPECT_TRUE(drill.Answer(q.second, "2024-05-01"));
  ASSERT_TRUE(drill.Next(q));
  // Answer reports whether the answer was right: the opposite of q.second is counted as wrong and
  // returns false.
  EXPECT_FALSE(drill.Answer(!q.second, "2024-05-01"));
  // A second answer to the same question returns false and is not counted, so the totals stay at
  // one right and one wrong.
  EXPECT_FALSE(drill.Answer(q.second, "2024-05-01"));  // answered already
  EXPECT_EQ(drill.right(), 1);
  EXPECT_EQ(drill.wrong(), 1);
  long kept = 0;
  // Every counted answer also goes into results(), so the kept per-pair totals add up to 2.
  for (const auto& entry : drill.results().pairs()) kept += entry.second.right + entry.second.wrong;
  EXPECT_EQ(kept, 2);
}

TEST(MinimalPairDrill, ConfusedPairsComeBackMoreOften) {
  // The learner always mixes up ship and sheep and gets every other pair right.
  MinimalPairDrill drill(Pairs(), DrillResults(), 2024);
  std::map<size_t, int> asked;
  MinimalPairDrill::Question q;
  // Starts from an index no pair has, so the first question can never match it.
  size_t last = drill.pairs().size();
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(drill.Next(q));
    EXPECT_NE(q.pair, last) << "the same pair twice running";
    last = q.pair;
    ++asked[q.pair];
    const bool confused = drill.pairs()[q.pair].first == "ship";
    // Only the ship/sheep pair is answered wrongly, each time it is asked.
    drill.Answer(confused ? !q.second : q.second, "2024-05-01");
  }
  const size_t ship = 0;
  ASSERT_EQ(drill.pairs()[ship].first, "ship");
  // Never twice running caps it at every other question; the rest share the other half.
  for (size_t p = 1; p < drill.pairs().size(); ++p) EXPECT_GT(asked[ship], 2 * asked[p]) << p;
  EXPECT_GT(drill.Weight(ship), 5 * drill.Weight(1));
}

TEST(MinimalPairDrill, KeptResultsCarryConfusionIntoTheNextSession) {
  TempDir dir;
  const std::string path = DrillResultsPath(dir.path());
  {
    DrillResults results;
    // Six wrong answers for think/sink on one day, then six right ones for sheep/ship on a later
    // day.
    for (int i = 0; i < 6; ++i) results.Record({"think", "sink", "th_sound", false}, false, "2024-05-01");
    for (int i = 0; i < 6; ++i) results.Record({"sheep", "ship", "short_i_sound", true}, true, "2024-05-02");
    ASSERT_TRUE(results.Save(path));
  }
  const std::string text = ReadFile(path);
  // Each saved line holds the two words in alphabetical order, then the sound, the right count,
  // the wrong count and the last day. The leading newline means the line cannot be the file's
  // first.
  EXPECT_NE(text.find("\nsheep\tship\tshort_i_sound\t6\t0\t2024-05-02\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nsink\tthink\tth_sound\t0\t6\t2024-05-01\n"), std::string::npos) << text;

  DrillResults loaded;
  ASSERT_TRUE(DrillResults::Load(path, loaded));
  // The lookup finds the pair with its words swapped and with an empty sound.
  EXPECT_EQ(loaded.Of({"ship", "sheep", "", true}).right, 6);  // either way round
  EXPECT_EQ(loaded.OfSound("th_sound").wrong, 6);
  MinimalPairDrill drill(Pairs(), loaded, 5);
  // The six kept wrong answers must make think/sink (index 2) weigh more than four times
  // ship/sheep (index 0).
  EXPECT_GT(drill.Weight(2), 4 * drill.Weight(0));  // think/sink before ship/sheep
}

TEST(DrillResults, ReadingSkipsJunkAndAddsUpRepeats) {
  TempDir dir;
  // Rejected lines: a comment, a word paired with itself, a count that is not a number, an
  // impossible day, too few fields, and the line without fields. Every bat/bet line is rejected,
  // so only two pairs remain.
  const std::string path = dir.Write(kDrillResultsFileName,
                                     "# comment\n"
                                     "sheep\tship\tshort_i_sound\t4\t1\t2024-05-01\n"
                                     "ship\tsheep\tshort_i_sound\t1\t1\t2024-05-03\n"  // same pair
                                     "sheep\tsheep\tx\t1\t1\t2024-05-01\n"             // a word with itself
                                     "bat\tbet\tshort_a_sound\tmany\t1\t2024-05-01\n"
                                     "bat\tbet\tshort_a_sound\t1\t1\t2024-05-99\n"
                                     "bat\tbet\tshort_a_sound\t1\n"
                                     "\x01\x02\x03\n"
                                     "van\tfan\tv_sound\t2\t3\t\n");  // no day yet is fine
  DrillResults results;
  ASSERT_TRUE(DrillResults::Load(path, results));
  ASSERT_EQ(results.pairs().size(), 2u);
  const PairResults ship = results.Of({"ship", "sheep", "", true});
  // The two ship/sheep lines add up: 4+1 right, 1+1 wrong, and the later day is kept.
  EXPECT_EQ(ship.right, 5);
  EXPECT_EQ(ship.wrong, 2);
  EXPECT_EQ(ship.last_day, "2024-05-03");
  EXPECT_EQ(results.Of({"fan", "van", "", false}).wrong, 3);
}

TEST(MinimalPairDrill, WithoutPairsThereIsNoQuestion) {
  // A word paired with itself and a pair with an empty word are both dropped, which leaves the
  // drill empty.
  MinimalPairDrill drill({{"same", "same", "", true}, {"", "x", "", true}}, DrillResults(), 1);
  MinimalPairDrill::Question q;
  EXPECT_TRUE(drill.empty());
  EXPECT_FALSE(drill.Next(q));
  EXPECT_FALSE(drill.Answer(true, "2024-05-01"));
}

}  // namespace
}  // namespace sonorith
