// Floating panels of the sheet windows: the edit panel, the alignment,
// crossing and rotation panels and the single-line parts panel of window 1,
// and the line-kind, memo, chart and detail panels of every window.
#include "block/block_hooks.h"
#include "model/command_state.h"
#include "free/sheet/block_cell.h"
#include "free/block_mode/line_kind.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "free/block_mode/block_tool_commands.h"
#include "free/block_mode/placement.h"
#include "free/block_mode/detail_panel.h"
#include "model/circuit_schedule.h"
#include "generators/grounding/grounding.h"
#include "block/grounding_routers.h"
#include "block/part_bridge.h"
#include "free/block_mode/block_tools.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "sheets/long_lived_windows.h"
#include "sheets/main_window_hooks.h"
#include "sheets/parts_box_hooks.h"
#include "parts/parts_box_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/arrange/align.h"
#include "free/arrange/corners.h"
#include "free/edit/selection_clear.h"
#include "free/geometry/line_width.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/ui/clear_place.h"
#include "free/edit/groups.h"
#include "free/input/free_input.h"
#include "free/lineproc/crossing_shapes.h"
#include "free/lineproc/envelope/envelope.h"
#include "free/lineproc/line_ends.h"
#include "free/transform/block_to_free.h"
#include "free/transform/mirror.h"
#include "free/transform/rotate.h"
#include "undo/action_undo.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "free/edit/undo_replay.h"
#include "model/undo_store.h"
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "exchange/property_commands.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

// The memo as the sheet keeps it: CR LF after each line, nothing when empty.
std::string MemoText(const QPlainTextEdit* memo) {
  // Text "A\nB" is stored as "A\r\nB\r\n", and a typed trailing blank line gives one more CR LF.
  // ShowMemoPanel reverses this by turning CR LF into \n and chopping one final \n, so the two
  // must change together. Without this early return an empty box would be stored as a lone CR LF,
  // because splitting an empty string still yields one line.
  if (memo->toPlainText().isEmpty()) return {};
  std::string text;
  for (const QString& line : memo->toPlainText().split('\n')) {
    std::string bytes;
    sjis::FromUnicode(line, bytes);
    text += bytes + "\r\n";
  }
  return text;
}

template <class F>
std::function<bool()> Has(const F& hook) {
  // The hook is captured by reference, so the test sees its state at the time of asking: a hook
  // that is filled in after the panels are built counts as present from then on. The hook object
  // must therefore outlive the returned function; passing a temporary would leave a dangling
  // reference.
  return [&hook] { return static_cast<bool>(hook); };
}

void Call(const std::function<void()>& f) {
  // Calling an empty std::function throws std::bad_function_call, so a hook that has not been set
  // is simply passed over.
  if (f) f();
}

// The lowest-numbered surface holding a selected element, or 0.
int SelectionSurface() {
  const freedata::Store& st = freedata::FreeDataStore;
  // The store's arrays are read below, so an unallocated store has to be answered first.
  if (!st.Allocated()) return 0;
  for (int s = 1; s <= SurfaceCount; ++s) {
    // Elements start at index 1 and ElementCount is one past the last: a count of 5 visits 1 to 4.
    // The cap keeps i at MaxFreeData or below even if the count is larger. The search stops at the
    // first hit, so callers act on one surface even when several hold a selection.
    const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
    for (int i = 1; i < count; ++i)
      if (st.At(s, i).State == 1) return s;
  }
  return 0;
}

// The three colour bytes are equal, so this grey reads the same in RGB and in BGR order.
constexpr gdi::ColorRef kShadow = 0x808080;

void DarkPanel(QFrame* p) {
  // The panel's own palette is copied and one role changed, so its text and button colours stay as
  // they were.
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, gdi::ToQColor(kShadow));
  p->setPalette(pal);
}

}  // namespace

// ------------------------------------------------------------ radio group

RadioGroup::RadioGroup(QWidget* parent, const char* name, const QString& caption) : QFrame(parent) {
  // The object name is also the prefix of the item names that SetItems gives, such as
  // "RadioGroup8Item0", so it has to be set before the first SetItems.
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::Box);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 2, 4, 2);
  lay->setSpacing(0);
  caption_ = new QLabel(caption, this);
  lay->addWidget(caption_);
  grid_ = new QGridLayout;
  grid_->setSpacing(0);
  lay->addLayout(grid_);
}

void RadioGroup::PlaceButtons() {
  // Buttons run down the first column and then down the next. Five items in two columns give (5 +
  // 2 - 1) / 2 = 3 rows: items 0 to 2 stand in column 0, items 3 and 4 in column 1. With no items
  // the loop does not run. SetColumns calls this again to rearrange buttons that already exist.
  const int n = static_cast<int>(buttons_.size());
  const int rows = std::max(1, (n + columns_ - 1) / columns_);
  for (int i = 0; i < n; ++i) grid_->addWidget(buttons_[static_cast<size_t>(i)], i % rows, i / rows);
}

void RadioGroup::SetColumns(int columns) {
  // PlaceButtons divides by columns_, so a count of 0 or less is raised to 1.
  columns_ = std::max(1, columns);
  PlaceButtons();
}

void RadioGroup::SetItems(const QStringList& items) {
  // Out of sight at once: the deletion waits for the event loop (the click
  // of one of them may be running), and the new items take their places.
  for (QRadioButton* b : buttons_) {
    b->hide();
    grid_->removeWidget(b);
    b->deleteLater();
  }
  // The list is emptied at once although the old buttons live on until the event loop deletes
  // them, so ItemIndex and Count speak of the new items alone. The new buttons start unchecked:
  // the former choice is lost without a call of OnClick, and the caller sets one with
  // SetItemIndex.
  buttons_.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
    // QRadioButton emits clicked for the user's click, also on the item already chosen, but not
    // for setChecked; SetItemIndex therefore reports its changes itself. OnClick is looked up at
    // the time of the click, so it may be assigned after the items are made.
    connect(b, &QRadioButton::clicked, this, [this] {
      if (OnClick) OnClick();
    });
    buttons_.push_back(b);
  }
  PlaceButtons();
}

int RadioGroup::ItemIndex() const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  // No item is checked: the state right after SetItems, or after SetItemIndex was given an index
  // out of range.
  return -1;
}

void RadioGroup::SetItemIndex(int i) {
  // The old index is kept to tell a real change from a repeat. An index outside the items, such as
  // 3 for three items, clears the choice instead of being refused.
  const int before = ItemIndex();
  if (i >= 0 && i < Count()) {
    buttons_[static_cast<size_t>(i)]->setChecked(true);
  } else {
    // No item chosen: the exclusive buttons let go of their check only
    // while they are not exclusive.
    for (QRadioButton* b : buttons_) {
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
  }
  // The handler runs for a change made by code too, and it must read ItemIndex itself, where -1 is
  // possible. Right after SetItems the old index is -1, so SetItemIndex(0) calls it while
  // SetItemIndex(-1) does not.
  if (ItemIndex() != before && OnClick) OnClick();
}

void RadioGroup::SetCaption(const QString& caption) {
  caption_->setText(caption);
  // A hidden label takes no room in the layout, so a group without a caption begins with its
  // buttons.
  caption_->setVisible(!caption.isEmpty());
}

QRadioButton* RadioGroup::Button(int i) const {
  // The pointer is good until the next SetItems, which deletes the buttons. SnapRadio keeps five
  // such pointers, so the items of RadioGroup8 must not be set again without fetching them anew.
  return i >= 0 && i < Count() ? buttons_[static_cast<size_t>(i)] : nullptr;
}

// ------------------------------------------------------------ every window

void TActForm::BuildSidePanels() {
  // Line-kind panel of user-part making.
  PanelOCR = new FloatingPanel(this, "PanelOCR", 100, 50, 400, 130);
  PanelOCR->setToolTip(Hint("マウスドラッグで移動可"));
  const char* kindNames[3] = {"SpeedButton82", "SpeedButton83", "SpeedButton84"};
  const char* kindCaptions[3] = {"主線に変更　", "副線に変更　", "自由線に変更"};
  const char* kindHints[3] = {"セレクトされた図形を主線に変更", "セレクトされた図形を副線に変更",
                              "セレクトされた図形を自由な線に変更"};
  for (int k = 0; k < 3; ++k) {
    QToolButton* b = AddButton(PanelOCR, kindNames[k], kindCaptions[k], kindHints[k], 4, 4 + 24 * k, 90, 22, [this, k] {
      block::ChangeSelectionLineKind(w_, k);
    });
    // Window 1 does not show the three kind-changing buttons; the conversion button below them is
    // there in every window.
    b->setVisible(w_ != 1);
  }
  AddButton(
      PanelOCR, "SpeedButton85", "ＢＦ変換", "すべてFreeModeに変換|このＢＦ変換は全域が対象なので対角指定は不要です", 4,
      76, 90, 22,
      [this] {
        // BlockToFree is handed just the window number, so the region is put into the shared
        // BlockMode first. This replaces the corners a block tool may have left there, and they
        // stay at 0 to 100 afterwards.
        BlockMode.RegionLeft = 0;
        BlockMode.RegionTop = 0;
        BlockMode.RegionRight = 100;
        BlockMode.RegionBottom = 100;
        // The block cells are cleared after a complete conversion only. Clearing them after a
        // partial one would remove content that has no free counterpart yet.
        if (!freetransform::BlockToFree(w_).complete) return;
        ClearBlockRect(w_);
        freeedit::ClearSelection(w_);
      });
  RadioGroup7 = new QGroupBox(QString::fromUtf8("線の種類（文字は自由線のみ）"), PanelOCR);
  RadioGroup7->setObjectName(QStringLiteral("RadioGroup7"));
  RadioGroup7->setGeometry(98, 2, 210, 124);
  const char* radioNames[3] = {"RadioButton22", "RadioButton23", "RadioButton24"};
  const char* radioCaptions[3] = {"主線の線色・線幅で作画する（主線に連動する）",
                                  "副線の線色・線幅で作画する（副線に連動する）",
                                  "自由な線色・線幅で作画する（主・副線に連動しない）"};
  // The group makes the three buttons exclusive, and the ids 0 to 2 are the values stored in
  // Ctl.LineKindMode. That value is written on a user's click; checking a button from code changes
  // the display and leaves the mode alone.
  auto* kindGroup = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(QString::fromUtf8(radioCaptions[k]), RadioGroup7);
    r->setObjectName(QString::fromLatin1(radioNames[k]));
    r->setGeometry(6, 20 + 32 * k, 200, 28);
    kindGroup->addButton(r, k);
    connect(r, &QRadioButton::clicked, this, [k] { Ctl.LineKindMode = k; });
    LineKindButtons[static_cast<size_t>(k)] = r;
  }
  RadioGroup8 = new RadioGroup(PanelOCR, "RadioGroup8", QString::fromUtf8("スナップ"));
  RadioGroup8->setGeometry(312, 2, 84, 124);
  RadioGroup8->SetItems({QString::fromUtf8("OFF　"), QString::fromUtf8("格子点"), QString::fromUtf8("端点　"),
                         QString::fromUtf8("交点　"), QString::fromUtf8("線上　")});
  for (int k = 0; k < 5; ++k) SnapRadio[static_cast<size_t>(k)] = RadioGroup8->Button(k);
  RadioGroup8->OnClick = [this] {
    // The item's position is not the snap code. This group has no entry for code 4, the centre
    // snap of PopupMenu17, so its fifth item stands for code 5.
    static const int kChoice[5] = {0, 1, 2, 3, 5};
    const int i = RadioGroup8->ItemIndex();
    // OnClick also runs when the choice is cleared by code; the index is then -1 and would read
    // before the start of kChoice.
    if (i >= 0) SnapChoice(kChoice[i]);
  };
  PanelOCR->setPalette(QPalette(QColor(0xE3, 0xE3, 0xE3)));
  PanelOCR->hide();

  // Memo panel.
  Panel2 = new FloatingPanel(this, "Panel2", 656, 32, 345, 179);
  {
    QPalette pal = Panel2->palette();
    pal.setColor(QPalette::Window, Qt::blue);
    Panel2->setPalette(pal);
  }
  auto* label7 = new QLabel(QStringLiteral("MEMO"), Panel2);
  label7->setObjectName(QStringLiteral("Label7"));
  label7->setGeometry(5, 3, 60, 16);
  Memo2 = new QPlainTextEdit(Panel2);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setGeometry(5, 22, 199, 153);
  connect(Memo2, &QPlainTextEdit::textChanged, this, [this] {
    // The document's modified flag separates typing from text put in by the program. Typing marks
    // the drawing as changed at once, though its Memo receives the text later, through the OK
    // button or TakeShownMemo.
    if (Memo2->document()->isModified()) Doc(w_).Modified = true;
  });
  AddButton(Panel2, "SpeedButton5", "OK", "", 150, 2, 50, 18, [this] {
    const int cur = Surfaces.CurrentSurface;
    if (ValidSurface(cur)) Doc(cur).Memo = MemoText(Memo2);
    // The box is hidden in its own right and not just along with its panel, so showing Panel2
    // again is not enough: ShowMemoPanel shows both.
    Memo2->hide();
    Panel2->hide();
  });
  if (w_ == 1) {
    // The buttons below do not hide the calendar; the panel's width decides how much of it is
    // seen. It starts at x 202, so a width of 205 leaves 3 pixels of it, 345 shows one month, and
    // 635 goes with a calendar stretched to 440. Opening sets the calendar back to 145 wide after
    // the three-month view.
    MonthCalendar1 = new QCalendarWidget(Panel2);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGeometry(202, 22, 145, 153);
    AddButton(Panel2, "SpeedButton110", "開", "カレンダーを開く", 70, 2, 24, 18, [this] {
      Panel2->resize(345, Panel2->height());
      MonthCalendar1->setGeometry(202, MonthCalendar1->y(), 145, MonthCalendar1->height());
      MonthCalendar1->setSelectedDate(QDate::currentDate());
    });
    AddButton(Panel2, "SpeedButton111", "閉", "カレンダーを閉じる", 96, 2, 24, 18, [this] {
      Panel2->resize(205, Panel2->height());
      MonthCalendar1->setSelectedDate(QDate::currentDate());
    });
    AddButton(Panel2, "SpeedButton112", "3ヶ月分", "3ヶ月分", 122, 2, 26, 18, [this] {
      Panel2->resize(635, Panel2->height());
      MonthCalendar1->setSelectedDate(QDate::currentDate());
      MonthCalendar1->resize(440, MonthCalendar1->height());
    });
  }
  Panel2->hide();

  // Coordination-chart panel.
  Panel9 = new FloatingPanel(this, "Panel9", 416, 40, 65, 41);
  Panel9->setToolTip(Hint("ボタン以外の部分でマウスドラッグで移動可"));
  AddButton(Panel9, "SpeedButton94", "", "", 2, 2, 61, 18, [this] {
    if (Hook.HandleOcrPanelButton) Hook.HandleOcrPanelButton(w_);
  }, Has(Hook.HandleOcrPanelButton));
  AddButton(
      Panel9, "SpeedButton114", "", "", 2, 21, 61, 18, [] { Call(Hook.PrinterItemClick); }, Has(Hook.PrinterItemClick));
  Panel9->hide();

  // Detail panel of a placed single-line symbol; the part placement fills it.
  Panel11 = new FloatingPanel(this, "Panel11", 296, 136, 185, 169);
  {
    QPalette pal = Panel11->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel11->setPalette(pal);
  }
  for (int k = 1; k <= 10; ++k) {
    // Index 0 of Panel11Groups is not filled here. The names RadioGroup7 and RadioGroup8 occur in
    // PanelOCR as well, so these groups should be reached through the array and not by a search
    // for the name.
    const std::string name = "RadioGroup" + std::to_string(k);
    auto* g = new RadioGroup(Panel11, name.c_str(), QString());
    // Two groups to a row as a starting place: k = 5 lands at x 2, y 82. ApplyPanelLayout gives a
    // group its real rectangle when a layout shows it.
    g->setGeometry(2 + ((k - 1) % 2) * 90, 2 + ((k - 1) / 2) * 40, 88, 38);
    g->hide();
    Panel11Groups[static_cast<size_t>(k)] = g;
  }
  // The text depends on two groups, so both run this handler. While a layout is being applied,
  // group 2 is set first and may meet the previous choice of group 4; setting group 4 then
  // computes the text again from both. Whatever was typed into Edit6 is replaced.
  auto ctText = [this] {
    const std::string t = block::GetTrSecondaryCtPrimaryText(
        Panel11Groups[4]->ItemIndex(), Panel11Groups[2]->ItemIndex(), generators::Grounding.GroundingRouterVariant);
    Edit6->setText(sjis::ToUnicode(t));
  };
  Panel11Groups[2]->OnClick = ctText;
  Panel11Groups[4]->OnClick = ctText;
  Panel11Groups[6]->OnClick = [this] {
    const int i = Panel11Groups[6]->ItemIndex();
    // The order is turned round: the first item means 1 and the second 0, and a cleared choice
    // leaves the flag alone. ApplyPanelLayout uses the same mapping backwards to show the flag, so
    // both places must agree.
    if (i == 0) generators::Schedule.ScheduleVerticalText = 1;
    else if (i == 1) generators::Schedule.ScheduleVerticalText = 0;
  };
  CheckListBox1 = new QListWidget(Panel11);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  CheckListBox1->setGeometry(2, 122, 90, 44);
  CheckListBox1->hide();
  SpinEdit1 = new QSpinBox(Panel11);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setGeometry(140, 122, 42, 20);
  SpinEdit1->setToolTip(Hint("最大23回路"));
  SpinEdit1->setRange(1, 35);
  SpinEdit1->setValue(5);
  SpinEdit1->hide();
  // No pointer to these labels is kept: they are found again later by object name, so a changed
  // name here must be changed in those lookups too.
  auto label = [this](const char* name, const char* caption, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(caption), Panel11);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, 60, 16);
    return l;
  };
  // This label is not hidden like the three after it: with an empty text it shows nothing, and
  // closing the panel clears the text instead of hiding the label.
  label("Label3", "", 8, 4)->resize(150, 16);
  label("Label5", "回路数", 94, 124)->hide();
  label("Label10", "TR２次CT比", 94, 104)->hide();
  label("Label11", "/5A", 160, 104)->hide();
  Edit4 = new QLineEdit(Panel11);
  Edit4->setObjectName(QStringLiteral("Edit4"));
  Edit4->setGeometry(120, 144, 62, 20);
  Edit4->hide();
  Edit6 = new QLineEdit(Panel11);
  Edit6->setObjectName(QStringLiteral("Edit6"));
  Edit6->setGeometry(130, 84, 30, 18);
  Edit6->setText(QStringLiteral("400"));
  Edit6->hide();
  Panel11Groups[5]->OnClick = [this] {
    const int i = Panel11Groups[5]->ItemIndex();
    // The labels are looked up when the handler runs and used without a null test, so the names
    // must match those given above.
    QWidget* controls[7] = {SpinEdit1,  Control(QStringLiteral("Label5")), CheckListBox1, Panel11Groups[6],
                            Control(QStringLiteral("Label10")), Control(QStringLiteral("Label11")), Edit6};
    // Item 0 switches the circuit controls off; items 1 and 2 set the breaker part, switch the
    // controls on and put group 3 back to its first item. The handler also runs while a layout is
    // applied. Group 3 is filled before group 5 there, so it already holds its new items when it
    // is reset.
    if (i == 0) {
      for (QWidget* c : controls) c->setEnabled(false);
    } else if (i == 1 || i == 2) {
      generators::Schedule.CircuitBreakerPart = i == 1 ? 2 : 47;
      for (QWidget* c : controls) c->setEnabled(true);
      Panel11Groups[3]->SetItemIndex(0);
    }
  };
  AddButton(Panel11, "SpeedButton78", "OK", "", 140, 146, 42, 20, [this] { DetailPanelOk(); });
  AddButton(Panel11, "SpeedButton113", "×", w_ == 1 ? "何も記載しない" : "", 164, 2, 18, 18,
            [this] { CloseDetailPanel(); });
  Panel11->hide();
}

void TActForm::CloseDetailPanel() {
  // Groups 9 and 10, Edit6, Label10 and Label11 are not touched: they vanish with the panel but
  // keep their own shown state. They can therefore still count as shown when the next kind opens,
  // which is why FitPanelToFonts drops what lies below that layout's height.
  for (int k = 1; k <= 6; ++k) Panel11Groups[static_cast<size_t>(k)]->hide();
  CheckListBox1->hide();
  if (auto* l = findChild<QLabel*>(QStringLiteral("Label3"))) l->clear();
  Edit4->clear();
  Edit4->hide();
  if (QWidget* l = Control(QStringLiteral("Label5"))) l->hide();
  SpinEdit1->hide();
  Panel11->hide();
}

// ------------------------------------------------------------ detail panel

void TActForm::ApplyPanelLayout(const block::PanelLayout& l) {
  // This method fills and places the controls and hides groups that the layout leaves out; showing
  // them is up to OpenDetailPanel and ShowCablePanel. A rectangle with height 0 keeps the
  // control's present height.
  auto bounds = [](QWidget* c, const block::PanelRect& r) {
    c->setGeometry(r.Left, r.Top, r.Width, r.Height > 0 ? r.Height : c->height());
  };
  // The transformer's LGR lists first, then the others in their order (the
  // click handlers of 4, 5 and 2 read what the groups before them hold).
  for (int k : {9, 10, 1, 2, 3, 4, 5, 6}) {
    RadioGroup* g = Panel11Groups[static_cast<size_t>(k)];
    const block::PanelGroupLayout& gl = l.Groups[static_cast<size_t>(k)];
    if (!gl.Shown) {
      if (k <= 6) g->hide();  // 9 and 10 stay as a transformer left them
      continue;
    }
    // The transformer's two lists stand in two columns, so four items take two rows there and four
    // rows in the other groups.
    g->SetColumns(k >= 9 ? 2 : 1);
    QStringList items;
    for (const std::string& i : gl.Items) items << QString::fromStdString(i);
    g->SetCaption(QString::fromStdString(gl.Caption));
    g->setToolTip(QString::fromStdString(gl.Hint));
    g->SetItems(items);
    // The choice must come after SetItems, which drops the old one. Because the index is then -1,
    // a valid selection runs the group's OnClick even if the same item was chosen last time; the
    // enabling of the circuit controls and the CT text rely on this.
    g->SetItemIndex(gl.Selected);
    bounds(g, gl.Bounds);
  }
  // The list is emptied for a kind without one too, so that DetailPanelOk does not read the ticks
  // of an earlier kind.
  CheckListBox1->clear();
  if (l.CheckListShown) {
    for (size_t i = 0; i < l.CheckItems.size(); ++i) {
      auto* item = new QListWidgetItem(QString::fromStdString(l.CheckItems[i]), CheckListBox1);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // Ticked is indexed in step with CheckItems without a check, so a layout must supply at
      // least as many ticks as items.
      item->setCheckState(l.Ticked[i] ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBox1->setEnabled(true);
    bounds(CheckListBox1, l.CheckBounds);
  }
  if (auto* l3 = findChild<QLabel*>(QStringLiteral("Label3"))) l3->setText(QString::fromStdString(l.Label3));
  if (QToolButton* ok = Button(QStringLiteral("SpeedButton78"))) bounds(ok, l.OkBounds);
  if (QToolButton* close = Button(QStringLiteral("SpeedButton113"))) close->move(l.CloseButtonLeft, close->y());
  // A name typed for an earlier part must not turn up in the panel of the next one.
  Edit4->clear();
  if (l.Edit4Shown) bounds(Edit4, l.Edit4Bounds);
  if (l.TransformerControls) {
    // The format list shows the load-list flag rather than a remembered item.
    Panel11Groups[6]->SetItemIndex(generators::Schedule.ScheduleVerticalText == 1 ? 0 : 1);
    // The fixed places that follow are those of the tall transformer panel: Edit6, for one,
    // reaches from y 315 to 335. The range is set before any new value, and a value already within
    // 1 to 35 survives it.
    SpinEdit1->setRange(1, 35);
    SpinEdit1->setGeometry(128, 248, 40, 20);
    SpinEdit1->setToolTip(QString::fromStdString(l.SpinHint));
    if (QWidget* c = Control(QStringLiteral("Label5"))) c->setGeometry(85, 249, 40, 13);
    if (QWidget* c = Control(QStringLiteral("Label10"))) c->setGeometry(10, 318, 70, 13);
    Edit6->setGeometry(82, 315, 50, 20);
    if (QWidget* c = Control(QStringLiteral("Label11"))) c->setGeometry(134, 318, 30, 13);
    // Leaving here keeps Label5 and SpinEdit1, which the lines below hide for the other kinds.
    return;
  }
  if (QWidget* c = Control(QStringLiteral("Label5"))) c->hide();
  SpinEdit1->hide();
}

QSize TActForm::FitPanelToFonts(int width, int height) {
  // The layouts' rectangles are Windows pixels for another font. A group
  // whose items or caption need more room is widened, the groups of its
  // column with it, and what stands right of the column moves along.
  std::vector<QWidget*> shown;
  // isHidden asks about the control's own state. isVisible would be false for every control while
  // Panel11 itself is still closed, which it can be at this point. The callers must therefore show
  // and hide the controls before they call this.
  for (QWidget* c : Panel11->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!c->isHidden()) shown.push_back(c);
  // How far right the panel shows something (a label as far as its text).
  const auto right = [&shown] {
    int r = 0;
    // Label3 is 150 wide whatever it says, so counting its box instead of its text would widen the
    // panel for a short name.
    for (QWidget* c : shown) {
      int end = c->x() + c->width();
      if (auto* l = qobject_cast<QLabel*>(c))
        end = l->text().isEmpty() ? 0
                                  : c->x() + l->contentsRect().left() + QFontMetrics(l->font()).horizontalAdvance(l->text());
      r = std::max(r, end);
    }
    return r;
  };
  // Measured before anything moves, so that the return value adds just the growth. With a layout
  // width of 185 and a right edge going from 180 to 200, the result is the larger of 185 + 20 and
  // 200 + 2, that is 205. If the edge moves left because controls were dropped, the growth counts
  // as 0.
  const int before = right();
  std::vector<RadioGroup*> groups;
  for (QWidget* c : shown)
    if (auto* g = qobject_cast<RadioGroup*>(c)) groups.push_back(g);
  // Sorting by x puts the groups of one column next to each other and handles the columns from
  // left to right. Groups with the same x are moved together, so they still match when their turn
  // comes.
  std::sort(groups.begin(), groups.end(), [](const RadioGroup* a, const RadioGroup* b) { return a->x() < b->x(); });
  for (size_t i = 0; i < groups.size();) {
    // One column: the groups that start where this one starts.
    size_t j = i;
    int delta = 0, edge = 0;
    while (j < groups.size() && groups[j]->x() == groups[i]->x()) {
      // The column is widened by its greatest shortage, and its widest group sets the edge beyond
      // which controls move.
      delta = std::max(delta, groups[j]->sizeHint().width() - groups[j]->width());
      edge = std::max(edge, groups[j]->x() + groups[j]->width());
      ++j;
    }
    if (delta > 0) {
      // A column at x 2, 88 wide and needing 100, has delta 12 and edge 90, so a group at 92 moves
      // to 104. The 2 pixels of tolerance catch neighbours that slightly overlap the column. The
      // column's own groups start left of that line and are not moved, just widened.
      for (QWidget* c : shown)
        if (c->x() >= edge - 2) c->move(c->x() + delta, c->y());
      for (size_t k = i; k < j; ++k) groups[k]->resize(groups[k]->width() + delta, groups[k]->height());
    }
    i = j;
  }
  // The name field starts after its caption.
  auto* caption = findChild<QLabel*>(QStringLiteral("Label3"));
  // The name field is adjusted only where it shares a line with the caption: the two vertical
  // ranges must overlap.
  if (caption && !Edit4->isHidden() && !caption->text().isEmpty() && caption->geometry().bottom() >= Edit4->y() &&
      caption->y() <= Edit4->geometry().bottom()) {
    const int end = caption->x() + caption->contentsRect().left() +
                    QFontMetrics(caption->font()).horizontalAdvance(caption->text()) + 4;
    if (end > Edit4->x()) {
      // The field keeps its right edge while 40 pixels remain. At x 60 with width 62, a caption
      // ending at 75 leaves 47; one ending at 90 would leave 32, so the width stays 40 and the
      // edge moves out to 130, which the final right() then counts.
      const int keep = Edit4->x() + Edit4->width();
      Edit4->setGeometry(end, Edit4->y(), std::max(40, keep - end), Edit4->height());
    }
  }
  // A group whose items need more height than the layout gave (the radio
  // buttons would overlap each other and the last would be cut by the
  // frame) grows, and what stands below it moves down by as much: each
  // control by the most that a control above it, sharing columns with it,
  // grew and moved.
  // (Controls a transformer left below the layout's height are no part of
  // this panel.)
  std::erase_if(shown, [height](const QWidget* c) { return c->y() >= height; });
  // From top to bottom, so that the shift and growth of whatever stands above a control are final
  // before that control uses them.
  std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  std::vector<int> shift(shown.size(), 0), grow(shown.size(), 0);
  for (size_t i = 0; i < shown.size(); ++i) {
    const QRect me = shown[i]->geometry();
    for (size_t j = 0; j < i; ++j) {
      const QRect above = shown[j]->geometry();
      const bool sharesColumns = above.left() <= me.right() && me.left() <= above.right();
      // A group at y 2 that is 38 high and needs 50 grows by 12; a control at y 42 below it shifts
      // by 12, and the one under that by 12 plus the middle one's own growth. Controls side by
      // side do not push each other. The 2 pixels allow for a slight overlap in the layout.
      if (sharesColumns && above.bottom() <= me.top() + 2) shift[i] = std::max(shift[i], shift[j] + grow[j]);
    }
    if (auto* g = qobject_cast<RadioGroup*>(shown[i])) grow[i] = std::max(0, g->sizeHint().height() - g->height());
  }
  // The geometry is changed in this second loop, after all shifts are known: moving controls
  // during the first would upset its comparisons of who stands above whom.
  int bottom = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    QWidget* c = shown[i];
    c->setGeometry(c->x(), c->y() + shift[i], c->width(), c->height() + grow[i]);
    bottom = std::max(bottom, c->y() + c->height());
  }
  // Wider by what was added, and holding everything it shows.
  return QSize(std::max(width + std::max(0, right() - before), right() + 2), std::max(height, bottom + 4));
}

void TActForm::OpenDetailPanel() {
  // The caller must have set DeviceKind. The order then matters: the layout fills the controls,
  // they are shown or hidden, the fitting measures the shown ones, and the panel is placed with
  // the fitted size.
  const block::PanelLayout l = block::LayoutOf(block::DeviceKind);
  if (l.Kind.empty()) return;  // a kind without a layout here opens nothing
  ApplyPanelLayout(l);
  for (int k = 1; k <= 6; ++k)
    Panel11Groups[static_cast<size_t>(k)]->setVisible(l.Groups[static_cast<size_t>(k)].Shown);
  CheckListBox1->setVisible(l.CheckListShown);
  Edit4->setVisible(l.Edit4Shown);
  // These controls lie outside the loop over groups 1 to 6 and have to be shown before the
  // fitting, or their room would not be counted. Control can give null, hence the test.
  if (l.TransformerControls) {
    for (QWidget* c : {static_cast<QWidget*>(Panel11Groups[9]), static_cast<QWidget*>(Panel11Groups[10]),
                       static_cast<QWidget*>(SpinEdit1), Control(QStringLiteral("Label5")),
                       Control(QStringLiteral("Label10")), static_cast<QWidget*>(Edit6),
                       Control(QStringLiteral("Label11"))})
      if (c) c->show();
  }
  const QSize panel = FitPanelToFonts(l.Width, l.Height);
  const gdi::Point anchor = block::TransformOrigin();
  // The cell size is raised to at least 1 before it is passed on. The panel is placed with its
  // fitted size, not the layout's, within the size of this window.
  const block::PanelRect r = block::PlacePanel(l.Kind, anchor.x, anchor.y, std::max(1, View(w_).BlockPixels),
                                               panel.width(), panel.height(), width(), height());
  Panel11->setGeometry(r.Left, r.Top, r.Width, r.Height);
  Panel11->show();
  Panel11->raise();
}

void TActForm::ShowCablePanel() {
  // DetailPanelOk reads DeviceKind when OK is pressed, so the kind has to be stored here and not
  // just used for the layout.
  block::DeviceKind = "CABLE0";
  const block::PanelLayout l = block::LayoutOf("CABLE0");
  ApplyPanelLayout(l);
  const sheets::SheetView& v = View(w_);
  const int bp = std::max(1, v.BlockPixels);
  // The block cursor's cell in window pixels: column 12 with the view scrolled to 10, cells of 20
  // pixels and a fraction of 5 gives (12 - 10) * 20 - 5 = 35.
  const int ax = (block::BlockCursor.Column - v.ScrollColumn) * bp - v.OriginFracX;
  const int ay = (block::BlockCursor.Row - v.ScrollRow) * bp - v.OriginFracY;
  // The visible groups are fixed by number here and not taken from the layout's Shown flags; both
  // this list and the layout must be changed to add a group.
  for (int k : {1, 2, 4}) Panel11Groups[static_cast<size_t>(k)]->show();
  for (int k : {3, 5, 6}) Panel11Groups[static_cast<size_t>(k)]->hide();
  CheckListBox1->hide();
  Edit4->show();
  const QSize panel = FitPanelToFonts(l.Width, l.Height);
  const block::PanelRect r = block::ClampPanel({ax, ay, panel.width(), panel.height()}, ax, ay, width(), height());
  Panel11->setGeometry(r.Left, r.Top, r.Width, r.Height);
  Panel11->show();
  Panel11->raise();
}

void TActForm::DetailPanelOk() {
  block::PanelReading rd;
  // Everything is read before the part is handled and before the controls are cleared. A group
  // that was never filled gives -1, while a hidden one still gives its last choice, so an index
  // means something only for the groups the kind shows.
  for (int k = 1; k <= 10; ++k) rd.Index[static_cast<size_t>(k)] = Panel11Groups[static_cast<size_t>(k)]->ItemIndex();
  for (int i = 0; i < CheckListBox1->count(); ++i) rd.Ticked.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  rd.Edit4 = Edit4->text().toStdString();
  rd.Edit6 = Edit6->text().toStdString();
  rd.CircuitCount = SpinEdit1->value();
  // The kind is copied so that the tests after RunDetailPanelOk go by the kind the panel was
  // confirmed with, whatever that call does to DeviceKind.
  const std::string kind = block::DeviceKind;
  block::RunDetailPanelOk(w_, rd);
  for (int k = 1; k <= 6; ++k) Panel11Groups[static_cast<size_t>(k)]->hide();
  CheckListBox1->hide();
  SpinEdit1->hide();
  if (QWidget* l = Control(QStringLiteral("Label5"))) l->hide();
  if (kind == "CABLE0" || kind == "CABLE1") Edit4->hide();
  if (auto* l3 = findChild<QLabel*>(QStringLiteral("Label3"))) l3->clear();
  Edit4->clear();
  // For a transformer confirmed with circuits the count field takes over the row count held in the
  // schedule after the run. setValue brings it into the field's range of 1 to 35.
  if ((kind == "TR3" || kind == "TR1") && (rd.Index[5] == 1 || rd.Index[5] == 2))
    SpinEdit1->setValue(generators::Schedule.CircuitRowCount);
  Panel11->hide();
  // The sheet is drawn again after the panel is closed. Note the order of the sizes: height first,
  // then width.
  const sheets::SheetView& v = View(w_);
  block::RedrawSheet(w_, v.ClientHeight, v.ClientWidth);
}

// ------------------------------------------------------------ window 1

void TActForm::OpenCompanionPanel(QWidget* panel, int leftWhenRight, int dy) {
  const int x = Panel3->x(), y = Panel3->y(), wd = Panel3->width();
  // The panel opens on the side with room. With Panel3 at x 3 and 140 wide it goes to 145; with
  // Panel3 at 500 and leftWhenRight 111 it goes to 389. The callers pass about the panel's own
  // width, so that it ends where Panel3 begins, and a dy for its height beside Panel3.
  panel->move(x <= 300 ? x + wd + 2 : x - leftWhenRight, y + dy);
  panel->show();
  panel->raise();
}

void TActForm::ApplyCrossPointShape(int shape) {
  const int s = SelectionSurface();
  if (s) lineproc::SetCrossingShape(s, shape);
}

void TActForm::ShapePropertiesButton() {
  if (Free.SelectedCount == 0) return;
  const int s = SelectionSurface();
  if (!s) return;
  // The dialogs' hooks take no surface, so the one that holds the selection is made current before
  // either is called.
  Surfaces.CurrentSurface = s;
  const freedata::Store& st = freedata::FreeDataStore;
  const int e = st.CurrentElement[static_cast<size_t>(s)];
  // An invalid current element gives kind -1, which falls outside the pattern range and leads to
  // the format dialog.
  const int kind = st.ValidIndex(e) ? st.At(s, e).Kind : -1;
  // A single element of kind 151 to 171 opens the pattern dialog; two such elements, or one of
  // another kind, open the format dialog.
  if (Free.SelectedCount == 1 && kind >= 151 && kind <= 171) Call(Hook.ShowPatternDialog);
  else Call(Hook.ShowFormatDialog);
  FocusActiveSheet();
}

void TActForm::ChoosePart(int part) {
  // The hook takes no argument, so the part must be stored before it is called.
  block::PartsBox.CurrentPart = part;
  if (PartsBoxHook.ShowSelectedPart) PartsBoxHook.ShowSelectedPart();
}

void TActForm::WasteBin() {
  // Mode and surface are noted before the deletions and tool changes below, so the last steps go
  // by the state at the time of the click.
  const bool freeWasOn = freeinput::FreeModeFlag;
  const int cur = Surfaces.CurrentSurface;
  ActionUndoGroup group;
  freeinput::DeleteSelection(cur, 0);
  // Only a region whose two corners were framed is erased: the rectangle of
  // a tool that was merely chosen is not a region of the drawing.
  const bool framed = BlockMode.RegionState == 3;
  // The reset comes after framed was read, since it overwrites the state that framed was taken
  // from.
  BlockMode.BlockToolMode = kToolNone;
  BlockMode.RegionState = 0;
  if (framed) {
    group.Join();
    // The region may lie on another surface than the current one, so the selection is deleted
    // there as well as on cur.
    ClearBlockRect(BlockMode.RegionSurface);
    freeinput::DeleteSelection(BlockMode.RegionSurface, 0);
    group.Join();
    group.End();
  }
  // The drawing counts as changed by the click itself, even when there was nothing to delete.
  if (ValidSurface(cur)) Doc(cur).Modified = true;
  block::ReleaseBlockToolButtons();
  // The previous surface is put back after the erasing, which still needed the region's own one.
  BlockMode.RegionSurface = BlockMode.PrevRegionSurface;
  block::DrawBlockRegionFrame(BlockMode.RegionLeft, BlockMode.RegionTop, kFramePartGhost);
  if (freeWasOn) {
    block::CancelBlockTools();
    freeinput::FinishPendingInput();
    freeinput::FreeToolCode = freeinput::SavedFreeTool;
    freeinput::NotifyToolChanged(freeinput::FreeToolCode);
    freeinput::BackToSelectTool();
    SetCursorNumber(0);
  }
  RepaintSurface(cur);
}

void TakeShownMemo(int surface) {
  TActForm* w = SheetForm(surface);
  // Takes what is typed in a memo still open, without closing it. A hidden box is not read: it may
  // hold an older text, since ShowMemoPanel is what fills it, and would overwrite the stored memo.
  if (w && w->Memo2 && w->Memo2->isVisible()) Doc(surface).Memo = MemoText(w->Memo2);
}

void PlacePanelInView(TActForm* sheet, QWidget* panel, QPoint at) {
  if (!sheet || !panel) return;
  std::vector<QRect> taken;
  for (QWidget* x : QApplication::topLevelWidgets()) {
    // Other tool windows are to be kept clear of. The sheet windows are left out because the panel
    // lies on one of them, and modal dialogs because they are there for a short time.
    if (x == sheet || x == panel || !x->isVisible() || x->isModal() || dynamic_cast<TActForm*>(x)) continue;
    switch (x->windowType()) {
      case Qt::Popup:
      case Qt::ToolTip:
      case Qt::SplashScreen:
      case Qt::Desktop:
        // This continue belongs to the for loop, not to the switch: short-lived windows are passed
        // over without being recorded.
        continue;
      default:
        taken.push_back(x->frameGeometry());
    }
  }
  // The window, the panel and the taken places are compared in screen coordinates. The result is
  // turned back into the sheet's own, because move on a child works in its parent's; the panel
  // must therefore be a child of this sheet.
  const QRect view(sheet->mapToGlobal(QPoint(0, 0)), sheet->size());
  const QRect placed = plat::ClearPlace(QRect(sheet->mapToGlobal(at), panel->size()), view, taken);
  panel->move(sheet->mapFromGlobal(placed.topLeft()));
}

void ShowMemoPanel(int surface, int left, int top, int width, uint32_t colour) {
  TActForm* w = SheetForm(surface);
  if (!w) return;
  // The memo keeps CR LF after each line; the box shows the lines.
  QString text = sjis::ToUnicode(Doc(surface).Memo);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // One line end is removed, the one MemoText adds after the last line: "A\r\n\r\n" becomes "A\n"
  // and keeps its blank line.
  if (text.endsWith('\n')) text.chop(1);
  {
    // setPlainText would emit textChanged, whose handler can mark the drawing as changed; merely
    // showing a memo must not do that.
    QSignalBlocker block(w->Memo2);
    w->Memo2->setPlainText(text);
  }
  // A negative width keeps the present one. The size has to be set before the placing, which works
  // with the panel's size.
  w->Panel2->resize(width >= 0 ? width : w->Panel2->width(), w->Panel2->height());
  PlacePanelInView(w, w->Panel2, QPoint(left, top));
  QPalette pal = w->Panel2->palette();
  pal.setColor(QPalette::Window, gdi::ToQColor(colour));
  w->Panel2->setPalette(pal);
  w->Panel2->show();
  w->Memo2->show();
  w->Panel2->raise();
}

void TActForm::ShowDocumentPanels() {
  if (w_ != 1) return;
  // A remembered place (right edge x 10000 + top) or the top right corner;
  // a panel pushed off the window comes back to its edge.
  auto place = [this](FloatingPanel* p, int v, int defaultTop) {
    if (!p) return;
    // 0 stands for no remembered place: in a window 800 wide the panel then goes to x 630 and its
    // default height.
    int left = width() - 170, top = defaultTop;
    if (v != 0) {
      // 1430056 means a right edge of 143 and a top of 56, so a panel 140 wide goes to x 3.
      left = v / 10000 - p->width();
      top = v % 10000;
    }
    // At -135 a panel 140 wide still shows 5 pixels by which it can be dragged back. A top outside
    // the window goes to the default instead.
    if (left < -135 || left > width()) left = -135;
    if (top < 3 || top > height()) top = defaultTop;
    p->move(left, top);
    p->show();
    p->raise();
  };
  place(Panel3, app::Environment.KA[25], 3);
  place(Panel5, app::Environment.KA[26], 134);
}

void TActForm::RememberDocumentPanels() const {
  if (w_ != 1) return;
  // The right edge is stored, so the reader has to subtract the panel's width. The top takes the
  // last four digits and must stay below 10000. A panel that does not exist gives 0, which reads
  // as no remembered place.
  auto at = [](const FloatingPanel* p) { return p ? (p->x() + p->width()) * 10000 + p->y() : 0; };
  app::Environment.KA[25] = at(Panel3);
  app::Environment.KA[26] = at(Panel5);
}

void TActForm::BuildPanels() {
  // Both helpers turn a command for one surface into a handler that runs it through
  // ForAllSurfaces; allFocus also returns the keys to the sheet afterwards.
  auto all = [this](void (*command)(int)) {
    return [this, command] { ForAllSurfaces(command); };
  };
  auto allFocus = [this](void (*command)(int)) {
    return [this, command] {
      ForAllSurfaces(command);
      FocusActiveSheet();
    };
  };
  auto rightMenu = [](QToolButton* b, QMenu* m) {
    // The menu is stored as a QObject pointer, so whoever reads the property must ask for that
    // type and cast it to QMenu.
    b->setProperty("rightMenu", QVariant::fromValue(static_cast<QObject*>(m)));
  };

  // --- drop-down menus of the panel buttons ---
  PopupMenu[7] = NewPopup("PopupMenu7");
  AddItem(PopupMenu[7], "N35", "グループ化解除", [this] {
    ForAllSurfaces([](int s) { freeedit::UngroupSelection(s); });
    FocusActiveSheet();
  });
  QAction* n139 = AddItem(PopupMenu[7], "N139", "等比変形ON", [this] { SetKeepAspect(true); });
  QAction* n140 = AddItem(PopupMenu[7], "N140", "等比変形OFF", [this] { SetKeepAspect(false); });
  {
    auto* g = new QActionGroup(this);
    for (QAction* a : {n139, n140}) {
      a->setCheckable(true);
      g->addAction(a);
    }
    // The group keeps one of the two checked. setChecked emits toggled and not triggered, so this
    // marks the starting state without running a triggered handler.
    n139->setChecked(true);
  }
  PopupMenu[8] = NewPopup("PopupMenu8");
  AddItem(PopupMenu[8], "N45", "全てのロックを解除", [this] {
    ForAllSurfaces([](int s) { if (MainHook.UnlockSelection) MainHook.UnlockSelection(s); });
    FocusActiveSheet();
  });
  PopupMenu[14] = NewPopup("PopupMenu14");
  {
    const char* names[11] = {"N02", "N1011", "N202", "N302", "N402", "N502", "N602", "N702", "N802", "N902", "N1002"};
    auto* g = new QActionGroup(this);
    for (int k = 0; k <= 10; ++k) {
      const std::string caption = std::to_string(k * 10);
      QAction* a = AddItem(PopupMenu[14], names[k], caption.c_str());
      a->setCheckable(true);
      g->addAction(a);
      // The handler needs the action itself, which exists only after AddItem, so it is connected
      // here. It keeps copies of the caption and the pointer. The captions run from 0 to 100 in
      // tens, with 100 checked at first.
      connect(a, &QAction::triggered, this,
              [this, a, caption] { SetCornerRadiusItem(QString::fromStdString(caption), a); });
      if (k == 10) a->setChecked(true);
    }
  }
  PopupMenu[15] = NewPopup("PopupMenu15");
  AddItem(PopupMenu[15], "N136", "上下反転", [this] {
    ForAllSurfaces([](int s) { freetransform::MirrorSelection(s, 1); });
  });
  PopupMenu[16] = NewPopup("PopupMenu16");
  AddItem(PopupMenu[16], "Paste2", "貼り付け", [] {
    QCoreApplication::processEvents();
    // The source is set before the paste begins, and after the pending events have been handled.
    Ctl.PasteSource = 0;
    exchange::BeginPasteBuffer();
  });
  AddItem(PopupMenu[16], "Cut3", "切り取り", [] { exchange::CutSelection(); });
  PopupMenu[17] = NewPopup("PopupMenu17");
  {
    const char* names[6] = {"N143", "N144", "N145", "N146", "N147", "OFF1"};
    const char* captions[6] = {"格子点スナップ", "端点スナップ", "交点スナップ",
                               "中心点スナップ", "線上スナップ", "スナップOFF"};
    // The snap codes in menu order: "off", the last entry, is code 0 and is checked at first.
    const int choice[6] = {1, 2, 3, 4, 5, 0};
    auto* g = new QActionGroup(this);
    for (int k = 0; k < 6; ++k) {
      const int c = choice[k];
      QAction* a = AddItem(PopupMenu[17], names[k], captions[k], [this, c] { SnapChoice(c); });
      a->setCheckable(true);
      g->addAction(a);
      if (c == 0) a->setChecked(true);
    }
  }
  // Drawing tools.
  PopupMenu[13] = NewPopup("PopupMenu13");
  QMenu* m13 = PopupMenu[13];
  auto tool = [](int code, const char* paletteButton) {
    // The returned handler keeps the bare name pointer, so the name must be a string literal or
    // live just as long. The tool is selected first and its palette button pressed afterwards, if
    // there are a name and a hook.
    return [code, paletteButton] {
      freeinput::SelectFreeTool(code);
      if (paletteButton && Hook.PressPaletteButton) Hook.PressPaletteButton(paletteButton);
    };
  };
  // An empty condition: the on helper below adds no availability entry for it, so those buttons
  // are not made dependent on a hook.
  const std::function<bool()> hasTool;
  AddItem(m13, "N41", "セレクトマーク", [] { freeinput::BackToSelectTool(); });
  AddItem(m13, "N37", "文字", [] { Call(Hook.BeginFreeTextTool); }, Has(Hook.BeginFreeTextTool));
  AddItem(m13, "N38", "直交線", tool(1, "FreeLinehvSpeedButton"), hasTool);
  AddItem(m13, "N39", "直線", tool(2, "FreeLineSpeedButton"), hasTool);
  AddItem(m13, "N40", "長方形", tool(3, "FreeRectSpeedButton"), hasTool)
      ->setStatusTip(Hint("+Shiftで正方形　+Ctrlで影付き"));
  AddItem(m13, "N44", "角丸長方形", tool(4, "SpeedButton2"), hasTool);
  AddItem(m13, "N48", "スプライン曲線", tool(8, "SplineButton"), hasTool);
  AddItem(m13, "N49", "雲形曲線", tool(9, "SpeedButton19"), hasTool);
  AddItem(m13, "N197", "ベジェ曲線", tool(12, "SpeedButton26"), hasTool);
  AddItem(m13, "N50", "連続直交線", tool(6, "SpeedButton46"), hasTool);
  AddItem(m13, "N51", "連続線", tool(7, "SpeedButton15"), hasTool);
  AddItem(m13, "Bitmap1", "Bitmap(JPEG)", [] { Call(Hook.ImportImage); }, Has(Hook.ImportImage));
  QMenu* n52 = AddMenu(m13, "N52", "ハッチング・ペイント");
  const struct {
    const char* name;
    const char* caption;
    int code;
    const char* button;
  } hatches[9] = {{"N42", "長方形", 153, "SpeedButton35"},      {"N43", "角丸長方形", 154, "SpeedButton36"},
                  {"N54", "スプライン曲線", 158, "SpeedButton31"}, {"N55", "雲形曲線", 159, "SpeedButton33"},
                  {"N198", "ベジェ曲線", 171, "SpeedButton39"},  {"N56", "連続直交線", 170, "SpeedButton47"},
                  {"N57", "連続線", 157, "SpeedButton32"},       {"N66", "円", 155, "SpeedButton37"},
                  {"N67", "楕円", 152, "SpeedButton39"}};
  for (const auto& h : hatches) AddItem(n52, h.name, h.caption, tool(h.code, h.button), hasTool);
  QMenu* n53 = AddMenu(m13, "N53", "べた塗り");
  AddItem(n53, "N58", "長方形", tool(103, "SpeedButton7"), hasTool);
  AddItem(n53, "N59", "角丸長方形", tool(104, "SpeedButton9"), hasTool);
  AddItem(n53, "N60", "円", tool(110, "SpeedButton6"), hasTool);
  AddItem(n53, "N61", "楕円", tool(121, "SpeedButton1"), hasTool);
  auto pointTool = [] {
    freeinput::SelectFreeTool(5);
    // Either window may be absent. Without the palette the dot window still appears, at the place
    // it had. The edit panel's point button calls its hook first, so the place set here is the one
    // that stands.
    QWidget* dot = Windows.DotForm;
    QWidget* palette = Windows.Form4;
    if (dot && palette) dot->move(palette->x() + 188, palette->y());
    if (dot) dot->show();
  };
  AddItem(m13, "N46", "点", pointTool, hasTool);
  AddItem(m13, "N47", "矢印", tool(45, "SpeedButton61"), hasTool);
  AddItem(m13, "N77", "直方体", tool(54, "SpeedButton59"), hasTool);
  AddItem(m13, "N70", "楕円", tool(20, "EllipseSpeedButton"), hasTool);
  AddItem(m13, "N76", "円", tool(10, "CircleSpeedButton"), hasTool);
  AddItem(m13, "N36", "円弧", tool(15, "EncoSpeedButton"), hasTool);
  AddItem(m13, "N142", "1/4円弧", tool(17, "SpeedButton5"), hasTool);
  AddItem(m13, "N121", "1/2円弧", tool(18, "SpeedButton5"), hasTool);

  // --- Panel3: edit panel ---
  Panel3 = new FloatingPanel(this, "Panel3", 3, 56, 140, 127);
  DarkPanel(Panel3);
  Panel3->setToolTip(Hint("編集操作、マウスドラッグで移動"));
  Panel3->OnMouseMove = [] {
    freeinput::ClearSheetHint(Surfaces.CurrentSurface);
  };
  struct PanelButton {
    const char* name;
    const char* caption;
    const char* hint;
  };
  const PanelButton p3[] = {
      {"SpeedButton14", "複", "ブロック複写"},
      {"SpeedButton15", "移", "ブロック移動"},
      {"SpeedButton16", "削", "ブロック削除"},
      {"SpeedButton12", "拡", "拡大図"},
      {"SpeedButton13", "縮", "縮小図"},
      {"SpeedButton17", "止", "中止"},
      {"SpeedButton107", "収", "引き出しに収める"},
      {"SpeedButton69", "戻", "undo元に戻す"},
      {"SpeedButton70", "反", "左右反転、上下反転は右クリックにある"},
      {"SpeedButton8", "書", "書き直し"},
      {"SpeedButton63", "写", "コピー、右クリックで貼り付け・切り取り"},
      {"SpeedButton68", "ス", "スナップ、右クリック"},
      {"SpeedButton18", "行-", "一行削除"},
      {"SpeedButton19", "行+", "一行挿入"},
      {"SpeedButton20", "列-", "一列削除"},
      {"SpeedButton21", "列+", "一列挿入"},
      {"SpeedButton23", "↖", "セレクト"},
      {"SpeedButton64", "包", "包絡"},
      {"SpeedButton67", "回", "回転"},
      {"SpeedButton11", "属", "図形の線色・幅・種類等の属性"},
      {"SpeedButton65", "角", "角丸、右クリックで半径選択"},
      {"SpeedButton9", "揃", "位置合わせ"},
      {"SpeedButton66", "鍵", "図形のロック\r\n右クリックでロック解除メニュー"},
      {"SpeedButton6", "群", "グループ化\r\n右クリックでグループ解除、等比変形ON・OFFメニュー"},
      {"SpeedButton42", "～", "スプライン曲線"},
      {"SpeedButton43", "・", "点(DOT)"},
      {"SpeedButton44", "□", "矩形"},
      {"SpeedButton45", "／", "直線"},
      {"SpeedButton46", "┐", "直行線"},
      {"SpeedButton47", "Ａ", "文字列"},
      {"SpeedButton7", "┼", "交差点の形状|直交線が２本選択されている場合、その交差点の形状を指定します"},
      {"SpeedButton22", "BF", "BF変換|Block Modeの部品・文字をFree Modeの図形・文字に解放（変換）します。"},
      {"SpeedButton10", "端", "直線の端点処理|縦直線と横直線の端や、矩形と直線の端を揃えます"},
  };
  // The names are the link between the table and the wiring below. A name missing from the table
  // would make operator[] insert a null button, which connect and setProperty cannot use, so both
  // must be changed together.
  std::map<std::string, QToolButton*> b3;
  int n = 0;
  for (const PanelButton& pb : p3) {
    // Seven buttons to a row: the tenth, n = 9, stands at x 40, y 28. The 33 buttons fill five
    // rows, the last ending at y 122 in a panel 127 high, so a 36th would need a taller panel.
    const int col = n % 7, row = n / 7;
    b3[pb.name] = AddButton(Panel3, pb.name, pb.caption, pb.hint, col * 20, 4 + row * 24, 20, 22);
    ++n;
  }
  auto on = [&](const char* name, std::function<void()> fn, std::function<bool()> avail = {}) {
    QToolButton* b = b3[name];
    connect(b, &QToolButton::clicked, this, [fn] { fn(); });
    // A condition is recorded only if one was given; the button and its test are kept as a pair in
    // availability_.
    if (avail) availability_.emplace_back(b, std::move(avail));
  };
  on("SpeedButton14", [] { block::StartBlockCopy(); });
  on("SpeedButton15", [] { block::StartBlockMove(); });
  on("SpeedButton16", [] { block::StartBlockErase(); });
  on("SpeedButton12", [] { block::SelectZoomInTool(); });
  on("SpeedButton13", [] { block::SelectZoomOutTool(); });
  on("SpeedButton17", [] { block::CancelBlockTools(); });
  on("SpeedButton107", [this] { Panel3->move(5, 3); });
  on("SpeedButton69", [] { undo::UndoStep(); });
  on("SpeedButton70", [this] {
    ForAllSurfaces([](int s) { freetransform::MirrorSelection(s, 0); });
  });
  on("SpeedButton8", [] { if (MainHook.RepaintSheetsAndFocus) MainHook.RepaintSheetsAndFocus(); });
  on("SpeedButton63", [] { exchange::SelectionToMetafile(0); });
  on("SpeedButton18", [] { block::StartRowDelete(); });
  on("SpeedButton19", [] { block::StartRowInsert(); });
  on("SpeedButton20", [] { block::StartColumnDelete(); });
  on("SpeedButton21", [] { block::StartColumnInsert(); });
  on("SpeedButton23", [] { freeinput::BackToSelectTool(); });
  on("SpeedButton64", allFocus(&lineproc::EnvelopeLines));
  on("SpeedButton65", allFocus(&freearrange::RoundLineCorner));
  on("SpeedButton66", [this] {
    ForAllSurfaces([](int s) { if (MainHook.LockSelection) MainHook.LockSelection(s); });
    FocusActiveSheet();
  });
  on("SpeedButton6", [this] {
    ForAllSurfaces([](int s) { freeedit::GroupSelection(s); });
    FocusActiveSheet();
  });
  on(
      "SpeedButton11", [this] { ShapePropertiesButton(); },
      [] { return Hook.ShowFormatDialog || Hook.ShowPatternDialog; });
  on("SpeedButton42", tool(8, "SplineButton"), hasTool);
  on("SpeedButton43", [pointTool] {
    Call(Hook.ShowPointPalette);
    pointTool();
  }, hasTool);
  on("SpeedButton44", tool(3, "FreeRectSpeedButton"), hasTool);
  on("SpeedButton45", tool(2, "FreeLineSpeedButton"), hasTool);
  on("SpeedButton46", tool(1, "FreeLinehvSpeedButton"), hasTool);
  on("SpeedButton47", [] {
    CancelFreePartPlacement();
    Call(Hook.BeginFreeTextTool);
  }, Has(Hook.BeginFreeTextTool));
  on("SpeedButton22", [] {
    block::StartBlockToFree();
    FocusActiveSheet();
  });
  on("SpeedButton10", [] {
    // Unlike the commands run for all surfaces, this one works on the lowest-numbered surface with
    // a selection, and without one it leaves the focus where it is.
    const int s = SelectionSurface();
    if (!s) return;
    lineproc::ProcessLineEnds(s);
    FocusActiveSheet();
  });
  // The menus must already exist here, since the property takes the pointer's present value; that
  // is why they are built before the panels.
  rightMenu(b3["SpeedButton6"], PopupMenu[7]);
  rightMenu(b3["SpeedButton66"], PopupMenu[8]);
  rightMenu(b3["SpeedButton65"], PopupMenu[14]);
  rightMenu(b3["SpeedButton70"], PopupMenu[15]);
  rightMenu(b3["SpeedButton63"], PopupMenu[16]);
  rightMenu(b3["SpeedButton68"], PopupMenu[17]);
  for (const char* name :
       {"SpeedButton42", "SpeedButton43", "SpeedButton44", "SpeedButton45", "SpeedButton46", "SpeedButton47"})
    rightMenu(b3[name], PopupMenu[13]);

  // --- Panel6: alignment ---
  Panel6 = new FloatingPanel(this, "Panel6", 144, 32, 95, 63);
  DarkPanel(Panel6);
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    void (*command)(int);
  } p6[8] = {
      {"SpeedButton48", "左", "左に揃える", &freearrange::AlignSelectionLeft},
      {"SpeedButton49", "右", "右に揃える", &freearrange::AlignSelectionRight},
      {"SpeedButton50", "上", "上に揃える", &freearrange::AlignSelectionTop},
      {"SpeedButton51", "下", "下に揃える", &freearrange::AlignSelectionBottom},
      {"SpeedButton52", "→",
       "右へ整列|セレクトされている一番左側の図形の大きさでかつ、二番目との間隔で以下の同一種類の図形を整列させます。",
       &freearrange::ArrangeSameKindRight},
      {"SpeedButton53", "⇒",
       "右へ均等整列|"
       "セレクトされている一番左側の図形の大きさでかつ、一番右側の同一図形の右端の位置との間に同一図形を均等に整列させ"
       "ます。",
       &freearrange::DistributeSameKindRight},
      {"SpeedButton54", "↓",
       "下へ整列|セレクトされている一番上側の図形の大きさでかつ、二番目との間隔で以下の同一種類の図形を整列させます。",
       &freearrange::ArrangeSameKindDown},
      {"SpeedButton55", "⇓",
       "下へ均等整列|"
       "セレクトされている一番上側の図形の大きさでかつ、一番下側の同一図形の下端の位置との間に同一図形を均等に整列させ"
       "ます。",
       &freearrange::DistributeSameKindDown},
  };
  for (int k = 0; k < 8; ++k) {
    const auto& d = p6[k];
    // Four to a row: k = 5 stands at x 24, y 24. These commands leave the focus as it is, unlike
    // those wired with allFocus.
    AddButton(Panel6, d.name, d.caption, d.hint, (k % 4) * 22 + 2, (k / 4) * 22 + 2, 22, 22, all(d.command));
  }
  AddButton(Panel6, "SpeedButton56", "×", "", 2, 46, 22, 15, [this] { Panel6->hide(); });
  Panel6->hide();

  // --- Panel7: crossing shape ---
  Panel7 = new FloatingPanel(this, "Panel7", 144, 96, 117, 42);
  DarkPanel(Panel7);
  const char* crossCaptions[5] = {"●", "⌒", "⊂", "─", "│"};
  for (int k = 0; k < 5; ++k) {
    // The names run from SpeedButton57 to SpeedButton61, and the position k is itself the shape
    // number passed on, so reordering the captions would change what they do.
    const std::string name = "SpeedButton" + std::to_string(57 + k);
    AddButton(Panel7, name.c_str(), crossCaptions[k], "", 2 + 22 * k, 2, 22, 22, [this, k] { ApplyCrossPointShape(k); });
  }
  AddButton(Panel7, "SpeedButton62", "×", "", 2, 25, 22, 15, [this] { Panel7->hide(); });
  Panel7->hide();

  // --- Panel4: rotation and line width ---
  Panel4 = new FloatingPanel(this, "Panel4", 240, 32, 111, 68);
  DarkPanel(Panel4);
  const struct {
    const char* name;
    const char* caption;
    int angle;
  } rot[6] = {{"SpeedButton87", "+90°", 90}, {"SpeedButton90", "-90°", -90}, {"SpeedButton88", "+5°", 5},
              {"SpeedButton91", "-5°", -5},  {"SpeedButton89", "+1°", 1},    {"SpeedButton93", "-1°", -1}};
  for (int k = 0; k < 6; ++k) {
    const int angle = rot[k].angle;
    // Filled by columns, with plus above minus: k = 3, the -5° button, stands at x 38, y 22. The
    // table must keep its pairs in that order.
    AddButton(Panel4, rot[k].name, rot[k].caption, "", 2 + (k / 2) * 36, 2 + (k % 2) * 20, 36, 20, [this, angle] {
      ForAllSurfaces([angle](int s) { freetransform::TransformSelection(s, angle, -1, -1); });
    });
  }
  auto* label6 = new QLabel(QString::fromUtf8("－は右回り"), Panel4);
  label6->setObjectName(QStringLiteral("Label6"));
  label6->setGeometry(2, 44, 60, 14);
  AddButton(Panel4, "SpeedButton92", "×", "", 92, 44, 17, 14, [this] { Panel4->hide(); });
  Edit3 = new QLineEdit(Panel4);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  // One pixel in the panel's corner: the field serves as a place for the focus, not for typing
  // that anyone sees.
  Edit3->setGeometry(110, 67, 1, 1);
  ComboBoxEx1 = new QComboBox(Panel4);
  ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
  ComboBoxEx1->setToolTip(Hint("線幅"));
  ComboBoxEx1->setGeometry(62, 44, 28, 20);
  for (int w = 1; w <= 60; ++w) ComboBoxEx1->addItem(freedata::LineWidthCaption(w));
  // Connected after the items are added, because the first addItem selects index 0 and would count
  // as a change. The signal also comes when code changes the index, and the width is then applied
  // to the selection unless creating_ is set. Index 0 is width 1, and -1 means no item.
  connect(ComboBoxEx1, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (creating_ || index < 0) return;
    const int width = index + 1;
    exchange::SetSelectionLineWidth(width);
    app::Live.CurrentWidth = width;
    if (MainHook.ShowLineWidthIndex) MainHook.ShowLineWidthIndex(index);
    // The focus leaves the list, so that further keys do not go on changing the width.
    Edit3->setFocus();
  });
  Panel4->hide();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->hide();
  on("SpeedButton67", [this] { OpenCompanionPanel(Panel4, 111, 0); });
  on("SpeedButton9", [this] { OpenCompanionPanel(Panel6, 96, 50); });
  on("SpeedButton7", [this] { OpenCompanionPanel(Panel7, 118, 85); });

  // --- variant menus of the single-line parts ---
  auto partItem = [this](QMenu* m, const char* name, const char* caption, int part) {
    AddItem(m, name, caption, [this, part] { ChoosePart(part); });
  };
  PopupMenu[9] = NewPopup("PopupMenu9");
  partItem(PopupMenu[9], "N27UVR1", "27   不足電圧継電器", 388);
  partItem(PopupMenu[9], "N51GHGR1", "51G 地絡継電器", 386);
  partItem(PopupMenu[9], "N59OVR1", "59   過電圧継電器", 389);
  partItem(PopupMenu[9], "N67DGR1", "67   地絡方向継電器", 387);
  partItem(PopupMenu[9], "N87DfRR1", "87   比率差動継電器", 391);
  partItem(PopupMenu[9], "N79", "67P 逆電力継電器", 394);
  partItem(PopupMenu[9], "N80", "67Q 無効電力継電器", 395);
  partItem(PopupMenu[9], "N78", "91U 不足電力継電器", 393);
  partItem(PopupMenu[9], "N95L1", "95L 不足周波数継電器", 381);
  partItem(PopupMenu[9], "N95H1", "95H 過周波数継電器", 382);
  partItem(PopupMenu[9], "N90", "短絡方向継電器", 398);
  partItem(PopupMenu[9], "N75", "電力継電器", 392);
  PopupMenu[10] = NewPopup("PopupMenu10");
  partItem(PopupMenu[10], "N92", "副線", 233);
  partItem(PopupMenu[10], "N93", "　", 234);
  partItem(PopupMenu[10], "N94", "　", 237);
  partItem(PopupMenu[10], "N96", "　", 235);
  partItem(PopupMenu[10], "N114", "　", 238);
  partItem(PopupMenu[10], "N115", "　", 236);
  PopupMenu[11] = NewPopup("PopupMenu11");
  partItem(PopupMenu[11], "N116", "ケーブル端末 ", 185);
  partItem(PopupMenu[11], "N117", "　", 186);
  partItem(PopupMenu[11], "N118", "　", 187);
  partItem(PopupMenu[11], "N119", "　", 188);
  partItem(PopupMenu[11], "N120", "ケーブル両端末", 189);
  partItem(PopupMenu[11], "N122", "　", 190);
  partItem(PopupMenu[11], "N123", "　", 191);
  partItem(PopupMenu[11], "N124", "　", 192);
  partItem(PopupMenu[11], "N125", "バスダクト", 177);
  partItem(PopupMenu[11], "N126", "　", 178);
  partItem(PopupMenu[11], "N127", "　", 179);
  partItem(PopupMenu[11], "N128", "　", 180);
  QAction* n182 = AddItem(PopupMenu[11], "N182", "端末接地線は受電側");
  n182->setCheckable(true);
  // The check is taken from the flag once, when the menu is built. By the time triggered arrives
  // the action has already switched, so isChecked gives the new state.
  n182->setChecked(Ctl.CableEndGroundOnReceivingSide);
  connect(n182, &QAction::triggered, this, [n182] { Ctl.CableEndGroundOnReceivingSide = n182->isChecked(); });
  PopupMenu[12] = NewPopup("PopupMenu12");
  partItem(PopupMenu[12], "N131", "直列リアクトル", 164);
  partItem(PopupMenu[12], "N132", "　", 165);
  partItem(PopupMenu[12], "N133", "　", 166);
  partItem(PopupMenu[12], "N134", "放電コイル", 167);
  partItem(PopupMenu[12], "N135", "　", 168);
  PopupMenu[18] = NewPopup("PopupMenu18");
  // The ZCT, CT and VT buttons share this menu, so entries without a command serve as headings for
  // the three kinds.
  AddItem(PopupMenu[18], "VTHeading", "VT");
  partItem(PopupMenu[18], "VT1", "　　　↓", 257);
  partItem(PopupMenu[18], "VT2", "　　　↓", 249);
  AddItem(PopupMenu[18], "CTHeading", "CT");
  partItem(PopupMenu[18], "N86", "　　　↓", 289);
  partItem(PopupMenu[18], "N87", "　　　↓", 281);
  AddItem(PopupMenu[18], "ZCTHeading", "ZCT");
  partItem(PopupMenu[18], "N84", "　　　↓", 293);
  partItem(PopupMenu[18], "N88", "　　　↓", 285);

  // --- Panel5: single-line parts ---
  Panel5 = new FloatingPanel(this, "Panel5", 2, 184, 140, 114);
  DarkPanel(Panel5);
  Panel5->setToolTip(Hint("単結部品、マウスドラッグで移動"));
  Panel5->OnMouseMove = [] {
    freeinput::ClearSheetHint(Surfaces.CurrentSurface);
  };
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    int part;
    int menu;
  } p5[] = {
      {"SpeedButton79", "引", "引込・受電", 175, 0},
      {"SpeedButton24", "DS", "DS", 1, 0},
      {"SpeedButton25", "CB", "CB一般", 2, 0},
      {"SpeedButton26", "LB", "LBS", 3, 0},
      {"SpeedButton27", "VS", "VS GS AS OS LDS", 4, 0},
      {"SpeedButton28", "PC", "PC", 5, 0},
      {"SpeedButton32", "PF", "電力ヒューズ", 17, 0},
      {"SpeedButton30", "VCT", "VCT", 353, 0},
      {"SpeedButton31", "LA", "LA", 169, 0},
      {"SpeedButton95", "CTT", "CTT", 307, 0},
      {"SpeedButton96", "OCR", "OCR(右クリックで各種継電器)", 385, 9},
      {"SpeedButton97", "A", "電流計", 325, 0},
      {"SpeedButton98", "V", "電圧計", 333, 0},
      {"SpeedButton33", "ZCT", "ZCT\r\n右クリックで旧記号", 279, 18},
      {"SpeedButton34", "CT", "CT\r\n右クリックで旧記号", 273, 18},
      {"SpeedButton35", "VT", "VT\r\n右クリックで旧記号", 241, 18},
      {"SpeedButton99", "SC", "右クリックでSR・DC", 161, 12},
      {"SpeedButton29", "CH", "右クリックで各種ケーブル・バスダクト、接地側変更", 185, 11},
      {"SpeedButton36", "│", "右クリックで副線", 225, 10},
      {"SpeedButton37", "─", "右クリックで副線", 226, 10},
      {"SpeedButton38", "┌", "右クリックで副線", 229, 10},
      {"SpeedButton39", "┐", "右クリックで副線", 227, 10},
      {"SpeedButton40", "└", "右クリックで副線", 230, 10},
      {"SpeedButton41", "┘", "右クリックで副線", 228, 10},
  };
  n = 0;
  for (const auto& d : p5) {
    const int part = d.part;
    QToolButton* b = AddButton(Panel5, d.name, d.caption, d.hint, (n % 6) * 23 + 1, 4 + (n / 6) * 22, 23, 21,
                               [this, part] { ChoosePart(part); });
    // Menu 0 in the table means that the button has no right-click menu; other values index
    // PopupMenu, whose entries were created above.
    if (d.menu) rightMenu(b, PopupMenu[static_cast<size_t>(d.menu)]);
    ++n;
  }
  // The row below the parts: 24 parts give (24 + 5) / 6 = 4 rows and y 92, so the buttons end at
  // 113 in a panel 114 high. A 25th part would push this row out of the panel.
  const int row = 4 + ((n + 5) / 6) * 22;
  AddButton(Panel5, "SpeedButton108", "収", "引き出しに収める", 1, row, 23, 21, [this] { Panel5->move(5, 134); });
  AddButton(Panel5, "SpeedButton109", "PAS", "各種のPAS・PVS", 24, row, 23, 21, [] {
    if (PartsBoxHook.ShowPasPage) PartsBoxHook.ShowPasPage();
  });
  AddButton(Panel5, "SpeedButton80", "E+", "接地線を自動作図する", 47, row, 23, 21, [this] {
    // The draw keeps the block cursor where it was.
    const block::BlockCursorCell kept = block::BlockCursor;
    generators::DrawGroundingWires();
    block::BlockCursor = kept;
    // The menu entry and this button are switched off together once the wires are drawn, which
    // keeps them from being drawn twice. The erase button switches both on again and resets the
    // flag.
    if (MainHook.EnableGroundingWireItem) MainHook.EnableGroundingWireItem(false);
    if (QToolButton* b = Button(QStringLiteral("SpeedButton80"))) b->setEnabled(false);
    app::Live.GroundingWiresDrawn = true;
  });
  AddButton(Panel5, "SpeedButton81", "E-", "自動作図接地線を消去する", 70, row, 23, 21, [this] {
    generators::EraseGroundingWires();
    if (MainHook.EnableGroundingWireItem) MainHook.EnableGroundingWireItem(true);
    if (QToolButton* b = Button(QStringLiteral("SpeedButton80"))) {
      b->setEnabled(true);
      b->setProperty("missingCommand", false);
    }
    app::Live.GroundingWiresDrawn = false;
  });
  AddButton(Panel5, "SpeedButton86", "ゴミ", "ゴミ箱", 93, row, 23, 21, [this] { WasteBin(); });
  AddButton(Panel5, "SpeedButton100", "TR", "TR", 116, row, 23, 21, [this] {
    // Placed 3 pixels below wherever Panel5 now stands. Panel8 is created further down, which
    // works because the member is read at the click.
    Panel8->move(Panel5->x(), Panel5->y() + Panel5->height() + 3);
    Panel8->show();
    Panel8->raise();
  });

  // --- Panel8: transformers ---
  Panel8 = new FloatingPanel(this, "Panel8", 144, 144, 139, 109);
  DarkPanel(Panel8);
  const std::pair<const char*, int> p8[11] = {{"SpeedButton71", 82},  {"SpeedButton72", 81},  {"SpeedButton73", 84},
                                              {"SpeedButton74", 83},  {"SpeedButton75", 101}, {"SpeedButton76", 131},
                                              {"SpeedButton101", 98}, {"SpeedButton102", 97}, {"SpeedButton103", 100},
                                              {"SpeedButton104", 99}, {"SpeedButton105", 103}};
  for (int k = 0; k < 11; ++k) {
    const int part = p8[k].second;
    const std::string caption = std::to_string(part);
    // The caption is the part number itself, four to a row: k = 6 stands at x 70, y 28.
    AddButton(Panel8, p8[k].first, caption.c_str(), "", (k % 4) * 34 + 2, (k / 4) * 26 + 2, 34, 24,
              [this, part] { ChoosePart(part); });
  }
  AddButton(Panel8, "SpeedButton77", "", "", 70, 80, 34, 24);
  AddButton(Panel8, "SpeedButton106", "×", "", 104, 80, 34, 24, [this] { Panel8->hide(); });
  Panel8->hide();

  // The panels show while window 1 holds a file.
  Panel3->hide();
  Panel5->hide();
}

}  // namespace sheets
