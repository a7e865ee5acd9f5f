// Filling a list in the background: what one request lists, and a stream of
// requests from several threads that ends with the newest one's list.
#include <gtest/gtest.h>

#include <thread>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "wordlists/list_box_thread.h"
#include "wordlists/word_list.h"

namespace sonorith {
namespace {

using Items = std::vector<std::string>;

// The first directory holds three sounds and the second holds one, which is never listed. There
// are two index files: one with a, ai and igh marks, and one with e marks.
class ListBoxThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("Samples/night.wav", "RIFF");
    dir_.Write("Samples/bake.wav", "RIFF");
    dir_.Write("Samples/nap.wav", "RIFF");
    dir_.Write("Sounds/x.wav", "RIFF");  // the last directory is never listed
    list_.SetSoundsDirectories({dir_ / "Samples", dir_ / "Sounds"});
    vowels_ = dir_.Write("long_a.idx", "c[a]ke.wav\nm[ai]l.wav\nn(igh)t.wav\n");
    others_ = dir_.Write("short_e.idx", "b[e]t.wav\nl[e]t.wav\n");
  }
  testing::TempDir dir_;
  testing::FakeAudioDevice audio_;
  WordList list_;
  std::string vowels_, others_;
};

// Alphabet mode wraps the text into the mask "*N*.wav" and matches without regard to case, so nap
// and night are listed in name order and bake is not.
TEST_F(ListBoxThreadTest, ARequestListsByLetterMaskOrIndexFile) {
  {
    TListBoxThread request(list_);
    request.text = "N";
    request.alphabet = true;
    list_.SetSelectedIndex(0);
    request.Execute();
    EXPECT_EQ(list_.Items(), (Items{"nap.wav", "night.wav"}));
    EXPECT_EQ(list_.GetSearchMask(), "*N*.wav");
  }
  {
    // Directory mode uses the text itself as the mask.
    TListBoxThread request(list_);
    request.text = "b*.wav";
    request.list_directory = true;
    request.Execute();
    EXPECT_EQ(list_.Items(), (Items{"bake.wav"}));
  }
  {
    // Listing an index file also derives the default patterns, one per distinct mark in order of
    // first appearance.
    TListBoxThread request(list_);
    request.index_file = vowels_;
    request.text = "";
    request.Execute();
    EXPECT_EQ(list_.ItemCount(), 3);
    EXPECT_EQ(list_.GetDefaultPatterns(), (Items{"*[a]*.wav", "*[ai]*.wav", "*(igh)*.wav"}));
  }
}

// A halt before Execute leaves both the items and the patterns empty.
TEST_F(ListBoxThreadTest, AHaltedRequestDoesNothingMore) {
  TListBoxThread request(list_);
  request.index_file = vowels_;
  request.Halt();
  request.Execute();
  EXPECT_EQ(list_.ItemCount(), 0);
  EXPECT_TRUE(list_.GetDefaultPatterns().empty());
}

// Three senders each queue 100 requests that alternate the two files. The final request after the
// joins names others_, so only its two items and single pattern may remain.
TEST_F(ListBoxThreadTest, ManyRequestsFromSeveralThreadsEndWithTheNewestList) {
  ListBoxThreads threads(list_);
  std::vector<std::thread> senders;
  for (int t = 0; t < 3; ++t) {
    senders.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) threads.Start("", (i + t) % 2 ? vowels_ : others_, false, false, true);
    });
  }
  for (auto& s : senders) s.join();
  threads.Start("", others_, false, false, true);
  threads.Wait();
  EXPECT_FALSE(threads.Busy());
  EXPECT_EQ(list_.Items(), (Items{"[e]bet_b[e]t.wav-", "[e]let_l[e]t.wav-"}));
  EXPECT_EQ(list_.GetDefaultPatterns(), (Items{"*[e]*.wav"}));
}

// Destroying the owner after a halt and a wait must not change what the list already shows.
TEST_F(ListBoxThreadTest, HaltDropsAWaitingRequestAndTheOwnerStopsCleanly) {
  auto threads = std::make_unique<ListBoxThreads>(list_);
  threads->Start("", vowels_, false, false, true);
  threads->Halt();
  threads->Wait();
  // Whatever ran before the halt, nothing runs after it.
  const Items after_halt = list_.Items();
  threads.reset();
  EXPECT_EQ(list_.Items(), after_halt);
}

}  // namespace
}  // namespace sonorith
