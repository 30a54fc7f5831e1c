#pragma once
// A printed page for the printer renderer tests: a fresh element store,
// surface 1 at print ratio 100 with the print range at the sheet origin,
// and a printer canvas on a white image.
#include "block/sheet_pens.h"
#include "free/render/render_hooks.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "print/printer_frame.h"
#include "print/printer_pens.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace printtest {

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0, kSilver = 0xC0C0C0, kRed = 0x0000FF, kBlue = 0xFF0000;

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!freedata::FreeDataStore.Allocated()) freedata::AllocateStore(freedata::kMinFreeData);
    freedata::Store& st = freedata::FreeDataStore;
    for (int s = 0; s <= freedata::kSlotCount; ++s) st.ElementCount[static_cast<size_t>(s)] = 1;
    for (int slot = 1; slot <= freedata::kSlotCount; ++slot)
      for (int i = 0; i < 64; ++i) st.At(slot, i) = freedata::BlankElement();
    st.ReceivingSurface = 1;
    freerender::Render = freerender::RenderState{};
    freerender::Hook = freerender::RenderHooks{};
    app::Live = app::LiveSettings{};
    block::SheetPens = block::SheetPenRecord{};
    app::Environment = app::EnvironmentSettings{};
    printrender::PrintPens = printrender::PrintPenSettings{};
    // 300 dpi: width code 1 (0.05 mm) is one pixel.
    printrender::PrintPens.PrinterDpi = 300;
    for (int s = 1; s <= 4; ++s) sheets::Doc(s) = sheets::SurfaceDocument{};
    sheets::Surfaces.PrinterScale = 1000;
    // 1000 printer pixels per 10,000 sheet units: one pixel every 10 units.
    parts::PrintMapping = parts::PrintMappingState{};
    parts::PrintMapping.PrinterFactorX = parts::PrintMapping.PrinterFactorY = 1000;
    UsePage(400, 300);
    printrender::BeginPrinterPage(1);
  }
  void TearDown() override {
    canvas.reset();
    parts::TargetCanvases.Printer = nullptr;
    for (auto& c : parts::TargetCanvases.Sheet) c = nullptr;
  }
  void UsePage(int w, int h) {
    canvas.reset();
    page = QImage(w, h, QImage::Format_RGB32);
    page.fill(Qt::white);
    canvas = std::make_unique<gdi::PrinterCanvas>(&page);
    parts::TargetCanvases.Printer = canvas.get();
  }
  freedata::FreeDataElement& Put(int i, uint8_t kind, int s = 1) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = kind;
    e.WidthIndex = 1;
    if (st.ElementCount[static_cast<size_t>(s)] <= i) st.ElementCount[static_cast<size_t>(s)] = i + 1;
    return e;
  }
  void Print(int i, int s = 1) { printrender::DrawFreeElementPrinter(i, s); }
  // The page with everything printed so far (the canvas keeps a page
  // image's drawing until it is flushed).
  const QImage& Page() const {
    canvas->Flush();
    return page;
  }
  // A blank page for the next case.
  void ClearPage() {
    canvas->Flush();
    page.fill(Qt::white);
  }
  gdi::ColorRef At(int x, int y) const {
    const QRgb p = Page().pixel(x, y);
    return static_cast<gdi::ColorRef>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
  }
  int Count(gdi::ColorRef c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = page.width();
    if (y1 < 0) y1 = page.height();
    canvas->Flush();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y) == c;
    return n;
  }
  // The page as a PNG under /tmp when KORVAL2_SAVE_PAGES is set.
  void Save(const char* name) const {
    if (std::getenv("KORVAL2_SAVE_PAGES")) Page().save(QString("/tmp/") + name + ".png");
  }
  int NotWhite() const { return page.width() * page.height() - Count(kWhite); }

  QImage page;
  std::unique_ptr<gdi::PrinterCanvas> canvas;
};

}  // namespace printtest
