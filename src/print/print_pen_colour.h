#pragma once
// The line colour of a Free Mode element on paper and in the print view,
// under the user's Free Mode print colour setting: one rule for the
// printer pen and the preview pen.
#include "platform/canvas.h"

#include <cstdint>

namespace printrender {

// The pen colour for ColorCode `code`: setting 0 the screen colours (the
// fixed pens PEN1..PEN8 by their table, any other code as it stands),
// 1 black, 2 the print colour chosen for each basic colour and fixed pen
// (other codes as they stand). False for any other setting: the pen keeps
// its colour.
bool FreePrintPenColour(int32_t code, gdi::ColorRef& out);

}  // namespace printrender
