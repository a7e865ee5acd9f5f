// Word-list loading and directory listing, side by side with the shell tools
// that do the same amount of work:
//  - ListWords of a 20 000-line index file, grouped, with and without a pattern
//    filter, against `sort -f` of the same file (the list keeps its items sorted
//    ignoring case); the scaling runs show loading is n log n, not quadratic;
//  - ListDirectoryWords with the mask th*.wav over a folder of 100 000 .wav
//    files, against `find DIR -maxdepth 1 -iname 'th*.wav'`.
// The shell commands are timed from here (fork and exec included) with manual timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_folder.h"
#include "wordlists/word_list.h"

namespace {

using sonorith::bench::Folder;

// Index lines such as "str[ai]ght37.wav": a few letters, one marked group, more letters.
std::string IndexFile(int lines) {
  std::string path = Folder().path + "/words" + std::to_string(lines) + ".idx";
  if (std::filesystem::exists(path)) return path;
  static const char* const kGroups[] = {"[a]",  "[ai]", "[ay]", "(igh)", "[e]",
                                        "[ee]", "(ea)", "{e}",  "[o]",   "[oa]"};
  std::mt19937 random(42);
  auto letters = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + random() % 26);
    return s;
  };
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < lines; ++i) {
    std::string line = letters(1 + random() % 4) + kGroups[random() % 10] + letters(random() % 5);
    if (random() % 3 == 0) line[0] = static_cast<char>(line[0] - 'a' + 'A');
    if (random() % 20 == 0) line.insert(0, "|");
    out << line << i << ".wav\n";
  }
  return path;
}

// 100 000 empty .wav files, about one in thirty starting with th or Th.
std::string SoundFolder() {
  static const std::string folder = [] {
    std::string dir = Folder().path + "/sounds";
    std::filesystem::create_directories(dir);
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
      std::string name;
      if (i % 30 == 0) {
        name = i % 60 == 0 ? "th" : "Th";
      } else {
        name += static_cast<char>('a' + random() % 26);
        name += static_cast<char>('a' + random() % 26);
        if (name == "th") name = "tx";
      }
      for (int k = 0; k < 5; ++k) name += static_cast<char>('a' + random() % 26);
      std::ofstream(dir + "/" + name + std::to_string(i) + ".wav");
    }
    return dir;
  }();
  return folder;
}

void RunShell(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("command failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_ListWords_Pattern(benchmark::State& state) {
  const std::string path = IndexFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    sonorith::WordList list;
    list.ListWords(path, "*[a]*.wav", false, true);
    benchmark::DoNotOptimize(list.ItemCount());
  }
}
BENCHMARK(BM_ListWords_Pattern)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ListWords_AllWords(benchmark::State& state) {
  const std::string path = IndexFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    sonorith::WordList list;
    list.ListWords(path, "", false, true);
    benchmark::DoNotOptimize(list.ItemCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListWords_AllWords)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_SortF(benchmark::State& state) { RunShell(state, "sort -f '" + IndexFile(20000) + "' > /dev/null"); }
BENCHMARK(BM_SortF)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListDirectoryWords_Th(benchmark::State& state) {
  const std::string dir = SoundFolder();
  for (auto _ : state) {
    sonorith::WordList list;
    list.SetSoundsDirectories({dir, Folder().path + "/last"});
    list.ListDirectoryWords("th*.wav", false, false);
    benchmark::DoNotOptimize(list.ItemCount());
  }
}
BENCHMARK(BM_ListDirectoryWords_Th)->Unit(benchmark::kMillisecond);

void BM_FindIname_Th(benchmark::State& state) {
  RunShell(state, "find '" + SoundFolder() + "' -maxdepth 1 -iname 'th*.wav' > /dev/null");
}
BENCHMARK(BM_FindIname_Th)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
