#include "audio/qt_audio_output.h"

#include <QAudioSink>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace sonorith {

QtAudioOutput::QtAudioOutput(PlaybackEngine& engine) : engine_(engine), feed_timer_(this) {
  feed_timer_.setTimerType(Qt::PreciseTimer);
  feed_timer_.setInterval(kFeedIntervalMs);
  connect(&feed_timer_, &QTimer::timeout, this, &QtAudioOutput::Feed);
}

QtAudioOutput::~QtAudioOutput() { Close(); }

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

void QtAudioOutput::Open(const QAudioDevice& device) {
  Close();
  if (device.isNull()) return;
  format_ = ChooseFormat(device);
  sink_ = new QAudioSink(device, format_, this);
  sink_->setBufferSize(format_.bytesForDuration(kBufferMs * 1000));
  io_ = sink_->start();
  if (!io_ || sink_->state() == QAudio::StoppedState) {
    delete sink_;
    sink_ = nullptr;
    io_ = nullptr;
    return;
  }
  connect(sink_, &QAudioSink::stateChanged, this, &QtAudioOutput::OnStateChanged);
  OutputFormat engine_format;
  engine_format.rate = format_.sampleRate();
  engine_format.channels = format_.channelCount();
  engine_.AttachOutput(engine_format);
  pending_.clear();
  live_.store(true);
  suspended_.store(false);
  idle_.start();
  Feed();
  feed_timer_.start();
}

void QtAudioOutput::Close() {
  feed_timer_.stop();
  if (live_.exchange(false)) engine_.DetachOutput();
  suspended_.store(false);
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
  if (!sink_ || !suspended_.load()) return;
  suspended_.store(false);
  sink_->resume();
  idle_.start();
  Feed();
  feed_timer_.start();
}

void QtAudioOutput::OnStateChanged() {
  // Idle is only an underrun; Stopped with an error means the stream is gone.
  if (!sink_ || sink_->state() != QAudio::StoppedState || sink_->error() == QAudio::NoError) return;
  Close();
  Q_EMIT Lost();
}

void QtAudioOutput::Feed() {
  if (!sink_ || !io_ || suspended_.load()) return;
  const int bytes_per_frame = format_.bytesPerFrame();
  const int channels = format_.channelCount();

  // Bytes converted earlier that the sink could not take go first.
  if (!pending_.isEmpty()) {
    qint64 taken = io_->write(pending_);
    if (taken > 0) pending_.remove(0, static_cast<qsizetype>(taken));
    if (!pending_.isEmpty()) return;
  }

  const qint64 frames = sink_->bytesFree() / bytes_per_frame;
  if (frames > 0) {
    mix_.resize(static_cast<size_t>(frames * channels));
    engine_.Render(mix_.data(), frames);
    QByteArray bytes(static_cast<qsizetype>(frames * bytes_per_frame), Qt::Uninitialized);
    if (format_.sampleFormat() == QAudioFormat::Int16) {
      auto* out = reinterpret_cast<int16_t*>(bytes.data());
      for (size_t i = 0; i < mix_.size(); ++i) {
        float v = std::clamp(mix_[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
      }
    } else {
      auto* out = reinterpret_cast<float*>(bytes.data());
      for (size_t i = 0; i < mix_.size(); ++i) out[i] = std::clamp(mix_[i], -1.0f, 1.0f);
    }
    qint64 taken = io_->write(bytes);
    if (taken < bytes.size()) pending_ = bytes.mid(std::max<qint64>(taken, 0));
  }

  // The stream's own clock says how far the listener has heard.
  const qint64 heard_us = sink_->processedUSecs();
  engine_.SetHeardFrames(heard_us * format_.sampleRate() / 1000000);

  // Nothing playing or queued for a long time: let the sound server rest. The flag is
  // raised before the last look at the engine, so a sound started meanwhile either is
  // seen here or sees the flag and wakes the stream.
  if (Busy()) {
    idle_.start();
  } else if (idle_.elapsed() > kIdleSuspendMs) {
    suspended_.store(true);
    if (Busy()) {
      suspended_.store(false);
      idle_.start();
      return;
    }
    feed_timer_.stop();
    sink_->suspend();
  }
}

bool QtAudioOutput::Busy() const {
  return engine_.IsPlaying(PlaybackEngine::kSystemChannel) ||
         engine_.IsPlaying(PlaybackEngine::kSegmentChannel);
}

}  // namespace sonorith
