#pragma once
// CDialogSelectionSousModele: "Sélectionner un sous-modèle" (5069). The user
// picks one of the sub-models of the project's models (a tree: models, their
// sub-model groups, their sub-models), or types a data-view name. It can
// also make a new sub-model in the selected model, show the owner's object
// in the selected sub-model, and detach the link in place.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "workspace/views/SubModelTreeListBox.h"

class CDocument;
class CMessageObject;
class CView;

class CDialogSelectionSousModele : public CDialog {
public:
    enum : UINT {
        IDD = 5069,
        IDC_PROMPT = 8750,
        IDC_LIST = 8650,
        IDC_NEW = 8800,
        IDC_SHOW = 8801,
        IDC_DETACH = 8802,
        IDC_NAME_LABEL = 8751,
        IDC_NAME = 8850
    };

    // The four parallel arrays stay the caller's; "Nouveau sous-modèle" fills them again.
    CDialogSelectionSousModele(CView* owner, CStringArray* paths, CWordArray* codes, CStringArray* names,
                               CStringArray* titles, CWnd* parent);
    ~CDialogSelectionSousModele() override;

    // Set by the caller before DoModal.
    CString m_strCaption;
    CString m_strPrompt;
    CString m_strOkText;
    CString m_strPreselected;
    CString m_strTypedName; // the data-view name (edit 8850), read back after OK
    BOOL m_bShowDetach = FALSE;
    BOOL m_bShowNew = FALSE;
    BOOL m_bHideDataViewEntry = TRUE;
    BOOL m_bCloseMode = FALSE;
    // The model whose naming rules check a typed data-view name, and the
    // object "Voir sous-modèle" shows.
    CDocument* m_pOwnerDocument = nullptr;
    CMessageObject* m_pObject = nullptr;

    // The result: the chosen model path and sub-model code (0 none). The
    // caller may set the path of the link in place before DoModal.
    CString m_strChosenPath;
    WORD m_wChosenCode = 0;

    CSubModelTreeListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnSelectionChange();
    void OnNewSubModel();
    void OnShowSubModel();
    void OnDetach();
    DECLARE_MESSAGE_MAP()

private:
    CSubModelLine* SelectedLine() const;
    // One model line per model of the arrays; the preselected sub-model is opened onto and selected.
    void FillList();
    void SelectByName(const CString& name);
    void UpdateButtons();
    // The owner view's frame becomes the active child again.
    void ReactivateOwner();

    CView* m_pOwner;
    CStringArray* m_pPaths;
    CWordArray* m_pCodes;
    CStringArray* m_pNames;
    CStringArray* m_pTitles;
    CSubModelTreeListBox m_list;
};
