// Hearing the end of a spoken word from the recorder's samples: speech, then silence,
// decided on the samples heard, whatever pieces they arrive in.
#include "feedback/speech_end_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sonorith {
namespace {

constexpr int kRate = 44100;

// A sound built of stretches: seconds of a tone at a level (dB below full scale), or of
// silence (level below -100) with a little hiss so the room is not digital silence.
struct Stretch {
  double seconds;
  double level_db;
};

std::vector<int16_t> Sound(const std::vector<Stretch>& stretches) {
  std::vector<int16_t> samples;
  uint32_t noise = 12345;
  for (const Stretch& s : stretches) {
    const long n = std::lround(s.seconds * kRate);
    const double amplitude =
        s.level_db > -100 ? 32767.0 * std::sqrt(2.0) * std::pow(10.0, s.level_db / 20.0) : 0;
    for (long i = 0; i < n; ++i) {
      noise = noise * 1664525u + 1013904223u;
      const double hiss = (static_cast<double>(noise >> 16) / 65536.0 - 0.5) * 6.0;  // about -80 dB
      const double tone =
          amplitude * std::sin(2.0 * M_PI * 220.0 * static_cast<double>(samples.size()) / kRate);
      samples.push_back(static_cast<int16_t>(std::lround(std::clamp(tone + hiss, -32768.0, 32767.0))));
    }
  }
  return samples;
}

SpeechEnd Feed(SpeechEndDetector& detector, const std::vector<int16_t>& samples, size_t piece) {
  for (size_t at = 0; at < samples.size() && !detector.Done(); at += piece)
    detector.Add(samples.data() + at, std::min(piece, samples.size() - at));
  return detector.state();
}

TEST(SpeechEndDetector, EndsAfterSpeechThenSilenceWhateverThePieces) {
  // Half a second of room, a word with a short pause inside it, then silence.
  const std::vector<int16_t> sound = Sound({{0.5, -120}, {0.3, -20}, {0.15, -120}, {0.25, -24}, {2.0, -120}});
  for (size_t piece : {size_t{1}, size_t{441}, size_t{1000}, size_t{7919}, sound.size()}) {
    SpeechEndDetector detector(kRate);
    EXPECT_EQ(Feed(detector, sound, piece), SpeechEnd::kFinished) << piece;
    EXPECT_NEAR(detector.SpeechBeganAt(), 0.5, 0.02) << piece;
    // The pause inside the word does not end it; the silence after it does, 0.7 s on.
    EXPECT_NEAR(detector.SpeechEndedAt(), 1.2, 0.02) << piece;
    EXPECT_NEAR(detector.Seconds(), 1.9, 0.02) << piece;
  }
}

TEST(SpeechEndDetector, OutcomesOfDifferentSounds) {
  struct Case {
    const char* what;
    std::vector<Stretch> sound;
    SpeechEnd expected;
  } cases[] = {
      {"silence only", {{6.0, -120}}, SpeechEnd::kNothingHeard},
      {"a quiet room's hum", {{6.0, -60}}, SpeechEnd::kNothingHeard},
      {"a click shorter than speech", {{1.0, -120}, {0.03, -10}, {5.0, -120}}, SpeechEnd::kNothingHeard},
      // The model's echo in the first moment is not taken for the learner.
      {"the model's echo at the start", {{0.2, -15}, {5.5, -120}}, SpeechEnd::kNothingHeard},
      {"still speaking", {{0.5, -120}, {2.0, -20}}, SpeechEnd::kSpeaking},
      {"never stops", {{0.5, -120}, {13.0, -20}}, SpeechEnd::kTooLong},
      // In a noisy room, speech well above the noise still starts and ends.
      {"speech over noise", {{0.5, -50}, {0.4, -20}, {1.0, -50}}, SpeechEnd::kFinished},
      // A learner who speaks at once: the room shows how quiet it is only afterwards.
      {"speaking at once", {{0.6, -15}, {1.0, -120}}, SpeechEnd::kFinished},
      {"speaking at once in a noisy room", {{0.6, -15}, {1.0, -40}}, SpeechEnd::kFinished},
      // A soft tail far below the loudest speech counts as quiet.
      {"a soft tail", {{0.5, -120}, {0.4, -6}, {1.0, -44}}, SpeechEnd::kFinished},
  };
  for (const Case& c : cases) {
    SpeechEndDetector detector(kRate);
    EXPECT_EQ(Feed(detector, Sound(c.sound), 2205), c.expected) << c.what;
  }
}

TEST(SpeechEndDetector, ReportsTheLevelOfTheLastBlockAndStopsTakingWhenDone) {
  SpeechEndDetector detector(kRate);
  EXPECT_EQ(detector.LevelDb(), SpeechEndDetector::kQuietDb);
  const std::vector<int16_t> tone = Sound({{0.05, -12}});
  detector.Add(tone.data(), tone.size());
  EXPECT_NEAR(detector.LevelDb(), -12.0, 0.5);
  const std::vector<int16_t> silence(kRate * 6, 0);
  detector.Add(silence.data(), silence.size());
  EXPECT_EQ(detector.state(), SpeechEnd::kNothingHeard);
  EXPECT_EQ(detector.LevelDb(), SpeechEndDetector::kQuietDb);
  const double seconds = detector.Seconds();
  detector.Add(tone.data(), tone.size());
  EXPECT_EQ(detector.Seconds(), seconds);
}

}  // namespace
}  // namespace sonorith
