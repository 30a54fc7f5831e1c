/*
 * Replaces the global drawing targets with canvases that log their calls, so tests can check what
 * was drawn without looking at pixels. SetUp installs the canvases and resets the shared edge and
 * pen state, and TearDown undoes both. The static helpers then read a canvas's log. A derived
 * fixture with its own SetUp or TearDown has to call the ones here.
 */
#pragma once
// Recording canvases behind every device of the rotated shapes, point
// figures and polyline chains, and the drawing calls they received.
#include "free/geometry/rotated_shapes.h"
#include "block/sheet_pens.h"
#include "parts/part_draw.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DrawingTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int s = 1; s <= 4; ++s) {
      sheet[s] = std::make_unique<gdi::RecordingCanvas>(640, 480);
      // The table gets a bare pointer; the fixture keeps ownership.
      parts::TargetCanvases.Sheet[static_cast<size_t>(s)] = sheet[s].get();
    }
    parts::TargetCanvases.Printer = &printer;
    parts::TargetCanvases.PrintView = &preview;
    parts::TargetCanvases.Metafile = &metafile;
    freegeom::OverviewCanvas = &overview;
    freegeom::RotatedEdgeDashKind = 0;
    freegeom::EdgeEndMove = 0;
    block::SheetPens = block::SheetPenRecord{};
  }
  void TearDown() override {
    // Emptied while the canvases still exist, so no pointer to them outlives the test.
    parts::TargetCanvases = parts::TargetCanvasTable{};
    freegeom::OverviewCanvas = nullptr;
    freegeom::RotatedEdgeDashKind = 0;
    freegeom::EdgeEndMove = 0;
    block::SheetPens = block::SheetPenRecord{};
  }

  // The moves and lines of a canvas as "M x,y" and "L x,y".
  static std::vector<std::string> Trace(const gdi::RecordingCanvas& c) {
    std::vector<std::string> out;
    for (const gdi::RecordedCall& call : c.Log().calls) {
      // Other calls are skipped, so a trace shows path order but not pen changes.
      if (call.name != "MoveTo" && call.name != "LineTo") continue;
      out.push_back(std::string(call.name == "MoveTo" ? "M " : "L ") + std::to_string(call.args[0]) + "," +
                    std::to_string(call.args[1]));
    }
    return out;
  }
  static size_t Lines(const gdi::RecordingCanvas& c) { return c.Log().Count("LineTo"); }
  static size_t Moves(const gdi::RecordingCanvas& c) { return c.Log().Count("MoveTo"); }
  // Every drawing call (pen and brush entries left out).
  static size_t Drawn(const gdi::RecordingCanvas& c) {
    size_t n = 0;
    // Names are excluded rather than listed, so an unfamiliar call counts as drawing and a result
    // of 0 is strict.
    for (const gdi::RecordedCall& call : c.Log().calls)
      if (call.name != "Pen" && call.name != "Brush" && call.name != "BrushOrg" && call.name != "FillMode" &&
          call.name != "Bk" && call.name != "Font" && call.name != "TextColor" && call.name != "CharExtra")
        ++n;
    return n;
  }

  // Indexed by surface number; entry 0 stays null.
  std::unique_ptr<gdi::RecordingCanvas> sheet[5];
  gdi::RecordingCanvas printer{4000, 3000}, preview{800, 600}, metafile{2000, 2000}, overview{340, 240};
};
