#include "exchange/dxf_export/dxf_table_text.h"

namespace dxfout {

void DxfMetafileCellText(gdi::Canvas&, int, int, int, int, int, int, int) {}

}  // namespace dxfout
