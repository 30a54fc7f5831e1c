/*
 * Turns successive clicks into stored dimensions, with Free.InputStep as the state. Step 0 takes
 * the first point, step 1 the second, and step 2 places the dimension and stores it; chains then
 * alternate between step 3 for the next point and step 4 for its placing. Points and chain state
 * live in DimTool, while the rubber band's two points live in Free.Feedback. As the band is drawn
 * by exclusive-or, it has to be removed before Feedback changes and drawn again afterwards.
 */
#include "free/dims/dimension_tool.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "block/sheet_pens.h"
#include "free/dims/dimension_band.h"
#include "free/dims/dimension_snap.h"
#include "free/dims/dimension_tool_state.h"
#include "free/dims/dimension_value.h"
#include "free/dims/paint_settings.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/snap_state.h"
#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"

namespace freedims {
namespace {

using freeinput::Free;

bool Horizontal(int code) { return code >= 70 && code <= 72; }
bool Vertical(int code) { return code >= 73 && code <= 75; }
bool Aligned(int code) { return code >= 76 && code <= 78; }

DimensionSnapMode ModeOf(int code) {
  if (Horizontal(code)) return DimensionSnapMode::Horizontal;
  if (Vertical(code)) return DimensionSnapMode::Vertical;
  if (Aligned(code)) return DimensionSnapMode::Aligned;
  return DimensionSnapMode::Circle;
}

int64_t WorldX(int w, int64_t px) { return px * std::max(1, sheets::View(w).ZoomDivisor) + sheets::View(w).OriginX; }
int64_t WorldY(int w, int64_t px) { return px * std::max(1, sheets::View(w).ZoomDivisor) + sheets::View(w).OriginY; }
int64_t WinX(int w, int64_t v) { return (v - sheets::View(w).OriginX) / std::max(1, sheets::View(w).ZoomDivisor); }
int64_t WinY(int w, int64_t v) { return (v - sheets::View(w).OriginY) / std::max(1, sheets::View(w).ZoomDivisor); }

// The search result is read at once, and the object snap's own flag is cleared when the point is
// used. Without a hit the click is converted as it is.
Point64 Taken(int w, int x, int y, DimensionSnapMode m) {
  FindDimensionSnapPoint(w, x, y, m);
  if (DimTool.DimensionSnapFound) {
    freegeom::Snap.SnapFound = 0;
    return {freegeom::Snap.SnapPointX, freegeom::Snap.SnapPointY};
  }
  return {WorldX(w, x), WorldY(w, y)};
}

// Feedback holds the free point first and the anchor second, the reverse of the parameter order.
// Passing the same point twice makes a band that RefreshBand skips.
void SetBand(Point64 anchor, Point64 free) {
  Free.Feedback[0] = freeinput::Narrow(free.x);
  Free.Feedback[1] = freeinput::Narrow(free.y);
  Free.Feedback[2] = freeinput::Narrow(anchor.x);
  Free.Feedback[3] = freeinput::Narrow(anchor.y);
}

// Removes or draws the band in every window that shows the drawing the
// input began in (exclusive-or: the same call does both).
void RefreshBand() {
  const int src = sheets::ValidSurface(freeinput::SourceSurface()) ? freeinput::SourceSurface()
                                                                    : sheets::Surfaces.CurrentSurface;
  const auto& f = Free.Feedback;
  if (f[0] == f[2] && f[1] == f[3]) return;
  for (int i = 1; i <= 4; ++i)
    if (i == src || sheets::ShowsSameDrawing(i, src)) DrawDimensionRubberBand(i, f[0], f[1], f[2], f[3]);
}

// The geometry the band would leave for a free point at this click: a click
// that follows another without a mouse move between them measures here.
void BandAt(int w, int x, int y) {
  // Overwrites the free point in Feedback, so a band on screen must be removed before this call.
  Free.Feedback[0] = freeinput::Narrow(WorldX(w, x));
  Free.Feedback[1] = freeinput::Narrow(WorldY(w, y));
  ComputeDimensionBand(w, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
}

// The value and point position of d sheet units at the window's scale; no
// value when it does not fit in 32 bits.
std::optional<std::pair<int32_t, int32_t>> Measure(int w, double d) {
  // An empty result makes the caller refuse the dimension, whereas a pair of zeros is stored like
  // any other value. Only a value that fails with decimals from 0 to 3 is refused.
  const sheets::SurfaceDocument& doc = sheets::Doc(w);
  const std::optional<double> m = MillimetresOf(d, doc.ScaleNumerator, doc.ScaleDenominator);
  if (!m) return std::pair<int32_t, int32_t>{0, 0};  // no scale: no measurement
  const int decimals = Paint.DimensionDecimals;
  const std::optional<int32_t> v = DimensionValueOf(*m, decimals);
  if (!v) {
    // A negative decimals setting stores 0, as every refused count does.
    if (decimals < 0 || decimals > 3) return std::pair<int32_t, int32_t>{0, 0};
    return std::nullopt;
  }
  return std::pair<int32_t, int32_t>{*v, DecimalPointPositionOf(*m, decimals)};
}

bool Commit(int w, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p3x, int64_t p3y, double d,
            bool circle = false) {
  const std::optional<std::pair<int32_t, int32_t>> v = Measure(w, d);
  if (!v) return false;
  bool ok;
  if (circle) {
    // The text starts 1200 units left of the placing point when the knee is level with or right of
    // the first point, otherwise 100 units right of it: 5000 gives 3800 or 5100. The value takes
    // the place of y2, and the last word packs two numbers: point position 2 with radius mode 1
    // gives 12.
    const int64_t textX = DimTool.P2.x >= DimTool.P1.x ? p3x - 1200 : p3x + 100;
    ok = freeinput::Commit(w, 79, x1, y1, x2, v->first, p3x, p3y, textX, v->second + 10 * Dimension.RadiusMode);
  } else {
    if (kind == 76) {
      // The text point travels through Paint and must be set before the call, because the
      // arguments carry only the three points and the value.
      Paint.DimensionPointX = DimTool.TextPoint.x;
      Paint.DimensionPointY = DimTool.TextPoint.y;
    }
    ok = freeinput::Commit(w, kind, x1, y1, x2, y2, p3x, p3y, v->first, v->second);
  }
  return ok;
}

// Stores the dimension of the third click; false when it was refused.
bool Store(int w) {
  const int code = freeinput::FreeToolCode;
  DimensionToolState& d = DimTool;
  bool ok = false;
  if (Horizontal(code)) {
    ok = Commit(w, 70, d.P1.x, d.ExtensionStart[0], d.P2.x, d.ExtensionStart[1], d.P3.x, d.P3.y,
                static_cast<double>(std::llabs(d.P2.x - d.P1.x)));
  } else if (Vertical(code)) {
    ok = Commit(w, 73, d.ExtensionStart[0], d.P1.y, d.ExtensionStart[1], d.P2.y, d.P3.x, d.P3.y,
                static_cast<double>(std::llabs(d.P2.y - d.P1.y)));
  } else if (Aligned(code)) {
    const double dx = static_cast<double>(d.P2.x - d.P1.x), dy = static_cast<double>(d.P2.y - d.P1.y);
    ok = Commit(w, 76, d.P1.x, d.P1.y, d.P2.x, d.P2.y, d.P3.x, d.P3.y, std::sqrt(dx * dx + dy * dy));
  } else {
    ok = Commit(w, 79, d.P1.x, d.P1.y, d.P2.x, 0, d.P3.x, d.P3.y, static_cast<double>(d.SnappedCircleDiameter), true);
  }
  // The second extension start becomes the first for a following dimension. A refused one changes
  // nothing, so the click can be repeated.
  if (ok && (Horizontal(code) || Vertical(code))) d.ExtensionStart[0] = d.ExtensionStart[1];
  return ok;
}

// A refused dimension is said with a beep, and the tool stays at the step
// of the click so that the user can place it again or cancel it.
void Refused() { plat::Beep(); }

}  // namespace

void DimensionTool(int w, int x, int y) {
  if (w < 1 || w > 4) return;
  const int code = freeinput::FreeToolCode;
  if (code < 70 || code > 79) return;
  DimensionToolState& d = DimTool;
  const DimensionSnapMode mode = ModeOf(code);
  switch (Free.InputStep) {
    case 0: {
      if (code == 79) d.SnappedCircleDiameter = 0;
      // The step is still 0 here, so the search fills the first extent; it may rise only after
      // this call.
      d.P1 = Taken(w, x, y, mode);
      // The band follows the drawing of the window the dimension began in.
      freeinput::SourceSurface() = w;
      SetBand(d.P1, d.P1);
      Free.InputStep = 1;
      d.DimensionPass = 1;
      block::ResetSheetCanvases();
      Free.SelectionState = 0;
      freeedit::ClearSelection(w);
      break;
    }
    case 1: {
      if (code != 79) {
        // Each search zeroes the diameter, so the former one is put back afterwards.
        const int64_t keepDiameter = d.SnappedCircleDiameter;
        d.P2 = Taken(w, x, y, mode);
        d.SnappedCircleDiameter = keepDiameter;
      } else {
        // The knee of a circle dimension is free and follows only the grid. With no search here,
        // the diameter caught by the first click lasts until it is stored.
        d.DimensionSnapFound = 0;
        freegeom::Snap.SnapFound = 0;
        if (freegeom::Snap.GridSnapOn) {
          x = freeinput::SnapGridX(x, w);
          y = freeinput::SnapGridY(y, w);
        }
        d.P2 = {WorldX(w, x), WorldY(w, y)};
      }
      RefreshBand();
      // The measured direction and the first point's window position come
      // from this click also when the mouse did not move to it.
      if (Aligned(code)) BandAt(w, x, y);
      if (Horizontal(code)) {
        // The anchor takes the first point's x at the second point's height: P1 (1000, 2000) and
        // P2 (5000, 3000) give the anchor (1000, 3000).
        SetBand({d.P1.x, d.P2.y}, d.P2);
      } else if (Vertical(code)) {
        SetBand({d.P2.x, d.P1.y}, d.P2);
      } else if (Aligned(code)) {
        SetBand(d.P2, d.P2);
        d.W2 = {WinX(w, d.P2.x), WinY(w, d.P2.y)};
      }
      Free.InputStep = 2;
      RefreshBand();
      break;
    }
    case 2: {
      RefreshBand();
      // What the band shows is measured at this click, moved to or not.
      const std::array<int, 4> band = Free.Feedback;
      BandAt(w, x, y);
      // For an aligned dimension P3 stays as it stands after BandAt instead of becoming the raw
      // click.
      if (!Aligned(code)) d.P3 = {WorldX(w, x), WorldY(w, y)};
      if (!Store(w)) {
        Refused();
        // The band was removed above, so the old points go back before it is drawn again; the step
        // stays 2.
        Free.Feedback = band;
        RefreshBand();
        return;
      }
      freeedit::ClearSelection(w);
      if (code == 70 || code == 73 || Aligned(code) || code == 79) {
        Free.InputStep = 0;
      } else if (code == 71 || code == 74) {
        // The next piece of the chain is measured from where this one ended.
        d.ChainAnchor = code == 71 ? d.P2.x : d.P2.y;
        SetBand(d.P3, d.P3);
        Free.InputStep = 3;
      } else if (code == 72) {
        // P1 stays as the common start of the series. Going back to step 1 makes the next click a
        // new second point, so this height only serves the band until then.
        d.P2.y = WorldY(w, y);
        Free.InputStep = 1;
        d.DimensionPass = 2;
        SetBand({d.P1.x, d.P2.y}, d.P2);
        RefreshBand();
      } else if (code == 75) {
        d.P2.x = WorldX(w, x);
        Free.InputStep = 1;
        d.DimensionPass = 2;
        SetBand({d.P2.x, d.P1.y}, d.P2);
        RefreshBand();
      }
      break;
    }
    case 3: {
      // Only the measured coordinate is replaced; the other keeps its value from the second click.
      if (code == 71) d.P2.x = Taken(w, x, y, DimensionSnapMode::Horizontal).x;
      else if (code == 74) d.P2.y = Taken(w, x, y, DimensionSnapMode::Vertical).y;
      else return;
      // Removes the band under step 3 and draws it again under step 4, with Feedback the same for
      // both calls.
      RefreshBand();
      Free.InputStep = 4;
      RefreshBand();
      break;
    }
    case 4: {
      if (code != 71 && code != 74) return;
      RefreshBand();
      const std::array<int, 4> band = Free.Feedback;
      const Point64 keptP3 = d.P3;
      // Only the coordinate along the chain follows the click, so all pieces keep the line placed
      // at step 2.
      if (code == 71) d.P3.x = WorldX(w, x);
      else d.P3.y = WorldY(w, y);
      BandAt(w, x, y);
      bool ok;
      if (code == 71)
        ok = Commit(w, 70, d.ChainAnchor, d.ExtensionStart[0], d.P2.x, d.ExtensionStart[1], d.P3.x, d.P3.y,
                    static_cast<double>(std::llabs(d.P2.x - d.ChainAnchor)));
      else
        ok = Commit(w, 73, d.ExtensionStart[0], d.ChainAnchor, d.ExtensionStart[1], d.P2.y, d.P3.x, d.P3.y,
                    static_cast<double>(std::llabs(d.P2.y - d.ChainAnchor)));
      if (!ok) {
        Refused();
        // ChainAnchor and the extension starts are still untouched here, so a repeated click at
        // step 4 measures the same piece.
        d.P3 = keptP3;
        Free.Feedback = band;
        RefreshBand();
        return;
      }
      freeedit::ClearSelection(w);
      // With an anchor at 1000 and points at 4000 and 9000, the pieces measure 3000 and 5000.
      d.ChainAnchor = code == 71 ? d.P2.x : d.P2.y;
      Free.InputStep = 3;
      SetBand(code == 71 ? Point64{d.P2.x, d.P3.y} : Point64{d.P3.x, d.P2.y},
              code == 71 ? Point64{d.P2.x, d.P3.y} : Point64{d.P3.x, d.P2.y});
      // This path calls Commit directly, so it hands over the extension start that Store would
      // otherwise pass on.
      d.ExtensionStart[0] = d.ExtensionStart[1];
      RefreshBand();
      break;
    }
    default: break;
  }
}

}  // namespace freedims
