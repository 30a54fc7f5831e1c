#pragma once
// The long-lived windows, created once at start-up in a fixed order and
// released at the end. A window whose subsystem is not built yet is null.
#include <array>

class QWidget;

namespace app {
class TForm1;
}
namespace sheets {
class TActForm;
}

namespace app {

struct LongLivedWindows {
  TForm1* Form1 = nullptr;        // main window
  QWidget* Form2 = nullptr;       // parts box
  QWidget* Form4 = nullptr;       // drawing-tool palette
  std::array<sheets::TActForm*, 5> ActForm{};  // sheet windows of surfaces 1..4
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

// Creates the long-lived windows in their order. Creating the main window
// runs the start-up; false when start-up decided to stop the program.
bool CreateLongLivedWindows();
// Releases them in the order of the shut-down.
void ReleaseLongLivedWindows();

// The sheet window of surface s (1..4), or null.
sheets::TActForm* SheetWindow(int s);

}  // namespace app
