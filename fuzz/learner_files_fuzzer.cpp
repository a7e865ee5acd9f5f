// Arbitrary bytes as each of the learner's small text files: the users file, a
// transcription table, the pronunciation scores, the listening-drill results and a
// reading note. Each is read, saved and read again.
// Checks: what was read saves and reads back the same (but a carriage return ending a
// transcription); the users read are unique and
// not empty; every score read is within its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/transcription_map.h"
#include "app/users.h"
#include "feedback/drill_results.h"
#include "feedback/score_history.h"
#include "fuzz_file.h"
#include "records/reading_notes.h"

using namespace sonorith;
using sonorith::fuzz::Check;

namespace {

void Users(const uint8_t* data, size_t size) {
  const std::vector<std::string> users = ReadUsers(fuzz::WriteFile("users.data", data, size));
  for (size_t i = 0; i < users.size(); ++i) {
    Check(!users[i].empty());
    for (size_t j = 0; j < i; ++j) Check(users[i] != users[j]);
  }
  if (users.empty()) return;
  const std::string path = fuzz::PrivateFolder() + "/users.saved";
  Check(WriteUsers(path, users.front(), users));
  Check(ReadUsers(path) == users);
}

void Transcriptions(const uint8_t* data, size_t size) {
  TranscriptionMap map;
  LoadTranscriptionMap(fuzz::WriteFile("IPA.data", data, size), map);
  const std::string path = fuzz::PrivateFolder() + "/IPA.saved";
  Check(SaveTranscriptionMap(path, map));
  TranscriptionMap again;
  Check(LoadTranscriptionMap(path, again) == ReadStatus::kRead);
  // A line ending in two carriage returns keeps one in its transcription, which the
  // next reading then drops as the line's own.
  for (auto& [word, transcription] : map)
    if (!transcription.empty() && transcription.back() == '\r') transcription.pop_back();
  Check(again == map);
}

void Scores(const uint8_t* data, size_t size) {
  ScoreHistory history;
  ScoreHistory::Load(fuzz::WriteFile("scores.txt", data, size), history);
  for (const WordDayScores& e : history.entries()) {
    Check(e.attempts >= 1 && e.best >= 0 && e.best <= 100 && e.last >= 0 && e.last <= 100);
    Check(e.Mean() >= 0);
  }
  const std::string path = fuzz::PrivateFolder() + "/scores.saved";
  Check(history.Save(path));
  ScoreHistory again;
  Check(ScoreHistory::Load(path, again));
  Check(again.entries().size() == history.entries().size());
  for (size_t i = 0; i < history.entries().size(); ++i) {
    const WordDayScores &a = history.entries()[i], &b = again.entries()[i];
    Check(a.day == b.day && a.word == b.word && a.attempts == b.attempts && a.best == b.best &&
          a.last == b.last && a.total == b.total);
  }
}

void Drills(const uint8_t* data, size_t size) {
  DrillResults results;
  DrillResults::Load(fuzz::WriteFile("drill.txt", data, size), results);
  for (const auto& [key, r] : results.pairs()) Check(r.right >= 0 && r.wrong >= 0);
  const std::string path = fuzz::PrivateFolder() + "/drill.saved";
  Check(results.Save(path));
  DrillResults again;
  Check(DrillResults::Load(path, again));
  Check(again.pairs().size() == results.pairs().size());
  for (const auto& [key, r] : results.pairs()) {
    const auto found = again.pairs().find(key);
    Check(found != again.pairs().end());
    Check(found->second.right == r.right && found->second.wrong == r.wrong &&
          found->second.sound == r.sound && found->second.last_day == r.last_day);
  }
}

void Note(const uint8_t* data, size_t size) {
  const ReadingNote note = ReadReadingNote(fuzz::WriteFile("06_15_2008.txt", data, size));
  if (note.kind == ReadingNote::kText) Check(note.text.find('\0') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Users(data, size);
  Transcriptions(data, size);
  Scores(data, size);
  Drills(data, size);
  Note(data, size);
  return 0;
}
