// Builds the media players' controls: the study player's two rows above the
// study pane, and the video tab (picture, control panel, position row).
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "app/main_form.h"
#include "media/real_audio.h"
#include "media/up_down.h"
#include "web/cpp_web_browser.h"

namespace sonorith {
namespace {

// Creates a tool button parented to parent and does not add it to any layout. SP_CustomBase is the
// default and means "no icon": such a button shows only its text. Any other standard pixmap is
// fetched from the parent's style and shown with the text beside it.
QToolButton* MediaButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                         QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(hint);
  // The "Mark" buttons leave the default in place, so they stay text-only; the Load and Play
  // buttons pass a real icon.
  if (icon != QStyle::SP_CustomBase) {
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  return button;
}

// An edit of whole seconds with its up-down arrows, after a label.
QLineEdit* SecondsEdit(QWidget* parent, QBoxLayout* row, const QString& label, const char* edit_name,
                       const char* up_down_name, const QString& hint, TUpDown*& up_down) {
  // The label is added before the edit, so the row reads label, edit, arrows.
  row->addWidget(new QLabel(label, parent));
  auto* edit = new QLineEdit(QStringLiteral("0"), parent);
  edit->setObjectName(QString::fromLatin1(edit_name));
  edit->setToolTip(hint);
  edit->setAlignment(Qt::AlignRight);
  // Width is seven zero digits in the edit's font plus 10 pixels. For example, with 8-pixel digits
  // it is 66 pixels, whatever the field holds.
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 10);
  // up_down is an out-parameter. Assigning through the reference stores the new TUpDown straight
  // into the caller's member, which is built with the edit it belongs to.
  up_down = new TUpDown(QString::fromLatin1(up_down_name), edit, parent);
  up_down->setToolTip(hint);
  row->addWidget(edit);
  row->addWidget(up_down);
  return edit;
}

// The new row is appended to the column, which takes ownership of it. Callers then fill it left to
// right.
QBoxLayout* Row(QBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  column->addLayout(row);
  return row;
}

}  // namespace

// Precondition: the study browser, its parent's layout and the video tab already exist, and that
// parent's layout must be a box layout for the cast to yield one. The connections come last
// because they need the widgets both builders create.
void TMainForm::BuildMediaPlayers() {
  auto* pane_layout = qobject_cast<QBoxLayout*>(m_browser_study_online->parentWidget()->layout());
  // Inserting at the browser's own index puts the player just above it. For example, a browser at
  // index 0 moves to 1 and the player takes 0.
  pane_layout->insertWidget(pane_layout->indexOf(m_browser_study_online),
                            BuildStudyPlayer(m_tb_study_English_online));
  BuildVideoPlayer();
  ConnectMediaPlayers();
}

// Builds the study player into m_pl_real_audio and returns that widget; the caller decides where
// it goes. Row one holds the load button and the player. Row two holds the start and end edits
// with their Mark buttons, Play, and three check boxes.
QWidget* TMainForm::BuildStudyPlayer(QWidget* parent) {
  m_pl_real_audio = new QWidget(parent);
  m_pl_real_audio->setObjectName(QStringLiteral("m_pl_real_audio"));
  auto* column = new QVBoxLayout(m_pl_real_audio);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);

  QBoxLayout* player_row = Row(column);
  m_sb_load_audio_file = MediaButton(m_pl_real_audio, "m_sb_load_audio_file", QStringLiteral("Load..."),
                                     QStringLiteral("Load the audio file."), QStyle::SP_DialogOpenButton);
  player_row->addWidget(m_sb_load_audio_file);
  m_real_audio_player = new TRealAudio(QStringLiteral("m_real_audio_player"), m_pl_real_audio);
  m_real_audio_player->SetControls(QStringLiteral("ControlPanel"));
  m_real_audio_player->SetConsole(QStringLiteral("video2"));
  // Stretch 1 gives the player all the width the fixed-size load button leaves.
  player_row->addWidget(m_real_audio_player, 1);

  QBoxLayout* passage_row = Row(column);
  // The edit goes into m_ed_realplay_beg_pos, and its arrows land in m_ud_realplay_beg_pos through
  // the out-parameter.
  m_ed_realplay_beg_pos = SecondsEdit(
      m_pl_real_audio, passage_row, QStringLiteral("Start (s)"), "m_ed_realplay_beg_pos",
      "m_ud_realplay_beg_pos", QStringLiteral("The starting position in seconds"), m_ud_realplay_beg_pos);
  m_sb_record_realplay_beg_pos =
      MediaButton(m_pl_real_audio, "m_sb_record_realplay_beg_pos", QStringLiteral("Mark"),
                  QStringLiteral("Record as the starting position"));
  passage_row->addWidget(m_sb_record_realplay_beg_pos);
  // The 8-pixel gaps set the start group, the end group, Play and the check boxes apart.
  passage_row->addSpacing(8);
  m_ed_realplay_end_pos = SecondsEdit(
      m_pl_real_audio, passage_row, QStringLiteral("End (s)"), "m_ed_realplay_end_pos",
      "m_ud_realplay_end_pos", QStringLiteral("The ending position in seconds"), m_ud_realplay_end_pos);
  m_sb_record_realplay_end_pos =
      MediaButton(m_pl_real_audio, "m_sb_record_realplay_end_pos", QStringLiteral("Mark"),
                  QStringLiteral("Record as the ending position"));
  passage_row->addWidget(m_sb_record_realplay_end_pos);
  passage_row->addSpacing(8);
  m_sb_realplay_play =
      MediaButton(m_pl_real_audio, "m_sb_realplay_play", QStringLiteral("Play from start"),
                  QStringLiteral("Play from the recorded starting position"), QStyle::SP_MediaSeekBackward);
  passage_row->addWidget(m_sb_realplay_play);
  passage_row->addSpacing(8);
  m_cb_repeat = new QCheckBox(QStringLiteral("Repeat"), m_pl_real_audio);
  m_cb_repeat->setObjectName(QStringLiteral("m_cb_repeat"));
  m_cb_repeat->setToolTip(QStringLiteral("Repeat the passage between the starting and the ending position"));
  m_cb_auto_pause = new QCheckBox(QStringLiteral("Auto Pause"), m_pl_real_audio);
  m_cb_auto_pause->setObjectName(QStringLiteral("m_cb_auto_pause"));
  m_cb_auto_pause->setToolTip(QStringLiteral("Pause the player when you select a text in the page"));
  m_cb_auto_resume = new QCheckBox(QStringLiteral("Auto Resume"), m_pl_real_audio);
  m_cb_auto_resume->setObjectName(QStringLiteral("m_cb_auto_resume"));
  m_cb_auto_resume->setToolTip(QStringLiteral("Play on after looking a word up or saying it"));
  // The three boxes go after the play button, in this order.
  for (QCheckBox* box : {m_cb_repeat, m_cb_auto_pause, m_cb_auto_resume}) passage_row->addWidget(box);
  // The trailing stretch keeps every control packed to the left when the pane is wide.
  passage_row->addStretch(1);
  return m_pl_real_audio;
}

// Lays out the video tab page directly, stacking the picture, the control panel and the position
// row. Constructing the QVBoxLayout with the tab makes it the tab's layout, so the tab must not
// already have one.
void TMainForm::BuildVideoPlayer() {
  auto* column = new QVBoxLayout(m_ts_studying_video);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  // The picture and the control panel are two TRealAudio objects given the same console name,
  // "video", but different controls strings.
  m_real_video = new TRealAudio(QStringLiteral("m_real_video"), m_ts_studying_video);
  m_real_video->SetControls(QStringLiteral("ImageWindow"));
  m_real_video->SetConsole(QStringLiteral("video"));
  // Stretch 1 gives the picture all the height the control panel and the position row leave.
  column->addWidget(m_real_video, 1);
  m_real_video_control = new TRealAudio(QStringLiteral("m_real_video_control"), m_ts_studying_video);
  m_real_video_control->SetControls(QStringLiteral("ControlPanel"));
  m_real_video_control->SetConsole(QStringLiteral("video"));
  column->addWidget(m_real_video_control);

  QBoxLayout* row = Row(column);
  m_sb_load_video = MediaButton(m_ts_studying_video, "m_sb_load_video", QStringLiteral("Load..."),
                                QStringLiteral("Load the video file."), QStyle::SP_DialogOpenButton);
  row->addWidget(m_sb_load_video);
  row->addSpacing(8);
  // Like the study player's start edit, but alone: this row has one position, one Mark and one
  // Play button.
  m_ed_realvideo_pos = SecondsEdit(m_ts_studying_video, row, QStringLiteral("Position (s)"),
                                   "m_ed_realvideo_pos", "m_ud_realvideo_pos",
                                   QStringLiteral("The starting position in seconds"), m_ud_realvideo_pos);
  m_sb_record_realvideo_pos =
      MediaButton(m_ts_studying_video, "m_sb_record_realvideo_pos", QStringLiteral("Mark"),
                  QStringLiteral("Record as the starting position"));
  row->addWidget(m_sb_record_realvideo_pos);
  m_sb_realvideo_play =
      MediaButton(m_ts_studying_video, "m_sb_realvideo_play", QStringLiteral("Play from start"),
                  QStringLiteral("Play from the recorded starting position"), QStyle::SP_MediaSeekBackward);
  row->addWidget(m_sb_realvideo_play);
  // The stretch keeps the row's controls at the left.
  row->addStretch(1);
}

}  // namespace sonorith
