#pragma once
// The one place the core shows a message to the learner. The UI installs a sink
// that opens the message dialog; tests install one that records the messages.
#include <string>

namespace sonorith {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
};

// Installs the sink (nullptr: messages are dropped). Returns the previous one.
MessageSink* SetMessageSink(MessageSink* sink);
void ShowMessage(const std::string& title, const std::string& text);

}  // namespace sonorith
