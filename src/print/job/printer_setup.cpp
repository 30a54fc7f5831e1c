/*
 * Moves printer resolution, paper choice and print ratio between the printer, the window documents
 * and the shared Job and PrintMapping state. Measuring writes one scale to the sheet windows and
 * the print mapping alike, then hands the dpi to a hook if one is set. Paper settings go from a
 * document into a job and back, and the window number is checked before a document is touched.
 */
#include "print/job/printer_setup.h"

#include "free/sheet/sheet_repaint.h"
#include "model/surface_state.h"
#include "parts/part_state.h"
#include "platform/printer_info.h"
#include "platform/sjis.h"
#include "print/job/print_hooks.h"
#include "print/job/print_state.h"

#include <algorithm>
#include <charconv>

namespace printjob {

double ScaleOfResolution(int dpiX, int dpiY) { return plat::PrinterScaleOf(std::min(dpiX, dpiY)); }

void MeasurePrinter(int dpiX, int dpiY) {
  const double scale = ScaleOfResolution(dpiX, dpiY);
  // Leaves before anything is written, so an earlier measurement stays in force.
  if (scale <= 0) return;
  sheets::Surfaces.PrinterScale = scale;
  parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = scale;
  Job.PrinterDpi = std::min(dpiX, dpiY);
  if (Hook.SetPrinterDpi) Hook.SetPrinterDpi(Job.PrinterDpi);
}

int RatioOfText(const std::string& text) {
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return 100;
  const std::string_view t(text.data() + a, b - a + 1);
  long long v = 0;
  const char* first = t.data();
  // from_chars accepts a minus but no plus, so a leading plus is stepped over.
  if (!t.empty() && t[0] == '+') ++first;
  const auto r = std::from_chars(first, t.data() + t.size(), v);
  // The whole trimmed text must be the number: "80%" stops short and gives 100, as does a value
  // beyond 64 bits, while 3000000000 parses and is capped below.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return 100;
  if (v == 0) return 100;
  if (v < 1) return 1;
  return static_cast<int>(std::min<long long>(v, 2147483647));
}

int ChangePrintRatio(int s, const std::string& text) {
  const int v = RatioOfText(text);
  if (!sheets::ValidSurface(s)) return v;
  // Must come before the assignment, while the document still holds the old ratio.
  block::DrawPaperOutline(s, 0);
  sheets::Doc(s).PrintRatio = v;
  if (Hook.RepaintSheet) Hook.RepaintSheet(s);
  block::DrawPaperOutline(s, 1);
  return v;
}

int StepPrintRatio(int ratio, int step) { return std::clamp(ratio + step, 10, 500); }

plat::JobSettings JobSettingsOf(int s) {
  plat::JobSettings j;
  if (!sheets::ValidSurface(s)) return j;
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  j.printerName = sjis::ToUnicode(d.PrinterName);
  j.paperNumber = d.PaperCode;
  j.orientation = d.Orientation == 2 ? 2 : 1;
  return j;
}

std::string KeptPrinterName(const std::string& cp932) {
  size_t n = 0;
  while (n < cp932.size()) {
    const unsigned char c = static_cast<unsigned char>(cp932[n]);
    const size_t w = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    // A two-byte character is kept whole or dropped: after 30 single bytes it would end at 32, so
    // 30 bytes are kept.
    if (n + w > 31) break;
    n += w;
  }
  return cp932.substr(0, n);
}

void StoreJobSettings(int s, const plat::JobSettings& j) {
  if (!sheets::ValidSurface(s)) return;
  sheets::SurfaceDocument& d = sheets::Doc(s);
  // An empty name keeps the document's printer; paper and orientation are replaced regardless.
  if (!j.printerName.isEmpty()) {
    std::string name;
    sjis::FromUnicode(j.printerName, name);
    d.PrinterName = KeptPrinterName(name);
  }
  d.PaperCode = j.paperNumber;
  d.Orientation = j.orientation;
  // Held once for all windows, so the last store wins.
  Job.DeviceColourMode = j.colorMode;
}

}  // namespace printjob
