// Parts 3201 to 3280 (group E page 1) written out as C++ calls: the
// baseline the interpreter is measured against (generated once from the
// page's drawing data; the benchmark checks at start that both issue the
// same calls).
#include "parts/part_draw.h"
#include "parts/part_primitives.h"
#include "parts/part_state.h"
#include "platform/sjis.h"

#include <string>

namespace benchpage_e1 {

using namespace parts;

// Draws one part by number: DrawWrittenOut clears the name and the unknown flag in the shared
// Parts state, then runs the matching case, which sends primitive calls to target t. Seven helpers
// hold shapes that larger parts build on; 3211, 3216, 3256 and 3276 to 3279 call them and add
// their own calls. The helpers read MainLineSpec themselves and leave the name and flag alone. The
// plain parts with the helpers' numbers carry their own copy of the same calls, so a change to
// such a shape belongs in both places.
inline void Items3205(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartArc(-60, -60, 120, 120, -45, -40, -45, 42, M, t);
  DrawPartArc(43, -60, 120, 120, 60, -40, 60, 40, M, t);
  DrawPartLine(-45, -40, 60, -40, M, t);
  DrawPartLine(-45, 40, 60, 40, M, t);
}

// A sheet with a wavy lower edge. The arc's box gives a circle with centre (-30, -50) and radius
// 84, which passes close to (-60, 28) and (17, 20); the polyline and the short line then flatten
// the curve out to (60, 9). The last polyline adds the other three sides and ends at the two ends
// of the wave, (-60, 28) and (60, 9), so those points have to stay equal.
inline void Items3215(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartArc(-114, -134, 168, 168, -60, 28, 17, 20, M, t);
  DrawPartPolyline4(17, 18, 22, 14, 27, 11, 35, 9, M, t);
  DrawPartLine(34, 9, 60, 9, M, t);
  DrawPartPolyline4(-60, 28, -60, -40, 60, -40, 60, 9, M, t);
}

// Sets no name, because the caller does that: 3256 stores its own before calling this and adds a
// spline afterwards. The horizontal lines stop at x = -4 and 4 and the vertical one at y = -4,
// which are the sides of the small rectangle, so its inside stays empty.
inline void Items3248(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartArc3P(-26, -10, 0, -25, 26, -10, M, t);
  DrawPartArc3P(26, 35, 0, 54, -26, 35, M, t);
  DrawPartLine(-26, -10, -26, 35, M, t);
  DrawPartLine(26, -10, 26, 35, M, t);
  DrawPartRect(-4, -4, 8, 14, M, t);
  DrawPartLine(-26, 0, -4, 0, M, t);
  DrawPartLine(4, 0, 26, 0, M, t);
  DrawPartLine(0, -25, 0, -4, M, t);
}

// The two long sides of a band 40 high. The ends at x = -60 and 60 stay open, and 3276 puts a fill
// of the same extent underneath.
inline void Items3265(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartLine(-60, -20, 60, -20, M, t);
  DrawPartLine(-60, 20, 60, 20, M, t);
}

// Outline of a T-shaped junction: one straight side at y = 20 and two corners at (-20, -20) and
// (20, -20). Nothing is drawn across the three openings, each 40 wide, at the left, right and y =
// -60 edges.
inline void Items3266(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartLine(-60, 20, 60, 20, M, t);
  DrawPartPolyline3(-60, -20, -20, -20, -20, -60, M, t);
  DrawPartPolyline3(20, -60, 20, -20, 60, -20, M, t);
}

inline void Items3267(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartPolyline3(-20, 60, -20, -20, 60, -20, M, t);
  DrawPartPolyline3(20, 60, 20, 20, 60, 20, M, t);
}

// Four corners at x and y of -20 and 20 outline a crossing of two bands 40 wide, open at all four
// edges of the part. The corners are separate polylines, so no line runs through the middle.
inline void Items3268(OutputTarget t) {
  const LineSpec M = Parts.MainLineSpec;
  (void)M;
  DrawPartPolyline3(-60, -20, -20, -20, -20, -60, M, t);
  DrawPartPolyline3(20, -60, 20, -20, 60, -20, M, t);
  DrawPartPolyline3(-60, 20, -20, 20, -20, 60, M, t);
  DrawPartPolyline3(20, 60, 20, 20, 60, 20, M, t);
}

inline void DrawWrittenOut(int part, OutputTarget t) {
  // The specs must be set in Parts before the call. S serves a single line here, the horizontal
  // one in 3253, whose vertical line uses M; the other cases take M or a fixed spec.
  const LineSpec M = Parts.MainLineSpec, S = Parts.SubLineSpec;
  // Cases such as 3201 set no name, so this clear is what leaves them with an empty one instead of
  // the previous part's.
  Parts.PartName.clear();
  Parts.UnknownPart = false;
  switch (part) {
    case 3201: {
      DrawPartRect(-40, -40, 80, 80, M, t);
      break;
    }
    case 3202: {
      DrawPartRect(-60, -40, 120, 80, M, t);
      break;
    }
    case 3203: {
      DrawPartPolyline4(0, -40, -60, 0, 0, 40, 60, 0, M, t);
      DrawPartLine(0, -40, 60, 0, M, t);
      break;
    }
    case 3204: {
      DrawPartPolyline4(-60, 0, -40, -40, 40, -40, 60, 0, M, t);
      DrawPartPolyline4(-60, 0, -40, 40, 40, 40, 60, 0, M, t);
      break;
    }
    case 3205: {
      // Both ends bulge to the left. The first circle has centre (0, 0) and radius 60, and its arc
      // runs from (-45, -40) round x = -60 to the lower side. The second has centre (103, 0) and
      // the same radius, so its arc from (60, -40) to (60, 40) curves inwards as far as x = 43.
      // The straight lines at y = -40 and 40 join the arc ends.
      DrawPartArc(-60, -60, 120, 120, -45, -40, -45, 42, M, t);
      DrawPartArc(43, -60, 120, 120, 60, -40, 60, 40, M, t);
      DrawPartLine(-45, -40, 60, -40, M, t);
      DrawPartLine(-45, 40, 60, 40, M, t);
      break;
    }
    case 3206: {
      DrawPartRect(-40, -40, 80, 80, M, t);
      DrawPartLine(-25, -40, -25, 40, M, t);
      DrawPartLine(-40, -25, 40, -25, M, t);
      break;
    }
    case 3207: {
      DrawPartCircle(0, 0, 40, M, t);
      DrawPartLine(0, 40, 40, 40, M, t);
      break;
    }
    case 3208: {
      DrawPartArc(-60, -30, 40, 40, -40, -30, -60, -10, M, t);
      DrawPartArc(20, -30, 40, 40, 60, -10, 40, -30, M, t);
      DrawPartLine(-40, -30, 40, -30, M, t);
      DrawPartPolyline4(-60, -10, -60, 30, 60, 30, 60, -10, M, t);
      break;
    }
    case 3209: {
      DrawPartArc(-60, -60, 120, 120, -45, -40, -45, 42, M, t);
      DrawPartEllipse(30, -40, 30, 80, M, t);
      DrawPartLine(-45, -40, 45, -40, M, t);
      DrawPartLine(-45, 40, 45, 40, M, t);
      break;
    }
    case 3210: {
      DrawPartRect(-40, -40, 80, 80, M, t);
      DrawPartCircle(0, 0, 40, M, t);
      break;
    }
    case 3211: {
      Items3205(t);
      // The ends follow the curved sides at y = -32. With radius 60 the half width there is the
      // root of 3600 - 1024, about 50.75, which gives x = -50.75 on the left circle and 103 -
      // 50.75 = 52.25 on the right one; the call uses -50 and 53. Moving the line to another y
      // means working out both ends again.
      DrawPartLine(-50, -32, 53, -32, M, t);
      DrawPartLine(-40, -40, -40, 40, M, t);
      break;
    }
    case 3212: {
      DrawPartCircle(0, 0, 40, M, t);
      DrawPartCircle(0, 0, 23, M, t);
      break;
    }
    case 3213: {
      DrawPartPolyline4(0, -60, -52, -30, -52, 30, 0, 60, M, t);
      DrawPartPolyline4(0, -60, 52, -30, 52, 30, 0, 60, M, t);
      break;
    }
    case 3214: {
      DrawPartPolyline4(-40, -40, -60, 40, 40, 40, 60, -40, M, t);
      DrawPartLine(-40, -40, 60, -40, M, t);
      break;
    }
    case 3215: {
      DrawPartArc(-114, -134, 168, 168, -60, 28, 17, 20, M, t);
      DrawPartPolyline4(17, 18, 22, 14, 27, 11, 35, 9, M, t);
      DrawPartLine(34, 9, 60, 9, M, t);
      DrawPartPolyline4(-60, 28, -60, -40, 60, -40, 60, 9, M, t);
      break;
    }
    case 3216: {
      Items3215(t);
      DrawPartLine(-60, -30, 60, -30, M, t);
      // The lower end sits on the wave from Items3215: at x = -50 the circle with centre (-30,
      // -50) and radius 84 reaches y = -50 + 81.6 = 31.6, rounded to 32.
      DrawPartLine(-50, -40, -50, 32, M, t);
      break;
    }
    case 3217: {
      DrawPartPolyline4(-60, 0, -60, 20, 60, 20, 60, -20, M, t);
      DrawPartLine(-60, 0, 60, -20, M, t);
      break;
    }
    case 3218: {
      DrawPartPolyline4(-60, -20, -60, 40, 60, 40, 60, -40, M, t);
      DrawPartPolyline3(-60, -20, -30, -40, 60, -40, M, t);
      break;
    }
    case 3219: {
      // The wave is drawn twice, 40 apart: the second set of arc, polyline and line has the same x
      // values with 40 taken from every y, as in the box tops -129 and -169. The two vertical
      // lines then close the sides, so a new height affects both.
      DrawPartArc(-114, -129, 168, 168, -60, 33, 17, 23, M, t);
      DrawPartPolyline4(17, 23, 22, 19, 27, 16, 35, 14, M, t);
      DrawPartLine(34, 14, 60, 14, M, t);
      DrawPartLine(60, -25, 60, 15, M, t);
      DrawPartArc(-114, -169, 168, 168, -60, -7, 17, -17, M, t);
      DrawPartPolyline4(17, -17, 22, -21, 27, -24, 35, -26, M, t);
      DrawPartLine(34, -26, 60, -26, M, t);
      DrawPartLine(-60, -7, -60, 33, M, t);
      break;
    }
    case 3220: {
      DrawPartArc(-68, -45, 160, 160, -18, -40, -60, 0, M, t);
      DrawPartArc(-68, -115, 160, 160, -60, 0, -18, 40, M, t);
      DrawPartArc(-60, -60, 120, 120, 47, 40, 47, -42, M, t);
      DrawPartLine(-18, -40, 45, -40, M, t);
      DrawPartLine(-18, 39, 46, 39, M, t);
      break;
    }
    case 3221: {
      DrawPartPolyline4(-60, 0, -60, 30, 60, 30, 60, -30, M, t);
      DrawPartLine(-60, 0, 60, -30, M, t);
      // The upper end lies on the sloping side, which rises 30 over a width of 120. At x = -45, 15
      // from the left end, that is 3.75, rounded to y = -4.
      DrawPartLine(-45, -4, -45, 30, M, t);
      break;
    }
    case 3222: {
      DrawPartPolyline4(0, -22, -30, 30, 30, 30, 0, -22, M, t);
      // The circle has centre (0, 30) and radius 52, so its top at y = -22 touches the tip of the
      // triangle. The arc is limited to the part above, between (30, -13) and (-30, -13), and its
      // point order selects that short piece instead of the long way round.
      DrawPartArc(-52, -22, 104, 104, 30, -13, -30, -13, M, t);
      break;
    }
    case 3223: {
      DrawPartCircle(0, 0, 30, M, t);
      DrawPartLine(-30, -30, -30, 30, M, t);
      break;
    }
    case 3224: {
      DrawPartRect(-60, -20, 20, 40, M, t);
      DrawPartPolyline4(-40, -20, 60, -60, 60, 60, -40, 20, M, t);
      break;
    }
    case 3225: {
      DrawPartEllipse(-50, -60, 100, 28, M, t);
      DrawPartLine(-50, -46, -50, 47, M, t);
      DrawPartLine(50, -46, 50, 47, M, t);
      DrawPartArc(-100, -140, 200, 200, -50, 47, 50, 47, M, t);
      break;
    }
    case 3226: {
      DrawPartArc(-60, -20, 40, 40, -40, -20, -40, 20, M, t);
      DrawPartArc(20, -20, 40, 40, 40, 20, 40, -20, M, t);
      DrawPartLine(-40, -20, 40, -20, M, t);
      DrawPartLine(-40, 20, 40, 20, M, t);
      break;
    }
    case 3227: {
      DrawPartRect(-60, -20, 120, 40, M, t);
      break;
    }
    case 3228: {
      DrawPartRect(-60, -30, 120, 60, M, t);
      break;
    }
    case 3229: {
      DrawPartRect(-60, -30, 120, 60, M, t);
      DrawPartLine(-50, -30, -50, 30, M, t);
      DrawPartLine(50, -30, 50, 30, M, t);
      break;
    }
    case 3230: {
      DrawPartArc(-90, -80, 118, 118, -60, 31, 5, 27, M, t);
      DrawPartArc(-10, 20, 70, 70, 25, 20, 3, 29, M, t);
      DrawPartPolyline4(-60, 31, -60, -10, 25, -10, 25, 21, M, t);
      // Second of three stacked sheets, shifted by 15 to the right and 15 up from the front one;
      // the third is shifted by the same amount again. For the rear sheets just the edges that
      // show beside the sheet in front are drawn, so no fill is needed to hide the rest.
      DrawPartPolyline4(-45, -10, -45, -25, 40, -25, 40, 5, M, t);
      DrawPartLine(25, 5, 40, 5, M, t);
      DrawPartPolyline4(-30, -25, -30, -40, 55, -40, 55, -10, M, t);
      DrawPartLine(40, -10, 55, -10, M, t);
      break;
    }
    case 3231: {
      DrawPartPolyline4(-25, 30, -25, -5, 0, -20, 60, -20, M, t);
      DrawPartPolyline3(-25, 30, 60, 30, 60, -20, M, t);
      DrawPartPolyline4(-25, 15, -40, 15, -40, -20, -15, -35, M, t);
      DrawPartPolyline3(-15, -35, 45, -35, 45, -20, M, t);
      DrawPartPolyline4(-40, 0, -55, 0, -55, -35, -30, -50, M, t);
      DrawPartPolyline3(-30, -50, 30, -50, 30, -35, M, t);
      break;
    }
    case 3232: {
      DrawPartArc(-65, -45, 131, 131, -27, -40, -60, -10, M, t);
      DrawPartArc(-65, -105, 131, 131, -60, -10, -27, 20, M, t);
      DrawPartArc(-70, -70, 120, 120, 42, 20, 42, -40, M, t);
      DrawPartLine(-27, -40, 42, -40, M, t);
      DrawPartLine(-27, 20, 42, 20, M, t);
      DrawPartPolyline4(60, 40, -60, 40, -60, 20, -38, 13, M, t);
      DrawPartPolyline3(60, 40, 60, -12, 50, -10, M, t);
      break;
    }
    case 3233: {
      // The fills work as layers: the whole square in M first, then a kWhiteWidth1 area and a
      // fixed-spec area laid over parts of it. The lines follow last because an earlier position
      // would let the fills cover them.
      FillPartRect(-50, -50, 100, 100, M, t);
      FillPartRect(-40, -50, 80, 60, kWhiteWidth1, t);
      FillPartRect(-30, 20, 70, 30, 112632256, t);
      DrawPartLine(-40, -50, 40, -50, M, t);
      DrawPartLine(-30, 50, 40, 50, M, t);
      DrawPartLine(30, 20, 30, 50, M, t);
      DrawPartRect(-20, 25, 10, 20, M, t);
      DrawPartLine(-30, -40, 30, -40, M, t);
      DrawPartLine(-30, -30, 30, -30, M, t);
      DrawPartLine(-30, -20, 30, -20, M, t);
      DrawPartLine(-30, -10, 30, -10, M, t);
      break;
    }
    case 3234: {
      static const std::string name = sjis::FromUtf8("CD DVD");
      Parts.PartName = name;
      FillPartCircle(0, 0, 50, 112632256, t);
      // The pies take a box, a start point and an end point like the arcs, and come in opposite
      // pairs: (-13, 48) to (13, 48) has its counterpart with both signs reversed. They reach the
      // centre, so the smaller kWhiteWidth1 circle has to come after them to clear the middle
      // before the inner rings are drawn.
      FillPartPie(-50, -50, 100, 100, -13, 48, 13, 48, 100065280, t);
      FillPartPie(-50, -50, 100, 100, 13, -48, -13, -48, 100065280, t);
      FillPartPie(-50, -50, 100, 100, 13, 48, 20, 45, 100065535, t);
      FillPartPie(-50, -50, 100, 100, -13, -48, -20, -45, 100065535, t);
      DrawPartCircle(0, 0, 50, M, t);
      FillPartCircle(0, 0, 15, kWhiteWidth1, t);
      DrawPartCircle(0, 0, 15, M, t);
      DrawPartCircle(0, 0, 7, M, t);
      break;
    }
    case 3235: {
      DrawPartArc(-60, -60, 120, 120, 35, -49, -35, -49, M, t);
      DrawPartPolyline4(-35, -49, -35, 60, 35, 60, 35, -49, M, t);
      DrawPartRect(-30, -50, 60, 105, M, t);
      DrawPartRect(-30, -35, 60, 12, M, t);
      DrawPartRect(-30, -5, 60, 15, M, t);
      DrawPartLine(15, -50, 15, -35, M, t);
      DrawPartRect(-26, -46, 35, 10, M, t);
      DrawPartLine(-22, -42, 6, -42, M, t);
      DrawPartRect(-15, -43, 12, 3, M, t);
      DrawPartRect(18, -45, 8, 8, M, t);
      DrawPartRect(-22, -18, 44, 8, M, t);
      DrawPartCircle(0, -10, 2, M, t);
      DrawPartRect(15, -9, 6, 2, M, t);
      DrawPartCircle(-20, 20, 2, M, t);
      DrawPartCircle(-10, 20, 2, M, t);
      DrawPartCircle(0, 20, 2, M, t);
      DrawPartCircle(-20, 30, 2, M, t);
      DrawPartCircle(-10, 30, 2, M, t);
      DrawPartCircle(0, 30, 2, M, t);
      DrawPartCircle(-20, 40, 2, M, t);
      DrawPartCircle(-10, 40, 2, M, t);
      DrawPartCircle(0, 40, 2, M, t);
      DrawPartPolyline3(-35, 60, -40, 60, -35, 55, M, t);
      DrawPartPolyline3(35, 60, 40, 60, 35, 55, M, t);
      break;
    }
    case 3236: {
      FillPartRect(-50, -60, 100, 70, 112632256, t);
      FillPartRect(-45, -55, 90, 55, kWhiteWidth1, t);
      DrawPartRect(-50, -60, 100, 70, M, t);
      DrawPartRect(-45, -55, 90, 55, M, t);
      FillPartRect(-60, 50, 120, 10, 112632256, t);
      DrawPartRect(-60, 50, 120, 10, M, t);
      // The slanted lines spread by a factor of 1.2 from y = 10 to y = 50, for example from -40 to
      // -48. The three horizontal lines below end on the outermost slants, whose x at y = 20, 30
      // and 40 is 52.5, 55 and 57.5, given as 52, 55 and 58.
      DrawPartLine(-50, 10, -60, 50, M, t);
      DrawPartLine(-40, 10, -48, 50, M, t);
      DrawPartLine(-30, 10, -36, 50, M, t);
      DrawPartLine(-20, 10, -24, 50, M, t);
      DrawPartLine(-10, 10, -12, 50, M, t);
      DrawPartLine(0, 10, 0, 50, M, t);
      DrawPartLine(10, 10, 12, 50, M, t);
      DrawPartLine(20, 10, 24, 50, M, t);
      DrawPartLine(30, 10, 36, 50, M, t);
      DrawPartLine(40, 10, 48, 50, M, t);
      DrawPartLine(50, 10, 60, 50, M, t);
      DrawPartLine(-52, 20, 52, 20, M, t);
      DrawPartLine(-55, 30, 55, 30, M, t);
      DrawPartLine(-58, 40, 58, 40, M, t);
      break;
    }
    case 3237: {
      DrawPartPolyline4(-60, 10, -50, -10, 50, -10, 60, 10, M, t);
      DrawPartRect(-60, 10, 120, 50, M, t);
      DrawPartRect(-50, 45, 100, 5, M, t);
      FillPartCircle(25, 25, 4, 112632256, t);
      DrawPartCircle(25, 25, 4, M, t);
      FillPartCircle(35, 25, 4, 112632256, t);
      DrawPartCircle(35, 25, 4, M, t);
      FillPartCircle(45, 25, 4, 112632256, t);
      DrawPartCircle(45, 25, 4, M, t);
      DrawPartArc(-30, -100, 180, 180, -14, -60, -30, -10, M, t);
      DrawPartArc(30, -100, 180, 180, 46, -60, 30, -10, M, t);
      DrawPartLine(-14, -60, 46, -60, M, t);
      DrawPartPolyline3(-40, -10, -40, -40, -24, -40, M, t);
      DrawPartPolyline3(40, -10, 40, -40, 33, -40, M, t);
      break;
    }
    case 3238: {
      FillPartRect(-55, -45, 110, 85, 112632256, t);
      FillPartRect(-50, -40, 100, 70, kWhiteWidth1, t);
      DrawPartRect(-55, -45, 110, 85, M, t);
      DrawPartRect(-50, -40, 100, 70, M, t);
      FillPartCircle(-10, 35, 3, 1, t);
      DrawPartCircle(-10, 35, 3, M, t);
      FillPartCircle(0, 35, 3, 1, t);
      DrawPartCircle(0, 35, 3, M, t);
      FillPartCircle(10, 35, 3, 1, t);
      DrawPartCircle(10, 35, 3, M, t);
      DrawPartRect(-20, 40, 40, 5, M, t);
      DrawPartRect(42, 33, 5, 5, M, t);
      DrawPartPolyline4(-20, 45, -40, 55, 40, 55, 20, 45, M, t);
      break;
    }
    case 3239: {
      static const std::string name = sjis::FromUtf8("メール");
      Parts.PartName = name;
      DrawPartRoundRect(-50, -40, 100, 80, 15, 15, M, t);
      DrawPartPolyline3(-48, -38, 0, 4, 48, -38, M, t);
      DrawPartLine(-48, 38, -10, -5, M, t);
      DrawPartLine(48, 38, 10, -5, M, t);
      break;
    }
    case 3240: {
      static const std::string name = sjis::FromUtf8("スマホ");
      Parts.PartName = name;
      // None of the calls in this case uses M, so this drawing keeps its look when MainLineSpec
      // changes. The kWhiteWidth1 shapes must follow this fill, which would otherwise cover them.
      FillPartRoundRect(-30, -60, 60, 120, 10, 10, 100000000, t);
      FillPartRect(-26, -48, 52, 96, kWhiteWidth1, t);
      FillPartCircle(0, 54, 4, kWhiteWidth1, t);
      FillPartRect(-10, -56, 20, 4, kWhiteWidth1, t);
      break;
    }
    case 3241: {
      FillPartRect(-40, -25, 80, 55, 100065535, t);
      FillPartQuad(-40, -25, -30, -35, -10, -35, 0, -25, 100065535, t);
      DrawPartRect(-40, -25, 80, 55, M, t);
      DrawPartPolyline4(-40, -25, -30, -35, -10, -35, 0, -25, M, t);
      break;
    }
    case 3242: {
      FillPartRect(-40, -20, 80, 55, 100065535, t);
      FillPartQuad(-50, -30, -50, 25, -40, 35, -40, -20, 100065535, t);
      FillPartQuad(-50, -30, -40, -20, 30, -20, 30, -30, 100065535, t);
      FillPartQuad(-50, -30, -40, -40, -20, -40, -10, -30, 100065535, t);
      DrawPartRect(-40, -20, 80, 55, M, t);
      DrawPartPolyline3(-50, -30, -50, 25, -40, 35, M, t);
      DrawPartPolyline4(-50, -30, -40, -40, -20, -40, -10, -30, M, t);
      DrawPartPolyline3(-10, -30, 30, -30, 30, -20, M, t);
      break;
    }
    case 3243: {
      static const std::string name = sjis::FromUtf8("電話器");
      Parts.PartName = name;
      DrawPartArc3P(36, 44, -14, 14, -44, -36, M, t);
      DrawPartPolyline4(-44, -36, -30, -48, -18, -32, -24, -26, M, t);
      DrawPartPolyline4(36, 44, 48, 30, 30, 18, 24, 24, M, t);
      DrawPartLine(-24, -26, 24, 24, M, t);
      break;
    }
    case 3244: {
      static const std::string name = sjis::FromUtf8("電話器");
      Parts.PartName = name;
      FillPartPie(-50, -30, 30, 30, -20, -15, -50, -15, M, t);
      FillPartPie(20, -30, 30, 30, 50, -15, 20, -15, M, t);
      FillPartRect(-38, -30, 76, 10, M, t);
      FillPartRect(-50, -15, 30, 5, M, t);
      FillPartRect(20, -15, 30, 5, M, t);
      FillPartPie(-50, -10, 100, 120, 50, 50, -50, 50, M, t);
      FillPartRect(-17, -20, 7, 20, M, t);
      FillPartRect(10, -20, 7, 20, M, t);
      FillPartCircle(0, 25, 20, kWhiteWidth1, t);
      DrawPartCircle(0, 25, 15, M, t);
      break;
    }
    case 3245: {
      static const std::string name = sjis::FromUtf8("電話器");
      Parts.PartName = name;
      DrawPartRoundRect(-20, -40, 57, 80, 15, 15, M, t);
      DrawPartRect(-15, -35, 47, 20, M, t);
      DrawPartRoundRect(-50, -40, 20, 80, 10, 10, M, t);
      DrawPartLine(-30, -30, -20, -30, M, t);
      DrawPartLine(-30, 30, -20, 30, M, t);
      DrawPartPolyline4(-47, -20, -44, -17, -44, 17, -47, 20, M, t);
      DrawPartPolyline4(-33, -20, -36, -17, -36, 17, -33, 20, M, t);
      DrawPartLine(37, -20, 47, -20, M, t);
      DrawPartLine(42, -50, 42, -15, M, t);
      DrawPartCircle(42, -52, 4, M, t);
      // Sixteen keys in a grid of four by four, 10 by 10 each with a pitch of 12: x = -15, -3, 9,
      // 21 and y = -12, 0, 12, 24.
      DrawPartRect(-15, -12, 10, 10, M, t);
      DrawPartRect(-3, -12, 10, 10, M, t);
      DrawPartRect(9, -12, 10, 10, M, t);
      DrawPartRect(21, -12, 10, 10, M, t);
      DrawPartRect(-15, 0, 10, 10, M, t);
      DrawPartRect(-3, 0, 10, 10, M, t);
      DrawPartRect(9, 0, 10, 10, M, t);
      DrawPartRect(21, 0, 10, 10, M, t);
      DrawPartRect(-15, 12, 10, 10, M, t);
      DrawPartRect(-3, 12, 10, 10, M, t);
      DrawPartRect(9, 12, 10, 10, M, t);
      DrawPartRect(21, 12, 10, 10, M, t);
      DrawPartRect(-15, 24, 10, 10, M, t);
      DrawPartRect(-3, 24, 10, 10, M, t);
      DrawPartRect(9, 24, 10, 10, M, t);
      DrawPartRect(21, 24, 10, 10, M, t);
      break;
    }
    case 3246: {
      static const std::string name = sjis::FromUtf8("FAX");
      Parts.PartName = name;
      DrawPartRoundRect(-30, -10, 60, 40, 15, 15, M, t);
      DrawPartRect(-25, -5, 25, 25, M, t);
      DrawPartRoundRect(-50, -10, 14, 40, 10, 10, M, t);
      DrawPartLine(-36, 0, -30, 0, M, t);
      DrawPartLine(-36, 20, -30, 20, M, t);
      DrawPartArc3P(-20, -10, -20, -30, -10, -50, M, t);
      DrawPartArc3P(20, -10, 20, -30, 30, -50, M, t);
      DrawPartLine(-10, -50, 30, -50, M, t);
      DrawPartRect(5, -6, 5, 5, M, t);
      DrawPartRect(12, -6, 5, 5, M, t);
      DrawPartRect(19, -6, 5, 5, M, t);
      DrawPartRect(5, 1, 5, 5, M, t);
      DrawPartRect(12, 1, 5, 5, M, t);
      DrawPartRect(19, 1, 5, 5, M, t);
      DrawPartRect(5, 8, 5, 5, M, t);
      DrawPartRect(12, 8, 5, 5, M, t);
      DrawPartRect(19, 8, 5, 5, M, t);
      DrawPartRect(5, 15, 5, 5, M, t);
      DrawPartRect(12, 15, 5, 5, M, t);
      DrawPartRect(19, 15, 5, 5, M, t);
      break;
    }
    case 3247: {
      static const std::string name = sjis::FromUtf8("USBメモリ");
      Parts.PartName = name;
      FillPartRect(-30, -20, 80, 40, M, t);
      DrawPartPolyline4(-30, -15, -50, -15, -50, 15, -30, 15, M, t);
      FillPartRect(-46, -8, 12, 4, M, t);
      FillPartRect(-46, 5, 12, 4, M, t);
      FillPartRect(38, -10, 5, 20, kWhiteWidth1, t);
      DrawPartChar(0, -12, -8, 8, 16, 0, 'U', 0, 92, 16777215, t);
      DrawPartChar(0, -1, -8, 8, 16, 0, 'S', 0, 92, 16777215, t);
      DrawPartChar(0, 10, -8, 8, 16, 0, 'B', 0, 92, 16777215, t);
      break;
    }
    case 3248: {
      static const std::string name = sjis::FromUtf8("マウス 無線");
      Parts.PartName = name;
      DrawPartArc3P(-26, -10, 0, -25, 26, -10, M, t);
      DrawPartArc3P(26, 35, 0, 54, -26, 35, M, t);
      DrawPartLine(-26, -10, -26, 35, M, t);
      DrawPartLine(26, -10, 26, 35, M, t);
      DrawPartRect(-4, -4, 8, 14, M, t);
      DrawPartLine(-26, 0, -4, 0, M, t);
      DrawPartLine(4, 0, 26, 0, M, t);
      DrawPartLine(0, -25, 0, -4, M, t);
      break;
    }
    case 3249: {
      DrawPartLine(-60, 0, 60, 0, M, t);
      break;
    }
    case 3250: {
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 3251: {
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 3252: {
      FillPartCircle(0, 0, 8+DetailSize(4), M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 3253: {
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      break;
    }
    case 3254: {
      FillPartCircle(0, 0, 8+DetailSize(4), M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      break;
    }
    case 3255: {
      DrawPartPolyline3(0, 60, 0, 0, 60, 0, M, t);
      break;
    }
    case 3256: {
      static const std::string name = sjis::FromUtf8("マウス　有線");
      Parts.PartName = name;
      // The name is already stored at this point and the helper does not touch it, so this part
      // keeps its own name and not the one from 3248.
      Items3248(t);
      DrawPartSpline(260262274, 235226220, 246260999, 210204999, 999999999, 999999999, 999999999, 999999999, M, t);
      break;
    }
    case 3257: {
      DrawPartLine(-60, 0, -50, 0, M, t);
      break;
    }
    case 3258: {
      DrawPartLine(-60, 0, -40, 0, M, t);
      break;
    }
    case 3259: {
      DrawPartLine(-60, 0, -30, 0, M, t);
      break;
    }
    case 3260: {
      FillPartRect(-60, -5, 120, 10, M, t);
      break;
    }
    case 3261: {
      // The two bars overlap to form a corner without a notch. The second starts at x = -5 and y =
      // -5, half the bar's thickness before the centre, and so fills the outer corner that this
      // one, starting at y = 0, leaves open. Case 3263 does the same with a thickness of 20 and
      // offsets of 10.
      FillPartRect(-5, 0, 10, 60, M, t);
      FillPartRect(-5, -5, 65, 10, M, t);
      break;
    }
    case 3262: {
      FillPartRect(-60, -10, 120, 20, M, t);
      break;
    }
    case 3263: {
      FillPartRect(-10, 0, 20, 60, M, t);
      FillPartRect(-10, -10, 70, 20, M, t);
      break;
    }
    case 3264: {
      static const std::string name = sjis::FromUtf8("キーボード");
      Parts.PartName = name;
      DrawPartLine(-60, -20, 60, -20, M, t);
      DrawPartLine(-60, -10, 60, -10, M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(-60, 10, 60, 10, M, t);
      DrawPartLine(-60, 20, 60, 20, M, t);
      DrawPartLine(-60, -20, -60, 20, M, t);
      DrawPartLine(-50, -20, -50, 20, M, t);
      DrawPartLine(-40, -20, -40, 20, M, t);
      DrawPartLine(-30, -20, -30, 20, M, t);
      DrawPartLine(-20, -20, -20, 20, M, t);
      DrawPartLine(-10, -20, -10, 20, M, t);
      DrawPartLine(0, -20, 0, 20, M, t);
      DrawPartLine(10, -20, 10, 20, M, t);
      DrawPartLine(20, -20, 20, 20, M, t);
      DrawPartLine(30, -20, 30, 20, M, t);
      DrawPartLine(40, -20, 40, 20, M, t);
      DrawPartLine(50, -20, 50, 20, M, t);
      DrawPartLine(60, -20, 60, 20, M, t);
      // Turns four cells of the grid into one larger key and a smaller neighbour. This fill
      // removes the line at y = 0 from x = 45 to 59 and the next removes the one at x = 50 from y
      // = -10 to 10; a new line at x = 45 then bounds the upper half. Both fills must follow the
      // grid lines. The second also touches the lines at y = -10 and 10, which is why those two
      // are drawn again at the end.
      FillPartRect(45, -1, 14, 2, kWhiteWidth1, t);
      FillPartRect(49, -10, 2, 20, kWhiteWidth1, t);
      DrawPartLine(45, -10, 45, 0, M, t);
      DrawPartRect(-65, -25, 130, 50, M, t);
      DrawPartLine(-60, -10, 60, -10, M, t);
      DrawPartLine(-60, 10, 60, 10, M, t);
      break;
    }
    case 3265: {
      DrawPartLine(-60, -20, 60, -20, M, t);
      DrawPartLine(-60, 20, 60, 20, M, t);
      break;
    }
    case 3266: {
      DrawPartLine(-60, 20, 60, 20, M, t);
      DrawPartPolyline3(-60, -20, -20, -20, -20, -60, M, t);
      DrawPartPolyline3(20, -60, 20, -20, 60, -20, M, t);
      break;
    }
    case 3267: {
      DrawPartPolyline3(-20, 60, -20, -20, 60, -20, M, t);
      DrawPartPolyline3(20, 60, 20, 20, 60, 20, M, t);
      break;
    }
    case 3268: {
      DrawPartPolyline3(-60, -20, -20, -20, -20, -60, M, t);
      DrawPartPolyline3(20, -60, 20, -20, 60, -20, M, t);
      DrawPartPolyline3(-60, 20, -20, 20, -20, 60, M, t);
      DrawPartPolyline3(20, 60, 20, 20, 60, 20, M, t);
      break;
    }
    case 3273: {
      // No case exists for 3269 to 3272, so those numbers end in the default branch with
      // UnknownPart set.
      FillPartRect(-60, -20, 120, 40, M, t);
      break;
    }
    case 3274: {
      FillPartRect(-60, -20, 120, 40, M, t);
      FillPartRect(-20, -60, 40, 40, M, t);
      break;
    }
    case 3275: {
      FillPartRect(-20, 0, 40, 60, M, t);
      FillPartRect(-20, -20, 80, 40, M, t);
      break;
    }
    case 3276: {
      FillPartRect(-60, -20, 120, 40, 112632256, t);
      Items3265(t);
      break;
    }
    case 3277: {
      FillPartRect(-60, -20, 120, 40, 112632256, t);
      // The stem ends at y = -20, exactly where the band begins, so the two fills adjoin and read
      // as one area. The helper then draws the outline over their borders; called before the
      // fills, its lines would be partly covered.
      FillPartRect(-20, -60, 40, 40, 112632256, t);
      Items3266(t);
      break;
    }
    case 3278: {
      FillPartRect(-20, 0, 40, 60, 112632256, t);
      FillPartRect(-20, -20, 80, 40, 112632256, t);
      Items3267(t);
      break;
    }
    case 3279: {
      FillPartRect(-60, -20, 120, 40, 112632256, t);
      FillPartRect(-20, -60, 40, 120, 112632256, t);
      Items3268(t);
      break;
    }
    case 3280: {
      // Closes the open end of a band at the right edge: its y range of -20 to 20 is the one used
      // by Items3265.
      DrawPartLine(60, -20, 60, 20, M, t);
      break;
    }
    default:
      Parts.UnknownPart = true;
      break;
  }
  (void)S;
}

}  // namespace benchpage_e1
