#pragma once
// The property commands on the selected Free Mode elements of the current
// surface: fill on or off, line width, line kind, circle edge, shadow, line
// colour and fill colour. Each records undo per element below the snapshot
// threshold and as one snapshot pair from it on, erases and redraws what it
// changes, marks the document modified and ends one undo step.
#include <cstdint>

namespace exchange {

// 1 the filled kinds, 0 the outlines; other modes change nothing.
void SetSelectionFillMode(int mode);
// The new LineWidthIndex; refused on a part-making sheet with a linked line.
void SetSelectionLineWidth(int width);
// Dash kind 0..4 (5 is taken as 0); the pitch digits stay.
void SetSelectionLineStyle(int kind);
// Word 4 of the selected circles and ellipses: pattern + count x 100 + percent x 100,000.
void SetSelectionCircleEdge(int pattern, int percent, int count);
// Word 7 of the picked element; no undo, no redraw.
void SetElementShadow(int on, int reversed, int length, int density, int slope, int width);
// 0..15 basic colours, 16..23 PEN1..PEN8, 24 and above no colour, below 0
// black; with isValue the code is a colour value stored as it is.
void SetSelectionLineColor(int code, bool isValue = false);
void SetSelectionFillColor(int32_t colour);

// The current line colour of new elements from a basic colour index 0..15;
// other indexes leave it.
void SetCurrentColorFromIndex(int index);

}  // namespace exchange
