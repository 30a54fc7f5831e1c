#pragma once
// A generator that changes an element after appending it (a join, a
// layer, a text's aspect) brings the element-added records it pushed up
// to date, so that a redo brings back what was drawn.
namespace generators {

// Every element-added record from undo record fromTop on takes the
// element's present fields (state 0).
void RefreshAddedCopies(int fromTop);

}  // namespace generators
