#pragma once
// The conversion of the Block Mode content of the block region into Free
// Mode elements: every part of an unlocked part level is exploded into the
// elements that draw it, every block text character becomes a character
// element, at the places and in the look Block Mode shows them.
namespace freetransform {

struct BlockToFreeResult {
  bool complete = false;   // everything in the region became elements
  int created = 0;         // elements appended
  int refused = 0;         // elements that did not fit: then none are kept
  bool lockedLevel = false;  // a locked part level was passed over
};

// Set by the area copy for one conversion: the new elements are left
// selected, with no undo step, and the document is not marked changed (the
// copy removes them again); the first new element's index is kept here.
inline bool AreaCopyConversion = false;
inline int AreaCopyFirstElement = 0;

// Converts the region of surface s (1 .. 4) held in the block region. The
// region is ordered (a region given from right to left covers the columns
// strictly between the two) and clamped to the grid, and written back for
// the caller's clearing step. When the sheet has no room for all the new
// elements, it keeps none of them, says so and reports the shortfall; the
// caller then leaves the block cells as they are.
BlockToFreeResult BlockToFree(int s);

}  // namespace freetransform
