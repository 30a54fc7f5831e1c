#pragma once
// Whether a sheet click goes to Free Mode input or to Block Mode, and the
// current drawing tool. Block Mode tools remember the drawing tool when
// they take over, so that it can come back when they end.
#include <cstdint>

namespace freeinput {

inline uint8_t FreeModeFlag = 0;    // 1 Free Mode, 0 Block Mode
inline int FreeToolCode = 0;        // 0 the selection tool
inline int RememberedFreeTool = 0;  // the tool a Block Mode tool took over from

}  // namespace freeinput
