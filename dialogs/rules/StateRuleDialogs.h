#pragma once
// The states and rules of processing models: the choice of a state symbol's
// object, state type and state among those the models define, and one
// rule's conceptual or logical description.

#include "objects/conceptual/ProcessingDialogHost.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CEtatObject;
class CListBox;
class CMessageDoc;
class CRegle;
class CMessageObject;
class CMessageView;

// One candidate of the state choice: an object, one of its state types and
// one state of it with its description; the last three may be empty.
class CItemChoixEtat : public CObject {
public:
    CItemChoixEtat(const CString& object, const CString& stateType, const CString& state,
                   const CString& description)
        : m_strObject(object), m_strStateType(stateType), m_strState(state), m_strDescription(description)
    {
    }
    CString m_strObject;
    CString m_strStateType;
    CString m_strState;
    CString m_strDescription;
};

// "Choix d'un état": the object (by kind), state type and state of a state
// symbol, picked among the candidates or typed, checked against the states
// the model has.
class CDialogChoixEtat : public CDialog {
public:
    enum { IDD = 19516 };
    enum : UINT {
        IDC_ENTITIES = 8900, IDC_RELATIONS = 8901, IDC_TABLES = 8902, IDC_FREE_OBJECTS = 8903,
        IDC_OBJECT_LABEL = 8750,
        IDC_OBJECT = 8850, IDC_STATE_TYPE = 8851, IDC_STATE = 8852, IDC_DESCRIPTION = 8853,
        IDC_OBJECTS = 8650, IDC_STATE_TYPES = 8651, IDC_STATES = 8652,
        IDC_SHOW_DESCRIPTION = 8950,
    };
    enum : short { kFreeObject = 0, kEntity = 1, kRelation = 2, kTable = 5 };

    using Choice = CProcessingDialogHost::StateChoice;

    // The model is the view's; the dialog starts from `choice` and keeps
    // what is chosen, with the model's state of the composed name when
    // there is one (`found`). An existing state is an answer (new symbols)
    // or refused (a symbol renamed) as `allowExisting` says.
    CDialogChoixEtat(CMessageView* view, const Choice& choice = {}, CWnd* parent = nullptr);
    ~CDialogChoixEtat() override;

    Choice m_choice;
    CMessageDoc* m_pModel = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnObjectSelected();
    void OnStateTypeSelected();
    void OnStateSelected();
    void OnKind(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List(UINT id);
    void DeleteCandidates();
    // The candidates of the kind from the model's states and the objects of
    // the open models, and the object list.
    void FillCandidates();
    void AddCandidate(const CString& object, const CString& stateType, const CString& state,
                      const CString& description);
    // Selects the line of that text (case aside) and tells whether there was one.
    BOOL SelectText(UINT listId, const CString& text);
    CItemChoixEtat* SelectedCandidate(UINT listId);
    void PushTexts();
    void Refuse(UINT messageId, UINT focusId, BOOL dllText);

    CMessageView* m_pView;
    CObList m_candidates; // CItemChoixEtat, owned
};

// "Description de règle": the rule's conceptual or logical description as
// stored. The caller reads the text after IDOK and, from the radio button,
// which of the two it is, and stores it.
class CDialogDescriptionRegle : public CDialog {
public:
    enum { IDD = 5033 };
    enum : UINT { IDC_TEXT = 449, IDC_CONCEPTUAL = 8494, IDC_LOGICAL = 8495 };

    // The description of the rule's own model kind (conceptual for a
    // conceptual model, logical otherwise).
    explicit CDialogDescriptionRegle(CRegle* rule, CWnd* parent = nullptr);
    // Shows the stored text of that description (IDC_CONCEPTUAL or IDC_LOGICAL) instead.
    void ShowDescription(UINT description);

    CString m_strText;
    UINT m_nDescription = IDC_CONCEPTUAL;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The other description replaces the edit; what was typed is dropped.
    void OnDescription(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    CString StoredText(UINT description) const;

    CRegle* m_pRule;
};
