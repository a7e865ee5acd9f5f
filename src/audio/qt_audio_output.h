#pragma once
// Feeds a PlaybackEngine to the sound server through a QAudioSink in push mode. The
// stream stays connected for the life of the device. While something plays it is kept
// a short buffer ahead; once everything has been heard nothing more is written, so the
// stream runs dry and waits, and the next sound (woken by Wake) fills the buffer at
// once and starts without queued silence ahead of it. After a long silence the stream
// is also suspended, so the sound card may rest. Lives on the audio thread: every slot
// runs there.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/playback_engine.h"

class QAudioSink;
class QIODevice;

namespace sonorith {

class QtAudioOutput : public QObject {
  Q_OBJECT
 public:
  // Buffer kept ahead of the listener, and how often it is topped up.
  static constexpr int kBufferMs = 40;
  static constexpr int kFeedIntervalMs = 10;
  // Silence after which the stream is suspended.
  static constexpr int kIdleSuspendMs = 60000;

  explicit QtAudioOutput(PlaybackEngine& engine);
  ~QtAudioOutput() override;

  // Thread-safe: asks the audio thread to Open the device, and returns at once.
  void RequestOpen(const QAudioDevice& device);
  // Thread-safe: asks the audio thread for SetIdleSuspendMs, and returns at once.
  void RequestIdleSuspendMs(int ms);
  // Thread-safe: whether a live stream is open, and whether it waits for Wake.
  bool IsLive() const { return live_.load(); }
  bool IsResting() const { return resting_.load(); }
  bool IsSuspended() const { return suspended_.load(); }

 public Q_SLOTS:
  // Opens a stream on the device (closing any open one); a null device means none.
  // Emits Opened either way.
  void Open(const QAudioDevice& device);
  void Close();
  // Starts feeding a resting stream (resuming it if suspended) at once.
  void Wake();
  // How long a resting stream waits before it is suspended.
  void SetIdleSuspendMs(int ms);
  // Raises the calling (audio) thread's priority where the system allows it.
  void RaiseThreadPriority();

 Q_SIGNALS:
  // Open has finished: live tells whether a stream is open now.
  void Opened(bool live);
  // The stream failed (the sound server went away); the owner may try another device.
  void Lost();

 private:
  // The requests above, on the audio thread: what they carry is handed over under
  // request_mutex_ (not in a queued call's captures).
  void OpenRequested();
  void IdleSuspendRequested();
  void OpenStream(const QAudioDevice& device);
  void Feed();
  bool Busy() const;
  void Rest();
  void Suspend();
  void OnStateChanged();
  static QAudioFormat ChooseFormat(const QAudioDevice& device);

  PlaybackEngine& engine_;
  QAudioSink* sink_ = nullptr;
  QIODevice* io_ = nullptr;
  QAudioFormat format_;
  QTimer feed_timer_;
  QTimer suspend_timer_;
  std::vector<float> mix_;
  QByteArray pending_;  // converted bytes the sink has not taken yet
  std::atomic<bool> live_{false};
  std::atomic<bool> resting_{false};  // not fed until Wake
  std::atomic<bool> suspended_{false};
  std::mutex request_mutex_;
  QAudioDevice requested_device_;  // request_mutex_
  std::atomic<int> requested_idle_ms_{kIdleSuspendMs};
};

}  // namespace sonorith
