#pragma once
// The state of one DXF read, shared by the section, entity, text and
// reference readers of this folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "exchange/dxf/dxf_reader.h"
#include "exchange/round_even.h"
#include "model/element_store.h"

namespace dxf::detail {

// Every "\U+XXXX" code of a CP932 string to its character ("?" where CP932
// has none).
void DecodeUnicodeEscapes(std::string& text);

constexpr double kSheetHeight = 33200;  // the sheet y of the drawing's minimum y

using exchange::RoundEven;

// A malformed line or value: the read ends and keeps what it has.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One stored entity of a block definition: raw DXF values, the kind it
// would have among the entities, and its attributes.
struct BlockEntity {
  double v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  uint8_t kind = 0;
  uint8_t layer = 1;
  int32_t color = 0, lineStyle = 0, style = 0;
  int8_t widthIndex = 0;
  bool bulge = false;
};

struct BlockDef {
  int first = 0, last = -1;  // records of Reader::blockEntities, inclusive
  std::string name;
};

// The attribute codes 8, 62 and 6 of an entity.
struct Attributes {
  uint8_t layer = 1;
  int32_t color = 0, lineStyle = 0;
};

enum class TextMode { AsIs, FromUtf8, FromCodePage };

// A box in the file's own units; empty until a point is added.
struct RawBox {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
  bool Empty() const { return !(minX <= maxX && minY <= maxY); }
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
};

// One corner pair of the header ($EXTMIN/$EXTMAX or $LIMMIN/$LIMMAX) as read.
struct HeaderBox {
  bool minSeen = false, maxSeen = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // A box that holds something: both corners, finite, wider and higher than nothing.
  bool Usable() const {
    return minSeen && maxSeen && std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) &&
           x0 < x1 && y0 < y1;
  }
  // Whether the box (within the unit the mapping leaves around it) holds
  // the box from (ax, ay) to (bx, by).
  bool Holds(double ax, double ay, double bx, double by) const {
    return Usable() && ax >= x0 - 1 && bx <= x1 + 1 && ay >= y0 - 1 && by <= y1 + 1;
  }
};

// The mapping that fits extents from the corner (x0, y0) up to the top y1
// to the sheet: MinX = x0 - 1, MinY = y0 - 1, a fifth above the top, no x
// offset. False when it gives no scale.
bool ExtentsMapping(double x0, double y0, double y1, DxfMapping& out);
// MaxY of extents whose top is y1, with MinY already below their bottom.
double ExtentsMaxY(double minY, double y1);

class Reader {
 public:
  Reader(std::string_view bytes, int surface, int stateMode, const DxfReadOptions& options);

  // The next code/value pair; false at the end of the data.
  bool Next();
  int code = 0;
  std::string_view value;
  bool atEnd = false;

  double Real() const;  // the value as a finite number, else ReadError
  int Int() const;      // the value as an integer, else ReadError

  // x and y mapping, a length; rounded into 32 bits, else ReadError.
  // (The mapped x and y are whole already: only their range is checked.)
  int32_t X(double x) const { return Whole(RoundEven((x - m.MinX) * m.Scale) + static_cast<double>(m.XOffset)); }
  int32_t Y(double y) const { return Whole(kSheetHeight - RoundEven((y - m.MinY) * m.Scale)); }
  int32_t L(double length) const { return Fit(length * m.Scale); }
  static int32_t Fit(double v) { return Whole(RoundEven(v)); }
  static int32_t Whole(double r) {
    if (!InInt32(r)) throw ReadError("coordinate");
    return static_cast<int32_t>(r);
  }

  // Attribute codes; true when the pair was one of them.
  bool TakeAttribute(Attributes& a);
  uint8_t LayerIndex(std::string_view name);
  void AddLayerName(const std::string& name);

  // Skips the pairs up to the next code 0 (the next entity's name is then in value).
  void SkipEntity();

  // Rows of the element store.
  freedata::FreeDataElement* NewRow();  // the row at the element count, cleared; null when full
  void Commit();                        // counts the row written last
  BlockEntity* NewBlockEntity();         // null when the block store is full

  // The whole file from its first pair; the text code is decided before.
  void Run(int firstIndex);
  void ReadHeaderVariable();
  // Each section reader returns at its ENDSEC, or at the end of the data
  // (then result.truncated is set).
  void ReadTables();
  void ReadBlocks();
  void ReadEntities();
  void Dispatch(bool block);  // value holds the entity name
  // An entity reader met the end of the data before the code 0 that ends
  // its entity: the entity is not stored. True when that happened.
  bool CutShort();

  void ReadLine(bool block);
  void ReadCircle(bool block);
  void ReadEllipse(bool block);
  void ReadArc(bool block);
  void ReadPolyline(bool block, bool lightweight, bool spline);
  void ReadSolid(bool block);
  void ReadText(bool block, bool mtext);
  void ReadInsert();
  // The box of a reference's copies, in the file's units (rot: its turn in
  // whole degrees), and the copies themselves.
  void SeeCopies(const BlockDef& def, double ix, double iy, double sx, double sy, int rot);
  void WriteCopies(const BlockDef* def, double ix, double iy, double sx, double sy, double rotation,
                   uint8_t ownLayer, uint8_t lastLayer);
  void ReadDimension();
  // The block of a reference's name; null (the name noted for the message
  // after the read) when no definition carries it.
  const BlockDef* FindBlock(std::string_view name);
  // The copies of one reference from row firstNew on: grouped and turned
  // here (true), or left to the editor's commands (false).
  bool OwnGrouping();
  int GroupCopies(int firstNew);
  // Turns the copies from row firstNew on, and the box of group (0: none),
  // about the insertion point (gx, gy).
  void TurnCopies(int firstNew, int angle, int group, int32_t gx, int32_t gy);
  // The corners of the text copies from row firstNew on, turned about
  // (gx, gy) and measured again.
  void TurnTextCopies(int firstNew, int angle, int32_t gx, int32_t gy);
  void FinishText(std::string& text) const;  // to CP932
  // A layer name as the window shows it: in CP932, its "\U+XXXX" codes
  // turned into their characters, as in texts.
  std::string ShownLayerName(std::string_view name) const;

  std::string_view bytes;
  size_t pos = 0;
  int s;
  int stateMode;
  int8_t state;
  DxfReadOptions options;
  DxfReadResult result;
  DxfMapping& m;
  freedata::Store& st;
  TextMode textMode = TextMode::AsIs;
  std::string codePage;  // iconv name for FromCodePage
  int nextLayerName = 1;
  // $EXTMIN / $LIMMIN wait for the maximum that follows them.
  bool minPending = false;
  double pendingMinX = 0, pendingMinY = 0;
  // The corners the header gave, and whether the limits set the mapping last.
  HeaderBox extents, limits;
  bool limitsDecide = false;
  // A file whose header holds no usable extents is read once, and the box
  // its entities draw is taken as they are read (sizing); what they write
  // waits until the box gives the mapping (mappingFixed: the header leaves
  // it alone then), and is then written in the order of the file.
  bool sizing = false, mappingFixed = false;
  RawBox drawn;
  // A point the mapping in force while sizing cannot hold in 32 bits closes
  // the box, where a read written with that mapping would have ended.
  bool boxClosed = false;
  void Seen(double x, double y) {
    if (!sizing || boxClosed) return;
    const double sx = RoundEven((x - m.MinX) * m.Scale) + static_cast<double>(m.XOffset);
    const double sy = kSheetHeight - RoundEven((y - m.MinY) * m.Scale);
    if (!(InInt32(sx) && InInt32(sy))) {
      boxClosed = true;
      return;
    }
    drawn.Add(x, y);
  }
  static bool InInt32(double r) {
    return r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max();
  }
  // The writing of one entity, run now, or kept while the drawing is sized.
  // `alsoNow`: the block records, which the references' boxes read, and the
  // dimensions, which take their box as they write, are written at once as
  // well; what that wrote is written again with the mapping.
  void Write(bool alsoNow, std::function<void()> write);
  std::vector<std::function<void()>> deferred;
  // With the mapping of the box: forgets what the writing at once wrote and
  // runs the kept writing in order, up to an error, as the read would have
  // written it with that mapping from the start.
  void WriteDeferred(int firstIndex);
  // An arc of the ellipse (cx, cy, rx, ry) counter-clockwise from a1 to a2
  // degrees: its end points and the quadrant points it passes.
  void SeenArc(double cx, double cy, double rx, double ry, double a1, double a2);
  // A polyline segment from P to Q with its stored bulge word (bulge x
  // 1000): the arc the sheet draws for it, or the straight segment where
  // the sheet draws one.
  void SeenBulge(double px, double py, double qx, double qy, int32_t bulge);
  // The mapping the second read takes.
  DxfMapping SizedMapping() const;
  // At the first drawing section: limits that decided the mapping but leave
  // out what the extents hold give way to the extents.
  void SettleHeaderMapping();
  // Block definitions past the table (their references draw nothing, but
  // their names are no missing ones) and the missing names already noted.
  std::unordered_set<std::string> droppedBlocks, missingNoted;
  std::vector<std::string> trimmedLayers;  // [k] = layer name k without leading blanks
  std::vector<BlockDef> blocks;
  std::vector<BlockEntity> blockEntities;
  std::unordered_map<std::string, size_t> blockByName;  // the first block of each name
  bool groupsFullShown = false;
  // The references' groups: no group number below freeGroup is free (the
  // read frees none); ownGrouping -1 until the first reference decides it;
  // namedAtEnd[g]: the chain of another group ends in g.
  int freeGroup = 1;
  int ownGrouping = -1;
  std::vector<bool> namedAtEnd;
};

std::string_view LeftTrim(std::string_view s);
// Replaces every occurrence of `from` (ASCII letters in any case) that
// starts on a CP932 character boundary.
void ReplaceAllNoCase(std::string& text, std::string_view from, std::string_view to);
// Position of `what` (exact) at a CP932 character boundary from `start`, or npos.
size_t FindAt(std::string_view text, std::string_view what, size_t start = 0);

}  // namespace dxf::detail
