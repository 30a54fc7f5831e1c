/*
 * Converts CP932 characters between their single-byte and two-byte forms, with fixed offsets for
 * digits and letters and lookup tables for the rest. The single-character functions cover digits,
 * letters and symbols; the whole-text functions try the katakana tables first and then fall back
 * on them. The width matching of elements uses the single-character functions alone, so katakana
 * letters keep their form there. A code with no counterpart passes through unchanged, and nothing
 * is remembered between calls.
 */
#include "free/transform/char_width.h"

namespace freetransform {
namespace {

struct Pair {
  uint8_t single;
  uint16_t wide;
};

// The symbols that have both forms.
constexpr Pair kSymbols[] = {
    {0x20, 0x8140}, {0x21, 0x8149}, {0x22, 0x8168}, {0x23, 0x8194}, {0x24, 0x8190}, {0x25, 0x8193},
    {0x26, 0x8195}, {0x27, 0x8166}, {0x28, 0x8169}, {0x29, 0x816A}, {0x2A, 0x8196}, {0x2B, 0x817B},
    {0x2C, 0x8143}, {0x2D, 0x817C}, {0x2E, 0x8144}, {0x2F, 0x815E}, {0x3A, 0x8146}, {0x3B, 0x8147},
    {0x3C, 0x8183}, {0x3D, 0x8181}, {0x3E, 0x8184}, {0x3F, 0x8148}, {0x40, 0x8197}, {0x5B, 0x816D},
    {0x5C, 0x818F}, {0x5D, 0x816E}, {0x5E, 0x814F}, {0x5F, 0x8151}, {0x60, 0x814D}, {0x7B, 0x816F},
    {0x7C, 0x8162}, {0x7D, 0x8170}, {0x7E, 0x8160}, {0xA1, 0x8142}, {0xA2, 0x8175}, {0xA3, 0x8176},
    {0xA4, 0x8141},
};

// The half-width katakana and their marks, converted by the whole-text
// conversions only (the character-width matching leaves them alone).
constexpr Pair kKana[] = {
    {0xA5, 0x8145}, {0xA6, 0x8392}, {0xA7, 0x8340}, {0xA8, 0x8342}, {0xA9, 0x8344}, {0xAA, 0x8346},
    {0xAB, 0x8348}, {0xAC, 0x8383}, {0xAD, 0x8385}, {0xAE, 0x8387}, {0xAF, 0x8362}, {0xB0, 0x815B},
    {0xB1, 0x8341}, {0xB2, 0x8343}, {0xB3, 0x8345}, {0xB4, 0x8347}, {0xB5, 0x8349}, {0xB6, 0x834A},
    {0xB7, 0x834C}, {0xB8, 0x834E}, {0xB9, 0x8350}, {0xBA, 0x8352}, {0xBB, 0x8354}, {0xBC, 0x8356},
    {0xBD, 0x8358}, {0xBE, 0x835A}, {0xBF, 0x835C}, {0xC0, 0x835E}, {0xC1, 0x8360}, {0xC2, 0x8363},
    {0xC3, 0x8365}, {0xC4, 0x8367}, {0xC5, 0x8369}, {0xC6, 0x836A}, {0xC7, 0x836B}, {0xC8, 0x836C},
    {0xC9, 0x836D}, {0xCA, 0x836E}, {0xCB, 0x8371}, {0xCC, 0x8374}, {0xCD, 0x8377}, {0xCE, 0x837A},
    {0xCF, 0x837D}, {0xD0, 0x837E}, {0xD1, 0x8380}, {0xD2, 0x8381}, {0xD3, 0x8382}, {0xD4, 0x8384},
    {0xD5, 0x8386}, {0xD6, 0x8388}, {0xD7, 0x8389}, {0xD8, 0x838A}, {0xD9, 0x838B}, {0xDA, 0x838C},
    {0xDB, 0x838D}, {0xDC, 0x838F}, {0xDD, 0x8393}, {0xDE, 0x814A}, {0xDF, 0x814B},
};

// A half-width katakana followed by a voiced or semi-voiced mark, and the
// one full-width character they make.
struct Voiced {
  uint8_t base, mark;
  uint16_t wide;
};
constexpr Voiced kVoiced[] = {
    {0xB3, 0xDE, 0x8394}, {0xB6, 0xDE, 0x834B}, {0xB7, 0xDE, 0x834D}, {0xB8, 0xDE, 0x834F}, {0xB9, 0xDE, 0x8351},
    {0xBA, 0xDE, 0x8353}, {0xBB, 0xDE, 0x8355}, {0xBC, 0xDE, 0x8357}, {0xBD, 0xDE, 0x8359}, {0xBE, 0xDE, 0x835B},
    {0xBF, 0xDE, 0x835D}, {0xC0, 0xDE, 0x835F}, {0xC1, 0xDE, 0x8361}, {0xC2, 0xDE, 0x8364}, {0xC3, 0xDE, 0x8366},
    {0xC4, 0xDE, 0x8368}, {0xCA, 0xDE, 0x836F}, {0xCA, 0xDF, 0x8370}, {0xCB, 0xDE, 0x8372}, {0xCB, 0xDF, 0x8373},
    {0xCC, 0xDE, 0x8375}, {0xCC, 0xDF, 0x8376}, {0xCD, 0xDE, 0x8378}, {0xCD, 0xDF, 0x8379}, {0xCE, 0xDE, 0x837B},
    {0xCE, 0xDF, 0x837C},
};

// The gap from 0xA0 to 0xDF holds the single-byte katakana, so 0xB6 is a whole character while
// 0x83 starts a pair.
bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

const Pair* KanaOfSingle(unsigned char c) {
  for (const Pair& p : kKana)
    if (p.single == c) return &p;
  return nullptr;
}

const Pair* KanaOfWide(uint16_t code) {
  for (const Pair& p : kKana)
    if (p.wide == code) return &p;
  return nullptr;
}

}  // namespace

CharCode ToFullWidthChar(int c) {
  // Digits and capitals share one offset: 0x41 + 31 = 0x60 gives 0x8260.
  if ((c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5A)) return {0x82, c + 31};
  // Small letters need 32, as their full-width run starts at 0x8281: 0x61 + 32 = 0x81.
  if (c >= 0x61 && c <= 0x7A) return {0x82, c + 32};
  for (const Pair& p : kSymbols)
    if (p.single == c) return {p.wide >> 8, p.wide & 0xFF};
  return {0, c};
}

CharCode ToHalfWidthChar(int lead, int trail) {
  // The trail ranges are the ones ToFullWidthChar produces, so the same offsets are taken off
  // again: 0x8260 gives 0x60 - 31 = 0x41.
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x79) return {0, trail - 31};
  if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) return {0, trail - 32};
  if (lead == 0x81) {
    // These trails have no entry in kSymbols and are caught before the search; the table itself
    // turns 0x817C into 0x2D.
    if (trail == 0x5B || trail == 0x5C || trail == 0x5D) return {0, 0x2D};
    for (const Pair& p : kSymbols)
      if (p.wide == (0x8100 | trail)) return {0, p.single};
  }
  return {lead, trail};
}

// 164 is 0xA4, the last single byte in kSymbols, so the katakana from 0xA5 up do not count as
// half-width here.
bool IsHalfWidthChar(int lead, int trail) { return lead == 0 && trail <= 164; }

// The ranges are wider than the tables: 0x8145 passes, yet ToHalfWidthChar returns it unchanged.
bool IsFullWidthConvertible(int lead, int trail) {
  return (lead == 0x81 && trail >= 0x40 && trail <= 0x97) || (lead == 0x82 && trail >= 0x4F && trail <= 0x9A);
}

// The decision rests on the passed code, not on what the member holds now. The member is written
// only when the reference and that code are of opposite widths; otherwise it keeps its present
// value.
void MatchCharWidth(const freedata::FreeDataElement& ref, freedata::FreeDataElement& member, int lead, int trail) {
  CharCode to{member.Param1, member.Param2};
  if (IsFullWidthConvertible(ref.Param1, ref.Param2) && IsHalfWidthChar(lead, trail)) to = ToFullWidthChar(trail);
  else if (IsHalfWidthChar(ref.Param1, ref.Param2) && IsFullWidthConvertible(lead, trail))
    to = ToHalfWidthChar(lead, trail);
  else return;
  member.Param1 = to.lead;
  member.Param2 = to.trail;
}

std::string ToFullWidthText(std::string_view s) {
  std::string out;
  // One input byte yields at most two output bytes, so this holds the longest result.
  out.reserve(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // An existing pair is copied whole, since its trail can look like a letter: the 0x41 in 0x8341
    // must not be converted. A lead byte at the very end has no trail and falls through to be
    // copied as it is.
    if (IsLead(c) && i + 1 < s.size()) {
      out.append(s.substr(i, 2));
      ++i;
      continue;
    }
    // The pair is tried before the single katakana: 0xB6 0xDE becomes 0x834B, where converting
    // each byte alone would give 0x834A 0x814A.
    if (i + 1 < s.size()) {
      const auto m = static_cast<unsigned char>(s[i + 1]);
      bool joined = false;
      for (const Voiced& v : kVoiced)
        if (v.base == c && v.mark == m) {
          out += static_cast<char>(v.wide >> 8);
          out += static_cast<char>(v.wide & 0xFF);
          joined = true;
          break;
        }
      if (joined) {
        ++i;
        continue;
      }
    }
    if (const Pair* k = KanaOfSingle(c)) {
      out += static_cast<char>(k->wide >> 8);
      out += static_cast<char>(k->wide & 0xFF);
      continue;
    }
    const CharCode w = ToFullWidthChar(c);
    // Lead 0 means a single byte; writing it would put a zero byte into the text.
    if (w.lead) out += static_cast<char>(w.lead);
    out += static_cast<char>(w.trail);
  }
  return out;
}

std::string ToHalfWidthText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Single bytes are narrow already, and a final lead byte without a trail is kept too.
    if (!IsLead(c) || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const auto t = static_cast<unsigned char>(s[i + 1]);
    ++i;
    const uint16_t code = static_cast<uint16_t>(c << 8 | t);
    bool done = false;
    // One wide character can become two single bytes, as 0x834B gives 0xB6 0xDE, so the text still
    // never outgrows its input.
    for (const Voiced& v : kVoiced)
      if (v.wide == code) {
        out += static_cast<char>(v.base);
        out += static_cast<char>(v.mark);
        done = true;
        break;
      }
    if (done) continue;
    // The long vowel mark stays the hyphen-minus, as the single characters have it.
    if (const Pair* k = KanaOfWide(code); k && code != 0x815B) {
      out += static_cast<char>(k->single);
      continue;
    }
    // Symbols, letters and digits are narrowed here; characters without a narrow form, such as
    // kanji, come back with their lead and are written as both bytes.
    const CharCode h = ToHalfWidthChar(c, t);
    if (h.lead) out += static_cast<char>(h.lead);
    out += static_cast<char>(h.trail);
  }
  return out;
}

}  // namespace freetransform
