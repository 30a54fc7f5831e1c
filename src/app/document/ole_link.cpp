/*
 * Links outside files to a drawing and shows each link as a labelled box on the sheet window. A
 * drawing has five link slots, numbered 1 to 5, which hold the file's path as CP932 text, and a
 * drawing element of kind 85 carries the slot number and the box's place. Linking picks a free
 * slot, stores the path and commits the element; showing goes the other way, from slot to element
 * to box. The box's event filter hands double clicks to the opening code, which checks the file
 * and asks first, and passes left presses and moves on to the sheet.
 */
#include "app/document/ole_link.h"

#include "app/window/window_registry.h"
#include "app/document/file_dialogs.h"
#include "block/block_hooks.h"
#include "free/edit/element_commit.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "model/element_store.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/sjis.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

constexpr int kCoordinateLimit = 900001;  // element coordinates stay below this
constexpr int kUnitsPerPixel = 40;        // sheet units per pixel of a container's own size

// The label inside a container, made on first use.
QLabel* ContainerLabel(QWidget* container) {
  // The object name is the only mark by which the label is found again. If it differed from the
  // name set below, each call would add another label.
  auto* label = container->findChild<QLabel*>(QStringLiteral("OleName"), Qt::FindDirectChildrenOnly);
  if (label) return label;
  label = new QLabel(container);
  label->setObjectName(QStringLiteral("OleName"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFrameShape(QFrame::Box);
  label->setAutoFillBackground(true);
  // The mouse events go to the container, where the event filter is installed, and not to the
  // label covering it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* lay = new QVBoxLayout(container);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(label);
  return label;
}

// Mouse events of a container: a double click opens the file; a left press
// and every move reach the sheet window at the point on the sheet.
class ContainerEvents : public QObject {
 public:
  ContainerEvents(int surface, int slot, QObject* parent) : QObject(parent), s_(surface), slot_(slot) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* c = qobject_cast<QWidget*>(o);
    sheets::TActForm* sheet = SheetWindow(s_);
    // Returning false leaves the event to the container; returning true, as the mouse cases do,
    // ends its handling here.
    if (!c || !sheet) return false;
    switch (e->type()) {
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) OpenOleObject(s_, slot_);
        return true;
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return true;
        // The event's point is relative to the container, so its position is added: a press at
        // (10, 5) in a container at (200, 100) reaches the sheet as (210, 105).
        const QPoint p = m->position().toPoint() + c->pos();
        sheet->FormMouseDown(sheets::kButtonLeft, Shift(m->modifiers(), m->buttons()), p.x(), p.y());
        return true;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint() + c->pos();
        sheet->FormMouseMove(Shift(m->modifiers(), m->buttons()), p.x(), p.y());
        return true;
      }
      default: return false;
    }
  }

 private:
  // Packs held keys and buttons into the sheet's bit flags; Shift with the left button gives
  // kShift and kLeftButton together.
  static uint8_t Shift(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    uint8_t s = 0;
    if (m & Qt::ShiftModifier) s |= sheets::kShift;
    if (m & Qt::AltModifier) s |= sheets::kAlt;
    if (m & Qt::ControlModifier) s |= sheets::kCtrl;
    if (b & Qt::LeftButton) s |= sheets::kLeftButton;
    if (b & Qt::RightButton) s |= sheets::kRightButton;
    if (b & Qt::MiddleButton) s |= sheets::kMiddleButton;
    return s;
  }
  int s_, slot_;
};

QWidget* Container(int s, int slot) {
  sheets::TActForm* sheet = SheetWindow(s);
  if (!sheet || slot < 1 || slot > 5) return nullptr;
  QWidget* c = sheet->OleContainer[static_cast<size_t>(slot)];
  // The property marks a container that already has its filter, since this runs on every show and
  // link. The container is the filter's parent and so deletes it.
  if (c && !c->property("oleEvents").toBool()) {
    c->setProperty("oleEvents", true);
    c->installEventFilter(new ContainerEvents(s, slot, c));
  }
  return c;
}

}  // namespace

// Three tests, of which one is enough: the executable permission, the suffix and the detected MIME
// type. The first needs an existing file, while the suffix test works on the name alone.
bool IsProgramFile(const QString& path) {
  const QFileInfo info(path);
  if (info.isFile() && info.isExecutable()) return true;
  static const char* const kProgramSuffixes[] = {"exe", "com", "bat", "cmd", "scr", "pif", "msi", "vbs", "vbe", "js",
                                                 "jse", "wsf", "wsh", "ps1", "jar", "sh", "bash", "csh", "run",
                                                 "appimage", "desktop", "py", "pl", "rb", "lnk", "cpl", "hta"};
  // Only the part after the last dot counts, in lower case, so "Report.doc.JS" is tested as "js".
  const QString suffix = info.suffix().toLower();
  for (const char* p : kProgramSuffixes)
    if (suffix == QLatin1String(p)) return true;
  // Finds programs that have neither the permission nor a listed suffix. Using inherits also
  // matches types derived from the listed ones.
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
  for (const char* m : {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
                        "application/x-desktop", "application/x-ms-dos-executable", "application/x-msdownload",
                        "application/x-elf"})
    if (mime.inherits(QLatin1String(m))) return true;
  return false;
}

void OpenOleObject(int s, int slot) {
  if (!sheets::ValidSurface(s) || slot < 1 || slot > 5 || !sheets::Doc(s).OleUsed[slot]) return;
  const QString path = sjis::ToUnicode(sheets::Doc(s).OleFileName[slot]);
  const QString name = QFileInfo(path).fileName();
  // This test comes before the existence test, so a missing "tool.exe" is reported as a program
  // and not as a missing file.
  if (IsProgramFile(path)) {
    plat::MessageBox(Utf("「") + name + Utf("」はプログラムのファイルなので開きません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  // A folder is not a file, so a path that now names one also gets the missing-file message.
  if (!QFileInfo(path).isFile()) {
    plat::MessageBox(Utf("リンクされたファイル「") + path + Utf("」がありません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  if (plat::MessageBox(Utf("リンクされたファイル「") + name + Utf("」を開きますか？"), plat::MbButtons::YesNo,
                       plat::MbIcon::Question) != plat::MbAnswer::Yes)
    return;
  plat::OpenWithDesktop(path);
}

void ShowOleContainer(int s, int slot) {
  if (!sheets::ValidSurface(s) || slot < 1 || slot > 5) return;
  QWidget* c = Container(s, slot);
  if (!c) return;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  const sheets::SheetView& v = sheets::View(s);
  const int zoom = std::max(1, v.ZoomDivisor);
  // The count is one past the last element, and the cap keeps the highest index read at
  // MaxFreeData.
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.At(s, i);
    // The first live element of kind 85 with this slot decides the place. If there is none, the
    // container is left as it is.
    if (e.Kind != 85 || e.Param4 != slot || e.Deleted()) continue;
    QLabel* label = ContainerLabel(c);
    const QString path = sjis::ToUnicode(sheets::Doc(s).OleFileName[slot]);
    label->setText(QFileInfo(path).fileName());
    label->setToolTip(path);
    // Sheet units become pixels by taking off the view's origin and dividing by the zoom: X1 1700
    // with origin 500 and zoom 30 gives 40. Sizes that would round down to 0 are kept at 1 pixel.
    c->setGeometry((e.X1 - v.OriginX) / zoom, (e.Y1 - v.OriginY) / zoom, std::max(1, (e.X2 - e.X1) / zoom),
                   std::max(1, (e.Y2 - e.Y1) / zoom));
    c->show();
    c->raise();
    return;
  }
}

void LinkOleObject() {
  const int w = sheets::Surfaces.CurrentSurface;
  if (!sheets::ValidSurface(w)) return;
  sheets::SurfaceDocument& doc = sheets::Doc(w);
  // A link belongs to the drawing of the window; without one it would be lost.
  if (!doc.FileOpen) return;
  int slot = 0;
  // Takes the lowest free slot and stops there; slot stays 0 when all five are used.
  for (int i = 1; i <= 5 && !slot; ++i)
    if (!doc.OleUsed[i]) slot = i;
  // The tool and the selection are reset before the slot count is checked, so this happens even
  // when no link can be added.
  freeinput::ResetFreeTool();
  if (sheets::Hook.PressPaletteButton)
    for (const char* b : {"IndicateButton", "IndicateButton2", "IndicateButton3"}) sheets::Hook.PressPaletteButton(b);
  freeedit::ClearSelection(w);
  if (!slot) {
    plat::MessageBox(Utf("オブジェクトを貼り付けたりリンクできる個数は１つの図面につき") + QStringLiteral("5") +
                         Utf("個までです。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    // Runs on every return below, so each override cursor is taken off again, also after a
    // cancelled dialog.
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  files::FileDialogRequest request;
  request.title = Utf("ファイルを開く");
  request.filter = Utf("OLE File Types(*.x*, *.doc, *.rtf, *.bmp, *.avi, *.wav)|*.x*;*.doc;*.rtf;*.bmp;*.avi;*.wav|"
                       "すべてのファイル(*.*)|*.*");
  const files::FileDialogResult chosen = files::RunFileDialog(request);
  if (!chosen.accepted || chosen.files.isEmpty()) return;
  const QString path = chosen.files.front();
  std::string stored;
  if (!sjis::FromUnicode(path, stored)) {
    // The drawing keeps the path as CP932 text; a lossy path would open nothing later.
    plat::MessageBox(Utf("ファイル名に使えない文字が含まれているためリンクできません。"), plat::MbButtons::Ok,
                     plat::MbIcon::Warning);
    return;
  }
  QWidget* c = Container(w, slot);
  // The container's own size: the name it shows, at least a small box.
  int pw = 120, ph = 48;
  if (c) {
    QLabel* label = ContainerLabel(c);
    label->setText(QFileInfo(path).fileName());
    label->setToolTip(path);
    const QSize hint = label->sizeHint();
    pw = std::max(pw, hint.width() + 16);
    ph = std::max(ph, hint.height() + 16);
  }
  // At the smallest size, 120 by 48 pixels, the box is 4800 by 1920 sheet units. The sums are made
  // in 64 bits so that they cannot overflow before the limit is tested.
  const long long w40 = static_cast<long long>(pw) * kUnitsPerPixel;
  const long long h40 = static_cast<long long>(ph) * kUnitsPerPixel;
  const sheets::SheetView& v = sheets::View(w);
  const int zoom = std::max(1, v.ZoomDivisor);
  const long long x1 = static_cast<long long>(v.OriginX) + 500, y1 = static_cast<long long>(v.OriginY) + 500;
  const long long x2 = v.OriginX + w40 + 500, y2 = v.OriginY + h40 + 500;
  // Must come before anything is stored, so that a refused link leaves the slot free. With OriginX
  // 895000, the smallest box ends at 900300 and is refused.
  if (x2 >= kCoordinateLimit || y2 >= kCoordinateLimit) {
    plat::Beep();
    return;
  }
  doc.OleUsed[slot] = 1;
  doc.OleFileName[slot] = stored;
  doc.Modified = true;
  // Other open drawings with the same FileName get the link in the same slot, so their copies of
  // the link data agree.
  for (int j = 1; j <= sheets::SurfaceCount; ++j) {
    sheets::SurfaceDocument& other = sheets::Doc(j);
    if (j == w || !other.FileOpen || other.FileName != doc.FileName) continue;
    other.OleUsed[slot] = 1;
    other.OleFileName[slot] = doc.OleFileName[slot];
    other.Modified = true;
  }
  if (c) {
    // Matches what ShowOleContainer computes for the new element, whose corner lies 500 units from
    // the origin: at zoom 30 that is pixel 16.
    c->setGeometry(500 / zoom, 500 / zoom, static_cast<int>(w40 / zoom), static_cast<int>(h40 / zoom));
    c->show();
    c->raise();
  }
  // The slot number ties the element to its stored path. Both corners are below kCoordinateLimit
  // here, so they fit an int.
  freeedit::CommitFreeElement(w, 85, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), 0, 0,
                    0, slot);
}

}  // namespace app
