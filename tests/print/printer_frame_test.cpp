// The printer frame: corners in printer pixels, refusals, the print pens.
#include "free/render/element_normalise.h"
#include "print/printer_arms.h"
#include "model/environment.h"
#include "print_fixture.h"

#include <limits>

namespace printtest {
namespace {

using printrender::Frame;

// Lower-case corners are the stored units put into the element; the upper-case ones are the pixels
// expected in Frame after printing.
struct CornerCase {
  uint8_t kind;
  int32_t x1, y1, x2, y2;
  // ratio is a percentage and factor counts ten-thousandths of a pixel per unit, so 100 with 10000
  // maps one unit to one pixel.
  int ratio, factor;
  int X1, Y1, X2, Y2;
};

// Expected corners are unit * ratio / 100 * factor / 10000 with the fraction dropped: 1000 at
// factor 1967 gives 196.7, hence 196. The extra unit on a far corner is added before scaling, so
// it can vanish: 301 at ratio 50 is 150.5, which becomes 150.
TEST_F(PrintTest, FrameCornersInPrinterPixels) {
  const CornerCase cases[] = {
      // A vertical line at 600 dpi: the far end one unit further down.
      {1, 1000, 1000, 1000, 5000, 100, 1967, 196, 196, 196, 983},
      // A horizontal line: x one unit further out, y as stored.
      {1, 0, 500, 1000, 500, 100, 10000, 0, 500, 1001, 500},
      // Length 0 counts as horizontal.
      {1, 10, 10, 10, 10, 100, 10000, 10, 10, 11, 10},
      // Polylines leave Y2 at 0.
      {7, 0, 0, 1000, 700, 100, 10000, 0, 0, 1001, 0},
      {3, 100, 200, 300, 400, 100, 10000, 100, 200, 301, 401},
      {3, 100, 200, 300, 400, 50, 10000, 50, 100, 150, 200},
      // Ratio 200 at 600 dpi: the products pass 32 bits, the results do not.
      {3, 800000, 0, 800000, 0, 200, 1967, 314720, 0, 314720, 0},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << " ratio " << c.ratio);
    sheets::Doc(1).PrintRatio = c.ratio;
    parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = c.factor;
    freedata::FreeDataElement& e = Put(1, c.kind);
    e.X1 = c.x1, e.Y1 = c.y1, e.X2 = c.x2, e.Y2 = c.y2;
    // Frame outlives each Print call, so it is cleared here; otherwise corners left by the
    // previous case could satisfy the checks.
    Frame = {};
    Print(1);
    EXPECT_EQ(Frame.X1, c.X1);
    EXPECT_EQ(Frame.Y1, c.Y1);
    EXPECT_EQ(Frame.X2, c.X2);
    EXPECT_EQ(Frame.Y2, c.Y2);
  }
}

// The range corner comes off in stored units, before scaling. At a tenth of a pixel per unit, X1
// is (3000 - 2000) / 10 = 100, and X2 is (4001 - 2000) / 10 = 200.1, cut to 200.
TEST_F(PrintTest, FrameSubtractsThePrintRangeCorner) {
  parts::PrintMapping.PrintRangeOriginX = 2000;
  parts::PrintMapping.PrintRangeOriginY = 1000;
  freedata::FreeDataElement& e = Put(1, 3);
  e.X1 = 3000, e.Y1 = 2000, e.X2 = 4000, e.Y2 = 3000;
  Print(1);
  EXPECT_EQ(Frame.X1, 100);
  EXPECT_EQ(Frame.Y1, 100);
  EXPECT_EQ(Frame.X2, 200);
  EXPECT_EQ(Frame.Y2, 200);
  EXPECT_EQ(At(100, 150), kBlack);
  // The pixel just left of X1 must stay white, which pins the edge to column 100 on the page as
  // well as in Frame.
  EXPECT_EQ(At(99, 150), kWhite);
}

struct Refusal {
  const char* what;
  uint8_t kind;
  int32_t x1, y1, x2, y2;
  int index;
};

TEST_F(PrintTest, RefusedElementsPrintNothing) {
  const Refusal cases[] = {
      {"x1 beyond the limit", 3, 900001, 100, 1000, 1000, 1},
      {"y1 beyond the limit", 3, 100, 900001, 1000, 1000, 1},
      {"x2 beyond the limit", 3, 100, 100, 900001, 1000, 1},
      {"y2 beyond the limit", 3, 100, 100, 1000, 900001, 1},
      {"kind above 180", 181, 100, 100, 1000, 1000, 1},
      {"corner beyond 32 bits", 3, std::numeric_limits<int32_t>::min(), 100, 1000, 1000, 1},
      {"index past the count", 3, 100, 100, 1000, 1000, 2},
      {"the print range row", 3, 100, 100, 1000, 1000, 0},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPage();
    // Ratio 1000 with factor 10000 multiplies units by ten, which pushes the smallest int32_t past
    // 32 bits once scaled.
    sheets::Doc(1).PrintRatio = 1000;
    parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 10000;
    // Rows 0 and 1 receive the same element, so the index 0 case cannot pass merely because its
    // row is blank.
    for (int i : {0, 1}) {
      freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
      e = freedata::BlankElement();
      e.Kind = c.kind, e.X1 = c.x1, e.Y1 = c.y1, e.X2 = c.x2, e.Y2 = c.y2;
    }
    // With a count of 2, index 1 is in range and its cases must be refused for their contents,
    // while index 2 is the first one past the end.
    freedata::FreeDataStore.ElementCount[1] = 2;
    Print(c.index);
    EXPECT_EQ(NotWhite(), 0);
  }
  // The special far y of some elements is let through.
  ClearPage();
  // The loop left a tenfold scale behind, so the ordinary tenth of a pixel per unit is set again
  // before this element is printed.
  sheets::Doc(1).PrintRatio = 100;
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 1000;
  freedata::FreeDataElement& e = Put(1, 2);
  // 123456789 is far above the 900001 refused in the table, yet this line must still leave ink.
  e.X1 = 100, e.Y1 = 100, e.X2 = 100, e.Y2 = 123456789;
  Print(1);
  EXPECT_GT(NotWhite(), 0);
}

struct WidthCase {
  int code, dpi;
  bool follows;
  int ratio, pixels;
};

// Pixels are mm * dpi / 25.4, rounded up and never below 1. Width codes are not proportional to
// millimetres: code 8 is 0.25 mm but code 20 is 1.0 mm, so a new case needs its own looked-up
// width.
TEST_F(PrintTest, PenWidthIsMillimetresAtThePrinterResolutionRoundedUp) {
  const WidthCase cases[] = {
      {20, 600, false, 100, 24},  // 1.0 mm: 23.62
      {20, 600, true, 50, 12},    // 11.81 with the ratio
      {20, 600, false, 50, 24},   // the ratio ignored while the option is off
      {0, 600, false, 100, 1},
      {-3, 600, false, 100, 1},
      {1, 600, false, 100, 2},    // 0.05 mm: 1.18
      {8, 300, false, 100, 3},    // 0.25 mm: 2.95
      {25, 1200, false, 100, 71}, // 1.5 mm: 70.87
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " dpi " << c.dpi);
    printrender::PrintPens.PrinterDpi = c.dpi;
    app::Live.PrintWidthFollowsRatio = c.follows;
    sheets::Doc(1).PrintRatio = c.ratio;
    printrender::SetPrinterPenWidth(c.code);
    EXPECT_EQ(canvas->GetPen().width, c.pixels);
  }
}

struct ColourCase {
  int mode;
  int32_t code;
  gdi::ColorRef pen;
};

// Mode 2 swaps pen codes and palette colours for their FPPC entries and passes other colours
// through, mode 1 turns every tested colour black, and mode 0 resolves a fixed pen code through
// FixedPenColor.
TEST_F(PrintTest, OnlyThePenFollowsThePrintColourOption) {
  app::Environment.FPPC[18] = 0x00AA00;  // PEN3
  app::Environment.FPPC[1] = 0x00FF00;   // blue's print colour
  app::Live.FixedPenColor[2] = 0x0000FF;
  const ColourCase cases[] = {
      {2, 30000003, 0x00AA00}, {2, 0x123456, 0x123456}, {2, 0xFF0000, 0x00FF00},
      {1, 0x123456, 0},        {1, 30000003, 0},        {0, 30000002, 0x0000FF},
      {0, 0x123456, 0x123456}, {7, 0x123456, 0xABCDEF},  // an unknown mode leaves the pen
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " code " << c.code);
    app::Environment.FMPCM = c.mode;
    // A colour found in no table marks the pen as untouched, which is how the mode 7 case shows
    // that nothing was set.
    canvas->SetPenColor(0xABCDEF);
    printrender::SetPrinterPenColor(c.code);
    EXPECT_EQ(canvas->GetPen().color, c.pen);
  }
  // All black: the outline prints black, the fill keeps its red.
  app::Environment.FMPCM = 1;
  freedata::FreeDataElement& e = Put(1, 103);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 2000;
  // The outline is stored as blue, so a black edge at column 100 can come only from the print
  // colour mode; Param1 holds the fill.
  e.Param1 = static_cast<int32_t>(kRed), e.Param3 = 10, e.Color = static_cast<int32_t>(kBlue);
  Print(1);
  EXPECT_EQ(At(150, 150), kRed);
  EXPECT_EQ(At(100, 150), kBlack);
}

// Code 30000004 selects FixedPenWidth[4], here 20, or 24 pixels at 600 dpi. WidthIndex 1 would
// give 2 pixels, so the row count tells which width was used.
TEST_F(PrintTest, FixedPenElementsTakeTheFixedWidth) {
  printrender::PrintPens.PrinterDpi = 600;
  app::Live.FixedPenWidth[4] = 20;
  freedata::FreeDataElement& e = Put(1, 2);
  e.X1 = 100, e.Y1 = 1500, e.X2 = 3900, e.Y2 = 1500, e.Color = 30000004, e.WidthIndex = 1;
  Print(1);
  int rows = 0;
  // The line lies at y = 1500 / 10 = 150, so rows 100 to 199 of one column take in its whole
  // thickness.
  for (int y = 100; y < 200; ++y) rows += At(200, y) != kWhite;
  EXPECT_EQ(rows, 24);
}

TEST_F(PrintTest, PrintingLeavesTheStoreAsItWas) {
  // The corner limit of rounded boxes is applied when a sheet is read.
  freedata::FreeDataElement& e = Put(1, 4);
  e.X1 = 1000, e.Y1 = 1000, e.X2 = 2000, e.Y2 = 2000, e.Param1 = 25000, e.Param2 = 30000;
  // This must be a copy: e refers to the stored element itself, so a second reference would change
  // along with it.
  const freedata::FreeDataElement before = e;
  Print(1);
  EXPECT_EQ(e, before);
  // Called after the comparison because it does rewrite the store, capping both parameters at
  // 10000; e then shows the new values.
  freerender::NormaliseElement(1, 1);
  EXPECT_EQ(e.Param1, 10000);
  EXPECT_EQ(e.Param2, 10000);
}

}  // namespace
}  // namespace printtest
