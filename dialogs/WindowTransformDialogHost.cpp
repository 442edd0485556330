/*
 * Runs the logical model generation and reverse reference dialogs modally, answering TRUE for OK
 * and FALSE for anything else.
 */
#include "dialogs/WindowTransformDialogHost.h"

#include "dialogs/transformation/DialogAssistantReferences.h"
#include "dialogs/transformation/DialogGenerationMLD.h"

BOOL CWindowTransformDialogHost::EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                                   const CString& checkProfileName)
{
    CDialogGenerationMLD dialog(options, checkProfileName, parent);
    return dialog.DoModal() == IDOK;
}

BOOL CWindowTransformDialogHost::AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes)
{
    // The match and code settings are outputs only: their incoming values do not seed the dialog,
    // and a cancel leaves them untouched.
    CDialogAssistantReferences dialog(CDialogAssistantReferences::kLoadAndStore, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    match = dialog.m_nMatch;
    keepCodes = dialog.m_bKeepCodes;
    return TRUE;
}
