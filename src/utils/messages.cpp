#include "utils/messages.h"

#include <atomic>

namespace sonorith {
namespace {
std::atomic<MessageSink*> g_sink{nullptr};
}

MessageSink* SetMessageSink(MessageSink* sink) { return g_sink.exchange(sink); }

void ShowMessage(const std::string& title, const std::string& text) {
  if (MessageSink* sink = g_sink.load()) sink->ShowMessage(title, text);
}

}  // namespace sonorith
