// The scorer's evaluation as a test: every minimal pair of the demo lessons, each with one
// of the learner voices in turn, and thresholds below the benchmark's figures (see
// bench/feedback_bench.cpp), so only a real loss of quality fails it. The set is fixed
// (voices, pitches, speeds) and eSpeak NG is deterministic; spoken words are cached in
// the build folder.
#include "feedback/evaluation/scorer_evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith::evaluation {
namespace {

TEST(ScorerEvaluation, RanksTheSaidWordAboveItsMinimalPairAndPlacesTheBreaks) {
  std::vector<EvaluationTrial> trials;
  std::string error;
  ASSERT_TRUE(BuildEvaluationSet(SONORITH_SOURCE_DIR "/data/American_English",
                                 SONORITH_FEEDBACK_EVALUATION_CACHE, StandardVoices(), trials, error, 1))
      << error;
  ASSERT_GE(trials.size(), 250u);
  const EvaluationReport report = EvaluateScorer(trials);
  std::cout << FormatReport(report);
  EXPECT_GE(report.scorer.all.Percent(), 95.0);
  EXPECT_GE(report.scorer.vowels.Percent(), 92.0);
  EXPECT_GE(report.scorer.consonants.Percent(), 92.0);
  EXPECT_GE(report.scorer.all.Percent(), report.baseline.all.Percent() + 5.0);
  EXPECT_GE(report.scorer.vowels.Percent(), report.baseline.vowels.Percent() + 5.0);
  EXPECT_LE(report.boundaries.mean_ms, 30.0);
  EXPECT_GE(report.boundaries.within_30ms_percent, 85.0);
  // Scores spread as the verdicts expect: the same word well above the other word.
  EXPECT_GE(report.median_score_same, report.median_score_other + 15.0);
  // The part marked as differing is the differing sound's more often than chance (a third).
  EXPECT_GE(report.worst_part.all.Percent(), 45.0);
}

TEST(ScorerEvaluation, TheDifferingSoundIsPlacedInItsPart) {
  auto phonemes = [](std::initializer_list<const char*> names) {
    std::vector<PhonemeStart> out;
    for (const char* n : names) out.push_back({n, 0});
    return out;
  };
  const auto ship = phonemes({"S", "I", "p"});
  EXPECT_EQ(DifferingPart(ship, phonemes({"S", "i:", "p"})), 1);
  EXPECT_EQ(DifferingPart(ship, phonemes({"s", "I", "p"})), 0);
  EXPECT_EQ(DifferingPart(ship, phonemes({"S", "I", "t"})), 2);
  EXPECT_EQ(DifferingPart(phonemes({"s", "t", "A@", "r"}), phonemes({"s", "t", "3:", "r"})), 1);
  EXPECT_EQ(DifferingPart(ship, ship), -1);
  EXPECT_EQ(DifferingPart(ship, phonemes({"s", "i:", "p"})), -1);  // two sounds
  EXPECT_EQ(DifferingPart(ship, phonemes({"S", "I", "p", "s"})), -1);
  EXPECT_EQ(DifferingPart(phonemes({"s", "i:"}), phonemes({"s", "I"})), -1);  // fewer than three parts
}

TEST(ScorerEvaluation, SpokenWordsAreCachedAndHomophonesLeftOut) {
  testing::TempDir dir;
  dir.Write("ex/Vowels/long_e_sound.idx", "s[ee].wav=sea,sit\n");
  const EvaluationVoices voices{{"en-us", 50, 175}, {{"en-us+m7", 35, 200}}};
  std::vector<EvaluationTrial> trials;
  std::string error;
  ASSERT_TRUE(BuildEvaluationSet(dir / "ex", dir / "cache", voices, trials, error)) << error;
  ASSERT_EQ(trials.size(), 1u);  // see/sea sound alike
  EXPECT_EQ(trials[0].pair.second, "sit");
  EXPECT_FALSE(trials[0].model.phonemes.empty());
  ASSERT_TRUE(FileExists(trials[0].said_second.path));

  // A second build reads the cache instead of speaking again.
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(trials[0].said_second.path, long_ago);
  std::vector<EvaluationTrial> again;
  ASSERT_TRUE(BuildEvaluationSet(dir / "ex", dir / "cache", voices, again, error)) << error;
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(std::filesystem::last_write_time(again[0].said_second.path), long_ago);
  EXPECT_EQ(again[0].said_second.phonemes.size(), trials[0].said_second.phonemes.size());
}

}  // namespace
}  // namespace sonorith::evaluation
