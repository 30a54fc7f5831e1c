// Every window and dialog the program opens lies wholly inside the screen's
// available area, clear of the main window's bar (only the overview's place
// is at the bar's right end), shows each of its captions, column heads and
// fixed cell texts whole with the fonts it draws them in, and no two of its
// controls overlap or run past the edge of what holds them; on a 1920 x 1080
// and on a 1366 x 768 screen. The screen size is fixed when a program
// starts, so each size runs in a program of its own.
#include "app/commands/input_form.h"
#include "app/window/main_window.h"
#include "app/commands/cell_format_dialog.h"
#include "app/window/windows.h"
#include "free/block_mode/detail_panel.h"
#include "block/part_bridge.h"
#include "block/ui/parts_box.h"
#include "parts/parts_box_state.h"
#include "free/block_mode/placement.h"
#include "free/input/input_hooks.h"
#include "generators/ui/arch_palette.h"
#include "generators/ui/grid_dialog.h"
#include "model/block_state.h"
#include "model/command_state.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "tables/table_edit.h"
#include "text/ui/font_form.h"
#include "app/window/window_places.h"
#include "app/document/document_io.h"
#include "block/ui/device_chooser.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/ui/message_box_window.h"
#include "sheets/rotation_palette.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"
#include "support/test_env.h"
#include "text/ui/dot_form.h"
#include "text/ui/free_text_form.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr const char* kScreenVariable = "KORVAL2_TEST_SCREEN";

QString Plain(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove('&');
  t.replace(QChar(1), QChar('&'));
  return t;
}

int Widest(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

// Captions of window w that its controls cut: labels, buttons, check and
// radio boxes, group box titles, combo boxes' texts and the window title.
std::vector<std::string> CutCaptions(QWidget* w) {
  std::vector<std::string> cut;
  const auto note = [&cut](const char* kind, const QString& text, int need, int room) {
    if (need > room)
      cut.push_back(std::string(kind) + " \"" + text.toStdString() + "\" needs " + std::to_string(need) + ", has " +
                    std::to_string(room));
  };
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(w) || l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) continue;
    const QString t = l->buddy() ? Plain(l->text()) : l->text();
    const int room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
    note("label", t, Widest(QFontMetrics(l->font()), t), room);
  }
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
    const QString t = Plain(b->text());
    const int need = Widest(QFontMetrics(b->font()), t);
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    if (qobject_cast<QCheckBox*>(b)) {
      note("check box", t, need, b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width());
    } else if (qobject_cast<QRadioButton*>(b)) {
      note("radio button", t, need, b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width());
    } else if (auto* tb = qobject_cast<QToolButton*>(b)) {
      if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull()) continue;
      if (tb->objectName() == QLatin1String("qt_toolbar_ext_button")) continue;
      const int icon = tb->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tb->icon().isNull()
                           ? tb->iconSize().width() + 4
                           : 0;
      note("button", t, need, tb->width() - 4 - icon);
    } else {
      note("button", t, need, b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width());
    }
  }
  for (QGroupBox* g : w->findChildren<QGroupBox*>())
    if (g->isVisibleTo(w) && !g->title().isEmpty())
      note("group title", Plain(g->title()), QFontMetrics(g->font()).horizontalAdvance(Plain(g->title())), g->width() - 12);
  for (QComboBox* c : w->findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(w) || c->currentText().isEmpty()) continue;
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    note("combo box", c->currentText(), QFontMetrics(c->font()).horizontalAdvance(c->currentText()), field.width());
  }
  // Column heads of the grids (a cut head shows "…") and the texts of
  // their cells.
  for (QTableWidget* t : w->findChildren<QTableWidget*>()) {
    if (!t->isVisibleTo(w)) continue;
    QHeaderView* h = t->horizontalHeader();
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < t->columnCount(); ++c) {
      if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
      const QString head = t->model()->headerData(c, Qt::Horizontal).toString();
      if (h->isVisibleTo(w) && !head.isEmpty()) {
        const QStringList lines = head.split('\n');
        note("column head", head, Widest(QFontMetrics(h->font()), head) + margin, h->sectionSize(c));
        const int tall = static_cast<int>(lines.size()) * QFontMetrics(h->font()).height();
        if (tall > h->height()) note("column head height", head, tall, h->height());
      }
      for (int r = 0; r < t->rowCount(); ++r) {
        const QTableWidgetItem* it = t->item(r, c);
        if (!it || it->text().isEmpty() || t->isRowHidden(r)) continue;
        note("cell", it->text(), Widest(QFontMetrics(it->font()), it->text()) + 4, t->columnWidth(c));
      }
    }
  }
  // The title bar holds the title beside the window's buttons.
  if (!w->windowTitle().isEmpty() && w != app::Windows.Form1)
    note("title", w->windowTitle(), app::TitleWidth(w->windowTitle(), w->font()), w->width());
  return cut;
}

// Whether c is a control the user reads or works, not a part of another
// control (a spin box's line edit, a grid's scroll bar).
bool IsControl(const QWidget* c, const QWidget* window) {
  for (const QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractScrollArea*>(p))
      return false;
  if (auto* l = qobject_cast<const QLabel*>(c)) return !l->text().isEmpty() || !l->pixmap().isNull();
  return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QComboBox*>(c) ||
         qobject_cast<const QLineEdit*>(c) || qobject_cast<const QAbstractSpinBox*>(c) ||
         qobject_cast<const QAbstractScrollArea*>(c) || qobject_cast<const QAbstractSlider*>(c);
}

// The part of control c that shows something, in window pixels: a label's
// text where its alignment puts it, the whole of any other control.
QRect Drawn(const QWidget* c, const QWidget* window) {
  const QRect whole(c->mapTo(window, QPoint(0, 0)), c->size());
  auto* l = qobject_cast<const QLabel*>(c);
  if (!l || !l->pixmap().isNull() || Qt::mightBeRichText(l->text())) return whole;
  const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0) |
                    (l->buddy() ? Qt::TextShowMnemonic : 0);
  const QRect text = QFontMetrics(l->font()).boundingRect(l->contentsRect(), flags, l->text());
  return QRect(c->mapTo(window, text.topLeft()), text.size()) & whole;
}

// Whether control c lies over cells of grid g that hold nothing and take
// nothing (a button laid over a grid's unused first rows hides nothing).
bool OverBlankCells(const QWidget* c, const QWidget* grid, const QWidget* w) {
  auto* t = qobject_cast<const QTableWidget*>(grid);
  if (!t) return false;
  const QRect over = QRect(c->mapTo(w, QPoint(0, 0)), c->size()) & QRect(t->viewport()->mapTo(w, QPoint(0, 0)), t->viewport()->size());
  if (over.isEmpty()) return false;
  for (int y = over.top(); y <= over.bottom(); y += 4)
    for (int x = over.left(); x <= over.right(); x += 4) {
      const QTableWidgetItem* it = t->itemAt(t->viewport()->mapFrom(w, QPoint(x, y)));
      if (it && (!it->text().isEmpty() || (it->flags() & Qt::ItemIsEditable))) return false;
    }
  return true;
}

// Controls of window w that overlap each other or run past the edge of
// the panel that holds them (a control wholly outside a panel of no size
// shows nothing and is left out).
std::vector<std::string> Overlaps(QWidget* w) {
  std::vector<std::string> out;
  struct Shown {
    QWidget* control;
    QRect drawn, seen;
    const QWidget* clipper;
  };
  std::vector<Shown> controls;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || !IsControl(c, w)) continue;
    const QRect drawn = Drawn(c, w);
    QRect seen = drawn;
    const QWidget* clipper = nullptr;
    for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
      const QRect area = p == w ? w->rect() : QRect(p->mapTo(w, QPoint(0, 0)), p->size());
      if (!area.contains(seen) && !clipper) clipper = p;
      seen &= area;
      if (p == w) break;
    }
    if (seen.isEmpty()) continue;
    controls.push_back({c, drawn, seen, clipper});
  }
  const auto name = [](const QWidget* c) {
    QString t = c->objectName();
    if (auto* l = qobject_cast<const QLabel*>(c)) t += " \"" + l->text() + "\"";
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) t += " \"" + b->text() + "\"";
    return t.toStdString();
  };
  for (const Shown& c : controls)
    if (c.clipper) out.push_back(name(c.control) + " runs past the edge of " + c.clipper->objectName().toStdString());
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      QWidget *a = controls[i].control, *b = controls[j].control;
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      if (OverBlankCells(a, b, w) || OverBlankCells(b, a, w)) continue;
      // A label's text keeps a gap to what stands beside it.
      // (A tool bar spaces its own items.)
      const bool bar = qobject_cast<QToolBar*>(a->parentWidget()) || qobject_cast<QToolBar*>(b->parentWidget());
      const int gap = !bar && (qobject_cast<QLabel*>(a) || qobject_cast<QLabel*>(b)) ? 2 : 0;
      const QRect both = controls[i].seen.adjusted(-gap, 0, gap, 0) & controls[j].seen;
      if (both.width() > (gap ? 0 : 1) && both.height() > 1) out.push_back(name(a) + " overlaps " + name(b));
    }
  return out;
}

// Everything wrong with where window w is and what it shows.
std::vector<std::string> Faults(QWidget* w) {
  std::vector<std::string> out;
  if (!w || !w->isVisible()) return {"not shown"};
  screentest::Settle();
  const QRect area = w->screen()->availableGeometry();
  const QRect f = w->frameGeometry();
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  const QRect bar = app::Windows.Form1->frameGeometry();
  // A tool window taller than the room below the bar stands below it all
  // the same, its title bar on the screen and its foot past the screen's
  // (the user moves it); a dialog, whose answer buttons are at its foot,
  // and a window of a modal dialog stay wholly on the screen.
  bool ofDialog = w->isModal() || qobject_cast<QDialog*>(w);
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) ofDialog = ofDialog || p->isModal();
  const bool overBar = w == app::Windows.Form1 || w->property(app::kOverBarProperty).toBool();
  const bool pastFoot = !ofDialog && !overBar && f.height() > area.bottom() - bar.bottom();
  QRect seen = f;
  if (pastFoot) seen.setBottom(std::min(f.bottom(), area.bottom()));
  if (!area.contains(seen) || (pastFoot && seen.height() < 100))
    out.push_back("frame " + rect(f) + " runs out of the screen area " + rect(area));
  // Clear of the bar, unless a dialog is taller than the room below it.
  if (!overBar && f.intersects(bar) && (!ofDialog || f.height() <= area.bottom() - bar.bottom()))
    out.push_back("frame " + rect(f) + " covers the main window " + rect(bar));
  for (std::string& c : CutCaptions(w)) out.push_back(std::move(c));
  for (std::string& c : Overlaps(w)) out.push_back(std::move(c));
  return out;
}

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

class Walk {
 public:
  void Check(const std::string& name, QWidget* w) {
    for (const std::string& f : Faults(w)) ADD_FAILURE() << name << ": " << f;
  }
  // Opens a modal dialog with `open` and checks it while it runs.
  void CheckModal(const std::string& name, const std::function<void()>& open) {
    EXPECT_TRUE(screentest::WhileModal(open, [&](QWidget* m) { Check(name, m); })) << name << " did not open";
  }
};

}  // namespace

TEST(WindowFrames, EveryWindowOpensInsideTheScreenOnBothScreenSizes) {
  const QString dir = testenv::ScratchDir(QStringLiteral("window-frames"));
  for (const QSize size : {QSize(1920, 1080), QSize(1366, 768)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    const QString config = dir + QStringLiteral("/screen%1.json").arg(size.width());
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                           "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QString::fromLatin1(kScreenVariable), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WindowFramesOnOneScreen.*")});
    ASSERT_TRUE(p.waitForFinished(300000));
    const QString log = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[       OK ] WindowFramesOnOneScreen"))) << log.toStdString();
  }
}

TEST(WindowFramesOnOneScreen, OpenEachWindowAndDialog) {
  const QString screen = qEnvironmentVariable(kScreenVariable);
  if (screen.isEmpty()) GTEST_SKIP() << "runs in the program that WindowFrames starts with a screen of its size";
  ASSERT_EQ(QStringLiteral("%1x%2")
                .arg(QGuiApplication::primaryScreen()->geometry().width())
                .arg(QGuiApplication::primaryScreen()->geometry().height()),
            screen);
  screentest::PrepareProgram(plat::MbAnswer::Yes);
  ASSERT_TRUE(app::CreateLongLivedWindows());
  app::TForm1* f = app::Windows.Form1;
  f->show();
  f->FormShow({QStringLiteral("korval2")});
  screentest::Settle();
  Walk walk;
  walk.Check("main window", f);
  walk.Check("parts box", app::Windows.Form2);
  walk.Check("drawing-tool palette", app::Windows.Form4);
  walk.Check("overview", app::Windows.Viewer);
  EXPECT_FALSE(app::Windows.Form4->frameGeometry().intersects(app::Windows.Form2->frameGeometry()))
      << "the drawing-tool palette covers the parts box";
  // The overview stands at the bar's right end, clear of its buttons (a
  // tool bar wider by itself than the row left of the overview keeps the
  // buttons that do not fit in its extension menu).
  for (QToolButton* b : f->findChildren<QToolButton*>()) {
    if (!b->isVisible()) continue;
    const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
    EXPECT_FALSE(r.intersects(app::Windows.Viewer->frameGeometry())) << "the overview covers " << b->objectName().toStdString();
  }
  files::NewDocument();
  files::NewDocument();
  walk.Check("sheet window 1", sheets::SheetForm(1));
  walk.Check("sheet window 2", sheets::SheetForm(2));
  f->Button(QStringLiteral("ToolButton49"))->click();
  walk.Check("layer window", app::Windows.Layer);
  f->Button(QStringLiteral("ToolButton52"))->click();
  walk.Check("part chooser", app::Windows.SelectTerm);
  f->Item(QStringLiteral("N56"))->trigger();
  walk.Check("numeric input", TopLevel("SuutiForm"));
  f->Item(QStringLiteral("N32"))->trigger();
  walk.Check("rotation palette", sheets::RotForm());
  textui::DotForm()->ShowPointPalette();
  walk.Check("point palette", textui::DotForm());
  textui::DotForm()->OpenSearchPalette();
  walk.Check("search palette", textui::DotForm());
  walk.CheckModal("selection filter", [f] { f->Item(QStringLiteral("N55"))->trigger(); });
  walk.CheckModal("environment settings", [f] { f->Item(QStringLiteral("K36"))->trigger(); });
  walk.CheckModal("multi-copy", [f] { f->CopyMultiToolButtonClick(); });
  const QRect area = f->screen()->availableGeometry();
  // The text editor asked for at the screen's bottom right corner.
  walk.CheckModal("text editor", [&] { textui::FreeTextForm()->ShowForText(area.right() - 5, area.bottom() - 5); });
  // A message box while the overview (at the top right) is the active window.
  app::Windows.Viewer->activateWindow();
  plat::InstallMessageWindow();
  walk.CheckModal("message box", [] {
    plat::MessageWindow.Ask({QString::fromUtf8("ファイルが見つかりません。"), QStringLiteral("KORVAL2"), plat::MbButtons::Ok,
                             plat::MbIcon::Warning});
  });
  plat::SetMessageResponder({});
  screentest::PrepareProgram(plat::MbAnswer::Yes);

  // Dialogs and panels laid out in Windows pixels for another font.
  sheets::CurrentSurface() = 1;
  walk.CheckModal("new table", [] { app::NewTableDialog(); });
  walk.CheckModal("secondary circuits", [f] { generators::ShowGridDialogModal(1, f); });
  walk.CheckModal("grid-line wizard", [] { generators::TateguForm1()->SpeedButton1->click(); });
  generators::TateguForm1()->hide();
  textui::FontForm0()->show();
  walk.Check("font dialog", textui::FontForm0());
  textui::FontForm0()->hide();
  // The detail panel of each kind of single-line symbol, in sheet window 1.
  sheets::TActForm* sheet = sheets::SheetForm(1);
  sheet->setGeometry(QRect(QPoint(200, 230), QSize(1000, 500)) & area);
  screentest::Settle();
  app::Live.DrawingAid = true;
  app::Commands.OriginMoveMode = 0;
  sheets::CurrentSurface() = 1;
  sheet->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
  block::CancelBlockTools();
  for (const int part : {273, 279, 249, 263, 3, 5, 1, 2, 42, 169, 161, 175, 81, 85}) {
    block::PartsBox.CurrentPart = part;
    block::ClearUnknownPart();
    block::BlockMode.BlockToolMode = 0;
    const sheets::SheetView& v = sheets::View(1);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint((12 - v.ScrollColumn) * v.BlockPixels + v.BlockPixels / 2,
                                                       (3 - v.ScrollRow) * v.BlockPixels + v.BlockPixels / 2));
    screentest::Settle();
    if (!sheet->Panel11->isVisible()) ADD_FAILURE() << "no detail panel for part " << part;
    for (const std::string& fault : Overlaps(sheet->Panel11))
      ADD_FAILURE() << "detail panel of part " << part << ": " << fault;
    for (const std::string& fault : CutCaptions(sheet->Panel11))
      ADD_FAILURE() << "detail panel of part " << part << ": " << fault;
    block::CancelBlockTools();
  }
  // The cell-format dialog of a table being edited; the coordination table.
  {
    const int index = tables::Tables.NextTableIndex++;
    tables::Table& t = tables::TableModel.Ensure(index);
    t.Resize(3, 3);
    for (int c = 0; c <= 3; ++c)
      for (int r = 0; r <= 3; ++r) t.Cell(c, r) = tables::BlankCell();
    for (int c = 0; c <= 3; ++c) t.ColumnEdges[static_cast<size_t>(c)] = c * 3000;
    for (int r = 0; r <= 3; ++r) t.RowEdges[static_cast<size_t>(r)] = r * 1200;
    freedata::Store& st = freedata::FreeDataStore;
    const int element = st.ElementCount[1]++;
    freedata::FreeDataElement& e = st.At(1, element);
    e = freedata::BlankElement();
    e.Kind = 3;
    e.X1 = sheets::View(1).OriginX + 6000, e.Y1 = sheets::View(1).OriginY + 6000;
    e.X2 = e.X1 + 9000, e.Y2 = e.Y1 + 3600;
    e.Param1 = 300003;
    e.Param2 = index;
    e.Param4 = 80301;
    e.WidthIndex = 1;
    tables::Tables.TableMode = 4;
    tables::Tables.CurrentTable = index;
    tables::Tables.CurrentTableElement = element;
    freeinput::InHooks.BeginTableEdit(1, 10, 10);
    screentest::Settle();
    walk.CheckModal("cell format", [] { app::ShowCellFormatDialog(); });
    tables::EndTableEdit(1);
    screentest::Settle();
  }
  sheets::CurrentSurface() = 2;  // an empty sheet
  walk.CheckModal("coordination table", [f] { f->Item(QStringLiteral("OCR1"))->trigger(); });
}
