#pragma once
// Comparing pictures of one sheet made by different outputs (the screen,
// the printer page, the print view, a PDF page, a metafile, a DXF file
// drawn by a reader). Each picture is mapped onto sheet units by four
// reference marks, pooled into one raster of the coarser resolution, and
// compared tile by tile: how much ink, where its centre lies, which colours
// it has and whether the ink of one lies on the ink of the other. The
// tolerances let through antialiasing, pen widths and font faces; an
// element missing, moved, filled, thickened or recoloured fails its tile.
#include <QImage>
#include <QPointF>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tilecmp {

// Colour classes of ink; paper is no ink.
enum Class : uint8_t { kPaper = 0, kBlack, kGrey, kRed, kYellow, kGreen, kCyan, kBlue, kMagenta, kClassCount };
Class ClassOf(QRgb c);
const char* ClassName(int c);

// A picture and where the sheet lies on it: pixel = a * sheet unit + b,
// pixel (i, j) covering [i, i + 1) x [j, j + 1).
struct Picture {
  QImage image;
  double ax = 1, bx = 0, ay = 1, by = 0;
  double UnitsPerPixel() const { return 1.0 / ax; }
};

// Finds the four marks (ink of the magenta class), splits them at the
// middle of their spread in x and y and fits the map from their sheet
// centres (top left, top right, bottom left, bottom right). Empty on
// success, else why not.
std::string FitToMarks(Picture& p, const std::array<QPointF, 4>& sheetCentres);

// A raster over a sheet area: `cell` sheet units per cell; each cell holds
// the class most of the ink pixels whose centres fall into it have, paper
// when none has ink.
struct Raster {
  double x0 = 0, y0 = 0, cell = 1;
  int width = 0, height = 0;
  std::vector<uint8_t> cls;
  uint8_t At(int i, int j) const { return cls[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)]; }
  uint8_t& At(int i, int j) { return cls[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)]; }
  // The cells of a sheet rectangle (x, y, w, h in sheet units).
  QRect Cells(double x, double y, double w, double h) const;
};
// Pixels for which `keep` says false are left out (marks that only the
// screen shows); `classOf` turns a colour into its class.
using Keep = std::function<bool(int x, int y, QRgb colour)>;
using Classify = std::function<Class(QRgb colour)>;
Raster Pool(const Picture& p, double x0, double y0, double cell, int width, int height, const Keep& keep = {},
            const Classify& classOf = {});

struct Tolerance {
  double minRatio = 0.4, maxRatio = 2.6;  // the output's ink over the screen's
  double maxShift = 0.35;                 // centre distance, share of the tile's side
  double maxColour = 0.35;                // half the L1 distance of the class shares (1: colours not compared)
  double minColourCover = 0.8;            // share of ink with ink of its class within `reach`, both ways
  double minCover = 0.75;                 // share of ink with ink of the other within `reach`
  int reach = 2;                          // cells
  int minInk = 12;                        // cells; below this on both a tile is empty
  // Only what the output shows is checked to lie on the screen's ink (an
  // output that cannot show all of it, such as a reader that outlines
  // filled shapes).
  bool oneWay = false;
  // Only what the screen shows is checked to have the output's ink near it
  // (an output that draws an element larger by its own rule).
  bool screenSideOnly = false;
};

// What one tile (with a margin of the reach) shows on two rasters.
struct TileResult {
  int screenInk = 0, outputInk = 0;
  double shift = 0, colour = 0, screenCover = 1, outputCover = 1, colourCover = 1;
  std::vector<std::string> faults;  // "missing", "moved", "filled or thickened", "recoloured", "extra"
  bool Ok() const { return faults.empty(); }
  std::string Describe() const;
};
TileResult CompareTile(const Raster& screen, const Raster& output, const QRect& cells, const Tolerance& t);

}  // namespace tilecmp
