// Feeds arbitrary bytes to the readers of the user parts files in the parts
// folder: the parts box changes (.pcg), the My Parts table (.mpt), the
// custom part index (.pmi, .pmn) and the custom part records (.pmd). The
// first byte picks the file; any input ends in the tables read or in a
// refusal, within the readers' limits.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>

#include "parts/parts_box_state.h"
#include "platform/text_file.h"

namespace {
QString& Folder() {
  static QTemporaryDir dir;
  static QString path = dir.path();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* kFiles[] = {"pcg", "mpt", "pmi", "pmn", "pmd"};
  const int which = data[0] % 5;
  const QString folder = Folder();
  for (const char* ext : kFiles) QFile::remove(folder + QStringLiteral("/korval.") + QString::fromLatin1(ext));
  // The index and names of two parts stand beside the file under test, so
  // that the records and names have an index to be read against.
  textfile::WriteAll(folder + QStringLiteral("/korval.pmi"), "0\r\n2\r\n3\r\nPMIndexEnd\r\nEOF\r\n");
  textfile::WriteAll(folder + QStringLiteral("/korval.pmn"), "\r\na\r\nb\r\nPMNameEnd\r\nEOF\r\n");
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!textfile::WriteAll(block::PartsFilePath(folder, kFiles[which]), bytes)) return 0;
  block::ResetSlotMap();
  block::ClearMyParts();
  block::PartsBox.LastUserPart = 7200;
  block::UserParts.UserPartIndex.fill(0);
  QString error;
  switch (which) {
    case 0: block::ReadPartsChange(folder, &error); break;
    case 1: block::ReadMyPartsTable(folder, &error); break;
    case 2:
    case 3: block::ReadUserPartIndex(folder, &error); break;
    default:
      // The records are read after the index that counts them.
      if (block::ReadUserPartIndex(folder, &error)) block::ReadUserPartData(folder, &error);
      break;
  }
  return 0;
}
