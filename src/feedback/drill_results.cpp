/*
 * Keeps listening-drill counts per unordered word pair in a map keyed by the byte-ordered pair, so
 * asking either way round updates one entry. Load resets the map and rebuilds it from
 * tab-separated records. Record adds one answer, Of and OfSound read back one pair or the sum over
 * a lesson sound, and Save writes the whole map back atomically. Counts are capped at kMaxAnswers,
 * and days are YYYY-MM-DD text compared as strings, whose byte order is date order.
 */
#include "feedback/drill_results.h"

#include <algorithm>

#include "feedback/result_files.h"
#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

constexpr long kMaxAnswers = 100000000;

// An empty sound name is accepted; otherwise it must pass the same check as the pair's words.
bool IsSoundName(const std::string& sound) { return sound.empty() || IsRecordWord(sound); }

}  // namespace

DrillResults::Key DrillResults::KeyOf(const std::string& a, const std::string& b) {
  // ("ship", "sheep") and ("sheep", "ship") both give ("sheep", "ship").
  return a < b ? Key(a, b) : Key(b, a);
}

bool DrillResults::Load(const std::string& path, DrillResults& results) {
  results = DrillResults();
  std::vector<std::vector<std::string>> records;
  const bool whole = ReadResultRecords(path, records);
  for (const auto& f : records) {
    long right = 0, wrong = 0;
    // A line with the wrong field count, a bad word, one word twice, a bad count or a malformed
    // day is skipped, not treated as a failure.
    if (f.size() != 6 || !IsRecordWord(f[0]) || !IsRecordWord(f[1]) || f[0] == f[1] || !IsSoundName(f[2]) ||
        !ParseCount(f[3], 0, kMaxAnswers, right) || !ParseCount(f[4], 0, kMaxAnswers, wrong) ||
        !(f[5].empty() || IsDayText(f[5])))
      continue;
    PairResults& slot = results.pairs_[KeyOf(f[0], f[1])];
    // For duplicate lines, the first sound name kept wins, the counts add up and the later day
    // wins; an empty day is below any day text.
    if (slot.sound.empty()) slot.sound = f[2];
    slot.right = std::min(kMaxAnswers, slot.right + right);
    slot.wrong = std::min(kMaxAnswers, slot.wrong + wrong);
    slot.last_day = std::max(slot.last_day, f[5]);
  }
  // The result only tells whether the file was read completely; skipped lines do not make it
  // false.
  return whole;
}

bool DrillResults::Save(const std::string& path) const {
  std::string text =
      "# Sonorith listening drill, one line per word pair:\n"
      "# first word, second word, lesson sound, right answers, wrong answers, last day (tab-separated)\n";
  for (const auto& [key, r] : pairs_)
    text += key.first + '\t' + key.second + '\t' + r.sound + '\t' + std::to_string(r.right) + '\t' +
            std::to_string(r.wrong) + '\t' + r.last_day + '\n';
  return SaveFileAtomically(path, text);
}

void DrillResults::Record(const MinimalPair& pair, bool right, const std::string& day) {
  if (!IsRecordWord(pair.first) || !IsRecordWord(pair.second) || pair.first == pair.second) return;
  PairResults& slot = pairs_[KeyOf(pair.first, pair.second)];
  if (slot.sound.empty() && IsSoundName(pair.sound)) slot.sound = pair.sound;
  long& count = right ? slot.right : slot.wrong;
  count = std::min(kMaxAnswers, count + 1);
  // A day that is not valid text leaves last_day unchanged, while the count still goes up.
  if (IsDayText(day)) slot.last_day = std::max(slot.last_day, day);
}

PairResults DrillResults::Of(const MinimalPair& pair) const {
  auto it = pairs_.find(KeyOf(pair.first, pair.second));
  if (it != pairs_.end()) return it->second;
  // An unknown pair gets zero counts but carries the pair's own sound.
  PairResults none;
  none.sound = pair.sound;
  return none;
}

PairResults DrillResults::OfSound(const std::string& sound) const {
  PairResults sum;
  sum.sound = sound;
  for (const auto& entry : pairs_) {
    // The match is exact, so an empty sound adds up the pairs stored without one.
    if (entry.second.sound != sound) continue;
    sum.right += entry.second.right;
    sum.wrong += entry.second.wrong;
    sum.last_day = std::max(sum.last_day, entry.second.last_day);
  }
  return sum;
}

std::string DrillResultsPath(const std::string& user_folder) {
  return JoinPath(user_folder, kDrillResultsFileName);
}

}  // namespace sonorith
