#include "parts/custom_parts.h"

namespace parts {

const CustomPartRecord* UserPartTables::Record(int32_t i) const {
  if (i < 0 || i > kMaxUserPartRecords || static_cast<size_t>(i) >= UserPartRecords.size()) return nullptr;
  return &UserPartRecords[static_cast<size_t>(i)];
}

void DrawCustomPart(int part, OutputTarget) {
  const int k = part - 7200;
  if (k < 1 || k > kUserPartSlots) return;
  Parts.PartName = UserParts.UserPartNames[static_cast<size_t>(k)];
}

}  // namespace parts
