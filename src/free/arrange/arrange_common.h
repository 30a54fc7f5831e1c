#pragma once
// What the arrange commands share: the store of a surface, the selected
// elements they work on, the windows that show the same drawing, the pen
// state they put back and the modified flag they set.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "model/element_store.h"

namespace freearrange {

using freedata::FreeDataElement;
using freeedit::Count;
using freeedit::El;

// A surface the commands run on: 1 .. 4, with the store allocated.
inline bool CommandSurface(int s) { return s >= 1 && s <= 4 && freedata::FreeDataStore.Allocated(); }

// Selected on its own or through its group, not temporarily locked.
inline bool Selected(const FreeDataElement& e) { return e.State >= 1 && e.State != 10; }

// The rows 1 .. last that a scan of surface s reads: below the count and
// within the store.
inline int ScanEnd(int s) { return std::min(Count(s), freedata::FreeDataStore.MaxFreeData + 1); }

// A 64-bit result written back into a word, held at the word's limits.
inline int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}
inline void AddTo(int32_t& word, int64_t d) { word = Clamp32(static_cast<int64_t>(word) + d); }

// The open windows 1 .. 4 that show the drawing of surface s, s first.
std::vector<int> SurfacesSharingFile(int s);

// The drawing of surface s has changes not saved yet (on every window that shows it).
void MarkModified(int s);

// Paints a character, a text or a table away with its box, any other
// element by drawing it in the background colour.
void EraseElement(int s, int i);

}  // namespace freearrange
