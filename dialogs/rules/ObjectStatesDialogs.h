#pragma once
// The states of a data object (entity, relationship or table):
// - "Etats de l'objet ": its state types and the states of each, edited in
//   place inside the caller's undo block; state types made from the coded
//   values of its items, and an item made from a state type;
// - "Création d'états de": a multiple choice among entries the caller gives,
//   in one of three modes (the items with coded values, any objects by name,
//   one state type);
// - "Mise à jour des états de": the processing models of the project an
//   object's states are updated from.

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

class CComboBox;
class CDataObject;
class CEtatItem;
class CListBox;
class CMessageDoc;
class CMessageObject;
class CMessageView;
class CTypeEtat;

class CDialogCreationEtats : public CDialog {
public:
    enum { IDD = 9550 };
    enum : UINT { IDC_PROMPT = 8750, IDC_ENTRIES = 8650 };
    enum Mode : int {
        kFromCodedValues = 0, // the data object's items that have coded values, by short name
        kByName = 1,          // any objects, by name
        kOneStateType = 2     // the state types, by name; one is chosen
    };

    CDialogCreationEtats(int mode, CWnd* parent = nullptr);

    // Set by the caller: mode 0 the data object (caption), mode 2 the data
    // item whose short name preselects a line; and the entries offered (not owned).
    CMessageObject* m_pObject = nullptr;
    CObList m_entries;
    // After OK: the chosen entries, from the last line up (mode 2: the last
    // selected line only).
    CObList m_result;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListBox* List();
    int m_nMode;
};

class CDialogMiseAJourEtats : public CDialog {
public:
    enum { IDD = 20120 };
    enum : UINT { IDC_MODELS = 8650 };

    explicit CDialogMiseAJourEtats(CMessageObject* object, CWnd* parent = nullptr);

    // After OK: the chosen model headers (CDocumentHeader, the project's), from the last line up.
    CObList m_result;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CMessageObject* m_pObject;
};

class CDialogEtatsObjet : public CDialog {
public:
    enum { IDD = 19518 };
    enum : UINT {
        IDC_STATES = 8651,
        IDC_TYPE_NAME = 8700,
        IDC_STATE_CREATE = 8800,
        IDC_STATE_CLEAR = 8801,
        IDC_STATE_MODIFY = 8802,
        IDC_STATE_DELETE = 8803,
        IDC_ITEMS_TO_STATES = 8804,
        IDC_TYPE_CREATE = 8805,
        IDC_TYPE_MODIFY = 8806,
        IDC_TYPE_DELETE = 8807,
        IDC_TYPE_CLEAR = 8808,
        IDC_STATES_TO_ITEM = 8809,
        IDC_STATE_NAME = 8850,
        IDC_STATE_DESCRIPTION = 8851,
        IDC_TYPE_LABEL = 8852,
    };
    // The undo block its callers open around it.
    static constexpr UINT kUndoBlock = kUndoStates;

    // The model is the view's (the object's own without a view).
    CDialogEtatsObjet(CMessageView* view, CDataObject* object, CWnd* parent = nullptr);

    // Set by the caller: the object's properties or attributes (not owned).
    CObList m_items;

protected:
    BOOL OnInitDialog() override;
    // Enter, and "Fermer" after a change.
    void OnOK() override;
    void OnCancel() override;
    void OnTypeSelected();
    void OnStateSelected();
    void OnStateCreate();
    void OnStateModify();
    void OnStateDelete();
    void OnStateClear();
    void OnTypeCreate();
    void OnTypeModify();
    void OnTypeDelete();
    void OnTypeClear();
    void OnItemsToStates();
    void OnStatesToItem();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox* Types();
    CListBox* States();
    // The first change keeps the provisional type and records the object in
    // the caller's undo block; "Annuler" becomes "Fermer".
    void MarkChange();
    // A provisional type is made when the object has none.
    void FillTypes();
    void FillStates();
    void ClearStateFields();
    void ShowTypeButtons(BOOL typeSelected);
    void ShowStateButtons(BOOL stateSelected);
    CEtatItem* SelectedState();
    // TRUE when the fields differed from the stored values (the change was tried).
    BOOL ModifyState();
    BOOL ModifyType();
    BOOL CheckName(CString& name);
    void DropProvisionalType();
    void EndWithOk();

    CMessageView* m_pView;
    CMessageDoc* m_pDocument;
    CDataObject* m_pObject;
    CTypeEtat* m_pCurrentType = nullptr;
    CTypeEtat* m_pProvisionalType = nullptr;
    BOOL m_bChanged = FALSE;
    BOOL m_bStatePending = FALSE;
    BOOL m_bTypePending = FALSE;
    CString m_strStateName;
    CString m_strStoredStateName;
    CString m_strStateDescription;
    CString m_strStoredStateDescription;
    CString m_strTypeName;
    CString m_strStoredTypeName;
    CString m_strTypeLabel;
    CString m_strStoredTypeLabel;
};
