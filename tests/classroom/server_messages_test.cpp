/*
 * Checks how control messages from the server are recognised and how the end marker is removed.
 * The cases expect ClassifyServerMessage to match the whole message without regard to case.
 * MessagePayload should drop a single trailing "<mrv_end>" and give nullopt when the marker
 * appears anywhere else or twice.
 */
#include "classroom/server_messages.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

TEST(ServerMessages, AcceptedAndDisconnectedIgnoreCaseButNothingElse) {
  struct Case {
    const char* message;
    ServerMessageKind kind;
  };
  // Any extra character, such as a space or a repeated message, makes the text kOther.
  for (const Case& c :
       {Case{"mrv_accepted", ServerMessageKind::kAccepted},
        Case{"MRV_ACCEPTED", ServerMessageKind::kAccepted},
        Case{"Mrv_Disconnected", ServerMessageKind::kDisconnected},
        Case{"mrv_accepted ", ServerMessageKind::kOther},
        Case{" mrv_disconnected", ServerMessageKind::kOther},
        Case{"mrv_acceptedmrv_accepted", ServerMessageKind::kOther}, Case{"", ServerMessageKind::kOther}}) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ClassifyServerMessage(c.message), c.kind);
  }
}

TEST(ServerMessages, APayloadHoldsNoMarker) {
  EXPECT_EQ(MessagePayload("cmd.php?mrv_cmd/about_page/"), "cmd.php?mrv_cmd/about_page/");
  EXPECT_EQ(MessagePayload("mrv_accepted<mrv_end>"), "mrv_accepted");
  EXPECT_EQ(MessagePayload(""), "");
  EXPECT_EQ(MessagePayload("a<mrv_end>b"), std::nullopt);
  EXPECT_EQ(MessagePayload("<mrv_end><mrv_end>"), std::nullopt);
}

}  // namespace
}  // namespace sonorith
