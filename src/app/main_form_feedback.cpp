// Pronunciation feedback in the main window: every recording of the current word is
// scored against its model on a worker thread, and the score, the part that differs
// most and both sounds' contours on one time axis are shown on the Sound Diagrams tab
// and in the help window. F9 (and its toolbar button) runs the practice loop; the
// Vowels and Consonants pages open the listening drill; the toolbar opens the progress
// view. The rules live in src/feedback; this file connects them to the controls.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <atomic>
#include <ctime>

#include "app/background_queue.h"
#include "app/header_control.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "audio/audio_device.h"
#include "audio/capture_buffer.h"
#include "audio/waveform_view.h"
#include "feedback/contour_overlay.h"
#include "feedback/drill_pairs.h"
#include "feedback/level_meter.h"
#include "feedback/listening_drill_window.h"
#include "feedback/practice_loop.h"
#include "feedback/progress_window.h"
#include "feedback/recording_feedback.h"
#include "feedback/result_files.h"
#include "feedback/score_label.h"
#include "ui/qt_text.h"
#include "ui/window_placement.h"
#include "utils/file_names.h"
#include "wordlists/date_time.h"

namespace sonorith {
namespace {

const char* const kScoreHint =
    "Record the word (F2, then F3) or press F9 to practise it: your score shows here.";
constexpr int kMeterMs = 20;  // how often the level meter and the end of speech are looked at

// Puts added right after anchor in whichever box layout below layout holds it.
bool InsertAfter(QLayout* layout, QWidget* anchor, QWidget* added) {
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == anchor) {
      auto* box = qobject_cast<QBoxLayout*>(layout);
      if (!box) return false;
      box->insertWidget(i + 1, added);
      return true;
    }
    if (item->layout() && InsertAfter(item->layout(), anchor, added)) return true;
  }
  return false;
}

QPushButton* DrillButton(QWidget* page, const char* name) {
  auto* button = new QPushButton(QStringLiteral("\U0001F442 listening drill"), page);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QStringLiteral("Hear one of two similar words and pick the one you heard"));
  return button;
}

double Seconds(int64_t samples, int rate) { return rate > 0 ? static_cast<double>(samples) / rate : 0.0; }

}  // namespace

struct TMainForm::FeedbackState {
  // Scoring: one job at a time on one thread, which owns the scorer.
  std::unique_ptr<BackgroundQueue> scoring;
  PronunciationScorer scorer;
  uint64_t generation = 0;  // of the newest scoring asked for
  std::unique_ptr<Feedback> last;
  // The practice loop's sounds play to their end on a thread of their own.
  std::unique_ptr<BackgroundQueue> sounds;
  std::unique_ptr<PracticeLoop> practice;
  // The round whose sound may still start; a sound asked for by an ended round does not.
  std::shared_ptr<std::atomic<int>> sound_round = std::make_shared<std::atomic<int>>(-1);
  QTimer* meter = nullptr;
  size_t heard = 0;
  std::vector<int16_t> samples;
  // Drill pairs and progress figures are read here.
  std::unique_ptr<BackgroundQueue> loading;
  QPointer<ListeningDrillWindow> drill;
  QPointer<ProgressWindow> progress;
};

void TMainForm::FeedbackStateDeleter::operator()(FeedbackState* state) const {
  // A practice sound playing to its end would hold its thread: it stops first, and one
  // still waiting does not start.
  state->sound_round->store(-1);
  if (state->practice && state->practice->Running()) Audio().StopSound();
  // The queues' threads use the scorer, the loop and the figures: they end before those go
  // (members are destroyed in reverse order, which would free the scorer under a running job).
  state->scoring.reset();
  state->sounds.reset();
  state->loading.reset();
  delete state;
}

void TMainForm::BuildFeedbackControls() {
  feedback_.reset(new FeedbackState);
  feedback_->scoring = std::make_unique<BackgroundQueue>(this, false);
  feedback_->sounds = std::make_unique<BackgroundQueue>(this, false);
  feedback_->loading = std::make_unique<BackgroundQueue>(this, false);

  // The score on the Sound Diagrams tab, under its controls.
  m_pl_score = new ScoreLabel(QStringLiteral("m_pl_score"), m_ts_wave_form);
  m_pl_score->ShowHint(QString::fromUtf8(kScoreHint));
  if (auto* box = qobject_cast<QBoxLayout*>(m_ts_wave_form->layout())) box->insertWidget(1, m_pl_score);

  // The practice loop on the main toolbar, after the recorder's buttons.
  QToolBar* bar = m_tb_web_site_guider;
  for (QObject* parent = m_sb_play->parent(); parent; parent = parent->parent())
    if (auto* found = qobject_cast<QToolBar*>(parent)) {
      bar = found;
      break;
    }
  m_sb_practice = new QToolButton(bar);
  m_sb_practice->setObjectName(QStringLiteral("m_sb_practice"));
  m_sb_practice->setText(QStringLiteral("F9 \u21BB Practise"));
  m_sb_practice->setToolTip(QStringLiteral("Hear the word, say it, hear yourself and see your score (F9)"));
  m_sb_practice->setCheckable(true);
  m_pb_level = new LevelMeter(QStringLiteral("m_pb_level"), bar);
  m_lb_practice = new QLabel(bar);
  m_lb_practice->setObjectName(QStringLiteral("m_lb_practice"));
  m_lb_practice->setMinimumWidth(160);
  m_sb_progress = new QToolButton(bar);
  m_sb_progress->setObjectName(QStringLiteral("m_sb_progress"));
  m_sb_progress->setText(QStringLiteral("\U0001F4C8 Progress"));
  m_sb_progress->setToolTip(QStringLiteral("See your scores and listening results over the days"));
  QAction* before = nullptr;  // the action after the play button
  const QList<QAction*> actions = bar->actions();
  for (int i = 0; i + 1 < actions.size(); ++i)
    if (bar->widgetForAction(actions[i]) == m_sb_play) before = actions[i + 1];
  for (QWidget* w : {static_cast<QWidget*>(m_sb_practice), static_cast<QWidget*>(m_pb_level),
                     static_cast<QWidget*>(m_lb_practice), static_cast<QWidget*>(m_sb_progress)})
    before ? bar->insertWidget(before, w) : bar->addWidget(w);

  // The listening drill from the Vowels and Consonants pages, beside "pick a word".
  m_btn_vowel_drill = DrillButton(m_tb_vowels, "m_btn_vowel_drill");
  m_btn_consonant_drill = DrillButton(m_tb_consonants, "m_btn_consonant_drill");
  if (!InsertAfter(m_tb_vowels->layout(), m_btn_pick_vowel_word, m_btn_vowel_drill))
    m_tb_vowels->layout()->addWidget(m_btn_vowel_drill);
  if (!InsertAfter(m_tb_consonants->layout(), m_btn_pick_consonant_word, m_btn_consonant_drill))
    m_tb_consonants->layout()->addWidget(m_btn_consonant_drill);

  connect(m_sb_practice, &QToolButton::clicked, this, [this] {
    m_sb_practiceClick();
    m_sb_practice->setChecked(feedback_->practice && feedback_->practice->Running());
  });
  connect(m_sb_progress, &QToolButton::clicked, this, &TMainForm::OpenProgressView);
  connect(m_btn_vowel_drill, &QPushButton::clicked, this, [this] { OpenListeningDrill(true); });
  connect(m_btn_consonant_drill, &QPushButton::clicked, this, [this] { OpenListeningDrill(false); });
  feedback_->meter = new QTimer(this);
  feedback_->meter->setInterval(kMeterMs);
  connect(feedback_->meter, &QTimer::timeout, this, &TMainForm::PracticeTick);
}

// Runs once the help window and the recorder exist.
void TMainForm::ConnectFeedback() {
  m_pl_legend_score = new ScoreLabel(QStringLiteral("m_pl_legend_score"), m_legend_form);
  m_pl_legend_score->ShowHint(QString::fromUtf8(kScoreHint));
  if (auto* box = qobject_cast<QBoxLayout*>(m_legend_form->layout())) {
    // Under the recorder's buttons.
    int at = box->count();
    for (int i = 0; i < box->count(); ++i)
      if (QWidget* w = box->itemAt(i)->widget(); w && w->isAncestorOf(m_legend_form->m_btn_play)) at = i + 1;
    box->insertWidget(at, m_pl_legend_score);
    // The window grew by the label after it was placed: it stays wholly on the screen.
    m_legend_form->adjustSize();
    KeepOnScreen(m_legend_form, screen());
  }

  PracticeLoop::Hooks hooks;
  hooks.play_model = [this](const std::string& model, int round) {
    PlayPracticeSound(model, round, [this, round] { feedback_->practice->ModelPlayed(round); });
  };
  hooks.start_recording = [this] {
    // A recording the learner started with F2 is theirs, not the loop's.
    if (!recorder_ || recorder_->GetState() == VoiceRecorder::State::kRecording) return false;
    recorder_->Record();
    if (recorder_->GetState() != VoiceRecorder::State::kRecording) return false;
    feedback_->heard = 0;
    feedback_->meter->start();
    return true;
  };
  hooks.stop_recording = [this] {
    feedback_->meter->stop();
    RecorderChoices choices;
    choices.save_as_the_word = true;
    choices.show_saving_message = false;
    choices.current_word = current_word_;
    return recorder_ ? recorder_->StopWith(choices) : std::string();
  };
  hooks.discard_recording = [this] {
    feedback_->meter->stop();
    if (recorder_) recorder_->Discard();
  };
  hooks.play_back = [this](const std::string& recording, int round) {
    PlayPracticeSound(recording, round, [this, round] { feedback_->practice->PlayedBack(round); });
  };
  // The recording was handed to the scorer when it was saved (RecordingSaved), with
  // the round it belongs to.
  hooks.score = [](const std::string&, int) {};
  hooks.stop_sound = [] { Audio().StopSound(); };
  hooks.show = [this](PracticeStep step, const std::string& text) {
    m_lb_practice->setText(Q(text));
    m_pb_level->SetActive(step == PracticeStep::kListening);
    m_sb_practice->setChecked(step != PracticeStep::kIdle);
    if (step != PracticeStep::kListening) feedback_->meter->stop();
    if (step == PracticeStep::kIdle) feedback_->sound_round->store(-1);
  };
  feedback_->practice = std::make_unique<PracticeLoop>(std::move(hooks), kRecordingRate);
}

void TMainForm::m_sb_practiceClick() {
  if (!feedback_->practice) return;
  feedback_->practice->Press(current_word_.empty() ? std::string() : prerecorded_path_);
}

void TMainForm::CancelPractice() {
  if (feedback_ && feedback_->practice) feedback_->practice->Cancel();
}

// Plays a sound of the practice loop to its end off the window's thread; then reports.
void TMainForm::PlayPracticeSound(const std::string& path, int round, std::function<void()> then) {
  std::shared_ptr<std::atomic<int>> live = feedback_->sound_round;
  live->store(round);
  feedback_->sounds->Run(
      [path, round, live] {
        if (live->load() == round) Audio().SndPlaySound(path, false);
      },
      std::move(then));
}

// The microphone's new samples go to the practice loop, which hears the word's end.
void TMainForm::PracticeTick() {
  if (!capture_device_ || !feedback_->practice) return;
  // The recording ended elsewhere (F3, the microphone failed): so does the round.
  if (!recorder_ || recorder_->GetState() != VoiceRecorder::State::kRecording) {
    feedback_->meter->stop();
    CancelPractice();
    return;
  }
  feedback_->samples.clear();
  const size_t count = capture_device_->CapturedSince(feedback_->heard, feedback_->samples);
  feedback_->heard += count;
  if (count > 0) feedback_->practice->Heard(feedback_->samples.data(), count);
  m_pb_level->SetLevel(feedback_->practice->LevelDb());
}

// A recording was saved: it is scored against the current word's model.
void TMainForm::RecordingSaved(const std::string& path, bool saved) {
  if (!saved || current_word_.empty() || prerecorded_path_.empty()) return;
  FeedbackRequest request;
  request.word = current_word_;
  request.model_path = prerecorded_path_;
  request.recording_path = path;
  request.break_file = BreakFileOfCurrentWord();
  request.user_folder = UserDirectory();
  request.when = NowTime();
  const uint64_t generation = ++feedback_->generation;
  // The practice loop saves its recording while it listens; the score ends its round.
  const PracticeLoop* practice = feedback_->practice.get();
  const int round = practice && practice->step() == PracticeStep::kListening ? practice->round() : -1;
  m_pl_score->ShowBusy(Q(request.word));
  if (m_pl_legend_score) m_pl_legend_score->ShowBusy(Q(request.word));
  auto result = std::make_shared<Feedback>();
  FeedbackState* state = feedback_.get();
  feedback_->scoring->Run([state, request, result] { *result = GiveFeedback(state->scorer, request); },
                          [this, generation, result, round] {
                            if (generation == feedback_->generation) {
                              feedback_->last = std::make_unique<Feedback>(std::move(*result));
                              ShowFeedback(*feedback_->last);
                            }
                            if (round >= 0) feedback_->practice->Scored(round);
                          });
}

void TMainForm::ShowFeedback(const Feedback& feedback) {
  if (feedback.request.word != current_word_) return;
  const ScoreResult& result = feedback.result;
  const QString word = Q(feedback.request.word);
  const bool scored = result.status == ScoreStatus::kScored;
  for (ScoreLabel* label : {m_pl_score, m_pl_legend_score}) {
    if (!label) continue;
    if (scored)
      label->ShowScore(word, result.score, Q(result.verdict));
    else
      label->ShowVerdict(word, Q(result.verdict));
  }
  if (feedback.keep_failed)
    m_lb_wave_status->setText(QStringLiteral("Your score could not be kept in your results."));
  // The part that differs most is marked when the word has parts to choose from.
  int parts = 0;
  for (double distance : result.part_distances) parts += distance >= 0;
  const int worst =
      scored && parts > 1 && result.worst_part >= 0 && result.worst_part < 3 ? result.worst_part : -1;
  static const char* const kParts[] = {"first", "second", "third"};
  m_hc_wave_1->MarkSection(
      worst,
      worst >= 0 ? QStringLiteral("Your %1 part differs most from the model").arg(kParts[worst]) : QString());

  const ComparisonPlot& plot = feedback.plot;
  // The model's contours over the upper diagram while it shows the model.
  if (m_cb_wave_form_source->currentIndex() == 0 && DGWaveEdit1->IsLoaded()) {
    ContourDrawing model;
    model.plot = plot.model;
    model.axis_seconds = plot.model_seconds;
    if (scored) model.worst_begin = plot.worst_begin, model.worst_end = plot.worst_end;
    for (int b : {feedback.model_breaks.first, feedback.model_breaks.second})
      if (b > 0) model.breaks.push_back(Seconds(b, feedback.model.rate));
    DGWaveEdit1->SetOverlay(ContourOverlay(std::move(model)));
  } else if (m_cb_wave_form_source->currentIndex() == 1 && DGWaveEdit1->IsLoaded()) {
    ShowWaveParts(RecordingDiagramParts(DGWaveEdit1->ViewEnd()));
  }

  // The learner's recording under the model, on the model's time when aligned.
  m_pl_bottom_wave_form->setVisible(true);
  m_pl_bottom_wave_form->setEnabled(true);
  if (!DGWaveEdit2->Load(Q(feedback.request.recording_path))) return;
  DGWaveEdit2->SetChannels(1);
  if (plot.aligned) {
    const int rate = feedback.recording.rate;
    const int64_t frames = feedback.recording.frames;
    DGWaveEdit2->SetDisplayMap(
        [plot, rate, frames](double f) {
          const double seconds = plot.RecordingSecondsAt(f * plot.AxisSeconds());
          return std::clamp<int64_t>(static_cast<int64_t>(seconds * rate + 0.5), 0, frames);
        },
        plot.AxisSeconds());
  }
  ContourDrawing learner;
  learner.plot = plot.recording;
  learner.axis_seconds = plot.AxisSeconds();
  learner.learner = true;
  if (scored) learner.worst_begin = plot.recording_worst_begin, learner.worst_end = plot.recording_worst_end;
  for (int b : {result.recording_breaks.first, result.recording_breaks.second})
    if (b > 0) learner.breaks.push_back(plot.AxisSecondsOfRecording(Seconds(b, feedback.recording.rate)));
  DGWaveEdit2->SetOverlay(ContourOverlay(std::move(learner)));
}

// The word shown changed or was shown again: its last feedback, or none.
void TMainForm::ShowFeedbackOfWord() {
  const Feedback* last = LastFeedback();
  if (last && last->request.word == current_word_ && FileExists(last->request.recording_path)) {
    ShowFeedback(*last);
    return;
  }
  m_hc_wave_1->MarkSection(-1);
  DGWaveEdit2->Close();
  m_pl_bottom_wave_form->setVisible(false);
  m_pl_bottom_wave_form->setEnabled(false);
  m_pl_score->ShowHint(QString::fromUtf8(kScoreHint));
  if (m_pl_legend_score) m_pl_legend_score->ShowHint(QString::fromUtf8(kScoreHint));
}

// The parts of the learner's recording: the model's breaks carried onto it, so that
// "First", "Second" and "Third" play the same part of both.
DiagramParts TMainForm::RecordingDiagramParts(int64_t view_end) const {
  const Feedback* last = LastFeedback();
  if (!last || last->request.word != current_word_ || last->request.recording_path != my_recording_path_ ||
      last->result.status != ScoreStatus::kScored)
    return DiagramParts::Whole(view_end);
  const BreakPositions& breaks = last->result.recording_breaks;
  return PartsFromBreaks({breaks.first, breaks.second}, view_end);
}

void TMainForm::OpenListeningDrill(bool vowels) {
  if (feedback_->drill) {
    if (feedback_->drill->Vowels() == vowels) {
      feedback_->drill->show();
      feedback_->drill->raise();
      return;
    }
    feedback_->drill->close();
  }
  ListeningDrillWindow::Hooks hooks;
  hooks.play = [](const std::string& path) { Audio().SndPlaySound(path, true); };
  const std::string user_folder = UserDirectory();
  hooks.save = [this, user_folder](const DrillResults& results) {
    feedback_->loading->Run([results, user_folder] { results.Save(DrillResultsPath(user_folder)); });
  };
  hooks.today = [] { return DayText(NowTime()); };
  auto* window = new ListeningDrillWindow(vowels, std::move(hooks), this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  feedback_->drill = window;
  window->show();
  const std::string exercise = JoinPath(user_folder, m_exercise_name);
  const SoundSearch where = CurrentSoundSearch();
  auto pairs = std::make_shared<DrillPairs>();
  auto results = std::make_shared<DrillResults>();
  QPointer<ListeningDrillWindow> target = window;
  feedback_->loading->Run(
      [=] {
        *pairs = PlayableDrillPairs(exercise, vowels, where);
        DrillResults::Load(DrillResultsPath(user_folder), *results);
      },
      [=] {
        if (target) target->Start(std::move(*pairs), std::move(*results), static_cast<uint32_t>(NowTime()));
      });
}

void TMainForm::OpenProgressView() {
  if (!feedback_->progress) {
    feedback_->progress = new ProgressWindow(this);
    feedback_->progress->setAttribute(Qt::WA_DeleteOnClose);
  }
  ProgressWindow* window = feedback_->progress;
  window->show();
  window->raise();
  const std::string user_folder = UserDirectory();
  const std::string exercise = JoinPath(user_folder, m_exercise_name);
  auto figures = std::make_shared<ProgressFigures>();
  QPointer<ProgressWindow> target = window;
  feedback_->loading->Run([=] { *figures = LoadProgress(user_folder, exercise); },
                          [=] {
                            if (target) target->Show(std::move(*figures));
                          });
}

const Feedback* TMainForm::LastFeedback() const { return feedback_ ? feedback_->last.get() : nullptr; }
const PracticeLoop* TMainForm::Practice() const { return feedback_ ? feedback_->practice.get() : nullptr; }
ListeningDrillWindow* TMainForm::DrillWindow() const { return feedback_ ? feedback_->drill.data() : nullptr; }
ProgressWindow* TMainForm::ProgressView() const { return feedback_ ? feedback_->progress.data() : nullptr; }

void TMainForm::WaitForFeedback() {
  for (BackgroundQueue* queue : {feedback_->scoring.get(), feedback_->sounds.get(), feedback_->loading.get()})
    queue->WaitUntilIdle();
}

void TMainForm::WaitForPractice() {
  while (feedback_->practice && feedback_->practice->Running())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  WaitForFeedback();
}

}  // namespace sonorith
