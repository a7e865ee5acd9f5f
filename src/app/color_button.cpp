/*
 * A push button that paints a square of its stored Windows colour value near its right edge and
 * shows that colour's name as its tooltip.
 */
#include "app/color_button.h"

#include <QPainter>

#include "app/win_color.h"

namespace sonorith {

TColorButton::TColorButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  setObjectName(name);
  setMinimumHeight(24);
}

void TColorButton::SetWinColor(int value) {
  value_ = value;
  setToolTip(Color().name());
  update();
}

QColor TColorButton::Color() const { return FromWinColor(value_); }

void TColorButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  // With height 24 the swatch is 14 pixels square, 5 from the top and 6 from the right edge.
  const int side = height() - 10;
  QRect swatch(width() - side - 6, 5, side, side);
  painter.setPen(palette().color(QPalette::Dark));
  painter.setBrush(Color());
  painter.drawRect(swatch);
}

}  // namespace sonorith
