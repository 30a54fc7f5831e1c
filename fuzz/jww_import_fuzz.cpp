// Feeds arbitrary bytes to the JWW and JWS reader (the first byte picks the
// format): any input ends with an index within the element store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) {
    freedata::AllocateStore(freedata::kMinFreeData);
    freedata::InitTextTable();
  }
  if (size == 0) return 0;
  sheets::Surfaces.CurrentSurface = 1;
  exchange::Import = exchange::ImportState{};
  const int format = data[0] & 1;
  const int end = jww::ReadJwwObjectsFromBytes(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), 1, 2,
                                               format);
  if (end < 1 || end > st.MaxFreeData) __builtin_trap();
  return 0;
}
