/*
 * Tests how a per-user mistakes CSV is read, named, written and saved. ReadMistakeFile and
 * ReadMistakes skip one header line, then file each later line into a MistakeTable under the text
 * before its first comma. MistakeFileText turns a table back into the header plus CRLF lines, and
 * SaveMistakeFile puts that text on disk. A round-trip test checks that writer and reader agree,
 * and ReadMistakeComment and ReadMistakeFlags are checked on the record read back. Each test works
 * in its own TempDir.
 */
#include "records/mistake_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "records/mistake_record.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// The header that every written file starts with. The adjacent literals join into "Wrong Stress, I
// Don't Know". Reading drops the first line whatever it holds, as the second case below shows.
const std::string kHeader =
    "Word, Vowel, Consonants, Endings with Voice/Voiceless, Adding Extra Sounds, Missing Sounds, Wrong "
    "Stress, "
    "I Don't Know, Additional Comments\r\n";

// Quoted commas and inner quotes stay in the record because only the first comma splits a line. A
// repeated word keeps its first record. The binary case builds its string with an explicit length
// of 6, so the embedded NUL byte is kept.
TEST(MistakeFile, ReadsWordAndRecordPerLineAfterTheHeader) {
  // Builds a line of over 400 bytes to check that a line is read whole and never cut.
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
    // Each case rewrites the same m.csv and reads it into a fresh table, and c.what names the
    // failing case.
    ASSERT_TRUE(ReadMistakeFile(dir.Write("m.csv", c.text), table)) << c.what;
    EXPECT_EQ(table, c.table) << c.what;
  }
}

// Reading only adds words the table lacks, so "cat" keeps "kept". A missing file and a directory
// path both fail and leave the two entries untouched.
TEST(MistakeFile, KeepsWhatTheTableHeldAndSkipsWhatCannotBeRead) {
  TempDir dir;
  MistakeTable table{{"cat", "kept"}};
  ASSERT_TRUE(ReadMistakeFile(dir.Write("m.csv", kHeader + "cat,new\ndog,d\n"), table));
  EXPECT_EQ(table, (MistakeTable{{"cat", "kept"}, {"dog", "d"}}));
  EXPECT_FALSE(ReadMistakeFile(dir / "missing.csv", table));
  EXPECT_FALSE(ReadMistakeFile(dir.path(), table));
  EXPECT_EQ(table.size(), 2u);
}

// The expected name is <folder>/<user>_mistakes_<role>.csv. Once a file exists whose name differs
// only in letter case, that existing name is returned instead.
TEST(MistakeFile, PathsOfBothRolesBesideTheUserFolder) {
  TempDir dir;
  EXPECT_EQ(MistakeFilePath(dir.path(), "Ann", MistakeRole::kStudent), dir / "Ann_mistakes_student.csv");
  EXPECT_EQ(MistakeFilePath(dir.path(), "Ann", MistakeRole::kTeacher), dir / "Ann_mistakes_teacher.csv");
  dir.Write("ann_Mistakes_Student.CSV", "");
  EXPECT_EQ(MistakeFilePath(dir.path(), "Ann", MistakeRole::kStudent), dir / "ann_Mistakes_Student.CSV");
}

// Rows come out in byte order: 'Z' (0x5A) sorts before 'b' (0x62), so "Zoo" comes first. Rows with
// an empty word or record, or with a comma or line feed in the word, are left out.
TEST(MistakeFile, WritesTheHeaderThenEachRecordedWordInOrder) {
  const MistakeTable table{
      {"dog", "1,0,0,0,0,1,0,\"too long \""},
      {"cat", BuildMistakeRecord({false, true}, {})},
      {"", ""},                                // the entry of a final empty line
      {"ant", ""},                             // nothing recorded
      {"a,b", "0,1,0,0,0,0,0,\"\""},           // a comma would split the word on reading
      {"two\nlines", "0,1,0,0,0,0,0,\"\""},    // as would a line feed
      {"bee", "0,0,0,0,0,0,1,\"one\ntwo \""},  // a line feed in a record becomes a blank
      {"Zoo", "1,0,0,0,0,0,0,\"\""},           // byte order: capitals first
  };
  EXPECT_EQ(MistakeFileText(table), kHeader +
                                        "Zoo,1,0,0,0,0,0,0,\"\"\r\n"
                                        "bee,0,0,0,0,0,0,1,\"one two \"\r\n"
                                        "cat,0,1,0,0,0,0,0,\"\"\r\n"
                                        "dog,1,0,0,0,0,1,0,\"too long \"\r\n");
  // An empty table still yields the header line.
  EXPECT_EQ(MistakeFileText({}), kHeader);
}

// The carriage returns, the NUL byte and the comment of 10 << 20 = 10 MiB must all survive a save
// and a read. The comment runs from after the first quote to the last character but one.
TEST(MistakeFile, SavedTableReadsBackTheSame) {
  TempDir dir;
  const MistakeTable table{
      {"cat", "0,1,0,0,0,0,0,\"a, \"quoted\", b \""},
      {"loose", "loose"},
      {"x\r", "\r"},
      {std::string("bin\0ary", 7), std::string("\xff\x01,\"\"", 5)},
      {"long", "0,0,0,0,0,0,0,\"" + std::string(10 << 20, 'c') + "\""},
  };
  const std::string path = dir / "Ann_mistakes_student.csv";
  ASSERT_TRUE(SaveMistakeFile(path, table));
  MistakeTable read;
  ASSERT_TRUE(ReadMistakeFile(path, read));
  EXPECT_TRUE(read == table);
  EXPECT_EQ(ReadMistakeComment(read.at("cat")), "a, \"quoted\", b ");
  EXPECT_EQ(ReadMistakeFlags(read.at("cat")), (MistakeFlags{false, true}));
}

// The 1000-byte old line is replaced entirely. Each failed save returns false and leaves the last
// good file exactly as it was.
TEST(MistakeFile, SavingReplacesTheWholeFileOrLeavesItAlone) {
  TempDir dir;
  const std::string path = dir.Write("m.csv", kHeader + "old," + std::string(1000, 'o') + "\r\n");
  ASSERT_TRUE(SaveMistakeFile(path, {{"cat", "x"}}));
  EXPECT_EQ(ReadFile(path), kHeader + "cat,x\r\n");
  EXPECT_FALSE(SaveMistakeFile(dir / "missing/m.csv", {{"cat", "x"}}));
  EXPECT_FALSE(SaveMistakeFile(dir.path(), {{"cat", "x"}}));  // a folder stays a folder
  EXPECT_EQ(ReadFile(path), kHeader + "cat,x\r\n");
}

// A stream gives the same table as a file: the CRLF is dropped, and "dog", which has no comma,
// maps to itself.
TEST(MistakeFile, ReadsFromAStreamAsFromTheFile) {
  std::istringstream in(kHeader + "cat,x\r\ndog\n");
  MistakeTable table;
  ReadMistakes(in, table);
  EXPECT_EQ(table, (MistakeTable{{"cat", "x"}, {"dog", "dog"}}));
}

}  // namespace
}  // namespace sonorith
