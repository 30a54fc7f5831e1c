// Marked runs ("^codes^run^") of paragraph texts and table cells on the
// sheet window, the printer and the print view, drawn at one scale (ten
// sheet units a pixel on each) and read from the pixels: the run (coloured
// red by its codes) against the rest of the line in black, by its size
// across the line, the edge it shares with the line and where it stands
// along it. One row per branch: layout (fixed pitch, whole line), code
// (colour, size, raised, lowered), direction (level, turned up, turned
// down), vertical writing, and the same run in a table cell.
#include "print_fixture.h"

#include "free/render/element_render.h"
#include "free/render/render_hooks.h"
#include "model/table_model.h"
#include "model/text_table.h"
#include "print/preview_render.h"
#include "print/printer_pens.h"
#include "tables/cell_text_support.h"
#include "tables/table_draw.h"
#include "tables/target_primitives.h"
#include "text/free_text.h"
#include "text/text_hooks.h"

#include <algorithm>
#include <string>

namespace printtest {
namespace {

enum class Output { Screen, Printer, PrintView };
const char* Name(Output o) { return o == Output::Screen ? "screen" : o == Output::Printer ? "printer" : "print view"; }

// Which way the line reads: level, turned a quarter up (foot of the
// characters towards +x), a quarter down (foot towards -x).
enum class Turn { Level, Up, Down };

// The pixels' bounding box of one ink class.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  void Add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

bool Red(QRgb p) { return qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110; }
bool Black(QRgb p) { return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110; }

struct Ink {
  Box red, black;
};

Ink Read(const QImage& img, QRect area) {
  Ink k;
  area = area.intersected(img.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (Red(p)) k.red.Add(x, y);
      else if (Black(p)) k.black.Add(x, y);
    }
  return k;
}

// What a row expects of its run, read across the line (its height when
// level, its width when turned) and along it.
struct Expect {
  double lo = 0.85, hi = 1.15;  // run extent across the line / the line's
  enum Edge { Foot, Head } edge = Foot;
  int shift = 0, slack = 6;     // the run's edge that far inside the line's (pixels)
  bool paperRed = true;         // the run's colour reaches paper
};

struct Row {
  const char* what;
  bool cell;          // in a table cell (else a paragraph text)
  std::string text;
  int word7 = 2;      // paragraph: 2 fixed pitch, 102 whole line
  int angle = 0;
  int style = 0;      // paragraph style word (1 vertical writing)
  Turn turn = Turn::Level;
  Expect e;
};

class MarkedRunOutputs : public PrintTest {
 protected:
  static constexpr int kW = 500, kH = 500;
  void SetUp() override {
    PrintTest::SetUp();
    // A 305-dot printer: its scale is 1000, a pixel every ten units.
    printrender::PrintPens.PrinterDpi = 305;
    tables::TableModel = tables::TableArrays{};
    tables::Caches = tables::TargetCaches{};
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    sheets::Doc(1).PrintRatio = 100;
    sheets::Doc(1).LayerVisible.fill(1);
    parts::PrintMapping.PreviewFactorX = parts::PrintMapping.PreviewFactorY = 10000;
    parts::PrintMapping.PrinterColorMode = 2;
    // The window side's installations, as the program makes them.
    text::Hooks.DrawMarkupTextRun = tables::DrawMarkupTextRun;
    freerender::Hook.RedrawTableWithSelection = [](int element, int s) { tables::DrawTableElement(element, s); };
  }
  void TearDown() override {
    text::Hooks = text::TextHooks{};
    freerender::Hook = freerender::RenderHooks{};
    parts::TargetCanvases.PrintView = nullptr;
    PrintTest::TearDown();
  }

  // The row's element at sheet (1000, 2000), 12-point text.
  void Build(const Row& r) {
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < 4; ++i) st.At(1, i) = freedata::BlankElement();
    st.ElementCount[1] = 1;
    if (!r.cell) {
      freedata::FreeDataElement& e = Put(1, 51);
      e.Layer = 1;
      e.X1 = 1000, e.Y1 = 2000;
      e.Param1 = 1;
      e.Param2 = 96;  // ＭＳ ゴシック
      e.Param3 = 845;
      e.Param4 = r.word7;
      e.Param5 = r.style;
      e.LineStyle = r.angle;
      e.WidthIndex = 0;
      freedata::TextTable.At(1, 1) = r.text;
      freedata::TextTable.Used(1, 1) = 1;
      text::MeasureFreeText(1, 1);
      return;
    }
    tables::TableModel = tables::TableArrays{};
    tables::Table& t = tables::TableModel.Ensure(0);
    t.Resize(1, 1);
    t.ColumnEdges = {0, 4000};
    t.RowEdges = {0, r.angle == 0 ? 1500 : 4000};
    tables::THyoData& c = t.Cell(0, 0);
    c = tables::THyoData{};
    c.FontSize = 12;
    c.FontCode = 96;
    c.HAlign = 4;
    c.VAlign = 1;
    c.TextAngle = static_cast<int8_t>(r.angle);
    c.CellText = r.text;
    freedata::FreeDataElement& e = Put(1, 3);
    e.Layer = 1;
    e.X1 = 500, e.Y1 = 500;
    e.X2 = e.X1 + 4000, e.Y2 = e.Y1 + t.RowEdges[1];
    e.Param1 = 100001;
    e.Param2 = 0;
    e.Param4 = 80301;  // the silver grid, thin rules
  }

  QImage Draw(Output o) {
    tables::Caches = tables::TargetCaches{};
    if (o == Output::Screen) {
      gdi::ImageCanvas screen(kW, kH, 0xFFFFFF);
      sheets::SheetView& v = sheets::View(1);
      v = sheets::SheetView{};
      v.ZoomDivisor = 10;
      v.BlockPixels = 120;
      v.ClientWidth = kW;
      v.ClientHeight = kH;
      parts::TargetCanvases.Sheet[1] = &screen;
      freerender::DrawFreeElements(1);
      parts::TargetCanvases.Sheet[1] = nullptr;
      return screen.Image().copy();
    }
    if (o == Output::Printer) {
      UsePage(kW, kH);
      printrender::BeginPrinterPage(1);
      Print(1);
      return Page().copy();
    }
    gdi::ImageCanvas view(kW, kH, 0xFFFFFF);
    view.SetBrushStyle(gdi::BrushStyle::Clear);
    parts::TargetCanvases.PrintView = &view;
    printrender::DrawFreeElementPreview(1, 1);
    parts::TargetCanvases.PrintView = nullptr;
    return view.Image().copy();
  }

  void Check(const Row& r) {
    for (Output o : {Output::Screen, Output::Printer, Output::PrintView}) {
      SCOPED_TRACE(std::string(r.what) + " on the " + Name(o));
      Build(r);
      const QImage img = Draw(o);
      if (qEnvironmentVariableIsSet("KORVAL2_SAVE_PAGES"))
        img.save(QStringLiteral("/tmp/marked_%1_%2.png").arg(QString::fromUtf8(r.what).replace(' ', '_')).arg(int(o)));
      // The screen's silver cell grid is neither ink.
      const Ink k = Read(img, img.rect());
      ASSERT_FALSE(k.black.Empty()) << "the line is not drawn";
      const bool paper = o != Output::Screen;
      if (paper && !r.e.paperRed) {
        EXPECT_TRUE(k.red.Empty()) << "paper writes the run in the text's colour";
        continue;
      }
      ASSERT_FALSE(k.red.Empty()) << "no run in its colour";
      const Box& R = k.red;
      const Box& B = k.black;
      double across = 0;
      int edgeGap = 0;
      bool inside = false;
      switch (r.turn) {
        case Turn::Level:
          across = double(R.bottom - R.top + 1) / (B.bottom - B.top + 1);
          edgeGap = r.e.edge == Expect::Foot ? B.bottom - R.bottom : R.top - B.top;
          inside = R.left > B.left && R.right < B.right;
          break;
        case Turn::Up:
          across = double(R.right - R.left + 1) / (B.right - B.left + 1);
          edgeGap = r.e.edge == Expect::Foot ? B.right - R.right : R.left - B.left;
          inside = R.top > B.top && R.bottom < B.bottom;
          break;
        case Turn::Down:
          across = double(R.right - R.left + 1) / (B.right - B.left + 1);
          edgeGap = r.e.edge == Expect::Foot ? R.left - B.left : B.right - R.right;
          inside = R.top > B.top && R.bottom < B.bottom;
          break;
      }
      EXPECT_GE(across, r.e.lo) << "run too small across the line";
      EXPECT_LE(across, r.e.hi) << "run too large across the line";
      EXPECT_NEAR(edgeGap, r.e.shift, r.e.slack) << (r.e.edge == Expect::Foot ? "foot" : "head") << " of the run";
      EXPECT_TRUE(inside) << "the run stands between the text before and after it";
    }
  }
};

// Ratios of a size-20 run in 12-point text, and of the raised and lowered
// runs at two thirds (whole line) or half (fixed pitch) of the size.
constexpr double kBig = 20.0 / 12;
const std::string kH2 = "HH^";

TEST_F(MarkedRunOutputs, ParagraphTextRuns) {
  const Expect same{};
  // Cell bottoms meet: the larger run's descent lifts its foot a little.
  const Expect big{kBig - 0.25, kBig + 0.25, Expect::Foot, 8, 4};
  const Expect twoThirdsTop{0.55, 0.8, Expect::Head, 0, 5};
  const Expect twoThirdsLow{0.55, 0.8, Expect::Head, 17, 7};  // a third of the 50-pixel line down
  const Expect halfTop{0.4, 0.6, Expect::Head, 0, 5};
  const Expect halfLow{0.4, 0.6, Expect::Head, 20, 7};         // 50 x 10 div 25 down
  const std::vector<Row> rows = {
      {"whole line colour", false, kH2 + "C2^HH^HH", 102, 0, 0, Turn::Level, same},
      {"whole line size", false, kH2 + "C2S20^HH^HH", 102, 0, 0, Turn::Level, big},
      {"whole line raised", false, kH2 + "C2U^HH^HH", 102, 0, 0, Turn::Level, twoThirdsTop},
      {"whole line lowered", false, kH2 + "C2L^HH^HH", 102, 0, 0, Turn::Level, twoThirdsLow},
      {"whole line colour turned up", false, kH2 + "C2^HH^HH", 102, 90, 0, Turn::Up, same},
      {"whole line size turned up", false, kH2 + "C2S20^HH^HH", 102, 90, 0, Turn::Up, big},
      {"whole line size turned down", false, kH2 + "C2S20^HH^HH", 102, 270, 0, Turn::Down, big},
      {"fixed pitch colour", false, kH2 + "C2^HH^HH", 2, 0, 0, Turn::Level, same},
      {"fixed pitch size", false, kH2 + "C2S20^HH^HH", 2, 0, 0, Turn::Level, big},
      {"fixed pitch raised", false, kH2 + "C2U^HH^HH", 2, 0, 0, Turn::Level, halfTop},
      {"fixed pitch lowered", false, kH2 + "C2L^HH^HH", 2, 0, 0, Turn::Level, halfLow},
      {"fixed pitch size turned up", false, kH2 + "C2S20^HH^HH", 2, 90, 0, Turn::Up, big},
      // Columns from the right; the run's colour is the sheet window's
      // alone, paper writing each character in the text's colour.
      {"vertical writing colour", false, "H^C2^H^H", 2, 0, 1, Turn::Up,
       Expect{0.85, 1.15, Expect::Foot, 0, 6, false}},
  };
  for (const Row& r : rows) Check(r);
}

TEST_F(MarkedRunOutputs, TableCellRuns) {
  const Expect same{};
  const Expect big{kBig - 0.25, kBig + 0.25, Expect::Foot, 8, 4};
  const std::vector<Row> rows = {
      {"cell colour", true, kH2 + "C2^HH^HH", 0, 0, 0, Turn::Level, same},
      {"cell size", true, kH2 + "C2S20^HH^HH", 0, 0, 0, Turn::Level, big},
      {"cell raised", true, kH2 + "C2U^HH^HH", 0, 0, 0, Turn::Level, Expect{0.55, 0.8, Expect::Head, 0, 5}},
      {"cell size turned up", true, kH2 + "C2S20^HH^HH", 0, 90, 0, Turn::Up, big},
      {"cell size turned down", true, kH2 + "C2S20^HH^HH", 0, -90, 0, Turn::Down, big},
  };
  for (const Row& r : rows) Check(r);
}

}  // namespace
}  // namespace printtest
