/*
 * Reads JWW and JWS drawings into the element store of the current surface. The file is loaded
 * whole, the header is stepped over field by field because the object list starts right behind it,
 * and ObjectReader then walks the tagged objects and turns the drawable ones into rows. TJWWList
 * resolves the class number of an object to its name. Scale, offsets, version and clip box must be
 * set from the header before Run. A read error ends the walk by exception, and the rows stored up
 * to then stay.
 */
#include "exchange/jww/jww_reader.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>

#include "exchange/import_state.h"
#include "exchange/round_even.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/font_codes.h"
#include "text/free_text.h"
#include "platform/text_file.h"

namespace jww {

namespace {

// The whole file straight into out (one copy of the bytes, not two).
bool ReadWhole(const QString& path, std::string& out) {
  QFile f(path);
  if (!f.exists() || !textfile::OpenForReading(f)) return false;
  const qint64 size = f.size();
  // A size of 0 may also mean a device that cannot tell its length, so whatever can be read is
  // taken. An empty file gives an empty string and true.
  if (size <= 0) {
    const QByteArray all = f.readAll();
    out.assign(all.constData(), static_cast<size_t>(all.size()));
    return true;
  }
  out.resize(static_cast<size_t>(size));
  const qint64 got = f.read(out.data(), size);
  if (got < 0) return false;
  // Cuts the buffer to the bytes that arrived, so no zero filling is taken for file content.
  out.resize(static_cast<size_t>(got));
  return true;
}

}  // namespace

bool JwwReader::Open(const QString& path) {
  // Closing first means a failed open leaves the reader empty and closed, not with the bytes of
  // the file before.
  Close();
  if (!ReadWhole(path, data_)) return false;
  open_ = true;
  return true;
}

void JwwReader::OpenBytes(std::string bytes) {
  data_ = std::move(bytes);
  pos_ = 0;
  open_ = true;
}

void JwwReader::Close() {
  data_.clear();
  // clear alone would keep the capacity, which can be as large as the whole drawing.
  data_.shrink_to_fit();
  pos_ = 0;
  open_ = false;
}

std::string JwwReader::String() {
  // One length byte serves up to 254 bytes of text; 255 announces a 16-bit length. A text of 300
  // bytes is stored as 255, then 300, then the bytes.
  size_t n = U8();
  if (n == 255) {
    n = U16();
    // 0xFFFE and 0xFFFF announce longer forms this format does not use.
    if (n >= 0xFFFE) throw JwwReadError("string length");
  }
  std::string out;
  JwwReadBytes(*this, static_cast<int>(n), out);
  return out;
}

void JwwReadBytes(JwwReader& reader, int n, std::string& out) {
  out.clear();
  // A length of zero or less gives an empty string and does not move the reader.
  if (n <= 0) return;
  out.resize(static_cast<size_t>(n));
  reader.Take(out.data(), static_cast<size_t>(n));
}

void TJWWList::AddClass(int32_t index, const std::string& name) {
  entries_.push_back({name.substr(0, 255), index});
}

TJWWList::Entry TJWWList::FindClass(int32_t index) const {
  // Searched from the back, so the latest entry wins when an index occurs twice. An unknown index
  // gives an entry with an empty name, which KindOf turns into None.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->index == index) return *it;
  return {};
}

// Pens 1 .. 8 have fixed colours. Other values pass through unchanged, which lets Solid hand in a
// stored colour value instead of a pen number.
int32_t JwwColorCode(uint32_t n) {
  switch (n) {
    case 1: return 0xFFFF00;
    case 2: return 0x000000;
    case 3: return 0x00FF00;
    case 4: return 0x00C0C0;
    case 5: return 0xFF00FF;
    case 6: return 0xFF0000;
    case 7: return 0x808000;
    case 8: return 0x0000FF;
    default: return static_cast<int32_t>(n);
  }
}

namespace {

constexpr double kDegree = 180.0 / std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Versions between 231 and 299 are refused as well; the header layout below branches only at 300
// and 420.
bool Accepted(uint32_t version) { return version == 230 || version >= 300; }

// The JWW header after the version; the layer and group names go to the
// surface when keepNames is set.
void ReadJwwHeaderBody(JwwReader& r, uint32_t v, JwwHeaderRecord& head, int surface, bool keepNames) {
  // The fields must be consumed in exactly this order and size. Nothing later finds the start of
  // the object list again, so one wrong Skip would shift each tag and coordinate behind it.
  head.memo = r.String();
  head.paper = r.U32();
  r.Skip(4);
  r.Skip(16 * 148);
  r.Skip(21 * 4);
  r.Skip(3 * 8 + 2 * 4 + 5 * 8);
  for (int j = 0; j < 256; ++j) {
    // The string is read even when it is not kept, since its length is known only from the file.
    // Name 0 goes to LayerName[1], and names from 240 on are dropped.
    std::string name = r.String();
    if (keepNames && j < 240) sheets::Doc(surface).LayerName[j + 1] = std::move(name);
  }
  for (int g = 0; g < 16; ++g) {
    std::string name = r.String();
    // The window keeps names for groups 1 .. 15.
    if (keepNames && g + 1 < 16) sheets::Doc(surface).LayerGroupName[g + 1] = std::move(name);
  }
  r.Skip(2 * 8 + 4 + 8);
  if (v >= 300) r.Skip(2 * 8);
  r.Skip(4 + 6 * 8);
  // 96 bytes before version 300, 112 from then on.
  r.Skip(4 * (v < 300 ? 24 : 28));
  if (v >= 300) {
    r.Skip(4 * 28);
    r.Skip(3 * 8 + 4 + 3 * 8 + 4);
  }
  r.Skip(10 * 8);
  r.Skip(8);
  r.Skip(10 * 8);
  r.Skip(10 * 16);
  r.Skip(8 * 16);
  r.Skip(5 * 20);
  r.Skip(4 * 16);
  r.Skip(16 * 4 + 9 * 8 + 2 * 4);
  if (v >= 420) {
    // These tables hold strings of varying length, so they are walked entry by entry and cannot be
    // skipped as one block.
    r.Skip(257 * 8);
    for (int k = 0; k < 257; ++k) {
      r.String();
      r.Skip(4 + 4 + 8);
    }
    r.Skip(33 * 16);
    for (int k = 0; k < 33; ++k) {
      r.String();
      r.Skip(4 + 10 * 8);
    }
  }
  r.Skip(10 * 28);
  r.Skip(3 * 8 + 2 * 4 + 2 * 8 + 4 + 6 * 8);
}

struct JwsBox {
  double a = 0, b = 0, c = 0, d = 0;
};

// Expects the reader just behind the 8 magic bytes. The box comes out as lowest x, lowest y,
// highest x, highest y, the order in which InX and InY use it.
void ReadJwsHeaderBody(JwwReader& r, JwsHeaderRecord& head, JwsBox& box) {
  r.Skip(192);
  head.version = r.U32();
  r.Skip(2 * 8);
  for (double& v : head.values) v = r.F64();
  r.Skip(6 * 4 + 6 * 8);
  box.a = r.F64();
  box.b = r.F64();
  box.c = r.F64();
  box.d = r.F64();
}

// The common prefix of every object body.
struct Prefix {
  uint8_t penStyle = 0;
  uint16_t penColor = 0, penWidth = 0;
};

struct TextRecord {
  Prefix p;
  double sx = 0, sy = 0, ex = 0, ey = 0;
  uint32_t kind = 0;
  double w = 0, h = 0, spacing = 0, angle = 0;
  std::string font, text;
};

// Walks the object list and appends rows to the store from index first on. The caller sets
// version, s, xo, yt and, for JWS, clip before Run. Only format 1 counts as JWW; in other formats
// objects are also tested against clip.
class ObjectReader {
 public:
  ObjectReader(JwwReader& r, int surface, int first, int stateMode, int format)
      : r_(r), s_(surface), i_(first), stateMode_(stateMode), jww_(format == 1), st_(freedata::FreeDataStore) {}

  uint32_t version = 0;
  double s = 120, xo = 0, yt = 0;
  JwsBox clip;
  int Index() const { return i_; }

  void Run();

 private:
  // The object classes this reader knows; None for an empty or unknown index.
  enum class Kind { None, Sen, Enko, Ten, Solid, Moji, Sunpou, List, Block, Other };
  static Kind KindOf(const std::string& name);

  Prefix ReadPrefix() {
    Prefix p;
    r_.U32();
    p.penStyle = r_.U8();
    p.penColor = r_.U16();
    // The pen width exists only from version 351. Before that it stays 0, which WidthOf turns into
    // 1.
    if (version >= 351) p.penWidth = r_.U16();
    r_.Skip(3 * 2);
    return p;
  }
  TextRecord ReadText() {
    TextRecord t;
    t.p = ReadPrefix();
    t.sx = r_.F64();
    t.sy = r_.F64();
    t.ex = r_.F64();
    t.ey = r_.F64();
    t.kind = r_.U32();
    t.w = r_.F64();
    t.h = r_.F64();
    t.spacing = r_.F64();
    t.angle = r_.F64();
    t.font = r_.String();
    t.text = r_.String();
    // The font lookup works through shared text state, and the result is kept in fontCode_ rather
    // than in the record. Text must therefore store a record before the next ReadText call.
    text::CurrentFontName = t.font;
    text::FontCodeFromName();
    fontCode_ = text::CurrentFontCode;
    return t;
  }
  // Consumes a point body without storing it. The length depends on the pen style, so the prefix
  // has to be looked at even here.
  void ReadPoint() {
    const Prefix p = ReadPrefix();
    r_.Skip(2 * 8 + 4);
    if (p.penStyle == 100) r_.Skip(4 + 2 * 8);
  }

  std::optional<int32_t> X(double x) const { return Fit((x + xo) * s); }
  // The file counts y upwards and the sheet downwards, hence yt - y. With xo 210, yt 149 and s 120
  // the file point (0, 0) lands at 25200, 17880.
  std::optional<int32_t> Y(double y) const { return Fit((yt - y) * s); }
  // Rejects infinities, NaN and values outside int32_t before the cast, which would be undefined
  // for them. Callers drop the object when there is no result.
  static std::optional<int32_t> Fit(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = exchange::RoundEven(v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(r);
  }
  bool InX(double x) const { return x >= clip.a && x <= clip.c; }
  bool InY(double y) const { return y >= clip.b && y <= clip.d; }

  // The capacity test: false (and the flag) when the store is full.
  bool Room() {
    // Stops ten rows short of the maximum: with 1000 rows, index 990 is already refused. The
    // margin lets a dimension store its line and its text after a single test. full_ also ends the
    // loop in Run.
    if (i_ >= st_.MaxFreeData - 10) {
      exchange::Import.DxfTooManyFlag = 1;
      full_ = true;
      return false;
    }
    return true;
  }
  // Blanks the row at i_ without counting it. A caller that gives up before Finish leaves i_
  // alone, so the next object overwrites the half-filled row.
  freedata::FreeDataElement& Row() {
    freedata::FreeDataElement& e = st_.At(s_, i_);
    e = freedata::BlankElement();
    return e;
  }
  // Completes a row and moves on to the next. Fields set by the caller stay, except state, layer
  // and group.
  void Finish(freedata::FreeDataElement& e) {
    if (stateMode_ == 0) e.State = -1;
    else if (stateMode_ == 1) e.State = 1;
    else if (stateMode_ == 2) e.State = 0;
    e.Layer = 1;
    e.GroupNo = 0;
    ++i_;
  }
  static int LineStyleOf(uint8_t pen) {
    switch (pen) {
      case 2: return 2;
      case 3: case 4: return 1;
      case 5: case 6: return 3;
      case 7: case 8: return 4;
      default: return 0;
    }
  }
  // Clamped before the narrowing, so a width of 300 becomes 60 and does not wrap; 0 becomes 1.
  static int8_t WidthOf(uint16_t w) { return static_cast<int8_t>(std::clamp<int>(w == 0 ? 1 : w, 1, 60)); }

  void Line(const Prefix& p, double x1, double y1, double x2, double y2);
  void Arc(const Prefix& p, double cx, double cy, double r, double start, double arc, double tilt, double f,
           uint32_t full);
  void Point(const Prefix& p, double x, double y);
  void Solid(const Prefix& p, const double v[8], uint32_t rgb);
  void Text(const TextRecord& t);
  bool Box(freedata::FreeDataElement& e, double cx, double cy, double r, double f);
  bool ArcPoints(freedata::FreeDataElement& e, double cx, double cy, double r, double start, double arc,
                 double tilt);

  JwwReader& r_;
  int s_;
  int i_;
  int stateMode_;
  bool jww_;
  bool full_ = false;
  int fontCode_ = 96;
  freedata::Store& st_;
};

void ObjectReader::Line(const Prefix& p, double x1, double y1, double x2, double y2) {
  // A JWS line needs both ends inside the box. One that crosses the edge is dropped whole, not
  // cut.
  if (!jww_ && !(InX(x1) && InX(x2) && InY(y1) && InY(y2))) return;
  const auto a = X(x1), b = Y(y1), c = X(x2), d = Y(y2);
  if (!a || !b || !c || !d) return;
  freedata::FreeDataElement& e = Row();
  e.X1 = *a;
  e.Y1 = *b;
  e.X2 = *c;
  e.Y2 = *d;
  // Decided on the rounded sheet units, so a line with a tiny slope in the file can still become
  // kind 1.
  e.Kind = (e.X1 == e.X2 || e.Y1 == e.Y2) ? 1 : 2;
  e.LineStyle = LineStyleOf(p.penStyle);
  e.Color = JwwColorCode(p.penColor);
  e.WidthIndex = WidthOf(p.penWidth);
  Finish(e);
}

bool ObjectReader::Box(freedata::FreeDataElement& e, double cx, double cy, double r, double f) {
  // f scales only the vertical radius, and cy + r * f gives the upper edge because Y turns the
  // axis. With r 10, f 0.5 and s 120 the box is 2400 by 1200.
  const auto a = X(cx - r), b = Y(cy + r * f), c = X(cx + r), d = Y(cy - r * f);
  if (!a || !b || !c || !d) return false;
  e.X1 = *a;
  e.Y1 = *b;
  e.X2 = *c;
  e.Y2 = *d;
  return true;
}

bool ObjectReader::ArcPoints(freedata::FreeDataElement& e, double cx, double cy, double r, double start, double arc,
                             double tilt) {
  const double a1 = start + tilt, a2 = start + arc + tilt;
  const auto p = X(cx + r * std::cos(a1)), q = Y(cy + r * std::sin(a1));
  const auto u = X(cx + r * std::cos(a2)), w = Y(cy + r * std::sin(a2));
  if (!p || !q || !u || !w) return false;
  e.Param1 = *p;
  e.Param2 = *q;
  e.Param3 = *u;
  e.Param4 = *w;
  // A negative sweep is stored from its other end, so the pair always runs in the positive
  // direction. Start 90 and sweep -90 degrees store the point at 0 first and the one at 90 second.
  if (arc < 0) {
    std::swap(e.Param1, e.Param3);
    std::swap(e.Param2, e.Param4);
  }
  return true;
}

void ObjectReader::Arc(const Prefix& p, double cx, double cy, double r, double start, double arc, double tilt,
                       double f, uint32_t full) {
  // Unlike a line, an arc stays when the square around its full circle touches the clip box, even
  // if part of it lies outside.
  if (!jww_ && (cx + r < clip.a || cx - r > clip.c || cy + r < clip.b || cy - r > clip.d)) return;
  // Only the two known forms become elements.
  if (full > 1) return;
  freedata::FreeDataElement& e = Row();
  if (!Box(e, cx, cy, r, f)) return;
  // Widened to 64 bits because the difference of two int32_t values can overflow. At scale 120, a
  // box side above about 833 file units drops the arc.
  if (std::abs(static_cast<int64_t>(e.X2) - e.X1) > 100000 || std::abs(static_cast<int64_t>(e.Y2) - e.Y1) > 100000)
    return;
  // A circular arc is kept as two end points, an elliptical one as angles in whole degrees with
  // its centre and tilt.
  if (full == 0 && f == 1) {
    if (!ArcPoints(e, cx, cy, r, start, arc, tilt)) return;
    e.Kind = 15;
  } else if (full == 0) {
    // A negative start is lifted by one turn. Start -90 with sweep 180 becomes 270 and 450, so the
    // end may exceed 360.
    const double S = start < 0 ? start + kTwoPi : start;
    const auto w4 = Fit(S * kDegree), w5 = Fit((S + arc) * kDegree), cxs = X(cx), cys = Y(cy);
    const double T = tilt < 0 ? tilt + kTwoPi : tilt;
    const auto w10 = Fit(T * kDegree);
    if (!w4 || !w5 || !cxs || !cys || !w10) return;
    e.Kind = 29;
    e.Param1 = *w4;
    e.Param2 = *w5;
    if (arc < 0) std::swap(e.Param1, e.Param2);
    e.Param3 = *cxs;
    e.Param4 = *cys;
    e.Param5 = *w10;
  } else {
    if (f == 1) {
      e.Kind = 10;
    } else if (tilt == 0) {
      e.Kind = 20;
    } else {
      const auto w10 = Fit(tilt * kDegree);
      if (!w10) return;
      e.Kind = 27;
      e.Param5 = *w10;
    }
  }
  e.LineStyle = LineStyleOf(p.penStyle);
  e.Color = JwwColorCode(p.penColor);
  e.WidthIndex = WidthOf(p.penWidth);
  Finish(e);
}

void ObjectReader::Point(const Prefix& p, double x, double y) {
  if (!jww_ && !(InX(x) && InY(y))) return;
  const auto a = X(x), b = Y(y);
  if (!a || !b) return;
  freedata::FreeDataElement& e = Row();
  e.Kind = 5;
  e.X1 = *a;
  e.Y1 = *b;
  e.Param3 = 6;
  e.Param4 = 35;
  e.Color = JwwColorCode(p.penColor);
  e.WidthIndex = 1;
  Finish(e);
}

void ObjectReader::Solid(const Prefix& p, const double v[8], uint32_t rgb) {
  // Pen colour 10 means that the object carries its own colour value in rgb.
  const int32_t colour = JwwColorCode(p.penColor == 10 ? rgb : p.penColor);
  // The pen style decides what the eight numbers mean: with 1 they are four corner points, with
  // 101 the centre, radius, flatness, angles and form of a round area.
  if (p.penStyle == 1) {
    if (!jww_)
      for (int k = 0; k < 8; k += 2)
        if (!InX(v[k]) || !InY(v[k + 1])) return;
    std::optional<int32_t> w[8];
    for (int k = 0; k < 8; k += 2) {
      w[k] = X(v[k]);
      w[k + 1] = Y(v[k + 1]);
      if (!w[k] || !w[k + 1]) return;
    }
    freedata::FreeDataElement& e = Row();
    // A fourth corner equal to the first marks a triangle, for which three points are stored. The
    // test uses the file's own numbers, before rounding could merge corners that merely lie close.
    if (v[0] == v[6] && v[1] == v[7]) {
      e.Kind = 107;
      for (int k = 0; k < 6; ++k) e.Word(k) = *w[k];
    } else {
      // Corners P1, P4, P3, P2.
      e.Kind = 108;
      const int order[4] = {0, 3, 2, 1};
      for (int k = 0; k < 4; ++k) {
        e.Word(2 * k) = *w[2 * order[k]];
        e.Word(2 * k + 1) = *w[2 * order[k] + 1];
      }
    }
    e.LineStyle = colour;
    e.Color = colour;
    e.WidthIndex = 1;
    Finish(e);
    return;
  }
  if (p.penStyle != 101) return;
  const double cx = v[0], cy = v[1], r = v[2], f = v[3], tilt = v[4], start = v[5], arc = v[6];
  if (!jww_ && (cx + r < clip.a || cx - r > clip.c || cy + r < clip.b || cy - r > clip.d)) return;
  if (!std::isfinite(v[7])) return;
  // The form number is stored as a double, so it is rounded before the comparison. Form 5 uses
  // start and sweep, 100 is the whole figure, and others are dropped.
  const double t = std::nearbyint(v[7]);
  if (t != 5 && t != 100) return;
  freedata::FreeDataElement& e = Row();
  if (!Box(e, cx, cy, r, f)) return;
  if (t == 5 && f == 1) {
    if (!ArcPoints(e, cx, cy, r, start, arc, tilt)) return;
    e.Kind = 151;
  } else if (t == 5) {
    const double S = start < 0 ? start + kTwoPi : start;
    const double T = tilt < 0 ? tilt + kTwoPi : tilt;
    const auto w4 = Fit(S * kDegree), w5 = Fit((S + arc) * kDegree), cxs = X(cx), cys = Y(cy), w10 = Fit(T * kDegree);
    if (!w4 || !w5 || !cxs || !cys || !w10) return;
    e.Kind = 167;
    e.Param1 = *w4;
    e.Param2 = *w5;
    e.Param3 = *cxs;
    e.Param4 = *cys;
    e.Param5 = *w10;
  } else {
    if (f == 1) {
      e.Kind = 110;
    } else if (tilt == 0) {
      e.Kind = 120;
    } else {
      const auto w10 = Fit(tilt * kDegree);
      if (!w10) return;
      // Arc uses kind 27 for a tilted outline too; the area differs by Param2 = 1 and its colour
      // in Param3.
      e.Kind = 27;
      e.Param2 = 1;
      e.Param5 = *w10;
    }
    e.Param1 = 0;
    e.Param3 = colour;
    e.Param4 = 0;
  }
  e.Color = colour;
  e.WidthIndex = 1;
  Finish(e);
}

void ObjectReader::Text(const TextRecord& t) {
  if (!jww_ && !(InX(t.sx) && InX(t.ex) && InY(t.sy) && InY(t.ey))) return;
  exchange::ImportState& imp = exchange::Import;
  const int slot = imp.NextTextSlot;
  // Without a free slot the text alone is dropped and noted; the walk goes on and lines and arcs
  // are still stored.
  if (slot < 1 || slot > freedata::LastTextSlot) {
    LastJwwRead.textsDropped = true;
    return;
  }
  // The box runs from the top of the letters at the start, sy + h, to the end point.
  const auto x1 = X(t.sx), y1 = Y(t.sy + t.h), x2 = X(t.ex), y2 = Y(t.ey);
  // Twice the width is rounded to a whole number before the factor 100: a width of 2.3 gives 4.6,
  // then 5, then 500.
  const auto size = Fit(std::nearbyint(2 * t.w) * 100);
  const auto angle = Fit(t.angle);
  // The tests come before the slot is written, so a rejected text uses up neither a slot nor a
  // row.
  if (!x1 || !y1 || !x2 || !y2 || !size || !angle) return;
  freedata::Texts& tt = freedata::TextTable;
  tt.At(slot, s_) = t.text;
  if (jww_) tt.Used(slot, s_) = 1;
  freedata::FreeDataElement& e = Row();
  e.Kind = 51;
  e.X1 = *x1;
  e.Y1 = *y1;
  e.X2 = *x2;
  e.Y2 = *y2;
  e.Param1 = slot;
  e.Param2 = fontCode_;
  e.Param3 = *size;
  e.Param4 = 3;
  e.Color = JwwColorCode(t.p.penColor);
  e.LineStyle = *angle;
  // The character pitch byte holds -128 .. 127.
  const double pitch = std::isfinite(t.spacing) ? std::clamp(std::nearbyint(t.spacing * 4), -128.0, 127.0) : 0.0;
  e.WidthIndex = static_cast<int8_t>(pitch);
  e.Param5 = 0;
  // A text turned by -90 degrees is stored as vertical writing: the last digit of Param5 is set
  // and the angle goes back to 0.
  if (*angle == -90) {
    e.Param5 = 1;
    e.LineStyle = 0;
  }
  // The ten thousands of kind choose the tens and hundreds digits of Param5: 20005 gives 2 and
  // adds 100, and 3 sets both digits.
  switch (t.kind / 10000) {
    case 1: e.Param5 += 10; break;
    case 2: e.Param5 += 100; break;
    case 3: e.Param5 += 110; break;
    default: break;
  }
  // A width of 0 gives no ratio.
  if (t.h != t.w && t.h != 0 && t.w != 0) {
    const auto ratio = Fit(t.w * 14 / t.h), scaled = Fit(e.Param3 * t.h / t.w);
    if (ratio && scaled && std::abs(static_cast<int64_t>(*ratio) * 1000) < std::numeric_limits<int32_t>::max()) {
      e.Param5 += *ratio * 1000;
      e.Param3 = *scaled;
    }
  }
  // Finish moves i_ on, so the index of this row is kept for the measuring.
  const int index = i_;
  Finish(e);
  // Finish counts the row; the state byte stays as written by it.
  const int8_t state = e.State;
  text::MeasureFreeText(s_, index);
  e.State = state;
  if (jww_) tt.UsedCount[static_cast<size_t>(s_)] = slot;
  // Moved on only after the text is stored, so the next text gets the slot behind this one.
  imp.NextTextSlot = static_cast<uint16_t>(slot + 1);
}

ObjectReader::Kind ObjectReader::KindOf(const std::string& name) {
  if (name.empty()) return Kind::None;
  static const std::pair<const char*, Kind> kNames[] = {
      {"CDataSen", Kind::Sen},     {"CDataEnko", Kind::Enko},     {"CDataTen", Kind::Ten},
      {"CDataSolid", Kind::Solid}, {"CDataMoji", Kind::Moji},     {"CDataSunpou", Kind::Sunpou},
      {"CDataList", Kind::List},   {"CDataBlock", Kind::Block}};
  for (const auto& [n, k] : kNames)
    if (name == n) return k;
  return Kind::Other;
}

// Reads objects until a zero tag, the end of the data or a full store. The leading count has to be
// consumed but does not steer the loop.
void ObjectReader::Run() {
  uint32_t count = r_.U16();
  if (count == 0xFFFF) count = r_.U32();
  (void)count;
  TJWWList list;
  int32_t counter = 1;
  // The class of the object before: most objects repeat it.
  int32_t lastClass = -1;
  Kind kind = Kind::None;
  while (!r_.AtEnd() && !full_) {
    const uint16_t tag = r_.U16();
    if (tag == 0) break;
    int32_t cls = 0;
    // Classes and objects share one numbering. The first object has tag 0xFFFF, names class 1 and
    // counts as number 2; a following 0x8001 refers to class 1 again and is number 3, so the next
    // new class gets 4.
    if (tag == 0xFFFF) {
      r_.U16();
      const uint16_t n = r_.U16();
      std::string name;
      JwwReadBytes(r_, n, name);
      list.AddClass(counter, name);
      lastClass = -1;  // the index may have been named before without a class
      cls = counter;
      ++counter;
    } else if (tag == 0x7FFF || tag == 0xFF7F) {
      // The long form carries the class number in 32 bits; the top bit is only a mark and is
      // masked off.
      cls = static_cast<int32_t>(r_.U32() & 0x7FFFFFFFu);
    } else if (tag & 0x8000) {
      cls = tag & 0x7FFF;
    }
    if (cls != lastClass) {
      lastClass = cls;
      kind = KindOf(list.FindClass(cls).name);
    }
    if (kind == Kind::Sen) {
      const Prefix p = ReadPrefix();
      const double x1 = r_.F64(), y1 = r_.F64(), x2 = r_.F64(), y2 = r_.F64();
      // The body is read in full before the object is tested, here and in the branches below, so a
      // dropped object still leaves the reader at the next tag.
      if (Room()) Line(p, x1, y1, x2, y2);
    } else if (kind == Kind::Enko) {
      const Prefix p = ReadPrefix();
      double v[7];
      for (double& d : v) d = r_.F64();
      const uint32_t full = r_.U32();
      if (Room()) Arc(p, v[0], v[1], v[2], v[3], v[4], v[5], v[6], full);
    } else if (kind == Kind::Ten) {
      const Prefix p = ReadPrefix();
      const double x = r_.F64(), y = r_.F64();
      r_.U32();
      if (p.penStyle == 100) r_.Skip(4 + 2 * 8);
      if (Room()) Point(p, x, y);
    } else if (kind == Kind::Solid) {
      const Prefix p = ReadPrefix();
      double v[8];
      for (double& d : v) d = r_.F64();
      // The colour value is present in the file only with pen colour 10; reading it otherwise
      // would eat into the next object.
      const uint32_t rgb = p.penColor == 10 ? r_.U32() : 0;
      if (Room()) Solid(p, v, rgb);
    } else if (kind == Kind::Moji) {
      const TextRecord t = ReadText();
      if (Room()) Text(t);
    } else if (kind == Kind::Sunpou) {
      // A dimension holds its own prefix, then a complete line and a complete text, which become
      // separate rows. From version 420 two more lines and four points follow; they are consumed
      // and not stored.
      ReadPrefix();
      const Prefix lp = ReadPrefix();
      const double x1 = r_.F64(), y1 = r_.F64(), x2 = r_.F64(), y2 = r_.F64();
      const TextRecord t = ReadText();
      if (version >= 420) {
        r_.U16();
        for (int k = 0; k < 2; ++k) {
          ReadPrefix();
          r_.Skip(4 * 8);
        }
        for (int k = 0; k < 4; ++k) ReadPoint();
      }
      if (Room()) {
        Line(lp, x1, y1, x2, y2);
        Text(t);
      }
    } else if (kind == Kind::List) {
      // Only the head of a list is consumed. The objects behind it carry their own tags and are
      // read by this same loop.
      ReadPrefix();
      r_.Skip(3 * 4);
      r_.String();
      uint32_t n = r_.U16();
      if (n == 0xFFFF) n = r_.U32();
      (void)n;
    } else if (kind == Kind::Block) {
      // A block reference leaves no row, but its bytes must be passed over.
      ReadPrefix();
      r_.Skip(5 * 8 + 4);
    }
    // The object takes a number of its own even when no row came of it; otherwise later class
    // numbers would no longer match.
    if (kind != Kind::None) ++counter;
  }
}

}  // namespace

// Fills JWSHead while reading, so after false it may hold a mix of new and earlier values.
bool ReadJwsHeader(const QString& path) {
  JwwReader r;
  if (!QFile::exists(path) || !r.Open(path)) return false;
  try {
    JwwReadBytes(r, 8, JWSHead.magic);
    if (JWSHead.magic != "JwsData.") return false;
    JwsBox box;
    ReadJwsHeaderBody(r, JWSHead, box);
  } catch (const JwwReadError&) {
    return false;
  }
  return true;
}

bool ReadJwwHeader(const QString& path) {
  JwwReader r;
  if (!QFile::exists(path) || !r.Open(path)) return false;
  try {
    JwwReadBytes(r, 8, JWWHead.magic);
    if (JWWHead.magic != "JwwData.") return false;
    JWWHead.version = r.U32();
    if (!Accepted(JWWHead.version)) return false;
    // With keepNames off, the strings are read and discarded and surface 1 is not touched.
    ReadJwwHeaderBody(r, JWWHead.version, JWWHead, 1, false);
  } catch (const JwwReadError&) {
    return false;
  }
  return true;
}

int ReadJwwObjectsFromBytes(std::string bytes, int firstIndex, int stateMode, int format) {
  LastJwwRead = {};
  const int s = sheets::Surfaces.CurrentSurface;
  freedata::Store& st = freedata::FreeDataStore;
  // Returning firstIndex unchanged tells the caller that nothing was stored.
  if (!sheets::ValidSurface(s) || !st.Allocated() || firstIndex < 1 || firstIndex > st.MaxFreeData) return firstIndex;
  JwwReader r;
  r.OpenBytes(std::move(bytes));
  ObjectReader o(r, s, firstIndex, stateMode, format);
  try {
    std::string magic;
    JwwReadBytes(r, 8, magic);
    if (format == 0) {
      if (magic != "JwsData.") return firstIndex;
      ReadJwsHeaderBody(r, JWSHead, o.clip);
      o.version = JWSHead.version;
      const JwsBox& b = o.clip;
      // A box with both sides above 200 is taken in sheet units as it stands; otherwise the scale
      // is 120. A box of 420 by 297 gives 1, one of 150 by 80 gives 120.
      o.s = (std::abs(b.c - b.a) > 200 && std::abs(b.d - b.b) > 200) ? 1 : 120;
      // Moves a negative left edge to 0 and the upper edge to y 0. With a = -50, c = 100, b = 0
      // and d = 80 the extents become 0, 0, 18000, 9600.
      o.xo = b.a < 0 ? std::abs(b.a) : 0;
      o.yt = b.d;
      auto fit = [](double v) {
        return std::isfinite(v) && std::abs(v) < 2e9 ? static_cast<int32_t>(std::nearbyint(v)) : 0;
      };
      auto& ext = exchange::Import.FigureExtents;
      ext[0] = fit((b.a + o.xo) * o.s);
      ext[2] = fit((b.c + o.xo) * o.s);
      ext[1] = 0;
      ext[3] = fit((b.d - b.b) * o.s);
    } else {
      if (magic != "JwwData.") return firstIndex;
      const uint32_t v = r.U32();
      if (!Accepted(v)) return firstIndex;
      o.version = v;
      JwwHeaderRecord head;
      ReadJwwHeaderBody(r, v, head, s, true);
      o.s = 120;
      // The offsets place the file's origin inside the sheet: paper 2 puts (0, 0) at 35640, 25200.
      // An unknown paper code is treated like 3.
      switch (head.paper) {
        case 0: o.xo = 592; o.yt = 420; break;
        case 1: o.xo = 420; o.yt = 296; break;
        case 2: o.xo = 297; o.yt = 210; break;
        case 3: o.xo = 210; o.yt = 149; break;
        case 4: o.xo = 149; o.yt = 105; break;
        default: o.xo = 210; o.yt = 149; break;
      }
    }
    o.Run();
  } catch (const JwwEndOfFile&) {
    LastJwwRead.truncated = true;
  } catch (const JwwReadError&) {
    LastJwwRead.readError = true;
  }
  // One past the last stored row, also after an exception, so the caller keeps what was read
  // before it.
  return o.Index();
}

int ReadJwwObjects(const QString& path, int firstIndex, int stateMode, int format) {
  // Reset here as well, because an unreadable file returns before the inner function can clear the
  // flags of the read before.
  LastJwwRead = {};
  std::string bytes;
  if (!ReadWhole(path, bytes)) return firstIndex;
  return ReadJwwObjectsFromBytes(std::move(bytes), firstIndex, stateMode, format);
}

}  // namespace jww
