// The real device against the private PulseAudio server: what reaches the null
// sink's monitor proves that words sound with their own length, ranges are exact,
// a new sound cuts the old one and a blocking play returns after the end. Run with
// PULSE_SERVER pointing nowhere, noSoundServer proves nothing hangs without sound.
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/qt_audio_device.h"
#include "audio/qt_audio_output.h"
#include "audio/wav_fixtures.h"
#include "support/sink_monitor.h"

using sonorith::QtAudioDevice;
using sonorith::QtAudioOutput;
using sonorith::testing::SinkMonitor;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The null sink sleeps up to two seconds when no stream has asked for low latency, so a
// first stream may stall that long: play a moment of silence until it is really heard.
bool WarmUp(QtAudioDevice& device, const std::string& silence) {
  if (!QTest::qWaitFor([&] { return device.HasOutput(); }, 5000)) return false;  // opened off this thread
  int64_t before = device.engine().heard_frames();
  device.PlaySound(silence);
  auto rate = device.Format().rate;
  return QTest::qWaitFor([&] { return device.engine().heard_frames() > before + rate / 10; }, 5000);
}

// Seconds of sound between the first and the last loud sample.
double HeardSeconds(const std::vector<int16_t>& recorded) {
  auto [first, last] = SinkMonitor::LoudSpan(recorded);
  return first < 0 ? 0.0 : double(last - first) / SinkMonitor::kRate;
}

}  // namespace

// Keeps the thread it lives on busy until released.
class Holder : public QObject {
  Q_OBJECT
 public:
  void WaitUntilHolding() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return holding_; });
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
 public Q_SLOTS:
  void Hold() {
    std::unique_lock<std::mutex> lock(mutex_);
    holding_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    moveToThread(qApp->thread());  // back to its owner before the audio thread ends
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false, released_ = false;
};

class QtAudioDeviceTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;
  std::string Path(const char* name) { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }
  std::string word_, long_tone_, short_tone_, stereo_, silence_;

  bool HaveServer() { return !QMediaDevices::defaultAudioOutput().isNull(); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    silence_ = Path("silence.wav");
    QVERIFY(sonorith::testing::WriteWav(silence_, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                        std::vector<float>(44100 / 5, 0.0f)));
    word_ = Path("word.wav");  // half a second at 22050 Hz: converted on the way out
    QVERIFY(sonorith::testing::WriteTone(word_, 22050, 1, 11025, 440.0, 0.5));
    long_tone_ = Path("long.wav");  // two seconds at 44100 Hz
    QVERIFY(sonorith::testing::WriteTone(long_tone_, 44100, 1, 88200, 440.0, 0.5));
    short_tone_ = Path("short.wav");  // 0.4 s
    QVERIFY(sonorith::testing::WriteTone(short_tone_, 44100, 1, 17640, 660.0, 0.5));
    stereo_ = Path("stereo24.wav");  // 0.3 s, 48 kHz, 24-bit stereo
    QVERIFY(
        sonorith::testing::WriteTone(stereo_, 48000, 2, 14400, 500.0, 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_24));
  }

  void wordIsAudibleWithItsLength() {
    if (!HaveServer()) QSKIP("no sound server");
    if (!SinkMonitor::Usable()) QSKIP("no recording of the sink in this build");
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    QVERIFY(device.HasOutput());
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QVERIFY(device.PlaySound(word_));
    QTest::qWait(900);
    QVERIFY(device.SndPlaySound(stereo_, true));
    QTest::qWait(700);
    auto recorded = monitor.Stop();

    // Two sounds with a gap: split at the first long silence.
    auto [first, last] = SinkMonitor::LoudSpan(recorded);
    QVERIFY2(first >= 0, "nothing audible reached the sink");
    long gap_at = -1;
    for (long i = first, quiet = 0; i < last; ++i) {
      quiet = std::abs(recorded[size_t(i)]) > 800 ? 0 : quiet + 1;
      if (quiet > 4410) {
        gap_at = i;
        break;
      }
    }
    QVERIFY2(gap_at > 0, "the two sounds ran together");
    std::vector<int16_t> one(recorded.begin(), recorded.begin() + gap_at);
    std::vector<int16_t> two(recorded.begin() + gap_at, recorded.end());
    QVERIFY2(std::abs(HeardSeconds(one) - 0.5) < 0.1,
             qPrintable(QStringLiteral("word: %1 s").arg(HeardSeconds(one))));
    QVERIFY2(std::abs(HeardSeconds(two) - 0.3) < 0.1,
             qPrintable(QStringLiteral("stereo: %1 s").arg(HeardSeconds(two))));
  }

  void rangePlaysExactlyItsSamples() {
    if (!HaveServer()) QSKIP("no sound server");
    if (!SinkMonitor::Usable()) QSKIP("no recording of the sink in this build");
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QCOMPARE(device.SendString("close current_play"), 0);
    QCOMPARE(device.SendString("open \"" + long_tone_ + "\" type waveaudio alias current_play"), 0);
    QCOMPARE(device.SendString("set current_play time format samples"), 0);
    QCOMPARE(device.SendString("play current_play from 11025 to 33075"), 0);
    QTest::qWait(1000);
    auto recorded = monitor.Stop();
    auto [first, last] = SinkMonitor::LoudSpan(recorded);
    QVERIFY2(first >= 0, "nothing audible reached the sink");
    const long buffer = 44100 * sonorith::QtAudioOutput::kBufferMs / 1000;
    QVERIFY2(std::abs((last - first) - 22050) <= buffer,
             qPrintable(QStringLiteral("heard %1 samples").arg(last - first)));
  }

  void newSoundCutsTheOldOne() {
    if (!HaveServer()) QSKIP("no sound server");
    if (!SinkMonitor::Usable()) QSKIP("no recording of the sink in this build");
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QVERIFY(device.PlaySound(long_tone_));  // 2 s...
    QTest::qWait(300);
    QVERIFY(device.PlaySound(short_tone_));  // ...cut after 0.3 s by 0.4 s
    QTest::qWait(800);
    // A segment cut by close.
    QCOMPARE(device.SendString("open \"" + long_tone_ + "\" type waveaudio alias current_play"), 0);
    QCOMPARE(device.SendString("play current_play from 0"), 0);
    QTest::qWait(200);
    QCOMPARE(device.SendString("close current_play"), 0);
    QTest::qWait(600);
    auto recorded = monitor.Stop();
    double heard = HeardSeconds(recorded);
    // 0.3 s of the first tone, the 0.4 s tone, 0.4 s of silence and 0.2 s of the segment:
    // about 1.3 s. Uncut, the first tone alone would have lasted 2 s, the segment 2 s more.
    QVERIFY2(heard > 1.15 && heard < 1.5, qPrintable(QStringLiteral("heard %1 s").arg(heard)));
    // Nothing plays at the end.
    auto [first, last] = SinkMonitor::LoudSpan(recorded);
    Q_UNUSED(first);
    QVERIFY2(long(recorded.size()) - last > 44100 / 4, "sound went on after close");
  }

  void suspendedOutputWakesForTheNextSound() {
    if (!HaveServer()) QSKIP("no sound server");
    if (!SinkMonitor::Usable()) QSKIP("no recording of the sink in this build");
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    device.SetIdleSuspendMs(100);
    QTRY_VERIFY_WITH_TIMEOUT(device.IsOutputSuspended(), 3000);
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    double took = 0;
    std::thread worker([&] {
      auto start = Clock::now();
      device.SndPlaySound(short_tone_, false);
      took = Seconds(Clock::now() - start);
    });
    worker.join();
    QTest::qWait(300);
    auto recorded = monitor.Stop();
    QVERIFY2(std::abs(HeardSeconds(recorded) - 0.4) < 0.1,
             qPrintable(QStringLiteral("heard %1 s").arg(HeardSeconds(recorded))));
    QVERIFY2(took >= 0.4 && took < 0.7, qPrintable(QStringLiteral("returned after %1 s").arg(took)));
  }

  void blockingPlayReturnsAfterTheEnd() {
    if (!HaveServer()) QSKIP("no sound server");
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    double took = 0;
    bool ok = false;
    std::thread worker([&] {
      auto start = Clock::now();
      ok = device.SndPlaySound(short_tone_, false);  // 0.4 s
      took = Seconds(Clock::now() - start);
    });
    // The GUI thread stays free meanwhile.
    QElapsedTimer gui;
    gui.start();
    QTest::qWait(50);
    QVERIFY(gui.elapsed() < 300);
    worker.join();
    QVERIFY(ok);
    QVERIFY2(took >= 0.4 && took < 0.7, qPrintable(QStringLiteral("returned after %1 s").arg(took)));
  }

  void callsFromManyThreadsAtOnce() {
    if (!HaveServer()) QSKIP("no sound server");
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; !stop; ++i) {
          switch ((i + t) % 4) {
            case 0:
              device.PlaySound(word_);
              break;
            case 1:
              device.SendString("close current_play");
              device.SendString("open \"" + short_tone_ + "\" type waveaudio alias current_play");
              device.SendString("play current_play from 100 to 2000");
              break;
            case 2:
              device.StopSound();
              break;
            case 3:
              device.SndPlaySound(stereo_, false);
              break;
          }
        }
      });
    QTest::qWait(1500);
    stop = true;
    device.StopSound();
    for (auto& t : threads) t.join();
    QVERIFY(device.HasOutput());
  }

  // The output is opened on the audio thread, which reports back: while that thread is
  // busy, looking for an output again returns at once, and the output opens once the
  // thread is free.
  void openingTheOutputNeverWaitsForTheAudioThread() {
    if (!HaveServer()) QSKIP("no sound server");
    Holder holder;  // made before the device's thread starts
    QtAudioDevice device;
    QVERIFY(QTest::qWaitFor([&] { return device.HasOutput(); }, 5000));
    holder.moveToThread(device.output()->thread());
    QMetaObject::invokeMethod(device.output(), &QtAudioOutput::Close, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&holder, &Holder::Hold, Qt::QueuedConnection);
    holder.WaitUntilHolding();
    QVERIFY(!device.HasOutput());
    device.OpenDefaultOutput();  // the audio thread is held: waiting for it would never end
    QVERIFY(!device.HasOutput());
    holder.Release();
    QVERIFY(QTest::qWaitFor([&] { return device.HasOutput(); }, 5000));
  }

  void destroyingTheDeviceReleasesABlockedCaller() {
    auto device = std::make_unique<QtAudioDevice>();
    std::atomic<bool> returned{false};
    std::thread worker([&] {
      device->SndPlaySound(long_tone_, false);
      returned = true;
    });
    QTest::qWait(200);
    auto start = Clock::now();
    device.reset();
    worker.join();
    QVERIFY(returned);
    QVERIFY2(Seconds(Clock::now() - start) < 1.0, "the destructor waited for the sound");
  }

  void noSoundServer() {
    if (HaveServer()) QSKIP("a sound server is running (run with PULSE_SERVER pointing nowhere)");
    auto start = Clock::now();
    QtAudioDevice device;
    QVERIFY(!device.HasOutput());
    QVERIFY(Seconds(Clock::now() - start) < 5.0);
    QVERIFY(device.PlaySound(word_));
    start = Clock::now();
    QVERIFY(device.SndPlaySound(short_tone_, false));  // paced by its length, silently
    double took = Seconds(Clock::now() - start);
    QVERIFY2(took >= 0.35 && took < 2.5, qPrintable(QStringLiteral("returned after %1 s").arg(took)));
    QCOMPARE(device.SendString("close current_play"), 0);
    QCOMPARE(device.SendString("open \"" + long_tone_ + "\" type waveaudio alias current_play"), 0);
    QCOMPARE(device.SendString("set current_play time format samples"), 0);
    QCOMPARE(device.SendString("play current_play from 0 to 1000"), 0);
    QVERIFY(!device.PlaySound(Path("missing.wav")));
  }
};

QTEST_MAIN(QtAudioDeviceTest)
#include "qt_audio_device_test.moc"
