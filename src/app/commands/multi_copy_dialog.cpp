/*
 * One modal dialog whose layout and action follow the mode number in Commands, which the caller
 * sets first. The constructor creates the widgets for all modes and hides them; the first show
 * event runs FormShow, which places those the mode needs. Count, spacing and direction of a
 * multi-copy go into Commands as the user changes them, and OKBtnClick reads them back from there.
 * OK acts on the current surface, except for the update notice, whose choice is returned as the
 * dialog result. Two free functions hold the arithmetic for copy positions and table edges.
 */
#include "app/commands/multi_copy_dialog.h"

#include "block/block_hooks.h"
#include "model/command_state.h"
#include "app/window/not_available.h"
#include "app/settings/setting_switches.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "platform/message_box.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "undo/undo_services.h"
#include "tables/table_sizes.h"
#include "tables/table_structure.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_move.h"
#include "free/render/element_render.h"
#include "free/select/window_select.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// The text read as an integer, or the fallback when it is not one.
int IntOr(const QString& text, int fallback) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : fallback;
}

// An up-down pair beside an edit: changes the number in the edit, not below 0.
QWidget* MakeUpDown(QWidget* parent, QLineEdit* edit) {
  auto* w = new QWidget(parent);
  auto* lay = new QVBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (int step : {1, -1}) {
    auto* b = new QToolButton(w);
    b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setFixedSize(16, 11);
    lay->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, edit, [edit, step] {
      edit->setText(QString::number(std::max(0, IntOr(edit->text(), 0) + step)));
    });
  }
  w->resize(16, 22);
  return w;
}

// The one selected element of a surface, or 0.
int SingleSelected(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return 0;
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i)
    if (st.At(s, i).State == 1) return i;
  return 0;
}

void Place(QWidget* w, int left, int top) {
  w->move(left, top);
  w->show();
}

}  // namespace

// Steps from the leading edge of one copy to that of the next by the box size plus the spacing
// percentage of it. For a box from 0 to 200 across, spacing 50, origin 0 and zoom 10, the left
// edges are 300 and 600, which gives the points 30 and 60.
std::vector<QPoint> MultiCopyTargets(int minX, int minY, int maxX, int maxY, int count, int spacing, int direction,
                                     int originX, int originY, int zoom) {
  std::vector<QPoint> out;
  // The divisor must be positive; otherwise the list is empty and nothing is copied.
  if (zoom <= 0) return out;
  long long width = static_cast<long long>(maxX) - minX;
  long long height = static_cast<long long>(maxY) - minY;
  if (width == 0) width = height / 10;
  if (height == 0) height = width / 10;
  long long baseX = minX, baseY = minY;
  for (int k = 0; k < count; ++k) {
    if (direction == 0) {
      const long long newX = baseX + width + width * spacing / 100;
      out.emplace_back(static_cast<int>((newX - originX) / zoom), static_cast<int>((static_cast<long long>(minY) - originY) / zoom));
      // The running edge stays in undivided units so that rounding doesn't add up. A width of 25
      // at zoom 10 gives 2, 5, 7 instead of 2, 4, 6.
      baseX = newX;
    } else {
      const long long newY = baseY + height + height * spacing / 100;
      out.emplace_back(static_cast<int>((static_cast<long long>(minX) - originX) / zoom), static_cast<int>((newY - originY) / zoom));
      baseY = newY;
    }
  }
  return out;
}

// Edges are rewritten in place. With edges 0, 10, 20, 30, 40, the range (1, 2) and size 15, the
// shrink is 20 - 30 = -10; the edges become 0, 10, 25, 40, 50 and the result is -10, a growth.
long long ResizeTableRanges(std::vector<int>& edges, const std::vector<std::pair<int, int>>& ranges, int newSize) {
  long long total = 0;
  const int count = static_cast<int>(edges.size()) - 1;  // columns or rows
  int used = 0;
  for (const auto& [start, end] : ranges) {
    // Only the first 100 ranges are handled, and those skipped below count toward that number.
    if (++used > 100) break;
    // A reversed range or one reaching past the last column or row is skipped whole. Empty edges
    // make count -1, so no range passes.
    if (start < 0 || end < start || end + 1 > count) continue;
    // Taken before the edges change, since it needs the old extent. A range given twice yields 0
    // the second time and moves nothing.
    const long long shrink = static_cast<long long>(edges[static_cast<size_t>(end + 1)]) - edges[static_cast<size_t>(start)] -
                             static_cast<long long>(newSize) * (end - start + 1);
    // Runs upward because each edge is built on the one just set. Edge end + 1 is thereby final,
    // so the shift of the rest starts at end + 2.
    for (int i = start; i <= end; ++i) edges[static_cast<size_t>(i + 1)] = edges[static_cast<size_t>(i)] + newSize;
    for (int k = end + 2; k <= count; ++k) edges[static_cast<size_t>(k)] = static_cast<int>(edges[static_cast<size_t>(k)] - shrink);
    total += shrink;
  }
  return total;
}

TMultiCopyDlg::TMultiCopyDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MultiCopyDlg"));
  setModal(true);
  mode_ = Commands.MultiCopyDialogMode;
  Label1 = new QLabel(Utf("複写の個数"), this);
  Label2 = new QLabel(Utf("間隔（％）"), this);
  Label2->setToolTip(Utf("０％は密着、100％は図形の幅（高さ）"));
  Label3 = new QLabel(Utf("0%は密着"), this);
  Label4 = new QLabel(this);
  Label6 = new QLabel(this);
  RadioGroup2 = new QGroupBox(Utf("挿入"), this);
  auto* rg2 = new QVBoxLayout(RadioGroup2);
  auto* rg2Group = new QButtonGroup(RadioGroup2);
  // The order of these four items is fixed: OKBtnClick looks up its command arguments by their
  // position.
  for (const char* c : {"右方向にシフト", "下方向にシフト", "行全体", "列全体"}) {
    auto* r = new QRadioButton(Utf(c), RadioGroup2);
    rg2->addWidget(r);
    rg2Group->addButton(r);
    RadioGroup2Items.push_back(r);
  }
  Panel1 = new QWidget(this);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  Image1 = new QLabel(Panel1);
  Label5 = new QLabel(Panel1);
  GroupBox1 = new QGroupBox(Utf("複写の方向"), this);
  auto* g1 = new QVBoxLayout(GroupBox1);
  RadioButton1 = new QRadioButton(Utf("横"), GroupBox1);
  RadioButton2 = new QRadioButton(Utf("縦"), GroupBox1);
  RadioButton1->setChecked(true);
  g1->addWidget(RadioButton1);
  g1->addWidget(RadioButton2);
  Edit1 = new QLineEdit(QStringLiteral("1"), this);
  Edit2 = new QLineEdit(QStringLiteral("0"), this);
  Edit2->setToolTip(Label2->toolTip());
  UpDown1 = MakeUpDown(this, Edit1);
  UpDown2 = MakeUpDown(this, Edit2);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  CancelBtn = new QPushButton(Utf("キャンセル"), this);
  RadioGroup1 = new QGroupBox(this);
  auto* rg1 = new QVBoxLayout(RadioGroup1);
  RadioButton3 = new QRadioButton(Utf("今起動したKORVAL2を終了し新しいバージョンのKORVAL2をダウンロードする"), RadioGroup1);
  RadioButton4 = new QRadioButton(Utf("このままKORVAL2の起動を続けるがホームページを参照する"), RadioGroup1);
  RadioButton5 = new QRadioButton(Utf("このままKORVAL2の起動を続ける"), RadioGroup1);
  RadioButton3->setChecked(true);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5}) rg1->addWidget(r);
  // Everything starts hidden, so a mode shows only what FormShow places for it.
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label6, RadioGroup2, Panel1,
                                                    GroupBox1, Edit1, Edit2, UpDown1, UpDown2, OKBtn, CancelBtn, RadioGroup1})
    w->hide();
  // These two sit inside Panel1, so they stay out of sight until the panel is shown.
  Label5->show();
  Image1->show();

  // clicked comes from the user and not from setChecked, so preselecting a button in FormShow
  // doesn't write the direction. It stays in Commands and is offered again at the next opening.
  connect(RadioButton1, &QRadioButton::clicked, this, [] { Commands.MultiCopyDirection = 0; });
  connect(RadioButton2, &QRadioButton::clicked, this, [] { Commands.MultiCopyDirection = 1; });
  connect(Edit1, &QLineEdit::textChanged, this, &TMultiCopyDlg::Edit1Change);
  connect(Edit2, &QLineEdit::textChanged, this, &TMultiCopyDlg::Edit2Change);
  connect(OKBtn, &QPushButton::clicked, this, &TMultiCopyDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TMultiCopyDlg::CancelBtnClick);
  OKBtn->setDefault(true);
}

void TMultiCopyDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The flag is set before the call because FormShow changes a window flag and shows the dialog
  // again, which brings another show event. Without it the layout would be entered again and the
  // edits reset.
  if (!laidOut_) {
    laidOut_ = true;
    FormShow();
  }
}

void TMultiCopyDlg::FormShow() {
  mode_ = Commands.MultiCopyDialogMode;
  switch (mode_) {
    case 0: {
      setWindowTitle(Utf("お知らせ"));
      setFixedSize(555, 398);
      Panel1->setGeometry(0, 0, 555, 57);
      Panel1->show();
      QPixmap icon(33, 33);
      icon.fill(QColor(0, 90, 170));
      Image1->setPixmap(icon);
      Image1->setGeometry(12, 12, 33, 33);
      Label5->setText(Utf("KORVAL2からのお知らせ"));
      QFont f = Label5->font();
      f.setBold(true);
      f.setPointSize(f.pointSize() + 2);
      Label5->setFont(f);
      Label5->setGeometry(56, 12, 480, 33);
      Label4->setText(Utf("★最新のバージョン") + Commands.NewestVersionText + Utf("がWebSiteにあります。現在のバージョンは") +
                      QStringLiteral("3.00") + Utf("です。") + QStringLiteral("\r\n\r\n") +
                      Utf("★ＰＣ上のKORVAL2のバージョンがWebSiteより低い場合、３回の起動毎にこの情報欄が表示されます。") +
                      QStringLiteral("\r\n\r\n") +
                      Utf("★今実施しなくても[HELP]の[KORVAL2 UpDate版Download]よりいつでも最新版がダウンロードできます。"));
      Label4->setWordWrap(true);
      Label4->setGeometry(8, 70, 529, 89);
      Label4->show();
      RadioGroup1->setGeometry(8, 158, 529, 83);
      RadioGroup1->show();
      // The notice from the web site is plain text, never markup.
      Label6->setTextFormat(Qt::PlainText);
      Label6->setText(Commands.NoticeText);
      Label6->setWordWrap(true);
      Label6->setGeometry(8, 251, 529, 60);
      QPalette p = Label6->palette();
      static const QColor kNotice[4] = {Qt::black, Qt::blue, Qt::red, Qt::magenta};
      // Codes outside 0 to 3 would index past the table, so they leave the label's normal text
      // colour.
      if (Commands.NoticeColorCode >= 0 && Commands.NoticeColorCode <= 3)
        p.setColor(QPalette::WindowText, kNotice[Commands.NoticeColorCode]);
      Label6->setPalette(p);
      Label6->show();
      OKBtn->setGeometry(465, 327, 80, 42);
      OKBtn->show();
      setWindowFlag(Qt::WindowStaysOnTopHint, true);
      show();
      break;
    }
    case 1:
      setWindowTitle(Utf("マルチコピー設定"));
      setFixedSize(156, 240);
      GroupBox1->setGeometry(18, 12, 120, 64);
      GroupBox1->show();
      Label1->setText(Utf("複写の個数"));
      Place(Label1, 18, 85);
      Place(Label2, 18, 117);
      Label3->setText(Utf("間隔0%は密着\r\n100%は幅高さの間隔"));
      Label3->adjustSize();
      Place(Label3, 18, 136);
      // Each opening starts with one copy, touching.
      Commands.MultiCopyCount = 1;
      Commands.MultiCopySpacing = 0;
      Edit1->setText(QStringLiteral("1"));
      Edit2->setText(QStringLiteral("0"));
      Edit1->setGeometry(83, 81, 36, 22);
      Edit1->show();
      Edit2->setGeometry(83, 114, 36, 22);
      Edit2->show();
      Place(UpDown1, 119, 81);
      Place(UpDown2, 119, 114);
      OKBtn->setGeometry(16, 176, 64, 26);
      OKBtn->show();
      CancelBtn->setGeometry(80, 176, 64, 26);
      CancelBtn->show();
      if (Commands.MultiCopyDirection == 1) RadioButton2->setChecked(true);
      else RadioButton1->setChecked(true);
      break;
    case 3:
    case 4: {
      setWindowTitle(mode_ == 3 ? Utf("列幅設定") : Utf("行の高さ設定"));
      setFixedSize(140, 90);
      Label1->setText(mode_ == 3 ? Utf("列の幅") : Utf("行の高さ"));
      Label1->adjustSize();
      Place(Label1, 10, 13);
      {
        // Blocked so that filling in the present size doesn't run the limit check of Edit1Change,
        // which could put up a message box while the dialog is opening.
        QSignalBlocker block(Edit1);
        Edit1->clear();
        const double size = tables::SelectedTableSize(sheets::Surfaces.CurrentSurface, mode_);
        // 99999999.0 stands for no size to show. The edit then stays empty, and OK with an empty
        // edit leaves the table as it is.
        if (size != 99999999.0) Edit1->setText(QString::asprintf("%3.2f", size));
      }
      Edit1->setGeometry(65, 8, 50, 22);
      Edit1->show();
      OKBtn->setGeometry(2, 36, 64, 26);
      OKBtn->show();
      CancelBtn->setGeometry(66, 36, 64, 26);
      CancelBtn->show();
      Edit1->setFocus();
      break;
    }
    case 5:
    case 6: {
      setWindowTitle(mode_ == 5 ? Utf("セルの挿入") : Utf("セルの削除"));
      setFixedSize(140, 162);
      RadioGroup2->setTitle(mode_ == 5 ? Utf("挿入") : Utf("削除"));
      // Deletion changes only the wording of the first two items; their positions keep the same
      // meaning for OKBtnClick.
      RadioGroup2Items[0]->setText(mode_ == 5 ? Utf("右方向にシフト") : Utf("左方向にシフト"));
      RadioGroup2Items[1]->setText(mode_ == 5 ? Utf("下方向にシフト") : Utf("上方向にシフト"));
      RadioGroup2->setGeometry(5, 10, 130, 92);
      RadioGroup2->show();
      OKBtn->setGeometry(2, 108, 64, 26);
      OKBtn->show();
      CancelBtn->setGeometry(66, 108, 64, 26);
      CancelBtn->show();
      break;
    }
    default: break;
  }
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Changing a window flag can hide a window in Qt, hence the second show.
  if (!isVisible()) show();
}

void TMultiCopyDlg::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  // Table modes keep the dialog 10 right of and 25 below the anchor, put back at each repaint. A
  // null QPoint is (0, 0), so that anchor means no placement.
  if (mode_ >= 3 && mode_ <= 6 && !Commands.DialogAnchor.isNull()) {
    const QPoint target = Commands.DialogAnchor + QPoint(10, 25);
    // Moves only when the position differs, so a repaint at the right place causes no further
    // move.
    if (pos() != target) move(target);
  }
}

void TMultiCopyDlg::Edit1Change() {
  const QString t = Edit1->text();
  if (mode_ == 1) {
    // Unreadable or empty text counts as one copy. A typed 0 is kept and gives no copies.
    Commands.MultiCopyCount = IntOr(t, 1);
    if (Commands.MultiCopyCount > 100) {
      Commands.MultiCopyCount = 100;
      // Calls this handler again with 100, which passes the check and ends there.
      Edit1->setText(QStringLiteral("100"));
    }
  } else if (mode_ == 3 || mode_ == 4) {
    const double limit = mode_ == 3 ? 255 : 800;
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (ok && v > limit) {
      plat::MessageBox(mode_ == 3 ? Utf("セル幅は0～255です") : Utf("セルの高さは0～800です"), plat::MbButtons::Ok,
                       plat::MbIcon::Warning);
      // The clearing also comes back here, but an empty text triggers neither message.
      Edit1->clear();
    } else if (!t.isEmpty() && !ok && t != QStringLiteral("-") && t != QStringLiteral(".")) {
      plat::MessageBox(Utf("不正な入力です"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    }
  }
}

void TMultiCopyDlg::Edit2Change() {
  if (mode_ == 1) Commands.MultiCopySpacing = IntOr(Edit2->text(), 0);
}

void TMultiCopyDlg::OKBtnClick() {
  switch (mode_) {
    case 0: {
      // The results 1, 2 and 3 are what exec returns to ShowUpdateNotice. done closes the dialog,
      // so this case returns before the common accept.
      if (RadioButton3->isChecked()) done(1);
      else if (RadioButton4->isChecked()) done(2);
      else done(3);
      return;
    }
    case 1: {
      const int w = sheets::Surfaces.CurrentSurface;
      // A break, here or for a missing selection box below, still reaches accept: the dialog
      // closes without copying.
      if (!sheets::ValidSurface(w)) break;
      sheets::Doc(w).SheetChanged = true;
      int minX = 100000000, minY = 100000000, maxX = 0, maxY = 0;
      if (!freeedit::SelectionBox(w, minX, minY, maxX, maxY)) break;
      const int selected = freeselect::SelectedElementCount(w);
      // 0 when several elements are selected, which skips the special handling of a single element
      // before and after the copying.
      const int single = selected == 1 ? SingleSelected(w) : 0;
      if (selected == 1 && single > 0) freerender::DrawFreeElement(w, single, 10, 0);
      // Raised only around the copy loop; it must be lowered again before the selection is
      // cleared.
      Commands.MultiCopyFlag = 1;
      // Each copy is shifted by its target minus the previous one, from the selection's corner.
      freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
      // Source and target are the same surface, so the copies stay in the window of the original.
      mv.SourceSurface = mv.TargetSurface = w;
      mv.FromX = minX;
      mv.FromY = minY;
      const sheets::SheetView& v = sheets::View(w);
      // With the opening values of one copy and 0 spacing the list has one point, the place
      // directly beside or below the selection.
      for (const QPoint& p : MultiCopyTargets(minX, minY, maxX, maxY, Commands.MultiCopyCount, Commands.MultiCopySpacing,
                                              Commands.MultiCopyDirection, v.OriginX, v.OriginY, v.ZoomDivisor))
        freeedit::MoveCopySelection(w, p.x(), p.y());
      Commands.MultiCopyFlag = 0;
      if (single > 0) {
        freedata::FreeDataStore.At(w, single).State = 0;
        freeedit::Edit.LastPickedElement = 0;
      }
      freeedit::ClearSelection(w);
      break;
    }
    case 3:
    case 4: {
      // Commands is set to 99 as on cancel, while the work below goes on with mode_, the dialog's
      // own copy.
      Commands.MultiCopyDialogMode = 99;
      if (!Edit1->text().isEmpty()) {
        bool ok = false;
        const double v = Edit1->text().trimmed().toDouble(&ok);
        if (ok) {
          // Scales the typed number to the table's whole units: 10 becomes 2570 as a width and 450
          // as a height. A minus sign is dropped, and text that isn't a number never gets here.
          const int size = static_cast<int>(std::abs(std::nearbyint(v * (mode_ == 3 ? 257 : 45))));
          tables::ResizeSelectedTable(sheets::Surfaces.CurrentSurface, mode_, size);
          RepaintSurface(sheets::Surfaces.CurrentSurface);
        }
      }
      break;
    }
    case 5:
    case 6: {
      // The dialog's choices: the direction (4 columns, 11 rows) and the band.
      void (*command)(int, int) = mode_ == 5 ? tables::InsertTableCells : tables::DeleteTableCells;
      // Read in pairs by item position: the third item, the whole row, gives 11 with argument 4,
      // and the fourth gives 4 with argument 3.
      const int kinds[4] = {4, 11, 11, 4};
      const int args[4] = {1, 2, 4, 3};
      for (int k = 0; k < 4; ++k)
        if (RadioGroup2Items[static_cast<size_t>(k)]->isChecked()) {
          // The old mouse state is saved before the chosen kind replaces it, and both are in place
          // when the command starts.
          tables::Tables.SavedTableMouseState = tables::Tables.TableMouseState;
          tables::Tables.TableMouseState = kinds[k];
          command(sheets::Surfaces.CurrentSurface, args[k]);
        }
      break;
    }
    default: break;
  }
  accept();
}

void TMultiCopyDlg::CancelBtnClick() {
  Commands.MultiCopyDialogMode = 99;
  // Names the base class on purpose: the override below calls this method, so a plain reject()
  // would recurse without end.
  QDialog::reject();
}

// Qt sends both the Escape key and the close box here, so in the other modes they do the same as
// the cancel button.
void TMultiCopyDlg::reject() {
  // The close box of the notice is the same as going on.
  if (mode_ == 0) {
    done(3);
    return;
  }
  CancelBtnClick();
}

int ShowUpdateNotice() {
  // Must come before the dialog is created, since the constructor and FormShow read the mode from
  // Commands.
  Commands.MultiCopyDialogMode = 0;
  TMultiCopyDlg dlg;
  const int choice = dlg.exec();
  // A result outside 1 to 3 counts as going on, so callers have just three answers to handle.
  return choice >= 1 && choice <= 3 ? choice : 3;
}

}  // namespace app
