// The classroom link on the loopback.
//
// BM_BroadcastToFiftyStudents: a teacher's server with 50 connected students (all
// in this process, on one event loop, so the figure includes handing the message
// over in all 50 clients one after another). Per repetition one command is
// broadcast; manual time = from the call until the last student has it. 200
// repetitions; median and max reported.
//
// BM_GigabyteWithoutMarker: a peer (a thread writing with plain sockets) sends up to
// 1 GiB that holds no end marker to one student. Manual time = until the student
// drops the peer. Counters: rss_growth_kib (the process's peak resident memory during the run
// minus what it held before; the peak is reset through /proc/self/clear_refs; it
// also counts pages the allocator touched and keeps), sent_mib (what the peer got
// out before the drop), dropped (1 when the student dropped the peer),
// first_connection_kib (the peak resident growth of a quiet connection made
// first: Qt's network layer set up once per process, not counted above).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "classroom/classroom_client.h"
#include "classroom/classroom_server.h"

using namespace sonorith;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStudents = 50;

double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Runs the event loop until done() holds (or a minute has passed).
template <typename Done>
bool RunUntil(Done done) {
  QElapsedTimer limit;
  limit.start();
  while (!done()) {
    if (limit.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  return true;
}

// "VmRSS" or "VmHWM" of this process, in KiB.
long StatusKib(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return -1;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_BroadcastToFiftyStudents(benchmark::State& state) {
  static ClassroomServer teacher;
  static std::vector<std::unique_ptr<ClassroomClient>> students;
  static std::vector<int> received(kStudents, 0);
  static std::vector<Clock::time_point> arrival(kStudents);
  if (students.empty()) {
    teacher.SetMaxStudents(kStudents);
    if (!teacher.Listen(0, nullptr)) {
      state.SkipWithError("cannot listen");
      return;
    }
    for (int i = 0; i < kStudents; ++i) {
      auto student = std::make_unique<ClassroomClient>();
      student->SetMessageHandler([i](const std::string&) {
        ++received[static_cast<size_t>(i)];
        arrival[static_cast<size_t>(i)] = Clock::now();
      });
      student->Open(QStringLiteral("127.0.0.1"), teacher.Port(), std::string());
      students.push_back(std::move(student));
    }
    // Every student has its "mrv_accepted".
    if (!RunUntil(
            [] { return std::all_of(received.begin(), received.end(), [](int n) { return n >= 1; }); })) {
      state.SkipWithError("students did not connect");
      return;
    }
  }
  for (auto _ : state) {
    const int expected = received[0] + 1;
    const Clock::time_point start = Clock::now();
    teacher.Broadcast("cmd.php?mrv_cmd/list_words/long_a_sound/*[a]*.wav!cake/");
    RunUntil([expected] {
      return std::all_of(received.begin(), received.end(), [expected](int n) { return n >= expected; });
    });
    const Clock::time_point last = *std::max_element(arrival.begin(), arrival.end());
    state.SetIterationTime(std::chrono::duration<double>(last - start).count());
  }
}
BENCHMARK(BM_BroadcastToFiftyStudents)
    ->Iterations(1)
    ->Repetitions(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("max", Max)
    ->ComputeStatistics("min", Min)
    ->ReportAggregatesOnly(true);

// A peer that writes up to limit bytes of 'x' to the first connection it accepts.
class FloodingPeer {
 public:
  explicit FloodingPeer(long long limit) : chunk_(64 * 1024, 'x') {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, limit] {
      const int peer = ::accept(listener_, nullptr, nullptr);
      while (sent_ < limit) {
        const ssize_t n = ::send(peer, chunk_.data(), chunk_.size(), MSG_NOSIGNAL);
        if (n <= 0) break;  // the student closed the connection
        sent_ += n;
      }
      ::close(peer);
      done_ = true;
    });
  }
  ~FloodingPeer() {
    thread_.join();
    ::close(listener_);
  }
  quint16 Port() const { return port_; }
  long long Sent() const { return sent_; }
  bool Done() const { return done_; }

 private:
  const std::vector<char> chunk_;
  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<long long> sent_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

void BM_GigabyteWithoutMarker(benchmark::State& state) {
  for (auto _ : state) {
    // The first connection of the process sets up Qt's network layer once;
    // that is not the flood's doing.
    const long first_before = StatusKib("VmRSS");
    ResetPeakMemory();
    {
      FloodingPeer quiet(0);
      ClassroomClient warm_up;
      warm_up.Open(QStringLiteral("127.0.0.1"), quiet.Port(), std::string());
      RunUntil([&] { return quiet.Done() && !warm_up.IsOpen(); });
    }
    const long first_connection = StatusKib("VmHWM") - first_before;

    FloodingPeer peer(1LL << 30);
    ClassroomClient student;
    bool dropped = false;
    QObject::connect(&student, &ClassroomClient::dropped, [&dropped] { dropped = true; });
    const long before = StatusKib("VmRSS");
    ResetPeakMemory();
    const Clock::time_point start = Clock::now();
    student.Open(QStringLiteral("127.0.0.1"), peer.Port(), std::string());
    RunUntil([&] { return dropped || peer.Done(); });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    RunUntil([&] { return peer.Done(); });
    state.counters["rss_growth_kib"] = static_cast<double>(StatusKib("VmHWM") - before);
    state.counters["first_connection_kib"] = static_cast<double>(first_connection);
    state.counters["sent_mib"] = static_cast<double>(peer.Sent()) / (1 << 20);
    state.counters["dropped"] = dropped ? 1 : 0;
  }
}
BENCHMARK(BM_GigabyteWithoutMarker)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
