#pragma once
// Program-wide setting switches and the check marks that show them.
//
// A switch is shown in several places: the main window's menus, the menus
// and radio groups of the four sheet windows, the settings dialog. Every
// place registers its items here once, with the value each item stands
// for; a setter changes the global value and then marks the matching item
// of every registered place, so all places stay in step. The sheet windows,
// the settings dialog and the start-up call the same setters.
#include "app/window/surface_repaint.h"
#include "sheets/setting_marks.h"

#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QAbstractButton;
class QObject;

namespace app {

using sheets::Mark;
using sheets::RegisterMark;
using sheets::ShowMark;

// Items whose caption tells what the coordinate toggle will do next
// ("座標を表示" / "座標を非表示"): the drawing-tool palette's item.
void RegisterCoordinateToggleItem(QAction* item);

// Snap: sets the snap mode with its grid and object snap flags and marks
// it in every menu and radio group. Values outside 0..6 do nothing.
void SelectSnapMode(int mode);
void ShowSnapMode(int mode);
// The captions of the N-division items: "<n>分割スナップ".
void ShowDivideCount(int n);
void SetSnapTolerance(int pixels);
void SetMoveAmountDisplay(int on);

// Block separators: 0 none, 1 corner dots, 2 mesh, 3 mesh and grid dots,
// 5 corner dots and grid dots. Choosing the current style does nothing;
// otherwise all four sheets repaint.
void SetBlockSeparatorStyle(int style);
void ShowBlockSeparatorMark(int style);

// Coordinate scale on every surface (menu) or toggled on the current one
// (tool button, which resets that sheet's origin when it turns it on).
void SetCoordinateScaleAll(bool on);
void ToggleCoordinateScale();
// Marks and captions of the coordinate display without changing any surface.
void ShowCoordinateScale(bool on);
void SetOriginPickKind(int kind);

void ShowZoomedLineWidthOn();
void ShowZoomedLineWidthOff();
void SetPrintWidthRatio(int on);
void SetDrawingAidOn();
void SetDrawingAidOff();
void ShowSelectedPartOn();
void ShowSelectedPartOff();
void SetProportionalTransform(int on);
void SetGroupedTextScale(int on);

// The colour shown for a colour stored inverted (XOR drawing), and back.
inline int32_t InvertColor(int32_t c) { return static_cast<int32_t>(0xFFFFFF - (static_cast<uint32_t>(c) & 0xFFFFFF)); }

}  // namespace app
