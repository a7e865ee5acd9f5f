/*
 * Tests the reading of lesson index files. SplitIndexLines cuts raw bytes into cleaned lines and
 * can hand back the unterminated tail through an optional pointer. ReadIndexFile does the same for
 * a file found by a case-insensitive path. LessonIndexRelativePath and IndexFilePath build where a
 * lesson's list lives from a menu list name and the chosen item.
 */
#include "wordlists/index_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using Lines = std::vector<std::string>;

TEST(IndexFile, SplitsLinesByTheReadingRules) {
  // Only LF ends a line, and a CR just before it is dropped. Spaces and control codes up to 27,
  // including tab and NUL, are removed, while 28 is kept. Lines left empty are skipped. The case
  // with the embedded NUL is built with an explicit length of 9 so the NUL survives.
  const std::pair<std::string, Lines> cases[] = {
      {"c[a]ke.wav\nb[a]t.wav\n", {"c[a]ke.wav", "b[a]t.wav"}},
      {"c[a]ke.wav\r\nb [a] t.wav\r\n", {"c[a]ke.wav", "b[a]t.wav"}},
      {"c[a]ke.wav\nb[a]t.wav", {"c[a]ke.wav"}},  // the unterminated last line is lost
      {"a\rb\rc\r", {}},                          // carriage returns only
      {std::string("\x01\x1b"
                   "c\x1c"
                   "a\t\0t\n",
                   9),
       {"c\x1c"
        "at"}},  // codes up to 27 go, 28 stays
      {"\n\n \r\n", {}},
      {"\xe9t\xe9.wav\n", {"\xe9t\xe9.wav"}},  // 8-bit text stays
      {"", {}},
  };
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(SplitIndexLines(bytes.data(), bytes.size()), expected);
}

// The tail is always overwritten, so "stale" must vanish even for empty input. It holds the bytes
// after the last LF exactly, CR and spaces included. A missing file leaves it empty.
TEST(IndexFile, TheUnterminatedLastLineIsHandedBackAsItStands) {
  const std::pair<std::string, std::string> cases[] = {
      {"c[a]ke.wav\nb [a]t.wav\r", "b [a]t.wav\r"},
      {"c[a]ke.wav\n", ""},
      {"b[a]t.wav", "b[a]t.wav"},
      {"a\rb\r", "a\rb\r"},
      {"", ""},
  };
  for (const auto& [bytes, expected] : cases) {
    std::string tail = "stale";
    SplitIndexLines(bytes.data(), bytes.size(), &tail);
    EXPECT_EQ(tail, expected) << bytes;
  }
  testing::TempDir dir;
  Lines lines;
  std::string tail;
  EXPECT_TRUE(ReadIndexFile(dir.Write("t.idx", "c[a]ke.wav\nb[a]t.wav"), lines, &tail));
  EXPECT_EQ(lines, (Lines{"c[a]ke.wav"}));
  EXPECT_EQ(tail, "b[a]t.wav");
  EXPECT_FALSE(ReadIndexFile(dir / "missing.idx", lines, &tail));
  EXPECT_EQ(tail, "");
}

// The "m_pl_" prefix of a chosen item is dropped, and each menu list has its own folder and
// file-name pattern. Lists without a mapping give "", and IndexFilePath then returns "" rather
// than a directory path.
TEST(IndexFile, LessonListPaths) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"m_lb_vwords_1", "m_pl_long_a_sound", "Vowels/long_a_sound.idx"},
      {"m_lb_vwords_2", "schwa_sound", "Vowels/schwa_sound.idx"},
      {"m_lb_cwords_2", "m_pl_b_sound", "Consonants/Consonant_b_sound.idx"},
      {"m_lb_silent_letter", "GH", "Silents/SilentGH.idx"},
      {"m_lb_double_letter", "B", "Doubles/DoubleB.idx"},
      {"m_lb_two_vowel", "AI", "TwoVowels/AI_sound.idx"},
      {"m_lb_end_D_or_S", "En", "Ends/End_En.idx"},
      {"m_lb_special_sound", "QU", ""},
      {"m_lwb_all_words", "x", ""},
  };
  for (const auto& [list, chosen, expected] : cases)
    EXPECT_EQ(LessonIndexRelativePath(list, chosen), expected);
  EXPECT_EQ(IndexFilePath("/opt/Sonorith", "alice", "American_English", "Vowels/long_a_sound.idx"),
            "/opt/Sonorith/alice/American_English/Vowels/long_a_sound.idx");
  EXPECT_EQ(IndexFilePath("/opt/Sonorith", "alice", "American_English", ""), "");
}

// Each path component is matched ignoring case, a directory never resolves as an index file, and a
// failed read leaves the lines empty.
TEST(IndexFile, ResolvesPathsIgnoringCase) {
  testing::TempDir dir;
  std::string real = dir.Write("Alice/Vowels/Long_A_Sound.idx", "c[a]ke.wav\n");
  EXPECT_EQ(ResolveIndexFile(dir / "alice/VOWELS/long_a_sound.IDX"), real);
  EXPECT_EQ(ResolveIndexFile(dir / "alice/vowels/missing.idx"), "");
  EXPECT_EQ(ResolveIndexFile(dir / "Alice/Vowels"), "");  // a folder is no index file
  Lines lines;
  EXPECT_TRUE(ReadIndexFile(dir / "ALICE/vowels/long_a_sound.idx", lines));
  EXPECT_EQ(lines, (Lines{"c[a]ke.wav"}));
  EXPECT_FALSE(ReadIndexFile(dir / "nothing.idx", lines));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace sonorith
