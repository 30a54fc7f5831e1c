// The geometric entities: lines, circles, ellipses, arcs, polylines,
// splines and solids, as elements (entities) or raw block records.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "exchange/dxf/dxf_reader_internal.h"
#include "exchange/import_state.h"

namespace dxf::detail {
namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr double kDegree = 180.0 / std::numbers::pi;
constexpr int kRunLength = 100;
// Stored in Y2 of a polyline row to say that its X2 holds a bulge.
constexpr int32_t kBulgeMark = 123456789;

// Fills the fields that the element kinds share. It leaves the coordinates, Kind and Param fields
// to the caller.
void Complete(freedata::FreeDataElement& e, const Attributes& a, int8_t state) {
  e.Layer = a.layer;
  e.Color = a.color;
  e.LineStyle = a.lineStyle;
  e.WidthIndex = 1;
  e.GroupNo = 0;
  e.State = state;
}

// Block records keep the file's own coordinates; the conversion to sheet units waits until a
// reference places the block.
void Keep(BlockEntity& b, const Attributes& a, uint8_t kind) {
  b.kind = kind;
  b.layer = a.layer;
  b.color = a.color;
  b.lineStyle = a.lineStyle;
}

void WidenBox(const freedata::FreeDataElement& e) {
  exchange::WidenFigureExtents(e.X1, e.Y1);
  exchange::WidenFigureExtents(e.X2, e.Y2);
}

}  // namespace

// The pattern of the readers here: collect groups until the next code 0, give up if the entity was
// cut short, then store a raw record for a block or report the extent with Seen and write an
// element. The closures capture values, not the parse position, so they do not depend on where the
// reader stands when they run.
void Reader::ReadLine(bool block) {
  Attributes a;
  double p[4] = {0, 0, 0, 0};
  while (Next() && code != 0) {
    if (TakeAttribute(a)) continue;
    if (code == 10) p[0] = Real();
    else if (code == 20) p[1] = Real();
    else if (code == 11) p[2] = Real();
    else if (code == 21) p[3] = Real();
  }
  if (CutShort()) return;
  if (block) {
    Write(true, [this, a, p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3]] {
      if (BlockEntity* b = NewBlockEntity()) {
        Keep(*b, a, 2);
        b->v[0] = p0;
        b->v[1] = p1;
        b->v[2] = p2;
        b->v[3] = p3;
      }
    });
    return;
  }
  Seen(p[0], p[1]);
  Seen(p[2], p[3]);
  Write(false, [this, a, p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3]] {
    freedata::FreeDataElement* e = NewRow();
    if (!e) return;
    e->X1 = X(p0);
    e->Y1 = Y(p1);
    e->X2 = X(p2);
    e->Y2 = Y(p3);
    e->Kind = 2;
    Complete(*e, a, state);
    WidenBox(*e);
    Commit();
  });
}

void Reader::ReadCircle(bool block) {
  Attributes a;
  double cx = 0, cy = 0, r = 0;
  while (Next() && code != 0) {
    if (TakeAttribute(a)) continue;
    if (code == 10) cx = Real();
    else if (code == 20) cy = Real();
    else if (code == 40) r = Real();
  }
  if (CutShort()) return;
  if (block) {
    Write(true, [this, a, cx, cy, r] {
      if (BlockEntity* b = NewBlockEntity()) {
        Keep(*b, a, 10);
        b->v[0] = cx;
        b->v[1] = cy;
        b->v[2] = r;
      }
    });
    return;
  }
  Seen(cx - r, cy - r);
  Seen(cx + r, cy + r);
  Write(false, [this, a, cx, cy, r] {
    freedata::FreeDataElement* e = NewRow();
    if (!e) return;
    // Centre and radius are converted separately and the box is built from them, which keeps it
    // symmetrical about the converted centre: x 1000 and radius 300 give 700 to 1300. The sums are
    // made in 64 bits and brought into range by Fit.
    const int64_t x = X(cx), y = Y(cy), rr = L(r);
    e->X1 = Fit(static_cast<double>(x - rr));
    e->Y1 = Fit(static_cast<double>(y - rr));
    e->X2 = Fit(static_cast<double>(x + rr));
    e->Y2 = Fit(static_cast<double>(y + rr));
    e->Kind = 10;
    Complete(*e, a, state);
    WidenBox(*e);
    Commit();
  });
}

void Reader::ReadEllipse(bool block) {
  Attributes a;
  // Groups 11 and 21 give the end of the major axis relative to the centre, 40 the ratio of minor
  // to major axis, 41 and 42 the start and end parameters in radians. The defaults describe a full
  // ellipse.
  double cx = 0, cy = 0, mx = 0, my = 0, ratio = 1, s0 = 0, s1 = 2 * std::numbers::pi;
  while (Next() && code != 0) {
    if (TakeAttribute(a)) continue;
    switch (code) {
      case 10: cx = Real(); break;
      case 20: cy = Real(); break;
      case 11: mx = Real(); break;
      case 21: my = Real(); break;
      case 40: ratio = Real(); break;
      case 41: s0 = Real(); break;
      case 42: s1 = Real(); break;
      default: break;
    }
  }
  if (CutShort()) return;
  if (block) {
    Write(true, [this, a, cx, cy, mx, my, ratio, s0, s1] {
      if (BlockEntity* b = NewBlockEntity()) {
        Keep(*b, a, 27);
        b->v[0] = cx;
        b->v[1] = cy;
        b->v[2] = mx;
        b->v[3] = my;
        b->v[4] = ratio;
        b->v[6] = s0;
        b->v[7] = s1;
      }
    });
    return;
  }
  // Whatever its turn, the ellipse stays within its major radius.
  const double reach = std::sqrt(mx * mx + my * my);
  Seen(cx - reach, cy - reach);
  Seen(cx + reach, cy + reach);
  Write(false, [this, a, cx, cy, mx, my, ratio, s0, s1] {
    freedata::FreeDataElement* e = NewRow();
    if (!e) return;
    const double x = X(cx), y = Y(cy);
    const double dx = L(mx), dy = L(my);
    // The axis length in double: dx and dy may be large.
    const double len = std::sqrt(dx * dx + dy * dy);
    // The stored box is that of the ellipse before turning; the turn goes into Param5. With dx 30,
    // dy 40 and ratio 0.5 the half axes are 50 and 25, and the angle is about 53 degrees.
    const double ea = std::nearbyint(len), eb = std::nearbyint(len * ratio);
    e->X1 = Fit(x - ea);
    e->Y1 = Fit(y - eb);
    e->X2 = Fit(x + ea);
    e->Y2 = Fit(y + eb);
    // Kind 20 when the major axis is parallel to a sheet axis, 27 when it is tilted. A partial
    // ellipse becomes 29 below, whatever its tilt.
    e->Kind = (dx == 0 || dy == 0) ? 20 : 27;
    // Files write two pi with differing precision, so an end near 6.283 counts as a full turn
    // instead of being compared exactly.
    if (!(s0 == 0 && s1 > 6.28 && s1 < 6.3)) {
      e->Kind = 29;
      e->Param1 = Fit(s0 * kDegree);
      e->Param2 = Fit(s1 * kDegree);
    }
    e->Param5 = Fit(std::atan2(dy, dx) * kDegree);
    Complete(*e, a, state);
    Commit();
  });
}

void Reader::ReadArc(bool block) {
  Attributes a;
  double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
  while (Next() && code != 0) {
    if (TakeAttribute(a)) continue;
    switch (code) {
      case 10: cx = Real(); break;
      case 20: cy = Real(); break;
      case 40: r = Real(); break;
      case 50: a1 = Real(); break;
      case 51: a2 = Real(); break;
      default: break;
    }
  }
  if (CutShort()) return;
  if (block) {
    Write(true, [this, a, cx, cy, r, a1, a2] {
      if (BlockEntity* b = NewBlockEntity()) {
        Keep(*b, a, 15);
        b->v[0] = cx;
        b->v[1] = cy;
        b->v[2] = r;
        // The angles stay in raw degrees in slots 4 and 5; MirroredArc rounds them when a
        // reference is copied.
        b->v[4] = a1;
        b->v[5] = a2;
      }
    });
    return;
  }
  // Seen with the same whole degrees that the element below is built from, so the measured extent
  // fits the arc as drawn.
  SeenArc(cx, cy, r, r, std::nearbyint(a1), std::nearbyint(a2));
  Write(false, [this, a, cx, cy, r, a1, a2] {
    freedata::FreeDataElement* e = NewRow();
    if (!e) return;
    const double x = X(cx), y = Y(cy), rr = L(r);
    const double d1 = std::nearbyint(a1) / kDegree, d2 = std::nearbyint(a2) / kDegree;
    e->X1 = Fit(x - rr);
    e->Y1 = Fit(y - rr);
    e->X2 = Fit(x + rr);
    e->Y2 = Fit(y + rr);
    // Params 1 and 2 hold the start point, 3 and 4 the end point. The sine is subtracted because y
    // grows downward on the sheet: centre (1000, 1000), radius 500, from 0 to 90 degrees gives the
    // start (1500, 1000) and the end (1000, 500).
    e->Param1 = Fit(x + std::nearbyint(rr * std::cos(d1)));
    e->Param2 = Fit(y - std::nearbyint(rr * std::sin(d1)));
    e->Param3 = Fit(x + std::nearbyint(rr * std::cos(d2)));
    e->Param4 = Fit(y - std::nearbyint(rr * std::sin(d2)));
    // A full turn has no start or end: no arc.
    if (e->Param1 == e->Param3 && e->Param2 == e->Param4) return;
    e->Kind = 15;
    Complete(*e, a, state);
    Commit();
  });
}

void Reader::ReadSolid(bool block) {
  Attributes a;
  double c[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // corners 1..4, x and y
  bool fourth = false;
  while (Next() && code != 0) {
    if (TakeAttribute(a)) continue;
    // Codes 10..13 are the x and 20..23 the y of corners 1..4, so code 12 goes to c[4] and code 22
    // to c[5].
    if (code >= 10 && code <= 13) c[(code - 10) * 2] = Real();
    else if (code >= 20 && code <= 23) c[(code - 20) * 2 + 1] = Real();
    if (code == 13 || code == 23) fourth = true;
  }
  if (CutShort()) return;
  // Without a fourth corner the solid is the triangle of the first three.
  if (!fourth) {
    c[6] = c[4];
    c[7] = c[5];
  }
  std::array<double, 8> corners;
  std::copy(std::begin(c), std::end(c), corners.begin());
  if (block) {
    Write(true, [this, a, c = corners] {
      if (BlockEntity* b = NewBlockEntity()) {
        Keep(*b, a, (c[6] == c[4] && c[7] == c[5]) ? 107 : 108);
        // DXF lists the corners in zigzag order, so the last two change places to run round the
        // outline. (0,0) (1,0) (0,1) (1,1) becomes (0,0) (1,0) (1,1) (0,1); unswapped, the outline
        // would cross itself. The sheet branch below does the same.
        const double order[8] = {c[0], c[1], c[2], c[3], c[6], c[7], c[4], c[5]};
        for (int k = 0; k < 8; ++k) b->v[k] = order[k];
        b->lineStyle = b->color;
      }
    });
    return;
  }
  for (int k = 0; k < 8; k += 2) Seen(c[k], c[k + 1]);
  Write(false, [this, a, c = corners] {
    freedata::FreeDataElement* e = NewRow();
    if (!e) return;
    int32_t w[8];
    w[0] = X(c[0]);
    w[1] = Y(c[1]);
    w[2] = X(c[2]);
    w[3] = Y(c[3]);
    w[4] = X(c[6]);
    w[5] = Y(c[7]);
    w[6] = X(c[4]);
    w[7] = Y(c[5]);
    for (int k = 0; k < 8; ++k) e->Word(k) = w[k];
    // Compared after conversion, so corners that differ in the file but meet in sheet units also
    // make a triangle. Its third corner is then in words 4 and 5.
    e->Kind = (w[4] == w[6] && w[5] == w[7]) ? 107 : 108;
    Complete(*e, a, state);
    e->LineStyle = e->Color;
    for (int k = 0; k < 8; k += 2) exchange::WidenFigureExtents(w[k], w[k + 1]);
    Commit();
  });
}

namespace {

// One polyline point as read. hasBulge is kept apart from the value because a bulge group may be
// present and hold 0.
struct Vertex {
  double x = 0, y = 0;
  double bulge = 0;
  bool hasBulge = false;
  Attributes a;
};

// A row of a vertex run as it is laid out: the vertex, its place in the
// run, and whether it carries the bulge.
struct RunRow {
  const Vertex* v;
  int pos;
  bool bulge;
};

// Runs of at most 100 rows; the first row of every later run repeats the
// last row of the run before, so that the runs join.
std::vector<RunRow> LayOutRuns(const std::vector<Vertex>& vs, bool closed, std::vector<int>& runLength) {
  // The rows point into vs, so the vertices must outlive them. 150 open vertices give 151 rows: a
  // run of 100, then a run of 51 that starts with vertex 100 again.
  std::vector<RunRow> rows;
  size_t runStart = 0;
  for (const Vertex& v : vs) {
    rows.push_back({&v, static_cast<int>(rows.size() - runStart) + 1, v.hasBulge});
    if (rows.size() - runStart == kRunLength) {
      // The bulge read after this vertex belongs to the copy that starts
      // the next run.
      rows.back().bulge = false;
      runStart = rows.size();
      rows.push_back({&v, 1, v.hasBulge});
    }
  }
  // Closing repeats the first vertex as the last row, so the closing segment needs no flag of its
  // own.
  if (closed && !vs.empty()) rows.push_back({&vs.front(), static_cast<int>(rows.size() - runStart) + 1, vs.front().hasBulge});
  // A last run of one row (one vertex, or a break with nothing after it) goes.
  if (rows.size() - runStart == 1) rows.pop_back();
  // All runs before the last are full, so only the rows of the last run need another length. With
  // exactly 100 open vertices the lone repeated row was just removed and all the rows keep 100.
  runLength.assign(rows.size(), kRunLength);
  const size_t lastStart = rows.size() < runStart ? rows.size() : runStart;
  for (size_t k = lastStart; k < rows.size(); ++k) runLength[k] = static_cast<int>(rows.size() - lastStart);
  return rows;
}

}  // namespace

void Reader::ReadPolyline(bool block, bool lightweight, bool spline) {
  // While the drawing is sized nothing is counted yet: the writing below
  // looks at the count instead.
  if (!block && !sizing && st.ElementCount[static_cast<size_t>(s)] > st.MaxFreeData - 200) {
    result.tooMany = true;
    SkipEntity();
    return;
  }
  std::vector<Vertex> vs;
  Attributes cur, head;
  // An old style POLYLINE carries a 10/20 point of its own that is no vertex, so coordinates count
  // only after a VERTEX. A lightweight one lists its vertices directly.
  bool vertexMode = lightweight;
  bool closed = false, ended = false;
  double px = 0;
  // With spline set, the points come from the fit points in groups 11 and 21.
  const int xCode = spline ? 11 : 10, yCode = spline ? 21 : 20;
  while (Next()) {
    if (code == 0) {
      const std::string_view name = LeftTrim(value);
      if (!lightweight && name == "VERTEX") {
        // The attributes read so far are those of the polyline itself; they become the starting
        // point for its vertices.
        if (vs.empty()) head = cur;
        vertexMode = true;
        continue;
      }
      // Consumes the groups of SEQEND, so that they are not taken for the start of another entity.
      if (!lightweight && name == "SEQEND") SkipEntity();
      ended = true;
      break;
    }
    if (TakeAttribute(cur)) continue;
    if (code == 70) {
      if (LeftTrim(value) == "1") closed = true;
    } else if (code == xCode && vertexMode) {
      px = Real();
    } else if (code == yCode && vertexMode) {
      if (vs.empty() && lightweight) head = cur;
      // The vertex is complete at its y: the x came just before and waits in px. Resetting cur to
      // head keeps one vertex's own colour or layer from passing to the next.
      Vertex v;
      v.x = px;
      v.y = Real();
      v.a = cur;
      vs.push_back(v);
      cur = head;
      if (!lightweight) vertexMode = false;
    } else if (code == 42 && !spline && !vs.empty()) {
      // The bulge group follows the coordinates, so it belongs to the vertex stored last.
      vs.back().bulge = Real();
      vs.back().hasBulge = true;
    }
  }
  // A polyline whose SEQEND came is whole even when the data ends after it.
  if (atEnd && !ended) {
    result.truncated = true;
    return;
  }
  // Every vertex gets a row, but a lone open one, whose run of one row goes.
  if (!block && (vs.size() > 1 || closed)) {
    for (const Vertex& v : vs) Seen(v.x, v.y);
    // A bulge bends the segment to the next row of its run: the box holds
    // its arc as the sheet draws it.
    std::vector<int> runs;
    const std::vector<RunRow> laid = LayOutRuns(vs, closed, runs);
    for (size_t k = 0; k + 1 < laid.size(); ++k)
      if (laid[k].bulge && laid[k + 1].pos != 1) {
        const Vertex& v = *laid[k].v;
        // Thousandths of the DXF bulge, the tangent of a quarter of the arc's angle: 0.5 becomes
        // 500 and a half circle, 1, becomes 1000. From 10000 upward the value is held at
        // 100000000. The writing below uses the same rule.
        const double b = v.bulge == 0 ? 0 : v.bulge >= 10000 ? 100000000.0 : v.bulge * 1000;
        SeenBulge(v.x, v.y, laid[k + 1].v->x, laid[k + 1].v->y, Fit(b));
      }
  }
  Write(block, [this, block, spline, closed, vs = std::move(vs)] {
    const int first = st.ElementCount[static_cast<size_t>(s)];
    // Checked again at the time of writing, since the count may have grown since the entity was
    // read.
    if (!block && first > st.MaxFreeData - 200) {
      result.tooMany = true;
      return;
    }
    std::vector<int> runLength;
    // Laid out again here because the vertices were moved into the closure, and row pointers must
    // point at that copy.
    const std::vector<RunRow> rows = LayOutRuns(vs, closed, runLength);
    for (size_t k = 0; k < rows.size(); ++k) {
      const Vertex& v = *rows[k].v;
      const double b = v.bulge == 0 ? 0 : v.bulge >= 10000 ? 100000000.0 : v.bulge * 1000;
      if (block) {
        BlockEntity* be = NewBlockEntity();
        if (!be) break;
        Keep(*be, v.a, 7);
        be->v[0] = v.x;
        be->v[1] = v.y;
        be->v[2] = rows[k].bulge ? b : 0;
        be->bulge = rows[k].bulge;
        be->v[4] = rows[k].pos;
        be->v[5] = runLength[k];
        continue;
      }
      freedata::FreeDataElement* e = NewRow();
      if (!e) break;
      e->X1 = X(v.x);
      e->Y1 = Y(v.y);
      if (rows[k].bulge) {
        e->X2 = Fit(b);
        e->Y2 = kBulgeMark;
      }
      // Place in the run and run length: the first row of a run always has 1 here, which is how
      // chains are recognised when they are turned.
      e->Param1 = rows[k].pos;
      e->Param2 = runLength[k];
      e->Kind = spline ? 8 : 7;
      Complete(*e, v.a, state);
      exchange::WidenFigureExtents(e->X1, e->Y1);
      Commit();
    }
    if (result.tooMany) {
      // The store filled inside the run: the rows written form the last run.
      const int end = st.ElementCount[static_cast<size_t>(s)];
      int start = end - 1;
      while (start > first && st.At(s, start).Param1 != 1) --start;
      // A single row makes no segment and is taken off again. Otherwise the rows of the broken run
      // get their true number: after a full run and 30 more rows, those 30 carry 30 instead of the
      // planned length.
      if (end - start == 1 && end > first) {
        --st.ElementCount[static_cast<size_t>(s)];
      } else {
        for (int i = start; i < end; ++i) st.At(s, i).Param2 = end - start;
      }
    }
  });
}

}  // namespace dxf::detail
