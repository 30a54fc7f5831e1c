#pragma once
// The printer renderer: one Free Mode element of a sheet on the printer
// canvas (parts::TargetCanvases.Printer) in printer pixels, through the
// kind arms of the element renderers with the printer's device description.
#include "free/render/arm_device.h"

namespace printrender {

// The printer's device description for elements of work surface 1..4:
// the page mapping of parts::PrintMapping at the surface's print ratio,
// the far corner one sheet unit out, the print pen rules, dashes in
// printer lengths and device code 6 for every helper.
freerender::ArmDevice PrinterDevice(int surface);

// The print view's device description for elements of window 1..4: the
// preview mapping of parts::PrintMapping (print ratio in tenths of the
// printer's steps, the page's offset in the view), the print-view pen
// colour rule and device code 7 for the helpers. Dashes there are pen
// styles, not styled lines.
freerender::ArmDevice PreviewDevice(int window);
// The print view's pen in the colour of ColorCode `code` under the print
// colour setting.
void PreviewPenColour(int32_t code);

// Element `index` (1 .. count - 1) of surface s. The caller has skipped
// deleted elements and hidden layers. An element whose corners lie beyond
// 900,000 units, whose kind is above 180 or whose printer corners do not
// fit 32 bits is not printed; the store is never written.
void DrawFreeElementPrinter(int index, int s);

// The coordinate rulers of surface s across the page, before anything
// else is printed on it.
void DrawRulersPrinter(int s);

// Starts a page: forgets what the previous page collected (the wall list,
// the last dimension end). The print job calls it before the elements of
// each page.
void BeginPrinterPage(int s);

}  // namespace printrender
