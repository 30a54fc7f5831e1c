// Cut, Copy and the start of placing the paste buffer: what reaches the
// buffer and the system clipboard, what leaves the sheet and comes back
// by undo, the catch point, the size factor of a buffer cut at another
// drawing scale, and the clipboard picture as one image row.
#include "exchange/paste_buffer.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/edit/paste_drop.h"
#include "free/geometry/snap_state.h"
#include "model/free_mode_state.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "undo/undo_fixture.h"
#include "free/edit/undo_replay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

using freedata::FreeDataElement;

// Drives Cut, Copy and the start of pasting through global program state, so each test begins by
// putting that state back. Tests add elements to sheet 1 with Sel or Char, call the exchange
// function, then read the paste slot through Buf, the sheet through El, and the system clipboard.
// Message boxes are answered by a responder that records their text, so a refusal can be counted.
class PasteTest : public UndoModel {
 protected:
  // The base fixture goes first, since the lines after it set values on top of the model. One test
  // also calls this in a loop to get a fresh sheet per case.
  void SetUp() override {
    UndoModel::SetUp();
    sheets::CurrentSurface() = 1;
    freeinput::Free = freeinput::FreeModeState{};
    freeinput::FreeToolCode = 0;
    freeedit::Edit = freeedit::EditState{};
    freegeom::Snap.GridSnapOn = 0;
    sheets::View(1) = sheets::SheetView{};
    exchange::PasteCatchCorner = 0;
    app::App.ImageWorkFolder = testenv::ScratchDir("images");
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  // The responder holds a pointer to this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { plat::SetMessageResponder(nullptr); }
  // Adds an element to sheet 1 and returns its index. SelectedCount rises for state 1 and for no
  // other state, so a test that changes State afterwards must correct the count itself.
  int Sel(uint8_t kind, int x1, int y1, int x2, int y2, int8_t state = 1) {
    const int i = Add(1, kind, x1, y1, x2, y2);
    El(1, i).State = state;
    if (state == 1) freeinput::Free.SelectedCount += 1;
    return i;
  }
  // Takes one character per call. A two-byte Shift-JIS character puts its lead byte in Param1 and
  // its trail byte in Param2; a single byte leaves Param1 at 0, so "A" is stored as 0 and 65. An
  // empty string is not allowed, because back() needs a byte.
  int Char(const char* utf8, int8_t state = 1) {
    const std::string b = sjis::FromUtf8(utf8);
    const int i = Sel(50, 0, 0, 100, 100, state);
    El(1, i).Param1 = b.size() == 2 ? static_cast<unsigned char>(b[0]) : 0;
    El(1, i).Param2 = static_cast<unsigned char>(b.back());
    return i;
  }
  // Rows of the paste slot count from 1, so the last copied row is Buf(PasteCount).
  static FreeDataElement& Buf(int k) { return freedata::FreeDataStore.At(freedata::kPasteSlot, k); }
  std::vector<QString> messages;
};

TEST_F(PasteTest, CutCharactersGoToTheClipboardAndTheBuffer) {
  Char("電");
  Char("気");
  Char("A");
  exchange::CutSelection();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("電気A"));
  ASSERT_EQ(freeedit::Edit.PasteCount, 3);
  EXPECT_EQ(Buf(3).Param2, 'A');
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(El(1, i).Deleted());
  // One undo step brings all three back.
  undo::UndoStep();
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(El(1, i).Deleted()) << i;
}

TEST_F(PasteTest, CutOfOnePolylineTakesItsVertices) {
  for (int k = 1; k <= 5; ++k) {
    // Param1 is the vertex's place in the run and Param2 the run's length. Vertex 1 alone is
    // selected, so the other four reach the buffer through the run and not through their own
    // state.
    const int i = Sel(7, k * 100, 0, k * 100 + 100, 50, k == 1 ? 1 : 0);
    El(1, i).Param1 = k;
    El(1, i).Param2 = 5;
  }
  freeedit::Edit.LastPickedElement = 1;
  exchange::CutSelection();
  EXPECT_EQ(freeedit::Edit.PasteCount, 5);
  EXPECT_EQ(Buf(5).Param1, 5);
  EXPECT_TRUE(El(1, 1).Deleted());
  // All five rows are copied, yet the deletion mark goes on the first row and not on the second.
  EXPECT_FALSE(El(1, 2).Deleted());
  ASSERT_EQ(undo::UndoStore.UndoTop, 2);
  EXPECT_EQ(undo::UndoStore.Record(1).Op, undo::OpElementDeleted);
}

TEST_F(PasteTest, LockedElementsStayButTheirCharactersAreCopied) {
  Sel(2, 0, 0, 10, 10);
  Sel(2, 0, 0, 20, 20);
  // State 10 leaves SelectedCount at 2, matching the two lines that reach the buffer.
  const int locked = Char("X", 10);
  exchange::CutSelection();
  EXPECT_EQ(freeedit::Edit.PasteCount, 2);
  EXPECT_FALSE(El(1, locked).Deleted());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("X"));
}

TEST_F(PasteTest, NothingSelectedKeepsTheBuffer) {
  Sel(2, 0, 0, 10, 10);
  exchange::CopySelection();
  ASSERT_EQ(freeedit::Edit.PasteCount, 1);
  // State and SelectedCount are cleared together, because Sel raised both.
  El(1, 1).State = 0;
  freeinput::Free.SelectedCount = 0;
  exchange::CopySelection();
  EXPECT_EQ(freeedit::Edit.PasteCount, 1);
  exchange::CutSelection();
  EXPECT_EQ(freeedit::Edit.PasteCount, 1);
  EXPECT_FALSE(El(1, 1).Deleted());
}

TEST_F(PasteTest, AClosedRegionFillIsCopiedOnceAndOnlyAsFarAsItsRun) {
  struct Case {
    const char* what;
    int stated;       // word 10 of the head
    int records;      // records 181 that follow
    bool selectRun;   // the run's rows selected as well
    int copied;
  };
  const Case cases[] = {
      {"run of 7, rows unselected", 7, 6, false, 7},
      {"run of 7, rows selected too: still once", 7, 6, true, 7},
      {"stated longer than the records", 50, 3, false, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    const int head = Sel(180, 0, 0, 10, 10);
    El(1, head).Param5 = c.stated;
    // The head counts towards the run: a stated 7 is the head plus 6 records. With 50 stated and 3
    // records present, copying stops after 4 rows, at the unselected line that follows.
    for (int k = 0; k < c.records; ++k) Sel(181, 0, 0, 1, 1, c.selectRun ? 1 : 0);
    Sel(2, 0, 0, 5, 5, 0);  // an unselected line after the run
    exchange::CopySelection();
    EXPECT_EQ(freeedit::Edit.PasteCount, c.copied) << c.what;
  }
}

TEST_F(PasteTest, CopyTakesTextsIntoColumnFive) {
  const int t = Sel(51, 0, 0, 100, 100);
  El(1, t).Param1 = 7;
  freedata::TextTable.At(7, 1) = "abc";
  exchange::CopySelection();
  EXPECT_EQ(freedata::TextTable.At(7, 5), "abc");
  EXPECT_EQ(freeedit::Edit.SelectionBox.MaxX, 100);
}

TEST_F(PasteTest, CatchPointByCornerAndTheTextTool) {
  sheets::View(1).ZoomDivisor = 10;
  sheets::View(1).OriginX = 1000;
  sheets::View(1).OriginY = 2000;
  Buf(1) = freedata::BlankElement();
  Buf(1).Kind = 3;
  Buf(1).State = 1;
  Buf(1).X1 = 1234, Buf(1).Y1 = 2345, Buf(1).X2 = 5678, Buf(1).Y2 = 6789;
  freeedit::Edit.PasteCount = 1;
  struct Case {
    int corner;
    int x, y;
  };
  // Bit 0 of the corner picks X2 over X1, bit 1 picks Y2 over Y1. The point drops to a whole step
  // of ZoomDivisor from the origin: 1234 is 234 from 1000, which gives 23 steps of 10, hence 1230.
  for (const Case& c : {Case{0, 1230, 2340}, Case{1, 5670, 2340}, Case{2, 1230, 6780}, Case{3, 5670, 6780}}) {
    exchange::PasteCatchCorner = c.corner;
    exchange::BeginPasteBuffer();
    EXPECT_TRUE(freeinput::Free.PasteDrag);
    EXPECT_EQ(freeinput::Free.MoveVector.FromX, c.x) << c.corner;
    EXPECT_EQ(freeinput::Free.MoveVector.FromY, c.y) << c.corner;
  }
  EXPECT_EQ(freeinput::Free.MoveVector.SourceSurface, freedata::kPasteSlot);
  // The text tool takes the clipboard's text instead of placing.
  freeinput::Free.PasteDrag = false;
  freeinput::FreeToolCode = 50;
  int pasted = 0;
  // The hook captures a local variable by reference, so it has to be cleared before the test
  // returns.
  exchange::Paste.PasteTextIntoEditor = [&](int s) { pasted = s; };
  exchange::BeginPasteBuffer();
  EXPECT_EQ(pasted, 1);
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  exchange::Paste.PasteTextIntoEditor = nullptr;
}

TEST_F(PasteTest, SizeFactorAfterACutAtAnotherScale) {
  sheets::Doc(2).ScaleNumerator = 1;
  sheets::Doc(2).ScaleDenominator = 50;
  // No Cut yet: never scaled.
  EXPECT_DOUBLE_EQ(freeedit::PasteSizeFactor(2, 1.0), 1.0);
  sheets::Doc(1).ScaleNumerator = 1;
  sheets::Doc(1).ScaleDenominator = 100;
  Sel(2, 0, 0, 10, 10);
  exchange::CutSelection();
  // The buffer keeps the scale of the sheet it was cut from: 1/100 divided by the target's 1/50
  // gives 0.5.
  EXPECT_DOUBLE_EQ(freeedit::PasteSizeFactor(2, 1.0), 0.5);
}

TEST_F(PasteTest, ClipboardPictureBecomesOneImageRow) {
  sheets::View(1).OriginX = 300;
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(img);
  ASSERT_TRUE(exchange::PasteClipboardPicture());
  ASSERT_EQ(freeedit::Edit.PasteCount, 1);
  EXPECT_EQ(Buf(1).Kind, 99);
  // Each pixel becomes 30 drawing units, so 200 by 100 pixels give 6000 by 3000.
  EXPECT_EQ(Buf(1).X2 - Buf(1).X1, 6000);
  EXPECT_EQ(Buf(1).Y2 - Buf(1).Y1, 3000);
  EXPECT_EQ(Buf(1).X1, 300);
  // Param4 is the index into PasteImageNames. The name is copied here, so the later comparison
  // still has the first one after another paste.
  const std::string file = freeedit::Edit.PasteImageNames[static_cast<size_t>(Buf(1).Param4)];
  EXPECT_EQ(QImage(sjis::ToUnicode(file)).size(), QSize(200, 100));
  // A second paste writes a file of its own.
  ASSERT_TRUE(exchange::PasteClipboardPicture());
  EXPECT_NE(freeedit::Edit.PasteImageNames[static_cast<size_t>(Buf(1).Param4)], file);
}

TEST_F(PasteTest, ClipboardPictureRefusals) {
  // Text only: nothing happens and the clipboard keeps its text.
  QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
  EXPECT_FALSE(exchange::PasteClipboardPicture());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
  EXPECT_FALSE(freeinput::Free.PasteDrag);
  // A full sheet refuses before anything is written.
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QGuiApplication::clipboard()->setImage(img);
  // Marks 100 image entries of the sheet as used, which leaves no room for another picture.
  for (int k = 0; k < 100; ++k) sheets::Doc(1).ImageUsed[k] = 1;
  EXPECT_FALSE(exchange::PasteClipboardPicture());
  // The count covers both attempts, so the text-only refusal was silent and the full sheet gave
  // the one message.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(QDir(app::App.ImageWorkFolder).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(freeinput::Free.PasteDrag);
}

}  // namespace
