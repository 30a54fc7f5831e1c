// Points, single characters and paragraph texts.
#include "free/render/arm_support.h"

#include "free/geometry/point_figures.h"
#include "free/render/handle_marks.h"
#include "free/render/render_hooks.h"
#include "free/render/target_paths.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "free/render/text_element.h"
#include "parts/target_pens.h"
#include "text/free_text.h"

#include <cmath>
#include <numbers>

namespace freerender::detail {

void PointArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  const int shape = e.Param3;
  if (e.Param4 > 0) {
    // Filled point shapes take the element's colour on the screen; paper
    // leaves the brush as the frame set it.
    if (shape >= 6 && shape <= 10 && !a.Paper()) {
      if (a.mode == 0) {
        parts::SetTargetBrushColor(Background(), a.Target());
      } else if (!sheets::Doc(a.s).PartMaking) {
        BrushCode(a, e.Color);
      } else if (e.Color == 20000001) {
        BrushCode(a, app::Live.MainLineCode);
      } else if (e.Color == 20000002) {
        BrushCode(a, -app::Live.SubLineCode);
      } else if (e.Color >= 100000000) {
        BrushCode(a, e.Color % 100000000);
      }
      SetBrushStyleOnTarget(a.paths, 1);
    }
    // The half-size in device pixels: div zoom on the screen, the y scale on paper.
    const int size = a.Paper() ? N(a.LenY(e.Param4)) : e.Param4 / a.zoom;
    freegeom::DrawPointFigure(N(r.ScreenX1), N(r.ScreenY1), shape, size, a.index,
                              freegeom::DeviceFromInt(a.rotatedShape));
    SetBrushStyleOnTarget(a.paths, 0);
  }
  if (a.Marks()) {
    Mark(a, r.ScreenX1, r.ScreenY1);
    if (e.Param4 > 0) Mark(a, r.ScreenX1 + e.Param4 / a.zoom - 4, r.ScreenY1);
  }
}

namespace {

void CornerMarks(const Arm& a) {
  const RenderState& r = Render;
  Mark(a, r.ScreenX1, r.ScreenY1);
  Mark(a, r.ScreenX2, r.ScreenY1);
  Mark(a, r.ScreenX2, r.ScreenY2);
  Mark(a, r.ScreenX1, r.ScreenY2);
}

}  // namespace

void CharacterArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  if (a.flag == 1) {
    const int lead = e.Param1 & 0xFF, trail = e.Param2 & 0xFF;
    const int32_t colour = a.mode == 0 ? Background() : e.Param5;
    DrawTextElement(a.s, lead == 0 ? 1 : 2, e.X1, e.Y1, e.X2 - e.X1, e.Y2 - e.Y1, e.Param3, e.Param4, e.LineStyle,
                    e.Color, colour, lead, trail);
  }
  if (!a.Marks()) return;
  if (freeinput::Free.SelectedCount == 1) CornerMarks(a);
  else DrawSelectionFrame(a.s, a.index, N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2), N(r.ScreenY2), 0);
}

void ParagraphArm(Arm& a) {
  freedata::FreeDataElement& e = *a.e;
  const RenderState& r = Render;
  // A text without a text slot is retired when the sheet is read or the
  // element committed; one that slips through is drawn as nothing.
  if (a.flag == 1 && e.Param1 != 0) text::DrawFreeTextElement(a.s, a.mode, 1, a.index);
  if (!a.Marks()) return;
  if (freeinput::Free.SelectedCount == 1 || freeinput::FreeToolCode == 51) {
    if (e.LineStyle == 0) {
      CornerMarks(a);
      return;
    }
    const double t = e.LineStyle * std::numbers::pi / 180;
    const double w = static_cast<double>(r.ScreenX2 - r.ScreenX1), h = static_cast<double>(r.ScreenY2 - r.ScreenY1);
    const int64_t X1 = r.ScreenX1, Y1 = r.ScreenY1;
    const int wc = R(w * std::cos(t)), ws = R(w * std::sin(t)), hs = R(h * std::sin(t)), hc = R(h * std::cos(t));
    Mark(a, X1, Y1);
    Mark(a, X1 + wc, Y1 - ws);
    Mark(a, X1 + hs, Y1 + hc);
    Mark(a, X1 + wc + hs, Y1 - ws + hc);
  } else {
    DrawSelectionFrame(a.s, a.index, N(r.ScreenX1), N(r.ScreenY1), N(r.ScreenX2), N(r.ScreenY2), 1);
  }
}

}  // namespace freerender::detail
