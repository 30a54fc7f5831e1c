// The table editor's companions in the point-settings palette: the font
// colour, paint colour and border line palettes and the formula keypad.
#include "sheets/long_lived_windows.h"
#include "tables/table_palette.h"
#include "text/table_palettes.h"
#include "free/text_edit/text_search.h"
#include "text/ui/dot_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

namespace textui {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
// The lowest byte is red, the reverse of the usual RGB order: 0x804020 gives red 0x20, green 0x40
// and blue 0x80.
QColor Qc(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
// The tallest size set for this window is 170 pixels, so a group placed at 300 lies below its
// visible area.
constexpr QPoint kResting(300, 300);
// The hints of the palette's own single-border window.
constexpr Qt::WindowFlags kTitleHints = Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;

// End points in pixels of the 24 x 24 picture that BorderPreview draws.
struct Line {
  int x1, y1, x2, y2;
};
struct BorderButtonPlace {
  const char* name;
  // Counted in cells of 20 pixels inside Panel2, not in pixels.
  int column, row;  // row 0 of column 3 is split into halves (choices 4 and 5)
  // The list does not own its lines. They last because the table below is a static object; an
  // entry built at run time would need its lines kept alive.
  std::initializer_list<Line> lines;
  // Adds the outer square to the picture; BorderPreview draws it before the lines.
  bool square = false;
};

// By choice 1 .. 16: the button, its place in Panel2 and its picture.
const BorderButtonPlace kBorderButtons[17] = {
    {nullptr, 0, 0, {}},
    {"SpeedButton18", 0, 0, {{4, 12, 20, 12}, {12, 4, 12, 20}}, true},
    {"SpeedButton19", 1, 0, {}, true},
    {"SpeedButton21", 2, 0, {{4, 12, 20, 12}, {12, 4, 12, 20}}},
    {"SpeedButton22", 3, 0, {{4, 8, 20, 12}}},
    {"SpeedButton35", 3, 0, {{4, 12, 20, 8}}},
    {"SpeedButton23", 4, 0, {}},
    {"SpeedButton24", 0, 1, {{4, 4, 4, 20}, {12, 4, 12, 20}, {19, 4, 19, 20}}},
    {"SpeedButton25", 1, 1, {{4, 4, 4, 20}, {19, 4, 19, 20}}},
    {"SpeedButton26", 2, 1, {{4, 4, 4, 20}}},
    {"SpeedButton27", 3, 1, {{12, 4, 12, 20}}},
    {"SpeedButton28", 4, 1, {{19, 4, 19, 20}}},
    {"SpeedButton29", 0, 2, {{4, 4, 19, 4}, {4, 12, 19, 12}, {4, 19, 19, 19}}},
    {"SpeedButton30", 1, 2, {{4, 4, 19, 4}, {4, 19, 19, 19}}},
    {"SpeedButton31", 2, 2, {{4, 4, 19, 4}}},
    {"SpeedButton32", 3, 2, {{4, 12, 19, 12}}},
    {"SpeedButton33", 4, 2, {{4, 19, 19, 19}}},
};

// Keys of the keypad by row: caption, button number, width in keys.
struct Key {
  const char* caption;
  // Gives the object name, as in SpeedButton37, and marks the backspace key, which
  // BuildTablePalettes connects differently.
  int number;
  // In units of 18 pixels. The spans of each row add up to 4, which makes the 72 pixels of
  // Panel3's width.
  int span;
};
// Listed in reading order, row after row. BuildTablePalettes breaks the rows by its rowEnds table,
// so a key added or moved here needs that table changed as well.
const Key kKeys[18] = {{"(", 37, 1},  {")", 38, 1},  {"BS", 54, 2}, {"7", 39, 1}, {"8", 40, 1}, {"9", 41, 1},
                       {"÷", 42, 1},  {"4", 43, 1},  {"5", 44, 1},  {"6", 45, 1}, {"×", 46, 1}, {"1", 47, 1},
                       {"2", 48, 1},  {"3", 49, 1},  {"－", 50, 1}, {"0", 51, 2}, {".", 52, 1}, {"＋", 53, 1}};

QLabel* TitleBar(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(U(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  // Without this a label does not paint its background, and the palette's blue would not show.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 128));
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  return l;
}

QToolButton* CloseBox(QWidget* parent, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QStringLiteral("×"));
  // One pixel less than the title bars, which are 11 high, so the box fits inside them.
  b->setFixedSize(10, 10);
  b->setAutoRaise(true);
  QFont f = b->font();
  f.setPixelSize(9);
  b->setFont(f);
  return b;
}

}  // namespace

// Draws the picture for the palette's own button and for the table editor's border image. A choice
// outside 1 to 16 gives a plain button-coloured square; index 0 of the table is only a filler, so
// that choices can index it directly.
QImage TDotForm::BorderPreview(int choice) {
  QImage img(24, 24, QImage::Format_RGB32);
  img.fill(QApplication::palette().color(QPalette::Button));
  if (choice < 1 || choice > 16) return img;
  QPainter g(&img);
  g.setPen(Qt::black);
  const BorderButtonPlace& b = kBorderButtons[choice];
  if (b.square) g.drawRect(4, 4, 16, 16);
  for (const Line& l : b.lines) g.drawLine(l.x1, l.y1, l.x2, l.y2);
  return img;
}

// Called once, from the constructor. It makes the widgets of all four table palettes and draws
// their pictures; positions inside the window are set later by the openers.
void TDotForm::BuildTablePalettes() {
  // Font colours: 8 x 7 swatches of the table palette.
  Label7 = TitleBar(this, "Label7", " FONT COLOR");
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("TableImage1"));
  {
    QPixmap p(137, 115);
    p.fill(Qt::white);
    QPainter g(&p);
    for (int i = 0; i < 56; ++i) {
      // Swatch 10 lies in column 2 of row 1, at (34, 17). Each is 16 pixels in a step of 17, which
      // leaves a gap of one, and FontSwatchIndex has to use the same step.
      const QRect r(i % 8 * 17, i / 8 * 17, 16, 16);
      g.fillRect(r, Qc(tables::PaletteColor(i)));
      g.setPen(Qt::gray);
      // drawRect covers one pixel more than the rectangle's width and height, so the outline is
      // made smaller to stay on the swatch.
      g.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // The painter has to let go of the pixmap before it is given to the label.
    g.end();
    Image1->setPixmap(p);
  }
  Label8 = new QLabel(this);
  // Paint colours: 14 x 10 swatches of the named paint palette.
  Label11 = TitleBar(this, "Label11", " PAINT COLOR");
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("TableImage2"));
  {
    // Ten rows of 13 pixels: all 140 swatches are shown.
    QPixmap p(178, 130);
    p.fill(Qt::white);
    QPainter g(&p);
    for (int i = 1; i <= 140; ++i) {
      // The paint palette counts from 1, so one is taken off for the layout: colour 15 starts the
      // second row at (0, 13).
      const QRect r((i - 1) % 14 * 13, (i - 1) / 14 * 13, 12, 12);
      g.fillRect(r, Qc(tables::WebPaletteColor(i)));
    }
    g.end();
    Image2->setPixmap(p);
  }
  Label9 = new QLabel(this);
  // These two labels show the colour names over the swatches. They need a filled background to be
  // readable there.
  for (QLabel* l : {Label8, Label9}) {
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
  }
  NoColourStrip = new QLabel(U("色なし"), this);
  NoColourStrip->setObjectName(QStringLiteral("NoColourStrip"));
  NoColourStrip->setAutoFillBackground(true);
  NoColourStrip->setAlignment(Qt::AlignCenter);
  {
    QPalette p = NoColourStrip->palette();
    p.setColor(QPalette::Window, Qt::white);
    NoColourStrip->setPalette(p);
    QFont f = NoColourStrip->font();
    f.setPointSize(6);
    NoColourStrip->setFont(f);
  }
  // A press on the strip goes through to the window itself. mousePressEvent gets it in window
  // coordinates, and NoColourStripDown tests them against the strip's place.
  NoColourStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
  SpeedButton17 = CloseBox(this, "SpeedButton17");
  SpeedButton20 = CloseBox(this, "SpeedButton20");
  SpeedButton34 = CloseBox(this, "SpeedButton34");
  for (QToolButton* b : {SpeedButton17, SpeedButton20, SpeedButton34})
    connect(b, &QToolButton::clicked, this, [this] { close(); });

  // Border lines: Panel2's sixteen choices and the style picker.
  Label10 = TitleBar(this, "Label10", " BORDER LINE");
  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  // Five columns and three rows of 20 pixels, with 2 to spare each way.
  Panel2->setFixedSize(102, 62);
  for (int n = 1; n <= 16; ++n) {
    const BorderButtonPlace& b = kBorderButtons[n];
    auto* t = new QToolButton(Panel2);
    t->setObjectName(QString::fromLatin1(b.name));
    t->setAutoRaise(true);
    // Choices 4 and 5 share one cell: 4 takes the upper half at (60, 0) and 5 the lower at (60,
    // 10), each 20 x 10, with the picture squeezed to fit.
    const bool half = n == 4 || n == 5;
    t->setGeometry(b.column * 20, b.row * 20 + (n == 5 ? 10 : 0), 20, half ? 10 : 20);
    QImage pic = BorderPreview(n);
    t->setIcon(QIcon(QPixmap::fromImage(half ? pic.scaled(20, 10) : pic)));
    t->setIconSize(half ? QSize(20, 10) : QSize(20, 20));
    // This choice has no lines in its picture, so the hint says that it removes the borders.
    if (n == 6) t->setToolTip(U("けい線削除"));
    // The number is captured by value, as n changes with the loop. The choice is applied first;
    // then the table editor's image, if the editor exists, is changed to match.
    connect(t, &QToolButton::clicked, this, [n] {
      text::ChooseBorder(n);
      if (QWidget* hyo = sheets::Windows.HyoEditForm)
        if (auto* img = hyo->findChild<QLabel*>(QStringLiteral("Image1")))
          img->setPixmap(QPixmap::fromImage(BorderPreview(n)));
    });
    BorderButton[n] = t;
  }
  Image3 = new QLabel(this);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->setFixedSize(50, 59);
  {
    QPixmap p(50, 59);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::gray);
    g.drawRect(0, 0, 49, 58);
    // A flat cap ends the line exactly at its end points, so thicker pens do not reach further to
    // the sides than the thin one.
    auto line = [&g](int y, int w) {
      g.setPen(QPen(Qt::black, w, Qt::SolidLine, Qt::FlatCap));
      g.drawLine(15, y, 45, y);
    };
    // The samples stand 13 pixels apart, the same step by which Label12 moves for each style code.
    // The last two lines, at 50 and 53, form one double sample.
    line(11, 1);
    line(24, 2);
    line(37, 3);
    line(50, 1);
    line(53, 1);
    g.end();
    Image3->setPixmap(p);
  }
  Label12 = new QLabel(U("⇒"), this);
  Label12->setObjectName(QStringLiteral("Label12"));

  // The formula keypad.
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // The rows must keep the order of kFormulaFunctions, because ListBox1Click uses the row number
  // as index into it.
  for (const char* f : text::kFormulaFunctions) ListBox1->addItem(QString::fromLatin1(f));
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { ListBox1Click(ListBox1->row(it)); });
  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  int x = 0, y = 0, row = 0;
  // The number of keys placed when each row is full: after the third key x goes back to 0 and y to
  // 18. After the last key row becomes 5, but the loop ends before that entry would be read.
  const int rowEnds[5] = {3, 7, 11, 15, 18};
  for (int k = 0; k < 18; ++k) {
    auto* b = new QToolButton(Panel3);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(kKeys[k].number));
    b->setText(U(kKeys[k].caption));
    b->setGeometry(x, y, 18 * kKeys[k].span, 18);
    x += 18 * kKeys[k].span;
    const QString caption = U(kKeys[k].caption);
    // Backspace has to act on the memo's text, while the other keys insert something.
    if (kKeys[k].number == 54) connect(b, &QToolButton::clicked, this, [this] { FormulaBackspace(); });
    else
      connect(b, &QToolButton::clicked, this, [this, caption] {
        // The caption on a key is not always what the formula needs, as "÷" stands for "/", so it
        // is translated at the click.
        InsertFormulaText(QString::fromStdString(text::FormulaKeyText(caption.toStdString())));
      });
    KeyButton[k] = b;
    if (k + 1 == rowEnds[row]) ++row, x = 0, y += 18;
  }
  Panel3->setFixedSize(72, 90);

  for (QWidget* w : std::initializer_list<QWidget*>{Image1, Image2, Image3, Label7, Label10, Label11}) {
    w->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the colour names
    // could not follow the pointer.
    w->setMouseTracking(true);
  }
  setMouseTracking(true);
  PutTablePalettesAway();
}

// Every table group at its resting place outside the window.
void TDotForm::PutTablePalettesAway() {
  // Run at building, before a table palette opens and at closing. Besides moving and hiding the
  // groups it gives a borderless window its title back; setWindowFlags hides a visible window, so
  // a caller that needs to know whether it was shown must ask before.
  Image1->move(210, 320);
  Label7->move(212, 317);
  Image2->move(210, 320);
  Label11->move(212, 317);
  Label10->move(kResting);
  Panel2->move(kResting);
  ListBox1->move(kResting);
  Panel3->move(kResting);
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label8, Label9, Label10, Label11, Label12, Image1, Image2,
                                                    Image3, NoColourStrip, SpeedButton17, SpeedButton20,
                                                    SpeedButton34, Panel2, Panel3, ListBox1})
    w->hide();
  // Back to the single border (this hides a shown window; its openers show it again).
  if (windowFlags() & Qt::FramelessWindowHint)
    setWindowFlags((windowFlags() & ~Qt::FramelessWindowHint) | kTitleHints);
}

// Finds the point just below the table editor. With an opener, the offsets of the editor's Panel2
// and of the button are added to the frame's left edge: 100 + 4 + 60 gives 164. A widget that is
// not found adds nothing, and without an editor the window stays where it is.
QPoint TDotForm::TableEditorPlace(const char* opener) const {
  QWidget* hyo = sheets::Windows.HyoEditForm;
  if (!hyo) return pos();
  const QRect f = hyo->frameGeometry();
  int left = f.left();
  if (opener) {
    QWidget* panel = hyo->findChild<QWidget*>(QStringLiteral("Panel2"));
    QWidget* button = hyo->findChild<QWidget*>(QString::fromLatin1(opener));
    if (panel) left += panel->x();
    if (button) left += button->x();
  }
  // Top plus height is the first row under the frame; QRect::bottom() would be one pixel higher,
  // still on it.
  return {left, f.top() + f.height()};
}

// The shared first half of the four openers. It hides and puts away the other groups, so an opener
// must place and show its own widgets after this call.
void TDotForm::ShowTableGroup(int mode, const char* opener, QSize size) {
  // Worked out before the mode is stored below, since it needs the mode the window was in until
  // now.
  const bool keypadVisible = mode == 10 && isVisible() && text::DotFormMode == 10;
  text::DotFormMode = mode;
  if (!keypadVisible) {
    HideAllGroups();
    PutTablePalettesAway();
  }
  // The title and close-button hints win over the frameless one on X11:
  // they go while the palette stands borderless under the editor.
  setWindowFlags((windowFlags() & ~kTitleHints) | Qt::FramelessWindowHint);
  setFixedSize(size);
  move(TableEditorPlace(opener));
  if (mode == 7) {
    // Each opening of the border palette starts with no edges chosen and no erasing. The line
    // style is kept from the last time.
    text::TablePalette.BorderEdgeFlags.fill(0);
    text::TablePalette.BorderEraseFlag = 0;
  }
  show();
  raise();
  text::DotFormShown = true;
}

void TDotForm::OpenFontColorPalette() {
  // The mode number and the button name must agree with the list in FollowTableEditor.
  ShowTableGroup(5, "SpeedButton16", {143, 131});
  Label7->setGeometry(5, 2, 133, 11);
  Image1->setGeometry(3, 13, 137, 115);
  // Puts the close box at the right end of the title: 128 to 137, where the title itself ends.
  SpeedButton34->move(5 + 133 - 10, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, Image1, SpeedButton34}) w->show();
}

void TDotForm::OpenPaintColorPalette() {
  ShowTableGroup(6, "SpeedButton18", {184, 158});
  Label11->setGeometry(5, 2, 174, 11);
  NoColourStrip->setGeometry(3, 13, 178, 11);
  Image2->setGeometry(3, 25, 178, 130);
  SpeedButton20->move(5 + 174 - 10, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Label11, NoColourStrip, Image2, SpeedButton20}) w->show();
}

void TDotForm::OpenBorderPalette() {
  ShowTableGroup(7, "SpeedButton39", {160, 80});
  Label10->setGeometry(5, 2, 150, 11);
  Panel2->move(3, 13);
  Image3->move(106, 15);
  // Points at the style in use. Style 1 gives 15 + 5 + 0 - 4 = 16 and style 3 gives 42;
  // Image3MouseDown moves the mark by the same formula.
  Label12->move(Image3->x() - 10, Image3->y() + 5 + 13 * (text::TablePalette.BorderStyleCode - 1) - 4);
  // The close box is shared with the font colour palette, so it has to be moved to this title's
  // end each time.
  SpeedButton34->move(5 + 150 - 10, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{Label10, Panel2, Image3, Label12, SpeedButton34}) w->show();
}

void TDotForm::OpenFormulaKeypad() {
  // Must be asked before ShowTableGroup, which shows the window and sets mode 10 and so would make
  // it true every time.
  const bool laidOut = isVisible() && text::DotFormMode == 10;
  // No opener button is given, so the keypad stands at the editor's left edge.
  ShowTableGroup(10, nullptr, {148, 102});
  if (laidOut) return;
  ListBox1->setGeometry(2, 3, 63, 96);
  Panel3->move(67, 3);
  ListBox1->show();
  Panel3->show();
}

void TDotForm::FollowTableEditor() {
  // In the order of modes 5, 6 and 7, as the mode minus 5 is the index. The names are those of the
  // editor's buttons, not of this window's buttons with similar names.
  const char* openers[] = {"SpeedButton16", "SpeedButton18", "SpeedButton39"};
  // In the other modes the window does not belong to the table editor and stays where it is.
  const int m = text::DotFormMode;
  if (m >= 5 && m <= 7) move(TableEditorPlace(openers[m - 5]));
  else if (m == 10) move(TableEditorPlace(nullptr));
}

void TDotForm::CloseTablePalettes() {
  if (text::DotFormMode == 1) return;
  // Putting the groups away hides the window (its border comes back), so
  // the close that ends the palette's mode goes by what was shown before.
  const bool shown = isVisible();
  PutTablePalettesAway();
  if (shown) close();
}

// Shows the colour on the editor's button first, then writes to the cells. The cells get the
// palette index, not the colour: a press at (40, 20) is column 2 of row 1, index 10.
void TDotForm::Image1MouseDown(int x, int y) {
  const int index = text::FontSwatchIndex(x, y);
  if (QWidget* hyo = sheets::Windows.HyoEditForm)
    if (auto* a = hyo->findChild<QToolButton*>(QStringLiteral("SpeedButton17"))) {
      QPalette p = a->palette();
      p.setColor(QPalette::ButtonText, Qc(tables::PaletteColor(index)));
      a->setPalette(p);
    }
  text::WriteFontColourToSelection(index);
}

// Unlike the font colour, the colour value itself is written to the cells. The editor's sample
// panel shows it converted by Qc.
void TDotForm::Image2MouseDown(int x, int y) {
  const uint32_t colour = tables::WebPaletteColor(text::PaintSwatchIndex(x, y));
  if (QWidget* hyo = sheets::Windows.HyoEditForm)
    if (auto* sample = hyo->findChild<QWidget*>(QStringLiteral("Panel1"))) {
      QPalette p = sample->palette();
      p.setColor(QPalette::Window, Qc(colour));
      sample->setPalette(p);
    }
  text::WritePaintColourToSelection(static_cast<int32_t>(colour));
}

void TDotForm::NoColourStripDown(int x, int y) {
  // The window gets presses in every mode, so the mode is tested as well as the place. The limits
  // are exclusive: x from 4 to 180 and y from 13 to 22 count as the strip.
  if (text::DotFormMode != 6 || x <= 3 || x >= 181 || y <= 12 || y >= 23) return;
  // A default palette takes the colour off the sample, to match the 0 written below, which means
  // no paint.
  if (QWidget* hyo = sheets::Windows.HyoEditForm)
    if (auto* sample = hyo->findChild<QWidget*>(QStringLiteral("Panel1"))) sample->setPalette(QPalette());
  text::WritePaintColourToSelection(0);
}

// Only stores the line style and moves the mark. The selected cells are not written here.
void TDotForm::Image3MouseDown(int y) {
  const int code = text::BorderStyleAt(y);
  if (code == 0) return;
  text::TablePalette.BorderStyleCode = static_cast<uint8_t>(code);
  Label12->move(Image3->x() - 10, Image3->y() + 5 + 13 * (code - 1) - 4);
}

void TDotForm::SwatchTooltip(int picture, int x, int y) {
  // A move event that repeats the last position is dropped, so the label is not measured and
  // placed again for nothing.
  if (QPoint(x, y) == lastSwatchPoint_) return;
  lastSwatchPoint_ = {x, y};
  QLabel* label = picture == 1 ? Label8 : Label9;
  QLabel* image = picture == 1 ? Image1 : Image2;
  const std::string name = picture == 1 ? tables::PaletteColorName(text::FontSwatchIndex(x, y))
                                        : tables::WebPaletteColorName(text::PaintSwatchIndex(x, y));
  label->setText(QString::fromStdString(name));
  label->adjustSize();
  int lx = 0, ly = 0;
  if (picture == 1) {
    // The name stands to the right of the pointer in the left half and to its left in the right
    // half, which keeps it on the palette. At (30, 40) the offsets are 50 and 70, and after the 20
    // taken off below the label lies at (50, 50) in the picture.
    lx = x < 68 ? x + 20 : x - 20;
    ly = y < 68 ? y + 30 : y;
  } else {
    lx = x < 90 ? x + 20 : x - 60;
    ly = y < 110 ? y + 30 : y + 15;
  }
  label->move(image->x() + lx, image->y() + ly - 20);
  label->show();
  label->raise();
}

// Returns true only for events used up here, which eventFilter then keeps from the widget. A press
// on a title bar is passed on; the drag starts with the first move while the left button is down.
bool TDotForm::TablePictureEvent(QObject* o, QEvent* e) {
  if (!Image1 || (o != Image1 && o != Image2 && o != Image3 && o != Label7 && o != Label10 && o != Label11))
    return false;
  if (e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    const QPoint p = m->position().toPoint();
    if (o == Image1) Image1MouseDown(p.x(), p.y());
    else if (o == Image2) Image2MouseDown(p.x(), p.y());
    else if (o == Image3) Image3MouseDown(p.y());
    else return false;
    return true;
  }
  if (e->type() == QEvent::MouseMove) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    if ((o == Label7 || o == Label10 || o == Label11) && (m->buttons() & Qt::LeftButton)) {
      // The borderless window moves by its title.
      if (windowHandle()) windowHandle()->startSystemMove();
      return true;
    }
    // The comma joins both calls under the one condition. The mode test keeps a picture from
    // showing names while another palette is in use.
    if (o == Image1 && text::DotFormMode == 5) setFocus(), SwatchTooltip(1, p.x(), p.y());
    if (o == Image2 && text::DotFormMode == 6) setFocus(), SwatchTooltip(2, p.x(), p.y());
    if (o == Image3 && text::DotFormMode == 7) setFocus();
  }
  return false;
}

// Receives the presses that the no-colour strip lets through; the base class still gets every
// press.
void TDotForm::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    const QPoint p = e->position().toPoint();
    NoColourStripDown(p.x(), p.y());
  }
  QWidget::mousePressEvent(e);
}

// A memo set with SetFormulaMemo goes first, then Memo1 of the table editor. Null means there is
// nowhere to type, and the callers then do nothing.
QPlainTextEdit* TDotForm::Memo() const {
  if (memo_) return memo_;
  if (QWidget* hyo = sheets::Windows.HyoEditForm) return hyo->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  return nullptr;
}

void TDotForm::ListBox1Click(int row) {
  if (row < 0 || row >= static_cast<int>(text::kFormulaFunctions.size())) return;
  QPlainTextEdit* m = Memo();
  if (!m) return;
  int caret = 0;
  const QString t = QString::fromStdString(text::FormulaFunctionText(text::kFormulaFunctions[static_cast<size_t>(row)], caret));
  QTextCursor c = m->textCursor();
  // Taken before the insertion, which moves the cursor. The smaller end is used because the
  // inserted text replaces a selection, whichever way it was made.
  const int start = std::min(c.position(), c.anchor());
  c.insertText(t);
  // With "=" in the memo and the cursor behind it, start is 1. "SIN()" comes with caret 4, so the
  // cursor goes to 5, between the parentheses.
  c.setPosition(start + caret);
  // textCursor() returned a copy, so the new position counts only after it is set back.
  m->setTextCursor(c);
  m->setFocus();
}

void TDotForm::InsertFormulaText(const QString& t) {
  QPlainTextEdit* m = Memo();
  if (!m) return;
  m->textCursor().insertText(t);
  // The focus goes back to the memo after each key, so typing on the keyboard can go on from
  // there.
  m->setFocus();
}

void TDotForm::FormulaBackspace() {
  QPlainTextEdit* m = Memo();
  if (!m) return;
  m->setFocus();
  // A memo with only the equals sign is left alone, so this key does not remove the start of the
  // formula.
  if (m->toPlainText() == QStringLiteral("=")) return;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
  // The memo handles the key as if it had been typed, which also covers a selection. sendEvent
  // delivers at once and does not take ownership, so events on the stack will do here; postEvent
  // would need them on the heap.
  QCoreApplication::sendEvent(m, &press);
  QCoreApplication::sendEvent(m, &release);
}

}  // namespace textui
