// Writing a SheetData as a sheet work file or an old single-file drawing.
#include <QFile>

#include <zlib.h>

#include "model/basic_colors.h"
#include "platform/file_format.h"
#include "files/sheet_data.h"
#include "tables/table_codec.h"
#include "platform/comma_text.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

namespace files {
namespace {

void Num(std::string& out, long long v) {
  char buf[24];
  char* p = buf + sizeof buf;
  const bool neg = v < 0;
  unsigned long long u = neg ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (neg) *--p = '-';
  out.append(p, static_cast<size_t>(buf + sizeof buf - p));
}

struct Out {
  std::string& s;
  void Line(std::string_view t) {
    s.append(t);
    s.append("\r\n");
  }
  void Line(long long v) {
    Num(s, v);
    s.append("\r\n");
  }
};

// A line of user text that would read as the closing line of its section,
// or end the sheet inside a container, gets a trailing blank.
void TextLine(Out& o, std::string_view line, std::string_view closing) {
  o.s.append(line);
  if (line == closing || line == "EOF") o.s += ' ';
  o.s.append("\r\n");
}

// A text written as it is held, followed by a line end: its CR LF breaks
// make the file lines.
void TextLines(Out& o, std::string_view text, std::string_view closing) {
  for (;;) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TextLine(o, line, closing);
    if (lf == std::string_view::npos) return;
    text.remove_prefix(lf + 1);
  }
}

// The memo keeps a line end after each of its lines.
void MemoLines(Out& o, const std::string& memo, std::string_view closing) {
  for (const std::string& l : textfile::SplitLines(memo)) TextLine(o, l, closing);
}

bool IsImageFillKind(int kind) {
  switch (kind) {
    case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 12: case 20: return true;
    default: return false;
  }
}

// Whether the element line is written (the 2.51 layout has its own rule).
bool Written(const freedata::FreeDataElement& e, bool old251) {
  if (e.Kind == 0 || e.Deleted()) return false;
  if (e.Kind == 50 && e.Param1 == 0 && e.Param2 > 127) return false;
  if (e.Kind == 99 && e.Param4 > 99) return false;
  if (old251) {
    if (e.X1 < 0 && e.X2 < 0) return false;
    if (e.Y1 < 0 && e.Y2 < 0) return false;
    if (e.X1 > 900000 || e.Y1 > 900000 || e.X2 > 900000 || e.Y2 > 900000) return false;
    return true;
  }
  // A text without its slot holds nothing; a far corner at 0 (a text at
  // the sheet's top or left edge) is a corner like any other.
  if (e.Kind == 51 && e.Param1 == 0) return false;
  if (e.X1 > 900000 || e.Y1 > 900000 || e.X2 > 900000) return false;
  if (e.Y2 > 900000 && e.Y2 != 123456789) return false;
  return true;
}

bool KeepsColorIn251(int kind) { return kind == 50 || kind == 85 || (kind >= 152 && kind <= 159) || kind == 170; }

void GridArray(const SheetData& d, Out& o, int which) {
  const SheetGrid& g = *d.Grid;
  const int levels = which == 0 ? d.MaxLevel : block::kLevels - 1;
  std::string row;
  int empty = 0;
  for (int level = 0; level <= levels; ++level) {
    for (int r = 0; r <= d.MaxRow; ++r) {
      row.clear();
      int run = 0;
      for (int c = 0; c <= d.MaxColumn; ++c) {
        const block::BlockCell& cell = g.cells[level][r][c];
        const int v = which == 0 ? cell.Part : which == 1 ? cell.OrientationCode : cell.OffsetCode;
        if (v != 0) {
          if (run > 0) {
            row += '@';
            if (run < 10) row += "  ";
            else if (run < 100) row += ' ';
            Num(row, run);
            run = 0;
          }
          row += ZeroPad4(v);
        } else {
          ++run;
        }
      }
      if (!row.empty()) {
        if (empty > 0) {
          o.s += '%';
          o.Line(empty);
          empty = 0;
        }
        o.Line(row);
      } else {
        ++empty;
      }
    }
    empty += block::LastBlockRow - d.MaxRow;
    if (empty > 0) {
      o.s += '%';
      o.Line(empty);
    }
    empty = 0;
  }
  if (which == 0)
    for (int level = d.MaxLevel + 1; level < block::kLevels; ++level) o.Line("%113");
}

void BlockText(const SheetData& d, Out& o) {
  std::string line;
  for (int r = 0; r <= d.MaxRow; ++r)
    for (int c = 0; c <= d.MaxColumn; ++c) {
      const block::CellText& t = d.Grid->text[r][c];
      std::string_view parts[3];
      bool any = false;
      for (int k = 0; k < 3; ++k) {
        parts[k] = std::string_view(t.data() + 5 * k, 5);
        if (parts[k] == "     ") parts[k] = "|";
        else any = true;
      }
      if (!any) continue;
      line = ZeroPad3(c) + ZeroPad3(r);
      for (auto p : parts) line.append(p);
      o.Line(line);
    }
  o.Line("MojiEnd");
  o.Line(d.BlockTextFont);
}

void Elements(const SheetData& d, Out& o, bool old251) {
  for (const freedata::FreeDataElement& e : d.Elements) {
    if (!Written(e, old251)) continue;
    int layer = e.Layer;
    int color = e.Color;
    if (old251) {
      if (layer > 16) layer = 16;
      if (!KeepsColorIn251(e.Kind)) color = exchange::RGBToColorIndex(static_cast<uint32_t>(e.Color));
    }
    const long long f[15] = {e.Kind,   e.X1,     e.Y1,     e.X2,          e.Y2,  e.Param1, e.Param2, e.Param3,
                             e.Param4, e.Param5, color,    e.LineStyle,   layer, e.WidthIndex, e.GroupNo};
    for (int k = 0; k < 15; ++k) {
      if (k) o.s += ' ';
      Num(o.s, f[k]);
    }
    o.s += "\r\n";
  }
  o.Line("DrawEnd");
}

void Groups(const SheetData& d, Out& o) {
  for (const SheetData::Group& g : d.Groups) {
    const long long f[7] = {g.Number, g.Data.MinX, g.Data.MinY, g.Data.MaxX, g.Data.MaxY, g.Data.CornerX, g.Data.CornerY};
    for (int k = 0; k < 7; ++k) {
      if (k) o.s += ' ';
      Num(o.s, f[k]);
    }
    o.s += ' ';
    o.Line(g.Data.Chain);
  }
  o.Line("GroupEnd");
}

void Pens(const SheetData& d, Out& o, bool old251) {
  long long f[35];
  if (old251) {
    for (int k = 0; k < 16; ++k) f[k] = d.Pens[0];
    for (int k = 16; k < 32; ++k) f[k] = d.Pens[1];
    f[32] = exchange::RGBToColorIndex(static_cast<uint32_t>(d.Pens[32]));
    // The model holds a black sub line as colour 1.
    uint32_t sub = static_cast<uint32_t>(-static_cast<int64_t>(d.Pens[33]));
    if (sub == 1) sub = 0;
    f[33] = 16 + exchange::RGBToColorIndex(sub);
    f[34] = exchange::RGBToColorIndex(static_cast<uint32_t>(d.Pens[34]));
  } else {
    for (int k = 0; k < 35; ++k) f[k] = d.Pens[static_cast<size_t>(k)];
  }
  for (int k = 0; k < 35; ++k) {
    if (k) o.s += ' ';
    Num(o.s, f[k]);
  }
  o.s += "\r\n";
  o.Line("PenWidthEnd");
}

void Layers(const SheetData& d, Out& o, bool old251) {
  o.Line(d.WriteLayer);
  const int last = old251 ? 16 : 255;
  std::string flags;
  for (int k = 1; k <= last; ++k) flags += d.LayerVisible[static_cast<size_t>(k)] ? '1' : '0';
  o.Line(flags);
  flags.clear();
  for (int k = 1; k <= last; ++k) flags += d.LayerLocked[static_cast<size_t>(k)] ? '1' : '0';
  o.Line(flags);
  if (old251) {
    for (int k = 1; k <= 16; ++k) TextLine(o, d.LayerNames[static_cast<size_t>(k)], "LayerEnd");
  } else {
    std::string line;
    for (int g = 1; g <= 15; ++g) line += d.LayerGroupNames[static_cast<size_t>(g)] + "~";
    o.Line(line);
    for (int g = 1; g <= 15; ++g) {
      line.clear();
      for (int k = 1; k <= 16; ++k) line += d.LayerNames[static_cast<size_t>((g - 1) * 16 + k)] + "~";
      o.Line(line);
    }
  }
  o.Line("LayerEnd");
}

void Texts(const SheetData& d, Out& o, bool old251) {
  o.Line(d.PrintRate);
  o.Line(d.ScaleNumerator);
  o.Line(d.ScaleDenominator);
  const char* separator = old251 ? "eachTextEnd" : "<ete>";
  for (const SheetData::Text& t : d.Texts) {
    o.Line(t.Index);
    // The text as held; a text of several lines spans several file lines.
    TextLines(o, t.Body, separator);
    o.Line(separator);
  }
  o.Line("TextEnd");
}

void Aux1(const SheetData& d, Out& o) {
  TextLine(o, d.PrinterName, "Aux1End");
  o.Line(d.Orientation);
  o.Line(d.PaperCode);
  o.Line(d.PrintScale);
  o.Line(d.PrinterScaleX);
  o.Line(d.PrinterScaleY);
  o.Line(d.ScaleNumerator);
  o.Line(d.ScaleDenominator);
  o.Line(d.CoordOriginX);
  o.Line(d.CoordOriginY);
  o.Line(d.CoordShown ? "1" : "0");
  o.Line(d.SpareFlag ? "1" : "0");
  for (int v : d.ElementDrawSettings) o.Line(v);
  o.Line(d.HighestText);
  o.Line(d.ImageCount);
  o.Line("Aux1End");
}

void Aux2(const SheetData& d, Out& o) {
  MemoLines(o, d.Memo, "Aux2End");
  o.Line("Aux2End");
}

void Aux3(const SheetData& d, Out& o) {
  for (const SheetData::Ole& x : d.OleObjects) {
    o.Line(x.Slot);
    TextLine(o, x.File, "Aux3End");
  }
  o.Line("Aux3End");
}

void Aux4(const SheetData& d, Out& o) {
  const generators::OcrChartData& c = d.Chart;
  const generators::GridLineWizard& w = d.GridLines;
  o.Line(FormatReal(c.OcrBaseVoltage));
  o.Line(c.OcrGraphColor);
  o.Line(c.OcrDecadeColor);
  o.Line(c.OcrGraphWidth);
  for (const auto* row : {&c.OcrRowWidth, &c.OcrRowColor}) {
    std::string line;
    for (size_t k = 0; k < 15; ++k) {
      if (k) line += ' ';
      Num(line, (*row)[k]);
    }
    o.Line(line);
  }
  for (size_t g = 0; g < 15; ++g) {
    std::string line;
    for (size_t k = 0; k < 16; ++k) {
      if (k) line += '~';
      line += c.OcrCellTexts[g][k];
    }
    o.Line(line);
  }
  for (const auto* list : {&w.GridPosX, &w.GridPosY, &w.GridSymX, &w.GridSymY}) {
    std::string line;
    for (size_t k = 0; k < 50; ++k) line += (*list)[k] + "~";
    o.Line(line);
  }
  for (int v : {w.GridLineColor, w.GridLineWidth, w.GridLineKind, w.GridLayer, w.GridLayerGroup, w.GridLayerSub,
                w.GridSymbolSize, w.GridSymbolPosX, w.GridSymbolPosY, w.GridDimPosX, w.GridDimPosY, w.GridSymbolFont,
                w.GridDimFont, w.GridDimSize, w.GridDimItalic, w.GridSymbolColor, w.GridDimColor})
    o.Line(v);
  for (const std::string* t : {&w.GridSpacingX, &w.GridSpacingY, &w.GridCountX, &w.GridCountY})
    TextLine(o, *t, "Aux4End");
  o.Line(w.GridLayerLock ? "1" : "0");
  o.Line("Aux4End");
}

void Aux5(const SheetData& d, Out& o) {
  o.Line(d.PaperX);
  o.Line(d.PaperY);
  o.Line("Aux5End");
}

void Aux6(const SheetData& d, Out& o) {
  const auto& h = d.HeaderFooter;
  const long long f[7] = {h.FontCode, h.Size, h.Color, h.LinePitch, h.CharPitch, h.Bold, h.Italic};
  std::string line;
  for (int k = 0; k < 7; ++k) {
    if (k) line += ' ';
    Num(line, f[k]);
  }
  o.Line(line);
  line.clear();
  for (int a : h.Alignment) Num(line, a % 10);
  o.Line(line);
  for (const std::string& t : h.Text) {
    TextLines(o, t, "<e>");
    o.Line("<e>");
  }
  o.Line("Aux6End");
}

void Aux7(const SheetData& d, Out& o) {
  for (const tables::Table& t : d.Tables) {
    o.Line(t.RowCount);
    o.Line(t.ColumnCount);
    std::vector<std::string> items;
    for (int32_t v : t.ColumnEdges) items.push_back(std::to_string(v));
    o.Line(commatext::Join(items));
    items.clear();
    for (int32_t v : t.RowEdges) items.push_back(std::to_string(v));
    o.Line(commatext::Join(items));
    std::string lines;
    EncodeTableLines(t, lines);
    // A texts or formulas line of one item "EOF" is quoted so that it never
    // ends the sheet; comma text reads it back the same.
    for (size_t p = 0; p < lines.size();) {
      const size_t e = lines.find("\r\n", p);
      const std::string_view l = std::string_view(lines).substr(p, e - p);
      if (l == "EOF" || l == "Aux7End") o.Line("\"" + std::string(l) + "\"");
      else o.Line(l);
      p = e + 2;
    }
  }
  o.Line("Aux7End");
}

void Aux8(const SheetData& d, Out& o) {
  o.Line(d.MergeKeyCounter);
  o.Line(d.Chart.OcrJeaFormat);
  o.Line("Aux8End");
}

std::string Deflate(const std::string& in) {
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw FormatError("画像を圧縮できません");
  out.resize(size);
  return out;
}

void Aux9(const SheetData& d, Out& o, const QString& imageBase) {
  for (size_t i = 0; i < d.Elements.size(); ++i) {
    const freedata::FreeDataElement& e = d.Elements[i];
    if (e.Deleted()) continue;
    int n = -1;
    if (e.Kind == 99 || (IsImageFillKind(e.Kind) && (e.Param3 == 16 || e.Param3 == 17))) {
      n = e.Param4;
    } else if (e.Kind == 180 && i + 1 < d.Elements.size() && d.Elements[i + 1].LineStyle % 100 == 25) {
      n = d.Elements[i + 1].Color;
    } else {
      continue;
    }
    if (n < 0 || n > 99) continue;
    const std::string& source = d.ImageName[static_cast<size_t>(n)];
    if (source.empty()) continue;
    std::string bytes;
    if (!textfile::ReadAll(sjis::ToUnicode(source), bytes)) continue;  // a missing picture is left out
    std::string z = Deflate(bytes);
    std::vector<std::string> pos[4];
    static const char escaped[4] = {10, 13, 0, 26};
    for (size_t p = 0; p < z.size(); ++p) {
      for (int k = 0; k < 4; ++k)
        if (z[p] == escaped[k]) {
          pos[k].push_back(std::to_string(p));
          z[p] = static_cast<char>(255);
          break;
        }
    }
    std::string name;
    sjis::FromUnicode(ImageFileName(imageBase, n).section(QLatin1Char('/'), -1), name);
    o.Line(name);
    for (int k = 0; k < 4; ++k) o.Line(static_cast<long long>(pos[k].size()));
    for (int k = 0; k < 4; ++k) {
      // The positions as comma text: plain decimals need no quotes.
      std::string list;
      for (size_t j = 0; j < pos[k].size(); ++j) {
        if (j) list += ',';
        list += pos[k][j];
      }
      o.Line(list);
    }
    o.Line(z);
    o.Line("BmpEnd");
  }
  o.Line("Aux9End");
}

}  // namespace

void FormatSheet(const SheetData& d, SheetLayout layout, const QString& imageBase, std::string& out) {
  Out o{out};
  const bool old251 = layout == SheetLayout::Old251;
  if (layout == SheetLayout::WorkFile) {
    o.Line(d.Name);
    o.Line(d.ScrollX);
    o.Line(d.ScrollY);
    o.Line(d.ZoomDivisor);
    o.Line(d.BlockPixels);
    o.Line(d.GridKind);
    o.Line(d.OriginX);
    o.Line(d.OriginY);
    o.Line(d.OffsetX);
    o.Line(d.OffsetY);
    for (int k = 0; k < 12; ++k) o.Line("sp");
  } else if (layout == SheetLayout::Old260) {
    o.Line("KORVAL2.6 FILE");
    o.Line("VersionNo");
    o.Line("260");
  } else {
    o.Line("KORVAL2.5 FILE");
  }
  for (int which = 0; which < 3; ++which) GridArray(d, o, which);
  BlockText(d, o);
  Elements(d, o, old251);
  Groups(d, o);
  Pens(d, o, old251);
  Layers(d, o, old251);
  Texts(d, o, old251);
  Aux1(d, o);
  Aux2(d, o);
  Aux3(d, o);
  if (old251) {
    o.Line("Aux4End");
    Aux5(d, o);
  } else {
    Aux4(d, o);
    Aux5(d, o);
    Aux6(d, o);
    Aux7(d, o);
    Aux8(d, o);
    Aux9(d, o, imageBase);
    o.Line("Aux10End");
    o.Line("Aux11End");
    o.Line("Aux12End");
  }
  o.Line("EOF");
}

}  // namespace files
