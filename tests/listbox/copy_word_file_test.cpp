// "Add the word": the copy into the learner's own sound folder.
#include <gtest/gtest.h>

#include <ctime>

#include "player_fixture.h"
#include "utils/file_names.h"
#include "wordlists/copy_word_file.h"
#include "wordlists/word_list_fixture.h"

namespace sonorith {
namespace {

using testing::MessageRecorder;
using testing::ReadFile;

class CopyWordFileTest : public ::testing::Test {
 protected:
  // Both source folders hold a cake.wav with different contents, and Disc is listed first. The
  // user folder is the temporary folder and the user is Ann, so copies go to Ann/Sounds.
  void SetUp() override {
    dir_.Write("Disc/cake.wav", "from the disc");
    dir_.Write("Sounds/cake.wav", "from the installation");
    list_.SetSoundsDirectories({dir_ / "Disc", dir_ / "Sounds"});
    list_.SetUserInformation(dir_.path(), "Ann");
    list_.AddWord("c[a]ke.wav");
    list_.AddWord("|gh[o]st.wav");
    list_.Attach(&observer_);
  }
  void TearDown() override { list_.Detach(&observer_); }

  testing::TempDir dir_;
  WordList list_;
  testing::RecordingObserver observer_;
  MessageRecorder messages_;
};

// With no word selected there is one Error message, no user folder is created and the observer
// sees no refresh.
TEST_F(CopyWordFileTest, WithoutASelectionAsksForOne) {
  EXPECT_EQ(CopyingFile(list_), CopyWordResult::kNoSelection);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].first, "Error");
  EXPECT_EQ(messages_.Messages()[0].second,
            "Please select a word you want to add to your learning list first.");
  EXPECT_FALSE(DirectoryExists(dir_ / "Ann"));
  EXPECT_EQ(observer_.Refreshes(), 0);
}

TEST_F(CopyWordFileTest, CopiesFromTheFirstDirectoryDatesItNowAndRefreshes) {
  list_.SetSelectedIndex(0);
  // An older copy under another case is replaced, not doubled.
  const std::string old_copy = dir_.Write("Ann/Sounds/CAKE.WAV", "old");
  SetFileModificationTime(old_copy, 1000);
  const std::time_t before = std::time(nullptr);
  EXPECT_EQ(CopyingFile(list_), CopyWordResult::kCopied);
  EXPECT_EQ(ReadFile(old_copy), "from the disc");
  EXPECT_EQ(ListFiles(dir_ / "Ann/Sounds", "*").size(), 1u);
  // The copy is dated no earlier than the moment before the call.
  EXPECT_GE(FileModificationTime(old_copy), before);
  EXPECT_EQ(observer_.Refreshes(), 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(CopyWordFileTest, CreatesTheFolder) {
  list_.SetSelectedIndex(0);
  EXPECT_EQ(CopyingFile(list_), CopyWordResult::kCopied);
  EXPECT_EQ(ReadFile(dir_ / "Ann/Sounds/cake.wav"), "from the disc");
}

TEST_F(CopyWordFileTest, NothingHappensWithoutASoundFileOrAUserFolder) {
  list_.SetSelectedIndex(0);
  list_.SetUserInformation("", "Ann");
  // An empty user folder gives kNoUserFolder. Sound folders without cake.wav give kNoSoundFile.
  // Neither creates Ann's folder or refreshes the observer.
  EXPECT_EQ(CopyingFile(list_), CopyWordResult::kNoUserFolder);
  list_.SetUserInformation(dir_.path(), "Ann");
  list_.SetSoundsDirectories({dir_ / "Empty"});
  EXPECT_EQ(CopyingFile(list_), CopyWordResult::kNoSoundFile);
  EXPECT_FALSE(DirectoryExists(dir_ / "Ann"));
  EXPECT_EQ(observer_.Refreshes(), 0);
}

TEST_F(CopyWordFileTest, AWordAlreadyInTheLearnersFolderIsOnlyDatedAnew) {
  const std::string own = dir_.Write("Ann/Sounds/cake.wav", "my copy");
  SetFileModificationTime(own, 1000);
  // With the learner's own folder listed first, the source and the destination are the same file,
  // so its contents stay and only its time moves on.
  list_.SetSoundsDirectories({dir_ / "Ann/Sounds", dir_ / "Sounds"});
  list_.SetSelectedIndex(0);
  EXPECT_EQ(CopyingFile(list_), CopyWordResult::kCopied);
  EXPECT_EQ(ReadFile(own), "my copy");
  EXPECT_GT(FileModificationTime(own), 1000);
}

}  // namespace
}  // namespace sonorith
