#include "platform/printer_info.h"

#include "platform/printer_description.h"

#include "platform/sjis.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <optional>

namespace plat {
namespace {

// Windows paper numbers of the sizes Qt knows.
struct PaperMap {
  int number;
  QPageSize::PageSizeId id;
  const char* name;
};
const PaperMap kPaperMap[] = {
    {1, QPageSize::Letter, "レター"},
    {5, QPageSize::Legal, "リーガル"},
    {7, QPageSize::Executive, "エグゼクティブ"},
    {8, QPageSize::A3, "A3"},
    {9, QPageSize::A4, "A4"},
    {11, QPageSize::A5, "A5"},
    {12, QPageSize::JisB4, "B4 (JIS)"},
    {13, QPageSize::JisB5, "B5 (JIS)"},
    {66, QPageSize::A2, "A2"},
    {70, QPageSize::A6, "A6"},
    {88, QPageSize::JisB6, "B6 (JIS)"},
    {43, QPageSize::Postcard, "はがき"},
};

bool& ForceVirtual() {
  static bool v = false;
  return v;
}

std::optional<PrinterDescription>& Fake() {
  static std::optional<PrinterDescription> d;
  return d;
}

std::optional<PrinterDescription>& Cached() {
  static std::optional<PrinterDescription> d;
  return d;
}

PaperInfo Describe(const PaperMap& m) {
  const QSizeF mm = QPageSize(m.id).size(QPageSize::Millimeter);
  return {m.number, sjis::FromUtf8(m.name), static_cast<int>(mm.width() * 10 + 0.5),
          static_cast<int>(mm.height() * 10 + 0.5)};
}

int MmToPixels(int tenthMm, int dpi) { return static_cast<int>(static_cast<long long>(tenthMm) * dpi / 254); }

PrinterDescription Virtual() {
  PrinterDescription d;
  d.isVirtual = true;
  d.dpiX = d.dpiY = 600;
  d.papers = KnownPapers();
  const PaperInfo* a4 = FindPaper(9);
  d.pageWidth = MmToPixels(a4->widthTenthMm, d.dpiX);
  d.pageHeight = MmToPixels(a4->heightTenthMm, d.dpiY);
  return d;
}

PrinterDescription Read() {
  if (Fake()) return *Fake();
  if (ForceVirtual()) return Virtual();
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return Virtual();
  return DescribePrinter(info.printerName(), info.supportedResolutions(), info.supportedPageSizes(),
                         info.defaultPageSize());
}

}  // namespace

PrinterDescription DescribePrinter(const QString& name, const QList<int>& resolutions,
                                   const QList<QPageSize>& pageSizes, const QPageSize& defaultPageSize) {
  PrinterDescription d;
  d.name = name;
  int dpi = 600;
  if (!resolutions.isEmpty()) dpi = resolutions.constLast();
  d.dpiX = d.dpiY = dpi;
  for (const QPageSize& ps : pageSizes)
    for (const PaperMap& m : kPaperMap)
      if (ps.id() == m.id) d.papers.push_back(Describe(m));
  if (d.papers.empty()) d.papers = KnownPapers();
  // A4 at this printer's resolution; not through PageSizeFor, which asks
  // the default printer being described here.
  const PaperInfo* a4 = FindPaper(9);
  d.pageWidth = MmToPixels(a4->widthTenthMm, dpi);
  d.pageHeight = MmToPixels(a4->heightTenthMm, dpi);
  const QSizeF mm = defaultPageSize.size(QPageSize::Millimeter);
  if (mm.width() > 0) {
    d.pageWidth = MmToPixels(static_cast<int>(mm.width() * 10), dpi);
    d.pageHeight = MmToPixels(static_cast<int>(mm.height() * 10), dpi);
  }
  return d;
}

const std::vector<PaperInfo>& KnownPapers() {
  static const std::vector<PaperInfo> papers = [] {
    std::vector<PaperInfo> v;
    for (const PaperMap& m : kPaperMap) v.push_back(Describe(m));
    return v;
  }();
  return papers;
}

const PaperInfo* FindPaper(int number) {
  for (const PaperInfo& p : KnownPapers())
    if (p.number == number) return &p;
  return nullptr;
}

const PrinterDescription& DefaultPrinter() {
  if (!Cached()) Cached() = Read();
  return *Cached();
}

void RefreshPrinters() { Cached().reset(); }

void UseVirtualPrinter(bool on) {
  ForceVirtual() = on;
  RefreshPrinters();
}

void UseFakePrinter(const PrinterDescription& printer) {
  if (printer.name.isEmpty()) Fake().reset();
  else Fake() = printer;
  RefreshPrinters();
}

std::vector<int> GetPaperNumbers() {
  std::vector<int> v;
  for (const PaperInfo& p : DefaultPrinter().papers) v.push_back(p.number);
  return v;
}

std::vector<std::string> GetPaperNames() {
  std::vector<std::string> v;
  for (const PaperInfo& p : DefaultPrinter().papers) {
    std::string n = p.name.substr(0, 63);
    n.resize(64, '\0');
    v.push_back(std::move(n));
  }
  return v;
}

std::vector<PaperSize> GetPaperSizes() {
  std::vector<PaperSize> v;
  for (const PaperInfo& p : DefaultPrinter().papers) v.push_back({p.widthTenthMm, p.heightTenthMm});
  return v;
}

bool FakePrinterActive() { return Fake().has_value(); }

void PageSizeFor(int paperNumber, int orientation, int& width, int& height) {
  const PrinterDescription& d = DefaultPrinter();
  const PaperInfo* p = FindPaper(paperNumber);
  if (!p) p = FindPaper(9);
  width = MmToPixels(p->widthTenthMm, d.dpiX);
  height = MmToPixels(p->heightTenthMm, d.dpiY);
  if (orientation == 2) std::swap(width, height);
}

}  // namespace plat
