// The sheet window class: components, life cycle, paint, resize, scroll
// bars and the routing of the window system's events.
#include "block/block_hooks.h"
#include "sheets/sheet_window.h"

#include "platform/alt_keys.h"

#include "free/sheet/block_cell.h"
#include "model/operation_keeper.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"

#include "model/app_state.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "sheets/main_window_hooks.h"
#include "model/free_mode_state.h"
#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/special_folders.h"
#include "platform/ui/canvas_screen.h"
#include "platform/sjis.h"
#include "platform/virtual_keys.h"
#include "sheets/overview.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_selection.h"
#include "sheets/sheet_tab_commands.h"
#include "sheets/sheet_tabs.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "free/text_edit/text_editor.h"
#include "free/edit/selection_clear.h"
#include "tables/cell_editor.h"

#include <QPaintEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QFontMetrics>
#include <QFontInfo>
#include <QSpinBox>

namespace sheets {

using block::BlockMode;

namespace {

std::array<TActForm*, SurfaceCount + 1> g_forms{};

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TActForm* SheetForm(int s) { return ValidSurface(s) ? g_forms[static_cast<size_t>(s)] : nullptr; }

// ------------------------------------------------------------ keyboard items

void ResetKeyboardItems() {
  for (int s = 1; s <= SurfaceCount; ++s)
    if (TActForm* w = SheetForm(s))
      if (QAction* a = w->Item(QString::fromLatin1(s == 1 ? "K16" : "KOPEN1")))
        a->setText(QString::fromUtf8("キーボードをOPENする"));
  block::BlockMode.CharacterKeyboardOn = false;
}

// ------------------------------------------------------------ panels

FloatingPanel::FloatingPanel(QWidget* parent, const char* name, int left, int top, int width, int height)
    : QFrame(parent) {
  setObjectName(QString::fromLatin1(name));
  setGeometry(left, top, width, height);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  // The panel's own move handler runs on a hover as well, not only while
  // the panel is dragged.
  setMouseTracking(true);
}

void FloatingPanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragging_ = true;
    grab_ = e->position().toPoint();
  }
  e->accept();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove();
  if (dragging_) move(mapToParent(e->position().toPoint()) - grab_);
  e->accept();
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  e->accept();
}

// ------------------------------------------------------------ construction

TActForm::TActForm(int surface, QWidget* parent) : QWidget(parent), w_(surface) {
  g_forms[static_cast<size_t>(std::clamp(surface, 0, SurfaceCount))] = this;
  setObjectName(QStringLiteral("ActForm%1").arg(surface));
  setWindowTitle(QStringLiteral("ActForm%1").arg(surface));
  if (w_ != 1) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QFont f(QStringLiteral("IPAPGothic"));
  f.setPixelSize(w_ == 1 ? 13 : 12);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  if (w_ == 1) pal.setColor(QPalette::WindowText, Qt::blue);
  setPalette(pal);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  resize(900, 600);
  canvas_ =
      std::make_unique<gdi::ImageCanvas>(width(), height(), static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor));
  if (ValidSurface(w_)) block::TargetCanvases.Sheet[static_cast<size_t>(w_)] = canvas_.get();
  // Whoever drew into the canvas, the screen follows once the routine that
  // drew is done: the part drawn since is copied, not the whole window.
  plat::ui::FollowCanvas(this, [this] { return canvas_.get(); });

  BuildComponents();
  BuildMenus();
  BuildSelectionMenus();
  BuildSidePanels();
  if (w_ == 1) BuildPanels();
  RegisterSettingMarks();
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  LayoutChrome();
  FormCreate();
  creating_ = false;
}

TActForm::~TActForm() {
  if (ValidSurface(w_) && g_forms[static_cast<size_t>(w_)] == this) g_forms[static_cast<size_t>(w_)] = nullptr;
  if (ValidSurface(w_) && block::TargetCanvases.Sheet[static_cast<size_t>(w_)] == canvas_.get())
    block::TargetCanvases.Sheet[static_cast<size_t>(w_)] = nullptr;
}

QString TActForm::Hint(const char* hint) const { return w_ == 1 ? U(hint) : QString(); }

QAction* TActForm::AddItem(QMenu* menu, const char* name, const char* caption, std::function<void()> handler,
                           std::function<bool()> available) {
  QAction* a = menu->addAction(U(caption));
  a->setObjectName(QString::fromLatin1(name));
  if (handler) connect(a, &QAction::triggered, this, [handler] { handler(); });
  if (available) availability_.emplace_back(a, std::move(available));
  return a;
}

QMenu* TActForm::AddMenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* m = parent->addMenu(U(caption));
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name));
  return m;
}

QMenu* TActForm::NewPopup(const char* name) {
  auto* m = new QMenu(this);
  m->setObjectName(QString::fromLatin1(name));
  connect(m, &QMenu::aboutToShow, this, [this, m] { RefreshAvailability(m); });
  return m;
}

// A caption wider than its small button gets a smaller font instead of
// letters cut off or run together ("VCT", "CTT", "OCR" in 23 pixels).
void FitCaption(QToolButton* b) {
  const QString text = b->text();
  if (text.isEmpty()) return;
  const int room = b->width() - 4;
  QFont f = b->font();
  int px = QFontInfo(f).pixelSize();
  while (px > 7 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPixelSize(--px);
  if (px != QFontInfo(b->font()).pixelSize()) b->setFont(f);
}

QToolButton* TActForm::AddButton(QWidget* parent, const char* name, const char* caption, const char* hint, int left,
                                 int top, int width, int height, std::function<void()> handler,
                                 std::function<bool()> available) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(U(caption));
  b->setGeometry(left, top, width, height);
  FitCaption(b);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRaise(true);
  const QString h = Hint(hint);
  if (!h.isEmpty()) {
    b->setToolTip(h.section('|', 0, 0));
    b->setStatusTip(h.contains('|') ? h.section('|', 1) : h);
  }
  if (handler) connect(b, &QToolButton::clicked, this, [handler] { handler(); });
  if (available) availability_.emplace_back(b, std::move(available));
  return b;
}

void TActForm::RefreshAvailability(QObject* root) {
  for (auto& [obj, test] : availability_) {
    if (root) {
      // Only the objects below this root.
      QObject* p = obj;
      bool below = false;
      while (p) {
        if (p == root) {
          below = true;
          break;
        }
        if (auto* a = qobject_cast<QAction*>(p)) {
          const auto widgets = a->associatedObjects();
          bool hit = false;
          for (QObject* o : widgets)
            if (o == root) hit = true;
          if (hit) {
            below = true;
            break;
          }
        }
        p = p->parent();
      }
      if (!below) continue;
    }
    const bool ok = test();
    const bool missing = obj->property("missingCommand").toBool();
    // A structured binding is captured through a plain variable (clang 14
    // cannot capture the binding itself).
    QObject* const target = obj;
    auto setEnabled = [target](bool on) {
      if (auto* a = qobject_cast<QAction*>(target)) a->setEnabled(on);
      else if (auto* w = qobject_cast<QWidget*>(target)) w->setEnabled(on);
    };
    if (!ok) {
      setEnabled(false);
      obj->setProperty("missingCommand", true);
    } else if (missing) {
      setEnabled(true);
      obj->setProperty("missingCommand", false);
    }
  }
}

namespace {

// The window's memo. While it edits a table cell, text pasted into it goes
// in without the line breaks it ends with: a copied block of cells ends
// every row with one, which is no part of a cell's text.
class SheetMemo : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText() || !tables::CellEditRunning()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = source->text();
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    insertPlainText(text);
  }
};

}  // namespace

void TActForm::BuildComponents() {
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 4, 400, 16);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(8, 20, 400, 16);
  for (QLabel* l : {Label1, Label2}) l->setAttribute(Qt::WA_TransparentForMouseEvents);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->hide();
  Memo1 = new SheetMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->hide();
  SpeedButton3 = AddButton(this, "SpeedButton3", "確定", "", 0, 0, 40, 20, [this] { SpeedButton3Click(); });
  SpeedButton3->hide();
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  ComboBox1->setEditText(U("MSゴシック"));
  ComboBox1->hide();
  connect(ComboBox1, &QComboBox::textActivated, this, [this] { ComboBox1Change(); });

  Panel1 = new FloatingPanel(this, "Panel1", 0, 0, width(), 28);
  AddButton(Panel1, "SpeedButton1", "登録", "", 4, 3, 50, 22, [this] { SpeedButton1Click(); });
  AddButton(Panel1, "SpeedButton2", "終了", "", 56, 3, 50, 22, [this] { SpeedButton2Click(); });
  AddButton(Panel1, "SpeedButton4", "ヘルプ", "", 108, 3, 50, 22, [this] { SpeedButton4Click(); });
  auto* label4 = new QLabel(U("部品名"), Panel1);
  label4->setObjectName(QStringLiteral("Label4"));
  label4->setGeometry(170, 6, 50, 16);
  Edit2 = new QLineEdit(Panel1);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(222, 4, 200, 20);
  // The typed name is what the registration stores.
  connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& t) {
    std::string name;
    sjis::FromUnicode(t, name);
    block::PartNameBox[static_cast<size_t>(w_)] = name;
  });
  Panel1->hide();

  for (int k = 1; k <= 5; ++k) {
    auto* o = new QWidget(this);
    o->setObjectName(QStringLiteral("OleContainer%1").arg(k));
    o->hide();
    OleContainer[static_cast<size_t>(k)] = o;
  }

  ScrollBar2 = new QScrollBar(Qt::Vertical, this);
  ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
  PanelB = new QFrame(this);
  PanelB->setObjectName(QStringLiteral("PanelB"));
  PanelB->setAutoFillBackground(true);
  // The sheet tabs: scroll buttons, tabs and splitter in the bottom panel,
  // with the panels and the rename editor of the tab commands.
  SheetTabs = new SheetTabBar(w_, this, PanelB);
  PanelC = SheetTabs->PanelC;
  TabControl1 = SheetTabs->TabControl1;
  Splitter1 = SheetTabs->Splitter1;
  ScrollBar1 = new QScrollBar(Qt::Horizontal, PanelB);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  PanelD = new QFrame(PanelB);
  PanelD->setObjectName(QStringLiteral("PanelD"));
  PanelD->setFrameShape(QFrame::Box);
  PanelD->installEventFilter(this);
  for (QScrollBar* sb : {ScrollBar1, ScrollBar2}) {
    // One bar step moves the view by 30 pixels; the range is the sheet and
    // more in both directions from the origin.
    sb->setRange(0, 1000);
    sb->setSingleStep(1);
    sb->setPageStep(1);
    sb->setFocusPolicy(Qt::NoFocus);
  }
  auto scrollCodes = [this](QScrollBar* sb, int lineLess, int lineMore, int pageLess, int pageMore) {
    connect(sb, &QScrollBar::actionTriggered, this, [=, this](int action) {
      Surfaces.CurrentSurface = w_;
      switch (action) {
        case QAbstractSlider::SliderSingleStepSub: ScrollSheet(w_, lineLess); break;
        case QAbstractSlider::SliderSingleStepAdd: ScrollSheet(w_, lineMore); break;
        case QAbstractSlider::SliderPageStepSub: ScrollSheet(w_, pageLess); break;
        case QAbstractSlider::SliderPageStepAdd: ScrollSheet(w_, pageMore); break;
        default: break;
      }
    });
  };
  scrollCodes(ScrollBar1, 12, 11, 2, 1);
  scrollCodes(ScrollBar2, 14, 13, 4, 3);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [](int p) { HorzScrollBarChanged(Surfaces.CurrentSurface, p); });
  connect(ScrollBar2, &QScrollBar::valueChanged, this, [](int p) { VertScrollBarChanged(Surfaces.CurrentSurface, p); });

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // Opaque: the sheet's image lies under it whenever the window has just
  // been made smaller.
  StatusBar1->setAutoFillBackground(true);

  PanelA = SheetTabs->PanelA;
  PanelE = SheetTabs->PanelE;
  EditRename = SheetTabs->EditRename;
  PopupMenuForTab = SheetTabs->PopupMenuForTab;
  Timer1 = SheetTabs->Timer1;
  SheetTabs->HideMemoPanel = [this] {
    if (Panel2) Panel2->hide();
  };
  SheetTabs->OnLayoutChanged = [this] { LayoutChrome(); };
  SheetTabs->StopRepeatOnRelease(StatusBar1);
}

void TActForm::LayoutChrome() {
  const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int statusH = 19, bottomH = 20;
  StatusBar1->setGeometry(0, height() - statusH, width(), statusH);
  PanelB->setGeometry(0, height() - statusH - bottomH, width(), bottomH);
  const int top = Panel1->isVisible() ? Panel1->height() : 0;
  Panel1->setGeometry(0, 0, width(), Panel1->height());
  ScrollBar2->setGeometry(width() - sbw, top, sbw, std::max(0, height() - statusH - bottomH - top));
  const int barLeft = SheetTabs->PlaceInBar(0, bottomH) + 4;
  ScrollBar1->setGeometry(barLeft, 0, std::max(0, width() - barLeft - 20), bottomH);
  PanelD->setGeometry(width() - 20, 0, 20, 20);
}

int TActForm::VerticalScrollBarWidth() const { return ScrollBar2->width(); }
int TActForm::HorizontalScrollBarHeight() const { return ScrollBar1->height(); }
int TActForm::BottomPanelHeight() const { return PanelB->height(); }

QRect TActForm::SheetArea() const {
  const int top = Panel1->isVisible() ? Panel1->geometry().bottom() + 1 : 0;
  return QRect(QPoint(0, top), QPoint(ScrollBar2->x() - 1, PanelB->y() - 1));
}

void TActForm::HideMemo1() {
  Memo1->hide();
  SpeedButton3->hide();
}

void TActForm::SetScrollBarPosition(int bar, int position) {
  QScrollBar* sb = bar == 1 ? ScrollBar1 : ScrollBar2;
  sb->setValue(position);
}

int TActForm::ScrollBarPosition(int bar) const { return (bar == 1 ? ScrollBar1 : ScrollBar2)->value(); }

void TActForm::SetCursorNumber(int n) {
  cursor_ = n;
  if (n <= 0) unsetCursor();
  else setCursor(plat::SystemCursor(n));
}

QAction* TActForm::Item(const QString& name) const {
  const auto all = findChildren<QAction*>(name);
  return all.isEmpty() ? nullptr : all.first();
}
QWidget* TActForm::Control(const QString& name) const { return findChild<QWidget*>(name); }
QToolButton* TActForm::Button(const QString& name) const { return findChild<QToolButton*>(name); }
QMenu* TActForm::Menu(const QString& name) const { return findChild<QMenu*>(name); }

void TActForm::PopupAt(QMenu* menu, int x, int y) {
  if (!menu) return;
  lastPopup_ = menu;
  RefreshAvailability(menu);
  menu->popup(mapToGlobal(QPoint(x, y)));
}

void TActForm::ForAllSurfaces(const std::function<void(int)>& command) {
  for (int s = 1; s <= SurfaceCount; ++s) command(s);
}

// ------------------------------------------------------------ life cycle

void TActForm::FormCreate() {
  QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect sr = sc ? sc->geometry() : QRect(0, 0, 1920, 1080);
  const int mainHeight = MainHook.Height ? MainHook.Height() : 0;
  const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  MaxWidth = sr.width() - 192;
  MaxHeight = sr.height() - mainHeight - caption - frame - 8;
  MaxLeft = 192;
  MaxTop = caption + mainHeight + frame + 8;
  lower();
  Surfaces.CurrentSurface = w_;
  Ctl.PointerElsewhere = 0;
  SheetWindowCreated(w_);
  if (QAction* undo = Item(QStringLiteral("Kundo1"))) undo->setEnabled(false);
  if (w_ == 1 && ComboBoxEx1) {
    QSignalBlocker block(ComboBoxEx1);
    ComboBoxEx1->setCurrentIndex(3);
  }
}

TActForm::MaxInfo TActForm::MaximisedGeometry(const QRect& work, const QRect& monitor) const {
  MaxInfo m;
  m.width = std::min(work.width(), MaxWidth);
  m.height = std::min(work.height(), MaxHeight);
  int left = std::max(MaxLeft, work.left());
  int top = std::max(MaxTop, work.top());
  if (left + m.width > work.left() + work.width()) left = work.left() + work.width() - m.width;
  if (top + m.height > work.top() + work.height()) top = work.top() + work.height() - m.height;
  m.left = left - monitor.left();
  m.top = top - monitor.top();
  return m;
}

void TActForm::FormShow() {
  SetScrollBarPosition(1, 0);
  SetScrollBarPosition(2, 0);
  EditRename->hide();
}

// The main window's print-rate and scale fields show this window's sheet.
void TActForm::ShowSurfaceValues() {
  if (MainHook.ShowSurfaceValues)
    MainHook.ShowSurfaceValues(Doc(w_).PrintRatio, Doc(w_).ScaleNumerator, Doc(w_).ScaleDenominator);
}

void TActForm::FormActivate() {
  // The keys go to this window now: what is typed in another one is stored
  // there, so that the tools work here.
  keeper::End(keeper::Command::WindowSwitch, w_);
  Surfaces.CurrentSurface = w_;
  ShowSurfaceValues();
  if (Ctl.OverviewShown) RedrawOverview();
  if (isVisible() && MainHook.RefreshLayerForm) MainHook.RefreshLayerForm();
}

void TActForm::FormDeactivate() {
  if (BlockMode.RegionState == 2 && BlockMode.RegionSurface != w_) return;
  // A window closed a moment ago leaves the current surface where its
  // close passed it.
  if (Doc(w_).FileOpen) Surfaces.CurrentSurface = w_;
  SheetWindowDeactivated(w_);
}

void TActForm::FormResize() {
  Surfaces.CurrentSurface = w_;
  Ctl.OverviewSurface = w_;
  SheetWindowResized(w_);
}

void TActForm::FormPaint() {
  paintPending_ = false;
  const bool editorOpen = text::Editor.TextEditorOpen != 0;
  std::string kept;
  if (editorOpen && Hook.TextEditorMemo) kept = Hook.TextEditorMemo();
  Surfaces.CurrentSurface = w_;
  canvas_->SetPenWidth(1);
  canvas_->SetBrushColor(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor));
  View(w_).ClientHeight = height();
  View(w_).ClientWidth = width();
  PaintSheetWindow(w_);
  if (editorOpen && Hook.SetTextEditorMemo) Hook.SetTextEditorMemo(kept);
  update();
}

void TActForm::PaintRegionNow(const QRegion& region) {
  if (region.isEmpty()) return;
  canvas_->SetBrushColor(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor));
  const gdi::Brush keep = canvas_->GetBrush();
  const gdi::Pen keepPen = canvas_->GetPen();
  canvas_->SetBrushStyle(gdi::BrushStyle::Solid);
  for (const QRect& r : region) canvas_->FillRect(gdi::Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  canvas_->SetBrush(keep);
  canvas_->SetPen(keepPen);
  canvas_->SelectClipRgn(gdi::Region(region));
  FormPaint();
  canvas_->ClearClip();
}

void TActForm::RequestPaint() {
  if (paintPending_) return;
  paintPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // A paint asked for just before the window was closed is dropped: it
    // would make the closed window the current one again.
    if (!isVisible() && !Doc(w_).FileOpen) paintPending_ = false;
    if (paintPending_) FormPaint();
  });
}

bool TActForm::FormCloseQuery() {
  Surfaces.CurrentSurface = w_;
  if (MainHook.QueryCloseDocument) MainHook.QueryCloseDocument(w_);
  if (!app::App.CloseAllowed) {
    app::App.CloseAllowed = true;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    return false;
  }
  return true;
}

void TActForm::FormClose() {
  // A drag of one of this window's elements ends with it: the next
  // drawing in the window would otherwise drop the old row where it clicks.
  freeinput::FreeModeState& f = freeinput::Free;
  if (f.ElementDrag && f.MoveVector.SourceSurface == w_) {
    f.ElementDrag = false;
    f.GhostErased = true;
  }
  freeedit::ClearSelection(w_);
  block::EndPartMaking(w_);
  Doc(w_).FileOpen = false;
  // The main window's commands work on the current surface: it passes to a
  // window that still holds a drawing, else the tool bar's commands would
  // find nothing to work on and do nothing.
  if (Surfaces.CurrentSurface == w_)
    for (int s = 1; s <= SurfaceCount; ++s)
      if (s != w_ && Doc(s).FileOpen) {
        Surfaces.CurrentSurface = s;
        if (TActForm* f = SheetForm(s)) f->ShowSurfaceValues();
        break;
      }
  // An in-place editor left open in another window (a table's cell being
  // written) has the keyboard again once this window has gone.
  if (const int k = keeper::KeyboardWindow(); k != w_ && ValidSurface(k) && Doc(k).FileOpen) {
    Surfaces.CurrentSurface = k;
    QTimer::singleShot(0, [k] {
      if (keeper::KeyboardWindow() == k && Surfaces.CurrentSurface == k) FocusActiveSheet();
    });
  }
  // The overview showed this window's sheet (a part being made, say): once
  // the window is gone it shows the current drawing again, or nothing
  // (without a window manager no activation tells it).
  QTimer::singleShot(0, [] {
    if (ValidSurface(Surfaces.CurrentSurface) && Doc(Surfaces.CurrentSurface).FileOpen) RedrawOverview();
    else ClearOverview();
  });
  for (int k = 1; k <= 5; ++k) OleContainer[static_cast<size_t>(k)]->hide();
  for (int s = 1; s <= SurfaceCount; ++s)
    if (TActForm* f = SheetForm(s); f && f->PanelA->isVisible()) f->PanelA->hide();
  const QString folder = app::App.ImageWorkFolder.isEmpty()
                             ? QString()
                             : app::App.ImageWorkFolder + QStringLiteral("/temp%1").arg(w_);
  if (!folder.isEmpty()) {
    plat::DeleteFolderTree(folder);
    plat::MakeFolder(folder);
  }
}

void TActForm::PanelDClick() {
  app::LiveSettings& l = app::Live;
  switch (l.SheetBackgroundChoice) {
    case 0:
      l.SheetBackgroundChoice = 1;
      l.SheetBackgroundColor = app::Environment.KA[19];
      break;
    case 1:
      l.SheetBackgroundChoice = 2;
      l.SheetBackgroundColor = app::Environment.KA[20];
      break;
    default:
      l.SheetBackgroundChoice = 0;
      l.SheetBackgroundColor = 16777215;
      break;
  }
  RepaintOpenSheets();
}

void TActForm::SpeedButton1Click() {
  block::RegisterUserPart(w_);
  Surfaces.CurrentSurface = w_;
}

void TActForm::SpeedButton2Click() {
  Surfaces.CurrentSurface = w_;
  if (MainHook.QueryCloseDocument) MainHook.QueryCloseDocument(w_);
  if (app::App.CloseAllowed) {
    block::EndPartMaking(w_);
    Doc(w_).FileOpen = false;
    Doc(w_).Modified = false;
    close();
  } else {
    app::App.CloseAllowed = true;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

void TActForm::SpeedButton4Click() {
  // The help file opens at its start: there is no topic index here.
  if (MainHook.OpenHelpFile) MainHook.OpenHelpFile();
}

// ------------------------------------------------------------ Qt events

bool TActForm::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate: FormActivate(); break;
    case QEvent::WindowDeactivate:
      // The release of an Alt key held now would go to another window.
      AltKeysChange([](int, bool) { return plat::ClearAltKeys(); }, 0, false);
      FormDeactivate();
      // Qt tells the newly active window before the one it leaves; the
      // sheet window activated stays the current one, as when the leaving
      // window is told first.
      if (auto* next = dynamic_cast<TActForm*>(QApplication::activeWindow()); next && next != this)
        Surfaces.CurrentSurface = next->Surface();
      break;
    case QEvent::WindowStateChange:
      // A maximised sheet window fills the work area right of the palettes
      // and below the main window.
      if ((windowState() & Qt::WindowMaximized) && screen()) {
        const MaxInfo m = MaximisedGeometry(screen()->availableGeometry(), screen()->geometry());
        const QRect monitor = screen()->geometry();
        QTimer::singleShot(0, this, [this, m, monitor] {
          setWindowState(windowState() & ~Qt::WindowMaximized);
          setGeometry(m.left + monitor.left(), m.top + monitor.top(), m.width, m.height);
        });
      }
      break;
    case QEvent::ShortcutOverride:
      // A table being edited takes Ctrl+Z and Ctrl+Shift+Z for its own undo
      // and redo before the program-wide undo key does.
      if (tables::Tables.TableMode == 4) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_Z && (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))) {
          e->accept();
          return true;
        }
        // So do Ctrl+C, Ctrl+X and Ctrl+V for the selected cells.
        if ((k->key() == Qt::Key_C || k->key() == Qt::Key_X || k->key() == Qt::Key_V) && m == Qt::ControlModifier) {
          e->accept();
          return true;
        }
      }
      break;
    case QEvent::KeyPress:
      // A table being edited takes Tab and Shift+Tab as keys of its own:
      // they move the keyboard to no other control of the window.
      if (const auto* k = static_cast<QKeyEvent*>(e);
          tables::Tables.TableMode == 4 && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
      }
      break;
    default: break;
  }
  return QWidget::event(e);
}

void TActForm::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRect r = e->rect();
  p.drawImage(r.topLeft(), canvas_->Image(), r);
}

void TActForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  canvas_->Resize(width(), height(), static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor));
  LayoutChrome();
  if (creating_) return;
  FormResize();
  FormPaint();
}

void TActForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormShow();
  RequestPaint();
}

void TActForm::closeEvent(QCloseEvent* e) {
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

}  // namespace sheets
