/*
 * Sorts incoming server texts case-insensitively and turns outgoing text into one wire unit.
 */
#include "classroom/server_messages.h"

#include "classroom/message_splitter.h"
#include "utils/conversion.h"

namespace sonorith {

ServerMessageKind ClassifyServerMessage(std::string_view message) {
  if (EqualsNoCase(message, kAcceptedMessage)) return ServerMessageKind::kAccepted;
  if (EqualsNoCase(message, kDisconnectedMessage)) return ServerMessageKind::kDisconnected;
  return ServerMessageKind::kOther;
}

std::optional<std::string> MessagePayload(std::string_view text) {
  // Only one trailing marker is stripped: "hi<mrv_end>" gives "hi", while "a<mrv_end>b" gives
  // none.
  if (EndsWith(text, kEndMarker)) text.remove_suffix(kEndMarker.size());
  if (Contains(text, kEndMarker)) return std::nullopt;
  return std::string(text);
}

}  // namespace sonorith
