#pragma once
// One media player (QMediaPlayer with its sound output) shared by every
// TRealAudio of the same console name, so a picture and a control panel placed
// apart are one player. It remembers its source and reports a source that cannot
// be played once, after stopping. A source still opening after a while (a file
// the back end keeps reading without end, a server that never answers) counts as
// one that cannot be played, so the player never hangs in "loading".
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QTimer>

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

  // How long a local file and an address may take to open; SetOpeningLimit sets
  // one limit for both (0: these).
  static constexpr int kFileOpenMs = 10000;
  static constexpr int kAddressOpenMs = 30000;
  void SetOpeningLimit(int ms) { opening_limit_ms_ = ms; }

 Q_SIGNALS:
  // The source cannot be opened or played; the player has stopped.
  void failed(const QString& reason);

 private:
  MediaConsole();
  void Fail(const QString& reason);

  QMediaPlayer player_;
  QAudioOutput output_;
  QString source_;
  QTimer opening_;  // runs while the source opens
  int opening_limit_ms_ = 0;
  int generation_ = 0;  // counts sources, so a late report of an old one is dropped
  int reported_generation_ = -1;
};

}  // namespace sonorith
