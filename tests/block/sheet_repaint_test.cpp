#include "free/sheet/block_cell.h"
#include "block/block_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/part_bridge.h"
#include "block/sheet_pens.h"
#include "model/free_mode_state.h"
#include "model/free_edit_state.h"
#include "free/feedback/handle_preview.h"
#include "free/feedback/rubber_band.h"
#include "parts/part_state.h"
#include "parts/part_transform.h"
#include "block_fixture.h"
#include "platform/recording_canvas.h"

using namespace block;
using blocktest::BlockTest;

namespace {
class Repaint : public BlockTest {};

// The drawing calls of a recording, without its state entries.
std::string Calls(const gdi::RecordingCanvas& rec) {
  std::string out;
  for (const gdi::RecordedCall& c : rec.Log().calls)
    if (c.name == "MoveTo" || c.name == "LineTo" || c.name == "TextOut" || c.name == "Rectangle") out += c.Line() + "\n";
  return out;
}
}  // namespace

TEST_F(Repaint, BlockTextMarksLettersAndCharacters) {
  gdi::RecordingCanvas rec(400, 300);
  TargetCanvases.Sheet[1] = &rec;
  blocktest::SetView(1, 30);  // 40-pixel blocks, character boxes 8 x 13
  SetText(1, 2, "@ab  $    \\?x  ");
  DrawBlockCell(1, 2, 1, 1);
  const std::string log = Calls(rec);
  // Cell origin (40, 80). Right arrow in box 0: shaft and head.
  EXPECT_NE(log.find("MoveTo 40,86\nLineTo 47,86\nMoveTo 47,86\nLineTo 44,84\nLineTo 44,89\nLineTo 47,86\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("TextOut 48,80 \"a\""), std::string::npos);
  EXPECT_NE(log.find("TextOut 56,80 \"b\""), std::string::npos);
  // Down arrow in line 2, box 0 (y 93); left arrow in line 3 (y 106).
  EXPECT_NE(log.find("MoveTo 44,93\nLineTo 44,106\n"), std::string::npos);
  EXPECT_NE(log.find("MoveTo 47,112\nLineTo 40,112\n"), std::string::npos);
  // '?' is the letter omega (83 B6), written as one two-byte character.
  EXPECT_NE(log.find("TextOut 48,106 \"Ω\""), std::string::npos);
  EXPECT_NE(log.find("TextOut 56,106 \"x\""), std::string::npos);
  EXPECT_EQ(rec.Log().Count("TextOut"), 4u);
  // Mode 1 paints no background.
  EXPECT_EQ(rec.Log().Count("Rectangle"), 0u);
}

TEST_F(Repaint, TwoByteBlockTextIsWrittenWhole) {
  gdi::RecordingCanvas rec(400, 300);
  TargetCanvases.Sheet[1] = &rec;
  SetText(0, 0, "a\x8a\xbf\x8e\x9a");  // a漢字
  DrawBlockCell(0, 0, 1, 1);
  EXPECT_NE(rec.Text().find("TextOut 8,0 \"漢\""), std::string::npos) << rec.Text();
  EXPECT_NE(rec.Text().find("TextOut 24,0 \"字\""), std::string::npos);
  EXPECT_EQ(rec.Log().Count("TextOut"), 3u);
}

TEST_F(Repaint, CellModesAndGridMarks) {
  app::Environment.BMGCD = 0x808080;
  app::Environment.BMGCK = 0x0000FF;
  struct Case {
    int kind, divisor;
    int lattice;  // crosses expected (four segments each)
    int corners;
    bool outline;
  };
  // Kind 5 at 40: n = 2 lattice, arms 4; at 50 no lattice. Kind 3 at 60 yes, at 75 no.
  const Case cases[] = {{0, 30, 0, 0, false}, {1, 30, 0, 4, false}, {2, 30, 0, 0, true},   {3, 60, 9, 0, true},
                        {3, 75, 0, 0, true},  {5, 40, 9, 4, false}, {5, 50, 0, 4, false}, {4, 30, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " divisor " << c.divisor);
    gdi::RecordingCanvas rec(400, 300);
    TargetCanvases.Sheet[1] = &rec;
    blocktest::SetView(1, c.divisor);
    app::Live.BlockSeparatorStyle = c.kind;
    DrawBlockCell(2, 1, 1, 0);
    // Mode 0 paints the cell and its right and bottom grid pixels first.
    const int bp = 1200 / c.divisor;
    ASSERT_GE(rec.Log().calls.size(), 1u);
    EXPECT_NE(rec.Text().find("Rectangle " + std::to_string(2 * bp) + "," + std::to_string(bp) + "," +
                              std::to_string(3 * bp + 1) + "," + std::to_string(2 * bp + 1)),
              std::string::npos);
    EXPECT_EQ(rec.Log().Count("MoveTo"), static_cast<size_t>(2 * (c.lattice + c.corners)));
    EXPECT_EQ(rec.Log().Count("Rectangle"), c.outline ? 2u : 1u);
  }
}

TEST_F(Repaint, CornerArmLengths) {
  EXPECT_EQ(CornerArm(5, 15), 6);
  EXPECT_EQ(CornerArm(5, 40), 4);
  EXPECT_EQ(CornerArm(5, 50), 1);
  EXPECT_EQ(CornerArm(1, 8), 6);
  EXPECT_EQ(CornerArm(1, 12), 3);
  EXPECT_EQ(CornerArm(1, 30), 2);
  EXPECT_EQ(CornerArm(1, 40), 1);
  EXPECT_EQ(LatticeSteps(10), 8);
  EXPECT_EQ(LatticeSteps(30), 4);
  EXPECT_EQ(LatticeSteps(40), 2);
}

TEST_F(Repaint, FullRepaintClearsUnlessPanningAndLightensMeshOffTheSheet) {
  app::Environment.BMGCD = gdi::Rgb(128, 128, 128);
  app::Live.BlockSeparatorStyle = 2;
  sheets::SheetView& v = sheets::View(1);
  // Scrolled so that the sheet's top-left corner is 50 pixels into the window.
  v.OriginX = v.OriginY = -50 * 30;
  v.ScrollColumn = v.ScrollRow = -2;
  v.OriginFracX = v.OriginFracY = 30;
  canvas->SetPixel(399, 299, gdi::Rgb(1, 2, 3));
  BlockMode.PanMode = true;
  RepaintSheet(1, 300, 400);
  EXPECT_EQ(Pixel(399, 299), gdi::Rgb(1, 2, 3));
  BlockMode.PanMode = false;
  RepaintSheet(1, 300, 400);
  EXPECT_EQ(Pixel(399, 299), 0xFFFFFFu);
  // Vertical block line x = 40 * 2 - 30 = 50 at the sheet edge, then 90.
  EXPECT_EQ(Pixel(90, 200), gdi::Rgb(128, 128, 128));  // on the sheet
  EXPECT_EQ(Pixel(90, 20), gdi::Rgb(191, 191, 191));   // above the sheet
  EXPECT_EQ(Pixel(10, 200), gdi::Rgb(191, 191, 191));  // left of the sheet
  EXPECT_EQ(Pixel(200, 130), gdi::Rgb(128, 128, 128));
}

TEST_F(Repaint, RegionFramesErasedByDrawingAgain) {
  // A part in the region and as the current part, so that the move ghost
  // and the block cursor draw parts too.
  PartsBox.LastUserPart = 7201;
  UserParts.UserPartIndex[1] = 2;
  UserParts.UserPartRecords.assign(4, CustomPartRecord{});
  UserParts.UserPartRecords[1].w = {3, -50, -50, 100, 100, 0, 0, 0, 0, 20000001};
  UserParts.UserPartRecords[2].w = {110, 0, 0, 20, 0, 0, 0, 0, 0, 20000002};
  Cell(2, 1) = {7201, 1, 3};
  PartsBox.CurrentPart = 7201;
  app::Live.ShowSelectedPart = true;
  RepaintSheet(1, 300, 400);
  const QImage before = canvas->Image().copy();
  BlockMode.RegionLeft = 1;
  BlockMode.RegionTop = 1;
  BlockMode.RegionRight = 3;
  BlockMode.RegionBottom = 2;
  BlockMode.RegionSurface = 1;
  BlockMode.SourceSurface = 1;
  for (int kind : {1, 2, 3, 4, 6}) {
    SCOPED_TRACE(kind);
    DrawBlockRegionFrame(4, 4, kind);
    EXPECT_NE(canvas->Image(), before);
    DrawBlockRegionFrame(4, 4, kind);
    EXPECT_EQ(canvas->Image(), before);
  }
  // The band from the first corner to cell (4, 4) ends at its bottom-right pixel.
  DrawBlockRegionFrame(4, 4, 2);
  EXPECT_NE(Pixel(200, 100), 0xFFFFFFu);
  EXPECT_EQ(Pixel(201, 100), 0xFFFFFFu);
}

TEST_F(Repaint, PaperOutlineFollowsPageAndScale) {
  sheets::Surfaces.PrinterScale = 1000;
  sheets::Doc(1).PrintRatio = 100;
  sheets::Doc(1).PageWidth = 300;
  sheets::Doc(1).PageHeight = 200;
  blocktest::SetView(1, 10);
  DrawPaperOutline(1, 1);
  const freedata::FreeDataElement& frame = freedata::FreeDataStore.At(1, 0);
  EXPECT_EQ(frame.X2 - frame.X1, 3000);
  EXPECT_EQ(frame.Y2 - frame.Y1, 2000);
  // Left edge in the frame colour, then erased in the paper colour.
  EXPECT_EQ(Pixel(0, 100), 0x808080u);
  DrawPaperOutline(1, 0);
  EXPECT_EQ(Pixel(0, 100), 0xFFFFFFu);
  sheets::Doc(1).PrintRatio = 9;
  canvas->SetPixel(0, 100, 0);
  DrawPaperOutline(1, 0);
  EXPECT_EQ(Pixel(0, 100), 0u);
}

TEST_F(Repaint, FreeModeElementsBeforeOrAfterTheCells) {
  gdi::RecordingCanvas rec(400, 300);
  TargetCanvases.Sheet[1] = &rec;
  app::Live.BlockSeparatorStyle = 2;
  SetText(0, 0, "Z");
  freedata::FreeDataElement box = freedata::BlankElement();
  box.Kind = 3;
  box.X1 = 1000, box.Y1 = 1000, box.X2 = 2000, box.Y2 = 1500;
  freedata::FreeDataStore.At(1, 1) = box;
  freedata::FreeDataStore.ElementCount[1] = 2;
  for (int kfb : {1, 0}) {
    SCOPED_TRACE(kfb);
    rec.Clear();
    app::Environment.KFB = kfb;
    RepaintSheet(1, 300, 400);
    const std::string log = Calls(rec);
    const size_t paper = log.find("Rectangle 0,0,400,300"), grid = log.find("LineTo"), free = log.find("Rectangle 33,33,67,51"),
                 cell = log.find("\"Z\"");
    ASSERT_NE(free, std::string::npos);
    ASSERT_NE(cell, std::string::npos);
    EXPECT_EQ(paper, 0u);
    EXPECT_LT(grid, free);
    EXPECT_EQ(free < cell, kfb == 1);
  }
}

TEST_F(Repaint, CellCodesToThePartTransform) {
  // Divisor 10: one part unit is one pixel; the cell's corner at (0, 0).
  blocktest::SetView(1, 10);
  sheets::CurrentSurface() = 1;
  SetTransformOrigin(0, 0);
  SetTransformCenter(60);
  LoadCellTransform(5, 14);
  for (auto [x, y] : {std::pair{0, 0}, {10, -20}, {-60, 60}}) {
    parts::SymTransformPoint(x, y);
    EXPECT_EQ(parts::Parts.PartTransform.OutX, 120 - y);
    EXPECT_EQ(parts::Parts.PartTransform.OutY, 90 - x);
  }
  // Codes beyond the tables (a damaged file) draw as code 0, not with the
  // transform of the part drawn before.
  LoadCellTransform(8, 25);
  parts::SymTransformPoint(10, -20);
  EXPECT_EQ(parts::Parts.PartTransform.OutX, 70);
  EXPECT_EQ(parts::Parts.PartTransform.OutY, 40);
  // After a cell is drawn the transform is the identity and no override is left.
  Cell(3, 3, 0) = {7201, 5, 14};
  Cell(3, 3, 4) = {0, 5, 3};
  DrawBlockCell(3, 3, 1, 1);
  const parts::TransformRecord& t = parts::Parts.PartTransform;
  EXPECT_EQ(t.M11, 1);
  EXPECT_EQ(t.ShiftX, 0);
  EXPECT_EQ(t.ShiftY, 0);
  EXPECT_EQ(t.MirrorFlag, 1);
  EXPECT_EQ(t.OriginX, 360);
  EXPECT_EQ(parts::Parts.CellColorOverride, 0);
  EXPECT_EQ(parts::Parts.CellWidthOverride, 0);
}

TEST_F(Repaint, CellOverridesColourEveryPartOfTheirCellOnly) {
  PartsBox.LastUserPart = 7202;
  UserParts.UserPartIndex[1] = 1;
  UserParts.UserPartIndex[2] = 2;
  UserParts.UserPartRecords.assign(10, CustomPartRecord{});
  UserParts.UserPartRecords[1].w = {3, -50, -50, 100, 100, 0, 0, 0, 0, 20000001};
  UserParts.UserPartRecords[2].w = {3, -20, -20, 40, 40, 0, 0, 0, 0, 20000001};
  sheets::Doc(1).MainLineColor = gdi::Rgb(255, 0, 0);
  Cell(3, 3, 0) = {7201, 0, 0};
  Cell(3, 3, 2) = {7202, 0, 0};
  Cell(3, 3, 4) = {0, 5, 3};  // width code 5, colour code 3
  Cell(5, 3, 0) = {7201, 0, 0};
  RepaintSheet(1, 300, 400);
  const gdi::ColorRef fuchsia = gdi::Rgb(255, 0, 255);
  EXPECT_EQ(Pixel(123, 140), fuchsia);             // outer square, level 0
  EXPECT_EQ(Pixel(120 + 13, 140), fuchsia);        // inner square, level 2
  EXPECT_EQ(Pixel(203, 140), gdi::Rgb(255, 0, 0));  // the neighbour keeps the main line
}

// Mode 2 redraws the Free Mode elements whose box meets the redraw
// rectangle, each in the look of its state.
TEST_F(Repaint, CellMode2RedrawsTheFreeElementsItCovered) {
  gdi::RecordingCanvas rec(400, 300);
  TargetCanvases.Sheet[1] = &rec;
  freedata::Store& st = freedata::FreeDataStore;
  auto put = [&](int e, int kind, int state, int x1, int y1, int x2, int y2, int layer = 1) {
    freedata::FreeDataElement el = freedata::BlankElement();
    el.Kind = static_cast<uint8_t>(kind);
    el.State = static_cast<int8_t>(state);
    el.X1 = x1, el.Y1 = y1, el.X2 = x2, el.Y2 = y2;
    el.Layer = static_cast<uint8_t>(layer);
    st.At(1, e) = el;
  };
  // Divisor 30: pixel p is sheet unit 30p. The rectangle is the 3 x 3 cells around cell (2, 1).
  put(1, 3, 1, 2400, 1200, 3000, 1800);      // selected rectangle: selection look
  put(2, 50, 1, 2500, 1300, 2600, 1400);     // selected single character
  st.At(1, 2).Param2 = 'K';
  put(3, 3, 0, 2460, 1260, 2940, 1740);      // plain rectangle
  put(4, 3, 0, 9000, 7000, 9300, 7300);      // far right and below: skipped
  put(5, 37, 0, 9000, 7000, 9300, 7300);     // always drawn
  put(6, 51, 0, 2400, 1200, 3000, 1800);     // paragraph text: never here
  put(7, 3, -1, 2430, 1230, 2970, 1770);     // deleted
  put(8, 6, 0, 2400, 1200, 0, 0);            // chain of two vertices, drawn at its first
  st.At(1, 8).Param1 = 1, st.At(1, 8).Param2 = 2;
  put(9, 6, 0, 9000, 7000, 0, 0);
  st.At(1, 9).Param1 = 2, st.At(1, 9).Param2 = 2;
  put(10, 3, 0, 2490, 1290, 2910, 1710, 3);  // on a hidden layer
  sheets::Doc(1).LayerVisible[3] = 0;
  put(11, 3, 0, -3000, 100, -1500, 200);     // left of the rectangle
  st.ElementCount[1] = 12;
  BlockMode.FreeRedrawRect = {40, 0, 160, 120};

  struct Case {
    bool bodyDrag;
    int characterMode;
  };
  // The pens and figures drawn, the cell's clearing left out.
  auto figures = [&] {
    std::string out;
    for (const gdi::RecordedCall& k : rec.Log().calls)
      if (k.name == "Pen" || k.name == "TextOut" || k.name == "LineTo" ||
          (k.name == "Rectangle" && k.args != std::vector<int>{80, 40, 121, 81}))
        out += k.Line() + "\n";
    rec.Clear();
    return out;
  };
  for (const Case& c : {Case{false, 10}, Case{true, 1}}) {
    SCOPED_TRACE(c.bodyDrag);
    freeinput::Free.ElementDrag = c.bodyDrag;
    freeinput::Free.DragMode = c.bodyDrag ? 1 : 0;
    rec.Clear();
    DrawBlockCell(2, 1, 1, 2);
    // The selected rectangle in the selection red, the character (with its
    // XOR mark unless dragged by its body), the plain rectangle in black,
    // the chain from its first vertex.
    EXPECT_EQ(figures(), std::string("Pen 0xFFFFFF 1 Solid Copy\n"
                                     "Pen 0x0000FF 1 Solid Copy\n"
                                     "Rectangle 80,40,101,61\n"
                                     "TextOut 83,43 \"K\"\n") +
                             (c.characterMode == 10 ? "Pen 0x808000 1 Solid Xor\nRectangle 83,43,86,46\n" : "") +
                             "Pen 0x000000 1 Solid Copy\n"
                             "Rectangle 82,42,99,59\n"
                             "LineTo 300,233\n");
  }
  // The picked element keeps the picked-element look, whatever its state.
  for (int picked : {1, 3}) {
    SCOPED_TRACE(picked);
    freeinput::Free.ElementDrag = false;
    freeedit::Edit.LastPickedElement = picked;
    DrawBlockCell(2, 1, 1, 2);
    // Picked, the selected rectangle is drawn in its colour with its
    // handles; the other keeps the selection red.
    const std::string first = picked == 1 ? "Pen 0x000000 1 Solid Copy\n"
                                            "Rectangle 80,40,101,61\n"
                                            "Pen 0x00FFFF 1 Solid Xor\n"
                                            "Rectangle 77,37,83,44\nRectangle 97,37,103,44\nRectangle 97,57,103,64\n"
                                            "Rectangle 77,57,83,64\nRectangle 87,37,93,44\nRectangle 87,57,93,64\n"
                                            "Rectangle 77,47,83,54\nRectangle 97,47,103,54\nRectangle 87,47,93,54\n"
                                          : "Pen 0x0000FF 1 Solid Copy\n"
                                            "Rectangle 80,40,101,61\n";
    EXPECT_EQ(figures(), "Pen 0xFFFFFF 1 Solid Copy\n" + first +
                             "TextOut 83,43 \"K\"\n"
                             "Pen 0x808000 1 Solid Xor\nRectangle 83,43,86,46\n"
                             "Pen 0x000000 1 Solid Copy\n"
                             "Rectangle 82,42,99,59\n"
                             "LineTo 300,233\n");
  }
  freeedit::Edit.LastPickedElement = 0;
  // Modes 0 and 1 leave the elements alone.
  DrawBlockCell(2, 1, 1, 0);
  DrawBlockCell(2, 1, 1, 1);
  EXPECT_EQ(figures(), "Pen 0xFFFFFF 1 Solid Copy\n");
  TargetCanvases.Sheet[1] = nullptr;
}

// A scroll repaints the sheet over the XOR feedback of the running Free
// Mode operation, so that feedback is drawn again: the picture ends with
// what the band or the dragged handle draws on its own.
TEST_F(Repaint, ScrollRedrawsTheRunningFeedback) {
  auto drawn = [](const std::function<void()>& f) {
    gdi::RecordingCanvas rec(400, 300);
    TargetCanvases.Sheet[1] = &rec;
    f();
    TargetCanvases.Sheet[1] = nullptr;
    std::string figures;  // the calls, without the state entries
    for (const gdi::RecordedCall& c : rec.Log().calls)
      if (c.name != "Pen" && c.name != "Brush" && c.name != "FillMode" && c.name != "Bk" && c.name != "Font" &&
          c.name != "TextColor")
        figures += c.Line() + "\n";
    return figures;
  };
  auto endsWith = [](const std::string& all, const std::string& tail) {
    return !tail.empty() && all.size() >= tail.size() && all.compare(all.size() - tail.size(), tail.size(), tail) == 0;
  };
  freeinput::Free = freeinput::FreeModeState{};
  const std::string plain = drawn([] { RedrawSheetAfterScroll(1); });

  freeinput::FreeToolCode = 3;  // a rectangle: its band is the outline
  freeinput::Free.InputStep = 1;
  freeinput::Free.Feedback = {1500, 1100, 300, 200};
  const std::string band = drawn([] { freefeedback::DrawConstructionRubberBand(1, 1500, 1100, 300, 200); });
  const std::string withBand = drawn([] { RedrawSheetAfterScroll(1); });
  EXPECT_TRUE(endsWith(withBand, band)) << withBand << "\nshould end with\n" << band;
  EXPECT_EQ(withBand, plain + band);

  // A dragged element shows again at the next move: nothing now, the ghost counts as erased.
  freeinput::Free.InputStep = 0;
  freeinput::Free.ElementDrag = true;
  freeinput::Free.DragMode = 1;
  EXPECT_EQ(drawn([] { RedrawSheetAfterScroll(1); }), plain);
  EXPECT_TRUE(freeinput::Free.GhostErased);

  // A dragged circle handle: the preview of the new circle where the last
  // move drew it (its feedback point), not at the press.
  freedata::Store& st = freedata::FreeDataStore;
  const int e = st.ElementCount[1]++;
  freedata::FreeDataElement& c = st.At(1, e);
  c = freedata::BlankElement();
  c.Kind = 10;
  c.X1 = 800, c.Y1 = 500, c.X2 = 1200, c.Y2 = 900;
  st.CurrentElement[1] = e;
  freeinput::Free.DragMode = 2;
  freeinput::Free.MoveVector.SourceSurface = freeinput::Free.MoveVector.TargetSurface = 1;
  freeinput::Free.LastGhostX = 11, freeinput::Free.LastGhostY = 22;
  freeinput::Free.Feedback[2] = 55, freeinput::Free.Feedback[3] = 66;
  const std::string handle = drawn([] { freefeedback::DrawHandleDragPreview(1, 55, 66); });
  const std::string withHandle = drawn([] { RedrawSheetAfterScroll(1); });
  EXPECT_NE(withHandle.find(handle), std::string::npos) << withHandle << "\nshould hold\n" << handle;
  st.ElementCount[1]--;
  freeinput::Free = freeinput::FreeModeState{};
  freeinput::FreeToolCode = 0;
}

// The full repaint's grid and lattice lie where each cell draws its own: a
// cell off the sheet's axis lines repainted alone (mode 0: paper, parts,
// grid marks) over a full repaint changes no pixel, for the mesh and the
// dot grids with their lattices at zooms of 8, 4 and 2 lattice steps, the
// view moved by parts of a block or not.
TEST_F(Repaint, ACellRepaintedAloneMatchesTheFullRepaint) {
  app::Environment.BMGCD = 0x808080;
  app::Environment.BMGCK = 0x0000FF;
  struct Case {
    int kind, divisor, fracX, fracY;
  } const cases[] = {{3, 10, 0, 0}, {3, 30, 7, 3}, {3, 60, 0, 5}, {5, 10, 4, 0}, {5, 40, 2, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " divisor " << c.divisor << " moved " << c.fracX << ","
                                    << c.fracY);
    blocktest::SetView(1, c.divisor);
    sheets::View(1).OriginFracX = c.fracX;
    sheets::View(1).OriginFracY = c.fracY;
    app::Live.BlockSeparatorStyle = c.kind;
    gdi::ImageCanvas full(400, 300, 0xFFFFFF);
    TargetCanvases.Sheet[1] = &full;
    RepaintSheet(1, 300, 400);
    const QImage before = full.Image().copy();
    int crosses = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) crosses += gdi::FromQRgb(before.pixel(x, y)) == 0x0000FF;
    EXPECT_GT(crosses, 0) << "the lattice is drawn";
    for (const auto& [col, row] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}}) {
      DrawBlockCell(col, row, 1, 0);
      EXPECT_TRUE(full.Image() == before) << "cell " << col << "," << row;
    }
  }
}

namespace {

// What a window's image holds after a repaint, and what the canvas leaves
// for the drawing after it.
struct Picture {
  QImage image;
  gdi::Rect dirty;
  gdi::Pen pen;
  gdi::Point point;
};

void ExpectSamePictures(const std::vector<Picture>& kept, const std::vector<Picture>& called) {
  ASSERT_EQ(kept.size(), called.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "repaint " << i);
    EXPECT_TRUE(kept[i].image == called[i].image);
    EXPECT_EQ(kept[i].dirty, called[i].dirty);
    EXPECT_EQ(kept[i].pen, called[i].pen);
    EXPECT_EQ(kept[i].point, called[i].point);
  }
}

// A grey grid, a blue lattice, and user parts 7201 and 7202 known.
void GridColoursAndTwoUserParts() {
  app::Environment.BMGCD = 0x808080;
  app::Environment.BMGCK = 0x0000FF;
  PartsBox.LastUserPart = 7202;
  UserParts.UserPartIndex[1] = 1;
  UserParts.UserPartIndex[2] = 2;
}

}  // namespace

// A full repaint of a window's image lays the paper and grid from a
// picture kept of the same view; it must leave what the grid's own calls
// leave: pixels, the box for the screen, the canvas's pen and point after
// them, on an empty sheet, on one with parts and text, repainted again
// after its parts changed and in full once more.
// Views at zooms where a block and a lattice step are whole pixels or not,
// moved by parts of a block, with the sheet's axis lines inside, before and
// beyond the window, in every separator style.
TEST_F(Repaint, TheKeptGridPictureLeavesWhatTheGridCallsLeave) {
  GridColoursAndTwoUserParts();
  struct Case {
    int kind, divisor, fracX, fracY, axisX, axisY;  // the axis lines in window pixels
    bool rulers;
  } const cases[] = {
      {3, 10, 0, 0, 0, 0, false},       {3, 8, 5, 11, 37, 21, false},  {3, 8, 6, 11, 37, 21, false},
      {3, 7, 0, 0, -900, -900, true},   {3, 7, 0, 0, -1000, -1000, true}, {2, 30, 7, 3, 450, 350, false},
      {2, 12, 0, 0, 0, 1, false},       {2, 12, 0, 0, -1, 1, false},   {5, 40, 2, 9, 50, -20, false},
      {5, 25, 3, 3, 399, 299, true},    {1, 12, 0, 0, -30, 40, false}, {1, 7, 9, 1, 120, 900, false},
      {1, 7, 9, 1, 120, 1200, false},   {0, 30, 0, 0, 20, 20, false},  {4, 30, 0, 0, 20, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " divisor " << c.divisor << " moved " << c.fracX << ","
                                    << c.fracY << " axes " << c.axisX << "," << c.axisY);
    std::vector<Picture> kept, called;
    for (const bool keep : {true, false}) {
      KeepGridPicture(keep);
      blocktest::SetView(1, c.divisor);
      sheets::SheetView& v = sheets::View(1);
      v.OriginFracX = c.fracX;
      v.OriginFracY = c.fracY;
      v.OriginX = -c.axisX * c.divisor;
      v.OriginY = -c.axisY * c.divisor;
      sheets::Doc(1).CoordOriginShown = c.rulers;
      app::Live.BlockSeparatorStyle = c.kind;
      BlockGrid().ClearSurface(1);
      UserParts.UserPartRecords.assign(10, CustomPartRecord{});
      UserParts.UserPartRecords[1].w = {3, -50, -50, 100, 100, 0, 0, 0, 0, 20000001};
      UserParts.UserPartRecords[2].w = {3, -20, -20, 40, 40, 0, 0, 0, 0, 20000001};
      gdi::ImageCanvas image(400, 300, 0x123456);
      TargetCanvases.Sheet[1] = &image;
      std::vector<Picture>& out = keep ? kept : called;
      auto take = [&] { out.push_back({image.Image().copy(), image.TakeDirty(), image.GetPen(), image.CurrentPoint()}); };
      image.TakeDirty();
      RepaintSheet(1, 300, 400);
      take();
      Cell(1, 1, 0) = {7201, 0, 0};
      Cell(2, 1, 2) = {7202, 3, 0};
      Cell(0, 2, 0) = {7201, 5, 14};
      SetText(1, 2, "AB@12CD!34ef?56");
      RepaintSheet(1, 300, 400);
      take();
      UserParts.UserPartRecords[1].w = {3, -30, -40, 60, 80, 0, 0, 0, 0, 20000001};
      Cell(2, 1, 2) = {};
      Cell(3, 0, 0) = {7202, 2, 0};
      RepaintSheetAgain(1, 300, 400);
      take();
      RepaintSheet(1, 300, 400);
      take();
    }
    KeepGridPicture(true);
    ExpectSamePictures(kept, called);
  }
}

// Repainted again and again in one view, the window's image is laid from
// the kept picture only where something was drawn since; what changes
// between repaints must still come out as the plain calls draw it: parts
// turned and shifted every way, block text in other faces and colours, a
// user part edited, a repaint of what was drawn since, a zoom changed and
// changed back, cells emptied.
TEST_F(Repaint, RepaintsOfOneViewLeaveWhatThePlainCallsLeave) {
  GridColoursAndTwoUserParts();
  struct Case {
    int kind, divisor, other;  // the zoom changed to and back from
  } const cases[] = {{3, 10, 12}, {1, 12, 8}, {5, 8, 10}, {2, 7, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " divisor " << c.divisor << " then " << c.other);
    std::vector<Picture> kept, called;
    for (const bool keep : {true, false}) {
      KeepGridPicture(keep);
      blocktest::SetView(1, c.divisor);
      app::Live.BlockSeparatorStyle = c.kind;
      BlockGrid().ClearSurface(1);
      UserParts.UserPartRecords.assign(10, CustomPartRecord{});
      UserParts.UserPartRecords[1].w = {3, -50, -50, 100, 100, 0, 0, 0, 0, 20000001};
      UserParts.UserPartRecords[2].w = {3, -20, -20, 40, 40, 0, 0, 0, 0, 20000001};
      sheets::Doc(1).BlockTextFontCode = 96;
      sheets::Doc(1).BlockTextColor = 0xFF0000;
      BlockMode.BlockTextColorInUse = 0xFF0000;
      gdi::ImageCanvas image(400, 300, 0x123456);
      TargetCanvases.Sheet[1] = &image;
      std::vector<Picture>& out = keep ? kept : called;
      auto repaint = [&](bool again = false) {
        if (again) RepaintSheetAgain(1, 300, 400);
        else RepaintSheet(1, 300, 400);
        out.push_back({image.Image().copy(), image.TakeDirty(), image.GetPen(), image.CurrentPoint()});
      };
      // Every orientation and a run of offsets, library and user parts.
      auto fill = [&](int turn) {
        int n = 0;
        for (int row = 0; row < 10; ++row)
          for (int col = 0; col < 14; ++col, ++n) {
            const int part = n % 7 == 3 ? 7201 + n % 2 : 1 + n % 80;
            Cell(col, row) = {static_cast<uint16_t>(part), static_cast<uint8_t>((n + turn) % 8),
                              static_cast<uint8_t>((n + turn) % 25)};
          }
      };
      image.TakeDirty();
      fill(0);
      SetText(1, 1, "AB@12CD!34ef?56");
      SetText(4, 2, "x$&\\\"\x8a\xbf\x8e\x9a  Q");
      repaint();
      repaint();
      repaint();
      fill(3);
      SetText(2, 3, "W   jj  f\"   M");
      repaint();
      sheets::Doc(1).BlockTextFontCode = 97;
      sheets::Doc(1).BlockTextColor = 0x00A000;
      BlockMode.BlockTextColorInUse = 0x00A000;
      UserParts.UserPartRecords[1].w = {3, -30, -40, 60, 80, 0, 0, 0, 0, 20000001};
      repaint();
      repaint(true);
      sheets::Doc(1).BlockTextFontCode = 93;
      sheets::Doc(1).BlockTextColor = 0x000000;
      BlockMode.BlockTextColorInUse = 0x000000;
      repaint();
      blocktest::SetView(1, c.other);
      repaint();
      repaint();
      repaint();
      blocktest::SetView(1, c.divisor);
      repaint();
      repaint();
      repaint();
      for (int col = 0; col < 14; col += 2) Cell(col, 1) = {};
      SetText(1, 1, "");
      repaint();
      repaint();
    }
    KeepGridPicture(true);
    ExpectSamePictures(kept, called);
  }
}
