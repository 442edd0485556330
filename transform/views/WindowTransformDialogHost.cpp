/*
 * Runs each transformation dialog modally and turns OK into TRUE and any other ending into FALSE.
 */
#include "transform/views/WindowTransformDialogHost.h"

#include "transform/views/DialogAssistantReferences.h"
#include "transform/views/DialogGenerationMLD.h"

BOOL CWindowTransformDialogHost::EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                                   const CString& checkProfileName)
{
    CDialogGenerationMLD dialog(options, checkProfileName, parent);
    return dialog.DoModal() == IDOK;
}

BOOL CWindowTransformDialogHost::AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes)
{
    CDialogAssistantReferences dialog(CDialogAssistantReferences::kLoadAndStore, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Copied out only after OK: a cancelled dialog leaves the caller's match and keepCodes as they
    // were.
    match = dialog.m_nMatch;
    keepCodes = dialog.m_bKeepCodes;
    return TRUE;
}
