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

}  // namespace freepaint
