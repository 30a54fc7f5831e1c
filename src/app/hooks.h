#pragma once
// Calls from the main window into subsystems that register themselves at
// start-up. An empty hook means that subsystem is not part of this build;
// callers then do what the program can do without it.
#include <functional>

namespace app {

struct Hooks {
  std::function<void(int mode)> OpenDocument;              // open a drawing (mode 1: the command-line path)
  std::function<void(int surface)> SaveDocument;           // save; sets App.SaveFailed when cancelled or failed
  std::function<void(int surface)> RegisterUserPart;
  std::function<void(int surface)> EndPartMaking;
  std::function<void()> ClearOverview;
  std::function<void(int surface)> ClearSelection;
  std::function<void(int surface)> CancelFreeModeOperation;
  std::function<void(int surface, int option)> DeleteSelection;  // option 1: no undo record
  std::function<int(int surface)> SelectedCount;
  std::function<void()> ReadUserParts;   // parts-box arrangement and user part files
  std::function<void()> WritePartsChange;
  std::function<void()> StartupVersionCheck;
};

inline Hooks Hook;

}  // namespace app
