// The grid dialog in mode 4: the grid-line wizard.
#include "generators/ui/grid_dialog.h"

namespace generators {

void TAboutBox::BuildGridLineWizard() {}

bool TAboutBox::GridLineWizardEvent(QObject*, QEvent*) { return false; }

}  // namespace generators
