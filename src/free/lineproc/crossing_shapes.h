#pragma once
// The shape of the crossing of a vertical and a horizontal line ("交叉点の
// 形状"): a solid or hollow junction dot, a semicircular jump or a break of
// either line, or the plain crossing again. The two lines are those the
// last window selection ran through.
namespace lineproc {

enum CrossingShape {
  kCrossDot = 0,            // "交点"
  kCrossJumpHorizontal = 1, // "横線半円"
  kCrossJumpVertical = 2,   // "縦線半円"
  kCrossBreakHorizontal = 3,// "横線断"
  kCrossBreakVertical = 4,  // "縦線断"
  kCrossPlain = 5,          // "解除"
  kCrossHollowDot = 6,      // "交点（白抜き）"
};

// Sizes in sheet units: the dot's radius, and half the gap of a break (also
// the radius of a jump).
constexpr int kCrossDotRadius = 80;
constexpr int kCrossHalfGap = 120;

// Applies the shape to the crossing of the recorded lines on surface s
// (1..4). Unknown shape values act as kCrossPlain.
void SetCrossingShape(int s, int shape);

}  // namespace lineproc
