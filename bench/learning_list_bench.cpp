// The learner's lists side by side with find(1) over the same folders:
// - refreshing the learning list and the review list over a learning folder of
//   10 000 recordings, in each listing mode of the learning list, against
//   `find DIR -maxdepth 1 -iname '*.wav'`;
// - a Find search of th* over 100 000 recordings (the search results and the
//   learning list, as the search lists both), against
//   `find DIR -maxdepth 1 -iname 'th*.wav'`.
// find runs as its own process, as it would from a shell; its output is read
// whole. On a loaded machine the wall times of a fresh process and of a long
// benchmark thread are not comparable, so the find benchmarks also report the
// processor time find itself used (child_cpu_ms), to set beside our CPU column.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_folder.h"
#include "records/review_schedule.h"
#include "utils/file_names.h"
#include "wordlists/date_time.h"
#include "wordlists/word_list.h"

namespace {

using sonorith::WordList;

const char* const kStarts[] = {"th", "ch", "sh", "ba", "ca", "de", "fi", "go", "ha", "je", "ki", "la", "mo",
                               "ne", "pa", "qu", "ro", "sa", "ta", "un", "vi", "wa", "ya", "zo", "ar"};

// A folder of count recordings, dated over the last 90 days.
std::string MakeFolder(const std::string& name, int count) {
  const std::string folder = sonorith::bench::Folder().path + "/" + name;
  std::filesystem::create_directories(folder);
  const std::time_t now = std::time(nullptr);
  for (int i = 0; i < count; ++i) {
    const std::string path =
        folder + "/" + kStarts[i % std::size(kStarts)] + "word" + std::to_string(i) + ".wav";
    std::ofstream(path) << "RIFF";
    sonorith::SetFileModificationTime(path, now - (i % 90) * 86400L);
  }
  return folder;
}

double ChildCpuMilliseconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Reads all a command prints; returns the number of lines.
long RunCommand(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[1 << 16];
  long lines = 0;
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    for (size_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
  ::pclose(pipe);
  return lines;
}

struct LearningFolder {
  std::string folder = MakeFolder("learning", 10000);
  std::string sounds = MakeFolder("sounds", 0);  // the installation's Sounds: never listed
};

LearningFolder& Learning() {
  static LearningFolder folder;
  return folder;
}

// RefreshLearningLists: one reading of the folder, then the learning list in the
// given mode ("last 30 days" for mode 1) and the review list in its own mode 2.
void BM_RefreshLearningLists10000(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  WordList learning, review;
  for (WordList* list : {&learning, &review})
    list->SetSoundsDirectories({Learning().folder, Learning().sounds});
  learning.SetListByType(mode);
  const sonorith::DateRangeChoice last_30 =
      sonorith::DateRangeOfLabel("last 30 days", sonorith::TodayDateTime());
  learning.SetDates(last_30.start, last_30.end);
  review.SetListByType(sonorith::kListForReview);
  for (auto _ : state) {
    const auto listings = WordList::ReadListedDirectories(learning.GetSoundsDirectories(), "*.wav", true);
    learning.ListDirectoryWordsFrom("*.wav", listings);
    review.ListDirectoryWordsFrom("*.wav", listings);
  }
  state.counters["learning"] = learning.ItemCount();
  state.counters["review"] = review.ItemCount();
}
BENCHMARK(BM_RefreshLearningLists10000)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Find10000(benchmark::State& state) {
  const std::string command = "find '" + Learning().folder + "' -maxdepth 1 -iname '*.wav'";
  long lines = 0;
  const double cpu = ChildCpuMilliseconds();
  for (auto _ : state) lines = RunCommand(command);
  state.counters["found"] = lines;
  state.counters["child_cpu_ms"] = (ChildCpuMilliseconds() - cpu) / state.iterations();
}
BENCHMARK(BM_Find10000)->Unit(benchmark::kMillisecond);

struct SearchFolders {
  std::string samples = MakeFolder("samples", 100000);
  std::string sounds = MakeFolder("install_sounds", 0);
};

SearchFolders& Search() {
  static SearchFolders folders;
  return folders;
}

// OnSearchWordsClick with th*: the search results, then the learning list with the same mask.
void BM_FindPageSearchTh100000(benchmark::State& state) {
  WordList results, learning;
  results.SetSoundsDirectories({Search().samples, Search().sounds});
  learning.SetSoundsDirectories({Learning().folder, Learning().sounds});
  for (auto _ : state) {
    results.ListDirectoryWords("th*.wav", false, false);
    learning.ListDirectoryWords("th*.wav", false, false);
  }
  state.counters["found"] = results.ItemCount();
}
BENCHMARK(BM_FindPageSearchTh100000)->Unit(benchmark::kMillisecond);

void BM_FindTh100000(benchmark::State& state) {
  const std::string command =
      "find '" + Search().samples + "' '" + Learning().folder + "' -maxdepth 1 -iname 'th*.wav'";
  long lines = 0;
  const double cpu = ChildCpuMilliseconds();
  for (auto _ : state) lines = RunCommand(command);
  state.counters["found"] = lines;
  state.counters["child_cpu_ms"] = (ChildCpuMilliseconds() - cpu) / state.iterations();
}
BENCHMARK(BM_FindTh100000)->Unit(benchmark::kMillisecond);

}  // namespace
