#pragma once
// Shared set-up of the PDF writer tests: surface 1 with an empty sheet at
// print ratio 100 and an A4 portrait page, and the independent readers the
// files are checked with.
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "support/test_env.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <string>

namespace pdftest {

// Runs an installed reader; a missing one fails the test.
inline int Run(const QString& program, const QStringList& args, std::string* out = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << program.toStdString() << " is not installed";
    return -1;
  }
  p.waitForFinished(60000);
  if (out) *out = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
  return p.exitCode();
}

// qpdf --check exit status 0 (no errors, no warnings).
inline void ExpectQpdfClean(const QString& path) {
  std::string out;
  EXPECT_EQ(Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &out), 0) << out;
}

// The mean length of the dark runs across the middle half of the ink's rows,
// in pixels.
inline double MeanStem(const QImage& img) {
  int top = img.height(), bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) top = std::min(top, y), bottom = std::max(bottom, y);
  if (bottom < top) return -1;
  double sum = 0;
  int runs = 0;
  for (int y = top + (bottom - top) / 4; y <= bottom - (bottom - top) / 4; ++y) {
    int run = 0;
    for (int x = 0; x <= img.width(); ++x) {
      if (x < img.width() && qGray(img.pixel(x, y)) < 128) {
        ++run;
      } else if (run > 0) {
        sum += run, ++runs;
        run = 0;
      }
    }
  }
  return runs ? sum / runs : -1;
}

// The mean width of the runs of ink across the middle rows of the ink in a
// page's top-left corner (300 x 200 points; the stems of a text of upright
// strokes), in points, read back by pdftoppm at 288 dpi; -1 without ink.
// `dpi` and no smoothing: as a coarse reader shows the page, whole pixels.
inline double MeanStemPoints(const QString& pdf, int dpi = 288, bool smooth = true) {
  const QString png = pdf + QStringLiteral("-stems");
  QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-W"),
                   QString::number(1200 * dpi / 288), QStringLiteral("-H"), QString::number(800 * dpi / 288),
                   QStringLiteral("-png"), QStringLiteral("-singlefile")};
  if (!smooth) args << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
  if (Run(QStringLiteral("pdftoppm"), args << pdf << png) != 0) return -1;
  return MeanStem(QImage(png + QStringLiteral(".png"))) * 72 / dpi;
}


// How much heavier the printer's bold makes the stems of "III": the part of
// the regular stem it adds, on the page the program's printer canvas draws
// (40 points at 96 dots an inch).
inline double PrinterBoldGain() {
  static const double gain = [] {
    double stem[2] = {0, 0};
    for (int bold = 0; bold < 2; ++bold) {
      QImage page(1200, 400, QImage::Format_RGB32);
      page.fill(Qt::white);
      page.setDotsPerMeterX(3780), page.setDotsPerMeterY(3780);
      {
        gdi::PrinterCanvas c(&page);
        gdi::Font f;
        f.face = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック
        f.height = -53;  // 40 points
        f.weight = bold ? 700 : 400;
        c.SetFont(f);
        c.SetBkMode(gdi::BkMode::Transparent);
        c.TextOut(100, 100, "III");
      }
      stem[bold] = MeanStem(page) * 72 / 96;
    }
    return stem[0] > 0 ? (stem[1] - stem[0]) / stem[0] : -1;
  }();
  return gain;
}

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    freedata::Store& st = freedata::FreeDataStore;
    st.At(1, 0) = freedata::BlankElement();
    st.At(1, 0).Kind = 3;
    st.ElementCount[1] = 1;
    sheets::Doc(1) = sheets::SurfaceDocument{};
    sheets::Doc(1).BlockTextFontCode = 97;
    sheets::Surfaces.CurrentSurface = 1;
    block::BlockGrid().ClearSurface(1);
    pdf::Pdf = pdf::PdfWriterState{};
    pdf::Pdf.Surface = 1;
    pdf::PdfEmitSheetContent = nullptr;
    // The sheet's drawing settings (dimension marks and texts) as a new sheet has them.
    const app::LiveSettings fresh;
    std::copy(std::begin(fresh.ElementDrawSettings), std::end(fresh.ElementDrawSettings),
              std::begin(app::Live.ElementDrawSettings));
  }
  void TearDown() override { pdf::PdfEmitSheetContent = nullptr; }

 public:
  static freedata::FreeDataElement& Add(int kind) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    return e;
  }
};

}  // namespace pdftest
