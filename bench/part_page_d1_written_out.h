// The calls of group D page 1 (2401 to 2480) written out as C++: the
// baseline that the interpreter's drawing of that page is measured against
// (parts_groups_cd_bench.cpp checks that both issue the same calls).
#include "parts/part_draw.h"
#include "parts/part_primitives.h"
#include "parts/part_state.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <string>

namespace benchpage {

using namespace parts;

// Draws one part by number: it copies the two line specs out of the shared Parts state, clears the
// name and the unknown flag there, and runs the matching case, whose calls draw the symbol on
// target t. Coordinates are relative to the part's centre, with outer connection ends at -60 and
// 60. A case that has a name stores it in Parts before drawing, so a caller can read the name and
// the flag there after the call. The order of calls inside a case decides which strokes and fills
// lie on top.
inline void DrawPageD1WrittenOut(int part, OutputTarget t) {
  // Taken once per call, so the specs must be in Parts before the function is entered. Cases up to
  // 2472 pass M, apart from a few fills with a fixed number, and cases from 2473 on pass S.
  const LineSpec M = Parts.MainLineSpec, S = Parts.SubLineSpec;
  // The reset makes a draw independent of the part before it. Case 2453, for example, sets no
  // name, so without the clear it would keep the name of the last named part, and the flag would
  // stay true after a number such as 2428.
  Parts.PartName.clear();
  Parts.UnknownPart = false;
  switch (part) {
    case 2401: {
      // Being static, the name is converted from UTF-8 on the first draw of this part and kept;
      // later draws just assign the finished string to Parts. That keeps the conversion out of
      // repeated draws. The named cases below follow the same pattern.
      static const std::string name = sjis::FromUtf8("固定抵抗器");
      Parts.PartName = name;
      // MaskWireH precedes the body in the cases that use it, 2401 to 2427 and 2430 to 2432.
      // Anything it paints therefore lies under the symbol; called later, it could cover lines
      // already drawn.
      MaskWireH(t);
      DrawResistorZigzag(M, t);
      break;
    }
    case 2402: {
      static const std::string name = sjis::FromUtf8("可変抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorZigzag(M, t);
      DrawPartPolyline3(-8, -30, 0, -15, 8, -30, M, t);
      DrawPartLine(0, -60, 0, -15, M, t);
      break;
    }
    case 2403: {
      static const std::string name = sjis::FromUtf8("可変抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorZigzag(M, t);
      DrawPartLine(-40, -40, 40, 40, M, t);
      DrawPartPolyline3(-35, -20, -40, -40, -20, -35, M, t);
      break;
    }
    case 2404: {
      static const std::string name = sjis::FromUtf8("半固定抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorZigzag(M, t);
      DrawPartLine(-10, -20, 10, -20, M, t);
      DrawPartLine(0, -60, 0, -20, M, t);
      break;
    }
    case 2405: {
      static const std::string name = sjis::FromUtf8("半固定抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorZigzag(M, t);
      DrawPartLine(-40, -40, 40, 40, M, t);
      DrawPartLine(-50, -30, -30, -50, M, t);
      break;
    }
    case 2406: {
      static const std::string name = sjis::FromUtf8("サーミスタ");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorZigzag(M, t);
      DrawPartLine(-25, -22, 25, -22, M, t);
      DrawPartLine(-25, 22, 25, 22, M, t);
      // The arguments are the bounding box as left, top, width and height, then the start and end
      // points. This box spans x -47 to -3 and y -22 to 22, so its circle has centre (-25, 0) and
      // radius 22, and the ends (-25, -22) and (-25, 22) meet the two straight lines. The order of
      // the two points selects the half: here it is the outer left one, and the next call reverses
      // the order to get the outer right one.
      DrawPartArc(-47, -22, 44, 44, -25, -22, -25, 22, M, t);
      DrawPartArc(3, -22, 44, 44, 25, 22, 25, -22, M, t);
      break;
    }
    case 2407: {
      static const std::string name = sjis::FromUtf8("無誘導固定抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      // A square meander made from five polylines of four points. Each one after the first starts
      // at the last point of the one before, at (-30, -20), (-15, -20), (15, 20) and (30, 20), so
      // the line runs unbroken from (-60, 0) to (60, 0). A joint that moves has to move in both
      // calls.
      DrawPartPolyline4(-60, 0, -45, 0, -45, -20, -30, -20, M, t);
      DrawPartPolyline4(-30, -20, -30, 20, -15, 20, -15, -20, M, t);
      DrawPartPolyline4(-15, -20, 0, -20, 0, 20, 15, 20, M, t);
      DrawPartPolyline4(15, 20, 15, -20, 30, -20, 30, 20, M, t);
      DrawPartPolyline4(30, 20, 45, 20, 45, 0, 60, 0, M, t);
      break;
    }
    case 2408: {
      static const std::string name = sjis::FromUtf8("チップ抵抗");
      Parts.PartName = name;
      MaskWireH(t);
      DrawPartRect(-40, -20, 80, 40, M, t);
      FillPartRect(-30, -20, 60, 40, M, t);
      break;
    }
    case 2409: {
      static const std::string name = sjis::FromUtf8("固定抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorBoxPlain(M, t);
      break;
    }
    case 2410: {
      static const std::string name = sjis::FromUtf8("可変抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorBoxPlain(M, t);
      DrawPartPolyline3(-8, -30, 0, -15, 8, -30, M, t);
      DrawPartLine(0, -60, 0, -15, M, t);
      break;
    }
    case 2411: {
      static const std::string name = sjis::FromUtf8("可変抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorBoxPlain(M, t);
      DrawPartLine(-40, -40, 40, 40, M, t);
      DrawPartPolyline3(-35, -20, -40, -40, -20, -35, M, t);
      break;
    }
    case 2412: {
      static const std::string name = sjis::FromUtf8("半固定抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorBoxPlain(M, t);
      DrawPartLine(-10, -20, 10, -20, M, t);
      DrawPartLine(0, -60, 0, -20, M, t);
      break;
    }
    case 2413: {
      static const std::string name = sjis::FromUtf8("半固定抵抗器");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorBoxPlain(M, t);
      DrawPartLine(-40, -40, 40, 40, M, t);
      DrawPartLine(-50, -30, -30, -50, M, t);
      break;
    }
    case 2414: {
      static const std::string name = sjis::FromUtf8("サーミスタ");
      Parts.PartName = name;
      MaskWireH(t);
      DrawResistorBoxPlain(M, t);
      DrawPartPolyline3(-40, 40, -20, 40, 40, -40, M, t);
      break;
    }
    case 2415: {
      static const std::string name = sjis::FromUtf8("チップ抵抗");
      Parts.PartName = name;
      MaskWireH(t);
      DrawPartRect(-60, -25, 120, 50, M, t);
      DrawPartLine(-40, -25, -40, 25, M, t);
      DrawPartLine(40, -25, 40, 25, M, t);
      break;
    }
    case 2416: {
      static const std::string name = sjis::FromUtf8("チップ抵抗");
      Parts.PartName = name;
      MaskWireH(t);
      DrawPartRect(-60, -25, 120, 50, M, t);
      FillPartRect(-40, -25, 80, 50, M, t);
      break;
    }
    case 2417: {
      static const std::string name = sjis::FromUtf8("コンデンサ");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      break;
    }
    case 2418: {
      static const std::string name = sjis::FromUtf8("電解コンデンサ(有極性)");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      // The strokes fall 8 over a width of 20 and start 12 apart, at y = -16, -4 and 8, so a gap
      // of 4 remains between the end of one and the start of the next. Case 2419 starts them 8
      // apart, at -16, -8, 0 and 8, which takes a fourth stroke and closes the gaps.
      DrawPartLine(-10, -16, 10, -8, M, t);
      DrawPartLine(-10, -4, 10, 4, M, t);
      DrawPartLine(-10, 8, 10, 16, M, t);
      DrawPartLine(-40, -20, -20, -20, M, t);
      DrawPartLine(-30, -30, -30, -10, M, t);
      break;
    }
    case 2419: {
      static const std::string name = sjis::FromUtf8("電解コンデンサ(古い記号)");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      DrawPartLine(-10, -16, 10, -8, M, t);
      DrawPartLine(-10, -8, 10, 0, M, t);
      DrawPartLine(-10, 0, 10, 8, M, t);
      DrawPartLine(-10, 8, 10, 16, M, t);
      DrawPartLine(-40, -20, -20, -20, M, t);
      DrawPartLine(-30, -30, -30, -10, M, t);
      break;
    }
    case 2420: {
      static const std::string name = sjis::FromUtf8("電解コンデンサ(無極性)");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      DrawPartLine(-10, -16, 10, -8, M, t);
      DrawPartLine(-10, -4, 10, 4, M, t);
      DrawPartLine(-10, 8, 10, 16, M, t);
      break;
    }
    case 2421: {
      static const std::string name = sjis::FromUtf8("電解コンデンサ(古い記号)");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      DrawPartLine(-10, -16, 10, -8, M, t);
      DrawPartLine(-10, -8, 10, 0, M, t);
      DrawPartLine(-10, 0, 10, 8, M, t);
      DrawPartLine(-10, 8, 10, 16, M, t);
      break;
    }
    case 2422: {
      static const std::string name = sjis::FromUtf8("バリコン");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      DrawPartLine(-30, -30, 30, 30, M, t);
      DrawPartPolyline3(-25, -10, -30, -30, -10, -25, M, t);
      break;
    }
    case 2423: {
      static const std::string name = sjis::FromUtf8("半固定コンデンサ");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorThickH(M, t);
      DrawPartLine(-30, -30, 30, 30, M, t);
      DrawPartLine(-40, -20, -20, -40, M, t);
      break;
    }
    case 2424: {
      static const std::string name = sjis::FromUtf8("チップコンデンサ/コイル");
      Parts.PartName = name;
      MaskWireH(t);
      DrawPartRect(-40, -20, 80, 40, M, t);
      // A fixed spec instead of M, so the fill does not follow MainLineSpec while the outline
      // does. The fill comes after the outline here, whereas 2437 and 2445 fill first and draw
      // their lines on top.
      FillPartRect(-30, -20, 60, 40, 112632256, t);
      break;
    }
    case 2425: {
      static const std::string name = sjis::FromUtf8("コンデンサ");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorH(M, t);
      break;
    }
    case 2426: {
      static const std::string name = sjis::FromUtf8("電解コンデンサ(有極性)");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorH(M, t);
      DrawPartLine(-10, -16, 10, -8, M, t);
      DrawPartLine(-10, -4, 10, 4, M, t);
      DrawPartLine(-10, 8, 10, 16, M, t);
      DrawPartLine(-40, -20, -20, -20, M, t);
      DrawPartLine(-30, -30, -30, -10, M, t);
      break;
    }
    case 2427: {
      MaskWireH(t);
      // The left edge stays at -10, where the lead ends, and the plate widens to the right as
      // DetailSize(4) grows: a result of 2 would give a width of 6, from -10 to -4.
      FillPartRect(-10, -20, 4 + DetailSize(4), 40, M, t);
      // Seven quads form a plate 6 wide that bends away from the centre. Going outwards from the
      // middle piece, the left edge sits at x = 7, 8, 10 and 13 for y = 5, 10, 15 and 20; three
      // pieces use negative y and three mirror them. Neighbours share an edge, so the bend has no
      // gaps. Corners are listed around the outline, as in (7, -5), (13, -5), (14, -10), (8, -10);
      // swapping the last two would make the sides cross.
      FillPartQuad(7, -5, 13, -5, 13, 5, 7, 5, M, t);
      FillPartQuad(7, -5, 13, -5, 14, -10, 8, -10, M, t);
      FillPartQuad(14, -10, 8, -10, 10, -15, 16, -15, M, t);
      FillPartQuad(10, -15, 16, -15, 19, -20, 13, -20, M, t);
      FillPartQuad(7, 5, 13, 5, 14, 10, 8, 10, M, t);
      FillPartQuad(14, 10, 8, 10, 10, 15, 16, 15, M, t);
      FillPartQuad(10, 15, 16, 15, 19, 20, 13, 20, M, t);
      DrawPartLine(-60, 0, -10, 0, M, t);
      DrawPartLine(10, 0, 60, 0, M, t);
      break;
    }
    // There are no cases for 2428 and 2429, so those numbers reach the default branch, draw
    // nothing and set UnknownPart.
    case 2430: {
      static const std::string name = sjis::FromUtf8("バリコン");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorH(M, t);
      DrawPartLine(-30, -30, 30, 30, M, t);
      DrawPartPolyline3(-25, -10, -30, -30, -10, -25, M, t);
      break;
    }
    case 2431: {
      static const std::string name = sjis::FromUtf8("半固定コンデンサ");
      Parts.PartName = name;
      MaskWireH(t);
      DrawCapacitorH(M, t);
      DrawPartLine(-30, -30, 30, 30, M, t);
      DrawPartLine(-40, -20, -20, -40, M, t);
      break;
    }
    case 2432: {
      static const std::string name = sjis::FromUtf8("チップコンデンサ/コイル");
      Parts.PartName = name;
      MaskWireH(t);
      DrawPartRect(-40, -20, 80, 40, M, t);
      DrawPartLine(-30, -20, -30, 20, M, t);
      DrawPartLine(28, -20, 28, 20, M, t);
      break;
    }
    case 2433: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      // The three arcs and the line form one continuous wire. Followed from the edge, it goes from
      // (23, 60) over a quarter arc to (0, 37), round the small left half to (0, 53), round the
      // large right half to (0, 7), and along the line to (0, -60). The calls come in a different
      // order from the path, so the shared end points are what holds the shape together.
      DrawPartArc(-15, 37, 30, 16, 0, 37, 0, 53, M, t);
      DrawPartArc(-23, 7, 46, 46, 0, 53, 0, 7, M, t);
      DrawPartArc(-23, 37, 46, 46, 23, 60, 0, 37, M, t);
      DrawPartLine(0, -60, 0, 7, M, t);
      break;
    }
    case 2434: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartArc(-60, 30, 30, 20, -45, 30, -45, 50, M, t);
      DrawPartArc(-80, 30, 70, 60, -10, 60, -45, 30, M, t);
      // The arc stops beside the top of its ellipse so that it meets the lead at x = -30. The
      // ellipse has centre (-45, 25) and radii 35 and 25, which puts its upper side at about y =
      // 2.4 for that x; both calls use 3. Case 2442 runs to the top point (-45, 0) because its
      // lead arrives horizontally at y = 0.
      DrawPartArc(-80, 0, 70, 50, -45, 50, -30, 3, M, t);
      DrawPartLine(-30, -60, -30, 3, M, t);
      break;
    }
    case 2435: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartArc(-15, 30, 30, 20, 0, 30, 0, 50, M, t);
      DrawPartArc(-35, 30, 70, 60, 35, 60, 0, 30, M, t);
      DrawPartArc(-35, 0, 70, 50, 0, 50, 0, 0, M, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      break;
    }
    case 2436: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      // Both half circles bulge towards the middle line: the left one has centre (-32, 40) and
      // runs from bottom to top, the right one has centre (32, 40) and runs from top to bottom.
      // Case 2440 repeats these five calls and adds two dots, so a change to the shape belongs in
      // both.
      DrawPartArc(-52, 20, 40, 40, -32, 60, -32, 20, M, t);
      DrawPartArc(12, 20, 40, 40, 32, 20, 32, 60, M, t);
      DrawPartLine(0, 20, 0, 60, M, t);
      DrawPartPolyline3(-60, 0, -30, 0, -30, 20, M, t);
      DrawPartPolyline3(60, 0, 30, 0, 30, 20, M, t);
      break;
    }
    case 2437: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      FillPartRect(-40, 0, 25, 60, 112632256, t);
      FillPartRect(15, 0, 25, 60, 112632256, t);
      DrawPartPolyline4(-40, 60, -40, 0, -15, 0, -15, 60, M, t);
      DrawPartPolyline4(15, 60, 15, 0, 40, 0, 40, 60, M, t);
      DrawPartLine(-60, 0, -40, 0, M, t);
      DrawPartLine(60, 0, 40, 0, M, t);
      DrawPartLine(0, 0, 0, 60, M, t);
      break;
    }
    case 2438: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartPolyline3(-60, 0, -10, 0, -10, 60, M, t);
      DrawPartPolyline3(10, 60, 10, 0, 60, 0, M, t);
      DrawPartLine(-40, 0, -40, 60, M, t);
      DrawPartLine(40, 0, 40, 60, M, t);
      break;
    }
    case 2439: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartPolyline3(-60, 0, -10, 0, -10, 60, M, t);
      DrawPartPolyline3(10, 60, 10, 0, 60, 0, M, t);
      DrawPartLine(-40, 0, -40, 60, M, t);
      DrawPartLine(40, 0, 40, 60, M, t);
      DrawPartLine(-40, 30, -10, 0, M, t);
      DrawPartLine(-40, 60, -10, 30, M, t);
      DrawPartLine(10, 30, 40, 0, M, t);
      DrawPartLine(10, 60, 40, 30, M, t);
      break;
    }
    case 2440: {
      static const std::string name = sjis::FromUtf8("コイルエンド 極性記号付");
      Parts.PartName = name;
      DrawPartArc(-52, 20, 40, 40, -32, 60, -32, 20, M, t);
      DrawPartArc(12, 20, 40, 40, 32, 20, 32, 60, M, t);
      DrawPartLine(0, 20, 0, 60, M, t);
      DrawPartPolyline3(-60, 0, -30, 0, -30, 20, M, t);
      DrawPartPolyline3(60, 0, 30, 0, 30, 20, M, t);
      FillPartCircle(-50, 15, 6, M, t);
      FillPartCircle(50, 15, 6, M, t);
      break;
    }
    case 2441: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartArc(-15, 37, 30, 16, 0, 37, 0, 53, M, t);
      DrawPartArc(-23, 0, 46, 53, 0, 53, 0, 0, M, t);
      DrawPartArc(-23, 37, 46, 46, 23, 60, 0, 37, M, t);
      DrawPartLine(-60, 0, 0, 0, M, t);
      break;
    }
    case 2442: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartArc(-60, 30, 30, 20, -45, 30, -45, 50, M, t);
      DrawPartArc(-80, 30, 70, 60, -10, 60, -45, 30, M, t);
      DrawPartArc(-80, 0, 70, 50, -45, 50, -45, 0, M, t);
      DrawPartLine(-60, 0, -45, 0, M, t);
      break;
    }
    case 2443: {
      static const std::string name = sjis::FromUtf8("コイルエンド");
      Parts.PartName = name;
      DrawPartArc(-15, 30, 30, 20, 0, 30, 0, 50, M, t);
      DrawPartArc(-35, 30, 70, 60, 35, 60, 0, 30, M, t);
      DrawPartArc(-35, 0, 70, 50, 0, 50, 0, 0, M, t);
      DrawPartLine(-60, 0, 0, 0, M, t);
      break;
    }
    case 2444: {
      static const std::string name = sjis::FromUtf8("コイル");
      Parts.PartName = name;
      DrawPartArc(-52, -60, 40, 40, -32, -20, -32, -60, M, t);
      DrawPartArc(-52, -20, 40, 40, -32, 20, -32, -20, M, t);
      DrawPartArc(-52, 20, 40, 40, -32, 60, -32, 20, M, t);
      DrawPartArc(12, -60, 40, 40, 32, -60, 32, -20, M, t);
      DrawPartArc(12, -20, 40, 40, 32, -20, 32, 20, M, t);
      DrawPartArc(12, 20, 40, 40, 32, 20, 32, 60, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 2445: {
      static const std::string name = sjis::FromUtf8("コイル");
      Parts.PartName = name;
      FillPartRect(-40, -60, 25, 120, 112632256, t);
      FillPartRect(15, -60, 25, 120, 112632256, t);
      DrawPartLine(-40, -60, -40, 60, M, t);
      DrawPartLine(-15, -60, -15, 60, M, t);
      DrawPartLine(15, -60, 15, 60, M, t);
      DrawPartLine(40, -60, 40, 60, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 2446: {
      static const std::string name = sjis::FromUtf8("コイル");
      Parts.PartName = name;
      DrawPartLine(-40, -60, -40, 60, M, t);
      DrawPartLine(-10, -60, -10, 60, M, t);
      DrawPartLine(40, -60, 40, 60, M, t);
      DrawPartLine(10, -60, 10, 60, M, t);
      break;
    }
    case 2447: {
      static const std::string name = sjis::FromUtf8("コイル");
      Parts.PartName = name;
      DrawPartLine(-40, -60, -40, 60, M, t);
      DrawPartLine(-10, -60, -10, 60, M, t);
      DrawPartLine(40, -60, 40, 60, M, t);
      DrawPartLine(10, -60, 10, 60, M, t);
      DrawPartLine(-40, -30, -10, -60, M, t);
      DrawPartLine(10, -30, 40, -60, M, t);
      DrawPartLine(-40, 0, -10, -30, M, t);
      DrawPartLine(10, 0, 40, -30, M, t);
      DrawPartLine(-40, 30, -10, 0, M, t);
      DrawPartLine(10, 30, 40, 0, M, t);
      DrawPartLine(-40, 60, -10, 30, M, t);
      DrawPartLine(10, 60, 40, 30, M, t);
      break;
    }
    case 2448: {
      static const std::string name = sjis::FromUtf8("コイル、インダクタ");
      Parts.PartName = name;
      // Windings on a ring with radii 35 and 50. The lines between the circles cross the ring:
      // (-33, -12) lies 35.1 from the centre and (-43, -26) lies 50.2 from it. The three-point
      // arcs start at the end of such a line, pass through their middle point and return to the
      // circle. For example, (-33, -12), (-30, -6), (-35, 0) swings inside the inner circle to a
      // distance of 30.6. A new radius would mean recomputing these rounded points as well as the
      // circles.
      DrawPartCircle(0, 0, 35, M, t);
      DrawPartCircle(0, 0, 50, M, t);
      DrawPartLine(-60, 0, -50, 0, M, t);
      DrawPartLine(-43, -26, -33, -12, M, t);
      DrawPartLine(-25, -43, -17, -31, M, t);
      DrawPartLine(0, -50, 0, -35, M, t);
      DrawPartLine(17, -30, 25, -43, M, t);
      DrawPartLine(30, -17, 43, -25, M, t);
      DrawPartLine(35, 0, 60, 0, M, t);
      DrawPartArc3P(-33, -12, -30, -6, -35, 0, M, t);
      DrawPartArc3P(-43, -26, -43, -32, -36, -35, M, t);
      DrawPartArc3P(-17, -31, -18, -24, -26, -24, M, t);
      DrawPartArc3P(-25, -43, -22, -40, -16, -47, M, t);
      DrawPartArc3P(0, -35, -5, -30, -10, -34, M, t);
      DrawPartArc3P(0, -50, 5, -54, 10, -49, M, t);
      DrawPartArc3P(17, -30, 14, -28, 10, -34, M, t);
      DrawPartArc3P(25, -43, 33, -44, 34, -36, M, t);
      DrawPartArc3P(30, -17, 26, -18, 25, -25, M, t);
      DrawPartArc3P(43, -25, 50, -23, 48, -15, M, t);
      DrawPartArc3P(35, 0, 29, -5, 34, -10, M, t);
      break;
    }
    case 2449: {
      static const std::string name = sjis::FromUtf8("コイル  リアクトル");
      Parts.PartName = name;
      // Small left halves and large right halves alternate with a pitch of 30 to give overlapping
      // loops. The path runs (23, -60), (0, -37), (0, -53), (0, -7), (0, -23), (0, 23) and so on
      // to (23, 60). The first and last large circles are centred on the edges at y = -60 and 60
      // and contribute a quarter each, so the curve is cut at x = 23 on both edges.
      DrawPartArc(-15, -53, 30, 16, 0, -53, 0, -37, M, t);
      DrawPartArc(-15, -23, 30, 16, 0, -23, 0, -7, M, t);
      DrawPartArc(-15, 7, 30, 16, 0, 7, 0, 23, M, t);
      DrawPartArc(-15, 37, 30, 16, 0, 37, 0, 53, M, t);
      DrawPartArc(-23, -53, 46, 46, 0, -7, 0, -53, M, t);
      DrawPartArc(-23, -23, 46, 46, 0, 23, 0, -23, M, t);
      DrawPartArc(-23, 7, 46, 46, 0, 53, 0, 7, M, t);
      DrawPartArc(-23, -83, 46, 46, 0, -37, 23, -60, M, t);
      DrawPartArc(-23, 37, 46, 46, 23, 60, 0, 37, M, t);
      break;
    }
    case 2450: {
      static const std::string name = sjis::FromUtf8("コイル  リアクトル");
      Parts.PartName = name;
      DrawPartArc(-60, -50, 30, 20, -45, -50, -45, -30, M, t);
      DrawPartArc(-60, -10, 30, 20, -45, -10, -45, 10, M, t);
      DrawPartArc(-60, 30, 30, 20, -45, 30, -45, 50, M, t);
      DrawPartArc(-80, -90, 70, 60, -45, -30, -10, -60, M, t);
      DrawPartArc(-80, -50, 70, 60, -45, 10, -45, -50, M, t);
      DrawPartArc(-80, -10, 70, 60, -45, 50, -45, -10, M, t);
      DrawPartArc(-80, 30, 70, 60, -10, 60, -45, 30, M, t);
      break;
    }
    case 2451: {
      static const std::string name = sjis::FromUtf8("コイル  リアクトル");
      Parts.PartName = name;
      DrawPartArc(-15, -50, 30, 20, 0, -50, 0, -30, M, t);
      DrawPartArc(-15, -10, 30, 20, 0, -10, 0, 10, M, t);
      DrawPartArc(-15, 30, 30, 20, 0, 30, 0, 50, M, t);
      DrawPartArc(-35, -90, 70, 60, 0, -30, 35, -60, M, t);
      DrawPartArc(-35, -50, 70, 60, 0, 10, 0, -50, M, t);
      DrawPartArc(-35, -10, 70, 60, 0, 50, 0, -10, M, t);
      DrawPartArc(-35, 30, 70, 60, 35, 60, 0, 30, M, t);
      break;
    }
    case 2452: {
      static const std::string name = sjis::FromUtf8("コイル  リアクトル");
      Parts.PartName = name;
      DrawPartArc(-15, -38, 30, 16, 0, -38, 0, -22, M, t);
      DrawPartArc(-15, -8, 30, 16, 0, -8, 0, 8, M, t);
      DrawPartArc(-15, 22, 30, 16, 0, 22, 0, 38, M, t);
      DrawPartArc(-23, -38, 46, 46, 0, 8, 0, -38, M, t);
      DrawPartArc(-23, -8, 46, 46, 0, 38, 0, -8, M, t);
      DrawPartArc(-23, -68, 46, 46, 0, -22, 23, -45, M, t);
      DrawPartArc(-23, 22, 46, 46, 23, 45, 0, 22, M, t);
      DrawPartArc(-23, -60, 46, 30, 23, -45, 0, -60, M, t);
      DrawPartArc(-23, 30, 46, 30, 0, 60, 23, 45, M, t);
      break;
    }
    case 2453: {
      DrawPartLine(-30, 30, 30, -30, M, t);
      DrawPartPolyline3(10, -20, 30, -30, 22, -10, M, t);
      break;
    }
    case 2454: {
      DrawPartPolyline4(-30, 30, 30, -30, 20, -40, 40, -20, M, t);
      break;
    }
    case 2455: {
      static const std::string name = sjis::FromUtf8("抵抗器 ブリッジ等に");
      Parts.PartName = name;
      DrawPartPolyline4(-60, 60, -25, 25, -12, 31, -22, 3, M, t);
      DrawPartPolyline4(-22, 3, 5, 15, -5, -15, 22, -3, M, t);
      DrawPartPolyline4(22, -3, 12, -31, 25, -25, 60, -60, M, t);
      break;
    }
    case 2456: {
      static const std::string name = sjis::FromUtf8("フェライトビーズ");
      Parts.PartName = name;
      FillPartRect(-20, -10, 40, 20, M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      break;
    }
    case 2457: {
      static const std::string name = sjis::FromUtf8("アース、グラウンド");
      Parts.PartName = name;
      DrawPartLine(0, -60, 0, 0, M, t);
      // Repeating (-20, 0) as the fourth point closes the triangle. Case 2461 closes its outline
      // the same way, while the filled triangle in 2462 takes three corners and needs no repeat.
      DrawPartPolyline4(-20, 0, 0, 20, 20, 0, -20, 0, M, t);
      break;
    }
    case 2458: {
      static const std::string name = sjis::FromUtf8("アース、グラウンド");
      Parts.PartName = name;
      DrawPartLine(-20, 0, 20, 0, M, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      DrawPartLine(-12, 0, -20, 20, M, t);
      DrawPartLine(0, 0, -8, 20, M, t);
      DrawPartLine(12, 0, 4, 20, M, t);
      break;
    }
    case 2459: {
      static const std::string name = sjis::FromUtf8("アース、グラウンド");
      Parts.PartName = name;
      DrawPartLine(-20, 0, 20, 0, M, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      DrawPartLine(-8, 0, -16, 20, M, t);
      DrawPartLine(0, 0, -8, 20, M, t);
      DrawPartLine(8, 0, 0, 20, M, t);
      DrawPartLine(16, 0, 8, 20, M, t);
      break;
    }
    case 2460: {
      static const std::string name = sjis::FromUtf8("アース、グラウンド");
      Parts.PartName = name;
      DrawPartLine(0, -60, 0, 0, M, t);
      DrawPartLine(-20, 0, 20, 0, M, t);
      DrawPartLine(-14, 10, 14, 10, M, t);
      DrawPartLine(-8, 20, 8, 20, M, t);
      break;
    }
    case 2461: {
      DrawPartPolyline4(0, -20, 20, 20, -20, 20, 0, -20, M, t);
      DrawPartLine(0, 20, 0, 60, M, t);
      break;
    }
    case 2462: {
      FillPartTriangle(0, -20, 20, 20, -20, 20, M, t);
      DrawPartLine(0, 20, 0, 60, M, t);
      break;
    }
    case 2463: {
      DrawPartPolyline4(-30, 0, 0, -30, 30, 0, 0, 30, M, t);
      DrawPartPolyline3(-30, 0, 0, 30, 0, 60, M, t);
      break;
    }
    case 2464: {
      DrawPartLine(-40, 0, 40, 0, M, t);
      DrawPartLine(0, 0, 0, 60, M, t);
      FillPartCircle(0, 0, 8 + DetailSize(4), M, t);
      break;
    }
    case 2465: {
      DrawPartLine(-60, 0, 60, 0, M, t);
      break;
    }
    case 2466: {
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 2467: {
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 2468: {
      FillPartCircle(0, 0, 8 + DetailSize(4), M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 2469: {
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      break;
    }
    case 2470: {
      FillPartCircle(0, 0, 8 + DetailSize(4), M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 0, M, t);
      break;
    }
    case 2471: {
      DrawPartPolyline3(0, 60, 0, 0, 60, 0, M, t);
      break;
    }
    case 2472: {
      static const std::string name = sjis::FromUtf8("フレキシブル");
      Parts.PartName = name;
      DrawPartLine(-60, 0, -48, 0, M, t);
      DrawPartLine(48, 0, 60, 0, M, t);
      // Four half circles of radius 12 make the wave between x = -48 and 48. The middle point of
      // an arc fixes the side it bulges to, y = -12 and 12 in turn, which is why the second can be
      // given from right to left, from (0, 0) to (-24, 0), and still continue the first at (-24,
      // 0).
      DrawPartArc3P(-48, 0, -36, -12, -24, 0, M, t);
      DrawPartArc3P(0, 0, -12, 12, -24, 0, M, t);
      DrawPartArc3P(0, 0, 12, -12, 24, 0, M, t);
      DrawPartArc3P(48, 0, 36, 12, 24, 0, M, t);
      break;
    }
    case 2473: {
      // From here on the cases repeat the shapes of the cases eight numbers lower, drawn with S:
      // 2473 has the geometry of 2465, 2476 that of 2468 and 2480 that of 2472, name included. A
      // change to one of these shapes belongs in both members of the pair.
      DrawPartLine(-60, 0, 60, 0, S, t);
      break;
    }
    case 2474: {
      DrawPartLine(0, -60, 0, 60, S, t);
      break;
    }
    case 2475: {
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 60, S, t);
      break;
    }
    case 2476: {
      FillPartCircle(0, 0, 8 + DetailSize(4), S, t);
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 60, S, t);
      break;
    }
    case 2477: {
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 0, S, t);
      break;
    }
    case 2478: {
      FillPartCircle(0, 0, 8 + DetailSize(4), S, t);
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 0, S, t);
      break;
    }
    case 2479: {
      DrawPartPolyline3(0, 60, 0, 0, 60, 0, S, t);
      break;
    }
    case 2480: {
      static const std::string name = sjis::FromUtf8("フレキシブル");
      Parts.PartName = name;
      DrawPartLine(-60, 0, -48, 0, S, t);
      DrawPartLine(48, 0, 60, 0, S, t);
      DrawPartArc3P(-48, 0, -36, -12, -24, 0, S, t);
      DrawPartArc3P(0, 0, -12, 12, -24, 0, S, t);
      DrawPartArc3P(0, 0, 12, -12, 24, 0, S, t);
      DrawPartArc3P(48, 0, 36, 12, 24, 0, S, t);
      break;
    }
    default:
      // The name was cleared on entry and no primitive has run, so an unknown number leaves an
      // empty name, no drawing, and this flag as the one sign of it.
      Parts.UnknownPart = true;
      break;
  }
}

}  // namespace benchpage
