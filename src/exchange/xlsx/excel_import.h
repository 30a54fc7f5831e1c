#pragma once
// The Excel sheet import between the command and the drop: the sheet read
// at the command (an import model), its outline handed to the paste buffer
// with TableMode 19, and the table built from the model when the outline
// is dropped.
#include "exchange/xlsx/xlsx_reader.h"
#include "model/element_store.h"

#include <QString>

#include <memory>

namespace xlsx {

struct ExcelImportState {
  QString BookPath;     // the chosen workbook
  int SheetIndex = 0;   // from 1
  QString SheetName;
  int ColumnCount = 0, RowCount = 0;   // the table's, extra columns and rows included
  int ExtraColumns = 1, ExtraRows = 2;
  std::shared_ptr<const SheetModel> Model;  // until the drop
};
inline ExcelImportState ExcelImport;

// The texts of the progress window and of the refusals.
QString PhaseText(const QString& bookPath, const QString& sheetName, const char* phase);
QString SheetErrorMessage(SheetError e);
// One message naming what the table did not take; empty when nothing.
QString LeftOutMessage(const LeftOut& left, int mergesLeftOut);

// Refusals of the model on sheet window s before anything is placed: an
// empty text when the table fits (cells of the sheet, elements, table
// indexes), else the message.
QString RoomMessage(int s, const SheetModel& model);

// Keeps the model and puts the table's outline (a rectangle of the table's
// width and height, caught at its top-left corner) straight into the paste
// buffer, then starts placing it on s: TableMode 19. No element of the sheet
// is borrowed for it.
void HandOutlineToPasteBuffer(int s, std::shared_ptr<const SheetModel> model);

// The drop of the outline: element j of s (not yet counted) becomes the
// table of the model, its merged areas merged; then the left-out message.
// False (TableMode 0) when there is no model.
bool PlaceExcelSheet(int s, int j, freedata::FreeDataElement& e);

}  // namespace xlsx
