// Building the sound directory list and the known-sound list over 20 000 sound files,
// as the settings do on every activation of the main window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/sound_directories.h"
#include "bench_folder.h"

namespace {

struct Installation {
  std::string root;
  Installation() {
    root = sonorith::bench::Folder().path;
    std::filesystem::create_directories(root + "/Sounds/Samples");
    for (int i = 0; i < 20000; ++i) std::ofstream(root + "/Sounds/Samples/word" + std::to_string(i) + ".wav");
  }
};

void BM_BuildSoundDirectories20000(benchmark::State& state) {
  static Installation install;
  for (auto _ : state) {
    auto list = sonorith::BuildSoundDirectories({}, install.root, false, {});
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_BuildSoundDirectories20000)->Unit(benchmark::kMillisecond);

}  // namespace
