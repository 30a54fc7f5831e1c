// Lines, arrow lines and walls.
#include "free/render/arm_support.h"

#include "block/sheet_pens.h"
#include "free/render/target_paths.h"
#include "free/render/walls.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_targets.h"
#include "parts/target_pens.h"

#include <algorithm>
#include <cmath>

namespace freerender::detail {

namespace {

bool WhiteLine(const freedata::FreeDataElement& e) { return (parts::ResolveColorCode(e.Color) & 0xFFFFFF) == 0xFFFFFF; }

// Splits by decimal digits: 20345 gives d0 = 5, d1 = 4, d2 = 3 and d4 = 2. The thousands digit is
// passed over, and d4 takes all that stands above it, so it can exceed 9.
void TickDigits(int w7, int& d0, int& d1, int& d2, int& d4) {
  d0 = w7 % 10;
  d1 = (w7 / 10) % 10;
  d2 = (w7 / 100) % 10;
  d4 = w7 / 10000;
}

// Set for Param5 from 100000000 to 199999999; the lower eight digits play no part.
void SetFilledArrow(const freedata::FreeDataElement& e) { Render.FilledArrowFlag = e.Param5 / 100000000 == 1; }

// The copied picture draws its dashes with the pen's style, the frame's:
// the screen's dash pieces, drawn with that pen, would be dashed twice over.
bool Picture(const Arm& a) { return a.c == parts::TargetCanvases.Metafile; }

void FreeSegment(Arm& a) {
  RenderState& r = Render;
  if (a.DashKind() == 0 || Picture(a)) {
    a.c->MoveTo(N(r.ScreenX1), N(r.ScreenY1));
    a.c->LineTo(N(r.ScreenX2), N(r.ScreenY2));
  } else {
    Styled(a, r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, a.DashKind(), 2);
  }
}

void TwoMarks(const Arm& a) {
  if (!a.Marks()) return;
  Mark(a, Render.ScreenX1, Render.ScreenY1);
  Mark(a, Render.ScreenX2, Render.ScreenY2);
}

}  // namespace

void LineArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  if (e.Kind == 1 && e.Param1 == 1) return;
  if (a.mode == 2 && WhiteLine(e)) return;
  if (a.flag == 1) {
    // The far end is cut to a.W and a.H in Render itself, so the arrow, ticks and marks below use
    // the cut end too: with W = 800, an X2 of 5000 becomes 800.
    r.ScreenX2 = std::min<int64_t>(r.ScreenX2, a.W);
    r.ScreenY2 = std::min<int64_t>(r.ScreenY2, a.H);
    if (a.DashKind() == 0 || Picture(a)) {
      a.c->MoveTo(N(r.ScreenX1), N(r.ScreenY1));
      // LineTo leaves out its end pixel, hence the one added: a level line from 10 to 50 is drawn
      // to 51. Only level and upright lines are stroked in this branch.
      if (r.ScreenY1 == r.ScreenY2) a.c->LineTo(N(r.ScreenX2 + 1), N(r.ScreenY1));
      if (r.ScreenX1 == r.ScreenX2) a.c->LineTo(N(r.ScreenX1), N(r.ScreenY2 + 1));
    } else {
      Styled(a, r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, a.DashKind(), 1);
    }
    SetFilledArrow(e);
    if (e.Kind == 81) PaintArrow(a, r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, e.Param1, e.Param2, e.Param3, e.Param4);
  }
  // Stands outside the flag test, so ticks and marks are handled even when the line itself is not
  // drawn.
  if (e.Kind == 1 && e.Param4 > 1) DrawAxisLineTicks(a.s, a.index, r.ScreenX1, r.ScreenX2, r.ScreenY1, r.ScreenY2);
  TwoMarks(a);
}

void FreeLineArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  if (a.flag == 1) {
    if (e.Param1 == 0) {
      FreeSegment(a);
      SetFilledArrow(e);
    } else {
      DrawWallElement(a.s, a.index, a.mode);
    }
  }
  if (e.Param4 > 1) {
    int d0, d1, d2, d4;
    TickDigits(e.Param4, d0, d1, d2, d4);
    // The length is taken from the stored coordinates and the ends from the screen ones, so zoom
    // moves the ends but leaves the length as it is.
    DrawLineTicks(a.s, ThousandsLength(e.X1, e.Y1, e.X2, e.Y2), r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, d0,
                  d1, d2, d4);
  }
  TwoMarks(a);
}

void ArrowLineArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  RenderState& r = Render;
  if (a.flag == 1) {
    FreeSegment(a);
    SetFilledArrow(e);
    PaintArrow(a, r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2, e.Param1, e.Param2, e.Param3, e.Param4);
  }
  TwoMarks(a);
}

}  // namespace freerender::detail
