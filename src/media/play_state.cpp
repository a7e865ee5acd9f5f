/*
 * Maps play states to and from the command codes 0, 2 and 5, and builds the command address that
 * carries a code.
 */
#include "media/play_state.h"

namespace sonorith {

int PlayStateCode(PlayState state) {
  switch (state) {
    case PlayState::kStopped:
      return 0;
    case PlayState::kPlaying:
      return 2;
    case PlayState::kPaused:
      return 5;
  }
  // Reached only for a value outside the enumerators, which reads as stopped.
  return 0;
}

std::optional<PlayState> PlayStateOfCode(std::string_view code) {
  if (code == "0") return PlayState::kStopped;
  if (code == "2") return PlayState::kPlaying;
  if (code == "5") return PlayState::kPaused;
  return std::nullopt;
}

std::string PlayStateCommand(int code) {
  // The code is inserted as decimal text with no range check.
  return "cmd.php?mrv_cmd/" + std::string(kRealAudioCommandWord) + "/" + std::to_string(code) + "/";
}

}  // namespace sonorith
