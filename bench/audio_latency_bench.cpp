// How soon a click sounds, and how soon after a sound's end a blocking play returns,
// measured at the PulseAudio server itself.
//
// Needs a running PulseAudio server whose default sink is a null sink, e.g.
//   export XDG_RUNTIME_DIR=$(mktemp -d)
//   pulseaudio --daemonize=yes --exit-idle-time=-1 -n
//     --load="module-null-sink sink_name=null" --load="module-native-protocol-unix"
//   (one line)
// The program loads a second null sink for paplay (and unloads it at the end), and
// records both sinks' monitors with parec at 2 ms latency in reader threads that
// stamp every chunk with the time it arrived. A sample's time is its chunk's arrival
// minus the samples after it in the chunk; both players are measured the same way.
//
// BM_ClickLatency: per repetition, at t0 the device's PlaySound(click) is called and
// paplay of the same file is spawned on the second sink; the time from t0 to the first
// sample louder than -30 dBFS on each monitor. Manual time = the device's latency;
// counter paplay_ms = paplay's. 50 repetitions, median and max reported.
// BM_ClickAfterSuspend: the same, each click after the output was suspended.
// BM_BlockingReturn: a worker calls SndPlaySound(0.3 s tone, blocking); the time from
// the last loud sample at the monitor to the return of the call (counter after_end_ms,
// negative if it returned early).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMediaDevices>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sndfile.h>

#include "audio/qt_audio_device.h"
#include "audio/qt_audio_output.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int kLoud = 1036;  // -30 dBFS

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

pid_t Spawn(const std::vector<std::string>& args, int out_fd = -1) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// Records a source with parec, stamping each chunk with its arrival time.
class MonitorCapture {
 public:
  bool Start(const std::string& source) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = Spawn({"parec", "--device=" + source, "--format=s16le", "--rate=44100", "--channels=1",
                  "--latency-msec=2", "--raw"},
                 fds[1]);
    close(fds[1]);
    fd_ = fds[0];
    if (pid_ < 0) return false;
    reader_ = std::thread([this] { Read(); });
    return true;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  ~MonitorCapture() { Stop(); }

  // Time of the first loud sample delivered after t.
  std::optional<Clock::time_point> FirstLoudAfter(Clock::time_point t) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t c = 0; c < chunks_.size(); ++c) {
      if (chunks_[c].arrived < t) continue;
      long begin = c == 0 ? 0 : chunks_[c - 1].end;
      for (long i = begin; i < chunks_[c].end; ++i)
        if (std::abs(samples_[size_t(i)]) > kLoud) {
          auto when = TimeOf(c, i);
          if (when >= t) return when;
        }
    }
    return std::nullopt;
  }
  // Time of the last loud sample delivered after t.
  std::optional<Clock::time_point> LastLoudAfter(Clock::time_point t) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<Clock::time_point> last;
    for (size_t c = 0; c < chunks_.size(); ++c) {
      if (chunks_[c].arrived < t) continue;
      long begin = c == 0 ? 0 : chunks_[c - 1].end;
      for (long i = begin; i < chunks_[c].end; ++i)
        if (std::abs(samples_[size_t(i)]) > kLoud) last = TimeOf(c, i);
    }
    return last;
  }

 private:
  struct Chunk {
    long end;
    Clock::time_point arrived;
  };
  Clock::time_point TimeOf(size_t c, long i) const {
    return chunks_[c].arrived - std::chrono::microseconds((chunks_[c].end - 1 - i) * 1000000L / kRate);
  }
  void Read() {
    char buf[4096];
    size_t carry = 0;
    char odd = 0;
    for (;;) {
      ssize_t n = read(fd_, buf, sizeof buf);
      auto now = Clock::now();
      if (n <= 0) return;
      std::lock_guard<std::mutex> lock(mutex_);
      for (ssize_t k = 0; k < n; ++k) {
        if (carry == 0) {
          odd = buf[k];
          carry = 1;
        } else {
          samples_.push_back(int16_t(uint8_t(odd) | (uint16_t(uint8_t(buf[k])) << 8)));
          carry = 0;
        }
      }
      chunks_.push_back({long(samples_.size()), now});
    }
  }
  pid_t pid_ = -1;
  int fd_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<int16_t> samples_;
  std::vector<Chunk> chunks_;
};

bool WriteTone(const std::string& path, int rate, double seconds, double hz) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<float> s(size_t(rate * seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(0.5 * std::sin(2 * M_PI * hz * double(i) / rate));
  sf_writef_float(f, s.data(), sf_count_t(s.size()));
  sf_close(f);
  return true;
}

struct Setup {
  bool ok = false;
  std::string error;
  QTemporaryDir dir;
  std::string click, tone;
  std::string paplay_sink = "sonorith_bench_paplay";
  std::string module;
  std::unique_ptr<sonorith::QtAudioDevice> device;
  MonitorCapture ours, theirs;

  Setup() {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
      error = "no sound server (see the comment at the top of this file)";
      return;
    }
    std::string sink = Run("pactl get-default-sink");
    module = Run("pactl load-module module-null-sink sink_name=" + paplay_sink);
    click = dir.filePath(QStringLiteral("click.wav")).toStdString();
    tone = dir.filePath(QStringLiteral("tone.wav")).toStdString();
    // A lesson-like click: 50 ms at 22050 Hz (converted on the way out by both players).
    if (!WriteTone(click, 22050, 0.05, 1000) || !WriteTone(tone, 44100, 0.3, 500)) {
      error = "cannot write the test sounds";
      return;
    }
    if (!ours.Start(sink + ".monitor") || !theirs.Start(paplay_sink + ".monitor")) {
      error = "cannot start parec";
      return;
    }
    device = sonorith::InstallQtAudioDevice();
    auto& engine = device->engine();
    auto until = Clock::now() + std::chrono::seconds(5);
    while (engine.heard_frames() < device->Format().rate / 2 && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ok = device->HasOutput();
    if (!ok) error = "the device found no output";
  }
  ~Setup() {
    device.reset();
    ours.Stop();
    theirs.Stop();
    if (!module.empty()) Run("pactl unload-module " + module);
  }
};

Setup* g_setup = nullptr;

void BM_ClickLatency(benchmark::State& state) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    auto t0 = Clock::now();
    s.device->PlaySound(s.click);
    pid_t pid = Spawn({"paplay", "--device=" + s.paplay_sink, s.click});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    if (pid > 0) waitpid(pid, nullptr, 0);
    auto mine = s.ours.FirstLoudAfter(t0);
    auto theirs = s.theirs.FirstLoudAfter(t0);
    if (!mine || !theirs) {
      state.SkipWithError("a click never reached its sink");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(*mine - t0).count());
    state.counters["device_ms"] = Ms(*mine - t0);
    state.counters["paplay_ms"] = Ms(*theirs - t0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// The same after the output was suspended for a long silence (shortened here to 50 ms).
void BM_ClickAfterSuspend(benchmark::State& state) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  s.device->SetIdleSuspendMs(50);
  for (auto _ : state) {
    auto until = Clock::now() + std::chrono::seconds(2);
    while (!s.device->IsOutputSuspended() && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto t0 = Clock::now();
    s.device->PlaySound(s.click);
    pid_t pid = Spawn({"paplay", "--device=" + s.paplay_sink, s.click});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    if (pid > 0) waitpid(pid, nullptr, 0);
    auto mine = s.ours.FirstLoudAfter(t0);
    auto theirs = s.theirs.FirstLoudAfter(t0);
    if (!mine || !theirs) {
      state.SkipWithError("a click never reached its sink");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*mine - t0).count());
    state.counters["device_ms"] = Ms(*mine - t0);
    state.counters["paplay_ms"] = Ms(*theirs - t0);
  }
  s.device->SetIdleSuspendMs(sonorith::QtAudioOutput::kIdleSuspendMs);
}

void BM_BlockingReturn(benchmark::State& state) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    auto t0 = Clock::now();
    Clock::time_point returned;
    std::thread worker([&] {
      s.device->SndPlaySound(s.tone, false);
      returned = Clock::now();
    });
    worker.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // let the monitor catch up
    auto end = s.ours.LastLoudAfter(t0);
    if (!end) {
      state.SkipWithError("the tone never reached the sink");
      return;
    }
    double after = Ms(returned - *end);
    state.SetIterationTime(std::max(0.0, after) / 1000.0);
    state.counters["after_end_ms"] = after;
    state.counters["call_ms"] = Ms(returned - t0);
  }
}

double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_ClickLatency)
    ->Iterations(1)
    ->Repetitions(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Max)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ClickAfterSuspend)
    ->Iterations(1)
    ->Repetitions(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Max)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BlockingReturn)
    ->Iterations(1)
    ->Repetitions(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Max)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  {
    Setup setup;
    g_setup = &setup;
    benchmark::RunSpecifiedBenchmarks();
    g_setup = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
