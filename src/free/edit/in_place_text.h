#pragma once
// Text typed directly on a sheet window with the character tool: stored as
// single characters laid out in the dragged box size, in the writing
// direction of the font dialog. The sheet window hands over the typed text
// (CP932) after it has emptied and hidden its editor.
#include <string>

namespace freeedit {

void CommitInPlaceEditText(int s, const std::string& typed);
// Lines of the memo separated by CR LF.
void CommitInPlaceMemoText(int s, const std::string& typed);

}  // namespace freeedit
