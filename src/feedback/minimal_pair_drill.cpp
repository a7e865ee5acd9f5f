#include "feedback/minimal_pair_drill.h"

#include <algorithm>
#include <iterator>

#include "feedback/result_files.h"

namespace sonorith {
namespace {

// A uniform number in [0, 1) from the generator's raw output, which the standard fixes
// (unlike the distributions'), so a seed gives the same drill everywhere.
double Uniform(std::mt19937& random) { return static_cast<double>(random()) / 4294967296.0; }

}  // namespace

MinimalPairDrill::MinimalPairDrill(std::vector<MinimalPair> pairs, DrillResults results, uint32_t seed)
    : results_(std::move(results)), random_(seed) {
  for (MinimalPair& pair : pairs) {
    if (!IsRecordWord(pair.first) || !IsRecordWord(pair.second) || pair.first == pair.second) continue;
    const bool known = std::any_of(pairs_.begin(), pairs_.end(), [&](const MinimalPair& p) {
      return (p.first == pair.first && p.second == pair.second) ||
             (p.first == pair.second && p.second == pair.first);
    });
    if (!known) pairs_.push_back(std::move(pair));
  }
}

double MinimalPairDrill::Weight(size_t pair) const {
  if (pair >= pairs_.size()) return 0.0;
  const PairResults r = results_.Of(pairs_[pair]);
  // Share of wrong answers, starting from an even guess for a pair never asked; a floor
  // keeps mastered pairs in the rotation.
  return 0.1 + (static_cast<double>(r.wrong) + 0.5) / (static_cast<double>(r.right + r.wrong) + 1.0);
}

bool MinimalPairDrill::Next(Question& question) {
  if (pairs_.empty()) return false;
  std::vector<double> weights(pairs_.size());
  for (size_t i = 0; i < pairs_.size(); ++i)
    weights[i] = has_last_ && pairs_.size() > 1 && i == last_pair_ ? 0.0 : Weight(i);
  double total = 0.0;
  for (double w : weights) total += w;
  double pick = Uniform(random_) * total;
  size_t chosen = pairs_.size() - 1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0.0 && pick < weights[i]) {
      chosen = i;
      break;
    }
    pick -= weights[i];
  }
  if (weights[chosen] == 0.0)  // rounding at the very end of the range
    chosen =
        static_cast<size_t>(std::distance(weights.begin(), std::max_element(weights.begin(), weights.end())));
  open_ = {chosen, Uniform(random_) >= 0.5};
  has_open_ = true;
  has_last_ = true;
  last_pair_ = chosen;
  question = open_;
  return true;
}

const std::string& MinimalPairDrill::PlayedWord(const Question& question) const {
  const MinimalPair& pair = pairs_.at(question.pair);
  return question.second ? pair.second : pair.first;
}

bool MinimalPairDrill::Answer(bool picked_second, const std::string& day) {
  if (!has_open_) return false;
  has_open_ = false;
  const bool right = picked_second == open_.second;
  ++(right ? right_ : wrong_);
  results_.Record(pairs_[open_.pair], right, day);
  return right;
}

}  // namespace sonorith
