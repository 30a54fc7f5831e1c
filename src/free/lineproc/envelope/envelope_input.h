#pragma once
// What one envelope run works on: local copies of the collected lines in
// the order the patterns read them, the rectangle, the window, and the
// plan an outline makes (moved ends in the copies, lines to append). The
// store is written only once the plan is complete and fits.
#include <cstdint>
#include <vector>

namespace lineproc::envelope {

// One collected line. x1..y2 are the ends as the patterns read them (a
// slanted line may be read end 2 first: `reversed`); the store row keeps
// its own order and is written back in it.
struct Line {
  int row = 0;
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool reversed = false;
  int64_t taken[4] = {0, 0, 0, 0};  // the ends as collected, to see what an outline changed
};

// The last window selection; a value lies in it only strictly between
// its bounds.
struct Window {
  int64_t left = 0, right = 0, top = 0, bottom = 0;
  bool InX(int64_t a) const { return left < a && a < right; }
  bool InY(int64_t a) const { return top < a && a < bottom; }
  bool In(int64_t x, int64_t y) const { return InX(x) && InY(y); }
};

struct Input {
  std::vector<Line> H;  // horizontal lines, upper first
  std::vector<Line> V;  // vertical lines, left first
  std::vector<Line> S;  // slanted lines
  int rectRow = 0;      // 0: no rectangle
  int64_t rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;  // the rectangle, x1 <= x2, y1 <= y2
  Window w;
  // With four horizontal (vertical) lines: the positions, in H (V), of the
  // pair that ends in the window coming from the left and from the right
  // (from above and from below), the upper (left) line first.
  int HL1 = 0, HL2 = 0, HR1 = 0, HR2 = 0;
  int VU1 = 0, VU2 = 0, VD1 = 0, VD2 = 0;
};

// A line an outline appends: kind 1 (horizontal or vertical) or 2, from
// the first point to the second. It is a new line in the look of new
// lines, also where it continues a cut input line.
struct Append {
  int kind = 1;
  int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Plan {
  std::vector<Append> appends;
  bool ok = true;  // false: a meeting point does not exist; nothing is applied
};

// The classification result that ends the command at once, unchanged.
constexpr int kStop = -1;

}  // namespace lineproc::envelope
