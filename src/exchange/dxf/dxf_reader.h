#pragma once
// The DXF reader: an ASCII DXF drawing in memory becomes Free Mode elements
// of one work surface. Headless: the caller reads the file, shows the
// messages the result asks for, stores the sheet and repaints.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

// Sheet x = round((x - MinX) * Scale) + XOffset; sheet y = 33200 -
// round((y - MinY) * Scale).
struct DxfMapping {
  double MinX = 0, MinY = 0, MaxY = 33200, Scale = 1.0;
  int32_t XOffset = 1200;
};

struct DxfReadOptions {
  bool utf8 = false;           // the setting "texts of read DXF files are UTF-8"
  int blockCapacity = 2000;    // block definitions
  int entityCapacity = 20000;  // entities of all block definitions
};

struct DxfReadResult {
  bool readError = false;          // a malformed line or value ended the read
  bool truncated = false;          // the data ended inside a section: what it cut is not stored
  bool tooMany = false;            // the element store was full
  bool blockTableFull = false;     // block definitions past the table were left out
  bool blockEntitiesFull = false;  // entities past the block store were left out of their blocks
  bool textsDropped = false;       // texts past the last text slot were left out
  bool groupsFull = false;         // block references past the last group stay ungrouped
  int textCode = -1;               // the detector's result for the sample
  // Block names that references named but no definition holds (CP932, in
  // the order first met); those references draw nothing.
  std::vector<std::string> missingBlocks;
};

// Reads the DXF into surface 1..4 from element firstIndex on, with the state
// byte of stateMode (2 normal, 1 selected, 0 deleted). Uses and updates
// exchange::Import (NextTextSlot, FigureExtents, SkipFinalRepaint,
// DxfTooManyFlag) and the layer names of the surface.
DxfReadResult DxfReadBuffer(std::string_view bytes, int surface, int firstIndex, int stateMode,
                            const DxfReadOptions& options = {});

// The mapping of the last read (its header decides it).
const DxfMapping& LastDxfMapping();

// Values of the header that outlive a read until a file sets them.
struct DxfKeptValues {
  double DimExe = 0, DimExo = 0;
  int LastLayer = 0;
};
inline DxfKeptValues DxfKept;

// The colour of an ACI number 0..15 (COLORREF); any other number is black.
int32_t DxfAciToColor(int aci);
// The dash kind of a linetype name (exact, case-sensitive); others 0.
int DxfLineStyle(std::string_view name);

// MTEXT format codes to the inline text markup (CP932 in, CP932 out).
// Throws std::invalid_argument when a height code holds no number.
std::string DxfStripMtextFormat(std::string text);
// The special codes (%%c, %%d, \U+00B0 ..., and any other \U+XXXX code) to
// CP932 characters ("?" where CP932 has none); returns
// what the decoration marks add to the style word (1,000,000 overline,
// 3,000,000 underline).
int DxfMapSpecialCodes(std::string& text);

}  // namespace dxf
