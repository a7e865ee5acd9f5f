/*
 * Lives on the audio thread. OpenStream sizes a push-mode QAudioSink to kBufferMs, attaches the
 * engine in the sink's format, and starts a timer that runs Feed every kFeedIntervalMs. Feed
 * renders into the sink's free space, converts to its sample format, and reports the heard
 * position from processedUSecs. When nothing plays, Rest stops the timer and arms the suspend
 * timer; Wake undoes both. Close detaches the engine, which then ends sounds by the clock.
 */
#include "audio/qt_audio_output.h"

#include <QAudioSink>
#include <QIODevice>

#include <algorithm>
#include <cmath>

#include "utils/thread_priority.h"

namespace sonorith {

QtAudioOutput::QtAudioOutput(PlaybackEngine& engine)
    : engine_(engine), feed_timer_(this), suspend_timer_(this) {
  feed_timer_.setTimerType(Qt::PreciseTimer);
  feed_timer_.setInterval(kFeedIntervalMs);
  connect(&feed_timer_, &QTimer::timeout, this, &QtAudioOutput::Feed);
  suspend_timer_.setSingleShot(true);
  suspend_timer_.setInterval(kIdleSuspendMs);
  connect(&suspend_timer_, &QTimer::timeout, this, &QtAudioOutput::Suspend);
}

QtAudioOutput::~QtAudioOutput() { Close(); }

void QtAudioOutput::RaiseThreadPriority() { RaiseCurrentThreadPriority(); }

// A device preferring 6 channels at 48000 Hz gets 2 channels at 48000 Hz, and a rate outside 8000
// to 192000 Hz becomes 44100 Hz. Int16 is tried first; Float is used when the device does not
// support Int16.
QAudioFormat QtAudioOutput::ChooseFormat(const QAudioDevice& device) {
  QAudioFormat preferred = device.preferredFormat();
  QAudioFormat format;
  int rate = preferred.sampleRate();
  format.setSampleRate(rate >= 8000 && rate <= 192000 ? rate : 44100);
  format.setChannelCount(std::clamp(preferred.channelCount(), 1, 2));
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) format.setSampleFormat(QAudioFormat::Float);
  return format;
}

void QtAudioOutput::RequestOpen(const QAudioDevice& device) {
  {
    std::lock_guard<std::mutex> lock(request_mutex_);
    requested_device_ = device;
  }
  // Only the latest device is kept: when several requests are queued, each OpenRequested opens the
  // last one stored.
  QMetaObject::invokeMethod(this, &QtAudioOutput::OpenRequested, Qt::QueuedConnection);
}

void QtAudioOutput::OpenRequested() {
  QAudioDevice device;
  {
    std::lock_guard<std::mutex> lock(request_mutex_);
    device = requested_device_;
  }
  Open(device);
}

void QtAudioOutput::RequestIdleSuspendMs(int ms) {
  requested_idle_ms_.store(ms);
  QMetaObject::invokeMethod(this, &QtAudioOutput::IdleSuspendRequested, Qt::QueuedConnection);
}

void QtAudioOutput::IdleSuspendRequested() { SetIdleSuspendMs(requested_idle_ms_.load()); }

void QtAudioOutput::Open(const QAudioDevice& device) {
  OpenStream(device);
  Q_EMIT Opened(live_.load());
}

void QtAudioOutput::OpenStream(const QAudioDevice& device) {
  Close();
  if (device.isNull()) return;
  format_ = ChooseFormat(device);
  sink_ = new QAudioSink(device, format_);  // no parent: deleted by Close only
  // bytesForDuration takes microseconds. At 48000 Hz stereo Int16, 40 ms is 1920 frames of 4
  // bytes, or 7680 bytes.
  sink_->setBufferSize(format_.bytesForDuration(kBufferMs * 1000));
  io_ = sink_->start();
  if (!io_ || sink_->state() == QAudio::StoppedState) {
    delete sink_;
    sink_ = nullptr;
    io_ = nullptr;
    return;
  }
  // Queued: the sink must not be deleted inside its own signal.
  connect(sink_, &QAudioSink::stateChanged, this, &QtAudioOutput::OnStateChanged, Qt::QueuedConnection);
  OutputFormat engine_format;
  engine_format.rate = format_.sampleRate();
  engine_format.channels = format_.channelCount();
  // AttachOutput restarts the engine's frame counts at 0, matching the new sink's processedUSecs.
  engine_.AttachOutput(engine_format);
  pending_.clear();
  live_.store(true);
  resting_.store(false);
  suspended_ = false;
  Feed();
  feed_timer_.start();
}

void QtAudioOutput::Close() {
  feed_timer_.stop();
  suspend_timer_.stop();
  // The exchange makes DetachOutput run only once, even when Close is called again, as it is from
  // the destructor.
  if (live_.exchange(false)) engine_.DetachOutput();
  resting_.store(false);
  suspended_ = false;
  if (sink_) {
    disconnect(sink_, nullptr, this, nullptr);
    sink_->stop();
    delete sink_;
  }
  sink_ = nullptr;
  io_ = nullptr;
  pending_.clear();
}

void QtAudioOutput::Wake() {
  // Returns unless the stream is resting, so a queued Wake that arrives after feeding has already
  // resumed does nothing.
  if (!sink_ || !resting_.load()) return;
  suspend_timer_.stop();
  if (suspended_) sink_->resume();
  suspended_ = false;
  resting_.store(false);
  Feed();
  feed_timer_.start();
}

// Everything has been heard: stop writing and let the stream run dry. The flag is
// raised before the last look at the engine, so a sound started meanwhile is either
// seen here or sees the flag and calls Wake.
void QtAudioOutput::Rest() {
  resting_.store(true);
  if (Busy()) {
    resting_.store(false);
    return;
  }
  feed_timer_.stop();
  suspend_timer_.start();
}

void QtAudioOutput::SetIdleSuspendMs(int ms) { suspend_timer_.setInterval(ms); }

void QtAudioOutput::Suspend() {
  if (sink_ && resting_.load() && !suspended_) {
    sink_->suspend();
    suspended_ = true;
  }
}

void QtAudioOutput::OnStateChanged() {
  // Idle is only an underrun; Stopped with an error means the stream is gone.
  if (!sink_ || sink_->state() != QAudio::StoppedState || sink_->error() == QAudio::NoError) return;
  Close();
  Q_EMIT Lost();
}

void QtAudioOutput::Feed() {
  if (!sink_ || !io_ || resting_.load()) return;
  const int bytes_per_frame = format_.bytesPerFrame();
  const int channels = format_.channelCount();

  // Bytes converted earlier that the sink could not take go first.
  if (!pending_.isEmpty()) {
    qint64 taken = io_->write(pending_);
    if (taken > 0) pending_.remove(0, static_cast<qsizetype>(taken));
    // While any bytes are left, no new frames are rendered this round; they would only have to
    // queue behind the pending ones.
    if (!pending_.isEmpty()) return;
  }

  // At 48000 Hz stereo Int16, 7680 free bytes are 1920 frames to render.
  const qint64 frames = sink_->bytesFree() / bytes_per_frame;
  if (frames > 0) {
    mix_.resize(static_cast<size_t>(frames * channels));
    engine_.Render(mix_.data(), frames);
    QByteArray bytes(static_cast<qsizetype>(frames * bytes_per_frame), Qt::Uninitialized);
    if (format_.sampleFormat() == QAudioFormat::Int16) {
      auto* out = reinterpret_cast<int16_t*>(bytes.data());
      for (size_t i = 0; i < mix_.size(); ++i) {
        float v = std::clamp(mix_[i], -1.0f, 1.0f);
        // Samples are clamped to [-1, 1] and scaled by 32767, so 0.5 becomes 16384 after rounding.
        out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
      }
    } else {
      auto* out = reinterpret_cast<float*>(bytes.data());
      for (size_t i = 0; i < mix_.size(); ++i) out[i] = std::clamp(mix_[i], -1.0f, 1.0f);
    }
    qint64 taken = io_->write(bytes);
    // A short write keeps the rest in pending_ for the next Feed, because the engine has already
    // counted these frames as written.
    if (taken < bytes.size()) pending_ = bytes.mid(std::max<qint64>(taken, 0));
  }

  // The stream's own clock says how far the listener has heard.
  const qint64 heard_us = sink_->processedUSecs();
  // 500000 µs at 48000 Hz is 24000 frames.
  engine_.SetHeardFrames(heard_us * format_.sampleRate() / 1000000);

  // Nothing plays on either channel, so the stream is left to run dry.
  if (!Busy()) Rest();
}

bool QtAudioOutput::Busy() const {
  return engine_.IsPlaying(PlaybackEngine::kSystemChannel) ||
         engine_.IsPlaying(PlaybackEngine::kSegmentChannel);
}

}  // namespace sonorith
