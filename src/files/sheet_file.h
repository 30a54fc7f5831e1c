#pragma once
// Moving one sheet between the model of a work surface and a file: the
// sheet work file (SheetFileMode set) and the old single-file drawings.
#include <QString>

#include <cstddef>

namespace files {

// Writes the model of surface 1..4 to path: a sheet work file while
// SheetFileMode is set, else an old single-file drawing in the layout of
// the surface's save format. The file is replaced only when complete.
// False with *error when it cannot be written.
bool WriteSheetFile(int surface, const QString& path, QString* error = nullptr);

// Reads a sheet work file into surface 1..4, which the caller has reset
// (ResetSheetState). The model changes only when the whole file was read;
// otherwise false with *error naming what is wrong.
bool ReadSheetFile(const QString& path, int surface, QString* error = nullptr);

// Makes the model of surface 1..4 a one-sheet document: the single tab
// "Sheet1", SheetCount 1 and the work file Sheet1.kvt.
bool StoreModelAsSheet1(int surface, QString* error = nullptr);

// The message for a file that cannot be read, as the user sees it.
QString DamagedFileMessage(const QString& path, const QString& detail);
// The same for a sheet read from `path`: the drawing and the sheet when it
// is the work file of an open drawing, else the file and the line (0: none).
QString DamagedSheetMessage(const QString& path, size_t line, const QString& detail);
QString UnreadableSheetMessage(const QString& path, const QString& detail);
// The surface whose work folder holds the file, or 0.
int WorkFolderOwner(const QString& path);

// The work files that still hold a sheet of a drawing of an older version
// as it was split out (its text sizes counting in hundreds) until this
// program writes them: noted by the split, forgotten by a write, carried
// along when a work file is renamed (moved) or copied to `to` in a work
// folder, and all of a surface forgotten with its folder.
void NoteOlderSheetFile(int surface, const QString& path);
bool IsOlderSheetFile(const QString& path);
void ForgetOlderSheetFile(const QString& path);
void ForgetOlderSheetFiles(int surface);
void CarryOlderSheetFile(const QString& from, const QString& to, bool moved);

}  // namespace files
