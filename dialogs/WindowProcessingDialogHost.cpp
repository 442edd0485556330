/*
 * Runs the processing models' dialogs modally, narrowing the general object and state pointers to
 * the classes the dialogs work on. Names, types and flags are copied back to the caller's
 * references only after IDOK. EditProcessingTemplates differs: it ignores the answer and reports
 * what was changed.
 */
#include "dialogs/WindowProcessingDialogHost.h"

#include "diagram/view/MessageView.h"
#include "dialogs/processing/DialogActionsVueDonnees.h"
#include "dialogs/processing/DialogDecomposition.h"
#include "dialogs/processing/EmissionConditionsDialogs.h"
#include "dialogs/processing/ProcessingDialogs.h"
#include "dialogs/libraries/ProcessingTypesDialogs.h"
#include "dialogs/rules/StateRuleDialogs.h"
#include "dialogs/diagram/SubModelDialogs.h"
#include "document/ModelAccess.h"
#include "document/ProcessingTemplates.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "platform/ui/WinApp.h"

BOOL CWindowProcessingDialogHost::AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType)
{
    CDialogNouveauSousModele dialog(document, modelType, AfxGetMainWnd());
    dialog.m_strName = name;
    // An OK without a chosen type counts as a cancel, which also keeps the m_pChosen dereference
    // below from meeting null.
    if (dialog.DoModal() != IDOK || !dialog.m_pChosen)
        return FALSE;
    name = dialog.m_strName;
    modelType = dialog.m_pChosen->GetName();
    return TRUE;
}

BOOL CWindowProcessingDialogHost::ChooseState(CDiagramState* state, StateChoice& choice)
{
    // The view is both the dialog's subject and its parent window; a state that is not a
    // CMessageView gives null for both.
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    CDialogChoixEtat dialog(view, choice, view);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice = dialog.m_choice;
    return TRUE;
}

BOOL CWindowProcessingDialogHost::ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain)
{
    CDialogTraceLien dialog(parent);
    dialog.m_nChoice = flow ? CDialogTraceLien::kFlow : CDialogTraceLien::kChaining;
    dialog.m_bDontShowAgain = dontShowAgain ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    flow = dialog.m_nChoice == CDialogTraceLien::kFlow;
    dontShowAgain = dialog.m_bDontShowAgain != 0;
    return TRUE;
}

BOOL CWindowProcessingDialogHost::EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                                BOOL standardEditable, CFile*& lockHolder)
{
    CDialogParametrageModelesTraitement dialog(standard, current, standardEditable, lockHolder, parent);
    dialog.DoModal();
    // The lock holder is read back however the dialog was closed, because the dialog may have
    // changed it and the caller's pointer must follow.
    lockHolder = dialog.GetLockHolder();
    // Two changes, two routes: a change to the current model's templates marks that document
    // modified here, while a change to the standard ones is left to the caller through the return
    // value.
    if (current && dialog.IsCurrentChanged())
        modeldoc::AsDocument(current)->SetModifiedFlag();
    return dialog.IsStandardChanged();
}

BOOL CWindowProcessingDialogHost::ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure,
                                            DecompositionChoice& choice)
{
    CDialogDecomposition dialog(document, figure, choice, parent);
    return dialog.DoModal() == IDOK;
}

INT_PTR CWindowProcessingDialogHost::EditDataViewActions(CWnd* parent, CMessageObject* link)
{
    auto* dataViewLink = DYNAMIC_DOWNCAST(CPatteSousSchema, link);
    if (!dataViewLink)
        return IDCANCEL;
    CDialogActionsVueDonnees dialog(dataViewLink, parent);
    // The synchronisation state is known once the dialog is built; when it is false nothing is
    // shown and the caller sees a cancel.
    return dialog.IsSynchronised() ? dialog.DoModal() : IDCANCEL;
}

INT_PTR CWindowProcessingDialogHost::EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name,
                                                  BOOL stayOpen)
{
    auto* owner = DYNAMIC_DOWNCAST(CActivite, activity);
    if (!owner)
        return IDCANCEL;
    CDialogConditionsEmission dialog(owner, name, GetFirstDiagramView(modeldoc::AsDocument(owner->GetDocument())),
                                     parent);
    dialog.m_bStayOpen = stayOpen;
    const INT_PTR answer = dialog.DoModal();
    // Only IDOK updates the name, but the answer itself is returned unchanged so that the caller
    // can tell other closing codes apart.
    if (answer == IDOK)
        name = dialog.m_strName;
    return answer;
}
