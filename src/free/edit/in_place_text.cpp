#include "free/edit/in_place_text.h"

#include <vector>

#include "free/edit/edit_common.h"
#include "free/edit/element_commit.h"
#include "free/feedback/rubber_band.h"
#include "platform/sjis.h"
#include "model/font_codes.h"
#include "text/font_settings.h"

namespace freeedit {
namespace {

struct Box {
  int64_t x1, y1, x2, y2;
};

bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

void EraseRubberBand(int s) {
  const auto& f = freeinput::Free.Feedback;
  freefeedback::DrawConstructionRubberBand(s, f[0], f[1], f[2], f[3]);
}

// Steps shared by both editors before the characters: the rubber band off,
// the window's font code from the face name, the character size.
int64_t Prepare(int s, Box& box) {
  EraseRubberBand(s);
  const int code = text::FontCodeFromName(text::Font.FaceName);
  if (code >= 0) sheets::Doc(s).InPlaceTextFontCode = code;
  const freeinput::Point64& p1 = freeinput::Free.FigurePoints[1];
  const freeinput::Point64& p2 = freeinput::Free.FigurePoints[2];
  box = {p1.x, p1.y, p2.x, p2.y};
  return text::Font.WritingDirection == 0 ? box.x2 - box.x1 : box.y2 - box.y1;
}

// Commits the characters of one line from the box on; returns the number stored.
int CommitLine(int s, std::string_view line, Box& box, int64_t d, int& last) {
  int stored = 0;
  const int64_t g = (d / 10) * text::Font.Spacing;
  for (size_t i = 0; i < line.size();) {
    const size_t len = sjis::CharLength(line, i);
    const int lead = len == 2 ? static_cast<unsigned char>(line[i]) : 0;
    const int trail = static_cast<unsigned char>(line[i + len - 1]);
    i += len;
    const int before = Count(s);
    if (Fits(box.x1) && Fits(box.y1) && Fits(box.x2) && Fits(box.y2) &&
        CommitFreeElement(s, 50, static_cast<int>(box.x1), static_cast<int>(box.y1), static_cast<int>(box.x2),
                          static_cast<int>(box.y2), lead, trail, 0, text::Font.Angle) &&
        Count(s) > before) {
      last = Count(s) - 1;
      freedata::FreeDataElement& e = El(s, last);
      e.Color = sheets::Doc(s).InPlaceTextFontCode;
      e.LineStyle = 0;
      e.WidthIndex = 2;
      Draw(s, last, 10, 1);
      ++stored;
    }
    switch (text::Font.WritingDirection) {
      case 0:
        box.x1 = box.x2 + g;
        box.x2 = box.x1 + d;
        break;
      case 1:
        box.y1 = box.y2 + g;
        box.y2 = box.y1 + d;
        break;
      default:
        box.y1 = box.y1 - d - g;
        box.y2 = box.y1 + d;
        break;
    }
  }
  return stored;
}

void Finish(int s, int stored, int last) {
  if (text::Font.FixedSize != 0) {
    freeinput::Free.InputStep = 1;
    EraseRubberBand(s);  // drawn again: the next box follows the mouse at once
  } else {
    // The editor is gone with its box: the next click starts a new box, and
    // giving up the tool has no box left to take away.
    freeinput::Free.InputStep = 0;
    freeinput::Free.TextEntryOpen = 0;
  }
  if (stored == 1) {
    Draw(s, last, 10, 0);
    freeinput::Free.SelectedCount = 1;
    Edit.LastPickedElement = last;
    Draw(s, last, 10, 1);
  }
  freeinput::Free.SelectedCount = stored;
}

}  // namespace

void CommitInPlaceEditText(int s, const std::string& typed) {
  if (!WorkSurface(s)) return;
  Box box{};
  const int64_t d = Prepare(s, box);
  int last = 0;
  const int stored = CommitLine(s, typed, box, d, last);
  Finish(s, stored, last);
}

void CommitInPlaceMemoText(int s, const std::string& typed) {
  if (!WorkSurface(s)) return;
  Box box{};
  const int64_t d = Prepare(s, box);
  std::vector<std::string_view> lines;
  std::string_view rest(typed);
  for (;;) {
    const size_t br = rest.find("\r\n");
    if (br == std::string_view::npos) {
      lines.push_back(rest);
      break;
    }
    lines.push_back(rest.substr(0, br));
    rest.remove_prefix(br + 2);
  }
  int stored = 0, last = 0;
  Box start = box;
  for (std::string_view line : lines) {
    Box b = start;
    stored += CommitLine(s, line, b, d, last);
    if (text::Font.WritingDirection == 0) {
      const int64_t h = start.y2 - start.y1;
      start.y1 = start.y2;
      start.y2 = start.y2 + h;
    } else {
      const int64_t w = start.x2 - start.x1;
      start.x2 = start.x1;
      start.x1 = start.x1 - w;
    }
  }
  Finish(s, stored, last);
}

}  // namespace freeedit
