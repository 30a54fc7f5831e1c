/*
 * Writes a fixed table of texts beside a dropped figure on the current surface. Each row is placed
 * from the drop point and appended as a free text, and one row is then narrowed and measured
 * again. The undo position from before the first append is handed to RefreshAddedCopies at the
 * end.
 */
#include "free/edit/service_pole_texts.h"

#include <cstdint>

#include "free/geometry/appenders.h"
#include "free/geometry/geometry_helpers.h"
#include "model/free_mode_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "model/undo_copies.h"
#include "model/undo_store.h"
#include "platform/sjis.h"

namespace generators {

namespace {

// The texts beside the pole: a leftwards from the figure's right edge, b
// its y in figure coordinates.
struct PoleText {
  const char* text;  // UTF-8
  int a, b, angle, font;
};
// The order matters: AnnotateServicePole picks out the fourteenth row by its position.
constexpr PoleText kPoleTexts[] = {
    {"10m", 600, 6320, 90, 96},
    {"2m", 600, 13460, 90, 96},
    {"3m", 3220, 10340, 90, 96},
    {"構内第一柱", 1660, 5300, 0, 1096},
    {"LA×3", 1540, 1940, 0, 96},
    {"PC×3", 1540, 2380, 0, 96},
    {"GR付PGS", 4040, 380, 0, 96},
    {"m", 3220, 13800, 0, 96},
    {"責任分界点", 5050, 1280, 0, 96},
    {"財産分界点", 5050, 1650, 0, 96},
    {"ケーブル", 3990, 3600, 0, 96},
    {"CVT6.6kV\r\n38sq-3C", 3990, 3970, 0, 96},
    {"CP75", 4130, 8780, 0, 96},
    {"バンド止め\r\n1.5m間隔", 4130, 9150, 0, 96},
    {"ケーブルCVT6.6kV38sq-3C\r\n重量物の圧力はかからない", 5400, 12960, 0, 96},
};

}  // namespace

void AnnotateServicePole(int dropX, int dropY) {
  int& cs = sheets::CurrentSurface();
  // cs is a reference, so an invalid current surface is itself set to 1.
  if (cs < 1 || cs > 4) cs = 1;
  const int s = cs;
  const int64_t cy = freeinput::Free.MoveVector.FromY;
  const int top = undo::UndoStore.UndoTop;
  int k = 0;
  for (const PoleText& t : kPoleTexts) {
    ++k;
    // With a drop at (10000, 20000) and FromY 8000, the first row lands at x 9400 and y 18320. The
    // 64-bit sums cannot overflow before the range test.
    const int64_t x = int64_t{dropX} - t.a, y = int64_t{dropY} - cy + t.b;
    // A text outside the 32-bit range is left out alone; k has already counted it, so later rows
    // keep their numbers.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
    if (!freegeom::AppendFreeText(static_cast<int32_t>(x), static_cast<int32_t>(y), 4, t.font, t.angle, 0,
                                  sjis::FromUtf8(t.text)))
      continue;
    if (k == 14) {
      // Full-width characters 12/14 as wide: the two lines fit beside the pole.
      const int i = freedata::FreeDataStore.ElementCount[static_cast<size_t>(s)] - 1;
      freedata::FreeDataStore.At(s, i).Param5 = 12000;
      // The width has changed since the append, so the text is measured again.
      freegeom::MeasureTextElement(s, i);
    }
  }
  RefreshAddedCopies(top);
}

}  // namespace generators
