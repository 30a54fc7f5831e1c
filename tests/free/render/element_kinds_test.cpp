// The kinds beyond the common ones: solids, rotated shapes, dimensions,
// auxiliary lines, filled and hatched shapes, Bezier and cloud chains,
// closed regions, images, the face shades and the character writer; and the
// element pass's single band repaint of the walls.
#include "free/dims/dimension_painter.h"
#include "free/render/arm_support.h"
#include "free/render/curve_ticks.h"
#include "free/render/element_normalise.h"
#include "free/render/element_render.h"
#include "free/render/handle_marks.h"
#include "free/render/image_cutout.h"
#include "free/render/render_hooks.h"
#include "free/render/shading.h"
#include "free/render/text_element.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "support/test_env.h"

#include "render_fixture.h"
#include "platform/recording_canvas.h"

#include <QDir>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using freerender::DrawFreeElement;
using freerender::DrawFreeElements;

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF;

class ElementKinds : public rendertest::KindTest {
 protected:
  void Chain(int i, int kind, std::initializer_list<std::pair<int, int>> pts) {
    int k = 1;
    for (auto [x, y] : pts) {
      freedata::FreeDataElement& e = Put(i + k - 1, static_cast<uint8_t>(kind));
      e.X1 = x * 10, e.Y1 = y * 10, e.Param1 = k++, e.Param2 = static_cast<int>(pts.size());
    }
  }
  gdi::ColorRef Px(int x, int y) const { return image->GetPixel(x, y); }
  // A red picture (white in its transparent corner) saved as pic.bmp in a
  // work folder, the program's picture cache emptied.
  static QImage RedPicture(const QString& root) {
    app::App.AppDataFolder = root;
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    img.setPixel(0, 9, qRgb(255, 255, 255));
    EXPECT_TRUE(img.save(root + "/pic.bmp"));
    freerender::ClearImageCache();
    return img;
  }
  // Element 1: that picture as image 3 of the sheet, stretched over (100, 100)-(200, 200).
  freedata::FreeDataElement& PictureElement(const QString& root) {
    sheets::Doc(1).ImageName[3] = (root + "/pic.bmp").toStdString();
    sheets::Doc(1).ImageUsed[3] = 1;
    freedata::FreeDataElement& b = Shape(1, 99, 100, 100, 200, 200);
    b.Param4 = 3;
    b.Param3 = 100;
    return b;
  }
};

TEST_F(ElementKinds, FaceShadesFollowTheirTable) {
  struct Case {
    int32_t in, light, dark;
  } cases[] = {
      {0x000000, 0x7F7F7F, 0x404040}, {0x0000FF, 0x7F7FFF, 0x0000CC}, {0x808080, 0xBFBFBF, 0x666666},
      {0xFFFFFF, 0xFFFFFF, 0xCCCCCC}, {0x010101, 0x808080, 0x404040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(freerender::LightenColor(c.in), c.light) << std::hex << c.in;
    EXPECT_EQ(freerender::DarkenColor(c.in), c.dark) << std::hex << c.in;
  }
  // Seven digits: the first six are taken.
  EXPECT_EQ(freerender::LightenColor(0x1000000), freerender::LightenColor(0x100000));
}

TEST_F(ElementKinds, SolidsAndRotatedShapesTraceTheirCorners) {
  // Trapezoid (100, 100)-(300, 200), top edge from x 150: corners (100, 200),
  // (150, 100), (250, 100), (300, 200).
  freedata::FreeDataElement& t = Shape(1, 49, 100, 100, 300, 200);
  t.Param1 = 1500;
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(200, 200), kBlack) << "base";
  EXPECT_EQ(Px(200, 100), kBlack) << "top edge";
  EXPECT_EQ(Px(120, 100), kWhite) << "left of the top edge";
  // A filled triangle is filled with word 8 and outlined solid.
  UseImage();
  freedata::FreeDataElement& tri = Shape(2, 43, 100, 100, 200, 100);
  tri.Param1 = 1500, tri.Param2 = 2000, tri.Param3 = 1, tri.LineStyle = 0x00FF00;
  DrawFreeElement(1, 2, 1, 1);
  EXPECT_EQ(Px(150, 130), 0x00FF00u);
  // A rotated rectangle at 90 degrees about its centre: box (0, 0)-(40, 20)
  // offset to (100, 100); its corner lands at (110, 130).
  UseImage();
  freedata::FreeDataElement& r = Shape(3, 63, 100, 100, 140, 120);
  r.Param5 = 90;
  r.State = 1;
  DrawFreeElement(1, 3, 10, 0);  // marks only
  EXPECT_NE(Px(110 - 3, 130 - 3), kWhite) << "the turned first corner's mark";
}

TEST_F(ElementKinds, TriangleAngleIsFoldedIntoItsCornersOnRead) {
  freedata::FreeDataElement& t = Put(1, 43);
  t.X1 = 0, t.Y1 = 0, t.X2 = 1200, t.Y2 = 0, t.Param1 = 0, t.Param2 = 1200, t.Param5 = 90;
  freerender::NormaliseSurface(1);
  EXPECT_EQ(t.X1, 0);
  EXPECT_EQ(t.Y1, 800);
  EXPECT_EQ(t.X2, 0);
  EXPECT_EQ(t.Y2, -400);
  EXPECT_EQ(t.Param1, 1200);
  EXPECT_EQ(t.Param2, 800);
  EXPECT_EQ(t.Param5, 0);
}

TEST_F(ElementKinds, DimensionsDrawTheirLinesAndHandTheRestToThePainter) {
  freedata::FreeDataElement& e = Shape(1, 70, 100, 200, 300, 210);
  e.Param1 = 2000;  // text x
  e.Param2 = 1500;  // dimension line y
  e.Param3 = 2000;  // value
  e.Param4 = 1;     // format
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(100, 150), kBlack) << "extension line";
  EXPECT_EQ(Px(100, 111), kBlack) << "overshoot of 40 pixels";
  EXPECT_EQ(Px(100, 109), kWhite);
  EXPECT_EQ(Px(200, 150), kBlack) << "dimension line";
  // The heads and the value are the painter's, for the dimension line and
  // the element's words: the element draws what the painter draws for them.
  auto figures = [](const std::function<void()>& draw) {
    gdi::RecordingCanvas rec(400, 300);
    parts::TargetCanvases.Sheet[1] = &rec;
    draw();
    std::string out;
    for (const gdi::RecordedCall& c : rec.Log().calls)
      if (c.name != "Pen" && c.name != "Brush" && c.name != "Font" && c.name != "TextColor" && c.name != "Bk" &&
          c.name != "FillMode")
        out += c.Line() + "\n";
    return out;
  };
  const std::string painted =
      figures([] { freedims::PaintDimension(1, 100, 150, 300, 150, 3, 0, 480, 15, 101, 70, 2000, 200, 0); });
  const std::string drawn = figures([] { DrawFreeElement(1, 1, 1, 1); });
  ASSERT_FALSE(painted.empty());
  EXPECT_NE(drawn.find(painted), std::string::npos) << drawn << "\nshould hold\n" << painted;
}

TEST_F(ElementKinds, AuxiliaryLinesRunAcrossTheWindow) {
  freedata::FreeDataElement& h = Shape(1, 90, 0, 50, 0, 0);
  freerender::Render.AuxLineStyle = 0;
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(0, 50), kBlack);
  EXPECT_EQ(Px(399, 50), kBlack);
  UseImage();
  freerender::Render.AuxLineStyle = 1;
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(5, 50), kBlack);
  EXPECT_EQ(Px(6, 50), kBlack);
  EXPECT_EQ(Px(7, 50), kWhite) << "dashes of 2 every 5";
  (void)h;
  // A slanted line's angle is stored normalised when read, drawn the same before.
  freedata::FreeDataElement& s = Shape(2, 93, 200, 150, 0, 0);
  s.Param3 = -30;
  freerender::NormaliseSurface(1);
  EXPECT_EQ(s.Param3, 330);
}

TEST_F(ElementKinds, HatchedBoxPaintsItsBackgroundAndClipsThePattern) {
  freedata::FreeDataElement& e = Shape(1, 155, 100, 100, 200, 200);  // hatched circle
  e.Param3 = 1000000 + 20 * 100 + 3;  // outline, spacing 20, pattern 3
  e.LineStyle = 0x00FF00;             // background
  e.Color = 0;
  DrawFreeElement(1, 1, 1, 1);
  // The background and the pattern's lines inside the circle, which the
  // clip keeps there.
  EXPECT_GT(Count(0x00FF00, 110, 110, 190, 190), 1000) << "the background";
  EXPECT_GT(Count(kBlack, 110, 110, 190, 190), 100) << "the pattern";
  EXPECT_EQ(Px(102, 102), kWhite) << "the box corner outside the circle";
  EXPECT_EQ(Count(kBlack, 0, 0, 400, 99) + Count(kBlack, 0, 202, 400, 300), 0) << "nothing outside the box";
  EXPECT_EQ(image->GetClipBox(), (gdi::Rect{0, 0, 400, 300})) << "clip back to the window";
}

TEST_F(ElementKinds, TheSolidPatternFillsInTheGroundColourAndWithoutAGroundNothing) {
  // Pattern 1, spacing 20, with the outline; the inside (125..175) and the
  // outline's colour.
  struct Case {
    const char* what;
    int kind;
    int32_t ground, colour;
    gdi::ColorRef inside;
    int outlineInk;  // least pixels of ink in the outline's band
  } cases[] = {
      {"rectangle on a green ground", 153, 0x00FF00, kBlack, 0x00FF00, 100},
      {"rectangle without a ground: its outline alone", 153, 20000000, kBlack, kWhite, 100},
      {"circle without a ground: its outline alone", 155, 20000000, kBlack, kWhite, 100},
      {"white outline without a ground: nothing at all", 153, 20000000, kWhite, kWhite, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseImage();
    freedata::FreeDataElement& e = Shape(1, c.kind, 100, 100, 200, 200);
    e.Param3 = 1000000 + 20 * 100 + 1;
    e.LineStyle = c.ground;
    e.Color = c.colour;
    DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(Count(c.inside, 125, 125, 175, 175), 50 * 50) << "the inside";
    if (c.outlineInk > 0) {
      EXPECT_GT(Count(kBlack, 95, 95, 206, 206), c.outlineInk) << "the outline";
    } else {
      EXPECT_EQ(Count(kWhite), image->Width() * image->Height()) << "a white window";
    }
  }
}

TEST_F(ElementKinds, BezierAndCloudChains) {
  Chain(1, 12, {{100, 200}, {100, 100}, {300, 100}, {300, 200}});
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(200, 125), kBlack) << "the curve's top at t = 0.5";
  EXPECT_EQ(Px(200, 100), kWhite) << "not through the control points";
  UseImage();
  Chain(10, 9, {{100, 150}, {200, 150}});  // one half circle over the chord
  DrawFreeElement(1, 10, 1, 1);
  EXPECT_GT(Count(kBlack, 100, 90, 201, 150), 50) << "bulges above the chord";
  EXPECT_EQ(Count(kBlack, 100, 152, 201, 220), 0);
}

TEST_F(ElementKinds, ClosedRegionWalkStopsAtItsOwnRecords) {
  freedata::FreeDataElement& h = Shape(1, 180, 100, 100, 100, 100);
  h.Param1 = 2000, h.Param2 = 2000;  // box bottom-right
  h.Param3 = 1500, h.Param4 = 1500;  // seed
  h.LineStyle = 0x00FF00;            // background
  h.Param5 = 4;                      // records
  freedata::FreeDataElement& r1 = Put(2, 181);
  r1.X1 = 2000, r1.Y1 = 1000, r1.X2 = 2000, r1.Y2 = 2000, r1.Param1 = 1000, r1.Param2 = 2000;
  r1.LineStyle = 0;  // hatch code: pattern 0
  Put(3, 182);
  // A damaged chain: a hole start with no end runs to the store's records,
  // then stops at the first record of another kind.
  Put(4, 183).X1 = 1200;
  Shape(5, 1, 10, 10, 50, 10);
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(150, 150), 0x00FF00u);
  EXPECT_EQ(Px(250, 150), kWhite);
}

// The window's image canvas gets a region's outline and holes as the path a
// line to each point records (what a recording canvas is given call by
// call): the same figures, the same current point and render position
// after it, the same region pixels; for whole runs and for damaged ones
// whose figures stop short of their starts.
TEST_F(ElementKinds, ClosedRegionPathsOnTheWindowAreThoseOfALineToEachPoint) {
  struct Figure {
    std::vector<std::pair<int, int>> pts;  // window pixels, the start first
    bool ended = true;                     // written with its end record
  };
  using Figures = std::vector<Figure>;
  std::vector<std::pair<int, int>> outline, hole;  // closed walks of 8-neighbour steps
  for (int k = 0; k < 40; ++k) outline.emplace_back(60 + k, 40 + k / 3);
  for (int k = 0; k <= 60; ++k) outline.emplace_back(100 - (k % 7 == 3), 53 + k);
  for (int k = 1; k <= 40; ++k) outline.emplace_back(100 - k, 113 - k / 2);
  for (int k = 1; k < 93; ++k) outline.emplace_back(60, 93 - k + (k > 52 ? 2 * (k - 52) : 0) / 40);
  outline.emplace_back(60, 40);
  for (int k = 0; k < 12; ++k) hole.emplace_back(70 + k, 70);
  for (int k = 1; k < 12; ++k) hole.emplace_back(81 - k, 70 + (k < 6 ? k : 12 - k));
  hole.emplace_back(70, 70);
  const std::vector<std::pair<int, int>> small{{85, 60}, {88, 60}, {88, 63}, {85, 63}, {85, 60}};
  auto open = [](std::vector<std::pair<int, int>> v, size_t keep) {
    v.resize(keep);
    return v;
  };
  const struct {
    const char* name;
    Figures figures;
    int64_t records = 0;  // the header's record count; 0: the chain's own
  } cases[] = {
      {"outline and two holes", {{outline}, {hole}, {small}}},
      {"outline alone", {{outline}}},
      {"an outline short of its start", {{open(outline, 150)}, {hole}}},
      {"a hole short of its start and without its end", {{outline}, {small}, {open(hole, 9), false}}},
      {"an outline of its start only", {{{{60, 40}}}, {hole}}},
      {"a point at the sheet's origin left out", {{{{60, 40}, {70, 40}, {0, 0}, {70, 50}, {60, 50}, {60, 40}}}}},
      {"records cut inside the first hole", {{outline}, {hole}, {small}}, 65},
  };
  freerender::detail::Arm a;
  a.s = 1, a.index = 1, a.zoom = 10, a.W = 400, a.H = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 0; i < 200; ++i) st.At(1, i) = freedata::BlankElement();
    st.ElementCount[1] = 1;
    int i = 1;
    freedata::FreeDataElement& h = Put(i++, 180);
    h.X1 = c.figures[0].pts[0].first * 10, h.Y1 = c.figures[0].pts[0].second * 10;
    for (size_t f = 0; f < c.figures.size(); ++f) {
      const Figure& g = c.figures[f];
      if (f > 0) {
        freedata::FreeDataElement& start = Put(i++, 183);
        start.X1 = g.pts[0].first * 10, start.Y1 = g.pts[0].second * 10;
      }
      for (size_t k = 1; k < g.pts.size(); k += 4) {
        freedata::FreeDataElement& e = Put(i++, f == 0 ? 181 : 184);
        int32_t* xy[4][2] = {{&e.X1, &e.Y1}, {&e.X2, &e.Y2}, {&e.Param1, &e.Param2}, {&e.Param3, &e.Param4}};
        for (size_t j = 0; j < 4 && k + j < g.pts.size(); ++j)
          *xy[j][0] = g.pts[k + j].first * 10, *xy[j][1] = g.pts[k + j].second * 10;
      }
      if (g.ended) Put(i++, f == 0 ? 182 : 185);
    }
    h.Param5 = c.records;
    a.e = &st.At(1, 1);
    struct Seen {
      std::vector<std::tuple<int, double, double>> elements;
      gdi::Point current;
      int64_t renderX = 0, renderY = 0;
      gdi::Region region;
    };
    auto trace = [&](gdi::Canvas& canvas) {
      freerender::Render.ScreenX1 = a.WX(h.X1), freerender::Render.ScreenY1 = a.WY(h.Y1);
      freerender::Render.ScreenX2 = freerender::Render.ScreenY2 = -7;
      a.c = &canvas;
      canvas.MoveTo(5, 5);
      canvas.BeginPath();
      freerender::detail::TraceRegion(a);
      Seen s;
      const QPainterPath& p = canvas.CurrentPath();
      for (int k = 0; k < p.elementCount(); ++k) s.elements.emplace_back(p.elementAt(k).type, p.elementAt(k).x, p.elementAt(k).y);
      s.current = canvas.CurrentPoint();
      s.renderX = freerender::Render.ScreenX2, s.renderY = freerender::Render.ScreenY2;
      canvas.CloseFigure();
      canvas.EndPath();
      s.region = gdi::Region::FromPath(canvas.CurrentPath());
      if (dynamic_cast<gdi::ImageCanvas*>(&canvas)) s.region = canvas.PathToRegion();
      return s;
    };
    gdi::ImageCanvas window(400, 300, kWhite);
    gdi::RecordingCanvas calls(400, 300);
    const Seen got = trace(window), want = trace(calls);
    EXPECT_EQ(got.elements, want.elements);
    // The current point and Render's second point each way leaves.
    auto ends = [](const auto& t) { return std::tuple(t.current.x, t.current.y, t.renderX, t.renderY); };
    EXPECT_EQ(ends(got), ends(want));
    int wrong = 0;
    for (int y = 30; y < 130; ++y)
      for (int x = 50; x < 110; ++x) wrong += got.region.Contains(x, y) != want.region.Contains(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(want.region.Empty());
    // The region as the window's clip, scanned from the figures without a
    // path, against the clip of the path traced by hand: the same pixels
    // filled under it, current point and Render state, and the path used up.
    struct Clipped {
      QImage image;
      gdi::Point current;
      int64_t renderX = 0, renderY = 0;
      bool pathOpen = false;
      int pathElements = 0;
    };
    auto clip = [&](bool straight) {
      gdi::ImageCanvas canvas(400, 300, kWhite);
      freerender::Render.ScreenX1 = a.WX(h.X1), freerender::Render.ScreenY1 = a.WY(h.Y1);
      freerender::Render.ScreenX2 = freerender::Render.ScreenY2 = -7;
      a.c = &canvas;
      canvas.MoveTo(5, 5);
      if (straight) {
        freerender::detail::ClipToRegion(a);
      } else {
        canvas.BeginPath();
        freerender::detail::TraceRegion(a);
        canvas.CloseFigure();
        canvas.EndPath();
        canvas.SelectClipRgn(canvas.PathToRegion());
      }
      Clipped out;
      out.current = canvas.CurrentPoint();
      out.renderX = freerender::Render.ScreenX2, out.renderY = freerender::Render.ScreenY2;
      out.pathOpen = canvas.PathOpen();
      out.pathElements = canvas.CurrentPath().elementCount();
      canvas.SetPenStyle(gdi::PenStyle::Null);
      canvas.SetBrushColor(0);
      canvas.FillRect(gdi::Rect{0, 0, 400, 300});
      out.image = canvas.Image().copy();
      return out;
    };
    const Clipped direct = clip(true), traced = clip(false);
    EXPECT_EQ(direct.image, traced.image);
    EXPECT_EQ(ends(direct), ends(traced));
    EXPECT_FALSE(direct.pathOpen);
    EXPECT_EQ(direct.pathElements, traced.pathElements);
  }
}

TEST_F(ElementKinds, ImagesAreReadOnlyInsideTheWorkFolders) {
  const QString root = testenv::ScratchDir("render_images");
  const QImage img = RedPicture(root);
  EXPECT_FALSE(freerender::LoadDocumentImage((root + "/pic.bmp").toStdString()).isNull());
  const QString outside = QDir::tempPath() + "/korval_render_outside.bmp";
  ASSERT_TRUE(img.save(outside));
  EXPECT_TRUE(freerender::LoadDocumentImage(outside.toStdString()).isNull());
  EXPECT_TRUE(freerender::LoadDocumentImage((root + "/missing.bmp").toStdString()).isNull());

  freedata::FreeDataElement& b = PictureElement(root);
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Px(150, 150), kRed);
  b.Param4 = 120;  // out of the table: nothing
  UseImage();
  DrawFreeElement(1, 1, 1, 1);
  EXPECT_EQ(Count(kWhite), 400 * 300);
  QFile::remove(outside);
}

// While the picked image is dragged it is not drawn at its old place, unless
// Ctrl is held: then the drag copies it and the original stays.
TEST_F(ElementKinds, ADraggedImageStaysDrawnOnlyWhileItIsCopied) {
  const QString root = testenv::ScratchDir("render_drag_image");
  RedPicture(root);
  PictureElement(root);
  struct Case {
    const char* what;
    bool drag, picked, ctrl, shiftCtrl;
    bool drawn;
  };
  const Case cases[] = {
      {"no drag", false, true, false, false, true},
      {"the picked image moved", true, true, false, false, false},
      {"the picked image copied with Ctrl", true, true, true, false, true},
      {"Shift and Ctrl without the Ctrl key flag: a move", true, true, false, true, false},
      {"another element dragged", true, false, false, false, true},
  };
  for (const Case& c : cases) {
    UseImage();
    freeinput::Free.ElementDrag = c.drag;
    freeedit::Edit.LastPickedElement = c.picked ? 1 : 2;
    sheets::Ctl.CtrlHeld = c.ctrl;
    freeinput::Free.ShiftCtrlHeld = c.shiftCtrl;
    DrawFreeElement(1, 1, 1, 1);
    EXPECT_EQ(Px(150, 150) == kRed, c.drawn) << c.what;
  }
  freeinput::Free.ElementDrag = false;
  freeinput::Free.ShiftCtrlHeld = false;
  sheets::Ctl.CtrlHeld = false;
  freeedit::Edit.LastPickedElement = 0;
}

TEST_F(ElementKinds, CurveTicksFollowTheDensityDigit) {
  int strokes = 0;
  gdi::RecordingCanvas rec(400, 300);
  parts::TargetCanvases.Sheet[1] = &rec;
  for (int i = 1; i <= 100; ++i) freerender::DrawCurveTicks(1, i, i, 10, i + 1, 10, 5, 0, 5, 0);
  for (const auto& c : rec.Log().calls) strokes += c.name == "LineTo";
  EXPECT_EQ(strokes, 10) << "B = 0: every tenth piece";
  rec.Clear();
  strokes = 0;
  freerender::DrawCurveTicks(1, 3, 0, 0, 50, 0, 5, 9, 5, 0);
  for (const auto& c : rec.Log().calls) strokes += c.name == "LineTo";
  EXPECT_EQ(strokes, 5) << "B = 9: five ticks on one piece";
  freerender::DrawCurveTicks(8, 10, 0, 0, 50, 0, 5, 0, 5, 0);  // no canvas: nothing
  parts::TargetCanvases.Sheet[1] = image.get();
}

TEST_F(ElementKinds, WallBandsArePaintedOnceAtTheLastWallOfThePass) {
  // Two crossing walls with a line drawn between them: the single band
  // repaint at the last wall covers the line inside both bands, as a
  // repaint at every wall would.
  freedata::FreeDataElement& w1 = Put(1, 2);
  w1.X1 = 500, w1.Y1 = 1500, w1.X2 = 3500, w1.Y2 = 1500, w1.Param1 = 1, w1.Param2 = 200;
  freedata::FreeDataElement& l = Put(2, 2);
  l.X1 = 1000, l.Y1 = 500, l.X2 = 1000, l.Y2 = 2500;  // a plain line through the first wall
  freedata::FreeDataElement& w2 = Put(3, 2);
  w2.X1 = 2500, w2.Y1 = 500, w2.X2 = 2500, w2.Y2 = 2500, w2.Param1 = 1, w2.Param2 = 200;
  DrawFreeElements(1);
  const QImage pass = image->Image().copy();
  UseImage();
  for (int i = 1; i <= 3; ++i) DrawFreeElement(1, i, 1, 1);  // every wall repaints every band
  EXPECT_EQ(pass, image->Image());
  EXPECT_EQ(Px(100, 150), kWhite) << "the line is covered inside the wall";
  EXPECT_EQ(Px(100, 60), kBlack) << "and shows outside it";
}

// A box whose edges draw wall lines reaches out of the window: a wall it
// crosses there is out of view and passed over by the walk, and still gets
// its line, as every wall before the box does (the walls after it, up to
// the last one drawn, are not come by yet).
TEST_F(ElementKinds, WallLinesOfAFigureMeetTheWallsOutOfView) {
  rendertest::SetView(1, 10, 400, 300, 1000, 2000);
  freedata::FreeDataElement& off = Put(1, 2);  // left of the window
  off.X1 = off.X2 = -1000, off.Y1 = 2500, off.Y2 = 3500, off.Param1 = 1, off.Param2 = 100;
  freedata::FreeDataElement& box = Put(2, 103);  // from left of the window into it
  box.X1 = -2000, box.Y1 = 3000, box.X2 = 3000, box.Y2 = 4000, box.Param1 = 0x00C000, box.Param3 = 10;
  freedata::FreeDataElement& in = Put(3, 2);  // in view, after the box
  in.X1 = in.X2 = 4000, in.Y1 = 2500, in.Y2 = 4500, in.Param1 = 1, in.Param2 = 100;
  parts::TargetCanvases.Sheet[1] = recording.get();
  freerender::DrawFreeElements(1);
  const std::vector<std::string> strokes = Strokes();
  auto drawn = [&](const std::string& s) { return std::find(strokes.begin(), strokes.end(), s) != strokes.end(); };
  // Across the out-of-view wall's sides (x -1100 and -900) on the top edge.
  EXPECT_TRUE(drawn("L -190,100") || drawn("L -210,100"));
  EXPECT_FALSE(drawn("L 290,100") || drawn("L 310,100")) << "the wall after the box is not come by yet";
  parts::TargetCanvases.Sheet[1] = image.get();
}

TEST_F(ElementKinds, CharacterWriterPlacesTheCellOnTheWindow) {
  gdi::RecordingCanvas rec(400, 300);
  parts::TargetCanvases.Sheet[1] = &rec;
  rendertest::SetView(1, 10, 400, 300, 1000, 2000);
  freerender::DrawTextElement(1, 1, 1200, 2400, 240, 400, 0, 0, 20000000, 96, 0, 0, 'A');
  EXPECT_EQ(rec.GetFont().height, 40);
  EXPECT_EQ(rec.GetFont().width, 24);
  EXPECT_EQ(rec.GetFont().weight, 400);
  bool wrote = false;
  for (const auto& c : rec.Log().calls)
    if (c.name == "TextOut") {
      EXPECT_EQ(c.args[0], 20);
      EXPECT_EQ(c.args[1], 40);
      wrote = true;
    }
  EXPECT_TRUE(wrote);
  freerender::DrawTextElement(1, 2, 1200, 2400, 240, 400, 11, 0, 20000000, 96, 0, 0x82, 0xA0);
  EXPECT_EQ(rec.GetFont().width, 12) << "a double-byte character takes half the cell";
  EXPECT_EQ(rec.GetFont().weight, 700);
  EXPECT_TRUE(rec.GetFont().italic);
  parts::TargetCanvases.Sheet[1] = image.get();
}

}  // namespace
