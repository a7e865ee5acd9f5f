// Conversion to the output's rate and channels: lengths, pitch and level survive,
// and the result does not depend on how the output asks for it.
#include "audio/sample_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/wav_fixtures.h"

namespace sonorith {
namespace {

// Feeds a vector as the converter's source, in whatever pieces it asks for.
struct VectorSource {
  const std::vector<float>* samples;
  int channels;
  int64_t pos = 0;
  // Copies at most `frames` frames from `pos` and returns how many it gave, so the last call
  // returns a short count and later calls return 0; for example, 500 mono samples asked for 37 at
  // pos 481 give 19.
  int64_t Read(float* out, int64_t frames) {
    int64_t total = static_cast<int64_t>(samples->size()) / channels;
    int64_t n = std::min(frames, total - pos);
    std::copy_n(samples->begin() + pos * channels, n * channels, out);
    pos += n;
    return n;
  }
};

// Pulls the converter dry in pieces of `piece` frames. `declared_frames` lets a test announce more
// frames than the vector holds, as a lying header would; otherwise the count comes from the
// vector's size.
std::vector<float> ConvertAll(const std::vector<float>& in, int in_rate, int in_ch, int out_rate, int out_ch,
                              int64_t piece, int64_t declared_frames = -1) {
  VectorSource source{&in, in_ch};
  int64_t frames = declared_frames >= 0 ? declared_frames : static_cast<int64_t>(in.size()) / in_ch;
  SampleConverter converter(in_rate, in_ch, out_rate, out_ch, frames,
                            [&source](float* out, int64_t n) { return source.Read(out, n); });
  std::vector<float> out;
  // Produce writes interleaved frames, so one piece needs piece * out_ch floats.
  std::vector<float> chunk(static_cast<size_t>(piece * out_ch));
  // A return of 0 ends the loop, and only the first n frames of a short final piece are kept.
  while (int64_t n = converter.Produce(chunk.data(), piece))
    out.insert(out.end(), chunk.begin(), chunk.begin() + n * out_ch);
  // Whatever the source really delivered, the frames gathered must equal the count the converter
  // reports.
  EXPECT_EQ(static_cast<int64_t>(out.size()) / out_ch, converter.output_frames());
  return out;
}

// 1 frame from 48000 to 44100 is 0.91875 and rounds up to 1. Zero and negative counts give 0, and
// ten minutes at 48000 must come out as exactly ten minutes at 44100 without overflowing.
TEST(ConvertedFrameCount, RoundsUpAndKeepsEqualRatesExact) {
  struct Case {
    int64_t frames;
    int in_rate, out_rate;
    int64_t expected;
  } cases[] = {
      {22050, 22050, 44100, 44100}, {11025, 11025, 44100, 44100},
      {48000, 48000, 44100, 44100}, {1, 48000, 44100, 1},
      {7, 44100, 44100, 7},         {0, 22050, 44100, 0},
      {-5, 22050, 44100, 0},        {10 * 60 * 48000LL, 48000, 44100, 10 * 60 * 44100LL},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertedFrameCount(c.frames, c.in_rate, c.out_rate), c.expected)
        << c.frames << " at " << c.in_rate << " -> " << c.out_rate;
}

TEST(SampleConverter, SameRateCopiesAndMapsChannels) {
  auto mono = testing::Ramp(500, 1);
  // 37 does not divide 500, so the last piece is short.
  auto stereo = ConvertAll(mono, 44100, 1, 44100, 2, 37);
  ASSERT_EQ(stereo.size(), 1000u);
  for (size_t f = 0; f < 500; ++f) {
    EXPECT_EQ(stereo[2 * f], mono[f]);
    EXPECT_EQ(stereo[2 * f + 1], mono[f]);
  }
  // With right = -left, any equal-weight mix to mono gives silence.
  auto lr = testing::Ramp(500, 2);  // right = -left
  auto down = ConvertAll(lr, 44100, 2, 44100, 1, 64);
  ASSERT_EQ(down.size(), 500u);
  for (float v : down) EXPECT_FLOAT_EQ(v, 0.0f);
}

// A tone converted to another rate is still the same tone: compare with the tone
// computed directly at the output rate, away from the edges.
struct RateCase {
  int in_rate, out_rate;
};
class SampleConverterRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(SampleConverterRates, KeepsPitchLevelAndLength) {
  const auto [in_rate, out_rate] = GetParam();
  const double hz = 440.0;
  // Integer division: 11025 / 4 gives 2756 frames.
  const long in_frames = in_rate / 4;
  auto in = testing::Tone(in_rate, 1, in_frames, hz, 0.5);
  auto out = ConvertAll(in, in_rate, 1, out_rate, 1, 100);
  ASSERT_EQ(static_cast<int64_t>(out.size()), ConvertedFrameCount(in_frames, in_rate, out_rate));

  auto expected = testing::Tone(out_rate, 1, static_cast<long>(out.size()), hz, 0.5);
  double err = 0, ref = 0;
  // One hundredth of a second, so 441 frames at 44100 are left out at each end.
  const size_t margin = static_cast<size_t>(out_rate / 100);  // the filter's edges
  for (size_t i = margin; i + margin < out.size(); ++i) {
    err += (out[i] - expected[i]) * (out[i] - expected[i]);
    ref += expected[i] * expected[i];
  }
  // The RMS error relative to the ideal tone must stay under 1 %.
  EXPECT_LT(std::sqrt(err / ref), 0.01) << in_rate << " -> " << out_rate;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SampleConverterRates,
    ::testing::Values(RateCase{11025, 44100}, RateCase{22050, 44100}, RateCase{48000, 44100},
                      RateCase{44100, 48000}, RateCase{8000, 44100}, RateCase{96000, 44100},
                      RateCase{22050, 48000},
                      RateCase{11111, 44100}));  // no common factor: weights computed per frame

TEST(SampleConverter, ResultDoesNotDependOnHowItIsPulled) {
  auto in = testing::Tone(22050, 2, 5000, 300.0, 0.7);
  // A piece of 1 << 20 frames takes the whole output in one call.
  auto whole = ConvertAll(in, 22050, 2, 48000, 2, 1 << 20);
  for (int64_t piece : {1, 7, 256, 4097}) {
    auto pieces = ConvertAll(in, 22050, 2, 48000, 2, piece);
    ASSERT_EQ(pieces.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_FLOAT_EQ(pieces[i], whole[i]) << "piece " << piece;
  }
}

TEST(SampleConverter, SourceEndingEarlyShortensTheOutput) {
  auto in = testing::Tone(22050, 1, 1000);
  // The header promised 5000 frames; the data holds 1000.
  auto same_rate = ConvertAll(in, 22050, 1, 22050, 1, 300, 5000);
  EXPECT_EQ(same_rate.size(), 1000u);
  // 1000 frames doubled give 2000, not the 10000 the declared count would give.
  auto resampled = ConvertAll(in, 22050, 1, 44100, 1, 300, 5000);
  EXPECT_EQ(resampled.size(), 2000u);
}

}  // namespace
}  // namespace sonorith
