/*
 * Builds the one-page PDF of a sheet and, for a file on disk, streams it into a temporary file
 * that is put in place at the end. PdfWriteSheetTo sets up the shared state Pdf, gathers fonts,
 * images and patterns, writes the two content passes around the resource objects, and ends with
 * the reserved objects 1 .. 5 and the cross-reference table, which need the numbers and offsets of
 * the rest. PdfBuildSheet keeps the bytes in memory, while PdfWriteSheetFile passes a sink and
 * turns failures into messages. The state is global, so exports must run one after another.
 */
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

#include <cerrno>
#include <vector>

namespace pdf {
namespace {

// Writes object k (1 .. 5) at the end of the file, in slot k - 1.
void BeginReserved(int k) {
  // The offset has to be taken before the header line is added, and it counts the bytes already
  // handed to the sink. Slots count from 0, so object 3 uses slot 2.
  Pdf.Objects->Item(static_cast<uint32_t>(k - 1)) = PdfFileOffset();
  *Pdf.File += std::to_string(k) + " 0 obj\n";
}

// Clears the state when PdfWriteSheetTo is left, by return or by exception. Pdf.File and
// Pdf.Objects point at locals of that function, so the Resetter is declared after them: it is
// destroyed first, and an open compression is dropped while both still exist.
struct Resetter {
  ~Resetter() {
    PdfDropContentStream();
    Pdf.Sink = nullptr;
    Pdf.FileSent = 0;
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
  // B4 and B5 are the Japanese sizes the printer takes for these numbers
  // (257 x 364 and 182 x 257 mm); A4 is a point wider than its 595.3.
  static constexpr Size kSizes[] = {{1, 612, 792}, {8, 842, 1191}, {9, 596, 842}, {12, 729, 1032}, {13, 516, 729}};
  // Orientation 2 swaps the sides: code 8 becomes 1191 x 842.
  for (const Size& s : kSizes) {
    if (s.code != paperCode) continue;
    width = orientation == 2 ? s.h : s.w;
    height = orientation == 2 ? s.w : s.h;
    return;
  }
  width = 596;
  height = 842;
}

void PdfWriteSheetTo(int window, const std::string& creationDate, std::string* notice, const PdfFileSink& sink,
                     std::string* kept) {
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
  // Gathering comes before the content because the content names fonts by slot number, and the
  // slots must not change once a pass is written.
  GatherPdfImages(window);
  GatherPdfPatterns(window);
  const std::string fontNotice = GatherPdfFonts(window);
  if (notice) *notice = fontNotice;

  Pdf.File = &file;
  Pdf.Objects = &table;
  Pdf.Sink = sink;
  Pdf.FileSent = 0;
  file += "%PDF-1.2\n\n";
  // Numbers 1 .. 5 are taken without writing anything, so the first content stream becomes object
  // 6.
  table.Count = 5;

  Pdf.Content.clear();
  Pdf.LastWall = -1;
  Pdf.WallFillsOwed = false;
  const uint32_t pass1 = PdfBeginContentStream();
  if (PdfEmitSheetContent) PdfEmitSheetContent(window, 1);
  PdfFinishWalls(window);
  PdfEndContentStream();
  WritePdfFontObjects();
  WritePdfImageObjects(window);
  WritePdfPatternObjects(window);
  Pdf.Content.clear();
  Pdf.LastWall = -1;
  Pdf.WallFillsOwed = false;
  const uint32_t pass2 = PdfBeginContentStream();
  if (PdfEmitSheetContent) PdfEmitSheetContent(window, 2);
  PdfFinishWalls(window);
  PdfWriteRulers(window);
  PdfWriteBlockGrid(window);
  PdfEndContentStream();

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
  // The array's order is the painting order: pass 1 at the bottom, then images, then pattern
  // fills, and pass 2 over them. An image's drawing stream is taken to be two numbers after its
  // XObject, so the writer of the images must keep that spacing.
  file += "/Contents [" + std::to_string(pass1) + " 0 R \n";
  for (const PdfImage& img : Pdf.Images) file += std::to_string(img.Object + 2) + " 0 R \n";
  for (const PdfPatternEntry& p : PdfPatterns) file += std::to_string(p.Fill) + " 0 R \n";
  file += std::to_string(pass2) + " 0 R \n]\n>>\nendobj\n";
  BeginReserved(5);
  file += "<< \n/Kids [4 0 R ]\n/Count 1\n/Type /Pages\n/MediaBox [ 0 0 " + std::to_string(Pdf.PageWidth) + " " +
          std::to_string(Pdf.PageHeight) + " ]\n>>\nendobj\n";

  // Count is the highest object number. With 40 objects, slots 0 .. 39 hold their offsets, slot 40
  // gets the position of the table itself and /Size is 41, as it counts entry 0 too.
  const uint32_t n = table.Count;
  const int64_t xref = PdfFileOffset();
  table.Item(n) = xref;
  PdfWriteXref(file, table.Items(), n);
  file += "trailer\n<<\n/Size " + std::to_string(n + 1) + "\n/Root 3 0 R\n/Info 1 0 R\n>>\nstartxref\n";
  AppendInt(file, xref);
  file += "\n%%EOF";
  // With a sink this is the tail that has not gone out yet; *kept is filled only without one, when
  // file still holds every byte.
  if (sink) sink(file);
  else if (kept) *kept = std::move(file);
}

std::string PdfBuildSheet(int window, const std::string& creationDate, std::string* notice) {
  std::string bytes;
  PdfWriteSheetTo(window, creationDate, notice, nullptr, &bytes);
  return bytes;
}

QString PdfWriteFailureMessage(int error, const QString& reason) {
  QString t = error == ENOSPC || error == EDQUOT
                  ? QStringLiteral("ディスクの空き容量が不足しているため、PDFファイルを書き込めませんでした。")
                  : QStringLiteral("PDFファイルを書き込めませんでした。");
  if (!reason.isEmpty()) t += QStringLiteral("\r\n(") + reason + QStringLiteral(")");
  return t;
}

PdfWriteResult PdfWriteSheetFile(int window, const QString& path) {
  PdfWriteResult r;
  // The file goes out in pieces as it is made, into a temporary file that
  // replaces the old one only when complete.
  textfile::PieceWriter out(path);
  // A file that cannot be made where it is to go (not a full disk) is
  // typically one a viewer holds open.
  auto cannotCreate = [&] {
    const int e = out.ErrorNumber();
    if (e == ENOSPC || e == EDQUOT) return PdfWriteFailureMessage(e, out.Error());
    QString t = QStringLiteral("指定したファイル名のファイルが開かれている可能性があります。\r\n"
                               "現在開かれているファイルを閉じて実行してください。");
    if (!out.Error().isEmpty()) t += QStringLiteral("\r\n(") + out.Error() + QStringLiteral(")");
    return t;
  };
  if (!out.Open()) {
    r.error = cannotCreate();
    return r;
  }
  // A type of its own tells a failed write from a failure to build the PDF. Thrown in the sink, it
  // passes through PdfWriteSheetTo, where the Resetter clears the state.
  struct WriteFailed {};
  try {
    PdfWriteSheetTo(window, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString(),
                    &r.notice, [&](std::string_view bytes) {
                      if (!out.Write(bytes)) throw WriteFailed{};
                    });
  } catch (const WriteFailed&) {
    r.error = PdfWriteFailureMessage(out.ErrorNumber(), out.Error());
    return r;
  } catch (const PdfError& e) {
    r.error = QString::fromUtf8(e.what());
    return r;
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler has to stand before the general one.
    r.error = QStringLiteral("メモリが不足しています。");
    return r;
  } catch (const std::exception& e) {
    r.error = QStringLiteral("PDFファイルを作成できませんでした。(") + QString::fromUtf8(e.what()) + QStringLiteral(")");
    return r;
  }
  if (!out.Commit()) {
    // Flushing the last pieces failed, or the file could not take the
    // place of the old one (which has no error number of its own).
    r.error = out.ErrorNumber() != 0 ? PdfWriteFailureMessage(out.ErrorNumber(), out.Error()) : cannotCreate();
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
  // The rest of the text is CP932, so the name is converted as well; completeBaseName drops the
  // last extension only, and plan.v2.pdf shows as plan.v2.
  sjis::FromUnicode(QFileInfo(path).completeBaseName(), name);
  t += name + sjis::FromUtf8(" を変換中です") + "\n\r\n\r" + sjis::FromUtf8("変換中の編集面は一時的に退避しています");
  return t;
}

}  // namespace pdf
