// Finding the sound file a tip link plays.
#include "content/sound_resolver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "wordlists/sound_lookup.h"

namespace sonorith {
namespace {

using sonorith::testing::TempDir;

// Only the mark characters [ ] { } ( ) @ $ % # are removed; every other letter and the extension
// stay in order.
TEST(SoundResolverTest, MarksAreRemovedFromFileNames) {
  EXPECT_EQ(FileNameWithoutMarks("c[a]ke.wav"), "cake.wav");
  EXPECT_EQ(FileNameWithoutMarks("{a}b(c)d@e$f%g#h.wav"), "abcdefgh.wav");
  EXPECT_EQ(FileNameWithoutMarks("plain.wav"), "plain.wav");
}

// The lookup takes a bare name with no extension and ignores case. It matches against the file
// name with its marks removed, at any depth below the sounds folder, so "cake" and "CAKE" both
// find Samples/words/c[a]ke.wav. A name with no file gives an empty path.
TEST(SoundResolverTest, NamesFindTheirFilesBelowSoundsIgnoringCaseAndMarks) {
  TempDir home;
  // The folder itself is found ignoring case too.
  std::string ch = home.Write("sounds/Consonant_ch_sound.wav", "RIFF");
  std::string a = home.Write("sounds/Alpha_A_Sound.wav", "RIFF");
  std::string cake = home.Write("sounds/Samples/words/c[a]ke.wav", "RIFF");
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {{"consonant_ch_sound", ch}, {"alpha_a_sound", a}, {"cake", cake}, {"CAKE", cake}, {"pie", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(ResolveTipSound(home.path(), c.name, std::vector<std::string>{}), c.path) << c.name;
}

// From Sounds/a, the file DOG.wav is found before the search goes into b or into the folder named
// dog. From Sounds, a/DOG.wav and z/dog.wav are at the same depth, so either may come first.
TEST(SoundResolverTest, FilesOfAFolderComeBeforeItsSubfolders) {
  TempDir home;
  home.Write("Sounds/a/b/dog.wav", "deep");
  home.Write("Sounds/a/dog/x.wav", "folder named like the word");
  std::string near = home.Write("Sounds/a/DOG.wav", "near");
  home.Write("Sounds/z/dog.wav", "other branch");
  EXPECT_EQ(FindSoundBelow(home / "Sounds/a", "dog"), near);
  std::string found = FindSoundBelow(home / "Sounds", "dog");
  EXPECT_TRUE(found == near || found == home / "Sounds/z/dog.wav")
      << found;  // sibling order is the file system's
}

// The sound directories are tried in the given order, and a missing one is skipped. So
// disc1/Pie.WAV wins over disc2/pie.wav, and a name found in none of them gives "".
TEST(SoundResolverTest, SoundDirectoriesAreTheFallback) {
  TempDir home;
  home.Write("Sounds/Alpha_A_Sound.wav", "RIFF");
  std::string first = home.Write("disc1/Pie.WAV", "RIFF");
  home.Write("disc2/pie.wav", "RIFF");
  std::string second = home.Write("disc2/tea.wav", "RIFF");
  std::vector<std::string> dirs = {home / "missing", home / "disc1", home / "disc2"};
  EXPECT_EQ(ResolveTipSound(home.path(), "pie", dirs), first);
  EXPECT_EQ(ResolveTipSound(home.path(), "tea", dirs), second);
  EXPECT_EQ(ResolveTipSound(home.path(), "cake", dirs), "");

  // The SoundLookup overload reads the same directories and must give the same answer as the
  // vector overload.
  SoundLookup lookup;
  lookup.SetSoundsDirectories(dirs);
  EXPECT_EQ(ResolveTipSound(home.path(), "tea", lookup), second);
  // A file below Sounds wins over the sound directories.
  std::string below = home.Write("Sounds/extra/tea.wav", "RIFF");
  EXPECT_EQ(ResolveTipSound(home.path(), "tea", lookup), below);
}

// secret.wav lies beside Sounds, not in it, so "../secret" must not reach it. Both links point
// back at Sounds, so a search that followed them would walk the same tree again and again.
TEST(SoundResolverTest, UnusableNamesAndTreesFindNothing) {
  TempDir home;
  home.Write("secret.wav", "RIFF");
  home.Write("Sounds/folder.wav/inside.wav", "RIFF");
  // symlink is POSIX. If it fails, the loop case below would prove nothing, so the test stops
  // here.
  ASSERT_EQ(::symlink((home / "Sounds").c_str(), (home / "Sounds/loop").c_str()), 0);
  ASSERT_EQ(::symlink((home / "Sounds").c_str(), (home / "Sounds/folder.wav/back").c_str()), 0);
  EXPECT_EQ(ResolveTipSound(home.path(), "", std::vector<std::string>{home.path()}), "");
  EXPECT_EQ(ResolveTipSound(home.path(), "../secret", std::vector<std::string>{home / "Sounds"}), "");
  EXPECT_EQ(FindSoundBelow(home / "Sounds", "folder"), "");   // a folder is not a sound file
  EXPECT_EQ(FindSoundBelow(home / "Sounds", "missing"), "");  // links back up end the search
  EXPECT_EQ(FindSoundBelow(home / "Sounds", "inside"), home / "Sounds/folder.wav/inside.wav");
  EXPECT_EQ(FindSoundBelow(home / "no such folder", "inside"), "");
}

}  // namespace
}  // namespace sonorith
