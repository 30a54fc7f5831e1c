#pragma once
// A table being edited on surface 1: element 1 shows table 0, the editing
// state is fresh, the undo ring writes into a scratch folder and message
// boxes are answered (and counted) instead of shown.
#include "model/app_state.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "platform/message_box.h"
#include "tables/table_edit.h"
#include "tables/table_fixture.h"

#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace tabletest {

class EditTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    tables::Tables = tables::TableState{};
    tables::Edit = tables::TableEditState{};
    tables::Hook = tables::TableHooks{};
    app::App.UndoWorkFolder = dir_.path();
    sheets::Doc(1).MergeKeyCounter = 1;
    messages.clear();
    plat::SetMessageResponder([this](const plat::MessageRequest& m) {
      messages.push_back(m.text.toStdString());
      return answer;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    tables::Tables = tables::TableState{};
    TableTest::TearDown();
  }
  // A rows x columns table of blank cells being edited, cell A1 selected.
  tables::Table& Editing(int rows, int columns, int colWidth = 300, int rowHeight = 200) {
    tables::Table& t = MakeTable(rows, columns, colWidth, rowHeight);
    for (int c = 0; c <= columns; ++c)
      for (int r = 0; r <= rows; ++r) t.Cell(c, r) = tables::BlankCell();
    freedata::FreeDataElement& e = Element();
    e.X2 = e.X1 + columns * colWidth;
    e.Y2 = e.Y1 + rows * rowHeight;
    e.Param4 = 80301;
    freedata::FreeDataStore.ElementCount[1] = 2;
    tables::Tables.NextTableIndex = 1;
    tables::Tables.CurrentTable = kTable;
    tables::Tables.CurrentTableElement = kElement;
    tables::Tables.TableMode = 4;
    tables::ResetTableEditState();
    tables::Tables.TableUndoCounter = tables::Tables.TableRedoLimit = 0;
    return tables::TableModel.At(kTable);
  }
  static void Select(int c0, int r0, int c1, int r1) {
    tables::Tables.RangeCount = 1;
    tables::Tables.Ranges[0] = {c0, c1, r0, r1};
  }
  static tables::CellRange R0() { return tables::Tables.Ranges[0]; }
  static tables::Table& T() { return tables::TableModel.At(kTable); }
  static std::string& Text(int c, int r) { return T().Cell(c, r).CellText; }

  QTemporaryDir dir_;
  std::vector<std::string> messages;
  plat::MbAnswer answer = plat::MbAnswer::Ok;
};

// Cells' texts of a row as one string, "|" between them.
inline std::string RowTexts(const tables::Table& t, int row) {
  std::string out;
  for (int c = 0; c < t.ColumnCount; ++c) out += (c ? "|" : "") + t.Cell(c, row).CellText;
  return out;
}

}  // namespace tabletest
