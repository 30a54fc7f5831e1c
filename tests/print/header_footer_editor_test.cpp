// The header and footer editor as a user meets it: opened from the File
// menu, a frame clicked, text typed with keys and through an input method,
// the field buttons, the sheet choice; checked by what the dialog shows and
// what OK stores.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

#include "app/document_io.h"
#include "app/main_window.h"
#include "app/windows.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "print/ui/header_footer_dialog.h"
#include "sheets/sheet_tabs.h"
#include "support/screen_grab.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class HeaderFooterEditor : public ::testing::Test {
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
  void TearDown() override { plat::SetMessageResponder({}); }

  // Opens the editor from the File menu and runs `use` while it is shown;
  // `use` ends it (OK, Cancel).
  void WithEditor(const std::function<void(printui::TPasswordDlg*)>& use) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* d = dynamic_cast<printui::TPasswordDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      screentest::Settle();
      use(d);
      ran = true;
      if (d->isVisible()) d->SpeedButton3->click();
    });
    app::Windows.Form1->ToolButton33MouseMove();
    app::Windows.Form1->Item(QStringLiteral("N157"))->trigger();
    EXPECT_TRUE(ran);
  }
};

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
TEST_F(HeaderFooterEditor, EditBoxShowsTheAlignmentOfThePressedThird) {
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
TEST_F(HeaderFooterEditor, LongLineInACentreSlotTurnsTheEditBoxLeft) {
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
    EXPECT_EQ(d->Frames[4]->text(), U("P＆[シート番号]/＆[総シート数]"));
    EXPECT_EQ(MemoAlignment(d->Memo2), Qt::AlignLeft);
    // The footer preview sits at the panel's bottom: four empty lines first.
    EXPECT_EQ(d->Previews[4]->text(), QStringLiteral("\n\n\n\nP1/%1").arg(sheetsCount));
    d->SpeedButton4->click();
  });
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[1], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[4], sjis::FromUtf8("P＆[シート番号]/＆[総シート数]"));
}

// Japanese arrives as the input method's committed string, between typed
// keys; the frame, the preview and the stored slot hold it.
TEST_F(HeaderFooterEditor, JapaneseThroughTheInputMethod) {
  WithEditor([&](printui::TPasswordDlg* d) {
    QTest::mouseClick(d->Frames[2], Qt::LeftButton, {}, QPoint(140, 10));
    QTest::keyClicks(d->Memo2, QStringLiteral("No."));
    QInputMethodEvent composing(U("かいろず"), {});
    QApplication::sendEvent(d->Memo2, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(U("回路図"));
    QApplication::sendEvent(d->Memo2, &committed);
    QTest::keyClicks(d->Memo2, QStringLiteral("1"));
    screentest::Settle();
    EXPECT_EQ(d->Frames[2]->text(), U("No.回路図1"));
    EXPECT_EQ(d->Previews[2]->text(), U("No.回路図1"));
    d->SpeedButton4->click();
  });
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[2], sjis::FromUtf8("No.回路図1"));
}

// The sheets chosen under "シートを選択する" stay chosen when the list is
// shown again, also at the next showing of the editor, and OK writes the
// record into those sheets' work files only.
TEST_F(HeaderFooterEditor, SheetChoiceIsKeptBetweenShowings) {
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
