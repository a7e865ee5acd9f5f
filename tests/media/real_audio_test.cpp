// TRealAudio against the real media back end and the private PulseAudio server:
// a recording's sound reaches the null sink, the control panel drives the player,
// a picture and a control panel of one console are one player whose frames reach
// the picture, broken sources stop the player with a reason, and a two-hour
// recording keeps its length and positions. Waits follow the player's own signals.
#include <QLabel>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QSlider>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <set>

#include <sys/stat.h>

#include "media/media_fixtures.h"
#include "media/real_audio.h"
#include "media/video_picture.h"
#include "support/signal_analysis.h"
#include "support/sink_monitor.h"

using sonorith::PlayState;
using sonorith::TRealAudio;
using sonorith::testing::SinkMonitor;

namespace {

// This is only the upper bound of each QTRY wait. The macros poll and return as soon as the
// condition holds, so a fast run never spends it.
constexpr int kWaitMs = 20000;  // generous: a busy machine is slow, not wrong

// Distinct colours on a grid over the frame: bars give several, a blank frame one.
int Colours(const QImage& image) {
  // The sampling grid is 4 rows by 8 columns, offset by half a step so each sample falls inside a
  // cell. For 160×120 it reads y = 15, 45, 75, 105 and x = 10, 30, …, 150.
  std::set<QRgb> colours;
  for (int y = image.height() / 8; y < image.height(); y += image.height() / 4)
    for (int x = image.width() / 16; x < image.width(); x += image.width() / 8)
      colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

// A port on this machine where nothing answers.
quint16 ClosedPort() {
  // Listening without a port lets the system choose a free one. The server closes when it leaves
  // scope at return, so nothing listens on that port afterwards.
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  return server.serverPort();
}

}  // namespace

// QTEST_MAIN runs each private slot as one test. initTestCase builds the media once in a temporary
// folder, and every later test uses those files. The _data function of
// brokenSourcesStopWithAReason reads tone_ and video_, so it relies on initTestCase having run
// first.
class RealAudioTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString tone_;       // 2 s of 440 Hz, Ogg Vorbis
  QString long_tone_;  // 30 s of 660 Hz, WAV
  QString video_;      // 3 s of colour bars, WebM

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QDir dir(dir_.path());
    tone_ = sonorith::testing::MakeTone(dir, QStringLiteral("tone.ogg"), 2.0, 440);
    long_tone_ = sonorith::testing::MakeTone(dir, QStringLiteral("long tone.wav"), 30.0, 660);
    video_ = sonorith::testing::MakeVideo(dir, QStringLiteral("bars.webm"), 3.0);
    // An empty path means the generator made nothing. Every later test needs all three files, so
    // the run stops here.
    QVERIFY2(!tone_.isEmpty() && !long_tone_.isEmpty() && !video_.isEmpty(), "gst-launch-1.0 made no media");
  }

  void soundOfARecordingReachesTheSink() {
    // SetControls chooses the widget set, and SetConsole names the console that players share. The
    // spies attach before SetSource so that early length and position signals are caught.
    TRealAudio player(QStringLiteral("player"));
    player.SetControls(QStringLiteral("ControlPanel"));
    player.SetConsole(QStringLiteral("sound"));
    QSignalSpy lengths(&player, &TRealAudio::lengthChange);
    QSignalSpy positions(&player, &TRealAudio::positionChange);
    // The monitor must be recording before DoPlay, or the start of the tone is lost.
    SinkMonitor monitor;
    QVERIFY(monitor.Start());
    player.SetSource(tone_);
    player.DoPlay();
    QTRY_VERIFY_WITH_TIMEOUT(player.GetPlayState() == PlayState::kPlaying, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(player.AtEnd(), kWaitMs);
    QCOMPARE(player.GetPlayState(), PlayState::kStopped);
    // Silence is cut so that only played sound is measured. The 2 s tone may read from 1.5 to 2.2
    // s, which allows for loss at start-up and for frame rounding.
    auto recorded = sonorith::testing::WithoutSilence(monitor.Stop());

    const double heard = sonorith::testing::SecondsOfTone(recorded, 440.0, SinkMonitor::kRate);
    QVERIFY2(heard > 1.5 && heard < 2.2, qPrintable(QStringLiteral("heard %1 s of the tone").arg(heard)));
    QVERIFY(std::abs(player.GetLength() - 2000) <= 50);
    QVERIFY(!lengths.isEmpty());
    // Two or more position signals show that progress was reported during playback, not only once.
    QVERIFY(positions.size() >= 2);
  }

  void controlPanelDrivesThePlayer() {
    TRealAudio player(QStringLiteral("player"));
    player.SetControls(QStringLiteral("ControlPanel"));
    player.SetConsole(QStringLiteral("panel"));
    player.show();
    // The widgets are found by object name, so renaming one inside TRealAudio breaks these
    // lookups.
    auto* play = player.findChild<QToolButton*>(QStringLiteral("m_sb_media_play"));
    auto* pause = player.findChild<QToolButton*>(QStringLiteral("m_sb_media_pause"));
    auto* stop = player.findChild<QToolButton*>(QStringLiteral("m_sb_media_stop"));
    auto* slider = player.findChild<QSlider*>(QStringLiteral("m_tb_media_position"));
    auto* time = player.findChild<QLabel*>(QStringLiteral("m_pl_media_time"));
    QVERIFY(play && pause && stop && slider && time);
    // With no source, play starts disabled and the label shows the unknown-length form checked in
    // media_texts_test.
    QVERIFY(!play->isEnabled());  // nothing loaded
    QCOMPARE(time->text(), QStringLiteral("0:00 / --:--"));

    QSignalSpy states(&player, &TRealAudio::playStateChange);
    player.SetSource(long_tone_);
    // Play is enabled only once the source has loaded, so the click must wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), kWaitMs);
    play->click();
    QTRY_VERIFY_WITH_TIMEOUT(player.GetPlayState() == PlayState::kPlaying && player.GetLength() > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(time->text().endsWith(QStringLiteral(" / 0:30")), kWaitMs);
    // While playing, pause and stop are enabled and play is not.
    QVERIFY(pause->isEnabled() && stop->isEnabled() && !play->isEnabled());
    pause->click();
    QTRY_COMPARE_WITH_TIMEOUT(player.GetPlayState(), PlayState::kPaused, kWaitMs);
    // The slider seeks.
    slider->setValue(20000);
    // The seek lands asynchronously, so the position is polled with a 500 ms tolerance.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(player.GetPosition() - 20000) < 500, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(time->text().startsWith(QStringLiteral("0:20 / ")), kWaitMs);
    stop->click();
    QTRY_COMPARE_WITH_TIMEOUT(player.GetPlayState(), PlayState::kStopped, kWaitMs);

    QList<int> codes;
    for (const auto& args : states) codes << args.at(0).toInt();
    // The spy saw exactly three codes, in order: 2 (playing), 5 (paused) and 0 (stopped). Seeking
    // while paused added no state change.
    QCOMPARE(codes, (QList<int>{2, 5, 0}));

    // A position beyond the end is no trouble.
    player.SetPosition(player.GetLength() + 60000);
    // A zero wait runs the pending events so the seek is applied before the check. Position must
    // not exceed the length.
    QTest::qWait(0);
    QVERIFY2(player.GetPosition() <= player.GetLength(),
             qPrintable(QStringLiteral("%1 of %2").arg(player.GetPosition()).arg(player.GetLength())));
    player.SetLoop(true);
    QVERIFY(player.GetLoop());
  }

  void pictureAndControlPanelAreOnePlayer() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Both players are children of window, which owns and deletes them.
    auto* picture = new TRealAudio(QStringLiteral("picture"), &window);
    picture->SetControls(QStringLiteral("ImageWindow"));
    picture->SetConsole(QStringLiteral("video"));
    auto* panel = new TRealAudio(QStringLiteral("panel"), &window);
    panel->SetControls(QStringLiteral("ControlPanel"));
    panel->SetConsole(QStringLiteral("video"));
    layout->addWidget(picture, 1);
    layout->addWidget(panel);
    window.resize(400, 360);
    window.show();
    // Only the ImageWindow player has a picture widget. The shared console name "video" makes both
    // wrap the same QMediaPlayer.
    QVERIFY(picture->VideoWidget() && !panel->VideoWidget());
    QCOMPARE(picture->Player(), panel->Player());

    QSignalSpy picture_positions(picture, &TRealAudio::positionChange);
    panel->SetSource(video_);
    // A source set on the panel is visible through the picture, since both use one player.
    QCOMPARE(picture->GetSource(), video_);
    panel->DoPlay();
    // Frame() stays null until the first decoded frame arrives. The generated video is 160×120.
    QTRY_VERIFY_WITH_TIMEOUT(!picture->VideoWidget()->Frame().isNull(), kWaitMs);
    QCOMPARE(picture->VideoWidget()->Frame().size(), QSize(160, 120));
    // What the picture shows on screen: colour bars, not a blank field.
    const QImage shown = picture->VideoWidget()->grab().toImage();
    QVERIFY2(Colours(shown) >= 4, "the picture shows no frame");
    QTRY_VERIFY_WITH_TIMEOUT(!picture_positions.isEmpty(), kWaitMs);
    QCOMPARE(picture->GetLength(), panel->GetLength());
    // Stopping through the picture also stops the panel, as both drive the shared player.
    picture->DoStop();
    QTRY_COMPARE_WITH_TIMEOUT(panel->GetPlayState(), PlayState::kStopped, kWaitMs);
  }

  void brokenSourcesStopWithAReason_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("may_play");  // a truncated file may play what it has
    QDir dir(dir_.path());
    QTest::newRow("missing file") << dir.filePath(QStringLiteral("missing.mp3")) << false;
    QTest::newRow("text named .mp3") << sonorith::testing::WriteText(dir, QStringLiteral("notes.mp3"),
                                                                     "These are my notes, not music.\n")
                                     << false;
    QTest::newRow("empty file") << sonorith::testing::WriteText(dir, QStringLiteral("empty.ogg"), "")
                                << false;
    QTest::newRow("truncated Ogg") << sonorith::testing::Truncated(tone_, dir, QStringLiteral("cut.ogg"), 0.4)
                                   << true;
    QTest::newRow("truncated WebM") << sonorith::testing::Truncated(video_, dir, QStringLiteral("cut.webm"),
                                                                    0.3)
                                    << true;
    // A pipe would hold the back end waiting for a writer; a folder is no recording.
    const QString pipe = dir.filePath(QStringLiteral("pipe.mp3"));
    // If mkfifo fails, the row carries an empty source. The test then fails at its isEmpty check
    // instead of testing the wrong path.
    QTest::newRow("named pipe") << (::mkfifo(qPrintable(pipe), 0600) == 0 ? pipe : QString()) << false;
    QVERIFY(dir.mkpath(QStringLiteral("folder.ogg")));
    QTest::newRow("folder") << dir.filePath(QStringLiteral("folder.ogg")) << false;
    QTest::newRow("address that does not answer")
        << QStringLiteral("http://127.0.0.1:%1/lesson.mp3").arg(ClosedPort()) << false;
  }

  void brokenSourcesStopWithAReason() {
    QFETCH(QString, source);
    QFETCH(bool, may_play);
    QVERIFY(!source.isEmpty());
    TRealAudio player(QStringLiteral("player"));
    player.SetControls(QStringLiteral("ControlPanel"));
    player.SetConsole(QStringLiteral("broken"));
    QSignalSpy errors(&player, &TRealAudio::mediaError);
    player.SetSource(source);
    player.DoPlay();
    // The wait ends on an error. For a truncated file, reaching the end of what it could play also
    // counts.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || (may_play && player.AtEnd()), kWaitMs);
    // Only sources that must not play are required to give a non-empty reason as the signal's
    // first argument.
    if (!may_play) QVERIFY2(!errors.first().at(0).toString().isEmpty(), "no reason given");
    QTRY_COMPARE_WITH_TIMEOUT(player.GetPlayState(), PlayState::kStopped, kWaitMs);
    // Reported once, and the window goes on.
    bool ran = false;
    // The zero-delay timer firing shows that the event loop still runs after the error.
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, kWaitMs);
    QVERIFY(errors.size() <= 1);
  }

  void aServerThatNeverAnswersStopsThePlayerAfterTheOpeningLimit() {
    // The server accepts the connection but never sends anything, so only the opening limit can
    // end the wait.
    QTcpServer server;  // takes the connection and says nothing
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TRealAudio player(QStringLiteral("player"));
    player.SetControls(QStringLiteral("ControlPanel"));
    player.SetConsole(QStringLiteral("silent"));
    // The limit is 500 ms, yet the message expected below says "1 seconds". The text states the
    // limit in whole seconds.
    player.SetOpeningLimit(500);
    QSignalSpy errors(&player, &TRealAudio::mediaError);
    player.SetSource(QStringLiteral("http://127.0.0.1:%1/lesson.mp3").arg(server.serverPort()));
    player.DoPlay();
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), kWaitMs);
    QVERIFY2(errors.first().at(0).toString().contains(QStringLiteral("did not open within 1 seconds")),
             qPrintable(errors.first().at(0).toString()));
    QTRY_COMPARE_WITH_TIMEOUT(player.GetPlayState(), PlayState::kStopped, kWaitMs);
    // A good source opens afterwards on the same player.
    player.SetSource(tone_);
    player.DoPlay();
    QTRY_VERIFY_WITH_TIMEOUT(player.GetLength() > 0, kWaitMs);
    QCOMPARE(errors.size(), 1);
    player.DoStop();
  }

  void twoHourRecording() {
    QDir dir(dir_.path());
    const QString path = sonorith::testing::MakeLongRecording(dir, QStringLiteral("two hours.wav"), 7200);
    QVERIFY(!path.isEmpty());
    TRealAudio player(QStringLiteral("player"));
    player.SetControls(QStringLiteral("ControlPanel"));
    player.SetConsole(QStringLiteral("long"));
    player.show();
    player.SetSource(path);
    QTRY_VERIFY_WITH_TIMEOUT(player.GetLength() > 0, kWaitMs);
    // Length must be within 1 s of 7200000 ms, the two hours requested.
    QVERIFY2(std::abs(player.GetLength() - 7200000) <= 1000, qPrintable(QString::number(player.GetLength())));
    player.SetPosition(7000000);
    auto* time = player.findChild<QLabel*>(QStringLiteral("m_pl_media_time"));
    // The label follows a seek made before playing. 7000000 ms formats as 1:56:40, as in
    // MediaTimeTest.
    QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("1:56:40 / 2:00:00"), kWaitMs);
    player.DoPlay();
    // Playback starts from the seeked position rather than from zero.
    QTRY_VERIFY_WITH_TIMEOUT(player.GetPlayState() == PlayState::kPlaying && player.GetPosition() >= 7000000,
                             kWaitMs);
    player.DoStop();
  }
};

QTEST_MAIN(RealAudioTest)
#include "real_audio_test.moc"
