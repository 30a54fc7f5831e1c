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

  // --- Part placement ---

  // --- Free Mode input and geometry ---
  std::function<void(const char* paletteButton)> PressPaletteButton;
  // Part making began (ended): the drawing-tool palette and the main
  // window's "F作図(&D)" button take away (give back) the tools whose
  // figures a user part cannot hold.
  std::function<void(bool on)> ShowPartMakingTools;
  std::function<void()> BeginFreeTextTool;
  std::function<void()> ShowPointPalette;
  std::function<void()> StopImageProcessing;               // the palette's "画像の処理を中止"

  // --- Free Mode renderer, selection, feedback and editing ---

  // --- Arrange and transform ---

  // --- Tables ---
  std::function<bool()> TableEditorBusy;
  std::function<void()> ShowCellFormatDialog;
  std::function<void(int surface)> ShowInsertCellsDialog, ShowDeleteCellsDialog;
  std::function<void()> ShowColumnRowSizeDialog;
  std::function<void()> OfferCellPaste;  // the table editor window's paste item and button

  // --- Text, format and font dialogs ---
  std::function<void(int x, int y)> ShowTextEditorModal;  // on the double-clicked text, at a screen point
  std::function<std::string()> TextEditorMemo;
  std::function<void(const std::string&)> SetTextEditorMemo;
  std::function<void()> ShowFormatDialog;  // "図形・文章・文字の書式設定", modal
  std::function<void(int x, int y)> ShowFontDialog;

  // --- Main window commands ---
  std::function<void()> ImportImage;  // the main window's image import button
  std::function<void()> PrinterItemClick;

  // --- Dimensions, hatching, line processing, clipboard and generators ---
  std::function<void()> ShowPatternDialog;  // "パターン設定", modal
  std::function<void(int surface)> HandleOcrPanelButton;
};

inline SheetHooks Hook;

}  // namespace sheets
