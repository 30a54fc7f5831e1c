/*
 * Turns every canvas call that draws, clips or builds a path into a log entry instead of pixels.
 * The drawing methods share one order: State logs the tools that changed, Add logs the call, and
 * while a path is open the same geometry goes to the inherited path functions. The calls that use
 * up a path take it through TakePath, which also feeds the region and clip functions. The clip is
 * kept as a real region, and text is measured with real font metrics, so code that asks for either
 * gets working answers without a log entry.
 */
#include "platform/recording_canvas.h"

#include <cstdio>

#include "platform/canvas_geometry.h"
#include "platform/sjis.h"

namespace gdi {
namespace {

// Pads to six digits, so a red of 0xFF reads 0x0000FF. A wider value, such as one with flag bits
// in the top byte, keeps all its digits; at most ten characters and the end zero fit the buffer.
std::string Hex(ColorRef c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(c));
  return buf;
}

// Points become x,y pairs in order: (1,2),(3,4) gives 1,2,3,4, so an entry holds twice as many
// arguments as points.
std::vector<int> Flatten(std::span<const Point> pts) {
  std::vector<int> v;
  v.reserve(pts.size() * 2);
  for (const Point& p : pts) {
    v.push_back(p.x);
    v.push_back(p.y);
  }
  return v;
}

}  // namespace

// An empty part leaves no blank behind: a call without arguments or text prints as its bare name,
// and LineTo with 10 and 20 prints as "LineTo 10,20".
std::string RecordedCall::Line() const {
  std::string s = name;
  if (!args.empty()) {
    s += ' ';
    for (size_t i = 0; i < args.size(); ++i) {
      if (i) s += ',';
      s += std::to_string(args[i]);
    }
  }
  if (!text.empty()) {
    s += ' ';
    s += text;
  }
  return s;
}

std::string CallLog::Text() const {
  std::string s;
  for (const RecordedCall& c : calls) {
    s += c.Line();
    s += '\n';
  }
  return s;
}

// Matches the whole name. State entries count as well, so counting "Pen" tells how often a changed
// pen was logged.
size_t CallLog::Count(std::string_view name) const {
  size_t n = 0;
  for (const RecordedCall& c : calls)
    if (c.name == name) ++n;
  return n;
}

// The size allocates nothing; besides answering Width and Height it bounds the clip.
RecordingCanvas::RecordingCanvas(int width, int height) : width_(width), height_(height) {}
RecordingCanvas::~RecordingCanvas() = default;

// Only the log and the memory of logged tools go. The selected tools, the clip, the current
// position and an open path stay as they are.
void RecordingCanvas::Clear() {
  log_.calls.clear();
  loggedPen_.reset();
  loggedBrush_.reset();
  loggedBrushOrg_.reset();
  loggedFill_.reset();
  loggedFont_.reset();
  loggedTextColor_.reset();
  loggedBk_.reset();
  loggedExtra_.reset();
}

// A braced list picks this overload; the point lists from Flatten take the vector one, which moves
// them in without a copy.
void RecordingCanvas::Add(std::string name, std::initializer_list<int> args, std::string text) {
  log_.calls.push_back(RecordedCall{std::move(name), std::vector<int>(args), std::move(text)});
}
void RecordingCanvas::Add(std::string name, std::vector<int> args, std::string text) {
  log_.calls.push_back(RecordedCall{std::move(name), std::move(args), std::move(text)});
}

// Logs the tools named in `uses` that differ from their last logged value. An empty optional
// differs from every value, so the first use after construction or Clear is logged. Two LineTo
// calls with one unchanged pen give one Pen entry and two LineTo entries. A tool that is changed
// and changed back between calls leaves no trace.
void RecordingCanvas::State(unsigned uses) {
  // Inside a path nothing is drawn, so the tools do not matter until the
  // path is filled or stroked.
  if (PathOpen()) return;
  if ((uses & kPen) && loggedPen_ != pen_) {
    Add("Pen", {}, Hex(pen_.color) + ' ' + std::to_string(pen_.width) + ' ' + Name(pen_.style) + ' ' +
                       Name(pen_.mode) + (pen_.flatEnds ? " FlatEnds" : ""));
    loggedPen_ = pen_;
  }
  if (uses & kBrush) {
    if (loggedBrush_ != brush_) {
      std::string t = Hex(brush_.color) + ' ' + Name(brush_.style);
      if (brush_.style == BrushStyle::Pattern)
        t += ' ' + std::to_string(brush_.pattern.width()) + 'x' + std::to_string(brush_.pattern.height());
      Add("Brush", {}, t);
      loggedBrush_ = brush_;
    }
    // The origin only shifts patterns, so a move made under another brush style stays unlogged
    // until a pattern brush is used.
    if (brush_.style == BrushStyle::Pattern && loggedBrushOrg_ != brushOrg_) {
      Add("BrushOrg", {brushOrg_.x, brushOrg_.y});
      loggedBrushOrg_ = brushOrg_;
    }
    // Logged for every call that uses the brush, rectangles included, not only for polygons and
    // paths.
    if (loggedFill_ != fillMode_) {
      Add("FillMode", {}, Name(fillMode_));
      loggedFill_ = fillMode_;
    }
  }
  // Mode and colour are compared as a pair, so a change of either logs both. They count for pens
  // and brushes too, since GDI fills the gaps of styled lines and hatches with them.
  if ((uses & (kPen | kBrush | kText)) && loggedBk_ != std::pair(bkMode_, bkColor_)) {
    Add("Bk", {}, std::string(Name(bkMode_)) + ' ' + Hex(bkColor_));
    loggedBk_ = std::pair(bkMode_, bkColor_);
  }
  if (uses & kText) {
    if (loggedFont_ != font_) {
      const Font& f = font_;
      // The face name is held in CP932 and converted, because the log is UTF-8 throughout.
      std::string t = '"' + sjis::ToUnicode(f.face).toStdString() + "\" " + std::to_string(f.height) + ' ' +
                      std::to_string(f.width) + ' ' + std::to_string(f.escapement) + ' ' +
                      std::to_string(f.weight);
      if (f.italic) t += " italic";
      if (f.underline) t += " underline";
      if (f.strikeOut) t += " strikeout";
      Add("Font", {}, t);
      loggedFont_ = font_;
    }
    if (loggedTextColor_ != textColor_) {
      Add("TextColor", {}, Hex(textColor_));
      loggedTextColor_ = textColor_;
    }
    if (loggedExtra_ != charExtra_) {
      Add("CharExtra", {charExtra_});
      loggedExtra_ = charExtra_;
    }
  }
}

// Moving uses no tool, so no state is logged; a pen chosen before it appears only at the next
// line.
void RecordingCanvas::MoveTo(int x, int y) {
  Add("MoveTo", {x, y});
  if (PathOpen()) PathMoveTo(x, y);
  cur_ = {x, y};
}

// State has to run before Add, or the pen entry would follow the line it belongs to.
void RecordingCanvas::LineTo(int x, int y) {
  State(kPen);
  Add("LineTo", {x, y});
  if (PathOpen()) PathLineTo(x, y);
  cur_ = {x, y};
}

// Leaves cur_ alone, as GDI's Polyline neither starts from nor moves the current position;
// PolyBezier does the same.
void RecordingCanvas::Polyline(std::span<const Point> pts) {
  State(kPen);
  Add("Polyline", Flatten(pts));
  if (PathOpen()) PathPolyline(pts);
}

void RecordingCanvas::PolyBezier(std::span<const Point> pts) {
  State(kPen);
  Add("PolyBezier", Flatten(pts));
  if (PathOpen()) PathPolyBezier(pts);
}

void RecordingCanvas::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  State(kPen);
  Add("Arc", {l, t, r, b, xs, ys, xe, ye});
  if (PathOpen()) PathArc(ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}

void RecordingCanvas::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  State(kPen);
  Add("ArcTo", {l, t, r, b, xs, ys, xe, ye});
  if (PathOpen()) PathArc(ArcKind::ArcTo, l, t, r, b, xs, ys, xe, ye);
  // Unlike Arc, ArcTo leaves the current position at the arc's end. The corners are put in order
  // first, and one is taken off right and bottom because those edges lie outside the figure: a box
  // 0,0,101,101 bounds an arc from 0 to 100. The end point is rounded to whole units.
  const Rect n = detail::Normalized(l, t, r, b);
  const detail::ArcGeom g = detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, xs, ys, xe, ye);
  cur_ = {static_cast<int>(std::lround(g.end.x())), static_cast<int>(std::lround(g.end.y()))};
}

void RecordingCanvas::Polygon(std::span<const Point> pts) {
  State(kPen | kBrush);
  Add("Polygon", Flatten(pts));
  if (PathOpen()) PathPolygon(pts);
}

void RecordingCanvas::Rectangle(int l, int t, int r, int b) {
  State(kPen | kBrush);
  Add("Rectangle", {l, t, r, b});
  if (PathOpen()) PathRectangle(l, t, r, b);
}

void RecordingCanvas::RoundRect(int l, int t, int r, int b, int ew, int eh) {
  State(kPen | kBrush);
  Add("RoundRect", {l, t, r, b, ew, eh});
  if (PathOpen()) PathRoundRect(l, t, r, b, ew, eh);
}

void RecordingCanvas::Ellipse(int l, int t, int r, int b) {
  State(kPen | kBrush);
  Add("Ellipse", {l, t, r, b});
  if (PathOpen()) PathEllipse(l, t, r, b);
}

void RecordingCanvas::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  State(kPen | kBrush);
  Add("Chord", {l, t, r, b, xs, ys, xe, ye});
  if (PathOpen()) PathArc(ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

void RecordingCanvas::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  State(kPen | kBrush);
  Add("Pie", {l, t, r, b, xs, ys, xe, ye});
  if (PathOpen()) PathArc(ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

// Uses the brush alone: a changed pen stays unlogged, and an open path gains no geometry.
void RecordingCanvas::FillRect(const Rect& rc) {
  State(kBrush);
  Add("FillRect", {rc.left, rc.top, rc.right, rc.bottom});
}

void RecordingCanvas::FrameRect(const Rect& rc) {
  State(kBrush);
  Add("FrameRect", {rc.left, rc.top, rc.right, rc.bottom});
}

// The colour comes with the call and is written into its entry, so no tool state is needed.
void RecordingCanvas::SetPixel(int x, int y, ColorRef c) { Add("SetPixel", {x, y}, Hex(c)); }

ColorRef RecordingCanvas::GetPixel(int, int) const { return kInvalidColor; }

// The log gets the text quoted and in UTF-8, while the path gets the CP932 bytes as passed.
void RecordingCanvas::TextOut(int x, int y, std::string_view cp932) {
  State(kText);
  Add("TextOut", {x, y}, '"' + sjis::ToUnicode(cp932).toStdString() + '"');
  if (PathOpen()) PathText(x, y, cp932);
}

Size RecordingCanvas::TextExtent(std::string_view cp932) {
  return detail::Extent(detail::Resolve(font_, false, charExtra_), sjis::ToUnicode(cp932));
}

TextMetric RecordingCanvas::GetTextMetrics() { return detail::Metrics(detail::Resolve(font_, false, charExtra_)); }

// Lines are broken to the width rc has on entry, and the result is line height times line count:
// ascent 10, descent 3 and two lines give 26.
int RecordingCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  const detail::ResolvedFont rf = detail::Resolve(font_, false, charExtra_);
  QFontMetricsF fm(rf.qfont);
  const auto lines = detail::DrawTextLines(detail::StripPrefix(sjis::ToUnicode(cp932), flags), flags, fm, rc.Width());
  const int lh = rf.ascent + rf.descent;
  const int h = lh * static_cast<int>(lines.size());
  // Measuring only: right and bottom are set from the widest line and the height, left and top
  // stay, and nothing is logged.
  if (flags & dt::kCalcRect) {
    int w = 0;
    for (const QString& l : lines) w = std::max(w, static_cast<int>(std::lround(fm.horizontalAdvance(l))));
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    return h;
  }
  State(kText);
  // The text is logged as passed, before StripPrefix and line breaking.
  Add("DrawText", {rc.left, rc.top, rc.right, rc.bottom, static_cast<int>(flags)},
      '"' + sjis::ToUnicode(cp932).toStdString() + '"');
  return h;
}

// Records the image's size, not its pixels, so different images of equal size log alike. A
// transparent colour is added, as in "16x16 key 0x00FF00".
void RecordingCanvas::StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent) {
  std::string t = std::to_string(image.width()) + 'x' + std::to_string(image.height());
  if (transparent) t += " key " + Hex(*transparent);
  Add("StretchDraw", {rc.left, rc.top, rc.right, rc.bottom}, t);
}

// Destination edges come first, then the source edges, eight numbers in all.
void RecordingCanvas::CopyRect(const Rect& dst, const QImage& image, const Rect& src) {
  Add("CopyRect", {dst.left, dst.top, dst.right, dst.bottom, src.left, src.top, src.right, src.bottom},
      std::to_string(image.width()) + 'x' + std::to_string(image.height()));
}

// Logs only the bounding box, so regions of different shape with the same box look alike in the
// log. Copy replaces the clip; any other operation combines with the present one, or with the
// whole canvas when none is set.
void RecordingCanvas::SelectClipRgn(const Region& rgn, RegionOp op) {
  const Rect b = rgn.Box();
  Add("SelectClipRgn", {b.left, b.top, b.right, b.bottom}, Name(op));
  if (op == RegionOp::Copy) clip_ = rgn;
  else clip_ = Region::Combine(clip_ ? *clip_ : Region::FromRect(0, 0, width_, height_), rgn, op);
}

void RecordingCanvas::ClearClip() {
  Add("ClearClip", {});
  clip_.reset();
}

// A clip set with Copy may reach past the canvas, so it is cut to the canvas here: a right edge of
// 2000 on a width of 1920 answers 1920.
Rect RecordingCanvas::GetClipBox() const {
  const Region dev = Region::FromRect(0, 0, width_, height_);
  return clip_ ? Region::Combine(*clip_, dev, RegionOp::And).Box() : dev.Box();
}

void RecordingCanvas::BeginPath() {
  Add("BeginPath", {});
  PathBegin();
}
void RecordingCanvas::CloseFigure() {
  Add("CloseFigure", {});
  PathCloseFigure();
}
void RecordingCanvas::EndPath() {
  Add("EndPath", {});
  PathEnd();
}
void RecordingCanvas::AbortPath() {
  Add("AbortPath", {});
  PathAbort();
}
// State stays silent while PathOpen is true, so the brush is logged only if the path was ended
// before. TakePath's result is dropped, as there is nothing to paint.
void RecordingCanvas::FillPath() {
  State(kBrush);
  Add("FillPath", {});
  TakePath();
}
void RecordingCanvas::StrokePath() {
  State(kPen);
  Add("StrokePath", {});
  TakePath();
}
void RecordingCanvas::StrokeAndFillPath() {
  State(kPen | kBrush);
  Add("StrokeAndFillPath", {});
  TakePath();
}
Region RecordingCanvas::PathToRegion() {
  Add("PathToRegion", {});
  return Region::FromPath(TakePath());
}
// SelectClipRgn does the clip arithmetic and adds exactly one entry, at the end of the log; that
// entry is the one removed below. If it ever logged more or nothing, the removal would have to
// change with it.
void RecordingCanvas::SelectClipPath(RegionOp op) {
  Add("SelectClipPath", {}, Name(op));
  const Region r = Region::FromPath(TakePath());
  SelectClipRgn(r, op);
  log_.calls.pop_back();  // the clip change is this call's, not a second one
}

}  // namespace gdi
