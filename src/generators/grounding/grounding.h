#pragma once
// The automatic equipment grounding: the walk over the block grid of the
// current sheet that calls one router per grounded device, the eraser, the
// joins by which a new wire meets the wires drawn before it, the routers
// themselves and the earth terminal legend.
//
// Every generated element is appended to the current surface in the
// grounding colour, width and layer (app::Live.GroundingColor,
// GroundingWidth, app::App.GroundingLayer), group 0, style word 0; its
// line-style word marks it: 100 equipment wires, boxes, dots and the
// legend's links to EA and EB; 110 transformer neutral (class B) wires;
// 120 the drawing of the legend; 130 the horizontal wires of voltage
// transformers and cable heads. Coordinates are sheet units, y downwards;
// a router of block cell (column c, row r) works from x = 1200 c,
// y = 1200 r.
#include <functional>

namespace generators {

constexpr int kEquipmentWire = 100, kNeutralWire = 110, kLegendDrawing = 120, kTransformerWire = 130;

// What the grounding asks of the sheet windows.
struct GroundingHooks {
  // An empty block column at column: the parts of that column and of every
  // column right of it, and the elements from the sheet x of window pixel
  // column fromPixel on, move one block to the right.
  std::function<void(int column, int fromPixel, int surface)> InsertBlockColumn;
};
inline GroundingHooks GroundingWindows;

// The generator run on CurrentSurface (1..4, else 1): every device of the
// sheet's grid routed once, at the column it stands in when its turn
// comes; one undo step for the whole run; the sheet repainted.
void DrawGroundingWires();
// Deletes every element of CurrentSurface whose line-style word is 100,
// 110, 120 or 130 and every text "EA", "EB" or "ED" (their text slots
// freed), as one undo step; says in the status bar how many went.
// Returns that number.
int EraseGroundingWires();

// The joins, on element a of CurrentSurface (the wire just appended).
void StretchLineToMarkedLinesY(int a, int x);
void StretchLineToMarkedLinesX(int a, int y);
void ExtendLineLeftToMarkedLine(int a, int y);
void ExtendWireToMarkedLines(int a, int y);

// Routers of the devices (surface, block column, block row); the variant
// is generators::Grounding.GroundingRouterVariant where one is read.
void GroundSwitchingDevice(int s, int c, int r);
void GroundVacuumSwitch(int s, int c, int r);
void GroundFusedSwitch(int s, int c, int r);
void GroundVctWithMeter(int s, int c, int r);
void GroundVct(int s, int c, int r);
void GroundVctVariant(int s, int c, int r);
void GroundZctSet(int s, int c, int r, int compact);
void GroundCtCircleSymbol(int s, int c, int r);
void GroundCtWindingSymbol(int s, int c, int r);
void GroundVtCircleSymbol(int s, int c, int r);
void GroundVtWindingSymbol(int s, int c, int r);
void GroundGvt(int s, int c, int r);
void GroundCableHead(int s, int c, int r, int variant);
void GroundCapacitor(int s, int c, int r, int level);
void GroundReactor(int s, int c, int r);

// Transformers: the frame (class A) wire, the neutral (class B) wire to the
// side of the earth-leakage relay's zero-phase CT, and on the first
// transformer of a sheet the earth terminal legend.
void GroundThreePhaseTransformer(int s, int c, int r);
void GroundSinglePhaseTransformer(int s, int c, int r);
void GroundTransformerWinding(int s, int c, int r, int variant);
int ZctClearance(int c, int r, int s);  // 600 or 0
int LgrSide(int c, int r, int s);       // 0, 1 left, 2 right
void DrawTransformerFrameWire(int s, int x, int y);
void DrawNeutralWireLeft(int s, int x, int y, int clearance);
void DrawNeutralWireRight(int s, int x, int y, int clearance);
// The terminals ED, EB and EA in block columns 1 to 3 at height Y, once
// per surface; x is not used.
void DrawEarthTerminalLegend(int x, int Y);

// Fills generators::GroundingRouters, which the rating panel calls.
void InstallGroundingRouters();

}  // namespace generators
