#pragma once
// A copied picture (WMF with its placeable header) as wmf2gd draws it, on
// white, for the tests that compare it with the other outputs.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>

#include <cstdint>

#include "support/test_env.h"

namespace screentest {

// Writes `wmf` to `in` and has wmf2gd draw it into the PNG `out`,
// `perUnit` pixels a unit of the placeable header's box. A null image
// when the picture is too short or wmf2gd fails.
inline QImage WmfPicture(const QByteArray& wmf, const QString& in, const QString& out, int perUnit) {
  if (wmf.size() <= 22) return {};
  testenv::WriteBytes(in, wmf.toStdString());
  const auto word = [&](int at) {
    return static_cast<int16_t>(static_cast<uint8_t>(wmf[at]) | static_cast<uint8_t>(wmf[at + 1]) << 8);
  };
  QProcess p;
  p.start(QStringLiteral("wmf2gd"), {QStringLiteral("--maxwidth=%1").arg(perUnit * (word(10) - word(6))),
                                     QStringLiteral("--maxheight=%1").arg(perUnit * (word(12) - word(8))),
                                     QStringLiteral("--maxsize"), QStringLiteral("-o"), out, in});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  const QImage read(out);
  if (read.isNull()) return {};
  QImage white(read.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  QPainter(&white).drawImage(0, 0, read);
  return white;
}

}  // namespace screentest
