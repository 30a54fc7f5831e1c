/*
 * Turns a colour, style, mode or width into a setting on the canvas behind an output target, and
 * does nothing when there is no such canvas. Colours come in as plain values, as codes that can
 * point into the live fixed pen table, or as indexes into a 16-entry table. The sheet setters skip
 * CanvasOf and read the sheet canvas array directly. The last pen index is the one piece of state
 * kept between calls.
 */
#include "parts/target_pens.h"

#include "model/live_settings.h"
#include "parts/part_targets.h"
#include "platform/canvas.h"

namespace parts {

namespace {
// Red sits in the low byte: entry 1 (0xFF0000) is blue and entry 2 (0x0000FF) is red.
constexpr int32_t kSetterColours[16] = {
    0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
    0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
};
int gLastPenIndex = 0;

// Drops the top byte, so -1 becomes 0xFFFFFF, white.
gdi::ColorRef Ref(int32_t c) { return static_cast<gdi::ColorRef>(c) & 0xFFFFFFu; }
}  // namespace

// Gives black outside 0..15, where the index setters leave the colour alone.
int32_t SetterIndexColour(int index) { return index >= 0 && index < 16 ? kSetterColours[index] : 0; }

void SetTargetPenBrushColor(int32_t colour, OutputTarget target) {
  if (gdi::Canvas* c = CanvasOf(target)) {
    c->SetPenColor(Ref(colour));
    c->SetBrushColor(Ref(colour));
  }
}

void SetTargetBrushColor(int32_t colour, OutputTarget target) {
  if (gdi::Canvas* c = CanvasOf(target)) c->SetBrushColor(Ref(colour));
}

void SetTargetPenColor(int32_t colour, OutputTarget target) {
  if (gdi::Canvas* c = CanvasOf(target)) c->SetPenColor(Ref(colour));
}

// Reads the table on each call, so an edited pen shows at the next use. Negative codes pass
// through unchanged.
int32_t ResolveColorCode(int32_t code) {
  if (code < 30000000) return code;
  if (code <= 30000008) return app::Live.FixedPenColor[code - 30000000];
  return 0;
}

void SetTargetPenColorCode(int32_t code, OutputTarget target) {
  if (gdi::Canvas* c = CanvasOf(target)) c->SetPenColor(Ref(ResolveColorCode(code)));
}

// The index is stored first, so it is remembered even when the target has no canvas or the index
// changes no colour.
void SetTargetPenColorIndex(int index, OutputTarget target) {
  gLastPenIndex = index;
  gdi::Canvas* c = CanvasOf(target);
  if (!c) return;
  if (index >= 0 && index <= 15) c->SetPenColor(Ref(kSetterColours[index]));
  else if (index == 16) c->SetPenColor(0);
  else if (index == 20 && ToInt(target) >= 1 && ToInt(target) <= 4) c->SetPenColor(Ref(kInfoBackground));
}

// Unlike the pen setter, this ignores index 16 and stores nothing.
void SetTargetBrushColorIndex(int index, OutputTarget target) {
  gdi::Canvas* c = CanvasOf(target);
  if (!c) return;
  if (index >= 0 && index <= 15) c->SetBrushColor(Ref(kSetterColours[index]));
  else if (index == 20 && ToInt(target) >= 0 && ToInt(target) <= 7) c->SetBrushColor(Ref(kInfoBackground));
}

void SetTargetPenStyle(int code, OutputTarget target) {
  gdi::Canvas* c = CanvasOf(target);
  if (!c) return;
  const int t = ToInt(target);
  if (t >= 1 && t <= 4) code = 0;
  switch (code % 10) {
    case 0: c->SetPenStyle(gdi::PenStyle::Solid); break;
    case 1: c->SetPenStyle(gdi::PenStyle::Dash); break;
    case 2: c->SetPenStyle(gdi::PenStyle::Dot); break;
    case 3: c->SetPenStyle(gdi::PenStyle::DashDot); break;
    case 4: c->SetPenStyle(gdi::PenStyle::DashDotDot); break;
    default: break;  // 5..9 and negative remainders leave the style
  }
}

void SetSheetPenMode(int mode, int surface) {
  // Guards the array index below; an unknown mode leaves the pen mode as it was.
  if (surface < 1 || surface > 4) return;
  gdi::Canvas* c = TargetCanvases.Sheet[static_cast<size_t>(surface)];
  if (!c) return;
  if (mode == 0) c->SetPenMode(gdi::PenMode::Copy);
  else if (mode == 1) c->SetPenMode(gdi::PenMode::Xor);
  else if (mode == 2) c->SetPenMode(gdi::PenMode::NotXor);
}

void SetSheetPenWidth(int width, int surface) {
  if (surface < 1 || surface > 4) return;
  if (gdi::Canvas* c = TargetCanvases.Sheet[static_cast<size_t>(surface)]) c->SetPenWidth(width);
}

int LastPenColorIndex() { return gLastPenIndex; }

}  // namespace parts
