/*
 * Runs the recorder's three states over a CaptureDevice and reports every button change through
 * the show_buttons hook. Record prepares the device and remembers the buttons it found. Stop and
 * StopWith hand the captured samples to StopRecording, which picks a target and saves it as a
 * 16-bit mono WAV. Discard and CaptureFailed drop the samples and restore the remembered buttons.
 * Play either replays a saved file or writes the in-memory take to take_file_ once and plays that.
 */
#include "audio/voice_recorder.h"

#include "audio/audio_device.h"
#include "audio/capture_buffer.h"
#include "audio/wav_writer.h"
#include "audio/word_files.h"
#include "utils/file_names.h"
#include "utils/messages.h"

namespace sonorith {
namespace {

// Fields are record, stop, play, microphone_on: while recording only stop is live and the
// microphone image shows.
constexpr RecorderButtons kRecordingButtons{false, true, false, true};
constexpr RecorderButtons kStoppedButtons{true, false, true, false};
constexpr RecorderButtons kIdleButtons{true, true, true, false};

}  // namespace

VoiceRecorder::VoiceRecorder(CaptureDevice& device, std::string exe_dir, std::string take_file, Hooks hooks)
    : device_(device),
      exe_dir_(std::move(exe_dir)),
      take_file_(std::move(take_file)),
      hooks_(std::move(hooks)) {
  SetButtons(kIdleButtons);
}

void VoiceRecorder::SetButtons(const RecorderButtons& buttons) {
  buttons_ = buttons;
  // buttons_ changes even without a hook, because Record, Stop and Play read it to decide whether
  // to act.
  if (hooks_.show_buttons) hooks_.show_buttons(buttons_);
}

std::string VoiceRecorder::WordRecording(const std::string& word) const {
  return WordRecordingPath(exe_dir_, user_name_, word);
}

void VoiceRecorder::Record() {
  if (!buttons_.record) return;
  // A segmented playback holds the shared device; recording takes over.
  Audio().SendString("close current_play");
  if (!device_.Create()) {
    ShowMessage("Error", "Error Creating MCIWnd Window!");
    return;
  }
  std::string error;
  if (!device_.SetFormat(&error)) {
    ShowMessage("MCI_WAVE_SET_1", error);
    return;
  }
  // Without an input nothing would be recorded, and a Stop would overwrite the word's
  // recording with silence: the recorder stays where it was.
  if (!device_.CanRecord()) {
    device_.Close();
    ShowMessage("Error", "Can't record");
    return;
  }
  // Kept so that Discard and CaptureFailed can restore exactly the buttons and state that came
  // before.
  before_recording_ = buttons_;
  state_ = State::kRecording;
  device_.StartRecording();
  SetButtons(kRecordingButtons);
}

bool VoiceRecorder::SaveTo(const std::string& target) {
  bool saved = SaveWav16Mono(target, take_, kRecordingRate);
  if (!saved) ShowMessage("Error", "Can't save the file");
  last_saved_ = target;
  return saved;
}

void VoiceRecorder::Stop() {
  if (!buttons_.stop) return;
  Audio().StopSound();
  // Stop also runs from the idle state just to silence playback; only a running recording reads
  // the windows' choices and is saved.
  if (state_ == State::kRecording) StopRecording(hooks_.choices ? hooks_.choices() : RecorderChoices{});
  state_ = State::kStopped;
  SetButtons(kStoppedButtons);
}

std::string VoiceRecorder::StopWith(const RecorderChoices& choices) {
  if (state_ != State::kRecording) return "";
  const std::string saved = StopRecording(choices);
  state_ = State::kStopped;
  SetButtons(kStoppedButtons);
  return saved;
}

// Ends the capture and saves the take where the choices say; the saved path or "".
std::string VoiceRecorder::StopRecording(const RecorderChoices& choices) {
  // The new take replaces the old one, so take_file_ no longer matches it until Play writes it
  // again.
  take_ = device_.StopRecording();
  take_written_ = false;
  // The scratch path is the default target; it stays when the word is empty, the word cannot be a
  // file name, or the save dialog is cancelled.
  std::string target = ScratchRecordingPath(exe_dir_);
  bool saved = false;
  if (choices.save_as_the_word) {
    if (!choices.current_word.empty()) {
      const std::string word_path = WordRecording(choices.current_word);
      if (word_path.empty())
        ShowMessage("Warning", "\nThe word \"" + choices.current_word +
                                   "\" cannot be used as a file name, so the recording is saved as " +
                                   target + " instead.");
      else
        target = word_path;
    }
    saved = SaveTo(target);
    if (saved && choices.show_saving_message)
      ShowMessage("Information", "\nYour record has been saved as " + target);
  } else {
    if (choices.save_to_a_file && hooks_.ask_save_file) {
      const std::string chosen = hooks_.ask_save_file();
      if (!chosen.empty()) target = chosen;
    }
    saved = SaveTo(target);
  }
  if (hooks_.recorded) hooks_.recorded(target, saved);
  return saved ? target : std::string();
}

void VoiceRecorder::Discard() {
  if (state_ != State::kRecording) return;
  device_.StopRecording();
  // Example: stopped buttons {record, play, no stop} lead back to kStopped; the idle set, which
  // has stop enabled, leads back to kIdle.
  state_ = before_recording_.play && !before_recording_.stop ? State::kStopped : State::kIdle;
  SetButtons(before_recording_);
}

void VoiceRecorder::Play() {
  if (!buttons_.play) return;
  state_ = State::kIdle;
  SetButtons(kIdleButtons);
  const RecorderChoices choices = hooks_.choices ? hooks_.choices() : RecorderChoices{};
  // With either save choice on, Play looks for a saved file: the word's recording first when
  // saving as the word, else last_saved_. Nothing plays when neither file exists.
  if (choices.save_as_the_word || choices.save_to_a_file) {
    const std::string word_path = WordRecording(choices.current_word);
    if (choices.save_as_the_word && !word_path.empty() && FileExists(word_path))
      Audio().SndPlaySound(word_path, true);
    else if (!last_saved_.empty() && FileExists(last_saved_))
      Audio().SndPlaySound(last_saved_, true);
    return;
  }
  // The recorder's own take, from its start.
  if (take_.empty() || take_file_.empty()) return;
  // The take is written once per recording; later Plays reuse the file until StopRecording clears
  // take_written_.
  if (!take_written_) take_written_ = SaveWav16Mono(take_file_, take_, kRecordingRate);
  if (take_written_) Audio().SndPlaySound(take_file_, true);
}

void VoiceRecorder::Shutdown() {
  // Stop enabled means idle or recording; a running recording is then saved with the windows'
  // choices before the session closes.
  if (buttons_.stop) Stop();
  device_.Close();
}

void VoiceRecorder::CaptureFailed(const std::string& reason) {
  if (state_ != State::kRecording) return;
  device_.StopRecording();
  device_.Close();
  state_ = before_recording_.play && !before_recording_.stop ? State::kStopped : State::kIdle;
  SetButtons(before_recording_);
  ShowMessage("Error", reason.empty() ? std::string("Can't record") : "Can't record\n\n" + reason);
}

void VoiceRecorder::LimitReached() {
  if (state_ != State::kRecording) return;
  ShowMessage("Information", "\nThe recording has reached its limit of " +
                                 std::to_string(kMaxRecordingSeconds / 60) +
                                 " minutes and has been stopped.");
  // The message comes first so the learner sees why the recording ended; Stop then saves it like
  // F3.
  Stop();
}

}  // namespace sonorith
