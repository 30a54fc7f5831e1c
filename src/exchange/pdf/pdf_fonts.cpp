/*
 * Chooses the fonts of an export and writes their PDF objects. Two text resources, read once into
 * a table, give a font code its base name, widths and descriptor. GatherPdfFonts fills the slots
 * of Pdf from the sheet, WritePdfFontObjects writes the objects of each slot and a character map
 * shared by the CID ones, and PdfWriteFontResources names the fonts for the page; they have to run
 * in this order, since each uses what the one before left in the slots. Codes without a row, and
 * codes beyond the last slot, fall back to other fonts rather than fail.
 */
#include "exchange/pdf/pdf_fonts.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_objects.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "platform/sjis.h"

#include <QFile>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace, which is why this stands apart; without the
// call, resources linked in from a static library may not be registered.
static void InitPdfResources() { Q_INIT_RESOURCE(pdf_data); }

namespace pdf {
namespace {

constexpr int kCodeCount = 616;
constexpr int kGothic = 96;
constexpr int kMincho = 97;

// One font of the resource files. widths and descriptor are copied into the PDF as they stand, so
// they must be PDF syntax already.
struct Row {
  std::string base;
  bool cid = true;
  int firstChar = 0;
  std::string widths;      // the lines inside the width array
  std::string descriptor;  // the lines after /FontName
};

// rowOf maps a font code to an index into rows. -1 also marks the code as unsupported, although
// RowOf still answers it with defaultRow.
struct FontTable {
  std::vector<Row> rows;
  std::array<int, kCodeCount> rowOf{};  // -1: default row
  int defaultRow = 0;
};

std::vector<std::string> Lines(const char* resource) {
  InitPdfResources();
  std::vector<std::string> out;
  QFile f(QString::fromLatin1(resource));
  // A resource that cannot be opened gives no lines; without the names file the table has no rows,
  // and RowOf returns an empty Row.
  if (!f.open(QIODevice::ReadOnly)) return out;
  while (!f.atEnd()) {
    QByteArray l = f.readLine();
    if (l.endsWith('\n')) l.chop(1);
    out.emplace_back(l.constData(), static_cast<size_t>(l.size()));
  }
  return out;
}

FontTable Load() {
  FontTable t;
  t.rowOf.fill(-1);
  std::map<std::string, size_t> byName;
  for (const std::string& l : Lines(":/pdf/pdf_font_names.txt")) {
    // Base names start with "#" too; comments with "# ".
    if (l.empty() || l.rfind("# ", 0) == 0) continue;
    // A line is base name, tab, kind, tab, codes. Without a first tab, t1 + 1 wraps to 0 and the
    // second search fails as well, so the line is skipped.
    const size_t t1 = l.find('\t'), t2 = l.find('\t', t1 + 1);
    if (t1 == std::string::npos || t2 == std::string::npos) continue;
    Row r;
    r.base = l.substr(0, t1);
    r.cid = l[t1 + 1] == 'C';
    const size_t index = t.rows.size();
    byName[r.base] = index;
    t.rows.push_back(r);
    const QStringList codes = QString::fromStdString(l.substr(t2 + 1)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& c : codes) {
      if (c == QLatin1String("default")) {
        t.defaultRow = static_cast<int>(index);
        continue;
      }
      // "10-12 40" gives the row to 10, 11, 12 and 40. A dash at position 0 is a minus sign and
      // not a range; the negative code then fails the bounds check. A code named by two rows goes
      // to the later one.
      const int dash = c.indexOf(QLatin1Char('-'));
      const int from = dash > 0 ? c.left(dash).toInt() : c.toInt();
      const int to = dash > 0 ? c.mid(dash + 1).toInt() : from;
      for (int k = from; k <= to; ++k)
        if (k >= 0 && k < kCodeCount) t.rowOf[static_cast<size_t>(k)] = static_cast<int>(index);
    }
  }
  // Rows file: "W base first" or "D base", the lines, then ".".
  const std::vector<std::string> lines = Lines(":/pdf/pdf_font_rows.txt");
  // A header line takes the lines up to the next "." as its body. i jumps to that "." even when
  // the base name is unknown, so body lines are never read as headers.
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 3 || (l[0] != 'W' && l[0] != 'D') || l[1] != ' ') continue;
    const size_t sp = l.find(' ', 2);
    const std::string base = l.substr(2, sp == std::string::npos ? std::string::npos : sp - 2);
    std::string body;
    size_t j = i + 1;
    for (; j < lines.size() && lines[j] != "."; ++j) body += lines[j] + "\n";
    auto it = byName.find(base);
    if (it != byName.end()) {
      Row& r = t.rows[it->second];
      if (l[0] == 'W') {
        r.widths = body;
        r.firstChar = sp == std::string::npos ? 0 : std::atoi(l.c_str() + sp + 1);
      } else {
        r.descriptor = body;
      }
    }
    i = j;
  }
  return t;
}

const FontTable& Table() {
  // Loaded at the first call and kept to the end of the program, so references into the rows stay
  // valid between calls.
  static const FontTable t = Load();
  return t;
}

const Row& RowOf(int code) {
  const FontTable& t = Table();
  static const Row empty;
  if (t.rows.empty()) return empty;
  const int r = code >= 0 && code < kCodeCount ? t.rowOf[static_cast<size_t>(code)] : -1;
  return t.rows[static_cast<size_t>(r >= 0 ? r : t.defaultRow)];
}

bool slotsFull = false;

// Adds a code once, however many elements use it. With 21 slots taken, a new code is dropped and
// slotsFull is raised for the notice, and PdfFontSlotOf later answers that code with slot 0.
void AddSlot(int code) {
  for (int k = 0; k < Pdf.FontCount; ++k)
    if (Pdf.Fonts[static_cast<size_t>(k)].FontCode == code) return;
  if (Pdf.FontCount >= kFontSlots) {
    slotsFull = true;
    return;
  }
  PdfFontSlot& s = Pdf.Fonts[static_cast<size_t>(Pdf.FontCount++)];
  s.FontCode = code;
  s.Cid = PdfFontIsCid(code);
  s.BaseName = PdfFontBaseName(code);
  s.FirstObject = 0;
}

}  // namespace

const std::string& PdfFontBaseName(int fontCode) { return RowOf(fontCode).base; }
bool PdfFontIsCid(int fontCode) { return RowOf(fontCode).cid; }

bool PdfFontSupported(int fontCode) {
  return fontCode >= 0 && fontCode < kCodeCount && Table().rowOf[static_cast<size_t>(fontCode)] >= 0;
}

int PdfFontFirstChar(int fontCode) { return RowOf(fontCode).cid ? 0 : RowOf(fontCode).firstChar; }
void PdfWriteFontWidths(std::string& out, int fontCode) { out += RowOf(fontCode).widths; }
void PdfWriteFontDescriptor(std::string& out, int fontCode) { out += RowOf(fontCode).descriptor; }

std::string SubstitutedFontNotice() {
  return sjis::FromUtf8(
      "PDFファイル作成にKORVAL2でサポートしていないフォントが使用\n\r"
      "されていますので、そのフォントについてはＭＳゴシック体に変換\n\r"
      "してPDFファイルを作成します。\n\r\n\r");
}

std::string FontSlotsFullNotice() {
  return sjis::FromUtf8(
      "使用されているフォントが21種類を超えていますので、\n\r"
      "超えた分のフォントはＭＳ明朝体で出力します。\n\r\n\r");
}

int PdfEffectiveFontCode(int fontCode) { return PdfFontSupported(fontCode) ? fontCode : kGothic; }

std::string GatherPdfFonts(int surface) {
  for (PdfFontSlot& s : Pdf.Fonts) s = PdfFontSlot{};
  Pdf.FontCount = 0;
  slotsFull = false;
  // Mincho comes first and so always has slot 0, which PdfFontSlotOf uses as its fallback and
  // PdfDimension writes as /F0.
  AddSlot(kMincho);
  bool substituted = false;
  const freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated() && sheets::ValidSurface(surface)) {
    const int count = st.ElementCount[static_cast<size_t>(surface)];
    for (int i = 0; i < count && i <= st.MaxFreeData; ++i) {
      const freedata::FreeDataElement& e = st.At(surface, i);
      if (e.Deleted() || (e.Kind != 50 && e.Kind != 51)) continue;
      // Kind 50 holds its font code in Color, kind 51 in Param2; other kinds are skipped above.
      const int code = e.Kind == 50 ? e.Color : e.Param2;
      if (!PdfFontSupported(code)) substituted = true;
      AddSlot(PdfEffectiveFontCode(code));
    }
    // The block-text font keeps its own code; an unsupported one takes
    // the default row's objects.
    AddSlot(sheets::Doc(surface).BlockTextFontCode);
    // The header and footer are set in their own font, as on paper.
    const sheets::HeaderFooterData& hf = sheets::Doc(surface).HeaderFooter;
    // Text of blanks and control characters alone needs no font. The cast matters: CP932 lead
    // bytes would be negative as signed char and count as blanks. One printing text is enough, as
    // all share hf.FontCode.
    for (const std::string& t : hf.Text)
      if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; })) {
        if (!PdfFontSupported(hf.FontCode)) substituted = true;
        AddSlot(PdfEffectiveFontCode(hf.FontCode));
        break;
      }
  }
  std::string notice;
  if (substituted) notice += SubstitutedFontNotice();
  if (slotsFull) notice += FontSlotsFullNotice();
  return notice;
}

void RestoreSubstitutedFonts() {}

int PdfFindFontSlot(int fontCode) {
  // The code itself first (the block-text font keeps an unsupported code),
  // then the code it is set in.
  for (int code : {fontCode, PdfEffectiveFontCode(fontCode)})
    for (int k = 0; k < Pdf.FontCount; ++k)
      if (Pdf.Fonts[static_cast<size_t>(k)].FontCode == code) return k;
  return -1;
}

int PdfFontSlotOf(int fontCode) { return std::max(0, PdfFindFontSlot(fontCode)); }

namespace {

// The characters of the codes the Shift-JIS CMap shows, for a reader that
// extracts or searches the text: without it a reader takes the character
// collection's own, which gives several ASCII characters as others (the
// hyphen as U+2011, the backslash as the yen sign). ASCII maps to ASCII,
// every other code to its CP932 character.
std::string ToUnicodeCMap() {
  struct Code {
    unsigned code;
    int bytes;
    char16_t unit;
  };
  std::vector<Code> codes;
  for (unsigned c = 0x20; c <= 0x7E; ++c) codes.push_back({c, 1, static_cast<char16_t>(c)});
  // Keeps a code only if it decodes to exactly one UTF-16 unit other than U+FFFD, so codes without
  // a character leave gaps that end a run.
  auto add = [&](unsigned code, int bytes, std::string_view cp932) {
    const QString u = sjis::ToUnicode(cp932);
    if (u.size() == 1 && u[0] != QChar(0xFFFD)) codes.push_back({code, bytes, u[0].unicode()});
  };
  for (unsigned c = 0xA1; c <= 0xDF; ++c) {
    const char b = static_cast<char>(c);
    add(c, 1, std::string_view(&b, 1));
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!sjis::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const char b[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      add(lead << 8 | trail, 2, std::string_view(b, 2));
    }
  }
  // The run search below compares neighbours, so one-byte codes have to stand together and codes
  // have to ascend.
  std::sort(codes.begin(), codes.end(), [](const Code& a, const Code& b) {
    return a.bytes != b.bytes ? a.bytes < b.bytes : a.code < b.code;
  });
  // Runs of codes that differ in their last byte only: a run whose
  // characters follow each other too is one range (readers count up the
  // destination's last byte, so it stays within one high byte), any other
  // run a range with the list of its characters; a code alone is a char.
  struct Run {
    size_t first, count;
    bool consecutive;
  };
  std::vector<Run> ranges, singles;
  // Each round takes the longest run from i. The ASCII codes 20 .. 7E map to 0020 .. 007E and
  // become one range; 817E and 8180 never share one, because 817F is left out above.
  for (size_t i = 0; i < codes.size();) {
    size_t j = i + 1;
    bool consecutive = true;
    while (j < codes.size() && codes[j].bytes == codes[i].bytes && codes[j].code == codes[j - 1].code + 1 &&
           (codes[j].code >> 8) == (codes[i].code >> 8)) {
      consecutive = consecutive && codes[j].unit == codes[j - 1].unit + 1 && (codes[j].unit >> 8) == (codes[i].unit >> 8);
      ++j;
    }
    (j - i > 1 ? ranges : singles).push_back({i, j - i, consecutive});
    i = j;
  }
  auto hex = [](const Code& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, c.bytes == 1 ? "<%02X>" : "<%04X>", c.code);
    return std::string(buf);
  };
  auto unit = [](char16_t u) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "<%04X>", static_cast<unsigned>(u));
    return std::string(buf);
  };
  std::string m =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /90ms-RKSJ-UCS2 def\n/CMapType 2 def\n"
      "4 begincodespacerange\n<00> <80>\n<8140> <9FFC>\n<A0> <DF>\n<E040> <FCFC>\nendcodespacerange\n";
  // A CMap block may hold at most 100 entries, so 250 ranges go out as 100, 100 and 50.
  for (size_t k = 0; k < ranges.size(); k += 100) {
    const size_t n = std::min<size_t>(100, ranges.size() - k);
    m += std::to_string(n) + " beginbfrange\n";
    for (size_t r = k; r < k + n; ++r) {
      const Run& run = ranges[r];
      const Code &a = codes[run.first], &b = codes[run.first + run.count - 1];
      m += hex(a) + " " + hex(b) + " ";
      if (run.consecutive) {
        m += unit(a.unit);
      } else {
        m += "[";
        for (size_t i = run.first; i < run.first + run.count; ++i) m += (i == run.first ? "" : " ") + unit(codes[i].unit);
        m += "]";
      }
      m += "\n";
    }
    m += "endbfrange\n";
  }
  for (size_t k = 0; k < singles.size(); k += 100) {
    const size_t n = std::min<size_t>(100, singles.size() - k);
    m += std::to_string(n) + " beginbfchar\n";
    for (size_t r = k; r < k + n; ++r) {
      const Code& a = codes[singles[r].first];
      m += hex(a) + " " + unit(a.unit) + "\n";
    }
    m += "endbfchar\n";
  }
  m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return m;
}

// The CMap compressed, made once: every page with a Japanese font carries it.
const std::string& ToUnicodeStream() {
  static const std::string packed = [] {
    const std::string m = ToUnicodeCMap();
    uLongf size = compressBound(static_cast<uLong>(m.size()));
    std::string out(size, '\0');
    // compress2 reads size as the room in out and returns the packed length in it. A throw here
    // leaves packed uninitialised, so the next call tries again.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(m.data()),
                  static_cast<uLong>(m.size()), Z_BEST_COMPRESSION) != Z_OK)
      throw PdfError("PDFファイルの圧縮に失敗しました。");
    out.resize(size);
    return out;
  }();
  return packed;
}

}  // namespace

void WritePdfFontObjects() {
  // The CMap follows the fonts, shared by every Japanese slot: its number
  // is the one after the fonts' objects.
  uint32_t cmap = PdfNextObject();
  bool anyCid = false;
  for (int k = 0; k < Pdf.FontCount; ++k) {
    const bool cid = Pdf.Fonts[static_cast<size_t>(k)].Cid;
    // Must match the objects begun in the loop below, three for a CID slot and two for a simple
    // one: from object 8, two CID slots and one simple slot put the map at 16.
    cmap += cid ? 3 : 2;
    anyCid = anyCid || cid;
  }
  for (int k = 0; k < Pdf.FontCount; ++k) {
    PdfFontSlot& s = Pdf.Fonts[static_cast<size_t>(k)];
    std::string& f = *Pdf.File;
    const uint32_t n = PdfBeginObject();
    s.FirstObject = n;
    f += "<<\n/Type /Font\n";
    if (s.Cid) {
      f += "/Subtype /Type0\n/Name /F" + std::to_string(k) + "\n/BaseFont /" + s.BaseName + "\n";
      // n + 1 and n + 2 name objects that are not written yet, the descendant font and its
      // descriptor; this holds as long as no other object is begun in between.
      f += "/DescendantFonts [ " + std::to_string(n + 1) + " 0 R ]\n/Encoding /90ms-RKSJ-H\n";
      f += "/ToUnicode " + std::to_string(cmap) + " 0 R\n>>\n";
      PdfEndObject();
      PdfBeginObject();
      f += "<<\n/Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + s.BaseName + "\n";
      f += "/WinCharSet 128/FontDescriptor " + std::to_string(n + 2) + " 0 R\n";
      f += "/CIDSystemInfo\n<<\n/Registry(Adobe)\n/Ordering(Japan1)\n/Supplement 2\n>>\n/DW 1000\n/W [\n";
      PdfWriteFontWidths(f, s.FontCode);
      f += "]\n>>\n";
      PdfEndObject();
    } else {
      f += "/Subtype /TrueType\n/Name /F" + std::to_string(k) + "\n/BaseFont /" + s.BaseName + "\n";
      // /Widths needs one entry for each code from FirstChar to 255, so the first character and
      // the widths text belong together: 32 asks for 224 entries.
      f += "/FirstChar " + std::to_string(PdfFontFirstChar(s.FontCode)) + "\n/LastChar 255\n/Widths [ \n";
      PdfWriteFontWidths(f, s.FontCode);
      f += "]\n/Encoding /WinAnsiEncoding\n/FontDescriptor " + std::to_string(n + 1) + " 0 R\n>>\n";
      PdfEndObject();
    }
    PdfBeginObject();
    f += "<<\n/Type /FontDescriptor\n/FontName /" + s.BaseName + "\n";
    PdfWriteFontDescriptor(f, s.FontCode);
    f += ">>\n";
    PdfEndObject();
  }
  if (!anyCid) return;
  const std::string& packed = ToUnicodeStream();
  std::string& f = *Pdf.File;
  const uint32_t n = PdfBeginObject();
  // The length is an object of its own, number n + 1, and counts the packed bytes without the line
  // break before endstream.
  f += "<< /Length " + std::to_string(n + 1) + " 0 R\n/Filter /FlateDecode >>\nstream\n";
  f += packed;
  f += "\nendstream\n";
  PdfEndObject();
  PdfBeginObject();
  f += std::to_string(packed.size()) + "\n";
  PdfEndObject();
}

// FirstObject is 0 until WritePdfFontObjects has run, so calling this earlier would name object 0.
void PdfWriteFontResources(std::string& out) {
  out += "/Font <<\n";
  for (int k = 0; k < Pdf.FontCount; ++k)
    out += "/F" + std::to_string(k) + " " + std::to_string(Pdf.Fonts[static_cast<size_t>(k)].FirstObject) + " 0 R\n";
  out += ">>\n";
}

}  // namespace pdf
