// Handle-drag previews of the vertex chains: polylines, orthogonal
// polylines (kept square, turned by their angle), splines, cloud lines and
// Bezier chains, and the tip of a chain's closing arrow.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "free/feedback/feedback_state.h"
#include "free/feedback/preview_arms.h"
#include "free/geometry/spline.h"
#include "model/group_table.h"
#include "model/vertex_chain.h"

namespace freefeedback {
namespace {

// The point arrays hold 500 points of a chain (a closed spline repeats its
// first point as number 501).
constexpr int kMaxChain = 500;

int32_t& PX(int i) { return freedata::Spline.KnotX[static_cast<size_t>(i)]; }
int32_t& PY(int i) { return freedata::Spline.KnotY[static_cast<size_t>(i)]; }
int32_t& SX(int i) { return freedata::Spline.KnotSaveX[static_cast<size_t>(i)]; }
int32_t& SY(int i) { return freedata::Spline.KnotSaveY[static_cast<size_t>(i)]; }

struct Chain {
  int first = 0, n = 0, k = 0;  // first vertex, count, number of the dragged vertex
  int closing = 0;              // word +24 of the third vertex
};

// The chain of the current vertex, bounded by the arrays and by the store.
bool ChainOf(const PreviewCall& c, Chain& ch) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(c.surface)];
  ch.first = c.element - c.e.Param1 + 1;
  if (ch.first < 1) return false;
  ch.n = std::min(freedata::ChainRunLength(c.surface, ch.first, count), kMaxChain);
  if (ch.n <= 0 || c.element - ch.first >= ch.n) return false;
  ch.k = c.element - ch.first + 1;
  ch.closing = ch.n >= 3 ? st.At(c.surface, ch.first + 2).Param3 : 0;
  return true;
}

const freedata::FreeDataElement& Vertex(const PreviewCall& c, const Chain& ch, int i) {
  return freedata::FreeDataStore.At(c.surface, ch.first + i - 1);
}

// Gathers the chain's points, the dragged vertex at the mouse unless the
// arrow tip is dragged.
void Gather(const PreviewCall& c, const Chain& ch, bool follow) {
  for (int i = 1; i <= ch.n; ++i) {
    if (follow && i == ch.k) {
      PX(i) = I32(WorldX(c.surface, c.mx)), PY(i) = I32(WorldY(c.surface, c.my));
    } else {
      PX(i) = Vertex(c, ch, i).X1, PY(i) = Vertex(c, ch, i).Y1;
    }
  }
}

WinPoint W(const PreviewCall& c, int64_t x, int64_t y) { return {c.WX(x), c.WY(y)}; }

void FreePolyline(const PreviewCall& c, const Chain& ch) {
  Gather(c, ch, true);
  WinPoint start;
  for (int i = 1; i <= ch.n; ++i) {
    const WinPoint q = W(c, PX(i), PY(i));
    if (i == 1) start = q, c.p.MoveTo(q);
    else c.p.LineTo(q);
  }
  if (ch.closing == 1) c.p.LineTo(start);
}

// The turn centre of a turned orthogonal chain: its outermost group's box
// centre, or the mean of its points.
freeinput::Point64 TurnCentre(const PreviewCall& c, const Chain& ch) {
  const freedata::FreeDataElement& v = c.e;
  const freedata::Groups& g = freedata::GroupTable;
  if (v.State >= 1 && v.GroupNo > 0 && v.GroupNo <= freedata::GroupLimit && g.Allocated()) {
    const std::string& text = freedata::GroupTable.At(v.GroupNo, c.surface).Chain;
    if (text.size() >= 3) {
      int outer = 0;
      bool digits = true;
      for (size_t i = text.size() - 3; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') digits = false;
        else outer = outer * 10 + (text[i] - '0');
      }
      if (digits && outer >= 0 && outer <= freedata::GroupLimit) {
        const freedata::TPdata& box = freedata::GroupTable.At(outer, c.surface);
        return {(static_cast<int64_t>(box.MinX) + box.MaxX) / 2, (static_cast<int64_t>(box.MinY) + box.MaxY) / 2};
      }
    }
  }
  int64_t sx = 0, sy = 0;
  for (int i = 1; i <= ch.n; ++i) sx += PX(i), sy += PY(i);
  return {sx / ch.n, sy / ch.n};
}

void OrthogonalPolyline(const PreviewCall& c, const Chain& ch) {
  const int n = ch.n, k = ch.k;
  Gather(c, ch, false);
  for (int i = 1; i <= n; ++i) SX(i) = PX(i), SY(i) = PY(i);
  Gather(c, ch, true);
  const bool turned = c.e.Param3 != 0 && c.e.Param5 != 0;
  freeinput::Point64 centre;
  if (turned) centre = TurnCentre(c, ch);
  // Neighbours that shared a coordinate with a moved vertex keep sharing
  // it; targets outside the chain are skipped.
  auto tie = [&](int from, int to) {
    if (from < 1 || from > n || to < 1 || to > n) return;
    if (SX(from) == SX(to)) PX(to) = PX(from);
    if (SY(from) == SY(to)) PY(to) = PY(from);
  };
  // tie(a, b) compares the saved a and b and copies a's new value to b;
  // the vertex before k decides the rows of k + 2 and k + 3.
  auto tieBy = [&](int ref, int cmp, int to) {
    if (ref < 1 || ref > n || cmp < 1 || cmp > n || to < 1 || to > n) return;
    if (SX(ref) == SX(cmp)) PX(to) = PX(ref);
    if (SY(ref) == SY(cmp)) PY(to) = PY(ref);
  };
  if (k == 1) {
    tie(1, 2);
    tieBy(1, n, n);
  } else if (k == n && n > 1) {
    tie(n, n - 1);
    tieBy(n, 1, 1);
  }
  if (k > 1 && k < n) {
    tie(k, k - 1);
    tie(k, k + 1);
  }
  if (k > 2 && k < n) {
    tie(k - 1, k - 2);
    tieBy(k - 1, k + 2, k + 2);
  }
  if (k > 3 && k < n) {
    tie(k - 2, k - 3);
    tieBy(k - 2, k + 3, k + 3);
  }
  const double a = c.e.Param5 * std::numbers::pi / 180;
  const int64_t cx = c.WX(centre.x), cy = c.WY(centre.y);
  WinPoint start;
  for (int i = 1; i <= n; ++i) {
    WinPoint q = W(c, PX(i), PY(i));
    if (turned) {
      const double dx = static_cast<double>(q.x - cx), dy = static_cast<double>(cy - q.y);
      q = {cx + Round(std::cos(a) * dx - std::sin(a) * dy), cy - Round(std::sin(a) * dx + std::cos(a) * dy)};
    }
    if (i == 1) start = q, c.p.MoveTo(q);
    else c.p.LineTo(q);
  }
  if (ch.closing == 1) c.p.LineTo(start);
}

// The lines of the closing arrow through the mouse, from the curve's end
// back to its start.
void ArrowTip(const PreviewCall& c, const WinPoint& end, const WinPoint& start) {
  c.p.MoveTo(end);
  c.p.LineTo(c.mx, c.my);
  c.p.LineTo(start);
}

void SplineChain(const PreviewCall& c, const Chain& ch) {
  const bool tip = c.handle == 5;
  Gather(c, ch, !tip);
  int knots = ch.n;
  if (ch.closing == 1) {
    PX(ch.n + 1) = PX(1), PY(ch.n + 1) = PY(1);
    knots = ch.n + 1;
  }
  freedata::SplineSetup(knots);
  if (freedata::Spline.Param[static_cast<size_t>(freedata::Spline.KnotCount)] == 0) return;
  const sheets::SheetView& v = sheets::View(c.surface);
  const double z = Zoom(c.surface);
  WinPoint start;
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    const WinPoint q{Round((freedata::Spline.ResultX - v.OriginX) / z), Round((freedata::Spline.ResultY - v.OriginY) / z)};
    if (i == 0) start = q, c.p.MoveTo(q);
    else c.p.LineTo(q);
  }
  if (tip) {
    c.p.LineTo(c.mx, c.my);
    c.p.LineTo(start);
  }
}

void CloudArc(const PreviewCall& c, const WinPoint& q, const WinPoint& to) {
  const int64_t r = Round(std::sqrt(static_cast<double>((q.x - to.x) * (q.x - to.x) + (q.y - to.y) * (q.y - to.y))) / 2);
  const int64_t mx = (to.x + q.x) / 2, my = (to.y + q.y) / 2;
  c.p.Arc(mx - r, my - r, mx + r, my + r, to.x, to.y, q.x, q.y);
}

void CloudChain(const PreviewCall& c, const Chain& ch) {
  const bool tip = c.handle == 5;
  Gather(c, ch, !tip);
  WinPoint start, q;
  for (int i = 1; i <= ch.n; ++i) {
    const WinPoint p = W(c, PX(i), PY(i));
    if (i == 1) start = p, c.p.MoveTo(p);
    else CloudArc(c, q, p);
    q = p;
  }
  if (ch.closing == 1) CloudArc(c, q, start);
  if (tip) ArrowTip(c, q, start);
}

void BezierChain(const PreviewCall& c, const Chain& ch) {
  const bool tip = c.handle == 5;
  Gather(c, ch, !tip);
  WinPoint a, b, start;
  bool any = false;
  for (int i = 1; i <= ch.n; ++i) {
    if (i == 4) {
      const WinPoint s0 = W(c, PX(1), PY(1)), s1 = W(c, PX(2), PY(2));
      a = W(c, PX(3), PY(3)), b = W(c, PX(4), PY(4));
      start = s0;
      any = true;
      c.p.Bezier({s0, s1, a, b});
    } else if (i > 5 && i % 2 == 0) {
      const WinPoint s0 = b, s1{2 * b.x - a.x, 2 * b.y - a.y};
      a = W(c, PX(i - 1), PY(i - 1)), b = W(c, PX(i), PY(i));
      c.p.Bezier({s0, s1, a, b});
    }
  }
  // Fewer than four points make no segment, and no closing or arrow lines.
  if (!any) return;
  if (ch.closing == 1) {
    const WinPoint s0 = b, s1{2 * b.x - a.x, 2 * b.y - a.y};
    a = W(c, 2LL * PX(1) - PX(2), 2LL * PY(1) - PY(2));
    b = W(c, PX(1), PY(1));
    c.p.Bezier({s0, s1, a, b});
  }
  if (tip) ArrowTip(c, b, start);
}

}  // namespace

bool PreviewChains(const PreviewCall& c) {
  if (!freedata::IsVertexChainKind(c.e.Kind)) return false;
  Chain ch;
  if (!ChainOf(c, ch)) return true;
  switch (c.e.Kind) {
    case 7: case 113: case 157: FreePolyline(c, ch); break;
    case 6: case 109: case 170: OrthogonalPolyline(c, ch); break;
    case 8: case 158: SplineChain(c, ch); break;
    case 9: case 159: CloudChain(c, ch); break;
    default: BezierChain(c, ch); break;
  }
  return true;
}

}  // namespace freefeedback
