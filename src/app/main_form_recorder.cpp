// The voice recorder of the help window, driven from both windows: the help
// window's buttons and the main toolbar's m_sb_record, m_sb_stop, m_sb_play, and the
// keys F2, F3, F4 of either window. The rules live in the core's VoiceRecorder; this
// file connects it to the controls.
#include <QCheckBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "audio/qt_capture_device.h"
#include "ui/file_dialogs.h"
#include "ui/qt_text.h"
#include "utils/file_names.h"

namespace sonorith {

// Runs once the help window exists (first activation, after the login).
void TMainForm::ConnectHelpWindow() {
  if (!capture_device_) capture_device_ = std::make_unique<QtCaptureDevice>();
  if (auto* qt_device = dynamic_cast<QtCaptureDevice*>(capture_device_.get())) {
    connect(qt_device, &QtCaptureDevice::captureFailed, this, [this](const QString& reason) {
      if (recorder_) recorder_->CaptureFailed(S(reason));
    });
    connect(qt_device, &QtCaptureDevice::limitReached, this, [this] {
      if (recorder_) recorder_->LimitReached();
    });
  }
  take_folder_ = std::make_unique<QTemporaryDir>();
  VoiceRecorder::Hooks hooks;
  hooks.show_buttons = [this](const RecorderButtons& buttons) { ShowRecorderButtons(buttons); };
  hooks.ask_save_file = [this] { return AskRecordingFile(); };
  hooks.choices = [this] {
    RecorderChoices choices;
    choices.save_as_the_word = m_legend_form->m_cb_save_as_the_word->isChecked();
    choices.save_to_a_file = m_legend_form->m_cb_save_voice->isChecked();
    choices.show_saving_message = m_cb_show_saving_dialog->isChecked();
    choices.current_word = current_word_;
    return choices;
  };
  hooks.recorded = [this](const std::string& path, bool saved) { RecordingSaved(path, saved); };
  const std::string take =
      take_folder_->isValid() ? S(take_folder_->filePath(QStringLiteral("take.wav"))) : "";
  recorder_ = std::make_unique<VoiceRecorder>(*capture_device_, paths_.DataFolder(), take, std::move(hooks));
  recorder_->SetUserName(m_user_name);

  connect(m_legend_form, &TLegendForm::recordClicked, this, &TMainForm::OnRecordClick);
  connect(m_legend_form, &TLegendForm::stopClicked, this, &TMainForm::OnStopClick);
  connect(m_legend_form, &TLegendForm::playClicked, this, &TMainForm::OnPlayClick);
  connect(m_sb_record, &QToolButton::clicked, this, &TMainForm::m_sb_recordClick);
  connect(m_sb_stop, &QToolButton::clicked, this, &TMainForm::m_sb_stopClick);
  connect(m_sb_play, &QToolButton::clicked, this, &TMainForm::m_sb_playClick);
  connect(m_legend_form, &TLegendForm::resourceChanged, this, &TMainForm::m_cb_pic_typeChange);
  // The word lists find the learner's break files in the user folder, known only now.
  ApplyPlaySettings();
  ConnectFeedback();
}

void TMainForm::ShowRecorderButtons(const RecorderButtons& buttons) {
  if (m_legend_form)
    m_legend_form->ShowRecorderButtons(buttons.record, buttons.stop, buttons.play, buttons.microphone_on);
  m_sb_record->setEnabled(buttons.record);
  m_sb_stop->setEnabled(buttons.stop);
  m_sb_play->setEnabled(buttons.play);
}

void TMainForm::OnRecordClick() {
  if (recorder_) recorder_->Record();
}

void TMainForm::OnStopClick() {
  if (recorder_) recorder_->Stop();
}

void TMainForm::OnPlayClick() {
  if (recorder_) recorder_->Play();
}

// The toolbar's buttons act as the keys F2, F3 and F4 pressed in the main window.
void TMainForm::m_sb_recordClick() { FormKeyDown(Qt::Key_F2, Qt::NoModifier); }
void TMainForm::m_sb_stopClick() { FormKeyDown(Qt::Key_F3, Qt::NoModifier); }
void TMainForm::m_sb_playClick() { FormKeyDown(Qt::Key_F4, Qt::NoModifier); }

// SaveDialog1: where "Save to a file" puts the recording; "" when cancelled.
std::string TMainForm::AskRecordingFile() {
  FileDialogRequest request;
  request.save = true;
  request.caption = QStringLiteral("Save your recording");
  request.directory = Q(UserDirectory());
  request.file_name = Q(current_word_);
  request.filter = QStringLiteral("Sound file (*.wav)");
  request.default_suffix = QStringLiteral("wav");
  QWidget* owner = m_legend_form ? static_cast<QWidget*>(m_legend_form) : this;
  std::string path = S(PickFile(owner, request));
  if (!path.empty() && FileNameOfPath(path).find('.') == std::string::npos) path += ".wav";
  return path;
}

// The help window goes with the program: a running recording is stopped and saved.
void TMainForm::ShutDownRecorder() {
  if (recorder_) recorder_->Shutdown();
}

}  // namespace sonorith
