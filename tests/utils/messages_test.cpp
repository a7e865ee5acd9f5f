// The message sink: replacing it while another thread is inside the old one.
#include "utils/messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace sonorith {
namespace {

// Records messages; optionally holds the first caller inside until released.
class HoldingSink : public MessageSink {
 public:
  explicit HoldingSink(bool hold = false) : hold_(hold) {}
  void ShowMessage(const std::string& title, const std::string&) override {
    std::unique_lock<std::mutex> lock(mutex_);
    titles_.push_back(title);
    if (!hold_ || inside_) return;  // only the first caller is held
    inside_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    if (on_leave_) on_leave_();
  }
  void WaitUntilInside() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return inside_; });
  }
  // Releases the caller held inside, which runs on_leave just before it leaves.
  void Release(std::function<void()> on_leave) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      on_leave_ = std::move(on_leave);
      released_ = true;
    }
    changed_.notify_all();
  }
  std::vector<std::string> Titles() {
    std::lock_guard<std::mutex> lock(mutex_);
    return titles_;
  }

 private:
  const bool hold_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool inside_ = false, released_ = false;
  std::function<void()> on_leave_;
  std::vector<std::string> titles_;
};

// A worker is inside the old sink when the sink is replaced: the new one gets every
// later message at once, but the replacement returns (and the old sink may be deleted)
// only after the worker has left it.
TEST(Messages, ReplacingTheSinkWaitsForCallsInsideTheOldOne) {
  HoldingSink old_sink(true), new_sink;
  MessageSink* before = SetMessageSink(&old_sink);
  std::thread worker([] { ShowMessage("from the worker", ""); });
  old_sink.WaitUntilInside();

  std::atomic<bool> replaced{false};
  std::thread replacing([&] {
    EXPECT_EQ(SetMessageSink(&new_sink), &old_sink);
    replaced = true;
  });
  // The new sink is in place while the worker is still inside the old one.
  while (new_sink.Titles().empty()) ShowMessage("after", "");
  bool replaced_before_worker_left = true;
  old_sink.Release([&] { replaced_before_worker_left = replaced.load(); });
  worker.join();
  replacing.join();
  EXPECT_FALSE(replaced_before_worker_left);
  EXPECT_EQ(old_sink.Titles().front(), "from the worker");
  SetMessageSink(before);
}

// A message whose sink installs another one (on the same thread) does not wait for itself.
TEST(Messages, ASinkMayBeReplacedFromInsideAMessage) {
  HoldingSink next;
  struct Replacing : MessageSink {
    MessageSink* next = nullptr;
    void ShowMessage(const std::string&, const std::string&) override { SetMessageSink(next); }
  } replacing;
  replacing.next = &next;
  MessageSink* before = SetMessageSink(&replacing);
  ShowMessage("replace", "");
  ShowMessage("second", "");
  EXPECT_EQ(next.Titles(), (std::vector<std::string>{"second"}));
  SetMessageSink(before);
  ShowMessage("dropped", "");  // nothing installed before: dropped
}

}  // namespace
}  // namespace sonorith
