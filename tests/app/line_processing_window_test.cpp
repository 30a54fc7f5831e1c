// Line-end processing, crossing shapes and wire bundling on the real
// windows: lines on sheet window 1, a window selection dragged with the
// select tool, the command from its menu item, tool button or palette
// button, and what the window then shows, before and after undo and redo
// from the toolbar.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <functional>

#include "free/input/ui/tool_palette.h"
#include "free/lineproc/wire_bundling.h"
#include "support/line_sheet_window.h"

namespace {

class LineProcessingWindow : public LineSheetWindow {
 protected:
  // A fresh empty drawing between the cases of one test.
  void Clear() {
    freedata::FreeDataStore.ElementCount[1] = 1;
    undo::ResetUndoHistory();
    sheets::Doc(1).Modified = false;
    Repaint();
    empty = screentest::Shown(sheet);
  }
  // The window shows its own picture, and that picture is what drawing
  // `expected` into the store afresh gives; the store is put back after.
  void ExpectScreenOf(const std::vector<std::pair<int, freedata::FreeDataElement>>& expected, const char* what) {
    const QImage shown = screentest::Shown(sheet);
    EXPECT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image())) << what;
    std::vector<std::pair<int, freedata::FreeDataElement>> kept;
    for (const auto& [i, e] : expected) {
      kept.push_back({i, El(i)});
      El(i) = e;
    }
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    // Where the window's own painting shows: the scroll bars and panels
    // cover the rest.
    for (const QRect& r : screentest::OwnArea(sheet)) {
      const screentest::Diff diff = screentest::Compare(shown, sheet->Canvas().Image(), r);
      EXPECT_EQ(diff.count, 0) << what << ": " << diff.Describe();
    }
    for (const auto& [i, e] : kept) El(i) = e;
    Repaint();
  }
  void ExpectScreenOfStore(const char* what) { ExpectScreenOf({}, what); }
  void Popup(const char* item) {
    QAction* a = sheet->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
    screentest::Settle();
  }
  void PanelButton(const char* name) {
    QToolButton* b = sheet->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
    screentest::Settle();
  }
};

// A horizontal and a vertical line framed at the corner they almost make:
// the popup item "端点処理", the main toolbar's button and the panel's
// button each close the corner on the screen; undo opens it again and
// redo closes it.
TEST_F(LineProcessingWindow, LineEndsCloseACornerFromEachEntryAndUndoAndRedoFollow) {
  const std::pair<const char*, std::function<void()>> entries[] = {
      {"popup item N69", [this] { Popup("N69"); }},
      {"toolbar ToolButton50", [this] { ClickTool("ToolButton50"); }},
      {"panel SpeedButton10", [this] { PanelButton("SpeedButton10"); }},
  };
  const std::vector<std::array<int, 4>> before = {{1000, 1200, 1000, 3500}, {1200, 1000, 3500, 1000}};
  const std::vector<std::array<int, 4>> after = {{1000, 1000, 1000, 3500}, {1000, 1000, 3500, 1000}};
  for (const auto& [what, run] : entries) {
    Clear();
    Line(1200, 1000, 3500, 1000);  // window pixels 120..350 at row 100
    Line(1000, 1200, 1000, 3500);  // column 100, rows 120..350
    Repaint();
    ASSERT_FALSE(Ink(screentest::Shown(sheet), 110, 100)) << what;
    FrameSelect(50, 50, 150, 150);
    ASSERT_EQ(El(1).State, 1) << what;
    run();
    EXPECT_TRUE(messages.empty()) << what;
    EXPECT_EQ(Lines(), after) << what;
    EXPECT_EQ(El(1).State, 0) << what;
    EXPECT_EQ(El(2).State, 0) << what;
    EXPECT_TRUE(sheets::Doc(1).Modified) << what;
    QImage shown = screentest::Shown(sheet);
    EXPECT_TRUE(Ink(shown, 110, 100) && Ink(shown, 100, 110)) << what << ": the corner is not closed on the screen";
    ExpectScreenOfStore(what);

    ClickTool("UndoToolButton");
    EXPECT_EQ(Lines(), before) << what;
    shown = screentest::Shown(sheet);
    EXPECT_FALSE(Ink(shown, 110, 100) || Ink(shown, 100, 110)) << what << ": undo leaves the corner closed";
    ClickTool("RedoToolButton");
    EXPECT_EQ(Lines(), after) << what;
    EXPECT_TRUE(Ink(screentest::Shown(sheet), 110, 100)) << what;
  }
}

// The crossing of a vertical and a horizontal line framed by a window
// selection: "横線断" of the popup's submenu breaks the horizontal line,
// "解除" joins it again, the panel's dot button puts a junction dot on it;
// undo and redo from the toolbar take the dot away and bring it back.
TEST_F(LineProcessingWindow, CrossingShapesFromTheSubmenuAndThePanelShowOnTheScreen) {
  Clear();
  const int v = Line(2000, 300, 2000, 3000);  // column 200
  El(v).Color = 0xFF0000;                     // blue
  const int h = Line(300, 1500, 3500, 1500);  // row 150
  Repaint();
  QImage shown = screentest::Shown(sheet);
  ASSERT_TRUE(Ink(shown, 195, 150) && Ink(shown, 205, 150));

  FrameSelect(180, 130, 220, 170);
  Popup("N26");  // 横線断
  EXPECT_EQ(Lines(), (std::vector<std::array<int, 4>>{
                         {300, 1500, 1880, 1500}, {2000, 300, 2000, 3000}, {2120, 1500, 3500, 1500}}));
  shown = screentest::Shown(sheet);
  EXPECT_FALSE(Ink(shown, 195, 150) || Ink(shown, 205, 150)) << "no gap on the screen";
  EXPECT_TRUE(Ink(shown, 185, 150) && Ink(shown, 215, 150) && Ink(shown, 200, 150));
  ExpectScreenOfStore("break");

  // Both pieces are framed with the vertical line: the break is undone.
  FrameSelect(180, 130, 220, 170);
  Popup("N184");  // 解除
  EXPECT_EQ(Lines(), (std::vector<std::array<int, 4>>{{300, 1500, 3500, 1500}, {2000, 300, 2000, 3000}}));
  EXPECT_TRUE(El(h).X2 == 3500 && El(h + 1).Deleted());
  shown = screentest::Shown(sheet);
  EXPECT_TRUE(Ink(shown, 195, 150) && Ink(shown, 205, 150)) << "the joined line does not show whole";
  ExpectScreenOfStore("plain");

  FrameSelect(180, 130, 220, 170);
  PanelButton("SpeedButton57");  // 交点
  const freedata::FreeDataElement dot = El(freedata::FreeDataStore.ElementCount[1] - 1);
  EXPECT_EQ(dot.Kind, 110);
  EXPECT_EQ((std::array<int, 4>{dot.X1, dot.Y1, dot.X2, dot.Y2}), (std::array<int, 4>{1920, 1420, 2080, 1580}));
  EXPECT_EQ(dot.Color, El(v).Color);
  EXPECT_EQ(dot.Param3, El(v).Color);  // filled in the vertical line's colour
  EXPECT_TRUE(Ink(screentest::Shown(sheet), 205, 155)) << "no dot on the screen";
  ExpectScreenOfStore("dot");
  ClickTool("UndoToolButton");
  EXPECT_FALSE(Ink(screentest::Shown(sheet), 205, 155)) << "undo leaves the dot on the screen";
  ClickTool("RedoToolButton");
  EXPECT_TRUE(Ink(screentest::Shown(sheet), 205, 155)) << "redo does not bring the dot back";
  EXPECT_TRUE(messages.empty());
}

// A right click on a window selection shows the selection menu; its
// submenu "交叉点の形状" can be chosen only when the window caught a
// vertical and a horizontal line among two or more elements, and the items
// for one or for several elements follow the count.
TEST_F(LineProcessingWindow, TheSelectionMenuOffersCrossingShapesOnlyForCrossingLines) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 4>> lines;
    bool crossing, many;
  } cases[] = {
      {"a vertical and a horizontal line", {{2000, 300, 2000, 3000}, {300, 1500, 3500, 1500}}, true, true},
      {"two horizontal lines", {{300, 1500, 3500, 1500}, {300, 1600, 3500, 1600}}, false, true},
      {"one vertical line", {{2000, 300, 2000, 3000}}, false, false},
  };
  for (const Case& c : cases) {
    Clear();
    for (const auto& l : c.lines) Line(l[0], l[1], l[2], l[3]);
    Repaint();
    FrameSelect(180, 130, 220, 170);
    ASSERT_EQ(freeinput::Free.SelectedCount, static_cast<int>(c.lines.size())) << c.what;
    QTest::mouseClick(sheet, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
    QCoreApplication::processEvents();
    QMenu* m6 = sheet->PopupMenu[6];
    ASSERT_NE(m6, nullptr);
    EXPECT_TRUE(m6->isVisible()) << c.what;
    const QMenu* shapes = sheet->Menu(QStringLiteral("N100"));
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->menuAction()->isEnabled(), c.crossing) << c.what;
    EXPECT_EQ(sheet->Item(QStringLiteral("N103"))->isEnabled(), c.many) << c.what;
    EXPECT_EQ(sheet->Item(QStringLiteral("N172"))->isEnabled(), !c.many) << c.what;
    m6->hide();
    QCoreApplication::processEvents();
  }
}

// Three horizontal wires left of a vertical trunk, framed together: the
// palette page "束線化" bundles them with quarter circles (the radius the
// program starts with, 400 sheet units), its direction button turns the bends
// into 45 degree lines and the radius box widens them; the window shows
// exactly the wires and plain bends (no arrow heads), and three undo steps
// give back the three wires as they were.
TEST_F(LineProcessingWindow, ThePalettePageBundlesWiresAndReshapesTheBendsOnTheScreen) {
  Clear();
  lineproc::Bundling = lineproc::BundlingSettings{};
  auto* palette = dynamic_cast<freeinput::TForm4*>(app::Windows.Form4);
  ASSERT_NE(palette, nullptr);
  palette->show();
  palette->PageControl1->setCurrentIndex(6);
  ASSERT_EQ(palette->PageControl1->tabText(6), QString::fromUtf8("束線化"));
  const int trunk = Line(3000, 500, 3000, 4000);  // column 300
  const int ys[3] = {700, 1300, 1900};
  int wires[3];
  for (int k = 0; k < 3; ++k) wires[k] = Line(500, ys[k], 2500, ys[k]);
  Repaint();
  const std::vector<std::array<int, 4>> original = Lines();
  FrameSelect(40, 40, 320, 230);
  for (int i = 1; i <= 4; ++i) ASSERT_EQ(El(i).State, 1) << i;

  // The bends as they should be: kind and words of the direction and the
  // radius, the look of their wire, nothing else of it.
  auto expectBends = [&](int kind, int r, const char* what) {
    std::vector<std::pair<int, freedata::FreeDataElement>> expected;
    for (int k = 0; k < 3; ++k) {
      const int y = ys[k];
      EXPECT_EQ((std::array<int, 4>{El(wires[k]).X1, El(wires[k]).Y1, El(wires[k]).X2, El(wires[k]).Y2}),
                (std::array<int, 4>{500, y, 3000 - r, y}))
          << what;
      freedata::FreeDataElement bend = freedata::BlankElement();
      bend.Kind = static_cast<uint8_t>(kind);
      if (kind == 15) {
        bend.X1 = 3000 - 2 * r, bend.Y1 = y, bend.X2 = 3000, bend.Y2 = y + 2 * r;
        bend.Param1 = 3000, bend.Param2 = y + r, bend.Param3 = 3000 - r, bend.Param4 = y;
      } else {
        bend.X1 = 3000 - r, bend.Y1 = y, bend.X2 = 3000, bend.Y2 = y + r;
      }
      bend.WidthIndex = El(wires[k]).WidthIndex;
      bend.Layer = El(wires[k]).Layer;
      bend.State = 1;
      const freedata::FreeDataElement& got = El(5 + k);
      EXPECT_EQ(got.Kind, kind) << what;
      EXPECT_EQ((std::array<int, 8>{got.X1, got.Y1, got.X2, got.Y2, got.Param1, got.Param2, got.Param3, got.Param4}),
                (std::array<int, 8>{bend.X1, bend.Y1, bend.X2, bend.Y2, bend.Param1, bend.Param2, bend.Param3,
                                    bend.Param4}))
          << what;
      EXPECT_EQ(got.Param5, 0) << what << ": a bend carries no arrow ends";
      expected.push_back({5 + k, bend});
    }
    ExpectScreenOf(expected, what);
  };

  QToolButton* bundle = palette->findChild<QToolButton*>(QStringLiteral("SpeedButton99"));
  ASSERT_NE(bundle, nullptr);
  bundle->click();
  screentest::Settle();
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], 8);
  EXPECT_EQ(El(trunk).Y1, 500);
  expectBends(15, 400, "quarter circles");

  palette->findChild<QToolButton*>(QStringLiteral("SpeedButton93"))->click();
  screentest::Settle();
  expectBends(2, 400, "45 degree lines");

  auto* box = palette->findChild<QComboBox*>(QStringLiteral("ComboBox4"));
  ASSERT_NE(box, nullptr);
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "100");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  screentest::Settle();
  expectBends(2, 1200, "a radius of one block");

  for (int k = 0; k < 3; ++k) ClickTool("UndoToolButton");
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], 5);
  EXPECT_EQ(Lines(), original);
  ExpectScreenOfStore("undone");
  EXPECT_TRUE(messages.empty());
  palette->hide();
}

}  // namespace
