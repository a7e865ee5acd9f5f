/*
 * Builds a ComparisonPlot from a ScoreResult. The model's contour frames stand at frame times; the
 * recording's frames stand either at their own times or, when aligned, at the model time
 * recording_time_on_model gives each one. time_map pairs those model times with recording times,
 * and Through interpolates it in either direction for RecordingSecondsAt and
 * AxisSecondsOfRecording; the recording's worst stretch is moved onto the diagram's axis through
 * it.
 */
#include "feedback/comparison_plot.h"

#include <algorithm>

namespace sonorith {
namespace {

constexpr double kFrame = SoundContour::kFrameSeconds;

// The contour of a sound's speech, each frame placed at time_of(frame) and kept only
// within [0, axis].
template <typename TimeOf>
SoundPlot PlotContour(const SoundContour& contour, double axis, TimeOf time_of) {
  SoundPlot plot;
  ContourRun pitch, loudness;
  // Moves a nonempty run into the list and clears it, so that the same variable can start the next
  // run.
  auto flush = [](ContourRun& run, std::vector<ContourRun>& runs) {
    if (!run.empty()) runs.push_back(std::move(run));
    run.clear();
  };
  // Frames beyond the loudness data are not drawn, and a negative speech.begin is raised to 0.
  const int end = std::min<int>(contour.speech.end, static_cast<int>(contour.loudness_db.size()));
  for (int f = std::max(0, contour.speech.begin); f < end; ++f) {
    const double t = time_of(f);
    // A frame outside the axis ends both runs, so that no line bridges the gap; recording frames
    // mapped to -1.0 end up here too.
    if (t < 0.0 || t > axis) {
      flush(pitch, plot.pitch);
      flush(loudness, plot.loudness);
      continue;
    }
    const size_t i = static_cast<size_t>(f);
    // Quiet frames are floored, so that -80 dB is drawn at kPlotQuietDb (-60).
    loudness.push_back({t, std::max(kPlotQuietDb, contour.loudness_db[i])});
    const float hz = i < contour.pitch_hz.size() ? contour.pitch_hz[i] : 0.0f;
    // An unvoiced frame (0 Hz) or a missing pitch value ends the pitch run, while loudness carries
    // on.
    if (hz > 0.0f)
      pitch.push_back({t, hz});
    else
      flush(pitch, plot.pitch);
  }
  flush(pitch, plot.pitch);
  flush(loudness, plot.loudness);
  return plot;
}

double SecondsOf(int64_t sample, const SourceFormat& format) {
  return format.rate > 0 ? static_cast<double>(sample) / format.rate : 0.0;
}

// Linear through a sorted table of (x, y) pairs, x looked up in the member first or
// second; beyond the ends the table is continued with slope 1.
template <bool kBySecond>
double Through(const std::vector<std::pair<double, double>>& table, double x) {
  // With kBySecond, the lookup runs on recording seconds and returns model seconds.
  auto key = [](const std::pair<double, double>& p) { return kBySecond ? p.second : p.first; };
  auto value = [](const std::pair<double, double>& p) { return kBySecond ? p.first : p.second; };
  if (table.empty()) return x;
  auto it = std::lower_bound(table.begin(), table.end(), x,
                             [&](const std::pair<double, double>& p, double v) { return key(p) < v; });
  // Extended with slope 1: for a first pair (0.5, 0.2) and x = 0.4 by first, the result is 0.2 -
  // 0.1 = 0.1.
  if (it == table.begin()) return value(*it) - (key(*it) - x);
  if (it == table.end()) return value(table.back()) + (x - key(table.back()));
  const auto& lo = *(it - 1);
  const auto& hi = *it;
  const double span = key(hi) - key(lo);
  // Equal keys return the upper value instead of dividing by zero.
  if (span <= 0.0) return value(hi);
  // For lo (1.0, 0.8), hi (2.0, 1.6) and x = 1.5, the result is 0.8 + 0.8 * 0.5 = 1.2.
  return value(lo) + (value(hi) - value(lo)) * (x - key(lo)) / span;
}

}  // namespace

double ComparisonPlot::RecordingSecondsAt(double axis_seconds) const {
  // Without alignment, the diagram's axis is the recording's own time.
  if (!aligned) return axis_seconds;
  return std::clamp(Through<false>(time_map, axis_seconds), 0.0, recording_seconds);
}

double ComparisonPlot::AxisSecondsOfRecording(double seconds) const {
  if (!aligned) return seconds;
  return std::clamp(Through<true>(time_map, seconds), 0.0, model_seconds);
}

ComparisonPlot PlotComparison(const ScoreResult& result, const SourceFormat& model,
                              const SourceFormat& recording) {
  ComparisonPlot plot;
  plot.model_seconds = model.Seconds();
  plot.recording_seconds = recording.Seconds();
  // Alignment needs a scored result, a nonempty path and a model with a positive length.
  plot.aligned = result.status == ScoreStatus::kScored && !result.recording_time_on_model.empty() &&
                 plot.model_seconds > 0.0;
  plot.model = PlotContour(result.model_contour, plot.model_seconds, [](int f) { return f * kFrame; });
  if (plot.aligned) {
    double latest = 0.0;
    plot.time_map.reserve(result.recording_time_on_model.size());
    for (size_t j = 0; j < result.recording_time_on_model.size(); ++j) {
      // The running maximum keeps the first members nondecreasing, as the lower_bound in Through
      // needs: 0.3 followed by 0.25 becomes 0.3, 0.3.
      latest = std::max(latest, result.recording_time_on_model[j]);  // the path never goes back
      plot.time_map.emplace_back(latest, static_cast<double>(j) * kFrame);
    }
    const auto& on_model = result.recording_time_on_model;
    plot.recording = PlotContour(result.recording_contour, plot.model_seconds, [&](int f) {
      // Frames past the path get -1.0, which PlotContour leaves out.
      return static_cast<size_t>(f) < on_model.size() ? on_model[static_cast<size_t>(f)] : -1.0;
    });
  } else {
    plot.recording =
        PlotContour(result.recording_contour, plot.recording_seconds, [](int f) { return f * kFrame; });
  }
  // Otherwise all four worst values stay 0, which is the empty range.
  if (result.status == ScoreStatus::kScored && result.worst_in_model.end > result.worst_in_model.begin) {
    plot.worst_begin = SecondsOf(result.worst_in_model.begin, model);
    plot.worst_end = SecondsOf(result.worst_in_model.end, model);
    // Moved onto the recording's diagram axis, so that it lines up with the mapped recording
    // contour.
    plot.recording_worst_begin =
        plot.AxisSecondsOfRecording(SecondsOf(result.worst_in_recording.begin, recording));
    plot.recording_worst_end =
        plot.AxisSecondsOfRecording(SecondsOf(result.worst_in_recording.end, recording));
  }
  return plot;
}

}  // namespace sonorith
