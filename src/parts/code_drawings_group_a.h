#pragma once
// Group A drawings written in C++: the PAS combination sets (401-472 and
// their compact forms 8001-8072) with the pieces they are built from, the
// parts that draw single PAS pieces (9, 386, 387), the protection sets of
// page 7 with their anchored pieces, the polar grids and the solar panels.
// The rest of group A is data (data/group_a_*.parts).
#include "parts/part_library.h"
#include "parts/part_state.h"

#include <cstdint>

namespace parts {

// The two adjustment values through which the compact PAS sets shorten the
// main line through their switch and ZCT pieces. Both are 0 except while a
// compact set is being drawn; the set puts them back to 0 before it returns.
struct PasAdjustState {
  int32_t PasZctLineShift = 0;  // added to the y where a ZCT through-line starts
  int32_t PasCompactDelta = 0;  // taken off the ZCT through-line, added to the switch's lower lead
};
inline PasAdjustState PasAdjust;

// ---- pieces of the PAS sets (anchor x, y in part units) -----------------------
void DrawPasSwitchJis1(int32_t x, int32_t y, OutputTarget t);
void DrawPasSwitchJis2(int32_t x, int32_t y, OutputTarget t);
void DrawPasSwitchJis3(int32_t x, int32_t y, OutputTarget t);
void DrawPasZctJis1(int32_t x, int32_t y, OutputTarget t);
void DrawPasZctJis2(int32_t x, int32_t y, OutputTarget t);
void DrawPasZctJis3(int32_t x, int32_t y, OutputTarget t);
void DrawGrRelayBox(int32_t x, int32_t y, OutputTarget t);
void DrawHgrLetterBox(int32_t x, int32_t y, OutputTarget t);
void DrawDgrRelayBox(int32_t x, int32_t y, OutputTarget t);
void DrawDgrLetterBox(int32_t x, int32_t y, OutputTarget t);
// mode 0: leader from above running down; 1: from below running up; others none.
void DrawPasZpd(int32_t mode, int32_t x, int32_t y, OutputTarget t);
void DrawPasZpdCompact(int32_t mode, int32_t x, int32_t y, OutputTarget t);
void DrawPasLa(int32_t x, int32_t y, OutputTarget t);
void DrawPasLaCompact(int32_t x, int32_t y, OutputTarget t);
void DrawPasVtJis1(int32_t x, int32_t y, OutputTarget t);
void DrawPasVtJis1Compact(int32_t x, int32_t y, OutputTarget t);
void DrawPasVtJis2(int32_t x, int32_t y, OutputTarget t);
void DrawPasVtJis2Compact(int32_t x, int32_t y, OutputTarget t);
void DrawPasVtJis3(int32_t x, int32_t y, OutputTarget t);
void DrawPasVtJis3Compact(int32_t x, int32_t y, OutputTarget t);

// ---- pieces of the protection sets of page 7 ------------------------------------
void DrawCbSetBreaker(OutputTarget t);
void DrawCbSetBreakerBox(OutputTarget t);
void DrawCtCircle(int32_t x, int32_t y, OutputTarget t);
void DrawCtArcs(int32_t x, int32_t y, OutputTarget t);
void DrawCtZigzag(int32_t x, int32_t y, OutputTarget t);
void DrawTripCoilLink(int32_t x, int32_t y, OutputTarget t);
void DrawOcrRelayBox(int32_t x, int32_t y, OutputTarget t);
void DrawCurrentTestTerminal(int32_t x, int32_t y, OutputTarget t);

// The polar grids of page 8 (624, 632 and 640), which the pie charts of
// group B draw too.
void Part624(OutputTarget t);
void Part632(OutputTarget t);
void Part640(OutputTarget t);

// The panel of the solar-cell parts 633 and 634.
void DrawSolarPanelGrid(OutputTarget t);

// Registers every group A drawing written in C++.
void RegisterGroupACodeDrawings(PartLibrary& library);

}  // namespace parts
