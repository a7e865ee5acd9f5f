#pragma once
// Measuring the scorer on an evaluation set: how often it ranks "A said" above "B said"
// against the model A (side by side with the plain baseline), and how far the model's
// breaks, carried onto "A said", land from where eSpeak put the phoneme boundaries.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "feedback/evaluation/evaluation_set.h"
#include "feedback/pronunciation_scorer.h"

namespace sonorith::evaluation {

struct Accuracy {
  int right = 0;
  int total = 0;
  double Percent() const { return total > 0 ? 100.0 * right / total : 0.0; }
  void Add(bool ok) { right += ok ? 1 : 0, ++total; }
};

struct RankingFigures {
  Accuracy all, vowels, consonants;
  void Add(bool vowel, bool ok) { all.Add(ok), (vowel ? vowels : consonants).Add(ok); }
};

struct BoundaryFigures {
  int count = 0;
  double mean_ms = 0.0;
  double median_ms = 0.0;
  double p90_ms = 0.0;
  double within_30ms_percent = 0.0;
};

struct EvaluationReport {
  int trials = 0;
  // Scores of "A said" and "B said" against the model A: their medians.
  double median_score_same = 0.0;
  double median_score_other = 0.0;
  std::vector<double> same_distances, other_distances;
  RankingFigures scorer;
  RankingFigures baseline;
  std::map<std::string, std::pair<Accuracy, Accuracy>> by_voice;  // learner voice: scorer, baseline
  BoundaryFigures boundaries;
  // "B said" where one phoneme differs from A in a word of three parts or more: how often
  // the scorer's worst part is the part holding that phoneme.
  RankingFigures worst_part;
  std::vector<std::string> scorer_misses;  // "model A: A said x, B said y" of the wrong rankings
};

// The model's breaks for the boundary measurement: the start of its second phoneme and
// of its last one (the consonant-vowel-consonant cut of most lesson words).
BreakPositions PhonemeBreaks(const std::vector<PhonemeStart>& phonemes);
// The part (0, 1, 2 as PhonemeBreaks cuts) of the one phoneme in which two words of as
// many phonemes differ; -1 when they differ in none or several, or have fewer than three.
int DifferingPart(const std::vector<PhonemeStart>& a, const std::vector<PhonemeStart>& b);

EvaluationReport EvaluateScorer(const std::vector<EvaluationTrial>& trials,
                                const ScorerSettings& settings = ScorerSettings());

// The figures as a few lines of text.
std::string FormatReport(const EvaluationReport& report);

}  // namespace sonorith::evaluation
