// Lesson content: building the tables, parsing tips, and finding a tip link's
// sound file in an installation's Sounds folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_tables.h"
#include "content/sound_resolver.h"
#include "content/tip_markup.h"

namespace {

void BM_BuildContentTables(benchmark::State& state) {
  for (auto _ : state) {
    sonorith::ContentTables tables;
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_BuildContentTables);

void BM_ParseEveryTip(benchmark::State& state) {
  sonorith::ContentTables tables;
  auto rows = tables.FilledRows();
  for (auto _ : state)
    for (const auto& row : rows) benchmark::DoNotOptimize(sonorith::ParseTip(tables.Tip(row)));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}
BENCHMARK(BM_ParseEveryTip);

// A Sounds folder of range(0) folders of 100 word files each, plus the inventory
// sounds at its top. Found: a word in the last folder; missing: a name that is nowhere.
class SoundsTree {
 public:
  explicit SoundsTree(int folders) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sonorith-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    root_ = pattern;
    auto sounds = std::filesystem::path(root_) / "Sounds";
    std::filesystem::create_directories(sounds);
    for (int i = 0; i < 45; ++i)
      std::ofstream(sounds / ("inventory_" + std::to_string(i) + ".wav")) << "RIFF";
    for (int f = 0; f < folders; ++f) {
      auto folder = sounds / ("set" + std::to_string(f));
      std::filesystem::create_directories(folder);
      for (int w = 0; w < 100; ++w)
        std::ofstream(folder / ("w[o]rd" + std::to_string(f) + "_" + std::to_string(w) + ".wav")) << "RIFF";
    }
  }
  ~SoundsTree() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

void BM_ResolveTipSound(benchmark::State& state) {
  int folders = static_cast<int>(state.range(0));
  SoundsTree tree(folders);
  std::string name = state.range(1) ? "word" + std::to_string(folders - 1) + "_99" : "missing";
  for (auto _ : state)
    benchmark::DoNotOptimize(sonorith::ResolveTipSound(tree.root(), name, std::vector<std::string>{}));
  state.SetLabel(std::to_string(folders * 100 + 45) + " files, " + (state.range(1) ? "found" : "missing"));
}
BENCHMARK(BM_ResolveTipSound)->Args({10, 1})->Args({10, 0})->Args({100, 1})->Args({100, 0});

}  // namespace
