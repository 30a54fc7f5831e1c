// Title blocks: the example sheet's frame, block and zone references, the
// ratio rule, the forms' fixed sizes, the appended elements on their layer
// as one undo step, and the refusals.
#include "generator_fixture.h"

#include "free/geometry/appenders.h"
#include "generators/templates/title_blocks.h"
#include "free/edit/undo_replay.h"

namespace {

using generators::TitleBlockItems;
using generators::TitleItem;
using generators::TitlePaper;

// Keeps the list's own order, so an index such as texts[27] below counts texts alone, in the order
// the block emits them.
std::vector<TitleItem> OfKind(const std::vector<TitleItem>& all, TitleItem::Kind k) {
  std::vector<TitleItem> out;
  for (const TitleItem& t : all)
    if (t.kind == k) out.push_back(t);
  return out;
}

// The items hold their text as code page 932 bytes; converting to UTF-8 lets them be compared with
// the literals in this file.
std::string U(const std::string& cp932) { return sjis::ToUnicode(cp932).toStdString(); }

TEST(TitleBlockItems, ExampleSheetAtRatio100) {
  const std::vector<TitleItem> items = TitleBlockItems(11, TitlePaper{42000, 29700, 100});
  ASSERT_GE(items.size(), 2u);
  auto box = [](const TitleItem& t) { return std::vector<int>{t.x1, t.y1, t.x2, t.y2}; };
  EXPECT_EQ(items[0].kind, TitleItem::Rect);
  // The frame lies 600 units inside the paper: 42000 - 600 = 41400 and 29700 - 600 = 29100. The
  // block shares the frame's lower right corner and measures 22800 by 3600.
  EXPECT_EQ(box(items[0]), (std::vector<int>{600, 600, 41400, 29100}));
  EXPECT_EQ(box(items[1]), (std::vector<int>{18600, 25500, 41400, 29100}));
  // 1 frame + 21 shapes + 29 texts, then 9 numbers and 6 letters, each
  // with two ticks and two texts.
  ASSERT_EQ(items.size(), 1u + 21 + 29 + 9 * 4 + 6 * 4);
  std::vector<int> ticksX, ticksY;
  std::string numbers, letters;
  // The zone items start at 1 + 21 + 29 = 51. Each zone has its ticks and texts on two opposite
  // edges, so the filters pick one edge per direction: ticks starting at the frame's bottom
  // (29100) or at x 300, texts at y 300 or x 300.
  for (size_t i = 51; i < items.size(); ++i) {
    const TitleItem& t = items[i];
    if (t.kind == TitleItem::Line && t.x1 == t.x2 && t.y1 == 25500 + 3600) ticksX.push_back(t.x1);
    if (t.kind == TitleItem::Line && t.y1 == t.y2 && t.x1 == 300) ticksY.push_back(t.y1);
    if (t.kind == TitleItem::Text && t.y1 == 300) numbers += t.text + " ";
    if (t.kind == TitleItem::Text && t.x1 == 300) letters += t.text;
    if (t.kind == TitleItem::Text) {
      EXPECT_EQ(t.size, 5);
      EXPECT_EQ(t.font, 96);
    }
  }
  // Ticks run every 4200 units from the frame's edge at 600. The next ones, 42600 across and 30000
  // down, would fall beyond 41400 and 29100.
  EXPECT_EQ(ticksX, (std::vector<int>{4800, 9000, 13200, 17400, 21600, 25800, 30000, 34200, 38400}));
  EXPECT_EQ(ticksY, (std::vector<int>{4800, 9000, 13200, 17400, 21600, 25800}));
  EXPECT_EQ(numbers, "1 2 3 4 5 6 7 8 9 ");
  EXPECT_EQ(letters, "ABCDEF");
  // Texts of the block: sizes 5, 6, 10, 11, the revision numbers from the top row down.
  const std::vector<TitleItem> texts = OfKind(items, TitleItem::Text);
  EXPECT_EQ(U(texts[0].text), "4");
  EXPECT_EQ(texts[0].x1, 18600 + 200);
  EXPECT_EQ(texts[0].y1, 25500 + 150);
  EXPECT_EQ(U(texts[27].text), "受電室単線結線図");
  EXPECT_EQ(texts[27].size, 11);
  EXPECT_EQ(texts[27].font, 97);
  EXPECT_EQ(U(texts[28].text), "00000001");
  EXPECT_EQ(texts[28].size, 10);
}

TEST(TitleBlockItems, PatternsWithoutZonesAreThePrefix) {
  for (int code : {11, 21, 31}) {
    SCOPED_TRACE(code);
    const TitlePaper paper{42000, 29700, 100};
    // An odd code here has zones and the code after it is the same block without them. Since the
    // zone items come last, the shorter list must match the start of the longer one.
    const std::vector<TitleItem> with = TitleBlockItems(code, paper), without = TitleBlockItems(code + 1, paper);
    ASSERT_LT(without.size(), with.size());
    for (size_t i = 0; i < without.size(); ++i) {
      EXPECT_EQ(with[i].kind, without[i].kind);
      EXPECT_EQ(with[i].x1, without[i].x1);
      EXPECT_EQ(with[i].y2, without[i].y2);
      EXPECT_EQ(with[i].text, without[i].text);
    }
  }
  EXPECT_TRUE(TitleBlockItems(13, TitlePaper{42000, 29700, 100}).empty());
}

TEST(TitleBlockItems, LengthsFollowTheRatioTermByTerm) {
  // At 50 % every length and the block's text sizes double; the forms keep theirs.
  const std::vector<TitleItem> half = TitleBlockItems(21, TitlePaper{84000, 59400, 50});
  EXPECT_EQ(half[0].x1, 1200);
  // 27600 is 13800 doubled, the distance of this block's left edge from the paper's right edge at
  // 100 %.
  EXPECT_EQ(half[1].x1, 84000 - 27600);
  for (const TitleItem& t : OfKind(half, TitleItem::Text)) EXPECT_TRUE(t.size == 10 || t.size == 12 || t.size == 20 || t.size == 22);
  for (const TitleItem& t : OfKind(TitleBlockItems(92, TitlePaper{84000, 59400, 50}), TitleItem::Text))
    EXPECT_TRUE(t.size == 7 || t.size == 8 || t.size == 9 || t.size == 11 || t.size == 14) << t.size;
  // At 33 % the frame's right edge is Xp - 1818, the block's one unit left of it.
  const std::vector<TitleItem> third = TitleBlockItems(12, TitlePaper{140000, 99000, 33});
  // 600 * 100 / 33 is 1818.18, cut to 1818. Lengths cut one by one need not add up: 23400 and
  // 22800 become 70909 and 69090, which are 1819 apart.
  EXPECT_EQ(third[0].x2, 140000 - 1818);
  EXPECT_EQ(third[1].x2, 140000 - 1819);
  // Form 1 fills the paper from its top: the frame to the far edges.
  const std::vector<TitleItem> form = TitleBlockItems(91, TitlePaper{42000, 29700, 100});
  EXPECT_EQ(form[0].x1, 1200);
  EXPECT_EQ(form[0].x2, 42000 - 600);
  EXPECT_EQ(form[0].y2, 29700 - 1200);
  const std::vector<TitleItem> formTexts = OfKind(form, TitleItem::Text);
  // Stops the test here on a wrong count, before the fixed indexes below could read past the end.
  ASSERT_EQ(formTexts.size(), 18u);
  EXPECT_EQ(formTexts[7].font, 1097);
  EXPECT_EQ(formTexts[3].pitch, -2);
  EXPECT_EQ(formTexts[13].y1, 29700 - 2000);
}

class TitleBlock : public GeneratorModel {
 protected:
  // The base set-up runs first, so the page, printer scale and layer set here are the values the
  // tests see.
  void SetUp() override {
    GeneratorModel::SetUp();
    sheets::Doc(1).PageWidth = 8260;
    sheets::Doc(1).PageHeight = 5841;
    sheets::Doc(1).PrintRatio = 100;
    sheets::Surfaces.PrinterScale = 1967;
    app::App.TitleBlockLayer = 5;
  }
};

TEST_F(TitleBlock, AppendsOnTheTitleLayerAsOneUndoStep) {
  generators::TitlePaper paper;
  ASSERT_TRUE(generators::TitlePaperOf(1, paper));
  // 8260 dots * 10000 / 1967 at 100 % is 41992.9, cut to whole units.
  EXPECT_EQ(paper.Xp, 41992);
  // The list computed from the same paper is the reference: the command must append these items
  // one for one, in this order.
  const std::vector<TitleItem> items = TitleBlockItems(31, paper);
  ASSERT_TRUE(generators::MakeTitleBlock(31));
  const std::vector<freedata::FreeDataElement> all = Live();
  ASSERT_EQ(all.size(), items.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const freedata::FreeDataElement& e = all[i];
    EXPECT_EQ(e.Layer, 5);
    EXPECT_EQ(e.X1, items[i].x1);
    EXPECT_EQ(e.Y1, items[i].y1);
    if (items[i].kind == TitleItem::Text) {
      EXPECT_EQ(e.Kind, 51);
      // A text element holds an index into the text table in Param1, not the text itself, and its
      // size in hundredths in Param3.
      EXPECT_EQ(freedata::TextTable.At(e.Param1, 1), items[i].text);
      EXPECT_EQ(e.Param3, items[i].size * 100);
    } else {
      EXPECT_EQ(e.Kind, items[i].kind == TitleItem::Rect ? 3 : 1);
      EXPECT_EQ(e.WidthIndex, 4);
      EXPECT_EQ(e.Color, 0);
    }
  }
  EXPECT_TRUE(sheets::Doc(1).Modified);
  // A single step has to empty the sheet, which fails if the elements were recorded as several
  // undo groups.
  undo::UndoStep();
  EXPECT_TRUE(Live().empty());
  undo::RedoStep();
  ASSERT_EQ(Live().size(), items.size());
  EXPECT_EQ(Live().front().Layer, 5);  // redo brings back the layer too
}

TEST_F(TitleBlock, ManySelectedTakeOneSnapshot) {
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(freegeom::AppendFreeShape(1, 0, i * 100, 500, i * 100, 0, 0, 0, 1, 1, 0));
  // Closes the group of the twelve lines, so that the undo below takes back the title block and
  // leaves them.
  undo::EndUndoGroup();
  // Elements count from 1. The State flags and SelectedCount are set by hand and must agree.
  for (int i = 1; i <= 12; ++i) El(i).State = 1;
  freeinput::Free.SelectedCount = 12;
  const int top = undo::UndoStore.UndoTop;
  ASSERT_TRUE(generators::MakeTitleBlock(22));
  EXPECT_EQ(undo::UndoStore.UndoTop, top + 1);
  // UndoTop is the next free slot, so the value saved before the command is the index of the
  // record it wrote.
  EXPECT_EQ(undo::UndoStore.Record(top).Op, undo::OpSnapAppended);
  undo::UndoStep();
  EXPECT_EQ(Live().size(), 12u);
}

TEST_F(TitleBlock, RefusedWholeWhenTheSheetIsFull) {
  // Leaves room for about 20 elements, while the frame, shapes and texts of this block alone make
  // 51. The count must stay as it was, with no part of the block appended.
  freedata::FreeDataStore.ElementCount[1] = kMax - 20;
  ASSERT_FALSE(generators::MakeTitleBlock(11));
  EXPECT_EQ(Count(), kMax - 20);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

TEST_F(TitleBlock, UnknownPrinterAndOutOfRangeRatioStillDraw) {
  sheets::Surfaces.PrinterScale = 0;
  sheets::Doc(1).PrintRatio = 0;
  generators::TitlePaper paper;
  ASSERT_TRUE(generators::TitlePaperOf(1, paper));
  // A ratio of 0 is raised to 10. With no printer scale the width comes from 600 dpi: 8260 * 25.4
  // / 600 = 349.673 mm, ten times that at 10 %, at 120 units per mm.
  EXPECT_EQ(paper.R, 10);
  // 8,260 dots of the virtual 600 dpi printer's page at 10 %: 3,496.7 mm.
  EXPECT_EQ(paper.Xp, 419608);
  // The upper end is limited as well: 9000 comes down to 500, and the command still draws with it.
  sheets::Doc(1).PrintRatio = 9000;
  ASSERT_TRUE(generators::TitlePaperOf(1, paper));
  EXPECT_EQ(paper.R, 500);
  EXPECT_TRUE(generators::MakeTitleBlock(91));
}

}  // namespace
