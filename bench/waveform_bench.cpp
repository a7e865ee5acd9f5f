// Loading and drawing the waveform of a ten-minute recording (44 100 Hz, mono,
// 16-bit: the recorder's format and longest length), side by side with
// `sox FILE -n stat` reading the same file.
//
// BM_WaveformLoadAndDraw: WaveformView::Load (header on the calling thread), the
// samples read and summarised on the view's own thread, then one paint of a
// 1000 x 200 view into an image. Manual time: from Load to the painted image.
// Counter gui_ms: the longest the GUI thread worked in one go meanwhile (Load, the
// envelope's delivery, the paint), i.e. the longest the window could not react.
// BM_SoxStat: the same file through `sox FILE -n stat` (spawned, waited for).
//
// Runs with the offscreen platform; no display or sound server is needed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/waveform_view.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_file;

void MakeTenMinutes(const std::string& path) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<short> block(44100);
  for (int second = 0; second < 600; ++second) {
    for (size_t i = 0; i < block.size(); ++i)
      block[i] =
          static_cast<short>(12000 * std::sin(0.06 * double(i)) * (0.5 + 0.5 * std::sin(second * 0.3)));
    sf_write_short(f, block.data(), static_cast<sf_count_t>(block.size()));
  }
  sf_close(f);
}

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_WaveformLoadAndDraw(benchmark::State& state) {
  double longest_gui_ms = 0;
  for (auto _ : state) {
    sonorith::WaveformView view(QStringLiteral("DGWaveEdit1"));
    view.resize(1000, 200);
    QImage image(1000, 200, QImage::Format_ARGB32_Premultiplied);
    // The GUI thread's work in each step (Load, each round of events, the paint),
    // measured in its own CPU time so that other processes' load does not count.
    auto step = [&](auto&& work) {
      const double before = ThreadCpuMs();
      work();
      longest_gui_ms = std::max(longest_gui_ms, ThreadCpuMs() - before);
    };
    const auto start = Clock::now();
    bool loaded = false;
    step([&] { loaded = view.Load(QString::fromStdString(g_file)); });
    if (!loaded) {
      state.SkipWithError("cannot load the file");
      return;
    }
    while (!view.IsSummaryReady()) {
      QThread::usleep(500);
      step([] { QCoreApplication::processEvents(); });
    }
    step([&] { view.render(&image); });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["gui_ms"] = longest_gui_ms;
}
BENCHMARK(BM_WaveformLoadAndDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SoxStat(benchmark::State& state) {
  for (auto _ : state) {
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("sox", "sox", g_file.c_str(), "-n", "stat", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("sox failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_SoxStat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  g_file = dir.filePath(QStringLiteral("ten_minutes.wav")).toStdString();
  MakeTenMinutes(g_file);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
