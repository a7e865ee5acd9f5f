/*
 * Drives a practice round as a state machine on step_. Press plays the model, ModelPlayed starts
 * recording with a fresh SpeechEndDetector, and Heard feeds it samples until it ends the turn.
 * Play-back and scoring then run side by side, and MaybeDone returns to idle once both have
 * reported. round_ goes up for every new or cancelled round, and any report carrying another round
 * is dropped.
 */
#include "feedback/practice_loop.h"

namespace sonorith {

const char* const kPracticeChooseWord = "Choose a word first: click it in a list, then press F9.";
const char* const kPracticeListen = "Listen to the model\u2026";
const char* const kPracticeSpeak = "Your turn: say the word.";
const char* const kPracticeHearing = "Hearing you\u2026";
const char* const kPracticePlayingBack = "This is how you said it\u2026";
const char* const kPracticeScoring = "Working out your score\u2026";
const char* const kPracticeNothingHeard = "Nothing was heard. Press F9 and say the word after the model.";
const char* const kPracticeNotKept = "Your recording could not be kept.";
const char* const kPracticeDone = "Press F9 to try again.";
const char* const kPracticeCancelled = "Practice stopped.";

PracticeLoop::PracticeLoop(Hooks hooks, int recording_rate, SpeechEndSettings settings)
    : hooks_(std::move(hooks)), rate_(recording_rate), settings_(settings) {}

void PracticeLoop::Show(PracticeStep step, const std::string& text) {
  step_ = step;
  if (hooks_.show) hooks_.show(step, text);
}

bool PracticeLoop::Press(const std::string& model) {
  switch (step_) {
    case PracticeStep::kIdle:
      break;
    case PracticeStep::kListening:
      // Pressing while listening ends the turn at once; the recording is kept only if the detector
      // has already heard speech, otherwise the round ends as nothing heard.
      FinishListening(HeardSpeech());
      return true;
    default:
      Cancel();
      return true;
  }
  if (model.empty()) {
    Show(PracticeStep::kIdle, kPracticeChooseWord);
    return false;
  }
  ++round_;
  // Dropping the last round's detector makes LevelDb and RecordedSeconds read as quiet while the
  // model plays.
  detector_.reset();
  playing_back_ = scoring_ = false;
  Show(PracticeStep::kPlayingModel, kPracticeListen);
  if (hooks_.play_model) hooks_.play_model(model, round_);
  return true;
}

void PracticeLoop::Cancel() {
  if (step_ == PracticeStep::kIdle) return;
  const PracticeStep was = step_;
  ++round_;  // what the old round still reports is ignored
  playing_back_ = scoring_ = false;
  // Only a running recording has anything to discard.
  if (was == PracticeStep::kListening && hooks_.discard_recording) hooks_.discard_recording();
  if (hooks_.stop_sound) hooks_.stop_sound();
  Show(PracticeStep::kIdle, kPracticeCancelled);
}

void PracticeLoop::ModelPlayed(int round) {
  if (round != round_ || step_ != PracticeStep::kPlayingModel) return;
  // A new detector for each recording, so nothing the last one heard carries over into this one.
  detector_ = std::make_unique<SpeechEndDetector>(rate_, settings_);
  if (!hooks_.start_recording || !hooks_.start_recording()) {
    detector_.reset();
    // The text is left empty because the recorder has already told the learner why.
    Show(PracticeStep::kIdle, "");
    return;
  }
  Show(PracticeStep::kListening, kPracticeSpeak);
}

void PracticeLoop::Heard(const int16_t* samples, size_t count) {
  if (step_ != PracticeStep::kListening || !detector_) return;
  const bool was_waiting = detector_->state() == SpeechEnd::kWaiting;
  switch (detector_->Add(samples, count)) {
    case SpeechEnd::kWaiting:
      break;
    case SpeechEnd::kSpeaking:
      if (was_waiting) Show(PracticeStep::kListening, kPracticeHearing);
      break;
    case SpeechEnd::kFinished:
    case SpeechEnd::kTooLong:
      FinishListening(true);
      break;
    case SpeechEnd::kNothingHeard:
      FinishListening(false);
      break;
  }
}

void PracticeLoop::FinishListening(bool keep) {
  if (!keep) {
    if (hooks_.discard_recording) hooks_.discard_recording();
    Show(PracticeStep::kIdle, kPracticeNothingHeard);
    return;
  }
  const std::string recording = hooks_.stop_recording ? hooks_.stop_recording() : std::string();
  if (recording.empty()) {
    Show(PracticeStep::kIdle, kPracticeNotKept);
    return;
  }
  recording_ = recording;
  // Both flags are set so that PlayedBack and Scored can arrive in either order; MaybeDone waits
  // for the second.
  playing_back_ = scoring_ = true;
  Show(PracticeStep::kPlayingBack, kPracticePlayingBack);
  const int round = round_;
  if (hooks_.score) hooks_.score(recording, round);
  // A score reported at once (by a hook that works synchronously) may have moved on.
  if (round == round_ && step_ == PracticeStep::kPlayingBack && hooks_.play_back)
    hooks_.play_back(recording, round);
}

void PracticeLoop::PlayedBack(int round) {
  if (round != round_ || !playing_back_) return;
  playing_back_ = false;
  // If the score is still being worked out when play-back ends, the learner sees the scoring step;
  // otherwise MaybeDone goes straight to idle.
  if (scoring_) Show(PracticeStep::kScoring, kPracticeScoring);
  MaybeDone();
}

void PracticeLoop::Scored(int round) {
  if (round != round_ || !scoring_) return;
  scoring_ = false;
  MaybeDone();
}

void PracticeLoop::MaybeDone() {
  if (!playing_back_ && !scoring_) Show(PracticeStep::kIdle, kPracticeDone);
}

}  // namespace sonorith
