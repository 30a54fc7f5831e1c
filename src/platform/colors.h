#pragma once
// Windows colour values (red in the low byte) at the Qt boundary.
#include <QColor>
#include <cstdint>

namespace plat {

inline QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline uint32_t FromQColor(const QColor& q) {
  return static_cast<uint32_t>(q.red()) | (static_cast<uint32_t>(q.green()) << 8) | (static_cast<uint32_t>(q.blue()) << 16);
}
inline uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r & 0xFF) | (static_cast<uint32_t>(g & 0xFF) << 8) | (static_cast<uint32_t>(b & 0xFF) << 16);
}

}  // namespace plat
