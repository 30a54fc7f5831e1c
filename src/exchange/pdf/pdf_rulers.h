#pragma once
// The window's own coordinate axes on the page: axes through the
// coordinate origin, a tick (or grid line) at every block and the distance
// from the origin in millimetres at the drawing scale at each tick.
#include <string>

namespace pdf {

// Axes and ticks, or grid lines when "座標線を表示・印刷する" is on.
void PdfRulerLines(int window);
// All numbers; none when the scale's numerator is 0.
void PdfRulerNumbers(int window);
// One number as a text object at (x, y) points.
void PdfRulerNumber(int window, int sizeFactor, double x, double y, const std::string& text);
// Both, when the window shows its coordinates and "座標を印刷する" is on.
void PdfWriteRulers(int window);

}  // namespace pdf
