#pragma once
// The check marks that show a program-wide setting switch
// (app/settings/setting_switches.h): the main window's menus, the menus and
// radio groups of the four sheet windows and the settings dialog register
// their items here, and a setter marks the items of the new value in every
// place at once.
#include <functional>

class QAction;
class QAbstractButton;
class QObject;

namespace sheets {

enum class Mark {
  SnapMode,               // 0..6
  SnapTolerance,          // 30, 20, 10, 5
  MoveAmount,             // 1 on, 0 off
  BlockSeparator,         // 0, 1, 2, 3, 5
  CoordinateScale,        // 1 on, 0 off
  OriginPick,             // 1 any point, 0 grid point
  ZoomedLineWidth,        // 1 on, 0 off
  PrintWidthRatio,        // 1 on, 0 off
  DrawingAid,             // 1 on, 0 off
  SelectedPart,           // 1 on, 0 off
  ProportionalTransform,  // 1 on, 0 off
  GroupedTextScale,       // 1 on, 0 off
};

// A checkable menu item standing for value v: checked exactly when the
// switch shows v (a value without any item unchecks every item).
void RegisterMark(Mark mark, int value, QAction* item);
// A radio button standing for value v: checked when the switch shows v;
// values without a button leave the group as it is.
void RegisterMark(Mark mark, int value, QAbstractButton* button);
// Anything else that follows a switch (a check box, a caption).
void RegisterMark(Mark mark, QObject* owner, std::function<void(int value)> follow);
// Marks the items of value v.
void ShowMark(Mark mark, int value);

}  // namespace sheets
