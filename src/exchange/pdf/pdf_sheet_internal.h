#pragma once
// What the frame of the sheet converter hands its kind branches: the
// element, its page points and the shared writers. Not for outside use.
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "model/element_store.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace pdf::sheet {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 3.141592653589793 / 180.0;
constexpr int32_t kWhite = 0xFFFFFF;

struct Element {
  int s = 1;      // surface
  int index = 0;  // element index
  const freedata::FreeDataElement* e = nullptr;
  // Page points: corner 1, corner 2 (one unit beyond), words 4/5, words 6/7.
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
  int pass = 2;
  // A text that is not in the store (header and footer slots): its lines.
  const std::string* text = nullptr;
  const freedata::FreeDataElement& E() const { return *e; }
  int Dash() const { return ((e->LineStyle % 10) + 10) % 10; }
  // Chain vertex j (1 = head); the frame has checked the run.
  const freedata::FreeDataElement& V(int j) const { return freedata::FreeDataStore.At(s, index + j - 1); }
};

// Halves to even, as the stored arithmetic rounds.
inline double Rnd(double v) { return std::nearbyint(v); }
inline int RoundInt(double v) {
  const double r = std::nearbyint(v);
  if (!(r > -2e9 && r < 2e9)) return 0;
  return static_cast<int>(r);
}

// "x y op\n".
inline void Pt(double x, double y, const char* op) { AppendPoint(Pdf.Content, x, y, op); }
inline void Op(const char* text) { Pdf.Content += text; }
// A "c" line.
void Curve(double x1, double y1, double x2, double y2, double x3, double y3);
// "x y w h re <paint>\n".
void Re(double x, double y, double w, double h, const char* paint);
// Stroke colour written whatever the cache holds, and remembered.
void StrokeAlways(int32_t colour);
// White stroke that the cache does not remember (an outline painted over).
void StrokeWhite();
// Fill colour written whatever the cache holds, and remembered.
void FillAlways(int32_t colour);
// The element's output line colour.
int32_t LineColour(const Element& el);
// A stored fill colour as written (pens resolved, codes above 24 bits black).
int32_t FillColour(int64_t code);

// The shadow ticks of one edge (digits of the shadow word).
void EdgeTicks(const Element& el, int32_t shadow, double xa, double ya, double xb, double yb, int count);

// The ticks of an axis-parallel edge (sheet units, as stored) as the
// screen sets them: every 50 x (10 - density) units from the edge's lower
// end, none at the ends; lower and left edges of boxes turned inwards.
void AxisLineTicks(const Element& el, int64_t x1, int64_t x2, int64_t y1, int64_t y2);
// The two centre lines of a circle, ellipse or arc, settings given (dash,
// width code, length in percent of the half width); `turned` turns them by
// `angle` (radians) about the centre. The element is never changed.
void CentreLinesOf(const Element& el, int dash, int widthCode, int percent, double angle, bool turned);

// The kind branches, one family each.
void LineBranch(const Element& el);
void DimensionBranch(const Element& el);
void CurveBranch(const Element& el);
void RectangleBranch(const Element& el);
void RoundRectBranch(const Element& el);
void PointBranch(const Element& el);
void PolylineBranch(const Element& el);
void CircleBranch(const Element& el);
void ArcBranch(const Element& el);
void PolygonBranch(const Element& el);
void SolidBranch(const Element& el);
void ArrowBranch(const Element& el);
void CuboidBranch(const Element& el);
void TextBranch(const Element& el);
void FillBranch(const Element& el);

// The outlines of the hatched chains, painted with "f": polygons with
// sharp or rounded corners (radius in sheet units), splines and clouds.
// Nothing for a chain that has no outline.
void ChainFillPath(const Element& el, int32_t radius);
void CurveFillPath(const Element& el);

// The chain length the branches accept: word 5 of the head checked against
// the rows that follow (same kind, vertex numbers 1 .. n, inside the
// store); 0 when they do not bear it out, and the chain is skipped.
int ChainLength(int s, int head);

// Converter state of one export.
struct SheetState {
  bool HaveRemembered = false;   // dimensions: shared extension line
  double RememberedX = 0, RememberedY = 0;
};
inline SheetState Sheet;

}  // namespace pdf::sheet
