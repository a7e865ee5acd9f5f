#pragma once
// Colours are stored as Windows colour values: red in the low byte, blue in the high.
#include <QColor>

namespace sonorith {

inline QColor FromWinColor(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
inline int ToWinColor(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace sonorith
