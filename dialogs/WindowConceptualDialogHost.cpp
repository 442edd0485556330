#include "dialogs/WindowDialogHost.h"

#include "dbgen/DialogListeObjets.h"
#include "diagram/view/MessageView.h"
#include "dialogs/ConstraintTypeDialogs.h"
#include "dialogs/ExternalViewAssociationDialog.h"
#include "dialogs/ExternalViewContentLink.h"
#include "dialogs/ExternalViewDialogs.h"
#include "dialogs/ObjectStatesDialogs.h"
#include "dialogs/PasteConflictDialogs.h"
#include "dialogs/PropertyListDialog.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/ui/WinApp.h"

#include <memory>

void CWindowConceptualDialogHost::AskPropertiesPaste(const CString& question, int& existing, int& added, BOOL& deleteMissing)
{
    CDialogCollerProprietes dialog;
    dialog.m_strQuestion = question;
    dialog.m_nExisting = existing;
    dialog.m_nNew = added;
    dialog.m_bDeleteMissing = deleteMissing;
    dialog.DoModal();
    existing = dialog.m_nExisting;
    added = dialog.m_nNew;
    deleteMissing = dialog.m_bDeleteMissing;
}

void CWindowConceptualDialogHost::AskComponentsPaste(const CString& question, int& existing, int& added)
{
    CDialogCollerInformations dialog;
    dialog.m_strQuestion = question;
    dialog.m_nExisting = existing;
    dialog.m_nNew = added;
    dialog.DoModal();
    existing = dialog.m_nExisting;
    added = dialog.m_nNew;
}

CMessageObject* CWindowConceptualDialogHost::ChooseObject(const CString& caption, const CString& title, CObList& candidates)
{
    CDialogListeObjets dialog;
    dialog.m_strCaption = caption;
    dialog.m_strTitle = title;
    dialog.m_objects.AddTail(&candidates);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.m_pChosen;
}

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

INT_PTR CWindowConceptualDialogHost::EditExternalViewContent(CWnd* parent, CMessageView* view, CMessageObject* externalView)
{
    return RunExternalViewContent(parent, view, DYNAMIC_DOWNCAST(CVueExterne, externalView));
}

INT_PTR CWindowConceptualDialogHost::EditExternalViews(CMessageView* view)
{
    CDialogVuesExternes dialog(view, view);
    return dialog.DoModal();
}

INT_PTR CWindowConceptualDialogHost::AssociateExternalView(CWnd* parent, CMessageObject* object)
{
    CDialogAssociationVueExterne dialog(object, parent);
    return dialog.DoModal();
}

INT_PTR CWindowConceptualDialogHost::EditDataItems(CWnd* parent, CMessageView* view, CMessageDoc* document,
                                         CMessageObject* owner, CFigure* ownerFigure,
                                         const CStringList* namesToSelect, CObList* created)
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner);
    if (owner && !data)
        return IDCANCEL;
    // Without its pictures the dialog is not shown: the model stays as it was.
    std::unique_ptr<CDialogProprietes> dialog;
    try {
        dialog = std::make_unique<CDialogProprietes>(view, parent ? parent : AfxGetMainWnd(), document);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    dialog->SetOwner(data, ownerFigure);
    if (namesToSelect)
        dialog->m_namesToSelect.AddTail(const_cast<CStringList*>(namesToSelect));
    const INT_PTR answer = dialog->DoModal();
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
    if (!dialog.m_result.IsEmpty())
        chosen = dialog.m_result.GetHead();
    return IDOK;
}

BOOL CWindowConceptualDialogHost::ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models)
{
    CDialogMiseAJourEtats dialog(object, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    models.AddTail(&dialog.m_result);
    return TRUE;
}
