/*
 * TRealAudio is a widget that shows one control set, either a control panel or a video picture,
 * for the player of a named MediaConsole. Attach connects the player's signals to refresh the
 * controls and re-emit them; Detach undoes this and releases the video output. Both are paired
 * around every change of controls or console. ShowState works out button and slider states from
 * the player each time, and ShowPosition moves the slider and time label. The flag
 * showing_position_ separates slider changes made by the code from the user's, so only the user's
 * seek.
 */
#include "media/real_audio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <limits>

#include "media/media_console.h"
#include "media/media_time.h"
#include "media/video_picture.h"
#include "ui/qt_text.h"

namespace sonorith {
namespace {

// Any state not playing or paused reads as stopped.
PlayState StateOf(QMediaPlayer::PlaybackState state) {
  switch (state) {
    case QMediaPlayer::PlayingState:
      return PlayState::kPlaying;
    case QMediaPlayer::PausedState:
      return PlayState::kPaused;
    case QMediaPlayer::StoppedState:
      break;
  }
  return PlayState::kStopped;
}

// QSlider holds an int, so times are clamped to 0 through INT_MAX ms.
int SliderValue(qint64 ms) {
  return static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// The layout starts empty; SetControls fills it.
TRealAudio::TRealAudio(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
}

TRealAudio::~TRealAudio() { Detach(); }

// Detach comes before ClearControls so the player stops using the picture's sink before that
// widget is deleted. An unknown name leaves no controls.
void TRealAudio::SetControls(const QString& controls) {
  if (controls == controls_) return;
  Detach();
  ClearControls();
  controls_ = controls;
  if (controls == QLatin1String("ControlPanel"))
    BuildControlPanel();
  else if (controls == QLatin1String("ImageWindow"))
    BuildImageWindow();
  Attach();
}

void TRealAudio::SetConsole(const QString& console) {
  // Kept only when a console is already attached under this name; an empty or unresolved console_
  // is always looked up again.
  if (console_ && console == console_name_) return;
  Detach();
  console_name_ = console;
  console_ = MediaConsole::Named(console);
  Attach();
}

void TRealAudio::ClearControls() {
  // Deletes each child widget along with its layout item, so rebuilding leaves nothing behind.
  while (QLayoutItem* item = layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Reset so ShowState and ShowPosition see that there is no panel and skip it.
  play_ = pause_ = stop_ = nullptr;
  slider_ = nullptr;
  time_ = nullptr;
  video_ = nullptr;
}

void TRealAudio::BuildControlPanel() {
  auto button = [this](const char* name, QStyle::StandardPixmap icon, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    layout()->addWidget(b);
    return b;
  };
  play_ = button("m_sb_media_play", QStyle::SP_MediaPlay, QStringLiteral("Play"));
  pause_ = button("m_sb_media_pause", QStyle::SP_MediaPause, QStringLiteral("Pause"));
  stop_ = button("m_sb_media_stop", QStyle::SP_MediaStop, QStringLiteral("Stop"));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("m_tb_media_position"));
  slider_->setToolTip(QStringLiteral("Position"));
  slider_->setMinimumWidth(80);
  layout()->addWidget(slider_);
  static_cast<QHBoxLayout*>(layout())->setStretchFactor(slider_, 1);
  time_ = new QLabel(this);
  time_->setObjectName(QStringLiteral("m_pl_media_time"));
  // Wide enough for the longest progress text, so the layout does not jump as the time grows.
  time_->setMinimumWidth(time_->fontMetrics().horizontalAdvance(QStringLiteral("0:00:00 / 0:00:00  ")));
  time_->setAlignment(Qt::AlignCenter);
  layout()->addWidget(time_);

  connect(play_, &QToolButton::clicked, this, &TRealAudio::DoPlay);
  connect(pause_, &QToolButton::clicked, this, &TRealAudio::DoPause);
  connect(stop_, &QToolButton::clicked, this, &TRealAudio::DoStop);
  // A drag seeks when released; clicks beside the handle and keys seek at once.
  connect(slider_, &QSlider::sliderReleased, this, [this] { SetPosition(slider_->value()); });
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    // Changes set by ShowPosition and ShowState are ignored, and so are changes during a drag; the
    // release seeks once.
    if (!showing_position_ && !slider_->isSliderDown()) SetPosition(value);
  });
}

void TRealAudio::BuildImageWindow() {
  video_ = new TVideoPicture(this);
  layout()->addWidget(video_);
}

void TRealAudio::Attach() {
  if (!console_) return;
  QMediaPlayer* player = console_->Player();
  // The picture becomes the shared player's output, replacing any other picture's.
  if (video_) player->setVideoOutput(video_->Sink());
  // Each connection is kept so Detach can cut exactly these and no others.
  connections_ << connect(player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
    ShowPosition(ms);
    Q_EMIT positionChange(ms);
  });
  connections_ << connect(player, &QMediaPlayer::playbackStateChanged, this,
                          [this](QMediaPlayer::PlaybackState state) {
                            ShowState();
                            Q_EMIT playStateChange(PlayStateCode(StateOf(state)));
                          });
  connections_ << connect(player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
    ShowState();
    Q_EMIT lengthChange(ms);
  });
  connections_ << connect(player, &QMediaPlayer::sourceChanged, this, [this] { ShowState(); });
  connections_ << connect(player, &QMediaPlayer::seekableChanged, this, [this] { ShowState(); });
  connections_ << connect(console_.get(), &MediaConsole::failed, this, [this](const QString& reason) {
    ShowState();
    Q_EMIT mediaError(reason);
  });
  // Brings the controls in line with a player that may already be loaded or playing.
  ShowState();
}

void TRealAudio::Detach() {
  for (const auto& connection : connections_) disconnect(connection);
  connections_.clear();
  // Cleared only while the player still shows this picture; another control may have taken the
  // output since.
  if (console_ && video_ && console_->Player()->videoSink() == video_->Sink())
    console_->Player()->setVideoOutput(nullptr);
}

void TRealAudio::ShowState() {
  const bool loaded = console_ && !console_->Source().isEmpty();
  // Without a source, the last frame would otherwise stay on the picture.
  if (video_ && !loaded) video_->Clear();
  // play_ is set only with a control panel, and pause_, stop_ and slider_ with it.
  if (!play_) return;
  const PlayState state = GetPlayState();
  play_->setEnabled(loaded && state != PlayState::kPlaying);
  pause_->setEnabled(state == PlayState::kPlaying);
  stop_->setEnabled(state != PlayState::kStopped);
  const qint64 length = GetLength();
  // Seeking needs a known length and a seekable source.
  slider_->setEnabled(loaded && length > 0 && console_->Player()->isSeekable());
  // setRange can clamp the value and emit valueChanged; the flag keeps that from seeking.
  showing_position_ = true;
  slider_->setRange(0, SliderValue(length));
  showing_position_ = false;
  ShowPosition(GetPosition());
}

void TRealAudio::ShowPosition(qint64 ms) {
  if (!time_) return;
  // During a drag, the handle stays under the user; only the time label follows the player.
  if (!slider_->isSliderDown()) {
    showing_position_ = true;
    slider_->setValue(SliderValue(ms));
    showing_position_ = false;
  }
  time_->setText(Q(FormatMediaProgress(ms, GetLength())));
}

void TRealAudio::SetSource(const QString& source) {
  if (console_) console_->SetSource(source);
}

QString TRealAudio::GetSource() const { return console_ ? console_->Source() : QString(); }

void TRealAudio::DoPlay() {
  // Without a source this does nothing, so the play button cannot start an empty player.
  if (console_ && !console_->Source().isEmpty()) console_->Player()->play();
}

void TRealAudio::DoPause() {
  if (console_ && GetPlayState() == PlayState::kPlaying) console_->Player()->pause();
}

void TRealAudio::DoStop() {
  if (console_) console_->Player()->stop();
}

qint64 TRealAudio::GetLength() const {
  // The player may report a negative duration while the length is not known; it reads as 0.
  return console_ ? std::max<qint64>(0, console_->Player()->duration()) : 0;
}

qint64 TRealAudio::GetPosition() const { return console_ ? console_->Player()->position() : 0; }

// Kept inside the media once its length is known.
void TRealAudio::SetPosition(qint64 ms) {
  if (!console_ || console_->Source().isEmpty()) return;
  const qint64 length = GetLength();
  // An unknown length uses ms itself as the top, so only negatives change; with length 60000,
  // 90000 gives 60000.
  console_->Player()->setPosition(std::clamp<qint64>(ms, 0, length > 0 ? length : ms));
}

void TRealAudio::SetLoop(bool loop) {
  // Infinite loops restart at the end of the media, which is separate from the passage repeat in
  // PassageEnded.
  if (console_) console_->Player()->setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

bool TRealAudio::GetLoop() const { return console_ && console_->Player()->loops() == QMediaPlayer::Infinite; }

PlayState TRealAudio::GetPlayState() const {
  return console_ ? StateOf(console_->Player()->playbackState()) : PlayState::kStopped;
}

bool TRealAudio::AtEnd() const {
  return console_ && console_->Player()->mediaStatus() == QMediaPlayer::EndOfMedia;
}

void TRealAudio::SetOpeningLimit(int ms) {
  if (console_) console_->SetOpeningLimit(ms);
}

QMediaPlayer* TRealAudio::Player() const { return console_ ? console_->Player() : nullptr; }

}  // namespace sonorith
