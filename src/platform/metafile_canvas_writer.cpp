// MetafileCanvas's records and their writer: the words, records, object
// table and bitmaps of the file format, the state each record needs
// written before it (pens, brushes, fonts, modes), the file itself, and
// the replay of the records on another canvas. The records are made by
// the canvas calls in metafile_canvas.cpp, metafile_canvas_text.cpp and
// metafile_canvas_clip.cpp.
#include "platform/metafile_canvas_internal.h"
#include "platform/sjis.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstring>
#include <string>

namespace gdi {

namespace {

// Record functions of the format.
enum : uint16_t {
  kEof = 0x0000, kSetBkColor = 0x0201, kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetRop2 = 0x0104,
  kSetPolyFillMode = 0x0106, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
  kSetTextAlign = 0x012E, kSelectObject = 0x012D, kDeleteObject = 0x01F0, kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC, kCreateFont = 0x02FB, kPolyline = 0x0325, kPolygon = 0x0324, kPolyPolygon = 0x0538,
  kRectangle = 0x041B, kRoundRect = 0x061C, kEllipse = 0x0418, kArc = 0x0817, kChord = 0x0830, kPie = 0x081A,
  kTextOut = 0x0521, kExtTextOut = 0x0A32, kSetPixel = 0x041F, kStretchDib = 0x0F43,
};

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
