// The offline site's pages as a pane asks for them: the generated lesson, daily-lesson
// and start pages, and the dictionary pages (look-up plus page) of WordNet and FreeDict,
// each after the first request, on the installation the build lays out. Run with
// --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_folder.h"
#include "web/offline_site.h"

namespace {

using sonorith::OfflineSite;

const OfflineSite& Site() {
  static const OfflineSite site(sonorith::SiteFolders{std::string(SONORITH_INSTALL_DIR) + "/site",
                                                      sonorith::FindExerciseFolder(SONORITH_INSTALL_DIR),
                                                      sonorith::bench::Folder().path});
  return site;
}

struct Page {
  const char* path;
  const char* query;
};

const Page kPages[] = {
    {"Links/start_page.html", ""},
    {"Links/demo4.php", "word=long_a_sound"},
    {"Links/DailyLesson.php", "day=5"},
    {"Links/English_2_English_demo.php", "word=run"},
    {"Links/English_2_Spanish_demo.php", "word=lake"},
    {"Links/English_2_German_demo.php", "word=houses"},
};

void BM_SitePage(benchmark::State& state) {
  const Page& page = kPages[state.range(0)];
  state.SetLabel(std::string(page.path) + "?" + page.query);
  if (!Site().Serve(page.path, page.query).ok) {
    state.SkipWithError("the page failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Site().Serve(page.path, page.query));
}
BENCHMARK(BM_SitePage)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
