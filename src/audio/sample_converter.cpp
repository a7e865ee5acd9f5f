/*
 * Converts interleaved float frames to another rate and channel count, pulling input on demand.
 * ReadMapped reads from the Source and remaps channels, and FillTo keeps a sliding window of that
 * input in buf_. Produce either copies frames straight through or, when the rates differ, makes
 * each output frame a weighted sum over the window with Kaiser-windowed sinc weights. The weights
 * come from a per-phase table when it fits kMaxWeights, otherwise from KernelTable for every
 * frame. An early end of input shrinks the totals so Produce stops there.
 */
#include "audio/sample_converter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sonorith {
namespace {

constexpr int kZeroCrossings = 16;     // kernel half-length, in zero crossings of the sinc
constexpr int kTableResolution = 512;  // table points per zero crossing
constexpr double kKaiserBeta = 8.6;
constexpr double kPassband = 0.95;  // cutoff as a part of the lower Nyquist frequency
constexpr int64_t kChunk = 1024;
constexpr int64_t kMaxWeights = 1 << 20;  // phases x taps kept in a table

// Power series summing ((x/2)^k / k!)^2, stopping when a term falls below 1e-12 of the sum or
// after 49 terms.
double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-12) break;
  }
  return sum;
}

// sinc(u) windowed over |u| < kZeroCrossings, tabulated once.
const std::vector<float>& KernelTable() {
  static const std::vector<float> table = [] {
    // Points cover u from 0 to 16 in steps of 1/512; the extra entry keeps table[i + 1] in Kernel
    // in range.
    std::vector<float> t(kZeroCrossings * kTableResolution + 2, 0.0f);
    const double norm = BesselI0(kKaiserBeta);
    for (int i = 0; i <= kZeroCrossings * kTableResolution; ++i) {
      double u = static_cast<double>(i) / kTableResolution;
      double sinc = i == 0 ? 1.0 : std::sin(M_PI * u) / (M_PI * u);
      double r = u / kZeroCrossings;
      double window = BesselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
      t[static_cast<size_t>(i)] = static_cast<float>(sinc * window);
    }
    return t;
  }();
  return table;
}

}  // namespace

int64_t ConvertedFrameCount(int64_t in_frames, int in_rate, int out_rate) {
  if (in_frames <= 0 || in_rate <= 0 || out_rate <= 0) return 0;
  if (in_rate == out_rate) return in_frames;
  // Split to keep the product inside 64 bits for any file libsndfile can describe.
  int64_t whole = in_frames / in_rate, part = in_frames % in_rate;
  return whole * out_rate + (part * out_rate + in_rate - 1) / in_rate;
}

SampleConverter::SampleConverter(int in_rate, int in_channels, int out_rate, int out_channels,
                                 int64_t in_frames, Source source)
    : in_rate_(in_rate),
      in_channels_(in_channels),
      out_rate_(out_rate),
      channels_(out_channels),
      in_total_(std::max<int64_t>(0, in_frames)),
      out_total_(ConvertedFrameCount(in_total_, in_rate, out_rate)),
      source_(std::move(source)) {
  resample_ = in_rate_ != out_rate_;
  if (resample_) {
    // When downsampling the cutoff falls with the rate ratio, and half_width_ widens to keep 16
    // zero crossings. Example: 48000 to 44100 gives cutoff ≈ 0.873, half_width_ = ceil(18.33) + 1
    // = 20, gcd 300, so 147 phases of 40 taps.
    cutoff_ = kPassband * std::min(1.0, static_cast<double>(out_rate_) / in_rate_);
    half_width_ = static_cast<int>(std::ceil(kZeroCrossings / cutoff_)) + 1;
    phase_step_ = std::gcd(static_cast<int64_t>(in_rate_), static_cast<int64_t>(out_rate_));
    const int64_t phases = out_rate_ / phase_step_, taps = 2 * half_width_;
    if (phases * taps <= kMaxWeights) {
      weights_.resize(static_cast<size_t>(phases * taps));
      for (int64_t p = 0; p < phases; ++p) {
        const double frac = static_cast<double>(p * phase_step_) / out_rate_;
        float* w = weights_.data() + p * taps;
        double sum = 0.0;
        for (int64_t t = 0; t < taps; ++t)
          sum += (w[t] = Kernel(static_cast<double>(t - half_width_ + 1) - frac));
        if (sum != 0.0)
          for (int64_t t = 0; t < taps; ++t) w[t] = static_cast<float>(w[t] / sum);
      }
    }
  }
}

int64_t SampleConverter::ReadMapped(float* out, int64_t frames) {
  if (ended_ || received_ >= in_total_) return 0;
  frames = std::min(frames, in_total_ - received_);
  raw_.resize(static_cast<size_t>(frames * in_channels_));
  int64_t got = source_ ? source_(raw_.data(), frames) : 0;
  // Guards against a source reporting more than asked or a negative count; 0 or less ends the
  // input.
  got = std::clamp<int64_t>(got, 0, frames);
  if (got == 0) {
    InputEnded();
    return 0;
  }
  received_ += got;
  const float* in = raw_.data();
  for (int64_t f = 0; f < got; ++f, in += in_channels_) {
    // Only the first two input channels are used; stereo to mono averages them, and output
    // channels past two are silent.
    float left = in[0], right = in_channels_ > 1 ? in[1] : in[0];
    if (channels_ == 1) {
      out[f] = in_channels_ > 1 ? 0.5f * (left + right) : left;
    } else {
      out[f * channels_] = left;
      out[f * channels_ + 1] = right;
      for (int c = 2; c < channels_; ++c) out[f * channels_ + c] = 0.0f;
    }
  }
  return got;
}

// A file that turns out shorter than its header said ends the sound where the data ends.
void SampleConverter::InputEnded() {
  ended_ = true;
  in_total_ = received_;
  // Kept at or above produced_, so output_frames() never drops below frames already handed out.
  out_total_ = std::max(produced_, ConvertedFrameCount(in_total_, in_rate_, out_rate_));
}

bool SampleConverter::FillTo(int64_t last_index) {
  while (buf_start_ + buf_frames_ <= last_index && !ended_ && received_ < in_total_) {
    // Reads at least kChunk frames so small requests do not reach the source frame by frame.
    int64_t want = std::max<int64_t>(kChunk, last_index + 1 - (buf_start_ + buf_frames_));
    buf_.resize(static_cast<size_t>((buf_frames_ + want) * channels_));
    int64_t got = ReadMapped(buf_.data() + buf_frames_ * channels_, want);
    buf_frames_ += got;
    buf_.resize(static_cast<size_t>(buf_frames_ * channels_));
    if (got == 0) break;
  }
  return buf_start_ + buf_frames_ > last_index;
}

float SampleConverter::Kernel(double x) const {
  // Scaling by cutoff_ stretches the sinc so its zeros fall 1/cutoff_ input frames apart.
  double u = std::fabs(x) * cutoff_ * kTableResolution;
  if (u >= kZeroCrossings * kTableResolution) return 0.0f;
  const auto& table = KernelTable();
  auto i = static_cast<size_t>(u);
  float frac = static_cast<float>(u - static_cast<double>(i));
  return table[i] + frac * (table[i + 1] - table[i]);
}

int64_t SampleConverter::Produce(float* out, int64_t frames) {
  if (frames <= 0) return 0;
  if (!resample_) {
    int64_t done = 0;
    while (done < frames) {
      int64_t got = ReadMapped(out + done * channels_, std::min(kChunk, frames - done));
      if (got == 0) break;
      done += got;
    }
    produced_ += done;
    return done;
  }

  int64_t done = 0;
  std::vector<double> acc(static_cast<size_t>(channels_));
  while (done < frames && produced_ < out_total_) {
    // Output frame k sits at input position k * in_rate / out_rate.
    int64_t num = produced_ * in_rate_;
    // Example at 48000 to 44100, frame 1: num 48000, center 1, frac 3900/44100 ≈ 0.088, taps over
    // input frames −18 to 21.
    int64_t center = num / out_rate_;
    double frac = static_cast<double>(num % out_rate_) / out_rate_;
    int64_t lo = center - half_width_ + 1, hi = center + half_width_;
    // Never asks past the last input frame; FillTo may shrink out_total_ through InputEnded.
    FillTo(std::min(hi, in_total_ - 1));
    if (produced_ >= out_total_) break;  // the input ended early while filling

    std::fill(acc.begin(), acc.end(), 0.0);
    // Input outside what was read (before the start, after the end) is silence.
    const int64_t first = std::max(lo, buf_start_), last = std::min(hi, buf_start_ + buf_frames_ - 1);
    float* o = out + done * channels_;
    if (!weights_.empty()) {
      // num % out_rate_ is always a multiple of the gcd, so this selects the phase whose frac
      // matches exactly.
      const float* w = weights_.data() + ((num % out_rate_) / phase_step_) * (2 * half_width_);
      for (int64_t j = first; j <= last; ++j) {
        const float* frame = buf_.data() + (j - buf_start_) * channels_;
        for (int c = 0; c < channels_; ++c) acc[static_cast<size_t>(c)] += w[j - lo] * frame[c];
      }
      for (int c = 0; c < channels_; ++c) o[c] = static_cast<float>(acc[static_cast<size_t>(c)]);
    } else {
      // weight_sum also counts taps outside the buffered range, so missing input acts as silence,
      // as in the table path.
      double weight_sum = 0.0;
      for (int64_t j = lo; j <= hi; ++j) {
        double w = Kernel(static_cast<double>(j - center) - frac);
        weight_sum += w;
        if (j < first || j > last) continue;
        const float* frame = buf_.data() + (j - buf_start_) * channels_;
        for (int c = 0; c < channels_; ++c) acc[static_cast<size_t>(c)] += w * frame[c];
      }
      for (int c = 0; c < channels_; ++c)
        o[c] = weight_sum != 0.0 ? static_cast<float>(acc[static_cast<size_t>(c)] / weight_sum) : 0.0f;
    }
    ++done;
    ++produced_;

    // Drop input no later output frame needs (amortised: only when half the buffer is stale).
    int64_t keep_from = (produced_ * in_rate_) / out_rate_ - half_width_ + 1;
    int64_t stale = keep_from - buf_start_;
    if (stale > 0 && stale * 2 > buf_frames_) {
      stale = std::min(stale, buf_frames_);
      buf_.erase(buf_.begin(), buf_.begin() + stale * channels_);
      buf_start_ += stale;
      buf_frames_ -= stale;
    }
  }
  return done;
}

}  // namespace sonorith
