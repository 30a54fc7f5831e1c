#pragma once
// Calls from the part drawing into subsystems that register themselves at
// start-up. An empty hook means that subsystem is not part of this build;
// the part drawing then uses its own plain fallback.
#include <cstdint>
#include <functional>

namespace parts {

struct Hooks {
  // The text renderer of every device, as the part characters call it:
  // (target, byteCount, x, y, width, height, style, angle, 0, fontCode,
  // colour, lead, ch). Without it the part characters use a plain fallback.
  std::function<void(int, int, int, int, int, int, int, int, int, int, int32_t, int, int)> DrawTextElement;
  // Printer pen width from a line-width code (printer renderer).
  std::function<void(int code)> SetPrinterPenWidth;
};

inline Hooks Hook;

}  // namespace parts
