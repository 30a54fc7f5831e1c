// MetafileCanvas's text: TextOut as text records (joined character by
// character where the format allows), their advances and places,
// TextExtent, GetTextMetrics and DrawText. The writer that turns text
// records into the file's records is in metafile_canvas_writer.cpp; the
// canvas state and the other calls are in metafile_canvas.cpp.
#include "platform/metafile_canvas_internal.h"
#include "platform/sjis.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace gdi {

namespace {

// The longest text record: the most bytes a TextOut takes at once.
constexpr size_t kLongestRun = 8192;

// One character as TextOut is given it: a single byte, or a lead byte and
// the byte after it.
bool OneCharacter(std::string_view t) {
  const auto lead = [&] { return sjis::IsLeadByte(static_cast<unsigned char>(t[0])); };
  return t.size() == 1 ? !lead() : t.size() == 2 && lead();
}

// The unit steps along a font's baseline and down its column (the baseline
// turned a right angle clockwise) in metafile coordinates, y down, for an
// escapement in tenths of a degree counter-clockwise; whole numbers for
// the four right angles.
struct Flow {
  double alongX = 1, alongY = 0, downX = 0, downY = 1;
  bool exact = true;
};
Flow FlowOf(int escapement) {
  const int e = ((escapement % 3600) + 3600) % 3600;
  double c = 0, s = 0;
  switch (e) {
    case 0: c = 1; break;
    case 900: s = 1; break;
    case 1800: c = -1; break;
    case 2700: s = -1; break;
    default:
      c = std::cos(e * std::numbers::pi / 1800.0);
      s = std::sin(e * std::numbers::pi / 1800.0);
  }
  return Flow{c, -s, s, c, e % 900 == 0};
}

// The offset of a point `d` units on from a run's first character.
Point Reach(const Flow& f, MetafileCanvas::TextFlow flow, double d) {
  const bool along = flow == MetafileCanvas::TextFlow::Along;
  return Point{static_cast<int>(std::nearbyint(d * (along ? f.alongX : f.downX))),
               static_cast<int>(std::nearbyint(d * (along ? f.alongY : f.downY)))};
}

// Little-endian words into a byte string. A picture of a sheet holds tens
// of thousands of records: std::string keeps a record's few parameter bytes
// inline, with no allocation of their own.

}  // namespace

void MetafileCanvas::TextOut(int x, int y, std::string_view cp932) {
  if (PathOpen()) return PathText(x, y, cp932);
  if (cp932.empty()) return;
  if (clipped_ && !ClipRegion().Contains(x, y)) return;
  // A text that starts beyond what the picture can show is left out: past
  // the reach of its 16-bit coordinates (held at the edge it would show
  // there), or, unturned, past its right or bottom edge. A long text would
  // otherwise make a record of every character of it.
  const int64_t X = Scale(x), Y = Scale(y);
  if (X < kLow || X > kHigh || Y < kLow || Y > kHigh) return;
  if (font_.escapement == 0 && (X >= width_ || Y >= height_)) return;
  const Point at = P(x, y);
  const State st = Current(false);
  if (!textEnded_ && JoinText(at, cp932, st)) return;
  textEnded_ = false;
  const std::string_view text = cp932.substr(0, 32000);
  const size_t first = textBytes_.Reserve(text.size());
  if (first + text.size() > UINT32_MAX) return;  // past what a record can name
  Op op = Start(OpKind::Text, st);
  op.a[0] = at.x, op.a[1] = at.y;
  op.item = static_cast<uint32_t>(runs_.size());
  TextRun run{static_cast<uint32_t>(first), static_cast<uint32_t>(text.size()), 0, 0, 0, TextFlow::Whole};
  // A text of several characters is written with the steps between them,
  // as the font at the picture's size places them: a reader lays out a
  // plain text in a face of its own, at its own widths (and stretches it),
  // so a cell's text would run over its neighbour's or out of its cell.
  std::vector<uint16_t> steps;
  if (CharacterSteps(text, st, steps)) {
    const size_t firstStep = steps_.Reserve(steps.size());
    if (firstStep + steps.size() <= UINT32_MAX) {
      run.firstStep = static_cast<uint32_t>(firstStep);
      run.steps = static_cast<uint32_t>(steps.size());
      for (uint16_t v : steps) run.reach += v;
      run.flow = TextFlow::Along;
      steps_.Append(steps.data(), steps.size());
    }
  }
  runs_.push_back(run);
  textBytes_.Append(text.data(), text.size());
  Emit(op);
}

bool MetafileCanvas::CharacterSteps(std::string_view text, const State& st, std::vector<uint16_t>& steps) {
  if (text.size() > kLongestRun || OneCharacter(text)) return false;
  // The advances of the font that the record names, with the character
  // extra at the picture's size.
  const QFontMetricsF fm(Resolved(st.font, S(charExtra_)).qfont);
  double along = 0;
  int64_t reached = 0;
  for (size_t b = 0; b < text.size();) {
    const size_t len = sjis::IsLeadByte(static_cast<unsigned char>(text[b])) && b + 1 < text.size() ? 2 : 1;
    b += len;
    if (b >= text.size()) break;  // the last character takes no step
    along += fm.horizontalAdvance(sjis::ToUnicode(text.substr(b - len, len)));
    const int64_t d = std::llround(along);
    if (d - reached < 0 || d - reached > kHigh) return false;  // no step a record can hold
    steps.push_back(static_cast<uint16_t>(d - reached));
    reached = d;
  }
  return !steps.empty();
}

// The layouts place a text's characters one by one, in one font, at steps
// along the line or down the column: such a character goes on the record of
// the one before, as a step. It goes on only where the record gives it back
// the point it was given: to the unit for a font at a right angle, within
// a unit for one turned otherwise, whose whole-unit points do not lie on
// one line (readers place a dx array's characters on the turned baseline
// in fractions of a unit).
bool MetafileCanvas::JoinText(Point at, std::string_view character, const State& st) {
  if (ops_.empty() || !OneCharacter(character)) return false;
  const Op& last = ops_.back();
  if (last.kind != OpKind::Text || last.item + 1 != runs_.size()) return false;
  TextRun& run = runs_.back();
  if (run.flow == TextFlow::Whole && !OneCharacter(Text(last))) return false;
  if (run.bytes + character.size() > kLongestRun || !textBytes_.GoesOn(run.firstByte, character.size())) return false;
  if (run.steps > 0 && !steps_.GoesOn(run.firstStep, 1)) return false;
  // A background or a line under or through the characters would run on
  // across the gaps between them: those keep a record a character.
  if (st.bkMode != BkMode::Transparent || st.font.underline || st.font.strikeOut) return false;
  if (!(states_[last.state] == st)) return false;
  const Flow f = FlowOf(st.font.escapement);
  const double px = at.x - last.a[0], py = at.y - last.a[1];
  const int within = f.exact ? 0 : 1;
  for (const TextFlow flow : {TextFlow::Along, TextFlow::Down}) {
    if (run.flow != TextFlow::Whole && run.flow != flow) continue;
    const bool along = flow == TextFlow::Along;
    const double d = std::nearbyint(px * (along ? f.alongX : f.downX) + py * (along ? f.alongY : f.downY));
    if (d <= run.reach || d - run.reach > kHigh) continue;
    const Point r = Reach(f, flow, d);
    if (std::abs(r.x - px) > within || std::abs(r.y - py) > within) continue;
    if (run.steps == 0) {
      const size_t firstStep = steps_.Reserve(1);
      if (firstStep > UINT32_MAX) return false;
      run.firstStep = static_cast<uint32_t>(firstStep);
    }
    const uint16_t step = static_cast<uint16_t>(d - run.reach);
    steps_.Append(&step, 1);
    run.reach = static_cast<int32_t>(d);
    run.steps += 1;
    run.flow = flow;
    run.bytes += static_cast<uint32_t>(character.size());
    textBytes_.Append(character.data(), character.size());
    return true;
  }
  return false;
}

std::vector<MetafileCanvas::PlacedText> MetafileCanvas::Placed(const Op& op) const {
  const TextRun& run = Run(op);
  const std::string_view text = Text(op);
  const Point first{op.a[0], op.a[1]};
  if (run.flow == TextFlow::Whole) return {PlacedText{first, text}};
  const Flow f = FlowOf(states_[op.state].font.escapement);
  std::vector<PlacedText> out;
  out.reserve(run.steps + 1);
  int32_t d = 0;
  size_t b = 0;
  for (uint32_t k = 0; k <= run.steps && b < text.size(); ++k) {
    if (k > 0) d += *steps_.At(run.firstStep + k - 1);
    const size_t len = sjis::IsLeadByte(static_cast<unsigned char>(text[b])) && b + 1 < text.size() ? 2 : 1;
    const Point r = Reach(f, run.flow, d);
    out.push_back(PlacedText{Point{first.x + r.x, first.y + r.y}, text.substr(b, len)});
    b += len;
  }
  return out;
}

Size MetafileCanvas::TextExtent(std::string_view cp932) {
  return detail::Extent(Resolved(), sjis::ToUnicode(cp932));
}

TextMetric MetafileCanvas::GetTextMetrics() {
  return detail::Metrics(Resolved());
}

int MetafileCanvas::DrawText(std::string_view cp932, Rect& rc, unsigned flags) {
  // Lines one under the other, each placed in the box by the flags.
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < cp932.size(); ++i) {
    const char ch = cp932[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < cp932.size() && cp932[i + 1] == '\n') ++i;
      if (!(flags & dt::kSingleLine)) {
        lines.push_back(cur);
        cur.clear();
        continue;
      }
    }
    if (sjis::IsLeadByte(static_cast<unsigned char>(ch)) && i + 1 < cp932.size()) cur += cp932[i++];
    cur += cp932[i];
  }
  lines.push_back(cur);
  const int lineH = std::max(1, GetTextMetrics().height);
  const int total = lineH * static_cast<int>(lines.size());
  if (flags & dt::kCalcRect) {
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, TextExtent(l).cx);
    rc.right = rc.left + w;
    rc.bottom = rc.top + total;
    return total;
  }
  int y = rc.top;
  if (flags & dt::kSingleLine) {
    if (flags & dt::kVCenter) y = rc.top + (rc.Height() - lineH) / 2;
    else if (flags & dt::kBottom) y = rc.bottom - lineH;
  }
  for (const std::string& l : lines) {
    const int w = TextExtent(l).cx;
    int x = rc.left;
    if (flags & dt::kCenter) x = rc.left + (rc.Width() - w) / 2;
    else if (flags & dt::kRight) x = rc.right - w;
    TextOut(x, y, l);
    y += lineH;
  }
  return total;
}

}  // namespace gdi
