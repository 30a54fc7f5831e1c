#pragma once
// What the hit test, the window selection, the description and the
// toolbar readout show in windows: the sheet windows' status panels and
// value entry boxes, the main window's editing commands and pen combos,
// and the numeric-input window. The window side installs them at start-up
// (app/install/select_install.cpp); an empty entry shows nothing.
#include <functional>
#include <string>

namespace freeselect {

struct SelectHooks {
  // Panel 0 of StatusBar1 of sheet window s (1 .. 4); text in CP932.
  std::function<void(int surface, const std::string& text)> SetStatusText;
  // After a hit: FreeEraseToolButton and the items Cut1, CutCopy1, ClipCopy,
  // Delete1, Fukusha1, ContinueCopy. After a window selection also
  // CopyOneToolButton and ContCopyToolButton (withCopyButtons).
  std::function<void(bool withCopyButtons)> EnableEditCommands;
  // The value entry box Edit1 of sheet window s placed at the window point,
  // enabled, shown and given the keyboard focus.
  std::function<void(int surface, int x, int y)> ShowValueEntryBox;
  // The numeric-input window TSuutiForm: whether it exists, and its refresh.
  std::function<bool()> NumericInputExists;
  std::function<void()> SetupValueInput;

  // The main window's pen combos: line colour (ComboBoxEx1, 26 entries),
  // line type (ComboBox4, 6 entries) and line width (ComboBox5, 60 entries,
  // 60 none shown). A getter gives -1 when the combo is not there.
  std::function<int()> ColorComboIndex;
  std::function<void(int index)> SetColorComboIndex;
  std::function<int()> LineTypeComboIndex;
  std::function<void(int index)> SetLineTypeComboIndex;
  std::function<void(int index)> SetWidthComboIndex;
  std::function<void(bool enabled)> EnableWidthCombo;
  // The keyboard focus back to sheet window s.
  std::function<void(int surface)> FocusSheet;
};

inline SelectHooks Hooks;

}  // namespace freeselect
