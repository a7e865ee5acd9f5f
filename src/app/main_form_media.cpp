// The media players: loading files and links of the study pane, the study
// player's passage (start, end, repeat), the video tab's position, the play-state
// command and its mirror, and auto pause and resume around look-ups.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "app/main_form.h"
#include "media/media_messages.h"
#include "media/media_positions.h"
#include "media/media_source.h"
#include "media/open_filters.h"
#include "media/play_state.h"
#include "media/playable_formats.h"
#include "media/real_audio.h"
#include "media/up_down.h"
#include "ui/file_dialogs.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"

namespace sonorith {
namespace {

// The wait before a repeated passage starts again.
constexpr int kRepeatWaitMs = 1000;

// The edit's text is converted to seconds by ReadSeconds, so every position handler reads the
// edits the same way.
int EditSeconds(const QLineEdit* edit) { return ReadSeconds(S(edit->text())); }

}  // namespace

void TMainForm::ConnectMediaPlayers() {
  // The study player starts with no source and no looping; repeats are driven by the timer
  // instead.
  m_real_audio_player->SetLoop(false);
  m_real_audio_player->SetSource(QString());
  // Single shot with a one-second wait: each end of a repeated passage schedules exactly one
  // restart, which runs the Play button's handler.
  repeat_timer_ = new QTimer(this);
  repeat_timer_->setObjectName(QStringLiteral("m_tm_repeat"));
  repeat_timer_->setSingleShot(true);
  repeat_timer_->setInterval(kRepeatWaitMs);
  connect(repeat_timer_, &QTimer::timeout, this, &TMainForm::m_sb_realplay_playClick);

  // The study player.
  connect(m_sb_load_audio_file, &QToolButton::clicked, this, &TMainForm::m_sb_load_audio_fileClick);
  connect(m_real_audio_player, &TRealAudio::positionChange, this,
          &TMainForm::m_real_audio_playerPositionChange);
  connect(m_real_audio_player, &TRealAudio::playStateChange, this,
          &TMainForm::m_real_audio_playerPlayStateChange);
  connect(m_real_audio_player, &TRealAudio::mediaError, this,
          [this](const QString& reason) { ReportMediaError(m_real_audio_player, reason); });
  connect(m_ed_realplay_beg_pos, &QLineEdit::returnPressed, this, &TMainForm::m_ed_realplay_beg_posEnter);
  connect(m_ud_realplay_beg_pos, &TUpDown::stepped, this, &TMainForm::m_ed_realplay_beg_posEnter);
  connect(m_ed_realplay_end_pos, &QLineEdit::returnPressed, this, &TMainForm::m_ed_realplay_end_posEnter);
  connect(m_ud_realplay_end_pos, &TUpDown::stepped, this, &TMainForm::m_ed_realplay_end_posEnter);
  connect(m_sb_record_realplay_beg_pos, &QToolButton::clicked, this,
          &TMainForm::m_sb_record_realplay_beg_posClick);
  connect(m_sb_record_realplay_end_pos, &QToolButton::clicked, this,
          &TMainForm::m_sb_record_realplay_end_posClick);
  connect(m_sb_realplay_play, &QToolButton::clicked, this, &TMainForm::m_sb_realplay_playClick);
  // Unchecking Repeat cancels a restart that is already waiting.
  connect(m_cb_repeat, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) repeat_timer_->stop();
  });

  // The video tab (the picture and the control panel are one player).
  connect(m_sb_load_video, &QToolButton::clicked, this, &TMainForm::m_sb_load_videoClick);
  // Positions are read from the picture widget, while errors are reported by the control panel
  // widget.
  connect(m_real_video, &TRealAudio::positionChange, this, &TMainForm::m_real_videoPositionChange);
  connect(m_real_video_control, &TRealAudio::mediaError, this,
          [this](const QString& reason) { ReportMediaError(m_real_video_control, reason); });
  connect(m_ed_realvideo_pos, &QLineEdit::returnPressed, this, &TMainForm::m_ed_realvideo_posChange);
  connect(m_ud_realvideo_pos, &TUpDown::stepped, this, &TMainForm::m_ed_realvideo_posChange);
  connect(m_sb_record_realvideo_pos, &QToolButton::clicked, this, &TMainForm::m_sb_record_realvideo_posClick);
  connect(m_sb_realvideo_play, &QToolButton::clicked, this, &TMainForm::m_sb_realvideo_playClick);
}

// ---- loading -------------------------------------------------------------------

// The dialog offers what the back end can open; it starts where the last file was found.
void TMainForm::RunMediaOpenDialog(bool video) {
  // A reference to the remembered folder, so the folder of the chosen file is stored per media
  // kind. An empty folder starts the dialog in the home directory.
  std::string& folder = video ? video_folder_ : audio_folder_;
  FileDialogRequest request;
  request.caption = video ? QStringLiteral("Load the video file") : QStringLiteral("Load the audio file");
  request.directory = folder.empty() ? QDir::homePath() : Q(folder);
  QStringList filters;
  for (const std::string& filter :
       OpenDialogFilters(video ? VideoFilterGroups() : AudioFilterGroups(), PlayableExtensions()))
    filters << Q(filter);
  // Qt separates file filter entries with ";;".
  request.filter = filters.join(QStringLiteral(";;"));
  request.hide_filter_details = true;
  const QString chosen = PickFile(this, request);
  // A cancelled dialog returns an empty name and changes nothing.
  if (chosen.isEmpty()) return;
  const MediaLocation location = LocateMedia(S(chosen), "", "", "");
  // The folder is remembered even when loading then fails.
  folder = FolderOfPath(location.value);
  if (!LoadMedia(video ? m_real_video_control : m_real_audio_player, location)) return;
  // The start-position edit is enabled only after a successful load.
  m_ed_realplay_beg_pos->setEnabled(true);
}

void TMainForm::m_sb_load_audio_fileClick() { RunMediaOpenDialog(false); }

void TMainForm::m_sb_load_videoClick() { RunMediaOpenDialog(true); }

// Called while the pane decides on a navigation: the player gets the link once the
// pane's decision has returned, so no message opens inside the web engine's call.
void TMainForm::OpenStudyMedia(const std::string& address) {
  // The address is stored at once, but loading is queued until the current event handling has
  // returned.
  study_media_ = address;
  QMetaObject::invokeMethod(
      this, [this, address] { PlayStudyMedia(address); }, Qt::QueuedConnection);
}

void TMainForm::PlayStudyMedia(const std::string& address) {
  const std::string page = S(m_browser_study_online->LocationURL().toString());
  // The study pane's current page, the site root and the local site folder let a relative link be
  // resolved.
  MediaLocation location = LocateMedia(address, page, m_site_root, JoinPath(m_exe_directory, "site"));
  if (location.kind == MediaLocation::Kind::kNone) {
    ShowMessageDialog(this, std::string("Error"),
                      UnplayableMediaMessage({MediaLocation::Kind::kAddress, address}, ""));
    return;
  }
  if (!LoadMedia(m_real_audio_player, location)) return;
  m_ed_realplay_beg_pos->setEnabled(true);
}

// Gives the source to the player and plays it; a missing file is reported instead.
bool TMainForm::LoadMedia(TRealAudio* player, const MediaLocation& location) {
  // A location of no kind fails silently; only a file that does not exist produces a message.
  if (location.kind == MediaLocation::Kind::kNone) return false;
  if (location.kind == MediaLocation::Kind::kFile && !FileExists(location.value)) {
    ShowMessageDialog(this, std::string("Error"), MissingMediaMessage(location));
    return false;
  }
  // Stopping the timer keeps a restart of the old passage from running on the new source.
  if (player == m_real_audio_player) repeat_timer_->stop();
  player->SetSource(Q(location.value));
  player->DoPlay();
  m_media_loaded = true;
  return true;
}

// A source the back end cannot play: the player is left stopped with nothing
// loaded, and the learner is told which source it was.
void TMainForm::ReportMediaError(TRealAudio* player, const QString& reason) {
  // An empty source means there is nothing to report, for example after an earlier error already
  // cleared it.
  const std::string source = S(player->GetSource());
  if (source.empty()) return;
  if (player == m_real_audio_player) repeat_timer_->stop();
  // The source text is saved before it is cleared, because the message is built from it.
  player->DoStop();
  player->SetSource(QString());
  ShowMessageDialog(this, std::string("Error"),
                    UnplayableMediaMessage(LocateMedia(source, "", "", ""), S(reason)));
}

// Because errors clear the source, a source that failed to play counts as not loaded.
bool TMainForm::StudyMediaLoaded() const { return !m_real_audio_player->GetSource().isEmpty(); }

void TMainForm::StopMediaPlayers() {
  // The timer does not exist until ConnectMediaPlayers has run.
  if (repeat_timer_) repeat_timer_->stop();
  m_real_video_control->DoStop();
  m_real_audio_player->DoStop();
}

// ---- the study player's passage -------------------------------------------------

void TMainForm::ApplyStudySteps(const PlayerSteps& steps) {
  // The edits are set first, then the player is moved, then it plays; seeking before playing makes
  // playback begin at the new position. The open dialog comes last.
  m_ud_realplay_beg_pos->SetPosition(steps.passage.start);
  m_ud_realplay_end_pos->SetPosition(steps.passage.end);
  if (steps.uncheck_repeat) m_cb_repeat->setChecked(false);
  if (steps.disable_start_edit) m_ed_realplay_beg_pos->setEnabled(false);
  if (steps.seek_ms) m_real_audio_player->SetPosition(*steps.seek_ms);
  if (steps.play) m_real_audio_player->DoPlay();
  if (steps.open_load_dialog) RunMediaOpenDialog(false);
}

void TMainForm::m_real_audio_playerPositionChange(qint64 position) {
  m_audio_position = position;
  // Past the end of a repeated passage: start it again after a second, without
  // holding up the window meanwhile.
  if (PassageEnded(m_cb_repeat->isChecked(), EditSeconds(m_ed_realplay_end_pos), position) &&
      !repeat_timer_->isActive())
    repeat_timer_->start();
}

void TMainForm::m_real_audio_playerPlayStateChange(int code) {
  // A pause or a stop by the learner (or a command) cancels a waiting repeat; the
  // stop at the end of the media does not.
  if (code != PlayStateCode(PlayState::kPlaying) && !m_real_audio_player->AtEnd()) repeat_timer_->stop();
  // Every play-state change is mirrored, including the stop at the end of the media.
  MirrorCommand(PlayStateCommand(code));
}

// Before the timer exists, no repeat can be pending.
bool TMainForm::RepeatPending() const { return repeat_timer_ && repeat_timer_->isActive(); }

void TMainForm::m_sb_record_realplay_beg_posClick() {
  // Records the start of the passage from the current position, checked against the media length.
  ApplyStudySteps(
      RecordStartingPosition({EditSeconds(m_ed_realplay_beg_pos), EditSeconds(m_ed_realplay_end_pos)},
                             m_audio_position, m_real_audio_player->GetLength()));
}

void TMainForm::m_sb_record_realplay_end_posClick() {
  // Records the end of the passage from the current position; no length is needed here.
  ApplyStudySteps(RecordEndingPosition(
      {EditSeconds(m_ed_realplay_beg_pos), EditSeconds(m_ed_realplay_end_pos)}, m_audio_position));
}

void TMainForm::m_ed_realplay_beg_posEnter() {
  ApplyStudySteps(
      EnterStartingPosition({EditSeconds(m_ed_realplay_beg_pos), EditSeconds(m_ed_realplay_end_pos)},
                            m_real_audio_player->GetLength(), StudyMediaLoaded() || m_first_activation));
}

void TMainForm::m_ed_realplay_end_posEnter() {
  ApplyStudySteps(
      EnterEndingPosition({EditSeconds(m_ed_realplay_beg_pos), EditSeconds(m_ed_realplay_end_pos)},
                          m_real_audio_player->GetLength()));
}

void TMainForm::m_sb_realplay_playClick() {
  // The waiting restart is cancelled so a manual play does not start a second time a second later.
  repeat_timer_->stop();
  ApplyStudySteps(
      PlayFromStartingPosition({EditSeconds(m_ed_realplay_beg_pos), EditSeconds(m_ed_realplay_end_pos)},
                               m_real_audio_player->GetLength(), StudyMediaLoaded()));
}

// ---- the video tab ------------------------------------------------------------------

void TMainForm::ApplyVideoSteps(const PlayerSteps& steps) {
  if (steps.seek_ms) m_real_video->SetPosition(*steps.seek_ms);
  if (steps.play) m_real_video->DoPlay();
  if (steps.open_load_dialog) RunMediaOpenDialog(true);
}

void TMainForm::m_real_videoPositionChange(qint64 position) { m_video_position = position; }

void TMainForm::m_sb_record_realvideo_posClick() {
  // The position in milliseconds becomes whole seconds, capped at the edit's maximum: 125400 ms
  // gives 125.
  m_ud_realvideo_pos->SetPosition(
      static_cast<int>(std::min<qint64>(m_video_position / 1000, kMaxEditSeconds)));
}

void TMainForm::m_ed_realvideo_posChange() {
  const int seconds = EditSeconds(m_ed_realvideo_pos);
  // The typed value is written back to the up-down, so both controls show the same seconds.
  m_ud_realvideo_pos->SetPosition(seconds);
  ApplyVideoSteps(EnterVideoPosition(seconds, m_real_video->GetLength()));
}

void TMainForm::m_sb_realvideo_playClick() {
  const int seconds = EditSeconds(m_ed_realvideo_pos);
  m_ud_realvideo_pos->SetPosition(seconds);
  // The video has no end position, so the passage end is 0. It counts as loaded when it has a
  // source.
  ApplyVideoSteps(PlayFromStartingPosition({seconds, 0}, m_real_video->GetLength(),
                                           !m_real_video->GetSource().isEmpty()));
}

// ---- commands and the study pane --------------------------------------------------

void TMainForm::RealAudioCommand(const std::string& code) {
  std::optional<PlayState> state = PlayStateOfCode(code);
  // An unknown code is ignored.
  if (!state) return;
  switch (*state) {
    case PlayState::kStopped:
      m_real_audio_player->DoStop();
      break;
    case PlayState::kPlaying:
      m_real_audio_player->DoPlay();
      break;
    case PlayState::kPaused:
      m_real_audio_player->DoPause();
      break;
  }
}

void TMainForm::AutoPauseStudyPlayer() {
  // Pausing happens only when auto pause is checked.
  if (m_cb_auto_pause->isChecked()) m_real_audio_player->DoPause();
}

void TMainForm::ResumeStudyPlayerAfterLookUp() {
  // Only a paused player resumes, so a player the learner stopped stays stopped after the look-up
  // dialog closes.
  if (m_cb_auto_resume->isChecked() && m_real_audio_player->GetPlayState() == PlayState::kPaused)
    m_real_audio_player->DoPlay();
}

}  // namespace sonorith
