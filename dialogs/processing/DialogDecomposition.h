#pragma once
// "Décomposition": where and how an activity or a domain is detailed by a
// sub-model — in the active model, a new model of the project or another
// processing model of the project; in a new or an existing sub-model; with
// which processing-model type and which detail activities. The dialog only
// collects the choices into the record it is given, on OK (its caller
// decomposes), except that it may open another model on request and that
// "&Supprimer" removes an existing decomposition.

#include "objects/conceptual/ProcessingDialogHost.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/TextIds.h"

class CFigure;
class CListBox;
class CListModelesTraitement;
class CMessageDoc;
class CMessageObject;
class CModeleTraitement;
class CVuePartielle;

class CDialogDecomposition : public CDialog {
public:
    enum { IDD = 25221 };
    enum : UINT {
        IDC_TARGET_GROUP = 8750,
        IDC_TYPE_GROUP = 8752,
        IDC_ACTIVE_MODEL = 8902,
        IDC_NEW_MODEL = 8903,
        IDC_OTHER_MODEL = 8904,
        IDC_MODELS = 8700,
        IDC_NEW_SUB_MODEL = 8900,
        IDC_EXISTING_SUB_MODEL = 8901,
        IDC_SUB_MODELS = 8651,
        IDC_TYPES = 8650,
        IDC_ACTIVITIES = 20167,
        IDC_REMOVE = 8800,
    };
    // The undo block of "&Supprimer".
    static constexpr UINT kUndoRemove = kUndoDecompositionDetach;
    static constexpr int kNameLength = 32;

    using Choice = CProcessingDialogHost::DecompositionChoice;

    // `document` shows `figure`, the figure of the activity or domain; OK
    // fills `choice`, which outlives the dialog.
    CDialogDecomposition(CMessageDoc* document, CFigure* figure, Choice& choice, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnActiveModel();
    void OnNewModel();
    void OnOtherModel();
    void OnModelSelected();
    void OnSubModelKind();
    void OnTypeSelected();
    void OnSubModelSelected();
    void OnActivitiesSelected();
    void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List(UINT id);
    CMessageObject* Object() const;
    BOOL IsChecked(UINT id) { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
    // Whether the object is detailed by a sub-model already.
    BOOL IsDetailed() const;
    // The type list of the target, the chosen type named like the model
    // type of the sub-model the object is shown in.
    void UseTargetTypes();
    void FillTypes();
    void FillSubModels();
    void FillActivities();
    void ApplyEnabling();
    // Whether another object of the project is detailed by that sub-model of the target.
    BOOL DetailsAnObject(const CVuePartielle* subModel) const;

    CMessageDoc* m_pDocument;
    CFigure* m_pFigure;
    Choice& m_choice;
    CListModelesTraitement* m_pTypes = nullptr;
    // What the choice takes on OK, as the user makes it.
    CMessageDoc* m_pTarget = nullptr; // none: a new model of the project
    CModeleTraitement* m_pChosenType = nullptr;
    CString m_strProposedName;
};
