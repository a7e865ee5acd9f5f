#pragma once
// The parts of a word cut by its break positions, and carrying those positions from the
// model onto a learner's recording through a warping path.
#include <cstdint>
#include <vector>

#include "feedback/analysis_audio.h"
#include "feedback/speech_span.h"
#include "feedback/time_warping.h"
#include "wordlists/play_parts.h"

namespace sonorith {

// Samples [begin, end) of a sound.
struct SampleRange {
  int64_t begin = 0;
  int64_t end = 0;
  bool operator==(const SampleRange& o) const { return begin == o.begin && end == o.end; }
};

// The parts "First", "Second" and "Third" the breaks cut a sound of length samples
// into, as the sound diagrams show them: no break (a 0) is one part, two equal breaks
// are two parts, else three. Parts past the length are cut at it.
std::vector<SampleRange> WordParts(const BreakPositions& breaks, int64_t length);

// Maps model analysis frames to learner analysis frames along a path found between the
// speech spans of both (the path's frames count from each span's begin).
class FrameMapping {
 public:
  FrameMapping(const WarpPath& path, FrameSpan model_speech, FrameSpan learner_speech);
  bool empty() const { return centres_.empty(); }
  // The learner position (in frames, fractional) matched with a model position; before
  // and after the speech the distance to it is kept.
  double LearnerFrameOf(double model_frame) const;
  // The model position matched with a learner position.
  double ModelFrameOf(double learner_frame) const;

 private:
  static double Interpolate(const std::vector<double>& centres, int offset, int other_offset, double x);

  FrameSpan model_, learner_;
  std::vector<double> centres_;        // per model frame of the span: mean learner frame matched
  std::vector<double> model_centres_;  // per learner frame of the span: mean model frame matched
};

// Break positions of the model (its own samples) carried onto the learner's recording
// (its own samples). Missing breaks (0) stay 0.
BreakPositions CarryBreaks(const BreakPositions& model_breaks, const FrameMapping& mapping,
                           const SourceFormat& model, const SourceFormat& learner);

}  // namespace sonorith
