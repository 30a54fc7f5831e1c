// PrinterCanvas on a page image: the queue of the page's drawings with the
// rows each may touch, written band by band when flushed, and the solid
// strokes and fills the canvas paints there itself. The canvas calls that
// add to the queue are in printer_canvas.cpp and printer_canvas_text.cpp.
#include "platform/printer_canvas_internal.h"

#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <cmath>
#include <numbers>
#include <vector>

namespace gdi {

// ------------------------------------------------------------ page drawings

PrinterCanvas::Impl::PageOp* PrinterCanvas::Impl::Add(int top, int bottom, OpKind kind) {
  top = std::max(top, 0);
  bottom = std::min(bottom, page.height);
  if (pageClip) {
    top = std::max(top, pageClip->rows.Top());
    bottom = std::min(bottom, pageClip->rows.Bottom());
  }
  if (top >= bottom) return nullptr;
  if (ops.size() >= kKeptOps) Flush();
  PageOp& op = ops.emplace_back();
  op.top = top;
  op.bottom = bottom;
  op.kind = kind;
  if (pageClip) {
    // One entry for each clip the page's drawings were made under.
    if (clips.back() != pageClip) clips.push_back(pageClip);
    op.clip = static_cast<uint32_t>(clips.size() - 1);
  }
  return &op;
}

// Where one thread writes bands: painter calls go through a painter of its
// own on the page's pixels, made when its first band needs one.
struct PrinterCanvas::Impl::BandWriter {
  QImage image;
  QPainter painter;
};

void PrinterCanvas::Impl::Run(const PageOp& op, const PageBand& band, BandWriter& w) {
  const PageClip* pc = clips[op.clip].get();
  const ClipRows* clip = pc ? &pc->rows : nullptr;
  switch (op.kind) {
    case OpKind::Stroke:
      for (uint32_t i = op.first; i < op.first + op.count; ++i)
        detail::StrokePolyline(band, clip, std::span<const QPointF>(points.data() + lines[i].first, lines[i].count),
                               false, op.radius, op.colour, op.flatEnds);
      return;
    case OpKind::Box:
      return detail::PaintBox(band, clip, op.box.left(), op.box.top(), op.box.left() + op.box.width(),
                              op.box.top() + op.box.height(), op.colour);
    case OpKind::Fill: return static_cast<const detail::PolygonFill*>(shared[op.data].get())->Paint(band, clip, op.colour);
    case OpKind::Image:
      return detail::StretchImage(band, clip, op.box, *static_cast<const QImage*>(shared[op.data].get()), op.mirror & 1,
                                  op.mirror & 2);
    case OpKind::Glyphs:
      return BlendGlyphs(band, clip, static_cast<const GlyphOp*>(shared[op.data].get())->placed, op.colour);
    case OpKind::Painter: break;
  }
  // Qt's fonts and glyph caches are shared by the threads: one painter
  // call at a time.
  const std::lock_guard<std::mutex> lock(painterCalls);
  if (!w.painter.isActive()) {
    w.image = QImage(reinterpret_cast<uchar*>(page.bits), page.width, page.height, page.stride * 4, pageFormat);
    if (!w.painter.begin(&w.image)) return;
    w.painter.setRenderHint(QPainter::Antialiasing, false);
    w.painter.setRenderHint(QPainter::TextAntialiasing, true);
  }
  // The clip is taken in the painter's coordinates of the moment.
  w.painter.resetTransform();
  const QRegion rows(0, band.rowLo, band.width, band.rowHi - band.rowLo);
  w.painter.setClipRegion(pc ? pc->region.intersected(rows) : rows);
  paints[op.data](w.painter);
}

void PrinterCanvas::Impl::Flush() {
  if (ops.empty()) return;
  const int rows = BandRows(page.width);
  const int bands = (page.height + rows - 1) / rows;
  // Each drawing under every band it reaches, in the order drawn.
  std::vector<uint32_t> count(static_cast<size_t>(bands) + 1, 0);
  for (const PageOp& op : ops)
    for (int k = op.top / rows; k <= (op.bottom - 1) / rows; ++k) ++count[static_cast<size_t>(k) + 1];
  for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
  std::vector<uint32_t> order(count.back());
  std::vector<uint32_t> fill(count.begin(), count.end() - 1);
  for (size_t i = 0; i < ops.size(); ++i)
    for (int k = ops[i].top / rows; k <= (ops[i].bottom - 1) / rows; ++k)
      order[fill[static_cast<size_t>(k)]++] = static_cast<uint32_t>(i);
  // Bands share no pixels: they are written side by side, each in the
  // order drawn, the busiest first, so that no thread is left with a busy
  // band at the end.
  std::vector<int> busiest(static_cast<size_t>(bands));
  for (int k = 0; k < bands; ++k) busiest[static_cast<size_t>(k)] = k;
  std::stable_sort(busiest.begin(), busiest.end(), [&](int a, int b) {
    return count[static_cast<size_t>(a) + 1] - count[static_cast<size_t>(a)] >
           count[static_cast<size_t>(b) + 1] - count[static_cast<size_t>(b)];
  });
  std::atomic<int> next{0};
  auto work = [&](BandWriter& w) {
    for (int n; (n = next++) < bands;) {
      const int k = busiest[static_cast<size_t>(n)];
      PageBand band = page;
      band.rowLo = k * rows;
      band.rowHi = std::min(page.height, band.rowLo + rows);
      // A band's drawings lie scattered over the list: each is asked for
      // ahead of its turn, and the line of a stroke a little later.
      const uint32_t end = count[static_cast<size_t>(k) + 1];
      for (uint32_t j = count[static_cast<size_t>(k)]; j < end; ++j) {
        if (j + 16 < end) __builtin_prefetch(&ops[order[j + 16]]);
        if (j + 8 < end) {
          const PageOp& soon = ops[order[j + 8]];
          if (soon.kind == OpKind::Stroke && soon.first < lines.size()) __builtin_prefetch(&lines[soon.first]);
        }
        Run(ops[order[j]], band, w);
      }
    }
  };
  const size_t threads =
      std::min<size_t>(std::clamp(QThread::idealThreadCount(), 1, 16), static_cast<size_t>(std::max(1, bands / 2)));
  std::vector<BandWriter> writers(threads);
  {
    // What a band's drawing throws comes back here once every band writer
    // has stopped, for the page's caller to report.
    std::vector<plat::Worker> helpers;
    helpers.reserve(threads);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back([&, t] { work(writers[t]); });
    work(writers[0]);
    for (plat::Worker& h : helpers) h.Join();
  }
  for (BandWriter& w : writers)
    if (w.painter.isActive()) w.painter.end();
  ops.clear();
  points.clear();
  lines.clear();
  shared.clear();
  paints.clear();
  clips.assign(1, nullptr);
}

uint32_t Opaque(ColorRef c) { return ToQRgb(c) | 0xFF000000u; }

// The rows points may touch, grown by the reach of a pen.
std::pair<int, int> RowsOf(std::span<const QPointF> pts, double reach) {
  double lo = 1e18, hi = -1e18;
  for (const QPointF& p : pts) lo = std::min(lo, p.y()), hi = std::max(hi, p.y());
  if (lo > hi) return {0, 0};
  lo = std::clamp(lo - reach - 2, -1e9, 1e9);
  hi = std::clamp(hi + reach + 3, -1e9, 1e9);
  return {static_cast<int>(std::floor(lo)), static_cast<int>(std::ceil(hi))};
}

std::pair<int, int> RowsOf(const QRectF& r, double reach) {
  return {static_cast<int>(std::floor(std::clamp(r.top() - reach - 2, -1e9, 1e9))),
          static_cast<int>(std::ceil(std::clamp(r.bottom() + reach + 3, -1e9, 1e9)))};
}

// ------------------------------------------------------------ page image strokes and fills

// The pen along polylines (device points, closing points included).
void PageStroke(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                std::span<const std::span<const QPointF>> figures) {
  if (pen.style == PenStyle::Null || figures.empty()) return;
  const double r = std::max(1, pen.width) / 2.0;
  int top = INT_MAX, bottom = INT_MIN;
  for (const auto& f : figures) {
    if (f.empty()) continue;
    const auto [t, b] = RowsOf(f, r);
    top = std::min(top, t), bottom = std::max(bottom, b);
  }
  if (Styled(pen)) {
    QPainterPath path;
    for (const auto& f : figures) path.addPolygon(QPolygonF(QList<QPointF>(f.begin(), f.end())));
    d.AddPainter(top, bottom, [path, pen, bkMode, bkColor](QPainter& p) {
      p.setPen(MakeQPen(pen));
      p.setBrush(Qt::NoBrush);
      p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
      p.setBackground(ToQColor(bkColor));
      p.strokePath(path, p.pen());
    });
    return;
  }
  PrinterCanvas::Impl::PageOp* op = d.Add(top, bottom, PrinterCanvas::Impl::OpKind::Stroke);
  if (!op) return;
  op->colour = Opaque(pen.color);
  op->radius = static_cast<float>(r);
  op->flatEnds = pen.flatEnds;
  op->first = static_cast<uint32_t>(d.lines.size());
  for (const auto& f : figures) {
    if (f.empty()) continue;
    d.lines.push_back({static_cast<uint32_t>(d.points.size()), static_cast<uint32_t>(f.size())});
    d.points.insert(d.points.end(), f.begin(), f.end());
  }
  op->count = static_cast<uint32_t>(d.lines.size()) - op->first;
}

void PageStroke(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                std::span<const QPointF> line) {
  PageStroke(d, pen, bkMode, bkColor, std::span<const std::span<const QPointF>>(&line, 1));
}

void PageStrokePath(PrinterCanvas::Impl& d, const Pen& pen, BkMode bkMode, ColorRef bkColor,
                    const QPainterPath& path) {
  if (pen.style == PenStyle::Null || path.isEmpty()) return;
  const QList<QPolygonF> figures = path.toSubpathPolygons();
  std::vector<std::span<const QPointF>> spans;
  spans.reserve(size_t(figures.size()));
  for (const QPolygonF& f : figures) spans.emplace_back(f.constData(), size_t(f.size()));
  PageStroke(d, pen, bkMode, bkColor, spans);
}

// The brush over a path's figures by the rule.
void PageFill(PrinterCanvas::Impl& d, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor,
              const QPainterPath& path) {
  if (brush.style == BrushStyle::Clear || path.isEmpty()) return;
  const bool winding = path.fillRule() == Qt::WindingFill;
  if (brush.style == BrushStyle::Solid) {
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    auto fill = std::make_shared<const detail::PolygonFill>(
        std::span<const QPolygonF>(figures.constData(), size_t(figures.size())), winding);
    if (PrinterCanvas::Impl::PageOp* op = d.Add(fill->Top(), fill->Bottom(), PrinterCanvas::Impl::OpKind::Fill)) {
      op->colour = Opaque(brush.color);
      op->data = d.Keep(std::move(fill));
    }
    return;
  }
  const auto [top, bottom] = RowsOf(path.controlPointRect(), 1);
  d.AddPainter(top, bottom, [path, brush, org, bkMode, bkColor](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrushOrigin(org.x, org.y);
    p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(bkColor));
    p.fillPath(path, MakeQBrush(brush));
  });
}

// The brush over whole pixels l..r-1, t..b-1.
void PageBox(PrinterCanvas::Impl& d, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor, int l, int t,
             int r, int b) {
  if (brush.style == BrushStyle::Clear || r <= l || b <= t) return;
  if (brush.style == BrushStyle::Solid) {
    if (PrinterCanvas::Impl::PageOp* op = d.Add(t, b, PrinterCanvas::Impl::OpKind::Box)) {
      op->colour = Opaque(brush.color);
      op->box = QRect(l, t, r - l, b - t);
    }
    return;
  }
  d.AddPainter(t, b, [l, t, r, b, brush, org, bkMode, bkColor](QPainter& p) {
    p.setBrushOrigin(org.x, org.y);
    p.setBackgroundMode(bkMode == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(bkColor));
    p.fillRect(QRect(l, t, r - l, b - t), MakeQBrush(brush));
  });
}

// Points along an ellipse about (cx, cy) from the parametric angle `start`
// over `sweep` (radians, counter-clockwise on the page), so close that a
// chord's middle lies within a sixteenth of a pixel of the curve; the
// points lie that much outside it, so that the chords straddle the curve
// rather than cut inside it. A whole turn ends where it starts.
void EllipsePoints(double cx, double cy, double rx, double ry, double start, double sweep, std::vector<QPointF>& out) {
  const double r = std::max({std::abs(rx), std::abs(ry), 0.5});
  const double step = 2 * std::acos(std::max(-1.0, 1 - 0.125 / r));
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 1, 8192);
  const double grow = 2 / (1 + std::cos(sweep / n / 2));
  rx *= grow, ry *= grow;
  const double c = std::cos(sweep / n), sn = std::sin(sweep / n);
  double ux = std::cos(start), uy = std::sin(start);
  const size_t first = out.size();
  out.emplace_back(cx + rx * ux, cy - ry * uy);
  for (int i = 1; i <= n; ++i) {
    const double vx = ux * c - uy * sn;
    uy = ux * sn + uy * c;
    ux = vx;
    out.emplace_back(cx + rx * ux, cy - ry * uy);
  }
  if (std::abs(sweep) >= 2 * std::numbers::pi) out.back() = out[first];
}

// A curved figure on the page: its fill from its own points where the
// brush is solid (the painter's path otherwise), then its outline.
void PageCurve(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode, ColorRef bkColor,
               std::vector<QPointF> fill, const std::vector<QPointF>& line, const std::function<QPainterPath()>& path) {
  if (brush.style == BrushStyle::Solid) {
    const QPolygonF figure(QList<QPointF>(fill.begin(), fill.end()));
    auto f = std::make_shared<const detail::PolygonFill>(std::span<const QPolygonF>(&figure, 1), false);
    if (PrinterCanvas::Impl::PageOp* op = d.Add(f->Top(), f->Bottom(), PrinterCanvas::Impl::OpKind::Fill)) {
      op->colour = Opaque(brush.color);
      op->data = d.Keep(std::move(f));
    }
  } else if (brush.style != BrushStyle::Clear) {
    PageFill(d, brush, org, bkMode, bkColor, path());
  }
  PageStroke(d, pen, bkMode, bkColor, std::span<const QPointF>(line));
}

// A chord (the arc and back to its start) or a sector (the arc, the centre
// and back) on the page.
void PageArcShape(PrinterCanvas::Impl& d, const Pen& pen, const Brush& brush, Point org, BkMode bkMode,
                  ColorRef bkColor, const detail::ArcGeom& g, double o, bool pie) {
  std::vector<QPointF> fill, line;
  EllipsePoints(g.cx + 0.5, g.cy + 0.5, g.rx, g.ry, g.parStart, g.parSweep, fill);
  EllipsePoints(g.cx + o, g.cy + o, g.rx, g.ry, g.parStart, g.parSweep, line);
  if (pie) {
    fill.emplace_back(g.cx + 0.5, g.cy + 0.5);
    line.emplace_back(g.cx + o, g.cy + o);
  }
  line.push_back(line.front());
  PageCurve(d, pen, brush, org, bkMode, bkColor, std::move(fill), line,
            [&] { return (pie ? PiePaths(g, o) : ChordPaths(g, o)).fill; });
}

}  // namespace gdi
