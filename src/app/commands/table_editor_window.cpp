/*
 * Builds the table editor's tool window and connects it to the table code. Commands from the menus
 * and the upper toolbar rows act on the current surface's table, and the keyboard then goes back
 * to the sheet window; the formula bar writes what is typed into the active cell. State is shared
 * through tables::Tables, App and text::TablePalette, while loading_, settingsOpen_ and
 * closeLocked_ mark phases in which the window's own handlers hold back. Formula entry is a mode
 * with its own start, commit and cancel. CreateTableEditorWindow installs the hooks through which
 * the window is shown, hidden and filled.
 */
#include "app/commands/table_editor_window.h"

#include "app/commands/cell_format_dialog.h"
#include "app/window/main_form.h"
#include "app/commands/multi_copy_dialog.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_registry.h"
#include "model/app_state.h"
#include "model/command_state.h"
#include "model/surface_state.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "tables/cell_clipboard.h"
#include "tables/cell_editor.h"
#include "tables/editor_commands.h"
#include "tables/table_edit.h"
#include "tables/table_format.h"
#include "tables/table_keys.h"
#include "tables/table_merge.h"
#include "tables/table_palette.h"
#include "tables/table_sizes.h"
#include "tables/table_undo.h"
#include "model/font_codes.h"
#include "text/table_palettes.h"
#include "text/ui/dot_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace app {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Colour words hold red in the low byte, so 0x0000FF becomes red.
QColor Qc(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
QString Shown(const std::string& cp932) { return sjis::ToUnicode(cp932); }
std::string Cp932(const QString& s) {
  std::string out;
  sjis::FromUnicode(s, out);
  return out;
}

textui::TDotForm* Palette() { return static_cast<textui::TDotForm*>(Windows.DotForm); }

constexpr int kToolbarHeight = 84, kWindowHeight = 130, kSettingsHeight = 260, kWidth = 600;

const char* const kSizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15",
                              "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// The active cell of range 0, or null.
tables::THyoData* ActiveCell() {
  if (tables::NoCurrentTable()) return nullptr;
  tables::Table& t = tables::TableModel.At(tables::Tables.CurrentTable);
  const tables::CellRange& g = tables::Tables.Ranges[0];
  if (t.ColumnCount < 1 || t.RowCount < 1) return nullptr;
  // The range can lie outside the table, so it is pulled to the nearest cell: column 7 in a table
  // of 5 columns gives column 4. The size test above must come first, because clamp needs an upper
  // bound that is not below 0.
  const int c = std::clamp(g.FirstColumn, 0, t.ColumnCount - 1), r = std::clamp(g.FirstRow, 0, t.RowCount - 1);
  return &t.Cell(c, r);
}

}  // namespace

// The order matters: BuildToolbar places its panel below MainMenu's height, and the defaults at
// the end write to ComboBox3, ComboBox4, Panel1 and Image1, which BuildToolbar creates.
// WA_ShowWithoutActivating leaves the keyboard with the window that has it when the editor
// appears.
THyoEditForm::THyoEditForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("HyoEditForm"));
  setWindowTitle(U("表編集"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kWindowHeight);
  MainMenu = new QMenuBar(this);
  MainMenu->setNativeMenuBar(false);
  Edit1 = MainMenu->addMenu(U("編集"));
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Each command gives the keyboard back to the sheet window, where the
  // table is edited.
  auto item = [this](QMenu* m, const char* name, const char* caption, auto run) {
    QAction* a = m->addAction(U(caption));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, run);
    // Qt runs the slots in the order of connection, so the command is finished before the keyboard
    // moves to the sheet.
    connect(a, &QAction::triggered, this, [] { FocusActiveSheet(); });
    return a;
  };
  Cut1 = item(Edit1, "Cut1", "切り取り", [this] { CopyCells(1); });
  Copy1 = item(Edit1, "Copy1", "コピー", [this] { CopyCells(0); });
  Paste1 = item(Edit1, "Paste1", "貼り付け", [this] { tables::PasteTableCells(Surface()); });
  Edit1->addSeparator();
  N3 = item(Edit1, "N3", "隠れた列を表示する", [this] { tables::ShowHiddenColumns(Surface()); });
  N4 = item(Edit1, "N4", "隠れた行を表示する", [this] { tables::ShowHiddenRows(Surface()); });
  N1 = MainMenu->addAction(U("設定"));
  N1->setObjectName(QStringLiteral("N1"));
  connect(N1, &QAction::triggered, this, [this] { N1Click(); });
  N5 = MainMenu->addMenu(U("書式"));
  N5->setObjectName(QStringLiteral("N5"));
  N6 = item(N5, "N6", "セルの書式設定", [] {
    if (sheets::Hook.ShowCellFormatDialog) sheets::Hook.ShowCellFormatDialog();
  });
  N5->addSeparator();
  auto sizeDialog = [this](int mode) {
    Commands.MultiCopyDialogMode = mode;
    TMultiCopyDlg dlg(this);
    dlg.move(frameGeometry().left() + 70, frameGeometry().top() + 70);
    dlg.exec();
  };
  N7 = item(N5, "N7", "列の幅", [sizeDialog] { sizeDialog(3); });
  N8 = item(N5, "N8", "行の高さ", [sizeDialog] { sizeDialog(4); });
  Paste1->setEnabled(false);

  BuildToolbar();
  BuildSettingsPanel();
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  // Lies outside the visible area: the field is there to take the focus from the combo boxes, not
  // to be seen.
  Edit2->setGeometry(-10, -10, 1, 1);

  // The defaults of the new tables are the editor's first font and size.
  tables::Tables.EditorFontCode = App.Hyo2;
  tables::Tables.EditorFontSize = App.Hyo3;
  ComboBox3->setCurrentText(Shown(text::FontNameFromCode(App.Hyo2)));
  ComboBox4->setCurrentText(QString::number(App.Hyo3));
  // The size is read back from the field: text that is no number gives 0 and ends as 1, and 300 is
  // cut to 254.
  tables::Tables.EditorFontSize = std::clamp(ComboBox4->currentText().toInt(), 1, 254);
  text::TablePalette.TableFontColorIndex = 16;
  text::TablePalette.TablePaintColor = static_cast<int32_t>(tables::WebPaletteColor(25));
  text::TablePalette.BorderChoice = 1;
  tables::Edit.MagnifyClickMode = tables::Edit.ReduceClickMode = false;
  QPalette strip = Panel1->palette();
  strip.setColor(QPalette::Window, Qc(tables::WebPaletteColor(25)));
  Panel1->setPalette(strip);
  DrawBorderButton(false);
}

int THyoEditForm::Surface() const { return sheets::Surfaces.CurrentSurface; }

void THyoEditForm::CopyCells(int cut) {
  // Through the sheet window's command, which also offers its paste item.
  sheets::CopyTableCells(cut, Surface());
  if (tables::CellClipboard.Columns > 0) {
    Paste1->setEnabled(true);
    SpeedButton[14]->setEnabled(true);
  }
}

// Lays out three rows by hand. In the upper two, x is the running left edge, so inserting a button
// shifts all that follow in its row. SpeedButton is indexed by the number in the object name;
// LockTableToolbar, ApplyStyleButtons and the formula entry reach the buttons by these numbers.
void THyoEditForm::BuildToolbar() {
  const int top = MainMenu->sizeHint().height();
  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(0, top, kWidth, kToolbarHeight);
  int x = 2;
  // The toolbar's buttons take no keyboard focus (a Space would press the
  // one that has it, "終了" first of all); each command gives the keyboard
  // back to the sheet window. The formula bar's own buttons keep it there.
  auto button = [this](const QString& name, const QString& caption, const QString& hint, int x, int y, int w,
                       auto run, bool backToSheet = true) {
    auto* b = new QToolButton(Panel2);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setGeometry(x, y, w, 24);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, run);
    if (backToSheet) connect(b, &QToolButton::clicked, this, [] { FocusActiveSheet(); });
    return b;
  };
  auto numbered = [&](int n, const char* caption, const char* hint, int w, auto run) {
    QToolButton* b = button(QStringLiteral("SpeedButton%1").arg(n), U(caption), U(hint), x, 2, w, run);
    SpeedButton[static_cast<size_t>(n)] = b;
    x += w;
    return b;
  };
  HyoToolEnd = button(QStringLiteral("HyoToolEnd"), U("終了"), U("表編集の終了"), x, 2, 36,
                      [this] { tables::EndTableEdit(Surface()); });
  x += 38;
  HyoUndoBtn = button(QStringLiteral("HyoUndoBtn"), U("↶"), U("元へ戻す(Undo)"), x, 2, 24,
                      [this] { tables::LoadTableUndoSnapshot(Surface(), 0); });
  x += 24;
  HyoRedoBtn = button(QStringLiteral("HyoRedoBtn"), U("↷"), U("やり直し(Redo)"), x, 2, 24,
                      [this] { tables::LoadTableUndoSnapshot(Surface(), 1); });
  x += 26;
  numbered(12, "切取", "切り取り", 32, [this] { CopyCells(1); });
  numbered(13, "コピー", "コピー", 40, [this] { CopyCells(0); });
  numbered(14, "貼付", "貼り付け", 32, [this] { tables::PasteTableCells(Surface()); })->setEnabled(false);
  x += 2;
  MagnifyButton = button(QStringLiteral("MagnifyButton"), U("＋"), U("拡大"), x, 2, 24, [this] { ZoomButtonClick(true); });
  x += 24;
  ReduceButton = button(QStringLiteral("ReduceButton"), U("－"), U("縮小"), x, 2, 24, [this] { ZoomButtonClick(false); });
  x += 28;
  ComboBox3 = new QComboBox(Panel2);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  for (const std::string& face : text::FontTableNames()) ComboBox3->addItem(Shown(face));
  ComboBox3->setGeometry(x, 2, 130, 24);
  connect(ComboBox3, &QComboBox::textActivated, this, [this] { ComboBox3Click(); });
  x += 132;
  ComboBox4 = new QComboBox(Panel2);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  ComboBox4->setEditable(true);
  ComboBox4->setInsertPolicy(QComboBox::NoInsert);
  for (const char* s : kSizes) ComboBox4->addItem(QString::fromLatin1(s));
  ComboBox4->setGeometry(x, 2, 50, 24);
  connect(ComboBox4, &QComboBox::textActivated, this, [this] { ComboBox4Click(); });
  x += 54;
  numbered(20, "B", "太字", 24, [this] { StyleButtonClick(0); })->setCheckable(true);
  numbered(21, "I", "斜体", 24, [this] { StyleButtonClick(1); })->setCheckable(true);
  numbered(22, "U", "下線", 24, [this] { StyleButtonClick(2); })->setCheckable(true);
  {
    QFont f = SpeedButton[20]->font();
    f.setBold(true);
    SpeedButton[20]->setFont(f);
    f.setBold(false);
    f.setItalic(true);
    SpeedButton[21]->setFont(f);
    f.setItalic(false);
    f.setUnderline(true);
    SpeedButton[22]->setFont(f);
  }

  // Second row: alignment, merge, indent, colours and ruled lines.
  x = 2;
  const int y2 = 28;
  auto row2 = [&](int n, const char* caption, const char* hint, int w, auto run) {
    QToolButton* b = button(QStringLiteral("SpeedButton%1").arg(n), U(caption), U(hint), x, y2, w, run);
    SpeedButton[static_cast<size_t>(n)] = b;
    x += w;
    return b;
  };
  // The code passed to AlignTableCells, not the button number, chooses the alignment: 0..3 are
  // horizontal and 4..7 vertical, with button 11 sending 6 and button 10 sending 7.
  auto align = [this](int code) { return [this, code] { tables::AlignTableCells(Surface(), code); }; };
  row2(4, "≡左", "左詰め", 30, align(0));
  row2(5, "≡中", "中央揃え", 30, align(1));
  row2(6, "≡右", "右詰め", 30, align(2));
  row2(7, "≡均", "均等配置", 30, align(3));
  x += 4;
  row2(8, "⊥", "下揃え", 24, align(4));
  row2(9, "⊝", "中央揃え", 24, align(5));
  row2(11, "⊤", "上揃え", 24, align(6));
  row2(10, "⇕", "均等配置", 24, align(7));
  x += 4;
  row2(3, "結合", "セルを結合して中央揃え", 36, [this] {
    tables::MergeSelectedCells(Surface(), 1);
    tables::SaveTableUndoSnapshot(Surface());
  });
  x += 4;
  row2(23, "⇤", "インデントを減らす", 24, [this] { tables::StepSelectionIndent(Surface(), -1); })->setEnabled(false);
  row2(24, "⇥", "インデントを増やす", 24, [this] {
    // After an increase there is some indent to take away, so the other button is enabled at once,
    // without waiting for ApplyStyleButtons.
    SpeedButton[23]->setEnabled(true);
    tables::StepSelectionIndent(Surface(), 1);
  })->setEnabled(false);
  x += 6;
  row2(17, "A", "フォントの色", 24, [] { text::WriteFontColourToSelection(text::TablePalette.TableFontColorIndex); });
  row2(16, "▾", "フォントの色", 12, [] {
    if (textui::TDotForm* p = Palette()) p->OpenFontColorPalette();
  });
  x += 4;
  row2(19, "塗", "セルの塗りつぶし色", 24, [] { text::WritePaintColourToSelection(text::TablePalette.TablePaintColor); });
  Panel1 = new QWidget(Panel2);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAutoFillBackground(true);
  // x already stands past button 19, whose left edge is x - 24, so the strip lies 2 pixels inside
  // it near its lower edge. It is created after the button and is therefore drawn over it.
  Panel1->setGeometry(x - 22, y2 + 19, 20, 4);
  row2(18, "▾", "セルの塗りつぶし色", 12, [] {
    if (textui::TDotForm* p = Palette()) p->OpenPaintColorPalette();
  });
  x += 6;
  Image1 = new QLabel(Panel2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(x, y2, 24, 24);
  Image1->setToolTip(U("けい線"));
  Image1->installEventFilter(this);
  Image1->setMouseTracking(true);
  x += 24;
  row2(39, "▾", "けい線", 12, [] {
    if (textui::TDotForm* p = Palette()) p->OpenBorderPalette();
  });

  // Third row: the formula bar.
  const int y3 = 56;
  SpeedButton[15] = button(QStringLiteral("SpeedButton15"), U("fx"), U("数式の入力"), 2, y3, 28, [this] { SpeedButton15Click(); }, false);
  SpeedButton[25] = button(QStringLiteral("SpeedButton25"), U("✔"), U("OK"), 32, y3, 24, [this] { SpeedButton25Click(); }, false);
  SpeedButton[26] = button(QStringLiteral("SpeedButton26"), U("✖"), U("中止"), 56, y3, 24, [this] { SpeedButton26Click(); }, false);
  SpeedButton[25]->hide();
  SpeedButton[26]->hide();
  Memo1 = new QPlainTextEdit(Panel2);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(82, y3, kWidth - 86, 20);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->document()->setDocumentMargin(1);
  // Two filters are needed: key presses reach the editor itself, mouse presses its viewport.
  Memo1->installEventFilter(this);
  Memo1->viewport()->installEventFilter(this);
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
}

void THyoEditForm::BuildSettingsPanel() {
  SettingsPanel = new QWidget(this);
  SettingsPanel->setObjectName(QStringLiteral("SettingsPanel"));
  SettingsPanel->setGeometry(0, kWindowHeight, kWidth, kSettingsHeight - kWindowHeight);
  auto label = [this](const char* text, int x, int y) {
    auto* l = new QLabel(U(text), SettingsPanel);
    l->move(x, y);
    return l;
  };
  label("新規作成時の表の行数", 60, 6);
  SpinEdit1 = new QSpinBox(SettingsPanel);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(1, 999);
  SpinEdit1->setGeometry(200, 2, 60, 22);
  label("列数", 60, 34);
  SpinEdit2 = new QSpinBox(SettingsPanel);
  SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
  SpinEdit2->setRange(1, 255);
  SpinEdit2->setGeometry(200, 30, 60, 22);
  // Each change goes straight to Hyo0 and Hyo1, even if the panel is then cancelled. The sizes in
  // NewTableRows and NewTableColumns change only in SpeedButton1Click, and N1Click loads the
  // fields from those.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [](int v) { App.Hyo0 = v; });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [](int v) { App.Hyo1 = v; });
  label("フォント", 280, 6);
  ComboBox1 = new QComboBox(SettingsPanel);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const std::string& face : text::FontTableNames()) ComboBox1->addItem(Shown(face));
  ComboBox1->setGeometry(340, 2, 160, 22);
  label("サイズ", 510, 6);
  ComboBox2 = new QComboBox(SettingsPanel);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  for (int s = 8; s <= 18; ++s) ComboBox2->addItem(QString::number(s));
  ComboBox2->setGeometry(550, 2, 46, 22);
  label("横位置", 280, 34);
  ComboBox5 = new QComboBox(SettingsPanel);
  ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
  ComboBox5->addItems({U("標準"), U("左詰め"), U("中央揃え"), U("右詰め")});
  ComboBox5->setGeometry(340, 30, 90, 22);
  label("縦位置", 440, 34);
  ComboBox6 = new QComboBox(SettingsPanel);
  ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
  ComboBox6->addItems({U("下詰め"), U("中央揃え"), U("上詰め")});
  ComboBox6->setGeometry(490, 30, 90, 22);
  label("次回表作成時から有効になります", 60, 66);
  auto* ok = new QToolButton(SettingsPanel);
  ok->setObjectName(QStringLiteral("SpeedButton1"));
  ok->setText(U("設定して閉じる"));
  ok->setGeometry(340, 92, 110, 26);
  ok->setFocusPolicy(Qt::NoFocus);
  connect(ok, &QToolButton::clicked, this, [this] {
    SpeedButton1Click();
    FocusActiveSheet();
  });
  auto* cancel = new QToolButton(SettingsPanel);
  cancel->setObjectName(QStringLiteral("SpeedButton2"));
  cancel->setText(U("キャンセル"));
  cancel->setGeometry(460, 92, 90, 26);
  cancel->setFocusPolicy(Qt::NoFocus);
  connect(cancel, &QToolButton::clicked, this, [this] {
    SpeedButton2Click();
    FocusActiveSheet();
  });
  SpeedButton[1] = ok;
  SpeedButton[2] = cancel;
  SettingsPanel->hide();
}

// Drawn on the window itself: SettingsPanel lies above it but fills no background, so the icons
// show through in the strip left of its labels, which start at x = 60.
void THyoEditForm::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (!settingsOpen_) return;
  // The grid icons beside the row and column fields, with their arrows.
  QPainter g(this);
  const int y0 = kWindowHeight;
  for (int k = 0; k < 2; ++k) {
    const int top = y0 + 4 + 28 * k;
    g.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) g.drawLine(15, top + 6 * i, 45, top + 6 * i);
    for (int i = 0; i < 4; ++i) g.drawLine(15 + 10 * i, top, 15 + 10 * i, top + 18);
    g.setPen(QColor(255, 0, 255));
    if (k == 0) {
      g.drawLine(9, top, 9, top + 18);
      g.drawLine(7, top + 2, 9, top), g.drawLine(11, top + 2, 9, top);
      g.drawLine(7, top + 16, 9, top + 18), g.drawLine(11, top + 16, 9, top + 18);
    } else {
      g.drawLine(15, top + 22, 45, top + 22);
      g.drawLine(17, top + 20, 15, top + 22), g.drawLine(17, top + 24, 15, top + 22);
      g.drawLine(43, top + 20, 45, top + 22), g.drawLine(43, top + 24, 45, top + 22);
    }
  }
}

// Works on the pixmap the label holds now. One of another size is first scaled to 21 by 21 and set
// 2 pixels inside a 25 by 25 face; afterwards the size matches, so later calls redraw the edge
// lines without scaling the icon again.
void THyoEditForm::DrawBorderButton(bool sunken) {
  // The face is the icon of the last ruled-line choice (the palette puts it
  // there); only the edge changes between pressed and raised.
  QPixmap p = Image1->pixmap();
  const bool fresh = p.isNull();
  if (fresh || p.size() != QSize(25, 25)) {
    QPixmap face(25, 25);
    face.fill(palette().color(QPalette::Button));
    if (!fresh) {
      QPainter g(&face);
      g.drawPixmap(2, 2, p.scaled(21, 21));
    }
    p = face;
  }
  QPainter g(&p);
  const QColor lit = sunken ? Qt::black : Qt::white, shade = sunken ? Qt::white : Qt::black;
  g.setPen(lit);
  g.drawLine(0, 0, 24, 0);
  g.drawLine(0, 0, 0, 24);
  g.setPen(QColor(192, 192, 192));
  g.drawLine(23, 1, 23, 23);
  g.drawLine(1, 23, 23, 23);
  g.setPen(shade);
  g.drawLine(24, 0, 24, 24);
  g.drawLine(0, 24, 24, 24);
  if (fresh) {
    g.setPen(Qt::black);
    g.drawRect(4, 4, 16, 16);
    g.drawLine(4, 12, 20, 12);
    g.drawLine(12, 4, 12, 20);
  }
  // The painter must be ended before its pixmap is copied into the label.
  g.end();
  Image1->setPixmap(p);
}

// True swallows the event, false lets the widget handle it. Image1 is tested first and each path
// of its branch returns, which matters while the toolbar is being built: its filter is installed
// before Memo1 exists, and the last test dereferences Memo1.
bool THyoEditForm::eventFilter(QObject* o, QEvent* e) {
  if (o == Image1) {
    if (e->type() == QEvent::MouseButtonPress) {
      DrawBorderButton(true);
      Image1MouseDown();
      FocusActiveSheet();
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      DrawBorderButton(false);
      return true;
    }
    if (e->type() == QEvent::MouseMove)
      Image1->setToolTip(text::TablePalette.BorderChoice == 6 ? U("けい線削除を選択中") : U("けい線"));
    return false;
  }
  if (o == Memo1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    return Memo1KeyDown(k->key(), k->modifiers());
  }
  if (o == Memo1->viewport() && e->type() == QEvent::MouseButtonPress) Memo1Click();
  return false;
}

void THyoEditForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (SpeedButton[17]) {
    QPalette p = SpeedButton[17]->palette();
    p.setColor(QPalette::ButtonText, Qc(tables::PaletteColor(text::TablePalette.TableFontColorIndex)));
    SpeedButton[17]->setPalette(p);
  }
  const QString face = Shown(text::FontNameFromCode(tables::Tables.EditorFontCode));
  if (const int i = ComboBox3->findText(face, Qt::MatchExactly); i >= 0) ComboBox3->setCurrentIndex(i);
}

void THyoEditForm::closeEvent(QCloseEvent* e) {
  // Formula entry started by its button keeps the window open until it ends.
  if (closeLocked_) {
    e->ignore();
    return;
  }
  // An open settings panel is left as its cancel leaves it: otherwise the
  // sheet windows would go on taking the editor for busy.
  if (settingsOpen_) SpeedButton2Click();
  Panel2->setEnabled(true);
  if (tables::Tables.TableMode != 0 || !tables::NoCurrentTable()) tables::EndTableEdit(Surface());
  Edit1->setEnabled(true);
  N5->setEnabled(true);
  e->accept();
}

void THyoEditForm::keyPressEvent(QKeyEvent* e) {
  if (settingsOpen_ && e->key() == Qt::Key_Escape) {
    SpeedButton2Click();
    FocusActiveSheet();
    return;
  }
  QWidget::keyPressEvent(e);
}

void THyoEditForm::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (textui::TDotForm* p = Palette(); p && p->isVisible()) p->FollowTableEditor();
}

void THyoEditForm::ComboBox3Click() {
  const int code = text::FontCodeOf(Cp932(ComboBox3->currentText()));
  tables::SetSelectionFontCode(Surface(), code);
  // The detour over Edit2 takes the focus out of the combo box before the sheet window is asked to
  // take it.
  Edit2->setFocus();
  FocusActiveSheet();
}

void THyoEditForm::ComboBox4Click() {
  // A result of 0 means the text was refused: the field goes back to the size in use, and the
  // return below leaves out the step that hands the keyboard to the sheet.
  const int size = tables::TypedFontSize(Cp932(ComboBox4->currentText().trimmed()));
  if (size == 0) {
    // A size the cells cannot hold is refused, not stored as a wrapped byte.
    plat::MessageBox(U("文字のサイズは1～254で指定してください。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
    ComboBox4->setCurrentText(QString::number(tables::Tables.EditorFontSize));
    return;
  }
  tables::SetSelectionFontSize(Surface(), size);
  Edit2->setFocus();
  FocusActiveSheet();
}

void THyoEditForm::StyleButtonClick(int which) {
  QToolButton* b = SpeedButton[static_cast<size_t>(20 + which)];
  const tables::StyleSwitch what = which == 0   ? tables::StyleSwitch::Bold
                                   : which == 1 ? tables::StyleSwitch::Italic
                                                : tables::StyleSwitch::Underline;
  // The button's own state decides (it was toggled by the click).
  tables::SwitchSelectionStyle(Surface(), what, b->isChecked());
}

// Sets the buttons from the first cell of range 0. setChecked emits no clicked signal, so showing
// a cell's style does not write it back to the selection.
void THyoEditForm::ApplyStyleButtons() {
  const tables::CellRange& g = tables::Tables.Ranges[0];
  const tables::CellStyleButtons b = tables::StyleButtonsOf(g.FirstColumn, g.FirstRow);
  SpeedButton[20]->setChecked(b.bold);
  SpeedButton[21]->setChecked(b.italic);
  SpeedButton[22]->setChecked(b.underline);
  SpeedButton[24]->setEnabled(b.indentMore);
  SpeedButton[23]->setEnabled(b.indentLess);
}

// Each line beyond the first adds 20 pixels to window, panel and bar alike: 3 lines give 170, 124
// and 60. While the settings panel is open the window keeps its height; Panel2 still records the
// extra, and SpeedButton2Click works out the window's height from it.
void THyoEditForm::SetBarHeight(int lines) {
  lines = std::max(1, lines);
  const int extra = (lines - 1) * 20;
  if (!settingsOpen_) setFixedHeight(kWindowHeight + extra);
  Panel2->setFixedHeight(kToolbarHeight + extra);
  Memo1->setFixedHeight(lines * 20);
}

// setPlainText emits textChanged, so loading_ stays set around it; otherwise Memo1Change could
// write the shown text back into the cell as if it had been typed. Without a cell the bar is
// emptied and the style buttons stay as they are.
void THyoEditForm::ShowActiveCellInFormulaBar(int) {
  tables::THyoData* c = ActiveCell();
  loading_ = true;
  QString text = c ? Shown(c->CellText) : QString();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // The height follows the cell's text even when a formula is shown in its place; a text with one
  // line break gives 2 lines. BarOneLineOnNextLoad overrides this for a single load and is cleared
  // below.
  int n = text.isEmpty() ? 1 : static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  if (tables::Tables.BarOneLineOnNextLoad) n = 1;
  SetBarHeight(n);
  if (c && !c->CellFormula.empty()) {
    // With a formula in the bar, entry is disarmed: Memo1Change then ignores changes, so the text
    // with its "=" is not stored as CellText. A click in the bar arms it again.
    tables::Tables.BarEntryArmed = false;
    text = QStringLiteral("=") + Shown(c->CellFormula);
  }
  Memo1->setPlainText(text);
  loading_ = false;
  tables::Tables.BarOneLineOnNextLoad = false;
  if (c) ApplyStyleButtons();
}

void THyoEditForm::SetUndoButtons(bool undo, bool redo) {
  HyoUndoBtn->setEnabled(undo);
  HyoRedoBtn->setEnabled(redo);
}

// Mode 0 locks and mode 1 unlocks. Undo, redo and paste have states of their own, so these are
// saved before the locking and put back afterwards; two locks in a row would save the already
// disabled states. Buttons 15, 25 and 26 are left out, as the last two end the entry.
void THyoEditForm::LockTableToolbar(int mode) {
  if (mode != 0 && mode != 1) return;
  const bool on = mode == 1;
  if (mode == 0) {
    savedUndo_ = HyoUndoBtn->isEnabled();
    savedRedo_ = HyoRedoBtn->isEnabled();
    savedPaste_ = SpeedButton[14]->isEnabled();
  }
  for (QToolButton* b : {MagnifyButton, ReduceButton, HyoToolEnd}) b->setEnabled(on);
  for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22, 39}) SpeedButton[static_cast<size_t>(n)]->setEnabled(on);
  Image1->setEnabled(on);
  ComboBox3->setEnabled(on);
  ComboBox4->setEnabled(on);
  HyoUndoBtn->setEnabled(on && savedUndo_);
  HyoRedoBtn->setEnabled(on && savedRedo_);
  SpeedButton[14]->setEnabled(on && savedPaste_);
  if (on) ApplyStyleButtons();
  else SpeedButton[23]->setEnabled(false), SpeedButton[24]->setEnabled(false);
  Edit1->setEnabled(on);
  N1->setEnabled(on);
  N5->setEnabled(on);
}

// Runs on each change of the bar's text, but only typing counts: loads are kept out by loading_,
// an unarmed bar by BarEntryArmed, and during formula entry the text waits in the bar until
// EndFormulaEntry stores it.
void THyoEditForm::Memo1Change() {
  tables::TableState& ts = tables::Tables;
  if (loading_ || ts.BarChangeSuppressed || !ts.BarEntryArmed || ts.FormulaEntryActive) return;
  const int s = Surface();
  SetBarHeight(Memo1->document()->blockCount());
  tables::THyoData* c = ActiveCell();
  if (!c) return;
  // While a cell edit runs, the text is not stored from here. Otherwise the editor's single line
  // breaks become CR LF pairs, the reverse of what ShowActiveCellInFormulaBar does.
  if (!tables::CellEditRunning()) {
    QString text = Memo1->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    c->CellText = tables::TypedCellText(Cp932(text));
  }
  tables::RepaintTableWindow(s);
  // A one-time request, cleared as soon as it is met. The move comes after the text has been
  // stored, and the snapshot after both, so it holds the new text.
  if (ts.MoveDownOnNextChange) {
    tables::MoveActiveCellDown();
    sheets::Doc(s).Modified = true;
    ts.MoveDownOnNextChange = false;
    if (tables::Hook.MarkModified) tables::Hook.MarkModified(s);
    if (tables::CellEditorPort.FocusWindow) tables::CellEditorPort.FocusWindow(s);
    tables::SaveTableUndoSnapshot(s);
    tables::RepaintTableWindow(s);
  }
}

// False hands the key to the bar, true swallows it. The formula test comes before the Shift test,
// so during formula entry Shift+Enter also ends the entry.
bool THyoEditForm::Memo1KeyDown(int key, Qt::KeyboardModifiers shift) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (tables::Tables.FormulaEntryActive) {
    EndFormulaEntry(true);
    return true;
  }
  // Shift alone with Enter types a line break into the cell.
  if ((shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier) return false;
  // Ctrl+Shift+Enter is not Shift alone and so arrives here too.
  const int s = Surface();
  tables::BarEnter(s, Memo1->document()->blockCount());
  tables::SaveTableUndoSnapshot(s);
  return true;
}

// Any click arms the bar for typing. If its text begins with "=", the click also starts formula
// entry on the text as it stands; unlike SpeedButton15Click, this neither locks the toolbar nor
// keeps the window from closing.
void THyoEditForm::Memo1Click() {
  tables::TableState& ts = tables::Tables;
  ts.BarEntryArmed = true;
  if (ts.FormulaEntryActive || !Memo1->toPlainText().startsWith(QLatin1Char('='))) return;
  SpeedButton[25]->show();
  SpeedButton[26]->show();
  ts.MoveDownOnNextChange = false;
  ts.FormulaEntryActive = true;
  Memo1->setFocus();
  if (textui::TDotForm* p = Palette()) p->OpenFormulaKeypad();
}

// The tests for a running entry and for a cell come before any change, so a refused click leaves
// no lock behind. The first also keeps a second click from locking again and saving the disabled
// states.
void THyoEditForm::SpeedButton15Click() {
  tables::TableState& ts = tables::Tables;
  if (ts.FormulaEntryActive) return;
  tables::THyoData* c = ActiveCell();
  if (!c) return;
  if (textui::TDotForm* p = Palette()) p->OpenFormulaKeypad();
  LockTableToolbar(0);
  closeLocked_ = true;
  SpeedButton[25]->show();
  SpeedButton[26]->show();
  Memo1->setFocus();
  ts.MoveDownOnNextChange = false;
  ts.FormulaEntryActive = true;
  loading_ = true;
  // A cell that has no formula offers its text as the start, so 12 appears as =12.
  Memo1->setPlainText(QStringLiteral("=") + Shown(c->CellFormula.empty() ? c->CellText : c->CellFormula));
  loading_ = false;
  QTextCursor cur = Memo1->textCursor();
  cur.movePosition(QTextCursor::End);
  Memo1->setTextCursor(cur);
}

// Stores the formula and leaves the mode. The bar must be read before ShowActiveCellInFormulaBar
// replaces its text. The active cell moves only after its formula is stored and evaluated, so the
// bar then shows the next cell, and the snapshot comes last to hold the finished state.
// closeLocked_ is released even when there is no cell, or the window would go on refusing to
// close.
void THyoEditForm::EndFormulaEntry(bool moveDown) {
  tables::TableState& ts = tables::Tables;
  const int s = Surface();
  closeLocked_ = false;
  if (textui::TDotForm* p = Palette()) p->CloseTablePalettes();
  tables::THyoData* c = ActiveCell();
  const tables::CellRange g = tables::Tables.Ranges[0];
  if (c) {
    c->CellFormula = tables::FormulaFromBar(Cp932(Memo1->toPlainText()));
    // The evaluation stores each formula's result as its cell's text;
    // without an evaluator installed the cell keeps its text.
    if (tables::Hook.RecalcCellRefs) tables::Hook.RecalcCellRefs(g.FirstColumn, g.FirstRow);
  }
  ts.FormulaEntryActive = false;
  SpeedButton[25]->hide();
  SpeedButton[26]->hide();
  LockTableToolbar(1);
  // The Enter that ends the entry adds no line to the bar, so the move
  // down, the focus and the snapshot that its change would bring are
  // done here; "OK" stores the formula without moving.
  if (moveDown) tables::MoveActiveCellDown();
  ts.MoveDownOnNextChange = false;
  ts.BarChangeSuppressed = false;
  if (s >= 1 && s <= 4) sheets::Doc(s).Modified = true;
  if (tables::Hook.MarkModified) tables::Hook.MarkModified(s);
  if (tables::CellEditorPort.FocusWindow) tables::CellEditorPort.FocusWindow(s);
  tables::RepaintTableWindow(s);
  ShowActiveCellInFormulaBar(s);
  tables::SaveTableUndoSnapshot(s);
}

void THyoEditForm::SpeedButton25Click() {
  if (!tables::Tables.FormulaEntryActive) return;
  // Must be set before EndFormulaEntry, whose reload of the bar uses and clears it: the bar then
  // comes back one line high whatever the cell's text.
  tables::Tables.BarOneLineOnNextLoad = true;
  tables::Tables.BarEntryArmed = true;
  EndFormulaEntry(false);
}

// Drops the entry without writing to the cell: the bar is emptied under loading_ and then loaded
// again from the cell. As the cell has not changed, no snapshot is taken and the document is not
// marked as modified.
void THyoEditForm::SpeedButton26Click() {
  tables::TableState& ts = tables::Tables;
  if (!ts.FormulaEntryActive) return;
  closeLocked_ = false;
  loading_ = true;
  Memo1->clear();
  loading_ = false;
  SpeedButton[25]->hide();
  SpeedButton[26]->hide();
  ts.FormulaEntryActive = false;
  ts.MoveDownOnNextChange = false;
  LockTableToolbar(1);
  if (textui::TDotForm* p = Palette()) p->CloseTablePalettes();
  const int s = Surface();
  if (tables::CellEditorPort.FocusWindow) tables::CellEditorPort.FocusWindow(s);
  tables::RepaintTableWindow(s);
  ShowActiveCellInFormulaBar(s);
}

void THyoEditForm::N1Click() {
  Panel2->setEnabled(false);
  Edit1->setEnabled(false);
  N5->setEnabled(false);
  settingsOpen_ = true;
  setFixedHeight(kSettingsHeight);
  SettingsPanel->show();
  // Loading the fields stores them as the dialog's defaults too.
  SpinEdit1->setValue(std::clamp(App.NewTableRows, 1, 999));
  SpinEdit2->setValue(std::clamp(App.NewTableColumns, 1, 255));
  // setValue emits valueChanged only when the value differs, so both are stored here as well, for
  // the case that the fields already held these numbers.
  App.Hyo0 = SpinEdit1->value();
  App.Hyo1 = SpinEdit2->value();
  ComboBox1->setCurrentIndex(ComboBox1->findText(Shown(text::FontNameFromCode(App.Hyo2)), Qt::MatchExactly));
  ComboBox2->setCurrentText(QString::number(App.Hyo3));
  const int h = App.Hyo4;
  // Codes and list places differ: codes 0, 4, 1, 2 stand at places 0, 1, 2, 3, and
  // SpeedButton1Click maps them back. Any other code selects nothing, and an empty selection
  // leaves the stored code alone when the panel is confirmed.
  ComboBox5->setCurrentIndex(h == 0 ? 0 : h == 4 ? 1 : h == 1 ? 2 : h == 2 ? 3 : -1);
  ComboBox6->setCurrentIndex(App.Hyo5 >= 0 && App.Hyo5 <= 2 ? App.Hyo5 : -1);
  update();
}

// Nothing is rolled back when the size is refused: the warning shows, Hyo3 keeps its value, the
// other fields are stored and the panel closes all the same.
void THyoEditForm::SpeedButton1Click() {
  App.NewTableRows = SpinEdit1->value();
  App.NewTableColumns = SpinEdit2->value();
  App.Hyo2 = text::FontCodeOf(Cp932(ComboBox1->currentText()));
  // A size a cell cannot hold keeps the stored one.
  if (const int size = tables::TypedFontSize(Cp932(ComboBox2->currentText().trimmed())); size > 0) App.Hyo3 = size;
  else plat::MessageBox(U("文字のサイズは1～254で指定してください。"), plat::MbButtons::Ok, plat::MbIcon::Warning);
  const int hi = ComboBox5->currentIndex();
  if (hi >= 0) App.Hyo4 = hi == 0 ? 0 : hi == 1 ? 4 : hi == 2 ? 1 : 2;
  if (ComboBox6->currentIndex() >= 0) App.Hyo5 = ComboBox6->currentIndex();
  SpeedButton2Click();
}

// Serves cancel, Escape, closing the window and the end of SpeedButton1Click. settingsOpen_ must
// be false before SetBarHeight, which otherwise leaves the window's height alone. The line count
// is read back from Panel2: height 124 gives (124 - 84) / 20 + 1 = 3 lines and a window of 170.
void THyoEditForm::SpeedButton2Click() {
  Panel2->setEnabled(true);
  settingsOpen_ = false;
  SettingsPanel->hide();
  SetBarHeight(static_cast<int>(Panel2->height() - kToolbarHeight) / 20 + 1);
  setFixedHeight(kWindowHeight + (Panel2->height() - kToolbarHeight));
  Edit1->setEnabled(true);
  N5->setEnabled(true);
  update();
}

void THyoEditForm::Image1MouseDown() {
  // The last choice of the palette's ruled-line panel, applied again.
  text::TablePalette.BorderEdgeFlags.fill(0);
  text::TablePalette.BorderEraseFlag = 0;
  const int choice = text::TablePalette.BorderChoice;
  if (choice >= 1 && choice <= 16) text::ChooseBorder(choice);
  else text::ApplyBorderToSelectedCells();
}

// A running cell edit is flushed before the mode changes. The two modes exclude each other, so
// both flags are written on each click. The cursor is set on those of the sheet windows 1 to 4
// that exist.
void THyoEditForm::ZoomButtonClick(bool magnify) {
  const int s = Surface();
  tables::FlushCellEdit(s);
  tables::Edit.MagnifyClickMode = magnify;
  tables::Edit.ReduceClickMode = !magnify;
  for (int k = 1; k <= 4; ++k)
    if (sheets::TActForm* f = SheetWindow(k)) f->setCursor(plat::SystemCursor(magnify ? 2 : 1));
}

// The hooks keep the bare pointer w, so the window must live as long as they may be called. It is
// made without a parent, so no parent widget deletes it.
QWidget* CreateTableEditorWindow() {
  auto* w = new THyoEditForm;
  tables::Hook.ShowTableEditor = [w] {
    // Placed only when coming up from hidden, so a repeated call does not move a window the user
    // has dragged. With the main frame's right edge at 1000, the left edge is 1000 - 600 - 10 =
    // 390; a negative result becomes 0.
    if (!w->isVisible()) {
      // Beside the main window: under its bar, at its right end.
      if (QWidget* main = MainForm()) {
        const QRect m = main->frameGeometry();
        w->move(std::max(0, m.right() - w->width() - 10), m.bottom() + 8);
      }
    }
    w->show();
    w->raise();
  };
  // hide() does not pass through closeEvent, so the palettes, the formula mode and the settings
  // panel are ended here.
  tables::Hook.HideTableEditor = [w] {
    if (textui::TDotForm* p = Palette()) p->CloseTablePalettes();
    tables::Tables.FormulaEntryActive = false;
    // However the edit ends, the settings panel goes with the window.
    if (w->SettingsOpen()) w->SpeedButton2Click();
    w->hide();
  };
  tables::Hook.ShowActiveCellInFormulaBar = [w](int s) { w->ShowActiveCellInFormulaBar(s); };
  tables::Hook.InsertIntoFormulaBar = [w](const std::string& reference) {
    w->Memo1->insertPlainText(QString::fromLatin1(reference.c_str()));
    w->Memo1->setFocus();
  };
  tables::Hook.SetUndoButtons = [w](bool undo, bool redo) { w->SetUndoButtons(undo, redo); };
  sheets::Hook.ShowCellFormatDialog = ShowCellFormatDialog;
  sheets::Hook.TableEditorBusy = [w] { return w->SettingsOpen() || tables::Tables.TableMode == 10; };
  return w;
}

}  // namespace app
