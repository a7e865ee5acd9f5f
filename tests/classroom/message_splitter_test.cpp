/*
 * Checks how MessageSplitter turns a byte stream into messages that each end with "<mrv_end>".
 * Reads go in through Feed, and Next hands out one complete message at a time until it answers
 * kNeedMore. Pending counts the bytes held for a message not yet finished. A message past the cap
 * breaks the stream with kOverflow until Clear is called.
 */
#include "classroom/message_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sonorith {
namespace {

// Feeds the reads one after the other, taking every complete message after each.
std::vector<std::string> Split(MessageSplitter& splitter, const std::vector<std::string>& reads) {
  // After each Feed, Next is drained until it stops returning kMessage, as a socket handler would
  // do after each read.
  std::vector<std::string> messages;
  std::string message;
  for (const std::string& read : reads) {
    splitter.Feed(read);
    while (splitter.Next(message) == MessageSplitter::Result::kMessage) messages.push_back(message);
  }
  return messages;
}

TEST(MessageSplitter, JoinsReadsAndSplitsAtTheMarker) {
  const std::string nul("a\0b", 3);
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> messages;
    // Bytes still held once all reads are split; for example "cmd.php?mrv_cmd/vowels" has 22 bytes
    // and no marker, so all 22 wait.
    size_t pending;
  };
  const std::vector<Case> cases = {
      {"accepted, then a command, in one read",
       {"mrv_accepted<mrv_end>cmd.php?mrv_cmd/vowels_page/<mrv_end>"},
       {"mrv_accepted", "cmd.php?mrv_cmd/vowels_page/"},
       0},
      {"a message in two reads is one message",
       {"cmd.php?mrv_cmd/list_wo", "rds/long_a_sound/*/<mrv_end>"},
       {"cmd.php?mrv_cmd/list_words/long_a_sound/*/"},
       0},
      {"a read without a marker waits for it", {"cmd.php?mrv_cmd/vowels"}, {}, 22},
      {"the rest after the last marker waits", {"one<mrv_end>tw"}, {"one"}, 2},
      {"empty messages", {"<mrv_end><mrv_end>x<mrv_end>"}, {"", "", "x"}, 0},
      {"NUL bytes stay in the message", {nul + "<mrv_end>"}, {nul}, 0},
      {"a broken marker is text", {"<mrv_end<mrv_end>"}, {"<mrv_end"}, 0},
      {"a marker byte by byte", {"m", "<", "m", "r", "v", "_", "e", "n", "d", ">"}, {"m"}, 0},
      {"nothing", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageSplitter splitter;
    EXPECT_EQ(Split(splitter, c.reads), c.messages);
    EXPECT_EQ(splitter.Pending(), c.pending);
  }
}

// Every cut from 0 to the full length is tried, including empty first or second reads and cuts
// inside the marker.
TEST(MessageSplitter, AMarkerSplitAnywhereAcrossTwoReadsYieldsOneMessage) {
  const std::string stream = "cmd.php?mrv_cmd/about_page/<mrv_end>";
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    MessageSplitter splitter;
    EXPECT_EQ(Split(splitter, {stream.substr(0, cut), stream.substr(cut)}),
              std::vector<std::string>{"cmd.php?mrv_cmd/about_page/"});
    EXPECT_EQ(splitter.Pending(), 0u);
  }
}

TEST(MessageSplitter, ThousandsOfEmptyMessages) {
  std::string stream;
  for (int i = 0; i < 5000; ++i) stream += "<mrv_end>";
  MessageSplitter splitter;
  EXPECT_EQ(Split(splitter, {stream}), std::vector<std::string>(5000));
}

// A message of exactly cap bytes is allowed, even when the marker after it arrives in two parts.
TEST(MessageSplitter, AMessageAsLongAsTheCapArrivesWhereverItsMarkerIsCut) {
  const size_t cap = 1000;
  const std::string stream = std::string(cap, 'x') + "<mrv_end>";
  for (size_t cut = cap; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(cut);
    MessageSplitter splitter(cap);
    EXPECT_EQ(Split(splitter, {stream.substr(0, cut), stream.substr(cut)}),
              std::vector<std::string>{std::string(cap, 'x')});
  }
}

TEST(MessageSplitter, MoreThanTheCapOfOneMessageBreaksTheStreamForGood) {
  const size_t cap = 1000;
  MessageSplitter splitter(cap);
  std::string message;
  // The last bytes might begin a marker; one more that cannot is too much.
  splitter.Feed(std::string(cap + kEndMarker.size() - 1, 'y'));
  EXPECT_EQ(splitter.Next(message), MessageSplitter::Result::kNeedMore);
  splitter.Feed("y");
  // The 1009th byte leaves at least 1001 bytes that cannot be part of a marker, one more than the
  // cap.
  EXPECT_EQ(splitter.Next(message), MessageSplitter::Result::kOverflow);
  // The held bytes are let go and nothing comes after.
  EXPECT_EQ(splitter.Pending(), 0u);
  splitter.Feed("z<mrv_end>");
  EXPECT_EQ(splitter.Next(message), MessageSplitter::Result::kOverflow);

  // After Clear the splitter behaves like a new one.
  splitter.Clear();  // a new connection starts afresh
  splitter.Feed("z<mrv_end>");
  ASSERT_EQ(splitter.Next(message), MessageSplitter::Result::kMessage);
  EXPECT_EQ(message, "z");
}

TEST(MessageSplitter, ATenMegabyteMessageIsOverTheDefaultCap) {
  MessageSplitter splitter;
  std::string message;
  const std::string chunk(64 * 1024, 'a');
  MessageSplitter::Result result = MessageSplitter::Result::kNeedMore;
  size_t fed = 0;
  // Feeds 64 KiB chunks until Next answers something other than kNeedMore, giving up after 10 MiB.
  while (result == MessageSplitter::Result::kNeedMore && fed < 10 * 1024 * 1024) {
    splitter.Feed(chunk);
    fed += chunk.size();
    result = splitter.Next(message);
  }
  EXPECT_EQ(result, MessageSplitter::Result::kOverflow);
  // The overflow must show within one chunk of passing the default cap plus the marker, not after
  // the whole 10 MiB.
  EXPECT_LE(fed, MessageSplitter::kDefaultCap + kEndMarker.size() + chunk.size());
}

}  // namespace
}  // namespace sonorith
