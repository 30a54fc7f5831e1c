/*
 * Renumbers the parts of old drawings by range shifts and lookup tables, and turns level-4 parts
 * into free elements. Each rule set is a plain function from number to number; ForEachPart runs it
 * over all cells of a surface, while ConvertedPartNumber chains the same functions for a single
 * number. The rules are not idempotent, so a drawing must go through them once. The sets also
 * depend on each other's output, so the two version chains must keep the same order.
 */
#include "files/part_conversions.h"

#include <unordered_map>

#include "block/part_bridge.h"
#include "model/element_store.h"
#include "model/block_grid.h"
#include "model/surface_state.h"

namespace files {
namespace {

// The shift moves 1281..1341 to 1921..1981, beyond the keys of the table, so a shifted number is
// not changed again. The table is looked up once: 1345 becomes 1201 and stays there.
int Below21(int p) {
  if (p >= 1281 && p <= 1341) p += 640;
  static const std::unordered_map<int, int> table{
      {812, 965},   {1127, 1133}, {1160, 1167}, {1345, 1201}, {1346, 1202}, {1347, 1209}, {1348, 1210},
      {1349, 1219}, {1350, 1220}, {1351, 1227}, {1352, 1228}, {1353, 1221}, {1354, 1222}, {1355, 1229},
      {1356, 1230}, {1357, 1223}, {1358, 1224}, {1359, 1231}, {1360, 1232}, {1361, 1204}, {1362, 1212},
      {1364, 1206}, {1366, 1214}, {1368, 1208}, {1369, 1203}, {1370, 1211}, {1376, 1216}};
  if (auto it = table.find(p); it != table.end()) p = it->second;
  return p;
}

// The shifts run so that a range is vacated before another moves into it. Part 1 becomes 2401 and
// stops; with the tests in the opposite order it would go on to 3201 and then 3441. Part 0, the
// empty cell, is in none of the ranges.
int Below23(int p) {
  if (p >= 3201 && p <= 3520) p += 240;
  if (p >= 2401 && p <= 2544) p += 800;
  if (p >= 1 && p <= 800) p += 2400;
  if (p >= 6401 && p <= 6445) p -= 800;
  return p;
}

int Of22(int p) {
  // 2321..2360 land on 81..120, which no later test or key matches, so they pass through the rest
  // unchanged.
  if (p >= 2321 && p <= 2360) p -= 2240;
  if ((p >= 1505 && p <= 1511) || (p >= 1513 && p <= 1519)) return p - 640;
  if (p >= 1569 && p <= 1584) return p - 1184;
  static const std::unordered_map<int, int> table{
      {1361, 422}, {1364, 423}, {1367, 424}, {1377, 467}, {1380, 468}, {1383, 469}, {1401, 353}, {1404, 356},
      {1407, 359}, {1417, 481}, {1420, 484}, {1423, 487}, {1441, 8},   {1442, 1},   {1443, 2},   {1444, 5},
      {1445, 6},   {1446, 4},   {1447, 3},   {1448, 7},   {1449, 513}, {1450, 514}, {1451, 515}, {1453, 9},
      {1454, 175}, {1456, 18},  {1457, 517}, {1458, 518}, {1459, 519}, {1461, 71},  {1462, 176}, {1464, 22},
      {1465, 372}, {1466, 161}, {1467, 164}, {1468, 170}, {1469, 173}, {1470, 174}, {1471, 11},  {1472, 10},
      {1473, 85},  {1474, 101}, {1475, 130}, {1476, 133}, {1477, 134}, {1478, 369}, {1479, 377}, {1480, 378},
      {1486, 370}, {1487, 379}, {1488, 380}, {1502, 136}, {1503, 144}, {1504, 152}, {1520, 193}, {1521, 273},
      {1522, 275}, {1523, 277}, {1524, 279}, {1525, 241}, {1526, 242}, {1527, 243}, {1528, 244}, {1529, 274},
      {1530, 276}, {1531, 278}, {1532, 280}, {1533, 307}, {1534, 305}, {1535, 306}, {1536, 308}, {1537, 321},
      {1538, 322}, {1539, 323}, {1540, 325}, {1541, 326}, {1542, 327}, {1543, 265}, {1544, 266}, {1545, 329},
      {1546, 330}, {1547, 331}, {1548, 333}, {1549, 334}, {1550, 335}, {1551, 346}, {1552, 347}, {1553, 337},
      {1554, 339}, {1555, 342}, {1556, 340}, {1557, 341}, {1558, 324}, {1559, 332}, {1560, 345}, {1561, 245},
      {1562, 338}, {1563, 343}, {1564, 344}, {1567, 351}, {1568, 352}, {1586, 20},  {1594, 24},  {2001, 443},
      {2004, 444}, {2007, 445}, {2025, 434}, {2028, 435}, {2031, 436}, {2049, 425}, {2052, 426}, {2055, 427},
      {2081, 467}, {2084, 468}, {2087, 469}, {2105, 458}, {2108, 459}, {2111, 460}, {2129, 449}, {2132, 450},
      {2135, 451}, {2161, 410}, {2164, 411}, {2167, 412}, {2177, 407}, {2180, 408}, {2183, 409}, {2201, 401},
      {2204, 402}, {2207, 403}, {2225, 497}, {2228, 500}, {2231, 503}, {2241, 422}, {2244, 423}, {2247, 424},
      {2257, 419}, {2260, 420}, {2263, 421}, {2281, 413}, {2284, 414}, {2287, 415}, {2369, 135}, {2385, 129},
      {2386, 130}, {2387, 131}, {2388, 132}};
  if (auto it = table.find(p); it != table.end()) p = it->second;
  return p;
}

int Below260(int p) {
  // 1121..1200 land on 1521..1600, numbers that Of22 also reads as old ones. Of22 must therefore
  // come first for version 22, or 1121 would end as 273 instead of 1521.
  if (p >= 1121 && p <= 1200) p += 400;
  if (p >= 4801 && p <= 4960) p += 640;
  switch (p) {
    case 3361: return 3585;
    case 3362: return 3586;
    case 3363: return 3587;
    case 3364: return 3588;
    case 3369: return 3593;
    default: return p;
  }
}

int Below297(int p) {
  // 2401..2944 become 9401..9944, still within the limit tested next. A number above 9999 becomes
  // 0, which empties the cell.
  if (p >= 2401 && p <= 2944) p += 7000;
  if (p > 9999) p = 0;
  return p;
}

template <class F>
void ForEachPart(int s, F convert) {
  if (!sheets::ValidSurface(s)) return;
  block::Grid& g = block::BlockGrid();
  // Empty cells are visited too, which does no harm because each rule set maps 0 to 0. Shifted
  // numbers reach 9944 at most, so the cast back to 16 bits loses nothing.
  for (auto& level : g.cells[s])
    for (auto& row : level)
      for (auto& cell : row) cell.Part = static_cast<uint16_t>(convert(cell.Part));
}

}  // namespace

void ConvertPartsBelow21(int s) { ForEachPart(s, Below21); }
void ConvertPartsBelow23(int s) { ForEachPart(s, Below23); }
void ConvertPartsOf22(int s) { ForEachPart(s, Of22); }
void ConvertPartsBelow260(int s) { ForEachPart(s, Below260); }
void ConvertPartsBelow297(int s) { ForEachPart(s, Below297); }

int ConvertedPartNumber(int p, int version) {
  if (version < 21) p = Below21(p);
  if (version < 23) p = Below23(p);
  // Must follow Below23. In version 22, part 1441 becomes 8 here; in the other order that 8 would
  // be taken for an old number and moved to 2408.
  if (version == 22) p = Of22(p);
  if (version < 260) p = Below260(p);
  if (version < 297) p = Below297(p);
  return p;
}

void ConvertPartsForVersion(int s, int version) {
  if (version < 21) ConvertPartsBelow21(s);
  if (version < 23) ConvertPartsBelow23(s);
  if (version == 22) ConvertPartsOf22(s);
  if (version < 260) ConvertPartsBelow260(s);
  if (version < 297) ConvertPartsBelow297(s);
}

void ExplodeLevel4Parts(int s) {
  if (!sheets::ValidSurface(s)) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  block::Grid& g = block::BlockGrid();
  // Drawing works through shared state, so the current surface, the receiving surface, the origin
  // and the zoom of view 8 are saved here and put back at the end. Without that, later drawing
  // would go on with the values set for the conversion.
  const int savedSurface = sheets::Surfaces.CurrentSurface;
  const int savedReceiving = st.ReceivingSurface;
  const gdi::Point savedOrigin = block::TransformOrigin();
  sheets::SheetView& explode = sheets::View(8);
  const int savedZoom = explode.ZoomDivisor;
  sheets::Surfaces.CurrentSurface = 8;
  explode.ZoomDivisor = 1;
  // The parts are drawn on surface 8 at zoom divisor 1, while the elements this produces go to s.
  st.ReceivingSurface = s;
  for (int col = 0; col < block::kColumns; ++col)
    for (int row = 0; row < block::kRows; ++row) {
      block::BlockCell& cell = g.Cell(s, 4, col, row);
      if (cell.Part == 0) continue;
      block::LoadCellTransform(cell.OrientationCode, cell.OffsetCode);
      // The origin is the cell's corner in drawing units: column 3, row 2 gives 3 and 2 times the
      // block pitch.
      block::SetTransformOrigin(col * block::BlockPitch, row * block::BlockPitch);
      block::DrawPartOn(cell.Part, 8);
      // Level 4 now holds the cell's width and colour overrides: the old
      // part's codes must not stay there, drawn or not.
      cell = block::BlockCell{};
    }
  block::ResetCellTransform();
  block::SetTransformOrigin(savedOrigin.x, savedOrigin.y);
  explode.ZoomDivisor = savedZoom;
  st.ReceivingSurface = savedReceiving;
  sheets::Surfaces.CurrentSurface = savedSurface;
}

}  // namespace files
