/*
 * Mirrors the selected elements and group boxes about the middle of the selection's bounding box,
 * left to right in mode 0 and top to bottom in mode 1. Everything is counted first, because the
 * undo object needs its sizes before the first change. Group boxes are then mirrored, the elements
 * erased, changed by rules that depend on their kind, and drawn again. Vertex chains are handled
 * from their first row, which stands for the whole chain.
 */
#include "free/transform/mirror.h"

#include <utility>
#include <vector>

#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/wall_joins.h"
#include "free/transform/transform_common.h"
#include "free/transform/transform_draw.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

namespace freetransform {
namespace {

using freedata::FreeDataElement;

// The mirror of one coordinate of the mode about the line a.
struct Mirror {
  int mode = 0;
  int64_t a = 0;
  // With the line at 50, 20 goes to 80. The sum is formed in 64 bits, so that it cannot overflow
  // before it is clamped.
  int32_t Of(int32_t v) const { return Clamp32(2 * a - v); }
  // Mirrors the coordinate of the mode of the point (x, y).
  void Point(int32_t& x, int32_t& y) const {
    if (mode == 0) x = Of(x);
    else y = Of(y);
  }
  // Mirroring reverses the order of the two ends: about 50, the box 10 to 40 becomes 90 and 60,
  // and the exchange makes it 60 to 90. The swap is unconditional, so it keeps whichever order the
  // box had before.
  void OrderBox(FreeDataElement& e) const {
    if (mode == 0) std::swap(e.X1, e.X2);
    else std::swap(e.Y1, e.Y2);
  }
};

// Mirrors and orders a group box; a box whose corner lies on its first
// row keeps its corner at (max x, min y).
void MirrorGroupBox(freedata::TPdata& p, const Mirror& m) {
  m.Point(p.MinX, p.MinY);
  m.Point(p.MaxX, p.MaxY);
  m.Point(p.CornerX, p.CornerY);
  // Only boxes with the corner on the MinY row are put in order. In mode 1 about 5, a MinY and
  // corner of 0 and a MaxY of 10 become 10, 10 and 0; the swap gives 0 and 10, and the corner
  // returns to 0.
  if (p.MinY == p.CornerY) {
    if (p.MinY > p.MaxY) {
      std::swap(p.MinY, p.MaxY);
      p.CornerY = p.MinY;
    }
    if (p.MinX > p.MaxX) {
      std::swap(p.MinX, p.MaxX);
      p.CornerX = p.MaxX;
    }
  }
}

// The result may leave the range of one turn: 270 gives -90, and Turned360 makes 360 of 0.
int32_t Turned180(int32_t w) { return Clamp32(180 - static_cast<int64_t>(w)); }
int32_t Turned360(int32_t w) { return Clamp32(360 - static_cast<int64_t>(w)); }

// The turned boxes: the mirrored corners exchange, the angle turns.
void MirrorTurnedBox(FreeDataElement& e, const Mirror& m) {
  // Each new end comes from the opposite old end, so an ordered box stays ordered without a later
  // swap.
  if (m.mode == 0) {
    const int32_t x1 = e.X1, x2 = e.X2;
    e.X1 = m.Of(x2);
    e.X2 = m.Of(x1);
    e.Param5 = Turned180(e.Param5);
  } else {
    const int32_t y1 = e.Y1, y2 = e.Y2;
    e.Y1 = m.Of(y2);
    e.Y2 = m.Of(y1);
    e.Param5 = Turned360(e.Param5);
  }
}

void MirrorElement(int s, int k, FreeDataElement& e, const Mirror& m) {
  const int kind = e.Kind;
  // The points of an element lie in a fixed sequence of words: first corner, second corner, Param1
  // with Param2, Param3 with Param4. The argument says how many of them this kind holds as
  // positions; the remaining words must not be mirrored.
  auto pts = [&](int n) {
    m.Point(e.X1, e.Y1);
    if (n >= 2) m.Point(e.X2, e.Y2);
    if (n >= 3) m.Point(e.Param1, e.Param2);
    if (n >= 4) m.Point(e.Param3, e.Param4);
  };
  if (freedata::IsVertexChainKind(kind)) {
    const int n = ChainLength(s, k);
    // In this case the vertices keep their places; only the angle is normalised and copied to
    // every row of the chain.
    if ((kind == 6 || kind == 109 || kind == 170) && e.Param3 != 0) {
      e.Param5 = NormaliseAngle(e.Param5);
      for (int v = 1; v < n; ++v) El(s, k + v).Param5 = e.Param5;
      return;
    }
    for (int v = 0; v < n; ++v) m.Point(El(s, k + v).X1, El(s, k + v).Y1);
    // These kinds also reverse their vertex order. With five rows, 0 trades with 4 and 1 with 3,
    // while 2 stays; only the coordinates move, the other words remain with their row.
    if (kind == 9 || kind == 159)
      for (int v = 0; v < n / 2; ++v) {
        FreeDataElement& a = El(s, k + v);
        FreeDataElement& b = El(s, k + n - 1 - v);
        std::swap(a.X1, b.X1);
        std::swap(a.Y1, b.Y1);
      }
    // Here the third row carries one more position in X2 and Y2, which the loop over the vertices
    // did not reach.
    if ((kind == 8 || kind == 158 || kind == 9 || kind == 159) && n >= 3 && El(s, k + 2).Param3 == 2)
      m.Point(El(s, k + 2).X2, El(s, k + 2).Y2);
    return;
  }
  switch (kind) {
    case 1: case 81: case 2: case 82: case 10: case 20: case 21:
      pts(2);
      return;
    case 3: case 4: case 103: case 110: case 120: case 122: case 152: case 153: case 154: case 155: case 156:
      pts(2);
      m.OrderBox(e);
      return;
    case 27: case 165:
      pts(2);
      e.Param5 = m.mode == 0 ? Turned180(e.Param5) : Turned360(e.Param5);
      return;
    case 43: case 45: case 46: case 47: case 49: case 53: case 54: case 107:
      pts(3);
      return;
    case 61: case 66:
      pts(3);
      e.Param5 = Turned360(e.Param5);
      return;
    case 5:
      pts(1);
      return;
    case 15: case 19: case 22: case 23: case 25: case 26: case 32: case 119: case 124: case 125: case 151:
    case 160: case 166: case 168:
      // The two parameter points are mirrored and then exchanged, since a mirror image runs the
      // opposite way round. The box is ordered by comparison, whichever axis was mirrored.
      pts(4);
      std::swap(e.Param1, e.Param3);
      std::swap(e.Param2, e.Param4);
      if (e.X2 < e.X1) std::swap(e.X1, e.X2);
      if (e.Y2 < e.Y1) std::swap(e.Y1, e.Y2);
      return;
    case 24: case 28: case 29: case 167: case 169: {
      e.Param5 = NormaliseAngle(e.Param5);
      MirrorTurnedBox(e, m);
      // The two angles are measured within the turned box, whose own angle already takes up the
      // mode. They therefore change alike in both modes: 30 and 90 become 270 and 330, exchanged
      // so that the sweep keeps its direction.
      const int32_t a4 = e.Param1, a5 = e.Param2;
      e.Param1 = Turned360(a5);
      e.Param2 = Turned360(a4);
      return;
    }
    case 42: {
      pts(3);
      static const int32_t swapped[4] = {1, 0, 3, 2};
      if (e.Param3 >= 0 && e.Param3 <= 3) e.Param3 = swapped[e.Param3];
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    }
    case 60:
      pts(3);
      e.Param5 = Turned360(e.Param5);
      // Mode 0 exchanges the codes 0 and 1, mode 1 exchanges 2 and 3 (5 - 2 = 3); the pair
      // belonging to the other mode stays as it is.
      if (m.mode == 0 && (e.Param3 == 0 || e.Param3 == 1)) e.Param3 = 1 - e.Param3;
      if (m.mode == 1 && (e.Param3 == 2 || e.Param3 == 3)) e.Param3 = 5 - e.Param3;
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    case 44:
      pts(3);
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    case 68:
      pts(3);
      e.Param5 = NormaliseAngle(m.mode == 0 ? 180 - static_cast<int64_t>(e.Param5) : 360 - static_cast<int64_t>(e.Param5));
      return;
    case 63: case 64: case 105: case 106: case 163: case 164:
      MirrorTurnedBox(e, m);
      return;
    case 65: case 69: {
      const int32_t x1 = e.X1, y1 = e.Y1;
      MirrorTurnedBox(e, m);
      // The parameter keeps its distance from the first corner. With X1 = 10, X2 = 30, Param1 = 15
      // and the line at 50, X1 becomes 70 and Param1 75; the old X1 is needed because the box has
      // already been mirrored.
      if (m.mode == 0) e.Param1 = Clamp32(static_cast<int64_t>(e.X1) + (static_cast<int64_t>(e.Param1) - x1));
      else e.Param2 = Clamp32(static_cast<int64_t>(e.Y1) + (static_cast<int64_t>(e.Param2) - y1));
      return;
    }
    case 67:
      MirrorTurnedBox(e, m);
      // Unlike the offset of kinds 65 and 69, this word is a position of its own: 15 about 50
      // becomes 85.
      if (m.mode == 0) e.Param1 = m.Of(e.Param1);
      else e.Param2 = m.Of(e.Param2);
      return;
    case 108:
      pts(4);
      return;
    case 99: {
      // Only the last decimal digit is exchanged and the higher digits stay: 42 becomes 43 in mode
      // 0 and 40 in mode 1. A last digit above 3 is left alone.
      const int32_t d = e.Param3 % 10;
      static const int32_t left[4] = {1, 0, 3, 2}, top[4] = {2, 3, 0, 1};
      if (d >= 0 && d <= 3) e.Param3 = e.Param3 - d + (m.mode == 0 ? left[d] : top[d]);
      return;
    }
    default:
      return;  // characters, texts, dimensions, OLE objects, fills keep their place
  }
}

// Deleted rows carry -1 and so fail the first test; states 10 and 76 are positive but do not count
// as selected.
bool Selected(const FreeDataElement& e) { return e.State >= 1 && e.State != 10 && e.State != 76; }

}  // namespace

void MirrorSelection(int s, int mode) {
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  const freeedit::SavedSheetPen pen;
  freeedit::SelectionBounds(s, freeedit::kElementsAndGroupBoxes);
  const freeinput::MeasureBox box = freeedit::Edit.SelectionBox;
  Mirror m;
  m.mode = mode == 1 ? 1 : 0;
  // The sum is taken in 64 bits because two large coordinates can exceed 32. Half a unit is
  // dropped: 10 and 41 give 25.
  m.a = m.mode == 0 ? (static_cast<int64_t>(box.MinX) + box.MaxX) / 2 : (static_cast<int64_t>(box.MinY) + box.MaxY) / 2;

  // Count first: the undo form is chosen once, from what will change.
  const int end = ElementEnd(s);
  GroupFamilies fam(s);
  int count = 0, records = 0;
  for (int k = 1; k < end; ++k) {
    const FreeDataElement& e = El(s, k);
    if (!Selected(e) || (freedata::IsVertexChainKind(e.Kind) && e.Param1 != 1)) continue;
    ++count;
    // Every row needs a record before and one after, so a chain of four vertices adds 1 to count
    // but 8 to records.
    records += 2 * (freedata::IsVertexChainKind(e.Kind) ? ChainLength(s, k) : 1);
  }
  // A group can be reached both directly and as a nested one. It must be listed once only, since
  // mirroring its box twice would put it back where it was.
  std::vector<char> done(freedata::GroupLimit, 0);
  std::vector<std::pair<int, bool>> groups;  // the group, whether its marks show
  for (int g : fam.Selected()) {
    if (!done[static_cast<size_t>(g)]) groups.push_back({g, true});
    done[static_cast<size_t>(g)] = 1;
    for (int h : fam.NestedIn(g)) {
      if (done[static_cast<size_t>(h)]) continue;
      done[static_cast<size_t>(h)] = 1;
      groups.push_back({h, false});
    }
  }
  records += 2 * static_cast<int>(groups.size());
  CommandUndo rec(s, count, records);
  rec.Before();

  for (const auto& [g, marks] : groups) {
    freedata::TPdata& p = freedata::GroupTable.At(g, s);
    rec.GroupBefore(g);
    // The call takes the box as it stands, so it is made with the old corners and again with the
    // new ones.
    if (marks) freeedit::DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
    MirrorGroupBox(p, m);
    rec.GroupAfter(g);
    if (marks) freeedit::DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
  }

  // All selected elements are erased before any is drawn at its new place,
  // so that erasing one never wipes out another one already drawn there.
  const bool single = count == 1;
  std::vector<int> acting;
  acting.reserve(static_cast<size_t>(count));
  for (int k = 1; k < end; ++k) {
    const FreeDataElement& e = El(s, k);
    if (Selected(e) && (!freedata::IsVertexChainKind(e.Kind) || e.Param1 == 1)) acting.push_back(k);
  }
  // Kind 50 keeps its place in MirrorElement, so only its overview image is taken away here, and
  // it is drawn again in the last loop.
  for (int k : acting) {
    if (El(s, k).Kind != 50) EraseSelected(s, k, single);
    else OverviewElement(s, k, 0);
  }
  std::vector<FreeDataElement> before;
  for (int k : acting) {
    FreeDataElement& e = El(s, k);
    const int n = freedata::IsVertexChainKind(e.Kind) ? ChainLength(s, k) : 1;
    before.clear();
    // Changing a chain's first row changes its other rows too, so all of them are copied
    // beforehand for their undo records.
    for (int v = 0; v < n; ++v) before.push_back(El(s, k + v));
    MirrorElement(s, k, e, m);
    for (int v = 0; v < n; ++v) {
      rec.ElementBefore(k + v, before[static_cast<size_t>(v)]);
      rec.ElementAfter(k + v);
    }
  }
  for (int k : acting) {
    if (El(s, k).Kind == 50) {
      DrawElement(s, k, 10, 1);
      OverviewElement(s, k, 1);
    } else {
      DrawSelected(s, k, single);
    }
  }
  // The undo step is closed before the walls are joined.
  rec.Finish();
  sheets::Doc(s).Modified = true;
  // Mirrored walls meet the walls they now come near.
  freeedit::JoinWallsAndRepaint(s);
}

}  // namespace freetransform
