#pragma once
// "Actions sur la vue de données : ": what an activity does (create, update,
// read, delete) with each entity, relationship or table of a data view, on
// working copies of the data-view link's action items. The items are
// brought in line with the data view first; without it the dialog is not
// shown. OK hands the copies to the link and sets its arrowheads.

#include "controls/general/OwnerDrawListBoxes.h"
#include "platform/ui/Dialog.h"

class CActionItem;
class CPatteSousSchema;

// The items as lines: the name, then a dot under each column heading whose
// action the item has. Entities (and tables) come before relationships.
class CListBoxActionsVueDonnees : public CListBox {
public:
    enum { kCreate = 0, kUpdate = 1, kRead = 2, kDelete = 3 };

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // The x of the four columns from the list's left edge, set by the dialog.
    int m_columns[4] = {};

private:
    CListBoxColours m_colours;
};

class CDialogActionsVueDonnees : public CDialog {
public:
    enum { IDD = 20114 };
    enum : UINT {
        IDC_MODEL = 8750,
        IDC_ENTITIES = 8900,
        IDC_RELATIONSHIPS = 8901,
        IDC_FIRST_HEADING = 8751, // "C", "M", "L", "S"
        IDC_ITEMS = 8650,
        IDC_HIDE = 8954,
        IDC_CREATE = 8950,
        IDC_UPDATE = 8951,
        IDC_READ = 8952,
        IDC_DELETE = 8953,
        IDC_MODIFY = 8800,
        IDC_HELP = 57670,
    };
    // Shown kinds.
    enum : int { kEntities = 0, kRelationships = 1 };

    // Brings the link's items in line with its data view and copies them.
    explicit CDialogActionsVueDonnees(CPatteSousSchema* link, CWnd* parent = nullptr);
    ~CDialogActionsVueDonnees() override;

    // Whether the data view was reached; the dialog is shown only then.
    BOOL IsSynchronised() const { return m_bSynchronised; }
    // The working items, in the link's order.
    const CObList& GetItems() const { return m_items; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelchange();
    void OnActionBox(UINT id);
    void OnModify();
    void OnEntities();
    void OnRelationships();
    void OnHide();
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    BOOL IsShown(const CActionItem& item) const;
    // The four boxes from the selected items: their common flag, else indeterminate.
    void RefreshBoxes();
    void UpdateControls();
    void DeleteItems();

    CPatteSousSchema* m_pLink;
    CString m_strViewName;
    BOOL m_bSynchronised = FALSE;
    CObList m_items; // CActionItem, owned until OK
    BOOL m_bModified = FALSE;
    int m_nShownKind = kEntities;
    BOOL m_bHideWithoutAction = FALSE;
    CListBoxActionsVueDonnees m_list;
};
