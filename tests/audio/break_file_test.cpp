// Break files: tolerant reading (junk, negative numbers, numbers past the end),
// the exact text written, and atomic replacement.
#include "audio/break_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/word_files.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

// A case holds the text to parse, the recording length in samples (-1 when unknown) and the two
// break points expected.
struct ParseCase {
  const char* name;
  std::string text;
  int64_t length;
  BreakPoints expected;
};

class BreakTextParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BreakTextParsing, ReadsWhatItCanAndNeverMore) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseBreakText(c.text, c.length), c.expected) << c.name;
}

// Only the first two numbers are read. Any token that is not wholly a number makes both points 0,
// and a negative reads as 0. Values past the length are clamped to it, so "100 999…" with length
// 5000 gives {100, 5000}. A pair in falling order, such as 7000 then 2000, gives {0, 0}. With
// length -1 nothing is clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTextParsing,
    ::testing::Values(
        ParseCase{"two_numbers", "4410 9261", -1, {4410, 9261}}, ParseCase{"no_break", "0 0", 5000, {0, 0}},
        ParseCase{"empty", "", 5000, {0, 0}}, ParseCase{"blanks_and_lines", "  12\r\n\t34  \n", -1, {12, 34}},
        ParseCase{"one_number", "5000", 9000, {5000, 0}},
        ParseCase{"extra_numbers_ignored", "10 20 30", -1, {10, 20}},
        ParseCase{"plus_sign", "+10 20", -1, {10, 20}}, ParseCase{"letters", "abc def", 9000, {0, 0}},
        ParseCase{"digits_then_letters", "12abc 34", 9000, {0, 0}},
        ParseCase{"binary", std::string("\x01\x02\xff\0 7", 6), 9000, {0, 0}},
        ParseCase{"negative_reads_as_zero", "-5 100", 9000, {0, 100}},
        ParseCase{"past_the_end_is_clamped", "100 999999999999999999999", 5000, {100, 5000}},
        ParseCase{"both_past_the_end", "7000 8000", 5000, {5000, 5000}},
        ParseCase{"out_of_order", "7000 2000", 9000, {0, 0}},
        ParseCase{"whole_word_as_one_part", "0 7000", 9000, {0, 7000}},
        ParseCase{"length_unknown_keeps_large", "123456789 223456789", -1, {123456789, 223456789}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(BreakFile, MissingOrUnreadableFileReadsAsNoBreaks) {
  TempDir dir;
  EXPECT_EQ(ReadBreakPoints(dir / "none.brk"), BreakPoints{});
  EXPECT_EQ(ReadBreakPoints(""), BreakPoints{});
  // A path that does not exist, an empty path and a folder all read as {0, 0}.
  EXPECT_EQ(ReadBreakPoints(dir.path()), BreakPoints{});  // a folder
  // Only the start of an oversized file is read.
  std::string big = "10 20" + std::string(1 << 20, ' ') + "30 40";
  EXPECT_EQ(ReadBreakPoints(dir.Write("big.brk", big)), (BreakPoints{10, 20}));
}

TEST(BreakFile, WritesTheTwoNumbersWithoutALineBreakAndReadsThemBack) {
  TempDir dir;
  const std::string path = dir / "cake.brk";
  ASSERT_TRUE(WriteBreakPoints(path, {4410, 9261}));
  // The file holds exactly the two numbers and one space.
  EXPECT_EQ(ReadFile(path), "4410 9261");
  EXPECT_EQ(ReadBreakPoints(path, 20000), (BreakPoints{4410, 9261}));
  ASSERT_TRUE(WriteBreakPoints(path, {0, 0}));
  EXPECT_EQ(ReadFile(path), "0 0");
  // No temporary file is left beside it.
  int files = 0;
  // Only cake.brk should be a regular file here, so the count must be one.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(BreakFile, AFailedWriteLeavesTheOldFileAndReportsIt) {
  TempDir dir;
  // A write into a folder that does not exist fails without creating that folder; an empty path
  // fails too.
  EXPECT_FALSE(WriteBreakPoints(dir / "missing/cake.brk", {1, 2}));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_FALSE(WriteBreakPoints("", {1, 2}));
  // A target that cannot be replaced (a folder) stays what it was.
  dir.Write("taken.brk/keep", "x");
  // A folder at the target name cannot be replaced, so the write fails and the folder's content is
  // untouched.
  EXPECT_FALSE(WriteBreakPoints(dir / "taken.brk", {1, 2}));
  EXPECT_EQ(ReadFile(dir / "taken.brk/keep"), "x");
}

TEST(WordFiles, AWordThatWouldLeaveTheUserFolderHasNoPath) {
  const std::string exe = "/opt/sonorith";
  // Paths are built as exe folder / user / word plus ".wav" or ".brk". Spaces and apostrophes are
  // kept as they are.
  EXPECT_EQ(WordRecordingPath(exe, "Ann", "cat"), "/opt/sonorith/Ann/cat.wav");
  EXPECT_EQ(WordBreakFilePath(exe, "Ann", "ice cream"), "/opt/sonorith/Ann/ice cream.brk");
  EXPECT_EQ(WordBreakFilePath(exe, "Ann", "don't"), "/opt/sonorith/Ann/don't.brk");
  EXPECT_EQ(ScratchRecordingPath(exe), "/opt/sonorith/Sounds/TempSound.wav");
  for (const char* word :
       {"", "../cat", "a/b", "a\\b", "..", "cat..", "/etc/passwd", "tab\tword", "line\nword"}) {
    EXPECT_FALSE(IsSafeFileWord(word)) << word;
    EXPECT_EQ(WordRecordingPath(exe, "Ann", word), "") << word;
    EXPECT_EQ(WordBreakFilePath(exe, "Ann", word), "") << word;
  }
  // A single dot is allowed.
  EXPECT_TRUE(IsSafeFileWord("a.b"));
}

}  // namespace
}  // namespace sonorith
