#pragma once
// Joining the per-sheet PDF files of an export into one file, page by page
// in list order, with their streams copied as they are.
#include <QString>
#include <QStringList>

namespace pdf {

// Absolute paths of the files to join, in order; the output replaces an
// existing file only once it is complete. False with a message naming the
// file that could not be read, or why the output could not be written.
bool CombinePDFEx(const QStringList& files, const QString& output, QString* error = nullptr);

}  // namespace pdf
