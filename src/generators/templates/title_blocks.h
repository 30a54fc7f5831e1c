#pragma once
// Title blocks: the inner frame of the paper with a title block at its
// lower right corner (patterns 11, 12, 21, 22, 31, 32; the odd ones also
// write zone references between the paper edge and the frame), or one of
// two record forms (91, 92) that fill the paper. Sized from the paper and
// the print ratio of the surface, so that the block keeps its printed size.
#include <cstdint>
#include <string>
#include <vector>

namespace generators {

// One element of a title block, in sheet units.
struct TitleItem {
  enum Kind { Line, Rect, Text } kind = Line;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text's anchor is (x1, y1)
  int size = 0, font = 96, pitch = 0;     // texts; font 1097 = 97 written vertically
  bool atBlock = false;                   // appended at the block cursor (0, 0)
  std::string text;                       // CP932
};

// The paper and ratio a title block is sized from.
struct TitlePaper {
  int64_t Xp = 0, Yp = 0;  // paper width and height in sheet units at the ratio
  int R = 100;             // print ratio, percent (10..500)
};

// The paper of surface s (1..4): page size in printer pixels, print ratio
// and printer factor, with the virtual 600-dpi printer's factor while no
// printer resolution is known and the ratio held to 10..500. False when
// the surface has no page size.
bool TitlePaperOf(int s, TitlePaper& paper);

// The elements of a pattern in the order they are appended; empty for an
// unknown pattern.
std::vector<TitleItem> TitleBlockItems(int pattern, const TitlePaper& paper);

// Appends the title block of a pattern to CurrentSurface (1..4, else 1) on
// the title-block layer, as one undo step. Refused with a message, with
// nothing appended, when the sheet has no room for all of it.
bool MakeTitleBlock(int pattern);

}  // namespace generators
