#pragma once
// Work the window must not do on its own thread (listing the learner's folders,
// copying and deleting recordings), run one job at a time, in order, on one
// background thread. Each job may have a continuation, which then runs on the
// window's thread, in the same order. The hourglass cursor shows while jobs are
// waiting or running (unless the queue is made without it, for work the learner
// need not wait for).
//
// A job must not touch a widget; its continuation may. Destroying the queue runs
// the jobs still waiting (so no requested copy or deletion is lost) but none of
// their continuations.
#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace sonorith {

class BackgroundQueue : public QObject {
  Q_OBJECT
 public:
  explicit BackgroundQueue(QObject* parent = nullptr, bool busy_cursor = true);
  ~BackgroundQueue() override;
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  // From the window's thread.
  void Run(std::function<void()> job, std::function<void()> then = {});
  // No job waits, runs or has a continuation still to run.
  bool Idle() const { return pending_ == 0; }
  // Handles the window's events until the queue is idle (tests; closing).
  void WaitUntilIdle();

 private:
  using Job = std::pair<std::function<void()>, std::function<void()>>;
  void Loop();
  void Finished(const std::function<void()>& then);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
  int pending_ = 0;  // the window's thread only
  const bool busy_cursor_;
};

}  // namespace sonorith
