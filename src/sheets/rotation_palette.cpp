/*
 * Keeps at most one current rotation window and turns each button press into a TransformSelection
 * call on the current surface. The constructor publishes the window in g_rot, and closing or
 * destroying it clears that pointer, so ShowRotationPalette knows whether to build a new one.
 * Sizes and positions are worked out again in FormShow, which showEvent runs each time the window
 * is shown.
 */
#include "sheets/rotation_palette.h"

#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "model/surface_state.h"
#include "free/transform/rotate.h"
#include "platform/ui/window_roles.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace sheets {
namespace {

TRotForm* g_rot = nullptr;

struct RotButton {
  const char* caption;
  int angle, left, top;
};
constexpr RotButton kButtons[6] = {{"+90step", 90, 0, 1},  {"+5step", 5, 42, 1},  {"+1step", 1, 84, 1},
                                   {"-90step", -90, 0, 43}, {"-5step", -5, 42, 43}, {"-1step", -1, 84, 43}};

}  // namespace

TRotForm::TRotForm() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
  g_rot = this;
  setObjectName(QStringLiteral("RotForm"));
  plat::CloseOnEscape(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  for (int k = 0; k < 6; ++k) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("Button%1").arg(k + 1));
    b->setText(QString::fromLatin1(kButtons[k].caption));
    b->setFocusPolicy(Qt::NoFocus);
    // Copied into the lambda, which outlives this loop; the surface, by contrast, is read at the
    // click.
    const int angle = kButtons[k].angle;
    connect(b, &QToolButton::clicked, this, [angle] {
      freetransform::TransformSelection(Surfaces.CurrentSurface, angle, -1, -1);
      FocusActiveSheet();
    });
  }
}

TRotForm::~TRotForm() {
  // A newer palette may already have taken over g_rot, and its pointer must survive this
  // destructor.
  if (g_rot == this) g_rot = nullptr;
}

QToolButton* TRotForm::Button(int n) const { return findChild<QToolButton*>(QStringLiteral("Button%1").arg(n)); }

void TRotForm::FormShow() {
  setWindowTitle(QStringLiteral("Rotation"));
  // Outer size 135 x 112: the client area inside the frame and caption.
  // The square buttons grow with the screen's font until their captions fit.
  int side = 42;
  for (const RotButton& r : kButtons)
    side = std::max(side, QFontMetrics(font()).horizontalAdvance(QString::fromLatin1(r.caption)) + 8);
  // With a widest caption of 50 pixels, side is 58 and the window becomes 177 x 118.
  setFixedSize(129 + 3 * (side - 42), 86 + 2 * (side - 42));
  for (int k = 0; k < 6; ++k) {
    QToolButton* b = Button(k + 1);
    // Integer division turns left into column 0, 1 or 2, so the table's offsets must stay
    // multiples of 42.
    b->setGeometry(kButtons[k].left / 42 * side, kButtons[k].top == 1 ? 1 : side + 1, side, side);
    b->setEnabled(true);
  }
  raise();
}

void TRotForm::showEvent(QShowEvent* e) {
  FormShow();
  QWidget::showEvent(e);
}

void TRotForm::closeEvent(QCloseEvent* e) {
  // Cleared before the deferred deletion, so a new request builds a fresh palette.
  g_rot = nullptr;
  e->accept();
}

TRotForm* RotForm() { return g_rot; }

void ShowRotationPalette() {
  if (!g_rot) new TRotForm;
  g_rot->show();
  g_rot->raise();
}

}  // namespace sheets
