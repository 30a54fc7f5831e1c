// What the windows give and show while a drawing is read and written: the
// progress window (the point palette borrowed for it shows the file's
// name, a note line and a bar inside its frame, and comes back as the
// point palette when it was open before), and the sheet memo being typed.
#include "app/document/document_io.h"
#include "app/window/surface_repaint.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/input/input_hooks.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/open_drawing_fixture.h"
#include "support/test_env.h"
#include "text/ui/dot_form.h"

#include <QApplication>
#include <QFrame>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

class DrawingFileWindows : public screentest::OpenDrawingFixture {
 protected:
  // What the progress window showed while the operation ran.
  struct Seen {
    QString title, label1;
    QRect window, bevel, label1At, label4At, bar;
    bool bevelShown = false, pointControlsHidden = false;
  };
  // Looks at the window the first time the operation lets events run
  // while its progress is shown.
  void WatchProgress() {
    seen.reset();
    watch = std::make_unique<QTimer>();
    QObject::connect(watch.get(), &QTimer::timeout, [this] {
      textui::TDotForm* d = textui::DotForm();
      if (seen || !d || !d->isVisible() || !d->ProgressRunning()) return;
      Seen s;
      s.title = d->windowTitle();
      s.label1 = d->Label1->text();
      s.window = QRect(d->pos(), d->size());
      if (auto* bevel = d->findChild<QFrame*>(QStringLiteral("Bevel1"))) {
        s.bevel = bevel->geometry();
        s.bevelShown = bevel->isVisible();
      }
      s.label1At = d->Label1->geometry();
      s.label4At = d->Label4->geometry();
      s.bar = d->ProgressBar1->geometry();
      s.pointControlsHidden = !d->ComboBox1->isVisible() && !d->SpeedButton11->isVisible() && !d->Label2->isVisible();
      seen = s;
    });
    watch->start(0);
  }
  void ExpectLayout(const char* title, const QString& label) {
    ASSERT_TRUE(seen.has_value()) << title;
    EXPECT_EQ(seen->title, QString::fromUtf8(title));
    EXPECT_EQ(seen->label1, label);
    // Placed at 250, 180; the screen keeper may move it off the main window's bar.
    EXPECT_EQ(seen->window.size(), QSize(362, 170));
    EXPECT_TRUE(seen->bevelShown);
    EXPECT_EQ(seen->bevel, QRect(2, 8, 350, 97));
    EXPECT_EQ(seen->label1At.topLeft(), QPoint(7, 13));
    EXPECT_EQ(seen->label4At.topLeft(), QPoint(7, 30));
    EXPECT_EQ(seen->bar.topLeft(), QPoint(2, 108));
    EXPECT_TRUE(seen->pointControlsHidden);
  }
  static bool PointPaletteShown() {
    textui::TDotForm* d = textui::DotForm();
    return d && d->isVisible() && d->windowTitle() == QString::fromUtf8("点の設定") && d->ComboBox1->isVisible();
  }
  std::optional<Seen> seen;
  std::unique_ptr<QTimer> watch;
};

TEST_F(DrawingFileWindows, OpenAndSaveShowTheirProgressAndGiveThePointPaletteBack) {
  const QString path = scratch + "/plan.kv2";
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  ASSERT_TRUE(freeinput::InHooks.ShowPointPalette);
  freeinput::InHooks.ShowPointPalette();
  ASSERT_TRUE(PointPaletteShown());

  WatchProgress();
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  ExpectLayout("ファイルの読込", QString::fromUtf8("plan の読込中です"));
  EXPECT_TRUE(PointPaletteShown());

  WatchProgress();
  sheets::Surfaces.CurrentSurface = 1;
  files::SaveDocument();  // the question is answered yes
  ExpectLayout("ファイルの保存", QString::fromUtf8("plan の保存中です"));
  EXPECT_TRUE(PointPaletteShown());

  // Without the palette open before, none is left after the save.
  textui::DotForm()->close();
  WatchProgress();
  files::SaveDocument();
  ASSERT_TRUE(seen.has_value());
  QApplication::processEvents();
  EXPECT_FALSE(textui::DotForm()->isVisible());
}

// The memo is the sheet's from the moment it is typed: a tab switched or
// the drawing saved while the memo box is still open keeps what it shows.
TEST_F(DrawingFileWindows, TheMemoBeingTypedGoesWithTheSheet) {
  const QString path = scratch + "/plan.kv2";
  testenv::WriteBytes(path, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::TActForm* w = sheets::SheetForm(1);
  w->show();
  sheets::Surfaces.CurrentSurface = 1;
  QAction* memoItem = app::Windows.Form1->findChild<QAction*>(QStringLiteral("N21"));
  ASSERT_NE(memoItem, nullptr);
  memoItem->trigger();
  ASSERT_TRUE(w->Memo2->isVisible());
  w->Memo2->setFocus();
  imtest::Commit(w->Memo2, QString::fromUtf8("注意事項"));
  QApplication::processEvents();
  const int sheet = sheets::Doc(1).SheetTabIndex;

  // To the next sheet and back: the memo came along with the sheet.
  ASSERT_TRUE(sheets::SwitchSheet(1, (sheet + 1) % 3));
  ASSERT_TRUE(sheets::SwitchSheet(1, sheet));
  EXPECT_EQ(sheets::Doc(1).Memo, sjis::FromUtf8("注意事項") + "\r\n");
  memoItem->trigger();
  ASSERT_TRUE(w->Memo2->isVisible());
  EXPECT_EQ(w->Memo2->toPlainText(), QString::fromUtf8("注意事項"));

  // Typed on and saved with the box still open: the file holds it.
  w->Memo2->setFocus();
  w->Memo2->moveCursor(QTextCursor::End);
  imtest::Commit(w->Memo2, QString::fromUtf8("、確認"));
  QApplication::processEvents();
  files::SaveDocument();
  const std::string saved = testenv::ReadBytes(path);
  EXPECT_NE(saved.find(sjis::FromUtf8("注意事項、確認") + "\r\nAux2End"), std::string::npos);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

// What every window draws with is set by the sheet read last (the grid
// kind, the arrow shapes of dimensions): a sheet read in window 1 shows in
// window 2 at once, not at its next repaint.
TEST_F(DrawingFileWindows, ASheetReadInOneWindowShowsInTheOthersWhatItSets) {
  for (const char* name : {"one.kv2", "two.kv2"})
    testenv::WriteBytes(scratch + "/" + name, testenv::ReadBytes(QStringLiteral(KORVAL_FIXTURES "/files/three_sheets.kv2")));
  Open(scratch + "/one.kv2");
  Open(scratch + "/two.kv2");
  ASSERT_TRUE(sheets::Doc(1).FileOpen && sheets::Doc(2).FileOpen);
  sheets::TActForm* one = sheets::SheetForm(1);
  sheets::TActForm* two = sheets::SheetForm(2);
  one->show();
  two->show();
  // A dimension in window 2, whose arrows follow the arrow settings.
  const sheets::SheetView& v = sheets::View(2);
  const int z = std::max(1, v.ZoomDivisor);
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& dim = st.At(2, st.ElementCount[2]++);
  dim = freedata::BlankElement();
  dim.Kind = 70;
  dim.X1 = v.OriginX + 100 * z, dim.Y1 = v.OriginY + 200 * z;
  dim.X2 = dim.X1 + 300 * z, dim.Y2 = dim.Y1;
  dim.Param1 = dim.X1, dim.Param2 = dim.Y1 - 60 * z;
  app::RepaintAllSurfaces();
  screentest::Settle();

  struct Case {
    const char* what;
    std::function<void()> change;  // as a sheet read before would have set it
    std::function<bool()> changedBack;
  };
  const int grid = app::Live.BlockSeparatorStyle;
  const int arrow = app::Live.ElementDrawSettings[1];
  const Case cases[] = {
      {"the grid kind", [&] { app::Live.BlockSeparatorStyle = grid == 2 ? 1 : 2; },
       [&] { return app::Live.BlockSeparatorStyle == grid; }},
      {"the arrow length", [&] { app::Live.ElementDrawSettings[1] = arrow * 3; },
       [&] { return app::Live.ElementDrawSettings[1] == arrow; }},
  };
  // Each click reads a sheet not stored since the drawing was opened: what
  // it gives back is the drawing's, and only the case's setting changes.
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  const int reads[] = {0, 2};
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    const QImage before = screentest::Shown(two);
    c.change();
    app::RepaintAllSurfaces();
    screentest::Settle();
    ASSERT_GT(screentest::ChangedPixels(before, screentest::Shown(two)), 0) << "window 2 shows it";
    sheets::SheetTabControl* tabs = one->TabControl1;
    ASSERT_NE(tabs, nullptr);
    sheets::Surfaces.CurrentSurface = 1;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(reads[k]).center());
    screentest::Settle();
    ASSERT_EQ(sheets::Doc(1).SheetTabIndex, reads[k]);
    ASSERT_TRUE(c.changedBack());
    const QImage shown = screentest::Shown(two);
    app::RepaintSurface(2);
    EXPECT_TRUE(screentest::ShowsImage(two, shown)) << "window 2 is not what its drawing draws now";
  }
}

}  // namespace
