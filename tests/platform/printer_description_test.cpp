// The description of a printer the system reports.
#include "platform/printer_description.h"

#include <gtest/gtest.h>

namespace {

// A printer's page comes from its own resolution and paper, whatever printer
// is the default at the time (describing the default printer asked the
// default printer again, without end, on every machine with a printer).
TEST(PrinterDescription, PageFromThePrintersOwnResolutionAndPaper) {
  plat::PrinterDescription other;
  other.name = "other";
  other.dpiX = other.dpiY = 1200;
  plat::UseFakePrinter(other);
  struct Case {
    QList<int> resolutions;
    QList<QPageSize> sizes;
    QPageSize defaultSize;
    int dpi, width, height;  // expected
    size_t papers;
  };
  const Case cases[] = {
      // No default paper: A4 (2100 x 2970 tenths of a mm) at 300 dpi.
      {{150, 300}, {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)}, QPageSize(), 300, 2480, 3507, 2},
      // A3 as the default paper at 600 dpi (no resolutions reported).
      {{}, {QPageSize(QPageSize::A3)}, QPageSize(QPageSize::A3), 600, 7015, 9921, 1},
      // Only papers the program does not know: all known papers offered.
      {{360}, {QPageSize(QPageSize::Tabloid)}, QPageSize(), 360, 2976, 4209, plat::KnownPapers().size()},
  };
  for (const Case& c : cases) {
    const plat::PrinterDescription d = plat::DescribePrinter("KPDF", c.resolutions, c.sizes, c.defaultSize);
    EXPECT_EQ(d.name, "KPDF");
    EXPECT_FALSE(d.isVirtual);
    EXPECT_EQ(d.dpiX, c.dpi);
    EXPECT_EQ(d.dpiY, c.dpi);
    EXPECT_EQ(d.pageWidth, c.width) << c.dpi;
    EXPECT_EQ(d.pageHeight, c.height) << c.dpi;
    EXPECT_EQ(d.papers.size(), c.papers);
  }
  plat::UseFakePrinter({});
}

}  // namespace
