#pragma once
// Process-wide state of the main window: folders, the file history, the
// capacity, the start counter and the flags of start-up and shut-down.
#include <QString>
#include <array>
#include <string>

namespace app {

struct AppState {
  // Folders, without a trailing separator.
  QString DocumentsFolder, AppDataFolder, DataFolder, PartsFolder, UndoWorkFolder, ImageWorkFolder;
  std::array<QString, 5> SurfaceWorkFolder;  // [1..4]
  QString HelpFile;

  int PerUserRegistry = 1;
  // The element capacity for the next start, as the registry holds it and
  // the settings dialog edits it; the capacity of this run is the element
  // store's MaxFreeData.
  int PendingMaxFreeData = 100000;
  int DxfBlockCapacity = 2000;
  int DxfEntityCapacity = 20000;

  std::array<std::string, 9> FileHistory;  // CP932 paths, "nonnon" when empty
  std::string OpenDlgDir, SaveDlgDir;      // CP932

  int StartCounter = 0;   // "KK"
  bool FirstStart = false;
  bool MigratedThisStart = false;

  bool FullScreen = false;  // menu "全画面表示" checked: sheet window 1 starts at the left edge

  bool CloseAllowed = true;
  bool SaveFailed = false;  // set by a cancelled or failed save
  bool QuitWithoutSaving = false;  // the update download ends the program without writing settings

  bool HintShown = true;
  int StatusBarHeight = 23;
  std::string CommandLinePath;  // CP932
  bool CommandLineFlag = false;
  int PaperListPosition = 0;
  int PartChooserPage = 0;  // "STPC"

  // Defaults of new tables ("Hyo0" .. "Hyo5").
  int Hyo0 = 10, Hyo1 = 5, Hyo2 = 96, Hyo3 = 11, Hyo4 = 0, Hyo5 = 0;
  int NewTableRows = 10, NewTableColumns = 5;

  // Sizes kept for other windows.
  int PrintViewWidth = 500, PrintViewHeight = 363, PrintViewLeft = 0, PrintViewTop = 120;

  // Layer of generated grounding wires and title blocks.
  int GroundingLayer = 1, TitleBlockLayer = 1;

  // Splash wait at start, in milliseconds.
  int SplashMilliseconds = 1000;
};

inline AppState App;

constexpr const char* kRegistryBase = "\\Software\\KORVAL\\KORVAL2\\";
constexpr const char* kEmptyHistory = "nonnon";

}  // namespace app
