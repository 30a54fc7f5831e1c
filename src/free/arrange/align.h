#pragma once
// Align, arrange and distribute: the selected ungrouped elements of the
// reference element's kind are lined up on the reference's edge (align),
// given the reference's size and attributes and put in a row or column at
// the pitch of the first two (arrange), or spread evenly up to where the
// farthest one ended (distribute). Each run is one undo step. Surfaces
// outside 1 .. 4 do nothing.
namespace freearrange {

void AlignSelectionLeft(int surface);
void AlignSelectionRight(int surface);
void AlignSelectionTop(int surface);
void AlignSelectionBottom(int surface);

void ArrangeSameKindRight(int surface);
void ArrangeSameKindDown(int surface);
void DistributeSameKindRight(int surface);
void DistributeSameKindDown(int surface);

// The message of a selection of more than 100 elements of one kind.
extern const char* const kTooManyToArrange;
// The message of a selection whose elements would all land on one place.
extern const char* const kAllInOnePlace;

}  // namespace freearrange
