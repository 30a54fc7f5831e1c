#pragma once
// Changing the drawing order of the selection: the topmost of up to twenty
// selected ungrouped figures goes behind the others.
namespace freetransform {

// Moves every taken figure but the topmost to the end of the store, in
// their order. False when nothing moved (fewer than two figures, or the
// sheet has no room for the copies: then nothing changes).
bool SwapDrawOrder(int s);

}  // namespace freetransform
