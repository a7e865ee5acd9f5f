#include "records/mistake_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

const std::string kHeader =
    "Word, Vowel, Consonants, Endings with Voice/Voiceless, Adding Extra Sounds, Missing Sounds, Wrong "
    "Stress, "
    "I Don't Know, Additional Comments\r\n";

TEST(MistakeFile, ReadsWordAndRecordPerLineAfterTheHeader) {
  const std::string long_comment(400, 'c');
  struct Case {
    const char* what;
    std::string text;
    MistakeTable table;
  } cases[] = {
      {"header only", kHeader, {}},
      {"header skipped whatever it holds", "cat,1,0,0,0,0,0,0,\"\"\n", {}},
      {"crlf lines",
       kHeader + "cat,0,1,0,0,0,0,0,\"\"\r\ndog,1,0,0,0,0,1,0,\"too long \"\r\n",
       {{"cat", "0,1,0,0,0,0,0,\"\""}, {"dog", "1,0,0,0,0,1,0,\"too long \""}}},
      {"split at the first comma", kHeader + "cat,0,0,\"a, \"b\" c\"\n", {{"cat", "0,0,\"a, \"b\" c\""}}},
      {"a line without a comma is both", kHeader + "loose\n", {{"loose", "loose"}}},
      {"an empty line is an empty entry", kHeader + "\ncat,x\n", {{"", ""}, {"cat", "x"}}},
      {"the first occurrence wins", kHeader + "cat,first\ncat,second\n", {{"cat", "first"}}},
      {"no line feed at the end", kHeader + "cat,x", {{"cat", "x"}}},
      {"long lines are read whole",
       kHeader + "cat,0,0,0,0,0,0,0,\"" + long_comment + "\"\n",
       {{"cat", "0,0,0,0,0,0,0,\"" + long_comment + "\""}}},
      {"binary junk",
       kHeader + std::string("a\0b,\xff\x01", 6) + "\n",
       {{std::string("a\0b", 3), std::string("\xff\x01", 2)}}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    MistakeTable table;
    ASSERT_TRUE(ReadMistakeFile(dir.Write("m.csv", c.text), table)) << c.what;
    EXPECT_EQ(table, c.table) << c.what;
  }
}

TEST(MistakeFile, KeepsWhatTheTableHeldAndSkipsWhatCannotBeRead) {
  TempDir dir;
  MistakeTable table{{"cat", "kept"}};
  ASSERT_TRUE(ReadMistakeFile(dir.Write("m.csv", kHeader + "cat,new\ndog,d\n"), table));
  EXPECT_EQ(table, (MistakeTable{{"cat", "kept"}, {"dog", "d"}}));
  EXPECT_FALSE(ReadMistakeFile(dir / "missing.csv", table));
  EXPECT_FALSE(ReadMistakeFile(dir.path(), table));
  EXPECT_EQ(table.size(), 2u);
}

TEST(MistakeFile, PathsOfBothRolesBesideTheUserFolder) {
  TempDir dir;
  EXPECT_EQ(MistakeFilePath(dir.path(), "Ann", MistakeRole::kStudent), dir / "Ann_mistakes_student.csv");
  EXPECT_EQ(MistakeFilePath(dir.path(), "Ann", MistakeRole::kTeacher), dir / "Ann_mistakes_teacher.csv");
  dir.Write("ann_Mistakes_Student.CSV", "");
  EXPECT_EQ(MistakeFilePath(dir.path(), "Ann", MistakeRole::kStudent), dir / "ann_Mistakes_Student.CSV");
}

}  // namespace
}  // namespace sonorith
