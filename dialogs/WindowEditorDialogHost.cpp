/*
 * Runs the text editor's two settings dialogs, starting each from the caller's current values and
 * writing the new ones back only on OK, so a cancelled dialog changes neither width nor header and
 * footer.
 */
#include "dialogs/WindowEditorDialogHost.h"

#include "editor/text/TextEditorDialogs.h"

BOOL CWindowEditorDialogHost::EditTabWidth(CWnd* parent, UINT& width)
{
    CDialogTabulation dialog(parent);
    dialog.m_nTabWidth = width;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    width = dialog.m_nTabWidth;
    return TRUE;
}

BOOL CWindowEditorDialogHost::EditPageSetup(CWnd* parent, CString& header, CString& footer)
{
    CDialogConfigurationPage dialog(parent);
    dialog.m_strHeader = header;
    dialog.m_strFooter = footer;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    header = dialog.m_strHeader;
    footer = dialog.m_strFooter;
    return TRUE;
}
