#pragma once
// Per-surface view and document state of the four work surfaces, and the
// controller-wide state of the sheet windows. Index 0 of the per-surface
// arrays is unused; print, preview and export surfaces use the zoom table
// up to index 12.
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

constexpr int SurfaceCount = 4;
constexpr int kLastViewSurface = 12;  // CurrentSurface values reach 12

// Fixed-range array with checked access: a[i] asserts i within 0..N-1.
template <class T, int N>
struct Checked {
  std::array<T, N> v{};
  T& operator[](int i) {
    assert(i >= 0 && i < N);
    return v[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < N);
    return v[static_cast<size_t>(i)];
  }
  static constexpr bool InRange(int i) { return i >= 0 && i < N; }
  void fill(const T& x) { v.fill(x); }
};

struct SheetView {
  int ZoomDivisor = 30;   // sheet units per pixel
  int BlockPixels = 40;   // 1200 div ZoomDivisor
  int OriginX = 0, OriginY = 0;
  int ScrollColumn = 0, ScrollRow = 0;
  int OriginFracX = 0, OriginFracY = 0;
  int ClientWidth = 10, ClientHeight = 10;
  int OverviewWidth = 10, OverviewHeight = 10;
  int HScrollPos = 0, VScrollPos = 0;
};

struct HeaderFooterData {
  int FontCode = 96, Size = 1000, Color = 0, LinePitch = 0, CharPitch = 0, Style1 = 0, Style2 = 0;
  std::array<uint8_t, 6> Shown{};   // slots 1..6 at [0..5]
  std::array<std::string, 6> Text;
};

struct SurfaceDocument {
  bool FileOpen = false;
  std::string FileName;  // CP932 path of the drawing
  bool Modified = false;
  bool SheetChanged = false;
  bool PartMaking = false;
  int UsedColumns = 0, UsedRows = 0;
  int CoordOriginX = 0, CoordOriginY = 0;
  bool CoordOriginShown = false;
  int PrintRatio = 100;  // percent
  int PageWidth = 0, PageHeight = 0;  // printable page, printer pixels
  int ScaleNumerator = 1, ScaleDenominator = 100;
  int PaperCode = 9;     // A4
  int Orientation = 1;   // 1 portrait, 2 landscape
  int MergeKeyCounter = 1;
  int SheetCount = 0;
  bool ExtraFlag = false;  // cleared by closing
  std::string DeletedSheetImageList;  // list file of images of deleted sheets, CP932 path
  int WriteLayer = 1;
  Checked<uint8_t, 256> LayerVisible;
  Checked<uint8_t, 256> LayerLocked;
  // Block Mode pens of the surface (the sub line is kept negated).
  int32_t MainLineColor = 0;
  int32_t SubLineColor = -32768;
  int32_t BlockTextColor = 0xFF0000;
  int BlockTextFontCode = 96;
  // Free Mode text defaults.
  int TextFontCode = 97, TextSize = 10, TextPitch = 0;
  int ExplodedCharFontCode = 96, InPlaceTextFontCode = 96;

  // Document title: the file name without folder and extension (caption).
  std::string Title;
  // Sheet tabs of the window (TabControl1 shows them): the sheet names in
  // tab order and the selected tab.
  std::vector<std::string> SheetTabs;
  int SheetTabIndex = 0;

  // Per-sheet values carried by the sheet work file.
  std::array<int32_t, 30> SheetPenValues{};  // pen fields 3 .. 32
  Checked<std::string, 256> LayerName;       // layers 1 .. 240 named
  Checked<std::string, 16> LayerGroupName;   // groups 1 .. 15
  std::string PrinterName;                   // at most 31 bytes
  int PrintScale = 100;                      // percent, of the printer settings
  bool SpareFlag = false;
  std::string Memo;                          // CR LF after each line
  Checked<std::string, 101> ImageName;       // image files by index 0 .. 99
  Checked<uint8_t, 101> ImageUsed;
  int ImageCount = 0;
  Checked<std::string, 6> OleFileName;       // OLE slots 1 .. 5
  Checked<uint8_t, 6> OleUsed;
  Checked<std::string, 10> LogoName;         // logo images 0 .. 9 of old drawings
  HeaderFooterData HeaderFooter;  // header and footer of the printed sheet
};

struct SurfaceState {
  Checked<SheetView, kLastViewSurface + 1> View;
  Checked<SurfaceDocument, SurfaceCount + 1> Doc;
  int CurrentSurface = 1;
  int PrinterScale = 0;  // min(printer dpi) * 1000 div 305
  double PrinterFactor = 0;  // PrinterScale / 1180.0
};

inline SurfaceState Surfaces;

inline bool ValidSurface(int s) { return s >= 1 && s <= SurfaceCount; }
inline int& CurrentSurface() { return Surfaces.CurrentSurface; }
inline SurfaceDocument& Doc(int s) { return Surfaces.Doc[s]; }
inline SheetView& View(int s) { return Surfaces.View[s]; }

}  // namespace sheets
