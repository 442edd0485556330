/*
 * Asks for a tool's arguments in a modal dialog and overwrites the caller's string only on OK.
 */
#include "dialogs/WindowToolDialogHost.h"

#include "dialogs/general/ToolBoxDialogs.h"

BOOL CWindowToolDialogHost::AskToolArguments(CWnd* parent, CString& arguments)
{
    CDialogSaisieArguments dialog(parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    arguments = dialog.m_strArguments;
    return TRUE;
}
