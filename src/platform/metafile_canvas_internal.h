#pragma once
// What the pieces of MetafileCanvas share: the font cache and the bounds of
// the format's 16-bit words. Not for callers outside the MetafileCanvas
// files.
#include "platform/metafile_canvas.h"

#include <array>
#include <optional>

#include "platform/canvas_geometry.h"

namespace gdi {

struct MetafileCanvas::FontCache {
  struct Entry {
    Font font;
    int extra = 0;
    detail::ResolvedFont rf;
  };
  std::array<std::optional<Entry>, 8> entries;
  size_t next = 0;
};

// The records and their writer (metafile_canvas_writer.cpp).
constexpr int kLow = -32768, kHigh = 32767;

}  // namespace gdi
