/*
 * Runs the history setting through three numeric members that the controls show on opening and
 * give back on acceptance. The check box is tracked in its member at every click, while the list
 * choice and the count stay in their controls until OnOK reads them. ShowSetting turns members
 * into control state, both at the opening and after a click.
 */
#include "dialogs/dataitems/DialogHistorisation.h"

#include "dialogs/panes/SecondaryPanes.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinApp.h"

BEGIN_MESSAGE_MAP(CDialogHistorisation, CDialog)
    ON_BN_CLICKED(CDialogHistorisation::IDC_HISTORISED, OnHistorisedClicked)
END_MESSAGE_MAP()

namespace {
// Kept values are stored in 16 bits.
constexpr std::uint64_t kMaxValuesKept = 0xFFFF;
} // namespace

CDialogHistorisation::CDialogHistorisation(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogHistorisation::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_strCaption);
    // The list index is what m_lDatation stores, not the string id: with insertion order kept,
    // 47013 is 0 and 47016 is 3.
    if (auto* list = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DATATION)))
        for (UINT id = 47013; id <= 47016; ++id)
            list->AddString(AfxLoadString(id));
    ShowSetting();
    return TRUE;
}

void CDialogHistorisation::ShowSetting()
{
    const BOOL on = m_lHistorisable != 0;
    CheckDlgButton(IDC_HISTORISED, on ? BST_CHECKED : BST_UNCHECKED);
    if (auto* list = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DATATION))) {
        // An index outside the list, such as 4 among four entries, selects nothing, and OnOK then
        // stores 0.
        list->SetCurSel(on && m_lDatation >= 0 && m_lDatation < list->GetCount() ? m_lDatation : -1);
        list->EnableWindow(on);
    }
    if (on)
        SetDlgItemInt(IDC_KEPT, static_cast<UINT>(m_lValuesKept), FALSE);
    else
        SetDlgItemText(IDC_KEPT, "");
    if (CWnd* kept = GetDlgItem(IDC_KEPT))
        kept->EnableWindow(on);
}

void CDialogHistorisation::OnHistorisedClicked()
{
    m_lHistorisable = m_lHistorisable ? 0 : 1;
    ShowSetting();
}

void CDialogHistorisation::OnOK()
{
    if (!m_lHistorisable) {
        m_lDatation = 0;
        m_lValuesKept = 0;
        CDialog::OnOK();
        return;
    }
    const std::uint64_t kept = ReadTypedNumber(GetDlgItemText(IDC_KEPT));
    // Tested in 64 bits before the cast to LONG: 65535 passes, 65536 is refused with both members
    // still unchanged.
    if (kept > kMaxValuesKept) {
        MessageBoxWithCaption(IntegerRangeMessage(kMaxValuesKept), CString(), MB_OK);
        if (CWnd* edit = GetDlgItem(IDC_KEPT))
            edit->SetFocus();
        return;
    }
    const auto* list = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DATATION));
    const int selected = list ? list->GetCurSel() : -1;
    m_lDatation = selected >= 0 ? selected : 0;
    m_lValuesKept = static_cast<LONG>(kept);
    CDialog::OnOK();
}
