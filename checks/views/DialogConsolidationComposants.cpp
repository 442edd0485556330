// The component, reference and collection consolidation dialogs.
#include "checks/views/DialogConsolidation.h"

BOOL CDialogConsolidation::OpenComponentDialog(DWORD) { return FALSE; }
