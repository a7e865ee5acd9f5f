// Sound prepared for analysis: every WAV format the lessons use becomes one channel at
// the analysis rate with its length and level kept, clipping is counted on the original
// samples, and overlong sounds are cut.
#include "feedback/analysis_audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_errors.h"
#include "audio/wav_fixtures.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Root mean square over [begin, end); end must be greater than begin. The tests skip 1000 samples
// at each end, so only the steady middle of the tone is measured.
double Rms(const std::vector<float>& samples, size_t begin, size_t end) {
  double sum = 0.0;
  for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(end - begin));
}

struct FormatCase {
  const char* name;
  int rate;
  int channels;
  int format;
};

// Each file holds half a second, so about kAnalysisRate / 2 samples must come out whatever the
// rate. source keeps the file's own rate and frame count. A sine of amplitude 0.5 has an RMS of
// 0.5 / √2 ≈ 0.354, so the level is kept within 0.01 after mixing and resampling.
TEST(AnalysisAudio, EveryFormatBecomesOneChannelAtTheAnalysisRate) {
  const FormatCase cases[] = {
      {"16-bit mono 44100", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"8-bit stereo 11025", 11025, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
      {"float mono 22050", 22050, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {"24-bit stereo 48000", 48000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
      {"16-bit mono 16000", 16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
  };
  TempDir dir;
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const long frames = c.rate / 2;  // half a second of a 300 Hz tone at half scale
    const std::string path = dir / "tone.wav";
    ASSERT_TRUE(testing::WriteTone(path, c.rate, c.channels, frames, 300.0, 0.5, c.format));
    AnalysisAudio audio;
    ASSERT_EQ(LoadAnalysisAudio(path, 10.0, audio), kAudioOk);
    EXPECT_EQ(audio.source.rate, c.rate);
    EXPECT_EQ(audio.source.frames, frames);
    EXPECT_NEAR(static_cast<double>(audio.samples.size()), kAnalysisRate / 2.0, 1.0);
    EXPECT_NEAR(Rms(audio.samples, 1000, audio.samples.size() - 1000), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(audio.peak, 0.5, 0.01);
    EXPECT_EQ(audio.clipped_samples, 0);
    EXPECT_FALSE(audio.cut);
  }
}

// (i / 50) % 2 flips the sign every 50 samples. Every sample sits at ±1 in the 8-bit file, so all
// 22050 must count as clipped even if resampling would round some off the rails.
TEST(AnalysisAudio, ClippingIsCountedOnTheOriginalSamples) {
  TempDir dir;
  // A full-scale square wave: every sample sits on a rail.
  std::vector<float> square(22050);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
  ASSERT_TRUE(testing::WriteWav(dir / "square.wav", 22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, square));
  AnalysisAudio audio;
  ASSERT_EQ(LoadAnalysisAudio(dir / "square.wav", 10.0, audio), kAudioOk);
  EXPECT_EQ(audio.clipped_samples, 22050);
}

// Five seconds at 8000 Hz with a 2-second limit: cut is set and samples hold about 2 ×
// kAnalysisRate, while source.frames still reports all 40000 original frames.
TEST(AnalysisAudio, ALongSoundIsCutAtTheLimitButKeepsItsLength) {
  TempDir dir;
  ASSERT_TRUE(testing::WriteTone(dir / "long.wav", 8000, 1, 8000 * 5));
  AnalysisAudio audio;
  ASSERT_EQ(LoadAnalysisAudio(dir / "long.wav", 2.0, audio), kAudioOk);
  EXPECT_TRUE(audio.cut);
  EXPECT_EQ(audio.source.frames, 8000 * 5);
  EXPECT_NEAR(static_cast<double>(audio.samples.size()), 2.0 * kAnalysisRate, 1.0);
}

// A missing file gives its own error code; a file with text in place of sound gives some other
// error. Neither may leave samples behind.
TEST(AnalysisAudio, UnreadableFilesAreErrorsNotCrashes) {
  TempDir dir;
  AnalysisAudio audio;
  EXPECT_EQ(LoadAnalysisAudio(dir / "missing.wav", 10.0, audio), kAudioErrFileNotFound);
  EXPECT_NE(LoadAnalysisAudio(dir.Write("text.wav", "not a sound at all"), 10.0, audio), kAudioOk);
  EXPECT_TRUE(audio.samples.empty());
}

// One second of stereo held in memory must give about kAnalysisRate samples at the same level as a
// loaded file.
TEST(AnalysisAudio, SamplesInMemoryAreConvertedTheSameWay) {
  const std::vector<float> stereo = testing::Tone(44100, 2, 44100, 300.0, 0.5);
  const AnalysisAudio audio = MakeAnalysisAudio(stereo.data(), 44100, 44100, 2, 10.0);
  EXPECT_EQ(audio.source.rate, 44100);
  EXPECT_NEAR(static_cast<double>(audio.samples.size()), kAnalysisRate, 1.0);
  EXPECT_NEAR(Rms(audio.samples, 1000, audio.samples.size() - 1000), 0.5 / std::sqrt(2.0), 0.01);
  // Channel counts the converter does not mix give nothing rather than garbage.
  EXPECT_TRUE(MakeAnalysisAudio(stereo.data(), 100, 44100, 3, 10.0).samples.empty());
  EXPECT_TRUE(MakeAnalysisAudio(nullptr, 100, 44100, 1, 10.0).samples.empty());
}

// Positions convert by the ratio of the two rates: 22050 frames at 44100 Hz is half a second,
// which is 8000 samples at the analysis rate. ToSource clamps to the source length, and a default
// SourceFormat maps to 0.
TEST(AnalysisAudio, PositionsConvertBetweenTheOriginalAndTheAnalysisRate) {
  const SourceFormat source{44100, 44100};
  EXPECT_EQ(source.ToAnalysis(22050), 8000);
  EXPECT_EQ(source.ToSource(8000), 22050);
  EXPECT_EQ(source.ToSource(1 << 30), 44100);  // clamped to the length
  EXPECT_EQ(SourceFormat().ToSource(100), 0);
}

}  // namespace
}  // namespace sonorith
