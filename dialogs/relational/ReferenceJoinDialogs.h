#pragma once
// The manual pairing of a reference's attributes: each primary-key attribute
// of the parent table with an attribute of the child table, the link's
// couples rebuilt from the pairs at OK; and the question asked when two
// paired attributes are defined differently.

#include "controls/general/OwnerDrawListBoxes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <memory>
#include <vector>

class CAttribut;
class CComboBox;
class CPatteCle;
class CTable;

// One line of the pair list: a parent key attribute and its child attribute
// (null while unpaired).
struct CJointureLine {
    CAttribut* parent = nullptr;
    CAttribut* child = nullptr;
};

// The pair list: the parent attribute, "=", the child attribute, at three
// column positions measured by the dialog.
class CListBoxJointure : public CListBox {
public:
    CListBoxJointure() = default;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    int m_nColumns[3] = {0, 0, 0};

private:
    CListBoxColours m_colours;
};

// "Mise en cohérence d'attributs": the index of the chosen radio button
// (0 keep the differences, 1 step by step, 2 every dependent attribute).
class CDialogCoherenceAttributs : public CDialog {
public:
    enum { IDD = 20234 };
    enum : UINT { IDC_FIRST = 8750, IDC_SECOND = 8751, IDC_KEEP = 8900, IDC_STEP_BY_STEP = 8901, IDC_ALL = 8902 };

    explicit CDialogCoherenceAttributs(CWnd* parent = nullptr);

    CString m_strFirst;
    CString m_strSecond;
    int m_nChoice = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// "Définition manuelle d'une jointure de référence". Nothing touches the
// link before OK, except the deletion of a replaced attribute that the user
// accepts. IDOK when the couples were applied or needed nothing.
class CDialogJointureReference : public CDialog {
public:
    enum { IDD = 20132 };
    enum : UINT {
        IDC_PARENT_NAME = 8750, IDC_CHILD_NAME = 8751, IDC_COLUMN1 = 8752, IDC_COLUMN2 = 8753, IDC_COLUMN3 = 8754,
        IDC_PAIRS = 8650, IDC_CHILD_ATTRIBUTES = 8700, IDC_REMOVE = 8800,
    };

    CDialogJointureReference(CTable* parentTable, CTable* childTable, CPatteCle* link, CWnd* parent = nullptr);
    ~CDialogJointureReference() override;

    CListBoxJointure& GetPairList() { return m_pairs; }
    const std::vector<std::unique_ptr<CJointureLine>>& GetLines() const { return m_lines; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPairSelection();
    void OnChildChosen();
    void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* Combo() const;
    CJointureLine* SelectedLine() const;
    void FillLines();
    void FillCombo();
    // The attribute returns to the combo box unless an entry of its text is there.
    void ReturnToCombo(CAttribut* attribute);
    void ApplySelectionRules();
    // Whether the pairs differ from the link's couples, taken as whole sets.
    BOOL PairsDiffer() const;
    // FALSE when the apply step was abandoned.
    BOOL ApplyPairs();

    CTable* m_pParentTable; // not owned
    CTable* m_pChildTable;  // not owned
    CPatteCle* m_pLink;     // not owned
    CListBoxJointure m_pairs;
    std::vector<std::unique_ptr<CJointureLine>> m_lines;
};
