#pragma once
// State of the sheet tabs of the four sheet windows: the tab bar of each
// window, its multiple-selection panel, and the print choice of sheets.
// The tab captions themselves and the current tab live in the document
// (Doc(w).SheetTabs, Doc(w).SheetTabIndex).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/surface_state.h"

namespace sheets {

// A drawing holds at most this many sheets.
constexpr int kMaxSheets = 1000;

using TabFlags = std::array<uint8_t, kMaxSheets>;

struct SheetTabBarState {
  bool CtrlAtPress = false;   // Ctrl was held when a button went down on the tabs
  bool CopyDrag = false;      // the running tab drag copies the sheet
  int DropHoverTab = -1;      // tab under the mouse at the last drag-over
  int PopupX = 0;             // where the tab pop-up was opened (rename editor, panel)
  int RenameTabIndex = 0;
  bool RenameActive = false;  // the rename editor has the keyboard
  uint8_t ScrollDirection = 0;  // 0 none, 1 left, 2 right: what the repeat timer scrolls
  int SearchPosition = 0;     // where the next search of the search panel starts
  TabFlags PickedTabFlags{};  // tabs picked in the multiple-selection list
};

// What the multiple-selection panel showed when it was filled, so that OK
// never acts on sheets that have moved since.
struct SelectionPanelShown {
  int ListedWindow = 0;                  // whose sheets the list holds
  std::vector<std::string> ListedSheets;
  std::vector<std::string> SourceSheets;  // the window's own sheets (the picked flags index them)
  std::vector<int> TargetWindows;         // the drawings the drop-down offered
  std::vector<std::string> TargetTitles;
  std::vector<uint8_t> TargetOpen;
};

struct SelectionPanelState {
  // 0 move or copy one sheet, 1 choose sheets to move or copy, 2 choose where
  // they go, 3 choose sheets to delete, 4 choose sheets to print.
  uint8_t PanelAMode = 0;
  bool CopyFlag = false;                // follows the check box "コピーを作成する"
  std::vector<int> TargetWindowMap;     // drop-down item -> window 1..4
  SelectionPanelShown Shown;
};

struct SheetTabsState {
  Checked<SheetTabBarState, SurfaceCount + 1> Bar;
  Checked<SelectionPanelState, SurfaceCount + 1> Panel;
  // Sheets chosen for printing, by tab position, shared by the four windows.
  TabFlags PrintTabFlags{};
  // The window whose sheets the print flags were chosen from (0 none): the
  // flags count tab positions, so another window's sheets must not be
  // printed by them.
  int PrintTabOwner = 0;
  // Width of the tab area of each window (the splitter changes it).
  Checked<int, SurfaceCount + 1> TabAreaWidth{{0, 336, 224, 209, 209}};
};

inline SheetTabsState Tabs;

inline SheetTabBarState& TabBarState(int w) { return Tabs.Bar[w]; }

}  // namespace sheets
