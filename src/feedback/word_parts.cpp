/*
 * WordParts cuts a sound's samples at up to two breaks. FrameMapping averages, for each frame of
 * one speech span, the frames the warping path matched it with on the other side, and interpolates
 * between those means. CarryBreaks turns model break samples into analysis frames, maps them
 * through a FrameMapping and turns the result into learner samples.
 */
#include "feedback/word_parts.h"

#include <algorithm>
#include <cmath>

#include "feedback/speech_features.h"

namespace sonorith {

std::vector<SampleRange> WordParts(const BreakPositions& breaks, int64_t length) {
  length = std::max<int64_t>(0, length);
  auto cut = [length](int64_t v) { return std::clamp<int64_t>(v, 0, length); };
  // A break of 0 or less means one part. Example: breaks (100, 0) give the whole length.
  if (breaks.first <= 0 || breaks.second <= 0) return {{0, length}};
  // Example: breaks (300, 200) with length 250 give {0, 250} and an empty {250, 250}.
  if (breaks.first >= breaks.second) return {{0, cut(breaks.first)}, {cut(breaks.first), length}};
  return {{0, cut(breaks.first)}, {cut(breaks.first), cut(breaks.second)}, {cut(breaks.second), length}};
}

FrameMapping::FrameMapping(const WarpPath& path, FrameSpan model_speech, FrameSpan learner_speech)
    : model_(model_speech), learner_(learner_speech) {
  if (path.empty()) return;
  std::vector<double> sum(static_cast<size_t>(model_.size()), 0.0), count(sum.size(), 0.0);
  std::vector<double> model_sum(static_cast<size_t>(learner_.size()), 0.0),
      model_count(model_sum.size(), 0.0);
  for (const WarpStep& step : path.steps) {
    // Steps outside either span are ignored. A span frame no step touches gets a mean of 0.
    if (step.model < 0 || step.model >= model_.size() || step.learner < 0 || step.learner >= learner_.size())
      continue;
    sum[static_cast<size_t>(step.model)] += step.learner;
    count[static_cast<size_t>(step.model)] += 1.0;
    model_sum[static_cast<size_t>(step.learner)] += step.model;
    model_count[static_cast<size_t>(step.learner)] += 1.0;
  }
  centres_.resize(sum.size());
  // Example: model frame 4 matched with learner frames 6, 7 and 8 gets 7.
  for (size_t i = 0; i < sum.size(); ++i) centres_[i] = count[i] > 0 ? sum[i] / count[i] : 0.0;
  model_centres_.resize(model_sum.size());
  for (size_t j = 0; j < model_sum.size(); ++j)
    model_centres_[j] = model_count[j] > 0 ? model_sum[j] / model_count[j] : 0.0;
}

double FrameMapping::Interpolate(const std::vector<double>& centres, int offset, int other_offset, double x) {
  const double local = x - offset;
  const double last = static_cast<double>(centres.size()) - 1.0;
  // Outside the span the map goes on with slope 1 from the nearest end. Example: centres [0, 2,
  // 4], offset 10, other_offset 20. x = 11.5 gives 20 + 2 + 0.5 * 2 = 23, and x = 14 gives 20 + 4
  // + 2 = 26.
  if (local <= 0.0) return centres.front() + other_offset + local;
  if (local >= last) return centres.back() + other_offset + (local - last);
  const size_t i = static_cast<size_t>(std::floor(local));
  const double frac = local - static_cast<double>(i);
  return other_offset + centres[i] + frac * (centres[i + 1] - centres[i]);
}

double FrameMapping::LearnerFrameOf(double model_frame) const {
  if (empty()) return model_frame;
  return Interpolate(centres_, model_.begin, learner_.begin, model_frame);
}

double FrameMapping::ModelFrameOf(double learner_frame) const {
  // Checked on its own, since the learner span can be empty while the model span is not.
  if (model_centres_.empty()) return learner_frame;
  return Interpolate(model_centres_, learner_.begin, model_.begin, learner_frame);
}

BreakPositions CarryBreaks(const BreakPositions& model_breaks, const FrameMapping& mapping,
                           const SourceFormat& model, const SourceFormat& learner) {
  auto carry = [&](int position) -> int {
    if (position <= 0) return 0;
    // The model's own samples become analysis samples through its format, then fractional frames.
    const double model_frame = static_cast<double>(model.ToAnalysis(position)) / kFrameHop;
    const double learner_frame = mapping.LearnerFrameOf(model_frame);
    const int64_t analysis = std::llround(std::max(0.0, learner_frame) * kFrameHop);
    // A break never lands on 0, which would read as "no break".
    return static_cast<int>(std::clamp<int64_t>(learner.ToSource(analysis), 1, INT32_MAX));
  };
  BreakPositions carried{carry(model_breaks.first), carry(model_breaks.second)};
  // A second break mapped before the first is raised to it, giving two equal breaks, which
  // WordParts reads as two parts; a second break of 0 stays 0.
  if (carried.first > carried.second && carried.second > 0) carried.second = carried.first;
  return carried;
}

}  // namespace sonorith
