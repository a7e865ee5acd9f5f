// Feeds arbitrary bytes to the student's message splitter in arbitrary pieces,
// with a small cap, and reads every message as a student would (markers, the
// class key's tags, descriptors).
// Checks: the messages are those of the whole stream split at its markers, in
// order, whatever the pieces; a message no longer than the cap always arrives;
// the stream breaks only for a message longer than the cap (or a rest without a
// marker longer than that), surely once the rest is longer than the cap plus a
// partial marker, and a broken splitter holds nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/class_key.h"
#include "classroom/message_splitter.h"
#include "classroom/received_navigation.h"
#include "classroom/server_messages.h"

using namespace sonorith;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte sets the cap, the second the sizes of the reads.
  const size_t cap = 1 + data[0] * 4;
  const unsigned read_seed = data[1];
  const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

  // The messages of the whole stream, and what follows the last marker.
  std::vector<std::string> expected;
  size_t rest_start = 0;
  for (size_t marker; (marker = stream.find(kEndMarker, rest_start)) != std::string_view::npos;) {
    expected.emplace_back(stream.substr(rest_start, marker - rest_start));
    rest_start = marker + kEndMarker.size();
  }
  const size_t rest = stream.size() - rest_start;

  MessageSplitter splitter(cap);
  ClassKeySession session("class key", std::string(kChallengeLength, 'a'));
  std::vector<std::string> messages;
  bool overflow = false;
  size_t at = 0;
  unsigned step = read_seed;
  for (;;) {
    std::string message;
    const MessageSplitter::Result result = splitter.Next(message);
    if (result == MessageSplitter::Result::kMessage) {
      ClassifyServerMessage(message);
      if (auto navigation = ParseNavigationDescriptor(message)) IsFollowableAddress(navigation->url);
      Check(!session.Open(message));  // nothing here is tagged for this session
      messages.push_back(std::move(message));
      continue;
    }
    if (result == MessageSplitter::Result::kOverflow) {
      overflow = true;
      Check(splitter.Pending() == 0);
      break;
    }
    if (at == stream.size()) break;
    step = step * 1103515245u + 12345u;
    const size_t piece = std::min<size_t>(stream.size() - at, 1 + (step >> 16) % 64);
    splitter.Feed(stream.substr(at, piece));
    at += piece;
  }

  // What arrived is the start of what the stream holds, in order.
  Check(messages.size() <= expected.size());
  for (size_t i = 0; i < messages.size(); ++i) Check(messages[i] == expected[i]);
  if (!overflow) {
    Check(messages.size() == expected.size());
    Check(rest <= cap + kEndMarker.size() - 1);
    return 0;
  }
  // A break: at a message longer than the cap, or in the rest after the last marker.
  if (messages.size() < expected.size())
    Check(expected[messages.size()].size() > cap);
  else
    Check(rest > cap);
  return 0;
}
