#pragma once
// The start of the line-processing window tests: the program's long-lived
// windows, sheet window 1 active on an open, empty drawing at scale 1/1,
// zoom divisor 10 and the origin at the sheet's corner, Free Mode on with
// nothing entered, message boxes answered OK and remembered. Lines are
// put into the store directly; the selection is made with the real select
// tool, by dragging a window over the sheet window.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/window/main_window.h"
#include "app/window/windows.h"
#include "free/sheet/sheet_repaint.h"
#include "free/input/input_state.h"
#include "model/app_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/registry.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

class LineSheetWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    screentest::PrepareProgram(plat::MbAnswer::Ok, &messages);
    ASSERT_TRUE(app::CreateLongLivedWindows());
    form = app::Windows.Form1;
    form->show();
    sheets::Doc(1).FileOpen = true;
    sheets::Doc(1).FileName = "walls.kv2";
    sheets::Doc(1).ScaleNumerator = sheets::Doc(1).ScaleDenominator = 1;
    sheets::Doc(1).Modified = false;
    sheets::View(1).ZoomDivisor = 10;
    sheets::View(1).OriginX = sheets::View(1).OriginY = 0;
    freedata::FreeDataStore.ElementCount[1] = 1;
    undo::ResetUndoHistory();
    freeinput::FreeModeFlag = 1;
    freeinput::FreeToolCode = 0;
    freeinput::Free = freeinput::FreeModeState{};
    freeinput::Input = freeinput::InputState{};
    app::Environment.KA[22] = 0;
    sheets::Surfaces.CurrentSurface = 1;
    sheet = app::SheetWindow(1);
    ASSERT_TRUE(screentest::ShowActive(sheet));
  }
  void TearDown() override { plat::SetMessageResponder({}); }

  static int Line(int x1, int y1, int x2, int y2, int kind = 1) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
    e.WidthIndex = 1;
    e.Layer = 1;
    return i;
  }
  static freedata::FreeDataElement& El(int i) { return freedata::FreeDataStore.At(1, i); }
  // The sheet drawn afresh from the store, on the window.
  void Repaint() {
    block::RepaintSheet(1, sheets::View(1).ClientHeight, sheets::View(1).ClientWidth);
    sheet->update();
    screentest::Settle();
  }
  void Click(int x, int y) {
    QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  void Move(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), sheet->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     {});
    QApplication::sendEvent(sheet, &move);
    QCoreApplication::processEvents();
  }
  // The select tool ("セレクト" of the main menu) drags a window from one
  // window pixel to the other.
  void FrameSelect(int x1, int y1, int x2, int y2) {
    form->Item(QStringLiteral("N46"))->trigger();
    QCoreApplication::processEvents();
    freeinput::FreeModeFlag = 1;
    Click(x1, y1);
    Move(x2, y2);
    Click(x2, y2);
  }
  void ClickTool(const char* name) {
    QToolButton* b = form->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
    screentest::Settle();
  }
  // The live lines of the kinds 1 and 2, as stored, in a stable order.
  static std::vector<std::array<int, 4>> Lines(int kind = 1) {
    std::vector<std::array<int, 4>> out;
    for (int i = 1; i < freedata::FreeDataStore.ElementCount[1]; ++i) {
      const freedata::FreeDataElement& e = freedata::FreeDataStore.At(1, i);
      if (!e.Deleted() && e.Kind == kind) out.push_back({e.X1, e.Y1, e.X2, e.Y2});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Whether the window shows ink at a pixel: something other than what the
  // empty sheet showed there.
  bool Ink(const QImage& shown, int x, int y) const { return shown.pixel(x, y) != empty.pixel(x, y); }

  app::TForm1* form = nullptr;
  sheets::TActForm* sheet = nullptr;
  std::vector<QString> messages;
  QImage empty;
};
