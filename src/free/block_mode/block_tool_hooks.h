#pragma once
// What the Block Mode tool commands (block_tool_commands.h) show in the
// windows, installed when the program starts: the parts box's tool
// buttons, the main window's edit items and the sheet windows' text entry
// controls. An empty hook leaves only the model changed (a headless run).
#include <functional>

namespace block {

// The pictures of the parts box's block tool buttons the commands ask for;
// `which` says which button where one is named.
enum class ToolButtons {
  RegionTool,          // which: 0 copy, 1 move, 2 erase, 3 colour, 4 width down, the other tools off
  RowColumnTool,       // which: 1..4 row insert, row delete, column insert, column delete down, the rest off
  ZoomIn,              // magnify down, reduce up
  ZoomOut,             // reduce down, magnify up
  ZoomUp,              // magnify and reduce up
  BlockToFree,         // region, text and cell tools off
  BlockText,           // the text button down, the other tools off
  FocusBox,            // the keyboard to the parts box
  CellToolsUp,         // all six cell tool buttons up
  CellToolDown,        // which: 1 rotate, 2 mirror, 3..6 shift left, right, up, down
  Released,            // every region, text, zoom and row/column button up and on
  CellToolsEnabled,    // which: 0 off, 1 on
  RegionToolsEnabled,  // which: 0 off, 1 on
  BlockLayer,          // which: the B-layer button 0..3 down, the others up
  LevelCaption,        // which: the B-layer 0..3 button shows its lock
};

struct ToolHooks {
  std::function<void(ToolButtons what, int which)> ShowToolButtons;
  // Cut, copy, paste and delete of the main window: off in Block Mode.
  std::function<void()> DisableEditItems;
  // The sheet windows' memo boxes take no typing during block text entry.
  std::function<void(bool enabled)> EnableSheetMemos;
  // The block-text font box of the sheet windows goes away with the text tool.
  std::function<void()> CloseBlockFontBoxes;
  // The character keyboard window of block text entry.
  std::function<void(bool shown)> ShowCharacterKeyboard;
};

inline ToolHooks ToolHook;

}  // namespace block
