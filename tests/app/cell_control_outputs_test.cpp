// A table whose cell texts hold control characters (a Tab from an older
// file, a paste or an import; a stray CR or LF; another control code), in
// one line, lines, a wrapped text, vertical writing, a turned text and a
// number: every output (the sheet window, the printed page, the print
// view, the PDF read back by pdftoppm, the copied picture read back by
// wmf2gd, the DXF read back by ezdxf) draws each such character as it
// draws a blank there, inside the cell.
#include "app/window/main_form.h"
#include "free/edit/selection_clear.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "print/print_job_fixture.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/print_view_picture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "tables/table_cells.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QToolButton>

#include <cstdlib>
#include <string>

namespace {

void Trigger(const char* name) {
  if (QAction* a = app::Windows.Form1->Item(QString::fromLatin1(name))) return a->trigger();
  if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) return b->click();
  ADD_FAILURE() << "no command " << name;
}

// The cells: text (with `~` for the control character), text control,
// angle, horizontal alignment.
struct CellCase {
  const char* text;
  int control, angle, align;
};
constexpr CellCase kCells[] = {
    {"AB~CD~~EF", 0, 0, 0},        // one line
    {"A~B\r\nC~D", 1, 0, 1},       // lines, centred
    {"WW~WW~WW~WW~WW", 2, 0, 0},   // wrapped
    {"A~B~C", 10, 0, 0},           // vertical writing
    {"AB~CD", 0, 30, 0},           // turned
    {"12~345", 0, 0, 2},           // a number at the right
};
constexpr int kColumns = 3, kRows = 2, kWidth = 4800, kHeight = 3600;

class CellControlOutputs : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::UseFakePrinter(jobtest::FakePrinter());
    plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
    files::NewDocument();
    screentest::Settle();
    window = app::SheetWindow(1);
    ASSERT_TRUE(window);
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).PrintRatio = 100;
    sheets::Doc(1).LayerVisible.fill(1);
    const int ox = freedata::FreeDataStore.At(1, 0).X1, oy = freedata::FreeDataStore.At(1, 0).Y1;
    table = tables::Tables.NextTableIndex++;
    tables::Table& t = tables::TableModel.Ensure(table);
    t.Resize(kRows, kColumns);
    for (int c = 0; c <= kColumns; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * kWidth;
    for (int r = 0; r <= kRows; ++r) t.RowEdges[static_cast<size_t>(r)] = r * kHeight;
    for (int c = 0; c <= kColumns; ++c)
      for (int r = 0; r <= kRows; ++r) {
        tables::THyoData& cell = t.Cell(c, r);
        cell = tables::BlankCell();
        if (c == kColumns || r == kRows) continue;
        cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
        const CellCase& k = kCells[r * kColumns + c];
        cell.TextControl = static_cast<uint8_t>(k.control);
        cell.TextAngle = static_cast<int8_t>(k.angle);
        cell.HAlign = static_cast<uint8_t>(k.align);
        cell.VAlign = 1;
        cell.FontSize = 12;
      }
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 3, e.Layer = 1;
    e.X1 = ox + 2400, e.Y1 = oy + 2400, e.X2 = e.X1 + kColumns * kWidth, e.Y2 = e.Y1 + kRows * kHeight;
    e.Param1 = kRows * 100000 + kColumns, e.Param2 = table, e.Param4 = 80301, e.WidthIndex = 1;
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 20;
    v.BlockPixels = 60;
    v.OriginX = ox;
    v.OriginY = oy;
    window->resize(900, 700);
    window->show();
    screentest::Settle();
  }
  void TearDown() override {
    plat::UseFakePrinter({});
    OpenDrawingFixture::TearDown();
  }
  // Puts `c` where the cases hold "~".
  void SetTexts(const std::string& c) {
    tables::Table& t = tables::TableModel.At(table);
    for (int i = 0; i < kColumns * kRows; ++i) {
      std::string s = kCells[i].text;
      for (size_t p; (p = s.find('~')) != std::string::npos;) s.replace(p, 1, c);
      t.Cell(i % kColumns, i / kColumns).CellText = s;
    }
    const sheets::SheetView& v = sheets::View(1);
    block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
    screentest::Settle();
  }
  QImage Window() { return screentest::Shown(window).copy(0, 0, 420, 560); }
  QImage Printer() {
    plat::ClearFakePrintedPages();
    Trigger("PrintToolButton");
    EXPECT_EQ(plat::FakePrintedPages().size(), 1u);
    return plat::FakePrintedPages().empty() ? QImage() : plat::FakePrintedPages().front();
  }
  QImage PrintView() { return screentest::PrintViewPicture([] { Trigger("PrintPreView"); }); }
  QImage Pdf(const QString& name) {
    const QString pdf = scratch + QStringLiteral("/") + name + QStringLiteral(".pdf");
    choice = pdf;
    Trigger("PDFhozon");
    QProcess r;
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, scratch + QStringLiteral("/") + name});
    EXPECT_TRUE(r.waitForFinished(60000));
    return QImage(scratch + QStringLiteral("/") + name + QStringLiteral(".png"));
  }
  QImage Metafile(const QString& name) {
    QGuiApplication::clipboard()->clear();
    Trigger("SelectAll1");
    screentest::Settle();
    Trigger("ClipCopy");
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    if (!m || !m->hasFormat(QString::fromLatin1(plat::Clipboard::kWmfMime))) {
      ADD_FAILURE() << "no picture copied";
      return {};
    }
    const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
    const QString in = scratch + QStringLiteral("/") + name + QStringLiteral(".wmf");
    const QString out = scratch + QStringLiteral("/") + name + QStringLiteral("-wmf.png");
    testenv::WriteBytes(in, wmf.toStdString());
    QProcess p;
    p.start(QStringLiteral("wmf2gd"), {QStringLiteral("-o"), out, in});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    freeedit::ClearSelection(1);  // as the window showed it
    return QImage(out);
  }
  // What ezdxf reads of the DXF file: a line an entity.
  std::string Dxf(const QString& name) {
    const QString path = scratch + QStringLiteral("/") + name + QStringLiteral(".dxf");
    choice = path;
    Trigger("DXFhozon");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KORVAL_FIXTURES "/../exchange/dxf/dxf_summary.py"), path});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
  }

  sheets::TActForm* window = nullptr;
  int table = 0;
};

// The pixels two pictures of one output differ in. The edge shades of a
// turned text are not always the same from one drawing to the next in one
// process (a font engine made again after the font cache let it go
// hints a little apart), so a pixel counts when a channel is more than
// a faint shade apart; a glyph box, a blank moved or an overprint is far more.
int Unlike(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  constexpr int kShade = 32;
  int n = 0;
  for (int r = 0; r < x.height(); ++r)
    for (int c = 0; c < x.width(); ++c) {
      const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
      n += std::abs(qRed(p) - qRed(q)) > kShade || std::abs(qGreen(p) - qGreen(q)) > kShade ||
           std::abs(qBlue(p) - qBlue(q)) > kShade;
    }
  return n;
}

TEST_F(CellControlOutputs, EveryOutputDrawsAControlCharacterAsABlank) {
  struct Pictures {
    QImage window, printer, view, pdf, metafile;
    std::string dxf;
  };
  const auto outputs = [&](const QString& name) {
    Pictures p;
    p.window = Window();
    p.printer = Printer();
    p.view = PrintView();
    p.pdf = Pdf(name);
    p.metafile = Metafile(name);
    p.dxf = Dxf(name);
    return p;
  };
  SetTexts(" ");
  const Pictures blanks = outputs(QStringLiteral("blanks"));
  ASSERT_FALSE(blanks.window.isNull() || blanks.printer.isNull() || blanks.view.isNull() || blanks.pdf.isNull() ||
               blanks.metafile.isNull());
  ASSERT_NE(blanks.dxf.find("TEXT"), std::string::npos) << blanks.dxf;
  const struct {
    const char* name;
    std::string character;
  } controls[] = {{"tab", "\t"}, {"line feed", "\n"}, {"carriage return", "\r"}, {"code 1", "\x01"}};
  for (const auto& control : controls) {
    SCOPED_TRACE(control.name);
    SetTexts(control.character);
    const Pictures shown = outputs(QString::fromLatin1(control.name).replace(' ', '_'));
    EXPECT_EQ(Unlike(shown.window, blanks.window), 0) << "the sheet window";
    EXPECT_EQ(Unlike(shown.printer, blanks.printer), 0) << "the printed page";
    EXPECT_EQ(Unlike(shown.view, blanks.view), 0) << "the print view";
    EXPECT_EQ(Unlike(shown.pdf, blanks.pdf), 0) << "the PDF";
    EXPECT_EQ(Unlike(shown.metafile, blanks.metafile), 0) << "the copied picture";
    EXPECT_EQ(shown.dxf, blanks.dxf) << "the DXF";
  }
}

}  // namespace
