#pragma once
// The minimal-pair listening drill: the program plays one of two words that differ in
// one sound (ship, sheep), the learner picks which was heard, and a running score is
// kept. Pairs the learner confuses come back more often: a pair's chance grows with its
// share of wrong answers, in this session and in the kept results. Choices come from a
// seeded generator, so a drill can be replayed exactly.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "feedback/drill_results.h"
#include "feedback/minimal_pairs.h"

namespace sonorith {

class MinimalPairDrill {
 public:
  // Pairs asked the other way round (sheep/ship after ship/sheep) are asked as one.
  MinimalPairDrill(std::vector<MinimalPair> pairs, DrillResults results, uint32_t seed);

  bool empty() const { return pairs_.empty(); }
  const std::vector<MinimalPair>& pairs() const { return pairs_; }

  struct Question {
    size_t pair = 0;      // index into pairs()
    bool second = false;  // the pair's second word is the one played
  };
  // Picks the next pair and word (never the same pair twice running when there are
  // others) and makes it the open question; false when there are no pairs.
  bool Next(Question& question);
  // The word to play for a question.
  const std::string& PlayedWord(const Question& question) const;

  // The learner's pick for the open question (picked_second: the second word); counts
  // it on day and closes the question. False when wrong or when no question is open.
  bool Answer(bool picked_second, const std::string& day);

  int right() const { return right_; }
  int wrong() const { return wrong_; }
  const DrillResults& results() const { return results_; }

  // How likely a pair is to be chosen, relative to the others.
  double Weight(size_t pair) const;

 private:
  std::vector<MinimalPair> pairs_;
  DrillResults results_;
  std::mt19937 random_;
  Question open_;
  bool has_open_ = false;
  bool has_last_ = false;
  size_t last_pair_ = 0;
  int right_ = 0;
  int wrong_ = 0;
};

}  // namespace sonorith
