#include "free/transform/block_to_free.h"

#include <algorithm>

#include "block/part_bridge.h"
#include "parts/parts_box_state.h"
#include "free/edit/edit_common.h"
#include "model/element_constructors.h"
#include "free/transform/transform_common.h"
#include "free/render/element_normalise.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "platform/sjis.h"
#include "platform/message_box.h"
#include "undo/undo_snapshot.h"

namespace freetransform {
namespace {

constexpr int kExplodeSurface = 8;

// A region given from right to left (or bottom to top) covers what lies
// strictly between its two ends.
void Order(int& first, int& last) {
  if (last < first) {
    const int f = first;
    first = last + 1;
    last = f - 1;
  }
}

void Parts(int s, int c0, int r0, int c1, int r1, BlockToFreeResult& res) {
  block::Grid& g = block::BlockGrid();
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r)
      for (int l = 0; l < block::PartLevelCount; ++l) {
        if (block::BlockMode.BlockLevelLocked[static_cast<size_t>(l)]) {
          res.lockedLevel = true;
          continue;
        }
        const block::BlockCell& cell = g.Cell(s, l, c, r);
        if (cell.Part == 0) continue;
        block::LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
        block::SetTransformOrigin(c * block::BlockPitch, r * block::BlockPitch);
        block::DrawCellPartOn(s, c, r, cell.Part, kExplodeSurface);
      }
  block::ResetCellTransform();
}

void Texts(int s, int c0, int r0, int c1, int r1) {
  block::Grid& g = block::BlockGrid();
  freedata::Store& st = freedata::FreeDataStore;
  const int32_t colour = sheets::Doc(1).BlockTextColor;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const block::CellText& t = g.Text(s, c, r);
      const int x0 = c * block::BlockPitch, y0 = r * block::BlockPitch;
      int dx = 0, dy = 0;
      for (int p = 0; p < block::kTextBytes; ++p) {
        if (p % 5 == 0) dx = dy = 0;
        const unsigned char ch = static_cast<unsigned char>(t[static_cast<size_t>(p)]);
        switch (ch) {
          case 0x40: dx = 12; continue;
          case 0x5C: dx = -12; continue;
          case 0x24: dy = 20; continue;
          case 0x26: dx = 12; dy = 20; continue;
          case 0x20: case 0x00: continue;
          default: break;
        }
        // A two-byte character is one character, whole in the two boxes
        // it takes, as the block shows it; its trail byte is no shift
        // character (0x40 and 0x5C are trail bytes too). A lead byte in the
        // last box of a line has no trail: the block shows nothing there.
        const bool two = sjis::IsLeadByte(ch);
        if (two && p % 5 == 4) continue;
        const int box = p;
        const int trail = two ? static_cast<unsigned char>(t[static_cast<size_t>(++p)]) : ch;
        if (!freedata::AddFreeBlockChar(x0 + (box % 5) * 240 + dx * 10, y0 + (box / 5) * 400 + dy * 10, colour,
                                        trail, two ? ch : 0) ||
            two)
          continue;
        freedata::FreeDataElement& e = st.At(s, st.ElementCount[static_cast<size_t>(s)] - 1);
        // Three characters of the block keyboard stand for Greek letters.
        if (ch == 0x21) { e.Param1 = 131; e.Param2 = 211; }
        if (ch == 0x22) { e.Param1 = 131; e.Param2 = 202; }
        if (ch == 0x3F) { e.Param1 = 131; e.Param2 = 182; }
      }
    }
}

}  // namespace

BlockToFreeResult BlockToFree(int s) {
  BlockToFreeResult res;
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated()) return res;
  block::BlockModeState& b = block::BlockMode;
  const bool placement = b.FreePartConversion;
  b.FreePartConversion = false;  // the parts box sets it for one conversion
  const int first = st.ElementCount[static_cast<size_t>(s)];

  Order(b.RegionLeft, b.RegionRight);
  Order(b.RegionTop, b.RegionBottom);
  b.RegionLeft = std::clamp(b.RegionLeft, 0, block::LastBlockColumn);
  b.RegionRight = std::clamp(b.RegionRight, -1, block::LastBlockColumn);
  b.RegionTop = std::clamp(b.RegionTop, 0, block::LastBlockRow);
  b.RegionBottom = std::clamp(b.RegionBottom, -1, block::LastBlockRow);
  const int c0 = b.RegionLeft, c1 = b.RegionRight, r0 = b.RegionTop, r1 = b.RegionBottom;

  const int savedSurface = sheets::Surfaces.CurrentSurface;
  const gdi::Point savedOrigin = block::TransformOrigin();
  sheets::SheetView& explode = sheets::View(kExplodeSurface);
  const int savedZoom = explode.ZoomDivisor;
  const int refusedBefore = freedata::Constructors.RefusedElements;
  st.ReceivingSurface = s;
  sheets::Surfaces.CurrentSurface = kExplodeSurface;
  explode.ZoomDivisor = 1;
  if (c0 <= c1 && r0 <= r1) {
    Parts(s, c0, r0, c1, r1, res);
    Texts(s, c0, r0, c1, r1);
  }
  explode.ZoomDivisor = savedZoom;
  block::SetTransformOrigin(savedOrigin.x, savedOrigin.y);
  sheets::Surfaces.CurrentSurface = savedSurface;

  int& count = st.ElementCount[static_cast<size_t>(s)];
  res.refused = freedata::Constructors.RefusedElements - refusedBefore;
  if (res.refused > 0) {
    // Half a conversion is no conversion: the new elements go again and
    // the cells stay in Block Mode.
    for (int i = first; i < count; ++i) st.At(s, i) = freedata::FreeDataElement{};
    count = first;
    freeedit::ReportElementLimit();
    return res;
  }
  res.created = count - first;
  res.complete = true;
  // The parts' old chord and sector codes and the like are settled now, as
  // a committed element's are: the drawing holds what a file gives back.
  for (int i = first; i < count; ++i) freerender::NormaliseElement(s, i, count);

  const bool making = block::PartsBox.PartMakingSurface[static_cast<size_t>(s)] != 0;
  if (!placement && AreaCopyConversion) {
    AreaCopyFirstElement = first;
    for (int i = first; i < count; ++i) st.At(s, i).State = 1;
  } else if (!placement && !making) {
    // The new elements are one undo step: a snapshot of them, selected
    // for the moment so that it lists exactly them.
    for (int i = first; i < count; ++i) st.At(s, i).State = 1;
    if (undo::ReserveUndo(1) && undo::PushSnapshot(undo::OpSnapAppended, s, undo::kSnapSelected, first, nullptr)) {
      undo::EndUndoGroup();
      undo::EnableUndoUi();
    }
    for (int i = first; i < count; ++i) st.At(s, i).State = 0;
  }
  if (!AreaCopyConversion) sheets::Doc(s).Modified = true;
  if (res.lockedLevel && c1 >= 0 && r1 >= 0)
    plat::MessageBox(QString::fromUtf8("LOCKされたSHEETがありました。そのSHEET上の部品については\r\n"
                                       "BlockModeからFreeModeへの変換(BF変換)は実施していません。"),
                     plat::MbButtons::Ok, plat::MbIcon::Warning);
  return res;
}

}  // namespace freetransform
