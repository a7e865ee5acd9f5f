// Pronunciation feedback through the real main window, with eSpeak NG as the model
// speaker and a stand-in microphone as the learner: a recording is scored and its
// contours shown under the model's, the practice loop runs a whole round by itself,
// the progress view draws a prepared user folder's results, and the listening drill
// counts answers and brings a confused pair back more often.
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <utime.h>

#include <filesystem>
#include <map>

#include "app/header_control.h"
#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "audio/waveform_view.h"
#include "audio/word_files.h"
#include "feedback/evaluation/espeak_speaker.h"
#include "feedback/level_meter.h"
#include "feedback/listening_drill_window.h"
#include "feedback/practice_loop.h"
#include "feedback/progress_window.h"
#include "feedback/recording_feedback.h"
#include "feedback/score_label.h"
#include "support/fake_audio_device.h"
#include "support/frozen_clock.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/words_list_box.h"

using namespace sonorith;
using sonorith::testing::FakeAudioDevice;
using sonorith::testing::TempDir;

namespace {

// Hands over a prepared take: all of it as soon as it is asked for while recording
// (so the practice loop hears the word, then silence), and again when recording stops.
class StandInMicrophone : public CaptureDevice {
 public:
  std::vector<int16_t> take;
  bool Create() override { return true; }
  bool SetFormat(std::string*) override { return true; }
  bool CanRecord() override { return true; }
  void StartRecording() override { recording_ = true; }
  std::vector<int16_t> StopRecording() override {
    recording_ = false;
    return take;
  }
  void Close() override {}
  size_t CapturedSince(size_t from, std::vector<int16_t>& out) override {
    if (!recording_ || from >= take.size()) return 0;
    out.insert(out.end(), take.begin() + static_cast<std::ptrdiff_t>(from), take.end());
    return take.size() - from;
  }

 private:
  bool recording_ = false;
};

// A word as the microphone hears it: a moment of room noise, the word (eSpeak's rate
// doubled to the recorder's), then a second of room noise.
std::vector<int16_t> Take(const evaluation::SpokenWord& word) {
  std::vector<int16_t> take;
  auto room = [&take](int samples) {
    for (int i = 0; i < samples; ++i) take.push_back(static_cast<int16_t>((i * 7919) % 61 - 30));
  };
  room(44100 / 2);
  for (float sample : word.samples) {
    const auto value = static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 20000);
    take.push_back(value);
    take.push_back(value);
  }
  room(44100);
  return take;
}

}  // namespace

class FeedbackWindowTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  QStringList messages_;
  std::unique_ptr<FakeAudioDevice> audio_;
  StandInMicrophone* microphone_ = nullptr;
  std::unique_ptr<TMainForm> form_;
  std::vector<int16_t> ship_take_;

  std::string UserFile(const std::string& name) const { return install_ / ("Learner/" + name); }

  void PlayShip() {
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[7], Qt::LeftButton);  // short i
    TWordsListBox* list = form_->m_lb_vwords_1;
    const int index = list->FindWord("ship");
    QVERIFY(index >= 0);
    list->SetSelectedIndex(index);
    form_->PlayWord(list);
    QCOMPARE(form_->CurrentWord(), std::string("ship"));
  }

 private Q_SLOTS:
  void initTestCase() {
    install_.Write("dorvo.data", "[UserInfo]\r\nType = American_English,\r\n\r\n");
    install_.Write("American_English/version", "1.0\n");
    install_.Write("American_English/Vowels/short_i_sound.idx",
                   "sh[i]p.wav=sheep\nb[i]t.wav=beat\nf[i]ll.wav=feel\n");
    install_.Write("Sounds/short_i_sound.wav", "RIFF");
    install_.Write("Skins/default.skn", "QWidget { }\n");
    // The models, spoken by eSpeak NG; the learner is a different voice.
    const evaluation::VoiceSetting model{"en-us", 50, 160};
    std::string error;
    std::filesystem::create_directories(install_ / "Sounds/Samples");
    for (const char* word : {"ship", "sheep", "bit", "beat", "fill", "feel"})
      QVERIFY2(evaluation::SpeakWordToFiles(word, model, install_ / ("Sounds/Samples/" + std::string(word)),
                                            error),
               error.c_str());
    evaluation::SpokenWord learner;
    QVERIFY(evaluation::SpeakWord("ship", {"en-us+m3", 40, 140}, learner));
    ship_take_ = Take(learner);

    audio_ = std::make_unique<FakeAudioDevice>();
    SetMessageInterceptor([this](const QString& title, const QString& text) {
      messages_ << title + QStringLiteral(": ") + text;
    });
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    auto microphone = std::make_unique<StandInMicrophone>();
    microphone_ = microphone.get();
    form_->SetCaptureDevice(std::move(microphone));
    form_->resize(1200, 900);
    form_->show();
    QTRY_VERIFY(form_->m_legend_form);
    form_->WaitForSoundDirectories();
    form_->m_pg_web_browsers->setCurrentWidget(form_->m_ts_wave_form);
    form_->m_legend_form->m_cb_save_as_the_word->setChecked(true);
    form_->m_cb_show_saving_dialog->setChecked(false);
  }

  void cleanupTestCase() {
    form_.reset();
    SetDialogInterceptor(nullptr);
    SetMessageInterceptor(nullptr);
  }

  // F2 then F3: the recording is scored off the window's thread; the score shows in both
  // windows, the recording with its contours under the model on the model's time, and
  // the score is kept. A silent recording gets a verdict and no score.
  void aRecordingIsScoredAndDrawnUnderTheModel() {
    // The model's parts: sh | i | p, where eSpeak placed them.
    evaluation::SpokenWord model;
    QVERIFY(evaluation::ReadSpokenWord(install_ / "Sounds/Samples/ship", model));
    QCOMPARE(model.phonemes.size(), size_t{3});
    install_.Write("Learner/ship.brk",
                   std::to_string(model.phonemes[1].sample) + " " + std::to_string(model.phonemes[2].sample));
    QCOMPARE(install_ / "Learner/ship.brk", WordBreakFilePath(install_.path(), "Learner", "ship"));
    PlayShip();
    QVERIFY(!form_->m_pl_bottom_wave_form->isVisible());
    microphone_->take = ship_take_;
    form_->OnRecordClick();
    form_->OnStopClick();
    form_->WaitForFeedback();
    const Feedback* feedback = form_->LastFeedback();
    QVERIFY(feedback);
    QCOMPARE(feedback->result.status, ScoreStatus::kScored);
    QCOMPARE(form_->m_pl_score->Score(), feedback->result.score);
    QVERIFY2(feedback->result.score >= 50, qPrintable(form_->m_pl_score->Text()));
    QVERIFY(form_->m_pl_score->Text().startsWith(QStringLiteral("\"ship\": ")));
    QCOMPARE(form_->m_pl_legend_score->Text(), form_->m_pl_score->Text());
    // The part that differs most is marked; the recording's parts are the model's carried
    // onto it, so "First", "Second" and "Third" play the same sound of both.
    QVERIFY(feedback->result.worst_part >= 0 && feedback->result.worst_part < 3);
    QCOMPARE(form_->m_hc_wave_1->MarkedSection(), feedback->result.worst_part);
    QVERIFY(form_->m_hc_wave_1->SectionText(feedback->result.worst_part).startsWith(QChar(0x26A0)));
    if (const char* dir = std::getenv("SONORITH_SCREENSHOT_DIR")) {
      QTRY_VERIFY(form_->DGWaveEdit1->IsSummaryReady() && form_->DGWaveEdit2->IsSummaryReady());
      form_->m_ts_wave_form->grab().save(QString::fromUtf8(dir) + QStringLiteral("/feedback_comparison.png"));
      form_->m_legend_form->grab().save(QString::fromUtf8(dir) + QStringLiteral("/feedback_help_window.png"));
    }
    form_->m_cb_wave_form_source->setCurrentIndex(1);
    form_->m_cb_wave_form_sourceChange();
    QCOMPARE(form_->WaveParts().first_end, int64_t{feedback->result.recording_breaks.first});
    QCOMPARE(form_->WaveParts().second_end, int64_t{feedback->result.recording_breaks.second});
    QVERIFY(feedback->result.recording_breaks.first > 0);
    form_->m_cb_wave_form_source->setCurrentIndex(0);
    form_->m_cb_wave_form_sourceChange();
    QVERIFY(form_->DGWaveEdit1->HasOverlay());
    QVERIFY(form_->m_pl_bottom_wave_form->isVisible());
    QVERIFY(form_->DGWaveEdit2->IsLoaded());
    QVERIFY(form_->DGWaveEdit2->HasDisplayMap());
    QVERIFY(form_->DGWaveEdit2->HasOverlay());
    QVERIFY(form_->DGWaveEdit1->HasOverlay());
    QVERIFY(!feedback->plot.model.pitch.empty());
    QVERIFY(!feedback->plot.recording.pitch.empty());
    QVERIFY(!feedback->plot.recording.loudness.empty());
    QVERIFY(feedback->kept);
    QVERIFY(testing::ReadFile(UserFile("pronunciation_scores.txt")).find("\tship\t1\t") != std::string::npos);

    // Nothing but room noise.
    microphone_->take.assign(44100, 3);
    form_->OnRecordClick();
    form_->OnStopClick();
    form_->WaitForFeedback();
    QVERIFY(form_->LastFeedback()->result.status != ScoreStatus::kScored);
    QCOMPARE(form_->m_pl_score->Score(), -1);
    QCOMPARE(form_->m_hc_wave_1->MarkedSection(), -1);
  }

  // One press of F9: the model plays, the learner speaks and falls silent, the recording
  // stops by itself, plays back and is scored.
  void thePracticeLoopRunsARoundByItself() {
    PlayShip();
    microphone_->take = ship_take_;
    audio_->ClearLog();
    QTest::keyClick(form_.get(), Qt::Key_F9);
    QVERIFY(form_->Practice()->Running());
    form_->WaitForPractice();
    QCOMPARE(form_->Practice()->step(), PracticeStep::kIdle);
    QCOMPARE(form_->m_lb_practice->text(), QString::fromUtf8(kPracticeDone));
    const std::string recording = form_->MyRecordingPath();
    const std::vector<std::string> log = audio_->Log();
    const auto model = std::find(log.begin(), log.end(), "SndPlaySound sync " + form_->PrerecordedPath());
    const auto back = std::find(log.begin(), log.end(), "SndPlaySound sync " + recording);
    QVERIFY(model != log.end());
    QVERIFY(back != log.end() && back > model);
    QCOMPARE(form_->LastFeedback()->request.recording_path, recording);
    QCOMPARE(form_->LastFeedback()->result.status, ScoreStatus::kScored);
    QVERIFY(!form_->m_sb_practice->isChecked());
    QVERIFY(!form_->m_pb_level->Active());

    // Before any speech, F9 again ends the turn as nothing heard; Esc cancels a round.
    microphone_->take.assign(100, 0);
    QTest::keyClick(form_.get(), Qt::Key_F9);
    form_->WaitForFeedback();  // the model has played: listening
    QCOMPARE(form_->Practice()->step(), PracticeStep::kListening);
    QTest::keyClick(form_.get(), Qt::Key_F9);
    QCOMPARE(form_->m_lb_practice->text(), QString::fromUtf8(kPracticeNothingHeard));
    QCOMPARE(form_->Recorder()->GetState(), VoiceRecorder::State::kStopped);
    QTest::keyClick(form_.get(), Qt::Key_F9);
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    QVERIFY(!form_->Practice()->Running());
    form_->WaitForFeedback();

    // F3 while the loop listens ends the recording as the learner's own, and the round.
    QTest::keyClick(form_.get(), Qt::Key_F9);
    form_->WaitForFeedback();
    QCOMPARE(form_->Practice()->step(), PracticeStep::kListening);
    form_->OnStopClick();
    form_->WaitForPractice();
    QCOMPARE(form_->m_lb_practice->text(), QString::fromUtf8(kPracticeCancelled));
    QCOMPARE(form_->Recorder()->GetState(), VoiceRecorder::State::kStopped);
  }

  // The progress view draws the kept results of a prepared user folder.
  void theProgressViewShowsTheKeptResults() {
    install_.Write("Learner/pronunciation_scores.txt",
                   "# scores\n2024-05-01\tship\t2\t70\t60\t130\n2024-05-03\tship\t1\t85\t85\t85\n"
                   "2024-05-03\tbit\t1\t40\t40\t40\n");
    install_.Write(
        "Learner/listening_drill.txt",
        "sheep\tship\tshort_i_sound\t3\t1\t2024-05-03\nbeat\tbit\tshort_i_sound\t1\t3\t2024-05-03\n");
    // Three words went into the learning list on the frozen day: due that day, the
    // next, the one after, and again five days on.
    const std::time_t today = 1715342400;  // 2024-05-10, noon UTC
    testing::FrozenClock clock(today);
    for (const char* word : {"ship", "bit", "fill"}) {
      const std::string path = install_.Write(std::string("Learner/Sounds/") + word + ".wav", "RIFF");
      const struct utimbuf times { today, today };
      QCOMPARE(utime(path.c_str(), &times), 0);
    }
    form_->OpenProgressView();
    form_->WaitForFeedback();
    ProgressWindow* view = form_->ProgressView();
    QVERIFY(view && view->Shown());
    QCOMPARE(view->m_cb_word->count(), 2);
    QCOMPARE(view->m_cb_word->currentText(), QStringLiteral("bit"));  // practised last, then by name
    view->m_cb_word->setCurrentText(QStringLiteral("ship"));
    const QList<QAbstractSeries*> word = view->m_ch_word->chart()->series();
    QCOMPARE(word.size(), 2);
    auto* best = qobject_cast<QLineSeries*>(word[0]);
    QVERIFY(best);
    QCOMPARE(best->count(), 2);
    QCOMPARE(best->at(1).y(), 85.0);
    QCOMPARE(view->m_cb_sound->count(), 1);
    QCOMPARE(view->m_ch_sound->chart()->series().size(), 2);
    auto* bars = qobject_cast<QHorizontalBarSeries*>(view->m_ch_drill->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(bars->barSets()[0]->count(), 2);
    QCOMPARE(bars->barSets()[0]->at(1), 25.0);  // the least accurate pair at the top
    auto* due = qobject_cast<QBarSeries*>(view->m_ch_due->chart()->series().value(0));
    QVERIFY(due);
    QCOMPARE(due->barSets()[0]->count(), 60);
    for (int day : {0, 1, 2, 5, 15, 30}) QCOMPARE(due->barSets()[0]->at(day), 3.0);
    QCOMPARE(due->barSets()[0]->at(3), 0.0);
    if (const char* dir = std::getenv("SONORITH_SCREENSHOT_DIR"))
      for (int tab = 0; tab < view->m_pc_progress->count(); ++tab) {
        view->m_pc_progress->setCurrentIndex(tab);
        // The charts drop the axes of the last word they drew later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        view->grab().save(QString::fromUtf8(dir) + QStringLiteral("/feedback_progress_%1.png").arg(tab));
      }
    view->close();
  }

  // The drill counts right and wrong answers, keeps them, and asks the pair the learner
  // keeps getting wrong more often than the others.
  void theDrillCountsAnswersAndBringsConfusedPairsBack() {
    QFile::remove(QString::fromStdString(UserFile("listening_drill.txt")));
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_btn_vowel_drill, Qt::LeftButton);
    form_->WaitForFeedback();
    ListeningDrillWindow* drill = form_->DrillWindow();
    QVERIFY(drill && drill->Started());
    QCOMPARE(drill->Drill()->pairs().size(), size_t{3});
    std::map<std::string, int> asked;
    int wrong = 0;
    for (int i = 0; i < 60; ++i) {
      const MinimalPairDrill::Question question = drill->Current();
      const MinimalPair& pair = drill->Drill()->pairs()[question.pair];
      ++asked[pair.first];
      // The learner cannot tell ship from sheep, and hears the others right.
      const bool confused = pair.first == "ship" || pair.second == "ship";
      QPushButton* pick = (question.second != confused) ? drill->m_btn_second : drill->m_btn_first;
      QTest::mouseClick(pick, Qt::LeftButton);
      wrong += confused;
      QCOMPARE(drill->Drill()->wrong(), wrong);
      QCOMPARE(drill->Drill()->right(), i + 1 - wrong);
      QTest::keyClick(drill, Qt::Key_Space);
    }
    QVERIFY(drill->m_lb_score->text().startsWith(
        QStringLiteral("Right: %1   Wrong: %2").arg(60 - wrong).arg(wrong)));
    QVERIFY2(asked["ship"] > asked["bit"] && asked["ship"] > asked["fill"],
             qPrintable(QStringLiteral("%1 %2 %3").arg(asked["ship"]).arg(asked["bit"]).arg(asked["fill"])));
    form_->WaitForFeedback();
    DrillResults kept;
    QVERIFY(DrillResults::Load(UserFile("listening_drill.txt"), kept));
    QCOMPARE(kept.Of({"ship", "sheep", "short_i_sound", true}).wrong, long{wrong});
    if (const char* dir = std::getenv("SONORITH_SCREENSHOT_DIR"))
      drill->grab().save(QString::fromUtf8(dir) + QStringLiteral("/feedback_drill.png"));
    drill->close();
  }
};

QTEST_MAIN(FeedbackWindowTest)
#include "feedback_window_test.moc"
