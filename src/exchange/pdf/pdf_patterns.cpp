/*
 * Turns hatched shapes into PDF tiling patterns and the streams that paint with them. A first pass
 * lists the shapes of a sheet in PdfPatterns; a second walks that list, splits each shape's hatch
 * code into its digits, writes the pattern tile unless an equal one exists, and then writes the
 * shape's outline as a fill stream. The list has to be gathered before the objects are written,
 * because an entry's position in it gives the pattern its name and the second pass stores the
 * object numbers back into the entry. Tiles are drawn in multiples of a pitch, outlines in page
 * points.
 */
#include "exchange/pdf/pdf_patterns.h"

#include "exchange/pdf/pdf_bezier.h"
#include "exchange/pdf/pdf_colors.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_rotate.h"
#include "model/spline.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace pdf {
namespace {

bool Hatched(int kind) {
  return (kind >= 152 && kind <= 159) || (kind >= 161 && kind <= 165) || kind == 170 || kind == 171 || kind == 180;
}

// Null stands for no store, an unknown surface or an index out of range, so callers test one
// pointer instead of three conditions.
const freedata::FreeDataElement* At(int s, int i) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !sheets::ValidSurface(s) || !st.ValidIndex(i)) return nullptr;
  return &st.At(s, i);
}

void Rgb(std::string& o, int32_t colour, const char* op) {
  // Red sits in the lowest byte: a resolved colour of 255 gives full red with no green or blue.
  // The operator decides the use, "RG" for strokes and "rg" for fills.
  const uint32_t c = static_cast<uint32_t>(PdfResolveColor(colour));
  o += F13((c & 0xFF) / 255.0) + " " + F13(((c >> 8) & 0xFF) / 255.0) + " " + F13(((c >> 16) & 0xFF) / 255.0) + " " +
       op + "\n";
}

// Tile drawing in multiples of the pitch. The tile's box cuts a stroke
// that runs along one of its edges to the half inside, and the next tile
// has nothing on its side of that edge: such a stroke is drawn once more
// along the opposite edge, so that the two halves make the whole line.
struct Tile {
  std::string& o;
  double p;
  double w = 0, h = 0;  // the tile's size in multiples of the pitch
  double at[2] = {0, 0};
  // Filled by L through Edge and written by the next S; they wait because a new "m" in the middle
  // of a path would break the figure being drawn.
  std::vector<std::array<double, 4>> twins;
  // Leaves the current point alone, so S can write twins with it without disturbing at.
  void Point(double a, double b, const char* op) {
    o += Fixed(a * p, 4, 3) + " " + Fixed(b * p, 4, 3) + " " + op + "\n";
  }
  void M(double a, double b) {
    Point(a, b, "m");
    at[0] = a, at[1] = b;
  }
  void L(double a, double b) {
    Point(a, b, "l");
    // Has to come before at is moved, since at still holds the start of this segment.
    Edge(at[0], at[1], a, b);
    at[0] = a, at[1] = b;
  }
  // Curves are not checked for edges; only straight segments get twins.
  void C(double a, double b, double c, double d, double e, double f) {
    for (double v : {a, b, c, d, e, f}) o += F42(v * p) + " ";
    o += "c\n";
    at[0] = e, at[1] = f;
  }
  void S() {
    o += "S\n";
    // Each twin is a path of its own after the main stroke. The list is emptied afterwards, or the
    // next stroke would draw them again.
    for (const auto& t : twins) {
      Point(t[0], t[1], "m");
      Point(t[2], t[3], "l");
      o += "S\n";
    }
    twins.clear();
  }
  // A filled figure is cut exactly at the edge: no twins.
  void F() {
    o += "f\n";
    twins.clear();
  }
  void Line(double a, double b, double c, double d) {
    M(a, b);
    L(c, d);
    S();
  }
  // The twin of a stroke from (a, b) to (c, d) that lies on an edge.
  void Edge(double a, double b, double c, double d) {
    // Exact comparison works because the coordinates are small literals that a double holds
    // exactly. In a tile of height 1 the level stroke (0, 0) to (1, 0) gets the twin (0, 1) to (1,
    // 1).
    const bool upright = a == c && b != d && (a == 0 || a == w);
    const bool level = b == d && a != c && (b == 0 || b == h);
    if (upright) twins.push_back({w - a, b, w - c, d});
    if (level) twins.push_back({a, h - b, c, h - d});
  }
};

// Tile size in multiples of the pitch; 0 for kinds without a tile.
double TileSize(int kind, bool y) {
  // With y the height, otherwise the width: kind 7 is 4 wide and 2 high. The sizes have to stay in
  // step with the coordinates in TileContent, as they set both the step between tiles and the
  // edges that Edge looks for.
  switch (kind) {
    case 1: case 3: case 4: case 5: case 6: return 1;
    case 2: case 8: case 9: case 10: case 14: case 16: case 17: return 2;
    case 7: return y ? 2 : 4;
    case 11: return y ? 1 : 2;
    case 12: case 20: return 3;
    case 13: return y ? 4 : 2;
    case 15: return 6;
    case 18: case 19: case 21: case 22: return 4;
    case 24: return 2.5;
    default: return 0;
  }
}

double Pitch(int surface, int spacing, int kind) {
  const int ratio = sheets::ValidSurface(surface) ? std::clamp(sheets::Doc(surface).PrintRatio, 10, 500) : 100;
  // The product is divided as an integer, so fractions drop out before the scaling to points:
  // ratio 33 with spacing 1 gives 396 / 100 = 3. A spacing of 0 gives pitch 0, which
  // PdfHatchPatternCell turns into its empty tile.
  double p = static_cast<double>(static_cast<int64_t>(ratio) * spacing * 12 / 100) * kPdfUnit;
  if (kind == 24) p *= 1.4;
  return p;
}

// Draws one tile from (0, 0) to its TileSize. The caller has already set the stroke colour and
// line width.
void TileContent(Tile& t, int kind, int32_t colour) {
  switch (kind) {
    case 2:
      // The squares are filled, not stroked, and the caller sets only the stroke colour.
      Rgb(t.o, colour, "rg");
      t.M(1, 0); t.L(2, 0); t.L(2, 1); t.L(1, 1); t.F();
      t.M(0, 1); t.L(1, 1); t.L(1, 2); t.L(0, 2); t.F();
      break;
    case 3: t.Line(0, 0, 1, 0); break;
    case 4: t.Line(0, 0, 0, 1); break;
    case 5: t.Line(0, 0, 1, 0); t.Line(0, 0, 0, 1); break;
    case 6:
      // A dot: a stroke 0.1 pt long in the middle of the tile. It is written without M and L
      // because its length is in points and must not grow with the pitch.
      t.o += Fixed(t.p / 2, 4, 3) + " " + Fixed(t.p / 2, 4, 3) + " m\n" + Fixed(t.p / 2 + 0.1, 4, 3) + " " +
             Fixed(t.p / 2, 4, 3) + " l\nS\n";
      break;
    case 7:
      t.Line(0, 0, 4, 0); t.Line(0, 1, 4, 1); t.Line(1, 2, 1, 1); t.Line(3, 2, 3, 1); t.Line(2, 1, 2, 0);
      t.Line(4, 1, 4, 0);
      break;
    case 8: t.Line(0, 1, 1, 0); t.Line(0, 2, 2, 0); t.Line(1, 2, 2, 1); break;
    case 9: t.Line(0, 1, 1, 2); t.Line(0, 0, 2, 2); t.Line(1, 0, 2, 1); break;
    // The two diagonal kinds laid over each other, which works because all three kinds have the
    // same tile size of 2.
    case 10: TileContent(t, 8, colour); TileContent(t, 9, colour); break;
    case 11: t.M(0, 0); t.L(1, 1); t.L(2, 0); t.S(); break;
    case 12: t.Line(0, 1, 2, 1); t.Line(1, 0, 1, 2); break;
    case 13:
      t.M(2, 1); t.L(1, 0); t.L(0, 1); t.L(0, 2); t.L(1, 3); t.L(2, 2); t.S();
      t.Line(1, 3, 1, 4);
      break;
    case 14: t.Line(0, 0, 2, 0); t.Line(0, 1, 2, 1); t.Line(0, 0, 2, 2); t.Line(0, 2, 2, 0); break;
    case 15:
      // Four blocks of three strokes, level and upright by turns, one in each 3 by 3 quarter of
      // the tile.
      for (int i = 0; i < 3; ++i) t.Line(0, i, 2, i);
      for (int i = 0; i < 3; ++i) t.Line(3, i + 3, 5, i + 3);
      for (int i = 0; i < 3; ++i) t.Line(i, 3, i, 5);
      for (int i = 0; i < 3; ++i) t.Line(i + 3, 0, i + 3, 2);
      break;
    case 16:
      // Quarter circles of radius 1: the control points lie 0.56 of the way to the corner, so 0.44
      // is what remains of the 1.
      t.M(0, 1); t.C(0, 0.44, 0.44, 0, 1, 0); t.C(1.56, 0, 2, 0.44, 2, 1); t.S();
      t.M(0, 1); t.C(0.56, 1, 1, 1.44, 1, 2); t.S();
      t.M(1, 2); t.C(1, 1.44, 1.44, 1, 2, 1); t.S();
      break;
    case 17: t.M(0, 2); t.L(0, 1); t.L(1, 1); t.L(1, 0); t.L(2, 0); t.S(); break;
    case 18:
      t.M(0, 1); t.C(0, 0.44, 0.44, 0, 1, 0); t.C(1.56, 0, 2, 0.44, 2, 1); t.C(2, 1.56, 1.56, 2, 1, 2);
      t.C(0.44, 2, 0, 1.56, 0, 1); t.S();
      t.M(2, 3); t.C(2, 2.44, 2.44, 2, 3, 2); t.C(3.56, 2, 4, 2.44, 4, 3); t.C(4, 3.56, 3.56, 4, 3, 4);
      t.C(2.44, 4, 2, 3.56, 2, 3); t.S();
      break;
    case 19: t.Line(0, 3, 2, 3); t.Line(2, 1, 4, 1); t.Line(1, 0, 1, 2); t.Line(3, 2, 3, 4); break;
    case 20:
      // The square's left and lower sides lie on the tile's edges.
      t.o += "0.00 0.00 " + F42(2 * t.p) + " " + F42(2 * t.p) + " re\n";
      // The "re" operator bypasses L, so the twins are asked for by hand; in this tile of size 3
      // they fall on x = 3 and y = 3.
      t.Edge(0, 0, 0, 2);
      t.Edge(0, 0, 2, 0);
      t.S();
      break;
    case 21: t.Line(0, 1, 1, 0); t.Line(0, 0, 1, 1); t.Line(2, 3, 3, 2); t.Line(2, 2, 3, 3); break;
    case 22:
      t.M(2, 1); t.C(2, 1.56, 1.56, 2, 1, 2); t.C(0.44, 2, 0, 1.56, 0, 1); t.S();
      t.M(2, 1); t.C(2, 0.44, 2.44, 0, 3, 0); t.C(3.56, 0, 4, 0.44, 4, 1); t.S();
      t.M(4, 3); t.C(4, 3.56, 3.56, 4, 3, 4); t.C(2.44, 4, 2, 3.56, 2, 3); t.S();
      t.M(0, 3); t.C(0, 2.44, 0.44, 2, 1, 2); t.C(1.56, 2, 2, 2.44, 2, 3); t.S();
      break;
    case 24:
      // Strokes that leave the tile on one side go on from the opposite one: (0, 1.5) to (1, 2.5)
      // continues as (1, 0) to (2.5, 1.5) in the tile above. Changing one end means changing its
      // partner.
      t.Line(0, 1.5, 1, 2.5); t.Line(0, 1.25, 1.25, 2.5); t.Line(0, 0.25, 2.25, 2.5); t.Line(0, 0, 2.5, 2.5);
      t.Line(1, 0, 2.5, 1.5); t.Line(1.25, 0, 2.5, 1.25); t.Line(2.25, 0, 2.5, 0.25);
      break;
    default: break;
  }
}

// The fill paths.
struct Path {
  // Coordinates arrive in page points here and are not scaled, unlike those of Tile.
  std::string& o;
  void M(double x, double y) { AppendPoint(o, x, y, "m"); }
  void L(double x, double y) { AppendPoint(o, x, y, "l"); }
  void C(double a, double b, double c, double d, double e, double f) {
    for (double v : {a, b, c, d, e, f}) o += F42(v) + " ";
    o += "c\n";
  }
};

}  // namespace

// The hatch code of a shape, as decimal digits that WritePdfPatternObjects takes apart. Kind 180
// keeps it in the LineStyle of the element that follows, the others in their own Param3. A missing
// element gives 0, which has no tile.
int32_t PdfPatternCode(int surface, int element) {
  const freedata::FreeDataElement* e = At(surface, element);
  if (!e) return 0;
  if (e->Kind == 180) {
    const freedata::FreeDataElement* next = At(surface, element + 1);
    return next ? next->LineStyle : 0;
  }
  return e->Param3;
}

void GatherPdfPatterns(int window) {
  PdfPatterns.clear();
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !sheets::ValidSurface(window)) return;
  const int count = st.ElementCount[static_cast<size_t>(window)];
  for (int i = 0; i < count && i <= st.MaxFreeData; ++i) {
    const freedata::FreeDataElement& e = st.At(window, i);
    if (e.Deleted() || !Hatched(e.Kind)) continue;
    if (e.Kind == 180 && PdfPatternCode(window, i) % 100 == 25) continue;
    // A chain gets one entry, at the element with Param1 equal to 1, from which PdfPatternFill
    // counts the vertices. Its other elements are passed over, as are chains of fewer than two
    // vertices.
    if (freedata::IsHatchedChainKind(e.Kind) && (e.Param1 != 1 || e.Param2 < 2)) continue;
    // The object numbers are still unknown; WritePdfPatternObjects fills them in.
    PdfPatterns.push_back({i, e.Kind == 180, 0, 0});
  }
}

// Mode 0 writes the size entries of the pattern's dictionary, any other mode the content of the
// tile. Both work out the size from the same arguments, so the two calls for one pattern have to
// agree in them.
void PdfHatchPatternCell(std::string& o, int surface, int element, int spacing, int kind, int width, int mode) {
  const freedata::FreeDataElement* e = At(surface, element);
  const double p = Pitch(surface, spacing, kind);
  double xs = TileSize(kind, false) * p, ys = TileSize(kind, true) * p;
  // Kinds without a tile, and no spacing, get an empty tile of one point:
  // a tile of size 0 is refused by readers.
  const bool empty = xs <= 0 || ys <= 0;
  if (empty) xs = ys = 1;
  if (mode == 0) {
    o += "/BBox [0 0 " + Fixed(xs, 4, 3) + " " + Fixed(ys, 4, 3) + "]\n/XStep " + Fixed(xs, 4, 3) + "\n/YStep " +
         Fixed(ys, 4, 3) + "\n";
    return;
  }
  const int32_t colour = e ? e->Color : 0;
  Rgb(o, colour, "RG");
  // The narrowest width is the thinnest line, one pixel of the device, as
  // the sheet window and the printer draw it (with a pen of one pixel);
  // 0.11 pt, less than a pixel of a page shown at less than 650 dpi, is a
  // line or a dot that a reader showing the page smaller draws as a faint
  // shade or leaves out.
  o += F12(width == 1 ? 0.0 : width * 0.11) + " w\n";
  // The content then holds only the colour and the width, and the pattern paints nothing.
  if (empty) return;
  // The size is passed unscaled, because Edge compares it with coordinates in multiples of the
  // pitch.
  Tile t{o, p, TileSize(kind, false), TileSize(kind, true)};
  TileContent(t, kind, colour);
}

// Writes the outline of one shape and the operator that paints it. The caller has already selected
// the pattern as fill colour, so only the stroke colour is set here.
void PdfPatternFill(std::string& o, int surface, int element, int outline) {
  const freedata::FreeDataElement* e = At(surface, element);
  if (!e) return;
  Rgb(o, e->Color, "RG");
  const bool stroke = outline == 1;
  // "B" strokes the path as it stands, while "b" first closes it with a straight line; the kinds
  // whose path may end away from its start use the second. Without an outline "f" serves both, as
  // filling closes a path by itself.
  const char* paintBox = stroke ? "B\n" : "f\n";
  const char* paintOther = stroke ? "b\n" : "f\n";
  const double X1 = PdfX(e->X1), Y1 = PdfY(e->Y1), X2 = PdfX(e->X2), Y2 = PdfY(e->Y2);
  const double cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  Path p{o};
  // Builds the path in the unrotated box and sends each point through map, so the upright and the
  // turned rectangle share it. Param1 and Param2 are the full width and height of the corner
  // ellipse, hence the halves.
  auto roundRect = [&](auto map) {
    const double rx = PdfLength(e->Param1) / 2, ry = PdfLength(e->Param2) / 2;
    double x, y, a, b, c, d;
    auto M = [&](double px, double py) { map(px, py, x, y); p.M(x, y); };
    auto L = [&](double px, double py) { map(px, py, x, y); p.L(x, y); };
    auto C = [&](double p1, double p2, double p3, double p4, double p5, double p6) {
      map(p1, p2, a, b);
      map(p3, p4, c, d);
      map(p5, p6, x, y);
      p.C(a, b, c, d, x, y);
    };
    M(X1 + rx, Y1);
    L(X2 - rx, Y1);
    // The control points are measured from the box corner: with rx = 10 the first lies 4.4 before
    // it, which is 0.56 of the way from the start of the curve.
    C(X2 - 0.44 * rx, Y1, X2, Y1 - 0.44 * ry, X2, Y1 - ry);
    L(X2, Y2 + ry);
    C(X2, Y2 + 0.44 * ry, X2 - 0.44 * rx, Y2, X2 - rx, Y2);
    L(X1 + rx, Y2);
    C(X1 + 0.44 * rx, Y2, X1, Y2 + 0.44 * ry, X1, Y2 + ry);
    L(X1, Y1 - ry);
    C(X1, Y1 - 0.44 * ry, X1 + 0.44 * rx, Y1, X1 + rx, Y1);
  };
  const double angle = e->Param5 * 0.017453292519943295;
  auto rot = [&](double x, double y, double& rx, double& ry) {
    rx = PdfRotateX(x, y, cx, cy, angle);
    ry = PdfRotateY(x, y, cx, cy, angle);
  };
  switch (e->Kind) {
    case 152: case 155: case 156: {
      const double kx = (X2 - cx) * 0.56, ky = (Y1 - cy) * 0.56;
      p.M(X2, cy);
      p.C(X2, cy + ky, cx + kx, Y1, cx, Y1);
      p.C(cx - kx, Y1, X1, cy + ky, X1, cy);
      p.C(X1, cy - ky, cx - kx, Y2, cx, Y2);
      p.C(cx + kx, Y2, X2, cy - ky, X2, cy);
      o += paintBox;
      return;
    }
    case 153:
      // "re" takes the corner (X1, Y2) with width and height, and the height Y1 - Y2 is positive
      // when Y1 is the upper edge on the page.
      o += Fixed(X1, 4, 3) + " " + Fixed(Y2, 4, 3) + " " + Fixed(X2 - X1, 4, 3) + " " + Fixed(Y1 - Y2, 4, 3) + " re\n";
      o += paintBox;
      return;
    case 154:
      roundRect([](double x, double y, double& a, double& b) { a = x; b = y; });
      o += paintBox;
      return;
    case 163: {
      double x, y;
      rot(X1, Y1, x, y); p.M(x, y);
      rot(X2, Y1, x, y); p.L(x, y);
      rot(X2, Y2, x, y); p.L(x, y);
      rot(X1, Y2, x, y); p.L(x, y);
      o += paintOther;
      return;
    }
    case 164:
      roundRect(rot);
      o += paintOther;
      return;
    case 165: {
      const double rx = std::fabs(X2 - X1) / 2, ry = std::fabs(Y1 - Y2) / 2;
      // A polygon with a point at each degree, rotated one by one; the point at 360 falls on the
      // first again.
      for (int i = 0; i <= 360; ++i) {
        double x, y;
        rot(cx + std::cos(i * 0.017453292519943295) * rx, cy + std::sin(i * 0.017453292519943295) * ry, x, y);
        i == 0 ? p.M(x, y) : p.L(x, y);
      }
      o += paintOther;
      return;
    }
    case 180: {
      if (PdfPatternCode(surface, element) % 100 == 25) return;
      const freedata::Store& st = freedata::FreeDataStore;
      const int last = st.ElementCount[static_cast<size_t>(surface)] - 1;
      auto drawRecord = [&](const freedata::FreeDataElement& r) {
        // A record carries up to four points, and a pair of zeros is an unused place: 10, 20, 30,
        // 40, 0, 0, 0, 0 adds two lines.
        const int32_t xy[8] = {r.X1, r.Y1, r.X2, r.Y2, r.Param1, r.Param2, r.Param3, r.Param4};
        for (int k = 0; k < 4; ++k)
          if (xy[2 * k] != 0 || xy[2 * k + 1] != 0) p.L(PdfX(xy[2 * k]), PdfY(xy[2 * k + 1]));
      };
      p.M(X1, Y1);
      int i = element + 1;
      // The outer boundary, then each hole; a run without its end record
      // stops at the end of the sheet's elements.
      for (; i <= last && st.At(surface, i).Kind != 182; ++i) drawRecord(st.At(surface, i));
      // Steps over the end record 182, so that i stands on the first hole, if there is one.
      ++i;
      while (i <= last && st.At(surface, i).Kind == 183) {
        p.M(PdfX(st.At(surface, i).X1), PdfY(st.At(surface, i).Y1));
        // The record 183 gives only the start point of the hole, so reading begins behind it and
        // stops at its end record 185.
        for (++i; i <= last && st.At(surface, i).Kind != 185; ++i) drawRecord(st.At(surface, i));
        ++i;
      }
      o += paintBox;
      return;
    }
    default: break;
  }
  if (!freedata::IsHatchedChainKind(e->Kind) || e->Param1 != 1 || e->Param2 < 2 || e->Param4 == 1) return;
  const freedata::Store& st = freedata::FreeDataStore;
  // Cuts the chain at the last slot of the store: from element 98 with MaxFreeData 100 at most 3
  // vertices are read, 98 to 100.
  const int n = std::min<int64_t>(e->Param2, int64_t{st.MaxFreeData} - element + 1);
  // Vertices are counted from 1, and vertex 1 is the element itself.
  auto VX = [&](int v) { return PdfX(st.At(surface, element + v - 1).X1); };
  auto VY = [&](int v) { return PdfY(st.At(surface, element + v - 1).Y1); };
  // The way the chain is closed is stored in its third vertex; shorter chains count as open.
  const int closing = n >= 3 ? st.At(surface, element + 2).Param3 : 0;
  switch (e->Kind) {
    case 157: case 170: {
      const double c = PdfLength(e->Param4);
      p.M(VX(n), VY(n));
      // Without a corner length, or with no inner vertex to round, the chain is drawn straight
      // from the last vertex to the first.
      if (e->Param4 == 0 || n == 2) {
        for (int v = n - 1; v >= 1; --v) p.L(VX(v), VY(v));
        if (closing == 1 && e->Param4 == 0) p.L(VX(n), VY(n));
        o += paintOther;
        return;
      }
      // A rounded corner is drawn as three short lines through four points. With c = 10, the
      // corner at (100, 50), the path coming from the left and turning down, they are (90, 50),
      // (95, 47.07), (97.07, 45) and (Nx, 40).
      const double h = c / 2, q = std::sqrt(2.0) * c / 2;
      double Px = VX(n), Py = VY(n);
      for (int v = n - 1; v >= 2; --v) {
        const double Cx = VX(v), Cy = VY(v), Nx = VX(v - 1), Ny = VY(v - 1);
        double a[8];
        bool hit = false;
        auto set = [&](double a0x, double a0y, double a1x, double a1y, double a2x, double a2y, double a3x,
                       double a3y) {
          const double v8[8] = {a0x, a0y, a1x, a1y, a2x, a2y, a3x, a3y};
          std::copy(v8, v8 + 8, a);
          hit = true;
        };
        // Eight cases: the side arrives level or upright, to within one point, in either
        // direction, and the next vertex lies to either side of it.
        if (std::fabs(Cy - Py) < 1 && Cx > Px && Ny < Cy) set(Cx - c, Cy, Cx - c + h, Cy - c + q, Cx - c + q, Cy - c + h, Nx, Cy - c);
        if (std::fabs(Cy - Py) < 1 && Cx > Px && Ny > Cy) set(Cx - c, Cy, Cx - c + h, Cy + c - q, Cx - c + q, Cy + c - h, Nx, Cy + c);
        if (std::fabs(Cy - Py) < 1 && Cx < Px && Ny < Cy) set(Cx + c, Cy, Cx + c - h, Cy - c + q, Cx + c - q, Cy - c + h, Nx, Cy - c);
        if (std::fabs(Cy - Py) < 1 && Cx < Px && Ny > Cy) set(Cx + c, Cy, Cx + c - h, Cy + c - q, Cx + c - q, Cy + c - h, Nx, Cy + c);
        if (std::fabs(Cx - Px) < 1 && Cy < Py && Nx > Cx) set(Cx, Cy + c, Cx + c - q, Cy + c - h, Cx + c - h, Cy + c - q, Cx + c, Ny);
        if (std::fabs(Cx - Px) < 1 && Cy < Py && Nx < Cx) set(Cx, Cy + c, Cx - c + q, Cy + c - h, Cx - c + h, Cy + c - q, Cx - c, Ny);
        if (std::fabs(Cx - Px) < 1 && Cy > Py && Nx > Cx) set(Cx, Cy - c, Cx + c - q, Cy - c + h, Cx + c - h, Cy - c + q, Cx + c, Ny);
        if (std::fabs(Cx - Px) < 1 && Cy > Py && Nx < Cx) set(Cx, Cy - c, Cx - c + q, Cy - c + h, Cx - c + h, Cy - c + q, Cx - c, Ny);
        if (hit) {
          for (int k = 0; k < 4; ++k) p.L(a[2 * k], a[2 * k + 1]);
          // The next side starts at the end of the rounding. That point already has the x or y of
          // the next vertex, so the test for a level or upright side holds there too.
          Px = a[6];
          Py = a[7];
        } else {
          // A corner the rounding does not cover stays sharp.
          p.L(Cx, Cy);
          Px = Cx;
          Py = Cy;
        }
      }
      p.L(VX(1), VY(1));
      o += paintOther;
      return;
    }
    case 158: {
      // The spline state is shared with the rest of the program, so the knots are saved here and
      // put back at the end.
      freedata::SplineState& sp = freedata::Spline;
      // One place is kept free for the knot that closes the curve; vertices beyond that are left
      // out.
      const int places = std::min(n, freedata::kSplineMaxKnots - 1);
      const auto savedX = sp.KnotX, savedY = sp.KnotY;
      for (int v = 1; v <= places; ++v) {
        sp.KnotX[static_cast<size_t>(v)] = static_cast<int32_t>(std::nearbyint(VX(v)));
        sp.KnotY[static_cast<size_t>(v)] = static_cast<int32_t>(std::nearbyint(VY(v)));
      }
      int knots = places;
      if (closing == 1) {
        // A closed curve gets its first knot once more as the last one.
        sp.KnotX[static_cast<size_t>(places + 1)] = sp.KnotX[1];
        sp.KnotY[static_cast<size_t>(places + 1)] = sp.KnotY[1];
        knots = places + 1;
      }
      // Has to follow the filling of the knots and come before the first SplinePoint.
      freedata::SplineSetup(knots);
      double sx = 0, sy = 0;
      // 101 points with the parameter running from 1 down to 0. SplinePoint leaves each in ResultX
      // and ResultY, and the first is kept in sx and sy as the start of the path.
      for (int i = 100; i >= 0; --i) {
        freedata::SplinePoint(i / 100.0);
        if (i == 100) {
          sx = sp.ResultX;
          sy = sp.ResultY;
          p.M(sx, sy);
        } else {
          p.L(sp.ResultX, sp.ResultY);
        }
      }
      // This closing goes by way of an extra point, kept in X2 and Y2 of the third vertex, and
      // then back to the start.
      if (closing == 2) {
        const freedata::FreeDataElement& v3 = st.At(surface, element + 2);
        p.L(std::nearbyint(PdfX(v3.X2)), std::nearbyint(PdfY(v3.Y2)));
        p.L(sx, sy);
      }
      sp.KnotX = savedX;
      sp.KnotY = savedY;
      o += paintOther;
      return;
    }
    case 159: {
      // PdfArcPiece writes to Pdf.File only while ArcToFile is on, and otherwise to Pdf.Content.
      // Both are shared state and are restored below, or later arcs would land in the wrong place.
      const bool saved = Pdf.ArcToFile;
      std::string* savedFile = Pdf.File;
      // The arcs go into o, as the rest of the fill stream.
      Pdf.File = &o;
      Pdf.ArcToFile = true;
      p.M(VX(n), VY(n));
      // A half circle over the line from a to b, counter-clockwise: from (0, 0) to (10, 0) it has
      // its centre at (5, 0) and passes below. Two equal points write nothing.
      auto arc = [&](double ax, double ay, double bx, double by) {
        const double r = std::hypot(bx - ax, by - ay) / 2, mx = (ax + bx) / 2, my = (ay + by) / 2;
        PdfEllipseArcPath(0, mx - r, my + r, mx + r, my - r, ax, ay, bx, by);
      };
      for (int v = n - 1; v >= 1; --v) arc(VX(v + 1), VY(v + 1), VX(v), VY(v));
      if (closing == 1) arc(VX(1), VY(1), VX(n), VY(n));
      Pdf.ArcToFile = saved;
      Pdf.File = savedFile;
      o += paintOther;
      return;
    }
    case 171:
      PdfPolylineElement(&o, surface, element, 4);
      o += paintOther;
      return;
    default: return;
  }
}

// Needs the list from GatherPdfPatterns for the same window, and Pdf.File set. If the first
// pattern is object 10, its length is 11, the shared resources 12, the first fill 13 and its
// length 14; a second shape with the same tile adds only 15 and 16.
void WritePdfPatternObjects(int window) {
  std::string& f = *Pdf.File;
  uint32_t resources = 0;
  // Shapes of one hatch style (every digit of the code) whose tiles come out
  // alike share one pattern object and its length: the tile depends on the
  // style and the colour only, never on the shape. Each shape keeps its own
  // name and fill stream.
  std::unordered_map<std::string, uint32_t> written;
  std::string tile;
  for (size_t n = 0; n < PdfPatterns.size(); ++n) {
    PdfPatternEntry& entry = PdfPatterns[n];
    const int32_t code = PdfPatternCode(window, entry.Element);
    // Digits are read from the right in pairs: 1020503 means kind 3, spacing 5, width 2 and
    // outline 1.
    const int kind = code % 100, spacing = (code % 10000) / 100, width = (code % 1000000) / 10000;
    const int outline = (code % 10000000) / 1000000;
    tile.clear();
    PdfHatchPatternCell(tile, window, entry.Element, spacing, kind, width, 0);
    // The buffer holds the dictionary entries up to here and the tile's content after it.
    const size_t box = tile.size();
    PdfHatchPatternCell(tile, window, entry.Element, spacing, kind, width, 1);
    // The 0 only holds the place until the object number is known; added tells whether this tile
    // is new.
    const auto [same, added] = written.try_emplace(tile + '\n' + std::to_string(code), 0);
    if (added) {
      const uint32_t N = PdfBeginObject();
      same->second = N;
      // The resources object comes third, after the pattern and its length, so its number is known
      // before it is written. No other object may be begun in between.
      if (n == 0) resources = N + 2;
      f += "<< /Type /Pattern\n/PatternType 1\n/PaintType 1\n/TilingType 1\n";
      f.append(tile, 0, box);
      f += "/Resources " + std::to_string(resources) + " 0 R\n/Length " + std::to_string(N + 1) + " 0 R\n>>\nstream\n";
      f.append(tile, box);
      f += "endstream\n";
      PdfEndObject();
      PdfBeginObject();
      // Only the content counts towards the stream length, not the dictionary entries before it.
      f += std::to_string(tile.size() - box) + "\n";
      PdfEndObject();
      if (n == 0) {
        PdfBeginObject();
        f += "<< /ProcSet [/PDF] >>\n";
        PdfEndObject();
      }
    }
    entry.Object = same->second;
    const uint32_t F = PdfBeginObject();
    entry.Fill = F;
    f += "<< /Length " + std::to_string(F + 1) + " 0 R >>\nstream\n";
    const size_t fillStart = f.size();
    // Names count from 1 in list order, whether or not the pattern object is shared.
    f += "/Pattern cs\n/P" + std::to_string(n + 1) + " scn\n";
    PdfPatternFill(f, window, entry.Element, outline);
    // The length is known only once the fill is written, which is why it goes into an object of
    // its own right after the stream.
    const size_t fillLength = f.size() - fillStart;
    f += "endstream\n";
    PdfEndObject();
    PdfBeginObject();
    f += std::to_string(fillLength) + "\n";
    PdfEndObject();
  }
}

}  // namespace pdf
