#pragma once
// Splits the byte stream of a teacher's server into messages. Every message is
// followed by the end marker "<mrv_end>"; bytes are kept across reads until
// their marker has arrived, so a message (or the marker itself) that TCP
// delivers in pieces is still one message. A message may be as long as the cap;
// once more than the cap is known to belong to one message (its marker has not
// come), the stream is broken and the reader should drop the connection.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sonorith {

inline constexpr std::string_view kEndMarker = "<mrv_end>";

class MessageSplitter {
 public:
  // The longest message.
  static constexpr size_t kDefaultCap = 512 * 1024;

  explicit MessageSplitter(size_t cap = kDefaultCap) : cap_(cap) {}

  // Appends bytes as they were received.
  void Feed(std::string_view bytes);

  enum class Result {
    kMessage,   // message holds the next complete message (without its marker)
    kNeedMore,  // no complete message is waiting
    kOverflow,  // a message longer than the cap: the stream is broken (stays so)
  };
  Result Next(std::string& message);

  // Bytes held that are not yet part of a complete message taken by Next.
  size_t Pending() const { return buffer_.size() - start_; }
  // Forgets everything (a new connection).
  void Clear();

 private:
  void Compact();
  // Breaks the stream for good (a message longer than the cap, whole or not).
  Result Break();

  std::vector<char> buffer_;
  size_t start_ = 0;  // first byte not yet taken
  size_t scan_ = 0;   // no marker starts in [start_, scan_)
  size_t cap_;
  bool overflow_ = false;
};

}  // namespace sonorith
