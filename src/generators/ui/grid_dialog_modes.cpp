// The grid dialog's coordination-table and grid-line-wizard layouts.
#include "generators/ui/grid_dialog.h"

namespace generators {

// Until their inputs are built nothing opens these modes; the window keeps
// the dialog frame of its mode.
void TAboutBox::LayOutCoordinationTable() {}
void TAboutBox::LayOutGridLineWizard() {}

}  // namespace generators
