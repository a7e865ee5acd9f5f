#pragma once
// Measures recorded sound against what was played: where a stretch of a recording
// comes from in a known signal, how strong one frequency is in a stretch, and what
// remains once the gaps a busy machine leaves in the sound are taken out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sonorith::testing {

struct SignalMatch {
  long offset = -1;          // where in the reference the stretch matches best
  double correlation = 0.0;  // how well, from -1 to 1 (1: the same shape)
};

// Finds count recorded samples in reference. The correlation is normalised, so the
// volume the recording was made at does not matter; with a reference whose shape
// differs along its length (a sweep), the best offset says where the stretch began.
inline SignalMatch FindInReference(const std::vector<float>& reference, const int16_t* recorded, long count) {
  SignalMatch best;
  if (count <= 0 || static_cast<long>(reference.size()) < count) return best;
  double recorded_energy = 0.0;
  for (long i = 0; i < count; ++i) recorded_energy += double(recorded[i]) * recorded[i];
  double reference_energy = 0.0;
  for (long i = 0; i < count; ++i) reference_energy += double(reference[size_t(i)]) * reference[size_t(i)];
  if (recorded_energy <= 0.0) return best;
  for (long offset = 0;; ++offset) {
    double dot = 0.0;
    for (long i = 0; i < count; ++i) dot += double(reference[size_t(offset + i)]) * recorded[i];
    if (reference_energy > 0.0) {
      double correlation = dot / std::sqrt(reference_energy * recorded_energy);
      if (best.offset < 0 || correlation > best.correlation) best = {offset, correlation};
    }
    if (offset + count >= static_cast<long>(reference.size())) break;
    // Slide the window's energy one sample on.
    const double out = reference[size_t(offset)];
    const double in = reference[size_t(offset + count)];
    reference_energy += in * in - out * out;
  }
  return best;
}

// The amplitude (0 to 32767) of a sine of frequency hz in count samples, by the
// Goertzel filter. A stretch of a few tens of milliseconds tells tones 200 Hz apart.
inline double ToneLevel(const int16_t* samples, long count, double hz, int rate) {
  if (count <= 0) return 0.0;
  const double w = 2.0 * M_PI * hz / rate;
  const double coefficient = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (long i = 0; i < count; ++i) {
    const double s0 = samples[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / count;
}

// The recording with every stretch of digital silence (min_run or more samples of exactly
// 0) taken out. Where the output or the monitor falls behind on a busy machine, the
// sound server fills in zeros; a sound that went out whole reads whole again without
// them. (A tone or sweep crosses zero in a sample or two, never in several at once.)
inline std::vector<int16_t> WithoutSilence(const std::vector<int16_t>& samples, size_t min_run = 8) {
  std::vector<int16_t> kept;
  kept.reserve(samples.size());
  size_t run = 0;
  for (size_t i = 0; i <= samples.size(); ++i) {
    if (i < samples.size() && samples[i] == 0) {
      ++run;
      continue;
    }
    if (run > 0 && run < min_run) kept.insert(kept.end(), run, int16_t(0));
    run = 0;
    if (i < samples.size()) kept.push_back(samples[i]);
  }
  return kept;
}

// Seconds in which a tone of frequency hz sounds louder than level, counted in steps of
// 20 ms: the tone itself, not the span from its first to its last loud sample, so
// other sounds before or after it do not count.
inline double SecondsOfTone(const std::vector<int16_t>& samples, double hz, int rate, double level = 4000) {
  const long step = rate / 50;
  long steps = 0;
  for (long at = 0; at + step <= static_cast<long>(samples.size()); at += step)
    if (ToneLevel(&samples[size_t(at)], step, hz, rate) > level) ++steps;
  return double(steps * step) / rate;
}

}  // namespace sonorith::testing
