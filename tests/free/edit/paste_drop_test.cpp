// The drop of the paste buffer: placing and scaling, what is left out, the
// group of the dropped elements with its undo step, tables, the limits, and
// the turn of parts and fittings along the line they snapped to.
#include <cmath>

#include "edit_fixture.h"
#include "model/generator_state.h"
#include "free/edit/paste_drop.h"
#include "free/geometry/snap_state.h"
#include "free/edit/undo_replay.h"
#include "model/app_state.h"
#include "model/table_indexes.h"
#include "platform/sjis.h"
#include "support/test_env.h"

#include <QFileInfo>
#include <QImage>

namespace {

class PasteDrop : public EditModel {
 protected:
  int Buffer(int kind, int x1, int y1, int x2, int y2) {
    const int k = ++freeedit::Edit.PasteCount;
    freedata::FreeDataElement& b = El(freedata::kPasteSlot, k);
    b = freedata::BlankElement();
    b.Kind = static_cast<uint8_t>(kind);
    b.X1 = x1, b.Y1 = y1, b.X2 = x2, b.Y2 = y2;
    return k;
  }
  freedata::FreeDataElement& B(int k) { return El(freedata::kPasteSlot, k); }
  void Reference(int x, int y) {
    freeinput::Free.MoveVector.FromX = x;
    freeinput::Free.MoveVector.FromY = y;
  }
  std::array<int, 4> Box(int i) { return {El(1, i).X1, El(1, i).Y1, El(1, i).X2, El(1, i).Y2}; }
};

TEST_F(PasteDrop, PlacedAtTheClickAndScaledAboutTheReference) {
  // Copied at 1/50, dropped at 1/100: half the size.
  freeedit::Edit.PasteScaleNum = 1;
  freeedit::Edit.PasteScaleDen = 50;
  Buffer(2, 1000, 1000, 3000, 1000);
  Buffer(4, 1000, 2000, 2000, 3000);
  B(2).Param1 = 400;
  B(2).Param2 = 300;
  Reference(1000, 1000);
  freeedit::DropPasteBuffer(1, 500, 500);  // world (5000, 5000)
  ASSERT_EQ(Count(1), 3);
  EXPECT_EQ(Box(1), (std::array{5000, 5000, 6000, 5000}));
  EXPECT_EQ(Box(2), (std::array{5000, 5500, 5500, 6000}));
  EXPECT_EQ((std::array{El(1, 2).Param1, El(1, 2).Param2}), (std::array{200, 150}));
  EXPECT_EQ(El(1, 1).State, 0);
  EXPECT_EQ(El(1, 1).GroupNo, 0);
  ASSERT_EQ(H().UndoTop, 2);
  EXPECT_EQ(Rec(1).Op, undo::OpSnapAppended);
  undo::UndoStep();
  EXPECT_EQ(Count(1), 1);
}

// A figure of the figure library: its image is found by number in the
// figure's folder and copied into the image work folder; the next copy
// names images in column 5 again.
TEST_F(PasteDrop, FigureImageIsCopiedFromTheFigureFolder) {
  const QString figures = testenv::ScratchDir("dropfigure");
  app::App.ImageWorkFolder = testenv::ScratchDir("dropimages");
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(figures + "/1234567.BMP", "BMP"));
  const int k = Buffer(99, 0, 0, 300, 300);
  B(k).Param4 = 1234567;
  freeedit::Edit.TextCopyFlag = 0;
  sjis::FromUnicode(figures + "/", freeedit::Edit.FigureImageFolder);
  Reference(0, 0);
  freeedit::DropPasteBuffer(1, 100, 0);
  ASSERT_EQ(Count(1), 2);
  const int slot = El(1, 1).Param4;
  ASSERT_TRUE(slot >= 0 && slot <= 100);
  const QString placed = sjis::ToUnicode(sheets::Doc(1).ImageName[static_cast<size_t>(slot)]);
  EXPECT_TRUE(placed.startsWith(QFileInfo(app::App.ImageWorkFolder).absoluteFilePath())) << placed.toStdString();
  EXPECT_EQ(QImage(placed).pixel(1, 1), img.pixel(1, 1));
  EXPECT_EQ(freeedit::Edit.TextCopyFlag, 1);
  EXPECT_TRUE(freeedit::Edit.FigureImageFolder.empty());
}

TEST_F(PasteDrop, KindsKeepTheirWordsAndChainsAreDrawnOnce) {
  const int chain = Buffer(7, 0, 0, 0, 0);
  for (int k = 0; k < 3; ++k) {
    const int i = k == 0 ? chain : Buffer(7, 100 * k, 0, 0, 0);
    B(i).Param1 = k + 1;
    B(i).Param2 = 3;
  }
  Buffer(79, 0, 0, 500, 4321);
  const int hex = Buffer(46, 0, 0, 600, 600);
  B(hex).Param1 = 600;
  const int white = Buffer(103, 0, 0, 100, 100);
  B(white).Color = 16777215;
  Reference(0, 0);
  freeedit::DropPasteBuffer(1, 100, 0);
  ASSERT_EQ(Count(1), 6);  // the white filled rectangle is left out
  EXPECT_EQ(El(1, 4).Y2, 4321);
  EXPECT_EQ(El(1, 4).X2, 1500);
  EXPECT_EQ(El(1, 5).Param1, El(1, 5).X2);  // a hexagon's side follows its x2
  // The chain drawn once from its head, then the other dropped elements.
  EXPECT_EQ(Canvas(1).Image(), Replayed(1, Blank(), {{1, 1, 1, 1}, {1, 4, 1, 1}, {1, 5, 1, 1}}));
  // In a part placed from the parts box the white rectangle is kept.
  freedata::FreeDataStore.ElementCount[1] = 1;
  freeedit::Edit.FreePlacement = 1;
  freeedit::DropPasteBuffer(1, 100, 0);
  EXPECT_EQ(Count(1), 7);
}

TEST_F(PasteDrop, GroupedElementsBecomeOneGroupInTheSameUndoStep) {
  // The buffer holds the selection as it was copied: members of group 7
  // selected through it, one element on its own.
  for (int k = 0; k < 2; ++k) {
    freedata::FreeDataElement& b = B(Buffer(2, k * 100, 100, k * 100 + 50, 100));
    b.GroupNo = 7;
    b.State = 2;
  }
  B(Buffer(2, 900, 100, 950, 100)).State = 1;
  Reference(0, 0);
  freeedit::DropPasteBuffer(1, 10, 0);
  EXPECT_EQ(Grp(1, 1).Chain, "001");
  EXPECT_EQ((std::array{El(1, 1).GroupNo, El(1, 2).GroupNo, El(1, 3).GroupNo}), (std::array{1, 1, 0}));
  EXPECT_EQ(El(1, 1).State, 0);  // the drop leaves nothing selected
  EXPECT_EQ((std::vector<int>{Rec(1).Op, Rec(2).Op}), (std::vector<int>{undo::OpSnapAppended, undo::OpGroupCreated}));
  EXPECT_EQ(Rec(1).GroupId, Rec(2).GroupId);
  undo::UndoStep();
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Grp(1, 1).Chain, "");
  undo::RedoStep();
  EXPECT_EQ(Count(1), 4);
  EXPECT_EQ(Grp(1, 1).Chain, "001");
  EXPECT_EQ(El(1, 2).GroupNo, 1);
}

TEST_F(PasteDrop, RefusedAsAWholeWhenTheSheetCannotHoldIt) {
  for (int k = 0; k < 3; ++k) Buffer(2, k, 0, k, 0);
  freedata::FreeDataStore.ElementCount[1] = kMax - 2;
  Reference(0, 0);
  freeedit::DropPasteBuffer(1, 0, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(Count(1), kMax - 2);
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_EQ(freeedit::Edit.DropInProgress, 0);
}

TEST_F(PasteDrop, TablesGetTheirOwnArraysAndTheTemplateBecomesANewTable) {
  tables::Tables.NextTableIndex = 6;
  tables::TableModel.Ensure(5).Resize(3, 4);
  tables::TableModel.At(5).Cell(2, 1).CellText = "x";
  const int t = Buffer(3, 0, 0, 4000, 1800);
  B(t).Param1 = 300004;
  B(t).Param2 = 5;
  Reference(0, 0);
  freeedit::DropPasteBuffer(1, 0, 0);
  EXPECT_EQ(El(1, 1).Param2, 6);
  EXPECT_EQ(tables::TableModel.At(6).Cell(2, 1).CellText, "x");
  tables::TableModel.At(6).Cell(2, 1).CellText = "y";
  EXPECT_EQ(tables::TableModel.At(5).Cell(2, 1).CellText, "x");

  // The new-table template: its grid lines stay out, its outline is the table.
  freeedit::Edit.PasteCount = 0;
  Buffer(1, 0, 600, 2400, 600);
  Buffer(3, 0, 0, 4800, 1200);
  app::App.NewTableRows = 2;
  app::App.NewTableColumns = 2;
  tables::Tables.DefaultColumnWidth = 2400;
  tables::Tables.TableMode = 3;
  const int before = Count(1);
  freeedit::DropPasteBuffer(1, 0, 0);
  ASSERT_EQ(Count(1), before + 1);
  const freedata::FreeDataElement& e = El(1, before);
  EXPECT_EQ(e.Kind, 3);
  EXPECT_EQ(e.Param1, 200002);
  EXPECT_EQ(e.Param4, 80301);
  EXPECT_EQ(tables::TableModel.At(e.Param2).ColumnEdges, (std::vector<int32_t>{0, 2400, 4800}));
  EXPECT_EQ(tables::Tables.TableMode, 4);

  // An Excel outline without a sheet read to build from places nothing.
  tables::Tables.TableMode = 19;
  freeedit::DropPasteBuffer(1, 0, 0);
  EXPECT_EQ(Count(1), before + 1);
  EXPECT_EQ(tables::Tables.TableMode, 0);
}

TEST_F(PasteDrop, ANewTableWithNoIndexLeftIsRefusedBeforeAnythingIsPlaced) {
  tables::Tables.NextTableIndex = tables::kLastTableIndex + 1;
  tables::Tables.ReleasedTableIndexes.clear();
  freeedit::Edit.PasteCount = 0;
  Buffer(1, 0, 600, 2400, 600);  // a grid line of the template first
  Buffer(3, 0, 0, 4800, 1200);
  app::App.NewTableRows = app::App.NewTableColumns = 2;
  tables::Tables.TableMode = 3;
  const int before = Count(1);
  freeedit::DropPasteBuffer(1, 0, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QStringLiteral("これ以上表を作成できません。"));
  EXPECT_EQ(Count(1), before);
  EXPECT_EQ(tables::Tables.TableMode, 3);
}

TEST_F(PasteDrop, FittingsAndPartsTurnAlongTheLineTheySnappedTo) {
  struct Case {
    const char* what;
    bool fitting;
    int bufferKind;
    std::array<int, 4> buffer;    // the first buffer element
    int snappedKind;
    std::array<int, 4> snapped;   // the element the click snapped to
    std::array<int, 2> snapPoint;
    int resultKind, angleWord;
  };
  const Case cases[] = {
      {"fitting on a line drawn right to left", true, 3, {0, 0, 1000, 200}, 2, {5000, 0, 0, 0}, {2000, 0}, 63, 0},
      {"fitting on a line drawn left to right", true, 3, {0, 0, 1000, 200}, 2, {0, 0, 5000, 0}, {2000, 0}, 63, 180},
      {"fitting on a rectangle's left side", true, 3, {0, 0, 1000, 200}, 3, {0, 0, 4000, 4000}, {0, 2000}, 63, 90},
      {"part of a flat line on a vertical line", false, 103, {0, 0, 1000, 200}, 2, {0, 0, 0, 5000}, {0, 2000}, 105, 90},
      {"part of a flat line on a flat line", false, 103, {0, 0, 1000, 200}, 2, {0, 0, 5000, 0}, {2000, 0}, 105, 0},
  };
  for (const Case& c : cases) {
    freedata::FreeDataStore.ElementCount[1] = 1;
    const int snapped = Add(1, c.snappedKind, c.snapped[0], c.snapped[1], c.snapped[2], c.snapped[3]);
    freeedit::Edit.PasteCount = 0;
    Buffer(c.bufferKind, c.buffer[0], c.buffer[1], c.buffer[2], c.buffer[3]);
    generators::Generators.FittingTemplatePlacement = c.fitting;
    freeedit::Edit.FreePlacement = !c.fitting;
    freegeom::Snap.SnapFound = 1;
    freegeom::Snap.SnapElement = snapped;
    freegeom::Snap.SnapPointX = c.snapPoint[0];
    freegeom::Snap.SnapPointY = c.snapPoint[1];
    Reference(0, 0);
    freeedit::DropPasteBuffer(1, static_cast<int>(c.snapPoint[0] / 10), static_cast<int>(c.snapPoint[1] / 10));
    ASSERT_EQ(Count(1), 3) << c.what;
    EXPECT_EQ(El(1, 2).Kind, c.resultKind) << c.what;
    EXPECT_EQ(El(1, 2).Param5, c.angleWord) << c.what;
    EXPECT_EQ(std::abs(El(1, 2).X2 - El(1, 2).X1), 1000) << c.what;  // width and height are kept
  }
  // A part of flat lines on a slanted line lies along it, its lines free lines.
  freedata::FreeDataStore.ElementCount[1] = 1;
  const int slanted = Add(1, 2, 0, 0, 3000, 3000);
  freeedit::Edit.PasteCount = 0;
  Buffer(1, 0, 0, 1000, 0);
  generators::Generators.FittingTemplatePlacement = 0;
  freeedit::Edit.FreePlacement = 1;
  freegeom::Snap.SnapElement = slanted;
  freegeom::Snap.SnapPointX = freegeom::Snap.SnapPointY = 1000;
  freeedit::DropPasteBuffer(1, 100, 100);
  EXPECT_EQ(El(1, 2).Kind, 2);
  EXPECT_NE(El(1, 2).Y1, El(1, 2).Y2);
}

}  // namespace
