// The passage rules of the media players, case by case: what recording, entering
// and playing the positions does to the edits and to the player.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "media/media_positions.h"

namespace sonorith {
namespace {

constexpr int64_t kMinute = 60000;
constexpr int64_t kTwoHours = 2 * 60 * kMinute;

struct Expected {
  Passage passage;
  bool uncheck_repeat = false;
  std::optional<int64_t> seek_ms;
  bool play = false;
  bool disable_start_edit = false;
  bool open_load_dialog = false;
};

Expected E(Passage passage, bool uncheck_repeat = false, std::optional<int64_t> seek_ms = std::nullopt,
           bool play = false, bool disable_start_edit = false, bool open_load_dialog = false) {
  return {passage, uncheck_repeat, seek_ms, play, disable_start_edit, open_load_dialog};
}

void ExpectSteps(const PlayerSteps& steps, const Expected& expected) {
  EXPECT_EQ(steps.passage.start, expected.passage.start);
  EXPECT_EQ(steps.passage.end, expected.passage.end);
  EXPECT_EQ(steps.uncheck_repeat, expected.uncheck_repeat);
  EXPECT_EQ(steps.seek_ms, expected.seek_ms);
  EXPECT_EQ(steps.play, expected.play);
  EXPECT_EQ(steps.disable_start_edit, expected.disable_start_edit);
  EXPECT_EQ(steps.open_load_dialog, expected.open_load_dialog);
}

TEST(ReadSecondsTest, DecimalIntegersElseZero) {
  const struct {
    const char* text;
    int seconds;
  } cases[] = {
      {"0", 0},
      {"12", 12},
      {" 42 ", 42},
      {"+7", 7},
      {"007", 7},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1.5", 0},
      {"-5", 0},
      {"-", 0},
      {"0x10", 0},
      {"7200", 7200},
      {"359999", kMaxEditSeconds},
      {"360000", kMaxEditSeconds},
      {"99999999999999999999", kMaxEditSeconds},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadSeconds(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(RecordPositionTest, StartAndEnd) {
  // Record as the starting position.
  ExpectSteps(RecordStartingPosition({0, 30}, 12345, kMinute), E({12, 30}));
  ExpectSteps(RecordStartingPosition({0, 10}, 20999, kMinute), E({20, 60}));  // start >= end: end = length
  ExpectSteps(RecordStartingPosition({0, 10}, 10000, kMinute), E({10, 60}));  // equal counts as not below
  ExpectSteps(RecordStartingPosition({0, 0}, 0, 0), E({0, 0}));               // nothing loaded
  ExpectSteps(RecordStartingPosition({0, 0}, 7000 * 1000, kTwoHours), E({7000, 7200}));
  // Record as the ending position: repeat goes off; an end before the start makes the start 0.
  ExpectSteps(RecordEndingPosition({10, 30}, 5500), E({0, 5}, true));
  ExpectSteps(RecordEndingPosition({10, 30}, 25000), E({10, 25}, true));
  ExpectSteps(RecordEndingPosition({10, 30}, 10999), E({10, 10}, true));
}

TEST(EnterPositionTest, StartEdit) {
  // Inside the media: seek there and play; the end follows the length when not after the start.
  ExpectSteps(EnterStartingPosition({10, 30}, kMinute, true), E({10, 30}, false, 10000, true));
  ExpectSteps(EnterStartingPosition({40, 30}, kMinute, true), E({40, 60}, false, 40000, true));
  ExpectSteps(EnterStartingPosition({0, 0}, kMinute, true), E({0, 60}, false, 0, true));
  // Beyond the length with media loaded: to the end, no play.
  ExpectSteps(EnterStartingPosition({90, 30}, kMinute, true), E({90, 60}, false, kMinute));
  ExpectSteps(EnterStartingPosition({60, 30}, kMinute, true), E({60, 60}, false, kMinute));
  // No media: the start edit is disabled and the load dialog opens.
  ExpectSteps(EnterStartingPosition({90, 0}, 0, false), E({90, 0}, false, std::nullopt, false, true, true));
  ExpectSteps(EnterStartingPosition({0, 0}, 0, false), E({0, 0}, false, std::nullopt, false, true, true));
  // A two-hour recording.
  ExpectSteps(EnterStartingPosition({7000, 0}, kTwoHours, true), E({7000, 7200}, false, 7000 * 1000, true));
}

TEST(EnterPositionTest, EndEdit) {
  ExpectSteps(EnterEndingPosition({10, 30}, kMinute), E({10, 30}, true, 30000, true));
  ExpectSteps(EnterEndingPosition({10, 5}, kMinute), E({0, 5}, true, 5000, true));
  ExpectSteps(EnterEndingPosition({10, 60}, kMinute), E({10, 60}, true));  // not below the length
  ExpectSteps(EnterEndingPosition({10, 90}, kMinute), E({10, 90}, true));
  ExpectSteps(EnterEndingPosition({0, 0}, 0), E({0, 0}, true));
}

TEST(PlayFromStartTest, StudyAndVideo) {
  ExpectSteps(PlayFromStartingPosition({10, 20}, kMinute, true), E({10, 20}, false, 10000, true));
  ExpectSteps(PlayFromStartingPosition({0, 0}, kMinute, true), E({0, 0}, false, 0, true));
  ExpectSteps(PlayFromStartingPosition({75, 0}, kMinute, true),
              E({75, 0}, false, 0, true));                                                  // beyond: from 0
  ExpectSteps(PlayFromStartingPosition({75, 0}, 0, true), E({75, 0}, false, 75000, true));  // length unknown
  ExpectSteps(PlayFromStartingPosition({10, 20}, 0, false),
              {{10, 20}, false, std::nullopt, false, false, true});
  // The video tab's position edit.
  ExpectSteps(EnterVideoPosition(20, kMinute), E({}, false, 20000, true));
  ExpectSteps(EnterVideoPosition(60, kMinute), E({}, false, kMinute));
  ExpectSteps(EnterVideoPosition(5, 0), E({}, false, 0));
}

TEST(PassageEndedTest, RepeatRestartsBeyondTheEnd) {
  const struct {
    bool repeat;
    int end;
    int64_t position_ms;
    bool ended;
  } cases[] = {
      // End 0 with repeat: every report after the first second restarts the passage.
      {true, 0, 0, false},
      {true, 0, 1000, true},
      {true, 0, 1500, true},
      {true, 0, 2000, true},
      {true, 0, 30000, true},
      // A real end: only reports beyond it.
      {true, 5, 4999, false},
      {true, 5, 5000, false},
      {true, 5, 5001, true},
      {true, 7200, kTwoHours, false},
      // Repeat off: never.
      {false, 0, 1000, false},
      {false, 5, 9000, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PassageEnded(c.repeat, c.end, c.position_ms), c.ended)
        << "repeat " << c.repeat << " end " << c.end << " position " << c.position_ms;
}

}  // namespace
}  // namespace sonorith
