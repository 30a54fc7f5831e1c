/*
 * Runs one small tool window that serves in turn as point settings, progress view, text search and
 * text replace, and that also holds the table palettes. The constructor makes the controls once;
 * an opener hides them through HideAllGroups, then places and shows its own. text::DotFormMode
 * tells SearchNextText whether to find or to replace, and text::Search carries the strings, the
 * case option and the resume index to the text engine. Closing resets the mode in closeEvent, so
 * the search and replace openers close a visible window first and set their mode last.
 * BeginProgress and EndProgress bracket a long operation, and closing is refused between them.
 */
#include "text/ui/dot_form.h"

#include "model/surface_state.h"
#include "model/text_table.h"
#include "free/sheet/sheet_repaint.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/ui/window_roles.h"
#include "sheets/sheet_hooks.h"
#include "text/free_text.h"
#include "free/text_edit/text_search.h"
#include "free/input/free_input.h"

#include <QPointer>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace textui {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// A QPointer turns null by itself when the window is destroyed, so DotForm() never returns a
// dangling pointer and CreateDotForm can make a new window.
QPointer<TDotForm> g_dot;

// Shape code -> button name, glyph.
struct Shape {
  const char* name;
  const char* glyph;
};
// The index is the shape code stored in text::PointShape, the button group's id and the index into
// ShapeButton. The button names do not run in that order (code 4 is SpeedButton12), so reordering
// the rows changes the codes.
constexpr Shape kShapes[12] = {{"SpeedButton1", "○"}, {"SpeedButton2", "□"},  {"SpeedButton3", "△"},
                               {"SpeedButton4", "◇"}, {"SpeedButton12", "☆"}, {"SpeedButton5", "＋"},
                               {"SpeedButton6", "●"}, {"SpeedButton7", "■"},  {"SpeedButton8", "▲"},
                               {"SpeedButton9", "◆"}, {"SpeedButton13", "★"}, {"SpeedButton10", "×"}};

// Text leaves the widgets for text::Search through this conversion; FillHistory makes the way back
// with sjis::ToUnicode.
std::string Cp(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

// Sheet surfaces are numbered 1 to 4, and one with an open file is enough for the search and
// replace palettes to open.
bool AnySheetOpen() {
  for (int s = 1; s <= 4; ++s)
    if (sheets::Doc(s).FileOpen) return true;
  return false;
}

}  // namespace

TDotForm* DotForm() { return g_dot; }
// Makes the window at the first call and returns the same one afterwards. DotForm() alone creates
// nothing and gives null until then.
TDotForm* CreateDotForm() {
  if (!g_dot) g_dot = new TDotForm;
  return g_dot;
}

TDotForm::TDotForm() : QWidget(nullptr, kSingleBorder) {
  setObjectName(QStringLiteral("DotForm"));
  setWindowTitle(U("点の設定"));
  // Point settings.
  point_ = new QWidget(this);
  point_->setObjectName(QStringLiteral("Panel1"));
  shapes_ = new QButtonGroup(this);
  for (int c = 0; c < 12; ++c) {
    auto* b = new QToolButton(point_);
    b->setObjectName(QString::fromLatin1(kShapes[c].name));
    b->setText(U(kShapes[c].glyph));
    b->setCheckable(true);
    // Six buttons to a row, 22 pixels apart: code 8 falls in column 2 of row 1, at x = 2 + 44 = 46
    // and y = 2 + 22 = 24.
    b->setGeometry(2 + 22 * (c % 6), 2 + 22 * (c / 6), 22, 22);
    shapes_->addButton(b, c);
    ShapeButton[c] = b;
    connect(b, &QToolButton::clicked, this, [this, c] { SelectPointShape(c); });
  }
  // The button group is exclusive by default, so checking one shape releases the one checked
  // before.
  ShapeButton[6]->setChecked(true);
  Label1 = new QLabel(U("点の形状"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(U("点の半径"), this);
  Label3 = new QLabel(QStringLiteral("mm"), this);
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  // Label4 is the note line of the progress view, so it starts hidden; BeginProgress places and
  // shows it.
  Label4->hide();
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // Measured the same at every opening (by default the box measures itself
  // again at its first showing, and the palette came back narrower).
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The two blank entries give no number when picked, and RadiusChanged then falls back to 100.
  for (const char* r : {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "120", "140", "160", "180", "200",
                        "300", "400", "500", "", ""})
    ComboBox1->addItem(QString::fromLatin1(r));
  // Filling the list makes its first entry current, so the starting radius is set after it.
  ComboBox1->setEditText(QStringLiteral("100"));
  // textEdited and activated come only from the user's typing and picking. Texts set by the
  // program therefore do not run RadiusChanged or mark a document as modified.
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { RadiusChanged(); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { RadiusChanged(); });
  SpeedButton11 = new QPushButton(U("閉じる"), this);
  SpeedButton11->setObjectName(QStringLiteral("SpeedButton11"));
  connect(SpeedButton11, &QPushButton::clicked, this, [this] { close(); });
  // Progress view. The frame is made first, so that the labels lie over it.
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->lower();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  SpeedButton36 = new QPushButton(U("中断"), this);
  SpeedButton36->setObjectName(QStringLiteral("SpeedButton36"));
  // The click only raises a flag. It gets here while the operation runs because StepProgress lets
  // pending events through.
  connect(SpeedButton36, &QPushButton::clicked, this, [] { text::AbortRequested = 1; });
  // Search and replace.
  Label5 = new QLabel(U("検索文字列"), this);
  Label6 = new QLabel(U("置換文字列"), this);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox3 = new QComboBox(this);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  for (QComboBox* c : {ComboBox2, ComboBox3}) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // The filter catches Return and Enter in the two boxes. It is active before BuildTablePalettes
    // has made the pictures, which is why TablePictureEvent tests Image1 for null.
    c->lineEdit()->installEventFilter(this);
  }
  // A changed search text starts again from the first text. FillHistory blocks this signal, so
  // refilling the list does not lose the place.
  connect(ComboBox2, &QComboBox::editTextChanged, this, [] { text::Search.SearchResumeIndex = 0; });
  CheckBox1 = new QCheckBox(U("大文字・小文字の区別をする"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  SpeedButton14 = new QPushButton(U("次を検索"), this);
  SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
  SpeedButton16 = new QPushButton(U("次を検索"), this);
  SpeedButton16->setObjectName(QStringLiteral("SpeedButton16"));
  SpeedButton15 = new QPushButton(U("閉じる  "), this);
  SpeedButton15->setObjectName(QStringLiteral("SpeedButton15"));
  for (QPushButton* b : {SpeedButton14, SpeedButton16})
    connect(b, &QPushButton::clicked, this, [this] {
      // The surface is read at each click, since the user can go to another sheet while the
      // palette stays open. Both buttons share the handler; the mode decides what SearchNextText
      // does.
      const int s = sheets::CurrentSurface();
      if (s >= 1 && s <= 4) SearchNextText(s);
    });
  connect(SpeedButton15, &QPushButton::clicked, this, [this] { CloseSearch(); });
  // This must come before HideAllGroups, which calls hide() on the table widgets made here without
  // a null test.
  BuildTablePalettes();
  HideAllGroups();
}

// The search and replace windows take the keyboard, as the menus' dialogs
// do: the user types the text to find, and Escape closes them.
void TDotForm::TakeKeyboard() {
  plat::CloseOnEscape(this, true);
  raise();
  activateWindow();
  ComboBox2->setFocus();
  if (QLineEdit* e = ComboBox2->lineEdit()) e->selectAll();
}

// The common starting point of the openers: Escape handling and the kept place are switched off,
// the border is single again and all groups are hidden. What an opener needs of these it must
// switch on afterwards, as ShowPointPalette does with KeepOwnPlace and TakeKeyboard with
// CloseOnEscape.
void TDotForm::HideAllGroups() {
  plat::CloseOnEscape(this, false);
  plat::KeepOwnPlace(this, false);
  SingleBorder();
  for (QWidget* w : std::initializer_list<QWidget*>{point_, Label1, Label2, Label3, Label4, ComboBox1, SpeedButton11,
                                                     Bevel1, ProgressBar1, SpeedButton36, Label5, Label6, ComboBox2,
                                                     ComboBox3, CheckBox1, SpeedButton14, SpeedButton16,
                                                     SpeedButton15, Label7, Label8, Label9, Label10, Label11,
                                                     Label12, Image1, Image2, Image3, NoColourStrip, SpeedButton17,
                                                     SpeedButton20, SpeedButton34, Panel2, Panel3, ListBox1})
    w->hide();
}

void TDotForm::showEvent(QShowEvent* e) {
  raise();
  QWidget::showEvent(e);
}

// Unlike the search openers it does not close a visible window first; it changes the contents in
// place. Without a frame position the window shows wherever it stood.
void TDotForm::ShowPointPalette(std::optional<QPoint> frameAt) {
  text::DotFormMode = 0;
  HideAllGroups();
  // At the drawing-tool palette's edge, where its opener puts it.
  plat::KeepOwnPlace(this, true);
  point_->setGeometry(1, 23, 136, 48);
  Label1->setGeometry(39, 5, 90, 14);
  // Label1 is shared with the progress view, where it carries the message, so its caption is set
  // again here.
  Label1->setText(U("点の形状"));
  Label2->setGeometry(6, 80, 60, 14);
  // The radius box is as wide as its longest value needs in the screen's
  // font; the unit and the window follow it.
  // Fixed at that size: a box that adjusts to its contents also resizes
  // itself to its own measure (22 high) a moment after its items were
  // filled in, and the palette opened soon after its making changed under
  // the user's eyes.
  const int boxWidth = std::max(42, ComboBox1->sizeHint().width());
  ComboBox1->setFixedSize(boxWidth, 20);
  ComboBox1->move(67, 75);
  Label3->setGeometry(69 + boxWidth, 81, 24, 14);
  SpeedButton11->setGeometry(63, 100, 70, 24);
  for (QWidget* w : std::initializer_list<QWidget*>{point_, Label1, Label2, Label3, ComboBox1, SpeedButton11})
    w->show();
  // 69 is where the unit label starts beyond the box, 24 its width and 7 the margin. A box of 42
  // gives exactly the minimum, 69 + 42 + 24 + 7 = 142; a box of 60 gives 160.
  setFixedSize(std::max(142, 69 + boxWidth + 24 + 7), 153);
  setWindowTitle(U("点の設定"));
  if (frameAt) plat::ShowWithFrameAt(this, *frameAt);
  else show();
  text::DotFormShown = true;
}

// Refills the list without disturbing what the user typed: clear() also empties the edit line, and
// the first item added would take its place, so the text is kept and put back.
void TDotForm::FillHistory(QComboBox* box, const std::array<std::string, 10>& h) {
  const QString keep = box->currentText();
  // While the box is blocked, editTextChanged does not reset SearchResumeIndex. Without this,
  // Enter would find the same text again: after a hit at 4 the next search has to start at 5.
  const QSignalBlocker b(box);
  box->clear();
  for (const std::string& t : h) box->addItem(sjis::ToUnicode(t));
  box->setEditText(keep);
}

void TDotForm::OpenSearchPalette() {
  if (!AnySheetOpen()) return;
  // Closing runs closeEvent, which sets the mode to 0 and the shown flag to false. It therefore
  // has to happen before the new mode is stored at the end.
  if (isVisible()) close();
  HideAllGroups();
  setWindowTitle(U("文字列の検索"));
  setFixedSize(315, 112);
  move(315, 180);
  Label5->setGeometry(8, 16, 66, 14);
  ComboBox2->setGeometry(74, 11, 230, 21);
  CheckBox1->setGeometry(8, 40, 210, 18);
  SpeedButton14->setGeometry(224, 40, 80, 22);
  SpeedButton15->setGeometry(224, 62, 80, 22);
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, ComboBox2, CheckBox1, SpeedButton14, SpeedButton15})
    w->show();
  SpeedButton14->setEnabled(true);
  show();
  // Comes after show(), because a hidden window cannot be activated or take the keyboard focus.
  TakeKeyboard();
  FillHistory(ComboBox2, text::Search.SearchHistory);
  // Each opening searches from the first text again, even when the search text is still the old
  // one.
  text::Search.SearchResumeIndex = 0;
  text::DotFormMode = 2;
  text::DotFormShown = true;
}

void TDotForm::OpenReplacePalette() {
  if (!AnySheetOpen()) return;
  // Same order as in OpenSearchPalette: the old use is closed first, and mode 3 is stored only
  // when the window is up.
  if (isVisible()) close();
  HideAllGroups();
  setWindowTitle(U("文字列の置換"));
  setFixedSize(315, 138);
  move(315, 180);
  Label5->setGeometry(8, 16, 66, 14);
  ComboBox2->setGeometry(74, 11, 230, 21);
  Label6->setGeometry(8, 43, 66, 14);
  ComboBox3->setGeometry(74, 35, 230, 21);
  CheckBox1->setGeometry(8, 64, 210, 18);
  SpeedButton16->setGeometry(224, 64, 80, 22);
  SpeedButton15->setGeometry(224, 86, 80, 22);
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, ComboBox2, Label6, ComboBox3, CheckBox1, SpeedButton16,
                                                     SpeedButton15})
    w->show();
  SpeedButton16->setEnabled(true);
  show();
  TakeKeyboard();
  FillHistory(ComboBox2, text::Search.SearchHistory);
  text::Search.SearchResumeIndex = 0;
  text::DotFormMode = 3;
  text::DotFormShown = true;
}

// The table pictures are asked first. After that only Return and Enter in the two edit lines are
// taken; returning true keeps the key from the line edit, and other events go on as usual.
bool TDotForm::eventFilter(QObject* o, QEvent* e) {
  if (TablePictureEvent(o, e)) return true;
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (o == ComboBox2->lineEdit()) {
        // In the replace palette this path also ends in the replace question, because
        // SearchNextText goes by the mode and not by the box the key came from.
        SearchEnter();
        return true;
      }
      if (o == ComboBox3->lineEdit()) {
        ReplaceEnter();
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

// Enter puts the text into the history before searching, while the search button goes straight to
// SearchNextText and adds nothing to it. No current sheet surface means nothing happens.
void TDotForm::SearchEnter() {
  const int s = sheets::CurrentSurface();
  if (s < 1 || s > 4) return;
  SpeedButton14->setEnabled(true);
  text::Search.SearchText = Cp(ComboBox2->currentText());
  text::PushHistory(text::Search.SearchHistory, text::Search.SearchText);
  FillHistory(ComboBox2, text::Search.SearchHistory);
  SearchNextText(s);
}

// The counterpart for the replacement text, with a history of its own. SearchNextText then reads
// both boxes again and does nothing if either is empty.
void TDotForm::ReplaceEnter() {
  const int s = sheets::CurrentSurface();
  if (s < 1 || s > 4) return;
  text::Search.ReplaceText = Cp(ComboBox3->currentText());
  text::PushHistory(text::Search.ReplaceHistory, text::Search.ReplaceText);
  FillHistory(ComboBox3, text::Search.ReplaceHistory);
  SearchNextText(s);
}

namespace {

// The replace question with the buttons Yes, No, Cancel and (first) All.
TDotForm::Answer AskWithBox(QWidget* parent, const QString& what, bool withAll) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("KORVAL2"), what, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(U("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(U("いいえ(&N)"), QMessageBox::NoRole);
  box.addButton(U("キャンセル"), QMessageBox::RejectRole);
  // Stays null when All is not offered. The test below checks the pointer first, because
  // clickedButton() can be null as well and would then compare equal.
  QPushButton* all = withAll ? box.addButton(U("すべて(&A)"), QMessageBox::AcceptRole) : nullptr;
  box.exec();
  if (box.clickedButton() == yes) return TDotForm::Answer::Yes;
  if (box.clickedButton() == no) return TDotForm::Answer::No;
  if (all && box.clickedButton() == all) return TDotForm::Answer::All;
  // Whatever is not one of the other three buttons counts as Cancel, including a box left without
  // a click.
  return TDotForm::Answer::Cancel;
}

}  // namespace

// One step of searching, or one step of replacing with its question. The hit travels in
// text::Search, since ShowFoundText and ReplaceHitText are given only the surface. A negative
// result of ScanTexts means nothing was found from the start index on.
void TDotForm::SearchNextText(int s) {
  text::SearchState& st = text::Search;
  // The previous hit is cleared first, so an early return does not leave an old index behind.
  st.SearchHitText = -1;
  st.SearchHitPosition = 0;
  const QString quoted = QStringLiteral("\"") + ComboBox2->currentText() + QStringLiteral("\" ");
  if (text::DotFormMode == 2) {
    st.SearchText = Cp(ComboBox2->currentText());
    st.CaseSensitive = CheckBox1->isChecked();
    const int b = text::ScanTexts(s, st.SearchResumeIndex);
    if (b < 0) {
      plat::MessageBox(quoted + U("は見つかりませんでした"), plat::MbButtons::Ok, plat::MbIcon::Information);
      return;
    }
    st.SearchHitText = b;
    // The next search starts one past the hit: after a hit at text 7 it begins at 8.
    st.SearchResumeIndex = b + 1;
    text::ShowFoundText(s);
    return;
  }
  // Both boxes must hold text, so a replacement by nothing cannot be made from here.
  if (text::DotFormMode != 3 || ComboBox2->currentText().isEmpty() || ComboBox3->currentText().isEmpty()) return;
  st.SearchText = Cp(ComboBox2->currentText());
  st.ReplaceText = Cp(ComboBox3->currentText());
  st.CaseSensitive = CheckBox1->isChecked();
  const int b = text::ScanTexts(s, st.SearchResumeIndex);
  if (b < 0) {
    plat::MessageBox(quoted + U("は見つかりませんでした"), plat::MbButtons::Ok, plat::MbIcon::Information);
    return;
  }
  st.SearchHitText = b;
  st.SearchResumeIndex = b + 1;
  text::ShowFoundText(s);
  SpeedButton16->setEnabled(true);
  const QString question = quoted + U("を置き換えますか");
  const sheets::SheetView& v = sheets::View(s);
  // Replaces the text last stored in SearchHitText and repaints the sheet. The single answer and
  // the loop below both use it, so the hit has to be stored before each call.
  auto replaceShown = [&] {
    text::ReplaceHitText(s);
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  };
  // AskReplace, when set, answers in place of the message box, here and in the loop. This first
  // question offers All; the ones in the loop do not.
  switch (AskReplace ? AskReplace(question, true) : AskWithBox(this, question, true)) {
    case Answer::Cancel:
      close();
      return;
    case Answer::Yes:
      replaceShown();
      return;
    case Answer::No:
      return;
    case Answer::All: break;
  }
  // Reached only after All. Yes asks again for each text, No replaces everything in one call, and
  // Cancel closes the palette.
  const plat::MbAnswer each =
      plat::MessageBox(U("置き換えの確認をしますか"), plat::MbButtons::YesNoCancel, plat::MbIcon::Question);
  if (each == plat::MbAnswer::Cancel) {
    close();
    return;
  }
  if (each == plat::MbAnswer::No) {
    text::ReplaceAllTexts(s);
    return;
  }
  // Starts from the first text again, not from the hit just shown, so texts before it are offered
  // too.
  for (int from = 0;;) {
    const int hit = text::ScanTexts(s, from);
    if (hit < 0) break;
    st.SearchHitText = hit;
    text::ShowFoundText(s);
    const Answer a = AskReplace ? AskReplace(question, false) : AskWithBox(this, question, false);
    if (a == Answer::Cancel) {
      // Replacements already confirmed in this loop stay; Cancel only ends the questions and
      // closes the palette.
      close();
      return;
    }
    if (a == Answer::Yes) replaceShown();
    // Going on behind the hit keeps the loop finite: with "a" replaced by "aa", the changed text
    // would otherwise be found again without end.
    from = hit + 1;
  }
}

void TDotForm::CloseSearch() {
  const int s = sheets::CurrentSurface();
  if (s < 1 || s > 4) return;
  close();
}

// Ends the current use: the mode and the shown flag are reset, then the mark of the found text is
// handled and the sheet repainted. The drawing is left out when the current surface is not one of
// the sheets 1 to 4.
void TDotForm::FormCloseQuery() {
  text::DotFormMode = 0;
  text::DotFormShown = false;
  const int s = sheets::CurrentSurface();
  if (s >= 1 && s <= 4) {
    text::DrawFoundTextMark(s, text::Search.FoundTextElement, 0);
    const sheets::SheetView& v = sheets::View(s);
    block::RepaintSheet(s, v.ClientHeight, v.ClientWidth);
  }
}

void TDotForm::closeEvent(QCloseEvent* e) {
  // Both flags must hold for a refusal. EndProgress does not come through here; it hides the
  // window and resets the mode itself.
  if (!closeEnabled_ && progress_) {  // the running operation closes the view itself
    e->ignore();
    return;
  }
  // The table groups go first, while the window may still be borderless, so that it comes back
  // with its normal title when another use opens it.
  PutTablePalettesAway();
  FormCloseQuery();
  QWidget::closeEvent(e);
  if (e->isAccepted()) SingleBorder();
}

// Serves the buttons and callers with a code alike; codes outside 0 to 11 are ignored before they
// can index ShapeButton. The shape is kept for later points and also applied to the selection.
void TDotForm::SelectPointShape(int code) {
  if (code < 0 || code > 11) return;
  freeinput::SelectFreeTool(5);
  ShapeButton[code]->setChecked(true);
  text::PointShape = code;
  text::ApplyPointShapeToSelection(code);
}

void TDotForm::RadiusChanged() {
  bool ok = false;
  int value = ComboBox1->currentText().trimmed().toInt(&ok);
  // An empty box, letters or "12.5" are not whole numbers and give 100; "700" is a number and is
  // cut to 500.
  if (!ok) value = 100;
  // Kept within 0 .. 500 before it is scaled into sheet units; a negative radius draws nothing sensible.
  value = std::clamp(value, 0, 500);
  {
    const QSignalBlocker b(ComboBox1);
    // The corrected value is written back, so the box shows what is really in use.
    ComboBox1->setEditText(QString::number(value));
  }
  text::PointRadius = value;
  text::ApplyPointSizeToSelection(value);
  const int cur = sheets::CurrentSurface();
  if (cur >= 1 && cur <= 4)
    for (int s = 1; s <= 4; ++s)
      if (sheets::Doc(s).FileOpen && sheets::Doc(s).FileName == sheets::Doc(cur).FileName)
        sheets::Doc(s).Modified = true;
}

// Call it before the work starts, and EndProgress after it. It lays out the shared labels for
// progress, locks the close and shows the window at once.
void TDotForm::BeginProgress(const QString& caption, const QString& message, bool offerAbort) {
  if (isVisible()) close();
  HideAllGroups();
  Bevel1->setGeometry(2, 8, 350, 97);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setWordWrap(true);
  Label1->setText(message);
  // The note line stands below the file name: at 30 under a name of one
  // line, lower where a long name wraps, always inside the frame.
  const int nameHeight = std::clamp(Label1->heightForWidth(340), 1, 73);
  Label1->setGeometry(7, 13, 340, nameHeight);
  // A name 14 high leaves the note at 30, since 13 + 14 + 1 is only 28; a name 28 high moves it to
  // 42.
  Label4->setGeometry(7, std::max(30, 13 + nameHeight + 1), 340, 16);
  Label4->clear();
  ProgressBar1->setGeometry(2, 108, 349, 20);
  ProgressBar1->setValue(0);
  for (QWidget* w : std::initializer_list<QWidget*>{Bevel1, Label1, Label4, ProgressBar1}) w->show();
  if (offerAbort) {
    SpeedButton36->setGeometry(275, 60, 70, 24);
    SpeedButton36->show();
    // An old request is cleared here, so a click from an earlier operation does not stop this one.
    // It is cleared only when the button is offered.
    text::AbortRequested = 0;
  }
  setFixedSize(362, 170);
  move(250, 180);
  setWindowTitle(caption);
  // Only this window takes input while the operation runs: no command can
  // start again in the middle of it.
  setWindowModality(Qt::ApplicationModal);
  progress_ = true;
  EnableDotFormClose(0);
  show();
  // Lets the window be painted before the caller begins its work, which may not return to the
  // event loop for long.
  QApplication::processEvents();
}

void TDotForm::SetProgressNote(const QString& text) {
  // A note of several lines (the export's sheet count, the sheet's name
  // and what happens to the sheet meanwhile) gets the room it needs below
  // the name, inside the frame, and is on the screen before the work that
  // it announces starts.
  Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label4->setWordWrap(true);
  Label4->setText(text);
  // The space from the note's top to the frame's lower edge: 104 - 30 = 74 under a short name, 104
  // - 87 = 17 under the longest.
  const int room = Bevel1->geometry().bottom() - Label4->y();
  // The upper limit is raised to at least 16, because std::clamp needs a lower limit no greater
  // than the upper one.
  Label4->resize(340, std::clamp(Label4->heightForWidth(340), 16, std::max(16, room)));
  if (progress_) QApplication::processEvents();
}

// Zero or a negative maximum gives the range 0 to 0, which Qt shows as a busy bar without a
// percentage.
void TDotForm::SetProgressRange(int maximum) { ProgressBar1->setRange(0, maximum > 0 ? maximum : 0); }

// Handling events here repaints the bar and delivers a click on the abort button. Other pending
// events run too, so the caller must be ready for them between two steps.
void TDotForm::StepProgress(int position) {
  ProgressBar1->setValue(position);
  QApplication::processEvents();
}

// Undoes BeginProgress without close(), so the found-text mark is not touched and the sheet is not
// repainted. The modality is changed after hide(), and Label1 gets back its point caption and
// single line.
void TDotForm::EndProgress() {
  EnableDotFormClose(1);
  progress_ = false;
  Label4->clear();
  ProgressBar1->setValue(0);
  hide();
  setWindowModality(Qt::NonModal);
  Label1->setText(U("点の形状"));
  Label1->setWordWrap(false);
  text::DotFormMode = 0;
  text::DotFormShown = false;
}

// Takes 0 to lock and 1 to release; other values change nothing. Only the flag is set here, and
// closeEvent reads it together with progress_.
void TDotForm::EnableDotFormClose(int flag) {
  if (flag == 0) closeEnabled_ = false;
  else if (flag == 1) closeEnabled_ = true;
}

}  // namespace textui
