#include "wordlists/sound_sequence.h"

#include "audio/audio_device.h"
#include "wordlists/thread_priority.h"

namespace sonorith {

SoundSequence::~SoundSequence() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutdown_ = true;
    has_waiting_ = false;
    ++generation_;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SoundSequence::Play(std::vector<std::string> paths) {
  if (paths.size() <= 1) {
    Stop();
    if (!paths.empty()) Audio().PlaySound(paths.front());
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutdown_) return;
    ++generation_;
    waiting_ = std::move(paths);
    has_waiting_ = true;
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void SoundSequence::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++generation_;
  has_waiting_ = false;
  waiting_.clear();
  if (!playing_) idle_.notify_all();
}

void SoundSequence::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !has_waiting_ && !playing_; });
}

void SoundSequence::Run() {
  LowerCurrentThreadPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return shutdown_ || has_waiting_; });
    if (shutdown_) break;
    std::vector<std::string> paths = std::move(waiting_);
    has_waiting_ = false;
    playing_ = true;
    const unsigned generation = generation_.load();
    lock.unlock();
    for (const auto& path : paths) {
      if (generation_.load() != generation) break;
      Audio().SndPlaySound(path, false);
    }
    lock.lock();
    playing_ = false;
    if (!has_waiting_) idle_.notify_all();
  }
  playing_ = false;
  idle_.notify_all();
}

}  // namespace sonorith
