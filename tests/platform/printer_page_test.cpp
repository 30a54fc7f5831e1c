// The printer canvas on a page image writes the pixels itself and keeps the
// page's drawing until it is flushed, then writes it band by band, several
// bands at a time: what comes out is what each drawing written at once
// gives, and each drawing covers the pixels its figure holds. Printed into
// a PDF file, it writes what the page shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QProcess>
#include <QRegion>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/print_job.h"
#include "platform/sjis.h"

namespace {

using namespace gdi;

constexpr QRgb kWhite = 0xFFFFFFFF;

bool Inked(const QImage& img, int x, int y) { return img.pixel(x, y) != kWhite; }

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A mix of every kind of drawing, many of them across the bands of a tall
// page, under changing clips: the same pixels whether the page is written
// once at the end or after every drawing.
TEST(PrinterPage, KeptDrawingsComeOutAsWhenWrittenOneByOne) {
  // Tall enough for several bands written side by side.
  constexpr int W = 2048, H = 8192;
  QImage picture(37, 23, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 7, y * 11, (x + y) * 3));
  picture.setPixel(0, 22, qRgb(255, 0, 255));  // a key colour where it is used
  QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
  withAlpha.setPixel(3, 3, qRgba(0, 0, 0, 128));
  QImage pattern(8, 8, QImage::Format_RGB32);
  pattern.fill(qRgb(0, 128, 255));
  pattern.setPixel(2, 2, qRgb(255, 255, 0));
  Font small, large, turned;
  small.face = large.face = turned.face = sjis::FromUtf8("ＭＳ ゴシック");
  small.height = -14;
  large.height = -80;
  turned = large;
  turned.escapement = 900;

  auto draw = [&](PrinterCanvas& c, bool eachAtOnce) {
    uint32_t seed = 99;
    auto rnd = [&](int n) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    auto done = [&] {
      if (eachAtOnce) c.Flush();
    };
    for (int k = 0; k < 360; ++k) {
      const int x = rnd(W + 200) - 100, y = rnd(H + 200) - 100;
      const int w = 20 + rnd(700), h = 20 + rnd(2500);
      c.SetPen(Pen{Rgb(rnd(256), rnd(256), rnd(256)), 1 + rnd(6), k % 17 == 0 ? PenStyle::Dash : PenStyle::Solid,
                   PenMode::Copy});
      const int b = rnd(10);
      if (b < 5) c.SetBrushColor(Rgb(rnd(256), rnd(256), rnd(256)));
      else if (b < 7) c.SetBrushStyle(BrushStyle::Clear);
      else if (b < 8) c.SetBrushStyle(BrushStyle::Cross);
      else c.SetBrushPattern(pattern);
      c.SetPolyFillMode(k % 2 ? FillMode::Winding : FillMode::Alternate);
      switch (k % 12) {
        case 0: c.MoveTo(x, y); c.LineTo(x + w - 350, y + h); c.LineTo(x + 40, y + h / 3); break;
        case 1: {
          const Point p[] = {{x, y}, {x + w, y + h / 4}, {x + w / 3, y + h}, {x + w, y + h}, {x + 5, y + h / 2}};
          k % 3 ? c.Polygon(p) : c.Polyline(p);
          break;
        }
        case 2: c.Rectangle(x, y, x + w, y + h); break;
        case 3: c.Ellipse(x, y, x + w, y + h); break;
        case 4: c.RoundRect(x, y, x + w, y + h, 60, 90); break;
        case 5: c.Arc(x, y, x + w, y + h, x + w, y, x, y + h); break;
        case 6: k % 4 ? c.Chord(x, y, x + w, y + h, x, y, x + w, y + h / 2) : c.Pie(x, y, x + w, y + h, x + w, y + h, x, y);
                break;
        case 7:
          c.StretchDraw(Rect{x, y, x + w, y + h}, k % 5 == 0 ? withAlpha : picture,
                        k % 3 ? std::optional<ColorRef>(Rgb(255, 0, 255)) : std::nullopt);
          c.StretchDraw(Rect{x + w, y + 300, x, y}, picture);  // mirrored both ways
          break;
        case 8: {
          c.SetFont(k % 3 == 0 ? small : k % 3 == 1 ? large : turned);
          c.SetTextColor(Rgb(rnd(256), 0, 0));
          c.SetBkMode(k % 5 == 0 ? BkMode::Opaque : BkMode::Transparent);
          c.TextOut(x, y, sjis::FromUtf8("1階 電灯A-3"));
          Rect rc{x, y + 200, x + 300, y + 400};
          c.DrawText("Ab\r\ncd", rc, k % 2 ? 0 : dt::kCenter | dt::kNoClip);
          break;
        }
        case 9:
          c.FillRect(Rect{x, y, x + w, y + 40});
          c.FrameRect(Rect{x, y, x + 50, y + h});
          for (int i = 0; i < 30; ++i) c.SetPixel(x + i, y + 3 * i, Rgb(0, 200, 0));
          break;
        case 10: {
          c.BeginPath();
          c.MoveTo(x, y);
          c.LineTo(x + w, y + 40);
          c.PolyBezier(std::vector<Point>{{x + w, y + 40}, {x + w, y + h}, {x, y + h}, {x + 30, y + h / 2}});
          c.CloseFigure();
          c.EndPath();
          k % 3 == 0 ? c.StrokeAndFillPath() : k % 3 == 1 ? c.FillPath() : c.StrokePath();
          break;
        }
        case 11:
          // Clips: a box, a ragged region, a text's outline, and none.
          if (k % 4 == 0) c.SetClipRect(Rect{x, y, x + 1200, y + 3000});
          else if (k % 4 == 1)
            c.SelectClipRgn(Region(QRegion(0, 0, 900, H).united(QRegion(700, 1000, 1300, 400)).united(QRegion(100, 7000, 30, 90))));
          else if (k % 4 == 2) {
            c.SetFont(large);
            c.BeginPath();
            c.TextOut(x, y, "WM");
            c.EndPath();
            c.SelectClipPath();
          } else {
            c.ClearClip();
          }
          break;
      }
      done();
    }
  };
  QImage kept(W, H, QImage::Format_RGB32), oneByOne(W, H, QImage::Format_RGB32);
  kept.fill(Qt::white);
  oneByOne.fill(Qt::white);
  {
    PrinterCanvas c(&kept);
    draw(c, false);
  }
  {
    PrinterCanvas c(&oneByOne);
    draw(c, true);
  }
  int inked = 0;
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) inked += Inked(kept, x, y);
  EXPECT_GT(inked, W * H / 49 / 4);
  EXPECT_TRUE(kept == oneByOne);
}

// A stroke covers the pixels whose centres lie within half the pen's width
// of its line (the ends round), through pixel centres for odd widths and
// pixel corners for even ones, and nothing the clip leaves out.
TEST(PrinterPage, StrokesCoverThePixelsWithinHalfThePen) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    std::optional<QRegion> clip;
  };
  const Case cases[] = {
      {"steep", 40, 10, 55, 190, std::nullopt},
      {"shallow", 5, 90, 195, 104, std::nullopt},
      {"diagonal", 10, 10, 190, 190, std::nullopt},
      {"upwards left", 180, 170, 20, 60, std::nullopt},
      {"upright", 100, 20, 100, 180, std::nullopt},
      {"level", 20, 100, 180, 100, std::nullopt},
      {"a point", 77, 77, 77, 77, std::nullopt},
      {"off the page", -500, -40, 700, 260, std::nullopt},
      {"clipped", 10, 20, 190, 170, QRegion(0, 0, 120, 80).united(QRegion(60, 120, 30, 60))},
  };
  for (const Case& k : cases)
    for (int width : {1, 2, 3, 5, 8}) {
      SCOPED_TRACE(std::string(k.what) + " width " + std::to_string(width));
      QImage page(200, 200, QImage::Format_RGB32);
      page.fill(Qt::white);
      {
        PrinterCanvas c(&page);
        if (k.clip) c.SelectClipRgn(Region(*k.clip));
        c.SetPen(Pen{0, width, PenStyle::Solid, PenMode::Copy});
        c.MoveTo(k.x0, k.y0);
        c.LineTo(k.x1, k.y1);
      }
      const double o = width % 2 ? 0.5 : 0.0, r = width / 2.0;
      int wrong = 0;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
          const double d = SegmentDistance(x + 0.5, y + 0.5, k.x0 + o, k.y0 + o, k.x1 + o, k.y1 + o);
          const bool inClip = !k.clip || k.clip->contains(QPoint(x, y));
          if (d < r - 1e-6 && inClip) wrong += !Inked(page, x, y);
          if ((d > r + 1e-6 || !inClip) && Inked(page, x, y)) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
    }
}

// Fills paint the pixels whose centres the figures hold by the fill rule.
TEST(PrinterPage, FillsPaintThePixelCentresInsideByTheRule) {
  struct Case {
    const char* what;
    std::vector<QPolygonF> figures;
  };
  const QPolygonF star{QPointF(100, 5), QPointF(160, 190), QPointF(5, 70), QPointF(195, 70), QPointF(40, 190)};
  const QPolygonF outer{QPointF(10, 10), QPointF(190, 20), QPointF(180, 185), QPointF(15, 170)};
  const QPolygonF hole{QPointF(60, 60), QPointF(140, 60), QPointF(140, 140), QPointF(60, 140)};
  const QPolygonF far{QPointF(-300, 150.25), QPointF(500, 150.25), QPointF(500, 160.75), QPointF(-300, 160.75)};
  const Case cases[] = {{"star", {star}}, {"square with a hole", {outer, hole}}, {"reaching past the page", {far, star}}};
  for (const Case& k : cases)
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
      SCOPED_TRACE(std::string(k.what) + " " + Name(mode));
      QImage page(200, 200, QImage::Format_RGB32);
      page.fill(Qt::white);
      QPainterPath path;
      path.setFillRule(mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
      for (const QPolygonF& f : k.figures) {
        path.addPolygon(f);
        path.closeSubpath();
      }
      {
        PrinterCanvas c(&page);
        c.SetPolyFillMode(mode);
        c.SetBrushColor(0);
        c.BeginPath();
        for (const QPolygonF& f : k.figures) {
          std::vector<Point> pts;
          for (const QPointF& p : f) pts.push_back({static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))});
          c.Polygon(pts);
        }
        c.EndPath();
        c.FillPath();
      }
      // The reference: the same figures on whole coordinates.
      QPainterPath whole;
      whole.setFillRule(path.fillRule());
      for (const QPolygonF& f : k.figures) {
        QPolygonF g;
        for (const QPointF& p : f) g << QPointF(std::floor(p.x()), std::floor(p.y()));
        whole.addPolygon(g);
        whole.closeSubpath();
      }
      int wrong = 0;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
          const QPointF centre(x + 0.5, y + 0.5);
          // Centres on an edge may go either way.
          bool onEdge = false;
          for (const QPolygonF& f : whole.toSubpathPolygons())
            for (qsizetype i = 0; i + 1 < f.size() && !onEdge; ++i)
              onEdge = SegmentDistance(centre.x(), centre.y(), f[i].x(), f[i].y(), f[i + 1].x(), f[i + 1].y()) < 1e-6;
          if (!onEdge) wrong += whole.contains(centre) != Inked(page, x, y);
        }
      EXPECT_EQ(wrong, 0);
    }
}

// An image stretched onto the page: each pixel takes the source pixel under
// its centre, mirrored where the target's corners are exchanged, the key
// colour left out, cut by the clip.
TEST(PrinterPage, StretchedImagesTakeThePixelUnderEachCentre) {
  QImage src(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) src.setPixel(x, y, qRgb(30 * x, 40 * y, 100));
  const QRgb key = src.pixel(2, 1);
  struct Case {
    const char* what;
    Rect target;
    bool keyed;
    std::optional<QRegion> clip;
  };
  const Case cases[] = {
      {"enlarged", {10, 20, 93, 61}, false, std::nullopt},
      {"reduced", {3, 4, 6, 7}, false, std::nullopt},
      {"mirrored", {93, 61, 10, 20}, false, std::nullopt},
      {"keyed", {10, 20, 93, 61}, true, std::nullopt},
      {"past the edges", {-20, -9, 130, 70}, true, std::nullopt},
      {"clipped", {10, 20, 93, 61}, false, QRegion(0, 30, 50, 10).united(QRegion(60, 0, 5, 100))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    QImage page(100, 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      PrinterCanvas c(&page);
      if (k.clip) c.SelectClipRgn(Region(*k.clip));
      c.StretchDraw(k.target, src, k.keyed ? std::optional<ColorRef>(FromQRgb(key)) : std::nullopt);
    }
    const bool mx = k.target.right < k.target.left, my = k.target.bottom < k.target.top;
    const int l = std::min(k.target.left, k.target.right), t = std::min(k.target.top, k.target.bottom);
    const int w = std::abs(k.target.Width()), h = std::abs(k.target.Height());
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) {
        QRgb want = kWhite;
        const bool inClip = !k.clip || k.clip->contains(QPoint(x, y));
        if (inClip && x >= l && x < l + w && y >= t && y < t + h) {
          int sx = static_cast<int>((2 * (x - l) + 1) * 7 / (2 * w)), sy = static_cast<int>((2 * (y - t) + 1) * 5 / (2 * h));
          if (mx) sx = 6 - sx;
          if (my) sy = 4 - sy;
          const QRgb v = src.pixel(sx, sy);
          if (!(k.keyed && v == key)) want = v;
        }
        wrong += page.pixel(x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace

namespace {

// The glyph-showing operators of a PDF's pages, counted in its content
// streams as qpdf writes them out uncompressed.
int ShownTexts(const QString& pdf, const QString& scratch) {
  QProcess p;
  p.start(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, scratch});
  if (!p.waitForFinished(60000)) return -1;
  QFile f(scratch);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray b = f.readAll();
  return static_cast<int>(b.count(" Tj\n") + b.count(" TJ\n") + b.count("]TJ\n"));
}

}  // namespace

// Printed into a PDF file (as without a printer): a text wholly off the
// page is not written, as the paper could not show it; one that reaches
// into the page from off it is.
TEST(PrinterPdf, ATextWhollyOffThePageIsNotWritten) {
  QTemporaryDir dir;
  auto print = [&](const QString& name, bool offPage) {
    const QString path = dir.path() + QStringLiteral("/") + name + QStringLiteral(".pdf");
    {
      plat::PrintJob job;
      job.SetOutputFile(path);
      EXPECT_TRUE(job.BeginDoc());
      Canvas* c = job.Canvas();
      const int W = job.PageWidth(), H = job.PageHeight();
      Font f;
      f.face = "ＭＳ ゴシック";
      f.height = 100;
      c->SetFont(f);
      c->TextOut(300, 300, "ON");
      c->TextOut(-60, 600, "REACHING");  // from left of the page into it
      if (offPage) {
        const struct {
          int x, y, escapement;
        } off[] = {{300, H + 200, 0}, {W + 200, 300, 0}, {-5000, 300, 0}, {300, -500, 0}, {300, -3000, 900}};
        for (const auto& o : off) {
          f.escapement = o.escapement;
          c->SetFont(f);
          for (int k = 0; k < 100; ++k) c->TextOut(o.x, o.y, sjis::FromUtf8("外"));
        }
      }
      job.EndDoc();
      job.Finish();
    }
    return ShownTexts(path, dir.path() + QStringLiteral("/") + name + QStringLiteral("-qdf.pdf"));
  };
  const int on = print(QStringLiteral("on"), false);
  ASSERT_GT(on, 0);
  EXPECT_EQ(print(QStringLiteral("off"), true), on);
}
