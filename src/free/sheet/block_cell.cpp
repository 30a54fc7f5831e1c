/*
 * Paints one block cell from the bottom up: paper, parts, text, grid marks and last the Free Mode
 * elements. DrawBlockCell first stores the cell's top-left pixel as the transform origin, and the
 * grid functions read it back, so they need that step done before them. Mode 1 leaves out paper
 * and grid and expects the line and text colours to be loaded already, as PrepareCellPass does
 * once for a whole pass. The text colour travels through BlockMode.BlockTextColorInUse, which
 * CopyBlockLineColors fills from surface 1. Sheet units become pixels by integer division by the
 * view's zoom divisor.
 */
#include "free/sheet/block_cell.h"
#include "parts/block_text_font.h"

#include "block/block_hooks.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "block/part_bridge.h"
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "model/element_store.h"
#include "model/vertex_chain.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "platform/sjis.h"
#include "model/surface_state.h"
#include "model/font_codes.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/render/element_render.h"

#include <algorithm>
#include <string>
#include <vector>

namespace block {

namespace {

// The lattice marks of one block: (n + 1) x (n + 1) crosses of arm 1, column
// by column.
void LatticeMarks(gdi::Canvas& c, gdi::Point o, int bp, int n) {
  thread_local std::vector<gdi::Point> marks;
  marks.clear();
  // Multiplying before dividing keeps the rounding from adding up, and the last mark lands exactly
  // on the far edge: with bp 30 and n 8, step 3 lies at 90 / 8 = 11 and step 8 at 30.
  for (int a = 0; a <= n; ++a)
    for (int b = 0; b <= n; ++b) marks.push_back({o.x + bp * a / n, o.y + bp * b / n});
  c.Crosses(marks, 1);
}

// The Greek letters of marks 4..6 as the text painter writes them: the
// two-byte character in the 240 x 400 sheet-unit box, half-width size.
void DrawLetter(int surface, int sheetX, int sheetY, unsigned char trail) {
  gdi::Canvas* c = SheetCanvas(surface);
  if (!c) return;
  const sheets::SheetView& v = sheets::View(surface);
  const int zd = std::max(1, v.ZoomDivisor);
  gdi::Font f;
  f.face = text::FontNameFromCode(96);
  f.height = -(400 / zd);
  f.width = (240 / zd) / 2;
  c->SetFont(f);
  c->SetTextColor(static_cast<gdi::ColorRef>(BlockMode.BlockTextColorInUse) & 0xFFFFFF);
  c->SetBkMode(gdi::BkMode::Transparent);
  const char bytes[2] = {static_cast<char>(0x83), static_cast<char>(trail)};
  c->TextOut((sheetX - v.OriginX) / zd, (sheetY - v.OriginY) / zd, std::string_view(bytes, 2));
}

// Mode-2 pass: the Free Mode elements that may lie under the cell.
void RedrawFreeElementsInRect(int s) {
  for (int k = 1; k <= 4; ++k)
    if (gdi::Canvas* c = SheetCanvas(k)) c->SetBrushStyle(gdi::BrushStyle::Clear);
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const sheets::SheetView& v = sheets::View(s);
  const int zd = std::max(1, v.ZoomDivisor);
  const gdi::Rect& r = BlockMode.FreeRedrawRect;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  const int lastSelected = freeedit::Edit.LastPickedElement;
  // Row 0 is left out because it holds the print frame, which DrawPaperOutline draws.
  for (int e = 1; e < count; ++e) {
    const freedata::FreeDataElement& el = st.At(s, e);
    if (el.State < 0 || !d.LayerVisible[el.Layer]) continue;
    const int kind = el.Kind;
    if (kind == 51) continue;
    bool always = false;
    switch (kind) {
      case 37: case 38: case 42: case 60: case 93: case 107: case 108: always = true; break;
      default: break;
    }
    if (!always) {
      int minX, minY, maxX, maxY;
      if (freedata::IsVertexChainKind(kind)) {
        // A chain is handled once, at its row with Param1 equal to 1; Param2 tells how many rows
        // from there belong to it. The other rows are passed over, and the inner loop also stops
        // at count.
        if (el.Param1 != 1) continue;
        // These start values can make the box too large but not too small: a chain wholly at
        // negative x keeps maxX at 0, so it may be redrawn needlessly but is not missed.
        minX = minY = 1000000;
        maxX = maxY = 0;
        const int n = el.Param2;
        for (int i = e; i <= e + n - 1 && i < count; ++i) {
          const freedata::FreeDataElement& p = st.At(s, i);
          minX = std::min(minX, p.X1);
          maxX = std::max(maxX, p.X1);
          minY = std::min(minY, p.Y1);
          maxY = std::max(maxY, p.Y1);
        }
      } else {
        minX = el.X1;
        minY = el.Y1;
        maxX = el.X2;
        maxY = el.Y2;
      }
      const int x1 = (minX - v.OriginX) / zd, x2 = (maxX - v.OriginX) / zd;
      const int y1 = (minY - v.OriginY) / zd, y2 = (maxY - v.OriginY) / zd;
      // An element is skipped when both its ends lie beyond the same side, so the ends may come in
      // either order. With r.left 100, x values 90 and 80 skip it, while 300 and 90 keep it in.
      if ((x1 < r.left && x2 < r.left) || (y1 < r.top && y2 < r.top) || (x1 > r.right && x2 > r.right) ||
          (y1 > r.bottom && y2 > r.bottom))
        continue;
    }
    const bool selected = el.State > 0 && el.State != 10;
    int mode = 1;
    // This test has to come before the next one, which would otherwise give the dragged character
    // the picked look of mode 10.
    if (selected && kind == 50 && freeinput::Free.ElementDrag && freeinput::Free.DragMode == 1) {
      // A single character dragged by its body is drawn plain: the drag
      // feedback shows where it goes.
      mode = 1;
    } else if ((selected && kind == 50) || e == lastSelected) {
      // As the full repaint shows them: with the picked-element look.
      mode = 10;
    } else if (selected) {
      SetSheetPenColor(2);
      mode = 2;
    }
    freerender::DrawFreeElement(s, e, mode, 1);
  }
  if (freedata::GroupTable.Allocated()) {
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      const freedata::TPdata& p = freedata::GroupTable.At(g, s);
      if (p.State == 1) freeedit::DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
    }
  }
}

// The five bytes of one block-text line, drawn box by box; a two-byte
// character is written whole at its first box.
void DrawTextLine(int s, gdi::Canvas& c, const char* line, int lineNo, int ox, int oy, int w, int h) {
  const sheets::SheetView& v = sheets::View(s);
  const std::string_view text(line, 5);
  for (size_t i = 0; i < 5;) {
    const size_t len = sjis::CharLength(text, i);
    const char ch = line[i];
    const int x = ox + static_cast<int>(i) * w, y = oy + lineNo * h;
    // Marks are looked up for one-byte characters alone, since in Shift-JIS the codes of '@' and
    // the backslash can also be the second byte of a two-byte character.
    if (len == 1 && ch != ' ') {
      const unsigned char u = static_cast<unsigned char>(ch);
      const int mark = BlockTextMarkOf(ch);
      if (mark >= 0 && mark <= 3) {
        DrawBlockTextMark(s, x, y, mark);
      } else if (mark >= 4) {
        // Arrows take pixels but letters take sheet units, so the position is converted back here,
        // and DrawLetter undoes it exactly: x 37 with divisor 10 and origin 500 becomes 870, then
        // 37 again.
        DrawBlockTextMark(s, x * v.ZoomDivisor + v.OriginX, y * v.ZoomDivisor + v.OriginY, mark);
        // DrawLetter has put its own font on the canvas; the rest of the line needs the block text
        // font again.
        SetBlockTextFont(s, BlockMode.BlockTextColorInUse);
      } else if (!sjis::IsLeadByte(u)) {
        c.TextOut(x, y, text.substr(i, 1));
      }
    } else if (len == 2) {
      c.TextOut(x, y, text.substr(i, 2));
    }
    i += len;
  }
}

}  // namespace

int GridKind() { return app::Live.BlockSeparatorStyle; }
uint32_t GridColor() { return static_cast<uint32_t>(app::Environment.BMGCD) & 0xFFFFFF; }
uint32_t LatticeColor() { return static_cast<uint32_t>(app::Environment.BMGCK) & 0xFFFFFF; }

int BlockTextMarkOf(char c) {
  switch (c) {
    case '@': return 0;
    case '$': return 1;
    case '&': return 2;
    case '\\': return 3;
    case '!': return 4;
    case '"': return 5;
    case '?': return 6;
    default: return -1;
  }
}

// Divisors are matched one by one, not by range: 8 and 10 give 8 steps, but 9 falls to the default
// of 2.
int LatticeSteps(int zd) {
  switch (zd) {
    case 1: case 2: case 3: case 5: case 6: case 8: case 10: return 8;
    case 4: case 12: case 15: case 20: case 25: case 30: return 4;
    default: return 2;
  }
}

// Above the first limit the divisors must match exactly as well: 20 gives an arm of 4 for kind 5
// and 2 for the other kinds, while 35 gives 1 for both.
int CornerArm(int kind, int zd) {
  if (kind == 5) {
    if (zd <= 15) return 6;
    if (zd == 20 || zd == 25 || zd == 30 || zd == 40) return 4;
    return 1;
  }
  if (zd <= 8) return 6;
  if (zd == 10 || zd == 12 || zd == 15) return 3;
  if (zd == 20 || zd == 25 || zd == 30) return 2;
  return 1;
}

// Surface 1's colours serve all surfaces. DrawBlockRegionFrame swaps the two line colours there
// while it draws a ghost and then puts them back.
void CopyBlockLineColors() {
  const sheets::SurfaceDocument& d1 = sheets::Doc(1);
  SetLineSpecs(d1.MainLineColor, d1.SubLineColor);
  BlockMode.BlockTextColorInUse = d1.BlockTextColor;
}

void DrawBlockTextMark(int s, int x, int y, int mark) {
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  const int zd = std::max(1, sheets::View(s).ZoomDivisor);
  c->SetPenColor(static_cast<gdi::ColorRef>(BlockMode.BlockTextColorInUse) & 0xFFFFFF);
  struct Seg {
    int n;
    int pts[6][2];
  };
  // Each arrow: its shaft, then its head as one closed line sequence.
  static constexpr Seg kArrows[4][2] = {
      {{2, {{0, 200}, {220, 200}}}, {4, {{220, 200}, {140, 120}, {140, 280}, {220, 200}}}},
      {{2, {{120, 0}, {120, 400}}}, {4, {{120, 400}, {40, 280}, {200, 280}, {120, 400}}}},
      {{2, {{0, 0}, {220, 400}}}, {4, {{220, 400}, {220, 250}, {100, 330}, {220, 400}}}},
      {{2, {{220, 200}, {0, 200}}}, {4, {{0, 200}, {80, 120}, {80, 280}, {0, 200}}}},
  };
  if (mark >= 0 && mark <= 3) {
    for (const Seg& sg : kArrows[mark]) {
      // Offsets are sheet units within the 240 x 400 character box, scaled one by one. Mark 0 at
      // divisor 10 has its shaft from (0, 20) to (22, 20) and its head through (14, 12) and (14,
      // 28).
      c->MoveTo(x + sg.pts[0][0] / zd, y + sg.pts[0][1] / zd);
      for (int i = 1; i < sg.n; ++i) c->LineTo(x + sg.pts[i][0] / zd, y + sg.pts[i][1] / zd);
    }
  } else if (mark >= 4 && mark <= 6) {
    static constexpr unsigned char kTrail[3] = {0xD3, 0xCA, 0xB6};
    DrawLetter(s, x, y, kTrail[mark - 4]);
  }
}

void DrawCellDots(int s) {
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  const sheets::SheetView& v = sheets::View(s);
  const int zd = v.ZoomDivisor, bp = v.BlockPixels;
  const gdi::Point o = TransformOrigin();
  const int kind = GridKind();
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  if (kind == 5 && zd < 50) {
    const int n = LatticeSteps(zd);
    c->SetPenColor(LatticeColor());
    LatticeMarks(*c, o, bp, n);
  }
  const int h = CornerArm(kind, zd);
  c->SetPenColor(GridColor());
  // All four corners are drawn, including those shared with the neighbours, because the paper
  // rectangle reaches one pixel into the next cells and covers them.
  const gdi::Point corners[4] = {{o.x, o.y}, {o.x + bp, o.y}, {o.x, o.y + bp}, {o.x + bp, o.y + bp}};
  c->Crosses(corners, h);
}

void DrawCellMesh(int s) {
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  const sheets::SheetView& v = sheets::View(s);
  const int zd = v.ZoomDivisor, bp = v.BlockPixels;
  const gdi::Point o = TransformOrigin();
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenColor(GridColor());
  const gdi::Brush keep = c->GetBrush();
  // With a clear brush the rectangle draws just its outline; a solid one would cover the parts and
  // text already painted.
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->Rectangle(o.x, o.y, o.x + bp + 1, o.y + bp + 1);
  c->SetBrush(keep);
  if (GridKind() == 3 && zd < 70) {
    const int n = LatticeSteps(zd);
    c->SetPenColor(LatticeColor());
    LatticeMarks(*c, o, bp, n);
  }
}

void DrawBlockCell(int column, int row, int s, int mode) {
  if (!sheets::ValidSurface(s) || !ValidCell(column, row)) return;
  sheets::CurrentSurface() = s;
  const sheets::SheetView& v = sheets::View(s);
  const int bp = v.BlockPixels;
  // The result can be negative for a cell partly scrolled out. Column 7 with ScrollColumn 5, 120
  // pixels to the block and a fraction of 30 starts at 2 * 120 - 30 = 210.
  const int ox = (column - v.ScrollColumn) * bp - v.OriginFracX;
  const int oy = (row - v.ScrollRow) * bp - v.OriginFracY;
  SetTransformOrigin(ox, oy);
  gdi::Canvas* c = SheetCanvas(s);
  Grid& g = BlockGrid();

  if (mode == 0 || mode == 2) {
    CopyBlockLineColors();
    if (c) {
      const gdi::ColorRef paper = PaperColor();
      c->SetPenColor(paper);
      c->SetPenStyle(gdi::PenStyle::Solid);
      c->SetBrushColor(paper);
      c->SetBrushStyle(gdi::BrushStyle::Solid);
      c->Rectangle(ox, oy, ox + bp + 1, oy + bp + 1);
    }
    SetBlockTextFont(s, BlockMode.BlockTextColorInUse);
  }

  for (int level = 0; level < PartLevelCount; ++level) {
    const BlockCell& cell = g.Cell(s, level, column, row);
    if (cell.Part == 0) continue;
    LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
    DrawCellPartOn(s, column, row, cell.Part, s);
  }
  // Clears the orientation and offset of the last part drawn, so that they do not carry over into
  // later drawing.
  ResetCellTransform();

  SetBlockTextFont(s, BlockMode.BlockTextColorInUse);
  if (c) {
    const int zd = std::max(1, v.ZoomDivisor);
    // Both divisions round down, so the boxes may not fill the cell: at 1200 sheet units to the
    // block and divisor 25 the cell is 48 pixels, the boxes are 9 x 16, and five of them cover 45.
    const int w = (BlockPitch / zd) / 5, h = (BlockPitch / zd) / 3;
    const CellText& t = g.Text(s, column, row);
    for (int line = 0; line < 3; ++line) {
      const char* p = t.data() + line * 5;
      if (std::string_view(p, 5) == "     ") continue;
      DrawTextLine(s, *c, p, line, ox, oy, w, h);
    }
  }

  // Here the grid goes over parts and text, since the paper has just wiped it from this cell. In
  // mode 1 it is already there, drawn for the whole window before the cells.
  if (mode == 0 || mode == 2) {
    switch (GridKind()) {
      case 1: case 5: DrawCellDots(s); break;
      case 2: case 3: DrawCellMesh(s); break;
      default: break;
    }
  }
  // Comes last so that the elements lie over the new paper and grid. FreeRedrawRect must already
  // hold the area in window pixels; it is not worked out here from the cell.
  if (mode == 2) RedrawFreeElementsInRect(s);
}

}  // namespace block
