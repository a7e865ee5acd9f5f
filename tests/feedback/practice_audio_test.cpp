// The practice loop against the private PulseAudio server, through the real main window:
// F9 plays the model into the null sink, the sink's monitor is the microphone, and a
// word spoken by eSpeak NG in another voice is played into the sink as the learner.
// The loop must hear the word end by itself, play the recording back and score it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>

#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/qt_audio_device.h"
#include "feedback/evaluation/espeak_speaker.h"
#include "feedback/practice_loop.h"
#include "feedback/recording_feedback.h"
#include "feedback/score_label.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::TempDir;

namespace {

// Runs pactl with a 10-second limit and returns its trimmed standard output. The caller treats an
// empty result as failure, and load-module prints the id later used to unload the module.
QString Pactl(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("pactl"), arguments);
  process.waitForFinished(10000);
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

class PracticeAudioTest : public QObject {
  Q_OBJECT

  TempDir install_;
  // Both are filled in initTestCase and used by cleanupTestCase to put the server back: the
  // earlier default source is restored and the loaded module is unloaded.
  QString previous_source_;
  QString remap_module_;
  std::unique_ptr<QtAudioDevice> output_;
  std::unique_ptr<TMainForm> form_;
  std::string learner_;  // the learner's word, as a sound file

  // Setting SONORITH_NO_SOUND_SERVER skips the whole test rather than failing it.
  const bool expect_server_ = !qEnvironmentVariableIsSet("SONORITH_NO_SOUND_SERVER");

 private Q_SLOTS:
  void initTestCase() {
    // The install holds just one lesson line, ship/sheep, so the list has a single known word to
    // practise.
    if (!expect_server_) QSKIP("needs the sound server");
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/short_i_sound.idx", "sh[i]p.wav=sheep\n");
    install_.Write("Sounds/short_i_sound.wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    std::filesystem::create_directories(install_ / "Sounds/Samples");
    std::filesystem::create_directories(install_ / "learner");
    std::string error;
    QVERIFY2(
        evaluation::SpeakWordToFiles("ship", {"en-us", 50, 160}, install_ / "Sounds/Samples/ship", error),
        error.c_str());
    // The learner is spoken with a different voice, pitch and speed from the model, so the score
    // compares two speakers rather than the model with itself.
    QVERIFY2(evaluation::SpeakWordToFiles("ship", {"en-us+m3", 40, 140}, install_ / "learner/ship", error),
             error.c_str());
    learner_ = install_ / "learner/ship.wav";

    QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "no sound server answers");
    // The monitor of the null sink is the microphone.
    previous_source_ = Pactl({QStringLiteral("get-default-source")});
    // Exposes the monitor of the sink named null as a source called sonorith_mic. Whatever plays
    // into that sink is then heard as the microphone.
    remap_module_ = Pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                           QStringLiteral("master=null.monitor"), QStringLiteral("source_name=sonorith_mic"),
                           QStringLiteral("source_properties=device.description=Microphone")});
    QVERIFY2(!remap_module_.isEmpty(), "module-remap-source did not load");
    Pactl({QStringLiteral("set-default-source"), QStringLiteral("sonorith_mic")});
    // Qt picks up the new default input asynchronously, so the test polls for up to 10 seconds
    // before building the window.
    QVERIFY(QTest::qWaitFor(
        [] { return QMediaDevices::defaultAudioInput().id() == QByteArrayLiteral("sonorith_mic"); }, 10000));
    output_ = InstallQtAudioDevice();
    // Waits until the installed Qt device reports an output, so the model can actually play.
    QVERIFY(QTest::qWaitFor([&] { return output_->HasOutput(); }, 10000));

    // Messages are swallowed so that no dialog blocks the round.
    SetMessageInterceptor([](const QString&, const QString&) {});
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(install_ / "registry"));
    form_->show();
    QTRY_VERIFY(form_->m_legend_form);
    form_->WaitForSoundDirectories();
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_wave_form);
  }

  void cleanupTestCase() {
    // The window is destroyed before the audio device it plays through. The server settings are
    // only undone if initTestCase got far enough to change them.
    form_.reset();
    output_.reset();
    if (!previous_source_.isEmpty()) Pactl({QStringLiteral("set-default-source"), previous_source_});
    if (!remap_module_.isEmpty()) Pactl({QStringLiteral("unload-module"), remap_module_});
    SetDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  void aRoundCompletesWithASpokenWord() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[7], Qt::LeftButton);  // short i
    TWordsListBox* list = form_->m_lb_vwords_1;
    list->SetSelectedIndex(list->FindWord("ship"));
    form_->PlayWord(list);
    QCOMPARE(form_->CurrentWord(), std::string("ship"));
    // Stops the model that PlayWord started, so that F9 begins its round from silence.
    form_->m_sb_stop_playing_soundsClick();

    QTest::keyClick(form_.get(), Qt::Key_F9);
    QVERIFY(form_->Practice()->Running());
    // The model plays to its end; then the loop listens.
    QVERIFY(QTest::qWaitFor([&] { return form_->Practice()->step() == PracticeStep::kListening; }, 20000));
    QProcess learner;
    // The learner's word goes into the null sink, and its monitor feeds it back to the recorder.
    learner.start(QStringLiteral("paplay"),
                  {QStringLiteral("--device=null"), QString::fromStdString(learner_)});
    QVERIFY(learner.waitForFinished(15000));
    QCOMPARE(learner.exitCode(), 0);
    // Silence follows: the loop stops by itself, plays back and scores.
    QVERIFY(QTest::qWaitFor([&] { return !form_->Practice()->Running(); }, 30000));
    form_->WaitForFeedback();
    QCOMPARE(form_->m_lb_practice->text(), QString::fromUtf8(kPracticeDone));
    const Feedback* feedback = form_->LastFeedback();
    QVERIFY(feedback);
    // The verdict is logged so that a round which scores badly can be read from the output.
    qInfo("practice round: %s", feedback->result.verdict.c_str());
    QCOMPARE(feedback->result.status, ScoreStatus::kScored);
    QCOMPARE(feedback->request.recording_path, form_->MyRecordingPath());
    QVERIFY(form_->m_pl_score->Score() >= 0);
  }
};

QTEST_MAIN(PracticeAudioTest)
#include "practice_audio_test.moc"
