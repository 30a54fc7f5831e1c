#pragma once
// What the sheet windows and the tool windows (the ui/ folders) ask of the
// main window above them: its status panels, lock buttons and fields, and
// the commands behind its menus that their menus and panels offer too. The main window fills
// them when the application object is made (app/window/window_hooks.cpp);
// an empty member does nothing.
#include <QPoint>
#include <QString>

class QComboBox;
class QWidget;

#include <functional>
#include <vector>
#include <string>

namespace sheets {

struct MainWindowHooks {
  // --- The main window's own controls ---
  // The status panels: the real-object coordinates ("" without a drawing
  // scale) and the block cell under the pointer.
  std::function<void(const QString& coordinates, const QString& cell)> ShowStatus;
  // The lock buttons blink while the sheet under the pointer holds locks,
  // and rest in their normal picture when it holds none.
  std::function<void(bool locked)> FollowLocks;
  std::function<void(const QString& text)> ShowCornerRadius;  // the corner radius box
  std::function<void(int index)> ShowLineWidthIndex;          // the line width box
  // The grounding-wire command: off while the wires are drawn.
  std::function<void(bool enabled)> EnableGroundingWireItem;
  std::function<int()> Height;  // the main window's height; 0 without it
  // The print-rate and scale fields show a sheet's values.
  std::function<void(int printRatio, int scaleNumerator, int scaleDenominator)> ShowSurfaceValues;
  std::function<void()> FocusIfShown;  // the keyboard to the main window when it is shown
  // Alt and a letter typed in a sheet window: the main window's menu with
  // that mnemonic drops down, as it would with the main window active.
  // False where no menu has it.
  std::function<bool(QChar letter)> OpenMenuByMnemonic;
  std::function<void(const QString& hint)> ShowHint;  // a long hint in its status line
  std::function<QWidget*()> Widget;  // the main window itself (a dialog's parent, its frame); null without it
  // Moves a shown window whose frame lies under any of `others` (windows
  // that stay above it) to the nearest place beside them, narrower where
  // the screen ends, by the frame it has or will have once framed.
  std::function<void(QWidget* w, const std::vector<const QWidget*>& others)> PlaceClearOf;
  std::function<void(int printRatio)> ShowPrintRatio;  // the print-rate field
  // The pen boxes (colour, swatch, line type, width) show the pen new
  // figures are drawn with, not the last element described.
  std::function<void()> ShowCurrentPen;
  // A drawing-scale box of a tool window changed the current sheet's scale:
  // the dimensions follow and the main window's box shows the same text.
  std::function<void(QComboBox* box, bool numerator)> ChangeScale;

  // --- Commands behind the main window's menus ---
  std::function<void(int surface)> LockSelection, UnlockSelection;
  std::function<void()> RepaintSheetsAndFocus;
  std::function<void(int mode)> SelectSnapMode;
  std::function<void(int parts)> SetDivideSnap;
  std::function<void(int on)> SetProportionalTransform;
  std::function<void()> ShowZoomedLineWidthOn, ShowZoomedLineWidthOff;
  std::function<void()> SetDrawingAidOn, SetDrawingAidOff;
  std::function<void()> ShowSelectedPartOn, ShowSelectedPartOff;
  std::function<void()> ShowGroundingWireColorDialog;
  std::function<void()> RedrawAllWindows;
  std::function<void()> RefreshLayerForm;
  std::function<void(int layer)> ToggleLayerLock;
  std::function<void(int surface)> RepaintSurface;
  std::function<void(bool freeMode)> LayerOverviewClick;
  // The pen colour picker: for the main or sub line of Block Mode, for the
  // block text colour, and whether it is open.
  std::function<void(bool mainLine)> OpenLinePicker;
  std::function<void()> ChooseBlockTextColor;
  std::function<bool()> PenPickerOpen;
  // The number entry box asking a column width at a place; true with *width
  // set when confirmed.
  std::function<bool(QWidget* parent, QPoint at, int* width)> AskColumnWidth;
  std::function<void()> OpenHelpFile;
  // The pen-set dialog in a mode (2: the text colour of the element being edited).
  std::function<void(int mode, QWidget* parent)> RunPenSetDialog;
  std::function<void(int surface)> QueryCloseDocument;
  std::function<void()> NewDocument;
  std::function<bool(int surface, const std::string& sheetName, QString* error)> NewSheetFile;
};

inline MainWindowHooks MainHook;

}  // namespace sheets
