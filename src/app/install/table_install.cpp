#include "app/install/table_install.h"

#include "app/window/main_form.h"
#include "app/commands/multi_copy_dialog.h"
#include "app/window/window_registry.h"
#include "block/sheet_pens.h"
#include "exchange/paste_buffer.h"
#include "exchange/xlsx/excel_import.h"
#include "free/edit/edit_hooks.h"
#include "files/file_hooks.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_clear.h"
#include "free/edit/slots.h"
#include "free/input/free_input.h"
#include "free/input/input_hooks.h"
#include "model/free_mode_state.h"
#include "free/render/render_hooks.h"
#include "model/command_state.h"
#include "model/sheet_reset.h"
#include "model/surface_state.h"
#include "model/table_state.h"
#include "platform/cursors.h"
#include "platform/font_substitution.h"
#include "platform/sjis.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "sheets/sheet_window.h"
#include "tables/cell_clipboard.h"
#include "tables/cell_editor.h"
#include "tables/cell_formulas.h"
#include "tables/table_edit.h"
#include "tables/table_format.h"
#include "tables/table_keys.h"
#include "tables/table_merge.h"
#include "tables/table_mouse.h"
#include "tables/table_overlay.h"
#include "tables/table_sizes.h"
#include "tables/table_structure.h"
#include "tables/table_undo.h"
#include "model/font_codes.h"
#include "text/text_hooks.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace app {

namespace {

QPlainTextEdit* Memo(int s) {
  sheets::TActForm* f = sheets::SheetForm(s);
  return f ? f->Memo1 : nullptr;
}

QFont EditorFont(const std::string& face, int points) {
  QFont f(fonts::SubstituteFamily(face));
  f.setPixelSize(std::max(1, points * 96 / 72));
  return f;
}

int VisibleLineCount(QPlainTextEdit* m) {
  // Shift+Enter puts a line separator inside the block: the lines of the
  // text, not its blocks.
  if (m->lineWrapMode() == QPlainTextEdit::NoWrap) return static_cast<int>(m->toPlainText().count(QLatin1Char('\n'))) + 1;
  const qreal width = std::max(1, m->viewport()->width()) - 2 * m->document()->documentMargin();
  int n = 0;
  for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
    QTextLayout layout(b.text(), m->font());
    layout.setTextOption(m->document()->defaultTextOption());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(width);
      ++lines;
    }
    layout.endLayout();
    n += std::max(1, lines);
  }
  return std::max(1, n);
}

void ShowEditor(int s, const tables::EditorBox& b) {
  QPlainTextEdit* m = Memo(s);
  if (!m) return;
  // The editor follows its text (typed keys, and input-method commits that
  // pass no key).
  if (!m->property("korval2Follows").toBool()) {
    m->setProperty("korval2Follows", true);
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [s] { tables::LayOutCellEditor(s); });
  }
  m->setFont(EditorFont(b.face, b.pointSize));
  m->setFrameShape(QFrame::NoFrame);
  m->document()->setDocumentMargin(0);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = m->palette();
  const gdi::ColorRef paper = block::PaperColor();
  pal.setColor(QPalette::Base, QColor(paper & 0xFF, (paper >> 8) & 0xFF, (paper >> 16) & 0xFF));
  m->setPalette(pal);
  m->setLineWrapMode(b.wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  QString text = sjis::ToUnicode(b.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  m->setPlainText(text);
  QTextCursor c = m->textCursor();
  c.setPosition(b.caret < 0 || b.caret > text.size() ? static_cast<int>(text.size()) : b.caret);
  m->setTextCursor(c);
  m->setGeometry(b.left, b.top, std::max(1, b.width), std::max(1, b.height + 2));
  m->show();
  m->raise();
  // A composition running on the window keeps the keyboard there until it
  // is committed (the window hands it on).
  const sheets::TActForm* f = sheets::SheetForm(s);
  if (!f || !f->ComposingHere()) m->setFocus(Qt::OtherFocusReason);
}

void SetCursorShape(int s, int shape) {
  sheets::TActForm* f = sheets::SheetForm(s);
  if (!f) return;
  switch (shape) {
    case 1: f->setCursor(Qt::SplitHCursor); break;
    case 2: f->setCursor(Qt::SplitVCursor); break;
    case 3: f->setCursor(Qt::CrossCursor); break;
    case 26: f->setCursor(plat::SystemCursor(26)); break;
    default: f->unsetCursor(); break;
  }
}

void ShowPopup(int s, int popup, int x, int y, int sizeItems) {
  sheets::TActForm* f = sheets::SheetForm(s);
  if (!f || popup < 1 || popup > 23 || !f->PopupMenu[static_cast<size_t>(popup)]) return;
  if (popup == 22) {
    QAction* width = f->Item(QStringLiteral("N212"));
    QAction* height = f->Item(QStringLiteral("N219"));
    if (sizeItems == 3 || sizeItems == 4) Commands.MultiCopyDialogMode = sizeItems;
    if (width) width->setText(QString::fromUtf8(sizeItems == 4 ? "行の高さ" : "列の幅"));
    if (height) height->setVisible(sizeItems == 30);
  }
  f->PopupAt(f->PopupMenu[static_cast<size_t>(popup)], x, y);
}

// The editor window's font and size boxes (absent until that window is
// built): a mixed reading clears the box, otherwise the first matching item.
void ShowSelectionFont(int code, int size) {
  QWidget* hyo = Windows.HyoEditForm;
  if (!hyo) return;
  if (auto* face = hyo->findChild<QComboBox*>(QStringLiteral("ComboBox3"))) {
    if (code == 999) face->setCurrentIndex(-1);
    else if (const int i = face->findText(sjis::ToUnicode(text::FontNameFromCode(code)), Qt::MatchExactly); i >= 0)
        face->setCurrentIndex(i);
  }
  if (auto* sizes = hyo->findChild<QComboBox*>(QStringLiteral("ComboBox4"))) {
    if (size == 255) sizes->setCurrentIndex(-1);
    else
      for (int i = 0; i < sizes->count(); ++i)
        if (sizes->itemText(i).toInt() == size) {
          sizes->setCurrentIndex(i);
          break;
        }
  }
}

void EnableOthers(bool enabled) {
  if (MainForm()) MainForm()->setEnabled(enabled);
  if (Windows.Form2) Windows.Form2->setEnabled(enabled);
  if (Windows.Form4) Windows.Form4->setEnabled(enabled);
  if (sheets::TActForm* f = sheets::SheetForm(1))
    for (QWidget* p : {static_cast<QWidget*>(f->Panel3), static_cast<QWidget*>(f->Panel4),
                       static_cast<QWidget*>(f->Panel5), static_cast<QWidget*>(f->Panel6),
                       static_cast<QWidget*>(f->Panel7), static_cast<QWidget*>(f->Panel8)})
      if (p) p->setEnabled(enabled);
}

void ShowSizeDialog() {
  TMultiCopyDlg dlg(sheets::SheetForm(sheets::Surfaces.CurrentSurface));
  dlg.exec();
}

void ShowCellsDialog(int mode) {
  Commands.MultiCopyDialogMode = mode;
  TMultiCopyDlg dlg(sheets::SheetForm(sheets::Surfaces.CurrentSurface));
  dlg.exec();
}

}  // namespace

void InstallTableHooks() {
  tables::CellEditorPort.Show = ShowEditor;
  // Heights with the two pixels the editor shows below its lines.
  tables::CellEditorPort.Place = [](int s, int l, int t, int w, int h) {
    if (QPlainTextEdit* m = Memo(s)) m->setGeometry(l, t, std::max(1, w), std::max(1, h + 2));
  };
  tables::CellEditorPort.Geometry = [](int s, int& l, int& t, int& w, int& h) {
    QPlainTextEdit* m = Memo(s);
    if (!m || !m->isVisible()) return false;
    const QRect g = m->geometry();
    l = g.x(), t = g.y(), w = g.width(), h = g.height() - 2;
    return true;
  };
  tables::CellEditorPort.Hide = [](int s) {
    if (QPlainTextEdit* m = Memo(s)) {
      m->hide();
      m->clear();
    }
  };
  tables::CellEditorPort.Text = [](int s) {
    std::string out;
    if (QPlainTextEdit* m = Memo(s)) {
      QString t = m->toPlainText();
      t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      sjis::FromUnicode(t, out);  // characters without a CP932 form are left out
    }
    return out;
  };
  // The lines the editor shows: a wrapping editor counts its wrapped lines.
  tables::CellEditorPort.LineCount = [](int s) {
    QPlainTextEdit* m = Memo(s);
    return m ? VisibleLineCount(m) : 1;
  };
  tables::CellEditorPort.TextWidth = [](int, const std::string& text, const std::string& face, int points) {
    return QFontMetrics(EditorFont(face, points)).horizontalAdvance(sjis::ToUnicode(text));
  };
  tables::CellEditorPort.FocusWindow = [](int s) {
    if (sheets::TActForm* f = sheets::SheetForm(s)) f->setFocus(Qt::OtherFocusReason);
  };
  tables::CellEditorPort.PasteText = [](int s) {
    if (QPlainTextEdit* m = Memo(s); m && m->isVisible()) m->paste();
  };

  tables::Hook.SetTableCursor = SetCursorShape;
  tables::Hook.ShowTablePopup = ShowPopup;
  tables::Hook.EnableOtherWindows = EnableOthers;
  tables::Hook.ShowSelectionFont = ShowSelectionFont;
  tables::Hook.ProcessEvents = [] { QApplication::processEvents(); };
  tables::Hook.MarkModified = [](int s) { sheets::Doc(s).Modified = true; };
  // While a formula is being entered every formula cell is evaluated anew.
  tables::Hook.RecalcCellRefs = [](int c, int r) {
    tables::RecalcCellRefs(c, r, tables::Tables.FormulaEntryActive);
  };
  freeedit::Hooks.PlaceExcelSheet = xlsx::PlaceExcelSheet;
  tables::ZoomSheetAtHook = sheets::ZoomSheetAt;
  tables::Hook.SheetWindowEdges = [](int s, int& width, int& panelTop) {
    const sheets::TActForm* f = sheets::SheetForm(s);
    if (!f || !f->PanelB) return false;
    width = f->width();
    panelTop = f->PanelB->y();
    return true;
  };
  tables::Hook.ScrollSheet = sheets::ScrollSheet;

  sheets::Hook.ShowColumnRowSizeDialog = ShowSizeDialog;
  sheets::Hook.ShowInsertCellsDialog = [](int) { ShowCellsDialog(5); };
  sheets::Hook.ShowDeleteCellsDialog = [](int) { ShowCellsDialog(6); };
  // Once cells are held, the table editor window's paste item and button
  // offer them too, whichever window copied them.
  sheets::Hook.OfferCellPaste = [] {
    if (QWidget* hyo = Windows.HyoEditForm) {
      if (auto* paste = hyo->findChild<QAction*>(QStringLiteral("Paste1"))) paste->setEnabled(true);
      if (auto* button = hyo->findChild<QWidget*>(QStringLiteral("SpeedButton14"))) button->setEnabled(true);
    }
  };
  tables::Hook.SetClipboardText = [](const std::string& cp932) {
    QGuiApplication::clipboard()->setText(sjis::ToUnicode(cp932));
  };
  tables::Hook.ClipboardText = [](std::string& cp932, bool& lost) {
    const QString text = QGuiApplication::clipboard()->text();
    cp932.clear();
    lost = !sjis::FromUnicode(text, cp932);
    return true;
  };

  // The new-table template: selected temporaries copied into the paste
  // buffer, which then follows the mouse in Free Mode until a click drops it.
  tables::Hook.ResetFreeTool = [] { freeinput::ResetFreeTool(); };
  tables::Hook.ClearSelection = [] { freeedit::ClearSelection(sheets::Surfaces.CurrentSurface); };
  tables::Hook.BeginPasteBufferPlacement = [](int s) {
    sheets::Surfaces.CurrentSurface = s;
    freeinput::FreeModeFlag = 1;
    freeedit::Edit.TextCopyFlag = 1;
    freeedit::Edit.FigureImageFolder.clear();
    freeedit::Edit.PasteCount = 0;
    exchange::CopySelection();
    // Its cells have the same size in every window.
    freeedit::PasteBufferTakenFrom(0);
    exchange::BeginPasteBuffer();
  };

  files::Hook.ResetTableEditState = [](int s) {
    tables::ResetTableEditState();
    // A sheet read into one window (a click on its sheet tab) while a table
    // is edited in another takes that edit's selection back to its first
    // cell: the window of the edit is drawn again to show it.
    if (tables::Tables.TableMode == 4 && s != tables::EditingSurface) tables::RepaintTableWindow(tables::EditingSurface);
  };
  sheets::ResetHook.EndTableEdit = [](int s) {
    if (tables::Tables.TableMode != 0 && s == tables::EditingSurface) tables::EndTableEdit(s);
  };
  // Editing a table takes the other windows away until the table editor
  // window's end command gives them back: without that window there would
  // be no way out, so the edit does not start.
  freeinput::InHooks.BeginTableEdit = [](int s, int x, int y) {
    if (!tables::Hook.ShowTableEditor) {
      tables::Tables.TableMode = 0;
      return;
    }
    tables::BeginTableEdit(x, y, s);
  };
  text::Hooks.DrawCellSelection = [](int mode, int s) {
    if (mode == 5 || mode == 1) tables::RepaintTableWindow(s);
  };
  freerender::Hook.RedrawTableWithSelection = tables::RedrawTableWithSelection;
}

}  // namespace app
