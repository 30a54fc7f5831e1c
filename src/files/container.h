#pragma once
// The drawing file container: a 22-line head with the program-wide print
// and pen settings, then every sheet work file of the document verbatim.
#include <QString>

#include <string>

namespace files {

// The drawing file container. False with *error when the file cannot be
// written or read; a failed write leaves the old file untouched, a failed
// read leaves the surface as it was. A file that ends inside its last
// sheet opens with what it holds, and *notice then says so.
bool WriteKV2Container(int surface, const QString& path, QString* error = nullptr);
bool ReadKV2Container(int surface, const QString& path, QString* error = nullptr, QString* notice = nullptr);

// Puts a path (CP932) at the front of the file history.
void AddToFileHistory(const std::string& path);

}  // namespace files
