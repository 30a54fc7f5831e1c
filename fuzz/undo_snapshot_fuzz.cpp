// Feeds arbitrary bytes to the reader of the undo snapshot files korval.NNN
// in each of its reading modes and options (picked by the first byte), on
// a small model: any input ends in the model restored or in a refusal that
// changes nothing, within the store's bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  freedata::AllocateStore(2000);
  freedata::AllocateGroupTable();
  freedata::InitTextTable();
  block::InitBlockGrids();
  undo::AllocateUndoStore(2000);
  for (int s = 1; s <= 2; ++s) {
    sheets::Doc(s).FileOpen = true;
    sheets::Doc(s).FileName = "fuzz.kv2";
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  undo::SnapshotReadOptions opt;
  opt.skipBlockRegion = data[0] & 0x08;
  opt.skipElementIndexes = data[0] & 0x10;
  opt.keepPlaceholderCell = data[0] & 0x20;
  opt.countAppended = data[0] & 0x40;
  freedata::FreeDataStore.ElementCount[1] = 1;
  undo::ReadUndoSnapshotBytes(1, data[0] % 6, bytes, opt);
  return 0;
}
