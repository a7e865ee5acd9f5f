// The "current_play" command strings: what each does to the device and what it
// answers, including the strings it must refuse.
#include "audio/play_commands.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "audio/audio_errors.h"

namespace sonorith {
namespace {

// Logs what the interpreter asks of the device; files named "*.wav" open with 44100
// frames at 22050 Hz, others fail with kAudioErrFileNotFound.
class RecordingBackend : public SegmentBackend {
 public:
  // Open logs the path before checking it, so a refused open still shows in the log; only names
  // ending in ".wav" succeed, reporting 44100 frames at 22050 Hz, which makes the file 2000 ms
  // long for the conversions below.
  int Open(const std::string& path, int64_t* frames, int* rate) override {
    log.push_back("open " + path);
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".wav") != 0) return kAudioErrFileNotFound;
    *frames = 44100;
    *rate = 22050;
    return kAudioOk;
  }
  // Play records the range as the interpreter converted it; the steps below expect -1 as the end
  // when a command has no "to".
  int Play(int64_t from, int64_t to) override {
    log.push_back("play " + std::to_string(from) + " " + std::to_string(to));
    return kAudioOk;
  }
  void Close() override { log.push_back("close"); }
  std::vector<std::string> log;
};

// One command, the code Send must answer, and every backend call that command alone must cause, in
// order; an empty list means the device was not touched.
struct Step {
  std::string command;
  int result;
  std::vector<std::string> calls;  // what reached the device
};

// One backend and one interpreter serve all the steps, so what is open and which time format is
// chosen carry over and the order of steps matters; the log is cleared first so each step is
// compared with its own calls only.
void RunSteps(const std::vector<Step>& steps) {
  RecordingBackend backend;
  PlayCommandInterpreter interpreter(backend);
  for (const auto& step : steps) {
    backend.log.clear();
    EXPECT_EQ(interpreter.Send(step.command), step.result) << step.command;
    EXPECT_EQ(backend.log, step.calls) << step.command;
  }
}

const std::string kOpen = "open \"/data/Sounds/cake.wav\" type waveaudio alias current_play";

// A close with nothing open answers 0 without reaching the device, and so does a second close;
// starting at 44100, the frame count, is passed on though nothing is left, as is the empty range
// 100 to 100.
TEST(PlayCommands, SegmentedPlaybackSequence) {
  RunSteps({
      {"close current_play", kAudioOk, {}},  // nothing open: still 0
      {kOpen, kAudioOk, {"open /data/Sounds/cake.wav"}},
      {"set current_play time format samples", kAudioOk, {}},
      {"play current_play from 0 to 4410", kAudioOk, {"play 0 4410"}},
      {"play current_play from 4410 to 9261", kAudioOk, {"play 4410 9261"}},
      {"play current_play from 9261", kAudioOk, {"play 9261 -1"}},
      {"play current_play from 0", kAudioOk, {"play 0 -1"}},
      {"play current_play from 44100", kAudioOk, {"play 44100 -1"}},  // the very end: nothing left
      {"play current_play from 100 to 100", kAudioOk, {"play 100 100"}},
      {"close current_play", kAudioOk, {"close"}},
      {"close current_play", kAudioOk, {}},
      {"play current_play from 0", kAudioErrNotOpen, {}},
  });
}

// A failed open leaves nothing open, so set and play answer kAudioErrNotOpen. Until samples are
// chosen numbers are milliseconds: 10 ms at 22050 Hz is 220.5 frames, passed on as 220.
TEST(PlayCommands, OpenFailuresAndReopening) {
  RunSteps({
      {"open \"/data/notes.txt\" type waveaudio alias current_play",
       kAudioErrFileNotFound,
       {"open /data/notes.txt"}},
      {"set current_play time format samples", kAudioErrNotOpen, {}},
      {"play current_play from 0 to 10", kAudioErrNotOpen, {}},
      {kOpen, kAudioOk, {"open /data/Sounds/cake.wav"}},
      {kOpen, kAudioErrAliasInUse, {}},  // must be closed first; the open one stays
      {"play current_play from 0 to 10", kAudioOk, {"play 0 220"}},  // still milliseconds
      {"close current_play", kAudioOk, {"close"}},
      {kOpen, kAudioOk, {"open /data/Sounds/cake.wav"}},
  });
}

// Keywords and the alias match in any case and may be split by runs of blanks or tabs, while the
// path keeps its case, blanks and inner quotes; an unquoted path and type and alias in either
// order are accepted.
TEST(PlayCommands, PathsWithBlanksAndQuotesAndAnyCase) {
  RunSteps({
      {"OPEN \"/home/ann lee/my \"best\" cake.wav\"  TYPE WaveAudio ALIAS Current_Play",
       kAudioOk,
       {"open /home/ann lee/my \"best\" cake.wav"}},
      {"Set CURRENT_PLAY Time Format Samples", kAudioOk, {}},
      {"  play   current_play\tfrom 5  to 7 ", kAudioOk, {"play 5 7"}},
      {"close CURRENT_PLAY", kAudioOk, {"close"}},
      {"open /plain/cake.wav alias current_play type waveaudio", kAudioOk, {"open /plain/cake.wav"}},
  });
}

// Milliseconds scale by the reported rate: 1000 ms gives 1000 * 22050 / 1000 = 22050 and 1500 ms
// gives 33075. 2001 ms lies past the 2000 ms file and is refused before the device sees it, while
// 2000 ms maps to frame 44100.
TEST(PlayCommands, MillisecondsUntilSamplesAreChosen) {
  RunSteps({
      {kOpen, kAudioOk, {"open /data/Sounds/cake.wav"}},
      {"play current_play from 1000 to 1500", kAudioOk, {"play 22050 33075"}},
      {"play current_play from 2001", kAudioErrOutOfRange, {}},  // the file lasts 2000 ms
      {"set current_play time format samples", kAudioOk, {}},
      {"play current_play from 1000 to 1500", kAudioOk, {"play 1000 1500"}},
      {"set current_play time format ms", kAudioOk, {}},
      {"play current_play from 2000", kAudioOk, {"play 44100 -1"}},
      {"set current_play time format frames", kAudioErrBadTimeFormat, {}},
  });
}

// Opens and chooses samples once, then sends every refused command; none may reach the device, and
// the final play shows the open file and the samples format survived them.
TEST(PlayCommands, RefusesAnythingElseWithoutTouchingTheDevice) {
  std::vector<Step> steps = {{kOpen, kAudioOk, {"open /data/Sounds/cake.wav"}},
                             {"set current_play time format samples", kAudioOk, {}}};
  // Only plain decimal digits make a number: a sign, an exponent or a value too large is
  // kAudioErrBadInteger. With samples chosen, 44101 lies past the 44100 frames, and a start after
  // the end is out of range too.
  const std::pair<const char*, int> refused[] = {
      {"", kAudioErrUnknownCommand},
      {"   ", kAudioErrUnknownCommand},
      {"stop current_play", kAudioErrUnknownCommand},
      {"seek current_play to start", kAudioErrUnknownCommand},
      {"status current_play mode", kAudioErrUnknownCommand},
      {"play", kAudioErrMissingParameter},
      {"play current_play", kAudioErrMissingParameter},
      {"play current_play to 100", kAudioErrMissingParameter},
      {"play current_play from", kAudioErrMissingParameter},
      {"play current_play from 10 to", kAudioErrMissingParameter},
      {"play current_play from -10", kAudioErrBadInteger},
      {"play current_play from +10", kAudioErrBadInteger},
      {"play current_play from 1e3", kAudioErrBadInteger},
      {"play current_play from 99999999999999999999999", kAudioErrBadInteger},
      {"play current_play from 10 to x", kAudioErrBadInteger},
      {"play current_play from 44101", kAudioErrOutOfRange},
      {"play current_play from 0 to 44101", kAudioErrOutOfRange},
      {"play current_play from 9261 to 4410", kAudioErrOutOfRange},
      {"play current_play from 0 wait", kAudioErrMissingParameter},
      {"play current_play from 0 to 10 wait", kAudioErrMissingParameter},
      {"play current_play from 0 repeat 1", kAudioErrUnsupported},
      {"play other_alias from 0", kAudioErrNotOpen},
      {"set current_play", kAudioErrMissingParameter},
      {"set current_play time format", kAudioErrMissingParameter},
      {"set current_play audio all off", kAudioErrUnsupported},
      {"close", kAudioErrMissingParameter},
      {"close all", kAudioErrNotOpen},
      {"close current_play now", kAudioErrUnsupported},
      {"open", kAudioErrMissingParameter},
      {"open \"\" type waveaudio alias current_play", kAudioErrMissingParameter},
      {"open \"/data/a.wav type waveaudio alias current_play", kAudioErrMissingParameter},
      {"open \"/data/a.wav\" type sequencer alias current_play", kAudioErrUnsupported},
      {"open \"/data/a.wav\" type waveaudio alias other", kAudioErrUnsupported},
      {"open \"/data/a.wav\" type waveaudio", kAudioErrMissingParameter},
      {"open \"/data/a.wav\" alias current_play", kAudioErrMissingParameter},
      {"open \"/data/a.wav\" type waveaudio alias", kAudioErrMissingParameter},
      {"open \"/data/a.wav\" type waveaudio alias current_play shareable", kAudioErrMissingParameter},
  };
  for (const auto& [command, error] : refused) steps.push_back({command, error, {}});
  // The device is still open and plays as before.
  steps.push_back({"play current_play from 0 to 10", kAudioOk, {"play 0 10"}});
  RunSteps(steps);
}

TEST(PlayCommands, CommandsFromSeveralThreadsKeepTheDeviceConsistent) {
  // Each thread runs whole sequences; the device must never see two opens in a row
  // or a play while closed.
  class CheckingBackend : public SegmentBackend {
   public:
    // A second open without a close between marks the order bad; the file reports 1000 frames at
    // 8000 Hz, so a samples play of 0 to 500 is in range.
    int Open(const std::string&, int64_t* frames, int* rate) override {
      if (open_) bad_ = true;
      open_ = true;
      *frames = 1000;
      *rate = 8000;
      return kAudioOk;
    }
    // A play reaching the device while nothing is open marks the order bad.
    int Play(int64_t, int64_t) override {
      if (!open_) bad_ = true;
      return kAudioOk;
    }
    // A close with nothing open is bad as well, so the interpreter's idea of what is open must
    // match the device's.
    void Close() override {
      if (!open_) bad_ = true;
      open_ = false;
    }
    // Plain bools, written only inside backend calls and read after every thread is joined, so the
    // test relies on the interpreter making one backend call at a time.
    bool open_ = false, bad_ = false;
  } backend;
  PlayCommandInterpreter interpreter(backend);
  std::vector<std::thread> threads;
  // Four threads race whole rounds on one interpreter; answers are ignored, since one thread's
  // open may find the alias taken by another's, and only the order of calls at the device is
  // checked.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&interpreter] {
      for (int i = 0; i < 500; ++i) {
        interpreter.Send("close current_play");
        interpreter.Send("open \"x.wav\" type waveaudio alias current_play");
        interpreter.Send("set current_play time format samples");
        interpreter.Send("play current_play from 0 to 500");
      }
    });
  for (auto& t : threads) t.join();
  // Stays false only if no call reached the device out of order in any of the 2000 rounds.
  EXPECT_FALSE(backend.bad_);
}

}  // namespace
}  // namespace sonorith
