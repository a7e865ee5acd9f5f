#pragma once
// Builds the sound directory list and the known-sound list (sound_directories.h) on a
// thread of its own, so the window never waits for mount points or for listing and
// sorting every sound file. A folder is listed again only when its modification
// time has changed; a result is handed over only when it differs from the last one
// (or is the first): an activation that changed nothing lists and hands over nothing.
//
// Threads: Request may be called from any thread and never waits. The result is given
// to the deliver function on the scanner's thread; the UI queues it to its own thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/sound_directories.h"

namespace sonorith {

class SoundDirectoryScanner {
 public:
  // The file system as the scanner sees it; tests replace it.
  class Disk {
   public:
    virtual ~Disk() = default;
    virtual std::vector<std::string> MountPoints() { return DefaultMountPoints(); }
    // The folder's modification time (nanoseconds), or nothing when it is no folder.
    virtual std::optional<int64_t> FolderTime(const std::string& folder);
    // The "*.wav" names directly in the folder.
    virtual std::vector<std::string> ListSounds(const std::string& folder);
    // The current time on the clock FolderTime uses (nanoseconds).
    virtual int64_t Now();
  };

  struct ScanRequest {
    std::vector<std::string> requests;  // as SoundDirectoryRequests builds them
    std::string exe_dir;
    std::string data_dir;          // the learner's files (downloads in Sounds/Samples); empty: exe_dir
    bool first_detection = false;  // the first detection after start-up (discs are looked for)
  };
  using Deliver = std::function<void(SoundDirectoryList)>;

  // disk: nullptr for the real file system.
  explicit SoundDirectoryScanner(Deliver deliver, std::unique_ptr<Disk> disk = nullptr);
  // Drops a waiting request and waits for the one in progress, which stops between folders.
  ~SoundDirectoryScanner();
  SoundDirectoryScanner(const SoundDirectoryScanner&) = delete;
  SoundDirectoryScanner& operator=(const SoundDirectoryScanner&) = delete;

  // Queues a scan; a newer request replaces one still waiting (keeping its first
  // detection). Returns at once.
  void Request(ScanRequest request);
  // Waits until no scan runs or waits (and its result has been delivered).
  void Wait();

  // A folder listed within this time of its last change is listed again next time:
  // a file added in the same tick of the file system's clock would not change it.
  static constexpr int64_t kSettleNs = 2'000'000'000;

 private:
  struct Listing {
    int64_t time = 0;
    bool settled = false;  // listed well after its last change
    std::vector<std::string> names;
  };

  void Run();
  void Scan(const ScanRequest& request);
  bool Cancelled();

  Deliver deliver_;
  std::unique_ptr<Disk> disk_;
  std::map<std::string, Listing> listings_;   // scanner thread only
  std::optional<SoundDirectoryList> handed_;  // scanner thread only

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<ScanRequest> waiting_;
  bool busy_ = false;
  bool shutdown_ = false;
  std::thread worker_;  // started with the first request
};

}  // namespace sonorith
