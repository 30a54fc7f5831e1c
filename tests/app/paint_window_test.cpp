// Closed-region paint on the real windows: the palette's paint tool, a
// click inside a drawn rectangle, and what the sheet window then shows;
// the pattern dialog opened by the main window's command changes the
// region's hatch on the screen, and its image button takes a Photoshop
// tile through the program's reader.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "block/sheet_repaint.h"
#include "free/edit/edit_state.h"
#include "free/input/input_state.h"
#include "free/input/ui/tool_palette.h"
#include "free/paint/pattern_settings.h"
#include "free/paint/ui/paint_pat.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

class PaintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseVirtualPrinter(true);
    plat::Registry::Reload();
    app::App.SplashMilliseconds = 0;
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    ASSERT_TRUE(app::CreateLongLivedWindows());
    app::Windows.Form1->show();
    const QString scratch = testenv::ScratchDir("paint");
    app::App.UndoWorkFolder = scratch;
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "plan.kv2";
    sheets::View(1).ZoomDivisor = 10;
    sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
    freedata::FreeDataStore.ElementCount[1] = 1;
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 0;
    freeinput::Free = freeinput::FreeModeState{};
    freeinput::Input = freeinput::InputState{};
    freepaint::Pattern = freepaint::PatternSettings{};
    app::Live.BlockSeparatorStyle = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    sheet->show();
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  // A black rectangle, window pixels (zoom 10, origin 0).
  void Rectangle(int x1, int y1, int x2, int y2) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(1, st.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = x1 * 10, e.Y1 = y1 * 10, e.X2 = x2 * 10, e.Y2 = y2 * 10;
    e.WidthIndex = 1;
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
  }
  static int Count(const QImage& img, QRgb c, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == c;
    return n;
  }
  freeinput::TForm4* Palette() { return dynamic_cast<freeinput::TForm4*>(app::Windows.Form4); }
  // The region traced by the paint tool inside a rectangle.
  void TraceRegion() {
    Rectangle(40, 40, 160, 120);
    QTest::mouseClick(Palette()->Button(QStringLiteral("SpeedButton41")), Qt::LeftButton);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    QCoreApplication::processEvents();
    ASSERT_EQ(freedata::FreeDataStore.At(1, 1).Kind, 180);
  }
  // The modeless pattern dialog that "パターン設定" shows.
  freepaint::TPaintPat* OpenPatternDialog() {
    app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_PaintProperty"))->trigger();
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<freepaint::TPaintPat*>(w); d && d->isVisible()) return d;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* d = dynamic_cast<freepaint::TPaintPat*>(w); d && d->isVisible()) return d;
    return nullptr;
  }

  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

TEST_F(PaintWindow, TracedFillShowsOnTheSheetAndThePatternDialogChangesIt) {
  Rectangle(40, 40, 160, 120);
  QToolButton* tool = Palette()->Button(QStringLiteral("SpeedButton41"));
  ASSERT_NE(tool, nullptr);
  QTest::mouseClick(tool, Qt::LeftButton);
  ASSERT_EQ(freeinput::FreeToolCode, 180);
  QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
  QCoreApplication::processEvents();
  ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
  ASSERT_EQ(freedata::FreeDataStore.At(1, 1).Kind, 180);

  QImage shown = screentest::Shown(sheet);
  ASSERT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  // The default hatch (crossed diagonals) inside, nothing outside.
  const QRect inside(45, 45, 110, 70), outside(170, 40, 60, 80);
  EXPECT_GT(Count(shown, kBlack, inside), 200);
  EXPECT_EQ(Count(shown, kBlack, outside), 0);

  // The main window's "パターン設定" on the selected region: horizontal lines.
  QAction* command = app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_PaintProperty"));
  ASSERT_NE(command, nullptr);
  command->trigger();
  QCoreApplication::processEvents();
  auto* dialog = app::Windows.Form1->findChild<freepaint::TPaintPat*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  QTest::mouseClick(dialog->SpeedButton[3], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).LineStyle % 100, 3);
  shown = screentest::Shown(sheet);
  // Rows 24 pixels apart from the region's top edge, white between them.
  for (int y : {64, 88, 112}) EXPECT_EQ(Count(shown, kBlack, QRect(50, y, 100, 1)), 100) << y;
  EXPECT_EQ(Count(shown, kBlack, QRect(50, 70, 100, 10)), 0);
  EXPECT_EQ(shown.pixel(100, 76), kWhite);
  QTest::mouseClick(dialog->SpeedButton[58], Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());

  // "元へ戻す" gives the region its crossed diagonals back, on the screen too.
  QAction* undo = app::Windows.Form1->findChild<QAction*>(QStringLiteral("ShortCut_Undo"));
  ASSERT_NE(undo, nullptr);
  undo->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).LineStyle % 100, 10);
  shown = screentest::Shown(sheet);
  EXPECT_GT(Count(shown, kBlack, QRect(50, 70, 100, 10)), 50);
  EXPECT_EQ(Count(shown, kBlack, outside), 0);
}

// An uncompressed 8-bit RGB Photoshop file: the left half red, the right
// half blue.
std::string RedBluePsd(int w, int h) {
  std::string b("8BPS");
  auto be16 = [&](unsigned v) { b += static_cast<char>(v >> 8), b += static_cast<char>(v & 0xFF); };
  auto be32 = [&](uint32_t v) { be16(v >> 16), be16(v & 0xFFFF); };
  be16(1);
  b.append(6, '\0');
  be16(3), be32(static_cast<uint32_t>(h)), be32(static_cast<uint32_t>(w)), be16(8), be16(3);
  be32(0), be32(0), be32(0);  // colour-mode data, resources, layers
  be16(0);                    // raw
  for (int c = 0; c < 3; ++c)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b += static_cast<char>((c == 0 && x < w / 2) || (c == 2 && x >= w / 2) ? 255 : 0);
  return b;
}

// The image button with Photoshop files: a damaged one, or one named ".PSD"
// that holds another picture, gives the reader's reason and a too large one
// the size warning, all leaving the hatch; a
// sound one is stored as a bitmap in the work folder and tiles the region
// on the screen (10 x 10 pixels at 30 sheet units a pixel, zoom 10: 30 x
// 30 window pixels, half red, half blue).
TEST_F(PaintWindow, ThePatternImageTakesAPhotoshopFile) {
  TraceRegion();
  const QString dir = testenv::ScratchDir("psd_tiles");
  const std::string good = RedBluePsd(10, 10);
  testenv::WriteBytes(dir + "/tile.psd", good);
  testenv::WriteBytes(dir + "/cut.psd", good.substr(0, 60));
  testenv::WriteBytes(dir + "/wide.psd", RedBluePsd(1002, 1));
  QByteArray png;
  QBuffer pngOut(&png);
  pngOut.open(QIODevice::WriteOnly);
  QImage(4, 4, QImage::Format_RGB32).save(&pngOut, "PNG");
  testenv::WriteBytes(dir + "/PICTURE.PSD", png.toStdString());
  freepaint::TPaintPat* dialog = OpenPatternDialog();
  ASSERT_NE(dialog, nullptr);
  QString choice;
  auto& chooser = freepaint::TPaintPat::Service().ChooseImageFile;
  const auto installed = chooser;
  chooser = [&] { return choice; };
  const QRect inside(45, 45, 110, 70);
  auto red = [&](const QImage& img) { return Count(img, qRgb(255, 0, 0), inside); };
  auto blue = [&](const QImage& img) { return Count(img, qRgb(0, 0, 255), inside); };
  struct Case {
    const char* file;
    const char* message;  // the start of the message, and a part of it
    const char* part;
  };
  const QImage before = screentest::Shown(sheet);  // the hatch and the seed mark
  const Case refused[] = {{"cut.psd", "画像ファイルを読み込めません。", "壊れています"},
                          {"PICTURE.PSD", "画像ファイルを読み込めません。", "Photoshop形式のファイルではありません"},
                          {"wide.psd", "扱えるビットマップの幅と高さは1000×1000ピクセル以下です。", ""}};
  for (const Case& c : refused) {
    messages.clear();
    choice = dir + "/" + c.file;
    QTest::mouseClick(dialog->SpeedButton[25], Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u) << c.file;
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.part))) << messages[0].toStdString();
    EXPECT_EQ(freedata::FreeDataStore.At(1, 2).LineStyle % 100, 10) << c.file;
    const QImage shown = screentest::Shown(sheet);
    EXPECT_EQ(shown, before) << c.file;
  }

  messages.clear();
  choice = dir + "/tile.psd";
  QTest::mouseClick(dialog->SpeedButton[25], Qt::LeftButton);
  QCoreApplication::processEvents();
  chooser = installed;
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
  const freedata::FreeDataElement& attrs = freedata::FreeDataStore.At(1, 2);
  ASSERT_EQ(attrs.LineStyle % 100, 25);
  const sheets::SurfaceDocument& d = sheets::Doc(1);
  ASSERT_EQ(d.ImageUsed[attrs.Color], 1);
  const QFileInfo stored(QString::fromStdString(d.ImageName[attrs.Color]));
  EXPECT_EQ(stored.absolutePath(), QFileInfo(app::App.SurfaceWorkFolder[1]).absoluteFilePath());
  EXPECT_EQ(stored.suffix(), QStringLiteral("bmp"));
  EXPECT_EQ(QImage(stored.filePath()).size(), QSize(10, 10));

  const QImage shown = screentest::Shown(sheet);
  ASSERT_TRUE(screentest::ShowsOwnImage(sheet, sheet->Canvas().Image()));
  EXPECT_GT(red(shown), 3000);
  EXPECT_GT(blue(shown), 3000);
  EXPECT_EQ(Count(shown, qRgb(255, 0, 0), QRect(170, 40, 60, 80)), 0);
  // Along a row the pure colours take turns, red and blue every 30 pixels
  // (the tile scaled 3 times; the scaling blends the pixels where they meet).
  std::vector<int> turns;
  QRgb last = 0;
  for (int x = inside.left(); x <= inside.right(); ++x) {
    const QRgb p = shown.pixel(x, 60);
    if ((p == qRgb(255, 0, 0) || p == qRgb(0, 0, 255)) && p != last) {
      if (last != 0) turns.push_back(x);
      last = p;
    }
  }
  ASSERT_GE(turns.size(), 6u);
  for (size_t k = 2; k < turns.size(); ++k) EXPECT_EQ(turns[k] - turns[k - 2], 30) << k;
}

}  // namespace
