// How soon the recorder captures after F2, side by side with parec started the same
// way on the same source.
//
// Needs a running PulseAudio server whose default sink is a null sink, e.g.
//   export XDG_RUNTIME_DIR=$(mktemp -d)
//   pulseaudio --daemonize=yes --exit-idle-time=-1 -n
//     --load="module-null-sink sink_name=null" --load="module-native-protocol-unix"
//   (one line)
// The program remaps the sink's monitor into an ordinary source (Qt lists no monitors
// as inputs), makes it the default source and removes it at the end.
//
// BM_RecorderFirstSample: per repetition, at t0 VoiceRecorder::Record() runs (what F2
// does, on the QAudioSource of the recorder's own thread); the time until the first
// captured bytes arrive. The recording is then stopped and saved, outside the time.
// BM_ParecFirstSample/<latency ms>: parec on the same source is spawned at t0; the
// time until the first byte on its standard output. 0: parec's own default latency;
// 10: the recorder's buffer; 20: twice that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMediaDevices>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "audio/qt_capture_device.h"
#include "audio/voice_recorder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
const std::string kSource = "sonorith_bench_mic";

// Median and longest of the iteration times, as counters.
void Report(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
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

void BM_RecorderFirstSample(benchmark::State& state) {
  QTemporaryDir install;
  sonorith::QtCaptureDevice microphone;
  std::mutex mutex;
  std::condition_variable arrived;
  bool got = false;
  Clock::time_point first;
  microphone.SetFirstBytesHook([&] {
    std::lock_guard<std::mutex> lock(mutex);
    first = Clock::now();
    got = true;
    arrived.notify_all();
  });
  sonorith::VoiceRecorder::Hooks hooks;
  hooks.choices = [] {
    sonorith::RecorderChoices choices;
    choices.save_as_the_word = false;
    return choices;
  };
  sonorith::VoiceRecorder recorder(microphone, install.path().toStdString(),
                                   install.filePath(QStringLiteral("take.wav")).toStdString(), hooks);
  std::vector<double> times;
  for (auto _ : state) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      got = false;
    }
    const auto start = Clock::now();
    recorder.Record();
    std::unique_lock<std::mutex> lock(mutex);
    if (!arrived.wait_for(lock, std::chrono::seconds(5), [&] { return got; })) {
      state.SkipWithError("no samples arrived");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    times.push_back(std::chrono::duration<double, std::milli>(first - start).count());
    lock.unlock();
    recorder.Stop();
    QCoreApplication::processEvents();
  }
  Report(state, times);
}
BENCHMARK(BM_RecorderFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ParecFirstSample(benchmark::State& state) {
  std::vector<std::string> args{"parec",          "--device=" + kSource, "--raw",
                                "--format=s16le", "--rate=44100",        "--channels=1"};
  if (state.range(0) > 0) args.push_back("--latency-msec=" + std::to_string(state.range(0)));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<double> times;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    const auto start = Clock::now();
    pid_t pid = -1;
    posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char byte;
    const bool ok = poll(&p, 1, 5000) == 1 && read(fds[0], &byte, 1) == 1;
    const auto end = Clock::now();
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    if (!ok) {
      state.SkipWithError("parec delivered nothing");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  Report(state, times);
}
BENCHMARK(BM_ParecFirstSample)
    ->Arg(0)
    ->Arg(10)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const std::string sink = Run("pactl get-default-sink");
  if (sink.empty()) {
    fprintf(stderr, "no PulseAudio server (see the comment at the top)\n");
    return 1;
  }
  const std::string previous = Run("pactl get-default-source");
  const std::string module =
      Run("pactl load-module module-remap-source master=" + sink + ".monitor source_name=" + kSource);
  Run("pactl set-default-source " + kSource);
  for (int i = 0; i < 500 && QMediaDevices::defaultAudioInput().id().toStdString() != kSource; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!previous.empty()) Run("pactl set-default-source " + previous);
  if (!module.empty()) Run("pactl unload-module " + module);
  return 0;
}
