/*
 * Draws the reusable pieces of part symbols (wire stubs, coils, semiconductor bodies, digits,
 * packages, graph rulings) around a local origin, where one cell reaches from -60 to 60 and y
 * grows downward. Pens come from the shared Parts state or, for the passive bodies and digit
 * segments, from the caller's LineSpec. When Parts.FreePlacement is set, several pieces first
 * paint a white area over what lies beneath, so that fill has to come before their own strokes.
 * The regulator and semilog routines also overwrite Parts.PartName. A table pairs names with
 * uniform wrappers; FindSubDrawing looks a name up, and the wrapper it finds unpacks integers,
 * text and pen into the real call.
 */
#include "parts/sub_drawings.h"

#include "parts/code_drawings_group_e.h"
#include "parts/part_primitives.h"
#include "parts/part_targets.h"
#include "platform/sjis.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace parts {

namespace {

// Read from Parts on every call, so a change of the current pens or placement mode takes effect at
// the next stroke.
LineSpec Main() { return Parts.MainLineSpec; }
LineSpec Sub() { return Parts.SubLineSpec; }
bool Free() { return Parts.FreePlacement; }

// dx and dy are offsets from the start point, not an end point: L(0, 40, 0, 20) runs from y 40 to
// y 60.
void L(int32_t x, int32_t y, int32_t dx, int32_t dy, LineSpec s, OutputTarget t) { DrawPartLineRel(x, y, dx, dy, s, t); }
void Ch(int32_t x, int32_t y, int32_t w, int32_t h, char c, OutputTarget t) {
  // The cast keeps a byte of 0x80 or above from turning into a negative character code where char
  // is signed.
  DrawPartChar(0, x, y, w, h, 0, static_cast<unsigned char>(c), 0, 92, 0, t);
}

// Leaves an opening of 2 * half units in a horizontal wire. In free placement the opening is
// painted white over whatever wire is there; otherwise the two remaining stubs are drawn instead.
// With half = 25 the opening is -25..25 and the stubs run -60..-25 and 25..60.
void WireGap(int32_t half, OutputTarget t) {
  if (Free()) {
    FillPartRect(-half, -4, 2 * half, 8, kWhiteWidth1, t);
    return;
  }
  L(-60, 0, 60 - half, 0, Main(), t);
  L(half, 0, 60 - half, 0, Main(), t);
}

void TerminalCircles(LineSpec stubs, LineSpec circles, OutputTarget t) {
  // Masking comes first because the white band would otherwise erase the stubs and the middle of
  // both circles. The circles span -40..-20 and 20..40, so the stubs stop exactly at their outer
  // edges.
  MaskWireV(t);
  L(0, -60, 0, 20, stubs, t);
  DrawPartCircle(0, -30, 10, circles, t);
  DrawPartCircle(0, 30, 10, circles, t);
  L(0, 40, 0, 20, stubs, t);
}

// Each y is the left end of a slanted tick that rises 15 units over 40, so it crosses the wire at
// x 0 about 7.5 above the value given: -30 crosses at -37.5.
void Ticks(std::initializer_list<int32_t> ys, OutputTarget t) {
  for (int32_t y : ys) L(-20, y, 40, -15, Main(), t);
}

// Fills a six-sided shape as two quadrilaterals. The last two points of the first must repeat as
// the first two of the second, or a seam opens between them; segment A shares the edge (-10,-38)
// to (28,-50).
void Quads(const int32_t (&q)[16], LineSpec spec, OutputTarget t) {
  FillPartQuad(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], spec, t);
  FillPartQuad(q[8], q[9], q[10], q[11], q[12], q[13], q[14], q[15], spec, t);
}

void Lamp(char letter, LineSpec s, OutputTarget t) {
  L(0, -60, 0, 20, s, t);
  L(0, 40, 0, 20, s, t);
  // The white fill must precede the rays and letters. A ray from (-43,-43) ends at (-28,-28),
  // about 39.6 from the centre, which is just inside the radius of 40.
  DrawMaskedCircle(0, 0, 40, s, t);
  L(-43, -43, 15, 15, s, t);
  L(-43, 43, 15, -15, s, t);
  L(43, -43, -15, 15, s, t);
  L(42, 43, -15, -15, s, t);  // the fourth ray starts one unit left of the corner
  Ch(-25, -20, 18, 40, letter, t);
  Ch(2, -20, 18, 40, 'L', t);
}

// Replaces the shared part name with the type text plus a suffix. The suffix is converted to
// Shift-JIS once and kept; typeText is copied byte for byte, so any non-ASCII text in it has to be
// Shift-JIS already.
void SetRegulatorName(std::string_view typeText) {
  static const std::string kSuffix = sjis::FromUtf8(" ３端子レギュレーター");
  Parts.PartName.assign(typeText);
  Parts.PartName += kSuffix;
}

// Nearest integer of 40 log10 k for k = 2..9: the decade rulings.
constexpr int32_t kLogOffsets[8] = {12, 19, 24, 28, 31, 34, 36, 38};

}  // namespace

// ---- masks and wire stubs ----------------------------------------------------

void MaskWireH(OutputTarget t) {
  // The band covers -59..59, leaving the outermost unit at each end of the cell untouched, and
  // does nothing outside free placement.
  if (Free()) FillPartRect(-59, -4, 118, 8, kWhiteWidth1, t);
}
void MaskWireV(OutputTarget t) {
  if (Free()) FillPartRect(-4, -59, 8, 118, kWhiteWidth1, t);
}
void MaskWireVDouble(OutputTarget t) {
  // Covers -59..179, for symbols that are two cells tall and run from -60 to 180.
  if (Free()) FillPartRect(-4, -59, 8, 238, kWhiteWidth1, t);
}
void DrawWireGapH100(OutputTarget t) { WireGap(50, t); }
void DrawWireGapH80(OutputTarget t) { WireGap(40, t); }
void DrawWireGapH50(OutputTarget t) { WireGap(25, t); }
void DrawWireGapH36(OutputTarget t) { WireGap(18, t); }

// The fill has to go first, since it would paint over the inner part of the outline. Outside free
// placement only the outline is drawn and whatever is underneath stays visible.
void DrawMaskedCircle(int32_t cx, int32_t cy, int32_t r, LineSpec spec, OutputTarget t) {
  if (Free()) FillPartCircle(cx, cy, r, kWhiteWidth1, t);
  DrawPartCircle(cx, cy, r, spec, t);
}

void DrawMaskedRect(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t) {
  if (Free()) FillPartRect(x, y, w, h, kWhiteWidth1, t);
  DrawPartRect(x, y, w, h, spec, t);
}

// ---- switch, drawout and winding pieces -----------------------------------------

void DrawTerminalCirclesV(OutputTarget t) { TerminalCircles(Main(), Main(), t); }
void DrawTerminalCirclesVAllSub(OutputTarget t) { TerminalCircles(Sub(), Sub(), t); }
void DrawTerminalCirclesVSub(OutputTarget t) { TerminalCircles(Sub(), Main(), t); }

void DrawDrawoutMarkLower(OutputTarget t) {
  // The wire starts at the tip of the outer chevron, y 30; the inner chevron's tip at 15 stays
  // unconnected.
  L(0, 30, 0, 30, Main(), t);
  DrawPartPolyline3(-18, 50, 0, 30, 18, 50, Main(), t);
  DrawPartPolyline3(-18, 35, 0, 15, 18, 35, Main(), t);
}

void DrawDrawoutMarkUpper(OutputTarget t) {
  L(0, -60, 0, 30, Main(), t);
  // The wire resumes at the inner chevron's tip and runs on to the bottom of the cell, leaving the
  // gap -30..-15 between the two tips.
  L(0, -15, 0, 75, Main(), t);
  DrawPartPolyline3(-18, -50, 0, -30, 18, -50, Main(), t);
  DrawPartPolyline3(-18, -35, 0, -15, 18, -35, Main(), t);
}

// The circle reaches y 75, past the cell's lower edge, so the mask covers two cells. With
// DrawTwoBlockCoilBottom placed 120 lower, the pair matches DrawTwoWindingCoils: its centre of -25
// lands on 95.
void DrawTwoBlockCoilTop(OutputTarget t) {
  MaskWireVDouble(t);
  L(0, -60, 0, 35, Main(), t);
  DrawPartCircle(0, 25, 50, Main(), t);
}

// Does no masking of its own: in free placement, a band painted here after the top block would cut
// through the part of the upper coil that hangs into this cell.
void DrawTwoBlockCoilBottom(OutputTarget t) {
  L(0, 25, 0, 35, Main(), t);
  DrawPartCircle(0, -25, 50, Main(), t);
}

void DrawThreeWindingCoils(OutputTarget t) {
  L(0, -60, 0, 35, Main(), t);
  DrawPartCircle(0, 25, 50, Main(), t);
  DrawPartCircle(-40, 95, 50, Main(), t);
  DrawPartCircle(40, 95, 50, Main(), t);
  // The lower leads sit 10 units inside their coils' centres, so they start where the circle is at
  // that x: 95 + sqrt(50*50 - 10*10) is about 144.
  L(-30, 144, 0, 37, Main(), t);
  L(30, 144, 0, 37, Main(), t);
}

// The coils span -25..75 and 45..145, overlapping by 30, and the leads fill the rest of the range
// -60..180. The variants with ticks call this first because its mask would wipe out ticks already
// drawn.
void DrawTwoWindingCoils(OutputTarget t) {
  MaskWireVDouble(t);
  L(0, -60, 0, 35, Main(), t);
  L(0, 145, 0, 35, Main(), t);
  DrawPartCircle(0, 25, 50, Main(), t);
  DrawPartCircle(0, 95, 50, Main(), t);
}

void DrawTwoWindingCoils3To3(OutputTarget t) {
  DrawTwoWindingCoils(t);
  // The order of the values does not matter. The upper ticks cross the lead between -57.5 and
  // -37.5, the lower ones between 157.5 and 177.5, so they stay on the wire and clear of the
  // coils.
  Ticks({-50, -40, -30, 175, 165, 185}, t);
}
void DrawTwoWindingCoils2To2(OutputTarget t) {
  DrawTwoWindingCoils(t);
  Ticks({-40, -30, 175, 165}, t);
}
void DrawTwoWindingCoils2To3(OutputTarget t) {
  DrawTwoWindingCoils(t);
  Ticks({-40, -30, 175, 165, 185}, t);
}

// x is the mark's centre line, but y lies above it: the strokes occupy y + 6 to y + 38.
void DrawStarMark(int32_t x, int32_t y, OutputTarget t) {
  DrawPartPolyline3(x - 18, y + 6, x, y + 18, x + 18, y + 6, Main(), t);
  L(x, y + 18, 0, 20, Main(), t);
}

void DrawDeltaMark(int32_t x, int32_t y, OutputTarget t) {
  // The first corner is repeated as the fourth point to close the triangle.
  DrawPartPolyline4(x - 18, y + 30, x, y + 2, x + 18, y + 30, x - 18, y + 30, Main(), t);
}

void DrawDigitThree(int32_t x, int32_t y, OutputTarget t) { DrawPartChar(0, x, y, 24, 42, 0, '3', 0, 92, 0, t); }

// ---- semiconductor, logic and filter bodies ------------------------------------

void DrawOrGateBody(OutputTarget t) {
  const LineSpec m = Main();
  // The curves are approximated by chained polylines, so the end of one call has to equal the
  // start of the next, such as (20,-44). The lower half mirrors the upper in y, and both meet at
  // the output tip (60,0).
  DrawPartPolyline4(-60, -50, -20, -50, 0, -48, 20, -44, m, t);
  DrawPartPolyline4(20, -44, 40, -30, 50, -18, 60, 0, m, t);
  DrawPartPolyline4(-60, 50, -20, 50, 0, 48, 20, 44, m, t);
  DrawPartPolyline4(20, 44, 40, 30, 50, 18, 60, 0, m, t);
  DrawPartPolyline4(-60, -50, -50, -44, -42, -30, -38, -10, m, t);
  DrawPartPolyline4(-60, 50, -50, 44, -42, 30, -38, 10, m, t);
  L(-38, -10, 0, 20, m, t);
}

void DrawJfetBody(OutputTarget t) {
  const LineSpec m = Main();
  DrawMaskedCircle(0, 0, 60, m, t);
  FillPartRect(-25, -43, 10, 86, m, t);
  // The leads start at x -20, the middle of the bar, so they join it without a gap.
  DrawPartPolyline3(-20, -30, 30, -30, 30, -60, m, t);
  DrawPartPolyline3(-20, 30, 30, 30, 30, 60, m, t);
}

namespace {
// Shared by the single-gate and dual-gate bodies. The short stub at y 30 meets the lower lead at
// (30,30), which is where the callers put the junction dot.
void MosfetChannel(OutputTarget t) {
  const LineSpec m = Main();
  DrawPartPolyline3(5, -30, 30, -30, 30, -60, m, t);
  DrawPartPolyline3(5, 0, 30, 0, 30, 60, m, t);
  L(5, 30, 25, 0, m, t);
}
void Mosfet(bool circle, OutputTarget t) {
  const LineSpec m = Main();
  // Without the circle there is no white fill either, so anything already under the symbol shows
  // through.
  if (circle) DrawMaskedCircle(0, 0, 60, m, t);
  FillPartRect(-20, -30, 10, 60, m, t);
  FillPartCircle(30, 30, 4 + DetailSize(4), m, t);
  L(-60, 30, 40, 0, m, t);
  MosfetChannel(t);
}
}  // namespace

void DrawMosfetBody(OutputTarget t) { Mosfet(true, t); }
void DrawMosfetBodyNoCircle(OutputTarget t) { Mosfet(false, t); }

void DrawDualGateMosfetBody(OutputTarget t) {
  const LineSpec m = Main();
  DrawMaskedCircle(0, 0, 60, m, t);
  // Two separate gate bars, -40..-28 and 20..32; the leads at y -30 and 30 each end on the left
  // edge of one of them.
  FillPartRect(-20, -40, 10, 12, m, t);
  FillPartRect(-20, 20, 10, 12, m, t);
  FillPartCircle(30, 30, 4 + DetailSize(4), m, t);
  L(-60, -30, 40, 0, m, t);
  L(-60, 30, 40, 0, m, t);
  MosfetChannel(t);
}

void DrawThyristorBody(OutputTarget t) {
  const LineSpec m = Main();
  // The wire runs straight through the whole cell; the triangle's tip and the left edge of the bar
  // meet on it at x 11.
  L(-60, 0, 120, 0, m, t);
  DrawPartCircle(0, 0, 32, m, t);
  FillPartQuad(11, -16, 16, -16, 16, 16, 11, 16, m, t);
  FillPartTriangle(-16, -16, 11, 0, -16, 16, m, t);
}

void DrawTriacBody(OutputTarget t) {
  const LineSpec m = Main();
  // Two opposed triangles: the first has its base on x -16 and its tip on x 11, the second the
  // reverse. The bars drawn on both lines extend over the full height of -28..28, and the leads
  // stop at them.
  FillPartTriangle(-16, 4, -16, -28, 11, -12, m, t);
  FillPartTriangle(-16, 12, 11, -4, 11, 28, m, t);
  L(-60, 0, 44, 0, m, t);
  L(11, 0, 49, 0, m, t);
  L(-16, -28, 0, 56, m, t);
  L(11, -28, 0, 56, m, t);
}

void DrawFilterBox(OutputTarget t) {
  const LineSpec m = Main();
  DrawMaskedRect(-50, -50, 100, 100, m, t);
  L(-60, 0, 10, 0, Sub(), t);
  L(50, 0, 10, 0, Sub(), t);
  // Each wave is two arcs joined at (0, c). The first box is centred on (-20, c + 25) with radius
  // 32, which passes through (0, c) and (-40, c); the second is the same arc turned half round
  // about (0, c).
  for (int32_t c : {-30, 0, 30}) {
    DrawPartArc(-52, c - 7, 64, 64, 0, c, -40, c, m, t);
    DrawPartArc(-12, c - 57, 64, 64, 0, c, 40, c, m, t);
  }
}

// ---- vacuum tubes ----------------------------------------------------------

void DrawTubeEnvelope(OutputTarget t) {
  const LineSpec m = Main();
  DrawMaskedCircle(0, 0, 60, m, t);
  FillPartRect(-26, -36, 52, 8, m, t);
  L(0, -60, 0, 30, Sub(), t);
  FillPartRect(-30, 28, 60, 8, m, t);
  L(-30, 30, 0, 30, Sub(), t);
  L(30, 36, 0, 6, Sub(), t);
}

// Draws one dashed grid at height y, with dashes -30..-16, -7..7 and 16..30. A lead of 30 units to
// the right is added only when withLead is exactly 1; for other values leadX and leadY are
// ignored.
void DrawTubeGrid(int32_t y, int32_t withLead, int32_t leadX, int32_t leadY, OutputTarget t) {
  const LineSpec m = Main();
  FillPartRect(-30, y, 14, 6, m, t);
  FillPartRect(-7, y, 14, 6, m, t);
  FillPartRect(16, y, 14, 6, m, t);
  if (withLead == 1) L(leadX, leadY, 30, 0, Sub(), t);
}

// ---- seven-segment digit -------------------------------------------------------

void DrawSegmentA(LineSpec s, OutputTarget t) {
  Quads({-10, -50, -16, -46, -10, -38, 28, -50, -10, -38, 28, -50, 33, -46, 22, -38}, s, t);
}
void DrawSegmentB(LineSpec s, OutputTarget t) {
  Quads({36, -45, 25, -35, 20, -7, 38, -35, 20, -7, 38, -35, 31, -5, 27, 0}, s, t);
}
void DrawSegmentC(LineSpec s, OutputTarget t) {
  Quads({26, 3, 17, 8, 11, 37, 29, 7, 11, 37, 29, 7, 22, 42, 18, 44}, s, t);
}
void DrawSegmentD(LineSpec s, OutputTarget t) {
  Quads({-22, 38, -35, 47, -30, 50, 8, 38, -30, 50, 8, 38, 15, 45, 10, 50}, s, t);
}
void DrawSegmentE(LineSpec s, OutputTarget t) {
  Quads({-20, 7, -26, 1, -31, 4, -25, 36, -31, 4, -25, 36, -35, 44, -38, 38}, s, t);
}
void DrawSegmentF(LineSpec s, OutputTarget t) {
  Quads({-19, -45, -22, -38, -30, -5, -11, -35, -30, -5, -11, -35, -17, -8, -25, -1}, s, t);
}
void DrawSegmentG(LineSpec s, OutputTarget t) {
  Quads({-15, -6, -22, 0, -17, 6, 17, -6, -17, 6, 17, -6, 23, 0, 13, 6}, s, t);
}
void DrawSegmentDot(LineSpec s, OutputTarget t) { FillPartCircle(40, 44, 6 + DetailSize(4), s, t); }

// ---- passive bodies (every piece in the routine's own spec) -------------------------

void DrawResistorBox(LineSpec s, OutputTarget t) {
  L(-60, 0, 20, 0, s, t);
  L(40, 0, 20, 0, s, t);
  // The mask covers only the box. The leads end on its edges at -40 and 40, so drawing them
  // beforehand loses nothing.
  DrawMaskedRect(-40, -15, 80, 30, s, t);
}

// Paints no white area in either placement mode, and its box is 28 high where DrawResistorBox has
// 30.
void DrawResistorBoxPlain(LineSpec s, OutputTarget t) {
  DrawPartRect(-40, -14, 80, 28, s, t);
  L(-60, 0, 20, 0, s, t);
  L(40, 0, 20, 0, s, t);
}

void DrawResistorZigzag(LineSpec s, OutputTarget t) {
  DrawPartPolyline4(-60, 0, -36, 0, -30, 14, -18, -14, s, t);
  DrawPartPolyline4(-18, -14, -6, 14, 6, -14, 18, 14, s, t);
  DrawPartPolyline3(18, 14, 30, -14, 36, 0, s, t);
  // This primitive takes absolute end points, unlike L: the lead runs from x 36 to x 60.
  DrawPartLine(36, 0, 60, 0, s, t);
}

void DrawCoilArcs(LineSpec s, OutputTarget t) {
  MaskWireH(t);
  // Four half circles at a pitch of 30 cover -60..60. Each ends where its neighbour begins: for i
  // = 0 the ends are -30 and -60, for i = 1 they are 0 and -30.
  for (int32_t i = 0; i < 4; ++i) DrawPartArc(30 * i - 60, -15, 31, 31, 30 * i - 30, 0, 30 * i - 60, 0, s, t);
}

void DrawTransformerArcs(LineSpec s, OutputTarget t) {
  for (int32_t i = 0; i < 4; ++i) DrawPartArc(30 * i - 60, 10, 31, 31, 30 * i - 30, 25, 30 * i - 60, 25, s, t);
  // Start and end are passed in the opposite order to the row above, so the two rows bulge in
  // opposite directions.
  for (int32_t i = 0; i < 4; ++i) DrawPartArc(30 * i - 60, -40, 31, 31, 30 * i - 60, -25, 30 * i - 30, -25, s, t);
}

void DrawCapacitorV(LineSpec s, OutputTarget t) {
  MaskWireV(t);
  L(0, -60, 0, 52, s, t);
  L(0, 8, 0, 52, s, t);
  L(-25, -8, 50, 0, s, t);
  L(-25, 8, 50, 0, s, t);
}

void DrawCapacitorCurvedV(LineSpec s, OutputTarget t) {
  MaskWireV(t);
  L(0, -60, 0, 52, s, t);
  // The lead starts at 6 rather than 8 to touch the crown of the curved plate, whose middle point
  // is (0,6).
  L(0, 6, 0, 54, s, t);
  L(-25, -8, 50, 0, s, t);
  DrawPartArc3P(-25, 13, 0, 6, 25, 13, s, t);
}

void DrawCapacitorThickH(LineSpec s, OutputTarget t) {
  // Only the width depends on DetailSize; the left edges stay at -10 and 6, so a larger value
  // thickens both plates to the right.
  FillPartRect(-10, -20, 4 + DetailSize(4), 40, s, t);
  FillPartRect(6, -20, 4 + DetailSize(4), 40, s, t);
  L(-60, 0, 50, 0, s, t);
  L(10, 0, 50, 0, s, t);
}

void DrawCapacitorH(LineSpec s, OutputTarget t) {
  L(-10, -20, 0, 40, s, t);
  L(10, -20, 0, 40, s, t);
  L(-60, 0, 50, 0, s, t);
  L(10, 0, 50, 0, s, t);
}

// ---- lamps, map and piping bodies ------------------------------------------------

void DrawLampLetter(char letter, OutputTarget t) { Lamp(letter, Main(), t); }
void DrawLampLetterSub(char letter, OutputTarget t) { Lamp(letter, Sub(), t); }

void DrawLetterN(OutputTarget t) { DrawPartPolyline4(-6, -44, -6, -58, 6, -44, 6, -59, Main(), t); }

void DrawValveBody(OutputTarget t) {
  const LineSpec m = Main();
  MaskWireH(t);
  L(-60, 0, 20, 0, m, t);
  L(40, 0, 20, 0, m, t);
  DrawPartPolyline4(0, 0, -40, -25, -40, 25, 0, 0, m, t);
  DrawPartPolyline4(0, 0, 40, -25, 40, 25, 0, 0, m, t);
}

void DrawActuatedValveBody(OutputTarget t) {
  // The valve goes first because it masks the wire, and that band would cut the lower end of the
  // stem. The actuator circle spans -90..-30, so the symbol rises above the usual cell.
  DrawValveBody(t);
  L(0, -30, 0, 30, Main(), t);
  DrawPartCircle(0, -60, 30, Main(), t);
}

void DrawGaugeBody(OutputTarget t) {
  const LineSpec m = Main();
  MaskWireH(t);
  L(-60, 0, 120, 0, m, t);
  L(0, -25, 0, 25, m, t);
  L(-20, -6, 0, 12, m, t);
  L(20, -6, 0, 12, m, t);
  L(-6, -14, 12, 0, m, t);
  // The dial spans -75..-25, resting on the top of the stem and reaching above the cell.
  DrawPartCircle(0, -50, 25, m, t);
}

void DrawCleanoutBody(OutputTarget t) {
  const LineSpec m = Main();
  MaskWireH(t);
  L(-60, 0, 30, 0, m, t);
  L(-44, -12, 0, 24, m, t);
  DrawPartCircle(0, 0, 30, m, t);
}

// ---- parametric drawings -----------------------------------------------------------

void DrawRegulatorSymbol(OutputTarget t, int32_t series, std::string_view typeText) {
  SetRegulatorName(typeText);
  const LineSpec m = Main();
  MaskWireH(t);
  DrawPartRect(-54, -40, 108, 80, m, t);
  L(-60, 0, 6, 0, m, t);
  L(54, 0, 6, 0, m, t);
  L(0, 40, 0, 20, m, t);
  Ch(-48, -10, 8, 20, 'I', t);
  Ch(38, -10, 8, 20, 'O', t);
  Ch(-6, 18, 8, 20, 'C', t);
  Ch(-34, -18, 16, 32, '7', t);
  if (series == 78) Ch(-18, -18, 16, 32, '8', t);
  else if (series == 79) Ch(-18, -18, 16, 32, '9', t);
}

void DrawRegulatorPackage(OutputTarget t, int32_t, std::string_view typeText) {
  SetRegulatorName(typeText);
  const LineSpec m = Main();
  MaskWireH(t);
  DrawPartRect(-40, -50, 80, 60, m, t);
  // The outer leads leave the bottom edge and bend sideways, so the connections lie at (-60,30),
  // (0,60) and (60,30), not on the wire line y 0.
  DrawPartPolyline3(-60, 30, -20, 30, -20, 10, m, t);
  L(0, 10, 0, 50, m, t);
  DrawPartPolyline3(20, 10, 20, 30, 60, 30, m, t);
  Ch(-22, -10, 8, 18, 'I', t);
  Ch(-6, -10, 8, 18, 'C', t);
  Ch(14, -10, 8, 18, 'O', t);
  Ch(-32, -46, 16, 32, '7', t);
  Ch(-16, -46, 16, 32, '8', t);
}

// The corner stays fixed near the origin and the body grows right and down with the pin count. For
// 64 pins, n is 16 per side and c is 480, so the body covers -50..440 and the right-hand pins
// start at c - 40 = 440. A remainder after division by 4 is dropped: 66 pins draw like 64.
void DrawQfpBody(int32_t pins, OutputTarget t) {
  // No package has more than 400 pins; a larger count draws as 400.
  const int32_t n = std::min(pins, 400) / 4;
  const int32_t c = 30 * n;
  DrawPartCircle(-35, -35, 10, kBlackWidth1, t);
  DrawPartRect(-50, -50, c + 10, c + 10, Main(), t);
  if (pins < 4) return;
  for (int32_t k = 0; k < n; ++k) {
    // Pins run from -30 to c - 60, which leaves 20 units between the first and last pin and the
    // body's corners.
    const int32_t f = 30 * k - 30;
    L(-60, f, 10, 0, Main(), t);
    L(c - 40, f, 10, 0, Main(), t);
    L(f, -60, 0, 10, Main(), t);
    L(f, c - 40, 0, 10, Main(), t);
  }
}

// n is the number of pins per side. The height is not derived from n, so the caller has to pass
// one that fits: the last tab ends at y0 + 30 * n - 10, and h = 30 * n gives equal margins of 10.
void DrawDualInLinePackage(int32_t n, int32_t xL, int32_t w, int32_t y0, int32_t h, OutputTarget t) {
  const LineSpec m = Parts.MainLineSpec;
  const int32_t xR = xL + w, y1 = y0 + 10;
  DrawPartRect(xL, y0, w, h, m, t);
  DrawPartCircle(xL + 20, y0 + 15, 10, kBlackWidth1, t);
  // Each offset is taken from the previous point, giving a three-sided tab that is closed by the
  // edge of the body.
  for (int32_t i = 0; i < n; ++i) DrawPartPolyline4Rel(xL, y1 + 30 * i, -10, 0, 0, 10, 10, 0, m, t);
  for (int32_t i = 0; i < n; ++i) DrawPartPolyline4Rel(xR, y1 + 30 * i, 10, 0, 0, 10, -10, 0, m, t);
}

// Three decades of 40 units run along x, with linear divisions along y. The drawing also replaces
// the shared part name.
void DrawSemilogPaperX(int32_t divisions, OutputTarget t) {
  static const std::string kName = sjis::FromUtf8("X軸片対数グラフ");
  Parts.PartName = kName;
  if (divisions < 1) divisions = 1;  // a division count of 0 would divide by zero
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t off : kLogOffsets) L(40 * i - 60 + off, -60, 0, 120, Sub(), t);
  // Three decades need four boundary lines, -60, -20, 20 and 60, hence the inclusive limit.
  for (int32_t i = 0; i <= 3; ++i) L(40 * i - 60, -60, 0, 120, Main(), t);
  // The step is an integer, so a divisor of 120 puts the last line exactly on the edge: 10
  // divisions give a step of 12 and end at 60.
  for (int32_t j = 0; j <= divisions; ++j) L(-60, (120 / divisions) * j - 60, 120, 0, Main(), t);
}

void DrawSemilogPaperY(int32_t divisions, OutputTarget t) {
  static const std::string kName = sjis::FromUtf8("Y軸片対数グラフ");
  Parts.PartName = kName;
  if (divisions < 1) divisions = 1;
  // Subtracting makes the decades climb from the bottom edge, since y grows downward: in the first
  // decade the ruling for 2 lies at 60 - 12 = 48.
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t off : kLogOffsets) L(-60, 60 - 40 * i - off, 120, 0, Sub(), t);
  for (int32_t i = 0; i <= 3; ++i) L(-60, 40 * i - 60, 120, 0, Main(), t);
  for (int32_t j = 0; j <= divisions; ++j) L((120 / divisions) * j - 60, -60, 0, 120, Main(), t);
}

// ---- the table of names -------------------------------------------------------------

namespace {

// The lookup name is the function's own identifier turned into text, so renaming a function listed
// this way also changes the name by which it is found.
#define NOARG(fn) \
  { #fn, 0, false, false, [](const int32_t*, std::string_view, LineSpec, OutputTarget t) { fn(t); } }
#define SPEC(fn) \
  { #fn, 0, false, true, [](const int32_t*, std::string_view, LineSpec s, OutputTarget t) { fn(s, t); } }

// A row holds the name, the number of integers read, whether text is used, whether the pen is
// used, and the wrapper. The wrappers index the array without checking its length, so the count
// must equal the highest index used plus one, and callers must supply that many values.
const SubDrawingInfo kSubDrawings[] = {
    NOARG(MaskWireH),
    NOARG(MaskWireV),
    NOARG(MaskWireVDouble),
    NOARG(DrawWireGapH100),
    NOARG(DrawWireGapH80),
    NOARG(DrawWireGapH50),
    NOARG(DrawWireGapH36),
    {"DrawMaskedCircle", 3, false, true,
     [](const int32_t* a, std::string_view, LineSpec s, OutputTarget t) { DrawMaskedCircle(a[0], a[1], a[2], s, t); }},
    {"DrawMaskedRect", 4, false, true,
     [](const int32_t* a, std::string_view, LineSpec s, OutputTarget t) {
       DrawMaskedRect(a[0], a[1], a[2], a[3], s, t);
     }},
    NOARG(DrawTerminalCirclesV),
    NOARG(DrawTerminalCirclesVAllSub),
    NOARG(DrawTerminalCirclesVSub),
    NOARG(DrawDrawoutMarkLower),
    NOARG(DrawDrawoutMarkUpper),
    NOARG(DrawTwoBlockCoilTop),
    NOARG(DrawTwoBlockCoilBottom),
    NOARG(DrawThreeWindingCoils),
    NOARG(DrawTwoWindingCoils),
    NOARG(DrawTwoWindingCoils3To3),
    NOARG(DrawTwoWindingCoils2To2),
    NOARG(DrawTwoWindingCoils2To3),
    {"DrawStarMark", 2, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawStarMark(a[0], a[1], t); }},
    {"DrawDeltaMark", 2, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawDeltaMark(a[0], a[1], t); }},
    {"DrawDigitThree", 2, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawDigitThree(a[0], a[1], t); }},
    NOARG(DrawOrGateBody),
    NOARG(DrawJfetBody),
    NOARG(DrawMosfetBody),
    NOARG(DrawMosfetBodyNoCircle),
    NOARG(DrawDualGateMosfetBody),
    NOARG(DrawThyristorBody),
    NOARG(DrawTriacBody),
    NOARG(DrawFilterBox),
    NOARG(DrawTubeEnvelope),
    {"DrawTubeGrid", 4, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawTubeGrid(a[0], a[1], a[2], a[3], t); }},
    SPEC(DrawSegmentA),
    SPEC(DrawSegmentB),
    SPEC(DrawSegmentC),
    SPEC(DrawSegmentD),
    SPEC(DrawSegmentE),
    SPEC(DrawSegmentF),
    SPEC(DrawSegmentG),
    SPEC(DrawSegmentDot),
    SPEC(DrawResistorBox),
    SPEC(DrawResistorBoxPlain),
    SPEC(DrawResistorZigzag),
    SPEC(DrawCoilArcs),
    SPEC(DrawTransformerArcs),
    SPEC(DrawCapacitorV),
    SPEC(DrawCapacitorCurvedV),
    SPEC(DrawCapacitorThickH),
    SPEC(DrawCapacitorH),
    {"DrawLampLetter", 0, true, false,
     [](const int32_t*, std::string_view s, LineSpec, OutputTarget t) { DrawLampLetter(s.empty() ? ' ' : s[0], t); }},
    {"DrawLampLetterSub", 0, true, false,
     [](const int32_t*, std::string_view s, LineSpec, OutputTarget t) {
       // Reading the first character of an empty view is undefined, so empty text draws a blank in
       // its place; further characters are ignored.
       DrawLampLetterSub(s.empty() ? ' ' : s[0], t);
     }},
    NOARG(DrawLetterN),
    NOARG(DrawValveBody),
    NOARG(DrawActuatedValveBody),
    NOARG(DrawGaugeBody),
    NOARG(DrawCleanoutBody),
    {"DrawRegulatorSymbol", 1, true, false,
     [](const int32_t* a, std::string_view s, LineSpec, OutputTarget t) { DrawRegulatorSymbol(t, a[0], s); }},
    {"DrawRegulatorPackage", 1, true, false,
     [](const int32_t* a, std::string_view s, LineSpec, OutputTarget t) { DrawRegulatorPackage(t, a[0], s); }},
    {"DrawQfpBody", 1, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawQfpBody(a[0], t); }},
    {"DrawDualInLinePackage", 5, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) {
       // The integers follow the function's own order of count, left, width, top, height, unlike
       // the x, y, width, height order of DrawMaskedRect.
       DrawDualInLinePackage(a[0], a[1], a[2], a[3], a[4], t);
     }},
    {"DrawSemilogPaperX", 1, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawSemilogPaperX(a[0], t); }},
    {"DrawSemilogPaperY", 1, false, false,
     [](const int32_t* a, std::string_view, LineSpec, OutputTarget t) { DrawSemilogPaperY(a[0], t); }},
};

#undef NOARG
#undef SPEC

}  // namespace

// The list is built on the first call and then kept, so the returned reference stays valid. It
// holds pointers to entries defined outside the table above.
const std::vector<const SubDrawingInfo*>& CodeSubDrawings() {
  static const std::vector<const SubDrawingInfo*> list = {&kRuledTablePieceInfo};
  return list;
}

// The match is exact and case-sensitive. The table is searched before the extra list, so on a
// duplicate name the table's entry wins. The result points to an existing entry that the caller
// must not free, and it is null for an unknown name.
const SubDrawingInfo* FindSubDrawing(std::string_view name) {
  for (const SubDrawingInfo& s : kSubDrawings)
    if (name == s.name) return &s;
  for (const SubDrawingInfo* s : CodeSubDrawings())
    if (name == s->name) return s;
  return nullptr;
}

}  // namespace parts
