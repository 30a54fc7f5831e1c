// Pop-up menus of the sheet window: the Free Mode, Block Mode, block text,
// Free Mode text, point-list construction and hole hatching menus, and the
// selection, group flip, image and table menus. Items whose command is not
// part of the program are disabled.
#include "model/command_state.h"
#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/block_tool_commands.h"
#include "sheets/block_colour_commands.h"
#include "free/block_mode/placement.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "sheets/main_window_hooks.h"
#include "sheets/setting_marks.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/arrange/align.h"
#include "free/arrange/corners.h"
#include "free/edit/groups.h"
#include "free/feedback/rubber_band.h"
#include "free/input/free_input.h"
#include "free/input/input_state.h"
#include "free/lineproc/crossing_shapes.h"
#include "free/lineproc/line_ends.h"
#include "free/transform/draw_order.h"
#include "free/transform/mirror.h"
#include "free/transform/rotate.h"
#include "free/transform/scale.h"
#include "sheets/char_keyboard.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "free/edit/undo_replay.h"
#include "tables/cell_clipboard.h"
#include "tables/table_format.h"
#include "tables/table_merge.h"
#include "tables/table_structure.h"
#include "tables/table_undo.h"
#include "exchange/paste_buffer.h"
#include <QRadioButton>

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

// Captures the hook by reference, so the test reports its state when it is asked, not when the
// menu was built. The argument must therefore outlive the returned function, as the members of the
// global Hook do; a temporary would leave a dangling reference.
template <class F>
std::function<bool()> Has(const F& hook) {
  return [&hook] { return static_cast<bool>(hook); };
}

// Calling an empty std::function throws std::bad_function_call, so the test turns a command
// without its subsystem into a no-op.
void Call(const std::function<void()>& f) {
  if (f) f();
}
// Passes the surface that is current at the moment of the call, not the one the menu was built
// for.
void CallS(const std::function<void(int)>& f) {
  if (f) f(Surfaces.CurrentSurface);
}

// Makes the items checkable and mutually exclusive, then ticks the starting one; a null checked
// leaves all of them as they were. The parent owns the group. It is returned so that a caller can
// add further members, as BuildMenus does with the divide snap entries.
QActionGroup* Radio(QObject* parent, std::initializer_list<QAction*> items, QAction* checked) {
  auto* g = new QActionGroup(parent);
  g->setExclusive(true);
  for (QAction* a : items) {
    a->setCheckable(true);
    g->addAction(a);
  }
  if (checked) checked->setChecked(true);
  return g;
}

}  // namespace

// Snap choice k of the menus and the snap radio group.
void TActForm::SnapChoice(int k) {
  // k uses the numbering of Mark::SnapMode, with 0 for off. Divide snap does not come through
  // here, because it needs a division count and has a hook of its own.
  if (MainHook.SelectSnapMode) MainHook.SelectSnapMode(k);
  // Grid-point snap puts the view of the current sheet on a block corner.
  if (k == 1) AlignViewToBlocks(Surfaces.CurrentSurface);
}

void CopyTableCells(int cut, int s) {
  // Must run before the column count is tested, since it is this call that fills the cell
  // clipboard. The menus call this wrapper and not the tables function directly, so that the paste
  // items follow.
  tables::CopyTableCells(cut, s);
  // Cells on the cell clipboard can be pasted in every sheet window and
  // in the table editor window.
  if (tables::CellClipboard.Columns <= 0) return;
  // Visits all four windows, not just s, because the clipboard is shared. A window that does not
  // exist or has no such item is passed over.
  for (int k = 1; k <= 4; ++k)
    if (TActForm* f = SheetForm(k))
      if (QAction* paste = f->Item(QStringLiteral("Paste3"))) paste->setEnabled(true);
  if (Hook.OfferCellPaste) Hook.OfferCellPaste();
}

// The flags tell FinishPolyline how to end the figure, so they are set before it runs. A which of
// 0 leaves the figure open and 1 closes it; any other value asks for the closing arrow and leaves
// CloseFigure as it was.
void TActForm::FinishPolylineByMenu(int which) {
  Ctl.FinishByMenu = true;
  if (which == 0) Ctl.CloseFigure = false;
  else if (which == 1) Ctl.CloseFigure = true;
  else Ctl.CloseWithArrow = true;
  const int cur = Surfaces.CurrentSurface;
  // The band is XOR feedback, so drawing it again with the same four Feedback values takes it off
  // the screen. That has to happen before FinishPolyline ends the input those values belong to.
  if (freeinput::IsPointListTool(freeinput::FreeToolCode) && ValidSurface(cur)) {
    // The band was drawn on every window that shows the drawing.
    for (int s = 1; s <= SurfaceCount; ++s) {
      // Windows show the same drawing when their file names match. The current surface matches
      // itself, so the loop covers it as well when its file is open.
      if (!Doc(s).FileOpen || Doc(s).FileName != Doc(cur).FileName) continue;
      freefeedback::DrawConstructionRubberBand(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
    }
  }
  freeinput::FinishPolyline(cur);
  if (app::Environment.KA[22] != 0) freeinput::BackToSelectTool();
}

void TActForm::ToggleKeyboard() {
  // BuildMenus gives this item the name K16 in window 1 and KOPEN1 in the others, so the two
  // places must change together. The caption names the next action: it offers to close while the
  // keyboard is on, and to open while it is off.
  QAction* item = Item(QString::fromLatin1(w_ == 1 ? "K16" : "KOPEN1"));
  if (!block::BlockMode.CharacterKeyboardOn) {
    block::BlockMode.CharacterKeyboardOn = true;
    if (item) item->setText(QString::fromUtf8("キーボードをCLOSEする"));
    ShowCharacterKeyboard();
  } else {
    block::BlockMode.CharacterKeyboardOn = false;
    if (item) item->setText(QString::fromUtf8("キーボードをOPENする"));
    CloseCharacterKeyboard();
  }
}

void TActForm::ToggleFontCombo() {
  QAction* item = Item(QStringLiteral("KFONT2"));
  if (!Ctl.FontComboShown) {
    // The box opens 50 pixels below the last mouse position in the sheet, and is filled again on
    // each opening, so the list matches the fonts the system reports at that time.
    ComboBox1->move(Ctl.LastMouseX, Ctl.LastMouseY + 50);
    ComboBox1->setEnabled(true);
    ComboBox1->show();
    {
      // Clearing and refilling a combo box changes its current index and emits signals. Blocked
      // here, they cannot reach a handler as if the user had picked a font. The inner scope ends
      // the blocking as soon as the list is full.
      QSignalBlocker block(ComboBox1);
      ComboBox1->clear();
      ComboBox1->addItems(QFontDatabase::families());
    }
    Ctl.FontComboShown = true;
    if (item) item->setText(QString::fromUtf8("FONTの変更の終了"));
  } else {
    Ctl.FontComboShown = false;
    if (item) item->setText(QString::fromUtf8("FONTの変更"));
    ComboBox1->hide();
  }
}

// Runs in a fixed order: the text is shown, the radius is converted to CornerRadius, and only then
// is the selection rounded, so the rounding can work with the new value. The ticks come last.
void TActForm::SetCornerRadiusItem(const QString& text, QAction* item) {
  if (MainHook.ShowCornerRadius) MainHook.ShowCornerRadius(text);
  const int cur = Surfaces.CurrentSurface;
  // The 64-bit product keeps a large scale numerator from overflowing int before the division.
  // Text 50 at scale 1:100 gives 50 * 1200 * 1 / 100 = 600, and any fraction is cut off. With an
  // invalid surface or a zero denominator the previous CornerRadius stays in force, and the
  // rounding calls below still run.
  if (ValidSurface(cur) && Doc(cur).ScaleDenominator != 0)
    app::Commands.CornerRadius = static_cast<int>(static_cast<int64_t>(text.toInt()) * 1200 * Doc(cur).ScaleNumerator /
                                        Doc(cur).ScaleDenominator);
  freearrange::RoundCorners(Surfaces.CurrentSurface);
  freearrange::ApplyCornerRadius(Surfaces.CurrentSurface);
  FocusActiveSheet();
  // The chosen radius is ticked here and in the panel's radius menu of window 1.
  if (item) item->setChecked(true);
  if (w_ == 1) {
    static const char* kMenuRadius[11] = {"N01", "N1010", "N201", "N301", "N401", "N501",
                                          "N601", "N701", "N801", "N901", "N1001"};
    static const char* kPanelRadius[11] = {"N02", "N1011", "N202", "N302", "N402", "N502",
                                           "N602", "N702", "N802", "N902", "N1002"};
    // The index is the radius in tens: 30 gives 3, hence N301 in the menu and N302 in the panel.
    // Both tables must keep this order, and the range test guards them against any other text.
    const int k = text.toInt() / 10;
    if (k >= 0 && k <= 10) {
      if (QAction* a = Item(QString::fromLatin1(kMenuRadius[k]))) a->setChecked(true);
      if (QAction* a = Item(QString::fromLatin1(kPanelRadius[k]))) a->setChecked(true);
    }
  }
}

void TActForm::SetKeepAspect(bool on) {
  // Only passes the choice on as 1 or 0 and sets no tick here; the items follow the switch through
  // the marks that RegisterSettingMarks enters for ProportionalTransform.
  if (MainHook.SetProportionalTransform) MainHook.SetProportionalTransform(on ? 1 : 0);
}

// Items are found by name, so the menus have to be built first. A name that is not found is
// skipped without notice, which means that an item renamed in a menu builder but not here simply
// stops following its switch.
void TActForm::RegisterSettingMarks() {
  const bool one = w_ == 1;
  auto reg = [this](Mark m, int v, const char* name) {
    if (QAction* a = Item(QString::fromLatin1(name))) RegisterMark(m, v, a);
  };
  // The position in each array is the snap mode it stands for: S3 at index 3 is mode 3, and the
  // last entry of each is divide snap, mode 6. Reordering a row would tick the wrong item.
  const char* menu1[7] = {"S0", "S1", "S2", "S3", "S4", "S5", "N62"};
  const char* menu5[7] = {"S50", "S51", "S52", "S53", "S54", "S55", "N65"};
  for (int v = 0; v <= 6; ++v) {
    reg(Mark::SnapMode, v, menu1[v]);
    reg(Mark::SnapMode, v, menu5[v]);
  }
  // Only window 1 has these panel items, and they stop at mode 5. When mode 6 is shown none of
  // them matches, so ShowMark unticks them all.
  if (one) {
    const char* panel[6] = {"OFF1", "N143", "N144", "N145", "N146", "N147"};
    for (int v = 0; v <= 5; ++v) reg(Mark::SnapMode, v, panel[v]);
  }
  // The radio group has no button for modes 4 and 6, so position and mode part ways at the end:
  // SnapRadio[4] stands for mode 5. When mode 4 or 6 is shown, the group keeps its last button.
  const int radio[5] = {0, 1, 2, 3, 5};
  for (int k = 0; k < 5; ++k)
    if (SnapRadio[static_cast<size_t>(k)])
      RegisterMark(Mark::SnapMode, radio[k], SnapRadio[static_cast<size_t>(k)]);
  // The same name means different things in different windows: OFF1 is a snap item in window 1 but
  // turns the zoomed line width off in the others. Each name here must match the one BuildMenus
  // chose for the same window.
  reg(Mark::ZoomedLineWidth, 1, one ? "ON2" : "ON1");
  reg(Mark::ZoomedLineWidth, 0, one ? "OFF3" : "OFF1");
  reg(Mark::DrawingAid, 1, one ? "ON3" : "ON2");
  reg(Mark::DrawingAid, 0, one ? "OFF4" : "OFF2");
  if (one) {
    reg(Mark::SelectedPart, 1, "N89");
    reg(Mark::SelectedPart, 0, "N95");
    // Two pairs of items follow this one switch: ON1 and OFF2 from the group submenu, and N139 and
    // N140. ShowMark updates both pairs in the same pass.
    reg(Mark::ProportionalTransform, 1, "ON1");
    reg(Mark::ProportionalTransform, 0, "OFF2");
    reg(Mark::ProportionalTransform, 1, "N139");
    reg(Mark::ProportionalTransform, 0, "N140");
  }
}

// Chooses between the pattern and format dialogs. A single selected element is judged by the wide
// list of kinds; with several, only an element of kind 180 leads to the pattern dialog. Two
// elements of kind 152 thus open the format dialog, while a 152 together with a 180 opens the
// pattern dialog.
void TActForm::ShapeProperties() {
  freedata::Store& st = freedata::FreeDataStore;
  const int e = st.CurrentElement[static_cast<size_t>(w_)];
  // Gives -1 for an index outside the store, which matches none of the kinds below, so a window
  // without a current element needs no special case.
  auto kindOf = [&](int i) { return st.ValidIndex(i) ? static_cast<int>(st.At(w_, i).Kind) : -1; };
  const int k = kindOf(e);
  const bool patternKind =
      (k >= 152 && k <= 159) || k == 163 || k == 164 || k == 165 || k == 170 || k == 171 || k == 180;
  if (Free.SelectedCount == 1 && patternKind) {
    Call(Hook.ShowPatternDialog);
  } else {
    bool fill = false;
    // Without an allocated store the count is 0 and the loop never touches it. Elements whose
    // State is below 1, or is exactly 10, do not count towards the choice.
    const int count = st.Allocated() ? st.ElementCount[static_cast<size_t>(w_)] : 0;
    for (int i = 0; i < count && st.ValidIndex(i); ++i) {
      const freedata::FreeDataElement& el = st.At(w_, i);
      if (el.State >= 1 && el.State != 10 && el.Kind == 180) fill = true;
    }
    if (fill) Call(Hook.ShowPatternDialog);
    else Call(Hook.ShowFormatDialog);
  }
  FocusActiveSheet();
}

// Builds menus 1 to 5 and 20 for the window w_. The names given to AddItem are the keys by which
// Item finds the actions later, so they matter beyond this function. Captions and some names
// differ between window 1 and the others, which is what the flag one selects.
void TActForm::BuildMenus() {
  const bool one = w_ == 1;
  // --- PopupMenu1: Free Mode ---
  QMenu* m1 = PopupMenu[1] = NewPopup("PopupMenu1");
  // Has no command: choosing it just closes the menu. The other items that end a menu work the
  // same way unless they are given a function.
  AddItem(m1, "K13", "このメニューを終了");
  AddItem(
      m1, "K11", "選択ボタン（矢印）に復帰", [] { freeinput::BackToSelectTool(); });
  AddItem(m1, "BLOCKMODE1", "BLOCK MODEへ移行", [] {
    if (!freeinput::FreeModeFlag) return;
    // Saved before the mode changes, so that FREEMODE1 in PopupMenu2 can bring the same tool back.
    freeinput::SavedFreeTool = freeinput::FreeToolCode;
    block::EnterBlockMode();
  });
  AddItem(m1, "K34", "元に戻す（ＵＮＤＯ）", [] { undo::UndoStep(); });
  AddItem(m1, "K33", "再描画（書き直し）", [] { if (MainHook.RepaintSheetsAndFocus) MainHook.RepaintSheetsAndFocus(); });
  AddItem(m1, "N187", "貼り付け", [] {
    // Lets pending events run first, such as the repaint of the area the closing menu covered,
    // before the paste starts.
    QCoreApplication::processEvents();
    Ctl.PasteSource = 0;
    exchange::BeginPasteBuffer();
  });
  m1->addSeparator();
  QAction* s1 = AddItem(m1, "S1", "格子点スナップ", [this] { SnapChoice(1); });
  QAction* s2 = AddItem(m1, "S2", "端点スナップ", [this] { SnapChoice(2); });
  QAction* s3 = AddItem(m1, "S3", "交点スナップ", [this] { SnapChoice(3); });
  QAction* s4 = AddItem(m1, "S4", "中心点スナップ", [this] { SnapChoice(4); });
  QMenu* n62 = AddMenu(m1, "N62", "N分割スナップ");
  const char* divNames[10] = {"N210", "N310", "N410", "N510", "N64", "N71", "N81", "N91", "N101", "N102"};
  const char* divCaptions[10] = {" 2分割", " 3分割", " 4分割", " 5分割", " 6分割",
                                 " 7分割", " 8分割", " 9分割", "10分割", "10分割以上"};
  for (int k = 0; k < 10; ++k) {
    // Entry k stands for k + 2 divisions: the first passes 2 and the ninth 10. The last passes 11,
    // which stands for its caption of 10 or more and is also the value N65 in PopupMenu5 uses.
    const int n = k + 2;
    AddItem(n62, divNames[k], divCaptions[k], [n] {
          if (MainHook.SetDivideSnap) MainHook.SetDivideSnap(n);
    });
  }
  QAction* s5 = AddItem(m1, "S5", "線上スナップ", [this] { SnapChoice(5); });
  QAction* s0 = AddItem(m1, "S0", "スナップOFF", [this] { SnapChoice(0); });
  QActionGroup* snapGroup = Radio(this, {s1, s2, s3, s4, s5, s0}, s0);
  n62->menuAction()->setCheckable(true);
  // The title of the submenu joins the group as a seventh choice, so a tick on divide snap
  // releases the other snap items and the reverse. It is added by hand because Radio was given
  // only the six plain items.
  snapGroup->addAction(n62->menuAction());
  m1->addSeparator();
  AddItem(m1, "N82", "ロックをすべて解除", [this] {
    if (MainHook.UnlockSelection) MainHook.UnlockSelection(w_);
  });
  AddItem(m1, "KZOOMUP1", "BLOCK TO FREE", [] { block::StartBlockToFree(); });

  // --- PopupMenu2: Block Mode ---
  QMenu* m2 = PopupMenu[2] = NewPopup("PopupMenu2");
  // Reads the region corner when an item is chosen, not when the menu is built. Undo and repaint
  // below call it after their own work, so the frame is drawn on top of the refreshed sheet.
  auto regionFrame = [] {
    block::DrawBlockRegionFrame(BlockMode.RegionLeft, BlockMode.RegionTop, kFramePartGhost);
  };
  AddItem(m2, "K12", "このメニューを終了", regionFrame);
  AddItem(m2, "FREEMODE1", "FREE MODEへ移行", [] {
    // Running block tools and pending input are ended before the tool saved by BLOCKMODE1 is
    // restored. The notification comes last, because it reports the restored code.
    block::CancelBlockTools();
    freeinput::FinishPendingInput();
    freeinput::FreeToolCode = freeinput::SavedFreeTool;
    freeinput::NotifyToolChanged(freeinput::FreeToolCode);
  });
  m2->addSeparator();
  QAction* k1 = AddItem(m2, "K1", "ブロック移動", [] { block::StartBlockMove(); });
  k1->setStatusTip(Hint("移動する左上隅と右下隅を指定して下さい。"));
  QAction* k2 = AddItem(m2, "K2", "ブロック複写", [] { block::StartBlockCopy(); });
  k2->setStatusTip(Hint("複写する左上隅と右下隅を指定して下さい。"));
  QAction* k3 = AddItem(m2, "K3", "ブロック削除", [] { block::StartBlockErase(); });
  k3->setStatusTip(Hint("削除する左上隅と右下隅を指定して下さい。"));
  QMenu* bcol = AddMenu(m2, "Bcol", "ブロック範囲強制部品色");
  bcol->menuAction()->setStatusTip(Hint("ブロックモードの部品に強制的に色をつけます"));
  // Adds one colour item. The choice is stored before StartBlockColor, so the tool starts with the
  // new value; Red1, for example, stores 2. Zero means taking the colour off, which is why black
  // is 16 and not 0.
  auto colour = [this, bcol](const char* name, const char* caption, int value) {
    AddItem(bcol, name, caption, [value] {
      BlockMode.BlockColorChoice = value;
      block::StartBlockColor();
    });
  };
  colour("N162", "色付けを外す", 0);
  colour("Black1", "黒色", 16);
  colour("Blue1", "青色", 1);
  colour("Red1", "赤色", 2);
  colour("N149", "赤紫色", 3);
  colour("N150", one ? "黄緑" : "黄緑色", 4);
  colour("N151", "水色", 5);
  colour("N152", "黄色", 6);
  colour("N153", "白色", 7);
  AddItem(bcol, "Cancel1", one ? "Cancel" : "終了Cancel", [] { block::CancelBlockTools(); });
  colour("N154", "灰色", 8);
  colour("N155", "銀色", 9);
  colour("N156", "栗色", 10);
  colour("N157", one ? "オリーブ" : "オリーブ色", 11);
  colour("N158", "緑色", 12);
  colour("N159", "青緑色", 13);
  colour("N160", "紺色", 14);
  colour("N161", "紫色", 15);
  if (one) {
    AddItem(bcol, "N175", ".");
    bcol->addSeparator();
    // Pen p gets the name PENp1 and the value 20 + p, so pen 3 becomes PEN31 with value 23. The
    // values 21 to 28 stay clear of the plain colours, which end at 16.
    for (int p = 1; p <= 8; ++p) {
      const std::string name = "PEN" + std::to_string(p) + "1";
      const std::string caption = "主線PEN" + std::to_string(p) + "の色";
      colour(name.c_str(), caption.c_str(), 20 + p);
    }
  }
  QMenu* n165 = AddMenu(m2, "N165", "ブロック範囲強制線幅");
  struct WidthItem {
    const char* name;
    const char* caption;
    int value;
  };
  // Each value is the width number passed to the block tool, and 0 lifts the forced width. The -1
  // row marks the cancel entry, whose caption is null because its text depends on the window.
  const WidthItem widths[] = {{"N166", "強制線幅解除", 0},  {"N167", "1--0.05mm", 1},   {"N211", "2--0.08mm", 2},
                              {"N311", "3--0.10mm", 3},     {"N411", "4--0.13mm", 4},   {"N511", "5--0.15mm", 5},
                              {"N610", "6--0.18mm", 6},     {"N710", "7--0.20mm", 7},   {"N810", "8--0.25mm", 8},
                              {"N910", "9--0.30mm", 9},     {"N1012", "10-0.35mm", 10}, {"cancel2", nullptr, -1},
                              {"N1110", "11--0.40mm", 11},  {"N1210", "12--0.45mm", 12}, {"N1310", "13--0.50mm", 13},
                              {"N1410", "14--0.55mm", 14},  {"N1510", "15--0.60mm", 15}, {"N1610", "16--0.65mm", 16},
                              {"N171", "17--0.70mm", 17},   {"N181", "18--0.80mm", 18}, {"N191", "19--0.90mm", 19},
                              {"N203", "20--1.00mm", 20}};
  for (const WidthItem& it : widths) {
    // Has to come before the caption is copied: building a std::string from the null caption of
    // this row would be undefined behaviour.
    if (it.value < 0) {
      AddItem(n165, it.name, one ? "Cancel" : "終了 cancel", [] { block::CancelBlockTools(); });
      continue;
    }
    std::string caption = it.caption;
    // Outside window 1 the millimetres are left out: width 1 carries a heading-like text and width
    // 8 reads just 8. Value 0 keeps its caption in every window.
    if (!one && it.value >= 1) caption = it.value == 1 ? "1 線幅↓" : std::to_string(it.value);
    // A copy for the lambda, which runs long after this function and its local table are gone.
    const int value = it.value;
    AddItem(n165, it.name, caption.c_str(), [value] {
      BlockMode.BlockWidthChoice = value;
      block::StartBlockWidth();
    });
  }
  m2->addSeparator();
  QMenu* n6 = AddMenu(m2, "N6", "図形拡大時の線幅を反映した表示");
  QAction* zon = AddItem(n6, one ? "ON2" : "ON1", "ON", [] { if (MainHook.ShowZoomedLineWidthOn) MainHook.ShowZoomedLineWidthOn(); });
  QAction* zoff = AddItem(n6, one ? "OFF3" : "OFF1", "OFF", [] { if (MainHook.ShowZoomedLineWidthOff) MainHook.ShowZoomedLineWidthOff(); });
  // The starting tick comes from the live setting, while the two pairs after this one start from a
  // fixed choice. Later changes of the switch reach these items through ShowMark.
  Radio(this, {zon, zoff}, app::Live.ZoomedLineWidth ? zon : zoff);
  QMenu* n19 = AddMenu(m2, "N19", "作図支援");
  QAction* aon = AddItem(n19, one ? "ON3" : "ON2", one ? "する" : "ON", [] { if (MainHook.SetDrawingAidOn) MainHook.SetDrawingAidOn(); });
  QAction* aoff = AddItem(n19, one ? "OFF4" : "OFF2", one ? "しない" : "OFF", [] { if (MainHook.SetDrawingAidOff) MainHook.SetDrawingAidOff(); });
  Radio(this, {aon, aoff}, aon);
  if (one)
    AddItem(m2, "N170", "自動作図接地線の色と線幅", [] { if (MainHook.ShowGroundingWireColorDialog) MainHook.ShowGroundingWireColorDialog(); });
  AddItem(m2, "BFBLOCKTOFREE1", "BLOCK TO FREE", [] { block::StartBlockToFree(); });
  // Undoing can redraw parts of the sheet, so the region frame is drawn after it and not before.
  AddItem(m2, "Kundo1", "元に戻す(undo)", [regionFrame] {
    undo::UndoStep();
    regionFrame();
  });
  AddItem(m2, "N18", "書き直し（清書）", [regionFrame] {
    if (MainHook.RepaintSheetsAndFocus) MainHook.RepaintSheetsAndFocus();
    regionFrame();
  });
  QMenu* n83 = AddMenu(m2, "N83", "選択パーツの表示");
  QAction* pon = AddItem(n83, "N89", "する");
  QAction* poff = AddItem(n83, "N95", "しない");
  // Connected after the items exist, not passed to AddItem. Only window 1 enters this pair in
  // RegisterSettingMarks, so in the other windows the tick depends on this handler and on the
  // exclusive group made below.
  connect(pon, &QAction::triggered, this, [this] {
    if (MainHook.ShowSelectedPartOn) MainHook.ShowSelectedPartOn();
    if (QAction* a = Item(QStringLiteral("N89"))) a->setChecked(true);
  });
  connect(poff, &QAction::triggered, this, [this] {
    if (MainHook.ShowSelectedPartOff) MainHook.ShowSelectedPartOff();
    if (QAction* a = Item(QStringLiteral("N95"))) a->setChecked(true);
  });
  Radio(this, {pon, poff}, poff);

  // --- PopupMenu3: Block Mode text entry ---
  QMenu* m3 = PopupMenu[3] = NewPopup("PopupMenu3");
  AddItem(m3, "K14", "このメニューを終了");
  AddItem(m3, "K15", "文字入力を終了", [] { block::CancelBlockTools(); });
  AddItem(m3, one ? "K16" : "KOPEN1", "キーボードをOPENする", [this] { ToggleKeyboard(); });
  AddItem(m3, "KFONT2", "FONTの変更", [this] { ToggleFontCombo(); });
  AddItem(m3, "K29", "文字色の変更", [] { block::ChooseBlockTextColor(); });
  AddItem(m3, "K30", "文字入用カーソルの色変更", [] { block::ChooseBlockTextCaretColor(); });

  // --- PopupMenu4: Free Mode text entry ---
  QMenu* m4 = PopupMenu[4] = NewPopup("PopupMenu4");
  AddItem(m4, "K27", "このメニューを終了");
  AddItem(m4, "K28", "文字入力の終了", [] {
    // True while input has begun but no text entry is open, so just the XOR band is on the screen.
    // Drawing it once more removes it, and this must precede the reset of InputStep and of the
    // tool.
    if (!Free.TextEntryOpen && Free.InputStep == 1) {
      freefeedback::DrawConstructionRubberBand(Surfaces.CurrentSurface, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2],
                                        Free.Feedback[3]);
      Free.TextEntryOpen = 0;
      Free.InputStep = 0;
    }
    freeinput::ResetFreeTool();
    // Puts the palette back on the selection button, so that it agrees with the tool just reset.
    if (Hook.PressPaletteButton) Hook.PressPaletteButton("IndicateButton");
  });
  AddItem(m4, "KFONT1", "FONT・サイズ等の変更", [m4] {
    QPoint p = m4->pos();
    QScreen* sc = QGuiApplication::primaryScreen();
    // The dialog starts at the position of the menu and moves back when less than 200 pixels
    // remain before the edge. On a 1920 x 1080 screen x = 1800 becomes 1500, and y = 950 becomes
    // 700. The same size is assumed when no primary screen is reported.
    const QRect sr = sc ? sc->geometry() : QRect(0, 0, 1920, 1080);
    if (p.x() + 200 > sr.width()) p.rx() -= 300;
    if (p.y() + 200 > sr.height()) p.ry() -= 250;
    if (Hook.ShowFontDialog) Hook.ShowFontDialog(p.x(), p.y());
  }, Has(Hook.ShowFontDialog));

  // --- PopupMenu5: construction of a point-list figure ---
  QMenu* m5 = PopupMenu[5] = NewPopup("PopupMenu5");
  AddItem(
      m5, "DS", "始点と終点を閉じないで作図を終了", [this] { FinishPolylineByMenu(0); });
  AddItem(
      m5, "N185", "始点と終点を閉じて作図を終了", [this] { FinishPolylineByMenu(1); });
  AddItem(
      m5, "PolyCloseTri", "矢印で閉じて作図を終了", [this] { FinishPolylineByMenu(2); });
  AddItem(m5, "cancel3", "前の点をキャンセル", [this] {
    freeinput::CancelLastPoint(w_);
  });
  AddItem(m5, "N192", "全キャンセル", [this] {
    freeinput::CancelAllPoints(w_);
  });
  AddItem(m5, "N195", "このメニューを終了");
  m5->addSeparator();
  QAction* s51 = AddItem(m5, "S51", "格子点スナップ", [this] { SnapChoice(1); });
  QAction* s52 = AddItem(m5, "S52", "端点スナップ", [this] { SnapChoice(2); });
  QAction* s53 = AddItem(m5, "S53", "交点スナップ", [this] { SnapChoice(3); });
  QAction* s54 = AddItem(m5, "S54", "中心点スナップ", [this] { SnapChoice(4); });
  // A single item here instead of the submenu in PopupMenu1, so it always passes 11.
  QAction* n65 = AddItem(m5, "N65", one ? "N分割スナップ設定" : "N分割スナップ", [] {
    if (MainHook.SetDivideSnap) MainHook.SetDivideSnap(11);
  });
  QAction* s55 = AddItem(m5, "S55", "線上スナップ", [this] { SnapChoice(5); });
  QAction* s50 = AddItem(m5, "S50", "スナップＯＦＦ", [this] { SnapChoice(0); });
  QActionGroup* g5 = Radio(this, {s51, s52, s53, s54, s55, s50}, s50);
  n65->setCheckable(true);
  // Joins the six snap items so that one tick excludes the others, just as the divide submenu does
  // in PopupMenu1. RegisterSettingMarks ties both entries to mode 6.
  g5->addAction(n65);

  // --- PopupMenu20: hole hatching ---
  QMenu* m20 = PopupMenu[20] = NewPopup("PopupMenu20");
  AddItem(m20, "N189", "中抜きハッチングの確定", [] { freeinput::ConfirmHoleHatching(); });
  AddItem(m20, "N194", "中抜きハッチング（最前面に作成）の確定", [] {
    // Confirms as if Shift were held; this flag is the only difference from N189 and must be set
    // before the call.
    Free.ShiftHeld = true;
    freeinput::ConfirmHoleHatching();
  });
  AddItem(m20, "N190", "キャンセル", [] {
    RepaintSurface(Surfaces.CurrentSurface);
    freeinput::CancelHoleHatching();
  });
}

// Builds the menus for selected elements, clicked groups, images and table cells. Most commands
// take the current surface, read at the click, and a few take w_, the window this object stands
// for; keep that difference in mind when copying an item.
void TActForm::BuildSelectionMenus() {
  const bool one = w_ == 1;
  // --- PopupMenu6: selection ---
  QMenu* m6 = PopupMenu[6] = NewPopup("PopupMenu6");
  AddItem(m6, "N97", "このメニューの終了");
  AddItem(
      m6, "N99", "選択ボタン（矢印）に復帰", [] { freeinput::BackToSelectTool(); });
  // One hook is enough to enable the item, because ShapeProperties picks the dialog itself and
  // does nothing for a hook that is empty.
  AddItem(m6, "N98", "図形のプロパティ", [this] { ShapeProperties(); },
          [] { return Hook.ShowFormatDialog || Hook.ShowPatternDialog; });
  QMenu* n103 = AddMenu(m6, "N103", "整列");
  AddItem(n103, "N16", "左側に揃える", [] { freearrange::AlignSelectionLeft(Surfaces.CurrentSurface); });
  AddItem(n103, "N28", "右側に揃える", [] { freearrange::AlignSelectionRight(Surfaces.CurrentSurface); });
  AddItem(n103, "N29", "上側に揃える", [] { freearrange::AlignSelectionTop(Surfaces.CurrentSurface); });
  AddItem(n103, "N30", "下側に揃える", [] { freearrange::AlignSelectionBottom(Surfaces.CurrentSurface); });
  AddItem(n103, "N105", "右へ整列", [] { freearrange::ArrangeSameKindRight(Surfaces.CurrentSurface); });
  AddItem(n103, "N106", "下へ整列", [] { freearrange::ArrangeSameKindDown(Surfaces.CurrentSurface); });
  AddItem(
      n103, "N107", "右へ均等整列", [] { freearrange::DistributeSameKindRight(Surfaces.CurrentSurface); });
  AddItem(
      n103, "N108", "下へ均等整列", [] { freearrange::DistributeSameKindDown(Surfaces.CurrentSurface); });
  QMenu* n110 = AddMenu(m6, "N110", "グループ化");
  AddItem(n110, "N111", "設定", [] { freeedit::GroupSelection(Surfaces.CurrentSurface); });
  AddItem(n110, "N113", "解除", [] { freeedit::UngroupSelection(Surfaces.CurrentSurface); });
  // Only window 1 offers this pair, and its names are the ones RegisterSettingMarks ties to
  // ProportionalTransform. The handlers only ask for the change.
  if (one) {
    n110->addSeparator();
    QAction* on = AddItem(n110, "ON1", "等比変形ON", [this] { SetKeepAspect(true); });
    QAction* off = AddItem(n110, "OFF2", "等比変形OFF", [this] { SetKeepAspect(false); });
    Radio(this, {on, off}, on);
  }
  QMenu* n137 = AddMenu(m6, "N137", "角丸");
  const char* radiusNames[11] = {"N01",  "N1010", "N201", "N301", "N401", "N501",
                                 "N601", "N701",  "N801", "N901", "N1001"};
  std::vector<QAction*> radius;
  for (int k = 0; k <= 10; ++k) {
    const std::string caption = std::to_string(k * 10);
    QAction* a = AddItem(n137, radiusNames[k], caption.c_str());
    a->setCheckable(true);
    // The caption is captured by value, since the local string dies at the end of each pass, and
    // its number is what SetCornerRadiusItem converts. Entry k stands for radius k * 10, so k = 3
    // passes 30.
    connect(a, &QAction::triggered, this, [this, a, caption, n137] {
      // Window 1 has an exclusive group for these items. The others untick all of them by hand,
      // including the chosen one, which SetCornerRadiusItem ticks again. Changing a tick in code
      // does not emit triggered, so this does not call itself.
      if (w_ != 1)
        for (QAction* other : n137->actions()) other->setChecked(false);
      SetCornerRadiusItem(QString::fromStdString(caption), a);
    });
    radius.push_back(a);
  }
  if (one) {
    auto* g = new QActionGroup(this);
    for (QAction* a : radius) g->addAction(a);
  }
  radius.back()->setChecked(true);
  QMenu* n100 = AddMenu(m6, "N100", "交叉点の形状");
  const std::pair<const char*, const char*> crossings[7] = {{"N23", "交点"},     {"N15", "交点（白抜き）"},
                                                            {"N24", "横線半円"}, {"N25", "縦線半円"},
                                                            {"N26", "横線断"},   {"N27", "縦線断"},
                                                            {"N184", "解除"}};
  // Runs parallel to the table above and does not follow its order: the second entry, N15, passes
  // 6, and the last, N184, passes 5. Both lists have to be changed together.
  const int shapes[7] = {0, 6, 1, 2, 3, 4, 5};
  for (int k = 0; k < 7; ++k) {
    const int shape = shapes[k];
    AddItem(n100, crossings[k].first, crossings[k].second, [this, shape] {
      lineproc::SetCrossingShape(w_, shape);
    });
  }
  m6->addSeparator();
  AddItem(m6, "Cut1", "切り取り", [] { exchange::CutSelection(); });
  AddItem(m6, "Copy1", "コピー", [] { exchange::CopySelection(); });
  AddItem(m6, "Paste1", "貼り付け", [] {
    QCoreApplication::processEvents();
    Ctl.PasteSource = 0;
    exchange::BeginPasteBuffer();
  });
  AddItem(m6, "Delete1", "削除", [] {
    freeinput::DeleteSelection(Surfaces.CurrentSurface, 0);
  });
  // Shared by single and repeated copying. The tool is reset and the palette put on its selection
  // button first, and the mode flag and count are set afterwards, so neither of those steps can
  // overwrite them.
  auto copyMode = [](bool repeat) {
    freeinput::ResetFreeTool();
    if (Hook.PressPaletteButton) Hook.PressPaletteButton("IndicateButton");
    if (repeat) app::Commands.RepeatCopyMode = 1;
    else app::Commands.CopyMode = 1;
    app::Commands.CopyCount = -1;
  };
  AddItem(m6, "D1", "複写(&D)", [copyMode] { copyMode(false); });
  AddItem(m6, "M1", "連続複写(&M)", [copyMode] { copyMode(true); });
  AddItem(m6, "N69", "端点処理", [] { lineproc::ProcessLineEnds(Surfaces.CurrentSurface); });
  AddItem(m6, "N32", "左右反転", [] {
    freetransform::MirrorSelection(Surfaces.CurrentSurface, 0);
  });
  AddItem(m6, "N34", "上下反転", [] {
    freetransform::MirrorSelection(Surfaces.CurrentSurface, 1);
  });
  // Uses the same call as the +90 button of the rotation palette, followed by the same return of
  // focus to the sheet.
  AddItem(m6, "N903", "90°回転", [] {
    freetransform::TransformSelection(Surfaces.CurrentSurface, 90, -1, -1);
    FocusActiveSheet();
  });
  QMenu* n173 = AddMenu(m6, "N173", "順序");
  AddItem(n173, "N172", "最背面に移動", [] { freeinput::SendToBack(Surfaces.CurrentSurface); });
  AddItem(n173, "N174", "最前面に移動", [] { freeinput::BringToFront(Surfaces.CurrentSurface); });
  AddItem(n173, "E1", "図形の前後の交換(&E)", [] {
    freetransform::SwapDrawOrder(Surfaces.CurrentSurface);
    FocusActiveSheet();
  });
  AddItem(m6, "N3", "選択図形のロック", [this] {
    if (MainHook.LockSelection) MainHook.LockSelection(w_ == 1 ? Surfaces.CurrentSurface : w_);
  });

  // --- flip menu of the clicked group ---
  FlipMenu = NewPopup(one ? "PopupMenu19" : "PopupMenu7");
  // The menu sits in slot 19 in window 1 and in slot 7 in the others. FlipMenu points to it in
  // either case, so code that opens it need not know the slot.
  if (one) PopupMenu[19] = FlipMenu;
  else PopupMenu[7] = FlipMenu;
  AddItem(FlipMenu, "N177", "内外反転", [] {
    freetransform::FlipInsideOut(Surfaces.CurrentSurface, 0);
  });
  AddItem(FlipMenu, "N178", "左右反転", [] {
    freetransform::FlipInsideOut(Surfaces.CurrentSurface, 1);
  });
  // Applies both flips one after the other; each is a separate call, the same two that the items
  // above make singly.
  AddItem(FlipMenu, "N179", "内外＋左右反転", [] {
    freetransform::FlipInsideOut(Surfaces.CurrentSurface, 0);
    freetransform::FlipInsideOut(Surfaces.CurrentSurface, 1);
  });
  FlipMenu->addSeparator();
  AddItem(FlipMenu, "Exit1", w_ == 2 ? "終了" : "OK");

  // --- PopupMenu23: image element ---
  QMenu* m23 = PopupMenu[23] = NewPopup("PopupMenu23");
  AddItem(m23, "N220", "このメニューの終了");
  AddItem(m23, "N227", "左右反転", [] {
    freetransform::MirrorSelection(Surfaces.CurrentSurface, 0);
  });
  AddItem(m23, "N228", "上下反転", [] {
    freetransform::MirrorSelection(Surfaces.CurrentSurface, 1);
  });
  AddItem(m23, "N904", w_ >= 3 ? "90度回転" : "90°回転", [] {
    freetransform::TransformSelection(Surfaces.CurrentSurface, 90, -1, -1);
    FocusActiveSheet();
  });
  QMenu* n236 = AddMenu(m23, "N236", "縮小");
  // Scales are kept as whole-number ratios, so no rounded factor is involved: 30% is passed as 3
  // and 10, and 75% as 3 and 4.
  const struct {
    const char* name;
    const char* caption;
    int num, den;
  } scales[5] = {{"N751", "75%", 3, 4}, {"N503", "50%", 1, 2}, {"N303", "30%", 3, 10}, {"N2010", "20%", 1, 5},
                 {"N1013", "10%", 1, 10}};
  for (const auto& sc : scales) {
    const int num = sc.num, den = sc.den;
    AddItem(n236, sc.name, sc.caption, [num, den] { freetransform::ScaleSelection(num, den); });
  }
  QMenu* n229 = AddMenu(m23, "N229", "グレースケール・その他の色");
  const std::pair<const char*, const char*> tints[6] = {{"N221", "グレースケール"}, {"red2", "赤色red"},
                                                        {"blue2", "青色blue"},      {"green1", "緑色green"},
                                                        {"yellow1", "黄色yellow"},  {"N225", "解除"}};
  // Codes for the entries of the table above, in the same order. They travel in the parameter that
  // otherwise carries a rotation in degrees, and from 1000 upwards they stay clear of the 90
  // degree steps used here.
  const int tintOps[6] = {1001, 1002, 1003, 1004, 1005, 1000};
  for (int k = 0; k < 6; ++k) {
    const int op = tintOps[k];
    if (op == 1000) n229->addSeparator();  // "解除" stands apart from the colours
    AddItem(n229, tints[k].first, tints[k].second, [op] {
      freetransform::TransformSelection(Surfaces.CurrentSurface, op, 0, 0);
    });
  }
  QMenu* n231 = AddMenu(m23, "N231", "順序");
  AddItem(n231, "N223", "最背面に移動", [] { freeinput::SendToBack(Surfaces.CurrentSurface); });
  AddItem(n231, "N224", "最前面に移動", [] { freeinput::BringToFront(Surfaces.CurrentSurface); });
  AddItem(m23, "N232", "この図形をロックする", [] { if (MainHook.LockSelection) MainHook.LockSelection(Surfaces.CurrentSurface); });
  AddItem(m23, "N222", "コピー", [] { exchange::CopySelection(); });
  AddItem(m23, "N234", "削除", [] {
    freeinput::DeleteSelection(Surfaces.CurrentSurface, 0);
  });

  // --- PopupMenu21: table cells ---
  QMenu* m21 = PopupMenu[21] = NewPopup("PopupMenu21");
  // Calls the wrapper defined above, where 1 cuts and 0 copies, so both table menus also enable
  // the paste items. It is captured by value in the items because this local is gone when they
  // run.
  auto copyCells = [](int cut) { CopyTableCells(cut, Surfaces.CurrentSurface); };
  AddItem(m21, "Cut2", "切り取り", [copyCells] { copyCells(1); });
  AddItem(m21, "Copy2", "コピー", [copyCells] { copyCells(0); });
  QAction* paste3 = AddItem(
      m21, "Paste3", "貼り付け", [] { tables::PasteTableCells(Surfaces.CurrentSurface); });
  paste3->setEnabled(false);  // enabled by the first copy of table cells
  m21->addSeparator();
  AddItem(
      m21, "N204", "セルの書式設定・その他の設定", [] { Call(Hook.ShowCellFormatDialog); },
      Has(Hook.ShowCellFormatDialog));
  AddItem(m21, "N200", "セルを結合する", [] {
    tables::MergeSelectedCells(Surfaces.CurrentSurface, 0);
    tables::SaveTableUndoSnapshot(Surfaces.CurrentSurface);
  });
  // The hook is tested twice: Has gives the condition for the item, and CallS tests again at the
  // click before passing the surface.
  AddItem(m21, "Insert1", "挿入", [] { CallS(Hook.ShowInsertCellsDialog); }, Has(Hook.ShowInsertCellsDialog));
  AddItem(m21, "Delete3", "削除", [] { CallS(Hook.ShowDeleteCellsDialog); }, Has(Hook.ShowDeleteCellsDialog));
  QMenu* n206 = AddMenu(m21, "N206", "その他");
  const std::pair<const char*, const char*> pastes[3] = {
      {"Excel1", "Excelでコピーした文字列（タブ区切り）を貼り付ける"},
      {"N215", "スペース区切りでコピーした文字列を貼り付ける"},
      {"N216", "コンマ区切りでコピーした文字列を貼り付ける"}};
  // k picks the caption and is also the separator code handed on: 0 for tabs, 1 for spaces and 2
  // for commas. Reordering the table would change what each item does.
  for (int k = 0; k < 3; ++k)
    AddItem(n206, pastes[k].first, pastes[k].second, [k] {
      tables::PasteDelimitedText(Surfaces.CurrentSurface, k);
    });
  n206->addSeparator();
  // The last argument is the direction: 0 widens half-width text, and 1 in the next item narrows
  // full-width text.
  AddItem(n206, "hantozen1", "半角文字を全角に変換する", [] {
    tables::ConvertCellCharWidth(Surfaces.CurrentSurface, 0);
  });
  AddItem(n206, "N218", "全角文字を半角に変換する", [] {
    tables::ConvertCellCharWidth(Surfaces.CurrentSurface, 1);
  });

  // --- PopupMenu22: column and row headers ---
  QMenu* m22 = PopupMenu[22] = NewPopup("PopupMenu22");
  AddItem(m22, "Cut4", "切り取り", [copyCells] { copyCells(1); });
  AddItem(m22, "Copy3", "コピー", [copyCells] { copyCells(0); });
  AddItem(m22, "Paste4", "貼り付け", [] { tables::PasteTableCells(Surfaces.CurrentSurface); });
  m22->addSeparator();
  // Acts at once on the header selection, where Insert1 in the cell menu opens a dialog first.
  AddItem(m22, "N207", "挿入", [] {
    tables::InsertTableCells(Surfaces.CurrentSurface, 0);
  });
  AddItem(m22, "Delete2", "削除", [] {
    tables::DeleteTableCells(Surfaces.CurrentSurface, 0);
  });
  AddItem(
      m22, "N209", "セルの書式設定", [] { Call(Hook.ShowCellFormatDialog); }, Has(Hook.ShowCellFormatDialog));
  AddItem(m22, "N212", "列の幅", [] {
    // The dialog hook takes no argument, so its mode travels in MultiCopyDialogMode and has to be
    // set before the call. Here that happens only in mouse state 30; in any other state the
    // earlier mode stays.
    if (tables::Tables.TableMouseState == 30) app::Commands.MultiCopyDialogMode = 3;
    Call(Hook.ShowColumnRowSizeDialog);
  }, Has(Hook.ShowColumnRowSizeDialog));
  AddItem(m22, "N219", "行の高さ", [] {
    // Row height always sets mode 4, whatever the mouse state, and opens the same dialog as the
    // column width item.
    app::Commands.MultiCopyDialogMode = 4;
    Call(Hook.ShowColumnRowSizeDialog);
  }, Has(Hook.ShowColumnRowSizeDialog));
}

}  // namespace sheets
