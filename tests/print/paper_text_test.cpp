// Paragraph texts on paper, the printer and the print view: what each writes
// where, in which font, for texts whose markup runs cross line ends, whose
// lines mix full- and half-width characters, and in vertical writing. The
// two devices share the layout; the cases name what they do differently.
#include "preview_fixture.h"

#include "model/text_table.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"

#include <sstream>

namespace {

using namespace previewtest;

enum Device { kPrinter = 1, kPreview = 2, kBoth = 3 };

struct Case {
  const char* what;
  Device device;
  std::string text;
  int32_t style;
  std::vector<std::string> writes;
};

class PaperText : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    if (freedata::TextTable.text.empty()) freedata::InitTextTable();
    freedata::TextTable.At(1, 1).clear();
    printrender::PrintPens = printrender::PrintPenSettings{};
    printrender::PrintPens.PrinterDpi = 300;
    sheets::Surfaces.PrinterScale = 1000;
    // One printer pixel every ten sheet units, as one preview pixel.
    parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 1000;
  }
  // Text at (1000, 1000), size word 1300: 78 pixels high, lines 78 apart, on both devices.
  freedata::FreeDataElement& AddText(const std::string& text, int32_t style = 0, int32_t word7 = 2,
                                     int32_t size = 1300) {
    freedata::FreeDataElement& e = Add(51, 1000, 1000, 3000, 2000, kRed);
    e.Param1 = 1;
    e.Param2 = 96;
    e.Param3 = size;
    e.Param4 = word7;
    e.Param5 = style;
    e.WidthIndex = 0;
    freedata::TextTable.At(1, 1) = text;
    freedata::TextTable.Used(1, 1) = 1;
    return e;
  }
  // Draws element 1 on one device into a fresh recording.
  void DrawOn(Device d) {
    recorder_ = std::make_unique<gdi::RecordingCanvas>(400, 300);
    Leave(*recorder_);
    if (d == kPrinter) {
      parts::TargetCanvases.Printer = recorder_.get();
      printrender::BeginPrinterPage(1);
      printrender::DrawFreeElementPrinter(1, 1);
      parts::TargetCanvases.Printer = nullptr;
    } else {
      parts::TargetCanvases.PrintView = recorder_.get();
      printrender::DrawFreeElementPreview(1, 1);
    }
  }
  // Every write as "x,y height/width[ bold][ e<escapement>][ #colour][ face]:text"
  // (the text as UTF-8); the colour only when it is not the element's red,
  // the face only when it is not the element's own.
  std::vector<std::string> Writes() const {
    std::vector<std::string> out;
    const std::string elementFace = "ＭＳ ゴシック";
    std::string face, font;
    gdi::ColorRef colour = kRed;
    for (const gdi::RecordedCall& c : recorder_->Log().calls) {
      if (c.name == "Font") {
        const size_t q = c.text.rfind('"');
        face = c.text.substr(1, q - 1);
        std::istringstream fields(c.text.substr(q + 1));
        int height = 0, width = 0, escapement = 0, weight = 0;
        fields >> height >> width >> escapement >> weight;
        font = std::to_string(height) + "/" + std::to_string(width);
        if (weight == 700) font += " bold";
        if (escapement != 0) font += " e" + std::to_string(escapement);
      }
      if (c.name == "TextColor") colour = static_cast<gdi::ColorRef>(std::stoul(c.text, nullptr, 16));
      if (c.name == "TextOut") {
        std::string t = c.text;
        if (t.size() >= 2 && t.front() == '"') t = t.substr(1, t.size() - 2);
        std::ostringstream w;
        w << c.args[0] << ',' << c.args[1] << ' ' << font;
        if (colour != kRed) w << " #" << std::hex << colour;
        if (face != elementFace) w << ' ' << face;
        out.push_back(w.str() + ":" + t);
      }
    }
    return out;
  }
  // Each case on the devices it names.
  void Check(const std::vector<Case>& cases) {
    for (const Case& k : cases)
      for (Device d : {kPrinter, kPreview}) {
        if (!(k.device & d)) continue;
        SCOPED_TRACE(std::string(k.what) + (d == kPrinter ? " (printer)" : " (print view)"));
        SetUp();
        AddText(k.text, k.style);
        DrawOn(d);
        EXPECT_EQ(Writes(), k.writes);
      }
  }
};

// Full-width characters as the text table holds them (Shift-JIS): 全 あ い う え.
const std::string kZen = "\x91\x53", kA = "\x82\xa0", kI = "\x82\xa2", kU = "\x82\xa4", kE = "\x82\xa6";

// Horizontal fixed pitch: half-width cells 39 apart, lines 78 apart. On paper
// nothing ends with a line: a run, its size, the font and a tag's flags go
// on into the next one.
TEST_F(PaperText, RunsSizesAndFontsRunOnAcrossLines) {
  Check({
      {"a run crossing the line end stays open", kBoth, "A^B^BC\r\nD^E", 0,
       {"100,100 78/0:A", "139,100 78/0 bold:B", "178,100 78/0 bold:C", "100,178 78/0 bold:D",
        "139,178 78/0:E"}},
      // S20: 84 pixels, 21 to the left and 6 up; its end gives the 21 back.
      // The next run has no size letter and keeps the 84.
      {"the run size carries to the next run", kBoth, "^S20^A^^B^C^", 0,
       {"121,94 84/0:A", "181,100 84/0 bold:C"}},
      // Width ratio 7: the full font is 78 x 7 div 14 div 2 = 19 wide. A
      // later line that starts half-width goes on in the half font.
      {"a later line starts in the font the last one left", kBoth, "A\r\nB" + kZen, 7000,
       {"100,100 78/0:A", "100,178 78/0:B", "139,178 78/19:全"}},
      // A caret is a half-width byte for the font switch, also inside a
      // run, so the full-width character after the run gets its font again.
      {"full font again after a run", kBoth, kZen + "^B^x^" + kZen, 7000,
       {"100,100 78/19:全", "138,100 78/0 bold:x", "177,100 78/19:全"}},
      // The tag's B is left set and reaches the next run font, C1 (blue).
      {"an unclosed tag on the printer", kPrinter, "ab^B\r\nc^C1^d^", 0,
       {"100,100 78/0:a", "139,100 78/0:b", "100,178 78/0:c", "139,178 78/0 bold #ff0000:d"}},
      {"an unclosed tag on the print view writes its last byte", kPreview, "ab^B\r\nc^C1^d^", 0,
       {"100,100 78/0:a", "139,100 78/0:b", "178,100 78/0:B", "100,178 78/0:c",
        "139,178 78/0 bold #ff0000:d"}},
  });
}

TEST_F(PaperText, MarkLettersOnPaper) {
  Check({
      // F7 to F9 are the default face, not the face of an earlier F. A
      // character after a leading mark is one cell in.
      {"F7 is the default face", kBoth, "^F1^a^^F7^b^", 0,
       {"139,100 78/0 ＭＳ 明朝:a", "178,100 78/0:b"}},
      // A non-digit after F that is C is read as the C letter.
      {"F before C", kBoth, "^FC1^a^", 0, {"139,100 78/0 #ff0000:a"}},
      // S20 then C03: the print view's closing correction reads 03 (3 x 84
      // div 80 = 3), the printer's the size 20 (21).
      {"the print view corrects by the digits last read", kPreview, "^S20C03^A^B", 0,
       {"121,94 84/0 #ff00ff:A", "163,100 78/0:B"}},
      {"the printer corrects by the run size", kPrinter, "^S20C03^A^B", 0,
       {"121,94 84/0 #ff00ff:A", "181,100 78/0:B"}},
  });
}

// Vertical writing, style 1: columns 78 wide and 10 apart (line pitch 2),
// cells 78 high, from the right edge at x 100.
TEST_F(PaperText, VerticalWritingOnPaper) {
  Check({
      // Half-width characters too in the full font, here of width ratio 7
      // (78 x 7 div 14 div 2 = 19 wide).
      {"every character in the full font", kBoth, kA + "A\r\n" + kI, 7001,
       {"22,100 78/19:あ", "22,178 78/19:A", "-66,100 78/19:い"}},
      // The run's colour and bold serve only the run font; each character
      // makes its own from the element.
      {"run letters change nothing drawn", kBoth, "^C1B^" + kA + "^" + kI, 1,
       {"22,100 78/0:あ", "22,178 78/0:い"}},
      // P moves the column half a cell right and a cell up; the next
      // column starts from the text's own right edge, at the P's top.
      {"a P mark's shift ends with its column", kBoth, "^P^" + kA + "\r\n" + kI, 1,
       {"61,22 78/0:あ", "-66,100 78/0:い"}},
      // After い, D lifts the column a cell; う covers い. The printer takes
      // the P back again at that run's end, the print view only once.
      {"a P mark on the printer", kPrinter, "^P^" + kA + "^" + kI + "^D^" + kU + "^" + kE, 1,
       {"61,22 78/0:あ", "22,100 78/0:い", "22,100 78/0:う", "22,256 78/0:え"}},
      {"a P mark on the print view", kPreview, "^P^" + kA + "^" + kI + "^D^" + kU + "^" + kE, 1,
       {"61,22 78/0:あ", "22,100 78/0:い", "22,100 78/0:う", "22,178 78/0:え"}},
  });
}

// The printer's own order of steps: the size is scaled by the ratio before
// the printer factor, the line pitch goes down in Y, a size mark's rise in X.
TEST_F(PaperText, PrinterScaleSteps) {
  struct Scale {
    const char* what;
    int32_t fx, fy, size;
    std::string text;
    std::vector<std::string> writes;
  };
  const std::vector<Scale> cases = {
      // 1399 x 60 div 100 = 839 units, then x 9999 div 10000: 838 pixels.
      {"size truncated in sheet units first", 9999, 9999, 1399, "A\r\nB", {"999,999 838/0:A", "999,1838 838/0:B"}},
      // The line pitch from the Y factor: 156 pixels with Y twice X.
      {"line pitch in Y", 1000, 2000, 1300, "A\r\nB", {"100,200 78/0:A", "100,356 78/0:B"}},
      // S20's rise of 108 size units: 6 pixels across, not 12 down.
      {"size mark rise in X", 1000, 2000, 1300, "^S20^A^", {"121,194 84/0:A"}},
  };
  for (const Scale& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    parts::PrintMapping.PrinterFactorX = k.fx;
    parts::PrintMapping.PrinterFactorY = k.fy;
    AddText(k.text, 0, 2, k.size);
    DrawOn(kPrinter);
    EXPECT_EQ(Writes(), k.writes);
  }
}

}  // namespace
