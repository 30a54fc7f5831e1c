#pragma once
// Writing straight into the pixels of a page image, for the printer canvas
// (not for callers): opaque spans, strokes with round caps and joins,
// polygon fills, nearest-pixel image stretches, each cut to a clip and to a
// band of rows. Pixels are painted where their centres lie inside the
// figure, as the painter's aliased fills do.
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace gdi::detail {

// The rows of a page that one pass writes, [rowLo, rowHi).
struct PageBand {
  uint32_t* bits = nullptr;
  qsizetype stride = 0;  // pixels from one row to the next
  int width = 0, height = 0;
  int rowLo = 0, rowHi = 0;
};

// A clip region as rows of spans, for cutting spans quickly.
class ClipRows {
 public:
  explicit ClipRows(const QRegion& region);
  // The region's spans on row y, x ranges with the right end excluded.
  std::span<const std::pair<int, int>> Row(int y) const;
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }  // just below the last row

 private:
  struct Band {
    int top, bottom;
    uint32_t first, count;
  };
  std::vector<Band> bands_;
  std::vector<std::pair<int, int>> spans_;
  int top_ = 0, bottom_ = 0;
};

// Paints x0..x1-1 of row y (inside the band) in c, cut to the clip.
void PaintSpan(const PageBand& b, const ClipRows* clip, int y, int x0, int x1, uint32_t c);
void PaintBox(const PageBand& b, const ClipRows* clip, int l, int t, int r, int bottom, uint32_t c);

// Segments stroked with a round pen of the radius: the points within the
// radius of the polyline (closed: the last point joins the first). With
// flat ends an open polyline stops at its end points (the pen's width
// across them), its joints still round.
void StrokePolyline(const PageBand& b, const ClipRows* clip, std::span<const QPointF> pts, bool closed,
                    double radius, uint32_t c, bool flatEnds = false);

// Polygons filled by the even-odd or the winding rule, built once and
// painted band by band.
class PolygonFill {
 public:
  PolygonFill(std::span<const QPolygonF> polygons, bool winding);
  void Paint(const PageBand& b, const ClipRows* clip, uint32_t c) const;
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }  // just below the last row

 private:
  struct Edge {
    double x0, y0, slope;  // x at y0, dx per dy
    int first, last;        // rows whose centres the edge crosses
    int dir;
  };
  std::vector<Edge> edges_;  // by first row
  bool winding_;
  int top_ = 0, bottom_ = 0;
};

// The image (Format_RGB32, or ARGB32 whose transparent pixels are left
// out) stretched into dst, nearest pixel, each target pixel taking the
// source pixel under its centre; mirrored in x or y on request.
void StretchImage(const PageBand& b, const ClipRows* clip, const QRect& dst, const QImage& src, bool mirrorX,
                  bool mirrorY);

}  // namespace gdi::detail
