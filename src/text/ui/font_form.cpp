/*
 * Runs the small font window that sets the attributes of typed characters and passes them on to
 * the selection. The constructor builds the controls and wires them up; their handlers write to
 * shared state in text::Font, text::FontAttributeValues and text::TextStyleCode, or arm a
 * placement in freeinput::Free. Face, bold, italic, paint, colour and rotation then go to the
 * selection through the text::Apply functions, while size, spacing and direction only change the
 * shared settings. RepaintFontSample reads the shared state back and draws a sample image, which
 * paintEvent shows. CreateFontForm0 has to run before FontForm0 returns anything but null.
 */
#include "text/ui/font_form.h"

#include "sheets/main_window_hooks.h"
#include "block/block_hooks.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "parts/part_primitives.h"
#include "platform/canvas.h"
#include "platform/font_substitution.h"
#include "platform/sjis.h"
#include "platform/ui/hint_timing.h"
#include "sheets/sheet_hooks.h"
#include "free/text_edit/font_apply.h"
#include "model/font_codes.h"
#include "text/font_settings.h"
#include "text/ui/screen_fonts.h"

#include <algorithm>

#include <QPointer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QToolButton>

namespace textui {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QPointer<TFontForm0> g_font;

// Hands the keyboard back to the sheet after a choice, so that typing goes on there. Does nothing
// while no hook is installed.
void Focus() {
  if (block::Hook.FocusActiveSheet) block::Hook.FocusActiveSheet();
}

// Buttons by grid place: column 1 SpeedButton1..8, column 2 9..16, column 3 the pens.
struct ColourButton {
  int number;
  const char* hint;
  // Colour index given to SetTextColorIndex, which is not the button number: SpeedButton9 carries
  // 7. Indices below 16 are shown as a colour, those from 16 on as a pen name.
  int index;
};
constexpr ColourButton kButtons[24] = {
    {1, "黒", 0},      {2, "灰色", 8},  {3, "赤", 2},    {4, "黄", 6},    {5, "黄緑", 4},  {6, "水色", 5},
    {7, "青", 1},      {8, "赤紫", 3},  {9, "白", 7},    {10, "銀色", 9}, {11, "茶色", 10}, {12, "オリーブ", 11},
    {13, "緑", 12},    {14, "青緑", 13}, {15, "紺", 14}, {16, "紫", 15},  {17, "PEN1", 16}, {18, "PEN2", 17},
    {19, "PEN3", 18},  {20, "PEN4", 19}, {21, "PEN5", 20}, {22, "PEN6", 21}, {23, "PEN7", 22}, {24, "PEN8", 23}};

// SizeComboBox1Click works from the text of an entry, not its position. Entries may therefore be
// reordered, but a changed wording such as another multiplication sign or "free size" has to be
// changed there as well.
QStringList SizeItems() {
  QStringList l{QStringLiteral("free size"), U("5×3@size"), U("1×1 size"), U("2×1 size"), U("2×2 size")};
  for (int b = 1; b <= 6; ++b) l << U("3×%1 size").arg(b);
  for (int a = 4; a <= 6; ++a)
    for (int b = 2; b <= 6; ++b) l << U("%1×%2 size").arg(a).arg(b);
  for (int n = 3; n <= 30; ++n) l << QString::number(n);
  for (int n = 32; n <= 50; n += 2) l << QString::number(n);
  for (int n = 55; n <= 100; n += 5) l << QString::number(n);
  for (int n = 110; n <= 200; n += 10) l << QString::number(n);
  return l;
}

// Stores the size code and starts the placement from its first step. The codes do not collide: 1
// stands for the 5×3@size entry, plain sizes run from 3 to 200, and A×B sizes begin at 1100 for
// 1×1. The old feedback rectangle is cleared so that none is carried over from an earlier
// placement.
void ArmPlacement(int code) {
  text::Font.FixedSize = code;
  freeinput::Free.InputStep = 1;
  freeinput::Free.SurfaceOfInput = sheets::CurrentSurface();
  freeinput::Free.Feedback = {0, 0, 0, 0};
}

}  // namespace

TFontForm0* FontForm0() { return g_font; }
TFontForm0* CreateFontForm0() {
  // The QPointer turns null by itself if the window is ever destroyed, so the next call builds a
  // new one instead of returning a dangling pointer.
  if (!g_font) g_font = new TFontForm0;
  return g_font;
}

// Initial values are set before the matching signals are connected, or through calls such as
// setChecked that do not emit clicked. Building the window therefore applies nothing to the
// selection.
TFontForm0::TFontForm0()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("FontForm0"));
  setWindowTitle(QStringLiteral("Font"));
  setFixedSize(208, 232);
  auto* l1 = new QLabel(QStringLiteral("Font Name"), this);
  l1->setGeometry(4, 2, 80, 14);
  FontComboBox1 = new QComboBox(this);
  FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
  FontComboBox1->setEditable(true);
  FontComboBox1->setInsertPolicy(QComboBox::NoInsert);
  FontComboBox1->setEditText(U("ＭＳ ゴシック"));
  FontComboBox1->setToolTip(U("該当するＦＯＮＴがない場合はゴシック体になります。"));
  FontComboBox1->setGeometry(4, 16, 200, 20);
  auto* l2 = new QLabel(QStringLiteral("SIZE"), this);
  l2->setObjectName(QStringLiteral("Label2"));
  l2->setGeometry(4, 40, 40, 14);
  l2->setToolTip(U("A×Bsize は１ブロックの中に横にA個、縦にB個入る大きさです。5×3 sizeは固定モードの文字に相当します。"));
  SizeComboBox1 = new QComboBox(this);
  SizeComboBox1->setObjectName(QStringLiteral("SizeComboBox1"));
  SizeComboBox1->addItems(SizeItems());
  SizeComboBox1->setGeometry(40, 38, 90, 20);
  SizeComboBox1->setToolTip(U("A×Bsize は１ブロックの中に横にA個、縦にB個入る大きさです。 5×3 sizeは固定モードの文字に相当します。"));
  auto* l4 = new QLabel(U("文字間"), this);
  l4->setObjectName(QStringLiteral("Label4"));
  l4->setGeometry(134, 40, 40, 14);
  l4->setToolTip(U("文字幅に対する割合です。10/10は１文字分になります。"));
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  // The entry index minus 10 is the spacing in tenths of a character width: index 0 is -10/10,
  // index 10 is "0", index 11 is 1/10. ComboBox2Click and SizeComboBox1Click rely on this offset.
  for (int n = -10; n <= 10; ++n) ComboBox2->addItem(n == 0 ? QStringLiteral("0") : QStringLiteral("%1/10").arg(n));
  ComboBox2->setCurrentIndex(10);
  ComboBox2->setGeometry(134, 56, 70, 20);
  ComboBox2->setToolTip(U("文字幅に対する割合です。10/10は１文字分になります。"));
  RadioButton1 = new QRadioButton(U("→横書"), this);
  RadioButton2 = new QRadioButton(U("↓縦書"), this);
  RadioButton14 = new QRadioButton(U("↑縦書"), this);
  RadioButton2->setToolTip(U("上から下へ描きます。"));
  RadioButton14->setToolTip(U("下から上へ描きます。"));
  RadioButton1->setChecked(true);
  // The group keeps the directions apart from the step buttons further down. Radio buttons with
  // the same parent and no group exclude one another, so without it choosing a step would clear
  // the direction.
  auto* dir = new QButtonGroup(this);
  int y = 80;
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton14}) {
    dir->addButton(r);
    r->setGeometry(134, y, 70, 16);
    y += 16;
  }
  CheckBox1 = new QCheckBox(QStringLiteral("Bold"), this);
  CheckBox2 = new QCheckBox(U("斜体"), this);
  CheckBox3 = new QCheckBox(U("ペイント"), this);
  plat::SetControlHint(CheckBox3, U("ブラシの設定に依存します|フォントによってはペイントできないものがあります。"));
  y = 130;
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
    c->setGeometry(134, y, 70, 16);
    y += 16;
  }
  auto* colours = new QButtonGroup(this);
  for (int k = 0; k < 24; ++k) {
    const ColourButton& cb = kButtons[k];
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(cb.number));
    b->setCheckable(true);
    b->setToolTip(U(cb.hint));
    // Eight buttons to a column: k = 17 gives column 2, row 1, hence x = 84 and y = 102. The table
    // must stay in number order for the buttons to keep their places.
    const int col = k / 8, row = k % 8;
    b->setGeometry(4 + col * 40, 88 + row * 14, col == 2 ? 44 : 38, 14);
    if (cb.index >= 16) {
      b->setText(U(cb.hint));
    } else {
      const gdi::ColorRef c = static_cast<gdi::ColorRef>(parts::ColorIndexToRGB(cb.index));
      b->setStyleSheet(QStringLiteral("QToolButton{background-color: rgb(%1,%2,%3);} QToolButton:checked{border:2px solid black;}")
                           .arg(gdi::RedOf(c)).arg(gdi::GreenOf(c)).arg(gdi::BlueOf(c)));
    }
    colours->addButton(b);
    SpeedButton[cb.number] = b;
    connect(b, &QToolButton::clicked, this, [this, idx = cb.index] { SetTextColorIndex(idx); });
  }
  SpeedButton[1]->setChecked(true);
  auto* l3 = new QLabel(U("回転(度)"), this);
  l3->setGeometry(4, 208, 50, 14);
  Edit1 = new QLineEdit(QStringLiteral("0"), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  Edit1->setGeometry(56, 206, 36, 20);
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setRange(0, 360);
  UpDown1->setSingleStep(90);
  UpDown1->setGeometry(92, 206, 18, 20);
  RadioButton11 = new QRadioButton(U("  1度step"), this);
  RadioButton12 = new QRadioButton(U("  5度step"), this);
  RadioButton13 = new QRadioButton(U("90度step"), this);
  RadioButton13->setChecked(true);
  // Right of the third colour column, which reaches down beside them.
  int stepWidth = 0;
  for (QRadioButton* r : {RadioButton11, RadioButton12, RadioButton13}) stepWidth = std::max(stepWidth, r->sizeHint().width());
  y = 184;
  for (QRadioButton* r : {RadioButton11, RadioButton12, RadioButton13}) {
    r->setGeometry(132, y, stepWidth, 16);
    y += 16;
  }
  // The step captions depend on the screen font, so the window widens if they need it. A width of
  // 80 gives 132 + 80 + 2 = 214, while anything up to 74 leaves it at 208.
  setFixedSize(std::max(208, 132 + stepWidth + 2), 232);

  connect(FontComboBox1, &QComboBox::activated, this, [this] {
    std::string n;
    sjis::FromUnicode(FontComboBox1->currentText(), n);
    text::ApplyFontNameToSelection(n);
    RepaintFontSample();
  });
  connect(FontComboBox1, &QComboBox::currentTextChanged, this, [] { Focus(); });
  connect(SizeComboBox1, &QComboBox::activated, this, [this] { SizeComboBox1Click(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
  connect(RadioButton1, &QRadioButton::clicked, this, [] { text::Font.WritingDirection = 0, Focus(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [] { text::Font.WritingDirection = 1, Focus(); });
  connect(RadioButton14, &QRadioButton::clicked, this, [] { text::Font.WritingDirection = 2, Focus(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    text::FontAttributeValues.bold = on ? 100 : 0;
    // The hundreds digit holds bold and the thousands digit italic, and the two lowest digits are
    // kept. With italic set, 1003 becomes 3 + 100 + 1000 = 1103. The sample reads this code, so it
    // is built before the repaint.
    text::TextStyleCode = text::TextStyleCode % 100 + text::FontAttributeValues.bold + text::FontAttributeValues.italic;
    RepaintFontSample();
    text::ApplyFontAttributeToSelection(text::FontAttrBold);
    Focus();
  });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) {
    text::FontAttributeValues.italic = on ? 1000 : 0;
    text::TextStyleCode = text::TextStyleCode % 100 + text::FontAttributeValues.bold + text::FontAttributeValues.italic;
    RepaintFontSample();
    text::ApplyFontAttributeToSelection(text::FontAttrItalic);
    Focus();
  });
  connect(CheckBox3, &QCheckBox::clicked, this, [](bool on) {
    text::Font.CharacterPaint = on ? 1 : 0;
    if (on && sheets::Hook.ShowPatternDialog) sheets::Hook.ShowPatternDialog();
    text::ApplyFontAttributeToSelection(on ? text::FontAttrPatternOn : text::FontAttrPatternOff);
    Focus();
  });
  // Rotation runs in a chain: the spin box writes Edit1, and the text change there applies the
  // angle. Setting an unchanged text emits nothing, so the same angle is not applied twice.
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { Edit1->setText(QString::number(v)); });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    std::string s;
    sjis::FromUnicode(t, s);
    text::ApplyRotationToSelection(s);
    RepaintFontSample();
  });
  connect(RadioButton11, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(1), Focus(); });
  connect(RadioButton12, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(5), Focus(); });
  connect(RadioButton13, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(90), Focus(); });
  // Creating the window resets the shared current font. Name and code are set as a pair, because
  // the sample takes its face from the code.
  text::CurrentFontName = text::FontNameFromCode(96);
  text::CurrentFontCode = 96;
  RepaintFontSample();
}

void TFontForm0::ShowAt(int x, int y) {
  QScreen* sc = QGuiApplication::primaryScreen();
  const QRect sr = sc ? sc->geometry() : QRect(0, 0, 1920, 1080);
  // Shifts the window back when its place comes too near the right or lower edge. On a 1920 wide
  // screen x = 1800 becomes 1500, while x = 1720 just stays, since 1720 + 200 is not greater than
  // 1920.
  if (x + 200 > sr.width()) x -= 300;
  if (y + 200 > sr.height()) y -= 250;
  move(x, y);
  show();
}

bool TFontForm0::event(QEvent* e) {
  // The window has no status line: long hints go to the main window's.
  if (e->type() == QEvent::StatusTip) {
    if (sheets::MainHook.ShowHint) sheets::MainHook.ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
    // The tip counts as handled even when no hook is installed, so it does not travel further.
    return true;
  }
  return QWidget::event(e);
}

void TFontForm0::showEvent(QShowEvent* e) {
  FillInstalledFonts();
  raise();
  QWidget::showEvent(e);
}

void TFontForm0::FillInstalledFonts() {
  // The faces the user can choose are the installed ones, whoever opens
  // the window: first the font table's faces that draw in a family of
  // their own here (documents keep those names), then every other
  // installed family. The box keeps the face it shows.
  const QString kept = FontComboBox1->currentText();
  // Clearing and refilling would emit currentTextChanged, whose handler moves the keyboard focus
  // to the sheet. The shown text has to be read before clear, which empties it.
  const QSignalBlocker quiet(FontComboBox1);
  FontComboBox1->clear();
  FontComboBox1->addItems(ScreenFontNames());
  FontComboBox1->setEditText(kept);
}

void TFontForm0::SizeComboBox1Click() {
  const QString t = SizeComboBox1->currentText();
  // Only the 5×3@size entry locks the spacing list, so every other choice must first unlock it.
  ComboBox2->setEnabled(true);
  if (t == QStringLiteral("free size")) {
    text::Font.FixedSize = 0;
    freeinput::Free.InputStep = 0;
    return;
  }
  const QString times = U("×");
  // This test has to come before the general one for ×, which the entry would also pass: "3@size"
  // is no number, so it would be read as 5×0 and coded 5000.
  if (t == U("5×3@size")) {
    const QSignalBlocker b(ComboBox2);
    ComboBox2->setCurrentIndex(11);  // "1/10"
    ComboBox2->setEnabled(false);
    // ComboBox2Click hangs on activated, which setCurrentIndex does not emit, so the spacing is
    // stored by hand to match the list.
    text::Font.Spacing = 1;
    ArmPlacement(1);
    return;
  }
  if (t.contains(times)) {
    // "4×2 size" splits into "4" and "2 size"; the part before the blank gives 2, and the code
    // becomes 4 * 1000 + 2 * 100 = 4200.
    const int a = t.section(times, 0, 0).toInt();
    const int b = t.section(times, 1, 1).section(QLatin1Char(' '), 0, 0).toInt();
    {
      const QSignalBlocker bl(ComboBox2);
      ComboBox2->setCurrentIndex(10);  // "0"
    }
    text::Font.Spacing = 0;
    ArmPlacement(a * 1000 + b * 100);
    return;
  }
  // A plain size is its own code, and the chosen spacing is left as it is.
  ArmPlacement(t.toInt());
  Focus();
}

void TFontForm0::ComboBox2Click() {
  text::Font.Spacing = ComboBox2->currentIndex() - 10;
}

void TFontForm0::SetTextColorIndex(int index) {
  text::FontAttributeValues.color = index;
  RepaintFontSample();
  text::ApplyFontAttributeToSelection(text::FontAttrColor);
}

void TFontForm0::RepaintFontSample() {
  gdi::ImageCanvas c(121, 26);
  c.SetPenColor(0);
  c.SetBrushColor(0xFFFFFF);
  c.Rectangle(0, 0, 120, 25);
  gdi::Font f;
  f.height = 20;
  // Code 1100 gives 1 here and so weight 700, and 1100 / 1000 is not 0, so the sample is also
  // italic.
  const int w = text::TextStyleCode / 100 % 10;
  f.weight = w == 0 ? 400 : w == 1 ? 700 : w;
  f.italic = text::TextStyleCode / 1000 != 0;
  f.face = text::FontNameFromCode(text::CurrentFontCode);
  c.SetFont(f);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  const int32_t col = text::FontAttributeValues.color;
  // Values 0 to 23 are looked up as colour indices; anything else is used as the colour itself,
  // because the format dialog can store a freely chosen colour in the same field.
  c.SetTextColor(static_cast<gdi::ColorRef>(col >= 0 && col <= 23 ? text::TextColorValue(col) : col));
  c.TextOut(5, 3, "ABC");
  // A deep copy is kept because the canvas ends with this method, while paintEvent needs the image
  // whenever the window is redrawn.
  sample_ = c.Image().copy();
  update();
}

void TFontForm0::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The sample is 26 high, so from y = 60 it ends at 86, just above the colour buttons that begin
  // at 88.
  p.drawImage(4, 60, sample_);
}

}  // namespace textui
