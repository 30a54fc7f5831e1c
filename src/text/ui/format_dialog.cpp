// The format dialog of figures, texts and characters: its construction,
// its colour and arrow controls, OK, and opening it. The list pictures and
// swatches are in format_dialog_pictures.cpp; filling the dialog from the
// selection in format_dialog_filling.cpp; the line options in
// format_dialog_line_options.cpp; the pitch panel in format_dialog_pitch.cpp.
#include "text/ui/format_dialog.h"
#include "text/ui/format_dialog_internal.h"
#include "sheets/main_window_hooks.h"
#include "block/block_hooks.h"
#include "free/edit/selection_bounds.h"
#include "free/geometry/line_width.h"
#include "free/input/input_state.h"
#include "free/input/palette_pages.h"
#include "model/element_store.h"
#include "model/command_state.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "platform/sjis.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "free/text_edit/font_apply.h"
#include "model/font_codes.h"
#include "free/text_edit/format_shapes.h"
#include "text/free_text.h"
#include "free/text_edit/text_editor.h"
#include "exchange/property_commands.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <charconv>
#include <optional>

namespace textui {

QString U(const char* s) { return QString::fromUtf8(s); }

namespace {

// Becomes null by itself when the dialog deletes itself on closing, so FormatDialog returns null
// whenever none is open.
QPointer<TFproDlg> g_dialog;

}  // namespace

// The texts the arrow lists show while they have no value of their own;
// they follow the lists' last choice.
QString ArrowLengthText = QStringLiteral("40"), ArrowAngleText = QStringLiteral("20"),
        BalloonRadiusText = QStringLiteral("50");
// Head shape last chosen in ComboBox11. OkButtonClick puts Input.ArrowShape back after applying a
// shape, so the choice is remembered here instead.
int RememberedArrowShape = 0;

freedata::Store& St() { return freedata::FreeDataStore; }
// Number of the current element on surface s, or 0 while the store has no memory allocated. Zero
// therefore means no element, and s must be a valid index into CurrentElement.
int Last(int s) { return St().Allocated() ? St().CurrentElement[static_cast<size_t>(s)] : 0; }
bool One() { return freeinput::Free.SelectedCount == 1; }
// The current element of surface s, or null if s is not 1 to 4, the store is not allocated, or the
// element number is 0 or not valid. Callers have to test the result; the pointer leads into the
// store and is not owned.
const freedata::FreeDataElement* LastEl(int s) {
  const int e = Last(s);
  return s >= 1 && s <= 4 && St().Allocated() && St().ValidIndex(e) && e > 0 ? &St().At(s, e) : nullptr;
}

// Stored colours keep red in the lowest byte, the reverse of the usual RRGGBB order: 0x0000FF is
// pure red. Bgr is the way back.
QColor Qc(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

namespace {

// Red 255, green 128, blue 0 gives 255 + 128 * 256 = 0x0080FF. Alpha is dropped.
int32_t Bgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

// Accepts a text only if all of it, apart from blanks around it, is one integer. " 12 " gives 12
// and "-3" gives -3, while "", "-", "1.5", "12a", "+5" and numbers too large for int give no
// value. Handlers use this to pass over half-typed input.
std::optional<int> Whole(const QString& t) {
  const std::string s = t.trimmed().toStdString();
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

bool In(int k, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), k) != l.end(); }

namespace {

// Puts the keyboard back on the sheet once the dialog has closed; without a hook nothing happens.
void Focus() {
  if (block::Hook.FocusActiveSheet) block::Hook.FocusActiveSheet();
}

}  // namespace

// --- The dialog ---

TFproDlg::TFproDlg() {
  setObjectName(QStringLiteral("FproDlg"));
  setWindowTitle(U("図形・文章・文字の書式設定"));
  // Closing destroys the dialog, so each opening starts from a new object and no control state is
  // carried over. Only the texts and the arrow shape kept outside the class outlive it.
  setAttribute(Qt::WA_DeleteOnClose);
  // Set before Build so that filling the controls cannot change the selection: OkButtonClick
  // returns at once while it is on. It also tells showEvent that the dialog still has to be
  // filled.
  ApplySuppressed = true;
  // The surface is remembered at opening, because the current surface may be another one by the
  // time a control is used. Many handlers set it back before they apply.
  FormatSurface = sheets::CurrentSurface();
  Build();
  // A chooser already in place is kept, so the colour dialog can be replaced. The contract is to
  // change the colour and return true, or to return false and leave it untouched when the user
  // cancels.
  if (!ChooseColour) {
    ChooseColour = [](int32_t& colour) {
      const QColor c = QColorDialog::getColor(Qc(colour), nullptr);
      if (!c.isValid()) return false;
      colour = Bgr(c);
      return true;
    };
  }
}

// Creates the widgets first and connects the handlers last. Object names matter beyond styling:
// the shape label has no member and is found by its name later. Several widgets share grid cells
// and rely on only one set being visible.
void TFproDlg::Build() {
  setMinimumSize(275, 322);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  outer->addWidget(PageControl1);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, U("色・種類・幅・その他"));
  PageControl1->addTab(TabSheet2, U("フォント・文字色・他"));

  // First tab.
  auto* g1 = new QGridLayout(TabSheet1);
  g1->setContentsMargins(4, 4, 4, 4);
  g1->setSpacing(3);
  ComboBox1 = new QComboBox(TabSheet1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  FillColourList(ComboBox1);
  Shape2 = new Swatch(TabSheet1);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  ComboBox2 = PictureList(TabSheet1, "ComboBox2", LinePicture, 5);
  ComboBox2->setIconSize(QSize(60, 12));
  SpeedButton1 = new QToolButton(TabSheet1);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(U("ピッチ"));
  SpeedButton1->setToolTip(U("破線や鎖線のピッチの印刷設定"));
  ComboBox3 = new QComboBox(TabSheet1);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  // Line widths count from 1 and list entries from 0, so OkButtonClick adds 1: entry 0 stands for
  // width index 1.
  for (int n = 1; n <= freedata::kMaxLineWidthIndex; ++n) ComboBox3->addItem(freedata::LineWidthCaption(n));
  // Adding the first item selects it, so the choice is taken back. An index of -1 means no common
  // value, and OkButtonClick then leaves the width of the selection alone.
  ComboBox3->setCurrentIndex(-1);
  g1->addWidget(new QLabel(U("線色"), TabSheet1), 0, 0);
  g1->addWidget(ComboBox1, 0, 1);
  g1->addWidget(Shape2, 0, 2);
  g1->addWidget(new QLabel(U("線種"), TabSheet1), 0, 3);
  g1->addWidget(ComboBox2, 0, 4);
  g1->addWidget(SpeedButton1, 0, 5);
  g1->addWidget(new QLabel(U("線幅"), TabSheet1), 1, 0);
  g1->addWidget(ComboBox3, 1, 1, 1, 2);

  LabelFill = new QLabel(U("塗りつぶし"), TabSheet1);
  CheckBox3 = new QCheckBox(U("する"), TabSheet1);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  LabelFillColour = new QLabel(U("色"), TabSheet1);
  Shape1 = new Swatch(TabSheet1);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->SetColour(0xFFFFFF);
  SpeedButton3 = new QToolButton(TabSheet1);
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  SpeedButton3->setText(U("色"));
  g1->addWidget(LabelFill, 1, 3);
  g1->addWidget(CheckBox3, 1, 4);
  auto* fillRow = new QHBoxLayout;
  fillRow->addWidget(LabelFillColour);
  fillRow->addWidget(Shape1);
  fillRow->addWidget(SpeedButton3);
  g1->addLayout(fillRow, 1, 5);

  CheckBox4 = new QCheckBox(U("する"), TabSheet1);
  CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
  CheckBox5 = new QCheckBox(U("影の場所を逆に"), TabSheet1);
  CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
  ShadowLabels[0] = new QLabel(U("影の設定を"), TabSheet1);
  g1->addWidget(ShadowLabels[0], 2, 0);
  g1->addWidget(CheckBox4, 2, 1);
  g1->addWidget(CheckBox5, 2, 3, 1, 3);
  auto slider = [this](const char* name, int v) {
    auto* s = new QSlider(Qt::Horizontal, TabSheet1);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(1, 9);
    s->setValue(v);
    s->setPageStep(1);
    return s;
  };
  TrackBar1 = slider("TrackBar1", 5);
  TrackBar4 = slider("TrackBar4", 4);
  TrackBar2 = slider("TrackBar2", 7);
  TrackBar3 = slider("TrackBar3", 5);
  auto* shadows = new QGridLayout;
  // The order here is that of the screen, not of the numbers: TrackBar4 comes second.
  // OkButtonClick passes the sliders in number order, so moving a row here does not affect what is
  // applied.
  const std::pair<const char*, QSlider*> bars[4] = {{"長さ", TrackBar1}, {"線幅", TrackBar4}, {"密度", TrackBar2}, {"傾き", TrackBar3}};
  for (int k = 0; k < 4; ++k) {
    // Label 0 is the caption of the whole group, so the slider labels start at 1. The pairs fill
    // two rows: k = 3 lands in row 1 with its label in column 2 and its slider in column 3.
    ShadowLabels[static_cast<size_t>(k) + 1] = new QLabel(U(bars[k].first), TabSheet1);
    shadows->addWidget(ShadowLabels[static_cast<size_t>(k) + 1], k / 2, (k % 2) * 2);
    shadows->addWidget(bars[k].second, k / 2, (k % 2) * 2 + 1);
  }
  g1->addLayout(shadows, 3, 0, 1, 6);

  Label16 = new QLabel(U("矢印"), TabSheet1);
  Label17 = new QLabel(U("種類"), TabSheet1);
  ComboBox10 = PictureList(TabSheet1, "ComboBox10", ArrowPicture, 5);
  ComboBox11 = PictureList(TabSheet1, "ComboBox11", HeadPicture, 5);
  ComboBox7 = TextList(TabSheet1, "ComboBox7", QStringList{"0"} + Range(5, 50, 5) + Range(60, 100, 10), true);
  ComboBox7->setEditText(QStringLiteral("40"));
  ComboBox8 = TextList(TabSheet1, "ComboBox8", Range(6, 30, 1) + QStringList{"35", "40", "45"}, true);
  ComboBox8->setEditText(QStringLiteral("20"));
  ComboBox9 = TextList(TabSheet1, "ComboBox9", QStringList{"5", "8", "10"} + Range(20, 200, 10), true);
  ComboBox9->setEditText(QStringLiteral("50"));
  KuromaruCheck = new QCheckBox(U("黒丸"), TabSheet1);
  KuromaruCheck->setObjectName(QStringLiteral("KuromaruCheck"));
  // Belongs to arrow kind 4 alone; ComboBox10Change shows and hides it.
  KuromaruCheck->hide();
  SpinEdit1 = new QSpinBox(TabSheet1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(1, 100);
  SpinEdit1->setValue(10);
  SpinEdit1->setToolTip(U("半径の％(1～100)"));
  SpinEdit2 = new QSpinBox(TabSheet1);
  SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
  SpinEdit2->setRange(4, 180);
  SpinEdit2->setValue(30);
  SpinEdit2->setToolTip(U("円周の山の数（4～180)"));
  LabelLength = new QLabel(U("矢の長さ"), TabSheet1);
  LabelAngle = new QLabel(U("矢の角度"), TabSheet1);
  LabelRadius = new QLabel(U("風船半径"), TabSheet1);
  LabelHeight = new QLabel(U("高さ"), TabSheet1);
  LabelCount = new QLabel(U("密度"), TabSheet1);
  auto* shapeLabel = new QLabel(U("形状"), TabSheet1);
  shapeLabel->setObjectName(QStringLiteral("ShapeLabel"));
  g1->addWidget(Label16, 4, 0);
  g1->addWidget(Label17, 5, 0);
  g1->addWidget(ComboBox10, 4, 1, 2, 1);
  g1->addWidget(shapeLabel, 4, 2);
  g1->addWidget(ComboBox11, 5, 2);
  g1->addWidget(LabelLength, 4, 3);
  g1->addWidget(ComboBox7, 5, 3);
  g1->addWidget(LabelAngle, 4, 4);
  g1->addWidget(ComboBox8, 5, 4);
  g1->addWidget(LabelRadius, 4, 5);
  g1->addWidget(ComboBox9, 5, 5);
  g1->addWidget(KuromaruCheck, 6, 5);
  // These controls lie in the same cells as the arrow length and angle lists. SetCircumferenceMode
  // shows one set and hides the other; with both visible they would cover each other.
  g1->addWidget(LabelHeight, 4, 3);
  g1->addWidget(SpinEdit1, 5, 3);
  g1->addWidget(LabelCount, 4, 4);
  g1->addWidget(SpinEdit2, 5, 4);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelHeight, SpinEdit1, LabelCount, SpinEdit2}) w->hide();

  CheckBox7 = new QCheckBox(U("中心線付加"), TabSheet1);
  CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
  CheckBox8 = new QCheckBox(U("始点と終点を矢印で閉じる"), TabSheet1);
  CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
  Label1 = new QLabel(U("長さ（%）"), TabSheet1);
  Label1->setToolTip(U("半径が100%"));
  ComboBox17 = TextList(TabSheet1, "ComboBox17", QStringList{"5", "10"} + Range(20, 150, 10) + QStringList{"200"}, true);
  ComboBox17->setEditText(QStringLiteral("50"));
  Label32 = new QLabel(U("線種"), TabSheet1);
  ComboBox19 = PictureList(TabSheet1, "ComboBox19", LinePicture, 5);
  ComboBox19->setCurrentIndex(0);
  Label31 = new QLabel(U("線幅"), TabSheet1);
  ComboBox18 = TextList(TabSheet1, "ComboBox18", {U("線幅＝１"), U("図形の半分"), U("図形と同じ")}, false);
  ComboBox18->setCurrentIndex(2);
  g1->addWidget(CheckBox7, 7, 0, 1, 3);
  g1->addWidget(CheckBox8, 8, 0, 1, 4);
  g1->addWidget(Label1, 7, 3);
  g1->addWidget(ComboBox17, 8, 3);
  g1->addWidget(Label32, 7, 4);
  g1->addWidget(ComboBox19, 8, 4);
  g1->addWidget(Label31, 7, 5);
  g1->addWidget(ComboBox18, 8, 5);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox7, CheckBox8, Label1, ComboBox17, Label32, ComboBox19,
                                                    Label31, ComboBox18})
    w->hide();
  g1->setRowStretch(9, 1);

  // The pitch panel lies over the lower part of the first tab while it is open.
  PitchPanel = new QFrame(TabSheet1);
  // The panel is a child of the tab but is in none of its layouts, so opening it does not push the
  // other controls around.
  PitchPanel->setObjectName(QStringLiteral("PitchPanel"));
  PitchPanel->setFrameShape(QFrame::Panel);
  PitchPanel->setAutoFillBackground(true);
  auto* pg = new QGridLayout(PitchPanel);
  Label24 = new QLabel(PitchPanel);
  Label24->setObjectName(QStringLiteral("Label24"));
  pg->addWidget(Label24, 0, 0, 1, 3);
  Image1 = new QLabel(PitchPanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(240, 40);
  pg->addWidget(Image1, 1, 0, 1, 3);
  QStringList dashes;
  for (int k = 0; k < text::kDashEntries; ++k) dashes << QString::fromStdString(text::PitchEntryText(k));
  ComboBox12 = TextList(PitchPanel, "ComboBox12", dashes, false);
  // The gap lists hold the first kGapEntries of the dash entries, so an index stands for the same
  // pitch in all three lists. Shortening from the front would break that.
  ComboBox13 = TextList(PitchPanel, "ComboBox13", dashes.mid(0, text::kGapEntries), false);
  ComboBox14 = TextList(PitchPanel, "ComboBox14", dashes.mid(0, text::kGapEntries), false);
  pg->addWidget(ComboBox12, 2, 0);
  pg->addWidget(ComboBox13, 2, 1);
  pg->addWidget(ComboBox14, 2, 2);
  pg->addWidget(new QLabel(U("印刷のイメージ"), PitchPanel), 3, 0, 1, 3);
  Image2 = new QLabel(PitchPanel);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setFixedSize(240, 20);
  pg->addWidget(Image2, 4, 0, 1, 3);
  SpeedButton4 = new QToolButton(PitchPanel);
  SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
  SpeedButton4->setText(U("システムデフォルト"));
  SpeedButton2 = new QToolButton(PitchPanel);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(U("閉じる"));
  pg->addWidget(SpeedButton4, 5, 0, 1, 2);
  pg->addWidget(SpeedButton2, 5, 2);
  PitchPanel->hide();

  // Second tab.
  auto* g2 = new QGridLayout(TabSheet2);
  g2->setContentsMargins(4, 4, 4, 4);
  LabelFont = new QLabel(U("フォント"), TabSheet2);
  ComboBox5 = new QComboBox(TabSheet2);
  ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
  ComboBox5->setEditable(true);
  ComboBox5->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& n : text::FontTableNames()) ComboBox5->addItem(sjis::ToUnicode(n));
  ComboBox5->setEditText(U("ＭＳ ゴシック"));
  ComboBox6 = TextList(TabSheet2, "ComboBox6", Range(1, 30, 1) + Range(32, 50, 2), true);
  ComboBox6->setEditText(QStringLiteral("10"));
  ComboBox15 = TextList(TabSheet2, "ComboBox15", Range(-5, 10, 1) + Range(12, 20, 2), true);
  ComboBox15->setEditText(QStringLiteral("3"));
  ComboBox16 = TextList(TabSheet2, "ComboBox16", Range(-5, 10, 1), true);
  ComboBox16->setEditText(QStringLiteral("0"));
  LabelLinePitch = new QLabel(U("行間"), TabSheet2);
  LabelCharPitch = new QLabel(U("文字間"), TabSheet2);
  g2->addWidget(LabelFont, 0, 0);
  g2->addWidget(ComboBox5, 0, 1, 1, 3);
  g2->addWidget(new QLabel(U("サイズ"), TabSheet2), 1, 0);
  g2->addWidget(ComboBox6, 1, 1);
  g2->addWidget(LabelLinePitch, 2, 0);
  g2->addWidget(ComboBox15, 2, 1);
  g2->addWidget(LabelCharPitch, 2, 2);
  g2->addWidget(ComboBox16, 2, 3);
  LabelTextColour = new QLabel(U("色、スタイル、回転"), TabSheet2);
  g2->addWidget(LabelTextColour, 3, 0, 1, 4);
  ComboBox4 = new QComboBox(TabSheet2);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  FillColourList(ComboBox4);
  Shape3 = new Swatch(TabSheet2);
  Shape3->setObjectName(QStringLiteral("Shape3"));
  SpeedButton7 = new QToolButton(TabSheet2);
  SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
  SpeedButton7->setText(U("設定"));
  g2->addWidget(ComboBox4, 4, 0, 1, 2);
  g2->addWidget(Shape3, 4, 2);
  g2->addWidget(SpeedButton7, 4, 3);
  CheckBox1 = new QCheckBox(QStringLiteral("Bold"), TabSheet2);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(U("斜体"), TabSheet2);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox6 = new QCheckBox(U("パターン"), TabSheet2);
  CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
  SpeedButton6 = new QToolButton(TabSheet2);
  SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
  SpeedButton6->setText(U("設定"));
  // Follows CheckBox6, which starts clear; the toggled handler switches the button on and off.
  SpeedButton6->setEnabled(false);
  g2->addWidget(CheckBox1, 5, 0);
  g2->addWidget(CheckBox2, 5, 1);
  g2->addWidget(CheckBox6, 5, 2);
  g2->addWidget(SpeedButton6, 5, 3);
  Edit1 = new QLineEdit(QStringLiteral("0"), TabSheet2);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  UpDown1 = new QSpinBox(TabSheet2);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  // The link runs one way, from the spin box to Edit1. An angle typed into Edit1 is applied
  // without passing this range and does not move the spin box.
  UpDown1->setRange(0, 360);
  UpDown1->setSingleStep(90);
  g2->addWidget(Edit1, 6, 0);
  g2->addWidget(UpDown1, 6, 1);
  g2->addWidget(new QLabel(U("度"), TabSheet2), 6, 2);
  RadioButton1 = new QRadioButton(U("  1度step"), TabSheet2);
  RadioButton2 = new QRadioButton(U("  5度step"), TabSheet2);
  RadioButton3 = new QRadioButton(U("90度step"), TabSheet2);
  RadioButton3->setChecked(true);
  g2->addWidget(RadioButton1, 7, 0);
  g2->addWidget(RadioButton2, 7, 1);
  g2->addWidget(RadioButton3, 7, 2);
  g2->setRowStretch(8, 1);

  // Below the pages.
  auto* bottom = new QHBoxLayout;
  ComboBox20 = new QComboBox(this);
  ComboBox20->setObjectName(QStringLiteral("ComboBox20"));
  ComboBox20->setPlaceholderText(U("ここで曲線の変更ができる"));
  ComboBox20->addItems({U("直線に変更する"), U("スプライン曲線に変更する"), U("雲形曲線に変更する"), U("ベジェ曲線に変更する")});
  // With nothing selected the list shows its placeholder text, which serves as its caption.
  ComboBox20->setCurrentIndex(-1);
  ComboBox20->hide();
  CancelButton = new QPushButton(U("閉じる"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Push buttons in a dialog are automatic defaults, so without this Enter in one of the edit
  // fields could press the close button.
  CancelButton->setAutoDefault(false);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  // Kept out of sight, since each change applies itself through OkButtonClick without the button.
  OkButton->hide();
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  // A resting place for the keyboard focus. It is made one pixel large instead of hidden, because
  // a hidden widget cannot take the focus.
  Edit2->setFixedSize(1, 1);
  bottom->addWidget(ComboBox20, 1);
  bottom->addStretch();
  bottom->addWidget(Edit2);
  bottom->addWidget(CancelButton);
  outer->addLayout(bottom);

  // Handlers.
  auto listThenFocus = [this](int flag) {
    // The change is applied first, then the focus leaves the list, so that later arrow keys do not
    // step through it and change the selection again.
    Flag(flag);
    Edit2->setFocus();
  };
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this, listThenFocus](int i) {
    if (ApplySuppressed) return;
    SetLineColourEntry(i);
    listThenFocus(0);
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this, listThenFocus](int i) {
    if (ApplySuppressed) return;
    // Entries after the first have a pitch to set, so the pitch panel opens with the choice. Entry
    // 0 only applies the line kind.
    if (i > 0) OpenPitchPanel();
    listThenFocus(1);
  });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this, listThenFocus] {
    if (!ApplySuppressed) listThenFocus(2);
  });
  connect(Shape2, &Swatch::pressed, this, [this] { LineColourSwatch(); });
  connect(Shape1, &Swatch::pressed, this, [this] { FillColourSwatch(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { FillColourSwatch(); });
  connect(Shape3, &Swatch::pressed, this, [this] { TextColourSwatch(); });
  // Each keystroke applies. Typing "-30" passes through "-", which is no number and changes
  // nothing, then "-3" and at last "-30".
  connect(Edit1, &QLineEdit::textChanged, this, [this] {
    if (!ApplySuppressed) Flag(4);
  });
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { Edit1->setText(QString::number(v)); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    if (ApplySuppressed) return;
    // The value has to be stored before Flag, because Flag applies it at once. 100 and, for
    // italic, 1000 are the same digits the font window puts into its style code.
    text::FontAttributeValues.bold = on ? 100 : 0;
    Flag(5);
  });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) {
    if (ApplySuppressed) return;
    text::FontAttributeValues.italic = on ? 1000 : 0;
    Flag(6);
  });
  connect(ComboBox5, &QComboBox::currentTextChanged, this, [this] {
    if (!ApplySuppressed) Flag(7);
  });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 arises when the list is emptied or reset, and is no colour.
    if (ApplySuppressed || i < 0) return;
    text::FontAttributeValues.color = i;
    SetTextColourEntry(i);
    Flag(8);
  });
  connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) {
    if (ApplySuppressed) return;
    FillModeValue = on ? 1 : 0;
    Flag(9);
  });
  connect(CheckBox4, &QCheckBox::clicked, this, [this](bool on) {
    if (ApplySuppressed) return;
    // Both shadow boxes and the sliders raise flag 10, because the shadow is sent as one set of
    // values. Changing one part therefore sends the others as the controls show them.
    ShadowOn = on ? 1 : 0;
    Flag(10);
  });
  connect(CheckBox5, &QCheckBox::clicked, this, [this](bool on) {
    if (ApplySuppressed) return;
    ShadowReverse = on ? 1 : 0;
    Flag(10);
  });
  // valueChanged fires for each step while a slider is dragged, so the shadow on the sheet follows
  // the drag.
  for (QSlider* s : {TrackBar1, TrackBar2, TrackBar3, TrackBar4})
    connect(s, &QSlider::valueChanged, this, [this] {
      if (!ApplySuppressed) Flag(10, false);
    });
  connect(ComboBox6, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (ApplySuppressed) return;
    const std::optional<int> v = Whole(t);
    if (!v) return;  // no whole number: no size applied
    text::FontAttributeValues.size = *v;
    Flag(11);
  });
  connect(ComboBox10, &QComboBox::currentIndexChanged, this, [this] { ComboBox10Change(); });
  connect(ComboBox11, &QComboBox::currentIndexChanged, this, [this] {
    if (!ApplySuppressed) Flag(13, false);
  });
  // Listens to toggled, which unlike clicked also fires when code sets the box. That is how the
  // settings button below can tick it and have the pattern applied. Ticking raises flag 14,
  // clearing raises 16.
  connect(CheckBox6, &QCheckBox::toggled, this, [this](bool on) {
    SpeedButton6->setEnabled(on);
    ChangeFlags[on ? 14 : 16] = true;
    if (!ApplySuppressed) OkButtonClick();
  });
  connect(ComboBox15, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (ApplySuppressed) return;
    const std::optional<int> v = Whole(t);
    if (!v) return;
    text::FontAttributeValues.linePitch = *v;
    Flag(17);
  });
  connect(ComboBox16, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    if (ApplySuppressed) return;
    const std::optional<int> v = Whole(t);
    if (!v) return;
    text::FontAttributeValues.charPitch = *v;
    Flag(18);
  });
  // Height and count of the circumference share flag 19, since SetSelectionCircleEdge takes them
  // together with the kind.
  for (QSpinBox* s : {SpinEdit1, SpinEdit2})
    connect(s, &QSpinBox::valueChanged, this, [this] {
      if (!ApplySuppressed) Flag(19, false);
    });
  connect(ComboBox7, &QComboBox::currentTextChanged, this, [this] { ArrowListChange(7); });
  connect(ComboBox8, &QComboBox::currentTextChanged, this, [this] { ArrowListChange(8); });
  connect(ComboBox9, &QComboBox::currentTextChanged, this, [this] { ArrowListChange(9); });
  connect(KuromaruCheck, &QCheckBox::clicked, this, [this](bool on) {
    if (ApplySuppressed) return;
    freeinput::Input.BalloonFilled = on ? 1 : 0;
    // The fill goes out with the radius, which is passed on unchanged. No flag is needed;
    // OkButtonClick is called for the repaint.
    freeinput::ApplyBalloonRadius(freeinput::Input.BalloonRadius);
    OkButtonClick();
  });
  // A box shown grey for a mixed selection goes to ticked when clicked and
  // from then on only between ticked and clear: grey is no choice to offer.
  for (QCheckBox* b : {CheckBox1, CheckBox2, CheckBox3, CheckBox6})
    connect(b, &QCheckBox::clicked, b, [b] { b->setTristate(false); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(1); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(5); });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(90); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] {
    // A text pen chosen in the pen dialog becomes the text colour entry and is applied.
    sheets::CurrentSurface() = FormatSurface;
    const int before = app::Commands.TextPen;
    // Zero marks that no pen has been chosen. If the dialog is cancelled or no hook is installed,
    // the value is still outside 1 to 8 and the former pen is put back.
    app::Commands.TextPen = 0;
    if (sheets::MainHook.RunPenSetDialog) sheets::MainHook.RunPenSetDialog(2, this);
    const int pen = app::Commands.TextPen;
    if (pen < 1 || pen > 8) {
      app::Commands.TextPen = before;
      return OkButtonClick();
    }
    // Without the blocker the list would run its own handler and the colour would be applied
    // twice. Pens 1 to 8 become colour entries 16 to 23, hence the 15 added below.
    const QSignalBlocker b(ComboBox4);
    ComboBox4->setCurrentIndex(pen + 15);
    text::FontAttributeValues.color = pen + 15;
    SetTextColourEntry(pen + 15);
    Flag(8);
  });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    // Setting the box runs its toggled handler, which applies the pattern before the pattern
    // dialog is asked for.
    if (!CheckBox6->isChecked()) CheckBox6->setChecked(true);
    if (sheets::Hook.ShowPatternDialog) sheets::Hook.ShowPatternDialog();
    OkButtonClick();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { OpenPitchPanel(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ClosePitchPanel(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { PitchSystemDefault(); });
  // activated fires only for choices made by the user, so filling these lists from code does not
  // count as a change of pitch.
  for (QComboBox* c : {ComboBox12, ComboBox13, ComboBox14})
    connect(c, &QComboBox::activated, this, [this] { PitchListChange(); });
  connect(CheckBox7, &QCheckBox::clicked, this, [this] { CheckBox7Click(); });
  connect(CheckBox8, &QCheckBox::clicked, this, [this] { CheckBox8Click(); });
  connect(ComboBox17, &QComboBox::currentTextChanged, this, [this] { CentreListChange(); });
  connect(ComboBox19, &QComboBox::currentIndexChanged, this, [this] { CentreListChange(); });
  connect(ComboBox18, &QComboBox::currentIndexChanged, this, [this] { CentreListChange(); });
  connect(ComboBox20, &QComboBox::activated, this, [this](int i) { ComboBox20Click(i); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    // The second tab holds the rotation, so it is brought up to date each time that tab comes to
    // the front.
    if (i == 1) RefreshRotation();
  });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

void TFproDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Show events can come again, for instance when a window is restored. Once ApplySuppressed has
  // been cleared, they no longer refill the controls over what the user has set.
  if (ApplySuppressed) FormShow();
}

// Marks one property as changed and applies it straight away. Any value the property needs must be
// stored beforehand. With resetSurface the work goes to the surface the dialog was opened for;
// without it the current surface stays as it is.
void TFproDlg::Flag(int n, bool resetSurface) {
  if (resetSurface) sheets::CurrentSurface() = FormatSurface;
  // 0 line colour, 1 line kind, 2 line width, 3 fill colour, 4 rotation, 5 bold, 6 italic, 7 face,
  // 8 text colour entry, 9 fill on or off, 10 shadow, 11 size, 12 arrow kind, 13 head shape, 14
  // pattern on, 15 free text colour, 16 pattern off, 17 line pitch, 18 character pitch, 19
  // circumference.
  ChangeFlags[static_cast<size_t>(n)] = true;
  OkButtonClick();
}

// Shows the colour behind a list entry: 0 to 15 are the basic colours, 16 to 23 the pens, so entry
// 18 reads ExPEN[2]. Other values, such as -1 for no choice, leave the swatch as it was.
void TFproDlg::SetLineColourEntry(int entry) {
  if (entry >= 0 && entry <= 15) Shape2->SetColour(BasicSwatchColour(entry));
  else if (entry >= 16 && entry <= 23) Shape2->SetColour(app::Environment.ExPEN[static_cast<size_t>(entry - 16)]);
}

// Works like the line colour, but pens come from ExMPEN, the text pens, instead of ExPEN.
void TFproDlg::SetTextColourEntry(int entry) {
  if (entry >= 0 && entry <= 15) Shape3->SetColour(BasicSwatchColour(entry));
  else if (entry >= 16 && entry <= 23) Shape3->SetColour(app::Environment.ExMPEN[static_cast<size_t>(entry - 16)]);
}

void TFproDlg::LineColourSwatch() {
  if (ApplySuppressed) return;
  sheets::CurrentSurface() = FormatSurface;
  int32_t colour = 0;
  // The chooser starts from the colour of the element if exactly one is selected, otherwise from
  // the colour the selection has in common. A negative common colour means there is none, and the
  // start is then black.
  if (const freedata::FreeDataElement* e = LastEl(FormatSurface); e && One()) colour = e->Word(9);
  else if (CommonLineColour >= 0) colour = CommonLineColour;
  if (ChooseColour(colour)) {
    Shape2->SetColour(colour);
    {
      // Without the blocker the list handler would paint the swatch with the colour of entry 7 and
      // apply that entry in place of the chosen colour.
      const QSignalBlocker b(ComboBox1);
      ComboBox1->setCurrentIndex(7);
    }
    // Sent directly as a colour value. Raising flag 0 would send the index of the list instead.
    exchange::SetSelectionLineColor(colour, true);
  }
  OkButtonClick();
}

void TFproDlg::FillColourSwatch() {
  if (ApplySuppressed) return;
  sheets::CurrentSurface() = FormatSurface;
  int32_t colour = CommonFillColour >= 0 ? CommonFillColour : 0xFFFFFF;
  // Cancelling raises no flag, so the call does not apply a fill colour and still repaints the
  // surface.
  if (!ChooseColour(colour)) return OkButtonClick();
  // The swatch is more than display: OkButtonClick reads the fill colour back from it, so it must
  // be set before the flag is applied.
  Shape1->SetColour(colour);
  ChangeFlags[3] = true;
  OkButtonClick();
}

void TFproDlg::TextColourSwatch() {
  if (ApplySuppressed) return;
  sheets::CurrentSurface() = FormatSurface;
  int32_t colour = CommonTextColour >= 0 ? CommonTextColour : 0;
  if (!ChooseColour(colour)) return OkButtonClick();
  Shape3->SetColour(colour);
  text::FontAttributeValues.color = colour;
  // Flag 15 marks a free colour, flag 8 an entry of the list. Both use the same field, so the flag
  // is what tells them apart when the colour is applied.
  ChangeFlags[15] = true;
  OkButtonClick();
}

// Handles the three editable arrow lists: 7 is the length, 8 the angle, and any other number the
// balloon radius. The values go to the selection directly and to freeinput::Input, where they
// stay, unlike arrow kind and shape.
void TFproDlg::ArrowListChange(int which) {
  if (ApplySuppressed) return;
  QComboBox* box = which == 7 ? ComboBox7 : which == 8 ? ComboBox8 : ComboBox9;
  // A text that is no whole number counts as 0.
  const int typed = Whole(box->currentText()).value_or(0);
  // Typed values are brought into range before they are scaled.
  if (which == 7) {
    const int v = std::clamp(typed, 0, 300);
    // Stored lengths are twelve times the typed ones: 40 becomes 40 * 60 / 5 = 480, and the limit
    // of 300 becomes 3600. Multiplying first keeps the integer division exact.
    freeinput::Input.ArrowLength = v * 60 / 5;
    if (typed > 300) {
      // Correcting the text would otherwise emit currentTextChanged and enter this method a second
      // time.
      const QSignalBlocker b(box);
      box->setEditText(QStringLiteral("300"));
    }
    // Taken after the correction, so typing 500 leaves "300" as the remembered text.
    ArrowLengthText = box->currentText();
    freeinput::ApplyArrowLength(freeinput::Input.ArrowLength);
  } else if (which == 8) {
    const int v = std::clamp(typed, 0, 90);
    // Angles are kept as typed, without the factor used for lengths; 120 is brought down to 90.
    freeinput::Input.ArrowAngle = v;
    if (typed > 90) {
      const QSignalBlocker b(box);
      box->setEditText(QStringLiteral("90"));
    }
    ArrowAngleText = box->currentText();
    freeinput::ApplyArrowAngle(freeinput::Input.ArrowAngle);
  } else {
    // The limit is applied before scaling, which keeps the product small: 50 gives 600 and the
    // maximum of 8000 gives 96000.
    freeinput::Input.BalloonRadius = std::clamp(typed, 0, 8000) * 60 / 5;
    BalloonRadiusText = box->currentText();
    freeinput::ApplyBalloonRadius(freeinput::Input.BalloonRadius);
  }
  OkButtonClick();
}

void TFproDlg::EnableArrowLists(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox10, ComboBox11, ComboBox7, ComboBox8, ComboBox9, Label16,
                                                    Label17, LabelLength, LabelAngle, LabelRadius,
                                                    findChild<QLabel*>(QStringLiteral("ShapeLabel"))})
    if (w) w->setEnabled(on);
  // Switching on does not bring the box back, since whether it belongs there depends on the arrow
  // kind.
  if (!on) KuromaruCheck->hide();
}

// The caption of Label16 is the only record of the mode. The text compared here and the one set in
// SetCircumferenceMode must stay identical, or the dialog will take circles for lines.
bool TFproDlg::CircumferenceMode() const { return Label16->text() == U("円周"); }

void TFproDlg::FillArrowKinds(bool circumference) {
  // Emptying and refilling emits index changes, which would run ComboBox10Change and apply an
  // arrow kind nobody chose.
  const QSignalBlocker b(ComboBox10);
  ComboBox10->clear();
  const int n = circumference ? 7 : 5;
  for (int i = 0; i < n; ++i) ComboBox10->addItem(QIcon(circumference ? EdgePicture(i) : ArrowPicture(i)), QString());
  // Leaves the list without a choice; the first added item would otherwise be selected and look
  // like the value of the selection.
  ComboBox10->setCurrentIndex(-1);
}

// Switches the lower part of the first tab between arrow settings for lines and edge settings for
// circles. ComboBox10 serves both, so its captions and pictures change along with its meaning, and
// its choice is lost on each switch.
void TFproDlg::SetCircumferenceMode(bool on) {
  QWidget* shapeLabel = findChild<QLabel*>(QStringLiteral("ShapeLabel"));
  if (on) {
    for (QWidget* w : std::initializer_list<QWidget*>{shapeLabel, ComboBox11, LabelLength, ComboBox7, LabelAngle,
                                                      ComboBox8, LabelRadius, ComboBox9, KuromaruCheck})
      w->hide();
    // The list may have been disabled together with the arrow lists, but in this mode it has to be
    // usable.
    ComboBox10->setEnabled(true);
    Label16->setText(U("円周"));
    Label17->setText(U("形状"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelHeight, SpinEdit1, LabelCount, SpinEdit2}) w->show();
    FillArrowKinds(true);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox7, Label1, ComboBox17, Label32, ComboBox19, Label31,
                                                      ComboBox18})
      w->show();
    CheckBox7->setText(U("中心線付加"));
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{shapeLabel, ComboBox11, LabelLength, ComboBox7, LabelAngle,
                                                      ComboBox8, LabelRadius, ComboBox9})
      w->show();
    // ComboBox10Change enables the radius list and shows this box under the same condition, so the
    // state of the list tells whether the box should be seen.
    KuromaruCheck->setVisible(ComboBox9->isEnabled());
    Label16->setText(U("矢印"));
    Label17->setText(U("種類"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelHeight, SpinEdit1, LabelCount, SpinEdit2}) w->hide();
    FillArrowKinds(false);
  }
}

// The same list picks an arrow kind or a circumference shape, depending on the mode. The flag
// raised, 12 or 19, decides which of the two OkButtonClick applies. Controls without use for the
// chosen kind are disabled.
void TFproDlg::ComboBox10Change() {
  if (ApplySuppressed) return;
  const int i = ComboBox10->currentIndex();
  if (!CircumferenceMode()) {
    ChangeFlags[12] = true;
    ComboBox11->setEnabled(i > 0);
    ComboBox7->setEnabled(i > 0);
    ComboBox8->setEnabled(i > 0);
    // Only kind 4 uses a balloon radius. For kinds 1 to 3 the head shape, length and angle stay
    // usable, and for kind 0 or no choice all of them are off.
    ComboBox9->setEnabled(i == 4);
    KuromaruCheck->setVisible(i == 4);
  } else {
    ChangeFlags[19] = true;
    // Shapes 5 and 6 take no height, only a count, and entry 0 takes neither.
    SpinEdit1->setEnabled(i > 0 && i != 5 && i != 6);
    SpinEdit2->setEnabled(i > 0);
    if (i > 0) {
      // The line kind list falls back to its first entry. The blocker keeps its handler from
      // raising flag 1 and from moving the focus.
      const QSignalBlocker b(ComboBox2);
      ComboBox2->setCurrentIndex(0);
    }
  }
  OkButtonClick();
}

// Applies the marked properties to the selection, clears the marks and repaints. Unmarked ones are
// not sent, so a selection with mixed values keeps them where the user changed nothing. It may be
// called without any mark, which comes down to the repaint unless a line kind is pending.
void TFproDlg::OkButtonClick() {
  if (ApplySuppressed) return;
  auto& f = ChangeFlags;
  auto font = [](int a) { text::ApplyFontAttributeToSelection(a); };
  const int s = sheets::CurrentSurface();
  if (f[9]) exchange::SetSelectionFillMode(FillModeValue);
  // An index of -1 means the list shows no value, so there is nothing to apply even if the flag is
  // up.
  if (f[0] && ComboBox1->currentIndex() >= 0) exchange::SetSelectionLineColor(ComboBox1->currentIndex());
  // LineKindPending lets the line kind go out without its flag. It is cleared below even if the
  // list had no choice, so it counts for one call.
  if ((f[1] || LineKindPending) && ComboBox2->currentIndex() >= 0)
    exchange::SetSelectionLineStyle(ComboBox2->currentIndex());
  LineKindPending = false;
  if (f[2] && ComboBox3->currentIndex() >= 0) exchange::SetSelectionLineWidth(ComboBox3->currentIndex() + 1);
  if (f[3]) exchange::SetSelectionFillColor(Shape1->Colour());
  // The surface is used as an index just below, hence the check for 1 to 4.
  if (f[4] && s >= 1 && s <= 4) {
    if (const std::optional<int> angle = Whole(Edit1->text())) {
      int& surfaceAngle = text::Editor.SurfaceTextAngle[static_cast<size_t>(s)];
      // The angle is put in place of the surface's own only while it is applied and then restored,
      // so rotating a selection does not change the angle the surface had before. Without a valid
      // number the rotation is left alone.
      const int saved = surfaceAngle;
      surfaceAngle = *angle;
      text::FormatDialogAngleText = std::to_string(*angle);
      font(text::FontAttrRotation);
      surfaceAngle = saved;
    }
  }
  // The field is shared with the font window, so it is set back to 0 after use and a value chosen
  // here does not linger.
  if (f[5]) font(text::FontAttrBold), text::FontAttributeValues.bold = 0;
  if (f[6]) font(text::FontAttrItalic), text::FontAttributeValues.italic = 0;
  if (f[7]) {
    std::string face;
    sjis::FromUnicode(ComboBox5->currentText(), face);
    text::ApplyFontNameToSelection(face);
  }
  if (f[8]) font(text::FontAttrColor);
  if (f[14]) font(text::FontAttrPatternOn);
  if (f[16]) font(text::FontAttrPatternOff);
  if (f[15]) font(text::FontAttrAnyColor);
  if (f[17]) font(text::FontAttrLinePitch);
  if (f[18]) font(text::FontAttrCharPitch);
  if (f[11]) font(text::FontAttrSize);
  if (f[10])
    exchange::SetElementShadow(ShadowOn, ShadowReverse, TrackBar1->value(), TrackBar2->value(), TrackBar3->value(),
                               TrackBar4->value());
  if (f[12]) {
    // Kind and shape are lent to the input state for the call and put back afterwards, so
    // formatting existing elements leaves the settings of the input state unchanged. A list
    // without a choice counts as 0.
    const int kind = freeinput::Input.ArrowKind, shape = freeinput::Input.ArrowShape;
    freeinput::Input.ArrowKind = std::max(0, ComboBox10->currentIndex());
    freeinput::Input.ArrowShape = std::max(0, ComboBox11->currentIndex());
    freeinput::ApplyArrowStyle(0, std::max(0, ComboBox10->currentIndex()));
    freeinput::Input.ArrowKind = kind;
    freeinput::Input.ArrowShape = shape;
  }
  if (f[13]) {
    const int shape = freeinput::Input.ArrowShape;
    // The remembered shape is set along with the borrowed one and is not restored with it, so it
    // survives this dialog.
    freeinput::Input.ArrowShape = RememberedArrowShape = std::max(0, ComboBox11->currentIndex());
    freeinput::ApplyArrowStyle(1, freeinput::Input.ArrowShape);
    freeinput::Input.ArrowShape = shape;
  }
  if (f[19]) {
    // Entry 0 removes the edge by sending zeros whatever the spin boxes show. With no choice,
    // index -1, neither branch runs and the edge stays.
    if (ComboBox10->currentIndex() > 0)
      exchange::SetSelectionCircleEdge(ComboBox10->currentIndex(), SpinEdit1->value(), SpinEdit2->value());
    else if (ComboBox10->currentIndex() == 0)
      exchange::SetSelectionCircleEdge(0, 0, 0);
  }
  // Without this the next change would apply all the earlier ones again, possibly to values the
  // user has altered since.
  f.fill(false);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  freeedit::SelectionBox(FormatSurface, x1, y1, x2, y2);
  // The surface is repainted with tool code 0, and the active tool is put back right after, so the
  // user goes on with the same tool.
  const int tool = freeinput::FreeToolCode;
  freeinput::FreeToolCode = 0;
  sheets::RepaintSurface(FormatSurface);
  freeinput::FreeToolCode = tool;
}

// --- Opening ---

TFproDlg* FormatDialog() { return g_dialog; }

// Opens the dialog and returns only when it has been closed. The pointer is stored first, so that
// FormatDialog finds the dialog while exec is running.
void ShowFormatDialog() {
  auto* d = new TFproDlg;
  g_dialog = d;
  // The dialog deletes itself on closing, so d must not be used after this call.
  d->exec();
  Focus();
}

}  // namespace textui
