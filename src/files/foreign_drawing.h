#pragma once
// Reading a DXF drawing file into the current work surface, with the
// reader's messages and what follows a read: the model stored as Sheet1
// and the window repainted (both left out while the figure library reads,
// exchange::Import.SkipFinalRepaint).
#include <QString>

#include <string>
#include <vector>

#include "exchange/dxf/dxf_reader.h"

namespace files {

// firstIndex: the first element index written; stateMode 2 normal,
// 1 selected, 0 deleted (thumbnails). The result says what the read met.
dxf::DxfReadResult DxfReadFile(const QString& path, int firstIndex, int stateMode);

// The messages of the drawing readers, shown as the user sees them.
void ShowCannotOpenDrawing();
void ShowElementCapacityReached();
void ShowTextSlotsExhausted();
void ShowFileEndedEarly();
// The one message that names the blocks references asked for and no
// definition holds.
QString MissingBlocksMessage(const std::vector<std::string>& names);

}  // namespace files
