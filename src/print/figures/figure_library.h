#pragma once
// The figure library's engine: the settings of its window, the file list
// of a folder, the thumbnail grid (geometry, scale, captions, drawing), the
// hand-over of a figure to the paste, and the file commands (rename,
// delete, move, copy) with their safety rules.
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "print/figures/figure_file.h"

namespace gdi {
class Canvas;
}
namespace plat {
class Registry;
}

namespace printfig {

struct FigureLibrarySettings {
  bool registerMode = false;  // opened by "図形登録"
  int columns = 4, rows = 4;  // 2..10 each
  int firstIndex = 0;         // the file shown in the first cell
  int width = 500, height = 363, left = -1, top = 120;  // left -1: screen width - 505
  QString libraryFolder;
  bool listView = false;
  int fileType = 0;  // 0 kvd, 1 JWS, 2 DXF
  bool closeAfterLoad = false;
  bool gridSnapOff = false;
  int captionColour = 0;  // 0 blue, 1 red, 2 black, 3 none
  int captureMode = 0;    // 0 by the clicked quadrant, 1 fixed
  int captureCorner = 0;  // 0 top left, 1 top right, 2 bottom left, 3 bottom right
};
inline FigureLibrarySettings Library;
// Kept with the program's folder settings (with the export chooser's last
// folder): values out of range fall back to the defaults' limits.
void ReadLibrarySettings(const plat::Registry& r);
void WriteLibrarySettings(plat::Registry& r);

// The readers of the drawing import for JWS and DXF figures: each appends
// the file's objects as elements of surface s from index `first` (texts
// numbered from 3500), widens `extent` and returns the next free index, or
// -1 when the file cannot be read. Empty until the import is built.
struct FigureImportHooks {
  std::function<int(const QString& path, int s, int first, FigureExtent& extent)> ReadJws;
  std::function<int(const QString& path, int s, int first, FigureExtent& extent)> ReadDxf;
};
inline FigureImportHooks Import;

// One file of the list.
struct FigureEntry {
  QString path;      // absolute
  QString caption;   // the file name less its last four characters
  QString sizeText;  // "%5dKB", empty for 0 bytes
  QString dateText;  // "yyyy/MM/dd hh:mm"
  qint64 size = 0;
};

// The files of `folder` of the type (0 "*.kvd", 1 "*.jws", 2 "*.dxf"), by
// name. A figure whose first element is a bitmap image counts the size of
// its BMP file.
std::vector<FigureEntry> FigureFileEntries(const QString& folder, int fileType);

// The grid of thumbnail cells in the area right of the folder tree.
struct ThumbnailGrid {
  int left = 0, top = 0;      // the area's corner
  int right = 0, bottom = 0;  // its far corner
  int columns = 4, rows = 4;
  int cellWidth = 0, cellHeight = 0;
  // Cell k (0-based from the first shown file) at x, y.
  int CellX(int k) const { return left + 4 + (k % columns) * (cellWidth + 4); }
  int CellY(int k) const { return top + 4 + (k / columns) * (cellHeight + 4); }
  int Cells() const { return columns * (rows + 1); }  // a partly visible row follows
};
// Cells of (area width - (columns + 1) x 4) div columns by the same rule
// for the height, 4 pixels apart.
ThumbnailGrid ThumbnailGridOf(int left, int top, int areaWidth, int areaHeight, int columns, int rows);

// The index of the file under (x, y) and the quadrant of the cell it falls
// in (0 top left .. 3 bottom right); -1 outside the cells.
struct GridHit {
  int index = -1;
  int quadrant = 0;
};
GridHit HitThumbnail(const ThumbnailGrid& g, int firstIndex, int x, int y);

// The drawing scale of a figure in a cell: sheet units x s / 100000 give
// pixels; a zero width or height takes the other value, both zero give 1.
int ThumbnailScale(const FigureExtent& e, int cellWidth, int cellHeight);

// The caption's lines (CP932): split at "," and "、" into up to five lines,
// each cut to cellWidth div 5 bytes.
std::vector<std::string> CaptionLines(const QString& caption, int cellWidth);

// Draws the grid for the files from `firstIndex` on `canvas`: the silver
// area, the white cells, each figure read into temporary elements after the
// last element of surface s and drawn with the preview renderer, and the
// captions. The surface, its texts and tables, the print ratio and the
// print mapping are as before afterwards.
void DrawFigureThumbnails(gdi::Canvas& canvas, const ThumbnailGrid& g, const std::vector<FigureEntry>& entries,
                          int firstIndex, int captionColour, int s);

// Reads the figure file (kvd, JWS or DXF by its extension) into surface s
// and hands it to the paste: the paste buffer holds it, the paste follows
// the mouse held at `corner`, grouped after the drop when `group` is set
// and the figure holds no table. The sheet is unchanged until the drop.
// False (and `error`) when the file cannot be read or the paste is not
// there.
bool LoadFigureFile(int s, const QString& path, int corner, bool group, QString* error);
// The paste buffer: filled from the selection of a surface (false when the
// copy is not there) and armed to follow the mouse.
struct PasteHooks {
  std::function<bool(int s)> CopySelectionToPaste;
  // The paste follows the mouse held at the extent's corner; the drop finds
  // the numbered BMP files in imageFolder.
  std::function<void(int s, const FigureExtent& extent, int corner, bool group, const QString& imageFolder)>
      ArmFigurePaste;
};
inline PasteHooks Paste;

// File commands. Each returns false with a message text in `error`.
// The new name in the same folder; no separators, no "..", not empty.
bool RenameFigure(const QString& path, const QString& newName, QString* newPath, QString* error);
// To the trash (undo allowed there).
bool DeleteFigure(const QString& path, QString* error);
// Copies (or moves) the figure into `targetFolder` without overwriting:
// an existing name gets "(number)" appended. The BMP files its records name
// go with it; a BMP of that number already in the target with other
// contents stops the command. A move removes the source and its BMP files
// only after every copy succeeded. The same folder does nothing (true,
// newPath empty).
bool CopyFigure(const QString& path, const QString& targetFolder, bool move, QString* newPath, QString* error);

}  // namespace printfig
