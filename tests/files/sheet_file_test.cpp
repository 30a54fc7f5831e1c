// The sheet work file: byte-exact writing, reading into the model, the
// edge cases of its sections and damaged input.
#include <QDir>
#include <QFile>

#include <algorithm>
#include <tuple>

#include "model/live_settings.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "app/document/document_io.h"
#include "model/file_state.h"
#include "files/sheet_file.h"
#include "files/sheet_data.h"
#include "files/sheet_names.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "files_support.h"
#include "model/generator_state.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "support/test_env.h"
#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "model/table_model.h"
#include "model/table_state.h"

namespace {

using filestest::Fixture;
using filestest::Join;
using filestest::Lines;
using freedata::FreeDataStore;

class SheetFile : public filestest::ModelTest {
 protected:
  // Writes surface 1 as a sheet work file and returns its lines.
  std::vector<std::string> Written(int s = 1) {
    const QString path = scratch + "/out.kvt";
    files::Files.SheetFileMode = true;
    QString error;
    EXPECT_TRUE(files::WriteSheetFile(s, path, &error)) << error.toStdString();
    files::Files.SheetFileMode = false;
    return Lines(testenv::ReadBytes(path));
  }
  // Reads text as a sheet work file into a freshly reset surface 1.
  bool Read(const std::string& text, QString* error = nullptr, const QString& name = "in.kvt") {
    const QString path = scratch + "/" + name;
    testenv::WriteBytes(path, text);
    sheets::ResetSheetState(1);
    files::Files.SheetFileMode = true;
    const bool ok = files::ReadSheetFile(path, 1, error);
    files::Files.SheetFileMode = false;
    return ok;
  }
  // The template with element lines in its element section.
  static std::string WithElements(const std::vector<std::string>& elements) {
    return Join(Inserted(Lines(Fixture("template_Sheet1.kvt")), elements));
  }
  static std::vector<std::string> Inserted(std::vector<std::string> l, const std::vector<std::string>& elements) {
    const auto at = std::find(l.begin(), l.end(), "DrawEnd");
    l.insert(at, elements.begin(), elements.end());
    return l;
  }
  // The lines of the template as this program writes it back.
  std::vector<std::string> OwnTemplate() {
    EXPECT_TRUE(Read(Fixture("template_Sheet1.kvt")));
    return Written();
  }
  static std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& after,
                                          const std::string& closing) {
    auto a = std::find(lines.begin(), lines.end(), after);
    auto b = std::find(a, lines.end(), closing);
    return a == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(a + 1, b);
  }
  block::BlockCell& Cell(int level, int col, int row) { return block::BlockGrid().Cell(1, level, col, row); }
  // Surface 1 holding one text, element 1, whose lines are `text` in slot
  // `slot` of the text table.
  static void PutText(int slot, const std::string& text) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = 51;
    e.X2 = e.Y2 = 100;
    e.Param1 = slot;
    e.Param3 = 500;
    FreeDataStore.At(1, 1) = e;
    FreeDataStore.ElementCount[1] = 2;
    freedata::TextTable.At(slot, 1) = text;
    freedata::TextTable.Used(slot, 1) = 1;
  }
};

TEST_F(SheetFile, NewSheetFileWritesTheTemplate) {
  ASSERT_TRUE(files::NewSheetFile(1, "Sheet1"));
  EXPECT_EQ(testenv::ReadBytes(files::SheetFilePath(1, "Sheet1")), Fixture("template_Sheet1.kvt"));
  EXPECT_EQ(Lines(Fixture("template_Sheet1.kvt")).size(), 151u);
}

TEST_F(SheetFile, TemplateReadsAsAnEmptySheet) {
  ASSERT_TRUE(Read(Fixture("template_Sheet1.kvt")));
  EXPECT_EQ(FreeDataStore.ElementCount[1], 1);
  const sheets::SheetView& v = sheets::View(1);
  EXPECT_EQ(v.ZoomDivisor, 30);
  EXPECT_EQ(v.BlockPixels, 40);
  EXPECT_EQ(v.OriginX, 0);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(d.LayerLocked[247], 1);
  EXPECT_EQ(d.LayerLocked[248], 1);
  EXPECT_EQ(d.LayerLocked[246], 0);
  EXPECT_EQ(d.SubLineColor, -32768);
  EXPECT_EQ(d.BlockTextColor, 16711680);
  EXPECT_FALSE(app::Live.GroundingWiresDrawn);
  EXPECT_EQ(FreeDataStore.At(1, 0).Layer, 249);
}

TEST_F(SheetFile, EverySectionReadsAndWritesBackByteForByte) {
  const std::string original = Fixture("every_section.kvt");
  const QString path = CopyFixture("every_section.kvt", "Plan.kvt");
  sheets::Doc(1).SheetTabs = {"Plan"};
  sheets::ResetSheetState(1);
  files::Files.SheetFileMode = true;
  QString error;
  ASSERT_TRUE(files::ReadSheetFile(path, 1, &error)) << error.toStdString();

  // What the sections put into the model.
  EXPECT_EQ(Cell(0, 5, 0).Part, 12);
  EXPECT_EQ(Cell(0, 4, 0).Part, 0);
  EXPECT_EQ(Cell(0, 0, 2).Part, 9944);
  EXPECT_EQ(Cell(0, 131, 2).Part, 7);
  EXPECT_EQ(Cell(1, 160, 112).Part, 100);
  EXPECT_EQ(Cell(0, 5, 0).OrientationCode, 3);
  EXPECT_EQ(Cell(4, 0, 2).OffsetCode, 21);
  const block::CellText& t = block::BlockGrid().Text(1, 5, 0);
  EXPECT_EQ(std::string(t.begin(), t.end()), "  A  ABCDE     ");
  const block::CellText& j = block::BlockGrid().Text(1, 20, 5);
  EXPECT_EQ(std::string(j.begin(), j.end()), sjis::FromUtf8("電気") + std::string(11, ' '));
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(block::UsedExtent(1).Column, 160);
  EXPECT_EQ(block::UsedExtent(1).Row, 112);
  EXPECT_EQ(block::UsedExtent(1).Level, 1);
  EXPECT_EQ(FreeDataStore.ElementCount[1], 7);
  EXPECT_EQ(freedata::TextTable.At(1, 1), "A\r\nB");
  EXPECT_EQ(freedata::GroupTable.At(12, 1).Chain, "012");
  EXPECT_GE(freedata::GroupTable.HighestGroupNumber[1], 12);
  EXPECT_EQ(d.LayerName[1], sjis::FromUtf8("幹線"));
  EXPECT_EQ(d.LayerGroupName[1], sjis::FromUtf8("電気"));
  EXPECT_EQ(d.LayerVisible[5], 0);
  EXPECT_EQ(d.WriteLayer, 3);
  EXPECT_EQ(d.Memo, "memo line 1\r\n" + sjis::FromUtf8("メモ") + "\r\n");
  EXPECT_EQ(d.OleFileName[1], "object.xls");
  EXPECT_EQ(d.HeaderFooter.Text[0], "Header");
  EXPECT_EQ(d.MergeKeyCounter, 5);
  EXPECT_EQ(d.ScaleDenominator, 50);
  EXPECT_TRUE(generators::Chart(1).OcrChartPresent);
  // The chart's and the wizard's lines land in their named fields.
  const generators::OcrChartData& chart = generators::Chart(1);
  EXPECT_EQ(chart.OcrBaseVoltage, 2.5);
  EXPECT_EQ(std::tuple(chart.OcrGraphColor, chart.OcrDecadeColor, chart.OcrGraphWidth), std::tuple(1, 2, 3));
  EXPECT_EQ(chart.OcrRowWidth[14], 15);
  EXPECT_EQ(chart.OcrCellTexts[0][1], "b");
  EXPECT_EQ(chart.OcrTableConfirmed, 1);
  const generators::GridLineWizard& grid = generators::Generators.GridLines;
  EXPECT_EQ(grid.GridPosX[0], "x");
  EXPECT_EQ(std::tuple(grid.GridLineColor, grid.GridLayer, grid.GridDimPosY, grid.GridSymbolFont, grid.GridDimSize),
            std::tuple(1, 4, 11, 96, 5));
  EXPECT_EQ(grid.GridSpacingX, "t1");
  EXPECT_FALSE(grid.GridLayerLock);
  const freedata::FreeDataElement& table = FreeDataStore.At(1, 3);
  ASSERT_TRUE(tables::TableModel.Valid(table.Param2));
  const tables::Table& tab = tables::TableModel.At(table.Param2);
  EXPECT_EQ(tab.Cell(0, 0).CellText, "A B");
  EXPECT_EQ(tab.Cell(0, 1).CellText, "two\r\nlines");
  EXPECT_EQ(tab.Cell(0, 0).PaintColor, 0x00FF00);
  EXPECT_EQ(tab.Cell(2, 0).BorderLeft, 1);
  EXPECT_EQ(tab.Cell(2, 1).BorderLeft, 0);
  EXPECT_EQ(tab.ColumnEdges, (std::vector<int32_t>{0, 2400, 4800, 7200}));
  EXPECT_EQ(d.ImageCount, 1);
  EXPECT_EQ(testenv::ReadBytes(scratch + "/PlanBMP00.bmp"), Fixture("picture.bmp"));
  EXPECT_EQ(sjis::ToUnicode(d.ImageName[0]), scratch + "/PlanBMP00.bmp");

  // And back, to the same bytes.
  ASSERT_TRUE(files::WriteSheetFile(1, path, &error)) << error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(path), original);
}

TEST_F(SheetFile, ADamagedFileChangesNothing) {
  // Cut after every line, and a line that is not a number: always an error,
  // and the reset surface stays empty.
  const std::vector<std::string> lines = Lines(Fixture("every_section.kvt"));
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> head(lines.begin(), lines.begin() + static_cast<long>(n));
    QString error;
    EXPECT_FALSE(Read(Join(head), &error)) << "cut after line " << n;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FreeDataStore.ElementCount[1], 1) << n;
    EXPECT_EQ(Cell(0, 5, 0).Part, 0) << n;
  }
  std::vector<std::string> wrong = lines;
  wrong[40] = "2 1000 x 3000 4000 0 0 0 0 0 255 0 1 4 12";
  QString error;
  EXPECT_FALSE(Read(Join(wrong), &error));
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("in.kvt は壊れているため読み込めません。\r\n41 行目: 「")))
      << error.toStdString();
  EXPECT_TRUE(error.endsWith(QString::fromUtf8("」は数値ではありません"))) << error.toStdString();
  EXPECT_EQ(Cell(0, 5, 0).Part, 0);
}

// A damaged sheet of an open drawing is read from the drawing's work file;
// the message names the drawing and the sheet, in Japanese, and neither the
// work file nor a line inside it.
TEST_F(SheetFile, MessagesNameTheDrawingAndTheSheet) {
  std::vector<std::string> wrong = Lines(Fixture("every_section.kvt"));
  sheets::Doc(1).FileName = sjis::FromUtf8("/home/user/図面/配線図.kv2");
  struct Case {
    size_t line;
    std::string text;
    const char* detail;
  };
  const Case cases[] = {
      {40, "2 1000 x 3000 4000 0 0 0 0 0 255 0 1 4 12", "」は数値ではありません"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> l = wrong;
    l[c.line] = c.text;
    const QString path = files::SheetFilePath(1, "Sheet2");
    testenv::WriteBytes(path, Join(l));
    QString error;
    EXPECT_FALSE(files::ReadSheetFile(path, 1, &error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf8("図面「配線図.kv2」のシート「Sheet2」は壊れているため読み込めません。\r\n")))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.detail))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("kvt")) || error.contains(QString::fromUtf8("行目"))) << error.toStdString();
  }
  // A work file that cannot be read at all.
  QString error;
  EXPECT_FALSE(files::ReadSheetFile(files::SheetFilePath(1, "Sheet9"), 1, &error));
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("図面「配線図.kv2」のシート「Sheet9」を読み込めません。"))) << error.toStdString();
}

// A file that opens but cannot be read is unreadable, not damaged: the
// lines read before the failure are no sheet, and the reason is the system's.
TEST_F(SheetFile, AFileThatCannotBeReadOnIsUnreadable) {
  std::string bytes;
  QString reason;
  ASSERT_FALSE(textfile::ReadAll("/proc/self/mem", bytes, &reason));
  QString error;
  EXPECT_FALSE(files::ReadSheetFile("/proc/self/mem", 1, &error));
  EXPECT_EQ(error, files::UnreadableSheetMessage("/proc/self/mem", reason));
  EXPECT_EQ(FreeDataStore.ElementCount[1], 1);
}

TEST_F(SheetFile, BlockGridRowsAndRuns) {
  struct Case {
    std::vector<std::tuple<int, int, int>> parts;  // column, row, part (level 0)
    std::vector<std::string> level0;              // the lines of level 0
  };
  const std::vector<Case> cases = {
      {{}, {"%113"}},
      {{{5, 0, 12}}, {"@  50012", "%112"}},
      {{{0, 3, 1}, {131, 3, 1}}, {"%3", "0001@1300001", "%109"}},
      {{{0, 112, 9944}}, {"%112", "9944"}},
      {{{0, 0, 7}, {10, 0, 7}}, {"0007@  90007", "%112"}},
  };
  for (const Case& c : cases) {
    sheets::ResetSheetState(1);
    for (auto [col, row, part] : c.parts) Cell(0, col, row).Part = static_cast<uint16_t>(part);
    const std::vector<std::string> l = Written();
    const std::vector<std::string> level0(l.begin() + 22, l.begin() + 22 + static_cast<long>(c.level0.size()));
    EXPECT_EQ(level0, c.level0);
    // It reads back to the same cells.
    sheets::ResetSheetState(1);
    ASSERT_TRUE(Read(Join(l)));
    for (auto [col, row, part] : c.parts) EXPECT_EQ(Cell(0, col, row).Part, part);
  }
  // An empty sheet: header, fifteen empty levels, the block text end.
  sheets::ResetSheetState(1);
  const std::vector<std::string> empty = Written();
  EXPECT_EQ(std::vector<std::string>(empty.begin() + 22, empty.begin() + 38),
            [] {
              std::vector<std::string> v(15, "%113");
              v.push_back("MojiEnd");
              return v;
            }());
}

TEST_F(SheetFile, BlockTextLines) {
  sheets::ResetSheetState(1);
  block::CellText& t = block::BlockGrid().Text(1, 3, 7);
  const std::string text = "     ABCDE     ";
  std::copy(text.begin(), text.end(), t.begin());
  const std::vector<std::string> l = Written();
  EXPECT_EQ(Section(l, "%113", "MojiEnd").back(), "003007|ABCDE|");
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_EQ(std::string(block::BlockGrid().Text(1, 3, 7).begin(), block::BlockGrid().Text(1, 3, 7).end()), text);
}

TEST_F(SheetFile, HeaderAndGridReadingRules) {
  std::vector<std::string> l = Lines(Fixture("template_Sheet1.kvt"));
  l[1] = "4";  // scroll x
  l[2] = "2";
  l[3] = "80";  // an old zoom divisor
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_EQ(sheets::View(1).OriginX, 4 * 1200);
  EXPECT_EQ(sheets::View(1).OriginY, 2 * 1200);
  EXPECT_EQ(sheets::View(1).OriginFracX, 0);
  EXPECT_EQ(sheets::View(1).ZoomDivisor, 75);
  EXPECT_EQ(sheets::View(1).BlockPixels, 16);

  // A "%" count that runs past a level continues into the next level.
  l = Lines(Fixture("template_Sheet1.kvt"));
  l[22] = "%120";  // level 0 and rows 0..6 of level 1
  l[23] = "0033";  // row 7 of level 1
  l[24] = "%105";
  l.insert(l.begin() + 25, "%113");
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_EQ(Cell(1, 0, 7).Part, 33);

  // Tokens beyond the grid, and block text outside it, are refused.
  l = Lines(Fixture("template_Sheet1.kvt"));
  l[22] = "@161" + std::string("0001");
  l.insert(l.begin() + 23, "%112");
  EXPECT_FALSE(Read(Join(l)));
  l = Lines(Fixture("template_Sheet1.kvt"));
  l.insert(l.begin() + 37, "161000ABCDE||");
  EXPECT_FALSE(Read(Join(l)));
}

TEST_F(SheetFile, ElementsAreAdjustedOnReading) {
  ASSERT_TRUE(Read(Join(Inserted(OwnTemplate(), {
      "1 5000 100 1000 100 0 0 0 0 0 0 0 1 4 0",           // horizontal line right to left
      "2 -150000 0 10 10 0 0 0 0 0 0 0 1 4 0",             // off the sheet: dropped
      "15 -150000 0 10 10 0 0 0 0 0 0 0 1 4 0",            // an arc is kept
      "51 0 0 100 100 1 0 70 0 0 0 0 1 4 0",               // size 1: a work file holds it as typed
      "3 0 0 100 100 200003 0 0 0 0 0 0 1 4 0",            // row-and-column word without pens
      "3 0 0 100 100 200003 7 0 80301 0 0 0 1 4 0",        // a table waiting for its block
      "103 0 0 100 100 0 0 0 0 5 0 0 1 4 0",               // rotated filled rectangle
      "255 0 0 1 1 0 0 0 0 0 0 0 1 4 0",
      "255 0 0 1 1 0 0 0 0 0 0 0 1 4 0",
  }))));
  const auto E = [](int i) { return FreeDataStore.At(1, i); };
  EXPECT_EQ(FreeDataStore.ElementCount[1], 9);
  EXPECT_EQ(E(1).X1, 1000);
  EXPECT_EQ(E(1).X2, 5000);
  EXPECT_EQ(E(2).Kind, 15);
  EXPECT_EQ(E(3).Param3, 70);
  EXPECT_EQ(E(4).Param1, 0);
  EXPECT_EQ(E(5).Param1, 200003);
  EXPECT_EQ(E(5).Param2, tables::kNoTable);  // no block came for it
  EXPECT_EQ(E(6).Kind, 105);
  EXPECT_TRUE(E(7).Deleted());
  EXPECT_TRUE(E(8).Deleted());

  QString error;
  EXPECT_FALSE(Read(WithElements({"2 0 0 10 10 0 0 0 0 0 0 0 1 4"}), &error));  // fourteen fields
  EXPECT_EQ(FreeDataStore.ElementCount[1], 1);
}

// The older generations counted text sizes in hundreds. A sheet this
// program wrote holds them as typed; one that bears an older writer's marks,
// or was split from a drawing of an older version and not written since,
// has them brought up to date as it is read.
TEST_F(SheetFile, TextSizesOfAnOlderGenerationCountInHundreds) {
  const std::vector<std::string> texts = {"51 0 0 100 100 1 0 13 0 0 0 0 1 4 0", "51 0 0 100 100 2 0 70 0 0 0 0 1 4 0"};
  const std::vector<std::string> own = Inserted(OwnTemplate(), texts);
  auto at = [](std::vector<std::string> l, size_t line, const std::string& value) {
    l[line] = value;
    return l;
  };
  auto without = [](std::vector<std::string> l, const std::string& line, int offset) {
    l.erase(std::find(l.begin(), l.end(), line) + offset);
    return l;
  };
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool older;
    int size13, size1;
  } cases[] = {
      {"as this program wrote it", own, false, 13, 70},
      {"the scroll-position header", at(own, 6, "sp"), false, 1300, 7000},
      {"zoom divisor 80", at(own, 3, "80"), false, 1300, 7000},
      {"a short pen line", at(own, static_cast<size_t>(std::find(own.begin(), own.end(), "PenWidthEnd") - own.begin() - 1), "6 3"), false, 1300, 7000},
      {"the printer section ending early", without(own, "Aux1End", -1), false, 1300, 7000},
      {"the paper section ending early", without(own, "Aux5End", -1), false, 1300, 7000},
      {"the header and footer section ending early", without(own, "Aux6End", -1), false, 1300, 7000},
      {"split from a drawing of an older version", own, true, 1300, 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = scratch + "/in.kvt";
    if (c.older) files::NoteOlderSheetFile(1, path);
    ASSERT_TRUE(Read(Join(c.lines)));
    EXPECT_EQ(FreeDataStore.At(1, 1).Param3, c.size13);
    EXPECT_EQ(FreeDataStore.At(1, 2).Param3, c.size1);
    // A size-1 text typed since stays size 1 once this program has written
    // the sheet back (a tab switch stores and reads it again).
    const int n = FreeDataStore.ElementCount[1];
    FreeDataStore.At(1, n) = FreeDataStore.At(1, 2);
    FreeDataStore.At(1, n).Param3 = 70;
    FreeDataStore.ElementCount[1] = n + 1;
    files::Files.SheetFileMode = true;
    ASSERT_TRUE(files::WriteSheetFile(1, path));
    sheets::ResetSheetState(1);
    ASSERT_TRUE(files::ReadSheetFile(path, 1));
    files::Files.SheetFileMode = false;
    EXPECT_EQ(FreeDataStore.At(1, 1).Param3, c.size13);
    EXPECT_EQ(FreeDataStore.At(1, 2).Param3, c.size1);
    EXPECT_EQ(FreeDataStore.At(1, n).Param3, 70);
    files::ForgetOlderSheetFiles(1);
  }
}

TEST_F(SheetFile, ShortSectionsKeepTheirDefaults) {
  std::vector<std::string> l = Lines(Fixture("template_Sheet1.kvt"));
  const auto pens = std::find(l.begin(), l.end(), "PenWidthEnd") - 1;
  *pens = "6 3";
  const auto layers = std::find(l.begin(), l.end(), "PenWidthEnd") + 2;
  *layers = "1111111111111111";  // display flags of layers 1..16 only
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_TRUE(app::Live.GroundingWiresDrawn);
  EXPECT_EQ(sheets::Doc(1).SubLineColor, 12);
  EXPECT_EQ(app::Live.MainLineWidth, 6);
  EXPECT_EQ(sheets::Doc(1).LayerVisible[16], 1);
  EXPECT_EQ(sheets::Doc(1).LayerVisible[17], 0);

  // Aux1 with only the printer name and orientation keeps the other values.
  l = Lines(Fixture("template_Sheet1.kvt"));
  sheets::Doc(1).PaperCode = 8;
  sheets::Doc(1).CoordOriginX = 77;
  auto a1 = std::find(l.begin(), l.end(), "TextEnd") + 1;
  const auto a1end = std::find(l.begin(), l.end(), "Aux1End");
  *a1 = "P";
  *(a1 + 1) = "2";
  l.erase(a1 + 2, a1end);
  const QString path = scratch + "/short.kvt";
  testenv::WriteBytes(path, Join(l));
  ASSERT_TRUE(files::ReadSheetFile(path, 1));
  EXPECT_EQ(sheets::Doc(1).PrinterName, "P");
  EXPECT_EQ(sheets::Doc(1).Orientation, 2);
  EXPECT_EQ(sheets::Doc(1).PaperCode, 8);
  EXPECT_EQ(sheets::Doc(1).CoordOriginX, 77);
}

TEST_F(SheetFile, PartColoursReadIntoAnyWindowAreTheProgramsColours) {
  // Parts are drawn with one pair of colours whatever window they are in: a
  // sheet read into window 2 sets them for every window, as its widths do.
  std::vector<std::string> l = Lines(Fixture("template_Sheet1.kvt"));
  const auto pens = std::find(l.begin(), l.end(), "PenWidthEnd") - 1;
  *pens = "7 4 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 255 -65280 16711680";
  const QString path = scratch + "/colours.kvt";
  testenv::WriteBytes(path, Join(l));
  sheets::ResetSheetState(2);
  ASSERT_TRUE(files::ReadSheetFile(path, 2));
  for (int s = 1; s <= sheets::SurfaceCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(sheets::Doc(s).MainLineColor, 255);
    EXPECT_EQ(sheets::Doc(s).SubLineColor, -65280);
    EXPECT_EQ(sheets::Doc(s).BlockTextColor, 16711680);
  }
  EXPECT_EQ(app::Live.MainLineWidth, 7);
  EXPECT_EQ(app::Live.SubLineWidth, 4);
}

TEST_F(SheetFile, TextsGroupsMemoAndHeaderSizes) {
  // A text with a blank last line, group 12, a two-line memo.
  sheets::ResetSheetState(1);
  PutText(4, "A\r\nB\r\n");
  freedata::GroupTable.At(12, 1).Chain = "012";
  sheets::Doc(1).Memo = "one\r\ntwo\r\n";
  const std::vector<std::string> l = Written();
  EXPECT_EQ(Section(l, "TextEnd", "Aux1End").size(), 22u);
  EXPECT_EQ(Section(l, "100", "TextEnd"), (std::vector<std::string>{"1", "100", "4", "A", "B", "", "<ete>"}));
  EXPECT_EQ(Section(l, "DrawEnd", "GroupEnd"), (std::vector<std::string>{"12 0 0 0 0 0 0 012"}));
  EXPECT_EQ(Section(l, "Aux1End", "Aux2End"), (std::vector<std::string>{"one", "two"}));
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_EQ(freedata::TextTable.At(4, 1), "A\r\nB");
  EXPECT_EQ(freedata::TextTable.UsedCount[1], 4);
  EXPECT_EQ(sheets::Doc(1).Memo, "one\r\ntwo\r\n");
  EXPECT_GE(freedata::GroupTable.HighestGroupNumber[1], 12);

  // An old header size below 100 is in points.
  std::vector<std::string> h = Lines(Fixture("template_Sheet1.kvt"));
  h.insert(std::find(h.begin(), h.end(), "Aux6End"), {"96 12 0 0 0 0 0", "100000", "X", "<e>"});
  ASSERT_TRUE(Read(Join(h)));
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Size, 1200);
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Alignment[0], 1);
  EXPECT_EQ(sheets::Doc(1).HeaderFooter.Text[0], "X");
}

TEST_F(SheetFile, WriterLeavesOutWhatTheFormatDoesNotCarry) {
  sheets::ResetSheetState(1);
  auto put = [](int i, int kind, int x1, int y2, int8_t state = 0) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1;
    e.X2 = 10;
    e.Y2 = y2;
    e.Param1 = 1;
    e.State = state;
    FreeDataStore.At(1, i) = e;
  };
  put(1, 2, 10, 10);
  put(2, 0, 10, 10);            // no kind
  put(3, 2, 10, 10, -1);        // deleted
  put(4, 2, 900001, 10);        // far off
  put(5, 2, 10, 123456789);     // the marker value is kept
  put(6, 51, 10, 0);            // a text whose box ends at the sheet's top edge is a text
  put(7, 51, 10, 10);
  FreeDataStore.At(1, 7).Param1 = 0;  // a text without its slot holds nothing
  FreeDataStore.ElementCount[1] = 8;
  freedata::TextTable.At(0, 1) = "";
  freedata::TextTable.At(1, 1) = "t";
  const std::vector<std::string> l = Written();
  const std::vector<std::string> elements = Section(l, "96", "DrawEnd");
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1], "2 10 0 10 123456789 1 0 0 0 0 0 0 1 0 0");
  EXPECT_EQ(elements[2], "51 10 0 10 0 1 0 0 0 0 0 0 1 0 0");
  // The scale's two lines, then index, text and "<ete>" of each text.
  EXPECT_EQ(Section(l, "100", "TextEnd").size(), 8u);
}

TEST_F(SheetFile, ATextAboveTheSheetsTopEdgeIsSavedInEveryLayout) {
  // A vertical text of a JWW drawing on A3 whose top lies above the sheet:
  // x1 = (210 - 100) x 120, y1 = (149 - 162.5) x 120; its three characters
  // of height 300 end at y1 + 900 = -720, so the measure gives y2 = 0.
  sheets::ResetSheetState(1);
  sheets::Surfaces.CurrentSurface = 1;
  exchange::Import.NextTextSlot = 1;
  const int end = jww::ReadJwwObjects(testenv::Fixture(QStringLiteral("jww/top_edge_text.jww")), 1, 2, 1);
  exchange::Import.NextTextSlot = 1;
  ASSERT_EQ(end, 3);
  FreeDataStore.ElementCount[1] = end;
  const freedata::FreeDataElement text = FreeDataStore.At(1, 1);
  ASSERT_EQ(text.Kind, 51);
  EXPECT_EQ(text.X1, 13200);
  EXPECT_EQ(text.Y1, -1620);
  EXPECT_EQ(text.Param5, 1);
  EXPECT_EQ(text.Y2, 0);
  const std::string tategaki = sjis::FromUtf8("縦書き");

  // The sheet work file: written, read back word for word.
  const std::vector<std::string> l = Written();
  ASSERT_TRUE(Read(Join(l)));
  ASSERT_EQ(FreeDataStore.ElementCount[1], 3);
  const freedata::FreeDataElement& back = FreeDataStore.At(1, 1);
  EXPECT_EQ(back.Kind, 51);
  for (int w = 0; w < 8; ++w) EXPECT_EQ(back.Word(w), text.Word(w)) << w;
  EXPECT_EQ(back.Param5, text.Param5);
  EXPECT_EQ(freedata::TextTable.At(back.Param1, 1), tategaki);
  EXPECT_EQ(FreeDataStore.At(1, 2).Kind, 1);

  // The 2.51 single-file layout keeps its element line as well.
  files::SheetData d;
  files::CaptureSheet(1, d, true);
  std::string old;
  files::FormatSheet(d, files::SheetLayout::Old251, scratch + "/old", old);
  const std::vector<std::string> lines = Lines(old);
  const auto drawEnd = std::find(lines.begin(), lines.end(), "DrawEnd");
  const std::string start = "51 13200 -1620 ";
  EXPECT_TRUE(std::any_of(lines.begin(), drawEnd, [&](const std::string& x) { return x.rfind(start, 0) == 0; }));
}

TEST_F(SheetFile, UserTextNeverEndsASection) {
  // A text line "EOF" or a memo line "Aux2End" must not cut the sheet.
  sheets::ResetSheetState(1);
  PutText(1, "EOF\r\n<ete>");
  sheets::Doc(1).Memo = "Aux2End\r\n";
  const std::vector<std::string> l = Written();
  EXPECT_EQ(std::count(l.begin(), l.end(), "EOF"), 1);
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_EQ(freedata::TextTable.At(1, 1), "EOF \r\n<ete>");
  EXPECT_EQ(sheets::Doc(1).Memo, "Aux2End \r\n");
}

TEST_F(SheetFile, ALoneCarriageReturnOfATextComesBackWithIt) {
  // The work file written and read again (as the sheet tabs and the PDF of
  // all sheets do) keeps a text's lone CRs, inside a line, before its CR LF
  // and on a line alone; other sections' lines still drop theirs.
  sheets::ResetSheetState(1);
  const std::string text = "A\rB\r\r\nC\r\n\rD";
  PutText(1, text);
  const QString path = scratch + "/cr.kvt";
  files::Files.SheetFileMode = true;
  QString error;
  EXPECT_TRUE(files::WriteSheetFile(1, path, &error)) << error.toStdString();
  sheets::ResetSheetState(1);
  EXPECT_TRUE(files::ReadSheetFile(path, 1, &error)) << error.toStdString();
  files::Files.SheetFileMode = false;
  EXPECT_EQ(freedata::TextTable.At(FreeDataStore.At(1, 1).Param1, 1), text);

  std::vector<std::string> l = Lines(Fixture("template_Sheet1.kvt"));
  l.insert(std::find(l.begin(), l.end(), "Aux2End"), "me\rmo");
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_EQ(sheets::Doc(1).Memo, "memo\r\n");
}

TEST_F(SheetFile, TableBlocksFollowTheTablesTheReaderKnows) {
  // A rectangle with a row-and-column word but no pens reads as a plain
  // rectangle, so it gets no table block and the next table keeps its own.
  sheets::ResetSheetState(1);
  tables::Table t;
  t.Resize(1, 1);
  t.Cell(0, 0).CellText = "mine";
  tables::TableModel.Ensure(0) = t;
  tables::Tables.NextTableIndex = 1;
  auto rect = [](int i, int w5, int w7) {
    freedata::FreeDataElement e = freedata::BlankElement();
    e.Kind = 3;
    e.X2 = e.Y2 = 100;
    e.Param1 = 100001;
    e.Param2 = w5;
    e.Param4 = w7;
    FreeDataStore.At(1, i) = e;
  };
  rect(1, 5, 0);
  rect(2, 0, 80301);
  FreeDataStore.ElementCount[1] = 3;
  const std::vector<std::string> l = Written();
  ASSERT_TRUE(Read(Join(l)));
  const int index = FreeDataStore.At(1, 2).Param2;
  ASSERT_TRUE(tables::TableModel.Valid(index));
  EXPECT_EQ(tables::TableModel.At(index).Cell(0, 0).CellText, "mine");
  EXPECT_EQ(index, 0);  // the index the reset of the sheet gave back
}

TEST_F(SheetFile, ImagesStayInTheirFolder) {
  std::vector<std::string> l = Lines(Fixture("every_section.kvt"));
  const auto name = std::find(l.begin(), l.end(), "Aux8End") + 1;
  *name = "../../evil.bmp";
  ASSERT_TRUE(Read(Join(l)));
  EXPECT_TRUE(QFile::exists(scratch + "/___.._evil.bmp"));
  EXPECT_FALSE(QFile::exists(scratch + "/../../evil.bmp"));
  EXPECT_FALSE(QFile::exists(scratch + "/../evil.bmp"));

  // A position outside the data, a short position list, an image past the cap.
  for (int which : {0, 1, 2}) {
    l = Lines(Fixture("every_section.kvt"));
    auto block = std::find(l.begin(), l.end(), "Aux8End") + 1;
    if (which == 0) {
      int k = 0;
      while (*(block + 1 + k) == "0") ++k;  // the first non-empty count
      *(block + 5 + k) = "999999";
      *(block + 1 + k) = "1";
    } else if (which == 1) {
      *(block + 1) = "5";
      *(block + 5) = "1";
    }
    const size_t cap = files::MaxInflatedImageBytes;
    if (which == 2) files::MaxInflatedImageBytes = 40;
    QString error;
    EXPECT_FALSE(Read(Join(l), &error)) << which;
    files::MaxInflatedImageBytes = cap;
    EXPECT_EQ(FreeDataStore.ElementCount[1], 1);
  }
}

// A sheet keeps the pictures its file carries under any name: renamed
// (a tab renamed and not loaded since, a merge numbering a second "Plan"),
// its Aux9 blocks still name the old sheet, yet the sheet reads its images
// under its own name and writes them back.
TEST_F(SheetFile, ARenamedSheetKeepsItsImages) {
  sheets::Doc(1).SheetTabs = {"Renamed"};
  sheets::Doc(1).SheetTabIndex = 0;
  ASSERT_TRUE(Read(Fixture("every_section.kvt"), nullptr, "Renamed.kvt"));
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(sjis::ToUnicode(d.ImageName[0]), scratch + "/RenamedBMP00.bmp");
  EXPECT_EQ(testenv::ReadBytes(scratch + "/RenamedBMP00.bmp"), Fixture("picture.bmp"));
  // A second sheet of the old name is not overwritten by this one's picture.
  EXPECT_FALSE(QFile::exists(scratch + "/PlanBMP00.bmp"));

  const std::vector<std::string> l = Written();
  const std::vector<std::string> images = Section(l, "Aux8End", "Aux9End");
  ASSERT_EQ(images.size(), 11u);
  EXPECT_EQ(images[0], "outBMP00.bmp");
  const std::vector<std::string> original = Section(Lines(Fixture("every_section.kvt")), "Aux8End", "Aux9End");
  EXPECT_EQ(std::vector<std::string>(images.begin() + 1, images.end()),
            std::vector<std::string>(original.begin() + 1, original.end()));
}

TEST_F(SheetFile, UsedBlockExtent) {
  struct Case {
    std::vector<std::tuple<int, int, int>> parts;  // level, column, row
    std::vector<std::pair<int, int>> texts;         // column, row
    std::tuple<int, int, int> extent;
  };
  const std::vector<Case> cases = {
      {{}, {}, {0, 0, 0}},
      {{{0, 0, 0}}, {}, {0, 0, 0}},
      {{{3, 160, 112}}, {}, {160, 112, 3}},
      {{{1, 10, 30}}, {{20, 5}}, {20, 30, 1}},
      {{{4, 2, 2}}, {}, {2, 2, 4}},
  };
  for (const Case& c : cases) {
    sheets::ResetSheetState(1);
    for (auto [level, col, row] : c.parts) Cell(level, col, row).Part = 5;
    for (auto [col, row] : c.texts) block::BlockGrid().Text(1, col, row)[7] = 'x';
    block::FindUsedBlockExtent(1);
    const block::BlockExtent& e = block::UsedExtent(1);
    EXPECT_EQ(std::make_tuple(e.Column, e.Row, e.Level), c.extent);
  }
}

}  // namespace

namespace {

// Large sheets are read into the store's spare column, which then becomes
// the sheet's. Read one after another into the same surface, they leave
// every row as writing the rows in leaves it: the rows read, and past them
// what the surface held; a damaged one leaves the surface as it was.
TEST_F(SheetFile, LargeSheetsReadInTurnLeaveEveryRowAsWritingItInDoes) {
  const freedata::Store& st = FreeDataStore;
  constexpr int kRows = 95000;  // past every sheet here
  std::vector<int> tag(kRows + 1, 0);  // per row, the sheet it should come from (0: as allocated)
  auto sheet = [](int t, int n, bool damaged) {
    std::vector<std::string> l;
    for (int i = 1; i <= n; ++i)
      l.push_back("1 " + std::to_string(i) + " " + std::to_string(t) + " " + std::to_string(i + 5) + " " +
                  std::to_string(t) + " 0 0 0 0 0 0 0 1 1 0");
    if (damaged) l.push_back("1 2 x 4 5 0 0 0 0 0 0 0 1 1 0");
    return WithElements(l);
  };
  auto mismatches = [&](std::string& first) {
    int wrong = 0;
    for (int i = 1; i <= kRows; ++i) {
      const freedata::FreeDataElement& e = st.Get(1, i);
      const int t = tag[static_cast<size_t>(i)];
      const bool ok = t == 0 ? e == freedata::FreeDataElement{} : e.Kind == 1 && e.X1 == i && e.Y1 == t && e.Y2 == t;
      if (!ok && wrong++ == 0) first = "row " + std::to_string(i) + " holds sheet " + std::to_string(e.Y1);
    }
    return wrong;
  };
  const struct Step {
    int tag, rows;
    bool damaged;
  } steps[] = {{1, 90000, false}, {2, 70000, false}, {3, 80000, true}, {4, 66000, false}, {5, 93000, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE("sheet " + std::to_string(step.tag));
    const QString path = scratch + "/large.kvt";
    testenv::WriteBytes(path, sheet(step.tag, step.rows, step.damaged));
    const int count = st.ElementCount[1];
    const freedata::FreeDataElement* column = &st.Get(1, 1);
    files::Files.SheetFileMode = true;
    QString error;
    const bool ok = files::ReadSheetFile(path, 1, &error);
    files::Files.SheetFileMode = false;
    ASSERT_EQ(ok, !step.damaged) << error.toStdString();
    if (step.damaged) {
      EXPECT_EQ(st.ElementCount[1], count);
      EXPECT_EQ(&st.Get(1, 1), column);
    } else {
      EXPECT_EQ(st.ElementCount[1], step.rows + 1);
      EXPECT_NE(&st.Get(1, 1), column) << "not read into the spare column";
      std::fill(tag.begin() + 1, tag.begin() + step.rows + 1, step.tag);
    }
    std::string first;
    EXPECT_EQ(mismatches(first), 0) << first;
  }
}

// A sheet from outside, of no known drawing, keeps the older rule.
TEST(SheetParse, ASheetOfUnknownOriginCountsItsSmallSizesInHundreds) {
  std::vector<std::string> l = filestest::Lines(filestest::Fixture("template_Sheet1.kvt"));
  l.insert(std::find(l.begin(), l.end(), "DrawEnd"), "51 0 0 100 100 1 0 13 0 0 0 0 1 4 0");
  files::SheetData d;
  files::ParseSheet(l, 0, d, files::ReadOptions{});
  ASSERT_EQ(d.Elements.size(), 1u);
  EXPECT_EQ(d.Elements[0].Param3, 1300);
}

TEST(SheetParse, ElementsBeyondTheStoreAreLeftOutAndReported) {
  std::vector<std::string> l = filestest::Lines(filestest::Fixture("template_Sheet1.kvt"));
  const auto at = std::find(l.begin(), l.end(), "DrawEnd");
  l.insert(at, 6, "2 0 0 10 10 0 0 0 0 0 0 0 1 4 0");
  files::SheetData d;
  files::ReadOptions opt;
  opt.maxFreeData = 5;  // room for indexes 1 .. 3
  files::ParseSheet(l, 0, d, opt);
  EXPECT_EQ(d.Elements.size(), 3u);
  EXPECT_TRUE(d.ElementLimitReached);
}

}  // namespace
