/*
 * Allocates the group table with every entry blank, and frees it while leaving HighestGroupNumber
 * as it stands.
 */
#include "model/group_table.h"

namespace freedata {

void AllocateGroupTable() {
  GroupTable.entries.assign(GroupLimit + 1, std::array<TPdata, 4>{});
  GroupTable.HighestGroupNumber.fill(0);
}

void FreeGroupTable() {
  GroupTable.entries.clear();
  GroupTable.entries.shrink_to_fit();
}

}  // namespace freedata
