/*
 * Draws the user's own parts from a flat store of ten-word shape records. DrawCustomPart turns a
 * part number into a slot, reads the slot's run of records from the cumulative index and hands
 * them one by one to DrawRecord. DrawRecord chooses a primitive by word 0 and passes it the
 * parameter words and a line spec. Both work on the shared UserParts tables, and the display name
 * goes back to the caller through Parts.PartName.
 */
#include "parts/custom_parts.h"

#include "parts/part_primitives.h"
#include "parts/primitive_support.h"
#include "model/block_state.h"

#include <algorithm>

namespace parts {

const CustomPartRecord* UserPartTables::Record(int32_t i) const {
  // The sign is tested before the cast, because a negative number cast to size_t would become a
  // huge index. Record 0 passes this check, so leaving it out is up to the caller.
  if (i < 0 || i > kMaxUserPartRecords || static_cast<size_t>(i) >= UserPartRecords.size()) return nullptr;
  return &UserPartRecords[static_cast<size_t>(i)];
}

namespace {

// The meaning of words 1 to 8 depends on the kind, and some kinds skip words: a rotated ellipse
// takes its last parameter from w[7] and leaves w[5] and w[6] unread.
void DrawRecord(const CustomPartRecord& rec, LineSpec spec, OutputTarget t) {
  const auto& w = rec.w;
  switch (rec.Kind()) {
    case 1:
    case 2: DrawPartLineRel(w[1], w[2], w[3], w[4], spec, t); break;
    case 3: DrawPartRect(w[1], w[2], w[3], w[4], spec, t); break;
    case 4: DrawPartRoundRect(w[1], w[2], w[3], w[4], w[5], w[6], spec, t); break;
    case 5: DrawPartPointFigure(w[1], w[2], w[6], w[7], w[8], spec, t); break;
    case 8: DrawPartSpline(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    case 10: DrawPartCircle(w[1], w[2], w[3], spec, t); break;
    case 14: DrawPartQuadOutline(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    case 15:
    case 25: DrawPartArc(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    case 20:
    case 21: DrawPartEllipse(w[1], w[2], w[3], w[4], spec, t); break;
    case 27: DrawPartRotatedEllipse(w[1], w[2], w[3], w[4], w[7], spec, t); break;
    case 29: DrawPartRotatedArc(w[1], w[2], w[3], w[4], w[5], w[6], w[7], spec, t); break;
    case 42: DrawPartCylinder(w[1], w[2], w[3], w[4], w[5], w[6], w[7], spec, t); break;
    case 43:
    case 44:
    case 46:
    case 47:
    case 49:
    case 66:
    case 67:
    case 68:
    // These kinds share one primitive, which gets the kind as an argument to tell them apart.
    case 69: DrawPartSolid(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, rec.Kind(), t); break;
    case 45:
    case 65: DrawPartBlockArrow(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    // Same argument order as a char item of the part library: the 0 stands where that item has its
    // turning flag, w[5] and w[6] are the two character bytes, w[7] the style, w[8] the font, and
    // the spec takes the place of the colour.
    case 50: DrawPartChar(0, w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    case 54: DrawPartCuboid(w[1], w[2], w[3], w[4], w[6], spec, t); break;
    case 61: DrawPartRotatedCuboid(w[1], w[2], w[3], w[4], w[6], w[7], spec, t); break;
    case 103:
    case 105: FillPartRectEx(w[1], w[2], w[3], w[4], w[5], spec, w[6], t); break;
    case 104:
    case 106: FillPartRoundRectEx(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    case 107: FillPartTriangle(w[1], w[2], w[3], w[4], w[5], w[6], spec, t); break;
    case 108: FillPartQuadEx(w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], spec, t); break;
    case 110:
    case 111: FillPartCircleEx(w[1], w[2], w[3], w[7], w[8], spec, t); break;
    case 120:
    case 121:
    case 122:
    case 123: FillPartEllipseEx(w[1], w[2], w[3], w[4], w[7], w[8], spec, t); break;
    default: break;  // kinds without a shape draw nothing
  }
}

}  // namespace

// For part 7203 k is 3, so with index values 10 at [2] and 14 at [3] records 11 to 14 are drawn.
// Equal neighbours give first > last and draw no shape.
void DrawCustomPart(int part, OutputTarget target) {
  const int k = part - 7200;
  if (k < 1 || k > kUserPartSlots) return;
  const UserPartTables& u = UserParts;
  // A damaged index cannot send the walk outside the store.
  const int32_t first = std::max<int32_t>(u.UserPartIndex[static_cast<size_t>(k - 1)] + 1, 1);
  // An empty store makes the size limit -1, so the loop below does not run.
  const int32_t last = std::min<int32_t>(u.UserPartIndex[static_cast<size_t>(k)],
                                         std::min<int32_t>(kMaxUserPartRecords,
                                                           static_cast<int32_t>(u.UserPartRecords.size()) - 1));
  // While this holds, line spec 4 replaces the stored spec of every record of the part.
  const bool ghost = (block::BlockMode.BlockToolMode == 11 || block::BlockMode.BlockToolMode == 12) && BlockTool.RegionGhostFlag;
  // A record's colour word goes to its primitive as it is: an RGB value draws the
  // outline primitives in the main line, and only the outlined fills take
  // it as their outline colour.
  for (int32_t i = first; i <= last; ++i) {
    const CustomPartRecord* rec = u.Record(i);
    if (!rec) continue;
    DrawRecord(*rec, ghost ? 4 : rec->Spec(), target);
  }
  // Reached for a part without records too, so its name is still reported.
  Parts.PartName = u.UserPartNames[static_cast<size_t>(k)];
}

}  // namespace parts
