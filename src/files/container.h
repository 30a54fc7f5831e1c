#pragma once
// The drawing file container: a 22-line head with the program-wide print
// and pen settings, then every sheet work file of the document verbatim.
#include <QString>

#include <string>
#include <vector>

namespace files {

// The drawing file container. False with *error when the file cannot be
// written or read; a failed write leaves the old file untouched, a failed
// read leaves the surface as it was. A file that ends inside its last
// sheet opens with what it holds, and *notice then says so.
bool WriteKV2Container(int surface, const QString& path, QString* error = nullptr);
bool ReadKV2Container(int surface, const QString& path, QString* error = nullptr, QString* notice = nullptr);

// The sheets of the container at path (its lines), checked as a drawing
// that opens must be: its layout whole and every sheet readable, the scratch
// surface s parsing them without storing anything. False with the message
// Open gives for it.
bool CheckContainerSheets(const QString& path, const std::vector<std::string>& lines, int surface,
                          std::vector<size_t>& sheetStarts, QString* error);

// Puts a path (CP932) at the front of the file history.
void AddToFileHistory(const std::string& path);

}  // namespace files
