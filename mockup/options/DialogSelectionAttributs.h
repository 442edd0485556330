#pragma once
// "Sélection des attributs à utiliser": the attributes of a table or an
// SQL view dropped on a mock-up that become controls, in list order, and
// whether they become the columns of one data grid.

#include "controls/relational/DataItemListBox.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CTable;

class CDialogSelectionAttributs : public CDialog {
public:
    enum { IDD = 4003 };
    enum : UINT {
        IDC_LIST = 8650,
        IDC_SORTED = 8950,
        IDC_GRID = 8951,
        IDC_NAME_HEADING = 445,
        IDC_ALIAS_HEADING = 8159,
        IDC_TYPE_HEADING = 457,
        IDC_LENGTH_HEADING = 8160,
    };

    // `dropped`: a table, or an SQL view (itself a table of attributes).
    CDialogSelectionAttributs(CTable* dropped, CWnd* parent = nullptr);

    // The attributes listed, in collection order: each attribute of the
    // object that stands for itself, then those of the tables its "*"
    // columns stand for, each once.
    static void CollectItems(CTable* dropped, std::vector<CDataItem*>& items);

    // The results: the chosen attributes (top to bottom), and the grid flag,
    // which the caller sets before DoModal for a drop on an existing grid.
    CObList m_chosen;
    int m_bGrid = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnSorted();
    DECLARE_MESSAGE_MAP()

private:
    CTable* m_pDropped;
    CDataItemListBox m_list;
};
