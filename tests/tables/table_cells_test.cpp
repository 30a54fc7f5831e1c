/*
 * Checks the merge-key searches, the number-text test and the palette lookup on plain values, with
 * no canvas or fixture. The merge tests build a small table in memory, and the other two compare
 * inputs with fixed results.
 */
#include "tables/table_cells.h"
#include "tables/table_palette.h"

#include <gtest/gtest.h>

namespace {

using namespace tables;

Table ThreeByThree() {
  Table t;
  t.Resize(3, 3);
  // key 7 covers columns 1-2 of rows 0-1
  for (int c = 1; c <= 2; ++c)
    for (int r = 0; r <= 1; ++r) t.Cell(c, r).MergeKey = 7;
  return t;
}

TEST(MergeKeys, SearchesAndExtent) {
  const Table t = ThreeByThree();
  // The second argument is the fixed line: a row for the column searches, a column for the row
  // searches.
  EXPECT_EQ(FindFirstColumnWithMergeKey(t, 0, 7), 1);
  EXPECT_EQ(FindLastColumnWithMergeKey(t, 0, 7), 2);
  EXPECT_EQ(FindFirstRowWithMergeKey(t, 2, 7), 0);
  EXPECT_EQ(FindLastRowWithMergeKey(t, 2, 7), 1);
  EXPECT_EQ(FindFirstColumnWithMergeKey(t, 2, 7), kNoMergeRow);  // row 2 has none
  // Column 0 has no key 7, yet the last-row search gives 0, also a valid row, so the result alone
  // does not prove a match.
  EXPECT_EQ(FindLastRowWithMergeKey(t, 0, 7), 0);
  const MergeExtent anchor = MergedExtentOf(t, 1, 0);
  EXPECT_TRUE(anchor.anchor);
  // Extras leave out the anchor itself: columns 1-2 give 1.
  EXPECT_EQ(anchor.extraColumns, 1);
  EXPECT_EQ(anchor.extraRows, 1);
  EXPECT_FALSE(MergedExtentOf(t, 2, 1).anchor);
  EXPECT_TRUE(MergedExtentOf(t, 0, 0).anchor);
  EXPECT_EQ(MergedExtentOf(t, 0, 0).extraColumns, 0);
}

TEST(MergeKeys, SpareColumnAndRowAreNotSearched) {
  Table t;
  t.Resize(2, 2);
  // Both cells lie on the searched row 0 and column 0, so a loop running to index 2 inclusive
  // would find them.
  t.Cell(2, 0).MergeKey = 5;  // the spare column
  t.Cell(0, 2).MergeKey = 5;  // the spare row
  EXPECT_EQ(FindFirstColumnWithMergeKey(t, 0, 5), kNoMergeRow);
  EXPECT_EQ(FindFirstRowWithMergeKey(t, 0, 5), kNoMergeRow);
}

TEST(NumberText, Cases) {
  struct Case {
    const char* text;
    // Leading blanks are accepted, trailing ones are not.
    bool number;
  } cases[] = {{"123", true},   {"  -1.5", true}, {"+3.", true},  {".5", true},   {"1e10", true},
               {"2.5E-3", true}, {"", false},     {"abc", false}, {"1e", false},  {"1 2", false},
               {"-", false},     {"12a", false},  {"1.2.3", false}, {"   ", false}, {"12 ", false},
               {"  -12.5e+3", true},
               // A lone point, a sign and a point, an exponent without a
               // mantissa read as 0; a lone exponent letter does not.
               {".", true},      {"-.", true},    {"E5", true},   {"e", false},   {"+E", false}};
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
}

TEST(TablePalette, EntriesAndRange) {
  EXPECT_EQ(PaletteColor(0), 0u);
  EXPECT_EQ(PaletteColor(16), 0x0000FFu);  // red
  EXPECT_EQ(PaletteColor(13), 0xFF0000u);  // blue
  EXPECT_EQ(PaletteColor(39), 0xFFFFFFu);
  EXPECT_EQ(PaletteColor(55), PaletteColor(13));
  // 55 is the last entry; indexes outside 0..55 give 0, the same value as entry 0.
  EXPECT_EQ(PaletteColor(56), 0u);
  EXPECT_EQ(PaletteColor(-1), 0u);
}

}  // namespace
