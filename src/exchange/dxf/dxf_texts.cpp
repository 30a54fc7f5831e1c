// TEXT and MTEXT: paragraph texts (or raw block records), the MTEXT format
// codes turned into inline markup, and the DXF special-character codes.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "exchange/dxf/dxf_reader_internal.h"
#include "exchange/import_state.h"
#include "model/free_edit_state.h"
#include "model/text_table.h"
#include "platform/sjis.h"
#include "text/free_text.h"

namespace dxf {
namespace {

using detail::FindAt;
using detail::ReplaceAllNoCase;

constexpr int kTextFontCode = 96;
// Slots from this number on take no text, so 4999 is the last slot a read can fill.
constexpr int kTextSlotLimit = 5000;

// Each row that matches overwrites the one before, so the last match wins and the order of the
// table matters: "\C12;" also contains "C1" and passes through "^C2^" before the row "C12" sets
// "^C12^". A code that matches no row gives "^C0^".
std::string ColourMarkup(std::string_view code) {
  static const char* kTable[][2] = {{"C1", "^C2^"},   {"C2", "^C6^"},   {"C3", "^C4^"},   {"C4", "^C5^"},
                                    {"C5", "^C1^"},   {"C6", "^C3^"},   {"C7", "^C7^"},   {"C8", "^C0^"},
                                    {"C9", "^C0^"},   {"C10", "^C10^"}, {"C11", "^C11^"}, {"C12", "^C12^"},
                                    {"C13", "^C13^"}, {"C14", "^C14^"}, {"C15", "^C15^"}};
  std::string out = "^C0^";
  for (const auto& row : kTable)
    if (FindAt(code, row[0]) != std::string_view::npos) out = row[1];
  return out;
}

// The face names are compared as CP932 bytes, so the text must have been converted before it gets
// here. A font code that names none of the seven faces falls back to number 2.
std::string FontMarkup(std::string_view code) {
  static const std::string kFaces[7] = {sjis::FromUtf8("ＭＳ ゴシック"), sjis::FromUtf8("ＭＳ 明朝"),
                                        sjis::FromUtf8("ＭＳ Ｐゴシック"), sjis::FromUtf8("ＭＳ Ｐ明朝"),
                                        "MS UI Gothic", "Impact", "Stencil"};
  int found = 2;
  for (int k = 0; k < 7; ++k)
    if (FindAt(code, kFaces[k]) != std::string_view::npos) found = k;
  return "^F" + std::to_string(found) + "^";
}

// "^S" n "^" of a height code's value ("2.5", or "0.7x" relative).
std::string HeightMarkup(std::string value) {
  // A relative height is a multiple where 1x is size 5; an absolute one is scaled so that 2.5 is
  // size 5. So "2x" and "5" both give "^S10^".
  const bool relative = value.find_first_of("xX") != std::string::npos;
  value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == 'x' || c == 'X'; }), value.end());
  std::string_view t = value;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole trimmed value must be one finite number. Trailing characters fail the pointer check,
  // and "inf" or "nan", which from_chars accepts, fail the last one.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
    throw std::invalid_argument("MTEXT height");
  const double n = std::nearbyint(relative ? v * 5 : v / 2.5 * 5);
  // The clamp keeps the conversion to long long within its range however large the height is.
  return "^S" + std::to_string(static_cast<long long>(std::clamp(n, -1e9, 1e9))) + "^";
}

enum class Group { Colour, Height, Font };

// "{\C1;inner}" -> markup + inner + "^", for every braced group of the kind.
// A group without its ";" or "}" ends the pass: the rest stays as it is.
void BracedGroups(std::string& text, std::string_view open, Group kind) {
  for (size_t from = 0;;) {
    const size_t at = FindAt(text, open, from);
    if (at == std::string::npos) return;
    const std::string rest = text.substr(at);
    const size_t semi = FindAt(rest, ";");
    if (semi == std::string::npos) return;
    const std::string code = rest.substr(0, semi + 1);
    const std::string after = rest.substr(semi + 1);
    // The first "}" after the semicolon ends the group, looked for on character boundaries so that
    // a trail byte of the same value is passed over.
    const size_t close = FindAt(after, "}");
    if (close == std::string::npos) return;
    std::string markup;
    // For a height only the number is passed on: in "{\H2.5;abc}" the semicolon is at 6, and
    // substr(3, 3) skips "{\H" and yields "2.5".
    if (kind == Group::Colour) markup = ColourMarkup(code);
    else if (kind == Group::Font) markup = FontMarkup(code);
    else markup = HeightMarkup(rest.substr(3, semi - 3));
    const std::string prefix = text.substr(0, at);
    // "{\C1;abc}" becomes "^C2^abc^": the closing brace turns into the "^" that ends the run.
    text = prefix + markup + after.substr(0, close) + "^" + after.substr(close + 1);
    // The search goes on at the start of the inner text, not behind it, so a group of the same
    // kind opened inside this one is converted too.
    from = prefix.size() + markup.size();
  }
}

// "\C1;" outside braces -> markup; every code after the first is preceded
// by "^" that ends the run before.
void LooseCodes(std::string& text, std::string_view open, Group kind) {
  // Empty for the first code of a pass only, as no run is open yet. "\C1;a\C2;b" becomes
  // "^C2^a^^C6^b", where the single "^" after "a" closes the first run.
  const char* separator = "";
  for (size_t from = 0;;) {
    const size_t at = FindAt(text, open, from);
    if (at == std::string::npos) return;
    const std::string rest = text.substr(at);
    const size_t semi = FindAt(rest, ";");
    if (semi == std::string::npos) return;
    const std::string code = rest.substr(0, semi + 1);
    std::string markup;
    if (kind == Group::Colour) markup = ColourMarkup(code);
    else if (kind == Group::Font) markup = FontMarkup(code);
    else markup = HeightMarkup(rest.substr(2, semi - 2));
    const std::string prefix = text.substr(0, at) + separator + markup;
    text = prefix + rest.substr(semi + 1);
    from = prefix.size();
    separator = "^";
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Every other "\U+XXXX" (four hexadecimal digits) becomes its character in
// CP932, or "?" for a code CP932 cannot hold, as texts of other code pages do.
void UnicodeEscapes(std::string& text) {
  if (FindAt(text, "\\U+") == std::string::npos && FindAt(text, "\\u+") == std::string::npos) return;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // The length test comes before the look at the following bytes: an escape takes seven, so one
    // cut off at the end of the text is copied as it stands.
    if (text[i] == '\\' && i + 7 <= text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u') && text[i + 2] == '+') {
      int code = 0;
      // A character that is no hexadecimal digit makes code -1, which ends the loop and leaves the
      // escape in the text. "00B0" builds up to 11, then 11 * 16 + 0 = 176.
      for (size_t k = i + 3; k < i + 7 && code >= 0; ++k) {
        const int d = HexDigit(text[k]);
        code = d < 0 ? -1 : code * 16 + d;
      }
      if (code >= 0) {
        std::string ch;
        const char16_t u = static_cast<char16_t>(code);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // One escape holds one UTF-16 unit, so half of a surrogate pair is no character by itself
        // and becomes "?", as does code zero, which would put a NUL into the text.
        if (code == 0 || surrogate || !sjis::FromUnicode(QString(QChar(u)), ch) || ch.empty()) ch = "?";
        out += ch;
        i += 7;
        continue;
      }
    }
    // Copying whole characters keeps a trail byte 0x5C from being taken for the backslash of an
    // escape.
    const size_t n = sjis::CharLength(text, i);
    out.append(text, i, n);
    i += n;
  }
  text = std::move(out);
}

}  // namespace

std::string DxfStripMtextFormat(std::string text) {
  ReplaceAllNoCase(text, "\\P", "\r\n");
  ReplaceAllNoCase(text, "\\O", "");
  ReplaceAllNoCase(text, "\\L", "");
  ReplaceAllNoCase(text, "\\^", " ");
  ReplaceAllNoCase(text, "\\\\", "\\");
  ReplaceAllNoCase(text, "\\{", "{");
  ReplaceAllNoCase(text, "\\}", "}");
  // Brings the code letter to upper case, because the group and loose passes search for it
  // exactly. The same is done for "\h" and "\f" below.
  ReplaceAllNoCase(text, "\\c", "\\C");
  BracedGroups(text, "{\\C", Group::Colour);
  ReplaceAllNoCase(text, "\\h", "\\H");
  BracedGroups(text, "{\\H", Group::Height);
  ReplaceAllNoCase(text, "\\f", "\\F");
  BracedGroups(text, "{\\F", Group::Font);
  // The loose passes must follow the braced ones: run earlier, they would convert the code inside
  // "{\C1;abc}" and leave its braces behind.
  LooseCodes(text, "\\F", Group::Font);
  LooseCodes(text, "\\C", Group::Colour);
  LooseCodes(text, "\\H", Group::Height);
  if (!text.empty() && text.front() == '{') text.erase(0, 1);
  // A closing brace, not the trail byte 0x7D of a character such as "図".
  if (!text.empty() && text.back() == '}') {
    size_t last = 0;
    // CP932 can't be read backwards reliably, so the start of the last character is found by
    // stepping from the front. Only a last character of one byte is a real brace.
    for (size_t i = 0; i < text.size(); i += sjis::CharLength(text, i)) last = i;
    if (last == text.size() - 1) text.pop_back();
  }
  return text;
}

int DxfMapSpecialCodes(std::string& text) {
  if (FindAt(text, "%%") == std::string::npos && FindAt(text, "\\U") == std::string::npos) return 0;
  const std::string phi = "\x83\xD3", degree = "\x81\x8B", plusMinus = "\x81\x7D";
  for (std::string_view c : {"%%c", "\\U+2205", "%%129"}) ReplaceAllNoCase(text, c, phi);
  // "818B" is the CP932 byte pair of the sign written as if it were a code. It has to be replaced
  // here, since UnicodeEscapes would read it as a Unicode number; "817D" below is the same case.
  for (std::string_view c : {"%%d", "%%127", "\\U+00B0", "\\U+818B"}) ReplaceAllNoCase(text, c, degree);
  for (std::string_view c : {"%%p", "%%128", "\\U+00B1", "\\U+817D"}) ReplaceAllNoCase(text, c, plusMinus);
  // Must come before the removal of leftover "%%" at the end, or "50%%%" would be right only by
  // chance of which two signs went.
  ReplaceAllNoCase(text, "%%%", "%");
  UnicodeEscapes(text);
  // Both marks together give 4,000,000, which still fits the single millions digit that StyleWord
  // keeps.
  int marks = 0;
  if (FindAt(text, "%%o") != std::string::npos || FindAt(text, "%%O") != std::string::npos) {
    marks += 1000000;
    ReplaceAllNoCase(text, "%%o", "");
  }
  if (FindAt(text, "%%u") != std::string::npos || FindAt(text, "%%U") != std::string::npos) {
    marks += 3000000;
    ReplaceAllNoCase(text, "%%u", "");
  }
  ReplaceAllNoCase(text, "%%", "");
  return marks;
}

namespace detail {

void DecodeUnicodeEscapes(std::string& text) { UnicodeEscapes(text); }

namespace {

// Packs three things into one number: the millions digit of value (decoration), the width factor
// in fourteenths as thousands, limited to 7..28 (factors 0.5 to 2), and the units digit (1 for
// vertical). Underlined vertical text of factor 1 gives 3,000,000 + 14,000 + 1 = 3,014,001.
int32_t StyleWord(int32_t value, double widthFactor) {
  const double p = std::clamp(std::nearbyint(widthFactor * 14), 7.0, 28.0);
  return (value % 10000000) / 1000000 * 1000000 + static_cast<int32_t>(p) * 1000 + value % 10;
}

}  // namespace

void Reader::ReadText(bool block, bool mtext) {
  Attributes a;
  double x = 0, y = 0, height = 0, wf = 1, rotation = 0;
  bool vertical = false;
  std::string text;
  while (Next() && code != 0) {
    if (TakeAttribute(a)) continue;
    switch (code) {
      case 7: vertical = value == "TATEGAKI"; break;
      case 10: x = Real(); break;
      case 20: y = Real(); break;
      case 40: height = Real(); break;
      case 41: wf = Real(); break;
      case 50: rotation = Real(); break;
      // Long texts arrive in several pairs, so both codes append in the order of the file.
      case 1:
      case 3: text += value; break;
      default: break;
    }
  }
  if (CutShort()) return;
  if (!block) {
    // Rounded to whole degrees, as the stored element's angle is, so the box sees the same
    // direction that is drawn.
    const double turn = RoundEven(rotation) * std::numbers::pi / 180;
    Seen(x, y);
    Seen(x - std::sin(turn) * height, y + std::cos(turn) * height);
  }
  // The values are captured by copy because the writing may run after ReadText has returned.
  Write(block, [this, block, mtext, a, x, y, height, wf, rotation, vertical, raw = std::move(text)] {
    // Written once at once and once more with the mapping: from the text as read.
    std::string text = raw;
    exchange::ImportState& imp = exchange::Import;
    if (imp.NextTextSlot >= kTextSlotLimit) {
      result.textsDropped = true;
      return;
    }
    freedata::FreeDataElement* e = nullptr;
    BlockEntity* b = nullptr;
    if (block) b = NewBlockEntity();
    else e = NewRow();
    // Leaves before the slot number advances, so a full store uses up no text slot.
    if (!e && !b) return;
    // Texts become CP932 first, so that the format codes are found on
    // character boundaries.
    FinishText(text);
    if (mtext) text = DxfStripMtextFormat(std::move(text));
    const int marks = DxfMapSpecialCodes(text);
    const int slot = imp.NextTextSlot;
    freedata::Texts& tt = freedata::TextTable;
    // While the drawing is only sized, its texts take their slots and leave
    // the table alone.
    if (!sizing) {
      tt.At(slot, s) = text;
      if (freeedit::Edit.ImportInProgress) {
        tt.Used(slot, s) = 1;
        tt.UsedCount[static_cast<size_t>(s)] = slot;
      }
    }
    ++imp.NextTextSlot;
    const int32_t style = StyleWord((vertical ? 1 : 0) + marks, wf);
    if (block) {
      b->kind = 51;
      b->v[0] = x;
      b->v[1] = y + height;
      b->v[4] = slot;
      b->v[5] = kTextFontCode;
      b->v[6] = height * m.Scale * 100 / 10 / 6 + 50;
      // The same size formula as Param3 below, but unrounded: height 3 at scale 100 gives 550 in
      // both. It depends on the scale, so the record is only final under the final mapping.
      b->v[7] = 3;
      b->layer = a.layer;
      b->color = a.color;
      b->style = style;
      b->widthIndex = 0;
      return;
    }
    const double h = L(height);
    const int rot = Fit(rotation);
    const double r = rot * std::numbers::pi / 180;
    const double X0 = X(x), Y0 = Y(y);
    // Moves from the insertion point to the top of the text. Sheet y grows downwards, hence the
    // minus: at 0 degrees the point rises by h, at 90 degrees it goes left by h.
    e->X1 = Fit(X0 - std::nearbyint(std::sin(r) * h));
    e->Y1 = Fit(Y0 - std::nearbyint(std::cos(r) * h));
    e->X2 = Fit(static_cast<double>(e->X1) + 200);
    e->Y2 = Fit(static_cast<double>(e->Y1) + 200);
    e->Param1 = slot;
    e->Param2 = kTextFontCode;
    // The size in double: a large height times ten passes 32 bits.
    e->Param3 = Fit(std::trunc(h * 10 / 6) + 50);
    e->Param4 = 3;
    e->Kind = 51;
    e->LineStyle = rot;
    e->Param5 = style;
    if (vertical) {
      // Vertical text is shifted right by half a character width and down by its height: h = 300
      // with factor 1 moves it by 150 and 300, so at 0 degrees its top is back at the insertion
      // point.
      e->X1 = Fit(static_cast<double>(e->X1) + std::nearbyint(h * wf * 0.5));
      e->Y1 = Fit(static_cast<double>(e->Y1) + h);
    }
    e->Color = a.color;
    e->Layer = a.layer;
    e->WidthIndex = 0;
    e->GroupNo = 0;
    // The new row is still the one at the element count, so measuring must come before Commit, and
    // after the slot, size and style are set.
    if (!sizing) text::MeasureFreeText(s, st.ElementCount[static_cast<size_t>(s)]);
    e->State = state;
    Commit();
  });
}

}  // namespace detail
}  // namespace dxf
