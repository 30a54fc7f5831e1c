/*
 * Finds the windows that show one drawing, marks that drawing modified in each of them, and paints
 * single elements away.
 */
#include "free/arrange/arrange_common.h"

#include "free/edit/element_drag.h"
#include "model/surface_state.h"

namespace freearrange {

std::vector<int> SurfacesSharingFile(int s) {
  std::vector<int> out{s};
  // The j != s test keeps s from being listed twice: with s = 3 and window 1 on the same drawing,
  // the result is {3, 1}.
  for (int j = 1; j <= 4; ++j)
    if (j != s && sheets::ShowsSameDrawing(j, s)) out.push_back(j);
  return out;
}

void MarkModified(int s) {
  if (!sheets::ValidSurface(s)) return;
  sheets::Doc(s).Modified = true;
  for (int j = 1; j <= 4; ++j)
    if (sheets::ShowsSameDrawing(j, s)) sheets::Doc(j).Modified = true;
}

void EraseElement(int s, int i) {
  const FreeDataElement& e = El(s, i);
  if (freeedit::IsTable(e) || e.Kind == 50 || e.Kind == 51) freeedit::EraseElementBox(s, i, 1);
  else freeedit::Draw(s, i, 0, 1);
}

}  // namespace freearrange
