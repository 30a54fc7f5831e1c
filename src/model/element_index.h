#pragma once
// The spatial index of the work surfaces' elements: a uniform grid of the
// boxes an element's drawing can reach, so that a repaint of a small view
// visits the elements near it instead of every stored row.
//
// It never trusts itself to be told of a change: every writable access to
// a row (Store::At) notes the row, and each query first takes those notes,
// a changed element count and a new allocation into account. Rows whose
// treatment does not depend on their place alone (selected elements,
// selected texts, the tables the pass draws itself, and the kinds whose
// figure reaches beyond their stored points) are returned by every query,
// so the caller still applies its own tests to all of them. A wall reaches
// half its width beyond its axis: its band with it.
#include <cstdint>
#include <vector>

namespace freedata {

// A box in sheet units, both ends included.
struct SheetBox {
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Where an element's drawing can reach: nowhere (never drawn: deleted, a
// vertex after the first, a continuation record), a box, or anywhere.
struct Reach {
  enum Kind { None, Box, Anywhere } kind = None;
  SheetBox box;
};

// The reach of row i of work surface s (1 .. 4) with `count` the surface's
// element count, read from the live rows.
Reach ElementReach(int s, int i, int count);

// Rows 1 .. count - 1 of work surface s whose reach may meet `box`, in
// ascending index order, each once, into `out` (cleared first).
void ElementsMeeting(int s, const SheetBox& box, std::vector<int>& out);

// Further sets of reaches kept beside the repaint's (the click test's,
// the window selection's): the rows of surface s whose reach by `reach`
// may meet `box`, as above. A reach may read the row's chain run (the rows
// its head counts) and the row after it, and nothing else of other rows.
using ReachRule = Reach (*)(int s, int i, int count);
void ElementsMeeting(int s, const SheetBox& box, std::vector<int>& out, ReachRule reach);

// Drops all that the index holds (tests start from a clean slate with it).
void ResetElementIndex();

}  // namespace freedata
