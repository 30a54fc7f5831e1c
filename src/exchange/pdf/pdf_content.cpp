/*
 * Builds the page content in Pdf.Content and the file around it in Pdf.File. Sheet coordinates
 * become page points through the ratio and row 0 of Pdf.Surface, and the last colours and width
 * are remembered so that repeats can be skipped. A content stream runs from PdfBeginContentStream
 * over any number of PdfContentFlush calls to PdfEndContentStream; these compress the content into
 * the file, which PdfFileFlush passes on to the sink in pieces.
 */
#include "exchange/pdf/pdf_content.h"

#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_objects.h"
#include "model/element_store.h"
#include "model/surface_state.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace pdf {
namespace {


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

double PdfScale() { return PdfRatio() / 100.0 * kPdfUnit; }

double PdfX(int64_t x) { return static_cast<double>((x - OriginX()) * PdfRatio()) / 100.0 * kPdfUnit + kPdfMargin; }

double PdfY(int64_t y) {
  return Pdf.PageHeight - static_cast<double>((y - OriginY()) * PdfRatio()) / 100.0 * kPdfUnit - kPdfMargin;
}

double PdfLength(double l) { return l * PdfScale(); }

void PdfAppend(std::string_view text) { Pdf.Content.append(text); }

void PdfColorOperator(int64_t color, std::string_view op) {
  // The low byte is red and the third one blue: 0x0000FF gives red 1, green 0, blue 0.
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

// Writes the operator even for an unchanged colour, then records it so that PdfSetStrokeColor
// compares with what is in force.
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
  // The table needs the offset of the object's first byte, so Begin comes before the number is
  // written.
  const uint32_t n = Pdf.Objects->Begin(PdfFileOffset());
  AppendInt(*Pdf.File, n);
  *Pdf.File += " 0 obj\n";
  return n;
}

void PdfEndObject() {
  *Pdf.File += "endobj\n";
  Pdf.Objects->End();
  PdfFileFlush();
}

uint32_t PdfNextObject() { return Pdf.Objects ? Pdf.Objects->Count + 1 : 0; }

void PdfFileWrite(std::string_view text) {
  if (Pdf.File) Pdf.File->append(text);
}

// Bytes already sent count too: with 4194304 sent and 100 waiting, the next byte is at 4194404.
int64_t PdfFileOffset() { return Pdf.FileSent + (Pdf.File ? static_cast<int64_t>(Pdf.File->size()) : 0); }

namespace {

// Bytes of the file handed to the sink at once, content bytes compressed
// at once, and the compressor's output step.
constexpr size_t kFilePiece = size_t{4} << 20;
constexpr size_t kContentPiece = size_t{1} << 20;
constexpr size_t kDeflateStep = size_t{64} << 10;

}  // namespace

// zlib's state points back to its z_stream, so this struct must stay in place from deflateInit to
// deflateEnd.
struct PdfDeflater {
  z_stream z{};
  int64_t length = 0;  // compressed bytes written
};

namespace {

PdfDeflater deflater;

// Compresses what the content holds into the file and empties the content.
void Deflate(int flush) {
  z_stream& z = deflater.z;
  std::string& f = *Pdf.File;
  const std::string& c = Pdf.Content;
  size_t taken = 0;
  for (;;) {
    // avail_in is an unsigned int, so at most 1 GiB goes in at once. Empty content still makes one
    // pass, which lets Z_FINISH close the stream.
    const size_t piece = std::min<size_t>(c.size() - taken, size_t{1} << 30);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(c.data() + taken));
    z.avail_in = static_cast<uInt>(piece);
    const bool last = taken + piece == c.size();
    const int mode = last ? flush : Z_NO_FLUSH;
    int rc = Z_OK;
    // A full output step may leave more waiting, so the loop goes round again; finishing goes on
    // until zlib reports the end. Z_BUF_ERROR only means that no progress was possible and is not
    // treated as a failure.
    do {
      const size_t at = f.size();
      f.resize(at + kDeflateStep);
      z.next_out = reinterpret_cast<Bytef*>(f.data() + at);
      z.avail_out = static_cast<uInt>(kDeflateStep);
      rc = deflate(&z, mode);
      const size_t made = kDeflateStep - z.avail_out;
      f.resize(at + made);
      deflater.length += static_cast<int64_t>(made);
      if (rc == Z_STREAM_ERROR) throw PdfError("PDFファイルの圧縮に失敗しました。");
    } while (z.avail_out == 0 || (mode == Z_FINISH && rc != Z_STREAM_END));
    taken += piece;
    if (last) break;
  }
  Pdf.Content.clear();
  PdfFileFlush();
}

}  // namespace

void PdfFileFlush() {
  if (!Pdf.Sink || !Pdf.File || Pdf.File->size() < kFilePiece) return;
  Pdf.Sink(*Pdf.File);
  // Added before the clear, or all later object offsets would fall short by this piece.
  Pdf.FileSent += static_cast<int64_t>(Pdf.File->size());
  Pdf.File->clear();
}

// The length is known only after compression, so /Length refers to object n + 1. No other object
// may begin before PdfEndContentStream writes that one.
uint32_t PdfBeginContentStream() {
  if (Pdf.Deflating) throw PdfError("PDFファイルの圧縮に失敗しました。");
  const uint32_t n = PdfBeginObject();
  *Pdf.File += "<< /Length " + std::to_string(n + 1) + " 0 R\n/Filter /FlateDecode >>\nstream\n";
  deflater = PdfDeflater{};
  if (deflateInit(&deflater.z, Z_DEFAULT_COMPRESSION) != Z_OK) throw PdfError("PDFファイルの圧縮に失敗しました。");
  // Set only once zlib is ready, so PdfDropContentStream does not end a compressor that failed to
  // start.
  Pdf.Deflating = &deflater;
  return n;
}

void PdfContentFlush() {
  // Without a sink the content waits whole for PdfEndContentStream. After a flush Pdf.Content is
  // empty, so positions in it do not outlast this call.
  if (Pdf.Deflating && Pdf.Sink && Pdf.Content.size() >= kContentPiece) Deflate(Z_NO_FLUSH);
}

void PdfEndContentStream() {
  if (!Pdf.Deflating) throw PdfError("PDFファイルの圧縮に失敗しました。");
  Deflate(Z_FINISH);
  deflateEnd(&deflater.z);
  Pdf.Deflating = nullptr;
  *Pdf.File += "\nendstream\n";
  PdfEndObject();
  PdfBeginObject();
  // Compressed bytes only; the line break before endstream is not counted.
  AppendInt(*Pdf.File, deflater.length);
  *Pdf.File += "\n";
  PdfEndObject();
}

// Frees the compressor of a stream that is given up; nothing is written, so the object in the file
// stays unfinished.
void PdfDropContentStream() {
  if (!Pdf.Deflating) return;
  deflateEnd(&deflater.z);
  Pdf.Deflating = nullptr;
}

void PdfBeginPass() {
  PdfAppend("0.44 w\n0 J\n0 j\n0 0 0 RG\n0 0 0 rg\n");
  // -1 is no resolved colour, so the first colour set in a pass is written even if it repeats the
  // black above. Likewise width code 4 is written although it is the same 0.44.
  Pdf.CachedWidth = -1;
  Pdf.CachedStroke = -1;
  Pdf.CachedFill = -1;
  Pdf.BoldShift = 0;
  Pdf.LastWall = -1;
  Pdf.WallFillsOwed = false;
}

}  // namespace pdf
