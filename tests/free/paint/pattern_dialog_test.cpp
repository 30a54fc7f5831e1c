// The pattern dialog driven as the user drives it, and the model changes
// behind it: what each button writes into the selection with its undo
// records, the bounds of typed values, palette mode, the image fill and
// its origin, the closing of curves, and the refusals that change nothing.
#include "free/paint/ui/paint_pat.h"

#include "../edit/edit_fixture.h"
#include "free/paint/pattern_apply.h"
#include "free/paint/pattern_settings.h"
#include "free/render/render_state.h"
#include "model/environment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using freepaint::Pattern;
using freepaint::TPaintPat;

class PatternDialog : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    Pattern = freepaint::PatternSettings{};
    freepaint::PatternPaletteMode = 0;
    freepaint::PaintPat = freepaint::PatternDialogState{};
    freepaint::Hooks = freepaint::PaintHooks{};
    TPaintPat::Service() = TPaintPat::Services{};
    sheets::Surfaces.CurrentSurface = 1;
    freerender::Render = freerender::RenderState{};
  }
  void TearDown() override {
    TPaintPat::Service() = TPaintPat::Services{};
    EditModel::TearDown();
  }
  // A hatched rectangle (kind 153) with pattern 10, selected or not.
  int Hatched(int state = 1) {
    const int i = Add(1, 153, 100, 100, 600, 400, state);
    El(1, i).Param3 = 10 + 20 * 100 + 1 * 10000 + 1000000;
    return i;
  }
  // A region run: header, three point elements, end.
  int Region(int32_t code, int state = 1) {
    const int h = Add(1, 180, 100, 100, 100, 100, state);
    El(1, h).Param1 = 500, El(1, h).Param2 = 500;
    for (int k = 0; k < 3; ++k) Add(1, 181, 100 + k, 200, 300, 300);
    Add(1, 182, 0, 0, 0, 0);
    El(1, h).Param5 = 5;
    El(1, h + 1).LineStyle = code;
    return h;
  }
  // The dialog on screen, opened for the current selection.
  std::unique_ptr<TPaintPat> Open() {
    auto f = std::make_unique<TPaintPat>();
    f->show();
    QCoreApplication::processEvents();
    return f;
  }
  static void Type(QComboBox* box, const char* text) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QString::fromUtf8(text));
    if (!*text) QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  }
};

TEST_F(PatternDialog, PatternButtonWritesEverySelectedShapeWithTwoRecordsEach) {
  const int a = Hatched(), b = Hatched(), idle = Hatched(0);
  freeinput::Free.SelectedCount = 2;
  const int top = H().UndoTop, group = H().UndoGroupId;
  auto f = Open();
  QTest::mouseClick(f->SpeedButton[3], Qt::LeftButton);
  for (int i : {a, b}) EXPECT_EQ(El(1, i).Param3 % 100, 3) << i;
  EXPECT_EQ(El(1, idle).Param3 % 100, 10);
  ASSERT_EQ(H().UndoTop, top + 4);
  const int ops[4] = {2, 3, 2, 3}, subjects[4] = {a, a, b, b};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Rec(top + k).Op, ops[k]);
    EXPECT_EQ(static_cast<int>(Rec(top + k).Subject), subjects[k]);
    EXPECT_EQ(Rec(top + k).GroupId, group);
  }
  EXPECT_EQ(undo::UndoCopy(top).Param3 % 100, 10);  // before
  EXPECT_EQ(undo::UndoCopy(top + 1).Param3 % 100, 3);  // after
  EXPECT_EQ(H().UndoGroupId, group + 1);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(freepaint::PaintPat.PatternApplied, 1);
  // The red colour button, then the background "無地".
  QTest::mouseClick(f->SpeedButton[28], Qt::LeftButton);
  EXPECT_EQ(El(1, a).Color, 0x0000FF);
  QTest::mouseClick(f->SpeedButton[44], Qt::LeftButton);
  EXPECT_EQ(El(1, a).LineStyle, 0x0000FF);
  QTest::mouseClick(f->SpeedButton[59], Qt::LeftButton);
  EXPECT_EQ(El(1, a).LineStyle, 20000000);
}

// Which elements a change reaches: never a locked one, only the first
// vertex of a curve chain, region fills with their own words, characters
// with their own packing; an image pattern reaches region fills only; a
// plain line gets its two records and no change.
TEST_F(PatternDialog, WhatEachKindTakes) {
  const int line = Add(1, 2, 0, 0, 100, 0, 1);
  const int locked = Hatched(10);
  const int v1 = Add(1, 158, 0, 0, 0, 0, 1), v2 = Add(1, 158, 10, 0, 0, 0, 1);
  El(1, v1).Param1 = 1, El(1, v2).Param1 = 2;
  El(1, v1).Param2 = El(1, v2).Param2 = 2;
  const int region = Region(3 + 20 * 100 + 10000 + 45 * 10000000);
  const int ch = Add(1, 50, 0, 0, 100, 100, 1);
  El(1, ch).Param3 = 42;
  const int shape = Hatched();
  freeinput::Free.SelectedCount = 6;
  Pattern.PatternNumber = 12;
  Pattern.PatternRotation = 30;
  Pattern.PatternColor = 0x123456;
  const int top = H().UndoTop;
  freepaint::ApplyPatternToSelection();
  EXPECT_EQ(El(1, locked).Param3 % 100, 10);
  EXPECT_EQ(El(1, v1).Param3, 12 + 2000 + 10000 + 1000000 + 300000000);
  EXPECT_EQ(El(1, v2).Param3, 0);
  EXPECT_EQ(El(1, region + 1).LineStyle, 12 + 2000 + 10000 + 1000000 + 300000000);
  EXPECT_EQ(El(1, region).Color, 0x123456);
  EXPECT_EQ(El(1, ch).Param3, 42 + 1200 + 200000 + 1000000 + 100000000);
  EXPECT_EQ(El(1, ch).Param5, 0x123456);
  EXPECT_EQ(El(1, line).Param3, 0);
  EXPECT_EQ(El(1, shape).Param3 % 100, 12);
  // Line, first vertex, region, character, shape: two records each; the
  // region's pattern row two more, so that undo gives its hatch back.
  EXPECT_EQ(H().UndoTop, top + 12);
  const int row = top + 4;  // after the line's and the vertex's records
  EXPECT_EQ(static_cast<int>(Rec(row).Subject), region);
  EXPECT_EQ(static_cast<int>(Rec(row + 2).Subject), region + 1);
  EXPECT_EQ(Rec(row + 2).Op, undo::OpElementBefore);
  EXPECT_EQ(undo::UndoCopy(row + 2).LineStyle, 3 + 20 * 100 + 10000 + 45 * 10000000);
  EXPECT_EQ(Rec(row + 3).Op, undo::OpElementAfter);
  EXPECT_EQ(undo::UndoCopy(row + 3).LineStyle, 12 + 2000 + 10000 + 1000000 + 300000000);

  // The image pattern: the region keeps its rotation and gets its background
  // plus one; the shape is left alone and records nothing.
  Pattern.PatternNumber = 25;
  El(1, region).LineStyle = 20000000;
  const int before = H().UndoTop;
  freepaint::ApplyPatternToSelection();
  EXPECT_EQ(El(1, shape).Param3 % 100, 12);
  EXPECT_EQ(El(1, region + 1).LineStyle, 25 + 2000 + 10000 + 1000000 + 300000000);
  EXPECT_EQ(El(1, region).LineStyle, 20000001);
  EXPECT_EQ(H().UndoTop, before + 8);  // line, region and its pattern row, character
}

// The undo store holds 11,000 records: a selection that needs more is
// refused as a whole and nothing changes.
TEST_F(PatternDialog, RefusedReservationChangesNothing) {
  for (int k = 0; k < 5600; ++k) Hatched();
  freeinput::Free.SelectedCount = 5600;
  Pattern.PatternNumber = 4;
  const int top = H().UndoTop;
  const freepaint::ApplyOutcome o = freepaint::ApplyPatternToSelection();
  EXPECT_TRUE(o.refused);
  EXPECT_EQ(H().UndoTop, top);
  for (int i = 1; i < Count(1); ++i) ASSERT_EQ(El(1, i).Param3 % 100, 10) << i;
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

TEST_F(PatternDialog, TypedValuesAreBoundedAndShownAgain) {
  const int a = Hatched();
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = a;
  auto f = Open();
  struct Case {
    QComboBox* box;
    const char* typed;
    const char* shown;
    int stored;
    int field;  // 0 spacing, 1 width, 2 rotation
  };
  const Case cases[] = {
      {f->ComboBox1, "150", "99", 99, 0}, {f->ComboBox1, "0", "1", 1, 0},   {f->ComboBox1, "abc", "20", 20, 0},
      {f->ComboBox1, "", "20", 20, 0},    {f->ComboBox2, "25", "20", 20, 1}, {f->ComboBox2, "-4", "1", 1, 1},
      {f->ComboBox3, "-90", "-90", 90, 2}, {f->ComboBox3, "-1", "-1", 179, 2}, {f->ComboBox3, "-400", "-400", 140, 2},
  };
  for (const Case& c : cases) {
    Type(c.box, c.typed);
    const freepaint::HatchPatternCode h = freepaint::DecodePatternCode(El(1, a).Param3);
    const int stored = c.field == 0 ? h.spacing : c.field == 1 ? h.width : h.rotation;
    EXPECT_EQ(stored, c.stored) << c.typed;
    if (c.field != 2) {
      EXPECT_EQ(c.box->currentText().toStdString(), c.shown) << c.typed;
    }
  }
  // A stored rotation of 135 is shown as -45 the next time.
  El(1, a).Param3 = 10 + 2000 + 10000 + 1000000 + 135 * 10000000;
  f = Open();
  EXPECT_EQ(f->ComboBox3->currentText().toStdString(), "-45");
  EXPECT_EQ(Pattern.PatternRotation, 135);
}

// Closing the dialog gives the defaults back in element mode; palette mode
// changes only the defaults and repaints the palette's sample.
TEST_F(PatternDialog, ElementModeRestoresTheDefaultsAndPaletteModeKeepsThem) {
  const int a = Hatched();
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = a;
  {
    auto f = Open();
    QTest::mouseClick(f->SpeedButton[5], Qt::LeftButton);
    QTest::mouseClick(f->SpeedButton[58], Qt::LeftButton);
  }
  EXPECT_EQ(Pattern.PatternNumber, 10);
  EXPECT_EQ(El(1, a).Param3 % 100, 5);

  int samples = 0;
  freepaint::Hooks.DrawPatternSample = [&] { ++samples; };
  freepaint::PatternPaletteMode = 1;
  const int top = H().UndoTop;
  {
    auto f = Open();
    EXPECT_FALSE(f->SpeedButton[25]->isEnabled());
    QTest::mouseClick(f->SpeedButton[7], Qt::LeftButton);
    QTest::mouseClick(f->SpeedButton[58], Qt::LeftButton);
  }
  EXPECT_EQ(Pattern.PatternNumber, 7);
  EXPECT_EQ(El(1, a).Param3 % 100, 5);
  EXPECT_EQ(H().UndoTop, top);
  EXPECT_EQ(samples, 1);
  EXPECT_EQ(freepaint::PatternPaletteMode, 0);
}

TEST_F(PatternDialog, FramePressAppliesOnPressAndOnceMoreWhenItChecks) {
  const int a = Hatched();
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = a;
  auto f = Open();
  const int group = H().UndoGroupId;
  QTest::mouseClick(f->RadioButton2, Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(freepaint::DecodePatternCode(El(1, a).Param3).frame, 0);
  EXPECT_EQ(H().UndoGroupId, group + 2);
}

// Several selected: the values come from the last selected region fill.
TEST_F(PatternDialog, OpeningTakesTheLastSelectedRegion) {
  Region(4 + 30 * 100 + 2 * 10000 + 1000000);
  const int second = Region(8 + 40 * 100 + 3 * 10000);
  Hatched();
  freeinput::Free.SelectedCount = 3;
  auto f = Open();
  EXPECT_EQ(Pattern.PatternNumber, 8);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, second);
  EXPECT_EQ(f->ComboBox1->currentText().toStdString(), "40");
  EXPECT_TRUE(f->RadioButton2->isChecked());
  EXPECT_TRUE(f->SpeedButton[8]->isChecked());
  EXPECT_TRUE(f->SpeedButton[25]->isEnabled());
}

// The image fill: a readable image is copied into the work folder under a
// free slot; a large one, an unreadable one or a cancel keep the previous
// pattern, with a clear message where there is something to say.
TEST_F(PatternDialog, ImageFillStoresTheTileInTheWorkFolder) {
  const int r = Region(10 + 2000 + 10000 + 1000000);
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = r;
  const QString dir = testenv::ScratchDir("tiles");
  QImage tile(8, 6, QImage::Format_RGB32);
  tile.fill(qRgb(10, 200, 30));
  ASSERT_TRUE(tile.save(dir + "/tile.png"));
  QImage big(1001, 4, QImage::Format_RGB32);
  big.fill(0);
  ASSERT_TRUE(big.save(dir + "/big.png"));
  testenv::WriteBytes(dir + "/notes.png", "not a picture");
  sheets::Doc(1).ImageUsed[0] = 1;  // slot 0 is taken
  QString choice;
  TPaintPat::Service().ChooseImageFile = [&] { return choice; };
  auto f = Open();
  struct Case {
    const char* file;
    bool stored;
    const char* message;
  };
  const Case cases[] = {{"", false, nullptr},
                        {"big.png", false, "扱えるビットマップの幅と高さは1000×1000ピクセル以下です。"},
                        {"notes.png", false, "この画像ファイルは読み込めない形式です。"},
                        {"tile.png", true, nullptr}};
  for (const Case& c : cases) {
    messages.clear();
    choice = *c.file ? dir + "/" + c.file : QString();
    QTest::mouseClick(f->SpeedButton[25], Qt::LeftButton);
    if (c.message) {
      ASSERT_EQ(messages.size(), 1u) << c.file;
      EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << c.file;
    } else {
      EXPECT_TRUE(messages.empty()) << c.file;
    }
    EXPECT_EQ(El(1, r + 1).LineStyle % 100, c.stored ? 25 : 10) << c.file;
    EXPECT_EQ(f->Panel2->isHidden(), c.stored) << c.file;
  }
  EXPECT_EQ(El(1, r + 1).Color, 1);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(d.ImageUsed[1], 1);
  const QString stored = QString::fromStdString(d.ImageName[1]);
  EXPECT_TRUE(stored.startsWith(app::App.SurfaceWorkFolder[1] + "/")) << stored.toStdString();
  EXPECT_EQ(QImage(stored).pixel(0, 0), qRgb(10, 200, 30));
}

// The origin of an image-filled region moves by the step in window pixels,
// records undo and marks the drawing changed; a plain click moves twice.
// Anything but such a region, or a locked one, is left alone.
TEST_F(PatternDialog, ImageOriginNudge) {
  const int r = Region(25 + 2000 + 10000 + 1000000);
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = r;
  auto f = Open();
  ASSERT_TRUE(f->Panel2->isHidden());
  QTest::mouseClick(f->RadioButton4, Qt::LeftButton, {}, QPoint(5, 8));  // five pixels
  const int top = H().UndoTop;
  QTest::mouseClick(f->RightBtn, Qt::LeftButton);
  EXPECT_EQ(El(1, r + 2).Color, 2 * 5 * 10);
  QTest::mouseClick(f->UpBtn, Qt::LeftButton);
  EXPECT_EQ(El(1, r + 3).Color, -2 * 5 * 10);
  EXPECT_EQ(H().UndoTop, top + 8);
  EXPECT_EQ(Rec(top).Op, undo::OpElementBefore);
  EXPECT_EQ(static_cast<int>(Rec(top).Subject), r + 2);
  EXPECT_TRUE(sheets::Doc(1).Modified);

  El(1, r).State = 10;
  EXPECT_FALSE(freepaint::NudgeRegionImage(4));
  El(1, r).State = 1;
  El(1, r + 1).LineStyle = 10 + 2000 + 10000;  // no longer an image fill
  EXPECT_FALSE(freepaint::NudgeRegionImage(4));
  freeedit::Edit.LastPickedElement = Hatched();
  EXPECT_FALSE(freepaint::NudgeRegionImage(4));
  EXPECT_EQ(El(1, r + 2).Color, 100);
}

// Closing a selected polyline through the check box: the closing mode is
// written with undo and the drawing is marked changed; the arrow closing
// gets its bulge point one block right of the chord.
TEST_F(PatternDialog, ClosingCurves) {
  int first = 0;
  for (int k = 1; k <= 4; ++k) {
    const int i = Add(1, 8, k == 4 ? 1000 : 0, 0, 0, 0, 1);
    El(1, i).Param1 = k;
    El(1, i).Param2 = 4;
    if (k == 1) first = i;
  }
  El(1, first + 3).X1 = 2400;
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = first;
  auto f = Open();
  ASSERT_FALSE(f->CheckBox2->isHidden());
  ASSERT_FALSE(f->CheckBox3->isHidden());
  const int top = H().UndoTop;
  QTest::mouseClick(f->CheckBox2, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_EQ(El(1, first + 2).Param3, 1);
  EXPECT_EQ(H().UndoTop, top + 2);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  QTest::mouseClick(f->CheckBox3, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_EQ(El(1, first + 2).Param3, 2);
  EXPECT_EQ(El(1, first + 2).X2, 1200);
  EXPECT_EQ(El(1, first + 2).Y2, 1200);  // below a chord drawn left to right
  El(1, first).State = 10;
  EXPECT_FALSE(freepaint::SetClosingMode(0));
  EXPECT_EQ(El(1, first + 2).Param3, 2);
}

}  // namespace
