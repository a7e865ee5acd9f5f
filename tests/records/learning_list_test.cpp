#include "records/learning_list.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(LearningList, FindsTheRecordingInSearchOrder) {
  TempDir dir;
  dir.Write("disc/cake.wav", "disc");
  dir.Write("install/Sounds/Samples/Cake.wav", "samples");
  dir.Write("install/Sounds/boat.wav", "sounds");
  dir.Write("install/Ann/Sounds/tea.wav", "mine");
  SoundSearch where{dir / "disc", "", dir / "install", dir / "install/Ann/Sounds"};
  EXPECT_EQ(FindWordSoundFile("cake.wav", where), dir / "disc/cake.wav");
  where.sound_dir_1.clear();
  EXPECT_EQ(FindWordSoundFile("cake.wav", where), dir / "install/Sounds/Samples/Cake.wav");
  EXPECT_EQ(FindWordSoundFile("boat.wav", where), dir / "install/Sounds/boat.wav");
  EXPECT_EQ(FindWordSoundFile("tea.wav", where), dir / "install/Ann/Sounds/tea.wav");
  EXPECT_EQ(FindWordSoundFile("none.wav", where), "");
  EXPECT_EQ(FindWordSoundFile("../Sounds/boat.wav", where), "");
}

TEST(LearningList, AddingCopiesAndRedatesTheRecording) {
  TempDir dir;
  dir.Write("install/Sounds/Samples/cake.wav", "model");
  std::string old_copy = dir.Write("install/Ann/Sounds/cake.wav", "old");
  SetFileModificationTime(old_copy, 1000);
  SoundSearch where{"", "", dir / "install", dir / "install/Ann/Sounds"};
  ASSERT_TRUE(AddWordFileToLearningList("cake.wav", where));
  EXPECT_EQ(ReadFile(old_copy), "model");
  EXPECT_GT(FileModificationTime(old_copy), std::time(nullptr) - 60);
  EXPECT_FALSE(AddWordFileToLearningList("missing.wav", where));
  // A word only in the learning folder is re-dated in place.
  std::string own = dir.Write("install/Ann/Sounds/tea.wav", "mine");
  SetFileModificationTime(own, 1000);
  ASSERT_TRUE(AddWordFileToLearningList("tea.wav", where));
  EXPECT_EQ(ReadFile(own), "mine");
  EXPECT_GT(FileModificationTime(own), 1000);
}

}  // namespace
}  // namespace sonorith
