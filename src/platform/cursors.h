#pragma once
// The program's own mouse cursors, numbered 1 to 30 as the windows choose
// them (1 SMALL, 2 LARGE, 3 PEN, ... 30 CLIP).
#include <QCursor>

namespace plat {

constexpr int kCursorCount = 30;

// Loads the cursor images into the cursor table; safe to call again.
void RegisterCursors();
// Cursor n (1..30); the arrow for any other number.
QCursor SystemCursor(int n);
// Resource name of cursor n ("PEN"), empty outside 1..30.
const char* CursorName(int n);
QPoint CursorHotSpot(int n);

}  // namespace plat
