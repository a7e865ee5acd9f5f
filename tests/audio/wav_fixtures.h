#pragma once
// Small WAV files made by the tests themselves with libsndfile.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith::testing {

// Writes interleaved samples in [-1, 1]; format is e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16.
inline bool WriteWav(const std::string& path, int rate, int channels, int format,
                     const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  bool ok = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return ok;
}

// A sine tone on every channel.
inline std::vector<float> Tone(int rate, int channels, long frames, double hz = 440.0,
                               double amplitude = 0.5) {
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (long f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(f * channels + c)] =
          static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(f) / rate));
  return samples;
}

// A ramp: frame f holds (f % 1000) / 1000, so every frame says where it came from.
inline std::vector<float> Ramp(long frames, int channels = 1) {
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (long f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(f * channels + c)] =
          static_cast<float>(f % 1000) / 1000.0f * (c == 0 ? 1 : -1);
  return samples;
}

inline bool WriteTone(const std::string& path, int rate, int channels, long frames, double hz = 440.0,
                      double amplitude = 0.5, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
  return WriteWav(path, rate, channels, format, Tone(rate, channels, frames, hz, amplitude));
}

// A file read back: its format and its samples as 16-bit integers (empty when it
// cannot be opened).
struct WavContent {
  int rate = 0, channels = 0, format = 0;
  std::vector<int16_t> samples;
};
inline WavContent ReadWav(const std::string& path) {
  WavContent wav;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return wav;
  wav.rate = info.samplerate;
  wav.channels = info.channels;
  wav.format = info.format;
  wav.samples.resize(static_cast<size_t>(info.frames * info.channels));
  sf_read_short(f, wav.samples.data(), static_cast<sf_count_t>(wav.samples.size()));
  sf_close(f);
  return wav;
}

}  // namespace sonorith::testing
