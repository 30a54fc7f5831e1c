// Search and replace in the paragraph texts, through the engine and the
// real palette window; the point settings; the one progress view.
#include "app/window/progress_window.h"
#include "model/undo_store.h"
#include "model/app_state.h"
#include "platform/message_box.h"
#include "support/test_env.h"
#include "text/text_hooks.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"
#include "text_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

namespace texttest {
namespace {

using text::Search;

// These tests work on global state: Search, sheet 1, the dot form and the message responder.
// Messages are collected in `asked` instead of being shown, and `answer` is read when one comes,
// so a test may change it after SetUp.
class SearchTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    Search = text::SearchState{};
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).Modified = false;
    sheets::Doc(1).LayerLocked.fill(0);
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      asked.push_back(r.text.toStdString());
      return answer;
    });
  }
  void TearDown() override {
    // The responder holds this fixture's address and must go before the fixture does. The form is
    // hidden and its mode cleared because it stays alive between tests.
    plat::SetMessageResponder({});
    if (textui::DotForm()) textui::DotForm()->hide();
    text::DotFormMode = 0;
    text::DotFormShown = false;
    TextTest::TearDown();
  }
  // Text element i of surface 1 in slot `slot`.
  freedata::FreeDataElement& Put(int i, int slot, const std::string& t, int x = 1200, int y = 1200) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = 51;
    e.X1 = x;
    e.Y1 = y;
    e.Param1 = slot;
    e.Param2 = 96;
    e.Param3 = 915;
    e.Param4 = 3;
    // ElementCount is one past the last row, so element 3 needs 4, while UsedCount below is the
    // highest slot itself. Taking the maximum keeps both from falling when a lower number is put
    // later.
    st.ElementCount[1] = std::max(st.ElementCount[1], i + 1);
    freedata::TextTable.At(slot, 1) = t;
    freedata::TextTable.Used(slot, 1) = 1;
    freedata::TextTable.UsedCount[1] = std::max(freedata::TextTable.UsedCount[1], slot);
    return e;
  }
  std::vector<std::string> asked;
  plat::MbAnswer answer = plat::MbAnswer::Ok;
};

// FindText gives a position counted from 1, and 0 for no match: "ab" in "xAB" is at 2 when case is
// ignored. An empty pattern matches nothing, even in an empty text.
TEST_F(SearchTest, ComparisonRespectsCaseAndDoubleByteCharacters) {
  struct Case {
    const char* text;
    const char* pattern;
    bool caseSensitive;
    int pos;
  } cases[] = {{"xAB", "ab", false, 2}, {"Ab", "ab", false, 1}, {"AB", "ab", true, 0}, {"ab", "ab", true, 1},
               {"", "", false, 0},      {"ab", "", false, 0}};
  for (const Case& c : cases) EXPECT_EQ(text::FindText(c.text, c.pattern, c.caseSensitive), c.pos) << c.text;
  // "ソ" is 83 5C: its trail byte is never the start of a match for a backslash.
  EXPECT_EQ(text::FindText(S("ソ"), "\\", true), 0);
  EXPECT_EQ(text::ReplaceEvery("abxAB", "ab", "Z", false), "ZxZ");
  EXPECT_EQ(text::ReplaceEvery("abxAB", "ab", "Z", true), "ZxAB");
}

// Slot 2 is on a locked layer, slot 3 has its element in state 10, and slot 4 has text but no
// element. A scan includes its start slot: from 2 it passes over 2 and 3 and gives 4, from 5 it
// gives 5, and from 6 nothing is left, so -1.
TEST_F(SearchTest, StepsSkipLockedTextsAndFindTextsWithoutElements) {
  Put(1, 1, "one ab");
  Put(2, 2, "locked ab").Layer = 7;
  sheets::Doc(1).LayerLocked[7] = 1;
  Put(3, 3, "held ab").State = 10;
  freedata::TextTable.At(4, 1) = "orphan ab";
  freedata::TextTable.UsedCount[1] = 4;
  Put(5, 5, "last ab");
  Search.SearchText = "AB";
  EXPECT_EQ(text::ScanTexts(1, 0), 1);
  EXPECT_EQ(text::ScanTexts(1, 2), 4);
  EXPECT_EQ(text::ScanTexts(1, 5), 5);
  EXPECT_EQ(text::ScanTexts(1, 6), -1);
  EXPECT_EQ(text::IsTextSearchLocked(2, 1), 1);
  EXPECT_EQ(text::IsTextSearchLocked(3, 1), 1);
  EXPECT_EQ(text::IsTextSearchLocked(4, 1), 0);
}

TEST_F(SearchTest, FoundTextScrollsNeverNegativeAndNeverDividesByZero) {
  Put(1, 1, "ab", 60000, 30000);
  sheets::SheetView& v = sheets::View(1);
  // With both values zero the call must still finish, ask for one scroll and note the element it
  // found.
  v.BlockPixels = 0;  // from a damaged file
  v.ZoomDivisor = 0;
  Search.SearchHitText = 1;
  // The hook is global, so it is put back before the counter it captures goes out of scope.
  const auto keep = text::Hooks.ApplyScrollPosition;
  int scrolled = 0;
  text::Hooks.ApplyScrollPosition = [&](int) { ++scrolled; };  // the repaint is not under test here
  text::ShowFoundText(1);
  text::Hooks.ApplyScrollPosition = keep;
  EXPECT_EQ(scrolled, 1);
  EXPECT_EQ(Search.FoundTextElement, 1);
  // SetZoom rebuilds the whole view, so the window size is set after it. The text lies 100 / 30 =
  // 3 pixels from the sheet's corner; moving it well inside a 600 by 400 window would take a
  // negative scroll, which is held at 0.
  SetZoom(30);
  v.ClientWidth = 600;
  v.ClientHeight = 400;
  Put(1, 1, "ab", 100, 100);
  text::ShowFoundText(1);
  EXPECT_EQ(v.ScrollColumn, 0);
  EXPECT_EQ(v.ScrollRow, 0);
  EXPECT_EQ(v.OriginX, 0);
}

// At zoom 10 the text's origin (1000, 2000) falls on pixel (100, 200). The arrow's outline starts
// there, and the square, 10 pixels a side, has its lower right corner there.
TEST_F(SearchTest, MarkIsRedArrowAndSquare) {
  Put(1, 1, "ab", 1000, 2000);
  rec.Clear();
  text::DrawFoundTextMark(1, 1, 1);
  bool polygon = false, square = false;
  for (const gdi::RecordedCall& c : rec.Log().calls) {
    // Each flag keeps the verdict on the last call of its name, so a different polygon or
    // rectangle drawn after the mark would turn it false.
    if (c.name == "Polygon") polygon = c.args == std::vector<int>{100, 200, 100, 180, 95, 185, 80, 170, 70, 180, 85, 195, 80, 200};
    if (c.name == "Rectangle") square = c.args == std::vector<int>{90, 190, 100, 200};
  }
  EXPECT_TRUE(polygon);
  EXPECT_TRUE(square);
  EXPECT_EQ(rec.GetBrush().style, gdi::BrushStyle::Clear);
}

TEST_F(SearchTest, PaletteSearchReplaceAndHistory) {
  textui::TDotForm* d = textui::CreateDotForm();
  Put(1, 1, "ab and AB");
  Put(2, 2, "cd");
  d->OpenReplacePalette();
  EXPECT_EQ(text::DotFormMode, 3);
  EXPECT_EQ(d->windowTitle(), QString::fromUtf8("文字列の置換"));
  d->ComboBox2->setEditText(QStringLiteral("ab"));
  d->ComboBox3->setEditText(QString());
  d->SpeedButton16->click();
  EXPECT_EQ(freedata::TextTable.At(1, 1), "ab and AB") << "an empty replacement does nothing";
  d->ComboBox3->setEditText(QStringLiteral("X"));
  int questions = 0;
  // The callback takes the place of the question to the user. One Yes covers a whole text: both
  // matches in slot 1 go with a single question.
  d->AskReplace = [&](const QString& q, bool all) {
    ++questions;
    EXPECT_TRUE(all);
    EXPECT_EQ(q, QString::fromUtf8("\"ab\" を置き換えますか"));
    return textui::TDotForm::Answer::Yes;
  };
  d->SpeedButton16->click();
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(freedata::TextTable.At(1, 1), "X and X");
  EXPECT_TRUE(sheets::Doc(1).Modified);
  asked.clear();
  d->SpeedButton16->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "\"ab\" は見つかりませんでした");
  // Enter pushes the history, duplicates kept.
  for (int i = 0; i < 3; ++i) QTest::keyClick(d->ComboBox2->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(Search.SearchHistory[0], "ab");
  EXPECT_EQ(Search.SearchHistory[2], "ab");
  EXPECT_EQ(d->ComboBox2->count(), 10);
  d->close();
  EXPECT_EQ(text::DotFormMode, 0);
  // The callback captures a local by reference and the form lives on, so it must be removed before
  // the test returns.
  d->AskReplace = nullptr;
}

TEST_F(SearchTest, ReplaceAllWithoutAskingAndCancel) {
  textui::TDotForm* d = textui::CreateDotForm();
  Put(1, 1, "ab");
  Put(2, 2, "xab");
  Put(3, 3, "ab").State = 10;
  d->OpenReplacePalette();
  d->ComboBox2->setEditText(QStringLiteral("ab"));
  d->ComboBox3->setEditText(QStringLiteral("Q"));
  d->AskReplace = [](const QString&, bool) { return textui::TDotForm::Answer::All; };
  answer = plat::MbAnswer::No;  // "置き換えの確認をしますか": no, replace without asking
  d->SpeedButton16->click();
  EXPECT_EQ(freedata::TextTable.At(1, 1), "Q");
  EXPECT_EQ(freedata::TextTable.At(2, 1), "xQ");
  EXPECT_EQ(freedata::TextTable.At(3, 1), "ab") << "a locked text is left";
  d->AskReplace = [](const QString&, bool) { return textui::TDotForm::Answer::Cancel; };
  Put(4, 4, "ab");
  // Starting again from 0 lets the scan reach slot 4, the one unlocked text that still holds "ab".
  // Cancel then closes the palette as well as ending the run.
  Search.SearchResumeIndex = 0;
  d->SpeedButton16->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(text::DotFormMode, 0);
  d->AskReplace = nullptr;
}

TEST_F(SearchTest, SearchModeNotFoundMessageAndResume) {
  textui::TDotForm* d = textui::CreateDotForm();
  Put(1, 1, "ab");
  d->OpenSearchPalette();
  EXPECT_EQ(text::DotFormMode, 2);
  d->ComboBox2->setEditText(QString());
  asked.clear();
  d->SpeedButton14->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "\"\" は見つかりませんでした");
  d->ComboBox2->setEditText(QStringLiteral("AB"));
  d->SpeedButton14->click();
  EXPECT_EQ(Search.SearchHitText, 1);
  EXPECT_EQ(Search.SearchResumeIndex, 2);
  d->CheckBox1->setChecked(true);
  d->ComboBox2->lineEdit()->clear();  // an edit, even back to the same text, starts again from 0
  QTest::keyClicks(d->ComboBox2->lineEdit(), QStringLiteral("AB"));
  // The return to 0 matters for the next check: from 2 the scan would miss slot 1 whatever the
  // case setting, and the message would prove nothing about case.
  EXPECT_EQ(Search.SearchResumeIndex, 0);
  asked.clear();
  d->SpeedButton14->click();
  EXPECT_EQ(asked.size(), 1u) << "case-sensitive AB is not in ab";
}

TEST_F(SearchTest, PointShapeAndRadiusOnSelectedPoints) {
  if (undo::UndoStore.records.empty()) undo::AllocateUndoStore(freedata::kMinFreeData);
  app::App.UndoWorkFolder = testenv::ScratchDir("text_points");
  freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i <= 3; ++i) {
    st.At(1, i) = freedata::BlankElement();
    // Elements 1 and 2 are points (kind 5) and 3 is a line (kind 1). All three are selected, so
    // only the kind decides which ones change.
    st.At(1, i).Kind = i == 3 ? 1 : 5;
    st.At(1, i).State = 1;
  }
  st.ElementCount[1] = 4;
  freeinput::Free.SelectedCount = 3;
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 100;
  textui::TDotForm* d = textui::CreateDotForm();
  d->ShowPointPalette();
  const int top = undo::UndoStore.UndoTop;
  d->ShapeButton[3]->click();
  EXPECT_EQ(st.At(1, 1).Param3, 3);
  EXPECT_EQ(st.At(1, 2).Param3, 3);
  EXPECT_EQ(st.At(1, 3).Param3, 0) << "only points change";
  // Two changed points take four undo records, and the line takes none.
  EXPECT_EQ(undo::UndoStore.UndoTop, top + 4);
  d->ComboBox1->setEditText(QString());
  QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("750"));
  // 750 is cut to 500, and the stored size follows the cut value: 750 itself would give 900.
  EXPECT_EQ(d->ComboBox1->currentText(), QStringLiteral("500"));
  EXPECT_EQ(st.At(1, 1).Param4, 600);  // 500 x 1200 x 1 div 100 div 10
  d->ComboBox1->setEditText(QString());
  QTest::keyClicks(d->ComboBox1->lineEdit(), QStringLiteral("x"));
  // Text that is no number falls back to 100, which at a scale of 1:100 makes 100 x 1200 / 100 /
  // 10 = 120.
  EXPECT_EQ(d->ComboBox1->currentText(), QStringLiteral("100"));
  EXPECT_EQ(text::PointSizeOf(100, 1), 120);
  // A negative radius is taken as 0.
  d->ComboBox1->setEditText(QStringLiteral("-40"));
  d->RadiusChanged();
  EXPECT_EQ(d->ComboBox1->currentText(), QStringLiteral("0"));
  EXPECT_EQ(st.At(1, 1).Param4, 0);
  d->close();
}

// The palette opened again is as wide as at its first opening, and the
// radius box of a palette just made keeps the place and size the palette
// gave it while the palette is shown (the box measures itself again some
// milliseconds after its items were filled in).
TEST_F(SearchTest, ThePointPaletteKeepsItsSizeWhenOpenedAgain) {
  textui::TDotForm d;
  d.ShowPointPalette();
  const QSize first = d.size();
  const QRect box = d.ComboBox1->geometry();
  EXPECT_EQ(box.height(), 20);
  // Waiting runs the event loop, so the box's delayed measuring can take place before the
  // comparison; compared at once, the check would come too early to see it.
  QTest::qWait(100);
  EXPECT_EQ(d.ComboBox1->geometry(), box) << "the radius box changed while the palette was shown";
  EXPECT_EQ(d.size(), first);
  d.close();
  d.ShowPointPalette();
  EXPECT_EQ(d.size(), first);
  EXPECT_EQ(d.ComboBox1->geometry(), box);
  d.close();
}

TEST_F(SearchTest, OneProgressViewThatTakesNoOtherInput) {
  {
    // The inner block sets the lifetime of the progress view: the form shows while `p` exists and
    // is hidden once it is destroyed. The test makes no form itself, so one must exist by the time
    // `p` is ready.
    files::ProgressWindow p(QString::fromUtf8("ファイルの保存"), QStringLiteral("plan"));
    textui::TDotForm* d = textui::DotForm();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("ファイルの保存"));
    EXPECT_EQ(p.Label1Text(), QStringLiteral("plan"));
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(d->CloseEnabled());
    d->close();
    EXPECT_TRUE(d->isVisible()) << "the close box does nothing while the work runs";
    p.SetRange(10);
    p.Step(5);
    EXPECT_EQ(d->ProgressBar1->value(), 5);
  }
  // The form outlives the progress view, so its close box and modality must be back to normal for
  // its next use.
  EXPECT_FALSE(textui::DotForm()->isVisible());
  EXPECT_TRUE(textui::DotForm()->CloseEnabled());
  EXPECT_EQ(textui::DotForm()->windowModality(), Qt::NonModal);
}

}  // namespace
}  // namespace texttest
