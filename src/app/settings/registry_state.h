#pragma once
// Reading and writing the persistent settings: the keys HISTORY, STATE,
// STATEAUX .. STATEAUX7 under \Software\KORVAL\KORVAL2\.
#include <QString>
#include <array>

namespace app {

struct WindowPlace {
  int left = 0, top = 0;
  bool visible = false;
  int width = 0, height = 0;  // only the overview stores its size
};

// The window layout as read and as saved.
struct SavedLayout {
  static std::array<WindowPlace, 12> ShownBars() {
    std::array<WindowPlace, 12> bars{};
    for (WindowPlace& b : bars) b.visible = true;
    return bars;
  }
  int PartsCategory = 1, PartsPage = 1;  // "PK", "PP"
  WindowPlace PartsBox, ToolPalette;     // "F2*", "F4*" (written only)
  WindowPlace Overview;                  // "VWW", "VWH", "VWL", "VWT", "VWV"
  std::array<WindowPlace, 12> ToolBars = ShownBars();  // "TB1*" .. "TB11*" at [1..11]; shown unless stored hidden
  bool OverviewRead = false;
  bool ToolBarsRead = false;
  bool ToolBarPlacesRead = false;        // every "TBnL" and "TBnT" was stored
  WindowPlace PartChooser;               // "STL", "STT", "STV"
  bool PartChooserRead = false;
  WindowPlace LayerWindow;               // "LUL", "LUT", "LUV"
  bool LayerWindowRead = false;
};

inline SavedLayout Layout;

// The key path for a key name such as "STATE".
std::string RegistryKey(const char* name);

// At creation: HISTORY (capacity, history, dialog folders). Returns false
// when the key does not exist.
bool ReadHistoryKey();
// At creation: the start counter "KK" of STATEAUX (0 when missing).
void ReadStartCounter();
// First start: seeds STATE with the overview geometry and the hint switch.
void SeedFirstStart(int maxTrackingWidth);
// When the main window is shown: STATE, STATEAUX2, STATEAUX4, STATEAUX3,
// STATEAUX5, STATEAUX6, STATEAUX7. A missing key or value keeps its default.
void ReadLayoutAndSettings();
// At shut-down: every key in its order; advances the start counter. False
// (with *error) when the settings could not be written.
bool SaveAllSettings(QString* error);

// Reads and writes the connection settings (key CONNECTION).
void ReadConnectionSettings();
void WriteConnectionSettings();

// True when an earlier start of this user was recorded.
bool EarlierStartRecorded();

}  // namespace app
