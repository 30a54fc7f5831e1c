#include "platform/print_job.h"

#include "platform/canvas.h"
#include "platform/printer_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace plat {
namespace {

std::vector<QImage>& FakePages() {
  static std::vector<QImage> pages;
  return pages;
}

// The paper of the program's paper list, which the sheet's page is
// measured for: the job's page is that size (A4 for a number not listed).
QPageSize PageSizeOf(int paperNumber) {
  const PaperInfo* p = FindPaper(paperNumber);
  if (!p) p = FindPaper(9);
  return QPageSize(QSizeF(p->widthTenthMm / 10.0, p->heightTenthMm / 10.0), QPageSize::Millimeter, QString(),
                   QPageSize::FuzzyMatch);
}

// The printer whose name is `name`, or else the first one whose name begins
// with it (sheets keep only the first 31 bytes of a long queue name).
QString ResolvePrinter(const QString& name) {
  if (name.isEmpty()) return {};
  const QStringList names = QPrinterInfo::availablePrinterNames();
  if (names.contains(name)) return name;
  for (const QString& n : names)
    if (n.startsWith(name)) return n;
  return {};
}

}  // namespace

struct PrintJob::Impl {
  JobSettings settings;
  bool fake = false;
  bool virtualPrinter = false;
  PrinterDescription fakeDesc;
  std::unique_ptr<QPrinter> printer;
  QString outputFile;
  QString partFile;  // the file is written here and renamed when the run finishes
  std::unique_ptr<gdi::PrinterCanvas> canvas;
  QImage fakePage;
  bool docOpen = false;
  bool fileStarted = false;
  int docs = 0;

  bool ToFile() const { return !outputFile.isEmpty(); }
  // The program's own printer: no printer installed, or the run goes into
  // a file. It prints inside the same margins as the PDF export.
  bool OwnPrinter() const { return !fake && (virtualPrinter || ToFile()); }
  // The fake printer's page image is its printable page.
  void FakePageSize(int& w, int& h) const {
    const PagePlacement g = PlacementOn(fakeDesc, settings.paperNumber, settings.orientation);
    w = g.width;
    h = g.height;
  }
  // The printable area: painting starts at its corner, as on every printer.
  void OwnPrinterLayout() {
    printer->setFullPage(false);
    const double m = kPageMarginPoints;
    printer->setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
  }
  // The settings' paper and orientation on the printer.
  void ApplyPaper() {
    printer->setPageSize(PageSizeOf(settings.paperNumber));
    printer->setPageOrientation(settings.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (OwnPrinter()) OwnPrinterLayout();
  }
};

PrintJob::PrintJob() : d_(std::make_unique<Impl>()) {
  const PrinterDescription& def = DefaultPrinter();
  d_->fake = FakePrinterActive();
  d_->virtualPrinter = def.isVirtual && !d_->fake;
  if (d_->fake) d_->fakeDesc = def;
  d_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (d_->virtualPrinter || d_->fake) {
    d_->printer->setOutputFormat(QPrinter::PdfFormat);
    d_->printer->setResolution(600);
  }
  if (!d_->fake && !d_->virtualPrinter && !def.name.isEmpty()) d_->printer->setPrinterName(def.name);
  d_->settings.printerName = d_->printer->printerName();
}

PrintJob::~PrintJob() {
  if (d_->docOpen) Abort();
  Finish();
}

void PrintJob::Configure(const JobSettings& s) {
  d_->settings = s;
  if (d_->fake) {
    d_->settings.printerName = d_->fakeDesc.name;
    return;
  }
  QPrinter& p = *d_->printer;
  if (!d_->virtualPrinter && !d_->ToFile()) {
    const QString name = ResolvePrinter(s.printerName);
    if (!name.isEmpty()) p.setPrinterName(name);
  }
  d_->ApplyPaper();
  p.setColorMode(s.colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
}

JobSettings PrintJob::Settings() const {
  if (d_->fake) return d_->settings;
  JobSettings s = d_->settings;
  const QPrinter& p = *d_->printer;
  s.printerName = (d_->virtualPrinter || p.outputFormat() == QPrinter::PdfFormat) ? QString() : p.printerName();
  const int id = p.pageLayout().pageSize().windowsId();
  if (id > 0) s.paperNumber = id;
  s.orientation = p.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  s.colorMode = p.colorMode() == QPrinter::GrayScale ? 1 : 2;
  s.copies = p.copyCount();
  s.collate = p.collateCopies();
  return s;
}

void PrintJob::ResetCopies() {
  d_->settings.copies = 1;
  if (!d_->fake) d_->printer->setCopyCount(1);
}

void PrintJob::SetPaper(int paperNumber, int orientation) {
  d_->settings.paperNumber = paperNumber;
  d_->settings.orientation = orientation == 2 ? 2 : 1;
  // Before the painter begins, or right before the next page: the paged
  // device gives the new layout to the page it starts.
  if (!d_->fake) d_->ApplyPaper();
}

void PrintJob::SetOutputFile(const QString& pdfPath) {
  d_->outputFile = pdfPath;
  if (d_->fake) return;
  QPrinter& p = *d_->printer;
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setResolution(600);
  d_->OwnPrinterLayout();
}

QString PrintJob::OutputFile() const { return d_->outputFile; }
bool PrintJob::PrintsToFile() const { return d_->ToFile() || (d_->virtualPrinter && !d_->fake); }
bool PrintJob::IsFake() const { return d_->fake; }

int PrintJob::DpiX() const {
  if (d_->fake) return d_->fakeDesc.dpiX;
  return d_->printer->logicalDpiX();
}
int PrintJob::DpiY() const {
  if (d_->fake) return d_->fakeDesc.dpiY;
  return d_->printer->logicalDpiY();
}

int PrintJob::PageWidth() const {
  if (d_->fake) {
    int w = 0, h = 0;
    d_->FakePageSize(w, h);
    return w;
  }
  if (d_->OwnPrinter()) {
    const JobSettings now = Settings();  // a dialog may have changed the paper
    return PlacementOn(VirtualPrinter(), now.paperNumber, now.orientation).width;
  }
  return d_->printer->width();
}
int PrintJob::PageHeight() const {
  if (d_->fake) {
    int w = 0, h = 0;
    d_->FakePageSize(w, h);
    return h;
  }
  if (d_->OwnPrinter()) {
    const JobSettings now = Settings();  // a dialog may have changed the paper
    return PlacementOn(VirtualPrinter(), now.paperNumber, now.orientation).height;
  }
  return d_->printer->height();
}

bool PrintJob::BeginDoc() {
  if (d_->docOpen) return false;
  if (d_->fake) {
    int w = 0, h = 0;
    d_->FakePageSize(w, h);
    d_->fakePage = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    d_->fakePage.fill(Qt::white);
    d_->fakePage.setDotsPerMeterX(static_cast<int>(d_->fakeDesc.dpiX / 0.0254 + 0.5));
    d_->fakePage.setDotsPerMeterY(static_cast<int>(d_->fakeDesc.dpiY / 0.0254 + 0.5));
    d_->canvas = std::make_unique<gdi::PrinterCanvas>(&d_->fakePage);
    d_->docOpen = d_->canvas->Active();
    return d_->docOpen;
  }
  QPrinter& p = *d_->printer;
  if (d_->ToFile()) {
    if (d_->fileStarted && d_->canvas) {
      d_->docOpen = d_->canvas->NewPage();
      return d_->docOpen;
    }
    d_->partFile = d_->outputFile + QStringLiteral(".part");
    QFile::remove(d_->partFile);
    p.setOutputFileName(d_->partFile);
    d_->canvas = std::make_unique<gdi::PrinterCanvas>(&p);
    if (!d_->canvas->Active()) {
      d_->canvas.reset();
      QFile::remove(d_->partFile);
      return false;
    }
    d_->fileStarted = true;
    d_->docOpen = true;
    return true;
  }
  if (d_->virtualPrinter) return false;  // nowhere to print without a file
  d_->canvas = std::make_unique<gdi::PrinterCanvas>(&p);
  d_->docOpen = d_->canvas->Active();
  if (!d_->docOpen) d_->canvas.reset();
  return d_->docOpen;
}

gdi::Canvas* PrintJob::Canvas() { return d_->docOpen ? d_->canvas.get() : nullptr; }

bool PrintJob::EndDoc() {
  if (!d_->docOpen) return false;
  d_->docOpen = false;
  ++d_->docs;
  if (d_->fake) {
    d_->canvas->End();
    d_->canvas.reset();
    FakePages().push_back(d_->fakePage);
    d_->fakePage = QImage();
    return true;
  }
  if (d_->ToFile()) return true;  // the file stays open for the next document
  d_->canvas->End();
  d_->canvas.reset();
  return true;
}

void PrintJob::Abort() {
  const bool wasOpen = d_->docOpen;
  d_->docOpen = false;
  if (d_->fake) {
    d_->canvas.reset();
    d_->fakePage = QImage();
    return;
  }
  if (d_->ToFile()) {
    // An aborted run leaves no file behind: the pages so far are dropped.
    if (d_->canvas) d_->canvas->End();
    d_->canvas.reset();
    if (!d_->partFile.isEmpty()) QFile::remove(d_->partFile);
    d_->fileStarted = false;
    d_->partFile.clear();
    d_->outputFile.clear();
    return;
  }
  if (wasOpen) d_->printer->abort();
  d_->canvas.reset();
}

bool PrintJob::Finish() {
  if (d_->docOpen) EndDoc();
  if (!d_->ToFile() || !d_->fileStarted) return true;
  if (d_->canvas) d_->canvas->End();
  d_->canvas.reset();
  d_->fileStarted = false;
  bool ok = QFileInfo(d_->partFile).size() > 0;
  if (ok) {
    QFile::remove(d_->outputFile);
    ok = QFile::rename(d_->partFile, d_->outputFile);
  }
  if (!ok) QFile::remove(d_->partFile);
  d_->partFile.clear();
  return ok;
}

int PrintJob::DocumentsPrinted() const { return d_->docs; }

QPrinter* PrintJob::Printer() { return d_->printer.get(); }

const std::vector<QImage>& FakePrintedPages() { return FakePages(); }
void ClearFakePrintedPages() { FakePages().clear(); }

std::vector<QString> InstalledPrinters() {
  std::vector<QString> v;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) v.push_back(n);
  return v;
}

}  // namespace plat
