/*
 * Keeps one type code in step with two radio buttons. The code starts as the table's, the opening
 * dialog checks the button that matches it, and a click stores the new code at once, without
 * waiting for OK.
 */
#include "dialogs/relational/DialogTypeObjet.h"

#include "objects/relational/Index.h"
#include "objects/relational/Table.h"

BEGIN_MESSAGE_MAP(CDialogTypeObjet, CDialog)
    ON_BN_CLICKED(CDialogTypeObjet::IDC_TABLES, OnTables)
    ON_BN_CLICKED(CDialogTypeObjet::IDC_INDEXES, OnIndexes)
END_MESSAGE_MAP()

CDialogTypeObjet::CDialogTypeObjet(CWnd* parent) : CDialog(IDD, parent), m_wTypeCode(CTable::kTypeCode) {}

BOOL CDialogTypeObjet::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_TABLES, IDC_INDEXES, m_wTypeCode == CTable::kTypeCode ? IDC_TABLES : IDC_INDEXES);
    return TRUE;
}

void CDialogTypeObjet::OnTables() { m_wTypeCode = CTable::kTypeCode; }

void CDialogTypeObjet::OnIndexes() { m_wTypeCode = CIndex::kTypeCode; }
