/*
 * Guards the sheet window lookup: a surface number out of range yields null.
 */
#include "sheets/long_lived_windows.h"

namespace sheets {

TActForm* SheetWindow(int s) { return s >= 1 && s <= 4 ? Windows.ActForm[static_cast<size_t>(s)] : nullptr; }

}  // namespace sheets
