#include "exchange/pdf/pdf_content.h"

#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_objects.h"
#include "model/element_store.h"
#include "model/surface_state.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr double kUnit = 0.02353L;  // points per sheet unit at 100 %

int64_t OriginX() {
  const freedata::Store& st = freedata::FreeDataStore;
  return st.Allocated() && sheets::ValidSurface(Pdf.Surface) ? st.At(Pdf.Surface, 0).X1 : 0;
}
int64_t OriginY() {
  const freedata::Store& st = freedata::FreeDataStore;
  return st.Allocated() && sheets::ValidSurface(Pdf.Surface) ? st.At(Pdf.Surface, 0).Y1 : 0;
}

}  // namespace

int PdfRatio() {
  const int r = sheets::ValidSurface(Pdf.Surface) ? sheets::Doc(Pdf.Surface).PrintRatio : 100;
  return std::clamp(r, 10, 500);
}

double PdfScale() { return PdfRatio() / 100.0 * kUnit; }

double PdfX(int64_t x) { return static_cast<double>((x - OriginX()) * PdfRatio()) / 100.0 * kUnit + 18.0; }

double PdfY(int64_t y) {
  return Pdf.PageHeight - static_cast<double>((y - OriginY()) * PdfRatio()) / 100.0 * kUnit - 18.0;
}

double PdfLength(double l) { return l * PdfScale(); }

void PdfAppend(std::string_view text) { Pdf.Content.append(text); }

void PdfColorOperator(int64_t color, std::string_view op) {
  const uint32_t c = static_cast<uint32_t>(color) & 0xFFFFFFu;
  std::string& o = Pdf.Content;
  AppendFixed(o, (c & 0xFF) / 255.0, 1, 3);
  o.push_back(' ');
  AppendFixed(o, ((c >> 8) & 0xFF) / 255.0, 1, 3);
  o.push_back(' ');
  AppendFixed(o, ((c >> 16) & 0xFF) / 255.0, 1, 3);
  o.push_back(' ');
  o.append(op);
  o.push_back('\n');
}

void PdfSetFillColor(int32_t color) {
  // A block cell's colour override is already in the colour: the part
  // primitives apply it to every fill but one in explicit white, which
  // stays a white mask as on the screen and the paper.
  if (color == Pdf.CachedFill) return;
  PdfColorOperator(color, "rg");
  Pdf.CachedFill = color;
}

void PdfSetStrokeColor(int32_t color) {
  if (color == Pdf.CachedStroke) return;
  Pdf.CachedStroke = color;
  PdfColorOperator(color, "RG");
}

void PdfSetLineWidth(int code) {
  if (code == Pdf.CachedWidth) return;
  AppendFixed(Pdf.Content, code * 0.11, 1, 2);
  Pdf.Content += " w\n";
  Pdf.CachedWidth = code;
}

void PdfInlineWidth(int code) { PdfSetLineWidth(code); }

void PdfInlineStroke(int32_t color) {
  PdfColorOperator(color, "RG");
  Pdf.CachedStroke = color;
}

void PdfInlineFill(int32_t color) {
  PdfColorOperator(color, "rg");
  Pdf.CachedFill = color;
}

uint32_t PdfBeginObject() {
  if (!Pdf.File || !Pdf.Objects) throw PdfError("PDFファイルが開かれていません。");
  const uint32_t n = Pdf.Objects->Begin(static_cast<int64_t>(Pdf.File->size()));
  AppendInt(*Pdf.File, n);
  *Pdf.File += " 0 obj\n";
  return n;
}

void PdfEndObject() {
  *Pdf.File += "endobj\n";
  Pdf.Objects->End();
}

uint32_t PdfNextObject() { return Pdf.Objects ? Pdf.Objects->Count + 1 : 0; }

void PdfFileWrite(std::string_view text) {
  if (Pdf.File) Pdf.File->append(text);
}

void PdfBeginPass() {
  PdfAppend("0.44 w\n0 J\n0 j\n0 0 0 RG\n0 0 0 rg\n");
  Pdf.CachedWidth = -1;
  Pdf.CachedStroke = -1;
  Pdf.CachedFill = -1;
  Pdf.LastWall = -1;
  Pdf.WallFillsOwed = false;
}

}  // namespace pdf
