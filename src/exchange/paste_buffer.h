#pragma once
// The paste buffer (slot 6 rows 1 .. PasteCount) and its commands: Cut,
// Copy, the start of placing it at the mouse, and the paste of a picture
// from the system clipboard as one image element.
#include <functional>
#include <string>

namespace exchange {

// What the commands ask of the windows; empty entries skip that step.
struct PasteHooks {
  std::function<void()> EnablePaste;          // Paste1 on
  std::function<void()> DisableCopyCommands;  // Cut1, CutCopy1, ClipCopy off
  std::function<void()> DisableAfterCut;      // Cut1, CutCopy1, ClipCopy, Delete1, Fukusha1, ContinueCopy off
  // The text tool is active: the clipboard text goes into its in-place editor.
  std::function<void(int surface)> PasteTextIntoEditor;
  std::function<void()> ProcessEvents;
  // The sheet window the buffer follows takes the keyboard, so that its
  // Escape ends the placement also when a menu of the main window started it.
  std::function<void(int surface)> TakeKeyboard;
};
inline PasteHooks Paste;

// Which corner of the buffer's box the mouse holds: 0 top-left, 1
// top-right, 2 bottom-left, 3 bottom-right.
inline int PasteCatchCorner = 0;
// With generators::Generators.FittingTemplatePlacement: the catch point is the box's
// greatest corner less this offset (sheet units).
inline int FittingCatchOffsetX = 0, FittingCatchOffsetY = 0;

// The characters of the one-character elements of surface s whose state is
// 1..127 (locked ones too), in index order, as CP932 bytes.
std::string SelectedCharacters(int s);

// Copies the selected rows of s (state 1..127 except 10) into the paste
// buffer: a closed-region fill brings its whole run, once; texts and, with
// the copy flag set, image names go to column 5. Returns the rows copied
// (PasteCount); rows that would not fit the buffer are left out.
int CopySelectionRows(int s);

// Copy: the characters as text on the clipboard, the selection into the
// paste buffer and its box measured; with nothing copied the old buffer stays.
void CopySelection();
// Cut: as Copy, and the selection leaves the sheet with one undo step.
void CutSelection();
// Starts placing the paste buffer at the mouse on the current surface.
void BeginPasteBuffer();
// Registers the placing of the buffer at the mouse with the operation keeper.
void RegisterPasteDrop();
// The Paste items: the top-left corner follows the mouse.
void PasteAtMouse();
// The clipboard's picture becomes one image element of the buffer, placed
// at the mouse; false with a message when it cannot be read or stored.
bool PasteClipboardPicture();

}  // namespace exchange
