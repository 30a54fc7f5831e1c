// The grid dialog in mode 4: the grid-line wizard. The left columns show
// the settings (a click on a value opens its choice list, the font box or
// the colour dialog), the right columns the table of X and Y positions and
// symbols; OK prepares the layer and runs the generator.
#include "generators/ui/grid_dialog.h"
#include "generators/ui/grid_cells.h"

#include "generators/building/grid_lines.h"
#include "model/circuit_schedule.h"
#include "model/generator_state.h"
#include "model/surface_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/main_window_hooks.h"
#include "model/font_codes.h"

#include <QApplication>
#include <QColorDialog>
#include <QMetaObject>
#include <QComboBox>
#include <QFontMetrics>
#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace generators {

namespace {

// Lays out a 55 by 10 table in which column 2 mirrors the settings of the shared wizard state and
// columns 5, 6, 8 and 9 hold positions and symbols. A choice made in a list, the font box or the
// colour dialog is written to that state at once, while the table's texts stay in the cells until
// OK collects them. A press in column 2 passes through the event filter to OpenWizardChoice, which
// notes the target setting in a member; the later click on the list or font box relies on that
// note. The builder must have run before the other methods, since they use its widgets and cell
// items.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
GridLineWizard& W() { return Generators.GridLines; }

// Both ends are inclusive, giving 50 rows, and row 54 is the last of the grid's 55. Other loops
// count kGridTableRows upward from row 5, so that constant must not exceed 50, or Put would reach
// for a cell that has no item.
constexpr int kTableFirstRow = 5, kTableLastRow = 54;
constexpr int kFontTargetSymbol = 0, kFontTargetDimension = 1;

// The order of these lists is data: the index of an entry is the stored setting, or is turned into
// it by a fixed formula. Reordering or inserting entries changes what existing settings mean.
const char* const kSideX[4] = {"上", "下", "両方", "なし"};
const char* const kSideY[4] = {"左", "右", "両方", "なし"};
const char* const kSizes[3] = {"小さめ", "普通", "大きめ"};
const char* const kKinds[5] = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
// Unlike the kinds above, widths are stored from 1, so index 0 stands for setting 1.
const char* const kWidths[13] = {" 1--0.05mm", " 2--0.08mm", " 3--0.10mm", " 4--0.13mm", " 5--0.15mm",
                                 " 6--0.18mm", " 7--0.20mm", " 8--0.25mm", " 9--0.30mm", "10--0.35mm",
                                 "11--0.40mm", "12--0.45mm", "13--0.50mm"};

// An index outside the list gives an empty text, so a stored setting with no matching entry shows
// as a blank cell.
QString Pick(const char* const* items, int count, int index) {
  return index >= 0 && index < count ? U(items[index]) : QString();
}

// Decides both the item flags and which cells get a black frame, so the two agree. Besides the
// table rows it admits the spacing and count cells in rows 1 and 2 of columns 6 and 9.
bool Editable(int c, int r) {
  if ((c == 6 || c == 9) && (r == 1 || r == 2)) return true;
  return (c == 5 || c == 6 || c == 8 || c == 9) && r >= kTableFirstRow && r <= kTableLastRow;
}

// Takes the column first, while QTableWidget::item takes the row first. A cell without an item
// reads as empty.
QString Cell(QTableWidget* g, int c, int r) {
  const QTableWidgetItem* it = g->item(r, c);
  return it ? it->text() : QString();
}

// Unlike Cell, this needs an existing item and would dereference null without one; the builder
// therefore fills the whole grid with items before any text is put.
void Put(QTableWidget* g, int c, int r, const QString& text) { g->item(r, c)->setText(text); }

// The wizard state and the generator work with Shift-JIS strings, so a cell's text goes through
// here on its way out and through sjis::ToUnicode on its way in.
std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

// The value shown in column 2 of a setting row.
QString ValueText(int row) {
  const GridLineWizard& w = W();
  switch (row) {
    case 1: return Pick(kSideX, 4, w.GridSymbolPosX);
    case 2: return Pick(kSideY, 4, w.GridSymbolPosY);
    // Sizes 800, 1000 and 1200 map to entries 0, 1 and 2. A size off the steps, such as 900,
    // leaves a remainder of 100 and gets -1, which Pick turns into a blank.
    case 3: return Pick(kSizes, 3, (w.GridSymbolSize - 800) % 200 == 0 ? (w.GridSymbolSize - 800) / 200 : -1);
    case 4: return sjis::ToUnicode(text::FontNameFromCode(w.GridSymbolFont));
    case 7: return Pick(kSideX, 4, w.GridDimPosX);
    case 8: return Pick(kSideY, 4, w.GridDimPosY);
    case 9: return Pick(kSizes, 3, w.GridDimSize - 4);
    case 10: return sjis::ToUnicode(text::FontNameFromCode(w.GridDimFont));
    // Italic is kept as a number, 100 for on, not as a flag.
    case 12: return U(w.GridDimItalic == 100 ? "する" : "しない");
    case 15: return Pick(kWidths, 13, w.GridLineWidth - 1);
    case 16: return Pick(kKinds, 5, w.GridLineKind);
    case 18: return U("グループ") + QString::number(w.GridLayerGroup);
    case 19: return QString::number(w.GridLayerSub);
    case 20: return U(w.GridLayerLock ? "する" : "しない");
    default: return QString();
  }
}

// Returns a pointer into the shared wizard state, so a caller can read the colour or overwrite it
// in place. Null means that the row is not a colour row, and callers use this as their test.
int32_t* ColourOfRow(int row) {
  GridLineWizard& w = W();
  return row == 5 ? &w.GridSymbolColor : row == 11 ? &w.GridDimColor : row == 14 ? &w.GridLineColor : nullptr;
}

// Rows 5, 11 and 14 are left out because they are colour rows, which ColourOfRow handles; rows 6,
// 13 and 17 separate the groups and hold no setting.
bool ValueRow(int row) {
  return (row >= 1 && row <= 4) || (row >= 7 && row <= 10) || row == 12 || row == 15 || row == 16 ||
         (row >= 18 && row <= 20);
}

// The cells as the wizard paints them: the current cell light gray with
// gray text, the colour cells filled with their colour, the value and
// editable cells framed in black; texts 2 pixels in from the top left.
class WizardCells : public GridCells {
 public:
  explicit WizardCells(QTableWidget* grid) : GridCells(grid, false) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int c = index.column(), r = index.row();
    const QRect cell = option.rect;
    const auto* grid = qobject_cast<const QTableWidget*>(parent());
    const bool current = grid && grid->currentIndex() == index;
    p->save();
    p->fillRect(cell, current ? QColor(238, 238, 238) : QColor(Qt::white));
    const QRect textBox = cell.adjusted(2, 2, 0, 0);
    const int align = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    const QString text = index.data(Qt::DisplayRole).toString();
    p->setFont(option.font);
    p->setPen(current ? QColor(128, 128, 128) : QColor(Qt::black));
    p->drawText(textBox, align, text);
    // Painted after the background and text, so a colour cell keeps showing its colour even while
    // it is the current cell.
    if (const int32_t* colour = c == 2 ? ColourOfRow(r) : nullptr)
      p->fillRect(cell, gdi::ToQColor(static_cast<gdi::ColorRef>(*colour)));
    if ((c == 2 && ValueRow(r)) || Editable(c, r)) {
      p->setPen(QPen(Qt::black, 1));
      p->setBrush(Qt::NoBrush);
      // The second drawing uses the black pen, so in a framed cell that is current the text ends
      // up black over the gray one. Gray text stays visible just in unframed cells.
      p->drawText(textBox, align, text);
      // A one-pixel outline reaches one pixel past the rectangle's width and height; shrinking it
      // keeps the right and bottom edges inside the cell.
      p->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    p->restore();
    PaintComposition(p, option, index);
  }
};

}  // namespace

// The order matters here: items come before texts, and texts before the column widening that
// measures them. The buttons must exist before they are shifted, and the signals and event filters
// are connected last, once every widget they touch is there.
void TAboutBox::BuildGridLineWizard() {
  setWindowTitle(U("通り芯の作成ウィザード"));
  QFont face(U("ＭＳ Ｐゴシック"));
  face.setPixelSize(12);
  setFont(face);
  resize(600, 530);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  StringGrid1 = new QTableWidget(55, 10, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(10, 50, 580, 430);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  // With the default minimum section size the headers would stretch the 5-pixel gap columns 0, 3
  // and 7 and the 5-pixel top row.
  StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setTextElideMode(Qt::ElideNone);
  StringGrid1->setWordWrap(false);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setItemDelegate(new WizardCells(StringGrid1));
  // Typing on a cell, a double click or the edit key opens the editor; a single click just moves
  // the current cell, which leaves presses in column 2 free to open choices.
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  static constexpr int kWidthsPx[10] = {5, 200, 70, 5, 20, 70, 50, 5, 70, 50};
  for (int c = 0; c < 10; ++c) StringGrid1->setColumnWidth(c, kWidthsPx[c]);
  for (int r = 0; r < 55; ++r) StringGrid1->setRowHeight(r, r == 0 ? 5 : 20);
  for (int r = 0; r < 55; ++r)
    for (int c = 0; c < 10; ++c) {
      // Blank cells get an item too, since Put and RefreshWizardValues use items without testing
      // for null. The table takes ownership of them.
      auto* it = new QTableWidgetItem;
      it->setFlags(Editable(c, r) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      StringGrid1->setItem(r, c, it);
    }
  static const struct {
    int row;
    const char* label;
  } kLabels[] = {{1, "Ｘ方向の通り芯記号を表示する位置"}, {2, "Ｙ方向の通り芯記号を表示する位置"},
                 {3, "通り芯の記号の文字・円形枠の大きさ"}, {4, "通り芯の記号文字のフォント"},
                 {5, "通り芯の記号文字の色"},            {7, "Ｘ方向の通り芯寸法を表示する位置"},
                 {8, "Ｙ方向の通り芯寸法を表示する位置"}, {9, "通り芯寸法文字の大きさ"},
                 {10, "通り芯寸法文字のフォント"},        {11, "通り芯寸法文字の色"},
                 {12, "通り芯寸法文字を斜体にする"},      {14, "通り芯の線色"},
                 {15, "通り芯の線幅"},                    {16, "通り芯の線種"},
                 {18, "通り芯を描画するレイヤーグループ"}, {19, "レイヤーグループでのサブ番号"},
                 {20, "通り芯のレイヤーのロック"}};
  for (const auto& l : kLabels) Put(StringGrid1, 1, l.row, U(l.label));
  Put(StringGrid1, 5, 1, U("Ｘ方向間隔"));
  Put(StringGrid1, 5, 2, U("Ｘ方向本数"));
  Put(StringGrid1, 5, 4, U(" Ｘ方向位置"));
  Put(StringGrid1, 6, 4, U("   記号"));
  Put(StringGrid1, 8, 1, U("Ｙ方向間隔"));
  Put(StringGrid1, 8, 2, U("Ｙ方向本数"));
  Put(StringGrid1, 8, 4, U(" Ｙ方向位置"));
  Put(StringGrid1, 9, 4, U("   記号"));
  for (int r = kTableFirstRow; r <= kTableLastRow; ++r)
    Put(StringGrid1, 4, r, QStringLiteral("%1").arg(r - kTableFirstRow + 1, 3));
  RefreshWizardValues();
  const GridLineWizard& w = W();
  Put(StringGrid1, 6, 1, sjis::ToUnicode(w.GridSpacingX));
  Put(StringGrid1, 6, 2, sjis::ToUnicode(w.GridCountX));
  Put(StringGrid1, 9, 1, sjis::ToUnicode(w.GridSpacingY));
  Put(StringGrid1, 9, 2, sjis::ToUnicode(w.GridCountY));
  for (int i = 0; i < kGridTableRows; ++i) {
    const size_t k = static_cast<size_t>(i);
    Put(StringGrid1, 5, kTableFirstRow + i, sjis::ToUnicode(w.GridPosX[k]));
    Put(StringGrid1, 6, kTableFirstRow + i, sjis::ToUnicode(w.GridSymX[k]));
    Put(StringGrid1, 8, kTableFirstRow + i, sjis::ToUnicode(w.GridPosY[k]));
    Put(StringGrid1, 9, kTableFirstRow + i, sjis::ToUnicode(w.GridSymY[k]));
  }
  StringGrid1->setCurrentCell(kTableFirstRow, 5);

  SpeedButton5 = new QToolButton(this);
  SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
  SpeedButton5->setText(QStringLiteral("OK"));
  SpeedButton5->setGeometry(10, 10, 60, 30);
  SpeedButton4 = new QToolButton(this);
  SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
  SpeedButton4->setText(QStringLiteral("Cancel"));
  SpeedButton4->setGeometry(74, 10, 60, 30);
  auto* label6 = new QLabel(U("間隔・位置の単位はmm"), this);
  label6->setObjectName(QStringLiteral("Label6"));
  label6->move(310, 25);
  auto button = [this](const char* name, const char* caption, const char* hint, int x, int w) {
    auto* b = new QPushButton(U(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(U(hint));
    b->setGeometry(x, 99, w, 21);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these and
    // refill or clear a column.
    b->setAutoDefault(false);
    b->show();
    b->raise();
    return b;
  };
  Button1 = button("Button1", "確定", "Ｘ軸の等間隔の通り芯を作成", 317, 89);
  Button2 = button("Button2", "消去", "Ｘ軸の全部を消去", 406, 32);
  Button3 = button("Button3", "確定", "Ｙ軸の等間隔の通り芯を作成", 444, 89);
  Button4 = button("Button4", "消去", "Ｙ軸の全部を消去", 533, 33);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Rows of the list's 12-pixel font, so that the sizes of the lists hold them.
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setStyleSheet(QStringLiteral("QListWidget { font-size: 12px; } QListWidget::item { height: 12px; padding: 0px; }"));
  ListBox1->hide();
  WizardFontBox = new QComboBox(this);
  WizardFontBox->setObjectName(QStringLiteral("ComboBoxF"));
  WizardFontBox->setEditable(true);
  // Only a name chosen from the list is taken; one typed and entered is not.
  WizardFontBox->setInsertPolicy(QComboBox::NoInsert);
  WizardFontBox->hide();

  // The widths are Windows pixels for another font: a column is as wide as
  // the fixed texts it shows, and the buttons over the first rows move with
  // their columns.
  {
    const QFontMetrics fm(StringGrid1->font());
    // The starting widths are kept so that the growth of any span of columns can be worked out
    // afterwards.
    int before[10], grown = 0;
    for (int c = 0; c < 10; ++c) {
      before[c] = StringGrid1->columnWidth(c);
      int need = 0;
      for (int r = 0; r < 55; ++r)
        if (const QTableWidgetItem* it = StringGrid1->item(r, c); it && !it->text().isEmpty())
          need = std::max(need, fm.horizontalAdvance(it->text()) + 6);
      StringGrid1->setColumnWidth(c, std::max(before[c], need));
    }
    const auto growth = [&](int from, int to) {
      int g = 0;
      for (int c = from; c < to; ++c) g += StringGrid1->columnWidth(c) - before[c];
      return g;
    };
    // The X buttons move by the growth of the columns left of column 5, the Y buttons also by that
    // of columns 5 to 7. If column 1 grows by 30 and column 5 by 10, the X pair moves by 30 and
    // the Y pair by 40.
    const int xShift = growth(0, 5), yShift = xShift + growth(5, 8);
    for (QWidget* b : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(label6)})
      b->move(b->x() + xShift, b->y());
    for (QPushButton* b : {Button3, Button4}) b->move(b->x() + yShift, b->y());
    // Within the blank row above the position heads.
    const int rowTop = StringGrid1->y() + StringGrid1->frameWidth() + StringGrid1->rowViewportPosition(3);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
      b->setGeometry(b->x(), rowTop, b->width(), StringGrid1->rowHeight(3));
    for (int c = 0; c < 10; ++c) grown += StringGrid1->columnWidth(c) - before[c];
    // The horizontal scroll bar is switched off, so without this growth the rightmost columns
    // would be cut off with no bar to reach them.
    StringGrid1->resize(StringGrid1->width() + grown, StringGrid1->height());
    resize(std::max(width(), StringGrid1->x() + StringGrid1->width() + 10), height());
  }

  connect(SpeedButton5, &QToolButton::clicked, this, &TAboutBox::WizardOkClick);
  connect(SpeedButton4, &QToolButton::clicked, this, &QDialog::reject);
  // The column passed in is the symbol column, 6 or 9: positions lie one column to its left, and
  // spacing and count in its own rows 1 and 2. FillEqualSpacing works on copies of both columns,
  // which are written back whatever it returns, and the warning follows after that.
  auto fill = [this](int column, char axis) {
    std::array<std::string, kGridTableRows> pos, sym;
    for (int i = 0; i < kGridTableRows; ++i) {
      pos[static_cast<size_t>(i)] = Cp(Cell(StringGrid1, column - 1, kTableFirstRow + i));
      sym[static_cast<size_t>(i)] = Cp(Cell(StringGrid1, column, kTableFirstRow + i));
    }
    const bool ok = FillEqualSpacing(Cp(Cell(StringGrid1, column, 1)), Cp(Cell(StringGrid1, column, 2)), axis, pos, sym);
    for (int i = 0; i < kGridTableRows; ++i) {
      Put(StringGrid1, column - 1, kTableFirstRow + i, sjis::ToUnicode(pos[static_cast<size_t>(i)]));
      Put(StringGrid1, column, kTableFirstRow + i, sjis::ToUnicode(sym[static_cast<size_t>(i)]));
    }
    if (!ok) plat::MessageBox(U("間隔と本数には整数を入力してください。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
  };
  auto clear = [this](int column) {
    for (int r = kTableFirstRow; r <= kTableLastRow; ++r) {
      Put(StringGrid1, column - 1, r, QString());
      Put(StringGrid1, column, r, QString());
    }
  };
  connect(Button1, &QPushButton::clicked, this, [fill] { fill(6, 'X'); });
  connect(Button3, &QPushButton::clicked, this, [fill] { fill(9, 'Y'); });
  connect(Button2, &QPushButton::clicked, this, [clear] { clear(6); });
  connect(Button4, &QPushButton::clicked, this, [clear] { clear(9); });
  // The list carries no values of its own; the row clicked is the index that ApplyWizardChoice
  // interprets.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ApplyWizardChoice(ListBox1->row(item));
  });
  connect(WizardFontBox, &QComboBox::activated, this, [this](int index) {
    const std::string name = Cp(WizardFontBox->itemText(index));
    const int code = text::FontCodeOf(name);
    (wizardFontTarget_ == kFontTargetSymbol ? W().GridSymbolFont : W().GridDimFont) = code;
    Put(StringGrid1, 2, wizardFontTarget_ == kFontTargetSymbol ? 4 : 10, WizardFontBox->itemText(index));
    WizardFontBox->hide();
  });
  // The buttons lie over the grid's first rows: they go while it is scrolled.
  connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
    for (QPushButton* b : {Button1, Button2, Button3, Button4}) b->setVisible(top == 0);
  });
  // Mouse presses arrive at the viewport and keys at the grid itself, so both need the filter.
  StringGrid1->viewport()->installEventFilter(this);
  StringGrid1->installEventFilter(this);
  StringGrid1->setFocus();
}

// Brings column 2 in line with the wizard state. Colour rows get a background instead of a text;
// the delegate reads the colour from the state itself, and the changed background makes the view
// repaint the cell. Rows without a setting get an empty text.
void TAboutBox::RefreshWizardValues() {
  for (int r = 1; r <= 20; ++r) {
    if (int32_t* colour = ColourOfRow(r)) {
      StringGrid1->item(r, 2)->setBackground(gdi::ToQColor(static_cast<gdi::ColorRef>(*colour)));
      continue;
    }
    Put(StringGrid1, 2, r, ValueText(r));
  }
}

// The meaning of the index depends on wizardListTarget_, set when the list was opened; its numbers
// are the targets in OpenWizardChoice's table, not grid rows. Each case must invert the current
// index computed there: size entry 2 is stored as 800 + 400 = 1200 and comes back as 2.
void TAboutBox::ApplyWizardChoice(int index) {
  GridLineWizard& w = W();
  switch (wizardListTarget_) {
    case 0: w.GridSymbolPosX = index; break;
    case 1: w.GridSymbolPosY = index; break;
    case 9: w.GridSymbolSize = 800 + 200 * index; break;
    case 2: w.GridDimPosX = index; break;
    case 3: w.GridDimPosY = index; break;
    case 10: w.GridDimSize = 4 + index; break;
    case 11: w.GridDimItalic = index == 0 ? 100 : 0; break;
    case 4: w.GridLineWidth = index + 1; break;
    case 5: w.GridLineKind = index; break;
    case 6: w.GridLayerGroup = index + 1; break;
    case 7: w.GridLayerSub = index + 1; break;
    case 8: w.GridLayerLock = index == 0; break;
    default: break;
  }
  // Groups and sub-numbers both count from 1, with 16 layers to a group: group 3, sub 5 gives 2 *
  // 16 + 5 = 37. The largest choice, group 15 with sub 16, gives 240, inside the 1 to 255 range
  // tested on OK.
  w.GridLayer = (w.GridLayerGroup - 1) * 16 + w.GridLayerSub;
  RefreshWizardValues();
  ListBox1->hide();
}

// The point comes in viewport coordinates, but the popups are children of the dialog. The offsets
// therefore cover the grid's place at (10, 50) as well as the gap to the pointer. Long lists in
// low rows use negative offsets: a press at y 365 in row 19 puts the 200-pixel list at 245, where
// an offset of 55 would run it past the 530-pixel window.
void TAboutBox::OpenWizardChoice(int row, QPoint at) {
  GridLineWizard& w = W();
  struct List {
    int row, target;
    std::vector<QString> items;
    int width, height, dx, dy, current;
  };
  auto utf = [](const char* const* items, int n) {
    std::vector<QString> out;
    for (int i = 0; i < n; ++i) out.push_back(U(items[i]));
    return out;
  };
  std::vector<QString> groups, subs;
  for (int g = 1; g <= 15; ++g) groups.push_back(U("グループ") + QString::number(g));
  for (int k = 1; k <= 16; ++k) subs.push_back(QString::number(k));
  const std::vector<QString> yesNo{U("する"), U("しない")};
  const List lists[] = {
      {1, 0, utf(kSideX, 4), 50, 54, 20, 55, w.GridSymbolPosX},
      {2, 1, utf(kSideY, 4), 50, 54, 20, 55, w.GridSymbolPosY},
      {3, 9, utf(kSizes, 3), 60, 40, 20, 55, (w.GridSymbolSize - 800) / 200},
      {7, 2, utf(kSideX, 4), 50, 54, 20, 55, w.GridDimPosX},
      {8, 3, utf(kSideY, 4), 50, 54, 20, 55, w.GridDimPosY},
      {9, 10, utf(kSizes, 3), 60, 40, 20, 55, w.GridDimSize - 4},
      {12, 11, yesNo, 60, 30, 20, 30, w.GridDimItalic == 100 ? 0 : 1},
      {15, 4, utf(kWidths, 13), 70, 160, 20, -50, w.GridLineWidth - 1},
      {16, 5, utf(kKinds, 5), 60, 64, 20, 30, w.GridLineKind},
      {18, 6, groups, 70, 190, 20, -90, w.GridLayerGroup - 1},
      {19, 7, subs, 40, 200, 20, -120, w.GridLayerSub - 1},
      {20, 8, yesNo, 60, 30, 20, 30, w.GridLayerLock ? 0 : 1},
  };
  for (const List& l : lists) {
    if (l.row != row) continue;
    wizardListTarget_ = l.target;
    ListBox1->clear();
    for (const QString& s : l.items) ListBox1->addItem(s);
    ListBox1->setGeometry(at.x() + l.dx, at.y() + l.dy, l.width, l.height);
    // Marks the present setting. This emits no itemClicked, so opening a list does not itself
    // change anything.
    ListBox1->setCurrentRow(l.current);
    ListBox1->show();
    ListBox1->raise();
    return;
  }
  if (row == 4 || row == 10) {
    wizardFontTarget_ = row == 4 ? kFontTargetSymbol : kFontTargetDimension;
    WizardFontBox->clear();
    WizardFontBox->addItems(QFontDatabase::families());
    // Shows the stored font's name in the edit field without choosing an entry; activated fires on
    // a user's choice, not on these calls.
    WizardFontBox->setEditText(sjis::ToUnicode(text::FontNameFromCode(row == 4 ? w.GridSymbolFont : w.GridDimFont)));
    WizardFontBox->setGeometry(at.x() + 20, at.y() + 55, 110, 20);
    WizardFontBox->show();
    WizardFontBox->raise();
    return;
  }
  // A row without a setting gives null here, so a press on it opens nothing.
  if (int32_t* colour = ColourOfRow(row)) {
    const QColor chosen = QColorDialog::getColor(gdi::ToQColor(static_cast<gdi::ColorRef>(*colour)), this);
    // Red sits in the lowest byte, then green, then blue: (255, 128, 0) becomes 255 + 128 * 256 =
    // 33023. A cancelled dialog returns an invalid colour and the old one stays.
    if (chosen.isValid()) *colour = static_cast<int32_t>(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
    RefreshWizardValues();
  }
}

bool TAboutBox::GridLineWizardEvent(QObject* o, QEvent* e) {
  if (o == StringGrid1->viewport() && e->type() == QEvent::MouseButtonPress) {
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    const QModelIndex i = StringGrid1->indexAt(p);
    // Any open popup closes first, so a press elsewhere in the grid dismisses it and a press on
    // another value replaces it.
    ListBox1->hide();
    WizardFontBox->hide();
    if (i.isValid() && i.column() == 2) OpenWizardChoice(i.row(), p);
    // The press is passed on, so the grid still makes the pressed cell current.
    return false;
  }
  if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ListBox1->hide();
      if (r < kTableLastRow) StringGrid1->setCurrentCell(r + 1, c);
      // Consumed even in the last row, where the current cell stays put, so that Enter does not go
      // on to the grid or the dialog.
      return true;
    }
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
      ListBox1->hide();
      // From a count cell Down stays on the counts and Up goes to the top.
      if ((c == 6 || c == 9) && r == 2) StringGrid1->setCurrentCell(1, c);
    }
  }
  return false;
}

void TAboutBox::WizardOkClick() {
  // A tool button does not take the focus when clicked, so a cell editor may still be open with
  // its text not yet in the item. It is committed before the cells are read, or the last entry
  // would be missed. The slot is protected in the view, hence the call by name.
  if (QWidget* editor = QApplication::focusWidget(); editor && StringGrid1->viewport()->isAncestorOf(editor))
    QMetaObject::invokeMethod(StringGrid1, "commitData", Q_ARG(QWidget*, editor));
  GridTable t;
  t.spacingX = Cp(Cell(StringGrid1, 6, 1));
  t.countX = Cp(Cell(StringGrid1, 6, 2));
  t.spacingY = Cp(Cell(StringGrid1, 9, 1));
  t.countY = Cp(Cell(StringGrid1, 9, 2));
  for (int i = 0; i < kGridTableRows; ++i) {
    const size_t k = static_cast<size_t>(i);
    t.posX[k] = Cp(Cell(StringGrid1, 5, kTableFirstRow + i));
    t.symX[k] = Cp(Cell(StringGrid1, 6, kTableFirstRow + i));
    t.posY[k] = Cp(Cell(StringGrid1, 8, kTableFirstRow + i));
    t.symY[k] = Cp(Cell(StringGrid1, 9, kTableFirstRow + i));
  }
  const int s = sheets::CurrentSurface();
  const GridLineWizard& w = W();
  // The table is checked before the layer or the sheet changes.
  ChartItems plan;
  std::string message;
  // The surface test comes first, so planning never runs for an invalid sheet. The plan serves as
  // a trial: BuildGridLines below is given the table, not the plan.
  if (!sheets::ValidSurface(s) || !PlanGridLines(s, w, t, plan, message)) {
    if (!message.empty()) plat::MessageBox(QString::fromStdString(message), plat::MbButtons::Ok, plat::MbIcon::Warning);
    // Without a valid sheet the dialog closes; after a table error it stays open so that the
    // entries can be corrected.
    if (!sheets::ValidSurface(s)) reject();
    return;
  }
  sheets::SurfaceDocument& d = sheets::Doc(s);
  const int layer = w.GridLayer;
  if (layer >= 1 && layer <= 255) {
    const std::string mark = sjis::FromUtf8("通り芯");
    // The mark is appended to the layer's existing name, and the search keeps a second run on the
    // same layer from adding it again.
    if (d.LayerName[layer].find(mark) == std::string::npos) d.LayerName[layer] += sjis::FromUtf8(" 通り芯");
    // The lock is set but not cleared here: with the setting off, a layer that is already locked
    // stays locked.
    if (w.GridLayerLock) d.LayerLocked[layer] = 1;
    d.LayerVisible[layer] = 1;
  }
  if (!BuildGridLines(s, t, message)) {
    if (!message.empty()) plat::MessageBox(QString::fromStdString(message), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  if (sheets::MainHook.RepaintSurface) sheets::MainHook.RepaintSurface(s);
  accept();
}

}  // namespace generators
