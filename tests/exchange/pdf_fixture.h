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

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
