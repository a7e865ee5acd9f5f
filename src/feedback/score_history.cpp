/*
 * Keeps a per-day, per-word tally of scores sorted by (day, word), so Find and Slot locate entries
 * by binary search and Save writes lines already in file order. Load rebuilds the tally from a
 * file, merging duplicates and dropping malformed lines, while Add counts one attempt. RecordScore
 * chains load, add and save, so the file is rewritten only when the load read it whole and the add
 * was accepted.
 */
#include "feedback/score_history.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "feedback/result_files.h"
#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// Upper bound on attempts per entry; sums are bounded by 100 times it.
constexpr long kMaxAttempts = 100000000;

// Orders by day, then word; days as YYYY-MM-DD sort in date order as plain strings, e.g.
// "2024-04-30" before "2024-05-01".
bool Before(const WordDayScores& a, const std::string& day, const std::string& word) {
  return std::tie(a.day, a.word) < std::tie(day, word);
}

}  // namespace

bool ScoreHistory::Load(const std::string& path, ScoreHistory& history) {
  history = ScoreHistory();
  std::vector<std::vector<std::string>> records;
  const bool whole = ReadResultRecords(path, records);
  for (const auto& fields : records) {
    if (fields.size() != 6 || !IsDayText(fields[0]) || !IsRecordWord(fields[1])) continue;
    long attempts = 0, best = 0, last = 0, total = 0;
    if (!ParseCount(fields[2], 1, kMaxAttempts, attempts) || !ParseCount(fields[3], 0, 100, best) ||
        !ParseCount(fields[4], 0, 100, last) || !ParseCount(fields[5], 0, 100 * kMaxAttempts, total) ||
        last > best || total > 100 * attempts)
      continue;
    // A second line for the same day and word is merged: e.g. 3 attempts summing 231 and 2 summing
    // 150 give 5 and 381. Attempts are capped at kMaxAttempts, the sum at 100 per capped attempt,
    // and last comes from the line read later.
    WordDayScores& slot = history.Slot(fields[0], fields[1]);
    slot.attempts = std::min(kMaxAttempts, slot.attempts + attempts);
    slot.best = std::max(slot.best, static_cast<int>(best));
    slot.last = static_cast<int>(last);
    slot.total = std::min(100 * slot.attempts, slot.total + total);
  }
  return whole;
}

bool ScoreHistory::Save(const std::string& path) const {
  std::string text =
      "# Sonorith pronunciation scores, one line per word and day:\n"
      "# day, word, attempts, best score, last score, sum of scores (tab-separated)\n";
  for (const WordDayScores& e : entries_)
    text += e.day + '\t' + e.word + '\t' + std::to_string(e.attempts) + '\t' + std::to_string(e.best) + '\t' +
            std::to_string(e.last) + '\t' + std::to_string(e.total) + '\n';
  return SaveFileAtomically(path, text);
}

bool ScoreHistory::Add(const std::string& day, const std::string& word, int score) {
  if (score < 0 || score > 100 || !IsDayText(day) || !IsRecordWord(word)) return false;
  WordDayScores& slot = Slot(day, word);
  // An entry at the cap refuses further attempts, so counts stay within what Load accepts.
  if (slot.attempts >= kMaxAttempts) return false;
  ++slot.attempts;
  slot.best = std::max(slot.best, score);
  slot.last = score;
  slot.total += score;
  return true;
}

std::vector<WordDayScores> ScoreHistory::OfWord(const std::string& word) const {
  std::vector<WordDayScores> days;
  for (const WordDayScores& e : entries_)
    if (e.word == word) days.push_back(e);
  return days;
}

const WordDayScores* ScoreHistory::Find(const std::string& day, const std::string& word) const {
  // The searched value 0 is ignored by the comparator, which compares each entry with the (day,
  // word) key; the result is the first entry not before that key.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), 0,
                             [&](const WordDayScores& e, int) { return Before(e, day, word); });
  return it != entries_.end() && it->day == day && it->word == word ? &*it : nullptr;
}

WordDayScores& ScoreHistory::Slot(const std::string& day, const std::string& word) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), 0,
                             [&](const WordDayScores& e, int) { return Before(e, day, word); });
  if (it != entries_.end() && it->day == day && it->word == word) return *it;
  WordDayScores fresh;
  fresh.day = day;
  fresh.word = word;
  // Inserting at the lower-bound position keeps entries_ sorted; the returned reference is valid
  // only until entries_ next grows.
  return *entries_.insert(it, fresh);
}

std::string ScoreHistoryPath(const std::string& user_folder) {
  return JoinPath(user_folder, kScoreHistoryFileName);
}

bool RecordScore(const std::string& user_folder, const std::string& word, int score, std::time_t when) {
  const std::string path = ScoreHistoryPath(user_folder);
  ScoreHistory history;
  // Short-circuit order: a failed load stops before Add, and a refused score stops before Save, so
  // the file is not rewritten in either case.
  return ScoreHistory::Load(path, history) && history.Add(DayText(when), word, score) && history.Save(path);
}

}  // namespace sonorith
