#pragma once
// One print run over QPrinter (high resolution): the printer chosen by name,
// the paper by its Windows number, orientation, colour mode, copies and
// collation; documents begun and ended one after the other on one canvas.
//
// Where the output is a file (no printer installed: a PDF at 600 dpi), every
// document of the run goes into that one file as further pages, in order,
// and the file is closed when the run finishes: no document overwrites the
// one before. A fake printer (UseFakePrinter) prints into page images that
// tests read with FakePrintedPages().
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPrinter;

namespace gdi {
class Canvas;
}

namespace plat {

struct JobSettings {
  QString printerName;   // empty: the default printer; else the first printer whose name begins with it
  int paperNumber = 9;   // Windows paper number (9 A4)
  int orientation = 1;   // 1 portrait, 2 landscape
  int colorMode = 2;     // 1 monochrome, 2 colour
  int copies = 1;
  bool collate = false;
};

class PrintJob {
 public:
  PrintJob();
  ~PrintJob();  // aborts a document still open, closes the file of the run
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Printer, paper and orientation of the run (before the first document).
  void Configure(const JobSettings& settings);
  // What the printer holds now (after a dialog changed it). The name is the
  // full system name; the virtual printer has none.
  JobSettings Settings() const;
  // The printer's copy count becomes 1, so the driver never multiplies pages.
  void ResetCopies();
  // Paper and orientation of the documents begun from now on: each sheet
  // of a run prints on its own paper, also as a further page of the file.
  void SetPaper(int paperNumber, int orientation);

  // Sends the run into a PDF file instead of the printer (600 dpi).
  void SetOutputFile(const QString& pdfPath);
  QString OutputFile() const;
  bool PrintsToFile() const;
  bool IsFake() const;

  int DpiX() const;
  int DpiY() const;
  int PageWidth() const;   // printable page in device pixels
  int PageHeight() const;

  // One document of one page. BeginDoc fails (false) when the device cannot
  // be opened; Canvas() is then null.
  bool BeginDoc();
  gdi::Canvas* Canvas();
  bool EndDoc();
  void Abort();
  // Ends the run: the output file (if any) is written and closed.
  bool Finish();
  // Documents ended so far in this run.
  int DocumentsPrinted() const;

  // For the dialogs of the window layer.
  QPrinter* Printer();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Pages printed on the fake printer since the last ClearFakePrintedPages,
// one image per document, in order.
const std::vector<QImage>& FakePrintedPages();
void ClearFakePrintedPages();

// Names of the installed printers (empty without any).
std::vector<QString> InstalledPrinters();

}  // namespace plat
