/*
 * Brings a raster file into a drawing surface as an image element. The picture is decoded first,
 * checked against the size of the sheet and saved as a bitmap in the work folder; only then is an
 * image slot filled and the element committed. The slot, its file name and the element share the
 * number n, so a failed commit has to undo the slot and the file together.
 */
#include "exchange/image_import.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QBuffer>

#include <algorithm>

#include "exchange/psd_reader.h"
#include "free/edit/element_commit.h"
#include "free/edit/selection_clear.h"
#include "free/edit/slots.h"
#include "free/input/free_input.h"
#include "model/app_state.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

namespace exchange {
namespace {

constexpr int kMaxImages = 100;
constexpr int64_t kUnitsPerPixel = 30;
constexpr qint64 kMaxPsdFileBytes = qint64{1} << 30;
constexpr int64_t kHighestCorner = 900000;  // the element store takes no corner beyond this

// Returns false in each case, so a caller can report and leave in one statement.
bool Refuse(const QString& path, const QString& reason) {
  plat::MessageBox(QStringLiteral("画像ファイルを読み込めません。\r\n%1\r\n%2").arg(QDir::toNativeSeparators(path), reason),
                   plat::MbButtons::Ok, plat::MbIcon::Warning);
  return false;
}

}  // namespace

bool IsPsdFile(const QString& path) {
  if (QFileInfo(path).suffix().compare(QLatin1String("psd"), Qt::CaseInsensitive) == 0) return true;
  QFile f(path);
  return textfile::OpenForReading(f) && LooksLikePsd(f.peek(4));
}

QImage ReadImageFile(const QString& path, QString* error) {
  // A file named as a Photoshop file is one: a damaged one gets the
  // reader's reason, not another reader's guess.
  QFile f(path);
  if (!textfile::OpenForReading(f, error)) return {};
  if (IsPsdFile(path)) {
    // Checked before readAll, which would load the whole file into memory.
    if (f.size() > kMaxPsdFileBytes) {
      *error = QStringLiteral("ファイルが大きすぎます。");
      return {};
    }
    return ReadPsd(f.readAll(), error);
  }
  QImageReader reader(&f);
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) *error = reader.errorString();
  return image;
}

int FreeImageNumber(int s) {
  // An invalid surface answers like a full one, so a caller needs only the one test against
  // kMaxImages.
  if (s < 1 || s > 4) return kMaxImages;
  for (int n = 0; n < kMaxImages; ++n)
    if (!sheets::Doc(s).ImageUsed[n]) return n;
  return kMaxImages;
}

bool ImportImageFile(int s, const QString& path) {
  if (s < 1 || s > 4) return false;
  freeedit::ClearSelection(s);
  const int n = FreeImageNumber(s);
  if (n >= kMaxImages) {
    freeedit::ReportImageSlotLimit();
    return false;
  }
  LastImageFolder = QFileInfo(path).absolutePath();
  QString why;
  const QImage image = ReadImageFile(path, &why);
  if (image.isNull()) return Refuse(path, why);
  const sheets::SheetView& v = sheets::View(s);
  // The product is formed in 64 bits, so a huge picture cannot wrap past the test below. With the
  // origin at 0, 1000 pixels give 30000 units and 30000 pixels just reach the limit.
  const int64_t x2 = image.width() * kUnitsPerPixel + v.OriginX, y2 = image.height() * kUnitsPerPixel + v.OriginY;
  if (x2 > kHighestCorner || y2 > kHighestCorner)
    return Refuse(path, QStringLiteral("画像が大きすぎて図面に置けません（%1×%2ピクセル）。").arg(image.width()).arg(image.height()));
  const QString folder = app::App.SurfaceWorkFolder[static_cast<size_t>(s)];
  if (folder.isEmpty() || !QDir().mkpath(folder)) return Refuse(path, QStringLiteral("作業フォルダーがありません。"));
  // The slot number leads the name, which keeps two pictures of the same name apart: "plan.png" in
  // slot 3 becomes "3plan.bmp".
  const QString target = folder + QStringLiteral("/%1%2.bmp").arg(n).arg(QFileInfo(path).completeBaseName());
  QByteArray bmp;
  QBuffer buffer(&bmp);
  // The bitmap is built in memory first, so a failed conversion leaves no file behind.
  if (!buffer.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP") ||
      !textfile::WriteAll(target, std::string_view(bmp.constData(), static_cast<size_t>(bmp.size())), &why))
    return Refuse(path, why);
  std::string name;
  sjis::FromUnicode(QDir::toNativeSeparators(target), name);
  // The slot names the file before the element is drawn by its commit.
  sheets::SurfaceDocument& d = sheets::Doc(s);
  d.ImageUsed[n] = 1;
  d.ImageName[n] = name;
  freeedit::RecountImageSlots(s);
  if (!freeedit::CommitFreeElement(s, 99, v.OriginX, v.OriginY, static_cast<int>(x2), static_cast<int>(y2), 0, 0, 0, n)) {
    // Takes back what was set before the commit, in slot, name, count and file; otherwise number n
    // would stay taken without an element.
    d.ImageUsed[n] = 0;
    d.ImageName[n].clear();
    freeedit::RecountImageSlots(s);
    QFile::remove(target);
    return Refuse(path, QStringLiteral("図面にこれ以上の図形を置けません。"));
  }
  freeinput::ResetFreeTool();
  return true;
}

}  // namespace exchange
