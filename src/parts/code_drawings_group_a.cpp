/*
 * Draws composite symbols in code and registers each under its part number: switch sets with relay
 * and sensors, breaker protection sets, polar grids and solar panels. A switch set's number is
 * split at compile time into a table row and a style; the row gives the contents and heights, the
 * style picks the piece functions. Each piece draws around an origin passed to it, and the lead
 * ends are matched so that neighbouring pieces meet. The line specs and the part name live in the
 * shared Parts state, which is read or written at drawing time. The compact sets also stretch and
 * shift leads through the shared PasAdjust, which must be back at its defaults before anything
 * else draws.
 */
#include "parts/code_drawings_group_a.h"

#include "parts/part_primitives.h"
#include "parts/part_targets.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace parts {

namespace {

// Read afresh at each call, so a drawing follows the specs in force when it runs, not those at
// registration.
LineSpec Main() { return Parts.MainLineSpec; }
LineSpec Sub() { return Parts.SubLineSpec; }

void L(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LineSpec s, OutputTarget t) {
  DrawPartLine(x1, y1, x2, y2, s, t);
}
void P3(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec s, OutputTarget t) {
  DrawPartPolyline3(x1, y1, x2, y2, x3, y3, s, t);
}
void P4(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4, LineSpec s,
        OutputTarget t) {
  DrawPartPolyline4(x1, y1, x2, y2, x3, y3, x4, y4, s, t);
}
// Arc of the 24 x 24 box at (x, y).
void Arc24(int32_t x, int32_t y, int32_t xs, int32_t ys, int32_t xe, int32_t ye, LineSpec s, OutputTarget t) {
  // The first point is the start and the second the end, and their order picks the half. Top to
  // bottom gives the left half of the circle, bottom to top the right half, as VtArcs uses them.
  DrawPartArc(x, y, 24, 24, xs, ys, xe, ye, s, t);
}
void Letter(int32_t x, int32_t y, int32_t w, int32_t h, char c, OutputTarget t) {
  // The cast keeps a character above 127 from turning into a negative code.
  DrawPartChar(0, x, y, w, h, 0, static_cast<unsigned char>(c), 0, 92, 0, t);
}
// The junction dot of the PAS pieces.
void Dot(int32_t x, int32_t y, OutputTarget t) { FillPartCircle(x, y, 6 + DetailSize(4), Main(), t); }

// Sets PartName from a UTF-8 literal, converted once per call site.
#define SET_NAME(utf8)                                    \
  do {                                                    \
    static const std::string kName = sjis::FromUtf8(utf8); \
    Parts.PartName = kName;                               \
  } while (false)

// Round to nearest, halves to even.
int32_t R(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

// ---------------------------------------------------------------- PAS pieces

void DrawPasSwitchJis1(int32_t x, int32_t y, OutputTarget t) {
  // PasCompactDelta lengthens the lower lead. In a compact set with the ZCT on the source side the
  // switch sits at y = 75 with a delta of 45, so the lead ends at 75 + 60 + 45 = 180, the bottom
  // edge of the frame.
  const int32_t d = PasAdjust.PasCompactDelta;
  L(x, y - 60, x, y - 45, Main(), t);
  FillPartQuad(x - 30, y - 20, x - 44, y - 12, x - 35, y + 4, x - 22, y - 3, Main(), t);
  P3(x - 40, y - 40, x, y + 40, x, y + 60 + d, Main(), t);
  L(x - 10, y - 45, x + 10, y - 45, Main(), t);
  DrawPartCircle(x, y - 35, 10, Main(), t);
}

// Style (1) without the filled quadrilateral on the blade; a change to the shared lines has to be
// made in both.
void DrawPasSwitchJis2(int32_t x, int32_t y, OutputTarget t) {
  const int32_t d = PasAdjust.PasCompactDelta;
  L(x, y - 60, x, y - 45, Main(), t);
  P3(x - 40, y - 40, x, y + 40, x, y + 60 + d, Main(), t);
  L(x - 10, y - 45, x + 10, y - 45, Main(), t);
  DrawPartCircle(x, y - 35, 10, Main(), t);
}

// Both contacts are circles of radius 10 at 30 above and below the centre, so the leads stop at
// 40. The lower lead takes the same compact extension as in the other styles.
void DrawPasSwitchJis3(int32_t x, int32_t y, OutputTarget t) {
  const int32_t d = PasAdjust.PasCompactDelta;
  L(x, y - 60, x, y - 40, Main(), t);
  L(x, y + 40, x, y + 60 + d, Main(), t);
  DrawPartCircle(x, y - 30, 10, Main(), t);
  DrawPartCircle(x, y + 30, 10, Main(), t);
  L(x + 40, y - 30, x, y + 20, Main(), t);
  P4(x + 40, y - 30, x + 35, y - 32, x + 30, y - 31, x + 26, y - 29, Main(), t);
  P4(x + 26, y - 29, x + 25, y - 25, x + 25, y - 20, x + 28, y - 16, Main(), t);
  L(x + 10, y - 3, x + 20, y + 2, Main(), t);
}

namespace {
// The shift moves the start and the delta shortens the line, so that it fits the switch lead.
// Source side, y = -15, shift 15, delta 45: from -60 to 15, where the switch at 75 begins. Load
// side, y = 80, shift 40, delta 0: from 60, where the switch at 0 ends, to 180.
void ZctThroughLine(int32_t x, int32_t y, OutputTarget t) {
  DrawPartLineRel(x, y - 60 + PasAdjust.PasZctLineShift, 0, 120 - PasAdjust.PasCompactDelta, Main(), t);
}
}  // namespace

// In all three styles the secondary lead ends at x + 180. The sets put the relay at x = 240 with a
// half width of 60, so the lead meets its left edge.
void DrawPasZctJis1(int32_t x, int32_t y, OutputTarget t) {
  ZctThroughLine(x, y, t);
  DrawPartCircle(x, y, 30, Sub(), t);
  L(x + 30, y, x + 180, y, Sub(), t);
  L(x - 8, y + 10, x + 8, y, Main(), t);
  Letter(x + 4, y - 20, 16, 20, '3', t);
}

void DrawPasZctJis2(int32_t x, int32_t y, OutputTarget t) {
  Arc24(x - 32, y - 24, x - 20, y - 24, x - 20, y, Sub(), t);
  Arc24(x - 32, y, x - 20, y, x - 20, y + 24, Sub(), t);
  L(x - 20, y - 24, x + 30, y - 24, Sub(), t);
  L(x - 20, y, x + 180, y, Sub(), t);
  L(x - 20, y + 24, x + 30, y + 24, Sub(), t);
  L(x - 12, y - 32, x - 12, y + 32, Sub(), t);
  L(x + 12, y - 32, x + 12, y + 32, Sub(), t);
  ZctThroughLine(x, y, t);
}

void DrawPasZctJis3(int32_t x, int32_t y, OutputTarget t) {
  P3(x + 20, y - 24, x - 20, y - 12, x + 20, y, Sub(), t);
  P3(x + 20, y, x - 20, y + 12, x + 20, y + 24, Sub(), t);
  L(x - 10, y - 32, x - 10, y + 32, Main(), t);
  L(x + 10, y - 32, x + 10, y + 32, Main(), t);
  ZctThroughLine(x, y, t);
  L(x + 20, y, x + 180, y, Sub(), t);
}

// Inside the box stand a slanted stroke with two bars, an open arrowhead and an earth sign whose
// bars shrink from 26 to 20 to 14.
void DrawGrRelayBox(int32_t x, int32_t y, OutputTarget t) {
  const LineSpec s = Sub();
  DrawPartRect(x - 60, y - 30, 120, 60, s, t);
  L(x - 35, y - 18, x - 25, y - 18, s, t);
  L(x - 40, y + 18, x - 30, y + 18, s, t);
  L(x - 35, y + 18, x - 30, y - 18, s, t);
  P3(x + 13, y - 15, x + 43, y, x + 13, y + 15, s, t);
  L(x - 5, y - 18, x - 5, y + 5, s, t);
  L(x - 18, y + 5, x + 8, y + 5, s, t);
  L(x - 15, y + 12, x + 5, y + 12, s, t);
  L(x - 12, y + 19, x + 2, y + 19, s, t);
}

// The signs of DrawGrRelayBox are moved up and the earth sign is squeezed, which leaves room for
// the arrow along y + 20.
void DrawDgrRelayBox(int32_t x, int32_t y, OutputTarget t) {
  const LineSpec s = Sub();
  DrawPartRect(x - 60, y - 30, 120, 60, s, t);
  L(x - 35, y - 22, x - 25, y - 22, s, t);
  L(x - 40, y + 10, x - 30, y + 10, s, t);
  L(x - 35, y + 10, x - 30, y - 22, s, t);
  P3(x + 13, y - 20, x + 43, y - 5, x + 13, y + 10, s, t);
  L(x - 5, y - 22, x - 5, y - 2, s, t);
  L(x - 18, y - 2, x + 8, y - 2, s, t);
  L(x - 15, y + 4, x + 5, y + 4, s, t);
  L(x - 12, y + 10, x + 2, y + 10, s, t);
  L(x - 45, y + 13, x - 45, y + 27, s, t);
  L(x - 45, y + 20, x + 40, y + 20, s, t);
  P3(x + 20, y + 15, x + 30, y + 20, x + 20, y + 25, s, t);
}

namespace {
void LetterBox(int32_t x, int32_t y, char first, OutputTarget t) {
  DrawPartRect(x - 60, y - 30, 120, 60, Sub(), t);
  Letter(x - 34, y - 23, 16, 45, first, t);
  Letter(x - 10, y - 23, 16, 45, 'G', t);
  Letter(x + 15, y - 23, 16, 45, 'R', t);
}
}  // namespace

void DrawHgrLetterBox(int32_t x, int32_t y, OutputTarget t) { LetterBox(x, y, 'H', t); }
void DrawDgrLetterBox(int32_t x, int32_t y, OutputTarget t) { LetterBox(x, y, 'D', t); }

// Mode 0 leads out at y + 40 and mode 1 at y - 40, both to x + 240; any other mode draws no
// leader. DrawNormalSet repeats the 40 for the line up to the relay, so the two must change
// together.
void DrawPasZpd(int32_t mode, int32_t x, int32_t y, OutputTarget t) {
  Dot(x, y, t);
  Dot(x + 120, y, t);
  L(x, y, x + 45, y, Main(), t);
  L(x + 75, y, x + 120, y, Main(), t);
  L(x + 45, y - 20, x + 45, y + 20, Main(), t);
  L(x + 75, y - 20, x + 75, y + 20, Main(), t);
  if (mode == 0) P3(x + 60, y - 30, x + 60, y + 40, x + 240, y + 40, Sub(), t);
  else if (mode == 1) P3(x + 60, y + 30, x + 60, y - 40, x + 240, y - 40, Sub(), t);
}

// The leader is 15 from the centre line instead of 40, which DrawCompactSet repeats. The dots are
// 90 apart, so at x = 0 the second one falls on the right edge of the compact frame.
void DrawPasZpdCompact(int32_t mode, int32_t x, int32_t y, OutputTarget t) {
  Dot(x, y, t);
  Dot(x + 90, y, t);
  L(x, y, x + 35, y, Main(), t);
  L(x + 55, y, x + 90, y, Main(), t);
  L(x + 35, y - 10, x + 35, y + 10, Main(), t);
  L(x + 55, y - 10, x + 55, y + 10, Main(), t);
  if (mode == 0) P3(x + 45, y - 15, x + 45, y + 15, x + 240, y + 15, Sub(), t);
  else if (mode == 1) P3(x + 45, y + 15, x + 45, y - 15, x + 240, y - 15, Sub(), t);
}

// The dots are 60 either side of the centre. Placed at x = -60 they fall on the frame at -120 and
// on the main line at 0.
void DrawPasLa(int32_t x, int32_t y, OutputTarget t) {
  DrawPartRect(x - 45, y - 22, 90, 44, Main(), t);
  L(x - 60, y, x - 45, y, Main(), t);
  L(x + 10, y, x + 60, y, Main(), t);
  P3(x + 25, y - 10, x + 10, y, x + 25, y + 10, Main(), t);
  Dot(x - 60, y, t);
  Dot(x + 60, y, t);
}

// The half span is 45 here, so at x = -45 the dots reach the compact frame at -90 and the main
// line at 0.
void DrawPasLaCompact(int32_t x, int32_t y, OutputTarget t) {
  DrawPartRect(x - 30, y - 16, 60, 32, Main(), t);
  L(x - 45, y, x - 30, y, Main(), t);
  L(x + 8, y, x + 45, y, Main(), t);
  P3(x + 22, y - 6, x + 10, y, x + 22, y + 6, Main(), t);
  Dot(x - 45, y, t);
  Dot(x + 45, y, t);
}

namespace {
// The windings of the style (2) VTs: primary right halves, secondary left halves.
void VtArcs(int32_t x, int32_t y, OutputTarget t) {
  Arc24(x - 30, y - 24, x - 18, y, x - 18, y - 24, Main(), t);
  Arc24(x - 30, y, x - 18, y + 24, x - 18, y, Main(), t);
  Arc24(x + 5, y - 24, x + 17, y - 24, x + 17, y, Main(), t);
  Arc24(x + 5, y, x + 17, y, x + 17, y + 24, Main(), t);
}
// The windings of the style (3) VTs, the secondary at x + w.
void VtZigzags(int32_t x, int32_t y, int32_t w, OutputTarget t) {
  // The secondary winding lies between x + w - 20 and x + w, so the caller's secondary lead has to
  // start at w - 20: 8 for w = 28 and 3 for w = 23.
  P4(x - 28, y - 30, x - 8, y - 20, x - 28, y - 10, x - 8, y, Main(), t);
  P4(x - 8, y, x - 28, y + 10, x - 8, y + 20, x - 28, y + 30, Main(), t);
  P4(x + w, y - 30, x + w - 20, y - 20, x + w, y - 10, x + w - 20, y, Main(), t);
  P4(x + w - 20, y, x + w, y + 10, x + w - 20, y + 20, x + w, y + 30, Main(), t);
}
// Main lead, sub secondary and dot of a VT piece.
void VtLeads(int32_t x, int32_t y, int32_t lead1, int32_t lead2, int32_t sec1, int32_t sec2, OutputTarget t) {
  // The offsets count from the centre of the piece. x + lead1 has to land on the main line at 0
  // and x + sec2 on the relay column at 240: a piece drawn at 60 uses -60 and 180, one drawn at 45
  // uses -45 and 195.
  L(x + lead1, y, x + lead2, y, Main(), t);
  L(x + sec1, y, x + sec2, y, Sub(), t);
  Dot(x + lead1, y, t);
}
}  // namespace

void DrawPasVtJis1(int32_t x, int32_t y, OutputTarget t) {
  // The leads stop at the circles: -20 - 25 = -45 on the left and 15 + 25 = 40 on the right. A new
  // radius or centre needs new offsets below.
  DrawPartCircle(x - 20, y, 25, Main(), t);
  DrawPartCircle(x + 15, y, 25, Main(), t);
  VtLeads(x, y, -60, -45, 40, 180, t);
}
void DrawPasVtJis1Compact(int32_t x, int32_t y, OutputTarget t) {
  DrawPartCircle(x - 30, y, 15, Main(), t);
  DrawPartCircle(x - 10, y, 15, Main(), t);
  VtLeads(x, y, -60, -45, 5, 180, t);
}
void DrawPasVtJis2(int32_t x, int32_t y, OutputTarget t) {
  VtArcs(x, y, t);
  VtLeads(x, y, -60, -18, 17, 180, t);
}
void DrawPasVtJis2Compact(int32_t x, int32_t y, OutputTarget t) {
  VtArcs(x, y, t);
  VtLeads(x, y, -45, -18, 17, 195, t);
}
void DrawPasVtJis3(int32_t x, int32_t y, OutputTarget t) {
  VtZigzags(x, y, 28, t);
  VtLeads(x, y, -60, -8, 8, 180, t);
}
void DrawPasVtJis3Compact(int32_t x, int32_t y, OutputTarget t) {
  VtZigzags(x, y, 23, t);
  VtLeads(x, y, -45, -8, 3, 195, t);
}

// ---------------------------------------------------------------- PAS sets

namespace {

// The row supplies the name, the order of ZCT and switch and the kind of relay. Whether LA, VT and
// ZPD are drawn depends on the heights in kNormal and kCompact, so the three tables have to be
// kept in step, row by row.
struct PasCombination {
  const char* name;  // UTF-8
  bool sourceSide;   // ZCT on the source side
  bool dgr;          // DGR relay (else HGR)
  bool zpd, la, vt;
};

// k = 0..23: normal numbers 401 + 3k + (style - 1), compact + 7600.
constexpr PasCombination kCombinations[24] = {
    {"ZCT一次側+HGR+LA+VT", true, false, false, true, true},
    {"ZCT一次側+HGR+VT", true, false, false, false, true},
    {"ZCT一次側+HGR+LA", true, false, false, true, false},
    {"ZCT一次側+HGR", true, false, false, false, false},
    {"ZCT二次側+HGR+LA+VT", false, false, false, true, true},
    {"ZCT二次側+HGR+VT", false, false, false, false, true},
    {"ZCT二次側+HGR+LA", false, false, false, true, false},
    {"ZCT二次側+HGR", false, false, false, false, false},
    {"ZCT一次側+ZPC+DGR+LA+VT", true, true, true, true, true},
    {"ZCT一次側+DGR+LA+VT", true, true, false, true, true},
    {"ZCT一次側+ZPC+DGR+VT", true, true, true, false, true},
    {"ZCT一次側+ZPC+DGR+LA", true, true, true, true, false},
    {"ZCT一次側+DGR+VT", true, true, false, false, true},
    {"ZCT一次側+DGR+LA", true, true, false, true, false},
    {"ZCT一次側+ZPC+DGR", true, true, true, false, false},
    {"ZCT一次側+DGR", true, true, false, false, false},
    {"ZCT二次側+ZPC+DGR+LA+VT", false, true, true, true, true},
    {"ZCT二次側+DGR+LA+VT", false, true, false, true, true},
    {"ZCT二次側+ZPC+DGR+VT", false, true, true, false, true},
    {"ZCT二次側+ZPC+DGR+LA", false, true, true, true, false},
    {"ZCT二次側+DGR+VT", false, true, false, false, true},
    {"ZCT二次側+DGR+LA", false, true, false, true, false},
    {"ZCT二次側+ZPC+DGR", false, true, true, false, false},
    {"ZCT二次側+DGR", false, true, false, false, false},
};

// The rows with neither LA, VT nor ZPD. Both place tables hold empty entries for them.
bool RelayOnly(int k) { return k == 3 || k == 7 || k == 15 || k == 23; }

// Heights of the LA, the VT and the ZPD in a normal set; 0 where the set has none.
struct NormalPlace {
  // Because 0 means absent, no piece can be placed at height 0. zpdMode goes straight to
  // DrawPasZpd and matters just where zpd is set.
  int32_t la, vt, zpd, zpdMode;
};
// The mode has to leave the leader below the relay. In row 16 the relay ends at 150 and the ZPD is
// at 180: mode 0 puts the leader at 220, whereas mode 1 would put it at 140, above the relay's
// lower edge.
constexpr NormalPlace kNormal[24] = {
    {240, 240, 0, 0}, {0, 240, 0, 0},     {240, 0, 0, 0},     {},  //
    {240, 240, 0, 0}, {0, 240, 0, 0},     {240, 0, 0, 0},     {},  //
    {200, 260, 200, 1}, {200, 260, 0, 0}, {0, 260, 200, 1},   {240, 0, 240, 1},
    {0, 260, 0, 0},   {200, 0, 0, 0},     {0, 0, 240, 1},     {},  //
    {180, 260, 180, 0}, {180, 260, 0, 0}, {0, 260, 180, 0},   {240, 0, 240, 1},
    {0, 260, 0, 0},   {240, 0, 0, 0},     {0, 0, 240, 1},     {},
};

// Heights in a compact set, per style (1), (2), (3); styleOneVt: the set draws
// the style (1) compact VT whatever its style.
struct CompactPlace {
  // The arrays are indexed by style - 1. The ZPD height is shared by the three styles.
  int32_t la[3], vt[3];
  bool styleOneVt;
  int32_t zpd;
};
constexpr CompactPlace kCompact[24] = {
    {{135, 145, 145}, {135, 145, 145}, false, 0},
    {{0, 0, 0}, {135, 145, 145}, false, 0},
    {{140, 140, 140}, {0, 0, 0}, false, 0},
    {},
    {{135, 145, 145}, {135, 145, 145}, false, 0},
    {{0, 0, 0}, {135, 145, 145}, false, 0},
    {{140, 140, 140}, {0, 0, 0}, false, 0},
    {},
    {{120, 120, 120}, {120, 120, 120}, true, 160},
    {{140, 140, 145}, {140, 140, 145}, false, 0},
    {{0, 0, 0}, {120, 120, 120}, true, 160},
    {{140, 140, 140}, {0, 0, 0}, false, 140},
    {{0, 0, 0}, {135, 135, 140}, false, 0},
    {{140, 140, 140}, {0, 0, 0}, false, 0},
    {{0, 0, 0}, {0, 0, 0}, false, 150},
    {},
    {{140, 140, 140}, {120, 125, 125}, true, 160},
    {{140, 140, 140}, {140, 140, 140}, true, 0},
    {{0, 0, 0}, {120, 125, 125}, true, 160},
    {{150, 150, 150}, {0, 0, 0}, false, 150},
    {{0, 0, 0}, {140, 140, 140}, false, 0},
    {{150, 150, 150}, {0, 0, 0}, false, 0},
    {{0, 0, 0}, {0, 0, 0}, false, 150},
    {},
};

using Piece = void (*)(int32_t, int32_t, OutputTarget);

// Everything but 1 and 2 falls through to style (3), here and in the other selectors; PasSet
// produces just 1 to 3.
Piece SwitchPiece(int style) {
  return style == 1 ? DrawPasSwitchJis1 : style == 2 ? DrawPasSwitchJis2 : DrawPasSwitchJis3;
}
Piece ZctPiece(int style) { return style == 1 ? DrawPasZctJis1 : style == 2 ? DrawPasZctJis2 : DrawPasZctJis3; }
// Styles (1) and (2) share the boxes with signs; style (3) has the boxes with letters.
Piece RelayPiece(bool dgr, int style) {
  if (dgr) return style == 3 ? DrawDgrLetterBox : DrawDgrRelayBox;
  return style == 3 ? DrawHgrLetterBox : DrawGrRelayBox;
}
Piece VtPiece(int style) { return style == 1 ? DrawPasVtJis1 : style == 2 ? DrawPasVtJis2 : DrawPasVtJis3; }
Piece CompactVtPiece(int style) {
  return style == 1 ? DrawPasVtJis1Compact : style == 2 ? DrawPasVtJis2Compact : DrawPasVtJis3Compact;
}

// Puts both adjustment values back to 0 however the set's drawing ends.
struct PasAdjustReset {
  // The pieces are also used by the normal sets and by Part9, whose leads would be stretched or
  // shifted by values left over from a compact set.
  ~PasAdjustReset() { PasAdjust = PasAdjustState{}; }
};

// Expects PasAdjust at its defaults. The switch and the ZCT are 120 apart and each reaches 60 up
// and down, so together they cover the main line from -60 to 180 without a gap.
void DrawNormalSet(int k, int style, OutputTarget t) {
  const PasCombination& c = kCombinations[k];
  // Source side: ZCT at the top, switch below it; load side the other way.
  const int32_t zctY = c.sourceSide ? 0 : 120, switchY = c.sourceSide ? 120 : 0;
  const int32_t relayY = zctY, relayBottom = relayY + 30;
  SwitchPiece(style)(0, switchY, t);
  ZctPiece(style)(0, zctY, t);
  RelayPiece(c.dgr, style)(240, relayY, t);
  // A set with a relay alone is complete here; PasSet has already drawn its smaller frame, so the
  // larger one below must not follow.
  if (RelayOnly(k)) return;
  const NormalPlace& p = kNormal[k];
  if (p.zpd) {
    DrawPasZpd(p.zpdMode, 0, p.zpd, t);
    // Runs from the relay's lower edge to the height at which DrawPasZpd ends its leader at x =
    // 240. In row 8 that is from 30 to 200 - 40 = 160.
    L(240, relayBottom, 240, p.zpdMode == 1 ? p.zpd - 40 : p.zpd + 40, Sub(), t);
  }
  DrawPartRect(-120, -60, 240, 360, Main(), t);
  // Carries the main line from the end of the lower piece to the bottom of the frame at -60 + 360
  // = 300.
  L(0, 180, 0, 300, Main(), t);
  if (p.la) DrawPasLa(-60, p.la, t);
  if (p.vt) {
    VtPiece(style)(60, p.vt, t);
    if (p.zpd) {
      // The ZPD leader holds x = 240; the VT is joined on x = 270.
      L(270, relayBottom, 270, p.vt, Sub(), t);
      // The VT's own lead ends at 240, so this piece takes it on to 270. The relay box spans 180
      // to 300, hence both risers reach its lower edge.
      L(240, p.vt, 270, p.vt, Sub(), t);
    } else {
      L(240, relayBottom, 240, p.vt, Sub(), t);
    }
  }
}

void DrawCompactSet(int k, int style, OutputTarget t) {
  const PasCombination& c = kCombinations[k];
  const CompactPlace& p = kCompact[k];
  // Declared before the first change to PasAdjust, so its destructor runs after the last piece is
  // drawn.
  const PasAdjustReset reset;
  int32_t relayBottom;
  if (c.sourceSide) {
    // The delta stays set for the ZCT as well: it adds 45 to the switch's lower lead and takes 45
    // off the through line, which then ends at 15, where the switch begins.
    PasAdjust.PasCompactDelta = 45;
    SwitchPiece(style)(0, 75, t);
    PasAdjust.PasZctLineShift = 15;
    ZctPiece(style)(0, -15, t);
    // ZctThroughLine is the one reader of the shift, so it is needed just for the call before.
    PasAdjust.PasZctLineShift = 0;
    RelayPiece(c.dgr, style)(240, -15, t);
    relayBottom = 15;
  } else {
    SwitchPiece(style)(0, 0, t);
    // The ZCT at 80 would start its line at 20, over the switch that ends at 60; the shift of 40
    // moves the start to 60.
    PasAdjust.PasZctLineShift = 40;
    ZctPiece(style)(0, 80, t);
    PasAdjust.PasZctLineShift = 0;
    RelayPiece(c.dgr, style)(240, 80, t);
    relayBottom = 110;
  }
  const int s = style - 1;
  const int32_t vt = p.vt[s], la = p.la[s];
  if (vt) {
    // The style (1) piece has its main lead at -60 and so is drawn at 60, the other two have it at
    // -45 and are drawn at 45. Either way the dot falls on x = 0 and the secondary ends at 240.
    if (p.styleOneVt || style == 1) CompactVtPiece(1)(60, vt, t);
    else CompactVtPiece(style)(45, vt, t);
    L(240, relayBottom, 240, vt, Sub(), t);
  }
  if (la) DrawPasLaCompact(-45, la, t);
  DrawPartRect(-90, -60, 180, 240, Main(), t);
  if (p.zpd) {
    // The height of the leader that mode 1 of DrawPasZpdCompact draws: a ZPD at 160 has it at 145.
    const int32_t leader = p.zpd - 15;
    DrawPasZpdCompact(1, 0, p.zpd, t);
    if (vt) {
      // The VT holds x = 240; the ZPD leader is joined on x = 270.
      L(270, relayBottom, 270, leader, Sub(), t);
      L(240, leader, 270, leader, Sub(), t);
    } else {
      L(240, relayBottom, 240, leader, Sub(), t);
    }
  }
}

// Each part number gets its own function, since AddCode is given a function without a number to
// tell it what to draw. Numbers above 8000 are compact. 426 and 8026 both give index 25, hence row
// 25 / 3 = 8 and style 25 % 3 + 1 = 2.
template <int Number>
void PasSet(OutputTarget t) {
  constexpr bool compact = Number > 8000;
  constexpr int index = Number - (compact ? 8001 : 401);
  constexpr int k = index / 3, style = index % 3 + 1;
  SET_NAME(kCombinations[k].name);
  // These sets take the normal layout for either number, inside a frame that ends at 180, just
  // where the switch and ZCT end.
  if (RelayOnly(k)) {
    DrawPartRect(-90, -60, 180, 240, Main(), t);
    DrawNormalSet(k, style, t);
  } else if (compact) {
    DrawCompactSet(k, style, t);
  } else {
    DrawNormalSet(k, style, t);
  }
}

template <int... I>
void RegisterPasSets(PartLibrary& lib, std::integer_sequence<int, I...>) {
  (lib.AddCode(401 + I, PasSet<401 + I>), ...);
  // The compact number of a relay-only set is an alias of the normal one (data).
  ((RelayOnly(I / 3) ? false : lib.AddCode(8001 + I, PasSet<8001 + I>)), ...);
}

// ---------------------------------------------------------------- single PAS pieces

void Part9(OutputTarget t) {
  SET_NAME("自動引外し装置付き負荷開閉器");
  // The masking comes first so that the symbol is drawn over it.
  MaskWireV(t);
  DrawPasSwitchJis1(0, 0, t);
}

// Masks the same 120 by 60 area that the relay drawings then outline, so it has to be called
// before them.
void DrawRelayBox(OutputTarget t) { DrawMaskedRect(-60, -30, 120, 60, Sub(), t); }

void Part386(OutputTarget t) {
  SET_NAME("GR 地絡継電器 51G");
  DrawRelayBox(t);
  DrawGrRelayBox(0, 0, t);
}

void Part387(OutputTarget t) {
  SET_NAME("DGR 地絡方向継電器 67");
  DrawRelayBox(t);
  DrawDgrRelayBox(0, 0, t);
}

}  // namespace

// ---------------------------------------------------------------- protection sets

void DrawCbSetBreaker(OutputTarget t) {
  // The cross is centred on (0, -45), where the upper lead ends. The blade runs from (-40, -40) to
  // (0, 40), so its middle is at (-20, 0), the point where DashedTrip starts.
  L(0, -60, 0, -45, Main(), t);
  P3(-40, -40, 0, 40, 0, 60, Main(), t);
  L(-10, -55, 10, -35, Main(), t);
  L(-10, -35, 10, -55, Main(), t);
}

// The zigzag to the right of the box ends in a lead to (240, 90), the top edge of the relay box
// that Part487 and Part503 place around (240, 120).
void DrawCbSetBreakerBox(OutputTarget t) {
  DrawTerminalCirclesV(t);
  DrawPartRect(-30, -50, 60, 100, Main(), t);
  P4(60, -45, 80, -30, 60, -15, 80, 0, Sub(), t);
  P4(80, 0, 60, 15, 80, 30, 60, 45, Sub(), t);
  P4(60, 45, 60, 60, 240, 60, 240, 90, Sub(), t);
}

// In the three CT drawings the secondary lead stops at x + 60. The test terminal, or a plain line
// in the sets without it, goes on from 60 to the relay's edge at 180.
void DrawCtCircle(int32_t x, int32_t y, OutputTarget t) {
  L(x, y - 60, x, y + 60, Main(), t);
  DrawPartCircle(x, y, 30, Sub(), t);
  L(x + 30, y, x + 60, y, Sub(), t);
}

// The winding hangs down from y to y + 48 instead of being centred, which keeps its lead level
// with the relay.
void DrawCtArcs(int32_t x, int32_t y, OutputTarget t) {
  Arc24(x - 32, y, x - 20, y, x - 20, y + 24, Sub(), t);
  Arc24(x - 32, y + 24, x - 20, y + 24, x - 20, y + 48, Sub(), t);
  L(x - 20, y, x + 60, y, Sub(), t);
  L(x - 20, y + 24, x + 20, y + 24, Sub(), t);
  L(x - 20, y + 48, x + 20, y + 48, Sub(), t);
  L(x, y - 60, x, y + 60, Main(), t);
}

void DrawCtZigzag(int32_t x, int32_t y, OutputTarget t) {
  P4(x + 60, y, x + 20, y, x - 20, y + 12, x + 20, y + 24, Sub(), t);
  P3(x + 20, y + 24, x - 20, y + 36, x + 20, y + 48, Sub(), t);
  L(x, y - 60, x, y + 60, Main(), t);
}

// Called with (120, 0), the two left half circles lie on x = 60, and the lead runs along y = 30 to
// x = 240 and down to 90, the top of the relay box.
void DrawTripCoilLink(int32_t x, int32_t y, OutputTarget t) {
  DrawPartArc(x - 75, y - 30, 30, 30, x - 60, y - 30, x - 60, y, Sub(), t);
  DrawPartArc(x - 75, y, 30, 30, x - 60, y, x - 60, y + 30, Sub(), t);
  P3(x - 60, y + 30, x + 120, y + 30, x + 120, y + 90, Sub(), t);
}

void DrawOcrRelayBox(int32_t x, int32_t y, OutputTarget t) {
  const LineSpec s = Sub();
  DrawPartRect(x - 60, y - 30, 120, 60, s, t);
  L(x - 25, y - 18, x - 15, y - 18, s, t);
  L(x - 30, y + 18, x - 20, y + 18, s, t);
  L(x - 25, y + 18, x - 20, y - 18, s, t);
  P3(x, y - 15, x + 30, y, x, y + 15, s, t);
}

// The inner leads stop at 30, the outer edge of circles centred at 20 with radius 10, and the two
// bars join the circles at top and bottom.
void DrawCurrentTestTerminal(int32_t x, int32_t y, OutputTarget t) {
  const LineSpec s = Sub();
  DrawPartCircle(x - 20, y, 10, s, t);
  DrawPartCircle(x + 20, y, 10, s, t);
  L(x - 60, y, x - 30, y, s, t);
  L(x + 30, y, x + 60, y, s, t);
  L(x - 20, y - 10, x + 20, y - 10, s, t);
  L(x - 20, y + 10, x + 20, y + 10, s, t);
}

namespace {

// The trip linkage of the circle-style sets: from the blade to 5 above the relay box.
void DashedTrip(OutputTarget t) {
  // The third and fourth arguments are extents, not end points: the first line ends at x = 230,
  // the second runs down from y = 0 to 85.
  DrawPartDashLine(-20, 0, 250, 0, 1, Sub(), t);
  DrawPartDashLine(240, 0, 0, 85, 1, Sub(), t);
}

void Part481(OutputTarget t) {
  SET_NAME("CB(CT+CTT+TC+OCR)");
  DrawCbSetBreaker(t);
  DrawCtCircle(0, 120, t);
  DrawOcrRelayBox(240, 120, t);
  DrawCurrentTestTerminal(120, 120, t);
  DashedTrip(t);
}

void Part484(OutputTarget t) {
  SET_NAME("CB(CT+CTT+TC+OCR)");
  DrawCbSetBreaker(t);
  DrawCtArcs(0, 120, t);
  DrawOcrRelayBox(240, 120, t);
  DrawTripCoilLink(120, 0, t);
  DrawCurrentTestTerminal(120, 120, t);
}

void Part487(OutputTarget t) {
  SET_NAME("CB(CT+CTT+TC+OCR)");
  DrawCbSetBreakerBox(t);
  DrawCtZigzag(0, 120, t);
  // Style (3) shows the relay as an empty box, in the place DrawOcrRelayBox would fill.
  DrawPartRect(180, 90, 120, 60, Sub(), t);
  DrawCurrentTestTerminal(120, 120, t);
}

void Part497(OutputTarget t) {
  SET_NAME("CB(CT+TC+OCR)");
  DrawCbSetBreaker(t);
  DrawCtCircle(0, 120, t);
  DrawOcrRelayBox(240, 120, t);
  L(60, 120, 180, 120, Sub(), t);
  DashedTrip(t);
}

void Part500(OutputTarget t) {
  SET_NAME("CB(CT+TC+OCR)");
  DrawCbSetBreaker(t);
  DrawCtArcs(0, 120, t);
  DrawOcrRelayBox(240, 120, t);
  DrawTripCoilLink(120, 0, t);
  L(60, 120, 180, 120, Sub(), t);
}

void Part503(OutputTarget t) {
  SET_NAME("CB(CT+TC+OCR)");
  DrawCbSetBreakerBox(t);
  DrawCtZigzag(0, 120, t);
  DrawPartRect(180, 90, 120, 60, Sub(), t);
  L(60, 120, 180, 120, Sub(), t);
}

// ---------------------------------------------------------------- polar grids

constexpr const char* kAnywhere = "どこでも配置、拡大は+shiftで等比変形";

// Spokes at 10 degree steps between the axes; start point and extent are
// rounded separately.
void TenDegreeSpokes(int32_t radius, OutputTarget t) {
  // Steps 1 to 8 give 10 to 80 degrees; 0 and 90 are the axes, which the callers draw. Rounding
  // start and extent apart can put the far end one unit off: at radius 60 and 20 degrees x starts
  // at 56, the extent is -113 and the line ends at -57.
  for (int i = 1; i <= 8; ++i) {
    const double a = i * std::numbers::pi / 18;
    DrawPartLineRel(R(radius * std::cos(a)), -R(radius * std::sin(a)), -R(2 * radius * std::cos(a)),
                    R(2 * radius * std::sin(a)), Sub(), t);
  }
  // The same spokes with the sign of y turned round, which fills the other two quadrants.
  for (int i = 1; i <= 8; ++i) {
    const double a = i * std::numbers::pi / 18;
    DrawPartLineRel(R(radius * std::cos(a)), R(radius * std::sin(a)), -R(2 * radius * std::cos(a)),
                    -R(2 * radius * std::sin(a)), Sub(), t);
  }
}

void FiveCircles(OutputTarget t) {
  for (int i = 1; i <= 5; ++i) DrawPartCircle(0, 0, 12 * i, Sub(), t);
}

}  // namespace

void Part624(OutputTarget t) {
  SET_NAME(kAnywhere);
  FiveCircles(t);
  L(-60, 0, 60, 0, Sub(), t);
  L(0, -60, 0, 60, Sub(), t);
  // The 30 degree spokes are written out as whole numbers: 60 times the cosine of 30 degrees is
  // 51.96, taken as 52, and 60 times the sine is 30.
  L(-30, 52, 30, -52, Sub(), t);
  L(-52, 30, 52, -30, Sub(), t);
  L(-30, -52, 30, 52, Sub(), t);
  L(-52, -30, 52, 30, Sub(), t);
}

void Part632(OutputTarget t) {
  SET_NAME(kAnywhere);
  FiveCircles(t);
  L(-60, 0, 60, 0, Sub(), t);
  L(0, -60, 0, 60, Sub(), t);
  TenDegreeSpokes(60, t);
}

void Part640(OutputTarget t) {
  SET_NAME(kAnywhere);
  // The radii go from 2 to 50; every fifth circle, at 10, 20, 30, 40 and 50, takes the main line
  // spec. The spokes below use the outermost radius.
  for (int i = 1; i <= 25; ++i) DrawPartCircle(0, 0, 2 * i, i % 5 == 0 ? Main() : Sub(), t);
  L(-50, 0, 50, 0, Main(), t);
  L(0, -50, 0, 50, Main(), t);
  TenDegreeSpokes(50, t);
}

namespace {

// ---------------------------------------------------------------- solar panels

void Part633(OutputTarget t) {
  SET_NAME("太陽電池・パネル");
  DrawSolarPanelGrid(t);
  L(0, 40, 0, 60, Main(), t);
}

void Part634(OutputTarget t) {
  SET_NAME("太陽電池・パネル");
  DrawSolarPanelGrid(t);
  // The lead ends at -50, where the leaning left edge of the grid stands at y = 0; Part633 has its
  // lead at the bottom edge instead.
  L(-60, 0, -50, 0, Main(), t);
}

}  // namespace

// Each row is 20 lower and 5 further left than the one above, and the slanted lines start 25 apart
// and move 20 left over the full height. A change to one family of lines has to keep the crossing
// points of the other.
void DrawSolarPanelGrid(OutputTarget t) {
  const LineSpec m = Main();
  L(-40, -40, 60, -40, m, t);
  L(-45, -20, 55, -20, m, t);
  L(-50, 0, 50, 0, m, t);
  L(-55, 20, 45, 20, m, t);
  L(-60, 40, 40, 40, m, t);
  L(-40, -40, -60, 40, m, t);
  L(-15, -40, -35, 40, m, t);
  L(10, -40, -10, 40, m, t);
  L(35, -40, 15, 40, m, t);
  L(60, -40, 40, 40, m, t);
}

// The 72 is 24 table rows times 3 styles and gives the numbers 401 to 472 and 8001 to 8072, the
// latter without the relay-only rows. A row added to kCombinations needs a larger count here and
// matching rows in both place tables.
void RegisterGroupACodeDrawings(PartLibrary& lib) {
  lib.AddCode(9, Part9);
  lib.AddCode(386, Part386);
  lib.AddCode(387, Part387);
  RegisterPasSets(lib, std::make_integer_sequence<int, 72>{});
  lib.AddCode(481, Part481);
  lib.AddCode(484, Part484);
  lib.AddCode(487, Part487);
  lib.AddCode(497, Part497);
  lib.AddCode(500, Part500);
  lib.AddCode(503, Part503);
  lib.AddCode(624, Part624);
  lib.AddCode(632, Part632);
  lib.AddCode(633, Part633);
  lib.AddCode(634, Part634);
  lib.AddCode(640, Part640);
}

}  // namespace parts
