#pragma once
// Recording stand-ins for the DXF and PDF writers: every call becomes one
// line of text, so a test compares what a table routine sent.
#include "platform/c_numbers.h"
#include "tables/target_primitives.h"

#include <string>
#include <vector>

namespace tabletest {

inline std::string Ints(std::initializer_list<int> v) {
  std::string out;
  for (int x : v) out += (out.empty() ? "" : " ") + std::to_string(x);
  return out;
}

template <typename Base>
struct RecordingPrimitives : Base {
  std::vector<std::string> ops;
  void MoveTo(int x, int y) override { ops.push_back("m " + Ints({x, y})); }
  void LineTo(int x, int y) override { ops.push_back("l " + Ints({x, y})); }
  void SetPenWidth(int w) override { ops.push_back("w " + std::to_string(w)); }
  void SetPenColor(uint32_t c) override { ops.push_back("RG " + std::to_string(c)); }
  void SetFillColor(uint32_t c) override { ops.push_back("rg " + std::to_string(c)); }
  void FillRect(int x1, int y1, int x2, int y2, uint32_t) override { ops.push_back("f " + Ints({x1, y1, x2, y2})); }
  void BrokenLine(const tables::BrokenBorder& b, int, int, int, int) override {
    ops.push_back("b " + std::to_string(static_cast<int>(b.kind)));
  }
};

// DXF entities as "POLY x y kind", "ARC x1 .. y4", "LINE x y type", "END x y".
struct FakeDxf : RecordingPrimitives<tables::DxfTableEmitter> {
  void DxfPolylineRecord(int x, int y, int kind) override { ops.push_back("POLY " + Ints({x, y, kind})); }
  void DxfArcEntity(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    ops.push_back("ARC " + Ints({x1, y1, x2, y2, x3, y3, x4, y4}));
  }
  void DxfLineStart(int x, int y, int type) override { ops.push_back("LINE " + Ints({x, y, type})); }
  void DxfLineEnd(int x, int y) override { ops.push_back("END " + Ints({x, y})); }
};

// A page where a sheet unit is a tenth of a point and y is flipped at 1000
// points. The page content and the file stream are kept apart; an arc is
// written as "arc x1 y1 x2 y2 x3 y3 x4 y4" to where the direct switch sends it.
struct FakePdf : RecordingPrimitives<tables::PdfTableEmitter> {
  std::string content, file;
  bool direct = false;
  double PdfX(int64_t x) override { return static_cast<double>(x) / 10; }
  double PdfY(int64_t y) override { return 1000 - static_cast<double>(y) / 10; }
  void PdfAppend(std::string_view t) override { content += t; }
  void PdfFileStreamWrite(std::string_view t) override { file += t; }
  void PdfDirectWrite(bool on) override { direct = on; }
  void PdfEllipseArcSegment(int flag, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                            double y4) override {
    (direct ? file : content) +=
        plat::CFormat("arc%d %g %g %g %g %g %g %g %g\n", flag, x1, y1, x2, y2, x3, y3, x4, y4);
  }
};

}  // namespace tabletest
