// The coordination table (the grid dialog in mode 3) driven as the user
// does: typed cells, the input error, the lists of the width and colour
// cells, OK, and the table shown again for a re-edit.
#include "generators/circuit_schedule.h"
#include "generators/generator_state.h"
#include "generators/ui/grid_dialog.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "support/screen_grab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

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

}  // namespace
