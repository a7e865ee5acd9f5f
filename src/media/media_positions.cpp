/*
 * Holds the rules that turn player actions on a study passage into a PlayerSteps value: the edits
 * afterwards, plus an optional seek, play, repeat switch-off or load-dialog request for the caller
 * to carry out. Edits hold whole seconds, and player positions are milliseconds, so Ms and Seconds
 * convert between the two. ReadSeconds parses edit text into the same bounded range. The functions
 * keep no state; each takes the current passage and player facts and returns a new value.
 */
#include "media/media_positions.h"

#include <algorithm>
#include <cctype>

namespace sonorith {
namespace {

constexpr int64_t kMsPerSecond = 1000;

// Widened to 64 bits before multiplying, so no int seconds value can overflow.
int64_t Ms(int seconds) { return int64_t{seconds} * kMsPerSecond; }
// Drops the fraction and clamps into the edit range, e.g. 90500 ms gives 90, and any negative
// gives 0.
int Seconds(int64_t ms) {
  return ms <= 0 ? 0 : static_cast<int>(std::min<int64_t>(ms / kMsPerSecond, kMaxEditSeconds));
}

}  // namespace

// Examples: " 42 " gives 42, "+7" gives 7, "-5" gives 0, "4a" gives 0, and a lone "+" gives 0.
int ReadSeconds(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    // Growth stops once past the limit, so value stays near kMaxEditSeconds and cannot overflow
    // however many digits follow; later characters are still checked as digits.
    if (value <= kMaxEditSeconds) value = value * 10 + (c - '0');
  }
  // Checked only after the loop, so "-x" and "-5" both give 0.
  if (negative) return 0;
  return static_cast<int>(std::min<int64_t>(value, kMaxEditSeconds));
}

PlayerSteps RecordStartingPosition(Passage passage, int64_t position_ms, int64_t length_ms) {
  PlayerSteps steps;
  steps.passage = passage;
  steps.passage.start = Seconds(position_ms);
  // Example: passage {30, 20}, position 45000 ms and length 120000 ms give start 45; 45 is not
  // below 20, so end becomes 120.
  if (steps.passage.start >= steps.passage.end) steps.passage.end = Seconds(length_ms);
  return steps;
}

PlayerSteps RecordEndingPosition(Passage passage, int64_t position_ms) {
  PlayerSteps steps;
  steps.uncheck_repeat = true;
  steps.passage = passage;
  steps.passage.end = Seconds(position_ms);
  // Example: passage {50, 90} with position 40000 ms gives end 40, which is below 50, so start
  // resets to 0.
  if (steps.passage.end < steps.passage.start) steps.passage.start = 0;
  return steps;
}

PlayerSteps EnterStartingPosition(Passage passage, int64_t length_ms, bool loaded) {
  PlayerSteps steps;
  steps.passage = passage;
  // An end not after the start widens to the whole media.
  if (passage.start >= passage.end) steps.passage.end = Seconds(length_ms);
  // The start lies inside the media, so play from it; a length of 0 (not known) never passes this
  // test.
  if (Ms(passage.start) < length_ms) {
    steps.seek_ms = Ms(passage.start);
    steps.play = true;
  } else if (loaded) {
    steps.seek_ms = length_ms < 0 ? 0 : length_ms;
  } else {
    steps.disable_start_edit = true;
    steps.open_load_dialog = true;
  }
  return steps;
}

PlayerSteps EnterEndingPosition(Passage passage, int64_t length_ms) {
  PlayerSteps steps;
  steps.uncheck_repeat = true;
  steps.passage = passage;
  if (passage.end < passage.start) steps.passage.start = 0;
  if (Ms(passage.end) < length_ms) {
    steps.seek_ms = Ms(passage.end);
    steps.play = true;
  }
  return steps;
}

PlayerSteps PlayFromStartingPosition(Passage passage, int64_t length_ms, bool loaded) {
  PlayerSteps steps;
  steps.passage = passage;
  if (!loaded) {
    steps.open_load_dialog = true;
    return steps;
  }
  // An unknown length (0 or less) keeps the start; e.g. start 200 with length 120000 ms seeks to
  // 0.
  steps.seek_ms = length_ms > 0 && Ms(passage.start) >= length_ms ? 0 : Ms(passage.start);
  steps.play = true;
  return steps;
}

// A position at or past the length seeks to the length, clamped to 0, and does not play.
PlayerSteps EnterVideoPosition(int seconds, int64_t length_ms) {
  PlayerSteps steps;
  if (Ms(seconds) < length_ms) {
    steps.seek_ms = Ms(seconds);
    steps.play = true;
  } else {
    steps.seek_ms = length_ms < 0 ? 0 : length_ms;
  }
  return steps;
}

// Strictly beyond: end 20 with a report of 20000 ms is false, and 20001 ms is true.
bool PassageEnded(bool repeat, int end, int64_t position_ms) { return repeat && Ms(end) < position_ms; }

}  // namespace sonorith
