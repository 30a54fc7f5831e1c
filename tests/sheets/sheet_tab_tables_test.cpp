// Table indexes across sheet resets: switching tabs hands the indexes of
// the sheet that goes back for the sheet that comes, so it never runs out;
// a table that another window or the paste buffer still shows is kept. A
// copy into the paste buffer frees the tables only the buffer showed.
#include "exchange/paste_buffer.h"
#include "model/free_edit_state.h"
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

// Copies the element i of surface 1 alone into the paste buffer, as the
// copy command does.
void CopyElement(int i) {
  freedata::Store& st = freedata::FreeDataStore;
  for (int k = 1; k < st.ElementCount[1]; ++k) st.At(1, k).State = 0;
  st.At(1, i).State = 1;
  sheets::CurrentSurface() = 1;
  exchange::CopySelection();
  st.At(1, i).State = 0;
}

// The text of the first cell of the table the paste buffer's first row shows.
std::string BufferTableText() {
  const freedata::FreeDataElement& b = freedata::FreeDataStore.At(freedata::kPasteSlot, 1);
  if (freeedit::Edit.PasteCount < 1 || b.Kind != 3 || !tables::TableModel.Valid(b.Param2) ||
      tables::TableModel.At(b.Param2).RowCount == 0)
    return "(no table)";
  return tables::TableModel.At(b.Param2).Cell(0, 0).CellText;
}

TEST_F(SheetTables, CopyingTablesOverAndOverAcrossTabsNeverRunsOutOfTableIndexes) {
  Open(1, {"Sheet1", "Sheet2"});
  AddTable(1, "one");
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  AddTable(1, "two");
  // Two fresh indexes left: a table kept for every copy would use them up.
  tables::Tables.NextTableIndex = tables::kLastTableIndex - 1;
  for (int k = 0; k < 12; ++k) {
    const int tab = k % 2;
    ASSERT_TRUE(sheets::SwitchSheet(1, tab)) << "switch " << k;
    ASSERT_EQ(ShownTableText(1), tab == 0 ? "one" : "two") << "switch " << k;
    CopyElement(1);
    // The sheet's reset keeps the table the buffer shows, whole.
    ASSERT_TRUE(sheets::SwitchSheet(1, 1 - tab)) << "switch " << k;
    ASSERT_EQ(BufferTableText(), tab == 0 ? "one" : "two") << "switch " << k;
  }
  EXPECT_FALSE(Said(QStringLiteral("表の数が多すぎます")));
  EXPECT_GE(tables::AvailableTableIndexes(), 1);
}

TEST_F(SheetTables, ANewCopyFreesTheTablesOnlyTheOldBufferShowed) {
  struct Case {
    const char* holder;
    bool freed;
  };
  const Case cases[] = {
      {"nobody", true},
      {"another sheet window", false},
      {"an undo copy", false},
      {"a row of the sheet past its count (redo brings it back)", false},
      {"the table being edited", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    for (int s = 1; s <= 4; ++s) sheets::ResetSheetState(s);
    freedata::Store& st = freedata::FreeDataStore;
    for (int slot : {freedata::kUndoSlot, freedata::kPasteSlot}) {
      for (int i = 0; i <= st.MaxFreeData; ++i) st.At(slot, i) = freedata::FreeDataElement{};
      st.ElementCount[static_cast<size_t>(slot)] = 0;
    }
    tables::Tables = tables::TableState{};
    freeedit::Edit.PasteCount = 0;
    const int t = AddTable(1, "copied");
    CopyElement(1);
    ASSERT_EQ(BufferTableText(), "copied");
    const freedata::FreeDataElement shown = st.At(1, 1);
    // Sheet 1 goes: only the buffer shows the table now.
    sheets::ResetSheetState(1);
    ASSERT_EQ(BufferTableText(), "copied");
    const std::string h = c.holder;
    if (h == "another sheet window") st.At(2, st.ElementCount[2]++) = shown;
    if (h == "an undo copy") st.At(freedata::kUndoSlot, 7) = shown;
    if (h == "a row of the sheet past its count (redo brings it back)") st.At(1, st.ElementCount[1] + 3) = shown;
    if (h == "the table being edited") tables::Tables.CurrentTable = t;
    // A line copied in its place.
    freedata::FreeDataElement& line = st.At(1, st.ElementCount[1]++);
    line = freedata::BlankElement();
    line.Kind = 1;
    line.X1 = line.Y1 = 100, line.X2 = line.Y2 = 900;
    CopyElement(st.ElementCount[1] - 1);
    ASSERT_EQ(freeedit::Edit.PasteCount, 1);
    ASSERT_EQ(st.At(freedata::kPasteSlot, 1).Kind, 1);
    if (c.freed) {
      EXPECT_EQ(tables::TableModel.At(t).RowCount, 0) << "its cells are freed";
      EXPECT_EQ(tables::TakeTableIndex(), t) << "and its index is handed out next";
    } else {
      EXPECT_EQ(tables::TableModel.At(t).Cell(0, 0).CellText, "copied");
      EXPECT_NE(tables::TakeTableIndex(), t);
    }
  }
}

}  // namespace
