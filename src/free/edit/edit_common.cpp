#include "free/edit/edit_common.h"

#include "platform/message_box.h"

namespace freeedit {

void OverviewFollow(int s) {
  if (sheets::Ctl.OverviewSurface == s) return;
  if (Hooks.RedrawOverview) Hooks.RedrawOverview();
  sheets::Ctl.OverviewSurface = s;
}

void OverviewAdd(int s, int element) {
  OverviewFollow(s);
  if (!sheets::Ctl.OverviewShown || !Hooks.DrawOverviewShape || !St().ValidIndex(element)) return;
  const freedata::FreeDataElement& e = El(s, element);
  Hooks.DrawOverviewShape(e.Kind, element, 1, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4,
                          e.Param5);
}

void ReportElementLimit() {
  plat::MessageBox(QStringLiteral("フリーモードの図形が１シートの上限（%1個）を超えるため、この操作はできません。")
                       .arg(St().MaxFreeData - 1),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
}

}  // namespace freeedit
