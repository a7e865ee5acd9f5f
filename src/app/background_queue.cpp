/*
 * Runs each job from Run on the one worker thread in arrival order, then posts its continuation to
 * the thread this object lives in with a queued call. pending_ counts from Run until Finished, so
 * the override cursor is pushed on the first job and popped after the last continuation. The mutex
 * guards jobs_ and stopping_; pending_ stays on the window's thread.
 */
#include "app/background_queue.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMetaObject>

namespace sonorith {

BackgroundQueue::BackgroundQueue(QObject* parent, bool busy_cursor)
    : QObject(parent), worker_([this] { Loop(); }), busy_cursor_(busy_cursor) {}

BackgroundQueue::~BackgroundQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Loop returns only once jobs_ is empty, so this join waits for every queued job to run.
  worker_.join();
  // Continuations are not posted once stopping, so pending_ never reached zero and the cursor is
  // popped here instead.
  if (pending_ > 0 && busy_cursor_) QApplication::restoreOverrideCursor();
}

void BackgroundQueue::Run(std::function<void()> job, std::function<void()> then) {
  // Only the step from 0 to 1 pushes the cursor: three quick Runs push it once.
  if (pending_++ == 0 && busy_cursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.emplace_back(std::move(job), std::move(then));
  }
  wake_.notify_all();
}

void BackgroundQueue::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, nothing left to do
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Read under the lock, so a job taken after the destructor set stopping_ posts nothing back to
    // an object being destroyed.
    const bool stopping = stopping_;
    lock.unlock();
    if (job.first) job.first();
    // Once the window is going, no continuation may run.
    if (!stopping)
      QMetaObject::invokeMethod(
          this, [this, then = std::move(job.second)] { Finished(then); }, Qt::QueuedConnection);
    lock.lock();
  }
}

void BackgroundQueue::Finished(const std::function<void()>& then) {
  // The cursor comes back before the continuation, which may open a dialog.
  if (--pending_ == 0 && busy_cursor_) QApplication::restoreOverrideCursor();
  if (then) then();
}

void BackgroundQueue::WaitUntilIdle() {
  // Processing events lets the queued Finished calls run; each round waits at most 50 ms.
  while (pending_ > 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace sonorith
