/*
 * Runs sound directory scans on one worker thread, which the first Request starts. Request keeps
 * at most one waiting request under the mutex and wakes the worker. Run takes that request, sets
 * busy_, and calls Scan without the lock, so new requests can queue in the meantime. Scan reuses
 * folder listings that are settled and whose time has not changed, and it delivers only results
 * that differ from the last one. Wait blocks on idle_ until no request waits or runs, and the
 * destructor sets shutdown_, which Scan checks between folders.
 */
#include "app/sound_directory_scanner.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "utils/file_names.h"
#include "utils/thread_priority.h"

namespace sonorith {

std::optional<int64_t> SoundDirectoryScanner::Disk::FolderTime(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  // Seconds and nanoseconds are combined into one count, so a change within the same second still
  // gives a different time.
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

std::vector<std::string> SoundDirectoryScanner::Disk::ListSounds(const std::string& folder) {
  return ListFiles(folder, "*.wav");
}

int64_t SoundDirectoryScanner::Disk::Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

SoundDirectoryScanner::SoundDirectoryScanner(Deliver deliver, std::unique_ptr<Disk> disk)
    : deliver_(std::move(deliver)), disk_(disk ? std::move(disk) : std::make_unique<Disk>()) {}

SoundDirectoryScanner::~SoundDirectoryScanner() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutdown_ = true;
    // The waiting request is dropped, so the worker exits instead of starting it.
    waiting_.reset();
  }
  wake_.notify_all();
  // The worker is joinable only if some Request started it.
  if (worker_.joinable()) worker_.join();
}

void SoundDirectoryScanner::Request(ScanRequest request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutdown_) return;
    // A replaced request that was a first detection passes that flag on, so the disc search is not
    // lost when two requests arrive before the worker takes either.
    if (waiting_ && waiting_->first_detection) request.first_detection = true;
    waiting_ = std::move(request);
    // The thread is started under the lock, so two callers can never both start one.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void SoundDirectoryScanner::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns only when no request waits and none runs; busy_ is cleared after Scan, which by then
  // has called deliver_ if the result changed.
  idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

bool SoundDirectoryScanner::Cancelled() {
  std::lock_guard<std::mutex> lock(mutex_);
  return shutdown_;
}

void SoundDirectoryScanner::Run() {
  LowerCurrentThreadPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The predicate covers spurious wake-ups and a request that arrived before the wait began.
    wake_.wait(lock, [this] { return shutdown_ || waiting_; });
    if (shutdown_) break;
    ScanRequest request = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    // The scan runs without the lock, so Request never waits on disk work.
    lock.unlock();
    Scan(request);
    lock.lock();
    busy_ = false;
    // idle_ is signalled only when no new request came in during the scan; otherwise the loop
    // first takes that request.
    if (!waiting_) idle_.notify_all();
  }
  // Wakes any caller blocked in Wait, so it does not block after shutdown.
  busy_ = false;
  idle_.notify_all();
}

void SoundDirectoryScanner::Scan(const ScanRequest& request) {
  SoundDirectoryList list = ResolveSoundDirectories(
      request.requests, request.exe_dir, request.first_detection, [this] { return disk_->MountPoints(); },
      request.data_dir);
  std::map<std::string, Listing> listings;
  for (const auto& dir : list.directories) {
    if (Cancelled()) return;
    // A folder that appears twice is listed once, but the loop below still copies its names twice.
    if (listings.count(dir)) continue;  // the same folder twice in the list
    // -1 marks a folder that is not there; its listing is empty and never settled.
    const int64_t time = disk_->FolderTime(dir).value_or(-1);
    auto cached = listings_.find(dir);
    // Reuse needs a settled listing and an unchanged time. Moving the cached listing out is
    // harmless, because listings_ is replaced below.
    if (cached != listings_.end() && cached->second.settled && cached->second.time == time) {
      listings[dir] = std::move(cached->second);
      continue;
    }
    Listing listing;
    listing.time = time;
    listing.names = time >= 0 ? disk_->ListSounds(dir) : std::vector<std::string>();
    // With kSettleNs at 2 s, a folder that changed 1 s before it was listed is listed again on the
    // next scan, even if its time has not changed.
    listing.settled = time >= 0 && disk_->Now() - time >= kSettleNs;
    listings[dir] = std::move(listing);
  }
  for (const auto& dir : list.directories) {
    const auto& names = listings[dir].names;
    list.known_sounds.insert(list.known_sounds.end(), names.begin(), names.end());
  }
  std::sort(list.known_sounds.begin(), list.known_sounds.end());
  listings_ = std::move(listings);  // folders no longer in the list are forgotten

  const bool found_disc = !list.found.basic.empty() || !list.found.advanced.empty();
  // A result with a found disc is always delivered, so its paths can be written back; otherwise
  // equal directory and sound lists deliver nothing.
  if (handed_ && !found_disc && handed_->directories == list.directories &&
      handed_->known_sounds == list.known_sounds)
    return;
  handed_ = list;
  // deliver_ runs on the scanner thread with the mutex unlocked.
  deliver_(std::move(list));
}

}  // namespace sonorith
