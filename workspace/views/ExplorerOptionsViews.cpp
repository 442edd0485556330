// What the explorer options hand to the explorer and dictionary views.

#include "workspace/views/ExplorerOptions.h"

#include "workspace/views/PanneauExplorateur.h"

void CFeuilleOptionsExplorateur::CopyToViews() {}
void CFeuilleOptionsExplorateur::ApplyModelsToView() {}
void CFeuilleOptionsExplorateur::ApplyDictionaryToView() {}
void CFeuilleOptionsExplorateur::TakeDictionaryFromView() {}
