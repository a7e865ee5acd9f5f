#pragma once
// Frame-by-frame features of speech, computed with aubio: magnitude spectra, MFCC (with
// a stretchable mel range, so a voice with a shorter or longer vocal tract can be
// compared with another), pitch with YIN, and loudness.
//
// Frames are kFrameHop analysis samples apart (10 ms) and frame i is centred on
// analysis sample i * kFrameHop; a sound of n samples has n / kFrameHop + 1 frames.
#include <cstddef>
#include <memory>
#include <vector>

#include "feedback/feature_matrix.h"

namespace sonorith {

constexpr int kFrameHop = 160;      // 10 ms at the analysis rate
constexpr int kFrameWindow = 512;   // 32 ms
constexpr int kPitchWindow = 1024;  // long enough for two periods of the lowest pitch
constexpr int kMfccFilters = 40;
constexpr int kMfccCoefficients = 13;
constexpr float kMinPitchHz = 75.0f;
constexpr float kMaxPitchHz = 600.0f;
// Loudness of digital silence, in dB below full scale.
constexpr float kSilenceDb = -100.0f;

int FrameCount(size_t samples);
// Frame of an analysis sample and the analysis sample at a frame's centre.
int FrameOfSample(long long sample);
long long SampleOfFrame(int frame);

// The mel filter bank of the MFCC for an unwarped voice.
struct MelRange {
  double low_hz = 100.0;
  double high_hz = 5400.0;
};

// Owns the aubio objects; one per thread.
class SpeechFeatures {
 public:
  explicit SpeechFeatures(MelRange mel = MelRange());
  ~SpeechFeatures();
  SpeechFeatures(const SpeechFeatures&) = delete;
  SpeechFeatures& operator=(const SpeechFeatures&) = delete;

  // Magnitude spectrum of every frame (Hann window), kFrameWindow / 2 + 1 values a frame.
  FeatureMatrix Spectra(const std::vector<float>& samples);
  // kMfccCoefficients MFCC of every spectrum. warp > 1 spreads the mel filters over
  // higher frequencies (a shorter vocal tract), < 1 over lower ones; the warped range
  // is cut at the Nyquist frequency.
  FeatureMatrix Mfcc(const FeatureMatrix& spectra, double warp = 1.0);
  // Pitch of every frame in Hz; 0 where unvoiced or outside kMinPitchHz..kMaxPitchHz.
  std::vector<float> Pitch(const std::vector<float>& samples);
  // Loudness of every frame in dB relative to full scale (kSilenceDb for silence).
  static std::vector<float> Loudness(const std::vector<float>& samples);

 private:
  struct Aubio;
  std::unique_ptr<Aubio> aubio_;
};

}  // namespace sonorith
