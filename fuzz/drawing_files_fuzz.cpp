// Feeds arbitrary bytes to the drawing-file readers: as a sheet work file,
// as the body of an old single-file drawing of some version, and as a
// container whose active sheet is then parsed. Any input must end in a
// result or a FormatError, within the size limits of the readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/container_format.h"
#include "platform/file_format.h"
#include "model/file_state.h"
#include "files/sheet_data.h"
#include "platform/text_file.h"

namespace {

void Parse(const std::vector<std::string>& lines, size_t first, files::SheetLayout layout, int version) {
  files::SheetData d;
  files::ReadOptions opt;
  opt.layout = layout;
  opt.version = version;
  opt.path = QStringLiteral("/nonexistent/fuzz.kvt");
  opt.maxFreeData = 2000;
  opt.canLoadImage = [](const QString&) { return false; };
  try {
    files::ParseSheet(lines, first, d, opt);
  } catch (const files::FormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  files::MaxInflatedImageBytes = size_t{1} << 20;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> lines = textfile::SplitLines(bytes);
  static const int kVersions[] = {10, 20, 22, 23, 24, 25, 260, 273, 280, 292, 300};
  switch (data[0] % 3) {
    case 0: Parse(lines, 0, files::SheetLayout::WorkFile, 300); break;
    case 1: Parse(lines, 0, files::SheetLayout::OldBody, kVersions[(data[0] / 3) % 11]); break;
    default: {
      files::ContainerLayout layout;
      QString detail;
      if (files::ParseContainer(lines, layout, &detail) && !layout.blocks.empty())
        Parse(lines, layout.blocks[static_cast<size_t>(layout.active)].first, files::SheetLayout::WorkFile, 300);
      break;
    }
  }
  return 0;
}
