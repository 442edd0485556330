/*
 * Asks how common affixes of key attribute names are to be looked for and leaves the answer in
 * m_nMatch and m_bKeepCodes. The two mode bits work independently: kLoad replaces both members
 * from the profile before the controls are set, and kStore writes them back on OK. Without kLoad
 * the dialog shows whatever the caller left in the members.
 */
#include "transform/views/DialogAssistantReferences.h"

#include "platform/core/Profile.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Base-library texts naming the profile section (the script generation's)
// and its two values.
constexpr int kDllMatchEntry = 16382;
constexpr int kDllKeepCodesEntry = 16383;

} // namespace

CDialogAssistantReferences::CDialogAssistantReferences(int mode, CWnd* parent) : CDialog(IDD, parent), m_nMode(mode)
{
}

BOOL CDialogAssistantReferences::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_nMode & kLoad) {
        const CString section = GetDLLText(kDllSqlGenerationSection);
        m_nMatch = static_cast<int>(CProfile::GetProfileInt(section, GetDLLText(kDllMatchEntry), 2));
        m_bKeepCodes = CProfile::GetProfileInt(section, GetDLLText(kDllKeepCodesEntry), 1) != 0;
    }
    // A value out of range from the profile falls back to the default choice.
    if (m_nMatch < 0 || m_nMatch > 2)
        m_nMatch = 2;
    // The three radio ids are consecutive, so the choice is an offset from the first: 1 checks
    // 8901, the suffixes.
    CheckRadioButton(IDC_PREFIXES, IDC_NO_AFFIX, static_cast<int>(IDC_PREFIXES + m_nMatch));
    CheckDlgButton(IDC_KEEP_CODES, m_bKeepCodes ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDialogAssistantReferences::OnOK()
{
    // With neither of the first two buttons checked, the result is 2.
    m_nMatch = IsDlgButtonChecked(IDC_PREFIXES) == BST_CHECKED   ? 0
               : IsDlgButtonChecked(IDC_SUFFIXES) == BST_CHECKED ? 1
                                                                  : 2;
    m_bKeepCodes = IsDlgButtonChecked(IDC_KEEP_CODES) == BST_CHECKED;
    if (m_nMode & kStore) {
        const CString section = GetDLLText(kDllSqlGenerationSection);
        CProfile::WriteProfileInt(section, GetDLLText(kDllMatchEntry), m_nMatch);
        CProfile::WriteProfileInt(section, GetDLLText(kDllKeepCodesEntry), m_bKeepCodes ? 1 : 0);
    }
    EndDialog(IDOK);
}
