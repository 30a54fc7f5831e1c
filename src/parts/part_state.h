#pragma once
// Process-wide state of part drawing: the two part transforms, the cell
// overrides, the main and sub line specifications, the result flags of
// DrawPart and the values that the print path and the Block Mode tools set
// for the primitives. One part is drawn at a time on the GUI thread; the
// caller fills these just before DrawPart and reads the results at once.
#include <cstdint>
#include <string>

namespace parts {

// Where a part drawing goes. Not to be confused with the surface numbers or
// the device codes of the renderers: convert with the named functions only.
enum class OutputTarget : int {
  PartsBox = 0,         // the parts box page
  Surface1 = 1,         // sheet windows 1..4
  Surface2 = 2,
  Surface3 = 3,
  Surface4 = 4,
  PartsBoxPreview = 5,  // parts box preview, mouse-over and level overview
  Printer = 6,
  PrintPreview = 7,     // the print-result window
  Explode = 8,          // Free Mode elements appended to ReceivingSurface
  Dxf = 9,
  Metafile = 10,
  Pdf = 11,
};
constexpr int ToInt(OutputTarget t) { return static_cast<int>(t); }
constexpr OutputTarget TargetFromInt(int t) { return static_cast<OutputTarget>(t); }
// Sheet window of work surface 1..4.
constexpr OutputTarget SurfaceTarget(int surface) { return static_cast<OutputTarget>(surface); }

// LineSpec: 0..19,999,999 the Block Mode main line, any negative value the
// sub line, 20,000,001 / 20,000,002 the main / sub colour, and
// width * 100,000,000 + colour an explicit colour and width code.
using LineSpec = int32_t;
inline constexpr LineSpec kMainColourSpec = 20000001;
inline constexpr LineSpec kSubColourSpec = 20000002;
inline constexpr LineSpec kBlackWidth1 = 100000000;
inline constexpr LineSpec kWhiteWidth1 = 116777215;
inline constexpr int32_t kWhite = 16777215;
constexpr LineSpec ExplicitSpec(int widthCode, int32_t colour) { return widthCode * 100000000 + colour; }

// The transform of one block cell: part point (x, y) goes to
//   X = ((Centre + x*M11 + y*M12 + ShiftX) * 10) div Z + OriginX
//   Y = ((Centre + y*M22 + x*M21 + ShiftY) * 10) div Z + OriginY
// with Z the zoom divisor of CurrentSurface (the printer copy has no
// divisor). M21 is the factor of x and M22 the factor of y in the device y.
struct TransformRecord {
  int32_t M11 = 1, M12 = 0, M21 = 0, M22 = 1;
  int32_t Centre = 60;
  int32_t ShiftX = 0, ShiftY = 0;  // part units, from the OffsetCode
  int32_t OriginX = 0, OriginY = 0;  // device position of the cell's top-left corner
  int32_t MirrorFlag = 1;            // -1 for the mirrored orientation codes 4..7
  int32_t OutX = 0, OutY = 0, OutX2 = 0, OutY2 = 0;  // results of the last transform

  // Matrix and mirror flag of OrientationCode 0..7; other codes change nothing.
  void SetOrientation(int code);
  // ShiftX, ShiftY of OffsetCode 0..24; other codes change nothing.
  void SetOffset(int code);
  // Identity matrix, no shift, mirror flag 1; the origin stays.
  void ResetTurn();
};

struct PartDrawState {
  TransformRecord PartTransform;         // every target except the printer
  TransformRecord PrinterPartTransform;  // the printer (target 6), origin in sheet units

  // Level-4 bytes of the cell being drawn (colour: OffsetCode, width:
  // OrientationCode); 0 outside a cell.
  int32_t CellColorOverride = 0;
  int32_t CellWidthOverride = 0;

  // The LineSpecs that the drawings pass for main-line and sub-line items;
  // copied from the Block Mode line colours before block parts are drawn
  // (the sub line is the negated colour, so always below 0).
  LineSpec MainLineSpec = 0;
  LineSpec SubLineSpec = -32768;

  // Results of DrawPart: name of the part drawn last (CP932) and whether the
  // number had no drawing. Both reset by every call.
  std::string PartName;
  bool UnknownPart = false;

  // Set while a part is placed freely as Free Mode elements: the mask
  // sub-drawings then paint their white masks.
  bool FreePlacement = false;

  // Set by the print command for its run: DetailSize gives 0.
  bool PrintingInProgress = false;
};

inline PartDrawState Parts;

// Values of the print path read by the printer and preview mappings.
// Printing fills the printer factors, the print-result view the preview
// factors; PrintRate[s] is sheets::Doc(s).PrintRatio.
struct PrintMappingState {
  int32_t PrintRangeOriginX = 0, PrintRangeOriginY = 0;  // sheet units
  double PrinterFactorX = 10000, PrinterFactorY = 10000;  // printer pixels per 10,000 sheet units
  int32_t PreviewFactorX = 10000, PreviewFactorY = 10000;
  int32_t PreviewOffsetX = 0, PreviewOffsetY = 0;
  int PrinterColorMode = 0;  // 2 colour, 1 monochrome, 0 unknown
};

inline PrintMappingState PrintMapping;

// Block Mode region flags that the character primitive and the custom parts
// read (with block::BlockMode.BlockToolMode); written by the Block Mode
// region tools.
struct BlockToolInputs {
  bool RegionGhostFlag = false;  // parts of a moved or copied region drawn as a ghost
  bool RegionDropFlag = false;   // a moved or copied region is being written into its cells
};

inline BlockToolInputs BlockTool;

}  // namespace parts
