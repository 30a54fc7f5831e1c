// The transformer's secondary-circuit table (the grid dialog in mode 1)
// typed into as a user does: key events and text an input method commits,
// Enter moving as "セル入力後" says, and what "入力終了" stores.
#include "model/circuit_schedule.h"
#include "generators/ui/grid_dialog.h"
#include "grid_typing.h"
#include "platform/sjis.h"
#include "support/screen_grab.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using generators::Schedule;
using generators::TAboutBox;

class CircuitTableDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Schedule = generators::CircuitScheduleState{};
    Schedule.CircuitRowCount = 3;
  }
  void TearDown() override { Schedule = generators::CircuitScheduleState{}; }
  static QString Cell(TAboutBox& box, int column, int row) {
    const QTableWidgetItem* it = box.StringGrid1->item(row, column);
    return it ? it->text() : QString();
  }
};

TEST_F(CircuitTableDialog, KeysAndTheInputMethodGoInWithEnter) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  QTableWidget* g = box.StringGrid1;
  EXPECT_TRUE(g->testAttribute(Qt::WA_InputMethodEnabled)) << "the input method reaches the grid";
  gridtest::QtWarnings warnings;
  struct Case {
    const char* what;
    int moveDown;  // "セル入力後": 0 right, 1 down
    int column, row;
    const char* keys;       // typed first with key events
    const char* committed;  // then committed by the input method
    const char* cell;
    int columnAfter, rowAfter;
  };
  const Case cases[] = {
      {"keys, then right", 0, 0, 1, "LIGHT", "", "LIGHT", 1, 1},
      {"the input method onto a chosen cell", 0, 0, 2, "", "電灯１", "電灯１", 1, 2},
      {"keys, then the input method, then down", 1, 1, 1, "1", "番", "1番", 1, 2},
      {"the input method onto a cell with a text", 1, 0, 0, "", "回路名", "回路名", 0, 1},
      {"the last column keeps the cursor", 0, 5, 3, "CV", "", "CV", 5, 3},
      {"the last row keeps the cursor", 1, 2, 3, "", "２Ｐ", "２Ｐ", 2, 3},
  };
  for (const Case& c : cases) {
    Schedule.CellMoveDown = c.moveDown;
    gridtest::TypeAndEnter(g, c.column, c.row, QString::fromUtf8(c.keys), QString::fromUtf8(c.committed));
    screentest::Settle();
    EXPECT_EQ(Cell(box, c.column, c.row), QString::fromUtf8(c.cell)) << c.what;
    EXPECT_EQ(std::pair(g->currentRow(), g->currentColumn()), std::pair(c.rowAfter, c.columnAfter)) << c.what;
  }
  for (const QString& w : gridtest::QtWarnings::seen()) ADD_FAILURE() << w.toStdString();

  QTest::mouseClick(box.OKButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(Schedule.CircuitCells[1][1], sjis::FromUtf8("回路名"));
  EXPECT_EQ(Schedule.CircuitCells[1][2], "LIGHT");
  EXPECT_EQ(Schedule.CircuitCells[1][3], sjis::FromUtf8("電灯１"));
  EXPECT_EQ(Schedule.CircuitCells[2][2], sjis::FromUtf8("1番"));
  EXPECT_EQ(Schedule.CircuitCells[6][4], "CV");
  EXPECT_EQ(Schedule.CircuitCells[3][4], sjis::FromUtf8("２Ｐ"));
}

}  // namespace
