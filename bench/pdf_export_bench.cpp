// The PDF writer against the bytes it must at least produce: a heavy sheet
// (a 100 x 50 table of texts and 100 hatched shapes) against deflating the
// same content and writing it once, and the merge of 50 files against
// copying the same bytes.
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_merge.h"
#include "exchange/pdf/pdf_table.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void HeavySheet() {
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  freedata::Store& st = freedata::FreeDataStore;
  st.At(1, 0) = freedata::BlankElement();
  st.At(1, 0).Kind = 3;
  st.ElementCount[1] = 1;
  sheets::Doc(1) = sheets::SurfaceDocument{};
  sheets::Surfaces.CurrentSurface = 1;
  block::BlockGrid().ClearSurface(1);
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(100, 50);
  for (int i = 0; i <= 50; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * 500;
  for (int i = 0; i <= 100; ++i) t.RowEdges[static_cast<size_t>(i)] = i * 300;
  for (int c = 0; c <= 50; ++c)
    for (int r = 0; r <= 100; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      cell.FontSize = 6;
      cell.CellText = "A" + std::to_string(c * 1000 + r);
    }
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 3;
  e.Param1 = 100 * 100000 + 50;
  e.Param4 = 80301;
  for (int i = 0; i < 100; ++i) {
    freedata::FreeDataElement& h = st.At(1, st.ElementCount[1]++);
    h = freedata::BlankElement();
    h.Kind = 153;
    h.X1 = (i % 10) * 2400;
    h.Y1 = 32000 + (i / 10) * 1200;
    h.X2 = h.X1 + 2000;
    h.Y2 = h.Y1 + 1000;
    h.Param3 = 3 + 20 * 100 + 4 * 10000;
    h.Color = 0x0000FF;
  }
  pdf::PdfEmitSheetContent = [](int window, int pass) {
    if (pass == 2) pdf::PdfWriteTable(window, 1);
  };
}

void BM_PdfWriteSheetHeavy(benchmark::State& state) {
  HeavySheet();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("heavy.pdf"));
  for (auto _ : state) {
    const pdf::PdfWriteResult r = pdf::PdfWriteSheetFile(1, path);
    if (!r.written) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_PdfWriteSheetHeavy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeflateSameContent(benchmark::State& state) {
  HeavySheet();
  // The content the writer makes, once, outside the timing.
  pdf::PdfBuildSheet(1, "20260101120000");
  std::string content;
  pdf::PdfEmitSheetContent(1, 2);
  content = pdf::Pdf.Content;
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("deflate.bin")).toStdString();
  std::vector<unsigned char> out(compressBound(static_cast<uLong>(content.size())));
  for (auto _ : state) {
    uLongf n = static_cast<uLongf>(out.size());
    compress2(out.data(), &n, reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()),
              Z_DEFAULT_COMPRESSION);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(out.data(), 1, n, f);
    std::fclose(f);
  }
  state.counters["content_bytes"] = static_cast<double>(content.size());
}
BENCHMARK(BM_DeflateSameContent)->Unit(benchmark::kMillisecond)->UseRealTime();

// 50 one-page files of about 260 KB each (one large content stream).
QStringList MergeInputs(const QTemporaryDir& dir) {
  HeavySheet();
  pdf::PdfEmitSheetContent = [](int, int pass) {
    if (pass != 2) return;
    std::string& o = pdf::Pdf.Content;
    unsigned v = 12345;
    while (o.size() < 600000) {  // noisy coordinates compress to about 260 KB
      v = v * 1103515245u + 12345u;
      o += std::to_string(v % 59600 / 100.0) + " " + std::to_string((v >> 8) % 84200 / 100.0) + " m\n";
    }
  };
  QStringList files;
  for (int i = 0; i < 50; ++i) {
    const QString p = dir.filePath(QStringLiteral("s%1.pdf").arg(i));
    pdf::PdfWriteSheetFile(1, p);
    files << p;
  }
  return files;
}

void BM_PdfMerge50(benchmark::State& state) {
  QTemporaryDir dir;
  const QStringList files = MergeInputs(dir);
  const QString out = dir.filePath(QStringLiteral("merged.pdf"));
  for (auto _ : state)
    if (!pdf::CombinePDFEx(files, out)) state.SkipWithError("merge failed");
  state.counters["file_bytes"] = static_cast<double>(QFile(files[0]).size());
}
BENCHMARK(BM_PdfMerge50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopySameBytes50(benchmark::State& state) {
  QTemporaryDir dir;
  const QStringList files = MergeInputs(dir);
  const std::string out = dir.filePath(QStringLiteral("copy.bin")).toStdString();
  for (auto _ : state) {
    FILE* f = std::fopen(out.c_str(), "wb");
    for (const QString& p : files) {
      QFile in(p);
      in.open(QIODevice::ReadOnly);
      const QByteArray b = in.readAll();
      std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), f);
    }
    std::fclose(f);
  }
}
BENCHMARK(BM_CopySameBytes50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
