// The calls of the control-circuit page of tests/fixtures/parts/control_page.parts
// written out as C++: the baseline that the interpreter is measured against.
#include "parts/part_draw.h"
#include "parts/part_primitives.h"
#include "parts/part_state.h"
#include "parts/sub_drawings.h"
#include "platform/sjis.h"

#include <string>

namespace benchpage {

using namespace parts;

// Each case from 641 to 720 stores the part's name in Parts.PartName and then issues its draw
// calls, passing t through unchanged. Nothing is returned: the caller learns the outcome from
// Parts.PartName and Parts.UnknownPart. Coordinates are literals around a local origin, with most
// leads ending at 60 or -60. The table falls into blocks drawn with M followed by blocks drawn
// with S, so a change to one main-line shape usually has a counterpart to change further down.
inline void DrawWrittenOut(int part, OutputTarget t) {
  // Both specs are copied out of the shared Parts state once per call, so one part is drawn with
  // the same line settings throughout, even if Parts changes in between. Only one of the two is
  // used by a given case.
  const LineSpec M = Parts.MainLineSpec, S = Parts.SubLineSpec;
  (void)S;
  // Clearing first matters for ids without a case: the name of the previously drawn part would
  // otherwise still be there after the call.
  Parts.PartName.clear();
  // The flag must be reset here because the cases never touch it and the default branch only ever
  // sets it to true. Without the reset, one unknown id would mark each later known part as unknown
  // too.
  Parts.UnknownPart = false;
  switch (part) {
    case 641: {
      // The conversion from UTF-8 runs only the first time this case is reached. Later calls pay
      // for the initialisation check and the string assignment, which keeps the encoding work out
      // of repeated draws. The braces around each case give it a scope of its own, so that every
      // case can declare its own variable called name.
      static const std::string name = sjis::FromUtf8("ａ接点(主線)");
      // The name is assigned before the draw calls, so Parts.PartName already holds it while they
      // run. It is no unique key: 641 and 648 both set the same text, and the terminal parts share
      // one name per line kind. Only the id tells such parts apart.
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(25, -30, 25, 30, M, t);
      // Each case needs its break. Falling through would overwrite the name with the next part's
      // and draw that shape on top of this one.
      break;
    }
    case 642: {
      static const std::string name = sjis::FromUtf8("リミットスイッチ(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      // The last two numbers are extents, not a second corner: starting at y -30, a height of 60
      // ends at 30, the same span as the bar in 641. The width of 15 reaches from x 25 to x 40.
      DrawPartRect(25, -30, 15, 60, M, t);
      break;
    }
    case 643: {
      static const std::string name = sjis::FromUtf8("押しボタンスイッチ(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(25, -30, 25, 30, M, t);
      // The stub starts on the bar at x 25 and runs 15 units outwards to x 40, the same reach as
      // the box in 642.
      DrawPartLine(25, 0, 40, 0, M, t);
      break;
    }
    case 644: {
      static const std::string name = sjis::FromUtf8("手動復帰接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(25, -30, 25, 30, M, t);
      // The two strokes form a cross centred on the middle of the bar: x runs 10 either side of
      // 25, and y from -10 to 10. Moving the bar means moving both strokes by the same amount.
      DrawPartLine(15, -10, 35, 10, M, t);
      DrawPartLine(15, 10, 35, -10, M, t);
      break;
    }
    case 645: {
      static const std::string name = sjis::FromUtf8("手動操作残留接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(25, -30, 25, 30, M, t);
      DrawPartPolyline3(25, 0, 45, 0, 35, 10, M, t);
      break;
    }
    case 646: {
      static const std::string name = sjis::FromUtf8("限時動作接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(25, -30, 25, 30, M, t);
      // The wedge starts and ends on the bar at y -10 and 10, with its tip 17 units to the right
      // (25 + 17 = 42). Part 647 is the same wedge with the tip 17 units to the left (25 - 17 =
      // 8), so the direction of the tip is all that separates the two drawings.
      DrawPartPolyline3(25, -10, 42, 0, 25, 10, M, t);
      break;
    }
    case 647: {
      static const std::string name = sjis::FromUtf8("限時復帰接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(25, -30, 25, 30, M, t);
      DrawPartPolyline3(25, -10, 8, 0, 25, 10, M, t);
      break;
    }
    case 648: {
      static const std::string name = sjis::FromUtf8("ａ接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      // A single slanted stroke replaces the upright bar here. The name equals that of 641, so
      // this is a second drawing under the same name.
      DrawPartLine(40, -30, 0, 20, M, t);
      break;
    }
    case 649: {
      static const std::string name = sjis::FromUtf8("ｂ接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      // From here to 655 the bar stands at x -10 instead of 25. The additions in 651 to 655 are
      // those of 643 to 647 moved by -35: the stub end at 40 becomes 5, and the wedge tip at 42
      // becomes 7.
      DrawPartLine(-10, -30, -10, 30, M, t);
      break;
    }
    case 650: {
      static const std::string name = sjis::FromUtf8("リミットスイッチ(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      // The box is the exception to the -35 shift, because its width is negative. It reaches from
      // x -10 to x -25, away from the centre, where a plain shift of 642 would have reached x 5.
      DrawPartRect(-10, -30, -15, 60, M, t);
      break;
    }
    case 651: {
      static const std::string name = sjis::FromUtf8("押しボタンスイッチ(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(-10, -30, -10, 30, M, t);
      DrawPartLine(-10, 0, 5, 0, M, t);
      break;
    }
    case 652: {
      static const std::string name = sjis::FromUtf8("手動復帰接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(-10, -30, -10, 30, M, t);
      DrawPartLine(-20, -10, 0, 10, M, t);
      DrawPartLine(-20, 10, 0, -10, M, t);
      break;
    }
    case 653: {
      static const std::string name = sjis::FromUtf8("手動操作残留接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(-10, -30, -10, 30, M, t);
      DrawPartPolyline3(-10, 0, 10, 0, 0, 10, M, t);
      break;
    }
    case 654: {
      static const std::string name = sjis::FromUtf8("限時動作接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(-10, -30, -10, 30, M, t);
      DrawPartPolyline3(-10, -10, 7, 0, -10, 10, M, t);
      break;
    }
    case 655: {
      static const std::string name = sjis::FromUtf8("限時復帰接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      DrawPartLine(-10, -30, -10, 30, M, t);
      DrawPartPolyline3(-10, -10, -27, 0, -10, 10, M, t);
      break;
    }
    case 656: {
      static const std::string name = sjis::FromUtf8("ｂ接点(主線)");
      Parts.PartName = name;
      DrawTerminalCirclesV(t);
      // This slant is not 648 moved sideways. It has end points of its own, from (-13, -35) to (0,
      // 20), and shares only the end at (0, 20) with that part.
      DrawPartLine(-13, -35, 0, 20, M, t);
      break;
    }
    case 657: {
      static const std::string name = sjis::FromUtf8("ａ接点(副線)");
      Parts.PartName = name;
      // Parts 657 to 672 repeat 641 to 656 with the same coordinates, 16 ids later, for example
      // 661 for 645. Two things change: S replaces M, and the terminal circles come from this
      // separate helper. Neither helper is handed a LineSpec, so swapping M for S alone would not
      // switch the circles.
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(25, -30, 25, 30, S, t);
      break;
    }
    case 658: {
      static const std::string name = sjis::FromUtf8("リミットスイッチ(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartRect(25, -30, 15, 60, S, t);
      break;
    }
    case 659: {
      static const std::string name = sjis::FromUtf8("押しボタンスイッチ(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(25, -30, 25, 30, S, t);
      DrawPartLine(25, 0, 40, 0, S, t);
      break;
    }
    case 660: {
      static const std::string name = sjis::FromUtf8("手動復帰接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(25, -30, 25, 30, S, t);
      DrawPartLine(15, -10, 35, 10, S, t);
      DrawPartLine(15, 10, 35, -10, S, t);
      break;
    }
    case 661: {
      static const std::string name = sjis::FromUtf8("手動操作残留接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(25, -30, 25, 30, S, t);
      DrawPartPolyline3(25, 0, 45, 0, 35, 10, S, t);
      break;
    }
    case 662: {
      static const std::string name = sjis::FromUtf8("限時動作接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(25, -30, 25, 30, S, t);
      DrawPartPolyline3(25, -10, 42, 0, 25, 10, S, t);
      break;
    }
    case 663: {
      static const std::string name = sjis::FromUtf8("限時復帰接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(25, -30, 25, 30, S, t);
      DrawPartPolyline3(25, -10, 8, 0, 25, 10, S, t);
      break;
    }
    case 664: {
      static const std::string name = sjis::FromUtf8("ａ接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(40, -30, 0, 20, S, t);
      break;
    }
    case 665: {
      static const std::string name = sjis::FromUtf8("ｂ接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-10, -30, -10, 30, S, t);
      break;
    }
    case 666: {
      static const std::string name = sjis::FromUtf8("リミットスイッチ(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      // As in 650, the negative width makes the box extend to the left of x -10.
      DrawPartRect(-10, -30, -15, 60, S, t);
      break;
    }
    case 667: {
      static const std::string name = sjis::FromUtf8("押しボタンスイッチ(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-10, -30, -10, 30, S, t);
      DrawPartLine(-10, 0, 5, 0, S, t);
      break;
    }
    case 668: {
      static const std::string name = sjis::FromUtf8("手動復帰接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-10, -30, -10, 30, S, t);
      DrawPartLine(-20, -10, 0, 10, S, t);
      DrawPartLine(-20, 10, 0, -10, S, t);
      break;
    }
    case 669: {
      static const std::string name = sjis::FromUtf8("手動操作残留接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-10, -30, -10, 30, S, t);
      DrawPartPolyline3(-10, 0, 10, 0, 0, 10, S, t);
      break;
    }
    case 670: {
      static const std::string name = sjis::FromUtf8("限時動作接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-10, -30, -10, 30, S, t);
      DrawPartPolyline3(-10, -10, 7, 0, -10, 10, S, t);
      break;
    }
    case 671: {
      static const std::string name = sjis::FromUtf8("限時復帰接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-10, -30, -10, 30, S, t);
      DrawPartPolyline3(-10, -10, -27, 0, -10, 10, S, t);
      break;
    }
    case 672: {
      static const std::string name = sjis::FromUtf8("ｂ接点(副線)");
      Parts.PartName = name;
      DrawTerminalCirclesVAllSub(t);
      DrawPartLine(-13, -35, 0, 20, S, t);
      break;
    }
    case 673: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      // The lead stops at y -10, on the rim of the circle of radius 10, rather than running to the
      // centre. A change of radius therefore has to be carried into the ends of the leads.
      DrawPartLine(0, -60, 0, -10, M, t);
      break;
    }
    case 674: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      DrawPartLine(0, 10, 0, 60, M, t);
      DrawPartLine(0, -60, 0, -10, M, t);
      break;
    }
    case 675: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      // The dashed call takes a start point and extents, unlike DrawPartLine, which takes two end
      // points. Here 10 + 50 = 60, and in the next call -60 + 50 = -10, which gives the same two
      // spans as the solid leads of 674. Copying end points from a solid line into this call would
      // give the wrong length.
      DrawPartDashLine(0, 10, 0, 50, 1, M, t);
      DrawPartDashLine(0, -60, 0, 50, 1, M, t);
      break;
    }
    case 676: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      // The diagonal lead starts at (7, 7) because that point lies about on the rim: the square
      // root of 49 + 49 is roughly 9.9, against a radius of 10.
      DrawPartLine(7, 7, 60, 60, M, t);
      break;
    }
    case 677: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      DrawPartCircle(0, 0, 20, M, t);
      // With the second ring of radius 20 around the terminal, the leads of 677 to 680 start at
      // that outer ring, not at the inner circle.
      DrawPartLine(0, -60, 0, -20, M, t);
      break;
    }
    case 678: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      DrawPartCircle(0, 0, 20, M, t);
      DrawPartLine(0, 20, 0, 60, M, t);
      DrawPartLine(0, -60, 0, -20, M, t);
      break;
    }
    case 679: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      DrawPartCircle(0, 0, 20, M, t);
      // The extent shrinks to 40 because the start moved out to the ring: 20 + 40 = 60, and -60 +
      // 40 = -20.
      DrawPartDashLine(0, 20, 0, 40, 1, M, t);
      DrawPartDashLine(0, -60, 0, 40, 1, M, t);
      break;
    }
    case 680: {
      static const std::string name = sjis::FromUtf8("端子(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, M, t);
      DrawPartCircle(0, 0, 20, M, t);
      // The start follows the outer ring: the square root of 196 + 196 is about 19.8, close to the
      // radius of 20.
      DrawPartLine(14, 14, 60, 60, M, t);
      break;
    }
    case 681: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      // Parts 681 to 688 are 673 to 680 drawn with S, 8 ids later.
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartLine(0, -60, 0, -10, S, t);
      break;
    }
    case 682: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      // The segments match those of 674, but the two leads are issued in the opposite order. The
      // same holds for 686 against 678, which matters when sequences of calls are compared rather
      // than finished pictures.
      DrawPartLine(0, -60, 0, -10, S, t);
      DrawPartLine(0, 10, 0, 60, S, t);
      break;
    }
    case 683: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartDashLine(0, 10, 0, 50, 1, S, t);
      DrawPartDashLine(0, -60, 0, 50, 1, S, t);
      break;
    }
    case 684: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartLine(7, 7, 60, 60, S, t);
      break;
    }
    case 685: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartCircle(0, 0, 20, S, t);
      DrawPartLine(0, -60, 0, -20, S, t);
      break;
    }
    case 686: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartCircle(0, 0, 20, S, t);
      DrawPartLine(0, -60, 0, -20, S, t);
      DrawPartLine(0, 20, 0, 60, S, t);
      break;
    }
    case 687: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartCircle(0, 0, 20, S, t);
      DrawPartDashLine(0, 20, 0, 40, 1, S, t);
      DrawPartDashLine(0, -60, 0, 40, 1, S, t);
      break;
    }
    case 688: {
      static const std::string name = sjis::FromUtf8("端子(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 10, S, t);
      DrawPartCircle(0, 0, 20, S, t);
      DrawPartLine(14, 14, 60, 60, S, t);
      break;
    }
    case 689: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      // A radius of 60 already reaches the distance at which leads end elsewhere, so this part has
      // no lead. Parts 691 to 693 use radii of 50, 40 and 30 and fill the remaining distance with
      // a lead from y -60 to the rim.
      DrawMaskedCircle(0, 0, 60, M, t);
      break;
    }
    case 690: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 60, M, t);
      DrawPartCircle(0, 0, 52, M, t);
      break;
    }
    case 691: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 50, M, t);
      DrawPartLine(0, -60, 0, -50, M, t);
      break;
    }
    case 692: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, M, t);
      DrawPartLine(0, -60, 0, -40, M, t);
      break;
    }
    case 693: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 30, M, t);
      DrawPartLine(0, -60, 0, -30, M, t);
      break;
    }
    case 694: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 55, M, t);
      DrawPartCircle(-30, 0, 8, M, t);
      DrawPartCircle(30, 0, 8, M, t);
      break;
    }
    case 695: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 55, M, t);
      DrawPartCircle(-30, 0, 8, M, t);
      DrawPartCircle(30, 0, 8, M, t);
      // The leads end at the rims of the small circles: -30 - 8 = -38 on the left and 30 + 8 = 38
      // on the right. On the way they cross the large circle, whose rim lies at x -55 and 55.
      DrawPartLine(-60, 0, -38, 0, M, t);
      DrawPartLine(38, 0, 60, 0, M, t);
      break;
    }
    case 696: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 55, M, t);
      DrawPartCircle(-30, 0, 8, M, t);
      DrawPartCircle(30, 0, 8, M, t);
      // These leads come in vertically above each small circle's centre and stop at its rim, y -8.
      // They cross the large circle at about y -46.
      DrawPartLine(-30, -60, -30, -8, M, t);
      DrawPartLine(30, -60, 30, -8, M, t);
      break;
    }
    case 697: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      // Parts 697 to 701 mirror 689 to 693 with S, again 8 ids later. The pairing stops there: 702
      // and 703 have shapes of their own and are not the sub-line forms of 694 and 695.
      DrawMaskedCircle(0, 0, 60, S, t);
      break;
    }
    case 698: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 60, S, t);
      DrawPartCircle(0, 0, 52, S, t);
      break;
    }
    case 699: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 50, S, t);
      DrawPartLine(0, -60, 0, -50, S, t);
      break;
    }
    case 700: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, S, t);
      DrawPartLine(0, -60, 0, -40, S, t);
      break;
    }
    case 701: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 30, S, t);
      DrawPartLine(0, -60, 0, -30, S, t);
      break;
    }
    case 702: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, S, t);
      DrawPartLine(-60, 0, -40, 0, S, t);
      DrawPartLine(40, 0, 60, 0, S, t);
      break;
    }
    case 703: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, S, t);
      DrawPartLine(-60, 0, -40, 0, S, t);
      DrawPartLine(40, 0, 60, 0, S, t);
      // This third lead is the only difference from 702.
      DrawPartLine(0, -60, 0, -40, S, t);
      break;
    }
    case 704: {
      static const std::string name = sjis::FromUtf8("ポンプ");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, M, t);
      DrawPartLine(0, -40, 0, -60, M, t);
      DrawPartLine(0, 40, 0, 60, M, t);
      // The letter is drawn after the circle and its leads. Unlike them it is passed neither M nor
      // S, so the line spec chosen for this part does not reach it through the arguments.
      DrawPartChar(0, -12, -24, 18, 44, 0, 'P', 0, 92, 0, t);
      break;
    }
    case 705: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawPartLine(-60, 0, 60, 0, M, t);
      break;
    }
    case 706: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 707: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      // The dot's radius is computed on each draw, since DetailSize is called every time; only the
      // 8 is fixed. The dot marks the branch where the stub from the centre to y 60 meets the
      // horizontal line.
      FillPartCircle(0, 0, 8+parts::DetailSize(4), M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, 0, 0, 60, M, t);
      break;
    }
    case 708: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      // The corner is one call with three points, (0, 60), (0, 0) and (60, 0), so both legs belong
      // to a single polyline instead of being two separate lines meeting at the centre.
      DrawPartPolyline3(0, 60, 0, 0, 60, 0, M, t);
      break;
    }
    case 709: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      FillPartCircle(0, 0, 8+parts::DetailSize(4), M, t);
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 710: {
      static const std::string name = sjis::FromUtf8("(主線)");
      Parts.PartName = name;
      // The lines are the same as in 709. The missing dot is the whole difference between the two
      // crossings, so it must not be added here.
      DrawPartLine(-60, 0, 60, 0, M, t);
      DrawPartLine(0, -60, 0, 60, M, t);
      break;
    }
    case 711: {
      static const std::string name = sjis::FromUtf8("ランプ(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, M, t);
      DrawPartLine(0, -60, 0, -40, M, t);
      DrawPartLine(0, 40, 0, 60, M, t);
      // The four short strokes touch the lamp's circle: (28, 28) is about 39.6 from the centre,
      // against a radius of 40. Each runs 15 units outwards along both axes, to 43.
      DrawPartLine(-43, -43, -28, -28, M, t);
      DrawPartLine(-43, 43, -28, 28, M, t);
      DrawPartLine(43, -43, 28, -28, M, t);
      DrawPartLine(43, 43, 28, 28, M, t);
      break;
    }
    case 712: {
      static const std::string name = sjis::FromUtf8("ランプ(主線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, M, t);
      DrawPartLine(0, -60, 0, -40, M, t);
      DrawPartLine(0, 40, 0, 60, M, t);
      // The strokes are as long as in 711 but start further out. The point (35, 35) is about 49.5
      // from the centre, which leaves a gap of roughly 9.5 to the circle.
      DrawPartLine(-50, -50, -35, -35, M, t);
      DrawPartLine(-50, 50, -35, 35, M, t);
      DrawPartLine(50, -50, 35, -35, M, t);
      DrawPartLine(50, 50, 35, 35, M, t);
      break;
    }
    case 713: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      // Parts 713 to 720 repeat 705 to 712 with S, 8 ids later, including the computed dot radius
      // in 715 and 717.
      DrawPartLine(-60, 0, 60, 0, S, t);
      break;
    }
    case 714: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawPartLine(0, -60, 0, 60, S, t);
      break;
    }
    case 715: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      FillPartCircle(0, 0, 8+parts::DetailSize(4), S, t);
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, 0, 0, 60, S, t);
      break;
    }
    case 716: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawPartPolyline3(0, 60, 0, 0, 60, 0, S, t);
      break;
    }
    case 717: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      FillPartCircle(0, 0, 8+parts::DetailSize(4), S, t);
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 60, S, t);
      break;
    }
    case 718: {
      static const std::string name = sjis::FromUtf8("(副線)");
      Parts.PartName = name;
      DrawPartLine(-60, 0, 60, 0, S, t);
      DrawPartLine(0, -60, 0, 60, S, t);
      break;
    }
    case 719: {
      static const std::string name = sjis::FromUtf8("ランプ(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, S, t);
      DrawPartLine(0, -60, 0, -40, S, t);
      DrawPartLine(0, 40, 0, 60, S, t);
      DrawPartLine(-43, -43, -28, -28, S, t);
      DrawPartLine(-43, 43, -28, 28, S, t);
      DrawPartLine(43, -43, 28, -28, S, t);
      DrawPartLine(43, 43, 28, 28, S, t);
      break;
    }
    case 720: {
      static const std::string name = sjis::FromUtf8("ランプ(副線)");
      Parts.PartName = name;
      DrawMaskedCircle(0, 0, 40, S, t);
      DrawPartLine(0, -60, 0, -40, S, t);
      DrawPartLine(0, 40, 0, 60, S, t);
      DrawPartLine(-50, -50, -35, -35, S, t);
      DrawPartLine(-50, 50, -35, 35, S, t);
      DrawPartLine(50, -50, 35, -35, S, t);
      DrawPartLine(50, 50, 35, 35, S, t);
      break;
    }
    // Ids outside the table, such as 640 or 721, end here. Nothing is drawn and Parts.PartName
    // stays empty from the clearing at the top, so the flag is what a caller should test.
    default: Parts.UnknownPart = true;
  }
}

}  // namespace benchpage
