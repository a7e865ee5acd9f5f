// The mistakes editor rewrites its whole file at every edit, on the window's
// thread; the playlist is written there too. How long that takes for learners
// with many recorded words and for long lists.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench_folder.h"
#include "records/mistake_file.h"
#include "records/mistake_record.h"
#include "records/playlist_export.h"

namespace {

// Word i gets its first flag when i is even and its third when i is a multiple of 3, each with the
// same two notes.
sonorith::MistakeTable Table(int words) {
  sonorith::MistakeTable table;
  for (int i = 0; i < words; ++i)
    table["word" + std::to_string(i)] =
        sonorith::BuildMistakeRecord({i % 2 == 0, false, i % 3 == 0}, {"too long", "stress on first"});
  return table;
}

void BM_SaveMistakeFile(benchmark::State& state) {
  const sonorith::MistakeTable table = Table(static_cast<int>(state.range(0)));
  // The same path is overwritten at every iteration, as the editor rewrites its file at each edit.
  const std::string path = sonorith::bench::Folder().path + "/Ann_mistakes_student.csv";
  for (auto _ : state) benchmark::DoNotOptimize(sonorith::SaveMistakeFile(path, table));
}
BENCHMARK(BM_SaveMistakeFile)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ReadMistakeFile(benchmark::State& state) {
  const std::string path = sonorith::bench::Folder().path + "/Ann_mistakes_teacher.csv";
  // Written once before the loop, so only reading is timed.
  sonorith::SaveMistakeFile(path, Table(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // A fresh table each iteration, so entries from earlier reads do not pile up.
    sonorith::MistakeTable table;
    sonorith::ReadMistakeFile(path, table);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_ReadMistakeFile)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WritePlaylist(benchmark::State& state) {
  std::vector<std::string> items;
  for (int i = 0; i < state.range(0); ++i)
    items.push_back("[a]c" + std::to_string(i) + "_c[a]ke" + std::to_string(i) + ".wav-");
  // Maps a name to a fixed folder by joining strings, with no disk look-up, so only the playlist
  // writing is timed.
  const auto find = [](const std::string& name) { return "/usr/share/sonorith/Sounds/Samples/" + name; };
  for (auto _ : state) {
    // A fresh stream each iteration keeps the output from growing across runs.
    std::ostringstream out;
    benchmark::DoNotOptimize(sonorith::WritePlaylist(out, items, find));
  }
}
BENCHMARK(BM_WritePlaylist)->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
