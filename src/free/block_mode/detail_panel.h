#pragma once
// The detail panel of a placed single-line symbol, as data: which device
// kind a placed part opens, the panel's layout for that kind (captions,
// items, remembered choices, bounds) and what its OK writes into the
// drawing. The sheet windows show the layout on their own panel and hand
// back what the user chose; the OK sections below do the writing.
#include <array>
#include <string>
#include <vector>

namespace block {

// Text of the kind whose panel was laid out last ("" at start-up).
inline std::string DeviceKind;

// The kind a placed part opens ("" when none). Cable parts open their
// panel from the window-1 label step, so they are not kinds here.
std::string DeviceKindOfPart(int part);

struct PanelRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// One radio group of the panel (RadioGroup1 .. RadioGroup10).
struct PanelGroupLayout {
  bool Shown = false;
  std::string Caption, Hint;
  std::vector<std::string> Items;
  int Selected = -1;
  PanelRect Bounds;
};

struct PanelLayout {
  std::string Kind;
  int Width = 0, Height = 0;
  std::string Label3;
  int CloseButtonLeft = 0;  // SpeedButton113
  PanelRect OkBounds;       // SpeedButton78
  std::array<PanelGroupLayout, 11> Groups;  // [1..10]
  bool CheckListShown = false;
  std::vector<std::string> CheckItems;
  std::vector<bool> Ticked;
  PanelRect CheckBounds;
  bool Edit4Shown = false;
  PanelRect Edit4Bounds;
  // Transformers: the circuit count, the load-list format, the secondary
  // CT ratio and the LGR lists (RadioGroup9 and 10, two columns each).
  bool TransformerControls = false;
  std::string SpinHint;
  int FormatTop = 0;  // RadioGroup6
};

// What the user chose on the panel when OK was pressed.
struct PanelReading {
  std::array<int, 11> Index{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // RadioGroup1..10
  std::vector<bool> Ticked;  // CheckListBox1, item order of the layout
  std::string Edit4;         // UTF-8
  std::string Edit6;         // the secondary CT's primary current
  int CircuitCount = 5;      // SpinEdit1
  bool IsTicked(size_t i) const { return i < Ticked.size() && Ticked[i]; }
};

// Remembered choices of the lists, one set for the four windows; set at
// start-up, read by the layouts and written back only by OK.
struct DetailChoices {
  int CtRatio = 9, CtMultiplier = 0, CtCount = 2;
  int ZctRelayPosition = 0, ZctRelay = 3;
  int VtRatio = 3, VtCount = 2;
  int GvtPrimary = 2, GvtTertiary = 1;
  int CableVoltage = 1, CableSize = 4, CableType = 0;
  // Switches, breakers, PAS and LA: [n] is the item of RadioGroup n.
  std::array<int, 5> FusedSwitch{0, 0, 0, 0, 0};  // "LBS" and "PF"
  std::array<int, 5> Cutout{0, 0, 0, 0, 0};       // "PC"
  std::array<int, 5> Disconnector{0, 2, 2, 3, 1}; // "DS"
  std::array<int, 5> Breaker{0, 2, 1, 0, 1};      // "CB1" and "CB2"
  std::array<int, 5> Switch{0, 2, 2, 0, 1};       // "VS1" and "VS2"
  std::array<int, 5> Pas{0, 2, 2, 0, 1};
  std::array<int, 5> Arrester{0, 2, 1, 3, 2};     // "LA"
  std::array<int, 5> Capacitor{0, 4, 0, 0, 8};    // "SC"
  std::array<int, 5> Reactor{0, 0, 0, 0, 1};      // "SR"
  std::array<int, 5> Income{0, 1, 0, 0, 0};       // "INCOME"
  std::array<int, 5> ThreePhase{0, 2, 2, 0, 6};   // "TR3": voltages and capacity
  std::array<int, 5> SinglePhase{0, 2, 1, 0, 8};  // "TR1"
  int TrTextPlace = 0, TrWiring = 0, Lgr = 0, LgrSide = 0;  // RadioGroup3, 5, 9, 10 of both
};
inline DetailChoices Choices;

// Where the cable-head rule found the other head (blocks) and the run's
// direction (0 up, 1 down, 2 left, 3 right); read by the cable OK.
struct CableRunValues {
  int Dx = 0, Dy = 0, Direction = 0;
};
inline CableRunValues CableRun;

// A two-cell transformer symbol stands in the block below its reference
// block; set with the kind when the panel opens.
inline bool TwoCellTransformer = false;
// The kind's flags of a transformer part: TwoCellTransformer and the
// grounding layout variant (left as it was for the parts without one).
void SetTransformerFlags(int part);

// The suggested primary current of the transformer's secondary CT for the
// capacity and secondary voltage items under the layout variant; "" when
// there is none.
std::string GetTrSecondaryCtPrimaryText(int capacityIndex, int secondaryIndex, int variant);

// The layout of a kind ("CT", "ZCT", ..., "CABLE0"); Kind stays empty for
// a kind this program has no layout for.
PanelLayout LayoutOf(const std::string& kind);

// Panel position from the anchor (the window pixel of the last cell the
// placement drew) and the window's size: the shift off the grid edge and
// the clamp that keeps the panel inside the window.
PanelRect PlacePanel(const std::string& kind, int anchorX, int anchorY, int blockPixels, int width, int height,
                     int windowWidth, int windowHeight);
// Only the clamp (the cable panel is not shifted off the edge).
PanelRect ClampPanel(PanelRect r, int anchorX, int anchorY, int windowWidth, int windowHeight);

// OK of the panel of window w (steps before and after the section of
// DeviceKind). The window hides its panel and redraws afterwards.
void RunDetailPanelOk(int w, const PanelReading& reading);

// The window-1 label step of a placement: relay letters, VCT texts, the
// ZPD set; true when the cable panel must open (then DeviceKind is
// "CABLE1").
bool RunPlacementLabels(int w);

// While an OK (or the placement follow-up) runs, companion placements add
// their records to the open undo group instead of closing one each.
inline bool HoldUndoGroup = false;

}  // namespace block
