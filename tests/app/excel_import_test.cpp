// The file menu's Excel sheet command on the running windows: the workbook
// chosen in the file dialog, the sheet in the chooser, the outline follows
// the mouse and the click drops the table, which the sheet window shows;
// refusals, cancel and abort leave nothing placed.
#include "app/window/main_window.h"
#include "app/commands/table_editor_window.h"
#include "app/window/windows.h"
#include "exchange/xlsx/excel_import.h"
#include "files/file_hooks.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "support/xlsx_fixture.h"
#include "tables/table_edit.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"
#include "app/document/file_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ExcelImportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    screentest::OpenEmptyFreeModeSheets();
    sheets::Doc(1).LayerVisible.fill(1);
    app::Environment.KA[22] = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
    freeedit::Edit.PasteCount = 0;
    tables::Tables.TableMode = 0;
    scratch = testenv::ScratchDir(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    files::SetFileDialogResponder([this](const files::FileDialogRequest& r) {
      filter = r.filter;
      files::FileDialogResult out;
      if (choice.isEmpty()) return out;
      out.accepted = true;
      out.files = {choice};
      return out;
    });
  }
  void TearDown() override {
    // A dropped table is being edited: the edit ends, the windows come back.
    if (tables::Tables.TableMode != 0 || !tables::NoCurrentTable()) tables::EndTableEdit(1);
    files::SetFileDialogResponder({});
    plat::SetMessageResponder({});
    freeinput::Free.PasteDrag = false;
    tables::Tables.TableMode = 0;
    freeedit::ClearSelection(1);
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = scratch + QLatin1Char('/') + name;
    testenv::WriteBytes(path, bytes.toStdString());
    return path;
  }
  // The chooser, when it opens, takes sheet `row` and OK (or cancel).
  void ChooseSheet(int row, bool ok = true) {
    QTimer::singleShot(0, [row, ok] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_TRUE(w);
      ASSERT_EQ(w->objectName(), QStringLiteral("ExcelSheetChooser"));
      // Every line of the caption shows whole in the platform's font.
      for (QLabel* l : w->findChildren<QLabel*>()) {
        const QStringList lines = l->text().split(QLatin1Char('\n'));
        EXPECT_LE(lines.size() * QFontMetrics(l->font()).lineSpacing(), l->contentsRect().height());
        for (const QString& line : lines)
          EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(line), l->contentsRect().width()) << line.toStdString();
      }
      w->findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(row);
      w->findChild<QPushButton*>(ok ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"))->click();
    });
  }
  void Trigger(const char* item) {
    form->Item(QString::fromLatin1(item))->trigger();
    QCoreApplication::processEvents();
  }
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  }
  void Click(int x, int y) {
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  // The file menu's Excel sheet command on `choice`, sheet `row` chosen, and
  // the outline dropped with a click at window point (200, 120).
  void DropChosenSheet(int row) {
    ChooseSheet(row);
    Trigger("ExcelSheet1");
    ASSERT_EQ(tables::Tables.TableMode, 19) << (messages.empty() ? "" : messages[0].toStdString());
    Move(150, 100);
    Move(200, 120);
    Click(200, 120);
  }
  bool NothingPlaced(int countBefore) const {
    return tables::Tables.TableMode == 0 && !freeinput::Free.PasteDrag &&
           freedata::FreeDataStore.ElementCount[1] == countBefore;
  }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
  QString scratch, choice, filter;
};

// Two sheets; the second: A1 "赤" on red paint with a thick bottom border,
// B2:C3 merged, the last value in D4; a picture left out.
QByteArray Book() {
  xlsxtest::Workbook wb;
  wb.styles = xlsxtest::StylesXml(
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF0000\"/></patternFill></fill></fills>"
      "<borders count=\"2\"><border/><border><bottom style=\"thick\"/></border></borders>"
      "<cellXfs count=\"2\"><xf/><xf fillId=\"1\" borderId=\"1\"/></cellXfs>");
  wb.sheets = {{"First", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"},
               {"Second", "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>赤</t></is></c></row>"
                          "<row r=\"2\"><c r=\"B2\"><v>12.5</v></c></row>"
                          "<row r=\"4\"><c r=\"D4\"><v>7</v></c></row></sheetData>"
                          "<mergeCells count=\"1\"><mergeCell ref=\"B2:C3\"/></mergeCells><drawing r:id=\"rD\"/>"}};
  wb.extra = {{"xl/worksheets/_rels/sheet2.xml.rels",
               std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                           "<Relationship Id=\"rD\" Type=\"") +
                   xlsxtest::kRel + "/drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>"},
              {"xl/drawings/drawing1.xml",
               "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\">"
               "<xdr:oneCellAnchor><xdr:pic/></xdr:oneCellAnchor></xdr:wsDr>"}};
  return wb.Zip();
}

TEST_F(ExcelImportWindow, TheChosenSheetIsPlacedAsATableWhereTheClickIs) {
  choice = Write(QStringLiteral("book.xlsx"), Book());
  const int before = freedata::FreeDataStore.ElementCount[1];
  ChooseSheet(1);
  Trigger("ExcelSheet1");
  EXPECT_EQ(filter, QStringLiteral("Microsoft Excel(*.xls*)|*.xls*"));
  ASSERT_EQ(tables::Tables.TableMode, 19) << (messages.empty() ? "" : messages[0].toStdString());
  ASSERT_TRUE(freeinput::Free.PasteDrag);
  // Nothing of the sheet is borrowed for the outline: only the buffer holds it.
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], before);
  EXPECT_EQ(xlsx::ExcelImport.SheetIndex, 2);
  EXPECT_EQ(xlsx::ExcelImport.SheetName, QStringLiteral("Second"));
  ASSERT_EQ(freeedit::Edit.PasteCount, 1);
  const freedata::FreeDataElement& outline = freedata::FreeDataStore.At(freedata::kPasteSlot, 1);
  EXPECT_EQ(outline.Kind, 3);
  // Five columns of 8.43 characters and six rows of 15 points.
  EXPECT_EQ(outline.X2, 11676);
  EXPECT_EQ(outline.Y2, 3870);

  Move(150, 100);
  Move(200, 120);
  Click(200, 120);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], before + 1);
  const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, before);
  EXPECT_EQ(e.Kind, 3);
  EXPECT_EQ(e.Param1, 6 * 100000 + 5);
  EXPECT_EQ(e.X1, 2000);
  EXPECT_EQ(e.Y1, 1200);
  ASSERT_TRUE(tables::TableModel.Valid(e.Param2));
  const tables::Table& t = tables::TableModel.At(e.Param2);
  EXPECT_EQ(t.Cell(0, 0).CellText, "\x90\xd4");  // 赤
  EXPECT_EQ(t.Cell(1, 1).CellText, "12.5");
  EXPECT_EQ(t.Cell(3, 3).CellText, "7");
  EXPECT_EQ(t.Cell(0, 0).BorderBottom, 3);
  const uint16_t key = t.Cell(1, 1).MergeKey;
  EXPECT_NE(key, 0);
  EXPECT_EQ(t.Cell(2, 1).MergeKey, key);
  EXPECT_EQ(t.Cell(1, 2).MergeKey, key);
  EXPECT_EQ(t.Cell(2, 2).MergeKey, key);
  EXPECT_EQ(t.Cell(3, 3).MergeKey, 0);
  // One message names the picture left out.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("次のものは読み込んでいません：\r\n画像（1）"));
  // The window shows A1's red paint inside the table (A1: window 200..433,
  // 120..184 at this zoom).
  QCoreApplication::processEvents();
  const QImage shown = screentest::Shown(sheet);
  EXPECT_EQ(shown.pixel(300, 140) & 0xFFFFFF, 0xFF0000u);
  EXPECT_NE(shown.pixel(300, 200) & 0xFFFFFF, 0xFF0000u);
}

// A sheet with shapes: a blue rectangle over the table, a text box, a
// group of two outlined rectangles holding a group of its own.
QByteArray BookWithShapes() {
  xlsxtest::Workbook wb;
  wb.sheets = {{"Shapes", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                          "<row r=\"3\"><c r=\"B3\"><v>2</v></c></row></sheetData>"}};
  const std::string black = "<a:ln w=\"12700\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>";
  const std::string blue = "<a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill>" + black;
  auto item = [&](int x) {
    const std::string e = [](double pt) { return std::to_string(static_cast<long long>(pt * 12700)); }(x);
    return "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"7\" name=\"I\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"" +
           e + "\" y=\"0\"/><a:ext cx=\"254000\" cy=\"254000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
           "<a:noFill/>" + black + "</xdr:spPr></xdr:sp>";
  };
  const std::string group = "<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"5\" name=\"G\"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr>"
                            "<xdr:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"762000\" cy=\"254000\"/><a:chOff "
                            "x=\"0\" y=\"0\"/><a:chExt cx=\"762000\" cy=\"254000\"/></a:xfrm></xdr:grpSpPr>" +
                            item(0) + item(40) + "<xdr:grpSp/></xdr:grpSp>";
  const std::string text = "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"4\" name=\"T\"/><xdr:cNvSpPr txBox=\"1\"/></xdr:nvSpPr>"
                           "<xdr:spPr><a:noFill/><a:ln><a:noFill/></a:ln></xdr:spPr><xdr:txBody><a:bodyPr/><a:p><a:r>"
                           "<a:rPr sz=\"2000\"/><a:t>AB</a:t></a:r></a:p></xdr:txBody></xdr:sp>";
  xlsxtest::AddDrawing(wb, 1,
                       xlsxtest::AbsoluteAnchor(100, 20, 40, 20, xlsxtest::PresetShape("rect", blue)) +
                           xlsxtest::AbsoluteAnchor(0, 80, 60, 30, text) + xlsxtest::AbsoluteAnchor(150, 60, 60, 20, group));
  return wb.Zip();
}

TEST_F(ExcelImportWindow, SheetShapesArePlacedOverTheTable) {
  // Room below the table for the text box; the next tests get the window
  // as it was.
  struct Size {
    QWidget* w;
    QSize old;
    ~Size() { w->resize(old); }
  } kept{sheet, sheet->size()};
  sheet->resize(std::max(sheet->width(), 1000), 700);
  QCoreApplication::processEvents();
  choice = Write(QStringLiteral("shapes.xlsx"), BookWithShapes());
  const int before = freedata::FreeDataStore.ElementCount[1];
  DropChosenSheet(0);
  // The table, then the rectangle, the text and the group's two members.
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], before + 5);
  auto at = [&](int k) -> const freedata::FreeDataElement& { return freedata::FreeDataStore.At(1, before + k); };
  EXPECT_EQ(at(0).Kind, 3);
  EXPECT_EQ(at(0).Param3 % 10, 1);  // shapes came with the table
  EXPECT_EQ(at(1).Kind, 103);
  EXPECT_EQ(at(1).X1, 2000 + 4300);
  EXPECT_EQ(at(1).Y1, 1200 + 860);
  EXPECT_EQ(at(1).Param1, 0xFF0000);  // blue as 0x00BBGGRR
  EXPECT_EQ(at(1).GroupNo, 0);
  EXPECT_EQ(at(2).Kind, 51);
  EXPECT_EQ(freedata::TextTable.At(at(2).Param1, 1), "AB");
  EXPECT_EQ(at(3).Kind, 3);
  EXPECT_EQ(at(4).Kind, 3);
  EXPECT_NE(at(3).GroupNo, 0);
  EXPECT_EQ(at(3).GroupNo, at(4).GroupNo);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(at(k).State, 0) << k;
  // The group inside the group is named; nothing else was left out.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("グループ化が多重になっている図形があります。\r\n多重になっている図形は読み込みませんので\r\n"
                                           "グループ化を一重にして再度実施してください。"));
  // The window: the rectangle's blue over the table (window 630..802,
  // 206..292 at this zoom), the text's strokes in its box below the table
  // (200..458, 464..593), the group's outlines.
  QCoreApplication::processEvents();
  const QImage shown = screentest::Shown(sheet);
  ASSERT_GT(shown.height(), 600);
  EXPECT_EQ(shown.pixel(716, 230) & 0xFFFFFF, 0x0000FFu);
  EXPECT_NE(shown.pixel(716, 196) & 0xFFFFFF, 0x0000FFu);
  int dark = 0;
  for (int y = 466; y < 590; ++y)
    for (int x = 202; x < 450; ++x) dark += qGray(shown.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
  // The first member's left edge (x = 2000 + 150 x 43 = 8450: window 845).
  int edge = 0;
  for (int y = 380; y < 410; ++y) edge += qGray(shown.pixel(845, y)) < 100;
  EXPECT_GT(edge, 10);
}

// A1 holds `first`; A2:B3 merged with a medium border on A2 alone, as
// workbooks not written by Excel keep a merged area's border; a value in C3.
QByteArray MergedBorderBook(const char* first) {
  xlsxtest::Workbook wb;
  wb.styles = xlsxtest::StylesXml(
      "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<borders count=\"2\"><border/><border><left style=\"medium\"/><right style=\"medium\"/>"
      "<top style=\"medium\"/><bottom style=\"medium\"/></border></borders>"
      "<cellXfs count=\"2\"><xf/><xf borderId=\"1\"/></cellXfs>");
  wb.sheets = {{"S", std::string("<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>") + first +
                         "</t></is></c></row><row r=\"2\"><c r=\"A2\" s=\"1\" t=\"inlineStr\"><is><t>盤</t></is>"
                         "</c></row><row r=\"3\"><c r=\"C3\"><v>1</v></c></row></sheetData>"
                         "<mergeCells count=\"1\"><mergeCell ref=\"A2:B3\"/></mergeCells>"}};
  return wb.Zip();
}

// The merged area shows its border as the spreadsheet does: along the left
// side over both rows and along the top over both columns. After the drop
// the table editor's formula bar shows the new table's first cell, not the
// cell of the table edited before.
TEST_F(ExcelImportWindow, AMergedAreaKeepsItsBorderAndTheFormulaBarShowsTheNewTable) {
  auto* editor = static_cast<app::THyoEditForm*>(app::Windows.HyoEditForm);
  ASSERT_TRUE(editor);
  auto place = [&](const char* first, const char* name) {
    choice = Write(QString::fromLatin1(name), MergedBorderBook(first));
    DropChosenSheet(0);
    ASSERT_EQ(tables::Tables.TableMode, 4);
  };
  place("一つ目", "first.xlsx");
  // The first table's A1 (window 200..433, 120..184) clicked: the bar shows it.
  Click(300, 150);
  EXPECT_EQ(editor->Memo1->toPlainText(), QString::fromUtf8("一つ目"));
  tables::EndTableEdit(1);
  freedata::FreeDataStore.At(1, freedata::FreeDataStore.ElementCount[1] - 1).State = -1;  // out of the way
  tables::RepaintTableWindow(1);
  place("二つ目", "second.xlsx");
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->Memo1->toPlainText(), QString::fromUtf8("二つ目"));

  const tables::Table& t = tables::TableModel.At(tables::Tables.CurrentTable);
  ASSERT_NE(t.Cell(0, 1).MergeKey, 0);
  EXPECT_EQ(t.Cell(0, 2).BorderLeft, 2);
  EXPECT_EQ(t.Cell(1, 1).BorderTop, 2);
  // The edit ended with the editor's end button: the sheet shows the table
  // without the bands. Rows of 64.5 and columns of 233.5 pixels from
  // (200, 120): A2:B3 spans 200..667 and 184..313.
  editor->HyoToolEnd->click();
  ASSERT_EQ(tables::Tables.TableMode, 0);
  const QImage shown = screentest::Shown(sheet);
  auto dark = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(shown.pixel(x, y)) < 100;
    return n;
  };
  EXPECT_GT(dark(QRect(196, 260, 10, 40)), 40) << "the left side beside A3";
  EXPECT_GT(dark(QRect(450, 180, 190, 10)), 190) << "the top side over B2";
  EXPECT_EQ(dark(QRect(440, 190, 10, 110)), 0) << "no line inside the area";
  EXPECT_EQ(dark(QRect(662, 190, 10, 110)), 0) << "no right side: the top-right cell has none";
}

TEST_F(ExcelImportWindow, RefusalsCancelAndAbortPlaceNothing) {
  const int before = freedata::FreeDataStore.ElementCount[1];
  // An old workbook, told by its content whatever its name.
  QByteArray xls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  xls += QByteArray(1024, '\0');
  choice = Write(QStringLiteral("old.xlsx"), xls);
  Trigger("ExcelSheet1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("このファイルは古い形式（.xls）のため読み込めません。\r\n"
                                           "Excelで「Excelブック（*.xlsx）」として保存してから読み込んでください。"));
  EXPECT_TRUE(NothingPlaced(before));
  // Cancel in the chooser.
  messages.clear();
  choice = Write(QStringLiteral("book.xlsx"), Book());
  ChooseSheet(1, false);
  Trigger("ExcelSheet1");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(NothingPlaced(before));
  // A sheet without data.
  xlsxtest::Workbook empty;
  empty.sheets = {{"S", "<sheetData><row r=\"3\"><c r=\"B3\" s=\"0\"/></row></sheetData>"}};
  choice = Write(QStringLiteral("empty.xlsx"), empty.Zip());
  ChooseSheet(0);
  Trigger("ExcelSheet1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("指定したシートには有効なデータがありませんので\r\n\r\n処理を中止します"));
  EXPECT_TRUE(NothingPlaced(before));
  // 中断 while a large sheet is read.
  messages.clear();
  xlsxtest::Workbook large;
  large.sheets = {{"S", xlsxtest::NumberGrid(40000, 6)}};
  choice = Write(QStringLiteral("large.xlsx"), large.Zip());
  ChooseSheet(0);
  // The abort button, pressed as soon as the progress window runs.
  QTimer press;
  bool pressed = false;
  QObject::connect(&press, &QTimer::timeout, [&] {
    textui::TDotForm* dot = textui::CreateDotForm();
    if (pressed || !dot->ProgressRunning()) return;
    QAbstractButton* abort = dot->findChild<QAbstractButton*>(QStringLiteral("SpeedButton36"));
    ASSERT_TRUE(abort && abort->isVisible());
    pressed = true;
    abort->click();
  });
  press.start(2);
  Trigger("ExcelSheet1");
  press.stop();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(NothingPlaced(before));
}

// A sheet whose cells stand nowhere (no position, outside any row; with
// or without their sheet data) is refused with the message of a damaged
// sheet, and the program goes on.
TEST_F(ExcelImportWindow, SheetsWithCellsThatStandNowhereAreRefused) {
  const int before = freedata::FreeDataStore.ElementCount[1];
  const char* sheets[] = {
      "<sheetData><c><v>0</v></c><c r=\"B1\"><v>9</v></c></sheetData>",
      "<c><v>0</v></c><c r=\"B1\"><v>9</v></c>",
      "<sheetData><c r=\"B1\"><v>9</v></c><c><v>1</v></c></sheetData>",
  };
  for (const char* xml : sheets) {
    SCOPED_TRACE(xml);
    messages.clear();
    xlsxtest::Workbook wb;
    wb.sheets = {{"S", xml}};
    choice = Write(QStringLiteral("nowhere.xlsx"), wb.Zip());
    ChooseSheet(0);
    Trigger("ExcelSheet1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], xlsx::SheetErrorMessage(xlsx::SheetError::Broken));
    EXPECT_TRUE(NothingPlaced(before));
  }
  // The next workbook reads as ever.
  messages.clear();
  xlsxtest::Workbook plain;
  plain.sheets = {{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"}};
  choice = Write(QStringLiteral("plain.xlsx"), plain.Zip());
  DropChosenSheet(0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], before + 1);
}

// A FIFO chosen as the workbook is refused at once as a file that cannot
// be opened (a reader that waited would get these bytes, which are no
// workbook).
TEST_F(ExcelImportWindow, AFifoIsRefusedAtOnce) {
  const int before = freedata::FreeDataStore.ElementCount[1];
  choice = scratch + QStringLiteral("/fifo.xlsx");
  const testenv::Fifo fifo(choice, "no workbook");
  ASSERT_TRUE(fifo.Made());
  Trigger("ExcelSheet1");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], QString::fromUtf8("ファイルを開けませんでした。\r\nfifo.xlsx"));
  EXPECT_TRUE(NothingPlaced(before));
}

}  // namespace
