#pragma once
// Layer, colour and linetype of the entities written for a Free Mode
// element, and the LINE, CIRCLE and SOLID emitters that take prepared
// coordinate texts.
#include "model/element_store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dxfout {

// The layer byte minus one, in decimal.
std::string DxfLayerName(const freedata::FreeDataElement& e);
// The ACI text of a colour word, by exact value ("7" for anything unlisted).
std::string DxfColorToAci(int32_t colour);
// The ACI text of a fill's colour: the listed ones as above, any other
// colour the nearest of the index palette (tables::DxfFillColorToAci).
std::string DxfFillColorToAci(int32_t colour);
// Whether a fill in this colour is left out: white is the paper (the masks
// under a freely placed part), and readers draw a SOLID of any index in ink
// or over what lies beneath, so every element fill writes nothing in white,
// as the Block Mode writers write nothing in white.
bool DxfFillLeftOut(int32_t colour);
// Linetype of a line style word: its signed remainder by 10.
const char* DxfLinetypeOf(int32_t lineStyle);

// The element of (element, surface); both must be in range.
const freedata::FreeDataElement& DxfElementAt(int element, int surface);

void DxfElementStyle(int element, int surface);
void DxfElementFillStyle(int element, int surface);
// The same groups for an element record (a copy being written).
void DxfStyleOf(const freedata::FreeDataElement& e);
void DxfFillStyleOf(const freedata::FreeDataElement& e);

void DxfElementLine(int element, int surface, std::string_view x1, std::string_view y1, std::string_view x2,
                    std::string_view y2);
void DxfElementCircle(int element, int surface, std::string_view cx, std::string_view cy, std::string_view radius);
void DxfElementSolid(int element, int surface, std::string_view x1, std::string_view y1, std::string_view x2,
                     std::string_view y2, std::string_view x3, std::string_view y3);
// The LINE of an element record, integer sheet points (y flipped here).
void DxfLineOf(const freedata::FreeDataElement& e, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

}  // namespace dxfout
