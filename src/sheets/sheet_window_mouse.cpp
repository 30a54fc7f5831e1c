// Mouse events of the sheet window: press, move, release, double click and
// wheel, the middle-button pan and the cursor of the running tool.
#include "model/command_state.h"
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/block_tool_commands.h"
#include "free/block_mode/placement.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/environment.h"
#include "files/file_hooks.h"
#include "model/live_settings.h"
#include "sheets/long_lived_windows.h"
#include "sheets/main_window_hooks.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "platform/canvas.h"
#include "sheets/overview.h"
#include "model/pan_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "sheets/sheet_tabs_state.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "free/feedback/rubber_band.h"
#include "free/ghost/drag_ghost.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "tables/cell_editor.h"
#include "tables/table_mouse.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

// Mode 4 is the one the handlers below treat apart: presses, moves, releases and double clicks
// then go to the table code instead of the sheet tools.
int TableMode() { return tables::Tables.TableMode; }

// Packs the modifier keys and the held buttons into one byte. On a press the held buttons include
// the one just pressed; on a release Qt has already taken it out, so the handlers get the changed
// button as a separate argument. The kDouble bit is not set here but added by
// mouseDoubleClickEvent.
uint8_t ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  uint8_t s = 0;
  if (m & Qt::ShiftModifier) s |= kShift;
  if (m & Qt::AltModifier) s |= kAlt;
  if (m & Qt::ControlModifier) s |= kCtrl;
  if (b & Qt::LeftButton) s |= kLeftButton;
  if (b & Qt::RightButton) s |= kRightButton;
  if (b & Qt::MiddleButton) s |= kMiddleButton;
  return s;
}

// Whether a screen point lies on one of the shown sheet windows.
bool OverSheetWindow(QPoint global) {
  // Sheet windows are numbered from 1. The point is tested against the client rectangle, so a
  // point on a title bar or frame does not count as over the sheet.
  for (int s = 1; s <= SurfaceCount; ++s) {
    const TActForm* f = SheetForm(s);
    if (f && f->isVisible() && f->rect().contains(f->mapFromGlobal(global))) return true;
  }
  return false;
}

// Any button other than right and middle, the side buttons too, counts as left.
int ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return kButtonRight;
    case Qt::MiddleButton: return kButtonMiddle;
    default: return kButtonLeft;
  }
}

// Tool windows that a pan in window 1 moves aside, in the order of their
// entries; each is moved left, up or right by its overlap.
enum class Away { Left, Up, Right };
// The entry is the row of Ctl.PanHidden where StartPan stores the distance moved and EndPan reads
// it back. The visibility condition is checked in StartPan alone; EndPan goes by the stored
// distance.
struct ToolWindow {
  int entry;
  Away away;
  QWidget* window;
  bool onlyWhenVisible;
};

// Finds a window that LongLivedWindows does not hold by its Qt object name. The result is null
// when no such window exists at the moment, so callers test it.
QWidget* TopLevelNamed(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

// Built anew on every call, because the windows looked up by name may come or go between the start
// and the end of a pan. Entries 0 to 12 belong to this list; 13 to 26 are the window's own
// controls. An entry must stay unique and inside the rows of PanHidden.
std::vector<ToolWindow> PanToolWindows() {
  const LongLivedWindows& lw = Windows;
  return {
      {0, Away::Left, lw.Form2, false},
      {1, Away::Left, lw.Form4, false},
      {6, Away::Left, lw.Layer, false},
      {8, Away::Left, lw.SelectTerm, false},
      {4, Away::Left, TopLevelNamed("RainbowForm"), false},
      {9, Away::Left, TopLevelNamed("SuutiForm"), false},
      {10, Away::Left, TopLevelNamed("TateguForm1"), false},
      {5, Away::Left, lw.DotForm, true},
      {2, Away::Up, lw.Viewer, false},
      {3, Away::Up, lw.HyoEditForm, true},
      {7, Away::Up, TopLevelNamed("RotForm"), false},
      {12, Away::Up, TopLevelNamed("MojiKeyBoard"), false},
      {11, Away::Right, lw.PrnViewForm, true},
  };
}

}  // namespace

// ------------------------------------------------------------ pan

void TActForm::StartPan() {
  // PanHidden is indexed by entry, then by sheet window. Only this window's column is cleared, so
  // what is stored for the other windows stays.
  for (auto& row : Ctl.PanHidden) row[static_cast<size_t>(w_)] = 0;
  // Records only controls that were visible, so that EndPan does not bring up one that was hidden
  // before the pan. The numbers passed here must match the table of controls in EndPan.
  auto hide = [this](int entry, QWidget* c) {
    if (c && c->isVisible()) {
      c->hide();
      Ctl.PanHidden[static_cast<size_t>(entry)][static_cast<size_t>(w_)] = 1;
    }
  };
  hide(25, Panel1);
  hide(26, ComboBox1);
  hide(24, PanelOCR);
  if (w_ == 1) {
    hide(22, Panel3);
    hide(23, Panel5);
    hide(14, Panel4);
    hide(15, Panel6);
    hide(16, Panel7);
    hide(17, Panel8);
  }
  hide(13, Panel2);
  if (Memo1->isVisible()) {
    // SpeedButton3 has no entry of its own: it goes and comes back with Memo1 under entry 18.
    hide(18, Memo1);
    SpeedButton3->hide();
  }
  hide(19, PanelA);
  hide(20, PanelE);
  hide(21, Panel9);

  const QRect me = frameGeometry();
  if (w_ == 1) {
    for (const ToolWindow& t : PanToolWindows()) {
      QWidget* tw = t.window;
      if (!tw || (t.onlyWhenVisible && !tw->isVisible())) continue;
      const QRect r = tw->frameGeometry();
      int d = 0;
      // The distance is how far the tool window reaches past the edge of the sheet window, on one
      // axis only. With the sheet's left edge at 300 and a tool window at 250 that is 120 wide, d
      // = 250 + 120 - 300 = 70; it moves to 180 and its right edge then touches 300.
      if (t.away == Away::Left) d = r.left() + r.width() - me.left();
      else if (t.away == Away::Up) d = r.top() + r.height() - me.top();
      else d = me.left() + me.width() - r.left();
      // Stored even when zero or negative, which means the window was not moved; EndPan skips such
      // values.
      Ctl.PanHidden[static_cast<size_t>(t.entry)][static_cast<size_t>(w_)] = d;
      if (d <= 0) continue;
      if (t.away == Away::Left) tw->move(r.left() - d, r.top());
      else if (t.away == Away::Up) tw->move(r.left(), r.top() - d);
      else tw->move(r.left() + d, r.top());
    }
  } else {
    // For windows other than 1 just this one tool window is moved up. It uses the same entry 12 as
    // in PanToolWindows, but EndPan restores it in a branch of its own.
    if (QWidget* kb = TopLevelNamed("MojiKeyBoard")) {
      const QRect r = kb->frameGeometry();
      const int d = r.top() + r.height() - me.top();
      Ctl.PanHidden[12][static_cast<size_t>(w_)] = d;
      if (d > 0) kb->move(r.left(), r.top() - d);
    }
  }
  if (EditRename->isVisible()) {
    EditRename->hide();
    Tabs.Bar[w_].RenameActive = false;
  }
  // A pan in window 1 also takes away the other sheet windows that overlap it. HiddenByPan
  // remembers which ones, so EndPan shows those and leaves windows that were already closed alone.
  if (w_ == 1) {
    for (int s = 2; s <= SurfaceCount; ++s) {
      TActForm* other = SheetForm(s);
      if (other && other->isVisible() && other->frameGeometry().intersects(me)) {
        other->hide();
        Ctl.HiddenByPan[static_cast<size_t>(s)] = true;
      }
    }
  }
  // Lets the hides and moves above take effect before the image of the sheet is grabbed, which
  // FormMouseDown does later in the same press.
  QCoreApplication::processEvents();
  Ctl.PanDragging = true;
  // FormMouseUp looks at this flag, not at PanDragging, to decide whether a release ends the pan.
  Ctl.PanBitmapHeld = true;
  Free.GhostErased = true;
  SetCursorNumber(16);
  if (w_ != 1) {
    if (QWidget* hyo = Windows.HyoEditForm; hyo && hyo->isVisible()) hyo->move(hyo->frameGeometry().left(), 10);
  }
  // Setting this makes the press that started the pan go on to GrabPanImage in FormMouseDown.
  // While it stays set, further presses return early and the wheel is ignored.
  BlockMode.PanMode = true;
}

// Ends a running pan without a mouse release, at the last stored pointer position. Does nothing
// when no pan is being dragged.
void TActForm::EndPanning() {
  if (Ctl.PanDragging) EndPan(Ctl.PointerX, Ctl.PointerY);
}

// Undoes StartPan: drops the image, moves tool windows back, shows the hidden controls and sheet
// windows, then redraws what lies on top of the sheet. The coordinates are needed only to put a
// drag ghost back under the pointer.
void TActForm::EndPan(int x, int y) {
  ReleasePanImage();
  Ctl.PanDragging = false;
  Ctl.PanBitmapHeld = false;
  for (int s = 1; s <= SurfaceCount; ++s)
    if (gdi::Canvas* c = block::SheetCanvas(s)) {
      c->SetPenColor(0);
      c->SetBrushStyle(gdi::BrushStyle::Clear);
    }
  canvas_->SetPenMode(gdi::PenMode::Copy);
  const size_t col = static_cast<size_t>(w_);
  if (w_ == 1) {
    Panel3->show();
    Panel5->show();
    for (const ToolWindow& t : PanToolWindows()) {
      // The move is reversed relative to where the window stands now, not to a saved position. In
      // the example of StartPan, 180 + 70 gives 250 again.
      const int d = Ctl.PanHidden[static_cast<size_t>(t.entry)][col];
      if (!t.window || d <= 0) continue;
      const QRect r = t.window->frameGeometry();
      if (t.away == Away::Left) t.window->move(r.left() + d, r.top());
      else if (t.away == Away::Up) t.window->move(r.left(), r.top() + d);
      else t.window->move(r.left() - d, r.top());
    }
  } else if (Ctl.PanHidden[12][col] > 0) {
    if (QWidget* kb = TopLevelNamed("MojiKeyBoard"))
      kb->move(kb->frameGeometry().left(), kb->frameGeometry().top() + Ctl.PanHidden[12][col]);
  }
  // Same numbers as the hide calls in StartPan. A control added there needs its row here, or it
  // stays hidden after the pan.
  const std::pair<int, QWidget*> controls[] = {{13, Panel2}, {14, Panel4}, {15, Panel6}, {16, Panel7},
                                               {17, Panel8}, {18, Memo1},  {19, PanelA}, {20, PanelE},
                                               {21, Panel9}, {22, Panel3}, {23, Panel5}, {24, PanelOCR},
                                               {25, Panel1}, {26, ComboBox1}};
  for (const auto& [entry, c] : controls) {
    if (!c || Ctl.PanHidden[static_cast<size_t>(entry)][col] <= 0) continue;
    c->show();
    if (entry == 18) SpeedButton3->show();
  }
  // Cleared once everything is restored, so that the stored distances cannot be applied a second
  // time.
  for (auto& row : Ctl.PanHidden) row[col] = 0;
  if (w_ == 1) {
    for (int s = 2; s <= SurfaceCount; ++s) {
      if (!Ctl.HiddenByPan[static_cast<size_t>(s)]) continue;
      if (TActForm* other = SheetForm(s)) other->show();
      Ctl.HiddenByPan[static_cast<size_t>(s)] = false;
    }
  }
  BlockMode.PanMode = false;
  Pan.PanActive = false;
  // With this setting on, the whole sheet is repainted. Otherwise only the paper outline and the
  // ghost of a running move or drag are drawn again.
  if (app::Environment.KA[27] != 0) {
    RepaintSurface(w_);
    if (BlockMode.BlockTextMode) block::RedrawBlockTextCaretFromCell(w_);
  } else {
    if (BlockMode.PrintRangeShown) block::DrawPaperOutline(w_, 1);
    // The ghosts are drawn in Xor mode, where drawing the same shape twice restores the pixels
    // beneath. The mode goes back to Copy afterwards, since later drawing would otherwise invert
    // the sheet.
    canvas_->SetPenMode(gdi::PenMode::Xor);
    if ((Free.SelectionState > 1 || Free.PasteDrag)) freeghost::DrawMoveGhost(w_, x, y);
    if (Free.ElementDrag && Free.DragMode == 1) {
      freedata::Store& st = freedata::FreeDataStore;
      const int e = st.CurrentElement[col];
      // The index is checked before the element is read, as there may be no current element. For
      // an element of kind 51 the sheet is repainted instead of drawing a ghost.
      if (st.ValidIndex(e) && st.At(w_, e).Kind == 51) {
        canvas_->SetPenMode(gdi::PenMode::Copy);
        RepaintSurface(w_);
      } else {
        freeghost::DrawElementDragGhost(w_, x, y);
      }
    }
    canvas_->SetPenMode(gdi::PenMode::Copy);
  }
}

// ------------------------------------------------------------ handlers

namespace {

// A ghost that the pointer carries from window to window (a dragged
// picture's too: its image stays in its own window, and the window under
// the pointer shows its outline at that window's scale).
bool GhostFollowsPointer() {
  if (!freeinput::FreeModeFlag) return false;
  if (Free.PasteDrag || Free.SelectionState == 3) return true;
  return Free.ElementDrag && Free.DragMode == 1 && ValidSurface(Free.MoveVector.SourceSurface);
}

}  // namespace

void TActForm::FormMouseDown(int button, uint8_t shift, int x, int y) {
  // Kept in screen coordinates and before any early return, so it is up to date even for presses
  // that are otherwise ignored.
  const QPoint screenAt = mapToGlobal(QPoint(x, y));
  Ctl.LastMouseScreenPos = {screenAt.x(), screenAt.y()};
  if (EditRename->isVisible()) {
    EditRename->hide();
    Tabs.Bar[w_].RenameActive = false;
  }
  if (BlockMode.PanMode) return;
  const bool middle = button == kButtonMiddle;
  // A middle press that starts a pan does not return: it runs on to make this window current and
  // to grab the image further down. As this test comes first, it pans in table mode 4 too. With
  // KA[7] set, the middle button is handled like an ordinary press.
  if (middle && app::Environment.KA[7] == 0) {
    StartPan();
  } else if (TableMode() == 4) {
    Ctl.MouseButton = button;
    Ctl.MouseShift = shift;
    // What is being composed goes into the cell's edit before the press
    // stores it.
    CommitComposition();
    tables::TableMouseDown(w_, x, y);
    return;
  }
  Panel11->hide();
  // Set by FormDblClick after it has finished a point list. It eats exactly one press, the second
  // one of that double click, which would otherwise reach the tool as a new click.
  if (Ctl.SwallowNextMouseDown) {
    Ctl.SwallowNextMouseDown = false;
    return;
  }
  // FormDblClick places the text editor by this point, so it has to be the last press that was not
  // swallowed.
  Ctl.LastMouseX = x;
  Ctl.LastMouseY = y;
  // Turns the region's first cell into a screen point. With RegionLeft 12, ScrollColumn 10 and 20
  // pixels per block, the window x is (12 - 10) * 20 = 40, which is then mapped to the screen.
  if (BlockMode.RegionState == 2) {
    const SheetView& v = View(w_);
    const QPoint anchor = mapToGlobal(QPoint((BlockMode.RegionLeft - v.ScrollColumn) * v.BlockPixels,
                                             (BlockMode.RegionTop - v.ScrollRow) * v.BlockPixels));
    Ctl.RegionAnchorScreenX = anchor.x();
    Ctl.RegionAnchorScreenY = anchor.y();
  }
  Surfaces.CurrentSurface = w_;
  // A region begun in one window cannot be continued by a press in another.
  if (BlockMode.RegionState == 2 && BlockMode.RegionSurface != w_) return;
  // Runs only when the press changes the active window: the line and text colours are loaded from
  // its document, and the flags are rewritten so that exactly one window is marked active.
  if (Ctl.ActiveSheetFlags[w_] == 0) {
    ShowSurfaceValues();
    app::Live.MainLineCode = Doc(w_).MainLineColor;
    app::Live.SubLineCode = Doc(w_).SubLineColor;
    app::Live.BlockTextColor = Doc(w_).BlockTextColor;
    Surfaces.CurrentSurface = w_;
    if (MainHook.RedrawAllWindows) MainHook.RedrawAllWindows();
    if (MainHook.RefreshLayerForm) MainHook.RefreshLayerForm();
    for (int s = 1; s <= SurfaceCount; ++s) Ctl.ActiveSheetFlags[s] = s == w_ ? 1 : 0;
  }
  Ctl.PointerElsewhere = 0;
  Ctl.MouseButton = button;
  Ctl.MouseShift = shift;
  // True here only for the press that has just called StartPan, as a pan already running returned
  // near the top.
  if (BlockMode.PanMode) {
    Ctl.PanDragging = true;
    GrabPanImage(w_, x, y);
  }
  // Each press moves the pick on by one step: the first stores one corner and goes from 1 to 2,
  // the second stores the opposite corner and goes from 2 to 3. The else keeps a single press from
  // doing both.
  if (Ctl.BitmapAreaPick.State == 2) {
    Ctl.BitmapAreaPick.X2 = x;
    Ctl.BitmapAreaPick.Y2 = y;
    Ctl.BitmapAreaPick.State = 3;
  } else if (Ctl.BitmapAreaPick.State == 1) {
    Ctl.BitmapAreaPick.X1 = x;
    Ctl.BitmapAreaPick.Y1 = y;
    Ctl.BitmapAreaPick.State = 2;
  }
  // Advances like the pick above, but no corner is stored here.
  if (Ctl.ClipboardAreaPick.State == 2) Ctl.ClipboardAreaPick.State = 3;
  else if (Ctl.ClipboardAreaPick.State == 1) Ctl.ClipboardAreaPick.State = 2;
  BlockMouseDown(w_, x, y);
}

void TActForm::FormMouseMove(uint8_t shift, int x, int y) {
  // The surface made current by an earlier press or wheel turn, which may differ from w_, the
  // window the pointer is over. Much of what follows depends on that difference.
  const int cur = Surfaces.CurrentSurface;
  if (Ctl.PanDragging) {
    PanSheetTo(cur, x, y);
    return;
  }
  if (Hook.TableEditorBusy && Hook.TableEditorBusy()) return;
  if (TableMode() == 4) {
    setFocus(Qt::MouseFocusReason);
    tables::TableMouseMove(cur, x, y);
    return;
  }
  // Asks for the keys as they are now instead of taking them from the event. ShiftCtrlHeld allows
  // further keys and buttons, while ShiftHeld and AltHeld below need their key to be the only bit
  // set: Shift with the left button down gives false.
  const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  Free.ShiftCtrlHeld = (keys & Qt::ShiftModifier) && (keys & Qt::ControlModifier);
  const uint8_t mods = shift & (kShift | kAlt | kCtrl | kLeftButton | kRightButton | kMiddleButton | kDouble);
  Free.ShiftHeld = mods == kShift;
  Free.AltHeld = mods == kAlt;
  if (BlockMode.RegionState == 2 && BlockMode.RegionSurface != w_) return;
  if (BlockMode.BlockToolMode > 10 && cur != w_ && Ctl.PointerElsewhere == 0) Ctl.PointerElsewhere = 1;
  if (Free.SelectionState == 1 && cur != w_) return;
  if (cur != w_) Ctl.PointerElsewhere = 1;
  // While something is being placed, moved or dragged, the window under the pointer comes to the
  // front so that it can be dropped there.
  if (BlockMode.BlockToolMode > 10 || Free.SelectionState == 3 || (Free.ElementDrag && Free.DragMode == 1)) raise();
  // A free tool with input under way in another window brings this one forward only if both show
  // the same file.
  if (cur != w_ && freeinput::FreeModeFlag && freeinput::FreeToolCode != 0 && Free.InputStep > 0 &&
      ValidSurface(Free.SurfaceOfInput) && Doc(Free.SurfaceOfInput).FileName == Doc(w_).FileName) {
    raise();
    if (Ctl.OverviewShown) RedrawOverview();
  }
  // With this setting on, the keyboard focus follows the pointer without a click.
  if (app::Environment.KA[14] != 0) setFocus(Qt::MouseFocusReason);

  const bool block = !freeinput::FreeModeFlag;
  const bool zoom = BlockMode.ZoomInMode || BlockMode.ZoomOutMode;
  const int tool = BlockMode.BlockToolMode;
  bool lastStep = false;
  // The first condition that holds picks the cursor, so the order is the priority: a new mode goes
  // above those it must override. Pan mode leaves the method here and sends no move to the
  // controller.
  if (block && !zoom && Ctl.GridPointGrab) SetCursorNumber(26);
  else if (BlockMode.PanMode) {
    SetCursorNumber(16);
    return;
  } else if (BlockMode.ZoomInMode) SetCursorNumber(1);
  else if (BlockMode.ZoomOutMode) SetCursorNumber(2);
  else if (Free.DimensionTool) SetCursorNumber(10);
  else if (tool == kToolRegionToFree) SetCursorNumber(8);
  else if (app::Commands.OriginMoveMode) SetCursorNumber(10);
  else if (!block && app::Commands.CopyMode) SetCursorNumber(4);
  else if (!block && app::Commands.RepeatCopyMode) SetCursorNumber(6);
  else if (block && BlockMode.BlockTextMode) SetCursorNumber(7);
  else if (block && tool >= kToolInsertRow && tool <= kToolDeleteColumn) SetCursorNumber(12 + tool - kToolInsertRow);
  else if (block && (tool == 11 || tool == 12 || tool == 13 || tool == 15 || tool == 16)) {
    const int n = tool == 12 ? 17 : tool == 11 ? 18 : tool == 13 ? 19 : tool == 15 ? 27 : 28;
    SetCursorNumber(n);
  } else if (block && tool >= 1 && tool <= 6) {
    // Indexed by tool number 1 to 6; slot 0 is a filler. A table is used because the cursors do
    // not run in step: tool 3 takes 23 and tool 4 takes 22.
    static const int kCellCursors[7] = {0, 20, 21, 23, 22, 24, 25};
    SetCursorNumber(kCellCursors[tool]);
  } else if (!block && freeinput::FreeToolCode == 50) {
    SetCursorNumber(7);
    lastStep = true;
  } else if (!block && freeinput::FreeToolCode == 51 && Free.ParagraphText && Free.InputStep == 0) {
    SetCursorNumber(9);
    lastStep = true;
  } else if (!block && freeinput::FreeToolCode > 0) {
    SetCursorNumber(3);
    lastStep = true;
  } else if (!block && freeinput::FreeToolCode == 0) {
    SetCursorNumber(0);
  } else {
    // In block mode this is reached when no tool or mode matched, and the step below then sets
    // cursor 5.
    lastStep = true;
  }
  if (lastStep) {
    if (block && !zoom && !BlockMode.PanMode) SetCursorNumber(5);
    // Free tool 5 makes the window under the pointer current on a mere move, with no press needed.
    if (!block && freeinput::FreeToolCode == 5) Surfaces.CurrentSurface = w_;
  }
  // The controller draws on the window of its surface: the point is taken
  // in that window's coordinates. The ghost of a moved selection, of an
  // element dragged by its body or of the paste buffer is the exception:
  // it follows the pointer into the window under it, at that window's
  // scale, where the click would drop it.
  const int target = GhostFollowsPointer() ? w_ : Surfaces.CurrentSurface;
  QPoint p(x, y);
  if (target != w_) {
    // Converted by way of the screen: point (10, 20) in a window whose client area starts at (500,
    // 100) is (510, 120) on the screen, and (310, 70) in one that starts at (200, 50). If the
    // target window does not exist, the point is passed on unchanged.
    if (TActForm* other = SheetForm(target)) p = other->mapFromGlobal(mapToGlobal(p));
  }
  SheetMouseMove(target, p.x(), p.y());
}

void TActForm::FormMouseUp(int button, uint8_t shift, int x, int y) {
  // Comes before the table test so that a pan begun in table mode is ended too. The release of any
  // button ends it.
  if (Ctl.PanBitmapHeld) EndPan(x, y);
  if (TableMode() == 4) {
    Ctl.MouseButton = button;
    Ctl.MouseShift = shift;
    tables::TableMouseUp(w_, x, y);
    return;
  }
  // The placed state lasts until the button is released; only then does the tool go back to none.
  if (BlockMode.BlockToolMode == kToolPlaced) {
    Ctl.ButtonHeldAfterPlace = false;
    Ctl.PlacementPending = false;
    BlockMode.BlockToolMode = kToolNone;
  }
  Ctl.PanDragging = false;
  Timer1->stop();
  if (button == kButtonLeft && freeinput::FreeModeFlag) freeinput::FreeModeMouseUp(w_, x, y);
  // A move is click to click; but once the button is let go over none of
  // the sheet windows no further move reaches the ghost, which would stay
  // frozen on the sheet: the move is given up and its ghost taken down.
  const bool moving = Free.SelectionState == 3 || (Free.ElementDrag && Free.DragMode == 1);
  if (button == kButtonLeft && freeinput::FreeModeFlag && moving && !OverSheetWindow(mapToGlobal(QPoint(x, y))))
    freeinput::CancelFreeModeOperation(w_);
}

void TActForm::FormDblClick() {
  if (TableMode() == 4) {
    tables::BeginCellEdit(w_);
    return;
  }
  // With a point list tool that has at least one step of input, the double click finishes the
  // list. KA[22] decides whether the tool then stays or gives way to the select tool.
  if (freeinput::IsPointListTool(freeinput::FreeToolCode) && Free.InputStep >= 1) {
    Ctl.SwallowNextMouseDown = true;
    // The band goes first, from every window that shows the drawing, as
    // the finish items of the menu take it.
    for (int s = 1; s <= SurfaceCount; ++s)
      if (s == w_ || (Doc(s).FileOpen && Doc(s).FileName == Doc(w_).FileName))
        freefeedback::DrawConstructionRubberBand(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
    freeinput::FinishPolyline(w_);
    if (app::Environment.KA[22] != 0) freeinput::BackToSelectTool();
  }
  freedata::Store& st = freedata::FreeDataStore;
  const int e = st.ValidSlot(w_) ? st.CurrentElement[static_cast<size_t>(w_)] : 0;
  // Opens the text editor only for a single selected element of kind 51, and not while dragging or
  // zooming. The index check must come before At reads the element.
  if (app::Live.DblClickEditsText && Free.SelectedCount == 1 && st.ValidIndex(e) && st.At(w_, e).Kind == 51 &&
      !Free.ElementDrag && !BlockMode.ZoomInMode && !BlockMode.ZoomOutMode) {
    Ctl.EditingExistingText = true;
    Ctl.TextEditedElement = e;
    const QPoint press = mapToGlobal(QPoint(Ctl.LastMouseX, Ctl.LastMouseY));
    QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect sr = sc ? sc->geometry() : QRect(0, 0, 1920, 1080);
    // Puts the editor at the press unless it would run off the screen. On a width of 1920, a press
    // at x 1600 gives 1990, too far, so left is 1200; a press at 1000 stays. With height 1080, y
    // 950 gives 1140, so top is 730, above the press; y 500 gives 550, below it.
    const int left = press.x() + 390 > sr.width() ? press.x() - 400 : press.x();
    const int top = press.y() + 190 > sr.height() ? press.y() - 220 : press.y() + 50;
    if (Hook.ShowTextEditorModal) Hook.ShowTextEditorModal(left, top);
    block::CancelBlockTools();
    freeinput::FinishPendingInput();
    // Cleared last, so that the two calls that end tools and input still run with the flag set.
    Ctl.EditingExistingText = false;
  }
}

// Zooms about the pointer or scrolls, and makes this window current without a press. The modifiers
// are compared as a whole, so Ctrl with Shift matches neither test and scrolls like a plain turn.
// With KA[7] at 0 every turn zooms.
void TActForm::FormMouseWheel(bool down, uint8_t shift, QPoint screenPoint) {
  Surfaces.CurrentSurface = w_;
  const QPoint p = mapFromGlobal(screenPoint);
  const uint8_t mods = shift;
  if (app::Environment.KA[7] != 0) {
    if (mods == kMiddleButton || mods == kCtrl) ZoomSheetAt(w_, p.x(), p.y(), down ? 2 : 1);
    else if (mods == kShift) ScrollSheet(w_, down ? 11 : 12);
    else ScrollSheet(w_, down ? 13 : 14);
    return;
  }
  ZoomSheetAt(w_, p.x(), p.y(), down ? 2 : 1);
}

// ------------------------------------------------------------ Qt events

void TActForm::mousePressEvent(QMouseEvent* e) {
  // A block text composition goes in at the caret before a click moves it.
  if (BlockPreedit && BlockPreedit->isVisible()) {
    QGuiApplication::inputMethod()->commit();
    BlockPreedit->hide();
  }
  const QPoint p = e->position().toPoint();
  FormMouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
  KeepKeyboardWithOpenEditor();
}

// Acts only when this window itself holds the focus, so focus that the press has handed to another
// widget is not taken away, nor is a running composition disturbed.
void TActForm::KeepKeyboardWithOpenEditor() {
  // The press gave the window the keyboard; a click on the sheet while an
  // in-place editor stays open there belongs to the editor (the text tool
  // ignores it), which keeps the keyboard for what is typed next.
  if (QWidget* editor = OpenInPlaceEditor(w_); editor && QApplication::focusWidget() == this && !ComposingHere())
    editor->setFocus(Qt::MouseFocusReason);
}

void TActForm::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FormMouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TActForm::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FormMouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TActForm::mouseDoubleClickEvent(QMouseEvent* e) {
  // The window library reports a double click as the click event, then a
  // press marked double, then the release.
  const QPoint p = e->position().toPoint();
  // Has to run before the press below: it may set SwallowNextMouseDown, which that FormMouseDown
  // then uses up. In the reverse order the flag would eat the user's next click instead.
  FormDblClick();
  FormMouseDown(ButtonOf(e->button()), static_cast<uint8_t>(ShiftOf(e->modifiers(), e->buttons()) | kDouble), p.x(),
                p.y());
  KeepKeyboardWithOpenEditor();
}

void TActForm::wheelEvent(QWheelEvent* e) {
  if (BlockMode.PanMode) {
    e->ignore();
    return;
  }
  int dy = e->angleDelta().y();
  // The X11 platform plugin hands Alt+wheel on as a horizontal turn.
  if (dy == 0 && (e->modifiers() & Qt::AltModifier)) dy = e->angleDelta().x();
  if (dy == 0) {
    e->ignore();
    return;
  }
  // Only the sign of the turn is passed on, a negative one meaning down. An event of 240 therefore
  // does as much as one of 120.
  FormMouseWheel(dy < 0, ShiftOf(e->modifiers(), e->buttons()), e->globalPosition().toPoint());
  e->accept();
}

}  // namespace sheets
