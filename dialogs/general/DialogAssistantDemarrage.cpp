/*
 * Shows the start-up choices and records which one was pressed, leaving the action to the caller.
 * The Choice order ties everything together: a choice is at once the index of its pictures, the
 * index of its button and the offset of its control id from IDC_FIRST_ACTION. A click goes through
 * OnCommand to OnOK, which also stores the box that decides whether IsWanted says yes next time.
 */
#include "dialogs/general/DialogAssistantDemarrage.h"

#include "dialogs/document/ProtectionDialogs.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/Exception.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"


namespace {

enum : UINT {
    kDllLastWorkspacePrefix = 12023,
};

constexpr int kMaxShownName = 40;

struct Bitmaps {
    const char* normal;
    const char* pressed;
    const char* focused;
    const char* disabled;
};

// Rows follow the Choice order. Only the last workspace has a disabled picture, as OnInitDialog
// disables no other button.
constexpr Bitmaps kBitmaps[CDialogAssistantDemarrage::kChoiceCount] = {
    {"ASSIST_OPEN_FILEU", "ASSIST_OPEN_FILED", "ASSIST_OPEN_FILEF", nullptr},
    {"ASSIST_NEW_FILEU", "ASSIST_NEW_FILED", "ASSIST_NEW_FILEF", nullptr},
    {"ASSIST_NEW_PRJU", "ASSIST_NEW_PRJD", "ASSIST_NEW_PRJF", nullptr},
    {"ASSIST_OPEN_PRJU", "ASSIST_OPEN_PRJD", "ASSIST_OPEN_PRJF", nullptr},
    {"ASSIST_OPN_LST_PRJU", "ASSIST_OPN_LST_PRJD", "ASSIST_OPN_LST_PRJF", "ASSIST_OPN_LST_PRJX"},
    {"ASSIST_OPN_DMO_PRJU", "ASSIST_OPN_DMO_PRJD", "ASSIST_OPN_DMO_PRJF", nullptr},
    {"ASSIST_SORTIRU", "ASSIST_SORTIRD", "ASSIST_SORTIRF", nullptr},
    {"ASSIST_REVERSEU", "ASSIST_REVERSED", "ASSIST_REVERSEF", nullptr},
};

} // namespace

CDialogAssistantDemarrage::CDialogAssistantDemarrage(CWnd* parent) : CDialog(IDD, parent)
{
    for (int n = 0; n < kChoiceCount; ++n) {
        const Bitmaps& b = kBitmaps[n];
        if (!m_buttons[static_cast<size_t>(n)].LoadBitmaps(b.normal, b.pressed, b.focused, b.disabled))
            AfxThrowResourceException();
    }
}

BOOL CDialogAssistantDemarrage::IsWanted()
{
    // The default of 1 shows the assistant as long as no setting is stored.
    return GetRegInt(GetDLLText(kDllAssistantSection), GetDLLText(kDllShowAssistant), 1) != 0;
}

CString CDialogAssistantDemarrage::LastWorkspaceLabel(const CString& fileName)
{
    CString label = GetDLLText(kDllLastWorkspacePrefix);
    // A name of 40 characters is shown whole; one of 41 is cut to its first 40, followed by dots.
    if (fileName.GetLength() > kMaxShownName)
        label += fileName.Left(kMaxShownName) + "... ";
    else
        label += fileName;
    return label + ")";
}

BOOL CDialogAssistantDemarrage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const CString last =
        GetRegString(AfxLoadString(kIdsWorkspaceSection), AfxLoadString(kIdsWorkspacePath), "");
    CString extension = GetFileExtension(last);
    // The path stored may be stale, so the file must still exist besides having the extension, in
    // either letter case.
    const BOOL usable = !last.IsEmpty() && CompareTextNoCase(extension, "WS") == 0 && FileExists(last);
    if (CWnd* button = GetDlgItem(IDC_LAST_WORKSPACE))
        button->EnableWindow(usable);
    if (usable) {
        SetDlgItemText(IDC_LAST_WORKSPACE_LABEL, LastWorkspaceLabel(ModelNameOf(last)));
    }
    // The box asks the opposite of the stored setting, hence the inversion here and again in OnOK.
    CheckDlgButton(IDC_DONT_SHOW, IsWanted() ? BST_UNCHECKED : BST_CHECKED);
    for (int n = 0; n < kChoiceCount; ++n) {
        CVRBitmapButton& button = m_buttons[static_cast<size_t>(n)];
        if (button.SubclassDlgItem(IDC_FIRST_ACTION + static_cast<UINT>(n), this))
            button.SizeToContent();
    }
    return TRUE;
}

BOOL CDialogAssistantDemarrage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_FIRST_ACTION && id < IDC_FIRST_ACTION + kChoiceCount) {
        // Id 8804 gives 4, which is kLastWorkspace. The choice is set before OnOK closes the
        // dialog; closing by Cancel leaves it at kQuit.
        m_nChoice = static_cast<int>(id - IDC_FIRST_ACTION);
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogAssistantDemarrage::OnOK()
{
    // Written for a picture button too, since OnCommand ends here; Cancel does not store the box.
    WriteRegInt(GetDLLText(kDllAssistantSection), GetDLLText(kDllShowAssistant),
        IsDlgButtonChecked(IDC_DONT_SHOW) == BST_CHECKED ? 0 : 1);
    CDialog::OnOK();
}
