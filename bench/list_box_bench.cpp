// The word-list control's own work, apart from the model's loading:
//  - laying out a screenful of items for drawing (done on every repaint);
//  - building the right-click menu of a list with many patterns;
//  - refilling a list on its background thread (request to list ready);
//  - starting automatic play until the first word plays, then stopping it and
//    waiting for the thread (what a learner's F5 ... Esc costs beyond the sound).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "audio/audio_device.h"
#include "bench_folder.h"
#include "utils/sleeper.h"
#include "wordlists/list_box_menu.h"
#include "wordlists/list_box_thread.h"
#include "wordlists/word_list.h"
#include "wordlists/words_list_drawing.h"
#include "wordlists/words_player.h"

namespace {

using sonorith::bench::Folder;

// Eight markers in four bracket styles; WordLine picks one with i % 8, so the table must keep at
// least eight entries.
const char* const kVowels[] = {"[a]", "[ai]", "[ay]", "(ei)", "(eigh)", "[ea]", "{e}", "$a%"};

// Builds a name from the index, e.g. i = 10 gives "w10" + "[ay]" + "k" + "+n" (10 is a multiple of
// 5) + ".wav", and i = 3 gives "w3(ei)k.wav".
std::string WordLine(int i) {
  std::string line = "w" + std::to_string(i);
  line += kVowels[i % 8];
  line += "k";
  if (i % 5 == 0) line += "+n";
  return line + ".wav";
}

// The path carries the line count, so the 1000- and 5000-line runs get separate files; a file
// already in the folder is reused as it stands, not rewritten.
std::string IndexFile(int lines) {
  const std::string path = Folder().path + "/list" + std::to_string(lines) + ".idx";
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path);
    for (int i = 0; i < lines; ++i) out << WordLine(i) << "\n";
  }
  return path;
}

// Lays out 40 items per iteration; items processed counts each one, so the rate is per item, not
// per screen.
void BM_LayoutScreenful(benchmark::State& state) {
  std::vector<std::string> items;
  for (int i = 0; i < 40; ++i) items.push_back("[a]w" + std::to_string(i) + "ake_" + WordLine(i) + "-");
  // One item gets a leading "|" and item 7 is laid out with the second argument true, so those
  // branches of LayoutItem are timed too.
  items[3] = "|" + items[3];
  for (auto _ : state) {
    for (size_t i = 0; i < items.size(); ++i)
      benchmark::DoNotOptimize(sonorith::LayoutItem(items[i], i == 7, "", true));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_LayoutScreenful);

void BM_BuildListMenu(benchmark::State& state) {
  sonorith::ListMenuState menu;
  // Pairs 200 items with 40 patterns; each pattern takes a vowel by i % 8 and appends i, so all 40
  // differ.
  for (int i = 0; i < 200; ++i) menu.items.push_back("[a]w" + std::to_string(i) + "_" + WordLine(i) + "-");
  menu.selected_item = menu.items[5];
  menu.has_sound = true;
  menu.last_format = "*[ai]*.wav";
  for (int i = 0; i < 40; ++i)
    menu.patterns.push_back("*" + std::string(kVowels[i % 8]) + "*" + std::to_string(i) + ".wav");
  for (auto _ : state) benchmark::DoNotOptimize(sonorith::BuildListMenu(menu));
}
BENCHMARK(BM_BuildListMenu);

// The same list and threads object are reused; each iteration times one whole refill, from Start
// until Wait returns.
void BM_RefillInBackground(benchmark::State& state) {
  const std::string file = IndexFile(static_cast<int>(state.range(0)));
  sonorith::WordList list;
  sonorith::ListBoxThreads threads(list);
  for (auto _ : state) {
    threads.Start("", file, false, false, true);
    // Waiting here keeps the next Start from overlapping a refill still running.
    threads.Wait();
  }
  // Checked once after the loop, so an index that lists nothing marks the run as failed rather
  // than reporting a meaninglessly fast time.
  if (list.ItemCount() == 0) state.SkipWithError("nothing listed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Real time is used because the work runs on another thread, which the calling thread's CPU time
// would miss.
BENCHMARK(BM_RefillInBackground)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Plays nothing; tells the benchmark when the first word of a run has started.
class SignallingDevice : public sonorith::AudioDevice {
 public:
  bool PlaySound(const std::string&) override { return true; }
  // Counts each play under the mutex and wakes every waiter, so WaitForPlays sees the new count.
  bool SndPlaySound(const std::string&, bool) override {
    std::lock_guard<std::mutex> lock(mutex);
    ++plays;
    played.notify_all();
    return true;
  }
  // A play goes through only if the gate admits it, then counts like any other play.
  bool SndPlaySoundIf(const std::string& path, sonorith::PlayGate& gate) override {
    return gate.Admit([] {}) && SndPlaySound(path, false);
  }
  void StopSound() override {}
  int SendString(const std::string&) override { return 0; }
  void WaitForPlays(int count) {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate form returns at once if the play already happened before the wait began, and
    // rides out spurious wakeups.
    played.wait(lock, [&] { return plays >= count; });
  }
  std::mutex mutex;
  std::condition_variable played;
  int plays = 0;
};

class NoSleep : public sonorith::Sleeper {
 public:
  // Returns at once, so pauses between words add nothing to the time.
  bool SleepSeconds(int, const sonorith::StopCondition&) override { return true; }
};

void BM_StartToFirstWordAndStop(benchmark::State& state) {
  const std::string sounds = Folder().path + "/Sounds";
  std::filesystem::create_directories(sounds);
  std::ofstream(sounds + "/cake.wav") << "RIFF";
  SignallingDevice device;
  NoSleep no_sleep;
  // The global device and sleeper are swapped in for the run and the previous ones kept for
  // restoring.
  auto* previous_device = sonorith::SetAudioDevice(&device);
  auto* previous_sleeper = sonorith::SetSleeper(&no_sleep);
  {
    sonorith::WordList list;
    list.SetSoundsDirectories({sounds});
    list.AddWord("c[a]ke.wav");
    sonorith::WordsPlayer player(list);
    for (auto _ : state) {
      const int before = device.plays;
      player.StartPlayingWords(sonorith::WordsPlayer::kAllWords);
      // Waiting for before + 1 ties the wake-up to this iteration's first word, not to plays
      // counted earlier.
      device.WaitForPlays(before + 1);
      player.StopPlayingWords();
      // Joining the thread keeps the next start from meeting a player still running.
      player.WaitForThread();
    }
  }
  sonorith::SetSleeper(previous_sleeper);
  sonorith::SetAudioDevice(previous_device);
}
BENCHMARK(BM_StartToFirstWordAndStop)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
