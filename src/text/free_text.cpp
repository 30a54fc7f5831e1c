#include "text/free_text.h"

#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "parts/part_primitives.h"
#include "parts/target_pens.h"
#include "parts/part_state.h"
#include "platform/sjis.h"
#include "model/font_codes.h"
#include "text/text_hooks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>

namespace text {

namespace {

using freedata::FreeDataElement;

bool Lead(char c) { return sjis::IsLeadByte(static_cast<unsigned char>(c)); }

int Clamp32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Print view pixels of a sheet point of `surface` (print range origin,
// ratio, preview factor and offset), 64-bit.
int64_t PrintRatioOf(int surface) { return sheets::ValidSurface(surface) ? sheets::Doc(surface).PrintRatio : 100; }
int PreviewPointX(int surface, int64_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  return Clamp32((v - m.PrintRangeOriginX) * PrintRatioOf(surface) * 10 / 10000 * m.PreviewFactorX / 10000 +
                 m.PreviewOffsetX);
}
int PreviewPointY(int surface, int64_t v) {
  const parts::PrintMappingState& m = parts::PrintMapping;
  return Clamp32((v - m.PrintRangeOriginY) * PrintRatioOf(surface) * 10 / 10000 * m.PreviewFactorY / 10000 +
                 m.PreviewOffsetY);
}

// The element of a drawable text, or null.
FreeDataElement* TextElement(int surface, int element) {
  freedata::Store& st = freedata::FreeDataStore;
  if (surface < 1 || surface > 4 || element <= 0 || !st.ValidIndex(element)) return nullptr;
  return &st.At(surface, element);
}

std::string_view TextOf(int surface, const FreeDataElement& e) {
  const int slot = e.Param1;
  if (slot < 1 || slot > freedata::LastTextSlot || freedata::TextTable.text.empty()) return {};
  return freedata::TextTable.At(slot, surface);
}

}  // namespace

std::string WithBlanksForControls(std::string_view s, bool loneLineFeedBreaks) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (b == '\n' && loneLineFeedBreaks) continue;
    // No byte of a two-byte character is below 0x40.
    if (b < 0x20 || b == 0x7F) out[i] = ' ';
  }
  return out;
}

std::string DrawnFreeText(int surface, const FreeDataElement& e) {
  return WithBlanksForControls(TextOf(surface, e), true);
}

namespace {

int RatioCode(int32_t style) {
  const int r = style % 100000 / 1000;
  return r == 0 ? 14 : r;
}

int Decoration(int32_t style) { return style % 10000000 / 1000000; }

// Colour of a C mark: one digit a basic colour; two digits 16..23 a text pen, else basic or black.
int32_t MarkColour(int n, bool twoDigits) {
  if (twoDigits && n >= 16 && n <= 23) return app::Environment.ExMPEN[static_cast<size_t>(n - 16)];
  return parts::ColorIndexToRGB(n);
}

bool Digit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Faces of the F mark digits 0 .. 6.
constexpr int kMarkFaces[7] = {96, 97, 92, 93, 234, 71, 109};

// The turn of layout points about (u, v).
struct Turn {
  double c = 1, s = 0;
  bool none = true;
  explicit Turn(int degrees) {
    if (degrees != 0) {
      const double t = degrees * std::numbers::pi / 180.0;
      c = std::cos(t);
      s = std::sin(t);
      none = false;
    }
  }
  gdi::Point At(int u, int v, int x, int y) const {
    if (none) return {x, y};
    const double dx = x - u, dy = y - v;
    return {u + static_cast<int>(std::nearbyint(c * dx)) + static_cast<int>(std::nearbyint(s * dy)),
            v + static_cast<int>(std::nearbyint(c * dy)) - static_cast<int>(std::nearbyint(s * dx))};
  }
};

// Everything a text's layout reads, taken once per draw.
struct Layout {
  int surface = 0, element = 0, mode = 0;
  int target = 0;  // 0 the sheet window of `surface`, 6 the printer, 7 the print view
  gdi::Canvas* cv = nullptr;
  // Device lengths of sheet lengths across and down; the sheet windows
  // divide by the zoom, the print view scales by ratio and factor.
  std::function<int(int64_t)> Len, LenY;
  // The height of a size mark's number, and the rise of a sheet-unit
  // height difference (the S mark), each device in its own order of steps.
  std::function<int(int)> RunSize;
  std::function<int(int64_t)> RunRise;
  // Column gap and cell spacing of vertical writing.
  std::function<int(int64_t)> GapX, GapY;
  int u = 0, v = 0;
  int32_t c = 0;
  int Z = 1, r = 14, lp = 0, cp = 0, theta = 0;
  int X0 = 0, X = 0;
  int size = 0;
  Turn turn{0};

  bool Paper() const { return target == 6 || target == 7; }
  bool Printer() const { return target == 6; }
  bool Preview() const { return target == 7; }
  // At the normal ratio the face keeps its own width (naming half the
  // height would stretch a substitute face whose cell is taller than its em).
  int FullWidth() const { return r == 14 ? 0 : (X * r / 14) / 2; }
  void FullFont(int32_t colour, int escapementOverride = -1) {
    Font(X, FullWidth(), colour);
    if (escapementOverride >= 0 && cv) {
      FreeText.TextLogFont.escapement = escapementOverride;
      cv->SetFont(FreeText.TextLogFont);
    }
  }
  void HalfFont(int32_t colour) { Font(X, 0, colour); }
  void Font(int height, int width, int32_t colour) {
    if (target == 6 || target == 7) SelectTextElementFont(surface, element, target, colour, height, width);
    else SetTextFont(surface, height, width, element, colour, mode);
  }
  void Write(int x, int y, std::string_view ch) {
    if (!cv) return;
    const gdi::Point p = turn.At(u, v, x, y);
    cv->TextOut(p.x, p.y, ch);
  }
};

// ---------------------------------------------------------------- horizontal

enum class Cls : uint8_t { Half, Full };
enum class Run : uint8_t { None, Tag, Open };

struct FixedState {
  int x = 0, p = 0, Y = 0, yi = 0;
  Cls last = Cls::Half;
  bool fullNeeded = true, halfNeeded = true;
  Run run = Run::None;
  int m = 0;
  int32_t runColour = 0;
  int corr = 0, corrN = 0;  // size correction: 0 none, 1 one digit, 2 two digits
  char d1 = 0, d2 = 0;      // the bytes last read after an F, C or S (the print view's correction)
  bool decorated = false;   // a character was written (the line decoration follows)
};

// The number the closing correction of a size run uses: the run's size on
// the sheet windows and the printer; on the print view the digits last read
// by F, C or S, 10 when they are no number.
int CorrectionNumber(const Layout& L, const FixedState& f) {
  if (!L.Preview()) return f.corrN;
  if (f.corr == 2) return Digit(f.d1) && Digit(f.d2) ? (f.d1 - '0') * 10 + (f.d2 - '0') : 10;
  return Digit(f.d1) ? f.d1 - '0' : 10;
}

void CloseFixedRun(Layout& L, FixedState& f) {
  const int n = CorrectionNumber(L, f);
  if (f.corr == 2) f.x += f.last == Cls::Full ? n * f.m / 40 : n * f.m / 80;
  else if (f.corr == 1) f.x -= f.last == Cls::Full ? n * f.m / 6 : n * f.m / 12;
  f.corr = 0;
  f.Y = f.yi;
  L.X = L.X0;
  // On paper the run size stays: a later run without a size letter is
  // written at the size of the last sized one.
  if (!L.Paper()) f.m = L.X0;
  f.runColour = L.c;
  f.run = Run::None;
  L.Font(L.X0, 0, L.c);
}

// The F mark: the face of its digit. Paper reads 7 .. 9 as the default face
// and leaves a non-digit after F to be read again when it is C, S or the
// closing caret; the sheet windows take that byte whatever it is.
size_t ReadFaceMark(const Layout& L, std::string_view line, size_t i, char& d1) {
  if (i >= line.size()) return i;
  const char d = line[i];
  d1 = d;
  RunFlags& ov = FreeText.RunOverrides;
  if (Digit(d)) {
    ov.face = true;
    if (d <= '6') FreeText.RunFaceCode = kMarkFaces[d - '0'];
    else if (L.Paper()) FreeText.RunFaceCode = kMarkFaces[0];
    return i + 1;
  }
  const char u = Upper(d);
  if (L.Paper() && (u == 'C' || u == 'S' || u == '^')) return i;
  return i + 1;
}

// Reads the tag letters line[i..] up to the closing caret; returns the index
// of that caret (or the line's end).
size_t ReadFixedTag(Layout& L, FixedState& f, std::string_view line, size_t i, int32_t word6) {
  RunFlags& ov = FreeText.RunOverrides;
  while (i < line.size() && line[i] != '^') {
    const char ch = Upper(line[i]);
    if (Lead(line[i]) && i + 1 < line.size()) {
      i += 2;
      continue;
    }
    ++i;
    switch (ch) {
      case '_': ov.underline = true; break;
      case '-': ov.strikeOut = true; break;
      case 'B': ov.bold = true; break;
      case 'I': ov.italic = true; break;
      case 'L': f.Y += L.X * 10 / 25; [[fallthrough]];
      case 'U':
        f.m = L.X = L.X0 / 2;
        f.x += (L.X0 / 2) / 2;
        break;
      case 'M':
        f.Y += L.X * 10 / 50;
        f.m = L.X = L.X0 / 2;
        f.x += (L.X0 / 2) / 2;
        break;
      case 'D': f.x = f.p; break;
      case 'F': i = ReadFaceMark(L, line, i, f.d1); break;
      case 'C':
      case 'S': {
        if (i < line.size()) {
          f.d1 = line[i];
          if (Digit(line[i])) f.d2 = i + 1 < line.size() ? line[i + 1] : 0;
        } else {
          f.d1 = 0;
        }
        if (i >= line.size() || !Digit(line[i])) break;
        int n = line[i++] - '0';
        bool two = false;
        if (i < line.size() && Digit(line[i])) {
          n = n * 10 + (line[i++] - '0');
          two = true;
        }
        if (ch == 'C') {
          f.runColour = MarkColour(n, two);
        } else {
          f.m = L.X = L.RunSize(n);
          if (!two) {
            f.x += n * f.m / 12;
            f.Y -= L.RunRise(n * 10000 / 142 - int64_t{word6} * 10 / 11);
            f.corr = 1;
          } else {
            f.x -= n * f.m / 80;
            f.Y -= L.RunRise(n * 10000 / 142 - int64_t{word6});
            f.corr = 2;
          }
          f.corrN = n;
        }
        break;
      }
      default: break;
    }
  }
  return i;
}

// The font of the class of the byte about to be taken, unless a run font is
// in force. The sheet windows keep the class marks through a run; paper
// turns them whether or not the font was made.
void ClassFont(Layout& L, FixedState& f, bool full) {
  if ((full ? f.fullNeeded : f.halfNeeded) && f.run == Run::None) {
    if (full) L.FullFont(L.c);
    else L.HalfFont(L.c);
  }
  if (f.run == Run::None || L.Paper()) {
    f.fullNeeded = !full;
    f.halfNeeded = full;
  }
}

// Places and writes the character line[i, i + len): the line's first byte at
// the line start, every other one advanced by the class before it.
void PlaceFixed(Layout& L, FixedState& f, std::string_view line, size_t i, size_t len, int pitch) {
  const bool full = len == 2;
  if (i == 0) {
    f.x = L.u;
  } else {
    f.p = f.x;
    if (full) f.x += (f.last == Cls::Full ? L.X * L.r / 14 : L.X - L.X / 2) + pitch;
    else f.x += (f.last == Cls::Half ? L.X / 2 : 2 * ((L.X * L.r / 14) / 2)) + pitch;
  }
  f.last = full ? Cls::Full : Cls::Half;
  L.Write(f.x, f.Y, line.substr(i, len));
  f.decorated = true;
}

void FixedLine(Layout& L, FixedState& f, std::string_view line, int32_t word6) {
  f.x = L.u;
  f.Y = f.yi;
  const int pitch = L.Len(L.cp * 30);
  for (size_t i = 0; i < line.size();) {
    const char ch = line[i];
    if (ch == '^') {
      // On paper a caret is a half-width byte for the font switch.
      if (L.Paper()) ClassFont(L, f, false);
      if (f.run != Run::Open) {
        f.run = Run::Tag;
        const size_t close = ReadFixedTag(L, f, line, i + 1, word6);
        if (close >= line.size()) {
          // An unclosed tag opens no run; the print view writes the line's
          // last byte as a character.
          f.run = Run::None;
          if (L.Preview()) {
            ClassFont(L, f, false);
            PlaceFixed(L, f, line, line.size() - 1, 1, pitch);
          }
          break;
        }
        L.Font(f.m, 0, f.runColour);
        FreeText.RunOverrides.Clear();
        f.run = Run::Open;
        i = close + 1;
      } else {
        CloseFixedRun(L, f);
        ++i;
      }
      continue;
    }
    const size_t len = Lead(ch) && i + 1 < line.size() ? 2 : 1;
    ClassFont(L, f, len == 2);
    PlaceFixed(L, f, line, i, len, pitch);
    i += len;
  }
  // On paper runs, sizes, fonts and the tag letters' flags run on into the
  // next line; the sheet windows end them with the line.
  if (L.Paper()) return;
  L.X = L.X0;
  f.corr = 0;
  f.m = L.X0;
  f.runColour = L.c;
  f.run = Run::None;
  FreeText.RunOverrides.Clear();
  L.Font(L.X0, 0, L.c);
}

int MarkDirection(int theta) {
  if (theta > 84 && theta < 96) return 1;
  if (theta > 264 && theta < 276) return -1;
  return 0;
}

// ---------------------------------------------------------------- vertical

struct VerticalState {
  int startY = 0;
  int startU = 0;  // the text's right edge, where paper starts every column
  bool pRead = false;
  int savedU = 0, savedV = 0;
  bool runOpen = false;
  int32_t runColour = 0;
};

void CloseVerticalRun(Layout& L, VerticalState& s) {
  FreeText.RunOverrides.Clear();
  L.X = L.X0;
  s.runColour = L.c;
  s.runOpen = false;
  if (L.Paper()) L.FullFont(L.c);
  if (s.pRead) {
    L.u = s.savedU;
    L.v = s.savedV - L.X;
    // The print view takes a P back once; the printer and the sheet
    // windows at every later run end.
    if (L.Preview()) s.pRead = false;
  }
}

size_t ReadVerticalTag(Layout& L, VerticalState& s, std::string_view line, size_t i) {
  RunFlags& ov = FreeText.RunOverrides;
  while (i < line.size() && line[i] != '^') {
    if (Lead(line[i]) && i + 1 < line.size()) {
      i += 2;
      continue;
    }
    const char ch = Upper(line[i++]);
    switch (ch) {
      case 'B': ov.bold = true; break;
      case 'I': ov.italic = true; break;
      case 'F': {
        char unused = 0;
        i = ReadFaceMark(L, line, i, unused);
        break;
      }
      case 'C': {
        if (i >= line.size() || !Digit(line[i])) break;
        int n = line[i++] - '0';
        bool two = false;
        if (i < line.size() && Digit(line[i])) {
          n = n * 10 + (line[i++] - '0');
          two = true;
        }
        s.runColour = MarkColour(n, two);
        break;
      }
      case 'S':  // no size in vertical writing; its digits are read over
        while (i < line.size() && Digit(line[i])) ++i;
        break;
      case 'P':
        s.pRead = true;
        s.savedU = L.u;
        s.savedV = L.v;
        s.startY = L.v;
        L.u += L.X / 2;
        L.v -= L.X;
        break;
      case 'D': L.v -= L.X; break;
      default: break;
    }
  }
  return i;
}

// One character in cell j of column i: upright ones in the column, the
// turned sets from its right edge. The sheet windows write half-width
// characters in the half font and a run in its colour; paper writes every
// character in the element's full font and colour.
void PlaceVertical(Layout& L, const VerticalState& s, int i, int j, std::string_view glyph, int gap, int step) {
  const int32_t colour = L.Paper() || !s.runOpen ? L.c : s.runColour;
  const int xu = L.u - L.X * (i + 1) - gap * i;
  const int xt = L.u - L.X * i - gap * i;
  if (glyph.size() == 2) {
    const unsigned code = (static_cast<unsigned char>(glyph[0]) << 8) | static_cast<unsigned char>(glyph[1]);
    if (IsVerticalTurnedA(code)) {
      L.FullFont(colour, (L.theta + 270) * 10);
      L.Write(xt, L.v + step * j, glyph);
    } else if (IsVerticalTurnedB(code)) {
      L.FullFont(colour, (L.theta + 180) * 10);
      L.Write(xt, L.v + step * (j + 1), glyph);
    } else {
      L.FullFont(colour);
      L.Write(xu, L.v + step * j, glyph);
    }
  } else {
    if (L.Paper()) L.FullFont(colour);
    else L.HalfFont(colour);
    L.Write(xu, L.v + step * j, glyph);
  }
}

void VerticalLine(Layout& L, VerticalState& s, int i, std::string_view line) {
  L.v = s.startY;
  int j = 0;
  if (L.Paper()) {
    // Every column counts from the text's right edge; the print view also
    // starts each column outside a run, the printer keeps it open.
    L.u = s.startU;
    if (L.Preview()) s.runOpen = false;
  } else if (s.runOpen) {
    FreeText.RunOverrides.Clear();
    s.runOpen = false;
  }
  const int gap = L.GapX(L.lp * 50);
  const int step = L.GapY(L.cp * 50) + L.X;
  for (size_t k = 0; k < line.size();) {
    const char ch = line[k];
    if (ch == '^' && L.Paper()) {
      if (s.runOpen) {
        CloseVerticalRun(L, s);
        ++k;
        continue;
      }
      const size_t close = ReadVerticalTag(L, s, line, k + 1);
      if (close >= line.size()) {
        // An unclosed tag: the print view writes the line's last byte.
        if (L.Preview()) PlaceVertical(L, s, i, j, line.substr(line.size() - 1), gap, step);
        break;
      }
      // The run font lasts only to the next character, which makes its own;
      // the tag's flags served that one font.
      L.FullFont(s.runColour);
      FreeText.RunOverrides.Clear();
      s.runOpen = true;
      k = close + 1;
      continue;
    }
    if (ch == '^' && k + 1 < line.size()) {
      const char next = Upper(line[k + 1]);
      if (s.runOpen && next != 'F' && next != 'C' && next != 'S') {
        CloseVerticalRun(L, s);
        ++k;
        continue;
      }
      const size_t close = ReadVerticalTag(L, s, line, k + 1);
      if (close >= line.size()) break;
      s.runOpen = true;
      k = close + 1;
      continue;
    }
    const size_t len = Lead(ch) && k + 1 < line.size() ? 2 : 1;
    PlaceVertical(L, s, i, j, line.substr(k, len), gap, step);
    ++j;
    k += len;
  }
}

}  // namespace

int32_t SizeWordOf(int size) { return static_cast<int32_t>(int64_t{size} * 10000 / 142); }

int SizeShownOf(int32_t sizeWord) { return static_cast<int>((int64_t{sizeWord} * 142 + 9999) / 10000); }

int32_t LinePitchWord(int linePitch, bool proportional) { return linePitch + (proportional ? 100 : 0); }

bool ProportionalOf(int32_t word7) { return word7 / 100 == 1 || (word7 >= 50 && word7 < 100); }

int LinePitchOf(int32_t word7) { return word7 >= 50 && word7 < 100 ? word7 - 100 : word7 % 100; }

std::vector<std::string_view> SplitTextLines(std::string_view t) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start < t.size()) {
    size_t nl = t.find('\n', start);
    if (nl == std::string_view::npos) {
      out.push_back(t.substr(start));
      break;
    }
    size_t end = nl;
    if (end > start && t[end - 1] == '\r') --end;
    out.push_back(t.substr(start, end - start));
    start = nl + 1;
  }
  return out;
}

bool IsVerticalTurnedA(unsigned code) {
  return (code >= 0x815B && code <= 0x815D) || code == 0x8160 || code == 0x8163 ||
         (code >= 0x8169 && code <= 0x817A) || code == 0x8183 || code == 0x8184;
}

bool IsVerticalTurnedB(unsigned code) { return code >= 0x8141 && code <= 0x8144; }

namespace {

// The font description of a text element at a device height and width,
// with the run overrides of the mark being written.
void FillTextLogFont(const FreeDataElement* e, int height, int width) {
  gdi::Font& f = FreeText.TextLogFont;
  const int32_t w = e ? e->Param5 : 0;
  const RunFlags& ov = FreeText.RunOverrides;
  f.height = height;
  f.width = width;
  f.escapement = e ? e->LineStyle * 10 : 0;
  f.orientation = 0;
  const int weightDigit = w % 100 / 10;
  f.weight = weightDigit == 1 || ov.bold ? 700 : weightDigit == 0 ? 400 : weightDigit;
  f.italic = ov.italic || w % 1000 / 100 != 0;
  f.underline = ov.underline;
  f.strikeOut = ov.strikeOut;
  f.charset = 1;
  f.face = FontNameFromCode(ov.face ? FreeText.RunFaceCode : (e ? e->Param2 : kDefaultFontCode));
  if (f.face.size() > 31) f.face.resize(31);
}

}  // namespace

void SetTextFont(int surface, int height, int width, int element, int32_t colour, int mode) {
  FillTextLogFont(TextElement(surface, element), height, width);
  gdi::Canvas* cv = surface >= 1 && surface <= 4 ? block::SheetCanvas(surface) : nullptr;
  if (!cv) return;
  cv->SetFont(FreeText.TextLogFont);
  cv->SetBrushStyle(gdi::BrushStyle::Clear);
  if (mode == 0) cv->SetTextColor(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor));
  else if (mode == 1 || mode == 2 || mode == 10) cv->SetTextColor(static_cast<gdi::ColorRef>(colour));
}

void SelectTextElementFont(int window, int index, int device, int32_t colour, int height, int width) {
  const freedata::Store& st = freedata::FreeDataStore;
  const FreeDataElement* e = st.ValidSlot(window) && index >= 0 && st.ValidIndex(index) ? &st.At(window, index) : nullptr;
  FillTextLogFont(e, height, width);
  gdi::Canvas* cv = nullptr;
  switch (device) {
    case 6: cv = parts::TargetCanvases.Printer; break;
    case 7: cv = parts::TargetCanvases.PrintView; break;
    case 10: cv = parts::TargetCanvases.Metafile; break;
    default: return;
  }
  if (!cv) return;
  cv->SetFont(FreeText.TextLogFont);
  cv->SetBrushStyle(gdi::BrushStyle::Clear);
  cv->SetTextColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
}

namespace {

// The text on the sheet window of `surface` (out 0), on the printer (6) in
// printer pixels or on the print view (7) in preview pixels of
// parts::PrintMapping: one layout, the output's lengths and font.
void LayOutText(int surface, int x, int y, int mode, int32_t colour, int element, int out) {
  FreeDataElement* e = TextElement(surface, element);
  if (!e) return;
  const sheets::SheetView& view = sheets::View(surface);
  const bool preview = out == 7, printer = out == 6, paper = preview || printer;
  Layout L;
  L.surface = surface;
  L.element = element;
  L.mode = mode;
  L.target = out;
  L.cv = preview ? parts::TargetCanvases.PrintView : printer ? parts::TargetCanvases.Printer : block::SheetCanvas(surface);
  if (paper && !L.cv) return;
  L.Z = view.ZoomDivisor >= 1 && !paper ? view.ZoomDivisor : 1;
  const parts::PrintMappingState& pm = parts::PrintMapping;
  const int64_t ratio = PrintRatioOf(surface);
  // Printer pixels of sheet lengths and points: print ratio x printer scale.
  const auto printerLen = [&](int64_t d, double f) {
    return Clamp32(static_cast<int64_t>(static_cast<double>(d * ratio) * f / 1000000));
  };
  if (preview) {
    L.Len = [&](int64_t d) { return Clamp32(d * ratio * 10 * pm.PreviewFactorX / 10000 / 10000); };
    L.LenY = [&](int64_t d) { return Clamp32(d * ratio * 10 * pm.PreviewFactorY / 10000 / 10000); };
  } else if (printer) {
    L.Len = [&](int64_t d) { return printerLen(d, pm.PrinterFactorX); };
    L.LenY = [&](int64_t d) { return printerLen(d, pm.PrinterFactorY); };
  } else {
    L.Len = L.LenY = [&](int64_t d) { return static_cast<int>(d / L.Z); };
  }
  if (preview) {
    L.RunSize = [&](int n) { return Clamp32(int64_t{n} * 60000 * ratio / 10000 * pm.PreviewFactorX / 10000 / 142); };
    L.RunRise = [&](int64_t d) { return Clamp32(d * 600 * ratio / 100 * pm.PreviewFactorX / 10000 / 10000); };
    L.GapX = [&](int64_t d) { return Clamp32(d * 10 * ratio / 10000 * pm.PreviewFactorX / 10000); };
    L.GapY = [&](int64_t d) { return Clamp32(d * 10 * ratio / 10000 * pm.PreviewFactorY / 10000); };
  } else if (printer) {
    // The printer scales the ratio first, then the printer factor; a size
    // mark's height and rise both go across.
    L.RunSize = [&](int n) {
      return std::max(1, Clamp32(int64_t{n} * 6000 * ratio / 100 * pm.PrinterFactorX / 10000 / 142));
    };
    L.RunRise = [&](int64_t d) { return Clamp32(d * 60 * ratio / 100 * pm.PrinterFactorX / 10000 / 100); };
    L.GapX = [&](int64_t d) { return Clamp32(d * ratio / 100 * pm.PrinterFactorX / 10000); };
    L.GapY = [&](int64_t d) { return Clamp32(d * ratio / 100 * pm.PrinterFactorY / 10000); };
  } else {
    L.RunSize = [&](int n) { return L.Len(int64_t{n} * 6000 / 142); };
    L.RunRise = [&](int64_t d) { return L.LenY(d * 60 / 100); };
    L.GapX = L.Len;
    L.GapY = L.LenY;
  }
  // Printer points as the printer frame converts them.
  const auto printerPoint = [&](int64_t v, int64_t origin, double f) {
    return Clamp32(static_cast<int64_t>(static_cast<double>((v - origin) * ratio / 100) * f / 10000));
  };
  const auto pointX = [&](int64_t v) {
    return preview ? PreviewPointX(surface, v) : printerPoint(v, pm.PrintRangeOriginX, pm.PrinterFactorX);
  };
  const auto pointY = [&](int64_t v) {
    return preview ? PreviewPointY(surface, v) : printerPoint(v, pm.PrintRangeOriginY, pm.PrinterFactorY);
  };
  const bool ownPlace = paper || (x == -1 && y == -1);
  const int savedPen = block::SheetPens.SheetPenColorIndex;
  if (paper) {
    L.u = pointX(e->X1);
    L.v = pointY(e->Y1);
    L.c = e->Color;
  } else if (ownPlace) {
    L.u = (e->X1 - view.OriginX) / L.Z;
    L.v = (e->Y1 - view.OriginY) / L.Z;
    L.c = e->Color;
  } else {
    L.u = x;
    L.v = y;
    L.c = colour;
  }
  const int32_t style = e->Param5;
  const int32_t word6 = e->Param3;
  L.r = RatioCode(style);
  L.lp = LinePitchOf(e->Param4);
  L.cp = e->WidthIndex;
  L.theta = e->LineStyle;
  L.turn = Turn(L.theta);
  L.X0 = L.X = preview   ? std::max(1, Clamp32(int64_t{word6} * 600 * ratio / 100 / 10000 * pm.PreviewFactorX / 10000))
               : printer ? std::max(1, Clamp32(int64_t{word6} * 60 * ratio / 100 / 100 * pm.PrinterFactorX / 10000))
                         : static_cast<int>(int64_t{word6} * 60 / L.Z / 100);
  // One line down: the character height and the line pitch's sheet units.
  const int64_t lineStep =
      preview   ? int64_t{word6} * 6 * ratio * 10 * 10 * pm.PreviewFactorY / 10000 / 10000 / 100 +
                    (int64_t{L.lp} * 5 - 10) * ratio * 10 * 10 * pm.PreviewFactorY / 10000 / 10000
      : printer ? static_cast<int64_t>(static_cast<double>(int64_t{word6} * 60 * ratio) * pm.PrinterFactorY / 100000000) +
                    L.LenY(int64_t{L.lp} * 50 - 100)
                : (L.lp * 50 - 100) / L.Z + L.X0;
  const std::string textAll = DrawnFreeText(surface, *e);
  const std::vector<std::string_view> lines = SplitTextLines(textAll);
  const int N = static_cast<int>(lines.size());
  L.Font(L.X0, 0, L.c);
  const bool vertical = style % 10 != 0;
  const bool proportional = ProportionalOf(e->Param4);
  if (!vertical) {
    FixedState f;
    f.m = L.X0;
    f.runColour = L.c;
    for (int i = 0; i < N; ++i) {  // lines N and N + 1 are empty and draw nothing
      // On paper a whole line is written in the element's font of its own
      // width, every line alike, and a fixed-pitch line goes on in the font
      // the line before left; the sheet windows start the later lines in
      // the full font.
      if (paper && proportional) L.HalfFont(L.c);
      else if (i > 0 && !paper) L.FullFont(L.c);
      f.yi = Clamp32(L.v + i * lineStep);
      const std::string_view line = lines[static_cast<size_t>(i)];
      if (proportional) {
        const gdi::Point p = L.turn.At(L.u, L.v, L.u, f.yi);
        if (line.find('^') != std::string_view::npos && Hooks.DrawMarkupTextRun)
          Hooks.DrawMarkupTextRun(paper ? out : surface, surface, p.x, p.y, MarkDirection(L.theta), line);
        else if (L.cv)
          L.cv->TextOut(p.x, p.y, line);
      } else {
        FixedLine(L, f, line, word6);
      }
    }
    // The over- or underline reaches the right end of the whole text; it is
    // the same line after every character, so it is drawn once.
    const int deco = Decoration(style);
    if (paper && !proportional && f.decorated && (deco == 1 || deco == 3) && L.cv) {
      // The text's measured right and bottom edges as committed: drawing
      // on paper measures nothing into the store.
      const int yd = pointY(deco == 1 ? int64_t{e->Y1} - 50 : e->Y2);
      L.cv->MoveTo(L.u, yd);
      L.cv->LineTo(pointX(e->X2), yd);
    } else if (!paper && !proportional && f.decorated && (deco == 1 || deco == 3) && !freeinput::Free.ElementEdit &&
               L.cv) {
      MeasureFreeText(surface, element);
      const TextExtent& ext = FreeText.LastTextExtent;
      const int yd = deco == 1 ? L.v - 50 / L.Z : (ext.bottom - view.OriginY) / L.Z;
      L.cv->MoveTo(L.u, yd);
      L.cv->LineTo((ext.right - view.OriginX) / L.Z, yd);
    }
  } else {
    VerticalState s;
    s.startY = L.v;
    s.startU = L.u;
    s.runColour = L.c;
    for (int i = 0; i < N; ++i) VerticalLine(L, s, i, lines[static_cast<size_t>(i)]);
    FreeText.RunOverrides.Clear();
  }
  if (paper) {
    // The flags of a tag left open end with the text, so that no later
    // text picks them up.
    FreeText.RunOverrides.Clear();
    return;
  }
  if (!ownPlace) parts::SetTargetPenColorCode(app::Live.MovingColor, parts::TargetFromInt(surface));
  else block::SetSheetPenColor(savedPen);
}

}  // namespace

void DrawFreeText(int surface, int x, int y, int mode, int32_t colour, int element) {
  LayOutText(surface, x, y, mode, colour, element, 0);
}

void DrawFreeTextPreview(int window, int element) {
  if (!parts::TargetCanvases.PrintView) return;
  FreeText.RunOverrides.Clear();
  FreeText.RunFaceCode = -1;
  LayOutText(window, -1, -1, 1, 0, element, 7);
}

void DrawFreeTextPrinter(int window, int element) {
  if (!parts::TargetCanvases.Printer) return;
  FreeText.RunOverrides.Clear();
  FreeText.RunFaceCode = -1;
  LayOutText(window, -1, -1, 1, 0, element, 6);
}

void DrawFreeTextElement(int surface, int mode, int32_t colour, int element) {
  if (FreeText.TextDrawHold == 1) return;
  DrawFreeText(surface, -1, -1, mode, colour, element);
}

namespace {

// The line without its marks: prefix, run and suffix, cut at the first three carets.
std::string PlainLine(std::string_view line) {
  const size_t a = sjis::FindByte(line, '^');
  if (a == std::string_view::npos) return std::string(line);
  const size_t b = sjis::FindByte(line, '^', a + 1);
  if (b == std::string_view::npos) return std::string(line.substr(0, a));
  const size_t c = sjis::FindByte(line, '^', b + 1);
  std::string out(line.substr(0, a));
  if (c == std::string_view::npos) {
    out += line.substr(b + 1);
  } else {
    out += line.substr(b + 1, c - b - 1);
    out += line.substr(c + 1);
  }
  return out;
}

}  // namespace

void MeasureFreeText(int surface, int element) {
  FreeDataElement* e = TextElement(surface, element);
  if (!e || e->Param1 < 1 || e->Param1 > freedata::LastTextSlot) return;
  const int64_t x1 = e->X1, y1 = e->Y1;
  const int64_t H = int64_t{e->Param3} * 60 / 100;
  const int64_t lp = LinePitchOf(e->Param4), cp = e->WidthIndex;
  const int32_t style = e->Param5;
  const int64_t r = RatioCode(style);
  const std::string drawn = DrawnFreeText(surface, *e);
  const std::vector<std::string_view> lines = SplitTextLines(drawn);
  const int N = static_cast<int>(lines.size());
  int64_t right = 0, bottom = 0;
  int64_t inkLeft = x1;
  if (style % 10 != 0) {
    int64_t yc = 0;
    for (int i = 0; i <= N + 1; ++i) {
      const int64_t xi = i < 2 ? x1 - H * i : x1 - H * i - (lp * 50 - 100) * i;
      if (i < N) {
        const std::string_view line = lines[static_cast<size_t>(i)];
        int64_t k = 0;
        for (size_t b = 0; b < line.size(); b += sjis::CharLength(line, b)) yc = y1 + (k++) * (cp * 50 + H);
      }
      bottom = std::max(bottom, yc + H);
      right = xi + H;
    }
    if (N > 0) inkLeft = x1 - H * N - lp * 50 * (N - 1);
  } else {
    const bool proportional = ProportionalOf(e->Param4);
    gdi::Canvas* cv = block::SheetCanvas(surface);
    const int Z = std::max(1, sheets::View(surface).ZoomDivisor);
    // A proportional line is as wide as its font makes it. The text is
    // measured in the fonts its drawing writes it in (the first line in the
    // starting font, the others in the full font), not in whatever font the
    // window last held: a commit measures before anything is drawn, and its
    // selection handles must still enclose the text. The window's font is
    // put back afterwards.
    const gdi::Font heldFont = cv ? cv->GetFont() : gdi::Font{};
    const gdi::Font heldLogFont = FreeText.TextLogFont;
    const int X0 = static_cast<int>(int64_t{e->Param3} * 60 / Z / 100);
    const int fullWidth = r == 14 ? 0 : static_cast<int>((X0 * r / 14) / 2);
    auto lineFont = [&](int i) {
      FillTextLogFont(e, X0, i == 0 ? 0 : fullWidth);
      cv->SetFont(FreeText.TextLogFont);
    };
    bool lastFull = false;  // the class the next step follows (half at the start)
    bool endFull = false;   // the last counted character was full-width
    int64_t yb = 0;
    bool anyLine = false;
    for (int i = 0; i <= N + 1; ++i) {
      const std::string_view line = i < N ? lines[static_cast<size_t>(i)] : std::string_view();
      int64_t lineRight = 0;
      if (!line.empty()) {
        yb = (lp * 50 - 100 + H) * (i + 1) + y1;
        anyLine = true;
      }
      if (proportional) {
        if (cv && !line.empty()) lineFont(i);
        const int w = cv && !line.empty() ? cv->TextWidth(PlainLine(line)) : 0;
        lineRight = x1 + int64_t{w} * Z;
      } else {
        int64_t x = x1;
        int marks = 0;  // 0 plain, 1 in a tag, 2 in its run
        for (size_t b = 0; b < line.size();) {
          const size_t len = sjis::CharLength(line, b);
          if (line[b] == '^') {
            marks = (marks + 1) % 3;
            endFull = false;
            b += 1;
            continue;
          }
          const bool full = len == 2 && marks != 1;
          if (b != 0) {
            if (full) x += (lastFull ? H * r / 14 : H - H / 2) + cp * 30;
            else x += (lastFull ? (H * r / 14) / 2 + H / 2 : H / 2) + cp * 30;
          }
          lastFull = full;
          endFull = full;
          b += len;
        }
        lineRight = endFull ? x + H : x + H / 2;
      }
      right = std::max(right, lineRight);
    }
    bottom = anyLine ? yb - (lp * 50 - 100) : -(lp * 50 - 100);
    if (cv && proportional) {
      cv->SetFont(heldFont);
      FreeText.TextLogFont = heldLogFont;
    }
  }
  auto clamp32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  e->X2 = clamp32(right);
  e->Y2 = clamp32(bottom);
  FreeText.LastTextExtent = {clamp32(x1), clamp32(y1), e->X2, e->Y2};
  FreeText.LastInkReach = clamp32(std::max<int64_t>(0, right - inkLeft));
}

void DrawTextEditMark(int surface, int element) {
  if (surface > 4) return;
  FreeText.MarkedTextElement = element;
  const FreeDataElement* e = TextElement(surface, element);
  gdi::Canvas* cv = block::SheetCanvas(surface);
  if (!e || !cv) return;
  const sheets::SheetView& view = sheets::View(surface);
  const int Z = std::max(1, view.ZoomDivisor);
  const int x = (e->X1 - view.OriginX) / Z, y = (e->Y1 - view.OriginY) / Z, a = 600 / Z;
  const gdi::Point pts[3] = {{x, y + a}, {x, y}, {x + a, y}};
  cv->Polygon(pts);
}

void EraseTextArea(int surface) {
  gdi::Canvas* cv = surface >= 1 && surface <= 4 ? block::SheetCanvas(surface) : nullptr;
  if (!cv) return;
  const parts::OutputTarget t = parts::TargetFromInt(surface);
  parts::SetTargetPenColorCode(app::Live.SheetBackgroundColor, t);
  parts::SetTargetBrushColor(app::Live.SheetBackgroundColor, t);
  TextExtent& ext = FreeText.LastTextExtent;
  if (ext.bottom < ext.top) {
    const FreeDataElement* e = TextElement(surface, freeedit::Edit.EditedTextElement);
    ext.bottom = ext.top + (e ? e->Param3 * 60 / 100 : 0);
  }
  cv->SetPenStyle(gdi::PenStyle::Solid);
  cv->SetBrushStyle(gdi::BrushStyle::Solid);
  const sheets::SheetView& view = sheets::View(surface);
  const int Z = std::max(1, view.ZoomDivisor);
  const int64_t ox = view.OriginX, oy = view.OriginY;
  // A vertical text's extent runs from its origin leftwards (its right lies
  // left of its left) and its columns reach beyond it: the area is widened
  // outwards on both sides from what was drawn, or the left part of a
  // column and the marks at the origin stay on the sheet when the text
  // changes (a caret that ended a column and now opens a tag).
  const int64_t lo = std::min<int64_t>(ext.left, ext.right) - FreeText.LastInkReach;
  const int64_t hi = std::max<int64_t>(ext.left, ext.right);
  cv->Rectangle(static_cast<int>((lo - ox - 100) / Z), static_cast<int>((ext.top - oy - 100) / Z),
                static_cast<int>((hi - ox + 200) / Z + 1), static_cast<int>((ext.bottom - oy + 200) / Z));
}

}  // namespace text
