#pragma once
// The one place the core shows a message to the learner. The UI installs a sink
// that opens the message dialog; tests install one that records the messages.
// Messages may be shown from any thread; the sink decides where they appear.
#include <string>

namespace sonorith {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
};

// Installs the sink (nullptr: messages are dropped) and returns the previous one. Once
// it returns, no other thread is still inside the previous sink, so the caller may
// delete it. (A call in progress on the calling thread itself, which installs a sink
// from inside a message, is not waited for.)
MessageSink* SetMessageSink(MessageSink* sink);
void ShowMessage(const std::string& title, const std::string& text);

}  // namespace sonorith
