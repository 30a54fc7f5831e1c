/*
 * Shared steps that carry a figure from click to stored element. A click becomes a world point in
 * SnappedWorld, the band is toggled in the windows showing the source surface's drawing, and
 * Commit or CommitAux hands the final coordinates on to the element commit. The helpers keep no
 * state of their own: they work on the shared Free, Snap and Live settings, so the source surface
 * and Feedback must be set before a band is toggled.
 */
#include "free/feedback/rubber_band.h"
#include "free/feedback/feedback_state.h"
#include "free/input/input_common.h"

#include <cmath>
#include <limits>

#include "free/edit/element_commit.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/snap_search.h"
#include "free/geometry/snap_state.h"
#include "free/input/free_input.h"
#include "model/command_state.h"
#include "model/live_settings.h"
#include "model/vertex_chain.h"

namespace freeinput {

// A tool code is the kind it draws.
bool IsPointListTool(int t) { return freedata::IsVertexChainKind(t); }

bool IsArcFamilyTool(int t) {
  switch (t) {
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 119: case 124: case 125: case 151: case 160:
    case 166: case 168:
      return true;
    default:
      return false;
  }
}

// A valid surface matches itself even with no file open; two different ones match by file name,
// and only i is tested for being open.
bool SameDrawing(int i, int s) {
  if (!sheets::ValidSurface(i) || !sheets::ValidSurface(s)) return false;
  if (i == s) return true;
  return sheets::Doc(i).FileOpen && sheets::Doc(i).FileName == sheets::Doc(s).FileName;
}

bool BandShownIn(int i, int fallback) {
  const int src = sheets::ValidSurface(SourceSurface()) ? SourceSurface() : fallback;
  return SameDrawing(i, src) && (i == src || (FreeToolCode != 50 && FreeToolCode != 51));
}

// With the keys the band on the screen was drawn with, so that the toggle
// takes it off whatever Shift did since; a band drawn back is drawn alike.
void ToggleBandIn(int s) {
  freefeedback::EraseWithOutlineKeys([s] {
    freefeedback::DrawConstructionRubberBand(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
  });
}

void ToggleBandEverywhere() {
  const int src = sheets::ValidSurface(SourceSurface()) ? SourceSurface() : sheets::Surfaces.CurrentSurface;
  for (int i = 1; i <= 4; ++i)
    if (SameDrawing(i, src)) ToggleBandIn(i);
}

Point64 SnappedWorld(int w, int x, int y) {
  if (freegeom::Snap.ObjectSnapOn) {
    freegeom::FindSnapPoint(w, x, y);
    if (freegeom::Snap.SnapFound) {
      // The found flag is used up here, while the point stays in Snap for the return below.
      freegeom::Snap.SnapFound = 0;
      return {freegeom::Snap.SnapPointX, freegeom::Snap.SnapPointY};
    }
  }
  return {freeedit::WorldX(w, x), freeedit::WorldY(w, y)};
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647. Commit refuses such a value instead.
int32_t Narrow(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int64_t Round(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 9.0e18) return std::numeric_limits<int64_t>::max();
  if (v < -9.0e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::nearbyint(v));
}

bool Commit(int w, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p1, int64_t p2, int64_t p3,
            int64_t p4) {
  // All eight values are tested before the first cast, so one value out of range refuses the whole
  // element and nothing is passed on.
  for (int64_t v : {x1, y1, x2, y2, p1, p2, p3, p4})
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
  return freeedit::CommitFreeElement(w, kind, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                                     static_cast<int>(y2), static_cast<int>(p1), static_cast<int>(p2),
                                     static_cast<int>(p3), static_cast<int>(p4));
}

bool CommitAux(int w, int kind, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t p3) {
  const int32_t saved = app::Live.CurrentColor;
  app::Live.CurrentColor = app::Commands.AuxLineColor;
  const bool ok = Commit(w, kind, x1, y1, x2, y2, 0, 0, p3, 0);
  // The user's colour comes back whether or not the commit succeeded; the layer is set only on
  // success, on the element that is then current.
  app::Live.CurrentColor = saved;
  if (ok) freeedit::El(w, freeedit::Current(w)).Layer = 248;
  return ok;
}

void FinishFigure() {
  Free.InputStep = 0;
  if (ReturnToSelect()) BackToSelectTool();
}

void ClearSelectionOf(int w) { freeedit::ClearSelection(w); }

void SetHint(const char* utf8) {
  if (InHooks.ShowStatusHint) InHooks.ShowStatusHint(utf8);
}

}  // namespace freeinput
