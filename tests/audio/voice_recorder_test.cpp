// The voice recorder's rules against a fake microphone: where a recording is saved,
// what the learner is told, which buttons are enabled, and what Play plays.
#include "audio/voice_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/capture_buffer.h"
#include "audio/wav_fixtures.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "wordlists/word_list_fixture.h"

namespace sonorith {
namespace {

using testing::FakeAudioDevice;
using testing::MessageRecorder;
using testing::TempDir;
using Messages = std::vector<std::pair<std::string, std::string>>;

// Stands in for the capture device. Every call except CanRecord appends its name to calls, so a
// test can assert the exact order the recorder drives the device in. The three flags make Create,
// SetFormat or CanRecord fail on demand.
class FakeMicrophone : public CaptureDevice {
 public:
  bool Create() override {
    calls.push_back("Create");
    return create_ok;
  }
  bool SetFormat(std::string* error) override {
    calls.push_back("SetFormat");
    // On refusal the error text is filled in. RefusedSessionOrFormatLeavesTheButtonsAsTheyWere
    // expects this exact text in the message the recorder shows.
    if (!format_ok) *error = "The input refuses 16-bit mono PCM at 44 100 Hz.";
    return format_ok;
  }
  bool CanRecord() override { return can_record; }
  void StartRecording() override { calls.push_back("StartRecording"); }
  // Returns the same fixed samples for every take. That lets ReadWav results be compared with
  // microphone_.samples however many recordings a test makes.
  std::vector<int16_t> StopRecording() override {
    calls.push_back("StopRecording");
    return samples;
  }
  void Close() override { calls.push_back("Close"); }

  bool create_ok = true, format_ok = true, can_record = true;
  // Four small values of alternating sign. They survive a 16-bit PCM round trip unchanged, so
  // files can be compared exactly.
  std::vector<int16_t> samples{100, -200, 300, -400};
  std::vector<std::string> calls;
};

class VoiceRecorderTest : public ::testing::Test {
 protected:
  // Writing a placeholder creates the Sounds folder and the user's folder, where the scratch and
  // word recordings are saved. AFailedSaveIsReportedNotCalledASuccess relies on another user's
  // folder not existing.
  VoiceRecorderTest() {
    install_.Write("Sounds/keep", "");
    install_.Write("Ann/keep", "");
    // The user name picks the subfolder that word recordings go to; WordFile builds the same path.
    recorder_.SetUserName("Ann");
  }

  // Routes the recorder's callbacks into fixture fields. Shown buttons land in shown_. Each save
  // dialog bumps dialogs_ and answers chosen_file_, where an empty string acts as a cancel. Each
  // ended recording is logged as "saved <path>" or "failed <path>".
  VoiceRecorder::Hooks Hooks() {
    VoiceRecorder::Hooks hooks;
    hooks.show_buttons = [this](const RecorderButtons& b) { shown_ = b; };
    hooks.ask_save_file = [this] {
      ++dialogs_;
      return chosen_file_;
    };
    // Returns choices_ as it is at the moment of the call. A test can therefore change choices_
    // between actions and the recorder sees the change on its next one.
    hooks.choices = [this] { return choices_; };
    hooks.recorded = [this](const std::string& path, bool saved) {
      recorded_.push_back((saved ? "saved " : "failed ") + path);
    };
    return hooks;
  }

  // Where the recorder saves when no word file is used or the word is refused.
  std::string Scratch() const { return install_ / "Sounds/TempSound.wav"; }
  std::string WordFile(const std::string& word) const { return install_ / ("Ann/" + word + ".wav"); }
  void RecordAndStop() {
    recorder_.Record();
    recorder_.Stop();
  }

  TempDir install_;
  // A separate folder for the take file given to the recorder, kept apart from the install tree.
  TempDir scratch_;
  FakeAudioDevice audio_;
  MessageRecorder messages_;
  FakeMicrophone microphone_;
  RecorderChoices choices_;
  RecorderButtons shown_;
  std::string chosen_file_;
  int dialogs_ = 0;
  std::vector<std::string> recorded_;
  // Declared last because members are built in declaration order. The microphone, folders and hook
  // targets such as shown_ must exist before the recorder is built, and the first test shows that
  // construction already shows kIdle.
  VoiceRecorder recorder_{microphone_, install_.path(), scratch_ / "take.wav", Hooks()};
};

// The expected button sets for the three states, in RecorderButtons' field order. The recorder
// shows kIdle at construction and after Play, kRecording after Record, and kStopped after a stop,
// a failed save or a failed capture.
const RecorderButtons kIdle{true, true, true, false};
const RecorderButtons kRecording{false, true, false, true};
const RecorderButtons kStopped{true, false, true, false};

// Traces the main path. Record opens the device as Create, SetFormat, StartRecording. Stop writes
// a 44100 Hz mono 16-bit file named after the word in the user folder and reports it. Play returns
// to idle and plays that file asynchronously.
TEST_F(VoiceRecorderTest, RecordsAsTheWordAndPlaysItBack) {
  EXPECT_EQ(shown_, kIdle);
  choices_.current_word = "cat";
  recorder_.Record();
  EXPECT_EQ(audio_.Log().front(), "close current_play");
  EXPECT_EQ(microphone_.calls, (std::vector<std::string>{"Create", "SetFormat", "StartRecording"}));
  EXPECT_EQ(shown_, kRecording);
  EXPECT_EQ(recorder_.GetState(), VoiceRecorder::State::kRecording);

  // Clearing the log lets front() check Stop's first audio action on its own, without Record's
  // entries.
  audio_.ClearLog();
  recorder_.Stop();
  EXPECT_EQ(audio_.Log().front(), "StopSound");
  EXPECT_EQ(shown_, kStopped);
  testing::WavContent wav = testing::ReadWav(WordFile("cat"));
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 1);
  // Compared as libsndfile flags: a WAV container holding 16-bit PCM.
  EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(wav.samples, microphone_.samples);
  EXPECT_EQ(messages_.Messages(),
            (Messages{{"Information", "\nYour record has been saved as " + WordFile("cat")}}));
  EXPECT_EQ(recorder_.LastSavedRecording(), WordFile("cat"));

  audio_.ClearLog();
  recorder_.Play();
  EXPECT_EQ(shown_, kIdle);
  EXPECT_EQ(audio_.Log(), (std::vector<std::string>{"SndPlaySound async " + WordFile("cat")}));
}

// With no current word the take is saved as Sounds/TempSound.wav. Turning show_saving_message off
// suppresses only the information message, so the count stays at 1 after the second take.
TEST_F(VoiceRecorderTest, WithoutAWordTheScratchRecordingIsNamed) {
  RecordAndStop();
  EXPECT_EQ(testing::ReadWav(Scratch()).samples, microphone_.samples);
  EXPECT_EQ(messages_.Messages(),
            (Messages{{"Information", "\nYour record has been saved as " + Scratch()}}));
  // Without the saving message nothing is said.
  choices_.show_saving_message = false;
  RecordAndStop();
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// A word holding "..", "/" or "\\" is refused as a file name. Each such word yields two messages:
// a warning naming the scratch path, then the usual "saved as" for the scratch file.
TEST_F(VoiceRecorderTest, AWordThatWouldLeaveTheUserFolderFallsBackToTheScratchRecording) {
  for (const char* word : {"../cat", "a/b", "a\\b", ".."}) {
    choices_.current_word = word;
    const size_t before = messages_.Messages().size();
    RecordAndStop();
    auto said = messages_.Messages();
    ASSERT_EQ(said.size(), before + 2) << word;
    EXPECT_EQ(said[before].first, "Warning");
    EXPECT_NE(said[before].second.find(Scratch()), std::string::npos);
    EXPECT_EQ(said[before + 1].second, "\nYour record has been saved as " + Scratch());
    EXPECT_EQ(testing::ReadWav(Scratch()).samples, microphone_.samples);
    // Removing the scratch file means the next word's ReadWav check can only pass if that round
    // wrote it.
    std::filesystem::remove(Scratch());
  }
  // Neither escape target exists, so no refused word wrote outside the user folder or made a
  // subfolder in it.
  EXPECT_FALSE(std::filesystem::exists(install_ / "cat.wav"));
  EXPECT_FALSE(std::filesystem::exists(install_ / "Ann/a"));
}

// A missing user folder makes the word save fail. Only the error is shown, with no "saved as", and
// the buttons still move to kStopped.
TEST_F(VoiceRecorderTest, AFailedSaveIsReportedNotCalledASuccess) {
  choices_.current_word = "cat";
  recorder_.SetUserName("Nobody");  // no such user folder
  RecordAndStop();
  EXPECT_EQ(messages_.Messages(), (Messages{{"Error", "Can't save the file"}}));
  EXPECT_EQ(shown_, kStopped);
  // A place no one may write to, not even the superuser.
  choices_.save_as_the_word = false;
  choices_.save_to_a_file = true;
  // Creating a new regular file under /proc fails even for root, so this case holds whoever runs
  // the tests.
  chosen_file_ = "/proc/sonorith-recording.wav";
  RecordAndStop();
  EXPECT_EQ(messages_.Messages().back(),
            (std::pair<std::string, std::string>{"Error", "Can't save the file"}));
}

// With save_to_a_file the dialog is asked once per stop, and a chosen path receives the take. An
// empty answer from the dialog saves to the scratch file instead.
TEST_F(VoiceRecorderTest, SaveToAFileAsksAndACancelledDialogSavesTheScratchRecording) {
  choices_.save_as_the_word = false;
  choices_.save_to_a_file = true;
  chosen_file_ = scratch_ / "mine.wav";
  RecordAndStop();
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(testing::ReadWav(chosen_file_).samples, microphone_.samples);
  // Saving to a chosen file shows no information message, unlike word and scratch saves.
  EXPECT_TRUE(messages_.Messages().empty());
  chosen_file_.clear();
  RecordAndStop();
  EXPECT_EQ(dialogs_, 2);
  EXPECT_EQ(testing::ReadWav(Scratch()).samples, microphone_.samples);
  // Play: no word recording, so the last saved one.
  choices_.current_word = "cat";
  audio_.ClearLog();
  recorder_.Play();
  EXPECT_EQ(audio_.Log(), (std::vector<std::string>{"SndPlaySound async " + Scratch()}));
}

// With neither box ticked there is no dialog and no word file; only the scratch file is written.
// Play then plays the take file given to the constructor, which holds the same samples.
TEST_F(VoiceRecorderTest, WithNeitherBoxTheScratchRecordingIsWrittenAndPlayReplaysTheTake) {
  choices_.save_as_the_word = false;
  choices_.current_word = "cat";
  RecordAndStop();
  EXPECT_EQ(dialogs_, 0);
  EXPECT_EQ(testing::ReadWav(Scratch()).samples, microphone_.samples);
  EXPECT_FALSE(std::filesystem::exists(WordFile("cat")));
  audio_.ClearLog();
  recorder_.Play();
  EXPECT_EQ(audio_.Log(), (std::vector<std::string>{"SndPlaySound async " + (scratch_ / "take.wav")}));
  EXPECT_EQ(testing::ReadWav(scratch_ / "take.wav").samples, microphone_.samples);
}

// With nothing recorded, Play plays nothing and shows nothing, whether or not save_as_the_word is
// set.
TEST_F(VoiceRecorderTest, PlayFindsNothingToPlayAndSaysNothing) {
  choices_.current_word = "cat";
  recorder_.Play();
  choices_.save_as_the_word = false;
  recorder_.Play();  // no take yet
  EXPECT_TRUE(audio_.Log().empty());
  EXPECT_TRUE(messages_.Messages().empty());
}

// When the input cannot record, Record reports one error after Create and SetFormat succeed,
// closes the device and stays idle. The earlier file proves the later Stop does not overwrite a
// word recording.
TEST_F(VoiceRecorderTest, WithoutAnInputTheRecorderSaysSoAndStaysIdle) {
  microphone_.can_record = false;
  choices_.current_word = "cat";
  install_.Write("Ann/cat.wav", "an earlier recording");
  recorder_.Record();
  EXPECT_EQ(messages_.Messages(), (Messages{{"Error", "Can't record"}}));
  EXPECT_EQ(shown_, kIdle);
  EXPECT_EQ(recorder_.GetState(), VoiceRecorder::State::kIdle);
  recorder_.Stop();  // only stops sounds
  EXPECT_EQ(testing::ReadFile(WordFile("cat")), "an earlier recording");
  // No StartRecording or StopRecording: the device is closed without a take ever being started.
  EXPECT_EQ(microphone_.calls, (std::vector<std::string>{"Create", "SetFormat", "Close"}));
}

// A failed Create and a failed SetFormat each produce one error message, the second titled as
// shown and carrying the device's text. Neither moves the buttons off kIdle.
TEST_F(VoiceRecorderTest, RefusedSessionOrFormatLeavesTheButtonsAsTheyWere) {
  microphone_.create_ok = false;
  recorder_.Record();
  microphone_.create_ok = true;
  microphone_.format_ok = false;
  recorder_.Record();
  EXPECT_EQ(messages_.Messages(),
            (Messages{{"Error", "Error Creating MCIWnd Window!"},
                      {"MCI_WAVE_SET_1", "The input refuses 16-bit mono PCM at 44 100 Hz."}}));
  EXPECT_EQ(shown_, kIdle);
}

// Actions are ignored while their button is disabled. Counting StartRecording and StopRecording
// shows the repeated calls did nothing, and the empty log shows the second Stop did not even stop
// sounds.
TEST_F(VoiceRecorderTest, EachActionOnlyWhileItsButtonIsEnabled) {
  recorder_.Record();
  recorder_.Record();  // record is disabled while recording
  recorder_.Play();    // so is play
  EXPECT_EQ(std::count(microphone_.calls.begin(), microphone_.calls.end(), "StartRecording"), 1);
  EXPECT_EQ(shown_, kRecording);
  recorder_.Stop();
  audio_.ClearLog();
  recorder_.Stop();  // stop is disabled once stopped
  EXPECT_TRUE(audio_.Log().empty());
  EXPECT_EQ(std::count(microphone_.calls.begin(), microphone_.calls.end(), "StopRecording"), 1);
}

// Stop from idle only stops sounds and shows kStopped. It writes no file and says nothing.
TEST_F(VoiceRecorderTest, StopWhileIdleOnlyStopsSounds) {
  recorder_.Stop();
  EXPECT_EQ(audio_.Log(), (std::vector<std::string>{"StopSound"}));
  EXPECT_EQ(shown_, kStopped);
  EXPECT_FALSE(std::filesystem::exists(Scratch()));
  EXPECT_TRUE(messages_.Messages().empty());
}

// The failure arrives during a second recording that starts from the stopped state. The recorder
// goes back to kStopped and shows one error with the reason after a blank line.
TEST_F(VoiceRecorderTest, AFailedCaptureDropsTheRecordingAndGoesBack) {
  RecordAndStop();  // stopped: record and play enabled
  const auto saved = messages_.Messages().size();
  recorder_.Record();
  recorder_.CaptureFailed("The sound input went away.");
  EXPECT_EQ(shown_, kStopped);
  EXPECT_EQ(messages_.Messages().back(),
            (std::pair<std::string, std::string>{"Error", "Can't record\n\nThe sound input went away."}));
  EXPECT_EQ(messages_.Messages().size(), saved + 1);
  // Once back in the stopped state a further failure report is ignored, so the message count is
  // unchanged.
  recorder_.CaptureFailed("late");  // nothing records any more
  EXPECT_EQ(messages_.Messages().size(), saved + 1);
}

// LimitReached acts as a Stop preceded by an information message that mentions the ten-minute
// limit. The word file and the "saved as" message follow as usual.
TEST_F(VoiceRecorderTest, ReachingTheLimitStopsAndSaves) {
  choices_.current_word = "cat";
  recorder_.Record();
  recorder_.LimitReached();
  EXPECT_EQ(shown_, kStopped);
  auto said = messages_.Messages();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].first, "Information");
  EXPECT_NE(said[0].second.find("10 minutes"), std::string::npos);
  EXPECT_EQ(said[1].second, "\nYour record has been saved as " + WordFile("cat"));
  EXPECT_EQ(testing::ReadWav(WordFile("cat")).samples, microphone_.samples);
}

// Shutdown during a recording saves the take as the word, and closing the device is the last call
// made.
TEST_F(VoiceRecorderTest, ShutdownStopsAndSavesARunningRecording) {
  choices_.current_word = "cat";
  recorder_.Record();
  recorder_.Shutdown();
  EXPECT_EQ(testing::ReadWav(WordFile("cat")).samples, microphone_.samples);
  EXPECT_EQ(microphone_.calls.back(), "Close");
}

// The practice loop stops with choices of its own (as the word, told nothing) or drops
// a recording in which nothing was heard; every ended recording is reported.
TEST_F(VoiceRecorderTest, StopsWithGivenChoicesOrDiscards) {
  // StopWith uses the choices it is given, not the hook's. So no dialog appears, no message is
  // shown, and it returns the saved path, which is also reported through the recorded hook.
  choices_.save_to_a_file = true;  // the windows' choice, not the one used below
  choices_.save_as_the_word = false;
  recorder_.Record();
  RecorderChoices practice;
  practice.current_word = "cat";
  practice.show_saving_message = false;
  EXPECT_EQ(recorder_.StopWith(practice), WordFile("cat"));
  EXPECT_EQ(dialogs_, 0);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(shown_, kStopped);
  EXPECT_EQ(recorded_, (std::vector<std::string>{"saved " + WordFile("cat")}));
  // When not recording, StopWith returns an empty string.
  EXPECT_EQ(recorder_.StopWith(practice), "");  // not recording: nothing

  recorder_.Record();
  microphone_.calls.clear();
  // Discard only stops the device: no file is written and recorded_ gains no entry.
  recorder_.Discard();
  EXPECT_EQ(microphone_.calls, (std::vector<std::string>{"StopRecording"}));
  EXPECT_EQ(shown_, kStopped);
  EXPECT_EQ(recorder_.GetState(), VoiceRecorder::State::kStopped);
  EXPECT_EQ(recorded_.size(), 1u);

  // A recording the file system refuses is reported as not saved.
  std::filesystem::create_directories(install_ / "Ann/dog.wav/inside");
  // A folder named dog.wav blocks the file, so StopWith returns an empty string and reports the
  // word path as failed.
  recorder_.Record();
  practice.current_word = "dog";
  EXPECT_EQ(recorder_.StopWith(practice), "");
  EXPECT_EQ(recorded_.back(), "failed " + WordFile("dog"));
}

}  // namespace
}  // namespace sonorith
