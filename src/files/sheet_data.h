#pragma once
// One sheet as the sheet work file carries it, between the model of a
// surface and the text of the file. The reader parses a whole file into a
// SheetData first and changes the model only when the file was read
// completely, so a damaged file never leaves a sheet half-loaded.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_grid.h"
#include "model/element_rows.h"
#include "model/element_store.h"
#include "model/group_table.h"
#include "model/generator_state.h"
#include "model/surface_state.h"
#include "model/table_model.h"

namespace textfile {
class LineStream;
}

namespace files {

struct SheetGrid {
  std::array<std::array<std::array<block::BlockCell, block::kColumns>, block::kRows>, block::kLevels> cells;
  std::array<std::array<block::CellText, block::kColumns>, block::kRows> text;
};

struct SheetData {
  // Header.
  std::string Name;
  int ScrollX = 0, ScrollY = 0, ZoomDivisor = 30, BlockPixels = 40, GridKind = 1;
  int OriginX = 0, OriginY = 0, OffsetX = 0, OffsetY = 0;
  // Block grid and block text; the writer writes up to this extent.
  std::unique_ptr<SheetGrid> Grid = std::make_unique<SheetGrid>();
  int MaxColumn = 0, MaxRow = 0, MaxLevel = 0;
  int BlockTextFont = 96;
  // Elements 1 .. n (index i at [i - 1]); the writer leaves out what the
  // format does not carry, the reader fills what it read.
  freedata::ElementRows Elements;
  std::vector<int> TableElements;  // element indexes that wait for a table block, in order
  bool ElementLimitReached = false;  // elements beyond the store's capacity were left out
  struct Group {
    int Number;
    freedata::TPdata Data;
  };
  std::vector<Group> Groups;
  std::array<int32_t, 35> Pens{};  // the pen line, fields 1 .. 35
  int WriteLayer = 1;
  std::array<uint8_t, 256> LayerVisible{}, LayerLocked{};
  std::array<std::string, 16> LayerGroupNames;  // 1 .. 15
  std::array<std::string, 256> LayerNames;      // 1 .. 240
  int PrintRate = 100, ScaleNumerator = 1, ScaleDenominator = 100;
  struct Text {
    int Index;
    std::string Body;
  };
  std::vector<Text> Texts;
  // Aux1.
  std::string PrinterName;
  int Orientation = 1, PaperCode = 9, PrintScale = 100, PrinterScaleX = 1000, PrinterScaleY = 1000;
  int CoordOriginX = 0, CoordOriginY = 0;
  bool CoordShown = false, SpareFlag = false;
  std::array<int, 8> ElementDrawSettings{0, 480, 15, 480, 240, 96, 1, 0};
  int HighestText = 0;   // written; read: -1 when the file had no such line
  int ImageCount = 0;
  bool ImageCountRead = false;
  // Aux2.
  std::string Memo;  // CR LF after each line
  // Aux3.
  struct Ole {
    int Slot;
    std::string File;
  };
  std::vector<Ole> OleObjects;
  // Aux4.
  generators::OcrChartData Chart;
  generators::GridLineWizard GridLines;
  bool Aux4Read = false;
  // Aux5: paper-frame origin.
  int PaperX = 0, PaperY = 0;
  bool PaperOriginRead = false;
  // Aux6.
  sheets::HeaderFooterData HeaderFooter;
  // Aux7: tables in the order of TableElements.
  std::vector<tables::Table> Tables;
  // Aux8.
  int MergeKeyCounter = 1;
  // Aux9: images as files (name without folder, bytes of the file).
  struct Image {
    std::string Name;
    std::string Bytes;
  };
  std::vector<Image> Images;
  // Image registration by the element reader.
  std::array<std::string, 101> ImageName;  // full paths, CP932
  std::array<uint8_t, 101> ImageUsed{};
  std::array<uint8_t, 6> OleUsed{};
  std::array<std::string, 10> LogoName;
  bool HasChart = false;  // an element of kind 254
};

// Which layout a text holds or is to be written in.
enum class SheetLayout {
  WorkFile,   // the sheet work file: 22-line header, current body
  Old260,     // "KORVAL2.6 FILE" single-file drawing, current body
  Old251,     // "KORVAL2.5 FILE" single-file drawing, reduced body
  OldBody,    // reading only: the body of an old single-file drawing after its head
};

// Whose text sizes a sheet holds. The older generations counted them in
// hundreds (a size word below 100 meant a hundred times as much); this
// program keeps a size word as typed (size 1 is word 70).
enum class TextSizes {
  Unknown,  // a sheet from outside: a size word below 100 counts in hundreds
  Own,      // this program's own, or of a drawing of the current version: as stored,
            // unless the sheet bears an older generation's marks
  Older,    // of a drawing of an older version: in hundreds
};

struct ReadOptions {
  SheetLayout layout = SheetLayout::WorkFile;
  TextSizes sizes = TextSizes::Unknown;  // the old single-file body always counts in hundreds
  int version = 300;          // FileVersion of the drawing being opened
  QString path;               // the file being read (image names derive from it)
  QString imageFolder;        // where images of old drawings are looked up besides the drawing's folder
  int maxFreeData = 100000;   // capacity of the element store
  // Whether an image file of an old drawing can be loaded as a bitmap.
  std::function<bool(const QString&)> canLoadImage;
};

// Parses lines (after any head the caller consumed) into d. d should come
// from CaptureSheet, so that sections that end early keep the model's
// values. Throws FormatError.
void ParseSheet(const std::vector<std::string>& lines, size_t first, SheetData& d, const ReadOptions& opt);
void ParseSheet(const std::vector<std::string_view>& lines, size_t first, SheetData& d, const ReadOptions& opt);
// The same, of a file's lines read piece by piece as the parse goes.
void ParseSheet(textfile::LineStream& lines, SheetData& d, const ReadOptions& opt);

// Writes d in a layout. imageBase is the written file's path without its
// last four characters (Aux9 names derive from it); images are read from
// d.ImageName and compressed inline.
void FormatSheet(const SheetData& d, SheetLayout layout, const QString& imageBase, std::string& out);

// The sheet of surface s as the writer needs it (elements, tables and
// images included).
void CaptureSheet(int s, SheetData& d, bool withContent);
// Stores a read sheet into surface s, which the caller has reset.
void ApplySheet(SheetData& d, int s, const ReadOptions& opt);

// File name of image n of a sheet whose path without its last four
// characters is base: base + "BMP" + two digits + ".bmp".
QString ImageFileName(const QString& base, int n);

}  // namespace files
