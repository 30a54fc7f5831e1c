#pragma once
// A canvas that keeps what is drawn on it as Windows metafile records and
// writes them as a placeable WMF (16-bit coordinates). Every coordinate,
// length and font height it is given (pen widths are taken as they are,
// at least 1) is scaled by num / den
// (64-bit, truncating toward zero) and then held inside the 16-bit range,
// never wrapped. Paths are written as the polygons they flatten to and
// clips are applied to the records themselves, since the format has
// neither: a clip region cuts at its pixels' edges, a clip made from a path
// (SelectClipPath) at the path's outline. The same records can be drawn
// again on any canvas (the picture's PNG and SVG renderings, and the
// tests' reference image). Characters drawn one by one along a line (or
// down a column) with one font are kept as one text record with the steps
// between them: a long text costs a few bytes a character, not a record
// each. A text given whole keeps the steps its font places its characters
// at, and every text is written with a step for each character, so that
// readers put each character where the canvas measured it.
#include "platform/canvas.h"

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

namespace detail {
struct ResolvedFont;
}

class MetafileCanvas final : public Canvas {
 public:
  // width, height: the picture's size in metafile units (after scaling).
  MetafileCanvas(int width, int height, int64_t num = 1, int64_t den = 1);
  ~MetafileCanvas() override;

  // The placeable WMF: header, records, end record.
  QByteArray Wmf() const;
  // The records as an SVG document, as Replay draws them on a printer
  // canvas (metafile_svg.cpp).
  QByteArray Svg() const;
  // Draws the records on another canvas at their metafile coordinates,
  // times the scale (pens stay at least 1 wide).
  void Replay(Canvas& c, double scale = 1.0) const;
  size_t RecordCount() const { return ops_.size(); }

  // The colour every pen is drawn in, from the colour it was given (the
  // export colour rule); none keeps the pens' own colours.
  void SetPenColourRule(std::function<ColorRef(ColorRef)> rule) { penRule_ = std::move(rule); }

  // Metafile units to the inch the picture states (its header's, and its
  // SVG's size): 96, a screen pixel each, unless its maker says otherwise.
  void SetUnitsPerInch(int units) { unitsPerInch_ = std::clamp(units, 1, 32767); }
  int UnitsPerInch() const { return unitsPerInch_; }

  // The scaled value of an input coordinate or length.
  int64_t Scale(int64_t v) const { return v * num_ / den_; }
  // The scale of what is drawn from now on (the records made keep theirs),
  // for a drawer that works in metafile units itself; the clip, made in
  // the units before, is dropped.
  void SetScale(int64_t num, int64_t den);
  int64_t ScaleNum() const { return num_; }
  int64_t ScaleDen() const { return den_; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(std::span<const Point> pts) override;
  void PolyBezier(std::span<const Point> pts) override;
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Polygon(std::span<const Point> pts) override;
  void Rectangle(int l, int t, int r, int b) override;
  void RoundRect(int l, int t, int r, int b, int ew, int eh) override;
  void Ellipse(int l, int t, int r, int b) override;
  void Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override;
  void FillRect(const Rect& rc) override;
  void FrameRect(const Rect& rc) override;
  void SetPixel(int x, int y, ColorRef c) override;
  ColorRef GetPixel(int x, int y) const override;  // kInvalidColor
  void TextOut(int x, int y, std::string_view cp932) override;
  // Ends a text: the next TextOut begins another record. The characters a
  // layout places one by one go on one record; a separate text never goes
  // on it, such as the next cell of a table whose one character stands
  // where a column's next one would.
  void EndText() { textEnded_ = true; }
  Size TextExtent(std::string_view cp932) override;
  TextMetric GetTextMetrics() override;
  int DrawText(std::string_view cp932, Rect& rc, unsigned flags) override;
  void StretchDraw(const Rect& rc, const QImage& image, std::optional<ColorRef> transparent = std::nullopt) override;
  void CopyRect(const Rect& dst, const QImage& image, const Rect& src) override;
  void SelectClipRgn(const Region& rgn, RegionOp op = RegionOp::Copy) override;
  void ClearClip() override;
  Rect GetClipBox() const override;
  void BeginPath() override;
  void CloseFigure() override;
  void EndPath() override;
  void AbortPath() override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  Region PathToRegion() override;
  void SelectClipPath(RegionOp op = RegionOp::Copy) override;

  // The drawing state a record is written in. Records share it: a picture
  // holds tens of thousands of records in a few hundred states.
  struct State {
    Pen pen;
    ColorRef brushColor = 0xFFFFFF;
    BrushStyle brushStyle = BrushStyle::Solid;  // a pattern fill is written as images (PatternFill)
    Font font;
    ColorRef textColor = 0, bkColor = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;
    FillMode fillMode = FillMode::Alternate;
    friend bool operator==(const State&, const State&) = default;
  };
  // A text record's characters: the first at the record's point, each
  // further one a step on from the one before, along the font's baseline
  // (Along, written as one ExtTextOut with its dx array) or down the column
  // at right angles to it (Down, written as a record a character, since a
  // dx array reaches along the baseline only). A character given alone to
  // TextOut, or a text whose steps no record can hold, is Whole, with no
  // steps.
  enum class TextFlow : uint8_t { Whole, Along, Down };
  struct TextRun {
    uint32_t firstByte = 0, bytes = 0;   // in the byte pool
    uint32_t firstStep = 0, steps = 0;   // in the step pool: one fewer than the characters
    int32_t reach = 0;                   // the last character's distance from the first
    TextFlow flow = TextFlow::Whole;
  };
  // One record: a primitive in metafile units with the state it draws in.
  enum class OpKind : uint8_t { Polyline, Polygon, PolyPolygon, Rectangle, RoundRect, Ellipse, Arc, Chord, Pie,
                                Text, Pixel, Image };
  // Its points, polygon counts and text are kept in the canvas's pools, so
  // that a record is a few words: an outline under a clip is written as
  // thousands of two-point lines.
  struct Op {
    OpKind kind = OpKind::Polyline;
    uint32_t state = 0;              // index into States()
    uint32_t first = 0, count = 0;   // points (polylines and polygons)
    uint32_t firstCount = 0, polygons = 0;  // PolyPolygon: points per polygon
    uint32_t item = 0;               // Text: its run; Image: its image
    int a[8] = {};                   // box and arc points; Text: x, y; Image: dest rect
  };
  std::span<const Point> Points(const Op& op) const { return {points_.data() + op.first, op.count}; }
  std::span<const int> Counts(const Op& op) const { return {counts_.data() + op.firstCount, op.polygons}; }
  const TextRun& Run(const Op& op) const { return runs_[op.item]; }
  std::string_view Text(const Op& op) const { return {textBytes_.At(Run(op).firstByte), Run(op).bytes}; }
  // A text record's pieces as they are drawn: the whole text, or each of
  // its characters, at its point.
  struct PlacedText {
    Point at;
    std::string_view text;
  };
  std::vector<PlacedText> Placed(const Op& op) const;
  const std::vector<State>& States() const { return states_; }
  const std::vector<Op>& Ops() const { return ops_; }

 private:
  int S(int64_t v) const;  // scaled and held in 16 bits
  Point P(int x, int y) const { return {S(x), S(y)}; }
  State Current(bool filled) const;
  Op Start(OpKind k, bool filled);
  Op Start(OpKind k, const State& st);
  void Emit(Op op);
  void Drop(const Op& op);  // a started record left out: its points go too
  void Add(const Point& p) { points_.push_back(p); }
  void AddRounded(const QPolygonF& poly);  // rounded and held in 16 bits
  // Adds a character at `at`, drawn in `st`, to the last record when it
  // goes on that record's run; false when it starts a record of its own.
  bool JoinText(Point at, std::string_view character, const State& st);
  // The steps between the characters of a text drawn in `st`, in metafile
  // units; false for one character or a text whose steps no record holds.
  bool CharacterSteps(std::string_view text, const State& st, std::vector<uint16_t>& steps);

  // Whether the clip takes part of a shape with these input bounds away.
  bool Cuts(double l, double t, double r, double b) const;
  bool Cuts(std::span<const Point> pts) const;
  bool Cuts(const QPainterPath& input) const;
  // Under a clip: outlines as clipped segments, fills as clipped polygons.
  void StrokeClipped(const QPainterPath& devicePath);
  void FillClipped(const QPainterPath& devicePath, bool outline);
  void FillFigures(const QPainterPath& devicePath, const State& st);
  // A fill with a pattern brush, as images of the tiled pattern it shows.
  void PatternFill(const QPainterPath& devicePath);
  void Shape(OpKind k, const QPainterPath& inputPath, int l, int t, int r, int b, const int* extra);
  QPainterPath ToDevice(const QPainterPath& input) const;
  QPainterPath Scratch(const std::function<void()>& add);

  int width_, height_;
  int64_t num_, den_;
  int unitsPerInch_ = 96;
  std::vector<Op> ops_;
  std::vector<State> states_;
  std::vector<Point> points_;
  std::vector<int> counts_;
  // Elements kept in blocks that never move, each record's in one block.
  // A pool that grows by copying holds its old storage beside the new one
  // while it copies, and the C library keeps the pages of such storage
  // afterwards: twice or three times what it holds, for a long text.
  template <class T>
  class BlockPool {
   public:
    static constexpr size_t kBlock = size_t{1} << 20;  // elements
    // Where a piece of n elements (at most a block) starts: at the end, or
    // at the next block's start when it would not fit in this one.
    size_t Reserve(size_t n) {
      if (size_ % kBlock + n > kBlock) size_ += kBlock - size_ % kBlock;
      while (blocks_.size() * kBlock < size_ + n) blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
      return size_;
    }
    // Whether the piece that ends at the end can take n more in its block.
    bool GoesOn(size_t first, size_t n) const { return first % kBlock + (size_ - first) + n <= kBlock; }
    // Adds n elements at the end (where Reserve or GoesOn said they fit).
    void Append(const T* p, size_t n) {
      std::copy(p, p + n, blocks_[size_ / kBlock].get() + size_ % kBlock);
      size_ += n;
    }
    const T* At(size_t i) const { return blocks_[i / kBlock].get() + i % kBlock; }

   private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
  };
  BlockPool<char> textBytes_;  // the texts of all text records
  BlockPool<uint16_t> steps_;
  std::vector<TextRun> runs_;
  std::vector<QImage> images_;
  bool clipped_ = false;
  bool textEnded_ = false;  // the last text record takes no more characters
  Region clip_;           // input coordinates
  QPainterPath clipDev_;  // metafile coordinates, made when first needed
  bool clipDevStale_ = false;
  const QPainterPath& ClipDev();
  // A clip made from a path is kept as that path (input coordinates): its
  // region is made only when a pixel, a text or a combined clip asks.
  bool clipIsPath_ = false;
  bool clipRegionStale_ = false;
  QPainterPath clipPath_;
  const Region& ClipRegion();
  // The path clip's outline in metafile coordinates, for cutting lines.
  struct Edge {
    double x1, y1, x2, y2;
  };
  std::vector<Edge> clipEdges_;
  QRectF clipEdgeBox_;
  bool clipEdgesStale_ = false;
  // The edges by horizontal bands of the outline's box: an edge is listed
  // in every band its height meets, so that a point or a segment is
  // compared only with the edges of the bands it lies in (a hatched
  // character's outline has many edges, and every hatch line is cut by it).
  std::vector<std::vector<uint32_t>> clipBands_;
  double clipBandScale_ = 0;
  std::vector<uint32_t> clipEdgeSeen_;
  uint32_t clipEdgeVisit_ = 0;
  int ClipBand(double y) const;
  const std::vector<Edge>& ClipEdges();
  bool InsideClipPath(const QPointF& p) const;
  void StrokeClippedToPath(const QList<QPolygonF>& lines);
  void ClipSegmentToPath(const QPointF& a, const QPointF& b, const Op& proto);
  std::vector<std::pair<double, bool>> clipCuts_;
  // The fonts text was measured in lately, resolved once each.
  struct FontCache;
  std::unique_ptr<FontCache> fonts_;
  const detail::ResolvedFont& Resolved();
  const detail::ResolvedFont& Resolved(const Font& font, int extra);
  std::function<ColorRef(ColorRef)> penRule_;
};

}  // namespace gdi
