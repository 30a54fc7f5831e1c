// The grid-line wizard (the grid dialog in mode 4) driven as the user does:
// the settings shown, a choice list, the equal-spacing fill, OK drawing the
// grid on its layer, and a table with a mistake that draws nothing.
#include "chart_fixture.h"

#include "generators/building/grid_lines.h"
#include "model/generator_state.h"
#include "generators/ui/grid_dialog.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "support/screen_grab.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using generators::TAboutBox;

class GridWizardDialog : public gentest::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    generators::Generators.GridLines = generators::GridLineWizard{};
    sheets::Doc(1).ScaleNumerator = 1;
    sheets::Doc(1).ScaleDenominator = 100;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    SheetTest::TearDown();
  }
  static QString Cell(TAboutBox& box, int c, int r) {
    const QTableWidgetItem* it = box.StringGrid1->item(r, c);
    return it ? it->text() : QString();
  }
  static void Press(TAboutBox& box, int c, int r) {
    QTableWidget* g = box.StringGrid1;
    const QRect cell = g->visualRect(g->model()->index(r, c));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    screentest::Settle();
  }
  static int LiveOfKind(int kind) {
    int n = 0;
    for (const auto& e : Live())
      if (e.Kind == kind) ++n;
    return n;
  }
  std::vector<QString> messages;
};

TEST_F(GridWizardDialog, SettingsAndTheirChoiceLists) {
  TAboutBox box(4);
  box.show();
  screentest::Settle();
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("通り芯の作成ウィザード"));
  // At least the layout's size: as wide as our fonts need.
  EXPECT_GE(box.width(), 600);
  EXPECT_GE(box.height(), 530);
  const struct {
    int row;
    const char* text;
  } shown[] = {{1, "上"},       {2, "左"},       {3, "普通"},     {7, "上"},      {8, "左"},
               {9, "普通"},     {12, "しない"},  {15, " 1--0.05mm"}, {16, "一点鎖線"}, {18, "グループ2"},
               {19, "1"},       {20, "する"}};
  for (const auto& s : shown) EXPECT_EQ(Cell(box, 2, s.row), QString::fromUtf8(s.text)) << s.row;
  EXPECT_EQ(box.StringGrid1->item(14, 2)->background().color(), QColor(0, 0, 255));  // blue
  // Painted: the current cell light gray, value and editable cells framed
  // in black, labels not.
  const QImage grid = box.StringGrid1->viewport()->grab().toImage();
  auto at = [&](int c, int r, int dx, int dy) {
    const QRect cell = box.StringGrid1->visualRect(box.StringGrid1->model()->index(r, c));
    return QColor(grid.pixel(dx < 0 ? cell.right() + 1 + dx : cell.left() + dx, cell.top() + dy));
  };
  EXPECT_EQ(at(5, 5, 12, 10), QColor(238, 238, 238));
  EXPECT_EQ(at(2, 1, 0, 10), QColor(Qt::black));
  EXPECT_EQ(at(5, 6, 0, 10), QColor(Qt::black));
  EXPECT_EQ(at(1, 1, 0, 10), QColor(Qt::white));
  EXPECT_EQ(at(2, 14, 20, 10), QColor(0, 0, 255));
  EXPECT_EQ(Cell(box, 4, 5), "  1");
  EXPECT_EQ(Cell(box, 4, 54), " 50");

  // A label opens nothing; the value cell opens its list at the cell.
  Press(box, 1, 16);
  EXPECT_FALSE(box.ListBox1->isVisible());
  Press(box, 2, 16);
  ASSERT_TRUE(box.ListBox1->isVisible());
  EXPECT_EQ(box.ListBox1->count(), 5);
  EXPECT_EQ(box.ListBox1->currentRow(), 3);
  QListWidgetItem* dashed = box.ListBox1->item(1);
  QTest::mouseClick(box.ListBox1->viewport(), Qt::LeftButton, {}, box.ListBox1->visualItemRect(dashed).center());
  screentest::Settle();
  EXPECT_FALSE(box.ListBox1->isVisible());
  EXPECT_EQ(Cell(box, 2, 16), QString::fromUtf8("破線"));
  EXPECT_EQ(generators::Generators.GridLines.GridLineKind, 1);
  // The layer's group and sub number make the layer.
  Press(box, 2, 18);
  box.ListBox1->setCurrentRow(4);
  emit box.ListBox1->itemClicked(box.ListBox1->item(4));
  Press(box, 2, 19);
  emit box.ListBox1->itemClicked(box.ListBox1->item(2));
  EXPECT_EQ(generators::Generators.GridLines.GridLayer, 4 * 16 + 3);
  EXPECT_EQ(Cell(box, 2, 18), QString::fromUtf8("グループ5"));

  // Scrolled, the fill buttons over the first rows go away.
  box.StringGrid1->verticalScrollBar()->setValue(3);
  EXPECT_FALSE(box.Button1->isVisible());
  box.StringGrid1->verticalScrollBar()->setValue(0);
  EXPECT_TRUE(box.Button1->isVisible());
}

// The font box of the symbol font: a name typed and entered stores
// nothing; a name chosen from its list is stored by its font code (a face
// the font table does not know gives 96) and shown in the cell.
TEST_F(GridWizardDialog, TheFontBoxTakesOnlyAChosenName) {
  generators::Generators.GridLines.GridSymbolFont = 97;
  TAboutBox box(4);
  box.show();
  screentest::Settle();
  Press(box, 2, 4);
  QComboBox* fonts = box.WizardFontBox;
  ASSERT_TRUE(fonts->isVisible());
  EXPECT_EQ(fonts->currentText(), QString::fromUtf8("ＭＳ 明朝"));
  const int offered = fonts->count();
  ASSERT_GT(offered, 0);
  fonts->lineEdit()->selectAll();
  QTest::keyClicks(fonts->lineEdit(), QStringLiteral("No Such Face"));
  QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(generators::Generators.GridLines.GridSymbolFont, 97) << "typing stores nothing";
  EXPECT_EQ(Cell(box, 2, 4), QString::fromUtf8("ＭＳ 明朝"));
  EXPECT_EQ(fonts->count(), offered) << "nor does it join the list";
  const QString chosen = fonts->itemText(0);
  fonts->setCurrentIndex(0);
  emit fonts->activated(0);
  EXPECT_FALSE(fonts->isVisible());
  EXPECT_EQ(Cell(box, 2, 4), chosen);
}

TEST_F(GridWizardDialog, FillDrawAndDrawAgain) {
  {
    TAboutBox box(4);
    box.show();
    screentest::Settle();
    box.StringGrid1->item(1, 6)->setText("3000");
    box.StringGrid1->item(2, 6)->setText("4");
    box.Button1->click();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Cell(box, 5, 5 + i), QString::number(3000 * i)) << i;
      EXPECT_EQ(Cell(box, 6, 5 + i), "X" + QString::number(i)) << i;
    }
    EXPECT_EQ(Cell(box, 5, 9), "");
    box.StringGrid1->item(5, 8)->setText("0");
    box.StringGrid1->item(6, 8)->setText("5000");
    box.StringGrid1->item(5, 9)->setText("Y1");
    box.StringGrid1->item(6, 9)->setText("Y2");
    QTest::mouseClick(box.SpeedButton5, Qt::LeftButton);
    screentest::Settle();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LiveOfKind(generators::kGridLinesStart), 1);
  EXPECT_EQ(LiveOfKind(10), 6);  // a circle for every line
  const auto& doc = sheets::Doc(1);
  EXPECT_EQ(doc.LayerName[17], sjis::FromUtf8(" 通り芯"));
  EXPECT_EQ(doc.LayerLocked[17], 1);
  EXPECT_EQ(generators::Generators.GridLines.GridPosX[3], "9000");

  // The table comes back; OK again replaces the grid and names the layer once.
  const int before = static_cast<int>(Live().size());
  {
    TAboutBox box(4);
    box.show();
    screentest::Settle();
    EXPECT_EQ(Cell(box, 5, 8), "9000");
    EXPECT_EQ(Cell(box, 9, 6), "Y2");
    QTest::mouseClick(box.SpeedButton5, Qt::LeftButton);
    screentest::Settle();
  }
  EXPECT_EQ(static_cast<int>(Live().size()), before);
  EXPECT_EQ(LiveOfKind(generators::kGridLinesStart), 1);
  EXPECT_EQ(doc.LayerName[17], sjis::FromUtf8(" 通り芯"));
}

TEST_F(GridWizardDialog, AMistakeInTheTableDrawsNothing) {
  TAboutBox box(4);
  box.show();
  screentest::Settle();
  box.StringGrid1->item(5, 5)->setText("0");
  box.StringGrid1->item(6, 5)->setText("1.5");
  QTest::mouseClick(box.SpeedButton5, Qt::LeftButton);
  screentest::Settle();
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(sheets::Doc(1).LayerName[17], "");
  EXPECT_EQ(sheets::Doc(1).LayerLocked[17], 0);
  // The fill refuses what is not a whole number and says so.
  box.StringGrid1->item(1, 9)->setText("a");
  box.StringGrid1->item(2, 9)->setText("3");
  box.Button3->click();
  EXPECT_EQ(messages.size(), 2u);
  box.close();
}

}  // namespace
