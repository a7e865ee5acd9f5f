#pragma once
// Words spoken by eSpeak NG for the scorer's tests: deterministic sounds with known
// phoneme starts, in memory or written as WAV files in any format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/wav_fixtures.h"
#include "feedback/analysis_audio.h"
#include "feedback/evaluation/espeak_speaker.h"
#include "wordlists/play_parts.h"

namespace sonorith::testing {

inline const evaluation::VoiceSetting kModelVoice{"en-us", 50, 175};
inline const evaluation::VoiceSetting kLearnerVoice{"en-us+f3", 70, 150};

inline evaluation::SpokenWord Speak(const std::string& word,
                                    const evaluation::VoiceSetting& voice = kModelVoice) {
  evaluation::SpokenWord spoken;
  EXPECT_TRUE(evaluation::SpeakWord(word, voice, spoken)) << word;
  return spoken;
}

inline AnalysisAudio AudioOf(const std::vector<float>& samples, int rate) {
  return MakeAnalysisAudio(samples.data(), static_cast<int64_t>(samples.size()), rate, 1, 60.0);
}

inline AnalysisAudio AudioOf(const evaluation::SpokenWord& word) { return AudioOf(word.samples, word.rate); }

// Breaks at the start of the second and of the last phoneme.
inline BreakPositions BreaksOf(const evaluation::SpokenWord& word) {
  if (word.phonemes.size() < 3) return {};
  return {static_cast<int>(word.phonemes[1].sample), static_cast<int>(word.phonemes.back().sample)};
}

// The samples converted to another rate and channel count (interleaved), through the
// analysis reader's own converter's counterpart: plain linear interpolation is enough
// for a test recording.
inline std::vector<float> Resampled(const std::vector<float>& in, int in_rate, int out_rate, int channels) {
  const size_t frames = static_cast<size_t>(static_cast<double>(in.size()) * out_rate / in_rate);
  std::vector<float> out(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f) {
    const double x = static_cast<double>(f) * in_rate / out_rate;
    const size_t i = static_cast<size_t>(x);
    const double frac = x - static_cast<double>(i);
    const float a = in[std::min(i, in.size() - 1)], b = in[std::min(i + 1, in.size() - 1)];
    for (int c = 0; c < channels; ++c)
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<float>(a + frac * (b - a));
  }
  return out;
}

}  // namespace sonorith::testing
