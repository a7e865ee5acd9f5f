#pragma once
// The recorder's microphone: a QAudioSource on the default input, recording 16-bit
// mono PCM at 44 100 Hz into a CaptureBuffer. The source is opened, fed and closed on
// a thread of its own, so neither a slow sound server nor a busy GUI thread holds the
// other up: Start and Stop return at once, and Stop hands over what was captured so
// far. Failures and the length limit come back to the GUI thread as signals.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "audio/capture_buffer.h"
#include "audio/voice_recorder.h"

namespace sonorith {

class QtCaptureDevice : public QObject, public CaptureDevice {
  Q_OBJECT
 public:
  // Create on the GUI thread, after the QApplication.
  explicit QtCaptureDevice(QObject* parent = nullptr);
  ~QtCaptureDevice() override;

  bool Create() override;
  bool SetFormat(std::string* error) override;
  bool CanRecord() override;
  void StartRecording() override;
  std::vector<int16_t> StopRecording() override;
  void Close() override;
  size_t CapturedSince(size_t from, std::vector<int16_t>& out) override {
    return buffer_.CopySince(from, out);
  }

  static QAudioFormat RecordingFormat();
  // Called on the capture thread when the first bytes of a recording arrive (for
  // measuring how soon recording starts); set before recording.
  void SetFirstBytesHook(std::function<void()> hook);
  // Samples captured so far in the running recording.
  size_t CapturedSamples() const { return buffer_.Size(); }

 Q_SIGNALS:
  // The running recording failed (the input could not be opened or went away).
  void captureFailed(const QString& reason);
  // The running recording reached kMaxRecordingSeconds.
  void limitReached();

 private:
  class Worker;
  void OnFailed(int session, const QString& reason);
  void OnLimit(int session);

  QThread thread_;
  Worker* worker_ = nullptr;  // lives on thread_
  CaptureBuffer buffer_;
  QAudioDevice device_;
  std::atomic<int> session_{0};
  bool recording_ = false;
};

}  // namespace sonorith
