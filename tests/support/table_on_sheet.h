#pragma once
// A small table put on sheet window 1 for the window tests that edit one.
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"

namespace screentest {

// A 3 x 3 table of blank 100 x 40 pixel cells at pixel (120, 80) of sheet
// window 1, picked for editing as a press on a table picked alone leaves it
// (mode 4, the table and its element current); returns the table's index.
inline int PickTableOnSheetOne() {
  const sheets::SheetView& v = sheets::View(1);
  const int z = v.ZoomDivisor;
  const int index = tables::Tables.NextTableIndex++;
  tables::Table& t = tables::TableModel.Ensure(index);
  t.Resize(3, 3);
  for (int c = 0; c <= 3; ++c)
    for (int r = 0; r <= 3; ++r) t.Cell(c, r) = tables::BlankCell();
  for (int c = 0; c <= 3; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 100 * z;
  for (int r = 0; r <= 3; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 40 * z;
  freedata::Store& st = freedata::FreeDataStore;
  const int element = st.ElementCount[1]++;
  freedata::FreeDataElement& e = st.At(1, element);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.X1 = 120 * z + v.OriginX, e.Y1 = 80 * z + v.OriginY;
  e.X2 = e.X1 + 300 * z, e.Y2 = e.Y1 + 120 * z;
  e.Param1 = 300003;
  e.Param2 = index;
  e.Param4 = 80301;
  e.WidthIndex = 1;
  tables::Tables.TableMode = 4;
  tables::Tables.CurrentTable = index;
  tables::Tables.CurrentTableElement = element;
  return index;
}

}  // namespace screentest
