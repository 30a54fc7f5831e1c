// Open takes DXF, JWW and DWG drawings into the first free sheet window as
// new one-sheet documents, as a user does it from the file menu.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <numbers>

#include "app/document/close_document.h"
#include "app/window/windows.h"
#include "exchange/dwg/dwg_convert.h"
#include "exchange/jww_writer.h"
#include "free/edit/edit_common.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/canvas.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

namespace {

std::string Pair(int code, const std::string& value) {
  std::string c = std::to_string(code);
  while (c.size() < 3) c.insert(c.begin(), ' ');
  return c + "\r\n" + value + "\r\n";
}

// Extents (-165, 0) to (0, 228): MinX = -166, MinY = -1, MaxY = 274.8,
// Scale = 33200 / 275.8.
std::string Header() {
  return Pair(0, "SECTION") + Pair(2, "HEADER") + Pair(9, "$EXTMIN") + Pair(10, "-165") + Pair(20, "0") +
         Pair(9, "$EXTMAX") + Pair(10, "0") + Pair(20, "228") + Pair(0, "ENDSEC");
}

// A red line near the top left of the sheet window (sheet x 1,926 to
// 19,983 at y 2,985) and a Japanese text below it.
std::string Plan() {
  return Header() + Pair(0, "SECTION") + Pair(2, "ENTITIES") + Pair(0, "LINE") + Pair(8, "0") + Pair(62, "1") +
         Pair(10, "-150") + Pair(20, "250") + Pair(11, "0") + Pair(21, "250") + Pair(0, "TEXT") + Pair(10, "-150") +
         Pair(20, "230") + Pair(40, "5") + Pair(1, "\x90\x7D\x96\xCA") + Pair(0, "ENDSEC") + Pair(0, "EOF");
}

// The sheet window at a size of its own, whatever earlier tests left, and
// the image it shows.
QImage SettledImage(sheets::TActForm* w, int width, int height) {
  w->showNormal();
  w->resize(width, height);
  screentest::Settle();
  const QImage img = w->Canvas().Image();
  EXPECT_TRUE(screentest::ShowsOwnImage(w, img));
  return img;
}

// Whether a pixel within one pixel of where the sheet point (sx, sy) lands
// in window 1 passes the test.
template <typename Test>
bool InkNear(const QImage& img, int64_t sx, int64_t sy, Test test) {
  const int x = static_cast<int>(freeedit::WinX(1, sx)), y = static_cast<int>(freeedit::WinY(1, sy));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (img.rect().contains(x + dx, y + dy) && test(img.pixel(x + dx, y + dy))) return true;
  return false;
}

int RedPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++n;
  return n;
}

class ForeignOpen : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) {
        sheets::Doc(s).Modified = false;
        app::CloseDocument(s);
      }
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages << r.text;
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) {
        sheets::Doc(s).Modified = false;
        app::CloseDocument(s);
      }
    dwg::WriteConverterSetting(dwg::ConverterSetting{});
    OpenDrawingFixture::TearDown();
  }
  QString Write(const QString& name, const std::string& bytes) {
    const QString path = scratch + QLatin1Char('/') + name;
    testenv::WriteBytes(path, bytes);
    return path;
  }
  QStringList messages;
};

}  // namespace

TEST_F(ForeignOpen, DxfOpensIntoTheFirstFreeWindowAndShowsWhatItHolds) {
  const QString path = Write(QStringLiteral("plan.dxf"), Plan());
  Open(path);
  ASSERT_TRUE(sheets::Doc(1).FileOpen) << messages.join('|').toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  EXPECT_EQ(d.Title, "plan");
  EXPECT_EQ(d.SheetTabs, std::vector<std::string>{"Sheet1"});
  EXPECT_FALSE(d.Modified);
  EXPECT_EQ(sheets::View(1).BlockPixels, 30);
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], 3);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Color, 0x0000FF);
  EXPECT_EQ(freedata::TextTable.At(freedata::FreeDataStore.At(1, 2).Param1, 1), "\x90\x7D\x96\xCA");
  sheets::TActForm* w = app::SheetWindow(1);
  ASSERT_TRUE(w && w->isVisible());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("plan"));
  // The red line reaches the screen.
  EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image()));
  EXPECT_GT(RedPixels(w->Canvas().Image()), 20);

  // The same file again: named, nothing opened.
  messages.clear();
  Open(path);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("planはすでに開かれています。"));
  EXPECT_FALSE(sheets::Doc(2).FileOpen);
  // A second drawing takes the next free window.
  Open(Write(QStringLiteral("second.DXF"), Plan()));
  EXPECT_TRUE(sheets::Doc(2).FileOpen);
  EXPECT_EQ(sheets::Doc(2).Title, "second");
}

TEST_F(ForeignOpen, ATurnedBlockReferenceShowsTurned) {
  // A block of a red line 50 units long and a short blue one, inserted a
  // quarter turn at sheet (1926, 9004): the red copy runs up 50 x 120.377
  // to y 2985.
  auto line = [](const char* colour, const char* x2, const char* y2) {
    return Pair(0, "LINE") + Pair(8, "0") + Pair(62, colour) + Pair(10, "0") + Pair(20, "0") + Pair(11, x2) +
           Pair(21, y2);
  };
  const std::string dxf = Header() + Pair(0, "SECTION") + Pair(2, "BLOCKS") + Pair(0, "BLOCK") + Pair(2, "R") +
                          line("1", "50", "0") + line("5", "0", "5") + Pair(0, "ENDBLK") + Pair(0, "ENDSEC") +
                          Pair(0, "SECTION") + Pair(2, "ENTITIES") + Pair(0, "INSERT") + Pair(8, "0") +
                          Pair(2, "R") + Pair(10, "-150") + Pair(20, "200") + Pair(50, "90") + Pair(0, "ENDSEC") +
                          Pair(0, "EOF");
  Open(Write(QStringLiteral("turned.dxf"), dxf));
  ASSERT_TRUE(sheets::Doc(1).FileOpen) << messages.join('|').toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], 3);
  const freedata::FreeDataElement& red = freedata::FreeDataStore.At(1, 1);
  EXPECT_EQ(red.X1, 1926);
  EXPECT_EQ(red.Y1, 9004);
  EXPECT_EQ(red.X2, 1926);
  EXPECT_EQ(red.Y2, 2985);
  EXPECT_NE(red.GroupNo, 0);
  EXPECT_EQ(red.GroupNo, freedata::FreeDataStore.At(1, 2).GroupNo);
  sheets::TActForm* w = app::SheetWindow(1);
  ASSERT_TRUE(w && w->isVisible());
  const QImage img = SettledImage(w, 640, 480);
  // Red along the turned copy, none along where the unturned one would lie.
  auto redNear = [&](int64_t sx, int64_t sy) {
    return InkNear(img, sx, sy, [](QRgb p) { return (p & 0xFFFFFF) == 0xFF0000; });
  };
  for (int y : {8000, 6200, 4400}) EXPECT_TRUE(redNear(1926, y)) << y;
  for (int x : {4400, 6200, 7800}) EXPECT_FALSE(redNear(x, 9004)) << x;
}

TEST_F(ForeignOpen, AFileThatIsNoDrawingLeavesNoWindow) {
  messages.clear();
  Open(Write(QStringLiteral("junk.dxf"), "\x89PNG\r\n\x1a\n binary"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ファイルを開くことができません")));
  EXPECT_FALSE(sheets::Doc(1).FileOpen);
}

TEST_F(ForeignOpen, AJwwThatCannotBeReadSaysSoAndOpensNothing) {
  // Version 250 (a header this reader does not know) and a file that is no
  // JWW at all: the message, and no window, also none left behind empty.
  const QString files[] = {testenv::Fixture(QStringLiteral("jww/unknown_version.jww")),
                           Write(QStringLiteral("junk.jww"), "JwwData." + std::string(10, '\0')),
                           Write(QStringLiteral("text.jww"), "this is not a drawing\r\n")};
  for (const QString& f : files) {
    messages.clear();
    Open(f);
    EXPECT_EQ(messages, QStringList{QStringLiteral("ファイルを開くことができません")}) << f.toStdString();
    for (int s = 1; s <= 4; ++s) {
      EXPECT_FALSE(sheets::Doc(s).FileOpen) << f.toStdString() << " " << s;
      EXPECT_TRUE(sheets::Doc(s).FileName.empty()) << f.toStdString() << " " << s;
      sheets::TActForm* w = app::SheetWindow(s);
      EXPECT_FALSE(w && w->isVisible()) << f.toStdString() << " " << s;
    }
  }
  // The windows are still free: a readable drawing opens into the first.
  messages.clear();
  Open(testenv::Fixture(QStringLiteral("jww/top_edge_text.jww")));
  EXPECT_TRUE(messages.isEmpty());
  ASSERT_TRUE(sheets::Doc(1).FileOpen);
  EXPECT_EQ(sheets::Doc(1).Title, "top_edge_text");
  EXPECT_FALSE(sheets::Doc(2).FileOpen);
}

TEST_F(ForeignOpen, WhatTheReadMetIsSaidAfterIt) {
  const QString ended = QStringLiteral("ファイルが途中で終わっているため、途中までしか読み込めませんでした。");
  struct Case {
    const char* file;
    int blockCapacity;
    QStringList said;
    int elements;
  };
  const Case cases[] = {
      {"dxf/truncated.dxf", 2000, {ended}, 3},
      {"jww/cut_text.jww", 2000, {ended}, 2},
      {"dxf/block_references.dxf", 2000,
       {QStringLiteral("次の名前のブロックは定義がないため、その参照は描かれていません。\r\n「NOPE」")}, 6},
      // What overflowed is the block table, which the FREE DATA setting
      // does not raise.
      {"dxf/block_table.dxf", 2, {QStringLiteral("ブロック定義の数が上限(2)を超えたため、一部のブロックは読み込めませんでした。")}, 2},
  };
  for (const Case& c : cases) {
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) {
        sheets::Doc(s).Modified = false;
        app::CloseDocument(s);
      }
    messages.clear();
    app::App.DxfBlockCapacity = c.blockCapacity;
    Open(testenv::Fixture(QString::fromLatin1(c.file)));
    app::App.DxfBlockCapacity = 2000;
    EXPECT_EQ(messages, c.said) << c.file;
    ASSERT_TRUE(sheets::Doc(1).FileOpen) << c.file;
    EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], c.elements) << c.file;
    sheets::TActForm* w = app::SheetWindow(1);
    ASSERT_TRUE(w && w->isVisible()) << c.file;
    EXPECT_TRUE(screentest::ShowsOwnImage(w, w->Canvas().Image())) << c.file;
  }
}

TEST_F(ForeignOpen, DrawingsWhoseHeaderMisleadsLandOnThePaper) {
  struct Case {
    const char* file;
    int count;   // elements with the paper frame
    int circle;  // the element that is the circle
  };
  const Case cases[] = {
      // Extents 0,0 to 0,0 and limits that leave its lower part out: the
      // drawing's own box maps it onto the sheet.
      {"dxf/degenerate_extents.dxf", 5, 2},
      // Wholly below the x axis, with default limits that leave it out: its
      // extents map it, the fifth above it counted from its own bottom.
      {"dxf/below_axis.dxf", 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen) app::CloseDocument(s);
    messages.clear();
    Open(testenv::Fixture(QString::fromLatin1(c.file)));
    ASSERT_TRUE(sheets::Doc(1).FileOpen);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    const freedata::Store& st = freedata::FreeDataStore;
    ASSERT_EQ(st.ElementCount[1], c.count);
    // Within the paper's frame.
    const freedata::FreeDataElement& paper = st.At(1, 0);
    for (int i = 1; i < st.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = st.At(1, i);
      const int last = e.Kind == 51 ? 2 : 4;  // a text's far corner depends on its font
      for (int w = 0; w < last; w += 2) {
        EXPECT_GE(e.Word(w), paper.X1) << i;
        EXPECT_LE(e.Word(w), paper.X2) << i;
        EXPECT_GE(e.Word(w + 1), paper.Y1) << i;
        EXPECT_LE(e.Word(w + 1), paper.Y2) << i;
      }
    }
    // The window shows the circle where the sheet has it.
    sheets::TActForm* w = app::SheetWindow(1);
    ASSERT_TRUE(w && w->isVisible());
    const QImage img = SettledImage(w, 900, 800);
    const freedata::FreeDataElement& circle = st.At(1, c.circle);
    ASSERT_EQ(circle.Kind, 10);
    const double cx = (circle.X1 + circle.X2) / 2.0, cy = (circle.Y1 + circle.Y2) / 2.0;
    const double r = (circle.X2 - circle.X1) / 2.0;
    int dark = 0;
    for (int k = 0; k < 24; ++k) {
      const double a = k * std::numbers::pi / 12;
      dark += InkNear(img, static_cast<int64_t>(cx + r * std::cos(a)), static_cast<int64_t>(cy - r * std::sin(a)),
                      [](QRgb p) { return qGray(p) < 100; });
    }
    EXPECT_GE(dark, 22);
  }
}

TEST_F(ForeignOpen, JwwOpensWithItsSolidsInFront) {
  jwwtest::Writer w(420);
  w.JwwHeader(3);
  w.Count(1);
  w.NewClass("CDataSen");
  w.LineBody(-200, 140, -50, 140, 1, 8);  // red, near the top left
  w.NewClass("CDataSolid");
  w.Prefix(1, 3);
  for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 0.0}) w.F64(v);
  w.OldClass(1);
  w.LineBody(-200, 120, -50, 120, 1, 8);
  w.OldClass(3);
  w.Prefix(1, 3);
  for (double v : {20.0, 0.0, 30.0, 0.0, 30.0, 10.0, 20.0, 10.0}) w.F64(v);
  w.End();
  Open(Write(QStringLiteral("site.jww"), w.b));
  ASSERT_TRUE(sheets::Doc(1).FileOpen) << messages.join('|').toStdString();
  EXPECT_EQ(sheets::Doc(1).Title, "site");
  ASSERT_EQ(freedata::FreeDataStore.ElementCount[1], 5);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 1).Kind, 107);
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).Kind, 108);
  EXPECT_EQ(sheets::View(1).BlockPixels, 30);
  sheets::TActForm* win = app::SheetWindow(1);
  ASSERT_TRUE(win && win->isVisible());
  EXPECT_TRUE(screentest::ShowsOwnImage(win, win->Canvas().Image()));
  EXPECT_GT(RedPixels(win->Canvas().Image()), 20);
}

TEST_F(ForeignOpen, DwgGoesThroughTheChosenConverter) {
  const QString dwgPath = Write(QStringLiteral("tower.dwg"), "AC1018");
  Open(dwgPath);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("DWG変換プログラムが見つかりません")));
  EXPECT_FALSE(sheets::Doc(1).FileOpen);

  // A stand-in converter writes the DXF it is asked for.
  const QString plan = Write(QStringLiteral("plan-source.dxf"), Plan());
  const QString script = Write(QStringLiteral("conv.sh"), "#!/bin/sh\ncp \"$3\" \"$2\"\n");
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  dwg::ConverterSetting s;
  s.command = script + QStringLiteral(" {in} {out} ") + plan;
  dwg::WriteConverterSetting(s);
  messages.clear();
  Open(dwgPath);
  ASSERT_TRUE(sheets::Doc(1).FileOpen) << messages.join('|').toStdString();
  EXPECT_EQ(sheets::Doc(1).Title, "tower");
  EXPECT_EQ(sheets::View(1).BlockPixels, 40);
  EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], 3);
}
