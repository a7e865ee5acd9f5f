#pragma once
// Streaming conversion of interleaved float frames to the output's rate and
// channel count: mono is copied to both sides, stereo is averaged to mono, and
// a different rate goes through a windowed-sinc (Kaiser) interpolator. Input is
// pulled from a source a chunk at a time, so memory stays small whatever the
// length of the sound.
#include <cstdint>
#include <functional>
#include <vector>

namespace sonorith {

// Output frames that n input frames become: n * out_rate / in_rate, rounded up.
int64_t ConvertedFrameCount(int64_t in_frames, int in_rate, int out_rate);

class SampleConverter {
 public:
  // Reads up to frames raw frames (in_channels interleaved) into out; returns how
  // many it read, 0 when the input has ended early.
  using Source = std::function<int64_t(float* out, int64_t frames)>;

  SampleConverter(int in_rate, int in_channels, int out_rate, int out_channels, int64_t in_frames,
                  Source source);

  // Frames the whole input becomes (shrinks if the source ends early).
  int64_t output_frames() const { return out_total_; }
  int64_t produced() const { return produced_; }
  // Writes up to frames output frames; fewer only at the end.
  int64_t Produce(float* out, int64_t frames);

 private:
  int64_t ReadMapped(float* out, int64_t frames);
  void InputEnded();
  bool FillTo(int64_t last_index);
  float Kernel(double x) const;

  int in_rate_, in_channels_, out_rate_, channels_;
  int64_t in_total_;
  int64_t out_total_;
  int64_t produced_ = 0;
  Source source_;
  std::vector<float> raw_;  // scratch for raw input frames

  // Resampling state: input frames [buf_start_, buf_start_ + buf_frames_) in buf_.
  bool resample_ = false;
  double cutoff_ = 1.0;  // relative to the input's Nyquist frequency
  int half_width_ = 0;   // taps on each side, in input frames
  // Output frames fall on a few input phases when the rates share a large factor
  // (22050 -> 44100: 2, 48000 -> 44100: 147): their normalised weights, phase by phase.
  int64_t phase_step_ = 0;  // gcd of the rates
  std::vector<float> weights_;
  std::vector<float> buf_;
  int64_t buf_start_ = 0;
  int64_t buf_frames_ = 0;
  int64_t received_ = 0;  // input frames read so far
  bool ended_ = false;
};

}  // namespace sonorith
