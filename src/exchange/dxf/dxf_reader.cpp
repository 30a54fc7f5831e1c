#include "exchange/dxf/dxf_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "exchange/dxf/dxf_reader_internal.h"
#include "exchange/dxf/text_code.h"
#include "exchange/import_state.h"
#include "model/surface_state.h"
#include "model/text_table.h"
#include "platform/sjis.h"

namespace dxf {
namespace detail {
namespace {

DxfMapping g_mapping;

constexpr size_t kLongestLine = 64 * 1024;

std::string_view Trim(std::string_view s) {
  s = LeftTrim(s);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool SameNoCase(char a, char b) {
  if (IsAsciiLetter(a) && IsAsciiLetter(b)) return (a | 0x20) == (b | 0x20);
  return a == b;
}

}  // namespace

std::string_view LeftTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

size_t FindAt(std::string_view text, std::string_view what, size_t start) {
  if (what.empty()) return std::string_view::npos;
  for (size_t i = 0; i < text.size(); i += sjis::CharLength(text, i)) {
    if (i < start) continue;
    if (text.compare(i, what.size(), what) == 0) return i;
  }
  return std::string_view::npos;
}

void ReplaceAllNoCase(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty() || text.size() < from.size()) return;
  std::string out;
  bool changed = false;
  for (size_t i = 0; i < text.size();) {
    bool hit = i + from.size() <= text.size();
    for (size_t k = 0; hit && k < from.size(); ++k) hit = SameNoCase(text[i + k], from[k]);
    if (hit) {
      out += to;
      i += from.size();
      changed = true;
      continue;
    }
    const size_t n = sjis::CharLength(text, i);
    out.append(text, i, n);
    i += n;
  }
  if (changed) text = std::move(out);
}

double ExtentsMaxY(double minY, double y1) {
  // The fifth above a drawing is counted from y = 0. For a drawing that
  // lies below y = -1 the factor would lower its top below its own: the top
  // would land above the sheet, a short drawing upside down below it. There
  // the fifth is counted from the drawing's own bottom.
  if (y1 + 1 < 0) return minY + (y1 + 1 - minY) * 1.2;
  return (y1 + 1) * 1.2;
}

bool ExtentsMapping(double x0, double y0, double y1, DxfMapping& out) {
  DxfMapping d;
  d.MinX = x0 - 1;
  d.MinY = y0 - 1;
  d.MaxY = ExtentsMaxY(d.MinY, y1);
  const double scale = kSheetHeight / (d.MaxY - d.MinY);
  if (!(d.MaxY - d.MinY > 0) || !std::isfinite(scale)) return false;
  d.Scale = scale;
  d.XOffset = 0;
  out = d;
  return true;
}

Reader::Reader(std::string_view b, int surface, int mode, const DxfReadOptions& o)
    : bytes(b), s(surface), stateMode(mode), state(exchange::StateOfMode(mode)), options(o), m(g_mapping),
      st(freedata::FreeDataStore) {
  trimmedLayers.assign(256, std::string());
}

bool Reader::Next() {
  auto line = [&](std::string_view& out) {
    if (pos >= bytes.size()) return false;
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    if (end - pos > kLongestLine) throw ReadError("line too long");
    out = bytes.substr(pos, end - pos);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    pos = end + 1;
    return true;
  };
  std::string_view c;
  if (atEnd || !line(c) || !line(value)) {
    atEnd = true;
    code = -1;
    value = {};
    return false;
  }
  c = Trim(c);
  const auto r = std::from_chars(c.data(), c.data() + c.size(), code);
  if (r.ec != std::errc() || r.ptr != c.data() + c.size()) throw ReadError("group code");
  return true;
}

double Reader::Real() const {
  std::string_view t = Trim(value);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
    throw ReadError("number");
  return v;
}

int Reader::Int() const {
  std::string_view t = Trim(value);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) throw ReadError("integer");
  return v;
}

std::string Reader::ShownLayerName(std::string_view name) const {
  std::string out(name);
  // Plain ASCII names, most of them, stay as they are without a copy's work.
  if (std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\\'; }))
    return out;
  FinishText(out);
  DecodeUnicodeEscapes(out);
  return out;
}

void Reader::AddLayerName(const std::string& name) {
  if (nextLayerName > 239) nextLayerName = 239;
  const std::string shown = ShownLayerName(name);
  sheets::Doc(s).LayerName[nextLayerName] = shown;
  trimmedLayers[static_cast<size_t>(nextLayerName)] = std::string(LeftTrim(shown));
  ++nextLayerName;
}

uint8_t Reader::LayerIndex(std::string_view name) {
  // Compared as the table's names are kept: converted alike.
  const std::string shown = ShownLayerName(name);
  const std::string_view n = LeftTrim(shown);
  int found = 0;
  // Layer 0 is no layer of the window: the names start at 1.
  for (int k = 1; k < nextLayerName; ++k)
    if (trimmedLayers[static_cast<size_t>(k)] == n) found = k;
  if (found == 0) return 1;
  DxfKept.LastLayer = found;
  return static_cast<uint8_t>(found);
}

bool Reader::TakeAttribute(Attributes& a) {
  switch (code) {
    case 8:
      a.layer = LayerIndex(value);
      return true;
    case 62:
      a.color = DxfAciToColor(Int());
      return true;
    case 6:
      a.lineStyle = DxfLineStyle(value);
      return true;
    default:
      return false;
  }
}

void Reader::SkipEntity() {
  while (Next())
    if (code == 0) return;
}

freedata::FreeDataElement* Reader::NewRow() {
  const int n = st.ElementCount[static_cast<size_t>(s)];
  if (n >= st.MaxFreeData) {
    result.tooMany = true;
    return nullptr;
  }
  freedata::FreeDataElement& e = st.At(s, n);
  e = freedata::BlankElement();
  return &e;
}

void Reader::Commit() {
  int& n = st.ElementCount[static_cast<size_t>(s)];
  if (n < st.MaxFreeData) ++n;
}

BlockEntity* Reader::NewBlockEntity() {
  if (static_cast<int>(blockEntities.size()) >= options.entityCapacity) {
    result.blockEntitiesFull = true;
    return nullptr;
  }
  return &blockEntities.emplace_back();
}

void Reader::ReadHeaderVariable() {
  // value holds the variable's name (code 9); its values follow up to the
  // next variable or the end of the section, which stay in code and value.
  const std::string name(value);
  const bool lower = name == "$EXTMIN" || name == "$LIMMIN";
  const bool upper = name == "$EXTMAX" || name == "$LIMMAX";
  const bool dim = name == "$DIMEXE" || name == "$DIMEXO";
  bool haveX = false, haveY = false;
  double x = 0, y = 0;
  while (Next()) {
    if (code == 9 || code == 0) break;
    if ((lower || upper) && code == 10) {
      x = Real();
      haveX = true;
    }
    if ((lower || upper) && code == 20) {
      y = Real();
      haveY = true;
    }
    if (dim && code == 40) (name == "$DIMEXE" ? DxfKept.DimExe : DxfKept.DimExo) = Real();
  }
  HeaderBox& box = name.compare(0, 4, "$EXT") == 0 ? extents : limits;
  if (lower) {
    box.minSeen = haveX && haveY;
    box.x0 = x;
    box.y0 = y;
  } else if (upper) {
    box.maxSeen = haveX && haveY;
    box.x1 = x;
    box.y1 = y;
  }
  if (mappingFixed) return;
  if (lower) {
    pendingMinX = m.MinX;
    pendingMinY = m.MinY;
    minPending = true;
    if (haveX) pendingMinX = x - 1;
    if (haveY) pendingMinY = y - 1;
  }
  if (upper && haveY) {
    const double minX = minPending ? pendingMinX : m.MinX;
    const double minY = minPending ? pendingMinY : m.MinY;
    const double maxY = name == "$EXTMAX" ? ExtentsMaxY(minY, y) : y + 1;
    // An empty drawing's extents (MaxY at or below MinY, such as the
    // +-1e20 a new drawing holds) keep the scale and the minimum.
    minPending = false;
    if (maxY - minY > 0) {
      m.MinX = minX;
      m.MinY = minY;
      m.MaxY = maxY;
      m.Scale = kSheetHeight / (m.MaxY - m.MinY);
      limitsDecide = name == "$LIMMAX";
    }
  }
  // Meeting the extents' maximum ends the offset of a drawing without
  // extents, whatever the guard above kept.
  if (name == "$EXTMAX") m.XOffset = 0;
}

void Reader::ReadTables() {
  bool inLayers = false;
  while (Next()) {
    if (code == 0 && (value == "ENDSEC" || value == "EOF")) return;
    if (code == 0 && value == "ENDTAB") inLayers = false;
    else if (code == 2 && !inLayers && LeftTrim(value) == "LAYER") inLayers = true;
    else if (code == 2 && inLayers) AddLayerName(std::string(value));
  }
}

void Reader::ReadBlocks() {
  Write(true, [this] {
    int& highest = freedata::TextTable.UsedCount[static_cast<size_t>(s)];
    highest = std::max(highest, 1);
  });
  while (Next()) {
    if (code == 0 && (value == "ENDSEC" || value == "EOF")) return;
    if (code != 0 || LeftTrim(value) != "BLOCK") continue;
    BlockDef def;
    def.first = static_cast<int>(blockEntities.size());
    while (Next() && code != 0)
      if (code == 2) def.name = std::string(value);
    // value: the first entity of the block, or ENDBLK. A definition past
    // the table is passed over whole: its entities would take room from
    // the blocks that are kept.
    const bool kept = static_cast<int>(blocks.size()) < options.blockCapacity;
    while (!atEnd && !(code == 0 && value == "ENDBLK")) {
      if (code == 0 && kept) Dispatch(true);
      else Next();
    }
    if (!kept) {
      result.blockTableFull = true;
      droppedBlocks.insert(def.name);
      continue;
    }
    def.last = static_cast<int>(blockEntities.size()) - 1;
    blockByName.try_emplace(def.name, blocks.size());
    blocks.push_back(std::move(def));
  }
}

void Reader::ReadEntities() {
  if (!Next()) return;
  while (!atEnd) {
    if (code != 0) {
      Next();
      continue;
    }
    if (value == "ENDSEC" || value == "EOF") return;
    Dispatch(false);
  }
}

void Reader::Write(bool alsoNow, std::function<void()> write) {
  if (!sizing) {
    write();
    return;
  }
  if (alsoNow) {
    // A value the sizing mapping cannot hold only leaves the box without
    // it: the writing with the box's mapping decides.
    try {
      write();
    } catch (const ReadError&) {
    } catch (const std::invalid_argument&) {
    }
  }
  deferred.push_back(std::move(write));
}

void Reader::WriteDeferred(int firstIndex) {
  sizing = false;
  mappingFixed = true;
  // What the writing sets, as it was before the read; what the reading
  // found (a cut file, a full block table, missing names, an error that
  // ended it) stays.
  result.tooMany = result.blockEntitiesFull = result.textsDropped = result.groupsFull = false;
  st.ElementCount[static_cast<size_t>(s)] = firstIndex;
  blockEntities.clear();
  freeGroup = 1;
  ownGrouping = -1;
  namedAtEnd.clear();
  groupsFullShown = false;
  std::vector<std::function<void()>> writes = std::move(deferred);
  deferred.clear();
  try {
    for (const std::function<void()>& w : writes) w();
  } catch (const ReadError&) {
    result.readError = true;
  } catch (const std::invalid_argument&) {
    result.readError = true;
  }
}

bool Reader::CutShort() {
  if (atEnd) result.truncated = true;
  return atEnd;
}

void Reader::SeenArc(double cx, double cy, double rx, double ry, double a1, double a2) {
  if (!sizing) return;
  constexpr double kToRadian = std::numbers::pi / 180;
  double sweep = std::fmod(a2 - a1, 360.0);
  if (sweep <= 0) sweep += 360;
  Seen(cx + rx * std::cos(a1 * kToRadian), cy + ry * std::sin(a1 * kToRadian));
  Seen(cx + rx * std::cos(a2 * kToRadian), cy + ry * std::sin(a2 * kToRadian));
  // The quadrant points 0, 90, 180 and 270 degrees that the sweep passes.
  static constexpr double kQx[4] = {1, 0, -1, 0}, kQy[4] = {0, 1, 0, -1};
  for (int q = 0; q < 4; ++q) {
    double d = std::fmod(q * 90.0 - a1, 360.0);
    if (d < 0) d += 360;
    if (d <= sweep) Seen(cx + rx * kQx[q], cy + ry * kQy[q]);
  }
}

void Reader::SeenBulge(double px, double py, double qx, double qy, int32_t bulge) {
  if (!sizing) return;
  Seen(px, py);
  Seen(qx, qy);
  // As the sheet draws it (the polyline arms): a bulge this flat or this
  // full is a straight segment; otherwise the arc of the included angle
  // 4 atan(bulge) through P and Q, counter-clockwise from P to Q for a
  // positive bulge, from Q to P for a negative one (the file's y grows
  // upwards, as the drawing's does once turned onto the sheet).
  constexpr double kPi = std::numbers::pi;
  const double theta = 4 * std::atan(bulge / 1000.0);
  if (bulge == 0 || std::fabs(kPi / 2 - std::fabs(theta) / 2) >= 1.3962634) return;
  const double alpha = std::atan2(qy - py, qx - px);
  const double r = std::hypot(qx - px, qy - py) / 2 / std::sin(theta / 2);
  const double phi = kPi / 2 - theta / 2;
  const double cx = px + r * std::cos(phi + alpha), cy = py + r * std::sin(phi + alpha);
  constexpr double kToDegree = 180 / kPi;
  const double toP = std::atan2(py - cy, px - cx) * kToDegree, toQ = std::atan2(qy - cy, qx - cx) * kToDegree;
  if (bulge > 0) SeenArc(cx, cy, std::fabs(r), std::fabs(r), toP, toQ);
  else SeenArc(cx, cy, std::fabs(r), std::fabs(r), toQ, toP);
}

DxfMapping Reader::SizedMapping() const {
  if (drawn.Empty()) return m;
  // Limits that hold the drawing (with the unit the mapping leaves around
  // them) stand for the missing extents, as they do beside usable ones.
  if (limitsDecide && limits.Holds(drawn.minX, drawn.minY, drawn.maxX, drawn.maxY)) return m;
  // Otherwise what the entities draw is mapped as the header's extents are.
  DxfMapping d;
  return ExtentsMapping(drawn.minX, drawn.minY, drawn.maxY, d) ? d : m;
}

void Reader::SettleHeaderMapping() {
  // Limits are where the drawing is meant to lie on its paper; a drawing
  // that reaches beyond them (the default limits of a drawing made at full
  // size) would land beside the sheet or below the paper, so its extents
  // decide instead.
  if (mappingFixed || !limitsDecide || !extents.Usable() || !limits.Usable()) return;
  if (limits.Holds(extents.x0, extents.y0, extents.x1, extents.y1)) return;
  DxfMapping d;
  if (ExtentsMapping(extents.x0, extents.y0, extents.y1, d)) m = d;
  limitsDecide = false;
}

void Reader::Run(int firstIndex) {
  st.ElementCount[static_cast<size_t>(s)] = firstIndex;
  bool inSection = false;
  while (Next()) {
    while (code == 9 && !atEnd) ReadHeaderVariable();
    if (!mappingFixed && m.Scale == 1.0) {
      m.Scale = 120.0;
      m.XOffset = 20000;
    }
    if (!mappingFixed && code == 2 && minPending) {
      // Minimum values without their maximum: they stand alone.
      m.MinX = pendingMinX;
      m.MinY = pendingMinY;
      minPending = false;
    }
    const bool drawing = code == 2 && (value == "BLOCKS" || value == "ENTITIES");
    if (drawing) SettleHeaderMapping();
    if (drawing && !mappingFixed && !extents.Usable()) sizing = true;
    if (code == 2 && value == "TABLES") ReadTables();
    else if (code == 2 && value == "BLOCKS") ReadBlocks();
    else if (code == 2 && value == "ENTITIES") ReadEntities();
    if (atEnd) break;
    if (code == 0 && value == "SECTION") {
      inSection = true;
    } else if (code == 0 && value == "ENDSEC") {
      inSection = false;
    } else if (code == 0 && value == "EOF") {
      inSection = false;
      break;
    }
  }
  if (atEnd && inSection) result.truncated = true;
}

void Reader::Dispatch(bool block) {
  // value holds the entity name; every reader leaves the next one in value.
  const std::string_view name = value;
  if (name == "LINE") ReadLine(block);
  else if (name == "CIRCLE") ReadCircle(block);
  else if (name == "ELLIPSE") ReadEllipse(block);
  else if (name == "ARC") ReadArc(block);
  else if (name == "POLYLINE") ReadPolyline(block, false, false);
  else if (name == "LWPOLYLINE") ReadPolyline(block, true, false);
  else if (name == "SPLINE") ReadPolyline(block, true, true);
  else if (name == "TEXT") ReadText(block, false);
  else if (name == "MTEXT") ReadText(block, true);
  else if (name == "SOLID") ReadSolid(block);
  else if (name == "INSERT" && !block) ReadInsert();
  else if (name == "DIMENSION" && !block) ReadDimension();
  else SkipEntity();
}

namespace {

// $ACADVER and $DWGCODEPAGE of the header.
void HeaderCodes(std::string_view bytes, std::string& version, std::string& codePage) {
  size_t pos = 0;
  std::string_view prev, line;
  bool wantVersion = false, wantPage = false;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    if (line == "ENDSEC" || line == "ENTITIES") return;
    if (wantVersion && LeftTrim(prev) == "1") {
      version = std::string(Trim(line));
      wantVersion = false;
    }
    if (wantPage && LeftTrim(prev) == "3") {
      codePage = std::string(Trim(line));
      wantPage = false;
    }
    if (line == "$ACADVER") wantVersion = true;
    if (line == "$DWGCODEPAGE") wantPage = true;
    prev = line;
  }
}

}  // namespace

void Reader::FinishText(std::string& text) const {
  std::string out;
  if (textMode == TextMode::FromUtf8) {
    out = sjis::FromUtf8(text);
  } else if (textMode == TextMode::FromCodePage) {
    if (!sjis::FromCharset(text, codePage.c_str(), out)) return;
  } else {
    return;
  }
  // A text the conversion empties keeps its bytes.
  if (!out.empty()) text = std::move(out);
}

}  // namespace detail

const DxfMapping& LastDxfMapping() { return detail::g_mapping; }

int32_t DxfAciToColor(int aci) {
  static constexpr int32_t kTable[16] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000,
                                         0xFF00FF, 0x000000, 0x000000, 0x000000, 0x000080, 0x008080,
                                         0x008000, 0x808040, 0x800000, 0x800080};
  return aci >= 0 && aci <= 15 ? kTable[aci] : 0;
}

int DxfLineStyle(std::string_view n) {
  for (std::string_view d : {"DASHED", "DASHED2", "DASHEDX2", "HIDDEN", "HIDDEN2", "HIDDENX2"})
    if (n == d) return 1;
  for (std::string_view d : {"DOT", "DOT2", "DOTX2", "BORDER", "BORDER2", "BORDERX2"})
    if (n == d) return 2;
  for (std::string_view d : {"DASHDOT", "DASHDOT2", "DASHDOTX2", "CENTER", "CENTER2", "CENTERX2"})
    if (n == d) return 3;
  for (std::string_view d : {"DIVIDE", "PHANTOM", "PHANTOM2", "PHANTOMX2"})
    if (n == d) return 4;
  return 0;
}

DxfReadResult DxfReadBuffer(std::string_view bytes, int surface, int firstIndex, int stateMode,
                            const DxfReadOptions& options) {
  using namespace detail;
  exchange::Import.DxfTooManyFlag = 0;
  g_mapping = DxfMapping();
  freedata::Store& st = freedata::FreeDataStore;
  if (!sheets::ValidSurface(surface) || !st.Allocated() || firstIndex < 1 || firstIndex > st.MaxFreeData) {
    DxfReadResult r;
    r.readError = true;
    return r;
  }
  // Writers that save UTF-8 with a byte-order mark put it before the first
  // group code.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Which code the texts are in.
  TextMode textMode = TextMode::AsIs;
  std::string codePage;
  int textCode = kCodeUtf8;
  if (options.utf8) {
    textMode = TextMode::FromUtf8;
  } else {
    textCode = DxfDetectTextCode(bytes);
    if (textCode == kCodeUtf8) {
      textMode = TextMode::FromUtf8;
    } else if (textCode == kCodeUndecided) {
      std::string version, page;
      HeaderCodes(bytes, version, page);
      if (version.size() == 6 && version.compare(0, 2, "AC") == 0 && version >= "AC1021") {
        textMode = TextMode::FromUtf8;
      } else if (!page.empty() && page != "ANSI_932") {
        std::string upper;
        for (char ch : page) upper += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        if (upper.compare(0, 5, "ANSI_") == 0) {
          textMode = TextMode::FromCodePage;
          codePage = "CP" + upper.substr(5);
        }
      }
    }
  }
  auto read = [&](Reader& r) {
    r.textMode = textMode;
    r.codePage = codePage;
    r.result.textCode = textCode;
    try {
      r.Run(firstIndex);
    } catch (const ReadError&) {
      r.result.readError = true;
    } catch (const std::invalid_argument&) {
      r.result.readError = true;
    }
  };
  // What the writing changes beyond the rows, for writing again with the box's mapping.
  const exchange::ImportState importBefore = exchange::Import;
  const int usedBefore = freedata::TextTable.UsedCount[static_cast<size_t>(surface)];
  Reader r(bytes, surface, stateMode, options);
  read(r);
  if (r.sizing) {
    // The header gave no usable extents: what the entities write is written
    // now, with the mapping that fits the box they drew.
    const DxfMapping sized = r.SizedMapping();
    const int firstEnd = st.ElementCount[static_cast<size_t>(surface)];
    exchange::Import = importBefore;
    freedata::TextTable.UsedCount[static_cast<size_t>(surface)] = usedBefore;
    g_mapping = sized;
    r.WriteDeferred(firstIndex);
    for (int i = st.ElementCount[static_cast<size_t>(surface)]; i < firstEnd; ++i)
      st.At(surface, i) = freedata::BlankElement();
  }
  if (r.result.tooMany) exchange::Import.DxfTooManyFlag = 1;
  return r.result;
}

}  // namespace dxf
