// Sheets made from seeds (generator.cpp) go to every output of the program
// through its real windows and commands: the sheet window, the printer's
// page, the page printed into a file, the print view, the PDF of the
// current sheet and the PDF of all sheets, the picture copied to the
// clipboard (WMF) and the DXF. Each is read back by a reader that is not
// the program's (pdftoppm and pdftotext -bbox, wmf2gd, ezdxf) and compared
// element by element with the screen: ink box, line class, fill, text,
// weight and slant; the header and footer, which only the printed outputs
// show, with the printer's page. A difference is a fault unless
// output_rules.txt gives it as that output's own rule.
//
// KORVAL2_CORPUS_SEED (default 1) and KORVAL2_CORPUS_SHEETS (default 2)
// choose the sheets; scripts/outputs_corpus.sh runs many. Every difference
// is printed as a line "DIFFERENCE ...", those of the rules as "RULE ...",
// and last "N sheets, M elements, K differences".
#include "outputs_corpus/corpus.h"

#include "app/window/main_form.h"
#include "free/edit/selection_clear.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "print/print_job_fixture.h"
#include "print/job/print_hooks.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/print_view_picture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "support/wmf_picture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <string>

namespace {

using corpus::Difference;
using corpus::Seen;
using corpus::Sheet;

constexpr int kPrinterDpi = 150, kPdfDpi = 150;

void Trigger(const char* name) {
  if (QAction* a = app::Windows.Form1->Item(QString::fromLatin1(name))) return a->trigger();
  if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) return b->click();
  ADD_FAILURE() << "no command " << name;
}

int EnvNumber(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

class OutputsCorpus : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    UseFake();
    plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
    files::NewDocument();
    screentest::Settle();
    window = app::SheetWindow(1);
    ASSERT_TRUE(window);
    sheets::CurrentSurface() = 1;
    app::Live.BlockSeparatorStyle = 0;  // no grid between the elements
    app::Live.ZoomedLineWidth = true;   // the screen's pens as wide as the elements' widths
    window->resize(1100, 1500);
    window->show();
    screentest::Settle();
    savedDialog = printjob::Hook.PrintDialog;
    savedAsk = printjob::Hook.AskPdfFile;
  }
  void TearDown() override {
    printjob::Hook.PrintDialog = savedDialog;
    printjob::Hook.AskPdfFile = savedAsk;
    plat::UseFakePrinter({});
    OpenDrawingFixture::TearDown();
  }
  // The printer at `dpi` (its pages are kept in memory), the sheet
  // measured for it as choosing it in the program's settings does. It has
  // the margins of the printer the program prints into a file with, so
  // that every output's page is the same size.
  static void UseFake(int dpi = kPrinterDpi) {
    plat::UseFakePrinter(jobtest::FakePrinter(dpi, dpi, plat::kPageMarginPoints));
    MeasureFor(dpi);
  }
  static void MeasureFor(int dpi) {
    sheets::Surfaces.PrinterScale = plat::PrinterScaleOf(dpi);
    sheets::SurfaceDocument& d = sheets::Doc(1);
    plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
  }
  QString Path(const QString& name) const { return scratch + QStringLiteral("/") + name; }
  // Page 1 of a PDF as pdftoppm draws it.
  QImage Render(const QString& pdf) {
    const QString base = pdf + QStringLiteral("-page");
    QProcess r;
    // Without smoothing: a 0.05 mm line is a line of whole pixels, not a
    // faint shade lighter than ink.
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                         QStringLiteral("no"), QStringLiteral("-r"), QString::number(kPdfDpi), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    r.waitForFinished(120000);
    return QImage(base + QStringLiteral(".png"));
  }
  QImage Screen() {
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 16;  // 7.5 sheet units a pixel: 0.133 mm at 100 %
    v.BlockPixels = 1200 / v.ZoomDivisor;
    // The sheet's corner at the window's: the print range lies left of and
    // below the tool panels that stand over the sheet's top (see Blank).
    v.OriginX = v.OriginY = 0;
    v.ScrollColumn = v.ScrollRow = 0;
    v.OriginFracX = v.OriginFracY = 0;
    block::RepaintSheet(1, v.ClientHeight, v.ClientWidth);
    screentest::Settle();
    QImage shown = screentest::Shown(window);
    // The window's scroll bars and sheet tabs along its right and bottom
    // edges are not the sheet.
    QPainter p(&shown);
    p.fillRect(QRect(shown.width() - 24, 0, 24, shown.height()), Qt::white);
    p.fillRect(QRect(0, shown.height() - 40, shown.width(), 40), Qt::white);
    p.end();
    return shown;
  }
  QImage Printer() {
    plat::ClearFakePrintedPages();
    Trigger("PrintToolButton");
    return plat::FakePrintedPages().empty() ? QImage() : plat::FakePrintedPages().front();
  }
  // The print view of a 600 dpi printer: the view draws the page's pixels
  // a tenth, and a coarser printer would leave it too coarse to measure.
  QImage PrintView() {
    UseFake(600);
    const QImage view = screentest::PrintViewPicture([] { Trigger("PrintPreView"); });
    UseFake();
    return view;
  }
  // Printed with no printer: the run goes into the file the user names.
  QString PrintedFile(const QString& name) {
    const QString pdf = Path(name);
    plat::UseFakePrinter({});
    MeasureFor(plat::DefaultPrinter().dpiX);
    printjob::Hook.PrintDialog = [](plat::PrintJob&, bool) { return printjob::PrintDialogResult{true, false}; };
    printjob::Hook.AskPdfFile = [pdf] { return pdf; };
    Trigger("PrintToolButton");
    printjob::Hook.PrintDialog = savedDialog;
    printjob::Hook.AskPdfFile = savedAsk;
    UseFake();
    return pdf;
  }
  QString Exported(const char* command, const QString& name) {
    choice = Path(name);
    Trigger(command);
    choice.clear();
    return Path(name);
  }
  QImage Metafile(const QString& name) {
    QGuiApplication::clipboard()->clear();
    Trigger("SelectAll1");
    screentest::Settle();
    Trigger("ClipCopy");
    freeedit::ClearSelection(1);
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    if (!m || !m->hasFormat(QString::fromLatin1(plat::Clipboard::kWmfMime))) return {};
    const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
    const QString in = Path(name + QStringLiteral(".wmf"));
    // The placeable header's box, drawn four pixels a unit.
    const QImage white = screentest::WmfPicture(wmf, in, Path(name + QStringLiteral("-wmf.png")), 4);
    if (const QString kept = qEnvironmentVariable("KORVAL2_KEEP_PICTURES"); !kept.isEmpty())
      QFile::copy(in, kept + QStringLiteral("/") + QFileInfo(in).fileName());
    return white;
  }
  std::string Dxf(const QString& name) {
    const QString path = Exported("DXFhozon", name);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KORVAL_FIXTURES "/../outputs_corpus/dxf_entities.py"), path});
    p.waitForFinished(120000);
    if (p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
  }

  // Every output of `sheet` read back: the screen first, then each other
  // output by name (nullopt where it could not be read, with the reason).
  struct Outputs {
    std::optional<std::vector<Seen>> screen;
    std::vector<std::pair<std::string, std::vector<Seen>>> others;
    std::vector<std::pair<std::string, std::string>> unreadable;
    bool Vector(const std::string& output) const { return output == "dxf"; }
  };
  Outputs ReadOutputs(const Sheet& sheet, const QString& tag) {
    Outputs o;
    const QString kept = qEnvironmentVariable("KORVAL2_KEEP_PICTURES");
    const auto keepPath = [&](const QString& name) { return kept + QStringLiteral("/") + name; };
    const QImage screenImage = Screen();
    if (!kept.isEmpty()) screenImage.save(keepPath(tag + QStringLiteral("-screen.png")));
    const auto screenRaster = corpus::Locate(screenImage, sheet);
    if (!screenRaster) {
      o.unreadable.push_back({"screen", "no marks"});
      return o;
    }
    o.screen = corpus::Read(*screenRaster, sheet);
    const auto raster = [&](const std::string& output, const QImage& image, const QString& pdf) {
      if (!kept.isEmpty() && !image.isNull())
        image.save(keepPath(tag + QStringLiteral("-") + QString::fromStdString(output) + QStringLiteral(".png")));
      if (!kept.isEmpty() && !pdf.isEmpty()) QFile::copy(pdf, keepPath(QFileInfo(pdf).fileName()));
      const auto r = corpus::Locate(image, sheet);
      if (!r) return o.unreadable.push_back({output, image.isNull() ? "no picture" : "no marks"});
      std::vector<Seen> seen = corpus::Read(*r, sheet);
      if (!pdf.isEmpty()) corpus::AddPdfWords(pdf, *r, kPdfDpi, sheet, seen);
      o.others.push_back({output, std::move(seen)});
    };
    raster("printer", Printer(), {});
    raster("print-view", PrintView(), {});
    const QString current = Exported("PDFhozon", tag + QStringLiteral("-current.pdf"));
    raster("pdf-current", Render(current), current);
    const QString all = Exported("PDF1", tag + QStringLiteral("-all.pdf"));
    raster("pdf-all", Render(all), all);
    raster("wmf", Metafile(tag), {});
    const std::string dxf = Dxf(tag + QStringLiteral(".dxf"));
    if (dxf.empty()) {
      o.unreadable.push_back({"dxf", "ezdxf read nothing"});
    } else {
      std::string why;
      std::vector<Seen> seen = corpus::ReadDxf(dxf, sheet, &why);
      if (!why.empty()) o.unreadable.push_back({"dxf", why});
      else o.others.push_back({"dxf", std::move(seen)});
    }
    // Last: it leaves the fake printer's place to the program's own.
    const QString printed = PrintedFile(tag + QStringLiteral("-printed.pdf"));
    raster("printed-file", Render(printed), printed);
    return o;
  }

  sheets::TActForm* window = nullptr;
  std::function<printjob::PrintDialogResult(plat::PrintJob&, bool)> savedDialog;
  std::function<QString()> savedAsk;
};

TEST_F(OutputsCorpus, EveryOutputShowsEachElementAsTheScreenDoes) {
  const uint32_t first = static_cast<uint32_t>(EnvNumber("KORVAL2_CORPUS_SEED", 1));
  const int count = EnvNumber("KORVAL2_CORPUS_SHEETS", 2);
  std::string error;
  const std::vector<corpus::Rule> rules =
      corpus::ReadRules(KORVAL_FIXTURES "/../outputs_corpus/output_rules.txt", &error);
  ASSERT_TRUE(error.empty()) << error;
  int elements = 0, differences = 0, byRule = 0, known = 0;
  std::map<const corpus::Rule*, int> used;
  for (int n = 0; n < count; ++n) {
    const uint32_t seed = first + static_cast<uint32_t>(n);
    const Sheet sheet = corpus::Generate(seed);
    MeasureFor(kPrinterDpi);
    elements += static_cast<int>(sheet.items.size());
    const Outputs o = ReadOutputs(sheet, QStringLiteral("s%1").arg(seed));
    std::vector<Difference> found;
    for (const auto& [output, why] : o.unreadable)
      found.push_back({output, "*", "read", "seed " + std::to_string(seed) + " " + output + " read: " + why});
    if (o.screen) {
      for (Difference& d : corpus::Compare(sheet, "screen", *o.screen, *o.screen, false)) found.push_back(d);
      const std::vector<Seen>* printed = nullptr;
      for (const auto& [output, seen] : o.others)
        if (output == "printer") printed = &seen;
      for (const auto& [output, seen] : o.others)
        for (Difference& d : corpus::Compare(sheet, output, *o.screen, seen, o.Vector(output), printed))
          found.push_back(d);
    }
    for (const Difference& d : found) {
      if (const corpus::Rule* r = corpus::Covering(rules, d)) {
        ++used[r];
        const bool fault = r->kind == "fault";
        (fault ? known : byRule)++;
        std::printf("%s %s [%s]\n", fault ? "KNOWN" : "RULE", d.line.c_str(), r->reason.c_str());
        continue;
      }
      ++differences;
      std::printf("DIFFERENCE %s (paper %d/%d)\n", d.line.c_str(), sheet.paper, sheet.orientation);
    }
    std::fflush(stdout);
  }
  for (const auto& [r, n] : used)
    std::printf("%s %s | %s | %s: %d\n", r->kind.c_str(), r->output.c_str(), r->family.c_str(), r->property.c_str(), n);
  std::printf("%d differences by the outputs' own rules and the readers' limits, %d of known faults\n", byRule, known);
  std::printf("%d sheets, %d elements, %d differences\n", count, elements, differences);
  std::fflush(stdout);
  EXPECT_EQ(differences, 0) << "see the DIFFERENCE lines above";
}

// Mended: a turned rectangle drawn dashed (or dotted, dash-dot,
// dash-dot-dot) printed nothing at all, on the printer and into the
// printed file: its edges went to the printer's dashed outline devices,
// on which the rectangle's edge routine draws nothing.
TEST_F(OutputsCorpus, APrintedTurnedRectangleShowsItsDashedEdges) {
  for (const int style : {1, 2, 3, 4}) {
    SCOPED_TRACE(corpus::LineClassName(style));
    Sheet sheet = corpus::Blank(9, 1, 2, 1);
    corpus::AddTurnedRectangle(sheet, 0, style, 30);
    corpus::AddTurnedRectangle(sheet, 1, style, -60);
    const Outputs o = ReadOutputs(sheet, QStringLiteral("turned%1").arg(style));
    ASSERT_TRUE(o.screen);
    for (const auto& [output, seen] : o.others) {
      if (output != "printer" && output != "printed-file") continue;
      for (size_t k = 0; k < seen.size(); ++k) {
        ASSERT_TRUE(seen[k].ink) << output << ": rectangle " << k << " not printed";
        EXPECT_NEAR(seen[k].boxMm.left(), (*o.screen)[k].boxMm.left(), 0.8) << output;
        EXPECT_NEAR(seen[k].boxMm.bottom(), (*o.screen)[k].boxMm.bottom(), 0.8) << output;
      }
    }
  }
}

// Mended: a control character in a free text (a Tab, another
// control code) went to every output as the device took it: the sheet
// window and the printers set a Tab at their own tab stops in device
// pixels (so the text after it stood elsewhere on each), a code without a
// glyph drew a missing-glyph box, the PDF and the DXF wrote it. Every
// output now draws and writes it as a blank, as it draws a cell's.
TEST_F(OutputsCorpus, AControlCharacterInAFreeTextIsABlankOnEveryOutput) {
  const auto outputs = [&](const std::string& control, int angle) {
    Sheet sheet = corpus::Blank(9, 1, 1, 1);
    corpus::AddText(sheet, 0, "AB" + control + "CD" + control + "EF", 12, angle);
    return std::make_pair(sheet, ReadOutputs(sheet, QStringLiteral("control%1").arg(angle)));
  };
  for (const int angle : {0, 30}) {
    SCOPED_TRACE(angle ? "turned" : "level");
    const auto [sheet, blank] = outputs(" ", angle);
    ASSERT_TRUE(blank.screen);
    for (const std::string control : {"\t", "\x1f"}) {
      SCOPED_TRACE(static_cast<int>(control[0]));
      const auto [sheet2, shown] = outputs(control, angle);
      ASSERT_TRUE(shown.screen);
      const auto same = [](const Seen& a, const Seen& b, const std::string& output) {
        EXPECT_EQ(a.ink, b.ink) << output;
        EXPECT_NEAR(a.boxMm.left(), b.boxMm.left(), 0.3) << output;
        EXPECT_NEAR(a.boxMm.right(), b.boxMm.right(), 0.3) << output;
        EXPECT_NEAR(a.boxMm.top(), b.boxMm.top(), 0.3) << output;
        EXPECT_NEAR(a.boxMm.bottom(), b.boxMm.bottom(), 0.3) << output;
        if (a.text && b.text) {
          EXPECT_EQ(*a.text, *b.text) << output;
        }
      };
      same((*shown.screen)[0], (*blank.screen)[0], "screen");
      ASSERT_EQ(shown.others.size(), blank.others.size());
      for (size_t k = 0; k < shown.others.size(); ++k)
        same(shown.others[k].second[0], blank.others[k].second[0], shown.others[k].first);
    }
  }
}

// Turned texts with a marked run, in both layouts, bold, italic, with
// two-byte characters, black and white (of a white text its run alone
// shows), from 10 to 40 degrees: every output differs from the sheet
// window only as the outputs' own recorded entries give, and an outside
// reader of the PDFs finds every character of a text, its run's too, in
// the text's own cell (the run's words do not come apart from the text's).
TEST_F(OutputsCorpus, ATurnedMarkedTextDiffersFromTheScreenOnlyAsRecorded) {
  std::string error;
  const std::vector<corpus::Rule> rules =
      corpus::ReadRules(KORVAL_FIXTURES "/../outputs_corpus/output_rules.txt", &error);
  ASSERT_TRUE(error.empty()) << error;
  static constexpr const char* kPrefixes[] = {"HAWK", "Tx12日本", "MOTOR電源", "AbCd制御盤", "PLC"};
  Sheet sheet = corpus::Blank(9, 1, 4, 5);
  for (int k = 0; k < 20; ++k) {
    const int style = (k % 3 == 0 ? 10 : 0) + (k % 4 == 1 ? 100 : 0);
    corpus::AddMarkedText(sheet, k, kPrefixes[k % 5], "RR", 8 + (k * 5) % 7, 10 + (k * 7) % 31, k % 2 == 0, style,
                          k % 5 == 3 ? 0xFFFFFF : 0);
  }
  const Outputs o = ReadOutputs(sheet, QStringLiteral("turnedmarked"));
  ASSERT_TRUE(o.screen);
  EXPECT_TRUE(o.unreadable.empty());
  int read = 0;
  for (const auto& [output, seen] : o.others) {
    for (const Difference& d : corpus::Compare(sheet, output, *o.screen, seen, o.Vector(output))) {
      EXPECT_NE(d.property, "text") << d.line;
      EXPECT_TRUE(corpus::Covering(rules, d)) << d.line;
    }
    if (output.rfind("pdf", 0) == 0 || output == "printed-file")
      for (const Seen& s : seen) read += s.text && !s.text->empty();
  }
  EXPECT_EQ(read, 3 * 20);  // both exports and the printed file read back whole
}

// Mended: a sheet on the executive paper (7) was printed into a file on a
// page of another size than the one it was measured for (7 1/4 x 10 1/2
// inches against 7 1/2 x 10: the paper list and the print job each took
// the paper's size from a table of their own), so the page's right part
// was cut off: a header or footer word in a right slot printed its first
// letter only. Each paper of the list, printed into a file, is a page of
// the paper's size that shows the right slots' words whole.
TEST_F(OutputsCorpus, EveryPaperPrintsIntoAFileOnItsOwnSizeWithItsRightSlots) {
  for (const plat::PaperInfo& paper : plat::KnownPapers()) {
    for (const int orientation : {1, 2}) {
      // Landscape for two papers: the page turns the same way for all.
      if (orientation == 2 && paper.number != 7 && paper.number != 9) continue;
      SCOPED_TRACE("paper " + std::to_string(paper.number) + "/" + std::to_string(orientation));
      Sheet sheet = corpus::Blank(paper.number, orientation, 1, 1);
      corpus::AddHeaderFooter(sheet, 2, "PLAN", 700);
      corpus::AddHeaderFooter(sheet, 5, "KORVAL", 700);
      Screen();  // the sheet window shows it first, as before every print
      const QString pdf = PrintedFile(QStringLiteral("paper%1-%2.pdf").arg(paper.number).arg(orientation));
      // The page, in points.
      QProcess info;
      info.start(QStringLiteral("pdfinfo"), {pdf});
      info.waitForFinished(60000);
      const QString text = QString::fromUtf8(info.readAllStandardOutput());
      const QRegularExpressionMatch size =
          QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(text);
      ASSERT_TRUE(size.hasMatch()) << text.toStdString();
      const double wide = (orientation == 2 ? paper.heightTenthMm : paper.widthTenthMm) / 254.0 * 72;
      const double high = (orientation == 2 ? paper.widthTenthMm : paper.heightTenthMm) / 254.0 * 72;
      EXPECT_NEAR(size.captured(1).toDouble(), wide, 1.5);
      EXPECT_NEAR(size.captured(2).toDouble(), high, 1.5);
      const auto raster = corpus::Locate(Render(pdf), sheet);
      ASSERT_TRUE(raster);
      std::vector<Seen> seen = corpus::Read(*raster, sheet);
      corpus::AddPdfWords(pdf, *raster, kPdfDpi, sheet, seen);
      for (size_t k = 0; k < sheet.items.size(); ++k) {
        const corpus::Item& it = sheet.items[k];
        if (!it.printedOnly) continue;
        EXPECT_TRUE(seen[k].ink) << it.describe;
        ASSERT_TRUE(seen[k].text);
        EXPECT_EQ(*seen[k].text, it.text) << it.describe;
      }
    }
  }
}

}  // namespace
