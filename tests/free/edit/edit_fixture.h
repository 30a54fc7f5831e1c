#pragma once
// A fresh document model for the editing tests: element store, groups,
// texts, tables and the undo store; windows 1 to 4 open on their own
// drawings with backing canvases the renderer draws into.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/command_state.h"
#include "model/live_settings.h"
#include "model/block_grid.h"
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "free/edit/edit_hooks.h"
#include "free/render/element_render.h"
#include "free/render/handle_marks.h"
#include "model/free_edit_state.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/text_table.h"
#include "platform/canvas.h"
#include "platform/recording_canvas.h"
#include "platform/message_box.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "model/pan_state.h"
#include "support/test_env.h"
#include "model/table_model.h"
#include "model/table_state.h"

class EditModel : public ::testing::Test {
 protected:
  static constexpr int kMax = 100000;

  void SetUp() override {
    freedata::AllocateStore(kMax);
    freedata::AllocateGroupTable();
    freedata::InitTextTable();
    block::InitBlockGrids();
    undo::AllocateUndoStore(kMax);
    app::App.UndoWorkFolder = testenv::ScratchDir("undo");
    for (int s = 1; s <= 4; ++s) {
      sheets::Doc(s) = sheets::SurfaceDocument{};
      sheets::Doc(s).FileOpen = true;
      sheets::Doc(s).FileName = "sheet" + std::to_string(s) + ".kv2";
      sheets::Doc(s).LayerVisible.fill(1);
      sheets::View(s) = sheets::SheetView{};
      sheets::View(s).ZoomDivisor = 10;
      sheets::View(s).ClientWidth = 200;
      sheets::View(s).ClientHeight = 150;
      canvas[static_cast<size_t>(s)] = std::make_unique<gdi::ImageCanvas>(200, 150, kPaper);
      block::TargetCanvases.Sheet[static_cast<size_t>(s)] = canvas[static_cast<size_t>(s)].get();
      app::App.SurfaceWorkFolder[static_cast<size_t>(s)] = testenv::ScratchDir(QStringLiteral("work%1").arg(s));
    }
    freeinput::Free = freeinput::FreeModeState{};
    freeinput::FreeModeFlag = 1;
    freeedit::Edit = freeedit::EditState{};
    sheets::Pan = sheets::PanState{};
    app::Commands = app::CommandState{};
    app::Live = app::LiveSettings{};
    block::SheetPens = block::SheetPenRecord{};
    tables::Tables = tables::TableState{};
    tables::TableModel = tables::TableArrays{};
    sheets::Ctl.OverviewShown = false;
    sheets::Ctl.OverviewSurface = 1;
    freeedit::Hooks = freeedit::EditHooks{};
    plat::SetMessageResponder([this](const plat::MessageRequest& r) {
      messages.push_back(r.text);
      return answer;
    });
  }
  void TearDown() override {
    plat::SetMessageResponder({});
    freeedit::Hooks = freeedit::EditHooks{};
    for (int s = 1; s <= 4; ++s) block::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
  }

  // Appends an element to surface s; returns its index.
  static int Add(int s, int kind, int x1, int y1, int x2, int y2, int state = 0) {
    freedata::Store& st = freedata::FreeDataStore;
    const int i = st.ElementCount[static_cast<size_t>(s)]++;
    freedata::FreeDataElement& e = st.At(s, i);
    e = freedata::BlankElement();
    e.Kind = static_cast<uint8_t>(kind);
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.WidthIndex = 4;
    e.State = static_cast<int8_t>(state);
    return i;
  }
  // A vertex chain of kind k through the points, selected or not; returns its first index.
  static int AddChain(int s, int kind, const std::vector<std::pair<int, int>>& pts, int state = 0) {
    int first = 0;
    for (size_t k = 0; k < pts.size(); ++k) {
      const int i = Add(s, kind, pts[k].first, pts[k].second, 0, 0, state);
      El(s, i).Param1 = static_cast<int>(k) + 1;
      El(s, i).Param2 = static_cast<int>(pts.size());
      if (k == 0) first = i;
    }
    return first;
  }
  static freedata::FreeDataElement& El(int s, int i) { return freedata::FreeDataStore.At(s, i); }
  static int Count(int s) { return freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)]; }
  static freedata::TPdata& Grp(int g, int s) { return freedata::GroupTable.At(g, s); }
  static undo::History& H() { return undo::UndoStore; }
  static const undo::UndoRecord& Rec(int i) { return undo::UndoStore.Record(i); }
  gdi::ImageCanvas& Canvas(int s) { return *canvas[static_cast<size_t>(s)]; }
  // Pixels of window s that differ from the paper.
  int Painted(int s) const {
    const gdi::ImageCanvas& c = *canvas[static_cast<size_t>(s)];
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) n += c.GetPixel(x, y) != kPaper;
    return n;
  }

  struct DrawCall {
    int s, e, mode, flag;
  };
  struct Mark {
    int s, x, y;
    bool operator==(const Mark&) const = default;
  };
  // The picture window s shows when, from `start`, the renderer is called
  // as listed with the model as it is now: element draws, then handle marks.
  QImage Replayed(int s, const QImage& start, const std::vector<DrawCall>& calls, const std::vector<Mark>& marks = {}) {
    return Replayed(s, start, [&] {
      for (const DrawCall& c : calls) freerender::DrawFreeElement(c.s, c.e, c.mode, c.flag);
      for (const Mark& m : marks) freerender::DrawHandleMarkXor(m.s, m.x, m.y);
    });
  }
  // The picture window s shows when `draw` draws on it from `start`.
  QImage Replayed(int s, const QImage& start, const std::function<void()>& draw) {
    gdi::ImageCanvas fresh(start.width(), start.height(), kPaper);
    fresh.Draw(0, 0, start);
    gdi::Canvas* kept = block::TargetCanvases.Sheet[static_cast<size_t>(s)];
    block::TargetCanvases.Sheet[static_cast<size_t>(s)] = &fresh;
    draw();
    block::TargetCanvases.Sheet[static_cast<size_t>(s)] = kept;
    return fresh.Image().copy();
  }
  QImage Blank() const { return gdi::ImageCanvas(200, 150, kPaper).Image().copy(); }
  // The handle marks (the renderer's 6 x 7 XOR outlines) that `draw` puts
  // on window s, in the order drawn, by their centres.
  std::vector<Mark> MarksDrawn(int s, const std::function<void()>& draw) {
    gdi::RecordingCanvas rec(200, 150);
    gdi::Canvas* kept = block::TargetCanvases.Sheet[static_cast<size_t>(s)];
    block::TargetCanvases.Sheet[static_cast<size_t>(s)] = &rec;
    draw();
    block::TargetCanvases.Sheet[static_cast<size_t>(s)] = kept;
    std::vector<Mark> out;
    for (const gdi::RecordedCall& c : rec.Log().calls)
      if (c.name == "Rectangle" && c.args.size() == 4 && c.args[2] - c.args[0] == 6 && c.args[3] - c.args[1] == 7)
        out.push_back({s, c.args[0] + 3, c.args[1] + 3});
    return out;
  }
  static constexpr gdi::ColorRef kPaper = 0x00E0E0E0;
  std::array<std::unique_ptr<gdi::ImageCanvas>, 5> canvas;
  std::vector<QString> messages;
  plat::MbAnswer answer = plat::MbAnswer::Yes;
};
