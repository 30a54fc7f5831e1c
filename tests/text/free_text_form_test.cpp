// The text editor window, driven through its real controls on the running
// program's windows: what a write stores, what the boxes show back, that
// filling them changes nothing, and what the sheet window shows.
#include "app/window/windows.h"
#include "free/edit/edit_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "block/sheet_pens.h"
#include "model/app_state.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "support/input_method.h"
#include "support/screen_grab.h"
#include "model/font_codes.h"
#include "free/text_edit/text_editor.h"
#include "text/ui/free_text_form.h"
#include "text_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace texttest {
namespace {

using textui::TFreeTextForm;

class EditorTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    screentest::PrepareProgram(plat::MbAnswer::Ok);  // every message answered OK
    ASSERT_TRUE(app::CreateLongLivedWindows());
    sheetCanvas = block::TargetCanvases.Sheet[1];
    block::TargetCanvases.Sheet[1] = &rec;
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).Modified = false;
    text::Editor = text::TextEditorState{};
    form = textui::FreeTextForm();
    ASSERT_NE(form, nullptr);
  }
  // Shows the editor on element 1 at screen point `at` and runs `act`
  // inside it; `act` ends it.
  void Run(std::function<void()> act, bool fresh, QPoint at = QPoint(20, 20)) {
    freeedit::Edit.EditedTextElement = 1;
    freeedit::Edit.EditedTextSlot = freedata::FreeDataStore.At(1, 1).Param1;
    if (fresh) text::Editor.NewTextPending = 1;
    else text::Editor.TextApplyHold = 1;
    QTimer::singleShot(0, form, [act] { act(); });
    form->ShowForText(at.x(), at.y());
  }
  // Where the editor stands clear of the sheet window: on a real screen a
  // grab of the sheet shows whatever window lies over it.
  static QPoint BesideSheet(const QWidget* sheet) { return {sheet->frameGeometry().right() + 20, 20}; }
  // Waits (bounded) until the screen shows more than `least` red pixels of
  // the text; the last count read.
  static int WaitForRed(const QWidget* w, int least) {
    int n = RedOnScreen(w);
    static_cast<void>(QTest::qWaitFor([&] { return (n = RedOnScreen(w)) > least; }, 2000));
    return n;
  }
  freedata::FreeDataElement& NewText() {
    freedata::FreeDataElement& e = AddText("", 1200, 2400, 0, 0, 0);
    e.Param1 = 0;
    e.Param2 = 0;
    freedata::TextTable.Used(1, 1) = 0;
    return e;
  }
  // Sheet window 1 shown at zoom 10, drawing into its own image, with a
  // new text element at (1000, 1000) in red; what earlier tests drew is gone.
  sheets::TActForm* ShowSheet(freedata::FreeDataElement*& text) {
    sheets::TActForm* w = sheets::SheetForm(1);
    if (!w) return nullptr;
    sheets::Doc(1).FileOpen = true;
    w->setGeometry(0, 0, 640, 480);
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) return nullptr;
    block::TargetCanvases.Sheet[1] = sheetCanvas;
    SetZoom(10);
    sheets::View(1).ClientWidth = w->width();
    sheets::View(1).ClientHeight = w->height();
    text = &NewText();
    text->X1 = 1000;
    text->Y1 = 1000;
    app::Live.TextColor = 0x0000FF;
    block::RepaintSheet(1, w->height(), w->width());
    w->update();
    QCoreApplication::processEvents();
    return w;
  }
  // Red pixels the screen shows where that text is drawn.
  static int RedOnScreen(const QWidget* w) {
    const QImage img = w->screen()->grabWindow(w->window()->winId()).toImage();
    int n = 0;
    for (int y = 90; y < 200 && y < img.height(); ++y)
      for (int x = 90; x < 300 && x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
      }
    return n;
  }
  TFreeTextForm* form = nullptr;
  static inline gdi::Canvas* sheetCanvas = nullptr;  // the sheet window's own backing image
};

TEST_F(EditorTest, NewTextWrittenWithTheStartDefaults) {
  for (bool proportional : {false, true}) {
    app::Live.TextFont = proportional ? 92 : 96;
    freedata::FreeDataElement& e = NewText();
    Run([this] {
      form->Memo1->setPlainText(QStringLiteral("abc"));
      form->SpeedButton29->click();
    }, true);
    EXPECT_EQ(e.Param1, 1);
    EXPECT_EQ(e.Param2, proportional ? 92 : 96);
    EXPECT_EQ(e.Param3, 915);
    EXPECT_EQ(e.Param4, proportional ? 103 : 3);
    EXPECT_EQ(e.LineStyle, 0);
    EXPECT_EQ(e.Color, 0);
    EXPECT_EQ(e.Param5, 0);
    EXPECT_EQ(freedata::TextTable.At(1, 1), "abc");
    EXPECT_EQ(freedata::TextTable.Used(1, 1), 1);
    EXPECT_EQ(freedata::TextTable.UsedCount[1], 1);
    EXPECT_TRUE(sheets::Doc(1).Modified);
    EXPECT_EQ(freeedit::Edit.EditedTextElement, 0) << "the close ends the edit";
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(EditorTest, ShowingAnExistingTextChangesNothing) {
  freedata::FreeDataElement& e = AddText(S("漢字\r\nab"), 1200, 2400, text::SizeWordOf(71), 7, 16000);
  e.Color = 0x123456;  // neither a basic colour nor a pen
  e.LineStyle = 45;
  e.WidthIndex = -2;
  const freedata::FreeDataElement before = e;
  QString size, pitch, angle;
  bool vertical = true;
  Run([&] {
    size = form->SizeComboBox->currentText();
    pitch = form->MPitchComboBox->currentText();
    angle = form->Edit1->text();
    vertical = form->CheckBox1->isChecked();
    form->close();
  }, false);
  EXPECT_EQ(size, QStringLiteral("71")) << "a typed 71 shows back as 71";
  EXPECT_EQ(pitch, QStringLiteral("-2"));
  EXPECT_EQ(angle, QStringLiteral("45"));
  EXPECT_FALSE(vertical);
  EXPECT_EQ(e, before);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

TEST_F(EditorTest, BoxesClampAndEveryTypedSizeReturns) {
  freedata::FreeDataElement& e = AddText(S("ab"), 1200, 2400, 915, 3, 0);
  QString shown[3];
  Run([&] {
    form->SizeComboBox->setEditText(QStringLiteral("250"));
    shown[0] = form->SizeComboBox->currentText();
    form->GPitchComboBox->setEditText(QStringLiteral("30"));
    shown[1] = form->GPitchComboBox->currentText();
    form->MPitchComboBox->setEditText(QStringLiteral("-11"));
    shown[2] = form->MPitchComboBox->currentText();
    form->SpeedButton29->click();
  }, false);
  EXPECT_EQ(shown[0], QStringLiteral("10"));
  EXPECT_EQ(shown[1], QStringLiteral("3"));
  EXPECT_EQ(shown[2], QStringLiteral("0"));
  EXPECT_EQ(e.Param3, 704);
  EXPECT_EQ(e.Param4, 3);
  for (int n = 1; n <= 200; ++n) EXPECT_EQ(text::SizeShownOf(text::SizeWordOf(n)), n) << n;
}

TEST_F(EditorTest, ProportionalNegativeLinePitchReadsBack) {
  app::Live.TextFont = 92;
  freedata::FreeDataElement& e = AddText(S("ab"), 1200, 2400, 915, 103, 0);
  e.Param2 = 92;
  Run([&] {
    form->GPitchComboBox->setEditText(QStringLiteral("-3"));
    form->SpeedButton29->click();
  }, false);
  EXPECT_TRUE(text::ProportionalOf(e.Param4));
  EXPECT_EQ(text::LinePitchOf(e.Param4), -3);
  QString shown;
  bool fixedTicked = true;
  Run([&] {
    shown = form->GPitchComboBox->currentText();
    fixedTicked = form->CheckBox4->isChecked();
    form->close();
  }, false);
  EXPECT_EQ(shown, QStringLiteral("-3"));
  EXPECT_FALSE(fixedTicked);
}

TEST_F(EditorTest, StyleWordFromItsParts) {
  freedata::FreeDataElement& e = AddText(S("ab"), 1200, 2400, 915, 3, 16000);
  std::vector<int32_t> words;
  Run([&] {
    form->CheckBox1->setChecked(true);
    words.push_back(e.Param5);
    form->CheckBox2->setChecked(true);
    form->CheckBox2->setChecked(true);  // a repeated tick adds nothing
    words.push_back(e.Param5);
    form->CheckBox1->setChecked(false);
    form->CheckBox2->setChecked(false);
    words.push_back(e.Param5);
    form->findChild<QAction*>(QStringLiteral("N1"))->trigger();
    form->ComboBoxEx1->setCurrentIndex(0);
    words.push_back(e.Param5);
    form->SpeedButton29->click();
  }, false);
  EXPECT_EQ(words, (std::vector<int32_t>{16001, 16011, 16000, 3007000}));
}

TEST_F(EditorTest, TheSheetShowsTheTextAsItIsTyped) {
  freedata::FreeDataElement* e = nullptr;
  sheets::TActForm* w = ShowSheet(e);
  ASSERT_NE(w, nullptr);
  int before = -1, after = -1;
  Run([&] {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    before = RedOnScreen(w);
    form->Memo1->setPlainText(QStringLiteral("AB"));
    after = WaitForRed(w, 20);
    form->SpeedButton29->click();
  }, true, BesideSheet(w));
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 20);
  w->hide();
}

// Composed and then committed through the input method, a text reaches the
// editor's text and its face box as typed keys do: the sheet shows the text
// once it is committed, and the write stores it in the face typed.
TEST_F(EditorTest, JapaneseThroughTheInputMethodIsShownAndWritten) {
  freedata::FreeDataElement* e = nullptr;
  sheets::TActForm* w = ShowSheet(e);
  ASSERT_NE(w, nullptr);
  int start = -1, composed = -1, committed = -1;
  QString shownText, shownFace;
  Run([&] {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    start = RedOnScreen(w);
    form->Memo1->setFocus();
    imtest::Compose(form->Memo1, QString::fromUtf8("はいせんず"));
    QTest::qWait(30);
    composed = RedOnScreen(w);
    imtest::Commit(form->Memo1, QString::fromUtf8("配線図"));
    committed = WaitForRed(w, start + 20);
    shownText = form->Memo1->toPlainText();
    QLineEdit* face = form->FontComboBox->lineEdit();
    face->setFocus();
    face->selectAll();
    imtest::ComposeAndCommit(face, "ごしっく", "ＭＳ ゴシック");
    shownFace = form->FontComboBox->currentText();
    form->SpeedButton29->click();
  }, true, BesideSheet(w));
  EXPECT_EQ(composed, start) << "a composition is no text yet";
  EXPECT_GT(committed, start + 20) << "the committed text is drawn on the sheet";
  EXPECT_EQ(shownText, QString::fromUtf8("配線図"));
  EXPECT_EQ(shownFace, QString::fromUtf8("ＭＳ ゴシック"));
  EXPECT_EQ(freedata::TextTable.At(1, 1), S("配線図"));
  EXPECT_EQ(text::FontNameFromCode(e->Param2), S("ＭＳ ゴシック"));
  w->hide();
}

// Typed one character at a time in vertical writing, through the input
// method's committed strings, a text with marks shows on the sheet just
// what a fresh drawing of the same text shows: what an earlier state of the
// text drew (a caret written as a character while it was the last one of
// its line, the selection marks at the corners of a shorter text) is gone.
TEST_F(EditorTest, AVerticalTextTypedWithMarksLeavesNothingBehind) {
  const char* const texts[] = {
      "AB^C",                       // the caret that ended the column opens a tag
      "AB^C4B^CD^EF\nGH^P^IJ^K",   // runs in two columns, one moved by a mark
      "AB\nCD\nEF^\nG^H",          // four columns, a caret ending the third
      "^P^AB\nC",                   // a column that begins with a moved run
  };
  for (const char* typedText : texts) {
    SCOPED_TRACE(typedText);
    freedata::FreeDataElement* e = nullptr;
    sheets::TActForm* w = ShowSheet(e);
    ASSERT_NE(w, nullptr);
    e->X1 = 3000;  // every column on the sheet
    const QString typed = QString::fromLatin1(typedText);
    QImage shown, fresh;
    Run([&] {
      QTest::qWait(30);
      form->CheckBox1->click();
      form->Memo1->setFocus();
      QTest::qWait(30);
      for (int k = 0; k < typed.size(); ++k) {
        if (typed[k] == QLatin1Char('\n')) QTest::keyClick(form->Memo1, Qt::Key_Return);
        else imtest::Commit(form->Memo1, typed.mid(k, 1));
        QTest::qWait(10);
      }
      QTest::qWait(30);
      shown = screentest::Shown(w);
      block::RepaintSheet(1, w->height(), w->width());
      w->update();
      QTest::qWait(30);
      fresh = screentest::Shown(w);
      form->SpeedButton29->click();
    }, true);
    EXPECT_EQ(QString::fromStdString(freedata::TextTable.At(1, 1)), QString(typed).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    ASSERT_EQ(shown.size(), fresh.size());
    int left = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) left += shown.pixel(x, y) != fresh.pixel(x, y);
    EXPECT_EQ(left, 0) << "pixels the typing left on the sheet";
    w->hide();
  }
}

// A "short|long" hint: the tip shows the short part (none when it is
// empty), the window's status line the long part while the mouse is over
// the control.
// A new text left empty is taken away however the editor is left, and the
// corner mark drawn when it was placed goes with it: the sheet shows no mark
// afterwards, through the close box and Escape as through "作成終了"; no
// element without a text row is left in the drawing.
TEST_F(EditorTest, AnEmptyNewTextLeavesNoMarkBehind) {
  enum Way { CloseBox, Escape, Done };
  for (Way way : {CloseBox, Escape, Done}) {
    SCOPED_TRACE(way == CloseBox ? "close box" : way == Escape ? "Escape" : "作成終了");
    freedata::FreeDataElement* e = nullptr;
    sheets::TActForm* w = ShowSheet(e);
    ASSERT_NE(w, nullptr);
    block::SetSheetPenColor(2);  // the mark in red, which the sheet has nowhere else
    freeedit::Edit.EditedTextElement = 1;
    sheets::CurrentSurface() = 1;
    int marked = -1;
    QTimer::singleShot(0, form, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
      marked = WaitForRed(w, 20);
      if (way == CloseBox) form->close();
      else if (way == Escape) QTest::keyClick(form, Qt::Key_Escape);
      else form->SpeedButton29->click();
    });
    freeedit::Hooks.ShowTextEditorModal(1, w->width() + 40, 20);
    w->update();
    QCoreApplication::processEvents();
    int left = RedOnScreen(w);
    static_cast<void>(QTest::qWaitFor([&] { return (left = RedOnScreen(w)) == 0; }, 1000));
    EXPECT_GT(marked, 20) << "the mark is drawn while the text is edited";
    EXPECT_EQ(left, 0) << "no mark remains once the empty text is gone";
    EXPECT_NE(e->State, 1);
    EXPECT_TRUE(e->Deleted()) << "the empty text stays in the drawing";
    w->hide();
  }
}

TEST_F(EditorTest, TheStatusLineShowsTheLongHint) {
  struct Case {
    QWidget* control;
    const char* tip;
    const char* status;
  };
  const Case cases[] = {
      {form->CutButton, "切り取り", "選択された文章を切り取りクリップボードに移します。"},
      {form->SpeedButton19, "Free Modeの文字に分解",
       "文章を文字に分解すれば１文字単位で大きさ、フォント、色、回転等の文字修飾が可能となります。"},
      {form->SizeComboBox, "", "１０でおよそ１BLOCKの１／２の高さ、幅になります。"},
      {form->GPitchComboBox, "", "０で密着、１０で文字サイズ分の行間隔"},
      {form->ColorButton[1], "青", "青"},
  };
  form->show();
  QCoreApplication::processEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.tip));
    form->StatusBar1->clearMessage();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), c.control->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(c.control, &enter);
    EXPECT_EQ(form->StatusBar1->currentMessage(), QString::fromUtf8(c.status));
  }
  form->hide();
}

}  // namespace
}  // namespace texttest
