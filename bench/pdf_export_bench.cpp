// The PDF writer against the bytes it must at least produce: a heavy sheet
// (a 100 x 50 table of texts, 100 hatched shapes, two 1,000 x 1,000 images
// and 5,000 Block Mode parts) against deflating the same stream bytes and
// writing them once, and the merge of 50 files against copying the same
// bytes.
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_merge.h"
#include "exchange/pdf/pdf_table.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "platform/sjis.h"
#include "repetitions.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// A 24-bit bitmap file of w x h pixels in a smooth pattern (a photo-like
// image deflates, it does not vanish).
std::string Bitmap(int w, int h) {
  // Bitmap rows are padded to a multiple of 4 bytes: w = 1000 gives 24031 / 32 = 750, times 4 =
  // 3000; w = 1001 needs 3003 bytes and gets 3004.
  const int stride = (w * 24 + 31) / 32 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header. Zero filling sets the header
  // fields not written below, such as compression 0 (plain pixels), and the row padding.
  std::string b(54 + static_cast<size_t>(stride) * static_cast<size_t>(h), '\0');
  // Writes byte by byte, lowest first, because the format is little-endian whatever the host is.
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  // A positive height means rows are stored bottom-up, so y = 0 below is the lowest row of the
  // picture.
  put32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char* p = b.data() + 54 + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 3;
      p[0] = static_cast<char>((x * 255 / w) ^ (y & 7));
      p[1] = static_cast<char>((y * 255 / h) ^ (x & 3));
      p[2] = static_cast<char>(((x + y) * 127 / (w + h)) + (x * y % 5));
    }
  return b;
}

// The image work folder of the run, with the two bitmaps.
const QTemporaryDir& ImageFolder() {
  static QTemporaryDir dir;
  // The static initialiser writes the files on the first call only; `dir` is declared before it
  // because the lambda uses it, and lives until the program ends.
  static const bool made = [] {
    const std::string bmp = Bitmap(1000, 1000);
    for (int i = 0; i < 2; ++i) {
      QFile f(dir.filePath(QStringLiteral("img%1.bmp").arg(i)));
      if (!f.open(QIODevice::WriteOnly)) return false;
      f.write(bmp.data(), static_cast<qint64>(bmp.size()));
    }
    return true;
  }();
  (void)made;
  return dir;
}

// Rebuilds surface 1 from nothing, so each case that calls this starts from the same sheet
// whatever ran before. It also replaces the global content hook and, with images, the
// application's data folder.
void HeavySheet(bool imagesAndParts = true) {
  if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  freedata::Store& st = freedata::FreeDataStore;
  st.At(1, 0) = freedata::BlankElement();
  st.At(1, 0).Kind = 3;
  // Element 0 is now taken; everything after is appended through ElementCount[1]++, so count and
  // index stay in step.
  st.ElementCount[1] = 1;
  sheets::Doc(1) = sheets::SurfaceDocument{};
  sheets::Surfaces.CurrentSurface = 1;
  block::BlockGrid().ClearSurface(1);
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(100, 50);
  // 50 columns need 51 edges and 100 rows need 101. The table ends at x = 25000 and y = 30000,
  // clear of the images from x = 26000 and the shapes from y = 32000.
  for (int i = 0; i <= 50; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * 500;
  for (int i = 0; i <= 100; ++i) t.RowEdges[static_cast<size_t>(i)] = i * 300;
  // Both bounds are included, so index 0 is filled as well: 51 x 101 cells. Each text is unique
  // because r stays below 1000; c = 12, r = 34 gives "A12034".
  for (int c = 0; c <= 50; ++c)
    for (int r = 0; r <= 100; ++r) {
      tables::THyoData& cell = t.Cell(c, r);
      cell = tables::BlankCell();
      cell.BorderLeft = cell.BorderTop = cell.BorderRight = cell.BorderBottom = 1;
      cell.FontSize = 6;
      std::string text = std::to_string(c * 1000 + r);
      text.insert(text.begin(), 'A');  // inserted, not "A" + ...: gcc 12 warns falsely on that
      cell.CellText = std::move(text);
    }
  freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
  e = freedata::BlankElement();
  e.Kind = 3;
  // Rows and columns packed into one number, 10000050, which has to agree with the Resize above.
  e.Param1 = 100 * 100000 + 50;
  e.Param4 = 80301;
  for (int i = 0; i < 100; ++i) {
    freedata::FreeDataElement& h = st.At(1, st.ElementCount[1]++);
    h = freedata::BlankElement();
    h.Kind = 153;
    // Ten shapes to a row: i = 37 lands at X1 = 7 * 2400 = 16800, Y1 = 32000 + 3 * 1200 = 35600.
    // At 2000 x 1000 each, neighbours stay 400 and 200 apart.
    h.X1 = (i % 10) * 2400;
    h.Y1 = 32000 + (i / 10) * 1200;
    h.X2 = h.X1 + 2000;
    h.Y2 = h.Y1 + 1000;
    h.Param3 = 3 + 20 * 100 + 4 * 10000;
    h.Color = 0x0000FF;
  }
  // The hook is called with a pass number; writing in pass 2 alone keeps the table from being
  // emitted again in another pass. It stays installed after this function returns.
  pdf::PdfEmitSheetContent = [](int window, int pass) {
    if (pass == 2) pdf::PdfWriteTable(window, 1);
  };
  if (!imagesAndParts) return;
  // Two 1,000 x 1,000 images beside the table.
  app::App.DataFolder = ImageFolder().path();
  for (int i = 0; i < 2; ++i) {
    sheets::Doc(1).ImageName[i] = sjis::FromUtf8(ImageFolder().filePath(QStringLiteral("img%1.bmp").arg(i)).toStdString());
    sheets::Doc(1).ImageUsed[i] = 1;
    freedata::FreeDataElement& m = st.At(1, st.ElementCount[1]++);
    m = freedata::BlankElement();
    m.Kind = 99;
    m.X1 = 26000;
    m.Y1 = i * 12000;
    m.X2 = 38000;
    m.Y2 = m.Y1 + 12000;
    m.Param3 = 100;
    m.Param4 = i;
  }
  // 5,000 Block Mode parts of the first 80 part numbers, row by row.
  block::Grid& g = block::BlockGrid();
  // Columns run from 0 to LastBlockColumn - 1 before the row advances. As an example, n = 85
  // stores part 6 with 5 and 10 as the other two values.
  for (int n = 0; n < 5000; ++n)
    g.Cell(1, 0, n % block::LastBlockColumn, n / block::LastBlockColumn) = {
        static_cast<uint16_t>(1 + n % 80), static_cast<uint8_t>(n % 8), static_cast<uint8_t>(n % 25)};
}

// The bytes of every stream of a built file, the deflated ones inflated.
std::string StreamBytes(const std::string& file) {
  std::string all;
  // The keyword also matches the tail of "endstream\n", hence the look at the three characters
  // before it.
  for (size_t at = file.find("stream\n"); at != std::string::npos; at = file.find("stream\n", at)) {
    if (at >= 3 && file.compare(at - 3, 3, "end") == 0) {
      at += 7;
      continue;
    }
    const size_t begin = at + 7, end = file.find("endstream", begin);
    if (end == std::string::npos) break;
    const std::string raw = file.substr(begin, end - begin);
    // The nearest "obj" before the keyword starts this stream's own dictionary. If /FlateDecode is
    // not found, npos is not below `at`, and a match past `at` belongs to later data; both count
    // as not deflated.
    const size_t dict = file.rfind("obj", at);
    if (dict != std::string::npos && file.find("/FlateDecode", dict) < at) {
      std::string out(raw.size() * 40 + 1024, '\0');
      // Holds the buffer's capacity going in and the inflated length coming out, so only the bytes
      // really produced are appended.
      uLongf n = static_cast<uLongf>(out.size());
      if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
                     static_cast<uLong>(raw.size())) == Z_OK)
        all.append(out.data(), n);
    } else {
      all += raw;
    }
    at = end + 9;
  }
  return all;
}

// The sheet is built before the loop, so the timing covers building the PDF and writing it, over
// the same path each time.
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
  // The stream bytes the writer makes, once, outside the timing.
  const std::string content = StreamBytes(pdf::PdfBuildSheet(1, "20260101120000"));
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("deflate.bin")).toStdString();
  // compressBound gives the worst-case size, so one buffer serves every pass without growing.
  std::vector<unsigned char> out(compressBound(static_cast<uLong>(content.size())));
  for (auto _ : state) {
    // compress2 overwrites n with the compressed length, so the capacity has to be set again each
    // pass.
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

// 50 one-page files of about 260 KB each (one large content stream), made
// once for both cases.
const QStringList& MergeInputs() {
  // Static, so the files outlast the case that made them and the other case reads the same ones.
  static QTemporaryDir dir;
  static QStringList files;
  if (!files.isEmpty()) return files;
  // Must come before the hook is set below, because HeavySheet installs its own hook and would
  // replace this one.
  HeavySheet(false);
  pdf::PdfEmitSheetContent = [](int, int pass) {
    if (pass != 2) return;
    std::string& o = pdf::Pdf.Content;
    // The fixed seed gives every file the same content. The unsigned multiplication wraps by
    // definition, and the coordinates stay within 0 to 595.99 and 0 to 841.99.
    unsigned v = 12345;
    while (o.size() < 700000) {  // noisy coordinates compress to about 260 KB
      v = v * 1103515245u + 12345u;
      o += std::to_string(v % 59600 / 100.0) + " " + std::to_string((v >> 8) % 84200 / 100.0) + " m\n";
    }
  };
  const int count = benchreps::Size(50, 3);
  for (int i = 0; i < count; ++i) {
    const QString p = dir.filePath(QStringLiteral("s%1.pdf").arg(i));
    pdf::PdfWriteSheetFile(1, p);
    files << p;
  }
  return files;
}

void BM_PdfMerge50(benchmark::State& state) {
  QTemporaryDir dir;
  // Fetched before the loop, so making the inputs is never part of the timing, whichever case runs
  // first.
  const QStringList& files = MergeInputs();
  const QString out = dir.filePath(QStringLiteral("merged.pdf"));
  for (auto _ : state)
    if (!pdf::CombinePDFEx(files, out)) state.SkipWithError("merge failed");
  // The size of one input, not of the merged file.
  state.counters["file_bytes"] = static_cast<double>(QFile(files[0]).size());
}
BENCHMARK(BM_PdfMerge50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for the merge: the same inputs read whole and written end to end, with no PDF
// structure handled.
void BM_CopySameBytes50(benchmark::State& state) {
  QTemporaryDir dir;
  const QStringList& files = MergeInputs();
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
  // Has to precede the QGuiApplication, which picks its platform plugin while being constructed;
  // "offscreen" lets the run work without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
