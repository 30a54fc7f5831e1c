// PrinterCanvas's text: the glyph coverage kept per font and blended onto
// a page image, the layout of a text into glyphs, and TextOut, TextExtent,
// GetTextMetrics and DrawText. The page queue that writes the glyphs band
// by band is in printer_canvas_page.cpp; lines, figures and fills are in
// printer_canvas.cpp.
#include "platform/printer_canvas_internal.h"
#include "platform/sjis.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <thread>
#include <optional>
#include <cmath>
#include <tuple>
#include <vector>

namespace gdi {

bool PrinterCanvas::Impl::ScratchReady() {
  if (scratchPainter.isActive()) return true;
  if (scratchFailed) return false;
  scratchFailed = true;
  const int w = (1 << Octave(std::max(1, dev->width() - 1))) + 2 * kGlyphRoom;
  const int h = (1 << Octave(std::max(1, dev->height() - 1))) + 2 * kGlyphRoom;
  const qsizetype bpl = qsizetype{w} * 4;
  // The painter addresses rows with 32-bit offsets.
  if (bpl * h > INT_MAX) return false;
  scratchMemory.reset(static_cast<uchar*>(std::malloc(size_t(bpl) * size_t(h))));
  if (!scratchMemory) return false;
  scratch = QImage(scratchMemory.get(), w, h, bpl, QImage::Format_RGB32);
  if (scratch.isNull() || !scratchPainter.begin(&scratch)) return false;
  scratchPainter.setRenderHint(QPainter::Antialiasing, false);
  scratchPainter.setRenderHint(QPainter::TextAntialiasing, true);
  scratchPainter.setPen(QColor(0, 0, 0));
  scratchFailed = false;
  return true;
}

// The glyph drawn alone in black on white by a painter set up as the page's,
// at its place in the text and with its box in the same powers of two as
// on the page: what is left of white is what the glyph covers.
const PrinterCanvas::Impl::GlyphCoverage& PrinterCanvas::Impl::Coverage(CachedFont& cf, const GlyphKey& key,
                                                                         const QRectF& bounds) {
  GlyphMap& glyphs = *cf.store->glyphs;
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
  auto unusable = [&]() -> const GlyphCoverage& { return glyphs.emplace(key, GlyphCoverage{}).first->second; };
  if (!ScratchReady()) return unusable();
  const QRawFont& raw = cf.store->engines[key.engine];
  const QPointF at(key.x64 / 64.0, key.y64 / 64.0);
  // The box checked on the page, in text coordinates, and room around it.
  const QRect box(QPoint(int(std::floor(bounds.left())) - 3, int(std::floor(bounds.top())) - 3),
                  QPoint(int(std::ceil(bounds.right())) + 3, int(std::ceil(bounds.bottom())) + 3));
  const int pad = 4 + cf.rf.qfont.pixelSize() / 8;
  const QRect room = box.adjusted(-pad, -pad, pad, pad);
  if (room.width() > kGlyphRoom || room.height() > kGlyphRoom) return unusable();
  // The whole-pixel move that puts the box at the start of its powers of
  // two (the page box lies within them, so this box does too), or, across
  // one, where it is on the page.
  if ((!key.exactX && (key.atX < 0 || key.atX > 30)) || (!key.exactY && (key.atY < 0 || key.atY > 30)))
    return unusable();
  const int tx = key.exactX ? key.atX : (1 << key.atX) - box.left();
  const int ty = key.exactY ? key.atY : (1 << key.atY) - box.top();
  const QRect area = room.translated(tx, ty);
  if (!scratch.rect().contains(area)) return unusable();
  auto* bits = const_cast<uchar*>(scratch.constBits());
  const qsizetype bpl = scratch.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bits + y * bpl);
    std::fill(row + area.left(), row + area.right() + 1, 0xFFFFFFFFu);
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes({key.glyph});
  run.setPositions({at});
  scratchPainter.setTransform(QTransform::fromTranslate(tx, ty));
  scratchPainter.drawGlyphRun(QPointF(0, 0), run);
  GlyphCoverage g;
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(bits + y * bpl);
    for (int x = area.left(); x <= area.right();) {
      if (row[x] == 0xFFFFFFFFu) {
        ++x;
        continue;
      }
      const int x0 = x;
      const auto first = static_cast<uint32_t>(g.cover.size());
      for (; x <= area.right() && row[x] != 0xFFFFFFFFu; ++x) {
        const uint32_t v = row[x], k = v & 0xFF;
        // Grey only: a colour glyph or another blend is left to the painter.
        if ((v >> 24) != 0xFF || ((v >> 8) & 0xFF) != k || ((v >> 16) & 0xFF) != k) return unusable();
        g.cover.push_back(static_cast<uint8_t>(255 - k));
      }
      g.rows.push_back({y - ty, x0 - tx, x - x0, first});
      l = std::min(l, x0 - tx), r = std::max(r, x - 1 - tx), t = std::min(t, y - ty), b = std::max(b, y - ty);
    }
  }
  if (r >= l) {
    // Ink outside the box checked on the page: the glyph's box was wrong.
    if (!box.contains(QRect(QPoint(l, t), QPoint(r, b)))) return unusable();
    // Pixels next to the covered ones may hold a sliver of the outline too
    // small to show alone.
    g.box = QRect(QPoint(l, t), QPoint(r, b)).adjusted(-1, -1, 1, 1);
  }
  g.usable = true;
  CoverageBytes() += g.Bytes();
  return glyphs.emplace(key, std::move(g)).first->second;
}

// A text's glyphs as the painter lays them out in the font, or nothing
// where it must write the text itself.
std::optional<std::vector<PrinterCanvas::Impl::GlyphStore::TextGlyph>> PrinterCanvas::Impl::LayOut(
    const QString& text, CachedFont& cf) {
  for (const QChar ch : text)
    if (ch.unicode() < 0x20) return std::nullopt;
  GlyphStore& store = *cf.store;
  QTextLayout layout(text, cf.rf.qfont, dev);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return std::nullopt;
  const double baseline = line.y() + line.ascent();
  std::vector<GlyphStore::TextGlyph> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.overline() || run.underline() || run.strikeOut()) return std::nullopt;
    const QRawFont raw = run.rawFont();
    size_t e = 0;
    while (e < store.engines.size() && !(store.engines[e] == raw)) ++e;
    if (e == store.engines.size()) {
      if (e >= 16) return std::nullopt;
      store.engines.push_back(raw);
    }
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> pos = run.positions();
    if (ids.size() != pos.size()) return std::nullopt;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      // Places in 1/64 pixels, the baseline where the painter puts it.
      const double px = std::round(pos[i].x() * 64);
      const double py = std::round((pos[i].y() - baseline) * 64) + cf.rf.ascent * 64.0;
      if (std::abs(px) > 1e8 || std::abs(py) > 1e8) return std::nullopt;
      glyphs.push_back({uint32_t(e), ids[i], static_cast<int32_t>(px), static_cast<int32_t>(py)});
    }
  }
  return glyphs;
}

namespace {

// Kept stores of fonts, the most recently used first, and the bytes of
// coverage all of them hold.
std::vector<std::pair<std::tuple<Font, int, int, int>, std::shared_ptr<PrinterCanvas::Impl::GlyphStore>>>& Stores() {
  static std::vector<std::pair<std::tuple<Font, int, int, int>, std::shared_ptr<PrinterCanvas::Impl::GlyphStore>>> s;
  // The font engines they hold go before the application does.
  static const bool once = [] {
    qAddPostRoutine([] { Stores().clear(); });
    return true;
  }();
  (void)once;
  return s;
}
constexpr size_t kKeptStores = 64;
constexpr size_t kKeptTexts = 16384;  // laid-out texts per font

}  // namespace

size_t& PrinterCanvas::Impl::CoverageBytes() {
  static size_t bytes = 0;
  return bytes;
}

std::shared_ptr<PrinterCanvas::Impl::GlyphStore> PrinterCanvas::Impl::StoreFor(const Font& f, int extra,
                                                                              QPaintDevice* dev) {
  // A layout follows the device's resolution.
  auto key = std::make_tuple(f, extra, dev->logicalDpiX(), dev->logicalDpiY());
  auto& stores = Stores();
  for (size_t i = 0; i < stores.size(); ++i)
    if (stores[i].first == key) {
      std::rotate(stores.begin(), stores.begin() + static_cast<std::ptrdiff_t>(i),
                  stores.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return stores.front().second;
    }
  if (stores.size() >= kKeptStores) {
    for (const auto& [k, g] : *stores.back().second->glyphs) CoverageBytes() -= g.Bytes();
    stores.pop_back();
  }
  stores.insert(stores.begin(), {std::move(key), std::make_shared<GlyphStore>()});
  return stores.front().second;
}

bool PrinterCanvas::Impl::PlaceFromCoverage(int x, int y, std::string_view cp932, CachedFont& cf) {
  placed.clear();
  if (CoverageBytes() > kCoverageBudget) {
    for (auto& [k, store] : Stores()) store->glyphs = std::make_shared<GlyphMap>();
    CoverageBytes() = 0;
  }
  GlyphStore& store = *cf.store;
  auto laid = store.texts.find(cp932);
  if (laid == store.texts.end()) {
    if (store.texts.size() >= kKeptTexts) store.texts.clear();
    laid = store.texts.emplace(std::string(cp932), LayOut(sjis::ToUnicode(cp932), cf)).first;
  }
  if (!laid->second) return false;
  for (const GlyphStore::TextGlyph& tg : *laid->second) {
    const QRawFont& raw = store.engines[tg.engine];
    const uint64_t id = uint64_t{tg.engine} << 32 | tg.id;
    auto bit = store.bounds.find(id);
    if (bit == store.bounds.end()) bit = store.bounds.emplace(id, raw.boundingRect(tg.id)).first;
    const QRectF bounds = bit->second.translated(tg.x64 / 64.0, tg.y64 / 64.0);
    // The glyph's box on the page.
    const int l = x + int(std::floor(bounds.left())) - 3, r = x + int(std::ceil(bounds.right())) + 3;
    const int t = y + int(std::floor(bounds.top())) - 3, b = y + int(std::ceil(bounds.bottom())) + 3;
    // A glyph wholly off the page writes nothing (a sheet's texts often lie
    // beyond the paper).
    if (r < 0 || b < 0 || l >= dev->width() || t >= dev->height()) continue;
    const QPointF at(tg.x64 / 64.0, tg.y64 / 64.0);
    const bool alone = l < 0 || t < 0 || r >= dev->width() || b >= dev->height();
    // At the page's edge the painter draws the glyph alone where it lands:
    // the same pixels as in the text. Its pixels drawn elsewhere still tell
    // what it may touch.
    const bool exactX = !alone && Octave(l) != Octave(r), exactY = !alone && Octave(t) != Octave(b);
    const GlyphKey key{tg.engine, tg.id, tg.x64, tg.y64, alone ? 10 : exactX ? x : Octave(l),
                       alone ? 10 : exactY ? y : Octave(t), exactX, exactY};
    const GlyphCoverage& g = Coverage(cf, key, bounds);
    if (!alone && g.usable) {
      placed.push_back({&g, x, y, g.box, tg.engine, tg.id, at});
      continue;
    }
    const QRect reach = g.usable ? g.box.adjusted(-1, -1, 1, 1) : QRect(QPoint(l, t), QPoint(r, b)).translated(-x, -y);
    placed.push_back({nullptr, x, y, reach, tg.engine, tg.id, at});
  }
  // Glyphs sharing pixels are blended by the painter as one outline, which
  // is not one coverage over the other.
  if (placed.size() > 64) return false;
  for (size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].box.isNull()) continue;
    for (size_t j = i + 1; j < placed.size(); ++j)
      if (!placed[j].box.isNull() && placed[i].box.intersects(placed[j].box)) return false;
  }
  return true;
}

namespace {

// The rows a text of the extent may touch when written at (x, y) turned by
// the escapement, with room for overhanging glyphs.
std::pair<int, int> TextRows(int x, int y, double width, int height, int escapement, int pixelSize) {
  QTransform t;
  t.translate(x, y);
  if (escapement != 0) t.rotate(-escapement / 10.0);
  return RowsOf(t.mapRect(QRectF(0, 0, std::max(1.0, width), std::max(1, height))), 4 + pixelSize / 2);
}

// A text written by the painter, as the canvas writes it on any device.
void PaintText(QPainter& p, int x, int y, const QString& text, const detail::ResolvedFont& rf, int escapement,
               bool opaque, ColorRef bkColor, ColorRef textColor, QPaintDevice* dev) {
  p.save();
  p.translate(x, y);
  if (escapement != 0) p.rotate(-escapement / 10.0);
  p.setFont(rf.qfont);
  if (opaque)
    p.fillRect(QRectF(0, 0, QFontMetricsF(rf.qfont, dev).horizontalAdvance(text), rf.ascent + rf.descent),
               ToQColor(bkColor));
  p.setPen(ToQColor(textColor));
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(QPointF(0, rf.ascent), text);
  p.restore();
}

}  // namespace

// Glyphs blended from their coverage on the band's rows.
void BlendGlyphs(const PageBand& band, const ClipRows* clip, const std::vector<PrinterCanvas::Impl::Placed>& placed,
                 uint32_t c) {
  for (const PrinterCanvas::Impl::Placed& pl : placed) {
    const PrinterCanvas::Impl::GlyphCoverage& g = *pl.glyph;
    for (const PrinterCanvas::Impl::GlyphCoverage::Row& r : g.rows) {
      const int row = pl.y + r.dy;
      if (row < band.rowLo || row >= band.rowHi) continue;
      uint32_t* line = band.bits + row * band.stride;
      const int a0 = pl.x + r.dx, a1 = a0 + r.len;
      const uint8_t* cov = g.cover.data() + r.at;
      auto blend = [&](int s, int e) {
        for (int px = s; px < e; ++px) {
          const uint32_t a = cov[px - a0];
          line[px] = a == 255 ? c : ByteMul(c, a) + ByteMul(line[px], 255 - a);
        }
      };
      const int s = std::max(a0, 0), e = std::min(a1, band.width);
      if (!clip) {
        if (s < e) blend(s, e);
        continue;
      }
      for (const auto& [ka, ke] : clip->Row(row)) {
        if (ka >= e) break;
        const int cs = std::max(s, ka), ce = std::min(e, ke);
        if (cs < ce) blend(cs, ce);
      }
    }
  }
}

void PrinterCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (!d_->painter.isActive() || cp932.empty()) return;
  Impl::CachedFont& cf = d_->Resolved(font_, charExtra_);
  const detail::ResolvedFont& rf = cf.rf;
  const bool opaque = bkMode_ == BkMode::Opaque;
  if (!d_->raster) {
    // A text wholly off the page writes nothing: the paint engine would
    // keep every character of a long text, the page shows a few of them.
    const int W = d_->dev->width(), H = d_->dev->height(), cell = rf.ascent + rf.descent;
    const int reach = 4 + rf.qfont.pixelSize() / 2;  // overhanging glyphs
    if (font_.escapement == 0) {
      if (y - reach >= H || y + cell + reach < 0 || x - reach >= W) return;
      if (x < 0 && x + TextExtent(cp932).cx + reach < 0) return;
    } else {
      const QRectF box = QTransform::fromTranslate(x, y)
                             .rotate(-font_.escapement / 10.0)
                             .mapRect(QRectF(0, 0, std::max(1, TextExtent(cp932).cx), std::max(1, cell)));
      if (box.top() - reach >= H || box.bottom() + reach < 0 || box.left() - reach >= W || box.right() + reach < 0)
        return;
    }
    PaintText(d_->painter, x, y, sjis::ToUnicode(cp932), rf, font_.escapement, opaque, bkColor_, textColor_, d_->dev);
    d_->toolsValid = false;
    return;
  }
  // A text laid out before is placed without being converted again.
  if (cf.outlined && cf.store && font_.escapement == 0 && !font_.underline && !font_.strikeOut &&
      d_->PlaceFromCoverage(x, y, cp932, cf)) {
    if (opaque) {
      const QRectF box(x, y, QFontMetricsF(rf.qfont, d_->dev).horizontalAdvance(sjis::ToUnicode(cp932)),
                       rf.ascent + rf.descent);
      const auto [top, bottom] = RowsOf(box, 1);
      d_->AddPainter(top, bottom, [box, bk = bkColor_](QPainter& p) { p.fillRect(box, ToQColor(bk)); });
    }
    // Glyphs from their coverage, and those the painter draws alone.
    std::vector<Impl::Placed> covered, alone;
    int top = INT_MAX, bottom = INT_MIN, aloneTop = INT_MAX, aloneBottom = INT_MIN;
    for (const Impl::Placed& pl : d_->placed) {
      const bool own = pl.glyph != nullptr;
      (own ? covered : alone).push_back(pl);
      if (pl.box.isNull()) continue;
      int& t = own ? top : aloneTop;
      int& b = own ? bottom : aloneBottom;
      t = std::min(t, y + pl.box.top() - 2), b = std::max(b, y + pl.box.bottom() + 3);
    }
    const uint32_t c = Opaque(textColor_);
    if (!covered.empty() && top < bottom)
      if (Impl::PageOp* op = d_->Add(top, bottom, Impl::OpKind::Glyphs)) {
        op->colour = c;
        op->data = d_->Keep(std::make_shared<const GlyphOp>(GlyphOp{std::move(covered), cf.store->glyphs}));
      }
    if (!alone.empty()) {
      if (aloneTop >= aloneBottom) std::tie(aloneTop, aloneBottom) = TextRows(x, y, 0, rf.ascent + rf.descent, 0, rf.qfont.pixelSize());
      std::vector<QRawFont> engines;
      for (const Impl::Placed& pl : alone) engines.push_back(cf.store->engines[pl.engine]);
      d_->AddPainter(aloneTop, aloneBottom,
                 [alone = std::move(alone), engines = std::move(engines), colour = textColor_](QPainter& p) {
                   p.setPen(ToQColor(colour));
                   for (size_t i = 0; i < alone.size(); ++i) {
                     p.setTransform(QTransform::fromTranslate(alone[i].x, alone[i].y));
                     QGlyphRun run;
                     run.setRawFont(engines[i]);
                     run.setGlyphIndexes({alone[i].id});
                     run.setPositions({alone[i].at});
                     p.drawGlyphRun(QPointF(0, 0), run);
                   }
                 });
    }
    return;
  }
  // The rows it may touch, from the measure kept for the text.
  const double width = TextExtent(cp932).cx + 1;
  const auto [top, bottom] = TextRows(x, y, width, rf.ascent + rf.descent, font_.escapement, rf.qfont.pixelSize());
  const QString text = sjis::ToUnicode(cp932);
  d_->AddPainter(top, bottom,
             [x, y, text, rf, esc = font_.escapement, opaque, bk = bkColor_, tc = textColor_, dev = d_->dev](
                 QPainter& p) { PaintText(p, x, y, text, rf, esc, opaque, bk, tc, dev); });
}

Size PrinterCanvas::TextExtent(std::string_view cp932) {
  const Impl::CachedFont& cf = d_->Resolved(font_, charExtra_);
  // Pages and copies measure the same texts again.
  if (!cf.store) return detail::Extent(cf.rf, sjis::ToUnicode(cp932));
  auto& widths = cf.store->widths;
  if (auto it = widths.find(cp932); it != widths.end()) return Size{it->second, cf.rf.ascent + cf.rf.descent};
  const Size e = detail::Extent(cf.rf, sjis::ToUnicode(cp932));
  if (widths.size() >= kKeptTexts) widths.clear();
  widths.emplace(std::string(cp932), e.cx);
  return e;
}

TextMetric PrinterCanvas::GetTextMetrics() { return detail::Metrics(d_->Resolved(font_, charExtra_).rf); }

namespace {

// DrawText's lines written by the painter at their places.
struct TextLines {
  std::vector<QString> lines;
  std::vector<QPoint> at;  // each line's top left
  std::vector<int> width;
  int lineHeight = 0;
};

void PaintTextLines(QPainter& p, const TextLines& t, const detail::ResolvedFont& rf, std::optional<QRect> clipBox,
                    bool opaque, ColorRef bkColor, ColorRef textColor) {
  p.save();
  if (clipBox) p.setClipRect(*clipBox, Qt::IntersectClip);
  p.setFont(rf.qfont);
  p.setPen(ToQColor(textColor));
  p.setBackgroundMode(Qt::TransparentMode);
  for (size_t i = 0; i < t.lines.size(); ++i) {
    if (opaque) p.fillRect(QRect(t.at[i].x(), t.at[i].y(), t.width[i], t.lineHeight), ToQColor(bkColor));
    p.drawText(QPointF(t.at[i].x(), t.at[i].y() + rf.ascent), t.lines[i]);
  }
  p.restore();
}

}  // namespace

int PrinterCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  const detail::ResolvedFont rf = d_->Resolved(font_, charExtra_).rf;
  QFontMetricsF fm(rf.qfont);
  const auto lines = detail::DrawTextLines(detail::StripPrefix(sjis::ToUnicode(cp932), flags), flags, fm, rc.Width());
  const int lh = rf.ascent + rf.descent;
  const int h = lh * int(lines.size());
  if (flags & dt::kCalcRect) {
    int w = 0;
    for (const QString& l : lines) w = std::max(w, int(std::lround(fm.horizontalAdvance(l))));
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    return h;
  }
  if (!d_->painter.isActive()) return h;
  TextLines t;
  t.lineHeight = lh;
  int y = rc.top;
  if ((flags & dt::kSingleLine) && (flags & dt::kVCenter)) y = rc.top + (rc.Height() - lh) / 2;
  else if ((flags & dt::kSingleLine) && (flags & dt::kBottom)) y = rc.bottom - lh;
  for (const QString& l : lines) {
    const int w = int(std::lround(fm.horizontalAdvance(l)));
    int x = rc.left;
    if (flags & dt::kCenter) x = rc.left + (rc.Width() - w) / 2;
    else if (flags & dt::kRight) x = rc.right - w;
    t.lines.push_back(l);
    t.at.emplace_back(x, y);
    t.width.push_back(w);
    y += lh;
  }
  const std::optional<QRect> clipBox =
      (flags & dt::kNoClip) ? std::nullopt : std::optional<QRect>(QRect(rc.left, rc.top, rc.Width(), rc.Height()));
  const bool opaque = bkMode_ == BkMode::Opaque;
  if (!d_->raster) {
    PaintTextLines(d_->painter, t, rf, clipBox, opaque, bkColor_, textColor_);
    d_->toolsValid = false;
    return h;
  }
  if (!t.lines.empty()) {
    const int pad = 4 + rf.qfont.pixelSize() / 2;
    const int top = std::min(rc.top, t.at.front().y()) - pad, bottom = std::max(rc.bottom, y) + pad;
    d_->AddPainter(top, bottom, [t = std::move(t), rf, clipBox, opaque, bk = bkColor_, tc = textColor_](QPainter& p) {
      PaintTextLines(p, t, rf, clipBox, opaque, bk, tc);
    });
  }
  return h;
}

}  // namespace gdi
