/*
 * Tests the case-insensitive file helpers. FindFileNoCase looks up one plain name in one folder
 * and returns its full path, or an empty string when nothing matches. Where several names differ
 * only in case, the exact one wins. ResolvePathNoCase applies the same lookup to each part of a
 * relative path. MatchesMask compares a whole name against * and ? wildcards without regard to
 * case. ListFiles returns only the regular files that match.
 */
#include "utils/file_names.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

TEST(FileNames, FindsFilesIgnoringCaseAndPrefersTheExactName) {
  TempDir dir;
  dir.Write("Sounds/Alpha_A_Sound.wav", "x");
  // cake.wav and CAKE.wav both match "cake.wav" without regard to case, so the lookups below check
  // that the exact spelling is chosen.
  dir.Write("Sounds/cake.wav", "lower");
  dir.Write("Sounds/CAKE.wav", "upper");
  std::string sounds = dir / "Sounds";

  EXPECT_EQ(FindFileNoCase(sounds, "alpha_a_sound.wav"), sounds + "/Alpha_A_Sound.wav");
  EXPECT_EQ(FindFileNoCase(sounds, "CAKE.wav"), sounds + "/CAKE.wav");
  EXPECT_EQ(FindFileNoCase(sounds, "cake.wav"), sounds + "/cake.wav");
  EXPECT_EQ(FindFileNoCase(sounds, "missing.wav"), "");
  EXPECT_EQ(FindFileNoCase(dir / "nowhere", "cake.wav"), "");
  // A name holding a slash is not followed as a path and finds nothing.
  EXPECT_EQ(FindFileNoCase(sounds, "../Sounds/cake.wav"), "");  // names only, no paths
  EXPECT_EQ(ResolvePathNoCase(dir.path(), "sounds/ALPHA_a_sound.WAV"), sounds + "/Alpha_A_Sound.wav");
}

TEST(FileNames, SeesFilesAddedAfterAnEarlierLookup) {
  TempDir dir;
  dir.Write("a.wav", "x");
  EXPECT_EQ(FindFileNoCase(dir.path(), "B.WAV"), "");
  dir.Write("b.wav", "x");
  // The same lookup that missed now finds the new file, so an earlier lookup must not hide files
  // added later.
  EXPECT_EQ(FindFileNoCase(dir.path(), "B.WAV"), dir / "b.wav");
}

TEST(FileNames, MasksMatchIgnoringCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {{"thin.wav", "th*.wav", true},   {"THIN.WAV", "th*.wav", true},  {"bath.wav", "th*.wav", false},
               {"cake.wav", "*a*.wav", true},   {"cake.wav", "c?ke.wav", true}, {"ck.wav", "c?ke.wav", false},
               {"x.lst", "*.lst", true},        {"x.lst.bak", "*.lst", false},  {"", "*", true}};
  // The mask must cover the whole name, which is why "x.lst.bak" fails "*.lst"; the streamed name
  // and mask identify the failing case.
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FileNames, ListsOnlyMatchingRegularFiles) {
  TempDir dir;
  dir.Write("th1.wav", "");
  dir.Write("TH2.WAV", "");
  dir.Write("other.wav", "");
  // A folder named like a sound matches the mask and must still be left out.
  dir.Write("thsub.wav/inner.wav", "");  // a folder named like a sound
  auto names = ListFiles(dir.path(), "th*.wav");
  // Sorted first, so the check does not depend on the order in which ListFiles returns names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"TH2.WAV", "th1.wav"}));
}

}  // namespace
}  // namespace sonorith
