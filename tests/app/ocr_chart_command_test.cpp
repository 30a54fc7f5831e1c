// The coordination chart from the running program: the menu command opens
// the table, OK draws the chart on the empty sheet, the chart panel comes
// up for the re-edit, a second command on the drawn sheet is refused, and
// the panel's button edits the table again and redraws the curves.
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "app/document/close_document.h"
#include "app/install/print_install.h"
#include "model/generator_state.h"
#include "generators/ui/grid_dialog.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Runs `action`; `handle` works the table dialog it opens.
void WorkTable(const std::function<void()>& action, const std::function<void(generators::TAboutBox&)>& handle) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<generators::TAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    handle(*box);
  });
  action();
  screentest::Settle();
  EXPECT_TRUE(seen);
}

class OcrChartCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::No);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    app::Windows.Form1->show();
    files::NewDocument();
    screentest::Settle();
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  // Runs `action`; the table dialog it opens is filled by `fill` and confirmed.
  static void WithTable(const std::function<void()>& action, const std::function<void(generators::TAboutBox&)>& fill) {
    WorkTable(action, [&fill](generators::TAboutBox& box) {
      fill(box);
      box.OKButton->click();
    });
  }
  static void Put(generators::TAboutBox& box, int c, int r, const char* text) {
    box.StringGrid1->item(r, c)->setText(QString::fromUtf8(text));
  }
  static int Count() { return freedata::FreeDataStore.ElementCount[1]; }
  // The x of the first live spline vertex between the live curve marks.
  static int FirstCurveX() {
    bool in = false;
    for (int i = 1; i < Count(); ++i) {
      const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
      if (e.Deleted()) continue;
      if (e.Kind == 254) in = true;
      if (in && e.Kind == 8) return e.X1;
    }
    return -1;
  }
  std::vector<QString> messages;
};

TEST_F(OcrChartCommand, DrawRefuseAndEditAgain) {
  sheets::TActForm* w = app::SheetWindow(1);
  ASSERT_NE(w, nullptr);
  // A window of its own size, whatever earlier tests left.
  w->showNormal();
  w->resize(640, 480);
  screentest::Settle();
  QAction* command = app::Windows.Form1->Item(QStringLiteral("OCR1"));
  ASSERT_NE(command, nullptr);
  WithTable([command] { command->trigger(); }, [](generators::TAboutBox& box) {
    Put(box, 1, 1, "F1");
    Put(box, 4, 1, "5");
    Put(box, 5, 1, "1");
    Put(box, 10, 1, "0.5");
    Put(box, 11, 1, "0.2");
    box.CheckBox1->click();
  });
  EXPECT_TRUE(messages.empty());
  const int drawn = Count();
  EXPECT_GT(drawn, 500);
  EXPECT_FALSE(generators::Generators.OcrChartInProgress);
  EXPECT_EQ(undo::UndoStore.UndoTop, 1);
  EXPECT_FALSE(app::Windows.Form1->UndoToolButton->isEnabled());
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(std::tuple(d.Orientation, d.PrintRatio, d.PaperCode), std::tuple(1, 49, 9));
  EXPECT_EQ(std::tuple(int(d.LayerVisible[5]), int(d.LayerVisible[6])), std::tuple(0, 1));
  EXPECT_EQ(d.LayerName[6], sjis::FromUtf8("対数G 日電協準拠"));
  EXPECT_EQ(d.LayerLocked[2], 1);

  // The panel in its re-edit row, at the top left of window 1's floating
  // panels, or beside the palettes where they lie over that place.
  ASSERT_TRUE(w->Panel9->isVisible());
  EXPECT_EQ(w->Panel9->size(), QSize(140, 89));
  EXPECT_EQ(w->Panel9->y(), 250);
  const QRect shownAt(w->mapToGlobal(w->Panel9->pos()), w->Panel9->size());
  for (QWidget* t : {app::Windows.Form2, app::Windows.Form4})
    EXPECT_FALSE(t->isVisible() && t->frameGeometry().intersects(shownAt)) << t->objectName().toStdString();
  if (w->Panel9->x() != 3) EXPECT_TRUE(app::Windows.Form4->frameGeometry().contains(w->mapToGlobal(QPoint(3, 250))));
  auto* edit = w->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94"));
  auto* setup = w->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton114"));
  ASSERT_TRUE(edit && setup);
  EXPECT_EQ(edit->text(), QString::fromUtf8("保護協調曲線\n数値表再編集"));
  EXPECT_EQ(edit->geometry(), QRect(4, 21, 134, 65));
  EXPECT_FALSE(setup->isVisible());
  // The sheet window shows the chart: the decade lines in blue.
  const QImage shown = screentest::Shown(w);
  int blue = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) blue += shown.pixel(x, y) == qRgb(0, 0, 255);
  EXPECT_GT(blue, 200);
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));

  // The command again: the sheet is not empty.
  command->trigger();
  screentest::Settle();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("OCR保護協調図の新規作成について")));
  EXPECT_EQ(Count(), drawn);

  // The panel's button: the table as confirmed, a new tap, new curves.
  const int before = FirstCurveX();
  QString shownCt;
  WithTable([edit] { edit->click(); }, [&shownCt](generators::TAboutBox& box) {
    shownCt = box.StringGrid1->item(1, 4)->text();
    Put(box, 5, 1, "2");
  });
  EXPECT_EQ(shownCt, "5");
  EXPECT_GT(FirstCurveX(), before);
  EXPECT_TRUE(w->Panel9->isVisible());
  EXPECT_FALSE(generators::Chart(1).OcrChartPresent);
}

// A drawing with a chart, opened again: the panel brings the table back.
// The table cannot be cancelled: Escape leaves it open, and its close box
// takes the table as OK does, so the curves drawn from the file's table
// come back whichever way it is closed, and are saved again.
class OcrChartFromFile : public screentest::OpenDrawingFixture {
 protected:
  // The live spline vertices between the live curve marks of surface 1.
  static std::vector<int> CurveXs() {
    std::vector<int> xs;
    int marks = 0;
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
      if (e.Deleted()) continue;
      if (e.Kind == 254) ++marks;
      if (marks == 1 && e.Kind == 8) xs.push_back(e.X1);
    }
    return xs;
  }
};

TEST_F(OcrChartFromFile, TheTableComesBackAndItsCurvesStay) {
  files::NewDocument();
  screentest::Settle();
  WorkTable([] { app::Windows.Form1->Item(QStringLiteral("OCR1"))->trigger(); }, [](generators::TAboutBox& box) {
    const char* row[][2] = {{"1", "F1"}, {"4", "100"}, {"5", "4"}, {"10", "0.5"}, {"11", "0.2"}, {"13", "0.1"}};
    for (const auto& cell : row) box.StringGrid1->item(1, std::atoi(cell[0]))->setText(QString::fromUtf8(cell[1]));
    box.OKButton->click();
  });
  const std::vector<int> drawn = CurveXs();
  ASSERT_EQ(drawn.size(), 5u) << "the first row's curve: 3 times and 2 lead-in points";
  const QString path = scratch + QStringLiteral("/chart.kv2");
  choice = path;
  files::SaveDocumentAs();
  // Opened as after a fresh start: the table's numbers live only in the
  // saved cell texts.
  auto reopen = [&] {
    app::CloseDocument(1);
    generators::Chart(1) = generators::OcrChartData{};
    Open(path);
  };
  reopen();
  ASSERT_TRUE(generators::Chart(1).OcrChartPresent);
  sheets::TActForm* w = app::SheetWindow(1);
  ASSERT_TRUE(w && w->Panel9->isVisible());
  auto* edit = w->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94"));
  ASSERT_NE(edit, nullptr);

  struct Way {
    const char* what;
    std::function<void(generators::TAboutBox&)> close;
  };
  const Way ways[] = {
      {"Escape, then OK", [](generators::TAboutBox& box) {
         QTest::keyClick(box.StringGrid1, Qt::Key_Escape);
         screentest::Settle();
         EXPECT_TRUE(box.isVisible()) << "Escape does not cancel the table";
         if (box.isVisible()) box.OKButton->click();
       }},
      {"the close box", [](generators::TAboutBox& box) {
         box.close();
         screentest::Settle();
         EXPECT_FALSE(box.isVisible());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    WorkTable([edit] { edit->click(); }, [&way](generators::TAboutBox& box) {
      way.close(box);
    });
    EXPECT_EQ(CurveXs(), drawn);
    files::SaveDocument();
    reopen();
    EXPECT_EQ(CurveXs(), drawn) << "saved with the drawing";
  }
}

// Closing a drawing ends its chart on that surface: the next document there
// starts without one. A print range confirmed on it brings no chart panel
// back, and the chart command makes a whole new chart from an empty table
// instead of redrawing curves that have no grid to stand on.
TEST_F(OcrChartFromFile, ClosingTheDrawingEndsItsChart) {
  files::NewDocument();
  screentest::Settle();
  WorkTable([] { app::Windows.Form1->Item(QStringLiteral("OCR1"))->trigger(); }, [](generators::TAboutBox& box) {
    const char* row[][2] = {{"1", "F1"}, {"4", "100"}, {"5", "4"}, {"10", "0.5"}, {"11", "0.2"}};
    for (const auto& cell : row) box.StringGrid1->item(1, std::atoi(cell[0]))->setText(QString::fromUtf8(cell[1]));
    box.OKButton->click();
  });
  const QString path = scratch + QStringLiteral("/chart.kv2");
  choice = path;
  files::SaveDocumentAs();
  app::CloseDocument(1);
  Open(path);
  ASSERT_TRUE(generators::Chart(1).OcrChartPresent);
  app::CloseDocument(1);
  files::NewDocument();
  screentest::Settle();
  sheets::TActForm* w = app::SheetWindow(1);
  ASSERT_TRUE(w && w->Panel9);
  EXPECT_FALSE(w->Panel9->isVisible());

  app::PareaClick();
  screentest::Settle();
  auto* confirm = w->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94"));
  ASSERT_TRUE(confirm && confirm->isVisible());
  EXPECT_EQ(confirm->text(), QString::fromUtf8("印刷範囲の設定確定"));
  confirm->click();
  screentest::Settle();
  EXPECT_FALSE(w->Panel9->isVisible()) << "the new document has no chart to edit again";

  QString name;
  WorkTable([] { app::Windows.Form1->Item(QStringLiteral("OCR1"))->trigger(); }, [&name](generators::TAboutBox& box) {
    name = box.StringGrid1->item(1, 1)->text();
    box.StringGrid1->item(1, 4)->setText(QStringLiteral("100"));
    box.StringGrid1->item(1, 5)->setText(QStringLiteral("4"));
    box.StringGrid1->item(1, 10)->setText(QStringLiteral("0.5"));
    box.StringGrid1->item(1, 11)->setText(QStringLiteral("0.2"));
    box.OKButton->click();
  });
  EXPECT_EQ(name, QString()) << "a new table";
  int gridEnds = 0;
  for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i)
    gridEnds += freedata::FreeDataStore.At(1, i).Kind == 253 && !freedata::FreeDataStore.At(1, i).Deleted();
  EXPECT_EQ(gridEnds, 1) << "a whole chart, grid included";
  EXPECT_GT(freedata::FreeDataStore.ElementCount[1], 500);
}

}  // namespace
