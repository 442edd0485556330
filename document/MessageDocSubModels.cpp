// The document's sub-models: their list, their entries in the model-file
// header, their creation and the decomposition of an activity or a domain
// into a detail sub-model.
#include "document/DocumentHeader.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/FrameNotifier.h"
#include "diagram/DiagramState.h"
#include "document/LibrariesHost.h"
#include "document/MessageDoc.h"

#include "diagram/PropertiesHost.h"
#include "document/TemplateChoiceHost.h"
#include "document/DictionaryNotifier.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/DetailSubModelHost.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "document/ProcessingTemplates.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/Cartouche.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

namespace {

enum : UINT {
    kIdsSubModelEmptyStart = 264,
    kIdsSubModelEmptyEnd = 265,
    kUndoCreateSubModel = 20073,
    kDllSaveTargetFirst = 10060,
};

} // namespace

// --- The list and the header's entries --------------------------------------------------------

void CMessageDoc::RegisterSubModelEntry(CVuePartielle* subModel)
{
    if (!m_pHeader)
        return;
    // An entry the header already has for that name (a model read from its
    // file) stands for the sub-model rather than being doubled.
    CProjectVue* entry = m_pHeader->FindProjectVueByName(subModel->GetName());
    // Only a sub-model without an id takes the entry's code; one that has its own keeps it. The
    // workspace is not told, since no entry is added.
    if (entry) {
        entry->SetSubModel(subModel);
        if (subModel->GetId() == 0)
            subModel->SetId(entry->GetCode());
        return;
    }
    entry = new CProjectVue(m_pHeader);
    entry->SetName(subModel->GetName());
    if (m_wModelKind == kProcessing && !subModel->GetModelType().IsEmpty()) {
        entry->SetSecondText(subModel->GetModelType());
        // The third text falls back on the model type when the template is not found or has no
        // alias, so it is never left out for a typed processing model.
        CString templateText = subModel->GetModelType();
        if (const CModeleTraitement* model = m_pTemplates ? m_pTemplates->FindByName(subModel->GetModelType()) : nullptr)
            if (!model->GetAlias().IsEmpty())
                templateText = model->GetAlias();
        entry->SetThirdText(templateText);
    }
    entry->SetSubModel(subModel);
    // Codes are unique in the model and never reused: the last one only grows.
    WORD code = static_cast<WORD>(subModel->GetCode());
    // With 5 as the last code, a sub-model that brings code 8 raises it to 8 and the next new one
    // gets 9; one that brings code 3 leaves it at 5.
    if (code != 0) {
        if (m_pHeader->GetLastSubModelCode() < code)
            m_pHeader->SetLastSubModelCode(code);
    } else {
        code = static_cast<WORD>(m_pHeader->GetLastSubModelCode() + 1);
        m_pHeader->SetLastSubModelCode(code);
        subModel->SetId(code);
    }
    entry->SetCode(code);
    // The entry is complete, code included, before it enters the header, and the workspace is told
    // only once it can be found there.
    m_pHeader->AddProjectVue(entry);
    GetWorkspaceNotifier().OnSubModelAdded(this, code, entry->GetName());
}

void CMessageDoc::UnregisterSubModelEntry(CVuePartielle* subModel)
{
    if (!m_pHeader)
        return;
    // The workspace is told while the entry still exists, since its code and name are read from
    // it. The entry itself goes only if it stands for this sub-model, so that of a namesake stays.
    CProjectVue* entry = m_pHeader->FindProjectVueByName(subModel->GetName());
    if (entry)
        GetWorkspaceNotifier().OnSubModelRemoved(this, entry->GetCode(), entry->GetName());
    if (entry && entry->GetSubModel() == subModel)
        m_pHeader->RemoveProjectVue(subModel->GetName());
}

void CMessageDoc::AddSubModel(CVuePartielle* subModel)
{
    if (!subModel)
        return;
    // Document and view are set even if the sub-model is already in the list. The rest, that is
    // the entry, the modified flag and the undo record, happens only on the first addition.
    subModel->SetDocument(this);
    if (!subModel->GetView())
        subModel->SetView(GetFirstDiagramState(this));
    if (m_subModels.Find(subModel))
        return;
    m_subModels.AddTail(subModel);
    RegisterSubModelEntry(subModel);
    SetModifiedFlag(TRUE);
    RecordUndo(2, subModel);
}

BOOL CMessageDoc::RemoveSubModel(CVuePartielle* subModel)
{
    // The sub-model leaves the list and the header but is not deleted: DeleteObject does that
    // after this call. FALSE means that it was not in this model.
    const POSITION pos = subModel ? m_subModels.Find(subModel) : nullptr;
    if (!pos)
        return FALSE;
    m_subModels.RemoveAt(pos);
    UnregisterSubModelEntry(subModel);
    SetModifiedFlag(TRUE);
    return TRUE;
}

void CMessageDoc::DeleteAllSubModels()
{
    // Emptying the model is no change of it: the modified flag is left alone.
    while (!m_subModels.IsEmpty()) {
        // Each sub-model leaves the list first and is deleted last, because its name is still
        // needed to find its header entry.
        auto* subModel = static_cast<CVuePartielle*>(m_subModels.RemoveHead());
        UnregisterSubModelEntry(subModel);
        delete subModel;
    }
}

void CMessageDoc::RenameSubModel(const CString& oldName, const CString& newName)
{
    CString key = oldName;
    key.MakeUpper();
    CVuePartielle* subModel = FindSubModelByName(key);
    if (!subModel)
        return;
    // The header, the workspace and the dictionary all need the old name, which is read from the
    // sub-model itself. That is why SetName comes after them; called earlier, the entry could not
    // be found.
    if (m_pHeader && subModel->GetName() != newName) {
        m_pHeader->RenameProjectVue(subModel->GetName(), newName);
        CDictionaryNotifier& dictionary = GetDictionaryNotifier();
        CWorkspaceNotifier& notifier = GetWorkspaceNotifier();
        notifier.OnSubModelRenamed(this, subModel->GetName(), newName);
        dictionary.OnDictionarySubModelRenamed(GetPathOrTitle(), subModel->GetName(), newName);
    }
    subModel->SetName(newName);
    SetTitle(CString());
}

CVuePartielle* CMessageDoc::GetFirstSubModel() const
{
    return m_subModels.IsEmpty() ? nullptr : static_cast<CVuePartielle*>(m_subModels.GetHead());
}

CVuePartielle* CMessageDoc::FindSubModelByName(const CString& name) const
{
    // The answer comes from the header, not from the list: without a header nothing is found, and
    // an entry with no sub-model attached gives null.
    const CProjectVue* entry = m_pHeader ? m_pHeader->FindProjectVueByName(name) : nullptr;
    return entry ? entry->GetSubModel() : nullptr;
}

CVuePartielle* CMessageDoc::FindSubModelByCode(WORD code) const
{
    const CProjectVue* entry = m_pHeader ? m_pHeader->FindProjectVue(code) : nullptr;
    return entry ? entry->GetSubModel() : nullptr;
}

CVuePartielle* CMessageDoc::GetShownSubModel() const
{
    // The first view keeps the code up to date; without a view it is the code read with the model.
    if (const CDiagramState* state = GetFirstDiagramState(this))
        if (CVuePartielle* shown = state->GetActiveSubModel())
            return shown;
    return GetSubModelById(static_cast<SHORT>(m_wCurrentSubModelCode));
}

void CMessageDoc::ShowSubModel(CVuePartielle* subModel)
{
    if (!subModel)
        return;
    // The code is noted in both cases, so that GetShownSubModel has an answer when there is no
    // view or the view has no active sub-model.
    m_wCurrentSubModelCode = static_cast<WORD>(subModel->GetCode());
    if (CDiagramState* state = GetFirstDiagramState(this)) {
        // With a view, activating the sub-model is enough; title and views are refreshed here only
        // for a document without one.
        state->ActivateSubModel(subModel);
        return;
    }
    SetTitle(CString());
    UpdateAllViews(nullptr);
}

void CMessageDoc::RefreshTitleBlocks()
{
    // Their texts come from the sub-models and the document: each lays itself out again.
    for (POSITION pos = m_subModels.GetHeadPosition(); pos;) {
        auto* subModel = dynamic_cast<CVuePartielle*>(m_subModels.GetNext(pos));
        if (!subModel)
            continue;
        for (int i = 0; i < subModel->GetFigureCount(CVuePartielle::kDrawingOrder); ++i)
            if (CFigure* figure = subModel->GetFigureAt(i, CVuePartielle::kDrawingOrder);
                figure && figure->GetTypeCode() == CCartouche::kTypeCode)
                figure->Invalidate();
    }
}

// --- Creation -----------------------------------------------------------------------------------

CString CMessageDoc::GetDefaultSubModelName() const
{
    // The number is the code the next sub-model will get: with 4 as the last code the name carries
    // 5. Nothing is reserved, so a cancelled creation uses up no number. Without a header it is 1.
    CString name;
    name.Format(AfxLoadString(kIdsDefaultSubModelName), m_pHeader ? m_pHeader->GetLastSubModelCode() + 1 : 1);
    return name;
}

CVuePartielle* CMessageDoc::CreateSubModel()
{
    CString name = GetDefaultSubModelName();
    CVuePartielle* shown = GetShownSubModel();
    // The type of the sub-model on show is the starting value, which the dialog may change.
    CString modelType = shown ? shown->GetModelType() : CString();
    // A processing model names its sub-model after a template; without the
    // windows (headless runs) the defaults stand as if accepted.
    if (m_wModelKind == kProcessing)
        if (CProcessingDialogHost* host = GetProcessingDialogHost()) {
            // The properties window waits while the dialog is shown, then takes the focus back.
            CPropertiesHost* properties = GetPropertiesHost();
            if (properties)
                properties->EnablePropertiesWindow(FALSE);
            const BOOL accepted = host->AskNewSubModel(this, name, modelType);
            if (properties) {
                // The window is released before the answer is looked at, so that a cancelled
                // dialog does not leave it disabled.
                properties->EnablePropertiesWindow(TRUE);
                if (properties->IsPropertiesWindowVisible())
                    properties->FocusPropertiesWindow();
            }
            if (!accepted)
                return nullptr;
        }
    auto* subModel = new CVuePartielle(name);
    subModel->SetModelType(modelType);
    if (m_wModelKind != kProcessing) {
        // The description dialog works on a sub-model that knows its document but is not in its
        // list yet. Cancelling can therefore just detach and delete it, with no entry, code or
        // undo record to take back.
        subModel->SetDocument(this);
        if (!EditDescription(subModel, TRUE)) {
            subModel->SetDocument(nullptr);
            delete subModel;
            return nullptr;
        }
    }
    // The sub-model still on show is the previous one, since ShowSubModel is called only further
    // down.
    if (CCurrentModelHost* frame = GetCurrentModelHost())
        frame->SetCurrentSubModel(GetShownSubModel());
    // The bracket joins the undo record made by AddSubModel with the copied selection, so that one
    // undo takes back both. Both ends must use the same text id.
    BeginUndo(kUndoCreateSubModel);
    AddSubModel(subModel);
    // The selection is copied before the view changes over to the new sub-model.
    if (CDiagramState* state = GetFirstDiagramState(this))
        state->DuplicateSelection(subModel);
    EndUndo(kUndoCreateSubModel);
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->RefreshCurrentModel();
    GetDictionaryNotifier().UpdateDictionaryModel(m_pHeader, 0, FALSE);
    ShowSubModel(subModel);
    // Scroll and zoom are reset after the change, so the reset applies to the new sub-model.
    if (CDiagramState* state = GetFirstDiagramState(this))
        state->Notifier().ResetScrollAndZoom();
    return subModel;
}

CString CMessageDoc::CreateNamedSubModel(const CString& name, const CString& modelType)
{
    CProcessingDialogHost* host = GetProcessingDialogHost();
    CString typed = name;
    CString type = modelType;
    // The dialog is required here, unlike in CreateSubModel: without its host, as after a refusal,
    // the answer is an empty name and nothing is created. Otherwise the name returned is the one
    // accepted in the dialog, which may differ from the one passed in.
    if (!host || !host->AskNewSubModel(this, typed, type))
        return CString();
    auto* subModel = new CVuePartielle(typed);
    subModel->SetModelType(type);
    AddSubModel(subModel);
    ShowSubModel(subModel);
    if (CFrameNotifier* frame = GetFrameNotifier())
        frame->RefreshCurrentModel();
    UpdateAllViews(nullptr);
    return typed;
}

// --- Decomposition ------------------------------------------------------------------------------

void CMessageDoc::DecomposeIntoSubModel(CFigure* figure)
{
    // The choice made in the dialog leads to one of two paths: a target model that already exists,
    // or none, in which case a new processing model is made. Both end in DecomposeInto, called on
    // the target.
    CProcessingDialogHost* host = GetProcessingDialogHost();
    if (!figure || !host)
        return;
    CProcessingDialogHost::DecompositionChoice choice;
    // The properties window waits while the dialog is shown, then takes the focus back.
    CPropertiesHost* properties = GetPropertiesHost();
    if (properties)
        properties->EnablePropertiesWindow(FALSE);
    const BOOL accepted = host->ChooseDecomposition(nullptr, this, figure, choice);
    if (properties) {
        properties->EnablePropertiesWindow(TRUE);
        if (properties->IsPropertiesWindowVisible())
            properties->FocusPropertiesWindow();
    }
    if (!accepted)
        return;
    BOOL askBeforeFilling = TRUE;
    if (!choice.target) {
        // A new model of the project on the chosen standard type: its first
        // sub-model, named, typed and labelled for the detail, is the detail.
        CLibrariesHost* frame = GetLibrariesHost();
        CListModelesTraitement* standard = frame ? frame->GetModelesTraitement() : nullptr;
        const CModeleTraitement* chosen = standard ? standard->FindByName(choice.modelType) : nullptr;
        CTemplateChoiceHost* app = GetTemplateChoiceHost();
        auto* created = app && chosen ? dynamic_cast<CMessageDoc*>(app->NewProcessingModel(chosen)) : nullptr;
        CVuePartielle* first = created ? created->GetFirstSubModel() : nullptr;
        // Without the library, the chosen template, the application host or a first sub-model
        // there is nothing to decompose into, and this model stays unchanged.
        if (!first)
            return;
        first->SetModelType(choice.modelType);
        if (const CMessageObject* object = figure->GetModelObject())
            first->SetLabel(object->GetLibelle());
        // The rename goes through the new document, so that its header entry follows; setting the
        // name on the sub-model alone would leave the entry under the old one.
        created->RenameSubModel(first->GetName(), choice.subModelName);
        choice.target = created;
        // Passing it as the existing sub-model makes DecomposeInto use it instead of adding a
        // second one. The question about an empty sub-model is dropped, since this one was just
        // made to be filled.
        choice.existing = first;
        askBeforeFilling = FALSE;
    }
    if (!choice.target->DecomposeInto(figure, choice.subModelName, choice.modelType, choice.existing,
                                      &choice.activities, askBeforeFilling))
        return;
    // DecomposeInto marks the target and clears its undo only. The decomposed object belongs to
    // this model and now carries the link, so this one needs the same when the two differ.
    if (choice.target != this) {
        SetModifiedFlag(TRUE);
        ClearUndo();
    }
}

CVuePartielle* CMessageDoc::DecomposeInto(CFigure* figure, const CString& subModelName, const CString& modelType,
                                          CVuePartielle* existing, CStringList* activities, BOOL askBeforeFilling)
{
    CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    if (!object)
        return nullptr;
    // A model without a file cannot be linked to: it is saved first.
    if (GetPathName().IsEmpty()) {
        if (AfxMessageBox(GetDLLText(kDllSaveTargetFirst), MB_OKCANCEL | MB_ICONEXCLAMATION)
            != IDOK)
            return nullptr;
        OnFileSaveAs();
        // The path is read again because the save dialog can be cancelled too; without a path
        // there would be nothing to store in the link.
        if (GetPathName().IsEmpty())
            return nullptr;
    }
    CVuePartielle* detail = existing;
    // Stays TRUE for a new sub-model, for one that already holds shapes and when the caller wants
    // no question.
    BOOL fill = TRUE;
    if (!detail) {
        detail = new CVuePartielle(subModelName);
        // The type is set before AddSubModel because the header entry copies it on registration.
        detail->SetModelType(modelType);
        detail->SetLabel(object->GetLibelle());
        AddSubModel(detail);
    } else if (askBeforeFilling && !detail->HasShapeFigures()) {
        // Filling a sub-model that already holds figures is not asked about.
        fill = AfxMessageBox(AfxLoadString(kIdsSubModelEmptyStart) + detail->GetName() + AfxLoadString(kIdsSubModelEmptyEnd),
                             MB_YESNO | MB_ICONQUESTION)
               == IDYES;
    }
    // This comes after AddSubModel, which gives a new sub-model its code. The link is made even if
    // the user declined the filling, which only skips the block below.
    GetDetailSubModelHost().SetDetailSubModel(object, GetPathOrTitle(), static_cast<WORD>(detail->GetCode()),
                                         detail->GetName());
    ShowSubModel(detail);
    SetModifiedFlag(TRUE);
    if (fill) {
        // An existing title block is kept, so decomposing again into the same sub-model does not
        // add a second one.
        BOOL hasTitleBlock = FALSE;
        for (int i = 0; i < detail->GetFigureCount(CVuePartielle::kDrawingOrder) && !hasTitleBlock; ++i)
            if (const CFigure* figure = detail->GetFigureAt(i, CVuePartielle::kDrawingOrder))
                hasTitleBlock = figure->GetTypeCode() == CCartouche::kTypeCode;
        if (!hasTitleBlock) {
            auto* titleBlock = new CCartouche;
            for (const int zone : {2, 4, 5, 6, 7})
                titleBlock->SetZoneShown(zone, FALSE);
            titleBlock->SetRect(10, 10, 10, 10);
            // A title block that the sub-model refuses still belongs to this method and is deleted
            // here.
            if (!detail->AddFigure(titleBlock, FALSE))
                delete titleBlock;
            else
                titleBlock->Invalidate();
        }
        const CPoint start = detail->GetDecompositionStart();
        // Only a figure of this viewer type lays out activities; for other figures the sub-model
        // gets the title block alone. A missing list of activities is replaced by an empty one.
        if (auto* unit = DYNAMIC_DOWNCAST(CViewerUniteActive, figure)) {
            CStringList none;
            unit->LayoutDecomposition(detail, start, activities ? activities : &none);
        }
    }
    // All undo steps recorded so far are dropped, the one from AddSubModel included, so undo
    // cannot go back to before the decomposition.
    ClearUndo();
    UpdateAllViews(nullptr);
    return detail;
}
