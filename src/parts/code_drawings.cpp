// The drawings written in C++ rather than as data: those that loop over a
// count, use trigonometry or take a parameter. Each family adds its
// registrations here.
#include "parts/part_library.h"

#include "parts/code_drawings_group_a.h"
#include "parts/code_drawings_group_b.h"
#include "parts/code_drawings_group_d.h"
#include "parts/code_drawings_group_e.h"

namespace parts {

void RegisterBuiltInCodeDrawings(PartLibrary& library) {
  RegisterGroupACodeDrawings(library);
  RegisterGroupBCodeDrawings(library);
  RegisterGroupDCodeDrawings(library);
}

const std::vector<const SubDrawingInfo*>& CodeSubDrawings() {
  static const std::vector<const SubDrawingInfo*> list = {&kRuledTablePieceInfo};
  return list;
}

}  // namespace parts
