/*
 * Builds the drawing-tool palette, a narrow tabbed window, and turns its clicks into tool choices,
 * setting changes and calls to the main window's hooks. The constructor fills the seven pages
 * first and then lets FitWidth measure the finished grids, so a widget added later misses that
 * sizing. Page buttons mostly come from Add, which gives them the object names by which the rest
 * of the class finds, checks, disables or hides them. The chosen tool, fill colour and line mode
 * live in shared state outside the window, and the widgets only mirror them. Checking a button
 * from code changes its look alone; tools are armed by real clicks, so code that presses a button
 * must select the tool itself.
 */
#include "free/input/ui/tool_palette.h"
#include "free/paint/region_trace.h"
#include "free/paint/ui/paint_pat.h"

#include "free/lineproc/wire_bundling.h"
#include "model/fitting_settings.h"
#include "model/surface_state.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QStatusTipEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "free/input/free_input.h"
#include "free/input/input_common.h"
#include "free/input/number_text.h"
#include "free/render/render_state.h"
#include "free/input/palette_pages.h"
#include "free/dims/paint_settings.h"
#include "free/edit/edit_hooks.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/font_codes.h"
#include <QIcon>
#include <QPixmap>
#include <QMenu>
#include <QAction>
#include "model/block_state.h"
#include "model/live_settings.h"
#include "model/environment.h"
#include "block/sheet_pens.h"

namespace freeinput {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The palette's width on screen, without the window manager's frame.
constexpr int kPaletteWidth = 191;
// Room a button keeps on either side of its caption, together.
constexpr int kCaptionMargin = 6;

// A palette button that also answers a double click, a press before its
// click, a right click (its pop-up menu) and the pointer moving over it.
class PaletteButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  // An empty handler leaves the double click to QToolButton. A handler that does nothing is
  // different: it swallows the event.
  std::function<void()> DoubleClicked;
  // Runs in addition to the normal press, while RightClicked takes the place of it.
  std::function<void()> Pressed;
  std::function<void(const QPoint& screen)> RightClicked;
  // Qt sends moves without a held button only if mouse tracking is on, so whoever sets this
  // handler also calls setMouseTracking.
  std::function<void()> Hovered;

 protected:
  // The first press and release of a double click have already run the button's normal click. With
  // a handler set, the second press never reaches QToolButton, so its release gives no second
  // click; without one, Qt treats it as another press.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (DoubleClicked) DoubleClicked();
    else QToolButton::mouseDoubleClickEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton && RightClicked) {
      // Screen coordinates, as QMenu::popup expects them.
      RightClicked(e->globalPosition().toPoint());
      return;
    }
    if (e->button() == Qt::LeftButton && Pressed) Pressed();
    QToolButton::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (Hovered) Hovered();
    QToolButton::mouseMoveEvent(e);
  }
  // The narrow palette gives a button less room than a long caption wants:
  // the caption's font shrinks until every line fits the button.
  void resizeEvent(QResizeEvent* e) override {
    QToolButton::resizeEvent(e);
    FitCaption();
  }
  void changeEvent(QEvent* e) override {
    QToolButton::changeEvent(e);
    // A new parent brings another base font. FitCaption's own setFont raises a font change, not a
    // parent change, so this cannot call itself in a circle.
    if (e->type() == QEvent::ParentChange) FitCaption();
  }

 private:
  // Starts from the parent's font at each call, not from the button's own shrunken one, so a
  // caption can grow again when the button widens. The size falls in steps of 0.5 until the
  // longest line fits: a button 55 wide leaves 49 for it. At 5 or below the loop stops, even if
  // the text is still too wide.
  void FitCaption() {
    QFont f = parentWidget() ? parentWidget()->font() : QApplication::font();
    const int room = width() - kCaptionMargin;
    const QStringList lines = text().split(QLatin1Char('\n'));
    auto widest = [&lines](const QFont& font) {
      const QFontMetrics m(font);
      int w = 0;
      for (const QString& l : lines) w = std::max(w, m.horizontalAdvance(l));
      return w;
    };
    // Qt reports a point size of -1 for a font that was set in pixels, so the unit in use is found
    // first and kept while shrinking.
    qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
    const bool points = f.pointSizeF() > 0;
    while (widest(f) > room && size > 5) {
      size -= 0.5;
      if (points) f.setPointSizeF(size);
      else f.setPixelSize(static_cast<int>(size));
    }
    // Setting an equal font again would only cause needless change events and layout work.
    if (f != font()) setFont(f);
  }
};

// Add returns the base type; this gives access to the extra handlers. The result is null for a
// button of another class, so callers test it.
PaletteButton* AsPaletteButton(QToolButton* b) { return dynamic_cast<PaletteButton*>(b); }

// The faces the screen offers, in place of the box's items.
void FillScreenFonts(QComboBox* box) {
  // Clearing and refilling would otherwise send index and text signals. The edit text is lost in
  // the process, so callers set it again afterwards.
  const QSignalBlocker quiet(box);
  box->clear();
  box->addItems(QFontDatabase::families());
}

std::function<void()> Tool(int code) {
  return [code] { SetFreeTool(code); };
}
// The order is old kind, new kind: the rectangle button passes (4, 3), so a double click on it
// turns selected elements of kind 4 into kind 3.
std::function<void()> Convert(int from, int to) {
  return [from, to] { ConvertSelectedKind(from, to); };
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(U("作図ツール"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);
  const char* pages[7] = {"図形１", "図形２", "塗装", "補助線", "矢印", "寸法線", "束線化"};
  QWidget* page[7];
  for (int i = 0; i < 7; ++i) {
    page[i] = new QWidget;
    page[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    // Add and the page builders cast the page's layout to QGridLayout without a check, so the grid
    // must exist before the page is built.
    new QGridLayout(page[i]);
    PageControl1->addTab(page[i], U(pages[i]));
  }
  // The pop-up menu of the two text buttons.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* font = PopupMenu1->addAction(U("フォント・サイズの設定、変更"));
  font->setObjectName(QStringLiteral("N3"));
  connect(font, &QAction::triggered, this, [] {
    if (InHooks.ShowFontPalette) InHooks.ShowFontPalette();
  });
  // Has no handler: choosing it just closes the menu.
  PopupMenu1->addAction(U("このメニューの終了"));
  BuildFigures1(page[0]);
  BuildFigures2(page[1]);
  BuildPaint(page[2]);
  BuildAux(page[3]);
  BuildArrows(page[4]);
  BuildDimensions(page[5]);
  BuildBundling(page[6]);
  FitWidth(page);
  // Sits below the tabs and not on a page, so it can be reached from each of them. It belongs to
  // no button group, and checking a page button does not release it.
  auto* multi = new PaletteButton(this);
  multi->setObjectName(QStringLiteral("SpeedButton23"));
  multi->setText(U("文字（マルチ行）"));
  multi->setToolTip(U("文字（マルチ行）"));
  multi->setCheckable(true);
  layout->addWidget(multi);
  connect(multi, &QToolButton::clicked, this, [] { SelectTextTool(true); });
  multi->RightClicked = [this](const QPoint& at) { PopupMenu1->popup(at); };
  // Connected only after the pages are built: QTabWidget already reports a current page when its
  // first tab is added, and PageChanged would then work on widgets that do not exist yet.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { PageChanged(i); });
  // The pointer over the page tabs or the paint page takes the hint off the
  // sheet; a press on the tabs drops a part picked for placement.
  for (QWidget* w : std::initializer_list<QWidget*>{PageControl1, PageControl1->tabBar(), page[2]}) {
    // Without tracking, the filter would see moves only while a mouse button is held.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

// Everything fits the palette's width: tight grids of equal columns,
// wrapping labels, combo boxes that ask for a few characters only, and a
// tab bar that scrolls its tabs.
void TForm4::FitWidth(QWidget* const* pages) {
  PageControl1->setUsesScrollButtons(true);
  PageControl1->tabBar()->setExpanding(false);
  for (int i = 0; i < 7; ++i) {
    auto* grid = static_cast<QGridLayout*>(pages[i]->layout());
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // Near-equal columns: a third (a half) of the room inside the page
    // frame, less a little for the frame itself.
    const int columns = grid->columnCount();
    // The 20 stands for the frame and margins, and each gap between columns takes 2. Three columns
    // give (191 - 20 - 4) / 3 - 2 = 53, two give 82 and the four of the bundling page 39.
    const int share = (kPaletteWidth - 20 - 2 * (columns - 1)) / columns - 2;
    for (int c = 0; c < columns; ++c) {
      grid->setColumnStretch(c, 1);
      grid->setColumnMinimumWidth(c, share);
    }
    // A fixed-size swatch or button keeps to its side of the cell, so that
    // it does not narrow its column.
    for (int k = 0; k < grid->count(); ++k)
      if (QWidget* w = grid->itemAt(k)->widget(); w && w->minimumWidth() == w->maximumWidth())
        grid->setAlignment(w, Qt::AlignLeft | Qt::AlignVCenter);
    // Only labels that carry text now are made to wrap. The colour swatches and the pattern sample
    // are labels without text and must keep their fixed size.
    for (QLabel* l : pages[i]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (!l->text().isEmpty()) {
        l->setWordWrap(true);
        // With the width ignored, a long label wraps inside its column and does not push it wider.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      }
  }
  for (QComboBox* c : findChildren<QComboBox*>()) {
    // By default a combo box may grow with its contents, and a long font name would then widen the
    // page. The font box gets room for eight characters, the others for three.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(c == ComboBox10 ? 8 : 3);
    c->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  for (QLineEdit* e : AuxEdit) e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setFixedWidth(kPaletteWidth);
}

// Qt passes a status tip up from the hovered button through its parents. It is caught here and
// sent to the hint panel; returning true keeps it from travelling further. The tip is also emptied
// when the pointer leaves a button, which reaches the hook in the same way.
bool TForm4::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    if (InHooks.ShowStatusHint) InHooks.ShowStatusHint(static_cast<QStatusTipEvent*>(e)->tip().toStdString());
    return true;
  }
  return QWidget::event(e);
}

// Serves the tab widget, its tab bar, the paint page and the five numeric boxes. Apart from Up and
// Down in those boxes, events are only watched and go on to their widget.
bool TForm4::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // The key test in the loop condition skips the search for other keys. At either end, or next
    // to a hidden box, the key is used up without moving: Down in Edit3 with Edit4 hidden leaves
    // the focus where it is.
    for (int i = 0; i < 5 && (key == Qt::Key_Down || key == Qt::Key_Up); ++i) {
      if (o != AuxEdit[i]) continue;
      const int to = key == Qt::Key_Down ? i + 1 : i - 1;
      // Down from Edit1 .. Edit4, Up from Edit2 .. Edit5, to a shown box.
      if (to >= 0 && to < 5 && AuxEdit[to]->isVisible()) AuxEdit[to]->setFocus();
      return true;
    }
  }
  if (e->type() == QEvent::MouseMove) {
    const int s = sheets::Surfaces.CurrentSurface;
    if (sheets::ValidSurface(s)) ClearSheetHint(s);
  } else if (e->type() == QEvent::MouseButtonPress && o == PageControl1->tabBar()) {
    Free.PartPlacementPending = false;
  }
  return QWidget::eventFilter(o, e);
}

// Places the button in the next free cell by counting what the grid already holds: with three
// columns the fifth item, n = 4, lands in row 1, column 1. Widgets placed by hand count too, so a
// builder adds its regular buttons first or moves a late one afterwards. A null group gives a
// plain push button that cannot stay down.
QToolButton* TForm4::Add(QWidget* page, QButtonGroup* group, const char* name, const char* caption, const char* hint,
                         std::function<void()> click, std::function<void()> dblClick) {
  auto* b = new PaletteButton(page);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(U(caption));
  // A hint "short|long": the tip shows the short part, the hint panel the long one.
  const QString h = U(hint);
  b->setToolTip(h.section(QLatin1Char('|'), 0, 0));
  // A hint without the bar is used whole in both places.
  b->setStatusTip(h.contains(QLatin1Char('|')) ? h.section(QLatin1Char('|'), 1) : h);
  b->setCheckable(group != nullptr);
  // Clicking a tool must not take the keyboard focus away from where it is.
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The columns share the page's width; the caption's font follows.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  if (group) group->addButton(b);
  auto* grid = static_cast<QGridLayout*>(page->layout());
  const int n = grid->count();
  // A page may set the "columns" property to something other than three, but it has to do so
  // before its first button is added.
  const int columns = page->property("columns").isValid() ? page->property("columns").toInt() : 3;
  grid->addWidget(b, n / columns, n % columns);
  // Tied to clicked and not to toggled, so setChecked from code does not arm a tool. With an empty
  // handler nothing is connected, and the caller connects the returned button itself, as the zoom
  // buttons do.
  if (click) connect(b, &QToolButton::clicked, this, [click] { click(); });
  b->DoubleClicked = std::move(dblClick);
  return b;
}

void TForm4::BuildFigures1(QWidget* p) {
  // The group makes the buttons of this page exclusive among themselves only. Buttons on other
  // pages stay down until someone releases them, which is why each page has a select button to
  // press.
  auto* g = new QButtonGroup(p);
  Add(p, g, "IndicateButton", "セレクト", "セレクト", [] { BackToSelectTool(); });
  Add(p, g, "FreeLinehvSpeedButton", "垂直水平", "垂直線・水平線", [] { SelectPlainLineTool(1); });
  Add(p, g, "FreeLineSpeedButton", "直線", "+Shiftキーで垂直線・水平線", [] {
    // The same reset as in SelectFreeTool for code 2: the wall mode outlives a tool change, and
    // the line button means ordinary lines.
    generators::Fittings.WallToolMode = 0;
    SelectPlainLineTool(2);
  });
  Add(p, g, "FreeRectSpeedButton", "長方形", "長方形", Tool(3), Convert(4, 3));
  Add(p, g, "SpeedButton2", "角丸", "角丸長方形", Tool(4), Convert(3, 4));
  if (auto* point = AsPaletteButton(Add(p, g, "SpeedButton48", "点", "点", [] { SelectToolPoint(); })))
    point->Pressed = [] {
      if (InHooks.ShowPointPalette) InHooks.ShowPointPalette();
    };
  // The empty double-click handler is deliberate in its effect: it stops the second press from
  // counting as a click, which would choose tool 6 again and end the input just begun.
  Add(p, g, "SpeedButton46", "連続直交", "連続水平・垂直線", Tool(6), [] {});
  Add(p, g, "SpeedButton15", "連続線", "連続直線", Tool(7), Convert(8, 7));
  Add(p, g, "SplineButton", "スプライン", "スプライン曲線", [] {
    // The outline and the filled spline share tool code 8, and this flag tells them apart. Both
    // buttons must set it before arming the tool, or the last choice on the other page would carry
    // over. The cloud buttons do the same with code 9.
    Free.SplineFillPressed = false;
    SetFreeTool(8);
  }, Convert(7, 8));
  Add(p, g, "SpeedButton19", "雲形", "雲形", [] {
    Free.CloudFillPressed = false;
    SetFreeTool(9);
  });
  Add(p, g, "CircleSpeedButton", "円", "円", [] { SelectCircleTool(10, false); }, Convert(15, 10));
  Add(p, g, "SpeedButton26", "ベジェ", "３次ベジェ曲線", Tool(12));
  Add(p, g, "EncoSpeedButton", "円弧", "円弧", Tool(15), Convert(10, 15));
  Add(p, g, "SpeedButton5", "４分円", "４分円", Tool(17));
  Add(p, g, "SpeedButton8", "半円", "半円", Tool(18));
  Add(p, g, "EllipseSpeedButton", "楕円", "楕円", Tool(20));
  if (auto* moji = AsPaletteButton(Add(p, g, "FreeMojiSpeedButton", "文字", "1文字単位（１行）", [] { SelectTextTool(false); })))
    moji->RightClicked = [this](const QPoint& at) { PopupMenu1->popup(at); };
  // The tool is chosen first, which ends an armed tool such as the point
  // tool (always one step in); the text command alone keeps it then.
  Add(p, g, "SpeedButton4", "文章", "文字列・文章", [] {
    SetFreeTool(51);
    if (InHooks.BeginFreeTextTool) InHooks.BeginFreeTextTool();
  });
  auto* zoom = new QButtonGroup(p);
  // Both zoom buttons may be up at once, which an exclusive group would not allow after the first
  // click. The handlers keep them from being down together.
  zoom->setExclusive(false);
  QToolButton* in = Add(p, zoom, "MagnifyButton", "拡大", "拡大", {});
  QToolButton* out = Add(p, zoom, "ReduceButton", "縮小", "縮小", {});
  // The checked state after the click becomes the mode, so a second click on the same button ends
  // it. Releasing the other button by setChecked sends no clicked signal, so the two handlers do
  // not set each other off.
  connect(in, &QToolButton::clicked, this, [out](bool on) {
    block::BlockMode.ZoomInMode = on;
    block::BlockMode.ZoomOutMode = false;
    out->setChecked(false);
    if (InHooks.ReleaseBlockZoomButton) InHooks.ReleaseBlockZoomButton(false);
  });
  connect(out, &QToolButton::clicked, this, [in](bool on) {
    block::BlockMode.ZoomOutMode = on;
    block::BlockMode.ZoomInMode = false;
    in->setChecked(false);
    if (InHooks.ReleaseBlockZoomButton) InHooks.ReleaseBlockZoomButton(true);
  });
  Add(p, nullptr, "SpeedButton120", "表の作成", "表の作成", [] {
    BackToSelectTool();
    if (InHooks.NewTable) InHooks.NewTable();
  });
  Add(p, nullptr, "SpeedButton122", "BMP等", "BMP等の読込", [] {
    if (InHooks.ImportImage) InHooks.ImportImage();
  });
  QToolButton* stop =
      Add(p, nullptr, "SpeedButton121", "画像処理中止", "画像の処理を中止", [this] { SpeedButton121Click(); });
  // Shown only while an image is being processed, by BeginImageProcessing, and hidden again by
  // EndImageProcessing.
  stop->hide();
  auto* grid = static_cast<QGridLayout*>(p->layout());
  // Read after the last button is placed, so the line mode controls start on a row of their own.
  const int row = grid->rowCount();
  RadioButton1 = new QRadioButton(U("単線"), p);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(U("複線"), p);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  ComboBox11 = new QComboBox(p);
  ComboBox11->setObjectName(QStringLiteral("ComboBox11"));
  ComboBox11->setEditable(true);
  for (int v : {10, 20, 30, 50, 100, 150, 200, 300, 500, 1000}) ComboBox11->addItem(QString::number(v));
  ComboBox11->setEditText(QStringLiteral("100"));
  ComboBox11->setEnabled(false);
  grid->addWidget(RadioButton1, row, 0);
  grid->addWidget(RadioButton2, row, 1);
  grid->addWidget(ComboBox11, row, 2);
  connect(RadioButton1, &QRadioButton::clicked, this, [this] {
    // The mode is written before RefreshToolAvailability, which reads it to decide which buttons
    // go grey.
    Input.DoubleLineMode = 0;
    ComboBox11->setEnabled(false);
    RefreshToolAvailability();
  });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] {
    Input.DoubleLineMode = 1;
    ComboBox11->setEnabled(true);
    RefreshToolAvailability();
  });
  auto readWidth = [this] {
    // A text that is no integer, or a width outside 1 .. 1000 mm, puts the previous value back.
    const std::optional<int> v = ParseInteger(ComboBox11->currentText().toStdString());
    if (v && *v >= 1 && *v <= 1000) Input.DoubleLineWidth = *v;
    else ComboBox11->setEditText(QString::number(Input.DoubleLineWidth));
  };
  // Two signals cover both ways of changing the width, picking from the list and leaving the edit
  // field. If both arrive for one entry, the second stores the same value again.
  connect(ComboBox11, &QComboBox::textActivated, this, readWidth);
  connect(ComboBox11->lineEdit(), &QLineEdit::editingFinished, this, readWidth);
}

void TForm4::BuildFigures2(QWidget* p) {
  auto* g = new QButtonGroup(p);
  Add(p, g, "IndicateButton2", "セレクト", "セレクト", [] { BackToSelectTool(); });
  Add(p, g, "SpeedButton14", "同心円", "同心円", [] { SelectCircleTool(10, true); });
  Add(p, g, "Circle3SpeedButton", "３点円", "３点円", [] { SelectCircleTool(11, false); });
  Add(p, g, "Enco3SpeedButton", "３点円弧", "３点円弧", Tool(16));
  Add(p, g, "SpeedButton27", "弦", "弦+Ctrlキーで選択塗装色で塗りつぶし", Tool(19));
  // Tool codes and element kinds are separate numbers: the click arms tool 21, while the double
  // click turns selected elements of kind 25 into kind 20.
  Add(p, g, "Ellipse2SpeedButton", "楕円", "楕円", Tool(21), Convert(25, 20));
  Add(p, g, "SpeedButton40", "扇形", "扇形+Ctrlキーで選択塗装色で塗りつぶし", Tool(22));
  Add(p, g, "SpeedButton43", "楕円扇形", "楕円扇形+Ctrlキーで選択塗装色で塗りつぶし", Tool(23));
  Add(p, g, "EArcSpeedButton", "楕円弧", "楕円弧", [] {
    SetFreeTool(25);
  }, Convert(20, 25));
  Add(p, g, "SpeedButton42", "楕円弦", "楕円弦+Ctrlキーで選択塗装色で塗りつぶし", Tool(26));
  Add(p, g, "SpeedButton57", "円筒", "円筒、チューブ", Tool(42));
  Add(p, g, "SpeedButton18", "三角形", "三角形+Ctrlキーで選択塗装色で塗りつぶし", Tool(43));
  Add(p, g, "SpeedButton58", "平行四辺形", "平行四辺形+Ctrlキーで選択塗装色で塗りつぶし", Tool(44));
  Add(p, g, "SpeedButton61", "矢印", "矢印", Tool(45));
  Add(p, g, "SpeedButton56", "６角形", "６角形+Ctrlキーで選択塗装色で塗りつぶし", Tool(46));
  Add(p, g, "SpeedButton54", "菱形", "菱形+Ctrlキーで選択塗装色で塗りつぶし", Tool(47));
  Add(p, g, "SpeedButton53", "台形", "台形+Ctrlキーで選択塗装色で塗りつぶし", Tool(49));
  Add(p, g, "SpeedButton59", "直方体", "直方体", Tool(54));
  auto* label = new QLabel(U("この頁の閉図形群は作成時に\n+CTRLキーで現在の塗りつぶし\n色で塗りつぶされます"), p);
  label->setObjectName(QStringLiteral("Label21"));
  auto* grid = static_cast<QGridLayout*>(p->layout());
  grid->addWidget(label, grid->rowCount(), 0, 1, 3);
  // Gets no colour here. BuildPaint runs later and paints both swatches through PaintFillSwatches
  // once Shape1 exists too.
  Shape2 = new QLabel(p);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setFixedSize(40, 16);
  grid->addWidget(Shape2, grid->rowCount(), 0);
}

void TForm4::BuildPaint(QWidget* p) {
  auto* g = new QButtonGroup(p);
  Add(p, g, "IndicateButton3", "セレクト", "セレクト", [] { BackToSelectTool(); });
  Add(p, g, "SpeedButton44", "スプライン塗", "スプラインベタ塗り", [] {
    Free.SplineFillPressed = true;
    SetFreeTool(8);
  });
  Add(p, g, "SpeedButton34", "雲形塗", "雲形ベタ塗り", [] {
    Free.CloudFillPressed = true;
    SetFreeTool(9);
  });
  Add(p, g, "SpeedButton7", "長方形塗", "長方形べた塗り", Tool(103), Convert(104, 103));
  Add(p, g, "SpeedButton9", "角丸塗", "角丸長方形べた塗り", Tool(104), Convert(103, 104));
  if (auto* b = AsPaletteButton(
          Add(p, g, "SpeedButton17", "連続線塗", "連続線ベタ塗り", [] { SetFreeTool(Input.PartMakingFlag ? 108 : 113); }))) {
    b->setMouseTracking(true);
    // The meaning of the button depends on PartMakingFlag, which is read at the click: 108 while a
    // part is being made, 113 otherwise. The tips are rewritten as the pointer moves over it, so
    // they follow the flag.
    b->Hovered = [b] {
      const QString hint = U(Input.PartMakingFlag ? "四角形作成、三角形は前頁" : "連続線ベタ塗り");
      b->setToolTip(hint);
      b->setStatusTip(hint);
    };
  }
  Add(p, g, "SpeedButton45", "直交塗", "直行連続線ベタ塗り", Tool(109));
  Add(p, g, "SpeedButton6", "円塗", "円べた塗り", [] { SelectCircleTool(110, false); });
  Add(p, g, "SpeedButton1", "楕円塗", "楕円べた塗り", Tool(121));
  Add(p, g, "SpeedButton35", "長方形ハ", "長方形ハッチング", Tool(153), Convert(154, 153));
  Add(p, g, "SpeedButton36", "角丸ハ", "角丸長方形ハッチング", Tool(154), Convert(153, 154));
  if (auto* b = AsPaletteButton(Add(p, g, "SpeedButton37", "円ハ", "円ハッチング", Tool(155)))) {
    b->setMouseTracking(true);
    b->Hovered = [b] { b->setToolTip(U("円ハッチング\n右クリックで楕円ハッチング")); };
    // Elliptic hatching, tool 152, has no button of its own on this page and is reached through
    // this menu.
    auto* menu = new QMenu(b);
    menu->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* ellipse = menu->addAction(U("楕円ハッチング"));
    ellipse->setObjectName(QStringLiteral("N8"));
    connect(ellipse, &QAction::triggered, this, [] { SetFreeTool(152); });
    b->RightClicked = [menu](const QPoint& at) { menu->popup(at); };
  }
  Add(p, g, "SpeedButton32", "多角形ハ", "多角形 ハッチング", Tool(157));
  Add(p, g, "SpeedButton31", "スプラインハ", "スプライン ハッチング", Tool(158));
  Add(p, g, "SpeedButton33", "雲形ハ", "雲形ハッチング", Tool(159));
  Add(p, g, "SpeedButton47", "直交ハ", "多角形ハッチング", Tool(170));
  Add(p, g, "SpeedButton39", "ベジェハ", "３次ベジェ曲線ハッチング", Tool(171));
  Add(p, g, "SpeedButton41", "閉領域",
      "閉領域ハッチング|ハッチング・塗りつぶしをする閉領域内の１点を指定（クリック）します。＋SHIFTキーで最前面にハッチングされます。",
      [] { SelectRegionTool(false); });
  Add(p, g, "SpeedButton38", "閉領域＆中抜",
      "閉領域＆中抜きハッチング|ハッチング・塗りつぶしをする１点と中抜きをする１点（複数可）を指定。",
      [] { SelectRegionTool(true); });
  // Fill colours and brushes: with a selection they recolour its fill,
  // otherwise they become the fill colour of new figures.
  auto* grid = static_cast<QGridLayout*>(p->layout());
  Shape1 = new QLabel(p);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setToolTip(U("現在の塗りつぶしブラシの色"));
  Shape1->setFixedSize(40, 16);
  PaintFillSwatches();
  // With a selection the colour goes to the selected figures only, and the current fill colour and
  // brush stay as they are. Otherwise it becomes the colour for new figures. The basic colours
  // pass brush 0, which leaves CurrentFillBrush unchanged; the B buttons pass 1 to 8.
  auto choose = [this](int32_t colour, int brush) {
    if (Free.SelectedCount > 0) {
      if (InHooks.SetSelectionFillColor) InHooks.SetSelectionFillColor(colour);
      return;
    }
    app::Live.FillColor = colour;
    PaintFillSwatches();
    if (brush > 0) Input.CurrentFillBrush = brush;
  };
  struct C {
    const char* name;
    const char* hint;
  };
  // The position in this table is the index given to block::IndexColor, so a row that is moved or
  // inserted would show a name that does not match its colour.
  const C colours[16] = {{"SpeedButton29", "黒"},    {"SpeedButton101", "青"}, {"SpeedButton60", "赤"},
                         {"SpeedButton102", "赤紫"}, {"SpeedButton72", "黄緑"}, {"SpeedButton100", "水色"},
                         {"SpeedButton62", "黄"},    {"SpeedButton103", "白"}, {"SpeedButton30", "灰色"},
                         {"SpeedButton104", "銀色"}, {"SpeedButton105", "茶色"}, {"SpeedButton106", "オリーブ"},
                         {"SpeedButton107", "緑"},   {"SpeedButton108", "青緑"}, {"SpeedButton109", "紺色"},
                         {"SpeedButton110", "紫"}};
  auto* colourRow = new QWidget(p);
  auto* cg = new QGridLayout(colourRow);
  cg->setSpacing(1);
  cg->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 16; ++i) {
    auto* b = new QToolButton(colourRow);
    b->setObjectName(QString::fromLatin1(colours[i].name));
    b->setToolTip(U(colours[i].hint));
    b->setFixedSize(14, 14);
    const gdi::ColorRef c = block::IndexColor(i);
    // A ColorRef keeps red in the lowest byte, the reverse of the usual notation: 0x0080FF gives
    // red 255, green 128, blue 0.
    b->setStyleSheet(QStringLiteral("background:%1").arg(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name()));
    cg->addWidget(b, i / 8, i % 8);
    connect(b, &QToolButton::clicked, this, [choose, i] { choose(static_cast<int32_t>(block::IndexColor(i)), 0); });
  }
  for (int n = 1; n <= 8; ++n) {
    auto* b = new QToolButton(colourRow);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(110 + n));
    b->setText(QStringLiteral("B%1").arg(n));
    b->setToolTip(U("塗りつぶしブラシ") + QString::number(n));
    // The colours fill rows 0 and 1 of an eight-column grid, and each brush button spans two
    // columns below them: n = 6 goes to row 3, column 2.
    cg->addWidget(b, 2 + (n - 1) / 4, (n - 1) % 4 * 2, 1, 2);
    // The brush colour is read when the button is clicked, not when it is built, so a colour
    // changed meanwhile is used. The table counts from 0 and the brushes from 1.
    connect(b, &QToolButton::clicked, this, [choose, n] { choose(app::Environment.ExBPEN[static_cast<size_t>(n - 1)], n); });
  }
  // Add fills cells by item count, which no longer matches the rows once the colour block spans a
  // whole row. The buttons added from here on are therefore taken out of the grid again and placed
  // by row number.
  const int row = grid->rowCount();
  grid->addWidget(colourRow, row, 0, 1, 3);
  grid->addWidget(Shape1, row + 1, 0);
  QToolButton* brushes = Add(p, nullptr, "SpeedButton25", "設定", "塗りつぶしブラシ色(1～8）の設定", [] {
    if (InHooks.OpenBrushColorDialog) InHooks.OpenBrushColorDialog();
  });
  grid->removeWidget(brushes);
  grid->addWidget(brushes, row + 1, 1);
  // The last row: "設定" of the patterns, the current pattern's sample and
  // the confirm button of the hole hatching.
  QToolButton* settings = Add(p, nullptr, "SpeedButton49", "設定", "ハッチング・ペイントの設定・選択",
                              [this] { freepaint::ShowPatternPalette(this); });
  Image1 = new QLabel(p);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setToolTip(U("現在のパターン"));
  Image1->setFixedSize(50, 21);
  RefreshPatternSample();
  QToolButton* confirm = Add(p, nullptr, "SpeedButton119", "中抜確定", "中抜きハッチング確定", [] {
    // The same order as in ConfirmHoleHatching: trace first, because going back to the select tool
    // drops the hole points.
    if (sheets::ValidSurface(sheets::Surfaces.CurrentSurface))
      freepaint::TraceClosedRegion(sheets::Surfaces.CurrentSurface);
    BackToSelectTool();
  });
  grid->removeWidget(settings);
  grid->removeWidget(confirm);
  const int last = row + 2;
  grid->addWidget(settings, last, 0);
  grid->addWidget(Image1, last, 1);
  grid->addWidget(confirm, last, 2);
}

// Also runs whenever the paint page comes to the front, so the sample catches up with a pattern
// chosen in the meantime.
void TForm4::RefreshPatternSample() {
  if (Image1) Image1->setPixmap(QPixmap::fromImage(freepaint::PatternSampleImage()));
}

void TForm4::BuildAux(QWidget* p) {
  auto* g = new QButtonGroup(p);
  struct B {
    const char* name;
    const char* hint;
    int code;
    // -1 leaves ConcentricFlag alone. The two circle buttons share code 98 and differ only in this
    // value.
    int concentric;
    const char* labels[5];
    const char* hints[5];
    int shown;  // Edit2 .. Edit5 visible: bit 1 .. bit 4
  };
  const B buttons[] = {
      {"SpeedButton50", "水平補助線", 90, -1, {"Y=", "", "", "", ""}, {}, 0},
      {"SpeedButton66", "垂直補助線", 91, -1, {"X=", "", "", "", ""}, {}, 0},
      {"SpeedButton51", "十字補助線", 92, -1, {"X=", "Y=", "", "", ""}, {}, 0x2},
      {"SpeedButton67", "角度補助線", 93, -1, {"X=", "Y=", "deg=", "", ""}, {"", "", "X軸との角度(度)"}, 0x6},
      {"SpeedButton63", "多重水平補助線", 94, -1, {"Y=", "D=", "", "", ""}, {"", "補助線の間隔"}, 0x2},
      {"SpeedButton69", "多重垂直補助線", 95, -1, {"X=", "D=", "", "", ""}, {"", "補助線の間隔"}, 0x2},
      {"SpeedButton64", "多重十字補助線", 96, -1, {"X=", "Y=", "D=", "", ""}, {"", "", "補助線の間隔"}, 0x6},
      {"SpeedButton70", "多重角度補助線", 97, -1, {"X=", "Y=", "deg=", "D=", ""},
       {"", "", "X軸との角度(度)", "補助線の水平の間隔"}, 0xE},
      {"SpeedButton52", "放射状補助線", 89, -1, {"X=", "Y=", "deg=", "", ""}, {"", "", "角度"}, 0x6},
      {"SpeedButton65", "等分補助線", 88, -1, {"X1=", "Y1=", "X2=", "Y2=", "D="}, {"", "", "", "", "分割数"}, 0x1E},
      {"SpeedButton68", "補助円", 98, 0, {"X=", "Y=", "R=", "", ""}, {"", "", "半径"}, 0x6},
      {"SpeedButton71", "同心補助円", 98, 1, {"X=", "Y=", "R=", "", ""}, {"", "", "半径"}, 0x6}};
  auto* grid = static_cast<QGridLayout*>(p->layout());
  // Its captions are long: two columns.
  p->setProperty("columns", 2);
  for (const B& b : buttons)
    Add(p, g, b.name, b.hint, b.hint, [this, b] {
      if (!FreeModeFlag && InHooks.CancelBlockTools) InHooks.CancelBlockTools();
      EndOperationForAnotherTool();
      NotifyToolChanged(0);
      // As in SetFreeTool, the code changes only if the old input has really ended. The boxes
      // below are relabelled in either case.
      if (Free.InputStep == 0) {
        FreeToolCode = b.code;
        if (b.concentric >= 0) Input.ConcentricFlag = static_cast<uint8_t>(b.concentric);
      }
      for (int i = 0; i < 5; ++i) {
        AuxLabel[i]->setText(U(b.labels[i]));
        // Entries left out of the hints in the table are null pointers, so they are tested before
        // conversion; the labels are written out for all five boxes.
        AuxLabel[i]->setToolTip(b.hints[i] ? U(b.hints[i]) : QString());
        AuxEdit[i]->clear();
        // Bit i shows the box with index i: 0xE has bits 1, 2 and 3, so Edit2 to Edit4 appear and
        // Edit5 is hidden. Edit1 is never hidden.
        if (i > 0) AuxEdit[i]->setVisible((b.shown >> i) & 1);
      }
    });
  const int row = grid->rowCount();
  for (int i = 0; i < 5; ++i) {
    AuxLabel[i] = new QLabel(p);
    AuxLabel[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    AuxEdit[i] = new QLineEdit(p);
    AuxEdit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    if (i > 0) AuxEdit[i]->hide();
    grid->addWidget(AuxLabel[i], row + i, 0);
    grid->addWidget(AuxEdit[i], row + i, 1);
    connect(AuxEdit[i], &QLineEdit::returnPressed, this, [this, i] {
      // Return moves on to the next shown box. In the last one it does nothing; the numbers are
      // confirmed with the button below.
      if (i < 4 && AuxEdit[i + 1]->isVisible()) AuxEdit[i + 1]->setFocus();
    });
    AuxEdit[i]->installEventFilter(this);  // Up and Down move between the boxes
  }
  QToolButton* done = Add(p, nullptr, "SpeedButton73", "入力完了", "数値入力の場合の入力完了", [this] {
    std::array<std::string, 5> texts;
    // The entries are passed on as Shift_JIS text, which may hold whatever was typed; checking the
    // numbers is left to ConfirmAuxNumericInput.
    for (int i = 0; i < 5; ++i) sjis::FromUnicode(AuxEdit[i]->text(), texts[static_cast<size_t>(i)]);
    std::array<bool, 5> emptied{};
    int focus = 0;
    AuxInputFault fault;
    if (!ConfirmAuxNumericInput(texts, emptied, focus, &fault)) {
      // A refused entry with a box number gets a message that names the box by its label, then the
      // focus with the whole text selected for retyping. Without a box number the refusal is
      // silent and the boxes stay as they are.
      if (fault.box >= 0) {
        QLineEdit* box = AuxEdit[fault.box];
        const QString what = fault.tooLarge ? U("は大きすぎます（10000000 まで）")
                                            : U("は数値ではありません");
        plat::MessageBox(U("「") + AuxLabel[fault.box]->text() + U("」の欄の「") + box->text() + U("」") + what +
                         U("。\r\n数値を入力してください。"));
        box->setFocus();
        box->selectAll();
      }
      return;
    }
    // After a success only the boxes reported as emptied are cleared, so the others keep their
    // numbers for the next line, and the focus goes to the box the call asked for.
    for (int i = 0; i < 5; ++i)
      if (emptied[static_cast<size_t>(i)]) AuxEdit[i]->clear();
    AuxEdit[focus]->setFocus();
  });
  grid->addWidget(done, row + 5, 0);
  auto* menu = new QMenu(p);
  menu->setObjectName(QStringLiteral("HojosenMenu"));
  menu->addAction(U("このメニューを終了"));
  QAction* k2 = menu->addAction(U("補助線のセレクトを可能にする"));
  k2->setObjectName(QStringLiteral("K2"));
  // Auxiliary lines are on layer 248, and its lock is switched for all four sheets together. When
  // the lock comes back, the selection of the current sheet is cleared so that no locked line
  // stays selected. The menu text names what the next click will do, so it is the opposite of the
  // state just set.
  connect(k2, &QAction::triggered, this, [k2] {
    ResetFreeTool();
    const bool on = Input.AuxLinesSelectable == 0;
    for (int s = 1; s <= 4; ++s) sheets::Doc(s).LayerLocked[248] = on ? 0 : 1;
    if (!on && sheets::ValidSurface(sheets::Surfaces.CurrentSurface)) freeedit::ClearSelection(sheets::Surfaces.CurrentSurface);
    k2->setText(U(on ? "補助線のセレクトを不可能にする" : "補助線のセレクトを可能にする"));
    k2->setToolTip(U(on ? "削除.移動.複写等はできなくなる" : "削除.移動.複写等ができる"));
    Input.AuxLinesSelectable = on ? 1 : 0;
  });
  QAction* k3 = menu->addAction(U("座標を表示"));
  k3->setObjectName(QStringLiteral("K3"));
  connect(k3, &QAction::triggered, this, [] {
    if (InHooks.ToggleCoordinateDisplay) InHooks.ToggleCoordinateDisplay();
  });
  QAction* k4 = menu->addAction(U("座標原点の移動"));
  k4->setObjectName(QStringLiteral("K4"));
  connect(k4, &QAction::triggered, this, [] {
    if (InHooks.BeginOriginMove) InHooks.BeginOriginMove();
  });
  QAction* k6 = menu->addAction(U("補助線の色"));
  k6->setObjectName(QStringLiteral("K6"));
  connect(k6, &QAction::triggered, this, [this] {
    if (InHooks.ShowAuxLineColorDialog) InHooks.ShowAuxLineColorDialog(x() + 200, y() + 50);
  });
  QMenu* kinds = menu->addMenu(U("補助線の種類"));
  QAction* k8 = kinds->addAction(U("実線"));
  k8->setObjectName(QStringLiteral("K8"));
  QAction* k9 = kinds->addAction(U("破線"));
  k9->setObjectName(QStringLiteral("K9"));
  k8->setCheckable(true);
  k9->setCheckable(true);
  k9->setChecked(true);
  auto dashed = [k8, k9](int on) {
    if (freerender::Render.AuxLineStyle == on) return;
    freerender::Render.AuxLineStyle = on;
    k8->setChecked(!on);
    k9->setChecked(on);
    if (InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
  };
  connect(k8, &QAction::triggered, this, [dashed] { dashed(0); });
  connect(k9, &QAction::triggered, this, [dashed] { dashed(1); });
  QAction* k5 = menu->addAction(U("補助線を全て削除"));
  k5->setObjectName(QStringLiteral("K5"));
  connect(k5, &QAction::triggered, this, [] {
    const int s = sheets::Surfaces.CurrentSurface;
    if (!sheets::ValidSurface(s) || !freeedit::St().Allocated()) return;
    // Builds a selection of exactly the wanted lines: elements in state 1 go back to 0 so that an
    // earlier choice is not deleted along, then those on layer 248 that are not deleted get state
    // 1. Elements are numbered from 1.
    for (int i = 1; i < freeedit::Count(s); ++i) {
      freedata::FreeDataElement& e = freeedit::El(s, i);
      if (e.State == 1) e.State = 0;
      if (e.Layer == 248 && !e.Deleted()) e.State = 1;
    }
    FreeModeFlag = 1;
    // Not the true number selected: the count is put straight at the threshold from which edits
    // such as ConvertSelectedKind record whole snapshots.
    Free.SelectedCount = freeedit::kSnapshotThreshold;
    // The lock is lifted on all four sheets around the deletion, since these lines are normally
    // locked.
    for (int k = 1; k <= 4; ++k) sheets::Doc(k).LayerLocked[248] = 0;
    DeleteSelection(s, 0);
    for (int k = 1; k <= 4; ++k) sheets::Doc(k).LayerLocked[248] = 1;
  });
  QToolButton* panel = Add(p, nullptr, "Panel1", "メニュー", "メニュー", {});
  // The lower left corner of the button in screen coordinates, so the menu drops down beneath it.
  connect(panel, &QToolButton::clicked, this, [panel, menu] { menu->popup(panel->mapToGlobal(QPoint(0, panel->height()))); });
}

void TForm4::BuildArrows(QWidget* p) {
  auto* g = new QButtonGroup(p);
  const char* kinds[5] = {"SpeedButton74", "SpeedButton75", "SpeedButton76", "SpeedButton77", "SpeedButton78"};
  const char* captions[5] = {"矢印なし", "矢印1", "矢印2", "矢印3", "矢印4"};
  auto* shapes = new QButtonGroup(p);
  const char* shapeNames[5] = {"SpeedButton79", "SpeedButton80", "SpeedButton81", "SpeedButton20", "SpeedButton28"};
  auto* grid = static_cast<QGridLayout*>(p->layout());
  // Kind 0 means no arrow and disables the shapes and all values; the third box, the balloon
  // radius, belongs to kind 4 alone. The boxes are created further down, which is fine because
  // this runs only on a click.
  auto enableValues = [this](int k) {
    for (const char* n : {"SpeedButton79", "SpeedButton80", "SpeedButton81", "SpeedButton20", "SpeedButton28"})
      if (QToolButton* b = Button(QString::fromLatin1(n))) b->setEnabled(k != 0);
    ArrowBox[0]->setEnabled(k != 0);
    ArrowBox[1]->setEnabled(k != 0);
    ArrowBox[2]->setEnabled(k == 4);
  };
  for (int k = 0; k < 5; ++k)
    Add(p, g, kinds[k], captions[k], captions[k], [k, enableValues] {
      // SelectArrowKind comes first: it ends the running operation and swaps the line tool for its
      // arrow form before the style is applied. In ApplyArrowStyle the first argument is 0 for the
      // kind and 1 for the shape.
      SelectArrowKind(k);
      ApplyArrowStyle(0, k);
      enableValues(k);
    });
  for (int k = 0; k < 5; ++k) {
    // The caption points into a temporary that lives until this statement ends; Add copies it into
    // the button, so nothing keeps the pointer.
    QToolButton* b = Add(p, shapes, shapeNames[k], QString::number(k).toLatin1().constData(), "形状", [k] {
      Input.ArrowShape = k;
      ApplyArrowStyle(1, k);
    });
    b->setEnabled(false);
  }
  // Matches the disabled shapes and boxes at the start. No handler runs for a button checked from
  // code.
  if (QToolButton* b = Button(QStringLiteral("SpeedButton74"))) b->setChecked(true);
  if (QToolButton* b = Button(QStringLiteral("SpeedButton79"))) b->setChecked(true);
  struct Box {
    const char* name;
    const char* label;
    const char* labelHint;
    const char* hint;
    const char* text;
    std::vector<int> items;
    // Takes the typed text and returns the text the box should show, which may differ from what
    // was entered.
    std::string (*handler)(const std::string&);
  };
  std::vector<int> radii;
  for (int v = 10; v <= 200; v += 10) radii.push_back(v);
  const Box boxes[3] = {
      {"ComboBox1", "矢の長さ", "矢印の長さ（DOT単位）", "1BLOCKが100%、標準は40%", "40",
       {0, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100}, &ArrowLengthBox},
      {"ComboBox2", "矢の角度", "矢印と線の角度（°）", "標準は２0°", "20",
       {6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 35, 40, 45}, &ArrowAngleBox},
      {"ComboBox3", "風船半径", "", "1BLOCKの半径が100%、標準は50%", "50", radii, &BalloonRadiusBox}};
  const int row = grid->rowCount();
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(U(boxes[i].label), p);
    if (*boxes[i].labelHint) label->setToolTip(U(boxes[i].labelHint));
    grid->addWidget(label, row + i, 0);
    QComboBox* c = ArrowBox[i] = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(boxes[i].name));
    c->setEditable(true);
    c->setToolTip(U(boxes[i].hint));
    for (int it : boxes[i].items) c->addItem(QString::number(it));
    c->setEditText(QString::fromLatin1(boxes[i].text));
    c->setEnabled(false);
    grid->addWidget(c, row + i, 1, 1, 2);
    // Copied out of the table, which is a local variable and gone by the time a signal arrives.
    auto handler = boxes[i].handler;
    auto run = [c, handler] {
      const std::string shown = handler(c->currentText().toStdString());
      // The text is replaced only if the handler changed it, so an accepted entry does not disturb
      // the edit field.
      if (QString::fromStdString(shown) != c->currentText()) c->setEditText(QString::fromStdString(shown));
    };
    connect(c, &QComboBox::textActivated, this, run);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, run);
  }
}

void TForm4::BuildDimensions(QWidget* p) {
  auto* g = new QButtonGroup(p);
  Add(p, g, "IndicateButton4", "セレクト", "セレクト", [] { ResetFreeTool(); });
  struct D {
    const char* name;
    int code, option;
  };
  // The third value becomes the BoxEdgeChoice setting in SelectDimensionTool: 1 for the three
  // horizontal tools and 0 for the others.
  const D dims[] = {{"SpeedButton82", 70, 1}, {"SpeedButton83", 71, 1}, {"SpeedButton84", 72, 1},
                    {"SpeedButton85", 73, 0}, {"SpeedButton86", 74, 0}, {"SpeedButton87", 75, 0},
                    {"SpeedButton88", 76, 0}, {"SpeedButton3", 79, 0}};
  const char* captions[8] = {"水平", "水平連続", "水平累進", "垂直", "垂直連続", "垂直累進", "平行", "直径"};
  for (int i = 0; i < 8; ++i) {
    const D d = dims[i];
    Add(p, g, d.name, captions[i], d.code == 79 ? "直径寸法" : "寸法線", [d] { SelectDimensionTool(d.code, d.option); });
  }
  // The look of every dimension: terminators, italic or regular value text,
  // and radius or diameter for the circle dimension.
  auto* ends = new QButtonGroup(p);
  struct T {
    const char* name;
    const char* caption;
    const char* hint;
    int kind;
  };
  const T terminators[4] = {{"SpeedButton10", "開矢", "", 0},
                            {"SpeedButton11", "閉矢", "", 1},
                            {"SpeedButton12", "塗矢", "", 2},
                            {"SpeedButton21", "黒丸", "黒丸の直径は「矢の長さ」", 3}};
  for (const T& t : terminators) {
    // Copied so that the handler owns its value; the table it came from ends with this function.
    const int kind = t.kind;
    QToolButton* b = Add(p, ends, t.name, t.caption, t.hint, [kind] {
      SetDimensionTerminator(kind);
      if (InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
    });
    if (kind == 0) b->setChecked(true);
  }
  auto* slant = new QButtonGroup(p);
  QToolButton* italic = Add(p, slant, "SpeedButton13", "斜体", "Italic", [] {
    SetDimensionItalic(1);
    if (InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
  });
  italic->setChecked(true);
  Add(p, slant, "SpeedButton16", "標準", "Regular", [] {
    SetDimensionItalic(0);
    if (InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
  });
  auto* radius = new QButtonGroup(p);
  QToolButton* r = Add(p, radius, "SpeedButton22", "Ｒ", "円・円弧の半径寸法", [] { SetRadiusMode(1); });
  r->setChecked(true);
  Add(p, radius, "SpeedButton24", "φ", "円・円弧の直径寸法", [] { SetRadiusMode(0); });
  auto* grid = static_cast<QGridLayout*>(p->layout());
  struct Box {
    const char* name;
    const char* label;
    const char* hint;
    int which;
    std::vector<int> items;
  };
  // Sizes in percent of a block: fine steps up to half a block, then tens.
  const std::vector<int> sizes = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90};
  // The arrow length may go up to a full block, the text height and width lists stop at 90.
  std::vector<int> lengths = sizes;
  lengths.push_back(100);
  const Box boxes[] = {
      {"ComboBox6", "矢長さ", "矢印の長さ（DOT単位）", 6, lengths},
      {"ComboBox7", "角度", "矢印と線の角度（°）", 7,
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 30, 35, 40, 45}},
      {"ComboBox8", "文字高", "", 8, sizes},
      {"ComboBox9", "幅", "", 9, sizes},
      {"ComboBox12", "小数点以下の桁数", "", 12, {0, 1, 2, 3}},
      {"ComboBox13", "線幅", "", 13, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  int row = grid->rowCount();
  for (const Box& b : boxes) {
    grid->addWidget(new QLabel(U(b.label), p), row, 0);
    auto* c = new QComboBox(p);
    c->setObjectName(QString::fromLatin1(b.name));
    c->setEditable(true);
    for (int v : b.items) c->addItem(QString::number(v));
    // The style in force, not the text a bad entry falls back to.
    c->setEditText(QString::fromStdString(DimensionBoxText(b.which)));
    if (*b.hint) c->setToolTip(U(b.hint));
    grid->addWidget(c, row, 1, 1, 2);
    const int which = b.which;
    auto run = [c, which] {
      const std::string shown = DimensionBox(which, c->currentText().toStdString());
      if (QString::fromStdString(shown) != c->currentText()) c->setEditText(QString::fromStdString(shown));
      // Boxes 12 and 13, the decimals and the line width, are stored without a repaint of the open
      // sheets; the other boxes repaint after each entry.
      if (which != 12 && which != 13 && InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
    };
    connect(c, &QComboBox::textActivated, this, run);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, run);
    ++row;
  }
  // The face of the value text.
  auto* font = ComboBox10 = new QComboBox(p);
  font->setObjectName(QStringLiteral("ComboBox10"));
  font->setEditable(true);
  FillScreenFonts(font);  // the screen's faces, refilled at every page change
  font->setEditText(U("ＭＳゴシック"));
  grid->addWidget(font, row++, 0, 1, 3);
  connect(font, &QComboBox::textActivated, this, [](const QString& name) {
    std::string cp932;
    // SetDimensionFont takes the face name in code page 932, not in UTF-8 as the other boxes pass
    // their text.
    sjis::FromUnicode(name, cp932);
    SetDimensionFont(cp932);
    if (InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
  });
  // The colour of the value text: the sixteen basic colours as swatches.
  grid->addWidget(new QLabel(U("文字色"), p), row, 0);
  auto* colour = ComboBox14 = new QComboBox(p);
  colour->setObjectName(QStringLiteral("ComboBox14"));
  for (int i = 0; i < 16; ++i) {
    QPixmap swatch(28, 12);
    const gdi::ColorRef c = block::IndexColor(i);
    swatch.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    // The entries have no text, only a swatch. The position in the list is the colour index handed
    // to SetDimensionTextColour, so the order must follow IndexColor.
    colour->addItem(QIcon(swatch), QString());
  }
  grid->addWidget(colour, row++, 1, 1, 2);
  connect(colour, &QComboBox::activated, this, [](int index) {
    SetDimensionTextColour(index);
    if (InHooks.RepaintAllOpenSheets) InHooks.RepaintAllOpenSheets();
    // Unlike the buttons, the combo box takes the keyboard focus, so it is given back to the
    // sheet.
    if (InHooks.FocusActiveSheet) InHooks.FocusActiveSheet();
  });
}

void TForm4::PageChanged(int index) {
  if (ComboBox10) {
    // Refilling the list wipes the edit text, so the chosen face is saved and put back. A face
    // that the screen does not offer thus stays in the box.
    const QString kept = ComboBox10->currentText();
    FillScreenFonts(ComboBox10);
    ComboBox10->setEditText(kept);
  }
  // The auxiliary-line, arrow and bundling pages have no entry, so turning to them keeps the
  // current tool. For the arrow page this matters: a line tool chosen earlier is still there for
  // SelectArrowKind to convert.
  const char* select[7] = {"IndicateButton", "IndicateButton2", "IndicateButton3", nullptr, nullptr, "IndicateButton4",
                           nullptr};
  if (index >= 0 && index < 7 && select[index]) {
    // Pressing only changes the look of the button; the tool itself is put down by the next call.
    PressButton(QString::fromLatin1(select[index]));
    ResetFreeTool();
  }
  if (index >= 0 && index <= 2) PaintFillSwatches();
  if (index == 2) RefreshPatternSample();
}

namespace {
constexpr const char* kNoClipOutline[] = {"FreeLinehvSpeedButton", "FreeLineSpeedButton", "SpeedButton4",
                                          "FreeMojiSpeedButton", "SpeedButton48", "EncoSpeedButton",
                                          "SpeedButton5", "SpeedButton8", "SpeedButton120"};
}  // namespace

void TForm4::BeginImageProcessing(int /*mode: kept by the edit state*/) {
  // Moving to the first page comes before the others are hidden, so the visible page is never one
  // of those removed. If another page was open, this also runs PageChanged, which puts down the
  // current tool.
  PageControl1->setCurrentIndex(0);
  for (int i = 1; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, false);
  for (const char* n : kNoClipOutline)
    if (QToolButton* b = Button(QString::fromLatin1(n))) b->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox11, RadioButton1, RadioButton2}) w->setEnabled(false);
  if (QToolButton* b = Button(QStringLiteral("SpeedButton121"))) b->show();
}

void TForm4::SpeedButton121Click() {
  // Both fields are cleared before the hook runs, so whatever it calls already finds the clip mode
  // ended. Without a hook the palette restores only itself.
  freeedit::Edit.ImageClipMode = 0;
  freeedit::Edit.ClipSourceImage = 0;
  // The main window gives back its tool bars and the parts box too.
  if (freeedit::Hooks.EndImageProcessingMode) freeedit::Hooks.EndImageProcessingMode();
  else EndImageProcessing();
}

// Gives back the pages and buttons the image processing took away.
void TForm4::EndImageProcessing() {
  for (int i = 1; i < PageControl1->count(); ++i) PageControl1->setTabVisible(i, true);
  for (const char* n : kNoClipOutline)
    if (QToolButton* b = Button(QString::fromLatin1(n))) b->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox11, RadioButton1, RadioButton2}) w->setEnabled(true);
  // The loop above enables the width box in any case, but it has no use with single lines, so the
  // radio button decides again.
  if (RadioButton1->isChecked()) ComboBox11->setEnabled(false);
  if (QToolButton* b = Button(QStringLiteral("SpeedButton121"))) b->hide();
}

void TForm4::PaintFillSwatches() {
  const int32_t colour = app::Live.FillColor;
  // The colour is stored with red in the lowest byte, so 0x0000FF is red. QColor::name then writes
  // it as #rrggbb for the style sheet.
  const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  const QString style = QStringLiteral("background:%1;border:1px solid gray").arg(c.name());
  for (QLabel* l : {Shape1, Shape2})
    if (l) l->setStyleSheet(style);
}


// Searches all pages below this window and returns null if no button has the name, so callers test
// the result. The names must stay unique, or the wrong button may be found.
QToolButton* TForm4::Button(const QString& name) const { return findChild<QToolButton*>(name); }

namespace {
// The buttons of figures a user part cannot hold: the part's records have
// no row for their kinds (texts, polylines, clouds, Bézier curves, the
// chord and sector fills, the filled splines and clouds, the orthogonal
// polygon fill, every hatching), or they lose their fill.
const char* const kNotInUserParts[] = {
    "SpeedButton4",  "SpeedButton15", "SpeedButton19", "SpeedButton23", "SpeedButton26", "SpeedButton46",
    "SpeedButton27", "SpeedButton40", "SpeedButton42", "SpeedButton43", "SpeedButton44", "SpeedButton34",
    "SpeedButton45", "SpeedButton35", "SpeedButton36", "SpeedButton37", "SpeedButton32", "SpeedButton31",
    "SpeedButton33", "SpeedButton47", "SpeedButton39", "SpeedButton41", "SpeedButton38", "SpeedButton49",
    "SpeedButton119"};
// The point-list tools the double line mode cannot draw.
const char* const kSingleLineOnly[] = {"SpeedButton26", "SpeedButton15", "SpeedButton19", "SpeedButton46",
                                       "SplineButton"};
bool Listed(const QString& name, const auto& list) {
  for (const char* n : list)
    if (name == QLatin1String(n)) return true;
  return false;
}
}  // namespace

void TForm4::RefreshToolAvailability() {
  auto refresh = [this](const char* n) {
    QToolButton* b = Button(QString::fromLatin1(n));
    if (!b) return;
    // Computed afresh from both conditions, so a button in both lists comes back only when neither
    // applies. For example, SpeedButton15 stays grey after part making ends if double lines are
    // still on.
    const bool off = (Input.PartMakingFlag && Listed(b->objectName(), kNotInUserParts)) ||
                     (Input.DoubleLineMode == 1 && Listed(b->objectName(), kSingleLineOnly));
    b->setEnabled(!off);
  };
  for (const char* n : kNotInUserParts) refresh(n);
  for (const char* n : kSingleLineOnly) refresh(n);
}

void TForm4::SetPartMaking(bool on) {
  // The flag has to be set before the refresh, which reads it.
  Input.PartMakingFlag = on ? 1 : 0;
  RefreshToolAvailability();
  if (QToolButton* fill = Button(QStringLiteral("SpeedButton17"))) {
    // Set here as well as on hovering, so the tips are right before the pointer first moves over
    // the button.
    const QString hint = U(on ? "四角形作成、三角形は前頁" : "連続線ベタ塗り");
    fill->setToolTip(hint);
    fill->setStatusTip(hint);
  }
  // A tool armed before part making began must not go on drawing what the
  // part cannot keep.
  if (on)
    for (const char* n : kNotInUserParts)
      if (QToolButton* b = Button(QString::fromLatin1(n)); b && b->isChecked()) {
        BackToSelectTool();
        // One return to the select tool puts down whatever was armed, so the first checked button
        // found is enough.
        break;
      }
}

// Shows a button as pressed without running its click handler. Buttons that cannot stay down and
// unknown names are ignored.
void TForm4::PressButton(const QString& name) {
  if (QToolButton* b = Button(name)) {
    if (b->isCheckable()) b->setChecked(true);
  }
}

// Changes the look of the two buttons only; the zoom flags in BlockMode are left to the caller.
void TForm4::RaiseZoomButtons() {
  for (const char* n : {"MagnifyButton", "ReduceButton"})
    if (QToolButton* b = Button(QString::fromLatin1(n))) b->setChecked(false);
}

// The "束線化" page: eight directions (trunk, bend and the side it turns
// to), the bend radius and the button that bundles the selected wires.
void TForm4::BuildBundling(QWidget* p) {
  auto* g = new QButtonGroup(p);
  const char* captions[8] = {"右→下\n円弧", "右→上\n円弧", "右→下\n45°", "右→上\n45°",
                             "上→右\n円弧", "上→左\n円弧", "上→右\n45°", "上→左\n45°"};
  const char* hints[8] = {"水平線を右の垂直線へ、下向きに円弧で束ねます", "水平線を右の垂直線へ、上向きに円弧で束ねます",
                          "水平線を右の垂直線へ、下向きに45°で束ねます", "水平線を右の垂直線へ、上向きに45°で束ねます",
                          "垂直線を上の水平線へ、右向きに円弧で束ねます", "垂直線を上の水平線へ、左向きに円弧で束ねます",
                          "垂直線を上の水平線へ、右向きに45°で束ねます", "垂直線を上の水平線へ、左向きに45°で束ねます"};
  auto* grid = static_cast<QGridLayout*>(p->layout());
  const int top = grid->rowCount();
  for (int k = 0; k < 8; ++k) {
    // The names run from SpeedButton91 to SpeedButton98.
    const std::string name = "SpeedButton" + std::to_string(91 + k);
    QToolButton* b = Add(p, g, name.c_str(), captions[k], hints[k], [k] {
      // The directions count from 1 to 8. A click stores the direction and applies it to the
      // current sheet at once, without waiting for the bundle button.
      lineproc::Bundling.BundlingDirection = k + 1;
      lineproc::BundleWiresToDirection(sheets::CurrentSurface());
    });
    b->setFixedSize(40, 40);
    // Add has put the button into the regular grid; it is moved into two rows of four, so k = 5
    // goes to the second row, second column.
    grid->removeWidget(b);
    grid->addWidget(b, top + k / 4, k % 4);
    if (k == 0) b->setChecked(true);
  }
  grid->addWidget(new QLabel(QStringLiteral("R="), p), top + 2, 0);
  auto* box = new QComboBox(p);
  box->setObjectName(QStringLiteral("ComboBox4"));
  box->setEditable(true);
  for (const char* it : {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "120", "140", "150", "160",
                         "180", "200"})
    box->addItem(QString::fromLatin1(it));
  box->setEditText(QStringLiteral("40"));
  box->setToolTip(U("1BLOCKが100%"));
  grid->addWidget(box, top + 2, 1, 1, 2);
  // Return in the box both finishes the editing and activates the text, and
  // leaving the box finishes it again: the radius follows each change of the
  // text once, since every reshape is an undo step of its own.
  auto handled = std::make_shared<QString>();
  auto changed = [box, handled] {
    // Typing 60 and pressing Return sends two signals: the first bundles and remembers 60, the
    // second finds the same text and stops here.
    if (box->currentText() == *handled) return;
    // The returned text may be a corrected one. It is what the box shows and what is remembered,
    // so the correction itself does not count as a new entry.
    const std::string shown = lineproc::BundlingRadiusBoxChanged(box->currentText().toStdString());
    if (QString::fromStdString(shown) != box->currentText()) box->setEditText(QString::fromStdString(shown));
    *handled = box->currentText();
    lineproc::BundleWiresToDirection(sheets::CurrentSurface());
  };
  connect(box, &QComboBox::textActivated, this, changed);
  connect(box->lineEdit(), &QLineEdit::editingFinished, this, changed);
  auto* bundle = new QToolButton(p);
  bundle->setObjectName(QStringLiteral("SpeedButton99"));
  bundle->setText(U("束線化"));
  bundle->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(bundle, top + 3, 0, 1, 3);
  connect(bundle, &QToolButton::clicked, this, [] { lineproc::BundleWires(sheets::CurrentSurface()); });
}

}  // namespace freeinput
