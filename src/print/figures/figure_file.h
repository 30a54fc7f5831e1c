#pragma once
// Figure files (kvd): Free Mode elements registered from a sheet, with
// their texts, tables and images, to be placed again in any sheet. A
// little-endian stream: "KvdData_", version 300, the extent, element
// records, a 0 byte; images as numbered BMP files beside the file.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace printfig {

struct FigureExtent {
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Writes the selection of surface s as the figure file `path`. The file is
// written beside under a temporary name and replaces an older figure only
// when complete; on failure the older figure stays and `error` says why.
// The selection is left as it was.
bool WriteFigureFile(int s, const QString& path, QString* error);

// True when the file exists, starts with the magic and its header and first
// record can be read.
bool IsFigureFile(const QString& path);

struct FigureRead {
  int first = 0, last = 0;  // the elements appended: first .. last - 1
  FigureExtent extent;
  bool hasTable = false;
};

// Appends the figure's elements at the end of surface s (texts into free
// text slots, tables as new tables), each selected; images are looked up
// in the figure's folder. Within the store's capacity and the free text
// slots; a record that is damaged or out of the sheet reader's limits
// removes everything appended and gives false. Text sizes below 100 are
// multiplied by 100.
bool ReadFigureElements(int s, const QString& path, FigureRead& out, QString* error);

// The image numbers the records of a figure name, each once (empty for a
// file that cannot be read).
std::vector<int64_t> FigureImageNumbers(const QString& path);

// Removes elements first .. last - 1 of surface s again (kind 0, deleted),
// releasing their text slots, and sets the count back to first.
void RemoveAppended(int s, int first, int last);

// The image number of the j-th image of a registration at a date and time:
// days since 14 December 2008 x 100000 + seconds since midnight + j, less
// 2,100,000,000 above that.
int64_t ImageNumberAt(int64_t days, int seconds, int j);

// The byte string of one Shift-JIS string field: a length below 255 as one
// byte, else 255 and the length as 16 bits; false above 65,535 bytes.
bool AppendFigureString(std::string& out, const std::string& text);

}  // namespace printfig
