// Feeds arbitrary bytes to the DXF reader: any input ends, within the
// element store, with a count between the first index and the capacity.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/dxf/dxf_reader.h"
#include "exchange/import_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) {
    freedata::AllocateStore(freedata::kMinFreeData);
    freedata::InitTextTable();
    freedata::AllocateGroupTable();
  }
  for (int g = 1; g <= 999; ++g) freedata::GroupTable.At(g, 1) = freedata::TPdata{};
  sheets::Surfaces.CurrentSurface = 1;
  exchange::Import = exchange::ImportState{};
  dxf::DxfReadOptions o;
  o.entityCapacity = 2000;
  dxf::DxfReadBuffer(std::string_view(reinterpret_cast<const char*>(data), size), 1, 1, 2, o);
  const int n = st.ElementCount[1];
  if (n < 1 || n > st.MaxFreeData) __builtin_trap();
  return 0;
}
