#pragma once
// Joining the per-sheet PDF files of an export into one file, page by page
// in list order, with their streams' bytes copied as they are (a page's
// runs of plain content streams joined into one).
#include <QString>
#include <QStringList>

#include <cstdint>

namespace pdf {

// Absolute paths of the files to join, in order; the output replaces an
// existing file only once it is complete. False with a message naming the
// file that could not be read, or why the output could not be written.
// Files are held in memory while their sizes add up to at most
// inMemoryBytes; the rest are read from disk as they are copied.
constexpr int64_t kMergeInMemoryBytes = int64_t{256} * 1024 * 1024;
bool CombinePDFEx(const QStringList& files, const QString& output, QString* error = nullptr,
                  int64_t inMemoryBytes = kMergeInMemoryBytes);

}  // namespace pdf
