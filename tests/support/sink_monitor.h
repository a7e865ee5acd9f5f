#pragma once
// Records what reaches the private PulseAudio null sink, by running parec on its
// monitor, so audio tests can prove that sound really came out.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sonorith::testing {

class SinkMonitor {
 public:
  static constexpr int kRate = 44100;

  // Whether parec can be started here. ThreadSanitizer (clang 14) aborts a program that
  // starts a process the way QProcess does (clone() while threads run), so the threaded
  // build skips what needs a recording.
  static bool Usable() {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    return false;
#endif
#endif
    return true;
  }

  // Starts recording mono 16-bit at 44 100 Hz; false when parec cannot start.
  bool Start() {
    path_ = dir_.filePath(QStringLiteral("monitor.raw"));
    process_.setStandardOutputFile(path_);
    process_.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=null.monitor"), QStringLiteral("--format=s16le"),
                    QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                    QStringLiteral("--latency-msec=10")});
    if (!process_.waitForStarted(5000)) return false;
    // The first samples prove the stream is connected: whatever plays from now on is
    // recorded from its start. (An idle null sink may take two seconds to deliver.)
    return QTest::qWaitFor([this] { return RecordedBytes() > 0; }, 10000);
  }

  // Records on for tail_ms more of the sink's own time, so the end of what played is in
  // the recording however late the monitor delivers it, then stops and returns the samples.
  std::vector<int16_t> Stop(int tail_ms = 250) {
    const qint64 until = RecordedBytes() + qint64(kRate) * 2 * tail_ms / 1000;
    if (!QTest::qWaitFor([&] { return RecordedBytes() >= until; }, 10000))
      qWarning("SinkMonitor: the monitor stopped delivering samples");
    process_.terminate();
    process_.waitForFinished(5000);
    QFile file(path_);
    std::vector<int16_t> samples;
    if (file.open(QIODevice::ReadOnly)) {
      QByteArray bytes = file.readAll();
      samples.resize(static_cast<size_t>(bytes.size()) / 2);
      memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    }
    return samples;
  }

  // Samples for seconds of sound.
  static long Samples(double seconds) { return std::lround(seconds * kRate); }

  // Index of the first and one past the last sample louder than threshold; {-1,-1} when silent.
  static std::pair<long, long> LoudSpan(const std::vector<int16_t>& s, int threshold = 800) {
    long first = -1, last = -1;
    for (size_t i = 0; i < s.size(); ++i) {
      if (std::abs(static_cast<int>(s[i])) > threshold) {
        if (first < 0) first = static_cast<long>(i);
        last = static_cast<long>(i) + 1;
      }
    }
    return {first, last};
  }

 private:
  qint64 RecordedBytes() const { return QFileInfo(path_).size(); }

  QTemporaryDir dir_;
  QString path_;
  QProcess process_;
};

}  // namespace sonorith::testing
