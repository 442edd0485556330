/*
 * Lets the user pick one variable from a list filtered by category and hands its name back in
 * m_strResult. Changes of category or selection pass through UpdateOk, which enables OK only while
 * a row is selected.
 */
#include "editor/text/DialogInsertionVariable.h"

#include "controls/general/WindowPlacement.h"
#include "dbgen/host/VariableDriver.h"
#include "foundation/WindowUtilities.h"

BEGIN_MESSAGE_MAP(CDialogInsertionVariable, CDialog)
    ON_CBN_SELCHANGE(IDC_CATEGORIES, OnCategoryChanged)
    ON_LBN_SELCHANGE(IDC_VARIABLES, OnVariableChanged)
    ON_LBN_DBLCLK(IDC_VARIABLES, OnVariableDoubleClicked)
END_MESSAGE_MAP()

CDialogInsertionVariable::CDialogInsertionVariable(CListVariableDriver* variables, CWnd* parent)
    : CDialog(IDD, parent), m_pVariables(variables)
{
}

BOOL CDialogInsertionVariable::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    m_categories.SubclassDlgItem(IDC_CATEGORIES, this);
    m_list.SubclassDlgItem(IDC_VARIABLES, this);
    FillVariableCategoryCombo(&m_categories, m_wCategory);
    if (m_pVariables)
        m_pVariables->FillListBox(&m_list, m_wCategory);
    UpdateOk();
    return TRUE;
}

void CDialogInsertionVariable::UpdateOk()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_list.GetCurSel() != LB_ERR);
}

void CDialogInsertionVariable::OnCategoryChanged()
{
    const int selected = m_categories.GetCurSel();
    // With no row selected the category falls back to 0, the value the member starts with.
    m_wCategory = selected == CB_ERR ? 0 : static_cast<WORD>(m_categories.GetItemData(selected));
    if (m_pVariables)
        m_pVariables->FillListBox(&m_list, m_wCategory);
    UpdateOk();
}

void CDialogInsertionVariable::OnVariableChanged() { UpdateOk(); }

void CDialogInsertionVariable::OnVariableDoubleClicked()
{
    UpdateOk();
    OnOK();
}

void CDialogInsertionVariable::OnOK()
{
    const int selected = m_list.GetCurSel();
    // Return with nothing chosen does nothing: the default button is disabled then.
    if (selected == LB_ERR)
        return;
    // Copied before EndDialog, because the list box no longer exists when the caller reads the
    // result.
    m_list.GetText(selected, m_strResult);
    EndDialog(IDOK);
}
