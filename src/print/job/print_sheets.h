#pragma once
// The print command: the chosen sheets of the current window, one printer
// document per sheet and copy, each page drawn in a fixed order (rulers,
// Free Mode elements, Block Mode parts, block text, header and footer).
#include <vector>

namespace gdi {
class Canvas;
}

namespace printjob {

// How the copies of a run are made: `passes` runs over the sheets, each
// sheet printed `copiesPerSheet` times in a row.
struct CopyPlan {
  int passes = 1;
  int copiesPerSheet = 1;
};
CopyPlan PlanCopies(int copies, bool collate);

// Tab indexes in the order a pass visits them (forward or reversed), with
// the sheets of a "selection" range that were not chosen left out.
std::vector<int> SheetOrder(int count, bool reverse, const std::vector<bool>& chosen, bool selectionOnly);

// True when the sheet of surface s has nothing to print (only the print
// range element, no part and no block text).
bool SheetIsEmpty(int s);

// Draws the page of surface s on parts::TargetCanvases.Printer (set by the
// caller): rulers, elements, parts, block text, header and footer in the
// order of the settings. An element the renderer cannot draw is skipped.
void DrawPrintedPage(int s, int pageWidth, int pageHeight);
// The block text of surface s on the printer.
void DrawBlockTextPrinter(int s);

// The print command on the window CurrentSurface holds.
void PrintSheets();

// The menu and toolbar commands.
void PrintItemClick();
void PrintToolButtonClick();

}  // namespace printjob
