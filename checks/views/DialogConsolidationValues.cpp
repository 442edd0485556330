// Editing a characteristic value of the consolidation dialog.
#include "checks/views/DialogConsolidation.h"

void CDialogConsolidation::EditValue() {}

BOOL CDialogConsolidation::ChooseFromList(CCaractConsolidation*, const CStringList&, BOOL, BOOL) { return FALSE; }

void CDialogConsolidation::SetDataTypeValue() {}

void CDialogConsolidation::OnDataTypeCommand(UINT) {}
