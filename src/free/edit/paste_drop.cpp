#include "free/edit/paste_drop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/generator_state.h"
#include "model/app_state.h"
#include "model/block_state.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/groups.h"
#include "free/edit/move_offset.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/selection_transfer.h"
#include "free/edit/slots.h"
#include "free/edit/undo_records.h"
#include "free/geometry/snap_state.h"
#include "free/transform/rotate.h"
#include "model/group_table.h"
#include "parts/part_state.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "platform/text_file.h"
#include "undo/undo_snapshot.h"
#include "model/table_indexes.h"
#include "model/table_model.h"
#include "model/table_state.h"
#include "model/vertex_chain.h"

namespace freeedit {

double PasteSizeFactor(int s, double previous) {
  const sheets::SurfaceDocument& d = sheets::Doc(s);
  double f = previous;
  if (d.ScaleDenominator != 0 && Edit.PasteScaleDen != 0 && d.ScaleNumerator != 0)
    f = static_cast<double>(static_cast<int64_t>(Edit.PasteScaleNum) * d.ScaleDenominator) /
        static_cast<double>(static_cast<int64_t>(Edit.PasteScaleDen) * d.ScaleNumerator);
  return f == 0.0 || !std::isfinite(f) ? 1.0 : f;
}

namespace {

freedata::FreeDataElement& Buf(int k) { return El(freedata::kPasteSlot, k); }

// The turn of dropped parts and fittings along the element they snapped to.
struct Turn {
  double a = 0;       // radians, counter-clockwise on the sheet
  int degrees = 0;
  bool toGreaterX = false;
  bool flat = true;
};

double Atan2(int64_t y, int64_t x) { return std::atan2(static_cast<double>(y), static_cast<double>(x)); }

Turn DecideTurn(int s) {
  Turn t;
  const int snapped = freegeom::Snap.SnapElement;
  if (!St().ValidIndex(snapped) || snapped >= Count(s)) return t;
  const freedata::FreeDataElement& S = El(s, snapped);
  const int64_t sx = freegeom::Snap.SnapPointX, sy = freegeom::Snap.SnapPointY;
  if (generators::Generators.FittingTemplatePlacement) t.a = Atan2(static_cast<int64_t>(S.Y2) - S.Y1, static_cast<int64_t>(S.X1) - S.X2);
  switch (S.Kind) {
    case 3: case 4: case 103: case 104: case 153: case 154:
      if (S.X1 == sx || S.X2 == sx) t.a = std::numbers::pi / 2;
      if (S.Y1 == sy || S.Y2 == sy) t.a = 0;
      break;
    case 10: case 15: {
      const int64_t cx = (static_cast<int64_t>(S.X1) + S.X2) / 2, cy = (static_cast<int64_t>(S.Y1) + S.Y2) / 2;
      t.a = Atan2(sx - cx, sy - cy);
      break;
    }
    default:
      break;
  }
  if (Edit.FreePlacement) {
    const freedata::FreeDataElement& b = Buf(1);
    const bool sFlat = S.Y1 == S.Y2;
    const int64_t bw = std::llabs(static_cast<int64_t>(b.X1) - b.X2), bh = std::llabs(static_cast<int64_t>(b.Y1) - b.Y2);
    if (b.Kind == 1) {
      if (b.Y1 == b.Y2) t.a = sFlat ? 0 : std::numbers::pi / 2;
      if (b.X1 == b.X2) t.a = sFlat ? std::numbers::pi / 2 : 0;
    } else if (b.Kind == 103) {
      if (bh < bw) t.a = sFlat ? 0 : std::numbers::pi / 2;
      if (bw < bh) t.a = sFlat ? std::numbers::pi / 2 : 0;
    }
    if (S.X1 != S.X2 && S.Y1 != S.Y2 && (b.Kind == 1 || b.Kind == 103)) {
      const bool along = (b.Kind == 1 && b.Y1 == b.Y2) || (b.Kind == 103 && bh < bw);
      t.a = along ? Atan2(static_cast<int64_t>(S.Y2) - S.Y1, static_cast<int64_t>(S.X1) - S.X2)
                  : Atan2(static_cast<int64_t>(S.X1) - S.X2, static_cast<int64_t>(S.Y1) - S.Y2);
      t.flat = false;
    }
    if (S.X1 < S.X2 && S.Y1 != S.Y2) t.toGreaterX = true;
    else if (S.X2 < S.X1 && S.Y1 != S.Y2) t.toGreaterX = false;
  }
  t.degrees = static_cast<int>(Nearest(t.a * 180 / std::numbers::pi));
  return t;
}

void TurnPoint(int32_t& x, int32_t& y, int64_t sx, int64_t sy, double b) {
  const double c = std::cos(b), s = std::sin(b);
  const double dx = static_cast<double>(x - sx), dy = static_cast<double>(sy - y);
  x = Word32(sx + Nearest(c * dx - s * dy));
  y = Word32(sy - Nearest(s * dx + c * dy));
}

void TurnBox(freedata::FreeDataElement& e, int64_t sx, int64_t sy, double b) {
  int32_t cx = Word32((static_cast<int64_t>(e.X1) + e.X2) / 2), cy = Word32((static_cast<int64_t>(e.Y1) + e.Y2) / 2);
  const int64_t hw = std::llabs(static_cast<int64_t>(e.X2) - e.X1) / 2, hh = std::llabs(static_cast<int64_t>(e.Y2) - e.Y1) / 2;
  TurnPoint(cx, cy, sx, sy, b);
  e.X1 = Word32(cx - hw), e.Y1 = Word32(cy - hh), e.X2 = Word32(cx + hw), e.Y2 = Word32(cy + hh);
}

int PointDegrees(int64_t cx, int64_t cy, int32_t px, int32_t py) {
  if (px == cx) return cy - py < 1 ? 270 : 90;
  int d = static_cast<int>(Nearest(Atan2(cy - py, px - cx) * 180 / std::numbers::pi));
  if (d < 0) d += 360;
  return d;
}

void Align(freedata::FreeDataElement& e, const freedata::FreeDataElement& b, const Turn& t, bool character) {
  const int64_t sx = freegeom::Snap.SnapPointX, sy = freegeom::Snap.SnapPointY;
  const double bb = character ? 0 : t.a;
  const int deg = static_cast<int>(Nearest(bb * 180 / std::numbers::pi));
  switch (b.Kind) {
    case 1: case 2:
      TurnPoint(e.X1, e.Y1, sx, sy, bb);
      TurnPoint(e.X2, e.Y2, sx, sy, bb);
      if (e.Kind == 1 && !t.flat) e.Kind = 2;
      return;
    case 3: case 103:
      TurnBox(e, sx, sy, bb);
      e.Param5 = deg;
      e.Kind = e.Kind == 3 ? 63 : 105;
      return;
    case 10: case 20: case 21: case 27: case 35: case 41: case 110: case 120: case 121: case 152: case 156: case 165:
      TurnBox(e, sx, sy, bb);
      e.Param5 = (b.Kind == 27 || b.Kind == 165 ? e.Param5 : 0) + deg;
      e.Param1 = e.Param2 = e.Param4 = 0;
      if (b.Kind == 20 || b.Kind == 21) e.Kind = 27;
      if (b.Kind == 120 || b.Kind == 121) e.Kind = 27, e.Param2 = 1;
      if (b.Kind == 152 || b.Kind == 156) e.Kind = 165;
      e.Param5 = ((e.Param5 % 360) + 360) % 360;
      return;
    case 15:
      TurnBox(e, sx, sy, t.a);
      TurnPoint(e.Param1, e.Param2, sx, sy, t.a);
      TurnPoint(e.Param3, e.Param4, sx, sy, t.a);
      if (e.X1 > e.X2) std::swap(e.X1, e.X2);
      if (e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
      return;
    case 23: case 25: case 26: case 166: case 168: {
      const int64_t cx = (static_cast<int64_t>(e.X1) + e.X2) / 2, cy = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
      const int start = PointDegrees(cx, cy, e.Param1, e.Param2);
      const int end = PointDegrees(cx, cy, e.Param3, e.Param4);
      e.Param1 = start;
      e.Param2 = end;
      TurnBox(e, sx, sy, t.a);
      e.Param5 = static_cast<int32_t>(Nearest(t.a * 180 / std::numbers::pi));
      e.Param3 = Word32(cx);
      e.Param4 = Word32(cy);
      const int turned[][2] = {{25, 29}, {23, 24}, {26, 28}, {166, 167}, {168, 169}};
      for (const auto& p : turned)
        if (p[0] == b.Kind) e.Kind = static_cast<uint8_t>(p[1]);
      return;
    }
    case 107: case 108:
      TurnPoint(e.X1, e.Y1, sx, sy, t.a);
      TurnPoint(e.X2, e.Y2, sx, sy, t.a);
      TurnPoint(e.Param1, e.Param2, sx, sy, t.a);
      TurnPoint(e.Param3, e.Param4, sx, sy, t.a);
      return;
    default:
      return;
  }
}

bool CarriesPicture(const freedata::FreeDataElement& e, int s, int j) {
  if (e.Kind == 99) return true;
  if ((e.Kind == 3 || e.Kind == 4) && (e.Param3 == 16 || e.Param3 == 17)) return true;
  if (IsPlainChainKind(e.Kind) && e.Param1 == 1 && (e.Param3 == 16 || e.Param3 == 17)) return true;
  if (e.Kind >= 180 && e.Kind <= 185 && j > 1 && El(s, j - 1).Kind == 180 && e.LineStyle % 100 == 25) return true;
  return false;
}

// The picture of a dropped element gets a slot of the window.
void PictureStep(int s, int j, freedata::FreeDataElement& e) {
  int32_t& index = e.Kind >= 180 ? e.Color : e.Param4;
  std::string file;
  if (Edit.TextCopyFlag) {
    file = SlotImage(5, index);
  } else {
    // A figure of the figure library names its image by number in its folder.
    const QString folder = sjis::ToUnicode(Edit.FigureImageFolder);
    QString path = folder + QString::number(static_cast<uint32_t>(index)) + QStringLiteral(".BMP");
    if (!QFileInfo(path).isFile()) path = folder + QString::number(static_cast<uint32_t>(index)) + QStringLiteral(".bmp");
    if (folder.isEmpty() || !QFileInfo(path).isFile()) return;
    // The sheet keeps its own copy in the image work folder: the figure's
    // folder is the user's and may change or go.
    const QString work = app::App.ImageWorkFolder;
    if (work.isEmpty() || !QDir().mkpath(work)) return;
    QTemporaryFile copy(work + QStringLiteral("/fig%1_XXXXXX.bmp").arg(static_cast<uint32_t>(index)));
    copy.setAutoRemove(false);
    QFile source(path);
    if (!copy.open() || !textfile::OpenForReading(source) || copy.write(source.readAll()) < 0 || !copy.flush()) {
      if (copy.isOpen()) copy.remove();
      return;
    }
    copy.close();
    sjis::FromUnicode(QFileInfo(copy.fileName()).absoluteFilePath(), file);
  }
  freedata::FreeDataElement slot{};
  if (TakeImageSlot(s, slot, file)) index = slot.Param4;
  (void)j;
}

// The new-table template and dropped tables.
bool TableStep(int s, int j, freedata::FreeDataElement& e, const freedata::FreeDataElement& b, bool& placed) {
  tables::TableState& ts = tables::Tables;
  if (ts.TableMode == 3) {
    if (e.Kind == 1) {
      placed = false;  // a grid line of the template
      return true;
    }
    if (e.Kind == 3) {
      const int rows = app::App.NewTableRows, columns = app::App.NewTableColumns;
      e.Param1 = rows * 100000 + columns;
      const int t = tables::TakeTableIndex();
      if (t < 0) {
        ReportTableLimit();
        return false;
      }
      tables::Table& table = tables::TableModel.Ensure(t);
      table.Resize(rows, columns);
      for (int i = 0; i <= columns; ++i) table.ColumnEdges[static_cast<size_t>(i)] = i * ts.DefaultColumnWidth;
      for (int i = 0; i <= rows; ++i) table.RowEdges[static_cast<size_t>(i)] = i * ts.DefaultRowHeight;
      for (int c = 0; c <= columns; ++c)
        for (int r = 0; r <= rows; ++r) {
          tables::THyoData& cell = table.Cell(c, r);
          cell.HAlign = static_cast<uint8_t>(app::App.Hyo4);
          cell.VAlign = static_cast<uint8_t>(app::App.Hyo5);
          cell.FontSize = static_cast<uint8_t>(app::App.Hyo3);
          cell.FontCode = static_cast<uint16_t>(app::App.Hyo2);
        }
      e.Param2 = t;
      ts.CurrentTable = t;
      ts.CurrentTableElement = j;
      e.Param3 = 0;
      e.Param4 = 80301;
      e.WidthIndex = 0;
      e.Color = e.LineStyle = e.Param5 = 0;
      tables::TablePens = {1, 3, 8};
      FitTableFrame(e);
    }
    freeinput::Free.ShiftHeld = freeinput::Free.ShiftCtrlHeld = freeinput::Free.AltHeld = false;
    ts.TableMode = 4;
    ts.TableUndoCounter = ts.TableRedoLimit = 0;
    if (Hooks.SaveTableUndoSnapshot) Hooks.SaveTableUndoSnapshot(s);
    (void)j;
    return true;
  }
  if (ts.TableMode == 19) {
    // The outline of an Excel sheet: the import builds the table from the
    // sheet it read at the command.
    if (e.Kind != 3 || !Hooks.PlaceExcelSheet || !Hooks.PlaceExcelSheet(s, j, e)) {
      ts.TableMode = 0;
      return false;
    }
    FitTableFrame(e);
    freeinput::Free.ShiftHeld = freeinput::Free.ShiftCtrlHeld = freeinput::Free.AltHeld = false;
    ts.TableMode = 4;
    ts.TableUndoCounter = ts.TableRedoLimit = 0;
    if (Hooks.SaveTableUndoSnapshot) Hooks.SaveTableUndoSnapshot(s);
    return true;
  }
  if (IsTable(e) && !Edit.FigureTablesReady) {
    e.Param2 = b.Param2;
    DuplicateTable(e);
    FitTableFrame(e);
    ts.CurrentTable = e.Param2;
    ts.TableMode = 4;
    if (Hooks.ResetTableEditState) Hooks.ResetTableEditState();
    if (Hooks.EndTableEdit) Hooks.EndTableEdit(s);
  }
  return true;
}

// A buffer element placed like an element moved into another window, and
// what the buffer's kinds need beyond that.
void Place(freedata::FreeDataElement& e, const freedata::FreeDataElement& b, const MoveLanding& landing) {
  const int k = e.Kind;
  const MoveOffset o = landing.shiftLock ? AxisLocked(landing.snapped, landing.axis) : landing.snapped;
  if (k >= 180 && k <= 185) {
    for (int p = 0; p < 4; ++p)
      if (b.Word(2 * p) != 0 && b.Word(2 * p + 1) != 0) {
        e.Word(2 * p) = Word32(LandedX(o, b.Word(2 * p)));
        e.Word(2 * p + 1) = Word32(LandedY(o, b.Word(2 * p + 1)));
      }
    return;
  }
  // Where the paste ghost showed it: snapped, held to the Shift axis,
  // stretched with Alt, chains following the mouse.
  LandElement(landing, b, e);
  switch (k) {
    case 36:
      e.Param1 = Word32(LandedLength(o, b.Param1)), e.Param2 = Word32(LandedLength(o, b.Param2));
      break;
    case 44: case 68:
      e.Param2 = e.Y2;
      break;
    case 165:
      e.Param1 = Word32(LandedX(o, b.Param1)), e.Param2 = Word32(LandedY(o, b.Param2));
      e.Param3 = Word32(LandedX(o, b.Param3)), e.Param4 = Word32(LandedY(o, b.Param4));
      break;
    default:
      break;
  }
}

bool Skipped(int k, int count) {
  if (k == 1 && Buf(1).LineStyle == 100000000) return true;
  if (count == 3 && Buf(1).Kind == 99 && Buf(2).Kind == 5 && Buf(3).Kind == 5 && (k == 2 || k == 3)) return true;
  return false;
}

}  // namespace

void EndFreePlacement() {
  Edit.FreePlacement = 0;
  Edit.PartsBoxDrop = 0;
  parts::Parts.FreePlacement = false;
}

void DropPasteBuffer(int s, int x, int y) {
  ClearSelection(s);
  Edit.DropInProgress = 1;
  struct End {
    ~End() {
      Edit.DropInProgress = 0;
      Edit.FigureTablesReady = 0;
      // A figure of the figure library is dropped once; the buffer's
      // images are named in column 5 again for the next copy.
      if (!Edit.FigureImageFolder.empty()) {
        Edit.FigureImageFolder.clear();
        Edit.TextCopyFlag = 1;
      }
    }
  } end;
  const int count = std::min(Edit.PasteCount, St().MaxFreeData - 1);
  const double factor = PasteSizeFactor(s, freeinput::Free.PasteSizeFactor);
  if (!WorkSurface(s) || count < 1 || !St().Allocated()) return;
  SavedSheetPen pen;
  freeinput::MoveVectorState& mv = freeinput::Free.MoveVector;
  // The offset of the drop from the buffer's reference point, with the
  // grid-snap correction the ghost applied.
  MoveOffset o = DropOffset(s, x, y, mv.FromX, mv.FromY, factor, GridSnapOn() && freeinput::FreeModeFlag);
  const int tool = block::BlockMode.BlockToolMode;
  if (!freeinput::FreeModeFlag) {
    // A Block Mode region copy drops at the block its frame stands on.
    o.dx = static_cast<int64_t>(mv.ToX) - mv.FromX;
    o.dy = static_cast<int64_t>(mv.ToY) - mv.FromY;
  }
  if (tool == 11 || tool == 12) o.dx += 1, o.dy += 1;
  MoveLanding landing = LandingFor(o);
  if (!freeinput::FreeModeFlag) {
    landing.raw = o;
    landing.shiftLock = landing.stretch = false;
  }

  // What the drop needs, before anything changes.
  bool hasFill = false, hasCharacter = false;
  int placeable = 0, texts = 0, images = 0, tables = 0;
  for (int k = 1; k <= count; ++k) {
    const freedata::FreeDataElement& b = Buf(k);
    hasFill = hasFill || b.Kind == 180;
    hasCharacter = hasCharacter || b.Kind == 50;
    if (Skipped(k, count)) continue;
    ++placeable;
    texts += b.Kind == 51;
    images += CarriesPicture(b, freedata::kPasteSlot, k) && Edit.TextCopyFlag;
    // The new-table template's rectangle becomes a new table.
    tables += tables::Tables.TableMode == 3 ? b.Kind == 3 : IsTable(b) && !Edit.FigureTablesReady;
  }
  if (!RoomFor(s, placeable)) return ReportElementLimit();
  if (texts > FreeTextSlots(s)) return ReportTextSlotLimit();
  if (images > FreeImageSlots(s)) return ReportImageSlotLimit();
  if (tables > FreeTableIndexes()) return ReportTableLimit();

  const int first = Count(s);
  const bool aligned = (generators::Generators.FittingTemplatePlacement || Edit.FreePlacement) && freegeom::Snap.SnapFound;
  const Turn turn = aligned ? DecideTurn(s) : Turn{};
  int chainStart = 0;
  for (int k = 1; k <= count; ++k) {
    if (Skipped(k, count)) continue;
    const freedata::FreeDataElement& b = Buf(k);
    const int j = Count(s);
    freedata::FreeDataElement& e = El(s, j);
    e = b;
    if (k == 1) Edit.FirstDroppedElement = j;
    if (k == count) Edit.LastDroppedElement = j;
    Place(e, b, landing);
    if (generators::Generators.FittingTemplatePlacement && b.Kind == 2 && b.Param2 == 1 && St().ValidIndex(freegeom::Snap.SnapElement)) {
      e.Color = El(s, freegeom::Snap.SnapElement).Color;
      e.WidthIndex = El(s, freegeom::Snap.SnapElement).WidthIndex;
    }
    e.Layer = static_cast<uint8_t>(std::clamp(sheets::Doc(s).WriteLayer, 1, 255));
    if (e.Kind == 103 && e.Color == kWhite && !freegeom::Snap.SnapFound && !Edit.FreePlacement) continue;
    bool placed = true;
    if (!TableStep(s, j, e, b, placed)) {
      pen.Restore();
      if (Hooks.EnableSelectAll) Hooks.EnableSelectAll();
      return;
    }
    if (!placed) continue;
    if (CarriesPicture(e, s, j)) PictureStep(s, j, e);
    if (e.Kind == 51) TakeTextSlot(s, e, SlotText(5, b.Param1));
    if (aligned) Align(e, b, turn, hasCharacter);
    // Drawing: a chain once its last vertex is placed.
    if (freedata::IsVertexChainKind(e.Kind)) {
      if (e.Param1 == 1) chainStart = j;
      if (e.Param1 == e.Param2 && chainStart) {
        Draw(s, chainStart, 1, 1);
        if (sheets::Ctl.OverviewShown && Hooks.DrawOverviewShape)
          Hooks.DrawOverviewShape(e.Kind, j, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
      }
    } else if (e.Kind < 180) {
      Draw(s, j, 1, 1);
      OverviewAdd(s, j);
    }
    Count(s) += 1;
  }
  sheets::Doc(s).Modified = true;

  // The dropped elements: not selected, one group of those that were grouped.
  const int groupsBefore = Edit.LastGroupNumber;
  Edit.LastGroupNumber = 0;
  if (!generators::Generators.FittingTemplatePlacement) {
    if (freedata::GroupTable.Allocated())
      for (int g = 1; g < freedata::GroupLimit; ++g) {
        freedata::TPdata& p = freedata::GroupTable.At(g, s);
        if (p.State == 1) DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
        p.State = 0;
      }
    for (int i = 1; i < first; ++i)
      if (El(s, i).State == 1 || El(s, i).State == 2) El(s, i).State = 0;
    for (int i = first; i < Count(s); ++i) {
      freedata::FreeDataElement& e = El(s, i);
      if (e.GroupNo == 0) e.State = 0;
      else if (e.State == 2) e.State = 1;
    }
    bool picture = false;
    if (Edit.PartsBoxDrop) {
      for (int i = first; i < Count(s); ++i) El(s, i).State = 1;
      SelectionBounds(s, kElementsOnly);
      mv.SourceSurface = s;
      Edit.PartsBoxDrop = 0;
    }
    if (Edit.GroupFigureOnDrop) {
      for (int i = first; i < Count(s); ++i) {
        El(s, i).State = 1;
        picture = picture || El(s, i).Kind == 99;
      }
      Edit.GroupFigureOnDrop = 0;
    }
    if (!hasFill) {
      EndFreePlacement();  // the dropped part's masks are elements now
      if (!picture) GroupSelection(s);
    }
    if (hasCharacter && Edit.LastGroupNumber > 0) {
      freedata::GroupTable.At(Edit.LastGroupNumber, s).State = 1;
      freetransform::TransformSelection(s, turn.degrees + (turn.toGreaterX ? 180 : 0), freegeom::Snap.SnapPointX,
                                 freegeom::Snap.SnapPointY);
    }
    Edit.LastPickedElement = 0;
    freeinput::Free.SelectedCount = 0;
  } else {
    mv.SourceSurface = s;
    GroupSelection(s);
  }
  const int made = Edit.LastGroupNumber;
  if (made == 0) Edit.LastGroupNumber = groupsBefore;
  // One undo step: the dropped rows as they ended, and the group they form.
  if (Count(s) > first && undo::ReserveUndo(made ? 2 : 1)) {
    undo::PushSnapshot(undo::OpSnapAppended, s, undo::kSnapAll, first, nullptr);
    if (made) undo::PushGroupBox(undo::OpGroupCreated, s, made);
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  ClearSelection(s);
  sheets::Doc(s).Modified = true;
  pen.Restore();
  if (Hooks.EnableSelectAll) Hooks.EnableSelectAll();
}

}  // namespace freeedit
