/*
 * Builds the paint callback a WaveformView runs over a waveform. It shades the worst stretch,
 * fills each loudness run down to a baseline, draws each pitch run as a bold line, puts dashed
 * lines at the breaks, then writes a small key in the top right. Every position goes through At,
 * so all layers share one time axis and one 0..1 height scale.
 */
#include "feedback/contour_overlay.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sonorith {
namespace {

constexpr double kLowestPitch = 75.0;
constexpr double kHighestPitch = 600.0;

QPointF At(const QRect& r, double axis_seconds, double seconds, double height) {
  const double x = axis_seconds > 0 ? seconds / axis_seconds * r.width() : 0.0;
  return {r.left() + x, r.top() + (1.0 - std::clamp(height, 0.0, 1.0)) * (r.height() - 14)};
}

// A level of kPlotQuietDb maps to 0 and 0 dB maps to 1; a level halfway between them gives 0.5.
double LoudnessHeight(double db) { return (db - kPlotQuietDb) / -kPlotQuietDb; }

}  // namespace

// Pitch on a logarithmic scale, as the ear hears it.
double PitchHeight(double hz) {
  // Zero or negative pitch sits at the bottom. 150 Hz gives log 2 / log 8 = 1/3; pitches outside
  // 75-600 Hz fall outside 0..1, and At clamps them.
  if (hz <= 0) return 0.0;
  return std::log(hz / kLowestPitch) / std::log(kHighestPitch / kLowestPitch);
}

WaveformView::Overlay ContourOverlay(ContourDrawing d) {
  // The callback keeps its own moved copy of the drawing for every repaint; save and restore hand
  // the painter back unchanged.
  return [d = std::move(d)](QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor pitch_colour = d.learner ? QColor(255, 150, 60) : QColor(120, 200, 255);
    const QColor loud_colour = d.learner ? QColor(255, 210, 120) : QColor(150, 230, 190);
    if (d.worst_end > d.worst_begin && d.axis_seconds > 0) {
      const QPointF a = At(r, d.axis_seconds, d.worst_begin, 1.0),
                    b = At(r, d.axis_seconds, d.worst_end, 1.0);
      // The shading is at least 2 px wide, so a very short stretch still shows.
      p.fillRect(QRectF(a.x(), r.top(), std::max(2.0, b.x() - a.x()), r.height()), QColor(255, 90, 60, 55));
    }
    for (const ContourRun& run : d.plot.loudness) {
      // A run of fewer than two points encloses no area.
      if (run.size() < 2) continue;
      QPainterPath area;
      area.moveTo(At(r, d.axis_seconds, run.front().seconds, 0.0));
      for (const ContourPoint& point : run)
        area.lineTo(At(r, d.axis_seconds, point.seconds, LoudnessHeight(point.value)));
      area.lineTo(At(r, d.axis_seconds, run.back().seconds, 0.0));
      area.closeSubpath();
      QColor fill = loud_colour;
      fill.setAlpha(45);
      p.setPen(QPen(loud_colour, 1.2));
      p.setBrush(fill);
      p.drawPath(area);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pitch_colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const ContourRun& run : d.plot.pitch) {
      QPainterPath line;
      for (size_t i = 0; i < run.size(); ++i) {
        const QPointF point = At(r, d.axis_seconds, run[i].seconds, PitchHeight(run[i].value));
        if (i == 0)
          line.moveTo(point);
        else
          line.lineTo(point);
      }
      // A one-point run would draw nothing as a path, so it gets a small dot instead.
      if (run.size() == 1) line.addEllipse(line.currentPosition(), 1.5, 1.5);
      p.drawPath(line);
    }
    p.setPen(QPen(QColor(255, 255, 255, 150), 1, Qt::DashLine));
    for (double seconds : d.breaks) {
      const double x = At(r, d.axis_seconds, seconds, 0).x();
      p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    // A key in the corner: which line is which.
    QFont small = p.font();
    // The key uses 80% of the current font size, but never less than 6 points.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    p.setFont(small);
    const QString caption = d.learner ? QStringLiteral("You") : QStringLiteral("Model");
    p.setPen(pitch_colour);
    p.drawText(QRectF(r.right() - 190, r.top() + 2, 185, 16), Qt::AlignRight,
               caption + QStringLiteral(":  \u2014 pitch   ") + QStringLiteral("\u25A0 loudness"));
    p.restore();
  };
}

}  // namespace sonorith
