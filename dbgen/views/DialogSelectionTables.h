#pragma once
// "Sélection de tables à générer": moves tables between the model's tables
// and those a generation writes. The caller's list is replaced on OK, which
// waits for a first move.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CListBox;
class CMessageDoc;
class CVRBitmapButton;

class CDialogSelectionTables : public CDialog {
public:
    enum { IDD = 5124 };
    enum : UINT {
        IDC_MODEL_TABLES = 8590,
        IDC_CHOSEN_TABLES = 8591,
        IDC_ADD = 313,
        IDC_REMOVE = 314,
        IDC_ADD_ALL = 315,
        IDC_REMOVE_ALL = 8153,
    };

    // The resource exception when a button's picture cannot be loaded.
    CDialogSelectionTables(CMessageDoc* document, CObList* tables, CWnd* parent = nullptr);
    ~CDialogSelectionTables() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    void OnSelectionChange();
    DECLARE_MESSAGE_MAP()

private:
    // Moves the selected lines (every line with `all`) from one list to the other.
    void Move(UINT from, UINT to, BOOL all);
    void UpdateButtons();
    CListBox* List(UINT id) const;

    CMessageDoc* m_pDocument;
    CObList* m_pTables;
    BOOL m_bChanged = FALSE;
    std::unique_ptr<CVRBitmapButton> m_pAdd;
    std::unique_ptr<CVRBitmapButton> m_pRemove;
    std::unique_ptr<CVRBitmapButton> m_pAddAll;
    std::unique_ptr<CVRBitmapButton> m_pRemoveAll;
};
