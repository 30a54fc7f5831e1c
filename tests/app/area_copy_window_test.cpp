// The two area commands on the running sheet window, driven as a user
// does: the rectangle given by two clicks, or dragged open with the button
// held; クリップボードへ対角指定してコピー puts the area's block text on the
// clipboard as a metafile whose texts are whole Japanese characters in a
// Shift-JIS font, 対角指定してBMPファイルとして保存 writes the area's pixels.
#include "app/document/file_dialogs.h"
#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/selection_clear.h"
#include "free/input/input_state.h"
#include "model/block_grid.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "support/free_sheets.h"
#include "support/screen_grab.h"
#include "support/test_env.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr int kZoom = 20, kBlock = 1200 / kZoom;  // 60 pixels a block

// The texts of a metafile's text records, the characters of an ExtTextOut
// each by itself (its dx array starts a character at every byte with a
// step, a second byte has none), and the character sets of its
// CreateFontIndirect records.
struct Records {
  std::vector<std::string> texts;
  std::vector<int> charsets;
};
Records ReadRecords(const QByteArray& wmf) {
  Records out;
  const auto u16 = [&](qsizetype at) {
    return static_cast<int>(static_cast<uint8_t>(wmf[at]) | static_cast<uint8_t>(wmf[at + 1]) << 8);
  };
  for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
    const qsizetype words = u16(at) | u16(at + 2) << 16;
    const int fn = u16(at + 4);
    if (words < 3 || at + 2 * words > wmf.size()) break;
    if (fn == 0x0521) out.texts.push_back(wmf.mid(at + 8, u16(at + 6)).toStdString());
    if (fn == 0x0A32) {
      const int n = u16(at + 10), options = u16(at + 12);
      const qsizetype bytes = at + 14 + (options & 6 ? 8 : 0), dx = bytes + (n + 1) / 2 * 2;
      for (int b = 0; b < n; ++b) {
        if (b == 0 || u16(dx + 2 * b) != 0) out.texts.emplace_back();
        out.texts.back() += wmf[bytes + b];
      }
    }
    if (fn == 0x02FB) out.charsets.push_back(static_cast<uint8_t>(wmf[at + 6 + 13]));
    at += 2 * words;
  }
  return out;
}

class AreaCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok);
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    screentest::OpenEmptyFreeModeSheets();
    for (int s = 1; s <= 2; ++s) {
      sheets::View(s).ZoomDivisor = kZoom;
      sheets::View(s).BlockPixels = kBlock;
    }
    sheets::Doc(1).LayerVisible.fill(1);
    sheets::Surfaces.CurrentSurface = 1;
    block::BlockGrid().ClearSurface(1);
    // 変電所 and 受電 in cells (2, 1) and (3, 1); a line across them.
    SetText(2, 1, {"変電", "所A"});
    SetText(3, 1, {"受電"});
    freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, freedata::FreeDataStore.ElementCount[1]++);
    e = freedata::BlankElement();
    e.Kind = 2;
    e.X1 = 2400, e.Y1 = 2300, e.X2 = 4700, e.Y2 = 2300;
    e.WidthIndex = 1;
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
    block::RedrawSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  void TearDown() override {
    files::SetFileDialogResponder({});
    plat::SetMessageResponder({});
    block::BlockGrid().ClearSurface(1);
    freeedit::ClearSelection(1);
  }
  static void SetText(int c, int r, std::initializer_list<const char*> lines) {
    block::CellText& t = block::BlockGrid().Text(1, c, r);
    t.fill(' ');
    size_t k = 0;
    for (const char* l : lines) {
      const std::string b = sjis::FromUtf8(l);
      std::memcpy(t.data() + 5 * k++, b.data(), b.size());
    }
  }
  void Trigger(const char* item) {
    form->Item(QString::fromLatin1(item))->trigger();
    QCoreApplication::processEvents();
  }
  void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), sheet->mapToGlobal(QPointF(p)), button, held, {});
    QApplication::sendEvent(sheet, &e);
    QCoreApplication::processEvents();
  }

 public:
  // The ways of giving a rectangle's corners a and b.
  void Drag(QPoint a, QPoint b) {
    Send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k) Send(QEvent::MouseMove, a + (b - a) * k / 4, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  }
  void TwoClicks(QPoint a, QPoint b) {
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, a);
    QCoreApplication::processEvents();
    for (int k = 1; k <= 4; ++k) Send(QEvent::MouseMove, a + (b - a) * k / 4, Qt::NoButton, Qt::NoButton);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, b);
    QCoreApplication::processEvents();
  }
  // A first click that jitters by two pixels as it lets go, then the
  // second click: still two clicks.
  void JitteryClicks(QPoint a, QPoint b) {
    Send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, a + QPoint(2, 2), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, a + QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(freeinput::Free.SelectionState, 1) << "the band waits for the second corner";
    TwoClicksSecond(b);
  }
  void TwoClicksSecond(QPoint b) {
    Send(QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, b);
    QCoreApplication::processEvents();
  }


 protected:
  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
};

using Gesture = void (AreaCommands::*)(QPoint, QPoint);
const struct {
  const char* name;
  Gesture give;
} kGestures[] = {{"press, drag, release", &AreaCommands::Drag},
                 {"two clicks", &AreaCommands::TwoClicks},
                 {"a jittery first click, then the second", &AreaCommands::JitteryClicks}};

TEST_F(AreaCommands, TheAreaCopyPutsWholeJapaneseCharactersOnTheClipboard) {
  const QImage before = screentest::Shown(sheet);
  const int count = freedata::FreeDataStore.ElementCount[1];
  for (const auto& g : kGestures) {
    SCOPED_TRACE(g.name);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Trigger("N161");
    // From inside cell (2, 1) to inside cell (3, 2): both cells' texts and the line.
    (this->*g.give)(QPoint(2 * kBlock + 5, kBlock + 5), QPoint(4 * kBlock - 5, 2 * kBlock + 20));
    EXPECT_EQ(freeinput::Input.ClipAreaMode, 0);
    EXPECT_EQ(freeinput::Free.SelectionState, 0);
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(m);
    const QByteArray wmf = m->data(QString::fromLatin1(plat::Clipboard::kWmfMime));
    ASSERT_FALSE(wmf.isEmpty()) << "nothing went to the clipboard";
    const Records r = ReadRecords(wmf);
    std::vector<std::string> want;
    for (const char* t : {"変", "電", "所", "A", "受", "電"}) want.push_back(sjis::FromUtf8(t));
    EXPECT_EQ(r.texts, want);
    ASSERT_FALSE(r.charsets.empty());
    for (int cs : r.charsets) EXPECT_EQ(cs, 128);
    // The sheet as it was, and the window shows it: no band is left (its
    // status strip describes the elements the copy selected for the moment).
    EXPECT_EQ(freedata::FreeDataStore.ElementCount[1], count);
    EXPECT_TRUE(screentest::ShowsOwnImage(sheet, before));
  }
  EXPECT_TRUE(messages.empty());
}

// Chosen in the main window's menu, the command waits for its corners also
// when the main window gets the activation back as the menu closes (as it
// does without a window manager, after the command ran); the main window
// activated otherwise ends what is pending, the command included.
TEST_F(AreaCommands, TheMenuClosingLeavesTheCommandArmed) {
  QAction* item = form->Item(QStringLiteral("N161"));
  QMenu* menu = nullptr;
  for (QObject* o : item->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
  ASSERT_TRUE(menu);
  QApplication::setActiveWindow(sheet);
  menu->popup(form->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
  QCoreApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  QApplication::setActiveWindow(form);
  QCoreApplication::processEvents();
  EXPECT_EQ(freeinput::Input.ClipAreaMode, 1);
  QApplication::setActiveWindow(sheet);
  Drag(QPoint(2 * kBlock + 5, kBlock + 5), QPoint(4 * kBlock - 5, 2 * kBlock + 20));
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->data(QString::fromLatin1(plat::Clipboard::kWmfMime)).isEmpty());

  // The user turning to the main window with the command armed ends it.
  Trigger("N161");
  ASSERT_EQ(freeinput::Input.ClipAreaMode, 1);
  QApplication::setActiveWindow(sheet);
  QApplication::setActiveWindow(form);
  QCoreApplication::processEvents();
  EXPECT_EQ(freeinput::Input.ClipAreaMode, 0);
  QApplication::setActiveWindow(sheet);
}

TEST_F(AreaCommands, TheBitmapSaveWritesTheAreasPixels) {
  const QString folder = testenv::ScratchDir(QStringLiteral("area-bmp"));
  QString chosen;
  files::SetFileDialogResponder([&](const files::FileDialogRequest& r) {
    EXPECT_EQ(r.title, QStringLiteral("ビットマップに名前をつけて保存"));
    files::FileDialogResult out;
    out.accepted = true;
    out.files = {chosen};
    return out;
  });
  // The window's pixels without the grid and the paper outline, as the
  // capture takes them: the sheet painted afresh without both.
  const auto plain = [&] {
    const int grid = app::Live.BlockSeparatorStyle;
    app::Live.BlockSeparatorStyle = 0;
    block::BlockMode.OutlineSuppressed = true;
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    const QImage img = sheet->Canvas().Image().convertToFormat(QImage::Format_RGB888);
    app::Live.BlockSeparatorStyle = grid;
    block::BlockMode.OutlineSuppressed = false;
    block::RedrawSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    return img;
  }();
  const QImage before = screentest::Shown(sheet);
  const QPoint a(2 * kBlock + 5, kBlock + 5), b(4 * kBlock - 5, 2 * kBlock + 20);
  int k = 0;
  for (const auto& g : kGestures) {
    SCOPED_TRACE(g.name);
    chosen = folder + QStringLiteral("/area%1").arg(++k);
    Trigger("N43");
    (this->*g.give)(a, b);
    EXPECT_EQ(freeinput::Input.BitmapAreaMode, 0);
    const QImage saved(chosen + QStringLiteral(".bmp"));
    ASSERT_FALSE(saved.isNull()) << "no file";
    EXPECT_EQ(saved.size(), QSize(b.x() - a.x() - 2, b.y() - a.y() - 2));
    const QImage want = plain.copy(a.x() + 1, a.y() + 1, saved.width(), saved.height());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB888), want);
    EXPECT_TRUE(screentest::ShowsOwnImage(sheet, before));
  }
  // The clipboard form takes the same pixels.
  Trigger("BMP1");
  Drag(a, b);
  const QImage clip = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(clip.isNull());
  EXPECT_EQ(clip.convertToFormat(QImage::Format_RGB888), plain.copy(a.x() + 1, a.y() + 1, clip.width(), clip.height()));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
