/*
 * Plays multi-sound requests on one worker thread, started at the first such request. Each request
 * or stop raises generation_; the worker records the generation it took, and Admit, passed to the
 * audio device as the gate, starts a sound under the mutex only while the two match. Wait sleeps
 * on idle_ until nothing waits and nothing plays.
 */
#include "wordlists/sound_sequence.h"

#include "utils/thread_priority.h"

namespace sonorith {

SoundSequence::~SoundSequence() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutdown_ = true;
    has_waiting_ = false;
    ++generation_;
    // Under the lock: the sound cut off is this sequence's, not one started after it.
    if (sounding_) Audio().StopSound();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SoundSequence::Play(std::vector<std::string> paths) {
  // A single sound first drops any running sequence, then starts directly without the worker.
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
  // With the worker busy, Run sends this notice after its current sound instead.
  if (!playing_) idle_.notify_all();
}

void SoundSequence::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !has_waiting_ && !playing_; });
}

bool SoundSequence::Admit(const std::function<void()>& start) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (shutdown_ || generation_ != running_generation_) return false;
  start();
  sounding_ = true;
  return true;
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
    running_generation_ = generation_;
    // Unlocked while sounds play, so Play, Stop and Admit can take the lock.
    lock.unlock();
    for (const auto& path : paths) {
      Audio().SndPlaySoundIf(path, *this);  // returns at the sound's end; a bad file is skipped
      lock.lock();
      sounding_ = false;
      const bool dropped = shutdown_ || generation_ != running_generation_;
      lock.unlock();
      if (dropped) break;
    }
    lock.lock();
    playing_ = false;
    // A request that arrived meanwhile keeps Wait blocked until it too has played.
    if (!has_waiting_) idle_.notify_all();
  }
  playing_ = false;
  idle_.notify_all();
}

}  // namespace sonorith
