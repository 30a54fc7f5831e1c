// The checks of a session: after every step the Qt warnings, the model's
// invariants and the keyboard of a shown editor; at a rest point the
// operation keeper and the screen; every so often undo and redo over the
// last run of undoable steps, save and reopen; and the two metamorphic
// checks (a figure's two clicks with a command between them, and Copy and
// Paste in one window).
#include "sequences/session_internal.h"

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <mutex>
#include <set>
#include <sstream>
#include <tuple>

#include "app/window/surface_repaint.h"
#include "free/edit/groups.h"
#include "free/text_edit/text_editor.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/free_edit_state.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/operation_keeper.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "model/undo_store.h"
#include "model/command_state.h"
#include "model/free_edit_state.h"
#include "model/block_state.h"
#include "model/table_state.h"
#include "free/input/input_state.h"
#include "tables/cell_editor.h"
#include "tables/table_edit.h"
#include "sheets/sheet_window.h"
#include "support/screen_grab.h"

namespace seq {
namespace {

// --------------------------------------------------------- Qt's warnings

std::mutex warningsLock;
std::vector<std::string> warnings;
QtMessageHandler previousHandler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
  const QString m = message.toLower();
  if (warning && (m.contains(QLatin1String("delet")) || m.contains(QLatin1String("destroy")) ||
                  m.contains(QLatin1String("dangling")))) {
    const std::lock_guard<std::mutex> hold(warningsLock);
    warnings.push_back(message.toStdString());
  }
  if (previousHandler) previousHandler(type, context, message);
}

std::string TakeWarning() {
  static const bool installed = [] {
    previousHandler = qInstallMessageHandler(OnQtMessage);
    return true;
  }();
  (void)installed;
  const std::lock_guard<std::mutex> hold(warningsLock);
  if (warnings.empty()) return {};
  std::string w = warnings.front();
  warnings.clear();
  return w;
}

std::string Describe(const freedata::FreeDataElement& e) {
  std::ostringstream s;
  s << "kind " << int(e.Kind) << " (" << e.X1 << "," << e.Y1 << ")-(" << e.X2 << "," << e.Y2 << ") words " << e.Param1
    << " " << e.Param2 << " " << e.Param3 << " " << e.Param4 << " group " << e.GroupNo << " state " << int(e.State);
  return s.str();
}

int Count(int s) {
  const freedata::Store& st = freedata::FreeDataStore;
  return st.Allocated() ? std::clamp(st.ElementCount[static_cast<size_t>(s)], 0, st.MaxFreeData + 1) : 0;
}

bool IsTable(const freedata::FreeDataElement& e) { return e.Kind == 3 && e.Param1 > 100000; }

}  // namespace

// -------------------------------------------------------------- pictures

Picture TakePicture(int s, Keep keep) {
  Picture p;
  p.open = sheets::Doc(s).FileOpen;
  const freedata::Store& st = freedata::FreeDataStore;
  for (int i = 0; i < Count(s); ++i) {
    const freedata::FreeDataElement& e = st.Get(s, i);
    if (e.Deleted()) continue;
    Row row{i, e, {}, {}};
    row.element.State = keep == Keep::Locks && e.State == 10 ? 10 : 0;
    if (e.Kind == 51) {
      const int slot = e.Param1;
      row.text = slot >= 1 && slot <= freedata::LastTextSlot && freedata::TextTable.Used(slot, s)
                     ? freedata::TextTable.At(slot, s)
                     : std::string("(no text row)");
      row.element.Param1 = 0;
    } else if (IsTable(e) && tables::TableModel.Valid(e.Param2)) {
      row.table = tables::TableModel.At(e.Param2);
      row.element.Param2 = 0;
    }
    p.rows.push_back(std::move(row));
  }
  block::Grid& g = block::BlockGrid();
  p.cells.reserve(static_cast<size_t>(block::kLevels) * block::kRows * block::kColumns);
  for (int level = 0; level < block::kLevels; ++level)
    for (int r = 0; r <= block::LastBlockRow; ++r)
      for (int c = 0; c <= block::LastBlockColumn; ++c) {
        block::BlockCell cell = g.Cell(s, level, c, r);
        // A part level's codes mean nothing without a part (a file keeps none).
        if (level < block::kLevels - 1 && cell.Part == 0) cell = {};
        p.cells.push_back(cell);
      }
  for (int r = 0; r <= block::LastBlockRow; ++r)
    for (int c = 0; c <= block::LastBlockColumn; ++c) {
      const block::CellText& t = g.Text(s, c, r);
      p.blockText.insert(p.blockText.end(), t.begin(), t.end());
    }
  return p;
}

Pictures TakePictures() {
  Pictures all;
  for (int s = 1; s <= 4; ++s) all[static_cast<size_t>(s)] = TakePicture(s, Keep::Locks);
  return all;
}

std::string Difference(const Picture& was, const Picture& now) {
  std::ostringstream out;
  if (was.open != now.open) out << (now.open ? "a drawing is open that was not" : "the drawing is no longer open");
  const size_t n = std::min(was.rows.size(), now.rows.size());
  for (size_t k = 0; k < n && out.str().empty(); ++k) {
    if (was.rows[k] == now.rows[k]) continue;
    out << "live row " << k << ": was element " << was.rows[k].index << " " << Describe(was.rows[k].element);
    if (was.rows[k].text != now.rows[k].text) out << " text \"" << was.rows[k].text << "\"";
    out << "; now element " << now.rows[k].index << " " << Describe(now.rows[k].element);
    if (was.rows[k].text != now.rows[k].text) out << " text \"" << now.rows[k].text << "\"";
    if (was.rows[k].table != now.rows[k].table) out << " (its table differs)";
  }
  if (out.str().empty() && was.rows.size() != now.rows.size()) {
    out << was.rows.size() << " live rows were, " << now.rows.size() << " are";
    const auto& longer = was.rows.size() > now.rows.size() ? was.rows : now.rows;
    out << "; the first " << (was.rows.size() > now.rows.size() ? "lost" : "added") << ": element "
        << longer[n].index << " " << Describe(longer[n].element);
  }
  if (out.str().empty() && was.cells != now.cells) {
    for (size_t k = 0; k < was.cells.size() && k < now.cells.size(); ++k)
      if (!(was.cells[k] == now.cells[k])) {
        const size_t per = static_cast<size_t>(block::kRows) * block::kColumns;
        out << "block cell level " << k / per << " row " << (k % per) / block::kColumns << " column "
            << k % block::kColumns << ": part " << was.cells[k].Part << " (codes " << int(was.cells[k].OrientationCode)
            << ", " << int(was.cells[k].OffsetCode) << ") was, " << now.cells[k].Part << " (codes "
            << int(now.cells[k].OrientationCode) << ", " << int(now.cells[k].OffsetCode) << ") is";
        break;
      }
  }
  if (out.str().empty() && was.blockText != now.blockText) out << "the block text differs";
  return out.str();
}

// ------------------------------------------------------------ invariants

std::string BrokenInvariant() {
  std::ostringstream out;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return {};
  for (int s = 1; s <= 4; ++s) {
    const int count = st.ElementCount[static_cast<size_t>(s)];
    if (count < 0 || count > st.MaxFreeData + 1) {
      out << "surface " << s << ": element count " << count << " outside 0 .. " << st.MaxFreeData + 1;
      return out.str();
    }
    const int highest = freedata::GroupTable.HighestGroupNumber[static_cast<size_t>(s)];
    if (highest < 0 || highest > freeedit::kHighestGroup) {
      out << "surface " << s << ": highest group number " << highest;
      return out.str();
    }
    const int texts = freedata::TextTable.UsedCount[static_cast<size_t>(s)];
    if (texts < 0 || texts > freedata::LastTextSlot) {
      out << "surface " << s << ": " << texts << " text rows in use";
      return out.str();
    }
    // A text being placed gets its row only when it is first written.
    const int placing =
        text::Editor.NewTextPending && s == sheets::Surfaces.CurrentSurface ? freeedit::Edit.EditedTextElement : -1;
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& e = st.Get(s, i);
      if (e.Deleted()) continue;
      if (e.GroupNo > 0) {
        if (e.GroupNo >= freedata::GroupLimit || freedata::GroupTable.At(e.GroupNo, s).Chain.empty()) {
          out << "surface " << s << " element " << i << " (" << Describe(e) << ") is of group " << e.GroupNo
              << ", which does not exist";
          return out.str();
        }
      }
      if (e.Kind == 51 && i != placing) {
        if (e.Param1 < 1 || e.Param1 > freedata::LastTextSlot || !freedata::TextTable.Used(e.Param1, s)) {
          out << "surface " << s << " element " << i << " (" << Describe(e) << ") names text row " << e.Param1
              << ", which is not in use";
          return out.str();
        }
      }
      if (IsTable(e) && e.Param2 != tables::kNoTable) {
        if (!tables::TableModel.Valid(e.Param2)) {
          out << "surface " << s << " element " << i << " names table " << e.Param2 << ", which does not exist";
          return out.str();
        }
        const tables::Table& t = tables::TableModel.At(e.Param2);
        const size_t columns = t.ColumnCount, rows = t.RowCount;
        if (t.ColumnEdges.size() < columns + 1 || t.RowEdges.size() < rows + 1) {
          out << "table " << e.Param2 << " has fewer edges than columns and rows";
          return out.str();
        }
        for (size_t k = 1; k <= columns; ++k)
          if (t.ColumnEdges[k] < t.ColumnEdges[k - 1]) out << "table " << e.Param2 << ": column edge " << k << " falls";
        for (size_t k = 1; k <= rows; ++k)
          if (t.RowEdges[k] < t.RowEdges[k - 1]) out << "table " << e.Param2 << ": row edge " << k << " falls";
        if (!out.str().empty()) return out.str();
        if (e.Param1 != static_cast<int>(rows) * 100000 + static_cast<int>(columns)) {
          out << "surface " << s << " element " << i << ": table " << e.Param2 << " has " << rows << " rows and "
              << columns << " columns, its element says " << e.Param1;
          return out.str();
        }
        if (e.X2 != e.X1 + t.ColumnEdges[columns] || e.Y2 != e.Y1 + t.RowEdges[rows]) {
          out << "surface " << s << " element " << i << " (" << Describe(e) << "): table " << e.Param2
              << "'s right and bottom edges are at " << e.X1 + t.ColumnEdges[columns] << ","
              << e.Y1 + t.RowEdges[rows] << " by its column and row edges";
          return out.str();
        }
      }
    }
    // Every group's chain starts with its own number and names groups
    // that exist; the lock command's marks ("000", one for each lock) end it.
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      const std::string& chain = freedata::GroupTable.At(g, s).Chain;
      if (chain.empty()) continue;
      if (chain.size() % 3 != 0 || std::atoi(chain.substr(0, 3).c_str()) != g) {
        out << "surface " << s << " group " << g << " has the chain \"" << chain << "\"";
        return out.str();
      }
      size_t end = chain.size();
      while (end > 3 && chain.compare(end - 3, 3, "000") == 0) end -= 3;
      for (size_t k = 3; k + 3 <= end; k += 3) {
        const int outer = std::atoi(chain.substr(k, 3).c_str());
        if (outer < 1 || outer >= freedata::GroupLimit || freedata::GroupTable.At(outer, s).Chain.empty()) {
          out << "surface " << s << " group " << g << " lies in group " << outer << ", which does not exist";
          return out.str();
        }
      }
    }
  }
  // The history: records 1 .. UndoTop - 1 to undo, up to RedoLimit - 1 to redo.
  const undo::History& h = undo::UndoStore;
  if (h.UndoTop < 1 || h.UndoTop > h.RedoLimit || h.RedoLimit > h.Capacity() + 1) {
    out << "undo history: UndoTop " << h.UndoTop << ", RedoLimit " << h.RedoLimit << ", capacity " << h.Capacity();
    return out.str();
  }
  for (int k = 1; k < h.RedoLimit; ++k) {
    const undo::UndoRecord& r = h.records[static_cast<size_t>(k)];
    if (r.Surface < 1 || r.Surface > 4 || r.Op == 0 || r.GroupId > h.UndoGroupId ||
        (k > 1 && r.GroupId < h.records[static_cast<size_t>(k - 1)].GroupId)) {
      out << "undo record " << k << " of " << h.RedoLimit - 1 << ": op " << int(r.Op) << ", surface " << int(r.Surface)
          << ", group " << r.GroupId << " (next group " << h.UndoGroupId << ")";
      return out.str();
    }
  }
  return {};
}

std::string EditorWithoutKeyboard() {
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return {};
  std::vector<std::pair<int, QWidget*>> shown;
  for (int s = 1; s <= 4; ++s) {
    sheets::TActForm* w = sheets::SheetForm(s);
    if (!w || !w->isVisible()) continue;
    for (QWidget* e : {static_cast<QWidget*>(w->Edit1), static_cast<QWidget*>(w->Memo1),
                       static_cast<QWidget*>(w->EditRename)}) {
      if (!e || !e->isVisible() || !e->isEnabled()) continue;
      if (auto* line = qobject_cast<QLineEdit*>(e); line && line->isReadOnly()) continue;
      if (auto* memo = qobject_cast<QPlainTextEdit*>(e); memo && memo->isReadOnly()) continue;
      shown.push_back({s, e});
    }
  }
  if (shown.empty()) return {};
  QWidget* focus = QApplication::focusWidget();
  for (const auto& [s, e] : shown)
    if (focus && (focus == e || e->isAncestorOf(focus))) return {};
  // The user turned to another drawing: its window has the keyboard.
  QWidget* active = QApplication::activeWindow();
  bool editorThere = false;
  for (const auto& [s, e] : shown) editorThere = editorThere || e->window() == active;
  if (qobject_cast<sheets::TActForm*>(active) && !editorThere) return {};
  std::ostringstream out;
  out << "window " << shown.front().first << "'s " << shown.front().second->objectName().toStdString()
      << " is shown with its caret; the keyboard is at "
      << (focus ? focus->objectName().toStdString() + " of " + focus->window()->objectName().toStdString()
                : std::string("no widget"))
      << ", the active window " << (active ? active->objectName().toStdString() : std::string("none"));
  return out.str();
}

// ------------------------------------------------- what the program holds

std::vector<Seen> SeenRunning() {
  std::vector<Seen> seen;
  const int current = sheets::Surfaces.CurrentSurface;
  const freeinput::FreeModeState& f = freeinput::Free;
  const freeinput::InputState& in = freeinput::Input;
  auto add = [&](bool on, const char* name, int window, bool mode = false) {
    if (on) seen.push_back({name, window, mode});
  };
  add(f.InputStep > 0, "figure", current);
  add(in.WindowSelectStage == 1 || f.SelectionState == 1, "window-select", current);
  add(f.SelectionState == 3, "selection-move", f.MoveVector.SourceSurface);
  add(f.ElementDrag, "element-drag", f.MoveVector.SourceSurface);
  add(in.GroupMovePending != 0, "group-move", f.MoveVector.SourceSurface);
  add(app::Commands.CopyMode || app::Commands.RepeatCopyMode, "copy-mode", current);
  add(f.PartPlacementPending || f.PartPlacementDrag, "part-placement", current);
  add(f.PasteDrag, "paste-drop", current);
  add(in.ClipAreaMode || in.BitmapAreaMode, "area-corners", current);
  add(in.PendingFigureBuffer != 0, "figure-library-pick", in.PendingFigureSurface);
  // The cell editor belongs to the table edit, a mode left by its own way.
  add(tables::CellEditRunning(), "cell-editor", tables::EditingSurface, tables::Tables.TableMode == 4);
  add(block::BlockMode.BlockTextMode, "block-text", current);
  add(block::BlockMode.PanMode, "pan", current);
  add(app::Commands.OriginMoveMode != 0, "origin-move", current);
  for (int s = 1; s <= 4; ++s) {
    sheets::TActForm* w = sheets::SheetForm(s);
    add(w && w->Edit1 && w->Edit1->isVisible(), "line-editor", s);
    add(w && w->Memo1 && w->Memo1->isVisible() && !tables::CellEditRunning(), "memo-editor", s);
    add(w && w->EditRename && w->EditRename->isVisible(), "sheet-rename", s);
    add(sheets::Doc(s).PartMaking, "part-making", s, true);
  }
  add(tables::Tables.TableMode == 4, "table-edit", tables::EditingSurface, true);
  add(tables::Tables.TableMode == 3, "table-placement", current);
  add(app::Commands.PrintRangeEdit != 0, "print-range", current, true);
  add(freeedit::Edit.ImageClipMode != 0, "image-clip", current, true);
  return seen;
}

// ----------------------------------------------------- after every step

Failure Session::Impl::EveryStep(const Step& st, int undoTopBefore) {
  if (std::string w = TakeWarning(); !w.empty()) return {"qt-warning", w};
  if (std::string b = BrokenInvariant(); !b.empty()) return {"invariant", b};
  if (std::string e = EditorWithoutKeyboard(); !e.empty()) return {"focus", e};
  // The run of undoable steps ends where the drawing changed without an
  // undo record, or where the history went back.
  const int top = undo::UndoStore.UndoTop;
  if (st.verb != "undo-check" && st.verb != "save-check") {
    Pictures now = TakePictures();
    if (top < undoTopBefore || top < runTop || (top == undoTopBefore && now != lastPictures)) {
      runStart = now;
      runTop = top;
    }
    lastPictures = std::move(now);
  }
  return {};
}

// ------------------------------------------------------------ rest point

Failure Session::Impl::Rest() {
  // The sheet window the Escapes reach (none while the keyboard is in the
  // main window, after its menus and tool bars).
  int keyed = 0;
  if (QWidget* to = KeyboardTarget())
    for (int s = 1; s <= 4; ++s)
      if (ShownSheet(s) && to->window() == ShownSheet(s)) keyed = s;
  Key("Escape");
  Key("Escape");
  PickTool("IndicateButton");
  Settle();
  // What waits in another sheet window than the one with the keyboard (a
  // placed part's detail panel left open there when the user turned away)
  // is left as the user leaves it: turned to, and Escape there.
  for (const std::string& running : keeper::Running()) {
    const int w = std::atoi(running.substr(running.find('@') + 1).c_str());
    const std::string name = running.substr(0, running.find('@'));
    if (name != "detail-panel" || w == keyed || !ShownSheet(w)) continue;
    Activate(ShownSheet(w));
    Key("Escape");
    Settle();
  }
  // A mode (a table edit with its cell editor, part making, the print
  // range, an image clip) is left by its own way out, not by a rest.
  const std::vector<Seen> seen = SeenRunning();
  auto mode = [&](const std::string& running) {
    const std::string name = running.substr(0, running.find('@'));
    for (const Seen& r : seen)
      if (r.mode && r.name == name) return true;
    // The part picked in the parts box is put down by the choice of a
    // tool, which a table edit keeps from the user (the tool windows wait
    // disabled): it waits for the edit's end with them.
    return name == "table-edit" || name == "part-making" || name == "print-range" || name == "image-clip" ||
           (name == "cell-editor" && tables::Tables.TableMode == 4) ||
           (name == "part-pick" && tables::Tables.TableMode == 4);
  };
  if (!keeper::AtRest()) {
    std::string names;
    for (const std::string& n : keeper::Running())
      if (!mode(n)) names += (names.empty() ? "" : ", ") + n;
    if (!names.empty()) return {"rest-keeper", "the keeper says still running: " + names};
  }
  // What Escape, Escape and the select tool leave running that the keeper
  // does not know.
  std::string left;
  for (const Seen& r : seen)
    if (!r.mode) left += (left.empty() ? "" : ", ") + r.Text();
  if (!left.empty()) return {"rest-running", "running after Escape, Escape and the select tool, unknown to the keeper: " + left};
  for (int s = 1; s <= 4; ++s) {
    sheets::TActForm* w = ShownSheet(s);
    if (!w) continue;
    if (std::string d = DiffersFromAFreshRepaint(s, w); !d.empty())
      return {"rest-screen", "window " + std::to_string(s) + " differs from a fresh repaint: " + d};
  }
  return {};
}

// What the screen of a sheet window shows of its drawing against what a full
// repaint of the drawing shows. The paper outline is left out: a full repaint draws it
// over the elements, while an element drawn on its own lies over it until
// the next repaint (the drawing order, not a mark left behind).
std::string Session::Impl::DiffersFromAFreshRepaint(int s, sheets::TActForm* w) {
  Settle();
  const QImage shown = screentest::Shown(w);
  app::RepaintSurface(s);
  w->update();
  const QImage fresh = screentest::Shown(w);
  const freedata::FreeDataElement& paper = freedata::FreeDataStore.Get(s, 0);
  const sheets::SheetView& v = sheets::View(s);
  const int z = std::max(1, v.ZoomDivisor);
  const int L = (paper.X1 - v.OriginX) / z, T = (paper.Y1 - v.OriginY) / z;
  const int R = (paper.X2 + 1 - v.OriginX) / z, B = (paper.Y2 + 1 - v.OriginY) / z;
  const uint32_t c = static_cast<uint32_t>(app::Live.PaperFrameColor);
  const QRgb outline = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  auto onOutline = [&](int x, int y) {
    const bool column = std::abs(x - L) <= 1 || std::abs(x - R) <= 1;
    const bool row = std::abs(y - T) <= 1 || std::abs(y - B) <= 1;
    return (column && y >= T - 1 && y <= B + 1) || (row && x >= L - 1 && x <= R + 1);
  };
  // The sheet where the window shows its drawing: not the panels, bars and
  // status line over and around it (their own timers change them).
  const QRegion sheet = screentest::OwnArea(w) & QRegion(w->SheetArea());
  int count = 0;
  QPoint first;
  QRgb was = 0, now = 0;
  for (int y = 0; y < fresh.height(); ++y)
    for (int x = 0; x < fresh.width(); ++x) {
      if (!sheet.contains(QPoint(x, y))) continue;
      const QRgb a = shown.valid(x, y) ? shown.pixel(x, y) & 0xFFFFFFu : 0xFF000000u;
      const QRgb b = fresh.pixel(x, y) & 0xFFFFFFu;
      if (a == b || ((b == (outline & 0xFFFFFFu)) && onOutline(x, y))) continue;
      if (count++ == 0) first = {x, y}, was = a, now = b;
    }
  if (count == 0) return {};
  static int saved = 0;
  if (qEnvironmentVariableIsSet("KORVAL2_SAVE_DIFFS")) {
    shown.save(QStringLiteral("/tmp/sequence_%1_shown.png").arg(saved));
    fresh.save(QStringLiteral("/tmp/sequence_%1_fresh.png").arg(saved++));
  }
  std::ostringstream out;
  out << count << " pixels differ, first at (" << first.x() << "," << first.y() << "): shown #" << std::hex << was
      << ", repainted #" << now;
  return out.str();
}

// ---------------------------------------------------------- undo, redo

Failure Session::Impl::UndoCheck() {
  if (Failure f = Rest(); f.Failed()) return f;
  const Pictures before = TakePictures();
  const int top = undo::UndoStore.UndoTop;
  auto restart = [&] {
    runStart = lastPictures = TakePictures();
    runTop = undo::UndoStore.UndoTop;
  };
  // A mode (a table edit, part making) keeps its own history: the run is
  // taken again once the mode is left.
  bool mode = false;
  for (const Seen& r : SeenRunning()) mode = mode || r.mode;
  if (top <= runTop || before == runStart || mode) {
    restart();
    return {};
  }
  int steps = 0;
  while (undo::UndoStore.UndoTop > runTop && steps < 500) {
    const int at = undo::UndoStore.UndoTop;
    Key("Ctrl+Z");
    ++steps;
    if (undo::UndoStore.UndoTop >= at)
      return {"undo", "an undo at record " + std::to_string(at) + " did nothing (the run started at " +
                          std::to_string(runTop) + ")"};
  }
  if (undo::UndoStore.UndoTop != runTop)
    return {"undo", std::to_string(steps) + " undo steps went to record " + std::to_string(undo::UndoStore.UndoTop) +
                        ", past the run's start at " + std::to_string(runTop)};
  // The turn of a lightning arrester carries the earth electrode in the
  // cell beside it along, and its undo gives back the arrester's cell
  // alone: the electrode stays where it was carried. Block cells holding
  // an earth electrode are left out of what undo and redo must give back.
  auto withoutElectrodes = [](Pictures p) {
    for (Picture& one : p)
      for (block::BlockCell& cell : one.cells)
        if (cell.Part == 173 || cell.Part == 174 || cell.Part == 851 || cell.Part == 852) cell = {};
    return p;
  };
  const Pictures start = withoutElectrodes(runStart), was = withoutElectrodes(before);
  const Pictures undone = withoutElectrodes(TakePictures());
  for (int s = 1; s <= 4; ++s)
    if (undone[static_cast<size_t>(s)] != start[static_cast<size_t>(s)])
      return {"undo", "surface " + std::to_string(s) + " after " + std::to_string(steps) + " undo steps: " +
                          Difference(start[static_cast<size_t>(s)], undone[static_cast<size_t>(s)])};
  for (int k = 0; k < steps; ++k) Key("Ctrl+Shift+Z");
  if (undo::UndoStore.UndoTop != top)
    return {"redo", std::to_string(steps) + " redo steps went to record " + std::to_string(undo::UndoStore.UndoTop) +
                        ", not " + std::to_string(top)};
  const Pictures redone = withoutElectrodes(TakePictures());
  for (int s = 1; s <= 4; ++s)
    if (redone[static_cast<size_t>(s)] != was[static_cast<size_t>(s)])
      return {"redo", "surface " + std::to_string(s) + " after " + std::to_string(steps) + " redo steps: " +
                          Difference(was[static_cast<size_t>(s)], redone[static_cast<size_t>(s)])};
  restart();
  return {};
}

// ------------------------------------------------------ save and reopen

Failure Session::Impl::SaveCheck() {
  if (Failure f = Rest(); f.Failed()) return f;
  // A mode (a table edit) keeps the main window and its commands from the user.
  for (const Seen& r : SeenRunning())
    if (r.mode) return {};
  int s = sheets::Surfaces.CurrentSurface;
  auto usable = [](int k) { return ShownSheet(k) && !sheets::Doc(k).PartMaking; };
  for (int k = 1; k <= 4 && !usable(s); ++k) s = k;
  if (!usable(s)) return {};
  sheets::TActForm* w = ShownSheet(s);
  Activate(w);
  sheets::Surfaces.CurrentSurface = s;
  Picture was = TakePicture(s, Keep::Nothing);
  // The file's reader drops an element whose first point lies far left of
  // or above the sheet (an arc excepted): the lines of an angled series of
  // auxiliary lines run out there with no bound, and are not read back.
  std::erase_if(was.rows, [](const Row& r) {
    return r.element.Kind != 15 && (r.element.X1 < -100000 || r.element.Y1 < -100000);
  });
  // Every reader puts the ends of a horizontal or vertical line in order
  // (left to right, top to bottom); an end dragged past the other leaves
  // them the other way round in the drawing, the line itself the same.
  for (Row& r : was.rows) {
    freedata::FreeDataElement& e = r.element;
    if (e.Kind != 1) continue;
    if (e.Y1 == e.Y2 && e.X1 > e.X2) std::swap(e.X1, e.X2);
    if (e.X1 == e.X2 && e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
  }
  const int tab = sheets::Doc(s).SheetTabIndex;
  const std::vector<std::string> names = sheets::Doc(s).SheetTabs;
  OpenMenu(1, "ASaveItem", "");
  const QString path = scratch + QStringLiteral("/drawing%1.kv2").arg(saved);
  if (!QFile::exists(path)) return {"save", "Save As wrote no file"};
  if (sheets::Doc(s).Modified) return {"save", "the drawing is still marked changed after Save As"};
  w->close();
  Settle();
  if (sheets::Doc(s).FileOpen) return {"save", "the saved drawing does not close"};
  openChoice = path;
  OpenMenu(1, "OpenItem", "");
  openChoice.clear();
  int k = 0;
  for (int j = 1; j <= 4 && !k; ++j)
    if (sheets::Doc(j).FileOpen && QString::fromStdString(sheets::Doc(j).FileName) == path) k = j;
  if (!k) return {"save", "the saved drawing does not open again"};
  if (sheets::Doc(k).SheetTabs != names) return {"save", "the sheets' names differ after reopening"};
  if (sheets::Doc(k).SheetTabIndex != tab) {
    Failure ignored;
    Perform(Step{"tab", {std::to_string(k), std::to_string(tab)}}, ignored);
  }
  const Picture now = TakePicture(k, Keep::Nothing);
  runStart = lastPictures = TakePictures();
  runTop = undo::UndoStore.UndoTop;
  if (now != was) return {"save", "sheet " + std::to_string(tab + 1) + " read back: " + Difference(was, now)};
  return {};
}

// ----------------------------------------------------------- metamorphic

namespace {

// Live elements of a surface from row `from` on.
std::vector<freedata::FreeDataElement> LiveFrom(int s, int from) {
  std::vector<freedata::FreeDataElement> out;
  for (int i = std::max(from, 1); i < Count(s); ++i)
    if (!freedata::FreeDataStore.Get(s, i).Deleted()) out.push_back(freedata::FreeDataStore.Get(s, i));
  return out;
}

}  // namespace

// two-clicks <surface> <tool> <x1> <y1> <x2> <y2> <step...>: the figure a
// tool stores from two clicks, drawn again with the step between them,
// keeps its two points (or the step ended it and nothing was stored).
Failure Session::Impl::TwoClicks(const Step& st) {
  if (st.args.size() < 7) return {};
  if (Failure f = Rest(); f.Failed()) return f;
  const int s = std::atoi(st.args[0].c_str());
  sheets::TActForm* w = ShownSheet(s);
  if (!w) return {};
  const QPoint p1(std::atoi(st.args[2].c_str()), std::atoi(st.args[3].c_str()));
  const QPoint p2(std::atoi(st.args[4].c_str()), std::atoi(st.args[5].c_str()));
  const Step between{st.args[6], std::vector<std::string>(st.args.begin() + 7, st.args.end())};
  auto draw = [&](const Step* middle) -> std::vector<freedata::FreeDataElement> {
    const int from = Count(s);
    if (!PickTool(st.args[1])) return {};
    Click(w, Qt::LeftButton, p1);
    MoveTo(w, (p1 + p2) / 2);
    if (middle) {
      Failure ignored;
      Perform(*middle, ignored);
    }
    if (!ShownSheet(s)) return {};
    Click(w, Qt::LeftButton, p2);
    return LiveFrom(s, from);
  };
  const std::vector<freedata::FreeDataElement> plain = draw(nullptr);
  if (plain.size() != 1) return Rest();
  Key("Ctrl+Z");
  if (Failure f = Rest(); f.Failed()) return f;
  const std::vector<freedata::FreeDataElement> interrupted = draw(&between);
  if (!interrupted.empty()) {
    const freedata::FreeDataElement& a = plain.front();
    const freedata::FreeDataElement& b = interrupted.front();
    if (interrupted.size() != 1 || a.Kind != b.Kind || a.X1 != b.X1 || a.Y1 != b.Y1 || a.X2 != b.X2 || a.Y2 != b.Y2)
      return {"two-clicks", "drawn by the two clicks: " + Describe(a) + "; with \"" + between.Line() +
                                "\" between them: " + Describe(b) +
                                (interrupted.size() != 1 ? " and " + std::to_string(interrupted.size() - 1) + " more" : "")};
  }
  return Rest();
}

// copy-paste <surface> <x> <y>: everything selected, copied and pasted in
// the same window keeps its size.
Failure Session::Impl::CopyPaste(const Step& st) {
  if (st.args.size() < 3) return {};
  if (Failure f = Rest(); f.Failed()) return f;
  const int s = std::atoi(st.args[0].c_str());
  sheets::TActForm* w = ShownSheet(s);
  if (!w) return {};
  const QPoint at(std::atoi(st.args[1].c_str()), std::atoi(st.args[2].c_str()));
  using Size = std::tuple<int, int, int>;
  // A box turned by its placement (kinds 63, 105) is counted as the plain
  // box it draws: a paste of a group with characters turns what it drops by
  // the snap's angle, 0 off a line, and a box at 0 degrees is a plain box.
  auto size = [](const freedata::FreeDataElement& e) {
    const int kind = e.Kind == 63 ? 3 : e.Kind == 105 ? 103 : e.Kind;
    return Size{kind, std::abs(e.X2 - e.X1), std::abs(e.Y2 - e.Y1)};
  };
  static const std::set<int> boxes{1, 2, 3, 4, 20, 63, 103, 104, 105};
  Activate(w);
  Key("Ctrl+T");
  std::multiset<Size> copied;
  int selected = 0;
  // A drop leaves out a part's white masks (white fills) unless it lands on
  // a snap point: they are not counted.
  auto mask = [](const freedata::FreeDataElement& e) { return (e.Kind == 103 || e.Kind == 105) && e.Color == 0xFFFFFF; };
  for (const freedata::FreeDataElement& e : LiveFrom(s, 1)) {
    if (e.State != 1 && e.State != 2) continue;
    ++selected;
    if (boxes.count(e.Kind) && !mask(e)) copied.insert(size(e));
  }
  if (selected == 0) return Rest();
  Key("Ctrl+C");
  Key("Ctrl+V");
  const int from = Count(s);
  Click(w, Qt::LeftButton, at);
  const std::vector<freedata::FreeDataElement> pasted = LiveFrom(s, from);
  std::multiset<Size> sizes;
  for (const freedata::FreeDataElement& e : pasted)
    if (boxes.count(e.Kind) && !mask(e)) sizes.insert(size(e));
  if (!pasted.empty() && sizes != copied) {
    std::ostringstream out;
    out << selected << " elements copied, " << pasted.size() << " pasted; sizes copied:";
    for (const Size& z : copied) out << " " << std::get<0>(z) << ":" << std::get<1>(z) << "x" << std::get<2>(z);
    out << "; pasted:";
    for (const Size& z : sizes) out << " " << std::get<0>(z) << ":" << std::get<1>(z) << "x" << std::get<2>(z);
    return {"copy-paste", out.str()};
  }
  return Rest();
}

}  // namespace seq
