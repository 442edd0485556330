/*
 * Each method turns one question about conceptual objects into a modal dialog: it fills the dialog
 * through its constructor or members, runs it, and copies the answer out before the dialog is
 * destroyed. The class keeps no state, so no call depends on an earlier one. Cancel is reported as
 * null, 0, FALSE or IDCANCEL, except by the two paste questions, which return nothing and write
 * their choices back in any case.
 */
#include "dialogs/WindowConceptualDialogHost.h"

#include "dialogs/general/DialogListeObjets.h"
#include "diagram/view/MessageView.h"
#include "dialogs/conceptual/ConstraintTypeDialogs.h"
#include "dialogs/conceptual/DialogAssociationVueExterne.h"
#include "dialogs/conceptual/DialogProprietes.h"
#include "dialogs/conceptual/DialogVuesExternes.h"
#include "dialogs/conceptual/ExternalViewContentLink.h"
#include "dialogs/diagram/PasteConflictDialogs.h"
#include "dialogs/rules/ObjectStatesDialogs.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/ui/WinApp.h"

#include <memory>

// The result of DoModal is not looked at, so the choices are copied back after Cancel too; a
// caller can learn of a refusal only from what the dialog left in them.
void CWindowConceptualDialogHost::AskPropertiesPaste(const CString& question, ItemPasteChoices& choices)
{
    CDialogCollerProprietes dialog;
    dialog.m_strQuestion = question;
    dialog.m_choices = choices;
    dialog.DoModal();
    choices = dialog.m_choices;
}

void CWindowConceptualDialogHost::AskComponentsPaste(const CString& question, ItemPasteChoices& choices)
{
    CDialogCollerInformations dialog;
    dialog.m_strQuestion = question;
    dialog.m_choices = choices;
    dialog.DoModal();
    choices = dialog.m_choices;
}

CMessageObject* CWindowConceptualDialogHost::ChooseObject(const CString& caption, const CString& title, CObList& candidates)
{
    CDialogListeObjets dialog;
    dialog.m_strCaption = caption;
    dialog.m_strTitle = title;
    // Appends the candidates' pointers to the dialog's own list; the caller's list keeps its
    // content and the objects themselves are not copied.
    dialog.m_objects.AddTail(&candidates);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.m_pChosen;
}

// Cancel is returned as 0, so 0 cannot serve as a type code for callers.
WORD CWindowConceptualDialogHost::ChooseConstraintType(CWnd* parent)
{
    CDialogTypeNouvelleContrainte dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    return dialog.m_wTypeCode;
}

WORD CWindowConceptualDialogHost::ChooseInheritanceType(CWnd* parent)
{
    CDialogTypeHeritage dialog(parent);
    if (dialog.DoModal() != IDOK)
        return 0;
    return dialog.m_wTypeCode;
}

INT_PTR CWindowConceptualDialogHost::EditExternalViewContent(CWnd* parent, CDiagramState* state, CMessageObject* externalView)
{
    // A state that is not a CMessageView, or an object that is not a CVueExterne, is passed on as
    // null.
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    return RunExternalViewContent(parent, view, DYNAMIC_DOWNCAST(CVueExterne, externalView));
}

INT_PTR CWindowConceptualDialogHost::EditExternalViews(CDiagramState* state)
{
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    CDialogVuesExternes dialog(view, view);
    return dialog.DoModal();
}

INT_PTR CWindowConceptualDialogHost::AssociateExternalView(CWnd* parent, CMessageObject* object)
{
    CDialogAssociationVueExterne dialog(object, parent);
    return dialog.DoModal();
}

// The owner may be null, but one that is not a CConceptualData ends the call with IDCANCEL before
// any dialog is made.
INT_PTR CWindowConceptualDialogHost::EditDataItems(CWnd* parent, CDiagramState* state, CMessageDoc* document,
                                         CMessageObject* owner, CFigure* ownerFigure,
                                         const CStringList* namesToSelect, CObList* created)
{
    CMessageView* view = dynamic_cast<CMessageView*>(state);
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner);
    if (owner && !data)
        return IDCANCEL;
    // Without its pictures the dialog is not shown: the model stays as it was.
    std::unique_ptr<CDialogProprietes> dialog;
    // Only the construction is inside the try. A resource exception thrown later, while the dialog
    // runs, is not turned into IDCANCEL here.
    try {
        dialog = std::make_unique<CDialogProprietes>(view, parent ? parent : AfxGetMainWnd(), document);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    dialog->SetOwner(data, ownerFigure);
    if (namesToSelect)
        dialog->m_namesToSelect.AddTail(const_cast<CStringList*>(namesToSelect));
    const INT_PTR answer = dialog->DoModal();
    // Done whatever the answer: if the dialog lists two created items when it is cancelled, the
    // caller gets both along with IDCANCEL.
    if (created)
        created->AddTail(&dialog->m_createdItems);
    return answer;
}

INT_PTR CWindowConceptualDialogHost::ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes,
                                                 CObject*& chosen)
{
    chosen = nullptr;
    CDialogCreationEtats dialog(CDialogCreationEtats::kOneStateType, parent);
    dialog.m_pObject = item;
    dialog.m_entries.AddTail(&stateTypes);
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    // An empty result still returns IDOK with chosen null, so callers must test chosen as well as
    // the answer.
    if (!dialog.m_result.IsEmpty())
        chosen = dialog.m_result.GetHead();
    return IDOK;
}

BOOL CWindowConceptualDialogHost::ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models)
{
    CDialogMiseAJourEtats dialog(object, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Adds to what the caller's list already holds; after Cancel the list is untouched.
    models.AddTail(&dialog.m_result);
    return TRUE;
}
