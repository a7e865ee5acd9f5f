/*
 * BroadcastToClients is checked against a FakeServer that reports fixed connection flags and
 * records each SendText call. Only the first `limit` connection slots are considered, only
 * connected ones among them receive anything, and the command text arrives unchanged.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "wordlists/client_broadcast.h"

namespace sonorith {
namespace {

class FakeServer : public ServerSocket {
 public:
  explicit FakeServer(std::vector<bool> connected) : connected_(std::move(connected)) {}
  int ActiveConnections() const override { return static_cast<int>(connected_.size()); }
  bool IsConnected(int i) const override { return connected_[i]; }
  void SendText(int i, const std::string& text) override { sent.emplace_back(i, text); }
  std::vector<std::pair<int, std::string>> sent;

 private:
  std::vector<bool> connected_;
};

TEST(ClientBroadcast, SendsToConnectedClientsWithinTheLimit) {
  const std::string command = "cmd.php?mrv_cmd/list_words/long_a_sound/*[a]*.wav/";
  struct Case {
    int limit;
    std::vector<int> receivers;
  };
  // The slots are connected, not connected, connected. Limit 0 sends nothing, limits 1 and 2 reach
  // slot 0 only, and 3 or more reach slots 0 and 2, since there are only three slots.
  for (const Case& c : std::vector<Case>{{0, {}}, {1, {0}}, {2, {0}}, {3, {0, 2}}, {10, {0, 2}}}) {
    SCOPED_TRACE(c.limit);
    FakeServer server({true, false, true});
    BroadcastToClients(&server, c.limit, command);
    std::vector<int> receivers;
    for (auto& [i, text] : server.sent) {
      receivers.push_back(i);
      EXPECT_EQ(text, command);
    }
    EXPECT_EQ(receivers, c.receivers);
  }
  // With a null server the call sends nothing and returns.
  BroadcastToClients(nullptr, 5, command);  // no server: nothing to do
}

}  // namespace
}  // namespace sonorith
