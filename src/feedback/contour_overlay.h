#pragma once
// Draws a sound's pitch and loudness contours over its waveform in the comparison
// diagrams, on the diagram's time axis: loudness as a soft filled curve (quiet at the
// bottom, full scale at the top), pitch as a bold line on a 75-600 Hz scale, the stretch
// that differs most shaded, and the parts' breaks as dashed lines.
#include <vector>

#include "audio/waveform_view.h"
#include "feedback/comparison_plot.h"

namespace sonorith {

struct ContourDrawing {
  SoundPlot plot;
  double axis_seconds = 0.0;
  double worst_begin = 0.0, worst_end = 0.0;  // nothing shaded when equal
  std::vector<double> breaks;                 // seconds on the axis
  bool learner = false;                       // the learner's colours, else the model's
};

WaveformView::Overlay ContourOverlay(ContourDrawing drawing);

// The height (0 at the bottom, 1 at the top) of a pitch on the diagram's scale.
double PitchHeight(double hz);

}  // namespace sonorith
