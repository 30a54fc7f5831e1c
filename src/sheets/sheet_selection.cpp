/*
 * Runs the sheet panel above a window's tab bar, where the user moves, copies, deletes or picks
 * sheets for printing. PanelAMode selects the job: 0 places one sheet, 1 chooses several to move
 * or copy and 2 then asks for their destination, 3 deletes, 4 prints. Opening a panel fills the
 * file combo and the list and stores a snapshot of both in Tabs.Panel[w].Shown. OK compares that
 * snapshot with the live documents first, and either refills the panel or acts on list positions.
 * PickedTabFlags carries the chosen source sheets from mode 1 into mode 2, after the list has
 * turned to choosing a destination.
 */
#include "sheets/sheet_selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

#include "platform/font_substitution.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_move_copy.h"
#include "sheets/sheet_tabs.h"

namespace sheets {

namespace {

constexpr int kPanelWidth = 160, kPanelHeight = 240;
const char* const kToEnd = "(末尾へ移動)";
const char* const kNewFile = "(新しいファイル)";

QFont PanelFont(int px) {
  QFont f(fonts::SubstituteFamily(sjis::FromUtf8("ＭＳ Ｐゴシック")));
  f.setPixelSize(px);
  return f;
}

SheetSelectionPanel* PanelOf(int w) {
  SheetTabBar* bar = TabBar(w);
  return bar ? bar->PanelA : nullptr;
}

// Returns a reference to the live tab list, so callers that need a snapshot must copy it. An
// invalid surface or one without an open file yields the static empty vector.
const std::vector<std::string>& SheetsOf(int v) {
  static const std::vector<std::string> none;
  return ValidSurface(v) && Doc(v).FileOpen ? Doc(v).SheetTabs : none;
}

// One row of the file combo. The defaulted equality compares window, title and freshness, so a
// renamed, opened or closed drawing makes two target lists differ.
struct Target {
  int window;
  std::string title;
  bool fresh;  // "(新しいファイル)": a new drawing in that free window
  bool operator==(const Target&) const = default;
};

// The window itself comes first, so combo index 0 means "own sheets" throughout this code. Other
// open windows follow in ascending order, then at most one free window as the new file. With
// windows 1 and 3 open, 2 and 4 free and w = 3, the rows are 3, 1, 2.
std::vector<Target> TargetsOf(int w) {
  std::vector<Target> out{{w, Doc(w).Title, false}};
  int freeWindow = 0;
  for (int v = 1; v <= SurfaceCount; ++v) {
    if (v == w) continue;
    if (Doc(v).FileOpen)
      out.push_back({v, Doc(v).Title, false});
    else if (freeWindow == 0)
      freeWindow = v;
  }
  // Titles are held in Shift-JIS and go through sjis::ToUnicode for display, so this label is
  // converted to match them.
  if (freeWindow) out.push_back({freeWindow, sjis::FromUtf8(kNewFile), true});
  return out;
}

// Rebuilds the target list from the three parallel vectors that FillTargetFileList stored, so
// PanelStale can compare it directly with a new TargetsOf result.
std::vector<Target> ShownTargets(const SelectionPanelShown& s) {
  std::vector<Target> out;
  for (size_t k = 0; k < s.TargetWindows.size(); ++k)
    out.push_back({s.TargetWindows[k], s.TargetTitles[k], s.TargetOpen[k] == 0});
  return out;
}

// The "move to end" row is added to the widget but not to ListedSheets. Its row number therefore
// equals the sheet count, one past the last sheet.
void FillList(SheetSelectionPanel* p, int w, int v, bool toEnd) {
  p->ListBoxA->clear();
  for (const std::string& name : SheetsOf(v)) p->ListBoxA->addItem(sjis::ToUnicode(name));
  if (toEnd) p->ListBoxA->addItem(QString::fromUtf8(kToEnd));
  SelectionPanelShown& sh = Tabs.Panel[w].Shown;
  sh.ListedWindow = v;
  sh.ListedSheets = SheetsOf(v);
}

void PlacePanel(int w) {
  SheetTabBar* bar = TabBar(w);
  if (!bar) return;
  // Leaves a gap of 5 pixels between panel and bar: with BarTop() at 700 and a panel 240 high, the
  // panel's top is at 455.
  bar->PanelA->move(Tabs.Bar[w].PopupX, bar->BarTop() - bar->PanelA->height() - 5);
  bar->PanelA->show();
  bar->PanelA->raise();
}

void UncheckCopy(SheetSelectionPanel* p, int w) {
  p->CheckBoxA->show();
  p->CheckBoxA->setChecked(false);
  // setChecked emits toggled only when the state changes, so the flag is reset here as well, for a
  // box that was already clear.
  Tabs.Panel[w].CopyFlag = false;
}

// Modes 1, 3 and 4 list the window's own sheets for choosing several.
void OpenChoosing(int w, uint8_t mode) {
  SheetSelectionPanel* p = PanelOf(w);
  if (!p) return;
  // Set before the list is touched, because the selection handler and the delegate both read the
  // mode.
  Tabs.Panel[w].PanelAMode = mode;
  FillTargetFileList(w);
  // Sources come only from the window's own file; mode 1 enables the combo again once OK turns it
  // into mode 2.
  p->ComboBoxA->setEnabled(false);
  p->SetMultipleSelection(true);
  FillList(p, w, w, false);
  Tabs.Panel[w].Shown.SourceSheets = SheetsOf(w);
  PlacePanel(w);
  UncheckCopy(p, w);
  if (mode == 1) {
    p->LabelB->setText(QStringLiteral("移動元または複写元の選択"));
    p->LabelA->setText(QStringLiteral("移動元ファイル"));
    return;
  }
  p->LabelB->setText(mode == 3 ? QStringLiteral("削除シートの選択") : QStringLiteral("印刷シートの選択"));
  p->LabelA->setText(QStringLiteral("対象ファイル"));
  // Has to follow UncheckCopy, which shows the box again.
  p->CheckBoxA->hide();
  if (mode == 4)
    for (int i = 0; i < p->ListBoxA->count(); ++i)
      if (PrintTabChosen(w, i)) p->ListBoxA->item(i)->setSelected(true);
}

// The tabs or the open drawings changed since the panel was filled.
bool PanelStale(int w) {
  const SheetSelectionPanel* p = PanelOf(w);
  const SelectionPanelState& st = Tabs.Panel[w];
  const SelectionPanelShown& sh = st.Shown;
  // Order and names both count: swapping two tabs or renaming one makes the panel stale, even if
  // the number of sheets is unchanged.
  if (ShownTargets(sh) != TargetsOf(w) || sh.SourceSheets != SheetsOf(w)) return true;
  if (sh.ListedSheets != SheetsOf(sh.ListedWindow)) return true;
  // The combo's current row must still map to the window whose sheets the list shows; otherwise a
  // chosen position would be applied to another file.
  const int item = p ? p->ComboBoxA->currentIndex() : 0;
  return item < 0 || item >= static_cast<int>(st.TargetWindowMap.size()) ||
         st.TargetWindowMap[static_cast<size_t>(item)] != sh.ListedWindow;
}

// Fills the panel again in the mode it was opened in, where it stands.
void RefreshPanel(int w) {
  SheetSelectionPanel* p = PanelOf(w);
  if (!p) return;
  const QPoint at = p->pos();
  const uint8_t mode = Tabs.Panel[w].PanelAMode;
  if (mode == 0)
    TabMenu2Click(w);
  else
    OpenChoosing(w, mode == 2 ? 1 : mode);
  // Opening places the panel at the tab bar; this puts it back where the user had moved it.
  p->move(at);
  plat::Beep();
}

void HidePanel(SheetSelectionPanel* p) {
  p->ListBoxA->clear();
  p->hide();
}

// All windows share one set of print flags, and PrintTabOwner tells whose they are. Marking a
// sheet in another window first drops the previous owner's marks.
void SetPrintFlag(int w, int i) {
  if (Tabs.PrintTabOwner != w) {
    Tabs.PrintTabFlags.fill(0);
    Tabs.PrintTabOwner = w;
  }
  if (i >= 0 && i < kMaxSheets) Tabs.PrintTabFlags[static_cast<size_t>(i)] = 1;
}

// ListBoxA draws its items itself: chosen sheets carry a dot.
class DotDelegate : public QStyledItemDelegate {
 public:
  DotDelegate(int w, QObject* parent) : QStyledItemDelegate(parent), w_(w) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, option.palette.color(QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(PanelFont(12));
    painter->drawText(QRect(r.left() + 12, r.top(), r.width() - 12, r.height()), Qt::AlignLeft | Qt::AlignTop,
                      index.data().toString());
    auto dot = [&](QColor c) {
      painter->setPen(c);
      painter->setBrush(c);
      painter->drawEllipse(QRect(r.left() + 2, r.top() + 2, 7, 7));
    };
    const SelectionPanelState& st = Tabs.Panel[w_];
    // Blue marks a destination in modes 0 and 2; red marks a sheet chosen as a source, for
    // deletion or for printing.
    if (option.state & QStyle::State_Selected) dot(st.PanelAMode == 0 || st.PanelAMode == 2 ? Qt::blue : Qt::red);
    const SheetSelectionPanel* p = PanelOf(w_);
    const int row = index.row();
    // Keeps picked source sheets red while the own file is listed, painting over a blue dot on the
    // same row. The ListedSheets bound leaves out the "move to end" row: with 3 sheets that is row
    // 3.
    if (p && p->ComboBoxA->currentIndex() == 0 && row < static_cast<int>(st.Shown.ListedSheets.size()) &&
        row < kMaxSheets && Tabs.Bar[w_].PickedTabFlags[static_cast<size_t>(row)])
      dot(Qt::red);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Fixed rows of 12 pixels let the frameless list, 108 high, show exactly 9.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 12);
  }

 private:
  const int w_;
};

}  // namespace

// --- The panel -------------------------------------------------------------------

SheetSelectionPanel::SheetSelectionPanel(int w, QWidget* parent)
    : MovablePanel(parent, "PanelA", kPanelWidth, kPanelHeight), w_(w) {
  LabelA = new QLabel(this);
  LabelA->setObjectName(QStringLiteral("LabelA"));
  LabelA->setGeometry(8, 8, 145, 14);
  ComboBoxA = new QComboBox(this);
  ComboBoxA->setObjectName(QStringLiteral("ComboBoxA"));
  ComboBoxA->setGeometry(8, 24, 145, 20);
  ComboBoxA->setMaxVisibleItems(4);
  // activated fires on user choice only, so setCurrentIndex in FillTargetFileList does not refill
  // the list through ComboBoxASelect.
  connect(ComboBoxA, &QComboBox::activated, this, [w](int item) { ComboBoxASelect(w, item); });
  LabelB = new QLabel(this);
  LabelB->setObjectName(QStringLiteral("LabelB"));
  LabelB->setGeometry(8, 56, 145, 14);
  ListBoxA = new PressList(this);
  ListBoxA->setObjectName(QStringLiteral("ListBoxA"));
  ListBoxA->setGeometry(8, 72, 145, 108);
  ListBoxA->setFrameShape(QFrame::NoFrame);
  ListBoxA->setUniformItemSizes(true);
  ListBoxA->setItemDelegate(new DotDelegate(w, ListBoxA));
  ListBoxA->OnMouseDown = [w] { ListBoxAMouseDown(w); };
  connect(ListBoxA, &QListWidget::itemSelectionChanged, this, [w] {
    // While the list holds the window's own sheets for choosing, the
    // picked flags follow its selection.
    const SheetSelectionPanel* p = PanelOf(w);
    const uint8_t mode = Tabs.Panel[w].PanelAMode;
    // Modes 0 and 2 are left out because there the selection is a destination; following it would
    // overwrite the sources picked in mode 1.
    if (!p || (mode != 1 && mode != 3 && mode != 4) || p->ComboBoxA->currentIndex() != 0) return;
    const int n = std::min(p->ListBoxA->count(), kMaxSheets);
    for (int i = 0; i < n; ++i) Tabs.Bar[w].PickedTabFlags[static_cast<size_t>(i)] = p->ListBoxA->item(i)->isSelected();
  });
  CheckBoxA = new QCheckBox(QStringLiteral("コピーを作成する"), this);
  CheckBoxA->setObjectName(QStringLiteral("CheckBoxA"));
  CheckBoxA->setGeometry(8, 192, 113, 17);
  connect(CheckBoxA, &QCheckBox::toggled, this, [w] { CheckBoxAClick(w); });
  SpeedButtonA = new QToolButton(this);
  SpeedButtonA->setObjectName(QStringLiteral("SpeedButtonA"));
  SpeedButtonA->setText(QStringLiteral("OK"));
  SpeedButtonA->setGeometry(40, 216, 57, 22);
  connect(SpeedButtonA, &QToolButton::clicked, this, [w] { SpeedButtonAClick(w); });
  SpeedButtonB = new QToolButton(this);
  SpeedButtonB->setObjectName(QStringLiteral("SpeedButtonB"));
  SpeedButtonB->setText(QStringLiteral("キャンセル"));
  SpeedButtonB->setGeometry(97, 216, 57, 22);
  connect(SpeedButtonB, &QToolButton::clicked, this, [w] { SpeedButtonBClick(w); });
  for (QWidget* c : findChildren<QWidget*>()) c->setFont(PanelFont(12));
  // Comes after the loop, which would otherwise set this button back to 12 pixels.
  SpeedButtonB->setFont(PanelFont(11));
}

bool SheetSelectionPanel::MultipleSelection() const {
  return ListBoxA->selectionMode() != QAbstractItemView::SingleSelection;
}

// Clears the selection before switching, so rows chosen in one mode do not carry over into the
// other. Nothing happens when the mode already matches.
void SheetSelectionPanel::SetMultipleSelection(bool on) {
  if (on == MultipleSelection()) return;
  ListBoxA->clearSelection();
  ListBoxA->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Single selection returns -1 when no row is selected. Otherwise the current row is used, and a
// list without one gives 0, the first position.
int SheetSelectionPanel::ChosenPosition() const {
  if (!MultipleSelection()) {
    const QList<QListWidgetItem*> sel = ListBoxA->selectedItems();
    return sel.isEmpty() ? -1 : ListBoxA->row(sel.front());
  }
  return std::max(0, ListBoxA->currentRow());
}

// --- Opening ----------------------------------------------------------------------

void FillTargetFileList(int w) {
  SheetSelectionPanel* p = PanelOf(w);
  if (!p) return;
  // Opening or refreshing in whatever mode starts with no picked sheets.
  Tabs.Bar[w].PickedTabFlags.fill(0);
  SelectionPanelState& st = Tabs.Panel[w];
  const std::vector<Target> targets = TargetsOf(w);
  p->ComboBoxA->clear();
  st.TargetWindowMap.clear();
  st.Shown.TargetWindows.clear();
  st.Shown.TargetTitles.clear();
  st.Shown.TargetOpen.clear();
  for (const Target& t : targets) {
    p->ComboBoxA->addItem(sjis::ToUnicode(t.title));
    // TargetWindowMap runs parallel to the combo rows and turns a row into a window number.
    st.TargetWindowMap.push_back(t.window);
    st.Shown.TargetWindows.push_back(t.window);
    st.Shown.TargetTitles.push_back(t.title);
    st.Shown.TargetOpen.push_back(t.fresh ? 0 : 1);
  }
  p->ComboBoxA->setCurrentIndex(0);
}

void TabMenu2Click(int w) {
  SheetSelectionPanel* p = PanelOf(w);
  if (!p) return;
  Tabs.Panel[w].PanelAMode = 0;
  FillTargetFileList(w);
  p->ComboBoxA->setEnabled(true);
  PlacePanel(w);
  p->SetMultipleSelection(false);
  FillList(p, w, w, true);
  Tabs.Panel[w].Shown.SourceSheets = SheetsOf(w);
  UncheckCopy(p, w);
  p->LabelB->setText(QStringLiteral("移動先または複写先の指定"));
  p->LabelA->setText(QStringLiteral("移動先ファイル"));
}

void TabMenu5Click(int w) { OpenChoosing(w, 1); }
void TabMenu6Click(int w) { OpenChoosing(w, 3); }
void N186Click(int w) { OpenChoosing(w, 4); }

// --- Controls ----------------------------------------------------------------------

void CheckBoxAClick(int w) {
  if (SheetSelectionPanel* p = PanelOf(w)) Tabs.Panel[w].CopyFlag = p->CheckBoxA->isChecked();
}

void ComboBoxASelect(int w, int item) {
  SheetSelectionPanel* p = PanelOf(w);
  const SelectionPanelState& st = Tabs.Panel[w];
  if (!p || item < 0 || item >= static_cast<int>(st.TargetWindowMap.size())) return;
  // From here on ChosenPosition reads the current row instead of the selection, so a newly listed
  // file defaults to position 0.
  p->SetMultipleSelection(true);
  const int v = st.TargetWindowMap[static_cast<size_t>(item)];
  // A new or empty file has no sheets to place before or after, so it gets no "move to end" row.
  const bool toEnd = (st.PanelAMode == 0 || st.PanelAMode == 2) && !SheetsOf(v).empty();
  FillList(p, w, v, toEnd);
}

void ListBoxAMouseDown(int w) {
  SheetSelectionPanel* p = PanelOf(w);
  const uint8_t mode = Tabs.Panel[w].PanelAMode;
  if (!p || (mode != 1 && mode != 3 && mode != 4)) return;
  const int i = p->ListBoxA->currentRow();
  if (i < 0 || i >= kMaxSheets || !p->ListBoxA->item(i)->isSelected()) return;
  Tabs.Bar[w].PickedTabFlags[static_cast<size_t>(i)] = 1;
  // Marks the sheet for printing at the press itself; OK later rewrites the whole set from the
  // selection.
  if (mode == 4) SetPrintFlag(w, i);
}

void SpeedButtonBClick(int w) {
  if (SheetSelectionPanel* p = PanelOf(w)) HidePanel(p);
}

void SpeedButtonAClick(int w) {
  SheetSelectionPanel* p = PanelOf(w);
  if (!p) return;
  SelectionPanelState& st = Tabs.Panel[w];
  // The list counts positions of the sheets it showed; after a change of the
  // tabs those positions name other sheets.
  if (PanelStale(w)) {
    RefreshPanel(w);
    return;
  }
  const int item = std::max(0, p->ComboBoxA->currentIndex());
  const int t = item < static_cast<int>(st.TargetWindowMap.size()) ? st.TargetWindowMap[static_cast<size_t>(item)] : w;
  switch (st.PanelAMode) {
    case 0: {
      const MoveCopyResult r = MoveOrCopyOneSheet(w, t, st.CopyFlag, p->ChosenPosition());
      if (r == MoveCopyResult::Done || r == MoveCopyResult::NoPosition) HidePanel(p);
      break;
    }
    case 1:
      // Switched before the selection is cleared below, since in mode 1 the selection handler
      // would wipe the picked flags along with it.
      st.PanelAMode = 2;
      p->ComboBoxA->setEnabled(true);
      if (p->ListBoxA->count() == 0) {
        p->hide();
        break;
      }
      p->LabelB->setText(QStringLiteral("移動先または複写先の指定"));
      p->LabelA->setText(QStringLiteral("移動先ファイル"));
      p->ListBoxA->addItem(QString::fromUtf8(kToEnd));
      p->SetMultipleSelection(false);
      p->ListBoxA->viewport()->update();
      break;
    case 2: {
      std::vector<int> picked;
      // Counts the window's own sheets rather than the list rows, because the list may now show
      // another file. The picked positions come out in ascending order.
      const int n = std::min(static_cast<int>(st.Shown.SourceSheets.size()), kMaxSheets);
      for (int i = 0; i < n; ++i)
        if (Tabs.Bar[w].PickedTabFlags[static_cast<size_t>(i)]) picked.push_back(i);
      const MoveCopyResult r = MoveOrCopyPickedSheets(w, t, st.CopyFlag, p->ChosenPosition(), picked);
      // Without a position the panel stays open when the target is the window itself, and closes
      // for another file.
      if (r == MoveCopyResult::Done || (r == MoveCopyResult::NoPosition && t != w)) HidePanel(p);
      break;
    }
    case 3: DeletePickedSheets(w); break;
    case 4: {
      // Clearing first leaves no old marks beyond the n rows copied below.
      Tabs.PrintTabFlags.fill(0);
      Tabs.PrintTabOwner = w;
      const int n = std::min(SheetTabCount(w), std::min(p->ListBoxA->count(), kMaxSheets));
      for (int i = 0; i < n; ++i) Tabs.PrintTabFlags[static_cast<size_t>(i)] = p->ListBoxA->item(i)->isSelected();
      HidePanel(p);
      break;
    }
    default: break;
  }
}

void DeletePickedSheets(int w) {
  SheetSelectionPanel* p = PanelOf(w);
  if (!p) return;
  const int n = SheetTabCount(w);
  std::vector<int> chosen;
  for (int i = 0; i < n && i < p->ListBoxA->count(); ++i)
    if (p->ListBoxA->item(i)->isSelected()) chosen.push_back(i);
  // At least one sheet has to remain, so choosing every tab is refused before the confirmation.
  if (static_cast<int>(chosen.size()) == n) {
    plat::MessageBox(QStringLiteral("全シートを削除することはできません。"));
    HidePanel(p);
    return;
  }
  if (plat::MessageBox(QStringLiteral("選択したシートを削除します。削除すると元に戻すことはできません。\r\n\r\n    削除する場合は "
                                      "[はい(Y)]ボタン\r\n    削除しない場合は [いいえ]ボタン"),
                       plat::MbButtons::YesNo) != plat::MbAnswer::Yes) {
    HidePanel(p);
    return;
  }
  SurfaceDocument& d = Doc(w);
  // If storing the current sheet fails, the deletion stops here with all tabs still in place.
  if (!StoreSheet(w, d.SheetTabIndex)) {
    HidePanel(p);
    return;
  }
  // Names and work files are looked up by position, so this pass has to finish before erasing
  // shifts the tabs.
  for (int i : chosen) {
    const std::string name = SheetTabName(w, i);
    QFile::remove(SheetWorkFile(w, i));
    ListDeletedSheetImages(w, name);
  }
  // Erases from the back so the remaining positions stay valid. For A B C D E with 1 and 3 chosen,
  // D goes first, then B, leaving A C E; from the front, the second erase would hit E.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) d.SheetTabs.erase(d.SheetTabs.begin() + *it);
  d.SheetCount = SheetTabCount(w);
  // The old index may point at a deleted or shifted tab, so the first remaining sheet becomes
  // current and is loaded below.
  d.SheetTabIndex = 0;
  RefreshSheetTabs(w);
  LoadSheet(w, 0, true);
  HidePanel(p);
  d.Modified = true;
  ClearTabSelection();
}

// Windows are numbered from 1. Only visibility changes here: unlike HidePanel, the list contents
// stay.
void HideSheetSelectionPanels() {
  for (int w = 1; w <= SurfaceCount; ++w)
    if (SheetSelectionPanel* p = PanelOf(w)) p->hide();
}

}  // namespace sheets
