/*
 * Records from an audio input into a CaptureBuffer while all QAudioSource work runs on a separate
 * thread. QtCaptureDevice, on the GUI thread, bumps an atomic session number on every start or
 * close and queues Start or Stop calls to the Worker. For each session the Worker builds a
 * BufferSink and a QAudioSource, and the sink copies every write into the shared buffer. Failures
 * and the buffer limit come back as queued signals tagged with their session; the GUI side drops
 * any that are stale or arrive after recording stopped.
 */
#include "audio/qt_capture_device.h"

#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

namespace sonorith {
namespace {

// Takes what the source writes and puts it into the buffer.
class BufferSink : public QIODevice {
 public:
  // A sink is made per session, so on_first fires at most once per recording, while on_limit fires
  // on every write the buffer reports as over its limit.
  BufferSink(CaptureBuffer& buffer, std::function<void()> on_first, std::function<void()> on_limit)
      : buffer_(buffer), on_first_(std::move(on_first)), on_limit_(std::move(on_limit)) {}

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (size <= 0) return 0;
    if (!got_bytes_) {
      got_bytes_ = true;
      if (on_first_) on_first_();
    }
    if (buffer_.AddBytes(data, static_cast<size_t>(size)) == CaptureBuffer::Append::kLimitReached &&
        on_limit_)
      on_limit_();
    return size;  // bytes past the limit or after a stop are dropped, not refused
  }

 private:
  CaptureBuffer& buffer_;
  std::function<void()> on_first_;
  std::function<void()> on_limit_;
  bool got_bytes_ = false;
};

// Empty for any other value, including no error; callers read empty as no failure.
QString ErrorText(QAudio::Error error) {
  switch (error) {
    case QAudio::OpenError:
      return QStringLiteral("The sound input could not be opened.");
    case QAudio::IOError:
      return QStringLiteral("The sound input stopped delivering sound.");
    case QAudio::FatalError:
      return QStringLiteral("The sound input is not available any more.");
    default:
      return QString();
  }
}

}  // namespace

// Owns the source of the running session; every slot runs on the capture thread.
class QtCaptureDevice::Worker : public QObject {
  Q_OBJECT
 public:
  explicit Worker(CaptureBuffer& buffer) : buffer_(buffer) {}
  ~Worker() override { StopSession(); }

  void SetFirstBytesHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(hook_mutex_);
    first_bytes_hook_ = std::move(hook);
  }

  // Copies the hook under the mutex because SetFirstBytesHook may run on the GUI thread meanwhile;
  // the session number rides in the limit signal so stale ones can be dropped.
  void Start(const QAudioDevice& device, int session) {
    StopSession();
    session_ = session;
    std::function<void()> first;
    {
      std::lock_guard<std::mutex> lock(hook_mutex_);
      first = first_bytes_hook_;
    }
    sink_ = new BufferSink(buffer_, first, [this, session] { Q_EMIT limit(session); });
    sink_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    source_ = new QAudioSource(device, RecordingFormat());
    // A short buffer: the first samples arrive soon and a stop loses little.
    source_->setBufferSize(RecordingFormat().bytesForDuration(10000));
    // Ordinary stops also land here; only a stop with a known error is reported, and only for the
    // current session.
    connect(source_, &QAudioSource::stateChanged, this, [this, session](QAudio::State state) {
      if (session != session_ || !source_) return;
      QString text = ErrorText(source_->error());
      if (state == QAudio::StoppedState && !text.isEmpty()) Q_EMIT failed(session, text);
    });
    source_->start(sink_);
    // A source that could not start is already in StoppedState; with no error text it is reported
    // as an open error.
    QString text = ErrorText(source_->error());
    if (source_->state() == QAudio::StoppedState)
      Q_EMIT failed(session, text.isEmpty() ? ErrorText(QAudio::OpenError) : text);
  }

  void Stop(int session) {
    if (session == session_) StopSession();
  }

  void StopSession() {
    if (source_) {
      // Disconnecting first keeps this stop from being reported as a failure; the source is
      // deleted before the sink it writes into.
      disconnect(source_, nullptr, this, nullptr);
      source_->stop();
      delete source_;
      source_ = nullptr;
    }
    delete sink_;
    sink_ = nullptr;
    session_ = 0;
  }

 Q_SIGNALS:
  void failed(int session, const QString& reason);
  void limit(int session);

 private:
  CaptureBuffer& buffer_;
  QAudioSource* source_ = nullptr;
  BufferSink* sink_ = nullptr;
  int session_ = 0;
  std::mutex hook_mutex_;
  std::function<void()> first_bytes_hook_;
};

// The queued connections make OnFailed and OnLimit run on this object's thread.
QtCaptureDevice::QtCaptureDevice(QObject* parent) : QObject(parent) {
  thread_.setObjectName(QStringLiteral("sonorith-capture"));
  worker_ = new Worker(buffer_);
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  connect(worker_, &Worker::failed, this, &QtCaptureDevice::OnFailed, Qt::QueuedConnection);
  connect(worker_, &Worker::limit, this, &QtCaptureDevice::OnLimit, Qt::QueuedConnection);
  thread_.start();
}

QtCaptureDevice::~QtCaptureDevice() {
  // Closing the buffer drops bytes still in flight; the session bump makes queued signals stale.
  buffer_.Close();
  session_.fetch_add(1);
  // The worker stops its source when the thread ends (it is deleted there).
  QMetaObject::invokeMethod(worker_, &Worker::StopSession, Qt::QueuedConnection);
  thread_.quit();
  thread_.wait();
}

QAudioFormat QtCaptureDevice::RecordingFormat() {
  QAudioFormat format;
  format.setSampleRate(kRecordingRate);
  format.setChannelCount(kRecordingChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

void QtCaptureDevice::SetFirstBytesHook(std::function<void()> hook) {
  worker_->SetFirstBytesHook(std::move(hook));
}

bool QtCaptureDevice::Create() {
  // A new session; what the previous one still delivers is dropped.
  Close();
  return true;
}

bool QtCaptureDevice::SetFormat(std::string* error) {
  // No input gives a null device, which passes here and makes CanRecord false.
  device_ = QMediaDevices::defaultAudioInput();
  if (!device_.isNull() && !device_.isFormatSupported(RecordingFormat())) {
    *error = "The sound input \"" + device_.description().toStdString() +
             "\" does not record 16-bit mono PCM at 44 100 Hz.";
    return false;
  }
  return true;
}

bool QtCaptureDevice::CanRecord() { return !device_.isNull(); }

void QtCaptureDevice::StartRecording() {
  // The buffer opens before the worker is asked to start, so the first bytes find it ready;
  // device_ is copied so the capture thread never reads it.
  const int session = session_.fetch_add(1) + 1;
  recording_ = true;
  buffer_.Start();
  const QAudioDevice device = device_;
  QMetaObject::invokeMethod(
      worker_, [this, device, session] { worker_->Start(device, session); }, Qt::QueuedConnection);
}

std::vector<int16_t> QtCaptureDevice::StopRecording() {
  recording_ = false;
  // Samples are handed over at once; the worker stops later and its last bytes are dropped by the
  // closed buffer.
  std::vector<int16_t> samples = buffer_.Close();
  const int session = session_.load();
  QMetaObject::invokeMethod(
      worker_, [this, session] { worker_->Stop(session); }, Qt::QueuedConnection);
  return samples;
}

void QtCaptureDevice::Close() {
  if (recording_) StopRecording();
  // Example: after a recording in session 3, this takes 3 and leaves session_ at 4, so late
  // signals tagged 3 are dropped, and the extra Stop(3) finds the worker already reset to session
  // 0.
  const int session = session_.fetch_add(1);
  QMetaObject::invokeMethod(
      worker_, [this, session] { worker_->Stop(session); }, Qt::QueuedConnection);
}

void QtCaptureDevice::OnFailed(int session, const QString& reason) {
  if (session != session_.load() || !recording_) return;
  Q_EMIT captureFailed(reason);
}

void QtCaptureDevice::OnLimit(int session) {
  if (session != session_.load() || !recording_) return;
  Q_EMIT limitReached();
}

}  // namespace sonorith

#include "qt_capture_device.moc"
