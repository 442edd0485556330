#include "mockup/controls/DialogChoixRegleTableau.h"

#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

CDialogChoixRegleTableau::CDialogChoixRegleTableau(CListCtrlMAQ* grid, CWnd* parent)
    : CDialog(IDD, parent), m_pGrid(grid)
{
}

INT_PTR CDialogChoixRegleTableau::DoModal()
{
    const CMirrorColonnes* columns = m_pGrid ? m_pGrid->GetColumns() : nullptr;
    if (!columns || columns->GetColumnCount() == 0) {
        m_bWholeGrid = 1;
        m_pColumn = nullptr;
        return IDOK;
    }
    return CDialog::DoModal();
}

BOOL CDialogChoixRegleTableau::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_columns.SubclassDlgItem(IDC_COLUMNS, this);
    const CMirrorColonnes* columns = m_pGrid->GetColumns();
    for (int i = 0; i < columns->GetColumnCount(); ++i) {
        CMirrorCol* column = columns->GetColumn(i);
        const int entry = m_columns.AddString(column->GetTitle());
        m_columns.SetItemDataPtr(entry, column);
    }
    CheckRadioButton(IDC_WHOLE_GRID, IDC_ONE_COLUMN, IDC_WHOLE_GRID);
    return TRUE;
}

void CDialogChoixRegleTableau::OnOK()
{
    m_bWholeGrid = IsDlgButtonChecked(IDC_WHOLE_GRID) == BST_CHECKED;
    if (!m_bWholeGrid) {
        const int entry = m_columns.GetCurSel();
        if (entry < 0) {
            AfxMessageBox(AfxLoadString(kIdsChooseColumn), MB_OK);
            GotoDlgCtrl(&m_columns);
            return;
        }
        m_pColumn = static_cast<CMirrorCol*>(m_columns.GetItemDataPtr(entry));
    }
    EndDialog(IDOK);
}
