/*
 * Turns the six slot texts of a window into characters at pixel positions, and writes them into a
 * sheet work file. DrawHeaderFooter chooses canvas, scale and page size, builds a font from the
 * metrics and hands LayOutHeaderFooter a callback; that function expands the fields, splits and
 * measures the lines, and places them. The texts stay CP932 bytes throughout, so measuring and
 * placing must step over them alike. Fields are filled from CurrentSurface while the settings come
 * from the window passed in, so a caller has to make the two agree first.
 */
#include "print/view/header_footer.h"

#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "print/job/print_state.h"
#include "print/view/print_view_state.h"
#include "model/font_codes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace printview {
namespace {

// The first bytes of CP932 double-byte characters. The gap between the ranges holds the half-width
// katakana, which are single bytes.
bool LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool AnyDocumentOpen() {
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::Doc(s).FileOpen) return true;
  return false;
}

// Drops blanks, line ends and other control bytes from the end. The cast matters: as a signed char
// a Japanese byte would be negative and be cut off too.
std::string TrimRightControls(std::string t) {
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.pop_back();
  return t;
}

void ReplaceAll(std::string& t, const std::string& from, const std::string& to) {
  // An empty search text would match at every position.
  if (from.empty()) return;
  size_t p = 0;
  while ((p = t.find(from, p)) != std::string::npos) {
    t.replace(p, from.size(), to);
    // The search goes on behind the inserted text, so a value that contains the field itself
    // cannot cause an endless loop.
    p += to.size();
  }
}

std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

std::string BaseName(const std::string& path) {
  const QFileInfo fi(sjis::ToUnicode(path));
  // Only the last suffix goes: "plan.v2.dat" becomes "plan.v2".
  return Cp(fi.completeBaseName());
}

}  // namespace

// The order is tied to the values array in ExpandHeaderFooterFields: entry k is replaced by
// values[k].
const char* const kHeaderFooterFields[6] = {"＆[日付]", "＆[時刻]", "＆[ファイル名]", "＆[シート番号]", "＆[総シート数]", "＆[シート名]"};

std::string ExpandHeaderFooterFields(const std::string& text, int target) {
  if (!AnyDocumentOpen()) return {};
  std::string t = TrimRightControls(text);
  // One reading serves both date and time, so they cannot fall on different sides of midnight.
  const QDateTime now = HeaderFooterClock ? HeaderFooterClock() : QDateTime::currentDateTime();
  const std::string date = Cp(now.date().toString(QStringLiteral("yyyy/MM/dd")));
  const std::string time = Cp(now.time().toString(QStringLiteral("H:mm:ss")));
  const int s = sheets::CurrentSurface();
  // Without a valid surface the fields for file and sheet name become empty and the sheet count
  // reads 0.
  std::string file, count = "0", number, name;
  if (sheets::ValidSurface(s)) {
    const sheets::SurfaceDocument& d = sheets::Doc(s);
    file = BaseName(d.FileName);
    count = std::to_string(d.SheetTabs.size());
    if (target == 6 || target == 7) {
      const int i = target == 6 ? printjob::Job.OutputSheetIndex : d.SheetTabIndex;
      // Indexes count from 0, printed numbers from 1: index 2 gives "3". An index outside the tabs
      // still gives a number, but an empty name.
      number = std::to_string(i + 1);
      if (i >= 0 && i < static_cast<int>(d.SheetTabs.size())) name = d.SheetTabs[static_cast<size_t>(i)];
    }
  } else if (target == 7) {
    number = "1";
  }
  const std::string values[6] = {date, time, file, number, count, name};
  for (int k = 0; k < 6; ++k) ReplaceAll(t, sjis::FromUtf8(kHeaderFooterFields[k]), values[k]);
  return t;
}

// With scale 11800, a Size of 1000 gives a height of 70, a LinePitch of 10 a gap of 47 and a
// CharPitch of 2 a gap of 7, fractions dropped. A LinePitch below 2 can make the gap negative, so
// that lines overlap. The products are formed in 64 bits to keep them from overflowing.
HeaderFooterMetrics MetricsOf(const sheets::HeaderFooterData& hf, int scale) {
  HeaderFooterMetrics m;
  const int64_t s = scale;
  m.h = static_cast<int>(std::max<int64_t>(1, int64_t{hf.Size} * 6 * s / 1000000));
  m.g = static_cast<int>((int64_t{hf.LinePitch} * 5 - 10) * s / 10000);
  m.c = static_cast<int>(int64_t{hf.CharPitch} * 3 * s / 10000);
  return m;
}

// The result is never empty: an empty text gives one empty line, and "a" with a closing CR LF
// gives "a" and an empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t p = 0;
  for (;;) {
    const size_t q = text.find("\r\n", p);
    if (q == std::string::npos) {
      lines.push_back(text.substr(p));
      return lines;
    }
    lines.push_back(text.substr(p, q - p));
    p = q + 2;
  }
}

int LineWidth(const std::string& line, const HeaderFooterMetrics& m) {
  if (line.empty()) return m.h / 2;
  int x = 0, last = 0;
  bool first = true;
  for (size_t i = 0; i < line.size();) {
    const bool wide = LeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size();
    const int w = wide ? m.h : m.h / 2;
    // The gap is added between characters, not after the last. With h 20 and c 2, a single-byte
    // character followed by a double-byte one measures 10 + 2 + 20 = 32.
    if (!first) x += last + m.c;
    first = false;
    last = w;
    i += wide ? 2 : 1;
  }
  return x + last;
}

// Empty lines inside the text count, those at its end do not: "a", "", "b", "" gives 3. This keeps
// a footer's last written line at the page bottom.
int UsedLineCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) n = static_cast<int>(i) + 1;
  return n;
}

// The slot's column places the block on the page, the alignment places the line in the block. For
// W 1000, bw 200, lw 100 and h 20, the right column gives 800, 850 or 898 for alignments 0, 1 and
// 2; the last stays h / 10 off the edge. An alignment outside 0 to 2 counts as 0.
int SlotLineX(int slot, int alignment, int lw, int bw, int W, int h) {
  const int C = W / 2;
  const int column = slot % 3;
  const int a = alignment >= 0 && alignment <= 2 ? alignment : 0;
  static constexpr int kLeft = 0, kCentre = 1;
  if (column == kLeft) return a == 0 ? 0 : a == 1 ? bw / 2 - lw / 2 : bw - lw;
  if (column == kCentre) return a == 0 ? C - bw / 2 : a == 1 ? C - lw / 2 : C + bw / 2 - lw;
  return a == 0 ? W - bw : a == 1 ? W - bw / 2 - lw / 2 : W - lw - h / 10;
}

void LayOutHeaderFooter(const sheets::HeaderFooterData& hf, int target, int W, int H, const HeaderFooterMetrics& m,
                        const std::function<void(int x, int y, std::string_view ch)>& put) {
  for (int slot = 0; slot < 6; ++slot) {
    const std::string raw = TrimRightControls(hf.Text[static_cast<size_t>(slot)]);
    if (raw.find_first_not_of(' ') == std::string::npos) continue;
    const std::vector<std::string> lines = SplitLines(ExpandHeaderFooterFields(raw, target));
    int bw = 0;
    for (const std::string& l : lines) bw = std::max(bw, LineWidth(l, m));
    const int n = UsedLineCount(lines);
    int top = 0;
    // Slots 3 to 5 are footers, set so that the last used line ends at H. Two lines with h 20 and
    // g 5 on a height of 1000 start at 955 and 980.
    if (slot >= 3) top = H - (n * (m.h + m.g) - m.g);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const int y = top + static_cast<int>(i) * (m.h + m.g);
      int x = SlotLineX(slot, hf.Alignment[static_cast<size_t>(slot)], LineWidth(line, m), bw, W, m.h);
      for (size_t k = 0; k < line.size();) {
        const bool wide = LeadByte(static_cast<unsigned char>(line[k])) && k + 1 < line.size();
        const size_t len = wide ? 2 : 1;
        // The view points into a local line, so the callback must not keep it.
        put(x, y, std::string_view(line.data() + k, len));
        // The same advance as in LineWidth; if the two differed, centred and right-aligned lines
        // would shift.
        x += (wide ? m.h : m.h / 2) + m.c;
        k += len;
      }
    }
  }
}

void DrawHeaderFooter(int target, int window, int pageWidth, int pageHeight) {
  if (!sheets::ValidSurface(window) || (target != 6 && target != 7)) return;
  gdi::Canvas* c = target == 6 ? parts::TargetCanvases.Printer : parts::TargetCanvases.PrintView;
  if (!c) return;
  const sheets::HeaderFooterData& hf = sheets::Doc(window).HeaderFooter;
  const parts::PrintMappingState& pm = parts::PrintMapping;
  int W = pageWidth, H = pageHeight, ox = 0, oy = 0, scale = 0;
  if (target == 6) {
    scale = static_cast<int>(10 * std::max(1.0, sheets::Surfaces.PrinterScale));
  } else {
    scale = pm.PreviewFactorX;
    const double f = std::max(0.01, View.PreviewFactor);
    // The same rounding as ViewPageSize, tenths cut off first, so that right and bottom slots meet
    // the edge of the page drawn there.
    W = static_cast<int>(std::nearbyint((pageWidth / 10) / f));
    H = static_cast<int>(std::nearbyint((pageHeight / 10) / f));
    ox = pm.PreviewOffsetX;
    oy = pm.PreviewOffsetY;
  }
  const HeaderFooterMetrics m = MetricsOf(hf, scale);
  gdi::Font font;
  font.face = text::FontNameFromCode(hf.FontCode);
  font.height = m.h;
  // Half the height, matching the h / 2 that the layout counts for a single-byte character.
  font.width = m.h / 2;
  font.weight = hf.Bold == 1 ? 700 : 400;
  font.italic = hf.Italic == 1;
  font.charset = 1;
  c->SetFont(font);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->SetBkMode(gdi::BkMode::Transparent);
  gdi::ColorRef colour = static_cast<gdi::ColorRef>(hf.Color) & 0xFFFFFFu;
  // The view shows the text in black unless its colour mode is 2; the printer canvas is given the
  // set colour.
  if (target == 7 && printjob::Job.PreviewColourMode != 2) colour = 0;
  c->SetTextColor(colour);
  LayOutHeaderFooter(hf, target, W, H, m, [&](int x, int y, std::string_view ch) { c->TextOut(x + ox, y + oy, ch); });
}

std::string HeaderFooterRecordLines(const sheets::HeaderFooterData& hf) {
  std::string out;
  const int f[7] = {hf.FontCode, hf.Size, hf.Color, hf.LinePitch, hf.CharPitch, hf.Bold, hf.Italic};
  for (int k = 0; k < 7; ++k) {
    if (k) out += ' ';
    out += std::to_string(f[k]);
  }
  out += "\r\n";
  // One digit per slot without separators: alignments 0, 1, 2, 0, 1, 2 are written as 012012.
  // Negative remainders are written as 0 to keep one character each.
  for (int a : hf.Alignment) out += std::to_string(a % 10 < 0 ? 0 : a % 10);
  out += "\r\n";
  // Each slot as the sheet writer puts it: its lines (a line that reads as
  // a closing mark gets a blank), then "<e>".
  for (const std::string& t : hf.Text) {
    std::string_view text = t;
    for (;;) {
      // Splits at LF and drops a CR before it, so the record gets uniform CR LF ends. An empty
      // slot still writes one empty line before its mark.
      const size_t lf = text.find('\n');
      std::string_view line = text.substr(0, lf);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      out.append(line);
      if (line == "<e>" || line == "EOF") out += ' ';
      out += "\r\n";
      if (lf == std::string_view::npos) break;
      text.remove_prefix(lf + 1);
    }
    out += "<e>\r\n";
  }
  return out;
}

bool RewriteHeaderFooterRecord(const QString& path, const sheets::HeaderFooterData& hf, QString* error) {
  QFile in(path);
  if (!textfile::OpenForReading(in)) {
    if (error) *error = path;
    return false;
  }
  const QByteArray all = in.readAll();
  in.close();
  const QByteArray start("Aux5End\r\n"), end("Aux6End");
  const qsizetype a = all.indexOf(start);
  if (a < 0) return true;  // no record: the file stays as it is
  const qsizetype body = a + start.size();
  // The end mark counts only at the start of a line; the same letters further along in a slot's
  // line are passed over.
  qsizetype e = all.indexOf(end, body);
  while (e >= 0 && e != body && all[e - 1] != '\n') e = all.indexOf(end, e + 1);
  if (e < 0) return true;  // a record without its end: left alone
  QByteArray out = all.left(body);
  out += QByteArray::fromStdString(HeaderFooterRecordLines(hf));
  // Everything from the end mark on, and everything up to the start mark, is carried over byte for
  // byte.
  out += all.mid(e);
  if (!textfile::WriteAll(path, std::string_view(out.constData(), static_cast<size_t>(out.size())))) {
    if (error) *error = path;
    return false;
  }
  return true;
}

}  // namespace printview
