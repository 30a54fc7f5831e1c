#pragma once
// Headers and footers of a printed page: the six slot texts of a window's
// sheet with their fields replaced, laid out at the page corners and
// centres, on the printer (target 6) or the print view (target 7), and the
// rewrite of the record in the sheet work files.
#include <QDateTime>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/surface_state.h"

namespace printview {

// Called by the text editor after it changed the header and footer font
// (the header and footer editor refreshes its preview).
inline std::function<void()> HeaderFooterFontChanged;

// The clock of the date and time fields (tests fix it).
inline std::function<QDateTime()> HeaderFooterClock;

// The six fields, in their full-width form, in replacement order.
extern const char* const kHeaderFooterFields[6];

// The text with its fields replaced (CP932 in and out). Target 6: the sheet
// being printed (OutputSheetIndex); 7: the window's selected tab. File name,
// sheet names and count are those of CurrentSurface.
std::string ExpandHeaderFooterFields(const std::string& text, int target);

struct HeaderFooterMetrics {
  int h = 1;  // character height
  int g = 0;  // line gap (may be negative)
  int c = 0;  // character gap
};
// Metrics from the settings and the scale s (10 x printer scale on the
// printer, the preview scale on the view).
HeaderFooterMetrics MetricsOf(const sheets::HeaderFooterData& hf, int scale);

// Lines of a text (split at CR LF only).
std::vector<std::string> SplitLines(const std::string& text);
// Width of one line: x of the last character plus its width; an empty line
// counts h div 2.
int LineWidth(const std::string& line, const HeaderFooterMetrics& m);
// Number of lines up to the last non-empty one.
int UsedLineCount(const std::vector<std::string>& lines);
// x origin of a line of width lw in a slot block of width bw on a page of
// width W.
int SlotLineX(int slot, int alignment, int lw, int bw, int W, int h);

// The six slots of the settings placed on a page of W x H target pixels
// with the metrics m, fields expanded for target: put is called once per
// character with the top left of its cell and its bytes. Every output of
// the headers and footers places them through this one layout.
void LayOutHeaderFooter(const sheets::HeaderFooterData& hf, int target, int W, int H, const HeaderFooterMetrics& m,
                        const std::function<void(int x, int y, std::string_view ch)>& put);

// Draws the six slots of window's settings on the canvas of target (6
// printer, 7 print view). pageWidth and pageHeight are printer pixels.
void DrawHeaderFooter(int target, int window, int pageWidth, int pageHeight);

// Rewrites the header and footer record (the lines after "Aux5End" up to
// "Aux6End") of a sheet work file with the given settings, through a
// temporary file that replaces it only when complete. A file without
// "Aux5End" or without "Aux6End" after it is left as it is. False with an
// error text when the file cannot be read or written.
bool RewriteHeaderFooterRecord(const QString& path, const sheets::HeaderFooterData& hf, QString* error);
// The record's lines (without "Aux6End"), CR LF closed.
std::string HeaderFooterRecordLines(const sheets::HeaderFooterData& hf);

}  // namespace printview
