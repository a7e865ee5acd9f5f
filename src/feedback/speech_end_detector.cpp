/*
 * Watches a live stream of 16-bit samples for one spoken attempt. Samples are grouped into
 * fixed-length blocks, and each block's mean power in dB feeds Block, whose state moves from
 * waiting to speaking to finished, or to nothing heard or too long. The loudness floor is lowered
 * by the quietest block seen after settling, and the quiet threshold follows the loudest block
 * since speech began.
 */
#include "feedback/speech_end_detector.h"

#include <algorithm>
#include <cmath>

namespace sonorith {
namespace {

// Turns a duration into whole blocks, at least one; e.g. 0.3 s with 0.02 s blocks gives 15.
long Blocks(double seconds, double block_seconds) {
  return std::max(1L, static_cast<long>(std::lround(seconds / block_seconds)));
}

}  // namespace

SpeechEndDetector::SpeechEndDetector(int rate, SpeechEndSettings settings)
    : rate_(std::max(1, rate)),
      settings_(settings),
      block_samples_(std::max(1L, std::lround(rate_ * settings.block_seconds))),
      settle_blocks_(static_cast<long>(std::lround(settings.settle_seconds / settings.block_seconds))),
      speech_blocks_(Blocks(settings.speech_seconds, settings.block_seconds)),
      silence_blocks_(Blocks(settings.silence_seconds, settings.block_seconds)),
      wait_blocks_(Blocks(settings.wait_seconds, settings.block_seconds)),
      longest_blocks_(Blocks(settings.longest_seconds, settings.block_seconds)) {}

double SpeechEndDetector::Seconds() const { return static_cast<double>(samples_) / rate_; }

SpeechEnd SpeechEndDetector::Add(const int16_t* samples, size_t count) {
  for (size_t i = 0; i < count && !Done(); ++i) {
    // Scaling by 32768 puts full scale at 0 dB: -32768 maps to -1.0.
    const double x = samples[i] / 32768.0;
    sum_squares_ += x * x;
    ++samples_;
    if (++in_block_ < block_samples_) continue;
    const double mean = sum_squares_ / static_cast<double>(in_block_);
    // A block with mean power at or below 1e-10 (-100 dB) gets kQuietDb, so the log of zero is
    // never taken.
    Block(mean > 1e-10 ? 10.0 * std::log10(mean) : kQuietDb);
    sum_squares_ = 0;
    in_block_ = 0;
  }
  return state_;
}

void SpeechEndDetector::Block(double level_db) {
  level_db_ = level_db;
  const long index = blocks_++;
  // Settling blocks count in blocks_ but are not stored, so levels_[i] is block settle_blocks_ +
  // i.
  if (index < settle_blocks_) return;
  levels_.push_back(level_db);
  // room_db_ is the quietest stored block so far; since it can only fall, loud_floor can only fall
  // or stay.
  if (!has_room_ || level_db < room_db_) room_db_ = level_db, has_room_ = true;
  const double loud_floor = std::max(settings_.loud_db, room_db_ + settings_.above_room_db);
  auto quiet_below = [&] { return std::max(loud_floor, peak_db_ - settings_.below_peak_db); };

  if (state_ == SpeechEnd::kWaiting) {
    // Looked for from the start each time: a learner who speaks at once shows how quiet
    // the room is only when they stop, and their speech is found then.
    long run = 0;
    size_t start = levels_.size();
    // Speech starts at the first run of speech_blocks_ loud blocks; e.g. with 3 and levels loud,
    // loud, quiet, loud, loud, loud, start is index 3.
    for (size_t i = 0; i < levels_.size(); ++i) {
      run = levels_[i] >= loud_floor ? run + 1 : 0;
      if (run >= speech_blocks_) {
        start = i + 1 - static_cast<size_t>(run);
        break;
      }
    }
    if (start == levels_.size()) {
      if (blocks_ >= wait_blocks_) state_ = SpeechEnd::kNothingHeard;
      return;
    }
    state_ = SpeechEnd::kSpeaking;
    speech_begin_ = static_cast<double>(settle_blocks_ + static_cast<long>(start)) * settings_.block_seconds;
    peak_db_ = *std::max_element(levels_.begin() + static_cast<long>(start), levels_.end());
    quiet_run_ = 0;
    // Replays the blocks from the start so silence after speech that was found late already counts
    // in the quiet run.
    for (size_t i = start; i < levels_.size(); ++i)
      quiet_run_ = levels_[i] < quiet_below() ? quiet_run_ + 1 : 0;
  } else {
    peak_db_ = std::max(peak_db_, level_db);
    quiet_run_ = level_db < quiet_below() ? quiet_run_ + 1 : 0;
  }
  if (quiet_run_ >= silence_blocks_) {
    state_ = SpeechEnd::kFinished;
    // The end is placed where the quiet run began, so trailing silence is not counted as speech.
    speech_end_ = static_cast<double>(blocks_ - quiet_run_) * settings_.block_seconds;
  } else if (blocks_ >= longest_blocks_) {
    state_ = SpeechEnd::kTooLong;
  }
}

}  // namespace sonorith
