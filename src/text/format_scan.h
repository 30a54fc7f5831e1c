#pragma once
// What the format dialog reads from the selected elements of a surface:
// for each attribute one common-value scan over the selected elements in
// index order. A value counts as common when every element that carries
// the attribute agrees; elements that do not carry it take no part.
#include "model/element_store.h"

#include <cstdint>

namespace text {

struct CommonValue {
  int32_t value = 0;
  bool same = true;
  bool any = false;  // some element took part
};

enum class FormatAttr {
  ArrowKind, ArrowShape, ArrowLength, ArrowAngle, BalloonRadius,
  LineColor, LineKind, LineWidth,
  EdgePattern, EdgeHeight, EdgeCount,
  FillColor, FillState,
  Font, TextSize, TextColor, Rotation, Bold, Italic, LinePitch, CharPitch, Pattern,
};

// One scan of surface s. Arrow lengths and balloon radii come in sheet units.
CommonValue ScanSelection(int s, FormatAttr a);

// The edge-pattern scan also says whether a selected element is no circle.
bool SelectionHasNonCircle(int s);
// The kind of the first selected character or text (0 when none).
int FirstTextKind(int s);

// Words of elements by their numbers 0 .. 10.
inline int32_t W(const freedata::FreeDataElement& e, int n) { return e.Word(n); }

// The fill colour of one element read by its kind (vertex 2 for chains).
int32_t FillColourOf(int s, int i);
// Fill states: 0 none, 1 outline, 2 filled, by the first-element rules.
int FillStateOf(const freedata::FreeDataElement& e);

bool IsCircleKind(int kind);   // circles and ellipses with an edge pattern

}  // namespace text
