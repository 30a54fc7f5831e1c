// Block references (INSERT) and dimensions (DIMENSION): the stored block
// entities become elements, moved, scaled, grouped and turned, or rebuilt
// as arrow lines, extension lines and a value text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "exchange/dxf/dxf_reader_internal.h"
#include "exchange/import_state.h"
#include "model/free_edit_state.h"
#include "free/edit/groups.h"
#include "free/edit/element_kinds.h"
#include "free/edit/selection_bounds.h"
#include "free/transform/rotate.h"
#include "free/transform/transform_common.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/vertex_chain.h"
#include "text/free_text.h"

namespace dxf::detail {
namespace {

constexpr double kDegree = 180.0 / std::numbers::pi;

// The arc from a to b degrees (rounded) of a block, as a reference scaled
// by (sx, sy) mirrors it with its lines: about the y axis it runs from
// 180 - b to 180 - a, about the x axis from -b to -a.
void MirroredArc(double a, double b, double sx, double sy, double& d1, double& d2) {
  d1 = std::nearbyint(a);
  d2 = std::nearbyint(b);
  // The ends change places so that the arc still runs counterclockwise. 0 to 90 mirrored by a
  // negative sx becomes 90 to 180; with a negative sy as well it becomes -180 to -90, which is the
  // half turn that two mirrorings make.
  if (sx < 0) {
    const double t = d1;
    d1 = 180 - d2;
    d2 = 180 - t;
  }
  if (sy < 0) {
    const double t = d1;
    d1 = -d2;
    d2 = -t;
  }
}

freedata::TPdata& Group(int g, int s) { return freedata::GroupTable.At(g, s); }

// The number in the last three characters of a chain, 0 when they are no digits.
int LastNumber(const std::string& chain) {
  // A chain ending in "012" gives 12. Three digits are required, so "12" alone or an ending such
  // as "a12" gives 0.
  if (chain.size() < 3) return 0;
  int n = 0;
  for (size_t k = chain.size() - 3; k < chain.size(); ++k) {
    if (chain[k] < '0' || chain[k] > '9') return 0;
    n = n * 10 + (chain[k] - '0');
  }
  return n;
}

using freetransform::Clamp32;
using freetransform::TurnPoint;

// The turn of the copies: the editor's rules for the kinds a reference
// copies (lines, polylines, circles, arcs, texts, solids), about one centre.
struct Turn {
  double c = 1, sn = 0;
  int angle = 0;
  int64_t cx = 0, cy = 0;

  void Point(int32_t& x, int32_t& y) const {
    // Worked on in 64-bit copies: the turned values may leave the 32-bit range before they are
    // clamped.
    int64_t px = x, py = y;
    TurnPoint(px, py, cx, cy, c, sn);
    x = Clamp32(px);
    y = Clamp32(py);
  }
  // The box keeps its size and stays axis-parallel; its centre turns.
  void MoveBox(freedata::FreeDataElement& e) const {
    // Used for circles and arcs, whose full circle looks the same after a turn, so that moving the
    // centre is enough. The half sizes are taken from absolute differences, so the box comes out
    // with X1 <= X2 and Y1 <= Y2.
    int64_t nx = (static_cast<int64_t>(e.X1) + e.X2) / 2, ny = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
    const int64_t hw = std::llabs(static_cast<int64_t>(e.X2) - e.X1) / 2;
    const int64_t hh = std::llabs(static_cast<int64_t>(e.Y2) - e.Y1) / 2;
    TurnPoint(nx, ny, cx, cy, c, sn);
    e.X1 = Clamp32(nx - hw);
    e.Y1 = Clamp32(ny - hh);
    e.X2 = Clamp32(nx + hw);
    e.Y2 = Clamp32(ny + hh);
  }
};

}  // namespace

const BlockDef* Reader::FindBlock(std::string_view name) {
  const std::string key(name);
  const auto it = blockByName.find(key);
  // The pointer leads into blocks and does not outlast a change of that container. Readers that
  // write through a closure therefore keep the index.
  if (it != blockByName.end()) return &blocks[it->second];
  // A name no block carries draws nothing; the message after the read names
  // it. A block the full table left out has its own message.
  if (!droppedBlocks.count(key) && missingNoted.insert(key).second) {
    std::string shown = key;
    FinishText(shown);
    result.missingBlocks.push_back(std::move(shown));
  }
  return nullptr;
}

bool Reader::OwnGrouping() {
  // Decided once and then remembered: negative is undecided, 0 leaves the work to the editor's
  // commands, 1 lets the reader group and turn by itself.
  if (ownGrouping >= 0) return ownGrouping == 1;
  // What the editor's grouping and turning would do beyond the copies
  // (nest groups selected before, undo records, deleted copies) stays the
  // editor's: the read then calls its commands.
  ownGrouping = 0;
  if (!freeedit::Edit.ImportInProgress || !freedata::GroupTable.Allocated() || stateMode == 0) return false;
  namedAtEnd.assign(freedata::GroupLimit, false);
  for (int g = 1; g < freedata::GroupLimit; ++g) {
    const freedata::TPdata& p = Group(g, s);
    // A group that is already selected would be nested into the new one by the editor's grouping,
    // so its commands must do the work.
    if (p.State == 1) return false;
    const int last = LastNumber(p.Chain);
    // Notes numbers that end the chain of a different group. WriteCopies leaves a new group with
    // such a number to the editor.
    if (last > 0 && last != g) namedAtEnd[static_cast<size_t>(last)] = true;
  }
  ownGrouping = 1;
  return true;
}

// The editor's grouping of the selected copies, less what the read cannot
// meet (undo records, groups selected before, drawing): the lowest free
// number, the box of the copies, their group number.
int Reader::GroupCopies(int firstNew) {
  freeedit::EditState& ed = freeedit::Edit;
  // WriteCopies has already moved freeGroup to an empty entry and checked that it is within the
  // highest number.
  const int g = freeGroup;
  int& highest = freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)];
  highest = std::max(highest, g);
  // Supplies the count and the box read just below. The copies must still be selected at this
  // point.
  freeedit::SelectionBounds(s, freeedit::kElementsOnly, firstNew);
  if (freeinput::Free.SelectedCount < 2) return 0;
  const freeinput::MeasureBox b = ed.SelectionBox;
  // An untouched or zero extent gives no box to store, so no group is made. The result 0 tells the
  // caller to turn the copies ungrouped, and the entry stays free.
  if (b.MinX == freeedit::kEmptyBox || b.MinY == freeedit::kEmptyBox || b.MaxX == 0 || b.MaxY == 0) return 0;
  freedata::TPdata& p = Group(g, s);
  p.MinX = b.MinX;
  p.MinY = b.MinY;
  p.MaxX = b.MaxX;
  p.MaxY = b.MaxY;
  p.CornerX = b.MaxX;
  p.CornerY = b.MinY;
  p.State = 1;
  p.Chain = freeedit::GroupText(g);
  ed.FlipGroupNumber = g;
  const int end = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
  const freedata::RowRange rows = st.WriteRange(s, firstNew, end - firstNew);
  // Only selected rows from firstNew on are marked, so elements that were on the sheet before keep
  // their group. Rows of kind 85 are passed over.
  for (int j = firstNew; j < end; ++j) {
    freedata::FreeDataElement& e = rows[j];
    if (e.Kind == 85 || e.State != 1) continue;
    if (e.Kind == 51 && ed.TextCopyFlag == 0) ed.TextCopyFlag = 1;
    e.GroupNo = g;
  }
  ed.LastGroupNumber = g;
  return g;
}

// The editor's turn of the selection when it is the copies of one
// reference (and their group), all about the insertion point: a copy turns
// about it whether the copies are grouped or not (a block of one entity
// makes no group), and a text's corner turns with the rest while the text
// keeps the angle the reference gave it.
void Reader::TurnCopies(int firstNew, int angle, int group, int32_t gx, int32_t gy) {
  Turn t;
  t.angle = angle;
  const long double r = static_cast<long double>(angle) * std::numbers::pi_v<long double> / 180.0L;
  t.c = static_cast<double>(std::cos(r));
  t.sn = static_cast<double>(std::sin(r));
  t.cx = gx;
  t.cy = gy;
  if (group > 0) {
    freedata::TPdata& p = Group(group, s);
    // Tested before the points move, since turning changes the values compared. After a quarter
    // turn the old minimum and maximum corners no longer are the extremes, hence the call for an
    // upright box; other angles keep the turned corners.
    const bool upright = p.CornerX == p.MaxX && p.CornerY == p.MinY;
    t.Point(p.MinX, p.MinY);
    t.Point(p.MaxX, p.MaxY);
    t.Point(p.CornerX, p.CornerY);
    if (upright && angle % 90 == 0 && angle != 0 && angle >= -270 && angle <= 270) {
      freetransform::MakeBoxUpright(p);
    }
  }
  const int end = freetransform::ElementEnd(s);
  const freedata::RowRange rows = st.WriteRange(s, firstNew, end - firstNew);
  for (int k = firstNew; k < end; ++k) {
    freedata::FreeDataElement& e = rows[k];
    const bool chain = freedata::IsVertexChainKind(e.Kind);
    // A chain is handled once, from its row with Param1 1; its later rows are skipped here because
    // the case below has turned them with the first. Rows that are not selected are skipped as
    // well, so this must run before the copies are unselected.
    if (e.State < 1 || e.State == 10 || e.State == 76 || freeedit::IsTable(e) || (chain && e.Param1 != 1)) continue;
    const int n = chain ? freetransform::ChainLength(s, k) : 1;
    switch (e.Kind) {
      case 2:
        t.Point(e.X1, e.Y1);
        t.Point(e.X2, e.Y2);
        // Rounding in the turn can leave a straight line slightly tilted. Ends less than 5 units
        // apart are made equal: X1 1000 and X2 1003 end as a vertical line at 1000.
        if (std::llabs(static_cast<int64_t>(e.X1) - e.X2) < 5) e.X2 = e.X1;
        if (std::llabs(static_cast<int64_t>(e.Y1) - e.Y2) < 5) e.Y2 = e.Y1;
        break;
      case 7:
        for (int v = 0; v < n; ++v) {
          freedata::FreeDataElement& p = st.At(s, k + v);
          t.Point(p.X1, p.Y1);
        }
        break;
      case 10:
        t.MoveBox(e);
        // The circle looks the same, but its stored angle follows the turn and is normalised.
        e.Param5 = freetransform::NormaliseAngle(Clamp32(static_cast<int64_t>(e.Param5) + angle));
        break;
      case 15:
        t.MoveBox(e);
        // The end points are absolute sheet positions, so moving the box alone would leave them
        // behind.
        t.Point(e.Param1, e.Param2);
        t.Point(e.Param3, e.Param4);
        if (e.X2 < e.X1) std::swap(e.X1, e.X2);
        if (e.Y2 < e.Y1) std::swap(e.Y1, e.Y2);
        break;
      case 51:
        t.Point(e.X1, e.Y1);
        // Measured again because the text's box depends on the corner that has just moved.
        text::MeasureFreeText(s, k);
        break;
      case 107:
      case 108:
        t.Point(e.X1, e.Y1);
        t.Point(e.X2, e.Y2);
        t.Point(e.Param1, e.Param2);
        // A triangle has three corners; its last two parameters are no coordinates.
        if (e.Kind == 108) t.Point(e.Param3, e.Param4);
        break;
      default:
        break;
    }
  }
  sheets::Doc(s).Modified = true;
}

// Completes the editor's group turn, which leaves texts where they were: their corners are carried
// round the same point. The angle of the text itself is not touched, as WriteCopies has already
// stored it. Turning them in both places would move them twice.
void Reader::TurnTextCopies(int firstNew, int angle, int32_t gx, int32_t gy) {
  Turn t;
  const long double r = static_cast<long double>(angle) * std::numbers::pi_v<long double> / 180.0L;
  t.c = static_cast<double>(std::cos(r));
  t.sn = static_cast<double>(std::sin(r));
  t.cx = gx;
  t.cy = gy;
  const int end = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData);
  const freedata::RowRange rows = st.WriteRange(s, firstNew, end - firstNew);
  for (int k = firstNew; k < end; ++k) {
    freedata::FreeDataElement& e = rows[k];
    if (e.Kind != 51 || e.State < 1) continue;
    t.Point(e.X1, e.Y1);
    text::MeasureFreeText(s, k);
  }
}

void Reader::ReadInsert() {
  std::string name;
  // Scale 1 and rotation 0 apply when the reference leaves those groups out.
  double ix = 0, iy = 0, sx = 1, sy = 1, rotation = 0;
  uint8_t ownLayer = 1;
  while (Next() && code != 0) {
    switch (code) {
      case 8: ownLayer = LayerIndex(value); break;
      case 2: name = std::string(value); break;
      case 10: ix = Real(); break;
      case 20: iy = Real(); break;
      case 41: sx = Real(); break;
      case 42: sy = Real(); break;
      case 50: rotation = Real(); break;
      default: break;
    }
  }
  if (CutShort()) return;
  const BlockDef* def = FindBlock(name);
  if (!def) return;
  const int rot = Fit(rotation);
  if (sizing) SeeCopies(*def, ix, iy, sx, sy, rot);
  // The index is captured instead of the pointer, which could be stale by the time the closure
  // runs if blocks has grown.
  const size_t defIndex = static_cast<size_t>(def - blocks.data());
  // Taken while reading, so the copies get the layer current at this reference. Without one it is
  // layer 1.
  const uint8_t lastLayer = DxfKept.LastLayer > 0 ? static_cast<uint8_t>(DxfKept.LastLayer) : 1;
  Write(false, [=, this] { WriteCopies(&blocks[defIndex], ix, iy, sx, sy, rotation, ownLayer, lastLayer); });
}

// Works in the file's units and writes no elements; its cases must stay in step with those of
// WriteCopies, or the drawing would be sized for figures other than those drawn.
void Reader::SeeCopies(const BlockDef& def, double ix, double iy, double sx, double sy, int rot) {
  const double ax = std::fabs(sx), ay = std::fabs(sy);
  // Where a point of the block lands in the file's units, turned with the
  // reference.
  const double turn = rot * std::numbers::pi / 180, ct = std::cos(turn), stn = std::sin(turn);
  auto seen = [&](double bx, double by) {
    // Scaled first, then turned, then moved. With sx 2, rotation 90 and the insertion point (10,
    // 20), the block point (3, 0) becomes (6, 0), turns to (0, 6) and lands at (10, 26).
    const double dx = sx * bx, dy = sy * by;
    Seen(ix + dx * ct - dy * stn, iy + dx * stn + dy * ct);
  };
  auto seenRound = [&](double bx, double by, double radius) {
    const double dx = sx * bx, dy = sy * by;
    // Only the centre turns; a circle's radius is the same in each direction.
    const double cx = ix + dx * ct - dy * stn, cy = iy + dx * stn + dy * ct;
    Seen(cx - radius, cy - radius);
    Seen(cx + radius, cy + radius);
  };
  // The copies WriteCopies makes, each as it lands, whether or not it then
  // leaves the sheet or finds the store full.
  for (int k = def.first; k <= def.last; ++k) {
    const BlockEntity& r = blockEntities[static_cast<size_t>(k)];
    switch (r.kind) {
      case 7: {
        if (static_cast<int>(r.v[4]) != 1) break;
        const int n = static_cast<int>(std::nearbyint(r.v[5]));
        // A run reaching past the end of the block is left out, as in WriteCopies.
        if (n < 1 || k + n - 1 > def.last) break;
        for (int j = 0; j < n; ++j) {
          const BlockEntity& rv = blockEntities[static_cast<size_t>(k + j)];
          seen(rv.v[0], rv.v[1]);
        }
        // The loop's own increment adds the last step, so the next record is the one after the
        // run.
        k += n - 1;
        break;
      }
      case 1:
      case 2:
        seen(r.v[0], r.v[1]);
        seen(r.v[2], r.v[3]);
        break;
      case 10:
        seenRound(r.v[0], r.v[1], std::max(ax, ay) * r.v[2]);
        break;
      case 15: {
        // Mirrored as WriteCopies mirrors it.
        double d1, d2;
        MirroredArc(r.v[4], r.v[5], sx, sy, d1, d2);
        // With equal scales the arc stays circular, and the reference's turn can simply be added
        // to both angles. With unequal scales the square round the larger radius is taken instead,
        // which is never too small.
        if (ax == ay) {
          const double dx = sx * r.v[0], dy = sy * r.v[1];
          SeenArc(ix + dx * ct - dy * stn, iy + dx * stn + dy * ct, ax * r.v[2], ax * r.v[2], d1 + rot, d2 + rot);
        } else {
          seenRound(r.v[0], r.v[1], std::max(ax, ay) * r.v[2]);
        }
        break;
      }
      case 51:
        seen(r.v[0], r.v[1]);
        break;
      case 107:
      case 108:
        for (int w = 0; w < (r.kind == 108 ? 8 : 6); w += 2) seen(r.v[w], r.v[w + 1]);
        break;
      default:
        break;
    }
  }
}

// Writes the copies scaled and moved but not yet turned, then groups them and turns them about the
// insertion point. The order matters: grouping needs the copies selected, the turn carries the
// group's box along, and unselecting comes last.
void Reader::WriteCopies(const BlockDef* def, double ix, double iy, double sx, double sy, double rotation,
                         uint8_t ownLayer, uint8_t lastLayer) {
  const int rot = Fit(rotation);
  const double ax = std::fabs(sx), ay = std::fabs(sy);
  auto XS = [&](double x) { return X(sx * x + ix); };
  auto YS = [&](double y) { return Y(sy * y + iy); };
  // A reference to the live count: raising it is what adds a row, and text measuring uses it as
  // the index of the row being filled.
  int& count = st.ElementCount[static_cast<size_t>(s)];
  const int firstNew = count;
  const int8_t copyState = stateMode == 0 ? static_cast<int8_t>(-1) : 1;
  // The loop index is moved past whole polyline runs, so a run is copied from its first record in
  // one go.
  for (int k = def->first; k <= def->last; ++k) {
    BlockEntity& r = blockEntities[static_cast<size_t>(k)];
    if (count >= st.MaxFreeData) {
      result.tooMany = true;
      break;
    }
    // Shared by the kinds other than text, which sets these fields itself because it takes the
    // layer of the reference.
    auto complete = [&](freedata::FreeDataElement& e, const BlockEntity& rec) {
      e.Color = rec.color;
      e.LineStyle = rec.lineStyle;
      e.Layer = lastLayer;
      e.Param5 = 0;
      e.WidthIndex = 1;
      e.GroupNo = 0;
      e.State = copyState;
    };
    if (r.kind == 7) {
      if (static_cast<int>(r.v[4]) != 1) continue;
      const int n = static_cast<int>(std::nearbyint(r.v[5]));
      if (n < 1) continue;
      // The whole run fits in free rows, or none of it is copied.
      if (k + n - 1 > def->last) continue;
      // Tested for the run as a whole before the first row is written, since a run cut in the
      // middle would carry a wrong length in Param2.
      if (count + n > st.MaxFreeData) {
        result.tooMany = true;
        break;
      }
      for (int j = 0; j < n; ++j) {
        const BlockEntity& rv = blockEntities[static_cast<size_t>(k + j)];
        freedata::FreeDataElement& e = st.At(s, count);
        e = freedata::BlankElement();
        e.Kind = 7;
        e.X1 = XS(rv.v[0]);
        e.Y1 = YS(rv.v[1]);
        e.Param1 = j + 1;
        e.Param2 = n;
        complete(e, rv);
        exchange::WidenFigureExtents(e.X1, e.Y1);
        ++count;
      }
      k += n - 1;
      continue;
    }
    // The row at count is filled before it is counted. A continue in the cases below leaves count
    // alone, so the next copy blanks and reuses the same row.
    freedata::FreeDataElement& e = st.At(s, count);
    e = freedata::BlankElement();
    switch (r.kind) {
      case 1:
      case 2:
        e.Kind = 2;
        e.X1 = XS(r.v[0]);
        e.Y1 = YS(r.v[1]);
        e.X2 = XS(r.v[2]);
        e.Y2 = YS(r.v[3]);
        // A copy that would start left of the sheet is left out.
        if (e.X1 < 0 || e.X2 < 0) continue;
        complete(e, r);
        exchange::WidenFigureExtents(e.X1, e.Y1);
        exchange::WidenFigureExtents(e.X2, e.Y2);
        break;
      case 10: {
        const double cx = XS(r.v[0]), cy = YS(r.v[1]);
        // The radii use the absolute scales: a mirrored reference has a negative scale, which
        // would turn the box inside out.
        const double rx = std::nearbyint(ax * r.v[2] * m.Scale), ry = std::nearbyint(ay * r.v[2] * m.Scale);
        e.Kind = 10;
        e.X1 = Fit(cx - rx);
        e.Y1 = Fit(cy - ry);
        e.X2 = Fit(cx + rx);
        e.Y2 = Fit(cy + ry);
        complete(e, r);
        exchange::WidenFigureExtents(e.X1, e.Y1);
        exchange::WidenFigureExtents(e.X2, e.Y2);
        break;
      }
      case 15: {
        const double rx = std::nearbyint(ax * r.v[2] * m.Scale), ry = std::nearbyint(ay * r.v[2] * m.Scale);
        double d1, d2;
        // The box is the same for a mirrored arc, but its start and end are not, so the angles are
        // mirrored before the end points are computed.
        MirroredArc(r.v[4], r.v[5], sx, sy, d1, d2);
        const double a1 = d1 / kDegree, a2 = d2 / kDegree;
        const double cx = XS(r.v[0]), cy = YS(r.v[1]);
        e.Kind = 15;
        e.X1 = Fit(cx - rx);
        e.Y1 = Fit(cy - ry);
        e.X2 = Fit(cx + rx);
        e.Y2 = Fit(cy + ry);
        e.Param1 = Fit(cx + std::nearbyint(std::cos(a1) * rx));
        e.Param2 = Fit(cy - std::nearbyint(std::sin(a1) * ry));
        e.Param3 = Fit(cx + std::nearbyint(std::cos(a2) * rx));
        e.Param4 = Fit(cy - std::nearbyint(std::sin(a2) * ry));
        if (e.X1 < -100000 || e.Y1 < -100000) continue;
        // Start and end on the same point leave no arc to draw, the rule ReadArc follows too.
        if (e.Param1 == e.Param3 && e.Param2 == e.Param4) continue;
        complete(e, r);
        break;
      }
      case 51: {
        e.Kind = 51;
        e.X1 = XS(r.v[0]);
        e.Y1 = YS(r.v[1]);
        // A provisional box; measuring the text follows below unless the drawing is only being
        // sized.
        e.X2 = Fit(static_cast<double>(e.X1) + 100);
        e.Y2 = Fit(static_cast<double>(e.Y1) + 100);
        e.Param1 = Fit(r.v[4]);
        e.Param2 = Fit(r.v[5]);
        if (r.v[6] < 100) r.v[6] *= 100;
        e.Param3 = Fit(r.v[6]);
        e.Param4 = Fit(r.v[7]);
        // For a text this field holds the angle, so the rotation of the reference goes in here.
        // That is why the later turn moves only the text's corner.
        e.LineStyle = rot;
        e.Color = r.color;
        e.Param5 = r.style;
        e.WidthIndex = r.widthIndex;
        e.Layer = ownLayer;
        e.GroupNo = 0;
        e.State = copyState;
        if (!sizing) text::MeasureFreeText(s, count);
        exchange::WidenFigureExtents(e.X1, e.Y1);
        break;
      }
      case 107:
      case 108: {
        e.Kind = r.kind;
        e.X1 = XS(r.v[0]);
        e.Y1 = YS(r.v[1]);
        e.X2 = XS(r.v[2]);
        e.Y2 = YS(r.v[3]);
        e.Param1 = XS(r.v[4]);
        e.Param2 = YS(r.v[5]);
        if (r.kind == 108) {
          e.Param3 = XS(r.v[6]);
          e.Param4 = YS(r.v[7]);
        }
        complete(e, r);
        // The words run through X1, Y1, X2, Y2 and the parameters, so three corners take 6 words
        // and four take 8.
        for (int w = 0; w < (r.kind == 108 ? 8 : 6); w += 2) exchange::WidenFigureExtents(e.Word(w), e.Word(w + 1));
        break;
      }
      default:
        continue;
    }
    ++count;
  }
  if (exchange::Import.SkipFinalRepaint || count == firstNew || sizing) return;
  // The copies, selected as they were written, end unselected.
  auto unselect = [&] {
    const freedata::RowRange rows = st.WriteRange(s, firstNew, count - firstNew);
    for (int i = firstNew; i < count; ++i) rows[i].State = 0;
  };
  // The copies (selected) become one group and turn about the insertion point.
  bool grouping = false;
  // A single element makes no group. The search goes on from the number found last, so earlier
  // entries are not looked at again for each reference. When no number is left the copies stay
  // ungrouped and the result says so.
  if (count - firstNew >= 2 && freedata::GroupTable.Allocated()) {
    while (freeGroup <= freeedit::kHighestGroup && !Group(freeGroup, s).Chain.empty()) ++freeGroup;
    grouping = freeGroup <= freeedit::kHighestGroup;
    if (!grouping) result.groupsFull = true;
  }
  // OwnGrouping must be asked first: namedAtEnd is filled by it and is only complete when it
  // answers true.
  if (OwnGrouping() && !(grouping && namedAtEnd[static_cast<size_t>(freeGroup)])) {
    // Nothing is drawn here: the whole sheet is drawn after the read.
    const int group = grouping ? GroupCopies(firstNew) : 0;
    // TurnCopies gets the group number, 0 for none, because the group's stored box has to turn
    // with its members.
    if (rotation != 0) TurnCopies(firstNew, rot, group, X(ix), Y(iy));
    unselect();
    if (group > 0) Group(group, s).State = 0;
    return;
  }
  int group = 0;
  if (grouping) {
    freeedit::GroupSelection(s, true, firstNew);
    // The editor chooses the number itself, so it is read back from the first copy. 0 means that
    // no group was made.
    group = st.At(s, firstNew).GroupNo;
  }
  if (rotation != 0) {
    if (group > 0) {
      // The editor turns the group about the given point and leaves texts.
      freetransform::TransformSelectionFrom(s, firstNew, rot, X(ix), Y(iy));
      TurnTextCopies(firstNew, rot, X(ix), Y(iy));
    } else {
      // Ungrouped copies the editor would turn each about its own centre.
      TurnCopies(firstNew, rot, 0, X(ix), Y(iy));
    }
  }
  unselect();
  if (group > 0) {
    freedata::TPdata& g = Group(group, s);
    // Uses the box as it stands after the turn, so the marks must be drawn last.
    freeedit::DrawBoxCornerMarks(s, g.MinX, g.MinY, g.MaxX, g.MaxY, g.CornerX, g.CornerY);
    g.State = 0;
  }
}

// Does not copy the block's lines: each one only prompts a line rebuilt from the dimension's own
// points, while colour and line style come from the block record. Texts of the block give the
// value text.
void Reader::ReadDimension() {
  std::string name;
  double p10[2] = {0, 0}, p11[2] = {0, 0}, p13[2] = {0, 0}, p14[2] = {0, 0}, p15[2] = {0, 0};
  double rotation = 0;
  int type = 0;
  uint8_t ownLayer = 1;
  while (Next() && code != 0) {
    switch (code) {
      case 8: ownLayer = LayerIndex(value); break;
      case 2: name = std::string(value); break;
      case 10: p10[0] = Real(); break;
      case 20: p10[1] = Real(); break;
      case 11: p11[0] = Real(); break;
      case 21: p11[1] = Real(); break;
      case 13: p13[0] = Real(); break;
      case 23: p13[1] = Real(); break;
      case 14: p14[0] = Real(); break;
      case 24: p14[1] = Real(); break;
      case 15: p15[0] = Real(); break;
      case 25: p15[1] = Real(); break;
      case 50: rotation = Real(); break;
      case 70: type = Int(); break;
      default: break;
    }
  }
  if (CutShort()) return;
  const BlockDef* found = FindBlock(name);
  if (!found) return;
  const size_t defIndex = static_cast<size_t>(found - blocks.data());
  // Offsets of the extension lines, taken while reading so that they are those in force at this
  // dimension.
  const double exe = DxfKept.DimExe, exo = DxfKept.DimExo;
  const uint8_t lastLayer = DxfKept.LastLayer > 0 ? static_cast<uint8_t>(DxfKept.LastLayer) : 1;
  // Its box comes of the lines it writes: written at once as well.
  Write(true, [=, this] {
    const BlockDef* def = &blocks[defIndex];
    enum Family { Linear, Aligned, Diameter, Radius, Other } family = Other;
    // Groups the values of code 70 into the families rebuilt below; 163, for instance, is type 3
    // with the flags 32 and 128 added. For a value not listed no lines are made, just the text.
    switch (type) {
      case 0: case 32: case 70: case 128: family = Linear; break;
      case 1: family = Aligned; break;
      case 3: case 35: case 73: case 131: case 163: family = Diameter; break;
      case 4: case 36: case 74: case 132: case 164: family = Radius; break;
      default: break;
    }
    // Becomes 1 once the first extension line is made, so that the next one is placed at the other
    // measured point.
    int extension = 0;
    // Starts as the dimension's rotation and may be replaced by the direction of a line made
    // below. A text takes the value reached when its record comes up.
    double angle = rotation;
    int& count = st.ElementCount[static_cast<size_t>(s)];
    auto arrow = [](freedata::FreeDataElement& e, int ends) {
      e.Param1 = ends;
      e.Param2 = 6002;
      e.Param3 = 120;
      e.Param4 = 16;
    };
    for (int k = def->first; k <= def->last; ++k) {
      BlockEntity& r = blockEntities[static_cast<size_t>(k)];
      if (count >= st.MaxFreeData) {
        result.tooMany = true;
        break;
      }
      freedata::FreeDataElement& e = st.At(s, count);
      if (r.kind == 1 || r.kind == 2) {
        bool made = false;
        e = freedata::BlankElement();
        // Fills the current row but does not count it. made stays false when no case below fits,
        // and the row is then reused.
        auto line = [&](int kind, double x1, double y1, double x2, double y2) {
          e.Kind = static_cast<uint8_t>(kind);
          e.X1 = X(x1);
          e.Y1 = Y(y1);
          e.X2 = X(x2);
          e.Y2 = Y(y2);
          e.Param1 = e.Param2 = e.Param3 = e.Param4 = 0;
          made = true;
          Seen(x1, y1);
          Seen(x2, y2);
        };
        const bool horizontal = r.v[1] == r.v[3], vertical = r.v[0] == r.v[2];
        if (family == Linear && rotation == 0) {
          // Points from the measured points toward the dimension line, so both offsets go the
          // right way on either side. With the measured y 0, the dimension line at 100, exo 2 and
          // exe 3, the extension line runs from 2 to 103.
          const double dir = p10[1] > p13[1] ? 1 : -1;
          if (horizontal) {
            line(81, p13[0], p10[1], p14[0], p10[1]);
            arrow(e, 3);
          }
          // The second line is tested before the first: the other way round, one block line would
          // set extension and at once be overwritten with the second extension line.
          if (vertical && extension == 1) line(1, p14[0], p14[1] + dir * exo, p14[0], p10[1] + dir * exe);
          if (vertical && extension == 0) {
            line(1, p13[0], p13[1] + dir * exo, p13[0], p10[1] + dir * exe);
            extension = 1;
          }
        } else if (family == Linear && rotation == 90) {
          // The same construction with x and y exchanged: the dimension line is vertical, and the
          // horizontal block lines become the extension lines.
          const double dir = p10[0] > p13[0] ? 1 : -1;
          if (vertical) {
            line(81, p10[0], p13[1], p10[0], p14[1]);
            arrow(e, 3);
          }
          if (horizontal && extension == 1) line(1, p13[0] + dir * exo, p13[1], p10[0] + dir * exe, p13[1]);
          if (horizontal && extension == 0) {
            line(1, p14[0] + dir * exo, p14[1], p10[0] + dir * exe, p14[1]);
            extension = 1;
          }
        } else if (family == Linear || family == Aligned) {
          line(82, p13[0], p13[1], p14[0], p14[1]);
          arrow(e, 3);
          if (family == Aligned)
            angle = std::nearbyint(std::atan2(static_cast<double>(e.Y2) - e.Y1, static_cast<double>(e.X1) - e.X2) * kDegree);
        } else if (family == Diameter || family == Radius) {
          if (family == Diameter) line(82, p15[0], p15[1], p10[0], p10[1]);
          else line(82, p10[0], p10[1], p15[0], p15[1]);
          arrow(e, family == Radius ? 2 : 3);
          // Sheet y grows downward, so the y difference is taken the other way round to get the
          // usual counterclockwise angle: from (0, 0) to (100, -100) it is 45 degrees.
          angle = std::nearbyint(std::atan2(static_cast<double>(e.Y1) - e.Y2, static_cast<double>(e.X2) - e.X1) * kDegree);
        }
        if (!made) continue;
        e.Color = r.color;
        e.LineStyle = r.lineStyle;
        e.Layer = lastLayer;
        e.Param5 = 0;
        e.WidthIndex = 1;
        e.GroupNo = 0;
        e.State = state;
        exchange::WidenFigureExtents(e.X1, e.Y1);
        exchange::WidenFigureExtents(e.X2, e.Y2);
        ++count;
      } else if (r.kind == 51) {
        const int slot = static_cast<int>(std::nearbyint(r.v[4]));
        // The length of the stored text in bytes sets how far the start is moved back from the
        // midpoint. A slot outside the table counts as empty.
        const int n = slot >= 0 && slot <= freedata::LastTextSlot
                          ? static_cast<int>(freedata::TextTable.At(slot, s).size())
                          : 0;
        // Group 11/21 is the middle of the text, but an element stores its corner: 6 bytes move
        // the start 240 units left and 100 up. For a vertical dimension the two shifts change
        // axes.
        double x1 = X(p11[0]) - n * 40, y1 = Y(p11[1]) - 100;
        if (family == Linear && rotation == 90) {
          x1 = X(p11[0]) - 100;
          y1 = Y(p11[1]) + n * 40;
        } else if (family == Diameter || family == Radius) {
          y1 = Y(p11[1]) - 200;
        }
        // A dimension of another kind: its text stands at the text midpoint
        // as an aligned one's would.
        e = freedata::BlankElement();
        e.X1 = Fit(x1);
        e.Y1 = Fit(y1);
        e.X2 = Fit(x1 + 200);
        e.Y2 = Fit(y1 + 200);
        e.Param1 = slot;
        e.Param2 = Fit(r.v[5]);
        if (r.v[6] < 100) r.v[6] += 100;
        e.Param3 = Fit(r.v[6]);
        e.Param4 = Fit(r.v[7]);
        e.LineStyle = Fit(angle);
        e.Kind = 51;
        e.Color = r.color;
        e.Param5 = r.style;
        e.WidthIndex = r.widthIndex;
        // The value takes the layer of the dimension (its group 8), not the
        // layer its text had in the block.
        e.Layer = ownLayer;
        e.GroupNo = 0;
        e.State = state;
        if (!sizing) text::MeasureFreeText(s, count);
        // Measured by the midpoint given in the file, not by the corner computed from it.
        Seen(p11[0], p11[1]);
        ++count;
      }
    }
  });
}

}  // namespace dxf::detail
