#pragma once
// Plays a list's own sounds one after another (the similar-words lists have one
// sound per word) on a background thread, each to its end. A single sound is
// simply started. A new request or a stop cuts the sequence in progress short: the
// sound playing finishes, the rest is dropped, and once Stop has returned no further
// sound of the old sequence starts (the check and the start are one step).
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_device.h"

namespace sonorith {

class SoundSequence : private PlayGate {
 public:
  SoundSequence() = default;
  // Drops what is left, cuts off the sound playing and waits for the thread, which
  // then ends at once.
  ~SoundSequence() override;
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
  // Starts a sound of the running sequence unless it was dropped meanwhile.
  bool Admit(const std::function<void()>& start) override;

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::string> waiting_;
  bool has_waiting_ = false;
  bool playing_ = false;   // the thread works on a sequence
  bool sounding_ = false;  // one of its sounds plays
  bool shutdown_ = false;
  unsigned generation_ = 0;          // changed by every request and stop
  unsigned running_generation_ = 0;  // the generation of the sequence the thread plays
  std::thread worker_;
};

}  // namespace sonorith
