// Block To Free: parts and block texts of the region become elements in
// one undo step; a region that does not fit converts nothing; and the
// width conversion of single characters.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "parts/parts_box_state.h"
#include "free/edit/edit_fixture.h"
#include "free/transform/block_to_free.h"
#include "free/transform/char_width.h"
#include "model/block_state.h"
#include "free/edit/undo_replay.h"

namespace {

class BlockToFreeTest : public EditModel {
 protected:
  void SetUp() override {
    EditModel::SetUp();
    block::BlockMode = block::BlockModeState{};
    block::PartsBox.PartMakingSurface.fill(0);
    sheets::CurrentSurface() = 1;
  }
  static void Region(int l, int t, int r, int b) {
    block::BlockMode.RegionLeft = l;
    block::BlockMode.RegionTop = t;
    block::BlockMode.RegionRight = r;
    block::BlockMode.RegionBottom = b;
  }
  static void Text(int c, int r, const char* t) {
    block::CellText& x = block::BlockGrid().Text(1, c, r);
    x.fill(' ');
    std::memcpy(x.data(), t, std::strlen(t));
  }
  static void Part(int c, int r, int level, int part) { block::BlockGrid().Cell(1, level, c, r).Part = static_cast<uint16_t>(part); }
};

TEST_F(BlockToFreeTest, TextsAndPartsBecomeOneUndoStep) {
  Text(2, 3, "ABC@D");
  Part(2, 3, 0, 705);  // a horizontal wire
  Region(2, 3, 2, 3);
  const int group = H().UndoGroupId;
  const freetransform::BlockToFreeResult r = freetransform::BlockToFree(1);
  EXPECT_TRUE(r.complete);
  ASSERT_EQ(r.created, 5);
  // The part first, then the characters of the line; the at sign shifts D.
  EXPECT_EQ((std::array{El(1, 1).X1, El(1, 1).Y1, El(1, 1).X2}), (std::array{2400, 4200, 3600}));
  const int xs[] = {2400, 2640, 2880, 3480};
  for (int k = 0; k < 4; ++k) {
    const freedata::FreeDataElement& e = El(1, 2 + k);
    EXPECT_EQ(e.Kind, 50);
    EXPECT_EQ((std::array{e.X1, e.Y1, e.X2, e.Y2}), (std::array{xs[k], 3600, xs[k] + 240, 4000}));
    EXPECT_EQ(e.State, 0);
  }
  EXPECT_EQ(El(1, 5).Param2, 'D');
  EXPECT_EQ(H().UndoTop, 2);
  EXPECT_EQ(Rec(1).Op, undo::OpSnapAppended);
  EXPECT_EQ(H().UndoGroupId, group + 1);
  EXPECT_TRUE(sheets::Doc(1).Modified);
  undo::UndoStep();
  EXPECT_EQ(Count(1), 1);
}

// The characters keep the look Block Mode gave them: drawn as elements,
// they show in the block text colour, not in black.
TEST_F(BlockToFreeTest, CharactersShowInTheBlockTextColour) {
  const gdi::ColorRef blue = 0x00FF0000;
  sheets::Doc(1).BlockTextColor = static_cast<int32_t>(blue);
  sheets::Doc(1).BlockTextFontCode = 96;
  Text(0, 0, "WW");
  Region(0, 0, 0, 0);
  ASSERT_EQ(freetransform::BlockToFree(1).created, 2);
  const QImage shown = Replayed(1, Blank(), {{1, 1, 1, 1}, {1, 2, 1, 1}});
  int inBlue = 0, inBlack = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 48; ++x) {
      const QRgb p = shown.pixel(x, y) & 0xFFFFFF;
      inBlue += p == 0x0000FF;
      inBlack += p == 0x000000;
    }
  EXPECT_GT(inBlue, 20);
  EXPECT_EQ(inBlack, 0);
}

// A two-byte character of the block text is one element holding both its
// bytes, as wide as the two boxes the block shows it in; its trail byte is
// never read as a shift character, and a lead byte without its trail in
// the line's last box makes nothing (the block shows nothing there).
TEST_F(BlockToFreeTest, TwoByteCharactersStayWhole) {
  // 変 A ソ (trail 0x5C, the backslash) | B 全角空白 (trail 0x40, the at sign) C, a lone lead byte
  Text(1, 0, "\x95\xCF" "A" "\x83\x5C" "B" "\x81\x40" "C" "\x88");
  Region(1, 0, 1, 0);
  freetransform::BlockToFree(1);
  struct Want {
    int x, y, width, lead, trail;
  } want[] = {
      {1200, 0, 480, 0x95, 0xCF}, {1680, 0, 240, 0, 'A'},   {1920, 0, 480, 0x83, 0x5C},
      {1200, 400, 240, 0, 'B'},   {1440, 400, 480, 0x81, 0x40}, {1920, 400, 240, 0, 'C'},
  };
  ASSERT_EQ(Count(1) - 1, 6);
  for (int k = 0; k < 6; ++k) {
    const freedata::FreeDataElement& e = El(1, 1 + k);
    SCOPED_TRACE(k);
    EXPECT_EQ(e.Kind, 50);
    EXPECT_EQ((std::array{e.X1, e.Y1, e.X2 - e.X1, e.Y2 - e.Y1}), (std::array{want[k].x, want[k].y, want[k].width, 400}));
    EXPECT_EQ((std::array{e.Param1, e.Param2}), (std::array{want[k].lead, want[k].trail}));
  }
}

TEST_F(BlockToFreeTest, ARegionFromRightToLeftCoversTheColumnsBetweenAndIsClamped) {
  for (int c = 0; c <= 12; ++c) Text(c, 0, "X");
  Region(10, 0, 5, 0);
  freetransform::BlockToFree(1);
  EXPECT_EQ((std::array{block::BlockMode.RegionLeft, block::BlockMode.RegionRight}), (std::array{6, 9}));
  EXPECT_EQ(Count(1) - 1, 4);

  SetUp();
  Region(-5, -3, 500, 400);
  freetransform::BlockToFree(1);
  EXPECT_EQ((std::array{block::BlockMode.RegionLeft, block::BlockMode.RegionTop, block::BlockMode.RegionRight,
                        block::BlockMode.RegionBottom}),
            (std::array{0, 0, block::LastBlockColumn, block::LastBlockRow}));
}

TEST_F(BlockToFreeTest, GreekLettersLockedLevelsAndTheModesWithoutUndo) {
  Text(0, 0, "!\"?");
  Part(1, 0, 2, 705);
  block::BlockMode.BlockLevelLocked[2] = 1;
  Region(0, 0, 1, 0);
  freetransform::BlockToFree(1);
  ASSERT_EQ(Count(1) - 1, 3);
  EXPECT_EQ((std::array{El(1, 1).Param1, El(1, 1).Param2}), (std::array{131, 211}));
  EXPECT_EQ((std::array{El(1, 2).Param1, El(1, 2).Param2}), (std::array{131, 202}));
  EXPECT_EQ((std::array{El(1, 3).Param1, El(1, 3).Param2}), (std::array{131, 182}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("LOCKされたSHEET")));

  SetUp();
  Text(0, 0, "A");
  Region(0, 0, 0, 0);
  block::BlockMode.FreePartConversion = true;  // the parts box places a part
  freetransform::BlockToFree(1);
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_FALSE(block::BlockMode.FreePartConversion);  // for that one conversion only
  freetransform::BlockToFree(1);
  EXPECT_EQ(H().UndoTop, 2);
}

TEST_F(BlockToFreeTest, NoRoomForEverythingConvertsNothingAndSaysSo) {
  Text(0, 0, "ABCDE");
  Region(0, 0, 0, 0);
  freedata::FreeDataStore.ElementCount[1] = freedata::FreeDataStore.MaxFreeData - 2;
  const int before = Count(1);
  const freetransform::BlockToFreeResult r = freetransform::BlockToFree(1);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.refused, 3);
  EXPECT_EQ(Count(1), before);
  EXPECT_EQ(El(1, before).Kind, 0);
  EXPECT_EQ(H().UndoTop, 1);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(sheets::Doc(1).Modified);
}

TEST(CharWidth, ConversionsBothWaysAndTheWidthMatching) {
  using namespace freetransform;
  EXPECT_EQ(ToFullWidthChar('0'), (CharCode{0x82, 0x4F}));
  EXPECT_EQ(ToFullWidthChar('A'), (CharCode{0x82, 0x60}));
  EXPECT_EQ(ToFullWidthChar('a'), (CharCode{0x82, 0x81}));
  EXPECT_EQ(ToFullWidthChar(0xA4), (CharCode{0x81, 0x41}));
  EXPECT_EQ(ToFullWidthChar(0xB1), (CharCode{0, 0xB1}));
  EXPECT_EQ(ToHalfWidthChar(0x82, 0x79), (CharCode{0, 'Z'}));
  EXPECT_EQ(ToHalfWidthChar(0x81, 0x48), (CharCode{0, '?'}));
  for (int t : {0x5B, 0x5C, 0x5D}) EXPECT_EQ(ToHalfWidthChar(0x81, t), (CharCode{0, 0x2D}));
  EXPECT_EQ(ToHalfWidthChar(0x81, 0x45), (CharCode{0x81, 0x45}));

  struct Case {
    int refLead, refTrail, lead, trail, wantLead, wantTrail;
  } cases[] = {
      {0x82, 0x60, 0, 'b', 0x82, 0x82},     // "Ａ" makes "b" full width
      {0, '1', 0x81, 0x48, 0, '?'},         // "1" makes "？" half width
      {0, '1', 0x81, 0x5B, 0, '-'},         // the long dash becomes the hyphen-minus
      {0x82, 0x60, 0, '-', 0x81, 0x7C},     // and back to the full-width minus
      {0, '1', 0x81, 0x45, 0x81, 0x45},     // "・" has no half-width form
      {0x8A, 0xBF, 0, 'a', 0, 'a'},         // a kanji converts nothing
      {0x82, 0x60, 0, 0xB1, 0, 0xB1},       // half-width katakana stay
  };
  for (const Case& c : cases) {
    freedata::FreeDataElement ref, m;
    ref.Param1 = c.refLead;
    ref.Param2 = c.refTrail;
    m.Param1 = c.lead;
    m.Param2 = c.trail;
    MatchCharWidth(ref, m, c.lead, c.trail);
    EXPECT_EQ((std::array{m.Param1, m.Param2}), (std::array{c.wantLead, c.wantTrail})) << c.lead << " " << c.trail;
  }
}

}  // namespace
