// Minimal pairs read from the lessons' index lines.
#include "feedback/minimal_pairs.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

// Each case parses its lines with the sound and the vowel flag fixed, and expects exactly its
// listed pairs in order. Marks, the extension and "+" notes are stripped, and lines that start
// with "|" are left out. "*" entries, empty lists, repeated pairs and a word matched with itself
// in other case give nothing.
TEST(MinimalPairs, SimilarWordsOfIndexLinesBecomePairs) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> pairs;
  };
  const Case cases[] = {
      {"marks and extension removed", {"s[i]t.wav=seat,set"}, {{"sit", "seat"}, {"sit", "set"}}},
      {"notes removed", {"l(i)v{e}+verb.wav=live+adj,leave"}, {{"live", "leave"}}},
      {"missing-sound mark dropped", {"~n(igh)t.wav=not"}, {{"night", "not"}}},
      {"hidden lines left out", {"|m[ai]l.wav=mill", "b[a]t.wav=bet"}, {{"bat", "bet"}}},
      {"automatic search left out", {"c[a]ke.wav=*,cook"}, {{"cake", "cook"}}},
      {"no similar words", {"f[i]sh.wav", "h[i]ll.wav="}, {}},
      {"repeats listed once", {"sh[i]p.wav=sheep", "sh[i]p.wav=sheep,sheep"}, {{"ship", "sheep"}}},
      {"a word with itself", {"t(ear)+rip.wav=tear+cry,Tear"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<MinimalPair> pairs = MinimalPairsOfLines(c.lines, "short_i_sound", true);
    ASSERT_EQ(pairs.size(), c.pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_EQ(pairs[i].first, c.pairs[i].first);
      EXPECT_EQ(pairs[i].second, c.pairs[i].second);
      EXPECT_EQ(pairs[i].sound, "short_i_sound");
      EXPECT_TRUE(pairs[i].vowel);
    }
  }
}

TEST(MinimalPairs, SoundNamesComeFromIndexFileNames) {
  // The name is the file's stem, with the directory, a "Consonant_" prefix in any case and an
  // extension in any case removed.
  EXPECT_EQ(SoundOfIndexFile("long_a_sound.idx"), "long_a_sound");
  EXPECT_EQ(SoundOfIndexFile("/x/Consonants/Consonant_b_sound.idx"), "b_sound");
  EXPECT_EQ(SoundOfIndexFile("consonant_th_sound.IDX"), "th_sound");
}

TEST(MinimalPairs, AnExerciseGivesItsVowelAndConsonantPairs) {
  testing::TempDir dir;
  // The lowercase vowel folder is still read, but the Silents folder is not. The line without
  // similar words adds nothing, and vowel pairs come before consonant pairs.
  dir.Write("ex/vowels/short_i_sound.idx", "sh[i]p.wav=sheep\nf[i]sh.wav\n");
  dir.Write("ex/Consonants/Consonant_th_sound.idx", "[th]ink.wav=sink\n");
  dir.Write("ex/Silents/SilentB.idx", "lam[b].wav=lamp\n");
  const std::vector<MinimalPair> pairs = MinimalPairsOfExercise(dir / "ex");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (MinimalPair{"ship", "sheep", "short_i_sound", true}));
  EXPECT_EQ(pairs[1], (MinimalPair{"think", "sink", "th_sound", false}));
  EXPECT_TRUE(MinimalPairsOfExercise(dir / "missing").empty());
}

TEST(MinimalPairs, TheDemoLessonsHoldEnoughPairsOfBothKinds) {
  // Reads the lesson data shipped in the source tree and requires at least 50 vowel pairs and 50
  // consonant pairs.
  const std::vector<MinimalPair> pairs = MinimalPairsOfExercise(SONORITH_SOURCE_DIR "/data/American_English");
  size_t vowels = 0;
  for (const MinimalPair& p : pairs) vowels += p.vowel ? 1 : 0;
  EXPECT_GE(vowels, 50u);
  EXPECT_GE(pairs.size() - vowels, 50u);
}

}  // namespace
}  // namespace sonorith
