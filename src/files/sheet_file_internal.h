#pragma once
// Steps of the sheet reader that the container reader and the Open command
// run separately, so that they can check a whole file before changing
// anything.
#include <QString>

#include <string>
#include <vector>

#include "files/sheet_data.h"

namespace files {

// Parses lines[first..] into d (captured from surface s first). False with
// *error (the message for the user) when the text is damaged.
bool PrepareSheet(const std::vector<std::string>& lines, size_t first, const ReadOptions& opt, int s, SheetData& d,
                  QString* error);
bool PrepareSheet(const std::vector<std::string_view>& lines, size_t first, const ReadOptions& opt, int s,
                  SheetData& d, QString* error);
// The same, of a file's lines read as the parse goes (the parse stops where
// a read fails: lines.Failed()).
bool PrepareSheet(textfile::LineStream& lines, const ReadOptions& opt, int s, SheetData& d, QString* error);
// Writes the sheet's images and stores d into surface s.
bool StoreSheet(SheetData& d, int s, const ReadOptions& opt, QString* error);
// What follows a complete read: extent, repaint, printer set-up, then the
// windows (Hook.ShowReadSheet).
void AfterSheetRead(int s);
// The printer takes the sheet's paper; the page size and scale follow it.
void SetUpPrinterFromSheet(int s);
ReadOptions SheetReadOptions(const QString& path);
// Tells the user that a sheet held more elements than the store has rows
// (only those that fit were read).
void ShowElementLimitMessage();

}  // namespace files
