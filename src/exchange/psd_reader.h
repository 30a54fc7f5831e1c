#pragma once
// The merged (composite) picture of a Photoshop file: header, colour-mode
// data, image resources and layer sections skipped by their lengths, then
// the image data, raw or PackBits run-length coded. Grey, RGB and CMYK at 8
// or 16 bits a channel; extra channels (alpha, spot) are left out. The file
// comes from outside: every length is checked against what is left before
// anything is allocated.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace exchange {

// The largest picture read, in pixels a side and in all.
inline constexpr int kPsdMaxSide = 30000;
inline constexpr int64_t kPsdMaxPixels = int64_t{64} * 1024 * 1024;  // 256 MB as 32-bit pixels

// True when the bytes start like a Photoshop file.
bool LooksLikePsd(const QByteArray& head);

// The picture, or a null image with *error (Japanese) saying why.
QImage ReadPsd(const QByteArray& bytes, QString* error);

}  // namespace exchange
