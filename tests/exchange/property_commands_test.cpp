// The property and colour commands on the selection: what each writes into
// the selected elements, which elements they leave alone, the undo records
// they push and what undo brings back, the part-making refusals, and the
// erase-then-draw calls each changed element gets.
#include "model/basic_colors.h"
#include "exchange/property_commands.h"
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "platform/message_box.h"
#include "platform/recording_canvas.h"
#include "undo/undo_fixture.h"
#include "free/edit/undo_replay.h"

#include <string>
#include <vector>

namespace {

using freedata::FreeDataElement;

// Fixture for the selection commands: sheet 1 is current, nothing is selected or picked, and
// message boxes are captured rather than shown. Table-driven tests call SetUp again inside their
// loops, so each case starts from a fresh model and an empty undo store.
class PropertyTest : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    sheets::CurrentSurface() = 1;
    freeinput::Free = freeinput::FreeModeState{};
    freeedit::Edit.LastPickedElement = 0;
    app::Live = app::LiveSettings{};
    messages.clear();
    // The responder captures this fixture by pointer, so TearDown has to unhook it before the
    // fixture is destroyed. Answering Ok lets a refused command return.
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    // A test may have pointed this slot at a canvas on its own stack, which no longer exists once
    // the test body ends.
    block::TargetCanvases.Sheet[1] = nullptr;
    plat::SetMessageResponder(nullptr);
  }
  // A selected element of the kind; its words 4.. from the list.
  int Sel(uint8_t kind, std::vector<int32_t> words = {}, int8_t state = 1) {
    const int i = Add(1, kind, 0, 0, 1000, 1000);
    // The list starts at word 4. The tests also reach these words by name: word 4 is Param1, 6 is
    // Param3, 8 is LineStyle, 9 is Color and 10 is Param5.
    for (size_t k = 0; k < words.size(); ++k) El(1, i).Word(static_cast<int>(4 + k)) = words[k];
    El(1, i).State = state;
    // The selected count is kept by hand next to the element states. State 0 is unselected and
    // state 10 is locked, so neither is counted.
    if (state >= 1 && state != 10) freeinput::Free.SelectedCount += 1;
    return i;
  }
  // Lists the op codes in the order they were pushed. Records start at 1 and UndoTop is one past
  // the last, so an empty store gives an empty list.
  std::vector<int> Ops() const {
    std::vector<int> out;
    for (int t = 1; t < undo::UndoStore.UndoTop; ++t) out.push_back(undo::UndoStore.Record(t).Op);
    return out;
  }
  std::vector<QString> messages;
};

TEST_F(PropertyTest, FillOnAndOffRewriteKindsAndSwitches) {
  struct Case {
    const char* what;
    int mode;
    uint8_t kind;
    std::vector<int32_t> words;  // words 4..8 before
    uint8_t kindAfter;
    std::vector<int32_t> after;  // words 4..8 after
  };
  // Fill is held in different places depending on the kind: in the kind number itself (3 and 103),
  // in a switch (word 5 of kind 27), or in a code (word 6 of kind 45, word 8 of kind 107). The
  // pairs are not all 100 apart: 21 fills to 120, while 121 unfills to 21. An arrow already at 13
  // must not be raised again.
  const Case cases[] = {
      {"rectangle filled", 1, 3, {0, 0, 0, 0, 0}, 103, {0, 0, 0, 0, 0}},
      {"filled rectangle unfilled, dashes gone", 0, 103, {0xFF, 0, 0, 0, 21}, 3, {0, 0, 0, 0, 0}},
      {"unfilled rectangle stays, line made solid", 0, 3, {0, 0, 0, 0, 13}, 3, {0, 0, 0, 0, 0}},
      {"ellipse 21 filled as 120", 1, 21, {0, 0, 0, 0, 0}, 120, {0, 0, 0, 0, 0}},
      {"121 unfilled as 21", 0, 121, {0, 0, 0, 0, 0}, 21, {0, 0, 0, 0, 0}},
      {"rotated ellipse switch", 1, 27, {0, 0, 0, 0, 0}, 27, {0, 1, 0, 0, 0}},
      {"block arrow 3 -> 13", 1, 45, {0, 0, 3, 0, 0}, 45, {0, 0, 13, 0, 0}},
      {"block arrow 13 stays", 1, 45, {0, 0, 13, 0, 0}, 45, {0, 0, 13, 0, 0}},
      {"block arrow 13 -> 3", 0, 45, {0, 0, 13, 0, 0}, 45, {0, 0, 3, 0, 0}},
      {"107 unfilled is -1", 0, 107, {0, 0, 0, 0, 5}, 107, {0, 0, 0, 0, -1}},
      {"107 filled from -1", 1, 107, {0, 0, 0, 0, -1}, 107, {0, 0, 0, 0, 0}},
      {"hatched turned box 163 back to 63", 0, 163, {0, 0, 0, 0, 0}, 63, {0, 0, 0, 0, 0}},
      {"table untouched", 1, 3, {200003, 0, 0, 0, 0}, 3, {200003, 0, 0, 0, 0}},
      {"image untouched", 1, 99, {0, 0, 0, 0, 0}, 99, {0, 0, 0, 0, 0}},
      {"kinds 71..99 untouched", 0, 80, {0, 0, 0, 0, 7}, 80, {0, 0, 0, 0, 7}},
      {"other mode changes nothing", 2, 3, {0, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    const int i = Sel(c.kind, c.words);
    exchange::SetSelectionFillMode(c.mode);
    EXPECT_EQ(El(1, i).Kind, c.kindAfter) << c.what;
    for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(El(1, i).Word(static_cast<int>(4 + k)), c.after[k]) << c.what << " word " << 4 + k;
  }
}

TEST_F(PropertyTest, FillOnSplineTouchesOnlyTheChainHead) {
  const int a = Sel(8, {1, 3, 0});
  const int b = Sel(8, {2, 3, 0});
  // Sel counted both records, but a chain stands for one selected object.
  freeinput::Free.SelectedCount = 1;
  exchange::SetSelectionFillMode(1);
  EXPECT_EQ(El(1, a).Param3, 1);
  EXPECT_EQ(El(1, b).Param3, 0);
  EXPECT_EQ(Ops(), (std::vector<int>{2, 3}));  // only the head is recorded
}

TEST_F(PropertyTest, UndoRecordsBelowAndFromTheThreshold) {
  // Nine and ten sit on either side of the threshold. Up to nine elements give a pair of records
  // apiece, ops 2 and 3, so 9 makes 18; ten are covered by one 240 and 241 pair however many
  // elements changed.
  for (int n : {9, 10}) {
    SetUp();
    for (int k = 0; k < n; ++k) Sel(3);
    const int group = undo::UndoStore.UndoGroupId;
    exchange::SetSelectionFillMode(1);
    const std::vector<int> ops = Ops();
    if (n == 9) {
      ASSERT_EQ(ops.size(), 18u);
      for (size_t k = 0; k < ops.size(); ++k) EXPECT_EQ(ops[k], k % 2 ? 3 : 2);
    } else {
      EXPECT_EQ(ops, (std::vector<int>{240, 241}));
    }
    // The whole command is one undo group in both forms, which is why a single UndoStep is enough
    // below.
    EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
    EXPECT_TRUE(sheets::Doc(1).Modified);
    // One undo step brings every rectangle back.
    undo::UndoStep();
    for (int i = 1; i <= n; ++i) EXPECT_EQ(El(1, i).Kind, 3) << n << " element " << i;
  }
}

TEST_F(PropertyTest, EachChangedElementIsErasedThenDrawn) {
  const int i = Sel(3);
  Sel(3, {}, 10);  // locked: left alone
  gdi::RecordingCanvas rec(200, 200);
  block::TargetCanvases.Sheet[1] = &rec;
  // With a divisor of 10 and the origin at 0, the 1000-unit box becomes 100 pixels wide. The log
  // shows 101 because a GDI rectangle leaves out its right and bottom edges.
  sheets::View(1).ZoomDivisor = 10;
  sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
  sheets::View(1).ClientWidth = sheets::View(1).ClientHeight = 200;
  exchange::SetSelectionLineStyle(2);
  // Erased in the paper colour, then drawn in its new dashes; the locked
  // element in the same place is not touched.
  const std::string log = rec.Text();
  // rfind with position 0 tests for a prefix, so the erasing pen must be the very first thing
  // logged.
  EXPECT_EQ(log.rfind("Pen 0xFFFFFF 1 Solid Copy\n", 0), 0u) << log;
  // The one Rectangle is the erase. The dashed outline is made of separate line pieces, so a
  // second Rectangle would mean that the locked element was painted too.
  EXPECT_EQ(rec.Log().Count("Rectangle"), 1u) << log;
  const size_t erased = log.find("Rectangle 0,0,101,101\n"), dashed = log.find("LineTo 12,0\nMoveTo 24,0\n");
  // Both searches must succeed before the order is compared: npos is the largest size_t, so a
  // missing dash run would otherwise pass as coming later.
  ASSERT_NE(erased, std::string::npos) << log;
  ASSERT_NE(dashed, std::string::npos) << log;
  EXPECT_LT(erased, dashed);
  EXPECT_EQ(El(1, i).LineStyle, 2);
}

TEST_F(PropertyTest, NothingSelectedStillEndsOneStep) {
  Sel(3, {}, 0);
  const int group = undo::UndoStore.UndoGroupId;
  exchange::SetSelectionLineWidth(7);
  // The group number advances even though no record was pushed, unlike a refused command, which
  // leaves it alone.
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group + 1);
  EXPECT_TRUE(Ops().empty());
}

TEST_F(PropertyTest, LineStyleKeepsPitchAndClearsChainTails) {
  const int a = Sel(2, {0, 0, 0, 0, 13});
  const int b = Sel(2, {0, 0, 0, 0, 13});
  // Word 4 is the position in the chain, so 1 marks the head and 2 a follower. The sweep over
  // followers reaches unselected chains as well, but not locked elements.
  const int head = Sel(7, {1, 2, 0, 0, 11}, 0);  // an unselected chain
  const int tail = Sel(7, {2, 2, 0, 0, 4}, 0);
  const int locked = Sel(7, {2, 2, 0, 0, 4}, 10);
  exchange::SetSelectionLineStyle(2);
  // The tens digit is the pitch and the units digit the style: 13 with style 2 becomes 12.
  EXPECT_EQ(El(1, a).LineStyle, 12);
  exchange::SetSelectionLineStyle(5);
  // Style 5 keeps the pitch but leaves 0 in the units, so 12 becomes 10.
  EXPECT_EQ(El(1, a).LineStyle, 10);
  EXPECT_EQ(El(1, b).LineStyle, 10);
  EXPECT_EQ(El(1, head).LineStyle, 11);
  EXPECT_EQ(El(1, tail).LineStyle, 0);
  EXPECT_EQ(El(1, locked).LineStyle, 4);
}

TEST_F(PropertyTest, WidthOnAPartMakingSheet) {
  sheets::Doc(1).PartMaking = true;
  // On a part-making sheet the colour word of a line also carries the width: 4 * 100000000 + 255.
  // Setting width 7 replaces the leading part and keeps 255.
  const int line = Sel(2, {0, 0, 0, 0, 0, 400000255});
  const int circle = Sel(110, {0, 0, 0, 0, 0, 400000255});
  const int chord = Sel(151, {0, 0, 0, 0, 0, 400000255});
  exchange::SetSelectionLineWidth(7);
  EXPECT_EQ(El(1, line).Color, 700000255);
  EXPECT_EQ(El(1, circle).Color, 700000255);
  // Kind 151 takes the new width index, but its colour word is not repacked.
  EXPECT_EQ(El(1, chord).Color, 400000255);
  EXPECT_EQ(El(1, chord).WidthIndex, 7);
  // A width whose packed word would not fit keeps the colour word whole.
  exchange::SetSelectionLineWidth(30);
  // 30 * 100000000 is 3000000000, above the int32 limit of 2147483647, so the word keeps its
  // former width part while WidthIndex moves on to 30.
  EXPECT_EQ(El(1, line).Color, 700000255);
  EXPECT_EQ(El(1, line).WidthIndex, 30);
}

TEST_F(PropertyTest, LinkedLineRefusesWidthAndColours) {
  sheets::Doc(1).PartMaking = true;
  const int free = Sel(2, {0, 0, 0, 0, 0, 0});
  // One linked line, marked by this colour word, is enough to refuse the command for the whole
  // selection, including the ordinary line before it.
  Sel(2, {0, 0, 0, 0, 0, 20000002});
  const int group = undo::UndoStore.UndoGroupId;
  exchange::SetSelectionLineWidth(9);
  exchange::SetSelectionLineColor(2);
  exchange::SetSelectionFillColor(0xFF);
  EXPECT_EQ(El(1, free).WidthIndex, 4);
  EXPECT_EQ(El(1, free).Color, 0);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("線幅の変更はできません")));
  EXPECT_TRUE(messages[1].contains(QStringLiteral("色の変更はできません")));
  // A refusal happens before any undo work: no step is ended and no record is pushed.
  EXPECT_EQ(undo::UndoStore.UndoGroupId, group);
  EXPECT_TRUE(Ops().empty());
}

TEST_F(PropertyTest, LineColourCodes) {
  // Set once ahead of the loop, so it must survive the repeated SetUp calls.
  app::Environment.ExMPEN[2] = 0x123456;
  struct Case {
    int code;
    bool value;
    int32_t line, character;  // word 9 of a line, word 10 of a character
  };
  // Code 18 splits by kind: the line stores the reference value 30000003, while the character
  // stores the colour looked up in ExMPEN[2]. Code 24 leaves both colours at 77, and with value
  // set the code is itself the colour.
  const Case cases[] = {
      {2, false, 0x0000FF, 0x0000FF},      {13, false, 0x808040, 0x808040}, {-3, false, 0, 0},
      {18, false, 30000003, 0x123456},     {24, false, 77, 77},             {0xABCDEF, true, 0xABCDEF, 0xABCDEF},
  };
  for (const Case& c : cases) {
    SetUp();
    const int line = Sel(2, {0, 0, 0, 0, 0, 77});
    const int ch = Sel(50, {0, 0, 0, 0, 0, 96, 77});
    exchange::SetSelectionLineColor(c.code, c.value);
    EXPECT_EQ(El(1, line).Color, c.line) << c.code;
    EXPECT_EQ(El(1, ch).Param5, c.character) << c.code;
    EXPECT_EQ(El(1, ch).Color, 96) << "the font code stays";
    // Two elements with two records apiece make four, whether or not the colour changed.
    EXPECT_EQ(Ops().size(), 4u) << "code 24 still records";
  }
}

TEST_F(PropertyTest, LineColourOnPartMakingKeepsTheWidthPart) {
  sheets::Doc(1).PartMaking = true;
  const int a = Sel(2, {0, 0, 0, 0, 0, 400000000});
  exchange::SetSelectionLineColor(2);
  EXPECT_EQ(El(1, a).Color, 400000255);
  exchange::SetSelectionLineColor(0x00FF00, true);
  // 0x00FF00 is 65280, which replaces the earlier 255 instead of being added to it: 400000000 +
  // 65280.
  EXPECT_EQ(El(1, a).Color, 400065280);
}

TEST_F(PropertyTest, WhiteOutlinedFilledBoxKeepsItsOutline) {
  // A white colour word on kind 103 blocks the line colour but not the fill, which lives in word
  // 4.
  const int a = Sel(103, {0, 0, 0, 0, 0, 0xFFFFFF});
  exchange::SetSelectionLineColor(2);
  exchange::SetSelectionFillColor(0x00FF00);
  EXPECT_EQ(El(1, a).Color, 0xFFFFFF);
  EXPECT_EQ(El(1, a).Param1, 0x00FF00);
}

TEST_F(PropertyTest, FillColourTargets) {
  struct Case {
    const char* what;
    uint8_t kind;
    std::vector<int32_t> words;  // words 4..
    int word;                    // the word that takes the colour, 0 none
    size_t records;
  };
  // The colour's word depends on the kind, and some kinds take it only when already filled: kind 3
  // needs word 6 set. The plain line shows that records can be pushed for an element that does not
  // change.
  const Case cases[] = {
      {"wall", 2, {1, 50, 0}, 6, 2},
      {"plain line redrawn unchanged", 2, {0, 0, 0}, 0, 2},
      {"filled rectangle 3", 3, {0, 0, 1}, 7, 2},
      {"unfilled rectangle 3 skipped", 3, {0, 0, 0}, 0, 0},
      {"filled arrow", 45, {0, 0, 13}, 7, 2},
      {"rotated ellipse", 27, {0, 1, 0}, 6, 2},
      {"103", 103, {0, 0, 0}, 4, 2},
      {"110", 110, {0, 0, 0}, 6, 2},
      {"151", 151, {0, 0, 0, 0, 0}, 8, 2},
      {"a circle outline takes none", 10, {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    const int i = Sel(c.kind, c.words);
    const FreeDataElement before = El(1, i);
    exchange::SetSelectionFillColor(0x00AA00);
    FreeDataElement expect = before;
    if (c.word) expect.Word(c.word) = 0x00AA00;
    // Comparing the whole element also catches a colour written into the wrong word.
    EXPECT_EQ(El(1, i), expect) << c.what;
    EXPECT_EQ(Ops().size(), c.records) << c.what;
  }
}

TEST_F(PropertyTest, FillColourOfASplineGoesToItsSecondRecordAndUndoes) {
  const int a = Sel(8, {1, 3, 0});
  const int b = Sel(8, {2, 3, 0});
  const int c = Sel(8, {3, 3, 0});
  freeinput::Free.SelectedCount = 1;
  exchange::SetSelectionFillColor(0x0000AA);
  // Param3 means different things along a chain: in the head it is the fill switch, in the second
  // record the fill colour.
  EXPECT_EQ(El(1, b).Param3, 0x0000AA);
  EXPECT_EQ(El(1, a).Param3, 0);
  EXPECT_EQ(El(1, c).Param3, 0);
  undo::UndoStep();
  EXPECT_EQ(El(1, b).Param3, 0);
}

TEST_F(PropertyTest, CircleEdgeAndShadow) {
  const int circle = Sel(10);
  const int rect = Sel(3);
  exchange::SetSelectionCircleEdge(2, 30, 12);
  // The three arguments are packed in decimal: 30 * 100000 + 12 * 100 + 2 = 3001202. The selected
  // rectangle is passed over.
  EXPECT_EQ(El(1, circle).Param1, 3001202);
  EXPECT_EQ(El(1, rect).Param1, 0);
  // The shadow goes to the last picked element, not to the selection, so the circle stays at 0
  // although it is selected too.
  freeedit::Edit.LastPickedElement = rect;
  exchange::SetElementShadow(1, 0, 5, 7, 5, 4);
  // One decimal digit per argument, with the last one leading: 4 * 1000 + 575.
  EXPECT_EQ(El(1, rect).Param4, 4575);
  EXPECT_EQ(El(1, circle).Param4, 0);
  exchange::SetElementShadow(0, 1, 5, 7, 5, 4);
  EXPECT_EQ(El(1, rect).Param4, 0);
}

// A plain test without the fixture, so it must detach its own canvases at the end.
TEST(BasicColours, ConversionsAndSheetPens) {
  EXPECT_EQ(exchange::ColorIndexToRGB(13), 0x808040u);
  EXPECT_EQ(exchange::RGBToColorIndex(0x808040), 13);
  // 16 is the answer for a colour outside the table, and converting 16 back gives black.
  EXPECT_EQ(exchange::RGBToColorIndex(0x808000), 16);
  EXPECT_EQ(exchange::ColorIndexToRGB(16), 0u);
  EXPECT_EQ(exchange::ColorIndexToRGB(-1), 0u);

  gdi::RecordingCanvas c1, c4;
  block::TargetCanvases.Sheet[1] = &c1;
  block::TargetCanvases.Sheet[4] = &c4;
  struct Case {
    int index;
    gdi::ColorRef painted;
    int recorded;  // -1: left as it was
  };
  // The sheet pen paints 13 as 0x808000, not the 0x808040 of the element colours. Indexes 25 and
  // -2 fall back to black and record 0, while 20 paints its colour without being recorded.
  const Case cases[] = {{13, 0x808000, 13}, {25, 0, 0}, {-2, 0, 0}, {20, 0xE1FFFF, -1}, {2, 0x0000FF, 2}};
  for (const Case& c : cases) {
    // 5 is none of the expected results, so an index left alone can be told from one that was
    // written.
    block::SheetPens.SheetPenColorIndex = 5;
    block::SetSheetPenColor(c.index);
    EXPECT_EQ(c1.GetPen().color, c.painted) << c.index;
    EXPECT_EQ(c4.GetPen().color, c.painted) << c.index;
    EXPECT_EQ(block::SheetPens.SheetPenColorIndex, c.recorded < 0 ? 5 : c.recorded) << c.index;
  }
  block::SetSheetPenStyle(7);
  EXPECT_EQ(c1.GetPen().style, gdi::PenStyle::Solid);
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 0);
  block::SetCanvasBrushStyle(0);
  block::SetCanvasBrushStyle(3);
  EXPECT_EQ(c1.GetBrush().style, gdi::BrushStyle::Solid);
  EXPECT_EQ(block::SheetPens.BrushStyleCode, 0);
  block::SetSheetBrushColor(13);
  EXPECT_EQ(c4.GetBrush().color, 0x808000u);
  block::SetSheetBrushColor(40);
  EXPECT_EQ(c4.GetBrush().color, 0u);
  // Both canvases are locals, so the shared slots must not keep pointing at them after the test.
  block::TargetCanvases.Sheet[1] = block::TargetCanvases.Sheet[4] = nullptr;

  app::Live.CurrentColor = 30000003;
  // The no-match index 16 leaves the current colour as it was, instead of turning it black.
  exchange::SetCurrentColorFromIndex(16);
  EXPECT_EQ(app::Live.CurrentColor, 30000003);
  exchange::SetCurrentColorFromIndex(13);
  EXPECT_EQ(app::Live.CurrentColor, 0x808040);
}

}  // namespace
