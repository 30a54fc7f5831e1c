/*
 * Builds a fixed-size, stay-on-top window of buttons and turns both its clicks and real key
 * presses into edits of the block text on the current surface. A click is looked up by button
 * number in a character table, while a real key arrives as a virtual key plus the Shift-JIS bytes
 * of its text; single characters from both routes meet in KeyboardType. Ctl.KeyboardShifted is the
 * shift state the two routes share, and it has to change together with the captions, since clicks
 * type by the flag and the user reads the captions. The window is created on demand and registers
 * itself in a file-level pointer, which the show and close functions work from.
 */
#include "sheets/char_keyboard.h"

#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"

#include "platform/cursors.h"
#include "platform/font_substitution.h"
#include "platform/sjis.h"
#include "platform/virtual_keys.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace sheets {
namespace {

// Set by the constructor and cleared by CloseCharacterKeyboard or the destructor, whichever comes
// first.
TMojiKeyBoard* g_keyboard = nullptr;

// Character keys: button number, unshifted and shifted character.
struct CharKey {
  int button;
  char plain, shifted;
};

// Letters are capital in the plain column and small in the shifted one, so button 15 types Q until
// Shift is on. Buttons 14 and 50 to 56 are absent on purpose: the failed lookup sends them to the
// command switch in SpeedButtonClick.
constexpr CharKey kCharKeys[] = {
    {1, '1', '!'},  {2, '2', '"'},  {3, '3', '#'},  {4, '4', '$'},  {5, '5', '%'},  {6, '6', '&'},  {7, '7', '\''},
    {8, '8', '('},  {9, '9', ')'},  {10, '0', ' '}, {11, '-', '='}, {12, '^', '~'}, {13, '\\', '|'},
    {15, 'Q', 'q'}, {16, 'W', 'w'}, {17, 'E', 'e'}, {18, 'R', 'r'}, {19, 'T', 't'}, {20, 'Y', 'y'}, {21, 'U', 'u'},
    {22, 'I', 'i'}, {23, 'O', 'o'}, {24, 'P', 'p'}, {25, '`', '@'}, {26, '{', '['},
    {27, 'A', 'a'}, {28, 'S', 's'}, {29, 'D', 'd'}, {30, 'F', 'f'}, {31, 'G', 'g'}, {32, 'H', 'h'}, {33, 'J', 'j'},
    {34, 'K', 'k'}, {35, 'L', 'l'}, {36, '+', ';'}, {37, '*', ':'}, {38, '}', ']'},
    {39, 'Z', 'z'}, {40, 'X', 'x'}, {41, 'C', 'c'}, {42, 'V', 'v'}, {43, 'B', 'b'}, {44, 'N', 'n'}, {45, 'M', 'm'},
    {46, '<', ','}, {47, '>', '.'}, {48, '?', '/'}, {49, '_', '\\'},
};

const CharKey* CharKeyOf(int button) {
  for (const CharKey& k : kCharKeys)
    if (k.button == button) return &k;
  return nullptr;
}

// The caption that shows a character on a button ('&' marks a mnemonic).
QString Caption(char c) { return c == '&' ? QStringLiteral("&&") : QString(QChar(c)); }

struct KeyPlace {
  int button, left, top, width, height;
  const char* caption;
};

// Five rows of keys, 18 pixels high, in client pixels. The last character key of a row is cut to
// 17 where needed: row two starts at 9, its eleven keys end at 9 + 11 * 18 = 207, button 26 fills
// 207 to 224, and the two-row Enter key starts there. A null caption is filled in later from the
// character table.
std::vector<KeyPlace> Layout() {
  std::vector<KeyPlace> v;
  for (int k = 0; k < 13; ++k) v.push_back({1 + k, 18 * k, 0, 18, 18, nullptr});
  v.push_back({14, 234, 0, 24, 18, "BS"});
  for (int k = 0; k < 11; ++k) v.push_back({15 + k, 9 + 18 * k, 18, 18, 18, nullptr});
  v.push_back({26, 207, 18, 17, 18, nullptr});
  v.push_back({56, 224, 18, 34, 36, "Enter"});
  for (int k = 0; k < 11; ++k) v.push_back({27 + k, 13 + 18 * k, 36, 18, 18, nullptr});
  v.push_back({38, 211, 36, 17, 18, nullptr});
  for (int k = 0; k < 10; ++k) v.push_back({39 + k, 22 + 18 * k, 54, 18, 18, nullptr});
  v.push_back({49, 202, 54, 17, 18, nullptr});
  v.push_back({55, 239, 54, 18, 18, "↑"});
  v.push_back({50, 22, 72, 36, 18, "Shift"});
  v.push_back({51, 58, 72, 162, 18, "Space"});
  v.push_back({53, 220, 72, 18, 18, "←"});
  v.push_back({54, 239, 72, 18, 18, "↓"});
  v.push_back({52, 257, 72, 18, 18, "→"});
  return v;
}

}  // namespace

void KeyboardType(int surface, char c) {
  if (c == 13) {
    block::BlockTextNewLine(surface);
  } else if (c == 8) {
    block::MoveBlockTextCaret(surface, 5);
  } else {
    // The cast keeps bytes above 127 positive: a half-width katakana byte 0xB1 is passed as 177
    // and not as -79.
    block::TypeBlockTextChar(Surfaces.CurrentSurface, 1, static_cast<unsigned char>(c));
  }
}

TMojiKeyBoard::TMojiKeyBoard() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
  g_keyboard = this;
  setObjectName(QStringLiteral("MojiKeyBoard"));
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("                KeyBoard"));
  setFixedSize(276, 90);
  move(197, 136);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, gdi::ToQColor(kOverviewBackground));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(fonts::SubstituteFamily(sjis::FromUtf8("ＭＳ Ｐゴシック")));
  f.setPixelSize(12);
  f.setBold(true);
  setFont(f);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  for (const KeyPlace& k : Layout()) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(k.button));
    b->setGeometry(k.left, k.top, k.width, k.height);
    // Without this a clicked button would take the focus, and real keys would stop reaching
    // keyPressEvent first.
    b->setFocusPolicy(Qt::NoFocus);
    if (k.caption) b->setText(QString::fromUtf8(k.caption));
    const int n = k.button;
    connect(b, &QToolButton::clicked, this, [this, n] { SpeedButtonClick(n); });
    keys_[static_cast<size_t>(k.button)] = b;
  }
  // Has to follow the loop, because it writes through the keys_ entries of the whole character
  // table.
  ShowUnshiftedKeys();
  keys_[49]->setText(QStringLiteral("__"));
  Ctl.KeyboardShifted = 0;
}

// A closed keyboard is deleted later, when a new one may already be registered; the comparison
// keeps the old one from clearing the new one's pointer.
TMojiKeyBoard::~TMojiKeyBoard() {
  if (g_keyboard == this) g_keyboard = nullptr;
}

// Entry 0 of the array stays null, so button numbers index it directly.
QToolButton* TMojiKeyBoard::Key(int n) const { return n >= 1 && n <= 56 ? keys_[static_cast<size_t>(n)] : nullptr; }

void TMojiKeyBoard::ShowShiftedKeys() {
  for (const CharKey& k : kCharKeys) keys_[static_cast<size_t>(k.button)]->setText(Caption(k.shifted));
}

void TMojiKeyBoard::ShowUnshiftedKeys() {
  for (const CharKey& k : kCharKeys) keys_[static_cast<size_t>(k.button)]->setText(Caption(k.plain));
}

void TMojiKeyBoard::SpeedButtonClick(int n) {
  const int s = Surfaces.CurrentSurface;
  if (const CharKey* k = CharKeyOf(n)) {
    KeyboardType(s, Ctl.KeyboardShifted == 1 ? k->shifted : k->plain);
    return;
  }
  switch (n) {
    case 51: KeyboardType(s, ' '); break;
    case 14:
      block::MoveBlockTextCaret(s, 5);
      break;
    case 56:
      block::BlockTextNewLine(s);
      break;
    case 52: case 53: case 54: case 55: {
      static const int kDir[4] = {1, 2, 3, 4};  // right, left, down, up
      block::MoveBlockTextCaretByKey(s, kDir[n - 52]);
      break;
    }
    // A click on Shift latches: the state lasts until the next click on it or until a real key is
    // released.
    case 50:
      if (Ctl.KeyboardShifted == 1) {
        ShowUnshiftedKeys();
        Ctl.KeyboardShifted = 0;
      } else {
        ShowShiftedKeys();
        Ctl.KeyboardShifted = 1;
      }
      break;
    default: break;
  }
}

void TMojiKeyBoard::FormKeyPress(char c) { KeyboardType(Surfaces.CurrentSurface, c); }

// Handles the keys that carry no character. The directions 1 to 4 match those of the arrow
// buttons: right, left, down, up.
void TMojiKeyBoard::FormKeyDown(int key, uint8_t shift) {
  const int s = Surfaces.CurrentSurface;
  int dir = 0;
  switch (key) {
    case 39: dir = 1; break;
    case 37: dir = 2; break;
    case 40: dir = 3; break;
    case 38: dir = 4; break;
    default: break;
  }
  const uint8_t mods = shift & (kShift | kAlt | kCtrl);
  // The modifiers must be exactly Shift or exactly Ctrl to scroll the sheet; Shift and Ctrl
  // together fall through and move the caret.
  if (dir && (mods == kShift || mods == kCtrl)) {
    ScrollSheet(s, dir);
    return;
  }
  if (key == 16) {
    ShowShiftedKeys();
    Ctl.KeyboardShifted = 1;
  }
  if (dir) block::MoveBlockTextCaretByKey(s, dir);
}

void TMojiKeyBoard::FormKeyUp() {
  if (Ctl.KeyboardShifted == 1) {
    ShowUnshiftedKeys();
    Ctl.KeyboardShifted = 0;
  }
}

void TMojiKeyBoard::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  raise();
}

void TMojiKeyBoard::closeEvent(QCloseEvent* e) {
  ResetKeyboardItems();
  e->accept();
  CloseCharacterKeyboard();
}

void TMojiKeyBoard::keyPressEvent(QKeyEvent* e) {
  uint8_t shift = 0;
  if (e->modifiers() & Qt::ShiftModifier) shift |= kShift;
  if (e->modifiers() & Qt::AltModifier) shift |= kAlt;
  if (e->modifiers() & Qt::ControlModifier) shift |= kCtrl;
  // Runs before the text is typed. Arrows and Shift have no text and end here, while Enter and
  // Backspace bring the characters 13 and 8, which KeyboardType turns into commands. Text that has
  // no Shift-JIS form is dropped.
  FormKeyDown(plat::VirtualKey(e->key()), shift);
  std::string bytes;
  if (!e->text().isEmpty() && sjis::FromUnicode(e->text(), bytes)) {
    // A two-byte character is typed whole, never byte by byte.
    if (bytes.size() == 2) block::TypeBlockText(Surfaces.CurrentSurface, bytes);
    else
      for (char b : bytes) FormKeyPress(b);
  }
  e->accept();
}

void TMojiKeyBoard::keyReleaseEvent(QKeyEvent* e) {
  // A held key produces repeated release events, which would otherwise switch the captions back
  // while it is still down.
  if (!e->isAutoRepeat()) FormKeyUp();
  e->accept();
}

void TMojiKeyBoard::mouseMoveEvent(QMouseEvent*) { setCursor(plat::SystemCursor(5)); }

TMojiKeyBoard* MojiKeyBoard() { return g_keyboard; }

namespace {
// While the keyboard is up the sheet windows type the keys as they come,
// without the input method; however the keyboard goes, it comes back.
void SheetInputMethods(bool on) {
  for (int s = 1; s <= SurfaceCount; ++s)
    if (TActForm* w = SheetForm(s)) w->setAttribute(Qt::WA_InputMethodEnabled, on);
}
}  // namespace

void ShowCharacterKeyboard() {
  // The result is not stored because the constructor sets g_keyboard itself.
  if (!g_keyboard) new TMojiKeyBoard;
  SheetInputMethods(false);
  g_keyboard->show();
  g_keyboard->raise();
}

void CloseCharacterKeyboard() {
  if (!g_keyboard) return;
  TMojiKeyBoard* k = g_keyboard;
  // Cleared first, so that MojiKeyBoard() gives null at once and a repeated call returns at the
  // check above.
  g_keyboard = nullptr;
  k->hide();
  // Deletion is deferred because closeEvent calls this from inside the object's own handler.
  k->deleteLater();
  SheetInputMethods(true);
}

}  // namespace sheets
