#pragma once
// Calls from the sheet controller, the sheet windows and their tool windows
// into subsystems that are not part of this build yet. Each subsystem sets
// its members when it registers itself; when you build the function a hook
// stands for, replace the hook calls with direct calls and delete the
// member. An empty hook means the program goes on without that step; menu
// items and buttons whose command is an empty hook are disabled.
#include <functional>
#include <string>

namespace sheets {

struct SheetHooks {
  // --- Block Mode engine and parts box ---
  std::function<void(int surface)> ApplyBlockTextFont;

  // --- Part placement ---
  std::function<std::string(int capacityIndex, int voltageIndex)> GetTrSecondaryCtPrimaryText;

  // --- Free Mode input and geometry ---
  std::function<void()> ConfirmHoleHatching;
  std::function<void(int surface, const std::string& countText)> AddDivisionAuxLines;
  std::function<void(int tool)> SelectFreeTool;             // the palette's tool selector of that code
  std::function<void(const char* paletteButton)> PressPaletteButton;
  std::function<void()> BeginFreeTextTool;
  std::function<void()> ShowPointPalette;
  std::function<void()> StopImageProcessing;               // the palette's "画像の処理を中止"

  // --- Free Mode renderer, selection, feedback and editing ---

  // --- Arrange and transform ---
  std::function<void(int surface)> SwapDrawOrder;
  std::function<void(int numerator, int denominator)> ScaleSelection;

  // --- Tables ---
  std::function<int()> TableMode;  // 4 while a table is edited in a sheet window
  std::function<bool()> TableEditorBusy;
  std::function<void(int cut, int surface)> CopyTableCells;
  std::function<void()> ShowCellFormatDialog;
  std::function<void(int surface)> ShowInsertCellsDialog, ShowDeleteCellsDialog;
  std::function<int()> TableSelectionKind;
  std::function<void()> ShowColumnRowSizeDialog;

  // --- Text, format and font dialogs ---
  std::function<void(int x, int y)> ShowTextEditorModal;  // on the double-clicked text, at a screen point
  std::function<bool()> TextEditorOpen;
  std::function<std::string()> TextEditorMemo;
  std::function<void(const std::string&)> SetTextEditorMemo;
  std::function<void()> ShowFormatDialog;  // "図形・文章・文字の書式設定", modal
  std::function<void(int x, int y)> ShowFontDialog;

  // --- Main window commands ---
  std::function<void()> ImportImage;  // the main window's image import button
  std::function<void()> PrinterItemClick;

  // --- Dimensions, hatching, line processing, clipboard and generators ---
  std::function<void()> ShowPatternDialog;  // "パターン設定", modal
  std::function<void(int mode)> SelectionToMetafile;  // mode 0: the selection into the paste buffer and the clipboard
  std::function<void()> DrawGroundingWires, EraseGroundingWires;
  std::function<void(int surface)> HandleOcrPanelButton;
};

inline SheetHooks Hook;

}  // namespace sheets
