/*
 * Erases and redraws one element around a change, on the sheet through the element renderer and in
 * the overview through a hook, which gets the values the store holds at that moment; so the erase
 * belongs before the change and the redraw after it.
 */
#include "free/render/element_render.h"
#include "free/transform/transform_draw.h"

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/transform/transform_common.h"
#include "model/surface_state.h"

namespace freetransform {

void DrawElement(int s, int i, int mode, int flag) {
  freerender::DrawFreeElement(s, i, mode, flag);
}

void OverviewElement(int s, int i, int mode) {
  // The hook may be unset, so it is tested before the call.
  if (!sheets::Ctl.OverviewShown || !freeedit::Hooks.DrawOverviewShape) return;
  const freedata::FreeDataElement& e = El(s, i);
  freeedit::Hooks.DrawOverviewShape(e.Kind, i, mode, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4,
                                    e.Param5);
}

void EraseSelected(int s, int i, bool single) {
  if (single) DrawElement(s, i, 10, 0);
  DrawElement(s, i, 0, 1);
  OverviewElement(s, i, 0);
}

void DrawSelected(int s, int i, bool single) {
  if (single) {
    DrawElement(s, i, 10, 1);
  } else {
    block::SetSheetPenColor(2);
    DrawElement(s, i, 2, 1);
  }
  OverviewElement(s, i, 1);
}

void RepaintWindow(int s) {
  // Other surfaces get no repaint.
  if (s < 1 || s > 4) return;
  block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
}

}  // namespace freetransform
