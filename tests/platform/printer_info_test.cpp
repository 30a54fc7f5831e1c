#include "platform/printer_info.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

// A machine with a system printer gets that printer described, with its
// pages at the printer's own resolution. (Reading the description once went
// round in a circle and never ended: the program never showed its window.)
TEST(PrinterInfo, TheSystemsDefaultPrinterIsDescribed) {
  plat::UseFakePrinter(plat::PrinterDescription{});
  plat::UseVirtualPrinter(false);
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) GTEST_SKIP() << "this machine has no system printer";
  const plat::PrinterDescription& d = plat::DefaultPrinter();
  EXPECT_FALSE(d.isVirtual);
  EXPECT_EQ(d.name, info.printerName());
  EXPECT_FALSE(d.papers.empty());
  EXPECT_GT(d.pageWidth, 0);
  EXPECT_GT(d.pageHeight, 0);
  // A4 across, at the printer's resolution; the page is its printable
  // area, inside the paper.
  const plat::PagePlacement g = plat::PagePlacementFor(9, 2);
  EXPECT_EQ(g.paperWidth, 2970 * d.dpiX / 254);
  EXPECT_EQ(g.paperHeight, 2100 * d.dpiY / 254);
  int w = 0, h = 0;
  plat::PageSizeFor(9, 2, w, h);
  EXPECT_EQ(w, g.width);
  EXPECT_EQ(h, g.height);
  EXPECT_LE(g.left + g.width, g.paperWidth);
  EXPECT_LE(g.top + g.height, g.paperHeight);
  plat::RefreshPrinters();
}
