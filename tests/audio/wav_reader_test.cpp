// Reading WAV files: every PCM depth and layout the lessons may hold opens and reads
// back what was written; anything else is an error number, never a crash or a hang.
#include "audio/wav_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "audio/audio_errors.h"
#include "audio/wav_fixtures.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::TempDir;

// One encoding for the round-trip test; name also becomes the test instance's name.
struct GoodFile {
  const char* name;
  int format;
  int rate;
  int channels;
  // An 8-bit step is 2/256, about 0.008, so 0.02 covers it. The deeper encodings get tighter
  // bounds.
  double tolerance;  // quantisation of the encoding
};

class WavReaderGoodFiles : public ::testing::TestWithParam<GoodFile> {};

// Writes a 3000-frame ramp, checks the header, seeks to frame 1234 and reads 333-frame chunks
// until Read returns 0. That is 1766 frames: five full chunks (1665) and a short one of 101.
TEST_P(WavReaderGoodFiles, OpensAndReadsBackTheSamples) {
  const GoodFile& p = GetParam();
  TempDir dir;
  const long frames = 3000;
  auto samples = testing::Ramp(frames, p.channels);
  std::string path = dir / "sound.wav";
  ASSERT_TRUE(testing::WriteWav(path, p.rate, p.channels, p.format, samples));

  WavReader reader;
  ASSERT_EQ(reader.Open(path), kAudioOk);
  EXPECT_EQ(reader.info().frames, frames);
  EXPECT_EQ(reader.info().rate, p.rate);
  EXPECT_EQ(reader.info().channels, p.channels);

  // Read in uneven chunks from a seek position, as playback of a range does.
  const long from = 1234;
  ASSERT_TRUE(reader.Seek(from));
  std::vector<float> got;
  // Sized in samples (frames times channels), because Read fills interleaved samples but takes and
  // returns a frame count.
  std::vector<float> chunk(333 * p.channels);
  while (int64_t n = reader.Read(chunk.data(), 333))
    got.insert(got.end(), chunk.begin(), chunk.begin() + n * p.channels);
  ASSERT_EQ(got.size(), static_cast<size_t>((frames - from) * p.channels));
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_NEAR(got[i], samples[from * p.channels + i], p.tolerance) << "sample " << i;
}

// Instances are named from GoodFile::name by the lambda below.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WavReaderGoodFiles,
    ::testing::Values(GoodFile{"u8_mono_11025", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 0.02},
                      GoodFile{"s16_mono_22050", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 1e-4},
                      GoodFile{"s16_stereo_44100", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1e-4},
                      GoodFile{"s24_mono_48000", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 1, 1e-6},
                      GoodFile{"s32_stereo_8000", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 8000, 2, 1e-6},
                      GoodFile{"float_stereo_48000", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 1e-7},
                      GoodFile{"wavex_s16_mono", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 22050, 1, 1e-4}),
    [](const ::testing::TestParamInfo<GoodFile>& info) { return std::string(info.param.name); });

TEST(WavReaderBadFiles, AreErrorsNotCrashes) {
  TempDir dir;
  std::string good = dir / "good.wav";
  ASSERT_TRUE(testing::WriteTone(good, 22050, 1, 2205));
  // The bytes of a valid 2205-frame file, used to build the truncated and altered copies.
  const std::string bytes = testing::ReadFile(good);

  std::string aiff = dir / "aiff.wav";
  ASSERT_TRUE(testing::WriteTone(aiff, 22050, 1, 2205, 440, 0.5, SF_FORMAT_AIFF | SF_FORMAT_PCM_16));
  std::string gsm = dir / "gsm.wav";
  ASSERT_TRUE(testing::WriteTone(gsm, 8000, 1, 1600, 440, 0.5, SF_FORMAT_WAV | SF_FORMAT_GSM610));
  std::string three = dir / "three.wav";
  ASSERT_TRUE(
      testing::WriteWav(three, 22050, 3, SF_FORMAT_WAV | SF_FORMAT_PCM_16, std::vector<float>(300, 0.1f)));
  std::string one_hertz = bytes;  // the fmt chunk's rate field set to 1 Hz
  // In a canonical 44-byte WAV header the sample rate is the little-endian 32-bit field at byte
  // 24. It follows the 12-byte RIFF header, the 8-byte fmt chunk header, and the 2-byte format and
  // channel fields.
  one_hertz.replace(24, 4, std::string("\x01\x00\x00\x00", 4));
  ::mkdir((dir / "folder.wav").c_str(), 0700);
  ::mkfifo((dir / "fifo.wav").c_str(), 0600);  // opening it for reading would block

  // An empty path, a folder and a fifo all count as not found. The AIFF file is invalid despite
  // its .wav name. The GSM and three-channel files are valid WAVs with an encoding the reader
  // refuses.
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {dir / "missing.wav", kAudioErrFileNotFound},
      {"", kAudioErrFileNotFound},
      {dir / "folder.wav", kAudioErrFileNotFound},
      {dir / "fifo.wav", kAudioErrFileNotFound},
      {dir.Write("empty.wav", ""), kAudioErrInvalidFile},
      {dir.Write("text.wav", "This is a note, not a sound.\n"), kAudioErrInvalidFile},
      {dir.Write("riff_only.wav", bytes.substr(0, 12)), kAudioErrInvalidFile},
      {dir.Write("half_header.wav", bytes.substr(0, 30)), kAudioErrInvalidFile},
      {dir.Write("one_hertz.wav", one_hertz), kAudioErrInvalidFile},
      {aiff, kAudioErrInvalidFile},
      {gsm, kAudioErrUnsupportedEncoding},
      {three, kAudioErrUnsupportedEncoding},
  };
  for (const auto& c : cases) {
    WavReader reader;
    EXPECT_EQ(reader.Open(c.path), c.error) << c.path;
    EXPECT_FALSE(reader.IsOpen()) << c.path;
    float buffer[16];
    // A reader whose Open failed returns 0 frames from Read.
    EXPECT_EQ(reader.Read(buffer, 8), 0) << c.path;
  }
}

// Keeps the 44-byte header plus 2000 data bytes, which at 2 bytes per mono 16-bit frame is 1000
// frames. Open must still succeed, and reading stops at what is really there.
TEST(WavReaderBadFiles, DataCutShortReadsWhatIsThere) {
  TempDir dir;
  std::string good = dir / "good.wav";
  ASSERT_TRUE(testing::WriteTone(good, 22050, 1, 22050));
  const std::string bytes = testing::ReadFile(good);
  // The header still announces a second of sound; only 1000 frames follow it.
  std::string cut = dir.Write("cut.wav", bytes.substr(0, 44 + 2000));

  WavReader reader;
  ASSERT_EQ(reader.Open(cut), kAudioOk);
  std::vector<float> buffer(4096);
  int64_t total = 0;
  while (int64_t n = reader.Read(buffer.data(), 4096)) total += n;
  EXPECT_EQ(total, 1000);
}

// The file is written as Cake.WAV and opened as cake.wav. The frame count of 100 confirms it is
// the same file.
TEST(WavReader, FindsTheFileIgnoringTheCaseOfItsName) {
  TempDir dir;
  ASSERT_TRUE(testing::WriteTone(dir / "Cake.WAV", 22050, 1, 100));
  WavReader reader;
  EXPECT_EQ(reader.Open(dir / "cake.wav"), kAudioOk);
  EXPECT_EQ(reader.info().frames, 100);
}

}  // namespace
}  // namespace sonorith
