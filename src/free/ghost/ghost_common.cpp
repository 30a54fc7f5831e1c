/*
 * Provides the pen and outline helpers of the ghosts: a caller builds a KeptPen first, then sets
 * its own pen, and the destructor restores colour and style on every way out.
 */
#include "free/ghost/ghost_common.h"

#include <algorithm>

#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "parts/target_pens.h"

namespace freeghost {

gdi::Canvas* SheetCanvasOf(int s) { return block::SheetCanvas(s); }

// Values out of range stop at the int limits instead of wrapping, so a far point stays on its own
// side.
int N(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

void Outline(gdi::Canvas& c, std::initializer_list<Px> pts) {
  bool first = true;
  for (const Px& p : pts) {
    if (first) c.MoveTo(N(p.x), N(p.y));
    else c.LineTo(N(p.x), N(p.y));
    first = false;
  }
}

KeptPen::KeptPen(int s) : s_(s), colour_(block::SheetPens.SheetPenColorIndex), style_(block::SheetPens.SheetPenStyleCode) {}

KeptPen::~KeptPen() {
  block::SetSheetPenColor(colour_);
  block::SetSheetPenStyle(style_);
  block::SetCanvasBrushStyle(7);
  parts::SetSheetPenMode(0, s_);
}

void SetFeedbackPen(int s) {
  parts::SetTargetPenColorCode(app::Live.MovingColor, parts::SurfaceTarget(s));
  block::SetSheetPenStyle(0);
  block::SetCanvasBrushStyle(7);
  parts::SetSheetPenMode(1, s);
}

}  // namespace freeghost
