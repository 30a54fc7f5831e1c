// Every key typed into block text keeps the entry's undo step current: a
// snapshot of the whole block grid of the sheet, on a sheet as users make
// them (parts over a region of the sheet, block text in some of its cells,
// most rows empty). A key must cost far less than the keys come.
#include "model/block_grid.h"
#include "undo/undo_snapshot.h"
#include "repetitions.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

void FillSheet() {
  block::Grid& g = block::BlockGrid();
  g.ClearSurface(1);
  for (int r = 10; r < 50; ++r)
    for (int c = 20; c < 80; ++c)
      if ((r * 7 + c * 3) % 5 == 0) {
        block::BlockCell& cell = g.Cell(1, (r + c) % 4, c, r);
        cell.Part = static_cast<uint16_t>(100 + (r * c) % 900);
        cell.OrientationCode = static_cast<uint8_t>((r + c) % 8);
        cell.OffsetCode = static_cast<uint8_t>(c % 25);
      }
  for (int k = 0; k < 200; ++k) {
    block::CellText& t = g.Text(1, 20 + k % 60, 10 + k / 60 * 3);
    std::memcpy(t.data(), "MCCB1", 5);
  }
}

void BM_WholeGridSnapshot(benchmark::State& state) {
  FillSheet();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string s = undo::FormatUndoSnapshot(1, undo::kSnapRegionOnly, 1, 0, 0, block::LastBlockColumn,
                                                   block::LastBlockRow);
    bytes = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  if (bytes == 0) state.SkipWithError("no snapshot");
}

BENCHMARK(BM_WholeGridSnapshot)->Unit(benchmark::kMicrosecond)->Repetitions(benchreps::Repetitions(3))->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
