#include "app/install/print_install.h"

#include "model/generator_state.h"
#include "generators/ui/ocr_chart_command.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QToolBar>

#include <memory>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/document/file_dialogs.h"
#include "app/document/pdf_export.h"
#include "app/window/main_form.h"
#include "app/settings/setting_switches.h"
#include "app/window/window_places.h"
#include "app/window/window_registry.h"
#include "free/sheet/sheet_repaint.h"
#include "model/surface_state.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "platform/ui/window_roles.h"
#include "free/edit/selection_clear.h"
#include "free/input/free_input.h"
#include "free/render/element_render.h"
#include "free/select/describe.h"
#include "model/element_store.h"
#include "parts/part_hooks.h"
#include "print/job/print_hooks.h"
#include "print/preview_render.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"
#include "sheets/sheet_hooks.h"
#include "print/job/print_sheets.h"
#include "print/job/print_state.h"
#include "print/job/printer_setup.h"
#include "print/ui/figure_library_window.h"
#include "print/figures/figure_library.h"
#include "print/ui/folder_chooser.h"
#include "model/free_edit_state.h"
#include "exchange/dxf/dxf_reader.h"
#include "exchange/import_state.h"
#include "exchange/jww/jww_reader.h"
#include "model/environment.h"
#include "model/app_state.h"
#include "model/free_mode_state.h"
#include "sheets/sheet_controller.h"
#include "print/ui/header_footer_dialog.h"
#include "exchange/metafile_copy.h"
#include "exchange/paste_buffer.h"
#include "exchange/pdf/pdf_settings.h"
#include "exchange/pdf/pdf_sheet.h"
#include "print/ui/print_view.h"
#include "print/view/print_view_state.h"
#include "model/command_state.h"
#include "sheets/sheet_tabs.h"
#include "sheets/sheet_window.h"

#include <vector>
#include <utility>

namespace app {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// The sheet windows hidden around a print or printer dialog, with the
// place each had, so that the user's layout comes back as it was.
std::vector<std::pair<QPointer<QWidget>, ShownPlace>>& HiddenSheets() {
  static std::vector<std::pair<QPointer<QWidget>, ShownPlace>> v;
  return v;
}

void HideSheetWindows(bool hide) {
  auto& hidden = HiddenSheets();
  if (hide) {
    for (int s = 1; s <= 4; ++s)
      if (QWidget* w = SheetWindow(s); w && w->isVisible()) {
        hidden.emplace_back(w, PlaceOf(w));
        w->hide();
      }
    return;
  }
  for (auto& [w, place] : hidden) ShowAtPlace(w, place);
  hidden.clear();
}

// The small progress window of a multi-sheet print: caption "印刷", the
// sheet being printed and a bar.
struct Progress {
  QPointer<QDialog> window;  // goes with the main window
  QPointer<QLabel> label;
  QPointer<QProgressBar> bar;
};
Progress& TheProgress() {
  static Progress p;
  return p;
}

void ShowProgress(bool on) {
  Progress& p = TheProgress();
  if (!on) {
    if (p.window) p.window->hide();
    return;
  }
  if (!p.window) {
    p.window = new QDialog(MainForm(), Qt::Tool);
    p.window->setObjectName(QStringLiteral("PrintProgress"));
    p.window->setWindowTitle(Utf("印刷"));
    p.window->setGeometry(250, 180, 362, 170);
    auto* lay = new QVBoxLayout(p.window);
    p.label = new QLabel(p.window);
    p.label->setObjectName(QStringLiteral("Label1"));
    p.bar = new QProgressBar(p.window);
    p.bar->setObjectName(QStringLiteral("ProgressBar1"));
    lay->addWidget(p.label);
    lay->addWidget(p.bar);
  }
  p.bar->setValue(0);
  p.label->clear();
  p.window->show();
}

void UpdateProgress(int max, int position, const std::string& tab) {
  Progress& p = TheProgress();
  if (!p.window) return;
  p.bar->setMaximum(std::max(1, max));
  p.bar->setValue(std::min(position, std::max(1, max)));
  p.label->setText(Utf("現在\n") + sjis::ToUnicode(tab) + Utf("\nを印刷中です"));
  // Pending messages run once per sheet so the window shows the sheet; a
  // second print cannot start meanwhile (the job is marked running).
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The file a print goes into, from the name the user typed: it gets its
// ".pdf" as every PDF the program writes does, and an existing file of
// that name is overwritten only when the user agrees (asked here unless
// the dialog asked already about this very name). Empty: not printed.
QString PrintFileName(const QString& typed, bool dialogAsked) {
  const QString path = PdfNameWithExtension(typed, true);
  if ((!dialogAsked || path != typed) && QFileInfo::exists(path) &&
      plat::MessageBox(Utf("同名のファイルが存在します\r\n上書き保存してよろしいですか？"), plat::MbButtons::OkCancel,
                       plat::MbIcon::Warning) != plat::MbAnswer::Ok)
    return {};
  return path;
}

// The print dialog offers what is printed as "all" or "selection" only:
// the program prints whole sheets. Qt's dialog shows a page range to a
// system printer even when told not to (for the print server to choose the
// pages, which it never does for a run into a file), so the range's
// buttons and boxes are taken away each time the dialog or its printer
// shows them again.
class SheetPrintDialog final : public QPrintDialog {
 public:
  SheetPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
    setOption(QAbstractPrintDialog::PrintSelection, true);
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (auto* printers = findChild<QComboBox*>(QStringLiteral("printers")))
      connect(printers, &QComboBox::currentIndexChanged, this, [this] { HidePageRange(); }, Qt::QueuedConnection);
  }
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (visible) HidePageRange();
  }

 private:
  void HidePageRange() {
    QWidget* range = findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (!range) return;
    for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
      if (QWidget* w = range->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
    // The label between the two page boxes.
    if (QWidget* to = range->findChild<QWidget*>(QStringLiteral("to")))
      for (QLabel* l : range->findChildren<QLabel*>())
        if (l->buddy() == to || l->parentWidget() == to->parentWidget()) l->hide();
  }
};

printjob::PrintDialogResult RunPrintDialog(plat::PrintJob& job, bool preselectSelection) {
  printjob::PrintDialogResult r;
  SheetPrintDialog dlg(job.Printer(), MainForm());
  dlg.setWindowTitle(Utf("印刷"));
  dlg.setPrintRange(preselectSelection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
  r.accepted = dlg.exec() == QDialog::Accepted;
  r.selection = dlg.printRange() == QAbstractPrintDialog::Selection;
  QPrinter* p = job.Printer();
  if (r.accepted && p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty()) {
    // The dialog asked about overwriting the name as typed.
    const QString file = PrintFileName(p->outputFileName(), true);
    if (file.isEmpty()) r.accepted = false;
    else job.SetOutputFile(file);
  }
  return r;
}

// The program's save dialog (it leaves the overwrite question to us).
QString AskPdfFile() {
  files::FileDialogRequest req;
  req.save = true;
  req.title = Utf("印刷結果を保存するPDFファイル");
  req.filter = Utf("PDFファイル(*.pdf)|*.pdf");
  const files::FileDialogResult r = files::RunFileDialog(req);
  if (!r.accepted || r.files.isEmpty() || r.files.front().isEmpty()) return {};
  return PrintFileName(r.files.front(), false);
}

// The figure library's links: the Free Mode tool, the grid snap, and the
// paste a loaded figure is handed to (the copy of the selection into the
// paste buffer comes with the clipboard commands).
void InstallFigureLibraryHooks() {
  printui::LibraryHooks.ResetFreeTool = [] {
    freeinput::ResetFreeTool();
  };
  printui::LibraryHooks.SetGridSnap = [](bool on) { SelectSnapMode(on ? 1 : 0); };
  printui::LibraryHooks.AlignViewToBlocks = [] {
    const int s = sheets::CurrentSurface();
    if (!sheets::ValidSurface(s)) return;
    sheets::AlignViewToBlocks(s);
    RepaintSurface(s);
  };
  // JWS and DXF figures through the drawing readers: quiet (a thumbnail is
  // drawn on every showing), texts from 3500, no store or repaint after.
  auto importRead = [](int s, printfig::FigureExtent& e, const std::function<int(int)>& read) {
    exchange::ImportState& imp = exchange::Import;
    const exchange::ImportState saved = imp;
    const int current = sheets::CurrentSurface();
    imp.NextTextSlot = 3500;
    imp.SkipFinalRepaint = true;
    imp.FigureExtents = {e.minX, e.minY, e.maxX, e.maxY};
    sheets::CurrentSurface() = s;
    const int next = read(s);
    e = {imp.FigureExtents[0], imp.FigureExtents[1], imp.FigureExtents[2], imp.FigureExtents[3]};
    imp = saved;
    sheets::CurrentSurface() = current;
    return next;
  };
  printfig::Import.ReadJws = [importRead](const QString& path, int s, int first, printfig::FigureExtent& e) {
    if (!jww::ReadJwsHeader(path)) return -1;
    return importRead(s, e, [&](int) {
      const int next = jww::ReadJwwObjects(path, first, 1, 0);
      return jww::LastJwwRead.readError || jww::LastJwwRead.truncated ? -1 : next;
    });
  };
  printfig::Import.ReadDxf = [importRead](const QString& path, int s, int first, printfig::FigureExtent& e) {
    QFile f(path);
    if (!textfile::OpenForReading(f)) return -1;
    const QByteArray bytes = f.readAll();
    return importRead(s, e, [&](int surface) {
      dxf::DxfReadOptions o;
      o.utf8 = Environment.KA[4] != 0;
      o.blockCapacity = App.DxfBlockCapacity;
      o.entityCapacity = App.DxfEntityCapacity;
      const dxf::DxfReadResult r =
          dxf::DxfReadBuffer(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), surface, first, 1, o);
      return r.readError ? -1 : freedata::FreeDataStore.ElementCount[static_cast<size_t>(surface)];
    });
  };
  // The figure's rows go into the paste buffer through the clipboard
  // commands' copy; images stay numbers in the figure's folder.
  printfig::Paste.CopySelectionToPaste = [](int s) {
    freeedit::EditState& ed = freeedit::Edit;
    ed.TextCopyFlag = 0;
    ed.PasteCount = 0;
    sheets::CurrentSurface() = s;
    exchange::SelectionToMetafile(0);
    if (ed.PasteCount > 0) return true;
    ed.TextCopyFlag = 1;
    return false;
  };
  printfig::Paste.ArmFigurePaste = [](int s, const printfig::FigureExtent& e, int corner, bool group,
                                      const QString& folder) {
    freeedit::EditState& ed = freeedit::Edit;
    ed.FigureImageFolder.clear();
    sjis::FromUnicode(folder, ed.FigureImageFolder);
    ed.GroupFigureOnDrop = group ? 1 : 0;
    sheets::CurrentSurface() = s;
    freeinput::FreeModeFlag = 1;
    freeinput::FreeModeState& f = freeinput::Free;
    exchange::BeginPasteBuffer();
    // The mouse holds the figure at the chosen corner of its extent (the
    // paste's own start holds the top left).
    if (corner != 0) {
      f.MoveVector.FromX = corner == 1 || corner == 3 ? e.maxX : e.minX;
      f.MoveVector.FromY = corner >= 2 ? e.maxY : e.minY;
    }
  };
}

}  // namespace

void InstallPrintHooks() {
  // The chart panel's first button confirms a pending print range; any
  // other use of the button goes to the handler installed before.
  sheets::Hook.HandleOcrPanelButton = [previous = sheets::Hook.HandleOcrPanelButton](int s) {
    if (Commands.PrintRangeEdit) {
      EndPrintRangeSetting(s);
    } else if (previous) {
      previous(s);
    }
  };
  // The PDF export writes the sheet's elements through the converter.
  pdf::InstallPdfSheetConverter();
  // The per-sheet PDF export asks the folder chooser where the files go.
  pdf::ChooseExportFolder = [](int, QString& folder) {
    const QString chosen = printui::ChooseExportFolder(QStringLiteral("PDF"), MainForm());
    if (chosen.isEmpty()) return false;
    folder = chosen;
    return true;
  };
  InstallFigureLibraryHooks();
  printjob::PrintHooks& h = printjob::Hook;
  // The element renderers of the printer and the print view.
  h.DrawFreeElementPrinter = printrender::DrawFreeElementPrinter;
  h.DrawRulersPrinter = printrender::DrawRulersPrinter;
  h.SetPrinterDpi = printrender::SetPrinterDpi;
  parts::Hook.SetPrinterPenWidth = printrender::SetPrinterPenWidth;
  h.DrawFreeElementPreview = printrender::DrawFreeElementPreview;
  h.DrawRulersPreview = printrender::DrawRulersPreview;
  h.StoreSheet = [](int w, int index) { return sheets::StoreSheet(w, index); };
  h.LoadSheet = [](int w, int index) { return sheets::LoadSheet(w, index, true); };
  // One print of every sheet runs at a time.
  static std::unique_ptr<sheets::OutputPass> pass;
  h.BeginSheetPass = [](int w) {
    pass.reset();
    pass = std::make_unique<sheets::OutputPass>(w);
  };
  h.LoadSheetBack = [](int w, int index) {
    const bool loaded = pass ? pass->LoadBack(index) : sheets::LoadSheet(w, index, true);
    pass.reset();
    return loaded;
  };
  h.SelectTab = [](int w, int index) {
    if (sheets::TActForm* f = SheetWindow(w); f && f->TabControl1) f->TabControl1->SetTabIndex(index);
  };
  h.PrintTabChosen = [](int w, int index) { return sheets::PrintTabChosen(w, index); };
  h.RepaintSheet = [](int s) { RepaintSurface(s); };
  h.PrintDialog = RunPrintDialog;
  h.AskPdfFile = AskPdfFile;
  h.HideSheetWindows = HideSheetWindows;
  h.ShowProgress = ShowProgress;
  h.UpdateProgress = UpdateProgress;
  h.EnableContinuousPrint = [](bool on) {
    if (MainForm())
      if (QAction* a = MainForm()->Item(QStringLiteral("K10"))) a->setEnabled(on);
  };
}

void FigureRegisterClick() { printui::FigureRegisterClick(); }
void FigureLoadClick() { printui::FigureLoadClick(); }

void PrinterItemClick() {
  const int s = sheets::CurrentSurface();
  plat::PrintJob job;
  job.Configure(printjob::JobSettingsOf(s));
  HideSheetWindows(true);
  if (!job.IsFake()) {
    QPageSetupDialog dlg(job.Printer(), MainForm());
    dlg.setWindowTitle(Utf("プリンタ・用紙の設定"));
    dlg.exec();
  }
  HideSheetWindows(false);
  if (sheets::ValidSurface(s)) {
    printjob::StoreJobSettings(s, job.Settings());
    printjob::MeasurePrinter(job.DpiX(), job.DpiY());
    sheets::Doc(s).PageWidth = job.PageWidth();
    sheets::Doc(s).PageHeight = job.PageHeight();
  } else {
    printjob::MeasurePrinter(job.DpiX(), job.DpiY());
  }
  const int saved = sheets::CurrentSurface();
  for (int w = 1; w <= 4; ++w)
    if (sheets::Doc(w).FileOpen) {
      sheets::CurrentSurface() = w;
      RepaintSurface(w);
    }
  sheets::CurrentSurface() = saved;
}

}  // namespace app

namespace app {
namespace {

bool IsInteger(const QString& t) {
  bool ok = false;
  t.trimmed().toLongLong(&ok);
  return ok;
}

void ApplyRatio(QLineEdit* edit) {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  std::string text;
  sjis::FromUnicode(edit->text(), text);
  const int v = printjob::ChangePrintRatio(s, text);
  if (edit->text() != QString::number(v)) {
    const QSignalBlocker b(edit);
    edit->setText(QString::number(v));
  }
}

}  // namespace

QWidget* BuildPrintRatioUpDown(QWidget* parent, QLineEdit* edit) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("PrnRateUpDown1"));
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (int step : {1, -1}) {
    auto* b = new QToolButton(box);
    b->setObjectName(step > 0 ? QStringLiteral("PrnRateUp") : QStringLiteral("PrnRateDown"));
    b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    b->setFixedSize(16, 10);
    b->setAutoRepeat(true);
    lay->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, edit, [edit, step] {
      const int s = sheets::CurrentSurface();
      if (!sheets::ValidSurface(s)) return;
      std::string text;
      sjis::FromUnicode(edit->text(), text);
      // The up-down starts from the ratio the box holds.
      const int from = IsInteger(edit->text()) ? printjob::RatioOfText(text) : sheets::Doc(s).PrintRatio;
      edit->setText(QString::number(printjob::StepPrintRatio(from, step)));
      ApplyRatio(edit);
      sheets::Doc(s).Modified = true;
    });
  }
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const int s = sheets::CurrentSurface();
    if (sheets::ValidSurface(s)) sheets::Doc(s).Modified = true;
    if (IsInteger(t)) ApplyRatio(edit);
  });
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { ApplyRatio(edit); });
  return box;
}

}  // namespace app

namespace app {

void PrintPreviewClick(bool toolbar) {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s) || !sheets::Doc(s).FileOpen) return;
  printui::TPrnViewForm* view = printui::PrintView();
  Windows.PrnViewForm = view;
  if (toolbar) {
    // The printer's own settings become the window's, as the set-up command does.
    plat::PrintJob job;
    job.Configure(printjob::JobSettingsOf(s));
    printjob::StoreJobSettings(s, job.Settings());
    printjob::MeasurePrinter(job.DpiX(), job.DpiY());
    sheets::Doc(s).PageWidth = job.PageWidth();
    sheets::Doc(s).PageHeight = job.PageHeight();
    if (view->isVisible()) view->close();
  }
  printview::PrintViewState& v = printview::View;
  v.Again = v.PrintNow = false;
  v.ZoomState = 0;
  v.OverviewActive = false;
  Commands.PrintViewMode = 0;
  if (sheets::Doc(s).PageWidth <= 0) {
    plat::PrintJob job;
    job.Configure(printjob::JobSettingsOf(s));
    sheets::Doc(s).PageWidth = job.PageWidth();
    sheets::Doc(s).PageHeight = job.PageHeight();
  }
  printui::ShowPrintViewLoop();
  sheets::CurrentSurface() = s;
  if (v.PrintNow) {
    v.PrintNow = false;
    printjob::PrintToolButtonClick();
  }
  if (toolbar) FocusActiveSheet();
}

void LayerOverviewClick(bool freeMode) {
  bool any = false;
  for (int w = 1; w <= 4; ++w) any = any || sheets::Doc(w).FileOpen;
  if (!any) return;
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  printview::PrintViewState& v = printview::View;
  const double keptFactor = v.PreviewFactor;
  plat::PrintJob job;
  job.Configure(printjob::JobSettingsOf(s));
  printjob::StoreJobSettings(s, job.Settings());
  printjob::MeasurePrinter(job.DpiX(), job.DpiY());
  sheets::Doc(s).PageWidth = job.PageWidth();
  sheets::Doc(s).PageHeight = job.PageHeight();
  Commands.PrintViewMode = 1;
  Windows.PrnViewForm = printui::PrintView();
  v.OverviewActive = true;
  v.FreeModeLayers = freeMode;
  v.PanelCount = freeMode ? 16 : 4;
  v.Page = freeMode ? -1 : 0;
  v.Group = 1;
  v.Again = false;
  v.ZoomState = 1;  // the overview computes its own factor
  printui::ShowPrintViewLoop();
  v.OverviewActive = false;
  v.ZoomState = 0;
  v.PreviewFactor = keptFactor;
  Commands.PrintViewMode = 0;
  sheets::CurrentSurface() = s;
  FocusActiveSheet();
}

void HeaderFooterEditorClick() {
  printui::TPasswordDlg* d = printui::HeaderFooterEditor();
  Windows.PasswordDlg = d;
  d->exec();
}

}  // namespace app

namespace app {
namespace {

// The windows the print-range setting disables, enabled again when it ends.
void EnableAroundSheet(int w, bool on) {
  if (sheets::TActForm* f = SheetWindow(1)) {
    if (f->Panel3) f->Panel3->setEnabled(on);
    if (f->Panel5) f->Panel5->setEnabled(on);
  }
  if (MainForm())
    for (QToolBar* t : MainForm()->findChildren<QToolBar*>()) t->setEnabled(on);
  for (QWidget* x : {static_cast<QWidget*>(Windows.Form2), static_cast<QWidget*>(Windows.Form4), static_cast<QWidget*>(Windows.Layer)})
    if (x) x->setEnabled(on);
  for (int s = 1; s <= 4; ++s)
    if (sheets::TActForm* f = SheetWindow(s)) {
      if (s == w) {
        if (f->PanelB) f->PanelB->setEnabled(on);
      } else {
        f->setEnabled(on);
      }
    }
}

}  // namespace

void EndPrintRangeSetting(int w) {
  if (!Commands.PrintRangeEdit) return;
  Commands.PrintRangeEdit = 0;
  if (sheets::TActForm* f = SheetWindow(w))
    if (f->Panel9) {
      f->Panel9->hide();
      // Back inside the sheet window, where the chart's button lives.
      plat::SetModePanel(f->Panel9, {});
      if (f->Panel9->isWindow()) f->Panel9->setWindowFlags(Qt::Widget);
    }
  EnableAroundSheet(w, true);
  for (int s = 1; s <= 4; ++s)
    if (sheets::TActForm* f = SheetWindow(s))
      if (f->StatusBar1)
        if (auto* l = f->StatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel0"))) l->clear();
  if (sheets::ValidSurface(w) && freedata::FreeDataStore.Allocated()) {
    freedata::FreeDataStore.At(w, 0).State = 0;
    MainForm()->PrnRateEdit1->setText(QString::number(sheets::Doc(w).PrintRatio));
    RepaintSurface(w);
  }
  // A sheet whose chart table was confirmed gets its re-edit button back.
  if (sheets::ValidSurface(w) && generators::Chart(w).OcrTableConfirmed) generators::ShowOcrPanel(w, 0);
}

void PareaClick() {
  const int w = sheets::CurrentSurface();
  if (!sheets::ValidSurface(w) || !sheets::Doc(w).FileOpen || !freedata::FreeDataStore.Allocated()) return;
  Commands.PrintRangeEdit = 1;
  freeedit::ClearSelection(w);
  freedata::FreeDataStore.At(w, 0).State = 1;
  // The sheet's chart panel in its print-range row confirms the range.
  generators::ShowOcrPanel(w, 1);
  freeinput::ResetFreeTool();
  if (sheets::Hook.PressPaletteButton) sheets::Hook.PressPaletteButton("IndicateButton");
  EnableAroundSheet(w, false);
  // The range stays selected while it is set: the repaints draw it with its
  // handle marks, which the hit test offers to the drags.
  freerender::DrawFreeElement(w, 0, 10, 1);
  freeselect::DescribeElement(0, w);
  RepaintSurface(w);
}

}  // namespace app
