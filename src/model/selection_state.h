#pragma once
// What the click hit test and the window selection leave behind for the
// Free Mode input, the move and drag feedback, the drag application and the
// screen renderer (owner: free/select). The picked element is the store's
// CurrentElement, the pick code Free.DragMode, the selection count
// Free.SelectedCount, the window Free.FigurePoints[1], [2] and
// Free.WindowSelectRect, the selection box freeedit::Edit.SelectionBox and
// the image being dragged the image-drag part of sheets::Pan.
#include <array>
#include <cstdint>

namespace freeselect {

constexpr int kSelectedGroupsKept = 1000;

struct SelectionResult {
  // The hit came from the picture attached to a shape (1) or from the
  // shape itself (0); with 1 the picture's offset and size in window pixels.
  uint8_t ImageHit = 0;
  int32_t ImageHitOffsetX = 0, ImageHitOffsetY = 0;
  int32_t ImageHitWidth = 0, ImageHitHeight = 0;
  // A character or a text was picked; the mouse-down handler clears it after
  // repainting the text's area.
  uint8_t TextPicked = 0;

  // The first two exactly vertical and horizontal lines the last window
  // caught (element indexes, 0 none), and the crossing-shape command's own
  // current vertical and horizontal line, which a window selection clears.
  int32_t FirstVertical = 0, SecondVertical = 0, FirstHorizontal = 0, SecondHorizontal = 0;
  // Two or more elements with a vertical and a horizontal line among them.
  uint8_t CrossingAvailable = 0;

  // Groups that became selected in the last mode-1 window, in hit order.
  std::array<int32_t, kSelectedGroupsKept + 1> SelectedGroups{};  // [1 .. count]
  int SelectedGroupCount = 0;

  // Set while elements are drawn as members of a multiple selection; the
  // renderer reads them.
  std::array<uint8_t, 2> MultiSelectDrawFlags{};

  // The element the numeric-input window is set up for when one element is
  // selected.
  int ValueInputElement = 0;
};

inline SelectionResult Selection;

}  // namespace freeselect
