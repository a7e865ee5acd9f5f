// The Sound Diagrams tab: the waveform of the word last played (the model recording
// or the learner's own), cut into up to three parts with the mouse; the parts are
// kept in the word's break file and played from the header bars above the waveform.
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <functional>

#include "app/header_control.h"
#include "app/main_form.h"
#include "audio/audio_device.h"
#include "audio/break_file.h"
#include "audio/waveform_view.h"
#include "audio/word_files.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/play_parts.h"

namespace sonorith {
namespace {

// The Play section is capped at 300 pixels; Stop is always 100. For example, a 350-pixel diagram
// gives Play 250, 500 gives Play 300 and 80 gives Play 0.
constexpr int kMaxPlaySectionWidth = 300;
constexpr int kStopSectionWidth = 100;
// Shown when "My recording" is chosen but there is no recording file.
const char* const kPleaseRecord = "\n\nPlease record the word first.";

// Runs a function whenever the watched widget changes size.
class ResizeWatcher : public QObject {
 public:
  // The watcher is parented to the watched widget, so it is deleted with it.
  ResizeWatcher(QWidget* watched, std::function<void()> on_resize)
      : QObject(watched), on_resize_(std::move(on_resize)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) on_resize_();
    // Returning false lets the resize still reach the widget.
    return false;
  }

 private:
  std::function<void()> on_resize_;
};

int32_t ToPosition(int64_t samples) {
  // Sample counts are clamped into [0, INT32_MAX]; for example, -5 gives 0 and 3000000000 gives
  // 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(samples, 0, INT32_MAX));
}

}  // namespace

// Builds the tab's widgets, then sizes the headers and connects the handlers. The panel stays
// disabled until a waveform loads.
QWidget* TMainForm::BuildWaveFormTab(QWidget* parent) {
  auto* tab = new QWidget(parent);
  tab->setObjectName(QStringLiteral("m_ts_wave_form"));
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(4, 4, 4, 2);
  layout->setSpacing(4);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(6);
  controls->addWidget(new QLabel(QStringLiteral("Diagram of:"), tab));
  m_cb_wave_form_source = new QComboBox(tab);
  m_cb_wave_form_source->setObjectName(QStringLiteral("m_cb_wave_form_source"));
  // Index 0 is the model recording and index 1 the learner's own. DiagramSource and the handlers
  // test for index 1.
  m_cb_wave_form_source->addItems({QStringLiteral("Prerecorded"), QStringLiteral("My recording")});
  m_cb_wave_form_source->setToolTip(QStringLiteral("Show the model recording or your own"));
  controls->addWidget(m_cb_wave_form_source);
  controls->addSpacing(12);
  controls->addWidget(new QLabel(QStringLiteral("Pause between parts:"), tab));
  m_ud_break_delay = new QSpinBox(tab);
  m_ud_break_delay->setObjectName(QStringLiteral("m_ud_break_delay"));
  if (auto* edit = m_ud_break_delay->findChild<QLineEdit*>())
    edit->setObjectName(QStringLiteral("m_ed_break_delay"));
  // Pause of 0 to 5 whole seconds, default 1. It is passed to the diagram player when Play starts.
  m_ud_break_delay->setRange(0, 5);
  m_ud_break_delay->setValue(1);
  m_ud_break_delay->setSuffix(QStringLiteral(" s"));
  m_ud_break_delay->setToolTip(QStringLiteral("Set the interval time in seconds"));
  controls->addWidget(m_ud_break_delay);
  m_sb_erase_break_info = new QToolButton(tab);
  m_sb_erase_break_info->setObjectName(QStringLiteral("m_sb_erase_break_info"));
  m_sb_erase_break_info->setText(QStringLiteral("\u2702 Remove breaks"));
  m_sb_erase_break_info->setToolTip(QStringLiteral("Remove the break information"));
  m_sb_erase_break_info->setToolButtonStyle(Qt::ToolButtonTextOnly);
  controls->addWidget(m_sb_erase_break_info);
  controls->addSpacing(12);
  m_lb_wave_status = new QLabel(tab);
  m_lb_wave_status->setObjectName(QStringLiteral("m_lb_wave_status"));
  controls->addWidget(m_lb_wave_status, 1);
  layout->addLayout(controls);

  m_pl_sound_waves = new QWidget(tab);
  m_pl_sound_waves->setObjectName(QStringLiteral("m_pl_sound_waves"));
  auto* waves = new QVBoxLayout(m_pl_sound_waves);
  waves->setContentsMargins(0, 0, 0, 0);
  waves->setSpacing(4);

  m_pl_top_wave_form = new QWidget(m_pl_sound_waves);
  m_pl_top_wave_form->setObjectName(QStringLiteral("m_pl_top_wave_form"));
  auto* top = new QVBoxLayout(m_pl_top_wave_form);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  // Section 0 is Play and section 1 is Stop; m_hc_play_whole_wordSectionClick tests for 0.
  m_hc_play_whole_word =
      new THeaderControl(QStringLiteral("m_hc_play_whole_word"),
                         {QStringLiteral("Play"), QStringLiteral("Stop")}, m_pl_top_wave_form);
  m_hc_play_whole_word->setToolTip(QStringLiteral("Play the word in its parts, or stop"));
  // Three sections, one per part. Their widths come from the parts in ShowWaveParts.
  m_hc_wave_1 = new THeaderControl(
      QStringLiteral("m_hc_wave_1"),
      {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}, m_pl_top_wave_form);
  m_hc_wave_1->setToolTip(QStringLiteral("Click a part to hear it"));
  DGWaveEdit1 = new WaveformView(QStringLiteral("DGWaveEdit1"), m_pl_top_wave_form);
  top->addWidget(m_hc_play_whole_word);
  top->addWidget(m_hc_wave_1);
  top->addWidget(DGWaveEdit1, 1);
  waves->addWidget(m_pl_top_wave_form, 1);

  m_pl_bottom_wave_form = new QWidget(m_pl_sound_waves);
  m_pl_bottom_wave_form->setObjectName(QStringLiteral("m_pl_bottom_wave_form"));
  auto* bottom = new QVBoxLayout(m_pl_bottom_wave_form);
  bottom->setContentsMargins(0, 0, 0, 0);
  DGWaveEdit2 = new WaveformView(QStringLiteral("DGWaveEdit2"), m_pl_bottom_wave_form);
  bottom->addWidget(DGWaveEdit2);
  waves->addWidget(m_pl_bottom_wave_form, 1);
  // The lower diagram shows the learner's recording once one has been scored; until then
  // it is hidden and the upper one takes the whole height.
  m_pl_bottom_wave_form->setEnabled(false);
  m_pl_bottom_wave_form->setVisible(false);
  layout->addWidget(m_pl_sound_waves, 1);

  auto* usage =
      new QLabel(QStringLiteral("Click in the diagram to cut the word in two, or drag to cut out its "
                                "middle. Click First, Second or Third to hear a part; Play plays "
                                "the parts one after another."),
                 tab);
  usage->setWordWrap(true);
  usage->setEnabled(false);
  layout->addWidget(usage);

  SetWavePanelEnabled(false);
  ShowWaveParts(wave_parts_);
  ConnectSoundDiagrams();
  return tab;
}

void TMainForm::ConnectSoundDiagrams() {
  connect(DGWaveEdit1, &WaveformView::changeMouse, this, &TMainForm::DGWaveEdit1ChangeMouse);
  connect(m_hc_wave_1, &THeaderControl::sectionClicked, this, &TMainForm::m_hc_wave_1SectionClick);
  connect(m_hc_play_whole_word, &THeaderControl::sectionClicked, this,
          &TMainForm::m_hc_play_whole_wordSectionClick);
  // activated is emitted only on a user's choice, not on setCurrentIndex. That is why
  // LoadWordDiagram calls the change handler itself after switching the index.
  connect(m_cb_wave_form_source, &QComboBox::activated, this, &TMainForm::m_cb_wave_form_sourceChange);
  connect(m_sb_erase_break_info, &QToolButton::clicked, this, &TMainForm::m_sb_erase_break_infoClick);
  // A wider diagram widens its sections (and the Play section) with it.
  new ResizeWatcher(DGWaveEdit1, [this] { ShowWaveParts(wave_parts_); });
}

void TMainForm::SetWavePanelEnabled(bool enabled) { m_pl_top_wave_form->setEnabled(enabled); }

void TMainForm::ShowWaveParts(const DiagramParts& parts) {
  // The parts are stored so a later resize can resize the sections with the same parts.
  wave_parts_ = parts;
  const int width = DGWaveEdit1->width();
  const auto widths = SectionWidths(parts, width);
  for (int i = 0; i < 3; ++i) m_hc_wave_1->SetSectionWidth(i, widths[static_cast<size_t>(i)]);
  m_hc_play_whole_word->SetSectionWidth(0, std::clamp(width - kStopSectionWidth, 0, kMaxPlaySectionWidth));
  m_hc_play_whole_word->SetSectionWidth(1, kStopSectionWidth);
}

std::string TMainForm::DiagramSource() const {
  // Index 1 gives the learner's recording; any other index gives the model recording.
  return m_cb_wave_form_source->currentIndex() == 1 ? my_recording_path_ : prerecorded_path_;
}

std::string TMainForm::BreakFileOfCurrentWord() const {
  // One break file per data folder, user and word. An empty result means there is nowhere to keep
  // the parts.
  return WordBreakFilePath(paths_.DataFolder(), m_user_name, current_word_);
}

bool TMainForm::LoadWaveform(const std::string& path) {
  // An empty path is never loaded. On failure the status shows either "no sound" or the view's own
  // error.
  const bool loaded = !path.empty() && DGWaveEdit1->Load(Q(path));
  if (loaded)
    m_lb_wave_status->clear();
  else
    m_lb_wave_status->setText(path.empty() ? QStringLiteral("There is no sound to show.")
                                           : DGWaveEdit1->LastError());
  return loaded;
}

// A completed click or drag in the waveform.
void TMainForm::DGWaveEdit1ChangeMouse() {
  // The cursor position and the selection bounds are turned into new parts. These are always
  // shown, but written only when the change asks for it.
  const WaveMouse mouse{DGWaveEdit1->CursorPos(), DGWaveEdit1->SelectBegin(), DGWaveEdit1->SelectEnd()};
  const MouseChange change = OnWaveMouseChange(wave_parts_, mouse);
  ShowWaveParts(change.parts);
  if (!change.write) return;
  const std::string path = BreakFileOfCurrentWord();
  // A missing break file path or a failed write leaves the parts on screen and reports in the
  // status line.
  if (path.empty() || !WriteBreakPoints(path, *change.write))
    m_lb_wave_status->setText(QStringLiteral("The parts of \"%1\" could not be kept.").arg(Q(current_word_)));
}

void TMainForm::m_hc_wave_1SectionClick(int section) {
  // The parts' own player gives way to a part the learner asks for.
  diagram_player_.Stop();
  AudioDevice& audio = Audio();
  // Order matters here: close any earlier clip, open the source, switch to sample time, and only
  // then play. The part positions are sample counts.
  audio.SendString("close current_play");
  const int opened = audio.SendString(OpenCommand(DiagramSource()));
  audio.SendString("set current_play time format samples");
  // The part plays only when the open returned 0.
  if (opened == 0) audio.SendString(PartPlayCommand(wave_parts_, section));
}

void TMainForm::m_hc_play_whole_wordSectionClick(int section) {
  if (section == 0) {
    // The cursor position, the ends of the first two parts and the view end go to the player as
    // clamped 32-bit sample positions. Any other section stops it.
    diagram_player_.Start(m_ud_break_delay->value(), DiagramSource(), ToPosition(DGWaveEdit1->CursorPos()),
                          ToPosition(wave_parts_.first_end), ToPosition(wave_parts_.second_end),
                          ToPosition(DGWaveEdit1->ViewEnd()));
  } else {
    diagram_player_.Stop();
  }
}

void TMainForm::m_cb_wave_form_sourceChange() {
  if (m_cb_wave_form_source->currentIndex() == 1) {
    // A missing recording reverts the choice to the model recording. It returns without reloading,
    // so the diagram keeps what it showed.
    if (my_recording_path_.empty() || !FileExists(my_recording_path_)) {
      ShowMessageDialog(this, QStringLiteral("Error"), QString::fromLatin1(kPleaseRecord));
      m_cb_wave_form_source->setCurrentIndex(0);
      return;
    }
    // A recording that cannot be shown leaves the diagram as it was.
    if (!LoadWaveform(my_recording_path_)) return;
  } else if (!LoadWaveform(prerecorded_path_)) {
    // A model recording that will not load disables the panel.
    SetWavePanelEnabled(false);
    return;
  }
  DGWaveEdit1->SetChannels(1);
  SetWavePanelEnabled(true);
  // The recording gets its own parts. The model recording is shown whole here, with no break file
  // read, unlike LoadWordDiagram.
  ShowWaveParts(m_cb_wave_form_source->currentIndex() == 1 ? RecordingDiagramParts(DGWaveEdit1->ViewEnd())
                                                           : DiagramParts::Whole(DGWaveEdit1->ViewEnd()));
  ShowFeedbackOfWord();
}

void TMainForm::m_sb_erase_break_infoClick() {
  // The model recording is shown whole again if it loads. The breaks {0, 0} are written whether or
  // not it loaded.
  if (LoadWaveform(prerecorded_path_)) {
    DGWaveEdit1->SetChannels(1);
    SetWavePanelEnabled(true);
    ShowWaveParts(DiagramParts::Whole(DGWaveEdit1->ViewEnd()));
  }
  const std::string path = BreakFileOfCurrentWord();
  if (path.empty() || !WriteBreakPoints(path, {0, 0}))
    m_lb_wave_status->setText(
        QStringLiteral("The parts of \"%1\" could not be removed.").arg(Q(current_word_)));
}

// The diagram of the word just played, while this tab is showing.
void TMainForm::LoadWordDiagram() {
  if (m_cb_wave_form_source->currentIndex() == 1) {
    // A recording that exists but fails to load leaves the panel as it was.
    if (!my_recording_path_.empty() && FileExists(my_recording_path_)) {
      if (LoadWaveform(my_recording_path_)) {
        SetWavePanelEnabled(true);
        ShowWaveParts(RecordingDiagramParts(DGWaveEdit1->ViewEnd()));
        ShowFeedbackOfWord();
      }
      return;
    }
    ShowMessageDialog(this, QStringLiteral("Error"), QString::fromLatin1(kPleaseRecord));
    // The switch to the model recording is followed by an explicit handler call, because
    // setCurrentIndex does not emit activated.
    m_cb_wave_form_source->setCurrentIndex(0);
    m_cb_wave_form_sourceChange();
    return;
  }
  DGWaveEdit1->Stop();
  if (!LoadWaveform(prerecorded_path_)) {
    SetWavePanelEnabled(false);
    return;
  }
  SetWavePanelEnabled(true);
  // The whole-word parts are shown first; LoadBreakInfo then replaces them with any saved parts.
  ShowWaveParts(DiagramParts::Whole(DGWaveEdit1->ViewEnd()));
  LoadBreakInfo(current_word_);
  ShowFeedbackOfWord();
}

void TMainForm::LoadBreakInfo(const std::string& word) {
  // The loaded view's length in samples is passed to the break reader with the path.
  const int64_t length = DGWaveEdit1->ViewEnd();
  const BreakPoints breaks =
      ReadBreakPoints(WordBreakFilePath(paths_.DataFolder(), m_user_name, word), length);
  ShowWaveParts(PartsFromBreaks(breaks, length));
}

void TMainForm::CloseSoundDiagrams() {
  // Playback is stopped before both views are closed.
  CancelPractice();
  diagram_player_.Stop();
  DGWaveEdit1->Stop();
  DGWaveEdit1->Close();
  DGWaveEdit2->Close();
}

}  // namespace sonorith
