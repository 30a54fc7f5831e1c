/*
 * Shows the layer tables of the current surface's document and writes edits straight back to them.
 * A row 1..16 becomes a layer number through Commands.LayerGroup, so the group must be set before
 * the rows are read or written. A mouse press on a box is caught by the event filter and passed to
 * a handler, which changes the documents first and then sets the box. Refreshing goes the other
 * way, from document to controls, and runs on show, on activation and on a change of group.
 */
#include "app/settings/layer_window.h"

#include "model/command_state.h"
#include "app/commands/commands.h"
#include "app/install/print_install.h"
#include "app/window/not_available.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/surface_state.h"
#include "platform/ui/window_roles.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }
int Current() { return sheets::Surfaces.CurrentSurface; }
// Group 1 row 1 is layer 1, group 2 row 3 is (2 - 1) * 16 + 3 = 19, and group 15 row 16 is 240,
// the highest layer the enabled groups reach.
int LayerOf(int row) { return (Commands.LayerGroup - 1) * 16 + row; }

// A name as stored: without "~" (the sheet file's separator), in CP932.
std::string StoredName(const QString& text) {
  QString t = text;
  t.remove('~');
  std::string out;
  if (!sjis::FromUnicode(t, out)) plat::Beep();  // characters CP932 lacks are left out
  return out;
}

QLabel* VerticalHead(const char* text, QWidget* parent) {
  QString t = Utf(text);
  QString v;
  for (int i = 0; i < t.size(); ++i) v += (i ? QStringLiteral("\n") : QString()) + t[i];
  auto* l = new QLabel(v, parent);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  return l;
}

}  // namespace

// The result is in ascending order and holds s once. An invalid s gives an empty list, so a
// caller's loop over it does nothing.
std::vector<int> SameFileSurfaces(int s) {
  std::vector<int> out;
  if (!sheets::ValidSurface(s)) return out;
  for (int i = 1; i <= sheets::SurfaceCount; ++i)
    if (i == s || sheets::Doc(i).FileName == sheets::Doc(s).FileName) out.push_back(i);
  return out;
}

TLayer::TLayer() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Layer"));
  plat::CloseOnEscape(this);
  setWindowTitle(Utf("レイヤ設定"));
  auto* top = new QVBoxLayout(this);
  auto* groups = new QGroupBox(Utf("グループ"), this);
  auto* gl = new QGridLayout(groups);
  gl->setSpacing(1);
  for (int g = 1; g <= 16; ++g) {
    auto* b = new QToolButton(groups);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(17 + g));
    b->setText(g <= 15 ? QString::number(g) : QString());
    b->setCheckable(true);
    b->setAutoExclusive(true);
    // Group 16 would reach layer 256, beyond the layer byte.
    b->setEnabled(g <= 15);
    b->setFixedSize(22, 20);
    gl->addWidget(b, 0, g - 1);
    GroupButtons[static_cast<size_t>(g)] = b;
    connect(b, &QToolButton::clicked, this, [this, g] { GroupButtonClick(g); });
  }
  // setChecked does not emit clicked, so this presses the button without running GroupButtonClick.
  GroupButtons[1]->setChecked(true);
  auto* overview = new QToolButton(groups);
  overview->setObjectName(QStringLiteral("SpeedButton17"));
  overview->setText(Utf("一覧表示"));
  overview->setToolTip(Utf("レイヤー・シートの一覧表示"));
  connect(overview, &QToolButton::clicked, this, [] { LayerOverviewClick(true); });
  gl->addWidget(overview, 1, 0, 1, 4);
  Edit17 = new QLineEdit(groups);
  Edit17->setObjectName(QStringLiteral("Edit17"));
  Edit17->setToolTip(Utf("グループ名"));
  gl->addWidget(Edit17, 1, 4, 1, 12);
  // textEdited comes from the user's typing only, so the setText calls that load a name do not
  // write it back to the document.
  connect(Edit17, &QLineEdit::textEdited, this, &TLayer::GroupNameChanged);
  top->addWidget(groups);

  auto* rows = new QGridLayout;
  rows->setVerticalSpacing(0);
  rows->addWidget(VerticalHead("移動", this), 0, 1);
  rows->addWidget(VerticalHead("書込", this), 0, 2);
  rows->addWidget(VerticalHead("表示", this), 0, 3);
  rows->addWidget(VerticalHead("ロック", this), 0, 4);
  rows->addWidget(new QLabel(Utf("レイヤ名"), this), 0, 5, Qt::AlignBottom);
  for (int k = 1; k <= 16; ++k) {
    auto* number = new QLabel(QString::asprintf("%2d", k), this);
    number->setAutoFillBackground(true);
    QPalette p = number->palette();
    p.setColor(QPalette::Window, Qt::yellow);
    number->setPalette(p);
    rows->addWidget(number, k, 0);
    auto* move = new QToolButton(this);
    move->setObjectName(QStringLiteral("SpeedButton%1").arg(k));
    move->setToolTip(Utf("セレクトされている図形を左の番号のレイヤーへ移動します。"));
    move->setFixedSize(16, 16);
    MoveButtons[static_cast<size_t>(k)] = move;
    rows->addWidget(move, k, 1);
    connect(move, &QToolButton::clicked, this, [this, k] { MoveButtonClick(k); });
    auto box = [this, rows, k](int col, int number) {
      auto* c = new QCheckBox(this);
      c->setObjectName(QStringLiteral("CheckBox%1").arg(number));
      c->installEventFilter(this);
      rows->addWidget(c, k, col);
      return c;
    };
    WriteBoxes[static_cast<size_t>(k)] = box(2, k);
    DisplayBoxes[static_cast<size_t>(k)] = box(3, 16 + k);
    LockBoxes[static_cast<size_t>(k)] = box(4, 32 + k);
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("Edit%1").arg(k));
    NameEdits[static_cast<size_t>(k)] = name;
    rows->addWidget(name, k, 5);
    connect(name, &QLineEdit::textEdited, this, [this, k] { NameChanged(k); });
  }
  top->addLayout(rows);
  // A way to close the window that needs no window manager; Escape too.
  CloseButton = new QPushButton(Utf("閉じる"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setAutoDefault(false);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  top->addWidget(CloseButton, 0, Qt::AlignRight);
}

// The group name is loaded here and in GroupButtonClick, because RefreshLayerForm fills the 16
// rows but not Edit17.
void TLayer::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  raise();
  const int s = Current();
  if (sheets::ValidSurface(s)) Edit17->setText(sjis::ToUnicode(sheets::Doc(s).LayerGroupName[Commands.LayerGroup]));
  RefreshLayerForm();
}

void TLayer::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // ActivationChange is sent on losing activation as well, hence the second test. Refreshing on
  // return picks up changes made to the document, or another surface becoming current, while a
  // different window was active.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) RefreshLayerForm();
}

bool TLayer::eventFilter(QObject* watched, QEvent* e) {
  // A fast second click arrives as a double-click event instead of a press, so both count;
  // otherwise every second quick click would be lost.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    for (int k = 1; k <= 16; ++k) {
      if (watched == WriteBoxes[static_cast<size_t>(k)]) WriteBoxPressed(k);
      else if (watched == DisplayBoxes[static_cast<size_t>(k)]) DisplayBoxPressed(k);
      else if (watched == LockBoxes[static_cast<size_t>(k)]) LockBoxPressed(k);
      else continue;
      return true;  // the handler sets the box; the box does not toggle itself
    }
  }
  // Space would toggle a box without its handler and leave it out of step with the document, so it
  // is swallowed. Other keys, such as Tab, go on to the box.
  if (e->type() == QEvent::KeyPress) {
    // A box is changed by the mouse only, as the handlers are bound to it.
    for (int k = 1; k <= 16; ++k)
      if (watched == WriteBoxes[static_cast<size_t>(k)] || watched == DisplayBoxes[static_cast<size_t>(k)] ||
          watched == LockBoxes[static_cast<size_t>(k)])
        return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
  }
  return QWidget::eventFilter(watched, e);
}

// Afterwards no write box is checked and every display box is enabled, so callers can mark a
// single write row. The check marks of the display boxes are left alone.
void TLayer::ResetRows() {
  for (int k = 1; k <= 16; ++k) {
    WriteBoxes[static_cast<size_t>(k)]->setChecked(false);
    DisplayBoxes[static_cast<size_t>(k)]->setEnabled(true);
  }
}

void TLayer::RefreshLayerForm() {
  const int s = Current();
  if (!sheets::ValidSurface(s)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  ResetRows();
  const int g = Commands.LayerGroup;
  // With group 3 the rows cover layers 33..48, so write layer 35 checks row 35 - 32 = 3. A write
  // layer in another group leaves all 16 write boxes empty.
  if (d.WriteLayer >= (g - 1) * 16 + 1 && d.WriteLayer <= g * 16) {
    const int row = d.WriteLayer - (g - 1) * 16;
    WriteBoxes[static_cast<size_t>(row)]->setChecked(true);
    DisplayBoxes[static_cast<size_t>(row)]->setEnabled(false);
  }
  for (int k = 1; k <= 16; ++k) {
    const int L = LayerOf(k);
    DisplayBoxes[static_cast<size_t>(k)]->setChecked(d.LayerVisible[L] == 1);
    LockBoxes[static_cast<size_t>(k)]->setChecked(d.LayerLocked[L] == 1);
    NameEdits[static_cast<size_t>(k)]->setText(sjis::ToUnicode(d.LayerName[L]));
  }
}

// Choosing a write layer also makes it visible in each surface of the file, so that the layer
// drawn on is not a hidden one. ResetRows first frees the row that held this role, then the
// display box of the new row is disabled to keep it shown.
void TLayer::WriteBoxPressed(int k) {
  const int s = Current();
  if (!sheets::ValidSurface(s)) return;
  ResetRows();
  const int L = LayerOf(k);
  for (int i : SameFileSurfaces(s)) {
    sheets::Doc(i).WriteLayer = L;
    sheets::Doc(i).LayerVisible[L] = 1;
    RepaintSurface(i);
  }
  DisplayBoxes[static_cast<size_t>(k)]->setChecked(true);
  DisplayBoxes[static_cast<size_t>(k)]->setEnabled(false);
  WriteBoxes[static_cast<size_t>(k)]->setChecked(true);
}

void TLayer::DisplayBoxPressed(int k) {
  if (!DisplayBoxes[static_cast<size_t>(k)]->isEnabled()) return;  // the write layer stays shown
  const int L = LayerOf(k);
  ToggleLayerDisplay(L);
  const int s = Current();
  if (sheets::ValidSurface(s)) DisplayBoxes[static_cast<size_t>(k)]->setChecked(sheets::Doc(s).LayerVisible[L] == 1);
}

void TLayer::LockBoxPressed(int k) {
  const int L = LayerOf(k);
  ToggleLayerLock(L);
  const int s = Current();
  if (sheets::ValidSurface(s)) LockBoxes[static_cast<size_t>(k)]->setChecked(sheets::Doc(s).LayerLocked[L] == 1);
}

// Runs at each edit by the user. The edit field keeps what was typed, so a "~" stays visible until
// the next refresh although the stored name lacks it.
void TLayer::NameChanged(int k) {
  const int s = Current();
  if (!sheets::ValidSurface(s)) return;
  const std::string name = StoredName(NameEdits[static_cast<size_t>(k)]->text());
  const int L = LayerOf(k);
  for (int i : SameFileSurfaces(s)) sheets::Doc(i).LayerName[L] = name;
  sheets::Doc(s).Modified = true;
}

void TLayer::GroupNameChanged() {
  const int s = Current();
  if (!sheets::ValidSurface(s)) return;
  sheets::Doc(s).LayerGroupName[Commands.LayerGroup] = StoredName(Edit17->text());
}

// Also works without a click: setChecked presses the button and its auto-exclusive siblings come
// up. LayerGroup is set before the refresh because LayerOf reads it for each row.
void TLayer::GroupButtonClick(int g) {
  if (g < 1 || g > 15) return;
  Commands.LayerGroup = g;
  GroupButtons[static_cast<size_t>(g)]->setChecked(true);
  const int s = Current();
  if (sheets::ValidSurface(s)) Edit17->setText(sjis::ToUnicode(sheets::Doc(s).LayerGroupName[g]));
  RefreshLayerForm();
}

void TLayer::MoveButtonClick(int k) {
  const int s = Current();
  if (!sheets::ValidSurface(s)) return;
  SetSelectionLayer(s, LayerOf(k));
}

TLayer* LayerWindow() { return qobject_cast<TLayer*>(Windows.Layer); }

void RefreshLayerForm() {
  if (TLayer* w = LayerWindow()) w->RefreshLayerForm();
}

void ToggleLayerDisplay(int L) {
  const int s = Current();
  if (!sheets::ValidSurface(s) || L < 0 || L > 255) return;
  // The new value is worked out once, from the current surface, and given to all: if surfaces 2
  // and 5 share a file and hold 1 and 0 here, toggling from 2 sets both to 0. Flipping each one by
  // itself would keep them apart.
  const uint8_t v = sheets::Doc(s).LayerVisible[L] == 1 ? 0 : 1;
  for (int i : SameFileSurfaces(s)) {
    sheets::Doc(i).LayerVisible[L] = v;
    RepaintSurface(i);
  }
}

// Layers 0..255 are accepted, a wider range than the rows' 1..240. A lock value other than 1
// counts as unlocked and becomes 1; no repaint follows.
void ToggleLayerLock(int L) {
  const int s = Current();
  if (!sheets::ValidSurface(s) || L < 0 || L > 255) return;
  const uint8_t v = sheets::Doc(s).LayerLocked[L] == 1 ? 0 : 1;
  for (int i : SameFileSurfaces(s)) sheets::Doc(i).LayerLocked[L] = v;
  sheets::Doc(s).Modified = true;
}

}  // namespace app
