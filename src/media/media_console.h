#pragma once
// One media player (QMediaPlayer with its sound output) shared by every
// TRealAudio of the same console name, so a picture and a control panel placed
// apart are one player. It remembers its source and reports a source that cannot
// be played once, after stopping.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

#include <memory>

namespace sonorith {

class MediaConsole : public QObject {
  Q_OBJECT
 public:
  // The console of that name, made when none is alive; an empty name gets a
  // console of its own.
  static std::shared_ptr<MediaConsole> Named(const QString& name);
  ~MediaConsole() override;

  QMediaPlayer* Player() { return &player_; }
  const QMediaPlayer* Player() const { return &player_; }
  // A local file name or an address; empty unloads.
  void SetSource(const QString& source);
  const QString& Source() const { return source_; }

 Q_SIGNALS:
  // The source cannot be opened or played; the player has stopped.
  void failed(const QString& reason);

 private:
  MediaConsole();
  void Fail(const QString& reason);

  QMediaPlayer player_;
  QAudioOutput output_;
  QString source_;
  int generation_ = 0;  // counts sources, so a late report of an old one is dropped
  int reported_generation_ = -1;
};

}  // namespace sonorith
