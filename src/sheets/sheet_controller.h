#pragma once
// The common sheet controller behind the four sheet windows. Every entry
// takes the surface number first and returns at once when it is not a work
// surface (above 4). x and y are window pixels.
class QWidget;

namespace sheets {

// --- view state and window lifecycle ---
void SheetWindowCreated(int s);
void SheetWindowResized(int s);
void SheetWindowDeactivated(int s);
void PaintSheetWindow(int s);
void RepaintOpenSheets();
void FocusActiveSheet();
// Gives the keyboard to the sheet window of surface s, or to the in-place
// editor open in it.
void FocusSheetWindow(int s);
// The in-place editor open in the sheet window of surface s (the text
// tool's line or memo, the value entry box, the cell editor), or null.
QWidget* OpenInPlaceEditor(int s);
// Copies (cut 0) or cuts (cut 1) the selected table cells of surface s to
// the cell clipboard; the sheet windows' cell paste items follow.
void CopyTableCells(int cut, int s);
void CancelFreePartPlacement();
void EndZoomAndPanModes();
// RepaintSheet of a surface with its stored client size.
void RepaintSurface(int s);

// --- mouse and keys ---
void BlockMouseDown(int s, int x, int y);
void SheetMouseMove(int s, int x, int y);
void SheetKeyPress(int s, char c);
void SheetKeyDown(int s, int key);

// --- zoom, scrolling and panning ---
void ZoomSheetAt(int s, int x, int y, int direction);  // 1 in, 2 out
// After a repaint, the XOR feedback of the running Free Mode operation
// again: the rubber band, the window-select frame, a handle drag preview;
// a body drag draws its next ghost without erasing.
void RedrawFreeFeedback(int s);
void ScrollSheet(int s, int code);
void HorzScrollBarChanged(int s, int position);
void VertScrollBarChanged(int s, int position);
void ScrollSheetToOrigin(int s, int repaint, int horizontal, int vertical);
void AlignViewToBlocks(int s);
void GrabPanImage(int s, int x, int y);
void DrawPanImage(int s, int x, int y);
void PanSheetTo(int s, int x, int y);
void ReleasePanImage();

// --- block rows, columns and regions ---
void InsertBlockRow(int row, int lineY, int s);
void DeleteBlockRow(int row, int lineY, int s);
void InsertBlockColumn(int column, int lineX, int s);
void DeleteBlockColumn(int column, int lineX, int s);
void ShiftElementsBeyondLine(int s, int axis, int lineX, int lineY);
void CopyBlockRegion(int s, int paste);
void MoveBlockRegion(int s);
void ClearBlockRect(int s);
void SetBlockRegionColor(int s);
void SetBlockRegionWidth(int s);

}  // namespace sheets
