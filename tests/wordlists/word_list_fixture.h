#pragma once
// Helpers shared by the word-list tests: a message recorder and a list with a
// temporary folder for its index and sound files.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "utils/messages.h"
#include "wordlists/word_list.h"

namespace sonorith::testing {

// Records the messages shown while it exists.
class MessageRecorder : public MessageSink {
 public:
  MessageRecorder() { previous_ = SetMessageSink(this); }
  ~MessageRecorder() override { SetMessageSink(previous_); }
  void ShowMessage(const std::string& title, const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.emplace_back(title, text);
  }
  std::vector<std::pair<std::string, std::string>> Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> messages_;
  MessageSink* previous_ = nullptr;
};

// Lines of a file as the program writes them.
inline std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string content = ReadFile(path), line;
  for (char c : content) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

}  // namespace sonorith::testing
