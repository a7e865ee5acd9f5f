/*
 * Turns the stored score history, drill results, lesson index files and learning-list recordings
 * into the series the progress view plots. The per-word and per-sound day series both pass history
 * entries through Merge, which folds the entries of one day into a single DayScore. The sound
 * series also needs a WordSounds map, built from the exercise's index files and keyed by
 * lower-case word. Drill accuracy and due-review counts are worked out on their own, without the
 * score history.
 */
#include "feedback/progress_data.h"

#include <algorithm>
#include <cctype>

#include "content/phonetic_symbols.h"
#include "content/sound_inventory.h"
#include "feedback/minimal_pairs.h"
#include "records/review_schedule.h"
#include "utils/file_names.h"
#include "wordlists/date_time.h"
#include "wordlists/index_file.h"
#include "wordlists/word_marks.h"

namespace sonorith {
namespace {

// Lower-cases byte by byte. The unsigned char cast keeps bytes above 127 from reaching
// std::tolower as negative values, which it does not accept.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The word of an index line: hidden and no-sound marks, pattern marks, a note ("+")
// and the extension removed.
std::string WordOfLine(std::string line) {
  // Everything from the first '=' on is dropped before any other mark is looked at, so a '+' or
  // '.' after it never shortens the word.
  const size_t equals = line.find('=');
  if (equals != std::string::npos) line.resize(equals);
  while (!line.empty() && (line[0] == HIDDEN_SYM_STR[0] || line[0] == '~')) line.erase(0, 1);
  std::string word = WithoutSymbols(line);
  // The word ends at the first '+' or '.': a remaining "cat+slow.wav" gives "cat". A word that
  // itself holds a dot is cut there too.
  const size_t end = word.find_first_of("+.");
  if (end != std::string::npos) word.resize(end);
  // The result is lower case so it matches the keys that ScoredSounds and SoundProgress look up
  // with Lower(entry.word).
  return Lower(word);
}

// Lesson order of a sound: vowels first, then consonants, then anything else.
int SoundOrder(const std::string& sound) {
  // A vowel's rank is its index. Consonants come after all kVowelCount vowels. Any other sound
  // gets one shared rank past the last consonant, so all such sounds tie and keep their incoming
  // order.
  const int vowel = VowelIndex(sound);
  if (vowel >= 0) return vowel;
  const int consonant = ConsonantIndex(sound);
  if (consonant >= 0) return kVowelCount + consonant;
  return kVowelCount + kConsonantCount;
}

// Adds one history entry to the last DayScore when it has the same day, and otherwise opens a new
// one. Entries of one day must therefore arrive next to each other, or that day appears twice.
void Merge(std::vector<DayScore>& days, const WordDayScores& entry) {
  if (days.empty() || days.back().day != entry.day) days.push_back({entry.day, 0, 0.0, 0});
  DayScore& day = days.back();
  // The running mean is turned back into a sum before entry.total is added. For example, a mean of
  // 80 over 2 attempts plus an entry with a total of 180 over 2 attempts gives 340 / 4 = 85.
  const double total = day.mean * static_cast<double>(day.attempts) + static_cast<double>(entry.total);
  day.attempts += entry.attempts;
  day.best = std::max(day.best, entry.best);
  // Guards the division while no attempts have been merged, as with entries of zero attempts.
  day.mean = day.attempts > 0 ? total / static_cast<double>(day.attempts) : 0.0;
}

}  // namespace

// Keys are collected in a map, so words come out in name order. The stable sort on the latest day
// then puts the most recent first and keeps names in order within a day. YYYY-MM-DD strings
// compare correctly as text. Words are not lower-cased here, so spellings that differ only in case
// stay separate.
std::vector<std::string> ScoredWords(const ScoreHistory& history) {
  std::map<std::string, std::string> last_day;
  for (const WordDayScores& entry : history.entries())
    last_day[entry.word] = std::max(last_day[entry.word], entry.day);
  std::vector<std::string> words;
  for (const auto& [word, day] : last_day) words.push_back(word);
  std::stable_sort(words.begin(), words.end(),
                   [&](const std::string& a, const std::string& b) { return last_day[a] > last_day[b]; });
  return words;
}

std::vector<DayScore> WordProgress(const ScoreHistory& history, const std::string& word) {
  std::vector<DayScore> days;
  // Entries are merged in the order OfWord returns them, so the days come out oldest first only if
  // that order is by day.
  for (const WordDayScores& entry : history.OfWord(word)) Merge(days, entry);
  return days;
}

// Only the "Vowels" and "Consonants" folders are read, and they are found without regard to case.
// A missing folder or an unreadable index file is skipped instead of failing the whole map. A word
// listed under several sounds gets all of them in its set.
WordSounds WordSoundsOfExercise(const std::string& exercise_folder) {
  WordSounds sounds;
  for (const char* lesson : {"Vowels", "Consonants"}) {
    const std::string folder = FindFileNoCase(exercise_folder, lesson);
    if (folder.empty() || !DirectoryExists(folder)) continue;
    for (const std::string& name : ListFiles(folder, "*.idx")) {
      std::vector<std::string> lines;
      if (!ReadIndexFile(JoinPath(folder, name), lines)) continue;
      const std::string sound = SoundOfIndexFile(name);
      for (const std::string& line : lines) {
        const std::string word = WordOfLine(line);
        // Lines that reduce to an empty word are dropped, so "" never becomes a key.
        if (!word.empty()) sounds[word].insert(sound);
      }
    }
  }
  return sounds;
}

// A std::set collects each sound once, in name order. The stable sort by SoundOrder then puts the
// sounds in lesson order, and sounds outside both inventories stay alphabetical among themselves.
std::vector<std::string> ScoredSounds(const ScoreHistory& history, const WordSounds& sounds) {
  std::set<std::string> found;
  for (const WordDayScores& entry : history.entries()) {
    auto it = sounds.find(Lower(entry.word));
    if (it != sounds.end()) found.insert(it->second.begin(), it->second.end());
  }
  std::vector<std::string> ordered(found.begin(), found.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const std::string& a, const std::string& b) { return SoundOrder(a) < SoundOrder(b); });
  return ordered;
}

// An entry counts when the set for its lower-cased word contains the sound. A word holding two
// sounds adds its attempts to both sounds' series.
std::vector<DayScore> SoundProgress(const ScoreHistory& history, const WordSounds& sounds,
                                    const std::string& sound) {
  std::vector<DayScore> days;
  for (const WordDayScores& entry : history.entries()) {  // sorted by day
    auto it = sounds.find(Lower(entry.word));
    if (it != sounds.end() && it->second.count(sound)) Merge(days, entry);
  }
  return days;
}

// For example, "consonant_th_sound" loses "_sound" and then "consonant_", giving "th". Any symbol
// is then looked up from the untouched input. Underscores become spaces. A name of just "_sound"
// is left whole, because the name must be longer than the suffix.
std::string SoundLabel(const std::string& sound) {
  std::string name = sound;
  const std::string suffix = "_sound";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  const std::string prefix = "consonant_";
  // The prefix test ignores case, but exactly prefix.size() characters are erased.
  if (Lower(name).rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  std::replace(name.begin(), name.end(), '_', ' ');
  std::string symbol;
  const int vowel = VowelIndex(sound);
  // The consonant lookup runs only when the vowel lookup fails, so at most one symbol is chosen.
  const int consonant = vowel < 0 ? ConsonantIndex(sound) : -1;
  if (vowel >= 0) symbol = VowelSymbolText(vowel, Notation::kIpa);
  if (consonant >= 0) symbol = ConsonantSymbolText(consonant, Notation::kIpa);
  return symbol.empty() ? name : name + " /" + symbol + "/";
}

// Pairs with no answers are dropped, so Share never meets its zero case here. The sort puts the
// lowest share of right answers first; for equal shares, the pair with more answers comes first,
// and otherwise the pairs() order is kept.
std::vector<ContrastAccuracy> DrillAccuracy(const DrillResults& results) {
  std::vector<ContrastAccuracy> contrasts;
  for (const auto& [key, pair] : results.pairs()) {
    if (pair.right + pair.wrong <= 0) continue;
    contrasts.push_back({key.first, key.second, pair.sound, pair.right, pair.wrong});
  }
  std::stable_sort(contrasts.begin(), contrasts.end(),
                   [](const ContrastAccuracy& a, const ContrastAccuracy& b) {
                     if (a.Share() != b.Share()) return a.Share() < b.Share();
                     return a.Answers() > b.Answers();
                   });
  return contrasts;
}

// Each added day counts once for each interval in kReviewDays whose due day falls in [today, today
// + days). For example, added 10, today 12, days 60 and an interval of 5 give offset 3, while an
// interval of 0 gives −2 and is skipped.
std::vector<int> WordsDuePerDay(const std::vector<long>& added_days, long today, int days) {
  // A negative days gives an empty vector, and then no offset passes the bound below.
  std::vector<int> due(static_cast<size_t>(std::max(0, days)), 0);
  for (long added : added_days)
    for (int after : kReviewDays) {
      const long offset = added + after - today;
      if (offset >= 0 && offset < days) ++due[static_cast<size_t>(offset)];
    }
  return due;
}

// Each .wav file in the folder, except the two named files, stands for one word. It is dated by
// its file modification time, turned into a whole-day number, so a recording modified later moves
// its word's schedule.
std::vector<long> LearningListAddedDays(const std::string& learning_folder) {
  std::vector<long> days;
  for (const FileTime& file : ListFilesWithTimes(learning_folder, "*.wav")) {
    if (file.name == "detectx1.wav" || file.name == "detectx2.wav") continue;
    days.push_back(WholeDays(DateTimeFromTime(file.modified)));
  }
  return days;
}

}  // namespace sonorith
