/*
 * Carries a sheet that has been read from the import command to the drop on a drawing sheet.
 * HandOutlineToPasteBuffer parks the model in ExcelImport and puts a rectangle of the table's size
 * in the paste buffer; PlaceExcelSheet later takes the model out again and turns the dropped
 * rectangle into the table, its merges and its shapes. The model lives in ExcelImport only between
 * those two calls, so the drop does nothing without the hand-over. The remaining functions build
 * the message texts, and RoomMessage is also the gate before anything is placed.
 */
#include "exchange/xlsx/excel_import.h"

#include "exchange/paste_buffer.h"
#include "exchange/xlsx/excel_shapes.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/slots.h"
#include "model/surface_state.h"
#include "model/table_indexes.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "tables/table_limits.h"
#include "tables/table_merge.h"
#include "tables/table_structure.h"

#include <QFileInfo>
#include <QStringList>

namespace xlsx {

QString PhaseText(const QString& bookPath, const QString& sheetName, const char* phase) {
  return QString::fromUtf8("Book名 ：") + QFileInfo(bookPath).fileName() + QStringLiteral("\r\n") +
         QString::fromUtf8("Sheet名：") + sheetName + QStringLiteral("\r\n") + QString::fromUtf8(phase);
}

QString SheetErrorMessage(SheetError e) {
  switch (e) {
    case SheetError::NoData:
      return QString::fromUtf8("指定したシートには有効なデータがありませんので\r\n\r\n処理を中止します");
    case SheetError::TooManyColumns:
      return QString::fromUtf8("指定したシートは列数が255を超えるため読み込めません。");
    case SheetError::TooManyCells:
      return QString::fromUtf8("指定したシートはセルの数が表の上限を超えるため読み込めません。");
    case SheetError::TooLarge:
      return QString::fromUtf8("このファイルは大きすぎるため読み込めません。");
    case SheetError::Broken:
      return QString::fromUtf8("指定したシートを読み込めませんでした。\r\nファイルが壊れている可能性があります。");
    case SheetError::Aborted:
    // Aborted and None give an empty text.
    case SheetError::None: break;
  }
  return {};
}

// Counts of 0 are dropped, so 2 charts and 1 merge give "グラフ（2）、セルの結合（1）" under the heading. The
// merges come as a separate count because PlaceExcelSheet learns it only while merging.
QString LeftOutMessage(const LeftOut& left, int mergesLeftOut) {
  QStringList items;
  auto add = [&](int n, const char* what) {
    if (n > 0) items << QString::fromUtf8(what) + QStringLiteral("（%1）").arg(n);
  };
  add(left.charts, "グラフ");
  add(left.pictures, "画像");
  add(left.comments, "コメント");
  add(left.shapes, "図形");
  add(mergesLeftOut, "セルの結合");
  if (items.isEmpty()) return {};
  return QString::fromUtf8("次のものは読み込んでいません：\r\n") + items.join(QString::fromUtf8("、"));
}

QString RoomMessage(int s, const SheetModel& model) {
  const tables::Table& t = model.table;
  // One more row and column than the table has are counted: 10 rows by 4 columns take 55 cells.
  // The product is formed in 64 bits, before the limit is tested.
  const int64_t cells = (int64_t{t.RowCount} + 1) * (t.ColumnCount + 1);
  if (tables::SheetCellsWithout(s, -1) + cells > tables::kMaxCellsPerSheet)
    return QString::fromUtf8("このシートには表のセルの上限を超えるため、これ以上表を読み込めません。");
  // The table element and the elements of the sheet's shapes.
  const ShapeNeeds needs = NeedsOf(model.shapes);
  if (!freeedit::RoomFor(s, 1 + needs.elements))
    return QString::fromUtf8("フリーモードの図形が１シートの上限を超えるため、表を読み込めません。");
  if (needs.texts > freeedit::FreeTextSlots(s))
    return QString::fromUtf8("文章の数が１シートの上限（%1個）を超えるため、表を読み込めません。").arg(freedata::LastTextSlot);
  if (freeedit::FreeTableIndexes() < 1) return QString::fromUtf8("これ以上表を作成できません。");
  return {};
}

void HandOutlineToPasteBuffer(int s, std::shared_ptr<const SheetModel> model) {
  auto& store = freedata::FreeDataStore;
  // Without a model, an allocated store or a sheet from 1 to 4 nothing changes, and a model
  // already waiting stays.
  if (!model || !store.Allocated() || s < 1 || s > 4) return;
  const tables::Table& t = model->table;
  ExcelImport.ColumnCount = t.ColumnCount;
  ExcelImport.RowCount = t.RowCount;
  freedata::FreeDataElement& b = store.At(freedata::kPasteSlot, 1);
  // Blanking first keeps words of an earlier paste out of the outline. Kind 3 below is what
  // PlaceExcelSheet demands at the drop.
  b = freedata::BlankElement();
  b.State = 1;
  b.Kind = 3;
  b.X1 = b.Y1 = 0;
  b.X2 = t.ColumnEdges.back();
  b.Y2 = t.RowEdges.back();
  b.WidthIndex = 1;
  b.Layer = 1;
  freeedit::Edit.PasteCount = 1;
  freeedit::PasteBufferTakenFrom(0);  // the sheet's sizes, in every window
  freeedit::Edit.TextCopyFlag = 1;
  freeedit::Edit.FigureImageFolder.clear();
  exchange::PasteCatchCorner = 0;
  // Moved only now because t refers into the model; ExcelImport keeps it alive from here to the
  // drop.
  ExcelImport.Model = std::move(model);
  tables::Tables.TableMode = 19;
  sheets::Surfaces.CurrentSurface = s;
  exchange::BeginPasteBuffer();
}

bool PlaceExcelSheet(int s, int j, freedata::FreeDataElement& e) {
  tables::TableState& ts = tables::Tables;
  // The model is taken out before any test, so a refused drop uses it up as well and a second drop
  // returns false. The local pointer keeps it alive to the end of the function.
  const std::shared_ptr<const SheetModel> model = std::move(ExcelImport.Model);
  ExcelImport.Model.reset();
  if (!model || e.Kind != 3) {
    ts.TableMode = 0;
    return false;
  }
  // Nothing is placed unless the table and its shapes fit as a whole.
  const QString room = RoomMessage(s, *model);
  if (!room.isEmpty()) {
    ts.TableMode = 0;
    plat::MessageBox(room);
    return false;
  }
  const tables::Table& source = model->table;
  // Indexes are handed out in one place, so that those a reset sheet let
  // go of are used again.
  const int t = tables::TakeTableIndex();
  if (t < 0) {
    ts.TableMode = 0;
    plat::MessageBox(QString::fromUtf8("これ以上表を作成できません。"));
    return false;
  }
  tables::Table& table = tables::TableModel.Ensure(t);
  table = source;
  // Rows and columns share one word: 12 rows and 5 columns give 1200005.
  e.Param1 = source.RowCount * 100000 + source.ColumnCount;
  e.Param2 = t;
  e.Param3 = 0;
  e.Param4 = 80301;
  // The size comes from the model's edges again, whatever X2 and Y2 the dropped outline had.
  e.X2 = e.X1 + source.ColumnEdges.back();
  e.Y2 = e.Y1 + source.RowEdges.back();
  e.WidthIndex = 0;
  e.Color = e.LineStyle = e.Param5 = 0;
  tables::TablePens = {1, 3, 8};
  ts.CurrentTable = t;
  ts.CurrentTableElement = j;
  // The merge command works on the edited table, which must be counted
  // while it runs; the drop counts it for good afterwards.
  int& count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)];
  const int saved = count;
  count = j + 1;
  int mergesLeftOut = 0;
  const int savedRanges = ts.RangeCount;
  for (const MergeArea& a : model->merges) {
    // Once the sheet's merge keys run out the loop goes on, so that each remaining area is counted
    // for the closing message.
    if (sheets::Doc(s).MergeKeyCounter > tables::kMaxMergeKey - 1) {
      ++mergesLeftOut;
      continue;
    }
    // MergeSelectedCells works on the selected range, so each area is set as the only one; the
    // count of ranges is put back after the loop.
    ts.RangeCount = 1;
    ts.Ranges[0] = {a.firstColumn, a.lastColumn, a.firstRow, a.lastRow};
    tables::MergeSelectedCells(s, 0);
  }
  ts.RangeCount = savedRanges;
  ts.Ranges[0] = tables::CellRange{};
  count = saved;
  if (!model->shapes.empty()) {
    // The shapes follow the table, which they count; the drop counts one
    // element for the dropped outline, so the count is left one short.
    count = PlaceShapes(s, j, model->shapes) - 1;
  }
  if (model->nestedGroups)
    plat::MessageBox(QString::fromUtf8("グループ化が多重になっている図形があります。\r\n多重になっている図形は読み込みませんので\r\nグループ化を一重にして再度実施してください。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
  const QString left = LeftOutMessage(model->leftOut, mergesLeftOut);
  if (!left.isEmpty()) plat::MessageBox(left, plat::MbButtons::Ok, plat::MbIcon::Information);
  return true;
}

}  // namespace xlsx
