#pragma once
// What the progress view draws, from the learner's kept results: pronunciation scores
// per word and per lesson sound over the days, listening-drill accuracy per contrast,
// and how many words of the learning list fall due for review on each coming day.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "feedback/drill_results.h"
#include "feedback/score_history.h"

namespace sonorith {

struct DayScore {
  std::string day;  // YYYY-MM-DD
  int best = 0;
  double mean = 0.0;
  long attempts = 0;
};

// Words with scores, the most recently practised first (then by name).
std::vector<std::string> ScoredWords(const ScoreHistory& history);
// One word's days, oldest first.
std::vector<DayScore> WordProgress(const ScoreHistory& history, const std::string& word);

// The lesson sounds whose lists hold each word (words in lower case).
using WordSounds = std::map<std::string, std::set<std::string>>;
// Reads the "Vowels" and "Consonants" index files of an exercise folder (the learner's copy).
WordSounds WordSoundsOfExercise(const std::string& exercise_folder);
// Sounds with at least one scored word, in lesson order (vowels, then consonants).
std::vector<std::string> ScoredSounds(const ScoreHistory& history, const WordSounds& sounds);
// A sound's days, oldest first: every attempt at a word holding the sound counts.
std::vector<DayScore> SoundProgress(const ScoreHistory& history, const WordSounds& sounds,
                                    const std::string& sound);
// A sound's name for people: "short i /ɪ/", "th /θ/" (UTF-8).
std::string SoundLabel(const std::string& sound);

struct ContrastAccuracy {
  std::string first, second, sound;
  long right = 0, wrong = 0;
  long Answers() const { return right + wrong; }
  double Share() const { return Answers() > 0 ? static_cast<double>(right) / Answers() : 0.0; }
};
// Every pair answered at least once: least accurate first, then most answered, then by name.
std::vector<ContrastAccuracy> DrillAccuracy(const DrillResults& results);

// Reviews due on each of the days days from today on: a word added on day a is due on
// a + each of the review days (0, 1, 2, 5, 15, 30, 60). Days are whole-day numbers.
std::vector<int> WordsDuePerDay(const std::vector<long>& added_days, long today, int days);
// The added days of the learning list (its folder's word recordings, by file date).
std::vector<long> LearningListAddedDays(const std::string& learning_folder);

}  // namespace sonorith
