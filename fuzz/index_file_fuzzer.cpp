// Loads arbitrary bytes as a word index file through ListWords, writes the list
// back and reads it again, and runs the pattern functions on every line.
// Checks: no line of the file is lost when the list saves it, and a file the
// list wrote reads back and saves to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "utils/file_names.h"
#include "wordlists/index_file.h"
#include "wordlists/pattern_list.h"
#include "wordlists/word_list.h"
#include "wordlists/word_pattern.h"

namespace {

// A private folder on a memory file system when there is one: saves fsync.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern =
        std::string(sonorith::DirectoryExists("/dev/shm") ? "/dev/shm" : "/tmp") + "/index-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists the file with the format and settings, then saves it; returns what was written.
std::string ListAndSave(const std::string& path, const std::string& format, uint8_t flags) {
  sonorith::WordList list((flags & 4) == 0);
  list.SetDisplayHiddenWords(flags & 1);
  if (flags & 2) list.SetWordMaxMinLength(6, 3);
  list.ListWords(path, format, false, (flags & 8) != 0);
  if (!list.SaveData(path)) std::abort();
  return ReadAll(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> lines = sonorith::SplitIndexLines(bytes.data(), bytes.size());

  static const char* const kFormats[] = {
      "",         "*",       "*.wav",    "*[a]*.wav", "*(igh)*.wav", "*{e}*.wav",
      "*a?*.wav", "th*.wav", "*gh*.wav", "gh.wav",    "*a.wav",      "*[a]*{e}*.wav"};
  // Odd flags take the format from the file's first line.
  std::string format = (flags & 16) && !lines.empty() ? lines.front() : kFormats[(flags >> 5) % 12];

  for (const auto& line : lines) {
    sonorith::MatchFormat(line, format);
    sonorith::FindPattern(line, format);
    std::string basic = line;
    sonorith::KeepBasicLetters(basic);
    sonorith::GetPatternType(sonorith::PatternFormatOfLine(line));
  }

  const std::string path = Folder() + "/words.idx";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  const std::string first = ListAndSave(path, format, flags);

  // Every line is written back, a leading "~" dropped when the word has its sound.
  const std::vector<std::string> saved = sonorith::SplitIndexLines(first.data(), first.size());
  const std::set<std::string> saved_set(saved.begin(), saved.end());
  bool tilde = false;  // a "~" line may be written without it, and then list differently
  for (const auto& line : lines) {
    tilde = tilde || line[0] == '~';
    if (saved_set.count(line) || line == "~") continue;  // "~" alone carries no word
    if (line[0] == '~' && saved_set.count(line.substr(1))) continue;
    std::abort();
  }

  // What the list wrote reads back to the same file.
  const std::string second = ListAndSave(path, format, flags);
  if (!tilde && second != first) std::abort();

  // The pattern steps and hide/show work on whatever was loaded.
  sonorith::WordList list;
  list.ListWords(path, "", false, true);
  list.SetDefaultPatterns();
  list.NxtGroup();
  list.NxtGroup();
  list.PreGroup();
  list.SetSelectedIndex(0);
  list.DeleteInsertWord();
  list.DisableAllWords();
  list.EnableAllWords();
  list.FindWord(lines.empty() ? "" : lines.back());
  list.FindSimilarWord(lines.empty() ? "" : lines.back());
  return 0;
}
