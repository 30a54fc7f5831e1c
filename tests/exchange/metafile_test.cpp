// The metafile writer: records byte for byte as the public WMF format
// lays them out, 16-bit coordinates held rather than wrapped, clips applied
// to the records, and the selection drawn into a metafile that an
// independent reader (wmf2gd) renders like the canvas replay does; the
// selection-to-metafile command's file, clipboard and refusals.
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "model/free_edit_state.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/free_mode_state.h"
#include "model/table_model.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/metafile_canvas.h"
#include "platform/sjis.h"
#include "support/test_env.h"
#include "undo/undo_fixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QBuffer>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray Hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

TEST(MetafileRecords, OneRedLineByteForByte) {
  gdi::MetafileCanvas c(100, 50);
  c.SetPenColor(0x0000FF);
  c.SetPenWidth(2);
  c.MoveTo(10, 20);
  c.LineTo(90, 40);
  const QByteArray wmf = c.Wmf();
  const QByteArray expected =
      // placeable: key, handle 0, box 0,0,100,50, 96 per inch, reserved, checksum
      Hex("d7cdc69a 0000 0000 0000 6400 3200 6000 00000000") +
      // checksum: XOR of the ten words before it
      Hex("0000") +
      // header: memory, 9 words, version 3.0, 56 words with the header, 1 object, largest record 8, no members
      Hex("0100 0900 0003 38000000 0100 08000000 0000") +
      Hex("04000000 0301 0800") +            // SetMapMode anisotropic
      Hex("05000000 0b02 0000 0000") +       // SetWindowOrg 0,0
      Hex("05000000 0c02 3200 6400") +       // SetWindowExt 50,100
      Hex("05000000 2e01 0000 0000") +       // SetTextAlign top left
      Hex("08000000 fa02 0000 0200 0000 ff000000") +  // CreatePenIndirect solid 2 red
      Hex("04000000 2d01 0000") +            // SelectObject 0
      Hex("05000000 0401 0d00 0000") +       // SetROP2 copy pen
      Hex("08000000 2503 0200 0a00 1400 5a00 2800") +  // Polyline 10,20 90,40
      Hex("03000000 0000");                  // EOF
  // The checksum of this box.
  QByteArray withSum = expected;
  uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(static_cast<uint8_t>(withSum[i]) | static_cast<uint8_t>(withSum[i + 1]) << 8);
  withSum[20] = static_cast<char>(sum & 0xFF);
  withSum[21] = static_cast<char>(sum >> 8);
  EXPECT_EQ(wmf.toHex(' ').toStdString(), withSum.toHex(' ').toStdString());
}

// A text's font record names the Shift-JIS character set (128) beside the
// CP932 face name and text: readers decode a text by its font's character
// set, and with the default set (1) they show CP932 as Western letters.
TEST(MetafileRecords, ATextNamesTheShiftJisCharacterSetByteForByte) {
  gdi::MetafileCanvas c(100, 50);
  gdi::Font f{sjis::FromUtf8("ＭＳ ゴシック"), -24};
  ASSERT_EQ(f.charset, 1);  // the default set, as every text of the program makes its font
  c.SetFont(f);
  c.SetTextColor(0);
  c.SetBkMode(gdi::BkMode::Transparent);
  c.TextOut(10, 20, sjis::FromUtf8("変"));
  const QByteArray records = c.Wmf().mid(22 + 18);
  const QByteArray expected =
      Hex("04000000 0301 0800") +       // SetMapMode anisotropic
      Hex("05000000 0b02 0000 0000") +  // SetWindowOrg 0,0
      Hex("05000000 0c02 3200 6400") +  // SetWindowExt 50,100
      Hex("05000000 2e01 0000 0000") +  // SetTextAlign top left
      // CreateFontIndirect: height -24, width, escapement, orientation 0,
      // weight 400, not italic, underlined or struck, SHIFTJIS_CHARSET,
      // precisions, quality and pitch 0, "ＭＳ ゴシック" and its NUL
      Hex("13000000 fb02 e8ff 0000 0000 0000 9001 00 00 00 80 00000000 826c8272 20835383 5683 6283 4e00") +
      Hex("04000000 2d01 0000") +            // SelectObject 0
      Hex("05000000 0902 00000000") +        // SetTextColor black
      Hex("05000000 0201 0100 0000") +       // SetBkMode transparent
      // ExtTextOut at y 20, x 10: 2 bytes, no options, 変, dx its advance 24 and 0
      Hex("0a000000 320a 1400 0a00 0200 0000 95cf 1800 0000") +
      Hex("03000000 0000");                  // EOF
  EXPECT_EQ(records.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// Characters placed one by one along a line in one font are one
// ExtTextOut record, with a dx a byte: a character's step on its first
// byte, 0 on its second, and its own advance for the last character.
// Characters down a column are an ExtTextOut each, as a character alone
// is, with its advance.
TEST(MetafileRecords, ALineOfCharactersIsOneExtTextOutByteForByte) {
  gdi::MetafileCanvas c(200, 100);
  c.SetFont(gdi::Font{sjis::FromUtf8("ＭＳ ゴシック"), -24});
  c.SetTextColor(0);
  c.SetBkMode(gdi::BkMode::Transparent);
  c.TextOut(10, 20, sjis::FromUtf8("変"));
  c.TextOut(34, 20, "A");
  c.TextOut(46, 20, sjis::FromUtf8("換"));
  c.TextOut(10, 50, sjis::FromUtf8("電"));  // the next line: a record of its own
  c.TextOut(10, 74, sjis::FromUtf8("源"));  // down the column
  const QByteArray records = c.Wmf().mid(22 + 18 + 38 + 38);  // after the four set-ups and the font
  const QByteArray expected =
      Hex("04000000 2d01 0000") +       // SelectObject 0
      Hex("05000000 0902 00000000") +   // SetTextColor black
      Hex("05000000 0201 0100 0000") +  // SetBkMode transparent
      // ExtTextOut at y 20, x 10: 5 bytes, no options, 変 A 換 and a pad
      // byte, dx 24 0 12 24 0
      Hex("0f000000 320a 1400 0a00 0500 0000 95cf 41 8ab7 00 1800 0000 0c00 1800 0000") +
      Hex("0a000000 320a 3200 0a00 0200 0000 9364 1800 0000") +  // 電 at y 50, x 10, dx 24 0
      Hex("0a000000 320a 4a00 0a00 0200 0000 8cb9 1800 0000") +  // 源 at y 74, x 10, dx 24 0
      Hex("03000000 0000");                       // EOF
  EXPECT_EQ(records.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
  ASSERT_EQ(c.Ops().size(), 2u);
  EXPECT_EQ(c.Run(c.Ops()[0]).flow, gdi::MetafileCanvas::TextFlow::Along);
  EXPECT_EQ(c.Run(c.Ops()[1]).flow, gdi::MetafileCanvas::TextFlow::Down);
}

// Which characters go on the record before them: only one character at a
// time, in the same state, on from the last along the baseline or down
// the column, and none whose background or lines would run across the
// gaps. Whatever the records, the replay draws each character where it was
// given (within a unit for a font turned other than a right angle), the
// same pixels as drawing the characters one by one.
TEST(MetafileRecords, CharactersGoOnTheRecordBeforeThemOnlyWhereTheyShowTheSame) {
  using Flow = gdi::MetafileCanvas::TextFlow;
  struct Glyph {
    int x, y;
    std::string text;
  };
  struct Case {
    const char* name;
    int escapement = 0;
    std::vector<Glyph> glyphs;
    std::vector<Flow> records;
    bool underline = false, opaque = false;
    int redFrom = -1;  // the glyph from which the text is red
    bool exact = true;
    std::vector<Glyph> placedAs = {};  // where the characters go, when not one a glyph
  };
  const auto u = [](const char* utf8) { return sjis::FromUtf8(utf8); };
  // 5,000 double-byte characters 6 apart: 10,000 bytes, more than a record takes.
  std::vector<Glyph> longLine;
  for (int k = 0; k < 5000; ++k) longLine.push_back({10 + 6 * k, 20, u("電")});
  const std::vector<Case> cases = {
      {"a line of both widths", 0, {{10, 20, u("変")}, {34, 20, "A"}, {46, 20, "B"}, {58, 20, u("換")}}, {Flow::Along}},
      {"a column", 0, {{100, 10, u("電")}, {100, 34, u("源")}, {100, 58, "1"}}, {Flow::Down}},
      {"turned a right angle", 900, {{20, 150, u("変")}, {20, 126, u("換")}, {20, 102, "A"}}, {Flow::Along}},
      {"upside down", 1800, {{150, 60, u("変")}, {126, 60, u("換")}, {102, 60, "A"}}, {Flow::Along}},
      {"a column turned a right angle", 900, {{60, 150, u("電")}, {84, 150, u("源")}}, {Flow::Down}},
      {"turned 30 degrees, within a unit", 300,
       {{20, 100, "A"}, {41, 88, "B"}, {62, 77, "C"}, {82, 64, "D"}}, {Flow::Along}, false, false, -1, false},
      {"turned 30 degrees, two units off", 300, {{20, 100, "A"}, {41, 88, "B"}, {62, 79, "C"}},
       {Flow::Along, Flow::Whole}, false, false, -1, false},
      {"a step back", 0, {{10, 20, u("変")}, {34, 20, u("換")}, {22, 20, "A"}}, {Flow::Along, Flow::Whole}},
      {"another colour", 0, {{10, 20, "A"}, {22, 20, "B"}, {34, 20, "C"}}, {Flow::Along, Flow::Whole}, false, false, 2},
      {"underlined", 0, {{10, 20, "A"}, {22, 20, "B"}, {34, 20, "C"}}, {Flow::Whole, Flow::Whole, Flow::Whole}, true},
      {"on an opaque ground", 0, {{10, 20, "A"}, {22, 20, "B"}}, {Flow::Whole, Flow::Whole}, false, true},
      // A string is written with its characters' steps: those that follow
      // it go on it.
      {"a string, then characters", 0, {{10, 20, "AB"}, {34, 20, "C"}, {46, 20, "D"}}, {Flow::Along}, false, false,
       -1, true, {{10, 20, "A"}, {22, 20, "B"}, {34, 20, "C"}, {46, 20, "D"}}},
      {"a line longer than a record takes", 0, longLine, {Flow::Along, Flow::Along}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int w = k.glyphs.size() > 100 ? 30100 : 200, h = 200;
    gdi::MetafileCanvas m(w, h);
    gdi::ImageCanvas direct(w, h, 0xFFFFFF);
    for (gdi::Canvas* c : std::initializer_list<gdi::Canvas*>{&m, &direct}) {
      gdi::Font f{sjis::FromUtf8("ＭＳ ゴシック"), -24};
      f.escapement = k.escapement;
      f.underline = k.underline;
      c->SetFont(f);
      c->SetTextColor(0);
      c->SetBkColor(0x00FFFF);
      c->SetBkMode(k.opaque ? gdi::BkMode::Opaque : gdi::BkMode::Transparent);
      for (size_t g = 0; g < k.glyphs.size(); ++g) {
        if (static_cast<int>(g) == k.redFrom) c->SetTextColor(0x0000FF);
        c->TextOut(k.glyphs[g].x, k.glyphs[g].y, k.glyphs[g].text);
      }
    }
    std::vector<Flow> flows;
    std::vector<gdi::MetafileCanvas::PlacedText> placed;
    for (const gdi::MetafileCanvas::Op& op : m.Ops()) {
      flows.push_back(m.Run(op).flow);
      for (const gdi::MetafileCanvas::PlacedText& t : m.Placed(op)) placed.push_back(t);
    }
    EXPECT_EQ(flows, k.records);
    const std::vector<Glyph>& where = k.placedAs.empty() ? k.glyphs : k.placedAs;
    ASSERT_EQ(placed.size(), where.size());
    const int within = k.exact ? 0 : 1;
    for (size_t g = 0; g < placed.size(); ++g) {
      EXPECT_EQ(placed[g].text, where[g].text) << g;
      EXPECT_LE(std::abs(placed[g].at.x - where[g].x), within) << g;
      EXPECT_LE(std::abs(placed[g].at.y - where[g].y), within) << g;
    }
    if (k.exact) {
      gdi::ImageCanvas replay(w, h, 0xFFFFFF);
      m.Replay(replay);
      EXPECT_TRUE(replay.Image() == direct.Image());
    }
  }
}

// A text that goes back and forth between two fonts selects the font it
// made before instead of making it again; a fifth font takes the place of
// the one used longest ago.
TEST(MetafileRecords, FontsMadeOnceAreSelectedAgain) {
  gdi::MetafileCanvas c(400, 100);
  c.SetTextColor(0);
  c.SetBkMode(gdi::BkMode::Transparent);
  const auto font = [&](int height) { c.SetFont(gdi::Font{sjis::FromUtf8("ＭＳ ゴシック"), height}); };
  for (int k = 0; k < 4; ++k) {
    font(k % 2 ? -12 : -24);  // full and half width in turn, as a condensed text
    c.TextOut(10 + 20 * k, 20, "A");
  }
  EXPECT_EQ(c.States().size(), 2u);
  // The functions of the records after the four set-ups.
  const auto functions = [](const QByteArray& wmf) {
    std::vector<int> out;
    for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
      const uint32_t words = static_cast<uint8_t>(wmf[at]) | static_cast<uint8_t>(wmf[at + 1]) << 8 |
                             static_cast<uint8_t>(wmf[at + 2]) << 16;
      out.push_back(static_cast<uint8_t>(wmf[at + 4]) | static_cast<uint8_t>(wmf[at + 5]) << 8);
      at += 2 * static_cast<qsizetype>(std::max<uint32_t>(words, 3));
    }
    return std::vector<int>(out.begin() + 4, out.end());
  };
  constexpr int kCreate = 0x02FB, kSelect = 0x012D, kDelete = 0x01F0, kText = 0x0A32, kColour = 0x0209,
                kMode = 0x0102, kEof = 0;
  EXPECT_EQ(functions(c.Wmf()), (std::vector<int>{kCreate, kSelect, kColour, kMode, kText, kCreate, kSelect, kText,
                                                   kSelect, kText, kSelect, kText, kEof}));
  for (int height : {-30, -36, -40, -12}) {  // -40 is the fifth, in the place of -24, used longest ago
    font(height);
    c.TextOut(200, 20, "B");
  }
  const QByteArray wmf = c.Wmf();
  const std::vector<int> more = functions(wmf);
  EXPECT_EQ(std::vector<int>(more.begin() + 12, more.end()),
            (std::vector<int>{kCreate, kSelect, kText, kCreate, kSelect, kText, kDelete, kCreate, kSelect, kText,
                              kSelect, kText, kEof}));
  EXPECT_EQ(static_cast<uint8_t>(wmf[22 + 10]), 4);  // the header's object count
}

TEST(MetafileRecords, CoordinatesAreScaledAndHeldInSixteenBits) {
  gdi::MetafileCanvas c(500, 500, 38, 1000);
  c.MoveTo(0, 0);
  c.LineTo(12000, 6000);
  c.LineTo(5000000, -5000000);  // far outside: held at the 16-bit ends
  ASSERT_EQ(c.Ops().size(), 1u);
  const auto pts = c.Points(c.Ops()[0]);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[1].x, 456);
  EXPECT_EQ(pts[1].y, 228);
  EXPECT_EQ(pts[2].x, 32767);
  EXPECT_EQ(pts[2].y, -32768);
}

// A text that starts where the picture cannot show it makes no record: past
// the 16-bit reach of the coordinates, or, unturned, past the right or the
// bottom edge. A turned one there may run back into the picture and stays,
// as does one from the left that may reach in.
TEST(MetafileRecords, ATextBeyondThePictureMakesNoRecord) {
  gdi::MetafileCanvas c(1000, 800, 38, 1000);  // 1,000 units: 38 metafile units
  gdi::Font f;
  f.face = "ＭＳ ゴシック";
  f.height = 10;
  c.SetFont(f);
  const struct {
    int x, y, escapement;
    bool kept;
  } cases[] = {
      {1000, 1000, 0, true},       {30000, 1000, 0, false},   {1000, 25000, 0, false},
      {1000000, 0, 0, false},      {0, -1000000, 900, false}, {30000, 1000, 1800, true},
      {-2000, 1000, 0, true},      {26316, 1000, 0, false},   {26315, 1000, 0, true},
  };
  // The characters the records hold (a character may go on the record
  // before it).
  const auto written = [&] {
    size_t n = 0;
    for (const gdi::MetafileCanvas::Op& op : c.Ops()) n += c.Placed(op).size();
    return n;
  };
  size_t kept = 0;
  for (const auto& k : cases) {
    f.escapement = k.escapement;
    c.SetFont(f);
    c.TextOut(k.x, k.y, "A");
    kept += k.kept;
    EXPECT_EQ(written(), kept) << k.x << "," << k.y << " at " << k.escapement;
  }
}

// Lines drawn on from the end of the last one with the same solid pen are
// one polyline record, and draw the pixels the lines draw; a gap, another
// pen, an exclusive-or or a dashed pen starts a record of its own.
TEST(MetafileRecords, LinesThatGoOnWithTheSamePenAreOnePolyline) {
  gdi::MetafileCanvas m(200, 200);
  gdi::ImageCanvas direct(200, 200);
  for (gdi::Canvas* c : std::initializer_list<gdi::Canvas*>{&m, &direct}) {
    c->SetPenWidth(3);
    c->MoveTo(10, 10);
    c->LineTo(100, 10);
    c->LineTo(100, 80);
    c->LineTo(10, 80);  // one record of four points
    c->MoveTo(150, 150);
    c->LineTo(190, 190);  // after a gap
    c->SetPenColor(0x0000FF);
    c->LineTo(190, 100);  // another colour
    c->SetPenWidth(1);
    c->SetPenMode(gdi::PenMode::Xor);
    c->LineTo(120, 100);
    c->LineTo(120, 60);  // exclusive-or: each its own
  }
  gdi::ImageCanvas replay(200, 200);
  m.Replay(replay);
  EXPECT_EQ(replay.Image(), direct.Image());
  m.SetPenMode(gdi::PenMode::Copy);
  m.SetPenStyle(gdi::PenStyle::Dash);
  m.LineTo(150, 60);
  m.LineTo(150, 20);  // dashed: each its own
  std::vector<size_t> counts;
  for (const gdi::MetafileCanvas::Op& op : m.Ops()) counts.push_back(op.count);
  EXPECT_EQ(counts, (std::vector<size_t>{4, 2, 2, 2, 2, 2, 2}));
}

TEST(MetafileRecords, AClipCutsLinesAndFillsAndIsForgottenAfter) {
  gdi::MetafileCanvas c(200, 200);
  c.SetClipRect({50, 50, 100, 100});
  c.MoveTo(0, 75);
  c.LineTo(200, 75);
  c.SetBrushColor(0x00FF00);
  c.Rectangle(0, 0, 200, 200);
  c.ClearClip();
  c.MoveTo(0, 10);
  c.LineTo(200, 10);
  ASSERT_GE(c.Ops().size(), 3u);
  const auto cut = c.Points(c.Ops()[0]);
  EXPECT_EQ(cut[0].x, 50);
  EXPECT_EQ(cut[1].x, 100);
  // The filled rectangle is the clip's square.
  gdi::ImageCanvas img(200, 200);
  c.Replay(img);
  EXPECT_EQ(img.GetPixel(75, 60), 0x00FF00u);
  EXPECT_EQ(img.GetPixel(20, 60), 0xFFFFFFu);
  EXPECT_EQ(c.Points(c.Ops().back())[1].x, 200);  // no clip any more
}

// A clip takes nothing away from a shape wholly inside it, so the shape is
// written as without a clip (one record, not clipped pieces); one that
// reaches out of the clip is still cut to it.
TEST(MetafileRecords, AShapeInsideTheClipIsWrittenWholeAndOneReachingOutIsCut) {
  using Draw = std::function<void(gdi::Canvas&, int)>;  // the shape moved right by dx
  const std::vector<std::pair<const char*, Draw>> shapes = {
      {"line", [](gdi::Canvas& c, int dx) { c.MoveTo(60 + dx, 60); c.LineTo(90 + dx, 80); }},
      {"polyline", [](gdi::Canvas& c, int dx) {
         const gdi::Point p[3] = {{60 + dx, 60}, {90 + dx, 70}, {70 + dx, 90}};
         c.Polyline(p);
       }},
      {"polygon", [](gdi::Canvas& c, int dx) {
         const gdi::Point p[3] = {{60 + dx, 60}, {90 + dx, 70}, {70 + dx, 90}};
         c.Polygon(p);
       }},
      {"bezier", [](gdi::Canvas& c, int dx) {
         const gdi::Point p[4] = {{60 + dx, 60}, {90 + dx, 60}, {60 + dx, 90}, {90 + dx, 90}};
         c.PolyBezier(p);
       }},
      {"rectangle", [](gdi::Canvas& c, int dx) { c.Rectangle(60 + dx, 60, 90 + dx, 90); }},
      {"rounded rectangle", [](gdi::Canvas& c, int dx) { c.RoundRect(60 + dx, 60, 90 + dx, 90, 8, 8); }},
      {"ellipse", [](gdi::Canvas& c, int dx) { c.Ellipse(60 + dx, 60, 90 + dx, 90); }},
      {"arc", [](gdi::Canvas& c, int dx) { c.Arc(60 + dx, 60, 90 + dx, 90, 90 + dx, 75, 60 + dx, 75); }},
      {"pie", [](gdi::Canvas& c, int dx) { c.Pie(60 + dx, 60, 90 + dx, 90, 90 + dx, 75, 60 + dx, 75); }},
      {"filled path", [](gdi::Canvas& c, int dx) {
         c.BeginPath();
         c.Ellipse(60 + dx, 60, 90 + dx, 90);
         c.EndPath();
         c.StrokeAndFillPath();
       }},
  };
  const auto draw = [](const Draw& shape, const gdi::Region* clip, int dx) {
    auto c = std::make_unique<gdi::MetafileCanvas>(200, 200, 969, 1000);
    c->SetBrushColor(0x00FF00);
    c->SetPenColor(0x0000FF);
    if (clip) c->SelectClipRgn(*clip);
    shape(*c, dx);
    return c;
  };
  // A clip over the whole picture, and one of two rectangles with the
  // shape inside the first.
  const gdi::Region whole = gdi::Region::FromRect(0, 0, 200, 200);
  const gdi::Region two =
      gdi::Region::Combine(gdi::Region::FromRect(50, 50, 100, 100), gdi::Region::FromRect(150, 0, 200, 200),
                           gdi::RegionOp::Or);
  const gdi::Region square = gdi::Region::FromRect(50, 50, 100, 100);
  for (const auto& [name, shape] : shapes) {
    SCOPED_TRACE(name);
    const QByteArray free = draw(shape, nullptr, 0)->Wmf();
    EXPECT_EQ(draw(shape, &whole, 0)->Wmf(), free);
    EXPECT_EQ(draw(shape, &two, 0)->Wmf(), free);
    // Moved 30 to the right it crosses the square's right edge (x 100,
    // 96 in metafile units): cut there.
    const auto cut = draw(shape, &square, 30);
    EXPECT_NE(cut->Wmf(), draw(shape, nullptr, 30)->Wmf());
    ASSERT_FALSE(cut->Ops().empty());
    for (const gdi::MetafileCanvas::Op& op : cut->Ops()) {
      EXPECT_TRUE(op.kind == gdi::MetafileCanvas::OpKind::Polyline ||
                  op.kind == gdi::MetafileCanvas::OpKind::PolyPolygon);
      for (const gdi::Point& p : cut->Points(op)) EXPECT_LE(p.x, 97);
    }
  }
}

// Clips made from paths: figures with holes, several figures, a glyph,
// tiny ones and ones reaching off the picture to negative coordinates.
struct ClipFigure {
  const char* name;
  std::function<void(gdi::Canvas&)> add;
};
const std::vector<ClipFigure>& ClipFigures() {
  static const std::vector<ClipFigure> figures = {
      {"square with a square hole", [](gdi::Canvas& c) { c.Rectangle(20, 20, 180, 180); c.Rectangle(70, 70, 130, 130); }},
      {"circle", [](gdi::Canvas& c) { c.Ellipse(30, 30, 171, 171); }},
      {"two triangles", [](gdi::Canvas& c) {
         const gdi::Point a[3] = {{10, 190}, {90, 10}, {100, 190}};
         const gdi::Point b[3] = {{110, 10}, {190, 20}, {150, 150}};
         c.Polygon(a);
         c.Polygon(b);
       }},
      {"glyph", [](gdi::Canvas& c) {
         c.SetFont(gdi::Font{sjis::FromUtf8("ＭＳ ゴシック"), -170});
         c.TextOut(10, 10, "A");
       }},
      {"tiny", [](gdi::Canvas& c) { c.Rectangle(100, 100, 104, 103); }},
      {"off the picture", [](gdi::Canvas& c) { c.Ellipse(-120, -80, 90, 130); }},
  };
  return figures;
}

QPainterPath PathOf(const ClipFigure& f) {
  gdi::MetafileCanvas c(200, 200);
  c.BeginPath();
  f.add(c);
  c.EndPath();
  return c.CurrentPath();
}

// Lines across the whole picture in three directions, or a filled triangle.
void Hatch(gdi::Canvas& c, bool lines = true) {
  if (lines) {
    c.SetPen(gdi::Pen{0x0000FF, 1});
    for (int v = -10; v <= 210; v += 7) {
      c.MoveTo(-10, v);
      c.LineTo(210, v);
      c.MoveTo(v, -10);
      c.LineTo(v, 210);
      c.MoveTo(v - 100, -10);
      c.LineTo(v + 120, 210);
    }
    return;
  }
  c.SetPen(gdi::Pen{0, 1, gdi::PenStyle::Null});
  c.SetBrushColor(0x00FF00);
  const gdi::Point tri[3] = {{0, 150}, {200, 120}, {100, 200}};
  c.Polygon(tri);
}

// The pixels of colour `ink` in `a` that have none of that colour in `b`
// within one pixel.
int Unmatched(const QImage& a, const QImage& b, QRgb ink) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != ink) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) == ink;
      count += !found;
    }
  return count;
}

// A path clip cuts lines and fills at the path's outline: the replay draws
// what an image canvas draws under the path's region, but for the pixel by
// which the region rounds the outline, and for a lone pixel the region may
// hold at a sharp tip, where the outline is too thin to show a line.
TEST(MetafileRecords, APathClipCutsLinesAndFillsAtItsOutline) {
  for (const ClipFigure& f : ClipFigures())
    for (const bool lines : {true, false}) {
      SCOPED_TRACE(f.name + std::string(lines ? ", lines" : ", fill"));
      gdi::MetafileCanvas m(200, 200);
      gdi::ImageCanvas direct(200, 200);
      for (gdi::Canvas* c : std::initializer_list<gdi::Canvas*>{&m, &direct}) {
        c->BeginPath();
        f.add(*c);
        c->EndPath();
        c->SelectClipPath();
        Hatch(*c, lines);
      }
      gdi::ImageCanvas replay(200, 200);
      m.Replay(replay);
      const QImage a = replay.Image(), b = direct.Image();
      const QRgb ink = lines ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
      EXPECT_EQ(Unmatched(a, b, ink), 0) << "the replay's pixels the canvas lacks";
      EXPECT_LE(Unmatched(b, a, ink), 1) << "the canvas's pixels the replay lacks";
    }
}

// Pixels and texts under a path clip are kept where its region holds them;
// its box holds the region's; combined with another clip it is its region.
TEST(MetafileRecords, APathClipKeepsPixelsAndCombinesAsItsRegion) {
  for (const ClipFigure& f : ClipFigures()) {
    SCOPED_TRACE(f.name);
    const QPainterPath path = PathOf(f);
    const gdi::Region region = gdi::Region::FromPath(path);
    const auto clipped = [&](gdi::MetafileCanvas& c) {
      c.BeginPath();
      f.add(c);
      c.EndPath();
      c.SelectClipPath();
    };
    gdi::MetafileCanvas m(200, 200);
    clipped(m);
    const gdi::Rect box = m.GetClipBox(), inner = region.Box();
    if (!region.Empty()) {
      EXPECT_LE(box.left, inner.left);
      EXPECT_LE(box.top, inner.top);
      EXPECT_GE(box.right, inner.right);
      EXPECT_GE(box.bottom, inner.bottom);
      EXPECT_GE(box.left, inner.left - 2);
      EXPECT_GE(box.top, inner.top - 2);
      EXPECT_LE(box.right, inner.right + 2);
      EXPECT_LE(box.bottom, inner.bottom + 2);
    }
    std::vector<gdi::Point> expected;
    for (int y = -100; y < 210; y += 3)
      for (int x = -130; x < 210; x += 3) {
        m.SetPixel(x, y, 0x0000FF);
        m.TextOut(x, y, "a");
        if (region.Contains(x, y)) expected.push_back({x, y});
      }
    std::vector<gdi::Point> pixels, texts;
    for (const gdi::MetafileCanvas::Op& op : m.Ops())
      (op.kind == gdi::MetafileCanvas::OpKind::Pixel ? pixels : texts).push_back({op.a[0], op.a[1]});
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(texts, expected);
    // Cut further by a rectangle, or itself cutting one: the records of the
    // path's region so combined.
    for (const bool pathFirst : {true, false}) {
      SCOPED_TRACE(pathFirst);
      const gdi::Region half = gdi::Region::FromRect(-50, 0, 100, 250);
      gdi::MetafileCanvas byPath(200, 200), byRegion(200, 200);
      if (pathFirst) {
        clipped(byPath);
        byPath.SelectClipRgn(half, gdi::RegionOp::And);
        byRegion.SelectClipRgn(region);
        byRegion.SelectClipRgn(half, gdi::RegionOp::And);
      } else {
        byPath.SelectClipRgn(half);
        byPath.BeginPath();
        f.add(byPath);
        byPath.EndPath();
        byPath.SelectClipPath(gdi::RegionOp::Diff);
        byRegion.SelectClipRgn(half);
        byRegion.SelectClipRgn(region, gdi::RegionOp::Diff);
      }
      Hatch(byPath);
      Hatch(byRegion);
      EXPECT_EQ(byPath.Wmf(), byRegion.Wmf());
    }
  }
}

// The bitmap of a picture larger than 2048 units on its longer side is the
// whole picture drawn smaller, each shape where the metafile places it.
TEST(MetafileRecords, ALargePictureIsRenderedWholeAtMost2048Wide) {
  gdi::MetafileCanvas c(10240, 3000);
  c.SetPen(gdi::Pen{0x0000FF, 1});
  c.SetBrushColor(0x00FF00);
  c.Rectangle(5120, 1000, 7680, 2000);
  c.MoveTo(0, 2500);
  c.LineTo(10240, 2500);
  const QImage img = exchange::RenderPicture(c);
  ASSERT_EQ(img.size(), QSize(2048, 600));  // a fifth of each side
  EXPECT_EQ(img.pixel(1280, 300), qRgb(0, 255, 0));  // inside the box, (6400, 1500) over 5
  EXPECT_EQ(img.pixel(1021, 300), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(1539, 300), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(1024, 300), qRgb(255, 0, 0));  // its left edge, in the pen
  EXPECT_EQ(img.pixel(2000, 500), qRgb(255, 0, 0));  // the line, 1 pixel wide
  EXPECT_EQ(img.pixel(2000, 501), qRgb(255, 255, 255));
}

// An outline drawn line by line into a path and then filled is one
// polygon through every corner, with and without a clip.
TEST(MetafileRecords, LinesDrawnIntoAPathFillAsOnePolygon) {
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped);
    gdi::MetafileCanvas c(200, 200);
    if (clipped) c.SetClipRect({0, 0, 200, 200});
    c.SetBrushColor(0x00FF00);
    c.SetBrushStyle(gdi::BrushStyle::Solid);
    c.BeginPath();
    c.MoveTo(10, 10);
    c.LineTo(110, 10);
    c.LineTo(110, 60);
    c.LineTo(10, 60);
    c.CloseFigure();
    c.EndPath();
    c.FillPath();
    ASSERT_EQ(c.Ops().size(), 1u);
    EXPECT_EQ(c.Ops()[0].kind, gdi::MetafileCanvas::OpKind::PolyPolygon);
    gdi::ImageCanvas img(200, 200);
    c.Replay(img);
    EXPECT_EQ(img.GetPixel(60, 35), 0x00FF00u);
    EXPECT_EQ(img.GetPixel(60, 80), 0xFFFFFFu);
  }
}

// A fill with a pattern brush is written as images of the tiles it shows,
// laid from the brush origin: the replay has the pixels an image canvas
// fills with the same brush, with a clip and at a scale too, and no record
// fills in the brush's plain colour. A fill too large for images is
// written in that colour.
TEST(MetafileRecords, APatternFillIsWrittenAsTheImagesOfItsTiles) {
  QImage tile(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) tile.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
  // An L-shaped outline with a hole.
  const auto outline = [](gdi::Canvas& c) {
    c.BeginPath();
    c.MoveTo(10, 10), c.LineTo(150, 10), c.LineTo(150, 120), c.LineTo(80, 120), c.LineTo(80, 60), c.LineTo(10, 60);
    c.CloseFigure();
    c.MoveTo(100, 20), c.LineTo(130, 20), c.LineTo(130, 50), c.LineTo(100, 50);
    c.CloseFigure();
    c.EndPath();
  };
  const auto prepare = [&](gdi::Canvas& c, bool clipped) {
    if (clipped) c.SetClipRect({0, 0, 120, 200});
    c.SetBrushColor(0x00FF00);
    c.SetBrushPattern(tile);
    c.SetBrushOrg(3, 7);
  };
  struct Case {
    const char* name;
    bool clipped;
    int64_t num, den;
  } cases[] = {{"plain", false, 1, 1}, {"clipped", true, 1, 1}, {"scaled", false, 2, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int w = static_cast<int>(200 * k.num / k.den), h = static_cast<int>(150 * k.num / k.den);
    gdi::MetafileCanvas c(w, h, k.num, k.den);
    prepare(c, k.clipped);
    outline(c);
    c.FillPath();
    ASSERT_FALSE(c.Ops().empty());
    for (const gdi::MetafileCanvas::Op& op : c.Ops()) EXPECT_EQ(op.kind, gdi::MetafileCanvas::OpKind::Image);
    gdi::ImageCanvas replay(w, h, 0xFFFFFF);
    c.Replay(replay);
    // What the brush shows, drawn at the picture's own scale.
    gdi::ImageCanvas direct(w, h, 0xFFFFFF);
    if (k.num == 1) {
      prepare(direct, k.clipped);
      outline(direct);
      direct.FillPath();
      EXPECT_EQ(replay.Image(), direct.Image());
    } else {
      // Each input unit is two pixels of the picture, with the tile's
      // pixel of that unit.
      for (const auto& [x, y] : {std::pair{40, 30}, std::pair{41, 31}, std::pair{140, 100}, std::pair{90, 101}}) {
        const QRgb want = tile.pixel(((x - 3) % 5 + 5) % 5, ((y - 7) % 3 + 3) % 3) & 0xFFFFFF;
        EXPECT_EQ(replay.GetPixel(2 * x, 2 * y), want == 0 ? 0u : gdi::ColorRef(qRed(want) | qGreen(want) << 8 | qBlue(want) << 16))
            << x << "," << y;
        EXPECT_EQ(replay.GetPixel(2 * x + 1, 2 * y + 1), replay.GetPixel(2 * x, 2 * y));
      }
      EXPECT_EQ(replay.GetPixel(2 * 115, 2 * 35), 0xFFFFFFu);  // the hole
    }
    // The file holds the images as bitmaps (StretchDIBits, 0x0F43).
    const QByteArray wmf = c.Wmf();
    EXPECT_TRUE(wmf.contains(Hex("430f")));
  }
  gdi::MetafileCanvas large(5000, 5000);
  large.SetBrushColor(0x00FF00);
  large.SetBrushPattern(tile);
  large.BeginPath();
  large.MoveTo(0, 0), large.LineTo(5000, 0), large.LineTo(5000, 5000), large.LineTo(0, 5000);
  large.CloseFigure();
  large.EndPath();
  large.FillPath();
  ASSERT_EQ(large.Ops().size(), 1u);
  EXPECT_EQ(large.Ops()[0].kind, gdi::MetafileCanvas::OpKind::PolyPolygon);
  EXPECT_EQ(large.States()[large.Ops()[0].state].brushColor, 0x00FF00u);
}

// The SVG a Qt generator writes of the records drawn on a printer canvas.
QByteArray GeneratorSvg(const gdi::MetafileCanvas& c) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buf);
  svg.setSize(QSize(c.Width(), c.Height()));
  svg.setViewBox(QRect(0, 0, c.Width(), c.Height()));
  {
    gdi::PrinterCanvas pc(&svg);
    c.Replay(pc);
  }
  return bytes;
}

// Qt's SVG renderer's picture of a document at the picture's size, on white.
QImage Rendered(const QByteArray& svg, QSize size) {
  QSvgRenderer r(svg);
  EXPECT_TRUE(r.isValid());
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  r.render(&p);
  return img;
}

// Pixels of `a` unlike any pixel of `b` within `r` pixels.
int Unlike(const QImage& a, const QImage& b, int r = 0) {
  const auto near = [](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= 64 && std::abs(qGreen(p) - qGreen(q)) <= 64 &&
           std::abs(qBlue(p) - qBlue(q)) <= 64;
  };
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -r; dy <= r && !found; ++dy)
        for (int dx = -r; dx <= r && !found; ++dx) found = b.valid(x + dx, y + dy) && near(a.pixel(x, y), b.pixel(x + dx, y + dy));
      count += !found;
    }
  return count;
}

// The picture's SVG shows what the SVG of a Qt generator fed by the printer
// canvas shows, both read by Qt's renderer: every kind of record, thin, odd
// and even pens, dashes, holes, arcs of a part and of a whole turn, boxes a
// pixel across, plain, turned and opaque texts, pixels and images.
TEST(MetafileRecords, TheSvgShowsWhatThePrinterCanvasWritesAsSvg) {
  using Draw = std::function<void(gdi::Canvas&)>;
  const auto pen = [](gdi::Canvas& c, gdi::ColorRef colour, int width, gdi::PenStyle style = gdi::PenStyle::Solid) {
    c.SetPen(gdi::Pen{colour, width, style});
  };
  const std::vector<std::pair<const char*, Draw>> cases = {
      {"lines", [&](gdi::Canvas& c) {
         int y = 10;
         for (const int w : {1, 2, 3, 6})
           for (const gdi::PenStyle s : {gdi::PenStyle::Solid, gdi::PenStyle::Dash, gdi::PenStyle::Dot,
                                         gdi::PenStyle::DashDot, gdi::PenStyle::DashDotDot}) {
             pen(c, 0x0000FF, w, s);
             const gdi::Point p[3] = {{10, y}, {150, y + 4}, {290, y}};
             c.Polyline(p);
             y += 9;
           }
       }},
      {"polygons", [&](gdi::Canvas& c) {
         const gdi::Point star[5] = {{60, 10}, {90, 110}, {10, 45}, {110, 45}, {30, 110}};
         c.SetBrushColor(0x00FF00);
         pen(c, 0xFF0000, 1);
         c.SetPolyFillMode(gdi::FillMode::Alternate);
         c.Polygon(star);
         pen(c, 0xFF0000, 4);
         c.SetPolyFillMode(gdi::FillMode::Winding);
         const gdi::Point star2[5] = {{180, 10}, {210, 110}, {130, 45}, {230, 45}, {150, 110}};
         c.Polygon(star2);
         pen(c, 0, 1, gdi::PenStyle::Null);
         const gdi::Point tri[3] = {{240, 120}, {290, 190}, {200, 180}};
         c.Polygon(tri);
       }},
      {"paths with holes", [&](gdi::Canvas& c) {
         c.SetBrushColor(0x00FFFF);
         pen(c, 0, 1, gdi::PenStyle::Null);
         c.BeginPath();
         c.Rectangle(10, 10, 140, 140);
         c.Ellipse(40, 40, 110, 110);
         c.EndPath();
         c.FillPath();
         pen(c, 0x800000, 3);
         c.BeginPath();
         c.Rectangle(160, 10, 290, 140);
         c.Rectangle(190, 40, 260, 110);
         c.EndPath();
         c.StrokeAndFillPath();
       }},
      {"boxes", [&](gdi::Canvas& c) {
         c.SetBrushColor(0x00FF00);
         pen(c, 0xFF0000, 1);
         c.Rectangle(10, 10, 60, 50);
         c.RoundRect(70, 10, 130, 50, 20, 14);
         c.Ellipse(140, 10, 200, 50);
         pen(c, 0xFF0000, 2);
         c.Rectangle(10, 60, 60, 100);
         c.RoundRect(70, 60, 130, 100, 80, 80);
         c.Ellipse(140, 60, 200, 100);
         pen(c, 0, 1, gdi::PenStyle::Null);
         c.Rectangle(10, 110, 60, 150);
         c.RoundRect(70, 110, 130, 150, 20, 14);
         c.Ellipse(140, 110, 200, 150);
         c.FillRect(gdi::Rect{210, 110, 250, 150});
         c.SetBrushStyle(gdi::BrushStyle::Clear);
         pen(c, 0x0000FF, 1);
         c.Rectangle(210, 10, 211, 60);  // a pixel across
         c.Ellipse(220, 10, 221, 60);
         c.RoundRect(230, 10, 231, 60, 6, 6);
         c.Rectangle(240, 10, 290, 60);
         c.Ellipse(240, 60, 290, 100);
       }},
      {"arcs", [&](gdi::Canvas& c) {
         c.SetBrushColor(0x00FF00);
         for (const int w : {1, 2, 0}) {
           pen(c, 0xFF0000, w, w ? gdi::PenStyle::Solid : gdi::PenStyle::Null);
           const int y = w == 1 ? 5 : w == 2 ? 70 : 135;
           c.Arc(10, y, 70, y + 50, 70, y + 25, 40, y);             // a quarter
           c.Arc(80, y, 140, y + 60, 140, y + 30, 110, y + 60);    // three quarters
           c.Arc(150, y, 200, y + 50, 200, y + 25, 200, y + 25);   // a whole turn
           c.Chord(210, y, 250, y + 60, 250, y + 30, 210, y + 50);
           c.Pie(250, y, 295, y + 60, 295, y, 250, y + 30);
         }
       }},
      {"texts", [&](gdi::Canvas& c) {
         c.SetTextColor(0x0000FF);
         c.SetBkMode(gdi::BkMode::Transparent);
         c.SetFont(gdi::Font{sjis::FromUtf8("ＭＳ ゴシック"), -24});
         c.TextOut(10, 10, sjis::FromUtf8("AB あ<&>"));
         c.SetBkMode(gdi::BkMode::Opaque);
         c.SetBkColor(0x00FFFF);
         c.TextOut(10, 50, "opaque");
         c.SetBkMode(gdi::BkMode::Transparent);
         gdi::Font turned{sjis::FromUtf8("ＭＳ 明朝"), -30};
         turned.escapement = 300;
         turned.weight = 700;
         turned.italic = true;
         c.SetFont(turned);
         c.TextOut(150, 150, "turned");
         gdi::Font lined{sjis::FromUtf8("ＭＳ ゴシック"), -20};
         lined.underline = true;
         c.SetFont(lined);
         c.TextOut(10, 150, "under");
         lined.underline = false;
         lined.strikeOut = true;
         c.SetFont(lined);
         c.TextOut(10, 110, "struck");
         lined.underline = true;
         lined.escapement = 900;
         c.SetFont(lined);
         c.TextOut(120, 190, "both");
       }},
      {"pixels and images", [&](gdi::Canvas& c) {
         for (int k = 0; k < 40; ++k) c.SetPixel(10 + 3 * k, 10 + k, 0xFF00FF);
         QImage img(4, 3, QImage::Format_RGB32);
         for (int y = 0; y < 3; ++y)
           for (int x = 0; x < 4; ++x) img.setPixel(x, y, qRgb(60 * x, 100 * y, 200));
         c.StretchDraw(gdi::Rect{150, 10, 230, 70}, img);
         c.StretchDraw(gdi::Rect{290, 190, 210, 110}, img);  // mirrored both ways
       }},
  };
  for (const auto& [name, draw] : cases) {
    SCOPED_TRACE(name);
    gdi::MetafileCanvas m(300, 200);
    draw(m);
    const QImage ours = Rendered(m.Svg(), QSize(300, 200)), plain = Rendered(GeneratorSvg(m), QSize(300, 200));
    // Written as true arcs, arcs part from the painter's curves by a few
    // edge pixels' shades.
    const int allowed = std::string_view(name) == "arcs" ? 4 : 0;
    EXPECT_LE(Unlike(ours, plain), allowed) << "the picture's pixels unlike the generator's";
    EXPECT_LE(Unlike(plain, ours), allowed) << "the generator's pixels unlike the picture's";
  }
}

// The picture's size in millimetres keeps its point on a German desktop,
// where the C library writes a decimal comma: the same bytes as anywhere.
TEST(MetafileRecords, TheSvgIsTheSameInADecimalCommaLocale) {
  gdi::MetafileCanvas m(300, 200);
  m.MoveTo(10, 10);
  m.LineTo(290, 190);
  const QByteArray plain = m.Svg();
  EXPECT_NE(plain.indexOf("width=\"79.375mm\" height=\"52.9167mm\""), -1) << plain.left(200).toStdString();
  testenv::DecimalCommaLocale comma;
  if (!comma.Held()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  EXPECT_EQ(m.Svg(), plain);
}

// wmf2gd's picture of a metafile (scaled to the size of `like`).
QImage ReadBack(const QByteArray& wmf, const QString& folder) {
  const QString in = folder + "/p.wmf", out = folder + "/p.png";
  QFile f(in);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(wmf);
  f.close();
  QProcess p;
  p.start(QStringLiteral("wmf2gd"), {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o"), out, in});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QImage(out).convertToFormat(QImage::Format_RGB32);
}

bool Ink(QRgb c) { return qGray(c) < 200 || qRed(c) - qGreen(c) > 80 || qBlue(c) - qGreen(c) > 80; }

// Share of the ink of `a` that `b` has within `r` pixels, both at b's size.
double Covered(const QImage& a, const QImage& b, int r) {
  const QImage s = a.scaled(b.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  int ink = 0, hit = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      if (!Ink(s.pixel(x, y))) continue;
      ++ink;
      bool found = false;
      for (int dy = -r; dy <= r && !found; ++dy)
        for (int dx = -r; dx <= r && !found; ++dx)
          found = b.valid(x + dx, y + dy) && Ink(b.pixel(x + dx, y + dy));
      hit += found;
    }
  return ink ? static_cast<double>(hit) / ink : 0;
}

class MetafileSheet : public UndoModel {
 protected:
  void SetUp() override {
    UndoModel::SetUp();
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).LayerVisible.fill(1);
    freeinput::Free = freeinput::FreeModeState{};
    freeedit::Edit = freeedit::EditState{};
    exchange::Metafile.ScreenWidth = [] { return 1280; };
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder(nullptr);
    exchange::Metafile.ScreenWidth = nullptr;
  }
  int Sel(uint8_t kind, int x1, int y1, int x2, int y2, int8_t state = 1) {
    const int i = Add(1, kind, x1, y1, x2, y2);
    El(1, i).State = state;
    El(1, i).WidthIndex = 60;
    if (state == 1) freeinput::Free.SelectedCount += 1;
    return i;
  }
  // A few kinds of every shape family, selected.
  void Kinds() {
    Sel(2, 0, 0, 12000, 6000);
    Sel(3, 1000, 1000, 5000, 4000);
    const int f = Sel(103, 6000, 1000, 9000, 4000);
    El(1, f).Param1 = 0x0000FF;
    El(1, f).Color = 0xFF0000;
    Sel(1, 0, 5000, 12000, 5000);
  }
  std::vector<QString> messages;
};

TEST_F(MetafileSheet, TheReaderShowsWhatTheCanvasReplayShows) {
  Kinds();
  std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Width(), 457);  // 12,000 sheet units at 38 per 1000, and the far edge
  EXPECT_EQ(c->Height(), 229);
  // The line's far end, on the box's far corner, is inside the picture.
  {
    const QImage edge = exchange::RenderPicture(*c);
    int ink = 0;
    for (int d = 1; d <= 3; ++d) ink += Ink(edge.pixel(edge.width() - d, edge.height() - d));
    EXPECT_GT(ink, 0);
  }
  const QImage replay = exchange::RenderPicture(*c);
  const QImage read = ReadBack(c->Wmf(), testenv::ScratchDir("wmf"));
  ASSERT_FALSE(read.isNull());
  replay.save(testenv::ScratchDir("wmfref") + "/replay.png");
  EXPECT_GT(Covered(replay, read, 2), 0.9);
  EXPECT_GT(Covered(read, replay, 2), 0.9);
  // The filled rectangle is red inside, as on the sheet.
  const QImage s = replay;
  EXPECT_EQ(s.pixel(7500 * 38 / 1000, 2500 * 38 / 1000), qRgb(255, 0, 0));
  const QImage r = read.scaled(s.size());
  EXPECT_EQ(r.pixel(7500 * 38 / 1000, 2500 * 38 / 1000), qRgb(255, 0, 0));
}

TEST_F(MetafileSheet, SaveAsFileAndRefusals) {
  const QString folder = testenv::ScratchDir("wmfsave");
  // Nothing selected: no file, a message, false.
  Sel(2, 0, 0, 1000, 1000, 0);
  EXPECT_FALSE(exchange::SelectionToMetafile(1, folder + "/a.wmf"));
  EXPECT_FALSE(QFile::exists(folder + "/a.wmf"));
  EXPECT_EQ(messages.size(), 1u);
  // A selection: the file holds the whole sheet relative to the selection.
  El(1, 1).State = 1;
  freeinput::Free.SelectedCount = 1;
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  EXPECT_TRUE(exchange::SelectionToMetafile(1, folder + "/a.wmf"));
  const QByteArray bytes = QByteArray::fromStdString(testenv::ReadBytes(folder + "/a.wmf"));
  EXPECT_TRUE(bytes.startsWith(Hex("d7cdc69a")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));  // the clipboard is left alone
  // A folder that is not there: false, with a message.
  EXPECT_FALSE(exchange::SelectionToMetafile(1, folder + "/missing/b.wmf"));
  EXPECT_EQ(messages.size(), 2u);
}

TEST_F(MetafileSheet, TheClipboardGetsThePictureOrTheCharacters) {
  Kinds();
  ASSERT_TRUE(exchange::SelectionToMetafile(0));
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m);
  const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
  EXPECT_TRUE(wmf.startsWith(Hex("d7cdc69a")));
  EXPECT_EQ(m->data(QString::fromLatin1(plat::Clipboard::kOfficeWmfMime)), wmf);
  EXPECT_TRUE(m->data(QStringLiteral("image/svg+xml")).contains("<svg"));
  QImage png;
  ASSERT_TRUE(png.loadFromData(m->data(QStringLiteral("image/png")), "PNG"));
  EXPECT_EQ(png.size(), QSize(457, 229));
  EXPECT_EQ(freeedit::Edit.PasteCount, 4);
  // A selection 3,801 units wide: the bitmap is the whole of it, 2048 wide.
  SetUp();
  Sel(2, 0, 0, 100000, 10000);
  ASSERT_TRUE(exchange::SelectionToMetafile(0));
  const QMimeData* wide = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(wide);
  ASSERT_TRUE(png.loadFromData(wide->data(QStringLiteral("image/png")), "PNG"));
  EXPECT_EQ(png.size(), QSize(2048, 205));
  const QByteArray wideWmf = wide->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
  ASSERT_GE(wideWmf.size(), 14);
  EXPECT_EQ(static_cast<uint8_t>(wideWmf[10]) | static_cast<uint8_t>(wideWmf[11]) << 8, 3801);  // the header's box keeps the full width
  // Characters only: their text instead of the picture.
  SetUp();
  for (const char* ch : {"A", "電"}) {
    const std::string b = sjis::FromUtf8(ch);
    const int i = Sel(50, 0, 0, 300, 300);
    El(1, i).Param1 = b.size() == 2 ? static_cast<unsigned char>(b[0]) : 0;
    El(1, i).Param2 = static_cast<unsigned char>(b.back());
  }
  ASSERT_TRUE(exchange::SelectionToMetafile(0));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A電"));
}

// The picture of a selection is as large as the selection on paper (120
// sheet units to the millimetre), whatever the scale the screen's width
// gives it: a drawing 400 x 280 mm selected whole is a picture of that size
// in the metafile's header, its SVG and its bitmap, on a 1,280-pixel screen
// and on a 1,920-pixel one (where its frame was 1.8 times that).
TEST_F(MetafileSheet, APicturesFrameIsTheSelectionsSizeOnPaper) {
  Sel(3, 0, 0, 48000, 33600);
  Sel(1, 0, 16800, 48000, 16800);
  for (const int screen : {1280, 1920}) {
    SCOPED_TRACE(screen);
    exchange::Metafile.ScreenWidth = [screen] { return screen; };
    ASSERT_TRUE(exchange::SelectionToMetafile(0));
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(m);
    // The placeable header: the box in metafile units and the units to the inch.
    const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
    ASSERT_GE(wmf.size(), 22);
    const auto word = [&](int at) { return static_cast<uint8_t>(wmf[at]) | static_cast<uint8_t>(wmf[at + 1]) << 8; };
    const double inch = word(14);
    EXPECT_NEAR((word(10) - word(6)) * 25.4 / inch, 400, 1.5);
    EXPECT_NEAR((word(12) - word(8)) * 25.4 / inch, 280, 1.5);
    const QByteArray svg = m->data(QStringLiteral("image/svg+xml"));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")).match(QString::fromUtf8(svg));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), 400, 1.5);
    EXPECT_NEAR(size.captured(2).toDouble(), 280, 1.5);
    QImage png;
    ASSERT_TRUE(png.loadFromData(m->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_NEAR(png.width() * 1000.0 / png.dotsPerMeterX(), 400, 1.5);
    EXPECT_NEAR(png.height() * 1000.0 / png.dotsPerMeterY(), 280, 1.5);
  }
}

// A selected table goes into the picture as the table writer draws it for
// every output: its paint, texts and ruled lines, placed in metafile units
// of the selection's corner, where the picture's other drawers put the same
// sheet points (red lines along the ruled cell's right and bottom edges);
// the silver grid and frame that show its cells on the screen stay off the
// picture, also where a cell has no ruled line.
TEST_F(MetafileSheet, ATableIsDrawnWithoutTheScreensGrid) {
  const tables::TableArrays saved = tables::TableModel;
  tables::Table& t = tables::TableModel.Ensure(0);
  t.Resize(2, 2);
  for (int i = 0; i <= 2; ++i) t.ColumnEdges[static_cast<size_t>(i)] = i * 3000;
  for (int i = 0; i <= 2; ++i) t.RowEdges[static_cast<size_t>(i)] = i * 1500;
  for (int c = 0; c <= 2; ++c)
    for (int r = 0; r <= 2; ++r) t.Cell(c, r) = tables::BlankCell();
  tables::THyoData& ruled = t.Cell(0, 0);  // the only cell with ruled lines
  ruled.BorderLeft = ruled.BorderTop = ruled.BorderRight = ruled.BorderBottom = 1;
  ruled.PaintColor = 0x00FFFF;
  tables::THyoData& texted = t.Cell(1, 1);
  texted.CellText = sjis::FromUtf8("電源");
  texted.FontSize = 10;
  const int table = Sel(3, 1200, 1200, 7200, 4200);
  El(1, table).Param1 = 2 * 100000 + 2;
  El(1, table).Param2 = 0;
  El(1, table).Param4 = 80301;
  // At a scale of 38 the picture's drawers work at the whole zoom 26, which
  // puts the cell's far edges a unit short of 3000 and 1500 x 38 div 1000.
  El(1, Sel(1, 4200, 1200, 4200, 2700)).Color = 0x0000FF;
  El(1, Sel(1, 1200, 2700, 4200, 2700)).Color = 0x0000FF;
  std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, 38);
  tables::TableModel = saved;
  ASSERT_TRUE(c);
  const auto& states = c->States();
  int right = -1, bottom = -1;
  for (const gdi::MetafileCanvas::Op& op : c->Ops())
    if (op.kind == gdi::MetafileCanvas::OpKind::Polyline && states[op.state].pen.color == 0x0000FF) {
      const std::span<const gdi::Point> pts = c->Points(op);
      ASSERT_EQ(pts.size(), 2u);
      (pts[0].x == pts[1].x ? right : bottom) = pts[0].x == pts[1].x ? pts[0].x : pts[0].y;
    }
  EXPECT_EQ(right, 113);
  EXPECT_EQ(bottom, 56);
  int silver = 0, ruledLines = 0, paint = 0;
  std::vector<const gdi::MetafileCanvas::Op*> texts;
  for (const gdi::MetafileCanvas::Op& op : c->Ops()) {
    const gdi::MetafileCanvas::State& st = states[op.state];
    if (op.kind == gdi::MetafileCanvas::OpKind::Text) {
      texts.push_back(&op);
      continue;
    }
    if (st.pen.style != gdi::PenStyle::Null && st.pen.color == 0xC0C0C0) ++silver;
    if (op.kind == gdi::MetafileCanvas::OpKind::Polyline && st.pen.color == 0) {
      // The ruled lines are the four edges of cell (0, 0), on the red lines.
      const std::span<const gdi::Point> pts = c->Points(op);
      for (size_t k = 0; k + 1 < pts.size(); ++k) {
        const gdi::Point a = pts[k], b = pts[k + 1];
        const int edge = a.x == b.x   ? (a.x == 0 ? 1 : a.x == right ? 2 : 0)
                         : a.y == b.y ? (a.y == 0 ? 4 : a.y == bottom ? 8 : 0)
                                      : 0;
        EXPECT_NE(edge, 0) << a.x << "," << a.y << " " << b.x << "," << b.y;
        ruledLines |= edge;
      }
    }
    if (op.kind == gdi::MetafileCanvas::OpKind::Rectangle && st.brushStyle != gdi::BrushStyle::Clear &&
        st.brushColor == 0x00FFFF)
      ++paint;
  }
  EXPECT_EQ(silver, 0) << "the screen's grid";
  EXPECT_EQ(ruledLines, 1 | 2 | 4 | 8);
  EXPECT_EQ(paint, 1);
  // The text, whole, inside its cell (114 .. 228, 57 .. 114).
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(c->Text(*texts[0]), sjis::FromUtf8("電源"));
  EXPECT_GE(texts[0]->a[0], 3000 * 38 / 1000);
  EXPECT_LT(texts[0]->a[0], 6000 * 38 / 1000);
  EXPECT_GE(texts[0]->a[1], 1500 * 38 / 1000);
  EXPECT_LT(texts[0]->a[1], 3000 * 38 / 1000);
}

// The pen style of each dash kind in the picture (0 solid to 4 dash-dot-dot).
constexpr gdi::PenStyle kDashStyles[] = {gdi::PenStyle::Solid, gdi::PenStyle::Dash, gdi::PenStyle::Dot,
                                         gdi::PenStyle::DashDot, gdi::PenStyle::DashDotDot};

// Sheet units in picture units from the selection's corner: the arms'
// whole zoom 26, then the canvas's 26 x 38 / 1000.
int PictureUnits(int v) { return v / 26 * 26 * 38 / 1000; }

// The picture's records sorted: its lines (without the short line along
// the top that a second element at y 0 adds, when asked), its polygons and
// everything else.
struct PictureRecords {
  std::vector<const gdi::MetafileCanvas::Op*> lines;
  int polygons = 0, others = 0;
};
PictureRecords SortRecords(const gdi::MetafileCanvas& c, bool withoutTopLine) {
  PictureRecords r;
  for (const gdi::MetafileCanvas::Op& op : c.Ops()) {
    if (op.kind == gdi::MetafileCanvas::OpKind::Polygon) ++r.polygons;
    else if (op.kind != gdi::MetafileCanvas::OpKind::Polyline) ++r.others;
    else if (!withoutTopLine || c.Points(op)[0].y != 0) r.lines.push_back(&op);
  }
  return r;
}

// A triangle, parallelogram, hexagon, rhombus or trapezoid is one closed
// line through its corners in the picture, in every dash kind and filled
// or not: the pen's style makes the dashes, and no fill is written.
// Drawn as the screen draws it, a dashed one was the screen's dash pieces
// drawn again with the dashed pen (pieces the reader dashes anew), and a
// filled one was filled.
TEST_F(MetafileSheet, ASolidIsOneUnfilledLineThroughItsCornersInEveryDashKind) {
  struct Case {
    uint8_t kind;
    int x1, y1, x2, y2, w4, w5;
    std::vector<gdi::Point> corners;  // in sheet units, from the first on
  };
  const Case cases[] = {
      {43, 1000, 2000, 13000, 5000, 4000, 9000, {{1000, 2000}, {13000, 5000}, {4000, 9000}}},
      {44, 1000, 2000, 9000, 8000, 13000, 8000, {{1000, 2000}, {9000, 8000}, {13000, 8000}, {5000, 2000}}},
      {46, 1000, 2000, 13000, 8000, 0, 3500,
       {{7000, 2000}, {13000, 3500}, {13000, 6500}, {7000, 8000}, {1000, 6500}, {1000, 3500}}},
      {47, 1000, 2000, 13000, 8000, 0, 0, {{7000, 2000}, {13000, 5000}, {7000, 8000}, {1000, 5000}}},
      {49, 1000, 2000, 13000, 8000, 4000, 0, {{1000, 8000}, {4000, 2000}, {10000, 2000}, {13000, 8000}}},
  };
  // Picture units from the selection's corner (0, 0): the arms' whole zoom
  // 26, then the canvas's 26 x 38 / 1000.
  for (const Case& k : cases) {
    for (const int filled : {0, 1}) {
      for (const int dash : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "kind " << int{k.kind} << " filled " << filled << " dash " << dash);
        SetUp();
        const int i = Sel(k.kind, k.x1, k.y1, k.x2, k.y2);
        El(1, i).Param1 = k.w4;
        El(1, i).Param2 = k.w5;
        El(1, i).Param3 = filled;
        El(1, i).LineStyle = dash;  // a filled one's colour, whose units digit is the dash kind
        El(1, i).WidthIndex = 5;
        // A second element puts the selection's corner away from the shape.
        Sel(1, 0, 0, 600, 0);
        const std::unique_ptr<gdi::MetafileCanvas> c =
            exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
        ASSERT_TRUE(c);
        const PictureRecords rec = SortRecords(*c, true);
        const std::vector<const gdi::MetafileCanvas::Op*>& lines = rec.lines;
        EXPECT_EQ(rec.polygons + rec.others, 0) << "a fill or another shape";
        ASSERT_EQ(lines.size(), 1u) << "the outline comes in pieces";
        EXPECT_EQ(c->States()[lines[0]->state].pen.style, kDashStyles[dash]);
        const auto pts = c->Points(*lines[0]);
        ASSERT_EQ(pts.size(), k.corners.size() + 1);
        for (size_t n = 0; n <= k.corners.size(); ++n) {
          const gdi::Point& want = k.corners[n % k.corners.size()];
          EXPECT_NEAR(pts[n].x, PictureUnits(want.x), 1) << "corner " << n;
          EXPECT_NEAR(pts[n].y, PictureUnits(want.y), 1) << "corner " << n;
        }
      }
    }
  }
}

// A block arrow's outline is one chain round its seven corners in the
// picture, dashed by the pen's style alone; a filled one keeps its fill
// (a polygon under the chain). Drawn as the screen draws it, a dashed one
// was the screen's dash pieces drawn again with the dashed pen.
TEST_F(MetafileSheet, ABlockArrowIsOneChainRoundItsCornersInEveryDashKind) {
  const gdi::Point corners[] = {{5000, 2000}, {5000, 5000}, {1000, 5000}, {7000, 8000},
                                {13000, 5000}, {9000, 5000}, {9000, 2000}};
  for (const int filled : {0, 10}) {
    for (const int dash : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "filled " << filled << " dash " << dash);
      SetUp();
      const int i = Sel(45, 1000, 2000, 13000, 8000);
      El(1, i).Param1 = 5000;
      El(1, i).Param2 = 5000;
      El(1, i).Param3 = filled;  // pointing down
      El(1, i).LineStyle = dash;
      El(1, i).WidthIndex = 5;
      Sel(1, 0, 0, 600, 0);
      const std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
      ASSERT_TRUE(c);
      const PictureRecords rec = SortRecords(*c, true);
      const std::vector<const gdi::MetafileCanvas::Op*>& lines = rec.lines;
      EXPECT_EQ(rec.polygons, filled ? 1 : 0);
      EXPECT_EQ(rec.others, 0);
      ASSERT_EQ(lines.size(), 1u) << "the outline comes in pieces";
      EXPECT_EQ(c->States()[lines[0]->state].pen.style, kDashStyles[dash]);
      const auto pts = c->Points(*lines[0]);
      ASSERT_EQ(pts.size(), 8u);
      EXPECT_EQ(pts.front(), pts.back());
      for (const gdi::Point& want : corners) {
        bool found = false;
        for (const gdi::Point& p : pts) found = found || (std::abs(p.x - PictureUnits(want.x)) <= 1 && std::abs(p.y - PictureUnits(want.y)) <= 1);
        EXPECT_TRUE(found) << "corner " << want.x << ", " << want.y;
      }
    }
  }
}

// A turned rectangle, rounded rectangle, block arrow, hexagon, rhombus,
// parallelogram or trapezoid is one closed line round its turned outline
// in the picture, in every dash kind, the pen's style making the dashes,
// and a filled one is not filled there. Drawn as the screen draws it, a
// dashed one was the screen's dash pieces drawn again with the dashed pen
// (pieces the reader dashes anew), and a filled one was filled.
TEST_F(MetafileSheet, ATurnedShapeIsOneUnfilledLineRoundItInEveryDashKind) {
  struct Case {
    uint8_t kind;
    int w4, w5, w6;
    size_t points;  // the closed outline's, the first again at the end
  };
  const Case cases[] = {
      {63, 0, 0, 0, 5},        {64, 2000, 2000, 0, 81}, {65, 5000, 5000, 11, 8}, {66, 0, 3500, 1, 7},
      {67, 0, 0, 1, 5},        {68, 9000, 8000, 1, 5},  {69, 4000, 0, 1, 5},
  };
  for (const Case& k : cases) {
    for (const int dash : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "kind " << int{k.kind} << " dash " << dash);
      SetUp();
      const int i = Sel(k.kind, 1000, 2000, 13000, 8000);
      El(1, i).Param1 = k.w4;
      El(1, i).Param2 = k.w5;
      El(1, i).Param3 = k.w6;
      El(1, i).Param5 = 30;
      El(1, i).LineStyle = dash;
      El(1, i).WidthIndex = 5;
      const std::unique_ptr<gdi::MetafileCanvas> c =
          exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
      ASSERT_TRUE(c);
      const PictureRecords rec = SortRecords(*c, false);
      const std::vector<const gdi::MetafileCanvas::Op*>& lines = rec.lines;
      EXPECT_EQ(rec.polygons + rec.others, 0) << "a fill or another shape";
      ASSERT_EQ(lines.size(), 1u) << "the outline comes in pieces";
      EXPECT_EQ(c->States()[lines[0]->state].pen.style, kDashStyles[dash]);
      const auto pts = c->Points(*lines[0]);
      ASSERT_EQ(pts.size(), k.points);
      EXPECT_EQ(pts.front(), pts.back());
    }
  }
}

// A line or an arrow line is one line from end to end in the picture, in
// every dash kind, the pen's style making the dashes. Drawn as the screen
// draws it, a dashed one was the screen's dash pieces drawn again with the
// dashed pen, pieces the reader dashed anew.
TEST_F(MetafileSheet, ALineIsOneLineFromEndToEndInEveryDashKind) {
  struct Case {
    uint8_t kind;
    int x2, y2;
  };
  const Case cases[] = {{1, 13000, 2000}, {2, 13000, 8000}, {82, 13000, 8000}};
  for (const Case& k : cases) {
    for (const int dash : {0, 1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "kind " << int{k.kind} << " dash " << dash);
      SetUp();
      const int i = Sel(k.kind, 1000, 2000, k.x2, k.y2);
      El(1, i).LineStyle = dash;
      El(1, i).WidthIndex = 5;
      const std::unique_ptr<gdi::MetafileCanvas> c =
          exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
      ASSERT_TRUE(c);
      ASSERT_EQ(c->Ops().size(), 1u) << "the line comes in pieces";
      const gdi::MetafileCanvas::Op& op = c->Ops()[0];
      ASSERT_EQ(op.kind, gdi::MetafileCanvas::OpKind::Polyline);
      EXPECT_EQ(c->States()[op.state].pen.style, kDashStyles[dash]);
      const auto pts = c->Points(op);
      ASSERT_EQ(pts.size(), 2u);
      EXPECT_EQ(pts[0], (gdi::Point{0, 0}));
      EXPECT_NEAR(pts[1].x, PictureUnits(k.x2 - 1000), 1);
      EXPECT_NEAR(pts[1].y, PictureUnits(k.y2 - 2000), 1);
    }
  }
}

// The area copy: the Block Mode parts and texts of the covered cells are
// in the picture and the paste buffer with the selected elements, and the
// sheet, its undo history and the block region frame are as before.
// A turned ellipse is one line through its points of every degree in the
// picture, whatever its dash kind, the pen's style making the dashes, and
// it reaches as far as the ellipse does. Drawn as the screen draws it, a
// dashed or dotted one was the screen's dash chords (a piece every 10 or 4
// degrees) drawn again with the dashed pen, which left whole sides of it
// out of the picture a reader shows.
TEST_F(MetafileSheet, ATurnedEllipseIsOneLineThroughItsPointsInEveryDashKind) {
  for (const int dash : {0, 1, 2, 3}) {
    SCOPED_TRACE(dash);
    SetUp();
    const int i = Sel(27, 1000, 2000, 13000, 8000);
    El(1, i).Param5 = 30;
    El(1, i).LineStyle = dash;
    El(1, i).WidthIndex = 5;
    // A second element puts the selection's corner away from the ellipse.
    Sel(1, 0, 0, 600, 0);
    const std::unique_ptr<gdi::MetafileCanvas> c = exchange::DrawSelectionPicture(1, 0, exchange::MetafileScale(1280));
    ASSERT_TRUE(c);
    std::vector<gdi::Point> line;
    bool joined = true;
    for (const gdi::MetafileCanvas::Op& op : c->Ops()) {
      if (op.kind != gdi::MetafileCanvas::OpKind::Polyline) continue;
      const auto pts = c->Points(op);
      if (pts[0].y == 0) continue;  // the short line along the top
      if (!line.empty() && !(line.back() == pts[0])) joined = false;
      for (size_t k = line.empty() ? 0 : 1; k < pts.size(); ++k) line.push_back(pts[k]);
    }
    EXPECT_TRUE(joined) << "the outline comes apart";
    ASSERT_EQ(line.size(), 361u);
    EXPECT_EQ(line.front(), line.back());
    // The turned ellipse's reach: centre (7000, 5000), half axes 6000 and
    // 3000 turned 30 degrees; in picture units from the selection's corner
    // (0, 0): the arms' whole zoom 26, then the canvas's 26 x 38 / 1000.
    const double t = 30 * 3.14159265358979 / 180;
    const double rx = std::hypot(6000 * std::cos(t), 3000 * std::sin(t));
    const double ry = std::hypot(6000 * std::sin(t), 3000 * std::cos(t));
    int l = 1 << 20, r = -1, top = 1 << 20, b = -1;
    for (const gdi::Point& p : line) l = std::min(l, p.x), r = std::max(r, p.x), top = std::min(top, p.y), b = std::max(b, p.y);
    EXPECT_NEAR(l, PictureUnits(static_cast<int>(7000 - rx)), 1);
    EXPECT_NEAR(r, PictureUnits(static_cast<int>(7000 + rx)), 1);
    EXPECT_NEAR(top, PictureUnits(static_cast<int>(5000 - ry)), 1);
    EXPECT_NEAR(b, PictureUnits(static_cast<int>(5000 + ry)), 1);
  }
}

TEST_F(MetafileSheet, AnAreaCopyTakesTheCoveredBlockCellsAndLeavesTheSheetAsItWas) {
  block::BlockMode = block::BlockModeState{};
  block::Grid& g = block::BlockGrid();
  g.Cell(1, 0, 2, 3).Part = 705;  // a horizontal wire, inside the area
  g.Cell(1, 0, 6, 3).Part = 705;  // outside it
  block::CellText& t = g.Text(1, 2, 3);
  t.fill(' ');
  t[0] = 'A', t[1] = 'B';
  block::BlockMode.RegionLeft = 7, block::BlockMode.RegionTop = 8;
  block::BlockMode.RegionRight = 9, block::BlockMode.RegionBottom = 10;
  Sel(2, 0, 0, 1000, 1000);
  Sel(2, 0, 2000, 1000, 2000, 0);  // not selected: not copied
  const int count = Count(1), undoTop = undo::UndoStore.UndoTop;
  sheets::Doc(1).Modified = false;
  freeinput::Free.FigurePoints[1] = {100, 100};
  freeinput::Free.FigurePoints[2] = {3500, 4700};  // columns 0 to 2, rows 0 to 3
  exchange::CopyAreaToClipboard(1);
  // The paste buffer: the selected line, the wire, the two characters.
  ASSERT_EQ(freeedit::Edit.PasteCount, 4);
  const freedata::FreeDataElement& wire = freedata::FreeDataStore.At(freedata::kPasteSlot, 2);
  EXPECT_EQ((std::array{wire.X1, wire.Y1, wire.X2}), (std::array{2400, 4200, 3600}));
  EXPECT_EQ(freedata::FreeDataStore.At(freedata::kPasteSlot, 3).Kind, 50);
  EXPECT_EQ(freedata::FreeDataStore.At(freedata::kPasteSlot, 4).Param2, 'B');
  // The picture shows the wire.
  QImage png;
  ASSERT_TRUE(png.loadFromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG"));
  int ink = 0;
  for (int y = 4200 * 38 / 1000 - 2; y < std::min(png.height(), 4200 * 38 / 1000 + 3); ++y)
    ink += Ink(png.pixel(3000 * 38 / 1000, y));
  EXPECT_GT(ink, 0);
  // The sheet as before, nothing selected.
  EXPECT_EQ(Count(1), count);
  for (int i = 1; i < Count(1); ++i) EXPECT_EQ(El(1, i).State, 0);
  EXPECT_EQ(freeinput::Free.SelectedCount, 0);
  EXPECT_EQ(undo::UndoStore.UndoTop, undoTop);
  EXPECT_FALSE(sheets::Doc(1).Modified);
  EXPECT_EQ(g.Cell(1, 0, 2, 3).Part, 705);
  EXPECT_EQ((std::array{block::BlockMode.RegionLeft, block::BlockMode.RegionTop, block::BlockMode.RegionRight,
                        block::BlockMode.RegionBottom}),
            (std::array{7, 8, 9, 10}));
  EXPECT_TRUE(messages.empty());
  g.Cell(1, 0, 2, 3).Part = g.Cell(1, 0, 6, 3).Part = 0;
  t.fill(' ');
}

}  // namespace
