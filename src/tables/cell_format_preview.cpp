#include "tables/cell_format_preview.h"

#include "model/element_store.h"
#include "model/table_model.h"
#include "tables/cell_layers.h"
#include "tables/gradient.h"
#include "tables/target_primitives.h"

namespace tables {

namespace {

// A one-cell table appended past the document's tables for the length of
// one preview; the table arrays are as they were afterwards.
class ScratchCell {
 public:
  ScratchCell() : index_(static_cast<int>(TableModel.tables.size())) {
    Table& t = TableModel.Ensure(index_);
    t.Resize(1, 1);
    t.ColumnEdges = {0, 81};
    t.RowEdges = {0, 27};
  }
  ~ScratchCell() { TableModel.tables.resize(static_cast<size_t>(index_)); }
  ScratchCell(const ScratchCell&) = delete;
  ScratchCell& operator=(const ScratchCell&) = delete;
  int index() const { return index_; }
  THyoData& cell() { return TableModel.At(index_).Cell(0, 0); }

 private:
  int index_;
};

void ResetCaches() {
  Caches.PenColorCache = kUnsetPen;
  Caches.PenWidthCache = kUnsetPen;
  Caches.BrushColorCache = kUnsetColor;
  Caches.PenRgbColorCache = kUnsetColor;
}

}  // namespace

void DrawCellFormatPreview(const CellFormatState& st) {
  gdi::Canvas* c = CellFormatPreviewCanvas;
  if (!c) return;
  ResetCaches();
  // 1. The background: the cell's ramp or its paint (white without).
  if (st.CellGradientBox == 1 && st.PaintColor != 0 && st.CellGradient >= 1 && st.CellGradient <= 7) {
    DrawGradientRect({0, 0, 81, 27}, GradientStartColor(st.GradientStart), static_cast<uint32_t>(st.PaintColor),
                     st.CellGradient, 12);
  } else {
    const uint32_t fill = st.PaintColor != 0 ? static_cast<uint32_t>(st.PaintColor) : 0xFFFFFF;
    c->SetPenColor(fill);
    c->SetPenWidth(1);
    c->SetPenStyle(gdi::PenStyle::Solid);
    c->SetPenMode(gdi::PenMode::Copy);
    c->SetBrushColor(fill);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->Rectangle(0, 0, 81, 27);
  }
  // The renderers need a table element to read; any stored one serves, as
  // the preview's rectangle does not depend on it.
  if (!freedata::FreeDataStore.Allocated() || !freedata::FreeDataStore.ValidIndex(1)) return;
  ScratchCell scratch;
  THyoData& cell = scratch.cell();
  // 2. The pattern.
  const int hatch = st.PatternWeight * 10 + st.PatternKind + st.PatternPitch * 30;
  if (st.PatternKind != 0 && hatch < 256) {
    cell.HatchCode = static_cast<uint8_t>(hatch);
    cell.HatchColor = st.PatternColor;
    ResetCaches();
    DrawCellHatching(1, 12, 1, scratch.index(), 0, 0, 0, 0);
  }
  // 3. The frame shape.
  const int line = st.FrameSize * 10 + st.FrameWeight;
  if (st.FrameShape != 0) {
    cell.CellShape = static_cast<uint8_t>(st.FrameShape);
    cell.CellShapeColor = st.FramePaintColor;
    cell.CellShapeLineColor = static_cast<uint8_t>(st.FrameOutlineColor);
    cell.CellShapeLine = static_cast<uint8_t>(line < 256 ? line : 0);
    cell.GradientCode = static_cast<uint8_t>(
        st.FrameGradientBox == 1 ? st.GradientStart * 100 + st.FrameGradient * 10 + st.CellGradient : 0);
    ResetCaches();
    DrawCellShape(1, 5, 1, scratch.index(), 0, 0, 0, 0);
  }
  ResetCaches();
}

}  // namespace tables
