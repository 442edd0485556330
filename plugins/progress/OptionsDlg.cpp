// The generation options dialog.

#include "plugins/progress/OptionsDlg.h"

#include "plugins/progress/ProgressRules.h"

#include "plugins/framework/L4GTextIds.h"
#include "plugins/framework/PluginApp.h"

#include "platform/core/PrivateProfile.h"
#include "platform/vrdll/StringTable.h"

namespace progress {

namespace {
constexpr UINT kOptionsDialogId = 116;
constexpr int kAutoColumnLabelCheck = 1006;
} // namespace

CDialogOptionsGeneration::CDialogOptionsGeneration(int document, CWnd* parent)
    : CDialog(kOptionsDialogId, parent), m_document(document)
{
}

BOOL CDialogOptionsGeneration::OnInitDialog()
{
    CenterWindow();
    CDialog::OnInitDialog();
    CheckDlgButton(kAutoColumnLabelCheck, ReadAutoColumnLabel(m_document) != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDialogOptionsGeneration::OnOK()
{
    const CString path = OptionsFilePath(m_document);
    // A failed write (a link or a held lock at the file's name among the
    // causes) leaves the former value, and says so.
    if (!path.IsEmpty() && !CPrivateProfile(path).WriteInt("Options", "AutoColumnLabel",
                                                           IsDlgButtonChecked(kAutoColumnLabelCheck) == BST_CHECKED ? 1 : 0))
        L4GMessageBox(AfxLoadString(kIdsL4GProfileNotWritten), MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}

} // namespace progress
