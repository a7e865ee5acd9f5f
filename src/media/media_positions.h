#pragma once
// The passage rules of the media players: the starting and ending positions the
// learner marks (whole seconds, as the edits hold them), what recording, entering
// and playing them does to the player, and when a repeated passage starts again.
// Player positions and lengths are milliseconds.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sonorith {

// The most seconds an edit holds (far beyond any recording).
inline constexpr int kMaxEditSeconds = 359999;  // 99:59:59

// An edit's text as whole seconds: a decimal integer, blanks around it allowed;
// 0 when the text is not a number or is negative, kMaxEditSeconds when larger.
int ReadSeconds(std::string_view text);

// The study player's start and end edits, in seconds.
struct Passage {
  int start = 0;
  int end = 0;
  bool operator==(const Passage& other) const { return start == other.start && end == other.end; }
};

// What a player action does: the edits afterwards and the steps for the player.
struct PlayerSteps {
  Passage passage;
  bool uncheck_repeat = false;
  std::optional<int64_t> seek_ms;  // the position to set, if any
  bool play = false;
  bool disable_start_edit = false;
  bool open_load_dialog = false;
};

// "Record as the starting position": the start becomes the position; an end not
// after it becomes the length.
PlayerSteps RecordStartingPosition(Passage passage, int64_t position_ms, int64_t length_ms);
// "Record as the ending position": repeat is switched off, the end becomes the
// position; a start after it becomes 0.
PlayerSteps RecordEndingPosition(Passage passage, int64_t position_ms);
// Enter in the start edit (or a step of its up-down). loaded: the player has
// media (also true while the window starts up, which never opens a dialog).
PlayerSteps EnterStartingPosition(Passage passage, int64_t length_ms, bool loaded);
// Enter in the end edit (or a step of its up-down).
PlayerSteps EnterEndingPosition(Passage passage, int64_t length_ms);
// "Play from the recorded starting position": from the start; a start beyond the
// known length plays from the beginning; without media the load dialog opens. A
// length of 0 or less is not known yet (media still opening). The edits stay.
PlayerSteps PlayFromStartingPosition(Passage passage, int64_t length_ms, bool loaded);
// A change of the video tab's position edit: play from there, or go to the end
// when the position is not inside the video.
PlayerSteps EnterVideoPosition(int seconds, int64_t length_ms);
// Whether a position report ends the repeated passage (repeat on and the report
// beyond end seconds), so that it starts again.
bool PassageEnded(bool repeat, int end, int64_t position_ms);

}  // namespace sonorith
