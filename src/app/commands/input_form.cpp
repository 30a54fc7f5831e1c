/*
 * One modal form serves three purposes: the division count of the snap, a column width, and the
 * size of a new table. The constructor builds the shared label, edit and buttons, and one Setup
 * method, called before exec, picks the purpose. Edit1Change corrects the number while it is
 * typed, and Button1Click delivers it on OK. The column width leaves through value_, while the
 * other two are written to shared state that the free functions here prepare and read.
 */
#include "app/commands/input_form.h"

#include "model/command_state.h"
#include "app/settings/setting_switches.h"
#include "free/geometry/snap_state.h"

#include "model/app_state.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "tables/table_edit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace app {

TInputForm::TInputForm(QWidget* parent) : QDialog(parent) {
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

void TInputForm::SetupDivideCount() {
  setWindowTitle(QStringLiteral("分割数設定"));
  setGeometry(200, 150, 130, 114);
  Label1->setText(QStringLiteral("分割数＝"));
  Label1->move(6, 7);
  Edit1->setGeometry(6, 24, 110, 21);
  Button1->setGeometry(6, 54, 52, 25);
  Button2->setGeometry(63, 54, 64, 25);
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1),
                     static_cast<QWidget*>(Button2)})
    w->setVisible(true);
  // setText below fires Edit1Change, so in dialog mode 99 a stored 0 already turns into 10 here
  // and anything above 100 into 100.
  value_ = freegeom::Snap.DivideCount;
  Edit1->setText(QString::number(value_));
  Button1->setDefault(true);
}

void TInputForm::SetupColumnWidth(int width, QPoint at) {
  // The flag goes up before setText, which fires Edit1Change at once; otherwise that handler would
  // treat the width as a division count whenever the dialog mode is 99.
  columnWidth_ = true;
  value_ = width;
  setWindowTitle(QStringLiteral("列の幅"));
  setGeometry(at.x(), at.y(), 130, 82);
  Label1->setText(QStringLiteral("列の幅＝"));
  Label1->setToolTip(QStringLiteral("2～500"));
  Label1->move(6, 7);
  Edit1->setGeometry(60, 5, 60, 21);
  Edit1->setText(QString::number(width));
  Button1->setGeometry(6, 30, 52, 25);
  Button2->setGeometry(63, 30, 64, 25);
  Button1->setDefault(true);
}

void TInputForm::SetupNewTable() {
  newTable_ = true;
  setWindowTitle(QStringLiteral("表の新規作成"));
  setGeometry(220, 170, 250, 114);
  setFixedSize(250, 114);
  Label1->hide();
  Edit1->hide();
  Label2 = new QLabel(QStringLiteral("行数＜1000"), this);
  Label3 = new QLabel(QStringLiteral("列数＜256"), this);
  Label4 = new QLabel(QStringLiteral("行数・列数は編集中に挿入・削除が可能です"), this);
  Label2->move(112, 16);
  Label3->move(112, 48);
  Label4->move(5, 75);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit2 = new QSpinBox(this);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
  // A table holds fewer than 1000 rows and 256 columns.
  SpinEdit1->setRange(1, 999);
  SpinEdit2->setRange(1, 255);
  SpinEdit1->setGeometry(56, 8, 50, 22);
  SpinEdit2->setGeometry(56, 40, 50, 22);
  // The spin boxes start from the defaults held to their ranges, so a default of 0 opens as 1.
  SpinEdit1->setValue(std::clamp(App.Hyo0, 1, 999));
  SpinEdit2->setValue(std::clamp(App.Hyo1, 1, 255));
  // The buttons stand right of the limits and the dialog holds the note,
  // however wide the fonts draw them.
  for (QLabel* l : {Label2, Label3, Label4}) l->adjustSize();
  // Right edge of the wider limit label. At 60 pixels it ends at 112 + 60 = 172 and the buttons
  // stay at 180; at 90 pixels it ends at 202 and they move to 210.
  const int texts = std::max(Label2->x() + Label2->width(), Label3->x() + Label3->width());
  const int buttons = std::max(180, texts + 8);
  const int buttonWidth = std::max({64, Button1->sizeHint().width(), Button2->sizeHint().width()});
  Button1->setGeometry(buttons, 7, buttonWidth, 25);
  Button2->setGeometry(buttons, 37, buttonWidth, 25);
  // With the buttons at 180 and 64 wide this gives 180 + 64 + 6 = 250, the base width; wider texts
  // enlarge the dialog.
  setFixedSize(std::max({250, buttons + buttonWidth + 6, Label4->x() + Label4->width() + 8}), 114);
  Button1->setDefault(true);
}

// Draws two small 3 by 3 grids beside the spin boxes. The magenta double arrow runs down the upper
// grid for the rows and across the lower one for the columns.
void TInputForm::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (!newTable_) return;
  QPainter g(this);
  auto grid = [&g](int top) {
    g.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) g.drawLine(15, top + 6 * i, 45, top + 6 * i);
    for (int x = 15; x <= 45; x += 10) g.drawLine(x, top, x, top + 18);
  };
  grid(8);
  grid(43);
  g.setPen(QColor(255, 0, 255));
  g.drawLine(9, 8, 9, 26);
  g.drawLine(7, 10, 9, 8), g.drawLine(11, 10, 9, 8), g.drawLine(7, 24, 9, 26), g.drawLine(11, 24, 9, 26);
  g.drawLine(15, 37, 45, 37);
  g.drawLine(17, 35, 15, 37), g.drawLine(17, 39, 15, 37), g.drawLine(43, 35, 45, 37), g.drawLine(43, 39, 45, 37);
  g.setPen(Qt::black);
  g.drawLine(2, 72, width() - 12, 72);
}

void NewTableDialog() {
  tables::TableState& ts = tables::Tables;
  // 1 stands for no answer yet. OK replaces it with at least 100001, so a value still at 1 after
  // exec means the form was cancelled.
  ts.TableMode = 1;
  // The surface is taken before the form runs its event loop, so the table goes to the window that
  // was current at the command.
  const int target = sheets::Surfaces.CurrentSurface;
  {
    TInputForm form(QApplication::activeWindow());
    form.SetupNewTable();
    form.exec();
  }
  if (ts.TableMode <= 1) {
    ts.TableMode = 0;
    return;
  }
  // Undoes the packing of Button1Click: 3 rows and 5 columns arrive as 300005 and split into 3 and
  // 5. Columns stay below 256, so they can't spill into the rows.
  tables::BeginNewTable(ts.TableMode / 100000, ts.TableMode % 100000, target);
  ts.TableMode = 3;
}

void TInputForm::Edit1Change() {
  if (columnWidth_) {
    bool ok = false;
    // Only the upper limit acts during typing. A lower one would get in the way, since the 1 of 12
    // is itself too small; OK applies it.
    if (Edit1->text().trimmed().toInt(&ok) > 500 && ok) Edit1->setText(QStringLiteral("500"));
    return;
  }
  if (Commands.DialogMode != 99) return;
  bool ok = false;
  int n = Edit1->text().toInt(&ok);
  // An empty or unreadable text counts as 10 but stays in the edit, so the user can clear the
  // field and type anew.
  if (!ok) n = 10;
  // No division into nothing; no more than a hundred parts.
  if (n == 0) {
    value_ = 10;
    Edit1->setText(QStringLiteral("10"));
    return;
  }
  // setText calls this handler again with 100, which passes. The return is needed because n still
  // holds the rejected number and would overwrite value_.
  if (n > 100) {
    value_ = 100;
    Edit1->setText(QStringLiteral("100"));
    return;
  }
  value_ = n;
}

void TInputForm::Button1Click() {
  if (newTable_) {
    const int rows = std::clamp(SpinEdit1->value(), 1, 999), columns = std::clamp(SpinEdit2->value(), 1, 255);
    App.NewTableRows = rows;
    App.NewTableColumns = columns;
    tables::Tables.TableMode = rows * 100000 + columns;
    accept();
    return;
  }
  if (columnWidth_) {
    bool ok = false;
    const int typed = Edit1->text().trimmed().toInt(&ok);
    // Edit1Change leaves value_ alone for widths, so the fallback is the width the form opened
    // with: 1 becomes 2, and an unreadable text keeps 120 if that was the width.
    value_ = std::clamp(ok ? typed : value_, 2, 500);
    accept();
    return;
  }
  if (Commands.DialogMode == 99) {
    freegeom::Snap.DivideCount = value_;
    ShowDivideCount(value_);
  }
  accept();
}

void SetDivideSnap(int n) {
  // Must precede the form, because both Edit1Change and Button1Click test for 99 before they touch
  // the count.
  Commands.DialogMode = 99;
  freegeom::ApplySnapMode(6);
  ShowSnapMode(6);
  // Above 10, n only asks for the form; its value isn't used, and the edit starts from the stored
  // count.
  if (n <= 10) {
    freegeom::Snap.DivideCount = n;
    ShowDivideCount(n);
    return;
  }
  TInputForm form(QApplication::activeWindow());
  form.SetupDivideCount();
  ShowDivideCount(freegeom::Snap.DivideCount);
  form.exec();
}

}  // namespace app
