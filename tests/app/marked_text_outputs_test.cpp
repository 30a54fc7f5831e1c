// Marked runs ("^codes^run^") of paragraph texts in both layouts, fixed
// pitch and whole line, as the program shows them: on the sheet window, on
// the printed page and in the picture copied to the clipboard (read back
// by wmf2gd). Every output draws the run in its colour and size and none
// writes the marks; the two layouts give runs of one size.
#include "app/window/main_form.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/text_table.h"
#include "platform/clipboard.h"
#include "platform/print_job.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "print/print_job_fixture.h"
#include "sheets/sheet_window.h"
#include "support/open_drawing_fixture.h"
#include "support/print_view_picture.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "support/wmf_picture.h"
#include "tables/table_cells.h"
#include "text/free_text.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  int Height() const { return bottom - top + 1; }
  int Width() const { return right - left + 1; }
  void Add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};
bool Red(QRgb p) { return qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110; }
bool Black(QRgb p) { return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110; }

// The texts of a picture from the top, each the red and the black ink of
// one band of rows with ink, the bands parted by at least `gap` blank rows.
struct Line {
  Box red, black;
};
std::vector<Line> Lines(const QImage& img, int gap) {
  std::vector<Line> out;
  int blank = gap;
  for (int y = 0; y < img.height(); ++y) {
    bool any = false;
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (!Red(p) && !Black(p)) continue;
      if (blank >= gap && !any) out.emplace_back();
      any = true;
      (Red(p) ? out.back().red : out.back().black).Add(x, y);
    }
    blank = any ? 0 : blank + 1;
  }
  return out;
}

void Trigger(const char* name) {
  if (QAction* a = app::Windows.Form1->Item(QString::fromLatin1(name))) return a->trigger();
  if (QToolButton* b = app::Windows.Form1->findChild<QToolButton*>(QString::fromLatin1(name))) return b->click();
  ADD_FAILURE() << "no command " << name;
}

class MarkedTextOutputs : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::UseFakePrinter(jobtest::FakePrinter());
    files::NewDocument();
    screentest::Settle();
    window = app::SheetWindow(1);
    ASSERT_TRUE(window);
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).PrintRatio = 100;
    ox = freedata::FreeDataStore.At(1, 0).X1;
    oy = freedata::FreeDataStore.At(1, 0).Y1;
    // Colour runs, then size-20 runs, each in fixed pitch and whole line,
    // 12-point black text a text apart.
    int y = oy + 2400;
    for (const char* codes : {"C2", "C2S20"})
      for (const int word7 : {2, 102}) {
        AddText(ox + 2400, y, "HH^" + std::string(codes) + "^HH^HH", word7);
        y += 3600;
      }
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 20;
    v.BlockPixels = 60;
    v.OriginX = ox;
    v.OriginY = oy;
    window->resize(900, 1000);
    window->show();
    screentest::Settle();
    Trigger("N30");
    screentest::Settle();
  }
  void TearDown() override {
    plat::UseFakePrinter({});
    OpenDrawingFixture::TearDown();
  }
  void AddText(int x, int y, const std::string& text, int word7) {
    freedata::Texts& tt = freedata::TextTable;
    const int slot = ++tt.UsedCount[1];
    tt.At(slot, 1) = text;
    tt.Used(slot, 1) = 1;
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = 51;
    e.Layer = 1;
    e.X1 = x, e.Y1 = y;
    e.Param1 = slot;
    e.Param2 = 96;  // ＭＳ ゴシック
    e.Param3 = 12 * 10000 / 142;
    e.Param4 = word7;
    text::MeasureFreeText(1, i);
  }
  // Each output's four texts: the run in red at the size its codes give,
  // the same in both layouts, and no marks written (they would widen the
  // whole-line text past the fixed-pitch one).
  void CheckLines(const QImage& img, int gap) {
    if (qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES"))
      img.save(QStringLiteral("/tmp/marked_text_%1.png").arg(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    const std::vector<Line> lines = Lines(img, gap);
    ASSERT_EQ(lines.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::string(k < 2 ? "colour run, " : "size-20 run, ") + (k % 2 ? "whole line" : "fixed pitch"));
      const Line& l = lines[k];
      ASSERT_FALSE(l.red.Empty()) << "the run is not in its colour";
      ASSERT_FALSE(l.black.Empty());
      const double across = double(l.red.Height()) / l.black.Height();
      EXPECT_NEAR(across, k < 2 ? 1.0 : 20.0 / 12, 0.25);
      EXPECT_GT(l.red.left, l.black.left);
      EXPECT_LT(l.red.right, l.black.right);
    }
    for (size_t k : {0u, 2u}) {
      const Box& fixed = lines[k].black;
      const Box& whole = lines[k + 1].black;
      EXPECT_NEAR(double(whole.Width()) / fixed.Width(), 1.0, 0.25) << "line " << k + 1;
    }
  }

  sheets::TActForm* window = nullptr;
  int ox = 0, oy = 0;
};

TEST_F(MarkedTextOutputs, TheWindowShowsTheRuns) {
  // Left of the tool windows that stand over the sheet.
  CheckLines(screentest::Shown(window).copy(0, 0, 400, 900), 20);
}

TEST_F(MarkedTextOutputs, ThePrintedPageShowsTheRuns) {
  plat::ClearFakePrintedPages();
  Trigger("PrintToolButton");
  ASSERT_EQ(plat::FakePrintedPages().size(), 1u);
  CheckLines(plat::FakePrintedPages().front().convertToFormat(QImage::Format_RGB32), 60);
}

TEST_F(MarkedTextOutputs, TheCopiedPictureShowsTheRuns) {
  QGuiApplication::clipboard()->clear();
  Trigger("SelectAll1");
  screentest::Settle();
  Trigger("ClipCopy");
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m && m->hasFormat(QString::fromLatin1(plat::Clipboard::kWmfMime)));
  const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
  // The placeable header's box, eight pixels a unit.
  const QImage white = screentest::WmfPicture(wmf, scratch + QStringLiteral("/texts.wmf"),
                                              scratch + QStringLiteral("/texts.png"), 8);
  ASSERT_FALSE(white.isNull()) << "wmf2gd drew nothing";
  CheckLines(white, 40);
}

// Paragraph texts (fixed pitch and whole line) and a table cell turned by
// 30 degrees, each "HHHH^C2^RRRR^HHHH": every output writes the run and
// the text after it along the turned line, as it writes the characters
// (they once stepped across, level with the start of the line, on the
// sheet window, the printed page, the print view and the copied picture).
class TurnedMarkedTextOutputs : public screentest::OpenDrawingFixture {
 protected:
  void SetUp() override {
    OpenDrawingFixture::SetUp();
    plat::UseFakePrinter(jobtest::FakePrinter());
    plat::SetMessageResponder([](const plat::MessageRequest&) { return plat::MbAnswer::Ok; });
    files::NewDocument();
    screentest::Settle();
    window = app::SheetWindow(1);
    ASSERT_TRUE(window);
    sheets::CurrentSurface() = 1;
    sheets::Doc(1).PrintRatio = 100;
    sheets::Doc(1).LayerVisible.fill(1);
    const int ox = freedata::FreeDataStore.At(1, 0).X1, oy = freedata::FreeDataStore.At(1, 0).Y1;
    for (const int word7 : {2, 102}) {
      freedata::Texts& tt = freedata::TextTable;
      const int slot = ++tt.UsedCount[1];
      tt.At(slot, 1) = kLine;
      tt.Used(slot, 1) = 1;
      freedata::Store& st = freedata::FreeDataStore;
      const int i = st.ElementCount[1]++;
      freedata::FreeDataElement& e = st.At(1, i);
      e = freedata::BlankElement();
      e.Kind = 51, e.Layer = 1;
      e.X1 = ox + 2400, e.Y1 = oy + (word7 == 2 ? 8000 : 13000);
      e.Param1 = slot, e.Param2 = 96, e.Param3 = 14 * 10000 / 142, e.Param4 = word7;
      e.LineStyle = 30;
      text::MeasureFreeText(1, i);
    }
    // A one-cell table without ruled lines, its text centred and turned.
    const int index = tables::Tables.NextTableIndex++;
    tables::Table& t = tables::TableModel.Ensure(index);
    t.Resize(1, 1);
    for (int c = 0; c <= 1; ++c)
      for (int r = 0; r <= 1; ++r) t.Cell(c, r) = tables::BlankCell();
    t.ColumnEdges[0] = 0, t.ColumnEdges[1] = 12000, t.RowEdges[0] = 0, t.RowEdges[1] = 6000;
    tables::THyoData& cell = t.Cell(0, 0);
    cell.CellText = kLine;
    cell.TextAngle = 30, cell.FontSize = 14, cell.HAlign = 1, cell.VAlign = 1;
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 3, e.Layer = 1;
    e.X1 = ox + 2400, e.Y1 = oy + 15000, e.X2 = e.X1 + 12000, e.Y2 = e.Y1 + 6000;
    e.Param1 = 100001, e.Param2 = index, e.Param4 = 80301, e.WidthIndex = 1;
    sheets::SheetView& v = sheets::View(1);
    v.ZoomDivisor = 20;
    v.BlockPixels = 60;
    v.OriginX = ox;
    v.OriginY = oy;
    window->resize(1000, 1300);
    window->show();
    screentest::Settle();
    Trigger("N30");
    screentest::Settle();
  }
  void TearDown() override {
    plat::UseFakePrinter({});
    OpenDrawingFixture::TearDown();
  }
  // Each of the three lines of a picture: the black ink before and after
  // the red run lies on a line `angle` degrees up, and the run on that
  // line.
  static void CheckTurned(const QImage& img, int gap, const char* output, double angle = 30) {
    if (qEnvironmentVariableIsSet("KORVAL2_KEEP_PICTURES"))
      img.save(QStringLiteral("/tmp/turned_marked_%1.png").arg(QString::fromLatin1(output)));
    const std::vector<Line> lines = Lines(img, gap);
    ASSERT_EQ(lines.size(), 3u) << output;
    const char* names[] = {"fixed pitch", "whole line", "table cell"};
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(std::string(output) + ", " + names[k]);
      const Line& l = lines[k];
      ASSERT_FALSE(l.red.Empty());
      // Centres of the red ink and of the black ink left and right of it.
      double rx = 0, ry = 0, bx[2] = {0, 0}, by[2] = {0, 0};
      int rn = 0, bn[2] = {0, 0};
      for (int y = l.black.top; y <= l.black.bottom; ++y)
        for (int x = l.black.left; x <= l.black.right; ++x)
          if (Red(img.pixel(x, y))) rx += x, ry += y, ++rn;
      rx /= rn, ry /= rn;
      for (int y = l.black.top; y <= l.black.bottom; ++y)
        for (int x = l.black.left; x <= l.black.right; ++x)
          if (Black(img.pixel(x, y))) {
            const int side = x < rx ? 0 : 1;
            bx[side] += x, by[side] += y, ++bn[side];
          }
      ASSERT_GT(bn[0], 0);
      ASSERT_GT(bn[1], 0);
      for (int side : {0, 1}) bx[side] /= bn[side], by[side] /= bn[side];
      const double dx = bx[1] - bx[0], dy = by[1] - by[0], length = std::hypot(dx, dy);
      EXPECT_NEAR(std::atan2(-dy, dx) * 180 / 3.141592653589793, angle, 5) << "the text after the run is off the line";
      // The run's distance from that line, against the line's length.
      EXPECT_LT(std::abs((rx - bx[0]) * dy - (ry - by[0]) * dx) / length, 0.05 * length) << "the run is off the line";
    }
  }
  sheets::TActForm* window = nullptr;
  static constexpr const char* kLine = "HHHH^C2^RRRR^HHHH";
};

TEST_F(TurnedMarkedTextOutputs, EveryOutputWritesTheRunAlongTheLine) {
  // Below the tool windows that stand over the sheet, above its tabs.
  CheckTurned(screentest::Shown(window).copy(0, 270, 700, 900), 20, "window");

  plat::ClearFakePrintedPages();
  Trigger("PrintToolButton");
  ASSERT_EQ(plat::FakePrintedPages().size(), 1u);
  CheckTurned(plat::FakePrintedPages().front().convertToFormat(QImage::Format_RGB32), 60, "printer");

  const QImage view = screentest::PrintViewPicture([] { Trigger("PrintPreView"); });
  ASSERT_FALSE(view.isNull());
  // Inside the page's border.
  CheckTurned(view.copy(12, 37, view.width() - 34, view.height() - 79), 10, "print view");

  const QString pdf = scratch + QStringLiteral("/turned.pdf");
  choice = pdf;
  Trigger("PDFhozon");
  QProcess r;
  r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), pdf, scratch + QStringLiteral("/turned")});
  ASSERT_TRUE(r.waitForFinished(60000));
  CheckTurned(QImage(scratch + QStringLiteral("/turned.png")).convertToFormat(QImage::Format_RGB32), 20, "PDF");

  QGuiApplication::clipboard()->clear();
  Trigger("SelectAll1");
  screentest::Settle();
  Trigger("ClipCopy");
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m && m->hasFormat(QString::fromLatin1(plat::Clipboard::kWmfMime)));
  const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
  const QImage white = screentest::WmfPicture(wmf, scratch + QStringLiteral("/turned.wmf"),
                                              scratch + QStringLiteral("/turned-wmf.png"), 4);
  ASSERT_FALSE(white.isNull()) << "wmf2gd drew nothing";
  // The reader sets a turned text's characters flatter than it turns their
  // glyphs (about 20 degrees for 30): the pieces follow its characters.
  CheckTurned(white, 20, "metafile", 20);
}

}  // namespace
