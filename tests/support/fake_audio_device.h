#pragma once
// A recording stand-in for the audio device and the sleeper: logs every call,
// plays nothing, waits for nothing (unless told to hold blocking plays).
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "utils/file_names.h"
#include "utils/sleeper.h"

namespace sonorith::testing {

// How many entries of a log hold part.
inline int CountContaining(const std::vector<std::string>& log, const std::string& part) {
  return static_cast<int>(std::count_if(
      log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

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
    if (!async) BeforeStart(path);
    Record(std::string("SndPlaySound ") + (async ? "async " : "sync ") + path);
    if (!async) HoldWhileAsked();
    return true;
  }
  // Logged as a blocking SndPlaySound, and only when the gate admits it.
  bool SndPlaySoundIf(const std::string& path, PlayGate& gate) override {
    BeforeStart(path);
    const std::string entry = "SndPlaySound sync " + path;
    if (!gate.Admit([&] { Log(entry); })) return false;
    RunHook(entry);
    HoldWhileAsked();
    return true;
  }
  void StopSound() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++stops_;
    }
    held_changed_.notify_all();
    Record("StopSound");
  }
  // "open" answers 0 for an existing file and 263 otherwise (or what SetOpenResult
  // gave for the path); a command given to SetResult answers that; everything else 0.
  int SendString(const std::string& command) override {
    Record(command);
    std::lock_guard<std::mutex> lock(mutex_);
    auto fixed = results_.find(command);
    if (fixed != results_.end()) return fixed->second;
    if (command.rfind("open \"", 0) == 0) {
      auto end = command.find('"', 6);
      if (end == std::string::npos) return 263;
      std::string path = command.substr(6, end - 6);
      auto preset = open_results_.find(path);
      if (preset != open_results_.end()) return preset->second;
      return FileExists(path) ? 0 : 263;
    }
    return 0;
  }

  // Only the command strings, in order (no system-sound calls).
  std::vector<std::string> Commands() const {
    std::vector<std::string> commands;
    for (auto& entry : Log())
      if (entry.rfind("PlaySound ", 0) != 0 && entry.rfind("SndPlaySound ", 0) != 0 && entry != "StopSound")
        commands.push_back(entry);
    return commands;
  }
  // The result of "open" for this exact path, whether the file exists or not.
  void SetOpenResult(const std::string& path, int result) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_results_[path] = result;
  }
  // The result of this exact command string.
  void SetResult(const std::string& command, int result) {
    std::lock_guard<std::mutex> lock(mutex_);
    results_[command] = result;
  }
  // A blocking SndPlaySound of this path "lasts" ms: nothing waits, the time is added
  // to BlockedMs() so a test can check how a caller paced itself.
  void SetDurationMs(const std::string& path, long ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    durations_[path] = ms;
  }
  long BlockedMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return blocked_ms_;
  }
  // Runs after each call is logged, with its log entry, on the calling thread.
  void OnCall(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    on_call_ = std::move(hook);
  }
  // Runs when a blocking play has "opened" its file, before the sound starts (for a
  // gated play: before the gate is asked), with the path, on the calling thread.
  void BeforeBlockingPlay(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    before_start_ = std::move(hook);
  }

  // Waits until done(log) holds; done is asked, under the device's lock, after every entry.
  void WaitForLog(const std::function<bool(const std::vector<std::string>&)>& done) {
    std::unique_lock<std::mutex> lock(mutex_);
    logged_.wait(lock, [&] { return done(log_); });
  }

  // While on, a blocking play "lasts" until StopSound or ReleaseHeld.
  void HoldBlockingPlays(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = on;
  }
  // Waits until a blocking play is being held.
  void WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    held_changed_.wait(lock, [this] { return held_ > 0; });
  }
  // Ends the plays being held and holds no more.
  void ReleaseHeld() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hold_ = false;
    }
    held_changed_.notify_all();
  }

 private:
  void BeforeStart(const std::string& path) {
    std::function<void(const std::string&)> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hook = before_start_;
    }
    if (hook) hook(path);
  }
  void Log(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    static const std::string kSync = "SndPlaySound sync ";
    if (entry.rfind(kSync, 0) == 0) {
      auto d = durations_.find(entry.substr(kSync.size()));
      if (d != durations_.end()) blocked_ms_ += d->second;
    }
    log_.push_back(entry);
    logged_.notify_all();
  }
  void RunHook(const std::string& entry) {
    std::function<void(const std::string&)> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      hook = on_call_;
    }
    if (hook) hook(entry);
  }
  bool Record(const std::string& entry) {
    Log(entry);
    RunHook(entry);
    return true;
  }
  void HoldWhileAsked() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!hold_) return;
    const int stops = stops_;
    ++held_;
    held_changed_.notify_all();
    held_changed_.wait(lock, [&] { return !hold_ || stops_ != stops; });
    --held_;
  }
  mutable std::mutex mutex_;
  std::vector<std::string> log_;
  std::map<std::string, int> open_results_;
  std::map<std::string, int> results_;
  std::map<std::string, long> durations_;
  long blocked_ms_ = 0;
  std::function<void(const std::string&)> on_call_;
  std::function<void(const std::string&)> before_start_;
  std::condition_variable held_changed_;
  std::condition_variable logged_;
  bool hold_ = false;
  int held_ = 0;   // blocking plays being held
  int stops_ = 0;  // StopSound calls so far
  AudioDevice* previous_ = nullptr;
};

// Records requested sleeps and returns at once; an optional hook runs at each sleep
// (without the owner's lock, so it may stop the owner).
class FakeSleeper : public Sleeper {
 public:
  FakeSleeper() { previous_ = SetSleeper(this); }
  ~FakeSleeper() override { SetSleeper(previous_); }
  bool SleepSeconds(int seconds, const StopCondition& stop) override {
    std::function<void(int)> hook;
    int index;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sleeps_.push_back(seconds);
      index = static_cast<int>(sleeps_.size()) - 1;
      hook = on_sleep_;
    }
    if (hook) hook(index);
    std::lock_guard<std::mutex> lock(stop.mutex);
    return !stop.stopped();
  }
  std::vector<int> Sleeps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sleeps_;
  }
  int TotalSeconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int total = 0;
    for (int s : sleeps_) total += s;
    return total;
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

// Pauses for real (so only a stop ends a long one early) and lets a test wait until
// a pause has begun.
class RealPauses : public Sleeper {
 public:
  RealPauses() { previous_ = SetSleeper(this); }
  ~RealPauses() override { SetSleeper(previous_); }
  bool SleepSeconds(int seconds, const StopCondition& stop) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++begun_;
    }
    begun_changed_.notify_all();
    return RealSleeper().SleepSeconds(seconds, stop);
  }
  // Waits until count pauses have begun.
  void WaitForPauses(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    begun_changed_.wait(lock, [&] { return begun_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable begun_changed_;
  int begun_ = 0;
  Sleeper* previous_ = nullptr;
};

}  // namespace sonorith::testing
