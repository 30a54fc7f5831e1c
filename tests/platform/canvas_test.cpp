// The drawing surfaces: GDI pixel rules on ImageCanvas, XOR feedback that
// undoes itself, text with the Japanese faces, the call log, the printer
// surface over an image.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_geometry.h"
#include "platform/figure_region.h"
#include "platform/font_substitution.h"
#include "platform/recording_canvas.h"
#include "platform/sjis.h"

namespace {

using namespace gdi;

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kPenColor = Rgb(200, 30, 60);
constexpr ColorRef kBrushColor = Rgb(20, 150, 90);

int CountNot(const ImageCanvas& c, ColorRef bg, Rect in = {0, 0, 1 << 20, 1 << 20}) {
  int n = 0;
  for (int y = std::max(0, in.top); y < std::min(c.Height(), in.bottom); ++y)
    for (int x = std::max(0, in.left); x < std::min(c.Width(), in.right); ++x)
      if (c.GetPixel(x, y) != bg) ++n;
  return n;
}

// Bounding box of the pixels that differ from bg (GDI rectangle).
Rect Extent(const ImageCanvas& c, ColorRef bg) {
  Rect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.GetPixel(x, y) != bg) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r;
}

// A busy background, so that XOR restoring is tested on more than white.
void PaintBackground(ImageCanvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      c.SetPixel(x, y, Rgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 3) & 0xFF));
}

struct Primitive {
  const char* name;
  std::function<void(Canvas&)> draw;
  bool pen = true;            // draws an outline
  bool brush = false;         // fills
  bool severalCalls = false;  // more than one drawing call (wide round ends overlap between calls)
};

const std::vector<Primitive>& Primitives() {
  static const std::vector<Primitive> list = {
      {"LineTo", [](Canvas& c) { c.MoveTo(5, 7); c.LineTo(70, 41); c.LineTo(12, 60); c.LineTo(12, 20); }, true, false, true},
      {"Polyline", [](Canvas& c) {
         const Point p[] = {{4, 4}, {60, 10}, {30, 70}, {75, 75}, {4, 40}};
         c.Polyline(p);
       }, true, false},
      {"PolyBezier", [](Canvas& c) {
         const Point p[] = {{5, 70}, {10, 0}, {60, 90}, {75, 10}};
         c.PolyBezier(p);
       }, true, false},
      {"Arc", [](Canvas& c) { c.Arc(5, 8, 70, 60, 70, 20, 10, 70); }, true, false},
      {"ArcTo", [](Canvas& c) { c.MoveTo(2, 2); c.ArcTo(5, 8, 70, 60, 0, 0, 70, 70); c.LineTo(40, 2); }, true, false, true},
      {"Polygon", [](Canvas& c) {
         const Point p[] = {{10, 5}, {70, 20}, {20, 70}, {60, 60}, {5, 30}};
         c.Polygon(p);
       }, true, true},
      {"Rectangle", [](Canvas& c) { c.Rectangle(8, 6, 67, 55); }, true, true},
      {"RoundRect", [](Canvas& c) { c.RoundRect(8, 6, 67, 55, 24, 14); }, true, true},
      {"Ellipse", [](Canvas& c) { c.Ellipse(8, 6, 68, 55); }, true, true},
      {"Chord", [](Canvas& c) { c.Chord(8, 6, 68, 55, 70, 10, 0, 40); }, true, true},
      {"Pie", [](Canvas& c) { c.Pie(8, 6, 68, 55, 70, 70, 70, 10); }, true, true},
      {"Path", [](Canvas& c) {
         c.BeginPath();
         c.MoveTo(10, 10);
         c.LineTo(60, 12);
         c.Arc(20, 20, 70, 70, 70, 45, 20, 45);
         c.LineTo(10, 60);
         c.CloseFigure();
         c.EndPath();
         c.StrokeAndFillPath();
       }, true, true},
      {"FillPath", [](Canvas& c) {
         c.BeginPath();
         c.Ellipse(5, 5, 60, 50);
         c.Rectangle(30, 20, 75, 75);
         c.EndPath();
         c.FillPath();
       }, false, true},
  };
  return list;
}

struct XorCase {
  size_t primitive;
  PenStyle style;
  int width;
  PenMode mode;
  BrushStyle brush;
};

std::string CaseName(const XorCase& k) {
  return std::string(Primitives()[k.primitive].name) + "/" + Name(k.style) + "/w" + std::to_string(k.width) + "/" +
         Name(k.mode) + "/" + Name(k.brush);
}

void PrepareTools(Canvas& c, const XorCase& k, PenMode mode) {
  c.SetBrush(Brush{kBrushColor, k.brush, {}});
  c.SetPen(Pen{kPenColor, k.width, k.style, mode});
}

// One table: every primitive x pen style x width x XOR/not-XOR x brush.
// (1) Drawn once in XOR it changes exactly the pixels that copy mode paints,
// each by exactly the colour copy mode gives it, so no pixel is touched
// twice; (2) drawn twice it restores a busy image bit for bit.
TEST(ImageCanvas, XorDrawsEachPixelOnceAndUndoesItself) {
  const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                             PenStyle::DashDotDot, PenStyle::Null};
  const int widths[] = {1, 2, 5};
  const PenMode modes[] = {PenMode::Xor, PenMode::NotXor};
  const BrushStyle brushes[] = {BrushStyle::Clear, BrushStyle::Solid, BrushStyle::Cross};
  int cases = 0;
  for (size_t p = 0; p < Primitives().size(); ++p)
    for (PenStyle s : styles)
      for (int w : widths)
        for (PenMode m : modes)
          for (BrushStyle b : brushes) {
            if (s == PenStyle::Null && w != 1) continue;
            const XorCase k{p, s, w, m, b};
            SCOPED_TRACE(CaseName(k));
            ++cases;
            const Primitive& prim = Primitives()[p];
            const bool drawsNothing = !((prim.pen && s != PenStyle::Null) || (prim.brush && b != BrushStyle::Clear));
            ImageCanvas copy(80, 80, kWhite), once(80, 80, kWhite);
            PrepareTools(copy, k, PenMode::Copy);
            prim.draw(copy);
            PrepareTools(once, k, m);
            prim.draw(once);
            if (!(prim.severalCalls && w > 1)) {
              // Where a figure crosses itself, copy mode keeps the last colour
              // and XOR the first, so only the colour set is compared.
              int painted = 0, wrong = 0;
              for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x) {
                  const ColorRef c = copy.GetPixel(x, y);
                  ColorRef got = once.GetPixel(x, y);
                  if (m == PenMode::Xor && got != kWhite) got ^= kWhite;
                  if (c != kWhite) ++painted;
                  const bool ok = c == kWhite ? got == kWhite
                                              : (got == kPenColor || got == kBrushColor);
                  if (!ok) ++wrong;
                }
              EXPECT_EQ(wrong, 0);
              if (!drawsNothing) {
                EXPECT_GT(painted, 20);
              }
            }

            ImageCanvas twice(80, 80);
            PaintBackground(twice);
            const QImage before = twice.Image().copy();
            PrepareTools(twice, k, m);
            prim.draw(twice);
            EXPECT_EQ(twice.Image() == before, drawsNothing);
            prim.draw(twice);
            EXPECT_TRUE(twice.Image() == before);
          }
  EXPECT_GT(cases, 1000);
}

// --- GDI pixel rules -------------------------------------------------------

TEST(ImageCanvas, LineToLeavesOutItsEndPixel) {
  struct L {
    int x0, y0, x1, y1;
  };
  const L lines[] = {{2, 5, 30, 5}, {30, 9, 2, 9}, {7, 1, 7, 30}, {3, 3, 27, 27}, {28, 2, 4, 12}, {5, 30, 9, 2}};
  for (const L& l : lines) {
    SCOPED_TRACE(std::to_string(l.x0) + "," + std::to_string(l.y0) + "->" + std::to_string(l.x1) + "," +
                 std::to_string(l.y1));
    ImageCanvas c(40, 40, kWhite);
    c.MoveTo(l.x0, l.y0);
    c.LineTo(l.x1, l.y1);
    EXPECT_EQ(c.GetPixel(l.x0, l.y0), 0u);
    EXPECT_EQ(c.GetPixel(l.x1, l.y1), kWhite);
    EXPECT_EQ(CountNot(c, kWhite), std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)));
    EXPECT_EQ(c.CurrentPoint(), (Point{l.x1, l.y1}));
  }
  // A polyline draws each joint once and leaves out only its last point;
  // a polygon closes onto its first point.
  ImageCanvas c(40, 40, kWhite);
  const Point p[] = {{2, 2}, {20, 2}, {20, 20}};
  c.Polyline(p);
  EXPECT_EQ(CountNot(c, kWhite), 36);
  EXPECT_EQ(c.GetPixel(20, 2), 0u);
  EXPECT_EQ(c.GetPixel(20, 20), kWhite);
  c.SetBrushStyle(BrushStyle::Clear);
  c.Polygon(p);
  EXPECT_EQ(c.GetPixel(20, 20), 0u);
}

TEST(ImageCanvas, BoxesLeaveOutRightAndBottomEdge) {
  const Rect box{10, 12, 50, 40};
  const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> shapes = {
      {"Rectangle", [&](Canvas& c) { c.Rectangle(box.left, box.top, box.right, box.bottom); }},
      {"Ellipse", [&](Canvas& c) { c.Ellipse(box.left, box.top, box.right, box.bottom); }},
      {"RoundRect", [&](Canvas& c) { c.RoundRect(box.left, box.top, box.right, box.bottom, 16, 10); }},
      {"Chord", [&](Canvas& c) { c.Chord(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0); }},
      {"Pie", [&](Canvas& c) { c.Pie(box.left, box.top, box.right, box.bottom, 1, 1, 1, 1); }},
      {"Arc", [&](Canvas& c) { c.Arc(box.left, box.top, box.right, box.bottom, 5, 5, 5, 5); }},
  };
  for (const auto& [name, draw] : shapes)
    for (bool nullPen : {false, true}) {
      SCOPED_TRACE(std::string(name) + (nullPen ? " null pen" : ""));
      if (nullPen && std::string(name) == "Arc") continue;
      ImageCanvas c(64, 64, kWhite);
      c.SetBrushColor(kBrushColor);
      if (nullPen) c.SetPenStyle(PenStyle::Null);
      draw(c);
      // With a null pen the figure is one pixel smaller in width and height.
      const int cut = nullPen ? 1 : 0;
      EXPECT_EQ(Extent(c, kWhite), (Rect{box.left, box.top, box.right - cut, box.bottom - cut}));
    }
  // The corner ellipse of RoundRect is given by its diameters.
  ImageCanvas c(64, 64, kWhite);
  c.SetBrushStyle(BrushStyle::Clear);
  c.RoundRect(10, 10, 60, 50, 20, 12);
  EXPECT_EQ(c.GetPixel(10, 10), kWhite);
  EXPECT_EQ(c.GetPixel(20, 10), 0u);     // top edge straight from the corner's half width
  EXPECT_EQ(c.GetPixel(12, 10), kWhite);
  EXPECT_EQ(c.GetPixel(10, 16), 0u);     // left edge straight from the corner's half height
  EXPECT_EQ(c.GetPixel(10, 12), kWhite);
  EXPECT_EQ(c.GetPixel(59, 49 - 6), 0u);
}

// A small odd corner ellipse (3 or 5 pixels, as a rounded part box at a
// sheet's zoom gives) keeps all four sides of the box, at one and four
// pixels: the middle points of the ellipse stand at both ends of an edge.
TEST(ImageCanvas, RoundRectWithASmallOddCornerKeepsItsFourSides) {
  for (int width : {1, 4})
    for (int corner : {3, 5}) {
      ImageCanvas c(40, 30, kWhite);
      c.SetPenWidth(width);
      c.SetBrushColor(kWhite);
      c.SetBrushStyle(BrushStyle::Solid);
      c.RoundRect(4, 4, 30, 22, corner, corner);
      for (int y = 8; y <= 17; ++y) {
        EXPECT_EQ(c.GetPixel(4, y), 0u) << width << " " << corner << " left " << y;
        EXPECT_EQ(c.GetPixel(29, y), 0u) << width << " " << corner << " right " << y;
      }
      for (int x = 8; x <= 25; ++x) {
        EXPECT_EQ(c.GetPixel(x, 4), 0u) << width << " " << corner << " top " << x;
        EXPECT_EQ(c.GetPixel(x, 21), 0u) << width << " " << corner << " bottom " << x;
      }
      EXPECT_EQ(c.GetPixel(17, 13), kWhite) << width << " " << corner;  // the inside stays white
    }
}

// A thin outline alone is written straight from a quarter of the loop and
// a line leaving the window is cut while it is walked: the pixels must be
// the whole loop's (a full arc traces it) and the uncut line's, also where
// they leave the canvas and in the XOR modes.
TEST(ImageCanvas, ShortcutOutlinesAndCutLinesKeepTheirPixels) {
  uint32_t seed = 7;
  auto rnd = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  int differing = 0;
  for (int k = 0; k < 300; ++k) {
    const PenMode mode = k % 3 == 0 ? PenMode::Xor : PenMode::Copy;
    const int l = rnd(160) - 50, t = rnd(120) - 50, r = l + 1 + rnd(k < 150 ? 60 : 400), b = t + 1 + rnd(k < 150 ? 60 : 400);
    ImageCanvas outline(100, 80, kWhite), arc(100, 80, kWhite);
    for (ImageCanvas* c : {&outline, &arc}) {
      c->SetPen(Pen{Rgb(255, 0, 0), 1, PenStyle::Solid, mode});
      c->SetBrushStyle(BrushStyle::Clear);
    }
    outline.Ellipse(l, t, r, b);
    arc.Arc(l, t, r, b, r, t, r, t);  // equal rays: the whole ellipse
    differing += outline.Image() != arc.Image();
    EXPECT_EQ(outline.DirtyRect(), arc.DirtyRect());

    // A line over a canvas 300 x 240, seen whole and through one 100 x 80
    // canvas whose origin sits at (100, 80) of it.
    const Point p0{rnd(300), rnd(240)}, p1{rnd(300), rnd(240)};
    ImageCanvas whole(300, 240, kWhite), cut(100, 80, kWhite);
    for (ImageCanvas* c : {&whole, &cut}) c->SetPen(Pen{Rgb(255, 0, 0), 1, PenStyle::Solid, mode});
    whole.MoveTo(p0.x, p0.y);
    whole.LineTo(p1.x, p1.y);
    cut.MoveTo(p0.x - 100, p0.y - 80);
    cut.LineTo(p1.x - 100, p1.y - 80);
    differing += whole.Image().copy(100, 80, 100, 80) != cut.Image();
  }
  EXPECT_EQ(differing, 0);
}

// An outline partly outside the clip box is cut pixel by pixel as it is
// written: inside the box its pixels are those of the whole outline, none
// fall outside it, and the dirty box is the box of the pixels written.
TEST(ImageCanvas, OutlinesCutByTheClipBoxKeepTheirPixelsInside) {
  const Rect clip{20, 15, 80, 65};
  const Rect outlines[] = {
      {10, 30, 40, 50},   // over the left edge
      {19, 30, 40, 50},   // its first column one left of the box
      {50, 5, 70, 25},    // over the top edge
      {50, 14, 70, 25},   // its first row one above the box
      {60, 30, 81, 50},   // its last column one right of the box
      {30, 40, 60, 66},   // its last row one below the box
      {5, 5, 30, 25},     // the top left corner
      {70, 55, 95, 75},   // the bottom right corner
      {10, 10, 90, 70},   // over all four edges
      {-50, -60, 150, 140},  // around the whole box: nothing inside it
  };
  for (const PenMode mode : {PenMode::Copy, PenMode::Xor})
    for (const Rect& o : outlines) {
      SCOPED_TRACE(std::string(Name(mode)) + " " + std::to_string(o.left) + "," + std::to_string(o.top) + "," +
                   std::to_string(o.right) + "," + std::to_string(o.bottom));
      ImageCanvas whole(100, 80, kWhite), cut(100, 80, kWhite);
      for (ImageCanvas* c : {&whole, &cut}) {
        c->SetPen(Pen{kPenColor, 1, PenStyle::Solid, mode});
        c->SetBrushStyle(BrushStyle::Clear);
      }
      cut.SetClipRect(clip);
      cut.TakeDirty();
      whole.Ellipse(o.left, o.top, o.right, o.bottom);
      cut.Ellipse(o.left, o.top, o.right, o.bottom);
      Rect inside{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
      int wrong = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
          const bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          const ColorRef want = in ? whole.GetPixel(x, y) : kWhite;
          wrong += cut.GetPixel(x, y) != want;
          if (in && want != kWhite)
            inside = {std::min(inside.left, x), std::min(inside.top, y), std::max(inside.right, x + 1),
                      std::max(inside.bottom, y + 1)};
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(cut.DirtyRect(), inside.left < inside.right ? inside : Rect{});
    }
}

// A line reaching far outside the canvas takes only the steps inside it:
// the pixels are those of the whole walk that fall inside, and a line
// billions of pixels long is drawn at once.
TEST(ImageCanvas, FarReachingLinesDrawTheirVisiblePixelsOnly) {
  // The walk itself, step by step, as the reference.
  auto walk = [](Point a, Point b, const Rect& clip) {
    std::vector<std::pair<int, int>> px;
    const int64_t dx = std::abs(int64_t{b.x} - a.x), dy = -std::abs(int64_t{b.y} - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int64_t err = dx + dy, x = a.x, y = a.y;
    while (!(x == b.x && y == b.y)) {
      if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) px.emplace_back(int(x), int(y));
      const int64_t e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
    std::sort(px.begin(), px.end());
    return px;
  };
  const struct {
    Point a, b;
  } lines[] = {{{-200000, -70001}, {200000, 70123}}, {{150000, -3}, {-150000, 77}}, {{-13, -90000}, {60, 90001}},
               {{99, 79}, {-250000, -199999}}, {{-300000, 300040}, {300000, -299960}}, {{-5000, 40}, {5000, 41}}};
  for (const PenMode mode : {PenMode::Copy, PenMode::Xor})
    for (const auto& l : lines) {
      ImageCanvas c(100, 80, kWhite);
      c.SetPen(Pen{Rgb(255, 0, 0), 1, PenStyle::Solid, mode});
      c.MoveTo(l.a.x, l.a.y);
      c.LineTo(l.b.x, l.b.y);
      std::vector<std::pair<int, int>> drawn;
      for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 80; ++y)
          if (c.GetPixel(x, y) != kWhite) drawn.emplace_back(x, y);
      EXPECT_EQ(drawn, walk(l.a, l.b, Rect{0, 0, 100, 80})) << l.a.x << "," << l.a.y << " -> " << l.b.x << "," << l.b.y;
    }
  // Across the window from two billion pixels away on either side, at a
  // slope of one half: row (x + 1) / 2 of every column.
  for (const PenMode mode : {PenMode::Copy, PenMode::Xor}) {
    ImageCanvas c(100, 80, kWhite);
    c.SetPen(Pen{Rgb(255, 0, 0), 1, PenStyle::Solid, mode});
    c.MoveTo(-2000000000, -1000000000);
    c.LineTo(2000000000, 1000000000);
    EXPECT_EQ(CountNot(c, kWhite), 100);
    for (int x = 0; x < 100; ++x) EXPECT_NE(c.GetPixel(x, (x + 1) / 2), kWhite) << x;
  }
}

// An arc whose rays both pass between two neighbouring pixels of the
// outline has no pixel on it: it draws nothing, not the whole ellipse.
TEST(ImageCanvas, AnArcBetweenTwoOutlinePixelsDrawsNothing) {
  // Box 0..40 (centre 20,20): the outline pixels east of the centre lie at
  // 0 and about 2.9 degrees; the rays are at about 1.0 and 1.5 degrees.
  ImageCanvas c(41, 41, kWhite);
  c.Arc(0, 0, 41, 41, 1020, 3, 1020, -6);
  EXPECT_EQ(CountNot(c, kWhite, Rect{0, 0, 41, 41}), 0);
  // A little wider, so that it takes the pixel at 0 degrees: that pixel only.
  ImageCanvas d(41, 41, kWhite);
  d.Arc(0, 0, 41, 41, 1020, 21, 1020, 3);
  EXPECT_EQ(CountNot(d, kWhite, Rect{0, 0, 41, 41}), 1);
  EXPECT_NE(d.GetPixel(40, 20), kWhite);
}

TEST(ImageCanvas, ArcsRunCounterClockwiseFromStartRayToEndRay) {
  // Box 0..40 (centre 20,20). The rays point east, north, west and south.
  const Point E{40, 20}, N{20, 0}, W{0, 20}, S{20, 40};
  // Quadrant probes on the circle: upper right, upper left, lower left, lower right.
  const Point probes[4] = {{34, 6}, {6, 6}, {6, 34}, {34, 34}};
  struct A {
    Point s, e;
    bool q[4];
  };
  const A table[] = {
      {E, N, {true, false, false, false}},
      {N, E, {false, true, true, true}},
      {W, E, {false, false, true, true}},
      {S, E, {false, false, false, true}},
      {E, W, {true, true, false, false}},
      {E, E, {true, true, true, true}},  // equal rays: the whole ellipse
  };
  auto near = [](const ImageCanvas& c, Point p, ColorRef bg) {
    return CountNot(c, bg, Rect{p.x - 2, p.y - 2, p.x + 3, p.y + 3}) > 0;
  };
  for (const A& a : table) {
    SCOPED_TRACE(std::to_string(a.s.x) + "," + std::to_string(a.s.y) + " -> " + std::to_string(a.e.x) + "," +
                 std::to_string(a.e.y));
    ImageCanvas arc(41, 41, kWhite);
    arc.Arc(0, 0, 41, 41, a.s.x, a.s.y, a.e.x, a.e.y);
    ImageCanvas pie(41, 41, kWhite);
    pie.SetBrushColor(kBrushColor);
    pie.Pie(0, 0, 41, 41, a.s.x, a.s.y, a.e.x, a.e.y);
    ImageCanvas chord(41, 41, kWhite);
    chord.SetBrushColor(kBrushColor);
    chord.Chord(0, 0, 41, 41, a.s.x, a.s.y, a.e.x, a.e.y);
    for (int q = 0; q < 4; ++q) {
      SCOPED_TRACE(q);
      EXPECT_EQ(near(arc, probes[q], kWhite), a.q[q]);
      // Inside the pie, half way out along the quadrant's diagonal.
      const Point mid{(probes[q].x + 20) / 2, (probes[q].y + 20) / 2};
      EXPECT_EQ(pie.GetPixel(mid.x, mid.y) == kBrushColor, a.q[q]);
      EXPECT_EQ(near(chord, probes[q], kWhite), a.q[q]);
    }
  }
  // Equal rays draw exactly the ellipse's outline.
  ImageCanvas full(41, 41, kWhite), ellipse(41, 41, kWhite);
  full.Arc(0, 0, 41, 41, 3, 9, 3, 9);
  ellipse.SetBrushStyle(BrushStyle::Clear);
  ellipse.Ellipse(0, 0, 41, 41);
  EXPECT_TRUE(full.Image() == ellipse.Image());
  // ArcTo draws a line to the arc's start and moves the point to its end.
  ImageCanvas to(41, 41, kWhite);
  to.MoveTo(0, 0);
  to.ArcTo(0, 0, 41, 41, E.x, E.y, N.x, N.y);
  EXPECT_EQ(to.CurrentPoint(), (Point{20, 0}));
  EXPECT_EQ(to.GetPixel(20, 10), 0u);  // on the line (0,0) -> (40,20)
}

TEST(ImageCanvas, PenStylesDashAndWidePensDrawSolid) {
  // A dotted thin line alternates three pixels on, three off; opaque
  // background fills the gaps.
  ImageCanvas c(40, 4, kWhite);
  c.SetBrushStyle(BrushStyle::Clear);
  c.SetPenStyle(PenStyle::Dot);
  c.MoveTo(0, 1);
  c.LineTo(30, 1);
  std::string row;
  for (int x = 0; x < 12; ++x) row += c.GetPixel(x, 1) == 0 ? '#' : '.';
  EXPECT_EQ(row, "###...###...");
  c.SetBkMode(BkMode::Opaque);
  c.SetBkColor(kBrushColor);
  c.MoveTo(0, 2);
  c.LineTo(30, 2);
  EXPECT_EQ(c.GetPixel(4, 2), kBrushColor);
  // Wider styled pens draw solid with round ends.
  ImageCanvas w(40, 20, kWhite);
  w.SetPen(Pen{0, 5, PenStyle::Dash, PenMode::Copy});
  w.MoveTo(10, 10);
  w.LineTo(30, 10);
  EXPECT_EQ(CountNot(w, kWhite, Rect{10, 8, 31, 13}), 21 * 5);
  EXPECT_EQ(w.GetPixel(8, 10), 0u);   // round cap
  EXPECT_EQ(w.GetPixel(8, 8), kWhite);
  EXPECT_EQ(w.GetPixel(7, 10), kWhite);
}

TEST(ImageCanvas, BrushesFillsAndPolygonRules) {
  ImageCanvas c(40, 40, kWhite);
  c.SetPenStyle(PenStyle::Null);
  c.SetBrushStyle(BrushStyle::Cross);
  c.SetBrushColor(0);
  c.FillRect(Rect{0, 0, 16, 16});
  EXPECT_EQ(c.GetPixel(4, 0), 0u);   // hatch column
  EXPECT_EQ(c.GetPixel(0, 3), 0u);   // hatch row
  EXPECT_EQ(c.GetPixel(1, 1), kWhite);
  // Pattern brush tiled from the brush origin.
  QImage pat(2, 2, QImage::Format_RGB32);
  pat.fill(Qt::white);
  pat.setPixel(0, 0, qRgb(255, 0, 0));
  c.SetBrushPattern(pat);
  c.SetBrushOrg(1, 0);
  c.FillRect(Rect{20, 20, 24, 22});
  EXPECT_EQ(c.GetPixel(21, 20), Rgb(255, 0, 0));
  EXPECT_EQ(c.GetPixel(20, 20), kWhite);
  // A self-crossing star: odd-even leaves the centre empty, winding fills it.
  const Point star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  for (FillMode m : {FillMode::Alternate, FillMode::Winding}) {
    ImageCanvas s(40, 40, kWhite);
    s.SetPenStyle(PenStyle::Null);
    s.SetBrushColor(kBrushColor);
    s.SetPolyFillMode(m);
    s.Polygon(star);
    EXPECT_EQ(s.GetPixel(20, 20) == kBrushColor, m == FillMode::Winding) << Name(m);
    EXPECT_EQ(s.GetPixel(20, 6), kBrushColor);
  }
}

TEST(ImageCanvas, ClipsRegionsAndPaths) {
  ImageCanvas c(60, 60, kWhite);
  c.SetPenStyle(PenStyle::Null);
  c.SetBrushColor(0);
  c.SetClipRect(Rect{10, 10, 20, 20});
  c.FillRect(Rect{0, 0, 60, 60});
  EXPECT_EQ(Extent(c, kWhite), (Rect{10, 10, 20, 20}));
  EXPECT_EQ(c.GetClipBox(), (Rect{10, 10, 20, 20}));
  // A path as the clip; then XOR of a rectangle region leaves the outside.
  c.ClearClip();
  c.FillRect(Rect{0, 0, 60, 60});
  c.BeginPath();
  c.Ellipse(0, 0, 60, 60);
  c.EndPath();
  const Region shape = c.PathToRegion();
  EXPECT_TRUE(shape.Contains(30, 30));
  EXPECT_FALSE(shape.Contains(2, 2));
  const Region outside = Region::Combine(Region::FromRect(0, 0, 60, 60), shape, RegionOp::Xor);
  c.SelectClipRgn(outside);
  c.SetBrushColor(kWhite);
  c.FillRect(Rect{0, 0, 60, 60});
  EXPECT_EQ(c.GetPixel(2, 2), kWhite);
  EXPECT_EQ(c.GetPixel(30, 30), 0u);
  c.ClearClip();
  c.BeginPath();
  c.Rectangle(20, 20, 40, 40);
  c.EndPath();
  c.SelectClipPath(RegionOp::Copy);
  EXPECT_EQ(c.GetClipBox(), (Rect{20, 20, 39, 39}));  // a path box leaves out its right and bottom edge
  EXPECT_FALSE(c.PathOpen());
  // Polygon regions: winding versus alternate.
  const Point star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  EXPECT_FALSE(Region::FromPolygon(star, FillMode::Alternate).Contains(20, 20));
  EXPECT_TRUE(Region::FromPolygon(star, FillMode::Winding).Contains(20, 20));
  EXPECT_TRUE(Region::FromEllipse(0, 0, 20, 10).Contains(10, 5));
  EXPECT_FALSE(Region::FromRoundRect(0, 0, 20, 20, 10, 10).Contains(0, 0));
}

// A path's region on the image canvas comes from the canvas's own scan of
// the figures where their sides allow it; its pixels must be those of the
// plain region (each figure a polygon region, combined by exclusive or),
// and a clip made of it must let through the same pixels. Outlines walked
// pixel by pixel (self-touching, crossing themselves, with holes and
// nested figures), the same zoomed up, concave boxes, open figures closed
// by a long side, figures of one or two points, and shapes the scan leaves
// alone (curves, other slopes, half pixels); the canvas's polygon fill
// rule does not change a path's even-odd rule.
TEST(ImageCanvas, PathRegionsHoldThePixelsOfThePlainRegion) {
  uint32_t seed = 5;
  auto rnd = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  constexpr int kStep[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  // A closed walk of 8-neighbour steps from (x, y), scaled by `zoom`.
  auto walk = [&](std::vector<Point>& out, int x, int y, int steps, int zoom) {
    std::vector<Point> pts{{x, y}};
    int d = rnd(8);
    for (int k = 0; k < steps; ++k) {
      if (rnd(3) == 0) d = (d + rnd(3) + 7) % 8;
      x += kStep[d][0], y += kStep[d][1];
      pts.push_back({x, y});
    }
    // Back to the start, diagonally first.
    while (x != pts[0].x || y != pts[0].y) {
      x += (pts[0].x > x) - (pts[0].x < x), y += (pts[0].y > y) - (pts[0].y < y);
      pts.push_back({x, y});
    }
    for (Point& p : pts) out.push_back({(p.x - pts[0].x) * zoom + pts[0].x, (p.y - pts[0].y) * zoom + pts[0].y});
  };
  struct Figure {
    std::vector<Point> pts;
  };
  std::vector<std::vector<Figure>> cases;
  for (int k = 0; k < 40; ++k) {
    std::vector<Figure> figs(1 + rnd(4));
    for (Figure& f : figs) walk(f.pts, 20 + rnd(80), 20 + rnd(80), 10 + rnd(200), 1 + (k % 5 == 0) * (1 + rnd(2)));
    cases.push_back(figs);
  }
  // Outline with holes inside, as a traced region is stored.
  cases.push_back({{{{10, 10}, {90, 10}, {90, 90}, {10, 90}}}, {{{30, 30}, {40, 30}, {40, 40}, {30, 40}}},
                   {{{60, 20}, {70, 30}, {60, 40}, {50, 30}}}});
  // Concave, with level, upright and diagonal sides; an open figure whose
  // closing side is diagonal; nested and overlapping boxes.
  cases.push_back({{{{5, 5}, {60, 5}, {60, 60}, {40, 40}, {20, 60}, {5, 45}}}});
  cases.push_back({{{{10, 10}, {50, 10}, {50, 50}, {30, 50}}}});
  cases.push_back({{{{0, 0}, {80, 0}, {80, 80}, {0, 80}}}, {{{20, 20}, {60, 20}, {60, 60}, {20, 60}}},
                   {{{40, 40}, {100, 40}, {100, 100}, {40, 100}}}});
  // Figures of one and two points next to a box; negative corners.
  cases.push_back({{{{3, 3}}}, {{{5, 5}, {50, 50}}}, {{{-20, -10}, {30, -10}, {30, 20}, {-20, 20}}}});
  // Left to the plain region: other slopes, and a self-crossing star.
  cases.push_back({{{{10, 10}, {70, 30}, {20, 80}}}});
  cases.push_back({{{{50, 5}, {80, 90}, {5, 35}, {95, 35}, {20, 90}}}});

  int withArea = 0;
  for (size_t n = 0; n < cases.size() + 2; ++n) {
    SCOPED_TRACE(n);
    ImageCanvas c(140, 140, kWhite);
    c.SetPolyFillMode(n % 2 ? FillMode::Winding : FillMode::Alternate);
    c.BeginPath();
    if (n == cases.size()) {
      c.Ellipse(10, 10, 90, 70);  // curves
    } else if (n == cases.size() + 1) {
      c.Rectangle(10, 10, 60, 60);
      c.Ellipse(20, 20, 50, 50);
    } else {
      for (const Figure& f : cases[n]) {
        c.MoveTo(f.pts[0].x, f.pts[0].y);
        for (size_t i = 1; i < f.pts.size(); ++i) c.LineTo(f.pts[i].x, f.pts[i].y);
      }
      c.CloseFigure();
    }
    c.EndPath();
    const QPainterPath path = c.CurrentPath();
    const Region plain = Region::FromPath(path);
    const Region got = c.PathToRegion();
    ASSERT_EQ(got.Box(), plain.Box());
    int inside = 0;
    for (int y = -25; y < 145; ++y)
      for (int x = -25; x < 145; ++x) {
        ASSERT_EQ(got.Contains(x, y), plain.Contains(x, y)) << x << "," << y;
        inside += plain.Contains(x, y);
      }
    withArea += inside > 0;
    // The figures scanned straight from their points, without the path:
    // the same region, or none where the path goes the general way.
    if (n < cases.size()) {
      std::vector<Point> pts;
      std::vector<uint32_t> starts;
      for (const Figure& f : cases[n]) {
        starts.push_back(static_cast<uint32_t>(pts.size()));
        pts.insert(pts.end(), f.pts.begin(), f.pts.end());
      }
      const std::optional<Region> straight = ScannedFiguresRegion(pts, starts);
      // Sides of other slopes take the general way: the open figure's
      // diagonal closing side (case 42) and the last two.
      EXPECT_EQ(straight.has_value(), n != 42 && n + 2 < cases.size());
      if (straight) {
        ASSERT_EQ(straight->Box(), plain.Box());
        for (int y = -25; y < 145; ++y)
          for (int x = -25; x < 145; ++x) ASSERT_EQ(straight->Contains(x, y), plain.Contains(x, y)) << x << "," << y;
      }
    }
    // The same path as the clip of a fill, against a fill clipped by hand.
    c.BeginPath();
    for (const QPolygonF& f : path.toSubpathPolygons()) {
      c.MoveTo(static_cast<int>(f[0].x()), static_cast<int>(f[0].y()));
      for (int i = 1; i < f.size(); ++i) c.LineTo(static_cast<int>(f[i].x()), static_cast<int>(f[i].y()));
    }
    c.EndPath();
    if (n < cases.size()) {
      c.SelectClipPath(RegionOp::Copy);
      c.SetPenStyle(PenStyle::Null);
      c.SetBrushColor(0);
      c.FillRect(Rect{0, 0, 140, 140});
      for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 140; ++x) ASSERT_EQ(c.GetPixel(x, y), plain.Contains(x, y) ? 0u : kWhite) << x << "," << y;
    } else {
      c.AbortPath();
    }
  }
  EXPECT_GT(withArea, 40) << "most figures enclose pixels";
}

// A polygon of four corners of an upright box is filled without the
// general scan; its pixels must be those of the same box given with its
// first corner once more at the end (which the general scan fills): every
// starting corner and direction, boxes of no width or height, over the
// edges, under plain and ragged clips, both fill rules, XOR, a hatch brush
// and with and without the pen.

// Figures handed over as points split at their starts: each split where
// it is asked for, points repeated, figures of one point and points far
// out give what the path of a MoveTo and LineTos gives as a region.
TEST(ImageCanvas, FiguresScannedFromTheirPointsGiveThePathsRegion) {
  const std::vector<Point> box{{10, 10}, {60, 10}, {60, 60}, {10, 60}, {10, 10}};
  const std::vector<Point> hole{{20, 20}, {30, 20}, {30, 30}, {20, 30}};
  const std::vector<Point> diamond{{45, 20}, {55, 30}, {45, 40}, {35, 30}};
  auto join = [](std::initializer_list<const std::vector<Point>*> figs, std::vector<uint32_t>& starts) {
    std::vector<Point> out;
    for (const std::vector<Point>* f : figs) {
      starts.push_back(static_cast<uint32_t>(out.size()));
      out.insert(out.end(), f->begin(), f->end());
    }
    return out;
  };
  const std::vector<Point> repeated{{10, 10}, {10, 10}, {60, 10}, {60, 10}, {60, 60}, {10, 60}, {10, 60}, {10, 10}};
  const std::vector<Point> lone{{70, 70}, {70, 70}};
  const std::vector<Point> two{{5, 5}, {5, 80}, {5, 80}};
  const std::vector<Point> far{{10, 10}, {1000000000, 10}, {1000000000, 60}, {10, 60}};
  // The points the scan takes reach to 10^9 - 1 either way, at every corner.
  const std::vector<Point> reach{{-999999999, 10}, {999999999, 10}, {999999999, 60}, {-999999999, 60}};
  const std::vector<Point> farLeft{{10, 10}, {50, 10}, {50, 60}, {-1000000000, 60}};
  const std::vector<Point> farUp{{10, -1000000000}, {50, 10}, {50, 60}, {10, 60}};
  const std::vector<Point> ends{{INT_MIN, 10}, {50, 10}, {50, INT_MAX}, {10, 60}};
  struct Case {
    const char* what;
    std::vector<Point> points;
    std::vector<uint32_t> starts;
    bool scanned;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, std::initializer_list<const std::vector<Point>*> figs, bool scanned = true) {
    Case c{what, {}, {}, scanned};
    c.points = join(figs, c.starts);
    cases.push_back(std::move(c));
  };
  add("a box with two holes", {&box, &hole, &diamond});
  add("the holes first", {&hole, &diamond, &box});
  add("a box of repeated points", {&repeated, &hole});
  add("a figure of one point repeated and one of two", {&lone, &box, &two});
  add("a hole alone", {&hole});
  add("a corner far out", {&far}, false);
  add("corners as far out as the scan reaches", {&reach, &hole});
  add("a corner far out to the left", {&box, &farLeft}, false);
  add("a corner far out above", {&farUp}, false);
  add("corners at the ends of the coordinates", {&ends}, false);
  // One run of points split into two figures, not one: the box and the hole.
  Case split{"one run split at the hole", {}, {}, true};
  split.points = box;
  split.points.insert(split.points.end(), hole.begin(), hole.end());
  split.starts = {0, static_cast<uint32_t>(box.size())};
  cases.push_back(split);
  cases.push_back({"no figures", {}, {}, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageCanvas canvas(100, 100, kWhite);
    canvas.BeginPath();
    for (size_t f = 0; f < c.starts.size(); ++f) {
      const size_t to = f + 1 < c.starts.size() ? c.starts[f + 1] : c.points.size();
      canvas.MoveTo(c.points[c.starts[f]].x, c.points[c.starts[f]].y);
      for (size_t k = c.starts[f] + 1; k < to; ++k) canvas.LineTo(c.points[k].x, c.points[k].y);
    }
    canvas.CloseFigure();
    canvas.EndPath();
    const std::optional<Region> got = ScannedFiguresRegion(c.points, c.starts);
    ASSERT_EQ(got.has_value(), c.scanned);
    // The path's own region is asked for only where the scan takes the
    // figures: Qt's region of a path reaching the 32-bit limits is not
    // freed whole.
    if (!got) continue;
    const Region want = canvas.PathToRegion();
    EXPECT_EQ(got->Box(), want.Box());
    int wrong = 0;
    for (int y = -5; y < 105; ++y)
      for (int x = -5; x < 105; ++x) wrong += got->Contains(x, y) != want.Contains(x, y);
    EXPECT_EQ(wrong, 0);
  }
}
TEST(ImageCanvas, UprightBoxPolygonsFillAsTheGeneralScanFills) {
  const Rect boxes[] = {{5, 6, 30, 21}, {12, 3, 13, 30}, {4, 10, 36, 10}, {9, 9, 9, 9}, {-8, 25, 50, 47}, {30, 30, 7, 2}};
  const std::optional<Region> clips[] = {
      std::nullopt, Region::FromRect(7, 6, 27, 31),
      Region::Combine(Region::FromRect(0, 0, 14, 40), Region::FromRect(18, 10, 40, 25), RegionOp::Or)};
  int drawn = 0;
  for (const Rect& bx : boxes)
    for (int start = 0; start < 4; ++start)
      for (bool reverse : {false, true})
        for (size_t cl = 0; cl < std::size(clips); ++cl)
          for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE(::testing::Message() << bx.left << "," << bx.top << " start " << start << " reverse "
                                              << reverse << " clip " << cl << " variant " << variant);
            const Point ring[4] = {{bx.left, bx.top}, {bx.right, bx.top}, {bx.right, bx.bottom}, {bx.left, bx.bottom}};
            std::vector<Point> four;
            for (int k = 0; k < 4; ++k) four.push_back(ring[(start + (reverse ? 4 - k : k)) % 4]);
            std::vector<Point> five = four;
            five.push_back(four[0]);
            auto draw = [&](const std::vector<Point>& pts) {
              ImageCanvas c(40, 40);
              PaintBackground(c);
              if (clips[cl]) c.SelectClipRgn(*clips[cl]);
              c.SetPen(Pen{kPenColor, 1, variant == 1 ? PenStyle::Solid : PenStyle::Null,
                           variant == 2 ? PenMode::Xor : PenMode::Copy});
              c.SetBrush(Brush{kBrushColor, variant == 3 ? BrushStyle::Cross : BrushStyle::Solid, {}});
              c.SetPolyFillMode(start % 2 ? FillMode::Winding : FillMode::Alternate);
              c.TakeDirty();
              c.Polygon(pts);
              return std::make_pair(c.Image().copy(), c.DirtyRect());
            };
            const auto got = draw(four), want = draw(five);
            ASSERT_EQ(got.first, want.first);
            EXPECT_EQ(got.second, want.second);
            drawn += !(got.second == Rect{});
          }
  EXPECT_GT(drawn, 100);
}

TEST(ImageCanvas, ArcsContinuedInAPathMakeOneFigure) {
  // Three outward half circles round a triangle, each ArcTo starting where
  // the last ended (its end rounded to whole pixels): one closed figure, so
  // the triangle inside is filled too under the alternate rule.
  ImageCanvas c(400, 300, kWhite);
  c.SetPenStyle(PenStyle::Null);
  c.SetBrushColor(0);
  c.BeginPath();
  c.MoveTo(200, 250);
  c.ArcTo(160, 85, 340, 265, 200, 250, 300, 100);
  c.ArcTo(100, 0, 300, 200, 300, 100, 100, 100);
  c.ArcTo(60, 85, 240, 265, 100, 100, 200, 250);
  c.LineTo(200, 250);
  c.CloseFigure();
  c.EndPath();
  c.FillPath();
  EXPECT_EQ(c.GetPixel(200, 150), 0u);  // the triangle
  EXPECT_EQ(c.GetPixel(200, 50), 0u);   // a bulge
}

// A polyline in a path makes the figure a line to each point makes, element
// for element (repeated points left out), whatever the path held before,
// and the same fill: short figures and the long ones a traced outline gives.
TEST(ImageCanvas, PathPolylinesRecordWhatALineToEachPointRecords) {
  using Pts = std::vector<Point>;
  Pts outline;  // a staircase outline of 40 points back to its start
  for (int k = 0; k < 10; ++k) outline.push_back({20 + 5 * k, 20 + 3 * k});
  for (int k = 0; k < 10; ++k) outline.push_back({70 + 2 * k, 50 - 3 * k});
  for (int k = 0; k < 20; ++k) outline.push_back({90 - 3 * k + (k % 2), 20 + (k % 3)});
  outline.push_back(outline.front());
  Pts repeats = outline;  // repeated points at the start, inside and at the end
  repeats.insert(repeats.begin(), repeats.front());
  repeats.insert(repeats.begin() + 12, 3, repeats[12]);
  repeats.push_back(repeats.back());
  const struct {
    const char* name;
    Pts pts;
  } cases[] = {
      {"two points", {{10, 10}, {60, 40}}},
      {"eight points", {{10, 10}, {60, 10}, {60, 60}, {30, 80}, {10, 60}, {5, 40}, {8, 20}, {10, 10}}},
      {"nine points", {{10, 10}, {60, 10}, {60, 60}, {30, 80}, {10, 60}, {5, 40}, {8, 20}, {9, 15}, {10, 10}}},
      {"a traced outline", outline},
      {"repeated points", repeats},
      {"one point over and over", Pts(12, Point{30, 30})},
      {"open, ending at its second point", {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {40, 40}, {50, 50},
                                            {60, 40}, {70, 70}, {20, 70}, {90, 10}}},
  };
  auto elements = [](const QPainterPath& p) {
    std::vector<std::tuple<int, double, double>> out;
    for (int i = 0; i < p.elementCount(); ++i) out.emplace_back(p.elementAt(i).type, p.elementAt(i).x, p.elementAt(i).y);
    return out;
  };
  for (const auto& c : cases) {
    // Before: nothing, a closed box, an open line, so each kind of path end is met.
    for (int before = 0; before < 3; ++before) {
      SCOPED_TRACE(std::string(c.name) + ", before " + std::to_string(before));
      ImageCanvas poly(120, 100, kWhite), lines(120, 100, kWhite);
      for (ImageCanvas* k : {&poly, &lines}) {
        k->SetPenStyle(PenStyle::Null);
        k->SetBrushColor(kBrushColor);
        k->BeginPath();
        if (before == 1) k->Rectangle(50, 50, 110, 95);
        if (before == 2) k->MoveTo(100, 5), k->LineTo(115, 90);
        k->MoveTo(c.pts[0].x, c.pts[0].y);
      }
      poly.Polyline(c.pts);
      for (size_t i = 1; i < c.pts.size(); ++i) lines.LineTo(c.pts[i].x, c.pts[i].y);
      EXPECT_EQ(elements(poly.CurrentPath()), elements(lines.CurrentPath()));
      for (ImageCanvas* k : {&poly, &lines}) {
        k->CloseFigure();
        k->EndPath();
        k->FillPath();
      }
      EXPECT_EQ(poly.Image(), lines.Image());
    }
  }
}

TEST(ImageCanvas, StretchDrawWithKeyColourAndMirror) {
  QImage img(2, 1, QImage::Format_RGB32);
  img.setPixel(0, 0, qRgb(255, 0, 0));
  img.setPixel(1, 0, qRgb(0, 0, 255));
  ImageCanvas c(10, 4, kWhite);
  c.StretchDraw(Rect{0, 0, 4, 2}, img);
  EXPECT_EQ(c.GetPixel(1, 1), Rgb(255, 0, 0));
  EXPECT_EQ(c.GetPixel(2, 1), Rgb(0, 0, 255));
  c.StretchDraw(Rect{8, 0, 4, 2}, img, Rgb(0, 0, 255));  // exchanged corners mirror it
  EXPECT_EQ(c.GetPixel(7, 0), Rgb(255, 0, 0));
  EXPECT_EQ(c.GetPixel(4, 0), kWhite);  // the key colour is left out
  EXPECT_EQ(AutoTransparentColor(img), Rgb(255, 0, 0));
}

// --- text -----------------------------------------------------------------

TEST(Fonts, WindowsFacesMapToInstalledFamilies) {
  struct F {
    const char* face;
    const char* family;
  };
  const F table[] = {{"ＭＳ ゴシック", "IPAGothic"},  {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
                     {"ＭＳ Ｐ明朝", "IPAPMincho"},   {"MS UI Gothic", "IPAPGothic"},  {"ＨＧ丸ゴシック", "IPAGothic"},
                     {"ＨＧ行書明朝", "IPAMincho"},   {"", "IPAGothic"}};
  for (const F& f : table) EXPECT_EQ(fonts::SubstituteFamily(sjis::FromUtf8(f.face)), QString(f.family)) << f.face;
  // Latin faces go to an installed sans or serif family.
  for (const char* face : {"Arial", "Times New Roman", "Century", "NoSuchFace"})
    EXPECT_TRUE(fonts::FamilyInstalled(fonts::SubstituteFamily(face))) << face;
}

TEST(ImageCanvas, TextDrawsCp932WithTheJapaneseFaces) {
  const std::string kanji = sjis::FromUtf8("漢字");
  ImageCanvas c(120, 60, kWhite);
  Font f;
  f.face = sjis::FromUtf8("ＭＳ ゴシック");
  f.height = -20;
  c.SetFont(f);
  c.SetTextColor(Rgb(0, 0, 255));
  c.SetBrushStyle(BrushStyle::Clear);
  EXPECT_EQ(QFontInfo(MakeQFont(f, false)).family(), QString("IPAGothic"));
  const Size ext = c.TextExtent(kanji);
  EXPECT_EQ(ext.cx, 40);  // two full-width characters of one em each
  EXPECT_GE(ext.cy, 20);
  c.TextOut(10, 5, kanji);
  EXPECT_GT(CountNot(c, kWhite), 60);
  EXPECT_EQ(Extent(c, kWhite).left >= 10 && Extent(c, kWhite).top >= 5, true);
  EXPECT_LE(Extent(c, kWhite).right, 10 + ext.cx);
  EXPECT_LE(Extent(c, kWhite).bottom, 5 + ext.cy);
  // Opaque background fills the text cell.
  ImageCanvas o(120, 60, kWhite);
  o.SetFont(f);
  o.SetBrushColor(kBrushColor);  // a solid brush makes the background opaque in its colour
  o.TextOut(0, 0, kanji);
  EXPECT_EQ(o.GetPixel(ext.cx - 1, ext.cy - 1), kBrushColor);
  // Escapement 90 degrees: the text runs upwards from the reference point.
  ImageCanvas r(60, 120, kWhite);
  f.escapement = 900;
  r.SetFont(f);
  r.SetBrushStyle(BrushStyle::Clear);
  r.TextOut(10, 100, kanji);
  const Rect e = Extent(r, kWhite);
  EXPECT_LE(e.bottom, 101);
  EXPECT_GE(e.top, 100 - ext.cx - 1);
  EXPECT_GE(e.left, 9);
  // Positive heights are cell heights, negative ones character heights.
  Font cell = f;
  cell.escapement = 0;
  cell.height = 20;
  c.SetFont(cell);
  EXPECT_EQ(c.GetTextMetrics().height, 20);
  EXPECT_LT(c.TextWidth(kanji), 40);
  // Character extra spacing widens every character.
  const int plain = c.TextWidth(kanji);
  c.SetTextCharacterExtra(3);
  EXPECT_EQ(c.TextWidth(kanji), plain + 6);
  c.SetTextCharacterExtra(0);
  // DrawText: lines, '&' prefixes, measuring.
  Rect rc{0, 0, 200, 0};
  const int lh = c.GetTextMetrics().height;
  EXPECT_EQ(c.DrawText(sjis::FromUtf8("一行目\r\n二行目"), rc, dt::kCalcRect), 2 * lh);
  EXPECT_EQ(rc.bottom, 2 * lh);
  Rect a{0, 0, 200, 0}, b{0, 0, 200, 0}, n{0, 0, 200, 0};
  c.DrawText("&Ab", a, dt::kCalcRect | dt::kSingleLine);
  c.DrawText("Ab", b, dt::kCalcRect | dt::kSingleLine);
  c.DrawText("&Ab", n, dt::kCalcRect | dt::kSingleLine | dt::kNoPrefix);
  EXPECT_EQ(a.right, b.right);
  EXPECT_GT(n.right, b.right);
  ImageCanvas d(100, 40, kWhite);
  d.SetFont(cell);
  d.SetBrushStyle(BrushStyle::Clear);
  Rect box{10, 0, 100, 40};
  d.DrawText(kanji, box, dt::kSingleLine | dt::kVCenter);
  EXPECT_GE(Extent(d, kWhite).left, 10);
  EXPECT_GE(Extent(d, kWhite).top, 10);
}

// --- call log -------------------------------------------------------------

TEST(RecordingCanvas, LogsCallsAndTheStateTheyUse) {
  RecordingCanvas c;
  c.SetPen(Pen{Rgb(255, 0, 0), 2, PenStyle::Solid, PenMode::Xor});
  c.MoveTo(0, 0);
  c.LineTo(10, 20);
  c.LineTo(30, 20);
  c.SetBrushStyle(BrushStyle::Clear);
  c.Rectangle(1, 2, 3, 4);
  c.SetPenColor(0);
  c.Arc(0, 0, 10, 10, 10, 5, 5, 0);
  Font f;
  f.face = sjis::FromUtf8("ＭＳ 明朝");
  f.height = -12;
  c.SetFont(f);
  c.TextOut(5, 6, sjis::FromUtf8("漢字"));
  EXPECT_EQ(c.Text(),
            "MoveTo 0,0\n"
            "Pen 0x0000FF 2 Solid Xor\n"
            "Bk Opaque 0xFFFFFF\n"
            "LineTo 10,20\n"
            "LineTo 30,20\n"
            "Brush 0xFFFFFF Clear\n"
            "FillMode Alternate\n"
            "Bk Transparent 0xFFFFFF\n"
            "Rectangle 1,2,3,4\n"
            "Pen 0x000000 2 Solid Xor\n"
            "Arc 0,0,10,10,10,5,5,0\n"
            "Font \"ＭＳ 明朝\" -12 0 0 400\n"
            "TextColor 0x000000\n"
            "CharExtra 0\n"
            "TextOut 5,6 \"漢字\"\n");
  // Two drawings compare by their logs.
  RecordingCanvas a, b;
  for (RecordingCanvas* r : {&a, &b}) {
    r->MoveTo(1, 1);
    r->LineTo(5, 5);
  }
  EXPECT_EQ(a.Log(), b.Log());
  b.LineTo(6, 6);
  EXPECT_NE(a.Log(), b.Log());
  EXPECT_EQ(b.Log().Count("LineTo"), 2u);
  // A path recorded on it still gives a region.
  RecordingCanvas p;
  p.BeginPath();
  p.Ellipse(0, 0, 20, 20);
  p.EndPath();
  EXPECT_TRUE(p.PathToRegion().Contains(10, 10));
}

// --- printer surface --------------------------------------------------------

TEST(PrinterCanvas, DrawsTheSameShapesOnAnImageDevice) {
  for (size_t i = 0; i < Primitives().size(); ++i) {
    SCOPED_TRACE(Primitives()[i].name);
    ImageCanvas ref(80, 80, kWhite);
    ref.SetBrushColor(kBrushColor);
    ref.SetPen(Pen{0, 3, PenStyle::Solid, PenMode::Copy});
    Primitives()[i].draw(ref);
    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      PrinterCanvas pc(&img);
      ASSERT_TRUE(pc.Active());
      EXPECT_EQ(pc.Width(), 80);
      pc.SetBrushColor(kBrushColor);
      pc.SetPen(Pen{0, 3, PenStyle::Solid, PenMode::Copy});
      Primitives()[i].draw(pc);
    }
    // Every painted pixel of one has a painted pixel of the other nearby,
    // and the counts agree roughly.
    auto painted = [](const QImage& q, int x, int y) { return (q.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    auto nearPainted = [&](const QImage& q, int x, int y) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (x + dx >= 0 && y + dy >= 0 && x + dx < 80 && y + dy < 80 && painted(q, x + dx, y + dy)) return true;
      return false;
    };
    int a = 0, b = 0, missA = 0, missB = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        if (painted(ref.Image(), x, y)) {
          ++a;
          if (!nearPainted(img, x, y)) ++missA;
        }
        if (painted(img, x, y)) {
          ++b;
          if (!nearPainted(ref.Image(), x, y)) ++missB;
        }
      }
    EXPECT_GT(a, 50);
    EXPECT_EQ(missA, 0);
    EXPECT_EQ(missB, 0);
    EXPECT_NEAR(double(b) / a, 1.0, 0.15);
  }
  // Text comes out with the Japanese face too.
  QImage img(100, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  PrinterCanvas pc(&img);
  Font f;
  f.face = sjis::FromUtf8("ＭＳ Ｐゴシック");
  f.height = -20;
  pc.SetFont(f);
  pc.SetBrushStyle(BrushStyle::Clear);
  pc.TextOut(0, 0, sjis::FromUtf8("漢字"));
  pc.End();
  int n = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(n, 60);
}

// Every face at every height (negative: character height, positive: cell).
std::vector<Font> FontsOf(std::initializer_list<const char*> faces, std::initializer_list<int> heights) {
  std::vector<Font> fonts;
  for (const char* face : faces)
    for (int height : heights) {
      Font f;
      f.face = sjis::FromUtf8(face);
      f.height = height;
      fonts.push_back(f);
    }
  return fonts;
}

// A page that switches among more fonts than the canvas keeps resolved
// writes, measures and wraps each text as a page showing only that text.
TEST(PrinterCanvas, TextsInManyFontsMatchTextsWrittenAlone) {
  std::vector<Font> fonts = FontsOf({"ＭＳ ゴシック", "ＭＳ 明朝", "Arial"}, {-14, 30, -45, 22});
  fonts[1].weight = 700;
  fonts[2].italic = true;
  fonts[5].escapement = 900;
  const std::string texts[] = {sjis::FromUtf8("漢字12"), "AbgW", sjis::FromUtf8("ｶﾅ")};
  // Text k in font k, written plain and then with spacing added.
  auto write = [&](PrinterCanvas& pc, size_t k, int extra) {
    pc.SetFont(fonts[k % fonts.size()]);
    pc.SetTextCharacterExtra(extra);
    pc.SetBkMode(k % 3 == 0 ? BkMode::Opaque : BkMode::Transparent);
    pc.SetBkColor(Rgb(200, 230, 255));
    const int x = 10 + int(k % 4) * 70 + extra * 140, y = 60 + int(k / 4) * 55;
    const std::string& t = texts[k % 3];
    pc.TextOut(x, y, t);
    const Size ext = pc.TextExtent(t);
    pc.SetPixel(x + ext.cx, y + ext.cy, Rgb(255, 0, 0));
    Rect rc{x, y + 30, x + 60, y + 50};
    pc.DrawText(t, rc, dt::kCenter);
  };
  QImage together(640, 800, QImage::Format_RGB32), alone(640, 800, QImage::Format_RGB32);
  together.fill(Qt::white);
  alone.fill(Qt::white);
  {
    PrinterCanvas pc(&together);
    for (size_t k = 0; k < 2 * fonts.size(); ++k)
      for (int extra : {0, 2}) write(pc, k, extra);
  }
  for (size_t k = 0; k < 2 * fonts.size(); ++k)
    for (int extra : {0, 2}) {
      PrinterCanvas pc(&alone);
      write(pc, k, extra);
    }
  EXPECT_EQ(together, alone);
}

// What the painter writes for an upright text on a page, straight with Qt:
// the printer's antialiased font, the clip, an opaque box if asked, the
// text's cell top left at (x, y).
void ReferencePageText(QImage& img, const Font& f, int extra, int x, int y, const std::string& cp932, ColorRef colour,
                       const std::optional<QRegion>& clip, std::optional<ColorRef> box) {
  const detail::ResolvedFont rf = detail::Resolve(f, true, extra);
  const QString text = sjis::ToUnicode(cp932);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  if (clip) p.setClipRegion(*clip);
  p.translate(x, y);
  p.setFont(rf.qfont);
  if (box)
    p.fillRect(QRectF(0, 0, QFontMetricsF(rf.qfont, &img).horizontalAdvance(text), rf.ascent + rf.descent),
               ToQColor(*box));
  p.setPen(ToQColor(colour));
  p.drawText(QPointF(0, rf.ascent), text);
}

// Texts in fonts too large for the painter's glyph cache (a 9-point text at
// 600 dpi) come out as the painter writes them, wherever they land, over
// any colour, cut by the page edges and by plain and ragged clips.
TEST(PrinterCanvas, LargeTextsMatchThePainterAtEveryPlaceAndClip) {
  std::vector<Font> fonts = FontsOf({"ＭＳ ゴシック", "ＭＳ 明朝", "Arial", "Century"}, {-70, 75, -96, 40});
  fonts[1].weight = 700;
  fonts[2].italic = true;
  fonts[5].width = 20;
  fonts[6].underline = true;
  fonts[9].weight = 700;
  fonts[9].italic = true;
  fonts[13].strikeOut = true;
  const std::vector<std::string> texts = {"12345", "0", "9876", "AVAT", "Wj g.", sjis::FromUtf8("漢字"),
                                          sjis::FromUtf8("1階 電灯A-3"), sjis::FromUtf8("ｶﾅ■")};
  struct Case {
    const char* what;
    QImage::Format format;
    std::optional<QRegion> clip;
  };
  const Case cases[] = {
      {"no clip", QImage::Format_RGB32, std::nullopt},
      {"box", QImage::Format_RGB32, QRegion(37, 21, 4000, 560)},
      {"ragged", QImage::Format_RGB32,
       QRegion(0, 0, 2450, 290).united(QRegion(2320, 270, 1600, 320)).united(QRegion(15, 590, 1290, 9))},
      {"premultiplied page", QImage::Format_ARGB32_Premultiplied, std::nullopt}};
  uint32_t seed = 7;
  auto rnd = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  // A page already drawn on: stripes of many colours under the texts. Wide
  // enough for glyphs far from the origin, where the painter's rounding
  // differs from near it.
  QImage stripes(4400, 640, QImage::Format_RGB32);
  for (int y = 0; y < stripes.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(stripes.scanLine(y));
    for (int x = 0; x < stripes.width(); ++x) row[x] = qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage page = stripes.convertToFormat(c.format), ref = page.copy();
    {
      PrinterCanvas pc(&page);
      if (c.clip) pc.SelectClipRgn(Region(*c.clip));
      for (int k = 0; k < 60; ++k) {
        const size_t fi = static_cast<size_t>(rnd(static_cast<int>(fonts.size())));
        const std::string& t = texts[static_cast<size_t>(rnd(static_cast<int>(texts.size())))];
        const int extra = k % 4 == 3 ? 3 : 0;
        const int x = rnd(4480) - 80, y = rnd(710) - 70;
        const ColorRef colour = k % 3 == 0 ? 0 : Rgb(rnd(256), rnd(256), rnd(256));
        const std::optional<ColorRef> box = k % 5 == 4 ? std::optional<ColorRef>(Rgb(200, 230, 255)) : std::nullopt;
        pc.SetFont(fonts[fi]);
        pc.SetTextCharacterExtra(extra);
        pc.SetTextColor(colour);
        pc.SetBkMode(box ? BkMode::Opaque : BkMode::Transparent);
        pc.SetBkColor(Rgb(200, 230, 255));
        pc.TextOut(x, y, t);
        ReferencePageText(ref, fonts[fi], extra, x, y, t, colour, c.clip, box);
      }
    }
    EXPECT_EQ(page, ref);
  }
}

}  // namespace

// The box of what was drawn, for the window that copies it to the screen.
TEST(CanvasDirtyBox, CoversEveryWrittenPixelAndNothingFarAway) {
  gdi::ImageCanvas c(200, 100);
  int calls = 0;
  c.SetOnDirty([&] { ++calls; });
  EXPECT_EQ(calls, 1);  // a new image is all new, and the listener hears so
  EXPECT_EQ(c.TakeDirty(), (gdi::Rect{0, 0, 200, 100}));
  EXPECT_TRUE(c.TakeDirty().Empty());
  calls = 0;

  struct Case {
    const char* what;
    std::function<void(gdi::ImageCanvas&)> draw;
    gdi::Rect box;
  };
  const Case cases[] = {
      {"line", [](gdi::ImageCanvas& k) { k.MoveTo(10, 20); k.LineTo(30, 20); }, {10, 20, 30, 21}},
      {"xor rectangle", [](gdi::ImageCanvas& k) {
         k.SetPenMode(gdi::PenMode::Xor);
         k.SetBrushStyle(gdi::BrushStyle::Clear);
         k.Rectangle(5, 6, 15, 16);
         k.SetPenMode(gdi::PenMode::Copy);
       }, {5, 6, 15, 16}},
      {"fill", [](gdi::ImageCanvas& k) { k.SetBrushStyle(gdi::BrushStyle::Solid); k.FillRect({40, 50, 60, 55}); },
       {40, 50, 60, 55}},
      {"pixel", [](gdi::ImageCanvas& k) { k.SetPixel(199, 99, 0); }, {199, 99, 200, 100}},
      {"clipped away", [](gdi::ImageCanvas& k) {
         k.SetClipRect({0, 0, 10, 10});
         k.MoveTo(50, 50);
         k.LineTo(80, 50);
         k.ClearClip();
       }, {}},
      {"image", [](gdi::ImageCanvas& k) {
         QImage img(8, 4, QImage::Format_RGB32);
         img.fill(Qt::red);
         k.Draw(190, 98, img);
       }, {190, 98, 198, 100}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    calls = 0;
    k.draw(c);
    EXPECT_EQ(c.TakeDirty(), k.box);
    EXPECT_EQ(calls, k.box.Empty() ? 0 : 1);
  }

  // Text: the box holds every pixel the glyphs changed.
  const QImage before = c.Image().copy();
  c.SetBkMode(gdi::BkMode::Transparent);
  c.TextOut(100, 30, "Ag");
  const gdi::Rect t = c.TakeDirty();
  const QImage after = c.Image();
  int changed = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ++changed;
        EXPECT_TRUE(x >= t.left && x < t.right && y >= t.top && y < t.bottom) << x << "," << y;
      }
  EXPECT_GT(changed, 0);
  EXPECT_LT(t.Width() * t.Height(), 40 * 40);

  // Two figures, one notice and the box around both.
  calls = 0;
  c.SetPixel(3, 3, 0);
  c.SetPixel(20, 40, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(c.DirtyRect(), (gdi::Rect{3, 3, 21, 41}));
  c.TakeDirty();
  c.Resize(50, 40);
  EXPECT_EQ(c.TakeDirty(), (gdi::Rect{0, 0, 50, 40}));
}

namespace {

// The pixels a thin pen draws along a segment: Bresenham from a, b left out.
void ReferenceSegment(Point a, Point b, std::vector<Point>& out) {
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (int x = a.x, y = a.y; !(x == b.x && y == b.y);) {
    out.push_back({x, y});
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

ColorRef ReferenceRop(ColorRef d, ColorRef s, PenMode m) {
  switch (m) {
    case PenMode::Copy: return s;
    case PenMode::Xor: return (d ^ s) & 0xFFFFFF;
    case PenMode::NotXor: return ~(d ^ s) & 0xFFFFFF;
  }
  return s;
}

}  // namespace

// Solid thin pens write straight rows and columns as runs and boxes fill
// row by row; the picture and the dirty box must be those of a plain
// pixel-by-pixel reference: every segment without its end point, each
// pixel once (XOR), cut by the image edges and by plain and ragged clips.
TEST(ImageCanvas, SolidThinPensAndBoxFillsMatchAPixelReference) {
  struct Shape {
    const char* name;
    std::vector<Point> pts;  // polyline; a rectangle when box is set
    bool box = false;
  };
  const std::vector<Shape> shapes = {
      {"row", {{5, 7}, {30, 7}}},
      {"row backwards", {{30, 9}, {5, 9}}},
      {"column", {{8, 3}, {8, 33}}},
      {"column backwards", {{9, 33}, {9, 3}}},
      {"slant", {{3, 4}, {31, 17}}},
      {"steep backwards", {{20, 35}, {12, 2}}},
      {"over every edge", {{-10, 5}, {50, 5}, {50, 60}, {20, 20}, {20, -9}, {-4, 30}, {45, 30}}},
      {"off the image", {{-20, -5}, {-3, -5}, {-3, 50}}},
      {"retracing", {{4, 12}, {30, 12}, {10, 12}, {10, 30}, {10, 2}}},
      {"box", {{6, 5}, {28, 21}}, true},
      {"box over the edges", {{-6, 30}, {44, 50}}, true},
      {"box one column wide", {{12, 4}, {13, 20}}, true},
      {"box one pixel", {{15, 15}, {16, 16}}, true},
  };
  struct Clip {
    const char* name;
    std::optional<Region> region;
  };
  const std::vector<Clip> clips = {
      {"none", std::nullopt},
      {"plain", Region::FromRect(7, 6, 27, 31)},
      {"ragged", Region::Combine(Region::FromRect(0, 0, 14, 40), Region::FromRect(18, 10, 40, 25), RegionOp::Or)},
  };
  const PenMode modes[] = {PenMode::Copy, PenMode::Xor, PenMode::NotXor};
  for (const Shape& sh : shapes)
    for (const Clip& cl : clips)
      for (PenMode m : modes)
        for (bool nullPen : {false, true}) {
          if (nullPen && !sh.box) continue;
          SCOPED_TRACE(std::string(sh.name) + " / clip " + cl.name + " / mode " + std::to_string(int(m)) +
                       (nullPen ? " / no pen" : ""));
          ImageCanvas c(40, 40);
          PaintBackground(c);
          ImageCanvas ref(40, 40);
          PaintBackground(ref);
          if (cl.region) c.SelectClipRgn(*cl.region);
          c.SetPen(Pen{kPenColor, 1, nullPen ? PenStyle::Null : PenStyle::Solid, m});
          c.SetBrush(Brush{kBrushColor, BrushStyle::Solid, {}});
          c.TakeDirty();

          // Reference: pen pixels first, then the fill of what is left.
          std::vector<Point> pen, fill;
          if (sh.box) {
            const int l = sh.pts[0].x, t = sh.pts[0].y, r = sh.pts[1].x, b = sh.pts[1].y;
            if (!nullPen) {
              const Point k[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
              for (int i = 0; i < 4; ++i) ReferenceSegment(k[i], k[(i + 1) % 4], pen);
              if (pen.empty()) pen.push_back(k[0]);
            }
            const int fr = nullPen ? r - 1 : r, fb = nullPen ? b - 1 : b;
            for (int y = t; y < fb; ++y)
              for (int x = l; x < fr; ++x) fill.push_back({x, y});
            c.Rectangle(l, t, r, b);
          } else {
            for (size_t i = 0; i + 1 < sh.pts.size(); ++i) ReferenceSegment(sh.pts[i], sh.pts[i + 1], pen);
            c.Polyline(sh.pts);
          }
          std::vector<std::vector<bool>> done(40, std::vector<bool>(40, false));
          Rect dirty{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
          auto put = [&](const std::vector<Point>& px, ColorRef s) {
            for (const Point& p : px) {
              if (p.x < 0 || p.y < 0 || p.x >= 40 || p.y >= 40) continue;
              if (cl.region && !cl.region->Contains(p.x, p.y)) continue;
              if (done[p.y][p.x] && m != PenMode::Copy) continue;
              done[p.y][p.x] = true;
              ref.SetPixel(p.x, p.y, ReferenceRop(ref.GetPixel(p.x, p.y), s, m));
              dirty = Rect{std::min(dirty.left, p.x), std::min(dirty.top, p.y), std::max(dirty.right, p.x + 1),
                           std::max(dirty.bottom, p.y + 1)};
            }
          };
          // Copy mode paints the fill first and the outline over it; the
          // XOR modes give each pixel to whichever comes first, the pen.
          if (m == PenMode::Copy) {
            put(fill, kBrushColor);
            put(pen, kPenColor);
          } else {
            put(pen, kPenColor);
            put(fill, kBrushColor);
          }
          int wrong = 0;
          for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) wrong += c.GetPixel(x, y) != ref.GetPixel(x, y);
          EXPECT_EQ(wrong, 0);
          if (dirty.left > dirty.right) {
            EXPECT_TRUE(c.DirtyRect().Empty());
          }
          else EXPECT_EQ(c.DirtyRect(), dirty);
        }
}

// A thin solid pen inside a region with holes (a hatch drawn in a traced
// outline): every segment drawn with LineTo must leave, pixel for pixel,
// the unclipped drawing where the region holds the pixel and the background
// elsewhere, and the dirty box must be the box of the pixels written.
// A family of 45-degree lines in one call leaves what its lines drawn one
// by one leave: the pixels, the dirty box and the current point, under no
// clip, a box and a region with holes, for lines inside, across and beyond
// the image; pens that are not the thin solid copy pen as well.
TEST(ImageCanvas, DiagonalLineFamiliesDrawWhatTheirLinesDrawOneByOne) {
  constexpr int kSide = 80;
  Region holes = Region::FromRect(5, 4, 75, 78);
  for (int k = 0; k < 4; ++k)
    holes = Region::Combine(holes, Region::FromRect(12 + k * 15, 10 + k * 12, 20 + k * 15, 40 + k * 9), RegionOp::Xor);
  holes = Region::Combine(holes, Region::FromRect(40, 79, 41, 80), RegionOp::Or);
  const std::optional<Region> clips[] = {std::nullopt, Region::FromRect(7, 9, 61, 70), holes};
  const struct {
    int x, y, step, count, dir, length;
  } families[] = {
      {-60, 0, 3, 47, 1, 80},   {0, 0, 3, 47, -1, 80},  {10, 10, 1, 30, 1, 40},  {70, -5, 7, 9, -1, 95},
      {-200, 30, 5, 3, 1, 250}, {95, 20, 2, 20, 1, 30}, {20, 20, 4, 1, -1, 1},   {30, 30, 4, 0, 1, 10},
      {25, 60, 6, 8, 1, 0},     {25, 60, 6, 8, -1, -20}, {-5, -30, 11, 12, 1, 200},
  };
  const Pen pens[] = {{kPenColor, 1, PenStyle::Solid, PenMode::Copy},
                      {kPenColor, 1, PenStyle::Solid, PenMode::Xor},
                      {kPenColor, 1, PenStyle::Dash, PenMode::Copy},
                      {kPenColor, 3, PenStyle::Solid, PenMode::Copy}};
  for (size_t ci = 0; ci < std::size(clips); ++ci)
    for (size_t pi = 0; pi < std::size(pens); ++pi)
      for (const auto& f : families) {
        SCOPED_TRACE("clip " + std::to_string(ci) + " pen " + std::to_string(pi) + " family at " + std::to_string(f.x) +
                     "," + std::to_string(f.y) + " step " + std::to_string(f.step) + " dir " + std::to_string(f.dir) +
                     " length " + std::to_string(f.length));
        ImageCanvas one(kSide, kSide), lines(kSide, kSide);
        for (ImageCanvas* k : {&one, &lines}) {
          PaintBackground(*k);
          k->SetPen(pens[pi]);
          if (clips[ci]) k->SelectClipRgn(*clips[ci]);
          k->MoveTo(1, 2);
          k->TakeDirty();
        }
        one.DiagonalLines(f.x, f.y, f.step, f.count, f.dir, f.length);
        for (int k = 0; k < f.count; ++k) {
          lines.MoveTo(f.x + k * f.step, f.y);
          lines.LineTo(f.x + k * f.step + f.dir * f.length, f.y + f.length);
        }
        EXPECT_EQ(one.Image(), lines.Image());
        EXPECT_EQ(one.DirtyRect(), lines.DirtyRect());
        EXPECT_EQ(one.CurrentPoint().x, lines.CurrentPoint().x);
        EXPECT_EQ(one.CurrentPoint().y, lines.CurrentPoint().y);
      }
}

TEST(ImageCanvas, ThinLinesInARaggedClipLeaveTheUnclippedLinesInsideTheRegion) {
  constexpr int kSide = 90;
  // Regions: a frame with holes, a staircase, boxes crossing each other.
  Region frame = Region::FromRect(8, 6, 80, 84);
  for (int k = 0; k < 6; ++k)
    frame = Region::Combine(frame, Region::FromRect(14 + (k % 3) * 22, 14 + (k / 3) * 34, 26 + (k % 3) * 22, 30 + (k / 3) * 34),
                            RegionOp::Xor);
  Region stairs = Region::FromRect(0, 0, 1, 1);
  for (int k = 0; k < 18; ++k) stairs = Region::Combine(stairs, Region::FromRect(k * 5, k * 5, k * 5 + 9, k * 5 + 3), RegionOp::Or);
  Region crossing = Region::Combine(Region::FromRect(-10, 30, 100, 50), Region::FromRect(35, -5, 52, 95), RegionOp::Xor);
  crossing = Region::Combine(crossing, Region::FromRect(60, 60, 61, 61), RegionOp::Or);
  const std::pair<const char*, Region> regions[] = {{"frame", frame}, {"stairs", stairs}, {"crossing", crossing}};

  // Pen strokes as a hatch draws them: diagonals both ways at two spacings,
  // rows, columns, slants, a polyline of LineTo calls, lines past the
  // image, a segment of no length.
  std::vector<std::vector<Point>> strokes;
  for (int k = -kSide; k < kSide; k += 7) strokes.push_back({{k, 0}, {k + kSide, kSide}});
  for (int k = 0; k < 2 * kSide; k += 4) strokes.push_back({{k, 0}, {k - kSide, kSide}});
  for (int y = 3; y < kSide; y += 9) strokes.push_back({{-5, y}, {kSide + 5, y}});
  for (int x = 2; x < kSide; x += 11) strokes.push_back({{x, kSide + 3}, {x, -2}});
  strokes.push_back({{1, 2}, {88, 31}});
  strokes.push_back({{70, 89}, {40, 1}});
  strokes.push_back({{10, 10}, {60, 12}, {61, 70}, {12, 50}, {10, 10}});
  strokes.push_back({{-300, 40}, {400, 41}});
  strokes.push_back({{45, 45}, {45, 45}});

  for (const auto& [name, region] : regions)
    for (PenMode m : {PenMode::Copy, PenMode::Xor, PenMode::NotXor}) {
      SCOPED_TRACE(std::string(name) + " / mode " + std::to_string(int(m)));
      ImageCanvas c(kSide, kSide), plain(kSide, kSide), back(kSide, kSide);
      for (ImageCanvas* k : {&c, &plain, &back}) {
        PaintBackground(*k);
        k->SetPen(Pen{kPenColor, 1, PenStyle::Solid, m});
      }
      c.SelectClipRgn(region);
      c.TakeDirty();
      Rect dirty{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
      for (const std::vector<Point>& s : strokes) {
        for (ImageCanvas* k : {&c, &plain}) {
          k->MoveTo(s[0].x, s[0].y);
          for (size_t i = 1; i < s.size(); ++i) k->LineTo(s[i].x, s[i].y);
        }
        std::vector<Point> px;
        for (size_t i = 0; i + 1 < s.size(); ++i) ReferenceSegment(s[i], s[i + 1], px);
        for (const Point& p : px)
          if (p.x >= 0 && p.y >= 0 && p.x < kSide && p.y < kSide && region.Contains(p.x, p.y))
            dirty = Rect{std::min(dirty.left, p.x), std::min(dirty.top, p.y), std::max(dirty.right, p.x + 1),
                         std::max(dirty.bottom, p.y + 1)};
      }
      int wrong = 0;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          wrong += c.GetPixel(x, y) != (region.Contains(x, y) ? plain : back).GetPixel(x, y);
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(c.DirtyRect(), dirty);
    }
}

// Arcs and pies decide pixel by pixel whether a direction lies on the arc,
// mostly from a rough angle; the answer must be the exact angle's for every
// pixel, also those lying on an end ray or next to it.
TEST(ArcGeometry, QuickDirectionTestAgreesWithTheExactAngle) {
  const Rect boxes[] = {{0, 0, 101, 101}, {0, 0, 100, 60}, {3, 7, 40, 200}, {0, 0, 2, 2}};
  const Point ends[] = {{200, 50}, {50, -100}, {-100, 50}, {50, 300}, {150, 150}, {-7, -7}, {200, 51},
                        {51, -100}, {49, 300}, {0, 0},    {100, 1},   {1, 100}};
  int checked = 0, wrong = 0;
  for (const Rect& b : boxes)
    for (const Point& s : ends)
      for (const Point& e : ends) {
        const detail::ArcGeom g = detail::MakeArc(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
        for (int y = -60; y <= 260; y += 1)
          for (int x = -60; x <= 260; x += (y % 7 == 0 ? 1 : 5)) {
            const double dx = x - g.cx, dy = y - g.cy;
            if (dx == 0 && dy == 0) continue;
            ++checked;
            wrong += detail::OnArcAt(g, dx, dy) != detail::OnArc(g, std::atan2(-dy, dx));
          }
      }
  EXPECT_GT(checked, 100000);
  EXPECT_EQ(wrong, 0);
}

namespace {

// What the painter draws for an upright text in transparent mode, written
// straight with Qt: the font the canvas resolves, no antialiasing, the
// clip, the text's cell top left at (x, y).
void ReferenceText(QImage& img, const Font& f, int x, int y, std::string_view cp932, ColorRef colour,
                   const std::optional<QRegion>& clip) {
  const detail::ResolvedFont rf = detail::Resolve(f, false, 0);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  if (clip) p.setClipRegion(*clip);
  QTransform t;
  t.translate(x, y);
  p.setTransform(t);
  p.setFont(rf.qfont);
  p.setPen(ToQColor(colour));
  p.drawText(QPointF(0, rf.ascent), sjis::ToUnicode(cp932));
}

}  // namespace

// Characters are written from their pixels found once per font, longer
// texts from theirs once they come again: the same pixels as the painter
// leaves, wherever the text lands, cut by the image edges and by plain and
// ragged clips, in every colour.
TEST(ImageCanvas, ShortTextsMatchThePainterAtEveryPlaceAndClip) {
  std::vector<Font> fonts;
  // More fonts than the canvas keeps, so that fonts are dropped and found
  // again with their texts between.
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝", "Arial", "Century"})
    for (int height : {-9, 14, 26, -41, 11})
      for (int width : {0, 4}) {
        Font f;
        f.face = sjis::FromUtf8(face);
        f.height = height;
        f.width = width;
        fonts.push_back(f);
      }
  fonts[1].weight = 700;
  fonts[2].italic = true;
  fonts[5].underline = true;
  fonts[6].strikeOut = true;
  fonts[7].width = 9;
  fonts[9].weight = 700;
  fonts[9].italic = true;
  const std::vector<std::string> texts = {"A", "g", "W", "j", "Ag", "1", ".", " ", sjis::FromUtf8("漢"),
                                          sjis::FromUtf8("ア"), sjis::FromUtf8("■"), "12345", "Wj g.",
                                          sjis::FromUtf8("配線図"), sjis::FromUtf8("1階 電灯A-3")};
  struct Clip {
    const char* what;
    std::optional<QRegion> region;
  };
  const Clip clips[] = {{"no clip", std::nullopt},
                        {"box", QRegion(13, 9, 70, 44)},
                        {"ragged", QRegion(0, 0, 50, 30).united(QRegion(35, 20, 60, 40)).united(QRegion(5, 55, 20, 5))}};
  uint32_t seed = 99;
  auto rnd = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (const Clip& clip : clips) {
    SCOPED_TRACE(clip.what);
    ImageCanvas c(110, 70, kWhite);
    QImage ref(110, 70, QImage::Format_RGB32);
    ref.fill(Qt::white);
    if (clip.region) c.SelectClipRgn(Region(*clip.region));
    c.SetBkMode(BkMode::Transparent);
    for (int k = 0; k < 2000; ++k) {
      const Font& f = fonts[static_cast<size_t>(rnd(static_cast<int>(fonts.size())))];
      const std::string& t = texts[static_cast<size_t>(rnd(static_cast<int>(texts.size())))];
      const int x = rnd(150) - 30, y = rnd(120) - 40;
      const ColorRef colour = k % 3 == 0 ? 0 : Rgb(rnd(256), rnd(256), rnd(256));
      c.SetFont(f);
      c.SetTextColor(colour);
      c.TextOut(x, y, t);
      ReferenceText(ref, f, x, y, t, colour, clip.region);
      if (k % 50 == 49) {
        ASSERT_EQ(c.Image(), ref) << "after text " << k;
      }
    }
    EXPECT_EQ(c.Image(), ref);
  }
}

// The grid's marks in one call: the picture, the dirty box and the current
// point are those of the four plain calls per cross, whatever the pen and
// the clip, for crosses inside, across and beyond the image's edges; a
// lattice of many crosses (written row by row) as well as a few.
TEST(ImageCanvas, CrossesDrawAsTheirPlainLines) {
  struct Setup {
    const char* name;
    std::function<void(ImageCanvas&)> prepare;
  };
  const Setup setups[] = {
      {"solid copy", [](ImageCanvas&) {}},
      {"xor", [](ImageCanvas& k) { k.SetPenMode(PenMode::Xor); }},
      {"not xor", [](ImageCanvas& k) { k.SetPenMode(PenMode::NotXor); }},
      {"dotted", [](ImageCanvas& k) { k.SetPenStyle(PenStyle::Dot); }},
      {"wide", [](ImageCanvas& k) { k.SetPenWidth(3); }},
      {"null pen", [](ImageCanvas& k) { k.SetPenStyle(PenStyle::Null); }},
      {"clip box", [](ImageCanvas& k) { k.SetClipRect({7, 5, 50, 33}); }},
      {"ragged clip", [](ImageCanvas& k) {
         k.SelectClipRgn(Region::Combine(Region::FromRect(0, 0, 30, 20), Region::FromRect(25, 15, 60, 40), RegionOp::Or));
       }},
  };
  std::vector<Point> centres;
  for (int x = -4; x <= 68; x += 5)
    for (int y = -3; y <= 45; y += 4) centres.push_back({x, y});
  centres.push_back({10, 10});  // a cross drawn twice
  // Crosses a pixel apart across the image's and the clip box's edges.
  const size_t lattice = centres.size();
  for (int d = -7; d <= 7; ++d)
    for (Point p : {Point{d, 20}, Point{7 + d, 20}, Point{50 + d, 20}, Point{64 + d, 20}, Point{30, d},
                    Point{30, 5 + d}, Point{30, 33 + d}, Point{30, 40 + d}})
      centres.push_back(p);
  // The lattice row by row as well, and a lattice of crosses apart inside
  // the image (where each cross has pixels of its own).
  std::vector<Point> rowOrder(centres.begin(), centres.begin() + static_cast<std::ptrdiff_t>(lattice));
  std::stable_sort(rowOrder.begin(), rowOrder.end(), [](Point a, Point b) { return a.y < b.y; });
  std::vector<Point> inner;
  for (int x = 3; x <= 59; x += 8)
    for (int y = 3; y <= 35; y += 8) inner.push_back({x, y});
  // All in one call (many crosses in no order), the lattices column by
  // column and row by row, the first few, and each edge cross on its own
  // (where no other cross hides a pixel it misses).
  std::vector<std::span<const Point>> calls = {centres, std::span<const Point>(centres.data(), lattice - 1), rowOrder,
                                               inner, std::span<const Point>(centres.data(), 20)};
  for (size_t i = lattice; i < centres.size(); ++i) calls.emplace_back(&centres[i], 1);
  for (const Setup& s : setups)
    for (int arm : {0, 1, 3, 6, -2})
      for (const std::span<const Point> some : calls) {
        SCOPED_TRACE(std::string(s.name) + " arm " + std::to_string(arm) + ", " + std::to_string(some.size()) +
                     " crosses from (" + std::to_string(some[0].x) + ", " + std::to_string(some[0].y) + ")");
        ImageCanvas fast(64, 40), plain(64, 40);
        for (ImageCanvas* k : {&fast, &plain}) {
          PaintBackground(*k);
          k->TakeDirty();
          k->SetPen(Pen{kPenColor, 1, PenStyle::Solid, PenMode::Copy});
          s.prepare(*k);
        }
        fast.Crosses(some, arm);
        plain.Canvas::Crosses(some, arm);
        EXPECT_TRUE(fast.Image() == plain.Image());
        EXPECT_EQ(fast.TakeDirty(), plain.TakeDirty());
        EXPECT_EQ(fast.CurrentPoint(), plain.CurrentPoint());
        // The next line continues from the same point with the same dashes.
        for (ImageCanvas* k : {&fast, &plain}) k->LineTo(33, 21);
        EXPECT_TRUE(fast.Image() == plain.Image());
      }
}

// Reading a pixel follows the canvas's own image through a copy that shares
// it (the next write detaches), a painter's text and a new size.
TEST(ImageCanvas, GetPixelReadsTheCurrentPicture) {
  ImageCanvas c(40, 30);
  c.SetPixel(3, 4, kPenColor);
  const QImage shared = c.Image();  // shares the pixels until the next write
  c.SetPixel(3, 4, kBrushColor);
  EXPECT_EQ(c.GetPixel(3, 4), kBrushColor);
  EXPECT_EQ(gdi::FromQRgb(shared.pixel(3, 4)), kPenColor);
  const QImage again = c.Image();
  c.SetTextColor(kPenColor);
  c.SetBkMode(BkMode::Transparent);
  c.TextOut(2, 2, "W");
  EXPECT_GT(CountNot(c, kWhite), 1);
  EXPECT_EQ(CountNot(c, kWhite), [&] {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) n += (c.Image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }());
  c.Resize(10, 8, kBrushColor);
  EXPECT_EQ(c.GetPixel(9, 7), kBrushColor);
  EXPECT_EQ(c.GetPixel(10, 7), kInvalidColor);
  EXPECT_EQ(c.GetPixel(3, 8), kInvalidColor);
  EXPECT_EQ(c.GetPixel(-1, 0), kInvalidColor);
}

// A whole fill again over a picture drawn on a whole fill clears only the
// box written since, so it must leave what a fill of every pixel leaves,
// whatever was drawn: figures in copy and XOR mode, clipped figures,
// pixels, images, text (whose box is only estimated), a fill in another
// colour, a new size.
TEST(ImageCanvas, FillWholeAgainLeavesWhatAFullFillLeaves) {
  const ColorRef paper = Rgb(250, 245, 230);
  const std::string text = sjis::FromUtf8("漢字W");
  QImage photo(7, 5, QImage::Format_RGB32);
  photo.fill(qRgb(10, 20, 30));
  const struct {
    const char* what;
    std::function<void(ImageCanvas&)> draw;
  } cases[] = {
      {"nothing", [](ImageCanvas&) {}},
      {"lines", [](ImageCanvas& c) { c.MoveTo(-5, 3), c.LineTo(70, 44), c.LineTo(3, 47); }},
      {"xor box",
       [](ImageCanvas& c) {
         c.SetPenMode(PenMode::Xor);
         c.Rectangle(10, 10, 30, 25);
         c.SetPenMode(PenMode::Copy);
       }},
      {"wide ellipse and polygon",
       [](ImageCanvas& c) {
         c.SetPenWidth(5);
         c.Ellipse(40, 2, 63, 20);
         const Point p[3] = {{0, 40}, {20, 30}, {12, 47}};
         c.Polygon(p);
         c.SetPenWidth(1);
       }},
      {"clipped", [](ImageCanvas& c) {
         c.SelectClipRgn(Region::FromRect(5, 5, 20, 20));
         c.Rectangle(0, 0, 64, 48);
         c.ClearClip();
       }},
      {"pixel and image", [&](ImageCanvas& c) {
         c.SetPixel(63, 47, kPenColor);
         c.StretchDraw(Rect{50, 30, 60, 40}, photo);
       }},
      {"text", [&](ImageCanvas& c) {
         c.SetTextColor(kPenColor);
         c.SetBkMode(BkMode::Transparent);
         c.TextOut(30, 20, text);
       }},
      {"another paper", [](ImageCanvas& c) { c.FillWhole(kBrushColor, false); }},
      {"new size", [](ImageCanvas& c) { c.Resize(64, 48, kPenColor); }},
      // Outlines leave the inside of the box around them untouched; a fill
      // again lays the paper on the pieces written, each of them.
      {"outlines within outlines",
       [](ImageCanvas& c) {
         c.SetBrushStyle(BrushStyle::Clear);
         c.Rectangle(2, 2, 62, 46);
         for (int k = 0; k < 5; ++k) c.Rectangle(6 + 11 * k, 10, 12 + 11 * k, 16);
         c.MoveTo(30, 30), c.LineTo(31, 30), c.LineTo(31, 33);
         c.SetPixel(20, 40, kPenColor);
         c.SetBrushStyle(BrushStyle::Solid);
       }},
      // A box drawn over outlines takes in the last of them only; the
      // pieces inside it and those across its edges are each laid again.
      {"outlines inside and across a box drawn after them",
       [](ImageCanvas& c) {
         c.SetBrushStyle(BrushStyle::Clear);
         c.Rectangle(40, 30, 63, 47);
         c.Rectangle(10, 0, 20, 6);
         c.Rectangle(0, 24, 6, 30);
         c.Rectangle(8, 8, 16, 20);
         c.Rectangle(22, 8, 30, 20);
         c.SetBrushStyle(BrushStyle::Solid);
         c.Rectangle(4, 4, 50, 40);
       }},
      {"more pieces than are kept apart",
       [](ImageCanvas& c) {
         for (int k = 0; k < 300; ++k) c.SetPixel((k * 37) % 64, (k * 11) % 48, kPenColor);
         c.MoveTo(0, 47), c.LineTo(63, 0);
       }},
      {"laid again between",
       [](ImageCanvas& c) {
         c.SetBrushStyle(BrushStyle::Clear);
         c.Rectangle(1, 1, 40, 30);
         c.FillWhole(Rgb(250, 245, 230), true);
         c.Rectangle(20, 20, 63, 47);
         c.SetPixel(5, 5, kPenColor);
         c.SetBrushStyle(BrushStyle::Solid);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ImageCanvas c(64, 48, kPenColor);
    c.SetPenColor(kPenColor);
    c.SetBrushColor(kBrushColor);
    c.FillWhole(paper, false);
    EXPECT_EQ(CountNot(c, paper), 0);
    k.draw(c);
    const int drawn = CountNot(c, paper);
    c.TakeDirty();
    c.FillWhole(paper, true);
    EXPECT_EQ(CountNot(c, paper), 0);
    // Only what was drawn is written again (and marked for the screen).
    if (drawn == 0) {
      EXPECT_TRUE(c.DirtyRect().Empty());
    }
  }
  // Under a clip, only the clip's pixels, as a rectangle over the whole image.
  ImageCanvas c(64, 48, kWhite);
  c.FillWhole(paper, false);
  c.MoveTo(0, 0), c.LineTo(64, 48);
  c.SelectClipRgn(Region::FromRect(10, 10, 40, 30));
  c.FillWhole(kBrushColor, true);
  c.ClearClip();
  EXPECT_EQ(CountNot(c, paper, Rect{10, 10, 40, 30}), 30 * 20);
  EXPECT_EQ(c.GetPixel(5, 5), paper);
  EXPECT_NE(c.GetPixel(0, 0), paper);  // the line outside the clip stays
}

// A picture kept as its rows and laid again stands for the fill and the
// drawing it was taken from: the same pixels, box for the screen and record
// for a fill again after it, whatever the image held before, laid as a
// fill or as a fill again.
TEST(ImageCanvas, LaidRowsLeaveWhatTheirFillAndDrawingLeave) {
  const ColorRef paper = Rgb(250, 245, 230);
  auto grid = [](ImageCanvas& c) {
    c.SetPenColor(kPenColor);
    for (int x = 3; x < 64; x += 10) c.MoveTo(x, 2), c.LineTo(x, 46);
    std::vector<Point> marks;
    for (int y = 5; y < 48; y += 10)
      for (int x = 8; x < 64; x += 10) marks.push_back({x, y});
    c.Crosses(marks, 1);
  };
  ImageCanvas picture(64, 48, kWhite);
  picture.FillWhole(paper, false);
  grid(picture);
  const std::optional<ImageCanvas::Rows> rows = picture.TakeRows(4);
  ASSERT_TRUE(rows);
  // Paper, lines alone, the crosses' two kinds of row: each kept once.
  EXPECT_EQ(rows->pixels.size(), 4u * 64u);
  EXPECT_FALSE(picture.TakeRows(3));
  EXPECT_EQ(rows->drawn, (Rect{3, 2, 64, 46}));

  const struct {
    const char* what;
    std::function<void(ImageCanvas&)> before;
  } cases[] = {
      {"a fresh image", [](ImageCanvas&) {}},
      {"the paper with a small figure", [&](ImageCanvas& c) {
         c.FillWhole(paper, false);
         c.SetPenColor(kBrushColor);
         c.MoveTo(20, 20), c.LineTo(25, 30);
       }},
      {"the paper with nothing since", [&](ImageCanvas& c) { c.FillWhole(paper, false); }},
      {"another paper", [](ImageCanvas& c) { c.FillWhole(kBrushColor, false); }},
      {"text", [](ImageCanvas& c) {
         c.SetTextColor(kPenColor);
         c.TextOut(30, 20, "W");
       }},
  };
  for (const auto& k : cases)
    for (const bool again : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.what << (again ? ", again" : ""));
      ImageCanvas drawn(64, 48, kBrushColor), laid(64, 48, kBrushColor);
      k.before(drawn);
      k.before(laid);
      drawn.TakeDirty();
      laid.TakeDirty();
      drawn.FillWhole(paper, again);
      grid(drawn);
      ASSERT_TRUE(laid.LayRows(*rows, again));
      EXPECT_TRUE(laid.Image() == drawn.Image());
      EXPECT_EQ(laid.TakeDirty(), drawn.TakeDirty());
      // The record: a fill again after a dot clears the same box.
      for (ImageCanvas* c : {&drawn, &laid}) {
        c->SetPixel(60, 40, kBrushColor);
        c->FillWhole(paper, true);
      }
      EXPECT_TRUE(laid.Image() == drawn.Image());
      EXPECT_EQ(laid.TakeDirty(), drawn.TakeDirty());
    }

  // Where a fill would not be one, nothing is laid.
  ImageCanvas c(64, 48, kWhite);
  c.TakeDirty();
  c.SelectClipRgn(Region::FromRect(10, 10, 40, 30));
  EXPECT_FALSE(c.LayRows(*rows, false));
  c.ClearClip();
  c.BeginPath();
  EXPECT_FALSE(c.LayRows(*rows, false));
  c.AbortPath();
  ImageCanvas other(64, 47, kWhite);
  other.TakeDirty();
  EXPECT_FALSE(other.LayRows(*rows, false));
  EXPECT_EQ(CountNot(c, kWhite) + CountNot(other, kWhite), 0);
  EXPECT_TRUE(c.DirtyRect().Empty() && other.DirtyRect().Empty());
  // A picture whose box is only estimated is not kept.
  picture.TextOut(1, 1, "W");
  EXPECT_FALSE(picture.TakeRows(64));
}
