// The drawing import: an R12 DXF of 200,000 lines (polylines, arcs and
// texts) beside reading and splitting the same file into lines; 4,000
// turned references of a 50-entity block; a JWW drawing of 200,000 lines
// beside one read and byte sum of the file. MaxFreeData 500,000.
// Goals: DXF import at most 3 x the split; the references at most 2 x the
// DXF import; JWW import at most 3 x its read.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "../tests/exchange/jww_writer.h"
#include "exchange/dxf/dxf_reader.h"
#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/text_file.h"

namespace {

// Null until Prepare has run, which makes it the sign that the files and tables exist. It is a
// plain pointer, so main has to delete it.
QTemporaryDir* g_dir = nullptr;
QString g_dxf, g_inserts, g_jww;

// Appends one DXF group as two lines: the code padded to three characters, then the value. Code 0
// is written as two spaces and a 0. Lines200k counts its lines by this rule.
void Pair(std::string& out, int code, const std::string& value) {
  std::string c = std::to_string(code);
  while (c.size() < 3) c.insert(c.begin(), ' ');
  out += c;
  out += "\r\n";
  out += value;
  out += "\r\n";
}

std::string Lines200k() {
  std::string d;
  Pair(d, 0, "SECTION");
  Pair(d, 2, "ENTITIES");
  // Starts at 4 for the two pairs above. Every case must add exactly the lines it writes, or the
  // file misses its size. Three turns add 88 + 14 + 12 = 114 lines; the loop ends at 200,048, and
  // the closing pairs make it 200,052.
  int lines = 4, k = 0;
  while (lines < 200000) {
    const std::string x = std::to_string(k % 400), y = std::to_string(k % 270);
    switch (k % 3) {
      case 0:
        Pair(d, 0, "POLYLINE");
        Pair(d, 8, "0");
        Pair(d, 66, "1");
        for (int v = 0; v < 10; ++v) {
          Pair(d, 0, "VERTEX");
          Pair(d, 8, "0");
          Pair(d, 10, std::to_string(k % 400 + v));
          Pair(d, 20, std::to_string((k + v * 7) % 270));
        }
        Pair(d, 0, "SEQEND");
        // Three head pairs, ten vertices of four pairs each, and SEQEND.
        lines += 6 + 80 + 2;
        break;
      case 1:
        Pair(d, 0, "ARC");
        Pair(d, 8, "0");
        Pair(d, 10, x);
        Pair(d, 20, y);
        Pair(d, 40, "5.5");
        Pair(d, 50, "10");
        Pair(d, 51, "200");
        lines += 14;
        break;
      default:
        Pair(d, 0, "TEXT");
        Pair(d, 8, "0");
        Pair(d, 10, x);
        Pair(d, 20, y);
        Pair(d, 40, "2.5");
        Pair(d, 1, "TEXT " + std::to_string(k % 1000));
        lines += 12;
        break;
    }
    ++k;
  }
  Pair(d, 0, "ENDSEC");
  Pair(d, 0, "EOF");
  return d;
}

std::string Inserts4000() {
  std::string d;
  Pair(d, 0, "SECTION");
  Pair(d, 2, "BLOCKS");
  Pair(d, 0, "BLOCK");
  Pair(d, 2, "B");
  // Fifty short diagonals in ten columns and five rows: entity 23 runs from 3, 2 to 4, 3.
  for (int e = 0; e < 50; ++e) {
    Pair(d, 0, "LINE");
    Pair(d, 10, std::to_string(e % 10));
    Pair(d, 20, std::to_string(e / 10));
    Pair(d, 11, std::to_string(e % 10 + 1));
    Pair(d, 21, std::to_string(e / 10 + 1));
  }
  Pair(d, 0, "ENDBLK");
  Pair(d, 0, "ENDSEC");
  Pair(d, 0, "SECTION");
  Pair(d, 2, "ENTITIES");
  // 4,000 references of 50 lines come to 200,000 lines once expanded. Reference 61 stands at 26,
  // 23. The steps of 6 and 3 are smaller than the block's 10 x 5, so neighbours overlap.
  for (int k = 0; k < 4000; ++k) {
    Pair(d, 0, "INSERT");
    Pair(d, 2, "B");
    Pair(d, 10, std::to_string(20 + k % 60 * 6));
    Pair(d, 20, std::to_string(20 + k / 60 * 3));
    Pair(d, 50, "30");
  }
  Pair(d, 0, "ENDSEC");
  Pair(d, 0, "EOF");
  return d;
}

std::string Jww200k() {
  jwwtest::Writer w(420);
  w.JwwHeader(3);
  // 200,000 does not fit in 16 bits, so 0xFFFF goes first and the real count follows as 32 bits.
  w.Count(0xFFFF);
  w.U32(200000);
  w.NewClass("CDataSen");
  for (int k = 0; k < 200000; ++k) {
    // The class is named once, before the first line; every later line refers back to it instead.
    if (k) w.OldClass(1);
    w.LineBody(k % 400 - 200, k % 270 - 130, k % 400 - 190, k % 270 - 120);
  }
  w.End();
  return w.b;
}

void Write(const QString& path, const std::string& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  std::string b(static_cast<size_t>(f.size()), '\0');
  // A failed read returns -1. Raised to 0 it gives an empty string, where a cast to size_t would
  // ask for an enormous one. A short read cuts the string to what arrived.
  b.resize(static_cast<size_t>(std::max<qint64>(0, f.read(b.data(), f.size()))));
  return b;
}

// The first benchmark to run writes the three files and allocates the tables, ahead of its timed
// loop; later calls return at once. ImportInProgress then stays on for the rest of the run.
void Prepare() {
  if (g_dir) return;
  g_dir = new QTemporaryDir;
  g_dxf = g_dir->filePath(QStringLiteral("lines.dxf"));
  g_inserts = g_dir->filePath(QStringLiteral("inserts.dxf"));
  g_jww = g_dir->filePath(QStringLiteral("lines.jww"));
  Write(g_dxf, Lines200k());
  Write(g_inserts, Inserts4000());
  Write(g_jww, Jww200k());
  freedata::AllocateStore(500000);
  freedata::InitTextTable();
  freedata::AllocateGroupTable();
  sheets::Surfaces.CurrentSurface = 1;
  freeedit::Edit.ImportInProgress = 1;
}

// Takes back the import state and the groups of surface 1, so that no pass meets the group numbers
// of the one before. The imports call it inside the timed loop, so its cost counts towards them.
void Reset() {
  exchange::Import = exchange::ImportState{};
  for (int g = 1; g <= 999; ++g) freedata::GroupTable.At(g, 1) = freedata::TPdata{};
  freedata::GroupTable.HighestGroupNumber.fill(0);
}

void BM_DxfLineSplit200k(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    const std::vector<std::string> lines = textfile::SplitLines(ReadAll(g_dxf));
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(BM_DxfLineSplit200k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfImport200k(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    Reset();
    // The file is read again in every pass, as in the line split, so both times include the same
    // read.
    const dxf::DxfReadResult r = dxf::DxfReadBuffer(ReadAll(g_dxf), 1, 1, 2);
    benchmark::DoNotOptimize(r.readError);
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1];
}
BENCHMARK(BM_DxfImport200k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfInsert200k(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    Reset();
    const dxf::DxfReadResult r = dxf::DxfReadBuffer(ReadAll(g_inserts), 1, 1, 2);
    benchmark::DoNotOptimize(r.readError);
  }
  state.counters["elements"] = freedata::FreeDataStore.ElementCount[1];
}
BENCHMARK(BM_DxfInsert200k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JwwReadBytes200k(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    const std::string b = ReadAll(g_jww);
    uint64_t sum = 0;
    // The unsigned type matters: a byte of 0xFF adds 255, where a signed char would take 1 away.
    for (unsigned char c : b) sum += c;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_JwwReadBytes200k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JwwImport200k(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    Reset();
    // Takes the path and not the bytes, so the reading falls inside the time here too.
    const int end = jww::ReadJwwObjects(g_jww, 1, 2, 1);
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_JwwImport200k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // A platform already chosen in the environment is kept; offscreen is used when the variable is
  // unset or empty.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Deleting the object removes the folder with the drawings in it. If no benchmark called Prepare
  // the pointer is null and nothing happens.
  delete g_dir;
  return 0;
}
