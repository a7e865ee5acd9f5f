/*
 * Runs a scorer and a plain baseline over the evaluation trials. It reports how often each ranks
 * the learner's A closer to the model than the learner's B, and how often the scorer's worst part
 * is the one differing phoneme. It also reports how far the scorer's carried breaks land from
 * eSpeak's phoneme starts. SoundCache analyses each WAV file once for both scorers, since one file
 * appears in many trials. PhonemeBreaks and DifferingPart both split a word into first phoneme,
 * middle and last phoneme, so the breaks passed to the scorer and the part compared with
 * worst_part line up. FormatReport turns the figures into text.
 */
#include "feedback/evaluation/scorer_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "feedback/evaluation/baseline_scorer.h"

namespace sonorith::evaluation {
namespace {

// Every sound of the set read and analysed once.
class SoundCache {
 public:
  explicit SoundCache(PronunciationScorer& scorer) : scorer_(scorer) {}
  struct Entry {
    SpeechAnalysis analysis;
    FeatureMatrix baseline;
  };
  // Each path is loaded, up to kMaxScoredSeconds, and analysed on first use only; the returned
  // reference stays valid while the cache lives.
  const Entry& Get(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return *it->second;
    AnalysisAudio audio;
    LoadAnalysisAudio(path, kMaxScoredSeconds, audio);
    auto entry = std::make_unique<Entry>();
    entry->analysis = scorer_.Analyze(audio);
    entry->baseline = baseline_.Describe(audio);
    return *entries_.emplace(path, std::move(entry)).first->second;
  }

 private:
  PronunciationScorer& scorer_;
  BaselineScorer baseline_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * (values.size() - 1) + 0.5));
  return values[index];
}

}  // namespace

BreakPositions PhonemeBreaks(const std::vector<PhonemeStart>& phonemes) {
  // Fewer than two phonemes give default breaks.
  if (phonemes.size() < 2) return {};
  // The first break is where the second phoneme starts, and the second is where the last one
  // starts: starts 0, 1200 and 3400 give {1200, 3400}. With two phonemes both breaks coincide, and
  // a last start before the first break is raised to it.
  const int first = static_cast<int>(phonemes[1].sample);
  const int last = static_cast<int>(phonemes.back().sample);
  return {first, std::max(first, last)};
}

int DifferingPart(const std::vector<PhonemeStart>& a, const std::vector<PhonemeStart>& b) {
  // Needs equal lengths of at least three, so there is a first, a middle and a last part.
  if (a.size() != b.size() || a.size() < 3) return -1;
  int differing = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].phoneme == b[i].phoneme) continue;
    // A second difference leaves no single part.
    if (differing >= 0) return -1;
    differing = static_cast<int>(i);
  }
  if (differing < 0) return -1;
  // Index 0 is part 0, the last index is part 2, and anything between is part 1: a difference at
  // index 1 or 2 of four phonemes gives part 1.
  return differing == 0 ? 0 : static_cast<size_t>(differing) + 1 == a.size() ? 2 : 1;
}

EvaluationReport EvaluateScorer(const std::vector<EvaluationTrial>& trials, const ScorerSettings& settings) {
  EvaluationReport report;
  PronunciationScorer scorer(settings);
  SoundCache cache(scorer);
  BaselineScorer baseline;
  std::vector<double> errors_ms, same_scores, other_scores;
  for (const EvaluationTrial& trial : trials) {
    const auto& model = cache.Get(trial.model.path);
    const auto& said_first = cache.Get(trial.said_first.path);
    const auto& said_second = cache.Get(trial.said_second.path);
    const BreakPositions breaks = PhonemeBreaks(trial.model.phonemes);
    const ScoreResult first = scorer.Score(model.analysis, said_first.analysis, breaks);
    const ScoreResult second = scorer.Score(model.analysis, said_second.analysis, breaks);
    // The scorer is right when A scores and B does not, or both score and A is strictly closer; an
    // unscored A is always a miss.
    const bool scorer_right = first.status == ScoreStatus::kScored &&
                              (second.status != ScoreStatus::kScored || first.distance < second.distance);
    report.scorer.Add(trial.pair.vowel, scorer_right);
    const int differing = DifferingPart(trial.model.phonemes, trial.said_second.phonemes);
    // Counted only for a single differing phoneme and a scored B, comparing A in the model voice
    // with B as the learner said it.
    if (differing >= 0 && second.status == ScoreStatus::kScored)
      report.worst_part.Add(trial.pair.vowel, second.worst_part == differing);
    if (first.status == ScoreStatus::kScored) report.same_distances.push_back(first.distance);
    if (second.status == ScoreStatus::kScored) report.other_distances.push_back(second.distance);
    // Scores are kept whatever the status, so the medians include unscored attempts.
    same_scores.push_back(first.score);
    other_scores.push_back(second.score);
    if (!scorer_right) {
      char line[200];
      std::snprintf(line, sizeof line, "%s/%s (%s, %s): %.3f vs %.3f", trial.pair.first.c_str(),
                    trial.pair.second.c_str(), trial.pair.sound.c_str(), trial.learner.Name().c_str(),
                    first.distance, second.distance);
      report.scorer_misses.push_back(line);
    }
    // The baseline has no status; a tie counts as a miss.
    const bool baseline_right = baseline.Distance(model.baseline, said_first.baseline) <
                                baseline.Distance(model.baseline, said_second.baseline);
    report.baseline.Add(trial.pair.vowel, baseline_right);
    auto& voice = report.by_voice[trial.learner.Name()];
    // first holds the scorer's tally and second the baseline's.
    voice.first.Add(scorer_right);
    voice.second.Add(baseline_right);
    ++report.trials;

    // Carried breaks against the learner's own phoneme boundaries.
    const BreakPositions expected = PhonemeBreaks(trial.said_first.phonemes);
    // Only a scored A whose phoneme count matches the model's is measured, so both break lists
    // refer to the same phonemes.
    if (first.status != ScoreStatus::kScored ||
        trial.said_first.phonemes.size() != trial.model.phonemes.size())
      continue;
    // max(1, rate) keeps a zero rate from dividing by zero; at 22050 Hz, an error of 441 samples
    // is 20 ms.
    const double ms_per_sample = 1000.0 / std::max(1, said_first.analysis.source.rate);
    errors_ms.push_back(std::fabs(first.recording_breaks.first - expected.first) * ms_per_sample);
    // When the expected breaks coincide, the second one adds nothing and is left out.
    if (expected.second != expected.first)
      errors_ms.push_back(std::fabs(first.recording_breaks.second - expected.second) * ms_per_sample);
  }
  report.median_score_same = Percentile(same_scores, 0.5);
  report.median_score_other = Percentile(other_scores, 0.5);
  BoundaryFigures& b = report.boundaries;
  b.count = static_cast<int>(errors_ms.size());
  if (b.count > 0) {
    double sum = 0.0;
    int within = 0;
    // Errors of at most 30 ms count toward the within share.
    for (double e : errors_ms) sum += e, within += e <= 30.0 ? 1 : 0;
    b.mean_ms = sum / b.count;
    b.median_ms = Percentile(errors_ms, 0.5);
    b.p90_ms = Percentile(errors_ms, 0.9);
    b.within_30ms_percent = 100.0 * within / b.count;
  }
  return report;
}

std::string FormatReport(const EvaluationReport& r) {
  char text[1024];
  std::string voices;
  for (const auto& [name, figures] : r.by_voice) {
    char line[200];
    std::snprintf(line, sizeof line, "  learner %s: scorer %.1f%%, baseline %.1f%% of %d\n", name.c_str(),
                  figures.first.Percent(), figures.second.Percent(), figures.first.total);
    voices += line;
  }
  // snprintf cuts off anything longer than the buffer.
  std::snprintf(text, sizeof text,
                "trials %d (vowel %d, consonant %d)\n"
                "scorer   ranks A above B: all %.1f%%  vowels %.1f%%  consonants %.1f%%\n"
                "baseline ranks A above B: all %.1f%%  vowels %.1f%%  consonants %.1f%%\n"
                "median score: A said %.0f, B said %.0f\n"
                "worst part is the differing sound (%d): all %.1f%%  vowels %.1f%%  consonants %.1f%%\n"
                "carried breaks (%d): mean %.1f ms  median %.1f ms  90%% %.1f ms  within 30 ms %.1f%%\n",
                r.trials, r.scorer.vowels.total, r.scorer.consonants.total, r.scorer.all.Percent(),
                r.scorer.vowels.Percent(), r.scorer.consonants.Percent(), r.baseline.all.Percent(),
                r.baseline.vowels.Percent(), r.baseline.consonants.Percent(), r.median_score_same,
                r.median_score_other, r.worst_part.all.total, r.worst_part.all.Percent(),
                r.worst_part.vowels.Percent(), r.worst_part.consonants.Percent(), r.boundaries.count,
                r.boundaries.mean_ms, r.boundaries.median_ms, r.boundaries.p90_ms,
                r.boundaries.within_30ms_percent);
  // The per-voice lines follow the summary.
  return text + voices;
}

}  // namespace sonorith::evaluation
