#pragma once
// What the move, drag and group ghosts share: the canvas of a sheet
// window, the feedback pen set up and put back around one call, the
// narrowing of 64-bit pixels and the outlines drawn from point lists.
#include <cstdint>
#include <initializer_list>

#include "platform/canvas.h"

namespace freeghost {

// The backing canvas of sheet window s (1 .. 4), or null.
gdi::Canvas* SheetCanvasOf(int s);

// A 64-bit pixel value as the canvas takes it.
int N(int64_t v);

struct Px {
  int64_t x = 0, y = 0;
};

// MoveTo the first point, LineTo each further one.
void Outline(gdi::Canvas& c, std::initializer_list<Px> pts);

// Keeps the recorded pen colour and style of the sheet windows; when it
// goes it puts them back with a clear brush and copy mode on surface s.
class KeptPen {
 public:
  explicit KeptPen(int s);
  ~KeptPen();
  KeptPen(const KeptPen&) = delete;
  KeptPen& operator=(const KeptPen&) = delete;

 private:
  int s_, colour_, style_;
};

// The pen of the move and reshape feedback on surface s: the feedback
// colour, solid, clear brush, and XOR unless the sheet was just repainted.
void SetFeedbackPen(int s);

}  // namespace freeghost
