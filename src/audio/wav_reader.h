#pragma once
// Reading WAV files with libsndfile, a chunk at a time, as floats in [-1, 1].
// Opening checks everything the player needs (a regular file, a WAV container,
// an encoding and channel count it plays, a sane sample rate) so that a bad file
// is an error number at "open" time, never a crash or a hang later.
#include <cstdint>
#include <string>

struct sf_private_tag;

namespace sonorith {

struct WavInfo {
  int64_t frames = 0;  // sample frames (one sample per channel each)
  int rate = 0;        // frames per second
  int channels = 0;    // 1 or 2
};

class WavReader {
 public:
  WavReader() = default;
  ~WavReader();
  WavReader(const WavReader&) = delete;
  WavReader& operator=(const WavReader&) = delete;

  // 0, or kAudioErrFileNotFound / kAudioErrInvalidFile / kAudioErrUnsupportedEncoding.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const WavInfo& info() const { return info_; }

  // Moves to a frame (clamped to the length); false when the file cannot seek.
  bool Seek(int64_t frame);
  // Reads up to frames frames, interleaved; returns the frames read (0 at the end or on error).
  int64_t Read(float* out, int64_t frames);
  // The same as 16-bit samples (whatever the file's encoding); cheaper where 16 bits do.
  int64_t ReadShorts(int16_t* out, int64_t frames);

 private:
  sf_private_tag* file_ = nullptr;
  WavInfo info_;
};

// The sample rates accepted; anything outside is taken as a damaged header (a rate of
// a few hertz would turn a short file into hours of "sound").
constexpr int kMinWavRate = 1000;
constexpr int kMaxWavRate = 384000;

}  // namespace sonorith
