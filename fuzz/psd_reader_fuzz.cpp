// Feeds arbitrary bytes to the Photoshop reader of the image import: any
// input gives a picture within the caps or a null picture with a reason.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "exchange/psd_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString why;
  const QImage img = exchange::ReadPsd(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &why);
  if (img.isNull() == why.isEmpty()) __builtin_trap();
  if (!img.isNull() && (img.width() > exchange::kPsdMaxSide || img.height() > exchange::kPsdMaxSide)) __builtin_trap();
  return 0;
}
