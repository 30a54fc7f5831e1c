#pragma once
// The envelope's configurations: each family's test yields the pattern
// code (replacing the code found before when it holds), and each code's
// outline moves ends of the local copies and lists the lines to append.
#include "free/lineproc/envelope/envelope_input.h"

namespace lineproc::envelope {

// Horizontal and vertical lines only.
int CollinearCode(const Input& in);                 // 1, 19 (two lines on one straight line)
int CornerCode(const Input& in, int code);          // 2-9: one horizontal, one vertical line
int DoubleWithSingleCode(const Input& in, int code);// 40-47, 60-67: a double line and a single line
int CrossLinesCode(const Input& in);                // 300-303 or 0: a double line and two cross lines
int DoubleCornerCode(const Input& in, int code);    // 20-28: two double lines

// With slanted lines. kStop ends the command unchanged.
int StraightDoubleSlantedCode(const Input& in, int code, bool horizontal);  // 80-88, 90-98
int FourSlantedCode(const Input& in);                                        // 100-108
int StraightSlantedCode(const Input& in, int code, bool horizontal);         // 110-117, 120-127
int TwoSlantedCode(const Input& in);                                         // 132-141 or 0

// With a rectangle inside the window.
int RectangleCode(const Input& in);  // 200-212, 220-233, 251-255 or 0

// The outlines; each returns false when the code is not its own.
bool StraightOutline(int code, Input& in, Plan& plan);
bool SlantedOutline(int code, Input& in, Plan& plan);
bool RectangleOutline(int code, Input& in, Plan& plan);

// Appends a piece to the plan.
inline void Add(Plan& plan, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  plan.appends.push_back({kind, x1, y1, x2, y2});
}

}  // namespace lineproc::envelope
