/*
 * Answers the checks' questions by running one modal dialog per call and passing on its outcome,
 * where there is one, as a plain return value.
 */
#include "checks/views/WindowCheckDialogHost.h"

#include "checks/views/DialogChoixModelesConsolidation.h"
#include "checks/views/DialogConsolidation.h"
#include "checks/views/DialogRechercheObjet.h"

BOOL CWindowCheckDialogHost::SearchObjectInDirectory(WORD typeCode, const CString& objectName, WORD modelKind,
                                                     CWnd* parent, SubscriptionReference& found)
{
    CDialogRechercheObjet dialog(typeCode, objectName, modelKind, parent);
    // IDOK alone is not enough: without a result object the search counts as failed. The output
    // reference is written only on success, so callers must test the return value first.
    if (dialog.DoModal() != IDOK || !dialog.m_pResult)
        return FALSE;
    found = {dialog.m_pResult->strPath, dialog.m_pResult->location.lObjectId, dialog.m_pResult->location.dwModelKey};
    return TRUE;
}

BOOL CWindowCheckDialogHost::ChooseConsolidationModels(CConsolidation& run, CWnd* parent)
{
    CDialogChoixModelesConsolidation dialog(&run, parent);
    return dialog.DoModal() == IDOK;
}

void CWindowCheckDialogHost::RunConsolidationDialog(CConsolidation& run, CWnd* parent)
{
    CDialogConsolidation dialog(&run, parent);
    dialog.DoModal();
}
