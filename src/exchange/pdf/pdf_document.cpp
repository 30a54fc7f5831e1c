#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_rulers.h"
#include "exchange/pdf/pdf_walls.h"

#include "exchange/pdf/pdf_block.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_images.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_objects.h"
#include "exchange/pdf/pdf_patterns.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

#include <QDateTime>
#include <QFileInfo>

#include <zlib.h>

#include <vector>

namespace pdf {
namespace {

// Writes Pdf.Content compressed as one stream object and its length object.
uint32_t WriteContentStream() {
  std::string& f = *Pdf.File;
  const uint32_t n = PdfBeginObject();
  f += "<< /Length " + std::to_string(n + 1) + " 0 R\n/Filter /FlateDecode >>\nstream\n";
  // Deflated straight into the file's bytes.
  const size_t start = f.size();
  uLongf size = compressBound(static_cast<uLong>(Pdf.Content.size()));
  f.resize(start + size);
  if (compress2(reinterpret_cast<Bytef*>(f.data() + start), &size, reinterpret_cast<const Bytef*>(Pdf.Content.data()),
                static_cast<uLong>(Pdf.Content.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    f.resize(start);
    throw PdfError("PDFファイルの圧縮に失敗しました。");
  }
  f.resize(start + size);
  const int64_t length = static_cast<int64_t>(size);
  f += "\nendstream\n";
  PdfEndObject();
  PdfBeginObject();
  AppendInt(f, length);
  f += "\n";
  PdfEndObject();
  return n;
}

// Writes object k (1 .. 5) at the end of the file, in slot k - 1.
void BeginReserved(int k) {
  Pdf.Objects->Item(static_cast<uint32_t>(k - 1)) = static_cast<int64_t>(Pdf.File->size());
  *Pdf.File += std::to_string(k) + " 0 obj\n";
}

struct Resetter {
  ~Resetter() {
    Pdf.File = nullptr;
    Pdf.Objects = nullptr;
    Pdf.Content.clear();
    Pdf.ArcToFile = false;
    Pdf.Images.clear();
    PdfPatterns.clear();
    RestoreSubstitutedFonts();
  }
};

}  // namespace

void PdfPageSize(int paperCode, int orientation, int& width, int& height) {
  struct Size {
    int code, w, h;
  };
  static constexpr Size kSizes[] = {{1, 612, 792}, {8, 842, 1191}, {9, 596, 842}, {12, 709, 1001}, {13, 516, 726}};
  for (const Size& s : kSizes) {
    if (s.code != paperCode) continue;
    width = orientation == 2 ? s.h : s.w;
    height = orientation == 2 ? s.w : s.h;
    return;
  }
  width = 596;
  height = 842;
}

std::string PdfBuildSheet(int window, const std::string& creationDate, std::string* notice) {
  if (!sheets::ValidSurface(window)) throw PdfError("出力する編集面がありません。");
  std::string file;
  TPDFObjMemManager table(1000, 1000);
  Resetter reset;
  // The mapping uses the exported window's own print ratio and frame.
  Pdf.Surface = window;
  Pdf.CachedWidth = 4;
  Pdf.CachedStroke = 0;
  Pdf.CachedFill = 0;
  Pdf.ArcToFile = false;
  Pdf.TempTextBase = Pdf.TempTextLast = Pdf.TempTextCount = 0;
  Pdf.TempTexts.clear();
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  PdfPageSize(d.PaperCode, d.Orientation, Pdf.PageWidth, Pdf.PageHeight);
  GatherPdfImages(window);
  GatherPdfPatterns(window);
  const std::string fontNotice = GatherPdfFonts(window);
  if (notice) *notice = fontNotice;

  Pdf.File = &file;
  Pdf.Objects = &table;
  file += "%PDF-1.2\n\n";
  table.Count = 5;

  Pdf.Content.clear();
  Pdf.LastWall = -1;
  Pdf.WallFillsOwed = false;
  if (PdfEmitSheetContent) PdfEmitSheetContent(window, 1);
  PdfFinishWalls(window);
  const uint32_t pass1 = WriteContentStream();
  WritePdfFontObjects();
  WritePdfImageObjects(window);
  WritePdfPatternObjects(window);
  Pdf.Content.clear();
  Pdf.LastWall = -1;
  Pdf.WallFillsOwed = false;
  if (PdfEmitSheetContent) PdfEmitSheetContent(window, 2);
  PdfFinishWalls(window);
  PdfWriteRulers(window);
  PdfWriteBlockGrid(window);
  const uint32_t pass2 = WriteContentStream();

  BeginReserved(1);
  file += "<<\n/Creator <FEFF004B004F005200560041004C>\n/CreationDate (D:" + creationDate +
          ")\n/Author <00000000>\n/Producer (KORVAL2 2.50 Windows XP)\n>>\nendobj\n";
  // A bare array: a dictionary around it would not be closed.
  BeginReserved(2);
  file += "[/PDF /Text /ImageB /ImageC /ImageI]\nendobj\n";
  BeginReserved(3);
  file += "<< \n/Pages 5 0 R\n/Type /Catalog\n>>\nendobj\n";
  BeginReserved(4);
  file += "<<\n/Type /Page\n/Parent 5 0 R\n/Resources <<\n";
  PdfWriteFontResources(file);
  file += "/XObject <<\n";
  for (size_t i = 0; i < Pdf.Images.size(); ++i)
    file += "/Im" + std::to_string(i + 1) + " " + std::to_string(Pdf.Images[i].Object) + " 0 R\n";
  file += ">>\n/Pattern <<\n";
  for (size_t i = 0; i < PdfPatterns.size(); ++i)
    file += "/P" + std::to_string(i + 1) + " " + std::to_string(PdfPatterns[i].Object) + " 0 R\n";
  file += ">>\n/ProcSet 2 0 R\n>>\n";
  file += "/Contents [" + std::to_string(pass1) + " 0 R \n";
  for (const PdfImage& img : Pdf.Images) file += std::to_string(img.Object + 2) + " 0 R \n";
  for (const PdfPatternEntry& p : PdfPatterns) file += std::to_string(p.Fill) + " 0 R \n";
  file += std::to_string(pass2) + " 0 R \n]\n>>\nendobj\n";
  BeginReserved(5);
  file += "<< \n/Kids [4 0 R ]\n/Count 1\n/Type /Pages\n/MediaBox [ 0 0 " + std::to_string(Pdf.PageWidth) + " " +
          std::to_string(Pdf.PageHeight) + " ]\n>>\nendobj\n";

  const uint32_t n = table.Count;
  const int64_t xref = static_cast<int64_t>(file.size());
  table.Item(n) = xref;
  PdfWriteXref(file, table.Items(), n);
  file += "trailer\n<<\n/Size " + std::to_string(n + 1) + "\n/Root 3 0 R\n/Info 1 0 R\n>>\nstartxref\n";
  AppendInt(file, xref);
  file += "\n%%EOF";
  return file;
}

PdfWriteResult PdfWriteSheetFile(int window, const QString& path) {
  PdfWriteResult r;
  std::string bytes;
  try {
    bytes = PdfBuildSheet(window, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString(),
                          &r.notice);
  } catch (const PdfError& e) {
    r.error = QString::fromUtf8(e.what());
    return r;
  } catch (const std::bad_alloc&) {
    r.error = QStringLiteral("メモリが不足しています。");
    return r;
  } catch (const std::exception& e) {
    r.error = QStringLiteral("PDFファイルを作成できませんでした。(") + QString::fromUtf8(e.what()) + QStringLiteral(")");
    return r;
  }
  QString why;
  if (!textfile::WriteAll(path, bytes, &why)) {
    r.error = QStringLiteral("指定したファイル名のファイルが開かれている可能性があります。\r\n"
                             "現在開かれているファイルを閉じて実行してください。");
    if (!why.isEmpty()) r.error += QStringLiteral("\r\n(") + why + QStringLiteral(")");
    return r;
  }
  r.written = true;
  return r;
}

std::string PdfProgressText(const std::string& notice, int sheet, int count, const QString& path) {
  std::string t = notice;
  t += sjis::FromUtf8("現在ＰＤＦファイル作成のための変換・圧縮処理中です");
  t += '(';
  t += std::to_string(sheet);
  t += '/';
  t += std::to_string(count);
  t += ")\n\r";
  std::string name;
  sjis::FromUnicode(QFileInfo(path).completeBaseName(), name);
  t += name + sjis::FromUtf8(" を変換中です") + "\n\r\n\r" + sjis::FromUtf8("変換中の編集面は一時的に退避しています");
  return t;
}

}  // namespace pdf
