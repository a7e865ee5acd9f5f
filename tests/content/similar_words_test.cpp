// The automatic search for similar words over a category's index files.
#include "content/similar_words.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

class SimilarWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written in reverse name order: the search goes by name, not by listing order.
    folder_.Write("short_a_sound.idx", "c[a]t.wav\nbat.wav\n|c[a]ke.wav\n");
    // A leading "|" marks a hidden line, and the cases expect that mark stripped, so "|l[a]te.wav"
    // comes back as "l[a]te.wav".
    folder_.Write("long_a_sound.idx", "c[a]ke.wav\n|l[a]te.wav\nm[a]ke+1.wav\n");
    // notes.txt lacks the .idx ending, so its "c[a]ke.wav" line must never be found: the cake case
    // expects exactly two lines, not three.
    folder_.Write("notes.txt", "c[a]ke.wav\n");
  }
  TempDir folder_;
};

// Lines come file by file in name order, long_a_sound before short_a_sound. sounds lists each
// matching file's name without ".idx", each followed by a comma, and is empty when nothing
// matches.
TEST_F(SimilarWordsTest, FindsLinesByWordOrBasicLettersFileByFile) {
  struct Case {
    const char* what;
    const char* basic;
    const char* marked;
    std::vector<std::string> lines;
    const char* sounds;
  } cases[] = {
      {"the word in two files, hidden or not",
       "cake",
       "c[a]ke.wav",
       {"c[a]ke.wav", "c[a]ke.wav"},
       "long_a_sound,short_a_sound,"},
      {"a hidden line loses its mark", "late", "l[a]te.wav", {"l[a]te.wav"}, "long_a_sound,"},
      {"the note is not part of the word", "make", "m[a]ke+2.wav", {"m[a]ke+1.wav"}, "long_a_sound,"},
      {"a longer word contains the line's word",
       "cakes",
       "c[a]kes.wav",
       {"c[a]ke.wav", "c[a]ke.wav"},
       "long_a_sound,short_a_sound,"},
      {"basic letters, ignoring case", "BAT", "b(a)t.wav", {"bat.wav"}, "short_a_sound,"},
      {"nothing alike", "dog", "d[o]g.wav", {}, ""},
  };
  for (const auto& c : cases) {
    // A line can match on its word as marked (cakes contains cake; a trailing "+1" or "+2" is
    // ignored) or on the basic letters with case ignored (BAT finds bat.wav).
    SimilarWords found = FindSimilarWords(folder_.path(), c.basic, c.marked);
    EXPECT_EQ(found.lines, c.lines) << c.what;
    EXPECT_EQ(found.sounds, c.sounds) << c.what;
    EXPECT_TRUE(found.unreadable.empty()) << c.what;
  }
}

TEST_F(SimilarWordsTest, AMissingFolderFindsNothing) {
  // An empty path and a subfolder that was never created both behave as a missing folder: no lines
  // and an empty sounds string.
  for (const std::string& folder : {std::string(), folder_ / "Consonants"}) {
    SimilarWords found = FindSimilarWords(folder, "cake", "c[a]ke.wav");
    EXPECT_TRUE(found.lines.empty());
    EXPECT_EQ(found.sounds, "");
  }
}

}  // namespace
}  // namespace sonorith
