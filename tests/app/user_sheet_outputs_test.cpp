// A sheet as users make them (Block Mode parts of every group on several
// levels with colour and width overrides, Japanese block text, a table,
// headers and footers, marked and vertical texts), opened from its file and
// drawn on every output: the sheet window, the printer page, the print
// view, the PDF file, the metafile and the DXF file. Each output's picture
// is mapped onto the screen's sheet coordinates by the four reference
// marks and compared with the screen tile by tile.
#include "app/document/document_io.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/block_cell.h"
#include "exchange/dxf_export/dxf_file.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "platform/clipboard.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "print/print_job_fixture.h"
#include "platform/sjis.h"
#include "print/ui/print_view.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "support/tile_compare.h"
#include "tables/table_merge.h"
#include "tables/target_primitives.h"
#include "text/free_text.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>

namespace {

std::string Cp(const char* utf8) { return sjis::FromUtf8(utf8); }

const QString kFixture = QStringLiteral(KORVAL_FIXTURES "/app/user_sheet.kv2");

// ---- The sheet ----
//
// A4 landscape at a print ratio of 100; everything stands on whole blocks
// counted from the corner of the print range (column, row below).
struct SheetMaker {
  int s = 1;
  int ox = 0, oy = 0;  // the print range's corner

  int X(double column) const { return ox + static_cast<int>(column * block::BlockPitch); }
  int Y(double row) const { return oy + static_cast<int>(row * block::BlockPitch); }
  int Col(int column) const { return ox / block::BlockPitch + column; }
  int Row(int row) const { return oy / block::BlockPitch + row; }

  void Part(int column, int row, int level, int part, int orientation = 0, int offset = 0) {
    block::BlockCell& c = block::BlockGrid().Cell(s, level, Col(column), Row(row));
    c.Part = static_cast<uint16_t>(part);
    c.OrientationCode = static_cast<uint8_t>(orientation);
    c.OffsetCode = static_cast<uint8_t>(offset);
  }
  // The colour (basic colour 1..15, 16 black) and width (1..20) tools.
  void Override(int column, int row, int colour, int width) {
    block::BlockCell& c = block::BlockGrid().Cell(s, block::PartLevelCount, Col(column), Row(row));
    c.OffsetCode = static_cast<uint8_t>(colour);
    c.OrientationCode = static_cast<uint8_t>(width);
  }
  // Three lines of five bytes (CP932), blanks filling.
  void BlockText(int column, int row, const char* l1, const char* l2 = "", const char* l3 = "") {
    block::CellText& t = block::BlockGrid().Text(s, Col(column), Row(row));
    t.fill(' ');
    const char* lines[] = {l1, l2, l3};
    for (int k = 0; k < 3; ++k) {
      const std::string b = Cp(lines[k]);
      for (size_t i = 0; i < b.size() && i < 5; ++i) t[static_cast<size_t>(k * 5) + i] = b[i];
    }
  }
  freedata::FreeDataElement& Add(int kind) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(s, st.ElementCount[static_cast<size_t>(s)]++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.Layer = 1;
    return e;
  }
  // A paragraph text: size in points, angle in degrees, style word (units
  // digit 1 vertical).
  freedata::FreeDataElement& Text(double column, double row, const char* utf8, int points, int32_t colour,
                                  int style = 0, int angle = 0) {
    freedata::Texts& tt = freedata::TextTable;
    const int slot = ++tt.UsedCount[static_cast<size_t>(s)];
    tt.At(slot, s) = Cp(utf8);
    tt.Used(slot, s) = 1;
    freedata::FreeDataElement& e = Add(51);
    e.X1 = X(column), e.Y1 = Y(row);
    e.Param1 = slot;
    e.Param2 = 96;  // ＭＳ ゴシック
    e.Param3 = points * 10000 / 142;
    e.Param4 = 2;
    e.LineStyle = angle;
    e.Color = colour;
    e.Param5 = style;
    return e;
  }
  // A reference mark: a magenta disc 600 units across centred in the block.
  void Mark(int column, int row) {
    freedata::FreeDataElement& e = Add(110);
    e.X1 = X(column) + 300, e.Y1 = Y(row) + 300, e.X2 = X(column) + 900, e.Y2 = Y(row) + 900;
    e.Param3 = 0xFF00FF, e.Color = 0xFF00FF, e.WidthIndex = 2;
  }
};

// Columns and rows of the pieces, in blocks from the print range's corner.
constexpr int kMarkLeft = 1, kMarkRight = 27, kMarkTop = 2, kMarkBottom = 18;

// The table editor's merge of the cells (c0..c1, r0..r1) of table t shown
// by element e.
void MergeCells(int s, const freedata::FreeDataElement& e, int t, int c0, int c1, int r0, int r1) {
  tables::TableState& ts = tables::Tables;
  ts.CurrentTable = t;
  ts.CurrentTableElement = static_cast<int>(&e - &freedata::FreeDataStore.At(s, 0));
  ts.RangeCount = 1;
  ts.Ranges[0] = tables::CellRange{c0, c1, r0, r1};
  tables::MergeSelectedCells(s, 0);
  ts.CurrentTable = tables::kNoTable;
  ts.RangeCount = 0;
}

void BuildUserSheet(SheetMaker& m) {
  // Single-line diagram of group A down column 4: incoming line, LBS,
  // breaker with its closed-state overlay on level 1, CT, a powered
  // disconnector whose operator reaches into column 3, then a branch.
  m.Part(4, 2, 0, 175);        // 引込ライン
  m.Part(4, 3, 0, 3);          // LBS
  m.Part(4, 4, 0, 41);         // 遮断器
  m.Part(4, 4, 1, 51);         // 投入状態 over it
  m.Part(4, 5, 0, 226);        // wire
  m.Part(4, 5, 2, 289);        // CT on the wire, level 2
  m.Part(4, 6, 0, 16);         // 動力操作の断路形負荷開閉器
  m.Part(4, 7, 0, 229);        // junction
  m.Part(5, 7, 0, 225);
  m.Part(6, 7, 0, 228, 1);     // corner turned a quarter
  m.Part(6, 8, 0, 1);          // DS
  m.Part(4, 8, 0, 2);          // VCB
  m.Part(4, 9, 0, 173);        // 接地極
  m.Override(4, 3, 2, 0);      // red
  m.Override(4, 4, 0, 10);     // 0.5 mm
  m.Override(6, 8, 1, 8);      // blue, 0.4 mm
  m.BlockText(5, 3, "LBS", "200A");
  m.BlockText(5, 4, "VCB", "600A");
  m.BlockText(3, 8, "受電", "盤");
  m.BlockText(7, 8, "ＤＳ");

  // Groups B to H, one row of parts each side by side.
  m.Part(9, 2, 0, 803);    // B: LBS with fuse
  m.Part(10, 2, 0, 841);   // B: SC
  m.Part(11, 2, 0, 844);   // B: LA
  m.Part(9, 4, 0, 1601);   // C: 配電盤
  m.Part(10, 4, 0, 1602);
  m.Part(11, 4, 0, 1609);  // C: 電動機 (M)
  m.Part(12, 4, 0, 1612);  // C: circles
  m.Override(10, 4, 4, 0);  // lime
  m.Part(9, 6, 0, 2401);   // D: resistor
  m.Part(10, 6, 0, 2408);  // D: chip resistor, filled
  m.Part(11, 6, 0, 3761);  // E: white 0 on a disc
  m.Part(12, 6, 0, 3764, 0, 2);
  m.Part(9, 8, 0, 4250);   // F: valve
  m.Part(10, 8, 0, 4252);  // F: dot in a box
  m.Part(11, 8, 0, 4810);  // G: spline
  m.Part(12, 8, 0, 4818);  // G: IH heater
  m.Part(13, 8, 0, 5602);  // H: cell
  m.Part(14, 8, 0, 5610);  // H: on/off
  m.Override(11, 8, 10, 4);  // maroon, thin
  m.BlockText(13, 2, "避雷", "器 LA");
  m.BlockText(13, 4, "動力", "盤");

  // A table of 4 columns and 4 rows at (17, 2): borders of three weights,
  // painted cells, a merged heading, a rotated and a vertical text.
  {
    freedata::FreeDataElement& e = m.Add(3);
    const int t = tables::TakeTableIndex();
    tables::Table& table = tables::TableModel.Ensure(t);
    constexpr int rows = 4, columns = 4;
    table.Resize(rows, columns);
    e.X1 = m.X(17), e.Y1 = m.Y(2);
    e.Param1 = rows * 100000 + columns;
    e.Param2 = t;
    e.Param4 = 80301;
    e.WidthIndex = 0;
    const int widths[columns] = {2400, 2400, 3600, 2400};
    const int heights[rows] = {1200, 1200, 1800, 1200};
    table.ColumnEdges[0] = 0;
    for (int c = 0; c < columns; ++c) table.ColumnEdges[static_cast<size_t>(c + 1)] = table.ColumnEdges[static_cast<size_t>(c)] + widths[c];
    table.RowEdges[0] = 0;
    for (int r = 0; r < rows; ++r) table.RowEdges[static_cast<size_t>(r + 1)] = table.RowEdges[static_cast<size_t>(r)] + heights[r];
    for (int c = 0; c <= columns; ++c)
      for (int r = 0; r <= rows; ++r) {
        tables::THyoData& cell = table.Cell(c, r);
        cell = tables::BlankCell();
        if (c == columns || r == rows) continue;
        cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
        cell.FontSize = 10;
        cell.HAlign = 1, cell.VAlign = 1;
      }
    for (int c = 0; c < columns; ++c) {
      table.Cell(c, 0).BorderTop = 3;       // thick outline
      table.Cell(c, rows - 1).BorderBottom = 3;
      table.Cell(c, 0).BorderBottom = 2;    // medium under the heading
    }
    for (int r = 0; r < rows; ++r) {
      table.Cell(0, r).BorderLeft = 3;
      table.Cell(columns - 1, r).BorderRight = 3;
    }
    // Heading merged over the first three columns, painted pale yellow;
    // the last row merged whole (the merge keeps the outer borders only).
    table.Cell(0, 0).PaintColor = 0x99FFFF;
    MergeCells(m.s, e, t, 0, 2, 0, 0);
    MergeCells(m.s, e, t, 0, columns - 1, rows - 1, rows - 1);
    table.Cell(0, 0).CellText = Cp("機器一覧表");
    table.Cell(0, 0).FontSize = 12;
    table.Cell(0, 0).FontStyle = 2;
    table.Cell(3, 0).CellText = Cp("備考");
    const char* names[] = {"遮断器", "変圧器"};
    const char* values[] = {"600A", "300kVA"};
    for (int r = 1; r <= 2; ++r) {
      table.Cell(0, r).CellText = Cp(names[r - 1]);
      table.Cell(1, r).CellText = Cp(values[r - 1]);
      table.Cell(1, r).HAlign = 2;
    }
    table.Cell(1, 2).PaintColor = 0xFFCCCC;  // pale blue
    table.Cell(2, 1).CellText = Cp("回転");
    table.Cell(2, 1).TextAngle = 30;
    table.Cell(2, 2).CellText = Cp("縦書き");
    table.Cell(2, 2).TextControl = 10;
    table.Cell(2, 2).FontColor = 2;
    table.Cell(3, 1).PaintColor = 0xCCFFCC;  // pale green
    table.Cell(0, 3).CellText = Cp("合計 ２台");
    e.X2 = e.X1 + table.ColumnEdges[columns], e.Y2 = e.Y1 + table.RowEdges[rows];
  }

  // Texts: horizontal ones with a coloured and a sized run, a vertical
  // one, a turned one.
  m.Text(2, 12, "受変電設備 単線結線図", 16, 0x000000);
  m.Text(2, 14, "電圧 ^C2^6600^V 受電", 12, 0x800000);
  m.Text(2, 16, "容量^S14^300^kVA", 12, 0x000000);
  m.Text(16, 11, "縦書き見出し", 14, 0x008000, 1);
  m.Text(18, 15, "傾いた文字", 12, 0x0000C0, 0, 20);
  for (int i = 1; i < freedata::FreeDataStore.ElementCount[static_cast<size_t>(m.s)]; ++i)
    if (freedata::FreeDataStore.At(m.s, i).Kind == 51) text::MeasureFreeText(m.s, i);

  m.Mark(kMarkLeft, kMarkTop);
  m.Mark(kMarkRight, kMarkTop);
  m.Mark(kMarkLeft, kMarkBottom);
  m.Mark(kMarkRight, kMarkBottom);

  // Headers and footers in all six slots.
  sheets::HeaderFooterData& hf = sheets::Doc(m.s).HeaderFooter;
  hf.Text = {Cp("受変電設備"), Cp("単線結線図"), Cp("図番 E-101"), Cp("株式会社 設計"), Cp("＆[シート番号]/＆[総シート数]"),
             Cp("縮尺 なし")};
}

using UserSheet = screentest::OpenDrawingFixture;

// Makes tests/fixtures/app/user_sheet.kv2 with the program's own New and
// Save As (run once with KORVAL2_WRITE_FIXTURES=1; the file is kept).
TEST_F(UserSheet, WriteTheFixture) {
  if (!qEnvironmentVariableIsSet("KORVAL2_WRITE_FIXTURES")) GTEST_SKIP() << "writes the fixture only when asked";
  files::NewDocument();
  screentest::Settle();
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  sheets::CurrentSurface() = 1;
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = 9;
  d.Orientation = 2;
  plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
  d.PrintRatio = 100;
  SheetMaker m;
  m.ox = freedata::FreeDataStore.At(1, 0).X1;
  m.oy = freedata::FreeDataStore.At(1, 0).Y1;
  BuildUserSheet(m);
  sheets::View(1).ZoomDivisor = 20;
  sheets::View(1).BlockPixels = 60;
  sheets::View(1).OriginX = m.ox;
  sheets::View(1).OriginY = m.oy;
  d.Modified = true;
  const QString saved = scratch + QStringLiteral("/user_sheet.kv2");
  choice = saved;
  files::SaveDocumentAs();
  ASSERT_TRUE(QFile::exists(saved));
  QFile::remove(kFixture);
  ASSERT_TRUE(QFile::copy(saved, kFixture));
}

// ---- The outputs ----

constexpr int kZoom = 20;  // the sheet window's sheet units per pixel
// The PDF drawn at twice the screen's resolution: pixels per point.
constexpr double kPdfPixelsPerPoint = 2 / (plat::kPointsPerSheetUnit * kZoom);

// The class of the colour a DXF reader shows for a screen colour: the file
// carries the colour index of its exact basic colour, 7 (black on white
// paper) for any other colour of a line or a text. A fill (`fills`: the
// colours only fills have on the sheet) shows in the colour it has on the
// screen, near enough to keep its class.
tilecmp::Classify DxfShownAs(std::set<int32_t> fills) {
  return [fills = std::move(fills)](QRgb screen) {
    static const std::map<std::string, QRgb> palette = {
        {"1", qRgb(255, 0, 0)},      {"2", qRgb(255, 255, 0)},  {"3", qRgb(0, 255, 0)},       {"4", qRgb(0, 255, 255)},
        {"5", qRgb(0, 0, 255)},      {"6", qRgb(255, 0, 255)},  {"7", qRgb(0, 0, 0)},         {"10", qRgb(255, 0, 0)},
        {"11", qRgb(255, 127, 127)}, {"12", qRgb(204, 0, 0)},   {"13", qRgb(204, 102, 102)}, {"14", qRgb(153, 0, 0)},
        {"15", qRgb(153, 76, 76)},
    };
    if (tilecmp::ClassOf(screen) == tilecmp::kPaper) return tilecmp::kPaper;
    const int32_t word = qRed(screen) | qGreen(screen) << 8 | qBlue(screen) << 16;
    if (fills.count(word)) return tilecmp::ClassOf(screen);
    const auto it = palette.find(tables::DxfColorToAci(word));
    return tilecmp::ClassOf(it == palette.end() ? qRgb(0, 0, 0) : it->second);
  };
}

void Trigger(const char* name) {
  if (QAction* a = app::Windows.Form1->Item(QString::fromLatin1(name))) return a->trigger();
  if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) return b->click();
  ADD_FAILURE() << "no command " << name;
}

bool RunTool(const QString& program, const QStringList& args, QString* error = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) {
    if (error) *error = program + QStringLiteral(" is not installed");
    return false;
  }
  p.waitForFinished(180000);
  if (error) *error = QString::fromLocal8Bit(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QImage OnWhite(const QImage& img) {
  QImage white(img.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  QPainter paint(&white);
  paint.drawImage(0, 0, img);
  return white;
}

class UserSheetOutputs : public screentest::OpenDrawingFixture {
 public:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    // The program's own printer at 600 dpi, its pages kept as images.
    plat::UseFakePrinter(jobtest::FakePrinter());
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return plat::MbAnswer::Ok;
    });
    Open(kFixture);
    screentest::Settle();
    window = app::SheetWindow(1);
    ASSERT_TRUE(window);
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    // Large enough to show every mark at the zoom the sheet was saved with.
    window->resize(1900, 1260);
    // Line widths shown as they print, so that widths can be compared.
    Trigger("OK1");
    screentest::Settle();
    ASSERT_EQ(sheets::View(1).ZoomDivisor, kZoom);
    ox = freedata::FreeDataStore.At(1, 0).X1;
    oy = freedata::FreeDataStore.At(1, 0).Y1;
  }
  void TearDown() override {
    plat::UseFakePrinter({});
    OpenDrawingFixture::TearDown();
  }
  // KORVAL2_KEEP_PICTURES=1 keeps every picture and file in /tmp.
  static void Keep(const QImage& img, const char* name) {
    if (qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES")) img.save(QStringLiteral("/tmp/user_sheet_%1.png").arg(name));
  }
  static void KeepFile(const QString& path) {
    if (!qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES")) return;
    const QString to = QStringLiteral("/tmp/user_sheet.") + QFileInfo(path).suffix();
    QFile::remove(to);
    QFile::copy(path, to);
  }

  std::array<QPointF, 4> MarkCentres() const {
    auto c = [this](int col, int row) { return QPointF(ox + col * 1200 + 600, oy + row * 1200 + 600); };
    return {c(kMarkLeft, kMarkTop), c(kMarkRight, kMarkTop), c(kMarkLeft, kMarkBottom), c(kMarkRight, kMarkBottom)};
  }
  void Fit(tilecmp::Picture& p, const char* name) {
    Keep(p.image, name);
    const std::string why = tilecmp::FitToMarks(p, MarkCentres());
    ASSERT_TRUE(why.empty()) << name << ": " << why;
  }

  // What the sheet window shows.
  tilecmp::Picture Screen() {
    tilecmp::Picture p;
    p.image = window->Canvas().Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(screentest::ShowsOwnImage(window, p.image));
    Fit(p, "screen");
    return p;
  }
  // The page of the printer (File, print the current sheet).
  tilecmp::Picture Printer() {
    plat::ClearFakePrintedPages();
    Trigger("PrintToolButton");
    tilecmp::Picture p;
    EXPECT_EQ(plat::FakePrintedPages().size(), 1u);
    if (plat::FakePrintedPages().empty()) return p;
    p.image = plat::FakePrintedPages().front().convertToFormat(QImage::Format_RGB32);
    Fit(p, "printer");
    return p;
  }
  // The print view at its largest, as the window shows it.
  tilecmp::Picture PrintView() {
    tilecmp::Picture p;
    bool shown = false;
    // Each zoom step closes the view and shows it again; once it can grow
    // no more its picture is taken and it is closed.
    QTimer poll;
    int steps = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      printui::TPrnViewForm* v = printui::PrintView();
      if (!v->isVisible()) return;
      if (v->SpeedButton3->isEnabled() && ++steps < 20) {
        v->SpeedButton3->click();
        return;
      }
      poll.stop();
      screentest::Settle();
      p.image = v->Picture().convertToFormat(QImage::Format_RGB32);
      shown = true;
      EXPECT_TRUE(screentest::ShowsOwnImage(v, p.image));
      v->SpeedButton1->click();
    });
    poll.start(20);
    Trigger("PrintPreView");
    EXPECT_TRUE(shown);
    Fit(p, "view");
    return p;
  }
  // The file an export command writes, its save dialog answered.
  QString Export(const char* command, const QString& name) {
    const QString path = scratch + QStringLiteral("/") + name;
    choice = path;
    Trigger(command);
    KeepFile(path);
    return path;
  }
  // The PDF of the current sheet, drawn by pdftoppm at twice the screen's
  // resolution.
  tilecmp::Picture Pdf(QString* file = nullptr) {
    const QString pdf = Export("PDFhozon", QStringLiteral("sheet.pdf"));
    tilecmp::Picture p;
    QString error;
    const double dpi = 72 * kPdfPixelsPerPoint;
    EXPECT_TRUE(RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi, 'f', 3),
                                                      QStringLiteral("-aa"), QStringLiteral("no"),
                                                      QStringLiteral("-aaVector"), QStringLiteral("no"),
                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                                      scratch + QStringLiteral("/page")},
                        &error))
        << error.toStdString();
    if (file) *file = pdf;
    p.image = QImage(scratch + QStringLiteral("/page.png")).convertToFormat(QImage::Format_RGB32);
    Fit(p, "pdf");
    return p;
  }
  // The area copy to the clipboard over the marks, the metafile drawn by
  // wmf2gd at its own size.
  tilecmp::Picture Metafile() {
    QGuiApplication::clipboard()->clear();
    Trigger("N161");
    const sheets::SheetView& v = sheets::View(1);
    auto px = [&](int col, int row) {
      return QPoint((ox + col * 1200 - v.OriginX) / kZoom, (oy + row * 1200 - v.OriginY) / kZoom);
    };
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, px(kMarkLeft, kMarkTop) - QPoint(4, 4));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, px(kMarkRight + 1, kMarkBottom + 1) + QPoint(4, 4));
    tilecmp::Picture p;
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(m && m->hasFormat(QString::fromLatin1(plat::Clipboard::kWmfMime)));
    if (!m) return p;
    const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
    const QString in = scratch + QStringLiteral("/area.wmf"), out = scratch + QStringLiteral("/area.png");
    testenv::WriteBytes(in, wmf.toStdString());
    KeepFile(in);
    // The placeable header's box in metafile units.
    const auto word = [&](int at) { return static_cast<int16_t>(static_cast<uint8_t>(wmf[at]) | static_cast<uint8_t>(wmf[at + 1]) << 8); };
    const int w = wmf.size() > 22 ? word(10) - word(6) : 0, h = wmf.size() > 22 ? word(12) - word(8) : 0;
    QString error;
    EXPECT_TRUE(RunTool(QStringLiteral("wmf2gd"), {QStringLiteral("--maxwidth=%1").arg(w),
                                                    QStringLiteral("--maxheight=%1").arg(h),
                                                    QStringLiteral("--maxsize"), QStringLiteral("-o"), out, in},
                        &error))
        << error.toStdString();
    p.image = OnWhite(QImage(out));
    Fit(p, "wmf");
    return p;
  }
  // The DXF of the current sheet drawn by ezdxf over the marks' area at
  // twice the screen's resolution (the file's y runs up from its flip
  // height: sheet y 0 is file y `flip`).
  tilecmp::Picture Dxf(QString* file = nullptr) {
    const QString dxf = Export("DXFhozon", QStringLiteral("sheet.dxf"));
    if (file) *file = dxf;
    const int x0 = ox, y0 = oy, x1 = ox + 30 * 1200, y1 = oy + 21 * 1200;
    const int scale = kZoom / 2;
    const int flip = dxfout::Dxf.FlipHeight;
    const QString png = scratch + QStringLiteral("/dxf.png");
    QString error;
    EXPECT_TRUE(RunTool(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(KORVAL_FIXTURES "/../exchange/dxf/dxf_render.py"), dxf, png,
                         QString::number((x1 - x0) / scale), QString::number((y1 - y0) / scale), QString::number(x0),
                         QString::number(flip - y1), QString::number(x1), QString::number(flip - y0)},
                        &error))
        << error.toStdString();
    tilecmp::Picture p;
    p.image = QImage(png).convertToFormat(QImage::Format_RGB32);
    Fit(p, "dxf");
    return p;
  }

  // Screen-only marks: the block grid's corner crosses and the table's
  // silver screen grid.
  tilecmp::Keep ScreenOnly() const {
    const sheets::SheetView v = sheets::View(1);
    const QRgb grid = QColor(block::GridColor() & 0xFF, (block::GridColor() >> 8) & 0xFF, block::GridColor() >> 16).rgb();
    std::vector<QRect> tablesShown;
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.Kind == 3 && e.Param1 > 100000)
        tablesShown.push_back(QRect(QPoint((e.X1 - v.OriginX) / kZoom, (e.Y1 - v.OriginY) / kZoom),
                                    QPoint((e.X2 - v.OriginX) / kZoom, (e.Y2 - v.OriginY) / kZoom)));
    }
    const int bp = v.BlockPixels, fx = v.OriginFracX, fy = v.OriginFracY;
    return [=](int x, int y, QRgb c) {
      if ((c & 0xFFFFFFu) == (grid & 0xFFFFFFu)) {
        const int dx = (x + fx) % bp, dy = (y + fy) % bp;
        if (std::min(dx, bp - dx) <= 2 && std::min(dy, bp - dy) <= 2) return false;
      }
      if ((c & 0xFFFFFFu) == 0xC0C0C0u)
        for (const QRect& r : tablesShown)
          if (r.contains(x, y)) return false;
      return true;
    };
  }

  // The comparison raster over the marks' blocks, cells of the coarser of
  // the two pictures' pixels.
  struct Pair {
    tilecmp::Raster screen, output;
  };
  Pair Rasters(const tilecmp::Picture& screen, const tilecmp::Picture& output, const tilecmp::Classify& outputClass = {},
               const tilecmp::Classify& screenClass = {}, const std::vector<QRect>& masks = {}) const {
    const double cell = std::max(screen.UnitsPerPixel(), output.UnitsPerPixel()) * 1.02;
    const double x0 = ox + kMarkLeft * 1200, y0 = oy + kMarkTop * 1200;
    const int w = static_cast<int>((kMarkRight + 1 - kMarkLeft) * 1200 / cell);
    const int h = static_cast<int>((kMarkBottom + 1 - kMarkTop) * 1200 / cell);
    const tilecmp::Keep screenOnly = ScreenOnly();
    const auto outside = [&masks](const tilecmp::Picture& p) {
      return [&masks, &p](int x, int y) {
        const QPoint at(static_cast<int>(((x + 0.5) - p.bx) / p.ax), static_cast<int>(((y + 0.5) - p.by) / p.ay));
        for (const QRect& m : masks)
          if (m.contains(at)) return false;
        return true;
      };
    };
    const auto screenOut = outside(screen), outputOut = outside(output);
    return {tilecmp::Pool(screen, x0, y0, cell, w, h,
                          [&](int x, int y, QRgb c) { return screenOnly(x, y, c) && screenOut(x, y); }, screenClass),
            tilecmp::Pool(output, x0, y0, cell, w, h, [&](int x, int y, QRgb) { return outputOut(x, y); }, outputClass)};
  }

  // Sheet rectangles of the glyphs of the sheet, with a margin: block text
  // cells, text elements (turned ones by their turned box), the text boxes
  // of table cells.
  const std::vector<QRect>& TextAreas() const {
    if (!textAreas.empty()) return textAreas;
    std::vector<QRect>& out = textAreas;
    constexpr int kMargin = 100;
    for (int r = 0; r <= block::LastBlockRow; ++r)
      for (int c = 0; c <= block::LastBlockColumn; ++c) {
        const block::CellText& t = block::BlockGrid().Text(1, c, r);
        if (std::string(t.data(), t.size()).find_first_not_of(' ') != std::string::npos)
          out.push_back(QRect(c * 1200, r * 1200, 1200, 1200));
      }
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.State < 0) continue;
      if (e.Kind == 51) {
        const double a = e.LineStyle * 3.141592653589793 / 180, c = std::cos(a), sn = std::sin(a);
        QRect box;
        for (const QPoint& q : {QPoint(e.X1, e.Y1), QPoint(e.X2, e.Y1), QPoint(e.X1, e.Y2), QPoint(e.X2, e.Y2)}) {
          const double dx = q.x() - e.X1, dy = q.y() - e.Y1;
          const QPoint turned(e.X1 + static_cast<int>(c * dx + sn * dy), e.Y1 + static_cast<int>(c * dy - sn * dx));
          box = box.isNull() ? QRect(turned, turned) : box.united(QRect(turned, turned));
        }
        out.push_back(box.adjusted(-kMargin, -kMargin, kMargin, kMargin));
      }
      if (e.Kind == 3 && e.Param1 > 100000 && tables::TableModel.Valid(e.Param2)) {
        const tables::Table& tb = tables::TableModel.At(e.Param2);
        for (int c = 0; c < tb.ColumnCount; ++c)
          for (int r = 0; r < tb.RowCount; ++r) {
            const tables::THyoData& cell = tb.Cell(c, r);
            if (cell.CellText.empty()) continue;
            int c1 = c, r1 = r;
            while (cell.MergeKey && c1 + 1 < tb.ColumnCount && tb.Cell(c1 + 1, r).MergeKey == cell.MergeKey) ++c1;
            while (cell.MergeKey && r1 + 1 < tb.RowCount && tb.Cell(c, r1 + 1).MergeKey == cell.MergeKey) ++r1;
            out.push_back(QRect(QPoint(e.X1 + tb.ColumnEdges[static_cast<size_t>(c)] + kMargin,
                                       e.Y1 + tb.RowEdges[static_cast<size_t>(r)] + kMargin),
                                QPoint(e.X1 + tb.ColumnEdges[static_cast<size_t>(c1 + 1)] - kMargin,
                                       e.Y1 + tb.RowEdges[static_cast<size_t>(r1 + 1)] - kMargin)));
          }
      }
    }
    return out;
  }

  // A tile: the block (col, row), or with `quarter` the block's square a
  // quarter block right and down of it (the two tilings put the wires and
  // rules on block edges and axes inside a tile of one of them).
  struct Tile {
    int col = 0, row = 0;
    bool quarter = false;
    QRect Sheet(int x0, int y0) const {
      const int d = quarter ? 300 : 0;
      return QRect(x0 + col * 1200 + d, y0 + row * 1200 + d, 1200, 1200);
    }
    std::string Name() const {
      return std::string(quarter ? "quarter-offset tile (" : "block (") + std::to_string(col) + ", " +
             std::to_string(row) + ")";
    }
  };
  // Blocks (sheet columns and rows) a tile overlaps.
  std::vector<QPoint> BlocksOf(const Tile& tile) const {
    std::vector<QPoint> out;
    const int n = tile.quarter ? 1 : 0;
    for (int dr = 0; dr <= n; ++dr)
      for (int dc = 0; dc <= n; ++dc) out.emplace_back(ox / 1200 + tile.col + dc, oy / 1200 + tile.row + dr);
    return out;
  }
  bool Overlaps(const freedata::FreeDataElement& e, const QRect& r) const {
    return !(std::max(e.X1, e.X2) < r.left() || std::min(e.X1, e.X2) > r.right() || std::max(e.Y1, e.Y2) < r.top() ||
             std::min(e.Y1, e.Y2) > r.bottom());
  }

  // What stands in a tile: the parts and texts of the blocks it overlaps,
  // the kinds of the elements it overlaps.
  std::string Contents(const Tile& tile) const {
    std::string out;
    for (const QPoint& b : BlocksOf(tile)) {
        const int c = b.x(), r = b.y();
        std::string here;
        for (int level = 0; level < block::PartLevelCount; ++level)
          if (const int part = block::BlockGrid().Cell(1, level, c, r).Part) here += " part " + std::to_string(part);
        const block::BlockCell& over = block::BlockGrid().Cell(1, block::PartLevelCount, c, r);
        if (over.OffsetCode) here += " colour " + std::to_string(over.OffsetCode);
        if (over.OrientationCode) here += " width " + std::to_string(over.OrientationCode);
        const block::CellText& t = block::BlockGrid().Text(1, c, r);
        if (std::string(t.data(), t.size()).find_first_not_of(' ') != std::string::npos) here += " block text";
        if (!here.empty())
          out += " [" + std::to_string(c - ox / 1200) + "," + std::to_string(r - oy / 1200) + here + "]";
    }
    const QRect area = tile.Sheet(ox, oy);
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.State >= 0 && Overlaps(e, area)) out += " kind " + std::to_string(e.Kind);
    }
    return out;
  }

  // What the tile of block (col, row) holds, for the rules by which an
  // output may draw it otherwise than the screen.
  struct TileFacts {
    bool text = false;       // block text, a text element or a table's texts
    bool vertical = false;   // a text in vertical writing
    bool blockText = false;
    bool dots = false;       // a filled disc: a mark or a part drawn with dots
    bool partText = false;   // a part drawn with characters
    bool textTail = false;   // where a text's line would reach drawn half as long again
  };
  TileFacts Facts(const Tile& tile) const {
    TileFacts f;
    // Parts of the sheet whose drawings hold filled dots, and those that
    // hold characters.
    static const std::set<int> kDotted = {51, 229, 3761, 3764, 4252};
    static const std::set<int> kLettered = {16, 1609, 3761, 3764};
    for (const QPoint& b : BlocksOf(tile)) {
      const block::CellText& t = block::BlockGrid().Text(1, b.x(), b.y());
      if (std::string(t.data(), t.size()).find_first_not_of(' ') != std::string::npos) f.text = f.blockText = true;
      // Parts draw into their neighbouring blocks too.
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          for (int level = 0; level < block::PartLevelCount; ++level) {
            if (!block::ValidCell(b.x() + dc, b.y() + dr)) continue;
            const int part = block::BlockGrid().Cell(1, level, b.x() + dc, b.y() + dr).Part;
            f.dots = f.dots || kDotted.count(part);
            f.partText = f.partText || kLettered.count(part);
          }
    }
    const QRect area = tile.Sheet(ox, oy);
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.State < 0) continue;
      if (!Overlaps(e, area)) continue;
      if (e.Kind == 51) f.text = true;
      if (e.Kind == 3 && e.Param1 > 100000) f.text = true;
      if (e.Kind == 110) f.dots = true;
    }
    // Vertical texts, with the square their line would take laid flat.
    for (const QRect& r : VerticalTexts())
      if (r.intersects(area)) f.vertical = true;
    for (const QRect& r : TextAreas()) {
      if (r.intersects(area)) f.text = true;
      if (r.adjusted(0, 0, r.width() / 2, 0).intersects(area)) f.textTail = true;
    }
    return f;
  }
  const std::vector<QRect>& VerticalTexts() const {
    if (!verticalTexts.empty()) return verticalTexts;
    std::vector<QRect>& out = verticalTexts;
    const freedata::Store& st = freedata::FreeDataStore;
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      if (e.State < 0) continue;
      if (e.Kind == 51 && e.Param5 % 10 != 0) {
        const QRect box = QRect(QPoint(std::min(e.X1, e.X2), std::min(e.Y1, e.Y2)), QPoint(std::max(e.X1, e.X2), std::max(e.Y1, e.Y2)));
        const int side = std::max(box.width(), box.height());
        out.push_back(box.adjusted(-side, -side, side, 0));
      }
      if (e.Kind == 3 && e.Param1 > 100000 && tables::TableModel.Valid(e.Param2)) {
        const tables::Table& tb = tables::TableModel.At(e.Param2);
        for (int c = 0; c < tb.ColumnCount; ++c)
          for (int r = 0; r < tb.RowCount; ++r)
            if (tb.Cell(c, r).TextControl >= 10 && !tb.Cell(c, r).CellText.empty())
              out.push_back(QRect(QPoint(e.X1 + tb.ColumnEdges[static_cast<size_t>(c)], e.Y1 + tb.RowEdges[static_cast<size_t>(r)]),
                                  QPoint(e.X1 + tb.ColumnEdges[static_cast<size_t>(c + 1)], e.Y1 + tb.RowEdges[static_cast<size_t>(r + 1)])));
      }
    }
    if (out.empty()) out.push_back(QRect());  // none: computed all the same
    return out;
  }

  // Every tile of the marks' area, in both tilings, compared by the
  // output's rule (no value: the tile is left out); the failing ones.
  using Rule = std::function<std::optional<tilecmp::Tolerance>(const TileFacts&)>;
  struct Failure {
    Tile tile;
    tilecmp::TileResult result;
  };
  std::vector<Failure> CompareTiles(const Pair& p, const Rule& rule) const {
    std::vector<Failure> out;
    for (const bool quarter : {false, true})
      for (int row = kMarkTop; row <= kMarkBottom - (quarter ? 1 : 0); ++row)
        for (int col = kMarkLeft; col <= kMarkRight - (quarter ? 1 : 0); ++col) {
          const Tile tile{col, row, quarter};
          const std::optional<tilecmp::Tolerance> t = rule(Facts(tile));
          if (!t) continue;
          const QRect area = tile.Sheet(ox, oy);
          const QRect cells = p.screen.Cells(area.x(), area.y(), area.width(), area.height());
          tilecmp::TileResult r = tilecmp::CompareTile(p.screen, p.output, cells, *t);
          if (!r.Ok()) out.push_back({tile, r});
        }
    return out;
  }
  std::string Report(const std::vector<Failure>& f) const {
    std::string out;
    for (const Failure& x : f) out += "  " + x.tile.Name() + ":" + Contents(x.tile) + ": " + x.result.Describe() + "\n";
    return out;
  }

  // Every tile of the output against the screen; failures outside the
  // known faults fail the test, and so do known faults that no longer show.
  void ExpectShowsTheScreen(const std::string& output, const tilecmp::Picture& screen, const tilecmp::Picture& out,
                            const Rule& rule, const tilecmp::Classify& screenClass = {},
                            const std::vector<QRect>& masks = {}) const;

  sheets::TActForm* window = nullptr;
  int ox = 0, oy = 0;
  QStringList messages;
  // Taken from the model once it is loaded.
  mutable std::vector<QRect> textAreas, verticalTexts;
};


// ---- The comparisons ----

// Glyphs of other faces and sizes of stroke: texts may carry more ink and
// lie a little off the screen's.
tilecmp::Tolerance TextTolerance() {
  tilecmp::Tolerance t;
  t.maxRatio = 3.5;
  t.minCover = t.minColourCover = 0.6;
  t.reach = 4;
  return t;
}

// Comparisons that fail until the mends of other branches land, each with
// the fault it shows. Remove an entry when its mend is in: the test fails
// on an entry whose comparison passes.
struct KnownFault {
  const char* output;
  const char* tile;  // Tile::Name(), or "headers and footers"
  const char* fault;
};
const KnownFault kKnownFaults[] = {
};

bool Known(const std::string& output, const std::string& tile) {
  for (const KnownFault& k : kKnownFaults)
    if (output == k.output && tile == k.tile) return true;
  return false;
}

void UserSheetOutputs::ExpectShowsTheScreen(const std::string& output, const tilecmp::Picture& screen,
                                            const tilecmp::Picture& out, const Rule& rule,
                                            const tilecmp::Classify& screenClass,
                                            const std::vector<QRect>& masks) const {
  const Pair p = Rasters(screen, out, {}, screenClass, masks);
  const std::vector<Failure> failures = CompareTiles(p, rule);
  std::vector<Failure> unexpected;
  for (const Failure& f : failures)
    if (!Known(output, f.tile.Name())) unexpected.push_back(f);
  EXPECT_TRUE(unexpected.empty()) << "tiles of the " << output << " that differ from the screen:\n"
                                  << Report(unexpected);
  for (const KnownFault& k : kKnownFaults) {
    if (output != k.output || std::string(k.tile) == "headers and footers") continue;
    const bool shows = std::any_of(failures.begin(), failures.end(),
                                   [&](const Failure& f) { return f.tile.Name() == k.tile; });
    if (!shows)
      ADD_FAILURE() << "the known fault of " << k.tile << " of the " << output
                    << " no longer shows; remove it from kKnownFaults: " << k.fault;
  }
}

// The comparison itself, on copies of the screen's own picture: the same
// picture at three times the resolution passes everywhere; each kind of
// fault done to one part fails in that part's tiles, by that kind, and
// nowhere far from it.
TEST_F(UserSheetOutputs, TheComparisonFindsEveryKindOfFault) {
  const tilecmp::Picture screen = Screen();
  const Rule rule = [](const TileFacts& f) -> std::optional<tilecmp::Tolerance> {
    return f.text ? TextTolerance() : tilecmp::Tolerance{};
  };
  // The screen's picture as an output would draw it: without the marks
  // only the screen shows.
  tilecmp::Picture clean = screen;
  const tilecmp::Keep screenOnly = ScreenOnly();
  for (int y = 0; y < clean.image.height(); ++y)
    for (int x = 0; x < clean.image.width(); ++x)
      if (!screenOnly(x, y, clean.image.pixel(x, y))) clean.image.setPixel(x, y, qRgb(255, 255, 255));
  tilecmp::Picture fine;
  fine.image = clean.image.scaled(clean.image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  Fit(fine, "comparer_fine");
  EXPECT_EQ(Report(CompareTiles(Rasters(screen, fine), rule)), "");

  // The pixels of block (9, 4), which holds the switchboard rectangle of
  // part 1601, in the window.
  const sheets::SheetView& v = sheets::View(1);
  const QRect part((ox + 9 * 1200 - v.OriginX) / kZoom, (oy + 4 * 1200 - v.OriginY) / kZoom, 1200 / kZoom,
                   1200 / kZoom);
  const auto ink = [](QRgb c) { return tilecmp::ClassOf(c) != tilecmp::kPaper && (c & 0xFFFFFFu) != 0xC0C0C0u; };
  QRect box;  // the rectangle's own ink
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if (ink(screen.image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  ASSERT_FALSE(box.isEmpty());
  using Mutation = std::function<void(QImage&)>;
  const struct {
    const char* name;
    Mutation mutate;
    const char* fault;
  } faults[] = {
      {"erased", [&](QImage& img) { QPainter(&img).fillRect(box, Qt::white); }, "missing"},
      {"moved ten pixels right",
       [&](QImage& img) {
         const QImage piece = img.copy(box);
         QPainter paint(&img);
         paint.fillRect(box, Qt::white);
         paint.drawImage(box.topLeft() + QPoint(10, 0), piece);
       },
       "moved"},
      {"filled", [&](QImage& img) { QPainter(&img).fillRect(box, Qt::black); }, "filled or thickened"},
      {"drawn three pixels wider",
       [&](QImage& img) {
         const QImage before = img.copy();
         for (int y = box.top() - 3; y <= box.bottom() + 3; ++y)
           for (int x = box.left() - 3; x <= box.right() + 3; ++x)
             for (int dy = -1; dy <= 1; ++dy)
               for (int dx = -1; dx <= 1; ++dx)
                 if (box.contains(x + dx, y + dy) && ink(before.pixel(x + dx, y + dy))) img.setPixel(x, y, before.pixel(x + dx, y + dy));
       },
       "filled or thickened"},
      {"drawn red",
       [&](QImage& img) {
         for (int y = box.top(); y <= box.bottom(); ++y)
           for (int x = box.left(); x <= box.right(); ++x)
             if (ink(img.pixel(x, y))) img.setPixel(x, y, qRgb(255, 0, 0));
       },
       "recoloured"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    tilecmp::Picture mutated = clean;
    mutated.image = clean.image.copy();
    f.mutate(mutated.image);
    const std::vector<Failure> found = CompareTiles(Rasters(screen, mutated), rule);
    bool here = false;
    for (const Failure& x : found) {
      const bool near = std::abs(x.tile.col - 9) <= 1 && std::abs(x.tile.row - 4) <= 1;
      EXPECT_TRUE(near) << x.tile.Name() << " fails far from the changed part: " << x.result.Describe();
      here = here || (near && std::find(x.result.faults.begin(), x.result.faults.end(), f.fault) != x.result.faults.end());
    }
    EXPECT_TRUE(here) << "no tile of the part fails as " << f.fault << ":\n" << Report(found);
  }
}

TEST_F(UserSheetOutputs, ThePrinterPageShowsWhatTheScreenShows) {
  const tilecmp::Picture screen = Screen();
  const tilecmp::Picture page = Printer();
  ASSERT_FALSE(page.image.isNull());
  ExpectShowsTheScreen("printer", screen, page, [](const TileFacts& f) -> std::optional<tilecmp::Tolerance> {
    return f.text ? TextTolerance() : tilecmp::Tolerance{};
  });
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
}

// The print view draws every outline with a one-pixel pen at its own small
// scale, and lays texts out in whole view pixels: lines may carry less ink,
// texts lie a little off.
TEST_F(UserSheetOutputs, ThePrintViewShowsWhatTheScreenShows) {
  const tilecmp::Picture screen = Screen();
  const tilecmp::Picture view = PrintView();
  ASSERT_FALSE(view.image.isNull());
  ExpectShowsTheScreen("view", screen, view, [](const TileFacts& f) -> std::optional<tilecmp::Tolerance> {
    tilecmp::Tolerance t = f.text ? TextTolerance() : tilecmp::Tolerance{};
    t.minRatio = 0.2, t.maxShift = 0.5;
    if (f.text) t.reach = 6;
    return t;
  });
}

TEST_F(UserSheetOutputs, ThePdfShowsWhatTheScreenShows) {
  const tilecmp::Picture screen = Screen();
  const tilecmp::Picture page = Pdf();
  ASSERT_FALSE(page.image.isNull());
  // The reader's substitute for the fonts the file names draws glyphs a
  // little larger, on the base lines of the PDF's own text placement: a
  // line of text reaches a little further and lower.
  ExpectShowsTheScreen("pdf", screen, page, [](const TileFacts& f) -> std::optional<tilecmp::Tolerance> {
    if (!f.text && !f.textTail) return tilecmp::Tolerance{};
    tilecmp::Tolerance t = TextTolerance();
    t.reach = 6, t.maxRatio = 5;
    return t;
  });
}

// wmf2gd draws Shift-JIS text as Western letters whatever character set
// a font names, and outlines an Ellipse record it should fill: the texts
// are left out of both pictures, the filled discs are checked one way.
// The metafile has whole units of about two screen pixels, and a pen of
// one unit for every thin line.
TEST_F(UserSheetOutputs, TheMetafileShowsWhatTheScreenShows) {
  const tilecmp::Picture screen = Screen();
  const tilecmp::Picture wmf = Metafile();
  ASSERT_FALSE(wmf.image.isNull());
  ExpectShowsTheScreen(
      "wmf", screen, wmf,
      [](const TileFacts& f) -> std::optional<tilecmp::Tolerance> {
        tilecmp::Tolerance t;
        t.minRatio = 0.2;
        t.reach = 3;
        t.oneWay = f.dots;
        // The characters of parts in the reader's own face.
        if (f.partText) t.minColourCover = 0.6;
        return t;
      },
      {}, TextAreas());
}

// The DXF file carries colour indexes (the basic colours, 7 for any other
// colour of a line or text, the nearest index colour for a table cell's
// paint), no line widths, texts in the reader's faces at the file's cap
// heights, block text at a fixed size, squeezed, in colour 7; ezdxf lays
// vertical texts flat.
TEST_F(UserSheetOutputs, TheDxfShowsWhatTheScreenShows) {
  const tilecmp::Picture screen = Screen();
  const tilecmp::Picture dxf = Dxf();
  ASSERT_FALSE(dxf.image.isNull());
  // The painted cells (merged areas whole), a margin in from their rules.
  std::set<int32_t> paint;
  std::vector<QRect> painted;
  const freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < st.ElementCount[1]; ++i) {
    const freedata::FreeDataElement& e = st.At(1, i);
    if (e.Kind != 3 || e.Param1 <= 100000 || !tables::TableModel.Valid(e.Param2)) continue;
    const tables::Table& tb = tables::TableModel.At(e.Param2);
    for (int c = 0; c < tb.ColumnCount; ++c)
      for (int r = 0; r < tb.RowCount; ++r) {
        const tables::THyoData& cell = tb.Cell(c, r);
        if (!cell.PaintColor) continue;
        paint.insert(static_cast<int32_t>(cell.PaintColor));
        if (cell.MergeKey && ((c > 0 && tb.Cell(c - 1, r).MergeKey == cell.MergeKey) ||
                              (r > 0 && tb.Cell(c, r - 1).MergeKey == cell.MergeKey)))
          continue;
        int c1 = c;
        while (cell.MergeKey && c1 + 1 < tb.ColumnCount && tb.Cell(c1 + 1, r).MergeKey == cell.MergeKey) ++c1;
        painted.push_back(QRect(QPoint(e.X1 + tb.ColumnEdges[static_cast<size_t>(c)] + 100, e.Y1 + tb.RowEdges[static_cast<size_t>(r)] + 100),
                                QPoint(e.X1 + tb.ColumnEdges[static_cast<size_t>(c1 + 1)] - 100,
                                       e.Y1 + tb.RowEdges[static_cast<size_t>(r + 1)] - 100)));
      }
  }
  ASSERT_EQ(painted.size(), 3u);
  ExpectShowsTheScreen(
      "dxf", screen, dxf,
      [](const TileFacts& f) -> std::optional<tilecmp::Tolerance> {
        if (f.vertical) return std::nullopt;
        tilecmp::Tolerance t;
        // No widths: a wide line's colour weighs less than on the screen.
        t.minRatio = 0.2, t.maxColour = 0.5;
        if (f.text || f.partText || f.textTail) {
          // Texts at the file's heights in the reader's face are longer
          // than the screen's: what the screen shows must be there.
          t.reach = 8;
          t.screenSideOnly = true;
          t.minCover = 0.4;
        }
        return t;
      },
      DxfShownAs(paint));
  // A painted cell shows its paint, with its text over it: most of it in
  // the class the screen shows most of it in, little of it black. (The
  // tiles above let a text's tile through on what the screen shows alone.)
  const auto classes = [](const tilecmp::Picture& p, const QRect& sheet) {
    std::array<int, tilecmp::kClassCount> n{};
    const QRect px = QRectF(QPointF(p.ax * sheet.left() + p.bx, p.ay * sheet.top() + p.by),
                            QPointF(p.ax * sheet.right() + p.bx, p.ay * sheet.bottom() + p.by))
                         .toRect() & p.image.rect();
    for (int y = px.top(); y <= px.bottom(); ++y)
      for (int x = px.left(); x <= px.right(); ++x) ++n[tilecmp::ClassOf(p.image.pixel(x, y))];
    return n;
  };
  for (const QRect& cell : painted) {
    const auto s = classes(screen, cell), d = classes(dxf, cell);
    const auto most = [](const std::array<int, tilecmp::kClassCount>& n) {
      return static_cast<int>(std::max_element(n.begin(), n.end()) - n.begin());
    };
    const int all = std::accumulate(d.begin(), d.end(), 0);
    SCOPED_TRACE("painted cell at " + std::to_string((cell.left() - ox) / 1200.0) + ", " + std::to_string((cell.top() - oy) / 1200.0));
    EXPECT_EQ(tilecmp::ClassName(most(d)), std::string(tilecmp::ClassName(most(s))));
    EXPECT_LT(d[tilecmp::kBlack], all / 2);
  }
}

// Headers and footers show only on paper, in the print view and in the
// PDF. On each, every one of the six slots has ink inside the paper in its
// third of the width, between the paper's edge and the drawing, clear of
// the paper's edge, and in the same place of the printable page on all
// three (as shares of that page). The PDF's texts are read back too.
TEST_F(UserSheetOutputs, HeadersAndFootersLieInsideThePaper) {
  struct Slots {
    std::string output;
    std::array<QPointF, 6> centre{};  // shares of the printable page
    std::string faults;
  };
  const freedata::FreeDataElement& range = freedata::FreeDataStore.At(1, 0);
  // Each output places the drawing by its own mapping (the PDF 18 points
  // in): the bands above and below it are found on each picture through
  // that picture's marks. The drawing's first row holds parts and the
  // table from the row's top edge; its last row the lower marks.
  const double drawingTop = oy + kMarkTop * 1200 - 100, drawingBottom = oy + (kMarkBottom + 1) * 1200 + 100;
  // `paperShown`: the paper on the picture, `frame` pixels of a frame the
  // output draws around it left out (whether a text is cut by the paper's
  // edge cannot be seen there); `printable`: the page the slots are laid
  // out on.
  const auto measure = [&](const std::string& output, const tilecmp::Picture& p, const QRectF& paperShown,
                           const QRectF& printable, int frame = 0) {
    const QImage& img = p.image;
    const QRectF paper = paperShown.adjusted(frame, frame, -frame, -frame);
    const double bandTop = p.ay * drawingTop + p.by, bandBottom = p.ay * drawingBottom + p.by;
    Slots out;
    out.output = output;
    for (int k = 0; k < 6; ++k) {
      const double y0 = k < 3 ? paper.top() : bandBottom, y1 = k < 3 ? bandTop : paper.bottom();
      const QRect area =
          QRectF(paper.left() + paper.width() * (k % 3) / 3, y0, paper.width() / 3, y1 - y0).toRect() & img.rect();
      QRect box;
      double sx = 0, sy = 0;
      int n = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (tilecmp::ClassOf(img.pixel(x, y)) != tilecmp::kPaper) box |= QRect(x, y, 1, 1), sx += x, sy += y, ++n;
      const std::string name = std::string(k < 3 ? "header " : "footer ") + (k % 3 == 0 ? "left" : k % 3 == 1 ? "centre" : "right");
      if (n < std::max(6.0, paper.width() / 150)) {
        out.faults += "  " + name + ": nothing inside the paper\n";
        continue;
      }
      // Ink in the paper's outermost pixels: the glyphs go on beyond it.
      const QRect inside = paper.toRect() & img.rect();
      if (frame == 0 && (box.left() <= inside.left() || box.right() >= inside.right() || box.top() <= inside.top() ||
                         box.bottom() >= inside.bottom()))
        out.faults += "  " + name + ": cut by the paper's edge\n";
      out.centre[static_cast<size_t>(k)] =
          QPointF((sx / n - printable.left()) / printable.width(), (sy / n - printable.top()) / printable.height());
    }
    return out;
  };
  std::vector<Slots> all;
  // The fake printer's printable page is the whole paper.
  const tilecmp::Picture page = Printer();
  ASSERT_FALSE(page.image.isNull());
  all.push_back(measure("printer", page, QRectF(page.image.rect()), QRectF(page.image.rect())));
  const tilecmp::Picture view = PrintView();
  ASSERT_FALSE(view.image.isNull());
  const QRectF viewPaper(QPointF(view.ax * range.X1 + view.bx, view.ay * range.Y1 + view.by),
                         QPointF(view.ax * (range.X2 + 1) + view.bx, view.ay * (range.Y2 + 1) + view.by));
  all.push_back(measure("view", view, viewPaper, viewPaper, 2));
  QString pdfFile;
  const tilecmp::Picture pdfPage = Pdf(&pdfFile);
  ASSERT_FALSE(pdfPage.image.isNull());
  // The PDF keeps 18 points of margin on every side of the page: a printer
  // page as large as the paper is laid out inside them.
  const double margin = 18 * kPdfPixelsPerPoint;
  const QRectF pdfPaper(pdfPage.image.rect());
  all.push_back(measure("pdf", pdfPage, pdfPaper, pdfPaper.adjusted(margin, margin, -margin, -margin)));
  // The same places on every output (the printer's are the reference).
  for (size_t o = 1; o < all.size(); ++o)
    for (size_t k = 0; k < 6; ++k) {
      const QPointF d = all[o].centre[k] - all[0].centre[k];
      if (all[o].centre[k] != QPointF() && all[0].centre[k] != QPointF() && (std::abs(d.x()) > 0.01 || std::abs(d.y()) > 0.01))
        all[o].faults += "  slot " + std::to_string(k) + ": off the printer's place by " + std::to_string(d.x()) + ", " +
                         std::to_string(d.y()) + " of the printable page\n";
    }
  // The PDF's texts, each inside the page. The reader takes the half-width
  // hyphen of the Japanese character collection for a non-breaking hyphen
  // (U+2011).
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-bbox"), pdfFile,
                                          QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0x2011), QLatin1Char('-'));
  for (const char* t : {"受変電設備", "単線結線図", "E-101", "設計", "1/3", "なし"})
    if (!words.contains(QString::fromUtf8(t))) all[2].faults += std::string("  the text ") + t + " is not on the page\n";
  for (const Slots& x : all) {
    if (Known(x.output, "headers and footers")) {
      EXPECT_FALSE(x.faults.empty()) << "the known fault of the headers and footers of the " << x.output
                                     << " no longer shows; remove it from kKnownFaults";
      continue;
    }
    EXPECT_TRUE(x.faults.empty()) << "headers and footers of the " << x.output << ":\n" << x.faults;
  }
}

}  // namespace
