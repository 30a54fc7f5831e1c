// Transformer grounding: the class A wire of the frame to the bus half a
// block left of the cell, the class B wire of the neutral to the bus on the
// side of the earth-leakage relay's zero-phase CT, and, on the sheet's
// first transformer, the earth terminal legend ED, EB, EA at the left edge.
#include <array>
#include <string>

#include "free/geometry/appenders.h"
#include "generators/grounding/grounding.h"
#include "generators/grounding/grounding_elements.h"
#include "generators/grounding/grounding_run.h"
#include "block/grounding_routers.h"
#include "free/block_mode/placement.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "model/surface_state.h"

namespace generators {

using grounding::Box;
using grounding::Circle;
using grounding::Count;
using grounding::Dot;
using grounding::El;
using grounding::IsMarkedLine;
using grounding::PartAt;
using grounding::Wire;

namespace {

// Cell pitch in drawing units: column and row times P give the upper left corner of a cell, so 600
// in the offsets below is half a cell.
constexpr int P = 1200;

bool IsZctPart(int p) { return p == 285 || p == 286 || p == 287 || p == 293 || p == 294 || p == 295; }

// Where the neutral leaves the symbol. When left and right are equal the wire starts from one
// central point whichever side is chosen. The default has = false makes NeutralWire draw nothing.
struct Terminal {
  bool has = false;
  int lx = 0, ly = 0, rx = 0, ry = 0;  // offsets from (x, yy): left T, right T'
};

// The variant is the one RouteDevice stored just before the call: part 81 sets variant 1, so the
// left wire starts at (x + 420, yy + 550). Variant 0 falls to the default, and such a transformer
// gets its frame wire but no neutral wire.
Terminal ThreePhaseTerminal(int v) {
  switch (v) {
    case 1: return {true, 420, 550, 780, 550};
    case 2: return {true, 600, 430, 600, 430};
    case 4: return {true, 600, 620, 600, 620};
    case 5: return {true, 430, 580, 770, 580};
    default: return {};
  }
}

// Variant 6 has a negative y because offsets count from one row below the device: -150 lands at y
// + 1050, still inside the device's own cell.
Terminal SinglePhaseTerminal(int v) {
  switch (v) {
    case 3: return {true, 400, 450, 800, 450};
    case 6: return {true, 600, -150, 600, -150};
    default: return {};
  }
}

// Takes the winding variant passed by RouteDevice, 1 to 5, not the shared GroundingRouterVariant.
Terminal WindingTerminal(int v) {
  switch (v) {
    case 1: return {true, 420, 550, 780, 550};
    case 2: return {true, 600, 430, 600, 430};
    case 3: return {true, 400, 450, 800, 450};
    case 4: return {true, 400, 595, 800, 595};
    case 5: return {true, 600, 600, 600, 600};
    default: return {};
  }
}

// The neutral wire from the terminal (measured from (x, base)) to the bus
// line on the side, then down and along.
void NeutralWire(int s, int x, int base, int clearance, int side, const Terminal& t) {
  if (!t.has) return;
  // Only side 2 goes right; 0 (no CT found) and 1 both go left. The slanted wire ends at base +
  // 900, exactly where DrawNeutralWireRight or DrawNeutralWireLeft starts its vertical, so the 900
  // must stay equal in all of them.
  if (side == 2) {
    Wire(x + t.rx, base + t.ry, x + 1800, base + 900);
    Dot(x + t.rx, base + t.ry);
    DrawNeutralWireRight(s, x, base, clearance);
  } else {
    Wire(x + t.lx, base + t.ly, x - 600, base + 900);
    Dot(x + t.lx, base + t.ly);
    DrawNeutralWireLeft(s, x, base, clearance);
  }
}

bool ColumnZeroHoldsPart(int s) {
  const block::BlockExtent& e = block::UsedExtent(s);
  for (int level = 0; level <= std::min(e.Level, 3); ++level)
    for (int r = 0; r <= e.Row; ++r)
      if (PartAt(s, level, 0, r)) return true;
  return false;
}

// The legend must come last: it takes the newest element of the sheet for the neutral bus and
// moves its left end. An inserted column shifts the device, so the drawing coordinates are worked
// out only afterwards.
void GroundTransformer(int s, int c, int r, bool threePhase) {
  if (!sheets::ValidSurface(s)) return;
  const int clearance = ZctClearance(c, r + 2, s);
  // The frame wire reaches x - 1000, which would be left of the sheet for a device in column 0. A
  // part anywhere in column 0 triggers the insertion, and c follows the shift.
  if (ColumnZeroHoldsPart(s)) {
    grounding::InsertColumn(0, 0, s);
    c += 1;
  }
  // For c = 2, r = 3 this gives x = 2400, y = 3600 and yy = 4800, the top of the row below, from
  // which terminals and neutral bus are measured.
  const int x = P * c, y = P * r, yy = y + P;
  DrawTransformerFrameWire(s, x, y);
  const int side = LgrSide(c, r + 2, s);
  const int v = Grounding.GroundingRouterVariant;
  NeutralWire(s, x, yy, clearance, side, threePhase ? ThreePhaseTerminal(v) : SinglePhaseTerminal(v));
  // Once per sheet, until EraseGroundingWires clears the flag. The height passed is 600 below the
  // neutral bus at yy + clearance + 1500.
  if (!Grounding.GroundingLegendDrawn[static_cast<size_t>(s)]) DrawEarthTerminalLegend(x, yy + clearance + 2100);
}

}  // namespace

// Looks at level 0 only. A CT in either neighbouring column lowers the neutral bus by half a cell.
int ZctClearance(int c, int r, int s) {
  return IsZctPart(PartAt(s, 0, c - 1, r)) || IsZctPart(PartAt(s, 0, c + 1, r)) ? 600 : 0;
}

// A panel query overrides the grid and answers only 2 or 0. Otherwise the left neighbour is tested
// first, so it wins when both sides hold a CT.
int LgrSide(int c, int r, int s) {
  if (Grounding.PanelLgrQuery) return Grounding.PanelLgrRight ? 2 : 0;
  if (IsZctPart(PartAt(s, 0, c - 1, r))) return 1;
  if (IsZctPart(PartAt(s, 0, c + 1, r))) return 2;
  return 0;
}

void DrawTransformerFrameWire(int s, int x, int y) {
  (void)s;
  Wire(x + 200, y + 600, x - 600, y + 300);
  Dot(x + 200, y + 600);
  Dot(x - 600, y - 300);
  // Stretch each wire right after appending it: the search ends at Count - 3 and so passes over
  // the wire itself and the element before it. A zero result from Wire means there is no element
  // to stretch.
  if (const int v = Wire(x - 600, y - 300, x - 600, y + 300)) StretchLineToMarkedLinesY(v, x - 600);
  if (const int h = Wire(x - 1000, y - 300, x, y - 300)) StretchLineToMarkedLinesX(h, y - 300);
}

void DrawNeutralWireLeft(int s, int x, int y, int clearance) {
  (void)s;
  // With y = 4800 and a clearance of 600 the bus lies at 6900.
  const int Y = y + clearance + 1500;
  Dot(x - 600, Y);
  Wire(x - 600, y + 900, x - 600, Y, kNeutralWire);
  if (const int h = Wire(x - 1000, Y, x, Y, kNeutralWire)) ExtendWireToMarkedLines(h, Y);
}

void DrawNeutralWireRight(int s, int x, int y, int clearance) {
  (void)s;
  const int Y = y + clearance + 1500;
  Dot(x + 1800, Y);
  Wire(x + 1800, y + 900, x + 1800, Y, kNeutralWire);
  if (const int h = Wire(x + 1200, Y, x + 2200, Y, kNeutralWire)) ExtendWireToMarkedLines(h, Y);
}

void GroundThreePhaseTransformer(int s, int c, int r) { GroundTransformer(s, c, r, true); }
void GroundSinglePhaseTransformer(int s, int c, int r) { GroundTransformer(s, c, r, false); }

// The CT is sought in r + 1, not r + 2, because the base here is one row higher than in
// GroundTransformer; in both it is the row below the base. No frame wire, column insertion or
// legend belongs to this path.
void GroundTransformerWinding(int s, int c, int r, int variant) {
  const int clearance = ZctClearance(c, r + 1, s);
  const int side = LgrSide(c, r + 1, s);
  // The wires start from the cell's own top edge.
  NeutralWire(s, P * c, P * r, clearance, side, WindingTerminal(variant));
}

// The legend stands at fixed columns, hence the unused x; only its height follows the transformer.
void DrawEarthTerminalLegend(int x, int Y) {
  (void)x;
  int& cs = sheets::CurrentSurface();
  if (cs < 1 || cs > 4) cs = 1;
  const int s = cs;
  sheets::SheetView& view = sheets::View(s);
  view.OriginX = view.OriginY = 0;
  view.ScrollColumn = view.ScrollRow = 0;
  view.OriginFracX = view.OriginFracY = 0;
  view.HScrollPos = view.VScrollPos = 0;
  // Columns 0 to 3 are freed: the column of the first occupied cell in
  // level, row and column order says how many to insert.
  const block::BlockExtent& e = block::UsedExtent(s);
  // Either way the cell found ends in column 4. Found in column 0, it takes one insertion at 0 and
  // three at 1; found in column 2, two at 0. With d still -1 nothing is inserted.
  int d = -1;
  for (int level = 0; level <= std::min(e.Level, 3) && d < 0; ++level)
    for (int r = 0; r <= e.Row && d < 0; ++r)
      for (int c = 0; c <= 3 && d < 0; ++c)
        if (PartAt(s, level, c, r)) d = c;
  if (d == 0) {
    grounding::InsertColumn(0, 0, s);
    for (int k = 0; k < 3; ++k) grounding::InsertColumn(1, 1, s);
  } else if (d > 0) {
    for (int k = d; k <= 3; ++k) grounding::InsertColumn(0, 0, s);
  }
  // The wire the transformer drew last starts at the EB terminal.
  if (Count(s) > 1) El(s, Count(s) - 1).X1 = 3000;
  int riser = 0;
  // Right to left ED, EB, EA, the centres of columns 3, 2 and 1. The EB wire starts at Y - 600,
  // the height of the neutral bus; the index of the EA wire is kept for the riser below.
  for (const int cx : {4200, 3000, 1800}) {
    Circle(cx - 100, Y + 1200, cx + 100, Y + 1400, kLegendDrawing);
    Circle(cx - 100, Y + 1600, cx + 100, Y + 1800, kLegendDrawing);
    Wire(cx - 100, Y + 1300, cx - 100, Y + 1700, kLegendDrawing);
    Wire(cx + 100, Y + 1300, cx + 100, Y + 1700, kLegendDrawing);
    Wire(cx, Y + 1800, cx, Y + 2700, kLegendDrawing);
    Wire(cx - 250, Y + 2700, cx + 250, Y + 2700, kLegendDrawing);
    Wire(cx - 170, Y + 2850, cx + 170, Y + 2850, kLegendDrawing);
    Wire(cx - 90, Y + 3000, cx + 90, Y + 3000, kLegendDrawing);
    if (cx == 4200) Wire(4200, Y + 600, 4200, Y + 1200, kLegendDrawing);
    if (cx == 3000) Wire(3000, Y - 600, 3000, Y + 1200);
    if (cx == 1800) riser = Wire(1800, Y, 1800, Y + 1200);
  }
  // The class A buses reach left to EA; the riser climbs to the highest.
  if (riser) {
    // Up to four different bus heights are noted; a line at a noted height, or at a fifth one, is
    // passed over. Y grows downwards, so the smallest is the highest: buses at 3300 and then 2100
    // leave the riser starting at 2100, with a dot at 3300 but none at the corner.
    std::array<int, 4> slotY{};
    std::array<bool, 4> taken{};
    int top = 1000000;
    for (int i = 1; i <= Count(s) - 4; ++i) {
      freedata::FreeDataElement& h = El(s, i);
      if (!IsMarkedLine(h) || h.Y1 != h.Y2) continue;
      int free = -1;
      bool seen = false;
      for (int k = 0; k < 4; ++k) {
        if (taken[static_cast<size_t>(k)] && slotY[static_cast<size_t>(k)] == h.Y1) seen = true;
        if (!taken[static_cast<size_t>(k)] && free < 0) free = k;
      }
      if (seen || free < 0) continue;
      taken[static_cast<size_t>(free)] = true;
      slotY[static_cast<size_t>(free)] = h.Y1;
      h.X1 = 1800;
      if (h.Y1 < top) {
        El(s, riser).Y1 = h.Y1;
        top = h.Y1;
      }
    }
    for (int k = 0; k < 4; ++k)
      if (taken[static_cast<size_t>(k)] && El(s, riser).Y1 < slotY[static_cast<size_t>(k)])
        Dot(1800, slotY[static_cast<size_t>(k)]);
  }
  Box(1200, Y + 900, 4800, Y + 2100, kLegendDrawing);
  sheets::Doc(s).Modified = true;
  // Integer division picks the row of the labels: Y = 6900 gives 9700 / 1200 = 8.
  block::BlockCursor.Row = (Y + 2800) / 1200;
  const char* labels[3] = {"ED", "EB", "EA"};
  for (int k = 0; k < 3; ++k) {
    block::BlockCursor.Column = 3 - k;
    // The layer is set only after a successful append; otherwise Count - 1 would be some earlier
    // element.
    if (freegeom::AppendFreeTextAtBlock(400, 1100, 6, 0, 0, labels[k]))
      El(s, Count(s) - 1).Layer = static_cast<uint8_t>(app::App.GroundingLayer);
  }
  Grounding.GroundingLegendDrawn[static_cast<size_t>(s)] = true;
}

}  // namespace generators
