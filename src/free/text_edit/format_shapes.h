#pragma once
// The format dialog's direct shape changes: the dash, gap and dot lengths
// of broken lines (the pitch digits of word 8), and the options of one
// selected element: closing a chain (also with an arrow), turning lines
// between horizontal/vertical and general, centre lines of circles,
// ellipses and arcs, and the change of a chain into another curve type.
// Every change is recorded for undo and marks the document modified.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace text {

// --- Dash pattern and pitch ---
constexpr int kDashEntries = 40, kGapEntries = 25;
int PitchTenths(int entry);            // list entry -> tenths of a millimetre
std::string PitchEntryText(int entry);  // "0.5" .. "20"

struct PitchIndexes {
  int dash = 24, gap = 5, dot = 5;
  bool dotEnabled = true;
  bool operator==(const PitchIndexes&) const = default;
};
// The system default of a dash kind 1 .. 4.
PitchIndexes PitchDefaults(int kind);
// What the lists show when the panel opens for the chosen kind.
PitchIndexes PitchPreset(int s, int chosenKind);
int32_t PitchWord(int32_t word8, const PitchIndexes& p);
// The pitch written into the selected lines of surface s. endsStep false
// leaves its undo step open for the line kind applied after it.
void WritePitchToSelection(int s, const PitchIndexes& p, bool endsStep = true);
// The pitch taken off the last selected element alone.
void RemovePitchFromLastSelected(int s);
// The print image's black runs [x0, x1) on its line, starting at x 5.
std::vector<std::pair<int, int>> PitchImageRuns(int kind, const PitchIndexes& p, int dpi);

// --- Line options of one element ---
enum CentreTarget { CentreNone = 0, CentreCircle = 1, CentreRotatedEllipse = 2, CentreArc = 3 };
int CentreTargetOf(int kind);
struct CentreLine {
  bool on = false;
  int length = 50, kind = 0, width = 2;
};
CentreLine ReadCentreLine(int s, int e);
// Writes (on) or removes (off) the centre line of element e.
void WriteCentreLine(int s, int e, bool on, int length, int kind, int width);

// Closing state of a chain that starts at e: 0 open, 1 closed, 2 closed with an arrow.
int ChainClosing(int s, int e);
int ChainVertexCount(int s, int e);
void SetChainClosing(int s, int e, int state);
// The arrow box: state 2 places the bow point when none was placed.
void SetChainArrowClosing(int s, int e, bool arrow, bool closedBox);

// Horizontal or vertical lines (kinds 1, 81) and general lines (2, 82).
bool LineIsLevelOrUpright(int s, int e);
void ConvertLineKind(int s, int e, bool toGeneral, bool checked);

// 7 polyline, 8 spline, 9 cloud line, 12 Bezier. False (and nothing
// changed) when a Bezier curve would have fewer than four vertices.
bool ConvertChainKind(int s, int e, int kind);

}  // namespace text
