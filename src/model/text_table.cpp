#include "model/text_table.h"

namespace freedata {

void InitTextTable() {
  TextTable.text.assign(LastTextSlot + 1, {});
  TextTable.used.assign(LastTextSlot + 1, {});
  TextTable.UsedCount.fill(0);
  TextTable.LastUsableSlot = LastTextSlot;
}

}  // namespace freedata
