// MetafileCanvas: the canvas calls as metafile records, kept with the state
// each was drawn in. This file holds the canvas's own state and scale, the
// record of a drawing call, and the calls of lines, figures, fills, images
// and paths. The clip's outline and the cutting of records to it are in
// metafile_canvas_clip.cpp, text records in metafile_canvas_text.cpp, and
// the writing of the records as a file and their replay in
// metafile_canvas_writer.cpp.
#include "platform/metafile_canvas.h"
#include "platform/metafile_canvas_internal.h"
#include "platform/canvas_geometry.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <optional>
#include <cmath>

namespace gdi {

namespace {

// How many records and points the last picture of this thread held: a
// picture of a hatched selection is hundreds of thousands of two-point
// lines, and the next picture (the same selection copied again, or the
// like) starts with room for as many instead of copying its records over
// while they grow. Room not written is never touched; the hint is bounded.
struct PictureRoom {
  size_t ops = 0, points = 0;
};
thread_local PictureRoom LastPictureRoom;
constexpr size_t kRoomOps = size_t{1} << 20, kRoomPoints = size_t{1} << 21;

}  // namespace

MetafileCanvas::MetafileCanvas(int width, int height, int64_t num, int64_t den)
    : width_(std::clamp(width, 1, kHigh)), height_(std::clamp(height, 1, kHigh)), num_(num), den_(den > 0 ? den : 1),
      fonts_(std::make_unique<FontCache>()) {
  ops_.reserve(std::min(LastPictureRoom.ops, kRoomOps));
  points_.reserve(std::min(LastPictureRoom.points, kRoomPoints));
}

MetafileCanvas::~MetafileCanvas() { LastPictureRoom = {ops_.size(), points_.size()}; }

void MetafileCanvas::SetScale(int64_t num, int64_t den) {
  ClearClip();
  num_ = num;
  den_ = den > 0 ? den : 1;
}

const detail::ResolvedFont& MetafileCanvas::Resolved() { return Resolved(font_, charExtra_); }

const detail::ResolvedFont& MetafileCanvas::Resolved(const Font& font, int extra) {
  for (const std::optional<FontCache::Entry>& e : fonts_->entries)
    if (e && e->extra == extra && e->font == font) return e->rf;
  std::optional<FontCache::Entry>& e = fonts_->entries[fonts_->next];
  fonts_->next = (fonts_->next + 1) % fonts_->entries.size();
  e = FontCache::Entry{font, extra, detail::Resolve(font, false, extra)};
  return e->rf;
}

int MetafileCanvas::S(int64_t v) const { return static_cast<int>(std::clamp<int64_t>(Scale(v), kLow, kHigh)); }

MetafileCanvas::State MetafileCanvas::Current(bool filled) const {
  State st;
  st.pen = pen_;
  st.pen.width = std::clamp(pen_.width, 1, kHigh);
  if (penRule_) st.pen.color = penRule_(pen_.color);
  st.brushColor = brush_.color;
  st.brushStyle = filled ? brush_.style : BrushStyle::Clear;
  st.font = font_;
  st.font.height = S(font_.height);
  st.font.width = S(font_.width);
  st.textColor = textColor_;
  st.bkColor = bkColor_;
  st.bkMode = bkMode_;
  st.fillMode = fillMode_;
  return st;
}

// Records come in long runs of one state, or go back and forth between a
// few (a condensed text's two fonts, a column's turned marks): a state is
// kept anew only when none of the last few is the same.
MetafileCanvas::Op MetafileCanvas::Start(OpKind k, const State& st) {
  constexpr size_t kLookBack = 8;
  size_t index = states_.size();
  for (size_t back = 1; back <= std::min(kLookBack, states_.size()); ++back)
    if (states_[states_.size() - back] == st) {
      index = states_.size() - back;
      break;
    }
  if (index == states_.size()) states_.push_back(st);
  Op op;
  op.kind = k;
  op.state = static_cast<uint32_t>(index);
  op.first = static_cast<uint32_t>(points_.size());
  op.firstCount = static_cast<uint32_t>(counts_.size());
  return op;
}

MetafileCanvas::Op MetafileCanvas::Start(OpKind k, bool filled) { return Start(k, Current(filled)); }

// A record takes the points and counts added since it was started.
void MetafileCanvas::Emit(Op op) {
  op.count = static_cast<uint32_t>(points_.size() - op.first);
  op.polygons = static_cast<uint32_t>(counts_.size() - op.firstCount);
  ops_.push_back(op);
}

void MetafileCanvas::Drop(const Op& op) {
  points_.resize(op.first);
  counts_.resize(op.firstCount);
}

void MetafileCanvas::AddRounded(const QPolygonF& poly) {
  for (const QPointF& pt : poly)
    points_.push_back({std::clamp(static_cast<int>(std::lround(pt.x())), kLow, kHigh),
                       std::clamp(static_cast<int>(std::lround(pt.y())), kLow, kHigh)});
}

QPainterPath MetafileCanvas::ToDevice(const QPainterPath& input) const {
  const double f = static_cast<double>(num_) / static_cast<double>(den_);
  return QTransform::fromScale(f, f).map(input);
}

// Segments of a path's outline inside the clip, each as a two-point line.
// An outline under a clip becomes thousands of records: the clip boxes and
// the record's state are worked out once, not per segment.
QPainterPath MetafileCanvas::Scratch(const std::function<void()>& add) {
  const QPainterPath keptPath = path_;
  const PathState keptState = pathState_;
  const bool keptOpen = pathFigureOpen_;
  const Point keptCur = cur_;
  PathBegin();
  add();
  PathEnd();
  QPainterPath out = TakePath();
  path_ = keptPath;
  pathState_ = keptState;
  pathFigureOpen_ = keptOpen;
  cur_ = keptCur;
  return out;
}

void MetafileCanvas::MoveTo(int x, int y) {
  if (PathOpen()) PathMoveTo(x, y);
  cur_ = {x, y};
}

void MetafileCanvas::LineTo(int x, int y) {
  const Point from = cur_;
  // The path's line starts at the current point: move it only after.
  if (PathOpen()) {
    PathLineTo(x, y);
    cur_ = {x, y};
    return;
  }
  cur_ = {x, y};
  if (pen_.style == PenStyle::Null) return;
  if (Cuts(from.x, from.y, x, y)) {
    // A hatch under a character's outline is thousands of such lines: one
    // line is cut without a path of its own made for it.
    if (clipIsPath_ && (from.x != x || from.y != y)) {
      ClipEdges();
      const Op proto = Start(OpKind::Polyline, false);
      const double f = static_cast<double>(num_) / static_cast<double>(den_);
      if (num_ == den_) return ClipSegmentToPath(QPointF(from.x, from.y), QPointF(x, y), proto);
      return ClipSegmentToPath(QPointF(from.x * f, from.y * f), QPointF(x * f, y * f), proto);
    }
    QPainterPath p(QPointF(from.x, from.y));
    p.lineTo(x, y);
    return StrokeClipped(ToDevice(p));
  }
  const Point a = P(from.x, from.y), b = P(x, y);
  // A line that goes on from where the last record's line ended, drawn the
  // same way, joins it: one polyline instead of a record per line. A solid
  // pen that copies draws the same pixels either way (each line leaves its
  // end pixel to the next).
  if (!ops_.empty() && pen_.style == PenStyle::Solid && pen_.mode == PenMode::Copy) {
    Op& last = ops_.back();
    if (last.kind == OpKind::Polyline && last.count >= 2 && last.count < 32000 &&
        last.first + last.count == points_.size() && points_.back() == a && states_[last.state] == Current(false)) {
      Add(b);
      ++last.count;
      return;
    }
  }
  Op op = Start(OpKind::Polyline, false);
  Add(a);
  Add(b);
  Emit(op);
}

void MetafileCanvas::Polyline(std::span<const Point> pts) {
  if (pts.empty()) return;
  if (PathOpen()) return PathPolyline(pts);
  if (pen_.style == PenStyle::Null || pts.size() < 2) return;
  if (Cuts(pts)) {
    QPainterPath p(QPointF(pts[0].x, pts[0].y));
    for (size_t i = 1; i < pts.size(); ++i) p.lineTo(pts[i].x, pts[i].y);
    return StrokeClipped(ToDevice(p));
  }
  // The count is a 16-bit word: long lines go in pieces that share ends.
  for (size_t at = 0; at + 1 < pts.size(); at += 32000) {
    Op op = Start(OpKind::Polyline, false);
    for (size_t i = at; i < std::min(pts.size(), at + 32001); ++i) Add(P(pts[i].x, pts[i].y));
    Emit(op);
  }
}

void MetafileCanvas::PolyBezier(std::span<const Point> pts) {
  if (pts.size() < 4) return;
  if (PathOpen()) return PathPolyBezier(pts);
  QPainterPath p(QPointF(pts[0].x, pts[0].y));
  for (size_t i = 1; i + 2 < pts.size(); i += 3)
    p.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
  cur_ = pts.back();
  if (pen_.style == PenStyle::Null) return;
  if (Cuts(pts)) return StrokeClipped(ToDevice(p));
  for (const QPolygonF& poly : ToDevice(p).toSubpathPolygons()) {
    Op op = Start(OpKind::Polyline, false);
    AddRounded(poly);
    Emit(op);
  }
}

void MetafileCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
  if (pen_.style == PenStyle::Null) return;
  if (Cuts(l, t, r, b)) {
    QPainterPath p = Scratch([&] { PathArc(ArcKind::Arc, l, t, r, b, xs, ys, xe, ye); });
    return StrokeClipped(ToDevice(p));
  }
  const int extra[4] = {xs, ys, xe, ye};
  Shape(OpKind::Arc, {}, l, t, r, b, extra);
}

void MetafileCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  const Rect n = detail::Normalized(l, t, r, b);
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  if (PathOpen()) {
    PathArc(ArcKind::ArcTo, l, t, r, b, xs, ys, xe, ye);
  } else {
    LineTo(static_cast<int>(std::lround(g.start.x())), static_cast<int>(std::lround(g.start.y())));
    Arc(l, t, r, b, xs, ys, xe, ye);
  }
  cur_ = {static_cast<int>(std::lround(g.end.x())), static_cast<int>(std::lround(g.end.y()))};
}

void MetafileCanvas::Polygon(std::span<const Point> pts) {
  if (pts.empty()) return;
  if (PathOpen()) return PathPolygon(pts);
  if (Cuts(pts)) {
    QPainterPath p = Scratch([&] { PathPolygon(pts); });
    return FillClipped(ToDevice(p), true);
  }
  Op op = Start(OpKind::Polygon, true);
  for (const Point& p : pts) Add(P(p.x, p.y));
  Emit(op);
}

void MetafileCanvas::Rectangle(int l, int t, int r, int b) {
  if (PathOpen()) return PathRectangle(l, t, r, b);
  Shape(OpKind::Rectangle, Cuts(l, t, r, b) ? Scratch([&] { PathRectangle(l, t, r, b); }) : QPainterPath(), l, t,
        r, b, nullptr);
}

void MetafileCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) {
  if (PathOpen()) return PathRoundRect(l, t, r, b, ew, eh);
  const int extra[4] = {ew, eh, 0, 0};
  Shape(OpKind::RoundRect, Cuts(l, t, r, b) ? Scratch([&] { PathRoundRect(l, t, r, b, ew, eh); }) : QPainterPath(),
        l, t, r, b, extra);
}

void MetafileCanvas::Ellipse(int l, int t, int r, int b) {
  if (PathOpen()) return PathEllipse(l, t, r, b);
  Shape(OpKind::Ellipse, Cuts(l, t, r, b) ? Scratch([&] { PathEllipse(l, t, r, b); }) : QPainterPath(), l, t, r,
        b, nullptr);
}

void MetafileCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
  const int extra[4] = {xs, ys, xe, ye};
  Shape(OpKind::Chord,
        Cuts(l, t, r, b) ? Scratch([&] { PathArc(ArcKind::Chord, l, t, r, b, xs, ys, xe, ye); })
                 : QPainterPath(),
        l, t, r, b, extra);
}

void MetafileCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  if (PathOpen()) return PathArc(ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
  const int extra[4] = {xs, ys, xe, ye};
  Shape(OpKind::Pie,
        Cuts(l, t, r, b) ? Scratch([&] { PathArc(ArcKind::Pie, l, t, r, b, xs, ys, xe, ye); })
                 : QPainterPath(),
        l, t, r, b, extra);
}

void MetafileCanvas::FillRect(const Rect& rc) {
  const Pen kept = pen_;
  pen_.style = PenStyle::Null;
  // The pen-less rectangle of the format leaves its right and bottom
  // edges out, as a filled rectangle does.
  Rectangle(rc.left, rc.top, rc.right + 1, rc.bottom + 1);
  pen_ = kept;
}

void MetafileCanvas::FrameRect(const Rect& rc) {
  const Pen kept = pen_;
  pen_ = Pen{brush_.color, 1, PenStyle::Solid, kept.mode};
  const Point pts[5] = {{rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.right - 1, rc.bottom - 1},
                        {rc.left, rc.bottom - 1}, {rc.left, rc.top}};
  Polyline(pts);
  pen_ = kept;
}

void MetafileCanvas::SetPixel(int x, int y, ColorRef c) {
  if (clipped_ && !ClipRegion().Contains(x, y)) return;
  Op op = Start(OpKind::Pixel, false);
  op.a[0] = S(x), op.a[1] = S(y), op.a[2] = static_cast<int>(c & 0xFFFFFF);
  Emit(std::move(op));
}

ColorRef MetafileCanvas::GetPixel(int, int) const { return kInvalidColor; }

void MetafileCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef>) {
  if (image.isNull()) return;
  Op op = Start(OpKind::Image, false);
  op.a[0] = S(rc.left), op.a[1] = S(rc.top), op.a[2] = S(rc.right), op.a[3] = S(rc.bottom);
  op.item = static_cast<uint32_t>(images_.size());
  images_.push_back(image);
  Emit(std::move(op));
}

void MetafileCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) {
  StretchDraw(dst, image.copy(src.left, src.top, src.Width(), src.Height()));
}

void MetafileCanvas::BeginPath() { PathBegin(); }
void MetafileCanvas::CloseFigure() { PathCloseFigure(); }
void MetafileCanvas::EndPath() { PathEnd(); }
void MetafileCanvas::AbortPath() { PathAbort(); }

void MetafileCanvas::FillPath() {
  const QPainterPath input = TakePath();
  const QPainterPath p = ToDevice(input);
  const Pen kept = pen_;
  pen_.style = PenStyle::Null;
  if (Cuts(input) || brush_.style == BrushStyle::Pattern) {
    FillClipped(p, false);
  } else if (brush_.style != BrushStyle::Clear) {
    QPainterPath q = p;
    q.setFillRule(Qt::OddEvenFill);
    State st = Current(true);
    st.fillMode = FillMode::Alternate;
    FillFigures(q, st);
  }
  pen_ = kept;
}

void MetafileCanvas::StrokePath() {
  const QPainterPath input = TakePath();
  const QPainterPath p = ToDevice(input);
  if (pen_.style == PenStyle::Null) return;
  if (Cuts(input)) return StrokeClipped(p);
  for (const QPolygonF& poly : p.toSubpathPolygons()) {
    Op op = Start(OpKind::Polyline, false);
    AddRounded(poly);
    if (points_.size() - op.first >= 2) Emit(op);
    else Drop(op);
  }
}

void MetafileCanvas::StrokeAndFillPath() {
  const QPainterPath input = TakePath();
  const QPainterPath p = ToDevice(input);
  if (Cuts(input) || brush_.style == BrushStyle::Pattern) return FillClipped(p, true);
  State st = Current(true);
  st.fillMode = FillMode::Alternate;
  FillFigures(p, st);
}

Region MetafileCanvas::PathToRegion() { return Region::FromPath(TakePath()); }

}  // namespace gdi
