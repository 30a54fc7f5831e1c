#pragma once
// What the line-processing commands share: the surfaces that show the same
// drawing, the recorded change of one element, and the pen and drawing
// attributes they put back at their end.
#include <cstdint>
#include <vector>

#include "model/element_store.h"

namespace lineproc {

// The open surfaces 1..4 that show the drawing of surface s, s included.
std::vector<int> SurfacesSharingFile(int s);

// Whether surface s can take part in a command (1..4 with a store).
bool CommandSurface(int s);

// Keeps the drawing attributes a new element takes (colour, line style,
// width, fill) and the sheet pen colour, and puts them back when it goes.
class SavedDrawingAttributes {
 public:
  SavedDrawingAttributes();
  ~SavedDrawingAttributes();
  SavedDrawingAttributes(const SavedDrawingAttributes&) = delete;
  SavedDrawingAttributes& operator=(const SavedDrawingAttributes&) = delete;

 private:
  int32_t colour_, fill_;
  int width_, style_, penColour_;
};

// Makes the next committed element take the colour, line style and width
// of e.
void TakeAttributesOf(const freedata::FreeDataElement& e);

// Stores an element as the element commit does, but leaves the undo group
// open: the element commit closes a step of its own, and a command's new
// elements belong to its one step.
bool CommitInStep(int s, int kind, int x1, int y1, int x2, int y2, int w4, int w5, int w6, int w7);

// Gives the element just committed the line style of `like` (with
// wholeLook also its colour, width and layer; with endWords its words 4 to
// 7, the arrow ends or wall width), in the element and in its undo copy,
// since the commit takes its look from the current settings.
void RestyleLastCommitted(int s, const freedata::FreeDataElement& like, bool wholeLook, bool endWords = false);

// Draws the overview window again when it is shown: a command that moves
// ends in place (or deletes and brings back lines) leaves the overview's
// picture behind otherwise.
void FollowInOverview();

}  // namespace lineproc
