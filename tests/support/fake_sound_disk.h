#pragma once
// The file system as the sound directory scanner sees it, watched and slowed down:
// listings are counted (per folder) and can be held until released; folders list
// their real files, but their modification times are the test's to change.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/sound_directory_scanner.h"

namespace sonorith::testing {

class FakeSoundDisk : public SoundDirectoryScanner::Disk {
 public:
  // The state shared with the test, which keeps it while the scanner owns the disk.
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, int64_t> times;  // folder -> modification time (default 1)
    std::map<std::string, int> listings;   // folder -> times listed
    std::vector<std::string> mount_points;
    int mount_point_calls = 0;
    bool hold = false;  // listings wait until released
    int held = 0;       // listings waiting now

    int TotalListings() {
      std::lock_guard<std::mutex> lock(mutex);
      int total = 0;
      for (const auto& [folder, n] : listings) total += n;
      return total;
    }
    int Listings(const std::string& folder) {
      std::lock_guard<std::mutex> lock(mutex);
      auto it = listings.find(folder);
      return it == listings.end() ? 0 : it->second;
    }
    void Touch(const std::string& folder) {
      std::lock_guard<std::mutex> lock(mutex);
      times[folder] = TimeLocked(folder) + 1;
    }
    void Hold() {
      std::lock_guard<std::mutex> lock(mutex);
      hold = true;
    }
    void WaitUntilHeld() {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [this] { return held > 0; });
    }
    void Release() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
      }
      changed.notify_all();
    }
    int64_t TimeLocked(const std::string& folder) {
      auto it = times.find(folder);
      return it == times.end() ? 1 : it->second;
    }
  };

  explicit FakeSoundDisk(State& state) : state_(state) {}

  std::vector<std::string> MountPoints() override {
    std::lock_guard<std::mutex> lock(state_.mutex);
    ++state_.mount_point_calls;
    return state_.mount_points;
  }
  std::optional<int64_t> FolderTime(const std::string& folder) override {
    if (!Disk::FolderTime(folder)) return std::nullopt;
    std::lock_guard<std::mutex> lock(state_.mutex);
    return state_.TimeLocked(folder);
  }
  std::vector<std::string> ListSounds(const std::string& folder) override {
    {
      std::unique_lock<std::mutex> lock(state_.mutex);
      ++state_.listings[folder];
      ++state_.held;
      state_.changed.notify_all();
      state_.changed.wait(lock, [this] { return !state_.hold; });
      --state_.held;
    }
    return Disk::ListSounds(folder);
  }
  // Long after every folder's time: every listing counts as settled.
  int64_t Now() override { return int64_t(1) << 62; }

 private:
  State& state_;
};

}  // namespace sonorith::testing
