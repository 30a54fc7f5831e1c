// Group D drawings written in C++ (see code_drawings_group_d.h).
#include "parts/code_drawings_group_d.h"

#include "parts/parts_box_state.h"
#include "parts/part_primitives.h"
#include "parts/part_state.h"
#include "parts/sub_drawings.h"

#include <algorithm>
#include <string>

namespace parts {

int32_t TypedPinCountDrawn(int32_t typed) { return std::clamp<int32_t>(typed, 0, 400); }

namespace {

// 2869: the package of the typed pin count. The name shows the count as it
// stands, also a rejected one (negative or above 400) that the panel left
// there; only the drawing is held to the bodies there are.
void TypedPinCountPackage(OutputTarget t) {
  const int32_t typed = block::PartsBox.IcPinCount;
  Parts.PartName = std::to_string(typed) + "pin";
  DrawQfpBody(TypedPinCountDrawn(typed), t);
}

}  // namespace

void RegisterGroupDCodeDrawings(PartLibrary& library) { library.AddCode(2869, TypedPinCountPackage); }

}  // namespace parts
