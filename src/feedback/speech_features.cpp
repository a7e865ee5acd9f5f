/*
 * Computes frame-by-frame features of a sound with aubio. Spectra windows each frame around its
 * centre sample and keeps the FFT magnitudes. Mfcc turns those magnitudes into coefficients
 * through a mel filter bank picked by warp factor. Pitch feeds aubio's yinfast hops aligned so
 * that its window is centred on each frame. Loudness averages the energy over each frame's window
 * in dB. Spectra and Mfcc share the scratch buffers in Aubio, so one SpeechFeatures must not run
 * two of them at once, and Mfcc expects spectra with kFrameWindow / 2 + 1 bins, as Spectra makes.
 */
#include "feedback/speech_features.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "feedback/analysis_audio.h"

namespace sonorith {
namespace {

// Mfcc clamps its warp into this range, so the mel range is at most halved or doubled before the
// Nyquist cut.
constexpr double kMinWarp = 0.5;
constexpr double kMaxWarp = 2.0;
// The warped upper edge of the mel range is capped here.
constexpr double kNyquistHz = kAnalysisRate / 2.0;
// YIN: pitch below this confidence (1 - the normalised difference at the period) counts
// as unvoiced. aubio 0.4.9 reports no confidence for yinfft, hence its FFT-based yin.
constexpr float kPitchConfidence = 0.5f;
// Passed to aubio_pitch_set_silence, so aubio treats hops quieter than this as silent and reports
// no pitch for them.
constexpr float kPitchSilenceDb = -55.0f;

}  // namespace

// Holds every aubio object: fft, window and filter banks do the work, and frame, spectrum and
// coefficients are scratch buffers that each call overwrites.
struct SpeechFeatures::Aubio {
  MelRange mel;
  aubio_fft_t* fft = nullptr;
  fvec_t* window = nullptr;
  fvec_t* frame = nullptr;
  cvec_t* spectrum = nullptr;
  fvec_t* coefficients = nullptr;
  std::vector<std::pair<double, aubio_mfcc_t*>> mfcc;  // one filter bank per warp factor

  // The null checks let a construction in which some allocations failed still be torn down.
  ~Aubio() {
    for (auto& bank : mfcc) del_aubio_mfcc(bank.second);
    if (coefficients) del_fvec(coefficients);
    if (spectrum) del_cvec(spectrum);
    if (frame) del_fvec(frame);
    if (window) del_fvec(window);
    if (fft) del_aubio_fft(fft);
  }

  // Finds the bank by exact warp value and otherwise builds and caches one; banks live until the
  // object dies, so each distinct warp adds one. Example: warp 2.0 on the default 100..5400 Hz
  // gives 200 Hz to the smaller of 10800 Hz and kNyquistHz.
  aubio_mfcc_t* MfccFor(double warp) {
    for (auto& bank : mfcc)
      if (bank.first == warp) return bank.second;
    aubio_mfcc_t* bank = new_aubio_mfcc(kFrameWindow, kMfccFilters, kMfccCoefficients, kAnalysisRate);
    // A failed bank is not cached, so the next call for that warp tries again.
    if (!bank) return nullptr;
    aubio_mfcc_set_mel_coeffs(bank, static_cast<smpl_t>(mel.low_hz * warp),
                              static_cast<smpl_t>(std::min(kNyquistHz, mel.high_hz * warp)));
    mfcc.emplace_back(warp, bank);
    return bank;
  }
};

// Frame centres run from sample 0 in steps of kFrameHop, so 320 samples give 3 frames (centres 0,
// 160, 320), and an empty sound still gives 1.
int FrameCount(size_t samples) { return static_cast<int>(samples / kFrameHop) + 1; }
int FrameOfSample(long long sample) {
  // Rounds to the nearest centre: sample 79 gives (79 + 80) / 160 = 0, sample 80 gives 1. Negative
  // samples give frame 0.
  return sample <= 0 ? 0 : static_cast<int>((sample + kFrameHop / 2) / kFrameHop);
}
long long SampleOfFrame(int frame) { return static_cast<long long>(frame) * kFrameHop; }

SpeechFeatures::SpeechFeatures(MelRange mel) : aubio_(std::make_unique<Aubio>()) {
  aubio_->mel = mel;
  aubio_->fft = new_aubio_fft(kFrameWindow);
  // aubio takes a non-const char pointer for the window name.
  aubio_->window = new_aubio_window(const_cast<char_t*>("hanning"), kFrameWindow);
  aubio_->frame = new_fvec(kFrameWindow);
  aubio_->spectrum = new_cvec(kFrameWindow);
  aubio_->coefficients = new_fvec(kMfccCoefficients);
}

SpeechFeatures::~SpeechFeatures() = default;

FeatureMatrix SpeechFeatures::Spectra(const std::vector<float>& samples) {
  const int frames = FrameCount(samples.size());
  const int bins = kFrameWindow / 2 + 1;
  FeatureMatrix out(frames, bins);
  const long long n = static_cast<long long>(samples.size());
  fvec_t* frame = aubio_->frame;
  for (int f = 0; f < frames; ++f) {
    // The window starts half a window before the frame's centre. For frame 0 it starts at -256, so
    // its first 256 values are zero padding.
    const long long start = SampleOfFrame(f) - kFrameWindow / 2;
    for (int k = 0; k < kFrameWindow; ++k) {
      const long long s = start + k;
      frame->data[k] = s >= 0 && s < n ? samples[static_cast<size_t>(s)] * aubio_->window->data[k] : 0.0f;
    }
    aubio_fft_do(aubio_->fft, frame, aubio_->spectrum);
    // Only the magnitudes (norm) are kept, 257 values for a 512-sample window.
    std::copy_n(aubio_->spectrum->norm, bins, out.Frame(f));
  }
  return out;
}

FeatureMatrix SpeechFeatures::Mfcc(const FeatureMatrix& spectra, double warp) {
  FeatureMatrix out(spectra.frames(), kMfccCoefficients);
  aubio_mfcc_t* bank = aubio_->MfccFor(std::clamp(warp, kMinWarp, kMaxWarp));
  const int bins = kFrameWindow / 2 + 1;
  // On a failed bank or wrong width, the matrix is returned as constructed, without coefficients
  // written into it.
  if (!bank || spectra.dims() != bins) return out;
  cvec_t* spectrum = aubio_->spectrum;
  for (int f = 0; f < spectra.frames(); ++f) {
    // The shared spectrum buffer is refilled from each stored frame, so Mfcc can be run again on
    // the same spectra with another warp.
    std::copy_n(spectra.Frame(f), bins, spectrum->norm);
    aubio_mfcc_do(bank, spectrum, aubio_->coefficients);
    std::copy_n(aubio_->coefficients->data, kMfccCoefficients, out.Frame(f));
  }
  return out;
}

std::vector<float> SpeechFeatures::Pitch(const std::vector<float>& samples) {
  const int frames = FrameCount(samples.size());
  std::vector<float> out(static_cast<size_t>(frames), 0.0f);
  // A new pitch object for each call, so no state from an earlier sound reaches this one.
  aubio_pitch_t* pitch = new_aubio_pitch("yinfast", kPitchWindow, kFrameHop, kAnalysisRate);
  if (!pitch) return out;
  aubio_pitch_set_unit(pitch, "Hz");
  aubio_pitch_set_silence(pitch, kPitchSilenceDb);
  fvec_t* hop = new_fvec(kFrameHop);
  fvec_t* result = new_fvec(1);
  // aubio's pitch keeps the last kPitchWindow samples fed: block k is fed so that the
  // window then held is centred on frame k's centre.
  const long long n = static_cast<long long>(samples.size());
  // Blocks before frame 0 fill the window with the sound's first samples.
  const int lead_blocks = kPitchWindow / (2 * kFrameHop) + 1;
  for (int k = -lead_blocks; k < frames; ++k) {
    // Block k covers samples k*160 + 352 to k*160 + 511. After it, the 1024-sample window holds
    // k*160 - 512 to k*160 + 511, centred on frame k. The lead blocks (1024 / 320 + 1 = 4) start
    // at k = -4, so the window is filled before frame 0.
    const long long first = static_cast<long long>(k) * kFrameHop + kPitchWindow / 2 - kFrameHop;
    for (int i = 0; i < kFrameHop; ++i) {
      const long long s = first + i;
      hop->data[i] = s >= 0 && s < n ? samples[static_cast<size_t>(s)] : 0.0f;
    }
    aubio_pitch_do(pitch, hop, result);
    // Results of lead blocks only prime the window and are dropped.
    if (k < 0) continue;
    const float hz = result->data[0];
    const float confidence = aubio_pitch_get_confidence(pitch);
    // Frames out of range or below the confidence threshold stay 0.
    if (hz >= kMinPitchHz && hz <= kMaxPitchHz && confidence >= kPitchConfidence)
      out[static_cast<size_t>(k)] = hz;
  }
  del_fvec(result);
  del_fvec(hop);
  del_aubio_pitch(pitch);
  return out;
}

std::vector<float> SpeechFeatures::Loudness(const std::vector<float>& samples) {
  const int frames = FrameCount(samples.size());
  std::vector<float> out(static_cast<size_t>(frames), kSilenceDb);
  const long long n = static_cast<long long>(samples.size());
  for (int f = 0; f < frames; ++f) {
    // The window is cut at both ends of the sound, but the energy is still divided by the full
    // window length. So edge frames read as zero-padded: frame 0 of a steady tone comes out about
    // 3 dB lower.
    const long long start = std::max(0LL, SampleOfFrame(f) - kFrameWindow / 2);
    const long long end = std::min(n, SampleOfFrame(f) + kFrameWindow / 2);
    double energy = 0.0;
    for (long long s = start; s < end; ++s)
      energy += static_cast<double>(samples[static_cast<size_t>(s)]) * samples[static_cast<size_t>(s)];
    const double mean = energy / kFrameWindow;
    // A mean of zero keeps kSilenceDb, and anything quieter is raised to it.
    if (mean > 0.0)
      out[static_cast<size_t>(f)] = std::max(kSilenceDb, static_cast<float>(10.0 * std::log10(mean)));
  }
  return out;
}

}  // namespace sonorith
