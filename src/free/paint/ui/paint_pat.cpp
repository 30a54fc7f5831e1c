/*
 * Builds and runs the dialog that edits the shared Pattern settings for hatches, colours, spacing
 * and frame. The constructor makes the widgets once at fixed pixel positions; FormShow then loads
 * the current values each time the form is shown. A click or confirmed entry writes one setting
 * and goes through Apply to the selected element, which quiet_ blocks while FormShow fills the
 * controls. The image pattern swaps the colour panels for arrows that shift the picture, repeated
 * by a timer. Closing runs FormClose, and the free functions at the end draw a sample or open the
 * form.
 */
#include "free/paint/ui/paint_pat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "model/free_edit_state.h"
#include "free/paint/hatch_painter.h"
#include "free/paint/pattern_apply.h"
#include "free/paint/pattern_settings.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/ui/hint_timing.h"

namespace freepaint {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The sixteen colours of both colour panels: RGB, the pattern-colour
// button, the background button, row and left of both.
struct Swatch {
  // The two button fields are indexes into the form's SpeedButton array; row is 1 or 2, and left
  // is a pixel offset within the panel.
  int r, g, b, patternButton, backButton, row, left;
};
// The background number is not simply the pattern number plus 16: yellow has 29 and 46, green 30
// and 45. Look the number up here instead of computing it.
constexpr Swatch kSwatches[16] = {
    {0, 0, 0, 26, 42, 1, 4},         {128, 128, 128, 27, 43, 1, 22}, {255, 0, 0, 28, 44, 1, 40},
    {255, 255, 0, 29, 46, 1, 58},    {0, 255, 0, 30, 45, 1, 76},     {0, 255, 255, 31, 47, 1, 94},
    {0, 0, 255, 32, 48, 1, 112},     {255, 0, 255, 33, 49, 1, 130},  {255, 255, 255, 41, 57, 2, 4},
    {192, 192, 192, 40, 56, 2, 22},  {128, 0, 0, 39, 55, 2, 40},     {128, 128, 0, 38, 54, 2, 58},
    {0, 128, 0, 37, 53, 2, 76},      {64, 128, 128, 36, 52, 2, 94},  {0, 0, 128, 35, 51, 2, 112},
    {128, 0, 128, 34, 50, 2, 130}};
// Red is the lowest byte, so yellow is 255 + 256 * 255 = 65535. PressButtons compares this code
// with the stored colours to find the swatch to press.
int32_t Code(const Swatch& w) { return w.r + 256 * w.g + 65536 * w.b; }

// Pattern buttons by column and row; 0 the image button.
constexpr int kPatternGrid[5][5] = {
    {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}, {21, 22, 24, 23, 25}};

// The mask drops whatever the resolved code holds above its 24 colour bits.
gdi::ColorRef Rgb(int32_t code) { return static_cast<gdi::ColorRef>(parts::ResolveColorCode(code)) & 0xFFFFFFu; }

// A pattern button's face: the motif on the sample device.
QIcon PatternIcon(int pattern) {
  gdi::ImageCanvas c(26, 26, 0xFFFFFF);
  // The sample canvas is a global pointer, here aimed at a local image. It must be put back before
  // returning, or it would point at a destroyed canvas.
  gdi::Canvas* kept = PatternSampleCanvas;
  PatternSampleCanvas = &c;
  // The icons are drawn with colour 0 whatever the user has chosen, so the live setting is
  // borrowed and given back after painting.
  const int32_t keptColour = Pattern.PatternColor;
  Pattern.PatternColor = 0;
  c.SetPenColor(0);
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  if (pattern == 1) c.SetPenColor(0x808080);
  PaintHatchPattern(0, 21, pattern, 4, 1, 0, 0, 0, 26, 26);
  Pattern.PatternColor = keptColour;
  PatternSampleCanvas = kept;
  // The pixmap holds its own copy of the pixels, so the icon outlives the local canvas.
  return QIcon(QPixmap::fromImage(c.Image()));
}

// Without a focus policy, a click leaves the keyboard focus where it was, so pressing a button
// does not by itself confirm text half typed in a combo box.
QToolButton* Button(QWidget* parent, int x, int y, int w, int h) {
  auto* b = new QToolButton(parent);
  b->setGeometry(x, y, w, h);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRaise(false);
  return b;
}

// The box shows a text; the list follows it, so that leaving the box does
// not count as choosing that entry again.
void ShowText(QComboBox* box, const QString& text) {
  // A text that is not in the list leaves the index alone and only changes the edit field: spacing
  // 52 lies between the entries 50 and 55. Neither call emits activated, and setting the text
  // clears the modified flag, so showing a value does not run the change handlers.
  const int i = box->findText(text);
  if (i >= 0) box->setCurrentIndex(i);
  box->setEditText(text);
}
void SetComboText(QComboBox* box, int v) { ShowText(box, QString::number(v)); }

// The number a combo box holds; `fallback` when its text is empty or not a number.
int ComboValue(QComboBox* box, int fallback, const char* emptyText) {
  // An empty box is refilled with the default text, which is then parsed. Other unreadable text,
  // such as "12a" or a number too large for int, gives the fallback and is left in the box for the
  // caller to replace.
  QString t = box->currentText().trimmed();
  if (t.isEmpty()) {
    ShowText(box, U(emptyText));
    t = U(emptyText);
  }
  bool ok = false;
  const int v = t.toInt(&ok);
  return ok ? v : fallback;
}

// The QPointer turns null when the form is destroyed, for instance together with its parent, so
// the next modeless opening can tell that it needs a new form.
QPointer<TPaintPat>& Modeless() {
  static QPointer<TPaintPat> form;
  return form;
}

}  // namespace

// One set of callbacks shared by all instances of the form. The code here tests an entry before
// calling it, so an unset one is skipped.
TPaintPat::Services& TPaintPat::Service() {
  static Services s;
  return s;
}

// Initial states are set with setChecked, which does not emit clicked, and the frame buttons are
// checked before their toggled signal is connected. Building the form therefore applies nothing to
// the selection. Keep that order when adding controls.
TPaintPat::TPaintPat(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PaintPat"));
  setWindowTitle(U("パターン設定"));
  // The modal functions keep the form on the stack and the modeless one reuses it after closing,
  // so closing must not delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Panel 1: the pattern buttons.
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(2, 2, 154, 154);
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 5; ++row) {
      // The first index is the column, so the last column reads 21, 22, 24, 23, 25 from top to
      // bottom.
      const int n = kPatternGrid[col][row];
      QToolButton* b = Button(Panel1, 2 + 30 * col, 2 + 30 * row, 30, 30);
      b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
      b->setCheckable(true);
      // Auto-exclusive buttons form a group with their siblings under the same parent. Giving each
      // panel its own buttons is what keeps pattern, pattern colour and background colour as three
      // separate choices.
      b->setAutoExclusive(true);
      SpeedButton[static_cast<size_t>(n)] = b;
      // The image button needs a file before it can apply, so it has its own handler and skips the
      // icon and the common connection below.
      if (n == 25) {
        b->setText(U("画像"));
        plat::SetControlHint(b, U("指定した画像で塗りつぶし・タイリング"));
        connect(b, &QToolButton::clicked, this, [this] { SpeedButton25Click(); });
        continue;
      }
      b->setIcon(PatternIcon(n));
      b->setIconSize(QSize(26, 26));
      // Number 23 keeps its place and icon but cannot be chosen; PressButtons leaves it out as
      // well.
      if (n == 23) {
        b->setEnabled(false);
        continue;
      }
      if (n == 1) plat::SetControlHint(b, U("下地の色で塗りつぶします。枠色はパターン色になります"));
      if (n == 6) plat::SetControlHint(b, U("点、線幅2以上は円形塗りつぶしになる"));
      if (n == 16) plat::SetControlHint(b, U("うろこ"));
      if (n == 24) plat::SetControlHint(b, U("２重斜線"));
      connect(b, &QToolButton::clicked, this, [this, n] {
        Pattern.PatternNumber = n;
        Apply();
      });
    }
  SpeedButton[10]->setChecked(true);
  // Panels 2 and 3: pattern colour and background colour.
  auto colourPanel = [this](const char* name, int top, const char* caption, bool back) {
    auto* p = new QWidget(this);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(2, top, 154, 56);
    auto* l = new QLabel(U(caption), p);
    l->setGeometry(4, 0, 60, 18);
    if (!back) plat::SetControlHint(l, U("枠もパターン色と同じです。"));
    for (const Swatch& w : kSwatches) {
      const int n = back ? w.backButton : w.patternButton;
      // The rows start 17 pixels apart while the buttons are 18 high, so the second row overlaps
      // the first by one pixel.
      QToolButton* b = Button(p, w.left, w.row == 1 ? 19 : 36, 18, 18);
      b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
      b->setCheckable(true);
      b->setAutoExclusive(true);
      b->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:1px solid gray}"
                                      "QToolButton:checked{border:2px solid black}")
                           .arg(QColor(w.r, w.g, w.b).name()));
      SpeedButton[static_cast<size_t>(n)] = b;
      const int32_t code = Code(w);
      connect(b, &QToolButton::clicked, this, [this, back, code] {
        (back ? Pattern.PatternBackColor : Pattern.PatternColor) = code;
        Apply();
      });
    }
    return p;
  };
  Panel2 = colourPanel("Panel2", 158, "パターン色", false);
  Panel3 = colourPanel("Panel3", 216, "下地の色", true);
  // The free-colour button writes the setting only when the chooser returns true; `chosen` starts
  // with the present value in case the chooser leaves it untouched.
  auto other = [this](QWidget* panel, int n, int left, const char* caption, bool back) {
    QToolButton* b = Button(panel, left, 0, 46, 18);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
    b->setText(U(caption));
    b->setCheckable(true);
    b->setAutoExclusive(true);
    SpeedButton[static_cast<size_t>(n)] = b;
    connect(b, &QToolButton::clicked, this, [this, back] {
      int32_t& v = back ? Pattern.PatternBackColor : Pattern.PatternColor;
      int32_t chosen = v;
      // The no-colour marker is not a colour to show in a chooser, so white is offered as the
      // starting point.
      const int32_t initial = v == kNoBackColor ? 0xFFFFFF : v;
      if (Service().ChooseColor && Service().ChooseColor(initial, &chosen)) v = chosen;
      Apply();
    });
    return b;
  };
  other(Panel2, 62, 102, "任意色", false);
  QToolButton* none = Button(Panel3, 62, 0, 38, 18);
  none->setObjectName(QStringLiteral("SpeedButton59"));
  none->setText(U("無地"));
  plat::SetControlHint(none, U("透明"));
  none->setCheckable(true);
  none->setAutoExclusive(true);
  SpeedButton[59] = none;
  connect(none, &QToolButton::clicked, this, [this] {
    Pattern.PatternBackColor = kNoBackColor;
    Apply();
  });
  other(Panel3, 61, 102, "任意色", true);
  // Starting state only: FormShow calls PressButtons, which sets the buttons again from the
  // current settings.
  SpeedButton[26]->setChecked(true);
  SpeedButton[59]->setChecked(true);
  // Panel 5: spacing, width, rotation.
  Panel5 = new QWidget(this);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  Panel5->setGeometry(2, 274, 154, 66);
  auto combo = [this](const char* name, const char* caption, const char* hint, int top, const QStringList& items,
                      const char* text) {
    auto* l = new QLabel(U(caption), Panel5);
    l->setGeometry(2, top, 80, 21);
    plat::SetControlHint(l, U(hint));
    auto* c = new QComboBox(Panel5);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    ShowText(c, U(text));
    c->setGeometry(84, top, 66, 21);
    return c;
  };
  // The list holds 5, then 10 to 50 by ones, 55 to 95 by fives, and 99. The box is editable, so
  // values between these can be typed and are limited by ClampSpacing.
  QStringList spacing{QStringLiteral("5")};
  for (int v = 10; v <= 50; ++v) spacing << QString::number(v);
  for (int v = 55; v <= 95; v += 5) spacing << QString::number(v);
  spacing << QStringLiteral("99");
  QStringList widths, angles;
  for (int v = 1; v <= 20; ++v) widths << QString::number(v);
  for (int v = -90; v <= 90; ++v) angles << QString::number(v);
  ComboBox1 = combo("ComboBox1", "パターン間隔", "|１００が１BLOCKの幅になります。", 0, spacing, "20");
  ComboBox2 = combo("ComboBox2", "パターン線幅", "|１００が１BLOCKの幅になります。", 22, widths, "1");
  ComboBox3 = combo("ComboBox3", "パターン回転", "PDFには反映しない", 44, angles, "0");
  auto changes = [this](QComboBox* c, void (TPaintPat::*f)()) {
    // The activated signal comes only from the user's choice, so a handler may rewrite its own box
    // without being called again.
    connect(c, &QComboBox::activated, this, [this, f] { (this->*f)(); });
    // Typed text counts once it is confirmed; leaving the box unchanged does nothing.
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c, f] {
      if (!c->lineEdit()->isModified()) return;
      // Cleared before the handler runs, because ComboBox3Change does not rewrite its text. A flag
      // left set would apply the same value again when the box next loses focus.
      c->lineEdit()->setModified(false);
      (this->*f)();
    });
  };
  changes(ComboBox1, &TPaintPat::ComboBox1Change);
  changes(ComboBox2, &TPaintPat::ComboBox2Change);
  changes(ComboBox3, &TPaintPat::ComboBox3Change);
  // Panel 4: the frame.
  Panel4 = new QWidget(this);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  Panel4->setGeometry(2, 340, 154, 20);
  (new QLabel(U("枠を"), Panel4))->setGeometry(2, 0, 30, 20);
  RadioButton1 = new QRadioButton(U("描く"), Panel4);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setGeometry(34, 0, 56, 20);
  RadioButton2 = new QRadioButton(U("描かない"), Panel4);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton2->setGeometry(88, 0, 66, 20);
  RadioButton1->setChecked(true);
  // Applied on the press, and once more when the press checks the button.
  for (QRadioButton* r : {RadioButton1, RadioButton2}) {
    const int frame = r == RadioButton1 ? 1 : 0;
    // A press on the button that is already checked toggles nothing, so this connection is the one
    // that applies it again.
    connect(r, &QRadioButton::pressed, this, [this, frame] {
      Pattern.PatternFrame = frame;
      Apply();
    });
    connect(r, &QRadioButton::toggled, this, [this, frame](bool on) {
      // Changing the choice toggles both buttons; only the one going on may write its value.
      if (!on) return;
      Pattern.PatternFrame = frame;
      Apply();
    });
  }
  // The closing of curves.
  CheckBox2 = new QCheckBox(U("始終を閉じる"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  plat::SetControlHint(CheckBox2, U("始点と終点を閉じる"));
  CheckBox2->setGeometry(2, 358, 78, 20);
  CheckBox3 = new QCheckBox(U("矢印で閉じる"), this);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  plat::SetControlHint(CheckBox3, U("始点と終点を矢印で閉じる"));
  CheckBox3->setGeometry(80, 358, 80, 20);
  CheckBox2->hide();
  CheckBox3->hide();
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
  // The right-hand column: the image origin, out of view until the image layout.
  Label6 = new QLabel(U("画像フェースの変更"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  plat::SetControlHint(Label6, U("BMPの原点を移動"));
  Label6->setGeometry(190, 164, 110, 18);
  // Qt sends pressed, released and clicked in that order. The press moves the image and starts the
  // repeat, the release stops it, and the click moves once more and redraws the fill.
  auto nudge = [this](const char* name, const char* arrow, int left, int top, int direction) {
    QToolButton* b = Button(this, left, top, 30, 26);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(U(arrow));
    connect(b, &QToolButton::pressed, this, [this, direction] { NudgeDown(direction); });
    connect(b, &QToolButton::released, this, [this] { NudgeUp(); });
    connect(b, &QToolButton::clicked, this, [this, direction] { NudgeClick(direction); });
    return b;
  };
  UpBtn = nudge("UpBtn", "↑", 224, 186, 1);
  DownBtn = nudge("DownBtn", "↓", 224, 242, 2);
  LeftBtn = nudge("LeftBtn", "←", 194, 214, 3);
  RightBtn = nudge("RightBtn", "→", 254, 214, 4);
  RadioGroup1 = new QGroupBox(U("移動量"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(165, 272, 150, 80);
  // The step buttons are children of the form and not of the group box, so ImageLayout and
  // LeaveImageLayout have to move and show them separately.
  auto step = [this](const char* name, const char* caption, int top, int n) {
    auto* r = new QRadioButton(U(caption), this);
    r->setObjectName(QString::fromLatin1(name));
    r->setGeometry(173, top, 140, 20);
    connect(r, &QRadioButton::clicked, this, [n] { PaintPat.NudgeStep = n; });
    return r;
  };
  RadioButton3 = step("RadioButton3", "小（１ピクセル)", 290, 1);
  RadioButton4 = step("RadioButton4", "中（５ピクセル)", 310, 5);
  RadioButton5 = step("RadioButton5", "大（１０ピクセル)", 330, 10);
  RadioButton3->setChecked(true);
  CheckBox1 = new QCheckBox(U("キャノン系プリンタを使う"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  plat::SetControlHint(CheckBox1, U("閉領域のBMPの印刷が速くなります"));
  CheckBox1->setGeometry(173, 356, 140, 20);
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { app::Environment.KA[16] = CheckBox1->isChecked() ? 1 : 0; });
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, RadioButton3, RadioButton4, RadioButton5, CheckBox1})
    w->hide();
  // Close; the hidden "OK" applies.
  QToolButton* close = Button(this, 90, 377, 66, 18);
  close->setObjectName(QStringLiteral("SpeedButton58"));
  close->setText(U("閉じる"));
  SpeedButton[58] = close;
  // The overridden done() runs FormClose, so this button shares its clean-up with Escape, which
  // QDialog also sends through done().
  connect(close, &QToolButton::clicked, this, [this] {
    hide();
    done(QDialog::Rejected);
  });
  QToolButton* ok = Button(this, 0, 0, 10, 10);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setText(QStringLiteral("OK"));
  ok->hide();
  connect(ok, &QToolButton::clicked, this, [this] { Apply(); });
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // The width of 161 is what keeps the column at x = 165 and beyond out of sight until ImageLayout
  // moves it left.
  setFixedSize(161, 396);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Hints go to the service callback and the event ends here instead of reaching a parent's status
// bar. An empty tip is passed on too, which lets the receiver clear the old text.
bool TPaintPat::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    if (Service().ShowHint) Service().ShowHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

void TPaintPat::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// Reloads the form from the current settings. It can run repeatedly on one form, from showEvent or
// directly from ShowPatternDialogModeless, so it has to undo whatever the last showing left
// behind.
void TPaintPat::FormShow() {
  // Checking a frame button below emits toggled, which calls Apply. The flag stops that from
  // writing to the selection, and the destructor of `loud` clears it on every way out.
  quiet_ = true;
  struct Loud {
    bool& q;
    ~Loud() { q = false; }
  } loud{quiet_};
  setFixedSize(161, 396);
  Timer1->stop();
  // PrepareOpening is told whether the form was already open, so open_ may be set only after the
  // call.
  const OpeningView v = PrepareOpening(open_);
  open_ = true;
  SpeedButton[25]->setEnabled(v.imageButtonEnabled && !PatternPaletteMode);
  // The normal layout is restored first because the form may still be in the image layout from an
  // earlier element.
  LeaveImageLayout();
  if (v.imageLayout) ImageLayout(v.foundBySearch);
  // The boxes and the frame buttons show what is in force: the element's
  // values or the defaults, also on a form that showed other values before.
  if (v.fieldsTaken || v.defaultsLoaded) {
    SetComboText(ComboBox1, Pattern.PatternSpacing);
    SetComboText(ComboBox2, Pattern.PatternLineWidth);
    (Pattern.PatternFrame ? RadioButton1 : RadioButton2)->setChecked(true);
  }
  // The list runs from -90 to 90, so larger angles are shown as their equivalent half a turn back:
  // 135 appears as -45, while 90 stays 90. For a character element the box keeps its text.
  if (v.fieldsTaken && !v.characterElement)
    SetComboText(ComboBox3, Pattern.PatternRotation > 90 ? Pattern.PatternRotation - 180 : Pattern.PatternRotation);
  PressButtons();
  // A negative value leaves the box as it is; 0 hides it and 1 shows it. The arrow box below
  // follows the same rule.
  if (v.closeShown >= 0) {
    CheckBox2->setVisible(v.closeShown == 1);
    CheckBox2->setChecked(v.closeChecked);
  }
  if (v.arrowShown >= 0) {
    CheckBox3->setVisible(v.arrowShown == 1);
    CheckBox3->setChecked(v.arrowChecked);
  }
}

// Makes the pressed buttons match Pattern without emitting clicked, so nothing is applied.
void TPaintPat::PressButtons() {
  auto uncheckGroup = [](QToolButton* any) {
    if (!any) return;
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the property is
    // switched off around the change.
    any->setAutoExclusive(false);
    any->setChecked(false);
    any->setAutoExclusive(true);
  };
  const int n = Pattern.PatternNumber;
  // Released first because a number outside 1 to 25, or 23, presses no button afterwards; the old
  // one would otherwise stay down.
  for (int k = 1; k <= 25; ++k)
    if (SpeedButton[static_cast<size_t>(k)] && SpeedButton[static_cast<size_t>(k)]->isChecked())
      uncheckGroup(SpeedButton[static_cast<size_t>(k)]);
  if (n >= 1 && n <= 25 && n != 23) SpeedButton[static_cast<size_t>(n)]->setChecked(true);
  // The free-colour or plain button is the assumption, and a matching swatch replaces it: colour
  // 255 is red and presses 28, while a colour outside the table leaves 62 pressed.
  QToolButton* pattern = SpeedButton[62];
  QToolButton* back = Pattern.PatternBackColor == kNoBackColor ? SpeedButton[59] : SpeedButton[61];
  for (const Swatch& w : kSwatches) {
    if (Code(w) == Pattern.PatternColor) pattern = SpeedButton[static_cast<size_t>(w.patternButton)];
    if (Code(w) == Pattern.PatternBackColor) back = SpeedButton[static_cast<size_t>(w.backButton)];
  }
  pattern->setChecked(true);
  back->setChecked(true);
}

// Hides the colour, size and frame panels and moves the image controls into the visible width; the
// pattern buttons stay. Only x changes, so the heights set in the constructor still hold.
void TPaintPat::ImageLayout(bool found) {
  for (QWidget* w : {Panel2, Panel3, Panel4, Panel5}) w->hide();
  auto left = [](QWidget* w, int x) { w->move(x, w->y()); };
  left(Label6, 28);
  left(UpBtn, 62);
  left(DownBtn, 62);
  left(LeftBtn, 32);
  left(RightBtn, 92);
  left(RadioGroup1, 3);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5}) left(r, found ? 8 : 11);
  left(CheckBox1, 11);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, RadioButton3, RadioButton4, RadioButton5, CheckBox1})
    w->show();
  // The step buttons are siblings of the group box, so it goes to the bottom of the stacking order
  // to avoid covering them.
  RadioGroup1->lower();
  CheckBox1->setChecked(app::Environment.KA[16] == 1);
}

// The x positions repeat those of the constructor, so a control moved there must be moved here as
// well.
void TPaintPat::LeaveImageLayout() {
  for (QWidget* w : {Panel2, Panel3, Panel4, Panel5}) w->show();
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, RadioButton3, RadioButton4, RadioButton5, CheckBox1})
    w->hide();
  auto left = [](QWidget* w, int x) { w->move(x, w->y()); };
  left(Label6, 190);
  left(UpBtn, 224);
  left(DownBtn, 224);
  left(LeftBtn, 194);
  left(RightBtn, 254);
  left(RadioGroup1, 165);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5}) left(r, 173);
  left(CheckBox1, 173);
}

// The common way from a changed setting to the selected element. The outcome may also report that
// the image layout no longer applies, and the panels then come back.
void TPaintPat::Apply() {
  if (quiet_) return;
  const ApplyOutcome o = ApplyPatternToSelection();
  if (o.refused) plat::Beep();
  if (o.leftImageLayout) LeaveImageLayout();
}

void TPaintPat::SpeedButton25Click() {
  // Kept so that a cancelled or failed choice can return to the earlier pattern; the click itself
  // has already pressed the image button.
  const int remembered = Pattern.PatternNumber;
  const int s = sheets::Surfaces.CurrentSurface;
  const int e = freeedit::Edit.LastPickedElement;
  bool stored = false;
  // With a negative slot the user is not asked for a file, and the click ends like a cancelled
  // choice.
  if (FreeImageSlot(s) >= 0) {
    const QString path = Service().ChooseImageFile ? Service().ChooseImageFile() : QString();
    if (!path.isEmpty()) {
      QString reason;
      switch (StorePatternImage(s, e, path, &reason)) {
        case TileResult::Stored: stored = true; break;
        case TileResult::TooLarge:
          plat::MessageBox(U("扱えるビットマップの幅と高さは1000×1000ピクセル以下です。"));
          break;
        case TileResult::Unreadable:
          plat::MessageBox(U("この画像ファイルは読み込めない形式です。\r\n") + path);
          break;
        case TileResult::Damaged:
          plat::MessageBox(U("画像ファイルを読み込めません。\r\n") + QDir::toNativeSeparators(path) + U("\r\n") + reason,
                           plat::MbButtons::Ok, plat::MbIcon::Warning);
          break;
        case TileResult::CopyFailed:
          plat::MessageBox(U("画像ファイルを作業フォルダに複写できませんでした。\r\n") + path);
          break;
        // Remaining results show no message but still count as not stored.
        default: break;
      }
    }
  }
  if (!stored) {
    Pattern.PatternNumber = remembered;
    PressButtons();
    Apply();
    return;
  }
  Pattern.PatternNumber = 25;
  Apply();
  // This comes after Apply, since Apply may itself switch back to the normal layout.
  ImageLayout(false);
}

void TPaintPat::ComboBox1Change() {
  int v = ComboValue(ComboBox1, 20, "20");
  v = ClampSpacing(v);
  Pattern.PatternSpacing = v;
  // The limited value is written back, so the box shows what is really in force and not what was
  // typed.
  SetComboText(ComboBox1, v);
  Apply();
}

void TPaintPat::ComboBox2Change() {
  const int v = ClampLineWidth(ComboValue(ComboBox2, 1, "1"));
  Pattern.PatternLineWidth = v;
  SetComboText(ComboBox2, v);
  Apply();
}

void TPaintPat::ComboBox3Change() {
  // Only the setting gets the normalised angle; the box keeps the text as entered until FormShow
  // fills it again.
  Pattern.PatternRotation = NormaliseRotation(ComboValue(ComboBox3, 0, "0"));
  Apply();
}

void TPaintPat::NudgeDown(int direction) {
  // The timer's handler takes no argument, so the direction is left where Timer1Timer can read it.
  PaintPat.NudgeDirection = direction;
  NudgeRegionImage(direction);
  Timer1->start();
}

void TPaintPat::NudgeUp() { Timer1->stop(); }

void TPaintPat::NudgeClick(int direction) {
  NudgeRegionImage(direction);
  RefreshRegionFill();
}

void TPaintPat::Timer1Timer() {
  // A repeat redraws the fill only if the image was in fact moved, unlike NudgeClick, which
  // redraws regardless.
  if (NudgeRegionImage(PaintPat.NudgeDirection)) RefreshRegionFill();
}

void TPaintPat::CheckBox2Click() {
  // The arrow closing takes precedence: while its box is ticked, this one only records a wish.
  // Unticking the arrow box then reads it and sets mode 1 if ticked, 0 if not.
  if (CheckBox3->isChecked()) return;
  SetClosingMode(CheckBox2->isChecked() ? 1 : 0);
}

void TPaintPat::CheckBox3Click() {
  SetClosingMode(CheckBox3->isChecked() ? 2 : CheckBox2->isChecked() ? 1 : 0);
}

void TPaintPat::FormClose() {
  if (closing_) return;
  // Guards against entering again while the clean-up is still running.
  closing_ = true;
  Timer1->stop();
  // The mode decides whether the saved settings are put back, so it must be read before the next
  // line clears it.
  if (!PatternPaletteMode) Pattern = PaintPat.SavedPatternSettings;
  PatternPaletteMode = 0;
  open_ = false;
  closing_ = false;
}

void TPaintPat::done(int r) {
  FormClose();
  QDialog::done(r);
}

void TPaintPat::closeEvent(QCloseEvent* e) {
  FormClose();
  QDialog::closeEvent(e);
}

// Draws in three layers: a filled rectangle in the background colour, the hatch, then the frame on
// top.
QImage PatternSampleImage() {
  gdi::ImageCanvas c(50, 21, 0xFFFFFF);
  const PatternSettings& p = Pattern;
  c.SetBrushColor(p.PatternBackColor == kNoBackColor ? 0xFFFFFF : Rgb(p.PatternBackColor));
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.SetPenColor(Rgb(p.PatternColor));
  c.Rectangle(0, 0, 50, 21);
  c.SetPenColor(Rgb(p.PatternColor));
  gdi::Canvas* kept = PatternSampleCanvas;
  PatternSampleCanvas = &c;
  // Integer division scales the spacing to the small sample: 20 gives 4 and 99 gives 19.
  PaintHatchPattern(21, 21, p.PatternNumber, p.PatternSpacing / 5, 1, p.PatternRotation, 0, 0, 50, 21);
  PatternSampleCanvas = kept;
  // With a clear brush the last rectangle draws only its outline and leaves the hatch visible.
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.SetPenWidth(1);
  // The first rectangle already drew an edge in the pattern colour, so having no frame means
  // painting that edge white.
  c.SetPenColor(p.PatternFrame == 1 ? Rgb(p.PatternColor) : 0xFFFFFF);
  c.Rectangle(0, 0, 50, 21);
  return c.Image().copy();
}

void ShowPatternPalette(QWidget* parent) {
  // Set before the form is shown, because FormShow reads it to disable the image button.
  PatternPaletteMode = 1;
  TPaintPat f(parent);
  f.exec();
  PatternPaletteMode = 0;
  if (TPaintPat::Service().FocusSheet) TPaintPat::Service().FocusSheet();
}

void ShowPatternDialogModal(QWidget* parent) {
  TPaintPat f(parent);
  f.exec();
  if (TPaintPat::Service().FocusSheet) TPaintPat::Service().FocusSheet();
}

void ShowPatternDialogModeless(QWidget* parent) {
  QPointer<TPaintPat>& f = Modeless();
  if (!f) f = new TPaintPat(parent);
  // A visible form gets no show event from show(), so it is refreshed directly; a hidden one is
  // refreshed through showEvent.
  if (f->isVisible()) f->FormShow();
  f->show();
  f->raise();
}

}  // namespace freepaint
