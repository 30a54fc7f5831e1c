// What the generated drawings look like on a sheet window: each drawn by
// the screen renderer into an image, then the pixels along the lines the
// drawing is to have are dark and the middles of its cells are paper.
#include "generator_fixture.h"

#include "free/render/element_render.h"
#include "generators/templates/title_blocks.h"

namespace {

class GeneratorPicture : public GeneratorModel {
 protected:
  // Every element of sheet 1 drawn at zoom z from the origin.
  const gdi::ImageCanvas& Render(int zoom) {
    sheets::View(1).ZoomDivisor = zoom;
    sheets::View(1).BlockPixels = 1200 / zoom;
    sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
    canvas->SetBrush(gdi::Brush{0xFFFFFF, gdi::BrushStyle::Solid, {}});
    canvas->SetPen(gdi::Pen{0xFFFFFF, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
    canvas->Rectangle(0, 0, canvas->Width(), canvas->Height());
    for (int i = 1; i < Count(); ++i) freerender::DrawFreeElement(1, i, 1, 1);
    return *canvas;
  }
  static bool Inked(const gdi::ImageCanvas& c, int x, int y, gdi::ColorRef colour) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (c.GetPixel(x + dx, y + dy) == colour) return true;
    return false;
  }
};

// Pattern 2-2 at print ratio 100 on a 42,000 x 29,700 paper, at zoom 100:
// the frame and the block's rules where the table puts them.
TEST_F(GeneratorPicture, TitleBlockRulesWhereTheTableSaysAtZoom100) {
  sheets::Doc(1).PageWidth = 8260;  // 41,992 x 29,695 sheet units with the 600-dpi factor
  sheets::Doc(1).PageHeight = 5841;
  sheets::Surfaces.PrinterScale = 1967;
  ASSERT_TRUE(generators::MakeTitleBlock(22));
  const gdi::ImageCanvas& c = Render(100);
  const int Xp = 41992, Yp = 29695, X0 = Xp - 13800, Y0 = Yp - 4200;
  struct Rule {
    int x1, y1, x2, y2;
  };
  // The frame, the block's outline and rules (pattern 2's table).
  const Rule rules[] = {{600, 600, Xp - 600, 600},           {600, 600, 600, Yp - 600},
                        {X0, Y0, X0 + 13200, Y0},            {X0, Y0 + 1800, X0 + 4800, Y0 + 1800},
                        {X0, Y0 + 3000, X0 + 4800, Y0 + 3000}, {X0 + 4800, Y0 + 2400, X0 + 12000, Y0 + 2400},
                        {X0 + 12000, Y0 + 1200, X0 + 13200, Y0 + 1200}, {X0 + 1200, Y0 + 1800, X0 + 1200, Y0 + 3600},
                        {X0 + 12000, Y0, X0 + 12000, Y0 + 3600}};
  for (const Rule& r : rules) {
    SCOPED_TRACE(::testing::Message() << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
    for (int k = 1; k <= 3; ++k) {
      const int x = (r.x1 + (r.x2 - r.x1) * k / 4) / 100, y = (r.y1 + (r.y2 - r.y1) * k / 4) / 100;
      EXPECT_TRUE(Inked(c, x, y, 0x000000)) << x << "," << y;
    }
  }
  // Inside the frame, away from the block: paper.
  EXPECT_EQ(c.GetPixel(100, 100), 0xFFFFFFu);
  EXPECT_EQ(c.GetPixel((X0 + 600) / 100, (Y0 + 900) / 100), 0xFFFFFFu);
}

// The example transformer's grounding in the grounding colour: the frame
// bus reaching EA, the neutral wire reaching EB, the legend's frame.
TEST_F(GeneratorPicture, TransformerGroundingAndLegendAtZoom20) {
  app::Live.GroundingColor = 0x00C000;
  Place(81, 5, 3);
  generators::DrawGroundingWires();
  const gdi::ImageCanvas& c = Render(20);
  struct Point {
    int x, y;
  };
  const Point wires[] = {{3000, 3300}, {5700, 3300}, {5400, 3600}, {4000, 6300}, {5400, 6000},
                         {1800, 5000}, {3000, 7000}, {1200, 8400}, {4800, 8400}, {3000, 9000}};
  for (const Point& p : wires) EXPECT_TRUE(Inked(c, p.x / 20, p.y / 20, 0x00C000)) << p.x << "," << p.y;
  EXPECT_FALSE(Inked(c, 7000 / 20, 5000 / 20, 0x00C000));
  EXPECT_FALSE(Inked(c, 2400 / 20, 5000 / 20, 0x00C000));
}

}  // namespace
