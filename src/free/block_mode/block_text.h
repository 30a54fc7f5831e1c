#pragma once
// Block text entry: an XOR caret on one of the 15 character positions of
// a block cell (three lines of five); typing writes CP932 bytes at the
// caret and moves it on, crossing into the neighbouring cells.
#include <QString>
#include <cstdint>
#include <string_view>

namespace block {

struct CaretState {
  int CaretColumn = 0, CaretRow = 0, CaretIndex = 0;
  int CaretPixelX = 0, CaretPixelY = 0;
  int CaretDrawnX = 0, CaretDrawnY = 0;
  int CaretShown = 0;
  int AnchorColumn = 0, AnchorRow = 0, AnchorIndex = 0, AnchorPixelX = 0, AnchorPixelY = 0;
  bool CaretNoAdvance = false;
  bool CaretDrawnFromCell = false;
};
inline CaretState Caret;

// The caret colour as stored: white minus the chosen colour.
int32_t& CaretColor();

void PlaceBlockTextCaret(int surface, int x, int y);
// One byte typed at the caret; advance 1 moves the caret on.
void TypeBlockTextChar(int surface, int advance, unsigned char ch);
// Typed text (keys or an input-method commit) as CP932 bytes. A two-byte
// character that would start at the last position of a line is moved to
// the next position, the last one being blanked, so that it never splits.
void TypeBlockText(int surface, std::string_view cp932);
// Typed keys or an input-method commit as they arrive from the window; a
// character that CP932 cannot hold is refused with a beep.
void TypeBlockTextUnicode(int surface, const QString& text);
// The typing of an entry so far becomes one finished step of the history
// (a caret click, the end of text entry, undo and redo call it).
void EndBlockTextRun();
void MoveBlockTextCaret(int surface, int direction);  // 1 right, 2 left, 3 down, 4 up, 5 Backspace
void MoveBlockTextCaretByKey(int surface, int direction);
void BlockTextNewLine(int surface);
void DrawBlockTextCaret(int surface, bool atNew);
void DrawBlockTextCaretAtCell(int surface);
// After a repaint, zoom or scroll of the view: the caret drawn again at its
// cell, and the next caret operation takes it away there.
void RedrawBlockTextCaretFromCell(int surface);
// The picture of the sheet was moved with the view (a pan): the caret box
// moved with it and now lies at its cell under the new view.
void FollowBlockTextCaretToCell(int surface);
// Stores the colour a colour dialog returned for the caret.
void SetBlockTextCaretColor(uint32_t rgb);

// The face of a chosen font code on the canvases of every window that
// shows the surface's drawing (the sheet windows then store the code in
// their BlockTextFontCode and repaint).
void ApplyBlockTextFont(int surface, int fontCode);

// Character box width used for clicks and caret steps (5 at divisor 50).
int CaretStepWidth(int zoomDivisor);

}  // namespace block
