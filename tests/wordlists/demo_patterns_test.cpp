// The pattern menu of every demo index file: each format built from a line
// matches that line, so no menu item the list offers shows an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "wordlists/index_file.h"
#include "wordlists/pattern_list.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_list.h"
#include "wordlists/word_list_fixture.h"
#include "wordlists/word_pattern.h"

namespace sonorith {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines DemoIndexFiles() {
  Lines files;
  const fs::path root = fs::path(SONORITH_SOURCE_DIR) / "data" / "American_English";
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".idx") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string WithoutLeading(const std::string& line, char mark) {
  return !line.empty() && line[0] == mark ? line.substr(1) : line;
}

TEST(DemoPatterns, TheFormatOfEveryLineMatchesTheLine) {
  const Lines files = DemoIndexFiles();
  ASSERT_GT(files.size(), 50u);
  size_t lines_checked = 0;
  for (const auto& file : files) {
    Lines lines;
    ASSERT_TRUE(ReadIndexFile(file, lines)) << file;
    for (const auto& line : lines) {
      // The list builds formats from lines without their hidden mark and
      // matches the lines as they stand in the file.
      const std::string format = PatternFormatOfLine(WithoutLeading(line, '|'));
      EXPECT_TRUE(MatchFormat(line, format)) << file << ": " << line << " / " << format;
      ++lines_checked;
    }
  }
  EXPECT_GT(lines_checked, 1000u);
}

TEST(DemoPatterns, EveryPatternOfTheMenuListsTheWordsItCameFrom) {
  testing::MessageRecorder messages;
  for (const auto& file : DemoIndexFiles()) {
    WordList list;
    list.SetMatchSound(false);
    list.SetDisplayHiddenWords(true);
    list.ListWords(file, "", false);
    Lines lines;
    ASSERT_TRUE(ReadIndexFile(file, lines)) << file;
    for (const auto& pattern : list.ListPatterns()) {
      list.ListWords(file, pattern, false);
      std::set<std::string> listed;
      for (const auto& item : list.Items()) listed.insert(LineOfEntry(item));
      for (const auto& line : lines) {
        const std::string shown = WithoutLeading(line, '~');
        if (PatternFormatOfLine(WithoutLeading(shown, '|')) != pattern) continue;
        EXPECT_TRUE(listed.count(shown)) << file << ": " << pattern << " does not list " << line;
      }
    }
  }
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
}  // namespace sonorith
