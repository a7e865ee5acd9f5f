#pragma once
// TRealAudio: a media player control. Its control set decides what it shows:
// "ControlPanel" play, pause and stop buttons, a position slider and the time;
// "ImageWindow" the picture. Controls of the same console name share one player
// (MediaConsole), so a picture and a control panel work as one.
#include <QString>
#include <QWidget>

#include <memory>

#include "media/play_state.h"

class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;

namespace sonorith {

class MediaConsole;
class TVideoPicture;

class TRealAudio : public QWidget {
  Q_OBJECT
 public:
  explicit TRealAudio(const QString& name, QWidget* parent = nullptr);
  ~TRealAudio() override;

  void SetControls(const QString& controls);
  QString GetControls() const { return controls_; }
  void SetConsole(const QString& console);
  QString GetConsole() const { return console_name_; }

  // A local file name or an address; empty: nothing loaded.
  void SetSource(const QString& source);
  QString GetSource() const;
  void DoPlay();
  void DoPause();
  void DoStop();
  qint64 GetLength() const;  // milliseconds; 0 while not known
  qint64 GetPosition() const;
  void SetPosition(qint64 ms);
  void SetLoop(bool loop);
  bool GetLoop() const;
  PlayState GetPlayState() const;
  // The media has played to its end.
  bool AtEnd() const;
  // How long a source may take to open before it counts as one that cannot be
  // played (milliseconds, for the whole console); 0: 10 s for a file, 30 s for an
  // address.
  void SetOpeningLimit(int ms);

  // The picture of an "ImageWindow" (null otherwise) and the shared player.
  TVideoPicture* VideoWidget() const { return video_; }
  QMediaPlayer* Player() const;

 Q_SIGNALS:
  void positionChange(qint64 ms);
  void playStateChange(int code);  // PlayStateCode of the new state
  void lengthChange(qint64 ms);
  // The source cannot be opened or played (reason in the back end's words); the
  // player has stopped.
  void mediaError(const QString& reason);

 private:
  void BuildControlPanel();
  void BuildImageWindow();
  void ClearControls();
  void Attach();
  void Detach();
  void ShowState();
  void ShowPosition(qint64 ms);

  QString controls_;
  QString console_name_;
  std::shared_ptr<MediaConsole> console_;
  QList<QMetaObject::Connection> connections_;
  // "ControlPanel"
  QToolButton* play_ = nullptr;
  QToolButton* pause_ = nullptr;
  QToolButton* stop_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* time_ = nullptr;
  bool showing_position_ = false;
  // "ImageWindow"
  TVideoPicture* video_ = nullptr;
};

}  // namespace sonorith
