/*
 * Runs a small stay-on-top window where coordinates and angles are typed as numbers in six rows.
 * The shared Input state holds the mode and an open flag, and the free functions SetupValueInput
 * and ValueInputOk do the reading and checking of values. Showing or activating the window pulls
 * labels, units and values into the rows; the OK button sends the six texts out as bytes, then
 * either reports one bad row or refills the window. One instance exists at a time through
 * ShowValueInputForm, and closing destroys it.
 */
#include "free/input/ui/value_input_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "free/input/input_state.h"
#include "free/input/value_input.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/ui/window_roles.h"

namespace freeinput {
namespace {

// Becomes null by itself when the form is deleted, so the next ShowValueInputForm builds a new one
// instead of using a dead pointer.
QPointer<TSuutiForm> g_form;

QString U(const char* s) { return QString::fromUtf8(s); }
QString U(const std::string& s) { return QString::fromStdString(s); }

// Lengths taken from this result are in bytes: a half-width digit counts one and a full-width
// digit two.
std::string Bytes(const QString& text) {
  std::string out;
  sjis::FromUnicode(text, out);
  return out;
}

const char* const kRowNumbers[6] = {"１", "２", "３", "４", "５", "６"};

}  // namespace

TSuutiForm* ValueInputForm() { return g_form; }

void ShowValueInputForm() {
  if (!g_form) g_form = new TSuutiForm;
  g_form->show();
  g_form->raise();
  g_form->SetupValueInput();
}

TSuutiForm::TSuutiForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("SuutiForm"));
  setWindowTitle(U("数値入力"));
  plat::CloseOnEscape(this);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  auto* l7 = new QLabel(U("図形の種類"), this);
  l7->setToolTip(U("作図ツールで選択されている図形"));
  ShuruiLabel = new QLabel(this);
  ShuruiLabel->setObjectName(QStringLiteral("ShuruiLabel"));
  Label8 = new QLabel(this);
  Label8->setObjectName(QStringLiteral("Label8"));
  g->addWidget(l7, 0, 0);
  g->addWidget(ShuruiLabel, 0, 1);
  g->addWidget(Label8, 0, 2);
  ModeButton0 = new QToolButton(this);
  ModeButton0->setObjectName(QStringLiteral("ModeButton0"));
  ModeButton0->setText(U("作図モード"));
  ModeButton1 = new QToolButton(this);
  ModeButton1->setObjectName(QStringLiteral("ModeButton1"));
  ModeButton1->setText(U("変換モード"));
  auto* modes = new QButtonGroup(this);
  for (QToolButton* b : {ModeButton0, ModeButton1}) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  ModeButton0->setChecked(true);
  Label5 = new QLabel(U("下記の位置に作図"), this);
  Label6 = new QLabel(U("選択されている図形が対象となる"), this);
  g->addWidget(ModeButton0, 1, 0);
  g->addWidget(Label5, 1, 1, 1, 2);
  g->addWidget(ModeButton1, 2, 0);
  g->addWidget(Label6, 2, 1, 1, 2);
  // clicked comes from the user, not from setChecked, so SetupValueInput can set the buttons
  // without writing the mode back.
  connect(ModeButton0, &QToolButton::clicked, this, [] { Input.ValueInputMode = 0; });
  connect(ModeButton1, &QToolButton::clicked, this, [] { Input.ValueInputMode = 1; });
  const char* captions[6] = {"開始点 Ｘ＝", "開始点 Ｙ＝", "終点    Ｘ＝", "終点    Ｙ＝", "開始角 Ｓ＝", "終了角 Ｅ＝"};
  const char* labels[6] = {"Label_X1", "Label_Y1", "Label_X2", "Label_Y2", "Label_X3", "Label_Y3"};
  for (int r = 0; r < 6; ++r) {
    RowLabel[r] = new QLabel(U(captions[r]), this);
    RowLabel[r]->setObjectName(QString::fromLatin1(labels[r]));
    Edit[r] = new QLineEdit(this);
    Edit[r]->setObjectName(QStringLiteral("Edit%1").arg(r + 1));
    Edit[r]->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit[r]->installEventFilter(this);
    // Initial units only: SetupValueInput replaces them, along with the row captions.
    ModeLabel[r] = new QLabel(U(r < 4 ? "mm" : "度"), this);
    ModeLabel[r]->setObjectName(QStringLiteral("ModeLabel%1").arg(r + 1));
    g->addWidget(RowLabel[r], 3 + r, 0);
    g->addWidget(Edit[r], 3 + r, 1);
    g->addWidget(ModeLabel[r], 3 + r, 2);
  }
  g->addWidget(new QLabel(U("数値の空白は無視される"), this), 9, 0, 1, 3);
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(U("ＯＫ！"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(U("閉じる"));
  g->addWidget(SpeedButton1, 10, 0);
  g->addWidget(SpeedButton2, 10, 2);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { close(); });
  // Puts the drawing mode button between the fourth and fifth edits in the Tab order, although it
  // sits above them.
  setTabOrder(Edit[3], ModeButton0);
  setTabOrder(ModeButton0, Edit[4]);
  Input.ValueFormOpen = true;
}

TSuutiForm::~TSuutiForm() { Input.ValueFormOpen = false; }

// The namespace qualifier is required, because the member of the same name hides the free
// function.
void TSuutiForm::SetupValueInput() {
  const ValueSetup v = freeinput::SetupValueInput();
  (v.mode == 0 ? ModeButton0 : ModeButton1)->setChecked(true);
  Label5->setEnabled(v.mode == 0);
  Label6->setEnabled(v.mode == 1);
  ShuruiLabel->setText(U(v.kindName));
  Label8->setText(U(v.availability));
  for (int r = 0; r < 6; ++r) {
    const ValueRow& row = v.rows[static_cast<size_t>(r)];
    RowLabel[r]->setText(U(row.label));
    ModeLabel[r]->setText(U(row.unit));
    for (QWidget* w : {static_cast<QWidget*>(RowLabel[r]), static_cast<QWidget*>(Edit[r]),
                       static_cast<QWidget*>(ModeLabel[r])})
      w->setEnabled(row.enabled);
    // A row without a value keeps the text already in it.
    if (v.values[static_cast<size_t>(r)]) Edit[r]->setText(sjis::ToUnicode(*v.values[static_cast<size_t>(r)]));
  }
}

void TSuutiForm::EmptyEdits() {
  for (QLineEdit* e : Edit) e->clear();
}

// ValueInputOk returns a row counted from 1 when that row is bad, so a result of 3 names "３" in
// the message and clears Edit[2]. The other rows keep their text and nothing is refilled.
void TSuutiForm::SpeedButton1Click() {
  std::array<std::string, 6> texts;
  for (int r = 0; r < 6; ++r) texts[static_cast<size_t>(r)] = Bytes(Edit[r]->text());
  const std::array<std::string, 6> before = texts;
  bool tooLong = false;
  const int row = ValueInputOk(texts, tooLong);
  if (row > 0) {
    const QString n = U(kRowNumbers[row - 1]);
    plat::MessageBox(tooLong ? n + U("行目の９桁以上の数値は無効です。") : n + U("行目に数値でない無効な入力があります。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    Edit[row - 1]->clear();
    if (tooLong && Edit[row - 1]->isEnabled()) Edit[row - 1]->setFocus();
    return;
  }
  // ValueInputOk may alter the texts in place. Only altered rows are written back, since setText
  // moves the cursor and drops the undo history.
  for (int r = 0; r < 6; ++r)
    if (texts[static_cast<size_t>(r)] != before[static_cast<size_t>(r)])
      Edit[r]->setText(sjis::ToUnicode(texts[static_cast<size_t>(r)]));
  if (g_form) SetupValueInput();
}

// Enter and Down go one row down, Up one row up: Down in Edit[1] gives to = 2. The ends do not
// wrap, and a disabled target is not skipped, so focus stays. The key still reaches the edit
// afterwards.
bool TSuutiForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  int r = -1;
  for (int k = 0; k < 6; ++k)
    if (watched == Edit[k]) r = k;
  if (r < 0) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  int to = -1;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) && r < 5) to = r + 1;
  if (key == Qt::Key_Up && r > 0) to = r - 1;
  if (to >= 0) {
    // Ten or more bytes, such as five full-width digits, clear the row and hold the focus there.
    if (Bytes(Edit[r]->text()).size() >= 10) {
      Edit[r]->clear();
    } else if (Edit[to]->isEnabled()) {
      Edit[to]->setFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TSuutiForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  raise();
}

// Refilling on activation picks up a figure or mode changed in another window meanwhile.
bool TSuutiForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) SetupValueInput();
  return QWidget::event(e);
}

void TSuutiForm::closeEvent(QCloseEvent* e) {
  // Deletion on close is deferred, so the flag is dropped here at once; the destructor covers
  // deletion without a close.
  Input.ValueFormOpen = false;
  QWidget::closeEvent(e);
}

}  // namespace freeinput
