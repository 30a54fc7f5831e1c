// Rebuilding a transformer's 35-circuit load table from its drawn elements,
// in a drawing with 10,000 other elements and alone, beside appending the
// same elements through the Free Mode appenders and deleting them again.
// Goals: the rebuild within 3 times the appending, and with the other
// elements within 2 times the rebuild alone.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "free/block_mode/block_text.h"
#include "free/block_mode/detail_panel.h"
#include "free/block_mode/load_list.h"
#include "block/part_bridge.h"
#include "parts/parts_box_state.h"
#include "free/block_mode/placement.h"
#include "block/target_canvases.h"
#include "model/file_state.h"
#include "free/geometry/appenders.h"
#include "model/circuit_schedule.h"
#include "model/app_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"

#include <QDir>
#include <string>
#include <vector>

namespace {

using generators::Schedule;
constexpr int kOthers = 10000;
constexpr int kCircuits = 35;

// Shorthand for the one global store. Index 0 of a surface is not counted as a drawn element here,
// and ElementCount is one past the last used index, so an empty sheet has the count 1.
freedata::Store& St() { return freedata::FreeDataStore; }

// The drawing after the transformer's OK, to start each rebuild from.
struct Drawing {
  // Copied from index 0, so a position in this vector equals the element's index in the store.
  std::vector<freedata::FreeDataElement> elements;
  int count = 1;
  freedata::Texts texts;
  generators::CircuitScheduleState schedule;
  int first = 1;  // the first element of the table and its wiring
};

// Puts the global state both drawings start from back to its beginning. The element store and the
// group table are allocated only once, while the undo store is set up anew each time. Schedule is
// left alone here, so Draw clears it itself.
void Reset() {
  if (!St().Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
  if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
  undo::AllocateUndoStore(freedata::kMinFreeData);
  app::App.UndoWorkFolder = QDir::tempPath() + QStringLiteral("/korval_load_list_bench");
  QDir().mkpath(app::App.UndoWorkFolder);
  for (int s = 0; s <= 6; ++s) St().ElementCount[static_cast<size_t>(s)] = 1;
  freedata::InitTextTable();
  block::InitBlockGrids();
  block::BlockMode = block::BlockModeState{};
  block::PartsBox = block::PartsBoxState{};
  app::Live = app::LiveSettings{};
  for (int s = 1; s <= 4; ++s) {
    sheets::Doc(s) = sheets::SurfaceDocument{};
    sheets::Doc(s).LayerVisible.fill(1);
    sheets::Doc(s).FileOpen = true;
    sheets::SheetView& v = sheets::View(s);
    v = sheets::SheetView{};
    v.ZoomDivisor = 30;
    // Draw places the part with this same 40 in its pixel coordinates; change both together.
    v.BlockPixels = 40;
    block::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
  }
  sheets::CurrentSurface() = 1;
  files::Files.FileVersion = 300;
  block::DeviceKind.clear();
  block::Choices = block::DetailChoices{};
}

// Lines and boxes spread over the sheet, away from the transformer.
void AddOthers() {
  for (int i = 0; i < kOthers; ++i) {
    // The products wrap, so x stays in 60000 to 179999 and y in 40000 to 119999. For i = 9999,
    // 369963 % 120000 gives x = 69963, and 529947 % 80000 gives y = 89947.
    const int x = 60000 + i * 37 % 120000, y = 40000 + i * 53 % 80000;
    freegeom::StoreFreeElementFields(1, 0, i % 2 ? 2 : 3, x, y, x + 900, y + 600, 0, 0, 0, 0, 255, 0, 0, 1, 4, 0);
  }
}

// A transformer in cell (20, 10) whose OK draws a horizontal table of 35
// circuits, each field filled.
Drawing Draw(bool withOthers) {
  Reset();
  if (withOthers) AddOthers();
  Drawing d;
  // Read after the other elements are in and before the part is placed, so first up to count - 1
  // covers only what the placing and the OK add.
  d.first = St().ElementCount[1];
  Schedule = generators::CircuitScheduleState{};
  Schedule.CircuitColumnCount = 3;
  Schedule.CircuitColumnWidths[1] = 100;
  Schedule.CircuitColumnWidths[2] = 40;
  Schedule.CircuitColumnWidths[3] = 60;
  Schedule.ScheduleVerticalText = 0;
  // Stands in for the user's typing in the grid: field 2 of row 7 becomes "F2R7". It must be set
  // before RunDetailPanelOk, and it reads CircuitRowCount when it is called, not here.
  block::ShowGridDialog = [](int) {
    for (int f = 1; f <= 3; ++f)
      for (int r = 1; r <= Schedule.CircuitRowCount + 1; ++r)
        Schedule.CircuitCells[static_cast<size_t>(f)][static_cast<size_t>(r)] =
            "F" + std::to_string(f) + "R" + std::to_string(r);
  };
  block::PartsBox.CurrentPart = 81;
  block::ClearUnknownPart();
  // 805 and 405 lie 5 pixels inside the cell, clear of its edges.
  block::PlaceBlockPart(1, 20 * 40 + 5, 10 * 40 + 5, 0);
  block::PanelReading rd;
  const block::PanelLayout l = block::LayoutOf("TR3");
  // Each group starts with the layout's own selection; group 5 is overridden afterwards, so that
  // line has to follow the loop.
  for (int k = 1; k <= 10; ++k) rd.Index[static_cast<size_t>(k)] = l.Groups[static_cast<size_t>(k)].Selected;
  rd.Index[5] = 1;
  rd.CircuitCount = kCircuits;
  rd.Edit6 = "400";
  block::RunDetailPanelOk(1, rd);
  block::ShowGridDialog = nullptr;
  d.count = St().ElementCount[1];
  d.elements.clear();
  for (int i = 0; i < d.count; ++i) d.elements.push_back(St().Get(1, i));
  d.texts = freedata::TextTable;
  d.schedule = Schedule;
  return d;
}

// Back to the drawing as the OK left it, with the table selected.
void Restore(const Drawing& d) {
  // Slots past the saved ones keep what a rebuild left there; setting the count below takes them
  // out of the drawing.
  for (int i = 0; i < static_cast<int>(d.elements.size()); ++i) St().At(1, i) = d.elements[static_cast<size_t>(i)];
  St().ElementCount[1] = d.count;
  // The whole table goes back, because the restored text elements refer to their strings by slot
  // number.
  freedata::TextTable = d.texts;
  Schedule = d.schedule;
  Schedule.LoadListJustDrawn = false;
  // A negative State marks a deleted element, which must not come back to life by being selected.
  for (int i = d.first; i < d.count; ++i)
    if (St().At(1, i).Kind == 255 && St().At(1, i).State >= 0) St().At(1, i).State = 1;
  freeinput::Free.SelectedCount = 2;
  sheets::CurrentSurface() = 1;
}

// The drawing is made once, and each run then starts from a copy put back with the clock stopped,
// so only EditTrLoadList is timed.
void Rebuild(benchmark::State& state, bool withOthers) {
  const Drawing d = Draw(withOthers);
  int live = 0;
  for (int i = d.first; i < d.count; ++i) live += d.elements[static_cast<size_t>(i)].State >= 0;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(d);
    state.ResumeTiming();
    block::EditTrLoadList(0);
  }
  int rebuilt = 0;  // what the last rebuild left: the same table
  // Restore runs before a rebuild and not after it, so the store still holds the last result.
  // Deleted elements are left out, as in live, which makes the two counters comparable.
  for (int i = d.first; i < St().ElementCount[1]; ++i) rebuilt += St().At(1, i).State >= 0;
  state.counters["table_elements"] = live;
  state.counters["rebuilt_elements"] = rebuilt;
}

void BM_RebuildLoadList35(benchmark::State& state) { Rebuild(state, true); }
BENCHMARK(BM_RebuildLoadList35)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RebuildLoadList35Alone(benchmark::State& state) { Rebuild(state, false); }
BENCHMARK(BM_RebuildLoadList35Alone)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same table elements appended through the appenders, then deleted.
void BM_AppendLoadListElements(benchmark::State& state) {
  Drawing d = Draw(true);
  std::vector<freedata::FreeDataElement> table;
  std::vector<std::string> texts;
  for (int i = d.first; i < d.count; ++i) {
    const freedata::FreeDataElement& e = d.elements[static_cast<size_t>(i)];
    if (e.State < 0) continue;
    table.push_back(e);
    // Kept parallel to table, with an empty string for other kinds. These are copies, so clearing
    // the slots in the timed loop cannot touch them.
    texts.push_back(e.Kind == 51 ? d.texts.At(e.Param1, 1) : std::string());
  }
  Restore(d);
  for (auto _ : state) {
    // The same value in each run, since the count is set back at the end.
    const int start = St().ElementCount[1];
    for (size_t k = 0; k < table.size(); ++k) {
      const freedata::FreeDataElement& e = table[k];
      if (e.Kind == 51)
        freegeom::AppendFreeText(e.X1, e.Y1, e.Param2, e.Param3, e.LineStyle, e.WidthIndex, texts[k]);
      else
        freegeom::AppendFreeShapeEx(e.Kind, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4, e.Color,
                                    e.Param5, e.LineStyle, e.WidthIndex, e.Layer, e.GroupNo);
    }
    // Deleting is timed along with the appending, as the clock is not stopped in this loop.
    for (int i = start; i < St().ElementCount[1]; ++i) {
      freedata::FreeDataElement& e = St().At(1, i);
      // Param1 is a text slot only for kind 51, and its range is checked before it is used as an
      // index. Freeing the slot keeps repeated runs from using up the table.
      if (e.Kind == 51 && e.Param1 >= 1 && e.Param1 <= freedata::LastTextSlot) {
        freedata::TextTable.Used(e.Param1, 1) = 0;
        freedata::TextTable.At(e.Param1, 1).clear();
      }
      e.State = -1;
    }
    St().ElementCount[1] = start;
  }
  state.counters["table_elements"] = static_cast<double>(table.size());
}
BENCHMARK(BM_AppendLoadListElements)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, which picks its platform then; a value already in the
  // environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
