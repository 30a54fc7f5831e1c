#include "free/render/ole_paint.h"

#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "model/font_codes.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace freerender {

namespace {

constexpr gdi::ColorRef kBoxFill = 0xF0F0F0;  // the container's face
constexpr gdi::ColorRef kBoxLine = 0x000000;
constexpr int kNameHeight = 12;               // the name's pixel height in the print view

// The last part of a CP932 path: after the last '/' that is not the second
// byte of a two-byte character.
std::string_view FileNameOf(std::string_view path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto b = static_cast<unsigned char>(path[i]);
    if (sjis::IsLeadByte(b) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (b == '/') start = i + 1;
  }
  return path.substr(start);
}

}  // namespace

void PaintOleContainer(int window, int number, int x, int y, int width, int height, int target) {
  if (!sheets::ValidSurface(window) || window > 4 || number < 1 || number > 5) return;
  if (target != 0 && target != 1) return;
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  if (!d.OleUsed[number]) return;  // an empty container paints nothing
  gdi::Canvas* c = target == 0 ? parts::TargetCanvases.Printer : parts::TargetCanvases.PrintView;
  if (!c || width <= 0 || height <= 0) return;
  const gdi::Pen pen = c->GetPen();
  const gdi::Brush brush = c->GetBrush();
  const gdi::Font font = c->GetFont();
  const gdi::ColorRef textColour = c->TextColor();
  c->SetPenColor(kBoxLine);
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushColor(kBoxFill);
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  c->Rectangle(x, y, x + width, y + height);
  gdi::Font f;
  f.face = text::FontNameFromCode(text::kDefaultFontCode);
  // The name keeps the box's proportions on the printer; it never outgrows the box.
  f.height = -std::clamp(height / 4, 1, target == 1 ? kNameHeight : kNameHeight * 16);
  c->SetFont(f);
  c->SetTextColor(kBoxLine);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  // Centred both ways, wrapped at the box's width, as the container shows it.
  const std::string_view name = FileNameOf(d.OleFileName[number]);
  constexpr unsigned kFlags = gdi::dt::kCenter | gdi::dt::kWordBreak | gdi::dt::kNoPrefix;
  gdi::Rect measured{x + 1, y + 1, x + width - 1, y + height - 1};
  const int textHeight = c->DrawText(name, measured, kFlags | gdi::dt::kCalcRect);
  const int top = y + std::max(1, (height - textHeight) / 2);
  gdi::Rect rc{x + 1, top, x + width - 1, y + height - 1};
  c->DrawText(name, rc, kFlags);
  c->SetFont(font);
  c->SetTextColor(textColour);
  c->SetPen(pen);
  c->SetBrush(brush);
}

}  // namespace freerender
