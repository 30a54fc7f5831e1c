/*
 * Renumbers the placed parts of a drawing from one set of symbol numbers to another, in either
 * direction, using two fixed lookup tables. A run starts from the current surface and covers each
 * surface whose open document has the same file name. It brackets the change with a before and an
 * after region snapshot of the current surface, repaints the converted surfaces and restores the
 * current one. Part numbers missing from the chosen table stay as they are.
 */
#include "free/block_mode/jis_conversion.h"

#include "block/block_hooks.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "free/sheet/sheet_repaint.h"
#include "model/surface_state.h"
#include "undo/undo_snapshot.h"
#include "model/undo_store.h"
#include "free/edit/selection_clear.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace block {

namespace {

// One table row: each number in sources is replaced by target.
struct Group {
  int target;
  std::initializer_list<int> sources;
};

// Several numbers merge into one, so the change loses detail: 38 becomes 1, and the other table
// turns 1 into 33, not 38. No target is also a source here, so a second run in the same direction
// changes nothing.
const Group kOldToNew[] = {
    {1, {33, 38, 801, 806}},      {2, {39, 40, 41, 807, 808, 809}}, {3, {35, 803}},        {4, {37, 42, 805, 810}},
    {5, {34, 802}},               {7, {36, 804}},                   {164, {842, 843}},     {241, {257, 258, 259, 817, 818}},
    {265, {923}},                 {266, {924}},                     {273, {281, 282, 289, 290, 819, 889, 890, 897}},
    {277, {284, 292, 892, 899}},  {279, {285, 286, 293, 294, 820, 893, 894, 900, 901}},
    {1201, {1041, 1048}},         {1203, {1042}},                   {1204, {1044}},        {1206, {1043}},
    {1208, {1045}},               {1209, {1049, 1056}},             {1211, {1050}},        {1212, {1052}},
    {1214, {1051}},               {1216, {1053}},                   {1220, {1046}},        {1222, {1047}},
    {1228, {1054}},               {1230, {1055}},                   {1233, {1057, 1064}},  {1235, {1058}},
    {1236, {1060}},               {1238, {1059}},                   {1240, {1061}},        {1241, {1065, 1072}},
    {1243, {1066}},               {1244, {1068}},                   {1246, {1067}},        {1248, {1069}},
    {1252, {1062}},               {1254, {1063}},                   {1260, {1070}},        {1262, {1071}},
    {1526, {255, 256, 263, 264, 831, 920}},
};

// Not a mirror of the table above: 242 becomes 263, which the other direction turns into 1526.
const Group kNewToOld[] = {
    {33, {1, 882}},     {34, {5, 884}},     {35, {3, 887}},     {36, {7, 888}},     {37, {4, 886}},     {41, {2, 883}},
    {165, {164}},       {257, {241}},       {263, {242}},       {267, {265, 925}},  {268, {266, 926}},  {289, {273}},
    {292, {277}},       {293, {279}},       {1041, {1201}},     {1042, {1203}},     {1043, {1206}},     {1044, {1204}},
    {1045, {1208}},     {1046, {1220}},     {1047, {1222}},     {1049, {1209}},     {1050, {1211}},     {1051, {1214}},
    {1052, {1212}},     {1053, {1216}},     {1054, {1228}},     {1055, {1230}},     {1057, {1233}},     {1058, {1235}},
    {1059, {1238}},     {1060, {1236}},     {1061, {1240}},     {1062, {1252}},     {1063, {1254}},     {1065, {1241}},
    {1066, {1243}},     {1067, {1246}},     {1068, {1244}},     {1069, {1248}},     {1070, {1260}},     {1071, {1262}},
};

// Surface s itself passes only while its own FileOpen is set.
bool SameOpenDrawing(int i, int s) {
  const sheets::SurfaceDocument& di = sheets::Doc(i);
  return di.FileOpen && di.FileName == sheets::Doc(s).FileName;
}

// Reads the stored extent of s, so FindUsedBlockExtent must have run for it first.
bool PushRegionSnapshot(int s, undo::UndoOp op) {
  const BlockExtent& e = UsedExtent(s);
  const undo::BlockRect region{0, 0, e.Column, e.Row};
  return undo::PushSnapshot(op, s, undo::kSnapRegionOnly, 1, &region);
}

}  // namespace

// Direction 0 picks the old-to-new table, and every other value picks the reverse one.
int ConvertedJisPart(int direction, int part) {
  // The arrays differ in length and so in type; pairs of pointers give both branches one type.
  const auto& table = direction == 0 ? std::pair(std::begin(kOldToNew), std::end(kOldToNew))
                                     : std::pair(std::begin(kNewToOld), std::end(kNewToOld));
  for (auto it = table.first; it != table.second; ++it)
    for (int src : it->sources)
      if (src == part) return it->target;
  return part;
}

void ConvertJisSymbols(int direction) {
  const int s = sheets::CurrentSurface();
  if (!sheets::ValidSurface(s)) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  freeedit::ClearSelection(s);
  FindUsedBlockExtent(s);
  // Both snapshots or none: a conversion that cannot be undone is not made.
  if (!undo::ReserveUndo(2) || !PushRegionSnapshot(s, undo::OpSnapRegionBefore)) {
    // Override cursors stack, so this exit must also pop the one set above. The selection stays
    // cleared.
    QGuiApplication::restoreOverrideCursor();
    return;
  }

  Grid& g = BlockGrid();
  for (int i = 1; i <= sheets::SurfaceCount; ++i) {
    if (!SameOpenDrawing(i, s)) continue;
    FindUsedBlockExtent(i);
    const BlockExtent e = UsedExtent(i);
    for (int level = 0; level <= std::min(e.Level, kLevels - 1); ++level) {
      // Only levels 0 to 4 have a lock flag; a locked level keeps its old numbers, and higher
      // levels are always converted.
      if (level < 5 && BlockMode.BlockLevelLocked[static_cast<size_t>(level)]) continue;
      for (int col = 0; col <= e.Column; ++col)
        for (int row = 0; row <= e.Row; ++row) {
          BlockCell& c = g.Cell(i, level, col, row);
          c.Part = static_cast<uint16_t>(ConvertedJisPart(direction, c.Part));
        }
    }
    // The parts changed, so the drawing has to be saved again.
    sheets::Doc(i).Modified = true;
  }
  // Repainting waits until all matching surfaces are converted, with each made current for its own
  // repaint.
  for (int i = 1; i <= sheets::SurfaceCount; ++i) {
    if (!SameOpenDrawing(i, s)) continue;
    sheets::CurrentSurface() = i;
    RepaintSheet(i, sheets::View(i).ClientHeight, sheets::View(i).ClientWidth);
  }
  sheets::CurrentSurface() = s;

  // Has to come before the group is closed, so that it pairs with the snapshot taken before the
  // change.
  PushRegionSnapshot(s, undo::OpSnapRegionAfter);
  undo::EndUndoGroup();
  undo::TrimUndoHistory();
  undo::EnableUndoUi();

  if (Hook.RedrawOverview) Hook.RedrawOverview();
  QGuiApplication::restoreOverrideCursor();
  BlockMode.RegionToolSurface = s;
  BlockMode.RegionSurface = s;
  BlockMode.BlockCursorCovered = 1;
}

}  // namespace block
