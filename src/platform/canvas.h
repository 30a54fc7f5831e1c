#pragma once
// The drawing surface of every renderer and part primitive: a stateful,
// GDI-like canvas (pen, brush, font, current point, clip, path bracket) with
// GDI's pixel rules. Three surfaces implement it: ImageCanvas (a QImage,
// exact pixels, XOR feedback), PrinterCanvas (a QPainter on a printer or any
// paint device) and RecordingCanvas (a call log for tests, recording_canvas.h).
//
// Coordinates are device pixels (int). Rectangles are GDI rectangles: right
// and bottom lie just outside the figure.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPaintDevice;
class QPainter;

namespace gdi {

// ---------------------------------------------------------------- colours
// Windows COLORREF: red in the low byte, then green, then blue.
using ColorRef = uint32_t;
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;  // GetPixel outside / no pixels

constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// The only conversions between COLORREF and Qt colours.
inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorRef FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }
inline QRgb ToQRgb(ColorRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorRef FromQRgb(QRgb c) { return Rgb(qRed(c), qGreen(c), qBlue(c)); }

// ------------------------------------------------------------ geometry
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// GDI rectangle: pixels left..right-1, top..bottom-1.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// ------------------------------------------------------------ code sets
enum class PenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Null };
enum class PenMode : uint8_t { Copy, Xor, NotXor };             // R2_COPYPEN, R2_XORPEN, R2_NOTXORPEN
enum class BrushStyle : uint8_t { Solid, Clear, Cross, Pattern };  // Pattern: CreatePatternBrush
enum class BkMode : uint8_t { Transparent, Opaque };
enum class FillMode : uint8_t { Alternate, Winding };           // polygon fill rule
enum class RegionOp : uint8_t { And, Or, Xor, Diff, Copy };     // CombineRgn / clip combining

const char* Name(PenStyle s);
const char* Name(PenMode m);
const char* Name(BrushStyle s);
const char* Name(BkMode m);
const char* Name(FillMode m);
const char* Name(RegionOp op);

// ------------------------------------------------------------ tools
struct Pen {
  ColorRef color = 0;               // black
  int width = 1;                    // pixels; 0 draws like 1. Styles other than
                                    // Solid/Null draw only at width <= 1; wider
                                    // styled pens draw solid, as GDI does.
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;     // also applies to brush fills, as ROP2 does
  // A wide pen ends its lines round (GDI's pens) or flat at the end points
  // (a geometric pen's flat end caps); joins stay round either way.
  bool flatEnds = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  ColorRef color = 0xFFFFFF;        // white, solid: the class library's default
  BrushStyle style = BrushStyle::Solid;
  QImage pattern;                   // BrushStyle::Pattern: tiled from the brush origin
  friend bool operator==(const Brush& a, const Brush& b) {
    return a.color == b.color && a.style == b.style && a.pattern == b.pattern;
  }
};

// A logical font as CreateFontIndirect takes it. The face is CP932 bytes,
// kept byte-exact; only drawing maps it to an installed family
// (font_substitution.h).
struct Font {
  std::string face;                 // CP932, e.g. "ＭＳ ゴシック"
  int height = 0;                   // <0: character (em) height; >0: cell height; 0: default (12 px)
  int width = 0;                    // average character width; 0: natural
  int escapement = 0;               // tenths of a degree, counter-clockwise
  int orientation = 0;              // kept; glyphs turn with the escapement
  int weight = 400;                 // 0..1000, 400 normal, 700 bold; 0 = normal
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  uint8_t charset = 1;              // DEFAULT_CHARSET; not used for drawing (a WMF names CP932)
  friend bool operator==(const Font&, const Font&) = default;
};

struct TextMetric {
  int height = 0;           // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // height - em height
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

// DrawText format flags (DT_...); the default (0) is left/top, multi-line.
namespace dt {
inline constexpr unsigned kLeft = 0x0000;
inline constexpr unsigned kCenter = 0x0001;
inline constexpr unsigned kRight = 0x0002;
inline constexpr unsigned kVCenter = 0x0004;
inline constexpr unsigned kBottom = 0x0008;
inline constexpr unsigned kWordBreak = 0x0010;
inline constexpr unsigned kSingleLine = 0x0020;
inline constexpr unsigned kNoClip = 0x0100;
inline constexpr unsigned kCalcRect = 0x0400;
inline constexpr unsigned kNoPrefix = 0x0800;
}  // namespace dt

// ------------------------------------------------------------ regions
// A GDI region: a set of pixels, used for clipping and hit tests
// (CreateRectRgn ... PtInRegion). A value type; no DeleteObject needed.
class Region {
 public:
  Region() = default;
  explicit Region(const QRegion& r) : r_(r) {}

  static Region FromRect(int left, int top, int right, int bottom);       // CreateRectRgn
  static Region FromRoundRect(int left, int top, int right, int bottom,   // CreateRoundRectRgn
                              int ellipseWidth, int ellipseHeight);
  static Region FromEllipse(int left, int top, int right, int bottom);    // CreateEllipticRgn
  static Region FromPolygon(std::span<const Point> pts, FillMode mode);   // CreatePolygonRgn
  static Region FromPath(const QPainterPath& path);                       // even-odd, like PathToRegion

  // CombineRgn(result, a, b, op); Copy gives a.
  static Region Combine(const Region& a, const Region& b, RegionOp op);

  bool Contains(int x, int y) const { return r_.contains(QPoint(x, y)); }  // PtInRegion
  bool Empty() const { return r_.isEmpty(); }
  Rect Box() const;                                                        // GetRgnBox
  void Offset(int dx, int dy) { r_.translate(dx, dy); }                    // OffsetRgn
  const QRegion& Q() const { return r_; }
  friend bool operator==(const Region& a, const Region& b) { return a.r_ == b.r_; }

 private:
  QRegion r_;
};

// ------------------------------------------------------------ the canvas
class Canvas {
 public:
  Canvas();
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Size of the drawing surface in device pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // --- state (kept by the canvas between calls, like a device context) ---
  const Pen& GetPen() const { return pen_; }
  void SetPen(const Pen& p) { pen_ = p; }
  void SetPenColor(ColorRef c) { pen_.color = c; }
  void SetPenWidth(int w) { pen_.width = w; }
  void SetPenStyle(PenStyle s) { pen_.style = s; }
  void SetPenMode(PenMode m) { pen_.mode = m; }

  // Setting the brush also sets the background the way the class library's
  // canvas does when it selects a brush: a solid brush makes the background
  // opaque in the brush colour, any other brush makes it transparent. The
  // background shows in the gaps of styled pens, behind hatches and behind
  // text. SetBkMode/SetBkColor change it directly until the brush changes.
  const Brush& GetBrush() const { return brush_; }
  void SetBrush(const Brush& b);
  void SetBrushColor(ColorRef c);
  void SetBrushStyle(BrushStyle s);
  void SetBrushPattern(const QImage& pattern);  // style becomes Pattern
  void SetBrushOrg(int x, int y) { brushOrg_ = {x, y}; }  // SetBrushOrgEx
  Point BrushOrg() const { return brushOrg_; }

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& f) { font_ = f; }
  ColorRef TextColor() const { return textColor_; }
  void SetTextColor(ColorRef c) { textColor_ = c; }
  BkMode GetBkMode() const { return bkMode_; }
  void SetBkMode(BkMode m) { bkMode_ = m; }
  ColorRef BkColor() const { return bkColor_; }
  void SetBkColor(ColorRef c) { bkColor_ = c; }
  int TextCharacterExtra() const { return charExtra_; }
  void SetTextCharacterExtra(int px) { charExtra_ = px; }  // added after every character

  FillMode PolyFillMode() const { return fillMode_; }
  void SetPolyFillMode(FillMode m) { fillMode_ = m; }

  Point CurrentPoint() const { return cur_; }

  // --- lines (pen) ---
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;                    // end pixel left out; moves the point
  virtual void Polyline(std::span<const Point> pts) = 0;    // one call, joints drawn once; last pixel out
  virtual void PolyBezier(std::span<const Point> pts) = 0;  // 1 + 3n points
  // A small cross of arm `arm` about each point, as MoveTo(x - arm, y),
  // LineTo(x + arm, y), MoveTo(x, y - arm), LineTo(x, y + arm) point after
  // point (the grid's marks: thousands of them in one repaint).
  virtual void Crosses(std::span<const Point> centres, int arm);
  // Lines from (x + k * step, y) to (x + k * step + dir * length, y + length),
  // k = 0 .. count - 1, as MoveTo and LineTo draw them one after the other
  // (a family of a hatch's 45-degree diagonals; dir is 1 or -1).
  virtual void DiagonalLines(int x, int y, int step, int count, int dir, int length);
  virtual void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
  virtual void ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;  // line to start, arc, moves the point

  // --- closed figures (brush inside, pen outline) ---
  virtual void Polygon(std::span<const Point> pts) = 0;  // PolyFillMode()
  virtual void Rectangle(int l, int t, int r, int b) = 0;
  virtual void RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) = 0;
  virtual void Ellipse(int l, int t, int r, int b) = 0;
  virtual void Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
  virtual void Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) = 0;
  virtual void FillRect(const Rect& rc) = 0;   // brush only, whole rectangle, no pen
  virtual void FrameRect(const Rect& rc) = 0;  // one-pixel frame in the brush

  // --- pixels ---
  virtual void SetPixel(int x, int y, ColorRef c) = 0;
  virtual ColorRef GetPixel(int x, int y) const = 0;  // kInvalidColor where there is no pixel

  // --- text (CP932; reference point top-left; escapement turns about it) ---
  virtual void TextOut(int x, int y, std::string_view cp932) = 0;
  virtual Size TextExtent(std::string_view cp932) = 0;
  int TextWidth(std::string_view cp932) { return TextExtent(cp932).cx; }
  int TextHeight(std::string_view cp932) { return TextExtent(cp932).cy; }
  virtual TextMetric GetTextMetrics() = 0;
  // Lines split at CR/LF (unless kSingleLine), '&' marks a mnemonic unless
  // kNoPrefix. Returns the text height; with kCalcRect only measures and
  // sets rc's right and bottom.
  virtual int DrawText(std::string_view cp932, Rect& rc, unsigned flags) = 0;

  // --- images ---
  // The image stretched into rc (nearest pixel, like COLORONCOLOR). With a
  // key colour, pixels of that colour are left out (transparent drawing).
  virtual void StretchDraw(const Rect& rc, const QImage& image,
                           std::optional<ColorRef> transparent = std::nullopt) = 0;
  void Draw(int x, int y, const QImage& image, std::optional<ColorRef> transparent = std::nullopt) {
    StretchDraw(Rect{x, y, x + image.width(), y + image.height()}, image, transparent);
  }
  // The part src of image stretched into dst (copy mode).
  virtual void CopyRect(const Rect& dst, const QImage& image, const Rect& src) = 0;

  // --- clip ---
  virtual void SelectClipRgn(const Region& rgn, RegionOp op = RegionOp::Copy) = 0;  // ExtSelectClipRgn
  virtual void ClearClip() = 0;                                                     // SelectClipRgn(NULL)
  void SetClipRect(const Rect& rc) { SelectClipRgn(Region::FromRect(rc.left, rc.top, rc.right, rc.bottom)); }
  // Bounding box of the visible clip area (the whole surface without a clip).
  virtual Rect GetClipBox() const = 0;

  // --- path bracket ---
  // Between BeginPath and EndPath the drawing calls above add figures to the
  // path instead of drawing (text adds its glyph outlines).
  virtual void BeginPath() = 0;
  virtual void CloseFigure() = 0;
  virtual void EndPath() = 0;
  virtual void AbortPath() = 0;
  virtual void FillPath() = 0;           // brush, even-odd; consumes the path
  virtual void StrokePath() = 0;         // pen; consumes the path
  virtual void StrokeAndFillPath() = 0;  // both; consumes the path
  virtual Region PathToRegion() = 0;     // consumes the path
  virtual void SelectClipPath(RegionOp op = RegionOp::Copy) = 0;  // the path becomes the clip; consumes it
  bool PathOpen() const { return pathState_ == PathState::Open; }
  // The path as recorded (after EndPath, until consumed); device coordinates.
  const QPainterPath& CurrentPath() const { return path_; }

 protected:
  // Shared path recording with GDI's figure rules; every implementation
  // calls these while a path is open.
  enum class PathState : uint8_t { None, Open, Closed };
  void PathBegin();
  void PathMoveTo(int x, int y);
  void PathLineTo(int x, int y);
  void PathPolyline(std::span<const Point> pts);
  void PathPolyBezier(std::span<const Point> pts);
  void PathPolygon(std::span<const Point> pts);
  void PathRectangle(int l, int t, int r, int b);
  void PathRoundRect(int l, int t, int r, int b, int ew, int eh);
  void PathEllipse(int l, int t, int r, int b);
  enum class ArcKind : uint8_t { Arc, ArcTo, Chord, Pie };
  void PathArc(ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
  void PathText(int x, int y, std::string_view cp932);
  void PathCloseFigure();
  void PathEnd();
  void PathAbort();
  // The recorded path, handing it over and clearing it; empty unless ended.
  QPainterPath TakePath();

  Pen pen_;
  Brush brush_;
  Font font_;
  ColorRef textColor_ = 0;
  BkMode bkMode_ = BkMode::Opaque;
  ColorRef bkColor_ = 0xFFFFFF;
  int charExtra_ = 0;
  FillMode fillMode_ = FillMode::Alternate;
  Point brushOrg_;
  Point cur_;
  PathState pathState_ = PathState::None;
  QPainterPath path_;
  bool pathFigureOpen_ = false;
};

// ------------------------------------------------------------ surfaces
// A QImage in Format_RGB32 with GDI's pixel rules and no antialiasing:
// drawing a figure twice in XOR (or not-XOR) restores the image bit for bit.
// Text is drawn without smoothing and ignores the pen mode, as on GDI.
class ImageCanvas final : public Canvas {
 public:
  ImageCanvas(int width, int height, ColorRef fill = 0xFFFFFF);
  ~ImageCanvas() override;

  const QImage& Image() const;
  void Resize(int width, int height, ColorRef fill = 0xFFFFFF);  // new blank image; state kept, clip cleared

  // The box of every pixel written since the last TakeDirty (empty when
  // none was), so that a window showing the image copies just that part to
  // the screen: XOR feedback on each mouse move stays a small update.
  Rect DirtyRect() const;
  Rect TakeDirty();
  void MarkDirty(const Rect& rc);  // clipped to the image
  // Called when a write makes a clean image dirty (once until TakeDirty),
  // from inside the drawing call: it should only schedule the update.
  void SetOnDirty(std::function<void()> onDirty);

  // Every pixel in `colour`, as a solid fill of the whole image (within the
  // clip, when one is set). With sinceLast, after an unclipped FillWhole in
  // the same colour only the pixels written since are written again: the
  // same picture, for a picture drawn again over the fill it was drawn on.
  void FillWhole(ColorRef colour, bool sinceLast);

  // A picture drawn over a whole fill, kept as its distinct rows: the paper
  // with a regular grid is a few different rows laid again and again, so
  // laying it from them reads a few cached rows instead of drawing it.
  struct Rows {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // the distinct rows, `width` words each
    std::vector<size_t> rowStart;  // per image row, where its row starts in pixels
    uint32_t colour = 0;           // of the fill it was drawn over
    Rect drawn;                    // box of what was drawn after the fill; empty when nothing was
  };
  // The image's rows, when it holds a whole fill and only drawing whose box
  // is known since, in at most `most` kinds of row (nullopt otherwise).
  std::optional<Rows> TakeRows(size_t most) const;
  // As FillWhole(rows' colour, sinceLast) and then the drawing the rows were
  // taken from: the same pixels, dirty box and record of the fill. False,
  // with nothing done, under a clip, in an open path or for another size.
  bool LayRows(const Rows& rows, bool sinceLast);

  int Width() const override;
  int Height() const override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polyline(std::span<const Point> pts) override;
  void PolyBezier(std::span<const Point> pts) override;
  void Crosses(std::span<const Point> centres, int arm) override;
  void DiagonalLines(int x, int y, int step, int count, int dir, int length) override;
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
  ColorRef GetPixel(int x, int y) const override;
  void TextOut(int x, int y, std::string_view cp932) override;
  Size TextExtent(std::string_view cp932) override;
  TextMetric GetTextMetrics() override;
  int DrawText(std::string_view cp932, Rect& rc, unsigned flags) override;
  void StretchDraw(const Rect& rc, const QImage& image,
                   std::optional<ColorRef> transparent = std::nullopt) override;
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

  struct Impl;  // the pixel store and scan routines (image_canvas_internal.h)

 private:
  std::unique_ptr<Impl> d_;
};

// A QPainter on a printer page or any other paint device (QPdfWriter,
// QImage ...), in the device's pixels. Same rules as far as a vector device
// allows; the pen mode is ignored (printing never uses XOR).
// On a page image (Format_RGB32 or ARGB32_Premultiplied) the canvas writes
// the pixels itself and keeps the page's drawing until Flush, End, GetPixel
// or its end, then writes it a band of rows at a time: a 600-dpi page is
// hundreds of megabytes, and a figure drawn row after row across it would
// otherwise reach main memory on every row.
class PrinterCanvas final : public Canvas {
 public:
  // The device must outlive the canvas; painting starts at once.
  explicit PrinterCanvas(QPaintDevice* device);
  ~PrinterCanvas() override;

  bool Active() const;   // the painter could begin on the device
  bool NewPage();        // next page of a QPrinter/QPdfWriter; false on other devices
  void Flush();          // a page image holds everything drawn so far
  void End();            // flushes and ends painting (also done by the destructor)

  int Width() const override;
  int Height() const override;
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
  ColorRef GetPixel(int x, int y) const override;
  void TextOut(int x, int y, std::string_view cp932) override;
  Size TextExtent(std::string_view cp932) override;
  TextMetric GetTextMetrics() override;
  int DrawText(std::string_view cp932, Rect& rc, unsigned flags) override;
  void StretchDraw(const Rect& rc, const QImage& image,
                   std::optional<ColorRef> transparent = std::nullopt) override;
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

  struct Impl;  // the painter, the page's kept drawings, the glyph coverage (printer_canvas_internal.h)

 private:
  std::unique_ptr<Impl> d_;
};

// ------------------------------------------------------------ text helpers
// The Qt font that draws a logical font on screen or paper (face through the
// substitution table, GDI height and width conventions, weight, style).
QFont MakeQFont(const Font& f, bool antialias);

// How much bolder a bold text is than a regular one, per em of its face:
// none of the substituted faces has a bold of its own, and the font engine
// that draws the sheet window and the printer's page widens each glyph's
// outline by a 24th of its em. Writers that are not canvases (the PDF)
// make their bold as heavy by this figure.
inline constexpr double kBoldWideningPerEm = 1.0 / 24;

// How far the font engine leans the glyphs of an italic text whose face has
// no italic of its own (none of the substituted Japanese faces has): a
// glyph's top moves right by this share of its height. Writers that are
// not canvases lean their italic by the same figure.
inline constexpr double kItalicLeanPerHeight = 0x366A / 65536.0;

// How a logical font's height and width size the face that draws it: a
// positive height is the cell (ascent + descent), whose em is
// EmPerCellHeight of it; a width is the average character width, which the
// face's natural width AverageWidthPerEm of the em stretches to. The
// canvases size their fonts so; writers that are not canvases (the PDF)
// size theirs by the same figures. `face` is the CP932 face name.
double EmPerCellHeight(const std::string& face);
double AverageWidthPerEm(const std::string& face);

// The colour of the bottom-left pixel: the class library's automatic
// transparent colour of a bitmap.
ColorRef AutoTransparentColor(const QImage& image);

}  // namespace gdi
