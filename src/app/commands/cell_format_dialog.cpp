// The cell format dialog: its construction and its tabs (number, alignment,
// font, border, paint, settings), and the command that opens it. Reading
// the selection into the tabs is in cell_format_dialog_reading.cpp, the
// preview pictures in cell_format_dialog_pictures.cpp, and the mouse and
// button events in cell_format_dialog_events.cpp.
#include "app/commands/cell_format_dialog.h"
#include "app/commands/cell_format_dialog_internal.h"
#include "app/window/window_registry.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "tables/cell_format.h"
#include "tables/table_edit.h"
#include "tables/table_palette.h"
#include "model/font_codes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <numbers>

namespace app {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Red sits in the lowest byte, as in a Windows colour value, so 0x0000FF is pure red and 0xFF0000
// pure blue.
QColor Qc(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

namespace {

// Turns a list text back into the code page 932 bytes that the font table is searched with; the
// font list is filled by the opposite conversion.
std::string Cp932(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

}  // namespace

// The state is one global object, not a copy for each dialog: what a handler writes here is seen
// at once by the drawing methods and outlives the form.
tables::CellFormatState& St() { return tables::CellFormat; }

namespace {

// The horizontal alignment list and the codes its items stand for.
const char* const kHAlignItems[] = {"標準", "左詰め", "中央揃え", "右詰め", "均等割付け"};
// The position in this array is the list item, the value is the stored code: item 1 (left) stores
// 4, item 2 (centre) stores 1. Both arrays must keep the same order and length.
constexpr int kHAlignCodes[] = {0, 4, 1, 2, 3};

}  // namespace

// The inverse of kHAlignCodes: code 4 gives item 1. An unknown code gives -1, which a combo box
// takes as no selection and which the ComboBox1 handler ignores.
int HAlignItemOf(int code) {
  for (int i = 0; i < 5; ++i)
    if (kHAlignCodes[i] == code) return i;
  return -1;
}

namespace {

// Sizes offered by the size list: 1 to 30, 32 to 50 by 2, 64, 72.
QStringList SizeItems() {
  // Gives 42 entries. A size left out here, such as 31, can still be typed; SizeFieldChanged finds
  // entries by their exact text, so they must stay plain decimal numbers.
  QStringList l;
  for (int i = 1; i <= 30; ++i) l << QString::number(i);
  for (int i = 32; i <= 50; i += 2) l << QString::number(i);
  l << QStringLiteral("64") << QStringLiteral("72");
  return l;
}

}  // namespace

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it must be filled before anything is drawn on part of
  // it.
  img.fill(Qt::white);
  return img;
}

// The label gets a pixmap made from the image as it is now; drawing on the image afterwards does
// not change the label until Show is called again.
void Show(QLabel* l, const QImage& img) { l->setPixmap(QPixmap::fromImage(img)); }

// Pen of a border style in the preview (geometric, square ends).
QPen StylePen(int style, const QColor& colour) {
  QPen p(colour, 1, Qt::SolidLine, Qt::SquareCap);
  switch (style) {
    case 6: case 7: case 8: p.setStyle(Qt::DotLine), p.setWidth(style - 5); break;
    // The same scheme for dashes: 9 gives width 1, 11 gives width 3.
    case 9: case 10: case 11: p.setStyle(Qt::DashLine), p.setWidth(style - 8); break;
    case 12: p.setStyle(Qt::DashDotLine), p.setWidth(2); break;
    case 13: p.setStyle(Qt::DashDotDotLine), p.setWidth(2); break;
    // The other styles keep the solid pen of width 1 set above.
    default: break;
  }
  return p;
}

// Reuses the input form's two buttons, resets the shared state and then builds the tabs in a fixed
// order. The controls get no values of the selection here; ShowCellFormatDialog calls FormShow
// before it runs the form.
TCellFormatForm::TCellFormatForm(QWidget* parent) : TInputForm(parent) {
  setWindowTitle(U("セルの書式設定"));
  Label1->hide();
  Edit1->hide();
  SpeedButton1 = Button1;
  SpeedButton2 = Button2;
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  // Removes the connections that Button1 already has to this form, so a click runs
  // SpeedButton1Click alone. Button2 keeps what it has.
  disconnect(Button1, nullptr, this, nullptr);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  // The state is global and may hold values of an earlier dialog, so it is reset before a control
  // of this one can write to it.
  tables::ResetCellFormatState(St());
  // The tab pages are larger than the original's because Qt's controls are.
  setFixedSize(560, 400);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 552, 350);
  BuildNumberTab();
  BuildAlignTab();
  // Must come before the border tab, whose colour panel takes its picture from the Image3 made
  // here.
  BuildFontTab();
  BuildBorderTab();
  BuildPaintTab();
  BuildSettingsTab();
  SpeedButton1->setGeometry(410, 362, 64, 28);
  SpeedButton2->setGeometry(480, 362, 72, 28);
  // Connected only after the tabs exist: adding the first page emits currentChanged, which would
  // overwrite the remembered tab. The stored number counts from 1, so the first tab is 1.
  connect(PageControl1, &QTabWidget::currentChanged, this, [](int i) { tables::CellFormatLastTab = i + 1; });
}

// Marks one attribute as changed by the user. While filling_ is set nothing is marked, so putting
// the selection's values into the controls does not count as a change. Numbers outside 0 to 50 are
// silently ignored.
void TCellFormatForm::Flag(int n) {
  if (!filling_ && n >= 0 && n < 51) St().ChangeFlags[static_cast<size_t>(n)] = true;
}

// ---------------------------------------------------------------- the tabs
void TCellFormatForm::BuildNumberTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet1"));
  PageControl1->addTab(tab, U("表示形式"));
  ListBox2 = new QListWidget(tab);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox2->addItems({U("標準"), U("数値"), U("文字列")});
  ListBox2->setGeometry(10, 10, 120, 80);
  Label5 = new QLabel(U("小数点以下の桁数"), tab);
  Label5->move(150, 14);
  SpinEdit5 = new QSpinBox(tab);
  SpinEdit5->setObjectName(QStringLiteral("SpinEdit5"));
  SpinEdit5->setRange(0, 15);
  SpinEdit5->setGeometry(270, 10, 50, 22);
  // itemClicked comes only from the mouse, so selecting a row in code neither changes the state
  // nor shows or hides the decimals field.
  connect(ListBox2, &QListWidget::itemClicked, this, [this] {
    const int item = ListBox2->currentRow();
    St().DisplayFormat = item;
    const bool number = item == 1;
    SpinEdit5->setVisible(number);
    Label5->setVisible(number);
    // The other formats store 0 decimals, but the hidden field keeps its number: with 3 in it,
    // choosing text stores 0 and choosing number again stores 3.
    St().Decimals = number ? SpinEdit5->value() : 0;
    Flag(47), Flag(48);
  });
  // valueChanged also comes when code sets the value; the state is then written again, but Flag
  // marks nothing while filling_ is set.
  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this](int v) {
    St().Decimals = v;
    Flag(48);
  });
}

// Several controls here exclude one another: an angle other than 0 goes with neither vertical
// writing nor distributed text, an indent needs left alignment, and wrapping excludes shrinking.
// The handlers keep these rules by setting the other controls, so check which signals a setter
// emits before changing one.
void TCellFormatForm::BuildAlignTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(tab, U("配置"));
  // Returns the label so that the caller can name it, or keep it to enable and disable it later.
  auto label = [tab](const char* t, int x, int y) {
    auto* l = new QLabel(U(t), tab);
    l->move(x, y);
    return l;
  };
  label("横位置", 10, 10);
  ComboBox1 = new QComboBox(tab);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const char* i : kHAlignItems) ComboBox1->addItem(U(i));
  ComboBox1->setGeometry(10, 28, 130, 24);
  Label14 = label("インデント", 150, 10);
  SpinEdit4 = new QSpinBox(tab);
  SpinEdit4->setObjectName(QStringLiteral("SpinEdit4"));
  SpinEdit4->setRange(0, 63);
  SpinEdit4->setGeometry(150, 28, 60, 24);
  CheckBox1 = new QCheckBox(U("前後にスペースを入れる"), tab);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->move(10, 56);
  label("縦位置", 10, 84);
  ComboBox2 = new QComboBox(tab);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({U("下詰め"), U("中央揃え"), U("上詰め"), U("均等割付け")});
  ComboBox2->setGeometry(10, 102, 130, 24);
  label("文字の制御", 10, 140);
  CheckBox2 = new QCheckBox(U("折り返して全体を表示する"), tab);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->move(10, 160);
  CheckBox10 = new QCheckBox(U("縮小して全体を表示する"), tab);
  CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
  CheckBox10->move(10, 184);
  CheckBox4 = new QCheckBox(U("セルを結合する"), tab);
  CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
  CheckBox4->move(10, 208);
  label("セル内での改行は Shift + Enter", 10, 240)->setObjectName(QStringLiteral("Label47"));
  CheckBox5 = new QCheckBox(U("縦書き"), tab);
  CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
  CheckBox5->move(300, 10);
  Image1 = new QLabel(tab);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(300, 40, 100, 100);
  // A QLabel has no click signal, so the form watches the dial's mouse events through its event
  // filter.
  Image1->installEventFilter(this);
  label("度", 372, 150);
  SpinEdit3 = new QSpinBox(tab);
  SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
  SpinEdit3->setRange(-90, 90);
  SpinEdit3->setGeometry(300, 146, 66, 24);
  RadioButton23 = new QRadioButton(U("文字だけ傾ける"), tab);
  RadioButton23->setObjectName(QStringLiteral("RadioButton23"));
  RadioButton23->move(300, 180);
  RadioButton24 = new QRadioButton(U("けい線も傾ける"), tab);
  RadioButton24->setObjectName(QStringLiteral("RadioButton24"));
  RadioButton24->move(300, 204);

  // This signal also comes when code changes the item, so the steps that reset other fields test
  // filling_ first; otherwise loading a cell could wipe its own angle or indent.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int item) {
    // The item is -1 when nothing is selected, and that must not index kHAlignCodes.
    if (item < 0) return;
    St().HAlignCode = kHAlignCodes[item];
    Flag(0);
    const bool distributed = St().HAlignCode == 3, left = St().HAlignCode == 4;
    CheckBox1->setEnabled(distributed);
    // Distributed text cannot be turned. If the angle was not 0, this runs AngleChanged, which
    // stores 0 and marks the angle as changed too.
    if (distributed && !filling_) SpinEdit3->setValue(0);
    Label14->setEnabled(left);
    // An indent belongs to left alignment only. The SpinEdit4 handler that this may run leaves
    // ComboBox1 alone for 0, so the two handlers do not call each other in a circle.
    if (!left && !filling_) SpinEdit4->setValue(0);
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item < 0) return;
    St().VAlignItem = item;
    Flag(1);
    // Item 3 is the vertical distribution, which excludes an angle as the horizontal one does.
    if (item == 3 && !filling_) SpinEdit3->setValue(0);
  });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] {
    St().Spaces = CheckBox1->isChecked() ? 1 : 0;
    Flag(3);
  });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] {
    St().Merge = CheckBox4->isChecked() ? 1 : 0;
    Flag(29);
  });
  connect(CheckBox5, &QCheckBox::clicked, this, [this] {
    St().Vertical = CheckBox5->isChecked() ? 1 : 0;
    Flag(5);
    // Vertical writing and an angle exclude each other. Setting 0 runs AngleChanged, which unticks
    // CheckBox5 only for other angles, so the tick just made stays.
    if (SpinEdit3->value() != 0) SpinEdit3->setValue(0);
  });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { AngleChanged(); });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this](int v) {
    // Filling the field from the selection must not store an indent or force left alignment.
    if (St().Showing || filling_) return;
    // A number entered by the user holds for the whole selection, so the field loses its special
    // style and the mixed mark is cleared.
    SpinEdit4->setStyleSheet(QString());
    St().Indent = v;
    St().IndentMixed = false;
    if (v > 0) {
      // An indent makes the text left-aligned.
      const QSignalBlocker keep(ComboBox1);
      // ComboBox1 is blocked here, so its own handler does not run; the code, the label and flag 0
      // are therefore set by hand below.
      ComboBox1->setCurrentIndex(HAlignItemOf(4));
      St().HAlignCode = 4;
      Label14->setEnabled(true);
      Flag(0);
    }
    Flag(13);
  });
  // The state holds 0 for turning the text alone and 100 for turning the borders with it; it is
  // not a plain yes or no.
  auto tilt = [this](int value) {
    St().TiltBorders = value;
    Flag(44);
  };
  connect(RadioButton23, &QRadioButton::clicked, this, [tilt] { tilt(0); });
  connect(RadioButton24, &QRadioButton::clicked, this, [tilt] { tilt(100); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    St().Wrap = CheckBox2->isChecked() ? 1 : 0;
    // Wrapping and shrinking exclude each other: ticking one box disables the other until it is
    // unticked again.
    CheckBox10->setEnabled(!CheckBox2->isChecked());
    Flag(45);
  });
  connect(CheckBox10, &QCheckBox::clicked, this, [this] {
    St().Shrink = CheckBox10->isChecked() ? 1 : 0;
    CheckBox2->setEnabled(!CheckBox10->isChecked());
    Flag(46);
  });
}

// Runs for each change of the angle field, whether typed or set to 0 by the alignment and
// vertical-writing handlers. It stores the angle, redraws the dial and, for an angle other than 0,
// changes the settings that cannot go with it.
void TCellFormatForm::AngleChanged() {
  if (filling_) return;
  int v = SpinEdit3->value();
  SpinEdit3->setStyleSheet(QString());
  St().AngleMixed = false;
  St().Angle = v;
  // The dial works in radians: 90 degrees become about 1.571, and -45 about -0.785.
  St().DialAngle = v * std::numbers::pi / 180;
  DrawDial();
  if (v != 0) {
    // setChecked does not emit clicked, so the CheckBox5 handler does not run and the state must
    // be cleared here as well.
    if (CheckBox5->isChecked()) CheckBox5->setChecked(false), St().Vertical = 0;
    const QSignalBlocker a(ComboBox1), b(ComboBox2);
    if (ComboBox1->currentIndex() == HAlignItemOf(2)) ComboBox1->setCurrentIndex(HAlignItemOf(4));
    if (ComboBox2->currentIndex() == 3) ComboBox2->setCurrentIndex(1);
  }
  // Whether the borders turn with the text matters only when there is an angle, so both choices
  // are disabled at 0.
  RadioButton23->setEnabled(v != 0);
  RadioButton24->setEnabled(v != 0);
  Flag(7);
}

void TCellFormatForm::BuildFontTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet3"));
  PageControl1->addTab(tab, U("フォント"));
  auto label = [tab](const char* t, int x, int y) {
    auto* l = new QLabel(U(t), tab);
    l->move(x, y);
    return l;
  };
  label("フォント名", 10, 6);
  ListBoxFont = new QListWidget(tab);
  ListBoxFont->setObjectName(QStringLiteral("ListBoxFont"));
  // The font table holds code page 932 names while the list shows Unicode; the click handler
  // converts the chosen name back before it looks up the code.
  for (const std::string& face : text::FontTableNames()) ListBoxFont->addItem(sjis::ToUnicode(face));
  ListBoxFont->setGeometry(10, 24, 200, 150);
  label("スタイル", 220, 6);
  ListBoxStyle = new QListWidget(tab);
  ListBoxStyle->setObjectName(QStringLiteral("ListBoxStyle"));
  ListBoxStyle->addItems({U("標準"), U("斜体"), U("太字"), U("太字　斜体")});
  ListBoxStyle->setGeometry(220, 24, 100, 80);
  label("サイズ", 330, 6);
  Edit2 = new QLineEdit(tab);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(330, 24, 60, 22);
  ListBoxSize = new QListWidget(tab);
  ListBoxSize->setObjectName(QStringLiteral("ListBoxSize"));
  ListBoxSize->addItems(SizeItems());
  ListBoxSize->setGeometry(330, 48, 60, 126);
  label("色", 400, 6);
  Image3 = new QLabel(tab);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->setGeometry(400, 24, 136, 119);
  Image3->installEventFilter(this);
  Shape1 = new QLabel(tab);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(400, 150, 40, 20);
  // Without this a child label leaves its background unpainted, and a colour set in its palette
  // would not show.
  Shape1->setAutoFillBackground(true);
  CheckBox3 = new QCheckBox(U("下線を付ける"), tab);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  CheckBox3->move(10, 184);
  CheckBox6 = new QCheckBox(U("取り消し線を付ける"), tab);
  CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
  CheckBox6->move(10, 208);
  label("サンプル", 220, 184);
  Image5 = new QLabel(tab);
  Image5->setObjectName(QStringLiteral("Image5"));
  Image5->setGeometry(220, 204, 140, 40);
  // The palette of the grid: 8 x 7 swatches of 17 pixels in index order.
  QImage grid = Blank(136, 119);
  {
    QPainter g(&grid);
    for (int i = 0; i < 56; ++i) {
      // Index 10 lies in column 2 and row 1, so its cell starts at x 34, y 17. Anything that turns
      // a mouse position into an index has to use the same 17 pixel step and 8 columns.
      const QRect r(i % 8 * 17, i / 8 * 17, 17, 17);
      g.fillRect(r.adjusted(2, 2, -2, -2), Qc(tables::PaletteColor(static_cast<uint8_t>(i))));
      g.setPen(Qt::gray);
      // drawRect covers one pixel more than the given width and height, so the rectangle is one
      // smaller than the fill and the grey frame lies on the edge of the swatch.
      g.drawRect(r.adjusted(2, 2, -3, -3));
    }
  }
  Show(Image3, grid);

  connect(ListBoxFont, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    St().FontCode = text::FontCodeOf(Cp932(it->text()));
    DrawFontSample();
    Flag(8);
  });
  connect(ListBoxStyle, &QListWidget::itemClicked, this, [this] {
    const int item = ListBoxStyle->currentRow();
    St().StyleItem = item;
    // The items are normal, italic, bold and bold italic, so bold is 2 and 3 and italic is 1 and
    // 3.
    St().Bold = item >= 2 ? 1 : 0;
    St().Italic = item == 1 || item == 3 ? 1 : 0;
    DrawFontSample();
    Flag(12);
  });
  connect(ListBoxSize, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    St().FontSize = it->text().toInt();
    {
      const QSignalBlocker keep(Edit2);
      Edit2->setText(it->text());
    }
    DrawFontSample();
    Flag(2);
  });
  // textEdited comes only from typing. The setText calls in the size list handler and in
  // SizeFieldChanged therefore do not start this again.
  connect(Edit2, &QLineEdit::textEdited, this, [this] { SizeFieldChanged(); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] {
    St().Underline = CheckBox3->isChecked() ? 1 : 0;
    DrawFontSample();
    Flag(10);
  });
  connect(CheckBox6, &QCheckBox::clicked, this, [this] {
    St().Strikeout = CheckBox6->isChecked() ? 1 : 0;
    DrawFontSample();
    Flag(11);
  });
}

// Runs at each keystroke in the size field. It checks the number, selects the same size in the
// list if there is one, then stores it and redraws the sample.
void TCellFormatForm::SizeFieldChanged() {
  // An empty field keeps the last size, so the user can delete the digits before typing new ones.
  if (St().Showing || Edit2->text().isEmpty()) return;
  bool ok = false;
  int n = Edit2->text().toInt(&ok);
  // Text that is not a number counts as 12 without a message, and the field keeps what was typed.
  if (!ok) n = 12;
  // Typing 300 passes 3 and 30 and fails at the third digit; after the message both the field and
  // the stored size are 12.
  if (n < 1 || n > 254) {
    plat::MessageBox(U("文字のサイズは1～254で指定してください。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    Edit2->setText(QStringLiteral("12"));
    n = 12;
  }
  // The match is exact, so 1 does not find 10. For a size that is not listed, such as 31, the list
  // ends up with no selection.
  const QList<QListWidgetItem*> hit = ListBoxSize->findItems(QString::number(n), Qt::MatchExactly);
  ListBoxSize->setCurrentItem(hit.isEmpty() ? nullptr : hit.first());
  if (hit.isEmpty()) ListBoxSize->clearSelection();
  St().FontSize = n;
  Flag(2);
  DrawFontSample();
}

void TCellFormatForm::BuildBorderTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet4"));
  PageControl1->addTab(tab, U("罫線・枠線"));
  auto label = [tab](const char* t, int x, int y) {
    auto* l = new QLabel(U(t), tab);
    l->move(x, y);
    return l;
  };
  // The presets: (number, caption, x, y).
  struct PresetButton {
    int n;
    const char* caption;
    const char* hint;
    int x, y;
  };
  // The number serves three ends: it names the button, gives its place in SpeedButton and is what
  // Preset receives. It must stay unique among the buttons of all tabs that use that array.
  const PresetButton presets[] = {
      {7, "なし", "罫線なし", 10, 10},    {5, "外枠", "外枠", 60, 10},      {6, "内側", "内側", 110, 10},
      {19, "全て", "外枠と内側", 160, 10}, {15, "上", "上", 10, 150},       {14, "横中", "内側横線", 10, 176},
      {16, "下", "下", 10, 202},          {21, "横全", "上下と内側横線", 10, 228}, {13, "上下", "上下", 60, 228},
      {10, "左", "左", 60, 250},          {11, "縦中", "内側縦線", 110, 250}, {12, "右", "右", 160, 250},
      {9, "左右", "左右", 210, 250},      {20, "縦全", "左右と内側縦線", 260, 250},
      {17, "＼", "斜線", 210, 150},        {18, "／", "斜線", 210, 176}};
  for (const PresetButton& p : presets) {
    auto* b = new QToolButton(tab);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(p.n));
    b->setText(U(p.caption));
    b->setToolTip(U(p.hint));
    b->setGeometry(p.x, p.y, 46, 22);
    // The number is copied into the lambda; a reference to p would dangle, since the table is gone
    // when this method returns.
    connect(b, &QToolButton::clicked, this, [this, n = p.n] { Preset(n); });
    SpeedButton[static_cast<size_t>(p.n)] = b;
  }
  Image6 = new QLabel(tab);
  Image6->setObjectName(QStringLiteral("Image6"));
  Image6->setGeometry(62, 44, 129, 84);
  Image6->installEventFilter(this);
  label("線のスタイル", 270, 6);
  Image7 = new QLabel(tab);
  Image7->setObjectName(QStringLiteral("Image7"));
  Image7->setGeometry(270, 24, 76, 189);
  Image7->installEventFilter(this);
  Label16 = new QLabel(U("▶"), tab);
  Label16->setObjectName(QStringLiteral("Label16"));
  label("色", 270, 220);
  Shape2 = new QLabel(tab);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setAutoFillBackground(true);
  Shape2->setGeometry(290, 218, 30, 18);
  auto* colour = new QToolButton(tab);
  colour->setObjectName(QStringLiteral("SpeedButton4"));
  colour->setText(U("▾"));
  colour->setGeometry(322, 216, 20, 22);
  SpeedButton[4] = colour;
  connect(colour, &QToolButton::clicked, this, [this] {
    // Both colour buttons open the same panel, so the target is noted first: 0 for the border
    // line, 1 for the outline of the cell frame.
    St().PaletteTarget = 0;
    Panel2->move(50, 100);
    Panel2->show();
    Panel2->raise();
  });
  label("セル飾り枠", 360, 6);
  Label24 = new QLabel(U("なし"), tab);
  Label24->setObjectName(QStringLiteral("Label24"));
  Label24->setGeometry(430, 6, 110, 16);
  Image9 = new QLabel(tab);
  Image9->setObjectName(QStringLiteral("Image9"));
  Image9->setGeometry(360, 24, 102, 189);
  Image9->installEventFilter(this);
  Label28 = new QLabel(U("▶"), tab);
  Label28->setObjectName(QStringLiteral("Label28"));
  auto* page = new QToolButton(tab);
  page->setObjectName(QStringLiteral("SpeedButton27"));
  page->setText(U("次頁"));
  page->setGeometry(466, 24, 40, 22);
  SpeedButton[27] = page;
  connect(page, &QToolButton::clicked, this, [this] {
    // There are two pages, 0 and 1. The caption names the page that the next click brings, so page
    // 1 shows the word for the previous page.
    St().ShapePage = St().ShapePage == 0 ? 1 : 0;
    SpeedButton[27]->setText(St().ShapePage == 1 ? U("前頁") : U("次頁"));
    DrawShapePicker();
  });
  label("枠線色", 466, 60);
  Shape4 = new QLabel(tab);
  Shape4->setObjectName(QStringLiteral("Shape4"));
  Shape4->setAutoFillBackground(true);
  Shape4->setGeometry(466, 78, 30, 18);
  auto* outline = new QToolButton(tab);
  outline->setObjectName(QStringLiteral("SpeedButton22"));
  outline->setText(U("▾"));
  outline->setGeometry(498, 76, 20, 22);
  SpeedButton[22] = outline;
  connect(outline, &QToolButton::clicked, this, [this] {
    // Target 1 sends the panel's next choice to the outline colour; the panel also opens further
    // right, nearer to this button.
    St().PaletteTarget = 1;
    Panel2->move(150, 100);
    Panel2->show();
    Panel2->raise();
  });
  // Outline weight and frame size.
  label("太さ", 360, 220);
  const char* weights[] = {"細", "中", "太"};
  for (int w = 0; w < 3; ++w) {
    auto* b = new QToolButton(tab);
    b->setObjectName(QStringLiteral("Label%1").arg(40 + w));
    b->setText(U(weights[w]));
    b->setGeometry(390 + 26 * w, 216, 24, 22);
    connect(b, &QToolButton::clicked, this, [this, w] {
      St().FrameWeight = w;
      // The mark moves under the chosen button by the same 26 pixel step that placed the buttons:
      // weight 2 gives x 442. Change both together.
      Label29->move(390 + 26 * w, 240);
      DrawPreview();
      Flag(36);
    });
  }
  Label29 = new QLabel(U("▲"), tab);
  Label29->setObjectName(QStringLiteral("Label29"));
  label("大きさ", 360, 264);
  const char* sizes[] = {"full", "small"};
  for (int k = 0; k < 2; ++k) {
    auto* b = new QToolButton(tab);
    b->setObjectName(QStringLiteral("Label%1").arg(44 + k));
    b->setText(QString::fromLatin1(sizes[k]));
    b->setGeometry(400 + 46 * k, 260, 44, 22);
    connect(b, &QToolButton::clicked, this, [this, k] {
      St().FrameSize = k;
      // Uses the 46 pixel step of the size buttons, so size 1 puts the mark at x 446.
      Label43->move(400 + 46 * k, 284);
      DrawPreview();
      Flag(43);
    });
  }
  Label43 = new QLabel(U("▲"), tab);
  Label43->setObjectName(QStringLiteral("Label43"));
  // The colour panel: the table palette's grid, shown by the colour buttons.
  Panel2 = new QWidget(tab);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(50, 100, 140, 123);
  Panel2->setAutoFillBackground(true);
  Image4 = new QLabel(Panel2);
  Image4->setObjectName(QStringLiteral("Image4"));
  Image4->setGeometry(2, 2, 136, 119);
  Image4->installEventFilter(this);
  // Shares the picture drawn for the font tab, which must already be built; both grids then have
  // the same 17 pixel cells.
  Image4->setPixmap(Image3->pixmap());
  Panel2->hide();
}

void TCellFormatForm::BuildPaintTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet5"));
  PageControl1->addTab(tab, U("ペイント"));
  auto label = [tab](const char* t, int x, int y) {
    auto* l = new QLabel(U(t), tab);
    l->move(x, y);
    return l;
  };
  RadioButton10 = new QRadioButton(U("セルのペイント色"), tab);
  RadioButton11 = new QRadioButton(U("飾り枠のペイント色"), tab);
  RadioButton12 = new QRadioButton(U("セルのパターン色"), tab);
  RadioButton10->setObjectName(QStringLiteral("RadioButton10"));
  RadioButton11->setObjectName(QStringLiteral("RadioButton11"));
  RadioButton12->setObjectName(QStringLiteral("RadioButton12"));
  RadioButton10->move(10, 6);
  RadioButton11->move(150, 6);
  RadioButton12->move(300, 6);
  // Cell paint is target 0. setChecked does not emit clicked, so PaintTargetChosen does not run
  // here.
  RadioButton10->setChecked(true);
  connect(RadioButton10, &QRadioButton::clicked, this, [this] { PaintTargetChosen(0); });
  connect(RadioButton11, &QRadioButton::clicked, this, [this] { PaintTargetChosen(1); });
  connect(RadioButton12, &QRadioButton::clicked, this, [this] { PaintTargetChosen(2); });
  Image2 = new QLabel(tab);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(10, 34, 224, 150);
  Image2->installEventFilter(this);
  // Without tracking a widget gets move events only while a button is held; the event filter is to
  // see plain movement over the swatches too.
  Image2->setMouseTracking(true);
  {
    QImage img = Blank(224, 150);
    QPainter g(&img);
    for (int i = 1; i <= 140; ++i) {
      const int k = i - 1;
      // The palette counts from 1 but the places from 0: colour 16 has k 15, so column 1 and row
      // 1, and its swatch starts at x 17, y 16. Fourteen columns of 16 and ten rows of 15 fill the
      // picture exactly.
      g.fillRect(QRect(k % 14 * 16 + 1, k / 14 * 15 + 1, 14, 13), Qc(tables::WebPaletteColor(static_cast<uint8_t>(i))));
    }
    // The painter must finish before the image is turned into a pixmap, and it would otherwise
    // stay active until the end of the block.
    g.end();
    Show(Image2, img);
  }
  Label17 = new QLabel(tab);
  Label17->setObjectName(QStringLiteral("Label17"));
  Label17->setGeometry(10, 188, 180, 16);
  auto* none = new QToolButton(tab);
  none->setObjectName(QStringLiteral("SpeedButton8"));
  none->setText(U("色なし"));
  none->setGeometry(10, 208, 60, 22);
  SpeedButton[8] = none;
  // Acts when the button goes down, not when it is released as the other buttons of this row do.
  connect(none, &QToolButton::pressed, this, [this] { SpeedButton8MouseDown(); });
  auto* other = new QToolButton(tab);
  other->setObjectName(QStringLiteral("SpeedButton26"));
  other->setText(U("..."));
  other->setToolTip(U("その他の任意色"));
  other->setGeometry(76, 208, 40, 22);
  SpeedButton[26] = other;
  connect(other, &QToolButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(Qt::white, this);
    // Cancelling the colour dialog returns an invalid colour, and the current one then stays.
    if (c.isValid()) {
      // Packs red into the lowest byte, the order that Qc reads.
      uint32_t v = static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 | static_cast<uint32_t>(c.blue()) << 16;
      // A chosen pure black is stored as 0x010101, so this button never passes 0 on as a colour.
      SetTargetColour(v == 0 ? 0x010101 : v);
    }
    DrawPreview();
  });
  LabelR = new QLabel(tab);
  LabelG = new QLabel(tab);
  LabelB = new QLabel(tab);
  LabelR->setObjectName(QStringLiteral("LabelR"));
  LabelG->setObjectName(QStringLiteral("LabelG"));
  LabelB->setObjectName(QStringLiteral("LabelB"));
  LabelR->setGeometry(130, 210, 50, 16);
  LabelG->setGeometry(180, 210, 50, 16);
  LabelB->setGeometry(230, 210, 50, 16);
  label("プレビュー", 250, 236);
  Image10 = new QLabel(tab);
  Image10->setObjectName(QStringLiteral("Image10"));
  Image10->setGeometry(250, 256, 81, 27);
  CheckBox7 = new QCheckBox(U("グラデーション"), tab);
  CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
  CheckBox7->move(250, 34);
  // Lies at the same place as CheckBox7: one serves the gradient of the cell, the other that of
  // the frame, and only one may be visible at a time.
  CheckBox8 = new QCheckBox(U("グラデーション"), tab);
  CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
  CheckBox8->move(250, 34);
  CheckBox8->hide();
  const char* directions[] = {"下", "上", "右", "左", "上下", "左右", "上下左右"};
  const int numbers[] = {13, 14, 15, 16, 26, 27, 25};
  // The group makes the seven directions exclude one another without unchecking the paint target
  // or start colour buttons on the same tab.
  auto* dirGroup = new QButtonGroup(this);
  for (int k = 1; k <= 7; ++k) {
    auto* r = new QRadioButton(U(directions[k - 1]), tab);
    r->setObjectName(QStringLiteral("RadioButton%1").arg(numbers[k - 1]));
    // Four in a row: k 6 comes to column 1 of the second row, x 320 and y 80.
    r->move(250 + (k - 1) % 4 * 70, 58 + (k - 1) / 4 * 22);
    dirGroup->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this, k] {
      // The directions count from 1, because 0 in the state means that none was chosen yet. With
      // the pattern colour as target nothing is stored.
      if (St().PaintTarget == 0) St().CellGradient = k, Flag(40);
      else if (St().PaintTarget == 1) St().FrameGradient = k, Flag(41);
      DrawPreview();
    });
    Direction[static_cast<size_t>(k)] = r;
  }
  const char* starts[] = {"白", "黒", "灰"};
  auto* startGroup = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(U(starts[k]), tab);
    r->setObjectName(QStringLiteral("RadioButton%1").arg(17 + k));
    r->move(250 + 50 * k, 106);
    startGroup->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this, k] {
      St().GradientStart = k;
      Flag(42);
      DrawPreview();
    });
    Start[static_cast<size_t>(k)] = r;
  }
  // Shared by both gradient boxes; cell tells which pair of state fields to use. It enables the
  // direction and start buttons only while the box is ticked.
  auto boxClick = [this](QCheckBox* box, bool cell) {
    const bool on = box->isChecked();
    for (int k = 1; k <= 7; ++k) Direction[static_cast<size_t>(k)]->setEnabled(on);
    for (QRadioButton* r : Start) r->setEnabled(on);
    int& kind = cell ? St().CellGradient : St().FrameGradient;
    (cell ? St().CellGradientBox : St().FrameGradientBox) = on ? 1 : 0;
    if (on) {
      // A first tick picks direction 1. Unticking leaves the direction as it is, so a later tick
      // brings back the one chosen before.
      if (kind == 0) kind = 1;
      Direction[static_cast<size_t>(kind)]->setChecked(true);
    }
    Flag(cell ? 40 : 41);
    DrawPreview();
  };
  connect(CheckBox7, &QCheckBox::clicked, this, [this, boxClick] { boxClick(CheckBox7, true); });
  connect(CheckBox8, &QCheckBox::clicked, this, [this, boxClick] { boxClick(CheckBox8, false); });
  label("パターン", 250, 134);
  Image11 = new QLabel(tab);
  Image11->setObjectName(QStringLiteral("Image11"));
  Image11->setGeometry(250, 152, 114, 60);
  Image11->installEventFilter(this);
  const char* pitches[] = {"広い", "普通", "狭い"};
  // The buttons run from wide to narrow, but the state stores 2, 0 and 1 for them, with 0 the
  // normal pitch. The mark therefore follows k and the state takes v.
  const int pitchValue[] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    auto* b = new QToolButton(tab);
    b->setObjectName(QStringLiteral("Label%1").arg(32 + k));
    b->setText(U(pitches[k]));
    b->setGeometry(372, 152 + 20 * k, 40, 20);
    connect(b, &QToolButton::pressed, this, [this, k, v = pitchValue[k]] {
      St().PatternPitch = v;
      Label35->move(414, 154 + 20 * k);
      Flag(37);
      DrawPreview();
    });
  }
  Label35 = new QLabel(U("◀"), tab);
  Label35->setObjectName(QStringLiteral("Label35"));
  const char* weights[] = {"細線", "中太", "太線"};
  for (int k = 0; k < 3; ++k) {
    auto* b = new QToolButton(tab);
    b->setObjectName(QStringLiteral("Label%1").arg(37 + k));
    b->setText(U(weights[k]));
    b->setGeometry(440, 152 + 20 * k, 40, 20);
    connect(b, &QToolButton::clicked, this, [this, k] {
      St().PatternWeight = k;
      Label36->move(482, 154 + 20 * k);
      Flag(37);
      DrawPreview();
    });
  }
  Label36 = new QLabel(U("◀"), tab);
  Label36->setObjectName(QStringLiteral("Label36"));
}

void TCellFormatForm::BuildSettingsTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet6"));
  PageControl1->addTab(tab, U("設定"));
  // Makes one row of radio buttons that exclude one another and enters each in Option under its
  // number, where the connections further down find it.
  auto group = [tab, this](const char* title, int y, std::initializer_list<std::pair<int, const char*>> buttons) {
    auto* l = new QLabel(U(title), tab);
    l->move(10, y);
    auto* g = new QButtonGroup(this);
    int x = 20;
    for (const auto& [n, caption] : buttons) {
      auto* r = new QRadioButton(U(caption), tab);
      r->setObjectName(QStringLiteral("RadioButton%1").arg(n));
      r->move(x, y + 18);
      // The next button starts 12 pixels after the width this caption needs, so the row adapts to
      // the font.
      x += r->sizeHint().width() + 12;
      g->addButton(r);
      Option[static_cast<size_t>(n)] = r;
    }
  };
  group("表内のオブジェクト", 6, {{1, "表の移動に同期して移動する"}, {2, "移動しない、表だけが移動する"}, {3, "（上記のことが未設定）"}});
  group("２重線の間隔", 50, {{4, "やや狭い"}, {5, "普通"}, {6, "やや広い"}});
  group("左右詰めの文字と罫線の間隔", 94, {{7, "やや狭い"}, {8, "普通"}, {9, "やや広い"}});
  group("上下詰めの文字と罫線の間隔", 138, {{20, "やや狭い"}, {21, "普通"}, {22, "やや広い"}});
  // Taken once when the form is built: the option buttons keep working on this surface even if the
  // current one changes.
  const int s = sheets::Surfaces.CurrentSurface;
  // Ties one radio button to a digit of the table's options: place picks the digit and value what
  // is put there. It is set as soon as the button goes on, without waiting for SpeedButton1.
  auto option = [this, s](int n, int place, int value) {
    connect(Option[static_cast<size_t>(n)], &QRadioButton::toggled, this, [this, s, place, value](bool on) {
      // toggled also comes from the button that goes off; acting on it would write the old value
      // as well.
      if (!on) return;
      tables::SetTableOptionDigit(s, place, value, St());
      // Once the table has a definite setting, the button for not set can no longer be chosen.
      if (place == 0) {
        Option[3]->setChecked(false);
        Option[3]->setEnabled(false);
      }
    });
  };
  option(1, 0, 1);
  option(2, 0, 2);
  // Normal is stored as 0, narrow as 1 and wide as 2, though the buttons run from narrow to wide.
  // The next two rows follow the same rule at places 3 and 4.
  option(4, 2, 1), option(5, 2, 0), option(6, 2, 2);
  option(7, 3, 1), option(8, 3, 0), option(9, 3, 2);
  option(20, 4, 1), option(21, 4, 0), option(22, 4, 2);
  auto* l = new QLabel(U("印刷時の線の太さ（細・中・太）"), tab);
  l->move(10, 190);
  auto penList = [tab](const char* name, int first, int last, int x, auto text) {
    auto* c = new QComboBox(tab);
    c->setObjectName(QString::fromLatin1(name));
    // Only the listed widths can be chosen.
    for (int v = first; v <= last; ++v) c->addItem(text(v));
    c->setGeometry(x, 208, 110, 24);
    return c;
  };
  // The number is padded to two places: 3 with a step of 0.0385 gives 0.1155 and shows as "
  // 3--0.12mm".
  auto mm = [](int v, double step) { return QStringLiteral("%1--%2mm").arg(v, 2).arg(v * step, 0, 'f', 2); };
  ComboBox3 = penList("ComboBox3", 1, 13, 20, [mm](int v) { return mm(v, 0.0385); });
  ComboBox4 = penList("ComboBox4", 1, 20, 140, [mm](int v) { return mm(v, 0.05); });
  // This list starts at 5, so item 0 stands for 5 units or 0.40 mm. The state stores the item and
  // not the width, so changing the first value changes what a stored item means.
  ComboBox5 = penList("ComboBox5", 5, 50, 260, [mm](int v) { return mm(v, 0.08); });
  // activated comes only when the user picks an entry, so setting the current item in code does
  // not touch the state.
  connect(ComboBox3, &QComboBox::activated, this, [this](int i) { St().ThinItem = i, Flag(30); });
  connect(ComboBox4, &QComboBox::activated, this, [this](int i) { St().MediumItem = i, Flag(31); });
  connect(ComboBox5, &QComboBox::activated, this, [this](int i) { St().ThickItem = i, Flag(32); });
  CheckBox9 = new QCheckBox(U("枠線を表示する"), tab);
  CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
  CheckBox9->move(20, 246);
  // Follows changes made in code as well as clicks, and sets no change flag.
  connect(CheckBox9, &QCheckBox::toggled, this, [](bool on) { St().GridShown = on; });
}

// Opens the dialog only from table mode 4 and with a current table, and otherwise returns without
// a message. The call lasts until the dialog closes.
void ShowCellFormatDialog() {
  tables::TableState& ts = tables::Tables;
  if (ts.TableMode != 4 || tables::NoCurrentTable()) return;
  // Mode 10 holds while the dialog is open, so a second call during its event loop fails the test
  // above and cannot open another one.
  ts.TableMode = 10;
  {
    // The parent is the table edit window if it is on screen, otherwise whichever window is
    // active, which may be none.
    TCellFormatForm form(Windows.HyoEditForm && Windows.HyoEditForm->isVisible() ? Windows.HyoEditForm
                                                                                 : QApplication::activeWindow());
    // Must come before exec, which returns only when the dialog is closed.
    form.FormShow();
    form.exec();
  }
  // The form is already destroyed here. The mode goes back and the table is repainted however the
  // dialog was closed, because the result of exec is not used.
  ts.TableMode = 4;
  tables::RepaintTableWindow(sheets::Surfaces.CurrentSurface);
}

}  // namespace app
