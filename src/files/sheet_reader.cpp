// Reading the sheet work file and the bodies of old single-file drawings
// into a SheetData.
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <zlib.h>

#include "model/basic_colors.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/element_words.h"
#include "files/sheet_data.h"
#include "files/sheet_names.h"
#include "tables/table_codec.h"
#include "platform/comma_text.h"
#include "platform/sjis.h"
#include "platform/text_file.h"

namespace files {
namespace {

constexpr size_t kMaxCellsPerTable = size_t{1} << 20;
constexpr size_t kMaxCellsPerSheet = size_t{1} << 22;
// From this many element lines on, a sheet is read into the store's spare
// column; below it the copy costs less than the spare's memory.
constexpr size_t kReadIntoSpareFrom = 65536;

// The lines the reader reads: those of a vector, or those of a file read
// piece by piece. A line stays valid until the next is read, the lines of
// UpTo until the next UpTo.
class Lines {
 public:
  Lines(const std::vector<std::string_view>& lines, size_t first)
      : cur_(lines.data() + std::min(first, lines.size())), end_(lines.data() + lines.size()), count_(lines.size()),
        pos_(first) {}
  explicit Lines(textfile::LineStream& stream) : stream_(&stream) {}
  // The next line; the end of the file before the closing line the caller
  // waits for is an error.
  std::string_view Next(const char* waitingFor) {
    const std::string_view l = NextHeld(waitingFor);
    // A lone CR is no part of a line, except in the lines of a held text.
    if (l.find('\r') == std::string_view::npos) return l;
    std::string& w = scratch_[flip_ ^= 1];
    w.assign(l);
    w.erase(std::remove(w.begin(), w.end(), '\r'), w.end());
    return w;
  }
  // The next line as the file holds it: a paragraph text keeps a lone CR
  // of its own (a line of a file whose lines were split without keeping
  // them has none).
  std::string_view NextHeld(const char* waitingFor) {
    if (cur_ == end_ && !Refill())
      throw FormatError(std::string("「") + waitingFor + "」の前でファイルが終わっています", count_ + 1);
    ++pos_;
    return *cur_++;
  }
  // Lines up to (not including) the closing line, which is consumed.
  std::vector<std::string_view> UpTo(const char* closing) {
    std::vector<std::string_view> out;
    // A file's pieces do not outlive the next: their lines are kept here.
    if (stream_) held_.clear();
    for (;;) {
      const std::string_view l = Next(closing);
      if (l == closing) break;
      // (Lines split apart from a file hold no CR: only a stream's are copied.)
      if (stream_) held_.emplace_back(l);
      else out.push_back(l);
    }
    if (stream_) out.assign(held_.begin(), held_.end());
    return out;
  }
  void SkipTo(const char* closing) {
    while (Next(closing) != closing) {
    }
  }
  size_t LineNumber() const { return pos_; }  // 1-based number of the last line read
  // The lines still to come; of a file read in pieces, an estimate from the
  // length of the lines at hand.
  size_t Left() const {
    const size_t here = static_cast<size_t>(end_ - cur_);
    if (!stream_) return here;
    const size_t rest = stream_->BytesLeft();
    if (here == 0) return rest / 32;
    const size_t span = static_cast<size_t>(end_[-1].data() + end_[-1].size() - cur_->data()) + here;
    const size_t more = static_cast<size_t>(static_cast<double>(rest) * static_cast<double>(here) / static_cast<double>(span));
    return here + more + more / 16 + 16;
  }

 private:
  bool Refill() {
    if (!stream_) return false;
    const std::vector<std::string_view>& next = stream_->NextLines();
    if (next.empty()) return false;
    cur_ = next.data();
    end_ = cur_ + next.size();
    count_ += next.size();
    return true;
  }
  const std::string_view* cur_ = nullptr;
  const std::string_view* end_ = nullptr;
  size_t count_ = 0;  // the lines handed so far (all of a vector)
  size_t pos_ = 0;
  textfile::LineStream* stream_ = nullptr;
  std::vector<std::string> held_;
  // Lines with their lone CRs taken out: the last two handed stay valid.
  std::string scratch_[2];
  int flip_ = 0;
};

// Texts separated by "~" after one "~" is appended: the text before each "~".
std::vector<std::string> SplitTilde(std::string_view line) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t p = sjis::FindByte(line, '~', start);
    if (p == std::string_view::npos) {
      items.emplace_back(line.substr(start));  // the appended "~" ends it
      return items;
    }
    items.emplace_back(line.substr(start, p - start));
    start = p + 1;
    if (start == line.size()) return items;
  }
}

// Trailing blanks, control characters and line breaks removed.
std::string TrimRight(std::string s) {
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.pop_back();
  return s;
}

bool IsImageFillKind(int kind) {
  switch (kind) {
    case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 12: case 20: return true;
    default: return false;
  }
}

bool DefaultCanLoadImage(const QString& path) {
  QFile f(path);
  if (!textfile::OpenForReading(f)) return false;
  QImageReader r(&f);
  return r.canRead();
}

int RgbConvert(int v) {
  if (v >= 0 && v <= 15) return static_cast<int>(exchange::ColorIndexToRGB(v));
  if (v == 16) return 20000000;
  return v;
}

struct Reader {
  Lines in;
  SheetData& d;
  const ReadOptions& opt;
  bool oldBody;
  int v;  // version
  QString imageBase;  // path without its last four characters
  size_t cellsRead = 0;
  // Image checks of old drawings wait until the whole file (with its Aux9
  // images) is read: element index, image index, records the check covers.
  struct PendingImage {
    size_t element;
    int n;
    bool continuation;
    bool fill;  // a shape filled with the picture
    int span;
  };
  std::vector<PendingImage> pending;
  int imageRegistered = 0;
  // Something only an older generation's writer leaves: the scroll-position
  // header, zoom divisor 80, a pen line or a section that ends early.
  bool olderMarks = false;

  Reader(Lines lines, SheetData& data, const ReadOptions& o)
      : in(std::move(lines)), d(data), opt(o), oldBody(o.layout == SheetLayout::OldBody), v(o.version) {
    imageBase = opt.path.left(std::max<qsizetype>(0, opt.path.size() - 4));
  }

  void Header() {
    d.Name = in.Next("EOF");
    d.ScrollX = ParseInt(in.Next("EOF"));
    d.ScrollY = ParseInt(in.Next("EOF"));
    const int zoom = ParseIntIn(in.Next("EOF"), 1, 1000000);
    if (zoom == 80) olderMarks = true;
    d.ZoomDivisor = zoom == 80 ? 75 : zoom;
    d.BlockPixels = ParseInt(in.Next("EOF"));
    if (zoom == 80) d.BlockPixels = 16;
    d.GridKind = ParseInt(in.Next("EOF"));
    const std::string_view l7 = in.Next("EOF");
    if (l7 == "sp") {
      olderMarks = true;
      d.OriginX = static_cast<int>(static_cast<int64_t>(d.ScrollX) * 1200);
      d.OriginY = static_cast<int>(static_cast<int64_t>(d.ScrollY) * 1200);
      d.OffsetX = d.OffsetY = 0;
      for (int i = 0; i < 15; ++i) in.Next("EOF");
    } else {
      d.OriginX = ParseInt(l7);
      d.OriginY = ParseInt(in.Next("EOF"));
      d.OffsetX = ParseInt(in.Next("EOF"));
      d.OffsetY = ParseInt(in.Next("EOF"));
      for (int i = 0; i < 12; ++i) in.Next("EOF");
    }
  }

  // One of the three grid arrays: 0 part numbers, 1 orientation, 2 offset.
  void GridArray(int which) {
    SheetGrid& g = *d.Grid;
    long long pending = 0;
    const int32_t hi = which == 0 ? 65535 : 255;
    for (int level = 0; level < block::kLevels; ++level)
      for (int row = 0; row < block::kRows; ++row) {
        if (pending > 1) {
          --pending;
          continue;
        }
        const std::string_view line = in.Next("MojiEnd");
        if (!line.empty() && line[0] == '%') {
          pending = ParseInt(std::string_view(line).substr(1));
          continue;
        }
        pending = 0;
        long long shift = 0;
        for (size_t k = 0; 4 * k < line.size(); ++k) {
          const std::string_view tok = std::string_view(line).substr(4 * k, 4);
          const long long col = static_cast<long long>(k) + shift;
          if (col < 0 || col > block::LastBlockColumn) throw FormatError("ブロックの行がシートの幅を超えています");
          block::BlockCell& cell = g.cells[level][row][col];
          if (tok[0] == '@') {
            const int n = ParseInt(tok.substr(1));
            SetCell(cell, which, 0);
            shift += static_cast<long long>(n) - 1;
          } else {
            SetCell(cell, which, ParseIntIn(tok, 0, hi));
          }
        }
      }
  }
  static void SetCell(block::BlockCell& c, int which, int value) {
    if (which == 0) c.Part = static_cast<uint16_t>(value);
    else if (which == 1) c.OrientationCode = static_cast<uint8_t>(value);
    else c.OffsetCode = static_cast<uint8_t>(value);
  }

  void BlockText() {
    for (;;) {
      const std::string_view line = in.Next("MojiEnd");
      if (line == "MojiEnd") break;
      if (line.size() < 6) throw FormatError("ブロック文字の行が短すぎます");
      const int col = ParseInt(std::string_view(line).substr(0, 3));
      const int row = ParseInt(std::string_view(line).substr(3, 3));
      std::string rest(line.substr(6));
      auto expand = [&](size_t at) {
        if (rest.size() > at && rest[at] == '|') rest.replace(at, 1, "     ");
      };
      expand(0);
      expand(5);
      expand(10);
      if (rest.size() < 15) throw FormatError("ブロック文字の行が短すぎます");
      if (!block::ValidCell(col, row)) throw FormatError("ブロック文字の位置がシートの外です");
      std::copy_n(rest.begin(), 15, d.Grid->text[row][col].begin());
    }
    d.BlockTextFont = ParseInt(in.Next("DrawEnd"));
  }

  void Elements() {
    std::vector<std::string_view> f;
    size_t i = 1;  // element index of the next line
    // Capacity: indexes 1 .. MaxFreeData - 2 (the element count stays below MaxFreeData).
    const size_t capacity = opt.maxFreeData > 2 ? static_cast<size_t>(opt.maxFreeData) - 2 : 0;
    d.Elements.clear();
    d.TableElements.clear();
    // At most a row a line (of a file read in pieces, as many lines as its
    // length promises): the rows are seldom moved while they are read, and
    // nothing holds on to a row across the next line.
    // A large sheet is read straight into the store's spare column, which
    // becomes the sheet's own when it is stored: its rows are not copied
    // over again.
    const size_t expected = std::min(capacity, in.Left());
    if (expected >= kReadIntoSpareFrom) d.Elements.ReadIntoStoreSpare();
    d.Elements.reserve(expected);
    for (;;) {
      const std::string_view line = in.Next("DrawEnd");
      if (line == "DrawEnd") break;
      if (d.ElementLimitReached) continue;
      std::array<int32_t, 15> w;
      // Most lines are as the writer wrote them and are read in one pass;
      // any other goes through the fields one by one, with their messages.
      if (!ReadPlainElementWords(line, w)) {
        SplitBlankFields(line, f);
        if (f.size() < 15) throw FormatError("図形データの行の項目が15個に足りません");
        for (size_t k = 0; k < w.size(); ++k) {
          if (k == 0 || k == 12) w[k] = ParseIntIn(f[k], 0, 255);
          else if (k == 13) w[k] = ParseIntIn(f[k], -128, 127);
          else w[k] = ParseInt(f[k]);
        }
      }
      freedata::FreeDataElement e;
      e.Kind = static_cast<uint8_t>(w[0]);
      e.X1 = w[1];
      e.Y1 = w[2];
      e.X2 = w[3];
      e.Y2 = w[4];
      e.Param1 = w[5];
      e.Param2 = w[6];
      e.Param3 = w[7];
      e.Param4 = w[8];
      e.Param5 = w[9];
      e.Color = w[10];
      e.LineStyle = w[11];
      e.Layer = static_cast<uint8_t>(w[12]);
      e.WidthIndex = static_cast<int8_t>(w[13]);
      e.GroupNo = w[14];
      e.State = 0;
      const int readW6 = e.Param3, readW8 = e.LineStyle;

      // An element far off the sheet is dropped before anything refers to
      // it, so that the next element takes its index cleanly.
      if (e.Kind != 15 && (e.X1 < -100000 || e.Y1 < -100000)) continue;
      if (i > capacity) {
        d.ElementLimitReached = true;
        continue;
      }

      if (!oldBody || v >= 260) {
        if (e.Kind == 3 && e.Param1 > 100000 && e.Param1 % 100000 < 256 && e.Param4 > 0)
          d.TableElements.push_back(static_cast<int>(i));
        if (e.Kind == 3 && e.Param1 > 0 && e.Param4 == 0) e.Param1 = 0;
      }
      // The single-file drawings counted text sizes in hundreds (a work
      // file's sizes are settled once the whole sheet is read).
      if (oldBody) BringSizeUpToDate(e);
      if (e.Kind == 254 && !e.Deleted()) d.HasChart = true;
      if (e.Kind == 1) {
        if (e.Y1 == e.Y2 && e.X1 > e.X2) std::swap(e.X1, e.X2);
        if (e.X1 == e.X2 && e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
      }
      if (e.Kind == 103 && e.Param5 != 0) e.Kind = 105;
      else if (e.Kind == 104 && e.Param5 != 0) e.Kind = 106;
      if (oldBody) OldConversions(e, readW6, readW8);
      if (!oldBody && i > 1 && e.Kind == 255 && d.Elements.back().Kind == 255) {
        e.State = -1;
        d.Elements.back().State = -1;
      }
      if (e.Kind == 85 && e.Param4 >= 1 && e.Param4 <= 5) d.OleUsed[static_cast<size_t>(e.Param4)] = 1;
      if (!RegisterImage(e, i)) continue;
      if (oldBody && e.Kind == 59) {
        const int n = e.Param4;
        const QString logo = QFileInfo(opt.path).absolutePath() + QStringLiteral("/Logo%1.bmp").arg(n);
        if (n >= 0 && n <= 9 && CanLoad(logo)) {
          std::string name;
          sjis::FromUnicode(logo, name);
          d.LogoName[static_cast<size_t>(n)] = name;
        } else {
          e.State = -1;
        }
      }
      d.Elements.push_back(e);
      ++i;
    }
  }

  // Colour and word conversions of old drawings (before 260 and 25).
  // A text size of an older generation, in hundreds, as this program counts it.
  static void BringSizeUpToDate(freedata::FreeDataElement& e) {
    if (e.Kind == 51 && e.Param3 >= 1 && e.Param3 < 100) e.Param3 *= 100;
  }

  void OldConversions(freedata::FreeDataElement& e, int readW6, int readW8) {
    const int k = e.Kind;
    const bool keepsColor = k == 50 || k == 85 || (k >= 152 && k <= 159) || k == 170;
    if (v < 260 && !keepsColor && e.Color >= 0 && e.Color <= 15)
      e.Color = static_cast<int32_t>(exchange::ColorIndexToRGB(e.Color));
    if (v >= 25) return;
    if (k == 50) {
      e.Param3 = (readW6 % 100000) * 100 + (readW8 / 1000) * 10 + (readW8 % 1000) / 100;
      e.Param5 = RgbConvert(readW8 % 100);
      e.LineStyle = RgbConvert(readW6 / 10000000);
    } else if (((k >= 152 && k <= 159) || k == 170) && e.Param3 == 0) {
      e.Param3 = (readW8 % 100000) + 10000 + 1000000;
      e.Color = RgbConvert((readW8 % 10000000) / 100000);
      e.LineStyle = RgbConvert(readW8 / 10000000);
    } else if (k == 27 && e.Param1 == 1) {
      e.Param1 = 0;
      e.Param2 = 1;
    } else if (k == 103) {
      e.Param1 = e.LineStyle;
      e.LineStyle = 0;
    } else if (k == 104 || k == 110 || k == 120) {
      e.Param3 = e.LineStyle;
      e.LineStyle = 0;
    } else if (k == 109 || k == 113) {
      if (e.Param1 == 2 && !d.Elements.empty()) {
        e.Param3 = d.Elements.back().LineStyle;
        d.Elements.back().LineStyle = 0;
      }
      if (e.Param1 >= 2) e.LineStyle = 0;
    }
  }

  bool CanLoad(const QString& path) const {
    return opt.canLoadImage ? opt.canLoadImage(path) : DefaultCanLoadImage(path);
  }

  // Image registration of an element read as index i. False when the
  // element is dropped.
  bool RegisterImage(freedata::FreeDataElement& e, size_t i) {
    int n = -1;
    bool continuation = false, fill = false;
    const bool modern = !oldBody && v >= 293;
    const bool oldWithFills = !oldBody || v >= 260;  // which elements of an old file refer to images
    if (e.Kind == 99) {
      n = e.Param4;
    } else if ((modern || (oldBody && oldWithFills)) && IsImageFillKind(e.Kind) && (e.Param3 == 16 || e.Param3 == 17)) {
      n = e.Param4;
      fill = true;
    } else if ((!oldBody || v >= 260) && !d.Elements.empty() && d.Elements.back().Kind == 180 &&
               e.LineStyle % 100 == 25) {
      n = e.Color;
      continuation = true;
    } else {
      return true;
    }
    if (imageRegistered >= 100 || n < 0 || n > 99) return continuation;  // continuation kept without an image
    if (modern) {
      Register(n, ImageFileName(imageBase, n));
      return true;
    }
    // Older drawings: the image must load; decided once the whole file is read.
    const int span = continuation ? std::max(1, d.Elements.back().Param5) : 1;
    pending.push_back({i, n, continuation, fill, span});
    ++imageRegistered;
    d.ImageUsed[static_cast<size_t>(n)] = 1;
    return true;
  }

  void Register(int n, const QString& file) {
    QString f = file;
    f.replace(QStringLiteral(".BMP"), QStringLiteral(".bmp"));
    std::string name;
    sjis::FromUnicode(f, name);
    d.ImageUsed[static_cast<size_t>(n)] = 1;
    d.ImageName[static_cast<size_t>(n)] = name;
    ++imageRegistered;
  }

  void ResolvePendingImages() {
    for (const PendingImage& p : pending) {
      const QString beside = ImageFileName(imageBase, p.n);
      QString found;
      // An image the file carries inline (written by the 2.60 layout) is in the image folder.
      std::string besideName;
      sjis::FromUnicode(QFileInfo(beside).fileName(), besideName);
      const std::string want = SafeFileName(besideName);
      for (const SheetData::Image& img : d.Images)
        if (img.Name == want && !opt.imageFolder.isEmpty()) found = opt.imageFolder + "/" + sjis::ToUnicode(img.Name);
      if (found.isEmpty() && CanLoad(beside)) found = beside;
      if (!found.isEmpty()) {
        std::string name;
        QString f = found;
        f.replace(QStringLiteral(".BMP"), QStringLiteral(".bmp"));
        sjis::FromUnicode(f, name);
        d.ImageName[static_cast<size_t>(p.n)] = name;
        continue;
      }
      d.ImageUsed[static_cast<size_t>(p.n)] = 0;
      d.ImageName[static_cast<size_t>(p.n)].clear();
      --imageRegistered;
      // A filled shape stays, drawn without its picture; a picture element
      // goes with its file.
      if (p.fill) continue;
      if (p.element == 0 || p.element > d.Elements.size()) continue;
      for (size_t k = p.element; k < p.element + static_cast<size_t>(p.span) && k <= d.Elements.size(); ++k)
        d.Elements[k - 1].State = -1;
      freedata::FreeDataElement& e = d.Elements[p.element - 1];
      if (p.continuation) e.Color = 0;
      else e.Param4 = 0;
    }
  }

  void Groups() {
    d.Groups.clear();
    for (;;) {
      const std::string_view line = in.Next("GroupEnd");
      if (line == "GroupEnd") break;
      // Seven numbers, then the chain text after the seventh blank.
      size_t p = 0;
      std::array<int32_t, 7> n{};
      for (int k = 0; k < 7; ++k) {
        size_t b = line.find(' ', p);
        const std::string_view field = std::string_view(line).substr(p, b == std::string::npos ? std::string::npos : b - p);
        n[static_cast<size_t>(k)] = ParseInt(field);
        p = b == std::string::npos ? line.size() : b + 1;
      }
      if (n[0] < 0 || n[0] > freedata::GroupLimit) throw FormatError("グループ番号が範囲外です");
      SheetData::Group g;
      g.Number = n[0];
      g.Data.MinX = n[1];
      g.Data.MinY = n[2];
      g.Data.MaxX = n[3];
      g.Data.MaxY = n[4];
      g.Data.CornerX = n[5];
      g.Data.CornerY = n[6];
      g.Data.Chain = line.substr(std::min(p, line.size()));
      d.Groups.push_back(std::move(g));
    }
  }

  void Pens() {
    std::array<int32_t, 35> f;
    f.fill(1);
    f[16] = 4;
    f[32] = 0;
    f[33] = 12;
    f[34] = 1;
    std::vector<std::string_view> fields;
    size_t read = 0;
    for (;;) {
      const std::string_view line = in.Next("PenWidthEnd");
      if (line == "PenWidthEnd") break;
      SplitBlankFields(line, fields);
      if (fields.size() > 35) throw FormatError("ペン設定の行の項目が35個を超えています");
      for (size_t k = 0; k < fields.size(); ++k) f[k] = ParseInt(fields[k]);
      read = std::max(read, fields.size());
    }
    if (read < 35) olderMarks = true;
    if (oldBody && v < 260) {
      // The old pen line holds sixteen main-line widths, then sixteen
      // sub-line widths; it has no grounding-wire value.
      f[1] = f[16];
      f[2] = 2;
      if (f[33] < 16) f[33] += 16;
    }
    if (f[33] == 1) f[33] = -1;
    if (oldBody && v < 260) {
      if (f[32] >= 0 && f[32] <= 15) f[32] = static_cast<int32_t>(exchange::ColorIndexToRGB(f[32]));
      if (f[33] >= 16 && f[33] <= 31) {
        const int k = f[33] - 16;
        f[33] = k == 0 ? -1 : -static_cast<int32_t>(exchange::ColorIndexToRGB(k));
      }
      if (f[34] >= 0 && f[34] <= 15) f[34] = static_cast<int32_t>(exchange::ColorIndexToRGB(f[34]));
    }
    d.Pens = f;
  }

  void Layers() {
    d.WriteLayer = ParseIntIn(in.Next("LayerEnd"), 0, 255);
    const bool sixteen = oldBody && v < 260;
    const int last = sixteen ? 16 : 255;
    const std::string_view shown = in.Next("LayerEnd");
    for (int k = 1; k <= last; ++k) d.LayerVisible[static_cast<size_t>(k)] = shown.size() >= static_cast<size_t>(k) && shown[static_cast<size_t>(k - 1)] == '1';
    const std::string_view locked = in.Next("LayerEnd");
    for (int k = 1; k <= last; ++k) d.LayerLocked[static_cast<size_t>(k)] = locked.size() >= static_cast<size_t>(k) && locked[static_cast<size_t>(k - 1)] == '1';
    if (sixteen) {
      for (int k = 1; k <= 16; ++k) d.LayerNames[static_cast<size_t>(k)] = in.Next("LayerEnd");
    } else {
      const std::vector<std::string> groups = SplitTilde(in.Next("LayerEnd"));
      for (size_t k = 0; k < groups.size() && k < 15; ++k) d.LayerGroupNames[k + 1] = groups[k];
      for (int g = 1; g <= 15; ++g) {
        const std::vector<std::string> names = SplitTilde(in.Next("LayerEnd"));
        for (size_t k = 0; k < names.size() && k < 16; ++k) d.LayerNames[static_cast<size_t>((g - 1) * 16) + k + 1] = names[k];
      }
    }
    in.Next("LayerEnd");  // the closing line, not compared
  }

  void PrintValues() {
    d.PrintRate = ParseInt(in.Next("TextEnd"));
    d.ScaleNumerator = ParseInt(in.Next("TextEnd"));
    d.ScaleDenominator = ParseInt(in.Next("TextEnd"));
  }

  void Texts() {
    const char* separator = oldBody && v < 260 ? "eachTextEnd" : "<ete>";
    d.Texts.clear();
    for (;;) {
      const std::string_view line = in.Next("TextEnd");
      if (line == "TextEnd") break;
      SheetData::Text t;
      t.Index = ParseIntIn(line, 0, 5000);
      std::string body;
      for (;;) {
        const std::string_view l = in.NextHeld(separator);
        if (l == separator) break;
        body += l;
        body += "\r\n";
      }
      t.Body = TrimRight(std::move(body));
      d.Texts.push_back(std::move(t));
    }
  }

  void Aux1() {
    const std::vector<std::string_view> l = in.UpTo("Aux1End");
    const size_t n = l.size();
    if (n < 22) olderMarks = true;
    if (n > 0) d.PrinterName = std::string(l[0]);
    if (n > 1) d.Orientation = ParseIntIn(l[1], 0, 65535);
    if (n > 2) d.PaperCode = ParseIntIn(l[2], 0, 65535);
    if (n > 3) d.PrintScale = ParseIntIn(l[3], 0, 65535);
    if (n > 4) d.PrinterScaleX = ParseInt(l[4]);
    if (n > 5) d.PrinterScaleY = ParseInt(l[5]);
    if (n > 6) d.ScaleNumerator = ParseInt(l[6]);
    if (n > 7) d.ScaleDenominator = ParseInt(l[7]);
    if (n > 8) d.CoordOriginX = ParseInt(l[8]);
    if (n > 9) d.CoordOriginY = ParseInt(l[9]);
    if (n > 10) d.CoordShown = l[10] == "1";
    if (n > 11) d.SpareFlag = false;
    for (size_t k = 0; k < 8; ++k)
      if (n > 12 + k) d.ElementDrawSettings[k] = ParseInt(l[12 + k]);
    d.HighestText = -1;
    if (n > 20) d.HighestText = ParseInt(l[20]);
    if (n > 21) {
      d.ImageCount = ParseInt(l[21]);
      d.ImageCountRead = true;
    }
  }

  void Aux2() {
    const std::vector<std::string_view> l = in.UpTo("Aux2End");
    d.Memo.clear();
    for (std::string_view s : l) {
      d.Memo.append(s);
      d.Memo += "\r\n";
    }
  }

  void Aux3() {
    const std::vector<std::string_view> l = in.UpTo("Aux3End");
    d.OleObjects.clear();
    for (size_t k = 0; k + 1 < l.size(); k += 2) {
      const int slot = ParseInt(l[k]);
      if (slot < 1 || slot > 5) continue;  // a sheet has five OLE slots
      d.OleObjects.push_back({slot, std::string(l[k + 1])});
    }
  }

  void Aux4() {
    const std::vector<std::string_view> l = in.UpTo("Aux4End");
    if (l.size() < 47) olderMarks = true;
    if (l.empty()) return;
    d.Aux4Read = true;
    const size_t n = l.size();
    generators::OcrChartData& c = d.Chart;
    generators::GridLineWizard& w = d.GridLines;
    std::vector<std::string_view> f;
    if (n > 0) c.OcrBaseVoltage = ParseReal(l[0]);
    if (n > 1) c.OcrGraphColor = ParseInt(l[1]);
    if (n > 2) c.OcrDecadeColor = ParseInt(l[2]);
    if (n > 3) c.OcrGraphWidth = ParseInt(l[3]);
    auto row15 = [&](size_t at, std::array<int, 15>& row) {
      if (n <= at) return;
      SplitBlankFields(l[at], f);
      for (size_t k = 0; k < f.size() && k < 15; ++k) row[k] = ParseInt(f[k]);
    };
    row15(4, c.OcrRowWidth);
    row15(5, c.OcrRowColor);
    for (size_t g = 0; g < 15; ++g) {
      if (n <= 6 + g) break;
      const std::vector<std::string> items = SplitTilde(l[6 + g]);
      for (size_t k = 0; k < items.size() && k < 16; ++k) c.OcrCellTexts[g][k] = items[k];
    }
    std::array<std::string, 50>* lists[4] = {&w.GridPosX, &w.GridPosY, &w.GridSymX, &w.GridSymY};
    for (size_t j = 0; j < 4; ++j) {
      if (n <= 21 + j) break;
      const std::vector<std::string> items = SplitTilde(l[21 + j]);
      for (size_t k = 0; k < items.size() && k < 50; ++k) (*lists[j])[k] = items[k];
    }
    int* values[17] = {&w.GridLineColor,  &w.GridLineWidth,  &w.GridLineKind,   &w.GridLayer,     &w.GridLayerGroup,
                       &w.GridLayerSub,   &w.GridSymbolSize, &w.GridSymbolPosX, &w.GridSymbolPosY, &w.GridDimPosX,
                       &w.GridDimPosY,    &w.GridSymbolFont, &w.GridDimFont,    &w.GridDimSize,   &w.GridDimItalic,
                       &w.GridSymbolColor, &w.GridDimColor};
    for (size_t k = 0; k < 17; ++k)
      if (n > 25 + k) *values[k] = ParseInt(l[25 + k]);
    std::string* texts[4] = {&w.GridSpacingX, &w.GridSpacingY, &w.GridCountX, &w.GridCountY};
    for (size_t k = 0; k < 4; ++k)
      if (n > 42 + k) *texts[k] = std::string(l[42 + k]);
    if (n > 46) w.GridLayerLock = l[46] == "1";
  }

  void Aux5() {
    const std::vector<std::string_view> l = in.UpTo("Aux5End");
    if (l.size() < 2) olderMarks = true;
    if (!l.empty()) {
      d.PaperX = ParseInt(l[0]);
      d.PaperOriginRead = true;
    }
    if (l.size() > 1) d.PaperY = ParseInt(l[1]);
  }

  void Aux6() {
    const std::vector<std::string_view> l = in.UpTo("Aux6End");
    if (l.empty()) {
      olderMarks = true;
      return;
    }
    auto& h = d.HeaderFooter;
    std::vector<std::string_view> f;
    SplitBlankFields(l[0], f);
    if (f.size() < 7) olderMarks = true;
    int* dst[7] = {&h.FontCode, &h.Size, &h.Color, &h.LinePitch, &h.CharPitch, &h.Bold, &h.Italic};
    for (size_t k = 0; k < f.size() && k < 7; ++k) *dst[k] = ParseInt(f[k]);
    if (h.Size < 100) h.Size *= 100;
    if (l.size() > 1)
      for (size_t k = 0; k < l[1].size() && k < 6; ++k) h.Alignment[k] = ParseIntIn(l[1].substr(k, 1), 0, 9);
    size_t slot = 0;
    std::string text;
    for (size_t k = 2; k < l.size() && slot < 6; ++k) {
      if (l[k] == "<e>") {
        h.Text[slot++] = TrimRight(std::move(text));
        text.clear();
        continue;
      }
      text.append(l[k]);
      text += "\r\n";
    }
    if (slot < 6) olderMarks = true;
  }

  void Aux7() {
    const std::vector<std::string_view> l = in.UpTo("Aux7End");
    constexpr size_t kBlock = 4 + kTableCodecLines;
    if (l.size() % kBlock != 0) throw FormatError("表のデータが途中で終わっています");
    d.Tables.clear();
    for (size_t b = 0; b * kBlock < l.size(); ++b) {
      const std::string_view* t = &l[b * kBlock];
      const int rows = ParseIntIn(t[0], 1, 65535), cols = ParseIntIn(t[1], 1, 65535);
      const size_t cells = static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1);
      cellsRead += cells;
      if (cells > kMaxCellsPerTable || cellsRead > kMaxCellsPerSheet) throw FormatError("表が大きすぎます");
      if (b >= d.TableElements.size()) continue;  // a block without its table element
      tables::Table table;
      table.Resize(rows, cols);
      const std::vector<std::string> ce = commatext::Split(t[2]);
      for (size_t k = 0; k < ce.size() && k <= static_cast<size_t>(cols); ++k) table.ColumnEdges[k] = ParseInt(ce[k]);
      const std::vector<std::string> re = commatext::Split(t[3]);
      for (size_t k = 0; k < re.size() && k <= static_cast<size_t>(rows); ++k) table.RowEdges[k] = ParseInt(re[k]);
      for (int line = 1; line <= kTableCodecLines; ++line) DecodeTableLine(line, table, t[3 + line]);
      d.Tables.push_back(std::move(table));
    }
  }

  void Aux8() {
    const std::vector<std::string_view> l = in.UpTo("Aux8End");
    if (l.size() < 2) olderMarks = true;
    if (!l.empty()) d.MergeKeyCounter = ParseIntIn(l[0], 0, 65535);
    if (l.size() > 1) d.Chart.OcrJeaFormat = ParseInt(l[1]);
  }

  void Aux9() {
    const std::vector<std::string_view> l = in.UpTo("Aux9End");
    constexpr size_t kBlock = 11;
    if (l.size() % kBlock != 0) throw FormatError("画像のデータが途中で終わっています");
    d.Images.clear();
    for (size_t b = 0; b * kBlock < l.size(); ++b) {
      const std::string_view* t = &l[b * kBlock];
      std::string data(t[9]);
      static const char restore[4] = {10, 13, 0, 26};
      for (int k = 0; k < 4; ++k) {
        const int count = ParseIntIn(t[1 + k], 0, INT32_MAX);
        const std::vector<std::string> pos = commatext::Split(t[5 + k]);
        if (pos.size() < static_cast<size_t>(count)) throw FormatError("画像の位置の並びが足りません");
        for (int j = 0; j < count; ++j) {
          const int p = ParseInt(pos[static_cast<size_t>(j)]);
          if (p < 0 || static_cast<size_t>(p) >= data.size()) throw FormatError("画像の位置がデータの外を指しています");
          data[static_cast<size_t>(p)] = restore[k];
        }
      }
      SheetData::Image img;
      img.Name = ImageNameForSheet(t[0]);
      img.Bytes = Inflate(data);
      d.Images.push_back(std::move(img));
    }
  }

  // An image block names the sheet it was written for ("PlanBMP03.bmp"):
  // a sheet renamed since (its tab, a merge numbering it) still carries the
  // old name. The picture belongs to the sheet being read, so it takes the
  // name the sheet's elements look it up by; a name of another form stays.
  std::string ImageNameForSheet(std::string_view written) const {
    const std::string_view tail = written.size() >= 9 ? written.substr(written.size() - 9) : std::string_view();
    const QString t = QString::fromLatin1(tail.data(), static_cast<qsizetype>(tail.size()));
    if (t.size() == 9 && t.startsWith(QLatin1String("BMP"), Qt::CaseInsensitive) && t[3].isDigit() &&
        t[4].isDigit() && t.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) && !imageBase.isEmpty()) {
      std::string name;
      sjis::FromUnicode(QFileInfo(ImageFileName(imageBase, t.mid(3, 2).toInt())).fileName(), name);
      return SafeFileName(name);
    }
    return SafeFileName(written);
  }

  static std::string Inflate(const std::string& in) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw FormatError("画像のデータを展開できません");
    std::string out;
    char buf[65536];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    int rc = Z_OK;
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buf);
      zs.avail_out = sizeof buf;
      rc = inflate(&zs, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) {
        inflateEnd(&zs);
        throw FormatError("画像のデータが壊れています");
      }
      out.append(buf, sizeof buf - zs.avail_out);
      if (out.size() > MaxInflatedImageBytes) {
        inflateEnd(&zs);
        throw FormatError("画像が大きすぎます");
      }
      if (rc != Z_STREAM_END && zs.avail_in == 0 && zs.avail_out != 0) {
        inflateEnd(&zs);
        throw FormatError("画像のデータが壊れています");
      }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
  }

  void Run() {
    if (!oldBody) Header();
    for (int which = 0; which < 3; ++which) GridArray(which);
    BlockText();
    Elements();
    Groups();
    Pens();
    Layers();
    PrintValues();
    Texts();
    Aux1();
    Aux2();
    if (!oldBody || v >= 21) {
      Aux3();
      Aux4();
      Aux5();
    }
    if (!oldBody || v >= 260) {
      Aux6();
      Aux7();
      Aux8();
      Aux9();
      in.SkipTo("Aux10End");
      in.SkipTo("Aux11End");
      in.SkipTo("Aux12End");
    }
    in.SkipTo("EOF");
    if (!oldBody && (opt.sizes != TextSizes::Own || olderMarks))
      for (freedata::FreeDataElement& e : d.Elements) BringSizeUpToDate(e);
    ResolvePendingImages();
    if (!d.ImageCountRead) d.ImageCount = imageRegistered;
    if (d.Tables.size() > d.TableElements.size()) d.Tables.resize(d.TableElements.size());
  }
};

}  // namespace

bool ReadPlainElementWords(std::string_view line, std::array<int32_t, 15>& words) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (size_t k = 0; k < words.size(); ++k) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    uint32_t v = 0;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10) v = v * 10 + static_cast<uint32_t>(*p++ - '0');
    // Nine digits always fit; longer numbers are left to the plain reading.
    if (p == digits || p - digits > 9) return false;
    words[k] = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
    if (p == end) {
      if (k + 1 < words.size()) return false;
    } else if (*p++ != ' ') {
      return false;
    }
  }
  // The words whose range the reading checks: out of range, the plain
  // reading gives its message.
  return words[0] <= 255 && words[0] >= 0 && words[12] >= 0 && words[12] <= 255 && words[13] >= -128 &&
         words[13] <= 127;
}

QString ImageFileName(const QString& base, int n) {
  return base + QStringLiteral("BMP%1.bmp").arg(n, 2, 10, QLatin1Char('0'));
}

void ParseSheet(const std::vector<std::string>& lines, size_t first, SheetData& d, const ReadOptions& opt) {
  ParseSheet(std::vector<std::string_view>(lines.begin(), lines.end()), first, d, opt);
}

namespace {

void ParseLines(Lines lines, SheetData& d, const ReadOptions& opt) {
  for (auto& n : d.ImageName) n.clear();
  d.ImageUsed.fill(0);
  d.OleUsed.fill(0);
  d.HasChart = false;
  Reader r(std::move(lines), d, opt);
  try {
    r.Run();
  } catch (FormatError& e) {
    if (e.Line() == 0) e.SetLine(r.in.LineNumber());
    throw;
  }
}

}  // namespace

void ParseSheet(const std::vector<std::string_view>& lines, size_t first, SheetData& d, const ReadOptions& opt) {
  ParseLines(Lines(lines, first), d, opt);
}

void ParseSheet(textfile::LineStream& lines, SheetData& d, const ReadOptions& opt) {
  ParseLines(Lines(lines), d, opt);
}

}  // namespace files
