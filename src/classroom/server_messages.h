#pragma once
// The messages a teacher's server sends besides commands and navigations, and
// how every message goes on the wire (the text followed by the end marker).
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

inline constexpr std::string_view kAcceptedMessage = "mrv_accepted";
inline constexpr std::string_view kDisconnectedMessage = "mrv_disconnected";

enum class ServerMessageKind {
  kAccepted,      // "mrv_accepted", any case
  kDisconnected,  // "mrv_disconnected", any case
  kOther,         // a command, a navigation descriptor or nothing the student knows
};
ServerMessageKind ClassifyServerMessage(std::string_view message);

// The message as one unit of the wire: the text without a trailing end marker
// (callers may or may not have put one there). None when the text holds the
// marker inside, which would split it into two messages on arrival.
std::optional<std::string> MessagePayload(std::string_view text);

}  // namespace sonorith
