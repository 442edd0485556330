#include "dialogs/panes/PaneCatalogue.h"

std::span<const PaneEntry> DefinitionPaneEntries() { return {}; }
