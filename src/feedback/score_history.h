#pragma once
// The learner's pronunciation scores, kept per word and per day in the user's folder so
// progress can be seen.
//
// File "pronunciation_scores.txt" in the user's folder, 8-bit text, one line per word
// and day, fields separated by tabs:
//
//   # comment lines start with "#"
//   2024-05-01<TAB>ship<TAB>3<TAB>82<TAB>75<TAB>231
//
// day (local, YYYY-MM-DD), word, attempts (1 or more), best score, last score (0..100)
// and the sum of that day's scores (for the mean). Lines are sorted by day, then word.
// Reading skips whatever is not such a line (wrong field count, numbers out of range,
// bad days, binary junk); two lines for the same word and day are merged. The file is
// rewritten atomically.
#include <ctime>
#include <string>
#include <vector>

namespace sonorith {

constexpr const char* kScoreHistoryFileName = "pronunciation_scores.txt";

struct WordDayScores {
  std::string day;
  std::string word;
  long attempts = 0;
  int best = 0;
  int last = 0;
  long total = 0;
  double Mean() const { return attempts > 0 ? static_cast<double>(total) / attempts : 0.0; }
};

class ScoreHistory {
 public:
  // Reads a history file into history (a missing file gives an empty one). False when
  // the file exists but cannot be read whole; what could be read is kept.
  static bool Load(const std::string& path, ScoreHistory& history);
  // Writes the history atomically; false leaves the old file as it was.
  bool Save(const std::string& path) const;

  // Counts one attempt; false (and nothing kept) for a score outside 0..100, a bad day
  // or a word that cannot stand in the file.
  bool Add(const std::string& day, const std::string& word, int score);

  // Every word and day, sorted by day, then word.
  const std::vector<WordDayScores>& entries() const { return entries_; }
  // The days of one word, oldest first.
  std::vector<WordDayScores> OfWord(const std::string& word) const;
  const WordDayScores* Find(const std::string& day, const std::string& word) const;

 private:
  WordDayScores& Slot(const std::string& day, const std::string& word);
  std::vector<WordDayScores> entries_;
};

// The history file of a user's folder.
std::string ScoreHistoryPath(const std::string& user_folder);

// Reads the user's history, adds a score for the day of when and saves it. False, with
// the file untouched, when the file cannot be read or written.
bool RecordScore(const std::string& user_folder, const std::string& word, int score, std::time_t when);

}  // namespace sonorith
