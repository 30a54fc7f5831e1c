// What the outputs show of each element of a corpus sheet, and how it
// differs from the screen.
#include "outputs_corpus/corpus.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace corpus {

namespace {

bool Magenta(QRgb p) { return qRed(p) > 170 && qGreen(p) < 100 && qBlue(p) > 170; }
bool Ink(QRgb p) { return !(qRed(p) > 225 && qGreen(p) > 225 && qBlue(p) > 225) && !Magenta(p); }
// Ink at half strength or more: the strokes without their smoothed edges.
bool Dark(QRgb p) { return 255 - std::min({qRed(p), qGreen(p), qBlue(p)}) > 110 && !Magenta(p); }

std::string Fixed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}
std::string BoxText(const QRectF& r) {
  return "(" + Fixed(r.left()) + "," + Fixed(r.top()) + ")-(" + Fixed(r.right()) + "," + Fixed(r.bottom()) + ")";
}

// Characters without the blanks between them, which readers keep or drop
// by their own rules.
std::string Squeezed(const std::string& s) {
  std::string o;
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') o += c;
  return o;
}
// Control characters as \xNN.
std::string Escaped(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (c >= 0x20) {
      o += static_cast<char>(c);
      continue;
    }
    char b[8];
    std::snprintf(b, sizeof b, "\\x%02x", c);
    o += b;
  }
  return o;
}
std::string Sorted(const std::string& s) {
  QString q = QString::fromStdString(Squeezed(s));
  std::sort(q.begin(), q.end());
  return q.toStdString();
}

// The line class of runs of ink and blank along a line, in mm, the ends
// left out: no blank longer than `hole` is solid; the ink runs of one
// length are dots or dashes by their length; long and short runs are a
// dash with one or two dots.
int Classify(const std::vector<std::pair<bool, double>>& runs, double hole, std::string& told) {
  std::vector<std::pair<bool, double>> merged;
  for (const auto& r : runs) {
    const bool ink = r.first || r.second < hole;
    if (!merged.empty() && merged.back().first == ink) merged.back().second += r.second;
    else merged.push_back({ink, r.second});
  }
  for (const auto& r : merged) told += (r.first ? "+" : "-") + Fixed(r.second);
  std::vector<double> inks;
  for (const auto& r : merged)
    if (r.first) inks.push_back(r.second);
  if (inks.empty()) return kNoClass;
  if (merged.size() == 1) return kSolid;
  // The program's dots are under 2.5 mm, its dashes longer, on every
  // device; a run at an end may be cut short, so a short one there tells
  // nothing.
  std::vector<int> kinds;  // 1 long, 0 short, -1 unknown
  for (size_t k = 0; k < inks.size(); ++k) {
    const bool end = (k == 0 && merged.front().first) || (k + 1 == inks.size() && merged.back().first);
    kinds.push_back(inks[k] >= 2.5 ? 1 : end ? -1 : 0);
  }
  const int longs = static_cast<int>(std::count(kinds.begin(), kinds.end(), 1));
  const int shorts = static_cast<int>(std::count(kinds.begin(), kinds.end(), 0));
  if (!longs && !shorts) return kNoClass;
  if (!longs) return kDotted;
  if (!shorts) return kDashed;
  // Dots between two dashes, or after the one dash.
  int most = 0, run = 0;
  for (int k : kinds) {
    if (k == 0) most = std::max(most, ++run);
    else run = 0;
  }
  return most >= 2 ? kDashDotDot : kDashDot;
}

bool IsText(const Item& it) { return it.family.rfind("text", 0) == 0; }

// Italic letters lean by about a fifth; upright ones stand within a tenth.
bool Slanted(double shear) { return std::abs(shear) > 0.075; }
std::string Shear(double shear) { return (Slanted(shear) ? "slanted " : "upright ") + Fixed(shear * 100) + "%"; }
std::string Stroke(double mm) { return "strokes " + Fixed(mm * 100) + "/100 mm"; }

}  // namespace

std::optional<Raster> Locate(const QImage& image, const Sheet& sheet) {
  if (image.isNull()) return std::nullopt;
  Raster r;
  r.image = image.convertToFormat(QImage::Format_RGB32);
  const int w = r.image.width(), h = r.image.height();
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(r.image.constScanLine(y));
    for (int x = 0; x < w; ++x)
      if (Magenta(line[x])) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  if (x1 < x0) return std::nullopt;
  const double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
  double sx[2] = {0, 0}, sy[2] = {0, 0};
  int n[2] = {0, 0};
  for (int y = y0; y <= y1; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(r.image.constScanLine(y));
    for (int x = x0; x <= x1; ++x) {
      if (!Magenta(line[x])) continue;
      const int k = x < mx && y < my ? 0 : x > mx && y > my ? 1 : -1;
      if (k < 0) continue;
      sx[k] += x + 0.5, sy[k] += y + 0.5, ++n[k];
    }
  }
  if (!n[0] || !n[1]) return std::nullopt;
  const QPointF a(sx[0] / n[0], sy[0] / n[0]), b(sx[1] / n[1], sy[1] / n[1]);
  const QPointF ma = sheet.markTopLeft, mb = sheet.markBottomRight;
  r.pxPerMmX = (b.x() - a.x()) / (mb.x() - ma.x());
  r.pxPerMmY = (b.y() - a.y()) / (mb.y() - ma.y());
  r.pxAtX = a.x() - ma.x() * r.pxPerMmX;
  r.pxAtY = a.y() - ma.y() * r.pxPerMmY;
  if (r.pxPerMmX <= 0 || r.pxPerMmY <= 0) return std::nullopt;
  return r;
}

std::vector<Seen> Read(const Raster& r, const Sheet& sheet) {
  std::vector<Seen> out;
  const QImage& img = r.image;
  const auto ink = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() &&
           Ink(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
  };
  const double px = 1 / std::min(r.pxPerMmX, r.pxPerMmY);  // mm a pixel
  const auto dark = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() &&
           Dark(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
  };
  for (const Item& it : sheet.items) {
    Seen s;
    s.pxMm = px;
    const QRectF cell = it.cellMm.adjusted(0.8, 0.8, -0.8, -0.8);
    const QPointF a = r.ToPx(cell.topLeft()), b = r.ToPx(cell.bottomRight());
    int l = 1 << 30, t = 1 << 30, rt = -1, bt = -1;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (int y = std::max(0, int(a.y())); y < std::min(img.height(), int(b.y())); ++y)
      for (int x = std::max(0, int(a.x())); x < std::min(img.width(), int(b.x())); ++x)
        if (ink(x, y)) {
          l = std::min(l, x), rt = std::max(rt, x), t = std::min(t, y), bt = std::max(bt, y);
          n += 1, sx += x, sy += y, sxx += double(x) * x, sxy += double(x) * y, syy += double(y) * y;
        }
    s.ink = rt >= l;
    if (s.ink) {
      s.boxMm = QRectF(r.ToMm(QPointF(l, t)), r.ToMm(QPointF(rt + 1, bt + 1)));
      if (IsText(it) && !it.runOnly) {
        // Runs across: their mean length is the strokes' width.
        double runs = 0, inked = 0;
        for (int y = t; y <= bt; ++y)
          for (int x = l; x <= rt; ++x)
            if (dark(x, y)) {
              inked += 1;
              if (!dark(x - 1, y)) runs += 1;
            }
        if (runs > 0 && px <= 0.2) s.stroke = inked / runs / r.pxPerMmX;
        // The shear that gathers the ink into the fewest columns.
        if (it.angle == 0 && px <= 0.2) {
          const double mid = (t + bt) / 2.0;
          int best = 1 << 30;
          double at = 0;
          for (int k = -12; k <= 12; ++k) {
            const double shear = k * 0.05;
            std::vector<char> used(static_cast<size_t>(rt - l + 1 + 2 * (bt - t + 2)), 0);
            const int off = bt - t + 2;
            for (int y = t; y <= bt; ++y)
              for (int x = l; x <= rt; ++x)
                if (ink(x, y)) used[static_cast<size_t>(x - l + off + std::lround(shear * (y - mid)))] = 1;
            const int n = static_cast<int>(std::count(used.begin(), used.end(), 1));
            if (n < best || (n == best && std::abs(shear) < std::abs(at))) best = n, at = shear;
          }
          s.slant = at;
        }
      }
    }
    if (it.filled) {
      // Ink over a part of the shape's middle.
      // (a hatch's pattern may be sparse: any ink at all).
      const QPointF c = it.fillAt.isNull() ? it.shapeMm.center() : it.fillAt;
      // A hatch, whose dots may stand 5 mm apart: most of the inside, and
      // two pixels of ink are enough.
      const bool hatch = it.family == "hatched";
      const double m = std::min(it.shapeMm.width(), it.shapeMm.height());
      const double hx = !it.fillAt.isNull() ? 1.0 : hatch ? it.shapeMm.width() * 0.35 : std::max(0.5, m * 0.15);
      const double hy = !it.fillAt.isNull() ? 1.0 : hatch ? it.shapeMm.height() * 0.35 : std::max(0.5, m * 0.15);
      const QPointF p = r.ToPx(c - QPointF(hx, hy)), q = r.ToPx(c + QPointF(hx, hy));
      // The corners of that box lie on a circle's or an ellipse's outline:
      // its middle is the ellipse of 0.8 of its half-axes (clear of the
      // outline and its pixels on every output), across as far as the box.
      const bool oval = hatch && it.round && it.fillAt.isNull();
      const QPointF pc = r.ToPx(c);
      const double ax = 0.4 * it.shapeMm.width() * r.pxPerMmX, ay = 0.4 * it.shapeMm.height() * r.pxPerMmY;
      const auto inOval = [&](int x, int y) {
        const double u = (x + 0.5 - pc.x()) / ax, v = (y + 0.5 - pc.y()) / ay;
        return u * u + v * v <= 1;
      };
      const QPointF po = oval ? QPointF(pc.x() - ax, pc.y() - ay) : p, qo = oval ? QPointF(pc.x() + ax, pc.y() + ay) : q;
      double inside = 0, all = 0;
      for (int y = int(po.y()); y < int(qo.y()); ++y)
        for (int x = int(po.x()); x < int(qo.x()); ++x)
          if (!oval || inOval(x, y)) all += 1, inside += ink(x, y);
      s.filled = all > 0 && (hatch ? inside >= 2 : inside / all > 0.2);
    }
    if (it.measureLine && s.ink) {
      const QPointF d = it.lineTo - it.lineFrom;
      const double length = std::hypot(d.x(), d.y());
      const QPointF u = d / length;
      const double step = px / 2;
      // Across the line: its half width and a third of a millimetre for
      // where a reader sets it.
      const int reach = std::max(2, int(std::lround((it.lineMm / 2 + 0.33) / px)));
      std::vector<std::pair<bool, double>> runs;
      const QPointF normal(-u.y() * r.pxPerMmX / r.pxPerMmY, u.x());  // a pixel across, roughly
      // An arrow's heads (up to 4 mm) left out: its line between them,
      // told solid or broken only.
      const bool arrow = it.family == "arrow";
      const double end = arrow ? 4.5 : 1;
      for (double at = end; at < length - end; at += step) {
        const QPointF c = r.ToPx(it.lineFrom + u * at);
        bool any = false;
        for (double k = -reach; k <= reach && !any; k += 0.5) {
          const QPointF q = c + normal * k;
          any = ink(int(std::floor(q.x())), int(std::floor(q.y())));
        }
        if (!runs.empty() && runs.back().first == any) runs.back().second += step;
        else runs.push_back({any, step});
      }
      s.lineClass = Classify(runs, std::max(2 * px, 0.15), s.runs);
      if (arrow && s.lineClass != kNoClass) s.lineClass = s.lineClass == kSolid ? kSolid : kBroken;
    }
    out.push_back(std::move(s));
  }
  return out;
}

namespace {

// The item whose layout cell holds a point (mm), or -1.
int CellAt(const Sheet& sheet, QPointF mm) {
  for (size_t k = 0; k < sheet.items.size(); ++k)
    if (sheet.items[k].cellMm.contains(mm)) return static_cast<int>(k);
  return -1;
}

std::string Unescaped(QString s) {
  s.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  s.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return s.toStdString();
}

}  // namespace

void AddPdfWords(const QString& pdf, const Raster& r, int dpi, const Sheet& sheet, std::vector<Seen>& seen) {
  const QString html = pdf + QStringLiteral(".html");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, html});
  p.waitForFinished(60000);
  QFile f(html);
  for (Seen& s : seen) s.text = std::string();
  if (!f.open(QIODevice::ReadOnly)) return;
  const QString all = QString::fromUtf8(f.readAll());
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto m = word.globalMatch(all); m.hasNext();) {
    const auto w = m.next();
    const double k = dpi / 72.0;
    const QPointF c((w.captured(1).toDouble() + w.captured(3).toDouble()) / 2 * k,
                    (w.captured(2).toDouble() + w.captured(4).toDouble()) / 2 * k);
    const int cell = CellAt(sheet, r.ToMm(c));
    if (cell >= 0) *seen[static_cast<size_t>(cell)].text += Unescaped(w.captured(5));
  }
}

std::vector<Seen> ReadDxf(const std::string& entities, const Sheet& sheet, std::string* error) {
  struct Entity {
    std::string type, linetype, text;
    int aci = 0, tc = -1;
    QRectF box;  // drawing units, y up
  };
  std::vector<Entity> list;
  std::istringstream in(entities);
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    Entity e;
    double x0, y0, x1, y1;
    if (!(w >> e.type >> e.aci >> e.tc >> e.linetype >> x0 >> y0 >> x1 >> y1)) continue;
    std::getline(w, e.text);
    e.box = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    list.push_back(std::move(e));
  }
  // The marks: the magenta entities, in the two corners of their extent.
  QRectF all;
  for (const Entity& e : list)
    if (e.tc == 0xFF00FF || (e.tc < 0 && e.aci == 6)) all = all.isNull() ? e.box : all.united(e.box);
  QPointF sum[2];
  int n[2] = {0, 0};
  for (const Entity& e : list) {
    if (!(e.tc == 0xFF00FF || (e.tc < 0 && e.aci == 6))) continue;
    const QPointF c = e.box.center();
    const int k = c.x() < all.center().x() && c.y() > all.center().y() ? 0
                  : c.x() > all.center().x() && c.y() < all.center().y() ? 1 : -1;
    if (k >= 0) sum[k] += c, ++n[k];
  }
  std::vector<Seen> out(sheet.items.size());
  if (!n[0] || !n[1]) {
    if (error) *error = "no marks in the DXF";
    return out;
  }
  const QPointF a = sum[0] / n[0], b = sum[1] / n[1];
  const QPointF ma = sheet.markTopLeft, mb = sheet.markBottomRight;
  const double kx = (b.x() - a.x()) / (mb.x() - ma.x()), ky = (b.y() - a.y()) / (mb.y() - ma.y());  // ky < 0
  const auto toMm = [&](QPointF p) { return QPointF(ma.x() + (p.x() - a.x()) / kx, ma.y() + (p.y() - a.y()) / ky); };
  std::vector<std::vector<const Entity*>> byCell(sheet.items.size());
  for (const Entity& e : list) {
    if (e.tc == 0xFF00FF || (e.tc < 0 && e.aci == 6)) continue;  // a mark
    const int cell = CellAt(sheet, toMm(e.box.center()));
    if (cell >= 0) byCell[static_cast<size_t>(cell)].push_back(&e);
  }
  for (size_t k = 0; k < sheet.items.size(); ++k) {
    Seen& s = out[k];
    const Item& it = sheet.items[k];
    std::string text;
    bool fill = false;
    int cls = kNoClass;
    for (const Entity* e : byCell[k]) {
      const QRectF mm = QRectF(toMm(e->box.topLeft()), toMm(e->box.bottomRight())).normalized();
      s.boxMm = s.ink ? s.boxMm.united(mm) : mm;
      s.ink = true;
      if (e->type == "SOLID" || (e->type == "HATCH" && e->text.find("solid") != std::string::npos) ||
          e->type == "HATCH")
        fill = true;
      if (e->type == "TEXT" || e->type == "MTEXT") text += e->text;
      if (e->type == "LINE" || e->type == "LWPOLYLINE" || e->type == "POLYLINE" || e->type == "ARC" ||
          e->type == "CIRCLE" || e->type == "ELLIPSE") {
        std::string t = e->linetype;
        std::transform(t.begin(), t.end(), t.begin(), ::toupper);
        const int c = t.find("DIVIDE") != std::string::npos || t.find("DOTDOT") != std::string::npos ||
                              t.find("2DOT") != std::string::npos || t.find("PHANTOM") != std::string::npos
                          ? kDashDotDot
                      : t.find("DASHDOT") != std::string::npos || t.find("CENTER") != std::string::npos ? kDashDot
                      : t.find("DOT") != std::string::npos                                              ? kDotted
                      : t.find("DASH") != std::string::npos || t.find("HIDDEN") != std::string::npos   ? kDashed
                                                                                                        : kSolid;
        if (cls == kNoClass || c != kSolid) cls = c;
        s.runs = e->linetype;
      }
    }
    s.lineClass = cls;
    if (it.filled) s.filled = fill;
    if (!it.text.empty()) s.text = text;
  }
  return out;
}

std::vector<Difference> Compare(const Sheet& sheet, const std::string& output, const std::vector<Seen>& screen,
                                const std::vector<Seen>& seen, bool vector, const std::vector<Seen>* printed) {
  std::vector<Difference> out;
  const bool isScreen = output == "screen";
  for (size_t k = 0; k < sheet.items.size(); ++k) {
    const Item& it = sheet.items[k];
    const Seen& s = seen[k];
    // A printed-only item: the printer's page is what the others are
    // compared with; the printer itself with what was made.
    const bool byMade = isScreen || (it.printedOnly && output == "printer");
    const Seen& ref = it.printedOnly && printed && !byMade ? (*printed)[k] : screen[k];
    const auto add = [&](const char* property, const std::string& was, const std::string& is) {
      std::ostringstream l;
      l << "seed " << sheet.seed << " cell " << it.cell << " " << output << " " << property << ": "
        << (byMade ? "made " : it.printedOnly ? "printer " : "screen ") << was << ", " << (byMade ? output + " " : "")
        << is << " - " << it.describe;
      out.push_back({output, it.family, property, l.str()});
    };
    if (it.printedOnly) {
      // Not on the sheet window, nor in the picture or the DXF of the
      // sheet's elements.
      if (isScreen || output == "wmf" || output == "dxf") {
        if (s.ink && !(isScreen && it.screenMark.contains(s.boxMm))) add("ink", "none", "ink " + BoxText(s.boxMm));
        continue;
      }
      if (output == "printer") {
        if (s.ink != it.visible) add("ink", it.visible ? "ink" : "none", s.ink ? "ink " + BoxText(s.boxMm) : "none");
        continue;
      }
      if (!printed) continue;
    }
    const bool wanted = isScreen ? it.visible : ref.ink;
    if (!isScreen && !it.visible && !ref.ink && s.ink) {
      add("white", "none", "ink " + BoxText(s.boxMm));
      continue;
    }
    if (wanted != s.ink) {
      add("ink", wanted ? "ink" : "none", s.ink ? "ink " + BoxText(s.boxMm) : "none");
      continue;
    }
    if (!s.ink) continue;
    if (isScreen) {
      // The screen against what was made: the element's box.
      const double tol = 0.5 + it.lineMm + 0.15;
      if (!IsText(it) && it.family != "arrow" && it.family != "table" && it.family.rfind("part", 0) != 0 &&
          (std::abs(s.boxMm.left() - it.shapeMm.left()) > tol || std::abs(s.boxMm.right() - it.shapeMm.right()) > tol ||
           std::abs(s.boxMm.top() - it.shapeMm.top()) > tol || std::abs(s.boxMm.bottom() - it.shapeMm.bottom()) > tol))
        add("box", BoxText(it.shapeMm), BoxText(s.boxMm));
      const int want = it.family == "arrow" && it.lineClass != kSolid ? kBroken : it.lineClass;
      if (it.measureLine && s.lineClass != want)
        add("line", LineClassName(want), std::string(LineClassName(s.lineClass)) + " " + s.runs);
      if (it.filled && s.filled && *it.filled != *s.filled)
        add("fill", *it.filled ? "filled" : "empty", *s.filled ? "filled" : "empty");
      if (s.slant && Slanted(*s.slant) != it.italic) add("slant", it.italic ? "italic" : "upright", Shear(*s.slant));
      continue;
    }
    // Ink box in mm: half a millimetre, the pen's width and a pixel of
    // the screen (0.133 mm at its zoom); for texts a tenth of the text's
    // height more, where the readers' fonts lay glyphs out by their own
    // hinting.
    const double tol = 0.5 + it.lineMm + 0.15 + s.pxMm + (IsText(it) ? 0.1 * ref.boxMm.height() : 0);
    const bool textBox = vector && (IsText(it) || it.family == "table" || it.family == "part-labelled");
    if (!textBox &&
        (std::abs(s.boxMm.left() - ref.boxMm.left()) > tol || std::abs(s.boxMm.right() - ref.boxMm.right()) > tol ||
         std::abs(s.boxMm.top() - ref.boxMm.top()) > tol || std::abs(s.boxMm.bottom() - ref.boxMm.bottom()) > tol))
      add("box", BoxText(ref.boxMm), BoxText(s.boxMm));
    if (vector) {
      if (it.lineClass != kNoClass && s.lineClass != kNoClass && s.lineClass != it.lineClass)
        add("line", LineClassName(it.lineClass), std::string(LineClassName(s.lineClass)) + " " + s.runs);
    } else if (it.measureLine && s.lineClass != ref.lineClass) {
      add("line", std::string(LineClassName(ref.lineClass)) + " " + ref.runs,
          std::string(LineClassName(s.lineClass)) + " " + s.runs);
    }
    if (it.filled && ref.filled && s.filled && *ref.filled != *s.filled)
      add("fill", *ref.filled ? "filled" : "empty", *s.filled ? "filled" : "empty");
    if (!it.text.empty() && s.text) {
      const bool same = it.anyOrder ? Sorted(*s.text) == Sorted(it.text) : Squeezed(*s.text) == it.text;
      if (!same) add("text", "\"" + it.text + "\"", "\"" + Escaped(*s.text) + "\"");
    }
    if (ref.stroke && s.stroke) {
      const double ratio = *s.stroke / *ref.stroke;
      if (ratio < 0.6 || ratio > 1.7) add("weight", Stroke(*ref.stroke), Stroke(*s.stroke));
    }
    // (Not for the header and footer: the shear measure told their words
    // upright and slanted by turns on pages that show them alike.)
    if (!it.printedOnly && ref.slant && s.slant && Slanted(*ref.slant) != Slanted(*s.slant))
      add("slant", Shear(*ref.slant), Shear(*s.slant));
  }
  return out;
}

std::vector<Rule> ReadRules(const std::string& path, std::string* error) {
  std::vector<Rule> out;
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return out;
  }
  const auto trim = [](std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
  };
  for (std::string line; std::getline(in, line);) {
    if (trim(line).empty() || trim(line)[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream w(line);
    for (std::string part; std::getline(w, part, '|');) f.push_back(trim(part));
    if (f.size() != 5 || f[4].empty() || (f[0] != "rule" && f[0] != "reader" && f[0] != "fault")) {
      if (error) *error = "an entry needs rule|reader|fault | output | family | property | reason: " + line;
      continue;
    }
    out.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return out;
}

const Rule* Covering(const std::vector<Rule>& rules, const Difference& d) {
  for (const Rule& r : rules)
    if ((r.output == "*" || r.output == d.output) &&
        (r.family == "*" || r.family == d.family ||
         (r.family.back() == '*' && d.family.rfind(r.family.substr(0, r.family.size() - 1), 0) == 0)) &&
        r.property == d.property)
      return &r;
  return nullptr;
}

}  // namespace corpus
