#include "parts/block_text_font.h"

#include "model/block_grid.h"
#include "model/font_codes.h"
#include "model/surface_state.h"
#include "parts/part_primitives.h"
#include "parts/part_targets.h"
#include "platform/canvas.h"

#include <algorithm>

namespace block {

namespace {

// Point size to the em height in pixels of a 96-dpi screen, as the class
// library converts a font size.
int PointsToHeight(int points) { return -((points * 96 + 36) / 72); }

}  // namespace

void SetBlockTextFont(int s, int32_t color) {
  gdi::Canvas* c = s >= 1 && s <= 4 ? parts::TargetCanvases.Sheet[static_cast<size_t>(s)] : nullptr;
  if (!c) return;
  const sheets::SheetView& v = sheets::View(s);
  c->SetPenColor(static_cast<gdi::ColorRef>(parts::PaperColor()) & 0xFFFFFF);
  c->SetPenStyle(gdi::PenStyle::Solid);
  gdi::Font f;
  f.face = text::FontNameFromCode(sheets::Doc(s).BlockTextFontCode);
  f.height = PointsToHeight((BlockPitch / std::max(1, v.ZoomDivisor)) / 4);
  c->SetFont(f);
  c->SetTextColor(static_cast<gdi::ColorRef>(color) & 0xFFFFFF);
}

}  // namespace block
