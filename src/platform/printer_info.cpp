/*
 * Keeps one description of the current printer, with its papers, resolution, margins and printable
 * size, and answers the paper and page queries from it. The first query reads the description into
 * a static, where it stays until a refresh or a change of the fake or virtual setting drops it.
 * Paper sizes are held in tenths of a millimetre and become pixels only once a resolution is
 * known.
 */
#include "platform/printer_info.h"

#include "platform/printer_description.h"

#include "platform/sjis.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include <optional>

namespace plat {
namespace {

// Windows paper numbers of the sizes Qt knows.
struct PaperMap {
  int number;
  QPageSize::PageSizeId id;
  const char* name;
};
// The row numbered 9 must stay: DescribePrinter and PlacementOn use its entry without a null
// check.
const PaperMap kPaperMap[] = {
    {1, QPageSize::Letter, "レター"},
    {5, QPageSize::Legal, "リーガル"},
    // Windows' paper 7 is the 7 1/4 x 10 1/2 inch executive, as Qt takes
    // that number (its "Executive" is 7 1/2 x 10 inches).
    {7, QPageSize::ExecutiveStandard, "エグゼクティブ"},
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

// Adding 0.5 rounds to the nearest tenth, so a width of 215.9 mm gives 2159 even if the product
// falls just below it.
PaperInfo Describe(const PaperMap& m) {
  const QSizeF mm = QPageSize(m.id).size(QPageSize::Millimeter);
  return {m.number, sjis::FromUtf8(m.name), static_cast<int>(mm.width() * 10 + 0.5),
          static_cast<int>(mm.height() * 10 + 0.5)};
}

// An inch is 254 tenths of a millimetre. The product is taken in 64 bits and the fraction dropped:
// 2100 at 600 dpi is 1260000 / 254, so 4960.
int MmToPixels(int tenthMm, int dpi) { return static_cast<int>(static_cast<long long>(tenthMm) * dpi / 254); }

int PointsToPixels(double points, int dpi) { return static_cast<int>(points * dpi / 72 + 0.5); }

PrinterDescription Virtual() {
  PrinterDescription d;
  d.isVirtual = true;
  d.dpiX = d.dpiY = 600;
  d.papers = KnownPapers();
  d.marginLeft = d.marginTop = d.marginRight = d.marginBottom = kPageMarginPoints;
  // Resolution and margins must be set by now, as PlacementOn reads them. PagePlacementFor would
  // ask DefaultPrinter, which may be waiting for this very result.
  const PagePlacement a4 = PlacementOn(d, 9, 1);
  d.pageWidth = a4.width;
  d.pageHeight = a4.height;
  return d;
}

// A fake wins over the virtual setting, and the system is asked only when neither is set.
PrinterDescription Read() {
  if (Fake()) return *Fake();
  if (ForceVirtual()) return Virtual();
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return Virtual();
  PrinterDescription d = DescribePrinter(info.printerName(), info.supportedResolutions(),
                                         info.supportedPageSizes(), info.defaultPageSize());
  // What the printer cannot reach at the paper's edges, as its driver says.
  const QMarginsF m = QPrinter(info, QPrinter::HighResolution).pageLayout().margins(QPageLayout::Point);
  d.marginLeft = m.left(), d.marginTop = m.top(), d.marginRight = m.right(), d.marginBottom = m.bottom();
  // Up to here the size is the whole paper. Margins are rounded one by one, as in PlacementOn:
  // 4960 pixels at 600 dpi with 18 points on both sides leave 4960 - 150 - 150 = 4660.
  d.pageWidth = std::max(1, d.pageWidth - PointsToPixels(d.marginLeft, d.dpiX) - PointsToPixels(d.marginRight, d.dpiX));
  d.pageHeight = std::max(1, d.pageHeight - PointsToPixels(d.marginTop, d.dpiY) - PointsToPixels(d.marginBottom, d.dpiY));
  return d;
}

}  // namespace

PrinterDescription DescribePrinter(const QString& name, const QList<int>& resolutions,
                                   const QList<QPageSize>& pageSizes, const QPageSize& defaultPageSize) {
  PrinterDescription d;
  d.name = name;
  int dpi = 600;
  // Takes the last entry, so the list is expected in ascending order; an empty one leaves 600.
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
  // An invalid default size has no positive width, and the A4 size set above stays.
  if (mm.width() > 0) {
    d.pageWidth = MmToPixels(static_cast<int>(mm.width() * 10), dpi);
    d.pageHeight = MmToPixels(static_cast<int>(mm.height() * 10), dpi);
  }
  return d;
}

const std::vector<PaperInfo>& KnownPapers() {
  // Never changed once built, so the pointers FindPaper returns into it stay valid.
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

// The reference holds only until the next refresh, which destroys the description.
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
  // An empty name removes the fake, so a fake needs a name to take effect.
  if (printer.name.isEmpty()) Fake().reset();
  else Fake() = printer;
  RefreshPrinters();
}

// Numbers, names and sizes follow the same paper order, so one index means the same paper in all
// three unless the printer is refreshed in between.
std::vector<int> GetPaperNumbers() {
  std::vector<int> v;
  for (const PaperInfo& p : DefaultPrinter().papers) v.push_back(p.number);
  return v;
}

std::vector<std::string> GetPaperNames() {
  std::vector<std::string> v;
  for (const PaperInfo& p : DefaultPrinter().papers) {
    // Each name fills exactly 64 bytes and ends in at least one zero: "A3" is followed by 62.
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

// An unknown paper number falls back to A4, and any orientation but 2 is portrait.
PagePlacement PlacementOn(const PrinterDescription& d, int paperNumber, int orientation) {
  const PaperInfo* p = FindPaper(paperNumber);
  if (!p) p = FindPaper(9);
  PagePlacement g;
  const bool landscape = orientation == 2;
  // Landscape: the long side across, each side in its own resolution; the
  // printer's margins turn with the paper.
  g.paperWidth = MmToPixels(landscape ? p->heightTenthMm : p->widthTenthMm, d.dpiX);
  g.paperHeight = MmToPixels(landscape ? p->widthTenthMm : p->heightTenthMm, d.dpiY);
  // The margins make a quarter turn anticlockwise: top goes to the left, right to the top, bottom
  // to the right and left to the bottom.
  const double l = landscape ? d.marginTop : d.marginLeft, t = landscape ? d.marginRight : d.marginTop;
  const double r = landscape ? d.marginBottom : d.marginRight, b = landscape ? d.marginLeft : d.marginBottom;
  g.left = PointsToPixels(l, d.dpiX);
  g.top = PointsToPixels(t, d.dpiY);
  g.width = std::max(1, g.paperWidth - g.left - PointsToPixels(r, d.dpiX));
  g.height = std::max(1, g.paperHeight - g.top - PointsToPixels(b, d.dpiY));
  return g;
}

PagePlacement PagePlacementFor(int paperNumber, int orientation) {
  return PlacementOn(DefaultPrinter(), paperNumber, orientation);
}

// Built apart from the kept description, so refreshes and the fake or virtual settings do not
// touch it.
const PrinterDescription& VirtualPrinter() {
  static const PrinterDescription d = Virtual();
  return d;
}

void PageSizeFor(int paperNumber, int orientation, int& width, int& height) {
  const PagePlacement g = PagePlacementFor(paperNumber, orientation);
  width = g.width;
  height = g.height;
}

}  // namespace plat
