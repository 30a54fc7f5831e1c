#include "platform/metafile_canvas.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "platform/canvas_geometry.h"
#include "platform/sjis.h"

namespace gdi {
namespace {

constexpr int kLow = -32768, kHigh = 32767;

// Record functions of the format.
enum : uint16_t {
  kEof = 0x0000, kSetBkColor = 0x0201, kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetRop2 = 0x0104,
  kSetPolyFillMode = 0x0106, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
  kSetTextAlign = 0x012E, kSelectObject = 0x012D, kDeleteObject = 0x01F0, kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC, kCreateFont = 0x02FB, kPolyline = 0x0325, kPolygon = 0x0324, kPolyPolygon = 0x0538,
  kRectangle = 0x041B, kRoundRect = 0x061C, kEllipse = 0x0418, kArc = 0x0817, kChord = 0x0830, kPie = 0x081A,
  kTextOut = 0x0521, kExtTextOut = 0x0A32, kSetPixel = 0x041F, kStretchDib = 0x0F43,
};

// The longest text record: the most bytes a TextOut takes at once.
constexpr size_t kLongestRun = 8192;

// One character as TextOut is given it: a single byte, or a lead byte and
// the byte after it.
bool OneCharacter(std::string_view t) {
  const auto lead = [&] { return sjis::IsLeadByte(static_cast<unsigned char>(t[0])); };
  return t.size() == 1 ? !lead() : t.size() == 2 && lead();
}

// The unit steps along a font's baseline and down its column (the baseline
// turned a right angle clockwise) in metafile coordinates, y down, for an
// escapement in tenths of a degree counter-clockwise; whole numbers for
// the four right angles.
struct Flow {
  double alongX = 1, alongY = 0, downX = 0, downY = 1;
  bool exact = true;
};
Flow FlowOf(int escapement) {
  const int e = ((escapement % 3600) + 3600) % 3600;
  double c = 0, s = 0;
  switch (e) {
    case 0: c = 1; break;
    case 900: s = 1; break;
    case 1800: c = -1; break;
    case 2700: s = -1; break;
    default:
      c = std::cos(e * std::numbers::pi / 1800.0);
      s = std::sin(e * std::numbers::pi / 1800.0);
  }
  return Flow{c, -s, s, c, e % 900 == 0};
}

// The offset of a point `d` units on from a run's first character.
Point Reach(const Flow& f, MetafileCanvas::TextFlow flow, double d) {
  const bool along = flow == MetafileCanvas::TextFlow::Along;
  return Point{static_cast<int>(std::nearbyint(d * (along ? f.alongX : f.downX))),
               static_cast<int>(std::nearbyint(d * (along ? f.alongY : f.downY)))};
}

// Little-endian words into a byte string. A picture of a sheet holds tens
// of thousands of records: std::string keeps a record's few parameter bytes
// inline, with no allocation of their own.
class Writer {
 public:
  void W16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, kLow, 65535)))); }
  void U16(uint16_t u) {
    const char two[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    b_.append(two, 2);
  }
  void U32(uint32_t u) {
    U16(static_cast<uint16_t>(u & 0xFFFF));
    U16(static_cast<uint16_t>(u >> 16));
  }
  void Bytes(const char* p, size_t n) { b_.append(p, n); }
  std::string& B() { return b_; }

 private:
  std::string b_;
};

// The records (each its size in words, function, parameters) written
// straight into the file's bytes after room for its two headers, which go
// in front at the end: the file is held once, not also as its body.
class Records {
 public:
  static constexpr qsizetype kHeaderBytes = 22 + 18;  // placeable and metafile headers
  explicit Records(size_t expected) {
    file_.reserve(kHeaderBytes + static_cast<qsizetype>(expected));
    file_.resize(kHeaderBytes);
  }
  void Add(uint16_t fn, const std::string& params) {
    const uint32_t words = 3 + static_cast<uint32_t>(params.size() / 2);
    const char head[6] = {static_cast<char>(words & 0xFF), static_cast<char>((words >> 8) & 0xFF),
                          static_cast<char>((words >> 16) & 0xFF), static_cast<char>(words >> 24),
                          static_cast<char>(fn & 0xFF), static_cast<char>(fn >> 8)};
    file_.append(head, 6);
    file_.append(params.data(), static_cast<qsizetype>(params.size()));
    maxRecord_ = std::max(maxRecord_, words);
  }
  size_t BodyBytes() const { return static_cast<size_t>(file_.size() - kHeaderBytes); }
  uint32_t MaxRecord() const { return maxRecord_; }
  QByteArray Finish(const std::string& headers) {
    std::memcpy(file_.data(), headers.data(), std::min<size_t>(headers.size(), kHeaderBytes));
    return std::move(file_);
  }

 private:
  QByteArray file_;
  uint32_t maxRecord_ = 3;
};

struct Params {
  Writer w;
  Params& I(int v) { w.W16(v); return *this; }
  Params& C(ColorRef c) { w.U32(c & 0xFFFFFF); return *this; }
  Params& D(uint32_t v) { w.U32(v); return *this; }
  std::string& B() { return w.B(); }
};

uint16_t PenStyleCode(PenStyle s) {
  switch (s) {
    case PenStyle::Dash: return 1;
    case PenStyle::Dot: return 2;
    case PenStyle::DashDot: return 3;
    case PenStyle::DashDotDot: return 4;
    case PenStyle::Null: return 5;
    default: return 0;
  }
}

// The state the writer has put into the metafile, so that an object is
// made only when a record needs a different one. Object indexes are the
// lowest free slots, as the format's object table hands them out.
class ObjectTable {
 public:
  int Take() {
    for (size_t i = 0; i < used_.size(); ++i)
      if (!used_[i]) return used_[i] = true, static_cast<int>(i);
    used_.push_back(true);
    return static_cast<int>(used_.size() - 1);
  }
  void Free(int i) {
    if (i >= 0 && static_cast<size_t>(i) < used_.size()) used_[static_cast<size_t>(i)] = false;
  }
  int Size() const { return static_cast<int>(used_.size()); }

 private:
  std::vector<bool> used_;
};

constexpr uint8_t kAnsiCharset = 0, kDefaultCharset = 1, kShiftJisCharset = 128;

uint8_t FileCharset(uint8_t charset) {
  return charset == kAnsiCharset || charset == kDefaultCharset ? kShiftJisCharset : charset;
}

std::string DibOf(const QImage& src) {
  const QImage img = src.convertToFormat(QImage::Format_RGB888);
  const int w = img.width(), h = img.height();
  const int stride = (w * 3 + 3) / 4 * 4;
  Writer d;
  d.U32(40);
  d.U32(static_cast<uint32_t>(w));
  d.U32(static_cast<uint32_t>(h));
  d.U16(1);
  d.U16(24);
  d.U32(0);
  d.U32(static_cast<uint32_t>(stride * h));
  d.U32(0), d.U32(0), d.U32(0), d.U32(0);
  std::string row(static_cast<size_t>(stride), '\0');
  for (int y = h - 1; y >= 0; --y) {
    const uchar* s = img.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      row[x * 3] = static_cast<char>(s[x * 3 + 2]);
      row[x * 3 + 1] = static_cast<char>(s[x * 3 + 1]);
      row[x * 3 + 2] = static_cast<char>(s[x * 3]);
    }
    d.Bytes(row.data(), row.size());
  }
  return d.B();
}

}  // namespace

struct MetafileCanvas::FontCache {
  struct Entry {
    Font font;
    int extra = 0;
    detail::ResolvedFont rf;
  };
  std::array<std::optional<Entry>, 8> entries;
  size_t next = 0;
};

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
void MetafileCanvas::StrokeClipped(const QPainterPath& devicePath) {
  const QList<QPolygonF> lines = devicePath.toSubpathPolygons();
  if (lines.isEmpty()) return;
  if (clipIsPath_) return StrokeClippedToPath(lines);
  const double f = static_cast<double>(num_) / static_cast<double>(den_);
  std::vector<QRectF> boxes;
  boxes.reserve(static_cast<size_t>(clip_.Q().rectCount()));
  for (const QRect& r : clip_.Q()) boxes.emplace_back(r.left() * f, r.top() * f, r.width() * f, r.height() * f);
  const Op proto = Start(OpKind::Polyline, false);
  const auto point = [](const QPointF& p) {
    return Point{std::clamp(static_cast<int>(std::lround(p.x())), kLow, kHigh),
                 std::clamp(static_cast<int>(std::lround(p.y())), kLow, kHigh)};
  };
  for (const QPolygonF& poly : lines)
    for (int i = 0; i + 1 < poly.size(); ++i) {
      // A segment clipped against each clip rectangle (they do not overlap).
      const QLineF line(poly[i], poly[i + 1]);
      for (const QRectF& box : boxes) {
        // Liang-Barsky.
        double t0 = 0, t1 = 1;
        const double dx = line.dx(), dy = line.dy();
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
                             box.bottom() - line.y1()};
        bool out = false;
        for (int k = 0; k < 4 && !out; ++k) {
          if (p[k] == 0) {
            if (q[k] < 0) out = true;
          } else {
            const double t = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
          }
        }
        if (out || t0 > t1) continue;
        Op op = proto;
        op.first = static_cast<uint32_t>(points_.size());
        Add(point(line.pointAt(t0)));
        Add(point(line.pointAt(t1)));
        Emit(op);
      }
    }
}

// The edges of the path clip's figures in metafile coordinates, each
// figure closed, as the even-odd fill closes it.
const std::vector<MetafileCanvas::Edge>& MetafileCanvas::ClipEdges() {
  if (clipEdgesStale_) {
    clipEdges_.clear();
    for (const QPolygonF& f : ClipDev().toSubpathPolygons())
      for (qsizetype i = 0; i < f.size(); ++i) {
        const QPointF& a = f[i];
        const QPointF& b = f[(i + 1) % f.size()];
        if (a != b) clipEdges_.push_back({a.x(), a.y(), b.x(), b.y()});
      }
    clipEdgeBox_ = ClipDev().boundingRect();
    const size_t bands = std::clamp<size_t>(clipEdges_.size() / 8, 1, 256);
    clipBandScale_ = clipEdgeBox_.height() > 0 ? static_cast<double>(bands) / clipEdgeBox_.height() : 0;
    clipBands_.assign(bands, {});
    for (size_t k = 0; k < clipEdges_.size(); ++k) {
      const Edge& e = clipEdges_[k];
      const int b0 = ClipBand(std::min(e.y1, e.y2)), b1 = ClipBand(std::max(e.y1, e.y2));
      for (int b = b0; b <= b1; ++b) clipBands_[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(k));
    }
    clipEdgeSeen_.assign(clipEdges_.size(), 0);
    clipEdgeVisit_ = 0;
    clipEdgesStale_ = false;
  }
  return clipEdges_;
}

// The band of height y; monotone in y, so an edge over [y0, y1] is listed
// in the band of every y between.
int MetafileCanvas::ClipBand(double y) const {
  const double b = std::floor((y - clipEdgeBox_.top()) * clipBandScale_);
  const int last = static_cast<int>(clipBands_.size()) - 1;
  if (!(b > 0)) return 0;
  return b >= last ? last : static_cast<int>(b);
}

// Even-odd: the edges a ray to the right crosses. Only an edge whose height
// holds p's crosses it, and such an edge is listed in p's band.
bool MetafileCanvas::InsideClipPath(const QPointF& p) const {
  bool inside = false;
  if (clipBands_.empty()) return inside;
  for (const uint32_t k : clipBands_[static_cast<size_t>(ClipBand(p.y()))]) {
    const Edge& e = clipEdges_[k];
    if ((e.y1 > p.y()) != (e.y2 > p.y()) && p.x() < e.x1 + (p.y() - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1))
      inside = !inside;
  }
  return inside;
}

// Under a path clip each segment is cut where it crosses the outline; the
// pieces whose middles lie inside are kept, those that meet as one line.
void MetafileCanvas::StrokeClippedToPath(const QList<QPolygonF>& lines) {
  ClipEdges();
  const Op proto = Start(OpKind::Polyline, false);
  for (const QPolygonF& poly : lines)
    for (int i = 0; i + 1 < poly.size(); ++i) ClipSegmentToPath(poly[i], poly[i + 1], proto);
}

void MetafileCanvas::ClipSegmentToPath(const QPointF& a, const QPointF& b, const Op& proto) {
  const std::vector<Edge>& edges = clipEdges_;
  const QRectF box = clipEdgeBox_;
  const auto point = [](const QPointF& p) {
    return Point{std::clamp(static_cast<int>(std::lround(p.x())), kLow, kHigh),
                 std::clamp(static_cast<int>(std::lround(p.y())), kLow, kHigh)};
  };
  const double l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
  const double t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
  if (r < box.left() || l > box.right() || btm < box.top() || t > box.bottom()) return;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // Each cut with whether it crosses its edge clear of the edge's ends.
  std::vector<std::pair<double, bool>>& cuts = clipCuts_;
  cuts.assign({{0.0, false}, {1.0, false}});
  // The edges of the bands the segment's height meets, each once.
  if (++clipEdgeVisit_ == 0) {
    std::fill(clipEdgeSeen_.begin(), clipEdgeSeen_.end(), 0);
    clipEdgeVisit_ = 1;
  }
  const int b0 = ClipBand(t), b1 = ClipBand(btm);
  for (int band = b0; band <= b1; ++band)
    for (const uint32_t k : clipBands_[static_cast<size_t>(band)]) {
      if (clipEdgeSeen_[k] == clipEdgeVisit_) continue;
      clipEdgeSeen_[k] = clipEdgeVisit_;
      const Edge& e = edges[k];
      if (std::max(e.x1, e.x2) < l || std::min(e.x1, e.x2) > r || std::max(e.y1, e.y2) < t ||
          std::min(e.y1, e.y2) > btm)
        continue;
      const double ex = e.x2 - e.x1, ey = e.y2 - e.y1, den = dx * ey - dy * ex;
      if (den == 0) continue;  // parallel: the pieces' middles decide
      const double wx = e.x1 - a.x(), wy = e.y1 - a.y();
      const double s = (wx * ey - wy * ex) / den, u = (wx * dy - wy * dx) / den;
      if (s > 0 && s < 1 && u >= 0 && u <= 1) cuts.emplace_back(s, u > 1e-9 && u < 1 - 1e-9);
    }
  std::sort(cuts.begin(), cuts.end());
  const QLineF line(a, b);
  const auto keep = [&](double from, double to) {
    const Point p0 = point(line.pointAt(from)), p1 = point(line.pointAt(to));
    if (p0 == p1) return;  // a line to its own start draws nothing
    Op op = proto;
    op.first = static_cast<uint32_t>(points_.size());
    Add(p0);
    Add(p1);
    Emit(op);
  };
  // A middle outside the outline's box is outside the outline: no edge is
  // at its height, or it lies left of every edge there, which the ray then
  // crosses an even number of times.
  const auto inside = [&](const QPointF& p) {
    if (p.x() < box.left() || p.x() > box.right() || p.y() < box.top() || p.y() > box.bottom()) return false;
    return InsideClipPath(p);
  };
  // Across a cut clear of its edge's ends, with no other cut near it, the
  // piece after is inside exactly when the piece before is not; elsewhere
  // (a vertex, edges that meet or lie on each other) its middle is tested.
  double from = -1;
  int before = -1;  // the piece before: 1 inside, 0 outside, -1 not known
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double t0 = cuts[k].first, t1 = cuts[k + 1].first;
    if (t1 - t0 < 1e-12) {
      before = -1;
      continue;
    }
    const bool flips = before >= 0 && cuts[k].second && k >= 1 && t0 - cuts[k - 1].first > 1e-9 && t1 - t0 > 1e-9;
    const bool in = flips ? before == 0 : inside(line.pointAt((t0 + t1) / 2));
    before = in ? 1 : 0;
    if (in && from < 0) from = t0;
    if (!in && from >= 0) {
      keep(from, t0);
      from = -1;
    }
  }
  if (from >= 0) keep(from, 1);
}

void MetafileCanvas::FillClipped(const QPainterPath& devicePath, bool outline) {
  QPainterPath p = devicePath;
  p.setFillRule(fillMode_ == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  if (brush_.style == BrushStyle::Pattern) {
    PatternFill(p);
  } else if (brush_.style != BrushStyle::Clear) {
    const QPainterPath inside = p.intersected(ClipDev());
    const QList<QPolygonF> polys = inside.toFillPolygons();
    if (!polys.isEmpty()) {
      State st = Current(true);
      st.pen.style = PenStyle::Null;
      Op op = Start(OpKind::PolyPolygon, st);
      for (const QPolygonF& poly : polys) {
        AddRounded(poly);
        counts_.push_back(static_cast<int>(poly.size()));
      }
      Emit(op);
    }
  }
  if (outline && pen_.style != PenStyle::Null) StrokeClipped(devicePath);
}

// The figures of a path (metafile coordinates) as one PolyPolygon record
// drawn in `st`; none when no figure has an inside.
void MetafileCanvas::FillFigures(const QPainterPath& devicePath, const State& st) {
  Op op = Start(OpKind::PolyPolygon, st);
  for (const QPolygonF& poly : devicePath.toSubpathPolygons()) {
    if (poly.size() < 3) continue;
    AddRounded(poly);
    counts_.push_back(static_cast<int>(poly.size()));
  }
  if (counts_.size() > op.firstCount) Emit(op);
  else Drop(op);
}

// The format's pattern brushes have no brush origin (there is no
// SetBrushOrgEx record), and readers show them in ways of their own, some
// as one flat colour. So the region the fill covers is written as images
// of the tiled pattern, one a rectangle of equal rows: a pixel of the
// picture shows the pattern's pixel of the input point it stands for,
// counted from the brush origin, as the screen tiles it.
// A fill larger than kPatternPixels (a picture of 4,096 x 4,096 units) is
// written in the brush's colour instead: its images would hold
// hundreds of megabytes.
void MetafileCanvas::PatternFill(const QPainterPath& devicePath) {
  constexpr int64_t kPatternPixels = int64_t{4096} * 4096;
  const QImage& pattern = brush_.pattern;
  const QRect bounds = devicePath.boundingRect().toAlignedRect().intersected(QRect(0, 0, width_, height_));
  if (pattern.isNull() || bounds.isEmpty()) return;
  if (int64_t{bounds.width()} * bounds.height() > kPatternPixels) {
    const Brush kept = brush_;
    brush_.style = BrushStyle::Solid;
    if (clipped_) {
      FillClipped(devicePath, false);
    } else {
      State st = Current(true);
      st.pen.style = PenStyle::Null;
      st.fillMode = devicePath.fillRule() == Qt::WindingFill ? FillMode::Winding : FillMode::Alternate;
      FillFigures(devicePath, st);
    }
    brush_ = kept;
    return;
  }
  // The pixels the fill covers, as an aliased fill of the path marks them.
  QImage mask(bounds.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter m(&mask);
    m.translate(-bounds.left(), -bounds.top());
    if (clipped_) m.setClipPath(ClipDev());
    m.fillPath(devicePath, Qt::white);
  }
  const QImage tile = pattern.convertToFormat(QImage::Format_RGB32);
  const int pw = tile.width(), ph = tile.height();
  const auto inputOf = [&](int v) {  // the input coordinate of a picture pixel
    const int64_t n = int64_t{v} * den_;
    return n >= 0 ? n / num_ : -((-n + num_ - 1) / num_);
  };
  const auto phase = [](int64_t v, int period) { return static_cast<int>((v % period + period) % period); };
  const Point org = BrushOrg();
  const auto runsOf = [&](int y) {
    std::vector<std::pair<int, int>> runs;
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < mask.width();) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < mask.width() && row[x]) ++x;
      runs.emplace_back(from, x);
    }
    return runs;
  };
  for (int y = 0; y < mask.height();) {
    const std::vector<std::pair<int, int>> runs = runsOf(y);
    int end = y + 1;
    while (end < mask.height() && runsOf(end) == runs) ++end;
    for (const auto& [x0, x1] : runs) {
      QImage strip(x1 - x0, end - y, QImage::Format_RGB32);
      for (int j = 0; j < strip.height(); ++j) {
        const QRgb* src = reinterpret_cast<const QRgb*>(
            tile.constScanLine(phase(inputOf(bounds.top() + y + j) - org.y, ph)));
        QRgb* out = reinterpret_cast<QRgb*>(strip.scanLine(j));
        for (int i = 0; i < strip.width(); ++i) out[i] = src[phase(inputOf(bounds.left() + x0 + i) - org.x, pw)];
      }
      Op op = Start(OpKind::Image, false);
      op.a[0] = bounds.left() + x0, op.a[1] = bounds.top() + y;
      op.a[2] = bounds.left() + x1, op.a[3] = bounds.top() + end;
      op.item = static_cast<uint32_t>(images_.size());
      images_.push_back(std::move(strip));
      Emit(std::move(op));
    }
    y = end;
  }
}

// Whether a shape with these bounds (input coordinates) has to be cut:
// only when some of it lies outside the clip. A shape wholly inside one of
// the clip's rectangles is written whole, as without a clip: the clip
// would take nothing away. (A clip that covers the picture, as one left
// after a hatched text, would otherwise break every later outline into
// two-point lines.)
bool MetafileCanvas::Cuts(double l, double t, double r, double b) const {
  if (!clipped_) return false;
  if (clipIsPath_) return true;  // an outline holds no rectangle to test against
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // The edges count as inside, as they do for the cutting.
  const auto in = [&](const QRect& c) {
    return l >= c.left() && t >= c.top() && r <= c.left() + c.width() && b <= c.top() + c.height();
  };
  const QRegion& q = clip_.Q();
  if (q.isEmpty() || !in(q.boundingRect())) return true;
  if (q.rectCount() == 1) return false;
  for (const QRect& c : q)
    if (in(c)) return false;
  return true;
}

bool MetafileCanvas::Cuts(std::span<const Point> pts) const {
  if (!clipped_ || pts.empty()) return false;
  int l = pts[0].x, r = l, t = pts[0].y, b = t;
  for (const Point& p : pts) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  return Cuts(l, t, r, b);
}

bool MetafileCanvas::Cuts(const QPainterPath& input) const {
  if (!clipped_) return false;
  const QRectF r = input.controlPointRect();
  return Cuts(r.left(), r.top(), r.right(), r.bottom());
}

// A closed shape: its own record unless the clip cuts it, then its clipped polygons.
void MetafileCanvas::Shape(OpKind k, const QPainterPath& inputPath, int l, int t, int r, int b, const int* extra) {
  if (Cuts(l, t, r, b)) {
    FillClipped(ToDevice(inputPath), true);
    return;
  }
  Op op = Start(k, k != OpKind::Arc);
  op.a[0] = S(l), op.a[1] = S(t), op.a[2] = S(r), op.a[3] = S(b);
  if (extra)
    for (int i = 0; i < 4; ++i) op.a[4 + i] = S(extra[i]);
  Emit(std::move(op));
}

// A path made by the canvas's own path helpers, the open one kept aside.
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

void MetafileCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (cp932.empty()) return;
  if (clipped_ && !ClipRegion().Contains(x, y)) return;
  // A text that starts beyond what the picture can show is left out: past
  // the reach of its 16-bit coordinates (held at the edge it would show
  // there), or, unturned, past its right or bottom edge. A long text would
  // otherwise make a record of every character of it.
  const int64_t X = Scale(x), Y = Scale(y);
  if (X < kLow || X > kHigh || Y < kLow || Y > kHigh) return;
  if (font_.escapement == 0 && (X >= width_ || Y >= height_)) return;
  const Point at = P(x, y);
  const State st = Current(false);
  if (!textEnded_ && JoinText(at, cp932, st)) return;
  textEnded_ = false;
  const std::string_view text = cp932.substr(0, 32000);
  const size_t first = textBytes_.Reserve(text.size());
  if (first + text.size() > UINT32_MAX) return;  // past what a record can name
  Op op = Start(OpKind::Text, st);
  op.a[0] = at.x, op.a[1] = at.y;
  op.item = static_cast<uint32_t>(runs_.size());
  TextRun run{static_cast<uint32_t>(first), static_cast<uint32_t>(text.size()), 0, 0, 0, TextFlow::Whole};
  // A text of several characters is written with the steps between them,
  // as the font at the picture's size places them: a reader lays out a
  // plain text in a face of its own, at its own widths (and stretches it),
  // so a cell's text would run over its neighbour's or out of its cell.
  std::vector<uint16_t> steps;
  if (CharacterSteps(text, st, steps)) {
    const size_t firstStep = steps_.Reserve(steps.size());
    if (firstStep + steps.size() <= UINT32_MAX) {
      run.firstStep = static_cast<uint32_t>(firstStep);
      run.steps = static_cast<uint32_t>(steps.size());
      for (uint16_t v : steps) run.reach += v;
      run.flow = TextFlow::Along;
      steps_.Append(steps.data(), steps.size());
    }
  }
  runs_.push_back(run);
  textBytes_.Append(text.data(), text.size());
  Emit(op);
}

bool MetafileCanvas::CharacterSteps(std::string_view text, const State& st, std::vector<uint16_t>& steps) {
  if (text.size() > kLongestRun || OneCharacter(text)) return false;
  // The advances of the font that the record names, with the character
  // extra at the picture's size.
  const QFontMetricsF fm(Resolved(st.font, S(charExtra_)).qfont);
  double along = 0;
  int64_t reached = 0;
  for (size_t b = 0; b < text.size();) {
    const size_t len = sjis::IsLeadByte(static_cast<unsigned char>(text[b])) && b + 1 < text.size() ? 2 : 1;
    b += len;
    if (b >= text.size()) break;  // the last character takes no step
    along += fm.horizontalAdvance(sjis::ToUnicode(text.substr(b - len, len)));
    const int64_t d = std::llround(along);
    if (d - reached < 0 || d - reached > kHigh) return false;  // no step a record can hold
    steps.push_back(static_cast<uint16_t>(d - reached));
    reached = d;
  }
  return !steps.empty();
}

// The layouts place a text's characters one by one, in one font, at steps
// along the line or down the column: such a character goes on the record of
// the one before, as a step. It goes on only where the record gives it back
// the point it was given: to the unit for a font at a right angle, within
// a unit for one turned otherwise, whose whole-unit points do not lie on
// one line (readers place a dx array's characters on the turned baseline
// in fractions of a unit).
bool MetafileCanvas::JoinText(Point at, std::string_view character, const State& st) {
  if (ops_.empty() || !OneCharacter(character)) return false;
  const Op& last = ops_.back();
  if (last.kind != OpKind::Text || last.item + 1 != runs_.size()) return false;
  TextRun& run = runs_.back();
  if (run.flow == TextFlow::Whole && !OneCharacter(Text(last))) return false;
  if (run.bytes + character.size() > kLongestRun || !textBytes_.GoesOn(run.firstByte, character.size())) return false;
  if (run.steps > 0 && !steps_.GoesOn(run.firstStep, 1)) return false;
  // A background or a line under or through the characters would run on
  // across the gaps between them: those keep a record a character.
  if (st.bkMode != BkMode::Transparent || st.font.underline || st.font.strikeOut) return false;
  if (!(states_[last.state] == st)) return false;
  const Flow f = FlowOf(st.font.escapement);
  const double px = at.x - last.a[0], py = at.y - last.a[1];
  const int within = f.exact ? 0 : 1;
  for (const TextFlow flow : {TextFlow::Along, TextFlow::Down}) {
    if (run.flow != TextFlow::Whole && run.flow != flow) continue;
    const bool along = flow == TextFlow::Along;
    const double d = std::nearbyint(px * (along ? f.alongX : f.downX) + py * (along ? f.alongY : f.downY));
    if (d <= run.reach || d - run.reach > kHigh) continue;
    const Point r = Reach(f, flow, d);
    if (std::abs(r.x - px) > within || std::abs(r.y - py) > within) continue;
    if (run.steps == 0) {
      const size_t firstStep = steps_.Reserve(1);
      if (firstStep > UINT32_MAX) return false;
      run.firstStep = static_cast<uint32_t>(firstStep);
    }
    const uint16_t step = static_cast<uint16_t>(d - run.reach);
    steps_.Append(&step, 1);
    run.reach = static_cast<int32_t>(d);
    run.steps += 1;
    run.flow = flow;
    run.bytes += static_cast<uint32_t>(character.size());
    textBytes_.Append(character.data(), character.size());
    return true;
  }
  return false;
}

std::vector<MetafileCanvas::PlacedText> MetafileCanvas::Placed(const Op& op) const {
  const TextRun& run = Run(op);
  const std::string_view text = Text(op);
  const Point first{op.a[0], op.a[1]};
  if (run.flow == TextFlow::Whole) return {PlacedText{first, text}};
  const Flow f = FlowOf(states_[op.state].font.escapement);
  std::vector<PlacedText> out;
  out.reserve(run.steps + 1);
  int32_t d = 0;
  size_t b = 0;
  for (uint32_t k = 0; k <= run.steps && b < text.size(); ++k) {
    if (k > 0) d += *steps_.At(run.firstStep + k - 1);
    const size_t len = sjis::IsLeadByte(static_cast<unsigned char>(text[b])) && b + 1 < text.size() ? 2 : 1;
    const Point r = Reach(f, run.flow, d);
    out.push_back(PlacedText{Point{first.x + r.x, first.y + r.y}, text.substr(b, len)});
    b += len;
  }
  return out;
}

Size MetafileCanvas::TextExtent(std::string_view cp932) {
  return detail::Extent(Resolved(), sjis::ToUnicode(cp932));
}

TextMetric MetafileCanvas::GetTextMetrics() {
  return detail::Metrics(Resolved());
}

int MetafileCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  // Lines one under the other, each placed in the box by the flags.
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < cp932.size(); ++i) {
    const char ch = cp932[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < cp932.size() && cp932[i + 1] == '\n') ++i;
      if (!(flags & dt::kSingleLine)) {
        lines.push_back(cur);
        cur.clear();
        continue;
      }
    }
    if (sjis::IsLeadByte(static_cast<unsigned char>(ch)) && i + 1 < cp932.size()) cur += cp932[i++];
    cur += cp932[i];
  }
  lines.push_back(cur);
  const int lineH = std::max(1, GetTextMetrics().height);
  const int total = lineH * static_cast<int>(lines.size());
  if (flags & dt::kCalcRect) {
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, TextExtent(l).cx);
    rc.right = rc.left + w;
    rc.bottom = rc.top + total;
    return total;
  }
  int y = rc.top;
  if (flags & dt::kSingleLine) {
    if (flags & dt::kVCenter) y = rc.top + (rc.Height() - lineH) / 2;
    else if (flags & dt::kBottom) y = rc.bottom - lineH;
  }
  for (const std::string& l : lines) {
    const int w = TextExtent(l).cx;
    int x = rc.left;
    if (flags & dt::kCenter) x = rc.left + (rc.Width() - w) / 2;
    else if (flags & dt::kRight) x = rc.right - w;
    TextOut(x, y, l);
    y += lineH;
  }
  return total;
}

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

void MetafileCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  Region next = rgn;
  if (clipped_ && op != RegionOp::Copy) next = Region::Combine(ClipRegion(), rgn, op);
  else if (!clipped_ && op == RegionOp::Diff) next = Region::Combine(Region::FromRect(INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2), rgn, op);
  clip_ = next;
  clipped_ = true;
  clipDevStale_ = true;
  clipIsPath_ = clipRegionStale_ = clipEdgesStale_ = false;
  clipPath_ = QPainterPath();
  clipEdges_.clear();
  clipBands_.clear();
}

// The clip as a path in metafile units, made when a fill first needs it:
// a text's clip is often replaced before anything is filled under it.
const QPainterPath& MetafileCanvas::ClipDev() {
  if (clipDevStale_) {
    QPainterPath p;
    if (clipIsPath_) {
      // The figures at the whole pixels the path's region is made from:
      // the cut falls where a screen's clip of the same path ends.
      for (const QPolygonF& f : clipPath_.toSubpathPolygons()) {
        if (f.size() < 3) continue;
        p.addPolygon(QPolygonF(f.toPolygon()));
        p.closeSubpath();
      }
    } else {
      p.addRegion(clip_.Q());
    }
    clipDev_ = ToDevice(p);
    clipDev_.setFillRule(Qt::OddEvenFill);
    clipDevStale_ = false;
  }
  return clipDev_;
}

// The pixels of a path clip, made when first asked for.
const Region& MetafileCanvas::ClipRegion() {
  if (clipRegionStale_) {
    clip_ = Region::FromPath(clipPath_);
    clipRegionStale_ = false;
  }
  return clip_;
}

void MetafileCanvas::ClearClip() {
  clipped_ = false;
  clip_ = Region();
  clipDev_ = QPainterPath();
  clipDevStale_ = false;
  clipIsPath_ = clipRegionStale_ = clipEdgesStale_ = false;
  clipPath_ = QPainterPath();
  clipEdges_.clear();
  clipBands_.clear();
}

Rect MetafileCanvas::GetClipBox() const {
  if (clipped_ && clipIsPath_) {
    // The outline's box in whole pixels, which holds every pixel of the
    // path's region: making the region only for its box would cost what
    // keeping the path saves.
    if (clipPath_.isEmpty()) return {};
    const QRectF b = clipPath_.boundingRect();
    const auto whole = [](double v) { return static_cast<int>(std::clamp(v, INT32_MIN / 2.0, INT32_MAX / 2.0)); };
    return Rect{whole(std::floor(b.left())), whole(std::floor(b.top())), whole(std::ceil(b.right())) + 1,
                whole(std::ceil(b.bottom())) + 1};
  }
  if (clipped_) return clip_.Box();
  // The picture in input coordinates.
  return Rect{0, 0, static_cast<int>(width_ * den_ / std::max<int64_t>(1, num_)),
              static_cast<int>(height_ * den_ / std::max<int64_t>(1, num_))};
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

void MetafileCanvas::SelectClipPath(RegionOp op) {
  QPainterPath path = TakePath();
  // Combined with the clip there is, it takes the way of its region.
  if (op != RegionOp::Copy) return SelectClipRgn(Region::FromPath(path), op);
  clip_ = Region();
  clipPath_ = std::move(path);
  clipPath_.setFillRule(Qt::OddEvenFill);
  clipped_ = clipIsPath_ = true;
  clipRegionStale_ = clipDevStale_ = clipEdgesStale_ = true;
  clipEdges_.clear();
  clipBands_.clear();
}

QByteArray MetafileCanvas::Wmf() const {
  // Room for the records, about as much as they take; what is not written
  // is never touched.
  size_t expected = 64 + states_.size() * 160;
  for (const Op& op : ops_) {
    expected += 32 + size_t{op.count} * 4 + size_t{op.polygons} * 2;
    if (op.kind == OpKind::Text) {
      const TextRun& r = Run(op);
      expected += r.flow == TextFlow::Along ? size_t{r.bytes} * 3 : size_t{r.bytes} + size_t{r.steps} * 16;
    } else if (op.kind == OpKind::Image) {
      const QImage& image = images_[op.item];
      expected += static_cast<size_t>(image.width() * 3 + 4) * static_cast<size_t>(image.height()) + 64;
    }
  }
  Records rec(expected);
  ObjectTable table;
  auto add = [&](uint16_t fn, Params& p) { rec.Add(fn, p.B()); };
  {
    Params p;
    p.I(8);  // MM_ANISOTROPIC
    add(kSetMapMode, p);
  }
  {
    Params p;
    p.I(0).I(0);
    add(kSetWindowOrg, p);
  }
  {
    Params p;
    p.I(height_).I(width_);
    add(kSetWindowExt, p);
  }
  {
    Params p;
    p.I(0).I(0);  // TA_TOP | TA_LEFT
    add(kSetTextAlign, p);
  }
  // What is selected now; unset until the first record needs it.
  int penIndex = -1, brushIndex = -1;
  std::optional<Pen> pen;
  std::optional<std::pair<BrushStyle, ColorRef>> brush;
  std::optional<Font> font;
  std::optional<ColorRef> textColor, bkColor;
  std::optional<BkMode> bkMode;
  std::optional<FillMode> fillMode;
  std::optional<PenMode> rop;
  auto replace = [&](int& index) {
    const int next = table.Take();
    Params s;
    s.I(next);
    add(kSelectObject, s);
    if (index >= 0) {
      Params d;
      d.I(index);
      add(kDeleteObject, d);
      table.Free(index);
    }
    index = next;
  };
  auto usePen = [&](const Pen& want) {
    Pen key = want;
    key.mode = PenMode::Copy;
    if (!pen || !(*pen == key)) {
      Params p;
      p.I(PenStyleCode(key.style)).I(key.width).I(0).C(key.color);
      add(kCreatePen, p);
      replace(penIndex);
      pen = key;
    }
    if (!rop || *rop != want.mode) {
      Params p;
      p.I(want.mode == PenMode::Xor ? 7 : want.mode == PenMode::NotXor ? 10 : 13).I(0);
      add(kSetRop2, p);
      rop = want.mode;
    }
  };
  auto useBrush = [&](const State& want) {
    const bool clear = want.brushStyle == BrushStyle::Clear;
    // A pattern brush is written as a solid brush of its colour.
    const std::pair<BrushStyle, ColorRef> key{clear ? BrushStyle::Clear : BrushStyle::Solid, clear ? 0u : want.brushColor};
    if (brush && *brush == key) return;
    Params p;
    p.I(clear ? 1 : 0).C(key.second).I(0);
    add(kCreateBrush, p);
    replace(brushIndex);
    brush = key;
  };
  auto useFills = [&](const State& op) {
    if (!fillMode || *fillMode != op.fillMode) {
      Params p;
      p.I(op.fillMode == FillMode::Winding ? 2 : 1).I(0);
      add(kSetPolyFillMode, p);
      fillMode = op.fillMode;
    }
  };
  auto makeFont = [&](const Font& f) {
    Params p;
    p.I(f.height).I(f.width).I(f.escapement).I(f.orientation).I(f.weight);
    std::string& b = p.B();
    b += static_cast<char>(f.italic);
    b += static_cast<char>(f.underline);
    b += static_cast<char>(f.strikeOut);
    // The canvas's texts are CP932 bytes: the record names that code page,
    // as readers decode a font's texts by its character set (the default
    // set leaves them to the reader's locale).
    b += static_cast<char>(FileCharset(f.charset));
    b.append(4, '\0');
    const size_t face = std::min<size_t>(f.face.size(), 31);
    b.append(f.face.data(), face);
    b += '\0';
    if ((face + 1) % 2) b += '\0';
    add(kCreateFont, p);
  };
  // The fonts made stay in the table, a few of them: a text that goes back
  // and forth between two fonts (a condensed text's double- and single-byte
  // characters, a column's turned marks) selects the one it had again
  // instead of making it anew. The one used longest ago goes first.
  struct MadeFont {
    Font font;
    int index = 0;
    uint64_t used = 0;
  };
  constexpr size_t kMadeFonts = 4;
  std::vector<MadeFont> made;
  uint64_t clock = 0;
  // A character's advance in a record's font, whole units; the fonts
  // measured are kept for the records after.
  std::vector<std::pair<Font, QFontMetricsF>> measured;
  auto advance = [&](const Font& f, std::string_view character) -> int {
    auto it = std::find_if(measured.begin(), measured.end(), [&](const auto& m) { return m.first == f; });
    if (it == measured.end()) {
      if (measured.size() >= 8) measured.erase(measured.begin());
      measured.emplace_back(f, QFontMetricsF(detail::Resolve(f, false, 0).qfont));
      it = measured.end() - 1;
    }
    return static_cast<int>(std::clamp<int64_t>(std::llround(it->second.horizontalAdvance(sjis::ToUnicode(character))), 0, kHigh));
  };
  auto useText = [&](const State& op) {
    if (!font || !(*font == op.font)) {
      auto it = std::find_if(made.begin(), made.end(), [&](const MadeFont& m) { return m.font == op.font; });
      if (it == made.end()) {
        if (made.size() == kMadeFonts) {
          // Never the selected one: that was used last.
          const auto oldest = std::min_element(made.begin(), made.end(),
                                               [](const MadeFont& a, const MadeFont& b) { return a.used < b.used; });
          Params d;
          d.I(oldest->index);
          add(kDeleteObject, d);
          table.Free(oldest->index);
          made.erase(oldest);
        }
        makeFont(op.font);
        made.push_back(MadeFont{op.font, table.Take(), 0});
        it = made.end() - 1;
      }
      Params p;
      p.I(it->index);
      add(kSelectObject, p);
      it->used = ++clock;
      font = op.font;
    }
    if (!textColor || *textColor != op.textColor) {
      Params p;
      p.C(op.textColor);
      add(kSetTextColor, p);
      textColor = op.textColor;
    }
    if (!bkMode || *bkMode != op.bkMode) {
      Params p;
      p.I(op.bkMode == BkMode::Transparent ? 1 : 2).I(0);
      add(kSetBkMode, p);
      bkMode = op.bkMode;
    }
    if (op.bkMode == BkMode::Opaque && (!bkColor || *bkColor != op.bkColor)) {
      Params p;
      p.C(op.bkColor);
      add(kSetBkColor, p);
      bkColor = op.bkColor;
    }
  };
  auto box = [](Params& p, const Op& op) { p.I(op.a[3]).I(op.a[2]).I(op.a[1]).I(op.a[0]); };
  for (const Op& op : ops_) {
    const State& st = states_[op.state];
    switch (op.kind) {
      case OpKind::Polyline: {
        usePen(st.pen);
        Params p;
        p.I(static_cast<int>(op.count));
        for (const Point& pt : Points(op)) p.I(pt.x).I(pt.y);
        add(kPolyline, p);
        break;
      }
      case OpKind::Polygon:
      case OpKind::PolyPolygon: {
        usePen(st.pen);
        useBrush(st);
        useFills(st);
        Params p;
        if (op.kind == OpKind::Polygon) {
          p.I(static_cast<int>(op.count));
        } else {
          p.I(static_cast<int>(op.polygons));
          for (int n : Counts(op)) p.I(n);
        }
        for (const Point& pt : Points(op)) p.I(pt.x).I(pt.y);
        add(op.kind == OpKind::Polygon ? kPolygon : kPolyPolygon, p);
        break;
      }
      case OpKind::Rectangle:
      case OpKind::Ellipse: {
        usePen(st.pen);
        useBrush(st);
        Params p;
        box(p, op);
        add(op.kind == OpKind::Rectangle ? kRectangle : kEllipse, p);
        break;
      }
      case OpKind::RoundRect: {
        usePen(st.pen);
        useBrush(st);
        Params p;
        p.I(op.a[5]).I(op.a[4]);
        box(p, op);
        add(kRoundRect, p);
        break;
      }
      case OpKind::Arc:
      case OpKind::Chord:
      case OpKind::Pie: {
        usePen(st.pen);
        if (op.kind != OpKind::Arc) useBrush(st);
        Params p;
        p.I(op.a[7]).I(op.a[6]).I(op.a[5]).I(op.a[4]);
        box(p, op);
        add(op.kind == OpKind::Arc ? kArc : op.kind == OpKind::Chord ? kChord : kPie, p);
        break;
      }
      case OpKind::Text: {
        useText(st);
        const TextRun& run = Run(op);
        // Every text is one ExtTextOut with a dx a byte (y, x, byte count,
        // no options, the bytes to a whole word, the dx array): a
        // character's step on its first byte, 0 on a second. The last or
        // only character of a record takes its own advance in the record's
        // font. Readers lay a text without dx out in faces and widths of
        // their own, and stretch it: a cell's number ran out of its cell.
        const auto write = [&](Point at, std::string_view text, const uint16_t* steps, uint32_t count) {
          Params p;
          p.I(at.y).I(at.x).I(static_cast<int>(text.size())).I(0);
          p.B().append(text);
          if (text.size() % 2) p.B() += '\0';
          uint32_t k = 0;
          for (size_t b = 0; b < text.size(); ++k) {
            const size_t len = sjis::IsLeadByte(static_cast<unsigned char>(text[b])) && b + 1 < text.size() ? 2 : 1;
            p.I(k < count ? steps[k] : advance(st.font, text.substr(b, len)));
            if (len == 2) p.I(0);
            b += len;
          }
          add(kExtTextOut, p);
        };
        if (run.flow == TextFlow::Along) {
          std::vector<uint16_t> steps(run.steps);
          for (uint32_t k = 0; k < run.steps; ++k) steps[k] = *steps_.At(run.firstStep + k);
          write(Point{op.a[0], op.a[1]}, Text(op), steps.data(), run.steps);
          break;
        }
        for (const PlacedText& t : Placed(op)) {
          // A text given whole that has no steps: each character its advance.
          std::vector<uint16_t> steps;
          for (size_t b = 0; b < t.text.size();) {
            const size_t len = sjis::IsLeadByte(static_cast<unsigned char>(t.text[b])) && b + 1 < t.text.size() ? 2 : 1;
            steps.push_back(static_cast<uint16_t>(std::clamp(advance(st.font, t.text.substr(b, len)), 0, int{kHigh})));
            b += len;
          }
          write(t.at, t.text, steps.data(), static_cast<uint32_t>(steps.size()));
        }
        break;
      }
      case OpKind::Pixel: {
        Params p;
        p.C(static_cast<ColorRef>(op.a[2])).I(op.a[1]).I(op.a[0]);
        add(kSetPixel, p);
        break;
      }
      case OpKind::Image: {
        const QImage& image = images_[op.item];
        const std::string dib = DibOf(image);
        Params p;
        p.D(0x00CC0020).I(0).I(image.height()).I(image.width()).I(0).I(0);
        p.I(op.a[3] - op.a[1]).I(op.a[2] - op.a[0]).I(op.a[1]).I(op.a[0]);
        p.B().append(dib);
        add(kStretchDib, p);
        break;
      }
    }
  }
  {
    Params p;
    add(kEof, p);
  }
  Writer out;
  // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
  Writer h;
  h.U32(0x9AC6CDD7u);
  h.U16(0);
  h.W16(0), h.W16(0), h.W16(width_), h.W16(height_);
  h.U16(static_cast<uint16_t>(unitsPerInch_));
  h.U32(0);
  uint16_t sum = 0;
  for (size_t i = 0; i < h.B().size(); i += 2)
    sum ^= static_cast<uint16_t>(static_cast<uint8_t>(h.B()[i]) | (static_cast<uint8_t>(h.B()[i + 1]) << 8));
  h.U16(sum);
  out.Bytes(h.B().data(), h.B().size());
  out.U16(1);
  out.U16(9);
  out.U16(0x0300);
  out.U32(9 + static_cast<uint32_t>(rec.BodyBytes() / 2));
  out.U16(static_cast<uint16_t>(std::max(1, table.Size())));
  out.U32(rec.MaxRecord());
  out.U16(0);
  return rec.Finish(out.B());
}

void MetafileCanvas::Replay(Canvas& c, double scale) const {
  const bool scaled = scale != 1.0;
  // Coordinates, lengths and font sizes times the scale; pens at least 1 wide.
  const auto k = [&](int v) { return scaled ? static_cast<int>(std::lround(v * scale)) : v; };
  const auto size = [&](int v) {
    const int n = k(v);
    return v != 0 && n == 0 ? (v < 0 ? -1 : 1) : n;
  };
  std::vector<Point> pts;
  const auto points = [&](const Op& op) -> std::span<const Point> {
    if (!scaled) return Points(op);
    pts.clear();
    for (const Point& p : Points(op)) pts.push_back({k(p.x), k(p.y)});
    return pts;
  };
  for (const Op& op : ops_) {
    const State& st = states_[op.state];
    Pen pen = st.pen;
    if (scaled) pen.width = std::max(1, k(pen.width));
    c.SetPen(pen);
    c.SetBrushStyle(st.brushStyle == BrushStyle::Clear ? BrushStyle::Clear : BrushStyle::Solid);
    c.SetBrushColor(st.brushColor);
    c.SetPolyFillMode(st.fillMode);
    int a[8];
    for (int i = 0; i < 8; ++i) a[i] = k(op.a[i]);
    switch (op.kind) {
      case OpKind::Polyline: c.Polyline(points(op)); break;
      case OpKind::Polygon: c.Polygon(points(op)); break;
      case OpKind::PolyPolygon: {
        // Together, so that holes stay holes.
        c.BeginPath();
        size_t at = 0;
        const std::span<const Point> all = points(op);
        for (int n : Counts(op)) {
          c.Polygon(all.subspan(at, static_cast<size_t>(n)));
          at += static_cast<size_t>(n);
        }
        c.EndPath();
        if (st.pen.style == PenStyle::Null) c.FillPath();
        else c.StrokeAndFillPath();
        break;
      }
      case OpKind::Rectangle: c.Rectangle(a[0], a[1], a[2], a[3]); break;
      case OpKind::Ellipse: c.Ellipse(a[0], a[1], a[2], a[3]); break;
      case OpKind::RoundRect: c.RoundRect(a[0], a[1], a[2], a[3], a[4], a[5]); break;
      case OpKind::Arc: c.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
      case OpKind::Chord: c.Chord(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
      case OpKind::Pie: c.Pie(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
      case OpKind::Text: {
        Font font = st.font;
        font.height = size(font.height);
        font.width = size(font.width);
        c.SetFont(font);
        c.SetTextColor(st.textColor);
        c.SetBkMode(st.bkMode);
        c.SetBkColor(st.bkColor);
        for (const PlacedText& t : Placed(op)) c.TextOut(k(t.at.x), k(t.at.y), t.text);
        break;
      }
      case OpKind::Pixel: c.SetPixel(a[0], a[1], static_cast<ColorRef>(op.a[2])); break;
      case OpKind::Image: c.StretchDraw(Rect{a[0], a[1], a[2], a[3]}, images_[op.item]); break;
    }
  }
}

}  // namespace gdi
