// The dimension painter by what it draws: the terminators and their outside
// form, the value text and its colour, the fill colours of the drawing
// modes, and the entities it writes for a DXF file.
#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_settings.h"
#include "free/render/curve_ticks.h"
#include "free/render/render_fixture.h"
#include "free/render/text_element.h"
#include "block/sheet_pens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rendertest::RenderTest;

class DimensionPainter : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    freedims::DxfWriters = freedims::DimensionDxfWriters{};
  }
  void TearDown() override {
    freedims::DxfWriters = freedims::DimensionDxfWriters{};
    RenderTest::TearDown();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const gdi::RecordedCall& c : recording->Log().calls)
      if (c.name == "TextOut") out.push_back(c.text);
    return out;
  }
};

// Open arrows on a horizontal dimension at zoom 10: the wings point back
// along the line from each end, the value sits on the line from the anchor.
TEST_F(DimensionPainter, OpenArrowsInsideAndOutside) {
  // Arrow length 480 (48 pixels), 15 degrees: offsets (46, 12).
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 0, 480, 15, 1, 70, 12345, 120, 0);
  const std::vector<std::string> inside = {"M 96,88", "L 50,100", "M 50,100", "L 96,112",
                                           "M 204,88", "L 250,100", "M 250,100", "L 204,112"};
  EXPECT_EQ(Strokes(), inside);
  // The text height 480 stands 48 pixels above the line, its left edge at the anchor.
  ASSERT_EQ(recording->Log().Count("TextOut"), 1u);
  for (const gdi::RecordedCall& c : recording->Log().calls)
    if (c.name == "TextOut") {
      EXPECT_EQ(c.args, (std::vector<int>{120, 52}));
    }
  EXPECT_EQ(Texts(), std::vector<std::string>{"\"12345\""});

  // The anchor left of P1: the line runs 3 x 480 beyond both ends and the
  // arrows point inwards from outside.
  recording->Clear();
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 0, 480, 15, 1, 70, 5, 20, 0);
  const std::vector<std::string> outside = {"M -94,100", "L 394,100", "M 4,88",   "L 50,100",  "M 50,100", "L 4,112",
                                            "M 296,88",  "L 250,100", "M 250,100", "L 296,112"};
  EXPECT_EQ(Strokes(), outside);

  // Dots keep their places and the line reaches 6 x 480 beyond.
  recording->Clear();
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 3, 480, 15, 1, 70, 5, 20, 0);
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"M -238,100", "L 538,100"}));
  std::vector<std::vector<int>> dots;
  for (const gdi::RecordedCall& c : recording->Log().calls)
    if (c.name == "Ellipse") dots.push_back(c.args);
  EXPECT_EQ(dots, (std::vector<std::vector<int>>{{26, 76, 74, 124}, {226, 76, 274, 124}}));
}

// An aligned dimension received right to left always takes the outside
// form; the terminators change places.
TEST_F(DimensionPainter, AlignedFromRightToLeftIsOutside) {
  freedims::PaintDimension(1, 250, 100, 50, 100, 3, 0, 480, 15, 1, 76, 5, 150, 80);
  const std::vector<std::string> s = Strokes();
  ASSERT_GE(s.size(), 4u);
  // Two extension lines first: from P1 away from P2 and from P2 away from P1.
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 4),
            (std::vector<std::string>{"M 250,100", "L 394,100", "M 50,100", "L -94,100"}));
  EXPECT_EQ(s.size(), 12u);
}

// Nothing at all for a zero-length line or a device without drawing; a kind
// without a value draws terminators only; shapes and ends outside the
// codes draw the value only.
TEST_F(DimensionPainter, WhatEachPieceLeavesOut) {
  freedims::PaintDimension(1, 50, 100, 50, 100, 3, 0, 480, 15, 1, 70, 5, 60, 0);
  freedims::PaintDimension(12, 50, 100, 250, 100, 3, 0, 480, 15, 1, 70, 5, 60, 0);
  EXPECT_TRUE(recording->Log().calls.empty());
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 0, 480, 15, 1, 0, 5, 60, 0);
  EXPECT_EQ(recording->Log().Count("TextOut"), 0u);
  EXPECT_EQ(Strokes().size(), 8u);
  recording->Clear();
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 7, 480, 15, 1, 70, 5, 60, 0);
  freedims::PaintDimension(1, 50, 100, 250, 100, 5, 0, 480, 15, 1, 70, 5, 60, 0);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(recording->Log().Count("TextOut"), 2u);
  EXPECT_FALSE(freerender::DimensionText.DimensionTextFlag);
  // The angle 0 lays the wings on the line.
  recording->Clear();
  freedims::PaintDimension(1, 50, 100, 250, 100, 1, 0, 480, 0, 1, 70, 5, 60, 0);
  EXPECT_EQ(Strokes(), (std::vector<std::string>{"M 98,100", "L 50,100", "M 50,100", "L 98,100"}));
}

// Dots of a dimension are centred on its ends; dots of an arrow line stand
// inside the line and touch its ends.
TEST_F(DimensionPainter, DotsOfDimensionsAndOfArrowLines) {
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 3, 200, 15, 1, 73, 5, 60, 0);
  freedims::PaintDimension(1, 50, 100, 250, 100, 3, 3, 200, 15, 1, 1, 0, 0, 0);
  std::vector<std::vector<int>> dots;
  for (const gdi::RecordedCall& c : recording->Log().calls)
    if (c.name == "Ellipse") dots.push_back(c.args);
  EXPECT_EQ(dots, (std::vector<std::vector<int>>{
                      {40, 90, 60, 110}, {240, 90, 260, 110}, {50, 90, 70, 110}, {230, 90, 250, 110}}));
}

// Filled arrows take the colour of the element's lines in modes 1 and 10,
// the paper colour when selected or erased; blank arrows are always paper.
TEST_F(DimensionPainter, FillColoursOfTheDrawingModes) {
  struct Case {
    int terminator, mode;
    gdi::ColorRef inside;
  };
  const gdi::ColorRef red = gdi::Rgb(255, 0, 0), paper = gdi::Rgb(255, 255, 255);
  const Case cases[] = {{2, 1, red}, {2, 10, red}, {2, 2, paper}, {2, 0, paper}, {4, 1, paper}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terminator << " mode " << c.mode);
    gdi::ImageCanvas& img = UseImage();
    img.SetPenColor(red);
    freedims::PaintDimension(1, 50, 100, 250, 100, 1, c.terminator, 480, 15, c.mode, 0, 0, 0, 0);
    // Inside the arrow at P1, and its outline.
    EXPECT_EQ(img.GetPixel(80, 100), c.inside);
    EXPECT_EQ(img.GetPixel(50, 100), red);
    EXPECT_EQ(img.GetBrush().style, gdi::BrushStyle::Clear);
  }
}

// Under an exclusive-or pen (ghosts and rubber bands) every terminator
// drawn twice leaves the picture as it was.
TEST_F(DimensionPainter, ExclusiveOrTwiceRestores) {
  gdi::ImageCanvas& img = UseImage();
  img.SetPenColor(gdi::Rgb(0, 255, 0));
  img.SetPenMode(gdi::PenMode::Xor);
  img.SetBrushStyle(gdi::BrushStyle::Clear);
  const QImage before = img.Image().copy();
  for (int terminator = 0; terminator <= 4; ++terminator)
    for (int ends : {1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << terminator << " ends " << ends);
      freerender::Render.FilledArrowFlag = ends == 4 ? 1 : 0;
      for (int k = 0; k < 2; ++k)
        freedims::PaintDimension(1, 60, 150, 300, 90, ends, terminator + 10 * 150, 480, 20, 1, 0, 0, 0, 0);
      EXPECT_TRUE(img.Image() == before);
    }
}

// The value text in the colour chosen for it, white when erasing (mode 0).
TEST_F(DimensionPainter, ValueTextColour) {
  freedims::DimensionTextColour() = 2;  // red
  freedims::DimensionTextHeight() = 240;
  for (int mode : {1, 0}) {
    gdi::ImageCanvas img(400, 300, gdi::Rgb(0, 0, 0));
    parts::TargetCanvases.Sheet[1] = &img;
    freedims::PaintDimension(1, 50, 100, 250, 100, 3, 7, 480, 15, mode, 70, 888, 120, 0);
    int red = 0, white = 0;
    for (int y = 60; y < 100; ++y)
      for (int x = 110; x < 200; ++x) {
        red += img.GetPixel(x, y) == gdi::Rgb(255, 0, 0);
        white += img.GetPixel(x, y) == gdi::Rgb(255, 255, 255);
      }
    SCOPED_TRACE(mode);
    EXPECT_GT(mode == 1 ? red : white, 10);
    EXPECT_EQ(mode == 1 ? white : red, 0);
    parts::TargetCanvases.Sheet[1] = recording.get();
  }
}

// The end circle beyond P2 of an arrow line, hollow or filled.
TEST_F(DimensionPainter, EndCircleBeyondTheSecondEnd) {
  freedims::PaintDimension(1, 50, 100, 250, 100, 4, 7 + 10 * 200, 480, 15, 1, 0, 0, 0, 0);
  std::vector<std::vector<int>> boxes;
  for (const gdi::RecordedCall& c : recording->Log().calls)
    if (c.name == "Ellipse") boxes.push_back(c.args);
  EXPECT_EQ(boxes, (std::vector<std::vector<int>>{{250, 80, 290, 120}}));
}

// The printer, the preview and the metafile: device pixels, their own text
// sizes (the printer a fixed 0.2 pixel per unit, the preview by the print
// ratio and its factor, the metafile by its scale) and the same strokes.
TEST_F(DimensionPainter, PrinterPreviewAndMetafileSizes) {
  struct Case {
    int device;
    int textTop;
  };
  const Case cases[] = {{6, 1000 - 96}, {7, 1000 - 48 * 2}, {10, 1000 - 480 / 2}};
  freedims::DimensionTextHeight() = 480;
  sheets::Doc(1).PrintRatio = 200;
  freerender::MetafileScale = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    sheets::View(c.device).ZoomDivisor = 1;
    gdi::RecordingCanvas dev(4000, 3000);
    parts::TargetCanvases.Printer = parts::TargetCanvases.PrintView = parts::TargetCanvases.Metafile = &dev;
    freedims::PaintDimension(c.device, 500, 1000, 2500, 1000, 3, 0, 48, 15, 1, 70, 5, 900, 0);
    int top = -1;
    for (const gdi::RecordedCall& r : dev.Log().calls)
      if (r.name == "TextOut") top = r.args[1];
    EXPECT_EQ(top, c.textTop);
    EXPECT_EQ(rendertest::Strokes(dev.Log()).size(), 8u);
  }
  freerender::MetafileScale = 1000;
  parts::TargetCanvases.Printer = parts::TargetCanvases.PrintView = parts::TargetCanvases.Metafile = nullptr;
}

// DXF: sheet units, y flipped, a blank arrow written as a solid and an
// open arrow as two lines; no text.
TEST_F(DimensionPainter, DxfEntities) {
  std::vector<std::string> out;
  freedims::DxfWriters.YBase = 10000;
  freedims::DxfWriters.Line = [&](const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d) { out.push_back("LINE " + a + " " + b + " " + c + " " + d); };
  freedims::DxfWriters.Solid = [&](const std::string& a, const std::string& b, const std::string& c,
                                   const std::string& d, const std::string& e, const std::string& f) {
    out.push_back("SOLID " + a + " " + b + " " + c + " " + d + " " + e + " " + f);
  };
  freedims::PaintDimension(11, 0, 1000, 2000, 1000, 1, 4, 480, 0, 0, 70, 5, 60, 0);
  freedims::PaintDimension(11, 0, 1000, 2000, 1000, 2, 0, 480, 0, 0, 70, 5, 60, 0);
  EXPECT_EQ(out, (std::vector<std::string>{
                     "SOLID 480.000000 9000.000000 0.000000 9000.000000 480.000000 9000.000000",
                     "LINE 1520.000000 9000.000000 2000.000000 9000.000000",
                     "LINE 2000.000000 9000.000000 1520.000000 9000.000000"}));
  EXPECT_TRUE(recording->Log().calls.empty());
}

}  // namespace
