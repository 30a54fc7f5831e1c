#pragma once
// Shifting one element by the offset of a selection move or copy within a
// window: which words are coordinates by kind, the runs of vertex chains and
// closed-region fills, and the three ways of a move (plain, held to an axis
// with Shift, stretched at one side with Alt).
#include <cstdint>

#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "model/free_mode_state.h"

namespace freeedit {

struct ShiftRules {
  bool copy = false;
  bool axisHeld = false;   // Shift (or Shift and Ctrl) at the last mouse move
  int axis = 0;            // MoveAxis
  bool stretch = false;    // an Alt key down at the drop
  freeinput::MeasureBox window;  // the last window selection (for the stretch)
  bool edgeHit = false;    // the grab was on an element's line
  int scaleNum = 1, scaleDen = 100;  // drawing scale of the window
  // The drop of a Free Mode move: every point lands as the move ghost drew
  // it (the offset arguments are then only the closed-region fills' and
  // the chain pictures'). Null: a plain shift by the offset.
  const MoveLanding* landing = nullptr;
};

struct ShiftResult {
  bool curveRun = false;  // a curve run that needs a full repaint moved
  int runEnd = 0;         // a closed-region move shifted its run up to this index (exclusive)
};

// Moves every coordinate word of an element (not a vertex record or a
// closed-region record) from src by (dx, dy) into dst: its two points (the
// value in word 3 of kind 79 stays) and the words of ExtraWordsOf.
void TranslateElement(const freedata::FreeDataElement& src, freedata::FreeDataElement& dst, int64_t dx, int64_t dy);

// Shifts element i of surface s into row t (t = i for a move; for a copy t
// already holds a copy of i) by (dx, dy).
ShiftResult ShiftElement(int s, int i, int t, int64_t dx, int64_t dy, const ShiftRules& rules);

}  // namespace freeedit
