#include "exchange/pdf/pdf_sheet.h"

#include "exchange/pdf/pdf_colors.h"
#include "exchange/pdf/pdf_document.h"
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_settings.h"
#include "exchange/pdf/pdf_table.h"
#include "exchange/pdf/pdf_text.h"
#include "exchange/pdf/pdf_ticks.h"
#include "print/job/print_state.h"
#include "print/view/header_footer.h"
#include "free/render/render_state.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <array>
#include <climits>

namespace pdf {
namespace sheet {
namespace {

// The kinds drawn under everything else (fills of hatched shapes).
constexpr auto kFirstPass = [] {
  std::array<bool, 256> t{};
  for (int k : {152, 153, 154, 155, 156, 157, 158, 159, 163, 164, 165, 170, 171, 180}) t[static_cast<size_t>(k)] = true;
  return t;
}();
constexpr auto kChain = [] {
  std::array<bool, 256> t{};
  for (int k = 0; k < 256; ++k) t[static_cast<size_t>(k)] = freedata::IsVertexChainKind(k);
  return t;
}();
// Kinds whose colour and width the frame does not write.
constexpr auto kOwnColour = [] {
  std::array<bool, 256> t{};
  for (int k : {5, 50, 51, 152, 153, 154, 155, 156, 157, 158, 159, 163, 164, 170, 171, 180}) t[static_cast<size_t>(k)] = true;
  return t;
}();

void Dispatch(const Element& el) {
  switch (el.E().Kind) {
    case 1: case 81: case 2: case 82: LineBranch(el); break;
    case 70: case 73: case 76: case 79: DimensionBranch(el); break;
    case 8: case 9: case 12: CurveBranch(el); break;
    case 3: case 63: case 103: case 105: RectangleBranch(el); break;
    case 4: case 64: case 104: case 106: RoundRectBranch(el); break;
    case 5: PointBranch(el); break;
    case 6: case 7: case 109: case 113: PolylineBranch(el); break;
    case 10: case 20: case 21: case 27: case 110: case 120: case 121: CircleBranch(el); break;
    case 15: case 19: case 22: case 23: case 24: case 25: case 26: case 28: case 29: case 32: case 151: case 160:
    case 166: case 167: case 168: case 169: case 119: case 124: case 125: ArcBranch(el); break;
    case 44: case 46: case 47: case 49: case 66: case 67: case 68: case 69: case 107: case 108: PolygonBranch(el); break;
    case 42: case 43: case 53: case 60: SolidBranch(el); break;
    case 45: case 65: ArrowBranch(el); break;
    case 54: case 61: CuboidBranch(el); break;
    case 50: case 51: TextBranch(el); break;
    case 152: case 153: case 154: case 155: case 156: case 157: case 158: case 159: case 163: case 164: case 165:
    case 170: case 171: case 180: FillBranch(el); break;
    default: break;  // OLE objects, auxiliary lines, images: nothing of the converter
  }
}

}  // namespace

int ChainLength(int s, int head) {
  const freedata::Store& st = freedata::FreeDataStore;
  const int count = st.ElementCount[static_cast<size_t>(s)];
  const int run = freedata::ChainRunLength(s, head, count);
  // A count that the rows do not bear out makes the chain unreadable.
  return run == st.At(s, head).Param2 ? run : 0;
}

void Curve(double x1, double y1, double x2, double y2, double x3, double y3) {
  std::string& o = Pdf.Content;
  const double v[6] = {x1, y1, x2, y2, x3, y3};
  for (int i = 0; i < 6; ++i) {
    if (i) o.push_back(' ');
    AppendFixed(o, v[i], 4, 2);
  }
  o += " c\n";
}

void Re(double x, double y, double w, double h, const char* paint) {
  std::string& o = Pdf.Content;
  const double v[4] = {x, y, w, h};
  for (int i = 0; i < 4; ++i) {
    if (i) o.push_back(' ');
    AppendFixed(o, v[i], 4, 2);
  }
  o += " re";
  if (*paint && *paint != ' ') o.push_back(' ');
  o += paint;
  o.push_back('\n');
}

void StrokeAlways(int32_t colour) { PdfInlineStroke(colour); }
void StrokeWhite() { PdfColorOperator(kWhite, "RG"); }
void FillAlways(int32_t colour) { PdfInlineFill(colour); }
int32_t LineColour(const Element& el) { return PdfOutputColor(el.s, el.index); }
int32_t FillColour(int64_t code) { return PdfResolveColor(code); }

void EdgeTicks(const Element& el, int32_t w, double xa, double ya, double xb, double yb, int count) {
  PdfLineTicks(w % 10, (w / 10) % 10, xa, ya, xb, yb, (w / 100) % 10, w / 10000, el.s, count);
}

void AxisLineTicks(const Element& el, int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
  const freedata::FreeDataElement& e = el.E();
  const int w7 = e.Param4;
  const int d0 = w7 % 10, d1 = (w7 / 10) % 10, d2 = (w7 / 100) % 10, d4 = w7 / 10000;
  const int every = std::max(1, 10 - d1);
  const double L = d0 * 100 * PdfScale();
  auto run = [&](double phi, int64_t a0, int64_t b0, bool flip, auto&& at) {
    const int64_t lo = std::min(a0, b0), hi = std::max(a0, b0);
    const double ang = (d2 - 5) * kPi / 18 + phi + (d4 + (flip ? 1 : 0)) * kPi;
    const double s = std::sin(ang) * L, c = std::cos(ang) * L;
    for (int64_t i = every; lo + 50 * i < hi; i += every) at(lo + 50 * i, s, c);
  };
  auto tick = [](double x, double y, double s, double c) { PdfSegment(x, y, x - s, y - c); };
  if (y1 == y2)
    run(0.0, e.X1, e.X2, e.Kind > 2 && x1 > x2, [&](int64_t x, double s, double c) { tick(PdfX(x), PdfY(y1), s, c); });
  if (x1 == x2)
    run(kPi / 2, e.Y1, e.Y2, e.Kind > 2 && y1 > y2,
        [&](int64_t y, double s, double c) { tick(PdfX(x1), PdfY(y), s, c); });
}

// One element through steps 10 to 12 of the walk.
void ConvertElement(int s, int i, int pass, const freedata::FreeDataElement& e, const std::string* text) {
  Element el;
  el.s = s;
  el.index = i;
  el.e = &e;
  el.pass = pass;
  el.text = text;
  const int k = e.Kind;
  if (!kOwnColour[static_cast<size_t>(k)]) {
    const int32_t c = PdfOutputColor(s, i);
    if (c != Pdf.CachedStroke) {
      PdfColorOperator(c, "RG");
      Pdf.CachedStroke = c;
    }
    if (e.WidthIndex != Pdf.CachedWidth) {
      AppendFixed(Pdf.Content, e.WidthIndex * 0.11, 1, 2);
      Pdf.Content += " w\n";
      Pdf.CachedWidth = e.WidthIndex;
    }
  }
  el.X1 = PdfX(e.X1);
  el.Y1 = PdfY(e.Y1);
  if (k == 1 || k == 81) {
    if (e.Y1 == e.Y2) {
      el.X2 = PdfX(int64_t{e.X2} + 1), el.Y2 = PdfY(e.Y2);
    } else {
      el.X2 = PdfX(e.X2), el.Y2 = PdfY(int64_t{e.Y2} + 1);
    }
  } else {
    el.X2 = PdfX(int64_t{e.X2} + 1), el.Y2 = PdfY(int64_t{e.Y2} + 1);
  }
  el.X3 = PdfX(e.Param1), el.Y3 = PdfY(e.Param2);
  el.X4 = PdfX(e.Param3), el.Y4 = PdfY(e.Param4);
  Dispatch(el);
}

// The six header and footer slots of the sheet, placed as the printer
// places them on its page (the same layout, in printer pixels, at the
// printer's own text size whatever the print ratio), inside the page's
// margins: the printable page keeps to the 18 points the sheet keeps on
// every side of the paper.
void HeaderFooter(int window) {
  const sheets::SurfaceDocument& doc = sheets::Doc(window);
  const sheets::HeaderFooterData& hf = doc.HeaderFooter;
  const printview::HeaderFooterMetrics m = printview::MetricsOf(hf, static_cast<int>(10 * PdfPrinterScale()));
  const double pt = PdfPrinterLength(1);  // points per printer pixel
  const int fitW = static_cast<int>((Pdf.PageWidth - 2 * kPdfMargin) / pt),
            fitH = static_cast<int>((Pdf.PageHeight - 2 * kPdfMargin) / pt);
  const int W = doc.PageWidth > 0 ? std::min(doc.PageWidth, fitW) : fitW;
  const int H = doc.PageHeight > 0 ? std::min(doc.PageHeight, fitH) : fitH;
  // The fields name the sheet being exported, of this window.
  struct Keep {
    int surface = sheets::Surfaces.CurrentSurface, sheet = printjob::Job.OutputSheetIndex;
    ~Keep() {
      sheets::Surfaces.CurrentSurface = surface;
      printjob::Job.OutputSheetIndex = sheet;
    }
  } keep;
  sheets::Surfaces.CurrentSurface = window;
  printjob::Job.OutputSheetIndex = doc.SheetTabIndex;
  const double size = m.h * pt;
  // The printer's slot font: the character height as its cell, and half of
  // it as its average width, which stretches the face's natural width.
  const double em = PdfEmOfCell(hf.FontCode, size);
  const double stretch = PdfStretchOfWidth(hf.FontCode, em, m.h / 2 * pt);
  // TextOut places a character by the top of its cell; the baseline lies
  // the faces' ascent (859 of an em of 1000) below it.
  const double ascent = 0.859 * size;
  bool begun = false;
  std::string& o = Pdf.Content;
  printview::LayOutHeaderFooter(hf, 6, W, H, m, [&](int x, int y, std::string_view ch) {
    if (ch == " ") return;  // a blank shows nothing on paper either
    if (!begun) {
      o += "BT\n";
      PdfSetFillColor(FillColour(hf.Color));
      o += "/F";
      AppendInt(o, PdfFontSlotOf(hf.FontCode));
      o.push_back(' ');
      AppendFixed(o, em, 5, 2);
      o += " Tf\n0 Tc 0 Tw\n";
      // Bold as the printer writes the slots.
      if (hf.Bold == 1) PdfBoldBegin(em);
      begun = true;
    }
    // Italic as the printer writes the slots.
    AppendFixed(o, stretch, 1, 3);
    if (hf.Italic == 1) {
      o += " 0 ";
      AppendFixed(o, kPdfItalicSlant, 1, 3);
      o += " 1 ";
    } else {
      o += " 0 0 1 ";
    }
    AppendFixed(o, PdfPrinterX(x), 1, 2);
    o.push_back(' ');
    AppendFixed(o, PdfPrinterY(y) - ascent, 1, 2);
    o += " Tm\n";
    PdfShowTextChars(ch);
  });
  if (!begun) return;
  PdfBoldEnd();
  o += "ET\n";
}

}  // namespace sheet

void PdfConvertSheet(int window, int pass) {
  using namespace sheet;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !sheets::ValidSurface(window)) return;
  if (pass == 0 && Pdf.TempTextBase > 0) {
    // The table writer's cell texts with formatting codes, as paragraph
    // texts in the middle of pass 2: no prologue, the pass's state kept.
    for (const PdfTempText& t : Pdf.TempTexts) ConvertElement(window, 0, 0, t.Element, &t.Text);
    return;
  }
  Pdf.Surface = window;
  PdfBeginPass();
  Sheet = SheetState{};
  freerender::Render.FilledArrowFlag = 0;
  const sheets::SurfaceDocument& doc = sheets::Doc(window);
  const int count = std::min(st.ElementCount[static_cast<size_t>(window)], st.MaxFreeData + 1);
  if (PdfProgressRange) PdfProgressRange(count - 1);
  const int step = std::max(1, (count - 1) / 100);
  int nextMark = 1;
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(window, i);
    if (e.State < 0) continue;
    if (i >= nextMark && PdfProgressPosition) {
      PdfProgressPosition(i);
      nextMark = i + step;
    }
    const int k = e.Kind;
    if (pass == 1 && !kFirstPass[static_cast<size_t>(k)]) continue;
    if (pass == 2 && kFirstPass[static_cast<size_t>(k)]) continue;
    if (doc.LayerVisible[e.Layer] == 0) continue;
    if (kChain[static_cast<size_t>(k)] && e.Param1 != 1) continue;
    if (k > 180) continue;
    ConvertElement(window, i, pass, e, nullptr);
    PdfContentFlush();
  }
  if (pass != 1) HeaderFooter(window);
}

void InstallPdfSheetConverter() { PdfEmitSheetContent = PdfConvertSheet; }

}  // namespace pdf
