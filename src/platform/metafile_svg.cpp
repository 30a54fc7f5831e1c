// The records of a metafile canvas as an SVG document, drawn as Replay
// draws them on a printer canvas: fills at the shapes' boxes, outlines
// through the pixel centres of odd pen widths, round caps and joins, the
// cosmetic dashes of thin styled pens. A picture holds tens of thousands of
// records; each is written straight from its few integers.
#include "platform/metafile_canvas.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/c_numbers.h"
#include "platform/canvas_geometry.h"
#include "platform/sjis.h"

namespace gdi {
namespace {

// Writes each record of a canvas as SVG elements, straight into one growing string. Svg walks the
// records in order, so that later ones cover earlier ones, and looks up the state each refers to.
// StrokeOf and FillOf turn that state into ready attribute text, and an empty text means that the
// part is not drawn. ArcD and PointList write geometry only, shifted by the offset their caller
// passes. Out is the string writer under them all, and its calls return the writer so that they
// chain.
class Out {
 public:
  Out& operator<<(std::string_view v) {
    s_.append(v);
    return *this;
  }
  Out& operator<<(char c) {
    s_.push_back(c);
    return *this;
  }
  // Whole numbers and halves as they are, anything else to the hundredth.
  Out& Num(double v) {
    // Infinities and NaN become 0, since SVG has no number for them. The clamp keeps the scaled
    // value, at most 1e14, well inside a long long. The sign is taken after rounding, so -0.004
    // gives 0 and not -0. 2.5 becomes 250 and prints as 2.5; 0.05 becomes 5 and prints as 0.05.
    if (!std::isfinite(v)) v = 0;
    long long k = std::llround(std::clamp(v, -1e12, 1e12) * 100);
    if (k < 0) {
      s_.push_back('-');
      k = -k;
    }
    Int(k / 100);
    if (const long long f = k % 100) {
      s_.push_back('.');
      s_.push_back(static_cast<char>('0' + f / 10));
      if (f % 10) s_.push_back(static_cast<char>('0' + f % 10));
    }
    return *this;
  }
  Out& Int(long long v) {
    char b[24];
    // to_chars ignores the locale and writes no terminating zero, so its end pointer bounds the
    // append. The longest value takes 20 characters, so 24 suffice.
    s_.append(b, std::to_chars(b, b + sizeof b, v).ptr);
    return *this;
  }
  Out& Pt(double x, double y) { return Num(x).Put(',').Num(y); }
  Out& Colour(ColorRef c) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Two hex digits for each part, high half first: 255, 128, 0 gives #ff8000. A part outside
    // 0..255 would index past the table.
    const int v[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
    s_.push_back('#');
    for (int x : v) {
      s_.push_back(kHex[x >> 4]);
      s_.push_back(kHex[x & 15]);
    }
    return *this;
  }
  // Character data or an attribute value.
  Out& Escaped(std::string_view utf8) {
    // Works byte by byte, which UTF-8 allows: the bytes of a longer sequence are all 0x80 or above
    // and pass unchanged. The unsigned cast in the default case matters for them, as a signed char
    // would compare below 0x20 and turn into a space. Line breaks do become spaces.
    for (const char ch : utf8) {
      switch (ch) {
        case '&': s_.append("&amp;"); break;
        case '<': s_.append("&lt;"); break;
        case '>': s_.append("&gt;"); break;
        case '"': s_.append("&quot;"); break;
        default:
          // XML has no place for control characters.
          if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t') s_.push_back(ch);
          else s_.push_back(' ');
      }
    }
    return *this;
  }
  Out& Put(char c) { return *this << c; }
  // The string itself, not a copy: Svg reserves room through it. A function that returns it by
  // value copies it, so the text outlives its local Out.
  std::string& Str() { return s_; }

 private:
  std::string s_;
};

// A line of odd width centred on a whole coordinate would cover half pixels on both sides, so it
// moves by 0.5. Widths 0 and 1 both count as 1 and give 0.5; width 2 gives 0.
double Offset(const Pen& p) { return (std::max(1, p.width) % 2) ? 0.5 : 0.0; }

// The attributes of a record's outline and of its fill.
std::string StrokeOf(const Pen& pen) {
  // Empty for a null pen, which callers test before they write an element. Otherwise the text
  // starts with a space, so it can follow a closing quote directly.
  if (pen.style == PenStyle::Null) return {};
  Out o;
  const int w = std::max(1, pen.width);
  o << " fill=\"none\" stroke=\"";
  o.Colour(pen.color) << "\" stroke-width=\"";
  o.Int(w) << '"';
  const std::span<const int> dashes = detail::DashPattern(pen.style);
  // Only pens up to one unit wide are dashed; wider styled pens come out solid. The butt cap
  // overrides the round one of the enclosing group, which would lengthen every dash by half the
  // width at each end and narrow the gaps.
  if (w <= 1 && !dashes.empty()) {
    o << " stroke-dasharray=\"";
    for (size_t i = 0; i < dashes.size(); ++i) {
      if (i) o << ',';
      o.Int(dashes[i]);
    }
    o << "\" stroke-linecap=\"butt\"";
  }
  return o.Str();
}

std::string FillOf(const MetafileCanvas::State& st) {
  if (st.brushStyle == BrushStyle::Clear) return {};
  Out o;
  o << " fill=\"";
  o.Colour(st.brushColor) << "\" stroke=\"none\" fill-rule=\"" << (st.fillMode == FillMode::Winding ? "nonzero" : "evenodd")
                          << '"';
  return o.Str();
}

// The path of an arc as the printer canvas strokes it: counter-clockwise on
// screen from its start, a whole turn as two halves.
void ArcD(Out& o, const detail::ArcGeom& g, double off) {
  const double cx = g.cx + off, cy = g.cy + off;
  // Angles grow counter-clockwise while y grows downwards, hence the minus before the sine.
  const auto at = [&](double a) { return QPointF(cx + g.rx * std::cos(a), cy - g.ry * std::sin(a)); };
  const QPointF s = at(g.parStart);
  o << 'M';
  o.Pt(s.x(), s.y());
  const auto arc = [&](double a, bool large) {
    const QPointF e = at(a);
    o << 'A';
    // The last flag, 0, makes the arc run counter-clockwise on screen; the one before it picks the
    // longer way round. With radii 10 about 0,0, a start of 0 and a sweep of three quarter turns,
    // the path goes from 10,0 to 0,10 with the large flag set.
    o.Num(g.rx).Put(',').Num(g.ry) << (large ? " 0 1 0 " : " 0 0 0 ");
    o.Pt(e.x(), e.y());
  };
  // SVG draws nothing for an arc that ends where it starts, so a whole turn needs a point between.
  // The small tolerance catches a full sweep that rounding left just short.
  if (g.parSweep >= 2 * std::numbers::pi - 1e-9) {
    arc(g.parStart + std::numbers::pi, false);
    arc(g.parStart + 2 * std::numbers::pi, false);
  } else {
    arc(g.parStart + g.parSweep, g.parSweep > std::numbers::pi);
  }
}

void PointList(Out& o, std::span<const Point> pts, double off, bool close) {
  for (const Point& p : pts) {
    o.Pt(p.x + off, p.y + off) << ' ';
  }
  // Repeating the first point lets a polyline close a polygon's outline. The test for an empty
  // list guards pts[0].
  if (close && !pts.empty()) o.Pt(pts[0].x + off, pts[0].y + off);
}

}  // namespace

// The width and height give the paper size, while the viewBox keeps the canvas's own units, so
// records' coordinates go out unscaled. A canvas 4800 wide at 600 units per inch is 203.2 mm wide.
QByteArray MetafileCanvas::Svg() const {
  Out o;
  o.Str().reserve(ops_.size() * 96 + 512);
  // The picture's size on paper, as its metafile header states it.
  const std::string size = plat::CFormat("width=\"%gmm\" height=\"%gmm\"", width_ * 25.4 / unitsPerInch_,
                                         height_ * 25.4 / unitsPerInch_);
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg " << size << " viewBox=\"0 0 ";
  o.Int(width_).Put(' ').Int(height_)
      << "\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\">\n"
         "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  // The attributes of each state, made once.
  std::vector<std::string> strokes(states_.size()), fills(states_.size());
  // A flag of its own is needed because an empty text is a valid result, for a null pen or a clear
  // brush.
  std::vector<bool> made(states_.size());
  struct TextFont {
    Font font;
    detail::ResolvedFont rf;
    std::string attributes;
  };
  std::vector<TextFont> fonts;
  // Resolves each distinct font once and finds it again by a linear search. The reference points
  // into the vector, so it holds only until the next new font is added; a text record asks once
  // and finishes with it before the next record.
  const auto fontOf = [&](const Font& f) -> const TextFont& {
    for (const TextFont& t : fonts)
      if (t.font == f) return t;
    TextFont t{f, detail::Resolve(f, true, 0), {}};
    const QFont& q = t.rf.qfont;
    Out a;
    a << " font-family=\"";
    a.Escaped(q.family().toStdString()) << "\" font-size=\"";
    a.Int(q.pixelSize()) << '"';
    // Rounds to the nearest hundred within 100..900: 350 gives 400, and 950 gives 1000, cut to
    // 900. 400 is what SVG assumes, so it is not written.
    const int weight = std::clamp((q.weight() + 50) / 100 * 100, 100, 900);
    if (weight != 400) {
      a << " font-weight=\"";
      a.Int(weight) << '"';
    }
    if (q.italic()) a << " font-style=\"italic\"";
    t.attributes = a.Str();
    fonts.push_back(std::move(t));
    return fonts.back();
  };
  for (const Op& op : ops_) {
    const State& st = states_[op.state];
    if (!made[op.state]) {
      strokes[op.state] = StrokeOf(st.pen);
      fills[op.state] = FillOf(st);
      made[op.state] = true;
    }
    const std::string& stroke = strokes[op.state];
    const std::string& fill = fills[op.state];
    const double off = Offset(st.pen);
    // Only the box-shaped records read n, w and h. Others keep different things in the same slots,
    // such as a pixel's colour in a[2].
    const Rect n = detail::Normalized(op.a[0], op.a[1], op.a[2], op.a[3]);
    const double w = n.Width(), h = n.Height();
    // A figure as a path: filled (its outline `d` moved by fillShift) where
    // asked, then stroked through the pen's pixel centres.
    const auto paths = [&](const auto& d, double fillShift, bool filled) {
      if (filled && !fill.empty()) {
        o << "<path d=\"";
        d(fillShift);
        o << '"' << fill << "/>\n";
      }
      if (!stroke.empty()) {
        o << "<path d=\"";
        d(off);
        o << '"' << stroke << "/>\n";
      }
    };
    switch (op.kind) {
      case OpKind::Polyline:
        if (op.count < 2 || stroke.empty()) break;
        o << "<polyline points=\"";
        PointList(o, Points(op), off, false);
        o << '"' << stroke << "/>\n";
        break;
      case OpKind::Polygon:
        if (op.count < 2) break;
        if (!fill.empty()) {
          o << "<polygon points=\"";
          PointList(o, Points(op), 0, false);
          o << '"' << fill << "/>\n";
        }
        if (!stroke.empty()) {
          // The outline is a polyline back to its first point, while the fill is a separate
          // element at offset 0, because the two need different shifts.
          o << "<polyline points=\"";
          PointList(o, Points(op), off, true);
          o << '"' << stroke << "/>\n";
        }
        break;
      case OpKind::PolyPolygon: {
        // Together, so that holes stay holes; every figure closed.
        const auto d = [&](double shift) {
          size_t at = 0;
          const std::span<const Point> all = Points(op);
          for (int count : Counts(op)) {
            const std::span<const Point> f = all.subspan(at, static_cast<size_t>(count));
            // The position moves on before short figures are skipped, or the next figure would
            // start at the wrong point. With counts 4, 1, 3 the third figure starts at point 5
            // although the second is not drawn.
            at += static_cast<size_t>(count);
            if (f.size() < 2) continue;
            // Further coordinate pairs after an M count as line ends, so the point list needs no
            // L.
            o << 'M';
            PointList(o, f, shift, false);
            o << 'Z';
          }
        };
        paths(d, 0, true);
        break;
      }
      case OpKind::Rectangle:
        if (n.Empty()) break;
        if (!fill.empty()) {
          // Without a pen the right and bottom edges are left out.
          const double k = stroke.empty() ? 1 : 0;
          // A box from 10 to 20 fills 10 units with a pen and 9 without. One that is a single unit
          // across has nothing left to fill without a pen.
          if (w - k > 0 && h - k > 0) {
            o << "<rect x=\"";
            o.Int(n.left) << "\" y=\"";
            o.Int(n.top) << "\" width=\"";
            o.Num(w - k) << "\" height=\"";
            o.Num(h - k) << '"' << fill << "/>\n";
          }
        }
        if (!stroke.empty()) {
          // A path, so that a box one pixel across still draws its line.
          o << "<path d=\"M";
          // The outline runs through the first and last pixels of the box: from 10 to 20 with a
          // pen of width 1 it goes from 10.5 to 19.5, so the stroke covers exactly 10 to 20.
          o.Pt(n.left + off, n.top + off) << 'h';
          o.Num(w - 1) << 'v';
          o.Num(h - 1) << 'h';
          o.Num(1 - w) << "Z\"" << stroke << "/>\n";
        }
        break;
      case OpKind::Ellipse:
        if (n.Empty()) break;
        if (!fill.empty()) {
          o << "<ellipse cx=\"";
          o.Num(n.left + w / 2) << "\" cy=\"";
          o.Num(n.top + h / 2) << "\" rx=\"";
          o.Num(w / 2) << "\" ry=\"";
          o.Num(h / 2) << '"' << fill << "/>\n";
        }
        if (!stroke.empty()) {
          // The radii shrink by half a pixel to keep the stroke in the box's edge pixels. A box
          // from 0 to 10 with a pen of width 1 gives centre 5 and radius 4.5, and the stroke's
          // outer edge falls at 0 and 10.
          const double cx = n.left + off + (w - 1) / 2, cy = n.top + off + (h - 1) / 2;
          const double rx = (w - 1) / 2, ry = (h - 1) / 2;
          // SVG does not draw an ellipse with a zero radius, which a box one pixel across would
          // give.
          if (rx > 0 && ry > 0) {
            o << "<ellipse cx=\"";
            o.Num(cx) << "\" cy=\"";
            o.Num(cy) << "\" rx=\"";
            o.Num(rx) << "\" ry=\"";
            o.Num(ry) << '"' << stroke << "/>\n";
          } else {
            // A flat ellipse is a line through its box.
            o << "<path d=\"M";
            o.Pt(cx - rx, cy - ry) << 'L';
            o.Pt(cx + rx, cy + ry) << '"' << stroke << "/>\n";
          }
        }
        break;
      case OpKind::RoundRect: {
        if (n.Empty()) break;
        // The record holds the full width and height of the corner ellipse, of either sign. Radii
        // are half of that, at most half the box: 30 on a box 20 wide gives 10.
        const double rx = std::min(std::abs(op.a[4]), n.Width()) / 2.0;
        const double ry = std::min(std::abs(op.a[5]), n.Height()) / 2.0;
        const auto rect = [&](double x, double y, double rw, double rh, const std::string& attributes) {
          // The outline of a box one pixel across has a side of w - 1 = 0, and SVG draws no such
          // rect, so a line takes its place.
          if (rw <= 0 || rh <= 0) {
            o << "<path d=\"M";
            o.Pt(x, y) << 'L';
            o.Pt(x + rw, y + rh) << '"' << attributes << "/>\n";
            return;
          }
          o << "<rect x=\"";
          o.Num(x) << "\" y=\"";
          o.Num(y) << "\" width=\"";
          o.Num(rw) << "\" height=\"";
          o.Num(rh) << '"';
          if (rx > 0 && ry > 0) {
            o << " rx=\"";
            o.Num(rx) << "\" ry=\"";
            o.Num(ry) << '"';
          }
          o << attributes << "/>\n";
        };
        if (!fill.empty()) rect(n.left, n.top, w, h, fill);
        if (!stroke.empty()) rect(n.left + off, n.top + off, w - 1, h - 1, stroke);
        break;
      }
      case OpKind::Arc:
      case OpKind::Chord:
      case OpKind::Pie: {
        if (n.Empty()) break;
        const detail::ArcGeom g =
            detail::MakeArc(n.left, n.top, n.right - 1, n.bottom - 1, op.a[4], op.a[5], op.a[6], op.a[7]);
        // A pie goes from the arc's end to the centre and closes from there; a chord closes
        // straight back to the arc's start. A plain arc stays open and is never filled.
        const auto shape = [&](double shift) {
          ArcD(o, g, shift);
          if (op.kind == OpKind::Pie) {
            o << 'L';
            o.Pt(g.cx + shift, g.cy + shift);
          }
          if (op.kind != OpKind::Arc) o << 'Z';
        };
        // The fill lies half a pixel in, as the printer canvas fills it.
        paths(shape, 0.5, op.kind != OpKind::Arc);
        break;
      }
      case OpKind::Text: {
        const TextFont& tf = fontOf(st.font);
        const bool turned = st.font.escapement != 0;
        for (const PlacedText& piece : Placed(op)) {
          const QString text = sjis::ToUnicode(piece.text);
          std::string place;
          {
            Out p;
            // Turned text has its origin moved to the piece's point and is then rotated about it,
            // so its own x and y become 0. Escapement counts tenths of a degree counter-clockwise
            // and SVG turns clockwise, hence the sign: 900 gives rotate(-90).
            if (turned) {
              p << " transform=\"translate(";
              p.Int(piece.at.x).Put(',').Int(piece.at.y) << ") rotate(";
              p.Num(-st.font.escapement / 10.0) << ")\"";
            }
            place = p.Str();
          }
          const int x = turned ? 0 : piece.at.x, y = turned ? 0 : piece.at.y;
          // The background box comes before the text so that it lies beneath, and carries the same
          // transform so that both turn together.
          if (st.bkMode == BkMode::Opaque) {
            o << "<rect x=\"";
            o.Int(x) << "\" y=\"";
            o.Int(y) << "\" width=\"";
            o.Num(QFontMetricsF(tf.rf.qfont).horizontalAdvance(text)) << "\" height=\"";
            o.Int(tf.rf.ascent + tf.rf.descent) << "\" fill=\"";
            o.Colour(st.bkColor) << '"' << place << "/>\n";
          }
          o << "<text x=\"";
          o.Int(x) << "\" y=\"";
          // SVG places text by its baseline, while the piece's point is the top of the line, so
          // the ascent is added.
          o.Int(y + tf.rf.ascent) << "\" fill=\"";
          o.Colour(st.textColor) << '"' << tf.attributes << place << " xml:space=\"preserve\">";
          o.Escaped(text.toStdString()) << "</text>\n";
          const QFont& q = tf.rf.qfont;
          if (q.underline() || q.strikeOut()) {
            // Lines, where and as thick as the painter draws them, which
            // every reader shows (not all read text decorations).
            const QFontMetricsF fm(q);
            const double baseline = y + tf.rf.ascent, x1 = std::floor(x), x2 = std::floor(x + fm.horizontalAdvance(text));
            const auto line = [&](double at) {
              o << "<path d=\"M";
              o.Pt(x1, at) << 'H';
              o.Num(x2) << "\" fill=\"none\" stroke=\"";
              o.Colour(st.textColor) << "\" stroke-width=\"";
              o.Num(fm.lineWidth()) << "\" stroke-linecap=\"butt\"" << place << "/>\n";
            };
            if (q.underline()) {
              // Rounding up and adding a half puts the line on a pixel centre, and the limit keeps
              // it within the descent. An underline position of 1.2 gives 2.5, which a descent of
              // 2 cuts to 1.5.
              double under = std::ceil(fm.underlinePos()) + 0.5;
              if (fm.underlinePos() <= fm.descent()) under = std::min(under, fm.descent() - 0.5);
              line(baseline + under);
            }
            if (q.strikeOut()) line(baseline - fm.ascent() / 3);
          }
        }
        break;
      }
      // The state's pen and brush play no part: the record carries its own colour.
      case OpKind::Pixel:
        o << "<rect x=\"";
        o.Int(op.a[0]) << "\" y=\"";
        o.Int(op.a[1]) << "\" width=\"1\" height=\"1\" fill=\"";
        o.Colour(static_cast<ColorRef>(op.a[2])) << "\"/>\n";
        break;
      case OpKind::Image: {
        const QImage& image = images_[op.item];
        if (image.isNull() || n.Empty()) break;
        // A box given right to left or bottom to top mirrors the image.
        const QImage part = image.mirrored(op.a[2] < op.a[0], op.a[3] < op.a[1]);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        // PNG loses nothing and keeps transparency. The data goes into the document itself,
        // encoded anew for each image record, even where several share one image.
        part.save(&buf, "PNG");
        o << "<image x=\"";
        o.Int(n.left) << "\" y=\"";
        o.Int(n.top) << "\" width=\"";
        // Without preserveAspectRatio="none" a reader would fit the image inside the box in its
        // own proportions instead of stretching it to fill the box.
        o.Int(n.Width()) << "\" height=\"";
        o.Int(n.Height()) << "\" preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\" "
                             "xlink:href=\"data:image/png;base64,"
                          << png.toBase64().toStdString() << "\"/>\n";
        break;
      }
    }
  }
  o << "</g>\n</svg>\n";
  // Copies the bytes, so the result does not depend on the local writer.
  return QByteArray(o.Str().data(), static_cast<qsizetype>(o.Str().size()));
}

}  // namespace gdi
