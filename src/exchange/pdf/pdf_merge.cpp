#include "exchange/pdf/pdf_merge.h"

// The smart pointers of libqpdf 11 are std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4

#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pdf {

bool CombinePDFEx(const QStringList& files, const QString& output, QString* error, int64_t inMemoryBytes) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (files.isEmpty()) return fail(QStringLiteral("結合するPDFファイルがありません。"));
  // Files are read whole into memory while they fit (parsing from a file
  // seeks and reads for every object); the bytes must outlive the document
  // read from them.
  std::list<QByteArray> bytes;
  int64_t held = 0;
  std::vector<std::shared_ptr<QPDF>> inputs;
  QPDF out;
  out.emptyPDF();
  QPDFPageDocumentHelper target(out);
  for (const QString& f : files) {
    auto in = std::make_shared<QPDF>();
    try {
      in->setSuppressWarnings(true);
      QFile file(f);
      if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("not readable");
      if (held + file.size() <= inMemoryBytes) {
        bytes.push_back(file.readAll());
        if (file.error() != QFileDevice::NoError) throw std::runtime_error("not readable");
        held += bytes.back().size();
        in->processMemoryFile(QFile::encodeName(f).constData(), bytes.back().constData(),
                              static_cast<size_t>(bytes.back().size()));
      } else {
        file.close();
        in->processFile(QFile::encodeName(f).constData());
      }
      // Resolving every object once up front; copying a page otherwise
      // resolves the file's objects again for each object it copies.
      (void)in->getAllObjects();
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*in).getAllPages()) target.addPage(page, false);
    } catch (const std::exception&) {
      return fail(QStringLiteral("PDFファイル %1 を読み込めませんでした。").arg(QFileInfo(f).fileName()));
    }
    inputs.push_back(in);
  }
  const QString temp = textfile::TemporaryPathFor(output);
  try {
    // The writer keeps the name's pointer until it writes: the bytes must live as long.
    const QByteArray tempName = QFile::encodeName(temp);
    QPDFWriter w(out, tempName.constData());
    // Streams as the sheets' files have them: none decoded, none compressed.
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(false);
    w.write();
  } catch (const std::exception& e) {
    QFile::remove(temp);
    return fail(QStringLiteral("結合したPDFファイルを書き込めませんでした。(%1)").arg(QString::fromUtf8(e.what())));
  }
  // rename replaces the old file in one step.
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(output).constData()) != 0) {
    QFile::remove(temp);
    return fail(QStringLiteral("結合したPDFファイルを %1 に保存できませんでした。").arg(output));
  }
  return true;
}

}  // namespace pdf
