#pragma once
// The questions of the diagram's delete command: whether the selected model
// objects leave the model or only the active sub-model ("Suppression
// d'objets"), then, object by object, the confirmation of a deletion from
// every sub-model ("Confirmer la suppression") or of the removal of an
// object's last figure ("Confirmer le retrait").

#include "platform/ui/Dialog.h"
#include "diagram/DiagramDialogHost.h"

class CMessageObject;

class CDialogSuppressionObjets : public CDialog {
public:
    enum { IDD = 5070 };
    enum : UINT { IDC_DELETE = 8900, IDC_REMOVE = 8901 };
    enum Choice : int { kDeleteFromModel = 0, kRemoveFromSubModel = 1 };

    explicit CDialogSuppressionObjets(CWnd* parent = nullptr);

    // The radio button checked: 0 deleted from the model, 1 removed from the active sub-model.
    int m_nChoice = kDeleteFromModel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// One class for both confirmations; the template chooses the wording.
class CDialogConfirmerSuppression : public CDialog {
public:
    enum : UINT { IDD_DELETE = CDiagramDialogHost::kConfirmDelete, IDD_REMOVE = CDiagramDialogHost::kConfirmRemove };
    enum : UINT { IDC_TEXT = 26045, IDC_SAME_CHOICE = 8950 };
    // The buttons, which are also the answers of DoModal (with IDCANCEL).
    enum : UINT { IDC_DELETE_OBJECT = 26013, IDC_REMOVE_FIGURE = 26046, IDC_IGNORE = 5 };

    CDialogConfirmerSuppression(UINT templateId, CMessageObject* object, BOOL ignoreDisabled, CWnd* parent = nullptr);

    // Bound to "Appliquer le même choix pour les autres objets sélectionnés".
    BOOL m_bSameChoice = FALSE;
    BOOL m_bIgnoreDisabled = FALSE;
    CMessageObject* m_pObject = nullptr;
    // 1 with the template that deletes from the model.
    BOOL m_bDeletion = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnDeleteObject();
    void OnRemoveFigure();
    void OnIgnore();
    void Answer(INT_PTR answer);

    DECLARE_MESSAGE_MAP()
};
