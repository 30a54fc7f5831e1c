/*
 * Edits the header and footer texts of the current surface in six slots: 0 to 2 are the header's
 * left, centre and right, 3 to 5 the footer's. A single edit box, Memo2, serves them all; it waits
 * outside the window and is laid over a slot's frame on a press or on typing. Its changes go
 * through Memo2Change into the frame and the preview of slot_. The frames hold the texts until Ok
 * copies them to the document and, if asked, into the work files of other sheets. filling_ marks
 * changes made by the code itself, so that the signal handlers do not take them for the user's.
 */
#include "print/ui/header_footer_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

#include "sheets/long_lived_windows.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/ui/window_roles.h"
#include "print/view/header_footer.h"
#include "sheets/sheet_tabs.h"
#include "model/font_codes.h"
#include "free/text_edit/text_editor.h"

namespace printui {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// A frame that reports where it was pressed.
class FrameLabel : public QLabel {
 public:
  // The callback gets x relative to the frame's own left edge, which is what PressFrame divides
  // into thirds.
  FrameLabel(QWidget* parent, std::function<void(int x)> onPress) : QLabel(parent), onPress_(std::move(onPress)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    onPress_(static_cast<int>(e->position().x()));
  }

 private:
  std::function<void(int)> onPress_;
};

// Sheet list entries with a red dot before the selected ones.
class DotDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Replaces the standard painting altogether, so a selected row stays white and the dot alone
  // marks it. The dot covers 2 to 10 pixels from the left and the text starts at 12, with or
  // without a dot.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->fillRect(o.rect, Qt::white);
    if (o.state & QStyle::State_Selected) {
      p->setPen(Qt::red);
      p->setBrush(Qt::red);
      p->drawEllipse(QRect(o.rect.left() + 2, o.rect.top() + 2, 8, 8));
    }
    p->setPen(Qt::black);
    p->drawText(o.rect.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, i.data().toString());
  }
};

// Gives a usable index even when no valid surface is current; it does not change the current
// surface, which showEvent does.
int Surface() {
  const int s = sheets::CurrentSurface();
  return sheets::ValidSurface(s) ? s : 1;
}

// Line ends are first reduced to \n and then widened, so a text that already has \r\n does not end
// up with \r\r\n.
std::string ToCp(const QString& t) {
  QString u = t;
  u.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  std::string out;
  sjis::FromUnicode(u, out);
  return out;
}

// The reverse of ToCp: the labels and the edit box work with a bare \n, which LongLine and
// PreviewText also count on.
QString FromCp(const std::string& t) { return sjis::ToUnicode(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

Qt::Alignment AlignOf(int a) { return a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft; }

// A centre or right slot with a line longer than 25 bytes is edited left
// aligned; its frame shows it so too, from its start, not cut at both ends.
bool LongLine(int slot, const QString& text) {
  // Slots 0 and 3 are the left ones and are not forced to another alignment.
  if (slot % 3 == 0) return false;
  // The limit counts bytes of the converted line, not characters: 25 ASCII letters still fit,
  // while 13 double-byte characters make 26 bytes and count as long.
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (ToCp(line).size() > 25) return true;
  return false;
}

Qt::Alignment FrameAlignment(int slot, int alignment, const QString& text) {
  return (LongLine(slot, text) ? Qt::AlignLeft : AlignOf(alignment)) | Qt::AlignTop;
}

// The QPointer becomes null when the dialog is destroyed, for instance along with its parent, and
// HeaderFooterEditor then makes a new one.
QPointer<TPasswordDlg>& Instance() {
  static QPointer<TPasswordDlg> d;
  return d;
}

}  // namespace

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PasswordDlg"));
  setWindowTitle(Utf("ヘッダー・フッターの編集"));
  setFixedSize(516, 436);
  setModal(true);
  const char* hints[6] = {"用紙の上左側", "用紙の上中央部", "用紙の上右側", "用紙の下左側", "用紙の下中央部", "用紙の下右側"};
  const char* columns[3] = {"左側に設定", "中央部に設定", "右側に設定"};
  for (int half = 0; half < 2; ++half) {
    const int top = half == 0 ? 4 : 170;
    auto* heading = new QLabel(Utf(half == 0 ? "ヘッダー" : "フッター"), this);
    heading->setGeometry(10, top, 100, 16);
    for (int c = 0; c < 3; ++c) {
      auto* cap = new QLabel(Utf(columns[c]), this);
      cap->setGeometry(14 + c * 166, top + 18, 160, 14);
      // For example, the footer's centre is 1 * 3 + 1 = 4, and its frame is named Label50.
      const int slot = half * 3 + c;
      // slot is captured by value, since the handler runs long after the loop has ended.
      auto* f = new FrameLabel(this, [this, slot](int x) { PressFrame(slot, x); });
      f->setObjectName(QStringLiteral("Label%1").arg((slot + 1) * 10));
      f->setFrameShape(QFrame::Box);
      f->setGeometry(14 + c * 166, top + 34, 160, 38);
      f->setWordWrap(false);
      Frames[static_cast<size_t>(slot)] = f;
    }
    auto* note = new QLabel(Utf("設定枠内で最初にクリックした位置によって左詰め・中央揃え・右詰めになります"), this);
    note->setGeometry(10, top + 74, 500, 14);
    auto* panel = new QFrame(this);
    panel->setObjectName(half == 0 ? QStringLiteral("Panel01") : QStringLiteral("Panel02"));
    panel->setGeometry(10, top + 90, 495, 65);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    for (int c = 0; c < 3; ++c) {
      const int slot = half * 3 + c;
      auto* l = new QLabel(panel);
      l->setObjectName(QStringLiteral("Label0%1").arg(slot + 1));
      l->setToolTip(Utf(hints[slot]));
      l->move(4, 0);
      Previews[static_cast<size_t>(slot)] = l;
    }
  }
  Memo2 = new QTextEdit(this);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setAcceptRichText(false);
  // No line wraps, and the lines aligned within the box: the text is laid
  // out at the box's width, or the widest line's when that is wider (the
  // box then scrolls to the caret).
  Memo2->setWordWrapMode(QTextOption::NoWrap);
  Memo2->setLineWrapMode(QTextEdit::FixedPixelWidth);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The parking place: eventFilter knows the box is waiting because its rectangle does not touch
  // the dialog's.
  Memo2->setGeometry(-600, -600, 162, 40);
  Memo2->installEventFilter(this);
  // The width is fitted for changes made by the code too; only the copying into the frame is held
  // back by filling_.
  connect(Memo2, &QTextEdit::textChanged, this, [this] {
    FitMemoWidth();
    if (!filling_) Memo2Change();
  });

  auto* group = new QLabel(Utf("適用するシート"), this);
  group->setGeometry(10, 334, 120, 14);
  RadioButton1 = new QRadioButton(Utf("現在のシート"), this);
  RadioButton2 = new QRadioButton(Utf("すべてのシート"), this);
  RadioButton3 = new QRadioButton(Utf("シートを選択する"), this);
  RadioButton1->setGeometry(14, 350, 120, 18);
  RadioButton2->setGeometry(134, 350, 120, 18);
  RadioButton3->setGeometry(254, 350, 130, 18);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Box);
  Panel1->setGeometry(296, 9, 208, 315);
  Panel1->setAutoFillBackground(true);
  auto* ptitle = new QLabel(Utf("シートの選択"), Panel1);
  ptitle->setGeometry(6, 4, 150, 16);
  ListBox1 = new QListWidget(Panel1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
  // The view does not take ownership of a delegate, so the list is made its parent.
  ListBox1->setItemDelegate(new DotDelegate(ListBox1));
  ListBox1->setGeometry(6, 24, 196, 250);
  auto* pok = new QToolButton(Panel1);
  pok->setObjectName(QStringLiteral("SpeedButton2"));
  pok->setText(QStringLiteral("OK"));
  pok->setGeometry(70, 280, 60, 26);
  connect(pok, &QToolButton::clicked, Panel1, &QWidget::hide);
  Panel1->hide();
  // The choice is kept apart from the list items because FillSheetList throws those away each time
  // the panel opens.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    for (int i = 0; i < ListBox1->count() && i < static_cast<int>(sheetChosen_.size()); ++i)
      sheetChosen_[static_cast<size_t>(i)] = ListBox1->item(i)->isSelected();
  });
  // Uses pressed rather than toggled, so pressing the button again while it is already checked
  // reopens the panel.
  connect(RadioButton3, &QRadioButton::pressed, this, [this] {
    FillSheetList();
    Panel1->show();
    Panel1->raise();
  });

  struct Field {
    const char* name;
    const char* caption;
    const char* text;
  } fields[6] = {{"SpeedButton6", "日付", "&[日付]"},       {"SpeedButton7", "時刻", "&[時刻]"},
                 {"SpeedButton10", "ファイル名", "&[ファイル名]"}, {"SpeedButton8", "シート番号", "&[シート番号]"},
                 {"SpeedButton9", "総シート数", "&[総シート数]"}, {"SpeedButton11", "シート名", "&[シート名]"}};
  for (int k = 0; k < 6; ++k) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(fields[k].name));
    b->setText(Utf(fields[k].caption));
    b->setGeometry(10 + k * 70, 376, 66, 22);
    const QString add = Utf(fields[k].text);
    // The field goes to the end of the text, wherever the caret was. The insertion fires
    // textChanged like typing does, so Memo2Change turns its & into the full-width ＆.
    connect(b, &QToolButton::clicked, this, [this, add] {
      Memo2->moveCursor(QTextCursor::End);
      Memo2->insertPlainText(add);
    });
  }
  auto button = [this](const char* name, const char* text, int x) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(Utf(text));
    b->setGeometry(x, 404, 80, 26);
    return b;
  };
  SpeedButton5 = button("SpeedButton5", "文字設定", 250);
  SpeedButton4 = button("SpeedButton4", "OK", 336);
  SpeedButton3 = button("SpeedButton3", "キャンセル", 422);
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { Ok(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { reject(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] {
    if (QWidget* t = sheets::Windows.FreeTextForm) {
      // Under the editor, filled anew from the header and footer font; the
      // editor's own window, so that its modality lets the user work it.
      if (t->isVisible()) t->hide();
      plat::OwnByModalDialog(t, this);
      const QRect f = frameGeometry();
      plat::ShowWithFrameAt(t, QPoint(f.left(), f.top() + f.height()));
      t->raise();
      t->activateWindow();
    }
  });
  // A font change has no signal from the edit box, so this hook runs Memo2Change, which puts the
  // font and colour on the previews. It holds this dialog, and constructing another one replaces
  // it.
  printview::HeaderFooterFontChanged = [this] { Memo2Change(); };
}

// Footer previews of one to four lines are filled up with empty lines at the top to make five: a
// two-line text gets three line breaks in front. Lines are counted in the raw text, before fields
// are expanded; empty texts and those of five or more lines get no padding.
QString TPasswordDlg::PreviewText(int slot, const QString& raw) const {
  QString t = FromCp(printview::ExpandHeaderFooterFields(ToCp(raw), 7));
  if (slot >= 3) {
    const int lines = raw.isEmpty() ? 0 : static_cast<int>(raw.count(QLatin1Char('\n'))) + 1;
    if (lines >= 1 && lines <= 4) t = QString(5 - lines, QLatin1Char('\n')) + t;
  }
  return t;
}

void TPasswordDlg::FillSheetList() {
  // The names of the current sheets, with the sheets chosen before.
  filling_ = true;
  // filling_ is set during the refill, so the selection handler does not write the list's passing
  // states into sheetChosen_.
  ListBox1->clear();
  const std::vector<std::string>& tabs = sheets::Doc(Surface()).SheetTabs;
  for (size_t i = 0; i < tabs.size(); ++i) {
    ListBox1->addItem(sjis::ToUnicode(tabs[i]));
    // A sheet past the end of sheetChosen_ comes up unselected.
    if (i < sheetChosen_.size() && sheetChosen_[i]) ListBox1->item(static_cast<int>(i))->setSelected(true);
  }
  filling_ = false;
}

// Lays the text out at the larger of the two widths: with a viewport of 160, a need of 208 gives
// 208 and a need of 90 gives 160. Centre and right alignment are measured against this width, so
// it must follow both the text and the box size. An unchanged width is not set again.
void TPasswordDlg::FitMemoWidth() {
  QTextDocument* doc = Memo2->document();
  const int room = Memo2->viewport()->width();
  const int need = static_cast<int>(std::ceil(doc->idealWidth() + 2 * doc->documentMargin()));
  const int width = std::max(room, need);
  if (Memo2->lineWrapColumnOrWidth() != width) Memo2->setLineWrapColumnOrWidth(width);
}

// The new text has to be given the alignment again, as that belongs to its paragraphs. filling_ is
// a plain flag, not a count, and SetMemoAlignment clears it on its way out; so it is called after
// this method's own flagged part, not inside it.
void TPasswordDlg::SetMemoText(const QString& text) {
  filling_ = true;
  Memo2->setPlainText(text);
  filling_ = false;
  SetMemoAlignment(memoAlignment_);
}

void TPasswordDlg::SetMemoAlignment(int alignment) {
  memoAlignment_ = alignment;
  filling_ = true;
  // A separate cursor reaches all paragraphs without moving the user's caret or selection.
  QTextCursor c(Memo2->document());
  c.select(QTextCursor::Document);
  QTextBlockFormat fmt;
  fmt.setAlignment(AlignOf(alignment));
  c.mergeBlockFormat(fmt);
  filling_ = false;
}

// Reloads all six frames and previews from the document, so frame texts not yet stored by Ok are
// replaced.
void TPasswordDlg::RefreshHeaderFooterPreview() {
  const sheets::HeaderFooterData& hf = sheets::Doc(Surface()).HeaderFooter;
  for (int k = 0; k < 6; ++k) {
    const QString raw = FromCp(hf.Text[static_cast<size_t>(k)]);
    QLabel* f = Frames[static_cast<size_t>(k)];
    f->setText(raw);
    f->setAlignment(FrameAlignment(k, hf.Alignment[static_cast<size_t>(k)], raw));
    QLabel* p = Previews[static_cast<size_t>(k)];
    p->setText(PreviewText(k, raw));
    p->setAlignment(AlignOf(hf.Alignment[static_cast<size_t>(k)]));
    p->adjustSize();
    const int w = p->width();
    // The panel is 495 x 65. A centre preview 100 wide starts at 248 - 50 = 198, a right one at
    // 394; a footer 60 high starts at y 5, so its last line rests on the bottom edge. adjustSize
    // has to come first, as the width and height are read from the label.
    p->move(k % 3 == 0 ? 4 : k % 3 == 1 ? 248 - w / 2 : 494 - w, k >= 3 ? 65 - p->height() : 0);
  }
}

// Runs at each showing, as the one dialog is reused. The mode set here is cleared again in done.
void TPasswordDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  text::Editor.HeaderFooterTextMode = 1;
  // CurrentSurface gives a reference, so this corrects the program's current surface itself.
  if (!sheets::ValidSurface(sheets::CurrentSurface())) sheets::CurrentSurface() = 1;
  RadioButton1->setChecked(true);
  Panel1->hide();
  RefreshHeaderFooterPreview();
  // Has to follow the refresh, since it reads the frame. With the last slot's text already in the
  // box, typing can start without a press on a frame.
  SetMemoText(Frames[static_cast<size_t>(slot_)]->text());
  Memo2->move(-600, -600);
  raise();
}

void TPasswordDlg::PressFrame(int slot, int x) {
  if (slot < 0 || slot > 5) return;
  slot_ = slot;
  // Thirds of the 160 pixel frame: x = 30 sets left, 80 centre and 120 right.
  const int a = x < 54 ? 0 : x < 107 ? 1 : 2;
  // Stored before CoverFrame is called, because that reads the alignment back from the document.
  sheets::Doc(Surface()).HeaderFooter.Alignment[static_cast<size_t>(slot)] = a;
  SetMemoText(Frames[static_cast<size_t>(slot)]->text());
  CoverFrame(slot);
}

void TPasswordDlg::CoverFrame(int slot) {
  QLabel* f = Frames[static_cast<size_t>(slot)];
  const int a = sheets::Doc(Surface()).HeaderFooter.Alignment[static_cast<size_t>(slot)];
  SetMemoAlignment(a);
  // One pixel larger than the 160 x 38 frame on every side, so the frame's border is hidden under
  // the box.
  Memo2->setGeometry(f->x() - 1, f->y() - 1, 162, 40);
  // Follows setGeometry because the width is taken from the viewport.
  FitMemoWidth();
  Memo2->raise();
  f->setAlignment(FrameAlignment(slot, a, f->text()));
  Previews[static_cast<size_t>(slot)]->setAlignment(AlignOf(a));
  Memo2->setFocus();
  Memo2->moveCursor(QTextCursor::End);
}

bool TPasswordDlg::eventFilter(QObject* o, QEvent* e) {
  // The edit box waits out of view holding the current slot's text, and
  // it may have the keyboard: typing into it (keys, or what an input
  // method composes and commits) first brings it over that slot's frame,
  // so the text, the composition and the candidates are seen where they go.
  if (o == Memo2 && !rect().intersects(Memo2->geometry())) {
    bool typing = false;
    if (e->type() == QEvent::InputMethod) {
      const auto* im = static_cast<const QInputMethodEvent*>(e);
      // An input method event with neither a composition nor committed text does not bring the box
      // out.
      typing = !im->preeditString().isEmpty() || !im->commitString().isEmpty();
    } else if (e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<const QKeyEvent*>(e);
      // Tab, Escape and the keys from Shift to Scroll Lock are no typing; other keys, such as the
      // arrows and Backspace, do bring the box out.
      typing = k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Escape &&
               !(k->key() >= Qt::Key_Shift && k->key() <= Qt::Key_ScrollLock);
    }
    if (typing) CoverFrame(slot_);
  }
  // The event is still passed on, so the key that brought the box out also reaches it and the
  // first character is not lost.
  return QDialog::eventFilter(o, e);
}

void TPasswordDlg::Memo2Change() {
  // Changing the edit box's text or alignment here fires its change signal
  // inside the change.
  if (filling_) return;
  const sheets::HeaderFooterData& hf = sheets::Doc(Surface()).HeaderFooter;
  QFont font(sjis::ToUnicode(text::FontNameFromCode(hf.FontCode)));
  // A Size of 900 gives 900 / 100 + 2 = 11 points; the lower bound keeps the size valid for QFont,
  // which refuses zero and below.
  font.setPointSize(std::max(1, hf.Size / 100 + 2));
  if (hf.Bold == 1) font.setBold(true);
  if (hf.Italic == 1) font.setItalic(true);
  if (hf.Bold == 0) font.setBold(false);
  if (hf.Italic == 0) font.setItalic(false);
  for (QLabel* p : Previews) {
    p->setFont(font);
    QPalette pal = p->palette();
    // Red is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
    pal.setColor(QPalette::WindowText, QColor(hf.Color & 0xFF, (hf.Color >> 8) & 0xFF, (hf.Color >> 16) & 0xFF));
    p->setPalette(pal);
  }
  QString text = Memo2->toPlainText();
  if (text.contains(QLatin1Char('&'))) {
    // The replacement is made in the local text as well as in the box, so the frame and the
    // preview below get the same characters. SetMemoText sets filling_, which keeps this from
    // calling itself again.
    text.replace(QLatin1Char('&'), Utf("＆"));
    SetMemoText(text);
  }
  QLabel* f = Frames[static_cast<size_t>(slot_)];
  f->setText(text);
  f->setAlignment(FrameAlignment(slot_, sheets::Doc(Surface()).HeaderFooter.Alignment[static_cast<size_t>(slot_)], text));
  QLabel* p = Previews[static_cast<size_t>(slot_)];
  p->setText(PreviewText(slot_, text));
  // Left-aligns the edit box alone; the alignment in the document stays, and the preview goes on
  // using it.
  if (LongLine(slot_, text)) SetMemoAlignment(0);
  p->adjustSize();
  const int w = p->width();
  p->move(slot_ % 3 == 0 ? 4 : slot_ % 3 == 1 ? 248 - w / 2 : 494 - w, slot_ >= 3 ? 65 - p->height() : 0);
  // Replacing the text puts the caret at its start; without this the next character would go in
  // front.
  Memo2->moveCursor(QTextCursor::End);
}

void TPasswordDlg::Ok() {
  const int s = Surface();
  sheets::SurfaceDocument& d = sheets::Doc(s);
  // Comes before the loop, because the records of the sheets are written from d.HeaderFooter.
  for (int k = 0; k < 6; ++k) d.HeaderFooter.Text[static_cast<size_t>(k)] = ToCp(Frames[static_cast<size_t>(k)]->text());
  // With the first button the texts go into the document in memory and no sheet's work file is
  // rewritten here.
  if (RadioButton2->isChecked() || RadioButton3->isChecked()) {
    const int count = static_cast<int>(d.SheetTabs.size());
    for (int i = 0; i < count; ++i) {
      if (RadioButton3->isChecked() && !(i < static_cast<int>(sheetChosen_.size()) && sheetChosen_[static_cast<size_t>(i)]))
        continue;
      QString error;
      if (!printview::RewriteHeaderFooterRecord(sheets::SheetWorkFile(s, i), d.HeaderFooter, &error)) {
        // The sheets before keep their new record; the dialog stays open.
        plat::MessageBox(Utf("ヘッダー・フッターを書き込めません。\r\n") + error, plat::MbButtons::Ok, plat::MbIcon::Warning);
        return;
      }
    }
  }
  d.Modified = true;
  accept();
}

// accept and reject both end here, as do Escape and the window's close button, so the text mode is
// reset however the dialog is left. The text window is hidden and handed back while the dialog
// still exists.
void TPasswordDlg::done(int r) {
  text::Editor.HeaderFooterTextMode = 0;
  if (QWidget* t = sheets::Windows.FreeTextForm) {
    t->hide();
    plat::ReturnFromModalDialog(t);
  }
  QDialog::done(r);
}

// The parent is the window active when the dialog is made; later calls return the same dialog
// whichever window is active then.
TPasswordDlg* HeaderFooterEditor() {
  if (!Instance()) Instance() = new TPasswordDlg(QApplication::activeWindow());
  return Instance();
}

}  // namespace printui
