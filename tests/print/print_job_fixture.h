/*
 * Puts the process-wide state that printing reads into a known condition before each test, and
 * hands back in TearDown what must not outlive it. SetUp first makes sure the stores exist, then
 * resets settings and print state, and only then fills in the drawing of surface 1. Derived tests
 * add elements or block text, print, and look at the page images with DarkPixels and at the
 * message texts collected on the way.
 */
#pragma once
// A fresh model with one open drawing in window 1, a fake printer and the
// print hooks cleared, for the print tests.
#include "model/block_grid.h"
#include "model/block_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/group_table.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/message_box.h"
#include "platform/print_job.h"
#include "platform/printer_info.h"
#include "print/job/print_hooks.h"
#include "print/job/print_state.h"
#include "print/view/print_view_state.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

namespace jobtest {

// A laser printer (its pages are kept in memory) that can print up to the
// paper's edges, or short of them by `marginPoints` at each edge.
inline plat::PrinterDescription FakePrinter(int dpiX = 600, int dpiY = 600, double marginPoints = 0) {
  plat::PrinterDescription d;
  d.name = QStringLiteral("FakeLaser");
  d.dpiX = dpiX;
  d.dpiY = dpiY;
  d.papers = plat::KnownPapers();
  d.marginLeft = d.marginTop = d.marginRight = d.marginBottom = marginPoints;
  return d;
}

// Dark pixels (all channels below 128) inside a rectangle of an image.
inline int DarkPixels(const QImage& img, int l, int t, int r, int b) {
  int n = 0;
  // The rectangle is clamped to the image, right and bottom excluded: 0, 0, 10, 10 on an 8 x 8
  // image looks at 64 pixels, and one wholly outside gives 0.
  for (int y = std::max(0, t); y < std::min(b, img.height()); ++y)
    for (int x = std::max(0, l); x < std::min(r, img.width()); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128) ++n;
    }
  return n;
}

// Overwrites the whole cell: "AB" leaves A, B and then blanks, an empty text blanks it, and bytes
// beyond the cell's size are dropped.
inline void SetBlockText(int s, int col, int row, const std::string& text) {
  block::CellText& t = block::BlockGrid().Text(s, col, row);
  t.fill(' ');
  for (size_t k = 0; k < text.size() && k < t.size(); ++k) t[k] = text[k];
}

class PrintJobFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    if (!freedata::GroupTable.Allocated()) freedata::AllocateGroupTable();
    freedata::InitTextTable();
    // Only the counts go back to 1, which keeps element 0; a test that adds an element must raise
    // the count itself.
    for (int s = 0; s <= 6; ++s) freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] = 1;
    block::InitBlockGrids();
    block::BlockMode = block::BlockModeState{};
    app::Live = app::LiveSettings{};
    app::Environment = app::EnvironmentSettings{};
    parts::PrintMapping = parts::PrintMappingState{};
    parts::Parts.PrintingInProgress = false;
    printjob::Job = printjob::PrintJobState{};
    printjob::Hook = printjob::PrintHooks{};
    printview::View = printview::PrintViewState{};
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      sheets::Doc(s).LayerVisible.fill(1);
    }
    // Filled in after the loop above, which would otherwise wipe these values.
    sheets::SurfaceDocument& d = sheets::Doc(1);
    d.FileOpen = true;
    d.FileName = "/tmp/plan.kv2";
    d.SheetTabs = {"A", "B", "C"};
    d.SheetTabIndex = 0;
    d.BlockTextColor = 0;
    // Element 0 holds the print range, so one set by an earlier test does not carry over.
    freedata::FreeDataStore.At(1, 0) = freedata::FreeDataElement{};
    sheets::CurrentSurface() = 1;
    plat::UseFakePrinter(FakePrinter());
    plat::ClearFakePrintedPages();
    // The responder captures this fixture, so TearDown has to put the previous one back before the
    // object dies.
    previous_ = plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return plat::MbAnswer::Ok;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder(previous_);
    plat::UseFakePrinter(plat::PrinterDescription{});
    // Hooks may hold lambdas that refer to a finished test's locals.
    printjob::Hook = printjob::PrintHooks{};
    parts::TargetCanvases.Printer = nullptr;
  }
  std::vector<QString> messages;

 private:
  plat::MessageResponder previous_;
};

}  // namespace jobtest
