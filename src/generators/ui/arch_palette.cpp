/*
 * Runs the floating palette for drawing walls, columns and building fittings. Edits in the size
 * fields go through ChangeSizeField, whose answers are written back into other fields, while line
 * width and colours go straight into the shared Fittings settings. A press on one of the three
 * painted pictures is turned into a cell number and passed to the matching Pick function. A single
 * window is kept in g_form and merely hidden on closing, so its fields survive. After a drop,
 * AfterTemplateDrop picks the last cell again so that copies can be placed in a row.
 */
#include "generators/ui/arch_palette.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sheets/long_lived_windows.h"
#include "sheets/main_window_hooks.h"
#include "free/geometry/line_width.h"
#include "free/input/input_hooks.h"
#include "generators/building/fittings.h"
#include "generators/building/palette_actions.h"
#include "generators/building/wall_hatch.h"
#include "model/circuit_schedule.h"
#include "model/fitting_settings.h"
#include "model/generator_state.h"
#include "generators/ui/grid_dialog.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_window.h"
#include "platform/ui/window_roles.h"

namespace generators {

// One of the three pictures: draws its cells' symbols and reports presses
// in picture pixels.
class PalettePicture : public QWidget {
 public:
  enum Kind { Fitting, Column, Wall };
  // The opaque-paint attribute tells Qt not to clear the background, so paintEvent has to cover
  // the whole widget itself.
  PalettePicture(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
  }
  // May stay empty, in which case presses do nothing. The palette's constructor sets it for each
  // picture.
  std::function<void(int x, int y)> Pressed;

 protected:
  // The button is not checked, so a right or middle press picks a cell as well.
  void mousePressEvent(QMouseEvent* e) override {
    if (Pressed) Pressed(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Must come first: without it old pixels would remain between the symbols.
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (kind_ == Fitting) PaintFittings(p);
    if (kind_ == Column) PaintColumns(p);
    if (kind_ == Wall) PaintWalls(p);
  }

 private:
  // The figure a template builds with the start settings, fitted into a cell.
  static void PaintFigure(QPainter& p, const TemplateFigure& f, const QRectF& cell, bool wallBand) {
    // Also protects the front() call further down, which needs at least one row.
    if (f.rows.empty()) return;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const TemplateElement& e : f.rows) {
      // Rows with this style take no part in the bounds or the drawing; counting them here would
      // shrink the visible figure.
      if (e.style == 100000000) continue;
      // Both corners are tested for minimum and maximum, so a row may give them in any order.
      for (auto [x, y] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}}) {
        minX = first ? x : std::min<double>(minX, x);
        maxX = first ? x : std::max<double>(maxX, x);
        minY = first ? y : std::min<double>(minY, y);
        maxY = first ? y : std::max<double>(maxY, y);
        first = false;
      }
    }
    // A flat figure, such as a single horizontal line, has no height; the floor of 1 keeps the
    // division below valid.
    const double w = std::max(1.0, maxX - minX), h = std::max(1.0, maxY - minY);
    // One factor for both axes keeps the proportions, with 3 pixels left free on each side. A
    // figure of 900 by 100 in a 30 by 30 cell gets min(24 / 900, 24 / 100), about 0.027.
    const double k = std::min((cell.width() - 6) / w, (cell.height() - 6) / h);
    // Chosen so that the middle of the figure's bounds lands on the middle of the cell.
    const double ox = cell.center().x() - (minX + maxX) / 2 * k, oy = cell.center().y() - (minY + maxY) / 2 * k;
    auto at = [&](double x, double y) { return QPointF(ox + x * k, oy + y * k); };
    // Clip and pen changes stay inside this save and the restore at the end, so the next cell is
    // not cut off by this one's clip.
    p.save();
    p.setClipRect(cell);
    if (wallBand) {
      // The wall the fitting sits in, on both sides of the opening.
      const TemplateElement& mask = f.rows.front();
      p.setPen(QPen(Qt::black, 1));
      // Relies on the template putting its mask row first: the wall lines run 50 units inside that
      // row's two y values. They are drawn before the rows so that the fills can blank them out
      // across the opening.
      for (double y : {static_cast<double>(mask.y1) + 50, static_cast<double>(mask.y2) - 50}) {
        p.drawLine(QPointF(cell.left(), at(0, y).y()), QPointF(cell.right(), at(0, y).y()));
      }
    }
    // Order matters here, since a filled row covers whatever earlier rows drew beneath it.
    for (const TemplateElement& e : f.rows) {
      if (e.style == 100000000) continue;
      const QColor colour = Qt::black;
      // Left unnormalised on purpose of the line case: width or height may be negative when the
      // second point lies left of or above the first.
      const QRectF box(at(static_cast<double>(e.x1), static_cast<double>(e.y1)),
                       at(static_cast<double>(e.x2), static_cast<double>(e.y2)));
      if (e.kind == 103) {
        // A row that does not meet both conditions is still filled, in white, and so hides what is
        // under it.
        const bool filled = e.w4 != static_cast<int64_t>(0xFFFFFF) && e.w6 == 11;
        p.fillRect(box.normalized(), filled ? QColor(Qt::black) : QColor(Qt::white));
        if (e.w5 != 1) {
          p.setPen(QPen(colour, 1));
          p.drawRect(box.normalized());
        }
      } else if (e.kind == 2) {
        p.setPen(QPen(colour, 1));
        // Runs from the first point to the second whatever their order; a normalised box would
        // turn a rising line into a falling one.
        p.drawLine(box.topLeft(), box.bottomRight());
      } else if (e.kind == 15) {
        const QRectF r = box.normalized();
        const QPointF c = r.center();
        // For this kind, w4 and w5 are a point giving the start direction of the arc, w6 and w7
        // one giving its end direction, both seen from the centre of the box.
        const QPointF s = at(static_cast<double>(e.w4), static_cast<double>(e.w5));
        const QPointF t = at(static_cast<double>(e.w6), static_cast<double>(e.w7));
        // Qt counts arc angles anticlockwise with 0 at three o'clock, while y grows downwards on
        // screen, hence c.y() - s.y() rather than the reverse.
        const double a1 = std::atan2(c.y() - s.y(), s.x() - c.x()) * 180 / std::numbers::pi;
        // The end is raised by full turns until it exceeds the start, so the sweep is always
        // anticlockwise. A start of 90 and an end of 0 give 360 and a sweep of 270; equal angles
        // give a full ellipse.
        double a2 = std::atan2(c.y() - t.y(), t.x() - c.x()) * 180 / std::numbers::pi;
        while (a2 <= a1) a2 += 360;
        p.setPen(QPen(colour, 1));
        // drawArc takes sixteenths of a degree, so a sweep of 270 is passed as 4320.
        p.drawArc(r, static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround((a2 - a1) * 16)));
      }
    }
    p.restore();
  }

  // Draws with default settings rather than the palette's current ones, so the symbols do not
  // change as sizes are typed in.
  void PaintFittings(QPainter& p) {
    const FittingSettings fs;
    const TemplateScale sc;
    // Column edges of the upper part, three rows of 30 pixels; the lower part has its own edges
    // and five rows of 14. Presses are resolved separately by FittingCellAt, so a changed grid has
    // to be matched there.
    const int upperX[5] = {0, 30, 80, 129, 159};
    const int lowerX[5] = {0, 41, 80, 120, 159};
    p.setPen(QColor(192, 192, 192));
    for (int cell = 0; cell < 32; ++cell) {
      QRectF r;
      if (cell <= 8 || cell >= 29) {
        // Cells run down the columns: cell 5 is column 1, row 2. Cells 29 to 31 fill the fourth
        // column, which the numbering reaches last.
        const int col = cell >= 29 ? 3 : cell / 3, row = cell >= 29 ? cell - 29 : cell % 3;
        r = QRectF(upperX[col], row * 30, upperX[col + 1] - upperX[col], 30);
      } else {
        // Cells 9 to 28, five to a column: cell 17 gives column 1, row 3, with its top at 90 + 42
        // = 132.
        const int col = (cell - 9) / 5, row = (cell - 9) % 5;
        r = QRectF(lowerX[col], 90 + row * 14, lowerX[col + 1] - lowerX[col], 14);
      }
      p.setPen(QColor(192, 192, 192));
      p.drawRect(r);
      // A cell without a template keeps its grey frame and stays empty.
      if (std::optional<TemplateFigure> f = BuildFittingTemplate(cell, fs, sc)) PaintFigure(p, *f, r, true);
    }
  }

  void PaintColumns(QPainter& p) {
    FittingSettings fs;
    fs.ColumnWidthX = fs.ColumnWidthY = 200;
    fs.WallThickness = 200;
    for (int type = 0; type < 4; ++type) {
      const QRectF r(type * 32, 0, 32, 32);
      p.setPen(QColor(192, 192, 192));
      p.drawRect(r);
      if (std::optional<TemplateFigure> f = BuildColumnTemplate(type, fs, TemplateScale{})) {
        // Works on a copy from which a row can be dropped before the bounds are taken; otherwise
        // that row would shift and shrink the column.
        TemplateFigure body = *f;
        if (type == 0) body.rows.pop_back();  // the stub lies outside the column
        // The 3 pixels taken off here add to the margin inside PaintFigure, leaving 20 of the 32
        // pixels. A figure 200 units wide and high is thus drawn at a factor of 0.1.
        PaintFigure(p, body, r.adjusted(3, 3, -3, -3), false);
      }
    }
  }

  // Two wall symbols, the first an outline and the second solid, each in a cell 32 pixels wide.
  void PaintWalls(QPainter& p) {
    for (int cell = 0; cell < 2; ++cell) {
      const QRectF r(cell * 32 + 3, 4, 26, 7);
      if (cell == 1) p.fillRect(r, Qt::black);
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(r);
    }
  }

  Kind kind_;
};

namespace {

// Cleared when the palette goes, so that the next call makes a new one.
QPointer<TTateguForm1> g_form;

// The object name is more than a label: SizeChanged hands it to ChangeSizeField and finds the
// fields to update by it. The text argument is ignored for a list that is not editable.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, const QString& text, QRect geometry,
                 bool editable = true) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(editable);
  c->addItems(items);
  // Comes after addItems, because filling an empty combo box selects its first item and would
  // replace the text.
  if (editable) c->setEditText(text);
  c->setGeometry(geometry);
  return c;
}

QLabel* Label(QWidget* parent, const char* utf8, int x, int y) {
  auto* l = new QLabel(QString::fromUtf8(utf8), parent);
  l->move(x, y);
  l->adjustSize();
  return l;
}

// Read as Latin-1, so the entries must not hold Japanese text; Label is the one that takes UTF-8.
QStringList Items(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* i : items) out << QString::fromLatin1(i);
  return out;
}

QColor FromCode(int32_t c) { return gdi::ToQColor(static_cast<gdi::ColorRef>(c)); }

void Separator(QWidget* parent, int y) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  f->setGeometry(2, y, 164, 3);
}

// A glyph of a wall band with n diagonal strokes.
QIcon HatchGlyph(int n) {
  QPixmap pm(24, 18);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(1, 4, 21, 9);
  // Each stroke falls 9 pixels to the left over the band's height of 9, at 45 degrees, with the
  // starts 3 pixels apart: x = 8, 11 and 14 for three strokes.
  for (int k = 0; k < n; ++k) p.drawLine(8 + 3 * k, 4, 8 + 3 * k - 9, 13);
  return QIcon(pm);
}

}  // namespace

TTateguForm1::TTateguForm1()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  // TateguForm1() discards the result of new and returns g_form, so the pointer has to be set
  // here.
  g_form = this;
  setObjectName(QStringLiteral("TateguForm1"));
  plat::CloseOnEscape(this);
  setWindowTitle(QStringLiteral("建築図の作成"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(12);
  setFont(f);
  // The children sit at absolute pixel positions without a layout, so the window cannot be
  // resized; the font is set in pixels to fit the same grid.
  setFixedSize(168, 451);
  // Held in a member so that the dialog can be replaced. A cancelled dialog returns an invalid
  // colour, which is passed on as no value.
  ChooseColor = [](const QColor& initial, QWidget* parent) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(initial, parent);
    if (!c.isValid()) return std::nullopt;
    return c;
  };

  // 1. Line width and line colour.
  Label(this, "線幅", 2, 6);
  QStringList widths;
  // Widths start at 1 and list positions at 0, so position i stands for width i + 1; the change
  // handler below relies on this.
  for (int i = 1; i <= 30; ++i) widths << freedata::LineWidthCaption(i);
  ComboBox5 = Combo(this, "ComboBox5", widths, {}, QRect(28, 2, 86, 20), false);
  // Position 3 is width 4. The handler is not connected yet, so this does not write to Fittings.
  ComboBox5->setCurrentIndex(3);
  Label(this, "線色", 118, 6);
  Shape2 = new QFrame(this);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setGeometry(142, 6, 23, 12);
  // 2. Drawing scale.
  Label(this, "縮尺", 2, 30);
  ComboBox9 = Combo(this, "ComboBox9", Items({"1", "2", "5", "10"}), QStringLiteral("1"), QRect(28, 26, 50, 20));
  Label(this, "/", 82, 30);
  ComboBox10 = Combo(this, "ComboBox10",
                     Items({"1", "2", "3", "5", "10", "20", "30", "50", "100", "150", "200", "250", "300", "500", "1000",
                            "1500", "2000", "3000", "5000", "10000"}),
                     QStringLiteral("100"), QRect(92, 26, 72, 20));
  Separator(this, 50);
  // 3. The grid-line wizard.
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("通り芯の作成"));
  SpeedButton1->setGeometry(20, 56, 128, 22);
  Separator(this, 82);
  // 4. Walls.
  Label(this, "壁厚", 2, 92);
  ComboBox7 = Combo(this, "ComboBox7",
                    Items({"50", "60", "70", "80", "90", "100", "120", "150", "180", "200", "250", "300", "400", "500"}),
                    QStringLiteral("100"), QRect(28, 88, 56, 20));
  Label(this, "mm", 86, 92);
  auto* image23 = new PalettePicture(PalettePicture::Wall, this);
  Image23 = image23;
  Image23->setObjectName(QStringLiteral("Image23"));
  Image23->setGeometry(2, 112, 65, 16);
  Image23->setToolTip(QStringLiteral("+Shiftキーで垂直線・水平線"));
  Label(this, "壁（柱）色", 72, 114);
  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(138, 114, 25, 12);
  // 5. Columns.
  const QStringList columnSizes = [] {
    QStringList s = Items({"50", "75", "90", "100", "120", "150", "180", "200", "250", "300", "400", "500", "600", "700",
                           "750", "800"});
    for (int v = 900; v <= 2000; v += 100) s << QString::number(v);
    return s;
  }();
  Label(this, "柱幅", 2, 136);
  ComboBox6 = Combo(this, "ComboBox6", columnSizes, QStringLiteral("120"), QRect(28, 132, 52, 20));
  ComboBox6->setToolTip(QStringLiteral("横方向"));
  Label(this, "×", 82, 136);
  ComboBox11 = Combo(this, "ComboBox11", columnSizes, QStringLiteral("120"), QRect(94, 132, 48, 20));
  ComboBox11->setToolTip(QStringLiteral("縦方向（横方向に連動）"));
  Label(this, "mm", 144, 136);
  auto* image15 = new PalettePicture(PalettePicture::Column, this);
  Image15 = image15;
  Image15->setObjectName(QStringLiteral("Image15"));
  // One pixel more than the four 32-pixel cells in each direction, because drawRect puts its right
  // and lower edges just outside the given size.
  Image15->setGeometry(2, 156, 129, 33);
  // 6. Hatching.
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setIcon(HatchGlyph(2));
  SpeedButton2->setGeometry(20, 194, 28, 24);
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  SpeedButton3->setIcon(HatchGlyph(3));
  SpeedButton3->setGeometry(52, 194, 28, 24);
  Separator(this, 222);
  // 7. Fitting sizes.
  Label(this, "内法", 2, 232);
  ComboBox1 = Combo(this, "ComboBox1",
                    Items({"450", "600", "800", "900", "1000", "1200", "1500", "1700", "1800", "2400", "2600", "3200"}),
                    QStringLiteral("900"), QRect(28, 228, 54, 20));
  Label(this, "見込", 86, 232);
  ComboBox2 = Combo(this, "ComboBox2", Items({"50", "70", "75", "90", "100", "120", "150", "180", "200"}),
                    QStringLiteral("70"), QRect(112, 228, 54, 20));
  Label(this, "芯ずれ", 2, 256);
  ComboBox4 = Combo(this, "ComboBox4",
                    Items({"-50", "-40", "-30", "-20", "-15", "-10", "-5", "0", "5", "10", "15", "20", "30", "40", "50"}),
                    QStringLiteral("0"), QRect(38, 252, 44, 20));
  Label(this, "壁厚", 86, 256);
  ComboBox8 = Combo(this, "ComboBox8",
                    Items({"0", "50", "60", "70", "80", "90", "100", "120", "150", "180", "200", "250", "300", "400",
                           "500"}),
                    QStringLiteral("100"), QRect(112, 252, 54, 20));
  ComboBox8->setToolTip(QStringLiteral("嵌め込む壁厚"));
  // 8. Fittings.
  auto* image1 = new PalettePicture(PalettePicture::Fitting, this);
  Image1 = image1;
  Image1->setObjectName(QStringLiteral("Image1"));
  // Fits the grid in PaintFittings: the last column edge is at 159 and the last row ends at 90 + 5
  // * 14 = 160, plus one pixel for the border.
  Image1->setGeometry(4, 280, 160, 161);

  // Connected after the starting texts are in place, so building the window reports no size
  // changes. From here on the signal comes with each edit of the text, not just when entry is
  // finished.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox4, ComboBox6, ComboBox11, ComboBox7, ComboBox8})
    connect(box, &QComboBox::editTextChanged, this, [this, box] { SizeChanged(box); });
  connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this](int index) {
    // With nothing selected the index is -1, which would store width 0. The list is put back to
    // its first entry with signals blocked, so that this handler is not entered a second time.
    if (index < 0) {
      const QSignalBlocker quiet(ComboBox5);
      ComboBox5->setCurrentIndex(0);
      index = 0;
    }
    Fittings.TateguLineWidth = index + 1;
  });
  connect(ComboBox9, &QComboBox::editTextChanged, this, [this] { ScaleChanged(ComboBox9, true); });
  connect(ComboBox10, &QComboBox::editTextChanged, this, [this] { ScaleChanged(ComboBox10, false); });
  // The picture reports pixels; the cell is worked out here, outside the widget, by the function
  // that belongs to this picture.
  image1->Pressed = [](int x, int y) { PickFittingCell(FittingCellAt(x, y)); };
  image15->Pressed = [](int x, int y) { PickColumnCell(ColumnCellAt(x, y)); };
  image23->Pressed = [](int x, int y) { PickWallCell(WallCellAt(x, y)); };
  // A QFrame has no clicked signal, so presses on the two swatches are caught in eventFilter.
  Shape1->installEventFilter(this);
  Shape2->installEventFilter(this);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [] { HatchWallsAndColumns(2); });
  connect(SpeedButton3, &QToolButton::clicked, this, [] { HatchWallsAndColumns(3); });
  PaintSwatches();
}

void TTateguForm1::PaintSwatches() {
  for (auto [shape, colour] : {std::pair{Shape1, Fittings.WallColor}, std::pair{Shape2, Fittings.TateguLineColor}}) {
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    QPalette pal = shape->palette();
    // Shows the stored colour by filling the frame's background, which needs the auto-fill set
    // above.
    pal.setColor(QPalette::Window, FromCode(colour));
    shape->setPalette(pal);
  }
}

void TTateguForm1::FormShow() {
  PaintSwatches();
  const int s = sheets::CurrentSurface();
  if (s >= 0 && s <= 6) {
    // The fields are being loaded from the sheet; without the blockers each one would call
    // ScaleChanged and send the scale back through the main window's hook.
    const QSignalBlocker q9(ComboBox9), q10(ComboBox10);
    ComboBox9->setEditText(QString::number(sheets::Doc(s).ScaleNumerator));
    ComboBox10->setEditText(QString::number(sheets::Doc(s).ScaleDenominator));
  }
  SpeedButton2->setToolTip(QStringLiteral(
      "対角でセレクトされている範囲の壁・柱を\r\n２線のハッチングにします\r\n一部修正が必要な場合あり\r\n第１編集画面のみ使用可能です"));
  SpeedButton3->setToolTip(QStringLiteral(
      "対角でセレクトされている範囲の壁・柱を\r\n３線のハッチングにします\r\n一部修正が必要な場合あり\r\n第１編集画面のみ使用可能です"));
  raise();
}

// Runs whenever the window is shown, so the scale and the swatches catch up with changes made
// while it was hidden.
void TTateguForm1::showEvent(QShowEvent* e) {
  FormShow();
  QWidget::showEvent(e);
}

void TTateguForm1::closeEvent(QCloseEvent* e) {
  // Closing only hides: the fields keep what was entered.
  hide();
  // Ignoring the event stops Qt from carrying the close through, so g_form stays set and the same
  // window is shown again next time.
  e->ignore();
}

bool TTateguForm1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    if (watched == Shape1) {
      Shape1MouseDown();
      // Returning true consumes the press, so the frame itself does not see it.
      return true;
    }
    if (watched == Shape2) {
      Shape2MouseDown();
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TTateguForm1::Shape1MouseDown() {
  if (ChooseColor)
    if (std::optional<QColor> c = ChooseColor(FromCode(Fittings.WallColor), this)) {
      Fittings.WallColor = static_cast<int32_t>(gdi::FromQColor(*c));
      PaintSwatches();
    }
  // Outside the condition, so the wall colour is applied even after a cancelled dialog, then with
  // the colour already stored.
  ApplyWallColor(Fittings.WallColor);
}

// Unlike the wall colour, a new line colour is just stored; nothing is applied from here.
void TTateguForm1::Shape2MouseDown() {
  if (ChooseColor)
    if (std::optional<QColor> c = ChooseColor(FromCode(Fittings.TateguLineColor), this)) {
      Fittings.TateguLineColor = static_cast<int32_t>(gdi::FromQColor(*c));
      PaintSwatches();
    }
}

void TTateguForm1::SpeedButton1Click() {
  Schedule.AboutBoxMode = 4;
  TAboutBox box(4, nullptr);
  // Changed before exec, since setting window flags hides a window that is already visible.
  box.setWindowFlags((box.windowFlags() | Qt::Dialog) & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  box.exec();
}

// Passes one edited field on and writes the answers into the fields they name. An edit in
// ComboBox6, for instance, can update ComboBox11, whose tooltip says that it follows the
// horizontal size. An answer naming no existing combo box is skipped.
void TTateguForm1::SizeChanged(QComboBox* box) {
  const std::vector<FieldEcho> echo = ChangeSizeField(box->objectName().toLatin1().constData(), box->currentText());
  for (const FieldEcho& e : echo)
    if (auto* target = findChild<QComboBox*>(QString::fromLatin1(e.field))) {
      // Keeps setEditText from calling SizeChanged for the target, which could otherwise set off
      // further rounds of answers.
      const QSignalBlocker quiet(target);
      target->setEditText(e.text);
    }
}

void TTateguForm1::ScaleChanged(QComboBox* box, bool numerator) {
  // Does nothing while no main window has installed the hook.
  if (sheets::MainHook.ChangeScale) sheets::MainHook.ChangeScale(box, numerator);
}

TTateguForm1* TateguForm1() {
  if (!g_form) new TTateguForm1;
  return g_form;
}

// A palette that is already visible gets no new show event, so raise is called here as well to
// bring it forward.
void ShowArchPalette() {
  TTateguForm1* f = TateguForm1();
  f->show();
  f->raise();
}

// Called after a template is dropped on a surface at x, y. With the fitting palette active, a
// snapped drop and a flip menu present, that menu comes first; in other cases the next copy is
// picked at once.
void AfterTemplateDrop(int surface, int x, int y, bool snapped) {
  // The next copy, unless another tool was chosen meanwhile.
  auto again = [] {
    // The flags and the last cell are read when the lambda runs, not when it is made, so a tool
    // chosen while the menu is open prevents the repeat.
    if (Fittings.FittingPaletteActive) PickFittingCell(Fittings.LastFittingCell);
    else if (Generators.ColumnPaletteActive) PickColumnCell(Fittings.LastColumnCell);
  };
  sheets::TActForm* w = sheets::SheetWindow(surface);
  if (Fittings.FittingPaletteActive && snapped && w && w->FlipMenu) {
    // The flip menu acts on the fitting just dropped; the next copy follows
    // once the menu has closed and its command has run.
    w->PopupAt(w->FlipMenu, x + 30, y + 30);
    // Qt emits aboutToHide before the chosen action is triggered, so the zero timer puts the next
    // pick behind it in the event loop. The single-shot connection removes itself; otherwise each
    // drop would add one more pick for every later closing of the menu.
    QObject::connect(
        w->FlipMenu, &QMenu::aboutToHide, w, [again] { QTimer::singleShot(0, again); }, Qt::SingleShotConnection);
    return;
  }
  again();
}

}  // namespace generators
