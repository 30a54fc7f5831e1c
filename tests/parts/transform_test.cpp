/*
 * Checks how part coordinates become screen, printer and preview coordinates, and how pen widths
 * follow the zoom. A transform record holds origin, turn matrix and shift; the transform functions
 * read it and leave their answers in its OutX and OutY fields, with OutX2 and OutY2 for the second
 * point of a pair. On screen a point is turned, shifted, moved by 60 to count from the cell's
 * corner, multiplied by 10, divided by the view's ZoomDivisor and only then added to the origin.
 * The printer has a record of its own and skips the division.
 */
#include "parts/part_transform.h"
#include "part_test_support.h"

namespace {

using namespace parts;

class TransformTest : public parttest::PartsTest {};

struct PointCase {
  int orientation, offset, zoom, x, y, wantX, wantY;
};

TEST_F(TransformTest, CellCodesMapPartPoints) {
  // Origin (100, 200); results in pixels.
  const PointCase cases[] = {
      {0, 0, 10, 0, 0, 160, 260},       // centre of the cell
      {0, 0, 10, -60, -60, 100, 200},   // top-left corner
      {0, 0, 10, 60, 60, 220, 320},     // bottom-right corner
      {1, 0, 10, 10, 0, 160, 270},      // quarter turn: x goes down
      {1, 0, 10, 0, -10, 170, 260},     // and -y goes right
      {2, 0, 10, 10, 20, 150, 240},
      {3, 0, 10, 10, 20, 180, 250},
      {4, 0, 10, 10, 20, 150, 280},     // mirrored left-right
      {6, 0, 10, 10, 20, 170, 240},     // mirrored top-bottom
      {7, 0, 10, 10, 20, 180, 270},
      {0, 14, 10, 0, 0, 220, 290},      // offset 14: 60 right, 30 down
      {3, 14, 10, 0, 0, 220, 290},      // whatever the turn
      {0, 0, 3, 1, 0, 303, 400},        // divisor 3 truncates
      {0, 0, 40, -1, 0, 114, 215},      // (59 * 10) div 40
  };
  for (const PointCase& c : cases) {
    // A fresh record keeps one case's turn and shift out of the next; it also clears the origin,
    // which therefore has to be set afterwards.
    Parts.PartTransform = TransformRecord{};
    Parts.PartTransform.OriginX = 100;
    Parts.PartTransform.OriginY = 200;
    Parts.PartTransform.SetOrientation(c.orientation);
    Parts.PartTransform.SetOffset(c.offset);
    sheets::View(1).ZoomDivisor = c.zoom;
    // With divisor 40, x = -1 gives (59 * 10) div 40 = 14, and the origin added after the division
    // makes it 114.
    SymTransformPoint(c.x, c.y);
    EXPECT_EQ(Parts.PartTransform.OutX, c.wantX) << "code " << c.orientation << "/" << c.offset << " point " << c.x;
    EXPECT_EQ(Parts.PartTransform.OutY, c.wantY) << "code " << c.orientation << "/" << c.offset << " point " << c.y;
  }
}

TEST_F(TransformTest, OrientationFiveWithOffsetFourteen) {
  // Every part point (x, y) lands at (120 - y, 90 - x) part units from the
  // cell's top-left corner.
  sheets::View(1).ZoomDivisor = 1;
  // Code 5 maps (x, y) to (-y, -x), and offset 14 adds 60 and 30 to the cell centre at (60, 60).
  // The point (33, 7) thus lands at (113, 57) units, or (1130, 570).
  Parts.PartTransform.SetOrientation(5);
  Parts.PartTransform.SetOffset(14);
  for (auto [x, y] : {std::pair{0, 0}, {10, -20}, {-60, 60}, {33, 7}}) {
    SymTransformPoint(x, y);
    EXPECT_EQ(Parts.PartTransform.OutX, (120 - y) * 10);
    EXPECT_EQ(Parts.PartTransform.OutY, (90 - x) * 10);
  }
  // Swapping the axes with both signs negative is a reflection, not a turn, hence -1.
  EXPECT_EQ(Parts.PartTransform.MirrorFlag, -1);
}

TEST_F(TransformTest, CodesOutsideTheTablesKeepTheTransform) {
  Parts.PartTransform.SetOrientation(3);
  Parts.PartTransform.SetOffset(7);
  // Taken after the valid codes 3 and 7, so that a rejected code falling back to the default turn
  // would show.
  const TransformRecord before = Parts.PartTransform;
  Parts.PartTransform.SetOrientation(8);
  Parts.PartTransform.SetOffset(25);
  Parts.PartTransform.SetOrientation(-1);
  EXPECT_EQ(Parts.PartTransform.M12, before.M12);
  EXPECT_EQ(Parts.PartTransform.M21, before.M21);
  EXPECT_EQ(Parts.PartTransform.ShiftX, before.ShiftX);
  Parts.PartTransform.ResetTurn();
  EXPECT_EQ(Parts.PartTransform.M11, 1);
  EXPECT_EQ(Parts.PartTransform.M22, 1);
  EXPECT_EQ(Parts.PartTransform.ShiftX, 0);
  EXPECT_EQ(Parts.PartTransform.MirrorFlag, 1);
}

TEST_F(TransformTest, PointPairScalesTheVectorByItself) {
  sheets::View(1).ZoomDivisor = 3;
  SymTransformPointPair(1, 0, 2, 0);
  // First point (61 * 10) div 3 = 203; vector (2 * 10) div 3 = 6.
  EXPECT_EQ(Parts.PartTransform.OutX, 203);
  EXPECT_EQ(Parts.PartTransform.OutX2, 209);
  SymTransformPoint(3, 0);
  // This is the same point as 1 + 2 above, but 630 div 3 divides once, while the pair form drops a
  // remainder from 610 and another from 20.
  EXPECT_EQ(Parts.PartTransform.OutX, 210);  // one pixel off the pair form
  // Turned boxes: the vector goes through the matrix too.
  sheets::View(1).ZoomDivisor = 10;
  Parts.PartTransform.SetOrientation(1);
  // Code 1 takes (x, y) to (-y, x), so the vector (20, 60) becomes (-60, 20).
  SymTransformPointPair(-10, -30, 20, 60);
  EXPECT_EQ(Parts.PartTransform.OutX2 - Parts.PartTransform.OutX, -60);
  EXPECT_EQ(Parts.PartTransform.OutY2 - Parts.PartTransform.OutY, 20);
}

TEST_F(TransformTest, PrinterTransformHasNoDivisor) {
  // A divisor that would change the results if the printer path used it: 2400 + 600 = 3000 holds
  // only without it.
  sheets::View(1).ZoomDivisor = 30;
  Parts.PrinterPartTransform.OriginX = 2 * 1200;
  Parts.PrinterPartTransform.OriginY = 3 * 1200;
  PrnTransformPoint(0, 0);
  EXPECT_EQ(Parts.PrinterPartTransform.OutX, 3000);
  EXPECT_EQ(Parts.PrinterPartTransform.OutY, 4200);
  PrnTransformPointPair(0, 0, 5, -7);
  EXPECT_EQ(Parts.PrinterPartTransform.OutX2, 3050);
  EXPECT_EQ(Parts.PrinterPartTransform.OutY2, 4130);
  EXPECT_EQ(Parts.PartTransform.OutX, 0);  // the screen copy is untouched
}

TEST_F(TransformTest, PrintAndPreviewMappings) {
  // The print ratio is read from the document of the receiving surface, so the ratios below are
  // set on Doc(2).
  freedata::FreeDataStore.ReceivingSurface = 2;
  sheets::Doc(2).PrintRatio = 100;
  EXPECT_EQ(PartToPrinterX(1200), 1200);
  PrintMapping.PrintRangeOriginX = 200;
  PrintMapping.PrinterFactorX = 5000;
  sheets::Doc(2).PrintRatio = 50;
  // 1200 - 200 = 1000, half of it is 500, and the factor 5000 / 10000 leaves 250.
  EXPECT_EQ(PartToPrinterX(1200), ((1000 * 50) / 100) * 5000 / 10000);
  // Large sheets: the product needs more than 32 bits.
  PrintMapping.PrintRangeOriginX = 0;
  PrintMapping.PrinterFactorX = 20000;
  sheets::Doc(2).PrintRatio = 400;
  // 190000 * 400 / 100 = 760000; times 20000 that is 15.2 billion before the division by 10000.
  EXPECT_EQ(PartToPrinterX(190000), 1520000);
  PrintMapping.PreviewFactorY = 3000;
  PrintMapping.PreviewOffsetY = 15;
  PrintMapping.PrintRangeOriginY = 100;
  sheets::Doc(2).PrintRatio = 100;
  // 12000 scales to 1200, then to 360, and the preview offset is added last, unscaled: 375.
  EXPECT_EQ(PartToPreviewY(12100), ((12000 * 100 * 10) / 10000) * 3000 / 10000 + 15);
}

TEST_F(TransformTest, ScaledPenWidth) {
  app::Live.ZoomedLineWidth = true;
  // The width is scaled by 6 / ZoomDivisor, so at divisor 6 it stays as given.
  sheets::View(1).ZoomDivisor = 6;
  SetScaledPenWidth(4, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().width, 4);
  sheets::View(1).ZoomDivisor = 40;
  SetScaledPenWidth(4, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().width, 1);  // 0.6 becomes 1
  // 7 marks a pen left alone: the calls for 120, and later with ZoomedLineWidth off, must not
  // change it.
  canvas.SetPenWidth(7);
  SetScaledPenWidth(120, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().width, 7);
  SetScaledPenWidth(4, OutputTarget::Printer);  // not a sheet window
  EXPECT_EQ(printer.GetPen().width, 1);
  app::Live.ZoomedLineWidth = false;
  SetScaledPenWidth(4, OutputTarget::Surface1);
  EXPECT_EQ(canvas.GetPen().width, 7);
  // Halves go to even.
  EXPECT_EQ(ScaledPenWidth(5, 12), 2);  // 2.5
  EXPECT_EQ(ScaledPenWidth(5, 4), 8);   // 7.5
  // 6 / 200 would round to 0; the result never drops below 1 here.
  EXPECT_EQ(ScaledPenWidth(1, 200), 1);
}

}  // namespace
