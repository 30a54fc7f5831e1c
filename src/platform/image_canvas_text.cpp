// ImageCanvas's text: the cached fonts, the widths and glyph masks kept
// per font, TextOut, TextExtent, GetTextMetrics and DrawText. The pixel
// store (with the font cache's fields) is in image_canvas_internal.h; lines,
// figures and fills are in image_canvas.cpp.
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/image_canvas_internal.h"
#include "platform/sjis.h"

namespace gdi {
namespace {

// Texts remembered per cached font (widths, pixels, texts seen once), and
// the longest text written from its pixels: a table repaints thousands of
// different cell texts.
constexpr size_t kCachedTexts = 16384;
constexpr size_t kMaskedTextBytes = 32;
// Runs the masks of longer texts may hold in one canvas (6 bytes each):
// past it, further texts are left to the painter rather than making and
// dropping masks on every repaint.
constexpr size_t kMaskRunBudget = size_t{1} << 20;

const detail::ResolvedFont& CachedFont(ImageCanvas::Impl& d, const Font& f, int extra) {
  auto hit = [&](const ImageCanvas::Impl::CachedFontEntry& e) { return e.valid && e.extra == extra && e.font == f; };
  if (hit(d.fonts[d.lastFont])) return d.fonts[d.lastFont].rf;
  for (size_t i = 0; i < d.fonts.size(); ++i)
    if (hit(d.fonts[i])) {
      d.lastFont = i;
      d.fonts[i].lastUse = ++d.fontClock;
      return d.fonts[i].rf;
    }
  size_t victim = 0;
  for (size_t i = 0; i < d.fonts.size(); ++i) {
    if (!d.fonts[i].valid) {
      victim = i;
      break;
    }
    if (d.fonts[i].lastUse < d.fonts[victim].lastUse) victim = i;
  }
  ImageCanvas::Impl::CachedFontEntry& e = d.fonts[victim];
  if (d.painterFont == &e.rf) d.painterFont = nullptr;
  if (d.maskFont == &e.rf) d.maskFont = nullptr;
  e.rf = detail::Resolve(f, false, extra);
  e.widths.clear();
  e.masks.clear();
  d.maskRuns -= e.maskRuns;
  e.maskRuns = 0;
  e.seenOnce.clear();
  e.font = f;
  e.extra = extra;
  e.valid = true;
  e.lastUse = ++d.fontClock;
  d.lastFont = victim;
  return e.rf;
}

// The extent of a text in the font that CachedFont last returned.
Size CachedExtent(ImageCanvas::Impl& d, std::string_view cp932, const QString& text) {
  ImageCanvas::Impl::CachedFontEntry& e = d.fonts[d.lastFont];
  const int h = e.rf.ascent + e.rf.descent;
  if (auto it = e.widths.find(cp932); it != e.widths.end()) return Size{it->second, h};
  const Size ext = detail::Extent(e.rf, text);
  if (e.widths.size() >= kCachedTexts) e.widths.clear();
  e.widths.emplace(std::string(cp932), ext.cx);
  return ext;
}

// The pixels of a text in a font, found by drawing it once with the same
// painter settings as TextOut on a blank image with room all round. A text
// whose pixels reach the edge of that room, or that leaves anything but
// the pen colour, keeps being drawn by the painter.
ImageCanvas::Impl::GlyphMask MakeGlyphMask(ImageCanvas::Impl& d, const detail::ResolvedFont& rf, const QString& text,
                                           Size ext) {
  ImageCanvas::Impl::GlyphMask m;
  m.ext = ext;
  // Room all round of twice the overhang the dirty box allows a glyph.
  const int pad = 2 * (2 + std::max(rf.ascent, 0) / 4) + 4;
  const int W = ext.cx + 2 * pad, H = ext.cy + 2 * pad;
  if (W > 1200 || H > 1200) return m;
  // The text is drawn into the top left W x H of the kept image, blanked
  // first: the same pixels as on an image of just that size.
  QImage& scratch = d.maskImage;
  QPainter& p = d.maskPainter;
  if (scratch.width() < W || scratch.height() < H) {
    if (p.isActive()) p.end();
    scratch = QImage(std::max(W, scratch.width()), std::max(H, scratch.height()), QImage::Format_RGB32);
    d.maskFont = nullptr;
  }
  if (!p.isActive()) {
    p.begin(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(QColor(0, 0, 0));
    d.maskFont = nullptr;
  }
  constexpr uint32_t kBlank = 0xFFFFFFFFu, kInk = 0xFF000000u;
  for (int y = 0; y < H; ++y) FillWords(reinterpret_cast<uint32_t*>(scratch.scanLine(y)), size_t(W), kBlank);
  QTransform t;
  t.translate(pad, pad);
  p.setTransform(t);
  if (d.maskFont != &rf) {
    p.setFont(rf.qfont);
    d.maskFont = &rf;
  }
  p.drawText(QPointF(0, rf.ascent), text);
  for (int y = 0; y < H; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
    for (int x = 0; x < W;) {
      if (row[x] == kBlank) {
        ++x;
        continue;
      }
      const int x0 = x;
      for (; x < W && row[x] != kBlank; ++x)
        if (row[x] != kInk) return m;
      if (y == 0 || y == H - 1 || x0 == 0 || x == W) return m;
      m.runs.push_back({static_cast<int16_t>(y - pad), static_cast<int16_t>(x0 - pad), static_cast<int16_t>(x - 1 - pad)});
    }
  }
  m.usable = true;
  return m;
}

}  // namespace

void ImageCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (cp932.empty()) return;
  const detail::ResolvedFont& rf = CachedFont(*d_, font_, charExtra_);
  Impl::CachedFontEntry& fe = d_->fonts[d_->lastFont];
  auto it = fe.masks.end();
  if (font_.escapement == 0 && bkMode_ == BkMode::Transparent && cp932.size() <= kMaskedTextBytes) {
    it = fe.masks.find(cp932);
    const bool character = cp932.size() <= 2;
    bool make = false;
    if (it == fe.masks.end() && character) {
      // A character gets its pixels at once, room made if need be.
      make = true;
      if (fe.masks.size() >= kCachedTexts) {
        d_->maskRuns -= fe.maskRuns;
        fe.maskRuns = 0;
        fe.masks.clear();
      }
    } else if (it == fe.masks.end() && fe.masks.size() < kCachedTexts && d_->maskRuns < kMaskRunBudget) {
      // A longer text the second time it is written.
      if (auto seen = fe.seenOnce.find(cp932); seen != fe.seenOnce.end()) {
        fe.seenOnce.erase(seen);
        make = true;
      } else {
        if (fe.seenOnce.size() >= kCachedTexts) fe.seenOnce.clear();
        fe.seenOnce.emplace(cp932);
      }
    }
    if (make) {
      const QString text = sjis::ToUnicode(cp932);
      const Size ext = CachedExtent(*d_, cp932, text);
      it = fe.masks.emplace(std::string(cp932), MakeGlyphMask(*d_, rf, text, ext)).first;
      if (!character) {
        fe.maskRuns += it->second.runs.size();
        d_->maskRuns += it->second.runs.size();
      }
    }
  }
  if (it != fe.masks.end()) {
    const Impl::GlyphMask& m = it->second;
    if (m.usable) {
      Impl& d = *d_;
      d.Ready();
      const uint32_t ink = ToQRgb(textColor_);
      for (const Impl::GlyphRun& r : m.runs) {
        const int row = y + r.dy;
        if (row < d.clipBox.top || row >= d.clipBox.bottom) continue;
        auto put = [&](int a, int b) {
          a = std::max(a, x + r.dx0);
          b = std::min(b, x + r.dx1);
          if (a <= b) FillWords(d.bits + row * d.stride + a, size_t(b - a + 1), ink);
        };
        if (!d.clipComplex) put(d.clipBox.left, d.clipBox.right - 1);
        else
          for (const auto& [a, b] : d.ClipRow(row)) put(a, b);
      }
      // The same dirty box as the painter's drawing marks.
      // (An integer move of an integer box: the painter's aligned box is
      // that box itself.)
      const int grow = 2 + rf.ascent / 4;
      const QRect b = QRect(x, y, m.ext.cx, m.ext.cy).adjusted(-grow, -grow, grow, grow);
      const int x0 = std::max(b.left(), d.clipBox.left), y0 = std::max(b.top(), d.clipBox.top);
      const int x1 = std::min(b.right(), d.clipBox.right - 1), y1 = std::min(b.bottom(), d.clipBox.bottom - 1);
      if (x0 <= x1 && y0 <= y1) d.Touch(x0, y0, x1, y1);
      d.whole = false;
      return;
    }
  }
  const QString text = sjis::ToUnicode(cp932);
  const Size ext = CachedExtent(*d_, cp932, text);
  QPainter& p = d_->Painter();
  // The painter's transform is the identity between calls; the font and
  // pen are set by every call that paints text. (No save/restore: copying
  // the painter state costs more than the character it draws.)
  QTransform t;
  t.translate(x, y);
  if (font_.escapement != 0) t.rotate(-font_.escapement / 10.0);
  p.setTransform(t);
  if (bkMode_ == BkMode::Opaque) p.fillRect(QRect(0, 0, ext.cx, ext.cy), ToQColor(bkColor_));
  if (d_->painterFont != &rf) {
    p.setFont(rf.qfont);
    d_->painterFont = &rf;
  }
  p.setPen(ToQColor(textColor_));
  p.drawText(QPointF(0, rf.ascent), text);
  d_->TouchPainted(QRectF(0, 0, ext.cx, ext.cy), 2 + rf.ascent / 4);
  p.setTransform(QTransform());
}

Size ImageCanvas::TextExtent(std::string_view cp932) {
  CachedFont(*d_, font_, charExtra_);
  // A text measured before is not converted again.
  const ImageCanvas::Impl::CachedFontEntry& e = d_->fonts[d_->lastFont];
  if (auto it = e.widths.find(cp932); it != e.widths.end()) return Size{it->second, e.rf.ascent + e.rf.descent};
  return CachedExtent(*d_, cp932, sjis::ToUnicode(cp932));
}

TextMetric ImageCanvas::GetTextMetrics() { return detail::Metrics(CachedFont(*d_, font_, charExtra_)); }

int ImageCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  const detail::ResolvedFont& rf = CachedFont(*d_, font_, charExtra_);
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
  QPainter& p = d_->Painter();
  p.save();
  if (!(flags & dt::kNoClip)) {
    const QRegion r(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
    p.setClipRegion(d_->hasClip ? d_->clip.Q().intersected(r) : r);
  }
  p.setFont(rf.qfont);
  p.setPen(ToQColor(textColor_));
  int y = rc.top;
  if ((flags & dt::kSingleLine) && (flags & dt::kVCenter)) y = rc.top + (rc.Height() - lh) / 2;
  else if ((flags & dt::kSingleLine) && (flags & dt::kBottom)) y = rc.bottom - lh;
  for (const QString& l : lines) {
    const int w = int(std::lround(fm.horizontalAdvance(l)));
    int x = rc.left;
    if (flags & dt::kCenter) x = rc.left + (rc.Width() - w) / 2;
    else if (flags & dt::kRight) x = rc.right - w;
    if (bkMode_ == BkMode::Opaque) p.fillRect(QRect(x, y, w, lh), ToQColor(bkColor_));
    p.drawText(QPointF(x, y + rf.ascent), l);
    d_->TouchPainted(QRectF(x, y, w, lh), 2 + rf.ascent / 4);
    y += lh;
  }
  p.restore();
  return h;
}

}  // namespace gdi
