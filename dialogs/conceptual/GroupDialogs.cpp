/*
 * Runs three small modal dialogs whose public fields carry the answer back to the caller after
 * IDOK. The first uses data exchange and refuses an empty name. The other two set their radio
 * buttons and the matching flag together, so the flag can be read without asking the controls. The
 * last may replace its combo box during initialisation; later code finds the box by control id,
 * whichever one is there.
 */
#include "dialogs/conceptual/GroupDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

namespace {
enum : UINT { kIdsGroupNameMissing = 38094, kDllGroupOnly = 9047 };
} // namespace

// --- CDialogDescriptionGroupe ----------------------------------------------------------------------

void CDialogDescriptionGroupe::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, name);
    DDX_Text(dx, IDC_DESCRIPTION, description);
}

// Closes with EndDialog itself, so the exchange that the base class would do on OK has to run
// here, before the name is tested.
void CDialogDescriptionGroupe::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (name.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsGroupNameMissing), MB_OK);
        if (CWnd* edit = GetDlgItem(IDC_NAME))
            GotoDlgCtrl(edit);
        return;
    }
    EndDialog(IDOK);
}

// --- CDialogSuppressionGroupeArbre -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSuppressionGroupeArbre, CDialog)
    ON_BN_CLICKED(IDC_WITH_CONTENT, OnWithContent)
    ON_BN_CLICKED(IDC_GROUP_ONLY, OnGroupOnly)
END_MESSAGE_MAP()

BOOL CDialogSuppressionGroupeArbre::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A value preset by the caller is dropped: the flag must agree with the button checked next.
    withContent = FALSE;
    CheckRadioButton(IDC_WITH_CONTENT, IDC_GROUP_ONLY, IDC_GROUP_ONLY);
    return TRUE;
}

void CDialogSuppressionGroupeArbre::OnWithContent()
{
    CheckRadioButton(IDC_WITH_CONTENT, IDC_GROUP_ONLY, IDC_WITH_CONTENT);
    withContent = TRUE;
}

void CDialogSuppressionGroupeArbre::OnGroupOnly()
{
    CheckRadioButton(IDC_WITH_CONTENT, IDC_GROUP_ONLY, IDC_GROUP_ONLY);
    withContent = FALSE;
}

// --- CDialogRattacherSelection ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRattacherSelection, CDialog)
    ON_BN_CLICKED(IDC_TO_VIEW, OnToView)
    ON_BN_CLICKED(IDC_TO_GROUP, OnToGroup)
    ON_CBN_SETFOCUS(IDC_GROUP, OnGroupFocus)
END_MESSAGE_MAP()

CComboBox* CDialogRattacherSelection::Combo() const
{
    return DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_GROUP));
}

BOOL CDialogRattacherSelection::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    CComboBox* combo = Combo();
    if (combo && !allowNewGroup) {
        // Only the names offered can be taken: the same box without its edit field.
        CRect rect;
        // Read while the old window still exists, then turned into client coordinates, which a
        // child window is created with.
        combo->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // An existing combo box does not become a drop-down list by a style change, so a new one
        // is created with the other styles kept.
        const DWORD style = (combo->GetStyle() & ~CBS_DROPDOWN) | CBS_DROPDOWNLIST;
        combo->DestroyWindow();
        rect.bottom = rect.top + 120;
        m_listOnly.Create(style, rect, this, IDC_GROUP);
        // A window created in code starts with the system font, not the dialog's.
        m_listOnly.SetFont(GetFont());
        combo = &m_listOnly;
    }
    if (combo) {
        combo->LimitText(kGroupNameLimit);
        for (POSITION pos = groupNames ? groupNames->GetHeadPosition() : nullptr; pos;)
            combo->AddString(groupNames->GetNext(pos));
    }
    // groupOnly is tested first and wins over a preset attachToView, which OnGroupFocus sets back
    // to FALSE.
    if (groupOnly) {
        SetDlgItemText(IDC_TO_GROUP, GetDLLString(kDllGroupOnly, 1));
        if (CWnd* toView = GetDlgItem(IDC_TO_VIEW))
            toView->EnableWindow(FALSE);
        if (combo)
            GotoDlgCtrl(combo);
        OnGroupFocus();
    } else if (attachToView) {
        CheckDlgButton(IDC_TO_VIEW, BST_CHECKED);
        CheckDlgButton(IDC_TO_GROUP, BST_UNCHECKED);
        if (combo)
            combo->SetWindowText("");
    } else if (combo) {
        GotoDlgCtrl(combo);
        OnGroupFocus();
    }
    // The focus is set above.
    return FALSE;
}

void CDialogRattacherSelection::OnToView()
{
    CheckDlgButton(IDC_TO_VIEW, BST_CHECKED);
    CheckDlgButton(IDC_TO_GROUP, BST_UNCHECKED);
    attachToView = TRUE;
    if (CComboBox* combo = Combo()) {
        combo->SetCurSel(-1);
        combo->SetWindowText("");
    }
}

void CDialogRattacherSelection::OnToGroup()
{
    if (CComboBox* combo = Combo())
        GotoDlgCtrl(combo);
    // Moving the focus already notifies OnGroupFocus; the direct call covers a missing box or one
    // that had the focus, and running it twice changes nothing.
    OnGroupFocus();
}

void CDialogRattacherSelection::OnGroupFocus()
{
    CheckDlgButton(IDC_TO_GROUP, BST_CHECKED);
    CheckDlgButton(IDC_TO_VIEW, BST_UNCHECKED);
    attachToView = FALSE;
}

void CDialogRattacherSelection::OnOK()
{
    // Emptied first so that a name preset by the caller cannot survive the choice of the view.
    groupName.Empty();
    if (!attachToView)
        if (CComboBox* combo = Combo())
            combo->GetWindowText(groupName);
    EndDialog(IDOK);
}
