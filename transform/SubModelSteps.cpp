// The first steps of a run make the frame of the logical model before any
// table exists: the conceptual model's user types are copied, each
// conceptual sub-model gets its logical counterpart (the generated objects
// are drawn there, where their sources are), and the explorer repeats the
// conceptual model's grouping for the logical one.

#include "transform/TransformationRun.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/WindowUtilities.h"
#include "document/WorkspaceNotifier.h"
#include "platform/vrdll/StringTable.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

using namespace transform;

void CTransformationRun::TransferUserTypes()
{
    CUserTypesMap* conceptualTypes = sourceDocument->GetUserTypes();
    CUserTypesMap* logicalTypes = targetDocument->GetUserTypes();
    if (!conceptualTypes || !logicalTypes)
        return;
    const BOOL keeping = options.keepChanges == 1 && newTargetModel == 0;
    if (!keeping && !logicalTypes->IsEmpty()) {
        logicalTypes->DeleteAll();
        targetDocument->MarkModified(TRUE);
    }
    if (!keeping)
        logicalTypes->SetLastCode(0);
    for (POSITION pos = conceptualTypes->GetStartPosition(); pos;) {
        const CUserType* conceptual = conceptualTypes->GetNextType(pos);
        if (!conceptual)
            continue;
        WORD code = 0;
        if (CUserType* existing = logicalTypes->FindByName(conceptual->m_strName)) {
            // The user's type of that name stays unless the user types are
            // among the characteristics always taken from the conceptual model.
            if (options.updatedCharacteristics[kCharUserType] == 0)
                continue;
            // The replacement keeps the replaced type's code: the logical
            // data items that use it keep their type.
            code = existing->m_wCode;
            logicalTypes->RemoveType(existing);
            delete existing;
        }
        CUserType* copy = nullptr;
        conceptual->CopyTo(copy);
        if (code == 0) {
            // Code 0 stands for "no user type": the counter passes over it.
            code = static_cast<WORD>(logicalTypes->GetLastCode() + 1);
            if (code == 0)
                code = 1;
            logicalTypes->SetLastCode(code);
        }
        copy->m_wCode = code;
        if (logicalTypes->AddType(copy) != copy)
            delete copy; // another logical type of that name holds its place
        targetDocument->MarkModified(TRUE);
    }
}

CVuePartielle* CTransformationRun::PairSubModel(CVuePartielle* conceptual)
{
    CVuePartielle* logical = nullptr;
    for (POSITION pos = targetDocument->GetFirstSubModelPosition(); pos && !logical;) {
        auto* candidate = static_cast<CVuePartielle*>(targetDocument->GetSubModels().GetNext(pos));
        if (candidate && candidate->GetName() == conceptual->GetName())
            logical = candidate;
    }
    if (!logical) {
        logical = new CVuePartielle(conceptual->GetName());
        targetDocument->AddSubModel(logical);
        m_createdSubModels.insert(logical);
    }
    m_subModelCounterparts[conceptual] = logical;
    return logical;
}

void CTransformationRun::TransferSubModels()
{
    const int count = sourceDocument->GetSubModelCount();
    if (count > 0)
        StatusProgressBegin(AfxLoadString(kIdsStepSubModels), count);
    if (options.keepChanges == 0 || newTargetModel == 1) {
        targetDocument->DeleteAllSubModels();
        m_subModelCounterparts.clear();
        m_createdSubModels.clear();
    }
    // A text is set only when it changes: setting one moves the sub-model's
    // modification time, and a regeneration that changes nothing saves the
    // same file.
    BOOL changed = FALSE;
    auto update = [&](CVuePartielle* subModel, const CString& value, CString (CVuePartielle::*get)() const,
                      void (CVuePartielle::*set)(const CString&)) {
        if ((subModel->*get)() != value) {
            (subModel->*set)(value);
            changed = TRUE;
        }
    };
    CVuePartielle* shown = sourceDocument->GetShownSubModel();
    for (POSITION pos = sourceDocument->GetFirstSubModelPosition(); pos;) {
        auto* conceptual = static_cast<CVuePartielle*>(sourceDocument->GetSubModels().GetNext(pos));
        if (!conceptual)
            continue;
        if (count > 0)
            StatusProgressStep();
        CVuePartielle* logical = PairSubModel(conceptual);
        if (conceptual == shown)
            targetDocument->ShowSubModel(logical);
        update(logical, MergeText(conceptual->GetLabel(), logical->GetLabel(), FALSE, kNoCharacteristic),
               &CVuePartielle::GetLabel, &CVuePartielle::SetLabel);
        update(logical, MergeText(conceptual->GetProjectName(), logical->GetProject(), FALSE, kNoCharacteristic),
               &CVuePartielle::GetProject, &CVuePartielle::SetProject);
        update(logical, MergeText(conceptual->GetVersion(), logical->GetVersion(), FALSE, kNoCharacteristic),
               &CVuePartielle::GetVersion, &CVuePartielle::SetVersion);
        if (logical->GetExtraWord() != conceptual->GetExtraWord()) {
            logical->SetExtraWord(conceptual->GetExtraWord());
            changed = TRUE;
        }
        update(logical, MergeText(conceptual->GetAnnotation(), logical->GetAnnotation(), TRUE, kNoCharacteristic),
               &CVuePartielle::GetAnnotation, &CVuePartielle::SetAnnotation);
        update(logical, MergeText(conceptual->GetNotes(), logical->GetNotes(), TRUE, kNoCharacteristic),
               &CVuePartielle::GetNotes, &CVuePartielle::SetNotes);
        const CString file =
            MergeText(conceptual->GetLinkedFile(), logical->GetLinkedFile(), TRUE, kNoCharacteristic);
        if (logical->GetLinkedFile() != file || logical->GetLinkedFileKind() != 0) {
            logical->SetLinkedFile(file, 0);
            changed = TRUE;
        }
    }
    if (changed)
        targetDocument->MarkModified(TRUE);
    // The view never stays on a sub-model the run deleted.
    if (!targetDocument->GetShownSubModel())
        targetDocument->ShowSubModel(targetDocument->GetFirstSubModel());
    CCurrentModelHost* frame = GetCurrentModelHost();
    CDiagramState* diagram = GetFirstDiagramState(targetDocument);
    if (CView* window = diagram ? diagram->Notifier().GetWindowView() : nullptr; frame && window)
        frame->SetCurrentModelView(window, TRUE);
    if (count > 0)
        StatusProgressEnd();
}

void CTransformationRun::PlaceInExplorer()
{
    // The logical model's entries take the conceptual model's groups; its current sub-model is selected.
    GetWorkspaceNotifier().PlaceDerivedModel(sourceDocument, targetDocument);
}
