#pragma once
// The Free Mode input of the sheet windows: one click at a time builds the
// figure of the current drawing tool, the selection tool picks, selects,
// moves and drops, the right button cancels or opens a menu; the mouse move
// draws the feedback; the finish, cancel, delete and drawing-order
// commands; the tool selection of the drawing-tool palette.
#include <cstdint>
#include <string>

namespace freeinput {

// Mouse (window 1 .. 4, window pixels). The caller stores the button and
// shift state in the sheet controller first.
void FreeModeMouseDown(int w, int x, int y);
void FreeModeMouseMove(int w, int x, int y);
// The left button let go (window pixels): ends what a press-drag began.
void FreeModeMouseUp(int w, int x, int y);
int SnapGridX(int v, int w);
int SnapGridY(int v, int w);

// Finishing and cancelling.
void FinishPolyline(int w);
void CancelLastPoint(int w);
void CancelAllPoints(int w);
void CancelFreeModeOperation(int w);
// A window whose drawing closes takes with it the operation begun in it
// (a window selection, a figure's band, a move or a drag), whatever window
// the pointer has carried it to.
void EndOperationBegunIn(int w);
// A command that takes the selection away (cut, delete) ends a drag or
// move of it running in window w, its ghost taken off the screen.
void EndDragOfSelection(int w);
void ClearSheetHint(int w);
void HideInPlaceEditors(int w);
// A figure of the figure library loaded onto its sheet becomes the paste
// buffer that follows the mouse (the first mouse move over its window does it).
void TakePendingFigure();
// Registers the input's operations with the operation keeper.
void RegisterOperations();

// The selection: delete, drawing order, the window-select frame.
void DeleteSelection(int w, int withoutUndo);
void SendToBack(int w);
bool BringToFront(int w);  // false when the store has no room for the copies
void DrawSelectFrameXor(int w, int xa, int ya, int xb, int yb);
// Whether the band of the figure being drawn shows in window i: the window
// it is drawn in (`fallback` while none is recorded) and every window that
// shows the same drawing; a text's frame only in its own window.
bool BandShownIn(int i, int fallback);
void EraseElementArea(int w, int e);
void HighlightSelectedChain(int w);
void RefreshSelectedElements(int w);

// Tool selection.
// Another tool is chosen: what the pointer holds in the current window (a
// figure, a window selection, a move, a drag, a placement) ends.
void EndOperationForAnotherTool();
void SetFreeTool(int code);
// The line tool (SetFreeTool 2); the wall mode of the line tool is kept.
void SelectToolLine();
// A plain line tool chosen by the user, 1 (vertical or horizontal) or 2: its
// arrow line (81, 82) while an arrow kind is chosen, so that the band shows
// the heads that the line is stored with.
void SelectPlainLineTool(int code);
void ResetFreeTool();
void BackToSelectTool();
void NotifyToolChanged(int code);
void FinishPendingInput();
void SelectToolPoint();
void SelectCircleTool(int code, bool concentric);  // 10, 11, 110; concentric only for 10
void SelectTextTool(bool multiLine);
// The tool of a sheet window's drawing menu or panel button: 0 the
// selection, 2 ordinary lines, 5 points, 10, 11 and 110 circles, 50 texts,
// any other code that tool.
void SelectFreeTool(int code);
// "中抜きハッチングの確定": the hole hatching of the current surface is
// traced, then the selection tool again.
void ConfirmHoleHatching();
// The closed-region fill tool, with hole points (holes) or without; its
// point list starts empty, so no point of an earlier, abandoned trace
// takes part.
void SelectRegionTool(bool holes);
// The hole hatching given up ("キャンセル"): its points are forgotten and
// the selection tool comes back.
void CancelHoleHatching();
// The region point, the hole points, their count and the hole mode cleared.
void ClearRegionSeeds();
// The hole points clicked so far given up, their marks taken off the
// window they were clicked in; the hole mode stays.
void DropRegionPoints();
void SelectDimensionTool(int code, int option);
void ConvertSelectedKind(int from, int to);
void SelectArrowKind(int k);

// The movement readout beside the pointer: the caption for a kind
// (empty when the label keeps its text), and the call of the mouse move.
std::string CursorReadoutText(int w, int kind, int64_t refX, int64_t refY, int x, int y, bool& changes);
void ShowCursorReadout(int w, int kind, int64_t refX, int64_t refY, int x, int y);

}  // namespace freeinput
