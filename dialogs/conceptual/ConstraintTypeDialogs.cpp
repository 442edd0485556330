/*
 * Implements two radio button choices over one base class, which turns a button id into a type
 * code by subtracting an offset. The derived constructors supply only the template, the code range
 * and that offset.
 */
#include "dialogs/conceptual/ConstraintTypeDialogs.h"

#include "platform/ui/Button.h"

BEGIN_MESSAGE_MAP(CDialogChoixType, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, CDialogTypeNouvelleContrainte::IDC_UNIQUENESS, CDialogTypeHeritage::IDC_ON_RELATIONSHIPS,
                     OnTypeClicked)
END_MESSAGE_MAP()

CDialogChoixType::CDialogChoixType(UINT templateId, CWnd* parent, WORD firstType, WORD lastType, UINT idOffset)
    : CDialog(templateId, parent), m_wTypeCode(firstType), m_wFirstType(firstType), m_wLastType(lastType),
      m_nIdOffset(idOffset)
{
}

BOOL CDialogChoixType::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Centred on the screen, not on the view that asked.
    CenterWindow(nullptr);
    // The first type is checked unless the caller set another before DoModal; a code out of range
    // leaves every button unchecked.
    if (m_wTypeCode >= m_wFirstType && m_wTypeCode <= m_wLastType)
        CheckDlgButton(static_cast<int>(m_nIdOffset + m_wTypeCode), BST_CHECKED);
    return TRUE;
}

void CDialogChoixType::OnTypeClicked(UINT id)
{
    // The message map's range spans both dialogs' buttons. With offset 8031 and codes 13 to 15,
    // only ids 8044 to 8046 pass.
    if (id < m_nIdOffset + m_wFirstType || id > m_nIdOffset + m_wLastType)
        return;
    m_wTypeCode = static_cast<WORD>(id - m_nIdOffset);
    OnOK();
}

CDialogTypeNouvelleContrainte::CDialogTypeNouvelleContrainte(CWnd* parent)
    : CDialogChoixType(IDD, parent, 13, 15, 8031)
{
}

// 8030 + 17 = 8047 and 8030 + 18 = 8048: the ids follow the constraint buttons but the codes skip
// 16, hence an offset one lower.
CDialogTypeHeritage::CDialogTypeHeritage(CWnd* parent)
    : CDialogChoixType(IDD, parent, 17, 18, 8030)
{
}
