#pragma once
// The window mapping of a table element on a sheet window: a column or row
// edge e (sheet units from the table's corner) lies at (e + d) div zoom.
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"

#include <cstdint>

namespace tables {

struct TableView {
  const freedata::FreeDataElement* element = nullptr;
  Table* table = nullptr;
  int tableIndex = kNoTable;
  int64_t dx = 0, dy = 0;
  int zoom = 1;
  int clientWidth = 0, clientHeight = 0;

  int X(int column) const {
    return static_cast<int>((table->ColumnEdges[static_cast<size_t>(column)] + dx) / zoom);
  }
  int Y(int row) const { return static_cast<int>((table->RowEdges[static_cast<size_t>(row)] + dy) / zoom); }
  // True when (l, t)-(r, b) lies wholly outside the window.
  bool Outside(int l, int t, int r, int b) const {
    return (clientWidth < l && clientWidth < r) || (clientHeight < t && clientHeight < b) || (l < 0 && r < 0) ||
           (t < 0 && b < 0);
  }
};

// The mapping of element `element` of slot `window`, or false when the
// element names no table that can be drawn.
bool OpenTableView(int element, int window, TableView& v);

}  // namespace tables
