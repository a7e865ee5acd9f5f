// Automatic play of every lesson list of the demo data, with repetitions, intervals,
// parts, random order, the three play types, and lists switched and stopped while they
// play, against a silent audio device and an instant sleeper. The test command runs one
// pass over the lists; SONORITH_SOAK_SECONDS makes it a soak (scripts/soak runs it for
// 30 minutes in the sanitizer build) that reports the memory it holds after each pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"
#include "utils/sleeper.h"
#include "wordlists/word_list.h"
#include "wordlists/words_player.h"

namespace sonorith {
namespace {

// Counts what is played and paused, keeping nothing else, so a long run holds no log.
class CountingDevice : public AudioDevice, public Sleeper {
 public:
  CountingDevice() : previous_device_(SetAudioDevice(this)), previous_sleeper_(SetSleeper(this)) {}
  ~CountingDevice() override {
    SetAudioDevice(previous_device_);
    SetSleeper(previous_sleeper_);
  }
  bool PlaySound(const std::string&) override { return Count(); }
  bool SndPlaySound(const std::string&, bool) override { return Count(); }
  bool SndPlaySoundIf(const std::string& path, PlayGate& gate) override {
    if (!FileExists(path)) return false;
    if (!gate.Admit([] {})) return false;
    ++words_played_;
    return Count();
  }
  void StopSound() override {}
  int SendString(const std::string& command) override {
    Count();
    if (command.rfind("open \"", 0) != 0) return 0;
    const size_t end = command.find('"', 6);
    return end != std::string::npos && FileExists(command.substr(6, end - 6)) ? 0 : 263;
  }
  bool SleepSeconds(int, const StopCondition& stop) override {
    Count();
    std::lock_guard<std::mutex> lock(stop.mutex);
    return !stop.stopped();
  }
  // Waits until n more calls have been made.
  void WaitForMore(long n) {
    std::unique_lock<std::mutex> lock(mutex_);
    const long target = calls_ + n;
    changed_.wait(lock, [&] { return calls_ >= target; });
  }
  long WordsPlayed() const { return words_played_.load(); }
  long Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }

 private:
  bool Count() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++calls_;
    }
    changed_.notify_all();
    return true;
  }
  AudioDevice* previous_device_;
  Sleeper* previous_sleeper_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  long calls_ = 0;
  std::atomic<long> words_played_{0};
};

// The lesson lists of the demo data, and a sound folder with a (silent) file for
// every word they name.
struct Lessons {
  explicit Lessons(const testing::TempDir& dir) : sounds(dir / "Sounds") {
    MakeDirectories(sounds);
    const std::filesystem::path data =
        std::filesystem::path(SONORITH_SOURCE_DIR) / "data" / "American_English";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
      if (entry.path().extension() == ".idx") lists.push_back(entry.path().string());
    std::sort(lists.begin(), lists.end());
    for (const std::string& list : lists) {
      std::ifstream in(list);
      for (std::string line; std::getline(in, line);) {
        std::string name;
        for (char c : line.substr(0, line.find('=')))
          if (std::string("[](){}$%#|@~-\r").find(c) == std::string::npos) name += c;
        if (name.size() > 4) std::ofstream(JoinPath(sounds, name)) << "RIFF";
      }
    }
  }
  std::string sounds;
  std::vector<std::string> lists;
};

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

TEST(AutoplaySoak, EveryLessonListPlaysWithRepetitionsSwitchesAndStops) {
  const char* seconds_text = std::getenv("SONORITH_SOAK_SECONDS");
  const int seconds = seconds_text ? std::atoi(seconds_text) : 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);

  testing::TempDir dir;
  const Lessons lessons(dir);
  ASSERT_GT(lessons.lists.size(), 50u);
  CountingDevice device;
  WordList list;
  list.SetSoundsDirectories({lessons.sounds});
  WordsPlayer player(list);
  std::mt19937 random(31337);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

  int pass = 0;
  long first_pass_kb = 0;
  do {
    for (const std::string& path : lessons.lists) {
      list.ListWords(path, "", false, pick(0, 1) == 1);
      player.SetNumRepeating(pick(1, 3));
      player.SetNumSoundRepeating(pick(0, 2));
      player.SetInterval(pick(0, 2));
      player.SetPlayingWordsRandomly(pick(0, 1) == 1);
      player.SetPlayParts(pick(0, 1) == 1);
      if (pick(0, 3) == 0) list.SetSelectedIndex(pick(-1, 10));
      player.StartPlayingWords(pick(0, 2));
      device.WaitForMore(pick(5, 60));
      // Half the time the list changes under the playing thread before it stops.
      if (pick(0, 1) == 1) {
        list.ListWords(lessons.lists[pick(0, static_cast<int>(lessons.lists.size()) - 1)], "", false, true);
        device.WaitForMore(pick(1, 20));
      }
      player.StopPlayingWords();
      player.WaitForThread();
      EXPECT_FALSE(player.IsPlayingWords());
    }
    ++pass;
    const long kb = ResidentKilobytes();
    if (pass == 1) first_pass_kb = kb;
    if (seconds > 0)
      std::printf("pass %d: %ld calls, resident %ld kB (%+ld kB since pass 1)\n", pass, device.Calls(), kb,
                  kb - first_pass_kb);
  } while (std::chrono::steady_clock::now() < end);
  player.Shutdown();
  EXPECT_GT(device.WordsPlayed(), static_cast<long>(lessons.lists.size()));
  RecordProperty("passes", pass);
}

}  // namespace
}  // namespace sonorith
