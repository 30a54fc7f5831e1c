/*
 * Opens an .xlsx package held in memory and turns one worksheet at a time into a SheetModel with
 * its table, merged areas and shapes. Book::Open tells the container formats apart, checks the zip
 * against its caps and lists the worksheets; ReadSheet then loads styles and shared strings once
 * per book, streams the sheet XML and builds the table from what it collected. The size of the
 * table is known only after the whole sheet is read, so cells, widths and merges are gathered
 * first and applied later. Formats go on by column or row first, then the cells, then merged
 * borders, and last the drawing, which needs the final column widths. The relationship files of
 * the package decide which part is which, with fixed paths only as a last resort.
 */
#include "exchange/xlsx/xlsx_reader.h"

#include "exchange/xlsx/excel_codes.h"
#include "exchange/xlsx/xlsx_drawing.h"
#include "platform/sjis.h"
#include "tables/cell_formulas.h"
#include "tables/table_limits.h"
#include "tables/table_palette.h"
#include "model/font_codes.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace xlsx {

namespace {

// --- The zip container ------------------------------------------------

class Zip {
 public:
  // zip_discard closes the archive without writing anything back.
  ~Zip() {
    if (archive_) zip_discard(archive_);
  }

  BookError Open(const QByteArray& bytes, const ZipCaps& caps) {
    caps_ = caps;
    // Carries the failure reasons of the two libzip calls below; the caller gets only a BookError.
    zip_error_t err;
    zip_error_init(&err);
    // The 0 means that libzip neither copies nor frees the buffer, so the bytes must stay
    // unchanged for as long as the archive is open. Book::Impl keeps them for that.
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &err);
    if (!src) return BookError::NotWorkbook;
    archive_ = zip_open_from_source(src, ZIP_RDONLY, &err);
    zip_error_fini(&err);
    if (!archive_) {
      // Only a successful open takes over the source; after a failure it still belongs to this
      // code and must be freed.
      zip_source_free(src);
      return BookError::NotWorkbook;
    }
    const zip_int64_t n = zip_get_num_entries(archive_, 0);
    if (n < 0) return BookError::NotWorkbook;
    // The directory is judged before anything is inflated, so an oversized package is refused by
    // its declared sizes alone.
    if (n > caps_.members) return BookError::TooLarge;
    int64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0) return BookError::Broken;
      if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) continue;
      const int64_t size = static_cast<int64_t>(st.size), stored = static_cast<int64_t>(st.comp_size);
      if (size > caps_.memberBytes) return BookError::TooLarge;
      // Small entries may compress well without harm, so the ratio counts only above 1 MiB. Were
      // the ratio 100, an entry of 2000000 bytes would have to take at least 20000 in the file.
      if (size > (int64_t{1} << 20) && stored * caps_.ratio < size) return BookError::TooLarge;
      total += size;
      if (total > caps_.totalBytes) return BookError::TooLarge;
      if (st.valid & ZIP_STAT_NAME) names_.emplace_back(st.name);
    }
    return BookError::None;
  }

  // Before a successful Open there is no archive, and each name counts as absent.
  bool Has(const std::string& name) const { return Locate(name) >= 0; }

  // The part inflated; nullopt when absent or broken (the CRC is checked at
  // the end of the read).
  std::optional<QByteArray> Read(const std::string& name) const {
    const zip_int64_t i = Locate(name);
    if (i < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // Read needs the size in advance for its buffer, so an entry that does not state one is
    // treated as unreadable.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        static_cast<int64_t>(st.size) > caps_.memberBytes)
      return std::nullopt;
    zip_file_t* f = zip_fopen_index(archive_, static_cast<zip_uint64_t>(i), 0);
    if (!f) return std::nullopt;
    // The buffer starts uninitialised; it is returned only when all of its bytes were read.
    QByteArray out(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    int64_t got = 0;
    bool ok = true;
    while (got < static_cast<int64_t>(st.size)) {
      const zip_int64_t r = zip_fread(f, out.data() + got, st.size - static_cast<zip_uint64_t>(got));
      // Leaving the loop here means that the data ended early or failed, so the part is dropped.
      if (r <= 0) {
        ok = r == 0 && got == static_cast<int64_t>(st.size);
        break;
      }
      got += r;
    }
    // One more read reaches the end and checks the CRC.
    char extra = 0;
    // At the end of the data this read gives 0. A negative result is a failed check and a positive
    // one means more data than declared; both reject the part.
    if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
    zip_fclose(f);
    if (!ok || got != static_cast<int64_t>(st.size)) return std::nullopt;
    return out;
  }

  const std::vector<std::string>& Names() const { return names_; }

 private:
  zip_int64_t Locate(const std::string& name) const {
    // Names are compared without regard to case, since the names in relationships and in the zip
    // directory may differ in it.
    return archive_ ? zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE) : -1;
  }
  zip_t* archive_ = nullptr;
  ZipCaps caps_;
  std::vector<std::string> names_;
};

// --- Small helpers ----------------------------------------------------

bool Is(QStringView name, const char16_t* what) { return name == QStringView(what); }

QStringView Attr(const QXmlStreamAttributes& a, const char* name) { return a.value(QLatin1String(name)); }
bool Has(const QXmlStreamAttributes& a, const char* name) { return a.hasAttribute(QLatin1String(name)); }

// `fallback` is for a missing attribute alone. Elements such as <b/> mean true without a value and
// pass true; a value other than "1" or "true" is false either way.
bool TrueAttr(const QXmlStreamAttributes& a, const char* name, bool fallback = false) {
  if (!Has(a, name)) return fallback;
  const QStringView v = Attr(a, name);
  return v == u"1" || v == u"true";
}

// Non-finite numbers count as malformed, so callers can clamp and add without testing for NaN.
double NumberAttr(const QXmlStreamAttributes& a, const char* name, double fallback) {
  if (!Has(a, name)) return fallback;
  bool ok = false;
  const double v = Attr(a, name).toDouble(&ok);
  return ok && std::isfinite(v) ? v : fallback;
}

// A number with a fraction or outside the range of int gives the fallback too.
int IntAttr(const QXmlStreamAttributes& a, const char* name, int fallback) {
  if (!Has(a, name)) return fallback;
  bool ok = false;
  const int v = Attr(a, name).toInt(&ok);
  return ok ? v : fallback;
}

// The folder of a part ("xl/" of "xl/workbook.xml").
std::string FolderOf(const std::string& part) {
  const size_t p = part.rfind('/');
  return p == std::string::npos ? std::string() : part.substr(0, p + 1);
}

// A relationship target resolved against the folder of its source part.
std::string Resolve(const std::string& folder, const QString& target) {
  // A leading slash makes the target absolute within the package; otherwise it starts from the
  // source part's folder. From "xl/worksheets/", "../drawings/drawing1.xml" becomes
  // "xl/drawings/drawing1.xml".
  std::string t = target.toStdString();
  std::string path = !t.empty() && t[0] == '/' ? t.substr(1) : folder + t;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string seg = path.substr(start, end - start);
    if (seg == "..") {
      // A ".." above the package root is ignored.
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    start = end + 1;
  }
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out;
}

// The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; for a part in the
// root the folder is empty.
std::string RelsOf(const std::string& part) {
  const std::string folder = FolderOf(part);
  return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

struct Relationship {
  QString id, type, target;
  bool external = false;
};

// Damaged XML ends the loop, and the relationships read up to there are returned. External targets
// are marked, not dropped, so callers must test `external` before resolving one.
std::vector<Relationship> ParseRels(const QByteArray& xml) {
  std::vector<Relationship> out;
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement || !Is(r.name(), u"Relationship")) continue;
    const QXmlStreamAttributes a = r.attributes();
    out.push_back({Attr(a, "Id").toString(), Attr(a, "Type").toString(), Attr(a, "Target").toString(),
                   Attr(a, "TargetMode") == u"External"});
  }
  return out;
}

// Only the tail is compared, because the transitional and the strict form of the format use
// different addresses in front of it.
bool TypeEnds(const QString& type, const char* tail) { return type.endsWith(QLatin1String(tail)); }

// "_xHHHH_" escapes decoded, CR LF and lone CR made LF; then LF becomes CR
// LF in CP932.
std::string CellString(const QString& raw, bool& hasLineFeed) {
  QString s;
  s.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    // Seven characters are needed, from underscore to underscore: "_x0041_" becomes "A". Anything
    // that does not parse is copied as it stands.
    if (raw[i] == u'_' && i + 6 < raw.size() && raw[i + 1] == u'x' && raw[i + 6] == u'_') {
      bool ok = false;
      const uint v = QStringView(raw).mid(i + 2, 4).toUInt(&ok, 16);
      if (ok) {
        s += QChar(static_cast<char16_t>(v));
        i += 6;
        continue;
      }
    }
    s += raw[i];
  }
  // Escapes are decoded first, so that a break written as "_x000D_" is normalised like any other.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  // Noted here because the text control of the cell depends on it later.
  hasLineFeed = s.contains(u'\n');
  if (hasLineFeed) s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

// Round to nearest, halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// --- Colours -----------------------------------------------------------

struct Color {
  enum Kind { None, Auto, Indexed, Rgb, Theme } kind = None;
  int index = 0;      // Indexed, Theme
  uint32_t rgb = 0;   // Rgb: 0xRRGGBB
  double tint = 0;
};

// The attributes are tried in a fixed order, so a colour that carries several is read by the first
// of auto, rgb, theme and indexed. An unreadable rgb leaves the kind at None, which later gives
// the caller's default.
Color ReadColor(const QXmlStreamAttributes& a) {
  Color c;
  c.tint = NumberAttr(a, "tint", 0);
  if (TrueAttr(a, "auto")) {
    c.kind = Color::Auto;
  } else if (Has(a, "rgb")) {
    bool ok = false;
    const uint v = Attr(a, "rgb").toUInt(&ok, 16);
    // The file writes eight digits with alpha in front; the mask keeps the colour.
    if (ok) c.kind = Color::Rgb, c.rgb = v & 0xFFFFFF;
  } else if (Has(a, "theme")) {
    c.kind = Color::Theme, c.index = IntAttr(a, "theme", 0);
  } else if (Has(a, "indexed")) {
    c.kind = Color::Indexed, c.index = IntAttr(a, "indexed", 64);
  }
  return c;
}

// The tint rule: the lightness moved towards black or white.
uint32_t Tinted(uint32_t rgb, double tint) {
  if (tint == 0) return rgb;
  double c[3] = {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
  double h = 0, s = 0, l = 0;
  RgbToHsl(c, h, s, l);
  // A tint of -0.25 on white takes the lightness from 1 to 0.75, giving 0xBFBFBF; a positive tint
  // moves it the same way towards 1. Hue and saturation stay.
  l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  HslToRgb(h, s, l, c);
  auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(RoundEven(v * 255), 0, 255)); };
  return byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

// --- Styles ------------------------------------------------------------

struct Font {
  QString name = QStringLiteral("Calibri");
  double size = 11;
  bool bold = false, italic = false, strike = false, underlineSingle = false;
  Color color;
};
struct Fill {
  QString pattern;
  Color fg, bg;
};
struct Side {
  QString style;
  Color color;
};
// `up` and `down` say which diagonals are drawn; both share the one `diagonal` side.
struct Border {
  Side left, right, top, bottom, diagonal;
  bool up = false, down = false;
};
// The numbers are indexes into the lists of Styles as the file gives them, unchecked; MakeFormat
// tests the ranges.
struct Xf {
  int numFmt = 0, font = 0, fill = 0, border = 0;
  QString horizontal, vertical;
  int rotation = 0;
  bool wrap = false, shrink = false;
};

// A cell format made once per style: the cell's fields but its text and
// the line-break and wrap part of its text control.
struct CellFormat {
  tables::THyoData cell;
  bool wrap = false, shrink = false, date = false;
};

bool DateFormatCode(int id, const QString& code) {
  // These built-in format numbers are dates without any code in the file, so they are settled by
  // number.
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
  // A number that is neither built in as a date nor given a code is not a date.
  if (code.isEmpty()) return false;
  bool quoted = false;
  int bracket = 0;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    // Only letters that act as format codes count. Quoted text, the character after a backslash,
    // underscore or asterisk, and bracketed parts such as [Red] are stepped over, so 0"day" is no
    // date while yyyy/m/d is. A code with hours and minutes only is no date either.
    if (c == u'"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == u'\\' || c == u'_' || c == u'*') ++i;
    else if (c == u'[') ++bracket;
    else if (c == u']') bracket = std::max(0, bracket - 1);
    else if (bracket == 0 && (c == u'y' || c == u'Y' || c == u'd' || c == u'D')) return true;
  }
  return false;
}

struct Styles {
  std::map<int, QString> numFmts;
  std::vector<Font> fonts;
  std::vector<Fill> fills;
  std::vector<Border> borders;
  std::vector<Xf> xfs;
  std::vector<uint32_t> palette;  // colour indexes 1..56 (custom or default)
  std::vector<uint32_t> theme;    // dk1 lt1 dk2 lt2 accent1..6 hlink folHlink

  // Keeps the names of the open elements in a stack, because elements such as font, fill and color
  // mean different things under different parents. The entries of each list are appended in file
  // order, which makes their position the index that the formats refer to.
  void Parse(const QByteArray& xml) {
    QXmlStreamReader r(xml);
    std::vector<QString> stack;
    std::vector<uint32_t> custom;
    // Counts upwards from the innermost open element, 0 being the direct parent; past the root it
    // gives an empty view that matches no name.
    auto parent = [&](size_t up) -> QStringView {
      return stack.size() > up ? QStringView(stack[stack.size() - 1 - up]) : QStringView();
    };
    while (!r.atEnd()) {
      const QXmlStreamReader::TokenType t = r.readNext();
      if (t == QXmlStreamReader::EndElement) {
        if (!stack.empty()) stack.pop_back();
        continue;
      }
      if (t != QXmlStreamReader::StartElement) continue;
      const QStringView n = r.name();
      const QXmlStreamAttributes a = r.attributes();
      // Sections directly below the style sheet; the differential formats
      // (dxfs) hold fonts and fills of their own and are passed over.
      const QStringView p0 = parent(0), p1 = parent(1);
      if (Is(n, u"numFmt") && Is(p0, u"numFmts")) {
        numFmts[IntAttr(a, "numFmtId", -1)] = Attr(a, "formatCode").toString();
      } else if (Is(n, u"font") && Is(p0, u"fonts")) {
        fonts.emplace_back();
      } else if (Is(p0, u"font") && Is(p1, u"fonts") && !fonts.empty()) {
        // The children of a font fill in the entry that its start tag appended; a child that is
        // missing leaves the default set in Font.
        Font& f = fonts.back();
        if (Is(n, u"name")) f.name = Attr(a, "val").toString();
        else if (Is(n, u"sz")) f.size = NumberAttr(a, "val", 11);
        else if (Is(n, u"b")) f.bold = TrueAttr(a, "val", true);
        else if (Is(n, u"i")) f.italic = TrueAttr(a, "val", true);
        else if (Is(n, u"strike")) f.strike = TrueAttr(a, "val", true);
        else if (Is(n, u"u")) f.underlineSingle = !Has(a, "val") || Attr(a, "val") == u"single";
        else if (Is(n, u"color")) f.color = ReadColor(a);
      } else if (Is(n, u"fill") && Is(p0, u"fills")) {
        fills.emplace_back();
      } else if (Is(n, u"patternFill") && Is(p0, u"fill") && Is(p1, u"fills") && !fills.empty()) {
        fills.back().pattern = Attr(a, "patternType").toString();
      } else if (Is(p0, u"patternFill") && stack.size() >= 3 && Is(parent(2), u"fills") && !fills.empty()) {
        if (Is(n, u"fgColor")) fills.back().fg = ReadColor(a);
        else if (Is(n, u"bgColor")) fills.back().bg = ReadColor(a);
      } else if (Is(n, u"border") && Is(p0, u"borders")) {
        borders.emplace_back();
        borders.back().up = TrueAttr(a, "diagonalUp");
        borders.back().down = TrueAttr(a, "diagonalDown");
      } else if (Is(p0, u"border") && Is(p1, u"borders") && !borders.empty()) {
        Border& b = borders.back();
        // "start" and "end" are the names the strict form uses for left and right.
        Side* s = Is(n, u"left") || Is(n, u"start") ? &b.left
                  : Is(n, u"right") || Is(n, u"end") ? &b.right
                  : Is(n, u"top")                    ? &b.top
                  : Is(n, u"bottom")                 ? &b.bottom
                  : Is(n, u"diagonal")               ? &b.diagonal
                                                     : nullptr;
        if (s) s->style = Attr(a, "style").toString();
        // The colour is a child of the side, so the side is remembered until it comes. An unknown
        // side clears the pointer, so that its colour does not land on the side before it.
        if (s) side_ = s;
        else side_ = nullptr;
      } else if (Is(n, u"color") && stack.size() >= 3 && Is(parent(1), u"border") && Is(parent(2), u"borders") &&
                 side_) {
        side_->color = ReadColor(a);
      } else if (Is(n, u"xf") && Is(p0, u"cellXfs")) {
        Xf x;
        x.numFmt = IntAttr(a, "numFmtId", 0);
        x.font = IntAttr(a, "fontId", 0);
        x.fill = IntAttr(a, "fillId", 0);
        x.border = IntAttr(a, "borderId", 0);
        xfs.push_back(x);
      } else if (Is(n, u"alignment") && Is(p0, u"xf") && Is(p1, u"cellXfs") && !xfs.empty()) {
        Xf& x = xfs.back();
        x.horizontal = Attr(a, "horizontal").toString();
        x.vertical = Attr(a, "vertical").toString();
        x.rotation = IntAttr(a, "textRotation", 0);
        x.wrap = TrueAttr(a, "wrapText");
        x.shrink = TrueAttr(a, "shrinkToFit");
      } else if (Is(n, u"rgbColor") && Is(p0, u"indexedColors")) {
        bool ok = false;
        const uint v = Attr(a, "rgb").toUInt(&ok, 16);
        custom.push_back(ok ? v & 0xFFFFFF : 0);
      }
      // Pushed after the element is handled, so that parent(0) above is the parent and not the
      // element itself. An empty element still has an end tag in the stream, which pops it.
      stack.push_back(n.toString());
    }
    // Indexed colours 8..63 are colour indexes 1..56.
    const std::array<uint32_t, 56>& def = DefaultWorkbookPalette();
    // The palette is filled on any input, even an empty one, and Rgb and ColorIndex rely on its 56
    // entries.
    palette.assign(def.begin(), def.end());
    // The custom list is numbered from 0, and its first eight entries are passed over. A short
    // list replaces only the entries it has.
    for (size_t i = 8; i < custom.size() && i < 64; ++i) palette[i - 8] = custom[i];
  }

  uint32_t ThemeRgb(int index) const {
    // Cell colours number the scheme light 1, dark 1, light 2, dark 2, ...
    static constexpr int kOrder[12] = {1, 0, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    static constexpr uint32_t kOffice[12] = {0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31,
                                             0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};
    if (index < 0 || index > 11) return 0;
    // The theme list has dark before light and cell colours count the other way, so index 0 reads
    // slot 1, the light one.
    const int k = kOrder[index];
    // Without a theme the built-in colours stand in.
    return static_cast<size_t>(k) < theme.size() ? theme[static_cast<size_t>(k)] : kOffice[k];
  }

  // The colour as RGB; automatic and missing colours give `fallback`.
  uint32_t Rgb(const Color& c, uint32_t fallback) const {
    // The tint is applied after the base colour is known, whatever its kind. Indexed colours past
    // 63 stand for system colours and are left to the caller's default.
    switch (c.kind) {
      case Color::Rgb: return Tinted(c.rgb, c.tint);
      case Color::Theme: return Tinted(ThemeRgb(c.index), c.tint);
      case Color::Indexed:
        if (c.index >= 8 && c.index < 64) return Tinted(palette[static_cast<size_t>(c.index - 8)], c.tint);
        // Indexes 0 to 7 repeat 8 to 15, so both read the first eight palette entries.
        if (c.index >= 0 && c.index < 8) return Tinted(palette[static_cast<size_t>(c.index)], c.tint);
        return fallback;
      default: return fallback;
    }
  }

  // Excel's colour index of a colour: indexed as is, others the nearest
  // palette entry; automatic -4105.
  int ColorIndex(const Color& c) const {
    // An unset colour is treated as automatic, so no nearest match is sought for it.
    if (c.kind == Color::None || c.kind == Color::Auto) return kColorAutomatic;
    if (c.kind == Color::Indexed && c.tint == 0) {
      // Index 10 becomes 3 and index 2 becomes 3 as well, because the first eight are doubled. A
      // tinted colour is no longer a palette entry and goes to the search below.
      if (c.index >= 8 && c.index < 64) return c.index - 7;
      if (c.index >= 0 && c.index < 8) return c.index + 1;
      return kColorAutomatic;
    }
    // The nearest entry has the smallest sum of squared differences of red, green and blue. On a
    // tie the earlier entry stays, since only a smaller distance replaces it.
    const uint32_t rgb = Rgb(c, 0);
    int best = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
      const int64_t dr = static_cast<int>((rgb >> 16) & 255) - static_cast<int>((palette[i] >> 16) & 255);
      const int64_t dg = static_cast<int>((rgb >> 8) & 255) - static_cast<int>((palette[i] >> 8) & 255);
      const int64_t db = static_cast<int>(rgb & 255) - static_cast<int>(palette[i] & 255);
      const int64_t d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return best + 1;
  }

  Side* side_ = nullptr;  // the border side being read
};

void ParseTheme(const QByteArray& xml, std::vector<uint32_t>& out) {
  QXmlStreamReader r(xml);
  bool scheme = false;
  static const char16_t* kSlots[12] = {u"dk1",     u"lt1",     u"dk2",     u"lt2",   u"accent1", u"accent2",
                                       u"accent3", u"accent4", u"accent5", u"accent6", u"hlink",  u"folHlink"};
  int slot = -1;
  // A slot that the scheme names without a readable colour stays 0, which is black.
  out.assign(12, 0);
  std::vector<bool> seen(12, false);
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    if (t == QXmlStreamReader::EndElement && Is(r.name(), u"clrScheme")) break;
    if (t != QXmlStreamReader::StartElement) continue;
    const QStringView n = r.name();
    if (Is(n, u"clrScheme")) {
      scheme = true;
      continue;
    }
    if (!scheme) continue;
    bool found = false;
    for (int i = 0; i < 12; ++i)
      if (Is(n, kSlots[i])) slot = i, found = true;
    // The slot element only selects where to store; the colour is one of its children. Elements
    // before the first slot have no place and are skipped.
    if (found || slot < 0) continue;
    const QXmlStreamAttributes a = r.attributes();
    bool ok = false;
    uint v = 0;
    if (Is(n, u"srgbClr")) v = Attr(a, "val").toUInt(&ok, 16);
    else if (Is(n, u"sysClr")) v = Attr(a, "lastClr").toUInt(&ok, 16);
    if (ok && !seen[static_cast<size_t>(slot)]) out[static_cast<size_t>(slot)] = v & 0xFFFFFF, seen[static_cast<size_t>(slot)] = true;
  }
  // An empty list makes ThemeRgb use its built-in colours, where twelve zeros would turn each
  // theme colour black.
  if (!scheme) out.clear();
}

// Border styles of the file as (line style, weight).
std::pair<int, int> LineOf(const QString& style) {
  struct Row {
    const char16_t* name;
    int line, weight;
  };
  static const Row kRows[] = {{u"thin", kLineContinuous, kWeightThin},
                              {u"medium", kLineContinuous, kWeightMedium},
                              {u"thick", kLineContinuous, kWeightThick},
                              {u"hair", kLineContinuous, kWeightHairline},
                              {u"dotted", kLineDot, kWeightThin},
                              {u"dashed", kLineDash, kWeightThin},
                              {u"dashDot", kLineDashDot, kWeightThin},
                              {u"dashDotDot", kLineDashDotDot, kWeightThin},
                              {u"mediumDashed", kLineDash, kWeightMedium},
                              {u"mediumDashDot", kLineDashDot, kWeightMedium},
                              {u"mediumDashDotDot", kLineDashDotDot, kWeightMedium},
                              {u"slantDashDot", kLineSlantDashDot, kWeightMedium},
                              {u"double", kLineDouble, kWeightThick}};
  for (const Row& r : kRows)
    if (style == QStringView(r.name)) return {r.line, r.weight};
  // A missing or unknown style is no line.
  return {kLineNone, kWeightThin};
}

// Excel's pattern code of a fill's pattern name; 0 none.
int PatternOf(const QString& p) {
  struct Row {
    const char16_t* name;
    int code;
  };
  static const Row kRows[] = {{u"solid", 1},         {u"mediumGray", -4125},    {u"darkGray", -4126},
                              {u"lightGray", -4124}, {u"darkHorizontal", -4128}, {u"darkVertical", -4166},
                              {u"darkDown", -4121},  {u"darkUp", -4162},         {u"darkGrid", 9},
                              {u"darkTrellis", 10},  {u"lightHorizontal", 11},   {u"lightVertical", 12},
                              {u"lightDown", 13},    {u"lightUp", 14},           {u"lightGrid", 15},
                              {u"lightTrellis", 16}, {u"gray125", 17},           {u"gray0625", 18}};
  for (const Row& r : kRows)
    if (p == QStringView(r.name)) return r.code;
  return 0;
}

// The hatch byte of an Excel pattern; -1 leaves the cell's hatch as it is.
int HatchOf(int pattern) {
  // Several patterns have no exact counterpart and share a code, as 10 and -4126 do.
  switch (pattern) {
    case 1: return 0;
    case 17: return 1;
    case -4125: return 2;
    case 11: return 3;
    case 12: return 4;
    case 13: return 6;
    case 14: return 7;
    case 16: return 8;
    case -4128: return 13;
    case -4166: return 14;
    case 15: return 15;
    case -4121: return 16;
    case -4162: return 17;
    case 10: case -4126: return 32;
    case 9: return 35;
    case 18: return 61;
    case -4124: return 62;
    default: return -1;
  }
}

// 0x00BBGGRR from 0xRRGGBB.
int32_t Bgr(uint32_t rgb) {
  // The same byte swap as for shape colours: 0x4472C4 gives 0xC47244.
  return static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Resolves one xf against the style lists. Theme, palette, fonts, fills and borders must be
// complete by then, because the result is kept and not computed again.
CellFormat MakeFormat(const Styles& st, const Xf& x) {
  CellFormat f;
  tables::THyoData& c = f.cell;
  // Alignment.
  const QString& h = x.horizontal;
  if (h == u"left") c.HAlign = 4;
  else if (h == u"center") c.HAlign = 1;
  else if (h == u"right") c.HAlign = 2;
  else if (h == u"distributed") c.HAlign = 3;
  else c.HAlign = 0;  // general, fill, justify, centre across
  const QString& v = x.vertical;
  if (v == u"top") c.VAlign = 2;
  else if (v == u"center") c.VAlign = 1;
  else if (v == u"distributed") c.VAlign = 3;
  else c.VAlign = 0;  // bottom, justify
  // Direction: 255 vertical; 91..180 turn downward.
  if (x.rotation == 255) {
    c.TextControl = 10;
  } else {
    // The file counts 91 to 180 as downward turns: 135 becomes -45, while 45 stays 45. Other
    // values are limited to 90 either way, so the angle fits the signed byte.
    const int t = x.rotation >= 91 && x.rotation <= 180 ? -(x.rotation - 90) : std::clamp(x.rotation, -90, 90);
    c.TextAngle = static_cast<int8_t>(t);
    c.TextControl = 0;
  }
  f.wrap = x.wrap;
  f.shrink = x.shrink;
  // Font.
  const Font font = x.font >= 0 && static_cast<size_t>(x.font) < st.fonts.size() ? st.fonts[static_cast<size_t>(x.font)] : Font{};
  // The size is kept in a byte of whole points, so 10.5 becomes 10.
  c.FontSize = static_cast<uint8_t>(std::clamp(RoundEven(font.size), 1, 255));
  // The stored byte is one less than what ExcelColorToPalette returns, here and for the border
  // colours.
  c.FontColor = static_cast<uint8_t>(ExcelColorToPalette(st.ColorIndex(font.color)) - 1);
  std::string face;
  sjis::FromUnicode(font.name, face);
  c.FontCode = static_cast<uint16_t>(text::FontCodeOf(face));
  // The style is a sum of digits: italic 1, bold 2, both 3, single underline 10, strike 100. Bold,
  // underlined and struck out is 112.
  int style = font.italic && font.bold ? 3 : font.italic ? 1 : font.bold ? 2 : 0;
  if (font.strike) style += 100;
  if (font.underlineSingle) style += 10;
  c.FontStyle = static_cast<uint8_t>(style);
  // Borders: left, top, right, bottom, falling and rising diagonal.
  const Border b = x.border >= 0 && static_cast<size_t>(x.border) < st.borders.size() ? st.borders[static_cast<size_t>(x.border)] : Border{};
  const Side none;
  // A diagonal that is not switched on points at an empty side, so the loop below treats it like
  // any side without a line. Sides, styles and colours must keep the same order.
  const Side* sides[6] = {&b.left, &b.top, &b.right, &b.bottom, b.down ? &b.diagonal : &none, b.up ? &b.diagonal : &none};
  uint8_t* styles[6] = {&c.BorderLeft, &c.BorderTop, &c.BorderRight, &c.BorderBottom, &c.BorderDiagDown, &c.BorderDiagUp};
  uint8_t* colors[6] = {&c.BorderLeftColor, &c.BorderTopColor, &c.BorderRightColor, &c.BorderBottomColor,
                        &c.BorderDiagDownColor, &c.BorderDiagUpColor};
  for (int i = 0; i < 6; ++i) {
    const auto [line, weight] = LineOf(sides[i]->style);
    *styles[i] = ExcelBorderCode(line, weight);
    // A side without a line keeps the colour the cell had from the start.
    if (*styles[i] != 0) *colors[i] = static_cast<uint8_t>(ExcelColorToPalette(st.ColorIndex(sides[i]->color)) - 1);
  }
  // Paint and hatch.
  const Fill fill = x.fill >= 0 && static_cast<size_t>(x.fill) < st.fills.size() ? st.fills[static_cast<size_t>(x.fill)] : Fill{};
  // For a solid fill the visible colour is the foreground; for the other patterns the background
  // is the paint and the foreground draws the hatch.
  const int pattern = PatternOf(fill.pattern);
  uint32_t interior = 0xFFFFFF;
  if (pattern == 1) interior = st.Rgb(fill.fg, 0x000000);
  else if (pattern != 0) interior = st.Rgb(fill.bg, 0xFFFFFF);
  // White is stored as 0, so black cannot be 0 as well and is stored as 1, a red too faint to tell
  // from it.
  c.PaintColor = interior == 0 ? 1 : interior == 0xFFFFFF ? 0 : Bgr(interior);
  if (pattern != 0) {
    const int hatch = HatchOf(pattern);
    if (hatch >= 0) c.HatchCode = static_cast<uint8_t>(hatch);
    // A solid fill has no hatch lines, so its hatch colour is the automatic one.
    const int index = pattern == 1 ? kColorAutomatic : st.ColorIndex(fill.fg);
    c.HatchColor = static_cast<int32_t>(tables::PaletteColor(ExcelColorToPalette(index) - 1));
  }
  // Dates.
  const auto code = st.numFmts.find(x.numFmt);
  f.date = DateFormatCode(x.numFmt, code == st.numFmts.end() ? QString() : code->second);
  return f;
}

// A spreadsheet shows a merged area with the border its corner cell gives
// each side, also where the other cells of that side have none of their own
// (workbooks not written by Excel keep the border in that one cell): each
// side's cells without a border take the corner's, so that merging keeps the
// side whole. The corners are those the merge compares a side with: the
// top-left cell for the left and top sides, the top-right one for the right
// side, the bottom-left one for the bottom. A cell with a border of its own
// keeps it.
void SpreadMergedAreaBorders(tables::Table& t, const MergeArea& a) {
  using Field = uint8_t tables::THyoData::*;
  struct Side {
    Field style, color;
    int column, row;  // the corner
    bool vertical;    // the side runs down a column
    int along;        // that column or row
  };
  const Side sides[4] = {
      {&tables::THyoData::BorderLeft, &tables::THyoData::BorderLeftColor, a.firstColumn, a.firstRow, true, a.firstColumn},
      {&tables::THyoData::BorderTop, &tables::THyoData::BorderTopColor, a.firstColumn, a.firstRow, false, a.firstRow},
      {&tables::THyoData::BorderRight, &tables::THyoData::BorderRightColor, a.lastColumn, a.firstRow, true, a.lastColumn},
      {&tables::THyoData::BorderBottom, &tables::THyoData::BorderBottomColor, a.firstColumn, a.lastRow, false, a.lastRow},
  };
  for (const Side& side : sides) {
    // The corner is held by reference while the side is filled. The loop meets the corner too, but
    // leaves it alone because it has a border.
    const tables::THyoData& corner = t.Cell(side.column, side.row);
    if (corner.*side.style == 0) continue;
    // The loop runs along the side: over rows for left and right, over columns for top and bottom.
    const int first = side.vertical ? a.firstRow : a.firstColumn, last = side.vertical ? a.lastRow : a.lastColumn;
    for (int k = first; k <= last; ++k) {
      tables::THyoData& c = side.vertical ? t.Cell(side.along, k) : t.Cell(k, side.along);
      if (c.*side.style != 0) continue;
      c.*side.style = corner.*side.style;
      c.*side.color = corner.*side.color;
    }
  }
}

// A cell reference "AB12" as column and row from 1; false when malformed.
bool CellPosition(QStringView ref, int& column, int& row) {
  int c = 0, r = 0;
  qsizetype i = 0;
  while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
    // The letters are digits to base 26 without a zero: in "AB12", A gives 1 and B gives 1 * 26 +
    // 2 = 28, so the cell is column 28, row 12.
    c = c * 26 + (ref[i].unicode() - u'A' + 1);
    // Testing after each character stops long input before the number can overflow; 16384 is
    // column XFD, the last one.
    if (c > 16384) return false;
    ++i;
  }
  // Letters without digits and digits without letters are both malformed.
  if (i == 0 || i == ref.size()) return false;
  for (; i < ref.size(); ++i) {
    if (ref[i] < u'0' || ref[i] > u'9') return false;
    r = r * 10 + (ref[i].unicode() - u'0');
    if (r > 1048576) return false;
  }
  if (r < 1) return false;
  // The outputs are written only on success, so a caller's values survive a failure.
  column = c;
  row = r;
  return true;
}

struct SharedString {
  std::string text;
  bool lineFeed = false;
};

// The text of the current <si> or <is>: its <t> and those of its runs,
// phonetic runs left out.
QString RichText(QXmlStreamReader& r) {
  // Copied, because the view the reader gives does not outlast the next token.
  const QString end = r.name().toString();
  QString s;
  int phonetic = 0;
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    if (t == QXmlStreamReader::StartElement) {
      // readElementText consumes the end tag of <t>, so the loop does not see it. Phonetic runs
      // hold a <t> as well, which the counter keeps out of the text.
      if (Is(r.name(), u"rPh")) ++phonetic;
      else if (Is(r.name(), u"t") && phonetic == 0) s += r.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (t == QXmlStreamReader::EndElement) {
      if (Is(r.name(), u"rPh")) --phonetic;
      else if (r.name() == end) break;
    }
  }
  return s;
}

// Columns are counted from 1, both ends included. fileWidth is the width as the file has it,
// padding included, and `width` the same in characters without it.
struct ColumnRange {
  int first = 0, last = 0;
  double width = -1;  // characters; -1 the default
  double fileWidth = -1;
  bool hidden = false;
  int style = -1;
};

struct RawCell {
  int column = 0, row = 0, xf = 0;
  std::string text;
  bool lineFeed = false;
};

}  // namespace

// --- Book ----------------------------------------------------------------

struct Book::Impl {
  // Declared before `zip` so that it is destroyed after it: the archive reads from this buffer
  // without a copy of its own.
  QByteArray bytes;
  Zip zip;
  ZipCaps caps;
  std::string workbookPart;
  std::vector<std::string> sheetParts;
  bool date1904 = false;
  bool stylesRead = false, stringsRead = false;
  Styles styles;
  DrawingTheme drawingTheme;
  std::vector<CellFormat> formats;
  std::vector<SharedString> strings;
  // Once set it stays set, and from then on ReadSheet fails for each sheet of the book.
  bool broken = false;

  // For parts the book cannot be read without. Optional parts go through zip.Read directly, where
  // absence is no error.
  std::optional<QByteArray> Part(const std::string& name) {
    std::optional<QByteArray> p = zip.Read(name);
    if (!p) broken = true;
    return p;
  }

  void ReadStyles() {
    if (stylesRead) return;
    // Set before the work, so that a missing part is not looked for again at the next sheet.
    stylesRead = true;
    std::string stylesPart, themePart;
    if (std::optional<QByteArray> rels = zip.Read(RelsOf(workbookPart))) {
      for (const Relationship& rel : ParseRels(*rels)) {
        if (rel.external) continue;
        if (TypeEnds(rel.type, "/styles")) stylesPart = Resolve(FolderOf(workbookPart), rel.target);
        else if (TypeEnds(rel.type, "/theme")) themePart = Resolve(FolderOf(workbookPart), rel.target);
      }
    }
    if (!themePart.empty())
      if (std::optional<QByteArray> t = zip.Read(themePart)) {
        // One part feeds two readers: cell colours come from the first and the look of shapes from
        // the second. Both run before the formats are made.
        ParseTheme(*t, styles.theme);
        ParseDrawingTheme(*t, drawingTheme);
      }
    if (!stylesPart.empty())
      if (std::optional<QByteArray> s = zip.Read(stylesPart)) styles.Parse(*s);
    // Parsing an empty document still fills the palette, which MakeFormat needs.
    if (styles.palette.empty()) styles.Parse(QByteArray());
    // Guarantees at least one format, because Format falls back on formats[0].
    if (styles.xfs.empty()) styles.xfs.emplace_back();
    formats.reserve(styles.xfs.size());
    for (const Xf& x : styles.xfs) formats.push_back(MakeFormat(styles, x));
  }

  void ReadStrings() {
    if (stringsRead) return;
    stringsRead = true;
    std::string part;
    if (std::optional<QByteArray> rels = zip.Read(RelsOf(workbookPart)))
      for (const Relationship& rel : ParseRels(*rels))
        if (!rel.external && TypeEnds(rel.type, "/sharedStrings")) part = Resolve(FolderOf(workbookPart), rel.target);
    // A workbook without shared strings is normal, whereas one that names the part but cannot
    // deliver it counts as broken.
    if (part.empty()) return;
    std::optional<QByteArray> xml = Part(part);
    if (!xml) return;
    QXmlStreamReader r(*xml);
    while (!r.atEnd()) {
      if (r.readNext() != QXmlStreamReader::StartElement || !Is(r.name(), u"si")) continue;
      SharedString s;
      s.text = CellString(RichText(r), s.lineFeed);
      // Each <si> takes one place, even with an empty text, since cells refer to strings by
      // position.
      strings.push_back(std::move(s));
    }
    if (r.hasError()) broken = true;
  }

  const CellFormat& Format(int xf) const {
    // Style numbers come unchecked from the file, so one out of range gets the first format.
    return xf >= 0 && static_cast<size_t>(xf) < formats.size() ? formats[static_cast<size_t>(xf)] : formats[0];
  }

  // Comments are counted; the drawing's shapes read.
  SheetError ReadExtras(const std::string& sheetPart, const SheetGrid& grid, SheetModel& out, ReadControl* control) {
    std::optional<QByteArray> rels = zip.Read(RelsOf(sheetPart));
    if (!rels) return SheetError::None;
    // Comments and drawings are reached through the sheet's own relationships; a part that cannot
    // be read is passed over and the sheet still loads.
    for (const Relationship& rel : ParseRels(*rels)) {
      if (rel.external) continue;
      const std::string target = Resolve(FolderOf(sheetPart), rel.target);
      if (TypeEnds(rel.type, "/comments")) {
        std::optional<QByteArray> xml = zip.Read(target);
        if (!xml) continue;
        QXmlStreamReader r(*xml);
        while (!r.atEnd())
          if (r.readNext() == QXmlStreamReader::StartElement && Is(r.name(), u"comment")) ++out.leftOut.comments;
      } else if (TypeEnds(rel.type, "/drawing")) {
        std::optional<QByteArray> xml = zip.Read(target);
        if (!xml) continue;
        // The drawing is a phase of its own, with the percentage starting again from 0.
        if (control) control->phase = 2, control->percent = 0;
        const SheetError e = ReadDrawing(*xml, grid, drawingTheme, out, control);
        if (e != SheetError::None) return e;
      }
    }
    return SheetError::None;
  }
};

Book::Book() : impl_(std::make_unique<Impl>()) {}
Book::~Book() = default;

QString BookErrorMessage(BookError e) {
  switch (e) {
    case BookError::OldXls:
      return QString::fromUtf8(
          "このファイルは古い形式（.xls）のため読み込めません。\r\nExcelで「Excelブック（*.xlsx）」として保存してから読み込んでください。");
    case BookError::Xlsb:
      return QString::fromUtf8(
          "このファイルはバイナリ形式（.xlsb）のため読み込めません。\r\nExcelで「Excelブック（*.xlsx）」として保存してから読み込んでください。");
    case BookError::Encrypted:
      return QString::fromUtf8(
          "このファイルはパスワードで保護されているため読み込めません。\r\nExcelでパスワードを解除し「Excelブック（*.xlsx）」として保存してから読み込んでください。");
    case BookError::TooLarge:
      return QString::fromUtf8("このファイルは大きすぎるため読み込めません。");
    case BookError::NotWorkbook:
    case BookError::Broken:
      return QString::fromUtf8("このファイルはExcelブックとして読み込めません。\r\nファイルが壊れているか、Excelブック（*.xlsx）ではありません。");
    case BookError::None: break;
  }
  return {};
}

BookError Book::Open(QByteArray bytes, const ZipCaps& caps) {
  // A fresh Impl drops everything read from an earlier book, including its cached styles and
  // strings.
  impl_ = std::make_unique<Impl>();
  sheetNames_.clear();
  Impl& m = *impl_;
  m.bytes = std::move(bytes);
  m.caps = caps;
  static const char kCompound[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
  // Tested before the zip check, so that older and protected workbooks get a message of their own
  // instead of "not a workbook".
  if (m.bytes.size() >= 8 && std::memcmp(m.bytes.constData(), kCompound, 8) == 0) {
    // An encrypted workbook is a compound file with these streams.
    const QByteArray info = QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    // The names are stored in two bytes a character, so the text contains zero bytes and its
    // length must be given: 16 characters, 32 bytes.
    const QByteArray package = QByteArray::fromRawData("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    if (m.bytes.contains(info) || m.bytes.contains(package)) return BookError::Encrypted;
    return BookError::OldXls;
  }
  if (m.bytes.size() < 4 || m.bytes[0] != 'P' || m.bytes[1] != 'K') return BookError::NotWorkbook;
  const BookError opened = m.zip.Open(m.bytes, caps);
  if (opened != BookError::None) return opened;
  // The workbook part named by the package's relationships.
  if (std::optional<QByteArray> rels = m.zip.Read("_rels/.rels"))
    for (const Relationship& rel : ParseRels(*rels))
      if (!rel.external && TypeEnds(rel.type, "/officeDocument")) m.workbookPart = Resolve("", rel.target);
  // Used when the relationships are missing or do not name the workbook.
  if (m.workbookPart.empty()) m.workbookPart = "xl/workbook.xml";
  if (m.workbookPart.size() > 4 && m.workbookPart.compare(m.workbookPart.size() - 4, 4, ".bin") == 0)
    return BookError::Xlsb;
  // With no workbook part under the expected name, a binary one in the usual place still tells
  // which format it is.
  if (!m.zip.Has(m.workbookPart)) return m.zip.Has("xl/workbook.bin") ? BookError::Xlsb : BookError::NotWorkbook;
  std::optional<QByteArray> wb = m.zip.Read(m.workbookPart);
  if (!wb) return BookError::Broken;
  // Maps relationship ids to parts. Only worksheets are entered, so that the lookup below also
  // filters out other kinds of sheet.
  std::map<QString, std::string> worksheets;
  if (std::optional<QByteArray> rels = m.zip.Read(RelsOf(m.workbookPart)))
    for (const Relationship& rel : ParseRels(*rels))
      if (!rel.external && TypeEnds(rel.type, "/worksheet"))
        worksheets[rel.id] = Resolve(FolderOf(m.workbookPart), rel.target);
  QXmlStreamReader r(*wb);
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = r.attributes();
    if (Is(r.name(), u"workbookPr")) {
      m.date1904 = TrueAttr(a, "date1904");
    } else if (Is(r.name(), u"sheet")) {
      QString id;
      for (const QXmlStreamAttribute& at : a)
        if (at.name() == u"id") id = at.value().toString();
      const auto it = worksheets.find(id);
      if (it == worksheets.end()) continue;  // chart sheets and dangling entries
      // The two lists grow together: position i in sheetNames_ is the index ReadSheet takes for
      // sheetParts.
      sheetNames_.push_back(Attr(a, "name").toString());
      m.sheetParts.push_back(it->second);
    }
  }
  if (r.hasError() || sheetNames_.empty()) return BookError::Broken;
  return BookError::None;
}

double ColumnCharacters(double fileWidth) {
  constexpr double kDigit = 7, kPadding = 5;
  // The width goes to whole pixels first and then loses the padding: 9.140625 gives 64 pixels,
  // less 5 is 59, and 59 / 7 rounds to 8.43 characters.
  const double pixels = std::floor(fileWidth * kDigit + 0.5);
  // A column no wider than its padding has no room for a character.
  if (pixels <= kPadding) return 0;
  return std::round((pixels - kPadding) / kDigit * 100) / 100;
}

std::string SerialDateText(double serial, bool date1904) {
  // Written so that NaN fails the test as well. An empty result tells ReadSheet to show the plain
  // number instead.
  if (!(serial >= 0 && serial < 2958466)) return {};
  // The fraction is the time of day and is dropped.
  int64_t days = static_cast<int64_t>(std::floor(serial));
  // Days from 1970-01-01 of the serial's day; the 1900 system counts a
  // 29 February 1900 that never was.
  int64_t z = 0;
  // Serial 45000 of the 1900 system is 45000 - 25569 = 19431 days after 1970-01-01, which comes
  // out as 2023/03/15. Serial 60, the day that never was, falls on the same day as 61, 1900/03/01.
  if (date1904) z = days - 24107;                 // 1904-01-01 is serial 0
  else if (days >= 61) z = days - 25569;          // 1899-12-30 + serial
  else if (days >= 1) z = days - 25568;           // 1899-12-31 + serial
  else return {};
  // Moves the origin to 1 March of year 0. With years starting in March the leap day is the last
  // day of a year, so it does not disturb the month arithmetic.
  z += 719468;
  // An era is 400 years, which always have 146097 days; the steps below find the year within the
  // era, the day within that year and then the month.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t mo = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, so the calendar year is one more.
  if (mo <= 2) ++y;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d));
  return buf;
}

SheetError Book::ReadSheet(int index, int extraColumns, int extraRows, SheetModel& out, ReadControl* control) {
  out = SheetModel{};
  Impl& m = *impl_;
  if (index < 0 || static_cast<size_t>(index) >= m.sheetParts.size()) return SheetError::Broken;
  m.ReadStyles();
  m.ReadStrings();
  // Tested after both loaders, since either may find the book damaged.
  if (m.broken) return SheetError::Broken;
  const std::string& part = m.sheetParts[static_cast<size_t>(index)];
  std::optional<QByteArray> xml = m.zip.Read(part);
  if (!xml) return SheetError::Broken;
  auto aborted = [&] { return control && control->abort.load(); };

  std::vector<ColumnRange> columns;
  std::vector<std::pair<int, double>> rowHeights;  // row from 1, points (0 hidden)
  std::vector<std::pair<int, int>> rowStyles;      // row from 1, xf
  std::vector<RawCell> cells;
  std::vector<MergeArea> merges;
  // These hold until a sheetFormatPr element replaces them. A width of -1 means that none was
  // given.
  double defaultRowHeight = 15, defaultWidth = -1;
  int baseWidth = 8;
  int lastColumn = 0, lastRow = 0;
  const qsizetype size = std::max<qsizetype>(1, xml->size());

  QXmlStreamReader r(*xml);
  int row = 0, column = 0;
  int steps = 0;
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView n = r.name();
    if (Is(n, u"c")) {
      const QXmlStreamAttributes a = r.attributes();
      // A cell without a reference stands right of the one before it, in the current row.
      int c = column + 1, rr = row;
      if (Has(a, "r") && !CellPosition(Attr(a, "r"), c, rr)) return SheetError::Broken;
      // A cell without its position outside any row (or past the last
      // column) stands nowhere on the sheet.
      if (rr < 1 || c < 1 || c > 16384) return SheetError::Broken;
      column = c;
      RawCell cell;
      cell.column = c;
      cell.row = rr;
      // Without a style number the cell uses format 0.
      cell.xf = IntAttr(a, "s", 0);
      const QStringView type = Attr(a, "t");
      bool formula = false, hasValue = false;
      QString value, inlineText;
      while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        // The inner loop reads to the cell's own end tag, so the outer loop never sees the parts
        // of a cell.
        if (t == QXmlStreamReader::EndElement && Is(r.name(), u"c")) break;
        if (t != QXmlStreamReader::StartElement) continue;
        if (Is(r.name(), u"v")) {
          // Kept as text, because what it means depends on the cell's type: a string index, a
          // number, a flag or the text itself.
          value = r.readElementText();
          hasValue = true;
        } else if (Is(r.name(), u"f")) {
          formula = true;
          r.skipCurrentElement();
        } else if (Is(r.name(), u"is")) {
          inlineText = RichText(r);
          hasValue = true;
        }
      }
      if (hasValue) {
        if (type == u"s") {
          bool ok = false;
          const int k = value.toInt(&ok);
          // An index outside the shared strings leaves the cell empty and does not fail the sheet.
          if (ok && k >= 0 && static_cast<size_t>(k) < m.strings.size()) {
            cell.text = m.strings[static_cast<size_t>(k)].text;
            cell.lineFeed = m.strings[static_cast<size_t>(k)].lineFeed;
          }
        } else if (type == u"inlineStr") {
          cell.text = CellString(inlineText, cell.lineFeed);
        } else if (type == u"str" || type == u"e") {
          cell.text = CellString(value, cell.lineFeed);
        } else if (type == u"b") {
          cell.text = value.trimmed() == u"1" ? "True" : "False";
        } else if (type == u"d") {
          // Ten characters are the date part of an ISO value: "2024-03-05T08:00:00" becomes
          // "2024/03/05".
          QString d = value.left(10);
          d.replace(u'-', u'/');
          cell.text = d.toStdString();
        } else {
          bool ok = false;
          const double v = value.trimmed().toDouble(&ok);
          if (ok && std::isfinite(v)) {
            if (m.Format(cell.xf).date) cell.text = SerialDateText(v, m.date1904);
            // Also reached by date cells whose serial has no date, such as 0.5 in the 1900 system,
            // which then show the number.
            if (cell.text.empty()) cell.text = tables::GeneralNumberText(v);
          }
        }
      }
      // Formulas count even with an empty result, whereas cells with only a format do not. A sheet
      // formatted far beyond its data therefore does not give a huge table.
      if (formula || !cell.text.empty()) {
        lastColumn = std::max(lastColumn, c);
        lastRow = std::max(lastRow, rr);
      }
      // Formatted cells are kept without text, since their borders and fills matter inside the
      // table.
      if (cell.xf != 0 || !cell.text.empty()) {
        // Tested before the append, so the list never grows past the cap.
        if (cells.size() >= static_cast<size_t>(tables::kMaxCellsPerSheet)) return SheetError::TooManyCells;
        cells.push_back(std::move(cell));
      }
    } else if (Is(n, u"row")) {
      const QXmlStreamAttributes a = r.attributes();
      // A row without a number follows the row before it.
      const int next = IntAttr(a, "r", row + 1);
      if (next < 1 || next > 1048576) return SheetError::Broken;
      row = next;
      column = 0;
      // A hidden row is stored with height 0, whatever height it also states.
      if (TrueAttr(a, "hidden")) rowHeights.emplace_back(row, 0);
      else if (Has(a, "ht")) rowHeights.emplace_back(row, std::max(0.0, NumberAttr(a, "ht", defaultRowHeight)));
      // The style of a row applies only when the row is marked as having one.
      if (TrueAttr(a, "customFormat")) rowStyles.emplace_back(row, IntAttr(a, "s", 0));
      // Looks at the abort flag and reports progress once in 256 rows. The sheet takes the first
      // 90 percent and leaves the rest for building the table.
      if ((++steps & 255) == 0) {
        if (aborted()) return SheetError::Aborted;
        if (control) control->percent = static_cast<int>(r.characterOffset() * 90 / size);
      }
    } else if (Is(n, u"sheetFormatPr")) {
      const QXmlStreamAttributes a = r.attributes();
      defaultRowHeight = std::max(0.0, NumberAttr(a, "defaultRowHeight", 15));
      defaultWidth = NumberAttr(a, "defaultColWidth", -1);
      baseWidth = std::clamp(IntAttr(a, "baseColWidth", 8), 0, 255);
    } else if (Is(n, u"col")) {
      const QXmlStreamAttributes a = r.attributes();
      ColumnRange c;
      c.first = std::max(1, IntAttr(a, "min", 1));
      // The end is limited to the last possible column, so a range to the far right cannot enlarge
      // the grid without bound.
      c.last = std::min(16384, IntAttr(a, "max", c.first));
      c.fileWidth = Has(a, "width") ? std::max(0.0, NumberAttr(a, "width", 0)) : -1;
      c.width = c.fileWidth >= 0 ? ColumnCharacters(c.fileWidth) : -1;
      c.hidden = TrueAttr(a, "hidden");
      c.style = IntAttr(a, "style", -1);
      if (c.first <= c.last) columns.push_back(c);
    } else if (Is(n, u"mergeCell")) {
      const QString ref = Attr(r.attributes(), "ref").toString();
      const qsizetype colon = ref.indexOf(u':');
      MergeArea area;
      int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
      if (colon > 0 && CellPosition(QStringView(ref).left(colon), c0, r0) &&
          CellPosition(QStringView(ref).mid(colon + 1), c1, r1)) {
        // Turns the references into indexes from 0 and puts the corners in order, so "C3:A1" gives
        // columns 0 to 2 and rows 0 to 2.
        area = {std::min(c0, c1) - 1, std::min(r0, r1) - 1, std::max(c0, c1) - 1, std::max(r0, r1) - 1};
        merges.push_back(area);
      }
    }
  }
  // A reading error also ends the loop above, so it must be told from the normal end before the
  // collected data is used.
  if (r.hasError()) return SheetError::Broken;
  if (lastColumn == 0 || lastRow == 0) return SheetError::NoData;
  // Added in 64 bits, so that the sums cannot overflow before the limits are tested.
  const int64_t tableColumns = int64_t{lastColumn} + extraColumns, tableRows = int64_t{lastRow} + extraRows;
  if (tableColumns > tables::kMaxTableColumns) return SheetError::TooManyColumns;
  if (!tables::TableSizeAllowed(tableRows, tableColumns)) return SheetError::TooManyCells;
  const int C = static_cast<int>(tableColumns), R = static_cast<int>(tableRows);

  // Widths, heights and the default style of each column and row.
  const double standardFile = defaultWidth >= 0 ? defaultWidth : std::ceil((baseWidth * 7.0 + 5) / 8) * 8 / 7.0;
  double standard = ColumnCharacters(standardFile);
  std::vector<double> widths(static_cast<size_t>(C), standard), heights(static_cast<size_t>(R), defaultRowHeight);
  std::vector<int> columnStyle(static_cast<size_t>(C), 0), rowStyle(static_cast<size_t>(R), -1);
  for (const ColumnRange& c : columns)
    for (int j = c.first; j <= std::min(c.last, C); ++j) {
      // Ranges are applied in file order, so a later one wins where two overlap.
      widths[static_cast<size_t>(j - 1)] = c.hidden ? 0 : c.width >= 0 ? c.width : standard;
      if (c.style >= 0) columnStyle[static_cast<size_t>(j - 1)] = c.style;
    }
  for (const auto& [k, h] : rowHeights)
    if (k <= R) heights[static_cast<size_t>(k - 1)] = h;
  for (const auto& [k, s] : rowStyles)
    if (k <= R) rowStyle[static_cast<size_t>(k - 1)] = s;

  tables::Table& t = out.table;
  t.Resize(R, C);
  // Edges: single-precision running sums of widths x 277 and heights x 43.
  float sum = 0;
  t.ColumnEdges[0] = 0;
  for (int k = 1; k <= C; ++k) {
    sum = static_cast<float>(sum + static_cast<float>(widths[static_cast<size_t>(k - 1)]) * 277.0f);
    t.ColumnEdges[static_cast<size_t>(k)] = static_cast<int32_t>(std::nearbyint(sum));
  }
  sum = 0;
  t.RowEdges[0] = 0;
  for (int k = 1; k <= R; ++k) {
    sum = static_cast<float>(sum + static_cast<float>(heights[static_cast<size_t>(k - 1)]) * 43.0f);
    t.RowEdges[static_cast<size_t>(k)] = static_cast<int32_t>(std::nearbyint(sum));
  }
  // The gathering is done; the abort flag is looked at again between the longer steps that follow.
  if (control) control->percent = 92;
  if (aborted()) return SheetError::Aborted;
  auto apply = [&](tables::THyoData& cell, const CellFormat& f, const std::string* text, bool lineFeed) {
    // The text is copied first, because assigning the format replaces the whole cell, text
    // included.
    std::string kept;
    if (text) kept = *text;
    cell = f.cell;
    cell.CellText = std::move(kept);
    uint8_t textControl = f.cell.TextControl;  // 0 or 10
    // On top of the direction (0 or 10) comes 1 for a text with breaks, 2 for wrapping or 3 for
    // shrinking, never two of them. A vertical cell that wraps gets 12; shrinking counts only
    // where neither of the others applies.
    if (lineFeed) textControl += 1;
    else if (f.wrap) textControl += 2;
    if (f.shrink && (textControl == 0 || textControl == 10)) textControl += 3;
    cell.TextControl = textControl;
  };
  for (int c = 0; c < C; ++c)
    for (int rr = 0; rr < R; ++rr) {
      // A row's style goes before the column's. Each cell gets a format here, and the cells from
      // the file then replace it with their own.
      const int xf = rowStyle[static_cast<size_t>(rr)] >= 0 ? rowStyle[static_cast<size_t>(rr)] : columnStyle[static_cast<size_t>(c)];
      apply(t.Cell(c, rr), m.Format(xf), nullptr, false);
    }
  if (aborted()) return SheetError::Aborted;
  for (RawCell& cell : cells) {
    // Formatted cells beyond the table were gathered before its size was known and are dropped
    // here.
    if (cell.column > C || cell.row > R) continue;
    apply(t.Cell(cell.column - 1, cell.row - 1), m.Format(cell.xf), &cell.text, cell.lineFeed);
  }
  // Merged areas inside the table, each cell in one area at most.
  if (control) control->phase = 1;
  // One byte per cell, column by column, marks the cells that already belong to an area.
  std::vector<uint8_t> taken(static_cast<size_t>(C) * static_cast<size_t>(R), 0);
  for (const MergeArea& a : merges) {
    if (a.firstColumn >= C || a.firstRow >= R) continue;
    // An area that reaches past the table is cut at its edge; if a single cell remains there is
    // nothing to merge.
    MergeArea clipped{a.firstColumn, a.firstRow, std::min(a.lastColumn, C - 1), std::min(a.lastRow, R - 1)};
    if (clipped.firstColumn == clipped.lastColumn && clipped.firstRow == clipped.lastRow) continue;
    bool free = true;
    for (int c = clipped.firstColumn; c <= clipped.lastColumn && free; ++c)
      for (int rr = clipped.firstRow; rr <= clipped.lastRow && free; ++rr)
        free = !taken[static_cast<size_t>(c) * static_cast<size_t>(R) + static_cast<size_t>(rr)];
    // Of two overlapping areas the first in the file stays, and the later one is dropped whole.
    if (!free) continue;
    for (int c = clipped.firstColumn; c <= clipped.lastColumn; ++c)
      for (int rr = clipped.firstRow; rr <= clipped.lastRow; ++rr)
        taken[static_cast<size_t>(c) * static_cast<size_t>(R) + static_cast<size_t>(rr)] = 1;
    out.merges.push_back(clipped);
  }
  // Merged areas are walked from their top-left cells in row order.
  std::sort(out.merges.begin(), out.merges.end(), [](const MergeArea& x, const MergeArea& y) {
    return x.firstRow != y.firstRow ? x.firstRow < y.firstRow : x.firstColumn < y.firstColumn;
  });
  // Runs after all cells have their formats, since it copies borders from one cell to others.
  for (const MergeArea& a : out.merges) SpreadMergedAreaBorders(t, a);
  // Shapes are anchored by the sheet's own heights in points and by the
  // table's own column widths (277 units a character, at 43 units a point),
  // so that a shape stands over the cells it is anchored to.
  const auto tablePoints = [](double fileWidth) { return ColumnCharacters(fileWidth) * 277.0 / 43.0; };
  SheetGrid grid;
  grid.defaultColumnPoints = tablePoints(standardFile);
  grid.defaultRowPoints = defaultRowHeight;
  for (const ColumnRange& c : columns) {
    // Unlike the table, the grid covers columns past the data as well, as a shape may be anchored
    // there. Gaps between the ranges get the default width.
    if (static_cast<size_t>(c.last) > grid.columnPoints.size())
      grid.columnPoints.resize(static_cast<size_t>(c.last), grid.defaultColumnPoints);
    for (int j = c.first; j <= c.last; ++j)
      grid.columnPoints[static_cast<size_t>(j - 1)] = c.hidden ? 0 : tablePoints(c.fileWidth >= 0 ? c.fileWidth : standardFile);
  }
  for (const auto& [k, h] : rowHeights) {
    // Rows are handled alike: those that state no height get the default when the list grows over
    // them.
    if (static_cast<size_t>(k) > grid.rowPoints.size()) grid.rowPoints.resize(static_cast<size_t>(k), defaultRowHeight);
    grid.rowPoints[static_cast<size_t>(k - 1)] = h;
  }
  // From here on the widths and heights must not change, because the lookups use the sums made
  // now.
  grid.Prepare();
  if (aborted()) return SheetError::Aborted;
  const SheetError extras = m.ReadExtras(part, grid, out, control);
  if (extras != SheetError::None) {
    // A refused or aborted drawing takes the finished table with it, so the caller does not get
    // half a sheet.
    out = SheetModel{};
    return extras;
  }
  // These are the extent of the data in the file, counted from 1, without the extra columns and
  // rows asked for.
  out.lastColumn = lastColumn;
  out.lastRow = lastRow;
  if (control) control->percent = 100;
  return SheetError::None;
}

// Inflates each listed entry, which checks its CRC, and runs the XML parts through the parser.
// Nothing is kept; the first failure ends the scan.
bool Book::ScanAllParts() {
  Impl& m = *impl_;
  for (const std::string& name : m.zip.Names()) {
    // Names ending in a slash are folders and have no content.
    if (name.empty() || name.back() == '/') continue;
    std::optional<QByteArray> p = m.zip.Read(name);
    if (!p) return false;
    const bool xml = name.size() > 4 && (name.compare(name.size() - 4, 4, ".xml") == 0 ||
                                         name.compare(name.size() - 5, 5, ".rels") == 0);
    if (!xml) continue;
    QXmlStreamReader r(*p);
    while (!r.atEnd()) r.readNext();
    if (r.hasError()) return false;
  }
  return true;
}

void RgbToHsl(const double rgb[3], double& h, double& s, double& l) {
  const double r = rgb[0], g = rgb[1], b = rgb[2];
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // Greys leave here with hue and saturation 0, which also avoids dividing by a difference of 0.
  h = 0, s = 0, l = (mx + mn) / 2;
  if (mx == mn) return;
  const double d = mx - mn;
  s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  // The hue is counted in sixths of the circle from the largest component and then scaled to 0 to
  // 1. The 6 keeps it from going negative when blue exceeds green.
  if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  h /= 6;
}

void HslToRgb(double h, double s, double l, double rgb[3]) {
  // Without saturation the lightness is the grey value itself.
  if (s == 0) {
    rgb[0] = rgb[1] = rgb[2] = l;
    return;
  }
  auto hue = [](double p, double q, double t) {
    // The offsets of a third passed in below can leave the range 0 to 1 by less than one turn, so
    // a single step brings them back.
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  // Pure red, with h 0, s 1 and l 0.5, gives q = 1 and p = 0; the red third then reads q, and
  // green and blue come out as p.
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
  rgb[0] = hue(p, q, h + 1.0 / 3), rgb[1] = hue(p, q, h), rgb[2] = hue(p, q, h - 1.0 / 3);
}

}  // namespace xlsx
