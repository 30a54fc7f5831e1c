#pragma once
// Names of sheet work files and their images. Names from files and tabs
// become file names only through SafeFileName, so they never leave the
// work folder.
#include <QString>

#include <string>
#include <string_view>

namespace files {

// A file name (CP932) that stays inside its folder: path separators, drive
// colons, the characters a file name cannot hold on the system the files
// come from, control characters and leading dots become "_"; an empty name
// becomes "_"; overlong names are cut at a character boundary. Ordinary
// names come back unchanged.
std::string SafeFileName(std::string_view cp932);
inline constexpr size_t kMaxFileNameBytes = 120;

// base + suffix, with base cut at a character boundary first where needed so
// that the suffix survives SafeFileName's length limit: names told apart by
// their suffix then get files of their own.
std::string WithSuffix(std::string_view base, std::string_view suffix);

// The work folder of a surface 1..4 (empty for others).
QString WorkFolder(int surface);
// The sheet work file of a sheet name in the work folder of a surface.
QString SheetFilePath(int surface, std::string_view sheetName);
// Whether path lies directly in one of the surfaces' work folders: such files
// are scratch copies of what the drawing file holds, written without a flush
// to the disk.
bool IsSheetWorkFile(const QString& path);

// Gives a sheet work file a new first line (the sheet name); the file is
// replaced only when the copy is complete.
bool ReplaceSheetNameLine(const QString& sheetFile, std::string_view newName, QString* error = nullptr);

// Copies the images of a sheet (its name, "BMP", the image number, ".bmp")
// under the new sheet name, within one folder or into another. Failing
// copies are skipped.
void CopySheetBitmaps(const QString& folder, std::string_view oldName, std::string_view newName);
void CopySheetBitmapsTo(const QString& sourceFolder, std::string_view oldName, std::string_view newName,
                        const QString& targetFolder);

// The base name followed by "(n)" for the first n = 2, 3, ... that none of
// the first tabCount tabs of the surface holds (letter case counts).
std::string MakeUniqueSheetName(int tabCount, int surface, std::string_view baseName);

// Links OLE slot 1..5 of a surface's sheet to a file.
void LoadOleObject(int surface, int slot, std::string_view file);

}  // namespace files
