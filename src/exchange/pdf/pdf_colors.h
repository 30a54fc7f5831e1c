#pragma once
// The colour an element is stroked in on the page: the Free Mode print
// colour setting (as on the screen, all black, or the print palette) and
// the fixed pens turned into real colours.
#include <cstdint>

namespace pdf {

// A stored colour code as a colour value: the fixed pens PEN1..PEN8 their
// colours, any other code outside 0 .. 0xFFFFFF black. Every colour that
// reaches the page goes through it.
int32_t PdfResolveColor(int64_t code);
// The stroke colour of element index of the surface.
int32_t PdfOutputColor(int surface, int index);

}  // namespace pdf
