#pragma once
// Sound prepared for analysis: one channel at one rate, whatever the file had
// (8-bit stereo models, 44 100 Hz recordings, 22 050 Hz synthesis), plus the
// facts about the original that the scorer needs: its rate and length (break
// positions are counted in the original's samples) and how often it hit the rails.
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith {

// Every analysis runs at this rate.
constexpr int kAnalysisRate = 16000;
// A sample at or beyond this magnitude counts as clipped (an 8-bit file's top is 127/128).
constexpr float kClipLevel = 0.99f;

// Rate and length of the original sound, and conversion of positions between its
// samples and the analysis samples.
struct SourceFormat {
  int rate = 0;        // frames per second
  int64_t frames = 0;  // length in frames (all of it, even when only a part was read)

  double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
  int64_t ToAnalysis(int64_t source_sample) const;
  // Clamped to the original's length.
  int64_t ToSource(int64_t analysis_sample) const;
};

struct AnalysisAudio {
  std::vector<float> samples;  // mono, kAnalysisRate
  SourceFormat source;
  int64_t clipped_samples = 0;  // original samples (any channel) at kClipLevel or beyond
  float peak = 0.0f;            // the original's largest magnitude
  bool cut = false;             // longer than the limit: only its beginning was read
};

// Reads a WAV file (found ignoring case) into analysis form, reading at most max_seconds
// of it. Returns 0 or an audio error number (file missing, not a WAV file, encoding not read).
int LoadAnalysisAudio(const std::string& path, double max_seconds, AnalysisAudio& out);

// The same for interleaved samples in memory (the recorder's buffer), one or two channels;
// anything else gives empty audio.
AnalysisAudio MakeAnalysisAudio(const float* interleaved, int64_t frames, int rate, int channels,
                                double max_seconds);

}  // namespace sonorith
