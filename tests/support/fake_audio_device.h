#pragma once
// A recording stand-in for the audio device and the sleeper: logs every call,
// plays nothing, waits for nothing.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "utils/file_names.h"
#include "utils/sleeper.h"

namespace sonorith::testing {

class FakeAudioDevice : public AudioDevice {
 public:
  FakeAudioDevice() { previous_ = SetAudioDevice(this); }
  ~FakeAudioDevice() override { SetAudioDevice(previous_); }

  // "PlaySound <path>", "SndPlaySound async <path>", "SndPlaySound sync <path>", "StopSound",
  // or the command string itself.
  std::vector<std::string> Log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
  }

  bool PlaySound(const std::string& path) override { return Record("PlaySound " + path); }
  bool SndPlaySound(const std::string& path, bool async) override {
    return Record(std::string("SndPlaySound ") + (async ? "async " : "sync ") + path);
  }
  void StopSound() override { Record("StopSound"); }
  // "open" answers 0 for an existing file and 263 otherwise; everything else 0.
  int SendString(const std::string& command) override {
    Record(command);
    if (command.rfind("open \"", 0) == 0) {
      auto end = command.find('"', 6);
      return end != std::string::npos && FileExists(command.substr(6, end - 6)) ? 0 : 263;
    }
    return 0;
  }

 private:
  bool Record(std::string entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(std::move(entry));
    return true;
  }
  mutable std::mutex mutex_;
  std::vector<std::string> log_;
  AudioDevice* previous_ = nullptr;
};

// Records requested sleeps and returns at once; an optional hook runs at each sleep.
class FakeSleeper : public Sleeper {
 public:
  FakeSleeper() { previous_ = SetSleeper(this); }
  ~FakeSleeper() override { SetSleeper(previous_); }
  void SleepSeconds(int seconds) override {
    std::function<void(int)> hook;
    int index;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sleeps_.push_back(seconds);
      index = static_cast<int>(sleeps_.size()) - 1;
      hook = on_sleep_;
    }
    if (hook) hook(index);
  }
  std::vector<int> Sleeps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sleeps_;
  }
  // Called with the index of each sleep (0 for the first).
  void OnSleep(std::function<void(int)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    on_sleep_ = std::move(hook);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<int> sleeps_;
  std::function<void(int)> on_sleep_;
  Sleeper* previous_ = nullptr;
};

}  // namespace sonorith::testing
