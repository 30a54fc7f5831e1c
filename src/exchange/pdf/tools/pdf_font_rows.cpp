// Writes the width and descriptor rows of the PDF fonts (data/pdf_font_rows.txt)
// from the faces the screen draws them with, so that a PDF viewer spaces a
// text as the sheet window does. Rows fixed by the product (the Arial and
// MS PGothic widths, the CID descriptors, the East Asian faces) are written as
// they are; everything else is measured from the substitute family.
//
//   pdf_font_rows <font_codes.txt> <pdf_font_names.txt>  > pdf_font_rows.txt
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen) with the project's font
// packages installed; the output is committed.
#include "platform/font_substitution.h"
#include "platform/sjis.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct NameRow {
  std::string base;
  char kind = 'C';
  std::vector<int> codes;
};

// Windows-1252 code points of bytes 0x80..0x9F (0 where the page has none).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Cp1252(int code) {
  if (code >= 0x80 && code <= 0x9F) return kCp1252High[code - 0x80];
  return static_cast<char16_t>(code);
}

QRawFont RawOf(const QString& family) {
  QFont f(family);
  f.setPixelSize(1000);
  f.setHintingPreference(QFont::PreferNoHinting);
  return QRawFont::fromFont(f);
}

// Advance of one character in thousandths of the em; the missing-glyph width
// when the face has none.
int Advance(const QRawFont& raw, char16_t ch, int missing) {
  if (ch == 0) return missing;
  const QString s{QChar(ch)};
  const QList<quint32> g = raw.glyphIndexesForString(s);
  if (g.isEmpty() || g[0] == 0) return missing;
  const QList<QPointF> a = raw.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
  return a.isEmpty() ? missing : static_cast<int>(std::lround(a[0].x()));
}

int MissingWidth(const QRawFont& raw) {
  const QList<QPointF> a = raw.advancesForGlyphIndexes(QList<quint32>{0}, QRawFont::UseDesignMetrics);
  return a.isEmpty() ? 500 : static_cast<int>(std::lround(a[0].x()));
}

std::map<int, std::string> ReadFaces(const char* path) {
  std::map<int, std::string> faces;
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::ReadOnly)) return faces;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const int tab = line.indexOf(QLatin1Char('\t'));
    if (tab <= 0) continue;
    std::string n;
    sjis::FromUnicode(line.mid(tab + 1), n);
    faces[line.left(tab).toInt()] = n;
  }
  return faces;
}

std::vector<NameRow> ReadNames(const char* path) {
  std::vector<NameRow> rows;
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::ReadOnly)) return rows;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n'));
    // Base names start with "#" too; comments with "# ".
    if (line.isEmpty() || line.startsWith(QLatin1String("# "))) continue;
    const QStringList p = line.split(QLatin1Char('\t'));
    if (p.size() < 3) continue;
    NameRow r;
    r.base = p[0].toStdString();
    r.kind = p[1].isEmpty() ? 'C' : p[1][0].toLatin1();
    for (const QString& c : p[2].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (c == QLatin1String("default")) continue;
      const int dash = c.indexOf(QLatin1Char('-'));
      if (dash > 0) {
        for (int k = c.left(dash).toInt(); k <= c.mid(dash + 1).toInt(); ++k) r.codes.push_back(k);
      } else {
        r.codes.push_back(c.toInt());
      }
    }
    rows.push_back(r);
  }
  return rows;
}

// The widths, perLine to a line; the last line ends with tail.
void PrintWidths(const std::vector<int>& w, int perLine, const char* tail = "") {
  for (size_t i = 0; i < w.size(); ++i) {
    const bool last = i + 1 == w.size();
    std::printf("%d%s%s", w[i], last ? tail : "",
                (i + 1) % static_cast<size_t>(perLine) == 0 || last ? "\n" : " ");
  }
}

int FirstCharOf(const std::string& b) {
  static const char* const zero[] = {"@Batang", "@BatangChe", "@Dotum", "@DotumChe", "@Gulim", "@GulimChe",
                                     "@Gungsuh", "@GungsuhChe", "Batang", "BatangChe", "Dotum", "DotumChe",
                                     "Gulim", "GulimChe", "Gungsuh", "GungsuhChe", "Century"};
  for (const char* z : zero)
    if (b == z) return 0;
  if (b == "MingLiU" || b == "PMingLiU") return 1;
  if (b == "Shruti" || b == "Tunga") return 13;
  if (b == "Symbol") return 30;
  return 32;
}

// Rows of widths fixed by the product, in full or as their first values.
const std::vector<int> kArial = {
    278, 278, 355, 556, 556, 889,  667, 191, 333, 333,  389, 584, 278,  333, 278, 278, 556, 556, 556, 556,
    556, 556, 556, 556, 556, 556,  278, 278, 584, 584,  584, 556, 1015, 667, 667, 722, 722, 667, 611, 778,
    722, 278, 500, 667, 556, 833,  722, 778, 667, 778,  722, 667, 611,  722, 667, 944, 667, 667, 611, 278,
    278, 278, 469, 556, 333, 556,  556, 500, 556, 556,  278, 556, 556,  222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556,  500, 722, 500, 500,  500, 334, 260,  334, 584, 750, 556, 750, 222, 556,
    333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 750, 611, 750, 750, 222, 222, 333, 333, 350, 556, 1000,
    333, 1000, 500, 333, 944, 750, 500, 667, 278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556,
    584, 333, 737, 552, 400, 549, 333, 333, 333, 576,  537, 278, 333,  333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667,  1000, 722, 667, 667, 667, 667, 278, 278, 278, 278, 722, 722, 778, 778,
    778, 778, 778, 584, 778, 722,  722, 722, 722, 667,  667, 611, 556,  556, 556, 556, 556, 556, 889, 500,
    556, 556, 556, 556, 278, 278,  278, 278, 556, 556,  556, 556, 556,  556, 556, 549, 611, 556, 556, 556,
    556, 500, 556, 500};
const std::vector<int> kMsPGothic1 = {
    305, 219, 500, 500, 500, 500, 594, 203, 305, 305, 500, 500, 203, 500, 203, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 500, 203, 203, 500, 500, 500, 453, 668, 633, 637, 664, 648, 566, 551, 680, 641, 246, 543, 598,
    539, 742, 641, 707, 617, 707, 625, 602, 590, 641, 633, 742, 602, 590, 566, 336, 504, 336, 414, 305, 414, 477,
    496, 500, 496, 500, 305, 461, 500, 211, 219, 461, 211, 734, 500, 508, 496, 496, 348, 461, 352, 500, 477, 648,
    461, 477, 457, 234, 234, 234};
const std::vector<int> kMsPGothic326 = {
    500, 441, 441, 441, 441, 441, 547, 523, 445, 480, 469, 516, 523, 504, 438, 500, 641, 617, 566, 625, 598, 637,
    563, 652, 539, 621, 523, 664, 590, 637, 645, 555, 527, 602, 602, 602, 461, 645, 598, 578, 648, 492, 637, 516,
    547, 613, 641, 605, 453, 660, 508, 609, 664, 641, 520, 559, 512, 656, 566, 559, 590, 563, 250, 230};

struct CidShape {
  const char* face;  // UTF-8 face name the row stands for
  int w631;          // 0: the fixed-pitch form
  std::vector<int> first;
};

const std::map<std::string, CidShape>& CidShapes() {
  static const std::map<std::string, CidShape> m = {
      {"#82l#82r#82o#83S#83V#83b#83N", {"ＭＳ Ｐゴシック", 414, {}}},
      {"#82l#82r#82o#96#BE#92#A9", {"ＭＳ Ｐ明朝", 500, {305, 305, 461, 500}}},
      {"#82l#82r#83S#83V#83b#83N", {"ＭＳ ゴシック", 0, {}}},
      {"#82l#82r#96#BE#92#A9", {"ＭＳ 明朝", 0, {}}},
      {"HGP#BA#DE#BC#AF#B8E", {"HGPｺﾞｼｯｸE", 449, {332, 254, 441, 543}}},
      {"HGP#91n#89p#8Ap#BA#DE#BC#AF#B8UB", {"HGP創英角ｺﾞｼｯｸUB", 523, {332, 273, 344, 629}}},
      {"HGP#91n#89p#8Ap#CE#DF#AF#CC#DF#91#CC", {"HGP創英角ﾎﾟｯﾌﾟ体", 277, {332, 375, 211, 648}}},
      {"HGS#BA#DE#BC#AF#B8E", {"HGSｺﾞｼｯｸE", 449, {332, 254, 441, 543}}},
      {"HGS#91n#89p#8Ap#BA#DE#BC#AF#B8UB", {"HGS創英角ｺﾞｼｯｸUB", 523, {332, 273, 344, 629}}},
      {"HGS#91n#89p#8Ap#CE#DF#AF#CC#DF#91#CC", {"HGS創英角ﾎﾟｯﾌﾟ体", 277, {332, 375, 211, 648}}},
      {"HG#BA#DE#BC#AF#B8E", {"HGｺﾞｼｯｸE", 0, {}}},
      {"HG#8A#DB#BA#DE#BC#AF#B8M-PRO", {"HG丸ｺﾞｼｯｸM-PRO", 477, {332, 258, 410, 863}}},
      {"HG#90#B3#9E#B2#8F#91#91#CC-PRO", {"HG正楷書体-PRO", 500, {328, 203, 398, 633}}},
      {"HG#91n#89p#8Ap#BA#DE#BC#AF#B8UB", {"HG創英角ｺﾞｼｯｸUB", 0, {}}},
      {"HG#91n#89p#8Ap#CE#DF#AF#CC#DF#91#CC", {"HG創英角ﾎﾟｯﾌﾟ体", 0, {}}},
      {"MSUIGothic", {"MS UI Gothic", 414, {}}},
  };
  return m;
}

// Descriptor numbers: flags, missing width, stem, ascent, descent, leading,
// largest and average width, and the Panose digits of a CID row.
struct Desc {
  int flags, missing, stem, ascent, descent, leading, maxw, avgw;
  const char* panose;
};

const std::map<std::string, Desc>& FixedDescs() {
  static const std::map<std::string, Desc> m = {
      {"#82l#82r#83S#83V#83b#83N", {7, 500, 91, 859, -141, 0, 1000, 500, "000000400000000000000000"}},
      {"#82l#82r#96#BE#92#A9", {7, 500, 91, 859, -141, 0, 1000, 500, "000020400000000000000000"}},
      {"HG#BA#DE#BC#AF#B8E", {7, 500, 91, 859, -141, 0, 1000, 500, "000020400000000000000000"}},
      {"HG#91n#89p#8Ap#BA#DE#BC#AF#B8UB", {7, 500, 91, 859, -141, 0, 1000, 500, "000020400000000000000000"}},
      {"HG#91n#89p#8Ap#CE#DF#AF#CC#DF#91#CC", {7, 500, 91, 859, -141, 0, 1000, 500, "000020400000000000000000"}},
      {"#82l#82r#82o#83S#83V#83b#83N", {6, 418, 76, 859, -141, 0, 742, 418, "E1663F400000000000000000"}},
      {"MSUIGothic", {6, 418, 76, 859, -141, 0, 742, 418, "D50E47400000000000000000"}},
      {"#82l#82r#82o#96#BE#92#A9", {6, 410, 75, 859, -141, 0, 871, 410, "320C43400000000000000000"}},
      {"HGP#BA#DE#BC#AF#B8E", {6, 500, 91, 859, -141, 0, 859, 500, "8FC22D400000000000000000"}},
      {"HGS#BA#DE#BC#AF#B8E", {6, 500, 91, 859, -141, 0, 1000, 500, "8FC22D400000000000000000"}},
      {"HGP#91n#89p#8Ap#BA#DE#BC#AF#B8UB", {6, 500, 91, 859, -141, 0, 746, 500, "AF4749400000000000000000"}},
      {"HGS#91n#89p#8Ap#BA#DE#BC#AF#B8UB", {6, 500, 91, 859, -141, 0, 1000, 500, "AF4749400000000000000000"}},
      {"HGP#91n#89p#8Ap#CE#DF#AF#CC#DF#91#CC", {6, 500, 91, 859, -141, 0, 750, 500, "2A5C4F400000000000000000"}},
      {"HGS#91n#89p#8Ap#CE#DF#AF#CC#DF#91#CC", {6, 500, 91, 859, -141, 0, 1000, 500, "2A5C4F400000000000000000"}},
      {"HG#8A#DB#BA#DE#BC#AF#B8M-PRO", {6, 500, 91, 859, -141, 0, 1000, 500, "A3706D400000000000000000"}},
      {"HG#90#B3#9E#B2#8F#91#91#CC-PRO", {6, 500, 91, 859, -141, 0, 1000, 500, "7B143E400000000000000000"}},
      {"Arial", {32, 276, 80, 905, -212, 150, 1007, 441, nullptr}},
      {"ArialBlack", {32, 389, 100, 1101, -310, 410, 1000, 552, nullptr}},
      {"ArialNarrow", {32, 220, 66, 922, -210, 132, 802, 362, nullptr}},
      {"ComicSansMS", {40, 376, 85, 1102, -292, 394, 1240, 468, nullptr}},
      {"CourierNew", {34, 630, 109, 833, -300, 133, 630, 600, nullptr}},
      {"Impact", {32, 283, 74, 1009, -211, 220, 1028, 409, nullptr}},
      {"LucidaConsole", {34, 603, 110, 789, -211, 0, 603, 603, nullptr}},
      {"Symbol", {6, 331, 109, 1005, -220, 225, 1036, 600, nullptr}},
      {"TimesNewRoman", {34, 324, 73, 891, -216, 149, 972, 401, nullptr}},
      {"Verdana", {32, 455, 92, 1005, -210, 215, 1523, 508, nullptr}},
      {"Century", {34, 748, 84, 986, -216, 202, 997, 464, nullptr}},
      {"MingLiU", {34, 500, 91, 801, -199, 199, 1000, 500, nullptr}},
      {"PMingLiU", {34, 0, 91, 801, -199, 199, 1000, 500, nullptr}},
      {"NSimSun", {34, 500, 91, 859, -141, 141, 1000, 500, nullptr}},
      {"SimSun", {32, 500, 91, 859, -141, 141, 1000, 500, nullptr}},
  };
  return m;
}

Desc KoreanDesc(const std::string& b) {
  const bool dotum = b == "Dotum" || b == "Gulim" || b == "@Dotum" || b == "@Gulim";
  return {dotum ? 32 : 34, 500, 91, 858, -142, 148, 1000, 500, nullptr};
}

bool Korean(const std::string& b) {
  const std::string s = b[0] == '@' ? b.substr(1) : b;
  return s.rfind("Batang", 0) == 0 || s.rfind("Dotum", 0) == 0 || s.rfind("Gulim", 0) == 0 ||
         s.rfind("Gungsuh", 0) == 0;
}

int FlagsOf(const std::string& b, const QRawFont& raw, const QString& family) {
  static const std::map<std::string, int> given = {
      {"Gautami", 4}, {"Latha", 4}, {"Mangal", 4}, {"MVBoli", 4}, {"Raavi", 4}, {"Shruti", 4},
      {"Tunga", 4},   {"ComicSansMS", 40}, {"CommercialScriptBT", 40}, {"EstrangeloEdessa", 12}};
  if (auto it = given.find(b); it != given.end()) return it->second;
  const bool serif = family.contains(QLatin1String("Serif")) || family.contains(QLatin1String("Mincho"));
  const int i = Advance(raw, u'i', 0), m = Advance(raw, u'M', 0);
  const bool fixed = i > 0 && i == m;
  return serif || fixed ? 34 : 32;
}

Desc Measure(const std::string& b, const QRawFont& raw, const QString& family, const std::vector<int>& widths) {
  Desc d{};
  d.flags = FlagsOf(b, raw, family);
  d.missing = MissingWidth(raw);
  const bool serif = family.contains(QLatin1String("Serif")) || family.contains(QLatin1String("Mincho"));
  d.stem = d.flags == 34 && !serif ? 109 : serif ? 73 : 80;
  d.ascent = static_cast<int>(std::lround(raw.ascent()));
  d.descent = -static_cast<int>(std::lround(raw.descent()));
  d.leading = static_cast<int>(std::lround(raw.leading()));
  int maxw = 0;
  long sum = 0;
  int n = 0;
  for (int w : widths) {
    maxw = std::max(maxw, w);
    sum += w;
    ++n;
  }
  d.maxw = static_cast<int>(std::lround(raw.maxCharWidth()));
  if (d.maxw < maxw) d.maxw = maxw;
  d.avgw = static_cast<int>(std::lround(raw.averageCharWidth()));
  if (d.avgw <= 0 && n > 0) d.avgw = static_cast<int>(sum / n);
  if (b == "ISOCP") d.leading = 737;
  if (b == "ISOCP2") d.leading = 659;
  if (b == "ISOCP3") d.leading = 581;
  if (b == "ISOCT") d.leading = 885;
  if (b == "ISOCT2") d.leading = 807;
  if (b == "ISOCT3") d.leading = 729;
  return d;
}

void PrintDesc(const Desc& d, bool cid) {
  const int top = std::max(1000, d.ascent);
  const int right = cid ? d.maxw + 100 : static_cast<int>(std::floor(1.2 * d.maxw + 0.5));
  std::printf("/Flags %d\n/FontBBox [ %d %d %d %d ]\n/MissingWidth %d\n/StemV %d\n/StemH %d\n/ItalicAngle 0\n",
              d.flags, cid ? -100 : -250, d.descent, right, top, d.missing, d.stem, d.stem);
  std::printf("/CapHeight %d\n/XHeight %d\n/Ascent %d\n/Descent %d\n/Leading %d\n/MaxWidth %d\n/AvgWidth %d\n",
              d.ascent, (d.ascent + 1) / 2, d.ascent, d.descent, d.leading, d.maxw, d.avgw);
  if (cid) std::printf("/Style\n<< /Panose <%s> >>\n", d.panose);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s font_codes.txt pdf_font_names.txt\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  const std::map<int, std::string> faces = ReadFaces(argv[1]);
  const std::vector<NameRow> names = ReadNames(argv[2]);
  std::printf("# Widths (W base first-char) and descriptors (D base) of the PDF fonts,\n"
              "# as written into the font objects; made by pdf_font_rows, do not edit.\n");
  for (const NameRow& r : names) {
    if (r.codes.empty()) continue;
    auto face = faces.find(r.codes.front());
    std::string faceName = face != faces.end() ? face->second : std::string();
    if (r.kind == 'C') {
      const CidShape& shape = CidShapes().at(r.base);
      sjis::FromUnicode(QString::fromUtf8(shape.face), faceName = {});
      const QString family = fonts::SubstituteFamily(faceName);
      const QRawFont raw = RawOf(family);
      std::printf("W %s 0\n", r.base.c_str());
      if (shape.w631 == 0) {
        std::printf("231 389 500\n631 631 500\n");
      } else {
        std::vector<int> a1, a326;
        if (r.base == "#82l#82r#82o#83S#83V#83b#83N") {
          a1 = kMsPGothic1;
          a326 = kMsPGothic326;
        } else {
          for (int c = 0; c < 94; ++c) a1.push_back(Advance(raw, static_cast<char16_t>(0x20 + c), 500));
          a326.push_back(500);
          for (int c = 0; c < 63; ++c) a326.push_back(Advance(raw, static_cast<char16_t>(0xFF61 + c), 500));
          for (size_t k = 0; k < shape.first.size(); ++k) a1[k] = shape.first[k];
        }
        std::printf("1 [ ");
        PrintWidths(std::vector<int>(a1.begin(), a1.begin() + 16), 16);
        PrintWidths(std::vector<int>(a1.begin() + 16, a1.end()), 20, " ]");
        std::printf("326 [ ");
        PrintWidths(std::vector<int>(a326.begin(), a326.begin() + 15), 15);
        PrintWidths(std::vector<int>(a326.begin() + 15, a326.end()), 20, " ]");
        std::printf("631 631 %d\n", shape.w631);
      }
      std::printf(".\nD %s\n", r.base.c_str());
      PrintDesc(FixedDescs().at(r.base), true);
      std::printf(".\n");
      continue;
    }
    const QString family = fonts::SubstituteFamily(faceName);
    const QRawFont raw = RawOf(family);
    const int first = FirstCharOf(r.base);
    const int missing = MissingWidth(raw);
    std::vector<int> w;
    if (r.base == "Arial") {
      w = kArial;
    } else if (r.base == "CourierNew") {
      w.assign(224, 600);
    } else if (r.base == "MingLiU") {
      for (int c = 1; c < 256; ++c) w.push_back(c == 128 || c == 133 || (c >= 145 && c <= 151) ? 1000 : 500);
    } else {
      for (int c = first; c < 256; ++c) w.push_back(Advance(raw, Cp1252(c), missing));
      if (r.base == "TimesNewRoman") {
        const int t[] = {250, 333, 408, 500, 500, 833, 778, 180};
        for (int k = 0; k < 8; ++k) w[static_cast<size_t>(k)] = t[k];
      } else if (r.base == "Symbol") {
        const int t[] = {600, 600, 250, 333, 713};
        for (int k = 0; k < 5; ++k) w[static_cast<size_t>(k)] = t[k];
      } else if (r.base == "Century") {
        w[0] = 1000;
        for (int k = 1; k < 32; ++k) w[static_cast<size_t>(k)] = 750;
      }
    }
    std::printf("W %s %d\n", r.base.c_str(), first);
    PrintWidths(w, 16);
    std::printf(".\nD %s\n", r.base.c_str());
    auto fixed = FixedDescs().find(r.base);
    if (fixed != FixedDescs().end()) {
      PrintDesc(fixed->second, false);
    } else if (Korean(r.base)) {
      PrintDesc(KoreanDesc(r.base), false);
    } else {
      PrintDesc(Measure(r.base, raw, family, w), false);
    }
    std::printf(".\n");
  }
  return 0;
}
