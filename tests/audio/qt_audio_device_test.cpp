// The real device against the private PulseAudio server: what reaches the null
// sink's monitor proves that words sound with their own length, a range plays its own
// samples and nothing outside it, a new sound cuts the old one, close cuts a segment,
// and a blocking play returns after the end while the GUI thread stays free. Run with
// SONORITH_NO_SOUND_SERVER set (and PULSE_SERVER pointing nowhere), it proves that
// nothing hangs without sound.
//
// Waits follow the device's own progress (what the listener has heard) rather than
// the clock, and recordings are measured by their content with the gaps of silence a
// busy machine may put into the sound taken out, so load makes the test slower, not
// wrong.
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/playback_engine.h"
#include "audio/qt_audio_device.h"
#include "audio/qt_audio_output.h"
#include "audio/wav_fixtures.h"
#include "support/signal_analysis.h"
#include "support/sink_monitor.h"

using sonorith::PlaybackEngine;
using sonorith::QtAudioDevice;
using sonorith::QtAudioOutput;
using sonorith::testing::SinkMonitor;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The output opens on the audio thread in its own time; an attempt that fails on a
// loaded machine is tried again every kRetryMs, so the wait outlasts a few retries.
bool WaitForOutput(QtAudioDevice& device) {
  return QTest::qWaitFor([&] { return device.HasOutput(); }, 3 * QtAudioDevice::kRetryMs + 5000);
}

// The null sink sleeps up to two seconds when no stream has asked for low latency, so a
// first stream may stall that long: play a moment of silence until it is really heard.
bool WarmUp(QtAudioDevice& device, const std::string& silence) {
  if (!WaitForOutput(device)) return false;
  int64_t before = device.engine().heard_frames();
  device.PlaySound(silence);
  auto rate = device.Format().rate;
  return QTest::qWaitFor([&] { return device.engine().heard_frames() > before + rate / 10; }, 5000);
}

// Waits until the listener has heard seconds more of the output.
bool WaitForHeard(QtAudioDevice& device, double seconds) {
  const int64_t until = device.engine().heard_frames() + std::lround(seconds * device.Format().rate);
  return QTest::qWaitFor([&] { return device.engine().heard_frames() >= until; }, 5000);
}

// Waits until the channel's sound has been heard to its end (or was cut).
bool WaitForSilence(QtAudioDevice& device, PlaybackEngine::Channel channel, int timeout_ms = 5000) {
  return QTest::qWaitFor([&] { return !device.engine().IsPlaying(channel); }, timeout_ms);
}

// Seconds of sound between the first and the last loud sample.
double HeardSeconds(const std::vector<int16_t>& recorded) {
  auto [first, last] = SinkMonitor::LoudSpan(recorded);
  return first < 0 ? 0.0 : double(last - first) / SinkMonitor::kRate;
}

// A busy machine can lose a little of a sound (the sound server drops what reaches it
// too late), never add to it: what is heard may come out up to this much short.
constexpr double kMayLoseSeconds = 0.1;

// Whether a sound measured heard seconds long had its length (20 ms steps of
// measurement, and what load may cost).
bool LastedAbout(double heard, double length) {
  return heard <= length + 0.03 && heard >= length - kMayLoseSeconds;
}

// Seconds in which the recording holds a tone of frequency hz (gaps not counted).
double ToneSeconds(const std::vector<int16_t>& recorded, double hz) {
  return sonorith::testing::SecondsOfTone(recorded, hz, SinkMonitor::kRate);
}

// A blocking play on a worker thread: its result, how long it blocked, and how much
// of the output the listener heard meanwhile.
struct BlockingPlay {
  bool ok = false;
  double seconds = 0;
  double heard_seconds = 0;
};

BlockingPlay PlayAndWait(QtAudioDevice& device, const std::string& path) {
  BlockingPlay result;
  std::thread worker([&] {
    const int64_t heard = device.engine().heard_frames();
    const auto start = Clock::now();
    result.ok = device.SndPlaySound(path, false);
    result.seconds = Seconds(Clock::now() - start);
    result.heard_seconds = double(device.engine().heard_frames() - heard) / device.Format().rate;
  });
  worker.join();
  return result;
}

// Joins a worker thread however the test leaves, releasing it first, so a failed
// check reports instead of ending the program.
class JoinOnExit {
 public:
  JoinOnExit(std::thread& thread, std::function<void()> release)
      : thread_(thread), release_(std::move(release)) {}
  ~JoinOnExit() {
    if (!thread_.joinable()) return;
    release_();
    thread_.join();
  }
  JoinOnExit(const JoinOnExit&) = delete;
  JoinOnExit& operator=(const JoinOnExit&) = delete;

 private:
  std::thread& thread_;
  std::function<void()> release_;
};

// A linear sweep from f0 to f1 Hz: every stretch of it has its own pitch, so a piece
// of a recording says where in the file it came from.
std::vector<float> Sweep(int rate, long frames, double f0, double f1, double amplitude) {
  std::vector<float> samples(static_cast<size_t>(frames));
  const double length = double(frames) / rate;
  for (long i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    samples[size_t(i)] =
        static_cast<float>(amplitude * std::sin(2.0 * M_PI * (f0 * t + (f1 - f0) * t * t / (2.0 * length))));
  }
  return samples;
}

}  // namespace

// Tests that need the sound server skip in the run without it, and fail when it is missing
// where it should run.
#define REQUIRE_SOUND_SERVER()                                              \
  do {                                                                      \
    if (!expect_server_) QSKIP("needs the sound server");                   \
    QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(),                 \
             "no audio output: is the private PulseAudio server running?"); \
  } while (false)

// Tests that record the sink skip where parec cannot be started (the threaded build).
#define REQUIRE_SINK_MONITOR()                                                   \
  do {                                                                           \
    if (!SinkMonitor::Usable()) QSKIP("no recording of the sink in this build"); \
  } while (false)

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
  std::string word_, long_tone_, short_tone_, stereo_, silence_, long_silence_, sweep_;
  std::vector<float> sweep_samples_;
  const bool expect_server_ = !qEnvironmentVariableIsSet("SONORITH_NO_SOUND_SERVER");

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    silence_ = Path("silence.wav");
    QVERIFY(sonorith::testing::WriteWav(silence_, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                        std::vector<float>(44100 / 5, 0.0f)));
    long_silence_ = Path("long_silence.wav");  // twenty seconds: outlasts anything a test waits for
    QVERIFY(sonorith::testing::WriteWav(long_silence_, 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                        std::vector<float>(8000 * 20, 0.0f)));
    word_ = Path("word.wav");  // half a second at 22050 Hz: converted on the way out
    QVERIFY(sonorith::testing::WriteTone(word_, 22050, 1, 11025, 440.0, 0.5));
    long_tone_ = Path("long.wav");  // six seconds at 44100 Hz, far longer than a cut one
    QVERIFY(sonorith::testing::WriteTone(long_tone_, 44100, 1, 6 * 44100, 440.0, 0.5));
    short_tone_ = Path("short.wav");  // 0.4 s
    QVERIFY(sonorith::testing::WriteTone(short_tone_, 44100, 1, 17640, 660.0, 0.5));
    stereo_ = Path("stereo24.wav");  // 0.3 s at 880 Hz, 48 kHz, 24-bit stereo
    QVERIFY(
        sonorith::testing::WriteTone(stereo_, 48000, 2, 14400, 880.0, 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    sweep_ = Path("sweep.wav");  // two seconds rising from 200 to 2200 Hz
    sweep_samples_ = Sweep(44100, 88200, 200.0, 2200.0, 0.5);
    QVERIFY(sonorith::testing::WriteWav(sweep_, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, sweep_samples_));
  }

  void wordIsAudibleWithItsLength() {
    REQUIRE_SOUND_SERVER();
    REQUIRE_SINK_MONITOR();
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    QVERIFY(device.HasOutput());
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QVERIFY(device.PlaySound(word_));
    QVERIFY(WaitForSilence(device, PlaybackEngine::kSystemChannel));
    QVERIFY(device.SndPlaySound(stereo_, true));
    QVERIFY(WaitForSilence(device, PlaybackEngine::kSystemChannel));
    auto recorded = sonorith::testing::WithoutSilence(monitor.Stop());

    // Each sound is heard for its own length, told apart by its pitch.
    const double word = ToneSeconds(recorded, 440.0), stereo = ToneSeconds(recorded, 880.0);
    QVERIFY2(LastedAbout(word, 0.5), qPrintable(QStringLiteral("word: %1 s").arg(word)));
    QVERIFY2(LastedAbout(stereo, 0.3), qPrintable(QStringLiteral("stereo: %1 s").arg(stereo)));
  }

  void rangePlaysExactlyItsSamples() {
    REQUIRE_SOUND_SERVER();
    REQUIRE_SINK_MONITOR();
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QCOMPARE(device.SendString("close current_play"), 0);
    QCOMPARE(device.SendString("open \"" + sweep_ + "\" type waveaudio alias current_play"), 0);
    QCOMPARE(device.SendString("set current_play time format samples"), 0);
    QCOMPARE(device.SendString("play current_play from 11025 to 33075"), 0);
    QVERIFY(WaitForSilence(device, PlaybackEngine::kSegmentChannel));
    auto recorded = sonorith::testing::WithoutSilence(monitor.Stop());
    const auto span = SinkMonitor::LoudSpan(recorded);
    const long first = span.first, last = span.second;
    QVERIFY2(first >= 0, "nothing audible reached the sink");
    // The sweep's pitch at the first and the last heard moment says where in the file
    // they are; a loud sample may come up to half a period after the true edge. Nothing
    // outside the range may be heard, and no more of it lost than load may cost.
    const long window = 1024, edge = 64, lost = SinkMonitor::Samples(kMayLoseSeconds);
    QVERIFY2(last - first > 2 * window, qPrintable(QStringLiteral("heard %1 samples").arg(last - first)));
    // Under load the output can run dry for a moment; the silence is left out of the
    // recording, so a window across such a gap is no clean piece of the sweep. Each edge
    // is then placed from the nearest clean window within the loss allowed, counting the
    // samples between it and the edge.
    auto clean_window = [&](long start, long step) {
      sonorith::testing::SignalMatch match;
      for (long moved = 0; moved <= lost && match.correlation <= 0.9; moved += 256) {
        if (start + step * moved < first || start + step * moved > last - window) break;
        match = sonorith::testing::FindInReference(sweep_samples_, &recorded[size_t(start + step * moved)],
                                                   window);
        if (match.correlation > 0.9) match.offset -= step * moved;
      }
      return match;
    };
    auto head = clean_window(first, 1);
    auto tail = clean_window(last - window, -1);
    QVERIFY2(head.correlation > 0.9 && tail.correlation > 0.9,
             qPrintable(QStringLiteral("not the sweep: %1, %2").arg(head.correlation).arg(tail.correlation)));
    const long from = head.offset, to = tail.offset + window;
    QVERIFY2(from >= 11025 - edge && from <= 11025 + lost,
             qPrintable(QStringLiteral("heard from sample %1").arg(from)));
    QVERIFY2(to <= 33075 + edge && to >= 33075 - lost,
             qPrintable(QStringLiteral("heard up to sample %1").arg(to)));
    QVERIFY2(last - first <= 22050 + 2 * edge && last - first >= 22050 - lost,
             qPrintable(QStringLiteral("heard %1 samples").arg(last - first)));
  }

  void aNewSoundCutsTheOldOne() {
    REQUIRE_SOUND_SERVER();
    REQUIRE_SINK_MONITOR();
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QVERIFY(device.PlaySound(long_tone_));  // 6 s at 440 Hz...
    QVERIFY(WaitForHeard(device, 0.3));
    QVERIFY(device.PlaySound(short_tone_));  // ...cut by 0.4 s at 660 Hz
    QVERIFY2(WaitForSilence(device, PlaybackEngine::kSystemChannel), "the sounds went on");
    auto recorded = sonorith::testing::WithoutSilence(monitor.Stop());

    // In steps of 20 ms: the low tone, then the high one for its own length, and the
    // low one never again once the high one has begun.
    auto [first, last] = SinkMonitor::LoudSpan(recorded);
    QVERIFY2(first >= 0, "nothing audible reached the sink");
    const long step = SinkMonitor::kRate / 50;
    const double loud = 4000;  // the tones are at about 16000
    long low_steps = 0, high_from = -1;
    for (long at = first; at + step <= last; at += step) {
      const double low = sonorith::testing::ToneLevel(&recorded[size_t(at)], step, 440.0, SinkMonitor::kRate);
      const double high =
          sonorith::testing::ToneLevel(&recorded[size_t(at)], step, 660.0, SinkMonitor::kRate);
      if (high_from < 0 && high > loud) high_from = at;
      if (high_from < 0) {
        if (low > loud) ++low_steps;
      } else if (at >= high_from + step) {  // the step where one follows the other may hold both
        QVERIFY2(low < loud,
                 qPrintable(
                     QStringLiteral("the old sound is heard at %1 s").arg(double(at) / SinkMonitor::kRate)));
      }
    }
    QVERIFY2(low_steps >= 5, "the first sound was not heard");
    QVERIFY2(high_from > 0, "the second sound was not heard");
    const double high_seconds = ToneSeconds(recorded, 660.0);
    QVERIFY2(LastedAbout(high_seconds, 0.4),
             qPrintable(QStringLiteral("second sound: %1 s").arg(high_seconds)));
  }

  void closeCutsASegment() {
    REQUIRE_SOUND_SERVER();
    REQUIRE_SINK_MONITOR();
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QCOMPARE(device.SendString("open \"" + long_tone_ + "\" type waveaudio alias current_play"), 0);
    QCOMPARE(device.SendString("play current_play from 0"), 0);  // 6 s
    QVERIFY(WaitForHeard(device, 0.3));
    QCOMPARE(device.SendString("close current_play"), 0);
    QVERIFY2(WaitForSilence(device, PlaybackEngine::kSegmentChannel, 3000), "the segment went on");
    auto recorded = monitor.Stop(500);
    auto [first, last] = SinkMonitor::LoudSpan(recorded);
    QVERIFY2(first >= 0, "nothing audible reached the sink");
    QVERIFY2(HeardSeconds(recorded) < 3.0,
             qPrintable(QStringLiteral("heard %1 s").arg(HeardSeconds(recorded))));
    // The monitor recorded on for half a second after the device fell silent: so did the sink.
    QVERIFY2(long(recorded.size()) - last >= SinkMonitor::Samples(0.4), "sound went on after close");
  }

  void suspendedOutputWakesForTheNextSound() {
    REQUIRE_SOUND_SERVER();
    REQUIRE_SINK_MONITOR();
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    device.SetIdleSuspendMs(100);
    QTRY_VERIFY_WITH_TIMEOUT(device.IsOutputSuspended(), 3000);
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    BlockingPlay play = PlayAndWait(device, short_tone_);
    auto recorded = sonorith::testing::WithoutSilence(monitor.Stop());
    QVERIFY(play.ok);
    QVERIFY2(LastedAbout(ToneSeconds(recorded, 660.0), 0.4),
             qPrintable(QStringLiteral("heard %1 s").arg(ToneSeconds(recorded, 660.0))));
    QVERIFY2(play.heard_seconds >= 0.4,
             qPrintable(QStringLiteral("returned after %1 s heard").arg(play.heard_seconds)));
  }

  void blockingPlayReturnsAfterTheEnd() {
    REQUIRE_SOUND_SERVER();
    QtAudioDevice device;
    QVERIFY(WarmUp(device, silence_));
    BlockingPlay play = PlayAndWait(device, short_tone_);  // 0.4 s
    QVERIFY(play.ok);
    // Not before the listener has heard it all...
    QVERIFY2(play.heard_seconds >= 0.4,
             qPrintable(QStringLiteral("returned after %1 s heard").arg(play.heard_seconds)));
    // ...and because of that, not because the device gave up waiting for the output.
    const double give_up = 0.4 + Seconds(PlaybackEngine::kOutputSlack);
    QVERIFY2(play.seconds < give_up - 0.5,
             qPrintable(QStringLiteral("returned after %1 s").arg(play.seconds)));
  }

  void theGuiThreadStaysFreeWhileACallerWaits() {
    QtAudioDevice device;  // with or without a sound server
    std::atomic<bool> returned{false};
    std::thread worker([&] {
      device.SndPlaySound(long_silence_, false);  // twenty seconds
      returned = true;
    });
    JoinOnExit join(worker, [&] { device.StopSound(); });
    QVERIFY(QTest::qWaitFor([&] { return device.engine().IsPlaying(PlaybackEngine::kSystemChannel); }, 5000));
    // While the worker waits, the GUI thread's events run and its calls to the device
    // return; the segment device is separate and leaves the waiting sound alone.
    bool event_ran = false;
    QMetaObject::invokeMethod(
        this, [&] { event_ran = true; }, Qt::QueuedConnection);
    QVERIFY(QTest::qWaitFor([&] { return event_ran; }, 5000));
    QCOMPARE(device.SendString("open \"" + short_tone_ + "\" type waveaudio alias current_play"), 0);
    QCOMPARE(device.SendString("set current_play time format samples"), 0);
    QCOMPARE(device.SendString("play current_play from 0 to 441"), 0);
    QCOMPARE(device.SendString("close current_play"), 0);
    if (expect_server_) QVERIFY(WaitForOutput(device));
    QCOMPARE(device.HasOutput(), expect_server_);
    QVERIFY(!returned);
    QVERIFY(device.engine().IsPlaying(PlaybackEngine::kSystemChannel));
    // Stopping the sound releases the worker long before the sound's end.
    device.StopSound();
    QVERIFY2(QTest::qWaitFor([&] { return returned.load(); }, 5000), "the worker waited for the sound's end");
  }

  void callsFromManyThreadsAtOnce() {
    REQUIRE_SOUND_SERVER();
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
    REQUIRE_SOUND_SERVER();
    Holder holder;  // made before the device's thread starts
    QtAudioDevice device;
    QVERIFY(WaitForOutput(device));
    holder.moveToThread(device.output()->thread());
    QMetaObject::invokeMethod(device.output(), &QtAudioOutput::Close, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&holder, &Holder::Hold, Qt::QueuedConnection);
    holder.WaitUntilHolding();
    QVERIFY(!device.HasOutput());
    device.OpenDefaultOutput();  // the audio thread is held: waiting for it would never end
    QVERIFY(!device.HasOutput());
    holder.Release();
    QVERIFY(WaitForOutput(device));
  }

  void destroyingTheDeviceReleasesABlockedCaller() {
    auto device = std::make_unique<QtAudioDevice>();
    std::atomic<bool> returned{false};
    std::thread worker([&] {
      device->SndPlaySound(long_silence_, false);  // twenty seconds
      returned = true;
    });
    JoinOnExit join(worker, [&] { device.reset(); });
    QVERIFY(
        QTest::qWaitFor([&] { return device->engine().IsPlaying(PlaybackEngine::kSystemChannel); }, 5000));
    auto start = Clock::now();
    device.reset();
    worker.join();
    QVERIFY(returned);
    QVERIFY2(Seconds(Clock::now() - start) < 10.0, "the destructor waited for the sound's end");
  }

  void noSoundServer() {
    if (expect_server_) QSKIP("runs without the sound server (SONORITH_NO_SOUND_SERVER)");
    QVERIFY2(QMediaDevices::defaultAudioOutput().isNull(),
             "a sound server answers: PULSE_SERVER should point nowhere");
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
