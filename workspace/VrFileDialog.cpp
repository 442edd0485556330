/*
 * Loads the read-only box's caption on construction, then sets it and widens the box once the
 * dialog's controls exist.
 */
#include "workspace/VrFileDialog.h"

#include "platform/vrdll/StringTable.h"

IMPLEMENT_DYNAMIC(CVrFileDialog, CFileDialog)

CVrFileDialog::CVrFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                             CWnd* parent)
    : CFileDialog(openFileDialog, defaultExt, fileName, flags, filter, parent)
{
    m_strReadOnlyText = AfxLoadString(272);
}

BOOL CVrFileDialog::OnInitDialog()
{
    const BOOL result = CFileDialog::OnInitDialog();
    if (CWnd* box = GetDlgItem(IDC_READ_ONLY)) {
        box->SetWindowText(m_strReadOnlyText);
        CRect rect;
        box->GetWindowRect(&rect);
        // GetWindowRect() gives screen coordinates, but MoveWindow() expects a child's position in
        // its parent's client area.
        ScreenToClient(&rect);
        rect.right += kBoxWidening;
        box->MoveWindow(rect);
    }
    return result;
}
