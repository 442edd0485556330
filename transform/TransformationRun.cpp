// The run of the conceptual-to-logical transformation: the target linked
// and prepared, the name lengths of the run, then the steps in their fixed
// order inside one exception frame.

#include "transform/TransformationRun.h"

#include "diagram/FrameNotifier.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "records/TransformationMCDMLD.h"
#include "transform/TransformationSteps.h"

#include <exception>
#include <functional>

using namespace transform;

namespace {

constexpr UINT kIdsStepFailed = 1158;

} // namespace

CTransformationRun::CTransformationRun(CTransformationMCDMLD& record) : options(record) {}

CTransformationRun::~CTransformationRun() { DeleteRecordList(inheritances); }

void DeleteRecordList(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete list.GetNext(pos);
    list.RemoveAll();
}

void CTransformationRun::PrepareRun(CMessageDoc* source, CMessageDoc* target, BOOL newTarget)
{
    options.sourceDocument = source;
    sourceDocument = source;
    targetDocument = target;
    newTargetModel = newTarget ? 1 : 0;
    LinkTarget(target);
    // A new model has no stamp yet: it takes the conceptual model's.
    if (newTarget)
        target->SetModelKey(0);
    if (options.keepChanges == 0 && !newTarget) {
        target->DeleteContents();
        target->SetModelKey(0);
        target->MarkModified(TRUE);
    }
    // The run's name lengths become the logical model's own.
    COptionsMCD* conceptual = source->GetOptionsMCD();
    COptionsMLDR* logical = target->GetOptionsMLDR();
    if (conceptual && logical) {
        logical->SetNameMaxLength(conceptual->GetAutoNames() ? conceptual->GetNameMaxLength()
                                                             : conceptual->GetAliasMaxLength());
        logical->SetAliasMaxLength(conceptual->GetNameMaxLength());
    }
    maxNameLength = target->GetNameMaxLength();
    PrepareCorrespondence();
}

void CTransformationRun::LinkTarget(CMessageDoc* target)
{
    // A former target lets go of the record (it takes one of its own, as
    // every document has), or closing it after the new target would delete
    // the record under the conceptual model.
    CMessageDoc* former = options.targetDocument;
    if (former && former != target && former->GetTransformation() == &options)
        former->SetTransformation(new CTransformationMCDMLD);
    // The target shares the record from now on.
    if (CTransformationMCDMLD* own = target->GetTransformation(); own != &options) {
        CTransformationMCDMLD* link = own;
        CTransformationMCDMLD::Release(link, target);
        target->SetTransformation(&options);
    }
    options.targetDocument = target;
}

CString CTransformationRun::RunSteps()
{
    struct Step {
        CString name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {GetDLLText(kUndoUserTypes), [this] { TransferUserTypes(); }},
        {AfxLoadString(kIdsStepSubModels), [this] { TransferSubModels(); }},
        {AfxLoadString(kIdsModelExplorer),
         [this] {
             PlaceInExplorer();
             // The windows catch up once before the long steps (headless runs have none).
             if (GetFrameNotifier())
                 PumpWaitingMessages();
         }},
        {AfxLoadString(kIdsStepEntities), [this] { TransformEntities(); }},
        {AfxLoadString(kIdsStepRelations), [this] { TransformRelations(); }},
        {AfxLoadString(kIdsStepInformations), [this] { if (options.transformInformations) TransformInformations(); }},
        {AfxLoadString(kIdsStepRules), [this] { if (options.transformRules) TransformRules(); }},
        {GetDLLText(kDllStepExternalViews), [this] { if (options.transformExternalViews) TransformExternalViews(); }},
        {AfxLoadString(kIdsStepInheritances), [this] { TransformInheritances(); }},
        {AfxLoadString(kIdsStepHistory), [this] { TransformHistorisedEntities(); }},
        {AfxLoadString(kIdsStepKeys), [this] { ReconcileKeys(); }},
        {AfxLoadString(kIdsStepIndexes), [this] { CreateIndexes(); }},
        {GetDLLText(kDllRemovingObsolete), [this] { RemoveObsoleteObjects(); }},
    };
    CString failed;
    CString cause;
    for (const Step& step : steps) {
        try {
            step.run();
            continue;
        } catch (const CException& e) {
            cause = e.GetErrorMessage();
            if (cause.IsEmpty())
                cause = e.what();
        } catch (const std::exception& e) {
            cause = e.what();
        }
        // What the steps made so far stays; the later steps do not run.
        failed = step.name;
        break;
    }
    StatusProgressEnd();
    if (CDiagramState* state = GetFirstDiagramState(targetDocument))
        state->RebuildAllSubModels();
    targetDocument->UpdateAllViews(nullptr);
    if (!failed.IsEmpty()) {
        CString message;
        message.Format(AfxLoadString(kIdsStepFailed), static_cast<LPCTSTR>(failed), static_cast<LPCTSTR>(cause));
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    return failed;
}
