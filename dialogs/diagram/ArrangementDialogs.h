#pragma once
// The wizard in which the user reviews the sub-models that the automatic
// layout proposes before anything moves, and the small choice of whether
// the exit conditions of the selected activities are shown.

#include "controls/general/VRBitmapButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CCheckTreeListBox;
class CListBox;
class CCheckTreeListItem;
class CMessageView;
class CRecuitGroupe;
class CRecuitObject;

// "Affichage des conditions de sortie": shown (1) or not (0).
class CDialogConditionsSortie : public CDialog {
public:
    enum { IDD = 25281 };
    enum : UINT { IDC_SHOWN = 8900, IDC_HIDDEN = 8901 };

    explicit CDialogConditionsSortie(CWnd* parent = nullptr);

    int m_nShown = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// "Arrangement automatique de sous-modèles": the proposals (the layout's
// groups, owned by the caller) on the right with their tables, every table
// of the proposals on the left. The proposals' lists change as the user
// moves tables; OK clears the keep flag of the proposals left unselected.
class CDialogArrangementSousModeles : public CDialog {
public:
    enum { IDD = 20122 };
    enum : UINT {
        IDC_STATUS = 8750, IDC_INTRODUCTION = 8751, IDC_PROPOSALS = 8650, IDC_TABLES = 8651,
        IDC_ADD = 8800, IDC_ADD_ALL = 8801, IDC_REMOVE_ALL = 8802, IDC_REMOVE = 8803,
        IDC_NEW_SUBMODEL = 8804, IDC_DELETE_SUBMODEL = 8805, IDC_OPTIONS = 8806
    };

    // Throws the resource exception when a button picture is missing.
    CDialogArrangementSousModeles(int mode, CObList& proposals, CMessageView* view, CWnd* parent = nullptr);
    ~CDialogArrangementSousModeles() override;

    CCheckTreeListBox* GetTree() const { return m_pTree.get(); }
    CString m_strStatus;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnNewSubModel();
    void OnDeleteSubModel();
    void OnOptions();
    void OnTreeSelChange();
    void OnTablesSelChange();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* Tables() const;
    void FillTables();
    void FillTree();
    CCheckTreeListItem* AddProposalNode(CRecuitGroupe* proposal);
    void AddTables(BOOL all);
    void UpdateButtons();
    void UpdateStatus();
    // The proposal leaves the document with its sub-model, the tree and the list.
    void DeleteProposal(CRecuitGroupe* proposal);
    BOOL IsProposalSelected(const CRecuitGroupe* proposal) const;
    void ShowFirstProposal();

    int m_nMode;
    CObList& m_proposals;
    CMessageView* m_pView;
    std::unique_ptr<CCheckTreeListBox> m_pTree;
    CVRBitmapButton m_add, m_remove, m_addAll, m_removeAll;
};
