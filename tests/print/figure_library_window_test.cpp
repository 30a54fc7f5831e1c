// The figure library window as a user reaches it from the main window:
// registering the selection, the thumbnail grid on the screen, the grid
// boxes, renaming, the list view and the load mode's controls.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/geometry/snap_state.h"
#include "free/input/free_input.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "print/figures/figure_library.h"
#include "print/ui/figure_library_window.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

namespace {

int Dark(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(r.bottom(), img.height() - 1); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(r.right(), img.width() - 1); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128) ++n;
    }
  return n;
}

class FigureLibraryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Yes);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->FormShow({"korval2"});
    app::Windows.Form1->show();
    screentest::Settle();
    files::NewDocument();
    screentest::Settle();
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    sheets::CurrentSurface() = 1;
    printfig::Library = printfig::FigureLibrarySettings{};
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    if (printui::TFigureLibraryForm* w = printui::FigureLibrary()) w->close();
    plat::SetMessageResponder({});
  }
  void AddLine(int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = 1;
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.State = 1;
    e.WidthIndex = 1;
  }
  void Trigger(const char* name) {
    QAction* a = app::Windows.Form1->Item(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    screentest::Settle();
  }
  // A line 12000 long registered as "bar" in dir; the sheet is empty again
  // afterwards and its window shown and active.
  sheets::TActForm* RegisterBarAndShowTheSheet(const QString& dir) {
    Trigger("N152");
    printui::TFigureLibraryForm* w = printui::FigureLibrary();
    w->SetFolder(dir);
    AddLine(0, 0, 12000, 0);
    w->NameEdit->setText(QStringLiteral("bar"));
    QTest::mouseClick(w->SaveButton, Qt::LeftButton);
    screentest::Settle();
    EXPECT_TRUE(QFileInfo::exists(dir + "/bar.kvd"));
    w->close();
    freedata::FreeDataStore.ElementCount[1] = 1;
    sheets::TActForm* sheet = app::SheetWindow(1);
    sheet->setGeometry(300, 200, 800, 600);
    sheet->show();
    sheet->activateWindow();
    if (sheet->windowHandle()) sheet->windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
    screentest::Settle();
    return sheet;
  }
  static void MovePointer(QWidget* w, QPoint p) {
    QMouseEvent m(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &m);
    screentest::Settle();
  }
  // The first live line of the sheet, or null.
  static const freedata::FreeDataElement* PlacedLine() {
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i)
      if (st.At(1, i).Kind == 1) return &st.At(1, i);
    return nullptr;
  }
  std::vector<QString> messages;
};

TEST_F(FigureLibraryWindow, RegisterShowsTheFigureAndRenamesIt) {
  const QString dir = testenv::ScratchDir("figwindow");
  Trigger("N152");
  printui::TFigureLibraryForm* w = printui::FigureLibrary();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Ｆモード図形登録"));
  EXPECT_TRUE(w->SaveButton->isVisible());
  EXPECT_FALSE(w->GroupCheck->isVisible());
  EXPECT_EQ(app::Commands.PrintViewMode, 2);
  w->SetFolder(dir);
  screentest::Settle();
  // Nothing selected: told, nothing written.
  w->NameEdit->setText(QStringLiteral("motor,pump"));
  QTest::mouseClick(w->SaveButton, Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("登録するための選択された図形がありません"));
  EXPECT_TRUE(w->Entries().empty());
  AddLine(0, 0, 12000, 0);
  QTest::mouseClick(w->SaveButton, Qt::LeftButton);
  screentest::Settle();
  EXPECT_EQ(messages.size(), 1u);
  ASSERT_TRUE(QFileInfo::exists(dir + "/motor,pump.kvd"));
  ASSERT_EQ(w->Entries().size(), 1u);
  EXPECT_TRUE(w->NameEdit->text().isEmpty());
  // The grid on the screen: the line in cell 0, two caption lines below it.
  const printfig::ThumbnailGrid g = w->Grid();
  const QImage pic = w->Picture();
  const int x = g.CellX(0), y = g.CellY(0);
  EXPECT_GT(Dark(pic, QRect(x + 10, y + 9, g.cellWidth - 20, 3)), g.cellWidth / 2);
  EXPECT_TRUE(screentest::ShowsOwnImage(w->Area, pic));
  // The column box: a typed 0 is refused, 11 is taken as 10.
  w->ColumnsEdit->setFocus();
  w->ColumnsEdit->selectAll();
  QTest::keyClicks(w->ColumnsEdit, QStringLiteral("0"));
  EXPECT_EQ(printfig::Library.columns, 4);
  w->ColumnsEdit->selectAll();
  QTest::keyClicks(w->ColumnsEdit, QStringLiteral("11"));
  screentest::Settle();
  EXPECT_EQ(printfig::Library.columns, 10);
  EXPECT_EQ(w->Grid().columns, 10);
  EXPECT_TRUE(screentest::ShowsOwnImage(w->Area, w->Picture()));
  // A click on the figure names it; the rename takes the typed name.
  const printfig::ThumbnailGrid g10 = w->Grid();
  QTest::mouseClick(w->Area, Qt::LeftButton, {}, QPoint(g10.CellX(0) + 5, g10.CellY(0) + 5));
  EXPECT_EQ(w->NameEdit->text(), QStringLiteral("motor,pump"));
  w->RenameItem->trigger();
  EXPECT_EQ(w->StateLabel->text(), QString::fromUtf8("ファイル名の変更中"));
  EXPECT_FALSE(w->SaveButton->isEnabled());
  w->NameEdit->selectAll();
  QTest::keyClicks(w->NameEdit, QStringLiteral("fan"));
  QTest::keyClick(w->NameEdit, Qt::Key_Return);
  screentest::Settle();
  EXPECT_TRUE(QFileInfo::exists(dir + "/fan.kvd"));
  EXPECT_FALSE(QFileInfo::exists(dir + "/motor,pump.kvd"));
  EXPECT_TRUE(w->SaveButton->isEnabled());
  EXPECT_TRUE(w->StateLabel->text().isEmpty());
  // Copy: the first choice remembers the file, the second copies it into
  // the folder shown then.
  const QString sub = dir + "/sub";
  ASSERT_TRUE(QDir().mkpath(sub));
  w->NameEdit->setText(QStringLiteral("fan"));
  w->CopyItem->trigger();
  EXPECT_EQ(w->CopyItem->text(), QString::fromUtf8("コピー（先）"));
  EXPECT_FALSE(w->MoveItem->isEnabled());
  EXPECT_TRUE(w->CancelItem->isEnabled());
  w->SetFolder(sub);
  w->CopyItem->trigger();
  EXPECT_TRUE(QFileInfo::exists(sub + "/fan.kvd"));
  EXPECT_TRUE(QFileInfo::exists(dir + "/fan.kvd"));
  EXPECT_EQ(w->CopyItem->text(), QString::fromUtf8("コピー（元）"));
  EXPECT_TRUE(w->MoveItem->isEnabled());
  ASSERT_EQ(w->Entries().size(), 1u);
  w->SetFolder(dir);
  // The list view shows the renamed file.
  QTest::mouseClick(w->ListCheck, Qt::LeftButton);
  screentest::Settle();
  ASSERT_TRUE(w->List->isVisible());
  ASSERT_EQ(w->List->topLevelItemCount(), 1);
  EXPECT_EQ(w->List->topLevelItem(0)->text(0), QStringLiteral("fan"));
  EXPECT_FALSE(w->ColumnsEdit->isEnabled());
}

// Escape is the way out of the window, which has no close button of its own
// and cannot be closed on a screen without a window manager: a pending
// rename or copy is dropped first and the window stays; with nothing
// pending Escape closes it, in both modes.
TEST_F(FigureLibraryWindow, EscapeDropsWhatIsPendingAndThenClosesTheWindow) {
  const QString dir = testenv::ScratchDir("figwindowescape");
  printfig::Library.libraryFolder = dir;
  struct Case {
    const char* command;
    bool registerMode;
  };
  for (const Case c : {Case{"N152", true}, Case{"N136", false}}) {
    SCOPED_TRACE(c.command);
    Trigger(c.command);
    printui::TFigureLibraryForm* w = printui::FigureLibrary();
    ASSERT_TRUE(w->isVisible());
    w->SetFolder(dir);
    if (c.registerMode) {
      AddLine(0, 0, 12000, 0);
      w->NameEdit->setText(QStringLiteral("bar"));
      QTest::mouseClick(w->SaveButton, Qt::LeftButton);
      screentest::Settle();
      ASSERT_TRUE(QFileInfo::exists(dir + "/bar.kvd"));
      EXPECT_TRUE(w->isVisible());
      w->NameEdit->setText(QStringLiteral("bar"));
      w->RenameItem->trigger();
      ASSERT_FALSE(w->StateLabel->text().isEmpty());
      QTest::keyClick(w->NameEdit, Qt::Key_Escape);
      screentest::Settle();
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(w->StateLabel->text().isEmpty());
      EXPECT_TRUE(w->SaveButton->isEnabled());
      w->NameEdit->setText(QStringLiteral("bar"));
      w->CopyItem->trigger();
      ASSERT_TRUE(w->CancelItem->isEnabled());
      QTest::keyClick(w->NameEdit, Qt::Key_Escape);
      screentest::Settle();
      EXPECT_TRUE(w->isVisible());
      EXPECT_FALSE(w->CancelItem->isEnabled());
      EXPECT_EQ(w->CopyItem->text(), QString::fromUtf8("コピー（元）"));
    }
    QTest::keyClick(w->NameEdit, Qt::Key_Escape);
    screentest::Settle();
    EXPECT_FALSE(w->isVisible());
    EXPECT_NE(app::Commands.PrintViewMode, 2);
  }
}

TEST_F(FigureLibraryWindow, LoadModeShowsItsControlsAndTheFolderAgain) {
  const QString dir = testenv::ScratchDir("figwindowload");
  printfig::Library.libraryFolder = dir;
  auto* tool = app::Windows.Form1->findChild<QToolButton*>(QStringLiteral("ToolButton46"));
  ASSERT_NE(tool, nullptr);
  tool->click();
  screentest::Settle();
  printui::TFigureLibraryForm* w = printui::FigureLibrary();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Ｆモード図形読込"));
  EXPECT_FALSE(w->SaveButton->isVisible());
  EXPECT_TRUE(w->GroupCheck->isChecked());
  EXPECT_TRUE(w->GridSnapCheck->isChecked());
  EXPECT_TRUE(w->NameEdit->isReadOnly());
  EXPECT_FALSE(w->DeleteItem->isEnabled());
  EXPECT_TRUE(w->CaptureMenu->isEnabled());
  EXPECT_EQ(w->Folder(), QFileInfo(dir).absoluteFilePath());
  // A folder that is gone is not chosen again.
  w->close();
  printfig::Library.libraryFolder = dir + "/gone";
  Trigger("N136");
  EXPECT_NE(w->Folder(), dir + "/gone");
}

// A registered figure taken from the load window and put down on the sheet
// by a click: its elements are on the sheet at the click, and the sheet
// window shows them.
TEST_F(FigureLibraryWindow, ALoadedFigureIsPlacedWhereTheSheetIsClicked) {
  const QString dir = testenv::ScratchDir("figwindowplace");
  // The sheet without the line, in its window.
  sheets::TActForm* sheet = RegisterBarAndShowTheSheet(dir);
  printui::TFigureLibraryForm* w = printui::FigureLibrary();
  const QImage before = screentest::Shown(sheet);

  printfig::Library.libraryFolder = dir;
  Trigger("N136");
  ASSERT_EQ(w->Entries().size(), 1u);
  const printfig::ThumbnailGrid g = w->Grid();
  QTest::mouseClick(w->Area, Qt::LeftButton, {}, QPoint(g.CellX(0) + g.cellWidth / 2, g.CellY(0) + 10));
  screentest::Settle();
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], 1) << "nothing placed before the click on the sheet";
  const QPoint at(200, 300);
  for (int i = 1; i <= 4; ++i) MovePointer(sheet, QPoint(100 + 25 * i, 200 + 25 * i));
  QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
  screentest::Settle();
  MovePointer(sheet, QPoint(400, 450));
  // The line is on the sheet, as long as the registered one, on one row.
  const freedata::FreeDataElement* line = PlacedLine();
  ASSERT_NE(line, nullptr) << "the figure's line was not placed";
  EXPECT_EQ(std::abs(line->X2 - line->X1), 12000);
  EXPECT_EQ(line->Y1, line->Y2);
  // What the window shows: a horizontal run of ink on the line's row that was not there before.
  const sheets::SheetView& v = sheets::View(1);
  const int zd = std::max(1, v.ZoomDivisor);
  const int py = static_cast<int>((line->Y1 - v.OriginY) / zd);
  const int px0 = static_cast<int>((std::min(line->X1, line->X2) - v.OriginX) / zd);
  const int px1 = static_cast<int>((std::max(line->X1, line->X2) - v.OriginX) / zd);
  const QImage shown = screentest::Shown(sheet);
  int ink = 0, inkBefore = 0;
  for (int x = std::max(0, px0 + 2); x <= std::min(shown.width() - 1, px1 - 2); ++x) {
    bool hit = false, hitBefore = false;
    for (int dy = -1; dy <= 1; ++dy) {
      if (py + dy < 0 || py + dy >= shown.height()) continue;
      hit = hit || (shown.pixel(x, py + dy) & 0xFFFFFF) != 0xFFFFFF;
      hitBefore = hitBefore || (before.pixel(x, py + dy) & 0xFFFFFF) != 0xFFFFFF;
    }
    ink += hit;
    inkBefore += hitBefore;
  }
  const int span = std::min(shown.width() - 1, px1 - 2) - std::max(0, px0 + 2) + 1;
  ASSERT_GT(span, 20) << "the line lies outside the window";
  EXPECT_GT(ink, span * 9 / 10);
  EXPECT_LT(inkBefore, span / 2);
}

// While the load window is open, the snap chosen in the main window's menu
// shows in its "格子点スナップ" box: ticked for grid snap only.
TEST_F(FigureLibraryWindow, TheSnapMenuShowsInTheOpenLoadWindow) {
  const QString dir = testenv::ScratchDir("figwindowsnapmenu");
  RegisterBarAndShowTheSheet(dir);
  printui::TFigureLibraryForm* w = printui::FigureLibrary();
  printfig::Library.libraryFolder = dir;
  printfig::Library.gridSnapOff = false;
  Trigger("N136");
  ASSERT_TRUE(w->isVisible());
  ASSERT_TRUE(w->GridSnapCheck->isChecked());
  for (const auto& [item, ticked] : {std::pair{"S2", false}, std::pair{"S1", true}, std::pair{"S0", false}}) {
    Trigger(item);
    EXPECT_EQ(w->GridSnapCheck->isChecked(), ticked) << item;
  }
}

// The load window switches the sheet's snap by its "格子点スナップ" from
// its showing on, and the main window's snap menu shows it; a figure put
// down with the box ticked lands on a grid point.
TEST_F(FigureLibraryWindow, TheGridSnapBoxSetsTheSheetSnapWhenTheWindowOpens) {
  const QString dir = testenv::ScratchDir("figwindowsnap");
  sheets::TActForm* sheet = RegisterBarAndShowTheSheet(dir);
  printui::TFigureLibraryForm* w = printui::FigureLibrary();
  printfig::Library.libraryFolder = dir;
  auto checked = [](const char* item) { return app::Windows.Form1->Item(QString::fromLatin1(item))->isChecked(); };

  struct Case {
    bool gridSnapOff;
    const char* snapBefore;  // the snap menu item chosen before the window opens
    int gridSnapAfter;
    const char* shownItem;
  };
  for (const Case c : {Case{false, "S0", 1, "S1"}, Case{true, "S1", 0, "S0"}}) {
    printfig::Library.gridSnapOff = c.gridSnapOff;
    Trigger(c.snapBefore);
    Trigger("N136");
    EXPECT_EQ(w->GridSnapCheck->isChecked(), !c.gridSnapOff);
    EXPECT_EQ(freegeom::Snap.GridSnapOn, c.gridSnapAfter) << c.snapBefore;
    EXPECT_TRUE(checked(c.shownItem)) << c.shownItem;
  }

  // Ticked: the figure held at its top-left corner lands on a grid point
  // near a click that is on none.
  printfig::Library.gridSnapOff = false;
  Trigger("S0");
  Trigger("N136");
  ASSERT_EQ(freegeom::Snap.GridSnapOn, 1);
  w->CaptureMenu->actions()[1]->trigger();  // "常に左上"
  const printfig::ThumbnailGrid g = w->Grid();
  QTest::mouseClick(w->Area, Qt::LeftButton, {}, QPoint(g.CellX(0) + 5, g.CellY(0) + 5));
  screentest::Settle();
  const sheets::SheetView& v = sheets::View(1);
  const int zd = std::max(1, v.ZoomDivisor);
  // A click on no grid point of the sheet's zoom.
  QPoint at(201, 301);
  while (freeinput::SnapGridX(at.x(), 1) == at.x()) at.rx() += 1;
  while (freeinput::SnapGridY(at.y(), 1) == at.y()) at.ry() += 1;
  for (int i = 1; i <= 4; ++i) MovePointer(sheet, QPoint(100 + 25 * i + 1, 200 + 25 * i + 1));
  MovePointer(sheet, at);
  QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
  screentest::Settle();
  const freedata::FreeDataElement* line = PlacedLine();
  ASSERT_NE(line, nullptr) << "the figure was not placed";
  EXPECT_EQ((static_cast<int64_t>(line->X1) - v.OriginX) % zd, 0);
  EXPECT_EQ((static_cast<int64_t>(line->Y1) - v.OriginY) % zd, 0);
  const int px = static_cast<int>((static_cast<int64_t>(line->X1) - v.OriginX) / zd);
  const int py = static_cast<int>((static_cast<int64_t>(line->Y1) - v.OriginY) / zd);
  EXPECT_EQ(px, freeinput::SnapGridX(at.x(), 1)) << "the click's grid point";
  EXPECT_EQ(py, freeinput::SnapGridY(at.y(), 1));
}

// A DXF figure goes through the drawing reader: drawn in its cell, and the
// sheet and its texts are as before.
TEST_F(FigureLibraryWindow, DxfFigureIsDrawnThroughTheDrawingReader) {
  const QString dir = testenv::ScratchDir("figwindowdxf");
  testenv::WriteBytes(dir + "/wire.dxf",
                      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n500.0\n21\n0.0\n"
                      "0\nTEXT\n8\n0\n10\n0.0\n20\n50.0\n40\n10.0\n1\nPUMP\n0\nENDSEC\n0\nEOF\n");
  const int count = freedata::FreeDataStore.ElementCount[1];
  freedata::TextTable.At(3500, 1) = "kept";
  printfig::Library.libraryFolder = dir;
  printfig::Library.fileType = 2;
  Trigger("N136");
  printui::TFigureLibraryForm* w = printui::FigureLibrary();
  ASSERT_EQ(w->Entries().size(), 1u);
  const printfig::ThumbnailGrid g = w->Grid();
  const int x = g.CellX(0), y = g.CellY(0);
  EXPECT_GT(Dark(w->Picture(), QRect(x + 8, y + 8, g.cellWidth - 16, g.cellHeight - 20)), 20);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
  EXPECT_EQ(freedata::TextTable.At(3500, 1), "kept");
}

}  // namespace
