#pragma once
// The long-lived windows, created once at start-up in a fixed order and
// released at the end (app/window/windows.h). A window whose subsystem is
// not built yet is null. The registry sits with the sheet windows, which
// reach the tool windows through it.
#include <array>

class QWidget;

namespace app {
class TForm1;
}

namespace sheets {

class TActForm;

struct LongLivedWindows {
  app::TForm1* Form1 = nullptr;        // main window
  QWidget* Form2 = nullptr;       // parts box
  QWidget* Form4 = nullptr;       // drawing-tool palette
  std::array<TActForm*, 5> ActForm{};  // sheet windows of surfaces 1..4
  QWidget* FreeTextForm = nullptr;
  QWidget* Layer = nullptr;
  QWidget* Viewer = nullptr;      // overview window
  QWidget* FontForm0 = nullptr;
  QWidget* ConPrnForm = nullptr;
  QWidget* PasswordDlg = nullptr;  // header and footer editor
  QWidget* DotForm = nullptr;
  QWidget* SelectTerm = nullptr;   // device-name part chooser
  QWidget* PrnViewForm = nullptr;
  QWidget* HyoEditForm = nullptr;
};

inline LongLivedWindows Windows;

// The sheet window of surface s (1..4), or null.
TActForm* SheetWindow(int s);

}  // namespace sheets
