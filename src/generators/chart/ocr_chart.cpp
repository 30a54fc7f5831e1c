// Appending the coordination chart: the room check, the appends, the
// layers, and the re-edit (grid recoloured, previous curves deleted).
#include "generators/chart/ocr_chart.h"

#include <algorithm>

#include "free/edit/slots.h"
#include "free/geometry/appenders.h"
#include "free/geometry/geometry_helpers.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/text_table.h"

namespace generators {

// Kind 51 is the paragraph text, the one kind that also takes a text slot besides its element.
int CountTexts(const ChartItems& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const ChartItem& e) { return e.kind == 51; }));
}

// Deleted elements still count against the room, because deletion here only sets State and leaves
// ElementCount alone.
bool HasRoomFor(int s, const ChartItems& items) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!sheets::ValidSurface(s) || !st.Allocated()) return false;
  const int64_t room = int64_t{st.MaxFreeData} - st.ElementCount[static_cast<size_t>(s)];
  return room >= static_cast<int64_t>(items.size()) && freeedit::FreeTextSlots(s) >= CountTexts(items);
}

// Nothing is rolled back on failure: items before the failing one stay in the store. Callers
// therefore run HasRoomFor first.
bool AppendChartItems(int s, const ChartItems& items) {
  if (!sheets::ValidSurface(s)) return false;
  // The appenders take no surface argument, so this selects their target; it stays selected after
  // the return.
  sheets::CurrentSurface() = s;
  freedata::Store& st = freedata::FreeDataStore;
  for (const ChartItem& e : items) {
    if (e.kind == 51) {
      if (!freegeom::AppendFreeText(e.x1, e.y1, e.size, e.font, e.angle, 0, e.text)) return false;
      // The text just appended is the last element. Its layer, colour and style word are not
      // arguments of AppendFreeText and are set here.
      freedata::FreeDataElement& t = st.At(s, st.ElementCount[static_cast<size_t>(s)] - 1);
      t.Layer = static_cast<uint8_t>(e.layer);
      t.Color = e.color;
      t.Param5 = e.styleWord;
      // A changed line pitch alters the text's extent, so it is measured again.
      if (e.linePitch != t.Param4) {
        t.Param4 = e.linePitch;
        freegeom::MeasureTextElement(s, st.ElementCount[static_cast<size_t>(s)] - 1);
      }
    } else if (!freegeom::AppendFreeShapeEx(e.kind, e.x1, e.y1, e.x2, e.y2, e.p1, e.p2, e.p3, e.p4, e.color,
                                            e.styleWord, e.lineStyle, e.width, e.layer, 0)) {
      return false;
    }
  }
  return true;
}

// Depends on the append order of DrawNewOcrChart. For JEA, an end mark at 30 with no start mark
// before it gives {1, 29}.
IndexRange OcrGridRange(int s, bool jea) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
  IndexRange r;
  if (jea) {
    // From after the last standard start mark before it (or 1) to the JEA end mark.
    int start = 1;
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& e = st.At(s, i);
      if (e.Kind == kOcrStdGridStart) start = i + 1;
      if (e.Kind == kOcrJeaGridEnd) return {start, i - 1};
    }
    return r;
  }
  // The standard grid: the run on its layer after its start mark.
  for (int i = 1; i < count; ++i)
    if (st.At(s, i).Kind == kOcrStdGridStart && !st.At(s, i).Deleted()) {
      // The run ends at another layer, a text or a delimiter. With the mark at 200 and grid lines
      // at 201 to 260 the result is {201, 260}; with none it is {201, 200}, which is empty.
      int last = i;
      while (last + 1 < count && st.At(s, last + 1).Layer == kOcrStdGridLayer && st.At(s, last + 1).Kind != 51 &&
             st.At(s, last + 1).Kind < 250)
        ++last;
      return {i + 1, last};
    }
  return r;
}

bool DrawNewOcrChart(int s) {
  if (!sheets::ValidSurface(s)) return false;
  const OcrChartData& c = Chart(s);
  ChartItems items;
  AddJeaGrid(items, c);
  AddStandardGrid(items, c);
  AddTitleBlock(items);
  AddSettingsTable(items, c);
  AddOcrCurves(items, c, c.OcrJeaFormat == 1);
  if (!HasRoomFor(s, items)) return false;
  return AppendChartItems(s, items);
}

bool RedrawOcrCurves(int s) {
  if (!sheets::ValidSurface(s)) return false;
  const OcrChartData& c = Chart(s);
  const bool jea = c.OcrJeaFormat == 1;
  ChartItems items;
  AddOcrCurves(items, c, jea);
  // Checked before the old curves give up their text slots, so old and new labels must fit
  // together.
  if (!HasRoomFor(s, items)) return false;
  freedata::Store& st = freedata::FreeDataStore;
  // The grid takes the table's colours and width. Texts keep theirs: their
  // width byte is the character pitch.
  const IndexRange g = OcrGridRange(s, jea);
  // When no grid was found the range is {0, -1} and the loop does not run.
  for (int i = g.first; i <= g.last; ++i) {
    freedata::FreeDataElement& e = st.At(s, i);
    if (e.Kind == 51 || e.Kind >= 250) continue;
    e.Color = e.Param5 != 0 ? c.OcrDecadeColor : c.OcrGraphColor;
    e.WidthIndex = static_cast<int8_t>(std::clamp(c.OcrGraphWidth, 1, 30));
  }
  // The previous curves: everything between the first two live marks.
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
  int first = 0, second = 0;
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    // Earlier re-edits leave their deleted marks in the store; skipping them finds the pair around
    // the current curves.
    if (e.Kind != kOcrCurvesBound || e.Deleted()) continue;
    if (!first) {
      first = i;
    } else {
      second = i;
      break;
    }
  }
  // Both marks are deleted with the curves, since the new list brings its own pair. With fewer
  // than two live marks nothing is deleted.
  if (first && second)
    for (int i = first; i <= second; ++i) {
      freedata::FreeDataElement& e = st.At(s, i);
      // Only a live text releases its slot, so an already deleted one cannot free a slot that is
      // in use again.
      if (e.Kind == 51 && !e.Deleted() && e.Param1 >= 1 && e.Param1 <= freedata::LastTextSlot)
        freedata::TextTable.Used(e.Param1, s) = 0;
      e.State = -1;
    }
  return AppendChartItems(s, items);
}

}  // namespace generators
