// The routers of the switching devices, instrument transformers, PAS sets,
// cable heads, capacitors and reactors: as a rule an enclosure box, a wire
// from the device's grounding terminal to a bus line half a block left of
// the cell, dots at both ends, and the bus joined to the buses before it.
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "generators/grounding/grounding.h"
#include "generators/grounding/grounding_elements.h"
#include "block/grounding_routers.h"
#include "model/undo_copies.h"
#include "model/undo_store.h"
#include "model/surface_state.h"

namespace generators {

using grounding::Box;
using grounding::Count;
using grounding::Dot;
using grounding::El;
using grounding::IsMarkedLine;
using grounding::PartAt;
using grounding::Wire;

namespace {

constexpr int P = 1200;

int Variant() { return Grounding.GroundingRouterVariant; }
int Cur() { return sheets::CurrentSurface(); }

// Terminal wire with its two dots, then the vertical bus at x - 600 joined upwards/downwards.
void OntoVerticalBus(int x, int tx, int ty, int by, int devDotX, int devDotY, int busTop, int busBottom) {
  Wire(tx, ty, x - 600, by);
  Dot(devDotX, devDotY);
  Dot(x - 600, by);
  if (const int bus = Wire(x - 600, busTop, x - 600, busBottom)) StretchLineToMarkedLinesY(bus, x - 600);
}

// The horizontal wire of style 130 extended to the bus on its left, and
// the dot at its start.
void OntoLeftBus(int x1, int x2, int y, bool stretchFirst) {
  const int w = Wire(x1, y, x2, y, kTransformerWire);
  if (!w) return;
  if (stretchFirst) StretchLineToMarkedLinesX(w, y);
  ExtendLineLeftToMarkedLine(w, y);
  Dot(El(Cur(), w).X1, El(Cur(), w).Y1);
}

bool IsReactorPart(int p) { return p == 164 || p == 165 || p == 166 || p == 842 || p == 843 || p == 1467; }

// Capacitor and reactor step: the riser's top climbs to the newest live
// horizontal marked line above it, which reaches right to the riser.
void JoinRiserToHorizontal(int riser) {
  const int s = Cur();
  for (int i = Count(s) - 2; i >= 1; --i) {
    freedata::FreeDataElement& h = El(s, i);
    freedata::FreeDataElement& v = El(s, riser);
    if (!IsMarkedLine(h) || h.Y1 != h.Y2 || h.Y1 >= v.Y1) continue;
    v.Y1 = h.Y1;
    if (h.X2 < v.X1) {
      h.X2 = v.X1;
    } else {
      Dot(v.X1, v.Y1);
    }
    return;
  }
}

}  // namespace

void GroundSwitchingDevice(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r, v = Variant();
  if (v == 1 || v == 3) {
    Box(x + 100, y + 1, x + 1100, y + 1199);
    Wire(x + 100, y + 1200, x - 600, y + 1500);
    Dot(x + 100, y + 1200);
  } else if (v == 2) {
    Wire(x + 300, y + 1100, x - 600, y + 1500);
    Dot(x + 300, y + 1100);
  }
  Dot(x - 600, y + 1500);
  if (const int bus = Wire(x - 600, y, x - 600, y + 2400)) StretchLineToMarkedLinesY(bus, x - 600);
}

void GroundVacuumSwitch(int s, int c, int r) {
  // Variant 3 (and 0) draws only the bus.
  const int v = Variant();
  if (v == 1 || v == 2) {
    GroundSwitchingDevice(s, c, r);
    return;
  }
  const int x = P * c, y = P * r;
  Dot(x - 600, y + 1500);
  if (const int bus = Wire(x - 600, y, x - 600, y + 2400)) StretchLineToMarkedLinesY(bus, x - 600);
}

void GroundFusedSwitch(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 100, y + 1, x + 1100, y + 1199);
  Wire(x + 100, y + 1200, x - 600, y + 1500);
  Dot(x + 100, y + 1200);
  Dot(x - 600, y + 1500);
  if (const int bus = Wire(x - 1000, y + 1500, x, y + 1500)) StretchLineToMarkedLinesX(bus, y + 1500);
}

void GroundVctWithMeter(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  OntoVerticalBus(x, x, y + 2100, y + 2400, x, y + 2100, y + 1200, y + 3600);
}

void GroundVct(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  OntoVerticalBus(x, x + 200, y + 1050, y + 1350, x + 200, y + 1050, y + 600, y + 1800);
}

void GroundVctVariant(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  OntoVerticalBus(x, x + 100, y + 1000, y + 1300, x + 100, y + 1000, y + 600, y + 1800);
}

void GroundCtCircleSymbol(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 150, y + 150, x + 1050, y + 1050);
  OntoVerticalBus(x, x + 150, y + 1050, y + 1350, x + 150, y + 1050, y + 300, y + 1800);
}

void GroundCtWindingSymbol(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 150, y + 300, x + 1050, y + 1199);
  // The wire ends one unit above the box's corner; its dot sits on the cell edge.
  OntoVerticalBus(x, x + 150, y + 1199, y + 1500, x + 150, y + 1200, y + 300, y + 1800);
}

void GroundZctSet(int s, int c, int r, int compact) {
  (void)s;
  const int x = P * c, y = P * r;
  int bus = 0;
  if (compact == 0) {
    Dot(x - 600, y + 3600);
    bus = Wire(x - 600, y + 3600, x - 600, y + 4800);
  } else if (compact == 1) {
    Dot(x - 300, y + 2400);
    Wire(x - 600, y + 2700, x - 300, y + 2400);
    bus = Wire(x - 600, y + 2700, x - 600, y + 3600);
  }
  if (bus) StretchLineToMarkedLinesY(bus, x - 600);
}

void GroundVtCircleSymbol(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 1, y + 150, x + 1199, y + 1050);
  Dot(x + 1, y + 1050);
  OntoLeftBus(x - 600, x + 1, y + 1050, false);
}

void GroundVtWindingSymbol(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 150, y + 150, x + 1050, y + 1050);
  Dot(x + 150, y + 1050);
  Wire(x - 150, y + 1350, x + 150, y + 1050);
  OntoLeftBus(x - 600, x - 150, y + 1350, false);
}

void GroundGvt(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 150, y + 1, x + 1050, y + 1050);
  Dot(x + 150, y + 1050);
  Wire(x - 150, y + 1350, x + 150, y + 1050);
  OntoLeftBus(x - 600, x - 150, y + 1350, false);
}

void GroundCableHead(int s, int c, int r, int variant) {
  (void)s;
  // Heights of the terminal (a) and of the horizontal wire (b) by variant.
  static constexpr int kA[7] = {0, 500, 100, 850, 730, 1100, 366};
  static constexpr int kB[7] = {0, 800, 400, 1150, 1030, 1400, 666};
  if (variant < 1 || variant > 6) return;
  const int x = P * c, y = P * r, a = kA[variant], b = kB[variant];
  Wire(x + 450, y + a, x - 200, y + b);
  Dot(x + 450, y + a);
  OntoLeftBus(x - 600, x - 200, y + b, true);
}

void GroundCapacitor(int s, int c, int r, int level) {
  const int x = P * c, y = P * r;
  const int part = PartAt(s, level, c, r);
  int riser = 0;
  if (part == 163 || part == 1006) {
    Box(x, y + 150, x + 1200, y + 1300);
    Wire(x, y + 1300, x - 600, y + 1040);
    Dot(x, y + 1300);
    riser = Wire(x - 600, y, x - 600, y + 1040);
  } else {
    Wire(x + 200, y + 1000, x - 600, y + 700);
    Dot(x + 200, y + 1000);
    riser = Wire(x - 600, y, x - 600, y + 700);
  }
  // Rows 0 to 3 are not joined.
  if (!riser || r < 4) return;
  bool reactorAbove = false;
  for (int k = 1; k <= 3; ++k) reactorAbove = reactorAbove || IsReactorPart(PartAt(s, level, c, r - k));
  if (!reactorAbove) {
    JoinRiserToHorizontal(riser);
    return;
  }
  const int cs = Cur();
  for (int i = Count(cs) - 2; i >= 1; --i) {
    const freedata::FreeDataElement& m = El(cs, i);
    freedata::FreeDataElement& v = El(cs, riser);
    if (IsMarkedLine(m) && m.X1 == m.X2 && m.X1 == v.X1 && m.Y1 < v.Y1) {
      v.Y1 = m.Y1;
      return;
    }
  }
}

void GroundReactor(int s, int c, int r) {
  (void)s;
  const int x = P * c, y = P * r;
  Box(x + 100, y + 1, x + 1100, y + 1199);
  Wire(x + 100, y + 1200, x - 600, y + 920);
  Dot(x + 100, y + 1200);
  Dot(x - 600, y + 920);
  if (const int riser = Wire(x - 600, y, x - 600, y + 1200)) JoinRiserToHorizontal(riser);
}

namespace {

// A router as the rating panel calls it: its records brought up to date
// after its joins.
template <class... A>
std::function<void(A...)> Panel(void (*router)(A...)) {
  return [router](A... args) {
    const int top = undo::UndoStore.UndoTop;
    router(args...);
    RefreshAddedCopies(top);
  };
}

}  // namespace

void InstallGroundingRouters() {
  GroundingRouterHooks& h = GroundingRouters;
  h.GroundCtCircleSymbol = Panel(GroundCtCircleSymbol);
  h.GroundCtWindingSymbol = Panel(GroundCtWindingSymbol);
  h.GroundVtCircleSymbol = Panel(GroundVtCircleSymbol);
  h.GroundVtWindingSymbol = Panel(GroundVtWindingSymbol);
  h.GroundGvt = Panel(GroundGvt);
  h.GroundCapacitor = Panel(GroundCapacitor);
  h.GroundReactor = Panel(GroundReactor);
  h.GroundSwitchingDevice = Panel(GroundSwitchingDevice);
  h.GroundVacuumSwitch = Panel(GroundVacuumSwitch);
  h.GroundFusedSwitch = Panel(GroundFusedSwitch);
  h.GroundZctSet = Panel(GroundZctSet);
  h.GroundVct = Panel(GroundVct);
  h.GroundVctWithMeter = Panel(GroundVctWithMeter);
  h.GroundVctVariant = Panel(GroundVctVariant);
  h.GroundThreePhaseTransformer = Panel(GroundThreePhaseTransformer);
  h.GroundSinglePhaseTransformer = Panel(GroundSinglePhaseTransformer);
}

}  // namespace generators
