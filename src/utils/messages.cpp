#include "utils/messages.h"

#include <condition_variable>
#include <mutex>

namespace sonorith {
namespace {

std::mutex g_mutex;
std::condition_variable g_left;  // a call has left its sink
MessageSink* g_sink = nullptr;
int g_calls = 0;               // calls inside a sink, on every thread
thread_local int t_calls = 0;  // of them, this thread's

// Counts one call inside a sink for as long as it lasts.
class CallInProgress {
 public:
  CallInProgress() { ++t_calls; }  // g_calls is counted by the caller, under the lock
  ~CallInProgress() {
    --t_calls;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      --g_calls;
    }
    g_left.notify_all();
  }
  CallInProgress(const CallInProgress&) = delete;
  CallInProgress& operator=(const CallInProgress&) = delete;
};

}  // namespace

MessageSink* SetMessageSink(MessageSink* sink) {
  std::unique_lock<std::mutex> lock(g_mutex);
  MessageSink* previous = g_sink;
  g_sink = sink;  // from here on no call reaches the previous sink...
  // ...and those already inside it (on other threads) leave before it may be deleted.
  g_left.wait(lock, [] { return g_calls == t_calls; });
  return previous;
}

void ShowMessage(const std::string& title, const std::string& text) {
  MessageSink* sink = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    sink = g_sink;
    if (!sink) return;
    ++g_calls;
  }
  CallInProgress call;
  sink->ShowMessage(title, text);
}

}  // namespace sonorith
