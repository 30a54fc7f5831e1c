#pragma once
// The PDF document writer: one sheet loaded in a work surface becomes a
// one-page PDF 1.2 file. Objects 1 .. 5 (information, procedure sets,
// catalog, page, page tree) are written last; content pass 1 is object 6,
// then its length, the fonts, images, patterns and content pass 2.
#include <QString>

#include "exchange/pdf/pdf_content.h"

#include <string>

namespace pdf {

// The sheet converter: appends the operators of the Free Mode elements of
// the window's loaded sheet to the content stream (pass 1 the fills under
// everything, pass 2 all other elements, pass 0 the temporary texts of a
// table). It lands with its own change; until then the page carries the
// Block Mode layer only and the menu commands say they are not available.
using PdfSheetConverter = void (*)(int window, int pass);
inline PdfSheetConverter PdfEmitSheetContent = nullptr;

// Page size in points by paper code and orientation (2 landscape); codes
// outside the table give A4 portrait.
void PdfPageSize(int paperCode, int orientation, int& width, int& height);

// The sheet's file; creationDate is the fourteen digits of /CreationDate.
// With a sink the bytes go to it in pieces as they are made, and nothing
// holds the whole file; without one they are kept in *kept. Throws
// PdfError when the file cannot be built (and whatever the sink throws).
void PdfWriteSheetTo(int window, const std::string& creationDate, std::string* notice, const PdfFileSink& sink,
                     std::string* kept = nullptr);
// The bytes of the sheet's file, kept whole.
std::string PdfBuildSheet(int window, const std::string& creationDate, std::string* notice = nullptr);

// The message of a write that failed with the system's error number and
// reason (a full disk says so).
QString PdfWriteFailureMessage(int error, const QString& reason);

struct PdfWriteResult {
  bool written = false;
  QString error;        // why nothing was written (empty when written)
  std::string notice;   // the font notice of the progress text (CP932)
};
// Builds the file and writes it to path, replacing an existing file only
// once the new one is complete; a failure keeps the old file, removes the
// partial one and says why.
PdfWriteResult PdfWriteSheetFile(int window, const QString& path);

// The progress text of a sheet (CP932): the notice, the sheet number and
// count, and the file name without folder and extension.
std::string PdfProgressText(const std::string& notice, int sheet, int count, const QString& path);

}  // namespace pdf
