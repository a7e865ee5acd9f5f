/*
 * Builds the table of file kinds that the reliability tests run over, each with a writer that
 * feeds one of the program's save functions data derived only from the version number. Count and
 * Word turn a version into an entry count and unique words, so a version always gives the same
 * input and versions give inputs of different sizes. SavedFileKinds builds the table once, on its
 * first call.
 */
#include "reliability/saved_file_kinds.h"

#include <fstream>

#include "app/profile.h"
#include "app/transcription_map.h"
#include "app/user_info.h"
#include "app/users.h"
#include "audio/break_file.h"
#include "audio/wav_writer.h"
#include "feedback/drill_results.h"
#include "feedback/score_history.h"
#include "records/mistake_file.h"
#include "records/playlist_export.h"
#include "records/reading_notes.h"
#include "records/word_list_file.h"
#include "utils/file_names.h"
#include "wordlists/copy_word_file.h"
#include "wordlists/word_list.h"

namespace sonorith::reliability {
namespace {

// How many entries version v holds: 1 for version 0, up to kLargestVersion + 1.
int Count(int version) { return version % (kLargestVersion + 1) + 1; }

// A word unique to version and i, of a length that varies with both.
std::string Word(int version, int i) {
  // Word(3, 5) is "word3x5" followed by 5 % 7 + 3 = 8 copies of 'a' + 5, giving "word3x5ffffffff";
  // the digits make each word unique and the letters vary its length.
  return "word" + std::to_string(version) + "x" + std::to_string(i) + std::string(i % 7 + 3, 'a' + i % 26);
}

std::vector<std::string> Words(int version) {
  std::vector<std::string> words;
  // Version 0 gives one word, version 40 gives 41, and version 41 wraps back to one.
  for (int i = 0; i < Count(version); ++i) words.push_back(Word(version, i));
  return words;
}

bool SaveSettings(const std::string& path, int version) {
  Profile profile;
  ProfileSection section("Settings");
  section.SetInt("version", version);
  for (int i = 0; i < Count(version) * 4; ++i)
    section.AppendItem(ProfileItem("item" + std::to_string(i), std::string(100, 'a' + i % 26)));
  section.SetInt("end", version);
  profile.AddSection(section);
  // Save runs only when CreateForWriting returned 0, and the kind succeeds only when both calls
  // returned 0.
  return profile.CreateForWriting(path) == 0 && profile.Save() == 0;
}

bool SaveUsers(const std::string& path, int version) {
  std::vector<std::string> others = Words(version);
  for (auto& name : others) name += std::string(100, 'u');
  return WriteUsers(path, "learner" + std::to_string(version), others);
}

bool SaveUserInformation(const std::string& path, int version) {
  UserInfo info;
  info.login = "learner" + std::to_string(version);
  info.exercise_index = version;
  // Each value is one line of the file, whose lines are at most 239 bytes.
  info.word_list = Word(version, 0) + std::string(Count(version) * 4, 'w') + ".lst";
  for (int i = 0; i < Count(version); ++i) info.exercise_names.push_back("e" + std::to_string(i));
  info.apa = version % 2;
  // Even at version 40 this longest value is 20 + 2 + 164 = 186 bytes, and word_list is 11 + 164 +
  // 4 = 179, both within the 239-byte line.
  info.site_root = "https://example.org/" + std::to_string(version) + std::string(Count(version) * 4, 's');
  return SaveUserInfo(path, info);
}

// A hide/show save of a word index: the words added to a list, every other one
// hidden by a leading "-", and the list written back.
bool SaveIndexFile(const std::string& path, int version) {
  WordList list;
  int i = 0;
  // Each word gives eight entries, and i alternates over all of them, so at version 0 the list
  // holds 8 names, 4 of them hidden.
  for (const auto& word : Words(version))
    for (int repeat = 0; repeat < 8; ++repeat)
      list.AddWord((i++ % 2 ? "-" : "") + word + std::to_string(repeat) + ".wav", "", true, false);
  return list.SaveData(path);
}

bool SaveSymbolTable(const std::string& path, int version) {
  TranscriptionMap map;
  // Keys are the word plus a repeat digit; each value grows by 10 bytes per repeat, from 0 to 70
  // extra.
  for (const auto& word : Words(version))
    for (int repeat = 0; repeat < 8; ++repeat)
      map[word + std::to_string(repeat)] = "t" + word + std::string(repeat * 10, 'i');
  return SaveTranscriptionMap(path, map);
}

bool SaveMistakes(const std::string& path, int version) {
  MistakeTable table;
  for (const auto& word : Words(version))
    for (int repeat = 0; repeat < 8; ++repeat)
      table[word + std::to_string(repeat)] = "1,0,1,0,0,1,0,\"" + std::string(repeat * 20, 'c') + "\"";
  return SaveMistakeFile(path, table);
}

bool SaveReadingNote(const std::string& path, int version) {
  ReadingNoteBook book;
  book.SetUserDirectory(FolderOfPath(path));
  book.Open(2008, 6, 15);  // the file name the kind's table line gives
  // The notebook builds its own path from the folder and the date; if that is not the table's
  // path, the kind fails rather than saving a file the test never reads.
  if (book.Path() != path) return false;
  std::string text;
  for (const auto& word : Words(version)) text += word + std::string(300, 'n') + "\n";
  return book.Save(text) != ReadingNoteBook::SaveResult::kFailed;
}

bool SaveWordList(const std::string& path, int version) {
  std::vector<std::string> items;
  for (const auto& word : Words(version))
    for (int repeat = 0; repeat < 8; ++repeat) items.push_back(word + std::to_string(repeat) + ".wav");
  return SaveWordListFile(path, items);
}

bool SaveBreaks(const std::string& path, int version) {
  // Version 5 saves the pair 5 and 5 * 1000 + 6 = 5006.
  return WriteBreakPoints(path, {version, int64_t{version} * 1000 + Count(version)});
}

bool SaveRecording(const std::string& path, int version) {
  std::vector<int16_t> samples(Count(version) * 1000);
  // Version v holds Count(v) * 1000 samples, each rising by v + 1 over the one before.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * (version + 1));
  return SaveWav16Mono(path, samples, 22050);
}

// A word's recording copied into the learner's sound folder (the file's folder) from
// a sound folder beside it.
std::string CopySource(const std::string& path) {
  // For /x/files/copied.wav the source is /x/files/source/copied.wav.
  return JoinPath(JoinPath(FolderOfPath(path), "source"), FileNameOfPath(path));
}

void PrepareCopySource(const std::string& path, int version) {
  MakeDirectories(FolderOfPath(CopySource(path)));
  // The source holds Count(version) * 1000 copies of a letter picked by version % 26, so both its
  // size and its bytes tell versions apart.
  std::ofstream(CopySource(path), std::ios::binary | std::ios::trunc)
      << std::string(Count(version) * 1000, static_cast<char>('a' + version % 26));
}

bool SaveCopiedRecording(const std::string& path, int) {
  // The version is unused: the bytes come from what the prepare step wrote, and success also needs
  // the copy to exist under the same name in the folder.
  return CopyIntoLearningFolder(CopySource(path), FolderOfPath(path)) && FileExists(path);
}

bool SavePlaylist(const std::string& path, int version) {
  std::vector<std::string> items;
  for (const auto& word : Words(version))
    for (int repeat = 0; repeat < 4; ++repeat) items.push_back(word + std::to_string(repeat) + ".wav");
  return ExportPlaylist(path, items, [](const std::string& name) { return "/sounds/" + name; });
}

bool SaveScores(const std::string& path, int version) {
  ScoreHistory history;
  for (const auto& word : Words(version))
    for (int day = 1; day <= 8; ++day)
      if (!history.Add("2024-05-0" + std::to_string(day), word, (version + day) % 101)) return false;
  return history.Save(path);
}

bool SaveDrillResults(const std::string& path, int version) {
  DrillResults results;
  // Repeats 0, 3 and 6 are recorded with false, the other five with true.
  for (const auto& word : Words(version))
    for (int repeat = 0; repeat < 8; ++repeat)
      results.Record({word, word + std::to_string(repeat), "short_i_sound", true}, repeat % 3 != 0,
                     "2024-05-01");
  return results.Save(path);
}

}  // namespace

const std::vector<SavedFileKind>& SavedFileKinds() {
  // Built once on the first call; the names become test names, and CopiedRecording is the only
  // kind with a prepare step.
  static const std::vector<SavedFileKind> kinds = {
      {"Settings", "dorvo.data", SaveSettings},
      {"Users", "users.data", SaveUsers},
      {"UserInfo", "info.data", SaveUserInformation},
      {"IndexFile", "words.idx", SaveIndexFile},
      {"SymbolTable", "IPA.data", SaveSymbolTable},
      {"MistakeFile", "learner_mistakes_student.csv", SaveMistakes},
      {"ReadingNote", "06_15_2008.txt", SaveReadingNote},
      {"WordList", "learner.lst", SaveWordList},
      {"BreakFile", "word.brk", SaveBreaks},
      {"Recording", "word.wav", SaveRecording},
      {"CopiedRecording", "copied.wav", SaveCopiedRecording, PrepareCopySource},
      {"Playlist", "temp.xml", SavePlaylist},
      {"Scores", kScoreHistoryFileName, SaveScores},
      {"DrillResults", kDrillResultsFileName, SaveDrillResults},
  };
  return kinds;
}

}  // namespace sonorith::reliability
