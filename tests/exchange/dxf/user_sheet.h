#pragma once
// A sheet as users make them, for the output tests: Block Mode parts of
// several groups on several levels (one cell with colour and width
// overrides), Japanese block text, a table with borders, paint, a merged
// area and Japanese texts (one written downwards), and Free Mode texts: a
// paragraph text across, one down, and a run of single characters.
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/table_model.h"
#include "model/text_table.h"
#include "platform/sjis.h"
#include "text/free_text.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace usersheet {

// The table's corner, its column and row edges.
inline constexpr int kTableX = 12000, kTableY = 15600;
inline constexpr int kColumnEdges[] = {0, 3000, 6000, 9000};
inline constexpr int kRowEdges[] = {0, 1200, 2400, 3600};

// A table cell's text and the cell (first column, row; last column) its
// box spans.
struct CellText {
  int column, row, lastColumn;
  const char* utf8;
  int halign, valign, control;
};
inline constexpr CellText kCellTexts[] = {
    {0, 0, 0, "電源", 0, 1, 0},       {1, 0, 1, "123", 0, 1, 0},  // a number: to the right
    {2, 0, 2, "受電", 2, 2, 0},       {1, 1, 2, "盤名称", 1, 1, 0},  // the merged area
    {0, 2, 0, "縦書", 1, 2, 10},      {2, 2, 2, "右下", 2, 0, 0},
};

// A block cell's text, line by line (five bytes each, as typed: a
// two-byte character never straddles two lines).
inline void BlockText(int s, int column, int row, std::initializer_list<const char*> utf8Lines) {
  block::CellText& t = block::BlockGrid().Text(s, column, row);
  t.fill(' ');
  size_t line = 0;
  for (const char* l : utf8Lines) {
    const std::string cp932 = sjis::FromUtf8(l);
    std::memcpy(t.data() + 5 * line++, cp932.data(), std::min<size_t>(cp932.size(), 5));
  }
}

inline freedata::FreeDataElement& Add(int s, int kind, int x1, int y1, int x2, int y2) {
  freedata::Store& st = freedata::FreeDataStore;
  freedata::FreeDataElement& e = st.At(s, st.ElementCount[static_cast<size_t>(s)]++);
  e = freedata::BlankElement();
  e.Kind = static_cast<uint8_t>(kind);
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Layer = 1;
  return e;
}

// Fills surface s (its store from row 1 on, its block grid, text slots 1
// and 2 of its text column) with the sheet; the table is table index t.
inline void Build(int s, int t) {
  block::Grid& g = block::BlockGrid();
  // Parts of groups A, C, E and G on levels 0 to 2: switches, the LBS, a
  // wire run, the board and the circles of group C, one cell recoloured
  // (colour code 3) and widened (width code 4).
  const struct {
    int column, row, level, part;
  } parts[] = {{2, 2, 0, 1}, {3, 2, 0, 3}, {4, 2, 0, 705}, {5, 2, 0, 705}, {6, 2, 1, 1601},
               {2, 4, 0, 1625}, {3, 4, 2, 1626}, {4, 4, 0, 3201}, {5, 4, 0, 4801}, {6, 4, 0, 2}};
  for (const auto& p : parts) g.Cell(s, p.level, p.column, p.row).Part = static_cast<uint16_t>(p.part);
  g.Cell(s, block::PartLevelCount, 3, 2).OffsetCode = 3;
  g.Cell(s, block::PartLevelCount, 3, 2).OrientationCode = 4;
  BlockText(s, 2, 1, {"変電A", "所"});
  BlockText(s, 3, 1, {"受電", "盤"});
  BlockText(s, 5, 5, {"LBS", "高圧"});

  tables::Table& table = tables::TableModel.Ensure(t);
  table.Resize(3, 3);
  for (int i = 0; i <= 3; ++i) table.ColumnEdges[static_cast<size_t>(i)] = kColumnEdges[i];
  for (int i = 0; i <= 3; ++i) table.RowEdges[static_cast<size_t>(i)] = kRowEdges[i];
  for (int c = 0; c <= 3; ++c)
    for (int r = 0; r <= 3; ++r) {
      tables::THyoData& cell = table.Cell(c, r);
      cell = tables::BlankCell();
      cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      cell.FontSize = 10;
    }
  table.Cell(0, 0).PaintColor = 0x00FFFF;
  table.Cell(1, 1).MergeKey = table.Cell(2, 1).MergeKey = 7;
  for (const CellText& ct : kCellTexts) {
    tables::THyoData& cell = table.Cell(ct.column, ct.row);
    cell.CellText = sjis::FromUtf8(ct.utf8);
    cell.HAlign = static_cast<uint8_t>(ct.halign);
    cell.VAlign = static_cast<uint8_t>(ct.valign);
    cell.TextControl = static_cast<uint8_t>(ct.control);
  }
  freedata::FreeDataElement& te = Add(s, 3, kTableX, kTableY, kTableX + kColumnEdges[3], kTableY + kRowEdges[3]);
  te.Param1 = 3 * 100000 + 3;
  te.Param2 = t;
  te.Param4 = 80301;

  // Free Mode texts.
  freedata::TextTable.At(1, s) = sjis::FromUtf8("配電盤 ") + "MCC-1\r\n" + sjis::FromUtf8("動力");
  freedata::FreeDataElement& across = Add(s, 51, 1200, 21600, 1200, 21600);
  across.Param1 = 1;
  across.Param2 = 96;
  across.Param3 = 700;
  across.Param4 = 3;
  text::MeasureFreeText(s, freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] - 1);
  freedata::TextTable.At(2, s) = sjis::FromUtf8("縦書き");
  freedata::FreeDataElement& down = Add(s, 51, 23400, 6000, 23400, 6000);
  down.Param1 = 2;
  down.Param2 = 96;
  down.Param3 = 700;
  down.Param4 = 3;
  down.Param5 = 1;
  text::MeasureFreeText(s, freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] - 1);
  // A run of single characters: K, V and 変, side by side.
  const std::string hen = sjis::FromUtf8("変");
  const struct {
    int lead, trail;
  } chars[] = {{0, 'K'}, {0, 'V'}, {static_cast<unsigned char>(hen[0]), static_cast<unsigned char>(hen[1])}};
  for (int k = 0; k < 3; ++k) {
    freedata::FreeDataElement& c = Add(s, 50, 1200 + 300 * k, 25200, 1500 + 300 * k, 25800);
    c.Param1 = chars[k].lead;
    c.Param2 = chars[k].trail;
    c.Color = 96;
  }
}

}  // namespace usersheet
