#pragma once
// The hatch pattern defaults that new hatched elements take, edited by the
// pattern dialog "パターン設定" (owner: hatching and paint; the element
// commit and the drawing-tool palette's sample read them), and the packed
// form elements carry.
#include <cstdint>

namespace freepaint {

constexpr int32_t kNoBackColor = 20000000;  // "無地": no background

struct PatternSettings {
  int PatternNumber = 10;       // 1 .. 22, 24, 25 (the image fill)
  int PatternSpacing = 20;      // 100 = one block
  int PatternLineWidth = 1;     // 1 .. 20
  int PatternRotation = 0;      // 0 .. 179 degrees, counter-clockwise
  int PatternFrame = 1;         // 1 the outline in the pattern colour
  int32_t PatternColor = 0;     // a ColorCode
  int32_t PatternBackColor = kNoBackColor;
  bool operator==(const PatternSettings&) const = default;
};

inline PatternSettings Pattern;
// 1 while the drawing-tool palette's "設定" has the dialog open: then only
// the defaults change, no element.
inline uint8_t PatternPaletteMode = 0;

// The bounds every reader applies, so that a typed or stored value never
// makes the painter loop without advancing.
inline int ClampSpacing(int v) { return v < 1 ? 1 : v > 99 ? 99 : v; }
inline int ClampLineWidth(int v) { return v < 1 ? 1 : v > 20 ? 20 : v; }
inline int NormaliseRotation(int v) { return ((v % 180) + 180) % 180; }

// The packed fields of a hatched element's pattern word.
struct HatchPatternCode {
  int pattern = 0, spacing = 0, width = 0, frame = 0, rotation = 0;
};
inline HatchPatternCode DecodePatternCode(int32_t c) {
  return {c % 100, (c % 10000) / 100, (c % 1000000) / 10000, (c % 10000000) / 1000000, c / 10000000};
}
// Pattern, spacing, width and frame; the rotation only when asked.
inline int32_t PackPatternCode(const PatternSettings& p, bool withRotation) {
  const int64_t v = int64_t{p.PatternNumber % 100} + 100LL * (ClampSpacing(p.PatternSpacing) % 100) +
                    10000LL * (ClampLineWidth(p.PatternLineWidth) % 100) + 1000000LL * (p.PatternFrame != 0) +
                    (withRotation ? 10000000LL * NormaliseRotation(p.PatternRotation) : 0);
  return static_cast<int32_t>(v);
}

}  // namespace freepaint
