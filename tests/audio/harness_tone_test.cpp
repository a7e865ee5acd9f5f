// Proves the audio-test harness: a tone played through Qt Multimedia reaches the
// private PulseAudio null sink with about its own length.
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtTest>

#include <cmath>

#include "support/signal_analysis.h"
#include "support/sink_monitor.h"

class HarnessToneTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void toneReachesTheNullSink() {
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QVERIFY2(!device.isNull(), "no audio output: is the private PulseAudio server running?");

    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const int samples = 44100 / 2;  // half a second
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    auto* data = reinterpret_cast<int16_t*>(pcm.data());
    for (int i = 0; i < samples; ++i)
      data[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440.0 * i / 44100.0));
    QBuffer buffer(&pcm);
    buffer.open(QIODevice::ReadOnly);

    sonorith::testing::SinkMonitor monitor;
    QVERIFY(monitor.Start());
    QAudioSink sink(device, format);
    sink.start(&buffer);
    QTRY_COMPARE_WITH_TIMEOUT(sink.state(), QAudio::IdleState, 5000);
    auto recorded = sonorith::testing::WithoutSilence(monitor.Stop());
    sink.stop();

    auto [first, last] = sonorith::testing::SinkMonitor::LoudSpan(recorded);
    QVERIFY2(first >= 0, "nothing audible reached the sink");
    // The tone itself, with any gaps a busy machine put into it taken out.
    double seconds = sonorith::testing::SecondsOfTone(recorded, 440.0, 44100);
    QVERIFY2(seconds > 0.4 && seconds < 0.55, qPrintable(QStringLiteral("heard %1 s").arg(seconds)));
  }
};

QTEST_MAIN(HarnessToneTest)
#include "harness_tone_test.moc"
