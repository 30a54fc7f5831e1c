/*
 * Runs the modal settings dialog, whose controls write straight to the global Environment, so
 * leaving it by Escape does not undo a change. The Add functions make a control, register it under
 * its setting name and usually add a loader; LoadControls runs the loaders to show the stored
 * values again. Many handlers also update a Live copy, call a switch function or repaint. The pen
 * picker is a separate window whose changes come back through EnvironmentDialogPickerChanged.
 * Closing by button, window frame or Escape checks the typed capacity and then runs LeaveDialog.
 */
#include "app/settings/environment_dialog.h"
#include "exchange/dwg/dwg_convert.h"

#include "model/app_state.h"
#include "model/command_state.h"
#include "app/commands/commands.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "app/window/not_available.h"
#include "app/settings/pen_picker.h"
#include "app/settings/pen_set_dialog.h"
#include "app/settings/setting_switches.h"
#include "app/settings/settings_file.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "free/sheet/sheet_repaint.h"
#include "model/element_store.h"
#include "free/geometry/line_width.h"
#include "parts/custom_parts.h"
#include "platform/canvas.h"
#include "platform/message_box.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "text/ui/screen_fonts.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/font_codes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }
int Current() { return sheets::Surfaces.CurrentSurface; }
// Gate for the controls made with workOnly: their handlers repaint the current surface or index
// its document, so they need a valid one.
bool WorkSurface() { return sheets::ValidSurface(Current()); }

// A QPointer becomes null by itself when the dialog is destroyed, so EnvironmentDialog cannot hand
// out a dangling pointer.
QPointer<TDataNumForm>& OpenDialog() {
  static QPointer<TDataNumForm> d;
  return d;
}

void RepaintCurrent() { RepaintSurface(Current()); }

// The font name of a code.
QString FontName(int code) { return sjis::ToUnicode(text::FontNameFromCode(code)); }

// Widgets hold font names in Unicode, while the font code functions take CP932 bytes.
int FontCode(const QString& name) {
  std::string n;
  sjis::FromUnicode(name, n);
  return text::FontCodeFromName(n);
}

QStringList Numbers(std::initializer_list<int> values) {
  QStringList out;
  for (int v : values) out << QString::number(v);
  return out;
}

// Choice 0 is white, 1 takes KA[19] and 2 takes KA[20]; any other value keeps the colour. The live
// values are set before the repaint, which would otherwise run with the old ones.
void ApplyBackground() {
  const int choice = Environment.KA[18];
  Live.SheetBackgroundChoice = choice;
  if (choice == 0) Live.SheetBackgroundColor = 0xFFFFFF;
  else if (choice == 1) Live.SheetBackgroundColor = Environment.KA[19];
  else if (choice == 2) Live.SheetBackgroundColor = Environment.KA[20];
  RepaintOpenSurfaces();
}

}  // namespace

// ---- Colour box ----

ColorBox::ColorBox(QWidget* parent, int width, int height) : QLabel(parent) {
  setFixedSize(width, height);
  setCursor(Qt::PointingHandCursor);
}

// Does not emit clicked, so loaders and PickerChanged can use it without starting a handler.
void ColorBox::SetColor(int32_t c) {
  color_ = c;
  update();
}

// Reacts to the press, not the release, and to the left button alone.
void ColorBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit clicked();
}

void ColorBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(Qt::black);
  p.setBrush(gdi::ToQColor(static_cast<gdi::ColorRef>(color_)));
  // A one pixel pen draws the right and bottom edges one pixel beyond the given size. Without the
  // - 1 they would fall outside the widget.
  p.drawRect(0, 0, width() - 1, height() - 1);
}

// Pads to 12 characters, the leading blank included; a longer caption is not cut.
QString WidthLabelText(int width) { return (QStringLiteral(" ") + freedata::LineWidthCaption(width)).leftJustified(12); }

// Text that is not a number gives the lower limit, and so does one too large for a long long,
// since the conversion fails for both. Other numbers are brought to the nearest limit. The wide
// type lets a number beyond the int range be clamped instead of being rejected.
int CapacityForNextStart(const QString& text) {
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  if (!ok) return freedata::kMinFreeData;
  return static_cast<int>(std::clamp<long long>(v, freedata::kMinFreeData, freedata::kMaxFreeDataLimit));
}

// Returns the first place whose number matches the stored paper, or -1. ApplyPaperToPrinter takes
// -1 as leaving the paper unchanged.
int ChosenPaperIndex() {
  const std::vector<int> numbers = plat::GetPaperNumbers();
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] == Environment.KPS) return static_cast<int>(i);
  return -1;
}

// Either argument can be left out: an index outside the list keeps the sheet's paper, and an
// orientation other than 1 or 2 keeps its orientation. So (3, 0) changes the paper alone and (-1,
// 2) the orientation alone. Without a valid current surface nothing happens.
void ApplyPaperToPrinter(int paperIndex, int orientation) {
  const int s = Current();
  if (!sheets::ValidSurface(s)) return;
  const std::vector<int> papers = plat::GetPaperNumbers();
  sheets::SurfaceDocument& d = sheets::Doc(s);
  if (paperIndex >= 0 && paperIndex < static_cast<int>(papers.size())) d.PaperCode = papers[static_cast<size_t>(paperIndex)];
  if (orientation == 1 || orientation == 2) d.Orientation = orientation;
  const plat::PrinterDescription& printer = plat::DefaultPrinter();
  // If the two resolutions differ, the lower one decides the scale: 600 by 1200 dpi is treated as
  // 600.
  sheets::Surfaces.PrinterScale = plat::PrinterScaleOf(std::min(printer.dpiX, printer.dpiY));
  // Comes last, because it works out the page width and height from the paper and orientation just
  // set.
  plat::PageSizeFor(d.PaperCode, d.Orientation, d.PageWidth, d.PageHeight);
}

// ---- The dialog ----

TDataNumForm::TDataNumForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
  // The constructor only builds the controls. Their values arrive with showEvent, which runs the
  // loaders collected by the Build functions.
  setObjectName(QStringLiteral("DataNumForm"));
  setWindowTitle(Utf("環境設定"));
  setModal(true);
  auto* top = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->addTab(BuildGeneralTab(), Utf("全般"));
  PageControl1->addTab(BuildFileTab(), Utf("ファイル"));
  PageControl1->addTab(BuildBlockTab(), Utf("Ｂモード"));
  PageControl1->addTab(BuildFreeTab(), Utf("Ｆモード"));
  PageControl1->addTab(BuildPrintColourTab(), Utf("印刷色"));
  PageControl1->addTab(BuildMemoryTab(), Utf("メモリ関係"));
  PageControl1->addTab(BuildConnectionTab(), Utf("接続"));
  top->addWidget(PageControl1);
  // Connected after the tabs were added, so the change signal of the first addTab does not reach
  // it. The tab is recognised by its caption: changing the caption in one place alone would stop
  // the refill.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    if (PageControl1->tabText(i) == Utf("印刷色")) FillPrintColourBoxes();
  });
  auto* close = new QPushButton(Utf("閉じる"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  connect(close, &QPushButton::clicked, this, &TDataNumForm::CloseClick);
  top->addWidget(close, 0, Qt::AlignRight);
  // One hidden list serves all the value labels. It is a child of the dialog and not of a tab, so
  // that it can lie over any group without being cut off. The handlers use it only on a click, by
  // which time it exists.
  ValueList = new QListWidget(this);
  ValueList->setObjectName(QStringLiteral("ValueList"));
  ValueList->hide();
}

TDataNumForm::~TDataNumForm() {
  // The pointer is cleared only if it still names this dialog, so another dialog registered since
  // would stay registered.
  if (OpenDialog() == this) OpenDialog() = nullptr;
}

// Check, Box, Value and Radio find a control by the setting name given when it was made and return
// null for an unknown name, so callers test the result before use.
QCheckBox* TDataNumForm::Check(const char* s) const {
  auto it = checks_.find(QString::fromLatin1(s));
  return it == checks_.end() ? nullptr : it->second;
}
ColorBox* TDataNumForm::Box(const char* s) const {
  auto it = boxes_.find(QString::fromLatin1(s));
  return it == boxes_.end() ? nullptr : it->second;
}
QLabel* TDataNumForm::Value(const char* s) const {
  auto it = values_.find(QString::fromLatin1(s));
  return it == values_.end() ? nullptr : it->second;
}
QRadioButton* TDataNumForm::Radio(const char* s, int v) const {
  auto it = radios_.find(QString::fromLatin1(s));
  if (it == radios_.end()) return nullptr;
  // A stored value that has no button also gives null. For example BMGD has no button 4; its
  // loader then leaves the group as it is.
  auto r = it->second.find(v);
  return r == it->second.end() ? nullptr : r->second;
}

// The loader and the click handler keep the value pointer, so it must outlive the dialog; the
// callers pass members of the global Environment. The setting is stored as 1 or 0 before changed
// is called, so the callback can read it from there too.
QCheckBox* TDataNumForm::AddCheck(QWidget* parent, const char* setting, const char* caption, int* value,
                                  std::function<void(int)> changed, bool workOnly, bool onlyOneIsOn) {
  auto* c = new QCheckBox(Utf(caption), parent);
  c->setObjectName(QString::fromLatin1(setting));
  checks_[c->objectName()] = c;
  // The box shows the switch as it acts: a switch that only 1 turns on is
  // off for any other stored value (a settings file may hold 2).
  auto show = [c, value, onlyOneIsOn] {
    QSignalBlocker b(c);
    c->setChecked(onlyOneIsOn ? *value == 1 : *value != 0);
  };
  // The same function is the loader and the way back after a refused click.
  loaders_.push_back(show);
  // Qt emits clicked for a user's click but not for setChecked, so loading the box does not write
  // the setting.
  connect(c, &QCheckBox::clicked, this, [this, value, changed, workOnly, show](bool on) {
    if (workOnly) {
      ValueList->hide();
      // Qt has already toggled the box when this runs, so a refused click must be taken back from
      // the stored value.
      if (!WorkSurface()) {
        show();
        return;
      }
    }
    *value = on ? 1 : 0;
    if (changed) changed(*value);
  });
  return c;
}

// The setting and the box change only if a colour was chosen, but after runs in either case, also
// when the colour dialog was cancelled. A callback given here must therefore cope with an
// unchanged value.
ColorBox* TDataNumForm::AddColorBox(QWidget* parent, const char* setting, int32_t* value, std::function<void()> after,
                                    bool workOnly) {
  auto* box = new ColorBox(parent);
  box->setObjectName(QString::fromLatin1(setting));
  boxes_[box->objectName()] = box;
  loaders_.push_back([box, value] { box->SetColor(*value); });
  connect(box, &ColorBox::clicked, this, [this, box, value, after, workOnly] {
    if (workOnly) {
      ValueList->hide();
      if (!WorkSurface()) return;
    }
    int32_t chosen = 0;
    if (ChooseColor(*value, &chosen, this)) {
      *value = chosen;
      box->SetColor(chosen);
    }
    if (after) after();
  });
  return box;
}

// The setting holds the inverted colour. The box shows InvertColor of the stored value, and a
// chosen colour is inverted before it is stored. The callback gets the stored form, not the one on
// screen, and unlike in AddColorBox it does not run after a cancel.
ColorBox* TDataNumForm::AddInvertedColorBox(QWidget* parent, const char* setting, int32_t* value,
                                            std::function<void(int32_t)> after) {
  auto* box = new ColorBox(parent);
  box->setObjectName(QString::fromLatin1(setting));
  boxes_[box->objectName()] = box;
  loaders_.push_back([box, value] { box->SetColor(InvertColor(*value)); });
  connect(box, &ColorBox::clicked, this, [this, box, value, after] {
    int32_t chosen = 0;
    if (!ChooseColor(InvertColor(*value), &chosen, this)) return;
    *value = InvertColor(chosen);
    box->SetColor(chosen);
    if (after) after(*value);
  });
  return box;
}

// Adds no loader, because it is not given the setting's address; the penRow helpers add one. A
// click only opens the picker, and the new colour comes back later through PickerChanged.
ColorBox* TDataNumForm::AddPenColorBox(QWidget* parent, const char* setting, int mode) {
  auto* box = new ColorBox(parent);
  box->setObjectName(QString::fromLatin1(setting));
  boxes_[box->objectName()] = box;
  connect(box, &ColorBox::clicked, this, [this, box, mode] { OpenPicker(mode, box); });
  return box;
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit clicked();
}

// Three callbacks tie the label to its setting: choices gives the list entries anew at each click,
// chosen stores the clicked text, and shown builds the label text from the setting. An empty list
// of choices opens nothing.
QLabel* TDataNumForm::AddValueLabel(QWidget* parent, const char* setting, std::function<QStringList()> choices,
                                    std::function<QString()> shown, std::function<void(const QString&)> chosen, int listWidth,
                                    bool workOnly) {
  auto* l = new ClickLabel(parent);
  l->setObjectName(QString::fromLatin1(setting));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMinimumWidth(60);
  values_[l->objectName()] = l;
  loaders_.push_back([l, shown] { l->setText(shown()); });
  // A click puts the shared list over the label, filled with its choices
  // and the current value chosen.
  connect(l, &ClickLabel::clicked, this, [this, l, choices, shown, chosen, listWidth, workOnly] {
    if (workOnly && !WorkSurface()) return;
    const QStringList items = choices();
    if (items.isEmpty()) return;
    // The list is shared, so the handler of the label used before must go first. Otherwise, after
    // opening KSN and then KSD, a picked 100 would be stored in both.
    ValueList->disconnect(this);
    ValueList->clear();
    ValueList->addItems(items);
    // The labels start with blanks that the list entries do not have, so the text is trimmed for
    // the comparison. If nothing matches, no entry is preselected.
    const QString now = l->text().trimmed();
    for (int i = 0; i < ValueList->count(); ++i)
      if (ValueList->item(i)->text() == now) {
        ValueList->setCurrentRow(i);
        break;
      }
    // The label's position is converted to dialog coordinates, because the list is a child of the
    // dialog.
    ShowList(ValueList, l->mapTo(this, QPoint(0, 0)), listWidth, 160);
    connect(ValueList, &QListWidget::itemClicked, this, [this, l, shown, chosen, workOnly](QListWidgetItem* item) {
      const QString text = item->text();
      ValueList->hide();
      // Tested again, since the current surface may have changed between opening the list and
      // choosing from it.
      if (workOnly && !WorkSurface()) return;
      chosen(text);
      // Read back through shown instead of using the clicked text, so that the label shows what
      // was stored, in its usual form.
      l->setText(shown());
    });
  });
  return l;
}

// The target number is also the index into the two tables of FolderChosen, so both must keep the
// order FRF, FWF, BAF, KAS[1], KAS60. The switch takes any number from 4 up as the last of them.
QLabel* TDataNumForm::AddFolderLabel(QWidget* parent, const char* setting, int target) {
  auto* l = new ClickLabel(parent);
  l->setObjectName(QString::fromLatin1(setting));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setToolTip(Utf("クリックしてフォルダの指定"));
  l->setMinimumWidth(200);
  l->setMaximumWidth(240);
  values_[l->objectName()] = l;
  folderLabels_.push_back(l);
  std::string* value = nullptr;
  switch (target) {
    case 0: value = &Environment.FRF; break;
    case 1: value = &Environment.FWF; break;
    case 2: value = &Environment.BAF; break;
    case 3: value = &Environment.KAS[1]; break;
    default: value = &Environment.KAS60; break;
  }
  // Folder names are stored as CP932 bytes and converted for display here.
  loaders_.push_back([l, value] { l->setText(sjis::ToUnicode(*value)); });
  connect(l, &ClickLabel::clicked, this, [this, target] { ShowFolderTree(target); });
  return l;
}

// A folder label with its two buttons that show the start or the end of a long path.
static QWidget* FolderRow(QWidget* parent, QLabel* label) {
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  // The layout moves the label from its group box into this row. ShowFolderTree and
  // CloseFolderTree depend on that: two parent steps from a label lead to the group box.
  h->addWidget(label, 1);
  for (bool right : {false, true}) {
    auto* b = new QToolButton(row);
    b->setArrowType(right ? Qt::RightArrow : Qt::LeftArrow);
    b->setFixedSize(14, 14);
    // A path wider than the label is cut at the side away from its alignment, so changing the
    // alignment brings the start or the end into view. The stored path is not touched.
    QObject::connect(b, &QToolButton::clicked, label,
                     [label, right] { label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter); });
    h->addWidget(b);
  }
  return row;
}

// The mode is the number given to AddPenColorBox, and PickerChanged uses the same numbers. Mode 7
// has its own dialog function, modes 1, 2, 3, 8 and 9 share the table, and other numbers open
// nothing.
void TDataNumForm::OpenPicker(int mode, ColorBox* box) {
  struct Target {
    const char* caption;
    const char* widthLabel;
    int* width;
    int penSet;
    QPoint offset;
    int32_t* colour;
  };
  Target t{};
  switch (mode) {
    case 1: t = {"主線の色と線幅", "主線幅", &Environment.BMC1W, 1, QPoint(97, 78), &Environment.BMC1}; break;
    case 2: t = {"副線の色と線幅", "副線幅", &Environment.BMC2W, 2, QPoint(97, 92), &Environment.BMC2}; break;
    case 3: t = {"文字の色", nullptr, nullptr, 3, QPoint(100, 64), &Environment.BMCM}; break;
    case 8: t = {"文字列の色", nullptr, nullptr, 4, QPoint(), &Environment.FMTC}; break;
    case 9: t = {"図形の線色と線幅", "線幅", &Environment.KPW, 5, QPoint(), &Environment.KDPC}; break;
    case 7: {
      ShowGroundingWireColorDialog();
      // The picker is looked up again after the call and moved beside the box only if there is
      // one.
      if (TRainbowForm* p = PenPicker()) p->move(box->mapToGlobal(QPoint(10, 70)));
      box->SetColor(Environment.FMEC);
      return;
    }
    default: return;
  }
  TRainbowForm* p = CreatePenPicker();
  p->setWindowTitle(Utf(t.caption));
  // Modes 3 and 8 are text colours without a width, so their width pointer is null and must not be
  // read.
  if (t.widthLabel) p->ShowWidthList(Utf(t.widthLabel), *t.width);
  // A null offset means beside the clicked box. Modes 1 to 3 are placed relative to the dialog's
  // top left corner instead, for example 97 right and 78 down for mode 1.
  p->move(t.offset.isNull() ? box->mapToGlobal(QPoint(10, 70)) : geometry().topLeft() + t.offset);
  p->show();
  Commands.PickerMode = mode;
  box->SetColor(*t.colour);
  SyncPenPickerButtons(*t.colour, t.penSet);
}

// Renews the display alone: Environment must hold the new colour and width before this is called.
// The colour boxes and width labels are found by setting name, and a mode not listed is ignored.
void TDataNumForm::PickerChanged(int mode) {
  auto set = [this](const char* box, int32_t c) {
    if (ColorBox* b = Box(box)) b->SetColor(c);
  };
  auto width = [this](const char* label, int w) {
    if (QLabel* l = Value(label)) l->setText(WidthLabelText(w));
  };
  switch (mode) {
    case 1: set("BMC1", Environment.BMC1); width("BMC1W", Environment.BMC1W); break;
    case 2: set("BMC2", Environment.BMC2); width("BMC2W", Environment.BMC2W); break;
    case 3: set("BMCM", Environment.BMCM); break;
    case 7: set("FMEC", Environment.FMEC); width("FMEW", Environment.FMEW); break;
    case 8: set("FMTC", Environment.FMTC); break;
    case 9: set("KDPC", Environment.KDPC); width("KPW", Environment.KPW); break;
    default: break;
  }
}

QWidget* TDataNumForm::BuildGeneralTab() {
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  // Addresses taken through e end up in handlers and loaders that live as long as the dialog. They
  // stay valid because e refers to the global Environment, not to a local copy.
  EnvironmentSettings& e = Environment;

  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(new QLabel(Utf("縮尺"), tab));
  // The handlers of KSN and KSD write only to Environment. The documents get their scale from
  // there in ApplyEnvironmentAtStart, so sheets that are open keep theirs here.
  scaleRow->addWidget(AddValueLabel(
      tab, "KSN", [] { return Numbers({1, 2, 5, 10}); }, [] { return QStringLiteral(" %1").arg(Environment.KSN); },
      [](const QString& t) { Environment.KSN = t.toInt(); }, 50));
  scaleRow->addWidget(new QLabel(QStringLiteral("/"), tab));
  scaleRow->addWidget(AddValueLabel(
      tab, "KSD",
      [] {
        return Numbers({1, 2, 3, 5, 10, 20, 30, 50, 100, 150, 200, 250, 300, 500, 1000, 1500, 2000, 3000, 5000, 10000});
      },
      [] { return QStringLiteral(" %1").arg(Environment.KSD); }, [](const QString& t) { Environment.KSD = t.toInt(); }, 80));
  scaleRow->addStretch();
  v->addLayout(scaleRow);

  auto* coords = new QGroupBox(Utf("座標"), tab);
  auto* cg = new QGridLayout(coords);
  cg->addWidget(new QLabel(Utf("座標数値のフォント"), coords), 0, 0);
  // If the code has no font name, the number is shown in its place, so the label is not left
  // blank.
  cg->addWidget(AddValueLabel(
                    coords, "KSFT", [] { return textui::ScreenFontNames(); },
                    [] {
                      const QString n = FontName(Environment.KSFT);
                      return QStringLiteral(" ") + (n.isEmpty() ? QString::number(Environment.KSFT) : n);
                    },
                    [](const QString& name) {
                      Environment.KSFT = FontCode(name);
                      RepaintCurrent();
                    },
                    110, true),
                0, 1);
  cg->addWidget(new QLabel(Utf("座標の線色"), coords), 1, 0);
  cg->addWidget(AddColorBox(coords, "KSDLC", &e.KSDLC, [] {
                  Live.CoordLineColor = Environment.KSDLC;
                  RepaintCurrent();
                }, true), 1, 1);
  cg->addWidget(new QLabel(Utf("座標数値の文字色"), coords), 2, 0);
  cg->addWidget(AddColorBox(coords, "KSDMC", &e.KSDMC, [] {
                  Live.CoordNumberColor = Environment.KSDMC;
                  RepaintCurrent();
                }, true), 2, 1);
  cg->addWidget(new QLabel(Utf("編集（作業）ウィンドウの用紙枠の色"), coords), 3, 0);
  cg->addWidget(AddColorBox(coords, "KPDC", &e.KPDC, [] {
                  Live.PaperFrameColor = Environment.KPDC;
                  // The outline is drawn again whether the colour dialog was confirmed or not.
                  for (int s = 1; s <= sheets::SurfaceCount; ++s)
                    if (sheets::Doc(s).FileOpen) block::DrawPaperOutline(s, 1);
                }, true), 3, 1);
  // The callback indexes the document of the current surface. That needs a valid surface, which
  // the final true (workOnly) ensures.
  cg->addWidget(AddCheck(coords, "KSDP", "座標を表示する", &e.KSDP, [](int on) {
                  sheets::Doc(Current()).CoordOriginShown = on != 0;
                  ShowCoordinateScale(on != 0);
                  RepaintCurrent();
                }, true), 4, 0, 1, 2);
  QCheckBox* ksi = AddCheck(coords, "KSI", "座標原点の移動点は任意点", &e.KSI, [](int on) { SetOriginPickKind(on); }, true);
  ksi->setToolTip(Utf("CHECKを外せば格子点"));
  cg->addWidget(ksi, 5, 0, 1, 2);
  cg->addWidget(AddCheck(coords, "KSP", "座標を印刷する", &e.KSP, [](int on) { Live.PrintCoordinates = on != 0; }, true), 6, 0, 1, 2);
  cg->addWidget(AddCheck(coords, "KSLD", "座標線を表示・印刷する", &e.KSLD, [](int) { RepaintCurrent(); }, true), 7, 0, 1, 2);
  cg->addWidget(AddCheck(coords, "KSXP", "Ｘ軸座標数値はＸ軸の下", &e.KSXP, [](int) { RepaintCurrent(); }, true), 8, 0, 1, 2);
  v->addWidget(coords);

  // Here workOnly is false and onlyOneIsOn true: a stored 2 shows as off, in line with
  // ApplyEnvironmentAtStart, which turns this switch on for 1 alone.
  v->addWidget(AddCheck(
      tab, "KWON", "図形拡大時に線幅を反映した表示をする", &e.KWON,
      [](int on) {
        if (on) ShowZoomedLineWidthOn();
        else ShowZoomedLineWidthOff();
      },
      false, true));
  v->addWidget(AddCheck(tab, "KPWON", "印刷時の線幅を印刷比率に反映させる", &e.KPWON, [](int on) { SetPrintWidthRatio(on); }));
  v->addWidget(AddCheck(tab, "KFB", "ＦモードのあとからＢモードの図形を描画・印刷する", &e.KFB, [](int) { RepaintCurrent(); }, true));
  QCheckBox* ka7 = AddCheck(tab, "KA7", "マウスホイールはスクロール（+Shiftで左右）にする", &e.KA[7]);
  ka7->setToolTip(Utf("チェックオフでは編集面の拡大・縮小"));
  v->addWidget(ka7);
  v->addWidget(AddCheck(tab, "KA14", "編集面にマウスがくれば、その編集面をアクティブにする", &e.KA[14]));
  QCheckBox* ka27 = AddCheck(tab, "KA27", "マウスドラッグによる編集面移動後、書き直す", &e.KA[27]);
  ka27->setToolTip(Utf("スクロールボタン押し下げドラッグでパン"));
  v->addWidget(ka27);

  auto* back = new QGroupBox(Utf("編集（作業）ウィンドウの色"), tab);
  auto* bg = new QGridLayout(back);
  auto* backGroup = new QButtonGroup(back);
  const char* backCaptions[3] = {"", "設定１", "設定２"};
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(Utf(backCaptions[k]), back);
    r->setObjectName(QStringLiteral("KA18_%1").arg(k));
    backGroup->addButton(r, k);
    radios_[QStringLiteral("KA18")][k] = r;
    bg->addWidget(r, 0, k * 2);
    // Each button writes its own number, so the handler needs no look at the button group, which
    // just keeps the three exclusive.
    connect(r, &QRadioButton::clicked, this, [k] {
      Environment.KA[18] = k;
      ApplyBackground();
    });
  }
  auto* white = new ColorBox(back);
  white->SetColor(0xFFFFFF);
  // The white of choice 0 cannot be changed. The box is disabled, takes no part in the loaders and
  // is not registered under a setting name.
  white->setEnabled(false);
  white->setToolTip(Utf("白（変更不可）"));
  white->setCursor(Qt::ArrowCursor);
  bg->addWidget(white, 0, 1);
  for (int k : {19, 20}) {
    // KA[19] belongs to choice 1 and KA[20] to choice 2, hence k - 18. Changing the colour of a
    // choice not in force is stored without a repaint.
    ColorBox* box = AddColorBox(back, k == 19 ? "KA19" : "KA20", &e.KA[static_cast<size_t>(k)], [k] {
      // The background follows at once when this colour is the chosen one.
      if (Environment.KA[18] == k - 18) ApplyBackground();
    });
    bg->addWidget(box, 0, k == 19 ? 3 : 5);
  }
  // setChecked does not emit clicked, so loading the choice neither writes the setting nor
  // repaints the sheets.
  loaders_.push_back([this] {
    if (QRadioButton* r = Radio("KA18", Environment.KA[18])) r->setChecked(true);
  });
  v->addWidget(back);

  auto* print = new QGroupBox(Utf("印刷"), tab);
  auto* pg = new QGridLayout(print);
  pg->addWidget(new QLabel(Utf("用紙サイズ"), print), 0, 0);
  auto* paper = new ClickLabel(print);
  paper->setObjectName(QStringLiteral("PaperLabel"));
  paper->setFrameShape(QFrame::Panel);
  paper->setFrameShadow(QFrame::Sunken);
  paper->setMinimumWidth(140);
  PaperLabel = paper;
  pg->addWidget(paper, 0, 1, 1, 2);
  // A list of its own rather than ValueList, because paper is chosen by its row and not by its
  // text.
  PaperList = new QListWidget(this);
  PaperList->setObjectName(QStringLiteral("PaperList"));
  PaperList->hide();
  connect(paper, &ClickLabel::clicked, this, [this, print] {
    PaperList->clear();
    const std::vector<std::string> names = plat::GetPaperNames();
    // Building the string from c_str() ends it at the first NUL; the padding would otherwise
    // become part of the item text.
    for (const std::string& n : names) PaperList->addItem(sjis::ToUnicode(std::string(n.c_str())));
    ShowList(PaperList, print->mapTo(this, QPoint(72, 40)), 160, 177);
    // Row 0 is the fallback. The loop then selects the paper of the current sheet, or the stored
    // one if no valid sheet is current.
    PaperList->setCurrentRow(0);
    const std::vector<int> numbers = plat::GetPaperNumbers();
    const int s = Current();
    const int code = sheets::ValidSurface(s) ? sheets::Doc(s).PaperCode : Environment.KPS;
    for (size_t i = 0; i < numbers.size(); ++i)
      if (numbers[i] == code) {
        PaperList->setCurrentRow(static_cast<int>(i));
        break;
      }
  });
  // The row is the common index of the paper names and numbers. What is stored is the paper
  // number, because a row has a meaning only in the list as it was read.
  connect(PaperList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = PaperList->row(item);
    const std::vector<int> numbers = plat::GetPaperNumbers();
    PaperLabel->setText(QStringLiteral(" ") + item->text());
    PaperIndex = row;
    if (row >= 0 && row < static_cast<int>(numbers.size())) Environment.KPS = numbers[static_cast<size_t>(row)];
    PaperList->hide();
    // 0 is no valid orientation, so the sheet keeps its own.
    ApplyPaperToPrinter(PaperIndex, 0);
  });
  pg->addWidget(new QLabel(Utf("印刷の向き"), print), 1, 0);
  auto* orient = new QButtonGroup(print);
  for (int o : {1, 2}) {
    auto* r = new QRadioButton(o == 1 ? Utf("縦") : Utf("横"), print);
    r->setObjectName(QStringLiteral("KPO_%1").arg(o));
    orient->addButton(r, o);
    radios_[QStringLiteral("KPO")][o] = r;
    pg->addWidget(r, 1, o);
    // The choice goes to three places: the stored setting, the live value and, through
    // ApplyPaperToPrinter, the current sheet with its page size.
    connect(r, &QRadioButton::clicked, this, [this, o] {
      Environment.KPO = o;
      Live.PrintOrientation = o;
      OrientationToApply = o;
      ApplyPaperToPrinter(PaperIndex, o);
    });
  }
  pg->addWidget(AddCheck(print, "KA12", "マルチシートのとき逆順に印刷する", &e.KA[12]), 2, 0, 1, 3);
  pg->addWidget(AddCheck(print, "KA13", "ツールバーアイコンからの印刷時も印刷設定をする", &e.KA[13]), 3, 0, 1, 3);
  // The two lists are read separately, so the loop stops at the end of the shorter one. If the
  // stored paper is not found, PaperIndex stays 0 and the label keeps the text it had.
  loaders_.push_back([this] {
    PaperIndex = 0;
    const std::vector<int> numbers = plat::GetPaperNumbers();
    const std::vector<std::string> names = plat::GetPaperNames();
    for (size_t i = 0; i < numbers.size() && i < names.size(); ++i)
      if (numbers[i] == Environment.KPS) {
        PaperLabel->setText(QStringLiteral(" ") + sjis::ToUnicode(std::string(names[i].c_str())).left(64));  // padded with NULs
        PaperIndex = static_cast<int>(i);
        break;
      }
    if (QRadioButton* r = Radio("KPO", Environment.KPO)) r->setChecked(true);
  });
  v->addWidget(print);
  v->addStretch();
  return tab;
}

QWidget* TDataNumForm::BuildFileTab() {
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  EnvironmentSettings& e = Environment;
  auto* sheetsRow = new QHBoxLayout;
  sheetsRow->addWidget(new QLabel(Utf("新規ファイルのSHEET数"), tab));
  SheetCount = new QSpinBox(tab);
  SheetCount->setObjectName(QStringLiteral("KA9"));
  SheetCount->setRange(1, 255);
  if (auto* edit = SheetCount->findChild<QLineEdit*>()) edit->setReadOnly(true);  // arrow buttons only
  loaders_.push_back([this] {
    // Blocked because valueChanged writes the setting: a stored 300, shown as 255, would otherwise
    // be overwritten just by opening the dialog.
    QSignalBlocker b(SheetCount);
    SheetCount->setValue(std::clamp(Environment.KA[9], 1, 255));
  });
  connect(SheetCount, &QSpinBox::valueChanged, this, [](int n) {
    Environment.KA[9] = n;
    Live.NewFileSheets = n;
  });
  sheetsRow->addWidget(SheetCount);
  sheetsRow->addStretch();
  v->addLayout(sheetsRow);

  // The number of a button is the value stored, so the order of the captions must not change. The
  // loader keeps the setting name as a bare pointer, so callers must pass a string literal or
  // something else that outlives the dialog.
  auto folderGroup = [this, tab, v](const char* caption, const char* setting, int* choice,
                                    std::vector<const char*> choiceCaptions, const char* folderSetting, int target) {
    auto* g = new QGroupBox(Utf(caption), tab);
    auto* gl = new QVBoxLayout(g);
    auto* group = new QButtonGroup(g);
    for (int k = 0; k < static_cast<int>(choiceCaptions.size()); ++k) {
      auto* r = new QRadioButton(Utf(choiceCaptions[static_cast<size_t>(k)]), g);
      r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(setting)).arg(k));
      group->addButton(r, k);
      radios_[QString::fromLatin1(setting)][k] = r;
      gl->addWidget(r);
      connect(r, &QRadioButton::clicked, this, [choice, k] { *choice = k; });
    }
    loaders_.push_back([this, setting, choice] {
      if (QRadioButton* r = Radio(setting, *choice)) r->setChecked(true);
    });
    if (folderSetting) gl->addWidget(FolderRow(g, AddFolderLabel(g, folderSetting, target)));
    v->addWidget(g);
    return g;
  };
  folderGroup("ファイルの読込フォルダ", "KRF", &e.KRF, {"前回に読み書きしたフォルダ", "下記指定フォルダ"}, "FRF", 0);
  folderGroup("ファイルの書込フォルダ（名前を付けて保存）", "KWF", &e.KWF, {"前回に読み書きしたフォルダ", "下記指定フォルダ"}, "FWF", 1);
  folderGroup("PDF・DXFファイルを保存するフォルダ", "KA23", &e.KA[23],
              {"KORVAL2ファイル(KV2)を読み書きしたフォルダ", "前回に書込んだフォルダ", "下記指定フォルダ"}, "KAS60", 4);

  auto* exportBox = new QGroupBox(Utf("環境設定ファイルをEXPORTするフォルダ"), tab);
  auto* eg = new QVBoxLayout(exportBox);
  eg->addWidget(FolderRow(exportBox, AddFolderLabel(exportBox, "BAF", 2)));
  auto* buttons = new QHBoxLayout;
  auto* save = new QPushButton(Utf("保存する"), exportBox);
  save->setObjectName(QStringLiteral("SpeedButton3"));
  connect(save, &QPushButton::clicked, this, [] { ExportSettingsFile(); });
  auto* load = new QPushButton(Utf("読み込む"), exportBox);
  load->setObjectName(QStringLiteral("SpeedButton4"));
  connect(load, &QPushButton::clicked, this, [] { ImportSettingsFile(); });
  buttons->addWidget(save);
  buttons->addWidget(load);
  buttons->addWidget(new QLabel(Utf("ファイル名： korval2aux.kva"), exportBox));
  eg->addLayout(buttons);
  v->addWidget(exportBox);

  auto* custom = new QGroupBox(Utf("カスタムパーツを保存するフォルダ"), tab);
  auto* cg = new QVBoxLayout(custom);
  cg->addWidget(FolderRow(custom, AddFolderLabel(custom, "KAS1", 3)));
  v->addWidget(custom);
  v->addWidget(AddCheck(tab, "KA10", "常にバックアップファイルを作成する", &e.KA[10]));

  // The outside program that turns a DWG into a DXF: started with its
  // arguments as a list ({in}, {out}, {dir} replaced), never by a shell.
  auto* dwgBox = new QGroupBox(Utf("DWG変換プログラム"), tab);
  auto* dg = new QHBoxLayout(dwgBox);
  DwgConverter = new QLineEdit(dwgBox);
  DwgConverter->setObjectName(QStringLiteral("DwgConverterEdit"));
  DwgConverter->setPlaceholderText(QStringLiteral("dwg2dxf -y -o {out} {in}"));
  DwgConverter->setToolTip(Utf("{in} DWGファイル、{out} 作成するDXFファイル、{dir} 作業フォルダ。空欄ならPATHのdwg2dxf"));
  DwgTimeout = new QSpinBox(dwgBox);
  DwgTimeout->setObjectName(QStringLiteral("DwgTimeoutSpin"));
  DwgTimeout->setRange(1, 3600);
  DwgTimeout->setSuffix(Utf(" 秒"));
  // One row: the file tab must fit the smallest screens.
  dg->setContentsMargins(6, 2, 6, 2);
  dg->addWidget(DwgConverter, 1);
  dg->addWidget(new QLabel(Utf("制限時間"), dwgBox));
  dg->addWidget(DwgTimeout);
  v->addWidget(dwgBox);
  // Both fields are written together, whichever of them changed. The command is stored when
  // editing ends and not at each key, so half typed commands are not saved; the time limit is
  // stored at each change.
  auto storeDwg = [this] {
    dwg::ConverterSetting setting;
    setting.command = DwgConverter->text();
    setting.timeoutSeconds = DwgTimeout->value();
    dwg::WriteConverterSetting(setting);
  };
  connect(DwgConverter, &QLineEdit::editingFinished, this, storeDwg);
  connect(DwgTimeout, &QSpinBox::valueChanged, this, storeDwg);
  loaders_.push_back([this] {
    const dwg::ConverterSetting setting = dwg::ReadConverterSetting();
    // Blocked so that loading does not store again what has just been read.
    const QSignalBlocker a(DwgConverter), b(DwgTimeout);
    DwgConverter->setText(setting.command);
    DwgTimeout->setValue(setting.timeoutSeconds);
  });
  v->addStretch();

  folderModel_ = new QFileSystemModel(this);
  folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folderModel_->setRootPath(QDir::rootPath());
  // The tree and its close button are in no layout. They stay hidden and are laid over the tab at
  // fixed coordinates by ShowFolderTree.
  FolderTree = new QTreeView(tab);
  FolderTree->setObjectName(QStringLiteral("ShellTreeView1"));
  FolderTree->setModel(folderModel_);
  // The columns after the first show size, type and date, which are of no use for choosing a
  // folder in a narrow tree.
  for (int c = 1; c < folderModel_->columnCount(); ++c) FolderTree->hideColumn(c);
  FolderTree->setHeaderHidden(true);
  FolderTree->setToolTip(Utf("ダブルクリックで指定"));
  FolderTree->hide();
  connect(FolderTree, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& i) { FolderChosen(folderModel_->filePath(i)); });
  FolderTreeClose = new QPushButton(Utf("ShellTreeViewを閉じる"), tab);
  FolderTreeClose->setObjectName(QStringLiteral("FolderTreeClose"));
  FolderTreeClose->hide();
  connect(FolderTreeClose, &QPushButton::clicked, this, &TDataNumForm::CloseFolderTree);
  return tab;
}

// The tree is not modal, so the controls around it are disabled while it is open: each group box
// with a folder label, the sheet count and the backup check. FolderTreeTarget remembers which
// setting the double click is for.
void TDataNumForm::ShowFolderTree(int target) {
  FolderTree->setGeometry(136, 20, 169, 300);
  FolderTree->show();
  FolderTree->raise();
  FolderTreeClose->setGeometry(136, 322, 169, 22);
  FolderTreeClose->show();
  FolderTreeClose->raise();
  FolderTreeTarget = target;
  for (QLabel* l : folderLabels_) l->parentWidget()->parentWidget()->setEnabled(false);
  SheetCount->setEnabled(false);
  if (QCheckBox* c = Check("KA10")) c->setEnabled(false);
}

// Enables again just what ShowFolderTree disabled. A control added to one of them must be added to
// the other, or it stays disabled after the tree is closed.
void TDataNumForm::CloseFolderTree() {
  FolderTree->hide();
  FolderTreeClose->hide();
  for (QLabel* l : folderLabels_) l->parentWidget()->parentWidget()->setEnabled(true);
  SheetCount->setEnabled(true);
  if (QCheckBox* c = Check("KA10")) c->setEnabled(true);
}

void TDataNumForm::FolderChosen(const QString& path) {
  std::string cp;
  // The conversion is tested before anything is stored. A refused name leaves both the setting and
  // the tree as they are, so that another folder can be chosen.
  if (!sjis::FromUnicode(path, cp)) {
    // A folder whose name CP932 cannot hold cannot be stored in the settings.
    plat::MessageBox(Utf("このフォルダ名は使用できません。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    return;
  }
  const char* names[5] = {"FRF", "FWF", "BAF", "KAS1", "KAS60"};
  std::string* values[5] = {&Environment.FRF, &Environment.FWF, &Environment.BAF, &Environment.KAS[1], &Environment.KAS60};
  // closeEvent and reject set the target to 10, which this test turns away, so the tables are
  // indexed by 0..4 only.
  if (FolderTreeTarget >= 0 && FolderTreeTarget <= 4) {
    *values[FolderTreeTarget] = cp;
    if (QLabel* l = Value(names[FolderTreeTarget])) l->setText(path);
  }
  CloseFolderTree();
}

QWidget* TDataNumForm::BuildBlockTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout(tab);
  EnvironmentSettings& e = Environment;
  int row = 0;
  // The colour box and the width label open the same picker. The label also passes the box,
  // because OpenPicker places the picker by it and sets its colour. A null width name means no
  // label, and w is then not read.
  auto penRow = [&](const char* caption, const char* colour, const char* width, int mode, int32_t* value, int* w) {
    g->addWidget(new QLabel(Utf(caption), tab), row, 0);
    ColorBox* box = AddPenColorBox(tab, colour, mode);
    loaders_.push_back([box, value] { box->SetColor(*value); });
    g->addWidget(box, row, 1);
    if (width) {
      auto* wl = new ClickLabel(tab);
      wl->setObjectName(QString::fromLatin1(width));
      wl->setFrameShape(QFrame::Panel);
      // Registered under the width's setting name, so that PickerChanged can renew the text after
      // a choice in the picker.
      values_[wl->objectName()] = wl;
      loaders_.push_back([wl, w] { wl->setText(WidthLabelText(*w)); });
      connect(wl, &ClickLabel::clicked, this, [this, mode, box] { OpenPicker(mode, box); });
      g->addWidget(wl, row, 2);
    }
    ++row;
  };
  penRow("主線の色と線幅", "BMC1", "BMC1W", 1, &e.BMC1, &e.BMC1W);
  penRow("副線の色と線幅", "BMC2", "BMC2W", 2, &e.BMC2, &e.BMC2W);
  penRow("文字の色", "BMCM", nullptr, 3, &e.BMCM, nullptr);
  g->addWidget(new QLabel(Utf("文字フォント"), tab), row, 0);
  g->addWidget(AddValueLabel(
                   tab, "BMCMF", [] { return textui::ScreenFontNames(); },
                   [] {
                     const QString n = FontName(Environment.BMCMF);
                     return QStringLiteral("  ") + (n.isEmpty() ? QString::number(Environment.BMCMF) : n);
                   },
                   [](const QString& name) {
                     Environment.BMCMF = FontCode(name);
                     // Each document has a font code of its own, so the new one goes to every
                     // document before the repaint.
                     for (int s = 1; s <= sheets::SurfaceCount; ++s) sheets::Doc(s).BlockTextFontCode = Environment.BMCMF;
                     RepaintAllSurfaces();
                   },
                   110),
               row++, 1, 1, 2);
  g->addWidget(new QLabel(Utf("文字カーソルの色"), tab), row, 0);
  g->addWidget(AddInvertedColorBox(tab, "BMCMW", &e.BMCMW, [](int32_t v) { Live.TextCaretColor = v; }), row++, 1);
  g->addWidget(new QLabel(Utf("ブロックの区切りの色"), tab), row, 0);
  g->addWidget(AddColorBox(tab, "BMGCD", &e.BMGCD, [] {
                 // The current surface is noted and put back afterwards, so the user's sheet stays
                 // current whichever one the repaint of all surfaces ends with. The grid point
                 // colour below does the same.
                 const int saved = Current();
                 RepaintAllSurfaces();
                 sheets::Surfaces.CurrentSurface = saved;
               }), row++, 1);
  g->addWidget(new QLabel(Utf("ブロックの格子点の色"), tab), row, 0);
  g->addWidget(AddColorBox(tab, "BMGCK", &e.BMGCK, [] {
                 const int saved = Current();
                 RepaintAllSurfaces();
                 sheets::Surfaces.CurrentSurface = saved;
               }), row++, 1);
  auto* sep = new QGroupBox(Utf("ブロックの区切り"), tab);
  auto* sl = new QVBoxLayout(sep);
  auto* sepGroup = new QButtonGroup(sep);
  // The kind is the stored value and not the position in the list: the last button stands fifth
  // but stores 5, and 4 is not offered. The button names and ids are therefore made from kind.
  const struct {
    const char* caption;
    int kind;
  } kinds[] = {{"なし", 0}, {"四隅の点", 1}, {"メッシュ（縦横線）", 2}, {"メッシュ＋格子スナップ点", 3}, {"四隅＋格子スナップ点", 5}};
  for (const auto& k : kinds) {
    auto* r = new QRadioButton(Utf(k.caption), sep);
    r->setObjectName(QStringLiteral("BMGD_%1").arg(k.kind));
    sepGroup->addButton(r, k.kind);
    radios_[QStringLiteral("BMGD")][k.kind] = r;
    sl->addWidget(r);
    // The kind is copied into the lambda, because k refers to a local array that is gone by the
    // time of a click.
    connect(r, &QRadioButton::clicked, this, [kind = k.kind] {
      // Compared with the live style, so a click on the button already in force causes no new
      // drawing.
      if (Live.BlockSeparatorStyle == kind) return;
      Environment.BMGD = kind;
      SetBlockSeparatorStyle(kind);
      FocusActiveSheet();
    });
  }
  loaders_.push_back([this] {
    if (QRadioButton* r = Radio("BMGD", Environment.BMGD)) r->setChecked(true);
  });
  g->addWidget(sep, row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "BMPW", "パーツボックスのパーツの枠を付ける", &e.BMPW, [](int on) {
                 Live.PartsBoxFrames = on != 0;
                 block::DrawPartsPage();
               }), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "BAPM", "機器名称入力等の作図支援をする", &e.BAPM, [](int on) {
                 if (on) SetDrawingAidOn();
                 else SetDrawingAidOff();
               }), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "BPMD", "選択パーツの表示", &e.BPMD, [](int on) {
                 if (on) ShowSelectedPartOn();
                 else ShowSelectedPartOff();
               }), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KEW", "アイドル時にESCキーでＦモードにする", &e.KEW, [](int on) { Live.EscapeToFreeMode = on != 0; }),
               row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KBW", "Ｆモード時Bモード図形上にマウスがくればＢモードにする", &e.KBW,
                        [](int on) { Live.AutoBlockMode = on != 0; }),
               row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KA28", "パーツセット後はフリーモードセレクト状態にする", &e.KA[28]), row++, 0, 1, 3);
  // The empty row after the last control takes up the spare height, which keeps the others
  // together at the top.
  g->setRowStretch(row, 1);
  return tab;
}

QWidget* TDataNumForm::BuildFreeTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout(tab);
  EnvironmentSettings& e = Environment;
  int row = 0;
  // Like the helper of the block tab, but with parent, grid and row counter passed in, since it
  // fills both the tab and the text group. The counter is a reference, so each grid goes on
  // counting from its own last row.
  auto penRow = [&](QWidget* parent, QGridLayout* grid, int& r, const char* caption, const char* colour, const char* width,
                    int mode, int32_t* value, int* w) {
    grid->addWidget(new QLabel(Utf(caption), parent), r, 0);
    ColorBox* box = AddPenColorBox(parent, colour, mode);
    loaders_.push_back([box, value] { box->SetColor(*value); });
    grid->addWidget(box, r, 1);
    if (width) {
      auto* wl = new ClickLabel(parent);
      wl->setObjectName(QString::fromLatin1(width));
      wl->setFrameShape(QFrame::Panel);
      values_[wl->objectName()] = wl;
      loaders_.push_back([wl, w] { wl->setText(WidthLabelText(*w)); });
      connect(wl, &ClickLabel::clicked, this, [this, mode, box] { OpenPicker(mode, box); });
      grid->addWidget(wl, r, 2);
    }
    ++r;
  };
  penRow(tab, g, row, "作図線の色と線幅", "KDPC", "KPW", 9, &e.KDPC, &e.KPW);
  penRow(tab, g, row, "自動接地線の色と線幅", "FMEC", "FMEW", 7, &e.FMEC, &e.FMEW);
  g->addWidget(new QLabel(Utf("選択図形の移動・変形中の色"), tab), row, 0);
  // The moving colour is kept inverted, and Live.MovingColor gets that stored form as well, the
  // same as at start.
  g->addWidget(AddInvertedColorBox(tab, "FMCFB", &e.FMCFB, [](int32_t v) { Live.MovingColor = v; }), row++, 1);
  g->addWidget(new QLabel(Utf("塗りつぶし図形のデフォルトの色"), tab), row, 0);
  g->addWidget(AddColorBox(tab, "KA11", &e.KA[11], [] { Live.FillColor = Environment.KA[11]; }), row++, 1);
  g->addWidget(AddCheck(tab, "FMMV", "描画中の移動量の数値を表示する", &e.FMMV, [](int on) { SetMoveAmountDisplay(on); }), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "FMHV", "図形の変形はＸＹ等比変形にする", &e.FMHV, [](int on) { SetProportionalTransform(on); }), row++, 0,
               1, 3);

  auto* text = new QGroupBox(Utf("文字列・文章入力"), tab);
  auto* tg = new QGridLayout(text);
  int tr = 0;
  tg->addWidget(new QLabel(Utf("フォント"), text), tr, 0);
  tg->addWidget(AddValueLabel(
                    text, "FMTF", [] { return textui::ScreenFontNames(); },
                    [] {
                      const QString n = FontName(Environment.FMTF);
                      return QStringLiteral(" ") + (n.isEmpty() ? QString::number(Environment.FMTF) : n);
                    },
                    [](const QString& name) {
                      Environment.FMTF = FontCode(name);
                      Live.TextFont = Environment.FMTF;
                    },
                    110),
                tr++, 1, 1, 2);
  tg->addWidget(new QLabel(Utf("サイズ"), text), tr, 0);
  tg->addWidget(AddValueLabel(
                    text, "FMTS",
                    [] {
                      QStringList l;
                      for (int k = 4; k <= 30; ++k) l << QString::number(k);
                      for (int k = 32; k <= 50; k += 2) l << QString::number(k);
                      return l;
                    },
                    [] { return QStringLiteral(" %1").arg(Environment.FMTS); },
                    [](const QString& t) {
                      Environment.FMTS = t.toInt();
                      Live.TextSize = Environment.FMTS;
                    }),
                tr++, 1);
  penRow(text, tg, tr, "文字色", "FMTC", nullptr, 8, &e.FMTC, nullptr);
  tg->addWidget(new QLabel(Utf("文字間"), text), tr, 0);
  tg->addWidget(AddValueLabel(
                    text, "FMTM",
                    [] {
                      QStringList l;
                      for (int k = -5; k <= 10; ++k) l << QString::number(k);
                      return l;
                    },
                    [] { return QStringLiteral(" %1").arg(Environment.FMTM); },
                    [](const QString& t) {
                      // The list runs from -5 to 10, so a negative spacing is a valid choice here.
                      Environment.FMTM = t.toInt();
                      Live.TextSpacing = Environment.FMTM;
                    }),
                tr++, 1);
  tg->addWidget(new QLabel(Utf("行間"), text), tr, 0);
  tg->addWidget(AddValueLabel(
                    text, "FMTG",
                    [] {
                      QStringList l;
                      for (int k = -5; k <= 10; ++k) l << QString::number(k);
                      for (int k = 10; k <= 20; k += 2) l << QString::number(k);
                      return l;
                    },
                    [] { return QStringLiteral(" %1").arg(Environment.FMTG); },
                    [](const QString& t) {
                      Environment.FMTG = t.toInt();
                      Live.TextLineSpacing = Environment.FMTG;
                    }),
                tr++, 1);
  // Checked means re-edit on a double click, which KA8 stores as 0.
  auto* ka8 = new QCheckBox(Utf("文字列・文章上のダブルクリックで再編集する"), text);
  ka8->setObjectName(QStringLiteral("KA8"));
  checks_[ka8->objectName()] = ka8;
  loaders_.push_back([ka8] {
    QSignalBlocker b(ka8);
    ka8->setChecked(Environment.KA[8] == 0);
  });
  // AddCheck cannot be used, since it stores 1 for a checked box and KA[8] needs 0. The live value
  // has the plain sense, so it takes on without inversion.
  connect(ka8, &QCheckBox::clicked, this, [](bool on) {
    Environment.KA[8] = on ? 0 : 1;
    Live.DblClickEditsText = on;
  });
  tg->addWidget(ka8, tr++, 0, 1, 3);
  tg->addWidget(AddCheck(text, "KA21", "プロポーショナルフォントも定幅で扱う", &e.KA[21],
                         [](int on) { Live.ProportionalAsFixed = on != 0; }),
                tr++, 0, 1, 3);
  g->addWidget(text, row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KA15", "ハッチングの指定中にメッセージを出さない", &e.KA[15]), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KA17", "１文字列の移動時に文字列を表示しない", &e.KA[17]), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KA22", "図形描画後はセレクトモードにする", &e.KA[22]), row++, 0, 1, 3);
  g->addWidget(AddCheck(tab, "KA24", "表を削除する場合に警告を出さない", &e.KA[24]), row++, 0, 1, 3);
  g->setRowStretch(row, 1);
  return tab;
}

QWidget* TDataNumForm::BuildPrintColourTab() {
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  // The button number is again the stored value. As in folderGroup, the loader keeps the setting
  // name as a pointer, so it has to be a literal. The handler needs only the value's address and
  // is thus the same for both groups.
  auto modeGroup = [this, tab, v](const char* caption, const char* hint, const char* setting, int* value,
                                  std::vector<const char*> items) {
    auto* g = new QGroupBox(Utf(caption), tab);
    g->setToolTip(Utf(hint));
    auto* gl = new QHBoxLayout(g);
    auto* group = new QButtonGroup(g);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
      auto* r = new QRadioButton(Utf(items[static_cast<size_t>(k)]), g);
      r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(setting)).arg(k));
      group->addButton(r, k);
      radios_[QString::fromLatin1(setting)][k] = r;
      gl->addWidget(r);
      connect(r, &QRadioButton::clicked, this, [value, k] { *value = k; });
    }
    loaders_.push_back([this, setting, value] {
      if (QRadioButton* r = Radio(setting, *value)) r->setChecked(true);
    });
    v->addWidget(g);
  };
  modeGroup("FREE MODEの印刷色", "文字色・任意色・表には適用しない", "FMPCM", &Environment.FMPCM,
            {"画面表示色と同じ", "全て黒色にする", "下記の色にする"});
  modeGroup("BLOCK MODEの印刷色", "文字色にも適用される", "BMPCM", &Environment.BMPCM, {"画面表示色と同じ", "全て黒色にする"});
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Utf("表示色"), tab), 0, 1);
  grid->addWidget(new QLabel(Utf("印刷色（設定）"), tab), 0, 2);
  grid->addWidget(new QLabel(Utf("印刷線幅"), tab), 0, 3);
  // One index runs through the rows, the two box arrays and FPPC: 0..15 are the basic colours,
  // 16..23 the pens 1..8 and 24 the last entry. Row 16 is therefore captioned with 16 - 15 = 1.
  for (int i = 0; i <= 24; ++i) {
    const QString caption = i < 16 ? BasicColorName(BasicColorRgb(i))
                                   : i < 24 ? Utf("固定PEN") + QString::number(i - 15) : Utf("任意色");
    auto* label = new QLabel(caption, tab);
    grid->addWidget(label, i + 1, 0);
    auto* display = new ColorBox(tab);
    display->setObjectName(QStringLiteral("Display%1").arg(i));
    DisplayBoxes[static_cast<size_t>(i)] = display;
    grid->addWidget(display, i + 1, 1);
    auto* print = new ColorBox(tab);
    print->setObjectName(QStringLiteral("FPPC%1").arg(i, 2, 10, QChar('0')));
    PrintBoxes[static_cast<size_t>(i)] = print;
    grid->addWidget(print, i + 1, 2);
    // The row is made although it is hidden, because FillPrintColourBoxes sets all 25 pairs of
    // boxes without a null test.
    if (i == 24) {
      // "任意色" is kept, exported and imported, not edited here.
      label->hide();
      display->hide();
      print->hide();
      continue;
    }
    // The print colour is stored only after a choice; a cancelled dialog just leads to a refill
    // with the same values.
    connect(print, &ColorBox::clicked, this, [this, i] {
      int32_t chosen = 0;
      if (ChooseColor(Environment.FPPC[static_cast<size_t>(i)], &chosen, this)) Environment.FPPC[static_cast<size_t>(i)] = chosen;
      FillPrintColourBoxes();
    });
    connect(display, &ColorBox::clicked, this, [this, i] {
      // Only the pens have a display colour that can be edited. All rows are filled again
      // afterwards, since the pen dialog is not tied to the row that was clicked.
      if (i >= 16) RunPenSetDialog(0, this);
      FillPrintColourBoxes();
    });
    if (i >= 16) {
      auto* w = new QLabel(tab);
      // Only the pens have a width column, so the eight labels are indexed from 0: row 16 uses
      // label 0 and row 23 label 7.
      PrintWidthLabels[static_cast<size_t>(i - 16)] = w;
      grid->addWidget(w, i + 1, 3);
    }
  }
  v->addLayout(grid);
  v->addWidget(new QLabel(Utf("ここでの設定はPDF・WMFにも適用されます。"), tab));
  v->addStretch();
  // The scroll area is returned as the page, so that the 25 rows do not dictate the height of the
  // dialog. It takes ownership of tab.
  auto* scroll = new QScrollArea;
  scroll->setWidget(tab);
  scroll->setWidgetResizable(true);
  return scroll;
}

// Shows the current settings in all rows, the widths included. Row 16 takes its display colour
// from ExPEN[0]; row 24 has none and gets 0. It can run only after BuildPrintColourTab has made
// the boxes.
void TDataNumForm::FillPrintColourBoxes() {
  for (int i = 0; i <= 24; ++i) {
    const int32_t display = i < 16 ? BasicColorRgb(i) : i < 24 ? Environment.ExPEN[static_cast<size_t>(i - 16)] : 0;
    DisplayBoxes[static_cast<size_t>(i)]->SetColor(display);
    PrintBoxes[static_cast<size_t>(i)]->SetColor(Environment.FPPC[static_cast<size_t>(i)]);
  }
  for (int k = 0; k < 8; ++k) PrintWidthLabels[static_cast<size_t>(k)]->setText(QString::number(Environment.ExPW[static_cast<size_t>(k)]));
}

QWidget* TDataNumForm::BuildMemoryTab() {
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  auto* use = new QGroupBox(Utf("ＦＲＥＥ ＤＡＴＡの使用量"), tab);
  auto* ug = new QGridLayout(use);
  const char* names[5] = {"", "第１図面", "第２図面", "第３図面", "第４図面"};
  // The gauges are indexed by sheet number, so entry 0 stays unused.
  for (int n = 1; n <= 4; ++n) {
    GaugeLabels[static_cast<size_t>(n)] = new QLabel(Utf(names[n]), use);
    Gauges[static_cast<size_t>(n)] = new QProgressBar(use);
    Gauges[static_cast<size_t>(n)]->setObjectName(QStringLiteral("Gauge%1").arg(n));
    Gauges[static_cast<size_t>(n)]->setRange(0, 100);
    ug->addWidget(GaugeLabels[static_cast<size_t>(n)], n - 1, 0);
    ug->addWidget(Gauges[static_cast<size_t>(n)], n - 1, 1);
  }
  v->addWidget(use);
  v->addWidget(new QLabel(Utf("カスタマイズＢＬＯＣＫ部品ＤＡＴＡ使用量"), tab));
  CustomPartGauge = new QProgressBar(tab);
  CustomPartGauge->setRange(0, 100);
  v->addWidget(CustomPartGauge);
  v->addWidget(new QLabel(Utf("UNDO(元へ戻る)DATA使用量"), tab));
  UndoGauge = new QProgressBar(tab);
  UndoGauge->setObjectName(QStringLiteral("UndoGauge"));
  UndoGauge->setRange(0, 100);
  v->addWidget(UndoGauge);
  auto* now = new QHBoxLayout;
  now->addWidget(new QLabel(Utf("ＦＲＥＥ　ＤＡＴＡの現在の最大設定数："), tab));
  CurrentCapacity = new QLabel(tab);
  CurrentCapacity->setObjectName(QStringLiteral("CurrentCapacity"));
  now->addWidget(CurrentCapacity);
  v->addLayout(now);
  auto* next = new QHBoxLayout;
  next->addWidget(new QLabel(Utf("ＦＲＥＥ　ＤＡＴＡの最大設定数の変更："), tab));
  CapacityEdit = new QLineEdit(tab);
  CapacityEdit->setObjectName(QStringLiteral("CapacityEdit"));
  next->addWidget(CapacityEdit);
  v->addLayout(next);
  // textEdited is sent for typing but not for setText, so the corrections made by CapacityChanged
  // and ValidateCapacity do not call the handler again.
  connect(CapacityEdit, &QLineEdit::textEdited, this, [this](const QString&) { CapacityChanged(); });
  v->addStretch();
  return tab;
}

void TDataNumForm::FillMemoryTab() {
  // At least 1, because it is the divisor below.
  const int capacity = std::max(1, freedata::FreeDataStore.MaxFreeData);
  for (int n = 1; n <= 4; ++n) {
    const long long count = freedata::FreeDataStore.ElementCount[static_cast<size_t>(n)];
    // The count is a long long, so that count * 100 cannot overflow an int. 2500 elements with a
    // capacity of 10000 give 25, and a count above the capacity stops at 100.
    Gauges[static_cast<size_t>(n)]->setValue(static_cast<int>(std::clamp<long long>(count * 100 / capacity, 0, 100)));
    const bool open = sheets::Doc(n).FileOpen;
    Gauges[static_cast<size_t>(n)]->setEnabled(open);
    GaugeLabels[static_cast<size_t>(n)]->setEnabled(open);
  }
  // Records of custom parts added since the start.
  const int last = std::clamp(block::PartsBox.LastUserPart - 7200, 0, parts::kUserPartSlots);
  const int custom = parts::UserParts.UserPartIndex[static_cast<size_t>(last)] - parts::UserParts.UserPartRecordsAtStart;
  // Whole percent of 10000 records: 250 added records show as 2, and fewer than 100 show as 0.
  CustomPartGauge->setValue(std::clamp(custom * 100 / 10000, 0, 100));
  // With UndoTop at 1000 the bar stands at 1000 * 100 / 4000 = 25.
  UndoGauge->setValue(std::clamp(undo::UndoStore.UndoTop * 100 / 4000, 0, 100));
  CurrentCapacity->setText(QString::number(freedata::FreeDataStore.MaxFreeData));
  CapacityEdit->setText(QString::number(App.PendingMaxFreeData));
}

// Runs at each key and applies no limits, because a number is often too small while it is still
// being typed; ValidateCapacity applies them on leaving. Text that is no int, an emptied field
// included, beeps and puts the current capacity back.
void TDataNumForm::CapacityChanged() {
  bool ok = false;
  const int v = CapacityEdit->text().trimmed().toInt(&ok);
  if (!ok) {
    plat::Beep();
    CapacityEdit->setText(QString::number(freedata::FreeDataStore.MaxFreeData));
    App.PendingMaxFreeData = freedata::FreeDataStore.MaxFreeData;
    return;
  }
  App.PendingMaxFreeData = v;
}

// Called on each way out of the dialog, so the pending capacity ends up within the limits. The
// field is rewritten only if the limits changed the number; blanks typed around a valid number
// stay.
void TDataNumForm::ValidateCapacity() {
  const int v = CapacityForNextStart(CapacityEdit->text());
  bool ok = false;
  const long long typed = CapacityEdit->text().trimmed().toLongLong(&ok);
  if (ok && typed != v) CapacityEdit->setText(QString::number(v));
  App.PendingMaxFreeData = v;
}

QWidget* TDataNumForm::BuildConnectionTab() {
  auto* tab = new QWidget;
  auto* v = new QVBoxLayout(tab);
  v->addWidget(AddCheck(tab, "KA4", "読み込むDXFファイルの文字コードはUTF-8", &Environment.KA[4]));
  auto* proxy = new QGroupBox(Utf("プロキシサーバー"), tab);
  auto* pg = new QGridLayout(proxy);
  // The proxy controls store nothing by themselves: what is typed reaches Connection when the
  // button below is pressed.
  UseProxy = new QCheckBox(Utf("LANにプロキシサーバーを使用する"), proxy);
  UseProxy->setObjectName(QStringLiteral("UseProxy"));
  pg->addWidget(UseProxy, 0, 0, 1, 2);
  pg->addWidget(new QLabel(Utf("HTTPアドレス"), proxy), 1, 0);
  ProxyAddress = new QLineEdit(proxy);
  ProxyAddress->setObjectName(QStringLiteral("ProxyAddress"));
  pg->addWidget(ProxyAddress, 1, 1);
  pg->addWidget(new QLabel(Utf("ポート番号"), proxy), 2, 0);
  ProxyPort = new QLineEdit(proxy);
  ProxyPort->setObjectName(QStringLiteral("ProxyPort"));
  pg->addWidget(ProxyPort, 2, 1);
  BypassLocal = new QCheckBox(Utf("ローカルアドレスにはプロキシサーバーを使用しない"), proxy);
  BypassLocal->setObjectName(QStringLiteral("BypassLocal"));
  pg->addWidget(BypassLocal, 3, 0, 1, 2);
  auto* set = new QPushButton(Utf("設定する"), proxy);
  set->setObjectName(QStringLiteral("SetProxy"));
  connect(set, &QPushButton::clicked, this, &TDataNumForm::SetProxyClick);
  pg->addWidget(set, 4, 1, Qt::AlignRight);
  v->addWidget(proxy);
  v->addStretch();
  loaders_.push_back([this] {
    // 2 and 3 are the modes SetProxyClick writes for a proxy in use. For another mode the controls
    // are left as they are.
    if (Connection.ProxyMode == 2 || Connection.ProxyMode == 3) {
      UseProxy->setChecked(true);
      ProxyAddress->setText(sjis::ToUnicode(Connection.ProxyAddress));
      ProxyPort->setText(sjis::ToUnicode(Connection.ProxyPort));
      BypassLocal->setChecked(Connection.ProxyBypass == "1");
    }
  });
  return tab;
}

void TDataNumForm::SetProxyClick() {
  // Both texts are trimmed and kept as CP932 strings. The port is not checked or turned into a
  // number here.
  std::string address, port;
  sjis::FromUnicode(ProxyAddress->text().trimmed(), address);
  sjis::FromUnicode(ProxyPort->text().trimmed(), port);
  Connection.ProxyAddress = address;
  Connection.ProxyPort = port;
  if (UseProxy->isChecked()) {
    Connection.ProxyBypass = BypassLocal->isChecked() ? "1" : "0";
    // The choice for local addresses is held twice, as "1" or "0" and in the mode, 3 with the
    // bypass and 2 without. The loader reads the check mark from the string, so the two must be
    // written together.
    Connection.ProxyMode = BypassLocal->isChecked() ? 3 : 2;
  }
}

// A drop-down list over the dialog, moved up or left as far as needed to
// lie inside it: the group or tab it serves would cut off its lower entries.
void TDataNumForm::ShowList(QListWidget* list, QPoint at, int width, int height) {
  // Example: in a dialog 500 wide, a list 110 wide asked for at x = 450 is moved to 500 - 110 =
  // 390. If the dialog is smaller than the list, the position becomes 0, and the height is cut to
  // the dialog's height.
  const int left = std::max(0, std::min(at.x(), this->width() - width));
  const int top = std::max(0, std::min(at.y(), this->height() - height));
  list->setGeometry(left, top, width, std::min(height, this->height()));
  list->show();
  list->raise();
}

// Sets the controls from the stored settings, in the order they were built. The memory tab and the
// print colour boxes have no loaders; FillMemoryTab and FillPrintColourBoxes have to be called for
// them.
void TDataNumForm::LoadControls() {
  for (const auto& load : loaders_) load();
  if (FolderTree) FolderTree->hide();
  if (FolderTreeClose) FolderTreeClose->hide();
}

// Refills everything at each showing and goes back to the first tab, so nothing is left from what
// a control showed before.
void TDataNumForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  PageControl1->setCurrentIndex(0);
  FillMemoryTab();
  LoadControls();
  FillPrintColourBoxes();
}

// The common end of all ways out. closing_ makes it run once, because one closing can pass through
// here twice: closeEvent calls it, and QDialog then calls reject for a visible dialog. The flag is
// not reset, so each run needs a new dialog object.
void TDataNumForm::LeaveDialog() {
  if (closing_) return;
  closing_ = true;
  ReleasePenPicker();
  Commands.EnvDialogOpen = 0;
}

// The capacity is checked while the field still holds the typed text, before accept ends the event
// loop of the dialog.
void TDataNumForm::CloseClick() {
  ValidateCapacity();
  LeaveDialog();
  accept();
}

void TDataNumForm::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    // 10 is outside 0..4, so a folder choice arriving during the closing is not stored.
    FolderTreeTarget = 10;
    ValidateCapacity();
    LeaveDialog();
  }
  QDialog::closeEvent(e);
}

// Escape comes straight here without a close event, so the same steps are needed again. After a
// close event they repeat without harm: the capacity is already within its limits and LeaveDialog
// returns at once.
void TDataNumForm::reject() {
  FolderTreeTarget = 10;
  ValidateCapacity();
  LeaveDialog();
  QDialog::reject();
}

// The dialog is a local object and exec blocks until it is closed, so the registered pointer is
// valid just for the length of this call. It is registered before exec, since the picker and
// ReloadEnvironmentDialog look it up while the dialog runs.
void RunEnvironmentDialog(QWidget* parent) {
  TDataNumForm dlg(parent);
  OpenDialog() = &dlg;
  dlg.move(220, 200);
  Commands.EnvDialogOpen = 1;
  dlg.exec();
  // Cleared here as well as in LeaveDialog, so the flag is off however exec came to return.
  Commands.EnvDialogOpen = 0;
  OpenDialog() = nullptr;
}

TDataNumForm* EnvironmentDialog() { return OpenDialog().data(); }

// Brings an open dialog in line with settings changed elsewhere and does nothing if none is open.
// The memory tab is not refilled, so a capacity being typed is kept.
void ReloadEnvironmentDialog() {
  if (TDataNumForm* d = EnvironmentDialog()) {
    d->LoadControls();
    d->FillPrintColourBoxes();
  }
}

// The way back from the pen picker. Without an open dialog there is no box or label to renew, so
// the call has no effect.
void EnvironmentDialogPickerChanged(int mode) {
  if (TDataNumForm* d = EnvironmentDialog()) d->PickerChanged(mode);
}

}  // namespace app
