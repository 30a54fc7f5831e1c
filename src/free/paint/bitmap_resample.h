#pragma once
// Scaling of the tile image of an image-filled closed region to the size it
// has on an output, by area averaging of the bilinearly interpolated source.
#include <QImage>

#include <cstdint>

namespace freepaint {

// The largest result the scaling makes: a tile larger than this is never
// needed on any output and would only exhaust memory.
constexpr int64_t kMaxResampledPixels = 16LL * 1024 * 1024;
constexpr int kMaxResampledSide = 250000;

// A new 24-bit image (QImage::Format_RGB888) of width x height; a null
// image when refused: a side of the source or of the result below 2, a
// reduction where one result pixel stands for more than 100 source pixels,
// or a result above kMaxResampledPixels (or a side above kMaxResampledSide).
// The source is never changed.
QImage ResampleBitmap(const QImage& source, int width, int height);

// The pixels (x, y) of the part x0 <= x < x0 + partWidth, y0 <= y < y0 +
// partHeight of that width x height result, the same values: an output
// that shows only some of a large tile computes only those. The same
// refusals, except that the pixel cap applies to the part.
QImage ResampleBitmapPart(const QImage& source, int width, int height, int x0, int y0, int partWidth, int partHeight);

}  // namespace freepaint
