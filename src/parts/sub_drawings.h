#pragma once
// The shared sub-drawings of the parts library: wire masks and stubs that
// depend on free placement, terminal circles, drawout marks, windings,
// semiconductor, tube and filter bodies, seven-segment pieces, passive
// bodies, lamps, valves and the parametric drawings. All draw in part
// coordinates through the primitives and take the target last.
#include "parts/part_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parts {

// ---- masks and wire stubs -------------------------------------------------
void MaskWireH(OutputTarget t);
void MaskWireV(OutputTarget t);
void MaskWireVDouble(OutputTarget t);
void DrawWireGapH100(OutputTarget t);
void DrawWireGapH80(OutputTarget t);
void DrawWireGapH50(OutputTarget t);
void DrawWireGapH36(OutputTarget t);
void DrawMaskedCircle(int32_t cx, int32_t cy, int32_t r, LineSpec spec, OutputTarget t);
void DrawMaskedRect(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t);

// ---- switch, drawout and winding pieces --------------------------------------
void DrawTerminalCirclesV(OutputTarget t);
void DrawTerminalCirclesVAllSub(OutputTarget t);
void DrawTerminalCirclesVSub(OutputTarget t);  // stubs sub, circles main
void DrawDrawoutMarkLower(OutputTarget t);
void DrawDrawoutMarkUpper(OutputTarget t);
void DrawTwoBlockCoilTop(OutputTarget t);
void DrawTwoBlockCoilBottom(OutputTarget t);
void DrawThreeWindingCoils(OutputTarget t);
void DrawTwoWindingCoils(OutputTarget t);
void DrawTwoWindingCoils3To3(OutputTarget t);
void DrawTwoWindingCoils2To2(OutputTarget t);
void DrawTwoWindingCoils2To3(OutputTarget t);
void DrawStarMark(int32_t x, int32_t y, OutputTarget t);
void DrawDeltaMark(int32_t x, int32_t y, OutputTarget t);
void DrawDigitThree(int32_t x, int32_t y, OutputTarget t);

// ---- semiconductor, logic and filter bodies ------------------------------------
void DrawOrGateBody(OutputTarget t);
void DrawJfetBody(OutputTarget t);
void DrawMosfetBody(OutputTarget t);
void DrawMosfetBodyNoCircle(OutputTarget t);
void DrawDualGateMosfetBody(OutputTarget t);
void DrawThyristorBody(OutputTarget t);
void DrawTriacBody(OutputTarget t);
void DrawFilterBox(OutputTarget t);

// ---- vacuum tubes ---------------------------------------------------------
void DrawTubeEnvelope(OutputTarget t);
void DrawTubeGrid(int32_t y, int32_t withLead, int32_t leadX, int32_t leadY, OutputTarget t);

// ---- seven-segment digit -----------------------------------------------------
void DrawSegmentA(LineSpec spec, OutputTarget t);
void DrawSegmentB(LineSpec spec, OutputTarget t);
void DrawSegmentC(LineSpec spec, OutputTarget t);
void DrawSegmentD(LineSpec spec, OutputTarget t);
void DrawSegmentE(LineSpec spec, OutputTarget t);
void DrawSegmentF(LineSpec spec, OutputTarget t);
void DrawSegmentG(LineSpec spec, OutputTarget t);
void DrawSegmentDot(LineSpec spec, OutputTarget t);

// ---- passive bodies ---------------------------------------------------------
void DrawResistorBox(LineSpec spec, OutputTarget t);
void DrawResistorBoxPlain(LineSpec spec, OutputTarget t);
void DrawResistorZigzag(LineSpec spec, OutputTarget t);
void DrawCoilArcs(LineSpec spec, OutputTarget t);
void DrawTransformerArcs(LineSpec spec, OutputTarget t);
void DrawCapacitorV(LineSpec spec, OutputTarget t);
void DrawCapacitorCurvedV(LineSpec spec, OutputTarget t);
void DrawCapacitorThickH(LineSpec spec, OutputTarget t);
void DrawCapacitorH(LineSpec spec, OutputTarget t);

// ---- lamps, map and piping bodies -----------------------------------------------
// letter: one byte ("R", "G", "O", "W", "Y", "B" ...).
void DrawLampLetter(char letter, OutputTarget t);
void DrawLampLetterSub(char letter, OutputTarget t);
void DrawLetterN(OutputTarget t);
void DrawValveBody(OutputTarget t);
void DrawActuatedValveBody(OutputTarget t);
void DrawGaugeBody(OutputTarget t);
void DrawCleanoutBody(OutputTarget t);

// ---- parametric drawings ---------------------------------------------------------
// typeText is CP932 (for example "7805"); they set PartName.
void DrawRegulatorSymbol(OutputTarget t, int32_t series, std::string_view typeText);
void DrawRegulatorPackage(OutputTarget t, int32_t ignored, std::string_view typeText);
void DrawQfpBody(int32_t pins, OutputTarget t);
// A dual in-line package: body (xL, y0) w x h, the pin-1 circle, and n tabs
// on each side at a pitch of 30 from y0 + 10.
void DrawDualInLinePackage(int32_t n, int32_t xL, int32_t w, int32_t y0, int32_t h, OutputTarget t);
void DrawSemilogPaperX(int32_t divisions, OutputTarget t);
void DrawSemilogPaperY(int32_t divisions, OutputTarget t);

// ---- the names the drawing data calls them by -------------------------------------
struct SubDrawingInfo {
  const char* name;
  int intArgs;      // integer arguments before the spec
  bool takesText;   // one text argument after the integers
  bool takesSpec;   // a LineSpec (the item's bracket, main line by default)
  void (*call)(const int32_t* args, std::string_view text, LineSpec spec, OutputTarget t);
};
const SubDrawingInfo* FindSubDrawing(std::string_view name);
// Sub-drawings kept with their family's C++ drawings, listed with the
// shared ones in sub_drawings.cpp; FindSubDrawing finds them too.
const std::vector<const SubDrawingInfo*>& CodeSubDrawings();

}  // namespace parts
