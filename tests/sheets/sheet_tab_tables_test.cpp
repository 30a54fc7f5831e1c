// Table indexes across sheet resets: switching tabs hands the indexes of
// the sheet that goes back for the sheet that comes, so it never runs out;
// a table that another window or the paste buffer still shows is kept.
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "sheet_tabs_fixture.h"

namespace {

class SheetTables : public SheetTabsTest {
 protected:
  // A 2 x 2 table whose first cell says `text`, shown by a new element of slot s.
  static int AddTable(int slot, const std::string& text) {
    const int t = tables::TakeTableIndex();
    EXPECT_GE(t, 0);
    tables::Table& table = tables::TableModel.Ensure(t);
    table.Resize(2, 2);
    for (int k = 0; k <= 2; ++k) table.ColumnEdges[static_cast<size_t>(k)] = table.RowEdges[static_cast<size_t>(k)] = k * 600;
    table.Cell(0, 0).CellText = text;
    freedata::Store& st = freedata::FreeDataStore;
    int& count = st.ElementCount[static_cast<size_t>(slot)];
    count = std::max(count, 1);
    freedata::FreeDataElement& e = st.At(slot, count++);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = 1000, e.Y1 = 1000, e.X2 = 2200, e.Y2 = 2200;
    e.Param1 = 200002;
    e.Param2 = t;
    e.Param4 = 80301;
    return t;
  }
  // The text of the first cell of the table shown by surface s's first table element.
  static std::string ShownTableText(int s) {
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[static_cast<size_t>(s)]; ++i) {
      const freedata::FreeDataElement& e = st.At(s, i);
      if (e.Kind == 3 && e.Param1 > 100000 && tables::TableModel.Valid(e.Param2))
        return tables::TableModel.At(e.Param2).Cell(0, 0).CellText;
    }
    return "(no table)";
  }
};

TEST_F(SheetTables, SwitchingTabsOverAndOverNeverRunsOutOfTableIndexes) {
  Open(1, {"Sheet1", "Sheet2"});
  AddTable(1, "one");
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  AddTable(1, "two");
  // Two fresh indexes left: without reuse the third load would fail.
  tables::Tables.NextTableIndex = tables::kLastTableIndex - 1;
  for (int k = 0; k < 12; ++k) {
    const int tab = k % 2;
    ASSERT_TRUE(sheets::SwitchSheet(1, tab)) << "switch " << k;
    ASSERT_EQ(ShownTableText(1), tab == 0 ? "one" : "two") << "switch " << k;
  }
  EXPECT_FALSE(Said(QStringLiteral("表の数が多すぎます")));
  EXPECT_LE(tables::Tables.NextTableIndex, tables::kLastTableIndex + 1);
  EXPECT_GE(tables::AvailableTableIndexes(), 1);
}

TEST_F(SheetTables, AResetKeepsTheTablesThatAnotherWindowOrThePasteBufferShows) {
  struct Case {
    const char* holder;
    int slot;
  };
  for (const Case& c : {Case{"another sheet window", 2}, Case{"the paste buffer", freedata::kPasteSlot}}) {
    SCOPED_TRACE(c.holder);
    for (int s = 1; s <= 4; ++s) sheets::ResetSheetState(s);
    freedata::FreeDataStore.ElementCount[freedata::kPasteSlot] = 1;
    const int own = AddTable(1, "own");
    const int shared = AddTable(1, "shared");
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& copy = st.At(c.slot, st.ElementCount[static_cast<size_t>(c.slot)]++);
    copy = st.At(1, st.ElementCount[1] - 1);  // shows `shared` too

    sheets::ResetSheetState(1);
    ASSERT_TRUE(tables::TableModel.Valid(shared));
    EXPECT_EQ(tables::TableModel.At(shared).Cell(0, 0).CellText, "shared") << "still shown elsewhere";
    EXPECT_EQ(tables::TableModel.At(own).RowCount, 0) << "its cells are freed";
    // The freed index is handed out next; the kept one is not.
    const int next = tables::TakeTableIndex();
    EXPECT_EQ(next, own);
    EXPECT_EQ(tables::TableModel.At(shared).Cell(0, 0).CellText, "shared");
    st.ElementCount[static_cast<size_t>(c.slot)] = 1;
  }
}

}  // namespace
