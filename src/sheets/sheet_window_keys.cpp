// Keys of the sheet window and its in-place editors. The window sees every
// key before its child editors (key preview); typed characters reach the
// controller as CP932 bytes.
#include <algorithm>

#include "free/sheet/block_cell.h"
#include "free/block_mode/block_tool_commands.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/placement.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "sheets/long_lived_windows.h"
#include "sheets/main_window_hooks.h"
#include "model/command_state.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/font_substitution.h"
#include "platform/alt_keys.h"
#include "platform/virtual_keys.h"
#include "free/arrange/arrow_keys.h"
#include "model/free_edit_state.h"
#include "free/edit/element_drag.h"
#include "free/edit/in_place_text.h"
#include "free/ghost/move_ghost.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "free/input/palette_pages.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "sheets/sheet_tabs.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"
#include "tables/cell_clipboard.h"
#include "tables/cell_editor.h"
#include "tables/table_keys.h"
#include "model/font_codes.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

// The window the move ghost stands in: the one the pointer carried it to,
// which need not be the window that has the keyboard.
int MoveGhostWindow(int w) {
  const int g = freeinput::Input.GhostSurface;
  return ValidSurface(g) ? g : w;
}

constexpr int kVkBack = 8, kVkEscape = 27, kVkHome = 36, kVkLeft = 37, kVkUp = 38, kVkRight = 39,
              kVkDown = 40, kVkDelete = 46;

// Right 1, Left 2, Down 3, Up 4; 0 for other keys.
int ArrowDirection(int key) {
  switch (key) {
    case kVkRight: return 1;
    case kVkLeft: return 2;
    case kVkDown: return 3;
    case kVkUp: return 4;
    default: return 0;
  }
}

bool IsLeadByteKey(int key) { return (key >= 129 && key <= 159) || (key >= 224 && key <= 252); }

uint8_t ShiftOfKeys(Qt::KeyboardModifiers m) {
  uint8_t s = 0;
  if (m & Qt::ShiftModifier) s |= kShift;
  if (m & Qt::AltModifier) s |= kAlt;
  if (m & Qt::ControlModifier) s |= kCtrl;
  const Qt::MouseButtons b = QApplication::mouseButtons();
  if (b & Qt::LeftButton) s |= kLeftButton;
  if (b & Qt::RightButton) s |= kRightButton;
  if (b & Qt::MiddleButton) s |= kMiddleButton;
  return s;
}

// A held key comes from X11 as pairs of a release and a press that carry
// one timestamp, and Qt marks such a release as a repeat only when the
// press has reached it already. So while an arrow-key run is open, a
// release that is not marked waits a moment: a press of the same key at
// the same time continues the run (the hold stays one undo step); any other
// key or mouse press, or the moment passing, lets the release take effect.
class HeldKeyRelease : public QObject {
 public:
  void Hold(TActForm* form, const QKeyEvent* e, int key, uint8_t shift) {
    Release();
    held_ = true;
    form_ = form;
    qtKey_ = e->key();
    time_ = e->timestamp();
    key_ = key;
    shift_ = shift;
    const int generation = ++generation_;
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(kWaitMs, this, [this, generation] {
      if (generation == generation_) Release();
    });
  }
  void Release() {
    if (!Drop()) return;
    if (form_) form_->FormKeyUp(key_, shift_);
    else freearrange::CloseArrowKeyRun();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<const QKeyEvent*>(e);
      if (k->key() == qtKey_ && k->timestamp() == time_) Drop();
      else Release();
    } else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
      Release();
    }
    return false;
  }

 private:
  static constexpr int kWaitMs = 30;
  bool Drop() {
    if (!held_) return false;
    held_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    return true;
  }
  bool held_ = false;
  QPointer<TActForm> form_;
  int qtKey_ = 0;
  quint64 time_ = 0;
  int key_ = 0;
  uint8_t shift_ = 0;
  int generation_ = 0;
};

HeldKeyRelease& HeldRelease() {
  static auto* held = new HeldKeyRelease;
  return *held;
}

// The release of a key in the window or one of its editors.
void KeyUp(TActForm* form, const QKeyEvent* e, uint8_t shift) {
  const int key = plat::VirtualKey(e->key());
  if (freearrange::Run.Open && e->timestamp() != 0) return HeldRelease().Hold(form, e, key, shift);
  HeldRelease().Release();
  form->FormKeyUp(key, shift);
}

}  // namespace

// Escape while a placed symbol's detail panel waits ends the panel, as its
// "×" does: the symbol stays, nothing is written, and the sheet is drawn
// again so that no ghost is left over the symbol. The key goes no further:
// as a right click its menu would leave the panel behind. The placed
// symbol's part is put down, as Escape does without the panel.
bool TActForm::EscapeDetailPanel() {
  if (!Panel11 || !Panel11->isVisible()) return false;
  CloseDetailPanel();
  block::EndPartPick();
  const SheetView& v = View(w_);
  block::RedrawSheet(w_, v.ClientHeight, v.ClientWidth);
  return true;
}

void TActForm::FormKeyDown(int key, uint8_t shift, bool fromEditor) {
  Surfaces.CurrentSurface = w_;
  if (key == kVkEscape && EscapeDetailPanel()) return;
  // Escape leaves the print range's setting as its panel's button does.
  if (key == kVkEscape && app::Commands.PrintRangeEdit && Hook.HandleOcrPanelButton) {
    Hook.HandleOcrPanelButton(w_);
    return;
  }
  if (key == kVkHome) ScrollSheetToOrigin(w_, 1, 1, 1);
  if (tables::Tables.TableMode == 4) {
    tables::TableKeyDown(w_, key, shift);
    return;
  }
  if (SheetTabRenameActive(w_)) return;
  Ctl.CtrlHeld = (shift & kCtrl) != 0;
  const uint8_t mods = shift & (kShift | kAlt | kCtrl | kLeftButton | kRightButton | kMiddleButton);
  const int dir = ArrowDirection(key);
  if (!freeinput::FreeModeFlag && BlockMode.BlockTextMode) {
    if (IsLeadByteKey(key)) return;
    if (dir && (mods == kShift || mods == kCtrl)) {
      ScrollSheet(w_, dir);
      return;
    }
    if (dir) {
      block::MoveBlockTextCaretByKey(w_, dir);
      return;
    }
  }
  Ctl.MoveGhostKeyState = 1;
  // The paste buffer's ghost locks with Shift as a moved selection's does.
  const bool moving = Free.SelectionState == 3 || Free.PasteDrag;
  if (freeinput::FreeModeFlag && moving && mods == kShift && Ctl.ShiftGhostFlag == 0) {
    // Erased with the keys it was drawn with; the next mouse move draws it
    // locked without erasing.
    const int g = MoveGhostWindow(w_);
    if (!Free.GhostErased && !Free.RepaintedUnderGhost[static_cast<size_t>(g)])
      freeghost::DrawMoveGhost(g, Free.LastGhostX, Free.LastGhostY);
    Free.GhostErased = true;
    Ctl.ShiftGhostFlag = 1;
    return;
  }
  if (freeinput::FreeModeFlag) {
    if (dir) {
      if (mods == kCtrl) return ScrollSheet(w_, dir);
      if (!Free.TextEntryOpen && Free.SelectedCount == 0) return ScrollSheet(w_, dir);
      if (mods == kShift) {
        freearrange::NudgeSelectionFarEnd(w_, dir);
        return;
      }
      if (mods == kAlt) {
        freearrange::NudgeSelectionNearEnd(w_, dir);
        return;
      }
      if (!Free.ElementDrag && Free.SelectionState != 3) {
        freearrange::NudgeSelection(w_, dir);
        return;
      }
    }
    // An editor with the keyboard uses Backspace and Delete for its text.
    if ((key == kVkBack || key == kVkDelete) && !fromEditor) {
      freeinput::DeleteSelection(w_, 0);
      return;
    }
    if (w_ >= 3) Ctl.CtrlHeld = mods == kCtrl;
  }
  const TActForm* first = SheetForm(1);
  if ((first && first->Memo2->isVisible()) || Memo2->isVisible()) return;
  if (!Free.TextEntryOpen) {
    SheetKeyDown(w_, key);
    switch (key) {
      case kVkRight: ScrollBar1->setValue(ScrollBar1->value() + 1); break;
      case kVkLeft: ScrollBar1->setValue(ScrollBar1->value() - 1); break;
      case kVkDown: ScrollBar2->setValue(ScrollBar2->value() + 1); break;
      case kVkUp: ScrollBar2->setValue(ScrollBar2->value() - 1); break;
      default: break;
    }
  }
  if (key == kVkEscape) {
    // While an image is being clipped Escape ends that; otherwise the
    // setting "アイドル時にESCキーでＦモードにする" chooses, and it is kept
    // through the clip.
    const int esc = freeedit::Edit.ImageClipMode != 0 ? 2 : static_cast<int>(app::Live.EscapeToFreeMode);
    if (esc == 0) {
      Ctl.MouseButton = kButtonRight;
      Ctl.MouseShift = shift;
      BlockMouseDown(w_, Ctl.PointerX, Ctl.PointerY);
    } else if (esc == 1) {
      block::CancelBlockTools();
      block::EndPartPick();
      freeinput::FinishPendingInput();
      freeinput::FreeModeFlag = 1;
      freeinput::FreeToolCode = freeinput::SavedFreeTool;
      freeinput::NotifyToolChanged(freeinput::FreeToolCode);
      freeinput::BackToSelectTool();
      SetCursorNumber(0);
    } else if (esc == 2) {
      if (Hook.StopImageProcessing) Hook.StopImageProcessing();
    }
  }
}

void TActForm::FormKeyUp(int key, uint8_t) {
  if (tables::Tables.TableMode == 4) {
    tables::TableKeyUp(w_, key);
    return;
  }
  const bool shiftErased = Ctl.ShiftGhostFlag == 1;
  Ctl.ShiftGhostFlag = 0;
  if (freeinput::FreeModeFlag && (Free.SelectionState == 3 || Free.PasteDrag) && Ctl.MoveGhostKeyState == 1) {
    // Only the Shift press took the ghost away. A ghost the mouse drew
    // locked since then goes with the keys it was drawn with; the ghost
    // shows again unlocked.
    const int g = MoveGhostWindow(w_);
    if (shiftErased && !Free.RepaintedUnderGhost[static_cast<size_t>(g)]) {
      if (!Free.GhostErased) freeghost::DrawMoveGhost(g, Free.LastGhostX, Free.LastGhostY);
      Free.ShiftHeld = Free.ShiftCtrlHeld = false;
      freeghost::DrawMoveGhost(g, Free.LastGhostX, Free.LastGhostY);
      Free.GhostErased = false;
    }
    Ctl.MoveGhostKeyState = 2;
    return;
  }
  Ctl.CtrlHeld = false;
  freearrange::CloseArrowKeyRun();
}

void TActForm::FormKeyPress(char c) {
  if (SheetTabRenameActive(w_)) return;
  Surfaces.CurrentSurface = w_;
  SheetKeyPress(w_, c);
}

void TActForm::Edit1KeyPress(char c) {
  if (c != '\r') return;
  Surfaces.CurrentSurface = w_;
  if (Free.ElementDrag && (Free.DragMode == 7 || Free.DragMode == 8)) {
    QString text = Edit1->text();
    const int dot = static_cast<int>(text.indexOf('.'));
    const int p = dot < 0 ? 0 : dot + 1;
    if (dot >= 0) text.remove(dot, 1);
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) {
      plat::Beep();
      Edit1->clear();
      return;
    }
    freedata::Store& st = freedata::FreeDataStore;
    const int e = st.CurrentElement[static_cast<size_t>(w_)];
    if (st.ValidIndex(e)) {
      freedata::FreeDataElement& el = st.At(w_, e);
      if (Free.DragMode == 7) el.Param3 = value;
      else el.Y2 = value;
      el.Param4 = p;
    }
    Edit1->clear();
    Edit1->hide();
    freeedit::ApplyElementDrag(w_, 0, 0);
    Free.ElementDrag = false;
    Free.DragMode = 0;
    // The old value was erased in the paper colour, grid dots with it, as a
    // handle drop erases: the window is painted afresh, as after the drop.
    RepaintSurface(w_);
  } else if (freeinput::FreeToolCode == 50) {
    std::string typed;
    if (!sjis::FromUnicode(Edit1->text(), typed)) plat::Beep();  // characters without a CP932 form are left out
    Edit1->clear();
    Edit1->hide();
    freeedit::CommitInPlaceEditText(w_, typed);
    if (app::Environment.KA[22] != 0) freeinput::BackToSelectTool();
  } else if (freeinput::FreeToolCode == 88) {
    std::string text;
    sjis::FromUnicode(Edit1->text(), text);
    if (!freeinput::AddDivisionAuxLines(w_, text)) QApplication::beep();
  }
  freeinput::HideInPlaceEditors(w_);
}

void TActForm::SpeedButton3Click() {
  Surfaces.CurrentSurface = w_;
  QString text = Memo1->toPlainText();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  std::string typed;
  if (!sjis::FromUnicode(text, typed)) plat::Beep();
  HideMemo1();
  freeedit::CommitInPlaceMemoText(w_, typed);
  freeinput::HideInPlaceEditors(w_);
}

void TActForm::ComboBox1Change() {
  std::string name;
  sjis::FromUnicode(ComboBox1->currentText(), name);
  const int code = text::FontCodeFromName(name);  // 96 for a face not in the table
  Ctl.BlockTextFontName = name;
  Ctl.BlockTextFontCode = code;
  const int cur = Surfaces.CurrentSurface;
  block::ApplyBlockTextFont(cur, Ctl.BlockTextFontCode);
  if (ValidSurface(cur)) {
    const std::string file = Doc(cur).FileName;
    for (int s = 1; s <= SurfaceCount; ++s) {
      if (!Doc(s).FileOpen || Doc(s).FileName != file) continue;
      Doc(s).BlockTextFontCode = code;
      Surfaces.CurrentSurface = s;
      RepaintSurface(s);
    }
  }
  Surfaces.CurrentSurface = cur;
  Ctl.FontComboShown = false;
  if (QAction* k = Item(QStringLiteral("KFONT2"))) k->setText(QString::fromUtf8("FONTの変更"));
  ComboBox1->setEnabled(false);
  ComboBox1->hide();
  if (Windows.Form2 && Windows.Form2->isVisible()) Windows.Form2->setFocus();
  else if (MainHook.FocusIfShown) MainHook.FocusIfShown();
  FocusActiveSheet();
}

// ------------------------------------------------------------ Qt events

void TActForm::TypedText(const QString& text) {
  // Each CP932 byte is one typed character; a character without a CP932
  // form is refused. Block text takes a two-byte character whole.
  for (const QChar ch : text) {
    if (ch.unicode() < 32 && ch != QChar('\r') && ch != QChar('\b') && ch != QChar(27) && ch != QChar('\t')) continue;
    std::string bytes;
    if (!sjis::FromUnicode(QString(ch), bytes) || bytes.empty()) {
      plat::Beep();
      continue;
    }
    if (bytes.size() == 2 && BlockMode.BlockTextMode && !freeinput::FreeModeFlag) {
      if (SheetTabRenameActive(w_)) return;
      Surfaces.CurrentSurface = w_;
      block::TypeBlockText(w_, bytes);
      continue;
    }
    for (char b : bytes) FormKeyPress(b);
  }
}

// Ctrl+C (0, copy), Ctrl+X (1, cut) or Ctrl+V (2, paste); -1 for any other key.
static int CellClipboardKey(const QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return -1;
  switch (e->key()) {
    case Qt::Key_C: return 0;
    case Qt::Key_X: return 1;
    case Qt::Key_V: return 2;
    default: return -1;
  }
}

void TActForm::KeyEvent(QKeyEvent* e, bool fromEditor) {
  const int vk = plat::VirtualKey(e->key());
  if (tables::Tables.TableMode == 4) {
    // On selected cells Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste them
    // through the cell clipboard, as the cell menus do; they never open the
    // editor with their letter (which would wipe the cell the user copies).
    if (const int clip = CellClipboardKey(e); clip >= 0 && !tables::CellEditRunning()) {
      Surfaces.CurrentSurface = w_;
      if (clip == 2) tables::PasteTableCells(w_);
      else CopyTableCells(clip, w_);
      return;
    }
    // The table keys take the key's own text as the first typed character;
    // the rest of the typing goes to the in-place editor.
    tables::KeyEventText.clear();
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) sjis::FromUnicode(e->text(), tables::KeyEventText);
    FormKeyDown(vk, ShiftOfKeys(e->modifiers()), fromEditor);
    tables::KeyEventText.clear();
    return;
  }
  FormKeyDown(vk, ShiftOfKeys(e->modifiers()), fromEditor);
  QString text = e->text();
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) text = QStringLiteral("\r");
  else if (e->key() == Qt::Key_Backspace) text = QStringLiteral("\b");
  else if (e->key() == Qt::Key_Escape) text = QString(QChar(27));
  else if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) text.clear();
  if (!text.isEmpty()) TypedText(text);
}

// A key that a child with the focus passed on to the window was handled
// when it reached the child.
bool TActForm::FromChild() const {
  QWidget* f = QApplication::focusWidget();
  return f && f != this && isAncestorOf(f);
}

void TActForm::AltKeysChange(bool (*change)(int side, bool down), int side, bool down) {
  const bool ghostShown = freeinput::FreeModeFlag && (Free.SelectionState == 3 || Free.PasteDrag) &&
                          Ctl.ShiftGhostFlag == 0 && Free.LastGhostX != 100000 && Free.LastGhostX != 100000000;
  const plat::AltKeyState before = plat::AltKeys();
  if (!change(side, down)) return;
  if (!ghostShown) return;
  const plat::AltKeyState after = plat::AltKeys();
  // The erase with the state the ghost was drawn with, the draw with the new one.
  plat::ClearAltKeys();
  if (before.left) plat::NoteAltKey(plat::AltSide::Left, true);
  if (before.right) plat::NoteAltKey(plat::AltSide::Right, true);
  const int g = MoveGhostWindow(w_);
  freeghost::DrawMoveGhost(g, Free.LastGhostX, Free.LastGhostY);
  plat::ClearAltKeys();
  if (after.left) plat::NoteAltKey(plat::AltSide::Left, true);
  if (after.right) plat::NoteAltKey(plat::AltSide::Right, true);
  freeghost::DrawMoveGhost(g, Free.LastGhostX, Free.LastGhostY);
  update();
}

bool TActForm::AltKeyEvent(QKeyEvent* e, bool down) {
  const plat::AltSide side = plat::AltSideOfKey(e->key(), e->nativeScanCode(), e->nativeVirtualKey());
  if (side == plat::AltSide::None) return false;
  AltKeysChange([](int sd, bool d) { return plat::NoteAltKey(static_cast<plat::AltSide>(sd), d); },
                static_cast<int>(side), down);
  // While a selection or the paste buffer moves, the Alt key is the
  // ghost's alone: the key handlers' ghost redraw on a key release (meant
  // for the Shift key, whose press erased the ghost) would take it off.
  return freeinput::FreeModeFlag && (Free.SelectionState == 3 || Free.PasteDrag);
}

void TActForm::keyPressEvent(QKeyEvent* e) {
  // A repeated note changes nothing.
  if (AltKeyEvent(e, true) || FromChild()) {  // FromChild: seen already on its way to the child
    e->accept();
    return;
  }
  // A key the input method lets through after a composition on the window:
  // it is the cell editor's, which takes the keyboard now.
  if (composingHere_ && Memo1->isVisible()) {
    composingHere_ = false;
    Memo1->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(Memo1, e);
    return;
  }
  // The main window's menus open by their mnemonics from here too.
  if ((e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == Qt::AltModifier &&
      e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z && MainHook.OpenMenuByMnemonic &&
      MainHook.OpenMenuByMnemonic(QChar(e->key()))) {
    e->accept();
    return;
  }
  KeyEvent(e, false);
  e->accept();
}

void TActForm::keyReleaseEvent(QKeyEvent* e) {
  if (!e->isAutoRepeat() && AltKeyEvent(e, false)) {
    e->accept();
    return;
  }
  if (FromChild() || e->isAutoRepeat()) return;
  KeyUp(this, e, ShiftOfKeys(e->modifiers()));
  e->accept();
}

void TActForm::TableInputMethod(QInputMethodEvent* e) {
  if (!Memo1->isVisible()) {
    // On a selected cell a committed string is typed as a letter is (the
    // edit starts holding it); a composition opens the cell's editor as the
    // input method's key does, and the editor shows it while it runs.
    const bool composing = !e->preeditString().isEmpty();
    if (!e->commitString().isEmpty()) {
      std::string typed;
      if (!sjis::FromUnicode(e->commitString(), typed)) plat::Beep();
      composingHere_ = composing;
      tables::KeyEventText = typed;
      FormKeyDown(tables::kKeyText, 0, false);
      tables::KeyEventText.clear();
      if (Memo1->isVisible() && composing) {
        QInputMethodEvent rest(e->preeditString(), e->attributes());
        QCoreApplication::sendEvent(Memo1, &rest);
      }
    } else if (composing) {
      composingHere_ = true;
      FormKeyDown(tables::kKeyInputMethod, 0, false);
      if (Memo1->isVisible()) QCoreApplication::sendEvent(Memo1, e);
    }
    if (!Memo1->isVisible()) composingHere_ = false;
    return;
  }
  QCoreApplication::sendEvent(Memo1, e);
  if (composingHere_ && e->preeditString().isEmpty()) {
    composingHere_ = false;
    if (Memo1->isVisible()) {
      // The input method still holds the committed text as its composition;
      // moving the keyboard would commit it a second time.
      QGuiApplication::inputMethod()->reset();
      Memo1->setFocus(Qt::OtherFocusReason);
    }
  }
}

void TActForm::CommitComposition() {
  if (!composingHere_) return;
  composingHere_ = false;  // the commit goes to the editor, the keyboard stays
  QGuiApplication::inputMethod()->commit();
}

bool TActForm::BlockTextTyping() const {
  return BlockMode.BlockTextMode && !freeinput::FreeModeFlag && tables::Tables.TableMode != 4;
}

void TActForm::ShowBlockPreedit(const QString& preedit) {
  if (preedit.isEmpty() || !BlockTextTyping()) {
    if (BlockPreedit) BlockPreedit->hide();
    return;
  }
  if (!BlockPreedit) {
    BlockPreedit = new QLabel(this);
    BlockPreedit->setObjectName(QStringLiteral("BlockPreedit"));
    BlockPreedit->setAttribute(Qt::WA_TransparentForMouseEvents);
    BlockPreedit->setAutoFillBackground(true);
    BlockPreedit->setContentsMargins(0, 0, 0, 0);
    BlockPreedit->setMargin(0);
  }
  // The face, size and colours the committed characters are drawn with,
  // underlined as a composition is.
  const int zd = std::max(1, View(w_).ZoomDivisor);
  const int points = (block::BlockPitch / zd) / 4;
  QFont f(fonts::SubstituteFamily(text::FontNameFromCode(Doc(w_).BlockTextFontCode)));
  f.setPixelSize(std::max(1, (points * 96 + 36) / 72));
  f.setUnderline(true);
  BlockPreedit->setFont(f);
  QPalette pal = BlockPreedit->palette();
  pal.setColor(QPalette::Window, gdi::ToQColor(block::PaperColor()));
  pal.setColor(QPalette::WindowText,
               gdi::ToQColor(static_cast<gdi::ColorRef>(BlockMode.BlockTextColorInUse) & 0xFFFFFFu));
  BlockPreedit->setPalette(pal);
  BlockPreedit->setText(preedit);
  BlockPreedit->adjustSize();
  BlockPreedit->move(block::Caret.CaretPixelX, block::Caret.CaretPixelY);
  BlockPreedit->show();
  BlockPreedit->raise();
}

void TActForm::inputMethodEvent(QInputMethodEvent* e) {
  if (tables::Tables.TableMode == 4) {
    TableInputMethod(e);
    // The cell editor moved its caret, but it does not have the keyboard
    // to tell the input method so.
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    e->accept();
    return;
  }
  if (!e->commitString().isEmpty()) TypedText(e->commitString());
  // What is being composed shows where it will go: at the caret, which the
  // commit above may have moved on.
  ShowBlockPreedit(e->preeditString());
  QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
  e->accept();
}

QVariant TActForm::inputMethodQuery(Qt::InputMethodQuery query) const {
  // A composition that started on a selected cell runs here and shows in
  // the cell's editor: the editor answers, its candidate list opens at the
  // editor's caret.
  if (composingHere_ && Memo1->isVisible() && query != Qt::ImEnabled) {
    const QVariant v = Memo1->inputMethodQuery(query);
    if (v.typeId() == QMetaType::QRect) return v.toRect().translated(Memo1->pos());
    if (v.typeId() == QMetaType::QRectF) return v.toRectF().translated(Memo1->pos());
    return v;
  }
  // The input method's candidate list opens beside the block text caret.
  if (query == Qt::ImCursorRectangle && BlockTextTyping()) {
    const int zd = std::max(1, View(w_).ZoomDivisor);
    return QRect(block::Caret.CaretPixelX, block::Caret.CaretPixelY, 240 / zd, 400 / zd);
  }
  return QWidget::inputMethodQuery(query);
}

void TActForm::focusOutEvent(QFocusEvent* e) {
  // The input method ends its composition with the keyboard.
  ShowBlockPreedit(QString());
  QWidget::focusOutEvent(e);
}

bool TActForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PanelD && e->type() == QEvent::MouseButtonPress) {
    PanelDClick();
    return true;
  }
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // Panel buttons with a drop-down menu open it on a right click.
    if (auto* menu = qobject_cast<QMenu*>(watched->property("rightMenu").value<QObject*>())) {
      auto* b = static_cast<QWidget*>(watched);
      const QPoint p = b->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint());
      PopupAt(menu, p.x(), p.y());
      return true;
    }
  }
  auto* child = qobject_cast<QWidget*>(watched);
  if (!child || child == this || child->window() != this) return QWidget::eventFilter(watched, e);
  // The OLE containers pass their mouse on to the sheet, at the sheet's point.
  for (int k = 1; k <= 5; ++k) {
    if (watched != OleContainer[static_cast<size_t>(k)]) continue;
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseMove) break;
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint() + child->pos();
    uint8_t shift = ShiftOfKeys(m->modifiers());
    if (e->type() == QEvent::MouseButtonPress) {
      if (m->button() != Qt::LeftButton) return true;
      FormMouseDown(kButtonLeft, static_cast<uint8_t>(shift | kLeftButton), p.x(), p.y());
    } else {
      FormMouseMove(shift, p.x(), p.y());
    }
    return true;
  }
  // The cell's edit ends when the keyboard moves to another control of the
  // window, not when a menu opens or another window is turned to: the
  // commands chosen there act on the open edit.
  if (watched == Memo1 && e->type() == QEvent::FocusOut) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) tables::FinishCellEditOnExit();
  }
  // What the input method sends to a cell's editor passes the table keys as
  // the input method's key does: the edit goes on (and a press later stores it).
  if (watched == Memo1 && e->type() == QEvent::InputMethod && tables::Tables.TableMode == 4 && tables::CellEditRunning())
    FormKeyDown(tables::kKeyInputMethod, 0, true);
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Escape in the detail panel's name box: the box does not use it, and
    // it must not reach the window a second time.
    if (k->key() == Qt::Key_Escape && EscapeDetailPanel()) return true;
    const bool editor = qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
                        qobject_cast<QComboBox*>(child);
    const bool cellEdit = watched == Memo1 && tables::CellEditRunning();
    KeyEvent(k, editor);
    // A key that stored the cell's edit (Enter, an arrow, Tab) is the
    // table's: the editor, hidden now, does not type it.
    if (cellEdit && !tables::CellEditRunning()) return true;
    if (child == Edit1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) Edit1KeyPress('\r');
  } else if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (!k->isAutoRepeat()) KeyUp(this, k, ShiftOfKeys(k->modifiers()));
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace sheets

namespace sheets {

void TActForm::ShowInPlaceTextEditor() {
  Free.TextEntryOpen = 1;
  freeinput::Point64& p1 = Free.FigurePoints[1];
  freeinput::Point64& p2 = Free.FigurePoints[2];
  if (p1.x > p2.x) std::swap(p1.x, p2.x);
  if (p1.y > p2.y) std::swap(p1.y, p2.y);
  const SheetView& v = View(w_);
  const int zoom = v.ZoomDivisor > 0 ? v.ZoomDivisor : 1;
  int left = static_cast<int>((p1.x - v.OriginX) / zoom);
  const int top = static_cast<int>((p1.y - v.OriginY) / zoom);
  const int bottom = static_cast<int>((p2.y - v.OriginY) / zoom);
  // Below the box's bottom-left corner; where that would put the editor
  // past the sheet's edge (under the tabs) it goes above the box instead, so
  // the user always sees what is typed.
  const QRect area = SheetArea();
  const auto fitted = [&](int extent, int below, int height) {
    if (below + height <= area.bottom() + 1) return below;
    return std::max(area.top(), std::min(top - extent, area.bottom() + 1 - height));
  };
  if (!Free.MultiLineText) {
    Edit1->show();  // first: showing gives the box its final size
    left = std::max(0, std::min(left, area.right() + 1 - Edit1->width()));
    Edit1->move(left, fitted(Edit1->height() + 10, bottom + 10, Edit1->height()));
    Edit1->clear();
    Edit1->setFocus();
    return;
  }
  left = std::max(0, std::min(left, area.right() + 1 - 150));
  // The "確定" button and the memo under it go together.
  const int memoTop = fitted(150, bottom + 10, 120) + 20;
  Memo1->setGeometry(left, memoTop, 150, 100);
  QPalette pal = Memo1->palette();
  pal.setColor(QPalette::Base, Qt::white);
  Memo1->setPalette(pal);
  Memo1->setFrameShape(QFrame::Box);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont f(fonts::SubstituteFamily(sjis::FromUtf8("ＭＳ ゴシック")));
  f.setPointSize(10);
  Memo1->setFont(f);
  Memo1->show();
  SpeedButton3->move(left, memoTop - 20);
  SpeedButton3->show();
  SpeedButton3->raise();
  Memo1->clear();
  Memo1->setFocus();
}

void ShowInPlaceTextEditor(int s) {
  if (!ValidSurface(s)) return;
  if (TActForm* w = SheetForm(s)) w->ShowInPlaceTextEditor();
}

}  // namespace sheets
