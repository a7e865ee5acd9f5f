// The one-key practice loop: model, listening, play-back and score, driven by the
// reports of its steps; late reports of a cancelled round change nothing.
#include "feedback/practice_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sonorith {
namespace {

// Sample rate shared by the loop under test and by every tone built here, so 1 s of audio is 44100
// samples.
constexpr int kRate = 44100;

// Builds a 200 Hz sine in 16-bit samples whose peak is `amplitude`; an amplitude of 0 gives pure
// silence of the given length, e.g. Tone(0.5, 0) is 22050 zero samples.
std::vector<int16_t> Tone(double seconds, double amplitude) {
  // The length is truncated, so 0.3 s gives 13230 samples.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        static_cast<int16_t>(amplitude * std::sin(2.0 * M_PI * 200.0 * static_cast<double>(i) / kRate));
  return samples;
}

// Logs what the loop asks for, in order.
struct Steps {
  // Each hook call in the order the loop made it, with the model or recording path and round
  // number where the hook gets them.
  std::vector<std::string> log;
  // Every text the loop asked to show; the step passed with it is dropped.
  std::vector<std::string> texts;
  // Returned by start_recording; false makes the recorder refuse.
  bool can_record = true;
  // Returned by stop_recording as the saved file; an empty path stands for a recording that could
  // not be kept.
  std::string saved_as = "/user/cat.wav";
  // The hooks capture `this`, so the Steps object must outlive any loop built from them; each test
  // declares it before the loop for that reason.
  PracticeLoop::Hooks Hooks() {
    PracticeLoop::Hooks hooks;
    hooks.play_model = [this](const std::string& model, int round) {
      log.push_back("play model " + model + " #" + std::to_string(round));
    };
    hooks.start_recording = [this] {
      log.push_back("record");
      return can_record;
    };
    hooks.stop_recording = [this] {
      log.push_back("stop");
      return saved_as;
    };
    hooks.discard_recording = [this] { log.push_back("discard"); };
    hooks.play_back = [this](const std::string& path, int round) {
      log.push_back("play back " + path + " #" + std::to_string(round));
    };
    hooks.score = [this](const std::string& path, int round) {
      log.push_back("score " + path + " #" + std::to_string(round));
    };
    hooks.stop_sound = [this] { log.push_back("stop sound"); };
    hooks.show = [this](PracticeStep, const std::string& text) { texts.push_back(text); };
    return hooks;
  }
};

void Say(PracticeLoop& loop, const std::vector<int16_t>& samples) {
  // 1470 samples is 30 ms at 44100 Hz. The last piece is cut short by min, e.g. 17640 samples go
  // in 12 whole pieces, and an empty vector makes no calls at all.
  for (size_t at = 0; at < samples.size(); at += 1470)  // pieces as a 30 ms timer takes them
    loop.Heard(samples.data() + at, std::min<size_t>(1470, samples.size() - at));
}

TEST(PracticeLoop, ARoundGoesFromTheModelToTheScore) {
  Steps steps;
  PracticeLoop loop(steps.Hooks(), kRate);
  ASSERT_TRUE(loop.Press("/sounds/cat.wav"));
  EXPECT_EQ(loop.step(), PracticeStep::kPlayingModel);
  // Every report of this round carries this number, so it is read once while the round is current.
  const int round = loop.round();
  loop.ModelPlayed(round);
  EXPECT_EQ(loop.step(), PracticeStep::kListening);
  // Half a second of silence before the word must not count as speech.
  Say(loop, Tone(0.5, 0));
  EXPECT_FALSE(loop.HeardSpeech());
  Say(loop, Tone(0.4, 8000));
  EXPECT_TRUE(loop.HeardSpeech());
  EXPECT_GT(loop.LevelDb(), -20.0);
  EXPECT_EQ(loop.step(), PracticeStep::kListening);
  Say(loop, Tone(1.0, 0));  // silence after the word ends the listening by itself
  EXPECT_EQ(loop.step(), PracticeStep::kPlayingBack);
  EXPECT_EQ(loop.Recording(), "/user/cat.wav");
  loop.PlayedBack(round);
  EXPECT_EQ(loop.step(), PracticeStep::kScoring);
  loop.Scored(round);
  EXPECT_EQ(loop.step(), PracticeStep::kIdle);
  const std::string r = " #" + std::to_string(round);
  // Scoring is asked for before play-back, so the two run side by side; `r` appends the round
  // number that each hook logged.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"play model /sounds/cat.wav" + r, "record", "stop",
                                                 "score /user/cat.wav" + r, "play back /user/cat.wav" + r}));
  EXPECT_EQ(steps.texts, (std::vector<std::string>{kPracticeListen, kPracticeSpeak, kPracticeHearing,
                                                   kPracticePlayingBack, kPracticeScoring, kPracticeDone}));
}

TEST(PracticeLoop, TheScoreMayComeBeforeThePlayBackEnds) {
  Steps steps;
  PracticeLoop loop(steps.Hooks(), kRate);
  loop.Press("/m.wav");
  loop.ModelPlayed(loop.round());
  // Pressing while listening with nothing heard discards the recording instead of stopping it.
  loop.Press("/m.wav");  // no speech yet: the key ends the round as nothing heard
  EXPECT_EQ(loop.step(), PracticeStep::kIdle);
  EXPECT_EQ(steps.log.back(), "discard");
  EXPECT_EQ(steps.texts.back(), kPracticeNothingHeard);

  loop.Press("/m.wav");
  loop.ModelPlayed(loop.round());
  Say(loop, Tone(0.3, 0));
  Say(loop, Tone(0.3, 8000));
  loop.Press("/m.wav");  // speech heard: the key means "done", without waiting for silence
  EXPECT_EQ(loop.step(), PracticeStep::kPlayingBack);
  // The score arriving first leaves the loop playing back; only the play-back report ends the
  // round.
  loop.Scored(loop.round());
  EXPECT_EQ(loop.step(), PracticeStep::kPlayingBack);
  loop.PlayedBack(loop.round());
  EXPECT_EQ(loop.step(), PracticeStep::kIdle);
}

TEST(PracticeLoop, CancelledRoundsIgnoreTheirLateReports) {
  Steps steps;
  PracticeLoop loop(steps.Hooks(), kRate);
  loop.Press("/m.wav");
  const int first = loop.round();
  // A second press while the model plays cancels the round and silences it.
  loop.Press("/m.wav");  // while the model plays: cancel
  EXPECT_EQ(loop.step(), PracticeStep::kIdle);
  EXPECT_EQ(steps.log.back(), "stop sound");
  loop.ModelPlayed(first);  // the cancelled model's end
  EXPECT_EQ(loop.step(), PracticeStep::kIdle);
  // The log's last entry is unchanged, so the late report asked for nothing.
  EXPECT_EQ(steps.log.back(), "stop sound");

  loop.Press("/m.wav");
  const int second = loop.round();
  // A new round gets a new number, so reports of the cancelled one can be told apart.
  EXPECT_NE(second, first);
  loop.ModelPlayed(second);
  loop.Cancel();  // Esc while listening: the recording is dropped
  // Cancel while listening logged "discard" and then "stop sound".
  EXPECT_EQ(steps.log[steps.log.size() - 2], "discard");
  EXPECT_EQ(loop.step(), PracticeStep::kIdle);
  loop.Cancel();  // idle: nothing more
  // The last entry is still the first cancel's "stop sound".
  EXPECT_EQ(steps.log.back(), "stop sound");
  EXPECT_EQ(steps.texts.back(), kPracticeCancelled);
}

// Each case must leave the loop idle with the given last text, even after the same model-played
// report and silence as a normal round.
TEST(PracticeLoop, RoundsThatCannotGoOn) {
  struct Case {
    const char* what;
    std::string model;
    bool can_record;
    std::string saved_as;
    std::vector<int16_t> said;
    std::string last_text;
  } cases[] = {
      {"no current word", "", true, "/u/cat.wav", {}, kPracticeChooseWord},
      {"the recorder cannot record", "/m.wav", false, "/u/cat.wav", {}, ""},
      {"nothing said within the wait", "/m.wav", true, "/u/cat.wav", Tone(6.0, 0), kPracticeNothingHeard},
      {"the recording could not be kept", "/m.wav", true, "", Tone(0.5, 8000), kPracticeNotKept},
  };
  for (Case& c : cases) {
    Steps steps;
    steps.can_record = c.can_record;
    steps.saved_as = c.saved_as;
    PracticeLoop loop(steps.Hooks(), kRate);
    // An empty model path stands for no current word; the model-played report that follows must
    // not start anything.
    loop.Press(c.model);
    loop.ModelPlayed(loop.round());
    Say(loop, c.said);
    // One more second of silence would end a round in which speech was heard, so every case has
    // run its full course before the checks.
    std::vector<int16_t> silence = Tone(1.0, 0);
    Say(loop, silence);
    EXPECT_EQ(loop.step(), PracticeStep::kIdle) << c.what;
    ASSERT_FALSE(steps.texts.empty()) << c.what;
    EXPECT_EQ(steps.texts.back(), c.last_text) << c.what;
  }
}

}  // namespace
}  // namespace sonorith
