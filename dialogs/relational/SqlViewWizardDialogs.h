#pragma once
// The small dialogs of the SQL view wizard: the choice of the tables and
// views a query reads, one join or selection condition, and one result
// column. Each only collects a choice; the wizard stores it.

#include "controls/general/VRBitmapButton.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"

#include <memory>

class CCheckTreeListBox;
class CMessageDoc;
class CSqlAttribut;
class CSqlViewDraft;
class CVueSQL;

// "Sélection des tables et/ou vues à insérer dans la requête": on OK the
// result list holds the tables and views chosen (the edited view is never offered).
class CDialogSelectionTablesVues : public CDialog {
public:
    enum { IDD = 20241 };
    enum : UINT { IDC_OBJECTS = 8650 };

    CDialogSelectionTablesVues(CVueSQL* editedView, CMessageDoc* owner, CObList& result, CWnd* parent = nullptr);
    ~CDialogSelectionTablesVues() override;

    CCheckTreeListBox* GetTree() const { return m_pTree.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChange();
    DECLARE_MESSAGE_MAP()

private:
    CVueSQL* m_pEditedView;
    CMessageDoc* m_pDocument;
    CObList& m_result;
    std::unique_ptr<CCheckTreeListBox> m_pTree;
};

// "Définir une jointure": a parent column, an operator and a child column,
// or, in condition mode, a column, an operator and a value text. Columns are
// the wizard's entry numbers.
class CDialogJointure : public CDialog {
public:
    enum { IDD = 20284 };
    enum : UINT {
        IDC_PARENT = 8650, IDC_CHILD = 8651, IDC_OPERATOR = 8700, IDC_CODES = 8701, IDC_CHILD_LABEL = 8750,
        IDC_ADD = 8800, IDC_VALUE = 8850,
    };
    enum : UINT { kSameColumnEqual = 9493, kSameColumn = 9494, kConditionLabel = 9504, kConditionTitle = 9505 };

    // Throws a resource exception when the add button's pictures are missing.
    CDialogJointure(CMessageDoc* model, CSqlViewDraft* wizard, CWnd* parent = nullptr);
    ~CDialogJointure() override;

    DWORD m_nParentColumn = 0;
    DWORD m_nChildColumn = 0;
    int m_nOperator = 0;       // 0 "=", 1 "<>", 2 ">", 3 "<", 4 "=>", 5 "<="
    int m_nConditionMode = 0;  // 1: a selection condition
    CString m_strCondition;

    CCheckTreeListBox* GetParentTree() const { return m_pParentTree.get(); }
    CCheckTreeListBox* GetChildTree() const { return m_pChildTree.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnCodeChosen();
    void OnAddCode();
    DECLARE_MESSAGE_MAP()

private:
    // The entry of the one column line selected; null otherwise.
    CSqlAttribut* SelectedColumn(CCheckTreeListBox* tree) const;
    void FillTree(CCheckTreeListBox& tree, DWORD current);

    CMessageDoc* m_pModel;
    CSqlViewDraft* m_pWizard;
    std::unique_ptr<CCheckTreeListBox> m_pParentTree;
    std::unique_ptr<CCheckTreeListBox> m_pChildTree;
    CVRBitmapButton m_add;
    CComboBox m_operators;
    CComboBox m_codes;
    CEdit m_value;
};

// "Définition d'une colonne de la requête": a column taken from an entry of
// the wizard (origin) or computed by an expression, under an alias.
class CDialogColonneRequete : public CDialog {
public:
    enum { IDD = 20296 };
    enum : UINT { IDC_TREE = 8650, IDC_ALIAS = 8850, IDC_EXPRESSION = 8851, IDC_ATTRIBUTE = 8900, IDC_EXPRESSION_MODE = 8901 };
    enum : UINT { kEmptyAlias = 9495, kEmptyExpression = 9496, kOneAttribute = 9497 };

    CDialogColonneRequete(CMessageDoc* document, CSqlViewDraft* wizard, CWnd* parent = nullptr);
    ~CDialogColonneRequete() override;

    CString m_strAlias;
    CString m_strExpression;
    int m_nMode = 0; // 0 attribute, 1 expression
    DWORD m_nOrigin = 0;

    CCheckTreeListBox* GetTree() const { return m_pTree.get(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void ApplyMode();
    void ApplyTreeSelection();
    DECLARE_MESSAGE_MAP()

private:
    CSqlAttribut* SelectedAttribute() const;
    void Warn(UINT textId);

    CMessageDoc* m_pDocument;
    CSqlViewDraft* m_pWizard;
    std::unique_ptr<CCheckTreeListBox> m_pTree;
};
