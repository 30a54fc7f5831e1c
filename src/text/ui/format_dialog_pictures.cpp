// The format dialog's list pictures (line kinds, arrow kinds and heads,
// edge patterns), its lists and colour lists, and the colour swatch. The
// dialog that holds them is built in format_dialog.cpp.
#include "text/ui/format_dialog.h"
#include "text/ui/format_dialog_internal.h"
#include "sheets/main_window_hooks.h"
#include "model/surface_state.h"
#include "parts/part_primitives.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>

namespace textui {

// Pictures of the lists: the five line kinds, the arrow kinds and heads, the edge patterns.
QPixmap LinePicture(int kind) {
  QPixmap p(60, 12);
  p.fill(Qt::white);
  QPainter g(&p);
  QPen pen(Qt::black, 2);
  const Qt::PenStyle styles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
  // The list entry is the line kind itself, and the clamp keeps other numbers inside the table.
  pen.setStyle(styles[std::clamp(kind, 0, 4)]);
  g.setPen(pen);
  g.drawLine(2, 6, 58, 6);
  return p;
}

QPixmap ArrowPicture(int kind) {
  QPixmap p(40, 14);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  g.drawLine(4, 7, 36, 7);
  // The barbs lie 6 pixels behind the tip, against dir: a tip at 36 with dir 1 has them at 30, a
  // tip at 4 with dir -1 at 10.
  auto head = [&g](int x, int dir) { g.drawPolyline(QPolygon({QPoint(x - 6 * dir, 3), QPoint(x, 7), QPoint(x - 6 * dir, 11)})); };
  if (kind == 1 || kind == 3) head(36, 1);
  if (kind == 2 || kind == 3) head(4, -1);
  if (kind == 4) g.drawEllipse(QPoint(33, 7), 4, 4);
  return p;
}

QPixmap HeadPicture(int shape) {
  QPixmap p(40, 14);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  g.drawLine(4, 7, 34, 7);
  const QPolygon tri({QPoint(28, 3), QPoint(36, 7), QPoint(28, 11)});
  switch (shape) {
    // Shape 0 is an open head. Shapes 1 and 2 close the same triangle, and 2 stays hollow because
    // a new painter has no brush.
    case 0: g.drawPolyline(tri); break;
    case 1: g.setBrush(Qt::black), g.drawPolygon(tri); break;
    case 2: g.drawPolygon(tri); break;
    case 3: g.setBrush(Qt::black), g.drawEllipse(QPoint(33, 7), 3, 3); break;
    default: g.drawLine(30, 11, 36, 3); break;
  }
  return p;
}

QPixmap EdgePicture(int pattern) {
  QPixmap p(40, 14);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  QPolygonF line;
  for (int x = 2; x <= 38; ++x) {
    double y = 7;
    // Over the 36 pixels t runs from 0 to about 18.85, three full turns. Pattern 2 thus shows
    // three waves, pattern 5 six, and the halved angle of 1 and 4 three arcs. Since y grows
    // downwards, subtracting raises the line.
    const double t = (x - 2) / 36.0 * 6.283 * 3;
    switch (pattern) {
      case 1: y -= 4 * std::abs(std::sin(t / 2)); break;
      case 2: y -= 4 * std::sin(t); break;
      case 3: y -= (static_cast<int>(t) % 2) ? 4 : 0; break;
      case 4: y += 4 * std::abs(std::sin(t / 2)); break;
      case 5: y -= 3 * std::sin(2 * t); break;
      // A sawtooth: y starts at 11 when t mod 2 is 0, climbs towards 3 and drops back.
      case 6: y -= 4 * (std::fmod(t, 2.0) - 1); break;
      default: break;
    }
    line << QPointF(x, y);
  }
  g.drawPolyline(line);
  return p;
}

QComboBox* PictureList(QWidget* parent, const char* name, const std::function<QPixmap(int)>& pic, int n) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setIconSize(QSize(40, 12));
  // The picture number equals the entry number, which is why FormShow can pass a stored kind
  // straight to setCurrentIndex.
  for (int i = 0; i < n; ++i) c->addItem(QIcon(pic(i)), QString());
  // Qt makes the first added item of such a list current, so the selection is taken off again.
  c->setCurrentIndex(-1);
  return c;
}

QComboBox* TextList(QWidget* parent, const char* name, const QStringList& items, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  c->setEditable(editable);
  // Without this, pressing Enter on typed text would add it to the list.
  if (editable) c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

QStringList Range(int from, int to, int step) {
  QStringList l;
  // The end is included when a step lands on it: 10 to 25 by 5 gives four entries. The step must
  // be above 0, or the loop never gets past the end.
  for (int v = from; v <= to; v += step) l << QString::number(v);
  return l;
}

// Entries of the colour lists: 0 .. 15 a "■" in the basic colour, then PEN1 .. PEN8.
void FillColourList(QComboBox* c) {
  for (int i = 0; i < 16; ++i) {
    QPixmap p(16, 12);
    p.fill(Qt::white);
    QPainter g(&p);
    // Entry 13 is drawn in a fixed teal instead of its palette colour. This touches the picture
    // alone, as BasicEntryOf compares with the palette value.
    g.setPen(i == 13 ? QColor(0, 128, 128) : Qc(parts::ColorIndexToRGB(i)));
    g.drawText(p.rect(), Qt::AlignCenter, U("■"));
    // The painter has to finish before the pixmap is copied into the icon.
    g.end();
    c->addItem(QIcon(p), QString());
  }
  for (int n = 1; n <= 8; ++n) c->addItem(QStringLiteral("PEN%1").arg(n));
  c->setCurrentIndex(-1);
}

int BasicEntryOf(int32_t colour) {
  // The match must be exact, and the first of equal palette colours wins. -1 tells the callers to
  // try a pen or leave the list as it is.
  for (int i = 0; i < 16; ++i)
    if (parts::ColorIndexToRGB(i) == colour) return i;
  return -1;
}

int32_t BasicSwatchColour(int entry) { return parts::ColorIndexToRGB(entry); }

// --- Swatch ---

Swatch::Swatch(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  setFixedSize(22, 18);
  setToolTip(U("基本16色・PEN1～8以外の\r\n任意の色の選択"));
}

void Swatch::SetColour(int32_t bgr) {
  colour_ = bgr;
  update();
}

void Swatch::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled()) emit pressed();
}

void Swatch::paintEvent(QPaintEvent* e) {
  QPainter g(this);
  // A disabled swatch is painted in the window colour while colour_ is kept, so enabling it brings
  // the colour back. The inset of 1 leaves room for the frame.
  g.fillRect(rect().adjusted(1, 1, -1, -1), isEnabled() ? Qc(colour_) : palette().color(QPalette::Window));
  // The base class opens its own painter on this widget, and two can't be active on it at once.
  g.end();
  QFrame::paintEvent(e);
}

}  // namespace textui
