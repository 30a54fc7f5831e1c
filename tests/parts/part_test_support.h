/*
 * Replaces every output of part drawing with something a test can read back as text or records.
 * SetUp resets the global drawing state and points the canvas table and the two writer pointers at
 * members of the fixture, so whatever a test draws ends up in that fixture. Canvas calls are then
 * read through the log filters, export calls through the writer's list and exploded parts through
 * the element store. Since the state is global, a derived fixture that overrides SetUp has to run
 * this one before its own settings, and TearDown has to run while the members still exist.
 */
#pragma once
// A clean part-drawing state for each test: sheet window 1 at a chosen
// zoom drawing into a RecordingCanvas, the element store allocated for the
// explode target, and writers that log the DXF and PDF calls.
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/block_state.h"
#include "model/element_constructors.h"
#include "model/element_store.h"
#include "parts/custom_parts.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "parts/part_writers.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "model/surface_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace parttest {

// Logs every writer call as "Name a,b,c".
class LogWriter : public parts::DxfPartWriter, public parts::PdfPartWriter {
 public:
  // DXF and PDF calls share this list in call order, so back() is the latest export call of either
  // format.
  std::vector<std::string> calls;
  // Values are printed in decimal, colours included: a red line appears as "DxfBlockLine
  // 600,600,700,600,255,0", not with 0x0000FF. An empty list gives the bare name.
  void Log(const char* name, std::initializer_list<int> v) {
    std::string s = name;
    bool first = true;
    for (int x : v) {
      s += first ? " " : ",";
      s += std::to_string(x);
      first = false;
    }
    calls.push_back(s);
  }
  void DxfBlockLine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col, int lt) override {
    Log("DxfBlockLine", {a, b, c, d, col, lt});
  }
  void DxfBlockCircle(int32_t a, int32_t b, int32_t r, int32_t col, int lt) override {
    Log("DxfBlockCircle", {a, b, r, col, lt});
  }
  void DxfBlockFilledCircle(int32_t a, int32_t b, int32_t r, int32_t col, int lt) override {
    Log("DxfBlockFilledCircle", {a, b, r, col, lt});
  }
  void DxfBlockSolid(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t col, int lt) override {
    Log("DxfBlockSolid", {a, b, c, d, e, f, col, lt});
  }
  void DxfBlockFilledQuad(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                          int32_t col, int lt) override {
    Log("DxfBlockFilledQuad", {a, b, c, d, e, f, g, h, col, lt});
  }
  void DxfBlockFilledRect(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col) override {
    Log("DxfBlockFilledRect", {a, b, c, d, col});
  }
  void DxfBlockArc(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h, int32_t col,
                   int lt, int x) override {
    Log("DxfBlockArc", {a, b, c, d, e, f, g, h, col, lt, x});
  }
  void DxfBlockText(int32_t x, int32_t y, const char* text, int length) override {
    // Only the length and the first byte are logged, so text must have at least one readable byte.
    // The cast keeps a lead byte such as 130 from showing as -126 where char is signed.
    Log("DxfBlockText", {x, y, length, static_cast<unsigned char>(text[0])});
  }
  void PdfLine(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col, int w) override {
    Log("PdfLine", {a, b, c, d, col, w});
  }
  void PdfDashedHVLine(int32_t a, int32_t b, int32_t c, int32_t d, int st, int32_t col, int w) override {
    Log("PdfDashedHVLine", {a, b, c, d, st, col, w});
  }
  void PdfFilledTriangle(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t col) override {
    Log("PdfFilledTriangle", {a, b, c, d, e, f, col});
  }
  void PdfFilledQuad(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                     int32_t col) override {
    Log("PdfFilledQuad", {a, b, c, d, e, f, g, h, col});
  }
  void PdfFilledOutlinedPolygon(const int32_t p[14], int32_t fill, int32_t stroke, int w, int filled, int n) override {
    // Only the first two points are logged; a difference in a later vertex does not show in this
    // line.
    Log("PdfFilledOutlinedPolygon", {p[0], p[1], p[2], p[3], fill, stroke, w, filled, n});
  }
  void PdfRectOutline(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col, int w) override {
    Log("PdfRectOutline", {a, b, c, d, col, w});
  }
  void PdfFilledRect(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col) override {
    Log("PdfFilledRect", {a, b, c, d, col});
  }
  void PdfFilledOutlinedRect(int32_t a, int32_t b, int32_t c, int32_t d, int32_t f, int32_t o, int w) override {
    Log("PdfFilledOutlinedRect", {a, b, c, d, f, o, w});
  }
  void PdfRoundRect(int32_t a, int32_t b, int32_t c, int32_t d, int32_t cw, int32_t ch, int32_t f, int32_t col, int w,
                    int m) override {
    Log("PdfRoundRect", {a, b, c, d, cw, ch, f, col, w, m});
  }
  void PdfCircleOutline(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col, int w) override {
    Log("PdfCircleOutline", {a, b, c, d, col, w});
  }
  void PdfFilledCircle(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col) override {
    Log("PdfFilledCircle", {a, b, c, d, col});
  }
  void PdfEllipseOutline(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col, int w) override {
    Log("PdfEllipseOutline", {a, b, c, d, col, w});
  }
  void PdfFilledEllipse(int32_t a, int32_t b, int32_t c, int32_t d, int32_t col) override {
    Log("PdfFilledEllipse", {a, b, c, d, col});
  }
  void PdfArc(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h, int32_t col,
              int w) override {
    Log("PdfArc", {a, b, c, d, e, f, g, h, col, w});
  }
  void PdfPie(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
              int32_t col) override {
    Log("PdfPie", {a, b, c, d, e, f, g, h, col});
  }
  void PdfChord(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                int32_t col) override {
    Log("PdfChord", {a, b, c, d, e, f, g, h, col});
  }
  void PdfSymbolText(int32_t x, int32_t y, int32_t w, int32_t h, int angle, int font, int32_t col, int lead,
                     int ch) override {
    Log("PdfSymbolText", {x, y, w, h, angle, font, col, lead, ch});
  }
  void PdfSpline(const int32_t p[18], int32_t col, int w, int n) override {
    // As with the polygon, the log holds the first two points and the count, not the whole curve.
    Log("PdfSpline", {p[0], p[1], p[2], p[3], col, w, n});
  }
  void PdfFilledOutlinedQuad(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                             int32_t fill, int32_t stroke, int w) override {
    Log("PdfFilledOutlinedQuad", {a, b, c, d, e, f, g, h, fill, stroke, w});
  }
  void PdfFilledOutlinedCircle(int32_t a, int32_t b, int32_t c, int32_t d, int32_t f, int32_t s, int w) override {
    Log("PdfFilledOutlinedCircle", {a, b, c, d, f, s, w});
  }
  void PdfFilledOutlinedEllipse(int32_t a, int32_t b, int32_t c, int32_t d, int32_t f, int32_t s, int w) override {
    Log("PdfFilledOutlinedEllipse", {a, b, c, d, f, s, w});
  }
};

// Every call of a log whose name is `name`, as "Name a,b,...".
inline std::vector<std::string> CallsNamed(const gdi::CallLog& log, std::string_view name) {
  // The name must match exactly and call order is kept. With no match the result is empty, so
  // check it before using front() or back() if the call may not have happened.
  std::vector<std::string> out;
  for (const gdi::RecordedCall& c : log.calls)
    if (c.name == name) out.push_back(c.Line());
  return out;
}

// Everything except the state entries (Pen, Brush, Bk, FillMode, Font ...).
inline std::vector<std::string> Figures(const gdi::CallLog& log) {
  // This works by exclusion: a new kind of state entry counts as a figure until its name is added
  // here.
  std::vector<std::string> out;
  for (const gdi::RecordedCall& c : log.calls)
    if (c.name != "Pen" && c.name != "Brush" && c.name != "Bk" && c.name != "FillMode" && c.name != "Font" &&
        c.name != "TextColor" && c.name != "CharExtra")
      out.push_back(c.Line());
  return out;
}

// The image surface draws (it may still be a stub on an early build).
inline bool ImageCanvasDraws() {
  // The three bytes of the probe colour differ, so a surface that swaps red and blue fails as well
  // as one that draws nothing.
  gdi::ImageCanvas probe(4, 4);
  probe.SetPixel(1, 1, 0x123456);
  return probe.GetPixel(1, 1) == 0x123456u;
}
// GTEST_SKIP returns from the enclosing function, so this belongs directly in the test body;
// inside a helper it would leave only the helper.
#define SKIP_WITHOUT_IMAGE_CANVAS() \
  if (!parttest::ImageCanvasDraws()) GTEST_SKIP() << "the image canvas does not draw yet"

// The box "left,top-right,bottom" of the pixels in colour c.
inline std::string InkBox(const gdi::Canvas& img, gdi::ColorRef c) {
  // The minima start above and the maxima below any real pixel, so the first hit sets all four.
  // Both corners are inclusive: a single pixel at (3, 4) gives "3,4-3,4". If the colour is absent
  // the start values come out, "1073741824,1073741824--1,-1".
  int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.GetPixel(x, y) == c) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
      }
  return std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(r) + "," + std::to_string(b);
}

// How much of the canvas state Fresh() puts back before a drawing.
enum class FreshState {
  PenAndBrush,  // pen and brush only
  All,          // and the background, font, text colour and character spacing
};

// The global tables hold plain addresses of these members, so only one fixture object may be set
// up at a time.
class PartsTest : public ::testing::Test {
 protected:
  explicit PartsTest(FreshState fresh = FreshState::PenAndBrush) : fresh_(fresh) {}

  gdi::RecordingCanvas canvas;
  gdi::RecordingCanvas printer;
  gdi::RecordingCanvas preview;
  gdi::RecordingCanvas partsBox;
  LogWriter writer;

  void SetUp() override {
    parts::Parts = parts::PartDrawState{};
    parts::PrintMapping = parts::PrintMappingState{};
    parts::BlockTool = parts::BlockToolInputs{};
    // Only this field of BlockMode is put back; a test that changes another one must restore it
    // itself.
    block::BlockMode.BlockToolMode = 0;
    parts::TargetCanvases = parts::TargetCanvasTable{};
    parts::TargetCanvases.Sheet[1] = &canvas;
    parts::TargetCanvases.Printer = &printer;
    parts::TargetCanvases.PrintView = &preview;
    parts::TargetCanvases.PartsBox = &partsBox;
    parts::DxfWriter = &writer;
    parts::PdfWriter = &writer;
    app::Live = app::LiveSettings{};
    app::Environment = app::EnvironmentSettings{};
    // Surfaces from 5 up get divisor 1, so the preview, explode and export surfaces work in
    // unscaled sheet units.
    for (int s = 0; s <= sheets::kLastViewSurface; ++s) {
      sheets::View(s) = sheets::SheetView{};
      if (s >= 5) sheets::View(s).ZoomDivisor = 1;
    }
    // Must come before the line colours of surface 1 are set below, as it wipes them.
    for (int s = 0; s <= sheets::SurfaceCount; ++s) sheets::Doc(s) = sheets::SurfaceDocument{};
    // One part unit is ten sheet units and the part centre lies at 600, so the part point (10, 20)
    // is (700, 800) in sheet units and pixel (70, 80) here.
    sheets::View(1).ZoomDivisor = 10;
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).MainLineColor = 0x0000FF;   // red main line
    sheets::Doc(1).SubLineColor = -0x008000;   // green sub line, kept negated
    // The two widths differ so that the width of an exploded element tells a main line from a sub
    // line.
    app::Live.MainLineWidth = 4;
    app::Live.SubLineWidth = 2;
    app::Live.SheetBackgroundColor = 0xFFFFFF;
    // The store is allocated once and kept for later tests; only its counts are reset.
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    // A count of 1 means empty, since elements are numbered from 1: Elements() gives 0 after this.
    for (int s = 1; s <= 6; ++s) freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
    // Exploded elements land on surface 1, the one Element() and Elements() read.
    freedata::FreeDataStore.ReceivingSurface = 1;
    freedata::Constructors = freedata::ConstructorState{};
    parts::UserParts = parts::UserPartTables{};
  }
  // Drops the addresses before the fixture is destroyed, including that of a local image canvas a
  // test has put in the table. parts::Hook is not covered, so a test that sets a hook clears it
  // itself.
  void TearDown() override {
    parts::TargetCanvases = parts::TargetCanvasTable{};
    parts::DxfWriter = nullptr;
    parts::PdfWriter = nullptr;
  }

  // Explode set-up: surface 8 at divisor 1, the cell's corner at (x, y).
  void Explode(int originX = 0, int originY = 0) {
    // Orientation and stored elements are left alone. With Explode(1200, 2400), a line from part
    // point (-60, 0) to (60, 0) runs from x 1200 + 0 to 1200 + 1200 = 2400, at y 2400 + 600 =
    // 3000.
    sheets::CurrentSurface() = 8;
    parts::Parts.PartTransform.OriginX = originX;
    parts::Parts.PartTransform.OriginY = originY;
  }
  const freedata::FreeDataElement& Element(int i) const { return freedata::FreeDataStore.At(1, i); }
  int Elements() const { return freedata::FreeDataStore.Count(1); }

  // Forgets the log and puts the canvas state back, so that two drawings
  // that make the same calls give the same log.
  void Fresh() {
    canvas.Clear();
    canvas.SetPen(gdi::Pen{});
    canvas.SetBrush(gdi::Brush{});
    // In the default mode the font, background and text settings stay as the last drawing left
    // them, so comparing drawings that change them needs FreshState::All.
    if (fresh_ != FreshState::All) return;
    // These are the values a new GDI device context starts with.
    canvas.SetBkMode(gdi::BkMode::Opaque);
    canvas.SetBkColor(0xFFFFFF);
    canvas.SetFont(gdi::Font{});
    canvas.SetTextColor(0);
    canvas.SetTextCharacterExtra(0);
  }
  template <class F>
  gdi::CallLog ByHand(F&& f) {
    // The log is returned by value, so the expected calls survive the next Fresh() and can be
    // compared with a second drawing. Only what f draws on canvas is captured.
    Fresh();
    f();
    return canvas.Log();
  }

 private:
  FreshState fresh_;
};

}  // namespace parttest
