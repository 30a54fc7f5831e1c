// The movement readout beside the pointer while a figure is drawn or a
// handle dragged, and the hints of the closed-region tool.
#include <cmath>
#include <cstdlib>

#include "free/feedback/feedback_state.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/input/number_text.h"
#include "model/live_settings.h"
#include "model/vertex_chain.h"

namespace freeinput {
namespace {

bool Among(int k, std::initializer_list<int> list) {
  for (int v : list)
    if (v == k) return true;
  return false;
}

}  // namespace

// Builds the text for one pointer position. An empty result with changes false means there is
// nothing to show for this kind or these settings.
std::string CursorReadoutText(int w, int kind, int64_t refX, int64_t refY, int x, int y, bool& changes) {
  changes = false;
  if (w < 1 || w > 4) return {};
  if (freedata::IsCurvedChainKind(kind)) return {};
  // The region tool's hint is handled before the ShowMoveAmount test, so that setting does not
  // hide it.
  if (kind == 180) {
    if (app::Environment.KA[15] != 0) return {};
    changes = true;
    if (Input.HoleHatchingMode && Input.HolePointCount > 0) return "中抜き領域を指示(複数可)\r\n確定は右クリックメニュー";
    return "閉領域を１点指示";
  }
  if (!app::Live.ShowMoveAmount) return {};
  const sheets::SheetView& v = sheets::View(w);
  // Window to sheet coordinates: divisor 4, x 100 and origin 500 give 900. The cast comes first so
  // that the product is formed in 64 bits.
  const int64_t wx = static_cast<int64_t>(v.ZoomDivisor) * x + v.OriginX;
  const int64_t wy = static_cast<int64_t>(v.ZoomDivisor) * y + v.OriginY;
  const double num = sheets::Doc(w).ScaleNumerator, den = sheets::Doc(w).ScaleDenominator;
  const double B = kBlockPitch;
  double X = 0, Y = 0, R = 0;
  // A zero numerator would divide by zero; the amounts then stay 0.
  if (num != 0) {
    X = static_cast<double>(wx - refX) * 10 * den / num / B;
    Y = static_cast<double>(wy - refY) * 10 * den / num / B;
    const auto& fb = freefeedback::Fb.FigureBox;
    const double zoom = v.ZoomDivisor;
    // Half the width of the feedback box, brought to sheet units by the zoom divisor. Kind 46
    // instead takes the box's whole diagonal.
    if (Among(kind, {10, 15, 17, 18, 19, 22, 23, 25, 26, 32, 34, 98, 110, 111, 119, 124, 125, 151, 155, 160, 166, 168}))
      R = static_cast<double>((fb[2] - fb[0]) * v.ZoomDivisor * 10) * den / num / B / 2;
    else if (kind == 46) {
      const double dx = static_cast<double>(fb[2] - fb[0]), dy = static_cast<double>(fb[3] - fb[1]);
      R = static_cast<double>(Round(std::sqrt(dx * dx + dy * dy))) * zoom * 10 * den / num / B;
    }
  }
  changes = true;
  auto xy = [&](double a, double b) { return "X=" + Format82(a) + ",Y=" + Format82(b); };
  if (kind == 1 || kind == 81) {
    // Only the axis with the larger movement is shown and the other reads 0; when both are equal,
    // both are shown.
    const int64_t ax = std::llabs(wx - refX), ay = std::llabs(wy - refY);
    return xy(ay > ax ? 0 : X, ax > ay ? 0 : Y);
  }
  if (Among(kind, {2, 6, 7, 37, 38, 82, 93, 107, 108, 109, 170})) {
    double deg = 0;
    // Y is negated, so moving towards smaller y gives a positive angle: X = 10, Y = -10 reads 45.
    // With X = 0 the sign of Y alone decides, and no movement reads 0.
    if (X == 0) deg = Y > 0 ? -90 : Y < 0 ? 90 : 0;
    else deg = std::atan2(-Y, X) * 180 / M_PI;
    return xy(X, Y) + ",deg=" + Format31(deg);
  }
  if (Among(kind, {3, 33, 43, 44, 45, 47, 49, 50, 54, 103, 105, 153})) return xy(X, Y);
  if (Among(kind, {4, 36, 104, 106, 154})) {
    // While this drag mode is on, the rounding sizes replace the pointer's movement; they are
    // halved to give radii.
    if (Free.ElementDrag && Free.DragMode == 10 && num != 0) {
      const double rx = Free.RoundingSizeX * static_cast<double>(v.ZoomDivisor) * 10 * den / num / B / 2;
      const double ry = Free.RoundingSizeY * static_cast<double>(v.ZoomDivisor) * 10 * den / num / B / 2;
      return "RX=" + Format82(rx) + ",RY=" + Format82(ry);
    }
    return xy(X, Y);
  }
  if (Among(kind, {10, 17, 18, 34, 46, 98, 110, 111, 155})) return "R=" + Format82(R);
  if (IsArcFamilyTool(kind))
    return "R=" + Format82(R) + ",S=" + Format31(freefeedback::Fb.ArcStartAngle * 180 / M_PI) + ",E=" +
           Format31(freefeedback::Fb.ArcEndAngle * 180 / M_PI);
  // These kinds show half the movement as A and B, the next group the full movement.
  if (Among(kind, {20, 120, 122, 156})) return "A=" + Format82(X / 2) + ",B=" + Format82(Y / 2);
  if (Among(kind, {21, 35, 42, 121, 123, 152})) return "A=" + Format82(X) + ",B=" + Format82(Y);
  // A kind in none of the groups takes back the true set above.
  changes = false;
  return {};
}

void ShowCursorReadout(int w, int kind, int64_t refX, int64_t refY, int x, int y) {
  bool changes = false;
  const std::string text = CursorReadoutText(w, kind, refX, refY, x, y, changes);
  // These tests repeat the early returns of CursorReadoutText, so the hook is not called in those
  // cases; a condition added there is needed here too. A kind without a readout still reaches the
  // hook, with empty text.
  if (w < 1 || w > 4 || freedata::IsCurvedChainKind(kind)) return;
  if (kind != 180 && !app::Live.ShowMoveAmount) return;
  if (kind == 180 && app::Environment.KA[15] != 0) return;
  if (InHooks.ShowSheetHint) InHooks.ShowSheetHint(w, text, changes, x + 20, y + 20);
}

}  // namespace freeinput
