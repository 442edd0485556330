/*
 * Supplies the icon, name and editing behaviour of a data view's figure. Opening the figure goes
 * to the model the data view links to or, when it links to none, starts Define, which asks for a
 * sub-model and hands the choice to ApplyDefinition. That either renames the data view and
 * refreshes its link or, when a data view of the new name already exists, swaps this figure for
 * one of the existing object. The swap ends by deleting this figure, so its members must not be
 * touched afterwards.
 */
#include "diagram/viewers/ViewerSousSchema.h"

#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DetailSubModelChoice.h"
#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "document/ProjectMembership.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_SERIAL(CViewerSousSchema, CViewerIconBox, 0)

namespace {

constexpr int kDataViewStyle = 48;
constexpr int kDetailedIcon = 20206;
constexpr int kPlainIcon = 20207;
// Part of the name stored in the data view and searched for by ApplyDefinition; with another
// separator, names already stored would no longer match.
constexpr LPCTSTR kModelSeparator = " : ";

} // namespace

CViewerSousSchema::CViewerSousSchema() : CViewerIconBox(CPatteSousSchema::kTypeCode) {}

CSousSchema* CViewerSousSchema::GetDataView() const { return DYNAMIC_DOWNCAST(CSousSchema, GetModelObject()); }

// An instance is made only when the caller passes none, so a derived class can create its own type
// first and still have this body fill it.
void CViewerSousSchema::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerSousSchema;
    CViewerIconBox::Clone(copy, a, b, withIdentity);
}

// --- Style, icon, name ----------------------------------------------------------------------------

int CViewerSousSchema::ApplyDefaultStyle()
{
    SetStyleIndex(kDataViewStyle);
    return kDataViewStyle;
}

UINT CViewerSousSchema::GetIconId() const
{
    // What the project records of the data view's detail sub-model is kept
    // in its registration in the model file's header.
    const CMessageObject* dataView = GetModelObject();
    const CProjectObject* registration = dataView ? dataView->FindRegistration() : nullptr;
    // A missing object, a missing registration and an empty path all end in the plain icon.
    return registration && !registration->GetDetailModelPath(FALSE).IsEmpty() ? kDetailedIcon : kPlainIcon;
}

CString CViewerSousSchema::GetNameText() const
{
    const CMessageObject* dataView = GetModelObject();
    return dataView ? dataView->GetLinkedModelName() : CString();
}

// --- Opening and definition -------------------------------------------------------------------------

void CViewerSousSchema::EditProperties(CWnd*, const POINT*)
{
    const CSousSchema* dataView = GetDataView();
    if (dataView && !dataView->GetLinkedObjectName().IsEmpty()) {
        // The model the data view names, at its sub-model.
        GetProjectHost().OpenModelInWorkspace(dataView->GetLinkedObjectName(), dataView->GetSubModelCode(),
                                                dataView->GetLinkedModelName());
        return;
    }
    Define();
}

void CViewerSousSchema::Define()
{
    if (!m_pDocument)
        return;
    // Kept in a local because ApplyDefinition can delete this figure, and EndUndo below still
    // needs the document.
    CMessageDoc* document = m_pDocument;
    // A step is opened only when none is being recorded and closed only if opened here, so a
    // definition made within a larger step stays part of it.
    const BOOL openedUndo = !modeldoc::IsRecordingUndo(document) && modeldoc::BeginUndo(document, kUndoProperties);
    // The conceptual and logical sub-models, or a data view's name.
    const CSousSchema* dataView = GetDataView();
    const SubModelSelectionResult chosen =
        AskSubModel(GetModelObject(), GetFirstDiagramState(modeldoc::AsDocument(document)), kDataModels,
                    kDllDataViewCaption, kDllDetailPrompt, FALSE, TRUE,
                    dataView ? dataView->GetLinkedModelName() : CString());
    if (chosen.ok)
        ApplyDefinition(chosen.path, chosen.code, chosen.typedName);
    if (openedUndo)
        modeldoc::EndUndo(document, kUndoProperties);
}

BOOL CViewerSousSchema::ApplyDefinition(const CString& modelPath, WORD subModelCode, const CString& subModelName)
{
    CSousSchema* dataView = GetDataView();
    CMessageDoc* document = m_pDocument;
    if (!dataView || !document)
        return FALSE;
    CString newName;
    if (!modelPath.IsEmpty()) {
        // Path "Sales" and sub-model "Orders" give the name "Sales : Orders".
        newName = modelPath + kModelSeparator + subModelName;
    } else {
        // Without a model path only a real rename counts; an empty or unchanged name leaves the
        // object untouched.
        if (subModelName.IsEmpty() || subModelName == dataView->GetName())
            return FALSE;
        newName = subModelName;
    }
    // Looked up before anything is modified, so the data view keeps its name and link if the user
    // declines the swap.
    if (auto* existing = DYNAMIC_DOWNCAST(CSousSchema, modeldoc::FindObject(document, CSousSchema::kTypeCode, newName)))
        return ReplaceByFigureOf(existing);

    // Must be read before SetName, since RenameObject is given the former name along with the
    // renamed object.
    const CString formerName = dataView->GetName();
    dataView->PrepareModify();
    // The data view remembers the kind of the model it details, as the project knows it.
    if (!modelPath.IsEmpty())
        if (const CDocumentHeader* header = GetProjectHost().FindProjectModelHeader(modelPath))
            dataView->SetModelType(static_cast<short>(header->GetModelKind()));
    // A data view that names no model carries code 0, so the code of an earlier choice does not
    // linger.
    dataView->SetSubModelCode(modelPath.IsEmpty() ? 0 : subModelCode);
    dataView->SetName(newName);
    modeldoc::RenameObject(document, dataView, formerName);
    // The project's record follows the new name: the chosen sub-model, or none.
    if (modelPath.IsEmpty())
        dataView->ResolveExternalLink();
    else
        dataView->RefreshExternalLink();
    if (CDiagramState* state = GetSubModelView())
        state->RefreshObjectFigures(dataView);
    else
        Invalidate();
    return TRUE;
}

BOOL CViewerSousSchema::ReplaceByFigureOf(CSousSchema* existing)
{
    // The view's active sub-model comes first; the figure's own serves when there is no view or
    // nothing is active in it.
    CDiagramState* state = GetSubModelView();
    CVuePartielle* subModel = state ? state->GetActiveSubModel() : nullptr;
    if (!subModel)
        subModel = GetSubModel();
    if (!subModel || !m_pDocument)
        return FALSE;
    CFigure* replacement = nullptr;
    if (CFigure* shown = subModel->FindFigureOf(existing, nullptr, nullptr)) {
        if (AfxMessageBox(GetDLLText(kDllDataViewShown), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return FALSE;
        replacement = shown->CopyToView(subModel);
    } else {
        replacement = subModel->AddFigure(existing, FALSE);
    }
    if (!replacement)
        return FALSE;
    // The replacement takes over this figure's rectangle and its place in the selection, both
    // while this figure still exists.
    replacement->SetRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    replacement->Invalidate();
    subModel->RemoveFromSelection(this);
    subModel->AddToSelection(replacement);
    // Last: the document deletes this figure.
    modeldoc::DeleteObject(m_pDocument, this, 99);
    return TRUE;
}
