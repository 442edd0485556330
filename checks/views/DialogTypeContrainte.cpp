/*
 * Offers the constraint types that suit one kind of object and turns the checked button into an
 * index. One id range, FirstButton to LastButton, drives both sides: OnInitDialog enables the
 * buttons inside it and OnOK reads only those.
 */
#include "checks/views/DialogTypeContrainte.h"

#include "platform/ui/Button.h"

namespace {
enum : short { kInterConstraint = 14, kSpecialisationConstraint = 15 };
} // namespace

CDialogTypeContrainte::CDialogTypeContrainte(short kind, CWnd* parent) : CDialog(IDD, parent), m_nKind(kind) {}

// Kind 15 gets ids 8901 to 8903, kind 14 gets 8901 to 8905, and any other kind 8900 to 8903, so
// only those others can choose none.
UINT CDialogTypeContrainte::FirstButton() const { return m_nKind == kSpecialisationConstraint || m_nKind == kInterConstraint ? IDC_EXCLUSIVITY : IDC_NONE; }

UINT CDialogTypeContrainte::LastButton() const { return m_nKind == kInterConstraint ? IDC_INCLUSION : IDC_PARTITION; }

BOOL CDialogTypeContrainte::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    for (UINT id = IDC_NONE; id <= IDC_INCLUSION; ++id)
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            button->EnableWindow(id >= FirstButton() && id <= LastButton());
    if (m_nIndex >= 0 && m_nIndex <= 5)
        CheckDlgButton(static_cast<int>(IDC_NONE + m_nIndex), BST_CHECKED);
    return TRUE;
}

void CDialogTypeContrainte::OnOK()
{
    m_nIndex = kNoChoice;
    for (UINT id = FirstButton(); id <= LastButton(); ++id)
        if (IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED)
            m_nIndex = static_cast<int>(id - IDC_NONE);
    CDialog::OnOK();
}

CString CDialogTypeContrainte::IndexText(int index)
{
    static const char* const kTexts[] = {"", "X", "T", "XT", "S", "I"};
    return index >= 0 && index <= 5 ? CString(kTexts[index]) : CString();
}
