/*
 * Writes block drawings as DXF entities: single shapes through DxfBlockWriter, the coordinate
 * rulers of a surface, and its whole grid of cells with their text. The shapes go out on layer 0
 * with colour and linetype set on the entity, and stored y, which grows downward, is flipped on
 * the way. For the grid, a writer is put in parts::DxfWriter while the occupied cells are drawn
 * one by one. That pass borrows global state (current surface, the zoom of view 9, cell transform,
 * writer) and gives it back when it ends.
 */
#include "exchange/dxf_export/dxf_block.h"

#include "block/part_bridge.h"
#include "exchange/dxf_export/dxf_file.h"
#include "exchange/dxf_export/dxf_style.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/printer_info.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace dxfout {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;

void Point(const char* xCode, const char* yCode, const char* zCode, int64_t x, int64_t y) {
  DxfGroupInt(xCode, x);
  DxfGroupY(yCode, y);
  DxfGroup(zCode, "0.0");
}

// A SOLID triangle whose third corner is repeated; the entity line is " 0".
void Solid(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int32_t colour, int lineKind) {
  DxfWriteLine(" 0");
  DxfWriteLine("SOLID");
  DxfEntityStyle(colour, lineKind);
  Point(" 10", " 20", " 30", x1, y1);
  Point(" 11", " 21", " 31", x2, y2);
  Point(" 12", " 22", " 32", x3, y3);
  Point(" 13", " 23", " 33", x3, y3);
}

// Whole degrees, with negative results moved up one turn: -90 becomes 270.
int AngleOf(double dy, double dx) {
  int a = static_cast<int>(Rnd(std::atan2(dy, dx) * 180.0 / std::numbers::pi));
  if (a < 0) a += 360;
  return a;
}

}  // namespace

// Kind 0 and unlisted kinds fall back to CONTINUOUS, so the result is never null.
const char* DxfBlockLinetype(int lineKind) {
  switch (lineKind) {
    case 1: return "HIDDEN";
    case 2: return "DOT";
    case 3: return "DASHDOT";
    case 4: return "DIVIDE";
    case 5: return "DASHED";
    default: return "CONTINUOUS";
  }
}

// Call it right after the entity name and before the coordinates, as the functions here do.
void DxfEntityStyle(int32_t colour, int lineKind) {
  DxfGroup("  8", "0");
  DxfGroup(" 62", DxfColorToAci(colour));
  DxfGroup("  6", DxfBlockLinetype(lineKind));
}

void DxfBlockWriter::DxfBlockLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int lineType) {
  // A white shape leaves no entity at all. The writer's other shape methods open with the same
  // test; text takes no colour and is written regardless.
  if (colour == kWhite) return;
  DxfGroup("0", "LINE");
  DxfEntityStyle(colour, lineType);
  Point(" 10", " 20", " 30", x1, y1);
  Point(" 11", " 21", " 31", x2, y2);
}

void DxfBlockWriter::DxfBlockCircle(int32_t cx, int32_t cy, int32_t r, int32_t colour, int lineType) {
  if (colour == kWhite) return;
  DxfGroup("0", "CIRCLE");
  DxfEntityStyle(colour, lineType);
  Point(" 10", " 20", " 30", cx, cy);
  DxfGroupInt(" 40", r);
}

void DxfBlockWriter::DxfBlockFilledCircle(int32_t cx, int32_t cy, int32_t r, int32_t colour, int lineType) {
  if (colour == kWhite) return;
  // Larger circles get more triangles, so that the straight edges stay small: a radius of 150
  // takes 12 steps of 30 degrees.
  const int segments = r <= 100 ? 8 : r <= 200 ? 12 : 24;
  const double step = 360.0 / segments;
  const std::string cxText = DxfIntText(cx), cyText = DxfYText(cy);
  // The centre is flipped once here, and the corners are then computed with y upward. For r = 150
  // the first one lies 129.9 to the right and 75 above.
  const double fy = double(Dxf.FlipHeight) - cy;
  std::string px = DxfIntText(int64_t{cx} + r), py = cyText;
  for (int m = 1; m <= segments; ++m) {
    const double a = m * step * std::numbers::pi / 180.0;
    std::string nx = DxfReal(cx + r * std::cos(a)), ny = DxfReal(fy + r * std::sin(a));
    DxfWriteLine(" 0");
    DxfWriteLine("SOLID");
    DxfEntityStyle(colour, lineType);
    DxfGroup(" 10", cxText);
    DxfGroup(" 20", cyText);
    DxfGroup(" 30", "0.0");
    DxfGroup(" 11", px);
    DxfGroup(" 21", py);
    DxfGroup(" 31", "0.0");
    DxfGroup(" 12", nx);
    DxfGroup(" 22", ny);
    DxfGroup(" 32", "0.0");
    DxfGroup(" 13", nx);
    DxfGroup(" 23", ny);
    DxfGroup(" 33", "0.0");
    // The finished corner is handed on as text, so neighbouring triangles share exactly the same
    // coordinates. The moves have to follow the last use of nx and ny.
    px = std::move(nx);
    py = std::move(ny);
  }
}

void DxfBlockWriter::DxfBlockSolid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                   int32_t colour, int lineType) {
  if (colour == kWhite) return;
  Solid(x1, y1, x2, y2, x3, y3, colour, lineType);
}

void DxfBlockWriter::DxfBlockFilledQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                        int32_t x4, int32_t y4, int32_t colour, int lineType) {
  if (colour == kWhite) return;
  // Split along the diagonal from corner 1 to corner 3. A single SOLID would need its last two
  // corners in crossed order, and two triangles avoid that.
  Solid(x1, y1, x2, y2, x3, y3, colour, lineType);
  Solid(x3, y3, x4, y4, x1, y1, colour, lineType);
}

void DxfBlockWriter::DxfBlockFilledRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  if (colour == kWhite) return;
  Solid(x1, y1, x2, y1, x2, y2, colour, 0);
  Solid(x2, y2, x1, y2, x1, y1, colour, 0);
}

void DxfBlockWriter::DxfBlockArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                                 int32_t ye, int32_t colour, int lineType, int extra) {
  if (colour == kWhite) return;
  const int64_t cx = (int64_t{x1} + x2) / 2, cy = (int64_t{y1} + y2) / 2;
  // The first two points span the box of the circle, and half its height is the radius. The points
  // xs, ys and xe, ye give directions alone and need not lie on the arc.
  const int64_t r = std::llabs(int64_t{y2} - y1) / 2;
  const int start = AngleOf(double(cy - ys), double(xs - cx)), end = AngleOf(double(cy - ye), double(xe - cx));
  DxfGroup("0", "ARC");
  DxfEntityStyle(colour, lineType);
  Point(" 10", " 20", " 30", cx, cy);
  DxfGroupInt(" 40", r);
  DxfGroupInt(" 50", start);
  DxfGroupInt(" 51", end);
  // Closes the arc to a sector with two radii that run to the given points, in the continuous
  // linetype whatever the arc has.
  if (extra == 1) {
    DxfBlockLine(static_cast<int32_t>(cx), static_cast<int32_t>(cy), xs, ys, colour, 0);
    DxfBlockLine(static_cast<int32_t>(cx), static_cast<int32_t>(cy), xe, ye, colour, 0);
  }
}

void DxfBlockWriter::DxfBlockText(int32_t x, int32_t y, const char* text, int length) {
  if (!text) return;
  // A length of 2 passes two bytes, as for a double-byte character; other values pass one. The
  // text therefore needs at least one readable byte.
  DxfBlockTextEntity(x, y, std::string_view(text, length == 2 ? 2 : 1));
}

// Height, width factor, colour and style are fixed, so callers choose position and wording alone.
void DxfBlockTextEntity(int64_t x, int64_t y, std::string_view text) {
  DxfGroup("0", "TEXT");
  DxfGroup("  8", "0");
  DxfGroup(" 62", "  7");
  DxfGroup("  6", "C6CONTINUOUS");
  Point(" 10", " 20", " 30", x, y);
  DxfGroup(" 40", "320.0");
  DxfGroup(" 41", "0.6");
  DxfGroup("  7", "BIGFONT");
  DxfGroupTextLine("  1", text);
}

void DxfPrintableExtent(int surface, int64_t& width, int64_t& height) {
  constexpr double kVirtualScale = plat::PrinterScaleOf(600);
  constexpr int kVirtualWidth = 4960, kVirtualHeight = 7016;  // A4 at 600 dpi
  const sheets::SurfaceDocument& d = sheets::Doc(surface);
  // The clamp also keeps a ratio of 0 out of the divisions below.
  const int64_t ratio = std::clamp(d.PrintRatio, 10, 500);
  const double res = sheets::Surfaces.PrinterScale > 0 ? sheets::Surfaces.PrinterScale : kVirtualScale;
  // Both page sizes must be set, or both are replaced, so that a stored width is not paired with
  // the default height.
  const bool page = d.PageWidth > 0 && d.PageHeight > 0;
  const int64_t pw = page ? d.PageWidth : kVirtualWidth, ph = page ? d.PageHeight : kVirtualHeight;
  // A ratio of 200 halves the extent: a width of 4960 becomes 2480 before scaling. The first
  // division is in whole numbers and drops its remainder.
  width = static_cast<int64_t>(static_cast<double>((pw * 100 / ratio) * 10000) / res);
  height = static_cast<int64_t>(static_cast<double>((ph * 100 / ratio) * 10000) / res);
}

bool DxfRulersShown(int surface) {
  // The surface is checked first because Doc is read with it right after.
  return sheets::ValidSurface(surface) && sheets::Doc(surface).CoordOriginShown && app::Live.PrintCoordinates;
}

// Checks the surface but not the switches; whether rulers are wanted is answered by
// DxfRulersShown.
void DxfWriteRulers(int surface) {
  if (!sheets::ValidSurface(surface)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(surface);
  constexpr int64_t P = block::BlockPitch;
  const int64_t ox = d.CoordOriginX, oy = d.CoordOriginY;
  int64_t W = 0, H = 0;
  DxfPrintableExtent(surface, W, H);
  const int32_t C = app::Live.CoordLineColor;
  const int style = app::Environment.KSLD;
  const int side = app::Environment.KSXP;
  DxfBlockWriter w;
  auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    w.DxfBlockLine(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                   static_cast<int32_t>(y2), C, 0);
  };
  line(0, oy, W, oy);
  line(ox, 0, ox, H);
  // Division truncates toward zero, so with the origin inside the extent the marks stay inside
  // too: an origin 2.5 pitches from the left gives kx0 = -2.
  const int64_t kx0 = (-ox) / P, kx1 = (W - ox) / P, ky0 = (-oy) / P, ky1 = (H - oy) / P;
  for (int64_t k = kx0; k <= kx1; ++k) {
    const int64_t x = ox + k * P;
    if (style == 0) {
      // Marks on the horizontal axis point up, or down when side is 1, the same side on which the
      // labels below are placed.
      const int64_t s = side == 1 ? -1 : 1;
      line(x, oy - s * 200, x, oy);
    } else if (style == 1) {
      line(x, 0, x, H);
    }
  }
  for (int64_t k = ky0; k <= ky1; ++k) {
    const int64_t y = oy + k * P;
    if (style == 0) line(ox - 200, y, ox, y);
    else if (style == 1) line(0, y, W, y);
  }
  // A drawing scale without numerator has no coordinates to label.
  if (d.ScaleNumerator == 0) return;
  auto label = [&](int64_t k) {
    // Multiplying before dividing keeps the precision. For a scale of 1 to 100, k = -3 gives
    // -3000, and the label reads 3000 because the sign is dropped.
    const int64_t v = k * 10 * d.ScaleDenominator / d.ScaleNumerator;
    return std::to_string(v < 0 ? -v : v);
  };
  // Other values of side leave out the labels of the horizontal axis; the vertical axis is
  // labelled in any case.
  if (side == 0 || side == 1)
    for (int64_t k = kx0; k <= kx1; ++k) {
      const std::string t = label(k);
      const int64_t n = static_cast<int64_t>(t.size());
      // The start moves left by 80 per character, so a label of four digits begins 320 before its
      // mark.
      DxfBlockTextEntity(ox + k * P - 80 * n, side == 0 ? oy - 300 : oy + 650, t);
    }
  for (int64_t k = ky0; k <= ky1; ++k) {
    const std::string t = label(k);
    const int64_t n = static_cast<int64_t>(t.size());
    // Four digits begin 880 left of the axis, so longer numbers start further out instead of
    // running into the 200-long marks.
    DxfBlockTextEntity(ox - 100 * n - 480, oy + k * P + 180, t);
  }
}

void DxfWriteBlockGrid(int surface) {
  if (!block::ValidSurface(surface)) return;
  block::Grid& g = block::BlockGrid();
  // Has to run before UsedExtent, which is read for the loop limits.
  block::FindUsedBlockExtent(surface);
  const block::BlockExtent ext = block::UsedExtent(surface);
  // The clamp keeps the loops within the grid even if the extent reports a column or row outside
  // it.
  const int lastCol = std::clamp(ext.Column, 0, block::LastBlockColumn);
  const int lastRow = std::clamp(ext.Row, 0, block::LastBlockRow);

  const int savedSurface = sheets::Surfaces.CurrentSurface;
  const gdi::Point savedOrigin = block::TransformOrigin();
  sheets::SheetView& view = sheets::View(9);
  const int savedZoom = view.ZoomDivisor;
  DxfBlockWriter writer;
  parts::DxfPartWriter* savedWriter = parts::DxfWriter;
  // Puts the borrowed state back on every way out, exceptions included. It is declared after the
  // writer and so destroyed before it, which means parts::DxfWriter does not outlast the object it
  // points to.
  struct Restore {
    int surface, zoom;
    gdi::Point origin;
    parts::DxfPartWriter* writer;
    ~Restore() {
      block::SetCellOverrides(0, 0);
      block::ResetCellTransform();
      block::SetTransformOrigin(origin.x, origin.y);
      sheets::View(9).ZoomDivisor = zoom;
      sheets::Surfaces.CurrentSurface = surface;
      parts::DxfWriter = writer;
    }
  } restore{savedSurface, savedZoom, savedOrigin, savedWriter};
  sheets::Surfaces.CurrentSurface = 9;
  // With a divisor of 1 the view's zoom does not shrink what is drawn into the file.
  view.ZoomDivisor = 1;
  parts::DxfWriter = &writer;
  for (int r = 0; r <= lastRow; ++r)
    for (int j = 0; j <= lastCol; ++j)
      for (int l = 0; l < block::kLevels; ++l) {
        const block::BlockCell& cell = g.Cell(surface, l, j, r);
        if (cell.Part == 0) continue;
        // Orientation, offset and origin belong to one cell and are set before its part is drawn;
        // otherwise the part would take those of the cell before.
        block::LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
        block::SetTransformOrigin(j * block::BlockPitch, r * block::BlockPitch);
        // The cell's colour and width overrides hold here as on every other
        // output: a part shown red on the screen is red in the file.
        block::DrawCellPartOn(surface, j, r, cell.Part, 9);
      }
  block::ResetCellTransform();

  // Block text: the five characters of one line of every cell side by side,
  // one blank at the end; every run of non-blanks is a word.
  for (int r = 0; r <= lastRow; ++r)
    for (int L = 1; L <= 3; ++L) {
      std::string line;
      line.reserve(static_cast<size_t>(lastCol + 1) * 5 + 1);
      for (int j = 0; j <= lastCol; ++j) line.append(g.Text(surface, j, r).data() + 5 * (L - 1), 5);
      line.push_back(' ');
      size_t t = 0;
      while (t < line.size()) {
        if (line[t] == ' ' || line[t] == '\0') {
          ++t;
          continue;
        }
        // A word may run across cell borders and is then written as one TEXT entity.
        size_t e = t;
        while (e < line.size() && line[e] != ' ' && line[e] != '\0') ++e;
        DxfBlockTextEntity(static_cast<int64_t>(t) * 240, int64_t{r} * block::BlockPitch + 400 * L,
                           std::string_view(line).substr(t, e - t));
        t = e;
      }
    }
}

}  // namespace dxfout
