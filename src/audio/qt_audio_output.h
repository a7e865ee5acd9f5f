#pragma once
// Feeds a PlaybackEngine to the sound server through a QAudioSink in push mode. The
// stream is kept running (silence when nothing plays) so that a new sound only waits
// for the short buffer ahead of it; after a long silence it is suspended and the next
// sound resumes it. Lives on the audio thread: every slot runs there.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

#include "audio/playback_engine.h"

class QAudioSink;
class QIODevice;

namespace sonorith {

class QtAudioOutput : public QObject {
  Q_OBJECT
 public:
  // Buffer kept ahead of the listener, and how often it is topped up.
  static constexpr int kBufferMs = 20;
  static constexpr int kFeedIntervalMs = 5;
  // Silence after which the stream is suspended.
  static constexpr int kIdleSuspendMs = 60000;

  explicit QtAudioOutput(PlaybackEngine& engine);
  ~QtAudioOutput() override;

  // Thread-safe: whether a live stream is open, and whether it is suspended.
  bool IsLive() const { return live_.load(); }
  bool IsSuspended() const { return suspended_.load(); }

 public Q_SLOTS:
  // Opens a stream on the device (closing any open one); a null device means none.
  void Open(const QAudioDevice& device);
  void Close();
  // Resumes a suspended stream and tops it up at once.
  void Wake();

 Q_SIGNALS:
  // The stream failed (the sound server went away); the owner may try another device.
  void Lost();

 private:
  void Feed();
  bool Busy() const;
  void OnStateChanged();
  static QAudioFormat ChooseFormat(const QAudioDevice& device);

  PlaybackEngine& engine_;
  QAudioSink* sink_ = nullptr;
  QIODevice* io_ = nullptr;
  QAudioFormat format_;
  QTimer feed_timer_;
  QElapsedTimer idle_;
  std::vector<float> mix_;
  QByteArray pending_;  // converted bytes the sink has not taken yet
  std::atomic<bool> live_{false};
  std::atomic<bool> suspended_{false};
};

}  // namespace sonorith
