#pragma once
// Per-surface view and document state of the four work surfaces, and the
// controller-wide state of the sheet windows. Index 0 of the per-surface
// arrays is unused; print, preview and export surfaces use the zoom table
// up to index 12.
#include <array>
#include <cassert>
#include <cstdint>
#include <string>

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
};

struct SurfaceState {
  Checked<SheetView, kLastViewSurface + 1> View;
  Checked<SurfaceDocument, SurfaceCount + 1> Doc;
  int CurrentSurface = 1;
  int PrinterScale = 0;  // min(printer dpi) * 1000 div 305
};

inline SurfaceState Surfaces;

inline bool ValidSurface(int s) { return s >= 1 && s <= SurfaceCount; }
inline int& CurrentSurface() { return Surfaces.CurrentSurface; }
inline SurfaceDocument& Doc(int s) { return Surfaces.Doc[s]; }
inline SheetView& View(int s) { return Surfaces.View[s]; }

}  // namespace sheets
