/*
 * Mixes two voices, each holding at most one stream, and keeps a record per ticket so waiters can
 * learn when a sound ends. Start, Stop and Shutdown change voices and records under mutex_. Render
 * takes the streams out, decodes them unlocked, and sets an end frame when a stream runs short.
 * SetHeardFrames advances heard_, which ends the waits in WaitForEnd. AttachOutput and
 * DetachOutput switch records between ending by frame position and ending by a clock deadline.
 */
#include "audio/playback_engine.h"

#include <algorithm>

namespace sonorith {

PlaybackEngine::PlaybackEngine(OutputFormat format) : format_(format) {}

PlaybackEngine::~PlaybackEngine() { Shutdown(); }

// Seconds are frames divided by the rate: 66150 frames at 44100 Hz give 1.5 s. A zero or negative
// count, or an unset rate, gives zero.
PlaybackEngine::Clock::duration PlaybackEngine::FramesToDuration(int64_t frames) const {
  if (frames <= 0 || format_.rate <= 0) return Clock::duration::zero();
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / format_.rate));
}

// Ends the channel's latest sound. The stream goes into dispose, which callers declare before
// their lock, so it is destroyed only after the lock is released. A record that Render already
// ended keeps its end frame and stays until it is heard or swept.
void PlaybackEngine::CutLocked(Channel channel, std::vector<std::unique_ptr<SoundStream>>* dispose) {
  Voice& voice = voices_[channel];
  if (voice.stream) dispose->push_back(std::move(voice.stream));
  voice.ticket = 0;
  auto it = records_.find(last_ticket_[channel]);
  if (it == records_.end()) return;
  Record& r = it->second;
  if (r.active) {
    // What was already handed to the output still sounds; the sound ends there.
    r.active = false;
    r.end_frame = written_;
  } else if (r.end_frame < 0) {
    records_.erase(it);  // a silent (no output) sound: cut at once
  }
}

// Drops records that are heard to their end frame, and inactive records whose deadline has passed.
// Active records stay even past their deadline, because Render still has to set their end.
void PlaybackEngine::SweepLocked(Clock::time_point now) {
  for (auto it = records_.begin(); it != records_.end();) {
    const Record& r = it->second;
    bool heard = !r.active && r.end_frame >= 0 && heard_ >= r.end_frame;
    if (heard || (!r.active && now >= r.deadline))
      it = records_.erase(it);
    else
      ++it;
  }
}

void PlaybackEngine::Prepare(SoundStream& stream) const {
  const OutputFormat format = this->format();
  if (!stream.IsPreparedFor(format)) stream.SetOutputFormat(format);
}

PlaybackEngine::Ticket PlaybackEngine::Start(Channel channel, std::unique_ptr<SoundStream> stream) {
  std::vector<std::unique_ptr<SoundStream>> dispose;
  if (stream) Prepare(*stream);
  std::unique_lock<std::mutex> lock(mutex_);
  // The output changed its format meanwhile (rare): prepare again, without the lock.
  while (stream && !stream->IsPreparedFor(format_) && !shutdown_) {
    lock.unlock();
    Prepare(*stream);
    lock.lock();
  }
  // Cutting comes before the shutdown and null checks, so Start with a null stream stops the
  // channel and returns 0.
  CutLocked(channel, &dispose);
  if (shutdown_ || !stream) {
    changed_.notify_all();
    return 0;
  }
  const auto now = Clock::now();
  SweepLocked(now);
  Ticket ticket = ++next_ticket_;
  Record r;
  r.channel = channel;
  const auto length = FramesToDuration(stream->output_frames());
  // At 44100 Hz a stream of 88200 output frames lasts 2 s. With an output, a waiter gives up after
  // 4 s (2 s plus kOutputSlack). Without an output it gives up after 2 s, and the stream is
  // dropped at once.
  if (has_output_) {
    r.active = true;
    r.deadline = now + length + kOutputSlack;
    voices_[channel].ticket = ticket;
    voices_[channel].stream = std::move(stream);
  } else {
    r.deadline = now + length;  // plays silently by the clock
    dispose.push_back(std::move(stream));
  }
  records_[ticket] = r;
  last_ticket_[channel] = ticket;
  changed_.notify_all();
  return ticket;
}

void PlaybackEngine::Stop(Channel channel) {
  std::vector<std::unique_ptr<SoundStream>> dispose;
  std::lock_guard<std::mutex> lock(mutex_);
  CutLocked(channel, &dispose);
  changed_.notify_all();
}

// Only the channel's latest ticket counts. It plays while it is still rendered, then until heard_
// reaches its end frame, or, for a silent sound, until its deadline.
bool PlaybackEngine::IsPlaying(Channel channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = records_.find(last_ticket_[channel]);
  if (it == records_.end()) return false;
  const Record& r = it->second;
  if (r.active) return true;
  if (r.end_frame >= 0) return heard_ < r.end_frame;
  return Clock::now() < r.deadline;
}

// A missing record means the sound was cut silently, swept or cleared by Shutdown. The waiter that
// sees the end erases the record, so a second waiter on the same ticket returns at once.
void PlaybackEngine::WaitForEnd(Ticket ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto it = records_.find(ticket);
    if (it == records_.end() || shutdown_) return;
    const Record& r = it->second;
    if (!r.active && r.end_frame >= 0 && heard_ >= r.end_frame) {
      records_.erase(it);
      return;
    }
    const auto deadline = r.deadline;
    if (Clock::now() >= deadline) {
      if (!r.active) records_.erase(it);
      return;
    }
    // Woken early by Render ending a stream, SetHeardFrames, Start, Stop or Shutdown; otherwise at
    // the deadline.
    changed_.wait_until(lock, deadline);
  }
}

void PlaybackEngine::Shutdown() {
  std::vector<std::unique_ptr<SoundStream>> dispose;
  std::lock_guard<std::mutex> lock(mutex_);
  shutdown_ = true;
  for (auto& voice : voices_) {
    if (voice.stream) dispose.push_back(std::move(voice.stream));
    voice.ticket = 0;
  }
  records_.clear();
  changed_.notify_all();
}

OutputFormat PlaybackEngine::format() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return format_;
}

// Detaching first turns any old records into clock deadlines, so resetting written_ and heard_ to
// 0 leaves no stale end frame. Both locks are taken render_mutex_ first, in the same order as
// Render and DetachOutput.
void PlaybackEngine::AttachOutput(const OutputFormat& format) {
  DetachOutput();
  std::lock_guard<std::mutex> render_lock(render_mutex_);
  std::lock_guard<std::mutex> lock(mutex_);
  format_ = format;
  written_ = heard_ = 0;
  has_output_ = true;
  changed_.notify_all();
}

void PlaybackEngine::DetachOutput() {
  std::vector<std::unique_ptr<SoundStream>> dispose;
  std::lock_guard<std::mutex> render_lock(render_mutex_);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!has_output_) return;
  has_output_ = false;
  const auto now = Clock::now();
  // queued counts frames handed to the output but not yet heard. At 48000 Hz, a stream of 48000
  // frames with 24000 rendered and 4800 queued ends 0.6 s from now.
  const int64_t queued = std::max<int64_t>(0, written_ - heard_);
  // Whatever was playing or queued finishes silently after the time it had left.
  for (auto& [ticket, r] : records_) {
    Voice& voice = voices_[r.channel];
    if (r.active && voice.ticket == ticket && voice.stream) {
      int64_t left = voice.stream->output_frames() - voice.stream->rendered_frames();
      r.deadline = now + FramesToDuration(left + queued);
      dispose.push_back(std::move(voice.stream));
      voice.ticket = 0;
    } else if (r.end_frame >= 0) {
      r.deadline = now + FramesToDuration(r.end_frame - heard_);
    }
    // With end_frame at -1, IsPlaying and WaitForEnd fall back to the deadline.
    r.active = false;
    r.end_frame = -1;
  }
  changed_.notify_all();
}

bool PlaybackEngine::HasOutput() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return has_output_;
}

// render_mutex_ is held throughout, so no AttachOutput, DetachOutput or second Render runs while
// streams are out of their voices. Each scratch buffer is zeroed, so frames a stream leaves
// unfilled mix as silence.
void PlaybackEngine::Render(float* out, int64_t frames) {
  if (frames <= 0) return;
  std::vector<std::unique_ptr<SoundStream>> dispose;
  std::lock_guard<std::mutex> render_lock(render_mutex_);
  // Take the playing sounds out of their voices and decode them without the lock: a
  // Start, Stop or IsPlaying meanwhile never waits for the disc.
  std::array<Voice, kChannelCount> taken;
  int channels = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    channels = format_.channels;
    for (int c = 0; c < kChannelCount; ++c) {
      if (!voices_[c].stream) continue;
      taken[c].ticket = voices_[c].ticket;
      taken[c].stream = std::move(voices_[c].stream);
    }
  }
  std::array<int64_t, kChannelCount> got{};
  for (int c = 0; c < kChannelCount; ++c) {
    if (!taken[c].stream) continue;
    scratch_[c].assign(static_cast<size_t>(frames * channels), 0.0f);
    got[c] = taken[c].stream->Render(scratch_[c].data(), frames);
  }

  std::lock_guard<std::mutex> lock(mutex_);
  std::fill(out, out + frames * channels, 0.0f);
  bool ended = false;
  for (int c = 0; c < kChannelCount; ++c) {
    Voice& sound = taken[c];
    if (!sound.stream) continue;
    Voice& voice = voices_[c];
    if (voice.ticket != sound.ticket) {
      // Cut off or replaced while it was being decoded: it ended before these frames.
      dispose.push_back(std::move(sound.stream));
      continue;
    }
    for (int64_t i = 0; i < got[c] * channels; ++i) out[i] += scratch_[c][static_cast<size_t>(i)];
    // A short render means the stream ended inside this block. With written_ at 1000 and 200 of
    // 441 frames rendered, the end frame is 1200, and waiters return once heard_ reaches it.
    if (got[c] < frames) {
      auto it = records_.find(voice.ticket);
      if (it != records_.end()) {
        it->second.active = false;
        it->second.end_frame = written_ + got[c];
      }
      dispose.push_back(std::move(sound.stream));
      voice.ticket = 0;
      ended = true;
    } else {
      voice.stream = std::move(sound.stream);
    }
  }
  written_ += frames;
  if (ended) changed_.notify_all();
}

// Only forward moves count, capped at written_: a report of 5000 with 4410 written sets heard_ to
// 4410.
void PlaybackEngine::SetHeardFrames(int64_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (frames <= heard_) return;
  heard_ = std::min(frames, written_);
  changed_.notify_all();
}

int64_t PlaybackEngine::written_frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

int64_t PlaybackEngine::heard_frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return heard_;
}

}  // namespace sonorith
