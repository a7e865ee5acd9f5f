#pragma once
// Hears when the learner has said the word: the practice loop records until the learner
// has spoken and then fallen silent, and shows the level meanwhile. It is fed the
// recorder's 16-bit samples as they arrive, in pieces of any size, measures every 10 ms
// block and decides on the count of samples heard, never on the clock, so the same
// sound always ends at the same place.
//
// A block is loud when it is above an absolute floor and well above the quietest block
// heard (the room). A run of loud blocks is speech; after it, a long
// enough run of quiet blocks (quiet also relative to the loudest speech, so a noisy room
// or a soft tail does not keep the recording going) ends it. The first moment is not
// judged: it holds the end of the model just played and the click of the key.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sonorith {

struct SpeechEndSettings {
  double block_seconds = 0.01;
  double settle_seconds = 0.25;   // not judged at the start
  double loud_db = -45.0;         // a loud block is at least this loud (dB below full scale)...
  double above_room_db = 12.0;    // ...and this much louder than the quietest block
  double below_peak_db = 35.0;    // after speech, a block this far below its loudest is quiet
  double speech_seconds = 0.06;   // this much loudness in a row is speech
  double silence_seconds = 0.7;   // this much quiet after speech ends the word
  double wait_seconds = 5.0;      // no speech by then: nothing was heard
  double longest_seconds = 12.0;  // never longer than this
};

enum class SpeechEnd {
  kWaiting,       // no speech yet
  kSpeaking,      // speech heard, not yet followed by enough quiet
  kFinished,      // speech, then silence: stop here
  kNothingHeard,  // no speech within the wait
  kTooLong,       // still going at the longest length
};

class SpeechEndDetector {
 public:
  explicit SpeechEndDetector(int rate, SpeechEndSettings settings = SpeechEndSettings());

  // Takes the next samples; the state after them. Once the state is final (finished,
  // nothing heard, too long) further samples change nothing.
  SpeechEnd Add(const int16_t* samples, size_t count);
  SpeechEnd state() const { return state_; }
  bool Done() const { return state_ != SpeechEnd::kWaiting && state_ != SpeechEnd::kSpeaking; }
  // Level of the last whole block, in dB below full scale (kQuietDb for silence).
  double LevelDb() const { return level_db_; }
  // Seconds of sound taken so far.
  double Seconds() const;
  // Where the speech began and ended (seconds; the end is 0 until it has ended).
  double SpeechBeganAt() const { return speech_begin_; }
  double SpeechEndedAt() const { return speech_end_; }

  static constexpr double kQuietDb = -100.0;

 private:
  void Block(double level_db);

  const int rate_;
  const SpeechEndSettings settings_;
  const long block_samples_;
  const long settle_blocks_, speech_blocks_, silence_blocks_, wait_blocks_, longest_blocks_;
  SpeechEnd state_ = SpeechEnd::kWaiting;
  long blocks_ = 0;         // whole blocks measured
  long samples_ = 0;        // samples taken
  double sum_squares_ = 0;  // of the block being filled
  long in_block_ = 0;
  double level_db_ = kQuietDb;
  double room_db_ = 0;  // the quietest block so far
  bool has_room_ = false;
  double peak_db_ = kQuietDb;  // the loudest block of the speech
  long quiet_run_ = 0;
  std::vector<double> levels_;  // of the blocks judged
  double speech_begin_ = 0, speech_end_ = 0;
};

}  // namespace sonorith
