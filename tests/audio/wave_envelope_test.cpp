// The waveform's envelope: the summary of a file (channels mixed, any encoding the
// reader takes), columns for any width, files that cannot be drawn, cancelling.
#include "audio/wave_envelope.h"

#include <gtest/gtest.h>

#include <atomic>

#include "audio/audio_errors.h"
#include "support/temp_dir.h"
#include "wav_fixtures.h"

namespace sonorith {
namespace {

using testing::TempDir;

TEST(WaveEnvelope, ColumnsHoldTheLowestAndHighestSampleTheyCover) {
  // 8 frames: a rising ramp then a falling one.
  const std::vector<float> samples{0.f, .1f, .2f, .3f, -.3f, -.2f, -.1f, 0.f};
  WaveSummaryBuilder builder(8, 44100, 1);
  builder.Add(samples.data(), 3);
  builder.Add(samples.data() + 3, 5);
  WaveSummary summary = builder.Finish();
  ASSERT_EQ(summary.block, 1);
  auto two = Envelope(summary, 0, 8, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FLOAT_EQ(two[0].low, 0.f);
  EXPECT_FLOAT_EQ(two[0].high, .3f);
  EXPECT_FLOAT_EQ(two[1].low, -.3f);
  EXPECT_FLOAT_EQ(two[1].high, 0.f);
  // More columns than frames: each column shows the frame it starts in.
  auto many = Envelope(summary, 0, 8, 16);
  ASSERT_EQ(many.size(), 16u);
  EXPECT_FLOAT_EQ(many[6].high, .3f);
  EXPECT_FLOAT_EQ(many[8].low, -.3f);
  // A part of the sound, and the degenerate requests.
  auto part = Envelope(summary, 4, 6, 1);
  EXPECT_FLOAT_EQ(part[0].low, -.3f);
  EXPECT_FLOAT_EQ(part[0].high, -.2f);
  EXPECT_TRUE(Envelope(summary, 0, 8, 0).empty());
  EXPECT_TRUE(Envelope(WaveSummary{}, 0, 8, 10).empty());
  EXPECT_EQ(Envelope(summary, 6, 100, 3).size(), 3u);
}

TEST(WaveEnvelope, LongSoundsKeepABoundedSummary) {
  EXPECT_EQ(SummaryBlockFor(44100), 1);
  EXPECT_EQ(SummaryBlockFor(kMaxSummaryBlocks), 1);
  EXPECT_EQ(SummaryBlockFor(kMaxSummaryBlocks + 1), 2);
  const int64_t ten_minutes = int64_t{44100} * 600;
  EXPECT_LE(ten_minutes / SummaryBlockFor(ten_minutes), kMaxSummaryBlocks);
  // A block straddling two chunks keeps its extremes.
  WaveSummaryBuilder builder(kMaxSummaryBlocks * 3, 44100, 1);
  const float a[2] = {.5f, .1f}, b[2] = {-.7f, .2f};
  builder.Add(a, 2);
  builder.Add(b, 2);
  WaveSummary summary = builder.Finish();
  EXPECT_EQ(summary.block, 3);
  ASSERT_EQ(summary.mins.size(), 2u);
  EXPECT_FLOAT_EQ(summary.mins[0], -.7f);
  EXPECT_FLOAT_EQ(summary.maxs[0], .5f);
  EXPECT_EQ(summary.frames, 6);  // what was really there, not what was announced
}

TEST(WaveEnvelope, ReadsEveryEncodingTheReaderTakesAndMixesChannels) {
  TempDir dir;
  // Stereo 8-bit: left loud, right silent -> the mix is half as loud.
  std::vector<float> stereo;
  for (int f = 0; f < 1000; ++f) {
    stereo.push_back(f % 2 ? 0.5f : -0.5f);
    stereo.push_back(0.f);
  }
  const std::string path = dir / "stereo8.wav";
  ASSERT_TRUE(testing::WriteWav(path, 22050, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, stereo));
  WaveSummary summary;
  ASSERT_EQ(SummariseWave(path, &summary), 0);
  EXPECT_EQ(summary.frames, 1000);
  EXPECT_EQ(summary.rate, 22050);
  EXPECT_EQ(summary.channels, 2);
  auto one = Envelope(summary, 0, summary.frames, 1);
  EXPECT_NEAR(one[0].high, 0.25f, 0.01f);
  EXPECT_NEAR(one[0].low, -0.25f, 0.01f);
}

TEST(WaveEnvelope, FilesThatCannotBeDrawnSayWhy) {
  TempDir dir;
  WaveSummary summary;
  EXPECT_EQ(SummariseWave(dir / "missing.wav", &summary), kAudioErrFileNotFound);
  EXPECT_EQ(SummariseWave(dir.Write("text.wav", "not a sound at all"), &summary), kAudioErrInvalidFile);
  const std::string empty = dir / "empty.wav";
  ASSERT_TRUE(testing::WriteWav(empty, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, {}));
  EXPECT_EQ(SummariseWave(empty, &summary), kAudioErrInvalidFile);
}

TEST(WaveEnvelope, ReadingCanBeCancelled) {
  TempDir dir;
  const std::string path = dir / "tone.wav";
  ASSERT_TRUE(testing::WriteTone(path, 44100, 1, 44100));
  std::atomic<bool> cancel{true};
  WaveSummary summary;
  EXPECT_EQ(SummariseWave(path, &summary, &cancel), kWaveCancelled);
  cancel = false;
  EXPECT_EQ(SummariseWave(path, &summary, &cancel), 0);
  EXPECT_EQ(summary.frames, 44100);
  EXPECT_NEAR(Envelope(summary, 0, 44100, 1)[0].high, 0.5f, 0.01f);
}

}  // namespace
}  // namespace sonorith
