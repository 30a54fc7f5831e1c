// The print commands as a user reaches them: the File menu's print into a
// PDF (no printer installed), the print ratio box, the print view and the
// header and footer editor (a frame clicked, text typed with keys and
// through an input method, the field buttons, the sheet choice), checked by
// what the windows show, what OK stores and what the PDF holds.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QTextBlock>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QPrintDialog>
#include <QSizeF>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "parts/parts_box_state.h"
#include "block/ui/parts_box.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "print/job/print_hooks.h"
#include "print/job/print_state.h"
#include "print/ui/header_footer_dialog.h"
#include "print/ui/print_view.h"
#include "print/ui/folder_chooser.h"
#include "print/figures/export_folder.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "print/view/print_view_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "text/ui/free_text_form.h"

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

void SetText(int col, int row, const char* text) {
  block::CellText& t = block::BlockGrid().Text(1, col, row);
  t.fill(' ');
  for (size_t k = 0; text[k] && k < t.size(); ++k) t[k] = text[k];
}

class PrintWindows : public ::testing::Test {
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
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    printjob::Hook.PrintDialog = nullptr;
    printjob::Hook.AskPdfFile = nullptr;
  }
  // A menu item as the user finds it: the File menu refreshes its items
  // when the pointer reaches it.
  QAction* Item(const char* name) {
    app::Windows.Form1->ToolButton33MouseMove();
    return app::Windows.Form1->Item(QString::fromLatin1(name));
  }
  // Opens the header and footer editor from the File menu and runs `use`
  // while it is shown; `use` ends it (OK, Cancel).
  void WithEditor(const std::function<void(printui::TPasswordDlg*)>& use) {
    EXPECT_TRUE(screentest::WhileModal([this] { Item("N157")->trigger(); }, [&](QWidget* m) {
      auto* d = dynamic_cast<printui::TPasswordDlg*>(m);
      ASSERT_NE(d, nullptr);
      screentest::Settle();
      use(d);
    }));
  }
};

// File > 印刷 without a printer: every sheet into the PDF named in the save
// dialog, at 600 dpi; the edited sheet with its unsaved text is back after.
TEST_F(PrintWindows, PrintMenuWritesEverySheetIntoThePdf) {
  ASSERT_GE(sheets::Doc(1).SheetTabs.size(), 2u);
  SetText(0, 0, "WWWWW");
  sheets::Doc(1).SheetTabIndex = 0;
  const QString dir = testenv::ScratchDir("printmenu");
  const QString pdf = dir + "/plan.pdf";
  int dialogs = 0;
  printjob::Hook.PrintDialog = [&](plat::PrintJob&, bool) {
    ++dialogs;
    return printjob::PrintDialogResult{true, false};
  };
  printjob::Hook.AskPdfFile = [&] { return pdf; };
  Item("PrintItem")->trigger();
  screentest::Settle();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(parts::Parts.PrintingInProgress);
  EXPECT_EQ(sheets::Doc(1).SheetTabIndex, 0);
  EXPECT_EQ(block::BlockGrid().Text(1, 0, 0)[0], 'W');
  EXPECT_TRUE(Item("K10")->isEnabled());
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess ras;
  // From the printable area's corner, 18 points (150 dots) in from the paper's.
  ras.start("pdftoppm", {"-r", "600", "-f", "1", "-l", "1", "-x", "150", "-y", "150", "-W", "400", "-H", "200", "-gray",
                         "-png", pdf, dir + "/p"});
  ASSERT_TRUE(ras.waitForFinished(60000));
  const QImage page(dir + "/p-1.png");
  ASSERT_FALSE(page.isNull());
  // Five W of 47 x 78 printer pixels from the print range's corner.
  EXPECT_GT(Dark(page, QRect(0, 0, 235, 80)), 500);
  EXPECT_EQ(Dark(page, QRect(240, 80, 160, 120)), 0);
}

// Sheet 1 on A3 landscape, sheet 2 on A4 portrait (each sheet keeps its
// paper): File > 印刷, the print dialog sending the run to a PDF file, gives
// each page its own sheet's paper and draws sheet 2 from the corner of its
// own printable area.
TEST_F(PrintWindows, EachSheetPrintsOnItsOwnPaperThroughThePrintDialog) {
  ASSERT_GE(sheets::Doc(1).SheetTabs.size(), 2u);
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = 8, d.Orientation = 2;
  SetText(0, 0, "AAAAA");
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  d.PaperCode = 9, d.Orientation = 1;
  SetText(0, 0, "WWWWW");
  ASSERT_TRUE(sheets::SwitchSheet(1, 0));
  ASSERT_EQ(d.PaperCode, 8);
  const QString dir = testenv::ScratchDir("ownpaper-dialog");
  const QString pdf = dir + "/plan.pdf";
  bool output = false;
  EXPECT_TRUE(screentest::WhileModal([this] { Item("PrintItem")->trigger(); }, [&](QWidget* m) {
    auto* dialog = qobject_cast<QPrintDialog*>(m);
    ASSERT_NE(dialog, nullptr);
    // Without a printer the dialog offers the PDF file output, chosen.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    output = file->isEnabled();
    file->setText(pdf);
    dialog->accept();
  }));
  screentest::Settle();
  EXPECT_TRUE(output) << "the dialog's file output was not chosen";
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess info;
  info.start("pdfinfo", {"-f", "1", "-l", "2", pdf});
  ASSERT_TRUE(info.waitForFinished(60000));
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  std::vector<QSizeF> sizes;
  static const QRegularExpression re(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
  for (auto it = re.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  ASSERT_EQ(sizes.size(), 2u) << out.toStdString();
  // A3 across, then A4 upright, in whole points.
  EXPECT_NEAR(sizes[0].width(), 1190.55, 1) << out.toStdString();
  EXPECT_NEAR(sizes[0].height(), 841.89, 1) << out.toStdString();
  EXPECT_NEAR(sizes[1].width(), 595.28, 1) << out.toStdString();
  EXPECT_NEAR(sizes[1].height(), 841.89, 1) << out.toStdString();
  // Page 2 at 600 dpi from its printable area's corner (150 dots in): the
  // five W of sheet 2, and nothing right of them.
  QProcess ras;
  ras.start("pdftoppm", {"-r", "600", "-f", "2", "-l", "2", "-x", "150", "-y", "150", "-W", "400", "-H", "200", "-gray",
                         "-png", pdf, dir + "/p"});
  ASSERT_TRUE(ras.waitForFinished(60000));
  const QImage page(dir + "/p-2.png");
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(Dark(page, QRect(0, 0, 235, 80)), 500);
  EXPECT_EQ(Dark(page, QRect(240, 80, 160, 120)), 0);
  EXPECT_EQ(d.PaperCode, 8);
  EXPECT_EQ(d.Orientation, 2);
}

// File > 印刷 offers what is printed as all sheets or the selected ones,
// and no page range: nothing in the dialog's print range takes pages, its
// options shown.
TEST_F(PrintWindows, ThePrintDialogOffersAllOrSelectionAndNoPageRange) {
  QStringList choices, boxes;
  EXPECT_TRUE(screentest::WhileModal([this] { Item("PrintItem")->trigger(); }, [&](QWidget* m) {
    for (QPushButton* b : m->findChildren<QPushButton*>())
      if (b->text().startsWith(QString::fromUtf8("オプション"))) b->click();
    QApplication::processEvents();
    QWidget* range = m->findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(range->isVisible());
    for (QWidget* w : range->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (auto* b = qobject_cast<QAbstractButton*>(w)) choices << b->objectName();
      else if (qobject_cast<QAbstractSpinBox*>(w) || (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        boxes << w->objectName();
      else if (auto* l = qobject_cast<QLabel*>(w)) boxes << l->text();
    }
    m->close();
  }));
  // すべて印刷 and 選択した部分を印刷.
  EXPECT_EQ(choices.join(QStringLiteral(", ")).toStdString(), "printAll, printSelection");
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(", ")).toStdString();
}

TEST_F(PrintWindows, RatioBoxFollowsItsRule) {
  QLineEdit* edit = app::Windows.Form1->PrnRateEdit1;
  ASSERT_NE(edit, nullptr);
  struct Case {
    const char* typed;
    bool enter;
    const char* shown;
    int ratio;
  } cases[] = {{"0", false, "100", 100}, {"-5", false, "1", 1}, {"abc", true, "100", 100}, {"750", false, "750", 750}};
  for (const Case& c : cases) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    if (c.enter) QTest::keyClick(edit, Qt::Key_Return);
    screentest::Settle();
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(sheets::Doc(1).PrintRatio, c.ratio) << c.typed;
  }
  edit->setText(QStringLiteral("100"));
  sheets::Doc(1).PrintRatio = 100;
  sheets::Doc(1).Modified = false;
  auto* up = app::Windows.Form1->findChild<QToolButton*>(QStringLiteral("PrnRateUp"));
  ASSERT_NE(up, nullptr);
  QTest::mouseClick(up, Qt::LeftButton);
  screentest::Settle();
  EXPECT_EQ(edit->text(), QStringLiteral("101"));
  EXPECT_EQ(sheets::Doc(1).PrintRatio, 101);
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

// The print view shows the page from its own picture; a repaint copies the
// picture and draws nothing anew.
TEST_F(PrintWindows, PrintViewShowsThePageItDrew) {
  SetText(0, 0, "WWWWW");
  bool checked = false;
  QTimer::singleShot(0, [&] {
    printui::TPrnViewForm* v = printui::PrintView();
    screentest::Settle();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("印刷結果の表示"));
    const QImage pic = v->Picture();
    // A4 portrait at 600 dpi inside the own printer's 18-point border
    // (4,660 x 6,716 dots), f = 1968.5 / 1180: a page of 279 x 402 view pixels.
    EXPECT_EQ(pic.width(), 279 + 30);
    EXPECT_EQ(pic.height(), 402 + 75);
    EXPECT_EQ(QColor(pic.pixel(9, 34)), QColor(Qt::black));  // the edge, round the paper
    EXPECT_EQ(QColor(pic.pixel(10, 35)), QColor(Qt::white));
    EXPECT_EQ(QColor(pic.pixel(100, 300)), QColor(Qt::white));
    int inked = 0;  // the block text, in its colour
    for (int y = 36; y < 52; ++y)
      for (int x = 11; x < 81; ++x) inked += QColor(pic.pixel(x, y)) != QColor(Qt::white);
    EXPECT_GT(inked, 5);  // five characters of 2 x 3 view pixels
    EXPECT_TRUE(screentest::ShowsOwnImage(v, pic));
    sheets::Doc(1).PrintRatio = 300;  // the model changes, the view is not told
    v->repaint();
    EXPECT_TRUE(screentest::ShowsOwnImage(v, pic));
    checked = true;
    v->SpeedButton1->click();
  });
  Item("PrintPreView")->trigger();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(printview::View.PrintNow);
}

TEST_F(PrintWindows, HeaderFooterEditorWritesTheSlot) {
  bool done = false;
  QTimer::singleShot(0, [&] {
    printui::TPasswordDlg* d = printui::HeaderFooterEditor();
    screentest::Settle();
    // A press in the right third of the top-left frame: right alignment.
    QTest::mouseClick(d->Frames[0], Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(sheets::Doc(1).HeaderFooter.Alignment[0], 2);
    d->Memo2->setFocus();
    QTest::keyClicks(d->Memo2, QStringLiteral("No.&"));
    d->Memo2->moveCursor(QTextCursor::End);
    d->Memo2->insertPlainText(QString::fromUtf8("[シート番号]"));
    screentest::Settle();
    EXPECT_EQ(d->Frames[0]->text(), QString::fromUtf8("No.＆[シート番号]"));
    EXPECT_EQ(d->Previews[0]->text(), QStringLiteral("No.1"));
    d->SpeedButton4->click();
    done = true;
  });
  Item("N157")->trigger();
  EXPECT_TRUE(done);
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[0], sjis::FromUtf8("No.＆[シート番号]"));
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

// A line of more than 25 bytes in a right slot turns the edit box to the
// left; the editor takes the text (typed and from the field buttons) and
// shows it, and does not call itself again on its own change.
TEST_F(PrintWindows, AHeaderEditorLineTooLongForItsSlotTurnsTheBoxLeft) {
  bool done = false;
  QTimer::singleShot(0, [&] {
    printui::TPasswordDlg* d = printui::HeaderFooterEditor();
    screentest::Settle();
    QTest::mouseClick(d->Frames[5], Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(sheets::Doc(1).HeaderFooter.Alignment[5], 2);
    d->Memo2->setFocus();
    QTest::keyClicks(d->Memo2, QStringLiteral("Page "));
    d->findChild<QToolButton*>(QStringLiteral("SpeedButton8"))->click();  // シート番号
    QTest::keyClicks(d->Memo2, QStringLiteral("/"));
    d->findChild<QToolButton*>(QStringLiteral("SpeedButton9"))->click();  // 総シート数
    screentest::Settle();
    EXPECT_EQ(d->Frames[5]->text(), QString::fromUtf8("Page ＆[シート番号]/＆[総シート数]"));
    EXPECT_EQ(d->Memo2->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(d->Previews[5]->text().endsWith(QStringLiteral("Page 1/3"))) << d->Previews[5]->text().toStdString();
    d->SpeedButton4->click();
    done = true;
  });
  Item("N157")->trigger();
  EXPECT_TRUE(done);
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[5], sjis::FromUtf8("Page ＆[シート番号]/＆[総シート数]"));
}

// "印刷範囲の設定": only the sheet stays usable until the panel's button
// confirms the range.
TEST_F(PrintWindows, PrintRangeSettingLocksTheOtherWindowsUntilConfirmed) {
  Item("Parea")->trigger();
  screentest::Settle();
  EXPECT_EQ(app::Commands.PrintRangeEdit, 1);
  EXPECT_FALSE(app::Windows.Form2->isEnabled());
  auto* confirm = sheets::SheetForm(1)->findChild<QToolButton*>(QStringLiteral("SpeedButton94"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->isVisible());
  EXPECT_EQ(confirm->text(), QString::fromUtf8("印刷範囲の設定確定"));
  auto* setup = sheets::SheetForm(1)->findChild<QToolButton*>(QStringLiteral("SpeedButton114"));
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->isVisible());
  EXPECT_EQ(setup->text(), QString::fromUtf8("プリンタ・用紙の設定"));
  confirm->click();
  screentest::Settle();
  EXPECT_EQ(app::Commands.PrintRangeEdit, 0);
  EXPECT_TRUE(app::Windows.Form2->isEnabled());
  EXPECT_FALSE(confirm->isVisible());
}

// Every way out of "印刷範囲の設定" leaves the program as before the command:
// the panel's button, Escape in the sheet window, and the sheet window's
// close box. While the mode is on, its panel floats above the windows that
// stay on top over the sheet's corner; afterwards it is the sheet's own
// again.
TEST_F(PrintWindows, PrintRangeSettingIsLeftByItsButtonEscapeAndTheCloseBox) {
  const auto usable = [](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(app::Commands.PrintRangeEdit, 0);
    for (QWidget* w : {static_cast<QWidget*>(app::Windows.Form2), static_cast<QWidget*>(app::Windows.Form4),
                       static_cast<QWidget*>(app::Windows.Layer)})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    for (QToolBar* t : app::Windows.Form1->findChildren<QToolBar*>()) EXPECT_TRUE(t->isEnabled());
    if (sheets::TActForm* f = sheets::SheetForm(1)) {
      EXPECT_FALSE(f->Panel9->isVisible());
      EXPECT_FALSE(f->Panel9->isWindow());
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  };
  const struct {
    const char* name;
    std::function<void(sheets::TActForm*)> leave;
  } exits[] = {
      {"the panel's button",
       [](sheets::TActForm* f) { f->Panel9->findChild<QToolButton*>(QStringLiteral("SpeedButton94"))->click(); }},
      {"Escape", [](sheets::TActForm* f) { QTest::keyClick(f, Qt::Key_Escape); }},
      {"the close box", [](sheets::TActForm* f) { f->close(); }},
  };
  for (const auto& k : exits) {
    SCOPED_TRACE(k.name);
    if (!sheets::Doc(1).FileOpen) files::NewDocument();
    sheets::TActForm* f = sheets::SheetForm(1);
    ASSERT_NE(f, nullptr);
    f->show();
    sheets::CurrentSurface() = 1;
    screentest::Settle();
    Item("Parea")->trigger();
    screentest::Settle();
    ASSERT_EQ(app::Commands.PrintRangeEdit, 1);
    ASSERT_TRUE(f->Panel9->isVisible());
    EXPECT_TRUE(f->Panel9->isWindow());
    EXPECT_TRUE(f->Panel9->windowFlags() & Qt::WindowStaysOnTopHint);
    // Where the sheet's corner is.
    EXPECT_EQ(f->Panel9->geometry().topLeft(), f->mapToGlobal(QPoint(50, 50)));
    k.leave(f);
    screentest::Settle();
    usable(k.name);
  }
}

// "印刷範囲の設定" shows the print range with its handle marks, and dragging
// its right edge sets the print ratio that makes the range fill the paper
// width: the box edit shows it, and the frame is redrawn at its new size.
TEST_F(PrintWindows, PrintRangeShowsItsHandlesAndItsEdgeDragSetsTheRatio) {
  sheets::TActForm* w = sheets::SheetForm(1);
  w->setGeometry(100, 0, 1300, 800);
  w->show();
  screentest::Settle();
  const sheets::SheetView& v = sheets::View(1);
  const freedata::FreeDataElement& range = freedata::FreeDataStore.At(1, 0);
  auto px = [&](int x) { return (x - v.OriginX) / v.ZoomDivisor; };
  auto py = [&](int y) { return (y - v.OriginY) / v.ZoomDivisor; };
  // A blue square mark about each handle the window shows (one the sheet's
  // panels cover is not seen).
  auto marks = [&](const char* when, int atLeast) {
    SCOPED_TRACE(when);
    const QImage shown = screentest::Shown(w);
    const QRegion own = screentest::OwnArea(w);  // not under the sheet's panels
    const int l = px(range.X1), t = py(range.Y1), r = px(range.X2), b = py(range.Y2);
    const QPoint handles[] = {{l, t}, {(l + r) / 2, t},       {r, t}, {l, (t + b) / 2},
                              {r, (t + b) / 2}, {l, b}, {(l + r) / 2, b}, {r, b}};
    int seen = 0;
    for (const QPoint& h : handles) {
      if (h.x() < 3 || h.y() < 3 || !QRegion(h.x() - 3, h.y() - 3, 7, 7).subtracted(own).isEmpty()) continue;
      ++seen;
      int blue = 0;
      for (int y = h.y() - 3; y <= h.y() + 3; ++y)
        for (int x = h.x() - 3; x <= h.x() + 3; ++x)
          if (shown.valid(x, y) && QColor(shown.pixel(x, y)) == QColor(Qt::blue)) ++blue;
      EXPECT_GE(blue, 16) << "no mark at " << h.x() << "," << h.y();
    }
    EXPECT_GE(seen, atLeast);
  };

  // First a board picked for free placement, still waiting for its place:
  // setting the range gives it up, and the click on the handle takes the
  // handle.
  auto* box = qobject_cast<block::TForm2*>(app::Windows.Form2);
  ASSERT_NE(box, nullptr);
  box->show();
  QTest::mouseClick(box->CategoryButton[3], Qt::LeftButton);
  QTest::mouseClick(box->PageButton[1], Qt::LeftButton);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4 + 10, 152 + 10));
  ASSERT_EQ(block::PartsBox.CurrentPart, 1601);
  const int elements = freedata::FreeDataStore.ElementCount[1];
  // Zoomed out until the whole paper shows.
  for (int k = 0; k < 8 && (px(range.X2) + 4 >= v.ClientWidth || py(range.Y2) + 4 >= v.ClientHeight); ++k)
    sheets::ZoomSheetAt(1, 0, 0, 2);
  Item("Parea")->trigger();
  screentest::Settle();
  ASSERT_EQ(app::Commands.PrintRangeEdit, 1);
  marks("shown", 3);
  const int width = range.X2 - range.X1;
  ASSERT_GT(width, 0);
  const QPoint from(px(range.X2), py((range.Y1 + range.Y2) / 2));
  ASSERT_LT(from.x() + 3, v.ClientWidth);
  ASSERT_LT(from.y() + 3, v.ClientHeight);
  const QPoint to(px(range.X1 + width * 5 / 4), from.y());
  // As the user moves the mouse: a click on the handle, the pointer
  // across, a click where the edge goes.
  auto move = [&](QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
  };
  move(from);
  QTest::mouseClick(w, Qt::LeftButton, {}, from);
  for (int k = 1; k <= 4; ++k) move(from + (to - from) * k / 4);
  QTest::mouseClick(w, Qt::LeftButton, {}, to);
  screentest::Settle();
  // The range's width is the page at the new ratio: 4/5 of 100 %.
  EXPECT_NEAR(sheets::Doc(1).PrintRatio, 80, 2);
  EXPECT_EQ(app::Windows.Form1->PrnRateEdit1->text(), QString::number(sheets::Doc(1).PrintRatio));
  EXPECT_NEAR(range.X2 - range.X1, width * 5 / 4, width / 50);
  marks("after the drag", 1);
  EXPECT_EQ(app::Commands.PrintRangeEdit, 1);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], elements);  // nothing was dropped
}

// The export folder chooser: a new sub-folder is made and returned; a
// work folder is refused with the message and the chooser stays open.
TEST_F(PrintWindows, FolderChooserMakesTheSubFolder) {
  const QString root = testenv::ScratchDir("chooser");
  printfig::LastExportFolder = root;
  std::vector<QString> asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r.text);
    return plat::MbAnswer::Ok;
  });
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("個別ファイルを保存するフォルダの作成・指定"));
    d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("out"));
    d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
  });
  EXPECT_EQ(printui::ChooseExportFolder(QStringLiteral("PDF")), root + "/out");
  EXPECT_TRUE(QFileInfo(root + "/out").isDir());
  EXPECT_TRUE(asked.empty());
  // Inside a sheet's work folder: refused, then Cancel gives no folder.
  QDir().mkpath(app::App.SurfaceWorkFolder[1]);
  printfig::LastExportFolder = app::App.SurfaceWorkFolder[1];
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  });
  EXPECT_EQ(printui::ChooseExportFolder(QStringLiteral("PDF")), QString());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].startsWith(QString::fromUtf8("指定したフォルダはKORVAL2の作業用フォルダですので")));
}

// The sub-folder is made under the folder the chooser shows, typed into
// its box and confirmed with Return, also when the tree has lost its
// current folder (as when its listing is reloaded under it); the files
// once went under the file-system root then.
TEST_F(PrintWindows, FolderChooserMakesTheSubFolderUnderTheFolderShown) {
  const QString root = testenv::ScratchDir("chooser-shown");
  printfig::LastExportFolder = root;
  const QString name = QStringLiteral("korval2-indivpdf-%1").arg(QCoreApplication::applicationPid());
  std::vector<QString> asked;
  plat::SetMessageResponder([&](const plat::MessageRequest& r) {
    asked.push_back(r.text);
    return plat::MbAnswer::Ok;
  });
  QString shown;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    auto* tree = d->findChild<QTreeView*>(QStringLiteral("ShellTreeView1"));
    ASSERT_NE(tree, nullptr);
    tree->selectionModel()->clearCurrentIndex();
    screentest::Settle();
    shown = d->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
    screentest::Settle();
    if (QApplication::activeModalWidget() == d) d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  });
  const QString got = printui::ChooseExportFolder(QStringLiteral("PDF"));
  const QString wrong = QDir::rootPath() + name;
  const bool underRoot = QFileInfo(wrong).isDir();
  if (underRoot) QDir(wrong).removeRecursively();
  // The folder shown (its middle elided when long) is still the one chosen.
  EXPECT_TRUE(shown.endsWith(QFileInfo(root).fileName())) << shown.toStdString();
  EXPECT_EQ(got, root + "/" + name);
  EXPECT_TRUE(QFileInfo(root + "/" + name).isDir());
  EXPECT_FALSE(underRoot) << "a folder was made under the file-system root";
  EXPECT_TRUE(asked.empty());
}

// Columns of the edit box's viewport where it shows dark text pixels.
std::pair<int, int> InkColumns(const QAbstractScrollArea* m) {
  const QImage shown = screentest::Shown(m->viewport());
  int first = -1, last = -1;
  for (int x = 0; x < shown.width(); ++x)
    for (int y = 0; y < shown.height(); ++y) {
      const QRgb p = shown.pixel(x, y);
      if (qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return {first, last};
}

template <class Edit>
Qt::Alignment MemoAlignment(const Edit* m) {
  return m->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

// A click in the left, centre or right third of a frame sets that slot's
// alignment; the edit box laid over the frame shows its lines so.
TEST_F(PrintWindows, HeaderFooterEditBoxShowsTheAlignmentOfThePressedThird) {
  struct Case {
    int x, alignment;
  } cases[] = {{20, 0}, {80, 1}, {140, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    WithEditor([&](printui::TPasswordDlg* d) {
      QTest::mouseClick(d->Frames[1], Qt::LeftButton, {}, QPoint(c.x, 10));
      EXPECT_EQ(sheets::Doc(1).HeaderFooter.Alignment[1], c.alignment);
      QTest::keyClicks(d->Memo2, QStringLiteral("ABC"));
      screentest::Settle();
      EXPECT_EQ(d->Frames[1]->text(), QStringLiteral("ABC"));
      const auto [first, last] = InkColumns(d->Memo2);
      ASSERT_GE(first, 0) << "the edit box shows nothing";
      const int width = d->Memo2->viewport()->width(), middle = (first + last) / 2;
      if (c.alignment == 0) {
        EXPECT_LT(first, 12);
      } else if (c.alignment == 1) {
        EXPECT_NEAR(middle, width / 2, 8);
      } else {
        EXPECT_GT(last, width - 14);
      }
    });
  }
}

// More than 25 bytes on a line of a centre or right slot puts the edit box
// to left alignment, once: typed letters, and the footer's page field made
// from the field buttons.
TEST_F(PrintWindows, HeaderFooterLongLineInACentreSlotTurnsTheEditBoxLeft) {
  const int sheetsCount = static_cast<int>(sheets::Doc(1).SheetTabs.size());
  WithEditor([&](printui::TPasswordDlg* d) {
    QTest::mouseClick(d->Frames[1], Qt::LeftButton, {}, QPoint(80, 10));
    QTest::keyClicks(d->Memo2, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(MemoAlignment(d->Memo2), Qt::AlignHCenter);  // 25 bytes still fit
    QTest::keyClicks(d->Memo2, QStringLiteral("Z"));
    screentest::Settle();
    EXPECT_EQ(MemoAlignment(d->Memo2), Qt::AlignLeft);
    EXPECT_EQ(d->Frames[1]->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(d->Previews[1]->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_LT(InkColumns(d->Memo2).first, 12);

    QTest::mouseClick(d->Frames[4], Qt::LeftButton, {}, QPoint(80, 10));
    QTest::keyClicks(d->Memo2, QStringLiteral("P"));
    d->findChild<QToolButton*>(QStringLiteral("SpeedButton8"))->click();
    QTest::keyClicks(d->Memo2, QStringLiteral("/"));
    d->findChild<QToolButton*>(QStringLiteral("SpeedButton9"))->click();
    screentest::Settle();
    EXPECT_EQ(d->Frames[4]->text(), QString::fromUtf8("P＆[シート番号]/＆[総シート数]"));
    EXPECT_EQ(MemoAlignment(d->Memo2), Qt::AlignLeft);
    // The footer preview sits at the panel's bottom: four empty lines first.
    EXPECT_EQ(d->Previews[4]->text(), QStringLiteral("\n\n\n\nP1/%1").arg(sheetsCount));
    d->SpeedButton4->click();
  });
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[1], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[4], sjis::FromUtf8("P＆[シート番号]/＆[総シート数]"));
}

// A line too long for a centre or right slot shows in its frame from its
// start, as the edit box shows it, when the editor is opened again: a
// label laid out left aligned shows the same pixels. The slot keeps its
// alignment for the page.
TEST_F(PrintWindows, HeaderFooterLongLineShowsFromItsStartInTheFrame) {
  const QString line = QString::fromUtf8("電気設備工事竣工図面センター見出し文字列テスト");
  ASSERT_EQ(sjis::FromUtf8("電気設備工事竣工図面センター見出し文字列テスト").size(), 46u);
  for (const int slot : {1, 2, 4, 5}) {
    SCOPED_TRACE(slot);
    WithEditor([&](printui::TPasswordDlg* d) {
      QTest::mouseClick(d->Frames[static_cast<size_t>(slot)], Qt::LeftButton, {}, QPoint(slot % 3 == 1 ? 80 : 150, 10));
      QInputMethodEvent committed;
      committed.setCommitString(line);
      QApplication::sendEvent(d->Memo2, &committed);
      screentest::Settle();
      d->SpeedButton4->click();
    });
    EXPECT_EQ(sheets::Doc(1).HeaderFooter.Alignment[static_cast<size_t>(slot)], slot % 3 == 1 ? 1 : 2);
    WithEditor([&](printui::TPasswordDlg* d) {
      QLabel* f = d->Frames[static_cast<size_t>(slot)];
      ASSERT_EQ(f->text(), line);
      QLabel left(d);
      left.hide();
      left.setFrameShape(f->frameShape());
      left.setFont(f->font());
      left.setPalette(f->palette());
      left.setWordWrap(false);
      left.setAlignment(Qt::AlignLeft | Qt::AlignTop);
      left.setText(line);
      left.resize(f->size());
      EXPECT_EQ(f->grab().toImage().convertToFormat(QImage::Format_RGB32),
                left.grab().toImage().convertToFormat(QImage::Format_RGB32));
      // A short text in the same slot shows as the slot's alignment puts it.
      QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(slot % 3 == 1 ? 80 : 150, 10));
      d->Memo2->selectAll();
      QTest::keyClicks(d->Memo2, QStringLiteral("No.1"));
      screentest::Settle();
      EXPECT_EQ(f->alignment() & Qt::AlignHorizontal_Mask, slot % 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight);
      d->SpeedButton3->click();
    });
  }
}

// Japanese arrives as the input method's committed string, between typed
// keys; the frame, the preview and the stored slot hold it.
TEST_F(PrintWindows, HeaderFooterJapaneseThroughTheInputMethod) {
  WithEditor([&](printui::TPasswordDlg* d) {
    QTest::mouseClick(d->Frames[2], Qt::LeftButton, {}, QPoint(140, 10));
    QTest::keyClicks(d->Memo2, QStringLiteral("No."));
    QInputMethodEvent composing(QString::fromUtf8("かいろず"), {});
    QApplication::sendEvent(d->Memo2, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("回路図"));
    QApplication::sendEvent(d->Memo2, &committed);
    QTest::keyClicks(d->Memo2, QStringLiteral("1"));
    screentest::Settle();
    EXPECT_EQ(d->Frames[2]->text(), QString::fromUtf8("No.回路図1"));
    EXPECT_EQ(d->Previews[2]->text(), QString::fromUtf8("No.回路図1"));
    d->SpeedButton4->click();
  });
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[2], sjis::FromUtf8("No.回路図1"));
}

// "文字設定" shows the text window as the header and footer's font editor,
// under the editor: laid out for that job and filled from the header and
// footer font, not from the text edited last, so that a change of one box
// keeps the face and colour it did not touch.
TEST_F(PrintWindows, HeaderFooterFontEditorStartsFromTheHeaderFont) {
  sheets::HeaderFooterData& hf = sheets::Doc(1).HeaderFooter;
  hf.FontCode = 92, hf.Size = 915, hf.Color = 255, hf.LinePitch = 1, hf.CharPitch = 2, hf.Bold = 1, hf.Italic = 0;
  auto* form = dynamic_cast<textui::TFreeTextForm*>(app::Windows.FreeTextForm);
  ASSERT_NE(form, nullptr);
  WithEditor([&](printui::TPasswordDlg* d) {
    d->SpeedButton5->click();
    screentest::Settle();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("ヘッダー・フッター文字のプロパティ"));
    // Under the editor, as far as the screen lets it.
    EXPECT_EQ(form->frameGeometry().left(), d->frameGeometry().left());
    EXPECT_GT(form->frameGeometry().top(), d->frameGeometry().top());
    EXPECT_EQ(form->FontComboBox->currentText(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form->SizeComboBox->currentText(), QStringLiteral("13"));
    EXPECT_EQ(form->GPitchComboBox->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form->MPitchComboBox->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_FALSE(form->CheckBox3->isChecked());
    EXPECT_TRUE(form->ColorButton[2]->isChecked());  // red
    EXPECT_FALSE(form->Memo1->isEnabled());
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(form->SpeedButton18->isVisible());
    EXPECT_FALSE(form->SpeedButton29->isVisible());
    EXPECT_FALSE(form->CheckBox4->isVisible());
    EXPECT_FALSE(form->CutButton->isEnabled());
    ASSERT_TRUE(form->kakuteiButton->isVisible());
    EXPECT_EQ(form->kakuteiButton->text(), QStringLiteral("OK"));
    // The user's click and keys come through the window system, where the
    // editor's modality would stop them short of any window not its own:
    // italic ticked, a new size typed (stored as size x 10000 div 142 and
    // shown back as stored), and the editor's preview follows.
    QWindow* win = form->windowHandle();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(win));
    const auto at = [form](QWidget* c, QPoint p) { return c->mapTo(form, p); };
    QTest::mouseClick(win, Qt::LeftButton, {}, at(form->CheckBox3, QPoint(6, form->CheckBox3->height() / 2)));
    screentest::Settle();
    EXPECT_EQ(hf.Italic, 1);
    EXPECT_TRUE(form->CheckBox3->isChecked());
    EXPECT_TRUE(d->Previews[0]->font().italic());
    QTest::mouseDClick(win, Qt::LeftButton, {}, at(form->SizeComboBox->lineEdit(), QPoint(4, 4)));
    form->SizeComboBox->lineEdit()->selectAll();
    QTest::keyClick(win, Qt::Key_2);
    QTest::keyClick(win, Qt::Key_0);
    screentest::Settle();
    EXPECT_EQ(hf.Size, 1408);
    EXPECT_EQ(form->SizeComboBox->currentText(), QStringLiteral("20"));
    EXPECT_EQ(d->Previews[0]->font().pointSize(), 1408 / 100 + 2);
    EXPECT_EQ(hf.FontCode, 92);
    EXPECT_EQ(hf.Color, 255);
    EXPECT_EQ(hf.Bold, 1);
    // "OK" through the window hides it; a second "文字設定" shows it under
    // the editor again, and the editor's own OK ends both.
    QTest::mouseClick(win, Qt::LeftButton, {}, at(form->kakuteiButton, form->kakuteiButton->rect().center()));
    screentest::Settle();
    EXPECT_FALSE(form->isVisible());
    d->SpeedButton5->click();
    screentest::Settle();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->frameGeometry().left(), d->frameGeometry().left());
    EXPECT_GT(form->frameGeometry().top(), d->frameGeometry().top());
    d->SpeedButton4->click();
  });
  EXPECT_FALSE(form->isVisible());
  // Back to its own use: the text editor opened for a text is no window of
  // the closed editor's.
  EXPECT_EQ(form->parentWidget(), nullptr);
}

// The sheets chosen under "シートを選択する" stay chosen when the list is
// shown again, also at the next showing of the editor, and OK writes the
// record into those sheets' work files only.
TEST_F(PrintWindows, HeaderFooterSheetChoiceIsKeptBetweenShowings) {
  ASSERT_GE(sheets::Doc(1).SheetTabs.size(), 3u);
  WithEditor([&](printui::TPasswordDlg* d) {
    QTest::mouseClick(d->RadioButton3, Qt::LeftButton);
    ASSERT_TRUE(d->Panel1->isVisible());
    ASSERT_EQ(d->ListBox1->count(), static_cast<int>(sheets::Doc(1).SheetTabs.size()));
    QTest::mouseClick(d->ListBox1->viewport(), Qt::LeftButton, {},
                      d->ListBox1->visualItemRect(d->ListBox1->item(1)).center());
    d->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    QTest::mouseClick(d->RadioButton3, Qt::LeftButton);
    EXPECT_TRUE(d->ListBox1->item(1)->isSelected());
  });
  WithEditor([&](printui::TPasswordDlg* d) {
    QTest::mouseClick(d->RadioButton3, Qt::LeftButton);
    ASSERT_TRUE(d->Panel1->isVisible());
    EXPECT_FALSE(d->ListBox1->item(0)->isSelected());
    EXPECT_TRUE(d->ListBox1->item(1)->isSelected());
    EXPECT_FALSE(d->ListBox1->item(2)->isSelected());
    d->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    QTest::mouseClick(d->Frames[0], Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(d->Memo2, QStringLiteral("CHOSEN"));
    d->SpeedButton4->click();
  });
  for (int i = 0; i < 3; ++i) {
    QFile f(sheets::SheetWorkFile(1, i));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_EQ(f.readAll().contains("\r\nCHOSEN\r\n<e>\r\n"), i == 1) << "sheet " << i;
  }
}

}  // namespace
