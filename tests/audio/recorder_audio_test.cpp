// The voice recorder against the private PulseAudio server. The null sink's monitor
// stands in for the microphone (through a remapped source: Qt lists no monitors as
// inputs): a known tone played into the sink while the recorder
// runs must come back in the saved file (44 100 Hz, mono, 16-bit, its pitch and its
// length), and Play must make it heard at the monitor again. Run with
// SONORITH_NO_SOUND_SERVER set (and PULSE_SERVER pointing nowhere), noSoundServer proves
// the recorder says it cannot record and nothing hangs.
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/qt_audio_device.h"
#include "audio/qt_capture_device.h"
#include "audio/voice_recorder.h"
#include "audio/wav_fixtures.h"
#include "support/sink_monitor.h"
#include "support/temp_dir.h"
#include "utils/messages.h"

using namespace sonorith;
using sonorith::testing::SinkMonitor;

namespace {

constexpr double kToneHz = 880.0;
constexpr double kToneSeconds = 1.5;
constexpr int kLoud = 1500;

// How long a recording sounds (its loud 10 ms blocks) and its pitch (the median
// distance between rising zero crossings while it sounds). Both hold when the sound
// server drops or inserts a moment of silence on a busy machine.
struct Tone {
  double seconds = 0;
  double hz = 0;
};

Tone Measure(const std::vector<int16_t>& samples, int rate) {
  const size_t block = static_cast<size_t>(rate / 100);
  std::vector<bool> loud((samples.size() + block - 1) / block, false);
  for (size_t i = 0; i < samples.size(); ++i)
    if (std::abs(static_cast<int>(samples[i])) > kLoud) loud[i / block] = true;
  Tone tone;
  tone.seconds = static_cast<double>(std::count(loud.begin(), loud.end(), true)) / 100.0;
  std::vector<size_t> periods;
  size_t last_rise = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (!(samples[i - 1] < 0 && samples[i] >= 0) || !loud[i / block]) continue;
    if (last_rise > 0 && i - last_rise < block) periods.push_back(i - last_rise);
    last_rise = i;
  }
  if (!periods.empty()) {
    std::nth_element(periods.begin(), periods.begin() + static_cast<long>(periods.size() / 2), periods.end());
    tone.hz = static_cast<double>(rate) / static_cast<double>(periods[periods.size() / 2]);
  }
  return tone;
}

class Messages : public MessageSink {
 public:
  Messages() { previous_ = SetMessageSink(this); }
  ~Messages() override { SetMessageSink(previous_); }
  void ShowMessage(const std::string& title, const std::string& text) override {
    said.emplace_back(title, text);
  }
  std::vector<std::pair<std::string, std::string>> said;

 private:
  MessageSink* previous_ = nullptr;
};

QString Pactl(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("pactl"), arguments);
  process.waitForFinished(10000);
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

class RecorderAudioTest : public QObject {
  Q_OBJECT

  testing::TempDir install_;
  QTemporaryDir scratch_;
  QString tone_;
  QString previous_source_;
  QString remap_module_;
  RecorderChoices choices_;
  std::unique_ptr<QtAudioDevice> output_;
  std::unique_ptr<QtCaptureDevice> microphone_;
  std::unique_ptr<VoiceRecorder> recorder_;

  const bool expect_server_ = !qEnvironmentVariableIsSet("SONORITH_NO_SOUND_SERVER");

  // Records while the tone plays into the null sink, then stops (and saves).
  void RecordTheTone() {
    recorder_->Record();
    QCOMPARE(recorder_->GetState(), VoiceRecorder::State::kRecording);
    // Recording has begun once the monitor delivers (silence, at first).
    QVERIFY(QTest::qWaitFor([&] { return microphone_->CapturedSamples() > 0; }, 10000));
    QProcess player;
    player.start(QStringLiteral("paplay"), {QStringLiteral("--device=null"), tone_});
    QVERIFY(player.waitForFinished(15000));
    QCOMPARE(player.exitCode(), 0);
    // A little of the silence after the tone.
    const size_t after = microphone_->CapturedSamples() + kRecordingRate / 2;
    QVERIFY(QTest::qWaitFor([&] { return microphone_->CapturedSamples() >= after; }, 10000));
    recorder_->Stop();
  }

  void ExpectTheTone(const std::string& path) {
    const testing::WavContent r = testing::ReadWav(path);
    QCOMPARE(r.rate, 44100);
    QCOMPARE(r.channels, 1);
    QCOMPARE(r.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const Tone tone = Measure(r.samples, r.rate);
    qInfo("recorded %.3f s of %.1f Hz in %s", tone.seconds, tone.hz, path.c_str());
    QVERIFY2(std::abs(tone.seconds - kToneSeconds) < 0.15, qPrintable(QString::number(tone.seconds)));
    QVERIFY2(std::abs(tone.hz - kToneHz) < 15, qPrintable(QString::number(tone.hz)));
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(scratch_.isValid());
    install_.Write("Ann/keep", "");
    install_.Write("Sounds/keep", "");
    tone_ = scratch_.filePath(QStringLiteral("tone.wav"));
    QVERIFY(
        testing::WriteTone(tone_.toStdString(), 44100, 1, static_cast<long>(kToneSeconds * 44100), kToneHz));
    if (expect_server_) {
      QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "no sound server answers");
      // The monitor of the null sink is the microphone.
      previous_source_ = Pactl({QStringLiteral("get-default-source")});
      remap_module_ =
          Pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                 QStringLiteral("master=null.monitor"), QStringLiteral("source_name=sonorith_mic"),
                 QStringLiteral("source_properties=device.description=Microphone")});
      QVERIFY2(!remap_module_.isEmpty(), "module-remap-source did not load");
      Pactl({QStringLiteral("set-default-source"), QStringLiteral("sonorith_mic")});
      QVERIFY(QTest::qWaitFor(
          [] { return QMediaDevices::defaultAudioInput().id() == QByteArrayLiteral("sonorith_mic"); },
          10000));
      output_ = InstallQtAudioDevice();
      QVERIFY(QTest::qWaitFor([&] { return output_->HasOutput(); }, 10000));
    }
    microphone_ = std::make_unique<QtCaptureDevice>();
    VoiceRecorder::Hooks hooks;
    hooks.choices = [this] { return choices_; };
    recorder_ = std::make_unique<VoiceRecorder>(
        *microphone_, install_.path(), scratch_.filePath(QStringLiteral("take.wav")).toStdString(), hooks);
    recorder_->SetUserName("Ann");
  }

  void cleanupTestCase() {
    recorder_.reset();
    microphone_.reset();
    output_.reset();
    if (!previous_source_.isEmpty()) Pactl({QStringLiteral("set-default-source"), previous_source_});
    if (!remap_module_.isEmpty()) Pactl({QStringLiteral("unload-module"), remap_module_});
  }

  // "Save as the word" with the current word cat: the user folder's cat.wav holds the
  // tone, and Play makes it heard.
  void recordsTheWordAndPlaysItBack() {
    if (!expect_server_) QSKIP("needs the sound server");
    Messages messages;
    choices_ = RecorderChoices{};
    choices_.current_word = "cat";
    RecordTheTone();
    const std::string cat = install_ / "Ann/cat.wav";
    ExpectTheTone(cat);
    QCOMPARE(messages.said.size(), size_t{1});
    QCOMPARE(messages.said[0].second, "\nYour record has been saved as " + cat);

    if (!SinkMonitor::Usable()) QSKIP("no recording of the sink in this build");
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    recorder_->Play();
    PlaybackEngine& engine = output_->engine();
    QVERIFY(QTest::qWaitFor([&] { return !engine.IsPlaying(PlaybackEngine::kSystemChannel); }, 15000));
    QTest::qWait(500);  // what the monitor still has on its way
    const std::vector<int16_t> heard = monitor.Stop();
    const Tone tone = Measure(heard, SinkMonitor::kRate);
    qInfo("heard %.3f s of %.1f Hz", tone.seconds, tone.hz);
    QVERIFY2(std::abs(tone.seconds - kToneSeconds) < 0.15, qPrintable(QString::number(tone.seconds)));
    QVERIFY2(std::abs(tone.hz - kToneHz) < 15, qPrintable(QString::number(tone.hz)));
  }

  // Without a current word the recording is the scratch file, and the message names it.
  void withoutAWordTheScratchFileIsNamed() {
    if (!expect_server_) QSKIP("needs the sound server");
    Messages messages;
    choices_ = RecorderChoices{};
    RecordTheTone();
    const std::string scratch = install_ / "Sounds/TempSound.wav";
    ExpectTheTone(scratch);
    QCOMPARE(messages.said.size(), size_t{1});
    QCOMPARE(messages.said[0].second, "\nYour record has been saved as " + scratch);
  }

  // No sound server at all: no input, a clear message, the recorder stays idle.
  void noSoundServer() {
    if (expect_server_) QSKIP("runs without the sound server (SONORITH_NO_SOUND_SERVER)");
    QVERIFY2(QMediaDevices::defaultAudioInput().isNull(),
             "a sound server answers: PULSE_SERVER should point nowhere");
    Messages messages;
    recorder_->Record();
    QCOMPARE(recorder_->GetState(), VoiceRecorder::State::kIdle);
    QVERIFY(recorder_->Buttons().record && recorder_->Buttons().stop && recorder_->Buttons().play);
    QCOMPARE(messages.said.size(), size_t{1});
    QCOMPARE(messages.said[0], (std::pair<std::string, std::string>{"Error", "Can't record"}));
  }
};

QTEST_MAIN(RecorderAudioTest)
#include "recorder_audio_test.moc"
