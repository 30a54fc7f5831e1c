#pragma once
// The default printer as the system sees it: its papers (with the Windows
// paper numbers the files store), resolution and printable page. When no
// printer is installed a virtual A4 printer at 600 dpi stands in.
#include <QString>
#include <string>
#include <vector>

class QPrinter;

namespace plat {

struct PaperInfo {
  int number;        // Windows paper number: 9 A4, 8 A3, 12 B4 ...
  std::string name;  // CP932 display name
  int widthTenthMm;  // portrait size in 0.1 mm
  int heightTenthMm;
};

// The border, in points, that the program's own printer (no printer
// installed, or a print run written into a file) keeps on every side of the
// paper: the margin the PDF export keeps at the paper's left and top. The
// print range is the printable area, so with it a sheet prints, previews
// and exports on the same place of the paper.
constexpr int kPageMarginPoints = 18;

// Points (1/72 inch) a sheet unit measures on paper at a print ratio of
// 100 %: 120 sheet units are a millimetre and a millimetre is 72 / 25.4
// points. Every length the PDF export writes is scaled by it, so a scale
// drawing's PDF measures true.
constexpr double kPointsPerSheetUnit = 72.0 / 25.4 / 120.0;

// Printer pixels per 10,000 sheet units (83 1/3 mm) at a resolution of
// `dpi`: 10,000 / (120 x 25.4) of the resolution, a real number, so that a
// drawing prints true to scale on every resolution (1968.5 at 600 dpi; the
// whole 1967 of dpi x 1000 div 305 printed every sheet 0.08 % small).
constexpr double PrinterScaleOf(int dpi) { return dpi * 10000.0 / (120 * 25.4); }
// The resolution a printer scale was measured at.
constexpr int DpiOfPrinterScale(double scale) { return static_cast<int>(scale * (120 * 25.4) / 10000 + 0.5); }
// The scale the sheet files write in their printer field: whole pixels
// per 10,000 sheet units as older versions wrote them, dpi x 1000 div 305.
constexpr int FilePrinterScaleOf(double scale) { return DpiOfPrinterScale(scale) * 1000 / 305; }

struct PrinterDescription {
  QString name;       // empty for the virtual printer
  bool isVirtual = false;
  int dpiX = 600, dpiY = 600;
  int pageWidth = 0, pageHeight = 0;  // printable area of the default paper, device pixels
  // What the printer cannot print on at each edge of the paper, in points.
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  std::vector<PaperInfo> papers;
};

// Where the printable area of a paper lies on it, in the printer's device
// pixels: the paper, the area's corner measured from the paper's top-left
// corner, and the area's size (the page every output lays the print range
// on).
struct PagePlacement {
  int paperWidth = 0, paperHeight = 0;
  int left = 0, top = 0;
  int width = 0, height = 0;
};
// For a paper (Windows number; an unknown one is A4) and orientation
// (1 portrait, 2 landscape) on that printer.
PagePlacement PlacementOn(const PrinterDescription& printer, int paperNumber, int orientation);
// The same on the default printer.
PagePlacement PagePlacementFor(int paperNumber, int orientation);
// The program's own printer.
const PrinterDescription& VirtualPrinter();

// The default printer, or the virtual one.
const PrinterDescription& DefaultPrinter();
// Re-reads the printers (after the user changed them); tests use it too.
void RefreshPrinters();
// Forces the virtual printer (tests, or a machine without printers).
void UseVirtualPrinter(bool on);
// Stands a described printer in for the system's (tests); an empty name
// removes it. It wins over UseVirtualPrinter while set.
void UseFakePrinter(const PrinterDescription& printer);
bool FakePrinterActive();

// The papers of the default printer: Windows numbers; names of exactly 64
// bytes, padded with zero bytes (longer names cut at 63); sizes (portrait
// width and height) in 0.1 mm.
std::vector<int> GetPaperNumbers();
std::vector<std::string> GetPaperNames();
struct PaperSize {
  int width, height;
};
std::vector<PaperSize> GetPaperSizes();

// The paper table the program knows, by Windows paper number.
const std::vector<PaperInfo>& KnownPapers();
const PaperInfo* FindPaper(int number);

// Printable page in device pixels for a paper and orientation (1 portrait,
// 2 landscape) on the default printer.
void PageSizeFor(int paperNumber, int orientation, int& width, int& height);

}  // namespace plat
