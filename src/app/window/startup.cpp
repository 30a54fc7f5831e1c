// Creation of the main window: the start-up of the whole program.
#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/window/main_window.h"
#include "app/window/window_places.h"
#include "app/settings/registry_state.h"
#include "app/window/start_state.h"
#include "app/window/update_check.h"
#include "parts/parts_box_state.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "platform/ui/hint_timing.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "platform/special_folders.h"
#include "model/surface_state.h"
#include "model/undo_store.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace app {
namespace {

// The start-up picture: borderless, on top, centred.
class TOpeningForm : public QWidget {
 public:
  TOpeningForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("OpeningForm"));
    resize(486, 121);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0, 40, 110));
    g.setColorAt(1, QColor(0, 120, 180));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("IPAPGothic"), 28, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(24, 12, width() - 48, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORVAL2"));
    p.setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    p.drawText(QRect(24, 70, width() - 48, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("電気設備図面 CAD"));
  }
};

void CopyIfPresent(const QString& from, const QString& to) {
  if (!QFile::exists(from)) return;
  QFile::remove(to);
  QFile::copy(from, to);
}

// One-time move of the user files from the old place under the documents
// folder to the data folder.
void PrepareDataFolder() {
  const QString oldParts = App.DocumentsFolder + "/korval2/pcgpm";
  const QString newData = App.AppDataFolder + "/korval2";
  const bool oldExists = plat::FolderExists(oldParts);
  const bool newExists = plat::FolderExists(newData);
  App.DataFolder = newData;
  App.PartsFolder = newData + "/pcgpm";
  if (!newExists) {
    plat::MakeFolder(App.DataFolder);
    plat::MakeFolder(App.PartsFolder);
    if (oldExists) {
      const QString oldRoot = App.DocumentsFolder + "/korval2";
      for (const char* ext : {"PMI", "PMN", "PMD", "MPT", "PCG"})
        CopyIfPresent(oldParts + "/korval." + ext, App.PartsFolder + "/korval." + QString::fromLatin1(ext).toLower());
      CopyIfPresent(oldRoot + "/korval2aux.kva", App.DataFolder + "/korval2aux.kva");
      App.MigratedThisStart = true;
    }
  }
}

void PrepareWorkFolders() {
  App.UndoWorkFolder = App.DataFolder + "/korvaltemp";
  App.ImageWorkFolder = App.DataFolder + "/korvaltempf";
  plat::MakeFolder(App.UndoWorkFolder);
  plat::MakeFolder(App.ImageWorkFolder);
  for (int s = 1; s <= 4; ++s) {
    App.SurfaceWorkFolder[static_cast<size_t>(s)] = App.ImageWorkFolder + QStringLiteral("/temp%1").arg(s);
    plat::MakeFolder(App.SurfaceWorkFolder[static_cast<size_t>(s)]);
  }
}

std::string Cp932(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

}  // namespace

bool TForm1::FormCreate() {
  // 1. The exception hook is installed by the application object.
  // 2. No printer stops nothing: the virtual A4 printer stands in.
  plat::DefaultPrinter();
  // 3.-4.
  App.DocumentsFolder = plat::DocumentsFolder();
  App.AppDataFolder = plat::AppDataFolder();
  App.PerUserRegistry = 1;
  // 5.-7.
  PrepareDataFolder();
  PrepareWorkFolders();
  // 8.
  App.PendingMaxFreeData = 100000;
  App.DxfBlockCapacity = 2000;
  App.DxfEntityCapacity = 20000;
  App.FileHistory.fill(kEmptyHistory);
  // 9.-10.
  const bool earlierStart = EarlierStartRecorded();
  ReadHistoryKey();
  if (App.OpenDlgDir.empty()) App.OpenDlgDir = Cp932(App.DocumentsFolder);
  if (App.SaveDlgDir.empty()) App.SaveDlgDir = Cp932(App.DocumentsFolder);
  for (int k = 2; k <= 4; ++k)
    if (Environment.KAS[static_cast<size_t>(k)].empty()) Environment.KAS[static_cast<size_t>(k)] = Cp932(App.DocumentsFolder);
  // 11.
  App.FirstStart = !earlierStart;
  if (App.FirstStart) {
    App.PendingMaxFreeData = 100000;
    const int trackWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->virtualGeometry().width() : 1920;
    SeedFirstStart(trackWidth);
  }
  // 12. The capacity stays within what the store can hold.
  App.PendingMaxFreeData = std::clamp(App.PendingMaxFreeData, freedata::kMinFreeData, freedata::kMaxFreeDataLimit);
  // 13. File type registration lives in the desktop entry and the MIME package.
  // 14.
  freedata::AllocateStore(App.PendingMaxFreeData);
  freedata::AllocateGroupTable();
  undo::AllocateUndoStore(freedata::FreeDataStore.MaxFreeData);
  // 16. Parts box arrangement and the user's parts.
  block::LoadUserPartsAtStart(App.PartsFolder);
  // 17.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* splash = new TOpeningForm;
  splash->show();
  splash->repaint();
  // 15., 18.
  InitialModelState();
  UndoToolButton->setEnabled(false);
  RedoToolButton->setEnabled(false);
  FreeEraseToolButton->setEnabled(false);
  CopyOneToolButton->setEnabled(false);
  ContCopyToolButton->setEnabled(false);
  for (QAction* a : {UndoinMenu, RedoinMenu, Cut1, CutCopy1, ClipCopy, Paste1, Delete1, Fukusha1, ContinueCopy})
    a->setEnabled(false);
  Timer1->stop();
  PaintShape1(0);
  QApplication::restoreOverrideCursor();
  // 19.-20.
  App.HelpFile = plat::ExecutableFolder() + "/KorvalHelp2019.CHM";
  App.HintShown = true;
  plat::SetHintPauses(10, 200);
  // 21. The splash stays for a moment while events keep running.
  if (App.SplashMilliseconds > 0) {
    QEventLoop wait;
    QTimer::singleShot(App.SplashMilliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // 22.
  ReadStartCounter();
  ReadConnectionSettings();
  StartVersionCheck();
  // 23.
  splash->close();
  delete splash;
  // 24.
  AddLineStyleItems(ComboBox4);
  ComboBox4->setCurrentIndex(0);
  ComboBox5->setCurrentIndex(3);
  CanvasColorGuard = 1;
  ComboBoxEx1->setCurrentIndex(0);
  CanvasColorGuard = 0;
  // 25.
  sheets::Surfaces.CurrentSurface = 1;
  // 26. A bar across the top of the screen.
  const QRect area = AvailableArea(this);
  const int w = area.width();
  LayOutToolBars();
  RecordedHeight = BarHeight();
  resize(w, RecordedHeight);
  // The frame goes at the top-left corner, title bar on the screen; the
  // palettes below move down once the window manager's frame is known.
  PlaceBarFrame(this, area, [this] { PlacePalettes(); });
  FrameWidth = w;
  FrameHeight = RecordedHeight;
  FrameLeft = 0;
  FrameTop = 0;
  setMaximumHeight(RecordedHeight);
  setMinimumHeight(25);
  setMinimumWidth(500);
  return true;
}

}  // namespace app
