#pragma once
// What the comparison diagrams draw: the pitch and loudness contours of the model and
// of the learner's recording, on one time axis. The model keeps its own time; the
// recording's frames are placed at the model time the warping path matched them with,
// so the same sound stands at the same place in both diagrams, and the recording's
// waveform is drawn through the same mapping. A recording that was not compared
// (nothing heard, too loud...) keeps its own time.
#include <cstdint>
#include <utility>
#include <vector>

#include "feedback/pronunciation_scorer.h"

namespace sonorith {

struct ContourPoint {
  double seconds = 0.0;
  float value = 0.0f;
};
// A contour as runs of points joined by lines (pitch breaks off where a sound is unvoiced).
using ContourRun = std::vector<ContourPoint>;

struct SoundPlot {
  std::vector<ContourRun> pitch;     // Hz
  std::vector<ContourRun> loudness;  // dB below full scale, never below kPlotQuietDb
};

// The quietest loudness drawn.
constexpr float kPlotQuietDb = -60.0f;

struct ComparisonPlot {
  bool aligned = false;  // the recording is on the model's time axis
  double model_seconds = 0.0;
  double recording_seconds = 0.0;
  SoundPlot model;      // model time
  SoundPlot recording;  // the axis of the recording's diagram (AxisSeconds long)
  // The stretch that differs most, on the model's axis and on the recording's diagram's
  // axis; empty (begin == end) when there is none.
  double worst_begin = 0.0, worst_end = 0.0;
  double recording_worst_begin = 0.0, recording_worst_end = 0.0;
  // (model seconds, recording seconds) pairs, both increasing: the alignment.
  std::vector<std::pair<double, double>> time_map;

  // Length of the recording's diagram: the model's when aligned, else the recording's.
  double AxisSeconds() const { return aligned ? model_seconds : recording_seconds; }
  // The recording's own time at a time of its diagram's axis, and the reverse.
  double RecordingSecondsAt(double axis_seconds) const;
  double AxisSecondsOfRecording(double recording_seconds) const;
};

// The plot of a result; model and recording: their rate and length in frames (the
// result's sample ranges count those frames).
ComparisonPlot PlotComparison(const ScoreResult& result, const SourceFormat& model,
                              const SourceFormat& recording);

}  // namespace sonorith
