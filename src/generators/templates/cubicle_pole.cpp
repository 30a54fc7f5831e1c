/*
 * Builds two ready-made figures, a row of cubicle panels and a service pole, as lists of free
 * elements, and starts placing them through the paste buffer. The two list builders touch no
 * shared state and work in coordinates relative to the figure's own origin. Both commands hand
 * their list to PlaceFigure, which appends it to the current sheet, has it copied from there and
 * takes it off again. The sheet therefore holds the figure only during the copy, and its element
 * count ends as it began. The pole also sets a pending flag for its annotation once the placing
 * has begun.
 */
#include "generators/templates/cubicle_pole.h"

#include <string>

#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/appenders.h"
#include "free/geometry/geometry_helpers.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "model/undo_store.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"

namespace generators {

namespace {

using freedata::FreeDataElement;

constexpr int32_t kWhite = 0xFFFFFF;

// State 1 marks the element as selected, which is how the copy in PlaceFigure finds it. Layer 1
// and width 4 are the defaults of both figures; the pole then overwrites the width from its table.
FreeDataElement Element(int kind, int x1, int y1, int x2, int y2, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0) {
  FreeDataElement e;
  e.State = 1;
  e.Kind = static_cast<uint8_t>(kind);
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Param1 = p1, e.Param2 = p2, e.Param3 = p3, e.Param4 = p4;
  e.Layer = 1;
  e.WidthIndex = 4;
  return e;
}

// One element of the pole: kind, corners, words 4 to 7, line colour,
// style word, line style and width.
struct PoleRow {
  // Rows are filled by position, so a new field has to be added to every row. Note that p5 comes
  // after the colour, not after p4: the row starting 1, -900, 1580 has p5 = 2 and width 1.
  int kind, x1, y1, x2, y2, p1, p2, p3, p4, color, p5, lineStyle, width;
};

constexpr int W = kWhite;
// Each row becomes one element, in table order. The origin is not the upper left corner of the
// figure: the first row, the tall box from y 0 to 14400, starts at x = 1800, and one line reaches
// out to x = -900. The row of kind 108 carries W as its line style instead of in p1.
constexpr PoleRow kPole[] = {
    {3, 1800, 0, 2100, 14400, 0, 0, 0, 0, 0, 0, 0, 4},
    {103, 1200, 600, 2300, 1400, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 1000, 780, 1200, 980, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 2300, 780, 2500, 980, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 1650, 100, 1800, 220, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 2300, 100, 2400, 220, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 2400, 100, 2500, 220, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 2500, 100, 2600, 220, W, 0, 0, 0, 0, 0, 0, 4},
    {1, 1800, 160, 2300, 160, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 2600, 160, 3600, 160, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 2400, 160, 2800, 560, 2800, 360, 2600, 160, 0, 0, 0, 4},
    {15, 2400, 480, 2800, 880, 2600, 880, 2800, 680, 0, 0, 0, 4},
    {1, 2500, 880, 2600, 880, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 2800, 360, 2800, 680, 0, 0, 0, 0, 0, 0, 0, 4},
    {103, 1800, 1800, 2500, 1920, W, 0, 0, 0, 0, 0, 0, 4},
    {108, 2509, 1690, 2630, 1747, 2466, 2101, 2345, 2043, 355, 0, W, 4},
    {15, 845, 870, 1145, 1170, 995, 870, 845, 1020, 0, 0, 0, 4},
    {1, 1000, 1555, 2485, 1555, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 2400, 1555, 2580, 1735, 2580, 1645, 2490, 1555, 0, 0, 0, 4},
    {1, 2580, 1650, 2580, 1715, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 840, 1015, 840, 2040, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 840, 1215, 1180, 1555, 840, 1385, 1010, 1555, 0, 0, 0, 4},
    {103, 750, 1910, 940, 2390, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 710, 2180, 2100, 2300, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 2345, 2295, 2500, 2740, W, 0, 0, 0, 0, 0, 0, 4},
    {1, 2415, 2070, 2415, 2295, 0, 0, 0, 0, 0, 0, 0, 4},
    {103, 1800, 2550, 2565, 2670, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 1650, 2935, 2100, 3055, W, 0, 0, 0, 0, 0, 0, 4},
    {15, 2540, 1755, 2640, 1855, 2585, 1855, 2625, 1770, 0, 0, 0, 4},
    {15, 844, 2224, 1184, 2560, 844, 2396, 976, 2556, 0, 0, 0, 4},
    {15, 1340, 2740, 1735, 3140, 1735, 2940, 1630, 2760, 0, 0, 0, 4},
    {2, 976, 2556, 1635, 2770, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 285, 12000, 1690, 12000, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 2100, 12000, 4180, 12000, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 1690, 8400, 1690, 12470, 0, 0, 0, 0, 0, 0, 0, 4},
    {103, 1650, 11239, 2100, 11359, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 1650, 9163, 2100, 9283, W, 0, 0, 0, 0, 0, 0, 4},
    {1, 1690, 8400, 1795, 8400, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 1740, 3050, 1740, 8395, 0, 0, 0, 0, 0, 0, 0, 4},
    {103, 1650, 5011, 2100, 5131, W, 0, 0, 0, 0, 0, 0, 4},
    {103, 1650, 7087, 2100, 7207, W, 0, 0, 0, 0, 0, 0, 4},
    {15, 1090, 12160, 1690, 12760, 1390, 12760, 1690, 12460, 0, 0, 0, 4},
    {1, 585, 12760, 1370, 12760, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 1110, 12165, 1800, 12855, 1455, 12855, 1800, 12510, 0, 0, 0, 4},
    {1, 495, 12860, 1455, 12860, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 285, 12155, 885, 12755, 285, 12455, 585, 12755, 0, 0, 0, 4},
    {15, 175, 12150, 885, 12860, 175, 12505, 530, 12860, 0, 0, 0, 4},
    {1, 285, 11740, 285, 12455, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 175, 11730, 175, 12510, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 25, 12000, 175, 12000, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 2220, 2640, 2430, 2850, 2375, 2835, 2430, 2745, 0, 0, 0, 4},
    {2, 2380, 2840, 2220, 2955, 0, 0, 0, 0, 0, 0, 0, 4},
    {15, 2145, 2895, 2605, 3355, 2225, 2950, 2155, 3055, 0, 0, 0, 4},
    {2, 2160, 3045, 2105, 3260, 0, 0, 0, 0, 0, 0, 0, 4},
    {1, 2100, 0, 4220, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 2100, 14400, 4180, 14400, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 960, 8400, 1590, 8400, 0, 0, 0, 0, 0, 0, 0, 1},
    {81, 3880, 20, 3880, 12000, 3, 6000, 180, 20, 0, 0, 0, 1},
    {81, 3880, 12000, 3880, 14390, 3, 6000, 180, 20, 0, 0, 0, 1},
    {81, 1290, 8390, 1290, 11980, 3, 6000, 180, 20, 0, 0, 0, 1},
    {1, 180, 13640, 180, 14340, 0, 0, 0, 0, 0, 0, 0, 1},
    {81, 180, 14080, 1780, 14080, 3, 6000, 180, 20, 0, 0, 0, 1},
    {1, -900, 1580, 410, 1580, 0, 0, 0, 0, 0, 2, 0, 1},
    {82, 410, 1580, 830, 1100, 2, 6000, 180, 20, 0, 2, 0, 1},
    {1, 200, 3900, 1300, 3900, 0, 0, 0, 0, 0, 0, 0, 1},
    {82, 1300, 3900, 1720, 3420, 2, 6000, 180, 20, 0, 0, 0, 1},
    {1, 60, 9080, 1160, 9080, 0, 0, 0, 0, 0, 0, 0, 1},
    {82, 1160, 9080, 1640, 9640, 2, 6000, 180, 20, 0, 0, 0, 1},
};

// Steps of both commands: the temporaries stored selected on the current
// surface, copied into the paste buffer, removed, and the placing begun.
bool PlaceFigure(const std::vector<FreeDataElement>& figure, bool pole) {
  if (exchange::Paste.ProcessEvents) exchange::Paste.ProcessEvents();
  freeinput::ResetFreeTool();
  if (freeinput::InHooks.PressPaletteButton)
    for (const char* b : {"IndicateButton", "IndicateButton2", "IndicateButton3"}) freeinput::InHooks.PressPaletteButton(b);
  // Whatever the user had selected must be let go first, or it would be copied along with the
  // figure.
  freeedit::ClearSelection(sheets::CurrentSurface());
  // A reference, so a surface outside 1 to 4 is corrected for the whole program and the calls
  // below work on the same sheet as s.
  int& cs = sheets::CurrentSurface();
  if (cs < 1 || cs > 4) cs = 1;
  const int s = cs;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return false;
  // The count is one past the last element, so the figure takes the slots c0 to c0 + n - 1.
  const int c0 = st.ElementCount[static_cast<size_t>(s)];
  // The figure, whole, in the sheet and in the paste buffer, or nothing.
  const int n = static_cast<int>(figure.size());
  // Tested before anything is stored: the first half is the room on the sheet, the second the room
  // in the paste buffer. By this point the tool and the selection have already been reset, also
  // when the answer is no.
  if (c0 + n > st.MaxFreeData || n + 1 > st.MaxFreeData) {
    plat::MessageBox(QString::fromUtf8("図形の数が上限に達するため、作図できません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return false;
  }
  // Off while the figure is copied and on only at the very end; a refused pole leaves the flag as
  // it was.
  if (pole) ServicePoleAnnotationPending = 0;
  for (int k = 0; k < n; ++k) st.At(s, c0 + k) = figure[static_cast<size_t>(k)];
  st.ElementCount[static_cast<size_t>(s)] = c0 + n;
  if (pole) exchange::PasteCatchCorner = 1;
  // The copy reads the live sheet, so both calls must come before the slots are blanked and the
  // count is put back.
  exchange::SelectionToMetafile(0);
  exchange::BeginPasteBuffer();
  // Blanking the slots as well as lowering the count leaves no selected leftovers beyond the end
  // of the list.
  for (int k = 0; k < n; ++k) st.At(s, c0 + k) = FreeDataElement{};
  st.ElementCount[static_cast<size_t>(s)] = c0;
  // The selected elements are gone from the sheet, so the count of selected ones has to follow.
  freeinput::Free.SelectedCount = 0;
  if (pole) ServicePoleAnnotationPending = 1;
  return true;
}

}  // namespace

// Panels are 1200 wide and 2400 high, with the origin at the upper left corner of the first; the
// top trim has negative y. The list holds 11n + 7 elements, 18 for one panel and 117 for ten. A
// count outside 1 to 10 gives an empty list.
std::vector<FreeDataElement> CubicleOutlineElements(int n) {
  std::vector<FreeDataElement> out;
  if (n < 1 || n > 10) return out;
  const int X = 1200 * n;
  for (int i = 0; i < n; ++i) out.push_back(Element(3, 1200 * i, 0, 1200 * i + 1200, 2400));
  // Inner edges only; a single panel gets none.
  for (int d = 1; d <= n - 1; ++d) out.push_back(Element(1, 1200 * d, 0, 1200 * d, 2400));
  // One cap more than there are panels, each 120 wide and centred on a panel edge, so the outer
  // two stick out by 60 and meet the side strips drawn below.
  for (int e = 0; e <= n; ++e) out.push_back(Element(3, 1200 * e - 60, -180, 1200 * e + 60, 0));
  // Each line runs from one cap to the next: 60 to 1140 for the first panel.
  for (int i = 0; i < n; ++i) out.push_back(Element(1, 1200 * i + 60, -150, 1200 * i + 1140, -150));
  out.push_back(Element(1, 0, 2400, 0, 2580));
  out.push_back(Element(1, X, 2400, X, 2580));
  out.push_back(Element(1, 0, 2580, X, 2580));
  out.push_back(Element(1, -60, 0, -60, 2400));
  out.push_back(Element(1, -60, 2400, 0, 2400));
  out.push_back(Element(1, X + 60, 0, X + 60, 2400));
  out.push_back(Element(1, X, 2400, X + 60, 2400));
  // An 800 by 450 frame, centred across its panel.
  for (int i = 0; i < n; ++i) out.push_back(Element(4, 1200 * i + 200, 300, 1200 * i + 1000, 750, 200, 200));
  for (int i = 0; i < n; ++i) {
    // Six lines per panel form a small shape: 80 wide down to y = 1200, then narrowing to 20 at
    // 1350.
    const int o = 1200 * i;
    out.push_back(Element(1, o + 110, 1125, o + 190, 1125));
    out.push_back(Element(1, o + 110, 1125, o + 110, 1200));
    out.push_back(Element(1, o + 190, 1125, o + 190, 1200));
    out.push_back(Element(2, o + 110, 1200, o + 140, 1350));
    out.push_back(Element(2, o + 190, 1200, o + 160, 1350));
    out.push_back(Element(1, o + 140, 1350, o + 160, 1350));
  }
  return out;
}

std::vector<FreeDataElement> ServicePoleElements() {
  std::vector<FreeDataElement> out;
  for (const PoleRow& r : kPole) {
    // Element sets the shared defaults first; colour, p5, line style and width then come from the
    // row.
    FreeDataElement e = Element(r.kind, r.x1, r.y1, r.x2, r.y2, r.p1, r.p2, r.p3, r.p4);
    e.Color = r.color;
    e.Param5 = r.p5;
    e.LineStyle = r.lineStyle;
    e.WidthIndex = static_cast<int8_t>(r.width);
    out.push_back(e);
  }
  return out;
}

bool MakeCubicleOutline(int panels) {
  // Needed although the builder checks the range too: PlaceFigure would accept an empty list, go
  // through its steps and return true.
  if (panels < 1 || panels > 10) return false;
  return PlaceFigure(CubicleOutlineElements(panels), false);
}

// False means that the element store is not allocated or the figure does not fit.
bool MakeServicePole() { return PlaceFigure(ServicePoleElements(), true); }

}  // namespace generators
