/*
 * Builds a small dialog around one number and, in dialog mode 99, edits the snap's division count
 * with it. value_ is a working copy: SetupDivideCount loads it, typing changes it through
 * Edit1Change, and only OK writes it back. Both handlers test Commands.DialogMode, which the
 * caller has to set, as nothing here does.
 */
#include "app/input_form.h"

#include "model/command_state.h"
#include "app/setting_switches.h"
#include "free/geometry/snap_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
  value_ = freegeom::Snap.DivideCount;
  // A changed text fires Edit1Change, so in mode 99 the stored count passes the same checks as
  // typing.
  Edit1->setText(QString::number(value_));
  Button1->setDefault(true);
}

void TInputForm::Edit1Change() {
  if (Commands.DialogMode != 99) return;
  bool ok = false;
  int n = Edit1->text().toInt(&ok);
  // An emptied field counts as 10 but is not rewritten, so a new number can be typed. Typing 250
  // does rewrite it, to 100, and setText then runs this handler once more.
  if (!ok) n = 10;
  // No division into nothing; no more than a hundred parts.
  if (n == 0) {
    value_ = 10;
    Edit1->setText(QStringLiteral("10"));
    return;
  }
  if (n > 100) {
    value_ = 100;
    Edit1->setText(QStringLiteral("100"));
    return;
  }
  value_ = n;
}

void TInputForm::Button1Click() {
  if (Commands.DialogMode == 99) {
    freegeom::Snap.DivideCount = value_;
    ShowDivideCount(value_);
  }
  accept();
}

}  // namespace app
