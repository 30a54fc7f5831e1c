#pragma once
// Placing the current part into the block cell under the pointer on the
// current B-layer, with its undo records and redraws, and the companion
// placements that put further parts beside it.
namespace block {

struct BlockCursorCell {
  int Column = 0, Row = 0, Level = 0;
};
inline BlockCursorCell BlockCursor;  // the cell the last placement addressed

inline bool SuppressPlacementUndo = false;

// Window pixels (x, y) of the surface; level 0..4.
void PlaceBlockPart(int surface, int x, int y, int level);
// x and y exact multiples of the block size from the first visible block.
void PutBlockPart(int surface, int x, int y, int level);
void PlaceCompanionRight(int part);
void PlaceCompanionAt(int part, int columnOffset, int rowOffset, int orientationCode, int offsetCode);

// The part picked in the parts box is put down: its repeated placement
// (block cells, or the copies a free placement drops) ends, and the parts
// box frames no part. 中止, Escape, the right button in Block Mode and the
// choice of another tool end it so; the next pick arms a part again.
void EndPartPick();

// The part a group-B duplicate is stored as (the number itself otherwise).
int SubstitutedPart(int part);
// The 40 straight wire pieces that a drag repeats.
bool IsDragWirePart(int part);

}  // namespace block
