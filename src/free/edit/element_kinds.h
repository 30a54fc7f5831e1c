#pragma once
// The vocabulary of Free Mode elements: the kind sets the editing, drawing
// and selection code dispatch on, the colour codes, the line style word and
// the fill variants of the outline kinds.
#include <cstdint>
#include <string>

#include "model/element_store.h"
#include "model/vertex_chain.h"

namespace freeedit {

// ColorCode values beyond plain RGB (0 .. 16,777,215).
constexpr int32_t kColorNone = 20000000;      // no fill, no ground ("透明")
constexpr int32_t kColorMainLine = 20000001;  // linked to the Block Mode main line
constexpr int32_t kColorSubLine = 20000002;   // linked to the Block Mode sub line
constexpr int32_t kFixedPenBase = 30000000;   // + 1 .. 8: PEN1 .. PEN8
constexpr int32_t kExplicitWidthUnit = 100000000;  // width x this + RGB
constexpr int32_t kWhite = 16777215;

// The chains the image-processing mode treats as chains: 6, 7, 8, 9, 12.
bool IsPlainChainKind(int kind);
// Orthogonal polylines and their variants: 6, 109, 170.
bool IsOrthogonalChainKind(int kind);
// The box kinds whose corners the element commit puts in order.
bool IsOrderedBoxKind(int kind);
// Records of a closed-region fill run after its kind-180 head.
inline bool IsFillRunRecord(int kind) { return kind >= 181 && kind <= 185; }

inline bool IsTable(const freedata::FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }
inline bool IsWall(const freedata::FreeDataElement& e) { return e.Kind == 2 && e.Param1 >= 1; }
// State 1 .. 127 except 10: selected on its own or through its group.
inline bool TakesPart(const freedata::FreeDataElement& e) { return e.State >= 1 && e.State != 10; }

// The dash kind of a line style word (units digit): 0 "実線" .. 4 "二点鎖線".
inline int DashKind(int32_t lineStyle) { return lineStyle % 10; }
// The pitch index of the dashes: (word 8 mod 1,000) div 10.
inline int DashPitch(int32_t lineStyle) { return (lineStyle % 1000) / 10; }

// The words beyond x1, y1, x2, y2 that hold coordinates, by kind: two
// points (words 4, 5 and 6, 7), an end point (6, 7), one point (4, 5), the
// hexagon's (word 4 follows x2, word 5 a y), the cuboid's (word 5 a y),
// the aligned dimension's (4, 5 and the point word 10, word 8), the radius
// dimension's (4, 5 and the x in word 6; word 3 is its value).
enum class ExtraWords { None, TwoPoints, EndPoint, OnePoint, Hexagon, Cuboid, Leader, Radius };
ExtraWords ExtraWordsOf(int kind);

// Word 3 is a coordinate, the y of the second point, except in the radius
// dimension (79), which keeps its measured value there: no move, copy or
// stretch changes it, and its second point lies level with its first.
inline bool ValueInWord3(int kind) { return kind == 79; }
inline int32_t SecondY(const freedata::FreeDataElement& e) { return ValueInWord3(e.Kind) ? e.Y1 : e.Y2; }

// The name of an element in the status-bar description (CP932), empty for
// kinds without one. `index` tells the print range (element 0) apart.
std::string KindName(const freedata::FreeDataElement& e, int index);

// The fill variants: the kind an outline kind becomes when its fill is
// turned on (0 when the fill is a flag word, not a kind), and the outline
// kind a filled kind turns back into (0 when it has none).
int FilledKindOf(int outlineKind);
int OutlineKindOf(int filledKind);

}  // namespace freeedit
