/*
 * Named keeps weak references by name, so every holder of a name shares one player while any
 * holder lives. The constructor routes player errors, invalid media and the opening timer into
 * Fail. Fail posts at most one failed signal per source. SetSource advances the source count,
 * starts the opening timer and hands the player its source.
 */
#include "media/media_console.h"

#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <map>

#include "media/media_source.h"
#include "ui/qt_text.h"

namespace sonorith {

std::shared_ptr<MediaConsole> MediaConsole::Named(const QString& name) {
  // Entries are never erased; an expired one is replaced on the next request for its name.
  static std::map<QString, std::weak_ptr<MediaConsole>> consoles;
  // The constructor is private, so make_shared cannot reach it.
  if (name.isEmpty()) return std::shared_ptr<MediaConsole>(new MediaConsole);
  if (auto alive = consoles[name].lock()) return alive;
  std::shared_ptr<MediaConsole> console(new MediaConsole);
  consoles[name] = console;
  return console;
}

MediaConsole::MediaConsole() {
  player_.setAudioOutput(&output_);
  connect(&player_, &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error error, const QString& text) {
            if (error != QMediaPlayer::NoError) Fail(text);
          });
  connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    // Any status other than loading ends the wait for opening.
    if (status != QMediaPlayer::LoadingMedia) opening_.stop();
    if (status == QMediaPlayer::InvalidMedia) Fail(player_.errorString());
  });
  opening_.setSingleShot(true);
  connect(&opening_, &QTimer::timeout, this, [this] {
    if (player_.mediaStatus() == QMediaPlayer::LoadingMedia)
      Fail(QStringLiteral("It did not open within %1 seconds; it may be damaged, incomplete or out of reach.")
               .arg(std::max(1, opening_.interval() / 1000)));
  });
}

MediaConsole::~MediaConsole() {
  opening_.stop();
  player_.stop();
  player_.setVideoOutput(nullptr);
}

void MediaConsole::SetSource(const QString& source) {
  // Counted first, so a report still pending for the previous source is dropped.
  ++generation_;
  source_ = source;
  opening_.stop();
  if (source.isEmpty()) {
    player_.setSource(QUrl());
    return;
  }
  // A source containing "://" is an address; anything else is a local path.
  const bool address = source.contains(QStringLiteral("://"));
  const QUrl url = address ? QUrl(source) : QUrl::fromLocalFile(source);
  if (url.isLocalFile() && IsSpecialFile(S(url.toLocalFile()))) {
    player_.setSource(QUrl());
    Fail(QStringLiteral("It is not a regular file."));
    return;
  }
  // Example: no limit set and an address gives 30000 ms.
  opening_.start(opening_limit_ms_ > 0 ? opening_limit_ms_ : address ? kAddressOpenMs : kFileOpenMs);
  player_.setSource(url);
  // The back end may settle or fail inside setSource, leaving nothing to time.
  if (player_.mediaStatus() != QMediaPlayer::LoadingMedia) opening_.stop();
}

// Reported after the back end's own signal has returned, once per source.
void MediaConsole::Fail(const QString& reason) {
  const int generation = generation_;
  // A zero-delay timer sends the signal after the back end's handler has returned; the count is
  // captured now.
  QTimer::singleShot(0, this, [this, generation, reason] {
    // Dropped when the source has changed since, or this source has already been reported.
    if (generation != generation_ || reported_generation_ == generation_) return;
    reported_generation_ = generation_;
    player_.stop();
    Q_EMIT failed(reason.isEmpty() ? player_.errorString() : reason);
  });
}

}  // namespace sonorith
