/*
 * Turns a sheet's drawing XML into SheetShape entries and reads the theme values those shapes fall
 * back on. ReadDrawing streams the document but loads each anchor whole into a Node tree, so the
 * helpers can look up children in whatever order they need. ReadAnchor then finds the anchor's box
 * in points through SheetGrid, and ReadShape or ReadGroup fills in geometry, look and text, while
 * pictures, charts and unconverted shapes are counted in the model. One Reading carries the grid,
 * theme, output and running shape count through a drawing. SheetGrid::Prepare must run before
 * ReadDrawing, and the theme must be parsed by then, since colours and fonts are resolved as the
 * shapes are read.
 */
#include "exchange/xlsx/xlsx_drawing.h"

#include "platform/sjis.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace xlsx {

namespace {

// DrawingML lengths are in EMU, 12700 to the point: a line width of 9525 is 0.75 points.
constexpr double kEmuPerPoint = 12700;
// One anchor is read whole into a tree; a tree of more nodes than this is
// refused before it grows further.
constexpr int kMaxAnchorNodes = 200000;
// Bounds the recursion of ReadTree and so its use of the stack. Elements nested deeper are passed
// over; they do not refuse the anchor.
constexpr int kMaxDepth = 64;

// Children are held by value, so a pointer from Child or Path is good only while the tree is
// neither changed nor destroyed. The readers below take the finished tree as const.
struct Node {
  QString name;  // local name
  QXmlStreamAttributes attributes;
  QString text;
  std::vector<Node> children;

  // Compares local names alone, so the namespace prefix a writer chose plays no part. Of several
  // children with one name the first is returned.
  const Node* Child(QStringView n) const {
    for (const Node& c : children)
      if (c.name == n) return &c;
    return nullptr;
  }
  // The first node down a path of local names.
  const Node* Path(std::initializer_list<QStringView> names) const {
    const Node* at = this;
    for (QStringView n : names) {
      // A missing step ends the walk with null, so a caller needs one null check for a whole path.
      at = at->Child(n);
      if (!at) return nullptr;
    }
    return at;
  }
  QStringView Attr(const char* n) const { return attributes.value(QLatin1String(n)); }
  bool Has(const char* n) const { return attributes.hasAttribute(QLatin1String(n)); }
  // A missing, malformed or non-finite value gives `fallback`, which keeps NaN and infinity out of
  // the box arithmetic.
  double Number(const char* n, double fallback) const {
    if (!Has(n)) return fallback;
    bool ok = false;
    const double v = Attr(n).toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
  }
  // A missing attribute reads as an empty view and so as false.
  bool Flag(const char* n) const {
    const QStringView v = Attr(n);
    return v == u"1" || v == u"true";
  }
};

// The element the reader stands on, whole; false past the caps.
bool ReadTree(QXmlStreamReader& r, Node& node, int& budget, int depth) {
  // Name and attributes are taken before the first readNext, after which the reader describes
  // another token.
  node.name = r.name().toString();
  node.attributes = r.attributes();
  // The budget is one counter passed by reference through the whole recursion, so it limits the
  // nodes of the anchor together and not those of one level.
  if (--budget < 0) return false;
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    // A child's end tag is consumed by its own ReadTree call or by skipCurrentElement, so an end
    // tag seen here closes this node.
    if (t == QXmlStreamReader::EndElement) return true;
    if (t == QXmlStreamReader::Characters) {
      // Text may arrive in several pieces; the cap is tested against the sum before a piece is
      // appended, and it applies to each element separately.
      if (node.text.size() + r.text().size() > kMaxShapeTextBytes) return false;
      node.text += r.text();
    } else if (t == QXmlStreamReader::StartElement) {
      if (depth >= kMaxDepth) {
        // Skipping reads up to the matching end tag, which keeps this loop in step with the
        // nesting.
        r.skipCurrentElement();
        continue;
      }
      node.children.emplace_back();
      // The reference to back() stays good during the call, because the recursion appends to the
      // child's own list and not to this one.
      if (!ReadTree(r, node.children.back(), budget, depth + 1)) return false;
    }
  }
  // Reached when input runs out before the end tag. The reader then holds an error, by which
  // ReadDrawing tells damage from a cap.
  return !r.hasError();
}

// Swaps the red and blue bytes: 0x4472C4 becomes 0xC47244.
int32_t Bgr(uint32_t rgb) {
  return static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// --- Colours ---------------------------------------------------------------

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// The inverse of ToLinear on the sRGB curve; linear 0.5 gives about 0.735.
double ToSrgb(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

uint32_t Modified(uint32_t rgb, const Node& colour) {
  double c[3] = {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
  for (const Node& m : colour.children) {
    const double v = m.Number("val", 100000) / 100000;
    if (m.name == u"shade" || m.name == u"tint") {
      for (double& x : c) {
        // Shade and tint work on linear light, not on the stored bytes: a shade of 50000 on white
        // halves the light to 0.5, which converts back to about 0.735. Tint does the same to the
        // distance from white.
        double l = ToLinear(x);
        l = m.name == u"shade" ? l * v : 1 - (1 - l) * v;
        x = std::clamp(ToSrgb(std::clamp(l, 0.0, 1.0)), 0.0, 1.0);
      }
    } else if (m.name == u"lumMod" || m.name == u"lumOff") {
      double h = 0, s = 0, l = 0;
      RgbToHsl(c, h, s, l);
      l = std::clamp(m.name == u"lumMod" ? l * v : l + v, 0.0, 1.0);
      HslToRgb(h, s, l, c);
    }
  }
  auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(std::nearbyint(v * 255), 0.0, 255.0)); };
  return byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

// The colour a colour-holding node names (0xRRGGBB); `placeholder` stands
// for phClr (the colour of the style reference).
std::optional<uint32_t> ColourOf(const Node& holder, const DrawingTheme& theme, std::optional<uint32_t> placeholder) {
  // The first child that is a known kind of colour decides the result; children with other names
  // are stepped over. An empty result leaves the choice of default to the caller.
  for (const Node& c : holder.children) {
    std::optional<uint32_t> base;
    if (c.name == u"srgbClr") {
      bool ok = false;
      const uint v = c.Attr("val").toUInt(&ok, 16);
      // The mask drops an alpha byte in front of the six colour digits.
      if (ok) base = v & 0xFFFFFF;
    } else if (c.name == u"sysClr") {
      bool ok = false;
      const uint v = c.Attr("lastClr").toUInt(&ok, 16);
      // lastClr holds the colour the system had when the file was saved. Without a readable one,
      // "window" is taken as white and the other system colours as black.
      base = ok ? v & 0xFFFFFF : (c.Attr("val") == u"window" ? 0xFFFFFFu : 0u);
    } else if (c.name == u"schemeClr") {
      static const char16_t* kNames[][2] = {{u"dk1", u"tx1"}, {u"lt1", u"bg1"},  {u"dk2", u"tx2"},
                                            {u"lt2", u"bg2"}, {u"accent1", u""}, {u"accent2", u""},
                                            {u"accent3", u""}, {u"accent4", u""}, {u"accent5", u""},
                                            {u"accent6", u""}, {u"hlink", u""},   {u"folHlink", u""}};
      const QStringView v = c.Attr("val");
      // With no placeholder the base stays empty, so the function returns nullopt instead of a
      // made-up colour.
      if (v == u"phClr") base = placeholder;
      // The rows of kNames stand in the order of DrawingTheme::colors, so the row number is the
      // colour's index. Changing one order means changing the other.
      for (size_t i = 0; i < 12; ++i)
        if (v == QStringView(kNames[i][0]) || (kNames[i][1][0] && v == QStringView(kNames[i][1])))
          base = theme.colors[i];
    } else if (c.name == u"prstClr") {
      static const std::pair<const char16_t*, uint32_t> kPreset[] = {
          {u"black", 0x000000}, {u"white", 0xFFFFFF}, {u"red", 0xFF0000},    {u"green", 0x008000},
          {u"blue", 0x0000FF},  {u"yellow", 0xFFFF00}, {u"cyan", 0x00FFFF}, {u"magenta", 0xFF00FF},
          {u"gray", 0x808080}};
      // A preset name outside the table becomes black.
      base = 0u;
      for (const auto& [name, rgb] : kPreset)
        if (c.Attr("val") == QStringView(name)) base = rgb;
    } else if (c.name == u"scrgbClr") {
      auto part = [&](const char* n) {
        // The parts are in 1/100000 of linear light, hence ToSrgb before scaling to a byte.
        return static_cast<uint32_t>(std::clamp(std::nearbyint(ToSrgb(c.Number(n, 0) / 100000) * 255), 0.0, 255.0));
      };
      base = part("r") << 16 | part("g") << 8 | part("b");
    } else {
      continue;
    }
    if (base) return Modified(*base, c);
    return std::nullopt;
  }
  return std::nullopt;
}

// --- Anchors -----------------------------------------------------------------

struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};

// Anchor markers hold their numbers as element text, not as attributes, so Node::Number does not
// serve for them.
double Emu(const Node* n, double fallback = 0) {
  if (!n) return fallback;
  bool ok = false;
  const double v = n->text.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? v : fallback;
}

// The box of an anchor in points; nullopt when it has none.
std::optional<Box> AnchorBox(const Node& anchor, const SheetGrid& grid) {
  // Markers count columns and rows from 0, as SheetGrid does: col 2 with colOff 127000 lies 10
  // points right of ColumnLeft(2). The clamp comes before the cast, because converting a double
  // outside the integer's range is undefined.
  auto marker = [&](const Node* m, double& x, double& y) {
    if (!m) return false;
    x = grid.ColumnLeft(static_cast<int64_t>(std::clamp(Emu(m->Child(u"col")), 0.0, 16384.0))) +
        Emu(m->Child(u"colOff")) / kEmuPerPoint;
    y = grid.RowTop(static_cast<int64_t>(std::clamp(Emu(m->Child(u"row")), 0.0, 1048576.0))) +
        Emu(m->Child(u"rowOff")) / kEmuPerPoint;
    return true;
  };
  Box b;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (anchor.name == u"twoCellAnchor") {
    if (!marker(anchor.Child(u"from"), x1, y1) || !marker(anchor.Child(u"to"), x2, y2)) return std::nullopt;
    // A `to` marker left of or above `from` gives a side of 0 and not a negative one.
    b = {x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1)};
  } else {
    // The other two anchor kinds state their size in `ext`; they differ in whether the corner
    // comes from a cell marker or from an absolute position.
    const Node* ext = anchor.Child(u"ext");
    if (!ext) return std::nullopt;
    if (anchor.name == u"oneCellAnchor") {
      if (!marker(anchor.Child(u"from"), x1, y1)) return std::nullopt;
    } else {
      const Node* pos = anchor.Child(u"pos");
      if (!pos) return std::nullopt;
      x1 = pos->Number("x", 0) / kEmuPerPoint;
      y1 = pos->Number("y", 0) / kEmuPerPoint;
    }
    b = {x1, y1, std::max(0.0, ext->Number("cx", 0) / kEmuPerPoint), std::max(0.0, ext->Number("cy", 0) / kEmuPerPoint)};
  }
  return b;
}

// A shape turned by 45 to 135 (or 225 to 315) degrees is anchored by its
// turned footprint: the unturned box has the same centre, its sides swapped.
Box Unturned(Box b, double rotation) {
  // The second fmod brings negative angles into 0 to 360: -90 becomes 270.
  const double r = std::fmod(std::fmod(rotation, 360) + 360, 360);
  if ((r >= 45 && r < 135) || (r >= 225 && r < 315)) {
    // A footprint at 0, 0 of 100 by 40 has its centre at 50, 20; turned by 90 degrees the shape
    // itself is 40 by 100, with its corner at 30, -30.
    const double cx = b.left + b.width / 2, cy = b.top + b.height / 2;
    std::swap(b.width, b.height);
    b.left = cx - b.width / 2;
    b.top = cy - b.height / 2;
  }
  return b;
}

// --- Shapes ------------------------------------------------------------------

struct PresetRow {
  const char16_t* name;
  ShapeClass shapeClass;
};
// The presets that can be converted. ReadShape gives up a shape whose preset is not listed here,
// unless it is a text box.
const PresetRow kPresets[] = {
    {u"rect", ShapeClass::Rectangle},           {u"roundRect", ShapeClass::RoundedRectangle},
    {u"arc", ShapeClass::Arc},                  {u"cube", ShapeClass::Cube},
    {u"diamond", ShapeClass::Diamond},          {u"parallelogram", ShapeClass::Parallelogram},
    {u"trapezoid", ShapeClass::Trapezoid},      {u"triangle", ShapeClass::IsoscelesTriangle},
    {u"rtTriangle", ShapeClass::RightTriangle}, {u"can", ShapeClass::Can},
    {u"rightArrow", ShapeClass::RightArrow},    {u"leftArrow", ShapeClass::LeftArrow},
    {u"upArrow", ShapeClass::UpArrow},          {u"downArrow", ShapeClass::DownArrow},
    {u"ellipse", ShapeClass::Oval},             {u"line", ShapeClass::Line},
    {u"straightConnector1", ShapeClass::Line},
};

// DrawingML's dash names as Excel's dash styles.
int DashStyleOf(QStringView v) {
  static const std::pair<const char16_t*, int> kRows[] = {
      {u"solid", 1},      {u"sysDot", 2},      {u"dot", 3},       {u"dash", 4},
      {u"sysDash", 4},    {u"dashDot", 5},     {u"sysDashDot", 5}, {u"lgDashDotDot", 6},
      {u"sysDashDotDot", 6}, {u"lgDash", 7},   {u"lgDashDot", 8}};
  for (const auto& [name, style] : kRows)
    if (v == QStringView(name)) return style;
  // A missing or unknown dash name counts as solid.
  return 1;
}

// Each value is replaced only by a name that is recognised; otherwise what the shape already had
// stays.
void ReadArrowhead(const Node* end, int& style, int& length, int& width) {
  if (!end) return;
  static const std::pair<const char16_t*, int> kTypes[] = {{u"none", 1},    {u"triangle", 2}, {u"arrow", 3},
                                                           {u"stealth", 4}, {u"diamond", 5},  {u"oval", 6}};
  for (const auto& [name, s] : kTypes)
    if (end->Attr("type") == QStringView(name)) style = s;
  auto size = [](QStringView v, int fallback) { return v == u"sm" ? 1 : v == u"med" ? 2 : v == u"lg" ? 3 : fallback; };
  length = size(end->Attr("len"), length);
  width = size(end->Attr("w"), width);
}

// The adjustment `name` of a preset, in 1/100000 (angles in 60000ths of a degree).
double Adjustment(const Node* preset, QStringView name, double fallback) {
  // No list means that the preset keeps its standard form, so each caller passes that preset's
  // standard value as `fallback`.
  const Node* list = preset ? preset->Child(u"avLst") : nullptr;
  if (!list) return fallback;
  for (const Node& gd : list->children) {
    if (gd.name != u"gd" || gd.Attr("name") != name) continue;
    const QStringView f = gd.Attr("fmla");
    // Only a constant ("val 50000") can be used; a guide computed by a formula gives the fallback.
    if (!f.startsWith(u"val ")) return fallback;
    bool ok = false;
    const double v = f.mid(4).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
  }
  return fallback;
}

// A box side of 0 is possible, and a ratio to it is taken as 0 instead of dividing by it.
double Ratio(double num, double den) { return den > 0 ? num / den : 0; }

// The arc's angles on the placement rule's basis and the arc's own bounding
// box within its ellipse box. DrawingML runs the arc clockwise on the
// screen from the first angle to the second.
void ArcBasis(SheetShape& s, const Node* preset) {
  const double start = Adjustment(preset, u"adj1", 16200000) / 60000, end = Adjustment(preset, u"adj2", 0) / 60000;
  auto norm360 = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
  const double st = norm360(start);
  // The sweep runs clockwise from the first angle, so from 270 to 0 it is 90 degrees. Equal angles
  // would give 0 and are taken as the full ellipse.
  double sweep = norm360(end - st);
  if (sweep == 0) sweep = 360;
  const double rx = s.width / 2, ry = s.height / 2, cx = s.left + rx, cy = s.top + ry;
  constexpr double kRad = std::numbers::pi / 180;
  // The point of the ellipse seen at angle a (screen, clockwise).
  auto point = [&](double a, double& x, double& y) {
    // On an ellipse that is no circle, the angle at which a point is seen differs from the
    // parameter of the cosine and sine form. Scaling by the opposite radius converts one into the
    // other.
    const double t = std::atan2(rx * std::sin(a * kRad), ry * std::cos(a * kRad));
    x = cx + rx * std::cos(t);
    y = cy + ry * std::sin(t);
  };
  double x, y, minX, maxX, minY, maxY;
  point(st, x, y);
  minX = maxX = x, minY = maxY = y;
  point(st + sweep, x, y);
  minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  // An ellipse reaches its outermost points on its axes, so the two ends and those axis points
  // that lie within the sweep are enough for the bounds.
  for (int q = 0; q < 4; ++q) {
    const double a = q * 90.0;
    if (norm360(a - st) <= sweep) {
      point(a, x, y);
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  // With the standard angles 270 and 0 in a box of 100 by 50 at the origin, the ends are (50, 0)
  // and (100, 25), so the box shrinks to left 50, top 0, width 50, height 25.
  s.left = minX, s.top = minY, s.width = maxX - minX, s.height = maxY - minY;
  // Counter-clockwise degrees in (-180, 180]: the arc runs from a2 to a1.
  auto signedAngle = [&](double a) {
    // The sign turns because the file counts clockwise: 270 becomes 90, and 30 becomes 330 and
    // then -30.
    double v = norm360(-a);
    return v > 180 ? v - 360 : v;
  };
  s.adjust1 = signedAngle(start);
  s.adjust2 = signedAngle(end);
}

void ClassAdjustments(SheetShape& s, const Node* preset) {
  // DrawingML measures most of these adjustments against the shorter side, while the result is a
  // fraction of the side it lies along; hence the Ratio calls below.
  const double W = s.width, H = s.height, ss = std::min(W, H);
  auto adj = [&](const char16_t* name, double fallback) { return Adjustment(preset, name, fallback) / 100000; };
  switch (s.shapeClass) {
    case ShapeClass::RoundedRectangle: s.adjust1 = std::clamp(adj(u"adj", 16667), 0.0, 0.5); break;
    // In a box of 200 by 100 the standard 25000 is 25 points deep, 0.25 of the height; for a
    // parallelogram the same 25 points are 0.125 of the width.
    case ShapeClass::Cube: s.adjust1 = std::clamp(Ratio(ss * adj(u"adj", 25000), H), 0.0, 1.0); break;
    case ShapeClass::Parallelogram:
    case ShapeClass::Trapezoid: s.adjust1 = std::clamp(Ratio(ss * adj(u"adj", 25000), W), 0.0, 1.0); break;
    case ShapeClass::IsoscelesTriangle: s.adjust1 = std::clamp(adj(u"adj", 50000), 0.0, 1.0); break;
    case ShapeClass::Can: s.adjust1 = std::clamp(Ratio(ss * adj(u"adj", 25000), H), 0.0, 1.0); break;
    case ShapeClass::RightArrow:
    case ShapeClass::LeftArrow:
    case ShapeClass::UpArrow:
    case ShapeClass::DownArrow: {
      // DrawingML: adj1 the shaft's thickness across, adj2 the head's
      // length (of the shorter side). The rule: a the head's base from the
      // left (along a horizontal arrow) or from the head (vertical), b the
      // shaft's near edge, both as fractions of the box.
      const bool across = s.shapeClass == ShapeClass::RightArrow || s.shapeClass == ShapeClass::LeftArrow;
      // A right arrow of 200 by 100 with standard values has a head of 50 points, 0.25 of the
      // width, so adjust1 is 0.75. Its shaft takes half the height, which puts the near edge,
      // adjust2, at 0.25.
      const double head = std::clamp(Ratio(ss * adj(u"adj2", 50000), across ? W : H), 0.0, 1.0);
      s.adjust1 = s.shapeClass == ShapeClass::RightArrow ? 1 - head : head;
      s.adjust2 = std::clamp((1 - adj(u"adj1", 50000)) / 2, 0.0, 0.5);
      break;
    }
    case ShapeClass::Arc: ArcBasis(s, preset); break;
    default: break;
  }
}

// What a style reference names: its index and colour.
struct StyleRef {
  int index = 0;
  std::optional<uint32_t> colour;
};
// A shape without the reference gets index 0 and no colour, which ReadLook treats as no style at
// all.
StyleRef RefOf(const Node* shape, QStringView name, const DrawingTheme& theme) {
  StyleRef r;
  const Node* ref = shape ? shape->Path({u"style", name}) : nullptr;
  if (!ref) return r;
  r.index = static_cast<int>(ref->Number("idx", 0));
  r.colour = ColourOf(*ref, theme, std::nullopt);
  return r;
}

// Fill and line of a shape's properties, with its style's references.
void ReadLook(const Node& shape, const Node* props, const DrawingTheme& theme, SheetShape& s) {
  const StyleRef fillRef = RefOf(&shape, u"fillRef", theme), lineRef = RefOf(&shape, u"lnRef", theme);
  // Tells an explicit noFill from a fill that is not mentioned; only the latter may be replaced by
  // the style's fill.
  bool fillSet = false;
  if (props) {
    for (const Node& c : props->children) {
      if (c.name == u"noFill") {
        s.fillVisible = false, fillSet = true;
      } else if (c.name == u"solidFill") {
        s.fillVisible = true, fillSet = true;
        s.fillColor = Bgr(ColourOf(c, theme, fillRef.colour).value_or(0xFFFFFF));
      } else if (c.name == u"gradFill" || c.name == u"pattFill" || c.name == u"blipFill") {
        // A shape filled otherwise keeps the first colour of its fill.
        s.fillVisible = true, fillSet = true;
        // The node handed to ColourOf must be the parent of the colour element: the first gradient
        // stop, or the pattern's foreground. A picture fill has neither and ends up white.
        const Node* first = c.name == u"gradFill" ? c.Path({u"gsLst", u"gs"}) : c.Child(u"fgClr");
        s.fillColor = Bgr(first ? ColourOf(*first, theme, fillRef.colour).value_or(0xFFFFFF) : 0xFFFFFF);
      }
    }
  }
  // Index 0 in a style reference means that the style gives no fill.
  if (!fillSet && fillRef.index > 0) {
    s.fillVisible = true;
    s.fillColor = Bgr(fillRef.colour.value_or(0xFFFFFF));
  }
  const Node* ln = props ? props->Child(u"ln") : nullptr;
  // Style indexes count the theme's three line widths from 1. Any other index starts at 0.75
  // points, and a width on the line itself overrides either.
  s.lineWeight = lineRef.index >= 1 && lineRef.index <= 3 ? theme.lineWidths[static_cast<size_t>(lineRef.index - 1)] : 0.75;
  bool lineSet = false;
  if (ln) {
    if (ln->Has("w")) s.lineWeight = std::clamp(ln->Number("w", 9525) / kEmuPerPoint, 0.0, 1584.0);
    for (const Node& c : ln->children) {
      if (c.name == u"noFill") {
        s.lineVisible = false, lineSet = true;
      } else if (c.name == u"solidFill" || c.name == u"gradFill" || c.name == u"pattFill") {
        s.lineVisible = true, lineSet = true;
        const Node* holder = c.name == u"solidFill" ? &c : c.name == u"gradFill" ? c.Path({u"gsLst", u"gs"}) : c.Child(u"fgClr");
        s.lineColor = Bgr(holder ? ColourOf(*holder, theme, lineRef.colour).value_or(0) : 0);
      } else if (c.name == u"prstDash") {
        s.dashStyle = DashStyleOf(c.Attr("val"));
      }
    }
    ReadArrowhead(ln->Child(u"headEnd"), s.beginArrow, s.beginLength, s.beginWidth);
    ReadArrowhead(ln->Child(u"tailEnd"), s.endArrow, s.endLength, s.endWidth);
  }
  // As with fills, the style's line applies only when the shape's own properties neither draw the
  // line nor switch it off.
  if (!lineSet && lineRef.index > 0) {
    s.lineVisible = true;
    s.lineColor = Bgr(lineRef.colour.value_or(0));
  }
}

QString FaceOf(const Node* font, const DrawingTheme& theme) {
  if (!font) return {};
  QString face = font->Attr("typeface").toString();
  // The "+mj" (heading) names resolve to the same theme faces as the "+mn" (body) names, since
  // DrawingTheme keeps only the minor fonts.
  if (face == u"+mn-lt" || face == u"+mj-lt") return theme.minorLatin;
  if (face == u"+mn-ea" || face == u"+mj-ea") return theme.minorEastAsian;
  return face;
}

// The text of a text body, paragraphs on lines of their own, and the font
// of its first run.
void ReadText(const Node& shape, const Node& body, const DrawingTheme& theme, SheetShape& s) {
  QString text;
  // Points at the first run properties found. An empty paragraph ahead of the text supplies its
  // endParaRPr, so it can decide the font.
  const Node* font = nullptr;
  bool firstParagraph = true;
  for (const Node& p : body.children) {
    if (p.name != u"p") continue;
    if (!firstParagraph) text += u'\n';
    firstParagraph = false;
    for (const Node& run : p.children) {
      if (run.name == u"r" || run.name == u"fld") {
        if (const Node* t = run.Child(u"t")) text += t->text;
        if (!font) font = run.Child(u"rPr");
      } else if (run.name == u"br") {
        text += u'\n';
      }
    }
    if (!font) font = p.Child(u"endParaRPr");
  }
  // All breaks are brought to LF before they are widened to CR LF; widening first would double the
  // CR of breaks that already had one.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  sjis::FromUnicode(text, s.text);
  const StyleRef fontRef = RefOf(&shape, u"fontRef", theme);
  s.fontColor = Bgr(fontRef.colour.value_or(0));
  QString face;
  if (font) {
    // Sizes are in hundredths of a point: 1100 is 11 points.
    s.fontSize = std::clamp(font->Number("sz", 1100) / 100, 1.0, 4000.0);
    s.bold = font->Flag("b");
    s.italic = font->Flag("i");
    if (const Node* fill = font->Child(u"solidFill"))
      if (std::optional<uint32_t> c = ColourOf(*fill, theme, fontRef.colour)) s.fontColor = Bgr(*c);
    face = FaceOf(font->Child(u"latin"), theme);
    // The latin face goes first, then the East Asian one, and below the theme's latin face if
    // neither is named.
    if (face.isEmpty()) face = FaceOf(font->Child(u"ea"), theme);
  }
  if (face.isEmpty()) face = theme.minorLatin;
  sjis::FromUnicode(face, s.fontName);
  if (const Node* pr = body.Child(u"bodyPr")) {
    const QStringView v = pr->Attr("vert");
    s.vertical = v == u"eaVert" || v == u"wordArtVert" || v == u"wordArtVertRtl" || v == u"mongolianVert";
  }
}

// The state of one ReadDrawing call. `shapes` counts shapes, groups and group items across all
// anchors, converted or not, for the kMaxSheetShapes limit.
struct Reading {
  const SheetGrid& grid;
  const DrawingTheme& theme;
  SheetModel& out;
  int shapes = 0;
};

// A transform's box in its parent's coordinates (EMU).
struct Xfrm {
  double x = 0, y = 0, cx = 0, cy = 0, chX = 0, chY = 0, chCx = 0, chCy = 0, rotation = 0;
  bool flipH = false, flipV = false, present = false;
};
// Values the transform lacks stay 0. The angle is stored in 60000ths of a degree, so 5400000 is 90
// degrees.
Xfrm XfrmOf(const Node* props) {
  Xfrm x;
  const Node* t = props ? props->Child(u"xfrm") : nullptr;
  if (!t) return x;
  x.present = true;
  x.rotation = t->Number("rot", 0) / 60000;
  x.flipH = t->Flag("flipH");
  x.flipV = t->Flag("flipV");
  if (const Node* o = t->Child(u"off")) x.x = o->Number("x", 0), x.y = o->Number("y", 0);
  if (const Node* e = t->Child(u"ext")) x.cx = e->Number("cx", 0), x.cy = e->Number("cy", 0);
  if (const Node* o = t->Child(u"chOff")) x.chX = o->Number("x", 0), x.chY = o->Number("y", 0);
  if (const Node* e = t->Child(u"chExt")) x.chCx = e->Number("cx", 0), x.chCy = e->Number("cy", 0);
  return x;
}

// A box the sheet can hold: a sheet is far smaller than a million points
// each way, so that a shape's sheet units stay well inside 32 bits.
constexpr double kMaxPoints = 1e6;
Box Held(Box b) {
  b.left = std::clamp(b.left, -kMaxPoints, kMaxPoints);
  b.top = std::clamp(b.top, -kMaxPoints, kMaxPoints);
  b.width = std::clamp(b.width, 0.0, kMaxPoints);
  b.height = std::clamp(b.height, 0.0, kMaxPoints);
  return b;
}

// One shape (sp or cxnSp) in its box; false when it is not converted.
bool ReadShape(const Node& node, const Box& turnedBox, const Xfrm& x, const DrawingTheme& theme, SheetShape& s) {
  const Node* props = node.Child(u"spPr");
  s.rotation = std::fmod(std::fmod(x.rotation, 360) + 360, 360);
  s.flipH = x.flipH;
  s.flipV = x.flipV;
  // The limits are applied after the sides are swapped, so they hold for the box that is stored.
  const Box b = Held(Unturned(turnedBox, x.rotation));
  s.left = b.left, s.top = b.top, s.width = b.width, s.height = b.height;
  ReadLook(node, props, theme, s);
  const Node* textBox = node.Path({u"nvSpPr", u"cNvSpPr"});
  // Text boxes are settled before the preset is looked at, so they are converted whatever their
  // outline.
  if (node.name == u"sp" && textBox && textBox->Flag("txBox")) {
    s.type = kShapeTextBox;
    if (const Node* body = node.Child(u"txBody")) ReadText(node, *body, theme, s);
    return true;
  }
  const Node* preset = props ? props->Child(u"prstGeom") : nullptr;
  if (!preset) return false;
  for (const PresetRow& row : kPresets)
    if (preset->Attr("prst") == QStringView(row.name)) s.shapeClass = row.shapeClass;
  if (s.shapeClass == ShapeClass::None) return false;
  s.type = s.shapeClass == ShapeClass::Line ? kShapeLine : kShapeAutoShape;
  // Must come after the box is set: the adjustments are computed from width and height, and an arc
  // replaces the box by its own bounds.
  ClassAdjustments(s, preset);
  return true;
}

void CountOther(const Node& n, SheetModel& out) {
  if (n.name == u"graphicFrame") ++out.leftOut.charts;
  else if (n.name == u"pic") ++out.leftOut.pictures;
  else if (n.name == u"sp" || n.name == u"cxnSp") ++out.leftOut.shapes;
}

bool ReadGroup(const Node& group, const Box& box, Reading& rd, SheetShape& g) {
  g.type = kShapeGroup;
  const Xfrm gx = XfrmOf(group.Child(u"grpSpPr"));
  const Box b = Held(Unturned(box, gx.rotation));
  g.left = b.left, g.top = b.top, g.width = b.width, g.height = b.height;
  // The items' transforms are in the group's child space.
  const double sx = gx.chCx > 0 ? b.width / gx.chCx : 1 / kEmuPerPoint;
  // Without a child extent there is no scale to derive, and one unit of the child space is taken
  // as one EMU.
  const double sy = gx.chCy > 0 ? b.height / gx.chCy : 1 / kEmuPerPoint;
  for (const Node& item : group.children) {
    if (item.name == u"grpSp") {
      rd.out.nestedGroups = true;
      continue;
    }
    if (item.name != u"sp" && item.name != u"cxnSp") {
      CountOther(item, rd.out);
      continue;
    }
    // Items count towards the same limit as shapes outside groups. False is returned for that
    // limit alone; an item that cannot be converted is only counted.
    if (++rd.shapes > kMaxSheetShapes) return false;
    const Xfrm x = XfrmOf(item.Child(u"spPr"));
    // If the group is 100 points wide and its child extent 1270000, an item 635000 to the right of
    // the child origin starts 50 points from the group's left edge.
    const Box ib{b.left + (x.x - gx.chX) * sx, b.top + (x.y - gx.chY) * sy, x.cx * sx, x.cy * sy};
    SheetShape s;
    // Arcs are converted at the top level only.
    if (ReadShape(item, ib, x, rd.theme, s) && s.shapeClass != ShapeClass::Arc) g.items.push_back(std::move(s));
    else ++rd.out.leftOut.shapes;
  }
  return true;
}

// An anchor without a usable box does not stop the reading; its shapes are counted as left out.
// False means that the shape limit was passed.
bool ReadAnchor(const Node& anchor, Reading& rd) {
  const std::optional<Box> box = AnchorBox(anchor, rd.grid);
  for (const Node& n : anchor.children) {
    if (n.name == u"sp" || n.name == u"cxnSp") {
      if (++rd.shapes > kMaxSheetShapes) return false;
      SheetShape s;
      if (box && ReadShape(n, *box, XfrmOf(n.Child(u"spPr")), rd.theme, s)) rd.out.shapes.push_back(std::move(s));
      else ++rd.out.leftOut.shapes;
    } else if (n.name == u"grpSp") {
      if (++rd.shapes > kMaxSheetShapes) return false;
      SheetShape g;
      if (!box) {
        ++rd.out.leftOut.shapes;
        continue;
      }
      if (!ReadGroup(n, *box, rd, g)) return false;
      rd.out.shapes.push_back(std::move(g));
    } else {
      CountOther(n, rd.out);
    }
  }
  return true;
}

}  // namespace

double ColumnPoints(double fileWidth) {
  if (!(fileWidth > 0)) return 0;
  // Width 9.140625 gives 2340 + 18 = 2358 in 256ths of a character, 64.47 pixels, cut to 64; at
  // 0.75 points a pixel that is 48 points.
  const double pixels = std::trunc((256 * fileWidth + std::trunc(128.0 / 7)) / 256 * 7);
  return pixels * 0.75;
}

// Makes one more entry than there are columns or rows: widths 10 and 20 give 0, 10, 30. It must
// run again after columnPoints or rowPoints change, since ColumnLeft and RowTop read only the sums
// and the defaults.
void SheetGrid::Prepare() {
  columnStarts.assign(1, 0);
  for (double w : columnPoints) columnStarts.push_back(columnStarts.back() + w);
  rowStarts.assign(1, 0);
  for (double h : rowPoints) rowStarts.push_back(rowStarts.back() + h);
}

// Past the stored widths each column has the default width: with starts 0, 10, 30 and a default of
// 48, column 4 begins at 30 + 2 * 48 = 126. A negative index counts as 0. The list must not be
// empty, so Prepare comes first.
double SheetGrid::ColumnLeft(int64_t index) const {
  const int64_t known = static_cast<int64_t>(columnStarts.size()) - 1;
  if (index <= known) return columnStarts[static_cast<size_t>(std::max<int64_t>(0, index))];
  return columnStarts.back() + static_cast<double>(index - known) * defaultColumnPoints;
}

// Works on the rows as ColumnLeft does on the columns, and needs Prepare in the same way.
double SheetGrid::RowTop(int64_t index) const {
  const int64_t known = static_cast<int64_t>(rowStarts.size()) - 1;
  if (index <= known) return rowStarts[static_cast<size_t>(std::max<int64_t>(0, index))];
  return rowStarts.back() + static_cast<double>(index - known) * defaultRowPoints;
}

void ParseDrawingTheme(const QByteArray& xml, DrawingTheme& theme) {
  QXmlStreamReader r(xml);
  static const char16_t* kSlots[12] = {u"dk1",     u"lt1",     u"dk2",     u"lt2",     u"accent1", u"accent2",
                                       u"accent3", u"accent4", u"accent5", u"accent6", u"hlink",   u"folHlink"};
  // `slot` remembers the last scheme entry entered, because the colour itself is a child element
  // of that entry. The three flags below tell which section the reader is in.
  int slot = -1, lines = 0;
  bool inScheme = false, inLines = false, inMinor = false;
  std::array<bool, 12> seen{};
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    const QStringView n = r.name();
    if (t == QXmlStreamReader::EndElement) {
      if (n == u"clrScheme") inScheme = false;
      else if (n == u"lnStyleLst") inLines = false;
      else if (n == u"minorFont") inMinor = false;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = r.attributes();
    if (n == u"clrScheme") {
      inScheme = true;
    } else if (n == u"lnStyleLst") {
      inLines = true;
    } else if (n == u"minorFont") {
      inMinor = true;
    } else if (inScheme) {
      for (int i = 0; i < 12; ++i)
        if (n == QStringView(kSlots[i])) slot = i;
      bool ok = false;
      uint v = 0;
      if (n == u"srgbClr") v = a.value(QLatin1String("val")).toUInt(&ok, 16);
      else if (n == u"sysClr") v = a.value(QLatin1String("lastClr")).toUInt(&ok, 16);
      // The first readable colour of a slot wins, so a further scheme later in the part cannot
      // replace it.
      if (ok && slot >= 0 && !seen[static_cast<size_t>(slot)]) {
        theme.colors[static_cast<size_t>(slot)] = v & 0xFFFFFF;
        seen[static_cast<size_t>(slot)] = true;
      }
    } else if (inLines && n == u"ln" && lines < 3) {
      bool ok = false;
      const double w = a.value(QLatin1String("w")).toDouble(&ok);
      // An unreadable width keeps the default, but the line is still counted, so the widths after
      // it stay at their own indexes.
      if (ok && std::isfinite(w) && w >= 0) theme.lineWidths[static_cast<size_t>(lines)] = w / kEmuPerPoint;
      ++lines;
    } else if (inMinor) {
      const QString face = a.value(QLatin1String("typeface")).toString();
      // The East Asian face is often given empty, and then the entry for the Japanese script fills
      // it. That entry does not replace a face already set.
      if (n == u"latin" && !face.isEmpty()) theme.minorLatin = face;
      else if (n == u"ea" && !face.isEmpty()) theme.minorEastAsian = face;
      else if (n == u"font" && a.value(QLatin1String("script")) == u"Jpan" && theme.minorEastAsian.isEmpty())
        theme.minorEastAsian = face;
    }
  }
}

SheetError ReadDrawing(const QByteArray& xml, const SheetGrid& grid, const DrawingTheme& theme, SheetModel& out,
                       ReadControl* control) {
  QXmlStreamReader r(xml);
  // Keeps the percentage below from dividing by 0 on empty input.
  const qsizetype size = std::max<qsizetype>(1, xml.size());
  Reading rd{grid, theme, out};
  int depth = 0;
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    if (t == QXmlStreamReader::EndElement) {
      --depth;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    ++depth;
    const QStringView n = r.name();
    // Anchors are the direct children of the root, which has depth 1; elements with these names
    // elsewhere are not taken.
    if (depth == 2 && (n == u"twoCellAnchor" || n == u"oneCellAnchor" || n == u"absoluteAnchor")) {
      if (control) {
        if (control->abort.load()) return SheetError::Aborted;
        control->percent = static_cast<int>(r.characterOffset() * 100 / size);
      }
      Node anchor;
      int budget = kMaxAnchorNodes;
      // A damaged part keeps the shapes read before the damage; a cap
      // refuses the sheet.
      if (!ReadTree(r, anchor, budget, 0)) return r.hasError() ? SheetError::None : SheetError::TooLarge;
      // ReadTree has consumed the anchor's end tag, so the level is taken back here and not in the
      // branch for end tags.
      --depth;
      if (!ReadAnchor(anchor, rd)) return SheetError::TooLarge;
    }
  }
  return SheetError::None;
}

}  // namespace xlsx
