/*
 * Holds the shared steps for bounding a fill run, keeping the overview on the edited surface and
 * warning about the element limit.
 */
#include "free/edit/edit_common.h"

#include <algorithm>

#include "free/edit/element_kinds.h"
#include "platform/message_box.h"

namespace freeedit {

int FillRunEnd(int s, int head) {
  const int n = std::min(Count(s), St().MaxFreeData);
  // Read only: the rows are not handed out writable.
  const freedata::Store& st = St();
  // A head at 10 with Param5 4 ends by row 14 at the latest. A Param5 of 0 or less counts as 1,
  // leaving the head alone.
  const int last = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(head) + std::max(1, st.Get(s, head).Param5), n));
  int r = head + 1;
  while (r < last && IsFillRunRecord(st.Get(s, r).Kind)) ++r;
  return r;
}

void OverviewFollow(int s) {
  // Nothing is redrawn when the overview already shows this surface.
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
