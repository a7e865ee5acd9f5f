#pragma once
// The one-key practice loop: hear the model, say the word, hear yourself, see the score.
// One press plays the model of the current word, then records while a level meter
// moves, stops by itself once the learner has spoken and fallen silent, plays the
// recording back and has it scored.
//
// The loop never waits: each step that takes time is started through a hook and its
// end is reported back (ModelPlayed, PlayedBack, Scored) with the round it belongs to,
// so a report of a cancelled round is ignored. The microphone's samples are handed to
// Heard as they arrive; the loop decides when the word is over (SpeechEndDetector).
// Runs on one thread (the GUI's); the hooks start work elsewhere.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "feedback/speech_end_detector.h"

namespace sonorith {

enum class PracticeStep {
  kIdle,
  kPlayingModel,  // the model sound plays
  kListening,     // recording: waiting for the learner, or hearing them
  kPlayingBack,   // the learner's recording plays (and is being scored)
  kScoring,       // played back; the score is still being worked out
};

// Texts the loop tells the learner.
extern const char* const kPracticeChooseWord;
extern const char* const kPracticeListen;
extern const char* const kPracticeSpeak;
extern const char* const kPracticeHearing;
extern const char* const kPracticePlayingBack;
extern const char* const kPracticeScoring;
extern const char* const kPracticeNothingHeard;
extern const char* const kPracticeNotKept;
extern const char* const kPracticeDone;
extern const char* const kPracticeCancelled;

class PracticeLoop {
 public:
  struct Hooks {
    // Starts playing the model; its end is reported with ModelPlayed(round).
    std::function<void(const std::string& model, int round)> play_model;
    // Starts recording; false when it cannot (the recorder
    // has told the learner why).
    std::function<bool()> start_recording;
    // Stops recording and keeps the recording; its path, or "" when it was not kept.
    std::function<std::string()> stop_recording;
    // Stops recording without keeping anything (nothing was heard, or cancelled).
    std::function<void()> discard_recording;
    // Starts playing the recording back; its end is reported with PlayedBack(round).
    std::function<void(const std::string& recording, int round)> play_back;
    // Starts scoring the recording; the end is reported with Scored(round).
    std::function<void(const std::string& recording, int round)> score;
    // Stops whatever the loop plays.
    std::function<void()> stop_sound;
    // The step changed, with a short line for the learner.
    std::function<void(PracticeStep step, const std::string& text)> show;
  };

  PracticeLoop(Hooks hooks, int recording_rate, SpeechEndSettings settings = SpeechEndSettings());

  // The practice key. Idle: starts a round for the model (false, and a hint, when there
  // is no model). Listening: the learner is done speaking: stop now (or, before any
  // speech, end the round as nothing heard). Any other step: cancel the round.
  bool Press(const std::string& model);
  // Ends the round at once (Esc, the window closes, the capture failed): a recording
  // running is dropped, a sound playing is stopped.
  void Cancel();

  // Reports of the steps' ends.
  void ModelPlayed(int round);
  void Heard(const int16_t* samples, size_t count);
  void PlayedBack(int round);
  void Scored(int round);

  PracticeStep step() const { return step_; }
  int round() const { return round_; }
  bool Running() const { return step_ != PracticeStep::kIdle; }
  // The listening level (dB below full scale) and how much has been recorded.
  double LevelDb() const { return detector_ ? detector_->LevelDb() : SpeechEndDetector::kQuietDb; }
  double RecordedSeconds() const { return detector_ ? detector_->Seconds() : 0.0; }
  bool HeardSpeech() const { return detector_ && detector_->state() != SpeechEnd::kWaiting; }
  // The recording of the last round that reached play-back ("" before).
  const std::string& Recording() const { return recording_; }

 private:
  void Show(PracticeStep step, const std::string& text);
  void FinishListening(bool keep);
  void MaybeDone();

  Hooks hooks_;
  const int rate_;
  const SpeechEndSettings settings_;
  std::unique_ptr<SpeechEndDetector> detector_;
  PracticeStep step_ = PracticeStep::kIdle;
  int round_ = 0;
  bool playing_back_ = false;
  bool scoring_ = false;
  std::string recording_;
};

}  // namespace sonorith
