#pragma once
// State of printing (owner: the print job and the printer set-up). The
// paper settings of each window live with its document (sheets::Doc), the
// printer scale in sheets::Surfaces and parts::PrintMapping.
namespace printjob {

struct PrintJobState {
  bool PrintCurrentSheetOnly = false;  // toolbar print, print from the view: the sheet in memory only
  int OutputSheetIndex = 0;            // tab index of the sheet being printed
  int PrinterDpi = 600;                // smaller of the printer's two resolutions
  int PreviewColourMode = 2;           // 2 colour, 1 monochrome, 0 other
  int DeviceColourMode = 2;            // colour field of the last print dialog
  bool Running = false;                // a print is under way (no second one starts)
};
inline PrintJobState Job;

}  // namespace printjob
