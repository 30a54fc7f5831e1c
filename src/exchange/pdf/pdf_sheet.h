#pragma once
// The sheet converter: the Free Mode elements of a window's loaded sheet as
// operators of the page content (pass 1 the fills under hatched shapes,
// pass 2 every other kind, any other pass every kind; pass 0 while the
// table writer's TempTextBase is above 0 only its TempTexts). It is what
// the document writer calls through PdfEmitSheetContent.
namespace pdf {

void PdfConvertSheet(int window, int pass);
// Installs PdfConvertSheet as the document writer's converter.
void InstallPdfSheetConverter();

}  // namespace pdf
