// Frame features: pitch within its search range, loudness in dB, the frame clock, and
// the filter-bank stretch that lets one voice be compared with another.
#include "feedback/speech_features.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/wav_fixtures.h"
#include "feedback/analysis_audio.h"

namespace sonorith {
namespace {

std::vector<float> Tone(double hz, double seconds, double amplitude = 0.5) {
  return testing::Tone(kAnalysisRate, 1, static_cast<long>(seconds * kAnalysisRate), hz, amplitude);
}

// A buzz with harmonics falling off, closer to a voice than a sine.
std::vector<float> Buzz(double hz, double seconds) {
  // There are eight harmonics with amplitude 0.3 / h, so the fundamental is strongest at 0.3 and
  // the eighth is 0.0375. The peak sum stays below 0.3 × 2.72, about 0.82.
  std::vector<float> out(static_cast<size_t>(seconds * kAnalysisRate), 0.0f);
  for (int h = 1; h <= 8; ++h)
    for (size_t i = 0; i < out.size(); ++i)
      out[i] += static_cast<float>(0.3 / h *
                                   std::sin(2.0 * M_PI * hz * h * static_cast<double>(i) / kAnalysisRate));
  return out;
}

// 90, 220, 440 and 580 Hz must be found within 3%. 40 Hz and 1200 Hz lie outside the search range
// and read as unvoiced (0), as silence does.
TEST(SpeechFeatures, PitchIsFoundInsideTheSearchRangeOnly) {
  struct Case {
    const char* name;
    std::vector<float> sound;
    float expected_hz;  // 0: unvoiced
  };
  const Case cases[] = {
      {"buzz 90 Hz", Buzz(90.0, 0.5), 90.0f},
      {"buzz 220 Hz", Buzz(220.0, 0.5), 220.0f},
      {"tone 440 Hz", Tone(440.0, 0.5), 440.0f},
      {"tone 580 Hz", Tone(580.0, 0.5), 580.0f},
      {"tone 40 Hz", Tone(40.0, 0.5), 0.0f},
      {"tone 1200 Hz", Tone(1200.0, 0.5), 0.0f},
      {"silence", std::vector<float>(8000, 0.0f), 0.0f},
  };
  SpeechFeatures features;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> pitch = features.Pitch(c.sound);
    // Pitch gives one value per frame, as many frames as FrameCount gives for the sample count.
    ASSERT_EQ(pitch.size(), static_cast<size_t>(FrameCount(c.sound.size())));
    // The middle frames, away from the edges where the window holds silence too.
    std::vector<float> middle(pitch.begin() + 10, pitch.end() - 10);
    std::sort(middle.begin(), middle.end());
    // The median of the middle frames tolerates a few stray frames at either extreme.
    const float median = middle[middle.size() / 2];
    if (c.expected_hz == 0.0f)
      EXPECT_EQ(median, 0.0f);
    else
      EXPECT_NEAR(median, c.expected_hz, c.expected_hz * 0.03f);
  }
}

TEST(SpeechFeatures, LoudnessIsInDecibelsBelowFullScale) {
  struct Case {
    double amplitude;
    float expected_db;
  };
  // A sine of amplitude A has RMS A / √2, about -3 dB at A = 1, and each tenfold drop takes off 20
  // dB: 0.1 gives -23 and 0.001 gives -63.
  for (const Case c : {Case{1.0, -3.0f}, Case{0.1, -23.0f}, Case{0.001, -63.0f}}) {
    const std::vector<float> loudness = SpeechFeatures::Loudness(Tone(300.0, 0.3, c.amplitude));
    EXPECT_NEAR(loudness[loudness.size() / 2], c.expected_db, 0.3f) << c.amplitude;
  }
  const std::vector<float> silence = SpeechFeatures::Loudness(std::vector<float>(4000, 0.0f));
  // All-zero input gives exactly kSilenceDb in every frame.
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float db) { return db == kSilenceDb; }));
}

TEST(SpeechFeatures, FrameICentresOnSampleIHops) {
  std::vector<float> click(16000, 0.0f);
  // The click covers samples 8000 to 8039, so it is centred near sample 8020. The loudest frame
  // must lie within one frame of that sample's frame.
  for (int i = 0; i < 40; ++i) click[static_cast<size_t>(8000 + i)] = 0.9f;
  const std::vector<float> loudness = SpeechFeatures::Loudness(click);
  const auto loudest = std::max_element(loudness.begin(), loudness.end()) - loudness.begin();
  EXPECT_NEAR(static_cast<double>(loudest), FrameOfSample(8020), 1.0);
  // FrameOfSample followed by SampleOfFrame returns sample 8000 unchanged.
  EXPECT_EQ(SampleOfFrame(FrameOfSample(8000)), 8000);
  // FrameCount gives one frame more than whole hops: 0 samples give 1 frame and 10 hops give 11.
  EXPECT_EQ(FrameCount(0), 1);
  EXPECT_EQ(FrameCount(kFrameHop * 10), 11);
}

// 180 / 150 = 1.2, so stretching the learner's filter bank by 1.2 should bring the middle frame at
// least twice as close. 0.85 stretches the wrong way and must end up farther than no stretch.
TEST(SpeechFeatures, StretchingTheFilterBankMatchesAVoiceWithHigherFormants) {
  // The "learner" has every frequency a fifth higher than the "model".
  SpeechFeatures features;
  const FeatureMatrix model = features.Mfcc(features.Spectra(Buzz(150.0, 0.3)), 1.0);
  const FeatureMatrix spectra = features.Spectra(Buzz(180.0, 0.3));
  auto distance = [&](const FeatureMatrix& learner) {
    const int f = model.frames() / 2;
    double sum = 0.0;
    // Coefficient 0 is left out, so the distance sums only coefficients 1 and up of the middle
    // frame.
    for (int d = 1; d < kMfccCoefficients; ++d) sum += std::pow(model.Frame(f)[d] - learner.Frame(f)[d], 2);
    return std::sqrt(sum);
  };
  const double unwarped = distance(features.Mfcc(spectra, 1.0));
  const double warped = distance(features.Mfcc(spectra, 1.2));
  const double wrong_way = distance(features.Mfcc(spectra, 0.85));
  EXPECT_LT(warped, unwarped * 0.5);
  EXPECT_GT(wrong_way, unwarped);
}

}  // namespace
}  // namespace sonorith
