#include "classroom/message_splitter.h"

#include <algorithm>

namespace sonorith {

void MessageSplitter::Feed(std::string_view bytes) {
  if (overflow_ || bytes.empty()) return;
  Compact();
  // Short messages need a small buffer, grown by doubling. A long one goes at
  // once to the most the cap lets wait, so that the old and the new buffer are
  // never both large at the same time.
  constexpr size_t kSmall = 64 * 1024;
  const size_t needed = buffer_.size() + bytes.size();
  if (needed > buffer_.capacity()) {
    const size_t most = cap_ + kEndMarker.size() + bytes.size();
    buffer_.reserve(std::max(needed, needed <= kSmall ? 2 * buffer_.capacity() : most));
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

MessageSplitter::Result MessageSplitter::Next(std::string& message) {
  if (overflow_) return Result::kOverflow;
  const std::string_view held(buffer_.data(), buffer_.size());
  const size_t marker = held.find(kEndMarker, scan_);
  if (marker != std::string_view::npos && marker - start_ > cap_) return Break();
  if (marker != std::string_view::npos) {
    message.assign(held.substr(start_, marker - start_));
    start_ = marker + kEndMarker.size();
    scan_ = start_;
    return Result::kMessage;
  }
  // A marker may still begin in the last few bytes once the rest arrives; the
  // bytes before them belong to the message for sure.
  if (held.size() - start_ >= kEndMarker.size()) scan_ = held.size() - (kEndMarker.size() - 1);
  if (scan_ - start_ > cap_) return Break();
  return Result::kNeedMore;
}

MessageSplitter::Result MessageSplitter::Break() {
  overflow_ = true;
  buffer_ = std::vector<char>();
  start_ = scan_ = 0;
  return Result::kOverflow;
}

void MessageSplitter::Clear() {
  buffer_ = std::vector<char>();
  start_ = scan_ = 0;
  overflow_ = false;
}

void MessageSplitter::Compact() {
  if (start_ == 0) return;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  scan_ -= start_;
  start_ = 0;
}

}  // namespace sonorith
