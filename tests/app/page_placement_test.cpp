// Where a drawing lands on the paper. Without a printer installed the
// program prints into a PDF file; that page, the print view's page and the
// exported PDF put the same drawing on the same place of the paper, and the
// whole of a frame made for the print range inside it. Measured on the
// zoned frame with its title block (F作図 → タイトルの作成 → パターン1-1),
// each page read back by pdftoppm.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/printer_info.h"
#include "print/job/print_hooks.h"
#include "print/view/print_view_state.h"
#include "sheets/sheet_tabs.h"
#include "support/open_drawing_fixture.h"
#include "support/print_view_picture.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

constexpr int kDpi = 150;  // pdftoppm's resolution for the pages
constexpr double kMmPerInch = 25.4;

// The frame's four edges, in millimetres from the paper's top-left corner.
struct Edges {
  double left = 0, top = 0, right = 0, bottom = 0;
};

bool Dark(QRgb c) { return qGray(c) < 160; }

// The frame in `area` of the picture: its outermost long lines, those
// whose ink covers more than half the area across (the frame's edges; the
// title block's rules lie between them). No value when fewer than two
// lines of either direction are found.
std::optional<QRect> LongLines(const QImage& img, const QRect& area) {
  std::vector<int> rows, columns;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int n = 0;
    for (int x = area.left(); x <= area.right(); ++x) n += Dark(img.pixel(x, y)) ? 1 : 0;
    if (n * 2 > area.width()) rows.push_back(y);
  }
  for (int x = area.left(); x <= area.right(); ++x) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) n += Dark(img.pixel(x, y)) ? 1 : 0;
    if (n * 2 > area.height()) columns.push_back(x);
  }
  if (rows.size() < 2 || columns.size() < 2 || rows.back() - rows.front() < 10 || columns.back() - columns.front() < 10)
    return std::nullopt;
  return QRect(QPoint(columns.front(), rows.front()), QPoint(columns.back(), rows.back()));
}

class PagePlacement : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return plat::MbAnswer::Ok;
    });
    files::NewDocument();
    screentest::Settle();
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
  }
  void TearDown() override {
    printjob::Hook.PrintDialog = nullptr;
    printjob::Hook.AskPdfFile = nullptr;
    OpenDrawingFixture::TearDown();
  }
  void Trigger(const char* name) {
    if (QAction* a = app::Windows.Form1->findChild<QAction*>(QString::fromLatin1(name))) a->trigger();
    else if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) b->click();
    else ADD_FAILURE() << name << " not found";
    screentest::Settle();
  }
  // A PDF page drawn by pdftoppm.
  QImage Raster(const QString& pdf) {
    const QString out = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, out});
    if (!p.waitForStarted(10000)) {
      ADD_FAILURE() << "pdftoppm is not installed";
      return {};
    }
    p.waitForFinished(120000);
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  }
  // The frame on a whole page at kDpi.
  std::optional<Edges> OnPage(const QImage& page) {
    if (page.isNull()) return std::nullopt;
    const std::optional<QRect> r = LongLines(page, page.rect());
    if (!r) return std::nullopt;
    const double mm = kMmPerInch / kDpi;
    return Edges{r->left() * mm, r->top() * mm, (r->right() + 1) * mm, (r->bottom() + 1) * mm};
  }
  // 現在のSHEETを印刷: no printer, so the page goes into the PDF named.
  QImage PrinterPage() {
    const QString pdf = scratch + QStringLiteral("/printed.pdf");
    printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, true}; };
    printjob::Hook.AskPdfFile = [pdf] { return pdf; };
    Trigger("PrintToolButton");
    EXPECT_TRUE(QFileInfo::exists(pdf)) << messages.join(QStringLiteral("|")).toStdString();
    return Raster(pdf);
  }
  // 現在編集中のSHEETをPDF出力.
  QImage ExportedPage() {
    const QString pdf = scratch + QStringLiteral("/exported.pdf");
    choice = pdf;
    Trigger("PDFhozon");
    EXPECT_TRUE(QFileInfo::exists(pdf)) << messages.join(QStringLiteral("|")).toStdString();
    return Raster(pdf);
  }
  // 印刷プレビュー at its largest: the frame inside the page it draws, that
  // page being the printable area of the paper.
  std::optional<Edges> InPrintView() {
    const QImage picture = screentest::PrintViewPicture([this] { Trigger("PrnPreViewToolButton"); });
    if (picture.isNull()) return std::nullopt;
    const sheets::SurfaceDocument& d = sheets::Doc(1);
    const double f = printview::View.PreviewFactor;
    const int pw = static_cast<int>(std::lround((d.PageWidth / 10) / f));
    const int ph = static_cast<int>(std::lround((d.PageHeight / 10) / f));
    // Inside the page's one-pixel border.
    const std::optional<QRect> r = LongLines(picture, QRect(QPoint(12, 37), QPoint(pw + 8, ph + 33)));
    if (!r) return std::nullopt;
    const plat::PagePlacement g = plat::PagePlacementFor(d.PaperCode, d.Orientation);
    const plat::PrinterDescription& printer = plat::DefaultPrinter();
    const double mmX = kMmPerInch / printer.dpiX, mmY = kMmPerInch / printer.dpiY;
    const auto x = [&](double px) { return g.left * mmX + (px - 10) * d.PageWidth * mmX / pw; };
    const auto y = [&](double px) { return g.top * mmY + (px - 35) * d.PageHeight * mmY / ph; };
    return Edges{x(r->left()), y(r->top()), x(r->right() + 1), y(r->bottom() + 1)};
  }
  // The first page's size in points as pdfinfo reads it.
  static QSizeF PageSize(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForStarted(10000)) {
      ADD_FAILURE() << "pdfinfo is not installed";
      return {};
    }
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    if (!m.hasMatch()) {
      ADD_FAILURE() << "no page size in\n" << out.toStdString();
      return {};
    }
    return QSizeF(QLocale::c().toDouble(m.captured(1)), QLocale::c().toDouble(m.captured(2)));
  }
  QStringList messages;
};

// The ink along one row of a PDF page at 1200 dpi: its first and last
// dark column, in millimetres from the paper's left edge.
std::optional<std::pair<double, double>> InkAlongRow(const QString& pdf, double rowMm, const QString& png) {
  constexpr int kFine = 1200;
  const int row = static_cast<int>(rowMm / kMmPerInch * kFine);
  QProcess r;
  r.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QString::number(kFine), QStringLiteral("-gray"), QStringLiteral("-png"),
           QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"), QString::number(row - 12),
           QStringLiteral("-W"), QString::number(static_cast<int>(420 * kFine / kMmPerInch) + 1), QStringLiteral("-H"),
           QStringLiteral("25"), QStringLiteral("-singlefile"), pdf, png});
  r.waitForFinished(60000);
  const QImage strip(png + QStringLiteral(".png"));
  int left = strip.width(), right = -1;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x)
      if (qGray(strip.pixel(x, y)) < 128) left = std::min(left, x), right = std::max(right, x);
  if (right < left) return std::nullopt;
  return std::make_pair(left * kMmPerInch / kFine, (right + 1) * kMmPerInch / kFine);
}

// A line of 397.6 mm on A3 across at 100 %: the printed page (the run into
// a file without a printer) and the exported PDF draw it that long, within
// a tenth of a millimetre, from the same place; the print view draws it
// as long against its page as the paper has it, to one of its pixels.
TEST_F(PagePlacement, ALongLinePrintsAndExportsTrueToScaleOnA3) {
  sheets::SurfaceDocument& d = sheets::Doc(1);
  d.PaperCode = 8, d.Orientation = 2, d.PrintRatio = 100;
  plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
  d.LayerVisible[1] = 1;
  freedata::Store& st = freedata::FreeDataStore;
  const int ox = st.At(1, 0).X1, oy = st.At(1, 0).Y1;
  constexpr double kLength = 397.6, kFromLeft = 5, kDown = 20;  // mm
  freedata::FreeDataElement& line = st.At(1, st.ElementCount[1]++);
  line = freedata::BlankElement();
  line.Kind = 1, line.Layer = 1, line.WidthIndex = 1;
  line.X1 = ox + static_cast<int>(kFromLeft * 120), line.Y1 = line.Y2 = oy + static_cast<int>(kDown * 120);
  line.X2 = line.X1 + static_cast<int>(kLength * 120);
  const QString printed = scratch + QStringLiteral("/a3-printed.pdf"), exported = scratch + QStringLiteral("/a3-exported.pdf");
  printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, true}; };
  printjob::Hook.AskPdfFile = [printed] { return printed; };
  Trigger("PrintToolButton");
  choice = exported;
  Trigger("PDFhozon");
  // The print range's corner lies 18 points in from the paper's on both.
  const double row = 18 / 72.0 * kMmPerInch + kDown;
  const auto p = InkAlongRow(printed, row, scratch + QStringLiteral("/a3-printed"));
  const auto e = InkAlongRow(exported, row, scratch + QStringLiteral("/a3-exported"));
  ASSERT_TRUE(p && e) << messages.join(QStringLiteral("|")).toStdString();
  // The printer's round ends reach half its thinnest pen beyond the line's.
  EXPECT_NEAR(p->second - p->first, kLength, 0.1) << "printed";
  EXPECT_NEAR(e->second - e->first, kLength, 0.1) << "exported";
  EXPECT_NEAR(p->first, e->first, 0.1);
  EXPECT_NEAR(p->second, e->second, 0.1);

  // The print view: the line against the printable page it draws.
  const QImage picture = screentest::PrintViewPicture([this] { Trigger("PrnPreViewToolButton"); });
  ASSERT_FALSE(picture.isNull());
  const double f = printview::View.PreviewFactor;
  const int pw = static_cast<int>(std::lround((d.PageWidth / 10) / f));
  const plat::PagePlacement g = plat::PagePlacementFor(d.PaperCode, d.Orientation);
  const double pageMm = g.width * kMmPerInch / plat::DefaultPrinter().dpiX;
  // The line's row: its sheet units at 100 % in the view's factor, below
  // the page's corner.
  const int y = 35 + static_cast<int>(kDown * 120 / 10 * parts::PrintMapping.PreviewFactorY / 10000);
  int left = picture.width(), right = -1;
  for (int dy = -2; dy <= 2; ++dy)
    for (int x = 11; x < 10 + pw - 1; ++x)
      if (Dark(picture.pixel(x, y + dy))) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GE(right, left) << "no line in the print view";
  const double mmPerPixel = pageMm / pw;
  EXPECT_NEAR((right - left + 1) * mmPerPixel, kLength, mmPerPixel) << "print view";
}

// Each paper of the list goes into the exported PDF on the paper the
// printer prints it on (the printed file read back as well): JIS B4 and B5
// are the Japanese sizes on both. A4 is a point wider in the export.
TEST_F(PagePlacement, EachPaperExportsOnThePrintersPaper) {
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  Trigger("N1110");  // a title frame: a sheet with something to print
  const struct {
    int code, orientation;
    const char* name;
  } papers[] = {{8, 2, "A3 landscape"}, {9, 1, "A4"}, {12, 1, "JIS B4"}, {12, 2, "JIS B4 landscape"},
                {13, 1, "JIS B5"}, {1, 1, "Letter"}};
  for (const auto& paper : papers) {
    SCOPED_TRACE(paper.name);
    sheets::SurfaceDocument& d = sheets::Doc(1);
    d.PaperCode = paper.code;
    d.Orientation = paper.orientation;
    plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
    const QString printed = scratch + QStringLiteral("/printed-%1-%2.pdf").arg(paper.code).arg(paper.orientation);
    const QString exported = scratch + QStringLiteral("/exported-%1-%2.pdf").arg(paper.code).arg(paper.orientation);
    printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, true}; };
    printjob::Hook.AskPdfFile = [printed] { return printed; };
    Trigger("PrintToolButton");
    choice = exported;
    Trigger("PDFhozon");
    ASSERT_TRUE(QFileInfo::exists(printed)) << messages.join(QStringLiteral("|")).toStdString();
    const QSizeF p = PageSize(printed), e = PageSize(exported);
    EXPECT_NEAR(e.width(), p.width(), 1) << "exported " << e.width() << " x " << e.height() << ", printed "
                                         << p.width() << " x " << p.height();
    EXPECT_NEAR(e.height(), p.height(), 1) << "exported " << e.width() << " x " << e.height() << ", printed "
                                           << p.width() << " x " << p.height();
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
}

TEST_F(PagePlacement, TheTitleFramePrintsPreviewsAndExportsOnOnePlaceOfThePaper) {
  ASSERT_TRUE(sheets::SwitchSheet(1, 1));
  Trigger("N1110");  // パターン1-1
  const QImage printed = PrinterPage(), exported = ExportedPage();
  ASSERT_FALSE(printed.isNull());
  ASSERT_FALSE(exported.isNull());
  // Both pages are the paper, A4 portrait.
  for (const QImage* page : {&printed, &exported}) {
    EXPECT_NEAR(page->width() * kMmPerInch / kDpi, 210, 1);
    EXPECT_NEAR(page->height() * kMmPerInch / kDpi, 297, 1);
  }
  const std::optional<Edges> p = OnPage(printed), e = OnPage(exported), v = InPrintView();
  ASSERT_TRUE(p && e && v) << "a frame not found: printer " << p.has_value() << ", PDF " << e.has_value()
                           << ", print view " << v.has_value();
  const auto describe = [](const Edges& g) {
    return std::to_string(g.left) + ", " + std::to_string(g.top) + " to " + std::to_string(g.right) + ", " +
           std::to_string(g.bottom) + " mm";
  };
  SCOPED_TRACE("printer " + describe(*p) + "; PDF " + describe(*e) + "; print view " + describe(*v));
  // The frame lies inside the paper with room to spare on every side.
  for (const Edges* g : {&*p, &*e, &*v}) {
    EXPECT_GT(g->left, 5);
    EXPECT_GT(g->top, 5);
    EXPECT_LT(g->right, 205);
    EXPECT_LT(g->bottom, 292);
  }
  // One place: the printer's page and the PDF to a pixel or two, the
  // print view to one of its own pixels (about half a millimetre).
  EXPECT_NEAR(e->left, p->left, 0.4);
  EXPECT_NEAR(e->top, p->top, 0.4);
  EXPECT_NEAR(e->right, p->right, 0.4);
  EXPECT_NEAR(e->bottom, p->bottom, 0.4);
  EXPECT_NEAR(v->left, p->left, 1.0);
  EXPECT_NEAR(v->top, p->top, 1.0);
  EXPECT_NEAR(v->right, p->right, 1.0);
  EXPECT_NEAR(v->bottom, p->bottom, 1.0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("|")).toStdString();
}

}  // namespace
