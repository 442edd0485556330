/*
 * Edits repetition, a free type name and a counter, with two routes between members and controls.
 * DoDataExchange carries the counter numbers and two of the check boxes, while OnInitDialog and
 * OnOK move the repetition state, the number of values and the type name by hand. The click
 * handlers mostly enable the fields that depend on a box, and the members settle in OnOK.
 */
#include "dialogs/dataitems/DialogTypeDonnee.h"

#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CDialogTypeDonnee, CDialog)
    ON_BN_CLICKED(IDC_REPEATED, OnRepeatedClicked)
    ON_BN_CLICKED(IDC_OTHER_TYPE, OnOtherTypeClicked)
    ON_BN_CLICKED(IDC_COUNTER, OnCounterClicked)
END_MESSAGE_MAP()

namespace {
// The number of values holds two digits at most.
constexpr int kValueCountDigits = 2;
} // namespace

CDialogTypeDonnee::CDialogTypeDonnee(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogTypeDonnee::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* count = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_VALUE_COUNT)))
        count->LimitText(kValueCountDigits);
    Enable(IDC_VALUE_COUNT, m_nRepeated == 1);
    CString countText;
    // Zero is shown as an empty field, which OnOK reads back as 0.
    if (m_nValueCount != 0)
        countText.Format("%d", m_nValueCount);
    SetDlgItemText(IDC_VALUE_COUNT, countText);

    Enable(IDC_REPEATED, m_bRepetitionAllowed != 0);
    if (m_bRepetitionAllowed)
        if (auto* repeated = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_REPEATED))) {
            // The style is set before the check because state 2, mixed, exists only on a
            // three-state button.
            repeated->SetButtonStyle(m_bThreeState ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
            repeated->SetCheck(m_nRepeated);
        }

    SetDlgItemText(IDC_OTHER_TYPE_NAME, m_strOtherTypeName);
    Enable(IDC_OTHER_TYPE_NAME, m_bOtherType == 1);
    Enable(IDC_COUNTER_START, m_bCounter == 1);
    Enable(IDC_COUNTER_STEP, m_bCounter == 1);
    return TRUE;
}

void CDialogTypeDonnee::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_COUNTER_START, m_nInitialValue);
    DDX_Text(dx, IDC_COUNTER_STEP, m_nIncrement);
    DDX_Check(dx, IDC_OTHER_TYPE, m_bOtherType);
    DDX_Check(dx, IDC_COUNTER, m_bCounter);
}

void CDialogTypeDonnee::OnRepeatedClicked()
{
    // Mixed counts as repeated here, so the field opens with 2, the smallest number OnOK keeps.
    const BOOL repeated = CheckOf(IDC_REPEATED) != BST_UNCHECKED;
    Enable(IDC_VALUE_COUNT, repeated);
    if (repeated) {
        m_nValueCount = 2;
        SetDlgItemText(IDC_VALUE_COUNT, "2");
    }
}

void CDialogTypeDonnee::OnOtherTypeClicked() { Enable(IDC_OTHER_TYPE_NAME, CheckOf(IDC_OTHER_TYPE) == BST_CHECKED); }

void CDialogTypeDonnee::OnCounterClicked()
{
    // Disabled fields keep their text, and UpdateData still reads them at OK.
    const BOOL counter = CheckOf(IDC_COUNTER) == BST_CHECKED;
    Enable(IDC_COUNTER_START, counter);
    Enable(IDC_COUNTER_STEP, counter);
}

void CDialogTypeDonnee::OnOK()
{
    // A refused initial value or increment keeps the dialog open, its message shown once.
    if (!UpdateData(TRUE))
        return;
    m_strOtherTypeName = GetDlgItemText(IDC_OTHER_TYPE_NAME);
    m_nRepeated = m_bRepetitionAllowed ? CheckOf(IDC_REPEATED) : 0;
    const CString countText = GetDlgItemText(IDC_VALUE_COUNT);
    char* end = nullptr;
    const unsigned long count = std::strtoul(countText.GetString(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "1x" stops at the x and gives 0.
    m_nValueCount = (countText.IsEmpty() || *end != '\0') ? 0 : static_cast<int>(count);
    // Fewer than two values is no repetition. With a two-state box, "1" clears both members; with
    // a three-state box the checked or mixed state survives with a count of 0, so several items
    // can be marked without a common number.
    if (m_nValueCount < 2) {
        if (!m_bThreeState)
            m_nRepeated = 0;
        m_nValueCount = 0;
    }
    if (m_nRepeated == 0)
        m_nValueCount = 0;
    EndDialog(IDOK);
}

int CDialogTypeDonnee::CheckOf(UINT id) const
{
    const auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(id));
    // A control that is absent or not a button reads as unchecked.
    return button ? button->GetCheck() : BST_UNCHECKED;
}

void CDialogTypeDonnee::Enable(UINT id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}
