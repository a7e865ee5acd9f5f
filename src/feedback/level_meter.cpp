/*
 * Draws the microphone level as a rounded bar whose lit width is the level's place between
 * kFloorDb and 0 dB, coloured by a left-to-right gradient. SetLevel clamps the level into that
 * range, SetActive greys the meter out and empties it, and both ask for a repaint.
 */
#include "feedback/level_meter.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace sonorith {

LevelMeter::LevelMeter(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setToolTip(QStringLiteral("How loud the microphone hears you"));
  setAccessibleName(QStringLiteral("Microphone level"));
}

void LevelMeter::SetLevel(double db) {
  level_db_ = std::max(kFloorDb, std::min(0.0, db));
  update();
}

void LevelMeter::SetActive(bool active) {
  active_ = active;
  if (!active) level_db_ = kFloorDb;
  update();
}

// Maps kFloorDb..0 onto 0..1: with the floor at -60, a level of -15 dB gives (-15 + 60) / 60 =
// 0.75 of the bar lit.
double LevelMeter::Fill() const { return (level_db_ - kFloorDb) / -kFloorDb; }

void LevelMeter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(palette().color(QPalette::Mid));
  p.setBrush(active_ ? QColor(28, 34, 30) : palette().color(QPalette::Button));
  p.drawRoundedRect(r, 3, 3);
  // An inactive meter shows only its grey frame, with no lit bar.
  if (!active_) return;
  QLinearGradient gradient(r.topLeft(), r.topRight());
  gradient.setColorAt(0.0, QColor(60, 190, 90));
  gradient.setColorAt(0.7, QColor(150, 210, 60));
  gradient.setColorAt(0.85, QColor(240, 180, 40));
  gradient.setColorAt(1.0, QColor(230, 60, 40));
  QRectF lit = r.adjusted(1.5, 1.5, -1.5, -1.5);
  lit.setWidth(lit.width() * Fill());
  p.setPen(Qt::NoPen);
  p.setBrush(gradient);
  p.drawRoundedRect(lit, 2, 2);
}

}  // namespace sonorith
