// The transformer's secondary-circuit table (the grid dialog in mode 1)
// worked as a user does: key events and text an input method commits,
// Enter moving as "セル入力後" says, what "入力終了" stores, the window's
// layout, the pick lists, the row and column commands of the pop-up menus,
// rows and columns dragged by their numbers and letters, and the small
// form of the column width.
#include "app/commands/input_form.h"
#include "model/circuit_schedule.h"
#include "generators/ui/grid_dialog.h"
#include "grid_typing.h"
#include "platform/sjis.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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
  // The grid's texts row by row as the window shows them, by place.
  static QStringList Shown(TAboutBox& box) {
    QTableWidget* g = box.StringGrid1;
    QStringList rows;
    for (int vr = 0; vr < g->rowCount(); ++vr) {
      QStringList cells;
      for (int vc = 0; vc < g->columnCount(); ++vc) {
        const QTableWidgetItem* it =
            g->item(g->verticalHeader()->logicalIndex(vr), g->horizontalHeader()->logicalIndex(vc));
        cells << (it ? it->text() : QString());
      }
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }
  // The numbers and letters of the fixed cells as the window shows them.
  static QStringList Labels(QHeaderView* h) {
    QStringList out;
    for (int v = 0; v < h->count(); ++v)
      out << h->model()->headerData(h->logicalIndex(v), h->orientation()).toString();
    return out;
  }
  static void Fill(TAboutBox& box) {
    QTableWidget* g = box.StringGrid1;
    for (int r = 0; r < g->rowCount(); ++r)
      for (int c = 0; c < g->columnCount(); ++c) g->item(r, c)->setText(QStringLiteral("%1%2").arg(QChar('a' + c)).arg(r));
  }
  static void Command(TAboutBox& box, const char* name) {
    QAction* a = box.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    screentest::Settle();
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

// A word composed through the input method ("d", "で", "でんき", then
// "電気" committed) leaves the keyboard with the grid until the word is
// committed: a focus move makes the input method drop what it holds, so
// the first romaji letter would be lost. Meanwhile the cell shows the
// composition; the committed word goes into the cell.
TEST_F(CircuitTableDialog, AWordBeingComposedStaysWithTheGridUntilCommitted) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  QTableWidget* g = box.StringGrid1;
  g->setCurrentCell(1, 0);
  g->setFocus();
  screentest::Settle();
  const QImage before = g->viewport()->grab().toImage();
  for (const char* composed : {"d", "で", "でn", "でんk", "でんき", "電気"}) {
    gridtest::Compose(QString::fromUtf8(composed));
    screentest::Settle();
    EXPECT_EQ(QApplication::focusWidget(), g) << composed;
    EXPECT_TRUE(g->viewport()->findChildren<QLineEdit*>().isEmpty()) << composed << ": no editor yet";
  }
  EXPECT_NE(g->viewport()->grab().toImage(), before) << "the composition shows in the cell";
  gridtest::Commit(QString::fromUtf8("電気"));
  screentest::Settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  screentest::Settle();
  EXPECT_EQ(Cell(box, 0, 1), QString::fromUtf8("電気"));
}

// Where the Part places the controls of the table modes, and the default
// table of a first new table.
TEST_F(CircuitTableDialog, TheWindowOfANewTable) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("ＴＲ２次回路の入力"));
  EXPECT_EQ(box.height(), 450);
  EXPECT_GE(box.width(), 540);
  EXPECT_EQ(box.font().pixelSize(), 12);
  EXPECT_EQ(box.font().family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
  // Each control at its place, or further right or down where our fonts
  // need the room.
  struct Place {
    QWidget* control;
    QPoint at;
  };
  const Place places[] = {
      {box.OKButton, {16, 8}},      {box.ComboBoxW, {280, 56}},    {box.ComboBoxH, {280, 79}},
      {box.ComboBoxP, {310, 148}},  {box.ListBox1, {370, 56}},     {box.SpeedButton6, {370, 43}},
      {box.SpeedButton7, {393, 43}}, {box.StringGrid1, {16, 183}}, {box.ComboBox3, {48, 37}},
  };
  for (const Place& p : places) {
    EXPECT_GE(p.control->x(), p.at.x()) << p.control->objectName().toStdString();
    EXPECT_GE(p.control->y(), p.at.y()) << p.control->objectName().toStdString();
  }
  EXPECT_EQ(box.ComboBox3->y(), 37);
  EXPECT_EQ(box.SpeedButton6->geometry().bottom() + 1, box.ListBox1->y()) << "the paging buttons right above the list";
  EXPECT_EQ(box.ListBox1->width(), 150);
  EXPECT_FALSE(box.SpeedButton6->isEnabled());
  const QStringList heads = Shown(box).front().split(QLatin1Char('|'));
  EXPECT_EQ(heads, QString::fromUtf8("　　   　負荷名称|番号|極数| AF| AT|     線サイズ").split(QLatin1Char('|')));
  EXPECT_EQ(Labels(box.StringGrid1->verticalHeader()), QStringList({"0", "1", "2", "3"}));
  EXPECT_EQ(Labels(box.StringGrid1->horizontalHeader()), QStringList({"A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(std::pair(box.StringGrid1->currentRow(), box.StringGrid1->currentColumn()), std::pair(1, 0));
  // A text wider than its cell is cut off at the cell's edge as it is, not
  // replaced by an ellipsis: the two characters of "番号" in a column of
  // 30 pixels show their strokes.
  QTableWidget* g = box.StringGrid1;
  const QImage shown = screentest::Shown(g->viewport());
  const QRect number = g->visualRect(g->model()->index(0, 1));
  int ink = 0;
  for (int y = number.top(); y <= number.bottom(); ++y)
    for (int x = number.left(); x <= number.right(); ++x) ink += qGray(shown.pixel(x, y)) < 128;
  EXPECT_GT(ink, 40) << "the heading's characters, not an ellipsis";
}

// The pick lists: paging up to the last page and back, an entry written
// into the current cell and the cursor one row down, but not past the
// last circuit; the empty entry empties the cell.
TEST_F(CircuitTableDialog, PickListsPageAndFillTheCurrentCell) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  QListWidget* list = box.ListBox1;
  for (int page = 1; page <= 3; ++page) box.SpeedButton7->click();
  EXPECT_FALSE(box.SpeedButton7->isEnabled());
  EXPECT_TRUE(box.SpeedButton6->isEnabled());
  EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("IV5.5^U^□^"));
  box.SpeedButton6->click();
  EXPECT_TRUE(box.SpeedButton7->isEnabled());
  EXPECT_TRUE(box.SpeedButton6->isEnabled());
  EXPECT_EQ(list->count(), 11);
  box.SpeedButton6->click();
  box.SpeedButton6->click();
  EXPECT_FALSE(box.SpeedButton6->isEnabled());
  QTableWidget* g = box.StringGrid1;
  auto pick = [&](int row, int column, int entry) {
    g->setCurrentCell(row, column);
    const QRect r = list->visualItemRect(list->item(entry));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    screentest::Settle();
  };
  pick(2, 2, 0);
  EXPECT_EQ(Cell(box, 2, 2), "2P");
  EXPECT_EQ(g->currentRow(), 3);
  pick(3, 3, 5);
  EXPECT_EQ(Cell(box, 3, 3), "20");
  EXPECT_EQ(g->currentRow(), 3) << "the last circuit keeps the cursor";
  pick(3, 3, 2);
  EXPECT_EQ(Cell(box, 3, 3), "");
  pick(0, 4, 6);
  EXPECT_EQ(Cell(box, 4, 0), "30") << "the heading row takes a pick too";
}

// The commands of the row numbers and of the column letters: what the
// window shows afterwards, and the per-row flags that travel with their
// circuits.
TEST_F(CircuitTableDialog, RowAndColumnCommands) {
  Schedule.CircuitRowCount = 4;
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  Fill(box);
  auto& sc = Schedule;
  sc.CircuitWhMeter[3] = 1;
  sc.CircuitBreakerSwap[4] = 1;
  sc.ScheduleRowJoin[5] = 0;
  // Deleting circuit 1 (grid row 2): the rows below and their flags move up.
  box.PopupRow = 2;
  Command(box, "N3");
  EXPECT_EQ(Shown(box).size(), 4);
  EXPECT_EQ(Shown(box)[1].left(2), "a2");
  EXPECT_EQ(std::tuple(int(sc.CircuitWhMeter[2]), int(sc.CircuitBreakerSwap[3]), int(sc.ScheduleRowJoin[4])),
            std::tuple(1, 1, 0));
  EXPECT_EQ(sc.CircuitRowCount, 3);
  EXPECT_EQ(Labels(box.StringGrid1->verticalHeader()), QStringList({"0", "1", "2", "3"}));
  // The heading row stays.
  box.PopupRow = 1;
  Command(box, "N3");
  EXPECT_EQ(Shown(box).size(), 4);
  // Inserting at circuit 2 (grid row 3): an empty row there, the rest and
  // their flags one down; on the last circuit the new row comes after it.
  box.PopupRow = 3;
  Command(box, "N4");
  EXPECT_EQ(Shown(box)[2], "|||||");
  EXPECT_EQ(Shown(box)[3].left(2), "a3");
  EXPECT_EQ(std::tuple(int(sc.CircuitWhMeter[2]), int(sc.CircuitBreakerSwap[4]), int(sc.ScheduleRowJoin[5])),
            std::tuple(1, 1, 0));
  box.PopupRow = 5;
  Command(box, "N4");
  EXPECT_EQ(Shown(box)[5], "|||||");
  EXPECT_EQ(Shown(box)[4].left(2), "a4");
  EXPECT_EQ(sc.CircuitRowCount, 5);
  // Columns: deleting B moves C.. left, the letters stay by place;
  // inserting at B adds an empty column 40 pixels wide.
  box.PopupCol = 2;
  Command(box, "N21");
  EXPECT_EQ(Shown(box)[0], "a0|c0|d0|e0|f0");
  EXPECT_EQ(Labels(box.StringGrid1->horizontalHeader()), QStringList({"A", "B", "C", "D", "E"}));
  const int wide = box.width();
  Command(box, "N22");
  EXPECT_EQ(Shown(box)[0], "a0||c0|d0|e0|f0");
  EXPECT_EQ(box.StringGrid1->columnWidth(1), 40);
  EXPECT_EQ(box.width(), wide + 40);
  EXPECT_EQ(sc.CircuitColumnCount, 6);
  // The limits: 35 circuits, 26 columns.
  for (int k = 0; k < 40; ++k) {
    box.PopupRow = 2;
    Command(box, "N4");
  }
  EXPECT_EQ(box.StringGrid1->rowCount(), 36);
  for (int k = 0; k < 30; ++k) {
    box.PopupCol = 1;
    Command(box, "N22");
  }
  EXPECT_EQ(box.StringGrid1->columnCount(), 26);
  EXPECT_EQ(Labels(box.StringGrid1->horizontalHeader()).back(), "Z");
}

// A row or column dragged by its number or letter takes its cells to the
// new place; the numbers and letters stay by place, and the copies and
// "入力終了" see the table in its new order.
TEST_F(CircuitTableDialog, DraggedRowsAndColumnsMoveTheirCells) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  Fill(box);
  QTableWidget* g = box.StringGrid1;
  const int widthOfC = 77;
  g->setColumnWidth(2, widthOfC);
  g->verticalHeader()->moveSection(3, 2);  // circuit 3 above circuit 2
  g->horizontalHeader()->moveSection(2, 0);  // column C to the front
  screentest::Settle();
  const QStringList rows = {"c0|a0|b0|d0|e0|f0", "c1|a1|b1|d1|e1|f1", "c3|a3|b3|d3|e3|f3", "c2|a2|b2|d2|e2|f2"};
  EXPECT_EQ(Shown(box), rows);
  EXPECT_EQ(Labels(g->verticalHeader()), QStringList({"0", "1", "2", "3"}));
  EXPECT_EQ(Labels(g->horizontalHeader()), QStringList({"A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(g->columnWidth(g->horizontalHeader()->logicalIndex(0)), widthOfC) << "the width goes with its column";
  Command(box, "N5");
  EXPECT_EQ(QApplication::clipboard()->text(), rows.join(QStringLiteral("\r\n")).replace('|', '\t') + "\r\n");
  box.PopupClickX = g->horizontalHeader()->sectionViewportPosition(g->horizontalHeader()->logicalIndex(1)) + 5;
  Command(box, "N25");
  EXPECT_EQ(QApplication::clipboard()->text(), "a0\r\na1\r\na3\r\na2\r\n");
  QTest::mouseClick(box.OKButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_EQ(Schedule.CircuitCells[1][3], "c3");
  EXPECT_EQ(Schedule.CircuitCells[2][4], "a2");
  EXPECT_EQ(Schedule.CircuitColumnWidths[1], widthOfC);
}

// "列の幅": the small form with the column's width; OK takes the integer
// typed, held to 2..500 (a text above 500 turns into "500" as it is
// typed), the width itself when the text is none; cancel keeps it.
TEST_F(CircuitTableDialog, TheColumnWidthFormTakesAWholeNumber) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  QTableWidget* g = box.StringGrid1;
  QHeaderView* h = g->horizontalHeader();
  struct Case {
    const char* typed;
    bool ok;
    const char* shown;  // the field after typing
    int width;          // column B afterwards
  };
  const Case cases[] = {
      {"75", true, "75", 75}, {"600", true, "500", 500}, {"1", true, "1", 2}, {"abc", true, "abc", 2},
      {"120", false, "120", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    box.PopupClickX = h->sectionViewportPosition(1) + 1;
    QString caption, label, hint, start, shown;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* form = dynamic_cast<app::TInputForm*>(modal);
      if (!form && modal) modal->close();
      ASSERT_NE(form, nullptr) << "the small input form";
      caption = form->windowTitle();
      label = form->Label1->text();
      hint = form->Label1->toolTip();
      start = form->Edit1->text();
      form->Edit1->selectAll();
      QTest::keyClicks(form->Edit1, QString::fromUtf8(c.typed));
      shown = form->Edit1->text();
      (c.ok ? form->Button1 : form->Button2)->click();
    });
    const int before = g->columnWidth(1);
    Command(box, "N23");
    EXPECT_EQ(caption, QString::fromUtf8("列の幅"));
    EXPECT_EQ(label, QString::fromUtf8("列の幅＝"));
    EXPECT_EQ(hint, QString::fromUtf8("2～500")) << "the range the width is held to";
    EXPECT_EQ(start, QString::number(before));
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    EXPECT_EQ(g->columnWidth(1), c.width);
  }
}

// "この列をクリップボードにコピー" copies the column the right click lay
// inside; a click on a boundary lies inside none and copies the row numbers.
TEST_F(CircuitTableDialog, TheColumnCopyTakesTheColumnUnderTheClick) {
  TAboutBox box(1);
  box.show();
  screentest::Settle();
  Fill(box);
  QHeaderView* h = box.StringGrid1->horizontalHeader();
  const int leftOfB = h->sectionViewportPosition(1);
  struct Case {
    int x;
    const char* copied;
  };
  const Case cases[] = {
      {leftOfB + 5, "b0\r\nb1\r\nb2\r\nb3\r\n"},
      {leftOfB - 5, "a0\r\na1\r\na2\r\na3\r\n"},
      {leftOfB, "0\r\n1\r\n2\r\n3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    QApplication::clipboard()->clear();
    box.PopupClickX = c.x;
    Command(box, "N25");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.copied));
  }
}

}  // namespace
