/*
 * Reduces the selected elements of a surface, those with State 1 or more, to one value per
 * attribute for the font and format settings. ScanSelection starts from the neutral value of
 * Start, lets Read unpack each element's words by its kind and stops at the first disagreement.
 * The fill state goes through FillStateScan instead, where the outcome depends on which element
 * comes first. The kind lists and fill rules are shared by the scans and the single-element
 * queries, so a change to one list shifts several answers. The element store is only read.
 */
#include "text/format_scan.h"

#include "text/free_text.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace text {
namespace {

using freedata::FreeDataElement;

bool In(int k, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), k) != l.end(); }
bool ArrowChain(int k) { return In(k, {6, 7, 8, 12}); }
constexpr int32_t kWhite = 16777215;

bool OutlineKind(int k) {
  return (k >= 3 && k <= 29) || In(k, {43, 44, 45, 46, 47, 49, 53, 54, 61, 63, 64, 65, 66, 67, 68, 69});
}

// For kinds 45 and 65 word 6 carries a tens digit, so 10 and above means filled, while the other
// listed kinds use a plain 1. Kinds 8, 9 and 12 count only at the vertex whose word 4 is 1.
bool FilledRule(const FreeDataElement& e) {
  const int k = e.Kind;
  if (k >= 101 && k <= 199) return true;
  if ((k == 45 || k == 65) && W(e, 6) > 9) return true;
  if (In(k, {8, 9, 12}) && W(e, 6) == 1 && W(e, 4) == 1) return true;
  if (In(k, {43, 44, 46, 47, 49, 53, 66, 67, 68, 69}) && W(e, 6) == 1) return true;
  if (k == 27 && W(e, 5) == 1) return true;
  if ((k == 54 || k == 61) && W(e, 6) == 1) return true;
  return false;
}

// Kinds 5, 15, 25 and 29 also match OutlineKind, and 107 and 108 also match FilledRule, so this
// rule has to be applied after those two.
bool NoFillRule(const FreeDataElement& e) {
  return In(e.Kind, {5, 15, 25, 29}) || ((e.Kind == 107 || e.Kind == 108) && W(e, 8) < 0);
}

bool TakesFillColour(const FreeDataElement& e) {
  const int k = e.Kind;
  if (k == 3) return W(e, 6) == 1;
  if (k == 45 || k == 65) return W(e, 6) / 10 == 1;
  if (In(k, {43, 44, 46, 47, 49, 53, 54, 61, 66, 67, 68, 69})) return W(e, 6) == 1;
  if (k == 113) return W(e, 4) == 2;  // only vertex 2 of the chain
  return In(k, {27, 103, 104, 105, 107, 108, 110, 120, 124, 125});
}

// Gives the word without asking whether the element is filled; Read checks TakesFillColour first.
int32_t FillWordOf(const FreeDataElement& e) {
  const int k = e.Kind;
  if (k == 103 || k == 105) return W(e, 4);
  if (In(k, {27, 104, 106, 110, 120})) return W(e, 6);
  if (In(k, {8, 9, 12, 109, 113})) return W(e, 6);
  if (In(k, {45, 65, 54, 61})) return W(e, 7);
  return W(e, 8);
}

// The value an element gives for a scan, or none when it takes no part.
std::optional<int32_t> Read(const FreeDataElement& e, FormatAttr a) {
  const int k = e.Kind;
  const bool ch = k == 50, tx = k == 51;
  switch (a) {
    case FormatAttr::ArrowKind:
      if (k == 1 || k == 2) return 0;
      // A chain spreads its arrow over two vertices: word 4 = 1 marks the one with kind, shape and
      // radius, word 4 = 2 the one with length and angle.
      if (ArrowChain(k)) return W(e, 4) == 1 ? std::optional<int32_t>(W(e, 2)) : std::nullopt;
      if (k == 81 || k == 82) return W(e, 4);
      // Kind 15 packs five values into word 10. 301204512 reads from the right as kind 2, shape 1,
      // radius 45 x 10 = 450, length 120 x 10 = 1200 and angle 30.
      if (k == 15) return W(e, 10) % 10;
      return std::nullopt;
    case FormatAttr::ArrowShape:
      // Shape and balloon radius share word 3: 453 gives shape 3 here and 45 under BalloonRadius.
      if (ArrowChain(k)) return W(e, 4) == 1 ? std::optional<int32_t>(W(e, 3) % 10) : std::nullopt;
      if (k == 81 || k == 82) return W(e, 5) % 10;
      if (k == 15) return W(e, 10) % 100 / 10;
      return std::nullopt;
    case FormatAttr::ArrowLength:
      if (ArrowChain(k)) return W(e, 4) == 2 ? std::optional<int32_t>(W(e, 2)) : std::nullopt;
      if (k == 81 || k == 82) return W(e, 6);
      if (k == 15) return W(e, 10) % 10000000 / 10000 * 10;
      return std::nullopt;
    case FormatAttr::ArrowAngle:
      if (ArrowChain(k)) return W(e, 4) == 2 ? std::optional<int32_t>(W(e, 3)) : std::nullopt;
      if (k == 81 || k == 82) return W(e, 7);
      if (k == 15) return W(e, 10) / 10000000;
      return std::nullopt;
    case FormatAttr::BalloonRadius:
      if (ArrowChain(k)) return W(e, 4) == 1 ? std::optional<int32_t>(W(e, 3) / 10) : std::nullopt;
      if (k == 81 || k == 82) return W(e, 5) / 10;
      if (k == 15) return W(e, 10) % 10000 / 100 * 10;
      return std::nullopt;
    case FormatAttr::LineColor:
      if (ch || tx || k == 85 || (k > 100 && W(e, 9) == kWhite)) return std::nullopt;
      return W(e, 9);
    case FormatAttr::LineKind:
      if (ch || tx || k == 76 || k == 85 || k > 100) return std::nullopt;
      return W(e, 8) % 10;
    case FormatAttr::LineWidth:
      if (ch || tx || k == 85) return std::nullopt;
      return e.WidthIndex;
    case FormatAttr::EdgePattern:
      // Word 4 holds three edge values: 1203005 is pattern 5, count 30 and height 12.
      return IsCircleKind(k) ? std::optional<int32_t>(W(e, 4) % 10) : std::nullopt;
    case FormatAttr::EdgeHeight:
      return IsCircleKind(k) ? std::optional<int32_t>(W(e, 4) / 100000) : std::nullopt;
    case FormatAttr::EdgeCount:
      return IsCircleKind(k) ? std::optional<int32_t>(W(e, 4) / 100 % 1000) : std::nullopt;
    case FormatAttr::FillColor:
      // State 10 is left out of the fill scans only; the other attributes still read such
      // elements.
      if (e.State == 10 || tx || !TakesFillColour(e)) return std::nullopt;
      return FillWordOf(e);
    case FormatAttr::Font:
      if (ch) return W(e, 9);
      if (tx) return W(e, 5);
      return std::nullopt;
    case FormatAttr::TextSize:
      // SizeShownOf rounds up to undo the truncation of SizeWordOf: size 30 is stored as 2112 and
      // comes back as 30, not 29.
      return tx ? std::optional<int32_t>(SizeShownOf(W(e, 6))) : std::nullopt;
    case FormatAttr::TextColor:
      if (ch) return W(e, 10);
      if (tx) return W(e, 9);
      return std::nullopt;
    case FormatAttr::Rotation:
      if (ch) return W(e, 7);
      if (tx) return W(e, 8);
      return std::nullopt;
    case FormatAttr::Bold:
      // A character's word 6 holds bold in the units, italic in the tens and the pattern above
      // them: 1211 is bold, italic and pattern 12.
      if (ch) return W(e, 6) % 10;
      if (tx) return W(e, 10) / 10 % 10;
      return std::nullopt;
    case FormatAttr::Italic:
      if (ch) return W(e, 6) % 100 / 10;
      if (tx) return W(e, 10) / 100 % 10;
      return std::nullopt;
    case FormatAttr::LinePitch:
      // The proportional flag is stripped, so texts that differ only in it still agree: 107 gives
      // 7, and 95 gives -5.
      return tx ? std::optional<int32_t>(LinePitchOf(W(e, 7))) : std::nullopt;
    case FormatAttr::CharPitch:
      return tx ? std::optional<int32_t>(e.WidthIndex) : std::nullopt;
    case FormatAttr::Pattern:
      // Only the presence of a pattern is compared, so two different patterns agree as 1.
      return ch ? std::optional<int32_t>(W(e, 6) % 10000 / 100 > 0 ? 1 : 0) : std::nullopt;
    case FormatAttr::FillState: break;
  }
  return std::nullopt;
}

// These values stay when no element takes part. For text size, both pitches and the pattern, same
// starts false, so an empty scan reads as mixed.
CommonValue Start(FormatAttr a) {
  switch (a) {
    case FormatAttr::LineColor: return {kWhite, true};
    case FormatAttr::LineKind: return {5, true};
    case FormatAttr::LineWidth: return {10, true};
    case FormatAttr::EdgePattern: return {5, true};
    case FormatAttr::EdgeHeight: return {10, true};
    case FormatAttr::EdgeCount: return {30, true};
    case FormatAttr::FillColor: return {kWhite, true};
    case FormatAttr::Font: return {96, true};
    case FormatAttr::TextSize: return {1000, false};
    case FormatAttr::TextColor: return {96, true};
    case FormatAttr::Bold:
    case FormatAttr::Italic: return {2, true};
    case FormatAttr::LinePitch:
    case FormatAttr::CharPitch: return {100, false};
    case FormatAttr::Pattern: return {1000, false};
    default: return {0, true};
  }
}

// An exclusive bound, capped so that the last index visited is at most MaxFreeData. A bad surface
// or an unallocated store gives 0, which keeps the loops from touching any element.
int Count(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated()) return 0;
  return std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
}

// The first element sets the value through FillStateOf; a later one that breaks the agreement
// replaces it, unlike in ScanSelection. A kind 43 with word 6 = 0 gives 1, and a following one
// with word 6 = 1 ends the scan with 2 and same false.
CommonValue FillStateScan(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  CommonValue r{0, true};
  bool first = true;
  for (int i = 1; i < Count(s); ++i) {
    const FreeDataElement& e = st.At(s, i);
    if (e.State < 1 || e.State == 10 || e.Kind == 51) continue;
    if (first) {
      r.value = FillStateOf(e);
      r.any = true;
      first = false;
      continue;
    }
    const int k = e.Kind;
    if (OutlineKind(k) && r.value == 0) {
      r.value = In(k, {5, 15, 25, 29}) ? 0 : 1;
    } else if ((k == 107 || k == 108) && W(e, 8) < 0) {
      // Tested ahead of FilledRule, which matches all kinds from 101 to 199 and could take this
      // element as filled.
      r.value = 1;
    } else if (FilledRule(e) && (r.value == 0 || r.value == 1)) {
      r.value = 2;
    } else {
      continue;
    }
    r.same = false;
    break;
  }
  return r;
}

}  // namespace

bool IsCircleKind(int k) { return In(k, {10, 20, 27, 110, 120}); }

// The later rule wins: kind 107 with word 8 = -1 is first set to 2 by FilledRule, then back to 0
// by NoFillRule.
int FillStateOf(const FreeDataElement& e) {
  const int k = e.Kind;
  int state = 0;
  if (OutlineKind(k) || (k == 2 && W(e, 4) > 0)) state = 1;
  if (FilledRule(e)) state = 2;
  if (NoFillRule(e)) state = 0;
  return state;
}

// Ignores selection and fill state; an invalid surface or index gives white.
int32_t FillColourOf(int s, int i) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.ValidIndex(i) || s < 1 || s > 4) return kWhite;
  const FreeDataElement& e = st.At(s, i);
  // Asked at another vertex of a chain, the colour comes from the next element if that is vertex
  // 2, otherwise from the element's own word.
  if (In(e.Kind, {8, 9, 12, 109, 113}) && W(e, 4) != 2 && st.ValidIndex(i + 1) && W(st.At(s, i + 1), 4) == 2)
    return W(st.At(s, i + 1), 6);
  return FillWordOf(e);
}

// On disagreement the value remains that of the first element taking part, so callers must look at
// same before using it.
CommonValue ScanSelection(int s, FormatAttr a) {
  if (a == FormatAttr::FillState) return FillStateScan(s);
  const freedata::Store& st = freedata::FreeDataStore;
  const CommonValue start = Start(a);
  CommonValue r = start;
  bool first = true;
  for (int i = 1; i < Count(s); ++i) {
    const FreeDataElement& e = st.At(s, i);
    if (e.State < 1) continue;
    // A paragraph text ends what the characters before it had in common.
    if (a == FormatAttr::Pattern && e.Kind == 51) {
      r.value = 1000;
      r.same = false;
      // The next character counts as a first one and sets same back to true: pattern 1, a
      // paragraph text, then pattern 0 ends as a common 0.
      first = true;
      continue;
    }
    const std::optional<int32_t> v = Read(e, a);
    if (!v) continue;
    r.any = true;
    if (first) {
      r.value = *v;
      r.same = true;
      first = false;
    } else if (*v != r.value) {
      r.same = false;
      break;
    }
  }
  return r;
}

bool SelectionHasNonCircle(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < Count(s); ++i) {
    const FreeDataElement& e = st.At(s, i);
    if (e.State >= 1 && !IsCircleKind(e.Kind)) return true;
  }
  return false;
}

// Index order decides: a text at index 3 and a character at index 7 give 51.
int FirstTextKind(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < Count(s); ++i) {
    const FreeDataElement& e = st.At(s, i);
    if (e.State >= 1 && (e.Kind == 50 || e.Kind == 51)) return e.Kind;
  }
  return 0;
}

}  // namespace text
