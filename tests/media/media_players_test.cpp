// The media players of the main window on a temporary installation, against the
// real media back end and the private sound server: the study player's controls
// and load dialog, its passage rules and repeat (which waits without holding up
// the window), the play-state command and its mirror, auto pause and resume, the
// Video Player tab, and what bad sources tell the learner. Waits follow the
// players' own signals, with generous limits.
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/main_form.h"
#include "media/media_fixtures.h"
#include "media/real_audio.h"
#include "media/up_down.h"
#include "media/video_picture.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "web/cpp_web_browser.h"

using namespace sonorith;
using sonorith::testing::TempDir;

namespace {

constexpr int kWaitMs = 20000;
// The players' opening limit here: far beyond what any machine takes to open the
// test's files, so only a real fault reports a source as one that cannot be played.
constexpr int kOpeningLimitMs = 120000;

void Enter(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  QTest::keyClick(edit, Qt::Key_Return);
}

int Seconds(const QLineEdit* edit) { return edit->text().toInt(); }

}  // namespace

class MediaPlayersTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  QTemporaryDir media_;
  QString tone_;       // 4 s of 440 Hz, Ogg Vorbis
  QString long_tone_;  // 30 s of 660 Hz, WAV
  QString video_;      // 3 s of colour bars, WebM
  QString notes_;      // a text file named .mp3
  std::unique_ptr<TMainForm> form_;
  QStringList messages_;
  QStringList dialogs_;  // object names of the file dialogs opened
  QStringList filters_;  // the name filters of the last one
  bool details_hidden_ = false;
  QString next_file_;  // what the next file dialog returns; empty: cancelled

  TRealAudio* Study() const { return form_->m_real_audio_player; }

  // The file picker answers with next_file_ and records what it was asked.
  void InterceptFileDialogs() {
    SetFileDialogInterceptor([this](const FileDialogRequest& request) {
      dialogs_ << request.caption;
      filters_ = request.filter.split(QStringLiteral(";;"));
      details_hidden_ = request.hide_filter_details;
      return std::exchange(next_file_, QString());
    });
  }

  // Loads path into the study player and waits until it plays, knowing its length.
  // The player itself ends the wait otherwise: a source still opening after its
  // opening limit is reported as one that cannot be played.
  [[nodiscard]] bool LoadStudy(const QString& path) {
    next_file_ = path;
    form_->m_sb_load_audio_file->click();
    const auto loaded = [this] {
      return Study()->GetPlayState() == PlayState::kPlaying && Study()->GetLength() > 0;
    };
    // Either way the test goes on to say which.
    (void)QTest::qWaitFor([&] { return loaded() || !messages_.isEmpty(); }, kOpeningLimitMs + kWaitMs);
    return loaded();
  }

  QByteArray Messages() const {
    return (QStringLiteral("messages: ") + messages_.join(QStringLiteral(" | "))).toUtf8();
  }

 private Q_SLOTS:
  void initTestCase() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Beginner.lst", "cake\n");
    install_.Write("American_English/Vowels/long_a_sound.idx", "c[a]ke.wav\n");
    QVERIFY(media_.isValid());
    QDir dir(media_.path());
    tone_ = sonorith::testing::MakeTone(dir, QStringLiteral("tone.ogg"), 4.0, 440);
    long_tone_ = sonorith::testing::MakeTone(dir, QStringLiteral("long tone.wav"), 30.0, 660);
    video_ = sonorith::testing::MakeVideo(dir, QStringLiteral("bars.webm"), 3.0);
    notes_ = sonorith::testing::WriteText(dir, QStringLiteral("notes.mp3"), "Not music at all.\n");
    QVERIFY2(!tone_.isEmpty() && !long_tone_.isEmpty() && !video_.isEmpty(), "gst-launch-1.0 made no media");

    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    SetQuestionInterceptor([](const QString&, const QString&) { return true; });
    sonorith::testing::LogInWith(QStringLiteral("Ann"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_legend_form != nullptr, kWaitMs);
    InterceptFileDialogs();
  }

  void cleanupTestCase() {
    if (form_) form_->close();
    form_.reset();
    SetFileDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  void init() {
    for (TRealAudio* player : {form_->m_real_audio_player, form_->m_real_video_control}) {
      player->DoStop();
      player->SetSource(QString());
      // A loaded machine may take GStreamer longer than the program's own opening limit;
      // these tests are not about that limit (the player's own test is).
      player->SetOpeningLimit(kOpeningLimitMs);
    }
    for (QLineEdit* edit :
         {form_->m_ed_realplay_beg_pos, form_->m_ed_realplay_end_pos, form_->m_ed_realvideo_pos})
      edit->setText(QStringLiteral("0"));
    form_->m_ed_realplay_beg_pos->setEnabled(true);
    for (QCheckBox* box : {form_->m_cb_repeat, form_->m_cb_auto_pause, form_->m_cb_auto_resume})
      box->setChecked(false);
    messages_.clear();
    dialogs_.clear();
    next_file_.clear();
  }

  void controlsAndHints() {
    // The study player sits above the study pane, in the "Studying English Online" tab.
    QVERIFY(form_->m_tb_study_English_online->isAncestorOf(form_->m_pl_real_audio));
    auto* pane = qobject_cast<QBoxLayout*>(form_->m_browser_study_online->parentWidget()->layout());
    QVERIFY(pane && pane->indexOf(form_->m_pl_real_audio) >= 0);
    QVERIFY(pane->indexOf(form_->m_pl_real_audio) < pane->indexOf(form_->m_browser_study_online));
    QCOMPARE(Study()->GetControls(), QStringLiteral("ControlPanel"));
    QVERIFY(!Study()->GetLoop());
    QVERIFY(Study()->GetSource().isEmpty());
    QCOMPARE(form_->m_real_video->GetControls(), QStringLiteral("ImageWindow"));
    QCOMPARE(form_->m_real_video_control->GetControls(), QStringLiteral("ControlPanel"));
    QCOMPARE(form_->m_real_video->GetConsole(), QStringLiteral("video"));
    QCOMPARE(form_->m_real_video_control->GetConsole(), QStringLiteral("video"));
    QVERIFY(form_->m_ts_studying_video->isAncestorOf(form_->m_real_video));

    const struct {
      const char* name;
      const char* hint;
    } hints[] = {
        {"m_sb_load_audio_file", "Load the audio file."},
        {"m_sb_record_realplay_beg_pos", "Record as the starting position"},
        {"m_sb_record_realplay_end_pos", "Record as the ending position"},
        {"m_sb_realplay_play", "Play from the recorded starting position"},
        {"m_sb_load_video", "Load the video file."},
        {"m_sb_record_realvideo_pos", "Record as the starting position"},
        {"m_sb_realvideo_play", "Play from the recorded starting position"},
    };
    for (const auto& h : hints) {
      auto* button = form_->findChild<QToolButton*>(QString::fromLatin1(h.name));
      QVERIFY2(button, h.name);
      QCOMPARE(button->toolTip(), QString::fromLatin1(h.hint));
    }
    for (const char* name :
         {"m_ed_realplay_beg_pos", "m_ud_realplay_beg_pos", "m_ed_realplay_end_pos", "m_ud_realplay_end_pos",
          "m_cb_repeat", "m_cb_auto_pause", "m_cb_auto_resume", "m_ed_realvideo_pos", "m_ud_realvideo_pos",
          "m_real_audio_player", "m_real_video", "m_real_video_control"})
      QVERIFY2(form_->findChild<QWidget*>(QString::fromLatin1(name)), name);
  }

  void loadDialogsOfferWhatTheBackEndPlays() {
    form_->m_sb_load_audio_file->click();
    QCOMPARE(dialogs_, QStringList{QStringLiteral("Load the audio file")});
    QVERIFY(details_hidden_);
    QVERIFY(filters_.first().startsWith(QStringLiteral("All Support Format (")));
    for (const char* pattern : {"*.ogg", "*.wav", "*.mp3", "*.flac"})
      QVERIFY2(filters_.first().contains(QLatin1String(pattern)), qPrintable(filters_.first()));
    QVERIFY(filters_.contains(QStringLiteral("Wav (*.wav) (*.wav)")));
    QVERIFY(!filters_.join(QString()).contains(QStringLiteral("CD (*.cda)")));  // not a file a player opens
    QCOMPARE(filters_.last(), QStringLiteral("All files (*)"));
    QVERIFY(Study()->GetSource().isEmpty());  // cancelled

    form_->m_sb_load_video->click();
    QCOMPARE(dialogs_.last(), QStringLiteral("Load the video file"));
    for (const char* pattern : {"*.webm", "*.mkv", "*.avi", "*.mp4"})
      QVERIFY2(filters_.first().contains(QLatin1String(pattern)), pattern);
    QVERIFY(filters_.contains(QStringLiteral("WebM and Matroska video (*.webm *.mkv)")));
    QVERIFY(form_->m_real_video->GetSource().isEmpty());

    // The real dialog shows the captions alone, with every filter.
    SetFileDialogInterceptor(nullptr);
    QStringList shown;
    bool hidden = false;
    SetDialogInterceptor([&](QDialog* dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        shown = files->nameFilters();
        hidden = files->testOption(QFileDialog::HideNameFilterDetails);
      }
      return int(QDialog::Rejected);
    });
    form_->m_sb_load_audio_file->click();
    SetDialogInterceptor([](QDialog*) { return int(QDialog::Accepted); });  // the farewell at the end
    InterceptFileDialogs();
    QVERIFY(hidden);
    QVERIFY2(shown.size() >= 3 && shown.first().startsWith(QStringLiteral("All Support Format (")),
             qPrintable(shown.join(QStringLiteral(" | "))));
    QVERIFY(Study()->GetSource().isEmpty());
  }

  void startBeyondTheLengthWithNothingLoadedOpensTheLoadDialog() {
    Enter(form_->m_ed_realplay_beg_pos, QStringLiteral("90"));
    QCOMPARE(dialogs_, QStringList{QStringLiteral("Load the audio file")});
    QVERIFY(!form_->m_ed_realplay_beg_pos->isEnabled());
    QVERIFY(!form_->m_ud_realplay_beg_pos->isEnabled());
    QVERIFY(Study()->GetSource().isEmpty());
    // Loading enables the edit again and plays.
    QVERIFY2(LoadStudy(tone_), Messages().constData());
    QVERIFY(form_->m_ed_realplay_beg_pos->isEnabled());
    QVERIFY(form_->m_ud_realplay_beg_pos->isEnabled());
    QVERIFY(form_->m_media_loaded);
    QCOMPARE(Study()->GetSource(), tone_);
  }

  void passageRulesOnTheControls() {
    QVERIFY2(LoadStudy(long_tone_), Messages().constData());
    // Record as the ending position before the start: the start becomes 0, repeat goes off.
    form_->m_ed_realplay_beg_pos->setText(QStringLiteral("10"));
    form_->m_ed_realplay_end_pos->setText(QStringLiteral("20"));
    form_->m_cb_repeat->setChecked(true);
    form_->m_real_audio_playerPositionChange(5500);
    form_->m_sb_record_realplay_end_pos->click();
    QCOMPARE(Seconds(form_->m_ed_realplay_beg_pos), 0);
    QCOMPARE(Seconds(form_->m_ed_realplay_end_pos), 5);
    QVERIFY(!form_->m_cb_repeat->isChecked());
    // Record as the starting position at or after the end: the end becomes the length.
    form_->m_real_audio_playerPositionChange(12345);
    form_->m_sb_record_realplay_beg_pos->click();
    QCOMPARE(Seconds(form_->m_ed_realplay_beg_pos), 12);
    QCOMPARE(Seconds(form_->m_ed_realplay_end_pos), 30);
    // Enter in the start edit plays from there; a non-number reads as 0.
    Study()->DoPause();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kPaused, kWaitMs);
    Enter(form_->m_ed_realplay_beg_pos, QStringLiteral("25"));
    QTRY_VERIFY_WITH_TIMEOUT(
        Study()->GetPlayState() == PlayState::kPlaying && Study()->GetPosition() >= 25000, kWaitMs);
    Enter(form_->m_ed_realplay_end_pos, QStringLiteral("ten"));
    QCOMPARE(form_->m_ed_realplay_end_pos->text(), QStringLiteral("0"));
    QCOMPARE(Seconds(form_->m_ed_realplay_beg_pos), 0);  // the end before the start
    // A step of the up-down acts as Enter.
    QTest::keyClick(form_->m_ed_realplay_beg_pos, Qt::Key_Up);
    QCOMPARE(Seconds(form_->m_ed_realplay_beg_pos), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Study()->GetPosition() >= 1000 && Study()->GetPosition() < 20000, kWaitMs);
    // A start beyond the length of what is loaded goes to the end; no dialog.
    Enter(form_->m_ed_realplay_beg_pos, QStringLiteral("99999"));
    QVERIFY(dialogs_.size() == 1);
    QVERIFY(form_->m_ed_realplay_beg_pos->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(Study()->GetPosition() >= Study()->GetLength() - 500, kWaitMs);
    // "Play from the recorded starting position".
    form_->m_ed_realplay_beg_pos->setText(QStringLiteral("3"));
    form_->m_sb_realplay_play->click();
    QTRY_VERIFY_WITH_TIMEOUT(Study()->GetPlayState() == PlayState::kPlaying &&
                                 Study()->GetPosition() >= 3000 && Study()->GetPosition() < 20000,
                             kWaitMs);
  }

  void repeatStartsThePassageAgainWithoutHoldingUpTheWindow() {
    QVERIFY2(LoadStudy(long_tone_), Messages().constData());
    Study()->DoPause();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kPaused, kWaitMs);
    form_->m_ed_realplay_beg_pos->setText(QStringLiteral("0"));
    form_->m_ed_realplay_end_pos->setText(QStringLiteral("1"));
    form_->m_cb_repeat->setChecked(true);
    const qint64 paused_at = Study()->GetPosition();

    // A report beyond the end: the handler returns at once with the restart waiting.
    form_->m_real_audio_playerPositionChange(2500);
    QVERIFY(form_->RepeatPending());
    QCOMPARE(Study()->GetPlayState(), PlayState::kPaused);
    QCOMPARE(Study()->GetPosition(), paused_at);
    // Meanwhile the window goes on; a second later the passage plays from its start.
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!form_->RepeatPending() && Study()->GetPlayState() == PlayState::kPlaying,
                             kWaitMs);

    // Each time playing passes the end, the passage comes round again. The reports stand
    // in for the back end's: how fast GStreamer plays on a loaded machine is not the
    // program's to decide (the player's own test plays real media through).
    for (int round = 0; round < 2; ++round) {
      QSignalSpy positions(Study(), &TRealAudio::positionChange);
      form_->m_real_audio_playerPositionChange(1500);
      QVERIFY2(form_->RepeatPending(), qPrintable(QStringLiteral("round %1").arg(round)));
      QTRY_VERIFY_WITH_TIMEOUT(!form_->RepeatPending() && Study()->GetPlayState() == PlayState::kPlaying,
                               kWaitMs);
      QTRY_VERIFY2_WITH_TIMEOUT(
          std::any_of(positions.cbegin(), positions.cend(),
                      [](const QList<QVariant>& report) { return report.at(0).toLongLong() < 1000; }),
          qPrintable(QStringLiteral("round %1: at %2 ms").arg(round).arg(Study()->GetPosition())), kWaitMs);
    }
    // Unchecking repeat cancels a waiting restart.
    form_->m_real_audio_playerPositionChange(2500);
    QVERIFY(form_->RepeatPending());
    form_->m_cb_repeat->setChecked(false);
    QVERIFY(!form_->RepeatPending());
  }

  void playStateCommandPlaysPausesStopsAndIsMirrored() {
    next_file_ = long_tone_;
    form_->m_sb_load_audio_file->click();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kPlaying, kWaitMs);
    Study()->DoStop();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kStopped, kWaitMs);
    const struct {
      const char* code;
      PlayState state;
    } steps[] = {{"2", PlayState::kPlaying}, {"5", PlayState::kPaused}, {"0", PlayState::kStopped}};
    for (const auto& step : steps) {
      // As a link of a page or a teacher's copy gives it.
      QVERIFY(form_->RunCommand(std::string("cmd.php?mrv_cmd/real_audio_studying_English_onine/") +
                                step.code + "/"));
      QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), step.state, kWaitMs);
      QCOMPARE(form_->LastMirroredCommand(),
               std::string("cmd.php?mrv_cmd/real_audio_studying_English_onine/") + step.code + "/");
    }
    // The learner's own buttons are mirrored the same way.
    for (const auto& step : {std::pair{"m_sb_media_play", "2"}, std::pair{"m_sb_media_pause", "5"}}) {
      Study()->findChild<QToolButton*>(QString::fromLatin1(step.first))->click();
      QTRY_COMPARE_WITH_TIMEOUT(
          form_->LastMirroredCommand(),
          std::string("cmd.php?mrv_cmd/real_audio_studying_English_onine/") + step.second + "/", kWaitMs);
    }
    // Other codes do nothing.
    form_->RealAudioCommand("2");
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kPlaying, kWaitMs);
    for (const char* other : {"3", "1", "", "02", "pause"}) {
      form_->RealAudioCommand(other);
      QTest::qWait(0);
      QCOMPARE(Study()->GetPlayState(), PlayState::kPlaying);
    }
  }

  void autoPauseAndResume() {
    QVERIFY2(LoadStudy(long_tone_), Messages().constData());
    form_->AutoPauseStudyPlayer();  // not ticked
    QTest::qWait(0);
    QCOMPARE(Study()->GetPlayState(), PlayState::kPlaying);
    form_->m_cb_auto_pause->setChecked(true);
    form_->AutoPauseStudyPlayer();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kPaused, kWaitMs);
    form_->ResumeStudyPlayerAfterLookUp();  // not ticked
    QTest::qWait(0);
    QCOMPARE(Study()->GetPlayState(), PlayState::kPaused);
    form_->m_cb_auto_resume->setChecked(true);
    form_->ResumeStudyPlayerAfterLookUp();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kPlaying, kWaitMs);
    // A stopped player stays stopped.
    Study()->DoStop();
    QTRY_COMPARE_WITH_TIMEOUT(Study()->GetPlayState(), PlayState::kStopped, kWaitMs);
    form_->ResumeStudyPlayerAfterLookUp();
    QTest::qWait(0);
    QCOMPARE(Study()->GetPlayState(), PlayState::kStopped);
  }

  void studyPaneLinksPlayInTheStudyPlayer() {
    // A link to a recording of the offline site plays it from the file below the site.
    install_.Write("site/Links/media/readme.txt", "");
    const std::string file = install_ / "site/Links/media/tone.ogg";
    QFile::remove(QString::fromStdString(file));
    QVERIFY(QFile::copy(tone_, QString::fromStdString(file)));
    form_->OpenStudyMedia("sonorith://site/Links/media/tone.ogg");
    QTRY_VERIFY2_WITH_TIMEOUT(
        Study()->GetPlayState() == PlayState::kPlaying && Study()->GetLength() > 0,
        qPrintable(QStringLiteral("messages: ") + messages_.join(QStringLiteral(" | "))), kWaitMs);
    QCOMPARE(Study()->GetSource(), QString::fromStdString(file));
    QVERIFY(form_->m_media_loaded);
    QCOMPARE(form_->LastMirroredCommand(),
             std::string("cmd.php?mrv_cmd/real_audio_studying_English_onine/2/"));
    QVERIFY(messages_.isEmpty());
  }

  void videoTab() {
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_studying_video);
    next_file_ = video_;
    form_->m_sb_load_video->click();
    TRealAudio* video = form_->m_real_video;
    QCOMPARE(video->GetSource(), video_);
    QVERIFY(form_->m_media_loaded);
    QTRY_VERIFY_WITH_TIMEOUT(!video->VideoWidget()->Frame().isNull(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(video->GetLength() > 0, kWaitMs);

    // The position edit plays from its seconds.
    video->DoPause();
    QTRY_COMPARE_WITH_TIMEOUT(video->GetPlayState(), PlayState::kPaused, kWaitMs);
    Enter(form_->m_ed_realvideo_pos, QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(video->GetPlayState() == PlayState::kPlaying && video->GetPosition() >= 1000,
                             kWaitMs);
    // Record as the starting position: the edit takes the last reported second.
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_video_position >= 2000 || video->AtEnd(), kWaitMs);
    const qint64 reported = form_->m_video_position;
    form_->m_sb_record_realvideo_pos->click();
    QCOMPARE(Seconds(form_->m_ed_realvideo_pos), int(reported / 1000));
    // Beyond the length: both controls go to the end.
    Enter(form_->m_ed_realvideo_pos, QStringLiteral("99"));
    QTRY_VERIFY_WITH_TIMEOUT(video->GetPosition() >= video->GetLength() - 200 || video->AtEnd(), kWaitMs);
    // "Play from the recorded starting position" from 0.
    form_->m_ed_realvideo_pos->setText(QStringLiteral("0"));
    form_->m_sb_realvideo_play->click();
    QTRY_VERIFY_WITH_TIMEOUT(video->GetPlayState() == PlayState::kPlaying && video->GetPosition() < 2500,
                             kWaitMs);
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_online_tutorial);
  }

  void badSourcesAreNamedAndLeaveThePlayerStopped() {
    // A missing file: nothing is loaded.
    const QString missing = QDir(media_.path()).filePath(QStringLiteral("gone.mp3"));
    next_file_ = missing;
    form_->m_sb_load_audio_file->click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.last().contains(QStringLiteral("cannot be found")));
    QVERIFY(messages_.last().contains(missing));
    QVERIFY(Study()->GetSource().isEmpty());

    // A text file named .mp3: the player stops with nothing loaded.
    next_file_ = notes_;
    form_->m_sb_load_audio_file->click();
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 2, kWaitMs);
    QVERIFY(messages_.last().startsWith(QStringLiteral("Error: ")));
    QVERIFY(messages_.last().contains(QStringLiteral("The file \"") + notes_ +
                                      QStringLiteral("\" cannot be played")));
    QCOMPARE(Study()->GetPlayState(), PlayState::kStopped);
    QVERIFY(Study()->GetSource().isEmpty());
    // ...so a start typed now asks for a file again.
    Enter(form_->m_ed_realplay_beg_pos, QStringLiteral("5"));
    QCOMPARE(dialogs_.last(), QStringLiteral("Load the audio file"));

    // A link to an address that does not answer.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString address = QStringLiteral("http://127.0.0.1:%1/lesson.mp3").arg(closed.serverPort());
    closed.close();
    form_->OpenStudyMedia(address.toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 3, kWaitMs);
    QVERIFY(messages_.last().contains(QStringLiteral("The address \"") + address +
                                      QStringLiteral("\" cannot be played")));
    QCOMPARE(Study()->GetPlayState(), PlayState::kStopped);

    // Links of the offline site read its files; none outside its folder.
    form_->OpenStudyMedia("sonorith://site/../../etc/passwd.mp3");
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 4, kWaitMs);
    QVERIFY(messages_.last().contains(QStringLiteral("cannot be played")));
    form_->OpenStudyMedia("sonorith://site/Links/media/none.mp3");
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 5, kWaitMs);
    QVERIFY(messages_.last().contains(QString::fromStdString(install_ / "site/Links/media/none.mp3")));
    QVERIFY(Study()->GetSource().isEmpty());

    // A video that is a text file.
    next_file_ = notes_;
    form_->m_sb_load_video->click();
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), 6, kWaitMs);
    QVERIFY(form_->m_real_video->GetSource().isEmpty());
  }

  void screenshots() {
    const QString folder = qEnvironmentVariable("SONORITH_SCREENSHOT_DIR");
    if (folder.isEmpty()) QSKIP("SONORITH_SCREENSHOT_DIR is not set");
    QVERIFY2(LoadStudy(long_tone_), Messages().constData());
    form_->m_ed_realplay_beg_pos->setText(QStringLiteral("4"));
    form_->m_ed_realplay_end_pos->setText(QStringLiteral("12"));
    form_->m_cb_repeat->setChecked(true);
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_tb_study_English_online);
    QTRY_VERIFY_WITH_TIMEOUT(Study()->GetPosition() > 2000, kWaitMs);
    QTest::qWait(1500);  // lets the page appear for the picture; nothing is checked on it
    form_->grab().save(QDir(folder).filePath(QStringLiteral("media_study_player.png")));
    form_->m_cb_repeat->setChecked(false);
    Study()->DoStop();

    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_studying_video);
    next_file_ = video_;
    form_->m_sb_load_video->click();
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_real_video->GetPosition() > 1000, kWaitMs);
    form_->m_real_video->DoPause();
    QTRY_COMPARE_WITH_TIMEOUT(form_->m_real_video->GetPlayState(), PlayState::kPaused, kWaitMs);
    form_->grab().save(QDir(folder).filePath(QStringLiteral("media_video_player.png")));
  }
};

QTEST_MAIN(MediaPlayersTest)
#include "media_players_test.moc"
