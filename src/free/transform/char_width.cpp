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

}  // namespace

CharCode ToFullWidthChar(int c) {
  if ((c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5A)) return {0x82, c + 31};
  if (c >= 0x61 && c <= 0x7A) return {0x82, c + 32};
  for (const Pair& p : kSymbols)
    if (p.single == c) return {p.wide >> 8, p.wide & 0xFF};
  return {0, c};
}

CharCode ToHalfWidthChar(int lead, int trail) {
  if (lead == 0x82 && trail >= 0x4F && trail <= 0x79) return {0, trail - 31};
  if (lead == 0x82 && trail >= 0x81 && trail <= 0x9A) return {0, trail - 32};
  if (lead == 0x81) {
    if (trail == 0x5B || trail == 0x5C || trail == 0x5D) return {0, 0x2D};
    for (const Pair& p : kSymbols)
      if (p.wide == (0x8100 | trail)) return {0, p.single};
  }
  return {lead, trail};
}

bool IsHalfWidthChar(int lead, int trail) { return lead == 0 && trail <= 164; }

bool IsFullWidthConvertible(int lead, int trail) {
  return (lead == 0x81 && trail >= 0x40 && trail <= 0x97) || (lead == 0x82 && trail >= 0x4F && trail <= 0x9A);
}

void MatchCharWidth(const freedata::FreeDataElement& ref, freedata::FreeDataElement& member, int lead, int trail) {
  CharCode to{member.Param1, member.Param2};
  if (IsFullWidthConvertible(ref.Param1, ref.Param2) && IsHalfWidthChar(lead, trail)) to = ToFullWidthChar(trail);
  else if (IsHalfWidthChar(ref.Param1, ref.Param2) && IsFullWidthConvertible(lead, trail))
    to = ToHalfWidthChar(lead, trail);
  else return;
  member.Param1 = to.lead;
  member.Param2 = to.trail;
}

}  // namespace freetransform
