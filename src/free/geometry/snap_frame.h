#pragma once
// What the object snap search and the intersection scans share: the view
// of the surface in 64-bit window arithmetic, the near and within tests,
// the element families by kind, the clipping of a turned auxiliary line,
// and the quick rejection of an element far from the pointer, done in
// sheet units with comparisons only.
#include "model/element_store.h"
#include "free/geometry/geometry_helpers.h"
#include "free/geometry/snap_state.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace freegeom::snapframe {

enum class Family : uint8_t {
  None,
  AxisLine,    // 1, 81, 90, 91
  FreeLine,    // 2, 82, 93
  Box,         // 3, 4, 33, 36, 59, 99, 103..106, 153, 154
  OrthoChain,  // 6, 109, 170
  Polyline,    // 7, 113, 157
  KnotCurve,   // 8, 9, 12, 158, 159, 171
  Circle,      // 10, 98, 110, 111, 155
  Ellipse,     // 20, 21, 34, 35, 120..123, 152, 156
  Arc,         // 15, 19, 22, 23, 25, 26, 32, 119, 124, 125, 151, 160, 166, 168
  Text,        // 50, 51
};

struct KindTable {
  std::array<Family, 256> family{};
  std::array<bool, 256> neverCulled{};  // vertex chains and paragraph texts
  KindTable() {
    auto set = [&](Family f, std::initializer_list<int> kinds) {
      for (int k : kinds) family[static_cast<size_t>(k)] = f;
    };
    set(Family::AxisLine, {1, 81, 90, 91});
    set(Family::FreeLine, {2, 82, 93});
    set(Family::Box, {3, 4, 33, 36, 59, 99, 103, 104, 105, 106, 153, 154});
    set(Family::OrthoChain, {6, 109, 170});
    set(Family::Polyline, {7, 113, 157});
    set(Family::KnotCurve, {8, 9, 12, 158, 159, 171});
    set(Family::Circle, {10, 98, 110, 111, 155});
    set(Family::Ellipse, {20, 21, 34, 35, 120, 121, 122, 123, 152, 156});
    set(Family::Arc, {15, 19, 22, 23, 25, 26, 32, 119, 124, 125, 151, 160, 166, 168});
    set(Family::Text, {50, 51});
    for (int k : {6, 7, 8, 9, 12, 51, 109, 113, 157, 158, 159, 170, 171}) neverCulled[static_cast<size_t>(k)] = true;
  }
};
inline const KindTable kKinds;

inline Family FamilyOf(uint8_t kind) { return kKinds.family[kind]; }
inline bool IsChainFamily(Family f) {
  return f == Family::OrthoChain || f == Family::Polyline || f == Family::KnotCurve;
}
// Kinds whose span is not their two stored points: the auxiliary lines
// across the sheet or window and the auxiliary circle.
inline bool IsAuxiliary(uint8_t kind) { return kind == 90 || kind == 91 || kind == 93 || kind == 98; }

inline int64_t Rnd(double v) { return v == v ? static_cast<int64_t>(std::nearbyint(v)) : 0; }
inline bool Within(int64_t p, int64_t u, int64_t v) { return std::min(u, v) <= p && p <= std::max(u, v); }

// The surface's view and the pointer, in window pixels, plus the pointer's
// neighbourhood in sheet units for the quick rejection.
struct View {
  int surface = 0;
  int64_t Z = 1, OX = 0, OY = 0, W = 0, H = 0, R = 10;
  int64_t px = 0, py = 0;
  // Sheet-unit window around the pointer that holds every point that can
  // still be within `margin` pixels of it.
  int64_t Lx = 0, Hx = 0, Ly = 0, Hy = 0;

  void Set(int s, int64_t mx, int64_t my, int64_t z, int64_t ox, int64_t oy, int64_t w, int64_t h, int64_t r) {
    surface = s;
    px = mx;
    py = my;
    Z = std::max<int64_t>(1, z);
    OX = ox;
    OY = oy;
    W = w;
    H = h;
    R = r;
    // A window position u = (v - O) div Z differs from (v - O) / Z by less
    // than one; the margin covers the widest family tolerance (2R for arc
    // walks, 5 pixels beyond steep lines, 3 sheet units of the curve sweep).
    const int64_t margin = 2 * std::max<int64_t>(R, 5) + 8;
    Lx = OX + (px - margin - 1) * Z;
    Hx = OX + (px + margin + 1) * Z;
    Ly = OY + (py - margin - 1) * Z;
    Hy = OY + (py + margin + 1) * Z;
  }
  int64_t WinX(int64_t v) const { return (v - OX) / Z; }
  int64_t WinY(int64_t v) const { return (v - OY) / Z; }
  int32_t SheetX(int64_t u) const { return Clamp32(u * Z + OX); }
  int32_t SheetY(int64_t v) const { return Clamp32(v * Z + OY); }
  bool NearX(int64_t u) const { return std::llabs(px - u) < R; }
  bool NearY(int64_t v) const { return std::llabs(py - v) < R; }
  bool Near(int64_t u, int64_t v) const { return NearX(u) && NearY(v); }
  // True when no point of the sheet box spanned by the values can be near
  // the pointer.
  bool FarX(int64_t lo, int64_t hi) const { return hi < Lx || lo > Hx; }
  bool FarY(int64_t lo, int64_t hi) const { return hi < Ly || lo > Hy; }
  bool Far(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    return FarX(std::min(x1, x2), std::max(x1, x2)) || FarY(std::min(y1, y2), std::max(y1, y2));
  }
};

// The view of surface s (1..4) with the pointer at (px, py) and the tolerance of the snap state.
View ViewOf(int s, int px, int py);

// Window positions of an element's two points.
struct Win {
  int64_t a = 0, b = 0, c = 0, d = 0;
};
inline Win WinOf(const View& v, const freedata::FreeDataElement& e) {
  return {v.WinX(e.X1), v.WinY(e.Y1), v.WinX(e.X2), v.WinY(e.Y2)};
}

// The culling of elements outside the window: both points beyond one edge.
inline bool CulledOutside(const View& v, const Win& w) {
  return (w.a > v.W && w.c > v.W) || (w.b > v.H && w.d > v.H);
}
inline bool CulledBefore(const Win& w) { return (w.a < 0 && w.c < 0) || (w.b < 0 && w.d < 0); }

// A turned auxiliary line (kind 93) through the window position (a, b) at
// `degrees`, clipped to the window's left and right or top and bottom edges.
Win ClipAuxiliaryLine(const View& v, const Win& w, int32_t degrees);

// The slot's elements 1 .. Last() - 1 are counted.
inline int CountedEnd(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  return std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
}
// Vertices of the chain that starts at `head`: its own run, held to the
// counted elements and to `stored` (its word 5).
inline int ChainLength(int s, int head, int32_t stored) {
  return freedata::ChainRunLength(s, head, CountedEnd(s), stored);
}

// sin and cos of every whole degree 0..360, as the walks round the curves use them.
struct DegreeTable {
  std::array<double, 361> sin{}, cos{};
  DegreeTable() {
    for (int k = 0; k <= 360; ++k) {
      sin[static_cast<size_t>(k)] = std::sin(k * M_PI / 180.0);
      cos[static_cast<size_t>(k)] = std::cos(k * M_PI / 180.0);
    }
  }
};
inline const DegreeTable kDegrees;

}  // namespace freegeom::snapframe
