// The hatch painter by the pixels it leaves: lattice pitch per device and
// zoom, the turn about the box centre, the clip that keeps a rotated
// rectangle's hatch inside it, the visible-area shortcut that must draw
// exactly what the whole lattice would, and the bounds on stored values.
#include "free/paint/hatch_painter.h"
#include "free/paint/pattern_settings.h"

#include "block/sheet_pens.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using freepaint::PaintHatchPattern;
constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0;

class HatchPainter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    freedata::FreeDataStore.ElementCount[1] = 1;
    freerender::Render = freerender::RenderState{};
    app::Live = app::LiveSettings{};
    block::SheetPens = block::SheetPenRecord{};
    freepaint::Pattern = freepaint::PatternSettings{};
    sheets::Surfaces.CurrentSurface = 1;
    for (int s = 1; s <= 4; ++s) {
      sheets::View(s) = sheets::SheetView{};
      sheets::View(s).ZoomDivisor = 10;
      parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
    }
  }
  void TearDown() override {
    for (auto& c : parts::TargetCanvases.Sheet) c = nullptr;
    freepaint::PatternSampleCanvas = nullptr;
  }
  gdi::ImageCanvas& Sheet(int w, int h, int s = 1) {
    canvases.push_back(std::make_unique<gdi::ImageCanvas>(w, h, kWhite));
    gdi::ImageCanvas& c = *canvases.back();
    c.SetPenColor(kBlack);
    c.SetBrushStyle(gdi::BrushStyle::Clear);
    parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = &c;
    return c;
  }
  static std::vector<int> BlackRows(const gdi::ImageCanvas& c, int x) {
    std::vector<int> rows;
    for (int y = 0; y < c.Height(); ++y)
      if (c.GetPixel(x, y) == kBlack) rows.push_back(y);
    return rows;
  }
  static int Black(const gdi::ImageCanvas& c) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) n += c.GetPixel(x, y) == kBlack;
    return n;
  }
  std::vector<std::unique_ptr<gdi::ImageCanvas>> canvases;
};

// Horizontal lines at the device pitch: 12 sheet units a spacing unit,
// divided by the zoom, never below one pixel.
TEST_F(HatchPainter, LinePitchFollowsSpacingAndZoom) {
  struct Case {
    int zoom, spacing;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {10, 20, {0, 24, 48, 72}},  // 20 x 12 / 10
      {30, 20, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88}},
      {1, 5, {0, 60}},
      {100, 5, {}},  // 5 x 12 / 100 is 0: drawn at one pixel, every row
  };
  for (const Case& k : cases) {
    gdi::ImageCanvas& c = Sheet(40, 90);
    sheets::View(1).ZoomDivisor = k.zoom;
    PaintHatchPattern(1, 1, 3, k.spacing, 1, 0, 0, 0, 40, 90);
    if (k.rows.empty()) {
      EXPECT_EQ(BlackRows(c, 5).size(), 90u) << k.zoom;
    } else {
      EXPECT_EQ(BlackRows(c, 5), k.rows) << "zoom " << k.zoom << " spacing " << k.spacing;
    }
  }
}

// A turn of 90 degrees makes the rows columns about the box centre; the
// solid fill and the palette's sample are never turned.
TEST_F(HatchPainter, RotationTurnsAboutTheCentreExceptSolidAndSample) {
  gdi::ImageCanvas& turned = Sheet(49, 49);
  PaintHatchPattern(1, 1, 3, 20, 1, 90, 0, 0, 49, 49);
  // The row y = 0 turned about (24, 24) lies on column 0; row 24 on column 24.
  EXPECT_EQ(turned.GetPixel(0, 30), kBlack);
  EXPECT_EQ(turned.GetPixel(24, 10), kBlack);
  EXPECT_EQ(turned.GetPixel(10, 0), kWhite);

  gdi::ImageCanvas& solid = Sheet(20, 20);
  PaintHatchPattern(1, 1, 1, 20, 1, 45, 2, 2, 18, 18);
  EXPECT_EQ(Black(solid), 16 * 16);

  gdi::ImageCanvas sample(50, 21, kWhite);
  sample.SetPenColor(kBlack);
  freepaint::PatternSampleCanvas = &sample;
  PaintHatchPattern(21, 21, 3, 5, 1, 90, 0, 0, 50, 21);
  EXPECT_EQ(BlackRows(sample, 25), (std::vector<int>{0, 5, 10, 15, 20}));
}

// The palette's sample (device 21) reads no surface: a surface argument
// of 21 is never used as an index, and the dots and checks take the
// pattern colour setting.
TEST_F(HatchPainter, SampleDeviceUsesThePatternColourAndNoSurface) {
  gdi::ImageCanvas sample(50, 21, kWhite);
  sample.SetPenColor(kBlack);
  freepaint::PatternSampleCanvas = &sample;
  freepaint::Pattern.PatternColor = 0x0000FF;
  freerender::Render.CurrentDrawElement = 12345;
  PaintHatchPattern(21, 21, 2, 10, 1, 0, 0, 0, 50, 21);
  // Cell (1, 0) is filled red, cell (0, 0) is not.
  EXPECT_EQ(sample.GetPixel(15, 5), 0x0000FFu);
  EXPECT_EQ(sample.GetPixel(5, 5), kWhite);
  EXPECT_EQ(sample.GetBrush().style, gdi::BrushStyle::Clear);
}

// The printer, the print preview and the metafile each scale the spacing
// their own way (the printer by the print ratio and its factor, the
// preview by a form that keeps it at five pixels for spacings below one
// hundred at 100 %, the metafile by half) and set their own pen width: the
// printer the pattern width except for dots, the preview one pixel, the
// metafile the pattern width.
TEST_F(HatchPainter, PrinterPreviewAndMetafileScaleTheirOwnWay) {
  const int keptRatio = sheets::Doc(1).PrintRatio, keptScale = sheets::Surfaces.PrinterScale;
  sheets::Doc(1).PrintRatio = 100;
  sheets::Surfaces.PrinterScale = 1967;  // 600 dpi
  struct Case {
    int device, pattern, width;
    int pitch, pen;
  };
  const Case cases[] = {
      {6, 3, 1, 47, 1},   // (20 x 100 x 60 div 5 div 100) x 1967 div 10000
      {6, 3, 3, 47, 3},
      {6, 6, 3, 47, 1},   // dots: a one-pixel pen on the printer
      {7, 3, 3, 5, 1},    // (0 x 1967 div 10000 + 10) div 2
      {20, 3, 1, 10, 1},  // 20 div 2
      {20, 3, 4, 10, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "device " << k.device << " pattern " << k.pattern << " width " << k.width);
    gdi::RecordingCanvas dev(400, 300);
    parts::TargetCanvases.Printer = parts::TargetCanvases.PrintView = parts::TargetCanvases.Metafile = &dev;
    PaintHatchPattern(1, k.device, k.pattern, 20, k.width, 0, 0, 0, 100, 100);
    EXPECT_EQ(dev.GetPen().width, k.pen);
    std::vector<int> starts;
    for (const gdi::RecordedCall& c : dev.Log().calls) {
      if (k.pattern == 3 && c.name == "MoveTo") starts.push_back(c.args[1]);
      if (k.pattern == 6 && c.name == "Ellipse" && c.args[1] == 0) starts.push_back(c.args[0]);
    }
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1] - starts[0], k.pitch);
  }
  // Preview dots of width 2: radius (0 + 10) div 4 = 2 at a pitch of 5.
  gdi::RecordingCanvas view(400, 300);
  parts::TargetCanvases.PrintView = &view;
  PaintHatchPattern(1, 7, 6, 20, 2, 0, 0, 0, 20, 20);
  std::vector<std::vector<int>> discs;
  for (const gdi::RecordedCall& c : view.Log().calls)
    if (c.name == "Ellipse" && c.args[1] == 0) discs.push_back(c.args);
  ASSERT_GE(discs.size(), 2u);
  EXPECT_EQ(discs[0], (std::vector<int>{0, 0, 4, 4}));
  EXPECT_EQ(discs[1], (std::vector<int>{5, 0, 9, 4}));
  parts::TargetCanvases.Printer = parts::TargetCanvases.PrintView = parts::TargetCanvases.Metafile = nullptr;
  sheets::Doc(1).PrintRatio = keptRatio;
  sheets::Surfaces.PrinterScale = keptScale;
}

// Dots of width 1 are single pixels in the element's line colour; wider
// dots are discs of the scaled width; the checkerboard fills every other
// cell in the element's line colour.
TEST_F(HatchPainter, DotsAndChecksTakeTheElementsLineColour) {
  freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, 1);
  e = freedata::BlankElement();
  e.Color = 0x00FF00;
  freedata::FreeDataStore.ElementCount[1] = 2;
  freerender::Render.CurrentDrawElement = 1;
  freerender::Render.HatchPatternColor = 0xFF0000;
  gdi::ImageCanvas& dots = Sheet(50, 50);
  PaintHatchPattern(1, 1, 6, 20, 1, 0, 0, 0, 50, 50);
  EXPECT_EQ(dots.GetPixel(0, 0), 0xFF0000u);
  EXPECT_EQ(dots.GetPixel(24, 24), 0xFF0000u);
  EXPECT_EQ(dots.GetPixel(12, 12), kWhite);
  gdi::ImageCanvas& discs = Sheet(50, 50);
  PaintHatchPattern(1, 1, 6, 20, 2, 0, 0, 0, 50, 50);  // radius 2 x 12 / 10 = 2
  EXPECT_EQ(discs.GetPixel(2, 2), 0x00FF00u);
  gdi::ImageCanvas& checks = Sheet(50, 50);
  PaintHatchPattern(1, 1, 2, 20, 1, 0, 0, 0, 50, 50);
  EXPECT_EQ(checks.GetPixel(36, 12), 0x00FF00u);  // cell (1, 0)
  EXPECT_EQ(checks.GetPixel(12, 12), kWhite);     // cell (0, 0)
}

// Inside the clip region of a turned rectangle only: the painter never
// draws outside the caller's clip.
TEST_F(HatchPainter, RotatedRectangleClipKeepsTheHatchInside) {
  gdi::ImageCanvas& c = Sheet(200, 200);
  const std::array<gdi::Point, 4> quad{{{100, 20}, {180, 100}, {100, 180}, {20, 100}}};
  const gdi::Region clip = gdi::Region::FromPolygon(quad, gdi::FillMode::Alternate);
  c.SelectClipRgn(clip);
  PaintHatchPattern(1, 1, 10, 10, 1, 30, -60, -60, 260, 260);
  c.ClearClip();
  int inside = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      if (c.GetPixel(x, y) != kBlack) continue;
      (clip.Contains(x, y) ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
}

// Only the visible part of a box is drawn, in the phase of the whole: a
// box far larger than the window gives exactly the window's share of the
// same box drawn whole on a canvas that holds all of it.
TEST_F(HatchPainter, VisiblePartMatchesTheWholeLatticeForEveryPattern) {
  constexpr int kW = 320, kH = 320, kOx = 130, kOy = 110, kVw = 70, kVh = 50;
  for (int rotation : {0, 30, 135}) {
    for (int pattern = 1; pattern <= 24; ++pattern) {
      for (int width : {1, 3}) {
        gdi::ImageCanvas& whole = Sheet(kW, kH, 1);
        gdi::ImageCanvas& part = Sheet(kVw, kVh, 2);
        sheets::View(2).ZoomDivisor = 10;
        PaintHatchPattern(1, 1, pattern, 7, width, rotation, 0, 0, kW, kH);
        PaintHatchPattern(2, 2, pattern, 7, width, rotation, -kOx, -kOy, kW - kOx, kH - kOy);
        int differ = 0;
        for (int y = 0; y < kVh; ++y)
          for (int x = 0; x < kVw; ++x) differ += part.GetPixel(x, y) != whole.GetPixel(x + kOx, y + kOy);
        EXPECT_EQ(differ, 0) << "pattern " << pattern << " rotation " << rotation << " width " << width;
      }
    }
  }
}

// The diagonal patterns on the window's image canvas leave the pixels and
// the dirty box of the lines the painter hands a recording canvas, drawn
// one by one: under a region with holes, a box and no clip, at several
// spacings and zooms, for boxes inside, across and far beyond the window.
TEST_F(HatchPainter, DiagonalPatternsDrawTheLinesTheyRecord) {
  constexpr int kW = 160, kH = 120;
  gdi::Region holes = gdi::Region::FromRect(10, 8, 150, 110);
  for (int k = 0; k < 5; ++k)
    holes = gdi::Region::Combine(holes, gdi::Region::FromRect(20 + 25 * k, 20 + 9 * k, 35 + 25 * k, 50 + 11 * k),
                                 gdi::RegionOp::Xor);
  const std::optional<gdi::Region> clips[] = {holes, gdi::Region::FromRect(30, 5, 140, 90), std::nullopt};
  const struct {
    int l, t, r, b;
  } boxes[] = {{12, 10, 140, 100}, {-50, -30, 200, 150}, {-90000, -5000, 90000, 7000}, {100, 20, 101, 21}};
  for (int pattern : {8, 9, 10})
    for (int spacing : {1, 7, 20})
      for (int zoom : {1, 10})
        for (size_t ci = 0; ci < std::size(clips); ++ci)
          for (const auto& box : boxes) {
            SCOPED_TRACE("pattern " + std::to_string(pattern) + " spacing " + std::to_string(spacing) + " zoom " +
                         std::to_string(zoom) + " clip " + std::to_string(ci) + " box at " + std::to_string(box.l));
            sheets::View(1).ZoomDivisor = zoom;
            gdi::ImageCanvas& window = Sheet(kW, kH);
            gdi::RecordingCanvas calls(kW, kH);
            calls.SetPenColor(kBlack);
            for (gdi::Canvas* k : std::initializer_list<gdi::Canvas*>{&window, &calls})
              if (clips[ci]) k->SelectClipRgn(*clips[ci]);
            window.TakeDirty();
            PaintHatchPattern(1, 1, pattern, spacing, 1, 0, box.l, box.t, box.r, box.b);
            parts::TargetCanvases.Sheet[1] = &calls;
            PaintHatchPattern(1, 1, pattern, spacing, 1, 0, box.l, box.t, box.r, box.b);
            gdi::ImageCanvas plain(kW, kH, kWhite);
            plain.SetPenColor(kBlack);
            if (clips[ci]) plain.SelectClipRgn(*clips[ci]);
            plain.TakeDirty();
            for (const gdi::RecordedCall& call : calls.Log().calls) {
              if (call.name == "MoveTo") plain.MoveTo(call.args[0], call.args[1]);
              if (call.name == "LineTo") plain.LineTo(call.args[0], call.args[1]);
            }
            EXPECT_EQ(window.Image(), plain.Image());
            EXPECT_EQ(window.DirtyRect(), plain.DirtyRect());
          }
}

// Stored values out of range are bounded: no spacing makes the painter
// loop for ever, a rotation of 200 draws as 20, a width of 0 as 1.
TEST_F(HatchPainter, OutOfRangeSettingsAreBounded) {
  for (int spacing : {0, -5, -2147483647}) {
    gdi::ImageCanvas& c = Sheet(30, 30);
    PaintHatchPattern(1, 1, 3, spacing, 1, 0, 0, 0, 30, 30);
    EXPECT_EQ(BlackRows(c, 3).size(), 30u) << spacing;  // spacing 1: 12 / 10 = 1 pixel
  }
  gdi::ImageCanvas& a = Sheet(60, 60);
  PaintHatchPattern(1, 1, 4, 20, 1, 200, 0, 0, 60, 60);
  gdi::ImageCanvas& b = Sheet(60, 60);
  PaintHatchPattern(1, 1, 4, 20, 1, 20, 0, 0, 60, 60);
  int differ = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) differ += a.GetPixel(x, y) != b.GetPixel(x, y);
  EXPECT_EQ(differ, 0);
}

// Devices 9 and 22, patterns 0, 23 and 25 draw nothing; the sheet windows'
// pen style comes back as it was.
TEST_F(HatchPainter, NothingDrawnForOtherDevicesAndPatternsAndPenStyleRestored) {
  gdi::ImageCanvas& c = Sheet(40, 40);
  block::SetSheetPenStyle(2);
  for (int device : {9, 22, 5, 30})
    PaintHatchPattern(1, device, 3, 20, 1, 0, 0, 0, 40, 40);
  for (int pattern : {0, 23, 25, -3, 99})
    PaintHatchPattern(1, 1, pattern, 20, 1, 0, 0, 0, 40, 40);
  EXPECT_EQ(Black(c), 0);
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 2);
  EXPECT_EQ(c.GetPen().style, gdi::PenStyle::Dot);
}

// With the zoomed line widths option the current sheet's pen gets half the
// pattern width at close zoom and one pixel from zoom 50 on.
TEST_F(HatchPainter, ZoomedLineWidthOption) {
  app::Live.ZoomedLineWidth = true;
  gdi::ImageCanvas& c = Sheet(40, 40);
  PaintHatchPattern(1, 1, 3, 20, 5, 0, 0, 0, 40, 40);
  EXPECT_EQ(c.GetPen().width, 3);
  sheets::View(1).ZoomDivisor = 50;
  PaintHatchPattern(1, 1, 3, 20, 5, 0, 0, 0, 40, 40);
  EXPECT_EQ(c.GetPen().width, 1);
}

}  // namespace
