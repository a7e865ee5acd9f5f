#pragma once
// Segmented playback of one sound file for the Sound Diagrams page: up to three
// parts bounded by two break positions (in samples), each followed by a pause of
// the break delay, then the whole word. Commands go to the shared "current_play"
// device through Audio().SendString; pauses through Sleep().SleepSeconds, which Stop
// cuts short.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sonorith {

class TPlayThread : public std::enable_shared_from_this<TPlayThread> {
 public:
  TPlayThread() = default;
  ~TPlayThread();
  TPlayThread(const TPlayThread&) = delete;
  TPlayThread& operator=(const TPlayThread&) = delete;

  void SetBreakDelay(int32_t seconds);
  void SetFileName(const std::string& path);
  void SetPositions(int32_t start_position, int32_t first_break, int32_t second_break, int32_t total_length);
  // Asks the thread to end early. Once Stop returns the thread sends no command any
  // more, and the pause it is in ends at once.
  void Stop();

  // Starts the run on a thread of its own, at a priority below normal. The thread keeps
  // this object alive until it ends. Call once.
  void Start();
  // The run itself, on the calling thread (Start runs this).
  void Execute();
  bool Finished() const { return finished_.load(); }
  bool Stopped() const { return stop_.load() != 0; }
  // Waits for the thread to end (a no-op when it was never started or already joined).
  void Join();

  int32_t start_position() const { return start_position_; }
  int32_t first_break() const { return first_break_; }
  int32_t second_break() const { return second_break_; }
  int32_t total_length() const { return total_length_; }
  int32_t break_delay() const { return break_delay_; }
  const std::string& file_name() const { return file_name_; }

 private:
  // Sends the command unless stopped; false when stopped. The check and the send are one
  // step under send_mutex_, so nothing is sent after Stop has returned.
  bool Send(const std::string& command, int* result = nullptr);
  bool StopRequested() const { return stop_.load() != 0; }
  // The break delay, ended early by Stop.
  void Pause();

  int32_t start_position_ = 0;  // stored, not used by the run
  int32_t first_break_ = 0;     // end of part 1, in samples
  int32_t second_break_ = 0;    // end of part 2, in samples
  int32_t total_length_ = 0;    // length of the whole file, in samples
  std::atomic<int32_t> stop_{0};
  int32_t break_delay_ = 1;  // pause after each part, in whole seconds
  std::string file_name_;

  std::mutex send_mutex_;         // a stop and a command never overlap
  std::condition_variable wake_;  // ends the pause at a stop
  std::atomic<bool> finished_{false};
  std::mutex thread_mutex_;  // guards thread_ (Join may come from several threads)
  std::thread thread_;
};

// Owns the current segmented playback: starting a new one halts the old one first,
// so two never run side by side. Halted threads are kept until they have ended (they
// send nothing more) and reaped later.
class PlayThreadOwner {
 public:
  PlayThreadOwner() = default;
  // Stops every thread and waits for them (a stop ends their pauses at once).
  ~PlayThreadOwner();
  PlayThreadOwner(const PlayThreadOwner&) = delete;
  PlayThreadOwner& operator=(const PlayThreadOwner&) = delete;

  // Halts and discards the running thread, then starts a new one with these settings.
  std::shared_ptr<TPlayThread> Start(int32_t break_delay, const std::string& file_name,
                                     int32_t start_position, int32_t first_break, int32_t second_break,
                                     int32_t total_length);
  // Stops the current thread, if any.
  void Stop();
  std::shared_ptr<TPlayThread> Current() const;
  // Waits for every thread, current and halted, to end.
  void JoinAll();

 private:
  void ReapLocked();

  mutable std::mutex mutex_;
  std::shared_ptr<TPlayThread> current_;
  std::vector<std::shared_ptr<TPlayThread>> halted_;
};

}  // namespace sonorith
