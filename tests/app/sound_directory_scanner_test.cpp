// The sound directories built off the caller's thread: what is listed again, what is
// handed over, and that a slow disc never holds up the one who asks.
#include "app/sound_directory_scanner.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_sound_disk.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::FakeSoundDisk;
using testing::TempDir;
using Names = std::vector<std::string>;

class ScannerTest : public ::testing::Test {
 protected:
  ScannerTest() {
    install_.Write("Sounds/Samples/cake.wav", "");
    install_.Write("Sounds/long_a_sound.wav", "");
    disc_.Write("bake.wav", "");
    disc_.Write("notes.txt", "");
  }
  void Request(std::vector<std::string> requests, bool first = false) {
    SoundDirectoryScanner::ScanRequest request;
    request.requests = std::move(requests);
    request.exe_dir = install_.path();
    request.first_detection = first;
    scanner_.Request(std::move(request));
  }
  std::vector<SoundDirectoryList> Delivered() {
    std::lock_guard<std::mutex> lock(mutex_);
    return delivered_;
  }

  TempDir install_, disc_;
  std::string samples_ = install_ / "Sounds/Samples", sounds_ = install_ / "Sounds";
  FakeSoundDisk::State disk_;
  std::mutex mutex_;
  std::vector<SoundDirectoryList> delivered_;
  SoundDirectoryScanner scanner_{[this](SoundDirectoryList list) {
                                   std::lock_guard<std::mutex> lock(mutex_);
                                   delivered_.push_back(std::move(list));
                                 },
                                 std::make_unique<FakeSoundDisk>(disk_)};
};

TEST_F(ScannerTest, BuildsWhatTheDirectoryBuilderBuilds) {
  Request({disc_.path(), "/no/such/folder"});
  scanner_.Wait();
  ASSERT_EQ(Delivered().size(), 1u);
  const SoundDirectoryList list = Delivered()[0];
  EXPECT_EQ(list.directories, (Names{disc_.path(), samples_, sounds_}));
  EXPECT_EQ(list.known_sounds, (Names{"bake.wav", "cake.wav", "long_a_sound.wav"}));
  SoundDirectoryList built =
      BuildSoundDirectories({disc_.path(), "/no/such/folder"}, install_.path(), false, {});
  EXPECT_EQ(list.directories, built.directories);
  EXPECT_EQ(list.known_sounds, built.known_sounds);
}

// Asking again with nothing changed lists nothing and hands nothing over; a folder that
// changed is listed again (alone); other settings list only what is new to them.
TEST_F(ScannerTest, ListsAFolderAgainOnlyWhenItChanged) {
  Request({disc_.path()});
  scanner_.Wait();
  EXPECT_EQ(disk_.TotalListings(), 3);
  for (int i = 0; i < 3; ++i) Request({disc_.path()});
  scanner_.Wait();
  EXPECT_EQ(disk_.TotalListings(), 3);
  EXPECT_EQ(Delivered().size(), 1u);

  install_.Write("Sounds/Samples/lake.wav", "");
  disk_.Touch(samples_);
  Request({disc_.path()});
  scanner_.Wait();
  EXPECT_EQ(disk_.Listings(samples_), 2);
  EXPECT_EQ(disk_.TotalListings(), 4);
  ASSERT_EQ(Delivered().size(), 2u);
  EXPECT_EQ(Delivered()[1].known_sounds, (Names{"bake.wav", "cake.wav", "lake.wav", "long_a_sound.wav"}));

  Request({disc_.path() + "-false"});  // the disc unticked: nothing to list, a new list to hand over
  scanner_.Wait();
  EXPECT_EQ(disk_.TotalListings(), 4);
  ASSERT_EQ(Delivered().size(), 3u);
  EXPECT_EQ(Delivered()[2].directories, (Names{samples_, sounds_}));
}

// A folder listed within moments of its last change may have changed again in the same
// tick of the file system's clock: it is listed again next time.
TEST(SoundDirectoryScanner, AFolderChangedJustBeforeItsListingIsListedAgain) {
  TempDir install;
  install.Write("Sounds/Samples/cake.wav", "");
  struct Recent : FakeSoundDisk {
    using FakeSoundDisk::FakeSoundDisk;
    int64_t Now() override { return 1; }  // every folder changed "just now" (time 1)
  };
  FakeSoundDisk::State disk;
  SoundDirectoryScanner scanner([](SoundDirectoryList) {}, std::make_unique<Recent>(disk));
  SoundDirectoryScanner::ScanRequest request;
  request.exe_dir = install.path();
  scanner.Request(request);
  scanner.Wait();
  scanner.Request(request);
  scanner.Wait();
  EXPECT_EQ(disk.Listings(install / "Sounds"), 2);
}

// Mount points are asked for only on the first detection and only when no request gave
// a folder; a disc found there is handed over with the field it fills.
TEST_F(ScannerTest, LooksForDiscsOnlyOnTheFirstDetectionOfAnEmptyList) {
  TempDir media;
  media.Write("usb/BasicWords/DetectX1.wav", "");
  media.Write("usb/BasicWords/take.wav", "");
  disk_.mount_points = {media / "usb"};
  Request({disc_.path()}, true);
  scanner_.Wait();
  EXPECT_EQ(disk_.mount_point_calls, 0);
  Request({});
  scanner_.Wait();
  EXPECT_EQ(disk_.mount_point_calls, 0);
  Request({}, true);
  scanner_.Wait();
  EXPECT_EQ(disk_.mount_point_calls, 1);
  ASSERT_EQ(Delivered().size(), 3u);
  EXPECT_EQ(Delivered()[2].found.basic, media / "usb/BasicWords");
  EXPECT_EQ(Delivered()[2].directories.front(), media / "usb/BasicWords");
}

// While a slow disc is being listed, asking again returns at once; the newest request
// replaces the waiting one and keeps its first detection.
TEST_F(ScannerTest, ASlowDiscNeverHoldsUpTheOneWhoAsks) {
  TempDir media;
  media.Write("cd/AdvancedWords/DetectX2.wav", "");
  disk_.mount_points = {media / "cd"};
  disk_.Hold();
  Request({disc_.path()});
  disk_.WaitUntilHeld();  // the scanner is stuck on the disc
  Request({}, true);      // these return although the scanner is busy
  Request({});
  disk_.Release();
  scanner_.Wait();
  ASSERT_EQ(Delivered().size(), 2u);
  EXPECT_EQ(Delivered()[1].found.advanced, media / "cd/AdvancedWords");
  EXPECT_EQ(disk_.mount_point_calls, 1);
}

}  // namespace
}  // namespace sonorith
