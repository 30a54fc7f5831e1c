#pragma once
// The selection as a picture: its elements copied into the paste buffer
// and drawn, by the same kind arms as the sheet window, on a metafile
// canvas in the selection's own coordinates; the metafile goes to the
// clipboard (with its SVG and PNG renderings on request) or into a .wmf
// file. A selection of characters only gives their text instead.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

#include "platform/metafile_canvas.h"

namespace exchange {

// Metafile units per 1000 sheet units for a screen this wide (1280 when 0).
int MetafileScale(int screenWidth);
// The units to the inch a picture at that scale states: its frame is the
// selection's size on paper.
int PictureUnitsPerInch(int scale);

// The picture of surface s: mode 0 the selected elements, mode 1 every
// element that is not deleted; placed relative to the selection's box
// (least x, least y). Null when nothing is selected.
std::unique_ptr<gdi::MetafileCanvas> DrawSelectionPicture(int s, int mode, int scale);

// What the windows give the copy: the screen width and the hourglass.
struct MetafileHooks {
  std::function<int()> ScreenWidth;
  std::function<void(bool busy)> BusyCursor;
};
inline MetafileHooks Metafile;

// Mode 0: the selection into the paste buffer and as a picture on the
// clipboard; mode 1: the whole sheet into the file (written beside it and
// renamed into place); mode 99: the paste buffer only. False when nothing
// was selected or the file could not be written (with a message).
bool SelectionToMetafile(int mode, const QString& file = {});

// The area between the window selection's two corners (P1, P2) of surface
// s to the clipboard as one picture: the selected elements and the Block
// Mode parts and texts of the block cells the area covers, converted for
// the copy only. Afterwards the sheet holds what it held before, nothing
// is selected and the paste buffer holds the copy, converted parts
// included.
void CopyAreaToClipboard(int s);

// The PNG and SVG renderings of a picture. The bitmap has a pixel per
// metafile unit, but at most 2048 on its longer side (a larger picture is
// drawn whole, smaller).
QImage RenderPicture(const gdi::MetafileCanvas& c);
QByteArray PictureSvg(const gdi::MetafileCanvas& c);

// The pen colour of the open metafile canvas (none open: nothing).
void SetMetafilePenColor(int32_t colour);

}  // namespace exchange
