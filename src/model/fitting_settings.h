#pragma once
// Settings of the architectural palette (one set for the program, lengths in
// millimetres at full size) and the wall mode of the Free Mode line tool.
// The templates, the wall tool, the element commit and the palette read
// them; nothing is stored in the registry or in drawings.
#include <cstdint>
#include <optional>

namespace generators {

struct FittingSettings {
  int32_t OpeningWidth = 900;     // clear width of a fitting
  int32_t FrameDepth = 70;        // frame, sill and tracks across the wall
  int32_t CenterOffset = 0;       // fitting line from the wall centre line (negative y side)
  int32_t FitWallThickness = 100; // wall the fitting is set into; 0 allowed
  int32_t ColumnWidthX = 120;     // the fields show 120 at start: the settings start there too
  int32_t ColumnWidthY = 120;
  int32_t WallThickness = 100;    // walls drawn with the wall tool
  int TateguLineWidth = 4;        // LineWidthIndex of template lines and walls
  int32_t TateguLineColor = 0;    // colour of template lines and walls
  int32_t WallColor = 0;          // fill colour of filled walls and columns

  // 0 ordinary lines; 1 outlined walls, 2 filled walls (word 4 of the line).
  int WallToolMode = 0;

  // Which picture of the palette armed the last template (one at most) and
  // the last cell picked in each picture.
  bool FittingPaletteActive = false;
  bool WallPaletteActive = false;
  int LastFittingCell = 0, LastColumnCell = 0, LastWallCell = 0;
};

inline FittingSettings Fittings;

// Millimetres at full size to sheet units at the drawing scale of surface s
// (v x 1200 x numerator / denominator / 10, truncating, in 64 bits). Empty
// for a surface other than a sheet window, a scale of 0, or a result that
// leaves the 32-bit sheet coordinates.
std::optional<int32_t> MmToSheetUnits(int64_t v, int s);

}  // namespace generators
