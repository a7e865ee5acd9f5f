#pragma once
// Plays a list's own sounds one after another (the similar-words lists have one
// sound per word) on a background thread, each to its end. A single sound is
// simply started. A new request cuts the sequence in progress short: the sound
// playing finishes, the rest is dropped.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sonorith {

class SoundSequence {
 public:
  SoundSequence() = default;
  // Drops what is left and waits for the sound playing.
  ~SoundSequence();
  SoundSequence(const SoundSequence&) = delete;
  SoundSequence& operator=(const SoundSequence&) = delete;

  // One path: started at once and not waited for. Several: played in turn.
  void Play(std::vector<std::string> paths);
  // Drops what is left of the sequence.
  void Stop();
  // Waits until the sequence has played out (or was dropped).
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::string> waiting_;
  bool has_waiting_ = false;
  bool playing_ = false;
  bool shutdown_ = false;
  std::atomic<unsigned> generation_{0};
  std::thread worker_;
};

}  // namespace sonorith
