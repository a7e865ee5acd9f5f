#pragma once
// The play states of a media player and the codes that carry them in the
// "real_audio_studying_English_onine" command, which mirrors the study player's
// play, pause and stop to another copy and carries them out there:
//
//   stopped (nothing loaded, stopped, or at the end)  0
//   playing (also while opening or buffering to play)  2
//   paused                                             5
//
// No other code is composed; a command with another code does nothing.
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

enum class PlayState { kStopped, kPlaying, kPaused };

inline constexpr std::string_view kRealAudioCommandWord = "real_audio_studying_English_onine";

int PlayStateCode(PlayState state);
// The state a command's code asks for: exactly "0", "2" or "5".
std::optional<PlayState> PlayStateOfCode(std::string_view code);
// "cmd.php?mrv_cmd/real_audio_studying_English_onine/" + code + "/".
std::string PlayStateCommand(int code);

}  // namespace sonorith
