// Storing new elements: refusals, corner order, drawing settings, fills and
// patterns, walls, the sheet's capacity, the image clip, user-part links,
// undo records, and the in-place text entry that commits characters.
#include <QFile>
#include <QImage>

#include "edit_fixture.h"
#include "free/dims/paint_settings.h"
#include "free/paint/pattern_settings.h"
#include "free/edit/element_commit.h"
#include "free/edit/element_kinds.h"
#include "free/edit/in_place_text.h"
#include "free/feedback/rubber_band.h"
#include "free/input/free_input.h"
#include "free/edit/wall_joins.h"
#include "platform/sjis.h"
#include "free/edit/undo_replay.h"
#include "model/font_codes.h"
#include "text/font_settings.h"

namespace {

using freeedit::CommitFreeElement;

// Fixture for the commit tests. The elements, canvases and undo history come from EditModel; this
// class adds a reset of the three settings globals that the tests below write to.
class Commit : public EditModel {
 protected:
  // The base set-up runs first. Paint, Pattern and Font are then replaced by default-constructed
  // values, because a pattern, dimension width or writing direction set by one test would
  // otherwise still hold in the next.
  void SetUp() override {
    EditModel::SetUp();
    freedims::Paint = freedims::PaintSettings{};
    freepaint::Pattern = freepaint::PatternSettings{};
    text::Font = text::FontSettings{};
  }
};

// Table of commits on one sheet that keeps filling up, so each case compares with the count taken
// just before it and not with a fixed number.
TEST_F(Commit, RefusesWhatItCannotStoreAndOrdersBoxCorners) {
  struct Case {
    const char* what;
    int kind, x1, y1, x2, y2;
    bool stored;
    // The corners expected after storing. Refused cases leave them at 0, and the loop skips those
    // cases before it reads them.
    int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  };
  const Case cases[] = {
      {"character box without width", 50, 100, 100, 100, 500, false},
      {"character box without height", 50, 100, 100, 500, 100, false},
      {"text box without width is kept", 51, 100, 100, 100, 500, true, 100, 100, 100, 500},
      {"coordinate 900000 is kept", 2, 0, 0, 900000, 900000, true, 0, 0, 900000, 900000},
      {"x1 of 900001", 2, 900001, 0, 0, 0, false},
      {"y2 of 900001", 2, 0, 0, 0, 900001, false},
      {"negative coordinates", 2, -500, -600, 10, 10, true, -500, -600, 10, 10},
      {"rectangle dragged up and left", 3, 900, 800, 100, 200, true, 100, 200, 900, 800},
      {"line keeps its direction", 2, 900, 800, 100, 200, true, 900, 800, 100, 200},
      {"ellipse ordered", 20, 500, 500, 0, 0, true, 0, 0, 500, 500},
  };
  for (const Case& c : cases) {
    // Count is one above the number of stored elements: an empty sheet has 1. The value read
    // before a commit is therefore also the row that a new element at the end takes.
    const int before = Count(1);
    const bool ok = CommitFreeElement(1, c.kind, c.x1, c.y1, c.x2, c.y2, 0, 0, 0, 0);
    EXPECT_EQ(ok, c.stored) << c.what;
    EXPECT_EQ(Count(1), before + (c.stored ? 1 : 0)) << c.what;
    // A refused commit has no row of its own, so there is nothing further to look at.
    if (!c.stored) continue;
    const freedata::FreeDataElement& e = El(1, before);
    // The outer parentheses keep the preprocessor from splitting the braces at their commas into
    // extra macro arguments.
    EXPECT_EQ((std::array{e.X1, e.Y1, e.X2, e.Y2}), (std::array{c.sx1, c.sy1, c.sx2, c.sy2})) << c.what;
    EXPECT_EQ(e.State, 1) << c.what;
    EXPECT_EQ(e.Kind, c.kind) << c.what;
  }
}

TEST_F(Commit, TakesTheDrawingSettings) {
  app::Live.CurrentColor = 0x123456;
  app::Live.CurrentWidth = 7;
  block::SheetPens.SheetPenStyleCode = 7;
  sheets::Doc(2).WriteLayer = 42;
  ASSERT_TRUE(CommitFreeElement(2, 2, 0, 0, 100, 100, 0, 0, 0, 0));
  const freedata::FreeDataElement& e = El(2, 1);
  EXPECT_EQ(e.Color, 0x123456);
  EXPECT_EQ(e.WidthIndex, 7);
  EXPECT_EQ(e.LineStyle, 0);  // a style above 4 becomes solid ...
  EXPECT_EQ(block::SheetPens.SheetPenStyleCode, 0);  // ... and stays so
  EXPECT_EQ(e.Layer, 42);
  EXPECT_EQ(e.GroupNo, 0);

  // A fixed pen brings its own width; a dimension the dimension width.
  app::Live.CurrentColor = 30000003;
  // Entry 3 belongs to colour 30000003, the part above 30000000. The stored width must be this 12
  // and not the CurrentWidth of 7 set earlier.
  app::Live.FixedPenWidth[3] = 12;
  freedims::Paint.DimensionLineWidth = 5;
  ASSERT_TRUE(CommitFreeElement(2, 3, 0, 0, 100, 100, 0, 0, 0, 0));
  EXPECT_EQ(El(2, 2).WidthIndex, 12);
  // The fixed pen is still the current colour here, so a stored 5 shows that the dimension width
  // wins over the pen's 12.
  ASSERT_TRUE(CommitFreeElement(2, 70, 0, 0, 100, 100, 0, 0, 0, 0));
  EXPECT_EQ(El(2, 3).WidthIndex, 5);
  // Word 8 is the line style only below kind 130.
  block::SheetPens.SheetPenStyleCode = 3;
  // Style 3 lies within 0 to 4 and is stored as it is, unlike the 7 above.
  ASSERT_TRUE(CommitFreeElement(2, 2, 0, 0, 100, 100, 0, 0, 0, 0));
  EXPECT_EQ(El(2, 4).LineStyle, 3);
}

TEST_F(Commit, FillAndPatternWords) {
  app::Live.FillColor = 0x00FF00;
  freepaint::PatternSettings& p = freepaint::Pattern;
  p.PatternNumber = 5;
  p.PatternSpacing = 20;
  p.PatternLineWidth = 1;
  p.PatternFrame = 1;
  p.PatternColor = 0x0000FF;
  p.PatternBackColor = 20000000;
  ASSERT_TRUE(CommitFreeElement(1, 153, 0, 0, 100, 100, 0, 0, 0, 0));
  // The pattern settings are packed as decimal fields: number 5, spacing 20 times 100, line width
  // 1 times 10000 and frame 1 times 1000000, which gives 1012005. Without the frame the same
  // settings give 12005.
  EXPECT_EQ(El(1, 1).Param3, 5 + 20 * 100 + 1 * 10000 + 1 * 1000000);
  EXPECT_EQ(El(1, 1).Color, 0x0000FF);
  // For this kind word 8 carries the pattern's background colour, so a pen style must not
  // overwrite it.
  EXPECT_EQ(El(1, 1).LineStyle, 20000000);
  p.PatternFrame = 0;
  ASSERT_TRUE(CommitFreeElement(1, 153, 0, 0, 100, 100, 0, 0, 0, 0));
  EXPECT_EQ(El(1, 2).Param3, 5 + 20 * 100 + 1 * 10000);
  // With the frame off, the element gets colour 7 in place of the pattern colour.
  EXPECT_EQ(El(1, 2).Color, 7);

  struct Case {
    // w4 and w6 are passed as the first and third of the four trailing arguments. For some kinds
    // they decide whether a fill is stored: kind 45 takes the colour with 10 in w6 and does
    // without it at 0.
    int kind, w4, w6;
    int word;  // the word that takes the fill colour, -1 none
  };
  const Case cases[] = {{103, 0, 0, 4}, {104, 0, 0, 6}, {45, 0, 10, 7}, {45, 0, 0, -1}, {54, 0, 1, 7},
                        {43, 0, 1, 8},  {43, 0, 0, -1}, {8, 2, 0, 6},   {8, 1, 0, -1}, {151, 0, 0, 8}};
  for (const Case& c : cases) {
    const int n = Count(1);
    ASSERT_TRUE(CommitFreeElement(1, c.kind, 0, 0, 100, 100, c.w4, 0, c.w6, 0)) << c.kind;
    const freedata::FreeDataElement& e = El(1, n);
    // The four candidate words are checked together, so the colour has to be in the expected word
    // and absent from the other three. With -1 no word matches, and all four must be free of it.
    for (int w : {4, 6, 7, 8}) {
      if (w == c.word) {
        EXPECT_EQ(e.Word(w), 0x00FF00) << c.kind << " word " << w;
      } else {
        EXPECT_NE(e.Word(w), 0x00FF00) << c.kind << " word " << w;
      }
    }
  }
}

TEST_F(Commit, ClosedRegionHeadPutsThePatternIntoTheNextRowAndNeedsRoomForIt) {
  freepaint::Pattern.PatternNumber = 3;
  ASSERT_TRUE(CommitFreeElement(1, 180, 10, 10, 0, 0, 0, 0, 0, 0));
  // The head is in row 1, and its pattern code is expected in the LineStyle of the row after it.
  EXPECT_EQ(El(1, 2).LineStyle, freepaint::PackPatternCode(freepaint::Pattern, false));
  // With one row left a head and its pattern row do not fit: nothing is
  // written into the spare row at the end of the store.
  freedata::FreeDataStore.ElementCount[1] = kMax - 1;
  // At a count of kMax - 1 the head would take that row and its pattern row kMax. The 77 is a
  // marker: a write made before the room is checked would change it.
  El(1, kMax).LineStyle = 77;
  EXPECT_FALSE(CommitFreeElement(1, 180, 10, 10, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(El(1, kMax).LineStyle, 77);
  EXPECT_EQ(Count(1), kMax - 1);
  // One ordinary element still fits.
  EXPECT_TRUE(CommitFreeElement(1, 2, 0, 0, 5, 5, 0, 0, 0, 0));
  // A single element needs one row, so it takes row kMax - 1 and brings the count to kMax, the
  // value at which the next test expects a refusal.
  EXPECT_EQ(Count(1), kMax);
}

TEST_F(Commit, AFullSheetStoresNothingAndWritesNoRecord) {
  freedata::FreeDataStore.ElementCount[1] = kMax;
  const int top = H().UndoTop;
  EXPECT_FALSE(CommitFreeElement(1, 2, 0, 0, 5, 5, 0, 0, 0, 0));
  EXPECT_EQ(Count(1), kMax);
  // The refusal has to come before the undo record is written, or the history would hold a step
  // for an element that was not stored.
  EXPECT_EQ(H().UndoTop, top);
  // A full sheet is refused without a message; the caller learns of it from the return value.
  EXPECT_TRUE(messages.empty());
}

TEST_F(Commit, UndoRecordsAndTheirGroups) {
  // Read before the commit, because a finished commit moves the id on by one.
  const int group = H().UndoGroupId;
  ASSERT_TRUE(CommitFreeElement(1, 3, 0, 0, 100, 100, 0, 0, 0, 0));
  EXPECT_EQ(Rec(1).Op, undo::OpElementAdded);
  EXPECT_EQ(Rec(1).Subject, 1u);
  EXPECT_EQ(Rec(1).GroupId, group);
  // The element on the sheet has State 1 right after its commit, being the picked one, but the
  // copy kept for undo holds it unpicked.
  EXPECT_EQ(undo::UndoCopy(1).State, 0);
  EXPECT_EQ(H().UndoGroupId, group + 1);
  // The vertices of a polyline share one step: the commit leaves the id.
  freeinput::Free.ChainVertexNumber = 1;
  ASSERT_TRUE(CommitFreeElement(1, 7, 0, 0, 0, 0, 1, 1, 0, 0));
  freeinput::Free.ChainVertexNumber = 2;
  ASSERT_TRUE(CommitFreeElement(1, 7, 100, 0, 0, 0, 2, 2, 0, 0));
  EXPECT_EQ(H().UndoGroupId, group + 1);
  // Both vertices carry the same group id, so they belong to one undo step although each was
  // committed by its own call.
  EXPECT_EQ(Rec(2).GroupId, Rec(3).GroupId);
  // Row 1 is the rectangle and rows 2 and 3 are the vertices, so the second vertex does not take
  // over the pick.
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 2);  // the chain's first vertex
}

TEST_F(Commit, DrawsTheNewElementAsThePickedOne) {
  ASSERT_TRUE(CommitFreeElement(1, 3, 0, 0, 100, 100, 0, 0, 0, 0));
  ASSERT_TRUE(CommitFreeElement(1, 3, 200, 0, 300, 100, 0, 0, 0, 0));
  // The old picked element's marks on and off again, the new one's on; the
  // old one is selected no more.
  EXPECT_EQ(El(1, 1).State, 0);
  EXPECT_EQ(El(1, 2).State, 1);
  const QImage want = Replayed(1, Blank(), [] {
    // By now element 1 has State 0, but the commits drew it while it was picked. The replay raises
    // its state for the two draws and lowers it again before element 2 is drawn, so that the
    // pixels can match.
    freedata::FreeDataStore.SetState(1, 1, 1);
    freerender::DrawFreeElement(1, 1, 10, 1);
    freerender::DrawFreeElement(1, 1, 10, 1);
    freedata::FreeDataStore.SetState(1, 1, 0);
    freerender::DrawFreeElement(1, 2, 10, 1);
  });
  EXPECT_EQ(Canvas(1).Image(), want);
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 2);
  EXPECT_EQ(freedata::FreeDataStore.CurrentElement[1], 2);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
}

TEST_F(Commit, AWallGoesFirstAndUndoPutsEveryElementBack) {
  // Nine boxes fill rows 1 to 9, with X1 from 100 to 900, so X1 alone tells which box stands in a
  // row.
  for (int i = 1; i <= 9; ++i) Add(1, 3, i * 100, 0, i * 100 + 50, 50);
  std::vector<freedata::FreeDataElement> before;
  // The rows are copied by value, since the commit shifts the elements in the store.
  for (int i = 1; i <= 9; ++i) before.push_back(El(1, i));
  ASSERT_TRUE(CommitFreeElement(1, 2, 0, 0, 1000, 0, 1, 0, 0, 0));
  ASSERT_EQ(Count(1), 11);
  EXPECT_TRUE(freeedit::IsWall(El(1, 1)));
  // Each box has moved down by one row: row 2 now holds what was in row 1, with X1 = 100, and row
  // 10 the former row 9.
  for (int i = 2; i <= 10; ++i) EXPECT_EQ(El(1, i).X1, before[static_cast<size_t>(i - 2)].X1) << i;
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 1);
  // The state after the commit is kept for the redo check below, which must bring back the wall in
  // row 1 and the same shift.
  const std::vector<freedata::FreeDataElement> after = [&] {
    std::vector<freedata::FreeDataElement> v;
    for (int i = 1; i <= 10; ++i) v.push_back(El(1, i));
    return v;
  }();

  // One step has to undo both the new wall and the shift of the nine boxes.
  undo::UndoStep();
  ASSERT_EQ(Count(1), 10);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(El(1, i).X1, before[static_cast<size_t>(i - 1)].X1) << i;
    EXPECT_EQ(El(1, i).Kind, 3) << i;
  }
  undo::RedoStep();
  ASSERT_EQ(Count(1), 11);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(El(1, i).X1, after[static_cast<size_t>(i - 1)].X1) << i;
    EXPECT_EQ(El(1, i).Kind, after[static_cast<size_t>(i - 1)].Kind) << i;
  }
}

// After an edit that moved walls (a move, a scale, a flip), each vertical
// wall joins the horizontal walls it now meets, before or after it in the
// drawing order, and one undo gives the walls their old ends back.
TEST_F(Commit, WallsAnEditBroughtTogetherJoinAfterIt) {
  freedata::FreeDataStore.ElementCount[1] = 1;
  // The walls are put straight into the store and not committed, because a commit would join them
  // at once. Param1 = 1 makes the line a wall and Param2 is half its thickness.
  auto wall = [](int x1, int y1, int x2, int y2) {
    const int i = Add(1, 2, x1, y1, x2, y2);
    El(1, i).Param1 = 1;
    El(1, i).Param2 = 50;
    return i;
  };
  const int up = wall(1000, 1050, 1000, 3000);  // its top end near the horizontal wall's first end
  // A plain box between the walls, so that a wall's partner is not simply the neighbouring row.
  Add(1, 3, 0, 0, 500, 500);
  const int across = wall(1000, 1000, 4000, 1000);
  const int down = wall(4000, 3000, 4000, 1040);  // drawn upwards, after the horizontal wall
  const int apart = wall(6000, 1050, 6000, 3000);  // near no end
  ASSERT_TRUE(freeedit::JoinWallsAfterEdit(1));
  auto ends = [](int i) { return std::array{El(1, i).X1, El(1, i).Y1, El(1, i).X2, El(1, i).Y2}; };
  // The near end goes past the horizontal wall's axis to its far face: 1000 - 50 = 950. The other
  // end keeps its 3000.
  EXPECT_EQ(ends(up), (std::array{1000, 950, 1000, 3000}));
  // This wall was drawn upwards, so its meeting end is the second point. Y2 goes from 1040 to 950
  // and the two points are not swapped.
  EXPECT_EQ(ends(down), (std::array{4000, 3000, 4000, 950}));
  EXPECT_EQ(ends(across), (std::array{1000, 1000, 4000, 1000}));
  EXPECT_EQ(ends(apart), (std::array{6000, 1050, 6000, 3000}));
  // The return value says whether a wall was changed. A second run must find nothing to do, or
  // repeated edits would keep moving the ends.
  EXPECT_FALSE(freeedit::JoinWallsAfterEdit(1)) << "joined walls join no further";
  undo::UndoStep();
  EXPECT_EQ(ends(up), (std::array{1000, 1050, 1000, 3000}));
  EXPECT_EQ(ends(down), (std::array{4000, 3000, 4000, 1040}));
}

// A committed wall joins the walls it meets at once, whichever of the two
// was drawn first and wherever the other stands in the drawing order; undo
// gives the old wall its old ends back.
TEST_F(Commit, ACommittedWallJoinsTheWallsItMeets) {
  struct Wall {
    int x1, y1, x2, y2;
  };
  struct Case {
    const char* what;
    std::vector<Wall> existing;  // half thickness 50 each, with a plain box after each
    Wall committed;
    // The committed wall goes to row 1 and pushes the existing one to row 2. In the third case the
    // committed wall is itself the vertical one whose end moves, hence row 1 there.
    int row;                     // the row of the wall that joins, after the commit
    Wall joined;
  };
  // The end that joins moves to the horizontal wall's far face, in y alone. In the second case the
  // axis is at 3020, so the bottom end goes from 3000 to 3020 + 50 = 3070, while x stays 1000
  // although the horizontal wall starts at 1040. An x distance of 40 still joins; 100 does not.
  const Case cases[] = {
      {"horizontal wall drawn at the top end of a vertical one",
       {{1000, 1050, 1000, 3000}}, {1000, 1000, 4000, 1000}, 2, {1000, 950, 1000, 3000}},
      {"horizontal wall drawn at the bottom end (y only)",
       {{1000, 1050, 1000, 3000}}, {1040, 3020, 4000, 3020}, 2, {1000, 1050, 1000, 3070}},
      {"vertical wall drawn up to the last element, a horizontal wall",
       {{1000, 1000, 4000, 1000}}, {1000, 3000, 1000, 1050}, 1, {1000, 3000, 1000, 950}},
      {"vertical wall 100 units beside the end: no join",
       {{1100, 1050, 1100, 3000}}, {1000, 1000, 4000, 1000}, 2, {1100, 1050, 1100, 3000}},
  };
  for (const Case& c : cases) {
    // Setting the count to 1 empties the sheet, so the row numbers start afresh for each case.
    freedata::FreeDataStore.ElementCount[1] = 1;
    for (const Wall& w : c.existing) {
      const int i = Add(1, 2, w.x1, w.y1, w.x2, w.y2);
      El(1, i).Param1 = 1;
      El(1, i).Param2 = 50;
    }
    // Copies of the walls before the commit, to compare with after the undo.
    const std::vector<freedata::FreeDataElement> before = [&] {
      std::vector<freedata::FreeDataElement> v;
      for (int i = 1; i < Count(1); ++i) v.push_back(El(1, i));
      return v;
    }();
    // The trailing 1 and 50 make the committed line a wall with half thickness 50, like the
    // existing ones.
    ASSERT_TRUE(CommitFreeElement(1, 2, c.committed.x1, c.committed.y1, c.committed.x2, c.committed.y2, 1, 50, 0, 0))
        << c.what;
    const freedata::FreeDataElement& j = El(1, c.row);
    EXPECT_EQ((std::array{j.X1, j.Y1, j.X2, j.Y2}), (std::array{c.joined.x1, c.joined.y1, c.joined.x2, c.joined.y2}))
        << c.what;
    // One step must remove the new wall, move the old rows back up and restore an end that the
    // join changed.
    undo::UndoStep();
    ASSERT_EQ(Count(1), static_cast<int>(before.size()) + 1) << c.what;
    for (size_t i = 0; i < before.size(); ++i) {
      const freedata::FreeDataElement& e = El(1, static_cast<int>(i) + 1);
      EXPECT_EQ((std::array{e.X1, e.Y1, e.X2, e.Y2}), (std::array{before[i].X1, before[i].Y1, before[i].X2, before[i].Y2}))
          << c.what;
    }
  }
}

TEST_F(Commit, UserPartLinksFromTheSecondElementOn) {
  sheets::Doc(1).PartMaking = true;
  sheets::Ctl.LineKindMode = 2;
  app::Live.CurrentColor = 255;
  app::Live.CurrentWidth = 35;
  ASSERT_TRUE(CommitFreeElement(1, 2, 0, 0, 10, 10, 0, 0, 0, 0));  // element 1: not linked
  EXPECT_EQ(El(1, 1).Color, 255);
  ASSERT_TRUE(CommitFreeElement(1, 2, 0, 0, 10, 10, 0, 0, 0, 0));
  // In mode 2 the stored width is 20 and not the current 35.
  EXPECT_EQ(El(1, 2).WidthIndex, 20);
  // The link is marked by adding 2000000000 to the colour. The sum 2000000255 still fits into a
  // signed 32-bit integer.
  EXPECT_EQ(El(1, 2).Color, 255 + 2000000000);
  sheets::Ctl.LineKindMode = 0;
  app::Live.MainLineWidth = 6;
  ASSERT_TRUE(CommitFreeElement(1, 2, 0, 0, 10, 10, 0, 0, 0, 0));
  // In mode 0 the element stores a marker colour in place of the current 255, and takes its width
  // from MainLineWidth.
  EXPECT_EQ(El(1, 3).Color, freeedit::kColorMainLine);
  EXPECT_EQ(El(1, 3).WidthIndex, 6);
  sheets::Ctl.LineKindMode = 1;
  app::Live.SubLineCode = -0x0000FF;
  ASSERT_TRUE(CommitFreeElement(1, 103, 0, 0, 10, 10, 0, 0, 0, 0));
  EXPECT_EQ(El(1, 4).Color, freeedit::kColorSubLine);
  // The negative sub line code -255 arrives in the fill word as the positive colour 255, and the
  // width becomes 1.
  EXPECT_EQ(El(1, 4).Param1, 0x0000FF);
  EXPECT_EQ(El(1, 4).WidthIndex, 1);
}

// Fixture with one image element ready to be clipped: a picture file in the work folder, its name
// in slot 4 of the document, and the clip mode switched on.
class ImageClip : public Commit {
 protected:
  void SetUp() override {
    Commit::SetUp();
    // 60 x 30 pixels shown in a box of 2000 x 1000 units; the sizes expected in the clip test
    // follow from this ratio.
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = app::App.SurfaceWorkFolder[1] + QStringLiteral("/photo.bmp");
    // A failed save ends the set-up as a fatal failure, and the test body is then not run.
    ASSERT_TRUE(img.save(file));
    // The document names its image with a folder that is not the work folder.
    sheets::Doc(1).ImageName[4] = "C:\\elsewhere\\photo.bmp";
    sheets::Doc(1).ImageUsed[4] = 1;
    image = Add(1, 99, 1000, 1000, 3000, 2000);
    // Ties the element to image slot 4. Slots 0 to 3 are left alone, so a copy can take a lower
    // one.
    El(1, image).Param4 = 4;
    freeedit::Edit.ImageClipMode = 1;
  }
  // Row of the image element. The clip rectangle is committed after it and lands in row 2.
  int image = 0;
};

TEST_F(ImageClip, ARectangleOnTheImageTakesACopyOfItAndTheSourceGoes) {
  ASSERT_TRUE(CommitFreeElement(1, 3, 1500, 1200, 2500, 1800, 0, 0, 0, 0));
  const freedata::FreeDataElement& e = El(1, 2);
  EXPECT_EQ(e.Param3, 16);
  EXPECT_EQ(e.Param4, 0);  // the lowest free slot
  EXPECT_EQ(e.Color, 16777215);
  // Two numbers share one word: the rectangle's offset from the image's left edge, 1500 - 1000 =
  // 500, in the lower five digits, and the scaled width 900 above them.
  EXPECT_EQ(e.LineStyle, 500 + 900 * 100000);  // 60 px x 30 / 2000 x 1000
  // The same packing for the vertical direction: offset 1200 - 1000 = 200 and scaled height 900.
  EXPECT_EQ(e.Param5, 200 + 900 * 100000);     // 30 px x 30 / 1000 x 1000
  // The copy's name is the slot number in front of the bare file name. The folder in the
  // document's entry is dropped, and the picture is found in the work folder.
  EXPECT_TRUE(QFile::exists(app::App.SurfaceWorkFolder[1] + QStringLiteral("/0photo.bmp")));
  EXPECT_EQ(sheets::Doc(1).ImageUsed[0], 1);
  // Deleting sets a negative State and leaves the row in place, so the clipped copy keeps row 2.
  EXPECT_LT(El(1, image).State, 0);  // the source image is deleted
  EXPECT_EQ(freeedit::Edit.ImageClipMode, 0);
}

TEST_F(ImageClip, ARectangleBesideTheImageIsTakenBackAndTheModeEnds) {
  ASSERT_FALSE(CommitFreeElement(1, 3, 5000, 5000, 6000, 6000, 0, 0, 0, 0));
  // The image alone gives a count of 2, so the rectangle is not counted.
  EXPECT_EQ(Count(1), 2);
  // Row 2 lies just past the last element; its kind must be cleared as well.
  EXPECT_EQ(El(1, 2).Kind, 0);
  EXPECT_EQ(El(1, image).State, 0);  // the source stays
  EXPECT_EQ(freeedit::Edit.ImageClipMode, 0);
}

class InPlaceText : public Commit {
 protected:
  // Sets the two corners from which the text commit takes the box of the first character.
  void Box(int x1, int y1, int x2, int y2) {
    freeinput::Free.FigurePoints[1] = {x1, y1};
    freeinput::Free.FigurePoints[2] = {x2, y2};
  }
  // Collects every stored element as box, lead byte and trail byte. A single-byte character has 0
  // as its lead byte.
  std::vector<std::array<int, 6>> Chars() {
    std::vector<std::array<int, 6>> v;
    for (int i = 1; i < Count(1); ++i) {
      const freedata::FreeDataElement& e = El(1, i);
      v.push_back({e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2});
    }
    return v;
  }
};

TEST_F(InPlaceText, OneLineInTheWritingDirection) {
  text::Font.FaceName = text::FontNameFromCode(97);  // the face the text takes its code from
  Box(0, 0, 1200, 600);
  // The text is handed over in Shift_JIS, where the kanji is the byte pair 8A BF. It must become
  // one element, not two.
  freeedit::CommitInPlaceEditText(1, "AB" + sjis::FromUtf8("漢"));
  // Each box starts where the one before it ends, a full 1200 further, whether the character has
  // one byte or two.
  const std::vector<std::array<int, 6>> want = {
      {0, 0, 1200, 600, 0, 'A'}, {1200, 0, 2400, 600, 0, 'B'}, {2400, 0, 3600, 600, 0x8A, 0xBF}};
  EXPECT_EQ(Chars(), want);
  // A character element keeps its font code, here 97, in the colour word.
  EXPECT_EQ(El(1, 3).Color, 97);
  EXPECT_EQ(El(1, 3).WidthIndex, 2);
  EXPECT_EQ(freeinput::Free.SelectedCount, 3);
  EXPECT_EQ(freeinput::Free.InputStep, 0);

  struct Case {
    const char* what;
    int direction, spacing;
    std::vector<std::array<int, 4>> boxes;
  };
  // The step to the next character is the box width plus a tenth of it per unit of spacing: 5
  // gives 1200 + 600 = 1800, and -10 gives 0, so both characters share one box. Vertical
  // directions step by the height of 600, with y growing downwards.
  const Case cases[] = {
      {"spacing 5", 0, 5, {{0, 0, 1200, 600}, {1800, 0, 3000, 600}}},
      {"spacing -10 stays on the box", 0, -10, {{0, 0, 1200, 600}, {0, 0, 1200, 600}}},
      {"downwards", 1, 0, {{0, 0, 1200, 600}, {0, 600, 1200, 1200}}},
      {"upwards", 2, 0, {{0, 0, 1200, 600}, {0, -600, 1200, 0}}},
  };
  for (const Case& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    text::Font.WritingDirection = c.direction;
    text::Font.Spacing = c.spacing;
    Box(0, 0, 1200, 600);
    freeedit::CommitInPlaceEditText(1, "AB");
    std::vector<std::array<int, 4>> got;
    for (const auto& ch : Chars()) got.push_back({ch[0], ch[1], ch[2], ch[3]});
    EXPECT_EQ(got, c.boxes) << c.what;
  }
}

TEST_F(InPlaceText, MemoLinesStartBelowOrLeftAndAFixedSizeGoesOn) {
  Box(0, 0, 1200, 600);
  text::Font.FixedSize = 1100;
  freeedit::CommitInPlaceMemoText(1, "AB\r\nC");
  std::vector<std::array<int, 4>> got;
  for (const auto& ch : Chars()) got.push_back({ch[0], ch[1], ch[2], ch[3]});
  // The line break stores no element of its own. C goes back to the box's x of 0 and one height
  // down, to y = 600.
  const std::vector<std::array<int, 4>> want = {{0, 0, 1200, 600}, {1200, 0, 2400, 600}, {0, 600, 1200, 1200}};
  EXPECT_EQ(got, want);
  // With a fixed size set, the input step ends at 1; the commit with the default font settings
  // above ended at 0.
  EXPECT_EQ(freeinput::Free.InputStep, 1);

  freedata::FreeDataStore.ElementCount[1] = 1;
  text::Font.WritingDirection = 1;
  Box(1200, 0, 2400, 600);
  freeedit::CommitInPlaceMemoText(1, "A\r\nC");
  got.clear();
  for (const auto& ch : Chars()) got.push_back({ch[0], ch[1], ch[2], ch[3]});
  // When writing downwards, the next line is a column to the left: its x is 1200 - 1200 = 0 and
  // its y is again the top of the box.
  const std::vector<std::array<int, 4>> column = {{1200, 0, 2400, 600}, {0, 0, 1200, 600}};
  EXPECT_EQ(got, column);

  freedata::FreeDataStore.ElementCount[1] = 1;
  // An empty text stores nothing and must also clear the selection count left by the commit before
  // it.
  freeedit::CommitInPlaceEditText(1, "");
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
}

TEST_F(InPlaceText, OneCharacterBecomesThePickedElement) {
  Box(0, 0, 1200, 600);
  freeedit::CommitInPlaceEditText(1, "A");
  EXPECT_EQ(freeedit::Edit.LastPickedElement, 1);
  EXPECT_EQ(freeinput::Free.SelectedCount, 1);
  // These draws are replayed on a blank canvas and the pixels compared, so an extra or missing
  // draw that shows in the picture fails the test.
  const std::vector<DrawCall> want = {{1, 1, 10, 1}, {1, 1, 10, 0}, {1, 1, 10, 1}};
  EXPECT_EQ(Canvas(1).Image(), Replayed(1, Blank(), want));
}

// A text committed in free size leaves no box behind: Escape afterwards
// draws nothing, and the next click starts a new box.
TEST_F(InPlaceText, AfterAFreeSizeCommitNoBoxIsLeftToTakeAway) {
  text::Font.FixedSize = 0;
  sheets::Surfaces.CurrentSurface = 1;
  // Builds the state of an open editor, with the box both drawn on the canvas and noted in
  // Feedback, and then commits one character. The commit has to clear both, or a later clean-up
  // would draw a box that is no longer there.
  auto commit = [&] {
    freeinput::FreeToolCode = 50;
    freedata::FreeDataStore.ElementCount[1] = 1;
    // The dragged box stands on the window while the editor is open.
    Box(100, 100, 1300, 700);
    freeinput::Free.Feedback = {100, 100, 1300, 700};
    freefeedback::DrawConstructionRubberBand(1, 100, 100, 1300, 700);
    freeinput::Free.InputStep = 0;
    freeinput::Free.TextEntryOpen = 1;
    freeedit::CommitInPlaceEditText(1, "A");
  };
  commit();
  // A deep copy, so that later drawing on the canvas cannot change the picture compared with.
  const QImage committed = Canvas(1).Image().copy();
  freeinput::FinishPendingInput();
  EXPECT_EQ(Canvas(1).Image(), committed);

  // The state is built again, because the call above may already have finished what the commit
  // left open.
  commit();
  sheets::Ctl.MouseButton = sheets::kButtonLeft;
  freeinput::FreeModeMouseDown(1, 150, 100);
  EXPECT_EQ(freeinput::Free.InputStep, 1);
  // Pixel 150 becomes 1500 units, ten per pixel, and the click is stored as the new box's first
  // corner in place of the old 100.
  EXPECT_EQ(freeinput::Free.FigurePoints[1].x, 1500);
  EXPECT_EQ(freeinput::Free.FigurePoints[1].y, 1000);
  // Commit::SetUp does not set the tool code, so the test puts this global back itself.
  freeinput::FreeToolCode = 0;
}

}  // namespace
