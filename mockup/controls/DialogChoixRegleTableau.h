#pragma once
// "Règle de validation": a validation rule dropped on a mock-up grid goes
// to the whole grid ("le tableau") or to one of its columns ("la colonne").

#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CListCtrlMAQ;
class CMirrorCol;

class CDialogChoixRegleTableau : public CDialog {
public:
    enum { IDD = 4004 };
    enum : UINT { IDC_COLUMNS = 8700, IDC_WHOLE_GRID = 8900, IDC_ONE_COLUMN = 8901 };

    CDialogChoixRegleTableau(CListCtrlMAQ* grid, CWnd* parent = nullptr);

    // A grid without columns takes the rule itself: IDOK at once, nothing shown.
    INT_PTR DoModal() override;

    // The results: the whole grid, or the chosen column.
    int m_bWholeGrid = 0;
    CMirrorCol* m_pColumn = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListCtrlMAQ* m_pGrid;
    CComboBox m_columns;
};
