#include "free/block_mode/block_text.h"

#include "model/live_settings.h"
#include "free/sheet/block_cell.h"
#include "model/block_grid.h"
#include "model/block_state.h"
#include "block/sheet_pens.h"
#include "block/target_canvases.h"
#include "platform/message_box.h"
#include "platform/sjis.h"
#include "model/surface_state.h"
#include "model/font_codes.h"
#include "undo/undo_snapshot.h"
#include "model/undo_store.h"


#include <algorithm>

namespace block {

int32_t& CaretColor() { return app::Live.TextCaretColor; }

int CaretStepWidth(int zd) {
  zd = std::max(1, zd);
  return zd == 50 ? 5 : (BlockPitch / zd) / 5;
}

namespace {

int BoxHeight(int zd) { return (BlockPitch / std::max(1, zd)) / 3; }

void CellPixel(int s, int column, int row, int& cx, int& cy) {
  const sheets::SheetView& v = sheets::View(s);
  cx = (column - v.ScrollColumn) * v.BlockPixels - v.OriginFracX;
  cy = (row - v.ScrollRow) * v.BlockPixels - v.OriginFracY;
}

void XorBox(int s, int x, int y) {
  gdi::Canvas* c = SheetCanvas(s);
  if (!c) return;
  const int zd = std::max(1, sheets::View(s).ZoomDivisor);
  c->SetPenColor(static_cast<gdi::ColorRef>(CaretColor()) & 0xFFFFFF);
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  c->SetPenMode(gdi::PenMode::Xor);
  c->Rectangle(x, y, x + 240 / zd, y + 400 / zd);
  c->SetBrushStyle(gdi::BrushStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
}

// Canvas set-up of step 2 of typing: text colour, paper brush, font.
void PrepareTyping(int s, gdi::Canvas& c) {
  const sheets::SheetView& v = sheets::View(s);
  gdi::Font f;
  f.face = text::FontNameFromCode(sheets::Doc(s).BlockTextFontCode);
  const int points = (BlockPitch / std::max(1, v.ZoomDivisor)) / 4;
  f.height = -((points * 96 + 36) / 72);
  c.SetFont(f);
  c.SetTextColor(static_cast<gdi::ColorRef>(BlockMode.BlockTextColorInUse) & 0xFFFFFF);
  c.SetBrushColor(PaperColor());
  c.SetBrushStyle(gdi::BrushStyle::Solid);
}

// The remembered place is where the box lies, also after a zoom or scroll
// redrew it from its cell; the caret index may already have moved on (a
// Backspace steps left before it types its space).
void EraseCaretWhereItLies(int s) {
  DrawBlockTextCaret(s, false);
  Caret.CaretDrawnFromCell = false;
}

void StoreByte(int s, unsigned char ch) {
  if (!ValidCell(Caret.CaretColumn, Caret.CaretRow) || Caret.CaretIndex < 0 || Caret.CaretIndex >= kTextBytes) return;
  BlockGrid().Text(s, Caret.CaretColumn, Caret.CaretRow)[static_cast<size_t>(Caret.CaretIndex)] = static_cast<char>(ch);
  sheets::Doc(s).Modified = true;
  BlockExtent& e = UsedExtent(s);
  e.Column = std::max(e.Column, Caret.CaretColumn);
  e.Row = std::max(e.Row, Caret.CaretRow);
}

// The text of the caret's cell, or none outside the grid.
const CellText* CaretCellText(int s) {
  if (!ValidCell(Caret.CaretColumn, Caret.CaretRow) || Caret.CaretIndex < 0 || Caret.CaretIndex >= kTextBytes)
    return nullptr;
  return &BlockGrid().Text(s, Caret.CaretColumn, Caret.CaretRow);
}

// Two-byte characters never cross the end of a five-position line, so the
// bytes of a line read from its start tell lead and trail bytes apart.
bool TrailAt(const CellText& t, int index) {
  const int start = index - index % 5;
  for (int i = start; i < index;) {
    if (i + 1 < start + 5 && sjis::IsLeadByte(static_cast<unsigned char>(t[static_cast<size_t>(i)]))) {
      if (i + 1 == index) return true;
      i += 2;
    } else {
      ++i;
    }
  }
  return false;
}

bool LeadAt(const CellText& t, int index) {
  return index % 5 != 4 && sjis::IsLeadByte(static_cast<unsigned char>(t[static_cast<size_t>(index)])) &&
         !TrailAt(t, index);
}

// Writing `bytes` positions at the caret: the other half of a two-byte
// character it overwrites in part becomes a blank. True when one did (the
// cell is then drawn again from its text).
bool BlankBrokenHalves(int s, int bytes) {
  const CellText* t = CaretCellText(s);
  if (!t) return false;
  const int i = Caret.CaretIndex;
  CellText& text = BlockGrid().Text(s, Caret.CaretColumn, Caret.CaretRow);
  bool broke = false;
  if (TrailAt(*t, i)) {
    text[static_cast<size_t>(i - 1)] = ' ';
    broke = true;
  }
  const int last = i + bytes - 1;
  if (last < (i - i % 5) + 5 && LeadAt(*t, last)) {
    text[static_cast<size_t>(last + 1)] = ' ';
    broke = true;
  }
  return broke;
}

// The typing of one entry (from the first character after a caret click
// until the entry ends) is one step of the history: the grid before it and
// after it, the second file kept current as the typing goes on.
struct TypingRun {
  bool open = false;
  int surface = 0;
  int top = 0;               // UndoTop after the run's two records
  uint32_t afterGeneration = 0;
};
TypingRun Run;
int TypingDepth = 0;
constexpr undo::BlockRect kWholeGrid{0, 0, LastBlockColumn, LastBlockRow};

bool RunOnTop(int s) {
  undo::History& u = undo::UndoStore;
  if (!Run.open || Run.surface != s || u.UndoTop != Run.top || u.RedoLimit != Run.top || u.UndoTop < 2) return false;
  const undo::UndoRecord r = u.Record(u.UndoTop - 1);
  return r.Op == undo::OpSnapRegionAfter && r.Subject == Run.afterGeneration;
}

// Before a change of the text: opens the run when none is on top of the
// history. False when the history refuses (the change is not made).
bool BeginTyping(int s) {
  if (TypingDepth++ > 0) return true;
  if (RunOnTop(s)) return true;
  Run.open = false;
  if (undo::UndoStore.Capacity() == 0) return true;
  if (!undo::ReserveUndo(2)) {
    --TypingDepth;
    return false;
  }
  // A snapshot file that cannot be written has beeped; the typing goes on
  // without its step rather than lose the keys.
  if (!undo::PushSnapshot(undo::OpSnapRegionBefore, s, undo::kSnapRegionOnly, 1, &kWholeGrid)) return true;
  const uint32_t after = static_cast<uint32_t>(undo::UndoStore.SnapshotGeneration);
  if (!undo::PushSnapshot(undo::OpSnapRegionAfter, s, undo::kSnapRegionOnly, 1, &kWholeGrid)) {
    // Without its second record the first cannot be redone: take it back.
    undo::UndoStore.UndoTop -= 1;
    undo::UndoStore.RedoLimit = undo::UndoStore.UndoTop;
    undo::UndoStore.SnapshotGeneration -= 1;
    return true;
  }
  undo::EndUndoGroup();
  undo::TrimUndoHistory();
  undo::EnableUndoUi();
  Run = TypingRun{true, s, undo::UndoStore.UndoTop, after};
  return true;
}

// After the change: the run's second file holds the text as it is now.
void EndTyping(int s) {
  if (--TypingDepth > 0) return;
  TypingDepth = 0;
  if (RunOnTop(s)) undo::RewriteUndoSnapshot(static_cast<int>(Run.afterGeneration), s, undo::kSnapRegionOnly, 1, kWholeGrid);
}

struct TypingScope {
  explicit TypingScope(int surface) : s(surface), ok(BeginTyping(surface)) {}
  ~TypingScope() {
    if (ok) EndTyping(s);
  }
  int s;
  bool ok;
};

}  // namespace

void EndBlockTextRun() { Run.open = false; }

void DrawBlockTextCaret(int s, bool atNew) {
  if (!sheets::ValidSurface(s)) return;
  if (atNew) {
    XorBox(s, Caret.CaretPixelX, Caret.CaretPixelY);
    Caret.CaretDrawnX = Caret.CaretPixelX;
    Caret.CaretDrawnY = Caret.CaretPixelY;
  } else {
    XorBox(s, Caret.CaretDrawnX, Caret.CaretDrawnY);
  }
}

void FollowBlockTextCaretToCell(int s) {
  if (!sheets::ValidSurface(s)) return;
  const int zd = sheets::View(s).ZoomDivisor;
  int cx, cy;
  CellPixel(s, Caret.CaretColumn, Caret.CaretRow, cx, cy);
  Caret.CaretPixelX = Caret.CaretDrawnX = cx + (Caret.CaretIndex % 5) * CaretStepWidth(zd);
  Caret.CaretPixelY = Caret.CaretDrawnY = cy + (Caret.CaretIndex / 5) * BoxHeight(zd);
}

void RedrawBlockTextCaretFromCell(int s) {
  if (!sheets::ValidSurface(s)) return;
  DrawBlockTextCaretAtCell(s);
  Caret.CaretDrawnFromCell = true;
}

void DrawBlockTextCaretAtCell(int s) {
  if (!sheets::ValidSurface(s)) return;
  const int zd = sheets::View(s).ZoomDivisor;
  int cx, cy;
  CellPixel(s, Caret.CaretColumn, Caret.CaretRow, cx, cy);
  Caret.CaretPixelX = cx + (Caret.CaretIndex % 5) * CaretStepWidth(zd);
  Caret.CaretPixelY = cy + (Caret.CaretIndex / 5) * BoxHeight(zd);
  XorBox(s, Caret.CaretPixelX, Caret.CaretPixelY);
  Caret.CaretDrawnX = Caret.CaretPixelX;
  Caret.CaretDrawnY = Caret.CaretPixelY;
}

void PlaceBlockTextCaret(int s, int x, int y) {
  if (!sheets::ValidSurface(s)) return;
  // A click starts another entry: the typing so far is one step.
  EndBlockTextRun();
  Caret.CaretNoAdvance = false;
  const int rs = BlockMode.RegionSurface;
  if (!Caret.CaretShown && Caret.CaretDrawnFromCell && sheets::ValidSurface(rs)) {
    DrawBlockTextCaretAtCell(rs);
    DrawBlockCell(Caret.CaretColumn, Caret.CaretRow, rs, 0);
  }
  Caret.CaretDrawnFromCell = false;
  const sheets::SheetView& v = sheets::View(s);
  const int bp = std::max(1, v.BlockPixels);
  const int column = (v.OriginFracX + x) / bp + v.ScrollColumn;
  const int row = (v.OriginFracY + y) / bp + v.ScrollRow;
  // Clicks beyond the grid are ignored; the caret stays where it was.
  if (!ValidCell(column, row)) return;
  Caret.CaretColumn = Caret.AnchorColumn = column;
  Caret.CaretRow = Caret.AnchorRow = row;
  int cx, cy;
  CellPixel(s, column, row, cx, cy);
  const int w = CaretStepWidth(v.ZoomDivisor), h = std::max(1, BoxHeight(v.ZoomDivisor));
  // A click in the pixels the character boxes leave at the right or bottom
  // of a block takes the last box of that line or column.
  const int pos = std::clamp((x - cx) / std::max(1, w), 0, 4);
  const int line = std::clamp((y - cy) / h, 0, 2);
  int at = pos;
  // A click on the second half of a two-byte character takes the character.
  if (at > 0 && TrailAt(BlockGrid().Text(s, column, row), line * 5 + at)) --at;
  Caret.CaretIndex = Caret.AnchorIndex = at + line * 5;
  Caret.CaretPixelX = Caret.AnchorPixelX = cx + at * w;
  Caret.CaretPixelY = Caret.AnchorPixelY = cy + line * h;
  if (Caret.CaretShown && BlockMode.RegionSurface != s) {
    DrawBlockTextCaret(BlockMode.RegionSurface, false);
    Caret.CaretShown = 0;
  }
  if (!Caret.CaretShown) {
    BlockMode.RegionSurface = s;
    DrawBlockTextCaret(s, true);
  } else {
    DrawBlockTextCaret(s, false);
    DrawBlockTextCaret(s, true);
  }
  Caret.CaretShown = 1;
}

void TypeBlockTextChar(int s, int advance, unsigned char ch) {
  if (!sheets::ValidSurface(s)) return;
  // Control characters (Escape, Tab...) are keys, not text.
  if (ch < 0x20 || ch == 0x7F) return;
  const TypingScope typing(s);
  if (!typing.ok) return;
  if (advance == 1) EraseCaretWhereItLies(s);
  gdi::Canvas* c = SheetCanvas(s);
  const sheets::SheetView& v = sheets::View(s);
  // A byte written over half of a two-byte character takes the whole
  // character: the other half becomes a blank and the cell is drawn anew.
  if (BlankBrokenHalves(s, 1)) {
    StoreByte(s, ch);
    DrawBlockCell(Caret.CaretColumn, Caret.CaretRow, s, 2);
    c = nullptr;
  }
  if (c) {
    PrepareTyping(s, *c);
    const int x = Caret.CaretPixelX, y = Caret.CaretPixelY;
    const int mark = BlockTextMarkOf(static_cast<char>(ch));
    if (mark >= 0 && mark <= 3) {
      c->TextOut(x, y, " ");
      DrawBlockTextMark(s, x, y, mark);
    } else if (mark >= 4) {
      DrawBlockTextMark(s, x * v.ZoomDivisor + v.OriginX, y * v.ZoomDivisor + v.OriginY, mark);
    } else if (!sjis::IsLeadByte(ch)) {
      const char b = static_cast<char>(ch);
      c->TextOut(x, y, std::string_view(&b, 1));
    }
  }
  StoreByte(s, ch);
  if (advance == 1 && !Caret.CaretNoAdvance) MoveBlockTextCaret(s, 1);
}

void TypeBlockText(int s, std::string_view text) {
  if (!sheets::ValidSurface(s)) return;
  const TypingScope typing(s);
  if (!typing.ok) return;
  for (size_t i = 0; i < text.size();) {
    const size_t len = sjis::CharLength(text, i);
    if (len == 1) {
      TypeBlockTextChar(s, 1, static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    // A two-byte character takes two positions of one line.
    if (Caret.CaretIndex % 5 == 4) {
      if (Caret.CaretColumn >= LastBlockColumn) {
        plat::Beep();
        return;
      }
      TypeBlockTextChar(s, 1, ' ');
    }
    EraseCaretWhereItLies(s);
    const bool broke = BlankBrokenHalves(s, 2);
    if (gdi::Canvas* c = SheetCanvas(s); c && !broke) {
      PrepareTyping(s, *c);
      c->TextOut(Caret.CaretPixelX, Caret.CaretPixelY, text.substr(i, 2));
    }
    StoreByte(s, static_cast<unsigned char>(text[i]));
    // The trail byte takes the next position of the same line.
    ++Caret.CaretIndex;
    Caret.CaretPixelX += CaretStepWidth(sheets::View(s).ZoomDivisor);
    StoreByte(s, static_cast<unsigned char>(text[i + 1]));
    if (broke) DrawBlockCell(Caret.CaretColumn, Caret.CaretRow, s, 2);
    // Draws the caret after the character (and moves into the next cell
    // when the character ended the line).
    MoveBlockTextCaret(s, 1);
    i += 2;
  }
}

void TypeBlockTextUnicode(int s, const QString& text) {
  for (const QChar& ch : text) {
    if (ch.isHighSurrogate() || ch.isLowSurrogate() || ch.unicode() < 0x20) {
      plat::Beep();
      continue;
    }
    std::string bytes;
    if (!sjis::FromUnicode(QString(ch), bytes) || bytes.empty()) {
      plat::Beep();
      continue;
    }
    TypeBlockText(s, bytes);
  }
}

void MoveBlockTextCaret(int s, int direction) {
  if (!sheets::ValidSurface(s)) return;
  const int zd = sheets::View(s).ZoomDivisor;
  const int w = CaretStepWidth(zd), h = BoxHeight(zd);
  CaretState& k = Caret;
  auto left = [&] {
    if (k.CaretIndex % 5 == 0) {
      k.CaretIndex += 4;
      --k.CaretColumn;
    } else {
      --k.CaretIndex;
    }
    k.CaretPixelX -= w;
  };
  // The caret steps over a two-byte character as one: never onto its
  // second half.
  auto onTrail = [&] {
    const CellText* t = CaretCellText(s);
    return t && TrailAt(*t, k.CaretIndex);
  };
  auto offTrail = [&] {
    if (!onTrail()) return;
    --k.CaretIndex;
    k.CaretPixelX -= w;
  };
  const bool lineStart = k.CaretIndex % 5 == 0;
  switch (direction) {
    case 1:
      if (k.CaretColumn < LastBlockColumn) {
        // Over a two-byte character: first onto its second half.
        if (const CellText* t = CaretCellText(s); t && LeadAt(*t, k.CaretIndex)) {
          ++k.CaretIndex;
          k.CaretPixelX += w;
        }
        if (k.CaretIndex % 5 == 4) {
          k.CaretIndex -= 4;
          ++k.CaretColumn;
          k.CaretPixelX += w - (std::max(1, zd) == 50 ? 1 : 0);
          if (sheets::ValidSurface(s)) UsedExtent(s).Column = std::max(UsedExtent(s).Column, k.CaretColumn);
        } else {
          ++k.CaretIndex;
          k.CaretPixelX += w;
        }
      }
      break;
    case 2:
      if (!(lineStart && k.CaretColumn == 0)) {
        left();
        offTrail();
      }
      break;
    case 3:
      if (k.CaretRow < LastBlockRow) {
        if (k.CaretIndex >= 10) {
          k.CaretIndex -= 10;
          ++k.CaretRow;
        } else {
          k.CaretIndex += 5;
        }
        k.CaretPixelY += h;
        offTrail();
      }
      break;
    case 4:
      if (!(k.CaretIndex < 5 && k.CaretRow == 0)) {
        if (k.CaretIndex < 5) {
          k.CaretIndex += 10;
          --k.CaretRow;
        } else {
          k.CaretIndex -= 5;
        }
        k.CaretPixelY -= h;
        offTrail();
      }
      break;
    case 5:
      // Nothing was erased, so nothing is drawn either.
      if (lineStart && k.CaretColumn == 0) return;
      left();
      // Backspace erases a two-byte character whole.
      offTrail();
      k.CaretNoAdvance = true;
      TypeBlockTextChar(s, 1, ' ');
      k.CaretNoAdvance = false;
      break;
    default:
      return;
  }
  k.CaretColumn = std::clamp(k.CaretColumn, 0, LastBlockColumn);
  k.CaretRow = std::clamp(k.CaretRow, 0, LastBlockRow);
  DrawBlockTextCaret(s, true);
}

void MoveBlockTextCaretByKey(int s, int direction) {
  if (!sheets::ValidSurface(s) || direction < 1 || direction > 4) return;
  // After a zoom or scroll the caret lies at its cell, not where it was last drawn.
  EraseCaretWhereItLies(s);
  MoveBlockTextCaret(s, direction);
}

void BlockTextNewLine(int s) {
  if (!sheets::ValidSurface(s)) return;
  DrawBlockTextCaretAtCell(s);
  CaretState& k = Caret;
  const int zd = sheets::View(s).ZoomDivisor;
  if (k.AnchorIndex < 10) {
    k.CaretColumn = k.AnchorColumn;
    k.CaretRow = k.AnchorRow;
    k.CaretIndex = k.AnchorIndex + 5;
  } else {
    k.CaretColumn = k.AnchorColumn;
    k.CaretRow = k.AnchorRow + 1;
    k.CaretIndex = k.AnchorIndex - 10;
  }
  // Enter in the last line of the bottom row stays in that row.
  if (k.CaretRow > LastBlockRow) {
    k.CaretRow = LastBlockRow;
    k.CaretIndex = k.AnchorIndex;
  }
  k.AnchorColumn = k.CaretColumn;
  k.AnchorRow = k.CaretRow;
  k.AnchorIndex = k.CaretIndex;
  int cx, cy;
  CellPixel(s, k.CaretColumn, k.CaretRow, cx, cy);
  const int w = (BlockPitch / std::max(1, zd)) / 5;
  k.CaretPixelX = k.AnchorPixelX = cx + (k.CaretIndex % 5) * w;
  k.CaretPixelY = k.AnchorPixelY = cy + (k.CaretIndex / 5) * BoxHeight(zd);
  DrawBlockTextCaret(s, true);
}

void ApplyBlockTextFont(int s, int fontCode) {
  if (!sheets::ValidSurface(s)) return;
  const std::string face = text::FontNameFromCode(fontCode);
  for (int k = 1; k <= 4; ++k) {
    const sheets::SurfaceDocument& d = sheets::Doc(k);
    if (!d.FileOpen || d.FileName != sheets::Doc(s).FileName) continue;
    if (gdi::Canvas* c = SheetCanvas(k)) {
      gdi::Font f = c->GetFont();
      f.face = face;
      c->SetFont(f);
    }
  }
}

void SetBlockTextCaretColor(uint32_t rgb) { CaretColor() = static_cast<int32_t>(0xFFFFFFu - (rgb & 0xFFFFFF)); }

}  // namespace block
