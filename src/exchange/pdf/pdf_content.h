#pragma once
// State of the PDF writer for the one export that runs at a time, the
// content buffer, the mapping of sheet units to page points and the cached
// colour and width setters every content writer goes through.
#include "model/element_store.h"
#include "platform/printer_info.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class TPDFObjMemManager;

// One font slot of the page (/F0 .. /F20).
struct PdfFontSlot {
  int FontCode = 0;
  bool Cid = true;
  std::string BaseName;
  uint32_t FirstObject = 0;
};
constexpr int kFontSlots = 21;

// A table cell's text with formatting codes, handed to the sheet converter
// as a paragraph text of its own: never a row of the element store.
struct PdfTempText {
  freedata::FreeDataElement Element;
  std::string Text;
};

// One image of the page: its element and, once written, its XObject.
struct PdfImage {
  int Element = 0;
  uint32_t Object = 0;
};

// Where the bytes of a file go while it is written, in pieces, in file
// order; a failure throws (PdfError).
using PdfFileSink = std::function<void(std::string_view bytes)>;

// The content stream being compressed while it is built.
struct PdfDeflater;

struct PdfWriterState {
  std::string* File = nullptr;  // the file being written: its bytes not yet handed to the sink
  TPDFObjMemManager* Objects = nullptr;  // its object table
  // With a sink, the file goes out in pieces as it grows (FileSent bytes
  // so far) and a content stream is compressed as it grows: a sheet's file
  // is never held whole. Without one, File keeps every byte.
  PdfFileSink Sink;
  int64_t FileSent = 0;
  PdfDeflater* Deflating = nullptr;
  std::string Content;          // the content stream being built
  int Surface = 1;              // whose print ratio the mapping uses
  int PageWidth = 596, PageHeight = 842;
  int32_t CachedFill = 0, CachedStroke = 0, CachedWidth = 4;
  double BoldShift = 0;         // a bold text's second writing, along the line (0: not bold)
  std::array<PdfFontSlot, kFontSlots> Fonts;
  int FontCount = 0;            // slots 0 .. FontCount-1 are used
  std::vector<PdfImage> Images; // /Im1 .. in element order, no fixed cap
  bool ArcToFile = false;       // Bezier pieces go straight into File
  // The converter's pass 0 writes TempTexts while TempTextBase is above 0.
  int TempTextBase = 0, TempTextLast = 0, TempTextCount = 0;
  std::vector<PdfTempText> TempTexts;
  // Rotated arcs of the styled lines.
  int RotatedArcKeepOpen = 0;
  double RotatedArcFirstX = 0, RotatedArcFirstY = 0, RotatedArcLastX = 0, RotatedArcLastY = 0;
  // Walls: the last wall of the surface (found once a pass) and whether
  // an outline was written whose band fills are still to come.
  int WallSurface = 0, LastWall = -1;
  bool WallFillsOwed = false;
};
inline PdfWriterState Pdf;

// The margin at the page's left and top where the print range's corner
// lies: the border the program's own printer keeps round its printable
// area, so that a sheet exports where it prints.
constexpr double kPdfMargin = plat::kPageMarginPoints;

// Points per sheet unit at a print ratio of 100: the one scale of every
// position and length of the export.
constexpr double kPdfUnit = plat::kPointsPerSheetUnit;

// Sheet units to page points at the state's surface: one unit is kPdfUnit
// points at a print ratio of 100, plus the margin of 18 points. The
// difference to the paper-frame origin is taken in 64 bits and the print
// ratio read within 10 .. 500, so no sheet value overflows.
double PdfX(int64_t x);
double PdfY(int64_t y);
// A length of L sheet units in points (no margin).
double PdfLength(double l);
// The scale of PdfLength: ratio / 100 * kPdfUnit.
double PdfScale();
// The print ratio of the state's surface as the mapping reads it.
int PdfRatio();

void PdfAppend(std::string_view text);
// "r g b op\n", each component "%1.3f"; only the low 24 bits are read
// (colour codes are resolved before, see PdfOutputColor).
void PdfColorOperator(int64_t color, std::string_view op);
void PdfSetFillColor(int32_t color);
void PdfSetStrokeColor(int32_t color);
void PdfSetLineWidth(int code);
// Width, stroke and fill written inline by the primitives: the width only
// when it changes, the colours always, each recorded in the cache.
void PdfInlineWidth(int code);
void PdfInlineStroke(int32_t color);
void PdfInlineFill(int32_t color);

// One object of the file: Begin records its offset and writes
// "N 0 obj", End writes "endobj" and counts it. The number is returned.
uint32_t PdfBeginObject();
void PdfEndObject();
// The number the next object will get.
uint32_t PdfNextObject();
// Appends to the file.
void PdfFileWrite(std::string_view text);
// The position the next byte of the file is written at.
int64_t PdfFileOffset();
// Hands what the file holds to the sink once it has grown large (no sink:
// nothing). Only between whole pieces of the file: the writers call it as
// objects end.
void PdfFileFlush();

// A compressed content stream written as it is built: Begin writes the
// stream's dictionary and starts the compression; the content so far goes
// into the file whenever it has grown large (PdfContentFlush, called by the
// converter between elements and characters), and End compresses the rest
// and writes "endstream" and the length object. Without a sink the content
// is compressed in one piece at the end. Returns the stream's number.
uint32_t PdfBeginContentStream();
void PdfContentFlush();
void PdfEndContentStream();
// Ends a compression left open by a failure.
void PdfDropContentStream();

// Starts a top-level content pass: the initial graphics state and an
// invalidated cache.
void PdfBeginPass();

}  // namespace pdf
