#pragma once
// Linked files on a sheet. There is no object linking on this platform:
// a link keeps the file's path in its slot (1..5) of the surface and a
// kind-85 element holds its box; the slot's container on the sheet window
// shows the file's name. Opening it asks first and hands the file to the
// desktop's handler; a program file is never started.
#include <QString>

namespace app {

// The edit menu's "オブジェクトのリンク" on CurrentSurface.
void LinkOleObject();

// Shows the container of a loaded slot at the box of its element.
void ShowOleContainer(int surface, int slot);

// Whether a file would be run rather than opened as a document.
bool IsProgramFile(const QString& path);

// Asks and opens the linked file of a slot with the desktop's handler.
void OpenOleObject(int surface, int slot);

}  // namespace app
