#pragma once
// The voice recorder of the help window: record the learner's voice, stop and save it
// (as the current word's recording in the user folder, to a chosen file, or to the
// scratch recording), and play it back. Runs on the GUI thread; the capture itself
// (the microphone) is a CaptureDevice the UI layer provides and tests replace.
//
// States: idle (record, stop and play enabled: after construction and after Play),
// recording (only stop enabled), stopped (record and play enabled). Record acts only
// while the record button is enabled, Stop only while stop is, Play only while play is;
// Stop saves only when it ends a recording.
//
// Messages go through the core's ShowMessage, with the texts and captions the
// learner knows: "Can't record", "Can't save the file", "Your record has been saved
// as ...". A save is reported as done only when the file was really written.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sonorith {

// The microphone behind the recorder.
class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // A fresh, empty recording session (a previous one is closed first); false when none
  // can be made.
  virtual bool Create() = 0;
  // Asks for 16-bit mono PCM at 44 100 Hz; false with the reason when it is refused.
  virtual bool SetFormat(std::string* error) = 0;
  // Whether there is an input to record from.
  virtual bool CanRecord() = 0;
  // Starts capturing and returns at once. A capture that fails later is reported to
  // VoiceRecorder::CaptureFailed, one that reaches the length limit to LimitReached.
  virtual void StartRecording() = 0;
  // Ends the capture and hands over the samples; returns at once.
  virtual std::vector<int16_t> StopRecording() = 0;
  // Releases the session.
  virtual void Close() = 0;
  // Appends the running recording's samples from position from on to out, for a
  // listener that follows it as it grows (a level meter); returns how many. A device
  // that cannot tell delivers none.
  virtual size_t CapturedSince(size_t from, std::vector<int16_t>& out) {
    (void)from;
    (void)out;
    return 0;
  }
};

struct RecorderButtons {
  bool record = true;
  bool stop = true;
  bool play = true;
  bool microphone_on = false;  // the "enabled" microphone image shows
  bool operator==(const RecorderButtons& o) const {
    return record == o.record && stop == o.stop && play == o.play && microphone_on == o.microphone_on;
  }
};

// Where a recording goes, read from the windows at each Stop and Play.
struct RecorderChoices {
  bool save_as_the_word = true;     // "Save as the word"
  bool save_to_a_file = false;      // "Save to a file"
  bool show_saving_message = true;  // the main window's "Show the sound saving dialog"
  std::string current_word;
};

class VoiceRecorder {
 public:
  enum class State { kIdle, kRecording, kStopped };

  struct Hooks {
    // The buttons and microphone images of both windows.
    std::function<void(const RecorderButtons&)> show_buttons;
    // The save dialog; the chosen path, or "" when cancelled.
    std::function<std::string()> ask_save_file;
    // The current choices of the windows.
    std::function<RecorderChoices()> choices;
    // A recording has ended and was saved to path (saved false: the save failed).
    std::function<void(const std::string& path, bool saved)> recorded;
  };

  // exe_dir/user_name: the installation and the learner (the user folder holds the word
  // recordings); take_file: a private file the recorder's own take is played from.
  VoiceRecorder(CaptureDevice& device, std::string exe_dir, std::string take_file, Hooks hooks);

  void SetUserName(const std::string& user_name) { user_name_ = user_name; }

  // F2: start recording (closes "current_play" first).
  void Record();
  // F3: stop sounds; when recording, stop and save.
  void Stop();
  // Stop with the given choices instead of the windows' (the practice loop keeps its
  // recording as the word's, without asking or telling); the saved path, or "" when
  // nothing was saved.
  std::string StopWith(const RecorderChoices& choices);
  // Ends a recording without saving it (nothing was heard): the buttons go back to
  // where they were before it.
  void Discard();
  // F4: play the learner's recording.
  void Play();
  // The program ends: a running recording is stopped and saved, the session closed.
  void Shutdown();

  // From the capture: it failed (the recording is dropped and the recorder goes back to
  // where it was), or it reached the length limit (it is stopped and saved).
  void CaptureFailed(const std::string& reason);
  void LimitReached();

  State GetState() const { return state_; }
  const RecorderButtons& Buttons() const { return buttons_; }
  const std::string& LastSavedRecording() const { return last_saved_; }
  // The samples of the last recording (the recorder's own take).
  const std::vector<int16_t>& Take() const { return take_; }

 private:
  void SetButtons(const RecorderButtons& buttons);
  bool SaveTo(const std::string& target);
  std::string StopRecording(const RecorderChoices& choices);
  std::string WordRecording(const std::string& word) const;

  CaptureDevice& device_;
  std::string exe_dir_;
  std::string user_name_;
  std::string take_file_;
  Hooks hooks_;
  State state_ = State::kIdle;
  RecorderButtons buttons_;
  RecorderButtons before_recording_;
  std::string last_saved_;
  std::vector<int16_t> take_;
  bool take_written_ = false;  // take_file_ holds take_
};

}  // namespace sonorith
