// Segmented playback against the recording device: the commands of each run, the
// pauses between them, and what Stop and a newer playback leave unsent.
#include "audio/play_thread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "support/fake_audio_device.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::FakeAudioDevice;
using testing::FakeSleeper;
using testing::TempDir;
using Commands = std::vector<std::string>;

// The three commands every run sends first, in this order, before any play.
const std::string kClose = "close current_play";
const std::string kSet = "set current_play time format samples";
std::string OpenOf(const std::string& path) {
  return "open \"" + path + "\" type waveaudio alias current_play";
}

// first, second and total are in samples, the format every run chooses; plays lists what follows
// the setup commands and pauses how many sleeps of the break delay come between them.
struct RunCase {
  const char* name;
  int32_t first, second, total;
  Commands plays;  // after close / open / set
  int pauses;      // sleeps of the break delay
};

class PlayThreadRuns : public ::testing::TestWithParam<RunCase> {};

// Start runs the playback on its own thread and Join waits for it; the device and sleeper are
// never handed to the thread, and the test reads back from them what it sent and how long it
// paused.
TEST_P(PlayThreadRuns, SendsThePartsThenTheWholeWord) {
  const RunCase& c = GetParam();
  TempDir dir;
  // The file must exist: with a missing path, as in FailedOpenSendsNoPlay, no play follows the
  // setup commands.
  std::string file = dir.Write("cake.wav", "RIFF");
  FakeAudioDevice device;
  FakeSleeper sleeper;

  auto thread = std::make_shared<TPlayThread>();
  thread->SetBreakDelay(3);
  thread->SetFileName(file);
  // The start position 777 shows in no expected command: every play below starts at 0 or at a
  // break.
  thread->SetPositions(777, c.first, c.second, c.total);
  thread->Start();
  thread->Join();

  Commands expected = {kClose, OpenOf(file), kSet};
  expected.insert(expected.end(), c.plays.begin(), c.plays.end());
  EXPECT_EQ(device.Log(), expected);
  EXPECT_EQ(sleeper.Sleeps(), std::vector<int>(c.pauses, 3));
  EXPECT_TRUE(thread->Finished());
}

// Breaks 4410 and 9261 in 12000 give three parts and then the whole word from 0, with a pause
// after each part. Equal breaks give two parts, a zero first break drops the first part, and both
// at 0 leave just the whole word with no pause; a total of 0 plays nothing. When the breaks reach
// the total, the second part and both pauses remain but the word is not replayed.
INSTANTIATE_TEST_SUITE_P(
    Breaks, PlayThreadRuns,
    ::testing::Values(RunCase{"NoBreaks", 0, 0, 9000, {"play current_play from 0"}, 0},
                      RunCase{"NoBreaksEmptyFile", 0, 0, 0, {}, 0},
                      RunCase{"EqualBreaks",
                              4410,
                              4410,
                              9000,
                              {"play current_play from 0 to 4410", "play current_play from 4410",
                               "play current_play from 0"},
                              2},
                      RunCase{"DistinctBreaks",
                              4410,
                              9261,
                              12000,
                              {"play current_play from 0 to 4410", "play current_play from 4410 to 9261",
                               "play current_play from 9261", "play current_play from 0"},
                              3},
                      RunCase{"OnlySecondBreak",
                              0,
                              7000,
                              12000,
                              {"play current_play from 0 to 7000", "play current_play from 7000",
                               "play current_play from 0"},
                              2},
                      // The total length equals the first break: the whole word is not played again.
                      RunCase{"FirstBreakAtTheEnd",
                              9000,
                              9000,
                              9000,
                              {"play current_play from 0 to 9000", "play current_play from 9000"},
                              2}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// A new thread pauses 1 by default; SetPositions takes start, first break, second break and total,
// in that order.
TEST(PlayThread, FieldsKeepWhatWasSet) {
  TPlayThread thread;
  EXPECT_EQ(thread.break_delay(), 1);  // the default pause
  thread.SetBreakDelay(4);
  thread.SetFileName("/x/y.wav");
  thread.SetPositions(1, 2, 3, 4);
  EXPECT_EQ(thread.break_delay(), 4);
  EXPECT_EQ(thread.file_name(), "/x/y.wav");
  EXPECT_EQ(thread.start_position(), 1);
  EXPECT_EQ(thread.first_break(), 2);
  EXPECT_EQ(thread.second_break(), 3);
  EXPECT_EQ(thread.total_length(), 4);
}

// Execute runs on the test's own thread; with no file at the path the setup commands still go out,
// but no play follows and no pause is taken.
TEST(PlayThread, FailedOpenSendsNoPlay) {
  FakeAudioDevice device;
  FakeSleeper sleeper;
  TPlayThread thread;
  thread.SetFileName("/nowhere/cake.wav");
  thread.SetPositions(0, 4410, 9261, 12000);
  thread.Execute();
  EXPECT_EQ(device.Log(), (Commands{kClose, OpenOf("/nowhere/cake.wav"), kSet}));
  EXPECT_TRUE(sleeper.Sleeps().empty());
}

// A nonzero answer to the first part stops nothing: setup, both parts and the whole word make six
// commands, with the same two pauses as EqualBreaks.
TEST(PlayThread, FailingPlaysDoNotEndTheSequence) {
  TempDir dir;
  std::string file = dir.Write("cake.wav", "RIFF");
  FakeAudioDevice device;
  FakeSleeper sleeper;
  device.SetResult("play current_play from 0 to 4410", 282);
  TPlayThread thread;
  thread.SetFileName(file);
  thread.SetPositions(0, 4410, 4410, 9000);
  thread.Execute();
  EXPECT_EQ(device.Commands().size(), 6u);
  EXPECT_EQ(sleeper.Sleeps().size(), 2u);
}

TEST(PlayThread, StopDuringAPauseSendsNothingMore) {
  TempDir dir;
  std::string file = dir.Write("cake.wav", "RIFF");
  // stop_at is the pause in which Stop is called: setup and the parts before it are sent, 4 +
  // stop_at commands, and the pause that saw the Stop still counts, stop_at + 1 sleeps.
  for (int stop_at : {0, 1, 2}) {
    FakeAudioDevice device;
    FakeSleeper sleeper;
    auto thread = std::make_shared<TPlayThread>();
    thread->SetFileName(file);
    thread->SetPositions(0, 4410, 9261, 12000);
    // The hook runs inside the sleep on the playback thread, so Stop arrives while that pause is
    // in progress.
    sleeper.OnSleep([&](int index) {
      if (index == stop_at) thread->Stop();
    });
    thread->Start();
    thread->Join();
    Commands expected = {kClose,
                         OpenOf(file),
                         kSet,
                         "play current_play from 0 to 4410",
                         "play current_play from 4410 to 9261",
                         "play current_play from 9261"};
    expected.resize(4 + stop_at);  // the part before the pause, nothing after it
    EXPECT_EQ(device.Log(), expected) << "stopped in pause " << stop_at;
    EXPECT_EQ(sleeper.Sleeps().size(), static_cast<size_t>(stop_at + 1));
    EXPECT_TRUE(thread->Stopped());
  }
}

// Real pauses of an hour: Stop ends the one in progress at once, and the owner's end
// waits for no pause either.
TEST(PlayThread, AStopEndsThePauseInProgress) {
  TempDir dir;
  std::string file = dir.Write("cake.wav", "RIFF");
  for (bool owner_ends : {false, true}) {
    SCOPED_TRACE(owner_ends ? "owner destroyed" : "Stop");
    FakeAudioDevice device;
    // Pauses really wait, here an hour each, so the test would hang unless Stop or the owner's end
    // cut the current pause short.
    testing::RealPauses pauses;
    auto owner = std::make_unique<PlayThreadOwner>();
    auto thread = owner->Start(3600, file, 0, 4410, 9261, 12000);
    // Returns once the first pause has begun, when only the first part has been sent.
    pauses.WaitForPauses(1);
    if (owner_ends) {
      owner.reset();  // returns once every thread has ended
    } else {
      owner->Stop();
      thread->Join();
    }
    EXPECT_TRUE(thread->Finished());
    EXPECT_EQ(device.Commands().size(), 4u);  // close, open, set, the first part
  }
}

// Stopped before Start: not even the setup commands are sent.
TEST(PlayThread, StoppedBeforeItRunsSendsNothing) {
  FakeAudioDevice device;
  FakeSleeper sleeper;
  auto thread = std::make_shared<TPlayThread>();
  thread->SetFileName("/x.wav");
  thread->Stop();
  thread->Start();
  thread->Join();
  EXPECT_TRUE(device.Log().empty());
}

// A newer playback halts the older one in its pause: the older one sends nothing
// after the newer one has begun, even though it still finishes its pause.
TEST(PlayThreadOwner, NewerPlaybackNeverRunsBesideTheOlder) {
  TempDir dir;
  std::string first = dir.Write("first.wav", "RIFF");
  std::string second = dir.Write("second.wav", "RIFF");
  FakeAudioDevice device;
  FakeSleeper sleeper;

  std::mutex m;
  std::condition_variable cv;
  bool old_pausing = false, release = false;
  // Set to the thread sending 0 to 4410, the older playback's first part; the newer one's first
  // part ends at 1000, so only the older is caught.
  std::thread::id old_thread;
  // Only the older thread is held in its sleep; the newer one's pauses pass at once.
  sleeper.OnSleep([&](int) {
    std::unique_lock<std::mutex> lock(m);
    if (std::this_thread::get_id() != old_thread) return;
    old_pausing = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });  // the old thread hangs in its first pause
  });
  device.OnCall([&](const std::string& entry) {
    if (entry == "play current_play from 0 to 4410") {
      std::lock_guard<std::mutex> lock(m);
      if (old_thread == std::thread::id()) old_thread = std::this_thread::get_id();
    }
  });

  PlayThreadOwner owner;
  auto older = owner.Start(1, first, 0, 4410, 9261, 12000);
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return old_pausing; }));
  }
  // Starting the newer playback stops the older at once and makes the newer current, while the
  // older still hangs in its pause.
  auto newer = owner.Start(2, second, 0, 1000, 1000, 5000);
  EXPECT_TRUE(older->Stopped());
  EXPECT_EQ(owner.Current(), newer);
  // The newer run finishes while the older is held, so all its commands come before anything the
  // older could send on release.
  newer->Join();
  {
    std::lock_guard<std::mutex> lock(m);
    // Released, the older ends its pause, finds itself stopped and sends nothing, which is why the
    // expected log ends with the newer's whole word.
    release = true;
  }
  cv.notify_all();
  owner.JoinAll();

  Commands expected = {kClose,
                       OpenOf(first),
                       kSet,
                       "play current_play from 0 to 4410",
                       kClose,
                       OpenOf(second),
                       kSet,
                       "play current_play from 0 to 1000",
                       "play current_play from 1000",
                       "play current_play from 0"};
  EXPECT_EQ(device.Log(), expected);
}

TEST(PlayThreadOwner, StopReachesTheCurrentThread) {
  TempDir dir;
  std::string file = dir.Write("cake.wav", "RIFF");
  FakeAudioDevice device;
  FakeSleeper sleeper;
  PlayThreadOwner owner;
  owner.Stop();  // nothing running: nothing happens
  std::promise<void> stopped;
  // Stop is called from inside the first pause, on the playback thread, and the promise tells the
  // test it has happened.
  sleeper.OnSleep([&](int index) {
    if (index == 0) {
      owner.Stop();
      stopped.set_value();
    }
  });
  owner.Start(1, file, 0, 4410, 9261, 12000);
  stopped.get_future().wait();
  owner.JoinAll();
  EXPECT_EQ(device.Commands().size(), 4u);  // close, open, set, the first part
}

}  // namespace
}  // namespace sonorith
