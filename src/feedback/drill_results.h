#pragma once
// The learner's listening-drill results, per word pair, kept in the user's folder so
// confused pairs keep coming back in later sessions.
//
// File "listening_drill.txt" in the user's folder, 8-bit text, one line per pair, fields
// separated by tabs:
//
//   # comment lines start with "#"
//   sheep<TAB>ship<TAB>short_i_sound<TAB>4<TAB>2<TAB>2024-05-01
//
// the two words (in byte order: a pair asked either way round is one pair), the lesson's
// sound name, right answers, wrong answers and the day of the last answer (local,
// YYYY-MM-DD). Reading skips whatever is not such a line; two lines for the same pair
// are added up. The file is rewritten atomically.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "feedback/minimal_pairs.h"

namespace sonorith {

constexpr const char* kDrillResultsFileName = "listening_drill.txt";

struct PairResults {
  std::string sound;
  long right = 0;
  long wrong = 0;
  std::string last_day;
};

class DrillResults {
 public:
  // Reads a results file into results (a missing file gives none). False when the file
  // exists but cannot be read whole; what could be read is kept.
  static bool Load(const std::string& path, DrillResults& results);
  bool Save(const std::string& path) const;

  void Record(const MinimalPair& pair, bool right, const std::string& day);
  // The results of a pair, either way round; zero counts for a pair never asked.
  PairResults Of(const MinimalPair& pair) const;
  // Right and wrong answers of every pair of a lesson sound, added up (a contrast's accuracy).
  PairResults OfSound(const std::string& sound) const;

  using Key = std::pair<std::string, std::string>;
  const std::map<Key, PairResults>& pairs() const { return pairs_; }

 private:
  static Key KeyOf(const std::string& a, const std::string& b);
  std::map<Key, PairResults> pairs_;
};

std::string DrillResultsPath(const std::string& user_folder);

}  // namespace sonorith
