#pragma once
// Text conversions between the core's 8-bit strings and Qt, through the system code page.
#include <QString>

#include <string>

namespace sonorith {

inline QString Q(const std::string& s) {
  return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

}  // namespace sonorith
