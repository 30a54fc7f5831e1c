// Closed-region paint on the real windows: the palette's paint tool, a
// click inside a drawn rectangle, and what the sheet window then shows;
// the pattern dialog opened by the main window's command changes the
// region's hatch on the screen, and its image button takes a Photoshop
// tile through the program's reader.
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "model/free_edit_state.h"
#include "free/input/input_state.h"
#include "free/input/ui/tool_palette.h"
#include "free/paint/pattern_settings.h"
#include "free/paint/ui/paint_pat.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/operation_keeper.h"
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
#include <QComboBox>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0), kWhite = qRgb(255, 255, 255);

class PaintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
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
    ASSERT_TRUE(screentest::ShowActive(sheet));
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

// Shift held while the mouse moves over the sheet and clicks: the fill
// stays in front of the rectangle (after it in the drawing order); without
// Shift it goes behind everything.
TEST_F(PaintWindow, ShiftKeepsTheTracedFillInFront) {
  for (bool shift : {true, false}) {
    SCOPED_TRACE(shift);
    freedata::FreeDataStore.ElementCount[1] = 1;
    Rectangle(40, 40, 160, 120);
    QTest::mouseClick(Palette()->Button(QStringLiteral("SpeedButton41")), Qt::LeftButton);
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QMouseEvent move(QEvent::MouseMove, QPointF(98, 78), sheet->mapToGlobal(QPointF(98, 78)), Qt::NoButton,
                     Qt::NoButton, keys);
    QApplication::sendEvent(sheet, &move);
    QTest::mouseClick(sheet, Qt::LeftButton, keys, QPoint(100, 80));
    QCoreApplication::processEvents();
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    const int fill = shift ? 2 : 1;
    ASSERT_EQ(freedata::FreeDataStore.At(1, fill).Kind, 180);
    const int rectangle = shift ? 1 : 1 + freedata::FreeDataStore.At(1, 1).Param5;
    EXPECT_EQ(freedata::FreeDataStore.At(1, rectangle).Kind, 3);
    EXPECT_EQ(freeedit::Edit.LastPickedElement, fill);
  }
}

// Hole points clicked with "閉領域＆中抜" and then given up belong to no
// later fill: after the popup's キャンセル, the palette's 閉領域 or the
// menu's 任意閉領域, a plain fill of the region has no hole at the island
// where the abandoned hole point was, as the screen shows.
TEST_F(PaintWindow, AnAbandonedHolePointMakesNoHoleInTheNextFill) {
  struct Case {
    const char* name;
    std::function<void()> abandon;
  };
  const auto plainTool = [this] { QTest::mouseClick(Palette()->Button(QStringLiteral("SpeedButton41")), Qt::LeftButton); };
  const Case cases[] = {
      {"the popup's キャンセル",
       [this] {
         QTest::mouseClick(sheet, Qt::RightButton, Qt::NoModifier, QPoint(200, 60));
         QCoreApplication::processEvents();
         auto* popup = sheet->findChild<QMenu*>(QStringLiteral("PopupMenu20"));
         ASSERT_NE(popup, nullptr);
         ASSERT_TRUE(popup->isVisible());
         popup->findChild<QAction*>(QStringLiteral("N190"))->trigger();
         popup->hide();
         QCoreApplication::processEvents();
         ASSERT_EQ(freeinput::FreeToolCode, 0);
       }},
      {"the palette's 閉領域", plainTool},
      {"the menu's 任意閉領域",
       [] {
         app::Windows.Form1->findChild<QAction*>(QStringLiteral("N158"))->trigger();
         QCoreApplication::processEvents();
       }},
  };
  const QRect island(130, 110, 20, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freedata::FreeDataStore.ElementCount[1] = 1;
    Rectangle(40, 40, 240, 200);
    Rectangle(120, 100, 160, 140);
    QTest::mouseClick(Palette()->Button(QStringLiteral("SpeedButton38")), Qt::LeftButton);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(140, 120));
    QCoreApplication::processEvents();
    ASSERT_EQ(freeinput::Input.HolePointCount, 2);
    ASSERT_NO_FATAL_FAILURE(c.abandon());
    if (freeinput::FreeToolCode != 180) plainTool();
    ASSERT_EQ(freeinput::FreeToolCode, 180);
    ASSERT_EQ(freeinput::Input.HoleHatchingMode, 0);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QCoreApplication::processEvents();
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    const freedata::FreeDataElement& head = freedata::FreeDataStore.At(1, 1);
    ASSERT_EQ(head.Kind, 180);
    for (int r = 1; r < head.Param5; ++r) EXPECT_NE(freedata::FreeDataStore.At(1, 1 + r).Kind, 183) << "a hole at " << r;
    // The island is hatched like the rest of the region.
    EXPECT_GT(Count(screentest::Shown(sheet), kBlack, island), 5);
  }
}

// Hole points clicked with "閉領域＆中抜" and left by another tool, by the
// same button again or by turning to another window are
// given up: the program is at rest, and their marks leave the window they
// were clicked in (the screen is what a fresh repaint draws).
TEST_F(PaintWindow, HolePointsLeftForAnythingElseLeaveNoOperationAndNoMarks) {
  sheets::Doc(2).FileOpen = true;
  sheets::Doc(2).FileName = "other.kv2";
  sheets::TActForm* other = app::SheetWindow(2);
  ASSERT_NE(other, nullptr);
  other->show();
  const auto tool = [this](const char* name) {
    return [this, name] { QTest::mouseClick(Palette()->Button(QString::fromLatin1(name)), Qt::LeftButton); };
  };
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"the select tool", tool("IndicateButton")},
      {"the rectangle tool", tool("FreeRectSpeedButton")},
      {"the circle tool", tool("CircleSpeedButton")},
      {"閉領域＆中抜 again", tool("SpeedButton38")},
      {"another window",
       [other] {
         QApplication::setActiveWindow(other);
         screentest::Settle();
         ASSERT_EQ(sheets::Surfaces.CurrentSurface, 2);
       }},
  };
  const QRect marks(150, 40, 80, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freedata::FreeDataStore.ElementCount[1] = 1;
    Rectangle(40, 20, 260, 200);
    tool("SpeedButton38")();
    // The user turns to the drawing to click in it.
    for (QWidget* w : {static_cast<QWidget*>(other), static_cast<QWidget*>(sheet)}) {
      QApplication::setActiveWindow(w);
      screentest::Settle();
      ASSERT_EQ(QApplication::activeWindow(), w);
    }
    ASSERT_EQ(sheets::Surfaces.CurrentSurface, 1);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(170, 60));
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(210, 60));
    screentest::Settle();
    ASSERT_EQ(freeinput::Input.HolePointCount, 2);
    ASSERT_LT(Count(screentest::Shown(sheet), kWhite, marks), 80 * 40) << "the marks were not drawn";
    ASSERT_NO_FATAL_FAILURE(c.leave());
    screentest::Settle();
    EXPECT_EQ(freeinput::Input.HolePointCount, 0);
    EXPECT_TRUE(keeper::AtRest()) << keeper::Running().front();
    EXPECT_EQ(Count(screentest::Shown(sheet), kWhite, marks), 80 * 40) << "a mark is left on the screen";
  }
}

// The palette's two closed-region buttons: the short hint in the tip, the
// long one, which tells of Shift, in the main window's hint panel while
// the mouse is over them.
TEST_F(PaintWindow, ClosedRegionButtonsTellTheirUseInTheHintPanel) {
  struct Case {
    const char* button;
    const char* tip;
    const char* hint;
  };
  const Case cases[] = {
      {"SpeedButton41", "閉領域ハッチング",
       "ハッチング・塗りつぶしをする閉領域内の１点を指定（クリック）します。＋SHIFTキーで最前面にハッチングされます。"},
      {"SpeedButton38", "閉領域＆中抜きハッチング",
       "ハッチング・塗りつぶしをする１点と中抜きをする１点（複数可）を指定。"},
  };
  freeinput::TForm4* palette = Palette();
  palette->show();
  palette->PageControl1->setCurrentIndex(2);
  QCoreApplication::processEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QToolButton* b = palette->Button(QString::fromLatin1(c.button));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip));
    app::Windows.Form1->StatusPanel[2]->clear();
    // The mouse entering the button, whatever the pointer did before.
    const QPointF at(3, 3);
    QEnterEvent enter(at, b->mapTo(b->window(), at), b->mapToGlobal(at));
    QApplication::sendEvent(b, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(app::Windows.Form1->StatusPanel[2]->text(), QString::fromUtf8(c.hint));
  }
}

// The pattern dialog's hints: a "|long" hint shows no tip of its own and
// its long part in the main window's hint panel; a plain hint is both.
TEST_F(PaintWindow, ThePatternDialogsHintsReachTheHintPanel) {
  freepaint::TPaintPat* dialog = OpenPatternDialog();
  ASSERT_NE(dialog, nullptr);
  auto label = [dialog](const char* text) -> QWidget* {
    for (QLabel* l : dialog->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(text)) return l;
    return nullptr;
  };
  struct Case {
    QWidget* control;
    const char* tip;
    const char* panel;
  };
  const Case cases[] = {
      {label("パターン間隔"), "", "１００が１BLOCKの幅になります。"},
      {label("パターン線幅"), "", "１００が１BLOCKの幅になります。"},
      {dialog->SpeedButton[6], "点、線幅2以上は円形塗りつぶしになる", "点、線幅2以上は円形塗りつぶしになる"},
      {dialog->SpeedButton[59], "透明", "透明"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    ASSERT_NE(c.control, nullptr);
    EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.tip));
    app::Windows.Form1->StatusPanel[2]->clear();
    const QPointF at(2, 2);
    QEnterEvent enter(at, c.control->mapTo(c.control->window(), at), c.control->mapToGlobal(at));
    QApplication::sendEvent(c.control, &enter);
    EXPECT_EQ(app::Windows.Form1->StatusPanel[2]->text(), QString::fromUtf8(c.panel));
  }
  dialog->close();
}

// The kept pattern dialog of the main window's command, shown once more
// while it is open: it shows the values in force, and closing it still
// gives the defaults for new elements back as they were before the first
// showing. Shown later for a line, whose word holds no pattern, its boxes
// and frame buttons show the defaults it then works with, not the values
// of its last showing.
TEST_F(PaintWindow, TheKeptPatternDialogShowsWhatIsInForceAndGivesTheDefaultsBack) {
  TraceRegion();
  freepaint::TPaintPat* dialog = OpenPatternDialog();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->SpeedButton[3], Qt::LeftButton);
  dialog->ComboBox1->lineEdit()->selectAll();
  QTest::keyClicks(dialog->ComboBox1->lineEdit(), QStringLiteral("40"));
  QTest::keyClick(dialog->ComboBox1->lineEdit(), Qt::Key_Return);
  QTest::mouseClick(dialog->RadioButton2, Qt::LeftButton, {}, QPoint(5, 10));
  QCoreApplication::processEvents();
  EXPECT_EQ(freedata::FreeDataStore.At(1, 2).LineStyle % 1000000, 3 + 40 * 100 + 10000);

  ASSERT_EQ(OpenPatternDialog(), dialog);
  EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("40"));
  EXPECT_TRUE(dialog->RadioButton2->isChecked());
  EXPECT_TRUE(dialog->SpeedButton[3]->isChecked());
  QTest::mouseClick(dialog->SpeedButton[58], Qt::LeftButton);
  ASSERT_FALSE(dialog->isVisible());
  EXPECT_EQ(freepaint::Pattern, freepaint::PatternSettings{});

  // A line alone selected.
  freedata::Store& st = freedata::FreeDataStore;
  st.At(1, 1).State = 0;
  const int line = st.ElementCount[1]++;
  freedata::FreeDataElement& e = st.At(1, line);
  e = freedata::BlankElement();
  e.Kind = 2;
  e.X1 = 300, e.Y1 = 1500, e.X2 = 1500, e.Y2 = 1800;
  e.State = 1;
  freeinput::Free.SelectedCount = 1;
  freeedit::Edit.LastPickedElement = line;
  ASSERT_EQ(OpenPatternDialog(), dialog);
  EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("20"));
  EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("1"));
  EXPECT_TRUE(dialog->RadioButton1->isChecked());
  EXPECT_TRUE(dialog->SpeedButton[10]->isChecked());
  QTest::mouseClick(dialog->SpeedButton[58], Qt::LeftButton);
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
