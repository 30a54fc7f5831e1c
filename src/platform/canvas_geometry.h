#pragma once
// Geometry shared by the canvas implementations (not for callers).
#include "platform/canvas.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>

namespace gdi::detail {

// An arc of the ellipse in a box, GDI style: the rays from the centre through
// the start and end points, counter-clockwise on screen; equal rays give
// the whole ellipse. Angles are radians with y up (counter-clockwise on
// screen is positive); the direction angles are those of the rays, the
// parametric ones those of QPainterPath::arcTo.
struct ArcGeom {
  double cx = 0, cy = 0, rx = 0, ry = 0;
  double dirStart = 0, dirSweep = 0;  // sweep in (0, 2pi]
  double parStart = 0, parSweep = 0;
  QPointF start, end;                 // points on the ellipse
  bool full = false;
  // Unit vectors (y up) of the start and end rays, and whether the arc
  // is wider than a half turn: the quick direction test works with them.
  double startX = 1, startY = 0, endX = 1, endY = 0;
  bool wide = false;
};
// Box in inclusive pixel corners (l..r, t..b are the outermost pixels).
ArcGeom MakeArc(double l, double t, double r, double b, int xs, int ys, int xe, int ye);
// The same without the parametric angles and the end points (left 0): all
// a thin arc's pixels need.
ArcGeom MakeArcRays(double l, double t, double r, double b, int xs, int ys, int xe, int ye);

// True when the direction angle lies on the arc.
bool OnArc(const ArcGeom& g, double dir);
// OnArc(g, atan2(-dy, dx)) for the offset dx, dy from the centre, the same
// answer with the exact angle computed only near the arc's end rays.
inline bool OnArcAt(const ArcGeom& g, double dx, double dy);

// The quick part of OnArcAt for the direction (ux, uy) with y up: 1 on the
// arc, 0 off it, 2 within about 1e-3 radians of an end ray (or no
// direction), where only the exact angle tells. Directions are settled by
// the signs of cross products with the rays (sine of the angle between,
// times the length); written without branches, so that a loop over many
// pixels runs in vector registers.
inline int QuickOnArc(const ArcGeom& g, double ux, double uy) {
  const double m2 = 1e-6 * (ux * ux + uy * uy);
  const double fromStart = g.startX * uy - g.startY * ux;  // start ray -> direction
  const double toEnd = ux * g.endY - uy * g.endX;          // direction -> end ray
  const bool fsP = fromStart > 0 && fromStart * fromStart > m2, fsN = fromStart < 0 && fromStart * fromStart > m2;
  const bool teP = toEnd > 0 && toEnd * toEnd > m2, teN = toEnd < 0 && toEnd * toEnd > m2;
  // Wider than a half turn: the part left out is narrower, and the same
  // tests apply to it the other way round.
  const bool on = g.wide ? (fsP || teP) : (fsP && teP);
  const bool off = g.wide ? (fsN && teN) : (fsN || teN);
  return on ? 1 : off ? 0 : 2;
}

inline bool OnArcAt(const ArcGeom& g, double dx, double dy) {
  if (g.full) return true;
  const int q = QuickOnArc(g, dx, -dy);
  return q == 2 ? OnArc(g, std::atan2(-dy, dx)) : q == 1;
}

// Normalised box: left <= right, top <= bottom.
Rect Normalized(int l, int t, int r, int b);

// GDI's cosmetic dash patterns (pixels on, off, ...); empty for solid.
std::span<const int> DashPattern(PenStyle s);

// The Qt font of a logical font with its em size, cached by the caller.
struct ResolvedFont {
  QFont qfont;
  int ascent = 0;
  int descent = 0;
};
ResolvedFont Resolve(const Font& f, bool antialias, int charExtra);

// Text metrics and extent of a resolved font, GDI style.
TextMetric Metrics(const ResolvedFont& rf);
Size Extent(const ResolvedFont& rf, const QString& text);

// Splits DrawText input into lines, handling '&' prefixes; wraps at word
// boundaries when width > 0.
std::vector<QString> DrawTextLines(const QString& text, unsigned flags, const QFontMetricsF& fm,
                                   int width);
QString StripPrefix(const QString& text, unsigned flags);

}  // namespace gdi::detail
