#pragma once
// The kind sheet: one tile per Free Mode element kind the renderers draw,
// and per variant worth seeing (filled, dashed, ticks, shadow, rotation,
// arrows, markup, vertical text, wall cuts). Any output (the screen, the
// PDF page, the metafile) can be drawn from it and compared tile by tile.
//
// Tiles are 3000 x 3000 sheet units, 11 to a row from the sheet origin, so
// the sheet fits an A3 portrait page at a print ratio of 100. The builder
// appends elements through `add` (which returns a blank element of the
// kind, already counted in the store) and writes the texts of paragraph
// texts into the text table column of `surface`.
#include "model/element_store.h"
#include "model/text_table.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kindsheet {

constexpr int kTile = 3000, kColumns = 11;

struct Tile {
  std::string name;
  int kind = 0;
  int x0 = 0, y0 = 0;  // upper left corner, sheet units (the tile is kTile square)
  bool text = false;   // carries text (compare by the text reader too)
};

// Kinds the sheet leaves out on purpose, with the reason: they are checked
// apart (drawn by no converter, placed by a writer itself, or drawn only
// on some outputs).
inline const std::set<int>& KindsAssertedApart() {
  static const std::set<int> k = {
      53,                  // drawn as kind 43 on paper, nothing on the screen
      59, 99,              // bitmap images: placed by each writer itself
      85,                  // OLE objects
      90, 91, 93, 98,      // auxiliary lines: screen only
  };
  return k;
}

// Every kind the screen renderer draws (its kind switch).
inline const std::set<int>& KnownKinds() {
  static const std::set<int> k = {
      1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,  15,  19,  20,  21,  22,  23,  24,  25,  26,
      27,  28,  29,  32,  42,  43,  44,  45,  46,  47,  49,  50,  51,  54,  59,  60,  61,  63,  64,  65,
      66,  67,  68,  69,  70,  73,  76,  79,  81,  82,  85,  90,  91,  93,  98,  99,  103, 104, 105, 106,
      107, 108, 109, 110, 113, 119, 120, 121, 124, 125, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
      163, 164, 165, 166, 167, 168, 169, 170, 171, 180};
  return k;
}

using Adder = std::function<freedata::FreeDataElement&(int kind)>;

class Builder {
 public:
  Builder(Adder add, int surface) : add_(std::move(add)), s_(surface) {}

  std::vector<Tile> tiles;

  // A new tile; returns its upper left corner.
  Tile& Next(const std::string& name, int kind) {
    const int n = static_cast<int>(tiles.size());
    Tile t;
    t.name = name;
    t.kind = kind;
    t.x0 = (n % kColumns) * kTile;
    t.y0 = (n / kColumns) * kTile;
    tiles.push_back(t);
    return tiles.back();
  }
  freedata::FreeDataElement& El(int kind, int x1, int y1, int x2, int y2) {
    const Tile& t = tiles.back();
    freedata::FreeDataElement& e = add_(kind);
    e.X1 = t.x0 + x1, e.Y1 = t.y0 + y1, e.X2 = t.x0 + x2, e.Y2 = t.y0 + y2;
    e.WidthIndex = 2;
    e.Layer = 1;
    e.Color = 0;
    return e;
  }
  // A box shape filling the tile but its margin.
  freedata::FreeDataElement& Box(const std::string& name, int kind) {
    Next(name, kind);
    return El(kind, 500, 700, 2500, 2300);
  }
  // Tile coordinates to sheet coordinates (for words holding points).
  int X(int x) const { return tiles.back().x0 + x; }
  int Y(int y) const { return tiles.back().y0 + y; }
  // A vertex chain of the kind through the points (tile coordinates).
  freedata::FreeDataElement& Chain(const std::string& name, int kind, std::vector<std::pair<int, int>> pts) {
    Next(name, kind);
    freedata::FreeDataElement* head = nullptr;
    const int n = static_cast<int>(pts.size());
    for (int k = 0; k < n; ++k) {
      freedata::FreeDataElement& e = El(kind, pts[static_cast<size_t>(k)].first, pts[static_cast<size_t>(k)].second, 0, 0);
      e.X2 = e.Y2 = 0;
      e.Param1 = k + 1;
      e.Param2 = n;
      if (k == 0) head = &e;
    }
    return *head;
  }
  // Vertex j (1 = head) of the chain just made.
  freedata::FreeDataElement& Vertex(freedata::FreeDataElement& head, int j) { return (&head)[j - 1]; }
  // A paragraph text in text slot `slot`.
  freedata::FreeDataElement& Text(const std::string& name, int slot, const std::string& cp932) {
    Tile& t = Next(name, 51);
    t.text = true;
    freedata::FreeDataElement& e = El(51, 400, 600, 2600, 1400);
    e.Param1 = slot;
    e.Param2 = 96;        // ＭＳ ゴシック
    e.Param3 = 845;       // 12 point
    e.Param4 = 2;
    e.Color = 0;
    e.WidthIndex = 0;
    freedata::Texts& tt = freedata::TextTable;
    if (tt.text.empty()) freedata::InitTextTable();
    tt.At(slot, s_) = cp932;
    tt.Used(slot, s_) = 1;
    if (tt.UsedCount[static_cast<size_t>(s_)] < slot) tt.UsedCount[static_cast<size_t>(s_)] = slot;
    return e;
  }

 private:
  Adder add_;
  int s_;
};

// Builds the whole sheet; returns its tiles in order.
inline std::vector<Tile> BuildKindSheet(const Adder& add, int surface) {
  Builder b(add, surface);
  constexpr int32_t kRed = 0x0000FF, kGreen = 0x00C000, kBlue = 0xFF0000, kYellow = 0x00FFFF;
  constexpr int32_t kShadow = 522;  // ticks: length 2, density 2, square to the edge
  constexpr int32_t kHatch = 1 + 10 * 100 + 1 * 10000;

  // Lines.
  b.Next("line", 1);
  b.El(1, 300, 1500, 2700, 1500);
  b.Next("line dashed", 1);
  b.El(1, 300, 1500, 2700, 1500).LineStyle = 1;
  b.Next("line vertical dotted", 1);
  b.El(1, 1500, 300, 1500, 2700).LineStyle = 2;
  b.Next("line ticks", 1);
  b.El(1, 300, 1500, 2700, 1500).Param4 = kShadow;
  b.Next("arrow line", 81);
  {
    freedata::FreeDataElement& e = b.El(81, 300, 1500, 2700, 1500);
    e.Param1 = 3, e.Param2 = 2, e.Param3 = 400, e.Param4 = 20;
  }
  b.Next("free line", 2);
  b.El(2, 300, 300, 2700, 2700);
  b.Next("free line dash-dot", 2);
  b.El(2, 300, 2700, 2700, 300).LineStyle = 3;
  b.Next("free arrow", 82);
  {
    freedata::FreeDataElement& e = b.El(82, 300, 2700, 2700, 300);
    e.Param1 = 1, e.Param2 = 1, e.Param3 = 400, e.Param4 = 20;
  }
  // Wall with a rectangle whose edges are cut where they cross it.
  b.Next("wall and wall cut", 2);
  {
    freedata::FreeDataElement& w = b.El(2, 300, 1500, 2700, 1500);
    w.Param1 = 1, w.Param2 = 200;
    freedata::FreeDataElement& r = b.El(103, 1000, 600, 2000, 2400);
    r.Param1 = 0xFFFFFF;
    r.Param3 = 10;
  }

  // Rectangles.
  b.Box("rectangle", 3);
  b.Box("rectangle dashed", 3).LineStyle = 1;
  b.Box("rectangle shadow", 3).Param3 = 1;
  b.Box("rectangle ticks", 3).Param4 = kShadow;
  b.Box("rotated rectangle", 63).Param5 = 30;
  b.Box("filled rectangle", 103).Param1 = kYellow;
  {
    freedata::FreeDataElement& e = b.Box("filled rotated rectangle", 105);
    e.Param1 = kGreen, e.Param5 = 20;
  }
  // Rounded rectangles.
  {
    freedata::FreeDataElement& e = b.Box("rounded rectangle", 4);
    e.Param1 = e.Param2 = 800;
  }
  {
    freedata::FreeDataElement& e = b.Box("rounded rectangle dashed", 4);
    e.Param1 = e.Param2 = 800, e.LineStyle = 1;
  }
  {
    freedata::FreeDataElement& e = b.Box("rotated rounded rectangle", 64);
    e.Param1 = e.Param2 = 800, e.Param5 = 30;
  }
  {
    freedata::FreeDataElement& e = b.Box("filled rounded rectangle", 104);
    e.Param1 = e.Param2 = 800, e.Param3 = kYellow;
  }
  {
    freedata::FreeDataElement& e = b.Box("filled rotated rounded rectangle", 106);
    e.Param1 = e.Param2 = 800, e.Param3 = kGreen, e.Param5 = 25;
  }

  // Points: the twelve marks.
  b.Next("points", 5);
  for (int k = 0; k < 12; ++k) {
    freedata::FreeDataElement& e = b.El(5, 450 + (k % 4) * 700, 600 + (k / 4) * 900, 0, 0);
    e.X2 = e.X1, e.Y2 = e.Y1;
    e.Param3 = k, e.Param4 = 200;
  }

  // Polylines.
  b.Chain("orthogonal polyline", 6, {{400, 600}, {2400, 600}, {2400, 2400}});
  b.Chain("orthogonal polyline rounded", 6, {{400, 600}, {2400, 600}, {2400, 2400}, {600, 2400}}).Param3 = 400;
  b.Chain("polyline", 7, {{400, 2400}, {1200, 600}, {2600, 2000}});
  {
    freedata::FreeDataElement& h = b.Chain("polyline closed dashed", 7, {{400, 2400}, {1200, 600}, {2600, 2000}});
    h.LineStyle = 1;
    b.Vertex(h, 3).Param3 = 1;
  }
  {
    freedata::FreeDataElement& h = b.Chain("polyline arrows", 7, {{400, 2400}, {1200, 600}, {2600, 2000}});
    h.X2 = 3, h.Y2 = 2;
    b.Vertex(h, 2).X2 = 400, b.Vertex(h, 2).Y2 = 20;
  }
  {
    freedata::FreeDataElement& h = b.Chain("polyline bulge", 7, {{400, 1500}, {2600, 1500}});
    h.X2 = 1000, h.Y2 = 123456789;
  }
  b.Chain("polyline ticks", 7, {{400, 2400}, {1200, 600}, {2600, 2000}}).Param4 = kShadow;
  {
    freedata::FreeDataElement& h = b.Chain("filled polygon", 113, {{400, 2400}, {1200, 600}, {2600, 2000}});
    b.Vertex(h, 2).Param3 = kYellow;
    b.Vertex(h, 3).Param3 = 1;
  }
  {
    freedata::FreeDataElement& h =
        b.Chain("filled orthogonal polygon", 109, {{400, 600}, {2400, 600}, {2400, 2400}, {400, 2400}});
    b.Vertex(h, 2).Param3 = kGreen;
    b.Vertex(h, 3).Param3 = 1;
  }

  // Curves.
  b.Chain("spline", 8, {{400, 2400}, {1000, 600}, {2000, 2000}, {2600, 800}});
  {
    freedata::FreeDataElement& h = b.Chain("spline closed filled", 8, {{600, 2400}, {1500, 500}, {2500, 2300}});
    h.Param3 = 1;
    b.Vertex(h, 2).Param3 = kYellow;
    b.Vertex(h, 3).Param3 = 1;
  }
  b.Chain("spline dashed", 8, {{400, 2400}, {1000, 600}, {2000, 2000}, {2600, 800}}).LineStyle = 1;
  b.Chain("cloud", 9, {{400, 2000}, {1500, 1000}, {2600, 2000}});
  b.Chain("bezier", 12, {{400, 2400}, {800, 400}, {2200, 400}, {2600, 2400}});

  // Circles and ellipses.
  b.Next("circle", 10);
  b.El(10, 500, 500, 2500, 2500);
  b.Next("circle dashed", 10);
  b.El(10, 500, 500, 2500, 2500).LineStyle = 1;
  b.Next("circle centre lines", 10);
  b.El(10, 500, 500, 2500, 2500).Param2 = 100 * 100 + 20;
  b.Next("circle ticks", 10);
  b.El(10, 500, 500, 2500, 2500).Param4 = kShadow;
  b.Box("ellipse", 20);
  b.Box("ellipse (second form)", 21);
  b.Next("filled circle", 110);
  b.El(110, 500, 500, 2500, 2500).Param3 = kRed;
  b.Box("filled ellipse", 120).Param3 = kYellow;
  b.Box("filled ellipse (second form)", 121).Param3 = kGreen;
  b.Box("rotated ellipse", 27).Param5 = 30;
  {
    freedata::FreeDataElement& e = b.Box("filled rotated ellipse", 27);
    e.Param5 = 60, e.Param2 = 1, e.Param3 = kBlue;
  }

  // Arcs, chords and sectors given by points: box, start (words 4, 5), end (6, 7).
  auto pointed = [&](const std::string& name, int kind) -> freedata::FreeDataElement& {
    b.Next(name, kind);
    freedata::FreeDataElement& e = b.El(kind, 500, 500, 2500, 2500);
    e.Param1 = b.X(2500), e.Param2 = b.Y(1500), e.Param3 = b.X(1500), e.Param4 = b.Y(2500);
    return e;
  };
  pointed("arc", 15);
  pointed("arc dashed", 15).LineStyle = 1;
  pointed("arc arrows", 15).Param5 = 3 + 2 * 10 + 40 * 10000 + 20 * 10000000;
  pointed("elliptic arc", 25);
  pointed("chord", 19);
  pointed("elliptic chord", 26);
  pointed("sector", 22);
  pointed("elliptic sector", 23);
  pointed("filled chord", 151).LineStyle = kYellow;
  pointed("filled elliptic chord", 166).LineStyle = kGreen;
  pointed("filled sector", 160).LineStyle = kRed;
  pointed("filled elliptic sector", 168).LineStyle = kYellow;
  // Turned ones given by angles.
  auto angled = [&](const std::string& name, int kind) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = b.Box(name, kind);
    e.Param1 = 30, e.Param2 = 200, e.Param5 = 20;
    return e;
  };
  angled("rotated sector", 24);
  angled("rotated chord", 28);
  angled("rotated arc", 29);
  angled("filled rotated chord", 167).LineStyle = kYellow;
  angled("filled rotated sector", 169).LineStyle = kGreen;

  // Polygons.
  {
    b.Next("parallelogram", 44);
    freedata::FreeDataElement& e = b.El(44, 500, 700, 2000, 2300);
    e.Param1 = b.X(2500), e.Param2 = b.Y(2300);
    e.X2 = b.X(2000), e.Y2 = b.Y(2300);
    e.X1 = b.X(1000), e.Y1 = b.Y(700);
  }
  {
    b.Next("rotated parallelogram", 68);
    freedata::FreeDataElement& e = b.El(68, 1000, 700, 2000, 2300);
    e.Param1 = b.X(2500), e.Param2 = b.Y(2300), e.Param5 = 20;
  }
  b.Box("hexagon", 46).Param2 = b.Y(1100);
  {
    freedata::FreeDataElement& e = b.Box("rotated hexagon", 66);
    e.Param2 = b.Y(1100), e.Param5 = 30;
  }
  b.Box("rhombus", 47);
  b.Box("rotated rhombus", 67).Param5 = 20;
  b.Box("trapezoid", 49).Param1 = b.X(1000);
  {
    freedata::FreeDataElement& e = b.Box("rotated trapezoid", 69);
    e.Param1 = b.X(1000), e.Param5 = 15;
  }
  {
    freedata::FreeDataElement& e = b.Box("filled hexagon", 46);
    e.Param2 = b.Y(1100), e.Param3 = 1, e.LineStyle = kYellow;
  }
  {
    b.Next("filled triangle (parts)", 107);
    freedata::FreeDataElement& e = b.El(107, 500, 2400, 2500, 2400);
    e.Param1 = b.X(1500), e.Param2 = b.Y(600), e.LineStyle = kGreen;
  }
  {
    b.Next("filled quadrilateral (parts)", 108);
    freedata::FreeDataElement& e = b.El(108, 500, 2400, 2500, 2400);
    e.Param1 = b.X(2000), e.Param2 = b.Y(600), e.Param3 = b.X(900), e.Param4 = b.Y(800), e.LineStyle = kYellow;
  }

  // Solids.
  {
    freedata::FreeDataElement& e = b.Box("cylinder", 42);
    e.X1 = b.X(500), e.X2 = b.X(1100);
    e.Param1 = b.X(2300), e.Param3 = 0;
  }
  {
    b.Next("rotated cylinder", 60);
    freedata::FreeDataElement& e = b.El(60, 500, 900, 1100, 2100);
    e.Param1 = b.X(2300), e.Param2 = b.Y(1500), e.Param3 = 0, e.Param5 = 30;
  }
  {
    b.Next("triangle", 43);
    freedata::FreeDataElement& e = b.El(43, 500, 2400, 2500, 2400);
    e.Param1 = b.X(1500), e.Param2 = b.Y(600);
  }
  {
    b.Next("filled triangle", 43);
    freedata::FreeDataElement& e = b.El(43, 500, 2400, 2500, 2400);
    e.Param1 = b.X(1500), e.Param2 = b.Y(600), e.Param3 = 1, e.LineStyle = kRed;
  }
  {
    freedata::FreeDataElement& e = b.Box("block arrow", 45);
    e.Param1 = b.X(1100), e.Param2 = b.Y(1600), e.Param3 = 10, e.Param4 = kYellow;
  }
  {
    freedata::FreeDataElement& e = b.Box("rotated block arrow", 65);
    e.Param1 = b.X(1800), e.Param2 = b.Y(1100), e.Param3 = 1, e.Param5 = 30;
  }
  {
    freedata::FreeDataElement& e = b.Box("cuboid", 54);
    e.Param2 = b.Y(1200), e.Param3 = 1, e.Param4 = kYellow;
  }
  {
    freedata::FreeDataElement& e = b.Box("rotated cuboid", 61);
    e.Param2 = b.Y(1200), e.Param3 = 0, e.Param5 = 20;
  }

  // Dimensions.
  {
    b.Next("horizontal dimension", 70);
    freedata::FreeDataElement& e = b.El(70, 500, 2000, 2500, 2000);
    e.Param1 = b.X(1300), e.Param2 = b.Y(1200), e.Param3 = 2000;
  }
  {
    b.Next("vertical dimension", 73);
    freedata::FreeDataElement& e = b.El(73, 2000, 500, 2000, 2500);
    e.Param1 = b.X(1200), e.Param2 = b.Y(1300), e.Param3 = 2000;
  }
  {
    b.Next("aligned dimension", 76);
    freedata::FreeDataElement& e = b.El(76, 600, 2200, 2200, 1000);
    e.Param1 = b.X(900), e.Param2 = b.Y(2600), e.Param3 = 2000, e.Param5 = b.X(1300), e.LineStyle = b.Y(1300);
  }
  {
    b.Next("radius dimension", 79);
    freedata::FreeDataElement& e = b.El(79, 600, 2400, 1400, 1000);
    e.Param1 = b.X(2600), e.Param2 = b.Y(1000), e.Param3 = b.X(1500), e.Param4 = b.Y(1000);
  }

  // Texts.
  b.Next("character", 50).text = true;
  {
    freedata::FreeDataElement& e = b.El(50, 800, 600, 2200, 2400);
    e.Param1 = 0x82, e.Param2 = 0xA0, e.Color = 96, e.Param5 = 0;  // あ
  }
  b.Text("text", 4001, "ABC\x82\xA0\x82\xA2\r\n\r\nxyz");
  b.Text("text markup", 4002, "H^S5^2^O");
  {
    // Vertical columns stand left of the anchor: anchor at the tile's right.
    freedata::FreeDataElement& e = b.Text("vertical text", 4003, "\x82\xA0\x81\x5B\x82\xA2");
    e.Param5 = 1;
    e.X1 = b.X(2200);
  }
  b.Text("rotated text", 4004, "ABC").LineStyle = 30;
  b.Text("underlined text", 4005, "ABC").Param5 = 3000000;

  // Hatched shapes and closed regions: background word 8, pattern colour 9.
  auto hatched = [&](const std::string& name, int kind) -> freedata::FreeDataElement& {
    freedata::FreeDataElement& e = b.Box(name, kind);
    e.Param3 = kHatch, e.LineStyle = kYellow, e.Color = kBlue;
    return e;
  };
  hatched("hatched ellipse", 152);
  hatched("hatched rectangle", 153);
  {
    freedata::FreeDataElement& e = hatched("hatched rounded rectangle", 154);
    e.Param1 = e.Param2 = 800;
  }
  hatched("hatched circle", 155);
  hatched("hatched ellipse (second form)", 156);
  hatched("hatched rotated rectangle", 163).Param5 = 20;
  {
    freedata::FreeDataElement& e = hatched("hatched rotated rounded rectangle", 164);
    e.Param1 = e.Param2 = 800, e.Param5 = 20;
  }
  hatched("hatched rotated ellipse", 165).Param5 = 30;
  auto hatchedChain = [&](const std::string& name, int kind, std::vector<std::pair<int, int>> pts) {
    freedata::FreeDataElement& h = b.Chain(name, kind, std::move(pts));
    h.Param3 = kHatch, h.LineStyle = kYellow, h.Color = kBlue;
    return &h;
  };
  hatchedChain("hatched polygon", 157, {{400, 2400}, {1200, 600}, {2600, 2000}});
  hatchedChain("hatched orthogonal polygon", 170, {{400, 600}, {2400, 600}, {2400, 2400}, {400, 2400}});
  b.Vertex(*hatchedChain("hatched spline", 158, {{600, 2400}, {1500, 500}, {2500, 2300}}), 3).Param3 = 1;
  b.Vertex(*hatchedChain("hatched cloud", 159, {{600, 2400}, {1500, 600}, {2500, 2400}}), 3).Param3 = 1;
  hatchedChain("hatched bezier", 171, {{400, 2400}, {800, 400}, {2200, 400}, {2600, 2400}});
  {
    b.Next("closed region", 180);
    freedata::FreeDataElement& h = b.El(180, 500, 500, 0, 0);
    h.X2 = b.X(500), h.Y2 = b.Y(500), h.Param1 = b.X(2500), h.Param2 = b.Y(2500);
    h.LineStyle = kYellow, h.Color = kBlue;
    freedata::FreeDataElement& r = b.El(181, 2500, 500, 2500, 2500);
    r.Param1 = b.X(500), r.Param2 = b.Y(2500);
    r.LineStyle = kHatch;
    b.El(182, 0, 0, 0, 0).X1 = 0;
  }
  // Older kind codes that sheets still hold, drawn as their present forms.
  pointed("chord (older code)", 32);
  pointed("filled chord (older code)", 119).LineStyle = kGreen;
  pointed("filled chord (second older code)", 124).LineStyle = kBlue;
  pointed("filled sector (older code)", 125).LineStyle = kYellow;
  return b.tiles;
}

}  // namespace kindsheet
