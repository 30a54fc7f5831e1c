/*
 * Builds and runs one modal dialog whose mode decides its contents: the version box for 0, the
 * coordination table for 3, the grid-line wizard for 4, and otherwise the circuit schedule with
 * its settings, pick list and table. The settings and row flags are written into the shared
 * Schedule as soon as the user changes them. The cells, column widths, breaker type and text
 * direction get there only through Store, which done calls on the way out. The right-click menus
 * act on PopupRow, PopupCol and PopupClickX, which eventFilter records before a menu opens.
 * Commands that delete or insert a row keep the flag arrays in Schedule in step with the table.
 */
#include "generators/ui/grid_dialog.h"

#include "model/circuit_schedule.h"
#include "generators/ui/grid_cells.h"
#include "platform/sjis.h"
#include "sheets/main_window_hooks.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace generators {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Font codes in the order of the font names in the two font boxes, so list position and code
// convert both ways: code 96 is position 2, "ＭＳ ゴシック". Reordering one list without the other would
// store the wrong font.
constexpr int kFonts[4] = {92, 93, 96, 97};

int IndexOf(const int* values, int count, int v) {
  for (int i = 0; i < count; ++i)
    if (values[i] == v) return i;
  // A combo box given -1 shows no selection, so an unknown stored code leaves the box blank rather
  // than picking a wrong entry.
  return -1;
}

// Index 9 gives " 9--0.30mm" and index 20 gives "20--1.0mm"; the number is padded to two places so
// that the list lines up.
QString WidthItem(int index, int width) {
  // The LineWidthIndex table: 0.05 mm steps to 0.90 mm, then 0.1 mm.
  static constexpr double kMm[31] = {0,    0.05, 0.08, 0.1, 0.13, 0.15, 0.18, 0.2, 0.25, 0.3, 0.35,
                                     0.4,  0.45, 0.5, 0.55, 0.6,  0.65, 0.7, 0.8,  0.9, 1.0,
                                     1.1,  1.2,  1.3, 1.4,  1.5,  1.6,  1.7, 1.8,  1.9, 2.0};
  // An index outside 0 to 30 takes the width at the nearer end of the table, so the lookup stays
  // inside the array.
  const double mm = kMm[std::clamp(index, 0, 30)];
  (void)width;
  // The limit 0.95 lies between the table entries 0.9 and 1.0, so the choice of one or two
  // decimals does not hang on an exact comparison of doubles.
  return QStringLiteral("%1--%2mm").arg(index, 2).arg(mm < 0.95 ? QString::number(mm, 'f', 2) : QString::number(mm, 'f', 1));
}

// A titled box of radio buttons at (x, y), at least w wide: as wide as its
// items and title need in the font they are drawn in.
QButtonGroup* Radios(QWidget* parent, const QString& caption, const QStringList& items, int x, int y, int w, int h) {
  auto* box = new QGroupBox(caption, parent);
  // The group is a child of its box; BoxOf depends on this to get from the group back to the box.
  auto* group = new QButtonGroup(box);
  int need = caption.isEmpty() ? 0 : QFontMetrics(box->font()).horizontalAdvance(caption) + 16;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    // The first pass only creates and measures the buttons. The 10 pixels added here are taken off
    // again when the buttons are placed, so the widest one still gets its full size hint.
    need = std::max(need, b->sizeHint().width() + 10);
    // The id is the item's position, so button(i) and checkedId() speak of the same numbers as the
    // item list.
    group->addButton(b, i);
  }
  w = std::max(w, need);
  box->setGeometry(x, y, w, h);
  // Needs the final width, hence a second loop. With two items the rows start at 16 and 32 and end
  // at 48, inside the height of 52 the callers pass.
  for (int i = 0; i < items.size(); ++i) group->button(i)->setGeometry(6, 16 + i * 16, w - 10, 16);
  return group;
}

// The cast is unchecked: pass only a group made by Radios, whose parent is the group box.
QWidget* BoxOf(QButtonGroup* g) { return static_cast<QWidget*>(g->parent()); }
int RightOf(const QWidget* w) { return w->x() + w->width(); }

}  // namespace

QString ProgramVersionText() {
  // The version number 300 written as "3.00".
  constexpr int kProgramVersion = 300;
  // The second number is filled with zeros to two digits, so a remainder of 0 prints as "00" and
  // not as "0".
  return QStringLiteral("KORVAL2 Version %1.%2").arg(kProgramVersion / 100).arg(kProgramVersion % 100, 2, 10, QChar('0'));
}

// The version box: a plain dialog frame of fixed size, the version texts
// on a lowered panel and the OK button, which has the keyboard.
void TAboutBox::LayOutVersionBox() {
  setObjectName(QStringLiteral("AboutBox"));
  Schedule.AboutBoxMode = 0;
  // Changing window flags hides a window that is already visible, so this belongs in the
  // construction, before exec shows the dialog.
  setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowMinMaxButtonsHint &
                 ~Qt::WindowContextHelpButtonHint);
  QFont f(U("ＭＳ Ｐゴシック"));
  // A size in pixels keeps the text in proportion to the pixel coordinates used for the layout.
  f.setPixelSize(12);
  setFont(f);
  setWindowTitle(U("ﾊﾞｰｼﾞｮﾝ情報"));
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(9, 9, 470, 210);
  auto* icon = new QLabel(Panel1);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setGeometry(16, 16, 48, 48);
  icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  ProductName = new QLabel(ProgramVersionText(), Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setGeometry(88, 20, 360, 24);
  QFont big = font();
  big.setPixelSize(18);
  big.setBold(true);
  ProductName->setFont(big);
  const char* notices[3] = {"電気設備図面作成CAD", "単線結線図・制御回路図・建築設備図・保護協調図",
                            "このプログラムは一人の利用者のパソコンでお使いください。"};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(U(notices[i]), Panel1);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 2));
    // The three notices stand at y 70, 104 and 138; the last ends at 162, within the panel's
    // height of 210.
    l->setGeometry(88, 70 + i * 34, 370, 24);
  }
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(415, 227, 65, 33);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(490, 289);
  OKButton->setFocus();
}

// Modes 0, 3 and 4 lay out their own contents and return early; the rest of the constructor is the
// circuit schedule. There, mode 1 starts with blank rows under the headings, while the other modes
// load all the stored cells.
TAboutBox::TAboutBox(int mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  if (mode == 0) {
    LayOutVersionBox();
    return;
  }
  setObjectName(QStringLiteral("AboutBox"));
  // Holds the mode for as long as the dialog is open; done replaces it with 99.
  Schedule.AboutBoxMode = mode;
  setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowMinMaxButtonsHint &
                 ~Qt::WindowContextHelpButtonHint);
  QFont face(U("ＭＳ Ｐゴシック"));
  face.setPixelSize(12);
  setFont(face);
  if (mode == 3 || mode == 4) {
    if (mode == 3) BuildCoordinationTable();
    else BuildGridLineWizard();
    return;
  }
  setWindowTitle(U("ＴＲ２次回路の入力"));
  resize(540, 450);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  CircuitScheduleState& sc = Schedule;

  OKButton = new QPushButton(U("入力終了"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(16, 8, 65, 40);
  // As the default button it would answer Enter anywhere in the dialog, which is why eventFilter
  // consumes Enter on the table.
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* label1 = new QLabel(U("☆ 行列の削除・挿入は行列番号の部分で右クリック\n"
                              "☆ 行列番号のドラッグで行列の移動、各列の幅の変更は列番号の境界線をドラッグ\n"
                              "☆ 編集後も表をセレクトして右クリックすれば、この表入力に戻って再編集ができます"),
                            this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setGeometry(90, 8, 440, 40);

  // The controls keep their order and grouping; each stands right of the
  // one before, as wide as our fonts need.
  RadioGroup1 = Radios(this, QString(), {QStringLiteral("MCCB"), QStringLiteral("ELB")}, 16, 50, 65, 52);
  // The first number is the smallest position and the second the one the neighbour needs. A first
  // box of 65 pixels ends at 16 + 65 = 81, and 4 more gives 85; a wider one pushes this box right.
  // The controls after it are placed in the same way.
  RadioGroup2 = Radios(this, QString(), {U("縦書き"), U("横書き")}, std::max(85, RightOf(BoxOf(RadioGroup1)) + 4), 50,
                       65, 52);
  RadioGroup3 = Radios(this, U("セル入力後"), {U("右へ移動"), U("下へ移動")},
                       std::max(155, RightOf(BoxOf(RadioGroup2)) + 5), 50, 80, 52);
  // Part 47 is the ELB and any other value shows as MCCB; Store writes back 47 or 2.
  const int breaker = sc.CircuitBreakerPart == 47 ? 1 : 0;
  RadioGroup1->button(breaker)->setChecked(true);
  // The button order is the reverse of the stored flag: vertical writing is button 0 but is stored
  // as 1. Store turns it round again.
  RadioGroup2->button(sc.ScheduleVerticalText == 0 ? 1 : 0)->setChecked(true);
  // A group returns null for an id it does not have, so any other stored value must skip the call
  // and leaves both buttons unchecked.
  if (sc.CellMoveDown == 0 || sc.CellMoveDown == 1) RadioGroup3->button(sc.CellMoveDown)->setChecked(true);
  connect(RadioGroup3, &QButtonGroup::idClicked, this, [](int id) { Schedule.CellMoveDown = id; });

  auto label = [this](const char* text, int x, int y) {
    auto* l = new QLabel(U(text), this);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  const int widthsLeft = std::max(240, RightOf(BoxOf(RadioGroup3)) + 5);
  QLabel* frameLabel = label("枠線幅", widthsLeft, 64);
  ComboBoxW = new QComboBox(this);
  for (int i = 1; i <= 30; ++i) ComboBoxW->addItem(WidthItem(i, 0));
  const int widthsBox = std::max(280, RightOf(frameLabel) + 4);
  ComboBoxW->setGeometry(widthsBox, 56, std::max(85, ComboBoxW->sizeHint().width()), 20);
  // The list starts at width index 1, so the position is one less than the stored index: 9 selects
  // position 8, " 9--0.30mm".
  ComboBoxW->setCurrentIndex(sc.ScheduleFrameWidth - 1);
  // Connected only after the list is filled and the stored entry selected. Adding the first item
  // to an empty combo box already selects it, and with the handler in place that would overwrite
  // the stored width with 1.
  connect(ComboBoxW, &QComboBox::currentIndexChanged, this, [](int i) { Schedule.ScheduleFrameWidth = i + 1; });
  label("表線幅", widthsLeft, 85);
  ComboBoxH = new QComboBox(this);
  ComboBoxH->setGeometry(widthsBox, 79, ComboBoxW->width(), 20);
  // This list ends at index 20, 1.0 mm, while the frame width goes on to index 30.
  for (int i = 1; i <= 20; ++i) ComboBoxH->addItem(WidthItem(i, 0));
  ComboBoxH->setCurrentIndex(sc.ScheduleRuleWidth - 1);
  connect(ComboBoxH, &QComboBox::currentIndexChanged, this, [](int i) { Schedule.ScheduleRuleWidth = i + 1; });
  // The x of 310 is provisional for this label and its box; both move right once the width of the
  // font boxes is known.
  QLabel* spacingLabel = label("文字間", 310, 132);
  spacingLabel->setToolTip(U("２行目以後の文字間隔"));
  ComboBoxP = new QComboBox(this);
  ComboBoxP->setGeometry(310, 148, 50, 20);
  ComboBoxP->addItems({"-2", "-1", "0", "1", "2"});
  ComboBoxP->setToolTip(U("２行目以後の文字間隔"));
  // Positions 0 to 4 stand for spacings -2 to 2, so a stored 0 selects the middle entry; the
  // handler subtracts the 2 again.
  ComboBoxP->setCurrentIndex(sc.ScheduleBodySpacing + 2);
  connect(ComboBoxP, &QComboBox::currentIndexChanged, this, [](int i) { Schedule.ScheduleBodySpacing = i - 2; });

  const QStringList fonts = {U("ＭＳ Ｐゴシック"), U("ＭＳ Ｐ明朝"), U("ＭＳ ゴシック"), U("ＭＳ 明朝")};
  // Builds one titled box with a font list and a size list. The combo box pointers come in by
  // reference, so the call fills the dialog's members, and the returned box lets the caller place
  // its neighbour to the right.
  auto fontBox = [&](const char* caption, int x, QComboBox*& font, QComboBox*& size, int fontCode, int sizeValue,
                     int sizeTop) {
    auto* box = new QGroupBox(U(caption), this);
    auto* fontLabel = new QLabel(U("フォント"), box);
    auto* sizeLabel = new QLabel(U("サイズ"), box);
    fontLabel->move(6, 20);
    sizeLabel->move(6, 44);
    fontLabel->adjustSize();
    sizeLabel->adjustSize();
    // Both fields start at one x, right of the longer of the two labels but never left of 48.
    const int fields = std::max({48, RightOf(fontLabel) + 4, RightOf(sizeLabel) + 4});
    font = new QComboBox(box);
    font->addItems(fonts);
    font->setGeometry(fields, 16, std::max(88, font->sizeHint().width()), 20);
    font->setCurrentIndex(IndexOf(kFonts, 4, fontCode));
    size = new QComboBox(box);
    size->addItems({"5", "6", "7"});
    size->setGeometry(fields, sizeTop, std::max(40, size->sizeHint().width()), 20);
    // Sizes 5, 6 and 7 are positions 0, 1 and 2; any other stored size leaves the list without a
    // selection.
    size->setCurrentIndex(sizeValue >= 5 && sizeValue <= 7 ? sizeValue - 5 : -1);
    box->setGeometry(x, 106, std::max(140, RightOf(font) + 4), 70);
    return box;
  };
  QGroupBox* headBox = fontBox("１行目文字", 16, ComboBoxF, ComboBox1, sc.ScheduleHeadFont, sc.ScheduleHeadSize, 40);
  QGroupBox* bodyBox = fontBox("２行目以後の文字", std::max(163, RightOf(headBox) + 7), ComboBox2, ComboBox3,
                               sc.ScheduleBodyFont, sc.ScheduleBodySize, 37);
  const int spacingLeft = std::max(310, RightOf(bodyBox) + 7);
  spacingLabel->move(spacingLeft, spacingLabel->y());
  ComboBoxP->move(spacingLeft, ComboBoxP->y());
  // Position -1 means no selection and must not be used as an index into kFonts.
  connect(ComboBoxF, &QComboBox::currentIndexChanged, this, [](int i) {
    if (i >= 0 && i < 4) Schedule.ScheduleHeadFont = kFonts[i];
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [](int i) {
    if (i >= 0 && i < 4) Schedule.ScheduleBodyFont = kFonts[i];
  });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [](int i) {
    if (i >= 0) Schedule.ScheduleHeadSize = 5 + i;
  });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [](int i) {
    if (i >= 0) Schedule.ScheduleBodySize = 5 + i;
  });

  // Pick lists, right of the settings and below the notes.
  label1->adjustSize();
  // The list must clear everything that can reach to its left, whichever of these controls turned
  // out widest.
  const int picks = std::max({370, RightOf(ComboBoxW) + 5, RightOf(ComboBoxP) + 5, RightOf(spacingLabel) + 5});
  // The paging buttons stand right above the list, which starts at 56.
  const int pageTop = std::max(43, label1->y() + label1->height() + 2);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // The list ends at 176, just above the table at 183: a top of 56 gives it a height of 120. If
  // the notes push it down, it shrinks, but not below 60 pixels.
  ListBox1->setGeometry(picks, pageTop + 13, 150, std::max(60, 176 - (pageTop + 13)));
  SpeedButton6 = new QToolButton(this);
  SpeedButton6->setText(QStringLiteral("<"));
  SpeedButton6->setGeometry(picks, pageTop, 22, 13);
  SpeedButton6->setEnabled(false);
  SpeedButton7 = new QToolButton(this);
  SpeedButton7->setText(QStringLiteral(">"));
  SpeedButton7->setGeometry(picks + 23, pageTop, 22, 13);
  const int dialogWidth = std::max({540, RightOf(ListBox1) + 20, RightOf(label1) + 10});
  resize(dialogWidth, 450);
  // The pages run from 0 to 3. Arriving at the last one disables this button, and any step forward
  // makes the other one usable.
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    if (++page_ >= 3) {
      page_ = 3;
      SpeedButton7->setEnabled(false);
    }
    SpeedButton6->setEnabled(true);
    FillCircuitLists();
  });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    if (--page_ <= 0) {
      page_ = 0;
      SpeedButton6->setEnabled(false);
    }
    SpeedButton7->setEnabled(true);
    FillCircuitLists();
  });
  // Puts the picked text into the current cell and steps down, so a column can be filled by
  // repeated clicks. The table is created further down, which is fine because this runs only on a
  // click.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int r = StringGrid1->currentRow(), c = std::max(0, StringGrid1->currentColumn());
    if (r < 0) return;
    // The table owns the new item and deletes the one it replaces.
    StringGrid1->setItem(r, c, new QTableWidgetItem(item->text()));
    // Row 0 holds the headings, so CircuitRowCount is also the index of the last row. With 5
    // circuits a pick in row 4 moves to row 5, and a pick in row 5 stays there.
    if (r < Schedule.CircuitRowCount) StringGrid1->setCurrentCell(r + 1, c);
    StringGrid1->setFocus();
  });
  FillCircuitLists();

  // The grid: table row 0 is grid row 1 (the headings), column 0 grid column 1.
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(16, 183, dialogWidth - 35, 230);
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  StringGrid1->verticalHeader()->setSectionsMovable(true);
  // Columns may be as narrow as 2 pixels ("列の幅"); a text wider than its
  // cell is cut off at the edge, never shortened to an ellipsis.
  StringGrid1->horizontalHeader()->setMinimumSectionSize(2);
  StringGrid1->setTextElideMode(Qt::ElideNone);
  StringGrid1->setWordWrap(false);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  // A view does not take ownership of its delegate; GridCells makes the table its parent and is
  // deleted with it.
  StringGrid1->setItemDelegate(new GridCells(StringGrid1, true));
  // Only a new schedule whose first three headings are all empty gets the standard six columns;
  // headings kept from an earlier table are used again.
  const bool fresh = mode == 1 && sc.CircuitCells[1][1].empty() && sc.CircuitCells[2][1].empty() &&
                     sc.CircuitCells[3][1].empty();
  if (fresh) {
    sc.CircuitColumnCount = 6;
    const int widths[6] = {123, 30, 30, 30, 30, 100};
    const char* heads[6] = {"　　   　負荷名称", "番号", "極数", " AF", " AT", "     線サイズ"};
    for (int c = 1; c <= 6; ++c) {
      sc.CircuitColumnWidths[static_cast<size_t>(c)] = widths[c - 1];
      // CircuitCells is indexed by column and then row, both counted from 1, with row 1 holding
      // the headings.
      sc.CircuitCells[static_cast<size_t>(c)][1] = sjis::FromUtf8(heads[c - 1]);
    }
  }
  const int m = std::clamp(sc.CircuitColumnCount, 1, kScheduleColumns);
  // One less than the limit because the heading row comes on top: the loop below reads rows up to
  // n + 1.
  const int n = std::clamp(sc.CircuitRowCount, 1, kScheduleRows - 1);
  StringGrid1->setColumnCount(m);
  StringGrid1->setRowCount(n + 1);
  for (int c = 1; c <= m; ++c) {
    StringGrid1->setColumnWidth(c - 1, std::max(2, sc.CircuitColumnWidths[static_cast<size_t>(c)]));
    for (int r = 1; r <= n + 1; ++r) {
      std::string t = sc.CircuitCells[static_cast<size_t>(c)][static_cast<size_t>(r)];
      // Blanks only what the window shows; the cells in Schedule keep their text until Store
      // overwrites them.
      if (mode == 1 && r > 1) t.clear();
      StringGrid1->setItem(r - 1, c - 1, new QTableWidgetItem(sjis::ToUnicode(t)));
    }
  }
  Relabel();
  // Typing starts in the first row below the headings.
  StringGrid1->setCurrentCell(std::min(1, n), 0);

  // Row commands.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->addAction(U("行の削除"), this, &TAboutBox::DeleteRow)->setObjectName(QStringLiteral("N3"));
  PopupMenu1->addAction(U("行の挿入"), this, &TAboutBox::InsertRow)->setObjectName(QStringLiteral("N4"));
  QMenu* widthMenu = PopupMenu1->addMenu(U("行の幅"));
  // The group is exclusive, so choosing one height unchecks the other four.
  auto* widthGroup = new QActionGroup(widthMenu);
  const char* widthNames[5] = {"狭い", "やや狭い", "普通", "やや広い", "広い"};
  for (int i = 0; i < 5; ++i) {
    QAction* a = widthMenu->addAction(U(widthNames[i]));
    a->setObjectName(QStringLiteral("N%1").arg(7 + i));
    a->setCheckable(true);
    a->setChecked(sc.ScheduleRowHeight == i);
    widthGroup->addAction(a);
    connect(a, &QAction::triggered, this, [i] { Schedule.ScheduleRowHeight = static_cast<uint8_t>(i); });
  }
  QMenu* doubleMenu = PopupMenu1->addMenu(U("１行目と２行目の間は二重線にする"));
  doubleMenu->addAction(U("する"), this, [] { Schedule.ScheduleDoubleRule = 1; })->setObjectName(QStringLiteral("N14"));
  doubleMenu->addAction(U("しない"), this, [] { Schedule.ScheduleDoubleRule = 0; })->setObjectName(QStringLiteral("N15"));
  // Reads PopupRow when the command runs, not when the menu is built, and keeps it within the flag
  // arrays. The commands below hold their own copy of this helper, so it may outlive the
  // constructor.
  auto row = [this] { return std::clamp(PopupRow, 0, kScheduleFlags - 1); };
  PopupMenu1->addAction(U("この行と次の行は結合する"), this, [row] {
    // The flag is 0 for a row joined with the next and 1 for a separate one. A schedule of one
    // circuit has nothing to join.
    if (Schedule.CircuitRowCount != 1) Schedule.ScheduleRowJoin[static_cast<size_t>(row())] = 0;
  })->setObjectName(QStringLiteral("N16"));
  PopupMenu1->addAction(U("すべての行の結合を解除する"), this, [] {
    std::fill(Schedule.ScheduleRowJoin.begin(), Schedule.ScheduleRowJoin.begin() + 51, 1);
  })->setObjectName(QStringLiteral("N17"));
  // Offers the opposite of the stored breaker: with part 47, the ELB, the command turns the single
  // circuit into an MCCB.
  const QString swapCaption = sc.CircuitBreakerPart == 47 ? U("この回路は＜MCCB＞にする") : U("この回路は＜ELB＞にする");
  PopupMenu1->addAction(swapCaption, this, [row] {
    if (Schedule.CircuitRowCount != 1) Schedule.CircuitBreakerSwap[static_cast<size_t>(row())] = 1;
  })->setObjectName(QStringLiteral("MEchg"));
  PopupMenu1->addAction(U("上記変更をすべての行で元に戻す"), this, [] { Schedule.CircuitBreakerSwap.fill(0); })
      ->setObjectName(QStringLiteral("N20"));
  PopupMenu1->addAction(U("この回路には＜WH計＞を入れる"), this, [row] {
    Schedule.CircuitWhMeter[static_cast<size_t>(row())] = 1;
  })->setObjectName(QStringLiteral("WH1"));
  PopupMenu1->addAction(U("上記挿入をすべて解消する"), this, [] { Schedule.CircuitWhMeter.fill(0); })
      ->setObjectName(QStringLiteral("N2"));

  // Column commands.
  PopupMenu2 = new QMenu(this);
  PopupMenu2->addAction(U("列の削除"), this, &TAboutBox::DeleteColumn)->setObjectName(QStringLiteral("N21"));
  PopupMenu2->addAction(U("列の挿入"), this, &TAboutBox::InsertColumn)->setObjectName(QStringLiteral("N22"));
  PopupMenu2->addAction(U("列の幅"), this, [this] {
    if (StringGrid1->columnCount() <= 1) return;
    // The column under the right click; on a boundary the one edited last.
    QHeaderView* h = StringGrid1->horizontalHeader();
    // Click and section positions are both in the header's viewport coordinates. With columns of
    // 123 and 30 pixels, a click at 130 lies between 123 and 153 and finds the second; a click at
    // exactly 123 matches neither.
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      const int l = h->sectionViewportPosition(c), r = l + StringGrid1->columnWidth(c);
      if (l < PopupClickX && PopupClickX < r) {
        columnWidthTarget_ = c;
        break;
      }
    }
    // The remembered column may have been deleted since it was last edited.
    if (columnWidthTarget_ < 0 || columnWidthTarget_ >= StringGrid1->columnCount()) return;
    const int left = h->sectionViewportPosition(columnWidthTarget_) + StringGrid1->verticalHeader()->width();
    int width = StringGrid1->columnWidth(columnWidthTarget_);
    // Without a hook nothing happens, and the width is changed only when the hook returns true.
    if (sheets::MainHook.AskColumnWidth && sheets::MainHook.AskColumnWidth(this, QPoint(x() + left + 16, y() + 170), &width))
      StringGrid1->setColumnWidth(columnWidthTarget_, width);
  })->setObjectName(QStringLiteral("N23"));
  PopupMenu2->addAction(U("この列をクリップボードにコピー"), this, [this] {
    if (StringGrid1->columnCount() <= 1) return;
    // The column strictly inside which the right click lay; on a boundary
    // none, and the row numbers are copied.
    QHeaderView* h = StringGrid1->horizontalHeader();
    // Counts from 1 here, so 0 can mean that no column was hit; ColumnText then returns the row
    // numbers.
    int column = 0;
    for (int c = 0; c < StringGrid1->columnCount() && !column; ++c) {
      const int l = h->sectionViewportPosition(c), r = l + StringGrid1->columnWidth(c);
      if (l < PopupClickX && PopupClickX < r) column = c + 1;
    }
    QApplication::clipboard()->setText(ColumnText(column));
  })->setObjectName(QStringLiteral("N25"));
  PopupMenu3 = new QMenu(this);
  PopupMenu3->addAction(U("クリップボードにコピー"), this, [this] { QApplication::clipboard()->setText(TableText()); })
      ->setObjectName(QStringLiteral("N5"));

  // Mouse events of a header arrive at its viewport, not at the header itself, so the filter has
  // to sit there.
  StringGrid1->horizontalHeader()->viewport()->installEventFilter(this);
  StringGrid1->verticalHeader()->viewport()->installEventFilter(this);
  // The table's only button at this point is the corner where the two headers meet; its menu
  // copies the whole table.
  if (auto* corner = StringGrid1->findChild<QAbstractButton*>()) corner->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  // The filter installed last runs first, so the dialog sees a key before the filter GridCells put
  // on the same table. The Enter that GridCells sends on from a cell editor also arrives here.
  StringGrid1->installEventFilter(this);
  connect(StringGrid1->verticalHeader(), &QHeaderView::sectionMoved, this,
          [this] { SettleMovedSections(Qt::Vertical); });
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this,
          [this] { SettleMovedSections(Qt::Horizontal); });
  // Takes the keyboard from the default button, so the user can type into the table at once.
  StringGrid1->setFocus();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FillCircuitLists() {
  static const char* kPages[4][22] = {
      {"2P", "3P", "", "10", "15", "20", "30", "50", "60", "75", "100", "125", "150", "175", "200", "225", "250", "300",
       "400", "500", "600", "800"},
      {"CVT8^U^□^", "CVT14^U^□^", "CVT22^U^□^", "CVT38^U^□^", "CVT60^U^□^", "CVT100^U^□^", "CVT150^U^□^",
       "CVT200^U^□^", "CVT250^U^□^", "CVT325^U^□^"},
      {"CV5.5^U^□^3c", "CV8^U^□^3c", "CV14^U^□^3c", "CV22^U^□^3c", "CV38^U^□^3c", "CV60^U^□^3c", "CV100^U^□^3c",
       "CV150^U^□^3c", "CV200^U^□^3c", "CV250^U^□^3c", "CV325^U^□^3c"},
      {"IV5.5^U^□^", "IV8^U^□^", "IV14^U^□^", "IV22^U^□^", "IV38^U^□^", "IV60^U^□^", "IV100^U^□^", "IV150^U^□^",
       "IV200^U^□^", "IV250^U^□^", "IV325^U^□^"},
  };
  // The number of texts on each page. The rows of kPages are 22 wide and the unused places hold
  // null pointers, so a changed page needs its count changed too.
  static constexpr int kCounts[4] = {22, 10, 11, 11};
  ListBox1->clear();
  // Comes after the clear, so a page out of range leaves an empty list.
  if (page_ < 0 || page_ > 3) return;
  for (int i = 0; i < kCounts[page_]; ++i) ListBox1->addItem(U(kPages[page_][i]));
}

void TAboutBox::SettleMovedSections(Qt::Orientation o) {
  // A dragged row or column takes its cells, and a column its width, to
  // its new place; the numbers and letters stay by place, so that what the
  // window shows is what the copies and the stored table hold.
  QHeaderView* h = o == Qt::Vertical ? StringGrid1->verticalHeader() : StringGrid1->horizontalHeader();
  const int n = h->count();
  const int across = o == Qt::Vertical ? StringGrid1->columnCount() : StringGrid1->rowCount();
  // Indexed by the place on screen. The items are taken out of the table rather than read, because
  // putting them back would otherwise delete the items still standing in the target cells.
  std::vector<std::vector<QTableWidgetItem*>> cells(static_cast<size_t>(n));
  std::vector<int> sizes(static_cast<size_t>(n));
  for (int v = 0; v < n; ++v) {
    // If the third row was dragged to the top, place 0 has logical index 2, so its cells are
    // collected first and become row 0 below.
    const int l = h->logicalIndex(v);
    sizes[static_cast<size_t>(v)] = h->sectionSize(l);
    for (int k = 0; k < across; ++k)
      cells[static_cast<size_t>(v)].push_back(o == Qt::Vertical ? StringGrid1->takeItem(l, k) : StringGrid1->takeItem(k, l));
  }
  {
    // moveSection emits sectionMoved, which is connected to this very method; unblocked, it would
    // start again while the cells are out of the table.
    const QSignalBlocker quiet(h);
    // Goes upwards: after each step the places 0 to l are settled, and later moves touch only the
    // places behind them.
    for (int l = 0; l < n; ++l) h->moveSection(h->visualIndex(l), l);
  }
  for (int v = 0; v < n; ++v) {
    for (int k = 0; k < across; ++k) {
      QTableWidgetItem* it = cells[static_cast<size_t>(v)][static_cast<size_t>(k)];
      if (o == Qt::Vertical) StringGrid1->setItem(v, k, it);
      else StringGrid1->setItem(k, v, it);
    }
    h->resizeSection(v, sizes[static_cast<size_t>(v)]);
  }
  Relabel();
}

void TAboutBox::Relabel() {
  QStringList letters, numbers;
  // 65 is the letter A. InsertColumn stops at 26 columns, so the last letter it can lead to is Z.
  for (int c = 0; c < StringGrid1->columnCount(); ++c) letters << QString(QChar(65 + c));
  // The heading row gets number 0, so the circuits are numbered from 1.
  for (int r = 0; r < StringGrid1->rowCount(); ++r) numbers << QString::number(r);
  StringGrid1->setHorizontalHeaderLabels(letters);
  StringGrid1->setVerticalHeaderLabels(numbers);
}

void TAboutBox::DeleteRow() {
  // PopupRow counts from 1 with the headings as row 1, while n counts circuits only. The heading
  // row and the last remaining circuit cannot be deleted.
  const int n = StringGrid1->rowCount() - 1, r = PopupRow;
  if (n == 1 || r <= 1 || r > n + 1) return;
  auto& sc = Schedule;
  // Moves the flags of the rows below up by one, using the same numbering as PopupRow. With n = 5
  // and r = 3, entries 4 to 7 go to 3 to 6, and table row 2 is removed.
  for (int k = r; k <= n + 1 && k + 1 < kScheduleFlags; ++k) {
    sc.ScheduleRowJoin[static_cast<size_t>(k)] = sc.ScheduleRowJoin[static_cast<size_t>(k + 1)];
    sc.CircuitBreakerSwap[static_cast<size_t>(k)] = sc.CircuitBreakerSwap[static_cast<size_t>(k + 1)];
    sc.CircuitWhMeter[static_cast<size_t>(k)] = sc.CircuitWhMeter[static_cast<size_t>(k + 1)];
  }
  StringGrid1->removeRow(r - 1);
  sc.CircuitRowCount = n - 1;
  Relabel();
}

void TAboutBox::InsertRow() {
  const int n = StringGrid1->rowCount() - 1, r = PopupRow;
  // At most 36 table rows, which is the headings and 35 circuits.
  if (StringGrid1->rowCount() + 1 > 36 || r <= 1 || r > n + 1) return;
  auto& sc = Schedule;
  const int last = n + 2;
  // A new row goes above the clicked one, except on the last row, where it is added below;
  // otherwise the table could not grow at its end.
  if (r < n + 1) {
    // Runs from the end towards r, so every entry is copied before it is overwritten.
    for (int k = last; k >= r + 1 && k < kScheduleFlags; --k) {
      sc.ScheduleRowJoin[static_cast<size_t>(k)] = sc.ScheduleRowJoin[static_cast<size_t>(k - 1)];
      sc.CircuitBreakerSwap[static_cast<size_t>(k)] = sc.CircuitBreakerSwap[static_cast<size_t>(k - 1)];
      sc.CircuitWhMeter[static_cast<size_t>(k)] = sc.CircuitWhMeter[static_cast<size_t>(k - 1)];
    }
    StringGrid1->insertRow(r - 1);
  } else {
    StringGrid1->insertRow(r);
  }
  for (int c = 0; c < StringGrid1->columnCount(); ++c)
    StringGrid1->setItem(r < n + 1 ? r - 1 : r, c, new QTableWidgetItem(QString()));
  sc.CircuitRowCount = n + 1;
  Relabel();
}

void TAboutBox::DeleteColumn() {
  // PopupCol is 0 after a click beyond the last column, and the last remaining column has to stay.
  if (StringGrid1->columnCount() <= 1 || PopupCol < 1 || PopupCol > StringGrid1->columnCount()) return;
  StringGrid1->removeColumn(PopupCol - 1);
  Schedule.CircuitColumnCount = StringGrid1->columnCount();
  Relabel();
}

void TAboutBox::InsertColumn() {
  if (StringGrid1->columnCount() + 1 > 26 || PopupCol < 1 || PopupCol > StringGrid1->columnCount()) return;
  // Widens the window by the 40 pixels the new column will take.
  resize(width() + 40, height());
  StringGrid1->insertColumn(PopupCol - 1);
  for (int r = 0; r < StringGrid1->rowCount(); ++r) StringGrid1->setItem(r, PopupCol - 1, new QTableWidgetItem(QString()));
  StringGrid1->setColumnWidth(PopupCol - 1, 40);
  Schedule.CircuitColumnCount = StringGrid1->columnCount();
  Relabel();
}

QString TAboutBox::TableText() const {
  QString out;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      const QTableWidgetItem* it = StringGrid1->item(r, c);
      out += it ? it->text() : QString();
      // Tabs between cells and a line end after every row, the layout spreadsheets accept when
      // pasting: two rows of two give "a\tb\r\nc\td\r\n".
      out += c + 1 < StringGrid1->columnCount() ? QStringLiteral("\t") : QStringLiteral("\r\n");
    }
  }
  return out;
}

// Column counts from 1. With 0 no cell is looked up, and each line is the row's number as shown in
// the row header.
QString TAboutBox::ColumnText(int column) const {
  QString out;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const QTableWidgetItem* it = column >= 1 ? StringGrid1->item(r, column - 1) : nullptr;
    out += (it ? it->text() : QString::number(r)) + QStringLiteral("\r\n");
  }
  return out;
}

// For the schedule it notes which cell or header was pressed, opens the three menus and moves on
// at Enter. A plain press in a cell is only recorded and goes on to the table, so selecting and
// editing work as usual.
bool TAboutBox::eventFilter(QObject* o, QEvent* e) {
  if (mode_ == 3) return CoordinationTableEvent(o, e) || QDialog::eventFilter(o, e);
  if (mode_ == 4) return GridLineWizardEvent(o, e) || QDialog::eventFilter(o, e);
  if (e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    QHeaderView* h = StringGrid1->horizontalHeader();
    QHeaderView* v = StringGrid1->verticalHeader();
    if (o == StringGrid1->viewport()) {
      const QModelIndex i = StringGrid1->indexAt(p);
      if (i.isValid()) {
        PopupRow = i.row() + 1;
        PopupCol = i.column() + 1;
      }
    } else if (m->button() == Qt::RightButton) {
      if (o == h->viewport()) {
        // Beyond the last column logicalIndexAt gives -1, so PopupCol becomes 0, which the column
        // commands refuse.
        PopupCol = h->logicalIndexAt(p) + 1;
        PopupClickX = p.x();
        // popup returns at once and the command runs later, so the position has to be kept in
        // members and not in locals.
        PopupMenu2->popup(m->globalPosition().toPoint() + QPoint(0, 35));
        return true;
      }
      if (o == v->viewport()) {
        const int r = v->logicalIndexAt(p);
        // A click below the last row keeps the row noted before.
        if (r >= 0) PopupRow = r + 1;
        PopupMenu1->popup(m->globalPosition().toPoint() + QPoint(20, 0));
        return true;
      }
      if (qobject_cast<QAbstractButton*>(o)) {
        PopupMenu3->popup(m->globalPosition().toPoint() + QPoint(20, 35));
        return true;
      }
    }
  }
  if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
      // Enter in the last column, or in the last row when moving down, stays where it is.
      if (Schedule.CellMoveDown == 0 && c + 1 < StringGrid1->columnCount()) StringGrid1->setCurrentCell(r, c + 1);
      if (Schedule.CellMoveDown == 1 && r + 1 < StringGrid1->rowCount()) StringGrid1->setCurrentCell(r + 1, c);
      // Consumed even when the cell does not change; passed on, Enter could press the default
      // button and close the dialog.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TAboutBox::Store() {
  // Makes the copy happen once, however often closing is requested.
  if (stored_) return;
  stored_ = true;
  // The cell being edited is committed first.
  if (QWidget* editor = QApplication::focusWidget(); editor && StringGrid1->viewport()->isAncestorOf(editor))
    QMetaObject::invokeMethod(StringGrid1, "commitData", Q_ARG(QWidget*, editor));
  auto& sc = Schedule;
  // The arrays in Schedule set the limits; the heading row is again not counted as a circuit.
  const int m = std::min(StringGrid1->columnCount(), kScheduleColumns);
  const int n = std::min(StringGrid1->rowCount() - 1, kScheduleRows - 1);
  sc.CircuitColumnCount = m;
  sc.CircuitRowCount = n;
  QHeaderView* h = StringGrid1->horizontalHeader();
  QHeaderView* v = StringGrid1->verticalHeader();
  // The grid keeps moved sections by visual place.
  for (int c = 1; c <= m; ++c) {
    const int logical = h->logicalIndex(c - 1);
    sc.CircuitColumnWidths[static_cast<size_t>(c)] = StringGrid1->columnWidth(logical);
    for (int r = 1; r <= n + 1; ++r) {
      const QTableWidgetItem* it = StringGrid1->item(v->logicalIndex(r - 1), logical);
      // Stays empty for a cell without an item, so text left from an earlier table is cleared.
      std::string t;
      if (it) sjis::FromUnicode(it->text(), t);
      sc.CircuitCells[static_cast<size_t>(c)][static_cast<size_t>(r)] = t;
    }
  }
  // The two choices that are not written when clicked; until this point Schedule still has the
  // values the dialog opened with.
  sc.CircuitBreakerPart = RadioGroup1->checkedId() == 1 ? 47 : 2;
  sc.ScheduleVerticalText = RadioGroup2->checkedId() == 0 ? 1 : 0;
}

// Both accept and reject of QDialog end here, so leaving the schedule with Escape stores the table
// as well. The version box, the coordination table and the wizard skip Store, which reads the
// schedule's own controls.
void TAboutBox::done(int result) {
  // The window manager's close box counts as OK: the table is drawn from
  // what the grid holds, never from another table's leftovers.
  if (mode_ == 1 || mode_ == 2) Store();
  Schedule.AboutBoxMode = 99;
  QDialog::done(result);
}

// The coordination table is what the chart is drawn from, also on a
// re-edit of a chart read from a file: leaving it any other way than by
// its OK would draw the chart from an unconfirmed table.
void TAboutBox::reject() {
  // Closing the window comes through here too, so the close box does the same as the OK of the
  // coordination table.
  if (mode_ == 3) {
    OcrOkButtonClick();
    return;
  }
  QDialog::reject();
}

void TAboutBox::keyPressEvent(QKeyEvent* e) {
  // QDialog would turn Escape into reject, and here that means OK. Accepting the key without
  // acting on it keeps a stray Escape from confirming the table.
  if (mode_ == 3 && e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Blocks until the dialog is closed. The box is destroyed on return, so callers find the outcome
// in Schedule.
void ShowGridDialogModal(int mode, QWidget* parent) {
  TAboutBox box(mode, parent);
  box.exec();
}

}  // namespace generators
