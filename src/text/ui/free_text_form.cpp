/*
 * Runs the window where a free text on a sheet is typed and styled, and lends its boxes to the
 * header and footer editor as a font panel. FillForText loads the edited element or the defaults
 * into the controls. Handlers then put changes into text::Editor and call ApplyTextFormToElement,
 * which hands the form's values to the text module and shows the stored result again. While
 * filling_ is set, the controls are being loaded and must write nothing back; closing_ does the
 * same during done(). HeaderFooterTextMode diverts the changes to WriteHeaderFooterFont. Closing
 * goes through done(), which ends the edit and may start the next text.
 */
#include "text/ui/free_text_form.h"

#include "print/view/header_footer.h"
#include "sheets/main_window_hooks.h"
#include "free/sheet/sheet_repaint.h"
#include "free/render/element_render.h"
#include "model/free_edit_state.h"
#include "free/input/free_input.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/free_mode_state.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "parts/part_primitives.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/ui/hint_timing.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/font_codes.h"
#include "text/free_text.h"
#include "free/text_edit/text_editor.h"
#include "free/text_edit/text_splitting.h"

#include <QPointer>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace textui {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// A QPointer turns null when the form is destroyed, so CreateFreeTextForm then builds a new one
// and does not return a dangling pointer.
QPointer<TFreeTextForm> g_form;

int Surface() { return sheets::CurrentSurface(); }
// Index for the per-surface arrays of text::Editor. The clamp keeps it within 0 to 4 even for a
// surface outside that range: 7 gives 4, and -1 gives 0.
size_t Si() { return static_cast<size_t>(std::clamp(Surface(), 0, 4)); }

// Returns the element being edited on the current surface, or nullptr when the surface is not 1 to
// 4 or the index is zero, negative or unknown to the store. Callers must test the result.
freedata::FreeDataElement* Edited() {
  freedata::Store& st = freedata::FreeDataStore;
  const int s = Surface(), e = freeedit::Edit.EditedTextElement;
  if (s < 1 || s > 4 || e <= 0 || !st.ValidIndex(e)) return nullptr;
  return &st.At(s, e);
}

// The whole trimmed text must be an integer: " 12 " gives 12, while "", "-" and "12pt" give
// nullopt, so a caller can tell half-typed text from a real 0.
std::optional<int> Number(const QString& t) {
  bool ok = false;
  const int n = t.trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

QString Swatch(int32_t c) {
  return QStringLiteral("background-color: rgb(%1,%2,%3); border: 1px solid black;")
      .arg(gdi::RedOf(static_cast<gdi::ColorRef>(c)))
      .arg(gdi::GreenOf(static_cast<gdi::ColorRef>(c)))
      .arg(gdi::BlueOf(static_cast<gdi::ColorRef>(c)));
}

// Width ratio list: item -> ratio part.
constexpr int kRatioOfItem[15] = {7, 8, 9, 10, 11, 12, 13, 0, 16, 18, 20, 22, 24, 26, 28};

// Reverse of kRatioOfItem. 14 is not in the table but means the same as 0, so both give item 7. A
// ratio that the list does not offer, such as 15, gives -1, which must not be used as an index.
int ItemOfRatio(int r) {
  if (r == 0 || r == 14) return 7;
  for (int i = 0; i < 15; ++i)
    if (kRatioOfItem[i] == r) return i;
  return -1;
}

constexpr const char* kColourHints[16] = {"黒",   "青",   "赤",     "赤紫", "黄緑", "水色", "黄", "白",
                                          "灰色", "銀色", "茶色", "オリーブ", "緑", "青緑", "紺色", "紫"};
constexpr const char* kPenHints[8] = {"文字ペン色１", "文字ペン色２", "文字ペン色３", "文字ペン色",
                                      "文字ペン色５", "文字ペン色６", "文字ペン色７", "文字ペン色８"};
// Object names of the pen buttons by pen order. They are not consecutive, so they cannot be made
// from the index as those of the 16 colour buttons are.
constexpr const char* kPenNames[8] = {"SpeedButton17", "SpeedButton20", "SpeedButton21", "SpeedButton22",
                                      "SpeedButton25", "SpeedButton26", "SpeedButton27", "SpeedButton28"};

QToolButton* Tool(QWidget* parent, const char* name, const QString& caption, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  plat::SetControlHint(b, U(hint));
  b->setAutoRaise(true);
  return b;
}

QComboBox* Box(QWidget* parent, const char* name, const QStringList& items, const QString& text, const char* hint) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->addItems(items);
  // Set after the items, because the first item added to an empty combo box becomes current and
  // would replace the text.
  c->setEditText(text);
  plat::SetControlHint(c, U(hint));
  // Typed values are used but not added to the list when Enter is pressed.
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

// Both ends are included when the step reaches them: Range(12, 20, 2) gives 12, 14, 16, 18, 20.
QStringList Range(int from, int to, int step = 1) {
  QStringList l;
  for (int i = from; i <= to; i += step) l << QString::number(i);
  return l;
}

}  // namespace

TFreeTextForm* FreeTextForm() { return g_form; }

// Returns the existing form if there is one, so the process shares a single window together with
// its remembered size.
TFreeTextForm* CreateFreeTextForm() {
  if (!g_form) g_form = new TFreeTextForm;
  return g_form;
}

TFreeTextForm::TFreeTextForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FreeTextForm"));
  setWindowTitle(U("文字・文章の作成・編集"));
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(QFont(sjis::ToUnicode(sjis::FromUtf8("ＭＳ ゴシック"))));
  // The controls must exist before the form is filled. The size limits set after this are starting
  // values, which FillForText widens if the rows need more room.
  Build();
  setMinimumSize(392, 185);
  setMaximumSize(800, 500);
  resize(392, 185);
}

// Creates the controls first and connects most of their signals at the end, so the starting values
// set here do not reach the handlers that write to the edited text.
void TFreeTextForm::Build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);
  // Top panel: tools and boxes.
  auto* top = new QHBoxLayout;
  CutButton = Tool(this, "CutButton", U("切"), "切り取り|選択された文章を切り取りクリップボードに移します。");
  CopyButton = Tool(this, "CopyButton", U("写"), "コピー|選択された文章をクリップボードにコピーします。");
  PasteButton = Tool(this, "PasteButton", U("貼"), "貼り付け|クリップボードの文章をカーソル位置に挿入します。");
  PasteButton->setEnabled(false);
  SpeedButton19 = Tool(this, "SpeedButton19", U("分"),
                       "Free Modeの文字に分解|文章を文字に分解すれば１文字単位で大きさ、フォント、色、回転等の文字修飾が可能となります。");
  CheckBox4 = new QCheckBox(U("定幅にする"), this);
  CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
  FontComboBox = Box(this, "FontComboBox", {}, U("ＭＳ 明朝"), "");
  for (const std::string& n : text::FontTableNames()) FontComboBox->addItem(sjis::ToUnicode(n));
  // The box was made without items, so adding the first font name made that name current. The
  // starting face has to be set again.
  FontComboBox->setEditText(U("ＭＳ 明朝"));
  FontComboBox->setMinimumWidth(130);
  Label1 = new QLabel(QStringLiteral("SIZE"), this);
  // The list stops at 50, but the box is editable and NumberBoxChanged accepts sizes from 1 to
  // 200.
  SizeComboBox = Box(this, "SizeComboBox", Range(2, 30) + Range(32, 50, 2), QStringLiteral("10"),
                     "|１０でおよそ１BLOCKの１／２の高さ、幅になります。");
  Label3 = new QLabel(U("行間"), this);
  GPitchComboBox = Box(this, "GPitchComboBox", Range(-5, 10) + Range(12, 20, 2), QStringLiteral("3"),
                       "|０で密着、１０で文字サイズ分の行間隔");
  Label2 = new QLabel(U("文字間"), this);
  // The list starts at -5, while a typed value may go down to -10; see the limits in
  // NumberBoxChanged.
  MPitchComboBox = Box(this, "MPitchComboBox", Range(-5, 10), QStringLiteral("0"),
                       "|０で密着、１０で文字サイズ分の文字間隔");
  Label5 = new QLabel(U("縦横比"), this);
  ComboBoxEx1 = new QComboBox(this);
  ComboBoxEx1->setObjectName(QStringLiteral("ComboBoxEx1"));
  ComboBoxEx1->setToolTip(U("全角文字の縦横比を指定します"));
  for (int i = 0; i < 15; ++i) {
    // The stored 0 is shown as 14/14, or it would read 0%. Integer division drops the rest: 9
    // gives 900 / 14 = 64%.
    const int r = kRatioOfItem[i] == 0 ? 14 : kRatioOfItem[i];
    ComboBoxEx1->addItem(QStringLiteral("%1%").arg(r * 100 / 14));
  }
  ComboBoxEx1->setCurrentIndex(7);
  for (QWidget* w : std::initializer_list<QWidget*>{CutButton, CopyButton, PasteButton, SpeedButton19, FontComboBox,
                                                     Label1, SizeComboBox, Label3, GPitchComboBox, Label2,
                                                     MPitchComboBox, Label5, ComboBoxEx1, CheckBox4})
    top->addWidget(w);
  top->addStretch();
  root->addLayout(top);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mf(sjis::ToUnicode(sjis::FromUtf8("ＭＳ ゴシック")));
  mf.setPixelSize(15);
  Memo1->setFont(mf);
  Memo1->setStyleSheet(QStringLiteral("background: white;"));
  Memo1->installEventFilter(this);
  // Mouse presses in the text area arrive at the viewport and not at the edit itself, so both are
  // watched.
  Memo1->viewport()->installEventFilter(this);
  root->addWidget(Memo1, 1);

  // Bottom panel: colours, pens, angle, styles, commit buttons.
  auto* bottom = new QHBoxLayout;
  colourGroup_ = new QButtonGroup(this);
  // The 16 colours, the 8 pens and the hidden SpeedButton24 share one exclusive group, so pressing
  // one of them releases the one pressed before.
  colourGroup_->setExclusive(true);
  auto* colours = new QVBoxLayout;
  auto* row1 = new QHBoxLayout;
  auto* row2 = new QHBoxLayout;
  for (int i = 0; i < 16; ++i) {
    QToolButton* b = Tool(this, "", QString(), kColourHints[i]);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
    b->setCheckable(true);
    b->setFixedSize(14, 14);
    b->setStyleSheet(QStringLiteral("QToolButton{%1} QToolButton:checked{border:2px solid black;}")
                         .arg(Swatch(parts::ColorIndexToRGB(i))));
    colourGroup_->addButton(b);
    ColorButton[i] = b;
    (i < 8 ? row1 : row2)->addWidget(b);
    // The handlers hang on clicked, which setChecked does not emit. PressMatchingButtons can
    // therefore press buttons without changing the colour.
    connect(b, &QToolButton::clicked, this, [this, i] { SetTextColorFromButton(i); });
  }
  for (int k = 0; k < 8; ++k) {
    QToolButton* b = Tool(this, kPenNames[k], QStringLiteral("P%1").arg(k + 1), kPenHints[k]);
    b->setCheckable(true);
    colourGroup_->addButton(b);
    PenButton[k] = b;
    (k < 4 ? row1 : row2)->addWidget(b);
    // Pens are numbered from 1 and the array from 0, so button k selects pen k + 1.
    connect(b, &QToolButton::clicked, this, [this, k] { SelectTextPen(k + 1); });
  }
  SpeedButton24 = Tool(this, "SpeedButton24", QString(), "文字ペン色１");
  SpeedButton24->setCheckable(true);
  // Never shown. It gives the exclusive group a button to hold when the current colour matches no
  // visible one.
  SpeedButton24->hide();
  colourGroup_->addButton(SpeedButton24);
  connect(SpeedButton24, &QToolButton::clicked, this, [this] { SelectTextPen(1); });
  colours->addLayout(row1);
  colours->addLayout(row2);
  bottom->addLayout(colours);
  SpeedButton23 = Tool(this, "SpeedButton23", U("設定"), "文字ペン色(1～8）の設定");
  bottom->addWidget(SpeedButton23);
  Shape1 = new QLabel(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFixedSize(22, 22);
  Shape1->setToolTip(U("現在の文字色"));
  Shape1->installEventFilter(this);
  bottom->addWidget(Shape1);
  Label4 = new QLabel(U("傾き"), this);
  Edit1 = new QLineEdit(QStringLiteral("0"), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Read-only, so its text changes only from code: from UpDown1 or when the form is filled or
  // refreshed.
  Edit1->setReadOnly(true);
  Edit1->setFixedWidth(34);
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setRange(0, 360);
  UpDown1->setSingleStep(90);
  // Just wide enough for the arrows; the angle itself is read in Edit1.
  UpDown1->setFixedWidth(18);
  UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  bottom->addWidget(Label4);
  bottom->addWidget(Edit1);
  bottom->addWidget(UpDown1);
  auto* steps = new QVBoxLayout;
  RadioButton3 = new QRadioButton(U(" 1度STEP"), this);
  RadioButton4 = new QRadioButton(U(" 5度STEP"), this);
  RadioButton5 = new QRadioButton(U("90度STEP"), this);
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
  RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
  RadioButton5->setChecked(true);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5}) steps->addWidget(r);
  bottom->addLayout(steps);
  auto* styles = new QVBoxLayout;
  CheckBox1 = new QCheckBox(U("縦書き"), this);
  CheckBox2 = new QCheckBox(U("太字"), this);
  CheckBox3 = new QCheckBox(U("斜体"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) styles->addWidget(c);
  bottom->addLayout(styles);
  SpeedButton31 = Tool(this, "SpeedButton31", QStringLiteral("U"), "（右クリックで）下線・他の設定");
  auto* menu = new QMenu(SpeedButton31);
  QAction* n1 = menu->addAction(U("下線"));
  n1->setObjectName(QStringLiteral("N1"));
  QAction* n2 = menu->addAction(U("上線"));
  n2->setObjectName(QStringLiteral("N2"));
  menu->addSeparator();
  QAction* n4 = menu->addAction(U("解除"));
  n4->setObjectName(QStringLiteral("N4"));
  SpeedButton31->setMenu(menu);
  SpeedButton31->setPopupMode(QToolButton::InstantPopup);
  // The value is the decoration digit already in its place in the style word, the millions: 3
  // here, 1 for the next action and 0 to remove it.
  connect(n1, &QAction::triggered, this, [this] { Decoration(3000000); });
  connect(n2, &QAction::triggered, this, [this] { Decoration(1000000); });
  connect(n4, &QAction::triggered, this, [this] { Decoration(0); });
  SpeedButton30 = Tool(this, "SpeedButton30", U("前"), "最前面に配置する");
  bottom->addWidget(SpeedButton31);
  bottom->addWidget(SpeedButton30);
  auto* commit = new QVBoxLayout;
  SpeedButton18 = new QPushButton(U("連続作成"), this);
  SpeedButton18->setObjectName(QStringLiteral("SpeedButton18"));
  SpeedButton18->setToolTip(U("確定して次の文章を作成"));
  SpeedButton29 = new QPushButton(U("作成終了"), this);
  SpeedButton29->setObjectName(QStringLiteral("SpeedButton29"));
  SpeedButton29->setToolTip(U("確定してセレクトへ復帰"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in one of the boxes
  // could then press one and commit the text.
  SpeedButton18->setAutoDefault(false);
  SpeedButton29->setAutoDefault(false);
  commit->addWidget(SpeedButton18);
  commit->addWidget(SpeedButton29);
  bottom->addLayout(commit);
  kakuteiButton = new QPushButton(U("ＯＫ"), this);
  kakuteiButton->setObjectName(QStringLiteral("kakuteiButton"));
  kakuteiButton->setAutoDefault(false);
  kakuteiButton->hide();
  bottom->addWidget(kakuteiButton);
  bottom->addStretch();
  root->addLayout(bottom);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  root->addWidget(StatusBar1);

  // Events.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    // Without this test, text put in by code would be written back to the element, and the refresh
    // after that write would set the text again.
    if (!filling_) ApplyTextFormToElement();
  });
  connect(CutButton, &QToolButton::clicked, this, [this] {
    Memo1->cut();
    PasteButton->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    ApplyTextFormToElement();
  });
  connect(CopyButton, &QToolButton::clicked, this, [this] {
    Memo1->copy();
    PasteButton->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  });
  connect(PasteButton, &QToolButton::clicked, this, [this] {
    Memo1->paste();
    ApplyTextFormToElement();
  });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { SplitIntoCharacters(); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_ || text::Editor.HeaderFooterTextMode) return;
    // The box says fixed width while the flag says proportional, so the two are opposites.
    // Character pitch and ratio can be set only while the box is checked.
    text::Editor.ProportionalLayout = on ? 0 : 1;
    SetPitchControlsEnabled(on);
    FocusMemo();
    ApplyTextFormToElement();
    // View is asked for surface 1 at the lowest, even when no surface is current.
    const sheets::SheetView& v = sheets::View(std::max(1, Surface()));
    block::RepaintSheet(Surface(), v.ClientHeight, v.ClientWidth);
  });
  connect(FontComboBox, &QComboBox::currentTextChanged, this, [this] {
    if (!filling_) FontChanged();
  });
  connect(SizeComboBox, &QComboBox::currentTextChanged, this, [this] {
    if (!filling_) NumberBoxChanged(SizeComboBox, 0);
  });
  connect(GPitchComboBox, &QComboBox::currentTextChanged, this, [this] {
    if (!filling_) NumberBoxChanged(GPitchComboBox, 1);
  });
  connect(MPitchComboBox, &QComboBox::currentTextChanged, this, [this] {
    if (!filling_) NumberBoxChanged(MPitchComboBox, 2);
  });
  connect(ComboBoxEx1, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) RatioChanged(i);
  });
  // First link of a chain: the spin box writes its number to Edit1, whose textChanged handler
  // stores the angle and applies it. Blocking Edit1's signals therefore stops the whole chain.
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) { Edit1->setText(QString::number(v)); });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (filling_) return;
    // Text that is not a number counts as angle 0.
    text::Editor.SurfaceTextAngle[Si()] = Number(t).value_or(0);
    FocusMemo();
    ApplyTextFormToElement();
  });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(1), FocusMemo(); });
  connect(RadioButton4, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(5), FocusMemo(); });
  connect(RadioButton5, &QRadioButton::clicked, this, [this] { UpDown1->setSingleStep(90), FocusMemo(); });
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!filling_) StyleChanged();
    });
  connect(SpeedButton18, &QPushButton::clicked, this, [this] { CommitTextEditor(true); });
  connect(SpeedButton29, &QPushButton::clicked, this, [this] { CommitTextEditor(false); });
  connect(kakuteiButton, &QPushButton::clicked, this, [this] {
    // With a header or footer the values were written at each change, so OK has nothing to save
    // and just hides the window.
    if (text::Editor.HeaderFooterTextMode) hide();
    else ApplyTextFormToElement();
  });
  connect(SpeedButton30, &QToolButton::clicked, this, [] {
    freeinput::BringToFront(Surface());
  });
  connect(SpeedButton23, &QToolButton::clicked, this, [this] {
    // The hook may be unset, and the button then does nothing.
    if (sheets::MainHook.RunPenSetDialog) sheets::MainHook.RunPenSetDialog(2, this);
  });
}

bool TFreeTextForm::eventFilter(QObject* o, QEvent* e) {
  if (o == Shape1 && e->type() == QEvent::MouseButtonPress) {
    // Shape1 is a plain label with no click signal, so its press is caught here and consumed.
    ChooseAnyColour();
    return true;
  }
  if ((o == Memo1 || o == Memo1->viewport()) && e->type() == QEvent::MouseButtonPress) {
    // A press in the memo first applies what the form holds and then goes on to the base class, so
    // the caret still moves.
    ApplyTextFormToElement();
    text::Editor.MemoClicked = 1;
  }
  return QDialog::eventFilter(o, e);
}

bool TFreeTextForm::event(QEvent* e) {
  // The status line shows the long hint of the control under the mouse.
  if (e->type() == QEvent::StatusTip) {
    StatusBar1->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QDialog::event(e);
}

// Converts the memo to the stored form: CRLF line ends and the Japanese code page. When the
// conversion reports a failure it beeps, and what was converted is still returned.
std::string TFreeTextForm::MemoText() const {
  QString t = Memo1->toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  std::string out;
  if (!sjis::FromUnicode(t, out)) plat::Beep();
  return out;
}

// Reverse of MemoText, for refreshing the memo during an edit. It keeps the caret and does not
// cause another apply.
void TFreeTextForm::SetMemoText(const std::string& cp932) {
  QString t = sjis::ToUnicode(cp932);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Setting a text drops the undo history and moves the caret, so an equal text is left alone.
  // This is the usual case while the user types.
  if (Memo1->toPlainText() == t) return;
  // The old value is put back at the end and not simply false, because ShowElementAgain calls this
  // with filling_ already set and goes on filling afterwards.
  const bool was = filling_;
  filling_ = true;
  QTextCursor c = Memo1->textCursor();
  const int pos = c.position();
  Memo1->setPlainText(t);
  c = Memo1->textCursor();
  // The new text may be shorter than the old one: with the caret at 12 and 8 characters left, it
  // goes to 8.
  c.setPosition(std::min(pos, static_cast<int>(t.size())));
  Memo1->setTextCursor(c);
  filling_ = was;
}

void TFreeTextForm::SetBoxText(QComboBox* box, const QString& t) {
  if (box->currentText() == t) return;  // no change event for the same text
  // The box's change handler must not run for a value set by code, as it would apply the form
  // again in the middle of a refresh.
  const QSignalBlocker b(box);
  box->setEditText(t);
}

void TFreeTextForm::ShowColour(int32_t c) { Shape1->setStyleSheet(Swatch(c)); }

// Shows which button has the given colour. The group is exclusive, so the last match stays
// pressed: a base colour wins over a pen of the same colour.
void TFreeTextForm::PressMatchingButtons(int32_t colour) {
  // An exclusive group cannot simply release its pressed button. Checking the hidden one first
  // clears the visible ones, and it stays checked if nothing below matches.
  SpeedButton24->setChecked(true);
  for (int k = 0; k < 8; ++k)
    if (app::Environment.ExMPEN[static_cast<size_t>(k)] == colour) PenButton[k]->setChecked(true);
  for (int i = 0; i < 16; ++i)
    if (parts::ColorIndexToRGB(i) == colour) ColorButton[i]->setChecked(true);
}

void TFreeTextForm::SetPitchControlsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label5, MPitchComboBox, ComboBoxEx1}) w->setEnabled(on);
}

void TFreeTextForm::FocusMemo() { Memo1->setFocus(); }

// Opens the form for one text edit and returns after it has closed. EditedTextElement and
// EditedTextSlot must be set before, since FillForText reads them.
int TFreeTextForm::ShowForText(int x, int y) {
  move(x, y);
  FillForText();
  text::Editor.TextApplyHold = 0;
  // Cleared for each session; CommitTextEditor reads it to decide whether the text's area has to
  // be repainted.
  text::Editor.TextApplied = 0;
  const int r = exec();
  return r;
}

// Loads the controls and the matching fields of text::Editor together. Both must be set to the
// same values, because later handlers change one part and use the rest as it stands.
void TFreeTextForm::FillForText() {
  filling_ = true;
  text::TextEditorState& ed = text::Editor;
  const int s = Surface();
  const size_t si = Si();
  setWindowTitle(U("文字・文章の作成・編集"));
  // Never narrower than its rows need with the screen's font: a narrower
  // window would squeeze the captions of its buttons and boxes.
  const QSize rows = layout() ? layout()->sizeHint() : QSize();
  setMinimumSize(std::max(392, rows.width()), 185);
  // Both limits are set each time because FillForHeaderFooter fixes the size of this same window
  // and disables or hides many of its controls.
  setMaximumSize(std::max(800, rows.width()), 500);
  // Opens at the size the last edit was closed with, enlarged if it is now below the minimum.
  resize(lastSize_.expandedTo(minimumSize()));
  for (QWidget* w : std::initializer_list<QWidget*>{CutButton, CopyButton, SpeedButton19, Label5, ComboBoxEx1,
                                                     CheckBox1, CheckBox4, Label4, Edit1, UpDown1, RadioButton3,
                                                     RadioButton4, RadioButton5, SpeedButton23, Memo1})
    w->setEnabled(true);
  PasteButton->setEnabled(false);
  SpeedButton18->show();
  SpeedButton29->show();
  kakuteiButton->setText(U("ＯＫ"));
  kakuteiButton->hide();
  ed.MemoClicked = 0;
  text::FreeText.RunOverrides.Clear();
  text::FreeText.RunFaceCode = -1;
  const int e = freeedit::Edit.EditedTextElement;
  if (!freeinput::Free.ElementEdit && !ed.SkipTextEditMark) text::DrawTextEditMark(s, e);
  ed.FirstApplyPending = 1;
  text::FreeText.TextDrawHold = 0;
  Shape1->setToolTip(U("基本16色・PEN1～8以外の\r\n任意の色の選択"));
  const int slot = freeedit::Edit.EditedTextSlot;
  {
    const QSignalBlocker b(Memo1);
    // A slot outside 1 to LastTextSlot or a surface outside 1 to 4 gives an empty memo and no
    // table access. CRLF becomes LF as in SetMemoText.
    Memo1->setPlainText(slot >= 1 && slot <= freedata::LastTextSlot && s >= 1 && s <= 4
                            ? sjis::ToUnicode(freedata::TextTable.At(slot, s)).replace(QStringLiteral("\r\n"),
                                                                                        QStringLiteral("\n"))
                            : QString());
  }
  freedata::FreeDataElement* el = Edited();
  const bool blockAll = true;
  (void)blockAll;
  // These blockers last to the end of the method. UpDown1 therefore does not pass its value on to
  // Edit1, and the two are set separately below.
  QSignalBlocker b1(FontComboBox), b2(SizeComboBox), b3(GPitchComboBox), b4(MPitchComboBox), b5(ComboBoxEx1),
      b6(CheckBox1), b7(CheckBox2), b8(CheckBox3), b9(CheckBox4), b10(Edit1), b11(UpDown1);
  const app::LiveSettings& d = app::Live;
  // Param2 is the font code. A value below 1 marks a text that has no paragraph yet, so the form
  // starts from the live settings and not from the element.
  if (!el || el->Param2 < 1) {
    ComboBoxEx1->setCurrentIndex(7);
    FontComboBox->setEditText(sjis::ToUnicode(text::FontNameFromCode(d.TextFont)));
    SizeComboBox->setEditText(QString::number(d.TextSize));
    GPitchComboBox->setEditText(QString::number(d.TextLineSpacing));
    MPitchComboBox->setEditText(QString::number(d.TextSpacing));
    // The fixed-width choice is offered for font codes 92 and 93 alone. Other faces hide the box,
    // leave it unchecked and use the fixed layout with both pitch controls enabled.
    const bool pFace = d.TextFont == 92 || d.TextFont == 93;
    CheckBox4->setVisible(pFace);
    if (!pFace || d.ProportionalAsFixed) {
      CheckBox4->setChecked(pFace);
      SetPitchControlsEnabled(true);
      ed.ProportionalLayout = 0;
    } else {
      CheckBox4->setChecked(false);
      SetPitchControlsEnabled(false);
      ed.ProportionalLayout = 1;
    }
    Edit1->setText(QStringLiteral("0"));
    UpDown1->setValue(0);
    ColorButton[0]->setChecked(true);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    CheckBox4->setEnabled(true);
    ed.StyleParts = text::TextStyleParts{};
    ed.CurrentTextFont[si] = d.TextFont;
    ed.CurrentTextSize[si] = d.TextSize;
    ed.CurrentTextLinePitch[si] = d.TextLineSpacing;
    ed.CurrentTextCharPitch[si] = d.TextSpacing;
    ed.CurrentTextStyle[si] = 0;
    ed.SurfaceTextAngle[si] = 0;
    // The colour is one value shared by the surfaces, while font, size, pitches, style and angle
    // are kept per surface.
    ed.CurrentTextColor = d.TextColor;
    ShowColour(d.TextColor);
    PressMatchingButtons(d.TextColor);
  } else {
    // Param4 carries both the proportional flag and the line pitch, so it is read through helpers
    // and not as a plain number.
    ed.ProportionalLayout = text::ProportionalOf(el->Param4) ? 1 : 0;
    const bool pFace = el->Param2 == 92 || el->Param2 == 93;
    CheckBox4->setVisible(pFace);
    if (pFace && ed.ProportionalLayout != 0) {
      CheckBox4->setChecked(false);
      SetPitchControlsEnabled(false);
    } else {
      CheckBox4->setChecked(pFace);
      SetPitchControlsEnabled(true);
    }
    FontComboBox->setEditText(sjis::ToUnicode(text::FontNameFromCode(el->Param2)));
    SizeComboBox->setEditText(QString::number(text::SizeShownOf(el->Param3)));
    GPitchComboBox->setEditText(QString::number(text::LinePitchOf(el->Param4)));
    MPitchComboBox->setEditText(QString::number(el->WidthIndex));
    Edit1->setText(QString::number(el->LineStyle));
    // The spin box holds 0 to 360, so a stored angle outside that range is clamped for it; Edit1
    // shows the angle as stored.
    UpDown1->setValue(std::clamp(el->LineStyle, 0, 360));
    ed.CurrentTextFont[si] = el->Param2;
    ed.CurrentTextSize[si] = text::SizeShownOf(el->Param3);
    ed.CurrentTextLinePitch[si] = text::LinePitchOf(el->Param4);
    ed.CurrentTextCharPitch[si] = el->WidthIndex;
    ed.SurfaceTextAngle[si] = el->LineStyle;
    // The style word packs its parts as decimal digits. 3018110 reads from the right as not
    // vertical, bold, italic, ratio 18 and decoration 3; ratio 18 is item 9, shown as 128%.
    const int32_t w = el->Param5;
    text::TextStyleParts& p = ed.StyleParts;
    p.vertical = w % 10 != 0 ? 1 : 0;
    CheckBox1->setChecked(p.vertical != 0);
    CheckBox4->setEnabled(p.vertical == 0);
    // Each part is kept at its own decimal weight, so bold is 10 and not 1. StyleChanged and
    // Decoration use the same weights.
    p.bold = w % 100 / 10 != 0 ? 10 : 0;
    CheckBox2->setChecked(p.bold != 0);
    p.italic = w % 1000 / 100 != 0 ? 100 : 0;
    CheckBox3->setChecked(p.italic != 0);
    const int deco = w % 10000000 / 1000000;
    if (deco == 0) p.decoration = 0;
    else if (deco <= 3) p.decoration = deco * 1000000;
    const int r = w % 100000 / 1000;
    const int item = ItemOfRatio(r);
    if (item >= 0) {
      ComboBoxEx1->setCurrentIndex(item);
      p.ratio = r;
    }
    ed.CurrentTextStyle[si] = p.Word();
    ed.CurrentTextColor = el->Color;
    PressMatchingButtons(el->Color);
    ShowColour(el->Color);
  }
  RadioButton5->setChecked(true);
  // Set by hand because the step handlers listen to clicked, which setChecked does not emit.
  UpDown1->setSingleStep(90);
  PasteButton->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  FocusMemo();
  Memo1->moveCursor(QTextCursor::Start);
  // Cleared last; from here on a change of a control is taken as the user's and is applied.
  filling_ = false;
}

// The common end of nearly every handler. Memo, face, size and pitches travel in the values built
// here, while colour, style and angle are left in text::Editor, so a handler must store those
// there before it calls this.
void TFreeTextForm::ApplyTextFormToElement() {
  if (filling_ || closing_) return;
  if (text::Editor.HeaderFooterTextMode) {
    WriteHeaderFooterFont();
    return;
  }
  text::TextFormValues v;
  v.memo = MemoText();
  sjis::FromUnicode(FontComboBox->currentText(), v.fontName);
  // A box without a valid number passes an empty optional and not a zero.
  v.size = Number(SizeComboBox->currentText());
  v.linePitch = Number(GPitchComboBox->currentText());
  v.charPitch = Number(MPitchComboBox->currentText());
  if (text::ApplyTextFormToElement(v)) {
    // The sheet window shows its backing image again at once.
    if (sheets::TActForm* w = sheets::SheetForm(Surface())) w->update();
    PressMatchingButtons(text::Editor.CurrentTextColor);
    // Reads the values back from the element, so the boxes show what was stored and not what was
    // typed.
    ShowElementAgain();
  }
}

// Puts the stored element back into the controls and touches only those that differ. The caller
// must not be filling, because filling_ ends up false here.
void TFreeTextForm::ShowElementAgain() {
  const freedata::FreeDataElement* el = Edited();
  if (!el) return;
  filling_ = true;
  const int slot = el->Param1;
  if (slot >= 1 && slot <= freedata::LastTextSlot) SetMemoText(freedata::TextTable.At(slot, Surface()));
  SetBoxText(FontComboBox, sjis::ToUnicode(text::FontNameFromCode(el->Param2)));
  SetBoxText(SizeComboBox, QString::number(text::SizeShownOf(el->Param3)));
  SetBoxText(GPitchComboBox, QString::number(text::LinePitchOf(el->Param4)));
  SetBoxText(MPitchComboBox, QString::number(el->WidthIndex));
  if (Edit1->text() != QString::number(el->LineStyle)) {
    const QSignalBlocker b(Edit1);
    Edit1->setText(QString::number(el->LineStyle));
  }
  filling_ = false;
}

void TFreeTextForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs after the form has become visible, so it has the last word on the controls in header and
  // footer mode.
  if (text::Editor.HeaderFooterTextMode) FillForHeaderFooter();
}

// Shown by the header and footer editor: the window edits nothing but the
// font of the current window's header and footer, and its boxes start from
// that font, not from the text edited last.
void TFreeTextForm::FillForHeaderFooter() {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  const sheets::HeaderFooterData& hf = sheets::Doc(s).HeaderFooter;
  // No signal blockers are used here; the handlers do run, and this flag is what makes them return
  // without writing half-loaded values.
  filling_ = true;
  setWindowTitle(U("ヘッダー・フッター文字のプロパティ"));
  for (QWidget* w : std::initializer_list<QWidget*>{CutButton, CopyButton, PasteButton, SpeedButton19, Label5,
                                                     ComboBoxEx1, CheckBox1, CheckBox4, Label4, Edit1, UpDown1,
                                                     RadioButton3, RadioButton4, RadioButton5, SpeedButton23, Memo1})
    w->setEnabled(false);
  CheckBox4->hide();
  SpeedButton18->hide();
  SpeedButton29->hide();
  kakuteiButton->setText(QStringLiteral("OK"));
  kakuteiButton->setFixedSize(92, 42);
  kakuteiButton->show();
  Memo1->clear();
  FontComboBox->setEditText(sjis::ToUnicode(text::FontNameFromCode(hf.FontCode)));
  SizeComboBox->setEditText(QString::number(text::SizeShownOf(hf.Size)));
  GPitchComboBox->setEditText(QString::number(hf.LinePitch));
  MPitchComboBox->setEditText(QString::number(hf.CharPitch));
  CheckBox2->setChecked(hf.Bold == 1);
  CheckBox3->setChecked(hf.Italic == 1);
  // The colour that every change of the form writes back.
  text::Editor.CurrentTextColor = hf.Color;
  PressMatchingButtons(hf.Color);
  ShowColour(hf.Color);
  const QSize rows = layout() ? layout()->minimumSize() : QSize();
  // A fixed size, because the memo is disabled in this mode. FillForText sets new limits when the
  // form is next used for a text.
  setFixedSize(std::max(395, rows.width()), std::max(125, rows.height()));
  filling_ = false;
}

// While the header and footer editor is open the form edits the font of
// the current window's header and footer: face, size (points x 10000 div
// 142), colour, bold, italic and the two pitches; the editor's preview
// follows.
void TFreeTextForm::WriteHeaderFooterFont() {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  sheets::HeaderFooterData& hf = sheets::Doc(s).HeaderFooter;
  std::string face;
  sjis::FromUnicode(FontComboBox->currentText(), face);
  // FontCodeFromName takes no argument: the name goes in through CurrentFontName and the result
  // comes out in CurrentFontCode, so these lines must keep their order.
  text::CurrentFontName = face;
  text::FontCodeFromName();
  hf.FontCode = text::CurrentFontCode;
  if (const std::optional<int> v = Number(SizeComboBox->currentText()); v && *v >= 1 && *v <= 200) {
    // Size 10 is stored as 100000 / 142 = 704. Empty, non-numeric or out-of-range input leaves the
    // stored size as it is.
    hf.Size = *v * 10000 / 142;
    // The box shows the size as stored.
    SetBoxText(SizeComboBox, QString::number(text::SizeShownOf(hf.Size)));
  }
  if (const std::optional<int> v = Number(GPitchComboBox->currentText()); v && *v >= -5 && *v <= 20) hf.LinePitch = *v;
  if (const std::optional<int> v = Number(MPitchComboBox->currentText()); v && *v >= -10 && *v <= 20) hf.CharPitch = *v;
  hf.Color = text::Editor.CurrentTextColor;
  hf.Bold = CheckBox2->isChecked() ? 1 : 0;
  hf.Italic = CheckBox3->isChecked() ? 1 : 0;
  // Called last, so that the listener finds every field already updated; it may be unset.
  if (printview::HeaderFooterFontChanged) printview::HeaderFooterFontChanged();
}

// Looks up the code of the new face, then sets the fixed-width box and the pitch controls by the
// same rule as FillForText before it applies the form.
void TFreeTextForm::FontChanged() {
  text::TextEditorState& ed = text::Editor;
  if (ed.HeaderFooterTextMode) {
    WriteHeaderFooterFont();
    return;
  }
  sjis::FromUnicode(FontComboBox->currentText(), text::CurrentFontName);
  text::FontCodeFromName();
  ed.CurrentTextFont[Si()] = text::CurrentFontCode;
  const bool pFace = text::CurrentFontCode == 92 || text::CurrentFontCode == 93;
  {
    // The toggled handler of CheckBox4 would apply the form and repaint by itself, before the
    // layout flag below is settled.
    const QSignalBlocker b(CheckBox4);
    CheckBox4->setVisible(pFace);
    if (!pFace || app::Live.ProportionalAsFixed) {
      CheckBox4->setChecked(pFace);
      SetPitchControlsEnabled(true);
      ed.ProportionalLayout = 0;
    } else {
      CheckBox4->setChecked(false);
      SetPitchControlsEnabled(false);
      ed.ProportionalLayout = 1;
    }
  }
  FocusMemo();
  ApplyTextFormToElement();
}

// Shared by the three number boxes: which is 0 for size, 1 for line pitch and 2 for character
// pitch. It selects the field, its limits and its fallback.
void TFreeTextForm::NumberBoxChanged(QComboBox* box, int which) {
  text::TextEditorState& ed = text::Editor;
  if (ed.HeaderFooterTextMode) {
    WriteHeaderFooterFont();
    return;
  }
  const size_t si = Si();
  // A reference, so the assignment further down writes straight into text::Editor.
  int& current = which == 0 ? ed.CurrentTextSize[si] : which == 1 ? ed.CurrentTextLinePitch[si]
                                                                   : ed.CurrentTextCharPitch[si];
  const std::optional<int> typed = Number(box->currentText());
  // Without this exit the sign would count as no number, the old value would be put back in the
  // box, and a negative pitch could not be typed.
  if (!typed && box->currentText().trimmed() == QStringLiteral("-")) return;  // a sign being typed
  // Empty or unreadable text keeps the current value.
  int n = typed.value_or(current);
  const int lo = which == 0 ? 1 : which == 1 ? -5 : -10;
  const int hi = which == 0 ? 200 : 20;
  const int fallback = which == 0 ? 10 : which == 1 ? 3 : 0;
  // An out-of-range number becomes the default and is not clamped to the nearest limit: size 250
  // gives 10, not 200.
  if (n < lo || n > hi) n = fallback;
  current = n;
  SetBoxText(box, QString::number(n));
  // Measuring and erasing come before the apply, which is the step that passes the form's new
  // values on.
  text::MeasureFreeText(Surface(), freeedit::Edit.EditedTextElement);
  text::EraseTextArea(Surface());
  ApplyTextFormToElement();
}

void TFreeTextForm::RatioChanged(int item) {
  // A combo box reports -1 when it has no current item, which would index before the table.
  if (item < 0 || item >= 15 || text::Editor.HeaderFooterTextMode) return;
  text::Editor.StyleParts.ratio = kRatioOfItem[item];
  // The part is stored first and the word is then built from the parts, so the other styles
  // survive a change of ratio.
  text::Editor.CurrentTextStyle[Si()] = text::Editor.StyleParts.Word();
  text::MeasureFreeText(Surface(), freeedit::Edit.EditedTextElement);
  text::EraseTextArea(Surface());
  ApplyTextFormToElement();
}

void TFreeTextForm::StyleChanged() {
  text::TextEditorState& ed = text::Editor;
  text::TextStyleParts& p = ed.StyleParts;
  // A header or footer has no vertical setting here, so the part is left alone in that mode.
  if (!ed.HeaderFooterTextMode) {
    p.vertical = CheckBox1->isChecked() ? 1 : 0;
    // Vertical writing locks the fixed-width choice, as FillForText does when it loads a vertical
    // text.
    CheckBox4->setEnabled(p.vertical == 0);
  }
  p.bold = CheckBox2->isChecked() ? 10 : 0;
  p.italic = CheckBox3->isChecked() ? 100 : 0;
  if (ed.HeaderFooterTextMode) {
    WriteHeaderFooterFont();
    return;
  }
  // The style word is made again from its parts, never added to.
  ed.CurrentTextStyle[Si()] = p.Word();
  FocusMemo();
  ApplyTextFormToElement();
  if (sender() == CheckBox1 || true) {
    const int s = Surface();
    // The surface is tested again because a repaint needs a real sheet, while Si() above falls
    // back to a valid index without one.
    if (s >= 1 && s <= 4) block::RepaintSheet(s, sheets::View(s).ClientHeight, sheets::View(s).ClientWidth);
    if (freeedit::Edit.EditedTextElement) text::DrawFreeTextElement(s, 1, 0, freeedit::Edit.EditedTextElement);
  }
}

void TFreeTextForm::Decoration(int part) {
  text::TextEditorState& ed = text::Editor;
  ed.StyleParts.decoration = part;
  // The remainder keeps the five low digits (vertical, bold, italic and ratio) and replaces what
  // lies above: 1018010 with part 3000000 becomes 3018010. StyleParts is set as well, so that a
  // word built later from the parts keeps the decoration.
  ed.CurrentTextStyle[Si()] = ed.CurrentTextStyle[Si()] % 100000 + part;
  FocusMemo();
  ApplyTextFormToElement();
}

void TFreeTextForm::SetTextColorFromButton(int index) {
  text::Editor.CurrentTextColor = parts::ColorIndexToRGB(index);
  ShowColour(text::Editor.CurrentTextColor);
  ApplyTextFormToElement();
}

void TFreeTextForm::SelectTextPen(int pen) {
  if (pen < 1 || pen > 8) return;
  text::Editor.SelectedTextPen = pen;
  // Copies the pen's present colour, and pen 3 is entry 2. The text gets the colour value through
  // CurrentTextColor, not a link to the pen.
  text::Editor.CurrentTextColor = app::Environment.ExMPEN[static_cast<size_t>(pen - 1)];
  ShowColour(text::Editor.CurrentTextColor);
  ApplyTextFormToElement();
}

void TFreeTextForm::ChooseAnyColour() {
  const QColor c = QColorDialog::getColor(gdi::ToQColor(static_cast<gdi::ColorRef>(text::Editor.CurrentTextColor)),
                                          this);
  // A cancelled dialog returns an invalid colour, and the current one is then kept.
  if (c.isValid()) {
    text::Editor.CurrentTextColor = static_cast<int32_t>(gdi::FromQColor(c));
    ShowColour(text::Editor.CurrentTextColor);
  }
  ApplyTextFormToElement();
}

// An editor left with nothing typed takes its new text away again. The
// corner mark drawn when the text was placed is no part of the element, so
// the sheet is repainted where it stands, or it would stay on screen.
void TFreeTextForm::DropEmptyText() {
  const int s = Surface();
  const freedata::Store& st = freedata::FreeDataStore;
  const int e = freeedit::Edit.EditedTextElement;
  const bool marked = s >= 1 && s <= 4 && st.ValidIndex(e) && e > 0;
  // The corner is read now because the element is deleted before the repaint that needs it.
  const int x1 = marked ? st.At(s, e).X1 : 0, y1 = marked ? st.At(s, e).Y1 : 0;
  // The text tool's click stores a text with no paragraph yet and shows no
  // marks for it.
  const bool fresh = marked && st.At(s, e).Param2 < 1;
  ApplyTextFormToElement();
  freeinput::ResetFreeTool();
  // The edited text is what goes. While the form closes the write above
  // does nothing (and selects nothing), and the tool's reset may take the
  // selection: the text is picked here for the delete whatever came before.
  if (marked) {
    freedata::FreeDataStore.SetState(s, e, 1);
    // These lines make the element the one selected item, which is what DeleteSelection works on.
    freeedit::Edit.LastPickedElement = e;
    freeinput::Free.SelectedCount = 1;
    // The delete takes a selection's marks off by XOR: marks never put on
    // would be drawn by it, so they are put on with the selection here.
    if (fresh) freerender::DrawFreeElement(s, e, 10, 0);
  }
  freeinput::DeleteSelection(s, 0);
  if (!marked) return;
  const sheets::SheetView& v = sheets::View(s);
  // Keeps a zoom divisor of zero from causing a division by zero.
  const int z = std::max(1, v.ZoomDivisor);
  // The mark is a triangle of half a block (600 units) from the text's corner.
  block::RepaintSheetRect(s, (x1 - v.OriginX) / z - 2, (y1 - v.OriginY) / z - 2, (x1 + 600 - v.OriginX) / z + 2,
                          (y1 + 600 - v.OriginY) / z + 2);
}

// Ends the edit from the two commit buttons. The flag stored here is read by done(), which starts
// the text tool again when it is set.
void TFreeTextForm::CommitTextEditor(bool continuous) {
  if (Memo1->toPlainText().isEmpty()) {
    DropEmptyText();
    if (sheets::Hook.PressPaletteButton) sheets::Hook.PressPaletteButton("IndicateButton");
  }
  freeedit::Edit.ContinuousTextCreation = continuous ? 1 : 0;
  // The extent and the applied flag are copied before EndTextEdit, so the repaint below works from
  // the edit's own values whatever that call does to them.
  const text::TextExtent ext = text::FreeText.LastTextExtent;
  const bool applied = text::Editor.TextApplied != 0;
  const int s = Surface();
  text::EndTextEdit();
  if (applied && s >= 1 && s <= 4) {
    const sheets::SheetView& v = sheets::View(s);
    const int z = std::max(1, v.ZoomDivisor);
    // The area is the last text extent with a margin of 200 sheet units on each side.
    block::RepaintSheetRect(s, (ext.left - 200 - v.OriginX) / z, (ext.top - 200 - v.OriginY) / z,
                            (ext.right + 200 - v.OriginX) / z, (ext.bottom + 200 - v.OriginY) / z);
  }
  // accept() leads to done() and so to RunCloseSteps, which calls EndTextEdit once more. That call
  // must therefore tolerate an edit that has already ended.
  accept();
}

void TFreeTextForm::SplitIntoCharacters() {
  // Applied first, so that the split works on the text as it now stands in the form.
  ApplyTextFormToElement();
  text::SplitEditedText();
  text::EndTextEdit();
  accept();
}

// Steps shared by each way of closing a text edit. In header and footer mode there is no edited
// text to end, so nothing is done.
void TFreeTextForm::RunCloseSteps() {
  if (text::Editor.HeaderFooterTextMode) return;
  // The element test keeps this from dropping a text when none is being edited any more.
  if (Memo1->toPlainText().isEmpty() && freeedit::Edit.EditedTextElement != 0) DropEmptyText();
  // Kept for the next FillForText; the header and footer size never gets here because of the
  // return above.
  lastSize_ = size();
  text::EndTextEdit();
  freeinput::ResetFreeTool();
  if (sheets::Hook.PressPaletteButton) sheets::Hook.PressPaletteButton("IndicateButton");
}

// Accept, reject and the window's close box all end here. closing_ stops a nested call from
// running the steps twice and turns ApplyTextFormToElement off meanwhile.
void TFreeTextForm::done(int r) {
  if (closing_) return;
  closing_ = true;
  RunCloseSteps();
  QDialog::done(r);
  // Cleared before the tool is started, because a form opened again from that hook would otherwise
  // refuse to apply or to close.
  closing_ = false;
  if (!text::Editor.HeaderFooterTextMode && freeedit::Edit.ContinuousTextCreation) {
    if (sheets::Hook.BeginFreeTextTool) sheets::Hook.BeginFreeTextTool();
  }
}

void TFreeTextForm::closeEvent(QCloseEvent* e) {
  if (text::Editor.HeaderFooterTextMode) {
    hide();
    // The event is refused in both modes. Here the window is merely hidden and done() is not run.
    e->ignore();
    return;
  }
  e->ignore();
  // The close box counts as accepting: changes were applied as they were made, so there is nothing
  // to undo.
  done(QDialog::Accepted);
}

}  // namespace textui
