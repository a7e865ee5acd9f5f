// Word-list files written from the learning list and read back as a login's word list.
#include "records/word_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/restricted_words.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;
using Words = std::vector<std::string>;

TEST(WordListFile, ExportWritesOneWordPerLineWithCrLfAndReadsBack) {
  TempDir dir;
  const std::string path = dir / "Ann.lst";
  ASSERT_TRUE(SaveWordListFile(path, {"cat.wav", "dog.wav"}));
  EXPECT_EQ(ReadFile(path), "cat\r\ndog\r\n");
  EXPECT_EQ(ReadRestrictedWords(path), (Words{"cat", "dog"}));
  EXPECT_EQ(DefaultWordListFileName("Ann"), "Ann.lst");
}

TEST(WordListFile, TextOfItems) {
  struct Case {
    Words items;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{"Cake.WAV"}, "Cake\r\n"},
      {{"tomato+es.wav", "ice cream.wav"}, "tomato+es\r\nice cream\r\n"},
      {{".wav", "a.wav", "x"}, "a\r\n"},  // items with no word make no blank line
  };
  for (const auto& c : cases) EXPECT_EQ(WordListFileText(c.items), c.text);
}

TEST(WordListFile, ExportReplacesAnOldFileWholeAndFailsCleanly) {
  TempDir dir;
  const std::string path = dir.Write("Ann.lst", std::string(100000, 'x'));
  ASSERT_TRUE(SaveWordListFile(path, {"cat.wav"}));
  EXPECT_EQ(ReadFile(path), "cat\r\n");
  // A folder that does not exist: refused, and nothing is left behind.
  EXPECT_FALSE(SaveWordListFile(dir / "missing/Ann.lst", {"cat.wav"}));
  EXPECT_FALSE(SaveWordListFile("", {"cat.wav"}));
  // A folder in the file's place is left alone.
  const std::string folder = dir / "folder.lst";
  ASSERT_TRUE(MakeDirectory(folder));
  EXPECT_FALSE(SaveWordListFile(folder, {"cat.wav"}));
  EXPECT_TRUE(DirectoryExists(folder));
  EXPECT_EQ(ListFiles(dir.path(), "*.tmp*").size(), 0u);
}

TEST(WordListFile, ReadingHandlesWhatEditorsAndAccidentsLeave) {
  TempDir dir;
  struct Case {
    std::string content;
    Words words;
  };
  const std::string long_word(5 * 1024 * 1024, 'a');
  const Case cases[] = {
      {"Tomato+es\r\nice cream\r\n", {"tomato", "icecream"}},
      {"cat\tdog\n\n  \npie", {"cat", "dog", "pie"}},
      {std::string("a\0b\n\xff\xfe\n", 7), {std::string("a\0b", 3), "\xff\xfe"}},
      {long_word + "\n", {long_word}},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write("in.lst", c.content);
    EXPECT_EQ(ReadRestrictedWords(path), c.words) << c.content.substr(0, 40);
  }
  EXPECT_TRUE(ReadRestrictedWords(dir / "none.lst").empty());
}

}  // namespace
}  // namespace sonorith
