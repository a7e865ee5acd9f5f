/*
 * Finds the speech span from per-frame loudness, judged against the loudest frame, and pads it by
 * a margin on each side.
 */
#include "feedback/speech_span.h"

#include <algorithm>

namespace sonorith {

FrameSpan FindSpeech(const std::vector<float>& loudness_db) {
  if (loudness_db.empty()) return {};
  const float loudest = *std::max_element(loudness_db.begin(), loudness_db.end());
  if (loudest < kQuietestSpeechDb) return {};
  // Loudest -10 dB gives threshold -45. Loudest -30 gives -65, which is raised to -50.
  const float threshold = std::max(kQuietestSpeechDb, loudest - kSpeechRangeDb);
  const int frames = static_cast<int>(loudness_db.size());
  int first = -1, last = -1, speech = 0;
  for (int f = 0; f < frames; ++f) {
    if (loudness_db[static_cast<size_t>(f)] < threshold) continue;
    if (first < 0) first = f;
    last = f;
    ++speech;
  }
  // Counts every loud frame, in a row or not; quiet gaps between the first and last stay inside
  // the span.
  if (speech < kFewestSpeechFrames) return {};
  return {std::max(0, first - kSpeechMarginFrames), std::min(frames, last + 1 + kSpeechMarginFrames)};
}

}  // namespace sonorith
