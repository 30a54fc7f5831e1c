#include "app/commands/cell_format_dialog.h"

#include "app/window/window_registry.h"
#include "free/geometry/geometry_helpers.h"
#include "free/select/hit_test.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "platform/canvas.h"
#include "platform/font_substitution.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "tables/cell_format.h"
#include "tables/cell_format_preview.h"
#include "tables/selection_queries.h"
#include "tables/table_edit.h"
#include "tables/table_palette.h"
#include "tables/target_primitives.h"
#include "model/font_codes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace app {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QColor Qc(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
std::string Cp932(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}
tables::CellFormatState& St() { return tables::CellFormat; }

// The horizontal alignment list and the codes its items stand for.
const char* const kHAlignItems[] = {"標準", "左詰め", "中央揃え", "右詰め", "均等割付け"};
constexpr int kHAlignCodes[] = {0, 4, 1, 2, 3};
int HAlignItemOf(int code) {
  for (int i = 0; i < 5; ++i)
    if (kHAlignCodes[i] == code) return i;
  return -1;
}

// Sizes offered by the size list: 1 to 30, 32 to 50 by 2, 64, 72.
QStringList SizeItems() {
  QStringList l;
  for (int i = 1; i <= 30; ++i) l << QString::number(i);
  for (int i = 32; i <= 50; i += 2) l << QString::number(i);
  l << QStringLiteral("64") << QStringLiteral("72");
  return l;
}

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

void Show(QLabel* l, const QImage& img) { l->setPixmap(QPixmap::fromImage(img)); }

// Pen of a border style in the preview (geometric, square ends).
QPen StylePen(int style, const QColor& colour) {
  QPen p(colour, 1, Qt::SolidLine, Qt::SquareCap);
  switch (style) {
    case 6: case 7: case 8: p.setStyle(Qt::DotLine), p.setWidth(style - 5); break;
    case 9: case 10: case 11: p.setStyle(Qt::DashLine), p.setWidth(style - 8); break;
    case 12: p.setStyle(Qt::DashDotLine), p.setWidth(2); break;
    case 13: p.setStyle(Qt::DashDotDotLine), p.setWidth(2); break;
    default: break;
  }
  return p;
}

}  // namespace

TCellFormatForm::TCellFormatForm(QWidget* parent) : TInputForm(parent) {
  setWindowTitle(U("セルの書式設定"));
  Label1->hide();
  Edit1->hide();
  SpeedButton1 = Button1;
  SpeedButton2 = Button2;
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  disconnect(Button1, nullptr, this, nullptr);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  tables::ResetCellFormatState(St());
  // The tab pages are larger than the original's because Qt's controls are.
  setFixedSize(560, 400);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 552, 350);
  BuildNumberTab();
  BuildAlignTab();
  BuildFontTab();
  BuildBorderTab();
  BuildPaintTab();
  BuildSettingsTab();
  SpeedButton1->setGeometry(410, 362, 64, 28);
  SpeedButton2->setGeometry(480, 362, 72, 28);
  connect(PageControl1, &QTabWidget::currentChanged, this, [](int i) { tables::CellFormatLastTab = i + 1; });
}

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
  connect(ListBox2, &QListWidget::itemClicked, this, [this] {
    const int item = ListBox2->currentRow();
    St().DisplayFormat = item;
    const bool number = item == 1;
    SpinEdit5->setVisible(number);
    Label5->setVisible(number);
    St().Decimals = number ? SpinEdit5->value() : 0;
    Flag(47), Flag(48);
  });
  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this](int v) {
    St().Decimals = v;
    Flag(48);
  });
}

void TCellFormatForm::BuildAlignTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(tab, U("配置"));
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

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item < 0) return;
    St().HAlignCode = kHAlignCodes[item];
    Flag(0);
    const bool distributed = St().HAlignCode == 3, left = St().HAlignCode == 4;
    CheckBox1->setEnabled(distributed);
    if (distributed && !filling_) SpinEdit3->setValue(0);
    Label14->setEnabled(left);
    if (!left && !filling_) SpinEdit4->setValue(0);
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item < 0) return;
    St().VAlignItem = item;
    Flag(1);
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
    if (SpinEdit3->value() != 0) SpinEdit3->setValue(0);
  });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { AngleChanged(); });
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this](int v) {
    if (St().Showing || filling_) return;
    SpinEdit4->setStyleSheet(QString());
    St().Indent = v;
    St().IndentMixed = false;
    if (v > 0) {
      // An indent makes the text left-aligned.
      const QSignalBlocker keep(ComboBox1);
      ComboBox1->setCurrentIndex(HAlignItemOf(4));
      St().HAlignCode = 4;
      Label14->setEnabled(true);
      Flag(0);
    }
    Flag(13);
  });
  auto tilt = [this](int value) {
    St().TiltBorders = value;
    Flag(44);
  };
  connect(RadioButton23, &QRadioButton::clicked, this, [tilt] { tilt(0); });
  connect(RadioButton24, &QRadioButton::clicked, this, [tilt] { tilt(100); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    St().Wrap = CheckBox2->isChecked() ? 1 : 0;
    CheckBox10->setEnabled(!CheckBox2->isChecked());
    Flag(45);
  });
  connect(CheckBox10, &QCheckBox::clicked, this, [this] {
    St().Shrink = CheckBox10->isChecked() ? 1 : 0;
    CheckBox2->setEnabled(!CheckBox10->isChecked());
    Flag(46);
  });
}

void TCellFormatForm::AngleChanged() {
  if (filling_) return;
  int v = SpinEdit3->value();
  SpinEdit3->setStyleSheet(QString());
  St().AngleMixed = false;
  St().Angle = v;
  St().DialAngle = v * std::numbers::pi / 180;
  DrawDial();
  if (v != 0) {
    if (CheckBox5->isChecked()) CheckBox5->setChecked(false), St().Vertical = 0;
    const QSignalBlocker a(ComboBox1), b(ComboBox2);
    if (ComboBox1->currentIndex() == HAlignItemOf(2)) ComboBox1->setCurrentIndex(HAlignItemOf(4));
    if (ComboBox2->currentIndex() == 3) ComboBox2->setCurrentIndex(1);
  }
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
      const QRect r(i % 8 * 17, i / 8 * 17, 17, 17);
      g.fillRect(r.adjusted(2, 2, -2, -2), Qc(tables::PaletteColor(static_cast<uint8_t>(i))));
      g.setPen(Qt::gray);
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

void TCellFormatForm::SizeFieldChanged() {
  if (St().Showing || Edit2->text().isEmpty()) return;
  bool ok = false;
  int n = Edit2->text().toInt(&ok);
  if (!ok) n = 12;
  if (n < 1 || n > 254) {
    plat::MessageBox(U("文字のサイズは1～254で指定してください。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    Edit2->setText(QStringLiteral("12"));
    n = 12;
  }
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
  RadioButton10->setChecked(true);
  connect(RadioButton10, &QRadioButton::clicked, this, [this] { PaintTargetChosen(0); });
  connect(RadioButton11, &QRadioButton::clicked, this, [this] { PaintTargetChosen(1); });
  connect(RadioButton12, &QRadioButton::clicked, this, [this] { PaintTargetChosen(2); });
  Image2 = new QLabel(tab);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(10, 34, 224, 150);
  Image2->installEventFilter(this);
  Image2->setMouseTracking(true);
  {
    QImage img = Blank(224, 150);
    QPainter g(&img);
    for (int i = 1; i <= 140; ++i) {
      const int k = i - 1;
      g.fillRect(QRect(k % 14 * 16 + 1, k / 14 * 15 + 1, 14, 13), Qc(tables::WebPaletteColor(static_cast<uint8_t>(i))));
    }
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
  connect(none, &QToolButton::pressed, this, [this] { SpeedButton8MouseDown(); });
  auto* other = new QToolButton(tab);
  other->setObjectName(QStringLiteral("SpeedButton26"));
  other->setText(U("..."));
  other->setToolTip(U("その他の任意色"));
  other->setGeometry(76, 208, 40, 22);
  SpeedButton[26] = other;
  connect(other, &QToolButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(Qt::white, this);
    if (c.isValid()) {
      uint32_t v = static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 | static_cast<uint32_t>(c.blue()) << 16;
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
  CheckBox8 = new QCheckBox(U("グラデーション"), tab);
  CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
  CheckBox8->move(250, 34);
  CheckBox8->hide();
  const char* directions[] = {"下", "上", "右", "左", "上下", "左右", "上下左右"};
  const int numbers[] = {13, 14, 15, 16, 26, 27, 25};
  auto* dirGroup = new QButtonGroup(this);
  for (int k = 1; k <= 7; ++k) {
    auto* r = new QRadioButton(U(directions[k - 1]), tab);
    r->setObjectName(QStringLiteral("RadioButton%1").arg(numbers[k - 1]));
    r->move(250 + (k - 1) % 4 * 70, 58 + (k - 1) / 4 * 22);
    dirGroup->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this, k] {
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
  auto boxClick = [this](QCheckBox* box, bool cell) {
    const bool on = box->isChecked();
    for (int k = 1; k <= 7; ++k) Direction[static_cast<size_t>(k)]->setEnabled(on);
    for (QRadioButton* r : Start) r->setEnabled(on);
    int& kind = cell ? St().CellGradient : St().FrameGradient;
    (cell ? St().CellGradientBox : St().FrameGradientBox) = on ? 1 : 0;
    if (on) {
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
  auto group = [tab, this](const char* title, int y, std::initializer_list<std::pair<int, const char*>> buttons) {
    auto* l = new QLabel(U(title), tab);
    l->move(10, y);
    auto* g = new QButtonGroup(this);
    int x = 20;
    for (const auto& [n, caption] : buttons) {
      auto* r = new QRadioButton(U(caption), tab);
      r->setObjectName(QStringLiteral("RadioButton%1").arg(n));
      r->move(x, y + 18);
      x += r->sizeHint().width() + 12;
      g->addButton(r);
      Option[static_cast<size_t>(n)] = r;
    }
  };
  group("表内のオブジェクト", 6, {{1, "表の移動に同期して移動する"}, {2, "移動しない、表だけが移動する"}, {3, "（上記のことが未設定）"}});
  group("２重線の間隔", 50, {{4, "やや狭い"}, {5, "普通"}, {6, "やや広い"}});
  group("左右詰めの文字と罫線の間隔", 94, {{7, "やや狭い"}, {8, "普通"}, {9, "やや広い"}});
  group("上下詰めの文字と罫線の間隔", 138, {{20, "やや狭い"}, {21, "普通"}, {22, "やや広い"}});
  const int s = sheets::Surfaces.CurrentSurface;
  auto option = [this, s](int n, int place, int value) {
    connect(Option[static_cast<size_t>(n)], &QRadioButton::toggled, this, [this, s, place, value](bool on) {
      if (!on) return;
      tables::SetTableOptionDigit(s, place, value, St());
      if (place == 0) {
        Option[3]->setChecked(false);
        Option[3]->setEnabled(false);
      }
    });
  };
  option(1, 0, 1);
  option(2, 0, 2);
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
  auto mm = [](int v, double step) { return QStringLiteral("%1--%2mm").arg(v, 2).arg(v * step, 0, 'f', 2); };
  ComboBox3 = penList("ComboBox3", 1, 13, 20, [mm](int v) { return mm(v, 0.0385); });
  ComboBox4 = penList("ComboBox4", 1, 20, 140, [mm](int v) { return mm(v, 0.05); });
  ComboBox5 = penList("ComboBox5", 5, 50, 260, [mm](int v) { return mm(v, 0.08); });
  connect(ComboBox3, &QComboBox::activated, this, [this](int i) { St().ThinItem = i, Flag(30); });
  connect(ComboBox4, &QComboBox::activated, this, [this](int i) { St().MediumItem = i, Flag(31); });
  connect(ComboBox5, &QComboBox::activated, this, [this](int i) { St().ThickItem = i, Flag(32); });
  CheckBox9 = new QCheckBox(U("枠線を表示する"), tab);
  CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
  CheckBox9->move(20, 246);
  connect(CheckBox9, &QCheckBox::toggled, this, [](bool on) { St().GridShown = on; });
}

// ------------------------------------------------------------ the reading
void TCellFormatForm::FormShow() {
  tables::CellFormatState& st = St();
  const int s = sheets::Surfaces.CurrentSurface;
  tables::ReadSelectionFormat(s, st);
  filling_ = true;
  st.Showing = true;
  // At the last mouse press in a sheet window, kept on the screen.
  QPoint at(sheets::Ctl.LastMouseScreenPos.x, sheets::Ctl.LastMouseScreenPos.y);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    if (at.x() + width() > r.width()) at.setX(r.width() - width() - 50);
    if (at.y() + height() + 100 > r.height()) at.setY(r.height() - height() - 100);
    if (at == QPoint(0, 0)) at = {r.width() / 3, r.height() / 3};
  }
  move(at);
  // Display format.
  ListBox2->setCurrentRow(st.DisplayItem);
  if (st.DisplayItem < 0) ListBox2->clearSelection();
  SpinEdit5->setValue(st.Decimals);
  SpinEdit5->setVisible(st.DisplayItem == 1);
  Label5->setVisible(st.DisplayItem == 1);
  // Alignment.
  ComboBox1->setCurrentIndex(HAlignItemOf(st.HAlignCode));
  Label14->setEnabled(st.HAlignCode == 4);
  CheckBox1->setEnabled(st.SpacesEnabled);
  CheckBox1->setTristate(st.Spaces == 2);
  CheckBox1->setCheckState(st.Spaces == 2 ? Qt::PartiallyChecked : st.Spaces == 1 ? Qt::Checked : Qt::Unchecked);
  ComboBox2->setCurrentIndex(st.VAlignItem);
  // Size, font and colour.
  Edit2->setText(st.FontSize == 255 ? QString() : QString::number(st.FontSize));
  const QList<QListWidgetItem*> size = ListBoxSize->findItems(QString::number(st.FontSize), Qt::MatchExactly);
  ListBoxSize->setCurrentItem(st.FontSize != 255 && !size.isEmpty() ? size.first() : nullptr);
  if (st.FontSize == 255 || size.isEmpty()) ListBoxSize->clearSelection();
  const QList<QListWidgetItem*> face =
      ListBoxFont->findItems(sjis::ToUnicode(text::FontNameFromCode(st.FontCode)), Qt::MatchExactly);
  ListBoxFont->setCurrentItem(st.FontCode != 999 && !face.isEmpty() ? face.first() : nullptr);
  if (st.FontCode == 999) ListBoxFont->clearSelection();
  {
    QPalette p = Shape1->palette();
    p.setColor(QPalette::Window, tables::GetSelectionFontColor() == 255 ? Qt::white : Qc(tables::PaletteColor(static_cast<uint8_t>(st.FontColor))));
    Shape1->setPalette(p);
  }
  // Angle and indent: a mixed reading is shown in white digits.
  SpinEdit3->setValue(st.Angle);
  st.DialAngle = st.Angle * std::numbers::pi / 180;
  DrawDial();
  SpinEdit3->setStyleSheet(st.AngleMixed ? QStringLiteral("color: white") : QString());
  SpinEdit4->setValue(st.Indent);
  SpinEdit4->setStyleSheet(st.IndentMixed ? QStringLiteral("color: white") : QString());
  RadioButton23->setEnabled(st.Angle != 0);
  RadioButton24->setEnabled(st.Angle != 0);
  (st.TiltBorders == 100 ? RadioButton24 : RadioButton23)->setChecked(true);
  auto tri = [](QCheckBox* b, int v) {
    b->setTristate(v == 2);
    b->setCheckState(v == 2 ? Qt::PartiallyChecked : v == 1 ? Qt::Checked : Qt::Unchecked);
  };
  tri(CheckBox5, st.Vertical);
  tri(CheckBox2, st.Wrap);
  tri(CheckBox10, st.Shrink);
  CheckBox10->setEnabled(CheckBox2->checkState() != Qt::Checked);
  CheckBox2->setEnabled(CheckBox10->checkState() != Qt::Checked);
  tri(CheckBox3, st.UnderlineBox);
  tri(CheckBox6, st.StrikeoutBox);
  ListBoxStyle->setCurrentRow(st.StyleItem);
  if (st.StyleItem < 0) ListBoxStyle->clearSelection();
  DrawFontSample();
  // Paint.
  RadioButton12->setEnabled(st.PatternKind != 0);
  RadioButton11->setEnabled(st.FrameShape != 0);
  tri(CheckBox7, st.CellGradientBox);
  CheckBox7->setEnabled(st.PaintColor != 0 || st.CellGradientBox != 0);
  if (st.CellGradient >= 1) Direction[static_cast<size_t>(st.CellGradient)]->setChecked(true);
  tri(CheckBox8, st.FrameGradientBox);
  CheckBox8->setEnabled(false);
  CheckBox8->hide();
  Start[static_cast<size_t>(st.GradientStart)]->setChecked(true);
  {
    QPalette p = Shape4->palette();
    p.setColor(QPalette::Window, Qc(tables::PaletteColor(static_cast<uint8_t>(st.FrameOutlineColor))));
    Shape4->setPalette(p);
  }
  SpeedButton[27]->setText(st.ShapePage == 1 ? U("前頁") : U("次頁"));
  Label29->move(390 + 26 * st.FrameWeight, 240);
  Label43->move(400 + 46 * st.FrameSize, 284);
  Label35->move(414, 154 + 20 * (st.PatternPitch == 2 ? 0 : st.PatternPitch == 0 ? 1 : 2));
  Label36->move(482, 154 + 20 * st.PatternWeight);
  DrawShapePicker();
  DrawPatternPicker();
  DrawPreview();
  // Merging.
  tri(CheckBox4, st.Merge);
  // Borders.
  const bool inner = st.MergeState == 1 || st.MergeState == 2;
  for (int n : {6, 11, 14, 19, 20, 21}) SpeedButton[static_cast<size_t>(n)]->setEnabled(inner);
  if (inner && st.SingleColumn) SpeedButton[11]->setEnabled(false), SpeedButton[20]->setEnabled(false);
  if (inner && st.SingleRow) SpeedButton[14]->setEnabled(false), SpeedButton[21]->setEnabled(false);
  {
    QPalette p = Shape2->palette();
    p.setColor(QPalette::Window, Qc(tables::PaletteColor(static_cast<uint8_t>(st.BorderColor))));
    Shape2->setPalette(p);
  }
  DrawBorderPreview();
  DrawStylePicker();
  // The table element's options.
  Option[1]->setChecked(st.MoveOption == 1);
  Option[2]->setChecked(st.MoveOption == 2);
  Option[3]->setChecked(st.MoveOption == 0);
  Option[3]->setEnabled(st.MoveOption == 0);
  ComboBox3->setCurrentIndex(st.ThinItem);
  ComboBox4->setCurrentIndex(st.MediumItem);
  ComboBox5->setCurrentIndex(st.ThickItem);
  CheckBox9->setChecked(st.GridShown);
  // Ticking a gap button writes its digit again (no change in value).
  Option[static_cast<size_t>(st.DoubleGap == 1 ? 4 : st.DoubleGap == 2 ? 6 : 5)]->setChecked(true);
  Option[static_cast<size_t>(st.SideGap == 1 ? 7 : st.SideGap == 2 ? 9 : 8)]->setChecked(true);
  Option[static_cast<size_t>(st.TopBottomGap == 1 ? 20 : st.TopBottomGap == 2 ? 22 : 21)]->setChecked(true);
  st.PresetToggles.fill(1);
  st.ChangeFlags.fill(false);
  st.Showing = false;
  filling_ = false;
  const int last = tables::CellFormatLastTab;
  PageControl1->setCurrentIndex(last >= 1 && last <= 5 ? last - 1 : 1);
}

// ----------------------------------------------------------- the pictures
void TCellFormatForm::DrawFontSample() {
  QImage img = Blank(140, 40);
  const tables::CellFormatState& st = St();
  if (st.FontSize != 255) {
    QPainter g(&img);
    const std::string& name = text::FontNameFromCode(st.FontCode == 999 ? 96 : st.FontCode);
    QFont f(fonts::SubstituteFamily(name));
    f.setPixelSize(std::max(1, st.FontSize * 4 / 3));
    f.setBold(st.Bold != 0);
    f.setItalic(st.Italic != 0);
    f.setUnderline(st.Underline != 0);
    f.setStrikeOut(st.Strikeout != 0);
    g.setFont(f);
    // A face with Japanese characters shows them.
    const bool japanese = QFontDatabase::writingSystems(f.family()).contains(QFontDatabase::Japanese);
    const QString sample = japanese ? U("Aaあぁアァ亜愛") : QStringLiteral("AaBbCcXxYyZz");
    g.setPen(Qc(tables::PaletteColor(static_cast<uint8_t>(st.FontColor))));
    const QFontMetrics m(f);
    g.drawText(70 - m.horizontalAdvance(sample) / 2, (40 - m.height()) / 2 + m.ascent(), sample);
    g.setPen(Qt::black);
    g.drawRect(0, 0, 139, 39);
  }
  Show(Image5, img);
}

void TCellFormatForm::DrawDial() {
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Image1->palette().color(QPalette::Window));
  QPainter g(&img);
  g.setPen(QColor(192, 192, 192));
  g.drawEllipse(QPoint(50, 50), 40, 40);
  for (int k = 0; k < 7; ++k) {
    const double a = (-90 + 30 * k) * std::numbers::pi / 180;
    const QPoint p(50 + static_cast<int>(std::lround(40 * std::cos(a))), 50 - static_cast<int>(std::lround(40 * std::sin(a))));
    const bool red = k == 0 || k == 3 || k == 6;
    g.setPen(red ? Qt::red : Qt::black);
    g.setBrush(red ? Qt::red : Qt::black);
    g.drawEllipse(p, 3, 3);
  }
  if (!St().AngleMixed) {
    const double a = St().DialAngle;
    QFont f(fonts::SubstituteFamily(text::FontNameFromCode(96)));
    f.setPixelSize(22);
    g.setFont(f);
    g.setPen(Qt::black);
    // Turned about the centre: the text starts at (28, 40) before turning.
    const int x = freegeom::RotatePointX(28, 40, 50, 50, a), y = freegeom::RotatePointY(28, 40, 50, 50, a);
    g.translate(x, y);
    g.rotate(-a * 180 / std::numbers::pi);
    g.drawText(0, QFontMetrics(f).ascent(), QStringLiteral("ABCD"));
  }
  g.end();
  Show(Image1, img);
}

void TCellFormatForm::DrawBorderPreview() {
  if (Panel2) Panel2->hide();
  const tables::CellFormatState& st = St();
  QImage img = Blank(129, 84);
  QPainter g(&img);
  g.setPen(QColor(128, 128, 128));
  for (const QPoint c : {QPoint(8, 8), QPoint(120, 8), QPoint(8, 76), QPoint(120, 76)}) {
    const int dx = c.x() == 8 ? -6 : 6, dy = c.y() == 8 ? -6 : 6;
    g.drawLine(c.x(), c.y(), c.x() + dx, c.y());
    g.drawLine(c.x(), c.y(), c.x(), c.y() + dy);
  }
  QFont f(fonts::SubstituteFamily(text::FontNameFromCode(96)));
  f.setPixelSize(13);
  g.setFont(f);
  g.setPen(Qt::black);
  const bool many = st.MergeState == 1 || st.MergeState == 2;
  auto sample = [&](int x, int y) { g.drawText(x, y + 12, U("文字列")); };
  if (many) {
    g.setPen(QColor(128, 128, 128));
    if (!st.SingleColumn) g.drawLine(64, 2, 64, 6), g.drawLine(64, 78, 64, 82);
    if (!st.SingleRow) g.drawLine(2, 42, 6, 42), g.drawLine(122, 42, 126, 42);
    g.setPen(Qt::black);
    if (!st.SingleColumn && !st.SingleRow) sample(16, 18), sample(70, 18), sample(16, 54), sample(70, 54);
    else if (st.SingleColumn && !st.SingleRow) sample(44, 18), sample(44, 54);
    else if (st.SingleRow && !st.SingleColumn) sample(16, 36), sample(70, 36);
    else sample(44, 36);
  } else {
    sample(44, 36);
  }
  struct Line {
    int x1, y1, x2, y2;
    bool horizontal;
  };
  const Line lines[6] = {{8, 8, 8, 76, false},   {8, 8, 120, 8, true},    {120, 8, 120, 76, false},
                         {8, 76, 120, 76, true}, {64, 8, 64, 76, false}, {8, 42, 120, 42, true}};
  for (int p = 0; p < 8; ++p) {
    const int style = st.EdgeStyles[static_cast<size_t>(p)];
    if (style == 0) continue;
    if (p == 4 && (st.SingleColumn || !many)) continue;
    if (p == 5 && (st.SingleRow || !many)) continue;
    const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(st.EdgeColors[static_cast<size_t>(p)])));
    auto draw = [&](int x1, int y1, int x2, int y2) {
      if (style == 255) {
        // The mixed mark: a grey band four pixels wide.
        QPen pen(QColor(192, 192, 192), 1, Qt::CustomDashLine, Qt::SquareCap);
        pen.setDashPattern({2, 2});
        g.setPen(pen);
        const bool h = y1 == y2;
        for (int k = -1; k <= 2; ++k)
          h ? g.drawLine(x1 + (k % 2 ? 0 : 2), y1 + k, x2, y2 + k) : g.drawLine(x1 + k, y1 + (k % 2 ? 0 : 2), x2 + k, y2);
        return;
      }
      g.setPen(StylePen(style, colour));
      const int copies = style == 2 || style == 5 ? 2 : style == 3 ? 3 : style == 4 ? 2 : 1;
      const int step = style == 4 ? 2 : style == 5 ? 3 : 1;
      const bool h = y1 == y2;
      const int inward = (h ? (y1 > 42 ? -1 : 1) : (x1 > 64 ? -1 : 1));
      // The inner line of a double edge stops at the inner line of a double
      // edge crossing it, so that the corner shows two nested frames.
      auto cut = [&](int crossing) {
        if (style == 4) return crossing == 4 || crossing == 5 ? 2 : 0;
        return crossing == 5 ? 3 : crossing == 4 ? 2 : 0;
      };
      const int atStart = cut(st.EdgeStyles[h ? 0 : 1]), atEnd = cut(st.EdgeStyles[h ? 2 : 3]);
      for (int k = 0; k < copies; ++k) {
        const int d = k * step * inward;
        const int a = k > 0 && step > 1 ? atStart : 0, b = k > 0 && step > 1 ? atEnd : 0;
        h ? g.drawLine(x1 + a, y1 + d, x2 - b, y2 + d) : g.drawLine(x1 + d, y1 + a, x2 + d, y2 - b);
      }
    };
    if (p < 6) {
      const Line& l = lines[p];
      draw(l.x1, l.y1, l.x2, l.y2);
      continue;
    }
    if (style == 255) {
      g.setPen(QPen(QColor(192, 192, 192), 3));
      p == 6 ? g.drawLine(8, 8, 120, 76) : g.drawLine(8, 76, 120, 8);
      continue;
    }
    g.setPen(StylePen(style, colour));
    auto diag = [&](int x1, int y1, int x2, int y2) {
      const int copies = style == 2 || style == 5 ? 2 : style == 3 ? 3 : 1;
      for (int k = 0; k < copies; ++k) g.drawLine(x1 + k, y1, x2 + k, y2);
    };
    if (p == 6) {
      if (!many || (st.SingleColumn && st.SingleRow)) diag(8, 8, 120, 76);
      else if (st.SingleColumn) diag(8, 8, 120, 42), diag(8, 42, 120, 76);
      else if (st.SingleRow) diag(8, 8, 64, 76), diag(64, 8, 120, 76);
      else diag(8, 8, 120, 76), diag(64, 8, 120, 42), diag(8, 42, 64, 76);
    } else {
      if (!many || (st.SingleColumn && st.SingleRow)) diag(8, 76, 120, 8);
      else if (st.SingleColumn) diag(8, 42, 120, 8), diag(8, 76, 120, 42);
      else if (st.SingleRow) diag(8, 76, 64, 8), diag(64, 76, 120, 8);
      else diag(8, 76, 120, 8), diag(8, 42, 64, 8), diag(64, 76, 120, 42);
    }
  }
  g.end();
  Show(Image6, img);
}

void TCellFormatForm::DrawStylePicker() {
  const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(St().BorderColor)));
  QImage img = Blank(76, 189);
  QPainter g(&img);
  g.setPen(QColor(128, 128, 128));
  g.drawRect(0, 0, 75, 188);
  g.setPen(colour);
  g.drawText(15, 16, U("なし"));
  auto band = [&](int y, int h, int dash, int period, int dots) {
    for (int x = 15; x < 68; x += period) {
      g.fillRect(QRect(x, y, std::min(dash, 68 - x), h), colour);
      for (int d = 0; d < dots; ++d) {
        const int dx = x + dash + 2 + 4 * d;
        if (dx < 68) g.fillRect(QRect(dx, y, 2, h), colour);
      }
    }
  };
  band(25, 1, 53, 53, 0);
  band(38, 2, 53, 53, 0);
  band(51, 3, 53, 53, 0);
  band(62, 1, 53, 53, 0), band(65, 1, 53, 53, 0);
  band(74, 2, 53, 53, 0), band(77, 2, 53, 53, 0);
  band(90, 1, 2, 4, 0);
  band(103, 2, 2, 4, 0);
  band(115, 3, 2, 4, 0);
  band(128, 1, 4, 6, 0);
  band(141, 2, 4, 6, 0);
  band(154, 3, 4, 6, 0);
  band(167, 2, 6, 12, 1);
  band(180, 2, 6, 16, 2);
  g.end();
  Show(Image7, img);
  Label16->move(Image7->x() - 12, Image7->y() + 7 + 13 * St().BorderStyle - 2);
}

void TCellFormatForm::DrawShapePicker() {
  const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(St().FrameOutlineColor)));
  QImage img = Blank(102, 189);
  QPainter g(&img);
  g.setPen(QColor(128, 128, 128));
  g.drawRect(0, 0, 101, 188);
  g.drawLine(51, 25, 51, 185);
  QFont f = g.font();
  f.setPixelSize(11);
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(18, 16, U("飾り枠なし"));
  g.setPen(colour);
  const int first = St().ShapePage == 0 ? 1 : 23, last = St().ShapePage == 0 ? 22 : 26;
  for (int code = first; code <= last; ++code) {
    const int k = code - first, col = k % 2, row = k / 2;
    const QRect r(col * 51 + 10, 21 + 15 * row + 2, 30, 10);
    QPainterPath path;
    switch (code) {
      case 1: case 3: case 5: case 7:  // pointed to the left
        path.moveTo(r.left(), r.center().y()), path.lineTo(r.left() + 6, r.top()), path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom()), path.lineTo(r.left() + 6, r.bottom()), path.closeSubpath();
        break;
      case 2: case 4: case 6: case 8:  // pointed to the right
        path.moveTo(r.right(), r.center().y()), path.lineTo(r.right() - 6, r.top()), path.lineTo(r.left(), r.top());
        path.lineTo(r.left(), r.bottom()), path.lineTo(r.right() - 6, r.bottom()), path.closeSubpath();
        break;
      case 9: path.addRoundedRect(r, 5, 5); break;
      case 10:
        path.moveTo(r.left(), r.center().y()), path.lineTo(r.left() + 6, r.top()), path.lineTo(r.right() - 6, r.top());
        path.lineTo(r.right(), r.center().y()), path.lineTo(r.right() - 6, r.bottom()), path.lineTo(r.left() + 6, r.bottom());
        path.closeSubpath();
        break;
      case 11: path.addRoundedRect(r, 3, 3); break;
      case 12:
        path.moveTo(r.left() + 3, r.top()), path.lineTo(r.right() - 3, r.top()), path.lineTo(r.right(), r.top() + 3);
        path.lineTo(r.right(), r.bottom() - 3), path.lineTo(r.right() - 3, r.bottom()), path.lineTo(r.left() + 3, r.bottom());
        path.lineTo(r.left(), r.bottom() - 3), path.lineTo(r.left(), r.top() + 3), path.closeSubpath();
        break;
      case 13: case 19:
        path.moveTo(r.left(), r.bottom()), path.lineTo(r.left(), r.top() + 4), path.quadTo(r.topLeft(), QPointF(r.left() + 4, r.top()));
        path.lineTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom()), path.closeSubpath();
        break;
      case 14:
        path.moveTo(r.left(), r.bottom()), path.lineTo(r.left(), r.top() + 4), path.lineTo(r.left() + 4, r.top());
        path.lineTo(r.right() - 4, r.top()), path.lineTo(r.right(), r.top() + 4), path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        break;
      case 15:
        path.moveTo(r.left() + 5, r.top()), path.lineTo(r.right() - 5, r.top()), path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 16:
        path.moveTo(r.left() + 5, r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.right() - 5, r.bottom());
        path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 17: case 18: path.addRect(r); break;
      case 20:
        path.moveTo(r.left(), r.top()), path.lineTo(r.right() - 4, r.top()), path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 4));
        path.lineTo(r.right(), r.bottom()), path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 21:
        path.moveTo(r.left(), r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left() + 4, r.bottom()), path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - 4)), path.closeSubpath();
        break;
      case 22:
        path.moveTo(r.left(), r.top()), path.lineTo(r.right(), r.top()), path.lineTo(r.right(), r.bottom() - 4);
        path.quadTo(r.bottomRight(), QPointF(r.right() - 4, r.bottom())), path.lineTo(r.left(), r.bottom()), path.closeSubpath();
        break;
      case 23: case 24:
        path.moveTo(r.left() + (code == 23 ? 5 : 0), r.top()), path.lineTo(r.right() - (code == 24 ? 5 : 0), r.top());
        path.lineTo(r.right(), r.top() + (code == 24 ? 5 : 0)), path.lineTo(r.right(), r.bottom() - (code == 23 ? 5 : 0));
        path.lineTo(r.right() - (code == 23 ? 5 : 0), r.bottom()), path.lineTo(r.left() + (code == 24 ? 5 : 0), r.bottom());
        path.lineTo(r.left(), r.bottom() - (code == 24 ? 5 : 0)), path.lineTo(r.left(), r.top() + (code == 23 ? 5 : 0));
        path.closeSubpath();
        break;
      default: path.addRoundedRect(r, 4, 4); break;
    }
    g.drawPath(path);
  }
  g.end();
  Show(Image9, img);
  // The marker on the chosen shape's cell.
  const int code = St().FrameShape;
  const bool onPage = code == 0 || (St().ShapePage == 0 ? code <= 22 : code >= 23);
  Label28->setVisible(onPage);
  if (code == 0) Label28->move(Image9->x() - 12, Image9->y() + 6);
  else {
    const int k = (code - 1) % 22;
    Label28->move(Image9->x() - 12 + (k % 2) * 51, Image9->y() + 24 + 15 * (k / 2) - 6);
  }
}

void TCellFormatForm::DrawPatternPicker() {
  // Cell k shows the pattern a press on it picks: kind k of the hatch byte.
  QImage img = Blank(114, 60);
  QPainter g(&img);
  g.setPen(Qt::black);
  for (int k = 0; k < 9; ++k) {
    const QRect r(k % 3 * 38 + 2, k / 3 * 20 + 2, 34, 16);
    g.drawRect(r);
    g.save();
    g.setClipRect(r);
    const int l = r.left() + 1, t = r.top() + 1, right = r.right(), bottom = r.bottom();
    const int h = bottom - t;
    auto dots = [&](int step) {
      for (int y = t + 1; y < bottom; y += step)
        for (int x = l + 1; x < right; x += step) g.drawPoint(x, y);
    };
    auto rows = [&] {
      for (int y = t + 2; y < bottom; y += 4) g.drawLine(l, y, right, y);
    };
    auto columns = [&] {
      for (int x = l + 2; x < right; x += 4) g.drawLine(x, t, x, bottom);
    };
    auto falling = [&] {
      for (int x = l - h; x < right; x += 5) g.drawLine(x, t, x + h, bottom);
    };
    auto rising = [&] {
      for (int x = l - h; x < right; x += 5) g.drawLine(x, bottom, x + h, t);
    };
    switch (k) {
      case 1: dots(4); break;
      case 2: dots(2); break;
      case 3: rows(); break;
      case 4: columns(); break;
      case 5: rows(), columns(); break;
      case 6: falling(); break;
      case 7: rising(); break;
      case 8: falling(), rising(); break;
      default: break;
    }
    g.restore();
  }
  g.end();
  Show(Image11, img);
}

void TCellFormatForm::DrawPreview() {
  // The renderers draw on a canvas of the dialog's own.
  gdi::ImageCanvas canvas(81, 27);
  gdi::Canvas* saved = tables::CellFormatPreviewCanvas;
  tables::CellFormatPreviewCanvas = &canvas;
  tables::DrawCellFormatPreview(St());
  tables::CellFormatPreviewCanvas = saved;
  preview_ = canvas.Image().copy();
  Show(Image10, preview_);
  ShowPaintColorRGB();
}

void TCellFormatForm::ShowPaintColorRGB() {
  const tables::CellFormatState& st = St();
  const uint32_t v = static_cast<uint32_t>(st.PaintTarget == 0 ? st.PaintColor : st.PaintTarget == 1 ? st.FramePaintColor : st.PatternColor);
  if (v == 0 && st.PaintTarget != 2) {
    LabelR->setText(QStringLiteral(" R:-"));
    LabelG->setText(QStringLiteral(" G:-"));
    LabelB->setText(QStringLiteral(" B:-"));
    return;
  }
  const uint32_t shown = v == 0x010101 ? 0 : v;
  const QString hex = QStringLiteral("%1").arg(shown, 6, 16, QLatin1Char('0')).toUpper();
  LabelR->setText(QStringLiteral(" R:") + hex.mid(4, 2));
  LabelG->setText(QStringLiteral(" G:") + hex.mid(2, 2));
  LabelB->setText(QStringLiteral(" B:") + hex.mid(0, 2));
}

// ------------------------------------------------------------- the events
bool TCellFormatForm::eventFilter(QObject* o, QEvent* e) {
  const bool press = e->type() == QEvent::MouseButtonPress, move = e->type() == QEvent::MouseMove,
             release = e->type() == QEvent::MouseButtonRelease;
  if (!press && !move && !release) return false;
  auto* m = static_cast<QMouseEvent*>(e);
  const QPoint p = m->position().toPoint();
  if (o == Image1) {
    if (press) DialMouse(p.x(), p.y(), true);
    else if (move && dialDrag_) DialMouse(p.x(), p.y(), false);
    else if (release) dialDrag_ = false;
    return true;
  }
  if (!press) {
    if (move && o == Image2) {
      const int index = 14 * (p.y() / 15) + p.x() / 16 + 1;
      Label17->setText(p.x() < 224 ? QString::fromStdString(tables::WebPaletteColorName(index)) : QString());
    }
    if (move && (o == Image3 || o == Image4) && p.x() < 136)
      static_cast<QWidget*>(o)->setToolTip(
          QString::fromStdString(tables::PaletteColorName(p.x() / 17 + 8 * (p.y() / 17))));
    return false;
  }
  if (o == Image6) Image6MouseDown(p.x(), p.y());
  else if (o == Image7) Image7MouseDown(p.y());
  else if (o == Image9) Image9MouseDown(p.x(), p.y());
  else if (o == Image3) Image3MouseDown(p.x(), p.y());
  else if (o == Image4) Image4MouseDown(p.x(), p.y());
  else if (o == Image2) Image2MouseDown(p.x(), p.y());
  else if (o == Image11) Image11MouseDown(p.x(), p.y());
  else return false;
  return true;
}

void TCellFormatForm::DialMouse(int x, int y, bool press) {
  if (!press && QPoint(x, y) == dialPoint_) return;
  double a = std::atan2(50.0 - y, x - 50.0);
  dialPoint_ = {x, y};
  if (press) {
    dialDrag_ = true;
    St().AngleMixed = false;
    St().DialAngle = a;
    DrawDial();
    return;
  }
  a = std::clamp(a, -std::numbers::pi / 2, std::numbers::pi / 2);
  St().DialAngle = a;
  SpinEdit3->setValue(static_cast<int>(std::nearbyint(a * 180 / std::numbers::pi)));
  DrawDial();
}

void TCellFormatForm::Image3MouseDown(int x, int y) {
  if (x >= 136) return;
  const int index = std::clamp(x / 17, 0, 7) + 8 * std::clamp(y / 17, 0, 6);
  QPalette p = Shape1->palette();
  p.setColor(QPalette::Window, Qc(tables::PaletteColor(static_cast<uint8_t>(index))));
  Shape1->setPalette(p);
  St().FontColor = index;
  DrawFontSample();
  Flag(9);
}

void TCellFormatForm::Image4MouseDown(int x, int y) {
  if (x >= 136) return;
  const int index = std::clamp(x / 17, 0, 7) + 8 * std::clamp(y / 17, 0, 6);
  const QColor colour = Qc(tables::PaletteColor(static_cast<uint8_t>(index)));
  Panel2->hide();
  QLabel* shape = St().PaletteTarget == 0 ? Shape2 : Shape4;
  QPalette p = shape->palette();
  p.setColor(QPalette::Window, colour);
  shape->setPalette(p);
  if (St().PaletteTarget == 0) {
    St().BorderColor = index;  // the borders already set keep their colours
    DrawStylePicker();
  } else {
    St().FrameOutlineColor = index;
    DrawShapePicker();
    DrawPreview();
    Flag(35);
  }
}

void TCellFormatForm::Image7MouseDown(int y) {
  Panel2->hide();
  if (y > 187) return;
  const int code = y < 18 ? 0 : std::clamp((y - 5) / 13, 0, 13);
  St().BorderStyle = code;
  Label16->move(Image7->x() - 12, Image7->y() + 7 + 13 * code - 2);
}

void TCellFormatForm::SetEdge(int position, bool toggle) {
  tables::CellFormatState& st = St();
  int& style = st.EdgeStyles[static_cast<size_t>(position)];
  if (toggle && style != 0) {
    style = 0;
    st.EdgeColors[static_cast<size_t>(position)] = 0;
  } else {
    style = st.BorderStyle;
    st.EdgeColors[static_cast<size_t>(position)] = st.BorderColor;
    if (position >= 6 && (style == 4 || style == 5))
      plat::MessageBox(U("現バージョンは斜線の２重線をサポートして\r\nいませんので単線に置き換えました"), plat::MbButtons::Ok,
                       plat::MbIcon::Information);
  }
  Flag(20 + position);
}

void TCellFormatForm::Image6MouseDown(int x, int y) {
  auto in = [&](int x0, int x1, int y0, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  int position = -1;
  if (in(3, 13, 9, 75)) position = 0;
  else if (in(9, 119, 3, 13)) position = 1;
  else if (in(115, 127, 9, 75)) position = 2;
  else if (in(9, 119, 71, 81)) position = 3;
  else if (in(59, 69, 9, 75)) position = 4;
  else if (in(9, 119, 37, 47)) position = 5;
  else {
    const bool many = St().MergeState == 1 || St().MergeState == 2;
    auto hit = [&](int x1, int y1, int x2, int y2) { return freeselect::HitTestSegment(x1, y1, x2, y2, x, y) != 0; };
    if (hit(8, 8, 120, 76) || (many && (hit(64, 8, 120, 42) || hit(8, 42, 64, 76)))) position = 6;
    else if (hit(8, 76, 120, 8) || (many && (hit(8, 42, 64, 8) || hit(64, 76, 120, 42)))) position = 7;
  }
  if (position < 0) return;
  SetEdge(position, true);
  DrawBorderPreview();
}

void TCellFormatForm::Preset(int n) {
  tables::CellFormatState& st = St();
  auto toggle = [&](int t, std::initializer_list<int> positions) {
    const bool set = st.PresetToggles[static_cast<size_t>(t)] == 1;
    for (int p : positions) {
      st.EdgeStyles[static_cast<size_t>(p)] = set ? st.BorderStyle : 0;
      st.EdgeColors[static_cast<size_t>(p)] = set ? st.BorderColor : 0;
      Flag(20 + p);
    }
    st.PresetToggles[static_cast<size_t>(t)] = set ? 0 : 1;
  };
  switch (n) {
    case 5: toggle(0, {0, 1, 2, 3}); break;
    case 6: toggle(1, {4, 5}); break;
    case 19: toggle(0, {0, 1, 2, 3}), toggle(1, {4, 5}); break;
    case 9: toggle(2, {0, 2}); break;
    case 11: toggle(4, {4}); break;
    case 20: toggle(2, {0, 2}), toggle(4, {4}); break;
    case 10: toggle(3, {0}); break;
    case 12: toggle(5, {2}); break;
    case 13: toggle(6, {1, 3}); break;
    case 14: toggle(8, {5}); break;
    case 21: toggle(6, {1, 3}), toggle(8, {5}); break;
    case 15: toggle(7, {1}); break;
    case 16: toggle(9, {3}); break;
    case 17: toggle(10, {6}); break;
    case 18: toggle(11, {7}); break;
    case 7:
      st.EdgeStyles.fill(0);
      Flag(19);
      break;
    default: return;
  }
  if ((n == 17 || n == 18) && (st.BorderStyle == 4 || st.BorderStyle == 5) &&
      st.EdgeStyles[static_cast<size_t>(n - 11)] != 0)
    plat::MessageBox(U("現バージョンは斜線の２重線をサポートして\r\nいませんので単線に置き換えました"), plat::MbButtons::Ok,
                     plat::MbIcon::Information);
  DrawBorderPreview();
}

void TCellFormatForm::Image9MouseDown(int x, int y) {
  int code = -1;
  if (y <= 20) code = 0;
  else if (y <= 184 && x < 100) {
    const int column = x / 50, row = (y - 20) / 15;
    code = column + 2 * row + 1 + 22 * St().ShapePage;
    if (code > (St().ShapePage == 0 ? 22 : 26)) code = -1;
  }
  if (code < 0) return;
  St().FrameShape = code;
  static const char* const names[] = {"なし", "左(上)向き", "右(下)向き", "左(上)向き", "右(下)向き", "左(上)向き",
                                      "右(下)向き", "左(上)向き", "右(下)向き", "両側円弧", "両側三角", "４隅角丸",
                                      "４隅角直線", "上(左)角丸", "上(左)角直線", "台形", "平行四辺形", "単純な矩形",
                                      "", "左上角丸", "右上角丸", "左下角丸", "右下角丸", "対角 直線落し",
                                      "対角 直線落し", "対角 角丸落し", "対角 角丸落し"};
  Label24->setText(U(names[code]));
  const char* tip = nullptr;
  if ((code >= 1 && code <= 8) || code == 13 || code == 14) tip = "セルの行列幅によって\r\n(  )内の向きになります";
  else if (code == 9 || code == 10 || code == 15 || code == 16) tip = "セルの行列幅によって\r\n向きが変わります";
  else if (code >= 19 && code <= 22) tip = "セルの行列幅の小さい方の\r\n角丸の半径になります";
  if (code != 0) Label24->setToolTip(tip ? U(tip) : QString());
  if (code != 0) RadioButton11->setEnabled(true);
  DrawShapePicker();
  DrawPreview();
  Flag(33);
}

void TCellFormatForm::Image11MouseDown(int x, int y) {
  St().PatternKind = std::clamp(x / 38, 0, 2) + 3 * std::clamp(y / 20, 0, 2);
  RadioButton12->setEnabled(true);
  Flag(37);
  DrawPreview();
}

void TCellFormatForm::SetTargetColour(uint32_t colour) {
  tables::CellFormatState& st = St();
  const int32_t v = static_cast<int32_t>(colour);
  switch (st.PaintTarget) {
    case 0: st.PaintColor = v, Flag(28), CheckBox7->setEnabled(true); break;
    case 1: st.FramePaintColor = v, Flag(34), CheckBox8->setEnabled(true); break;
    default: st.PatternColor = v, Flag(38); break;
  }
}

void TCellFormatForm::Image2MouseDown(int x, int y) {
  if (x >= 224) return;
  const int index = 14 * std::clamp(y / 15, 0, 9) + std::clamp(x / 16, 0, 13) + 1;
  SetTargetColour(tables::WebPaletteColor(static_cast<uint8_t>(index)));
  DrawPreview();
}

void TCellFormatForm::SpeedButton8MouseDown() {
  tables::CellFormatState& st = St();
  if (st.PaintTarget == 0) {
    st.PaintColor = 0, st.CellGradient = 0, st.CellGradientBox = 0;
    CheckBox7->setChecked(false);
    CheckBox7->setEnabled(false);
    Flag(28), Flag(40);
  } else if (st.PaintTarget == 1) {
    st.FramePaintColor = 0, st.FrameGradient = 0, st.FrameGradientBox = 0;
    CheckBox8->setChecked(false);
    CheckBox8->setEnabled(false);
    Flag(34), Flag(41);
  } else {
    st.PatternColor = 0;
    Flag(38);
  }
  DrawPreview();
}

void TCellFormatForm::ShowGradient(int box, int kind) {
  QCheckBox* b = St().PaintTarget == 1 ? CheckBox8 : CheckBox7;
  b->setTristate(box == 2);
  b->setCheckState(box == 2 ? Qt::PartiallyChecked : box == 1 ? Qt::Checked : Qt::Unchecked);
  if (kind >= 1 && kind <= 7) Direction[static_cast<size_t>(kind)]->setChecked(true);
}

void TCellFormatForm::PaintTargetChosen(int target) {
  tables::CellFormatState& st = St();
  st.PaintTarget = target;
  CheckBox7->setVisible(target != 1);
  CheckBox8->setVisible(target == 1);
  if (target == 0) {
    CheckBox7->setEnabled(st.PaintColor != 0);
    ShowGradient(st.CellGradientBox, st.CellGradient);
  } else if (target == 1) {
    CheckBox8->setEnabled(st.FramePaintColor != 0);
    ShowGradient(st.FrameGradientBox, st.FrameGradient);
  } else {
    CheckBox7->setEnabled(false);
    CheckBox8->setEnabled(false);
  }
  ShowPaintColorRGB();
}

void TCellFormatForm::SpeedButton1Click() {
  tables::ApplyCellFormat(sheets::Surfaces.CurrentSurface, St());
  accept();
}

void ShowCellFormatDialog() {
  tables::TableState& ts = tables::Tables;
  if (ts.TableMode != 4 || tables::NoCurrentTable()) return;
  ts.TableMode = 10;
  {
    TCellFormatForm form(Windows.HyoEditForm && Windows.HyoEditForm->isVisible() ? Windows.HyoEditForm
                                                                                 : QApplication::activeWindow());
    form.FormShow();
    form.exec();
  }
  ts.TableMode = 4;
  tables::RepaintTableWindow(sheets::Surfaces.CurrentSurface);
}

}  // namespace app
