// The font dialog's apply operations on selected characters and texts, and
// its size and pitch lists driven through the real window.
#include "model/app_state.h"
#include "model/undo_store.h"
#include "support/input_method.h"
#include "support/test_env.h"
#include "free/text_edit/font_apply.h"
#include "model/font_codes.h"
#include "text/font_settings.h"
#include "text/ui/font_form.h"
#include "text_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace texttest {
namespace {

// Applies font attributes to elements of kinds 50 and 51, which keep the same things in different
// fields. Kind 50 has its style in Param3, angle in Param4, colour in Param5 and face code in
// Color. Kind 51 has its style in Param5, angle in LineStyle, colour in Color and face code in
// Param2. The expectations below switch fields accordingly.
class FontApplyTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // The undo store outlives a single test, so the tests count records from the current UndoTop
    // and not from zero.
    if (undo::UndoStore.records.empty()) undo::AllocateUndoStore(freedata::kMinFreeData);
    app::App.UndoWorkFolder = testenv::ScratchDir("text_font");
    sheets::CurrentSurface() = 1;
    // Applying a colour writes back into these values, so they are reset to keep one test's choice
    // out of the next.
    text::FontAttributeValues = text::FontAttributes{};
  }
  // n selected elements of the kind at indexes 1 .. n.
  void Select(int n, uint8_t kind, int32_t style = 0) {
    freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i <= n; ++i) {
      freedata::FreeDataElement& e = st.At(1, i);
      e = freedata::BlankElement();
      e.Kind = kind;
      e.State = 1;
      e.Param1 = kind == 51 ? i : 0;
      (kind == 50 ? e.Param3 : e.Param5) = style;
    }
    // Index 0 is left alone and the count includes it: two selected elements at 1 and 2 make a
    // count of 3.
    st.ElementCount[1] = n + 1;
    freeinput::Free.SelectedCount = n;
  }
  freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }
};

// The style is a decimal word in which each attribute owns its digits, so a change must leave the
// other digits as they were.
TEST_F(FontApplyTest, BoldItalicAndPatternDigits) {
  Select(1, 50, 1210);
  // The value 100 is not added as it stands: for kind 50 it sets the last digit, 1210 to 1211, and
  // 0 clears it again.
  text::FontAttributeValues.bold = 100;
  text::ApplyFontAttributeToSelection(text::FontAttrBold);
  EXPECT_EQ(El(1).Param3, 1211);
  text::FontAttributeValues.bold = 0;
  text::ApplyFontAttributeToSelection(text::FontAttrBold);
  EXPECT_EQ(El(1).Param3, 1210);
  // Switching the pattern off clears the thousands and hundreds, 1210 to 10, and keeps the tens
  // and ones.
  text::ApplyFontAttributeToSelection(text::FontAttrPatternOff);
  EXPECT_EQ(El(1).Param3, 10);

  // For kind 51 italic is the hundreds digit, so 14011 becomes 14111. LineStyle and Color hold
  // this kind's angle and colour; 33 and 44 are there to show that a style change leaves them
  // alone.
  Select(1, 51, 14011);
  El(1).LineStyle = 33;
  El(1).Color = 44;
  text::FontAttributeValues.italic = 1000;
  text::ApplyFontAttributeToSelection(text::FontAttrItalic);
  EXPECT_EQ(El(1).Param5, 14111);
  EXPECT_EQ(El(1).LineStyle, 33);
  EXPECT_EQ(El(1).Color, 44);
  EXPECT_TRUE(sheets::Doc(1).Modified);
}

// Index 13 becomes 8421440, which is 0x808040 with blue in the high byte.
TEST_F(FontApplyTest, ColourIndexesBecomeColourValuesOnce) {
  Select(2, 50);
  text::FontAttributeValues.color = 13;
  text::ApplyFontAttributeToSelection(text::FontAttrColor);
  EXPECT_EQ(El(1).Param5, 8421440);
  EXPECT_EQ(El(2).Param5, 8421440);
  // The shared value now holds the colour itself and no longer the index, so an index has to be
  // set again before the next apply.
  EXPECT_EQ(text::FontAttributeValues.color, 8421440);
  // Index 18 takes its colour from the user's pens, here entry 2, rather than from a fixed list.
  app::Environment.ExMPEN[2] = 0x445566;
  Select(1, 51);
  text::FontAttributeValues.color = 18;  // PEN3
  text::ApplyFontAttributeToSelection(text::FontAttrColor);
  EXPECT_EQ(El(1).Color, 0x445566);
}

// Up to nine elements get a before and an after record each; from ten on, one pair of snapshot
// records covers the whole selection.
TEST_F(FontApplyTest, UndoRecordsBelowAndFromTheThreshold) {
  Select(9, 51);
  int top = undo::UndoStore.UndoTop;
  const int group = undo::UndoStore.UndoGroupId;
  text::FontAttributeValues.bold = 100;
  text::ApplyFontAttributeToSelection(text::FontAttrBold);
  EXPECT_EQ(undo::UndoStore.UndoTop, top + 18);
  for (int t = top; t < top + 18; ++t) {
    // Comparing parity with top makes the first record a "before" whether top is even or odd.
    EXPECT_EQ(undo::UndoStore.Record(t).Op, t % 2 == top % 2 ? undo::OpElementBefore : undo::OpElementAfter);
    EXPECT_EQ(undo::UndoStore.Record(t).GroupId, group);
  }
  // All 18 records carry the group id that was current before the call; the id then moves on, so
  // the next change starts a group of its own.
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
  Select(10, 51);
  top = undo::UndoStore.UndoTop;
  text::ApplyFontAttributeToSelection(text::FontAttrBold);
  // Stops the test here if the count is wrong, since the two checks below read exactly these
  // records.
  ASSERT_EQ(undo::UndoStore.UndoTop, top + 2);
  EXPECT_EQ(undo::UndoStore.Record(top).Op, undo::OpSnapBefore);
  EXPECT_EQ(undo::UndoStore.Record(top + 1).Op, undo::OpSnapAfter);
}

TEST_F(FontApplyTest, FaceAndRotationAreRecordedAndMarkTheDocument) {
  sheets::Doc(1).FileOpen = sheets::Doc(2).FileOpen = true;
  // Two open documents share a file name, so a face chosen in the first must also reach the
  // second's in-place text font.
  sheets::Doc(1).FileName = sheets::Doc(2).FileName = "same.kv2";
  Select(2, 50);
  // Makes the selection mixed, so one call has to write the face and the angle to different fields
  // for each element.
  El(2).Kind = 51;
  sheets::Doc(1).Modified = false;
  const int top = undo::UndoStore.UndoTop;
  text::ApplyFontNameToSelection(S("Impact"));
  EXPECT_EQ(El(1).Color, 207);
  EXPECT_EQ(El(2).Param2, 207);
  EXPECT_EQ(sheets::Doc(2).InPlaceTextFontCode, 207);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  // Two elements with a before and an after record each.
  EXPECT_EQ(undo::UndoStore.UndoTop, top + 4);
  text::ApplyRotationToSelection("90");
  EXPECT_EQ(El(1).Param4, 90);
  EXPECT_EQ(El(2).LineStyle, 90);
  EXPECT_EQ(text::Font.Angle, 90);
  // Empty text sets the angle to 0. Text that is not a number, such as "1a", also ends at 0 and is
  // not read as 1.
  text::ApplyRotationToSelection("");
  EXPECT_EQ(El(1).Param4, 0);
  text::ApplyRotationToSelection("1a");
  EXPECT_EQ(El(1).Param4, 0);
  EXPECT_EQ(text::Font.Angle, 0);
}

// The font dialog's face box takes a face name composed and committed
// through the input method; Enter applies it to the selected text.
TEST_F(FontApplyTest, TheFaceBoxTakesTheInputMethodsText) {
  Select(1, 51);
  sheets::Doc(1).Modified = false;
  textui::TFontForm0* f = textui::CreateFontForm0();
  f->show();
  QLineEdit* face = f->FontComboBox1->lineEdit();
  ASSERT_NE(face, nullptr);
  face->setFocus();
  // With everything selected, the committed text replaces the old face name instead of being
  // inserted into it.
  face->selectAll();
  // The first string is the composition in progress, the second the commit; the box must end up
  // with the second alone.
  imtest::ComposeAndCommit(face, "みんちょう", "ＭＳ 明朝");
  EXPECT_EQ(f->FontComboBox1->currentText(), QString::fromUtf8("ＭＳ 明朝"));
  QTest::keyClick(face, Qt::Key_Return);
  // Kind 51 stores a code, so it is turned back into a name for the comparison.
  EXPECT_EQ(text::FontNameFromCode(El(1).Param2), S("ＭＳ 明朝"));
  EXPECT_TRUE(sheets::Doc(1).Modified);
  f->hide();
}

// The steps build on each other: each choice starts from the size and pitch the one before it
// left.
TEST_F(FontApplyTest, SizeAndPitchListsOfTheWindow) {
  textui::TFontForm0* f = textui::CreateFontForm0();
  // Setting the index from code does not count as a user's choice in Qt, so the click handler is
  // called by hand. A text that is not in the list gives index -1 and empties the box.
  auto choose = [&](QComboBox* box, const QString& item) {
    box->setCurrentIndex(box->findText(item));
    if (box == f->SizeComboBox1) f->SizeComboBox1Click();
    else f->ComboBox2Click();
  };
  choose(f->SizeComboBox1, QString::fromUtf8("5×3@size"));
  EXPECT_EQ(f->ComboBox2->currentText(), QStringLiteral("1/10"));
  // The fixed size allows a single pitch, so the list is locked at 1/10; the next size unlocks it
  // and puts it back to 0.
  EXPECT_FALSE(f->ComboBox2->isEnabled());
  EXPECT_EQ(text::Font.FixedSize, 1);
  EXPECT_EQ(text::Font.Spacing, 1);
  choose(f->SizeComboBox1, QString::fromUtf8("3×4 size"));
  EXPECT_TRUE(f->ComboBox2->isEnabled());
  EXPECT_EQ(f->ComboBox2->currentText(), QStringLiteral("0"));
  // An A×B size is stored as A * 1000 + B * 100, so 3×4 gives 3400 and 6×6 gives 6600. A plain
  // number such as 48 is stored as it is, and the free size as 0.
  EXPECT_EQ(text::Font.FixedSize, 3400);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  choose(f->ComboBox2, QStringLiteral("-7/10"));
  // The pitch keeps the numerator of the tenths, sign included.
  EXPECT_EQ(text::Font.Spacing, -7);
  choose(f->SizeComboBox1, QStringLiteral("48"));
  EXPECT_EQ(text::Font.FixedSize, 48);
  EXPECT_EQ(text::Font.Spacing, -7) << "a size number keeps the pitch";
  choose(f->SizeComboBox1, QString::fromUtf8("6×6 size"));
  EXPECT_EQ(text::Font.FixedSize, 6600);
  choose(f->SizeComboBox1, QStringLiteral("free size"));
  EXPECT_EQ(text::Font.FixedSize, 0);
  EXPECT_EQ(freeinput::Free.InputStep, 0);
  EXPECT_EQ(f->SizeComboBox1->count(), 84);
  // The colour button "青緑" on a selected character.
  Select(1, 50);
  // Clicks the real button, so its connection to the apply routine is tested too; the colour is
  // the one index 13 gives.
  f->findChild<QToolButton*>(QStringLiteral("SpeedButton14"))->click();
  EXPECT_EQ(El(1).Param5, 8421440);
}

// The hints of the window: the tip shows the short part of a "short|long"
// hint, the status tip the long part (the window has no status line: it
// hands it to the main window's hint panel, see the program's tool window
// tests).
TEST_F(FontApplyTest, HintsOfTheWindow) {
  textui::TFontForm0* f = textui::CreateFontForm0();
  struct Case {
    QWidget* w;
    const char* tip;
    const char* hint;  // the long part; nullptr: none beyond the tip
  };
  // Finds a widget by its object name and gives nullptr when there is none, which the loop checks
  // before using it.
  auto named = [f](const char* n) { return f->findChild<QWidget*>(QString::fromLatin1(n)); };
  const Case cases[] = {
      {named("Label2"), "A×Bsize は１ブロックの中に横にA個、縦にB個入る大きさです。5×3 sizeは固定モードの文字に相当します。", nullptr},
      {f->SizeComboBox1, "A×Bsize は１ブロックの中に横にA個、縦にB個入る大きさです。 5×3 sizeは固定モードの文字に相当します。",
       nullptr},
      {named("Label4"), "文字幅に対する割合です。10/10は１文字分になります。", nullptr},
      {f->CheckBox3, "ブラシの設定に依存します", "フォントによってはペイントできないものがあります。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    QWidget* w = c.w;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip));
    // Rows without a long part check the tip alone; their status tip is left open.
    if (!c.hint) continue;
    EXPECT_EQ(w->statusTip(), QString::fromUtf8(c.hint));
  }
}

}  // namespace
}  // namespace texttest
