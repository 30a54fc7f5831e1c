// Handlers of the main window's commands that have logic of their own.
#include "files/file_hooks.h"
#include "free/arrange/corners.h"
#include "free/input/free_input.h"
#include "free/select/window_select.h"
#include "generators/ui/arch_palette.h"
#include "model/operation_keeper.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "model/environment.h"
#include "app/settings/environment_dialog.h"
#include "app/settings/layer_window.h"
#include "model/live_settings.h"
#include "app/window/main_window.h"
#include "app/commands/multi_copy_dialog.h"
#include "app/window/not_available.h"
#include "app/settings/pen_picker.h"
#include "app/settings/pen_set_dialog.h"
#include "app/commands/select_filter.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "app/window/window_places.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "app/document/document_io.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "sheets/sheet_controller.h"
#include "undo/undo_services.h"
#include "exchange/property_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }
int W() { return sheets::Surfaces.CurrentSurface; }

int SelectedNow() {
  const int w = W();
  return sheets::ValidSurface(w) ? freeselect::SelectedElementCount(w) : 0;
}

// A property change for the selection: nothing to do without a selection,
// and without that part of the program a selection cannot be changed.
// A property command runs only on a selection.
template <class F>
void ApplyToSelection(F&& command) {
  if (SelectedNow() > 0) command();
}

const uint32_t kBasicColors[16] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
                                   0x808080, 0xC0C0C0, 0x000080, 0x008080, 0x008000, 0x808040, 0x800000, 0x800080};

}  // namespace

// ---- Menu refreshes ----

void TForm1::ToolButton33MouseMove() {
  const bool open = AnyDocumentOpen();
  for (const char* n : {"Parea", "N157", "SaveItem", "ASaveItem", "PrintPreView", "PrintItem", "ExcelSheet1"})
    if (QAction* a = Item(QString::fromLatin1(n))) a->setEnabled(open);
  auto entry = [](int k) { return App.FileHistory[static_cast<size_t>(k - 1)]; };
  const bool firstEmpty = entry(1).find(kEmptyHistory) != std::string::npos;
  for (const char* n : {"N11", "N12", "DelH"})
    if (QAction* a = Item(QString::fromLatin1(n))) a->setVisible(!firstEmpty);
  for (int k = 1; k <= 5; ++k) {
    QAction* a = FileH[static_cast<size_t>(k)];
    const std::string& e = entry(k);
    if (e.find(kEmptyHistory) != std::string::npos) {
      a->setVisible(false);
      continue;
    }
    a->setVisible(true);
    a->setText(QStringLiteral("&%1 ").arg(k) + HistoryDisplayForm(sjis::ToUnicode(e), font(), 200));
  }
}

void TForm1::ToolButton34MouseMove() {
  if (OleInsert) OleInsert->setEnabled(AnyDocumentOpen());
}

void TForm1::ToolButton36MouseMove() {
  const QMimeData* data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
  if (!data) return;
  int kind = 0;
  if (data->hasImage() || data->hasFormat(QStringLiteral("image/bmp"))) {
    kind = 1;
  } else {
    for (const QString& f : data->formats())
      if (f.startsWith(QStringLiteral("image/"))) kind = 2;
  }
  if (kind == 0) return;
  ClipPaste->setEnabled(true);
}

void TForm1::ToolButton38MouseMove() {
  // Only clears: a tool bar the user closed shows an unchecked switch.
  for (const char* n : {"FileToolBar", "DrawToolBar", "PropertyToolBar", "UndoToolBar", "SeiretsuToolBar", "CopyToolBar",
                        "GroopToolBar", "LockToolBar", "ZahyouToolBar", "FilterToolBar", "BFconvertToolBar"}) {
    QAction* a = Item(QString::fromLatin1(n));
    if (!a) continue;
    QToolBar* tb = ToolBar[static_cast<size_t>(a->property("toolBar").toInt())];
    if (tb->isHidden()) a->setChecked(false);
  }
}

namespace {
// A text editor with the focus: its keys go to the text, never to a command.
bool IsTextEditor(QObject* o, const QWidget* focusTarget) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || w == focusTarget) return false;
  if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly();
  if (auto* text = qobject_cast<QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
  return qobject_cast<QAbstractSpinBox*>(w) != nullptr;
}
}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && IsTextEditor(watched, Edit3)) {
    e->accept();  // the key is delivered to the editor instead
    return true;
  }
  // The main window's focus target uses no key itself: the shortcuts reach
  // their commands while the main window is active.
  if (e->type() == QEvent::ShortcutOverride && watched == Edit3) {
    e->ignore();
    return true;
  }
  // Alt+F4 closes the active window as the window system's close box does
  // (with its questions), also where no window manager takes the key.
  if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::AltModifier && !k->isAutoRepeat()) {
      if (QWidget* active = QApplication::activeWindow()) {
        active->close();
        return true;
      }
    }
  }
  // The window turned to by a press is activated before the press does
  // anything, whenever the window system reports the activation.
  if (e->type() == QEvent::MouseButtonPress && !activatedByPress_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && !isActiveWindow()) {
    activatedByPress_ = true;
    FormActivate();
  }
  if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
    if (watched == MenuButton[1]) ToolButton33MouseMove();
    else if (watched == MenuButton[2]) ToolButton34MouseMove();
    else if (watched == MenuButton[4]) ToolButton36MouseMove();
    else if (watched == MenuButton[6]) ToolButton38MouseMove();
    else if (watched == StatusBar1 && e->type() == QEvent::MouseMove) StatusBar1MouseMove();
  }
  return QMainWindow::eventFilter(watched, e);
}

// ---- File menu ----

QString HistoryDisplayForm(const QString& path, const QFont& font, int width) {
  QString s = path;
  const int slash = static_cast<int>(s.lastIndexOf('/'));
  const int dot = static_cast<int>(s.lastIndexOf('.'));
  if (dot > slash + 1) s.truncate(dot);
  const QFontMetrics fm(font);
  if (fm.horizontalAdvance(s) <= width) return s;
  // Leading folders give way to "..."; the file name always stays.
  const QStringList parts = s.split('/');
  const QString root = parts.value(0);  // empty for an absolute path
  for (int i = 1; i < parts.size(); ++i) {
    const QString candidate = root + QStringLiteral("/.../") + parts.mid(i).join('/');
    if (i == parts.size() - 1 || fm.horizontalAdvance(candidate) <= width) return candidate;
  }
  return s;
}

void TForm1::OpenHistoryFile(int k) { files::OpenHistoryFile(k); }

void TForm1::DelHClick() { App.FileHistory.fill(kEmptyHistory); }

void TForm1::ContinuousPrintClick(int mode) { files::OpenMergeWindow(mode); }

void TForm1::K36Click() { RunEnvironmentDialog(); }

// ---- Edit commands ----

void RepaintSheetsAndFocus() {
  const int saved = W();
  RepaintOpenSurfaces();
  sheets::Surfaces.CurrentSurface = saved;
  if (block::BlockMode.BlockTextMode && sheets::ValidSurface(saved)) block::RedrawBlockTextCaretFromCell(saved);
  if (sheets::ValidSurface(saved) && sheets::Doc(saved).FileOpen) FocusActiveSheet();
}

void TForm1::RepaintSheetsAndFocus() { app::RepaintSheetsAndFocus(); }

void TForm1::CopyModeClick(bool continuous) {
  freeinput::ResetFreeTool();
  if (continuous) Commands.RepeatCopyMode = 1;
  else Commands.CopyMode = 1;
  Commands.CopyCount = -1;
}

void TForm1::CopyMultiToolButtonClick() {
  Commands.MultiCopyDialogMode = 1;
  {
    TMultiCopyDlg dlg(this);
    dlg.exec();
  }
  FocusActiveSheet();
}

int CornerRadiusFromText(const QString& text, QString* shown) {
  shown->clear();
  if (text.isEmpty()) *shown = QStringLiteral("0");
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  long long radius = ok ? v * 12 : 0;
  if (radius > 10000) {
    radius = 10000;
    *shown = QStringLiteral("10000");
  }
  return static_cast<int>(radius);
}

void TForm1::ComboBox1Change() {
  QString shown;
  Commands.CornerRadius = CornerRadiusFromText(ComboBox1->currentText(), &shown);
  if (!shown.isEmpty() && shown != ComboBox1->currentText()) {
    QSignalBlocker block(ComboBox1);
    ComboBox1->setEditText(shown);
  }
  freearrange::ApplyCornerRadius(W());
}

void TForm1::ShowMemoPad() {
  const int w = W();
  if (w == 1) sheets::ShowMemoPanel(1, 145, 3, 205, 0xFFB0B0u);
  else if (w >= 2 && w <= 4) sheets::ShowMemoPanel(w, 3, 3, -1, 0xFFB0B0u);
}

// ---- Locks ----

void TForm1::Timer1Timer() { BlinkLockIndicators(); }

// ---- Generators ----

void TForm1::ShowGroundingWireColorDialog() { app::ShowGroundingWireColorDialog(); }

// ---- View menu ----

void TForm1::N19Click() {
  if (!Windows.Viewer) {
    NotAvailable(Utf("ビュー（鳥瞰図）"));
    return;
  }
  ToolButton21Click();
}

void TForm1::N164Click() {
  QAction* item = Item(QStringLiteral("N164"));
  App.FullScreen = !App.FullScreen;
  item->setChecked(App.FullScreen);
  ControlBar1Resize();
  // Sheet window 1 at left 192 (0 in full screen), below the main window,
  // to the area's right and bottom edges. The rectangle is its frame, title
  // bar included: a resize alone would size the client and push the frame
  // past the screen's edges.
  if (QWidget* sheet1 = SheetWindow(1))
    PlaceFrame(sheet1, SheetWindow1Frame(AvailableArea(this), frameGeometry(), App.FullScreen));
}

QRect ArrangedSheetPlace(int k, int n, const QRect& region) {
  const int L = region.left(), T = region.top(), W = region.width(), H = region.height();
  const int hw = W / 2;
  const int hh = H / 2;
  switch (n) {
    case 1: return QRect(L, T, W, H);
    case 2: return k == 1 ? QRect(L, T, hw, H) : QRect(L + hw, T, hw, H);
    case 3:
      if (k == 1) return QRect(L, T, hw, H);
      if (k == 2) return QRect(L + hw, T, hw, hh);
      return QRect(L + hw, T + hh, hw, hh);
    case 4:
      if (k == 1) return QRect(L, T, hw, hh);
      if (k == 2) return QRect(L, T + hh, hw, hh);
      if (k == 3) return QRect(L + hw, T, hw, hh);
      return QRect(L + hw, T + hh, hw, hh);
    default: return {};
  }
}

// The places follow the windows' real frames rather than fixed pixel rows:
// the main window at the top-left corner of the available area, the
// palettes below its frame, and the open sheet windows sharing the region
// sheet window 1 fills. So no window covers the tool bars, the status strip
// or the block-tool buttons of another, whatever height the bars wrap to.
void TForm1::Windows1Click() {
  const QRect area = AvailableArea(this);
  MoveFrame(this, area.topLeft());
  PlacePalettes();
  std::vector<int> open;
  for (int s = 1; s <= sheets::SurfaceCount; ++s)
    if (sheets::Doc(s).FileOpen) open.push_back(s);
  const QRect region = SheetWindow1Frame(area, frameGeometry(), false);
  const int n = static_cast<int>(open.size());
  for (int k = 1; k <= n; ++k)
    if (QWidget* w = SheetWindow(open[static_cast<size_t>(k - 1)])) PlaceFrame(w, ArrangedSheetPlace(k, n, region));
  // The other tool windows shown come off the palettes and each other.
  LayOutToolWindows(this, {Windows.Form2, Windows.Form4});
}

void TForm1::ShowSelectFilter() {
  TSelectFilterDlg dlg(this);
  dlg.exec();
}

void TForm1::ShowLayerWindow() {
  if (QWidget* l = Windows.Layer) {
    if (!l->testAttribute(Qt::WA_Resized)) l->adjustSize();
    PlaceBelowBarAtRight(l, this);
    l->show();
    Windows.Layer->raise();
  }
}

// ---- Settings menu ----

void TForm1::S1Click() {
  SelectSnapMode(1);
  const int w = W();
  if (!sheets::ValidSurface(w)) return;
  sheets::SheetView& v = sheets::View(w);
  v.OriginX = v.ScrollColumn * 1200;
  v.OriginFracX = 0;
  v.OriginY = v.ScrollRow * 1200;
  v.OriginFracY = 0;
  RepaintSurface(w);
}

void TForm1::K38Click() {
  int32_t chosen = 0;
  if (ChooseColor(InvertColor(Live.MovingColor), &chosen, this)) Live.MovingColor = InvertColor(chosen);
}

// ---- Property tool bar ----

void TForm1::ComboBoxEx1Change(int k) {
  ComboBox5->setEnabled(true);
  if (SuppressNextColorChange) {
    SuppressNextColorChange = false;
    return;
  }
  if (CanvasColorGuard == 1) return;
  const int selected = SelectedNow();
  if (k >= 0 && k <= 15) {
    Live.CurrentPenNumber = 0;
    if (selected == 0) Live.CurrentColor = static_cast<int32_t>(kBasicColors[k]);
    ApplyToSelection([k] { exchange::SetSelectionLineColor(k); });
    Edit3->setFocus();
    if (selected == 0) PaintShape1(kBasicColors[k]);
  } else if (k >= 16) {
    if (selected == 0 && k <= 23) SelectPen(k - 15, 0);
    ApplyToSelection([k] { exchange::SetSelectionLineColor(k); });
    Edit3->setFocus();
  }
  if (k >= 16 && k <= 23) {
    ComboBox5->setCurrentIndex(Environment.ExPW[static_cast<size_t>(k - 16)] - 1);
    ComboBox5->setEnabled(false);
  } else {
    ComboBox5->setEnabled(true);
    ComboBox5->setCurrentIndex(Live.CurrentWidth - 1);
  }
}

void TForm1::ComboBox4Change(int s) {
  if (SelectedNow() == 0) {
    Live.CurrentLineStyle = s;
    block::SetSheetPenStyle(s);
  }
  ApplyToSelection([s] { exchange::SetSelectionLineStyle(s); });
  Edit3->setFocus();
}

void TForm1::ComboBox5Change(int index) {
  const int n = index + 1;
  if (SelectedNow() == 0) Live.CurrentWidth = n;
  ApplyToSelection([n] { exchange::SetSelectionLineWidth(n); });
  Edit3->setFocus();
}

void TForm1::ToolButton56Click() { RunPenSetDialog(0, this); }

// ---- Drawing scale ----

int ScaleValueFromText(const QString& text, int limit, QString* shown) {
  shown->clear();
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  int value = ok ? static_cast<int>(std::clamp<long long>(v, -1, static_cast<long long>(limit) + 1)) : 1;
  if (text.isEmpty()) *shown = QStringLiteral("1");
  if (value > limit) {
    value = limit;
    *shown = QString::number(limit);
  } else if (value == 0) {
    value = 1;
    *shown = QStringLiteral("1");
  } else if (value < 0) {
    // A negative scale would turn every dimension over; it reads as 1.
    value = 1;
    *shown = QStringLiteral("1");
  }
  return value;
}

namespace {
void ScaleBoxChanged(QComboBox* box, bool numerator) {
  const int w = W();
  if (!sheets::ValidSurface(w)) return;
  ApplyScaleToDimensions(w);
  QString shown;
  const int v = ScaleValueFromText(box->currentText(), numerator ? 100 : 1000000, &shown);
  if (numerator) sheets::Doc(w).ScaleNumerator = v;
  else sheets::Doc(w).ScaleDenominator = v;
  if (!shown.isEmpty() && shown != box->currentText()) {
    QSignalBlocker block(box);
    box->setEditText(shown);
  }
  RemoveScaleFromDimensions(w);
  // The architectural palette, once made, shows the same scale.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* arch = dynamic_cast<generators::TTateguForm1*>(top)) {
      QComboBox* mirror = numerator ? arch->ComboBox9 : arch->ComboBox10;
      const QSignalBlocker quiet(mirror);
      mirror->setEditText(box->currentText());
    }
}
}  // namespace

void TForm1::ComboBox8Change() { ScaleBoxChanged(ComboBox8, true); }
void TForm1::ComboBox9Change() { ScaleBoxChanged(ComboBox9, false); }

// ---- After a sheet was read ----

void SheetControlsChanged(int s) {
  TForm1* f = Windows.Form1;
  if (!f || !sheets::ValidSurface(s)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  {
    QSignalBlocker b(f->PrnRateEdit1);
    f->PrnRateEdit1->setText(QString::number(d.PrintRatio));
  }
  {
    QSignalBlocker b8(f->ComboBox8), b9(f->ComboBox9);
    f->ComboBox8->setEditText(QString::number(d.ScaleNumerator));
    f->ComboBox9->setEditText(QString::number(d.ScaleDenominator));
  }
  if (f->N149) f->N149->setEnabled(!Live.GroundingWiresDrawn);
  ShowCoordinateScale(d.CoordOriginShown);
}

// ---- Help ----

void TForm1::KH2Click() { OpenHelpFile(); }

// ---- Window events ----

void TForm1::FormActivate() {
  const int w = W();
  // Turning to the menus and tool bars ends what follows the pointer on the
  // sheet, and the tools armed there. It leaves an in-place editor of the
  // sheet open with what is typed in it: the command chosen acts on it
  // (Paste puts the clipboard text there), and it ends as it ends from the
  // sheet (Enter, another tool, a click on the sheet).
  if (sheets::ValidSurface(w)) {
    keeper::End(keeper::Command::MenuOpened, w);
    if (!sheets::OpenInPlaceEditor(w)) freeinput::CancelFreeModeOperation(w);
  }
  Edit3->setFocus();
}

void TForm1::KeyboardBackAfterMenu() {
  const int w = keeper::KeyboardWindow();
  sheets::TActForm* f = sheets::ValidSurface(w) ? SheetWindow(w) : nullptr;
  if (!f || !f->isVisible()) return;
  sheets::Surfaces.CurrentSurface = w;
  f->activateWindow();
  if (QWindow* h = f->windowHandle()) h->requestActivate();
  sheets::FocusActiveSheet();
}

void TForm1::StatusBar1MouseMove() {
  sheets::CancelFreePartPlacement();
}

}  // namespace app
