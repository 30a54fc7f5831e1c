#pragma once
namespace block {
// On a part-making sheet: the selected figures (from element 2 on) become
// main-line (kind 0), sub-line (1) or free-coloured (2) figures; filled
// figures take the matching fill too. Repaints the sheet.
void ChangeSelectionLineKind(int surface, int kind);
}  // namespace block
