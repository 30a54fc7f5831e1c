// The grid dialog in mode 3: the table of the overcurrent protection
// coordination chart. Rows 1..15 hold one relay each; what the user
// confirms is stored per surface in generators::Chart.
#include "generators/ui/grid_dialog.h"

#include "model/basic_colors.h"
#include "model/circuit_schedule.h"
#include "model/generator_state.h"
#include "generators/ui/grid_cells.h"
#include "model/surface_state.h"
#include "platform/c_numbers.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace generators {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Column 0 holds the row number, 1 the circuit name, 2 the relay type, and the columns from 3 to
// kOcrColumns hold numbers. The spacer, width and colour columns follow and are not part of the
// value cells that CommitOcrCell stores.
constexpr int kLastColumn = 19;
constexpr int kSpacerColumn = 17;
constexpr int kWidthColumn = 18;
constexpr int kColorColumn = 19;
// Says where the next choice in ComboBoxC goes: to the row in ocrComboRow_, to the graph lines or
// to the decade lines. One list serves all three, so the target must be set before the list is
// shown.
constexpr int kColorTargetRow = 0, kColorTargetGraph = 1, kColorTargetDecade = 2;
// Must stay in the order of the items of ComboBoxV, because the box's index is used directly as an
// index into this array, both when the table is filled again and when OK stores it.
const double kVoltages[7] = {3.3, 6.6, 11, 22, 33, 66, 77};

// The clamp keeps a surface number outside 1 to 4 from reaching Chart; 0 becomes 1 and 7 becomes
// 4.
int S() { return std::clamp(sheets::CurrentSurface(), 1, 4); }
// Looks the surface up again on each call, so the handlers that call it work on the chart of the
// surface that is current at that moment.
OcrChartData& Data() { return Chart(S()); }

// Makes the list text of a line width. Index 3 gives " 3--0.10mm" and index 20 gives "20--1.0mm":
// the number is padded to two places, and widths below 0.95 mm get two decimals, since steps such
// as 0.05 and 0.08 would look alike with one.
QString LineWidthItem(int index) {
  static constexpr double kMm[31] = {0,    0.05, 0.08, 0.1, 0.13, 0.15, 0.18, 0.2, 0.25, 0.3, 0.35,
                                     0.4,  0.45, 0.5, 0.55, 0.6,  0.65, 0.7, 0.8,  0.9, 1.0,
                                     1.1,  1.2,  1.3, 1.4,  1.5,  1.6,  1.7, 1.8,  1.9, 2.0};
  const double mm = kMm[std::clamp(index, 0, 30)];
  return QStringLiteral("%1--%2mm").arg(index, 2).arg(mm < 0.95 ? QString::number(mm, 'f', 2) : QString::number(mm, 'f', 1));
}

QColor Qc(int32_t c) { return gdi::ToQColor(static_cast<gdi::ColorRef>(c)); }

// The item of a stored colour: the basic colour it equals, else "任意".
int ColorItem(int32_t colour) { return exchange::RGBToColorIndex(static_cast<uint32_t>(colour)); }

// A table cell's text as a number x 1000; false when it is not a number
// (or does not fit the stored range).
bool ParseTableNumber(const QString& text, int32_t& out) {
  // ParseReal works on bytes, so the trimmed text is converted first. An empty cell counts as not
  // a number here; CommitOcrCell lets empty cells through before it calls this.
  std::string bytes;
  sjis::FromUnicode(text.trimmed(), bytes);
  if (bytes.empty()) return false;
  double v = 0;
  if (!plat::ParseReal(bytes, v) || !std::isfinite(v)) return false;
  // Rounds instead of truncating, because a decimal such as 6.6 has no exact binary form and its
  // product could end just below 6600. "6.6" is stored as 6600 and "0.05" as 50.
  const double scaled = std::nearbyint(v * 1000);
  // The range is tested while the value is still a double, since converting a double that does not
  // fit into int32_t is undefined. The largest number accepted is 2147483.647.
  if (scaled < -2147483648.0 || scaled > 2147483647.0) return false;
  out = static_cast<int32_t>(scaled);
  return true;
}

// Takes the column before the row, the other way round from QTableWidget::item. A cell without an
// item reads as empty text.
QString CellText(QTableWidget* g, int c, int r) {
  const QTableWidgetItem* it = g->item(r, c);
  return it ? it->text() : QString();
}

// Changes the text of the item that is already there, so its flags, alignment, background and text
// colour survive. A new item becomes the property of the table.
void SetCell(QTableWidget* g, int c, int r, const QString& text) {
  if (QTableWidgetItem* it = g->item(r, c)) it->setText(text);
  else g->setItem(r, c, new QTableWidgetItem(text));
}

std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

}  // namespace

// Finds the two note labels by object name and moves the graph buttons and the sample, so it can
// run only after all of these have been created. Sizes start from the ones already set and only
// grow, so a small font keeps the given layout.
void TAboutBox::FitCoordinationTable() {
  // The widths are Windows pixels for another font: a column is as wide as
  // its head's lines and the row numbers need, the heads as tall as their
  // lines; the notes and the graph buttons stand below the grid, the
  // buttons right of the notes, and the window holds them all.
  const QFontMetrics fm(StringGrid1->font());
  // The frame is drawn inside the widget's size, so it is counted on both sides; with the scroll
  // bars off, anything that did not fit would be out of sight.
  int gridWidth = 2 * StringGrid1->frameWidth();
  int headLines = 1;
  for (int c = 0; c <= kLastColumn; ++c) {
    int need = 0;
    for (int r = 0; r <= kOcrRows; ++r) {
      const QTableWidgetItem* it = StringGrid1->item(r, c);
      if (!it || (r > 0 && c > 0)) continue;  // the heads and the row numbers
      const QStringList lines = it->text().split('\n');
      if (r == 0) headLines = std::max(headLines, static_cast<int>(lines.size()));
      // A head with a line break needs only the width of its longest line, so the lines are
      // measured one by one.
      for (const QString& line : lines) need = std::max(need, fm.horizontalAdvance(line) + 6);
    }
    StringGrid1->setColumnWidth(c, std::max(StringGrid1->columnWidth(c), need));
    gridWidth += StringGrid1->columnWidth(c);
  }
  StringGrid1->setRowHeight(0, std::max(StringGrid1->rowHeight(0), headLines * fm.lineSpacing() + 4));
  int gridHeight = 2 * StringGrid1->frameWidth();
  for (int r = 0; r <= kOcrRows; ++r) gridHeight += StringGrid1->rowHeight(r);
  StringGrid1->resize(std::max(StringGrid1->width(), gridWidth), std::max(StringGrid1->height(), gridHeight));
  const int gridBottom = StringGrid1->y() + StringGrid1->height();
  auto* note = findChild<QLabel*>(QStringLiteral("Label7"));
  auto* notes = findChild<QLabel*>(QStringLiteral("Label5"));
  note->adjustSize();
  notes->adjustSize();
  note->move(note->x(), gridBottom + 1);
  // The notes move down only when the red note above them would otherwise reach into them.
  notes->move(notes->x(), std::max(notes->y(), note->y() + note->height() + 2));
  const int buttons = std::max(SpeedButton1->x(), notes->x() + notes->width() + 8);
  const int top = std::max(SpeedButton1->y(), notes->y());
  int y = top;
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
    b->move(buttons, y);
    // Each button is 26 high and gets one pixel of space. After the loop y lies just below the
    // last button, and the window's height below is worked out from it.
    y += 27;
  }
  Image1->move(buttons + SpeedButton1->width() + 2, top);
  const int right = std::max(StringGrid1->x() + StringGrid1->width(), Image1->x() + Image1->width());
  const int bottom = std::max({notes->y() + notes->height(), y, Image1->y() + Image1->height()});
  resize(std::max(width(), right + 15), std::max(height(), bottom + 10));
}

void TAboutBox::BuildCoordinationTable() {
  OcrChartData& d = Data();
  setWindowTitle(U("過電流保護協調曲線作成表"));
  QFont face(U("ＭＳ Ｐゴシック"));
  face.setPixelSize(12);
  setFont(face);
  resize(826, 545);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  StringGrid1 = new QTableWidget(16, 20, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(10, 55, 801, 355);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  // Qt's usual minimum section size would widen the spacer column, which is only 3 pixels wide.
  StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setWordWrap(false);
  StringGrid1->setTextElideMode(Qt::ElideNone);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  static constexpr int kWidths[20] = {20, 123, 100, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 3, 20, 20};
  for (int c = 0; c <= kLastColumn; ++c) StringGrid1->setColumnWidth(c, kWidths[c]);
  StringGrid1->setRowHeight(0, 35);
  for (int r = 1; r <= kOcrRows; ++r) StringGrid1->setRowHeight(r, 20);
  static const char* kHeads[20] = {"No.",     "　　   　回路名", "     OCR型式", "電圧\n  (kV)", "CT比\n (/5A)",
                                   "TAP\n   (A)", "時限\n   (L)", "瞬時\n  (A)",  "瞬時\n(sec)",  "150%",
                                   "200%",    "300%",           "400%",          "500%",          "600%",
                                   "700%",    "1000%",          "",              "線\n幅",        "線\n色"};
  const QColor fixed = palette().color(QPalette::Button);
  for (int r = 0; r <= kOcrRows; ++r)
    for (int c = 0; c <= kLastColumn; ++c) {
      // Each cell gets an item here, including the empty ones. Later code calls
      // item(...)->setForeground and setText without testing for null and relies on this.
      auto* it = new QTableWidgetItem(r == 0 ? U(kHeads[c]) : QString());
      it->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (r == 0 || c == 0 || c == kSpacerColumn) {
        // Heads, row numbers and the spacer cannot be edited. The row numbers below the head stay
        // selectable, as they are the handles for dragging a row.
        it->setFlags(Qt::ItemIsEnabled | (c == 0 && r > 0 ? Qt::ItemIsSelectable : Qt::NoItemFlags));
        it->setBackground(fixed);
      }
      // Replaces the flags for the last two columns, head cells included. They can be selected but
      // not typed into; their contents change through the pop-up lists.
      if (c >= kWidthColumn) it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      StringGrid1->setItem(r, c, it);
    }
  for (int r = 1; r <= kOcrRows; ++r) {
    StringGrid1->item(r, 0)->setText(QStringLiteral("%1").arg(r, 3));
    // A new table starts with 6.6 in the voltage column of each row. When a confirmed table is
    // loaded below, its text replaces this, even where that text is empty.
    StringGrid1->item(r, 3)->setText(QStringLiteral("6.6"));
  }
  StringGrid1->setItemDelegate(new GridCells(StringGrid1, true));
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  lastCellCol_ = lastCellRow_ = 1;
  Button1 = Button2 = Button3 = Button4 = nullptr;

  auto* panel2 = new QLabel(U("反限時特性：時限の数値は少なくても２点必要\n"
                              "定限時特性：時限の数値は１点（２点以上は不可）\n"
                              "不要な個所は空白のままにしておいてください"),
                            this);
  panel2->setObjectName(QStringLiteral("Label9"));
  panel2->setGeometry(472, 5, 290, 51);
  panel2->setStyleSheet(QStringLiteral("color: red; border: 1px solid gray;"));
  auto* label5 = new QLabel(U("１、15回路までの過電流保護協調曲線を作図します。詳細は「ヘルプ」を参照してください。\n"
                              "２、この表をもとに自動的に作図された曲線や文字はフリーモードの図形となりますので変形や変更ができ\n"
                              "　　そのままの形で保存・読込もできますが、その場合、元の表の数値や文字が変更されるわけではありません。\n"
                              "　　あとで再編集もできますので文字やタップ値等の変更等は再編集をかけてこの表で行うべきです。\n"
                              "３、始動電流の110%にダミーの点がありますので、この点を移動させて始動値付近の曲線の傾きの形状を変えることができます。\n"
                              "４、左端の番号の部分のマウスドラッグで行の交換ができます。また上から(１行目から順番に)行を詰める必要もありません。"),
                            this);
  label5->setObjectName(QStringLiteral("Label5"));
  label5->move(10, 420);
  // The base voltage's caption before its box and the unit after it.
  auto* label6 = new QLabel(U("ベース電圧"), this);
  label6->setObjectName(QStringLiteral("Label6"));
  label6->adjustSize();
  ComboBoxV = new QComboBox(this);
  ComboBoxV->setObjectName(QStringLiteral("ComboBoxV"));
  ComboBoxV->addItems({"3.3", "6.6", "11", "22", "33", "66", "77"});
  // The box moves right if the caption needs more room than the fixed position leaves. The caption
  // is then set against the box's left edge and the unit against its right.
  ComboBoxV->setGeometry(std::max(155, 95 + label6->width() + 4), 35, std::max(50, ComboBoxV->sizeHint().width()), 20);
  ComboBoxV->setCurrentIndex(1);
  label6->move(ComboBoxV->x() - 4 - label6->width(), 40);
  auto* unit = new QLabel(QStringLiteral("kV"), this);
  unit->setObjectName(QStringLiteral("Label6Unit"));
  unit->adjustSize();
  unit->move(ComboBoxV->x() + ComboBoxV->width() + 4, 40);
  auto* label7 = new QLabel(U("↑瞬時時間が空白の場合は瞬時時間は0.05seとします"), this);
  label7->setObjectName(QStringLiteral("Label7"));
  label7->setStyleSheet(QStringLiteral("color: red;"));
  label7->move(450, 410);
  label5->raise();

  auto button = [this](const char* name, const QString& caption, int x, int y) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setText(caption);
    b->setGeometry(x, y, 88, 26);
    return b;
  };
  SpeedButton1 = button("SpeedButton1", U("対数グラフの色"), 665, 430);
  SpeedButton2 = button("SpeedButton2", U("対数グラフの\n区切り線の色"), 665, 457);
  SpeedButton2->setToolTip(U("0.1,1,10,100,1000,10000\nの線の色"));
  SpeedButton3 = button("SpeedButton3", U("線幅： ") + QString::number(d.OcrGraphWidth), 665, 484);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(755, 430, 55, 55);
  QImage sample(55, 55, QImage::Format_RGB32);
  sample.fill(Qt::white);
  Image1->setPixmap(QPixmap::fromImage(sample));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(10, 10, 65, 40);
  // Enter belongs to the grid, where it moves to the next cell. As a default or auto-default
  // button, OK could be pressed by it.
  OKButton->setDefault(false);
  OKButton->setAutoDefault(false);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OcrOkButtonClick);
  CheckBox1 = new QCheckBox(U("日本電気協会準拠フォーマット"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(250, 36, 200, 20);
  CheckBox1->setChecked(d.OcrJeaFormat == 1);
  connect(CheckBox1, &QCheckBox::clicked, this, [](bool on) { Data().OcrJeaFormat = on ? 1 : 0; });
  // Moves the check box to the right when the unit label, placed by the font's width, would come
  // closer than 12 pixels.
  CheckBox1->move(std::max(CheckBox1->x(), unit->x() + unit->width() + 12), CheckBox1->y());
  // Comes after the creation of all the widgets it places, among them Label5, Label7, the three
  // buttons and Image1.
  FitCoordinationTable();

  // Re-edit: the table as it was confirmed.
  if (d.OcrChartPresent) {
    for (int r = 1; r <= kOcrRows; ++r)
      for (int c = 1; c <= kOcrColumns; ++c) SetCell(StringGrid1, c, r, sjis::ToUnicode(d.CellText(c, r)));
    // A stored voltage that equals none of the seven leaves the box on 6.6, the index set above.
    for (int i = 0; i < 7; ++i)
      if (kVoltages[i] == d.OcrBaseVoltage) ComboBoxV->setCurrentIndex(i);
  }

  // The lists of the width and colour cells and of the graph buttons.
  ComboBoxW = new QComboBox(this);
  ComboBoxW->setObjectName(QStringLiteral("ComboBoxW"));
  // The list starts at width 1, so the item at index i stands for width i + 1. Code that presets
  // or reads the index has to allow for this shift.
  for (int i = 1; i <= 30; ++i) ComboBoxW->addItem(LineWidthItem(i));
  ComboBoxW->hide();
  ComboBoxC = new QComboBox(this);
  ComboBoxC->setObjectName(QStringLiteral("ComboBoxC"));
  for (int i = 0; i < 16; ++i) {
    ComboBoxC->addItem(U("●"));
    // Teal is drawn in its window colour; the stored value is the sheet's basic colour.
    const QColor drawn = i == 13 ? QColor(0, 128, 128) : Qc(static_cast<int32_t>(exchange::ColorIndexToRGB(i)));
    ComboBoxC->setItemData(i, drawn, Qt::ForegroundRole);
  }
  // Follows the 16 basic colours and so has index 16, which OcrColorChosen takes as the wish for a
  // free colour.
  ComboBoxC->addItem(U("任意"));
  ComboBoxC->setGeometry(745, 73, 50, 20);
  ComboBoxC->hide();
  // Widths and colours are read from the chart data even if no table has been confirmed yet,
  // because they are stored as soon as they are chosen and do not wait for OK.
  for (int r = 1; r <= kOcrRows; ++r) {
    SetCell(StringGrid1, kWidthColumn, r, QString::number(d.OcrRowWidth[static_cast<size_t>(r - 1)]));
    SetCell(StringGrid1, kColorColumn, r, U("●"));
    StringGrid1->item(r, kColorColumn)->setForeground(Qc(d.OcrRowColor[static_cast<size_t>(r - 1)]));
  }
  ocrColorTarget_ = kColorTargetRow;
  DrawLogGraphSample();

  // The activated signal comes only from a choice by the user. The setCurrentIndex calls that
  // preset the list therefore store nothing.
  connect(ComboBoxW, &QComboBox::activated, this, [this](int i) {
    OcrChartData& c = Data();
    if (ocrWidthTarget_ == 1) {
      c.OcrGraphWidth = i + 1;
      SpeedButton3->setText(U("線幅： ") + QString::number(i + 1));
      // Back to the row as target, so that the next choice does not change the graph's width
      // again.
      ocrWidthTarget_ = 0;
    } else if (ocrComboRow_ >= 1 && ocrComboRow_ <= kOcrRows) {
      c.OcrRowWidth[static_cast<size_t>(ocrComboRow_ - 1)] = i + 1;
      SetCell(StringGrid1, kWidthColumn, ocrComboRow_, QString::number(i + 1));
    }
    ComboBoxW->hide();
  });
  connect(ComboBoxC, &QComboBox::activated, this, &TAboutBox::OcrColorChosen);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    // The target is set before the list opens; row 0 tells ShowOcrColorList that no table row is
    // meant.
    ocrColorTarget_ = kColorTargetGraph;
    ShowOcrColorList(0, 755, 430, Data().OcrGraphColor);
  });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    ocrColorTarget_ = kColorTargetDecade;
    ShowOcrColorList(0, 755, 457, Data().OcrDecadeColor);
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    ocrWidthTarget_ = 1;
    ComboBoxW->setGeometry(720, 484, 85, 20);
    // Turns the stored width into a list index: width 1 is index 0 and width 30 is index 29. The
    // clamp keeps a width outside that range from giving an index without an item.
    ComboBoxW->setCurrentIndex(std::clamp(Data().OcrGraphWidth, 1, 30) - 1);
    ComboBoxW->show();
    ComboBoxW->raise();
  });

  // A cell is committed when the cursor leaves it; Enter moves right (the
  // key reaches the grid from the cell editor too).
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, &TAboutBox::OcrCellLeft);
  // Two filters are needed, as mouse events arrive at the viewport while key events arrive at the
  // table itself.
  StringGrid1->viewport()->installEventFilter(this);
  StringGrid1->installEventFilter(this);
  // This already runs OcrCellLeft, since the signal is connected above. There is no previous cell
  // then, and CommitOcrCell accepts its position of -1 without storing anything.
  StringGrid1->setCurrentCell(1, 1);
  StringGrid1->setFocus();
}

// Stores one cell in the chart data. It returns false only for a number cell whose text is not a
// valid number; positions outside the value cells have nothing to store and return true.
bool TAboutBox::CommitOcrCell(int c, int r) {
  if (r < 1 || r > kOcrRows || c < 1 || c > kOcrColumns) return true;
  OcrChartData& d = Data();
  const QString text = CellText(StringGrid1, c, r);
  // The names and relay types are indexed by the row number itself, unlike OcrRowWidth and
  // OcrRowColor, which use row - 1.
  if (c == 1) d.OcrCircuitName[static_cast<size_t>(r)] = Cp(text);
  if (c == 2) d.OcrRelayType[static_cast<size_t>(r)] = Cp(text);
  // An empty number cell is valid and leaves the stored number untouched. OcrOkButtonClick sets
  // all numbers to 0 first, so a cell that is empty at OK ends up as 0.
  if (c >= 3 && !text.isEmpty()) {
    int32_t v = 0;
    if (!ParseTableNumber(text, v)) return false;
    d.Value(c, r) = v;
  }
  return true;
}

void TAboutBox::OcrCellLeft(int row, int column, int previousRow, int previousColumn) {
  // The setCurrentCell calls below raise the same signal again. Without this flag the function
  // would enter itself and commit cells a second time.
  if (ocrBusy_) return;
  ocrBusy_ = true;
  // The spacer column is never current.
  if (column == kSpacerColumn) {
    StringGrid1->setCurrentCell(row, kOcrColumns);
    column = kOcrColumns;
  }
  // A wrong number is cleared before the message appears, and the cursor then returns to that
  // cell, so the user types it afresh.
  if (!CommitOcrCell(previousColumn, previousRow)) {
    SetCell(StringGrid1, previousColumn, previousRow, QString());
    plat::MessageBox(U("入力にミスがあります。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    StringGrid1->setCurrentCell(previousRow, previousColumn);
    // The cell recorded below must be the one the cursor was sent back to, not the one the user
    // was heading for.
    row = previousRow, column = previousColumn;
  }
  lastCellCol_ = column;
  lastCellRow_ = row;
  ocrBusy_ = false;
}

void TAboutBox::ShowOcrColorList(int row, int x, int y, int32_t colour) {
  ocrComboRow_ = row;
  ComboBoxC->move(x, y);
  // For the graph buttons the list opens on the colour in use; for a table row it starts at the
  // first colour and the colour argument has no effect.
  ComboBoxC->setCurrentIndex(row ? 0 : ColorItem(colour));
  ComboBoxC->show();
  ComboBoxC->raise();
}

void TAboutBox::OcrColorChosen(int index) {
  OcrChartData& d = Data();
  int32_t colour = 0;
  if (index >= 0 && index < 16) {
    colour = static_cast<int32_t>(exchange::ColorIndexToRGB(index));
  } else {
    const int32_t current = ocrColorTarget_ == kColorTargetGraph    ? d.OcrGraphColor
                            : ocrColorTarget_ == kColorTargetDecade ? d.OcrDecadeColor
                            : ocrComboRow_ >= 1 ? d.OcrRowColor[static_cast<size_t>(ocrComboRow_ - 1)]
                                                : 0;
    const QColor chosen = QColorDialog::getColor(Qc(current), this);
    // Packs the colour with red in the lowest byte, the order Qc expects. Red 255, green 128 and
    // blue 0 give 255 + 128 * 256 = 33023.
    colour = chosen.isValid() ? static_cast<int32_t>(chosen.red() | chosen.green() << 8 | chosen.blue() << 16) : 0;
  }
  if (ocrColorTarget_ == kColorTargetRow) {
    if (ocrComboRow_ >= 1 && ocrComboRow_ <= kOcrRows) {
      d.OcrRowColor[static_cast<size_t>(ocrComboRow_ - 1)] = colour;
      StringGrid1->item(ocrComboRow_, kColorColumn)->setForeground(Qc(colour));
    }
  } else {
    (ocrColorTarget_ == kColorTargetGraph ? d.OcrGraphColor : d.OcrDecadeColor) = colour;
    // The sample shows only the graph and decade colours, so a new row colour needs no redrawing.
    // Afterwards the target falls back to the row.
    DrawLogGraphSample();
    ocrColorTarget_ = kColorTargetRow;
  }
  ComboBoxC->hide();
}

// Paints over the pixmap already in Image1. The lines lie in the same places each time, so new
// colours cover the old ones and the white ground stays.
void TAboutBox::DrawLogGraphSample() {
  QImage img = Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  const OcrChartData& d = Data();
  QPainter p(&img);
  p.setPen(QPen(Qc(d.OcrGraphColor), 1));
  for (int k = 0; k <= 3; ++k) {
    // A decade is 18 pixels. The offsets mirror those of the vertical lines, as y runs downwards:
    // 18 - 16 = 2, 18 - 14 = 4, 18 - 11 = 7 and 18 - 7 = 11. For k = 3 the lines start at 56 and
    // fall outside the 55-pixel image.
    for (int dy : {2, 4, 7, 11}) p.drawLine(0, 18 * k + dy, 53, 18 * k + dy);
    for (int dx : {7, 11, 14, 16}) p.drawLine(18 * k + dx, 0, 18 * k + dx, 53);
  }
  // The decade lines, at 0, 18, 36 and 54, come second so that they stay unbroken where they cross
  // the finer lines.
  p.setPen(QPen(Qc(d.OcrDecadeColor), 1));
  for (int k = 0; k <= 3; ++k) {
    p.drawLine(0, 18 * k, 53, 18 * k);
    p.drawLine(18 * k, 0, 18 * k, 53);
  }
  // The painter has to let go of the image before it is turned into a pixmap.
  p.end();
  Image1->setPixmap(QPixmap::fromImage(img));
}

// Takes a row out and inserts it elsewhere, so the rows between shift by one and no pair is simply
// swapped. Moving 2 to 5 puts 3 into 2, 4 into 3 and 5 into 4, then the saved row into 5. In the
// chart data only width and colour move; names and numbers are rebuilt from the grid at OK.
void TAboutBox::MoveOcrRow(int from, int to) {
  if (from == to || from < 1 || to < 1 || from > kOcrRows || to > kOcrRows) return;
  // The row takes its cells, its width and its colour to the new place.
  OcrChartData& d = Data();
  std::vector<QString> cells;
  for (int c = 1; c <= kLastColumn; ++c) cells.push_back(CellText(StringGrid1, c, from));
  const int width = d.OcrRowWidth[static_cast<size_t>(from - 1)];
  const int32_t colour = d.OcrRowColor[static_cast<size_t>(from - 1)];
  const int step = to > from ? 1 : -1;
  // Runs from the gap towards the target, so each row is copied before it is overwritten. Only the
  // first row is lost on the way, and that one was saved above.
  for (int r = from; r != to; r += step) {
    for (int c = 1; c <= kLastColumn; ++c) SetCell(StringGrid1, c, r, CellText(StringGrid1, c, r + step));
    d.OcrRowWidth[static_cast<size_t>(r - 1)] = d.OcrRowWidth[static_cast<size_t>(r + step - 1)];
    d.OcrRowColor[static_cast<size_t>(r - 1)] = d.OcrRowColor[static_cast<size_t>(r + step - 1)];
  }
  for (int c = 1; c <= kLastColumn; ++c) SetCell(StringGrid1, c, to, cells[static_cast<size_t>(c - 1)]);
  d.OcrRowWidth[static_cast<size_t>(to - 1)] = width;
  d.OcrRowColor[static_cast<size_t>(to - 1)] = colour;
  // SetCell carries text only, so the colour of each mark is set again from the moved data.
  for (int r = 1; r <= kOcrRows; ++r)
    StringGrid1->item(r, kColorColumn)->setForeground(Qc(d.OcrRowColor[static_cast<size_t>(r - 1)]));
}

// Returns true only for Enter, which is used up here. Mouse events return false so that the table
// still does its own selecting and editing.
bool TAboutBox::CoordinationTableEvent(QObject* o, QEvent* e) {
  if (o == StringGrid1->viewport() && e->type() == QEvent::MouseButtonPress) {
    const QModelIndex i = StringGrid1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (!i.isValid()) return false;
    const int col = i.column(), row = i.row();
    ComboBoxW->hide();
    ComboBoxC->hide();
    // A press on any cell cancels a colour or width choice begun with a graph button, so a list
    // opened next works on the row.
    ocrColorTarget_ = kColorTargetRow;
    ocrWidthTarget_ = 0;
    // Remembers the row when its number is pressed. The head cell gives 0, which means that no
    // drag is under way.
    ocrDragRow_ = col == 0 ? row : 0;
    // The heading cells of the width and colour columns have no row to set.
    if (row >= 1 && col == kWidthColumn) {
      ocrComboRow_ = row;
      ComboBoxW->setGeometry(680, row * 21 + 73, 85, 20);
      // The list opens at width 4 whatever the row holds; nothing changes until the user picks an
      // item.
      ComboBoxW->setCurrentIndex(3);
      ComboBoxW->show();
      ComboBoxW->raise();
    } else if (row >= 1 && col == kColorColumn) {
      ComboBoxC->resize(50, 20);
      ShowOcrColorList(row, 745, row * 21 + 73, 0);
    }
    return false;
  }
  if (o == StringGrid1->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const QModelIndex i = StringGrid1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    // Letting go on the head row or outside the cells drops the drag and leaves the order as it
    // was.
    if (ocrDragRow_ && i.isValid() && i.row() >= 1) MoveOcrRow(ocrDragRow_, i.row());
    ocrDragRow_ = 0;
    for (int r = 1; r <= kOcrRows; ++r) SetCell(StringGrid1, 0, r, QStringLiteral("%1").arg(r, 3));
    return false;
  }
  if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      OcrEnter();
      return true;
    }
  }
  return false;
}

void TAboutBox::OcrEnter() {
  // The cell Enter was pressed in is committed after the move one column
  // right; the last value column stays where it is, so its Enter commits
  // in place.
  const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
  // From column 5 the cursor goes to 6, from kOcrColumns it stays so that it does not enter the
  // spacer, and from the last column it cannot go further.
  const int next = c == kOcrColumns ? c : std::min(c + 1, kLastColumn);
  // Keeps OcrCellLeft from handling this move; the cell is committed once, by the call below.
  ocrBusy_ = true;
  StringGrid1->setCurrentCell(r, next);
  ocrBusy_ = false;
  if (!CommitOcrCell(c, r)) {
    SetCell(StringGrid1, c, r, QString());
    plat::MessageBox(U("入力にミスがあります。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
  }
  lastCellCol_ = StringGrid1->currentColumn();
  lastCellRow_ = StringGrid1->currentRow();
}

void TAboutBox::OcrOkButtonClick() {
  OcrChartData& d = Data();
  // The cell being typed into is taken first.
  if (QWidget* editor = QApplication::focusWidget(); editor && StringGrid1->viewport()->isAncestorOf(editor))
    QMetaObject::invokeMethod(StringGrid1, "commitData", Q_ARG(QWidget*, editor));
  d.OcrJeaFormat = CheckBox1->isChecked() ? 1 : 0;
  // Names, types and numbers are emptied first, so nothing remains from cells the user has cleared
  // since the last confirmation.
  for (int r = 1; r <= kOcrRows; ++r) {
    d.OcrCircuitName[static_cast<size_t>(r)].clear();
    d.OcrRelayType[static_cast<size_t>(r)].clear();
  }
  for (auto& column : d.OcrValues) column.fill(0);
  // The cell texts are kept besides the parsed numbers, because BuildCoordinationTable fills the
  // grid from them when the table is opened again.
  for (int r = 1; r <= kOcrRows; ++r)
    for (int c = 1; c <= kOcrColumns; ++c) d.CellText(c, r) = Cp(CellText(StringGrid1, c, r));
  if (ComboBoxV->currentIndex() >= 0 && ComboBoxV->currentIndex() < 7)
    d.OcrBaseVoltage = kVoltages[ComboBoxV->currentIndex()];
  // The cell the cursor is on is taken first; an error there keeps the
  // cursor on it. Then the cursor moves on as after Enter.
  const int currentRow = StringGrid1->currentRow(), currentColumn = StringGrid1->currentColumn();
  bool error = false;
  if (!CellText(StringGrid1, currentColumn, currentRow).isEmpty()) {
    error = !CommitOcrCell(currentColumn, currentRow);
    if (!error && currentColumn >= 1 && currentColumn < kOcrColumns) {
      // The cell has just been committed, so OcrCellLeft must not commit it again on this move.
      ocrBusy_ = true;
      StringGrid1->setCurrentCell(currentRow, currentColumn + 1);
      ocrBusy_ = false;
    }
  }
  for (int r = 1; r <= kOcrRows && !error; ++r)
    for (int c = 1; c <= 2; ++c) {
      QString text = CellText(StringGrid1, c, r);
      // A tilde in a name or relay type becomes a blank, in the grid as well as in both stored
      // copies.
      text.replace(QLatin1Char('~'), QLatin1Char(' '));
      SetCell(StringGrid1, c, r, text);
      (c == 1 ? d.OcrCircuitName : d.OcrRelayType)[static_cast<size_t>(r)] = Cp(text);
      d.CellText(c, r) = Cp(text);
    }
  // Stops at the first wrong number and puts the cursor on it. Unlike on leaving a cell, the text
  // stays there for the user to correct.
  for (int r = 1; r <= kOcrRows && !error; ++r)
    for (int c = 3; c <= kOcrColumns && !error; ++c)
      if (!CommitOcrCell(c, r)) {
        error = true;
        // With OcrCellLeft running, the move would commit the cell just left and could bring up a
        // second message.
        ocrBusy_ = true;
        StringGrid1->setCurrentCell(r, c);
        ocrBusy_ = false;
      }
  lastCellCol_ = StringGrid1->currentColumn();
  lastCellRow_ = StringGrid1->currentRow();
  d.OcrTableConfirmed = 1;
  if (error) {
    plat::MessageBox(U("入力にミスがあります。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    StringGrid1->setFocus();
    // The dialog stays open after an error; accept is reached only when each number cell is empty
    // or could be read.
    return;
  }
  accept();
}

}  // namespace generators
