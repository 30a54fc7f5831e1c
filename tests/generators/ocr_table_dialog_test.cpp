// The coordination table (the grid dialog in mode 3) driven as the user
// does: typed cells, the input error, the lists of the width and colour
// cells, OK, and the table shown again for a re-edit.
#include "model/circuit_schedule.h"
#include "model/generator_state.h"
#include "generators/ui/grid_dialog.h"
#include "grid_typing.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using generators::TAboutBox;

class OcrTableDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    sheets::CurrentSurface() = 2;
    generators::Chart(2) = generators::OcrChartData{};
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    sheets::CurrentSurface() = 1;
  }
  static QString Cell(TAboutBox& box, int c, int r) {
    const QTableWidgetItem* it = box.StringGrid1->item(r, c);
    return it ? it->text() : QString();
  }
  // Types text into cell (c, r) and ends it with the key.
  static void Type(TAboutBox& box, int c, int r, const QString& text, int key) {
    QTableWidget* g = box.StringGrid1;
    g->setCurrentCell(r, c);
    g->setFocus();
    QTest::keyClicks(g, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor ? editor : g, text.mid(1));
    QTest::keyClick(editor ? editor : g, static_cast<Qt::Key>(key));
    screentest::Settle();
  }
  static void Press(TAboutBox& box, int c, int r) {
    QTableWidget* g = box.StringGrid1;
    const QRect cell = g->visualRect(g->model()->index(r, c));
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
    screentest::Settle();
  }
  std::vector<QString> messages;
};

TEST_F(OcrTableDialog, ANewTableTypedAndConfirmed) {
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("過電流保護協調曲線作成表"));
  // At least the layout's size: as wide as our fonts need.
  EXPECT_GE(box.width(), 826);
  EXPECT_GE(box.height(), 545);
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(Cell(box, 3, r), "6.6");
  EXPECT_EQ(Cell(box, 0, 10), " 10");
  EXPECT_EQ(box.ComboBoxV->currentText(), "6.6");

  // Enter commits and moves right; 16 is the last column it goes to.
  Type(box, 1, 1, "A~B", Qt::Key_Return);
  EXPECT_EQ(box.StringGrid1->currentColumn(), 2);
  Type(box, 8, 1, "0.05", Qt::Key_Return);
  Type(box, 6, 1, "12", Qt::Key_Return);
  Type(box, 16, 1, "0.3", Qt::Key_Return);
  EXPECT_EQ(box.StringGrid1->currentColumn(), 16);
  // Letters, then Down: the message, the cell emptied, the cursor kept.
  Type(box, 5, 2, "ab", Qt::Key_Down);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("入力にミスがあります。"));
  EXPECT_EQ(Cell(box, 5, 2), "");
  EXPECT_EQ(std::pair(box.StringGrid1->currentRow(), box.StringGrid1->currentColumn()), std::pair(2, 5));

  box.CheckBox1->click();
  box.ComboBoxV->setCurrentIndex(0);
  QTest::mouseClick(box.OKButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_FALSE(box.isVisible());
  const generators::OcrChartData& c = generators::Chart(2);
  EXPECT_EQ(c.Value(3, 7), 6600);
  EXPECT_EQ(c.Value(8, 1), 50);
  EXPECT_EQ(c.Value(6, 1), 12000);
  EXPECT_EQ(c.Value(16, 1), 300);
  EXPECT_EQ(c.OcrCircuitName[1], "A B");
  EXPECT_EQ(c.OcrCellTexts[0][0], "A B");
  EXPECT_EQ(c.OcrCellTexts[0][7], "0.05");
  EXPECT_EQ(c.OcrBaseVoltage, 3.3);
  EXPECT_EQ(c.OcrJeaFormat, 1);
  EXPECT_EQ(c.OcrTableConfirmed, 1);
  EXPECT_EQ(generators::Schedule.AboutBoxMode, 99);
}

// On a German desktop the C library reads and writes a decimal comma; the
// table still takes numbers with a point, as the drawing files hold them,
// and refuses a comma as it refuses letters.
TEST_F(OcrTableDialog, APointInADecimalCommaLocale) {
  testenv::DecimalCommaLocale comma;
  if (!comma.Held()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  Type(box, 3, 1, "6.6", Qt::Key_Return);
  Type(box, 8, 1, "0.05", Qt::Key_Return);
  EXPECT_TRUE(messages.empty());
  Type(box, 9, 2, "6,6", Qt::Key_Down);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("入力にミスがあります。"));
  EXPECT_EQ(Cell(box, 9, 2), "");
  EXPECT_EQ(Cell(box, 8, 1), "0.05");
  QTest::mouseClick(box.OKButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(generators::Chart(2).Value(3, 1), 6600);
  EXPECT_EQ(generators::Chart(2).Value(8, 1), 50);
}

TEST_F(OcrTableDialog, OkWithABadCellStaysOpen) {
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  box.StringGrid1->item(4, 9)->setText("x");
  QTest::mouseClick(box.OKButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::pair(box.StringGrid1->currentRow(), box.StringGrid1->currentColumn()), std::pair(4, 9));
}

TEST_F(OcrTableDialog, TheWidthAndColourListsServeTableRowsOnly) {
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  // The heading cells have no row: no list opens.
  Press(box, 18, 0);
  Press(box, 19, 0);
  EXPECT_FALSE(box.ComboBoxW->isVisible());
  EXPECT_FALSE(box.ComboBoxC->isVisible());
  Press(box, 18, 2);
  ASSERT_TRUE(box.ComboBoxW->isVisible());
  EXPECT_EQ(box.ComboBoxW->pos(), QPoint(680, 2 * 21 + 73));
  EXPECT_EQ(box.ComboBoxW->currentText(), QString(" 4--0.13mm"));
  box.ComboBoxW->setCurrentIndex(6);
  emit box.ComboBoxW->activated(6);
  EXPECT_EQ(generators::Chart(2).OcrRowWidth[1], 7);
  EXPECT_EQ(Cell(box, 18, 2), "7");
  Press(box, 19, 3);
  ASSERT_TRUE(box.ComboBoxC->isVisible());
  emit box.ComboBoxC->activated(2);  // red
  EXPECT_EQ(generators::Chart(2).OcrRowColor[2], 0x0000FF);
  EXPECT_EQ(box.StringGrid1->item(3, 19)->foreground().color(), QColor(255, 0, 0));
  // The graph colour list draws the sample again.
  box.SpeedButton1->click();
  emit box.ComboBoxC->activated(12);  // green
  EXPECT_EQ(generators::Chart(2).OcrGraphColor, 0x008000);
  EXPECT_EQ(box.Image1->pixmap().toImage().pixel(30, 2), QColor(0, 128, 0).rgb());
  EXPECT_EQ(box.Image1->pixmap().toImage().pixel(30, 18), QColor(0, 0, 255).rgb());
}

TEST_F(OcrTableDialog, AReEditShowsTheConfirmedTable) {
  generators::OcrChartData& c = generators::Chart(2);
  c.OcrChartPresent = true;
  c.OcrBaseVoltage = 3.3;
  c.CellText(1, 4) = sjis::FromUtf8("変圧器");
  c.CellText(3, 4) = "3.3";
  c.OcrRowWidth[3] = 9;
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  EXPECT_EQ(Cell(box, 1, 4), QString::fromUtf8("変圧器"));
  EXPECT_EQ(Cell(box, 3, 4), "3.3");
  EXPECT_EQ(Cell(box, 3, 1), "");
  EXPECT_EQ(Cell(box, 18, 4), "9");
  EXPECT_EQ(box.ComboBoxV->currentText(), "3.3");
}

// Enter takes the cell it was pressed in, typed with keys or through an
// input method, on a cell chosen or already being typed into: the text is
// checked then and there, the cursor moves one column right and stays in
// the last value column; no complaint of Qt's comes with it.
TEST_F(OcrTableDialog, EnterTakesTheCellItWasPressedIn) {
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  EXPECT_TRUE(box.StringGrid1->testAttribute(Qt::WA_InputMethodEnabled)) << "the input method reaches the grid";
  gridtest::QtWarnings warnings;
  struct Case {
    const char* what;
    int column, row;
    const char* keys;       // typed first with key events
    const char* committed;  // then committed by the input method
    const char* cell;       // the cell afterwards
    size_t messages;        // input errors shown
    int columnAfter;
    std::function<bool()> stored;
  };
  const generators::OcrChartData& d = generators::Chart(2);
  const Case cases[] = {
      {"letters in the last column", 16, 1, "abc", "", "", 1, 16, [] { return true; }},
      {"a number in the last column", 16, 2, "0.3", "", "0.3", 0, 16, [&d] { return d.Value(16, 2) == 300; }},
      {"letters in a value column", 5, 3, "ab", "", "", 1, 6, [&d] { return d.Value(5, 3) == 0; }},
      {"a name committed onto a chosen cell", 1, 4, "", "照明", "照明", 0, 2,
       [&d] { return d.OcrCircuitName[4] == sjis::FromUtf8("照明"); }},
      {"keys, then the input method", 2, 5, "A", "回路", "A回路", 0, 3,
       [&d] { return d.OcrRelayType[5] == sjis::FromUtf8("A回路"); }},
      {"a number committed by the input method", 6, 6, "", "12", "12", 0, 7, [&d] { return d.Value(6, 6) == 12000; }},
      {"a key on a cell with a value", 3, 7, "3", "", "3", 0, 4, [&d] { return d.Value(3, 7) == 3000; }},
      {"the input method on a cell with a value", 3, 8, "", "11", "11", 0, 4, [&d] { return d.Value(3, 8) == 11000; }},
  };
  for (const Case& c : cases) {
    messages.clear();
    QTableWidget* g = box.StringGrid1;
    gridtest::TypeAndEnter(g, c.column, c.row, QString::fromUtf8(c.keys), QString::fromUtf8(c.committed));
    screentest::Settle();
    EXPECT_EQ(Cell(box, c.column, c.row), QString::fromUtf8(c.cell)) << c.what;
    EXPECT_EQ(messages.size(), c.messages) << c.what;
    EXPECT_EQ(std::pair(g->currentRow(), g->currentColumn()), std::pair(c.row, c.columnAfter)) << c.what;
    EXPECT_TRUE(c.stored()) << c.what;
  }
  for (const QString& w : gridtest::QtWarnings::seen()) ADD_FAILURE() << w.toStdString();
}

// OK takes the cell the cursor is on before the others: a mistake there
// keeps the cursor on it, even when another cell holds one too.
TEST_F(OcrTableDialog, OkTakesTheCurrentCellFirst) {
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  box.StringGrid1->item(1, 9)->setText("y");
  QTableWidget* g = box.StringGrid1;
  g->setCurrentCell(2, 5);
  g->setFocus();
  QTest::keyClicks(g, QStringLiteral("x"));
  QTest::mouseClick(box.OKButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_TRUE(box.isVisible());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::pair(g->currentRow(), g->currentColumn()), std::pair(2, 5));
  EXPECT_EQ(Cell(box, 5, 2), "x") << "OK keeps what was typed";
}

// The cursor's cell looks like the others, white, with a dotted frame; the
// platform's selection colour is nowhere on the grid.
TEST_F(OcrTableDialog, TheCurrentCellIsWhiteWithAFrame) {
  TAboutBox box(3);
  box.show();
  screentest::Settle();
  QTableWidget* g = box.StringGrid1;
  g->setCurrentCell(3, 8);
  g->setFocus();
  screentest::Settle();
  const QImage shown = screentest::Shown(g->viewport());
  const QRect current = g->visualRect(g->model()->index(3, 8));
  const QRect other = g->visualRect(g->model()->index(3, 9));
  const QRgb highlight = g->palette().color(QPalette::Highlight).rgb();
  int frame = 0, inOther = 0, highlighted = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) highlighted += (shown.pixel(x, y) & 0xFFFFFF) == (highlight & 0xFFFFFF);
  for (int x = current.left() + 2; x < current.right() - 2; ++x) frame += (shown.pixel(x, current.top() + 1) & 0xFFFFFF) == 0;
  for (int x = other.left() + 2; x < other.right() - 2; ++x) inOther += (shown.pixel(x, other.top() + 1) & 0xFFFFFF) == 0;
  EXPECT_EQ(shown.pixel(current.center()) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GT(frame, (current.width() - 4) / 4) << "the dotted frame";
  EXPECT_EQ(inOther, 0);
  EXPECT_EQ(highlighted, 0);
}

}  // namespace
