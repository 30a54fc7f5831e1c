#pragma once
// Search and replace in the paragraph texts of a sheet, and the point
// settings of the point-settings palette (owner: the text, format and font
// dialogs). The palette window (text/ui/dot_form.h) reads its boxes into
// this state and calls these steps.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

struct SearchState {
  std::string SearchText, ReplaceText;  // CP932
  int SearchResumeIndex = 0;
  int SearchHitText = -1;
  int SearchHitPosition = 0;
  int FoundTextElement = 0;
  std::array<std::string, 10> SearchHistory, ReplaceHistory;
  bool CaseSensitive = false;
};
inline SearchState Search;

// The palette's job: 0 points, 1 PDF progress, 2 search, 3 replace, 5-7
// table palettes, 10 formula keypad; and whether it is on screen.
inline int DotFormMode = 0;
inline bool DotFormShown = false;
// Set by the progress view's "中断"; an operation that offers it clears it first and polls it.
inline uint8_t AbortRequested = 0;

// 1-based position of pattern in text, matching only at character starts;
// without case sensitivity ASCII letters compare lowered. 0 when absent
// (an empty pattern never matches).
int FindText(std::string_view text, std::string_view pattern, bool caseSensitive);
// Every occurrence replaced, compared as FindText does.
std::string ReplaceEvery(std::string_view text, std::string_view pattern, std::string_view replacement,
                         bool caseSensitive);

// The first live text element of each text slot of a surface (0 none),
// built once per search run.
std::vector<int> TextElementsBySlot(int surface, bool liveOnly);
// 1 when the text index lies under a locked layer or a temporarily locked element.
int IsTextSearchLocked(int index, int surface);
// The first unlocked slot from `from` on that holds the search text, -1 when none.
int ScanTexts(int surface, int from);
// The hit scrolled into view with the found-text mark.
void ShowFoundText(int surface);
void DrawFoundTextMark(int surface, int element, int on);
// The sheet repaint's call: the mark again while search or replace is shown.
void DrawFoundTextMarkOnRepaint(int surface);
// The hit text replaced (and measured again); the document marked modified.
void ReplaceHitText(int surface);
// Every unlocked match replaced without asking; returns the number of texts changed.
int ReplaceAllTexts(int surface);
// History: shifted down, the new text first.
void PushHistory(std::array<std::string, 10>& history, const std::string& text);

// Point settings.
inline int PointShape = 6;
inline int PointRadius = 100;
// The point tool's size of a radius at the drawing scale of the surface (sheet units).
int32_t PointSizeOf(int radius, int surface);
// Writes word 6 (shape) or word 7 (size) into the selected points of the
// current surface with the undo records of a property change.
void ApplyPointShapeToSelection(int shape);
void ApplyPointSizeToSelection(int radius);

}  // namespace text
