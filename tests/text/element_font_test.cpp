// The font of a text element made current on an output canvas (printer,
// print view, metafile): weight, italic and face from the element and the
// run marks, and which canvas receives it.
#include "text_fixture.h"

#include "parts/part_draw.h"
#include "model/font_codes.h"

namespace {

using namespace texttest;

// The tests register canvases that live on their own stack, so the global pointers must be cleared
// before another test can draw through them.
class ElementFont : public TextTest {
 protected:
  void TearDown() override {
    parts::TargetCanvases.PrintView = parts::TargetCanvases.Printer = parts::TargetCanvases.Metafile = nullptr;
    TextTest::TearDown();
  }
};

// Runs one element per row through the print view, device 7, and compares every field of the font
// that arrives there.
TEST_F(ElementFont, StyleWordAngleAndMarksMakeTheFont) {
  struct Case {
    const char* name;
    int style, angle;
    text::RunFlags marks;
    int markFace;
    int weight;
    bool italic, underline, strikeOut;
    int escapement, face;
  };
  // In the style word the tens digit is the weight and the hundreds digit italic: 110 gives 700
  // and italic. Weight digit 0 means 400, 1 means 700, and another digit is handed on unchanged,
  // so 20 gives weight 2. The angle is in degrees and the escapement in tenths, so 90 becomes 900.
  // Marks add to a plain style; the fifth flag makes the run's face code count.
  const std::vector<Case> cases = {
      {"plain", 0, 0, {}, -1, 400, false, false, false, 0, 96},
      {"bold italic digits", 110, 0, {}, -1, 700, true, false, false, 0, 96},
      {"weight digit passes through", 20, 0, {}, -1, 2, false, false, false, 0, 96},
      {"upwards", 0, 90, {}, -1, 400, false, false, false, 900, 96},
      {"marks", 0, 0, {true, true, true, true, false}, -1, 700, true, true, true, 0, 96},
      {"face mark", 0, 0, {false, false, false, false, true}, 12, 400, false, false, false, 0, 12},
  };
  gdi::ImageCanvas view(50, 50);
  parts::TargetCanvases.PrintView = &view;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    freedata::FreeDataElement& e = AddText(S("字"));
    e.Param2 = 40;  // the element's own face, overridden by a face mark
    // The face mark row alone keeps 40, so its expected 12 has to come from the mark and not from
    // the element.
    if (k.face == 96) e.Param2 = 96;
    e.Param5 = k.style;
    e.LineStyle = k.angle;
    text::FreeText.RunOverrides = k.marks;
    text::FreeText.RunFaceCode = k.markFace;
    // Set back to solid for each row, so that the clear brush checked below is the work of this
    // call and not left from the row before.
    view.SetBrushStyle(gdi::BrushStyle::Solid);
    text::SelectTextElementFont(1, 1, 7, 0x0000FF, 33, 0);
    const gdi::Font& f = view.GetFont();
    EXPECT_EQ(f, text::FreeText.TextLogFont);
    EXPECT_EQ(f.height, 33);
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.weight, k.weight);
    EXPECT_EQ(f.italic, k.italic);
    EXPECT_EQ(f.underline, k.underline);
    EXPECT_EQ(f.strikeOut, k.strikeOut);
    EXPECT_EQ(f.escapement, k.escapement);
    EXPECT_EQ(f.face, text::FontNameFromCode(k.face));
    EXPECT_EQ(view.TextColor(), 0x0000FFu);
    EXPECT_EQ(view.GetBrush().style, gdi::BrushStyle::Clear);
  }
}

// Devices 6, 7 and 10 each reach one canvas. Devices 12 and 1 reach none of them, yet the shared
// font description is still filled in.
TEST_F(ElementFont, EachDeviceItsOwnCanvasAndOthersOnlyTheDescription) {
  AddText(S("字")).Param5 = 10;
  gdi::ImageCanvas printer(10, 10), view(10, 10), meta(10, 10);
  parts::TargetCanvases.Printer = &printer;
  parts::TargetCanvases.PrintView = &view;
  parts::TargetCanvases.Metafile = &meta;
  const gdi::Font untouched = view.GetFont();
  struct Case {
    int device;
    gdi::ImageCanvas* reached;
  };
  for (const Case& k : {Case{6, &printer}, Case{7, &view}, Case{10, &meta}, Case{12, nullptr}, Case{1, nullptr}}) {
    SCOPED_TRACE(k.device);
    // Both the canvases and the description are reset for each device; otherwise a font left by
    // the previous one would pass for a new one.
    for (gdi::ImageCanvas* c : {&printer, &view, &meta}) c->SetFont(untouched);
    text::FreeText.TextLogFont = gdi::Font{};
    text::SelectTextElementFont(1, 1, k.device, 0, 20, 7);
    EXPECT_EQ(text::FreeText.TextLogFont.height, 20);
    EXPECT_EQ(text::FreeText.TextLogFont.width, 7);
    // Bold comes from the tens digit of the style 10 set at the top.
    EXPECT_EQ(text::FreeText.TextLogFont.weight, 700);
    // Exactly the reached canvas may differ from the untouched font; with nullptr all three must
    // still equal it.
    for (gdi::ImageCanvas* c : {&printer, &view, &meta})
      EXPECT_EQ(c->GetFont() == untouched, c != k.reached);
  }
  // The sheet window is never the target of this routine.
  EXPECT_TRUE(rec.Log().calls.empty());
}

TEST_F(ElementFont, TextWrittenAfterwardsShowsOnThePrintView) {
  AddText(S("字"));
  gdi::ImageCanvas view(60, 60);
  parts::TargetCanvases.PrintView = &view;
  text::SelectTextElementFont(1, 1, 7, 0x0000FF, 40, 0);
  view.TextOut(5, 5, S("字"));
  // Counts pure red pixels. The bound is loose because the exact number depends on how the
  // installed font draws the glyph.
  int red = 0;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 60; ++y) red += view.GetPixel(x, y) == 0x0000FFu;
  EXPECT_GT(red, 30);  // glyph strokes, no background box
  // This point lies above and left of the text origin (5, 5), so it has to keep the white of the
  // new image.
  EXPECT_EQ(view.GetPixel(2, 2), 0xFFFFFFu);
}

}  // namespace
