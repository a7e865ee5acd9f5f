/*
 * Tests the learning list's file rules on real temporary folders. They cover where a word's
 * recording is searched, how adding copies a model recording into the learning folder and
 * refreshes its date, and which names are accepted. They also check that removal and status
 * lookups stay inside that folder. A SoundSearch is built from four paths: a first sound folder,
 * an empty second one, the install folder and the learning folder. The last test drives WordList
 * over a cluttered learning folder to check which entries its listing keeps.
 */
#include "records/learning_list.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "support/frozen_clock.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "wordlists/word_list.h"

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
  // The order checked here is sound_dir_1, then install/Sounds/Samples, then install/Sounds, then
  // the learning folder. Matching ignores case, so cake.wav finds Cake.wav.
  SoundSearch where{dir / "disc", "", dir / "install", dir / "install/Ann/Sounds"};
  EXPECT_EQ(FindWordSoundFile("cake.wav", where), dir / "disc/cake.wav");
  where.sound_dir_1.clear();
  EXPECT_EQ(FindWordSoundFile("cake.wav", where), dir / "install/Sounds/Samples/Cake.wav");
  EXPECT_EQ(FindWordSoundFile("boat.wav", where), dir / "install/Sounds/boat.wav");
  EXPECT_EQ(FindWordSoundFile("tea.wav", where), dir / "install/Ann/Sounds/tea.wav");
  EXPECT_EQ(FindWordSoundFile("none.wav", where), "");
  // A name with a path part is refused, even though install/Sounds/boat.wav exists.
  EXPECT_EQ(FindWordSoundFile("../Sounds/boat.wav", where), "");
}

TEST(LearningList, AddingCopiesAndRedatesTheRecording) {
  TempDir dir;
  dir.Write("install/Sounds/Samples/cake.wav", "model");
  std::string old_copy = dir.Write("install/Ann/Sounds/cake.wav", "old");
  // A date 1000 s after the epoch makes any refreshed date clearly newer.
  SetFileModificationTime(old_copy, 1000);
  SoundSearch where{"", "", dir / "install", dir / "install/Ann/Sounds"};
  ASSERT_TRUE(AddWordFileToLearningList("cake.wav", where));
  EXPECT_EQ(ReadFile(old_copy), "model");
  // The existing copy is overwritten with the model's content and dated within the last minute.
  EXPECT_GT(FileModificationTime(old_copy), std::time(nullptr) - 60);
  EXPECT_FALSE(AddWordFileToLearningList("missing.wav", where));
  // A word only in the learning folder is re-dated in place.
  std::string own = dir.Write("install/Ann/Sounds/tea.wav", "mine");
  SetFileModificationTime(own, 1000);
  ASSERT_TRUE(AddWordFileToLearningList("tea.wav", where));
  EXPECT_EQ(ReadFile(own), "mine");
  // With no model anywhere, the learning copy keeps its content but still gets a newer date.
  EXPECT_GT(FileModificationTime(own), 1000);
}

TEST(LearningList, NamesThatCouldLeaveTheFolderAreRefused) {
  struct Case {
    std::string name;
    bool safe;
  };
  const Case cases[] = {
      {"cake.wav", true},      {"tomato+es.wav", true},
      {"ice cream.wav", true}, {"", false},
      {"../cake.wav", false},  {"..", false},
      {"sub/cake.wav", false}, {"/etc/passwd", false},
      {"..\\cake.wav", false}, {"c\\ake.wav", false},
      {"cake..wav", false},    {std::string("ca\0ke.wav", 8), false},
  };
  // Only a plain file name passes. Empty names, either kind of slash, ".." anywhere (even
  // cake..wav) and an embedded NUL are refused. The length constructor keeps the NUL inside the
  // 8-character name.
  for (const auto& c : cases) EXPECT_EQ(IsSafeLearningName(c.name), c.safe) << c.name;
}

TEST(LearningList, RemovingDeletesOnlyInsideTheLearningFolder) {
  TempDir dir;
  const std::string folder = dir / "Ann/Sounds";
  const std::string cake = dir.Write("Ann/Sounds/Cake.wav", "copy");
  const std::string outside = dir.Write("Ann/precious.wav", "keep");
  const std::string model = dir.Write("Sounds/Samples/dog.wav", "model");
  // Each name that would leave the folder returns false. The two files outside are checked to be
  // still there.
  EXPECT_FALSE(RemoveWordFromLearningList("../precious.wav", folder));
  EXPECT_FALSE(RemoveWordFromLearningList("../../Sounds/Samples/dog.wav", folder));
  EXPECT_FALSE(RemoveWordFromLearningList("..", folder));
  EXPECT_TRUE(FileExists(outside));
  EXPECT_TRUE(FileExists(model));
  EXPECT_FALSE(RemoveWordFromLearningList("missing.wav", folder));  // nothing there: ignored
  EXPECT_FALSE(RemoveWordFromLearningList("cake.wav", ""));         // no folder: nothing
  // The lowercase name removes Cake.wav, because lookup in the folder ignores case.
  EXPECT_TRUE(RemoveWordFromLearningList("cake.wav", folder));      // found ignoring case
  EXPECT_FALSE(FileExists(cake));
  // A folder with a word's name is no learning entry.
  ASSERT_EQ(::mkdir((folder + "/sub.wav").c_str(), 0755), 0);
  // A directory named like a recording is refused and left in place.
  EXPECT_FALSE(RemoveWordFromLearningList("sub.wav", folder));
  EXPECT_TRUE(DirectoryExists(folder + "/sub.wav"));
}

TEST(LearningList, StatusOfTheCurrentWord) {
  TempDir dir;
  dir.Write("install/Sounds/Samples/cake.wav", "model");
  dir.Write("install/Sounds/Samples/dog.wav", "model");
  dir.Write("install/Ann/Sounds/Dog.wav", "copy");
  const SoundSearch where{"", "", dir / "install", dir / "install/Ann/Sounds"};
  struct Case {
    std::string word;
    LearningStatus status;
    const char* text;
  };
  // Words are given without .wav. kInList means a copy is in the learning folder (Dog.wav matches
  // dog). kNotInList means only the model exists. Empty or path-bearing words fall to
  // kNoSoundFile.
  const Case cases[] = {
      {"dog", LearningStatus::kInList, "is in the learning list"},
      {"cake", LearningStatus::kNotInList, "is not in the learning list"},
      {"pie", LearningStatus::kNoSoundFile, "the sound file is not found"},
      {"", LearningStatus::kNoSoundFile, "the sound file is not found"},
      {"../Samples/cake", LearningStatus::kNoSoundFile, "the sound file is not found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetLearningStatus(c.word, where), c.status) << c.word;
    EXPECT_STREQ(LearningStatusText(c.status), c.text);
  }
}

TEST(LearningList, AddingSeveralSkipsWordsWithoutRecording) {
  TempDir dir;
  dir.Write("install/Sounds/Samples/cake.wav", "cake");
  dir.Write("install/Sounds/Samples/dog.wav", "dog");
  const SoundSearch where{"", "", dir / "install", dir / "install/Ann/Sounds"};
  // Two of the four names are added. The missing and unsafe names are skipped without stopping the
  // rest, and the learning folder, which did not exist, is created.
  EXPECT_EQ(AddWordFilesToLearningList({"cake.wav", "none.wav", "../x.wav", "dog.wav"}, where), 2);
  EXPECT_EQ(ReadFile(dir / "install/Ann/Sounds/cake.wav"), "cake");
  EXPECT_EQ(ReadFile(dir / "install/Ann/Sounds/dog.wav"), "dog");
}

// The learning folder as learners leave it: subfolders, other files, files
// nobody may read, a dangling link and the two marker files of sound discs.
TEST(LearningList, ListingTheFolderShowsOnlyItsRecordings) {
  TempDir learning, sounds;
  const std::time_t now = std::time(nullptr);
  // The frozen clock keeps "today" equal to the files' dates even if the run crosses midnight.
  testing::FrozenClock clock(now);  // every file is dated today, also past midnight
  for (const char* name : {"cat.wav", "Dog.WAV", "notes.txt", "detectx1.wav", "detectx2.wav", "locked.wav"})
    ASSERT_TRUE(SetFileModificationTime(learning.Write(name, "RIFF"), now));
  // Mode 0 makes the file unreadable, yet the expected list below still includes it.
  ASSERT_EQ(::chmod((learning / "locked.wav").c_str(), 0), 0);
  ASSERT_EQ(::mkdir((learning / "folder.wav").c_str(), 0755), 0);
  learning.Write("folder.wav/inside.wav", "RIFF");
  ASSERT_EQ(::symlink((learning / "gone.wav.target").c_str(), (learning / "gone.wav").c_str()), 0);
  WordList list;
  // The learning folder comes first, and the second sounds folder is empty.
  list.SetSoundsDirectories({learning.path(), sounds.path()});
  // All three list types give the same result for files dated today. Extensions match ignoring
  // case, as with Dog.WAV. Markers, notes.txt, the folder, its contents and the dangling link are
  // all left out.
  for (int mode : {0, 1, 2}) {
    list.SetListByType(mode);
    list.SetDates(TodayDateTime(), TodayDateTime());
    list.ListDirectoryWords("*.wav");
    std::vector<std::string> items = list.Items();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"Dog.WAV", "cat.wav", "locked.wav"})) << "mode " << mode;
  }
}

}  // namespace
}  // namespace sonorith
